#pragma once

#include "common/GridArray.h"
#include "interchange/screens/TickListDialog.h"

class QLabel;

namespace velmora::common {
class TickGrid;
} // namespace velmora::common

namespace velmora::interchange {

// Custom Select Advancers: the candidates of one event (athletes, relay teams or, for the
// cross-country export, teams) as a check list on the caller's own array, made afresh for each
// event. OK and Cancel both leave the ticks as the user left them in that array.
class frmExportAdvancerSelect : public TickListDialog {
    Q_OBJECT
public:
    explicit frmExportAdvancerSelect(common::GridArray& athTM, QWidget* parent = nullptr);
    ~frmExportAdvancerSelect() override;

    int exec() override;

    common::GridArray& AthTM;                          // the candidates, columns 0 to 7
    common::GridArray& SelectedAth() { return AthTM; } // the same array, as the user left it
    QString EventName;                                 // the window title
    QString AdvType;                                   // "C" teams, else athletes or relays
    QString IndRel;                                    // "I" athletes, else relay teams
    bool UseBestMark = false;                          // the mark column is the best of all rounds
    bool Ok = false;

private:
    void SetupAdvancerSelectGrid();
    void cmdOk_Click();
    void closeDialog() override;

    bool m_firstActivation = true;
    common::TickGrid* m_grid = nullptr;
    QLabel* m_caption = nullptr;
};

} // namespace velmora::interchange
