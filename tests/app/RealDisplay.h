// The program on a real X display: Xvfb on a free display number of its own, openbox for a desktop
// with a window manager, and the official's keys from the X server's own test keyboard (XTest,
// through xdotool), never from the test straight into a widget. Keys can be pressed while the
// program is stopped, so that they reach it all at once, as on a loaded computer.
#pragma once

#include "EndToEndSupport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QGuiApplication>
#include <QList>

#include <functional>
#include <optional>

class QWidget;

namespace velmora::test {

// Ends a process the test started, asking first.
inline void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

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
        // A minute at most: on a machine busy with other tests the server can be slow to come up.
        while (!said.contains('\n') && m_server.state() == QProcess::Running && waited.elapsed() < 60000) {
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
        endProcess(m_server);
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
        // On a machine loaded with other tests an openbox now and then never takes the display:
        // it is ended and started again, three times at most, before the test is failed.
        QString said;
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_manager.start(u"openbox"_s, {u"--sm-disable"_s});
            if (!m_manager.waitForStarted(10000)) {
                m_error = u"openbox does not start: "_s + m_manager.errorString();
                return;
            }
            if (manages(environment))
                return;
            endProcess(m_manager);
            said += QString::fromLocal8Bit(m_manager.readAllStandardError());
        }
        m_error = u"openbox does not manage the display: "_s + said;
    }
    ~WindowManager()
    {
        endProcess(m_manager);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    const QString& error() const { return m_error; }

private:
    // Whether openbox manages the display, once it answers for its desktops (20 seconds at most).
    bool manages(const QProcessEnvironment& environment)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000 && m_manager.state() == QProcess::Running) {
            QProcess ask;
            ask.setProcessEnvironment(environment);
            ask.start(u"xdotool"_s, {u"get_desktop"_s});
            if (ask.waitForFinished(5000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    QProcess m_manager;
    QString m_error;
};

// A display of its own for a test, with openbox on it when `windowManager`: a desktop with or
// without a window manager; error() says what did not start.
class Desktop {
public:
    explicit Desktop(bool windowManager)
    {
        if (windowManager && !m_display.name().isEmpty())
            m_manager.emplace(m_display.name());
    }

    const VirtualDisplay& display() const { return m_display; }
    QString error() const
    {
        if (m_display.name().isEmpty())
            return m_display.error();
        return m_manager ? m_manager->error() : QString();
    }

private:
    const VirtualDisplay m_display;
    std::optional<WindowManager> m_manager;
};

// The runs' environment for the program on `display`: the X platform, and the program's own
// message boxes, answered from the display's keyboard. The X keyboard library copies key names
// with strndup out of buffers that end without a NUL; the sanitizer's strict string check reads
// that as a read past the buffer.
void runOnDisplay(QHash<QString, QString>& environment, const VirtualDisplay& display);

// The X key names of what an official types: digits, letters, ".", ",", ":", "-", "/", a space,
// '\r' for Enter, '\t' for Tab, and a key of its own between angle brackets ("<F6>", "<ctrl+w>").
QStringList keyNames(const QString& typed);

// In the run: waits, the program running, until `window` is the active window; false when it
// never is.
bool becomesActive(QWidget* window);

// In the run: `then` runs once the test has left a file named `name` in the output folder.
void onceTheTestSays(QWidget* context, const QString& name, std::function<void()> then);

// In the run: says "ready X Y", the point of `over` (its centre, or `at` in it) on the display
// where the test's keys are pressed; once the test says "typed" (the keys pressed, the program
// going on), `then` runs after every key the display sent has been taken and has had its effect.
void readyForKeys(QWidget* over, std::function<void()> then, std::optional<QPoint> at = std::nullopt);

// In the test: waits for `word` on the run's output (kept in `said`).
bool awaitSaid(QProcess& program, QByteArray& said, const QByteArray& word, int ms = 90000);

// In the test, once the run has said it is ready for keys: `keys` (key names) pressed on the
// display's keyboard one every `delay` ms with the pointer at the point it named (clicked there
// first with `click`), or where the run left it when it named none, while the run is stopped
// (SIGSTOP); then it is told "typed" (a file in `outFolder`) and goes on (SIGCONT), taking them
// all at once. An empty text, or what failed.
QString pressedWhileStopped(QProcess& program, const VirtualDisplay& display, QByteArray& said, const QStringList& keys,
                            const QString& outFolder, bool click = false, int delay = 25);

// What an official's hands do on the display: the pointer over `over`, a click at `clickAt` in it
// when there is one (as an official clicks a cell and types at once), then the keys.
struct OnDisplay {
    QWidget* over = nullptr;
    QStringList keys;
    std::optional<QPoint> clickAt = std::nullopt;
};

// xdotool's arguments (through nice) for the steps, their keys pressed one every `delay` ms. The
// keys at the official's own pace, ahead of the machine's other work: on a loaded machine a typist
// held back for longer than a question's pause would press them after a pause. Where the niceness
// cannot be raised (not root), nice says so and types them as they come.
inline QStringList keyboardArguments(const QList<OnDisplay>& steps, int delay)
{
    QStringList arguments{u"-n"_s, u"-10"_s, u"xdotool"_s};
    for (const OnDisplay& step : steps) {
        const QPoint at = step.over->mapToGlobal(step.clickAt.value_or(step.over->rect().center()));
        // No --sync: it waits for the pointer to move, for ever when it rests there already; the
        // X server moves it before it takes the keys that follow.
        arguments << u"mousemove"_s << QString::number(at.x()) << QString::number(at.y());
        if (&step == &steps.first())
            arguments << u"sleep"_s << u"0.3"_s;
        if (step.clickAt)
            arguments << u"click"_s << u"1"_s;
        if (!step.keys.isEmpty())
            arguments << u"key"_s << u"--delay"_s << QString::number(delay) << step.keys;
    }
    return arguments;
}

// The steps of the official's hands on the display (the pointer moved, a click, the keys, one
// every `delay` ms), the program running meanwhile; `then` runs on `context` once the last key
// has gone and the program has had time to take it.
inline void typeStepsOnDisplay(QWidget* context, const QList<OnDisplay>& steps, std::function<void()> then, int delay = 40)
{
    auto* keyboard = new QProcess(context);
    QObject::connect(keyboard, &QProcess::finished, context, [keyboard, context, then](int code, QProcess::ExitStatus status) {
        check(status == QProcess::NormalExit && code == 0,
              u"xdotool typed the keys: "_s + QString::fromLocal8Bit(keyboard->readAllStandardError()));
        keyboard->deleteLater();
        // Every key the server has sent is read before the program is given time to take them:
        // on a loaded machine they may still be on their way when xdotool has ended.
        QGuiApplication::sync();
        QTimer::singleShot(500, context, then);
    });
    keyboard->start(u"nice"_s, keyboardArguments(steps, delay));
}

// The keys pressed on the display's keyboard, one every `delay` ms, with the pointer resting over
// `over` (moving it activates nothing), or clicked at `clickAt` in `over` just before the first key,
// as an official clicks a cell and types at once; `then` runs once the last key has gone and the
// program has had time to take it.
inline void typeOnDisplay(QWidget* over, const QStringList& keys, std::function<void()> then, int delay = 40,
                          std::optional<QPoint> clickAt = std::nullopt)
{
    typeStepsOnDisplay(over, {{over, keys, clickAt}}, std::move(then), delay);
}

// Runs `then` once `holds` says so, the program running meanwhile; or, with a failure saying
// `what`, once `ms` have passed.
void onceItHolds(QObject* context, const QString& what, std::function<bool()> holds, std::function<void()> then,
                 int ms = 30000);

// The message a box shows once it is up, the official having looked at it: Enter pressed on the
// display's keyboard with the pointer over `over`; `then` runs once it has gone.
void answerOnDisplay(QWidget* over, std::function<void()> then);

// The program on a display of its own, without a window manager, each box answered from its keyboard.
class RealDisplay : public EndToEnd {
protected:
    void useDisplay()
    {
        ASSERT_FALSE(display.name().isEmpty()) << display.error().toStdString();
        runOnDisplay(environment, display);
    }
    const VirtualDisplay display;
};

// The steps of the official's hands on the display (keys one every `delay` ms) while the
// program's own thread waits for the typing to end, as on a loaded computer: the clicks and keys
// wait in the display and reach the program all at once, each with the display's stamp of when it
// was made. `then` runs on `context` once the program has had time to take them.
inline void typeInOneBatch(QWidget* context, const QList<OnDisplay>& steps, std::function<void()> then, int delay = 25)
{
    QProcess keyboard;
    keyboard.start(u"nice"_s, keyboardArguments(steps, delay));
    const bool typed = keyboard.waitForFinished(60000);
    check(typed && keyboard.exitStatus() == QProcess::NormalExit && keyboard.exitCode() == 0,
          u"xdotool typed the keys: "_s + QString::fromLocal8Bit(keyboard.readAllStandardError()));
    if (!typed)
        keyboard.kill();
    // Back in its event loop, the program takes them all at once.
    QTimer::singleShot(1000, context, then);
}

} // namespace velmora::test
