// The run screen on a real X display with no window manager, as a plain X or kiosk session has
// it: no one makes the window left behind active when a window closes, and X gives the keys to
// the window under the pointer; and a question on a desktop with a window manager (openbox). The
// official's keys come from the X server's own test keyboard (XTest, through xdotool), never from
// the test straight into a widget, and the test never makes a window active.
#include "RealDisplay.h"

#include "platform/ui/screens/KeysTypedAhead.h"
#include "support/DamagedPages.h"

#include <QMenu>
#include <QMessageBox>
#include <QThread>

#include <csignal>
#include <optional>

#include <sys/types.h>

namespace velmora::test {
namespace {

QString laneTime(int event, int lane)
{
    if (event == 3)
        return lane == 3 ? u"3.50"_s : u"10.1"_s + QString::number(lane);
    return QString::number(event == 1 ? 10 : 11) + u".5"_s + QString::number(lane);
}

// Event e's eight lanes' times as typed, each ended with Enter; the third event's lane 3 far too
// fast for a 100 m.
QString laneTimes(int event)
{
    QString typed;
    for (int lane = 1; lane <= 8; ++lane)
        typed += laneTime(event, lane) + u'\r';
    return typed;
}

const WalkRegistration realDisplayWalks{
    // Adjust on the run screen, Accept in Preview / Adjust, then F6 and the eight lanes' times
    // with Enter; Ctrl+F5 to the next event, F6 and its eight times; Ctrl+F5 to the final, F6 and
    // its eight times typed on through the question of lane 3, answered with Enter once looked at.
    {u"xadjusttimes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmSeedPreview"_s, [](QWidget* preview) { click(preview, u"cmdAccept"_s); });
             QTimer::singleShot(0, run, [run, &prompt] {
                 click(run, u"cmdAdjust"_s);
                 check(becomesActive(run), u"the run screen is active again once Preview / Adjust has closed"_s);
                 // Typing for longer than the watch on unexpected windows waits.
                 workingIn() = run;
                 auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
                 if (!heat)
                     return;
                 typeOnDisplay(heat, QStringList{u"F6"_s} + keyNames(laneTimes(1)), [run, heat, &prompt] {
                     check(heatCaption(run).contains(u"100"_s), u"the 100 m's heat: "_s + heatCaption(run));
                     typeOnDisplay(heat, QStringList{u"ctrl+F5"_s, u"F6"_s} + keyNames(laneTimes(2)), [run, heat, &prompt] {
                         check(waitUntil([run] { return heatCaption(run).contains(u"200"_s); }),
                               u"Ctrl+F5 went on to the 200 m: "_s + heatCaption(run));
                         check(prompt.texts().isEmpty(), u"the run screen said nothing: "_s + prompt.texts().join(u'|'));
                         // The final's times typed blind at 25 ms a key: the question lane 3 brings
                         // up takes none of the keys typed on; Enter pressed after a pause says Yes.
                         expectA<QMessageBox>(u"the final's question"_s, [](QMessageBox*) {});
                         typeOnDisplay(heat, QStringList{u"ctrl+F5"_s, u"F6"_s} + keyNames(laneTimes(3)), [run, heat, &prompt] {
                             check(QApplication::activeModalWidget() != run,
                                   u"the question waits with the keys typed on: "_s + prompt.texts().join(u'|'));
                             typeOnDisplay(heat, {u"Return"_s}, [run, &prompt] {
                                 check(prompt.texts().size() == 1
                                           && prompt.texts().first().startsWith(u"Time entered is out of range"_s),
                                       u"the final's lane 3 asked once: "_s + prompt.texts().join(u'|'));
                                 closeRun(run);
                             });
                         }, 25);
                     });
                 });
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

// Esc on the main window of a desktop with a window manager asks "Exit VELMORA ?"; alt+n on the
// display's keyboard, once the question has been up a moment, says No: the program goes on and
// nothing opens behind it, where Alt+N is Run (on a fresh meet: "Must set-up events first !").
const WalkRegistration windowManagerWalks{
    {u"xexitaltn"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         check(window.frameGeometry() != window.geometry(), u"the window manager frames the main window"_s);
         workingIn() = &window;
         bool done = false;
         expectA<QMessageBox>(u"the exit question"_s, [&done, &prompt, &window](QMessageBox* shown) {
             const QPointer<QMessageBox> box(shown);
             QTimer::singleShot(0, box, [box, &done, &prompt, &window] {
                 check(becomesActive(box), u"the window manager gives the question the keyboard"_s);
                 workingIn() = box.data();
                 // The keys' process belongs to the main window: the answer takes the box away.
                 typeOnDisplay(&window, {u"alt+n"_s}, [box, &done, &prompt, &window] {
                     check(!box, u"alt+n answered the question"_s);
                     if (box)
                         box->reject();
                     QTimer::singleShot(1000, &window, [&done, &prompt, &window] {
                         check(QApplication::activeModalWidget() == nullptr,
                               u"nothing opened behind the question: "_s
                                   + (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName()
                                                                        : QString()));
                         check(window.isVisible(), u"No keeps the program open"_s);
                         check(prompt.texts() == QStringList{u"Exit VELMORA ?"_s},
                               u"only the question showed: "_s + prompt.texts().join(u'|'));
                         done = true;
                     });
                 });
             });
         });
         typeOnDisplay(&window, {u"Escape"_s}, [] {});
         check(waitUntil([&done] { return done; }), u"the walk came to its end"_s);
         workingIn() = nullptr;
     }},
};

TEST_F(EndToEnd, AltNOnTheExitQuestionOfADesktopWithAWindowManagerSaysNoAndOpensNothingBehindIt)
{
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << display.error().toStdString();
    const WindowManager manager(display.name());
    ASSERT_TRUE(manager.error().isEmpty()) << manager.error().toStdString();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    runOnDisplay(environment, display);
    ASSERT_TRUE(run(u"xexitaltn"_s, monthFirst));
}

// A damaged page of the entries met on the run screen, its message answered from the display's
// keyboard, and the run screen closed once it was; then the keys of E2E_EXIT_KEYS (Ctrl+Q, or
// Alt+F and X for File, Exit) typed on the main window leave the program, which says nothing more.
const WalkRegistration damagedExitWalks{
    {u"xdamagedexit"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         workingIn() = &window;
         expectA<QMessageBox>(u"the damage"_s, [&window](QMessageBox*) { answerOnDisplay(&window, [] {}); });
         menu(window, u"mnuRun"_s);
         const QWidgetList windows = QApplication::topLevelWidgets();
         check(std::none_of(windows.cbegin(), windows.cend(),
                            [](const QWidget* w) { return w->objectName() == u"frmRun"_s && w->isVisible(); }),
               u"the run screen closed once it said the damage"_s);
         const QStringList damage = prompt.texts();
         check(damage.size() == 1 && damage.first().contains(u"Click File / Repair Database"_s),
               u"the run screen said the damage once: "_s + damage.join(u'|'));
         check(becomesActive(&window), u"the main window is active again"_s);
         // Typed from a process of its own: the program may be gone before the typing has ended.
         const QPoint at = window.mapToGlobal(window.rect().center());
         check(QProcess::startDetached(u"xdotool"_s, QStringList{u"mousemove"_s, QString::number(at.x()),
                                                                 QString::number(at.y()), u"sleep"_s, u"0.3"_s,
                                                                 u"key"_s, u"--delay"_s, u"40"_s}
                                                         + env("E2E_EXIT_KEYS").split(u' ')),
               u"xdotool types the keys"_s);
         check(waitUntil([&window] { return !window.isVisible(); }), u"the keys left the program"_s);
         check(prompt.texts() == damage, u"the exit said nothing: "_s + prompt.texts().join(u'|'));
         workingIn() = nullptr;
     }},
};

TEST_F(EndToEnd, ADamagedMeetIsLeftWithCtrlQOrFileExitTypedOnADisplay)
{
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << display.error().toStdString();
    const WindowManager manager(display.name());
    ASSERT_TRUE(manager.error().isEmpty()) << manager.error().toStdString();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 ptr = addEvent(file);
        qint64 athlete = 0;
        for (int lane = 1; lane <= 4; ++lane)
            athlete = addEntrant(file, ptr, u"Lane"_s + QChar(u'A' + lane - 1), {{"Fin_heat", 1}, {"Fin_lane", lane}});
        // The entries too many for the open to read: the run screen meets the damage.
        growPastWhatTheOpenReads(file, u"Entry"_s, {{"Event_ptr", addEvent(file, {{"Event_no", 2}})}, {"Ath_no", athlete}});
    }
    ASSERT_GT(damageLeafOf(meet(), u"Entry"_s), 0);
    runOnDisplay(environment, display);
    for (const QString& keys : {u"ctrl+q"_s, u"alt+f x"_s}) {
        SCOPED_TRACE(keys.toStdString());
        environment.insert(u"E2E_EXIT_KEYS"_s, keys);
        ASSERT_TRUE(run(u"xdamagedexit"_s, monthFirst));
    }
}

// The meet shared with another computer, both on the 100 m's heat: F6 and the eight times typed
// blind on the display's keyboard at 25 ms a key. The other computer stored lane 1's time just
// before, and stores lanes 2 to 8 while the message on lane 1 shows.
const WalkRegistration realDisplayAcrossWalks{
    {u"xacross"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
         const database::MeetSession& session = window.session();
         expect(u"frmRun"_s, [&prompt, &session](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt, &session] {
                 workingIn() = run;
                 auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
                 if (!heat)
                     return;
                 check(typedOnAnotherComputer(session, 1, u"11.01"_s), u"the other computer stores lane 1"_s);
                 expectA<QMessageBox>(u"lane 1's refusal"_s, [&session](QMessageBox*) {
                     for (int lane = 2; lane <= 8; ++lane)
                         check(typedOnAnotherComputer(session, lane, u"11.0"_s + QString::number(lane)),
                               u"the other computer stores lane "_s + QString::number(lane) + u" meanwhile"_s);
                 });
                 QString times;
                 for (int lane = 1; lane <= 8; ++lane)
                     times += u"12.0"_s + QString::number(lane) + u'\r';
                 typeOnDisplay(heat, QStringList{u"F6"_s} + keyNames(times), [run, heat, &prompt] {
                     check(QApplication::activeModalWidget() != run, u"lane 1's refusal waits with the keys typed on"_s);
                     answerOnDisplay(heat, [run, heat, &prompt] {
                         // The lanes refused for the keys typed on are named once they have gone.
                         expectA<QMessageBox>(u"the lanes' refusal"_s, [run, heat, &prompt](QMessageBox*) {
                             answerOnDisplay(heat, [run, &prompt] {
                                 check(waitUntil([] { return !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }),
                                       u"both messages answered"_s);
                                 check(prompt.texts().size() == 2 && prompt.texts().at(0).startsWith(u"Lane 1 (Lane1A, Pat)"_s)
                                           && prompt.texts().at(1).contains(u"\rLane 2 (Lane1B, Pat): 11.02 (yours: 12.02)\r"_s)
                                           && prompt.texts().at(1).contains(u"\rLane 8 (Lane1H, Pat): 11.08 (yours: 12.08)\r"_s),
                                       u"lane 1, then lanes 2 to 8 once the keys have gone: "_s + prompt.texts().join(u'|'));
                                 closeRun(run);
                             });
                         });
                     });
                 }, 25);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

// Two computers type one heat at 40 keys a second on a real display: the times typed on past the
// message on lane 1 were typed for empty lanes, and none is stored over the other computer's.
TEST_F(EndToEnd, TimesTypedOnADisplayPastAnotherComputersTimeAreNeverStoredOverItsLanes)
{
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << display.error().toStdString();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 athletes[8] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 ptr = addEvent(file, {{"Num_prelanes", 8}});
        for (int lane = 1; lane <= 8; ++lane)
            athletes[lane - 1] = addEntrant(file, ptr, u"Lane1"_s + QChar(u'A' + lane - 1), {{"Fin_heat", 1}, {"Fin_lane", lane}});
    }
    openMethod = u"1"_s;
    runOnDisplay(environment, display);
    ASSERT_TRUE(run(u"xacross"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    for (const qint64 athlete : athletes)
        stored << QString::number(file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athlete})
                                      ->value(u"Fin_Time"_s).toDouble(), 'f', 2);
    EXPECT_EQ(stored.join(u' ').toStdString(), "11.01 11.02 11.03 11.04 11.05 11.06 11.07 11.08");
}

// The lanes the other copy stores (E2E_OTHER_LANES, "5 6 7 8"), in both copies' walks.
QList<int> otherCopysLanes()
{
    QList<int> lanes;
    for (const QString& lane : env("E2E_OTHER_LANES").split(u' ', Qt::SkipEmptyParts))
        lanes << lane.toInt();
    return lanes;
}

const WalkRegistration twoCopiesWalks{
    // Copy A of a meet shared with copy B: the run screen on the 100 m's heat, and where its grid
    // lies on the display ("ready X Y"). The test types F6 and the eight times on the display's
    // keyboard (A held busy meanwhile, or not) while B stores its lanes; the one message naming
    // them, once the keys have gone, is answered on the display as an official does, having looked.
    {u"xblind"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 workingIn() = run;
                 auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
                 if (!heat)
                     return;
                 check(becomesActive(run), u"the run screen has the keyboard"_s);
                 const QList<int> lanes = otherCopysLanes();
                 const QString told = lanes.size() == 1 ? oneLaneTold(lanes.first(), u"12.0"_s + QString::number(lanes.first()))
                                                        : lanesTold(lanes, u"12.0"_s);
                 auto answered = std::make_shared<bool>(false);
                 expectA<QMessageBox>(u"the lanes' refusal"_s, [run, heat, &prompt, told, answered](QMessageBox*) {
                     answerOnDisplay(heat, [run, &prompt, told, answered] {
                         *answered = true;
                         check(prompt.texts() == QStringList{told},
                               u"B's lanes named once the keys had gone: "_s + prompt.texts().join(u'|'));
                         closeRun(run);
                     });
                 });
                 const QPoint at = heat->mapToGlobal(heat->rect().center());
                 std::cout << "ready " << at.x() << ' ' << at.y() << std::endl;
                 onceTheTestSays(run, u"typed"_s, [run, answered] {
                     QTimer::singleShot(20000, run, [run, answered] {
                         if (*answered)
                             return;
                         check(false, u"a message named B's lanes once the keys had gone"_s);
                         closeRun(run);
                     });
                 });
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Copy B, started in another home folder: the first home's meet opened shared as Run 2, its
    // run screen on the same heat ("holding"); once the test says "store", its lanes' times typed
    // into its heat grid ("stored"); closed once the test says "released". Nothing is said to it.
    {u"otherstores"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expected().clear();
         openFirstHomesMeetAsRun2(window);
         prompt.clear();
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 settle();
                 workingIn() = run;
                 std::cout << "holding" << std::endl;
                 onceTheTestSays(run, u"store"_s, [run, &prompt] {
                     for (const int lane : otherCopysLanes())
                         typeResult(run, lane, othersTime(lane));
                     std::cout << "stored" << std::endl;
                     onceTheTestSays(run, u"released"_s, [run, &prompt] {
                         check(prompt.texts().isEmpty(), u"B was told nothing: "_s + prompt.texts().join(u'|'));
                         workingIn() = nullptr;
                         closeRun(run);
                     });
                 });
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

// Two copies of the program on one shared meet, both on the 100 m's heat of eight: copy A on a
// real display, its official typing F6 and the eight times blind at 25 ms a key; copy B (another
// user's home folder) storing times in lanes of its own. `stalled`: A is held busy for two seconds
// (stopped, as by a slow shared folder or a moment of load) while the keys are typed, and B stores
// lanes 5 to 8 meanwhile; else A takes the keys as they come and B stores lane 8 while they do.
struct TwoCopiesCase {
    const char* name;
    bool stalled;
    bool windowManager;
};
void PrintTo(const TwoCopiesCase& c, std::ostream* os) { *os << c.name; }

class TwoCopiesOnADisplay : public EndToEnd, public ::testing::WithParamInterface<TwoCopiesCase> {};

const TwoCopiesCase twoCopiesCases[] = {
    {"Stalled", true, false},
    {"StalledUnderAWindowManager", true, true},
    {"AtPace", false, false},
    {"AtPaceUnderAWindowManager", false, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, TwoCopiesOnADisplay, ::testing::ValuesIn(twoCopiesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys judged by when they were typed: a time typed for a lane where the heat showed nothing is
// never stored over the other copy's time, though this copy's own store of lane 1 reads that
// time into the heat before it takes those keys; its other lanes take the times typed for them,
// and one message names the other copy's lanes once the keys have gone.
TEST_P(TwoCopiesOnADisplay, TimesTypedBlindAreJudgedByWhenTheyWereTypedAndNeverReplaceTheOtherCopysTimes)
{
    const TwoCopiesCase& c = GetParam();
    const Desktop desktop(c.windowManager);
    ASSERT_TRUE(desktop.error().isEmpty()) << desktop.error().toStdString();
    const VirtualDisplay& display = desktop.display();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 athletes[8] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 ptr = addEvent(file, {{"Num_prelanes", 8}});
        for (int lane = 1; lane <= 8; ++lane)
            athletes[lane - 1] = addEntrant(file, ptr, u"Lane"_s + QChar(u'A' + lane - 1), {{"Fin_heat", 1}, {"Fin_lane", lane}});
    }
    openMethod = u"1"_s;
    const QList<int> othersLanes = c.stalled ? QList<int>{5, 6, 7, 8} : QList<int>{8};
    QStringList lanes;
    for (const int lane : othersLanes)
        lanes << QString::number(lane);
    environment.insert(u"E2E_OTHER_LANES"_s, lanes.join(u' '));
    QProcess other;
    start(other, u"otherstores"_s, monthFirst, QDir(home.path()).filePath(u"other-user"_s));
    QByteArray otherSaid;
    ASSERT_TRUE(awaitSaid(other, otherSaid, "holding")) << otherSaid.toStdString() << other.readAllStandardError().toStdString();

    runOnDisplay(environment, display);
    QProcess typing;
    start(typing, u"xblind"_s, monthFirst);
    QByteArray typingSaid;
    ASSERT_TRUE(awaitSaid(typing, typingSaid, "ready ")) << typingSaid.toStdString()
                                                         << typing.readAllStandardError().toStdString();
    const QList<QByteArray> at = typingSaid.mid(typingSaid.indexOf("ready ") + 6).split('\n').first().split(' ');
    ASSERT_EQ(at.size(), 2) << typingSaid.toStdString();

    // The official's keys, from the display's own keyboard at the official's pace.
    QString times;
    for (int lane = 1; lane <= 8; ++lane)
        times += u"12.0"_s + QString::number(lane) + u'\r';
    QProcess keyboard;
    QProcessEnvironment keys = QProcessEnvironment::systemEnvironment();
    keys.insert(u"DISPLAY"_s, display.name());
    keyboard.setProcessEnvironment(keys);
    const QStringList typed = QStringList{u"-n"_s, u"-10"_s, u"xdotool"_s, u"mousemove"_s, QString::fromLatin1(at[0]),
                                          QString::fromLatin1(at[1]), u"sleep"_s, u"0.3"_s, u"key"_s, u"--delay"_s,
                                          u"25"_s, u"F6"_s}
                              + keyNames(times);
    const pid_t a = pid_t(typing.processId());
    // A goes on whatever becomes of the test.
    struct GoesOn {
        QProcess& a;
        ~GoesOn()
        {
            if (a.state() != QProcess::NotRunning)
                ::kill(pid_t(a.processId()), SIGCONT);
        }
    } goesOn{typing};
    QElapsedTimer stalled;
    if (c.stalled) {
        ASSERT_EQ(::kill(a, SIGSTOP), 0);
        stalled.start();
        tell(u"store"_s);
    }
    keyboard.start(u"nice"_s, typed);
    ASSERT_TRUE(keyboard.waitForStarted(10000));
    if (!c.stalled) {
        // B stores lane 8 while A takes lanes 1 and 2.
        QThread::msleep(450);
        tell(u"store"_s);
    }
    ASSERT_TRUE(keyboard.waitForFinished(30000)) << "xdotool";
    EXPECT_EQ(keyboard.exitCode(), 0) << keyboard.readAllStandardError().toStdString();
    ASSERT_TRUE(awaitSaid(other, otherSaid, "stored")) << otherSaid.toStdString();
    if (c.stalled) {
        while (stalled.elapsed() < 2000)
            QThread::msleep(20);
        ASSERT_EQ(::kill(a, SIGCONT), 0);
    }
    tell(u"typed"_s);
    const ::testing::AssertionResult typingRan = finish(typing, u"xblind"_s, monthFirst);
    std::cout << typingSaid.toStdString();
    tell(u"released"_s);
    const ::testing::AssertionResult otherRan = finish(other, u"otherstores"_s, monthFirst);
    std::cout << otherSaid.toStdString();
    EXPECT_TRUE(typingRan);
    EXPECT_TRUE(otherRan);

    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    QStringList expected;
    for (int lane = 1; lane <= 8; ++lane) {
        const double time = file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athletes[lane - 1]})
                                ->toDouble(u"Fin_Time"_s);
        stored << (time > 0 ? QString::number(time, 'f', 2) : u"-"_s);
        expected << (othersLanes.contains(lane) ? othersTime(lane) : u"12.0"_s + QString::number(lane));
    }
    EXPECT_EQ(stored.join(u' ').toStdString(), expected.join(u' ').toStdString());
}

TEST_F(EndToEnd, EightLaneTimesTypedAfterAdjustAndAfterCtrlF5ReachTheRunScreenOnADisplayWithoutAWindowManager)
{
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << display.error().toStdString();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 athletes[3][8] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET check_times = 1"_s);
        for (int event = 1; event <= 3; ++event) {
            const qint64 ptr =
                addEvent(file, {{"Event_no", event}, {"Event_dist", event == 2 ? 200.0 : 100.0}, {"Num_prelanes", 8}});
            for (int lane = 1; lane <= 8; ++lane)
                athletes[event - 1][lane - 1] = addEntrant(file, ptr, u"Lane"_s + QString::number(event) + QChar(u'A' + lane - 1),
                                                           {{"Fin_heat", 1}, {"Fin_lane", lane}});
        }
    }
    runOnDisplay(environment, display);
    ASSERT_TRUE(run(u"xadjusttimes"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    for (int event = 1; event <= 3; ++event) {
        QStringList stored;
        QStringList expected;
        for (int lane = 1; lane <= 8; ++lane) {
            const auto row = file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athletes[event - 1][lane - 1]});
            stored << QString::number(row->value(u"Fin_Time"_s).toDouble(), 'f', 2);
            expected << laneTime(event, lane);
        }
        EXPECT_EQ(stored.join(u' '), expected.join(u' ')) << "event " << event;
    }
}

// ---------------------------------------------------------------- keys with Alt on a box looked at

// Each of `keys` pressed on the display's keyboard once the official has looked at the box a
// moment, the keys having paused for longer than the program's pause; `then` runs once the last
// has gone. The keys' process belongs to `over`, a window the answers leave open.
void pressOnceLooked(QWidget* over, QStringList keys, std::function<void()> then)
{
    if (keys.isEmpty()) {
        then();
        return;
    }
    const QString key = keys.takeFirst();
    QTimer::singleShot(ui::AnswerPause.count() + 200, over, [over, key, keys, then] {
        typeOnDisplay(over, {key}, [over, keys, then] { pressOnceLooked(over, keys, then); });
    });
}

// Once no message or question shows any more (or a failure after a while): `then`.
void onceNoBox(QWidget* window, std::function<void()> then)
{
    check(waitUntil([] { return !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }),
          u"the box was answered"_s);
    QTimer::singleShot(800, window, then);
}

QString rankNumbers(QTableView* grid, int rows)
{
    QStringList numbers;
    for (int row = 0; row < rows && grid; ++row)
        numbers << grid->model()->index(row, 1).data().toString().trimmed();
    return numbers.join(u' ');
}

const QString saveNowQuestion = u"Data has changed and has not been saved.\r\rSave Now ?"_s;

// Enter Ranks: 101 to 103 typed, then 999 as the third one's rank: "Invalid rank number."; Alt+D
// (Enter Ranks' Delete) and Alt+O pressed on it once looked at. The list keeps its three runners;
// the rank is typed again, and Save stores them.
Walk ranksAltDWalk()
{
    return [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        inModule(window, [&prompt](QWidget* module) {
            expectEnterRanks([&prompt](const QPointer<QWidget>& ranks, const QPointer<QTableView>& grid) {
                workingIn() = ranks;
                typeOnDisplay(grid, keyNames(u"101\r102\r103\r"_s), [ranks, grid, &prompt] {
                    clickGridCell(grid, 2, 0);
                    settle();
                    expectA<QMessageBox>(u"the rank's refusal"_s, [ranks, grid, &prompt](QMessageBox*) {
                        pressOnceLooked(ranks, {u"alt+d"_s, u"alt+o"_s}, [ranks, grid, &prompt] {
                            onceNoBox(ranks, [ranks, grid, &prompt] {
                                check(prompt.texts() == QStringList{u"Invalid rank number."_s},
                                      u"only the refusal showed: "_s + prompt.texts().join(u'|'));
                                check(rankNumbers(grid, 3) == u"101 102 103"_s,
                                      u"Alt+D on the message deleted no runner: "_s + rankNumbers(grid, 3));
                                typeOnDisplay(grid, keyNames(u"3\r"_s), [ranks, &prompt] {
                                    click(ranks, u"cmdSave"_s);
                                    click(ranks, u"cmdClose"_s);
                                    check(prompt.texts().size() == 1, u"Save stored at once: "_s + prompt.texts().join(u'|'));
                                });
                            });
                        });
                    });
                    typeOnDisplay(grid, keyNames(u"999\r"_s), [] {});
                });
            });
            trigger(module, u"mnuRanks"_s);
            trigger(module, u"mnuClose"_s);
        });
    };
}

// Enter Ranks: 101 typed, then Close: "Save Now ?"; Alt+C pressed on it once looked at is its
// Cancel: the list stays, and Enter Ranks' own Close (Alt+C) does not ask again. Save stores it.
Walk ranksAltCWalk()
{
    return [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        inModule(window, [&prompt](QWidget* module) {
            expectEnterRanks([&prompt](const QPointer<QWidget>& ranks, const QPointer<QTableView>& grid) {
                workingIn() = ranks;
                typeOnDisplay(grid, keyNames(u"101\r"_s), [ranks, grid, &prompt] {
                    expectA<QMessageBox>(u"the question on the unsaved list"_s, [ranks, grid, &prompt](QMessageBox*) {
                        pressOnceLooked(ranks, {u"alt+c"_s}, [ranks, grid, &prompt] {
                            onceNoBox(ranks, [ranks, grid, &prompt] {
                                check(prompt.texts() == QStringList{saveNowQuestion},
                                      u"Cancel keeps the list, asked once: "_s + prompt.texts().join(u'|'));
                                check(ranks && ranks->isVisible(), u"Cancel keeps Enter Ranks open"_s);
                                check(rankNumbers(grid, 1) == u"101"_s, u"the list as typed: "_s + rankNumbers(grid, 1));
                                click(ranks, u"cmdSave"_s);
                                click(ranks, u"cmdClose"_s);
                            });
                        });
                    });
                    QMetaObject::invokeMethod(ranks, [ranks] { click(ranks, u"cmdClose"_s); }, Qt::QueuedConnection);
                });
            });
            trigger(module, u"mnuRanks"_s);
            trigger(module, u"mnuClose"_s);
        });
    };
}

// Enter Times: 18:05.2 and ABC typed: "ABC meaning unclear, re-enter, please !"; Alt+S (Enter
// Times' Save) and Enter pressed on it once looked at. Nothing is saved until Save is clicked.
Walk timesAltSWalk()
{
    return [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        inModule(window, [&window, &prompt](QWidget* module) {
            expectEnterTimes([&window, &prompt](const QPointer<QWidget>& times, const QPointer<QTableView>& grid) {
                workingIn() = times;
                expectA<QMessageBox>(u"the time's refusal"_s, [&window, times, &prompt](QMessageBox*) {
                    pressOnceLooked(times, {u"alt+s"_s, u"Return"_s}, [&window, times, &prompt] {
                        onceNoBox(times, [&window, times, &prompt] {
                            check(prompt.texts() == QStringList{u"ABC meaning unclear, re-enter, please !"_s},
                                  u"only the refusal showed: "_s + prompt.texts().join(u'|'));
                            check(window.session().MeetDatabase().select(u"SELECT * FROM CCtime"_s).empty(),
                                  u"Alt+S on the message saved nothing"_s);
                            // The refused time is open again, to correct; Esc leaves it as it was.
                            const auto* open = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                            check(open && open->text().trimmed() == u"ABC"_s,
                                  u"the refused time is open again: "_s + (open ? open->text() : u"no cell open"_s));
                            typeOnDisplay(times, {u"Escape"_s}, [times] {
                                click(times, u"cmdSave"_s);
                                click(times, u"cmdClose"_s);
                            });
                        });
                    });
                });
                typeOnDisplay(grid, keyNames(u"18:05.2\rABC\r"_s), [] {});
            });
            trigger(module, u"mnuTimes"_s);
            trigger(module, u"mnuClose"_s);
        });
    };
}

// Esc on the main window: "Exit VELMORA ?". With `typedAhead`, Alt+W (the Web menu) typed at
// once after the Esc, before the question can have been seen, and No with Alt+N once looked at:
// the Web menu opens, as it was typed for. Else Alt+W and Alt+N both pressed on the question once
// looked at: No, and nothing opens.
Walk exitAltWWalk(bool typedAhead)
{
    return [typedAhead](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        workingIn() = &window;
        bool done = false;
        expectA<QMessageBox>(u"the exit question"_s, [&done, &prompt, &window, typedAhead](QMessageBox*) {
            const QStringList keys = typedAhead ? QStringList{u"alt+n"_s} : QStringList{u"alt+w"_s, u"alt+n"_s};
            pressOnceLooked(&window, keys, [&done, &prompt, &window, typedAhead] {
                onceNoBox(&window, [&done, &prompt, &window, typedAhead] {
                    if (typedAhead)
                        waitUntil([] { return QApplication::activePopupWidget() != nullptr; });
                    QWidget* popup = QApplication::activePopupWidget();
                    const auto* menu = qobject_cast<QMenu*>(popup);
                    if (typedAhead)
                        check(menu && menu->title() == u"&Web"_s,
                              u"Alt+W typed before the question was seen opened the Web menu: "_s
                                  + (popup ? popup->objectName() : QString()));
                    else
                        check(!popup, u"nothing opened behind the question: "_s + (popup ? popup->objectName() : QString()));
                    if (popup)
                        popup->close();
                    check(QApplication::activeModalWidget() == nullptr, u"no window opened behind the question"_s);
                    check(window.isVisible(), u"No keeps the program open"_s);
                    check(prompt.texts() == QStringList{u"Exit VELMORA ?"_s},
                          u"only the question showed: "_s + prompt.texts().join(u'|'));
                    done = true;
                });
            });
        });
        typeOnDisplay(&window, typedAhead ? QStringList{u"Escape"_s, u"alt+w"_s} : QStringList{u"Escape"_s}, [] {}, 25);
        check(waitUntil([&done] { return done; }), u"the walk came to its end"_s);
        workingIn() = nullptr;
    };
}

// High Jump Heights in a meet shared with another computer, the cursor in the empty bar height 3
// (with 1.95 typed into it when `typedHeight`); the other computer stores 1.90 there. Then Stone's
// cell at 1.80 clicked on the display and XO, Tab, O, Tab typed at once: each code lands in its
// cell, past the message on 1.95 answered once looked at; a cell left as it was says nothing.
Walk heightsClickWalk(bool typedHeight)
{
    const QStringList said =
        typedHeight ? QStringList{u"Bar height 3: another computer stored 1.90 here meanwhile.\rYour 1.95 was not "
                                  u"stored; the series now shows what the meet holds."_s}
                    : QStringList{};
    return [typedHeight, said](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
        const database::MeetSession& session = window.session();
        const Walk heights = fieldSeriesWalk(
            u"frmRunFieldVertSeries"_s, u"the heights"_s,
            [&session, typedHeight](QWidget* dialog) {
                check(becomesActive(dialog), u"the heights window has the keyboard"_s);
                workingIn() = dialog;
                const QPointer<QTableView> bars = child<QTableView>(dialog, u"TDBGridHts"_s);
                const QPointer<QTableView> codes = child<QTableView>(dialog, u"TDBGridSeries"_s);
                if (!bars || !codes)
                    return;
                clickGridCell(bars, 0, 2);
                settle();
                const auto clickStone = [&session, dialog, codes, typedHeight] {
                    check(barHeightOnAnotherComputer(session, 2, 190), u"the other computer stores bar height 3"_s);
                    if (typedHeight)
                        expectA<QMessageBox>(u"the height's refusal"_s, [](QMessageBox*) {});
                    const QPoint stone = codes->visualRect(codes->model()->index(0, 4)).center();
                    typeOnDisplay(codes->viewport(), keyNames(u"xo\to\t"_s), [dialog, codes, typedHeight] {
                        const auto close = [dialog, codes] {
                            const QString shown = codes->model()->index(0, 4).data().toString().trimmed() + u' '
                                                  + codes->model()->index(0, 5).data().toString().trimmed();
                            check(shown == u"XO O"_s, u"Stone's codes in their cells: "_s + shown);
                            click(dialog, u"cmdClose"_s);
                        };
                        if (!typedHeight) {
                            close();
                            return;
                        }
                        check(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr,
                              u"the refusal waits with the codes typed on"_s);
                        answerOnDisplay(codes, [dialog, close] { onceNoBox(dialog, close); });
                    }, 25, stone);
                };
                if (typedHeight)
                    typeOnDisplay(bars, keyNames(u"1.95"_s), clickStone);
                else
                    clickStone();
            },
            said);
        heights(window, prompt);
    };
}

const WalkRegistration boxLookedAtWalks{
    {u"xranks-altd"_s, ranksAltDWalk()},
    {u"xranks-altc"_s, ranksAltCWalk()},
    {u"xtimes-alts"_s, timesAltSWalk()},
    {u"xexit-altw"_s, exitAltWWalk(false)},
    {u"xexit-altw-ahead"_s, exitAltWWalk(true)},
    {u"xheights-left"_s, heightsClickWalk(false)},
    {u"xheights-typed"_s, heightsClickWalk(true)},
};

struct AltCase {
    QString walk;
    bool race;          // on the cross-country race of runners 101 to 103
    const char* stored; // what the race holds afterwards: its ranks, or its times' count
};

void PrintTo(const AltCase& c, std::ostream* os) { *os << c.walk.toStdString(); }

class AltOnABoxLookedAt : public RealDisplay, public ::testing::WithParamInterface<AltCase> {};

const AltCase altCases[] = {
    {u"xranks-altd"_s, true, "ranks 101 102 103"},
    {u"xranks-altc"_s, true, "ranks 101"},
    {u"xtimes-alts"_s, true, "times 1"},
    {u"xexit-altw"_s, false, ""},
    {u"xexit-altw-ahead"_s, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Boxes, AltOnABoxLookedAt, ::testing::ValuesIn(altCases),
                         [](const ::testing::TestParamInfo<AltCase>& info) {
                             QString name = info.param.walk.mid(1);
                             name.replace(u'-', u'_');
                             return name.toStdString();
                         });

// A key with Alt pressed on a box the official has looked at is the box's: its button's letter
// presses it (OK and Cancel have theirs), any other does nothing, and none reaches the window
// behind once the box has closed; one typed before the box was seen goes on where it was typed for.
TEST_P(AltOnABoxLookedAt, IsTheBoxsAloneAndNeverReachesTheWindowBehind)
{
    const AltCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    if (c.race) {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEvent(file, {{"Event_no", 5}, {"Event_dist", 5000.0}, {"Event_Type", "C"}, {"Event_stat", "U"},
                        {"Num_prelanes", 10}});
        for (int number = 101; number <= 103; ++number)
            addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Runner"_s + QString::number(number)}, {"First_name", "Pat"},
                                            {"Ath_Sex", "M"}, {"Comp_no", number}});
    }
    useDisplay();
    ASSERT_TRUE(run(c.walk, monthFirst));
    if (!c.race)
        return;
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList ranks;
    for (const db::Row& row : file.select(u"SELECT a.Comp_no FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no "
                                          u"ORDER BY r.Chute_rank"_s))
        ranks << row.text(u"Comp_no"_s).trimmed();
    const qsizetype times = qsizetype(file.select(u"SELECT * FROM CCtime"_s).size());
    const QString stored = ranks.isEmpty() ? u"times "_s + QString::number(times) : u"ranks "_s + ranks.join(u' ');
    EXPECT_EQ(stored.toStdString(), c.stored);
}

class HeightsOnADisplay : public RealDisplay, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Clicks, HeightsOnADisplay, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "AfterARefusedHeight" : "AfterAnEmptyHeightLeftAsItWas");
});

// Two computers on one flight's High Jump Heights: the codes typed at once after a click on
// Stone's cell land in their cells, whether the cell left had been typed into (its height refused
// as the other computer's) or not (nothing said).
TEST_P(HeightsOnADisplay, CodesTypedAtOnceAfterAClickLandInTheirCells)
{
    const bool typedHeight = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 stone = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        stone = addHighJumpOfTwo(file, u"Stone"_s, u"Abel"_s, {180, 185}).first;
    }
    openMethod = u"1"_s;
    useDisplay();
    ASSERT_TRUE(run(typedHeight ? u"xheights-typed"_s : u"xheights-left"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(heightCodes(file, stone).join(u", "_s).toStdString(), "180 XO, 185 O");
    const auto bars = file.selectFirst(u"SELECT h1_dist, h2_dist, h3_dist FROM SeriesVertColumns"_s);
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(bars->toInt(u"h1_dist"_s)).arg(bars->toInt(u"h2_dist"_s))
                  .arg(bars->toInt(u"h3_dist"_s)).toStdString(),
              "180 185 190");
}

// ---------------------------------------------------------------- legs typed in one batch

// The keys pressed on the display's keyboard, one every 25 ms, while the program's own thread
// waits for the typing to end: they wait in the display and reach the program at once.
void typeWhileBusy(const QStringList& keys)
{
    QProcess keyboard;
    keyboard.start(u"xdotool"_s, QStringList{u"key"_s, u"--delay"_s, u"25"_s} + keys);
    check(keyboard.waitForFinished(30000) && keyboard.exitStatus() == QProcess::NormalExit && keyboard.exitCode() == 0,
          u"xdotool typed the keys: "_s + QString::fromLocal8Bit(keyboard.readAllStandardError()));
}

// The first four legs' competitor numbers as a legs grid shows them in its Finals Comp# column.
QString legNumbers(QTableView* legs)
{
    QStringList numbers;
    for (int row = 0; legs && row < 4; ++row)
        numbers << legs->model()->index(row, roster::LegCol::FinComp).data().toString().trimmed();
    return numbers.join(u'|');
}

// Once the test has typed the keys while the program was stopped, and they have done their work
// on `screen`'s legs grid (found by `screen` then, a refusal answered on the display once looked
// at): the legs show E2E_LEGS_SHOWN, nothing but E2E_LEGS_SAID was said, and `leaving`, typed on
// the display while the program is busy, leaves the screen; `then` follows.
void legsLanded(QWidget* context, std::function<QWidget*()> screen, ui::ScriptedPrompt& prompt,
                const QStringList& leaving, std::function<void()> then)
{
    const QStringList said = env("E2E_LEGS_SAID").isEmpty() ? QStringList{} : QStringList{env("E2E_LEGS_SAID")};
    onceTheTestSays(context, u"typed"_s, [context, screen, said, leaving, then, &prompt] {
        const auto legsOf = [screen]() -> QTableView* {
            QWidget* shown = screen();
            return shown ? shown->findChild<QTableView*>(u"TDBGridPreFinNames"_s) : nullptr;
        };
        const auto done = [legsOf] {
            return expected().empty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget())
                   && legNumbers(legsOf()) == env("E2E_LEGS_SHOWN");
        };
        onceItHolds(context, u"the keys landed in their legs"_s, done, [screen, legsOf, said, leaving, then, &prompt] {
            check(legNumbers(legsOf()) == env("E2E_LEGS_SHOWN"), u"the legs show: "_s + legNumbers(legsOf()));
            check(prompt.texts() == said, u"said: "_s + prompt.texts().join(u'|'));
            const QPointer<QWidget> left(screen());
            typeWhileBusy(leaving);
            onceItHolds(qApp, u"the keys left the screen"_s, [left] { return !left || !left->isVisible(); }, [then] {
                workingIn() = nullptr;
                then();
            });
        });
    });
}

// The refusal of a number typed into the legs of the screen `screen` finds, when E2E_LEGS_SAID
// names one: answered on the display once looked at.
void expectLegRefusal(std::function<QWidget*()> screen)
{
    if (env("E2E_LEGS_SAID").isEmpty())
        return;
    expectA<QMessageBox>(u"the number's refusal"_s, [screen](QMessageBox* box) {
        QWidget* shown = screen();
        QWidget* legs = shown ? shown->findChild<QTableView*>(u"TDBGridPreFinNames"_s) : nullptr;
        answerOnDisplay(legs ? legs : static_cast<QWidget*>(box), [] {});
    });
}

// A legs grid (the Relay Names dialog's or the relays screen's) on `screen`: leg 1's Finals
// Comp# cell clicked on the display; once its editor has the keyboard, "ready", and the test
// types the legs' numbers while the program is stopped, then says "typed"; then as legsLanded.
void legsTypedInOneBatch(QWidget* screen, ui::ScriptedPrompt& prompt, const QStringList& leaving,
                         std::function<void()> then)
{
    workingIn() = screen;
    const QPointer<QTableView> legs = child<QTableView>(screen, u"TDBGridPreFinNames"_s);
    if (!legs) {
        then();
        return;
    }
    const QPointer<QWidget> shown(screen);
    expectLegRefusal([shown] { return shown.data(); });
    const QPoint leg1 = legs->visualRect(legs->model()->index(0, roster::LegCol::FinComp)).center();
    const auto editing = [legs] {
        const QWidget* focus = QApplication::focusWidget();
        return legs && focus && focus->objectName() == u"legEditor"_s && legs->isAncestorOf(focus);
    };
    typeOnDisplay(legs->viewport(), {}, [screen, shown, editing, leaving, then, &prompt] {
        onceItHolds(screen, u"leg 1's number opens for typing"_s, editing, [screen, shown, leaving, then, &prompt] {
            std::cout << "ready" << std::endl;
            legsLanded(screen, [shown] { return shown.data(); }, prompt, leaving, then);
        });
    }, 40, leg1);
}

// `window` with the pointer resting over it (no click): "ready", and the test types while the
// program is stopped the keys that open `screenName` and name its legs; then as legsLanded.
void legsTypedWithTheKeyThatOpens(QWidget* window, const QString& screenName, ui::ScriptedPrompt& prompt,
                                  const QStringList& leaving, std::function<void()> then)
{
    workingIn() = window;
    // Watched for here rather than expected before the refusal: the keys may bring that up
    // before the watch on windows has seen the screen.
    const auto opened = std::make_shared<QPointer<QWidget>>();
    auto* watch = new QTimer(window);
    QObject::connect(watch, &QTimer::timeout, window, [watch, opened, screenName] {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->objectName() == screenName && shown->isVisible()) {
                *opened = shown;
                workingIn() = shown;
                watch->stop();
                watch->deleteLater();
                return;
            }
        }
    });
    watch->start(5);
    const auto screen = [opened] { return opened->data(); };
    expectLegRefusal(screen);
    typeOnDisplay(window, {}, [window, screen, leaving, then, &prompt] {
        std::cout << "ready" << std::endl;
        legsLanded(window, screen, prompt, leaving, then);
    });
}

