#include "RunTest.h"

#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include <QDir>
#include <QFile>

#include "common/ProgramTexts.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/screens/FormRegistry.h"
#include "run/screens/frmRun.h"
#include "run/scoring/Rescore.h"
#include "run/screens/frmRunJD.h"
#include "run/screens/frmRunPrefAward.h"
#include "run/screens/frmRunPrefResults.h"
#include "run/screens/frmRunRaceNum.h"
#include "run/screens/frmRunSession.h"
#include "support/WhenModal.h"

#include <QColor>
#include <QLineEdit>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace velmora::run;

namespace velmora::test {
namespace {

class RunScreenTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        settings.FinishTimerKind = QStringLiteral("WTCH");
        settings.ScoreboardKind = QStringLiteral("NONE");
        settings.ButtonTimerKind = QStringLiteral("NONE");
        settings.FieldTimerKind = QStringLiteral("NONE");
    }
    void TearDown() override
    {
        screen.reset();
        forms.unloadAll();
        RunTest::TearDown();
    }
    frmRun& make(int heightTwips = 10000)
    {
        RunScreenLinks links{session, settings, forms, {}, {}};
        links.open = [this](const QString& command) {
            opened << command;
            return !refuse;
        };
        links.showHelpPage = [this](const QString& page) { opened << page; };
        links.photoFinishPortOpen = [this] { return photoPortOpen; };
        links.openPhotoFinishPort = [this] {
            ++photoPortOpens;
            photoPortOpen = true;
            return true;
        };
        links.advancementFormula = [this](AdvancementChoice& choice) {
            shownChoice = choice;
            if (dropEventWhileShown)
                meet().execute("DELETE FROM Event");
            // As the dialog does: OK stores the pair chosen while it is open.
            choice.accepted = answer.accepted && choice.store && choice.store(answer.topByPlace, answer.nextBest);
            choice.topByPlace = answer.topByPlace;
            choice.nextBest = answer.nextBest;
        };
        links.getTimes = getTimes;
        if (guardRefuses) {
            links.guard = [this](const QString& command, const std::function<void()>&) {
                opened << command;
                return false;
            };
        }
        links.printing = printing;
        screen = std::make_unique<frmRun>(links);
        screen->layOut(heightTwips);
        return *screen;
    }
    // Two events: a 100 m of two heats and a 1600 m final with one.
    void twoEvents()
    {
        const qint32 dash = addEvent({{"Event_no", 1}, {"Num_prelanes", 4}, {"Event_stat", "1"}});
        const qint32 mile = addEvent({{"Event_no", 2}, {"Event_stroke", "C"}, {"Event_dist", 1600.0}, {"Event_stat", "1"}});
        int i = 0;
        for (const char* name : {"Ames", "Best", "Cole"}) {
            const qint64 athlete = addAthlete(QString::fromLatin1(name));
            addRow("Entry", {{"Event_ptr", dash}, {"Ath_no", athlete}, {"Fin_heat", i < 2 ? 1 : 2}, {"Fin_lane", i + 1}});
            addRow("Entry", {{"Event_ptr", mile}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", i + 1}});
            ++i;
        }
    }
    QString caption() const { return screen->findChild<QLabel*>("vsHeatDescription")->text(); }
    QAction* action(const char* name) const { return screen->findChild<QAction*>(QString::fromLatin1(name)); }
    QPushButton* button(const QString& name) const { return screen->findChild<QPushButton*>(name); }

    database::ProgramSettingsRecord settings;
    ui::Forms forms;
    std::unique_ptr<frmRun> screen;
    QStringList opened;
    bool refuse = false;
    bool guardRefuses = false;
    bool photoPortOpen = false;
    int photoPortOpens = 0;
    AdvancementChoice shownChoice;
    AdvancementChoice answer;
    bool dropEventWhileShown = false;
    std::function<bool(OpenRound&, PlacingState&, int, const QString&, bool)> getTimes;
    reports::ReportPrintContext* printing = nullptr;
};

TEST_F(RunScreenTest, TheLayoutFollowsTheWindowHeight)
{
    addEvent({{"Event_no", 7}});
    struct Case {
        int height;
        bool small, medium;
        const char* prevEvent;
        int top, holder, heats;
        const char* prefix;
        std::array<int, 5> widths; // Evt #, Rnd, Status, Event Name, HTs; 0 hidden
    };
    const Case cases[] = {
        {7999, true, true, "PrevEvt", 2000, 375, 355, "All Events - (No Session)", {550, 450, 900, 1000, 0}},
        {8000, false, true, "PrevEvent", 3050, 420, 425, "EVENTS - All Events", {650, 450, 900, 2900, 250}},
        {9999, false, true, "PrevEvent", 3050, 420, 425, "EVENTS - All Events", {650, 450, 900, 2900, 250}},
        {10000, false, false, "Previous Event", 4175, 420, 425, "EVENT LIST - All Events", {650, 600, 1000, 4000, 250}},
    };
    for (const Case& c : cases) {
        frmRun& run = make(c.height);
        run.Form_Activate();
        SCOPED_TRACE(c.height);
        EXPECT_EQ(run.SmallScreenLayout, c.small);
        EXPECT_EQ(run.MediumScreenLayout, c.medium);
        EXPECT_EQ(button("cmdPrevEvent")->text(), QString::fromLatin1(c.prevEvent));
        EXPECT_EQ(run.findChild<QWidget*>("vsTop")->height(), c.top / 15);
        EXPECT_EQ(run.findChild<QWidget*>("vsHeatDescriptionHolder")->height(), c.holder / 15);
        EXPECT_EQ(run.findChild<QWidget*>("vsHeats")->height(), c.heats / 15);
        EXPECT_TRUE(run.findChild<QLabel*>("lblEventListCaption")->text().startsWith(QString::fromLatin1(c.prefix)));
        auto* grid = run.findChild<QTableView*>("TDBGridEvt");
        const int columns[] = {1, 2, 3, 5, 19};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(grid->isColumnHidden(columns[i]), c.widths[size_t(i)] == 0) << columns[i];
            if (c.widths[size_t(i)] > 0) {
                EXPECT_GE(grid->columnWidth(columns[i]), c.widths[size_t(i)] / 15) << columns[i];
            }
        }
        if (!c.small) {
            EXPECT_EQ(grid->columnWidth(5), c.widths[3] / 15) << "the title takes its own width";
        }
        for (int column : {0, 4, 6, 12, 13, 22, 24})
            EXPECT_TRUE(grid->isColumnHidden(column)) << column;
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Evt #");
        EXPECT_EQ(grid->model()->headerData(19, Qt::Horizontal).toString(), "HTs");
    }
}

TEST_F(RunScreenTest, RefreshTeamScoresAndInterfaceMenusByTheSettings)
{
    addEvent({});
    settings.FinishTimerKind = QStringLiteral("LYNXF");
    frmRun& single = make();
    single.Form_Activate();
    EXPECT_FALSE(button("cmdRefresh")->isVisibleTo(&single));
    EXPECT_FALSE(button("cmdFKey_14")->isVisibleTo(&single));
    EXPECT_FALSE(single.findChild<QWidget*>("vsTeamScores")->isVisibleTo(&single));
    EXPECT_EQ(action("mnuInterfacePhoto")->text(), "&Photo Finish - FinishLynx File Sharing Mode");
    EXPECT_TRUE(action("mnuIntPhotoStartLists")->isEnabled());
    EXPECT_FALSE(action("mnuIntPhotoOpenPort")->isEnabled());
    EXPECT_FALSE(action("mnuIntPhotoBaudRate")->isEnabled());
    EXPECT_EQ(action("mnuInterfaceScbd")->text(), "Scoreboard not selected");

    session.setMultiUserMode(true);
    setMeet({{"meet_meetstyle", 2}});
    frmRun& multi = make();
    multi.Form_Activate();
    EXPECT_TRUE(button("cmdRefresh")->isVisibleTo(&multi));
    EXPECT_TRUE(button("cmdFKey_14")->isVisibleTo(&multi));
    EXPECT_TRUE(multi.findChild<QWidget*>("vsTeamScores")->isVisibleTo(&multi));
    session.setMultiUserMode(false);
}

TEST_F(RunScreenTest, EventsAndHeatsAreMovedThroughWithButtonsAndKeys)
{
    twoEvents();
    frmRun& run = make();
    run.Form_Activate();
    ASSERT_EQ(run.RunEventListArray().rowCount(), 2);
    EXPECT_EQ(run.CurEvtRow, 1);
    EXPECT_TRUE(caption().startsWith("Section  1  of  2  ==  Finals  ==  Event 1  ")) << caption().toStdString();
    EXPECT_EQ(button("cmdHeat_24")->text(), "1");
    EXPECT_EQ(button("cmdHeat_25")->text(), "2");
    EXPECT_EQ(button("cmdHeat_23")->text(), "");

    button("cmdHeat_25")->click();
    EXPECT_EQ(run.CurHeat, 2);
    EXPECT_EQ(run.HeatRowsArray().rowCount(), 4) << "heat 2 with its empty lanes";
    run.Form_KeyDown(116, 0); // F5 wraps to heat 1
    EXPECT_EQ(run.CurHeat, 1);
    run.Form_KeyDown(115, 0); // F4 wraps to the last heat
    EXPECT_EQ(run.CurHeat, 2);
    run.Form_KeyDown(27, 0);
    EXPECT_EQ(run.CurHeat, 2);

    run.cmdNextEvent_Click();
    EXPECT_EQ(run.CurEvtRow, 2);
    EXPECT_EQ(run.CurHeat, 1);
    EXPECT_TRUE(caption().contains("Event 2  ")) << caption().toStdString();
    run.cmdNextEvent_Click();
    EXPECT_EQ(run.CurEvtRow, 1) << "the list wraps to its first round";
    run.Form_KeyDown(115, 2); // Ctrl-F4 wraps to the last
    EXPECT_EQ(run.CurEvtRow, 2);

    // Ctrl-H adds heat 2 to the one-heat final and shows it.
    run.Form_KeyDown(72, 2);
    EXPECT_EQ(run.RoundHeatCount(), 2);
    EXPECT_EQ(run.CurHeat, 2);

    // While the meet is re-scored nothing moves.
    run.Rescoring = true;
    run.cmdNextEvent_Click();
    run.cmdPrevHeat_Click();
    run.Form_KeyDown(116, 2);
    button("cmdHeat_24")->click();
    EXPECT_EQ(run.CurEvtRow, 2);
    EXPECT_EQ(run.CurHeat, 2);
    run.Rescoring = false;
}

TEST_F(RunScreenTest, AnEmptyListAndNoRoundDoNothing)
{
    frmRun& run = make();
    run.Form_Activate();
    EXPECT_EQ(run.RunEventListArray().text(1, 5), "No events this session");
    EXPECT_FALSE(run.round().open);
    run.cmdNextEvent_Click();
    run.cmdPrevEvent_Click();
    run.cmdNextHeat_Click();
    run.cmdPrevHeat_Click();
    run.cmdAdjust_Click();
    run.Form_KeyDown(72, 2);
    run.Form_KeyDown(119, 0);
    EXPECT_EQ(run.RoundHeatCount(), 0);
    EXPECT_TRUE(prompt().texts().isEmpty()) << "nothing to say";

    run.mnuCCRR_Click();
    EXPECT_EQ(prompt().lastText(), "There are no Individual Finals only running events.");
}

TEST_F(RunScreenTest, ActivationReloadsAfterEventsAndAReSeedIntoFewerHeats)
{
    twoEvents();
    frmRun& run = make();
    run.Form_Activate();
    button("cmdHeat_25")->click();
    ASSERT_EQ(run.CurHeat, 2);

    // The Events screen was opened from here, and the round was seeded into one heat meanwhile.
    meet().execute("UPDATE Entry SET Fin_heat = 1");
    action("mnuRunEvents")->trigger();
    EXPECT_EQ(opened.value(0), "mnuEvents");
    EXPECT_FALSE(run.ReloadAfterEvents) << "the return cleared it";
    EXPECT_EQ(run.RoundHeatCount(), 1);
    EXPECT_EQ(run.CurHeat, 1);
    EXPECT_TRUE(caption().contains("1  of  1")) << caption().toStdString();

    // A refused command reloads nothing.
    refuse = true;
    action("mnuRunAthlete")->trigger();
    EXPECT_EQ(opened.value(1), "mnuAthlete");
    EXPECT_FALSE(run.ReloadAfterAthletes);
}

TEST_F(RunScreenTest, MenuItemsReachTheMainCommandsAndTheShortcutsPage)
{
    addEvent({});
    make().Form_Activate();
    const std::pair<const char*, const char*> items[] = {
        {"mnuRunEventRpt", "mnuRptEvent"},      {"mnuRunResultsRpt", "mnuRptResults"},
        {"mnuRunLabelAward", "mnuLabelAward"},  {"mnuReportPreferences", "mnuReportPref"},
        {"mnuInterfacePhotoSetup", "mnuTimingConsole"}, {"mnuHelpContents", "ShowHelpFile"},
        {"mnuHelpShortCuts", "zorvrun-shortcuts.html"},
    };
    for (const auto& [item, command] : items) {
        opened.clear();
        action(item)->trigger();
        EXPECT_EQ(opened.value(0), QString::fromLatin1(command)) << item;
    }
    // Re-scoring blocks every item but the four set-up items.
    screen->Rescoring = true;
    opened.clear();
    action("mnuRunEventRpt")->trigger();
    action("mnuInterfaceScbdSetup")->trigger();
    EXPECT_EQ(opened, QStringList{"mnuScoreboardVendor"});
}

TEST_F(RunScreenTest, TheSessionDialogListsTheChosenSession)
{
    twoEvents();
    const qint64 morning = addRow("Session", {{"Sess_no", 3}, {"Sess_name", "Morning"}, {"Sess_day", 0}});
    const auto mile = meet().selectFirst("SELECT Event_ptr FROM Event WHERE Event_no = 2")->toLong("Event_ptr");
    addRow("Sessitem", {{"Sess_ptr", morning}, {"Sess_order", 1}, {"Event_ptr", mile}, {"Multi_ptr", 0}, {"Sess_rnd", "F"}});
    frmRun& run = make();
    run.Form_Activate();
    whenModal<frmRunSession>([](frmRunSession& dialog) {
        dialog.findChild<QTableView*>("TDBGridSession")->selectRow(1);
        dialog.findChild<QPushButton*>("cmdOk")->click();
    });
    run.Form_KeyDown(118, 0); // F7
    EXPECT_EQ(run.ListedSession, morning);
    EXPECT_EQ(run.SessionDay, 1);
    ASSERT_EQ(run.RunEventListArray().rowCount(), 1);
    EXPECT_EQ(run.RunEventListArray().text(1, 1), "2");
    EXPECT_EQ(run.findChild<QLabel*>("lblEventListCaption")->text(), "EVENT LIST - Morning - (Session 3)");
    EXPECT_TRUE(caption().contains("Event 2  ")) << caption().toStdString();

    // Cancel changes nothing.
    whenModal<frmRunSession>([](frmRunSession& dialog) { dialog.findChild<QPushButton*>("cmdCancel")->click(); });
    run.cmdSession_Click();
    EXPECT_EQ(run.ListedSession, morning);
}

TEST_F(RunScreenTest, ClosingAndShowingAgainKeepsTheRoundRowAndHeat)
{
    twoEvents();
    frmRun& run = make();
    run.Form_Activate();
    button("cmdHeat_25")->click();
    run.cmdNextEvent_Click();
    run.cmdPrevEvent_Click();
    button("cmdHeat_25")->click();
    ASSERT_EQ(run.CurEvtRow, 1);
    ASSERT_EQ(run.CurHeat, 2);
    action("mnuRunClose")->trigger();
    EXPECT_FALSE(run.isVisible());
    run.Form_Activate();
    EXPECT_EQ(run.CurEvtRow, 1);
    EXPECT_EQ(run.CurHeat, 2);
    EXPECT_TRUE(run.round().lockHeld);
    EXPECT_EQ(run.findChild<QTableView*>("TDBGridEvt")->currentIndex().row(), 0);
    EXPECT_TRUE(caption().contains("2  of  2")) << caption().toStdString();
}

TEST_F(RunScreenTest, StatusCellsAreColouredByTheRoundsState)
{
    addEvent({{"Event_no", 1}, {"Event_rounds", 2}, {"Event_stat", "S"}});
    addEvent({{"Event_no", 2}, {"Event_stat", "1"}});
    addEvent({{"Event_no", 3}, {"Event_stat", "U"}});
    frmRun& run = make();
    run.Form_Activate();
    auto* model = run.findChild<QTableView*>("TDBGridEvt")->model();
    auto colour = [model](int row) { return model->index(row, 3).data(Qt::BackgroundRole).value<QColor>(); };
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(colour(0), QColor(0xC0, 0xC0, 0xC0)) << "done";
    EXPECT_EQ(colour(1), QColor(0xFF, 0x00, 0xFF)) << "scored";
    EXPECT_EQ(colour(2), QColor(0x00, 0xFF, 0xFF)) << "seeded";
    EXPECT_EQ(colour(3), QColor(0xFF, 0xFF, 0xFF)) << "not seeded";
}

TEST_F(RunScreenTest, CtrlIChangesTheLanesOfTheRoundWithinTheirLimits)
{
    twoEvents();
    frmRun& run = make();
    run.Form_Activate();
    // A number refused leaves the prompt open with it, to correct.
    whenModal<frmRunRaceNum>([this](frmRunRaceNum& lanes) {
        auto* box = lanes.findChild<QLineEdit*>("txtRaceNo");
        box->setText("11");
        lanes.findChild<QPushButton*>("cmdOk")->click();
        EXPECT_TRUE(lanes.isVisible());
        EXPECT_EQ(prompt().lastText(), "Lanes cannot be increased to a number greater than 10 !");
        EXPECT_EQ(box->selectedText(), "11");
        box->setText("6");
        lanes.findChild<QPushButton*>("cmdOk")->click();
    });
    run.Form_KeyDown(73, 2);
    EXPECT_EQ(meet().selectFirst("SELECT Num_prelanes FROM Event WHERE Event_no = 1")->toInt("Num_prelanes"), 6);
    EXPECT_EQ(run.HeatRowsArray().rowCount(), 6) << "heat 1 shows its six lanes";
}

TEST_F(RunScreenTest, TheOpenPortItemsOfferTheStartListsOnlyWhenAPortWasChosen)
{
    addEvent({});
    settings.FinishTimerKind = QStringLiteral("LYNXS");
    settings.FieldTimerKind = QStringLiteral("FLYNXS");
    settings.ScoreboardKind = QStringLiteral("GEN");
    settings.ButtonTimerKind = QStringLiteral("CHRON");
    make().Form_Activate();
    // The port number as the port dialog leaves it decides whether the start lists follow.
    const struct {
        const char* item;
        qint16* port;
        qint16 value;
        QStringList opened;
    } cases[] = {
        {"mnuIntPhotoOpenPort", &settings.FinishTimerPort, 1, {"mnuIntPhotoOpenPort", "mnuIntPhotoStartLists"}},
        {"mnuIntPhotoOpenPort", &settings.FinishTimerPort, 0, {"mnuIntPhotoOpenPort"}},
        {"mnuIntFldLynxOpenPort", &settings.FieldTimerPort, 2, {"mnuIntFldLynxOpenPort", "mnuIntFldLynxStartLists"}},
        {"mnuIntFldLynxOpenPort", &settings.FieldTimerPort, 0, {"mnuIntFldLynxOpenPort"}},
        {"mnuIntScbdOpenPort", &settings.ScoreboardPort, 3, {"mnuIntScbdOpenPort"}},
        {"mnuIntButtonOpenPort", &settings.ButtonTimerPort, 4, {"mnuIntButtonOpenPort"}},
    };
    for (const auto& c : cases) {
        *c.port = c.value;
        opened.clear();
        action(c.item)->trigger();
        EXPECT_EQ(opened, c.opened) << c.item << " " << c.value;
        EXPECT_FALSE(screen->MenusOnlyActivate) << c.item;
    }
}

TEST_F(RunScreenTest, TheBaudRateIsKeptOnlyWhenAccepted)
{
    addEvent({});
    settings.FinishTimerKind = QStringLiteral("LYNXS");
    settings.FinishTimerBaud = 9600;
    frmRun& run = make();
    run.Form_Activate();
    whenModal<frmRunRaceNum>([](frmRunRaceNum& prompt) { prompt.findChild<QPushButton*>("cmdCancel")->click(); });
    action("mnuIntPhotoBaudRate")->trigger();
    EXPECT_EQ(settings.FinishTimerBaud, 9600);
    whenModal<frmRunRaceNum>([this](frmRunRaceNum& dialog) {
        dialog.findChild<QLineEdit*>("txtRaceNo")->setText("300");
        dialog.findChild<QPushButton*>("cmdOk")->click();
        EXPECT_TRUE(dialog.isVisible()) << "300 is refused";
        EXPECT_EQ(prompt().lastText(), "The baud rate must be from 9600 to 115200 !");
        dialog.findChild<QLineEdit*>("txtRaceNo")->setText("19200");
        dialog.findChild<QPushButton*>("cmdOk")->click();
    });
    action("mnuIntPhotoBaudRate")->trigger();
    EXPECT_EQ(settings.FinishTimerBaud, 19200);
    EXPECT_FALSE(run.MenusOnlyActivate) << "the activation that followed cleared it";
}

TEST_F(RunScreenTest, ActivationOpensAClosedPhotoFinishPortAndANewBaudRateReopensIt)
{
    addEvent({});
    settings.FinishTimerKind = QStringLiteral("WTCH");
    settings.FinishTimerPort = 2;
    frmRun& run = make();
    run.Form_Activate();
    EXPECT_EQ(photoPortOpens, 0) << "hand timing opens no port";
    settings.FinishTimerKind = QStringLiteral("LYNXS");
    run.Form_Activate();
    EXPECT_EQ(photoPortOpens, 1);
    run.Form_Activate();
    EXPECT_EQ(photoPortOpens, 1) << "an open port is left alone";

    whenModal<frmRunRaceNum>([](frmRunRaceNum& dialog) {
        dialog.findChild<QLineEdit*>("txtRaceNo")->setText("19200");
        dialog.findChild<QPushButton*>("cmdOk")->click();
    });
    action("mnuIntPhotoBaudRate")->trigger();
    EXPECT_EQ(photoPortOpens, 2) << "reopened at the new rate";

    settings.FinishTimerPort = 0;
    photoPortOpen = false;
    whenModal<frmRunRaceNum>([](frmRunRaceNum& dialog) { dialog.findChild<QPushButton*>("cmdOk")->click(); });
    action("mnuIntPhotoBaudRate")->trigger();
    run.Form_Activate();
    EXPECT_EQ(photoPortOpens, 2) << "no port number, nothing to open";
}

TEST_F(RunScreenTest, JudgesDecisionsWaitForACompletedRoundAndPlaceItAgain)
{
    const qint32 dash = addEvent({{"Event_no", 1}, {"Event_stat", "1"}});
    int lane = 0;
    for (const char* name : {"Ames", "Best"}) {
        const qint64 athlete = addAthlete(QString::fromLatin1(name));
        ++lane;
        addRow("Entry", {{"Event_ptr", dash}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", lane},
                         {"Fin_Time", 10.5}, {"Fin_place", 1}, {"Fin_heatplace", 1}});
    }
    frmRun& run = make();
    run.Form_Activate();
    run.cmdJD_Click();
    EXPECT_EQ(prompt().lastText(), "Round must be completed before entering Judges Decisions or Tie Breaker results !");

    meet().execute("UPDATE Event SET Event_stat = 'A'");
    whenModal<frmRunJD>([](frmRunJD& dialog) {
        QAbstractItemModel* model = dialog.grid()->model();
        model->setData(model->index(1, 0), "2", Qt::EditRole);
        dialog.findChild<QPushButton*>("cmdOk")->click();
    });
    run.cmdJD_Click();
    const auto places = meet().select("SELECT Fin_place, Fin_jdplace FROM Entry ORDER BY Ath_no");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].toInt("Fin_place") + places[1].toInt("Fin_place"), 2); // a tie the judges broke
    EXPECT_EQ(places[0].toInt("Fin_jdplace") + places[1].toInt("Fin_jdplace"), 2);
    EXPECT_EQ(run.round().rows.text(1, common::HeatColumn::PlaceShown).trimmed()
                  + run.round().rows.text(2, common::HeatColumn::PlaceShown).trimmed(),
              run.round().rows.text(1, common::HeatColumn::JudgesPlace).trimmed() == "2" ? "21" : "12");
}

