#pragma once

#include "run/RunPreferences.h"
#include "run/screens/RunPreferenceDialog.h"

#include <QMap>

class QCheckBox;
class QRadioButton;

namespace velmora::run {

// "Results Report Preferences in Run Menu": made hidden when the run screen loads (that reads
// runrptpref.mem), shown modally from Preferences / Results. Close (also the title bar's close
// box) saves every change and hides it; the answers stay readable all the while.
class frmRunPrefResults : public RunPreferenceDialog<RunResultsPreferences> {
    Q_OBJECT
public:
    explicit frmRunPrefResults(ui::Prompt& prompt, QWidget* parent = nullptr);

private:
    void showLines() override;

    QList<QRadioButton*> m_columns;
    QList<QRadioButton*> m_dateTime;
    QMap<int, QCheckBox*> m_boxes;
};

} // namespace velmora::run
