// Every command that changes what the run screen shows (another event, another heat, the list
// read again, another session), run as the official runs it while the meet's disk refuses: the
// n-th step of the database files refused as a full disk, a failing write, sync or read refuses
// it, n = 1, 2, 3 ... until the command meets no refusal. A move refused is said once and leaves
// the screen whole on the round it was on: its caption, the list's row, the heat's competitors
// and the round's lock agree, and the next time typed is stored there. A move made shows the new
// round whole, and only that round is locked. A move onto a round one other user holds shares
// it; onto one two others hold, it is refused naming them, the screen staying whole on its round
// and holding it: the times typed on meanwhile, at a person's pace or all in one batch, are
// stored on the round shown. A screen that opens on a round two others hold shows it, and names
// them as it refuses a time typed there and Adjust.
#include "EndToEndSupport.h"
#include "ProgramCode.h"

#include "database/session/MeetSettings.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/DbTesting.h"
#include "platform/ui/screens/KeysTypedAhead.h"
#include "run/RunEventList.h"

#include <QMessageBox>

namespace velmora::test {
namespace {

using db::testing::FileFault;

// Where the run screen stands: an event and a heat of it.
struct Place {
    int event = 1;
    int heat = 1;
};

// A command that changes what the run screen shows: the functions of the run screen that run it,
// where it starts and where it leads when it can be made, and what the official does.
struct RunMove {
    const char* name;
    QStringList functions;
    Place from;
    Place to;
    std::function<void(QWidget* run)> act;
    // The events the list shows once the move is made (1 to 3 when none are given).
    QList<int> listedAfter = {};
    // The competitors of the heat shown once the move is made, when not the heat's two.
    QStringList namesAfter = {};
    // What a move made changed of the list put back, for the next run of it.
    std::function<void(QWidget* run)> undo = {};
    // What the meet is given before each run of it.
    std::function<void(db::Database& meet)> prepare = {};
    // The move as the official's key or click, struck where the keyboard is when its turn comes
    // in a run of keys (none: it takes a window of its own).
    std::function<void(QWidget* run)> struck = {};
};

// The athlete in a lane of a heat of an event.
QString athleteOf(int event, int heat, int lane)
{
    return u"E%1H%2L%3"_s.arg(event).arg(heat).arg(lane);
}

// What the screen shows, and the locks of the meet it shows it from, in one line (the heat's
// names in small letters).
QString shown(QWidget* run, database::MeetSession& session)
{
    const QString caption = heatCaption(run);
    const QRegularExpression heatAndEvent(uR"(^\S+\s+(\d+)\s+of\s+\d+.*==\s+Event\s+(\d+)\s)"_s);
    const QRegularExpressionMatch m = heatAndEvent.match(caption);
    QStringList listed;
    QString current;
    QStringList selected;
    if (auto* events = child<QTableView>(run, u"TDBGridEvt"_s)) {
        for (int row = 0; row < events->model()->rowCount(); ++row)
            listed << events->model()->index(row, run::RunListColumn::ShownNumber).data().toString().trimmed();
        current = listed.value(events->currentIndex().row());
        for (const QModelIndex& row : events->selectionModel()->selectedRows())
            selected << listed.value(row.row());
    }
    QStringList names;
    if (auto* heat = child<QTableView>(run, u"TDBGridHeat"_s))
        for (int row = 0; row < heat->model()->rowCount(); ++row)
            names << heat->model()->index(row, common::HeatColumn::Name).data().toString().section(u',', 0, 0).trimmed().toLower();
    QStringList locks;
    for (const db::Row& row : session.MeetDatabase().select(
             u"SELECT Event_no, Locked_list FROM Event WHERE Is_locked <> 0 ORDER BY Event_no"_s))
        locks << row.text(u"Event_no"_s) + u':' + row.text(u"Locked_list"_s).trimmed();
    return u"caption event %1 heat %2 | list %3 on %4 selected %5 | heat %6 | locked %7"_s.arg(
        m.captured(2), m.captured(1), listed.join(u','), current, selected.join(u','), names.join(u','),
        locks.join(u','));
}

// The locks of the meet, as shown() reads them, while the administrator holds event `shown` and
// `others` other users (Run 1, then Run 2) hold event `held`: a round the administrator shares
// with Run 1 is held by both.
QString locksOf(int shown, int held = 0, int others = 0)
{
    if (others == 0 || held == 0)
        return u"%1:11"_s.arg(shown);
    if (held == shown)
        return u"%1:212"_s.arg(shown);
    const QString theirs = u"%1:%2"_s.arg(held).arg(others == 1 ? u"12"_s : u"223"_s);
    const QString mine = u"%1:11"_s.arg(shown);
    return held < shown ? theirs + u',' + mine : mine + u',' + theirs;
}

// The same, as the screen is to show `place` of the list of `listed` events, the administrator
// holding that event (the names as the grid writes them, in small letters here; the locks as
// locksOf gives them, the administrator's alone unless given).
QString whole(const Place& place, const QList<int>& listed = {1, 2, 3}, QStringList names = {}, QString locks = {})
{
    QStringList events;
    for (const int event : listed)
        events << QString::number(event);
    if (names.isEmpty())
        names = QStringList{athleteOf(place.event, place.heat, 1), athleteOf(place.event, place.heat, 2)};
    if (locks.isEmpty())
        locks = locksOf(place.event);
    return u"caption event %1 heat %2 | list %3 on %1 selected %1 | heat %4 | locked %5"_s.arg(
        QString::number(place.event), QString::number(place.heat), events.join(u','), names.join(u',').toLower(), locks);
}

// What the run screen says of a move onto event `event` that Run 1 and Run 2 hold.
QString heldByTwoOthers(int event)
{
    return u"Event %1 is temporarily locked by Run1 and Run2.\nThis event cannot be run at this time."_s.arg(event);
}

// Users at other computers on the meet, each logged on to it shared as its own user (Run 1, then
// Run 2) and holding event `eventNo` as its run screen holds a round, until they go. This
// computer's run screen is on another round meanwhile.
class OthersHolding {
public:
    OthersHolding(const database::MeetSession& mine, int count, int eventNo)
    {
        for (int user = 1; user <= count; ++user) {
            m_prompts.push_back(std::make_unique<ui::ScriptedPrompt>());
            auto other = std::make_unique<database::MeetSession>(*m_prompts.back());
            other->setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Shared));
            other->setMeetDatabasePath(meetFile());
            other->setMultiUserMode(true);
            other->setLoggedInUserRow(user);
            database::LoadMeetSettings(false, *other);
            other->services().setFormats(mine.services().formats());
            const auto event =
                other->MeetDatabase().selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = ?"_s, {eventNo});
            check(event && database::TakeEventLock(database::LockTable::Event, event->toLong(u"Event_ptr"_s), *other)
                               == database::LockOutcome::Taken,
                  u"Run %1 holds event %2"_s.arg(user).arg(eventNo));
            m_sessions.push_back(std::move(other));
        }
    }
    ~OthersHolding()
    {
        for (auto& other : m_sessions) {
            database::ClearEventLocks(*other);
            other->MeetDatabase().close();
        }
        for (const auto& prompt : m_prompts)
            check(prompt->texts().isEmpty(), u"the other computers were told nothing: "_s + prompt->texts().join(u'|'));
    }
    OthersHolding(const OthersHolding&) = delete;
    OthersHolding& operator=(const OthersHolding&) = delete;

private:
    std::vector<std::unique_ptr<ui::ScriptedPrompt>> m_prompts;
    std::vector<std::unique_ptr<database::MeetSession>> m_sessions;
};

