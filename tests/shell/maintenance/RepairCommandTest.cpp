// Repair and compact: a good meet keeps every row, a damaged one is mended, and a failure at any
// step leaves the meet's file as it was and the meet open again.
#include "MaintenanceFixture.h"

#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCheck.h"
#include "database/schema/MeetDatabaseUpgrade.h"
#include "database/session/MeetSettings.h"
#include "platform/db/DbTesting.h"
#include "platform/ui/ScriptedPrompt.h"
#include "shell/maintenance/RepairCommand.h"
#include "support/NewMeet.h"

#include <QMap>

namespace velmora::shell::test {
namespace {

using namespace Qt::StringLiterals;
using ui::Answer;

class RepairCommandTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        host.dbPath = meetPath(u"meet.mdb"_s);
    }
    void TearDown() override
    {
        db::testing::failMaintenanceAt(QString());
        MaintenanceTest::TearDown();
    }

    // Repair and compact of the open meet, answering Yes to both questions.
    void repairOpenMeet()
    {
        prompt().queueAnswer(Answer::Yes);
        prompt().queueAnswer(Answer::Yes);
        RepairDatabaseCommand(host);
    }

    // Overwrites the first bytes of a named index's root page: the table rows stay readable.
    void damageIndex(const QString& index)
    {
        qint64 page = 0;
        qint64 pageSize = 0;
        {
            db::Database d = db::Database::open(host.dbPath, db::OpenMode::Exclusive, host.passwordInUse);
            page = d.selectFirst(u"SELECT rootpage FROM sqlite_master WHERE name = ?"_s, {index})->value(0).toLongLong();
            pageSize = d.selectFirst(u"SELECT page_size FROM pragma_page_size()"_s)->value(0).toLongLong();
        }
        ASSERT_GT(page, 1);
        QFile f(host.dbPath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((page - 1) * pageSize + 8);
        f.write(QByteArray(64, '\x5a'));
    }
};

// Every row of every table of a real meet, as text.
QStringList everythingOf(const QString& path)
{
    db::Database d = db::Database::open(path, db::OpenMode::ReadOnly);
    QStringList out;
    for (const QString& table : d.tableNames()) {
        for (const db::Row& r : d.select(u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(table))) {
            QStringList values;
            for (int i = 0; i < r.count(); ++i)
                values.append(r.value(i).toString());
            out.append(table + u':' + values.join(u'|'));
        }
    }
    return out;
}

TEST_F(RepairCommandTest, AGoodMeetKeepsEveryRowAndIsReopenedAsItWas)
{
    for (const QString& password : {QString(), u"second"_s}) {
        SCOPED_TRACE(password.toStdString());
        QFile::remove(host.dbPath);
        host.passwordInUse = password;
        makeMeet(host.dbPath, password);
        const QString translation = host.translationDatabasePath();
        QFile::remove(translation);
        makeMeet(translation, QString(), 5);
        const QStringList before = everything(host.dbPath, password);
        const QStringList translationBefore = everything(translation);
        host.openMeet();
        prompt().clear();
        host.reopenCalls = 0;

        repairOpenMeet();

        EXPECT_EQ(prompt().texts().value(0), u"Repair currently open database ?\r\rYes = Repair the currently Open database.\r No = Repair an Unopened database."_s);
        EXPECT_EQ(prompt().lastText(), u"Repair completed and database re-opened."_s);
        EXPECT_EQ(host.reopenCalls, 1);
        ASSERT_TRUE(host.open); // reopened with the password it had
        host.meet.close();
        EXPECT_EQ(everything(host.dbPath, password), before);
        EXPECT_EQ(everything(translation), translationBefore);
        if (!password.isEmpty()) {
            EXPECT_THROW(db::Database::open(host.dbPath, db::OpenMode::ReadOnly), db::Error);
        }
        EXPECT_EQ(files(meetDir()), QStringList({u"meet.mdb"_s}));
    }
}

TEST_F(RepairCommandTest, ADamagedMeetIsMendedWithItsRows)
{
    ASSERT_TRUE(velmora::test::copyNewMeet(host.dbPath));
    {
        db::Database d = db::Database::open(host.dbPath, db::OpenMode::Exclusive);
        db::Transaction t(d);
        for (int i = 1; i <= 120; ++i)
            velmora::test::addMeetRow(d, u"Athlete"_s,
                                      {{u"Last_name"_s, u"Runner %1"_s.arg(i)}, {u"Team_no"_s, 1}, {u"Ath_age"_s, 16}});
        t.commit();
    }
    const QStringList before = everythingOf(host.dbPath);
    damageIndex(u"Athlete.athlastname"_s);
    host.openMeet();

    repairOpenMeet();

    EXPECT_EQ(prompt().lastText(), u"Repair completed and database re-opened."_s);
    const QString damagedCopy = meetPath(u"meet.damaged.mdb"_s);
    const QString kept = prompt().texts().value(prompt().texts().size() - 2);
    EXPECT_TRUE(kept.startsWith(u"The repair of "_s + host.dbPath + u" kept these rows:\r"_s)) << kept.toStdString();
    EXPECT_TRUE(kept.contains(u"\rAthlete: 120\r"_s) && kept.contains(u"\rMeet: 1\r"_s)) << kept.toStdString();
    EXPECT_TRUE(kept.endsWith(u"\rThe damaged file was kept as "_s + damagedCopy)) << kept.toStdString();
    EXPECT_FALSE(kept.contains(u"rows of a new meet"_s));
    host.meet.close();
    // Every row as it was; the meet's own row gets what every open fills in where it is empty.
    const auto notMeetRow = [](QStringList rows) {
        rows.removeIf([](const QString& row) { return row.startsWith(u"Meet:"_s); });
        return rows;
    };
    EXPECT_EQ(notMeetRow(everythingOf(host.dbPath)), notMeetRow(before));
    EXPECT_TRUE(QFile::exists(damagedCopy));
    db::Database d = db::Database::open(host.dbPath, db::OpenMode::Exclusive);
    EXPECT_TRUE(d.seek(u"Athlete"_s, u"athlastname"_s, {u"Runner 77"_s}));
}

TEST_F(RepairCommandTest, AFailingStepStopsTheCommandAndLeavesTheMeet)
{
    for (const char* step : {"copied", "checked"}) {
        SCOPED_TRACE(step);
        QFile::remove(host.dbPath);
        makeMeet(host.dbPath);
        const QByteArray original = bytes(host.dbPath);
        host.openMeet();
        prompt().clear();
        host.reopenCalls = 0;
        db::testing::failMaintenanceAt(QString::fromLatin1(step));

        repairOpenMeet();

        db::testing::failMaintenanceAt(QString());
        EXPECT_TRUE(prompt().lastText().startsWith(u"mnuRepair_Click: "_s)) << prompt().lastText().toStdString();
        EXPECT_TRUE(prompt().lastText().contains(u" Error Number: "_s));
        EXPECT_FALSE(prompt().texts().contains(u"Repair completed and database re-opened."_s));
        EXPECT_EQ(host.reopenCalls, 1);
        EXPECT_TRUE(host.open);
        host.meet.close();
        EXPECT_EQ(bytes(host.dbPath), original);
        EXPECT_EQ(files(meetDir()), QStringList({u"meet.mdb"_s}));
    }
}

TEST_F(RepairCommandTest, OnlyTheAdministratorInSingleUserModeRepairsTheOpenMeet)
{
    makeMeet(host.dbPath);
    const QByteArray original = bytes(host.dbPath);
    struct Case {
        int userClass;
        bool multiUser;
    };
    for (const Case c : {Case{2, false}, Case{3, false}, Case{4, false}, Case{1, true}}) {
        host.userClass = c.userClass;
        host.multiUser = c.multiUser;
        prompt().clear();
        prompt().queueAnswer(Answer::Yes);
        RepairDatabaseCommand(host);
        EXPECT_EQ(prompt().lastText(), u"Repair database can only be performed by Admin in Single-User mode."_s);
        EXPECT_EQ(host.closeMeetCalls, 0);
    }
    // The same user may still repair a file that is not open.
    const QString other = meetPath(u"other.mdb"_s);
    makeMeet(other);
    host.fileAnswers.enqueue(other);
    prompt().clear();
    prompt().queueAnswer(Answer::No);
    RepairDatabaseCommand(host);
    EXPECT_EQ(prompt().lastText(), u"Repair completed on database at : "_s + other);
    EXPECT_EQ(host.fileRequests.last().title, u"Open Database for Repair"_s);
    EXPECT_EQ(bytes(host.dbPath), original);
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(RepairCommandTest, AnUnopenedFileIsCheckedBeforeItIsRepaired)
{
    makeMeet(host.dbPath);
    const QString junk = meetPath(u"junk.mdb"_s);
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(102400, 'j'));
    }
    struct Case {
        QString picked;
        qint64 freeBytes;
        QString message;
    };
    const QList<Case> cases = {
        {meetPath(u"notes.txt"_s), -2, u"Cannot Repair "_s + meetPath(u"notes.txt"_s) + u", Invalid File Extension"_s},
        {host.dbPath, -2, host.dbPath + u" is an open database."_s},
        {junk, 299 * 1024, u"There are 299 Kbytes of disk space left on "_s},
        {junk, -2, u"Error trying to Repair : "_s},
    };
    for (const Case& c : cases) {
        prompt().clear();
        prompt().queueAnswer(Answer::No);
        host.fileAnswers.enqueue(c.picked);
        host.freeBytes = c.freeBytes;
        RepairDatabaseCommand(host);
        EXPECT_TRUE(prompt().lastText().startsWith(c.message)) << prompt().lastText().toStdString();
    }
    EXPECT_EQ(bytes(junk), QByteArray(102400, 'j'));
    // Cancel of the question or of the file dialog does nothing.
    prompt().clear();
    prompt().queueAnswer(Answer::Cancel);
    RepairDatabaseCommand(host);
    prompt().queueAnswer(Answer::No);
    RepairDatabaseCommand(host);
    EXPECT_EQ(prompt().shown().size(), 2);
}

