#pragma once

#include "run/RunPreferences.h"
#include "run/screens/RunPreferenceDialog.h"

class QCheckBox;
class QRadioButton;

namespace velmora::run {

// "Award Label Preferences in Run Menu": made hidden when the run screen loads (that reads
// runlabelpref.mem), shown modally from Preferences / Award Labels. Close (also the title bar's
// close box) saves and hides it.
class frmRunPrefAward : public RunPreferenceDialog<RunAwardPreferences> {
    Q_OBJECT
public:
    explicit frmRunPrefAward(ui::Prompt& prompt, QWidget* parent = nullptr);

private:
    void showLines() override;

    QList<QRadioButton*> m_labelTypes;
    QList<QRadioButton*> m_printMethods;
    QList<QRadioButton*> m_awardTypes;
    QCheckBox* m_pageFull = nullptr;
    QCheckBox* m_warnPageFull = nullptr;
};

} // namespace velmora::run
