// Copies of a live database, salvage of damaged files and the sweep of killed runs' leftovers.
#include "DbFixture.h"

#include "platform/db/FileSteps.h"
#include "platform/errors/WriteRefusal.h"
#include "support/DamagedPages.h"
#include "support/TinyDisk.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/file.h>

namespace velmora::db::test {
namespace {

const QString Secret = QStringLiteral("relay4x400");

class DbCopiesTest : public DbTest {
protected:
    void makeMeet(int athletes)
    {
        Database db = Database::create(dbPath());
        db.createTable(athleteTable());
        Transaction t(db);
        for (int i = 1; i <= athletes; ++i)
            db.execute(QStringLiteral("INSERT INTO Athlete (Ath_no, Last_name, First_name, Team_no, Ath_Sex, Ath_age, "
                                      "Eligible) VALUES (?, ?, ?, ?, 'F', 17, 1)"),
                       {i, QStringLiteral("Runner%1").arg(i), QStringLiteral("Émilie%1").arg(i % 97), i % 41});
        t.commit();
        db.setPassword(QString(), Secret);
    }

    static qint64 athletes(const QString& path)
    {
        Database db = Database::open(path, OpenMode::ReadOnly, Secret);
        return count(db, QStringLiteral("Athlete"));
    }

    QStringList folderFiles() const { return QDir(meetDir()).entryList(QDir::Files | QDir::Hidden); }

    qint64 pageSize()
    {
        Database db = Database::open(dbPath(), OpenMode::ReadOnly, Secret);
        return db.selectFirst(QStringLiteral("SELECT page_size FROM pragma_page_size()"))->value(0).toLongLong();
    }

    qint64 rootPage(const QString& name)
    {
        Database db = Database::open(dbPath(), OpenMode::ReadOnly, Secret);
        return db.selectFirst(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {name})
            ->value(0)
            .toLongLong();
    }