TEST_F(RunScreenTest, JudgesDecisionsRefusedByTheRightsTableDoNothing)
{
    const qint32 dash = addEvent({{"Event_no", 1}, {"Event_stat", "A"}});
    const qint64 athlete = addAthlete(QStringLiteral("Ames"));
    addRow("Entry", {{"Event_ptr", dash}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", 1},
                     {"Fin_Time", 10.5}, {"Fin_place", 1}, {"Fin_heatplace", 1}});
    guardRefuses = true;
    frmRun& run = make();
    run.Form_Activate();
    bool shown = false;
    whenModal<frmRunJD>([&shown](frmRunJD& dialog) {
        shown = true;
        static_cast<QDialog&>(dialog).done(QDialog::Rejected);
    });
    // The button and Ctrl-J both ask the table first.
    button("cmdJD")->setEnabled(true);
    button("cmdJD")->click();
    QTest::keyClick(&run, Qt::Key_J, Qt::ControlModifier);
    EXPECT_FALSE(shown);
    EXPECT_EQ(opened.count("cmdJD"), 2);
    // So does the advancement formula, by its button and F9.
    button("cmdAdvancerFormula")->setEnabled(true);
    button("cmdAdvancerFormula")->click();
    QTest::keyClick(&run, Qt::Key_F9);
    EXPECT_EQ(opened.count("cmdAdvancerFormula"), 2);
    EXPECT_TRUE(shownChoice.eventName.isEmpty());
}

