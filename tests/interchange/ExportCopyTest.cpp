// The copy step of the exports: the first free numbered name in the chosen folder, the
// overwrite question when every name is taken, the zips and what the user is told.
#include "interchange/ExportCopy.h"

#include "platform/errors/WriteRefusal.h"
#include "platform/files/FileTesting.h"
#include "platform/files/TextFile.h"
#include "platform/zip/Zip.h"
#include "support/TestFolders.h"
#include "support/TinyDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace velmora;
using namespace velmora::interchange;

namespace velmora::test {
namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The fixture gives each test an empty target folder and a two-line source file. A test sets
// chosen and freeBytes, queues answers, calls the copy with host(), and then compares the prompt
// texts, asked, panel and the files in the target.
class ExportCopyTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        target = QDir(meetDir()).filePath(s("usb"));
        // A fatal failure during SetUp keeps the test body from running, so no test works on a
        // folder or source that could not be made.
        ASSERT_TRUE(QDir().mkpath(target));
        source = QDir(programDir()).filePath(s("temp.tcl"));
        ASSERT_TRUE(files::writeLines(source, {s("A101Merge Meet Entries"), s("B1Spring Open")}));
    }

    // Builds the host that the copy step works through. The callbacks capture this and read chosen
    // and freeBytes when they are called, and what the copy asks or shows is appended to asked and
    // panel in order. The fixture must outlive the returned host.
    ExportCopyHost host()
    {
        return ExportCopyHost{prompt(), s("T&F Velmora for Windows"), programDir(),
                              [this](const QString& title, const QString& caption) {
                                  asked << title + s(" | ") + caption;
                                  return chosen;
                              },
                              [this](const QString&) { return freeBytes; },
                              [this](const QString& text) { panel << text; }};
    }

    // Takes a slot by writing the three bytes "old", which later tell an untouched file from a
    // replaced one. A failed ASSERT_TRUE leaves only this helper; the calling test goes on, marked
    // as failed.
    void touch(const QString& name) const
    {
        QFile f(QDir(target).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }

    // A file that cannot be opened reads as empty. The source is not empty, so comparing a missing
    // copy with it still fails the test.
    QByteArray bytes(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString target;
    QString source;
    // Empty stands for a cancelled folder chooser.
    QString chosen;
    // 1 << 30 is 1 GiB, so room is no obstacle unless a test lowers it.
    qint64 freeBytes = 1 << 30;
    QStringList asked;
    QStringList panel;
};

// The first gap is taken, in any letter case; each kind has its own names and numbers.
TEST_F(ExportCopyTest, TheFirstFreeSlotIsTaken)
{
    // Each row lists the files already there and the name expected next. In the first-gap row 01
    // and 03 are taken, so the answer is 02 and not 04. In the e-mail row reslt001.csv takes no
    // number from ZorvEmailExport, whose own 001 is taken in another letter case, which gives 002.
    const struct {
        const char* name;
        QStringList taken;
        const char* kind;
        const char* caption;
        bool zip;
        const char* expected;
    } cases[] = {
        {"empty folder", {}, "TCL", "Meet Entries", false, "tcl01-01.tcl"},
        {"first gap", {s("tcl01-01.tcl"), s("tcl03-01.tcl")}, "TCL", "Meet Entries", false, "tcl02-01.tcl"},
        {"any letter case", {s("TCL01-01.TCL")}, "TCL", "Rosters", false, "tcl02-01.tcl"},
        {"semicolon results", {s("ZorvEmailExport001.csv")}, "CSV", "Meet Results", false, "reslt001.csv"},
        {"e-mail list", {s("reslt001.csv"), s("zorvemailexport001.CSV")}, "CSV", "Email Export", false,
         "ZorvEmailExport002.csv"},
        {"zipped interchange file", {s("tcl01-01.tcl"), s("ztcl001.zip")}, "TCL", "OQ Results", true, "zTCL002.zip"},
    };
    for (const auto& c : cases) {
        // The folder is made anew for each row, since a name left from the row before would take a
        // slot.
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        for (const QString& name : c.taken)
            touch(name);
        EXPECT_EQ(FirstFreeExportSlot(target, s(c.kind), s(c.caption), c.zip), s(c.expected)) << c.name;
    }
    // For EV1 the slot name comes from the file name in the last argument: its stem, a three-digit
    // number and .zip. With 001 taken the answer is 002.
    touch(s("zorv2026-05-09-MeetEvents-County-001.zip"));
    EXPECT_EQ(FirstFreeExportSlot(target, s("EV1"), QString(), true, s("zorv2026-05-09-MeetEvents-County.ev1")),
              s("zorv2026-05-09-MeetEvents-County-002.zip"));
    // The number is padded to two digits, so 1 gives tcl01-01.tcl. With 01 to 99 present there is
    // no free slot, and the result is an empty name.
    for (int n = 1; n <= 99; ++n)
        touch(QStringLiteral("tcl%1-01.tcl").arg(n, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(FirstFreeExportSlot(target, s("TCL"), s("Meet Entries"), false), QString());
}

// A copy goes to the first free slot, whole, and says where; the chooser names the kind.
TEST_F(ExportCopyTest, TheFileIsCopiedUnderItsSlotAndTheUserIsTold)
{
    chosen = target;
    touch(s("tcl01-01.tcl"));
    EXPECT_TRUE(CopyExportFileToDestination(source, false, s("TCL"), s("Meet Entries"), host()));
    EXPECT_EQ(bytes(QDir(target).filePath(s("tcl02-01.tcl"))), bytes(source));
    EXPECT_EQ(asked, QStringList{s("Copy .TCL File To: | Meet Entries")});
    EXPECT_EQ(prompt().texts(), QStringList{s("Export successful !\r\rtcl02-01.tcl copied to ") + target + s("/")});
    // The empty text after the progress line is what hides the panel.
    EXPECT_EQ(panel, (QStringList{s("Now copying tcl02-01.tcl to ") + target + s("/ ..."), QString()}));
    EXPECT_FALSE(QDir(target).entryList(QDir::Files).join(' ').contains(s("tmp"))) << "no temporary file left";

    prompt().clear();
    const QString list = QDir(programDir()).filePath(s("ZorvEmailExport.csv"));
    ASSERT_TRUE(files::writeLines(list, {s("Name;E-mail")}));
    // The Email Export caption changes both the slot name and the message, which says exported and
    // adds how to import the list.
    EXPECT_TRUE(CopyExportFileToDestination(list, false, s("CSV"), s("Email Export"), host()));
    EXPECT_EQ(prompt().texts(), QStringList{s("Export successful !\r\rZorvEmailExport001.csv exported to ") + target
                                            + s("/\r\rIn Outlook, use 'File/Import/Other Address Book/Text File' to import.")});
}

// Every slot taken: No writes nothing, Yes replaces the first slot as it is named there.
TEST_F(ExportCopyTest, AllSlotsTakenAsksBeforeOverwriting)
{
    chosen = target;
    for (int n = 1; n <= 99; ++n)
        touch(QStringLiteral("TCL%1-01.TCL").arg(n, 2, 10, QLatin1Char('0')));
    prompt().queueAnswer(ui::Answer::No);
    // Declining is the user's choice and not an error, so the result is still true.
    EXPECT_TRUE(CopyExportFileToDestination(source, false, s("TCL"), s("Meet Entries"), host()));
    EXPECT_EQ(prompt().texts(), QStringList{s("All 99 .TCL slots are filled !\rOverwrite TCL01-01.TCL ?")});
    EXPECT_EQ(bytes(QDir(target).filePath(s("TCL01-01.TCL"))), QByteArray("old"));

    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(CopyExportFileToDestination(source, false, s("TCL"), s("Meet Entries"), host()));
    EXPECT_EQ(bytes(QDir(target).filePath(s("TCL01-01.TCL"))), bytes(source));
    // Still 99 files, so TCL01-01.TCL was replaced. On a file system that tells letter cases
    // apart, writing tcl01-01.tcl would have made 100.
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 99);
    // Text 0 is the overwrite question and text 1 the success message. value(1) gives an empty
    // string if the second is absent, so the check fails without an index out of range.
    EXPECT_EQ(prompt().texts().value(1), s("Export successful !\r\rTCL01-01.TCL copied to ") + target + s("/"));
}

// Cancel, too little room and a missing file: nothing written; only the error is a failure.
TEST_F(ExportCopyTest, NothingIsCopiedWhenCancelledShortOfRoomOrBroken)
{
    const QString roomText = s("Problem: File is larger than the space available on the target drive !\r\r"
                               "The export file will not be copied !\r\r")
                             + errors::refusedWriteText(target, errors::Refusal::NoRoom);
    // The size is taken from the real file so that the rows can test the exact limit: size - 1 is
    // refused and size is accepted.
    const qint64 size = QFileInfo(source).size();
    // Free room of -1 means unknown and is treated as too little. The missing source alone gives
    // false; a cancel, a lack of room and a refusing disk give true once the user is told. The
    // rows for a refusing disk have 1 << 20 bytes free, so the room check cannot be what stops
    // them.
    const struct {
        const char* name;
        bool choose;
        qint64 free;
        bool missing;
        bool result;
        QString text;
        bool copied;
        int refusedWith; // the disk's error, from the copy's first step on (0: none)
    } cases[] = {
        {"cancelled", false, 1 << 20, false, true, s("The export file will not be copied !"), false, 0},
        {"one byte short", true, size - 1, false, true, roomText, false, 0},
        {"exactly enough", true, size, false, true, s("Export successful !\r\rtcl01-01.tcl copied to ") + target + s("/"), true, 0},
        {"room unknown", true, -1, false, true, roomText, false, 0},
        {"source missing", true, 1 << 20, true, false, s("Error in copying file: File not found: ") + source + s(".gone"),
         false, 0},
        // The disk refuses the copy: said once by the copy step, as too little room is, so that
        // the export says nothing more of it.
        {"a read-only disk", true, 1 << 20, false, true,
         s("Error in copying file: ") + target + s("/tcl01-01.tcl could not be written: the disk is read-only. Choose a "
                                                   "folder on a disk that can be written to, or make this one writable, "
                                                   "and try again."),
         false, EROFS},
        {"a disk full as it is written", true, 1 << 20, false, true,
         s("Error in copying file: ") + target + s("/tcl01-01.tcl could not be written: the disk is full. Free some "
                                                   "space on it and try again."),
         false, ENOSPC},
    };
    for (const auto& c : cases) {
        // An earlier row may have made this file, and it would push the next copy to slot 2.
        QFile::remove(QDir(target).filePath(s("tcl01-01.tcl")));
        prompt().clear();
        chosen = c.choose ? target : QString();
        freeBytes = c.free;
        const QString from = c.missing ? source + s(".gone") : source;
        if (c.refusedWith)
            files::testing::refuseWrites(1, c.refusedWith);
        EXPECT_EQ(CopyExportFileToDestination(from, false, s("TCL"), s("Meet Entries"), host()), c.result) << c.name;
        // Lifted before the checks so that the refusal cannot reach the next row.
        files::testing::liftRefusal();
        EXPECT_EQ(prompt().texts(), QStringList{c.text}) << c.name << ": " << prompt().texts().join('|').toStdString();
        EXPECT_EQ(QFile::exists(QDir(target).filePath(s("tcl01-01.tcl"))), c.copied) << c.name;
        // Hidden files are counted too, so a leftover temporary file under a dotted name would be
        // noticed.
        EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden).size(), c.copied ? 1 : 0) << c.name;
    }
}

