// Install Update, Create Update and Unzip any File, with packages signed by keys made here.
#include "MaintenanceFixture.h"

#include "platform/errors/WriteRefusal.h"
#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/maintenance/Updates.h"
#include "support/TinyDisk.h"
#include "support/UpdatePackages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

namespace velmora::shell::test {
namespace {

using namespace Qt::StringLiterals;
using velmora::test::PackageFaults;
using velmora::test::PackageFile;
using velmora::test::UpdateKeys;

// Gives each test its own resources folder and key pair. The public half goes into the
// installation's setting and the secret half signs what package() writes, so a package passes the
// checks unless a test spoils it or changes the setting.
class UpdatesTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        keys = UpdateKeys::make();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a key
        // of another length.
        ASSERT_EQ(keys.publicKey.size(), 32);
        installed = meetPath(u"installed"_s);
        QDir().mkpath(installed + u"/reports"_s);
        QFile source(QStringLiteral(VELMORA_RESOURCES_DIR "/reports/zorvadmin.rpt"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        shippedTemplate = source.readAll();
        QFile shipped(installed + u"/reports/zorvadmin.rpt"_s);
        ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
        shipped.write(shippedTemplate);
        shipped.close();
        velmora::test::WriteInstallationKey(installed, keys.publicKeyBase64());
        // Set last, once the folder holds both the template and the key. No member owns this
        // override, so TearDown has to take it back.
        files::overrideResourcesFolder(installed);
    }

    void TearDown() override
    {
        files::overrideResourcesFolder(QString());
        MaintenanceTest::TearDown();
    }

    // Builds the files anew at each call, and the tests compare what was installed with a later
    // call's result, so two calls must give the same bytes. The look-up database has to stay last
    // in the list: a test fetches it with last().
    QList<PackageFile> dataFiles() const
    {
        QByteArray changed = shippedTemplate;
        changed.replace("\"Revision date\"", "\"Revised on\"");
        return {{u"reports/zorvadmin.rpt"_s, changed},
                {u"help/index.html"_s, "<html><body>Help</body></html>"},
                {u"agegrading/road-2026.csv"_s, "Age,Factor\r\n40,0.95\r\n"},
                {QLatin1String(UpdateLookupDatabaseName), velmora::test::SmallLookupDatabase()}};
    }

    // Writes to the same path each time, so a second call replaces the first package. An empty
    // `secret` means the fixture's own key; another key gives a package that is well formed but
    // signed by someone else.
    QString package(const QString& version = u"1.3"_s, const PackageFaults& faults = {},
                    const QByteArray& secret = {}) const
    {
        const QString path = meetPath(u"ZORVUPDT.ZIP"_s);
        // EXPECT rather than ASSERT, because ASSERT leaves with a plain return, which a function
        // that returns a QString does not allow.
        EXPECT_TRUE(velmora::test::WriteUpdatePackage(path, version, dataFiles(),
                                                      secret.isEmpty() ? keys.secretKey : secret, faults));
        return path;
    }

    // Install Update from its menu: the question answered Yes and the package chosen.
    void install(const QString& path, bool reportPrinted = false)
    {
        // Both answers must be waiting before the command is called, since it asks and finishes
        // within that one call.
        prompt().queueAnswer(ui::Answer::Yes);
        host.fileAnswers.enqueue(path);
        InstallUpdateCommand(host, state, reportPrinted);
    }

    // Nothing of a refused package is anywhere the program reads from.
    void expectNothingWritten() const
    {
        // The update folder is checked together with its neighbours ending in .new and .old, so a
        // refusal may not leave a half-made or set-aside folder behind either.
        for (const QString& suffix : {u""_s, u".new"_s, u".old"_s})
            EXPECT_FALSE(QFileInfo::exists(files::updateFolder() + suffix)) << suffix.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(programDir()).filePath(QLatin1String(UpdateLookupDatabaseName))));
        // The template exists in the installed resources and in every package of dataFiles();
        // getting the installed path back shows that no update is being read.
        EXPECT_EQ(files::resourceFile(u"reports/zorvadmin.rpt"_s), installed + u"/reports/zorvadmin.rpt"_s);
    }

