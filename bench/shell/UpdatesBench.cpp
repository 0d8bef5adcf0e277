// Install Update of a signed package of 500 files (20 MB) and Unzip any File of a 50 MB backup,
// each beside the bare extraction of the same zip with libzip.
#include "platform/files/Folders.h"
#include "platform/ui/ScriptedPrompt.h"
#include "shell/ShellState.h"
#include "shell/maintenance/Updates.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"
#include "support/UpdatePackages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>

using namespace velmora;
using namespace Qt::StringLiterals;

namespace {

// The main window as the two commands see it: the chosen files and the zip status.
class BenchHost : public shell::MaintenanceHost {
public:
    QString file;
    QString folder;
    // Invalid until the first status of a round, so the wait before that status is not taken for a
    // gap.
    QElapsedTimer sinceStatus;
    // In milliseconds, the largest over all rounds, as nothing resets it between them.
    qint64 longestGap = 0;
    // Mutable because prompt() is const yet hands out a reference through which the prompt can
    // change.
    mutable ui::ScriptedPrompt shown;

    ui::Prompt& prompt() const override { return shown; }
    QString currentDbPath() const override { return {}; }
    bool multiUserMode() const override { return false; }
    QStringList databasePasswords() const override { return {}; }
    QString dbPasswordInUse() const override { return {}; }
    QString noMeetMessage() const override { return {}; }
    QString openDialogFolder() const override { return {}; }
    QString restoreFolder() const override { return {}; }
    void setRestoreFolder(const QString&) override {}
    shell::Refusal checkRights(const QString&) const override { return shell::Refusal::None; }
    // Like chooseFolder, answers at once with the path the benchmark set beforehand, so no dialog
    // adds to the time measured.
    QString chooseFileToOpen(const shell::OpenFileRequest&) override { return file; }
    QString chooseFolder(const QString&, const QString&) override { return folder; }
    shell::RestoreChoices askRestoreChoices() override { return {}; }
    void closeOtherForms(bool) override {}
    bool closeMeetDatabase() override { return true; }
    std::optional<db::Error> meetAwayFromItsName() const override { return std::nullopt; }
    void reopenMeetDatabase() override {}
    void reopenMeetAfterBackup() override {}
    void openMeetFromRecentList(const QString&) override {}
    // Notes the longest time between two statuses: calls at 0, 40 and 130 ms leave longestGap at
    // 90. The first call only starts the clock, and the time after the last one is not counted.
    void showZipStatus(int, const QString&, int, const QString&) override
    {
        if (sinceStatus.isValid())
            longestGap = std::max(longestGap, sinceStatus.elapsed());
        sinceStatus.restart();
    }
};

// Bare extraction: every entry read with libzip and written to its file, nothing checked.
void bareUnzip(const QString& zipPath, const QString& folder)
{
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return;
    std::vector<char> buffer(1 << 16);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
        const QString path = QDir(folder).filePath(name);
        // Entry names can hold folders, as help/page000.html does, and fopen creates none.
        QDir().mkpath(QFileInfo(path).absolutePath());
        zip_file_t* in = zip_fopen_index(archive, zip_uint64_t(i), 0);
        std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
        zip_int64_t n = 0;
        // zip_fread gives 0 at the end of an entry and -1 on an error, and both end the loop. When
        // either side failed to open nothing is copied, and the closes below are guarded one by
        // one.
        while (in && out && (n = zip_fread(in, buffer.data(), buffer.size())) > 0)
            std::fwrite(buffer.data(), 1, size_t(n), out);
        if (out)
            std::fclose(out);
        if (in)
            zip_fclose(in);
    }
    zip_close(archive);
}

// The result is exactly `bytes` long: for 40,960 the text is cut to 40,945 and the closing tags
// with their newline add 15. Seeding with i + 1 makes the pages differ from each other but stay
// the same from run to run.
QByteArray pageOf(int i, int bytes)
{
    QByteArray page = "<html><body><p>Page " + QByteArray::number(i) + "</p>";
    QRandomGenerator random(quint32(i + 1));
    while (page.size() < bytes - 16)
        page += QByteArray::number(random.generate64(), 36) + ' ';
    page.resize(bytes - 15);
    return page + "</body></html>\n";
}