    void overwrite(qint64 offset, qint64 size)
    {
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        f.write(QByteArray(size, '\x5a'));
    }
};

TEST_F(DbCopiesTest, ASnapshotHoldsTheLastCommittedStateWhileAnotherConnectionWrites)
{
    makeMeet(400);
    Database reader = Database::open(dbPath(), OpenMode::Shared, Secret);
    Database writer = Database::open(dbPath(), OpenMode::Shared, Secret);
    writer.beginTransaction();
    for (int i = 0; i < 50; ++i)
        addAthlete(writer, QStringLiteral("Late"), QStringLiteral("Entry%1").arg(i));

    reader.snapshot(dbPath(QStringLiteral("before.mdb")));
    Database::snapshot(dbPath(), dbPath(QStringLiteral("before2.mdb")));
    writer.commit();
    reader.snapshot(dbPath(QStringLiteral("after.mdb")));

    for (const auto& [name, expected] : {std::pair{QStringLiteral("before.mdb"), 400},
                                         std::pair{QStringLiteral("before2.mdb"), 400},
                                         std::pair{QStringLiteral("after.mdb"), 450}}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(Database::check(dbPath(name)).sound()) << Database::check(dbPath(name)).problem.toStdString();
        EXPECT_EQ(athletes(dbPath(name)), expected);
        // The copy keeps the password.
        EXPECT_DB_ERROR(Database::open(dbPath(name), OpenMode::ReadOnly), err::NotValidPassword);
    }
    QStringList files = folderFiles();
    files.removeAll(QStringLiteral("meet.mdb.lck")); // the open connections' own
    EXPECT_EQ(files, QStringList({QStringLiteral("after.mdb"), QStringLiteral("before.mdb"),
                                  QStringLiteral("before2.mdb"), QStringLiteral("meet.mdb")}));
}

// The stamp a database is known by: made by the first open that asks, the same for every other
// open, kept by its copies and its compaction; a read-only open of a file without one writes none.
TEST_F(DbCopiesTest, TheIdentityStampIsTheFilesOwnAndGoesWithItsCopies)
{
    makeMeet(3);
    EXPECT_TRUE(Database::open(dbPath(), OpenMode::ReadOnly, Secret).identityStamp().isEmpty());
    QString stamp;
    {
        Database first = Database::open(dbPath(), OpenMode::Shared, Secret);
        Database second = Database::open(dbPath(), OpenMode::Shared, Secret);
        stamp = first.identityStamp();
        EXPECT_EQ(stamp.size(), 32);
        EXPECT_EQ(second.identityStamp(), stamp);
        EXPECT_EQ(first.identityStamp(), stamp);
        first.snapshot(meetPath(QStringLiteral("copy.mdb")));
    }
    EXPECT_EQ(Database::open(dbPath(), OpenMode::ReadOnly, Secret).identityStamp(), stamp);
    EXPECT_EQ(Database::open(meetPath(QStringLiteral("copy.mdb")), OpenMode::ReadOnly, Secret).identityStamp(), stamp);
    Database::compact(dbPath(), Secret);
    EXPECT_EQ(Database::open(dbPath(), OpenMode::Exclusive, Secret).identityStamp(), stamp);
    Database other = Database::create(meetPath(QStringLiteral("other.mdb")));
    other.createTable(athleteTable());
    EXPECT_NE(other.identityStamp(), stamp);
}

TEST_F(DbCopiesTest, ASnapshotIsRefusedRatherThanMadeWrong)
{
    makeMeet(400);
    const QString copy = dbPath(QStringLiteral("copy.mdb"));
    {
        Database db = Database::open(dbPath(), OpenMode::Shared, Secret);
        db.beginTransaction();
        EXPECT_DB_ERROR(db.snapshot(copy), err::InvalidOperation);
        db.rollback();
        QFile(copy).open(QIODevice::WriteOnly);
        EXPECT_DB_ERROR(db.snapshot(copy), err::DatabaseExists);
        EXPECT_EQ(QFileInfo(copy).size(), 0);
        QFile::remove(copy);
    }
    {
        Database alone = Database::open(dbPath(), OpenMode::Exclusive, Secret);
        EXPECT_DB_ERROR(Database::snapshot(dbPath(), copy), err::OpenedExclusivelyElsewhere);
    }
    // One damaged page: no copy, and nothing left behind.
    overwrite((rootPage(QStringLiteral("Athlete.Name")) - 1) * pageSize() + 8, 64);
    EXPECT_FALSE(Database::check(dbPath()).sound());
    EXPECT_DB_ERROR(Database::snapshot(dbPath(), copy), err::UnrecognizedDatabase);
    EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.mdb")}));
}

// A copy that does not fit on its disk (a backup's temporary folder, a merge's safety copy beside
// the meet) says so as every refused write is said, naming the copy (never its working name),
// whichever way it is taken; nothing is left there.
TEST_F(DbCopiesTest, ACopyOntoAFullDiskSaysTheDiskIsFullAndNamesTheCopy)
{
    makeMeet(2000);
    velmora::test::TinyDisk disk(64 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString copy = disk.filePath(QStringLiteral("copy.mdb"));
    const QString said = EXPECT_DB_ERROR(Database::snapshot(dbPath(), copy), err::DiskFull);
    EXPECT_EQ(said, velmora::errors::refusedWriteText(copy, velmora::errors::Refusal::NoRoom));
    EXPECT_FALSE(said.contains(QStringLiteral("not an error"))) << said.toStdString();
    {
        Database open = Database::open(dbPath(), OpenMode::Shared, Secret);
        EXPECT_DB_ERROR(open.snapshot(copy), err::DiskFull);
    }
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(athletes(dbPath()), 2000);
}

TEST_F(DbCopiesTest, CheckTellsASoundDatabaseAndItsFieldsWithoutItsPassword)
{
    makeMeet(10);
    const Database::FileCheck check = Database::check(dbPath());
    EXPECT_TRUE(check.sound());
    EXPECT_TRUE(check.hasField(QStringLiteral("ATHLETE"), QStringLiteral("last_name")));
    EXPECT_FALSE(check.hasField(QStringLiteral("Athlete"), QStringLiteral("zorv")));
    QFile text(dbPath(QStringLiteral("notes.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_DB_ERROR(Database::check(dbPath(QStringLiteral("notes.mdb"))), err::UnrecognizedDatabase);
    EXPECT_DB_ERROR(Database::check(dbPath(QStringLiteral("none.mdb"))), err::FileNotFound);
}

// What a file the engine cannot open began as, read from its pages: a database copied in part
// (cut short in the middle of a page, its header counting 40 pages too few or too many, which
// the engine refuses once it reads a page past what the header counts) still names its tables
// and their fields; what does not begin as a database names none. The file is read only.
TEST_F(DbCopiesTest, TheFieldsOnItsPagesTellWhatAFileTheEngineCannotOpenBeganAs)
{
    makeMeet(3000);
    QByteArray sound;
    {
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        sound = f.readAll();
    }
    const qint64 pages = sound.size() / 4096;
    ASSERT_GT(pages, 60);
    const auto counting = [&](qint64 count) {
        QByteArray file = sound;
        for (int i = 0; i < 4; ++i)
            file[28 + i] = char(quint32(count) >> (24 - 8 * i));
        return file;
    };
    QByteArray destroyedFirstPage = sound;
    destroyedFirstPage.replace(100, 4096 - 100, QByteArray(4096 - 100, '\x5a'));
    const struct {
        const char* what;
        QByteArray bytes;
        bool beganAsDatabase;
    } files[] = {
        {"cut short in the middle of a page", sound.left(sound.size() / 2 + 1500), true},
        {"its header counting 40 pages too few", counting(pages - 40), true},
        {"its header counting 40 pages too many", counting(pages + 40), true},
        {"an empty file", QByteArray(), false},
        {"a text file", QByteArray("Dear officials,\r\n").repeated(400), false},
        {"a database's header, then no page of one", destroyedFirstPage, false},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const QString path = dbPath(QStringLiteral("copy.mdb"));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(f.bytes);
        }
        const QHash<QString, QStringList> fields = Database::fieldsOnPages(path);
        EXPECT_EQ(fields.value(QStringLiteral("athlete")).contains(QStringLiteral("Last_name")), f.beganAsDatabase);
        EXPECT_EQ(fields.isEmpty(), !f.beganAsDatabase);
        EXPECT_EQ(bytes(path), f.bytes) << "the file is as it was";
    }
    EXPECT_DB_ERROR(Database::fieldsOnPages(dbPath(QStringLiteral("none.mdb"))), err::FileNotFound);
}

// Damage that real crashes leave, each repaired to a sound file with the rows still readable.
struct Damage {
    const char* name;
    int minimumPercent; // of the athletes kept
};

class DbSalvageTest : public DbCopiesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DbSalvageTest, RepairKeepsTheReadableRowsAndTheOriginal)
{
    const int total = 20000;
    makeMeet(total);
    const QString damage = QString::fromLatin1(GetParam().name);
    const qint64 size = QFileInfo(dbPath()).size();
    if (damage == QLatin1String("table root page"))
        overwrite((rootPage(QStringLiteral("Athlete")) - 1) * pageSize(), pageSize());
    else if (damage == QLatin1String("file header"))
        overwrite(0, 100);
    else
        ASSERT_TRUE(QFile(dbPath()).resize(size * 93 / 100));
    const QByteArray damaged = bytes(dbPath());

    EXPECT_DB_ERROR(Database::repair(dbPath(), QStringLiteral("wrong")), err::NotValidPassword);
    EXPECT_EQ(bytes(dbPath()), damaged);
    EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.mdb")}));

    const Database::RepairReport report = Database::repair(dbPath(), Secret);

    EXPECT_EQ(bytes(dbPath(QStringLiteral("meet.damaged.mdb"))), damaged);
    EXPECT_EQ(report.damagedCopy, dbPath(QStringLiteral("meet.damaged.mdb")));
    EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.damaged.mdb"), QStringLiteral("meet.mdb")}));
    EXPECT_TRUE(Database::check(dbPath()).sound());
    const qint64 kept = athletes(dbPath());
    EXPECT_GE(kept * 100, qint64(total) * GetParam().minimumPercent) << kept;
    ASSERT_EQ(report.rowsKept.size(), 1);
    EXPECT_EQ(report.rowsKept.front(), qMakePair(QStringLiteral("Athlete"), kept));
    Database db = Database::open(dbPath(), OpenMode::Exclusive, Secret);
    const auto runner = db.seek(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("Runner77")});
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->text(QStringLiteral("First_name")), QStringLiteral("Émilie77"));
    EXPECT_GT(addAthlete(db, QStringLiteral("Next"), QStringLiteral("One")), total);
}

INSTANTIATE_TEST_SUITE_P(Damages, DbSalvageTest,
                         ::testing::Values(Damage{"table root page", 99}, Damage{"file header", 100},
                                           Damage{"cut to 93 percent", 85}),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             return name.replace(u' ', u'_').toStdString();
                         });

// Damage to the schema itself, mended by the layout the repair is handed: the tables as the
// program makes them.
struct SchemaDamage {
    const char* name;
    const char* from; // text of page 1 replaced; none: the whole page is destroyed
    const char* to;
};

void PrintTo(const SchemaDamage& damage, std::ostream* os)
{
    *os << damage.name;
}

class DbSchemaSalvageTest : public DbCopiesTest, public ::testing::WithParamInterface<SchemaDamage> {};

TEST_P(DbSchemaSalvageTest, TheLayoutBringsBackTheRowsOfATableTheSchemaLost)
{
    const int total = 3000;
    makeMeet(total);
    TableDef layout;
    {
        Database db = Database::open(dbPath(), OpenMode::ReadOnly, Secret);
        layout = db.table(QStringLiteral("Athlete"));
        // The whole schema is on page 1; the athletes fill many pages under an interior root.
        EXPECT_EQ(count(db, QStringLiteral("dbstat WHERE name = 'sqlite_schema'")), 1);
        EXPECT_GT(count(db, QStringLiteral("dbstat WHERE name = 'Athlete' AND pagetype = 'leaf'")), 10);
    }
    const SchemaDamage damage = GetParam();
    if (!damage.from) {
        overwrite(0, pageSize());
    } else {
        QByteArray file = bytes(dbPath());
        const QByteArray from(damage.from);
        const qsizetype at = file.indexOf(from);
        ASSERT_TRUE(at >= 0 && at < pageSize()) << at;
        file.replace(at, from.size(), QByteArray(damage.to));
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    const QByteArray damaged = bytes(dbPath());
    EXPECT_THROW(Database::open(dbPath(), OpenMode::ReadOnly, Secret).tableNames(), Error);

    // The password is still checked, against the hash the damaged file kept.
    EXPECT_DB_ERROR(Database::repair(dbPath(), QStringLiteral("wrong"), {athleteTable()}), err::NotValidPassword);
    EXPECT_EQ(bytes(dbPath()), damaged);
    const Database::RepairReport report = Database::repair(dbPath(), Secret, {athleteTable()});

    EXPECT_EQ(bytes(report.damagedCopy), damaged);
    EXPECT_EQ(report.rowsKept, (QList<QPair<QString, qint64>>{{QStringLiteral("Athlete"), total}}));
    EXPECT_TRUE(Database::check(dbPath()).sound());
    Database db = Database::open(dbPath(), OpenMode::Exclusive, Secret);
    EXPECT_EQ(db.tableNames(), QStringList({QStringLiteral("Athlete")}));
    EXPECT_EQ(db.table(QStringLiteral("Athlete")), layout);
    EXPECT_EQ(count(db, QStringLiteral("Athlete")), total);
    const auto runner = db.seek(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("Runner77")});
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->text(QStringLiteral("First_name")), QStringLiteral("Émilie77"));
    EXPECT_EQ(runner->toLong(QStringLiteral("Ath_no")), 77);
    EXPECT_GT(addAthlete(db, QStringLiteral("Next"), QStringLiteral("One")), total);
}