// The heat button that reads `heat` clicked.
void clickHeatButton(QWidget* run, int heat)
{
    for (QPushButton* button : run->findChildren<QPushButton*>())
        if (button->objectName().startsWith(u"cmdHeat_"_s) && button->text() == QString::number(heat)) {
            button->click();
            settle();
            return;
        }
    check(false, u"no heat button reads "_s + QString::number(heat));
}

// The run screen brought to `place` as the official goes there: the event's row clicked (the
// round read afresh, another's row clicked first when it is the one shown: not `avoided`'s, which
// others may hold), then the heat's button.
void goTo(QWidget* run, const Place& place, int avoided = 0)
{
    int other = 1;
    while (other == place.event || other == avoided)
        ++other;
    chooseEventRow(run, other);
    chooseEventRow(run, place.event);
    clickHeatButton(run, place.heat);
}

const RunMove runMoves[] = {
    {"NextEvent", {u"cmdNextEvent_Click"_s}, {1, 1}, {2, 1},
     [](QWidget* run) { typeOnRunScreen(run, Qt::Key_F5, Qt::ControlModifier); }, {}, {}, {}, {},
     [](QWidget*) { strike(Stroke{0, Qt::Key_F5, Qt::ControlModifier}); }},
    {"PreviousEvent", {u"cmdPrevEvent_Click"_s}, {2, 1}, {1, 1},
     [](QWidget* run) { typeOnRunScreen(run, Qt::Key_F4, Qt::ControlModifier); }, {}, {}, {}, {},
     [](QWidget*) { strike(Stroke{0, Qt::Key_F4, Qt::ControlModifier}); }},
    {"EventListClick", {u"EventListRowChange"_s}, {1, 2}, {3, 1}, [](QWidget* run) { chooseEventRow(run, 3); }, {}, {},
     {}, {},
     [](QWidget* run) {
         if (auto* events = child<QTableView>(run, u"TDBGridEvt"_s))
             QTest::mouseClick(events->viewport(), Qt::LeftButton, Qt::NoModifier,
                               events->visualRect(events->model()->index(2, run::RunListColumn::Title)).center());
     }},
    {"NextHeat", {u"cmdNextHeat_Click"_s}, {1, 1}, {1, 2}, [](QWidget* run) { typeOnRunScreen(run, Qt::Key_F5); }},
    {"PreviousHeat", {u"cmdPrevHeat_Click"_s}, {1, 2}, {1, 1}, [](QWidget* run) { typeOnRunScreen(run, Qt::Key_F4); }},
    {"HeatButton", {u"cmdHeat_Click"_s}, {2, 1}, {2, 2}, [](QWidget* run) { clickHeatButton(run, 2); }},
    {"DatabaseRefresh", {u"cmdRefresh_Click"_s}, {3, 2}, {3, 2},
     [](QWidget* run) { typeOnRunScreen(run, Qt::Key_D, Qt::ControlModifier); }},
    // Ctrl+H: a heat of empty lanes after the last.
    {"AddEmptyHeat", {u"addEmptyHeat"_s}, {2, 2}, {2, 3},
     [](QWidget* run) { typeOnRunScreen(run, Qt::Key_H, Qt::ControlModifier); }, {}, {u""_s, u""_s}},
    // Ctrl+I: the round run in three lanes, its third empty.
    {"ChangeLanes", {u"changeRoundLanes"_s}, {3, 1}, {3, 1},
     [](QWidget* run) {
         expect(u"frmRunRaceNum"_s, [](QWidget* lanes) {
             if (auto* box = child<QLineEdit>(lanes, u"txtRaceNo"_s))
                 box->setText(u"3"_s);
             click(lanes, u"cmdOk"_s);
             // A write refused keeps the number typed: the official leaves it for now.
             if (lanes->isVisible())
                 click(lanes, u"cmdCancel"_s);
         });
         typeOnRunScreen(run, Qt::Key_I, Qt::ControlModifier);
     },
     {}, {athleteOf(3, 1, 1), athleteOf(3, 1, 2), u""_s}, {},
     [](db::Database& meet) { meet.execute(u"UPDATE Event SET Num_prelanes = 2 WHERE Event_no = 3"_s); }},
    // F7, the evening session of events 2 and 3 chosen: its first event.
    {"Session", {u"cmdSession_Click"_s}, {1, 1}, {2, 1},
     [](QWidget* run) {
         expect(u"frmRunSession"_s, [](QWidget* sessions) {
             if (auto* grid = child<QTableView>(sessions, u"TDBGridSession"_s)) {
                 for (int row = 0; row < grid->model()->rowCount(); ++row)
                     if (grid->model()->index(row, 3).data().toString().trimmed() == u"Evening"_s)
                         grid->setCurrentIndex(grid->model()->index(row, 3));
             }
             click(sessions, u"cmdOk"_s);
         });
         typeOnRunScreen(run, Qt::Key_F7);
     },
     {2, 3}, {},
     // Every event listed again.
     [](QWidget* run) {
         expect(u"frmRunSession"_s, [](QWidget* sessions) {
             if (auto* grid = child<QTableView>(sessions, u"TDBGridSession"_s))
                 grid->setCurrentIndex(grid->model()->index(0, 3));
             click(sessions, u"cmdOk"_s);
         });
         typeOnRunScreen(run, Qt::Key_F7);
     }},
};