// A database of another program is refused with the open's own words, before anything is
// written into it or beside it.
TEST_F(RepairCommandTest, ADatabaseOfAnotherProgramIsRefusedAndLeftAsItWas)
{
    struct Case {
        QString table;
        QString field;
        QString password;
    };
    // A table of its own; a Meet table without the meet's marker; the same locked with a
    // password of the installation.
    const QList<Case> cases = {{u"Recipes"_s, u"Title"_s, QString()},
                               {u"Meet"_s, u"Title"_s, QString()},
                               {u"Meet"_s, u"Title"_s, u"second"_s}};
    host.dbPath.clear();
    host.passwords = {u"first"_s, u"second"_s};
    for (const Case& c : cases) {
        const QString path = meetPath(u"foreign.mdb"_s);
        QFile::remove(path);
        {
            db::Database d = db::Database::create(path);
            db::TableDef t;
            t.name = c.table;
            t.fields.append(db::FieldDef{c.field, db::FieldType::Text, 40});
            d.createTable(t);
            d.execute(u"INSERT INTO %1 (%2) VALUES ('kept as it is')"_s.arg(c.table, c.field));
            if (!c.password.isEmpty())
                d.setPassword(QString(), c.password);
        }
        const QByteArray original = bytes(path);
        const QStringList before = QDir(meetDir()).entryList(QDir::Files | QDir::Hidden);
        prompt().clear();
        prompt().queueAnswer(Answer::Yes);
        host.fileAnswers.enqueue(path);
        RepairDatabaseCommand(host);
        EXPECT_EQ(prompt().texts(), QStringList({u"Repair an unopened database ?"_s,
                                                 path + u" is not a Velmora Database !"_s}))
            << c.table.toStdString();
        EXPECT_EQ(bytes(path), original);
        EXPECT_EQ(QDir(meetDir()).entryList(QDir::Files | QDir::Hidden), before);
    }
}