TEST_F(RunScreenTest, TheAdvancementFormulaIsStoredAndANewTopPlacesTheRoundAgain)
{
    // Prelims of a two-round event, two heats, two advancing by place plus two by time.
    const qint32 dash = addEvent({{"Event_no", 3}, {"Event_rounds", 2}, {"Adv_How", "2"}, {"Top_no1", 2},
                                  {"Next_Best1", 2}, {"Heats_infinal", 1}, {"Num_finlanes", 8}, {"Event_stat", "A"}});
    int i = 0;
    for (const char* name : {"Ames", "Best", "Cole", "Dunn"}) {
        const qint64 athlete = addAthlete(QString::fromLatin1(name));
        addRow("Entry", {{"Event_ptr", dash}, {"Ath_no", athlete}, {"Pre_heat", 1 + i % 2}, {"Pre_lane", 1 + i / 2},
                         {"Pre_Time", 10.0 + i}});
        ++i;
    }
    struct Case {
        bool accepted;
        int top, next;
        int storedTop, storedNext;
        bool placed;
    };
    const Case cases[] = {
        {false, 1, 3, 2, 2, false}, // cancel changes nothing
        {true, 2, 0, 2, 0, false},  // same top: stored, not placed again
        {true, 1, 1, 1, 1, true},   // another top: stored and placed again
    };
    frmRun& run = make();
    run.Form_Activate();
    ASSERT_TRUE(run.round().open);
    ASSERT_EQ(run.round().roundLetter, "P");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top * 10 + c.next);
        answer.accepted = c.accepted;
        answer.topByPlace = c.top;
        answer.nextBest = c.next;
        run.cmdAdvancerFormula_Click();
        EXPECT_EQ(shownChoice.eventName, "Event " + run.round().shownNumber + "  " + run.round().title);
        EXPECT_EQ(shownChoice.heats, 2);
        EXPECT_EQ(shownChoice.nextHeats, 1);
        EXPECT_EQ(shownChoice.nextLanes, 8);
        const db::Row row = *meet().selectFirst("SELECT Top_no1, Next_Best1, Heatsin_Rnd1 FROM Event WHERE Event_ptr = ?", {dash});
        EXPECT_EQ(row.toInt("Top_no1"), c.storedTop);
        EXPECT_EQ(row.toInt("Next_Best1"), c.storedNext);
        EXPECT_EQ(row.toInt("Heatsin_Rnd1"), c.accepted ? 2 : 0);
        const bool placed = meet().selectFirst("SELECT Pre_place FROM Entry WHERE Pre_place > 0").has_value();
        EXPECT_EQ(placed, c.placed) << "only a new top places the round again";
    }
    EXPECT_EQ(shownChoice.currentTop, 2);
}