const FileFault faults[] = {FileFault::DiskFull, FileFault::WriteError, FileFault::SyncError, FileFault::ReadError};
const char* const faultNames[] = {"a full disk", "a write error", "a sync error", "a read error"};

// How many other users hold the round a move leads to, in turn: none, one and two where it leads
// to another event; none where it stays on the event shown.
int mostOthersHolding(const RunMove& move)
{
    return move.from.event == move.to.event ? 0 : 2;
}

// Where a move leads when the lock allows it, and what the screen shows there, as whole() reads it
// with `others` users holding the round it leads to.
QString madeWhole(const RunMove& move, int others)
{
    const QList<int> listed = move.listedAfter.isEmpty() ? QList<int>{1, 2, 3} : move.listedAfter;
    return whole(move.to, listed, move.namesAfter, locksOf(move.to.event, move.to.event, others));
}
QString stayedWhole(const RunMove& move, int others)
{
    return whole(move.from, {1, 2, 3}, {}, locksOf(move.from.event, move.to.event, others));
}

// Whether the time `typed` is stored for the athlete `athlete`.
bool timeStored(database::MeetSession& session, const QString& athlete, const QString& typed)
{
    const auto stored = session.MeetDatabase().selectFirst(
        u"SELECT n.Fin_Time FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no WHERE a.Last_name = ?"_s, {athlete});
    return stored && qAbs(stored->toDouble(u"Fin_Time"_s) - QString(typed).replace(u',', u'.').toDouble()) < 0.005;
}