TEST_F(RepairCommandTest, WithNoMeetOpenOnlyAnUnopenedFileIsOffered)
{
    const QString file = meetPath(u"locked.mdb"_s);
    makeMeet(file, u"second"_s);
    host.dbPath.clear();
    host.passwords = {u"first"_s, u"second"_s};
    prompt().queueAnswer(Answer::Yes);
    host.fileAnswers.enqueue(file);
    RepairDatabaseCommand(host);
    EXPECT_EQ(prompt().texts(), QStringList({u"Repair an unopened database ?"_s,
                                             u"Repair completed on database at : "_s + file}));
    EXPECT_EQ(prompt().shown().first().kind, ui::ScriptedPrompt::Kind::YesNo);

    host.passwords = {u"first"_s};
    prompt().clear();
    prompt().queueAnswer(Answer::Yes);
    host.fileAnswers.enqueue(file);
    RepairDatabaseCommand(host);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Error trying to Repair : "_s));
}

TEST(DiskSpace, SizesAreRoundedAndThreeTimesTheFileIsNeeded)
{
    struct Size {
        qint64 bytes;
        qint64 kb;
    };
    for (const Size s : {Size{0, 0}, Size{511, 0}, Size{512, 0}, Size{513, 1}, Size{1535, 1}, Size{1536, 2},
                         Size{2560, 2}, Size{3584, 4}, Size{102400, 100}})
        EXPECT_EQ(FileSizeKb(s.bytes), s.kb) << s.bytes;

    EXPECT_EQ(DiskSpaceShortage(300 * 1024, 102400, u"/"_s), QString());
    EXPECT_EQ(DiskSpaceShortage(299 * 1024, 102400, u"/data"_s),
              u"There are 299 Kbytes of disk space left on /data\r"
              u"This operation will need at least 100 Kbytes for temporary files.\r"
              u"There is not enough extra disk space available to optimize/repair this database."_s);
    EXPECT_FALSE(DiskSpaceShortage(-1, 1024, u"/"_s).isEmpty());
}

} // namespace
} // namespace velmora::shell::test

