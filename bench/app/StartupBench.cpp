// How long the program takes from its start to a main window ready for the user: each
// iteration starts the program as main() does (app::runProgram) in a child process with the
// offscreen platform and no keyring service, and stops the clock when the start-up has run.
// A first start builds the program folder's support databases; a later start finds them.
#include "app/Startup.h"
#include "platform/ui/ScriptedPrompt.h"
#include "shell/ShellState.h"
#include "shell/screens/frmVelmora.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The child: says "ready" once the main window has finished its start-up, then quits.
int runChild(int argc, char** argv)
{
    return velmora::app::runProgram(argc, argv, [](velmora::shell::frmVelmora& window) {
        auto* ready = new QTimer(qApp);
        QObject::connect(ready, &QTimer::timeout, [ready, &window] {
            if (window.state().StartupPending || QApplication::activeModalWidget()
                || QThread::currentThread()->loopLevel() > 1)
                return;
            ready->stop();
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        ready->start(1);
    }, std::make_shared<velmora::ui::ScriptedPrompt>());
}

// One start of the program in `home`; the seconds to its ready main window, or -1.
double startOnce(const QString& home)
{
    QProcess program;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("HOME"), home);
    e.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    e.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString());
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("VELMORA_BENCH_CHILD"), QStringLiteral("1"));
    program.setProcessEnvironment(e);
    QDir(home).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QElapsedTimer clock;
    clock.start();
    program.start(QCoreApplication::applicationFilePath(), {});
    QByteArray said;
    while (!said.contains("ready") && program.waitForReadyRead(30000))
        said += program.readAllStandardOutput();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    program.waitForFinished(30000);
    return said.contains("ready") ? seconds : -1;
}

void BM_FirstStartToMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir home;
        const double seconds = startOnce(home.path());
        if (seconds < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FirstStartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The budget: under a second.
void BM_LaterStartToMainWindow(benchmark::State& state)
{
    QTemporaryDir home;
    if (startOnce(home.path()) < 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) {
        const double seconds = startOnce(home.path());
        if (seconds < 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LaterStartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("VELMORA_BENCH_CHILD"))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
