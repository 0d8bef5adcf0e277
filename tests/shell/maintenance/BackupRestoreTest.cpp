// Backup and restore: a meet goes into a zip and comes back whole; a zip or a typed name never
// chooses a path outside the destination, and the open meet is never replaced by a bad file.
#include "MaintenanceFixture.h"

#include "platform/errors/WriteRefusal.h"
#include "platform/ui/ScriptedPrompt.h"
#include "platform/zip/Zip.h"
#include "shell/maintenance/BackupRestore.h"
#include "support/TinyDisk.h"

#include <QProcess>

#include <zip.h>

namespace velmora::shell::test {
namespace {

using namespace Qt::StringLiterals;
using ui::Answer;

// Each test starts with one open meet, an empty folder for zips, an empty folder to restore into
// and a record of the meet's rows to compare with afterwards.
class BackupRestoreTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        host.dbPath = meetPath(u"meet.mdb"_s);
        makeMeet(host.dbPath);
        QDir(meetDir()).mkdir(u"backups"_s);
        QDir(meetDir()).mkdir(u"elsewhere"_s);
        backups = meetPath(u"backups"_s);
        elsewhere = meetPath(u"elsewhere"_s);
        // Read before openMeet, while nothing holds the file. Tests likewise close the meet before
        // they read its rows or bytes again.
        original = everything(host.dbPath);
        host.openMeet();
    }

    // Gives the path where the zip of meet.mdb is expected and does not check that it exists, so
    // it also serves tests in which the backup is meant to fail.
    QString backUp()
    {
        // The fake chooser takes its answer from this queue, so the folder must be queued before
        // the command runs. With nothing queued the chooser counts as cancelled.
        host.folderAnswers.enqueue(backups);
        BackupDatabaseCommand(host);
        return QDir(backups).filePath(u"zorvmeet.zip"_s);
    }

    // Choice 0 replaces the open meet, 1 aims at the open meet's own path when no new name is
    // given, 2 restores into a chosen folder, and 3 does the same and then opens the result. For 2
    // and 3 the caller queues the folder answer first.
    void restore(int choice, const QString& zipPath, bool rename = false, const QString& name = QString())
    {
        host.choices = RestoreChoices{false, choice, rename, name};
        host.fileAnswers.enqueue(zipPath);
        RestoreDatabaseCommand(host);
    }

    // A zip written straight through libzip: a descriptor naming `database` and these entries.
    QString craftedZip(const QString& database, const QStringList& entryNames)
    {
        const QString path = QDir(backups).filePath(u"zorvcrafted.zip"_s);
        int code = 0;
        // Truncating makes each call start from an empty archive, so entries from an earlier
        // crafted zip under the same name cannot linger.
        zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        // Three lines ending in CRLF: a title, the database name and a time. The bytes are kept in
        // a member because libzip is given a bare pointer with no ownership and reads it as late
        // as zip_close.
        descriptor = ("VELMORA Backup\r\n" + database + "\r\n2026-12-17T10:00:00\r\n").toUtf8();
        // Whatever file host.dbPath names at this moment goes into the zip. Tests point it at
        // another file for a while to pack that one instead, and close the meet first so that the
        // bytes on disk are complete.
        meetBytes = bytes(host.dbPath.isEmpty() ? meetPath(u"meet.mdb"_s) : host.dbPath);
        zip_file_add(z, "zorvbackup.mem", zip_source_buffer(z, descriptor.constData(), zip_uint64_t(descriptor.size()), 0),
                     ZIP_FL_ENC_UTF_8);
        // Every entry carries the same bytes, so zips crafted from a good meet can differ in
        // nothing but their names.
        for (const QString& n : entryNames)
            zip_file_add(z, n.toUtf8().constData(),
                         zip_source_buffer(z, meetBytes.constData(), zip_uint64_t(meetBytes.size()), 0), ZIP_FL_ENC_UTF_8);
        // libzip does its writing here, so a source that cannot be read or a failed write shows up
        // in this result and not in the calls above.
        EXPECT_EQ(zip_close(z), 0);
        return path;
    }

