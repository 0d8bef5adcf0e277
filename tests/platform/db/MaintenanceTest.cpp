// Compact and repair: a complete, checked new file replaces the old one, or nothing changes.
#include "DbFixture.h"

#include "platform/db/DbTesting.h"

#include <QDir>

#include <sqlite3.h>

namespace velmora::db::test {
namespace {

const QString Secret = QStringLiteral("relay4x400");

// Shared fixture: the bool parameter picks repair (true) or compact (false), so one test body
// holds both operations to the same promises.
class DbMaintenanceTest : public DbTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override
    {
        // The failure step is set through a free function and outlives the test that armed it.
        // Clearing it here keeps a test that ends with a step armed from breaking the next one.
        testing::failMaintenanceAt(QString());
        DbTest::TearDown();
    }

    // A meet with a password, rows in two tables and gaps left by deleted rows.
    void makeMeet()
    {
        // The Database is local, so the connection is gone on return and callers can read the
        // file's bytes or open it exclusively.
        Database db = Database::create(dbPath());
        db.createTable(athleteTable());
        TableDef entry;
        entry.name = QStringLiteral("Entry");
        entry.fields = {field(QStringLiteral("Ath_no"), FieldType::Long), field(QStringLiteral("Event_ptr"), FieldType::Long),
                        field(QStringLiteral("Fee"), FieldType::Currency)};
        entry.indexes = {index(QStringLiteral("AthEvent"), {QStringLiteral("Ath_no"), QStringLiteral("Event_ptr")})};
        db.createTable(entry);
        // One transaction covers all 400 athletes and 1200 entries, so SQLite does not commit each
        // insert separately.
        Transaction t(db);
        for (int i = 0; i < 400; ++i) {
            const qint64 no = addAthlete(db, QStringLiteral("Name%1").arg(i), QStringLiteral("First%1").arg(i), i % 7);
            for (int e = 1; e <= 3; ++e)
                db.execute(QStringLiteral("INSERT INTO Entry (Ath_no, Event_ptr, Fee) VALUES (?, ?, ?)"),
                           {no, e, qint64(125000)});
        }
        t.commit();
        // Numbers 1 to 400 are handed out, so this removes 133 rows (3, 6, ... 399) and leaves
        // 267. The freed space is what compacting must win back.
        db.execute(QStringLiteral("DELETE FROM Athlete WHERE Ath_no % 3 = 0"));
        db.setPassword(QString(), Secret);
    }

    static void run(bool repair, const QString& path)
    {
        if (repair)
            Database::repair(path, Secret);
        else
            Database::compact(path, Secret);
    }