void BM_InstallUpdateOf500Files(benchmark::State& state)
{
    QTemporaryDir root;
    files::overrideFolders(root.filePath(u"program"_s), root.filePath(u"meets"_s));
    QDir().mkpath(root.filePath(u"program"_s));
    const test::UpdateKeys keys = test::UpdateKeys::make();
    // The public key goes where the resources folder is then pointed, and the packages are written
    // with the secret key of the same pair, so the two belong together.
    test::WriteInstallationKey(root.filePath(u"installed"_s), keys.publicKeyBase64());
    files::overrideResourcesFolder(root.filePath(u"installed"_s));
    QList<test::PackageFile> pages;
    for (int i = 0; i < 500; ++i)
        pages.append({u"help/page%1.html"_s.arg(i, 3, 10, QLatin1Char('0')), pageOf(i, 40 * 1024)});
    const QString package = root.filePath(u"ZORVUPDT.ZIP"_s);
    // Versions far above the program's own, which each package must pass.
    test::WriteUpdatePackage(package, u"99.2"_s, pages, keys.secretKey);

    // No budget is given, so report() sets the counters but no label, and the ratio is shown
    // without being judged.
    bench::AgainstFloor floor(state);
    BenchHost host;
    host.file = package;
    // Five iterations install versions 99.2 to 99.6; the count starts again with each call, as do
    // the folders under root.
    int round = 0;
    for (auto _ : state) {
        // Each round installs a newer version over the last.
        test::WriteUpdatePackage(package, u"99.%1"_s.arg(2 + round++), pages, keys.secretKey);
        shell::ShellState shellState;
        // Must be queued before the command starts, as nobody is there to answer while it runs.
        host.shown.queueAnswer(ui::Answer::Yes);
        floor.work([&] { shell::InstallUpdateCommand(host, shellState, false); });
        // The last text shown tells success from failure; any other text becomes the benchmark's
        // error message.
        if (!host.shown.lastText().startsWith(u"Update "_s))
            state.SkipWithError(host.shown.lastText().toStdString().c_str());
        const QString bare = root.filePath(u"bare"_s);
        // Cleared outside the timed call, so the floor writes new files each round and is not
        // charged for deleting the old ones.
        QDir(bare).removeRecursively();
        floor.floor([&] { bareUnzip(package, bare); });
    }
    floor.report();
    // The overrides outlive this function but root's folder does not, so they must not go on
    // naming it.
    files::overrideResourcesFolder(QString());
    files::overrideFolders(QString(), QString());
}
// Manual time takes the seconds set by floor.work() alone, leaving out package writing, clean-up
// and the floor.
BENCHMARK(BM_InstallUpdateOf500Files)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UnzipAnyFileOf50MB(benchmark::State& state)
{
    QTemporaryDir root;
    files::overrideFolders(root.filePath(u"program"_s), root.filePath(u"meets"_s));
    // A backup: a meet database's pages of rows, as compressible as a real one.
    QByteArray meet;
    // A fixed seed gives the same 50 MB each time, so runs can be compared.
    QRandomGenerator random(7);
    while (meet.size() < 50 * 1024 * 1024)
        meet += "Athlete " + QByteArray::number(random.bounded(100000)) + ";Team " + QByteArray::number(random.bounded(40))
              + ";" + QByteArray::number(random.generate64(), 16) + '\n';
    const QString zipPath = root.filePath(u"backup.zip"_s);
    test::WriteZip(zipPath, {{u"Spring.mdb"_s, meet}});

    bench::AgainstFloor floor(state);
    BenchHost host;
    host.file = zipPath;
    for (auto _ : state) {
        host.folder = root.filePath(u"unzipped"_s);
        QDir(host.folder).removeRecursively();
        QDir().mkpath(host.folder);
        shell::ShellState shellState;
        // Stops the clock left running by the last round; otherwise the clean-up and the bare
        // extraction between rounds would count as a gap.
        host.sinceStatus.invalidate();
        floor.work([&] { shell::UnzipAnyFileCommand(host, shellState); });
        if (!host.shown.lastText().startsWith(u"The files inside"_s))
            state.SkipWithError(host.shown.lastText().toStdString().c_str());
        const QString bare = root.filePath(u"bare"_s);
        QDir(bare).removeRecursively();
        floor.floor([&] { bareUnzip(zipPath, bare); });
    }
    floor.report();
    state.counters["longest_status_gap_ms"] = double(host.longestGap);
    files::overrideFolders(QString(), QString());
}
BENCHMARK(BM_UnzipAnyFileOf50MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The exit code is 2 when a benchmark above ended in an error.
int main(int argc, char** argv)
{
    return velmora::bench::runWithCoreApplication(argc, argv);
}