// Relays from the main window's menu: `act` once the screen has the keyboard.
void onRelaysScreen(shell::frmVelmora& window, std::function<void(QWidget*)> act)
{
    check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
    expect(u"frmRelays"_s, [act](QWidget* relays) {
        QTimer::singleShot(0, relays, [relays, act] {
            check(becomesActive(relays), u"the relays screen has the keyboard"_s);
            act(relays);
        });
    });
    menu(window, u"mnuRelays"_s);
}

const WalkRegistration legsBatchWalks{
    // The run screen on the relay's final, Ctrl+R typed on the display: Relay Names on the heat's
    // first relay, its legs typed in one batch; Esc leaves it, and the run screen closes.
    {u"xrelaynames-batch"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 check(becomesActive(run), u"the run screen has the keyboard"_s);
                 workingIn() = run;
                 expect(u"frmRelayNames"_s, [run, &prompt](QWidget* dialog) {
                     QTimer::singleShot(0, dialog, [run, dialog, &prompt] {
                         check(becomesActive(dialog), u"Relay Names has the keyboard"_s);
                         legsTypedInOneBatch(dialog, prompt, {u"Escape"_s}, [run] { closeRun(run); });
                     });
                 });
                 typeOnDisplay(run, {u"ctrl+r"_s}, [] {});
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // The relays screen on the relay's first team: its legs typed in one batch; Esc closes the
    // cell left open, and Esc typed with it the screen.
    {u"xrelays-batch"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRelaysScreen(window, [&prompt](QWidget* relays) {
             legsTypedInOneBatch(relays, prompt, {u"Escape"_s, u"Escape"_s}, [] {});
         });
     }},
    // The run screen on the relay's final with the keyboard: Ctrl+R, F6 and the legs typed at
    // once, so that Relay Names opens on the heat's first relay with them on their way to it;
    // Esc leaves it, and the run screen closes.
    {u"xrelaynames-opened"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 check(becomesActive(run), u"the run screen has the keyboard"_s);
                 legsTypedWithTheKeyThatOpens(run, u"frmRelayNames"_s, prompt, {u"Escape"_s}, [run] { closeRun(run); });
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // The main window with the keyboard: Alt+Y (Relays), F8 and the legs typed at once, so that
    // the relays screen opens on the relay's first team with them on their way to it; Esc closes
    // the cell left open, and Esc typed with it the screen.
    {u"xrelays-opened"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         bool done = false;
         legsTypedWithTheKeyThatOpens(&window, u"frmRelays"_s, prompt, {u"Escape"_s, u"Escape"_s}, [&done] { done = true; });
         check(waitUntil([&done] { return done; }), u"the walk came to its end"_s);
     }},
};