    // Flattens the database to one "table:value|value" line per row. Ordering by rowid makes two
    // lists comparable even when the rows were rewritten into a new file. Table names go into the
    // SQL unquoted, so they must be plain identifiers.
    QStringList everything(Database& db)
    {
        QStringList out;
        for (const QString& t : db.tableNames())
            for (const Row& r : db.select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t))) {
                QStringList values;
                for (int i = 0; i < r.count(); ++i)
                    values.append(r.value(i).toString());
                out.append(t + u':' + values.join(u'|'));
            }
        return out;
    }

    // Hidden files are listed too, so a leftover working file in the meet folder fails the
    // comparison.
    QStringList folderFiles() const { return QDir(meetDir()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_P(DbMaintenanceTest, GoodFileKeepsEveryRowLayoutCounterAndPassword)
{
    const bool repair = GetParam();
    makeMeet();
    QStringList before;
    TableDef layout;
    {
        // This exclusive connection must close before run(), hence the inner scope.
        Database db = Database::open(dbPath(), OpenMode::Exclusive, Secret);
        before = everything(db);
        layout = db.table(QStringLiteral("Athlete"));
    }
    const qint64 sizeBefore = QFileInfo(dbPath()).size();
    run(repair, dbPath());

    EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.mdb")}));
    // Only compact is required to shrink the file; repair is judged by its contents alone.
    if (!repair) {
        EXPECT_LT(QFileInfo(dbPath()).size(), sizeBefore);
    }
    EXPECT_DB_ERROR(Database::open(dbPath(), OpenMode::Shared), err::NotValidPassword);
    Database db = Database::open(dbPath(), OpenMode::Exclusive, Secret);
    EXPECT_EQ(everything(db), before);
    // The lower-case name also checks that table lookup ignores case.
    EXPECT_EQ(db.table(QStringLiteral("athlete")), layout);
    // 400 numbers were used before the run, so the next is 401 and no deleted number is given out
    // again.
    EXPECT_EQ(addAthlete(db, QStringLiteral("Next"), QStringLiteral("One")), 401);
}

TEST_P(DbMaintenanceTest, FailurePartWayLeavesTheOriginalUntouched)
{
    const bool repair = GetParam();
    makeMeet();
    const QByteArray original = bytes(dbPath());
    for (const QString& step : {QStringLiteral("copied"), QStringLiteral("checked")}) {
        SCOPED_TRACE(step.toStdString());
        testing::failMaintenanceAt(step);
        EXPECT_DB_ERROR(run(repair, dbPath()), err::DiskIO);
        EXPECT_EQ(bytes(dbPath()), original);
        EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.mdb")}));
    }
    // Disarmed so that the errors below come from their own causes and not from the injected one.
    testing::failMaintenanceAt(QString());
    EXPECT_DB_ERROR(run(repair, meetPath(QStringLiteral("missing.mdb"))), err::FileNotFound);
    {
        // A shared connection is enough to block the run. It closes with this scope, otherwise the
        // wrong-password case below would meet a file still in use.
        Database user = Database::open(dbPath(), OpenMode::Shared, Secret);
        EXPECT_DB_ERROR(run(repair, dbPath()), err::FileInUse);
    }
    EXPECT_DB_ERROR(Database::compact(dbPath(), QStringLiteral("wrong")), err::NotValidPassword);
    EXPECT_EQ(bytes(dbPath()), original);
    EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.mdb")}));
}

INSTANTIATE_TEST_SUITE_P(CompactAndRepair, DbMaintenanceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Repair" : "Compact"; });

// Reuses the helpers under a separate suite name so its tests run once with TEST_F. They have no
// parameter and must not call GetParam().
class DbCompactToTest : public DbMaintenanceTest {};

TEST_F(DbCompactToTest, WritesACheckedCopyAndLeavesTheSource)
{
    makeMeet();
    const QByteArray original = bytes(dbPath());
    const QString copy = dbPath(QStringLiteral("copy.mdb"));
    Database::compactTo(dbPath(), copy, Secret);
    EXPECT_EQ(bytes(dbPath()), original);
    {
        Database a = Database::open(dbPath(), OpenMode::Shared, Secret);
        Database b = Database::open(copy, OpenMode::Shared, Secret);
        EXPECT_EQ(everything(b), everything(a));
    }
    const QByteArray copyBytes = bytes(copy);
    // An existing target is refused, and the bytes compared next show it was not overwritten.
    EXPECT_DB_ERROR(Database::compactTo(dbPath(), copy, Secret), err::DatabaseExists);
    EXPECT_EQ(bytes(copy), copyBytes);

    testing::failMaintenanceAt(QStringLiteral("copied"));
    EXPECT_DB_ERROR(Database::compactTo(dbPath(), dbPath(QStringLiteral("other.mdb")), Secret), err::DiskIO);
    EXPECT_FALSE(QFile::exists(dbPath(QStringLiteral("other.mdb"))));
}

TEST_F(DbCompactToTest, RepairRecoversTheRowsOfAFileWithADamagedIndex)
{
    makeMeet();
    QStringList before;
    int page = 0;
    int pageSize = 0;
    {
        Database db = Database::open(dbPath(), OpenMode::Exclusive, Secret);
        before = everything(db);
        auto* handle = static_cast<sqlite3*>(db.nativeHandle());
        sqlite3_stmt* st = nullptr;
        // The index is stored in sqlite_master as table, dot, index name. Its root page tells
        // where in the file to do the damage.
        sqlite3_prepare_v2(handle, "SELECT rootpage FROM sqlite_master WHERE name = 'Entry.AthEvent'", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        page = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(handle, "PRAGMA page_size", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        pageSize = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    {
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, so root page 5 with 4096-byte pages gives offset 4 * 4096 +
        // 8 = 16392. Skipping 8 bytes keeps the page type and cell count, while the 64 bytes
        // written spoil the cell pointers after them. The table's rows live in other pages and
        // stay readable.
        f.seek(qint64(page - 1) * pageSize + 8);
        f.write(QByteArray(64, '\x5a'));
    }
    {
        Database damaged = Database::open(dbPath(), OpenMode::Exclusive, Secret);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(static_cast<sqlite3*>(damaged.nativeHandle()), "PRAGMA integrity_check", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // A sound file yields the single row "ok"; anything else proves the damage took effect
        // before repair is tried.
        EXPECT_STRNE(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
        sqlite3_finalize(st);
    }
    const QByteArray damagedBytes = bytes(dbPath());
    const Database::RepairReport report = Database::repair(dbPath(), Secret);
    // Unlike the good-file case, the damaged original is kept beside the repaired file, byte for
    // byte.
    EXPECT_EQ(folderFiles(), QStringList({QStringLiteral("meet.damaged.mdb"), QStringLiteral("meet.mdb")}));
    EXPECT_EQ(report.damagedCopy, dbPath(QStringLiteral("meet.damaged.mdb")));
    EXPECT_EQ(bytes(report.damagedCopy), damagedBytes);
    Database db = Database::open(dbPath(), OpenMode::Exclusive, Secret);
    EXPECT_EQ(everything(db), before);
    // Looks up athlete 2, event 3 through the index that was damaged, showing that it works again
    // and not just that the rows survived.
    EXPECT_TRUE(db.seek(QStringLiteral("Entry"), QStringLiteral("AthEvent"), {2, 3}));
}

} // namespace
} // namespace velmora::db::test