namespace velmora::shell::test {
namespace {

// Rows of every table of a file, by table.
QMap<QString, qint64> tableRows(const QString& path)
{
    QMap<QString, qint64> rows;
    db::Database d = db::Database::open(path, db::OpenMode::ReadOnly);
    for (const QString& t : d.tableNames())
        rows.insert(t, d.selectFirst(u"SELECT count(*) AS n FROM \"%1\""_s.arg(t))->toLong(u"n"_s));
    return rows;
}

// A real meet whose first page is destroyed: the open sends the user to repair, and the repair
// brings back every table and row from the pages that are still there.
TEST_F(RepairCommandTest, AMeetWithADestroyedFirstPageIsRebuiltWithItsRows)
{
    const QString path = meetPath(u"damaged.mdb"_s);
    ASSERT_TRUE(velmora::test::copyNewMeet(path));
    const QMap<QString, qint64> before = tableRows(path);
    ASSERT_GT(before.size(), 20);
    qint64 pageSize = 0;
    {
        db::Database d = db::Database::open(path, db::OpenMode::ReadOnly);
        pageSize = d.selectFirst(u"SELECT page_size FROM pragma_page_size()"_s)->value(0).toLongLong();
    }
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(pageSize, '\x5a'));
    }
    EXPECT_THROW(db::Database::open(path, db::OpenMode::ReadOnly), db::Error);

    host.dbPath.clear();
    prompt().queueAnswer(Answer::Yes);
    host.fileAnswers.enqueue(path);
    RepairDatabaseCommand(host);

    EXPECT_EQ(prompt().lastText(), u"Repair completed on database at : "_s + path);
    EXPECT_TRUE(db::Database::check(path).sound());
    EXPECT_EQ(tableRows(path), before);
    EXPECT_TRUE(QFile::exists(meetPath(u"damaged.damaged.mdb"_s)));
}

// A real meet whose page 1 and every other page of its schema are destroyed: the meet's tables
// come back as the program makes them, with the rows of every table whose pages tell it apart
// by the number and kinds of their values; a page that fits two tables is never guessed.
TEST_F(RepairCommandTest, AMeetWhoseWholeSchemaIsDestroyedGetsItsAthletesBack)
{
    const QString path = meetPath(u"damaged.mdb"_s);
    ASSERT_TRUE(velmora::test::copyNewMeet(path));
    const int athletes = 600;
    QList<qint64> schemaPages;
    qint64 pageSize = 0;
    db::TableDef athleteLayout;
    {
        db::Database d = db::Database::open(path, db::OpenMode::Exclusive);
        athleteLayout = d.table(u"Athlete"_s);
        db::Transaction t(d);
        for (int i = 1; i <= athletes; ++i) {
            db::NewRow row = d.addNew(u"Athlete"_s);
            row.set(u"Last_name"_s, u"Runner %1"_s.arg(i));
            row.set(u"First_name"_s, u"Zoë"_s);
            row.set(u"Team_no"_s, 1);
            row.set(u"Ath_Sex"_s, u"F"_s);
            row.update();
        }
        t.commit();
        for (const db::Row& r : d.select(u"SELECT pageno FROM dbstat WHERE name = 'sqlite_schema'"_s))
            schemaPages.append(r.value(0).toLongLong());
        pageSize = d.selectFirst(u"SELECT page_size FROM pragma_page_size()"_s)->value(0).toLongLong();
    }
    const QMap<QString, qint64> before = tableRows(path);
    ASSERT_TRUE(schemaPages.contains(1));
    ASSERT_GT(schemaPages.size(), 1);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (const qint64 page : schemaPages) {
            f.seek((page - 1) * pageSize);
            f.write(QByteArray(pageSize, '\x5a'));
        }
    }

    host.dbPath.clear();
    prompt().queueAnswer(Answer::Yes);
    host.fileAnswers.enqueue(path);
    RepairDatabaseCommand(host);

    EXPECT_EQ(prompt().lastText(), u"Repair completed on database at : "_s + path);
    const QString kept = prompt().texts().value(prompt().texts().size() - 2);
    EXPECT_TRUE(kept.contains(u"\rAthlete: 600\r"_s));
    EXPECT_TRUE(db::Database::check(path).sound());
    // The lane and alley orders share one layout, and the waterfall's rows fit the age groups
    // as well: their pages are not guessed, they get the rows of a new meet, and the user is
    // told. Every other table is back as it was.
    EXPECT_TRUE(kept.contains(u"\rStdAlleys: 0\rStdLanes: 0\r"_s)) << kept.toStdString();
    EXPECT_TRUE(kept.contains(u"\rNo row of these tables could be read; they were given the rows of a new meet: "_s
                              u"StdAlleys, StdLanes, Waterfall\r"_s))
        << kept.toStdString();
    EXPECT_EQ(tableRows(path), before);
    EXPECT_EQ(before.value(u"Athlete"_s), athletes);
    db::Database d = db::Database::open(path, db::OpenMode::Exclusive);
    const auto runner = d.seek(u"Athlete"_s, u"athlastname"_s, {u"Runner 77"_s});
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->text(u"First_name"_s), u"Zoë"_s);
    EXPECT_EQ(d.table(u"Athlete"_s), athleteLayout);
}

