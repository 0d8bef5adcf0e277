// The run screen on a real X display with no window manager, as a plain X or kiosk session has
// it: no one makes the window left behind active when a window closes, and X gives the keys to
// the window under the pointer; and a question on a desktop with a window manager (openbox). The
// official's keys come from the X server's own test keyboard (XTest, through xdotool), never from
// the test straight into a widget, and the test never makes a window active.
#include "EndToEndSupport.h"

#include "platform/ui/screens/KeysTypedAhead.h"
#include "support/DamagedPages.h"

#include <QMessageBox>
#include <QThread>

namespace velmora::test {
namespace {

// Xvfb on a free display number of its own, for as long as the test lives.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        // -displayfd: the server takes a free number and writes it to its standard output. It
        // stamps each key as it takes it: ahead of the machine's other work (as the keyboard, below).
        m_server.start(u"nice"_s, {u"-n"_s, u"-10"_s, u"Xvfb"_s, u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s,
                                   u"1366x768x24"_s, u"-nolisten"_s, u"tcp"_s});
        if (!m_server.waitForStarted(10000)) {
            m_error = u"Xvfb does not start: "_s + m_server.errorString();
            return;
        }
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains('\n') && m_server.state() == QProcess::Running && waited.elapsed() < 20000) {
            m_server.waitForReadyRead(200);
            said += m_server.readAllStandardOutput();
        }
        bool ok = false;
        const int number = said.trimmed().toInt(&ok);
        if (ok)
            m_name = u":"_s + QString::number(number);
        else
            m_error = u"Xvfb names no display: "_s + QString::fromLocal8Bit(said + m_server.readAllStandardError());
    }
    ~VirtualDisplay()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const QString& name() const { return m_name; }
    const QString& error() const { return m_error; }

private:
    QProcess m_server;
    QString m_name;
    QString m_error;
};

