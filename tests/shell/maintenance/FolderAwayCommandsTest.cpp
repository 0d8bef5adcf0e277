// The commands that close the open meet to copy or rebuild it and open it again (Backup, Restore,
// Repair and Compact), with the meet's folder out of reach for a while, each way it goes (renamed
// as a share that dropped, another mounted over it, the disk it is on unmounted, closed to this
// user): each says so once, in its own words, as the way it went, before it asks for a folder or
// a backup and before it closes anything, and leaves the meet open as it was; once the folder is
// back the same command works. A reopening that fails after such a
// command closed the meet is said after the command's own words, never hidden behind them.
#include "MaintenanceFixture.h"

#include "platform/db/DbTesting.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/OnceToldPrompt.h"
#include "platform/ui/ScriptedPrompt.h"
#include "shell/maintenance/BackupRestore.h"
#include "shell/maintenance/RepairCommand.h"
#include "support/FolderAway.h"

#include <iostream>

namespace velmora::shell::test {
namespace {

using namespace Qt::StringLiterals;
using ui::Answer;

// A command as the File menu runs it, with what it says when it is done.
struct Command {
    const char* name;
    std::function<void(FakeHost&, ui::ScriptedPrompt&, const QString& zip)> run;
    QString refusedBefore; // the command's own words before the refusal
    QString refusedAfter;  // and after it
    QString done;          // the start of what it says when it is done
};

const Command Commands[] = {
    {"Backup",
     [](FakeHost& host, ui::ScriptedPrompt&, const QString& zip) {
         host.folderAnswers.enqueue(QFileInfo(zip).absolutePath());
         BackupDatabaseCommand(host);
     },
     u"Backup failed: "_s, QString(), u"Backup completed to "_s},
    {"Restore over the open meet",
     [](FakeHost& host, ui::ScriptedPrompt&, const QString& zip) {
         host.choices = RestoreChoices{false, 0, false, QString()};
         host.fileAnswers.enqueue(zip);
         RestoreDatabaseCommand(host);
     },
     u"Restore failed: "_s, QString(), u"Database restored to "_s},
    {"Restore beside the open meet",
     [](FakeHost& host, ui::ScriptedPrompt&, const QString& zip) {
         host.choices = RestoreChoices{false, 1, true, u"Copy"_s};
         host.fileAnswers.enqueue(zip);
         RestoreDatabaseCommand(host);
     },
     u"Restore failed: "_s, QString(), u"Database restored to "_s},
    {"Repair and Compact",
     [](FakeHost& host, ui::ScriptedPrompt& prompt, const QString&) {
         prompt.queueAnswer(Answer::Yes); // the open meet
         prompt.queueAnswer(Answer::Yes); // despite the advice to back up first
         RepairDatabaseCommand(host);
     },
     u"mnuRepair_Click: "_s, u" Error Number: 3043"_s, u"Repair completed and database re-opened."_s},
};

// The messages said, without the questions asked.
QStringList messagesOf(const ui::ScriptedPrompt& prompt)
{
    QStringList messages;
    for (const ui::ScriptedPrompt::Shown& shown : prompt.shown())
        if (shown.kind == ui::ScriptedPrompt::Kind::Message)
            messages << shown.text;
    return messages;
}

// Every row of the meet the host holds open.
QStringList rowsOf(db::Database& meet)
{
    QStringList out;
    for (const QString& table : meet.tableNames())
        for (const db::Row& r : meet.select(u"SELECT * FROM "_s + table + u" ORDER BY No"_s)) {
            QStringList values;
            for (int i = 0; i < r.count(); ++i)
                values.append(r.value(i).toString());
            out.append(table + u':' + values.join(u'|'));
        }
    return out;
}

class FolderAwayCommandsTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        QDir(meetDir()).mkpath(u"zorvs"_s);
        QDir(meetDir()).mkpath(u"backups"_s);
        folder = meetPath(u"zorvs"_s);
        host.dbPath = QDir(folder).filePath(u"meet.mdb"_s);
        makeMeet(host.dbPath);
        host.openMeet();
        host.folderAnswers.enqueue(meetPath(u"backups"_s));
        BackupDatabaseCommand(host);
        zip = QDir(meetPath(u"backups"_s)).filePath(BackupZipName(host.dbPath));
        ASSERT_TRUE(QFileInfo::exists(zip)) << prompt().lastText().toStdString();
        host.meet.execute(u"DELETE FROM Athlete WHERE No > 100"_s);
        prompt().clear();
    }
    void TearDown() override
    {
        if (QFileInfo::exists(velmora::test::folderaway::awayName(folder)))
            QDir().rename(velmora::test::folderaway::awayName(folder), folder);
        db::testing::liftFileFault();
        MaintenanceTest::TearDown();
    }

    // Every file under the test's folders, with its size.
    QStringList filesNow() const
    {
        QStringList found;
        for (const QString& under : {meetPath(u"backups"_s), folder})
            for (const QFileInfo& f : QDir(under).entryInfoList(QDir::Files | QDir::Hidden))
                found << f.fileName() + u' ' + QString::number(f.size());
        return found;
    }

    QString folder;
    QString zip;
};

