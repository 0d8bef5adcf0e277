#pragma once

#include "reports/ReportTextFiles.h"

#include "common/GridArray.h"
#include "common/AgeGrading.h"
#include "common/HeatArray.h"
#include "common/PointsByPlace.h"
#include "common/StoredElsewhere.h"
#include "common/WindReadings.h"
#include "run/RunEventList.h"
#include "run/RoundPlacing.h"
#include "run/RunKeys.h"
#include "run/AwardLabels.h"
#include "run/RunRound.h"
#include "run/screens/RunScreenLinks.h"

#include <QDialog>
#include <QHash>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class QTimer;
class QWidget;

namespace velmora::report {
class ReportEngine;
}

namespace velmora::setup {
class GridArrayModel;
}

namespace velmora::ui {
class CellAnswer;
class TypedForm;
class TypedGridDelegate;
}

namespace velmora::run {

class EventListModel;

// "Run the Meet": the event rounds of a session on the left, the heat of the open round below,
// the heat buttons, the command buttons and the function-key buttons. Made once and hidden,
// never destroyed, when closed, so its session, event row and heat survive to the next showing.
class frmRun : public QDialog {
    Q_OBJECT
public:
    explicit frmRun(RunScreenLinks links, QWidget* parent = nullptr);
    ~frmRun() override;

    // Lays the screen out for a window height in twips (the screen's height less 25 at load).
    void layOut(int heightTwips);
    // Shows the screen modally from the Run menu.
    void showRun();

    // Runs each time the screen becomes the active window: after it is shown and after every
    // return from a window it opened.
    void Form_Activate();

    // State the screen keeps between showings.
    bool SmallScreenLayout = false;
    bool MediumScreenLayout = false;
    bool FirstActivation = true;
    bool SkipEventRowChange = true;
    std::array<bool, 5> SkipNextActivate{};
    bool MenusOnlyActivate = false;
    bool ReloadAfterAthletes = false;
    bool ReloadAfterEvents = false;
    bool ReloadAfterCrossCountry = false;
    bool ReloadAfterSeeding = false;
    qint32 ListedSession = 0;
    QString SessionName;
    QString SessionNo;
    int SessionDay = 0;
    int CurEvtRow = 1;
    int CurHeat = 1;
    int HeatBtnOffset = 0;
    bool LaidOutCompNumbers = false;
    QString AgeColumnCode;
    bool Rescoring = false;
    bool ClosingEdit = false;
    bool PositionOnRowChange = false;
    bool WebSendRequest = false;
    bool WebSendCCRR = false;
    bool ResultsHtmlRequest = false;
    bool ScoreOnly = false;
    bool AwardsRemainder = false;
    bool GetTimesDisplayOnly = false;
    bool WebUploadBusy = false;

    const common::GridArray& RunEventListArray() const { return m_eventList; }
    const common::HeatArray& HeatRowsArray() const { return m_heatRows; }
    const OpenRound& round() const { return m_round; }
    int RoundHeatCount() const { return m_round.heatCount; }

    // The commands of the screen, as its buttons, keys and menus run them.
    void cmdNextEvent_Click();
    void cmdPrevEvent_Click();
    void cmdNextHeat_Click();
    void cmdPrevHeat_Click();
    void cmdHeat_Click(int index);
    void cmdRefresh_Click();
    void cmdRelayNames_Click();
    void cmdSession_Click();
    void cmdAdjust_Click();
    void cmdFKey_Click(int index);
    void cmdJD_Click();
    void cmdAdvancerFormula_Click();
    void cmdFieldSeries_Click();
    // Score Event: the button, Ctrl-S, the function-key row's Score (with ScoreOnly set).
    void cmdScore_Click();
    void cmdGetTimes_Click(bool displayOnly);
    void showGetTimesButton();
    // Re-score: every completed final of the listed rounds scored again, silently.
    void mnuRescoreMeet_Click();
    // Binds the team scores panel to the team scores list and lays out its columns.
    void ConfigTeamScores();
    // When set, printouts of the screen go to this PDF file.
    QString ReportPdfFile;
    void mnuCCRR_Click();
    void mnuRunClose_Click();
    // Keys by the system's key code and modifier mask (0 none, 2 Ctrl).
    void Form_KeyDown(int keyCode, int shift);