TEST_F(RunScreenTest, AnAdvancementFormulaForAnEventGoneIsReportedAndChangesNothing)
{
    addEvent({{"Event_no", 3}, {"Event_rounds", 2}, {"Adv_How", "2"}, {"Top_no1", 2}, {"Event_stat", "A"}});
    frmRun& run = make();
    run.Form_Activate();
    ASSERT_TRUE(run.round().open);
    answer = {.accepted = true, .topByPlace = 1, .nextBest = 3};
    dropEventWhileShown = true;
    run.cmdAdvancerFormula_Click();
    EXPECT_EQ(prompt().lastText(), "Event not found !  Nothing was changed.");
    EXPECT_EQ(meet().execute("UPDATE Event SET Top_no1 = 0"), 0);
}

TEST_F(RunScreenTest, ScoreEventByTheButtonCtrlSAndTheFunctionKeyRow)
{
    const qint32 dash = addEvent({{"Event_no", 1}, {"Event_stat", "A"}, {"Score_event", true}});
    for (int place : {1, 2})
        addRow("Scoring", {{"score_divno", 0}, {"score_sex", "M"}, {"score_place", place}, {"ind_score", place == 1 ? 10 : 8},
                           {"rel_score", 0}});
    int lane = 0;
    for (const char* name : {"Ames", "Best"}) {
        const qint64 athlete = addAthlete(QString::fromLatin1(name));
        ++lane;
        addRow("Entry", {{"Event_ptr", dash}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", lane},
                         {"Fin_Time", 10.0 + lane}});
    }
    auto scores = [this] {
        QStringList texts;
        for (const db::Row& row : meet().select("SELECT Ev_score FROM Entry ORDER BY Ath_no"))
            texts << row.text("Ev_score");
        return texts.join(' ');
    };
    // The results list that follows prints into a PDF file.
    QDir(programDir()).mkpath("reports");
    QList<reports::KeywordLabelRow> keywordLabels;
    ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
    session.ReportDatabase() = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    reports::ReportPrintContext print;
    print.ReportDatabase = &session.ReportDatabase();
    print.MeetDatabase = &meet();
    printing = &print;
    auto listed = [this] {
        return session.ReportDatabase().selectFirst("SELECT COUNT(*) FROM results")->value(0).toInt();
    };
    frmRun& run = make();
    run.ReportPdfFile = QDir(programDir()).filePath("list.pdf");
    run.Form_Activate();
    prompt().clear();
    button("cmdScore")->click();
    EXPECT_EQ(scores(), "10 8");
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event")->text("Event_stat"), "S");
    EXPECT_EQ(run.RunEventListArray().text(1, RunListColumn::StatusWord), "Scored");
    EXPECT_EQ(run.HeatRowsArray().text(1, common::HeatColumn::EventPointsShown), "10");
    // The results list follows.
    EXPECT_EQ(prompt().texts(), QStringList{});
    EXPECT_EQ(listed(), 2);
    EXPECT_TRUE(QFile::exists(run.ReportPdfFile));

    meet().execute("UPDATE Entry SET Ev_score = 0");
    QTest::keyClick(&run, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scores(), "10 8");

    // The function-key row's Score lists once, itself.
    meet().execute("UPDATE Entry SET Ev_score = 0");
    prompt().clear();
    session.ReportDatabase().execute("DELETE FROM results");
    run.cmdFKey_Click(0);
    EXPECT_EQ(scores(), "10 8");
    EXPECT_EQ(prompt().texts(), QStringList{});
    EXPECT_EQ(listed(), 2);
    EXPECT_FALSE(run.ScoreOnly);
    printing = nullptr;
    session.ReportDatabase().close();
}