    QString backups;
    QString elsewhere;
    // The rows of the meet as built, the yardstick for every claim that it came back or was left
    // alone.
    QStringList original;
    QByteArray descriptor;
    QByteArray meetBytes;
};

TEST_F(BackupRestoreTest, ABackupRestoredOverTheOpenMeetBringsBackEveryRow)
{
    host.userClass = 2; // run users may back up
    const QString zipPath = backUp();
    EXPECT_EQ(prompt().lastText(), u"Backup completed to "_s + zipPath);
    // The backup closes the meet for the copy and opens it again: one call each, and open at the
    // end.
    EXPECT_EQ(host.closeMeetCalls, 1);
    EXPECT_EQ(host.reopenAfterBackupCalls, 1);
    EXPECT_TRUE(host.open);
    QProcess unzip;
    // An outside tool tests the archive, so the check does not rest on the program's own zip code.
    unzip.start(u"unzip"_s, {u"-t"_s, zipPath});
    unzip.waitForFinished(30000);
    EXPECT_EQ(unzip.exitCode(), 0);
    QList<zip::ZipEntry> entries;
    ASSERT_TRUE(zip::listZip(zipPath, &entries));
    ASSERT_EQ(entries.size(), 2);
    // The database is stored under its bare file name, with no folder in front.
    EXPECT_EQ(entries[0].name, u"meet.mdb"_s);

    // Results lost after the backup come back with the restore.
    host.meet.execute(u"DELETE FROM Athlete WHERE No > 10"_s);
    // Restoring takes Admin, class 1; the run user who made the backup would be refused here.
    host.userClass = 1;
    prompt().clear();
    restore(0, zipPath);
    EXPECT_EQ(prompt().lastText(), u"Database restored to "_s + host.dbPath);
    EXPECT_EQ(host.reopenCalls, 1);
    // The remembered restore folder follows the zip that was picked.
    EXPECT_EQ(host.restore, backups);
    EXPECT_EQ(host.fileRequests.last().title, u"Locate the zipped Backup file and Open it"_s);
    // Closed first so that the rows are read from the file itself and not beside a live
    // connection.
    host.meet.close();
    EXPECT_EQ(everything(host.dbPath), original);
    // The exact list also proves that no temporary file stays behind next to the meet.
    EXPECT_EQ(files(meetDir()), QStringList({u"meet.mdb"_s}));
}

TEST_F(BackupRestoreTest, ARestoreToAnotherFolderCanRenameAndOpenTheMeet)
{
    const QString zipPath = backUp();
    prompt().clear();
    host.folderAnswers.enqueue(elsewhere);
    restore(3, zipPath, true, u"Finals"_s);
    const QString restored = QDir(elsewhere).filePath(u"Finals.mdb"_s);
    // Comparing the whole list shows that the meet was opened once and under its new name.
    EXPECT_EQ(host.openedFromRecent, QStringList({restored}));
    EXPECT_EQ(everything(restored), original);

    // Choice 2 into the same folder asks before it replaces a meet already there.
    prompt().clear();
    // The earlier restore used up its folder answer, so each further restore into a folder queues
    // one again.
    host.folderAnswers.enqueue(elsewhere);
    prompt().queueAnswer(Answer::No);
    restore(2, zipPath, true, u"Finals"_s);
    EXPECT_EQ(prompt().lastText(), restored + u" already exists.\rDo you want to replace it ?"_s);
    // Still the one opening from choice 3: declining the replacement opened nothing.
    EXPECT_EQ(host.openedFromRecent.size(), 1);

    // Choice 1 under the open meet's own name would overwrite the open meet: refused.
    prompt().clear();
    // With no new name given, the name from the zip, meet.mdb, leads back to the open file.
    restore(1, zipPath);
    EXPECT_EQ(prompt().lastText(), host.dbPath + u" is an open database."_s);
    EXPECT_TRUE(host.open);
    EXPECT_EQ(host.closeMeetCalls, 1); // the backup's only
}

