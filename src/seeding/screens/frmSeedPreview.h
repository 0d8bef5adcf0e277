#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "platform/ui/screens/ButtonStore.h"
#include "platform/ui/screens/GridMessages.h"
#include "platform/ui/screens/Typing.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace velmora::database {
class MeetSession;
}
namespace velmora::reports {
struct ReportPrintContext;
}
namespace velmora::report {
class ReportEngine;
}

namespace velmora::seeding {

class EligibleGridModel;
class PreviewGridModel;
class frmSeedSwitchHeats;

// "Preview / Adjust": the heats or flights of one event round, lane by lane, adjusted by hand.
// The dialog edits the caller's heat array in place; Accept stores the changes through the
// caller's store while the dialog is still open, and a refused write leaves it open as adjusted.
class frmSeedPreview : public QDialog {
    Q_OBJECT
public:
    // athleteMenu opens the athlete roster; may be empty.
    frmSeedPreview(database::MeetSession& session, std::function<void()> athleteMenu, QWidget* parent = nullptr);
    ~frmSeedPreview() override;

    // Inputs.
    bool UnSeeded = false;
    void setHeatArray(common::HeatArray& heats);
    QStringList Lanes;
    bool MultiAge = false;
    int NumRnds = 1;
    int CurEvtDivNo = 0;
    bool NeedResults = false;
    QString TrkField = QStringLiteral("T");
    QString EvName;
    // The heats' wind readings (heat 1 first), kept in step with the heats while both
    // RecordTrackWind and NeedResults are set.
    QStringList Wind;
    bool RecordTrackWind = false;
    bool EnterMovesField = false;
    // What the draft sheet prints through; without it the sheet is refused.
    reports::ReportPrintContext* Printing = nullptr;
    // Stores the changes kept (Accept, or Yes to keeping them on Close): the heat array and the
    // scratch lists as they stand; false when refused, having said so.
    ui::ButtonStore store;

    // Outputs, readable after the dialog has closed.
    bool AcceptChanges = false;
    common::GridArray AthleteScr;
    common::GridArray RelayScr;
    common::HeatArray& NewHeat() { return *m_heats; }
    QStringList NewWind() const { return m_wind; }
    // The list of who could still be placed, while it is shown.
    const common::GridArray& EligibleAthleteArray() const { return m_eligible; }
    bool AthletesShown() const { return m_athletesShown; }

    // Shows the dialog modally until Accept or Close.
    void showPreview();

    void cmdAccept_Click();
    void cmdClose_Click();
    void cmdAddHeat_Click();
    void cmdDeleteEmptyHeats_Click();
    void cmdSwitchHeats_Click();
    void cmdTeamSplit_Click();
    void cmdDraftSheet_Click();
    void cmdShowAthletes_Click();
    void cmdSwimUps_Click();

    // What a drop on the seeding grid does: from the eligible list (fromList) or from another
    // grid row, onto grid row `target` (rows from 1).
    void dropOnGrid(bool fromList, int sourceRow, int target);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Alt+C in a row number still being typed.

private:
    void firstActivation();
    void ConfigSeedingGrid();
    // Makes `index` the grid's current cell without opening the Row cell's editor.
    void setGridCurrent(const QModelIndex& index);
    // Shows the array again, keeping the first visible row and the current cell.
    void rebindSeedingGrid();
    void gridDoubleClicked(const QModelIndex& index);
    // A row number typed into the Row cell of `row`: the two rows exchanged, or refused.
    ui::CellAnswer rowNumberTyped(int row, const QString& text);
    void notCompleted();
    void finish();
    void FillEmptyLane(int row);
    void ConfigAthleteGrid();
    void showEligibleList(bool shown);
    void teamChosen();
    int teamFilter() const;
    QStringList* keptWind();
    void refreshGrids();

    database::MeetSession& m_session;
    std::function<void()> m_athleteMenu;
    common::HeatArray m_none;
    common::HeatArray* m_heats = &m_none;
    PreviewGridModel* m_model = nullptr;
    ui::TypedGridDelegate* m_rowNumbers = nullptr;
    // What a drop on the grid leaves to be done, delivered as its last act.
    ui::GridMessages m_posted{this};
    frmSeedSwitchHeats* m_switchHeats = nullptr;
    std::unique_ptr<report::ReportEngine> m_report;
    QTableView* m_grid = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_lblTeam = nullptr;
    QComboBox* m_team = nullptr;
    QPushButton* m_showAthletes = nullptr;
    QPushButton* m_ageUps = nullptr;
    QTableView* m_eligibleGrid = nullptr;
    EligibleGridModel* m_eligibleModel = nullptr;
    common::GridArray m_eligible;
    QStringList m_wind;
    bool m_athletesShown = false;
    bool m_ageUpsShown = false;
    bool m_keepShowCaption = false;
    QString m_kind = QStringLiteral("I");
    bool m_changed = false;
    bool m_accepted = false;
    bool m_closingByCode = false;
    bool m_firstActivation = true;
};

} // namespace velmora::seeding
