// The relays screen as a user drives it, offscreen, through the program's wiring.
#include "RosterTest.h"

#include "app/AppContext.h"
#include "app/ProgramWiring.h"
#include "database/MeetSession.h"
#include "platform/ui/screens/FormRegistry.h"
#include "roster/screens/RelayGrids.h"
#include "roster/screens/RelayLegPanel.h"
#include "roster/screens/frmRelLtr.h"
#include "roster/RelayLegs.h"
#include "roster/screens/frmRelays.h"
#include "run/screens/frmRunRaceNum.h"
#include "shell/CommandRegistry.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace velmora::test {
namespace {

using namespace roster;
namespace C = RelCol;

// The fixture gives a test one team and one relay event but no relays or athletes, which each test
// adds to suit itself. withRelays opens the real screen through a command and runs the test's
// actions inside its modal loop; results are read from the grids, the database and the recorded
// prompts. Tests about locks or failing loads open a second connection on the same file to play
// another computer.
class RelaysScreenTest : public RosterTest {
protected:
    // The session's database and settings are in place before wireProgram, and the database is
    // open before the rows are added through it.
    void SetUp() override
    {
        RosterTest::SetUp();
        // The base fixture's handle goes first, since the file is opened again below in Shared
        // mode, which also lets a test open a second connection.
        meet().close();
        context = std::make_unique<app::AppContext>(promptShared());
        session().setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Shared));
        session().setMeetDatabasePath(meetFile());
        settings.AgeList = common::MeetSettingsRecord::loadedAgeList();
        settings.TeamWord = QStringLiteral("Team");
        session().MeetSettings() = settings;
        app::wireProgram(*context);
        north = add("Team", {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}, {"Team_short", "Northfield"}});
        // One round makes the event a timed final, whose legs are stored under "F"; tests that
        // need Prelims and Finals set Event_rounds to 2 before opening the screen. Num_prelanes 8
        // is the limit that a typed lane is checked against.
        event = add("Event", {{"Event_no", 5}, {"Event_ltr", " "}, {"Ind_rel", "R"}, {"Event_sex", "W"},
                              {"Event_gender", "F"}, {"Event_dist", 400}, {"Event_stroke", "A"}, {"Low_age", 13},
                              {"High_Age", 14}, {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Seed_Meas", "M"},
                              {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Num_prelanes", 8}, {"Relay_size", 4}});
    }
    void TearDown() override
    {
        // The screens still use the session's database, so they are unloaded before it closes. The
        // exclusive open further down needs the file free, which is why tests also close their
        // second connection.
        context->forms().unloadAll();
        session().MeetDatabase().close();
        context.reset();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        RosterTest::TearDown();
    }
    database::MeetSession& session() { return context->session(); }
    db::Database& db() { return session().MeetDatabase(); }
    qint64 add(const QString& table, const QVariantMap& values)
    {
        // Sets the fields in the map's key order and hands back the new row's counter, which the
        // tests use to link events, teams, relays and athletes.
        db::NewRow row = db().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // The screen as a command shows it, activated; closed afterwards unless the test closed it.
    bool withRelays(const QString& command, const std::function<void(frmRelays&)>& act)
    {
        // Running the command blocks while the modal screen is up, so a timer polls from inside
        // its event loop and starts the test's actions there. The result stays false when the
        // screen never became ready.
        bool ran = false;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* screen = qobject_cast<frmRelays*>(QApplication::activeModalWidget());
            // A visible screen may not have dealt with its first activation yet. Waiting for
            // FirstActivate to turn false keeps act from working on grids that are not filled.
            if (!screen || !screen->isVisible() || screen->FirstActivate)
                return;
            // The timer stops before act runs. act lets events through in settle(), and a timer
            // still ticking would start it a second time in the middle of the first.
            timer->stop();
            timer->deleteLater();
            settle();
            act(*screen);
            ran = true;
            // Some tests close the screen with Esc. If it is still open it is closed here, because
            // the command returns only after that.
            if (screen->isVisible())
                screen->cmdClose_Click();
        });
        timer->start(10);
        // Polling ends after three seconds if the screen has not turned up. The timer is the
        // context object of this call, so once it has been deleted the call no longer fires.
        QTimer::singleShot(3000, timer, [timer] {
            timer->stop();
            timer->deleteLater();
        });
        context->commands().runCommand(command);
        return ran;
    }
    static void settle()
    {
        // One handled event can post the next, so a single pass might end before an editor has
        // opened or a grid has been filled again.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void clickCell(QTableView* pane, int row, int col)
    {
        // visualRect gives viewport coordinates, scrolling included, so the click goes to the
        // viewport. A cell scrolled out of sight would put the point outside it.
        const QModelIndex index = pane->model()->index(row, col);
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualRect(index).center());
        settle();
    }
    // A double click as the window system delivers it: press, release, double click, release.
    static void doubleClick(QTableView* view, const QModelIndex& index)
    {
        const QPointF at = view->visualRect(index).center();
        const QPointF global = view->viewport()->mapToGlobal(at);
        const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                      QEvent::MouseButtonRelease};
        for (const QEvent::Type type : types) {
            // On a release the left button is no longer down, so the state passed is empty, though
            // the event still names the button that caused it.
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
        settle();
    }
    // The entries grid's cell editor on show; a closed one lingers, hidden, until it is deleted.
    static QLineEdit* editor(QWidget* pane)
    {
        // The entries editor and the legs editor carry different object names, so one lookup
        // cannot return the other's line. Null means that no cell is being edited.
        for (QLineEdit* line : pane->findChildren<QLineEdit*>("relayEditor"))
            if (line->isVisible())
                return line;
        return nullptr;
    }
    // The legs grid's number editor on show; a closed one lingers, hidden, until it is deleted.
    static QLineEdit* legEditor(QTableView* legs)
    {
        for (QLineEdit* line : legs->findChildren<QLineEdit*>("legEditor"))
            if (line->isVisible())
                return line;
        return nullptr;
    }
    static void typeInto(QLineEdit* line, const QString& text)
    {
        // setText replaces what is there, so text left in a reopened editor does not run into the
        // new text. It also clears the line's modified flag, which real typing would set, so the
        // flag is set by hand before Return ends the edit.
        line->setText(text);
        line->setModified(true);
        QTest::keyClick(line, Qt::Key_Return);
        settle();
    }
    // Reads the first relay found, so it tells something only in a test with a single relay, and
    // one has to exist because the result is dereferenced unchecked.
    QVariant field(const QString& name) { return db().selectFirst("SELECT * FROM Relay")->value(name); }

    std::unique_ptr<app::AppContext> context;
    qint64 north = 0;
    qint64 event = 0;
};

TEST_F(RelaysScreenTest, WithoutTeamsTheScreenSaysSoAndCloses)
{
    db().execute("DELETE FROM Team");
    // The command is run directly and not through withRelays, since no screen is expected to stay
    // up for the callback.
    context->commands().runCommand("mnuRelays");
    EXPECT_EQ(prompt().lastText(), QStringLiteral("No teams have been entered."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RelaysScreenTest, ADoubleClickedTeamGetsARelayWhoseEntryTimeOpensForTyping)
{
    // Registered before the screen opens: the double click further down brings up the letter
    // dialog from within the screen's own loop, and this callback then answers it.
    whenModal<frmRelLtr>([](frmRelLtr& dialog) {
        QTest::keyClick(dialog.findChild<QLineEdit*>("txtRelLtr"), Qt::Key_B);
        dialog.cmdOk_Click();
    });
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        // With no relays in the event, the grid shows one row with this text in place of entries.
        EXPECT_EQ(screen.entriesGrid()->model()->index(0, C::Team).data().toString(), QStringLiteral("No Entries"));
        QTableView* teams = screen.teamsGrid();
        // The new team may not be on the first row, so the row is chosen by its abbreviation.
        const int row = teams->model()->index(0, 0).data().toString() == QLatin1String("NOR") ? 0 : 1;
        const QModelIndex team = teams->model()->index(row, 1);
        doubleClick(teams, team);
        settle();
        // The letter typed into the dialog, B, is the one stored. The rest of the test needs this
        // relay, hence the ASSERT.
        ASSERT_EQ(db().selectFirst("SELECT Team_ltr FROM Relay")->text("Team_ltr"), QStringLiteral("B"));
        QLineEdit* line = editor(screen.entriesGrid());
        ASSERT_NE(line, nullptr) << "the entry time opens";
        EXPECT_EQ(screen.entriesGrid()->currentIndex().column(), C::Mark);
        typeInto(line, "48.5");
        // The typed text is stored as the number 48.5 and shown with two decimals as 48.50.
        EXPECT_FLOAT_EQ(field("ConvSeed_time").toFloat(), 48.5f);
        EXPECT_EQ(screen.entriesGrid()->model()->index(0, C::Mark).data().toString(), QStringLiteral("48.50"));
    }));
}