INSTANTIATE_TEST_SUITE_P(SchemaDamages, DbSchemaSalvageTest,
                         ::testing::Values(SchemaDamage{"schema destroyed", nullptr, nullptr},
                                           SchemaDamage{"table text damaged", "CREATE TABLE \"Athlete\" (",
                                                        "CREATE TABLE \"Athlete\" #"},
                                           SchemaDamage{"table text damaged at its start", "CREATE TABLE \"Athlete\"",
                                                        "CREATE_TABLE \"Athlete\""}),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             return name.replace(u' ', u'_').toStdString();
                         });

// A damaged file's table text makes the table it describes and nothing else: a statement written
// after it would run with the program's rights.
TEST_F(DbCopiesTest, RepairRunsNoStatementHiddenBehindATableText)
{
    makeMeet(50);
    const QString elsewhere = dbPath(QStringLiteral("elsewhere.db"));
    const QByteArray sql = "CREATE TABLE Note (a); PRAGMA writable_schema = ON; "
                           "UPDATE sqlite_master SET sql = 'CREATE TABLE Note (a); ATTACH ''"
        + QFile::encodeName(elsewhere) + "'' AS other; CREATE TABLE other.planted (x)' WHERE name = 'Note'";
    EXPECT_EQ(velmora::test::runAsAnotherProgram(dbPath(), sql).toStdString(), "");
    overwrite(0, 100); // and a damaged header, so the rows are salvaged from the pages

    const Database::RepairReport report = Database::repair(dbPath(), Secret);

    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    EXPECT_EQ(report.rowsKept,
              (QList<QPair<QString, qint64>>{{QStringLiteral("Athlete"), 50}, {QStringLiteral("Note"), 0}}));
    EXPECT_TRUE(Database::check(dbPath()).sound());
}

