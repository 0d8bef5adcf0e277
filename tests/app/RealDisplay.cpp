/*
 * Lets a test process and the program it runs take turns over keys pressed on an X display. In the
 * run, readyForKeys prints where the pointer belongs and polls for a file; in the test,
 * pressedWhileStopped reads that line, halts the run, has xdotool press the keys, leaves the file
 * and lets the run go on. The run then reads the queued keys and continues once its input count
 * has stood still. Waits in the run use timers or process events, so its windows stay alive
 * meanwhile.
 */
#include "RealDisplay.h"

#include "platform/ui/screens/KeysTypedAhead.h"
#include "platform/ui/screens/TypingPace.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <iostream>
#include <memory>

#include <sys/types.h>

namespace velmora::test {

void runOnDisplay(QHash<QString, QString>& environment, const VirtualDisplay& display)
{
    environment.insert(u"DISPLAY"_s, display.name());
    environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    // Keys pressed by xdotool go through the X server, so only a program on the xcb platform
    // receives them.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    // Appended last, where it overrides an earlier value of the same option; with ASAN_OPTIONS
    // unset or empty nothing is inserted.
    if (const QString asan = qEnvironmentVariable("ASAN_OPTIONS"); !asan.isEmpty())
        environment.insert(u"ASAN_OPTIONS"_s, asan + u":strict_string_checks=0"_s);
}

bool becomesActive(QWidget* window)
{
    QElapsedTimer waited;
    waited.start();
    // Activation arrives as an event, so the wait has to process events: a plain sleep would never
    // see it.
    while (QApplication::activeWindow() != window && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return QApplication::activeWindow() == window;
}

QStringList keyNames(const QString& typed)
{
    static const QHash<QChar, QString> named{{u'\r', u"Return"_s}, {u'\t', u"Tab"_s},  {u'.', u"period"_s},
                                             {u',', u"comma"_s},   {u':', u"colon"_s}, {u'-', u"minus"_s}, {u'/', u"slash"_s}, {u' ', u"space"_s}};
    QStringList names;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        // In "5.<F6>" the "<" stands at 2 and ">" at 5: the name is the two characters from 3,
        // "F6", and the loop goes on after 5. A "<" with no ">" after it is taken as a plain
        // character.
        const qsizetype end = c == u'<' ? typed.indexOf(u'>', i) : -1;
        if (end > i) {
            names << typed.mid(i + 1, end - i - 1);
            i = end;
            continue;
        }
        names << named.value(c, QString(c));
    }
    return names;
}

void onceTheTestSays(QWidget* context, const QString& name, std::function<void()> then)
{
    auto* waiting = new QTimer(context);
    QObject::connect(waiting, &QTimer::timeout, context, [waiting, name, then] {
        if (!QFile::exists(outPath(name)))
            return;
        // Stopped before `then`, which may run an event loop of its own: the timer would fire
        // again there, and deleteLater alone does not prevent that.
        waiting->stop();
        waiting->deleteLater();
        then();
    });
    waiting->start(20);
}

namespace {

// Runs `then` once no key or click has been taken for a while: the keys the display sent at
// once have all been taken, and what each set going has run.
void onceKeysQuiet(QWidget* context, std::function<void()> then, quint64 taken = 0, int quietTurns = 0)
{
    const quint64 now = ui::TypingPace::instance().inputsTaken();
    // The first call compares with 0. With 5 inputs already taken it counts no quiet turn, and
    // `then` runs eight turns later, after about 800 ms; any new input starts the count again.
    quietTurns = now == taken ? quietTurns + 1 : 0;
    if (quietTurns >= 8) {
        then();
        return;
    }
    QTimer::singleShot(100, context, [context, then, now, quietTurns] { onceKeysQuiet(context, then, now, quietTurns); });
}

} // namespace

void readyForKeys(QWidget* over, std::function<void()> then, std::optional<QPoint> at)
{
    const QPoint point = over->mapToGlobal(at.value_or(over->rect().center()));
    // std::endl flushes: left in the buffer, the line would not reach the test waiting for it on
    // the pipe.
    std::cout << "ready " << point.x() << ' ' << point.y() << std::endl;
    onceTheTestSays(over, u"typed"_s, [over, then] {
        // Watched from now: a key taken while the server's keys are read below may open a window
        // of its own, which runs its own event loop inside the reading.
        onceKeysQuiet(over, then);
        QGuiApplication::sync();
    });
}

void onceItHolds(QObject* context, const QString& what, std::function<bool()> holds, std::function<void()> then,
                 int ms)
{
    auto* waiting = new QTimer(context);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(waiting, &QTimer::timeout, context, [waiting, waited, what, holds, then, ms] {
        // Asked before the clock is read, so a condition that comes true on the last turn still
        // counts as held.
        const bool held = holds();
        if (!held && waited->elapsed() < ms)
            return;
        waiting->stop();
        waiting->deleteLater();
        check(held, what);
        then();
    });
    waiting->start(50);
}

void answerOnDisplay(QWidget* over, std::function<void()> then)
{
    QTimer::singleShot(ui::AnswerPause.count() + 200, over, [over, then] { typeOnDisplay(over, {u"Return"_s}, then); });
}

bool awaitSaid(QProcess& program, QByteArray& said, const QByteArray& word, int ms)
{
    QElapsedTimer waited;
    waited.start();
    // `said` keeps earlier output, so a word already read ends the wait at once; a program that
    // has ended stops it early.
    while (!said.contains(word) && program.state() != QProcess::NotRunning && waited.elapsed() < ms) {
        program.waitForReadyRead(20);
        said += program.readAllStandardOutput();
    }
    return said.contains(word);
}

QString pressedWhileStopped(QProcess& program, const VirtualDisplay& display, QByteArray& said, const QStringList& keys,
                            const QString& outFolder, bool click, int delay)
{
    if (!awaitSaid(program, said, "ready"))
        return u"the run never said it was ready for the keys: "_s + QString::fromLocal8Bit(said);
    // "ready 683 384" leaves "683 384", two numbers; a bare "ready" leaves nothing, and the
    // pointer then stays where it is.
    const QByteArray point = said.mid(said.indexOf("ready") + 5).split('\n').first().trimmed();
    const QList<QByteArray> at = point.split(' ');
    if (!point.isEmpty() && at.size() != 2)
        return u"the run said no point: "_s + QString::fromLocal8Bit(said);
    QStringList arguments{u"-n"_s, u"-10"_s, u"xdotool"_s};
    if (!point.isEmpty())
        arguments << u"mousemove"_s << QString::fromLatin1(at[0]) << QString::fromLatin1(at[1]) << u"sleep"_s << u"0.3"_s;
    if (click)
        arguments << u"click"_s << u"1"_s;
    arguments << u"key"_s << u"--delay"_s << QString::number(delay) << keys;
    QProcess keyboard;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, display.name());
    keyboard.setProcessEnvironment(environment);
    const pid_t stopped = pid_t(program.processId());
    if (::kill(stopped, SIGSTOP) != 0)
        return u"the run could not be stopped"_s;
    // The keys at the official's pace, ahead of the machine's other work.
    keyboard.start(u"nice"_s, arguments);
    // The outcome is only kept here and judged after SIGCONT: returning sooner would leave the run
    // stopped.
    const bool typed = keyboard.waitForStarted(10000) && keyboard.waitForFinished(60000);
    const QString error = QString::fromLocal8Bit(keyboard.readAllStandardError());
    // Opening for writing creates the file, and its existence is all the run looks for. It is left
    // even when the typing failed, so the run's wait still ends.
    QFile(QDir(outFolder).filePath(u"typed"_s)).open(QIODevice::WriteOnly);
    ::kill(stopped, SIGCONT);
    if (!typed || keyboard.exitStatus() != QProcess::NormalExit || keyboard.exitCode() != 0)
        return u"xdotool did not type the keys: "_s + error;
    return QString();
}

} // namespace velmora::test