// An interchange zip holds TCL01-01.tcl, a meet-events zip the file under its own name; both
// read back with unzip.
TEST_F(ExportCopyTest, ZipsHoldTheFileUnderItsName)
{
    chosen = target;
    freeBytes = 0; // a zip does not ask for room
    touch(s("zTCL001.zip"));
    EXPECT_TRUE(CopyExportFileToDestination(source, true, s("TCL"), s("OQ Results"), host()));
    EXPECT_EQ(prompt().texts(), QStringList{s("Zipped export file successful !\r\rzTCL002.zip contains: \r"
                                              "TCL01-01.tcl and was copied to ")
                                            + target + s("/")});
    EXPECT_EQ(bytes(QDir(programDir()).filePath(s("TCL01-01.tcl"))), bytes(source));
    // An outside program lists the archive, so the check does not rest on the project's own zip
    // code. If unzip cannot be started, waitForFinished returns false and the test stops here.
    QProcess unzip;
    unzip.start(s("unzip"), {s("-l"), QDir(target).filePath(s("zTCL002.zip"))});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString listing = QString::fromLocal8Bit(unzip.readAllStandardOutput());
    // The leading space matters: a stored folder path would put a slash before the name, and the
    // text would not match.
    EXPECT_TRUE(listing.contains(s(" TCL01-01.tcl"))) << listing.toStdString();
    EXPECT_TRUE(listing.contains(s("1 file"))) << listing.toStdString();

    prompt().clear();
    const QString events = s("zorv2026-05-09-MeetEvents-County.ev1");
    ASSERT_TRUE(files::writeLines(QDir(programDir()).filePath(events), {s("\"County\";")}));
    // This zip is numbered from the stem of the events file, giving -001, while the entry inside
    // keeps the full name with .ev1.
    EXPECT_TRUE(CopyExportFileToDestination(events, true, s("EV1"), s("Meet Events Export to OQ"), host()));
    EXPECT_EQ(prompt().texts(), QStringList{s("Zipped Meet Events file successful !\r\r"
                                              "zorv2026-05-09-MeetEvents-County-001.zip contains:\r")
                                            + events + s(" and was copied to ") + target + s("/")});
    QList<zip::ZipEntry> entries;
    ASSERT_TRUE(zip::listZip(QDir(target).filePath(s("zorv2026-05-09-MeetEvents-County-001.zip")), &entries));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().name, events);
    EXPECT_EQ(asked.last(), s("Copy .EV1 File To: | Meet Events Export to OQ"));
}