// A damaged file's table text runs only as a table's definition: a table made by a query, here one
// that would never end, is not made, and the rest is repaired.
TEST_F(DbCopiesTest, RepairRunsATableTextOnlyAsADefinition)
{
    makeMeet(50);
    const char* sql = "CREATE TABLE Note (a); PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                      "'CREATE TABLE Note AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                      "SELECT x FROM c' WHERE name = 'Note'";
    EXPECT_EQ(velmora::test::runAsAnotherProgram(dbPath(), sql).toStdString(), "");
    overwrite(0, 100); // and a damaged header, so the rows are salvaged from the pages

    EXPECT_TRUE(Database::fieldsOnPages(dbPath()).value(QStringLiteral("note")).isEmpty());
    const Database::RepairReport report = Database::repair(dbPath(), Secret);

    EXPECT_EQ(report.rowsKept, (QList<QPair<QString, qint64>>{{QStringLiteral("Athlete"), 50}}));
    EXPECT_TRUE(Database::check(dbPath()).sound());
}

// A damaged file may hold pages that point on and on to each other; SQLite never builds a tree
// deeper than twenty levels, and repair follows no deeper chain either (it would run out of stack).
TEST_F(DbCopiesTest, RepairOfAFileWhosePagesChainWithoutEndEndsWithAnError)
{
    const int pageSize = 512;
    const int pages = 150000;
    QByteArray file(qsizetype(pageSize) * pages, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(file.data());
    std::memcpy(bytes, "SQLite format 3", 16);
    bytes[16] = pageSize >> 8;
    bytes[17] = pageSize & 0xff;
    for (int n = 1; n <= pages; ++n) {
        // An interior table page without cells whose right child is the next page.
        unsigned char* header = bytes + qsizetype(n - 1) * pageSize + (n == 1 ? 100 : 0);
        header[0] = 5;
        const quint32 next = n < pages ? quint32(n + 1) : 0;
        header[8] = next >> 24;
        header[9] = (next >> 16) & 0xff;
        header[10] = (next >> 8) & 0xff;
        header[11] = next & 0xff;
    }
    {
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(file), file.size());
    }

    EXPECT_DB_ERROR(Database::repair(dbPath(), QString()), err::UnrecognizedDatabase);
    EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.mdb")}));
}