// A relay of four teams (competitor numbers 13 to 16 on the first, 23 to 26 on the second...)
// whose final's heat the run screen shows; `keys` the legs' numbers, each ended with Enter: 23
// is not eligible for the first team.
struct LegsBatchCase {
    const char* name;
    QString walk;
    bool windowManager;
    QString keys;
    const char* stored; // the first team's legs read back from the meet: "position:number"
    QString shown;      // the legs grid's numbers afterwards
    QString said;
};
void PrintTo(const LegsBatchCase& c, std::ostream* os) { *os << c.name; }

const QString refusedLeg = u"Invalid Competitor Number or Athlete not eligible."_s;

const LegsBatchCase legsBatchCases[] = {
    {"RelayNames", u"xrelaynames-batch"_s, false, u"13\r14\r15\r16\r"_s, "1:13 2:14 3:15 4:16", u"13|14|15|16"_s, {}},
    {"RelayNamesUnderAWindowManager", u"xrelaynames-batch"_s, true, u"13\r14\r15\r16\r"_s, "1:13 2:14 3:15 4:16",
     u"13|14|15|16"_s, {}},
    {"RelayNamesPastARefusal", u"xrelaynames-batch"_s, false, u"13\r23\r15\r16\r"_s, "1:13 3:15 4:16", u"13||15|16"_s,
     refusedLeg},
    {"RelayNamesPastARefusalUnderAWindowManager", u"xrelaynames-batch"_s, true, u"13\r23\r15\r16\r"_s,
     "1:13 3:15 4:16", u"13||15|16"_s, refusedLeg},
    {"Relays", u"xrelays-batch"_s, false, u"13\r14\r15\r16\r"_s, "1:13 2:14 3:15 4:16", u"13|14|15|16"_s, {}},
    {"RelaysUnderAWindowManager", u"xrelays-batch"_s, true, u"13\r14\r15\r16\r"_s, "1:13 2:14 3:15 4:16",
     u"13|14|15|16"_s, {}},
    {"RelaysPastARefusal", u"xrelays-batch"_s, false, u"13\r23\r15\r16\r"_s, "1:13 3:15 4:16", u"13||15|16"_s,
     refusedLeg},
    {"RelaysPastARefusalUnderAWindowManager", u"xrelays-batch"_s, true, u"13\r23\r15\r16\r"_s, "1:13 3:15 4:16",
     u"13||15|16"_s, refusedLeg},
    // Typed with the key that opens the screen: Ctrl+R and F6 on the run screen, Alt+Y and F8
    // on the main window.
    {"RelayNamesOpenedWithCtrlR", u"xrelaynames-opened"_s, false, u"<ctrl+r><F6>13\r14\r15\r16\r"_s,
     "1:13 2:14 3:15 4:16", u"13|14|15|16"_s, {}},
    {"RelayNamesOpenedWithCtrlRUnderAWindowManager", u"xrelaynames-opened"_s, true,
     u"<ctrl+r><F6>13\r14\r15\r16\r"_s, "1:13 2:14 3:15 4:16", u"13|14|15|16"_s, {}},
    {"RelayNamesOpenedWithCtrlRPastARefusal", u"xrelaynames-opened"_s, false, u"<ctrl+r><F6>13\r23\r15\r16\r"_s,
     "1:13 3:15 4:16", u"13||15|16"_s, refusedLeg},
    {"RelaysOpenedWithAltY", u"xrelays-opened"_s, false, u"<alt+y><F8>13\r14\r15\r16\r"_s, "1:13 2:14 3:15 4:16",
     u"13|14|15|16"_s, {}},
    {"RelaysOpenedWithAltYUnderAWindowManager", u"xrelays-opened"_s, true, u"<alt+y><F8>13\r14\r15\r16\r"_s,
     "1:13 2:14 3:15 4:16", u"13|14|15|16"_s, {}},
};