    UpdateKeys keys;
    QString installed;
    QByteArray shippedTemplate;
    // Lives through the whole test, so what one command leaves in it, such as the downloaded
    // package's path, is what the next command finds.
    ShellState state;
};

TEST_F(UpdatesTest, ASignedPackageIsInstalledAndItsFilesAreReadBeforeTheInstalledOnes)
{
    install(package());
    ASSERT_EQ(prompt().lastText(), u"Update 1.3 is installed: its report templates and help pages are used from now "
                                   u"on. The new look-up database takes its place the next time VELMORA starts."_s);
    const QString update = files::updateFolder();
    EXPECT_EQ(files::installedUpdateVersion(), u"1.3"_s);
    for (const PackageFile& file : dataFiles()) {
        // The database does not count as a resource: it waits in the program folder under its own
        // name until the swap, which is checked further down.
        if (file.path == QLatin1String(UpdateLookupDatabaseName))
            continue;
        EXPECT_EQ(files::resourceFile(file.path), QDir(update).filePath(file.path));
        EXPECT_EQ(bytes(QDir(update).filePath(file.path)), file.content) << file.path.toStdString();
    }
    // The package itself is kept beside its unpacked files. Create Update depends on that, as it
    // still has something to copy after the user's ZIP is gone.
    EXPECT_TRUE(QFileInfo(QDir(update).filePath(QLatin1String(UpdatePackageName))).isFile());
    // A file of the installed resources the package does not bring is still read from there.
    EXPECT_EQ(files::resourceFile(u"reports/other.rpt"_s), installed + u"/reports/other.rpt"_s);
    // The user's own copy in the program folder comes before the update's.
    QDir(programDir()).mkpath(u"reports"_s);
    // An empty file is enough, because the lookup goes by a file's presence and not its content.
    // The order shown here is program folder, then update, then installed resources.
    QFile own(QDir(programDir()).filePath(u"reports/zorvadmin.rpt"_s));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    EXPECT_EQ(files::resourceFile(u"reports/zorvadmin.rpt"_s), own.fileName());

    // The look-up database is swapped in at the next start.
    const QByteArray lookup = dataFiles().last().content;
    EXPECT_EQ(bytes(QDir(programDir()).filePath(QLatin1String(UpdateLookupDatabaseName))), lookup);
    // Called directly in place of a new start. Afterwards the bytes are under the system
    // database's name and the waiting file is gone, so a further start has nothing left to swap.
    SwapLookupDatabase(programDir());
    EXPECT_EQ(bytes(QDir(programDir()).filePath(files::SystemDatabaseFileName)), lookup);
    EXPECT_FALSE(QFileInfo::exists(QDir(programDir()).filePath(QLatin1String(UpdateLookupDatabaseName))));

    // The same package again is not newer than what is installed.
    prompt().clear();
    // The version must be strictly greater: 1.3 against an installed 1.3 is refused, although the
    // same package was accepted against the program's own version a moment ago.
    install(package());
    EXPECT_TRUE(prompt().lastText().endsWith(u"was not installed: its version 1.3 is not newer than 1.3."_s))
        << prompt().lastText().toStdString();
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(UpdatesTest, AnUpdateOlderThanTheProgramIsNoLongerRead)
{
    install(package());
    ASSERT_EQ(files::installedUpdateVersion(), u"1.3"_s);
    // Only the version noted in the update folder is changed; the update's files stay where they
    // are. Equal to the program's version is already enough for the lookup to pass over them and
    // go back to the installed template.
    QFile version(QDir(files::updateFolder()).filePath(u"VERSION"_s));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly | QIODevice::Truncate));
    version.write(files::programVersion().toLatin1());
    version.close();
    EXPECT_EQ(files::resourceFile(u"reports/zorvadmin.rpt"_s), installed + u"/reports/zorvadmin.rpt"_s);
}