TEST_F(DbCopiesTest, TheSweepRemovesOnlyLeftoversOfEndedRunsOfThisComputer)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished());
    const QString deadPid = QString::number(ended.processId() ? ended.processId() : 999999);
    const TemporaryName held(dbPath(), "tmp");
    const QString mine = QFileInfo(held.path()).fileName();
    auto withPid = [&](QString name, const QString& pid) {
        return name.replace(QRegularExpression(QStringLiteral("-\\d+-([0-9a-f]{8})")), u'-' + pid + QStringLiteral("-\\1"));
    };
    const struct {
        QString name;
        bool swept;
    } files[] = {
        {withPid(mine, QStringLiteral("4194999")), true},
        {withPid(mine, QStringLiteral("4194999")) + QStringLiteral("-journal"), true},
        {withPid(mine, QStringLiteral("4194999")).replace(QStringLiteral(".tmp"), QStringLiteral(".creating")), true},
        {mine, false}, // this process: still writing it
        // Held by nobody, though a running process has the number now (the killed run's number
        // taken up again here, or a process of another computer with this machine id).
        {withPid(mine, QStringLiteral("1")), true},
        {withPid(mine, QStringLiteral("4194999")).replace(QRegularExpression(QStringLiteral("\\.[^.]+-4194999")),
                                                         QStringLiteral(".otherhost-4194999")),
         false},
        {QStringLiteral(".meet.mdb.1a2b3c4d5e6f.tmp"), false},
        {QStringLiteral("meet.mdb"), false},
        {QStringLiteral("results.tmp"), false},
    };
    for (const auto& f : files)
        QFile(dbPath(f.name)).open(QIODevice::WriteOnly);
    EXPECT_EQ(sweepLeftovers(meetDir()), 4);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(dbPath(f.name)), !f.swept) << f.name.toStdString();
}