TEST_F(RelaysScreenTest, AddRelayPicksTheTeamInTheTeamPrompt)
{
    add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    // Three dialogs are nested here: the screen, its team prompt and, from that prompt, the letter
    // dialog. Each callback is registered before the click that brings its dialog up.
    whenModal<run::frmRunRaceNum>([this](run::frmRunRaceNum& dialog) {
        // OK without a chosen team is refused and the prompt stays open, so the same dialog can be
        // used for the second try.
        dialog.findChild<QPushButton*>("cmdOk")->click();
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Invalid Team, please re-enter."));
        auto* teams = dialog.findChild<QComboBox*>("cboTeam");
        teams->setCurrentIndex(teams->findText("NOR - Northfield"));
        whenModal<frmRelLtr>([](frmRelLtr& letter) {
            // Letter A is taken by the relay added above, so the dialog proposes B.
            EXPECT_EQ(letter.findChild<QLineEdit*>("txtRelLtr")->text(), QStringLiteral("B"));
            letter.cmdOk_Click();
        });
        dialog.findChild<QPushButton*>("cmdOk")->click();
    });
    // This command name opens the same screen as mnuRelays does in the other tests.
    EXPECT_TRUE(withRelays("frmRelays", [&](frmRelays& screen) {
        screen.findChild<QPushButton*>("cmdAddRelay")->click();
        settle();
        EXPECT_EQ(db().selectFirst("SELECT COUNT(*) AS n FROM Relay WHERE Team_ltr = 'B'")->toInt("n"), 1);
    }));
}