// The room a restore needs is judged by the size the zip declares, before anything is written:
// short of it, the restore says so and leaves every folder as it was.
TEST_F(BackupRestoreTest, ARestoreWithoutRoomForTheDeclaredSizeWritesNothing)
{
    const QString zipPath = backUp();
    QList<zip::ZipEntry> entries;
    ASSERT_TRUE(zip::listZip(zipPath, &entries));
    qint64 declared = 0;
    for (const zip::ZipEntry& e : entries)
        declared = e.name == u"meet.mdb"_s ? e.size : declared;
    // A zero here would set the free space below to -1 and make the refusal meaningless.
    ASSERT_GT(declared, 0);

    prompt().clear();
    // One byte short of the declared size. For a database of 100,000 bytes this run has 99,999
    // free and the later one 200,000.
    host.freeBytes = declared - 1;
    host.folderAnswers.enqueue(elsewhere);
    restore(2, zipPath, true, u"Finals"_s);
    // The start and the end of the message are checked, which leaves the wording of the sizes in
    // between open.
    EXPECT_TRUE(prompt().lastText().startsWith(
        u"Restore failed: "_s
        + errors::refusedWriteText(QDir(elsewhere).filePath(u"Finals.mdb"_s), errors::Refusal::NoRoom)
        + u" The database in "_s + zipPath + u" unpacks to "_s))
        << prompt().lastText().toStdString();
    EXPECT_TRUE(prompt().lastText().endsWith(u"Nothing was restored."_s));
    EXPECT_EQ(files(elsewhere), QStringList());
    EXPECT_TRUE(host.open);

    // With room for the unpacked file and its checked copy, the same restore goes through.
    prompt().clear();
    host.freeBytes = 2 * declared;
    host.folderAnswers.enqueue(elsewhere);
    restore(2, zipPath, true, u"Finals"_s);
    EXPECT_EQ(prompt().lastText(), u"Database restored to "_s + QDir(elsewhere).filePath(u"Finals.mdb"_s));
    EXPECT_EQ(everything(QDir(elsewhere).filePath(u"Finals.mdb"_s)), original);
}

TEST_F(BackupRestoreTest, NamesFromTheZipOrTypedNeverLeaveTheDestination)
{
    const QString zipPath = backUp();
    const QStringList before = files(meetDir());
    // A parent step, a subfolder, a bare parent, an absolute path and a backslash, which is a
    // separator on Windows. Each must be refused as a name, not trimmed into a usable one.
    for (const QString& name : {u"../escaped"_s, u"sub/escaped"_s, u".."_s, u"/tmp/escaped"_s, u"a\\b"_s}) {
        prompt().clear();
        host.folderAnswers.enqueue(elsewhere);
        restore(2, zipPath, true, name);
        EXPECT_TRUE(prompt().lastText().contains(u"cannot be used as a database name"_s)) << name.toStdString();
    }
    // craftedZip reads the meet's file directly, so the meet is closed before each call and opened
    // again for the restore.
    host.meet.close();
    for (const QString& hostile : {u"../evil.mdb"_s, u"/tmp/evil.mdb"_s, u"sub/evil.mdb"_s}) {
        // The descriptor and the entry agree on the hostile name, so a mismatch between them
        // cannot be what gets the zip refused.
        const QString crafted = craftedZip(hostile, {hostile});
        host.openMeet();
        prompt().clear();
        host.folderAnswers.enqueue(elsewhere);
        restore(2, crafted);
        EXPECT_TRUE(prompt().lastText().startsWith(crafted + u" is not a VELMORA backup file."_s))
            << prompt().lastText().toStdString();
        prompt().clear();
        // The same zip is tried over the open meet too, since that choice takes its destination
        // from the meet and not from a chosen folder.
        restore(0, crafted);
        EXPECT_TRUE(prompt().lastText().startsWith(crafted + u" is not a VELMORA backup file."_s));
        host.meet.close();
    }
    // A hostile entry beside a good descriptor spoils the whole zip.
    const QString mixed = craftedZip(u"meet.mdb"_s, {u"meet.mdb"_s, u"../evil.mdb"_s});
    host.openMeet();
    prompt().clear();
    restore(0, mixed);
    EXPECT_TRUE(prompt().lastText().startsWith(mixed + u" is not a VELMORA backup file."_s));
    EXPECT_EQ(files(elsewhere), QStringList());
    EXPECT_EQ(files(meetDir()), before);
    // From either subfolder, ../evil.mdb would land here, in the meet's folder.
    EXPECT_FALSE(QFile::exists(meetPath(u"evil.mdb"_s)));
    EXPECT_FALSE(QFile::exists(u"/tmp/evil.mdb"_s));
    EXPECT_EQ(host.closeMeetCalls, 1); // the backup's only: the meet was never closed for a bad zip
}