    // Results typed into the heat grid, its positioning and its lanes (frmRunHeatGrid.cpp).
    bool NameCellClicked = false;
    bool SkipHeatGridPosition = false; // the heat grid's one-shot skip of MoveToNextEmptyRow
    // The check before a typed cell of the heat grid (row of HeatRowsArray, its column) is
    // stored: what the grid does next; a refusal opens the cell again with the text selected.
    ui::CellAnswer HeatGridColumnCheck(int heatRow, int column, const QString& text);
    ui::CellAnswer checkHeatCell(int heatRow, int column, const QString& text);
    void MoveToNextEmptyRow(bool always);
    void MoveToNextEmptyResultCell();
    void HeatGridRowChange();
    // Stores what was typed into the wind box (Enter, or a key of the screen pressed in it): false
    // when the reading was refused and, nothing typed on past its message, stays to be corrected.
    bool txtWind_Commit();
    // The wind typed into the box, checked and stored: false when it was refused (having said why).
    bool windLeft();
    // A double-click on a name cell scratches that lane's athlete or relay, asking first.
    void HeatGridDoubleClick();
    // Ctrl-F6 and Ctrl-F7 through the lane dialog.
    void InsertIntoEmptyLane();
    void ScratchFromLane();
    // A row of the heat dragged onto another row (rows of HeatRowsArray).
    void HeatGridDrop(int fromRow, int toRow);
    // Combines the first-round results of two events, then scores the target.
    void mnuCombineResults_Click();
    // List: the open round's results printed, or written as its HTML page (ResultsHtmlRequest),
    // or sent to the web site (WebSendRequest) (frmRunList.cpp).
    void cmdList_Click(bool followsScore = false);
    // Asks where a page is saved, for the List and the combined event's results.
    reports::SaveFileChooser htmlSaveChooser();
    // The heading above the heat grid as List and Score show their progress: a text in dark
    // red, an empty text puts back the caption it had when this was made.
    std::function<void(const QString&)> headingProgress();
    // The live results pages: F12's (through List), F10's for a combined event (through Score)
    // and F11's.
    bool sendLastEventPage(const QString& typeLetter);
    bool sendIndexSpreadsheetPage();
    void sendLastHeatPage();
    // Awards (the button, Ctrl-A, Ctrl+A; Ctrl+Q with AwardsRemainder set) (frmRunAwards.cpp).
    void cmdAwards_Click();

