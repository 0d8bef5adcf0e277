#include "ModalScript.h"
#include "SetupTest.h"

#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "platform/ui/screens/FormRegistry.h"
#include "setup/SessionSchedule.h"
#include "setup/screens/frmSessAddEdit.h"
#include "setup/screens/frmSessions.h"
#include "support/NewMeet.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace velmora;
using namespace velmora::setup;
using ui::Answer;
namespace RC = SessionRoundColumn;
namespace SC = SessionScheduleColumn;

namespace {

// Drains the event queue before a test looks at the result. One pass is not enough in general,
// since handling an event can post further ones, so it makes six.
void settle()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        // processEvents() alone does not carry out deleteLater() calls made outside a running
        // event loop, so deferred deletes are sent by hand. Otherwise closed cell editors could
        // still be found as children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Finds the cell editor now in use, or gives null when no cell is open. The visibility test
// matters because an editor that was closed can stay a hidden child of the viewport until its
// deferred delete runs.
QLineEdit* openEditor(QTableView* grid)
{
    for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>("cellEditor")) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// A mouse event as the window system gives it, with the buttons held.
void mouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    // Qt reports a move with no causing button and puts the held ones in the separate buttons
    // value. A press or release names the left button as its cause.
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    // sendEvent() delivers before it returns, so the event can live on the stack.
    QApplication::sendEvent(target, &event);
}