// A zip that cannot be written is said, and is a failure of the copy.
TEST_F(ExportCopyTest, AZipThatFailsIsSaid)
{
    chosen = QDir(target).filePath(s("not-there"));
    EXPECT_FALSE(CopyExportFileToDestination(source, true, s("TCL"), s("OQ Results"), host()));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(s("Error in copying file: the zip file zTCL001.zip could not be written")))
        << prompt().texts().first().toStdString();
    EXPECT_EQ(panel.last(), QString()) << "the progress panel is hidden";
}

// A zip into a real disk that is full or read-only: said once by the copy step, as what refused
// the zip it names, and nothing is left there.
TEST_F(ExportCopyTest, AZipTheDiskRefusesIsSaidOnceNamingTheZip)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        // Each turn has its own 256 KiB disk, so a filled or read-only one is not used again.
        TinyDisk disk(256 * 1024);
        // Where such a disk cannot be mounted the test is skipped, not failed.
        if (!disk.isMounted())
            GTEST_SKIP() << disk.skipReason().toStdString();
        ASSERT_TRUE(readOnly ? disk.remount(true) : disk.fill());
        prompt().clear();
        chosen = disk.path();
        // A refusal by the disk is told to the user and returns true, unlike the missing folder in
        // the test before, which returns false.
        EXPECT_TRUE(CopyExportFileToDestination(source, true, s("TCL"), s("OQ Results"), host()));
        const errors::Refusal why = readOnly ? errors::Refusal::ReadOnlyDisk : errors::Refusal::NoRoom;
        EXPECT_EQ(prompt().texts(), QStringList{s("Error in copying file: ")
                                                + errors::refusedWriteText(disk.filePath(s("zTCL001.zip")), why)});
        EXPECT_EQ(prompt().lastText().count(s("could not be written")), 1);
        QStringList left = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(s("filler"));
        EXPECT_EQ(left, QStringList());
    }
}

} // namespace
} // namespace velmora::test