// The relay of the cases, its four teams' relays in the final's heat: their numbers, by team.
std::vector<qint64> addRelayOfFourTeams(db::Database& file)
{
    std::vector<qint64> relays;
    const qint64 event = addEvent(file, {{"Ind_rel", "R"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                                         {"Event_dist", 400.0}, {"Num_prelanes", 8}, {"Relay_size", 4}});
    for (int t = 1; t <= 4; ++t) {
        const QString name = u"Team"_s + QChar(u'A' + t - 1);
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", name}, {"Team_abbr", name.right(4)}});
        relays.push_back(addMeetRow(file, u"Relay"_s, {{"Event_ptr", event}, {"Team_no", team}, {"Team_ltr", "A"},
                                                       {"Rel_sex", "F"}, {"Fin_heat", 1}, {"Fin_lane", t + 2}}));
        for (int leg = 1; leg <= 4; ++leg)
            addMeetRow(file, u"Athlete"_s, {{"Last_name", name + QString::number(leg)}, {"First_name", "Ana"},
                                            {"Ath_Sex", "F"}, {"Ath_age", 16}, {"Team_no", team},
                                            {"Comp_no", t * 10 + 2 + leg}});
    }
    return relays;
}

class LegsInOneBatch : public EndToEnd, public ::testing::WithParamInterface<LegsBatchCase> {};

INSTANTIATE_TEST_SUITE_P(Legs, LegsInOneBatch, ::testing::ValuesIn(legsBatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The legs' numbers typed at pace while the program is stopped reach it at once, as on a loaded
// computer: each number lands in the leg it was typed for, and a refused one is named once, the
// numbers after it in their own legs.
TEST_P(LegsInOneBatch, EveryNumberLandsInTheLegItWasTypedFor)
{
    const LegsBatchCase& c = GetParam();
    const Desktop desktop(c.windowManager);
    ASSERT_TRUE(desktop.error().isEmpty()) << desktop.error().toStdString();
    const VirtualDisplay& display = desktop.display();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 firstRelay = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        firstRelay = addRelayOfFourTeams(file).front();
    }
    runOnDisplay(environment, display);
    environment.insert(u"E2E_LEGS_SHOWN"_s, c.shown);
    environment.insert(u"E2E_LEGS_SAID"_s, c.said);
    QProcess program;
    start(program, c.walk, monthFirst);
    QByteArray said;
    // The official's keys, from the display's own keyboard at forty a second, while the program
    // takes none of them.
    const QString typed = pressedWhileStopped(program, display, said, keyNames(c.keys), out());
    EXPECT_TRUE(typed.isEmpty()) << typed.toStdString();
    const ::testing::AssertionResult ran = finish(program, c.walk, monthFirst);
    std::cout << said.toStdString();
    EXPECT_TRUE(ran);

    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList legs;
    for (const db::Row& row : file.select(u"SELECT r.Pos_no, a.Comp_no FROM RelayNames r JOIN Athlete a ON a.Ath_no = "
                                          u"r.Ath_no WHERE r.Relay_no = ? AND r.Event_round = 'F' ORDER BY r.Pos_no"_s,
                                          {firstRelay}))
        legs << row.text(u"Pos_no"_s) + u':' + row.text(u"Comp_no"_s).trimmed();
    EXPECT_EQ(legs.join(u' ').toStdString(), c.stored);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM RelayNames WHERE Relay_no <> "_s + QString::number(firstRelay)), "0");
}

// ---------------------------------------------------------------- entry times typed in one batch

// The four relays' entry times as typed, each ended with Enter.
const QStringList entryTimes{u"45.81"_s, u"46.32"_s, u"47.03"_s, u"48.74"_s};

// The relays screen on the relay: each relay's Entry Time clicked on the display and its time
// typed with Enter, the four in one batch; then Close, the screen having said nothing.
const WalkRegistration entryTimesWalks{
    {u"xrelays-times"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRelaysScreen(window, [&prompt](QWidget* relays) {
             auto* entries = child<QTableView>(relays, u"TDBGridRelEntries"_s);
             if (!entries)
                 return;
             workingIn() = relays;
             QList<OnDisplay> steps;
             for (int row = 0; row < int(entryTimes.size()); ++row)
                 steps.push_back({entries->viewport(), keyNames(entryTimes[row] + u'\r'),
                                  entries->visualRect(entries->model()->index(row, roster::RelCol::Mark)).center()});
             typeInOneBatch(relays, steps, [relays, &prompt] {
                 check(prompt.texts().isEmpty(), u"the relays screen said nothing: "_s + prompt.texts().join(u'|'));
                 workingIn() = nullptr;
                 click(relays, u"cmdClose"_s);
             });
         });
     }},
};

class EntryTimesInOneBatch : public EndToEnd, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Relays, EntryTimesInOneBatch, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "UnderAWindowManager" : "WithoutAWindowManager");
});

// The relays' entry times, each typed with Enter after a click on its relay's Entry Time while
// the program was held up: each is stored for the relay it was typed for.
TEST_P(EntryTimesInOneBatch, EachTimeIsStoredForTheRelayItWasTypedFor)
{
    const Desktop desktop(GetParam());
    ASSERT_TRUE(desktop.error().isEmpty()) << desktop.error().toStdString();
    const VirtualDisplay& display = desktop.display();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    std::vector<qint64> relays;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        relays = addRelayOfFourTeams(file);
    }
    runOnDisplay(environment, display);
    ASSERT_TRUE(run(u"xrelays-times"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    for (const qint64 relay : relays) {
        const auto row = file.selectFirst(u"SELECT ActualSeed_time FROM Relay WHERE Relay_no = ?"_s, {relay});
        stored << (row && !row->isNull(u"ActualSeed_time"_s) ? QString::number(row->toDouble(u"ActualSeed_time"_s), 'f', 2)
                                                              : u"-"_s);
    }
    EXPECT_EQ(stored.join(u' ').toStdString(), entryTimes.join(u' ').toStdString());
}

} // namespace
} // namespace velmora::test