TEST_F(FolderAwayCommandsTest, TheFolderOutOfReachIsSaidOnceBeforeAnythingClosesAndTheCommandWorksOnceItIsBack)
{
    namespace folderaway = velmora::test::folderaway;
    for (const velmora::test::FolderAwayWay& way : velmora::test::FolderAwayWays) {
        host.meet.close();
        if (const QString why = folderaway::ready(way.way, folder); !why.isEmpty()) {
            std::cout << "the folder " << way.name << " left out: " << why.toStdString() << std::endl;
            host.openMeet();
            continue;
        }
        host.openMeet();
        for (const Command& command : Commands) {
            SCOPED_TRACE(std::string(way.name) + ", " + command.name);
            host.closeOtherFormsCalls = 0;
            host.closeMeetCalls = 0;
            host.fileRequests.clear();
            host.folderRequests = 0;
            const QStringList rows = rowsOf(host.meet);
            const QStringList before = filesNow();
            const quint64 refusals = db::diskRefusalCount();
            ASSERT_TRUE(folderaway::away(way.way, folder));

            prompt().clear();
            command.run(host, prompt(), zip);

            const QString refusal = command.refusedBefore + folderaway::said(way.way, folder) + command.refusedAfter;
            EXPECT_EQ(messagesOf(prompt()), QStringList{refusal});
            EXPECT_EQ(db::diskRefusalCount(), refusals + 1) << "one refusal of the disk";
            EXPECT_TRUE(host.fileRequests.isEmpty()) << "no backup asked for";
            EXPECT_EQ(host.folderRequests, 0) << "no folder asked for";
            host.folderAnswers.clear();
            host.fileAnswers.clear();
            EXPECT_EQ(host.closeOtherFormsCalls, 0) << "no screen closed";
            EXPECT_EQ(host.closeMeetCalls, 0) << "the meet not closed";
            EXPECT_TRUE(host.open && host.meet.isOpen());
            EXPECT_EQ(prompt().unexpected(), 0);
            ASSERT_TRUE(folderaway::back(way.way, folder));
            EXPECT_EQ(filesNow(), before) << "nothing written";
            EXPECT_EQ(rowsOf(host.meet), rows);

            // Back: the same command works, and the meet takes a write after it.
            prompt().clear();
            command.run(host, prompt(), zip);
            EXPECT_TRUE(prompt().lastText().startsWith(command.done)) << prompt().texts().join(u" | "_s).toStdString();
            ASSERT_TRUE(host.open && host.meet.isOpen());
            const QString name = QString::fromLatin1(way.name) + u' ' + QString::fromLatin1(command.name);
            EXPECT_NO_THROW(host.meet.execute(u"UPDATE Team SET Team_name = ? WHERE No = 1"_s, {name.left(30)}));
            EXPECT_EQ(host.meet.selectFirst(u"SELECT Team_name FROM Team WHERE No = 1"_s)->value(0).toString(),
                      name.left(30));
            QFile::remove(QDir(folder).filePath(u"Copy.mdb"_s));
        }
        host.meet.close();
        folderaway::undo(way.way, folder);
        host.openMeet();
    }
}

// The main window's reopening, as it goes when the disk refuses it: it says why and no meet is
// open. Each refusal of the disk is counted, as the program counts them for what it says once.
class ReopenRefused : public FakeHost {
public:
    quint64 refusals = 0;
    bool refuse = true;
    void reopenMeetDatabase() override { reopen(); }
    void reopenMeetAfterBackup() override { reopen(); }

private:
    void reopen()
    {
        db::testing::liftFileFault();
        if (!refuse) {
            FakeHost::reopenMeetDatabase();
            return;
        }
        ++refusals;
        prompt().error(u"Problem opening database: Error #: 3043: the disk failed."_s);
        dbPath.clear();
    }
};

TEST_F(FolderAwayCommandsTest, AReopeningThatFailsIsSaidAfterTheCommandsOwnWords)
{
    const QString meet = host.dbPath;
    host.meet.close();
    const QString reopenFailed = u"Problem opening database: Error #: 3043: the disk failed."_s;
    struct Case {
        const char* what;
        int command; // of Commands
        bool copyRefused; // the disk refuses the backup's copy first
        QStringList said; // the start of each message, in order
    };
    const Case cases[] = {
        {"a backup the disk refused", 0, true, {u"Backup failed: "_s, u"Problem opening database: "_s + meet + u" could not"_s}},
        {"a backup written", 0, false, {u"Backup completed to "_s, reopenFailed}},
        {"a restore over the open meet", 1, false, {u"Database restored to "_s, reopenFailed}},
        {"a repair and compaction", 3, false, {reopenFailed, u"Repair completed on database at : "_s + meet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReopenRefused refused;
        refused.dbPath = meet;
        refused.openMeet();
        // The program's prompt, which says a refusal of the disk once in a thing the user does.
        ui::OnceToldPrompt onceTold(promptShared(), {}, {},
                                    [&refused] { return refused.refusals + db::diskRefusalCount(); });
        refused.shown = &onceTold;
        onceTold.userActs();
        prompt().clear();
        if (c.copyRefused)
            db::testing::injectFileFault(db::testing::FileFault::DiskFull, 1);

        Commands[c.command].run(refused, prompt(), zip);

        const QStringList messages = messagesOf(prompt());
        ASSERT_EQ(messages.size(), c.said.size()) << messages.join(u" | "_s).toStdString();
        for (qsizetype i = 0; i < messages.size(); ++i)
            EXPECT_TRUE(messages.at(i).startsWith(c.said.at(i))) << messages.at(i).toStdString();
        refused.meet.close();
    }
}

TEST_F(FolderAwayCommandsTest, AFreeSpaceThatCannotBeReadIsNoFigure)
{
    EXPECT_EQ(DiskSpaceShortage(-1, 102400, u"/data"_s),
              u"The disk space left on /data cannot be read.\r"
              u"This operation will need at least 100 Kbytes for temporary files.\r"
              u"Make sure the disk can be reached and try again."_s);
}

} // namespace
} // namespace velmora::shell::test