TEST_F(RelaysScreenTest, ARefusedCellReopensSelectedAndScratchTogglesByClickAndArrow)
{
    add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "B"}});
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        RelayEntriesPane* grid = screen.entriesGrid();
        clickCell(grid, 0, C::HeatLane);
        QLineEdit* line = editor(grid);
        ASSERT_NE(line, nullptr) << "a click opens a typed cell";
        // The part after the slash is the lane: 10 is above the event's 8 lanes, so the cell is
        // refused.
        typeInto(line, "3/10");
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Lane/position number cannot exceed 8 !"));
        line = editor(grid);
        ASSERT_NE(line, nullptr) << "the refused cell opens again";
        // The refused text comes back with a blank added and is selected, ready to be typed over.
        EXPECT_EQ(line->selectedText(), QStringLiteral("3/10 "));
        QTest::keyClick(line, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(screen.isVisible()) << "Esc in a cell ends the edit only";

        // The two relays of one team may come in either order.
        const QString first = grid->model()->index(0, C::Letter).data().toString();
        const QString second = first == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        // Asks the database by letter and not by row, since the order of the two rows is not
        // certain.
        auto scratched = [this](const QString& letter) {
            return db().selectFirst("SELECT Scr_stat FROM Relay WHERE Team_ltr = ?", {letter})->toBool("Scr_stat");
        };
        clickCell(grid, 0, C::Scr);
        EXPECT_TRUE(scratched(first));
        EXPECT_FALSE(scratched(second));
        grid->setFocus();
        // The arrow moves to the same column of the second row, and arriving there sets its
        // scratch mark just as a click would.
        QTest::keyClick(grid, Qt::Key_Down);
        settle();
        EXPECT_TRUE(scratched(second));
        // The scratch column has no open editor, so this Esc reaches the screen itself.
        QTest::keyClick(grid, Qt::Key_Escape);
        settle();
        EXPECT_FALSE(screen.isVisible()) << "Esc outside a cell closes";
    }));
}

TEST_F(RelaysScreenTest, AnEventHeldOnAnotherComputerRefusesTheStatusClick)
{
    add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    // The lock columns are looked at in multi-user mode, so the mode is switched on before the
    // screen opens.
    session().setMultiUserMode(true);
    session().setLoggedInUserRow(0);
    db::Database other = db::Database::open(meetFile(), db::OpenMode::Shared);
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        // The lock is written after the screen has loaded, so it is refused only if the screen
        // reads the event's state anew at the click. Of "2Run1" the message shows the name without
        // its leading digit.
        other.execute("UPDATE Event SET Is_locked = ?, Locked_by = ? WHERE Event_ptr = ?", {true, "2Run1", event});
        clickCell(screen.entriesGrid(), 0, C::Scr);
        EXPECT_EQ(prompt().lastText(), QStringLiteral("This event is temporarily locked by User Run1."));
        // The same lock held under "1Admin" gives a different message, about the Run Menu.
        other.execute("UPDATE Event SET Locked_by = ? WHERE Event_ptr = ?", {"1Admin", event});
        clickCell(screen.entriesGrid(), 0, C::Alt);
        EXPECT_TRUE(prompt().lastText().startsWith("This event is selected in the Run Menu."));
        // Neither refused click left a mark on the stored relay.
        EXPECT_FALSE(field("Scr_stat").toBool());
        EXPECT_FALSE(field("Alt_stat").toBool());
    }));
    // Closed before TearDown, which opens the file exclusively.
    other.close();
}

TEST_F(RelaysScreenTest, F8WithoutNumberCellsDoesNothingAndTheEventSortKeepsTheEvent)
{
    // Event 2 comes before event 5 by number but after it by gender, so the two sort orders can be
    // told apart.
    add("Event", {{"Event_no", 2}, {"Event_ltr", " "}, {"Ind_rel", "R"}, {"Event_sex", "M"}, {"Event_gender", "M"},
                  {"Event_dist", 1600}, {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109}, {"Trk_Field", "T"},
                  {"Seed_Meas", "M"}, {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Num_prelanes", 8}});
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        EXPECT_EQ(screen.eventsGrid()->model()->index(0, 0).data().toString(), QStringLiteral("2"));
        // Without competitor numbers there is no number cell for F8 to go to.
        prompt().clear();
        QTest::keyClick(screen.entriesGrid(), Qt::Key_F8);
        EXPECT_TRUE(prompt().texts().isEmpty());
        EXPECT_FALSE(screen.legsGrid()->currentIndex().isValid());
        screen.cmdSort_Click(1); // by gender: F before M
        EXPECT_EQ(screen.eventsGrid()->model()->index(0, 0).data().toString(), QStringLiteral("5"));
        // After the sort, event 5 is on row 0 and event 2 on row 1. The selection follows the
        // event and does not stay on the row number.
        EXPECT_EQ(screen.eventsGrid()->currentIndex().row(), 1) << "event 2 stays selected";
        // The button of the sort in use is marked by this colour in its style sheet.
        EXPECT_EQ(screen.findChild<QPushButton*>("cmdSort_1")->styleSheet().contains("128, 0, 0"), true);
    }));
}