// Each move, with none, one and two other users holding the round it leads to, under each refusal
// in turn at each step, then with none; after the first refusal of each, a time typed into lane 1
// of the heat shown.
void walkTheMoves(QWidget* run, shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    database::MeetSession& session = window.session();
    int typed = 0;
    for (const RunMove& move : runMoves) {
        for (int others = 0; others <= mostOthersHolding(move); ++others) {
            goTo(run, move.from, move.to.event);
            const OthersHolding holding(session, others, move.to.event);
            // Two others hold the round: the lock refuses the move, as the disk may.
            const bool lockRefuses = others == 2;
            const QString what = QString::fromLatin1(move.name) + u" with "_s + QString::number(others)
                                 + u" other users holding its round"_s;
            for (std::size_t f = 0; f < std::size(faults); ++f) {
                const QString under = what + u" under "_s + QString::fromLatin1(faultNames[f]);
                bool timeTyped = false;
                for (int n = 1; n <= 400; n = nextRefusedStep(n)) {
                    if (move.prepare)
                        move.prepare(session.MeetDatabase());
                    goTo(run, move.from, move.to.event);
                    check(shown(run, session) == stayedWhole(move, others),
                          under + u": the screen is on its start: "_s + shown(run, session));
                    prompt.clear();
                    db::testing::injectFileFault(faults[f], n);
                    move.act(run);
                    settle();
                    const int refused = db::testing::refusedFileSteps();
                    db::testing::liftFileFault();
                    expected().clear();
                    const QStringList said = messagesOf(prompt);
                    const QString step = under + u" at step "_s + QString::number(n);
                    const QString now = shown(run, session);
                    // A refusal met once the new round showed whole (its records read, say) leaves it so.
                    const bool made = now == madeWhole(move, others);
                    const bool stayed = now == stayedWhole(move, others);
                    check(made || stayed, step + u": the screen is whole where it was or where it went: "_s + now);
                    check(!made || !lockRefuses, step + u": the round two others hold is not taken: "_s + now);
                    if (made && move.undo)
                        move.undo(run);
                    if (refused == 0) {
                        check(lockRefuses ? stayed : made, step + u", with nothing refused, goes where the lock allows: "_s + now);
                        check(said == (lockRefuses ? QStringList{heldByTwoOthers(move.to.event)} : QStringList{}),
                              step + u", with nothing refused, says only why the lock refuses: "_s + said.join(u'|'));
                        break;
                    }
                    check(said.size() == 1 || (made && said.isEmpty()), step + u", refused, is said once: "_s + said.join(u'|'));
                    if (!stayed || timeTyped)
                        continue;
                    // The next time is stored on the round the screen shows.
                    timeTyped = true;
                    const QString time = decimal("30.") + QString::number(10 + ++typed % 90);
                    typeResult(run, 1, time);
                    check(timeStored(session, athleteOf(move.from.event, move.from.heat, 1), time),
                          step + u": the time typed next is stored in lane 1 of the round shown, said "_s
                              + prompt.texts().join(u'|'));
                }
            }
        }
    }
}