TEST_F(BackupRestoreTest, ADamagedBackupNeverReplacesTheOpenMeet)
{
    host.meet.close();
    // A zip whose descriptor and entry are right but whose database is not a database.
    {
        // The block closes the file, and so flushes it, before craftedZip reads it.
        QFile f(meetPath(u"garbage.mdb"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'g'));
    }
    // dbPath is borrowed to make craftedZip pack the garbage under the name meet.mdb, then put
    // back before the meet is opened.
    const QString saved = host.dbPath;
    host.dbPath = meetPath(u"garbage.mdb"_s);
    const QString crafted = craftedZip(u"meet.mdb"_s, {u"meet.mdb"_s});
    host.dbPath = saved;
    // Removed so that the file list at the end can be just meet.mdb.
    QFile::remove(meetPath(u"garbage.mdb"_s));
    const QByteArray before = bytes(host.dbPath);
    host.openMeet();
    restore(0, crafted);
    EXPECT_TRUE(prompt().lastText().contains(u"is damaged"_s)) << prompt().lastText().toStdString();
    EXPECT_TRUE(host.open);
    // Zero calls: the damage is found while the meet is still open, before anything is risked.
    EXPECT_EQ(host.closeMeetCalls, 0);
    host.meet.close();
    // Bytes are compared and not just rows, so even a rewrite with equal content would fail.
    EXPECT_EQ(bytes(host.dbPath), before);
    EXPECT_EQ(files(meetDir()), QStringList({u"meet.mdb"_s}));
}

TEST_F(BackupRestoreTest, AFailedBackupSaysSoAndReopensTheMeet)
{
    host.folderAnswers.enqueue(meetPath(u"no such folder"_s));
    BackupDatabaseCommand(host);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Backup failed: "_s)) << prompt().lastText().toStdString();
    // The meet is reopened after a failure as well; otherwise the user would be left without one.
    EXPECT_EQ(host.reopenAfterBackupCalls, 1);
    EXPECT_TRUE(host.open);
    host.meet.close();
    EXPECT_EQ(everything(host.dbPath), original);

    // Cancelling the folder chooser leaves the meet open and untouched.
    host.openMeet();
    prompt().clear();
    BackupDatabaseCommand(host);
    EXPECT_TRUE(prompt().shown().isEmpty());
    // The one call belongs to the failed backup above, so the cancelled one did not close the
    // meet.
    EXPECT_EQ(host.closeMeetCalls, 1);
}