TEST_F(RelaysScreenTest, TheLegPanelShowsTheRelaysLegsCopiesThemAndListsAgeUps)
{
    // Two rounds give the relay Prelims legs and Finals legs, which the copy needs.
    db().execute("UPDATE Event SET Event_rounds = 2 WHERE Event_ptr = ?", {event});
    const qint64 relay = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    auto athlete = [&](const QString& last, int age) {
        return add("Athlete", {{"Last_name", last}, {"First_name", "Kim"}, {"Initial", " "}, {"Ath_Sex", "F"},
                               {"Team_no", north}, {"Ath_age", age}, {"Comp_no", 0}});
    };
    const qint64 ames = athlete("Ames", 13);
    athlete("Best", 14);
    athlete("Cole", 11);
    // Ames starts on position 1 of the Prelims alone, so any Finals leg seen later comes from the
    // copy button.
    add("RelayNames", {{"Event_ptr", event}, {"Relay_no", relay}, {"Team_no", north}, {"Team_ltr", "A"},
                       {"Ath_no", ames}, {"Pos_no", 1}, {"Event_round", "P"}});
    session().MeetSettings().use_compnumbers = true;
    db::Database other = db::Database::open(meetFile(), db::OpenMode::Shared);
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        QAbstractItemModel* legs = screen.legsGrid()->model();
        QAbstractItemModel* athletes = screen.athletesGrid()->model();
        EXPECT_TRUE(legs->index(0, LegCol::PreName).data().toString().contains("Ames"));
        EXPECT_EQ(athletes->rowCount(), 2) << "ages 13 and 14";
        // The mark shows the letter of the relay Ames is on.
        EXPECT_EQ(athletes->index(0, EligibleCol::Mark).data().toString(), QStringLiteral("A"));

        screen.findChild<QPushButton*>("cmdPrelimToFinal_0")->click();
        settle();
        EXPECT_TRUE(legs->index(0, LegCol::FinName).data().toString().contains("Ames"));
        // One Prelims leg makes exactly one Finals leg.
        EXPECT_EQ(db().selectFirst("SELECT COUNT(*) AS n FROM RelayNames WHERE Event_round = 'F'")->toInt("n"), 1);

        auto* ageUps = screen.findChild<QPushButton*>("cmdSwimUp");
        ageUps->click();
        settle();
        EXPECT_EQ(ageUps->text(), QStringLiteral("Hide &Age-ups"));
        // Ames at 13 and Best at 14 are joined by Cole.
        EXPECT_EQ(athletes->rowCount(), 3) << "the 11-year-old runs up";

        QTest::keyClick(screen.entriesGrid(), Qt::Key_F8);
        // With two rounds F8 goes to the Prelims number cell, not the Finals one.
        EXPECT_EQ(screen.legsGrid()->currentIndex().column(), LegCol::PreComp);

        // A lock held on another computer refuses the copy.
        session().setMultiUserMode(true);
        other.execute("UPDATE Event SET Is_locked = ?, Locked_by = ? WHERE Event_ptr = ?", {true, "3Run2", event});
        // The earlier copy is removed first, so a count of 0 below can only mean that the second
        // copy was refused.
        db().execute("DELETE FROM RelayNames WHERE Event_round = 'F'");
        screen.findChild<QPushButton*>("cmdPrelimToFinal_0")->click();
        settle();
        EXPECT_EQ(prompt().lastText(), QStringLiteral("This event is temporarily locked by User Run2."));
        EXPECT_EQ(db().selectFirst("SELECT COUNT(*) AS n FROM RelayNames WHERE Event_round = 'F'")->toInt("n"), 0);
        // The event is still marked as locked in the table, so multi-user mode goes off again
        // before the screen closes.
        session().setMultiUserMode(false);
    }));
    other.close();
}

TEST_F(RelaysScreenTest, F8OpensTheNumberCellWhereATypedNumberPutsTheAthleteOnTheLeg)
{
    db().execute("UPDATE Event SET Event_rounds = 2 WHERE Event_ptr = ?", {event});
    const qint64 relay = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    const qint64 ames = add("Athlete", {{"Last_name", "Ames"}, {"First_name", "Kim"}, {"Initial", " "}, {"Ath_Sex", "F"},
                                        {"Team_no", north}, {"Ath_age", 13}, {"Comp_no", 417}});
    session().MeetSettings().use_compnumbers = true;
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        QTest::keyClick(screen.entriesGrid(), Qt::Key_F8);
        settle();
        auto* line = legEditor(screen.legsGrid());
        ASSERT_NE(line, nullptr) << "F8 opens the Prelims number of position 1";
        // Nobody has number 999; Ames, the one athlete, has 417.
        typeInto(line, "999");
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Invalid Competitor Number or Athlete not eligible."));
        line = legEditor(screen.legsGrid());
        ASSERT_NE(line, nullptr) << "the refused number opens again";
        EXPECT_EQ(line->selectedText(), QStringLiteral("999 ")) << "the refused text, a blank added, all selected";
        typeInto(line, "417");
        // The typed number is turned into the athlete's counter, and the leg goes to the Prelims
        // because that is the cell F8 opened.
        const auto leg = db().selectFirst("SELECT * FROM RelayNames WHERE Relay_no = ?", {relay});
        ASSERT_TRUE(leg.has_value());
        EXPECT_EQ(leg->toLong("Ath_no"), ames);
        EXPECT_EQ(leg->text("Event_round"), QStringLiteral("P"));
        EXPECT_EQ(leg->toInt("Pos_no"), 1);
        EXPECT_TRUE(screen.legsGrid()->model()->index(0, LegCol::PreName).data().toString().contains("Ames"));
        // The current row has moved from 0 to 1, which is position 2.
        EXPECT_EQ(screen.legsGrid()->currentIndex().row(), 1) << "on to position 2";
    }));
}