// openbox on the display for as long as the test lives: a desktop with a window manager, which
// frames the windows and gives the keyboard to the window it activates.
class WindowManager {
public:
    explicit WindowManager(const QString& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, display);
        m_manager.setProcessEnvironment(environment);
        m_manager.start(u"openbox"_s, {u"--sm-disable"_s});
        if (!m_manager.waitForStarted(10000)) {
            m_error = u"openbox does not start: "_s + m_manager.errorString();
            return;
        }
        // Managing the display once it answers for its desktops.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000 && m_manager.state() == QProcess::Running) {
            QProcess ask;
            ask.setProcessEnvironment(environment);
            ask.start(u"xdotool"_s, {u"get_desktop"_s});
            if (ask.waitForFinished(5000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0)
                return;
            QThread::msleep(100);
        }
        m_error = u"openbox does not manage the display: "_s + QString::fromLocal8Bit(m_manager.readAllStandardError());
    }
    ~WindowManager()
    {
        if (m_manager.state() == QProcess::NotRunning)
            return;
        m_manager.terminate();
        if (!m_manager.waitForFinished(5000)) {
            m_manager.kill();
            m_manager.waitForFinished(5000);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    const QString& error() const { return m_error; }

private:
    QProcess m_manager;
    QString m_error;
};

// The X key names of what an official types: digits, ".", ":" and '\r' for Enter.
QStringList keyNames(const QString& typed)
{
    QStringList names;
    for (const QChar c : typed) {
        if (c == u'\r')
            names << u"Return"_s;
        else if (c == u'.')
            names << u"period"_s;
        else if (c == u':')
            names << u"colon"_s;
        else
            names << QString(c);
    }
    return names;
}

// The keys pressed on the display's keyboard, one every `delay` ms, with the pointer resting over
// `over` (moving it activates nothing); `then` runs once the last key has gone and the program
// has had time to take it.
void typeOnDisplay(QWidget* over, const QStringList& keys, std::function<void()> then, int delay = 40)
{
    const QPoint at = over->mapToGlobal(over->rect().center());
    // No --sync: it waits for the pointer to move, for ever when it rests there already; the X
    // server moves it before it takes the keys that follow.
    QStringList arguments{u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"sleep"_s,
                          u"0.3"_s, u"key"_s, u"--delay"_s, QString::number(delay)};
    arguments << keys;
    auto* keyboard = new QProcess(over);
    QObject::connect(keyboard, &QProcess::finished, over, [keyboard, over, then](int code, QProcess::ExitStatus status) {
        check(status == QProcess::NormalExit && code == 0,
              u"xdotool typed the keys: "_s + QString::fromLocal8Bit(keyboard->readAllStandardError()));
        keyboard->deleteLater();
        // Every key the server has sent is read before the program is given time to take them:
        // on a loaded machine they may still be on their way when xdotool has ended.
        QGuiApplication::sync();
        QTimer::singleShot(500, over, then);
    });
    // The keys at the official's own pace, ahead of the machine's other work: on a loaded machine
    // a typist held back for longer than a question's pause would press them after a pause. Where
    // the niceness cannot be raised (not root), nice says so and types them as they come.
    keyboard->start(u"nice"_s, QStringList{u"-n"_s, u"-10"_s, u"xdotool"_s} + arguments);
}

QString laneTime(int event, int lane)
{
    if (event == 3)
        return lane == 3 ? u"3.50"_s : u"10.1"_s + QString::number(lane);
    return QString::number(event == 1 ? 10 : 11) + u".5"_s + QString::number(lane);
}

// Waits, the program running, until `window` is the active window; false when it never is.
bool becomesActive(QWidget* window)
{
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != window && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return QApplication::activeWindow() == window;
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
    environment.insert(u"DISPLAY"_s, display.name());
    environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    if (const QString asan = qEnvironmentVariable("ASAN_OPTIONS"); !asan.isEmpty())
        environment.insert(u"ASAN_OPTIONS"_s, asan + u":strict_string_checks=0"_s);
    ASSERT_TRUE(run(u"xexitaltn"_s, monthFirst));
}

// The message a box shows once it is up, the official having looked at it: Enter pressed on the
// display's keyboard with the pointer over `over`; `then` runs once it has gone.
void answerOnDisplay(QWidget* over, std::function<void()> then)
{
    QTimer::singleShot(ui::AnswerPause.count() + 200, over, [over, then] { typeOnDisplay(over, {u"Return"_s}, then); });
}

// A damaged page of the entries met on the run screen, its message answered from the display's
// keyboard; then the keys of E2E_EXIT_KEYS (Ctrl+Q, or Alt+F and X for File, Exit) typed on the
// main window leave the program, which says nothing more.
const WalkRegistration damagedExitWalks{
    {u"xdamagedexit"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         workingIn() = &window;
         expectA<QMessageBox>(u"the damage"_s, [&window](QMessageBox*) { answerOnDisplay(&window, [] {}); });
         expect(u"frmRun"_s, [](QWidget* run) { QTimer::singleShot(0, run, [run] { closeRun(run); }); });
         menu(window, u"mnuRun"_s);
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
        for (int lane = 1; lane <= 4; ++lane)
            addEntrant(file, ptr, u"Lane"_s + QChar(u'A' + lane - 1), {{"Fin_heat", 1}, {"Fin_lane", lane}});
    }
    ASSERT_GT(damageLeafOf(meet(), u"Entry"_s), 0);
    environment.insert(u"DISPLAY"_s, display.name());
    environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    if (const QString asan = qEnvironmentVariable("ASAN_OPTIONS"); !asan.isEmpty())
        environment.insert(u"ASAN_OPTIONS"_s, asan + u":strict_string_checks=0"_s);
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
    environment.insert(u"DISPLAY"_s, display.name());
    environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    if (const QString asan = qEnvironmentVariable("ASAN_OPTIONS"); !asan.isEmpty())
        environment.insert(u"ASAN_OPTIONS"_s, asan + u":strict_string_checks=0"_s);
    ASSERT_TRUE(run(u"xacross"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    for (const qint64 athlete : athletes)
        stored << QString::number(file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athlete})
                                      ->value(u"Fin_Time"_s).toDouble(), 'f', 2);
    EXPECT_EQ(stored.join(u' ').toStdString(), "11.01 11.02 11.03 11.04 11.05 11.06 11.07 11.08");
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
    environment.insert(u"DISPLAY"_s, display.name());
    // The program's own message boxes, answered from the display's keyboard.
    environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    // The X keyboard library copies key names with strndup out of buffers that end without a
    // NUL; the sanitizer's strict string check reads that as a read past the buffer.
    if (const QString asan = qEnvironmentVariable("ASAN_OPTIONS"); !asan.isEmpty())
        environment.insert(u"ASAN_OPTIONS"_s, asan + u":strict_string_checks=0"_s);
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

} // namespace
} // namespace velmora::test