// A temporary folder (or a backup folder) on a full disk: the backup says the disk is full and
// where, writes nothing, and the meet opens again as it was.
TEST_F(BackupRestoreTest, ABackupOntoAFullDiskSaysSoNamingTheFolder)
{
    // The variable affects the whole process, so its old value is kept and put back after each run
    // of the command.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const QString meet = QDir::toNativeSeparators(host.dbPath);
    const struct {
        const char* what;
        bool temporary; // the disk holds the temporary folder, else the backup folder
        qint64 leave;   // bytes left free on it
    } cases[] = {{"temporary folder, room for the descriptor only", true, 16 * 1024},
                 {"temporary folder, no room at all", true, 0},
                 {"backup folder", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new disk for each case, so what one case writes cannot take room from the next.
        velmora::test::TinyDisk disk(64 * 1024);
        // Where such a disk cannot be mounted the test is skipped, not failed. This return comes
        // before TMPDIR is changed.
        if (!disk.isMounted())
            GTEST_SKIP() << disk.skipReason().toStdString();
        ASSERT_TRUE(disk.fill(c.leave));
        // Qt finds its temporary folder through TMPDIR on Unix, which sends the backup's working
        // copy to the full disk.
        if (c.temporary)
            qputenv("TMPDIR", QFile::encodeName(disk.path()));
        prompt().clear();
        host.folderAnswers.enqueue(c.temporary ? backups : disk.path());
        BackupDatabaseCommand(host);
        qputenv("TMPDIR", oldTemp);
        const QString said = prompt().lastText();
        // The text has to name the place that was full: the temporary folder in one case, the path
        // of the zip itself in the other.
        if (c.temporary)
            EXPECT_EQ(said, u"Backup failed: the copy of "_s + meet + u" in the temporary folder "_s
                                + errors::refusedWriteText(disk.path(), errors::Refusal::NoRoom)
                                + u" The meet is unchanged."_s);
        else
            EXPECT_EQ(said, u"Backup failed: "_s
                                + errors::refusedWriteText(QDir(disk.path()).filePath(BackupZipName(host.dbPath)),
                                                           errors::Refusal::NoRoom));
        EXPECT_TRUE(files(backups).isEmpty());
        // Nothing but the file that used up the space may remain, hidden files included, so a
        // half-written copy or zip fails here.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{u"filler"_s});
        EXPECT_TRUE(host.open);
    }
    host.meet.close();
    EXPECT_EQ(everything(host.dbPath), original);
}

TEST_F(BackupRestoreTest, TheCommandsRefuseWhoMayNotRunThem)
{
    // Class 4 is the report user, refused a backup that Admin, Run and Clerk may make.
    host.userClass = 4;
    BackupDatabaseCommand(host);
    EXPECT_EQ(prompt().lastText(), u"Backup of database can only be performed when\rDatabase User is logged-on as Admin, Run, or Clerk."_s);

    host.userClass = 1;
    // The user is Admin now, so the refusal comes from multi-user mode alone.
    host.multiUser = true;
    prompt().clear();
    RestoreDatabaseCommand(host);
    EXPECT_EQ(prompt().lastText(), u"Restore database can only be performed when database is in Single-User mode and \rwhen Database User is logged-on as Admin."_s);

    // In multi-user mode the backup warns and runs.
    prompt().clear();
    const QString zipPath = backUp();
    // The warning must come first. value(0) yields an empty string if nothing was shown, so the
    // check fails instead of reading past the end.
    EXPECT_TRUE(prompt().texts().value(0).startsWith(u"Warning !\r\rThe backup is not guaranteed"_s));
    EXPECT_TRUE(QFile::exists(zipPath));

    host.multiUser = false;
    host.busy = true;
    prompt().clear();
    BackupDatabaseCommand(host);
    RestoreDatabaseCommand(host);
    // Neither command says a word while an import or export is running.
    EXPECT_TRUE(prompt().shown().isEmpty());

    host.busy = false;
    // An empty path stands for no open meet.
    host.dbPath.clear();
    BackupDatabaseCommand(host);
    EXPECT_EQ(prompt().lastText(), host.noMeetMessage());

    // A file that is no zip is refused after the restore folder has moved to it.
    prompt().clear();
    // No such file was created, so the refusal rests on the name's ending and not on its content.
    restore(2, QDir(elsewhere).filePath(u"backup.txt"_s));
    EXPECT_EQ(prompt().lastText(), u"Selected file for restore must be a .zip file !"_s);
    EXPECT_EQ(host.restore, elsewhere);
}

TEST_F(BackupRestoreTest, AMeetAnotherComputerHasOpenIsNeverReplaced)
{
    const QString zipPath = backUp();
    const QString finals = QDir(elsewhere).filePath(u"Finals.mdb"_s);
    makeMeet(finals, QString(), 3);
    // Recorded before the other connection opens, to count the late row against.
    const QStringList theirs = everything(finals);
    // Another computer is entering results into Finals.mdb.
    db::Database other = db::Database::open(finals, db::OpenMode::Shared);

    prompt().clear();
    host.folderAnswers.enqueue(elsewhere);
    // The user agrees to the replacement, so the failure that follows comes from the file being in
    // use and not from the answer.
    prompt().queueAnswer(Answer::Yes);
    restore(3, zipPath, true, u"Finals"_s);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Restore failed: "_s)) << prompt().lastText().toStdString();
    EXPECT_TRUE(host.openedFromRecent.isEmpty());
    other.execute(u"INSERT INTO Athlete (No, Last_name) VALUES (99, 'Late result')"_s);
    other.close();
    // One row more than before proves that the other computer was still writing to the file under
    // this name. Had a new file been moved into its place, the late result would have gone missing
    // here.
    EXPECT_EQ(everything(finals).size(), theirs.size() + 1);
    EXPECT_EQ(files(elsewhere), QStringList({u"Finals.mdb"_s}));

    // Once the other computer has closed it, it may be replaced.
    prompt().clear();
    host.folderAnswers.enqueue(elsewhere);
    // Both queued answers were used up by the failed attempt and are needed again.
    prompt().queueAnswer(Answer::Yes);
    restore(3, zipPath, true, u"Finals"_s);
    EXPECT_EQ(host.openedFromRecent, QStringList({finals}));
    EXPECT_EQ(everything(finals), original);
    EXPECT_EQ(files(elsewhere), QStringList({u"Finals.mdb"_s}));
}

// The new file cannot take the open meet's place after the meet was closed for it.
class LosingHost : public FakeHost {
public:
    // Deletes the hidden temporary files next to the meet at the moment it is closed, so the
    // prepared database is gone when the restore wants to move it into place.
    bool closeMeetDatabase() override
    {
        // The base class closes first, which keeps its call count and open flag right; its result
        // is passed on, so the restore goes ahead as after a normal close.
        const bool closed = FakeHost::closeMeetDatabase();
        const QDir folder = QFileInfo(dbPath).absoluteDir();
        // The names begin with a dot, so without QDir::Hidden the listing would miss them on Unix.
        for (const QString& name : folder.entryList({u".*.tmp"_s}, QDir::Files | QDir::Hidden))
            QFile::remove(folder.filePath(name));
        return closed;
    }
};

TEST_F(BackupRestoreTest, ARestoreThatCannotReplaceTheMeetOpensItAgain)
{
    const QString zipPath = backUp();
    // The fixture's host lets go of the file so that the second host is the one holding it.
    host.meet.close();
    LosingHost losing;
    // Both hosts report to the same prompt, where the test reads the message.
    losing.shown = &prompt();
    losing.dbPath = host.dbPath;
    losing.openMeet();
    // Filled in by hand because the restore helper works on the fixture's own host.
    losing.choices = RestoreChoices{false, 0, false, QString()};
    losing.fileAnswers.enqueue(zipPath);
    prompt().clear();
    RestoreDatabaseCommand(losing);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Restore failed: "_s)) << prompt().lastText().toStdString();
    // One close shows that the restore got past its checks and failed at the replacement, the
    // point where the meet has to be opened again.
    EXPECT_EQ(losing.closeMeetCalls, 1);
    EXPECT_TRUE(losing.open);
    losing.meet.close();
    EXPECT_EQ(everything(host.dbPath), original);
}

} // namespace
} // namespace velmora::shell::test

