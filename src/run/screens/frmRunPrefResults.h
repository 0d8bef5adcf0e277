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

// "Results Report Preferences in Run Menu": made hidden when the run screen loads (that reads
// runrptpref.mem), shown modally from Preferences / Results. Close (also the title bar's close
// box) saves every change and hides it; the answers stay readable all the while.
class frmRunPrefResults : public QDialog {
    Q_OBJECT
public:
    explicit frmRunPrefResults(ui::Prompt& prompt, QWidget* parent = nullptr);

    const RunResultsPreferences& answers() const { return m_prefs; }
    void showPreferences();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void cmdClose_Click();
    void showLines();
    QString path() const;

    ui::Prompt& m_prompt;
    RunResultsPreferences m_prefs;
    QList<QRadioButton*> m_columns;
    QList<QRadioButton*> m_dateTime;
    QMap<int, QCheckBox*> m_boxes;
    QLineEdit* m_relayNames = nullptr;
    bool m_reported = false;
};

} // namespace velmora::run