TEST_F(UpdatesTest, ASpoiltOrUnsignedPackageIsRefusedWithNothingWritten)
{
    const UpdateKeys other = UpdateKeys::make();
    // The literal is split after \x7f because E is a hex digit and would be read as part of the
    // escape. The length is given because the last of the 8 bytes is zero, where a plain char
    // pointer would end.
    const QByteArray elf("\x7f" "ELF\x02\x01\x01\x00", 8);
    // `make` is a function so that a package is built only when its turn comes: the cases all
    // write the same ZORVUPDT.ZIP, and built in advance only the last would remain. `reason` is
    // the expected end of the message; left empty, only the beginning is checked.
    struct Case {
        const char* what;
        std::function<QString()> make;
        QString reason;
    };
    // The two changed help pages tell the size check from the content check. The signed page has
    // 30 bytes; the first replacement has 14 and fails on its size, the second has 30 again and is
    // caught only by its content.
    const QList<Case> cases = {
        {"bad signature", [&] { return package(u"1.3"_s, {.spoilSignature = true}); },
         u"its signature is not the maker's."_s},
        {"other key", [&] { return package(u"1.3"_s, {}, other.secretKey); }, u"its signature is not the maker's."_s},
        {"no key in the setting",
         [&] {
             // The package is signed correctly here, so the refusal comes from the setting alone.
             // The change lasts for this case only, as the loop writes the proper key again before
             // each one.
             velmora::test::WriteInstallationKey(installed, QString());
             return package();
         },
         u"this installation names no key for update packages (UpdatePublicKey)."_s},
        {"malformed key",
         [&] {
             velmora::test::WriteInstallationKey(installed, u"c2hvcnQ="_s);
             return package();
         },
         u"the installation's key for update packages (UpdatePublicKey) is not a proper key."_s},
        {"changed file", [&] { return package(u"1.3"_s, {.zippedInstead = {{u"help/index.html"_s, "<html>x</html>"}}}); },
         u"help/index.html is missing or not of its listed size."_s},
        {"changed file of the same size",
         [&] { return package(u"1.3"_s, {.zippedInstead = {{u"help/index.html"_s, "<html><body>Hack</body></html>"}}}); },
         u"help/index.html is not the file the maker signed."_s},
        {"extra file", [&] { return package(u"1.3"_s, {.unlisted = {{u"reports/extra.rpt"_s, "{}"}}}); },
         u"it holds reports/extra.rpt, which its description does not list."_s},
        {"older version", [&] { return package(u"0.0.9"_s); }, u"its version 0.0.9 is not newer than "_s + files::programVersion() + u"."_s},
        {"truncated zip",
         [&] {
             const QString path = package();
             QFile file(path);
             // Half the length cuts off the zip's directory, which stands at the end of the file.
             // The wording of that failure is left open, so this case gives no reason.
             file.resize(file.size() / 2);
             return path;
         },
         QString()},
        {"hostile name",
         [&] {
             // Signed with the right key, like the cases after it, so the signature cannot be what
             // refuses it. The name would lead out of the update folder and over a template beside
             // it.
             const QList<PackageFile> files{{u"../reports/zorvadmin.rpt"_s, "{}"}};
             const QString path = meetPath(u"ZORVUPDT.ZIP"_s);
             velmora::test::WriteUpdatePackage(path, u"1.3"_s, files, keys.secretKey);
             return path;
         },
         u"\"../reports/zorvadmin.rpt\" in update.json is not a plain name."_s},
        {"an executable among the data",
         [&] {
             // The name is that of a picture but the content begins as an ELF program, so the
             // check has to look at the bytes and not only at the ending.
             const QList<PackageFile> files{{u"pictures/logo.png"_s, elf + QByteArray(64, 'x')}};
             const QString path = meetPath(u"ZORVUPDT.ZIP"_s);
             velmora::test::WriteUpdatePackage(path, u"1.3"_s, files, keys.secretKey);
             return path;
         },
         u"pictures/logo.png holds program code."_s},
        {"a script",
         [&] {
             // The reverse of the picture: here the kind of file named is refused, and the reason
             // speaks of what an update may bring and not of program code.
             const QList<PackageFile> files{{u"help/install.sh"_s, "echo hello\n"}};
             const QString path = meetPath(u"ZORVUPDT.ZIP"_s);
             velmora::test::WriteUpdatePackage(path, u"1.3"_s, files, keys.secretKey);
             return path;
         },
         u"help/install.sh is not a file an update may bring."_s},
        {"a look-up database that is not one",
         [&] {
             // The name is one an update may bring, so only the content can refuse it: a first
             // line starting with #! counts as program code.
             const QList<PackageFile> files{{QLatin1String(UpdateLookupDatabaseName), "#!/bin/sh\nrm -rf ~\n"}};
             const QString path = meetPath(u"ZORVUPDT.ZIP"_s);
             velmora::test::WriteUpdatePackage(path, u"1.3"_s, files, keys.secretKey);
             return path;
         },
         u"zorv-sysnew.mdb holds program code."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before make(), since two of the cases replace the key while building their
        // package.
        velmora::test::WriteInstallationKey(installed, keys.publicKeyBase64());
        const QString path = c.make();
        prompt().clear();
        install(path);
        const QString text = prompt().lastText();
        EXPECT_TRUE(text.startsWith(u"The update package "_s + QDir::toNativeSeparators(path) + u" was not installed: "_s))
            << text.toStdString();
        if (!c.reason.isEmpty()) {
            EXPECT_TRUE(text.endsWith(c.reason)) << text.toStdString();
        }
        // Checked in every round, because the cases share one program folder and something left by
        // one would otherwise be blamed on a later one.
        expectNothingWritten();
    }
}

TEST_F(UpdatesTest, ProgramCodeIsHandedToThePackageManagerUnopened)
{
    const QString deb = meetPath(u"velmora_1.3_amd64.deb"_s);
    const QString disguised = meetPath(u"ZORVUPDT.ZIP"_s);
    // One file is a Debian package by name and content, the other an ELF program named like an
    // update package. Both must get the same answer, so the name ZORVUPDT.ZIP does not decide it.
    for (const auto& [path, content] : {std::pair{deb, QByteArray("!<arch>\ndebian-binary")},
                                        std::pair{disguised, QByteArray("\x7f" "ELF\x02\x01\x01", 7)}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    for (const QString& path : {deb, disguised}) {
        prompt().clear();
        install(path);
        EXPECT_EQ(prompt().lastText(),
                  u"Updates of the program itself come through your system's package manager (Software Updates, or "
                  u"apt), which checks their signatures itself. The file "_s
                      + QDir::toNativeSeparators(path) + u" was not opened."_s);
        expectNothingWritten();
    }
    // A download from the browser goes the same way, and is not offered again.
    state.DownloadedUpdatePath = deb;
    state.InstallFromDownload = true;
    prompt().clear();
    InstallUpdateCommand(host, state, false);
    EXPECT_TRUE(prompt().lastText().contains(u"package manager"_s));
    // The offer is withdrawn even though nothing was installed; otherwise the next Install Update
    // would take up the same file again.
    EXPECT_FALSE(state.InstallFromDownload);
}

TEST_F(UpdatesTest, TheBrowsersDownloadIsInstalledWithoutAskingAndForgottenOnceInstalled)
{
    // A download that fails the checks is kept for another try; the offer is not.
    state.DownloadedUpdatePath = package(u"1.3"_s, {.spoilSignature = true});
    state.InstallFromDownload = true;
    InstallUpdateCommand(host, state, false);
    EXPECT_TRUE(prompt().lastText().endsWith(u"its signature is not the maker's."_s));
    EXPECT_FALSE(state.InstallFromDownload);
    EXPECT_EQ(state.DownloadedUpdatePath, meetPath(u"ZORVUPDT.ZIP"_s));

    // Overwrites the spoilt package at the same path with a good one, so the second try differs
    // from the first only in the signature.
    state.DownloadedUpdatePath = package();
    state.InstallFromDownload = true;
    prompt().clear();
    InstallUpdateCommand(host, state, false);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Update 1.3 is installed"_s)) << prompt().lastText().toStdString();
    EXPECT_TRUE(host.fileRequests.isEmpty());
    // The one text shown is the result, which means that neither the install question nor a second
    // message came up.
    EXPECT_EQ(prompt().shown().size(), 1);
    EXPECT_FALSE(state.InstallFromDownload);
    EXPECT_TRUE(state.DownloadedUpdatePath.isEmpty());
}

TEST_F(UpdatesTest, NothingIsInstalledAfterAReportWasPrintedThisRun)
{
    // A good package is waiting, so the printed report is the only thing that can stop the
    // install.
    state.DownloadedUpdatePath = package();
    state.InstallFromDownload = true;
    InstallUpdateCommand(host, state, true);
    EXPECT_EQ(prompt().texts(), QStringList{u"A report has been printed since VELMORA was started. Please exit "
                                            u"VELMORA, start it again and then install the update."_s});
    EXPECT_TRUE(host.fileRequests.isEmpty());
    EXPECT_FALSE(state.InstallFromDownload);
    expectNothingWritten();

    // Declining the question, or the file dialog, installs nothing either.
    prompt().clear();
    prompt().queueAnswer(ui::Answer::No);
    InstallUpdateCommand(host, state, false);
    // The path of the download is still set, but without the offer flag the command asks as usual.
    // Yes is answered this time and no file is queued, so the dialog comes back without a choice.
    prompt().queueAnswer(ui::Answer::Yes);
    InstallUpdateCommand(host, state, false);
    // The extra parentheses are needed: the preprocessor does not see braces as grouping, and the
    // comma in the list would split it into two macro arguments.
    EXPECT_EQ(prompt().texts(), (QStringList{u"Install a VELMORA update package (ZORVUPDT.ZIP) now ?"_s,
                                             u"Install a VELMORA update package (ZORVUPDT.ZIP) now ?"_s}));
    // Two runs but one file dialog: the first ended at the question, before any file was asked
    // for.
    EXPECT_EQ(host.fileRequests.size(), 1);
    expectNothingWritten();
}

TEST_F(UpdatesTest, CreateUpdateCopiesTheLastPackageForAnotherComputer)
{
    CreateUpdateCommand(host);
    EXPECT_EQ(prompt().lastText(), u"No update package has been installed on this computer, so there is none to copy."_s);

    install(package());
    // With the user's file gone, the copy can only come from the package kept in the update
    // folder.
    QFile::remove(meetPath(u"ZORVUPDT.ZIP"_s));
    const QString stick = meetPath(u"stick"_s);
    QDir().mkpath(stick);
    host.folderAnswers.enqueue(stick);
    CreateUpdateCommand(host);
    const QString copy = QDir(stick).filePath(u"ZORVUPDT.ZIP"_s);
    EXPECT_EQ(prompt().lastText(), u"The update package was copied to "_s + QDir::toNativeSeparators(copy) + u"."_s);

    // Another computer's fresh program folder takes the copy.
    const QString other = meetPath(u"other-program"_s);
    QDir().mkpath(other);
    // In a program folder without an update, 1.3 is again newer than what is there, so the copy is
    // accepted where a second install in the first folder would be refused.
    files::overrideFolders(other, meetDir());
    prompt().clear();
    install(copy);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Update 1.3 is installed"_s)) << prompt().lastText().toStdString();
    EXPECT_EQ(files::resourceFile(u"help/index.html"_s), other + u"/update/help/index.html"_s);
    files::overrideFolders(programDir(), meetDir());
}

// Install Update into a program folder, and Create Update onto a stick, whose disk has a few
// kilobytes left: it takes the first part of a file and refuses the rest. Said as a full disk,
// naming the file where it was to go, and nothing of it is left there.
TEST_F(UpdatesTest, ADiskWithAFewKilobytesLeftRefusesTheUpdateAsAFullDiskAndKeepsNothingOfIt)
{
    // A picture larger than what the disks have left, which no compression makes smaller.
    QByteArray noise("\x89PNG\r\n\x1a\n", 8);
    // A fixed seed gives the same bytes on each run. Random bytes do not shrink when zipped, so
    // the picture still needs about 200 KB inside the package.
    QRandomGenerator random(7);
    while (noise.size() < 200 * 1024)
        noise.append(char(random.bounded(256)));
    QList<PackageFile> withPicture = dataFiles();
    withPicture.append({u"pictures/noise.png"_s, noise});
    const QString path = meetPath(u"ZORVUPDT.ZIP"_s);
    ASSERT_TRUE(velmora::test::WriteUpdatePackage(path, u"1.3"_s, withPicture, keys.secretKey));
    // Installed first with room enough. That proves the package good, so the later refusals are
    // the disk's doing, and it gives Create Update a package to copy.
    install(path);
    ASSERT_TRUE(prompt().lastText().startsWith(u"Update 1.3 is installed"_s)) << prompt().lastText().toStdString();
    const QString refused = u" could not be written: "_s + errors::refusalWords(errors::Refusal::NoRoom);
    // Both amounts, 4096 and 40960 bytes, are well below the picture's 204800, so neither disk can
    // take the whole update, but each has room for a write to begin.
    for (const qint64 left : {qint64(4 * 1024), qint64(40 * 1024)}) {
        SCOPED_TRACE(std::to_string(left / 1024) + " KB left");
        {
            velmora::test::TinyDisk disk(2 * 1024 * 1024);
            // Skipping leaves the test at once, so it comes before the folders are pointed at the
            // disk and nothing has to be put back.
            if (!disk.isMounted())
                GTEST_SKIP() << disk.skipReason().toStdString();
            files::overrideFolders(disk.path(), meetDir());
            ASSERT_TRUE(disk.fill(left));
            prompt().clear();
            install(path);
            const QString said = prompt().lastText();
            EXPECT_TRUE(said.startsWith(u"The update package "_s + QDir::toNativeSeparators(path) + u" was not installed: "_s
                                        + QDir::toNativeSeparators(files::updateFolder()) + u"/"_s)
                        && said.endsWith(refused))
                << said.toStdString();
            // Hidden entries are listed too, so no temporary file or empty update folder can go
            // unnoticed: only the file that fill() made may remain.
            EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{u"filler"_s});
            // Back to the first program folder before the disk goes out of scope. Create Update
            // below needs this as well, since the installed package is kept there.
            files::overrideFolders(programDir(), meetDir());
        }
        velmora::test::TinyDisk stick(1024 * 1024);
        ASSERT_TRUE(stick.isMounted());
        ASSERT_TRUE(stick.fill(left));
        prompt().clear();
        host.folderAnswers.enqueue(stick.path());
        CreateUpdateCommand(host);
        // The whole text can be compared here, as just one file is copied and its destination is
        // known; the install above may stop at any of several files.
        EXPECT_EQ(prompt().texts(), QStringList{u"The update package could not be copied: "_s
                                                + QDir::toNativeSeparators(stick.filePath(u"ZORVUPDT.ZIP"_s)) + refused});
        EXPECT_EQ(QDir(stick.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{u"filler"_s});
    }
}

// Runs the unzip command against a target folder that starts out empty, so whatever is found in it
// afterwards came from the zip or from the test itself.
class UnzipTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        target = meetPath(u"unzipped"_s);
        QDir().mkpath(target);
    }

    QString zipOf(const QList<PackageFile>& entries)
    {
        const QString path = meetPath(u"pictures.zip"_s);
        EXPECT_TRUE(velmora::test::WriteZip(path, entries));
        return path;
    }

    // The queued answers follow the dialogs: first the zip file, then the folder to unzip to.
    void unzip(const QString& path)
    {
        host.fileAnswers.enqueue(path);
        host.folderAnswers.enqueue(target);
        UnzipAnyFileCommand(host, state);
    }

    QString target;
    ShellState state;
};

TEST_F(UnzipTest, EveryFileIsUnzippedWhileTheMenusWaitAndTheStatusIsClearedAfter)
{
    const QString path = zipOf({{u"a.txt"_s, "one"}, {u"deep/b.txt"_s, QByteArray(300000, 'b')}});
    QList<bool> busyWhileShown;
    // Notes the busy flag at each status shown, since after the command returns it can no longer
    // be seen that the menus were waiting.
    host.onZipStatus = [&] { busyWhileShown.append(state.ImportExportBusy); };
    unzip(path);
    EXPECT_EQ(prompt().lastText(), u"The files inside "_s + QDir::toNativeSeparators(path) + u" have been unzipped to "_s
                                       + QDir::toNativeSeparators(target) + u"."_s);
    EXPECT_EQ(bytes(target + u"/a.txt"_s), "one");
    EXPECT_EQ(bytes(target + u"/deep/b.txt"_s).size(), 300000);
    // ASSERT, because last() below may not be called on an empty list.
    ASSERT_FALSE(host.zipStatus.isEmpty());
    EXPECT_EQ(host.zipStatus.last().major, 100);
    EXPECT_EQ(host.zipStatus.last().majorText, u"pictures.zip"_s);
    EXPECT_FALSE(busyWhileShown.contains(false));
    EXPECT_FALSE(state.ImportExportBusy);
    EXPECT_EQ(host.zipMajorClears, 1);
    EXPECT_EQ(host.zipMinorClears, 1);
    EXPECT_EQ(host.fileRequests.value(0).title, u"Unzip any file"_s);
    EXPECT_EQ(host.fileRequests.value(0).filter, u"Zip Files (*.zip)"_s);
}

TEST_F(UnzipTest, FilesThereAreReplacedOnlyWhenTheUserSaysSo)
{
    const QString path = zipOf({{u"a.txt"_s, "new"}});
    QFile old(target + u"/a.txt"_s);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    prompt().queueAnswer(ui::Answer::No);
    unzip(path);
    EXPECT_EQ(bytes(target + u"/a.txt"_s), "old");
    // After No the question is still the last text, so no message of success followed it.
    EXPECT_TRUE(prompt().lastText().startsWith(u"1 file(s) in "_s)) << prompt().lastText().toStdString();
    prompt().queueAnswer(ui::Answer::Yes);
    unzip(path);
    EXPECT_EQ(bytes(target + u"/a.txt"_s), "new");
}

TEST_F(UnzipTest, AZipWithANameLeadingElsewhereIsRefusedWhole)
{
    // The three names climb out directly, start at the root, or go down one folder and up two, so
    // that deep/../../up.txt ends beside the target. A check for a leading .. alone would let the
    // last two through.
    for (const QString& hostile : {u"../escaped.txt"_s, u"/tmp/absolute.txt"_s, u"deep/../../up.txt"_s}) {
        SCOPED_TRACE(hostile.toStdString());
        const QString path = zipOf({{u"fine.txt"_s, "fine"}, {hostile, "bad"}});
        prompt().clear();
        unzip(path);
        EXPECT_TRUE(prompt().lastText().contains(u"nothing was unzipped"_s)) << prompt().lastText().toStdString();
        // fine.txt stands before the bad name in the zip and still must not appear, so all names
        // have to be checked before the first file is written.
        EXPECT_TRUE(files(target).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(meetPath(u"escaped.txt"_s)));
        EXPECT_FALSE(state.ImportExportBusy);
    }
    // More than the free space there is refused before anything is written.
    host.freeBytes = 10;
    prompt().clear();
    unzip(zipOf({{u"fine.txt"_s, QByteArray(5000, 'f')}}));
    EXPECT_TRUE(prompt().lastText().contains(u"not enough free space"_s)) << prompt().lastText().toStdString();
    EXPECT_TRUE(files(target).isEmpty());
    // Counted over the whole test: the three refusals for a name and the one for space leave a
    // single clearing between them.
    EXPECT_EQ(host.zipMajorClears, 1);
}

} // namespace
} // namespace velmora::shell::test