TEST_F(RelaysScreenTest, ADoubleClickedEligibleAthleteRunsTheFirstFreeLegAndADoubleClickedLegGoesAgain)
{
    const qint64 relay = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    add("Athlete", {{"Last_name", "Ames"}, {"First_name", "Kim"}, {"Initial", " "}, {"Ath_Sex", "F"},
                    {"Team_no", north}, {"Ath_age", 13}, {"Comp_no", 0}});
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        QTableView* athletes = screen.athletesGrid();
        doubleClick(athletes, athletes->model()->index(0, EligibleCol::Name));
        const auto leg = db().selectFirst("SELECT * FROM RelayNames WHERE Relay_no = ?", {relay});
        ASSERT_TRUE(leg.has_value());
        // The event has one round, so the leg is stored for the Finals.
        EXPECT_EQ(leg->text("Event_round"), QStringLiteral("F")) << "a timed final";
        EXPECT_EQ(leg->toInt("Pos_no"), 1);
        EXPECT_TRUE(screen.legsGrid()->model()->index(0, LegCol::FinName).data().toString().contains("Ames"));
        // Yellow marks an eligible athlete who is already on the relay.
        EXPECT_EQ(athletes->model()->index(0, EligibleCol::Name).data(Qt::BackgroundRole).value<QColor>(),
                  QColor(255, 255, 0));
        // A double click on the leg's name takes the athlete off again.
        doubleClick(screen.legsGrid(), screen.legsGrid()->model()->index(0, LegCol::FinName));
        EXPECT_FALSE(db().selectFirst("SELECT * FROM RelayNames").has_value());
        // Off the relay, the athlete's mark goes back to a single blank.
        EXPECT_EQ(athletes->model()->index(0, EligibleCol::Mark).data().toString(), QStringLiteral(" "));
    }));
}

TEST_F(RelaysScreenTest, APrelimsLegDroppedOnTheFinalsIsCopiedAndARunnerOfAnotherRelayIsRefused)
{
    db().execute("UPDATE Event SET Event_rounds = 2 WHERE Event_ptr = ?", {event});
    const qint64 relayA = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    const qint64 relayB = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "B"}});
    const qint64 ames = add("Athlete", {{"Last_name", "Ames"}, {"First_name", "Kim"}, {"Initial", " "}, {"Ath_Sex", "F"},
                                        {"Team_no", north}, {"Ath_age", 13}});
    const qint64 best = add("Athlete", {{"Last_name", "Best"}, {"First_name", "Lou"}, {"Initial", " "}, {"Ath_Sex", "F"},
                                        {"Team_no", north}, {"Ath_age", 13}});
    // Stores a leg without the screen. The counter and the letter passed have to name the same
    // relay.
    auto leg = [&](qint64 relay, const char* letter, qint64 ath, int pos, const char* round) {
        add("RelayNames", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", letter}, {"Ath_no", ath},
                           {"Pos_no", pos}, {"Event_round", round}, {"Relay_no", relay}});
    };
    // The screen opens on relay B, the relay last added.
    leg(relayB, "B", ames, 1, "P");
    // Best already runs for relay A, which is what the refusal at the end of the test depends on.
    leg(relayA, "A", best, 1, "F");
    auto dropOn = [](QTableView* legs, int row, int col) {
        // The data itself is empty: the mime type says that the drag is the panel's own, and
        // begin...Drag has noted what is being dragged, so that call has to come first.
        QMimeData data;
        data.setData(RelayLegPanel::mimeType(), QByteArray());
        const QPointF at = legs->visualRect(legs->model()->index(row, col)).center();
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(legs->viewport(), &enter);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(legs->viewport(), &drop);
        settle();
    };
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        QTableView* legsGrid = screen.legsGrid();
        // The steps below expect relay B to be on show; with relay A loaded, the counts and the
        // refusal would mean something else.
        ASSERT_EQ(screen.legs().Relay.relayNo, relayB);
        ASSERT_TRUE(legsGrid->model()->index(0, LegCol::PreName).data().toString().contains("Ames"));
        ASSERT_TRUE(screen.panel().beginLegDrag(1, LegCol::PreName));
        // The drag starts at position 1, counted from 1, and ends on model row 1, counted from 0,
        // which is position 2.
        dropOn(legsGrid, 1, LegCol::FinName);
        // Two rows for Ames on this relay mean that the Prelims leg stayed and a Finals leg was
        // added: a copy, not a move.
        EXPECT_EQ(db().selectFirst("SELECT COUNT(*) AS n FROM RelayNames WHERE Relay_no = ? AND Ath_no = ?",
                                   {relayB, ames})->toInt("n"),
                  2);
        EXPECT_TRUE(legsGrid->model()->index(1, LegCol::FinName).data().toString().contains("Ames"));
        EXPECT_TRUE(legsGrid->model()->index(0, LegCol::PreName).data().toString().contains("Ames"));
        // Best runs relay A: dropping her here is refused with no question.
        QTableView* athletes = screen.athletesGrid();
        int bestRow = -1;
        for (int r = 0; r < athletes->model()->rowCount(); ++r)
            if (athletes->model()->index(r, EligibleCol::Name).data().toString().contains("Best"))
                bestRow = r;
        // bestRow stays at -1 if she is not listed, and the drag below would then start from a row
        // that means nothing.
        ASSERT_GE(bestRow, 0);
        // The model row counts from 0 and beginAthleteDrag from 1, hence the added 1.
        ASSERT_TRUE(screen.panel().beginAthleteDrag(bestRow + 1, EligibleCol::Name));
        prompt().clear();
        dropOn(legsGrid, 3, LegCol::PreName);
        EXPECT_EQ(prompt().texts(), QStringList{"This athlete is already on the A relay !"});
        // Her one leg is still the one on relay A.
        EXPECT_EQ(db().selectFirst("SELECT COUNT(*) AS n FROM RelayNames WHERE Ath_no = ?", {best})->toInt("n"), 1);
        // A refused drop ends the drag's look just as an accepted one does.
        EXPECT_FALSE(screen.panel().dragLook());
    }));
}