    void LoadSessionEventList();
    // The event list read again from the meet, its grid on the round being run (status, heats
    // and entries as they now stand), and that round opened again on the same heat, the heat
    // grid laid out for it: after anything that changed a round's status, heats or results,
    // here or on a screen opened from here.
    void RefreshEventListAndRound();
    void ConfigEvents();
    void ShowHeatCaption();
    void ConfigHeat();
    void BuildHeatArray(int heat);
    void EventListRowChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildMenus(QMenuBar* bar);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> run,
                     bool guarded = true);
    QMenu* addGroup(QMenuBar* bar, QMenu* parent, const char* name, const QString& caption);
    void setInterfaceMenus();
    void settle();
    // The round of a row of the list opened; false when the meet refused it (said), the screen
    // staying on the round it shows.
    bool moveToEventRow(int row);
    // The event list's rows changed under the grid: shown again, the grid staying on the row
    // being run without opening its round again.
    void reloadEventGrid();
    // The grid's current row is CurEvtRow's again, in view, its round left as it is.
    void showCurrentEventRow();
    // The list's grid and caption show the session's rounds as m_eventList holds them.
    void showEventList();
    // The event list read again from the meet with the grid on the round being run, which stays
    // open as it is.
    void refreshEventList();
    // Opens the round of CurEvtRow; false when two other users hold it and the screen stays on the
    // round it holds (the refusal kept in m_lockRefusal, for the caller to say).
    bool openRoundOfCurrentRow();
    // After a move the meet refused: the list's current row, the caption and the heat are those of
    // the round still open.
    void stayOnOpenRound();
    // A move of the event list that cannot be made: the screen back whole on the round it shows,
    // then `say` tells why; a click on the list is put back once it is over.
    void refuseMove(const std::function<void()>& say);
    // Another area's screen through the dispatcher; the activation on return follows.
    void openOther(const QString& command, int skipFlag);
    void openReloading(const QString& command, bool& reloadFlag);
    void notCompleted(int skipFlag);
    void adjustOpenRound();
    void runKeyAction(RunKeyAction action);
    // Runs one of this screen's commands through the program's rights table.
    void runOwnCommand(const QString& command, const std::function<void()>& run);
    // Runs a step of this screen that an event sets going (a timer, a key): what it cannot do is
    // told, and the screen goes on.
    void runTelling(const std::function<void()>& step);
    // A write of a window open over the screen, run at its button: false when it failed, said
    // once with `command` named, in the refused write's words when the disk refused it.
    bool storedOrSaid(const QString& command, const std::function<void()>& write);
    void judgesDecision();
    // The open round's records panel and qualifying marks, read when a round is opened.
    void loadRoundAnnotations();
    // The records panel shows its rows again, each record's columns as wide as their texts.
    void showRecords();
    // What placing needs of the screen's open round.
    PlacingState placingState();
    // Places the open round (this user's lock only) and refreshes the event list and records.
    bool placeOpenRound(bool recompute);
    void advancementFormula();
    void fieldSeries();
    void horizontalSeries(const common::GridArray& lanes);
    void scoreEvent();
    void rescoreMeet();
    // The team scores panel of a dual meet from the scores as the meet holds them.
    void fillTeamScoresPanel();
    void addEmptyHeat();
    void changeRoundLanes();
    void setBaudRate();
    void afterModal();
    RunKeyFacts keyFacts() const;
    QString heatWord() const;

    // The heat grid's typing, lanes and reloads (frmRunHeatGrid.cpp).
    void setUpHeatGridEditing();
    bool heatCellEditable(int heatRow, int column) const;
    bool heatGridEditing() const;
    // Shows the open heat again from the round's rows, the cursor on a cell of it.
    void refreshHeat(int heatRow, int column);
    // The event list's status and the records panel after the round's results changed.
    void refreshEventAndRecords();
    // A value the meet did not store, its message said: the round read again, and the cell opened
    // again with `reopenText` (null: with what it shows), unless the official typed on past it;
    // without one, the cursor stays on the cell (on the next row when `typedOn`), not opened.
    ui::CellAnswer notStored(int heatRow, int column, const std::optional<QString>& reopenText, bool typedOn);
    // After a failed write: the round as the database holds it, on the same heat.
    void reloadOpenRound();
    // The same once the grid's edit or drop in progress has finished.
    void reloadOpenRoundLater(bool nextRow = false);
    // The cursor on the result cell of the heat's lane (or position) `lane`.
    void moveToResultOfLane(int lane);
    // The row of HeatRowsArray holding a lane; 0 when none does.
    int heatRowOfLane(int lane) const;
    bool chooseLane(const QString& titleType, int& lane);
    // What the open round showed (its rows and winds), for keys typed on past a message or blind.
    struct HeatShown {
        qint32 eventPtr = 0;
        qint32 multPtr = 0;
        QString roundLetter;
        common::HeatArray rows;
        common::WindReadingArray winds;
    };
    HeatShown heatShownNow() const;
    // Whether `shown` is of the round open now (its event, combined-event part and round).
    bool ofOpenRound(const HeatShown& shown) const;
    // What the open round showed when the keys now going on were typed past a message; null when
    // none wait, or when they were typed for another round.
    HeatShown* heatShownWhenTyped();
    // After a value typed into the heat: keys typed on past its message are judged against
    // `before` until they have gone, and what is refused for them is told then.
    void afterHeatAnswer(const HeatShown& before);
    // What the heat shows of a row (of the round's rows) stands, for the keys typed on, as this
    // screen stored it.
    void heatShownStored(int row);
    // The heat as it shows now is noted, from now on, for the keys typed blind.
    void noteHeatShown();
    // What the open round showed when the keys now taken were typed, by the display's stamps on
    // them: what it shows only since those keys began at typing pace is not seen yet. Null when
    // nothing was noted of this round.
    HeatShown* heatSeenWhenTyped();
    // A value refused for another computer's result the official had not seen yet is named, with
    // the others, in one message once the keys have paused and every key typed has gone.
    void tellUnseenOnceTypingPaused();
    QList<common::StoredElsewhere> takeUnseenRefused();