namespace velmora::shell::test {
namespace {

// Overwrites part of a named index's root page: the file opens, its check fails.
void damageOnePage(const QString& path, const QString& index)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        db::Database d = db::Database::open(path, db::OpenMode::Exclusive);
        // The page number differs from file to file, so it is looked up. The index must exist, as
        // the result is used without a test.
        page = d.selectFirst(u"SELECT rootpage FROM sqlite_master WHERE name = ?"_s, {index})->value(0).toLongLong();
        pageSize = d.selectFirst(u"SELECT page_size FROM pragma_page_size()"_s)->value(0).toLongLong();
    }
    QFile f(path);
    // ReadWrite keeps the content; WriteOnly alone would empty the file. A failed assertion leaves
    // this helper but does not stop the calling test.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite counts pages from 1. Page 5 with 4096-byte pages gives 4 * 4096 + 8 = 16392. On a
    // leaf page the 8 bytes skipped are its header, so the damage begins at the cell pointers
    // behind it.
    f.seek((page - 1) * pageSize + 8);
    f.write(QByteArray(64, '\x5a'));
}

TEST_F(BackupRestoreTest, ABackupOfAForeignOrDamagedFileNeverReplacesTheOpenMeet)
{
    host.meet.close();
    const QString saved = host.dbPath;
    const QString other = meetPath(u"other.mdb"_s);
    struct Case {
        const char* what;
        // Builds the file at the path in other when its turn comes, since both cases use that one
        // path.
        std::function<void()> make;
        QString expected;
    };
    const Case cases[] = {
        {"another program's SQLite file",
         [&] {
             db::Database d = db::Database::create(other);
             d.execute(u"CREATE TABLE Notes (Line TEXT)"_s);
         },
         u" is not a Velmora Database !"_s},
        {"a meet with one damaged page",
         [&] {
             makeMeet(other);
             damageOnePage(other, u"Athlete.AthleteName"_s);
         },
         u" is damaged."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(other);
        c.make();
        // Packs the bad file under the meet's name, so the zip looks right from outside and only
        // the database in it gives cause to refuse.
        host.dbPath = other;
        const QString crafted = craftedZip(u"meet.mdb"_s, {u"meet.mdb"_s});
        host.dbPath = saved;
        QFile::remove(other);
        const QByteArray before = bytes(host.dbPath);
        host.openMeet();
        // The host lives on through both cases, so the count starts again for each.
        host.closeMeetCalls = 0;
        prompt().clear();

        restore(0, crafted);

        EXPECT_TRUE(prompt().lastText().startsWith(u"Restore failed: "_s)) << prompt().lastText().toStdString();
        EXPECT_TRUE(prompt().lastText().contains(c.expected)) << prompt().lastText().toStdString();
        // All messages are searched, not just the last, so a success report followed by an error
        // would be caught too.
        EXPECT_FALSE(prompt().texts().join(u'\n').contains(u"Database restored to"_s));
        EXPECT_EQ(host.closeMeetCalls, 0);
        EXPECT_TRUE(host.open);
        host.meet.close();
        EXPECT_EQ(bytes(host.dbPath), before);
        EXPECT_EQ(files(meetDir()), QStringList({u"meet.mdb"_s}));
    }
}

TEST_F(BackupRestoreTest, ADamagedMeetIsNotBackedUp)
{
    host.meet.close();
    // The damage is written while the meet is closed, and in an index page, so the meet still
    // opens and the fault is left for the backup's own check to find.
    damageOnePage(host.dbPath, u"Athlete.AthleteName"_s);
    host.openMeet();
    // The returned path is ignored because no zip should be there.
    backUp();
    EXPECT_TRUE(prompt().lastText().startsWith(u"Backup failed: "_s)) << prompt().lastText().toStdString();
    EXPECT_TRUE(prompt().lastText().contains(u"is damaged"_s)) << prompt().lastText().toStdString();
    EXPECT_TRUE(files(backups).isEmpty());
    // Refusing a damaged meet still goes through the reopening step, as any other failed backup
    // does.
    EXPECT_EQ(host.reopenAfterBackupCalls, 1);
}

} // namespace
} // namespace velmora::shell::test