TEST_F(RelaysScreenTest, ALegThatCannotBeStoredIsToldAndThePanelShowsTheLegsAsStored)
{
    const qint64 relay = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    add("Athlete", {{"Last_name", "Ames"}, {"First_name", "Kim"}, {"Initial", " "}, {"Ath_Sex", "F"},
                    {"Team_no", north}, {"Ath_age", 13}, {"Comp_no", 417}});
    session().MeetSettings().use_compnumbers = true;
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        // The value is above 2147483647, the largest 32-bit signed integer. Only the relay held in
        // the panel is changed, not its row in the table, so loading again brings the true team
        // back.
        screen.legs().Relay.teamNo = Q_INT64_C(99999999999); // too large for a leg's team number
        QTest::keyClick(screen.entriesGrid(), Qt::Key_F8);
        settle();
        auto* line = legEditor(screen.legsGrid());
        ASSERT_NE(line, nullptr);
        prompt().clear();
        typeInto(line, "417");
        // One failure gives one message, even though the panel loads its legs again afterwards.
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().texts().first().startsWith("Error: ")) << prompt().texts().first().toStdString();
        EXPECT_FALSE(db().selectFirst("SELECT * FROM RelayNames WHERE Relay_no = ?", {relay}).has_value());
        EXPECT_TRUE(screen.legsGrid()->model()->index(0, LegCol::FinName).data().toString().trimmed().isEmpty());
        EXPECT_EQ(screen.legs().Relay.teamNo, north) << "loaded again";
        EXPECT_TRUE(screen.isVisible());
    }));
}

TEST_F(RelaysScreenTest, TheLegPanelShowsNumberColumnsOnlyWhenTheMeetUsesCompetitorNumbers)
{
    add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    for (const bool numbers : {true, false}) {
        // Changed between two openings of the screen, because the columns are laid out for each
        // opening.
        session().MeetSettings().use_compnumbers = numbers;
        EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
            // The lists expected below are those of the full-size layout, so the test stops if the
            // screen chose its small one.
            ASSERT_FALSE(screen.SmallScreen);
            QTableView* legsGrid = screen.legsGrid();
            QStringList shown;
            for (int c = 0; c < legsGrid->model()->columnCount(); ++c)
                if (!legsGrid->isColumnHidden(c))
                    shown << legsGrid->model()->headerData(c, Qt::Horizontal).toString();
            // Both round columns show although the event has a single round, and the number
            // setting adds or removes a Comp# column for each of them.
            EXPECT_EQ(shown, numbers ? QStringList({"Pos", "Comp#", "Prelims", "Comp#", "Finals"})
                                     : QStringList({"Pos", "Prelims", "Finals"}));
            EXPECT_EQ(screen.athletesGrid()->isColumnHidden(EligibleCol::Comp), !numbers);
            // F8 without number cells does nothing.
            QTest::keyClick(screen.entriesGrid(), Qt::Key_F8);
            settle();
            EXPECT_EQ(legEditor(legsGrid) != nullptr, numbers);
        }));
    }
}