    RunScreenLinks m_links;
    common::GridArray m_eventList;
    common::HeatArray m_heatRows;
    PendingAwardLabels m_pendingAwards;
    common::GridArray m_teamScores;
    common::GridArray m_relayTeams;
    std::unique_ptr<report::ReportEngine> m_report;
    common::PointsByPlaceTable m_points;
    common::GridArray m_records;
    common::GridArray m_qualifyingMarks; // QualifyingMarksArray
    bool m_standardCheck = false;
    OpenRound m_round;
    // The meet's wind preference the open round was opened under: it decides the round's winds.
    bool m_roundWindsRecorded = false;
    std::unique_ptr<common::AgeGradeTables> m_ageGrades;
    ui::TypedGridDelegate* m_heatDelegate = nullptr;
    ui::TypedForm* m_windTyping = nullptr;
    common::TypedBeforeReload<HeatShown> m_typedBefore;
    common::ShownWhileTyping<HeatShown> m_heatShown;
    QList<common::StoredElsewhere> m_unseenRefused;
    QTimer* m_unseenTell = nullptr;
    RunLayout m_layout = RunLayout::Large;
    // The round of the row moved to could not be opened (moveToEventRow's answer).
    bool m_moveRefused = false;
    // Why the lock refused the last round opened, in the words the screen says it in.
    QString m_lockRefusal;
    // Who holds the round shown when this screen could not take it ("Event 3 is temporarily
    // locked by Run1 and Run2."): what its refusals of typing and of Adjust name.
    QString m_heldBy;

    QMenuBar* m_menuBar = nullptr;
    QHash<QString, QAction*> m_actions;
    QWidget* m_top = nullptr;
    QWidget* m_topLeft = nullptr;
    QWidget* m_topRight = nullptr;
    QWidget* m_teamScoresPanel = nullptr;
    QLabel* m_eventCaption = nullptr;
    QTableView* m_eventGrid = nullptr;
    EventListModel* m_eventModel = nullptr;
    QTableView* m_recordsGrid = nullptr;
    setup::GridArrayModel* m_recordsModel = nullptr;
    QTableView* m_teamScoresGrid = nullptr;
    QLabel* m_teamScoresCaption = nullptr;
    setup::GridArrayModel* m_teamScoresModel = nullptr;
    QWidget* m_heatDescriptionHolder = nullptr;
    QLabel* m_heatDescription = nullptr;
    QLineEdit* m_wind = nullptr;
    QTableView* m_heatGrid = nullptr;
    setup::GridArrayModel* m_heatModel = nullptr;
    QWidget* m_heats = nullptr;
    QWidget* m_commands = nullptr;
    std::array<QPushButton*, 26> m_heatButtons{};
    QHash<QString, QPushButton*> m_buttons;
    QHash<int, QPushButton*> m_fKeyButtons;
};

} // namespace velmora::run
