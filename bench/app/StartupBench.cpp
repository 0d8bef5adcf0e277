// How long the program takes from its start to a main window ready for the user: each
// iteration starts the program as main() does (app::runProgram) in a child process with the
// offscreen platform and no keyring service, and stops the clock when the start-up has run.
// A first start builds the program folder's support databases; a later start finds them. Each
// start is timed beside the floor, a bare Qt window with menus started the same way in turn.
// Budgets: a first start under 150 ms and at most 3 times the bare window's, a later one under
// 80 ms and at most 1.5 times.
#include "app/Startup.h"
#include "platform/ui/ScriptedPrompt.h"
#include "shell/ShellState.h"
#include "shell/screens/frmVelmora.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Says "ready" once the event loop runs with nothing modal open and `ready` says so, then quits.
void sayReadyWhenIdle(const std::function<bool()>& ready)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, ready] {
        if (!ready() || QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1)
            return;
        timer->stop();
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    timer->start(1);
}

// The child: says "ready" once the main window has finished its start-up, then quits.
int runChild(int argc, char** argv)
{
    return velmora::app::runProgram(argc, argv, [](velmora::shell::frmVelmora& window) {
        sayReadyWhenIdle([&window] { return !window.state().StartupPending; });
    }, std::make_shared<velmora::ui::ScriptedPrompt>());
}

// The floor's child: a bare main window with menus as many as the program's, shown.
int runBareChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (int m = 0; m < 6; ++m) {
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Menu %1").arg(m));
        for (int a = 0; a < 16; ++a)
            menu->addAction(QStringLiteral("Command %1.%2").arg(m).arg(a));
    }
    window.resize(800, 600);
    window.show();
    sayReadyWhenIdle([] { return true; });
    return app.exec();
}

double childrenCpuSeconds()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The time of one start of the program (or of the bare window) in `home`, to its ready main
// window: wall seconds, or -1, and the processor seconds of the whole child.
struct Start {
    double seconds = -1;
    double cpu = 0;
};

Start startOnce(const QString& home, bool bare = false)
{
    QProcess program;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("HOME"), home);
    e.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    e.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString());
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("VELMORA_BENCH_CHILD"), bare ? QStringLiteral("bare") : QStringLiteral("1"));
    program.setProcessEnvironment(e);
    QDir(home).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    program.start(QCoreApplication::applicationFilePath(), {});
    QByteArray said;
    while (!said.contains("ready") && program.waitForReadyRead(30000))
        said += program.readAllStandardOutput();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    program.waitForFinished(30000);
    if (!said.contains("ready"))
        return {};
    return {seconds, childrenCpuSeconds() - cpuBefore};
}

// Records a start of the program, then times the bare window's start.
bool timeStart(velmora::bench::AgainstFloor& floor, const Start& start, const QString& bareHome)
{
    if (start.seconds < 0)
        return false;
    floor.addWork(start.seconds, start.cpu);
    const Start bare = startOnce(bareHome, true);
    if (bare.seconds < 0)
        return false;
    floor.addFloor(bare.seconds, bare.cpu);
    return true;
}

void BM_FirstStartToMainWindow(benchmark::State& state)
{
    QTemporaryDir bareHome;
    velmora::bench::AgainstFloor floor(state, 3.0);
    for (auto _ : state) {
        QTemporaryDir home;
        if (!timeStart(floor, startOnce(home.path()), bareHome.path())) {
            state.SkipWithError("the program did not start");
            return;
        }
    }
    floor.report();
}
BENCHMARK(BM_FirstStartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LaterStartToMainWindow(benchmark::State& state)
{
    QTemporaryDir home;
    QTemporaryDir bareHome;
    if (startOnce(home.path()).seconds < 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    velmora::bench::AgainstFloor floor(state, 1.5);
    for (auto _ : state) {
        if (!timeStart(floor, startOnce(home.path()), bareHome.path())) {
            state.SkipWithError("the program did not start");
            return;
        }
    }
    floor.report();
}
BENCHMARK(BM_LaterStartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qgetenv("VELMORA_BENCH_CHILD") == "bare")
        return runBareChild(argc, argv);
    if (!qEnvironmentVariableIsEmpty("VELMORA_BENCH_CHILD"))
        return runChild(argc, argv);
    return velmora::bench::runWithCoreApplication(argc, argv);
}
