#pragma once

#include "run/RunPreferences.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace velmora::ui {
class Prompt;
}

namespace velmora::run {

// "Award Label Preferences in Run Menu": made hidden when the run screen loads (that reads
// runlabelpref.mem), shown modally from Preferences / Award Labels. Close (also the title bar's
// close box) saves and hides it.
class frmRunPrefAward : public QDialog {
    Q_OBJECT
public:
    explicit frmRunPrefAward(ui::Prompt& prompt, QWidget* parent = nullptr);

    const RunAwardPreferences& answers() const { return m_prefs; }
    void showPreferences();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void cmdClose_Click();
    void showLines();
    QString path() const;

    ui::Prompt& m_prompt;
    RunAwardPreferences m_prefs;
    QList<QRadioButton*> m_labelTypes;
    QList<QRadioButton*> m_printMethods;
    QList<QRadioButton*> m_awardTypes;
    QCheckBox* m_pageFull = nullptr;
    QCheckBox* m_warnPageFull = nullptr;
    QLineEdit* m_relayNames = nullptr;
    bool m_reported = false;
};

} // namespace velmora::run