// A drag that reached the legs grid: entered and dropped at the row's own place on show.
void dropAt(QTableView* legs, int row, int col)
{
    // Unlike the fixture's helpers this is a free function, so it works through the posted events
    // itself before it returns. A begin...Drag call on the panel has to come first, since the data
    // is empty.
    QMimeData data;
    data.setData(RelayLegPanel::mimeType(), QByteArray());
    // visualRect takes the scroll position into account, so the point is where the row is drawn
    // now and not where it would be in an unscrolled grid.
    const QPointF at = legs->visualRect(legs->model()->index(row, col)).center();
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(legs->viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(legs->viewport(), &drop);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST_F(RelaysScreenTest, AnEventHeldOnAnotherComputerRefusesEveryLegWrite)
{
    db().execute("UPDATE Event SET Event_rounds = 2 WHERE Event_ptr = ?", {event});
    const qint64 relay = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    const qint64 ames = add("Athlete", {{"Last_name", "Ames"}, {"First_name", "Kim"}, {"Initial", " "}, {"Ath_Sex", "F"},
                                        {"Team_no", north}, {"Ath_age", 13}, {"Comp_no", 417}});
    add("Athlete", {{"Last_name", "Best"}, {"First_name", "Lou"}, {"Initial", " "}, {"Ath_Sex", "F"},
                    {"Team_no", north}, {"Ath_age", 14}, {"Comp_no", 418}});
    add("RelayNames", {{"Event_ptr", event}, {"Relay_no", relay}, {"Team_no", north}, {"Team_ltr", "A"},
                       {"Ath_no", ames}, {"Pos_no", 1}, {"Event_round", "P"}});
    session().MeetSettings().use_compnumbers = true;
    session().setMultiUserMode(true);
    session().setLoggedInUserRow(0);
    // Turns the table into short texts that can be compared as a whole, round and position first:
    // a Prelims leg on position 1 of the athlete with counter 7 reads "P1/7".
    auto stored = [&] {
        QStringList legs;
        for (const db::Row& leg : db().select("SELECT * FROM RelayNames ORDER BY Event_round, Pos_no"))
            legs << leg.text("Event_round") + QString::number(leg.toInt("Pos_no")) + "/"
                    + QString::number(leg.toLong("Ath_no"));
        return legs;
    };
    // The snapshot is taken before the lock, and each refused write has to leave the table equal
    // to it.
    const QStringList before = stored();
    db::Database other = db::Database::open(meetFile(), db::OpenMode::Shared);
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        // Locked after the screen has loaded, so each kind of write has to look at the lock when
        // it is about to store.
        other.execute("UPDATE Event SET Is_locked = ?, Locked_by = ? WHERE Event_ptr = ?", {true, "2Run1", event});
        QTableView* legsGrid = screen.legsGrid();
        QTableView* athletes = screen.athletesGrid();
        // Two of the writes below pick Best by her row, so her place in the list is checked first.
        ASSERT_TRUE(athletes->model()->index(1, EligibleCol::Name).data().toString().contains("Best"));
        // Each entry pairs a name, used in failure messages, with one way of changing the legs.
        // They run one after another on the same open screen, so none may leave an editor open for
        // the next.
        const struct {
            const char* write;
            std::function<void()> act;
        } writes[] = {
            {"a typed number",
             [&] {
                 QTest::keyClick(screen.entriesGrid(), Qt::Key_F8);
                 settle();
                 auto* line = legEditor(legsGrid);
                 // A failed ASSERT here ends just this one action; the checks after it still run.
                 ASSERT_NE(line, nullptr);
                 typeInto(line, "418");
                 // The refused number may open again. Esc ends that edit, so that the following
                 // clicks and drops do not end it and bring another message.
                 if (auto* reopened = legEditor(legsGrid))
                     QTest::keyClick(reopened, Qt::Key_Escape);
                 settle();
             }},
            {"a double-clicked athlete", [&] { doubleClick(athletes, athletes->model()->index(1, EligibleCol::Name)); }},
            {"a double-clicked leg", [&] { doubleClick(legsGrid, legsGrid->model()->index(0, LegCol::PreName)); }},
            {"a dropped athlete",
             [&] {
                 // Row 2, counted from 1, is Best; model row 2 is position 3, which is free.
                 ASSERT_TRUE(screen.panel().beginAthleteDrag(2, EligibleCol::Name));
                 dropAt(legsGrid, 2, LegCol::PreName);
             }},
            {"a dragged leg",
             [&] {
                 // Ames is moved within the Prelims, from position 1 to position 4.
                 ASSERT_TRUE(screen.panel().beginLegDrag(1, LegCol::PreName));
                 dropAt(legsGrid, 3, LegCol::PreName);
             }},
            {"a leg dragged to the finals",
             [&] {
                 // The drop on another round's column is a copy, a different path from the move
                 // above, so it is tried separately.
                 ASSERT_TRUE(screen.panel().beginLegDrag(1, LegCol::PreName));
                 dropAt(legsGrid, 0, LegCol::FinName);
             }},
            {"a copy", [&] { screen.findChild<QPushButton*>("cmdPrelimToFinal_0")->click(); }},
        };
        for (const auto& w : writes) {
            // Cleared before each write, so the comparison below shows that this write alone
            // brought exactly one message.
            prompt().clear();
            w.act();
            settle();
            EXPECT_EQ(prompt().texts(), QStringList{"This event is temporarily locked by User Run1."}) << w.write;
            EXPECT_EQ(stored(), before) << w.write;
        }
        // The grid is unchanged too: Ames is still on position 1 and nobody appears on position 2.
        EXPECT_TRUE(legsGrid->model()->index(0, LegCol::PreName).data().toString().contains("Ames"));
        EXPECT_TRUE(legsGrid->model()->index(1, LegCol::PreName).data().toString().trimmed().isEmpty());
    }));
    other.close();
}