// Killed backups and restores leave their scratch folders in the system's temporary folder, and
// any run may write beside a meet in a folder no later run opens: the start sweeps both, with
// the liveness rule of the files beside a meet.
TEST_F(DbCopiesTest, TheNotedSweepReachesScratchFoldersAndEveryFolderARunWroteIn)
{
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const QString temporary = dbPath(QStringLiteral("temporary"));
    const QString elsewhere = dbPath(QStringLiteral("elsewhere"));
    QDir().mkpath(temporary);
    QDir().mkpath(elsewhere);
    qputenv("TMPDIR", QFile::encodeName(temporary));
    setLeftoverRegister(dbPath(QStringLiteral("register")));
    const auto deadPid = [](QString path) {
        return path.replace(QRegularExpression(QStringLiteral("-\\d+-([0-9a-f]{8})")), QStringLiteral("-4194999-\\1"));
    };
    QString live;
    QString dead;
    {
        const ScratchFolder scratch;
        ASSERT_TRUE(scratch.isValid()) << scratch.errorString().toStdString();
        EXPECT_EQ(QFileInfo(scratch.path()).absolutePath(), QFileInfo(temporary).absoluteFilePath());
        live = scratch.path();
        dead = deadPid(scratch.path());
        ASSERT_TRUE(QDir().mkpath(dead + QStringLiteral("/inner")));
        QFile(dead + QStringLiteral("/inner/restored.mdb")).open(QIODevice::WriteOnly);
        // A folder of an ended run that is no scratch folder stays.
        ASSERT_TRUE(QDir().mkpath(deadPid(TemporaryName(dbPath(QStringLiteral("temporary/meet.mdb")), "tmp").path())));
        const QString stray = deadPid(TemporaryName(QDir(elsewhere).filePath(QStringLiteral("new.mdb")), "creating").path());
        QFile(stray).open(QIODevice::WriteOnly);
        QFile(stray + QStringLiteral("-journal")).open(QIODevice::WriteOnly);

        EXPECT_EQ(sweepNotedLeftovers(), 3);
        EXPECT_TRUE(QFileInfo(live).isDir()); // this process: still in use
        EXPECT_FALSE(QFileInfo::exists(dead));
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(QDir(temporary).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    }
    EXPECT_FALSE(QFileInfo::exists(live));
    // The folders are noted no longer once nothing of a running process is left there.
    sweepNotedLeftovers();
    QFile reg(dbPath(QStringLiteral("register")));
    ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
    EXPECT_EQ(reg.readAll(), QByteArray());
    setLeftoverRegister(QString());
    qputenv("TMPDIR", oldTemp);
}

// A process that holds the register and is stopped (or hangs) never holds up the start: the
// sweep waits a bounded time, sweeps the temporary folder, and leaves the register as it is.
TEST_F(DbCopiesTest, TheNotedSweepDoesNotWaitForeverForAHeldRegister)
{
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const QString temporary = dbPath(QStringLiteral("temporary"));
    QDir().mkpath(temporary);
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const QString path = dbPath(QStringLiteral("register"));
    setLeftoverRegister(path);
    QFile reg(path);
    ASSERT_TRUE(reg.open(QIODevice::ReadWrite));
    ASSERT_TRUE(reg.write("elsewhere\tnoted\n") > 0 && reg.flush());
    ASSERT_EQ(::flock(reg.handle(), LOCK_EX), 0); // another open of it: the lock is in the way
    QString dead = TemporaryName(QDir(temporary).filePath(QStringLiteral("meet.mdb")), "creating").path();
    dead.replace(QRegularExpression(QStringLiteral("-\\d+-([0-9a-f]{8})")), QStringLiteral("-4194999-\\1"));
    QFile(dead).open(QIODevice::WriteOnly);

    EXPECT_EQ(sweepNotedLeftovers(), 1);
    EXPECT_FALSE(QFileInfo::exists(dead));
    reg.seek(0);
    EXPECT_EQ(reg.readAll(), QByteArray("elsewhere\tnoted\n"));
    setLeftoverRegister(QString());
    qputenv("TMPDIR", oldTemp);
}

// The step a repair is handed before its copy takes the damaged file's place: it completes the
// copy, or refuses it and the damaged original stays exactly as it was.
TEST_F(DbCopiesTest, TheRepairsReadyStepCompletesOrRefusesTheCopy)
{
    makeMeet(2000);
    overwrite((rootPage(QStringLiteral("Athlete.Name")) - 1) * pageSize() + 8, 64);
    const QByteArray damaged = bytes(dbPath());

    EXPECT_DB_ERROR(Database::repair(dbPath(), Secret, {},
                                     [](const QString&) {
                                         throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
                                     }),
                    err::NoCurrentRecord);
    EXPECT_EQ(bytes(dbPath()), damaged);
    EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.mdb")}));

    QString seen;
    Database::repair(dbPath(), Secret, {}, [&](const QString& copy) {
        seen = copy;
        Database db = Database::open(copy, OpenMode::Exclusive, Secret);
        addAthlete(db, QStringLiteral("Added"), QStringLiteral("ByReady"));
    });
    EXPECT_NE(seen, dbPath());
    EXPECT_EQ(QFileInfo(seen).absolutePath(), QFileInfo(dbPath()).absolutePath());
    EXPECT_EQ(athletes(dbPath()), 2001);
    EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.damaged.mdb"), QStringLiteral("meet.mdb")}));
}

} // namespace
} // namespace velmora::db::test