// A real meet whose one-row set-up tables lost their pages (the meet's own row among them): the
// repaired copy would not open, so those tables get the rows of a new meet before it takes the
// meet's place, the user is told, and the program's open then takes the meet.
TEST_F(RepairCommandTest, AMeetWhoseMeetRowIsLostGetsTheRowsOfANewMeetAndOpens)
{
    const QString path = meetPath(u"damaged.mdb"_s);
    ASSERT_TRUE(velmora::test::copyNewMeet(path));
    QList<qint64> pages;
    qint64 pageSize = 0;
    {
        db::Database d = db::Database::open(path, db::OpenMode::Exclusive);
        velmora::test::addMeetRow(d, u"Athlete"_s, {{u"Last_name"_s, u"Kept"_s}, {u"Team_no"_s, 1}});
        for (const db::Row& r : d.select(u"SELECT pageno FROM dbstat WHERE name IN ('Meet', 'Regions', 'Waterfall')"_s))
            pages.append(r.value(0).toLongLong());
        pageSize = d.selectFirst(u"SELECT page_size FROM pragma_page_size()"_s)->value(0).toLongLong();
    }
    ASSERT_GE(pages.size(), 3);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (const qint64 page : pages) {
            f.seek((page - 1) * pageSize);
            f.write(QByteArray(pageSize, '\x5a'));
        }
    }

    host.dbPath.clear();
    prompt().queueAnswer(Answer::Yes);
    host.fileAnswers.enqueue(path);
    RepairDatabaseCommand(host);

    EXPECT_EQ(prompt().lastText(), u"Repair completed on database at : "_s + path);
    const QString kept = prompt().texts().value(prompt().texts().size() - 2);
    EXPECT_TRUE(kept.contains(u"\rMeet: 0\r"_s) && kept.contains(u"\rAthlete: 1\r"_s)) << kept.toStdString();
    EXPECT_TRUE(kept.contains(u"they were given the rows of a new meet: Meet, Regions, Waterfall\r"_s)) << kept.toStdString();
    EXPECT_TRUE(QFile::exists(meetPath(u"damaged.damaged.mdb"_s)));

    // The program's own open: the file, the meet marker, the tables, the upgrade, the settings.
    ui::ScriptedPrompt quiet;
    database::MeetSession session(quiet);
    session.setMeetDatabasePath(path);
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
    EXPECT_TRUE(database::IsMeetDatabase(session));
    EXPECT_TRUE(database::CheckMeetTables(session));
    EXPECT_TRUE(database::UpgradeMeetDatabase(session));
    EXPECT_NO_THROW(database::LoadMeetSettings(false, session));
    EXPECT_EQ(session.MeetSettings().Meet_name1.trimmed(), u"Demo Meet"_s);
    EXPECT_EQ(session.MeetDatabase().selectFirst(u"SELECT count(*) AS n FROM Regions"_s)->toLong(u"n"_s), 4);
}

} // namespace
} // namespace velmora::shell::test