TEST_F(RelaysScreenTest, ALoadThatFailsIsToldOnceAndLeavesThePanelEmpty)
{
    const qint64 relay = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    const qint64 ames = add("Athlete", {{"Last_name", "Ames"}, {"First_name", "Kim"}, {"Initial", " "}, {"Ath_Sex", "F"},
                                        {"Team_no", north}, {"Ath_age", 13}});
    add("RelayNames", {{"Event_ptr", event}, {"Relay_no", relay}, {"Team_no", north}, {"Team_ltr", "A"},
                       {"Ath_no", ames}, {"Pos_no", 1}, {"Event_round", "F"}});
    db::Database other = db::Database::open(meetFile(), db::OpenMode::Shared);
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        QAbstractItemModel* legs = screen.legsGrid()->model();
        QAbstractItemModel* athletes = screen.athletesGrid()->model();
        ASSERT_TRUE(legs->index(0, LegCol::FinName).data().toString().contains("Ames"));
        // With the table renamed away, reading the legs fails in the database itself. The second
        // connection does it, so the screen's own is left alone.
        other.execute("ALTER TABLE RelayNames RENAME TO RelayNamesAway");
        prompt().clear();
        // The age-ups button makes the panel load again, which is the simplest way to run into the
        // failure.
        screen.findChild<QPushButton*>("cmdSwimUp")->click();
        settle();
        // The list is joined into the failure message, so that a second prompt would show what it
        // said.
        ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join("|").toStdString();
        EXPECT_TRUE(prompt().texts().first().startsWith("Error: ")) << prompt().texts().first().toStdString();
        // The leg that was on show has to go: leaving it there would pass old data off as freshly
        // loaded.
        EXPECT_TRUE(legs->index(0, LegCol::FinName).data().toString().trimmed().isEmpty());
        EXPECT_EQ(athletes->rowCount(), 1);
        // An empty athletes list is one row with this text, which is why the row count above is 1
        // and not 0.
        EXPECT_EQ(athletes->index(0, EligibleCol::Name).data().toString(), QStringLiteral("No Athletes"));
        EXPECT_TRUE(screen.isVisible());
        // The table gets its name back while the screen is still open, so that the next click can
        // load from it.
        other.execute("ALTER TABLE RelayNamesAway RENAME TO RelayNames");
        prompt().clear();
        screen.findChild<QPushButton*>("cmdSwimUp")->click();
        settle();
        EXPECT_TRUE(prompt().texts().isEmpty());
        // The failure left nothing behind that hinders a later load; Ames is back on position 1.
        EXPECT_TRUE(legs->index(0, LegCol::FinName).data().toString().contains("Ames"));
    }));
    other.close();
}

TEST_F(RelaysScreenTest, AScrolledLegsGridDropsOnThePositionUnderThePointer)
{
    const qint64 relay = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
    const qint64 ames = add("Athlete", {{"Last_name", "Ames"}, {"First_name", "Kim"}, {"Initial", " "}, {"Ath_Sex", "F"},
                                        {"Team_no", north}, {"Ath_age", 13}});
    EXPECT_TRUE(withRelays("mnuRelays", [&](frmRelays& screen) {
        QTableView* legsGrid = screen.legsGrid();
        // Room for about three positions: the grid scrolls.
        legsGrid->setFixedHeight(legsGrid->horizontalHeader()->height() + 3 * legsGrid->rowHeight(0) + 4);
        // The new height has to take effect before scrolling, because the scroll range is computed
        // from it.
        settle();
        legsGrid->scrollToBottom();
        settle();
        // rowAt(0) is the row at the top edge of the viewport, so any value above 0 means that
        // earlier rows are out of sight.
        ASSERT_GT(legsGrid->rowAt(0), 0) << "the grid is scrolled";
        ASSERT_TRUE(screen.panel().beginAthleteDrag(1, EligibleCol::Name));
        // Model row 7 is position 8. It is drawn near the bottom of a grid about three rows high,
        // so a drop that ignored the scrolling would land on about position 3.
        dropAt(legsGrid, 7, LegCol::FinName);
        const auto leg = db().selectFirst("SELECT * FROM RelayNames WHERE Relay_no = ?", {relay});
        ASSERT_TRUE(leg.has_value());
        // The stored position is the one under the pointer, not one counted from the top of the
        // visible part.
        EXPECT_EQ(leg->toInt("Pos_no"), 8);
        EXPECT_EQ(leg->toLong("Ath_no"), ames);
        EXPECT_TRUE(legsGrid->model()->index(7, LegCol::FinName).data().toString().contains("Ames"));
    }));
}

} // namespace
} // namespace velmora::test