// Drags the cell of one grid onto a cell of the schedule, with the button held all the way.
void drag(QTableView* from, const QModelIndex& cell, QTableView* onto, const QModelIndex& target)
{
    QWidget* source = from->viewport();
    // The point is taken before the press, while the cell still lies where visualRect() reports
    // it.
    const QPoint start = from->visualRect(cell).center();
    mouse(source, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // A short first move lets the drag begin near its own cell. It has a Manhattan length of 24,
    // more than Qt's default start distance of 10.
    mouse(source, QEvent::MouseMove, start + QPoint(12, 12), Qt::LeftButton);
    // While a button is held, moves go to the widget that took the press, even over another grid.
    // The target's centre is therefore turned into global and then into source coordinates; within
    // one grid the two mappings cancel out.
    const QPoint end = source->mapFromGlobal(onto->viewport()->mapToGlobal(onto->visualRect(target).center()));
    mouse(source, QEvent::MouseMove, end, Qt::LeftButton);
    mouse(source, QEvent::MouseButtonRelease, end, Qt::NoButton);
    settle();
}

// Fixture run once per layout: the parameter is the screen width given to applyLayout(). The
// database belongs to the session between SetUp and TearDown, so helpers reach it through session
// and not through meet().
class SessionScreensTest : public test::SetupTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // The base class has the meet file open by now. That handle is closed first because the
        // session opens the same file in exclusive mode.
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        // The meet lasts two days, 12 and 13 June, so the day 2 typed in the edit test lies within
        // it.
        session.MeetSettings().Meet_start = QDate(2026, 6, 12);
        session.MeetSettings().Meet_end = QDate(2026, 6, 13);
        // Stands in for opening other screens: it notes the screen name and its ReportType, as in
        // "frmRptSession:S", and returns no result.
        opener = [this](const QString& screen, const QVariantMap& properties) -> std::optional<QVariantMap> {
            opened << screen + QLatin1Char(':') + properties.value(QStringLiteral("ReportType")).toString();
            return std::nullopt;
        };
    }
    void TearDown() override
    {
        // The reverse of SetUp: forms go while their database is open, the session lets go of the
        // file, and meet() is opened again because the base TearDown expects to find it as it left
        // it.
        forms.unloadAll();
        session.MeetDatabase().close();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    // Returns the new row's key, which tests use as Sess_ptr. Tests that add several sessions on
    // one day give higher numbers later starts, so number order and time order agree.
    qint64 addSession(int number, int day, int start = 46800)
    {
        return test::addMeetRow(session.MeetDatabase(), QStringLiteral("Session"),
                                {{"Sess_no", number},
                                 {"Sess_ltr", " "},
                                 {"Sess_name", QStringLiteral("Session %1").arg(number)},
                                 {"Sess_day", day},
                                 {"Sess_starttime", start},
                                 {"Sess_entrymax", 3}});
    }
    // Events are numbered from 1 and have one round, so event n fills exactly one line: row n in
    // SessionRoundArray and row n - 1 in the event grid.
    void addEvents(int count)
    {
        for (int n = 1; n <= count; ++n) {
            test::addMeetRow(session.MeetDatabase(), QStringLiteral("Event"),
                             {{"Event_no", n}, {"Ind_rel", "I"}, {"Event_sex", "B"}, {"Event_gender", "M"},
                              {"Event_dist", 100.0f * n}, {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109},
                              {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Res_Meas", "M"}, {"Event_rounds", 1}});
        }
    }
    // The screen laid out for the screen width of the test's parameter, shown and activated.
    std::unique_ptr<frmSessions> open()
    {
        // The caller owns the screen and drops it at the end of the test body, before TearDown
        // closes the database. Tests add their rows before opening it.
        auto screen = std::make_unique<frmSessions>(session, forms, opener);
        screen->applyLayout(GetParam());
        script.setBase(screen.get());
        screen->show();
        // Keyboard focus, which some tests check, belongs to the active window.
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    int items()
    {
        // A COUNT without GROUP BY gives one row even for an empty table, so the result can be
        // dereferenced unchecked.
        return session.MeetDatabase().selectFirst("SELECT COUNT(*) AS n FROM Sessitem")->toInt("n");
    }
    // A double-click as a user gives it: a click, then the second press.
    static void doubleClick(QTableView* grid, const QModelIndex& cell)
    {
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    QString currentSessionNumber(frmSessions& screen)
    {
        // Column 3 of the session grid holds the session number. Comparing numbers instead of rows
        // shows whether the selection followed a session that moved.
        return screen.sessionGrid()->model()->index(screen.currentSessionRow(), 3).data().toString();
    }
    QStringList scheduleColumn(frmSessions& screen, int column)
    {
        QStringList cells;
        for (int r = 1; r <= screen.SessionScheduleArray.lastRow(); ++r)
            cells << screen.SessionScheduleArray.text(r, column);
        return cells;
    }
    // Built on the fixture's prompt, so messages from the screens end up where the tests read them
    // and queued answers reach the questions.
    database::MeetSession session{prompt()};
    ui::Forms forms;
    ScreenOpener opener;
    QStringList opened;
    test::ModalScript script;
};

// One press of Add takes in several sessions: the editor offers the next number after an OK, until
// Cancel ends it without undoing those already stored.
TEST_P(SessionScreensTest, ThreeSessionsAddedThenCancelSelectsTheThird)
{
    auto screen = open();
    // The layouts switch at 10000, and the suite runs with 9999 and 10000, the values on either
    // side of that limit.
    const bool narrow = GetParam() < 10000;
    EXPECT_EQ(screen->SmallScreen, narrow);
    EXPECT_EQ(screen->sessionGrid()->model()->headerData(2, Qt::Horizontal).toString(),
              narrow ? QStringLiteral("EMax") : QStringLiteral("Entry Limit"));
    // Gives 124 pixels for the narrow layout and 175 for the wide one.
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("vsTop"))->height(), (narrow ? 1860 : 2625) / 15);
    // No session yet: the schedule shows its empty line; Edit, Delete and Reports say so.
    EXPECT_EQ(screen->CurrSessKey, 0);
    EXPECT_EQ(screen->SessionScheduleArray.text(1, SC::Title), "Nothing set-up for session");
    screen->cmdEditSess_Click();
    EXPECT_EQ(prompt().lastText(), "Nothing to Edit");
    screen->cmdPrintSess_Click();
    EXPECT_EQ(prompt().lastText(), "No sessions have been set-up, so cannot create a session report !");

    QStringList numbers;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the handlers run after the loop has ended;
        // numbers is captured by reference and outlives them.
        script.expect("frmSessAddEdit", [&numbers, i](QWidget* editor) {
            numbers << test::text(editor, "txtSessData_0");
            if (i == 0) {
                EXPECT_EQ(test::text(editor, "txtSessData_3"), "01:00");
                EXPECT_EQ(test::text(editor, "txtSessData_4"), "3");
                test::type(editor, "txtSessData_1", "Morning");
            }
            test::click(editor, "cmdOk");
            if (i == 2)
                QTimer::singleShot(0, editor, [editor] { test::click(editor, "cmdCancel"); });
        });
    }
    screen->cmdAddSess_Click();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(',').toStdString();
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(screen->sessionCount(), 3);
    EXPECT_EQ(currentSessionNumber(*screen), "3");

    // Reports go to the sessions report, not built yet.
    screen->cmdPrintSess_Click();
    // Exactly one entry: the earlier press, with no session set up, stopped at its message and
    // opened nothing.
    EXPECT_EQ(opened, QStringList{"frmRptSession:S"});
    EXPECT_EQ(prompt().lastText(), common::NotCompletedMessage());
}

// Changing the day re-sorts the list, and the selection has to stay with the session, not with its
// old row.
TEST_P(SessionScreensTest, AnEditedDayMovesTheSessionAndKeepsItSelected)
{
    addSession(1, 1);
    addSession(2, 1, 50000);
    auto screen = open();
    EXPECT_EQ(currentSessionNumber(*screen), "1");
    script.expect("frmSessAddEdit", [](QWidget* editor) {
        EXPECT_EQ(editor->windowTitle(), "Edit Session");
        test::type(editor, "txtSessData_2", "2");
        test::click(editor, "cmdOk");
    });
    screen->cmdEditSess_Click();
    EXPECT_TRUE(script.done());
    // Session 1 went from day 1 to day 2 and now sorts after session 2, so its row changes from 0
    // to 1.
    EXPECT_EQ(screen->currentSessionRow(), 1);
    EXPECT_EQ(currentSessionNumber(*screen), "1");

    // A number another session has is refused when the box is left, and the box has the
    // keyboard back.
    prompt().clear();
    script.expect("frmSessAddEdit", [this](QWidget* editor) {
        auto* number = editor->findChild<QLineEdit*>("txtSessData_0");
        test::type(editor, "txtSessData_0", "2");
        QTest::keyClick(number, Qt::Key_Tab);
        // The prompt was cleared before this opening, so comparing the whole list also proves that
        // the message came only once.
        EXPECT_EQ(prompt().texts(), QStringList{"Session number already used by another session !"});
        EXPECT_EQ(QApplication::focusWidget(), number);
        test::click(editor, "cmdCancel");
    });
    screen->cmdEditSess_Click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(currentSessionNumber(*screen), "1");
}

// Covers three cases of Delete: a session with one before it, the first session, and a refusal.
TEST_P(SessionScreensTest, DeleteSelectsTheSessionBefore)
{
    const qint64 first = addSession(1, 1, 30000);
    addSession(2, 1, 40000);
    addSession(3, 1, 50000);
    addEvents(1);
    // Puts the event's only round into session 1, which is why the round list shows it as
    // scheduled on opening.
    test::addMeetRow(session.MeetDatabase(), "Sessitem",
                     {{"Sess_order", 1}, {"Sess_ptr", first}, {"Event_ptr", session.MeetDatabase().selectFirst("SELECT Event_ptr FROM Event")->toLong("Event_ptr")},
                      {"Multi_ptr", 0}, {"Sess_rnd", "F"}, {"Rept_type", "H"}});
    auto screen = open();
    EXPECT_EQ(screen->SessionRoundArray.text(1, RC::Scheduled), "Y");
    screen->sessionGrid()->setCurrentIndex(screen->sessionGrid()->model()->index(2, 3));
    prompt().queueAnswer(Answer::Yes);
    screen->cmdDelSess_Click();
    EXPECT_EQ(currentSessionNumber(*screen), "2");
    // The first session goes with its items; its round is free again.
    QTest::keyClick(screen->sessionGrid(), Qt::Key_Home);
    EXPECT_EQ(currentSessionNumber(*screen), "1");
    prompt().queueAnswer(Answer::Yes);
    screen->cmdDelSess_Click();
    // Nothing comes before the first row, so the selection falls on the session that moved up into
    // it.
    EXPECT_EQ(currentSessionNumber(*screen), "2");
    EXPECT_EQ(screen->SessionRoundArray.text(1, RC::Scheduled), "N");
    EXPECT_EQ(items(), 0);
    prompt().queueAnswer(Answer::No);
    screen->cmdDelSess_Click();
    // Two of three sessions were deleted; answering No leaves the last one in place.
    EXPECT_EQ(screen->sessionCount(), 1);
}

// Follows one schedule through a chain of edits, in which the order left by a step is the starting
// point of the next.
TEST_P(SessionScreensTest, RoundsAreAddedByDoubleClickAndDragAndMovedByDrag)
{
    addSession(1, 1);
    addEvents(4);
    auto screen = open();
    QTableView* events = screen->eventGrid();
    QTableView* schedule = screen->scheduleGrid();
    // Double-click: the round goes to the end and turns yellow.
    for (int row : {0, 1})
        doubleClick(events, events->model()->index(row, 0));
    EXPECT_EQ(scheduleColumn(*screen, SC::EventNo), (QStringList{"1", "2"}));
    EXPECT_EQ(events->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(events->model()->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // Again the same round: refused.
    doubleClick(events, events->model()->index(0, 0));
    EXPECT_EQ(prompt().lastText(), "This event and round is already in this session !");

    // Dropped on line 1: the event goes first, the others move down.
    drag(events, events->model()->index(3, 2), schedule, schedule->model()->index(0, 4));
    EXPECT_EQ(scheduleColumn(*screen, SC::EventNo), (QStringList{"4", "1", "2"}));
    // The drag's source must be cleared on release, or a later mouse move could be taken for the
    // same drag.
    EXPECT_TRUE(screen->DragSource.isEmpty());

    // A line dragged by its event name onto line 1.
    drag(schedule, schedule->model()->index(2, SC::Title), schedule, schedule->model()->index(0, SC::Title));
    EXPECT_EQ(scheduleColumn(*screen, SC::EventNo), (QStringList{"2", "4", "1"}));
    // The order numbers are given out afresh after a move, so they run from 1 without gaps.
    EXPECT_EQ(scheduleColumn(*screen, SC::Order), (QStringList{"1", "2", "3"}));

    // Double-click on a line's event number removes it after Yes.
    prompt().queueAnswer(Answer::Yes);
    doubleClick(schedule, schedule->model()->index(1, SC::EventNo));
    EXPECT_TRUE(prompt().texts().contains(QStringLiteral("Remove Event 4 - ") + screen->SessionRoundArray.text(4, RC::Title)
                                          + QStringLiteral(" on line 2 ?")));
    EXPECT_EQ(scheduleColumn(*screen, SC::EventNo), (QStringList{"2", "1"}));
    EXPECT_EQ(screen->SessionRoundArray.text(4, RC::Scheduled), "N");

    // Move All appends what is left; Remove All empties the session.
    prompt().queueAnswer(Answer::Yes);
    screen->cmdMoveAll_Click();
    // Events 3 and 4 are free, the latter because its line was just removed. They join in event
    // order behind the existing lines.
    EXPECT_EQ(scheduleColumn(*screen, SC::EventNo), (QStringList{"2", "1", "3", "4"}));
    screen->cmdMoveAll_Click();
    EXPECT_EQ(prompt().lastText(), "No events available to move into the session !");
    prompt().queueAnswer(Answer::Yes);
    screen->cmdRemoveAll_Click();
    EXPECT_TRUE(ScheduleIsEmpty(screen->SessionScheduleArray));
    EXPECT_EQ(screen->SessionRoundArray.text(1, RC::Scheduled), "N");
}

// An event with one round already placed in session 1 can go into session 2 as well, as a second
// item with its own number of heats.
TEST_P(SessionScreensTest, AOneRoundEventIsSplitIntoASecondSession)
{
    const qint64 first = addSession(1, 1);
    addSession(2, 1, 50000);
    addEvents(1);
    test::addMeetRow(session.MeetDatabase(), "Sessitem",
                     {{"Sess_order", 1}, {"Sess_ptr", first}, {"Event_ptr", session.MeetDatabase().selectFirst("SELECT Event_ptr FROM Event")->toLong("Event_ptr")},
                      {"Multi_ptr", 0}, {"Sess_rnd", "F"}, {"Rept_type", "H"}});
    auto screen = open();
    QTest::keyClick(screen->sessionGrid(), Qt::Key_End);
    EXPECT_EQ(currentSessionNumber(*screen), "2");
    // The handler called below works on the current row of the event grid, so the row is chosen
    // first.
    screen->eventGrid()->setCurrentIndex(screen->eventGrid()->model()->index(0, 0));
    // Cancelled: nothing added.
    prompt().queueAnswer(Answer::Yes);
    script.expect("frmSessHeats", [](QWidget* dialog) { test::click(dialog, "cmdCancel"); });
    screen->TDBGridEvt_DblClick();
    EXPECT_EQ(items(), 1);
    // Three heats: a second item carries them.
    prompt().queueAnswer(Answer::Yes);
    script.expect("frmSessHeats", [](QWidget* dialog) {
        EXPECT_EQ(test::text(dialog, "txtNumHeats"), "1");
        test::type(dialog, "txtNumHeats", "3");
        test::click(dialog, "cmdOk");
    });
    screen->TDBGridEvt_DblClick();
    EXPECT_TRUE(script.done());
    // The cell shows the round letter followed by the heat count, here F and 3.
    EXPECT_EQ(scheduleColumn(*screen, SC::RoundShown), QStringList{"F3"});
    // There are two sessions, so leaving out the first finds the item of the second.
    EXPECT_EQ(session.MeetDatabase().selectFirst("SELECT Timed_finalheats FROM Sessitem WHERE Sess_ptr <> ?", {first})
                  ->toInt("Timed_finalheats"),
              3);

    // The split count and a start time typed into the schedule's cells.
    QTableView* schedule = screen->scheduleGrid();
    // The int casts, and the literals decaying to pointers, give both pairs one type, as a braced
    // list in a range-for needs. "f5" is stored as 5 heats and "945" as 09:45.
    for (const auto& [column, typed] : {std::pair{int(SC::RoundShown), "f5"}, std::pair{int(SC::Start), "945"}}) {
        schedule->setFocus();
        schedule->setCurrentIndex(schedule->model()->index(0, column));
        settle();
        QLineEdit* editor = openEditor(schedule);
        // Stops the test here when no cell opened, since the next lines use the pointer.
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the typed keys replace it instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(typed));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    const db::Row item = *session.MeetDatabase().selectFirst("SELECT * FROM Sessitem WHERE Sess_ptr <> ?", {first});
    EXPECT_EQ(item.toInt("Timed_finalheats"), 5);
    EXPECT_EQ(item.text("Start_time"), "09:45");
    EXPECT_EQ(scheduleColumn(*screen, SC::RoundShown), QStringList{"F5"});
}

INSTANTIATE_TEST_SUITE_P(NarrowAndWide, SessionScreensTest, ::testing::Values(9999, 10000));

} // namespace

namespace {

// Runs in both layouts although it stands below the instantiation, because GoogleTest expands a
// suite when the program starts, after all its tests are registered.
TEST_P(SessionScreensTest, AutoNumberAndEscapeInACell)
{
    addSession(1, 1);
    addEvents(3);
    auto screen = open();
    prompt().queueAnswer(Answer::Yes);
    screen->cmdMoveAll_Click();
    ASSERT_EQ(scheduleColumn(*screen, SC::EventNo), (QStringList{"1", "2", "3"}));
    // Without alternate event numbers shown, Auto Number only says why not.
    screen->cmdAutoNumber_Click();
    EXPECT_TRUE(prompt().lastText().startsWith("Auto Numbering is for Alternate Event Numbers."));
    session.MeetSettings().showAlternate_EventNumbers = true;
    // Three lines from 9998 would need 9998, 9999 and 10000. The start is refused as a whole, so
    // even the first two lines stay blank.
    prompt().queueInput("9998");
    screen->cmdAutoNumber_Click();
    EXPECT_EQ(scheduleColumn(*screen, SC::AltEventNo), (QStringList{" ", " ", " "}));
    prompt().queueInput("40");
    screen->cmdAutoNumber_Click();
    EXPECT_EQ(scheduleColumn(*screen, SC::AltEventNo), (QStringList{"40", "41", "42"}));

    // Escape in an open cell goes to the cell, not to the screen.
    QTableView* schedule = screen->scheduleGrid();
    schedule->setFocus();
    schedule->setCurrentIndex(schedule->model()->index(0, SC::Start));
    settle();
    QLineEdit* editor = openEditor(schedule);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(screen->isVisible());
    // With no cell open, the same key does close the screen.
    QTest::keyClick(screen->sessionGrid(), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
}

} // namespace