// Each move that a key or a click makes, with none, one and two other users holding the round it
// leads to, at a person's pace and all in one batch: the move, F6 and two times, each with Enter.
// Where two others hold the round, a box says so naming them and is answered once read; the keys
// typed on past it go where they were typed for: the times into lanes 1 and 2 of the heat the
// screen shows, where it went or where it stayed.
void typeOnPastTheMoves(QWidget* run, shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    database::MeetSession& session = window.session();
    int count = 0;
    for (const RunMove& move : runMoves) {
        if (!move.struck)
            continue;
        for (int others = 0; others <= mostOthersHolding(move); ++others) {
            goTo(run, move.from, move.to.event);
            const OthersHolding holding(session, others, move.to.event);
            for (const Pace pace : {Pace::FortyASecond, Pace::QueuedAhead}) {
                const QString what = QString::fromLatin1(move.name) + u" with "_s + QString::number(others)
                                     + u" other users holding its round, "_s
                                     + (pace == Pace::QueuedAhead ? u"in one batch"_s : u"at a person's pace"_s);
                goTo(run, move.from, move.to.event);
                check(shown(run, session) == stayedWhole(move, others), what + u": the screen is on its start"_s);
                prompt.clear();
                const QString first = decimal("31.") + QString::number(10 + ++count % 90);
                const QString second = decimal("31.") + QString::number(10 + ++count % 90);
                QList<std::function<void()>> acts{[run, &move] { move.struck(run); },
                                                  [] { strike(Stroke{0, Qt::Key_F6}); }};
                for (const Stroke& stroke : typed(first + u'\r' + second + u'\r'))
                    acts << [stroke] { strike(stroke); };
                if (others == 2)
                    expectA<QMessageBox>(u"the move's refusal"_s, [](QMessageBox* box) { answerWithEnterOnceLooked(box); });
                bool done = false;
                actAt(pace, run, acts, [&done] { done = true; });
                check(waitUntil([&done] {
                          return done && expected().empty()
                                 && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      }),
                      what + u": the keys have gone"_s);
                // The keys held behind the box go once it is answered.
                QElapsedTimer held;
                held.start();
                waitUntil([&held] { return held.elapsed() > 500; });
                workingIn() = run;
                settle();
                const Place shownPlace = others == 2 ? move.from : move.to;
                const QString now = shown(run, session);
                check(now == (others == 2 ? stayedWhole(move, others) : madeWhole(move, others)),
                      what + u": the screen is whole where the lock lets it be: "_s + now);
                check(messagesOf(prompt) == (others == 2 ? QStringList{heldByTwoOthers(move.to.event)} : QStringList{}),
                      what + u": said "_s + prompt.texts().join(u'|'));
                check(timeStored(session, athleteOf(shownPlace.event, shownPlace.heat, 1), first)
                          && timeStored(session, athleteOf(shownPlace.event, shownPlace.heat, 2), second),
                      what + u": the times typed on are stored in lanes 1 and 2 of the heat shown"_s);
            }
        }
    }
}