TEST_F(RunScreenTest, ScoreEventRefusedByTheRightsTableDoesNothing)
{
    const qint32 dash = addEvent({{"Event_no", 1}, {"Event_stat", "A"}, {"Score_event", true}});
    const qint64 athlete = addAthlete(QStringLiteral("Ames"));
    addRow("Entry", {{"Event_ptr", dash}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", 1}, {"Fin_Time", 10.5}});
    guardRefuses = true;
    frmRun& run = make();
    run.Form_Activate();
    button("cmdScore")->click();
    QTest::keyClick(&run, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+M's page request ends with the refused command: a later List still prints.
    QTest::keyClick(&run, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(opened.count("cmdScore"), 3);
    EXPECT_FALSE(run.ResultsHtmlRequest);
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event")->text("Event_stat"), "A");
}

TEST_F(RunScreenTest, ReScoreScoresEveryCompletedFinalAgainAndReturnsToTheOpenRound)
{
    for (int place : {1, 2})
        addRow("Scoring", {{"score_divno", 0}, {"score_sex", "M"}, {"score_place", place}, {"ind_score", place == 1 ? 10 : 8},
                           {"rel_score", 0}});
    // 1 scores, 2 does not score, 3 is random-ordered, 4 has no results yet.
    const qint32 first = addEvent({{"Event_no", 1}, {"Event_stat", "S"}, {"Score_event", true}});
    const qint32 second = addEvent({{"Event_no", 2}, {"Event_stat", "A"}, {"Score_event", false}});
    const qint32 third = addEvent({{"Event_no", 3}, {"Event_stat", "A"}, {"Score_event", true}, {"Preheat_order", "C"}});
    const qint32 fourth = addEvent({{"Event_no", 4}, {"Event_stat", "1"}, {"Score_event", true}});
    int lane = 0;
    for (qint32 event : {first, second, third, fourth}) {
        for (const char* name : {"Ames", "Best"}) {
            const qint64 athlete = addAthlete(QString::fromLatin1(name));
            ++lane;
            addRow("Entry", {{"Event_ptr", event}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", lane % 2 + 1},
                             {"Fin_Time", event == fourth ? 0.0 : 10.0 + lane}});
        }
    }
    auto scores = [this](qint32 event) {
        QStringList texts;
        for (const db::Row& row : meet().select("SELECT Ev_score, Fin_place FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event}))
            texts << QString::number(row.toDouble("Ev_score")) + "/" + QString::number(row.toInt("Fin_place"));
        return texts.join(' ');
    };
    frmRun& run = make();
    run.Form_Activate();
    run.cmdNextEvent_Click();
    ASSERT_EQ(run.CurEvtRow, 2);
    const QString caption = this->caption();

    // Refusals first: a shared meet, a double dual meet.
    session.setMultiUserMode(true);
    prompt().clear();
    action("mnuRescoreMeet")->trigger();
    session.setMultiUserMode(false);
    setMeet({{"meet_meetstyle", 3}});
    action("mnuRescoreMeet")->trigger();
    setMeet({{"meet_meetstyle", 1}});
    action("mnuRescoreMeet")->trigger(); // answered No
    EXPECT_EQ(prompt().texts(), QStringList({"Must be in Single-User Mode to re-score the Meet.",
                                             "Re-scoring not available for double dual meets.", scoring::RescoreQuestion()}));
    EXPECT_EQ(scores(first), "0/0 0/0");

    // Only the fastest heat scores: the random-ordered final is left alone. The first event's
    // status cannot be written: that event stays as it was, the others go on.
    setMeet({{"score_fastestheatonly", true}});
    meet().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_first BEFORE UPDATE OF Event_stat ON Event WHEN NEW.Event_ptr = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(first));
    meet().execute("UPDATE Event SET Score_event = 1 WHERE Event_ptr = ?", {second});
    meet().execute("UPDATE Event SET Score_event = 0 WHERE Event_ptr = ?", {second});
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    action("mnuRescoreMeet")->trigger();
    EXPECT_EQ(prompt().texts(), QStringList{scoring::RescoreQuestion()});
    EXPECT_EQ(scores(first), "0/0 0/0");    // the failure undid its places and points
    EXPECT_EQ(scores(second), "0/1 0/2");   // placed, not scored
    EXPECT_EQ(scores(third), "0/0 0/0");    // skipped
    EXPECT_EQ(scores(fourth), "0/0 0/0");   // not completed
    EXPECT_FALSE(run.Rescoring);
    EXPECT_EQ(run.CurEvtRow, 2);
    EXPECT_EQ(run.round().eventPtr, second);
    EXPECT_EQ(this->caption(), caption);

    meet().execute("DROP TRIGGER refuse_first");
    setMeet({{"score_fastestheatonly", false}});
    prompt().queueAnswer(ui::Answer::Yes);
    action("mnuRescoreMeet")->trigger();
    EXPECT_EQ(scores(first), "10/1 8/2");
    EXPECT_EQ(scores(third), "10/1 8/2");
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event WHERE Event_ptr = ?", {third})->text("Event_stat"), "S");
    EXPECT_EQ(run.round().eventPtr, second);
}

TEST_F(RunScreenTest, ReScoreWithNoCompletedFinalSaysSo)
{
    addEvent({{"Event_no", 1}, {"Event_stat", "1"}});
    frmRun& run = make();
    run.Form_Activate();
    prompt().clear();
    run.mnuRescoreMeet_Click();
    EXPECT_EQ(prompt().texts(),
              QStringList{"None of the events in this session are completed final rounds and so none can be re-scored."});
}

// A dual meet: Alpha and Bravo paired for men, one finished men's final of event 1.
class DualPanelTest : public RunScreenTest {
protected:
    void dualMeet(const QVariantMap& meetValues, int divNo = 0)
    {
        addRow("Divisions", {{"Div_no", 1}, {"Div_abbr", "V"}, {"Div_name", "Varsity"}, {"low_age", 0}, {"high_age", 99}});
        QVariantMap values = meetValues;
        values["meet_meetstyle"] = 2;
        setMeet(values);
        for (int place : {1, 2})
            addRow("Scoring", {{"score_divno", 0}, {"score_sex", "M"}, {"score_place", place},
                               {"ind_score", place == 1 ? 5 : 3}, {"rel_score", 0}});
        const qint64 alpha = addRow("Team", {{"Team_name", "Alpha"}, {"Team_abbr", "ALP"}});
        const qint64 bravo = addRow("Team", {{"Team_name", "Bravo"}, {"Team_abbr", "BRA"}});
        addRow("Dualteams", {{"team_gender", "M"}, {"ateam_no", alpha}, {"bteam_no", bravo}});
        const qint32 dash = addEvent({{"Event_no", 1}, {"Event_stat", "A"}, {"Score_event", true}, {"Div_no", divNo}});
        int lane = 0;
        for (qint64 team : {bravo, alpha}) {
            const qint64 athlete = addAthlete(QStringLiteral("Runner"), team);
            ++lane;
            addRow("Entry", {{"Event_ptr", dash}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", lane},
                             {"Fin_Time", 10.0 + lane}, {"Fin_place", lane}});
        }
    }
    QString panelRow(int row) const
    {
        auto* grid = screen->findChild<QTableView*>("TDBGridTeamScores");
        QStringList cells;
        for (int c = 0; c <= 4; ++c)
            cells << grid->model()->index(row, c).data().toString();
        return cells.join('|');
    }
    QString heading(int c) const
    {
        return screen->findChild<QTableView*>("TDBGridTeamScores")->model()->headerData(c, Qt::Horizontal).toString();
    }
    QString panelCaption() const { return screen->findChild<QLabel*>("lblTeamScoresCaption")->text(); }
};

TEST_F(DualPanelTest, TheSmallLayoutShowsLettersUnderABlankHeading)
{
    dualMeet({{"Meet_class", 3}});
    frmRun& run = make(7999);
    run.Form_Activate();
    ASSERT_TRUE(screen->findChild<QWidget*>("vsTeamScores")->isVisibleTo(&run));
    prompt().clear();
    button("cmdScore")->click();
    EXPECT_EQ(panelRow(0), "M|Bravo|5|Alpha|3");
    EXPECT_EQ(heading(0), " ");
    EXPECT_EQ(heading(1), "Team");
    EXPECT_EQ(heading(2), "Score");
    auto* grid = screen->findChild<QTableView*>("TDBGridTeamScores");
    EXPECT_EQ(grid->columnWidth(0), 300 / 15);
    EXPECT_EQ(grid->columnWidth(1), 1400 / 15);
    EXPECT_TRUE(grid->isColumnHidden(5));
    EXPECT_TRUE(grid->isColumnHidden(6));
    EXPECT_EQ(panelCaption(), "Team Scores for All Completed Events");
    // A two-team dual meet scores the event itself as well.
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event")->text("Event_stat"), "S");
}

TEST_F(DualPanelTest, TheFullLayoutShowsGenderWordsAndTheCaptionNamesTheDivision)
{
    dualMeet({{"thrucurrentevt_teamscore", true}, {"Meet_meettype", 2}, {"Meet_class", 1}}, 1);
    frmRun& run = make(10000);
    run.Form_Activate();
    button("cmdScore")->click();
    EXPECT_EQ(panelRow(0), "Male|Bravo|5|Alpha|3");
    EXPECT_EQ(heading(0), "Gender");
    EXPECT_EQ(heading(1), "School");
    EXPECT_EQ(screen->findChild<QTableView*>("TDBGridTeamScores")->columnWidth(1), 2300 / 15);
    EXPECT_EQ(panelCaption(), "Varsity Team Scores thru Event 1");
}

TEST_F(DualPanelTest, ADoubleDualMeetScoresOnlyTheTeams)
{
    dualMeet({{"Meet_class", 3}});
    setMeet({{"meet_meetstyle", 3}});
    frmRun& run = make(10000);
    run.Form_Activate();
    prompt().clear();
    button("cmdScore")->click();
    EXPECT_EQ(panelRow(0), "Male|Bravo|5|Alpha|3");
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event")->text("Event_stat"), "A");
    EXPECT_EQ(meet().selectFirst("SELECT SUM(Ev_score) AS s FROM Entry")->toDouble("s"), 0.0);
    // Without the program's printing the report header cannot be filled: said, nothing printed.
    EXPECT_EQ(prompt().texts(), QStringList{"Problem entering report parameters !"});
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

TEST_F(RunScreenTest, TheCtrlLButtonPlacesTheRoundAndTheRecordsPanelShowsWhatItBeats)
{
    const qint32 dash = addEvent({{"Event_no", 1}, {"Event_stat", "1"}});
    const qint64 tag = addRow("RecordTags", {{"tag_name", "Meet"}, {"tag_order", 1}, {"tag_flag", "*"}});
    addRow("RecordsbyEvent", {{"tag_ptr", tag}, {"event_ptr", dash}, {"tag_gender", "M"}, {"low_age", 0},
                              {"high_Age", 109}, {"Record_Time", 10.6}, {"Record_course", "M"},
                              {"Record_Holder", "Old Holder"}, {"Record_year", 2001}});
    int lane = 0;
    for (const auto& [name, time] : {std::pair{"Ames", 10.8}, {"Best", 10.5}}) {
        const qint64 athlete = addAthlete(QString::fromLatin1(name));
        addRow("Entry", {{"Event_ptr", dash}, {"Ath_no", athlete}, {"Fin_heat", 1}, {"Fin_lane", ++lane}, {"Fin_Time", time}});
    }
    frmRun& run = make();
    run.Form_Activate();
    auto* records = screen->findChild<QTableView*>("TDBGridRecords");
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->model()->index(0, 0).data().toString(), "Meet");
    EXPECT_EQ(records->model()->index(0, 2).data().toString(), "Old Holder");

    button("cmdFKey_1")->click();
    const auto places = meet().select("SELECT Fin_place FROM Entry ORDER BY Ath_no");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].toInt("Fin_place"), 2);
    EXPECT_EQ(places[1].toInt("Fin_place"), 1);
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event")->text("Event_stat"), "A");
    EXPECT_NE(records->model()->index(0, 4).data().toString().trimmed(), ""); // the 10.5 beats the record
}

TEST_F(RunScreenTest, FieldSeriesRefusesAnEmptyFlightAndAVerticalJumpInFeet)
{
    const qint32 high = addEvent({{"Event_no", 1}, {"Trk_Field", "F"}, {"Event_stroke", "K"}, {"Res_Meas", "E"},
                                  {"Event_stat", "1"}, {"Num_prelanes", 4}});
    frmRun& run = make();
    run.Form_Activate();
    prompt().clear();
    run.cmdFieldSeries_Click();
    EXPECT_EQ(prompt().lastText(), "No athletes are in this flight.");

    addRow("Entry", {{"Event_ptr", high}, {"Ath_no", addAthlete("Ames")}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    screen.reset();
    forms.unloadAll();
    frmRun& again = make();
    again.Form_Activate();
    prompt().clear();
    again.cmdFieldSeries_Click();
    EXPECT_EQ(prompt().lastText(), "The Field Series for vertical events can only be entered in metric.");

    // Refused by the rights table: nothing is asked.
    guardRefuses = true;
    screen.reset();
    forms.unloadAll();
    frmRun& refused = make();
    refused.Form_Activate();
    prompt().clear();
    opened.clear();
    refused.cmdFieldSeries_Click();
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_TRUE(opened.contains("cmdFieldSeries"));
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

TEST_F(RunScreenTest, GetTimesRunsFromItsButtonsAndKeysAndKeepsTheHeatCaption)
{
    twoEvents();
    settings.FinishStartLists = true;
    QStringList calls;
    getTimes = [&](OpenRound& round, PlacingState& state, int heat, const QString& listed, bool displayOnly) {
        calls << listed + u'/' + QString::number(heat) + (displayOnly ? QStringLiteral("/show") : QStringLiteral("/store"));
        EXPECT_EQ(state.eventListRow, 1);
        screen->findChild<QLabel*>("vsHeatDescription")->setText(QStringLiteral("Reading..."));
        if (displayOnly)
            return false;
        meet().execute("UPDATE Entry SET Fin_Time = 12.5 WHERE Event_ptr = ?", {round.eventPtr});
        return true;
    };
    frmRun& run = make();
    run.Form_Activate();
    prompt().clear();
    const QString shown = caption();
    QPushButton* getTimesButton = button(QStringLiteral("cmdGetTimes"));
    EXPECT_EQ(getTimesButton->text(), QStringLiteral("Get Times"));
    EXPECT_TRUE(getTimesButton->isEnabled());
    getTimesButton->click();
    EXPECT_EQ(caption(), shown);
    EXPECT_FALSE(run.HeatRowsArray().text(1, common::HeatColumn::ResultShown).trimmed().isEmpty());
    QTest::keyClick(&run, Qt::Key_F3);
    QTest::keyClick(&run, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(caption(), shown);
    EXPECT_FALSE(run.GetTimesDisplayOnly);
    run.cmdFKey_Click(3);
    EXPECT_EQ(calls, (QStringList{"1/1/store", "1/1/store", "1/1/show", "1/1/store"}));
    // Re-scoring: nothing runs.
    run.Rescoring = true;
    QTest::keyClick(&run, Qt::Key_F3);
    run.cmdFKey_Click(3);
    run.Rescoring = false;
    EXPECT_EQ(calls.size(), 4);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

TEST_F(RunScreenTest, TheGetTimesButtonFollowsTheKindOfEventAndItsInterface)
{
    addEvent({{"Event_no", 1}, {"Event_stat", "1"}});
    addEvent({{"Event_no", 2}, {"Event_stat", "1"}, {"Event_stroke", "M"}, {"Trk_Field", "F"}});
    settings.FieldStartLists = true;
    frmRun& run = make();
    run.Form_Activate();
    QPushButton* getTimesButton = button(QStringLiteral("cmdGetTimes"));
    EXPECT_EQ(getTimesButton->text(), QStringLiteral("Get Times"));
    EXPECT_FALSE(getTimesButton->isEnabled()); // no photo-finish interface
    run.cmdNextEvent_Click();
    EXPECT_EQ(getTimesButton->text(), QStringLiteral("Get Marks"));
    EXPECT_TRUE(getTimesButton->isEnabled());
    // Without the command wired in, F3 says it is not there yet.
    prompt().clear();
    QTest::keyClick(&run, Qt::Key_F3);
    EXPECT_EQ(prompt().texts(), QStringList{common::NotCompletedMessage()});
}

// A preference file in the way of a folder can be neither read nor written: the dialog says so
// once, shows the usual answers and still closes.
template <class Dialog>
void preferenceFileInTheWay(ui::Forms& forms, ui::ScriptedPrompt& prompt, const QString& programFolder,
                            const QString& fileName)
{
    ASSERT_TRUE(QDir(programFolder).mkpath(fileName));
    prompt.clear();
    Dialog& dialog = forms.get<Dialog>(prompt, nullptr);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().startsWith("Error: ")) << prompt.texts().first().toStdString();
    EXPECT_EQ(dialog.answers().NumRelNames, std::decay_t<decltype(dialog.answers())>().NumRelNames);
    whenModal<QDialog>([](QDialog& shown) {
        if (auto* close = shown.findChild<QPushButton*>("cmdClose"))
            close->click();
    });
    dialog.showPreferences();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_F(RunScreenTest, APreferenceFileThatCannotBeReadOrWrittenIsToldOnce)
{
    preferenceFileInTheWay<frmRunPrefResults>(forms, prompt(), programDir(), RunResultsPreferences::fileName());
    preferenceFileInTheWay<frmRunPrefAward>(forms, prompt(), programDir(), RunAwardPreferences::fileName());
}

} // namespace
} // namespace velmora::test