// The run screen from the Run menu, where `walk` works once it shows; closed afterwards.
Walk onTheRunScreen(void (*walk)(QWidget*, shell::frmVelmora&, ui::ScriptedPrompt&))
{
    return [walk](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        expect(u"frmRun"_s, [&window, &prompt, walk](QWidget* run) {
            QTimer::singleShot(0, run, [run, &window, &prompt, walk] {
                settle();
                workingIn() = run;
                walk(run, window, prompt);
                workingIn() = nullptr;
                closeRun(run);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// The run screen opened while Run 1 and Run 2 hold event 1, its first (this computer holding no
// round yet): it shows the round and says who holds it; a time typed in lane 1 and Adjust (F8)
// are refused naming them.
void heldAsItOpens(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    const OthersHolding holding(window.session(), 2, 1);
    expect(u"frmRun"_s, [&prompt](QWidget* run) {
        QTimer::singleShot(0, run, [run, &prompt] {
            settle();
            check(messagesOf(prompt) == QStringList{heldByTwoOthers(1)}, u"the run screen opened saying: "_s + prompt.texts().join(u'|'));
            prompt.clear();
            clickGridCell(child<QTableView>(run, u"TDBGridHeat"_s), 0, common::HeatColumn::ResultShown);
            settle();
            const QString time = decimal("11.72");
            typeAt(Pace::FortyASecond, run, typed(time + u'\r') << Stroke{0, Qt::Key_F8}, [run, &prompt, time] {
                const QString held = u"Event 1 is temporarily locked by Run1 and Run2"_s;
                check(messagesOf(prompt)
                          == QStringList{held + u": \""_s + time + u"\" was not stored."_s,
                                         held + u".\nThis event cannot be previewed at this time."_s},
                      u"the time and Adjust were refused saying: "_s + prompt.texts().join(u'|'));
                workingIn() = nullptr;
                closeRun(run);
            });
        });
    });
    menu(window, u"mnuRun"_s);
}

const WalkRegistration runMovesWalks{
    {u"runmoves"_s, onTheRunScreen(walkTheMoves)},
    {u"runmovestypedon"_s, onTheRunScreen(typeOnPastTheMoves)},
    {u"heldasitopens"_s, heldAsItOpens},
};

// Events 1 to 3, each of two heats of two lanes, the evening session holding events 2 and 3; the
// meet open Multi User.
class RunScreenMoves : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            const qint64 evening = addMeetRow(file, u"Session"_s, {{"Sess_no", 2}, {"Sess_ltr", "A"}, {"Sess_day", 1},
                                                                   {"Sess_name", "Evening"}, {"Sess_starttime", 0},
                                                                   {"Sess_entrymax", 0}});
            for (int event = 1; event <= 3; ++event) {
                const qint64 ptr = addEvent(file, {{"Event_no", event}, {"Event_dist", 100.0 * event}, {"Num_prelanes", 2}});
                for (int heat = 1; heat <= 2; ++heat)
                    for (int lane = 1; lane <= 2; ++lane)
                        addEntrant(file, ptr, athleteOf(event, heat, lane), {{"Fin_heat", heat}, {"Fin_lane", lane}});
                if (event > 1)
                    addMeetRow(file, u"Sessitem"_s, {{"Sess_order", event - 1}, {"Sess_ptr", evening}, {"Event_ptr", ptr},
                                                     {"Multi_ptr", 0}, {"Sess_rnd", "F"}, {"Rept_type", "H"},
                                                     {"Start_time", "18:00"}, {"am_pm", "PM"}});
            }
        }
        openMethod = u"1"_s;
    }
};

TEST_F(RunScreenMoves, AMoveTheDiskRefusesLeavesTheScreenWholeOnItsRoundAndOneMadeShowsTheNewRoundWhole)
{
    ASSERT_TRUE(run(u"runmoves"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
    EXPECT_EQ(rows(u"SELECT Event_no FROM Event WHERE Is_locked <> 0"_s), "") << "the program left the meet";
}

// With the program's message boxes, answered once read while the keys typed on wait.
TEST_F(RunScreenMoves, AMoveOntoARoundTwoOthersHoldIsRefusedNamingThemAndTheTimesTypedOnAreStoredOnTheRoundShown)
{
    environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    ASSERT_TRUE(run(u"runmovestypedon"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT Event_no FROM Event WHERE Is_locked <> 0"_s), "") << "the program left the meet";
}

TEST_F(RunScreenMoves, ARoundTwoOthersHeldAsTheScreenOpenedIsRefusedToTypingAndAdjustNamingThem)
{
    ASSERT_TRUE(run(u"heldasitopens"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s), "0");
    EXPECT_EQ(rows(u"SELECT Event_no FROM Event WHERE Is_locked <> 0"_s), "") << "the program left the meet";
}

// Every command of the run screen that changes what it shows (it moves to another row of the
// event list, builds another heat, lists another session or writes the list's rows), read from
// the screen's code, is in the table above: a new one fails here until its row is added.
TEST_F(ProgramCode, EveryMoveOfTheRunScreenIsInTheMovesTable)
{
    const QString screen = sources().value(u"run/screens/frmRun.cpp"_s);
    ASSERT_FALSE(screen.isEmpty());
    // The commands of its keys and buttons, and what a click on the event list or a heat button runs.
    QSet<QString> commands{u"EventListRowChange"_s, u"cmdHeat_Click"_s};
    const QRegularExpression keyed(uR"(\{A::\w+, &frmRun::(\w+)\})"_s);
    for (const QRegularExpressionMatch& m : keyed.globalMatch(screen))
        commands.insert(m.captured(1));
    const QRegularExpression moves(uR"(\b(?:moveToEventRow|BuildHeatArray|LoadSessionEventList)\(|m_eventList\.set\()"_s);
    QSet<QString> found;
    const QHash<QString, QString> bodies = definitionsIn(screen);
    for (const QString& command : commands)
        if (moves.match(bodies.value(command)).hasMatch())
            found.insert(command);
    QSet<QString> listed;
    for (const RunMove& move : runMoves)
        for (const QString& function : move.functions)
            listed.insert(function);
    expectListed(found, listed, "moves of the run screen");
}

} // namespace
} // namespace velmora::test
