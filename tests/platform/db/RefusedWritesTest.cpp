// A write the disk refuses, through the layer's own file layer: the n-th write (read, sync) of a
// file refused, n = 1, 2, 3 ... until the write is done without meeting it. Each refusal fails the
// write with the disk's error and stores all of its rows or none (none, unless only the last sync
// was refused); the file stays whole, nothing beside it is taken for another's journal, and the
// same write goes through once the disk is sound again. A copy of the file the disk refuses gives
// the disk's error too, and leaves the file as it was.
#include "DbFixture.h"

#include "platform/db/DbTesting.h"

#include <QDir>

#include <optional>

namespace velmora::db::test {
namespace {

using testing::FileFault;

struct Case {
    const char* name;
    FileFault fault;
    OpenMode mode;
    int error; // the error the refused write gives
};

const Case Cases[] = {
    {"a full disk, the file shared", FileFault::DiskFull, OpenMode::Shared, err::DiskFull},
    {"a write error, the file shared", FileFault::WriteError, OpenMode::Shared, err::DiskIO},
    {"a sync error, the file shared", FileFault::SyncError, OpenMode::Shared, err::DiskIO},
    {"a read error, the file shared", FileFault::ReadError, OpenMode::Shared, err::DiskIO},
    {"a full disk, the file held alone", FileFault::DiskFull, OpenMode::Exclusive, err::DiskFull},
    {"a write error, the file held alone", FileFault::WriteError, OpenMode::Exclusive, err::DiskIO},
    {"a sync error, the file held alone", FileFault::SyncError, OpenMode::Exclusive, err::DiskIO},
    {"a read error, the file held alone", FileFault::ReadError, OpenMode::Exclusive, err::DiskIO},
};

class RefusedWritesTest : public DbTest {
protected:
    void TearDown() override
    {
        testing::liftFileFault();
        DbTest::TearDown();
    }

    Database openJudged(OpenMode mode)
    {
        Database db = Database::open(dbPath(), mode, QString(), {}, {}, [](const QString&) { return QString(); }, {},
                                     [this](const QString& text) { told << text; });
        db.setNoticeHandler([this](const QString& text) { told << text; });
        return db;
    }

    // Forty athletes in one transaction: more than a page of rows and of their indexes.
    static void addForty(Database& db, int batch)
    {
        Transaction transaction(db);
        for (int i = 0; i < 40; ++i)
            addAthlete(db, QStringLiteral("Runner %1-%2").arg(batch).arg(i), QStringLiteral("Pat"));
        transaction.commit();
    }

    QStringList told;
};

TEST_F(RefusedWritesTest, EachRefusedStepFailsTheWriteWholeAndTheSameWriteGoesThroughAfter)
{
    {
        Database db = Database::create(dbPath());
        db.createTable(athleteTable());
        addForty(db, 0);
    }
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        Database db = openJudged(c.mode);
        int batch = 1;
        int n = 1;
        for (;; ++n) {
            ASSERT_LT(n, 200) << "the write never ends";
            const qint64 before = count(db, QStringLiteral("Athlete"));
            testing::injectFileFault(c.fault, n);
            std::optional<Error> refused;
            try {
                addForty(db, batch);
            } catch (const Error& e) {
                refused = e;
            }
            const bool met = testing::refusedFileSteps() > 0;
            testing::liftFileFault();
            if (!refused) {
                EXPECT_FALSE(met) << "a refused step the write went past, at " << n;
                EXPECT_EQ(count(db, QStringLiteral("Athlete")), before + 40);
                break;
            }
            SCOPED_TRACE(n);
            EXPECT_EQ(refused->number(), c.error) << refused->description().toStdString();
            EXPECT_EQ(db.selectFirst(QStringLiteral("SELECT * FROM pragma_integrity_check"))->value(0).toString(),
                      QStringLiteral("ok"));
            // A refused sync can come once the journal no longer holds the write: it is all there.
            const qint64 after = count(db, QStringLiteral("Athlete"));
            EXPECT_TRUE(after == before || after == before + 40) << "all of the rows stored or none: " << after - before;
            EXPECT_FALSE(QFileInfo::exists(dbPath() + QStringLiteral("-journal.kept"))) << "after the refusal";
            addForty(db, ++batch);
            EXPECT_EQ(count(db, QStringLiteral("Athlete")), after + 40) << "the same write, the disk sound";
            ++batch;
            EXPECT_TRUE(told.isEmpty()) << "nothing taken for another's journal: " << told.join(u'|').toStdString();
            EXPECT_FALSE(QFileInfo::exists(dbPath() + QStringLiteral("-journal.kept"))) << "after the next write";
            told.clear();
        }
        EXPECT_GT(n, 1) << "the write met a refusal";
        db.close();
        EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
        EXPECT_FALSE(QFileInfo::exists(dbPath() + QStringLiteral("-journal.kept"))) << "as the file closes";
        for (const QString& kept : QDir(meetDir()).entryList({QStringLiteral("*.kept*")}))
            QFile::remove(QDir(meetDir()).filePath(kept));
    }
}

// A copy of the file (a backup's, Save As's) that the disk refuses at any step gives the disk's
// error, never the file named damaged; nothing of the copy is left, and the file is as it was.
TEST_F(RefusedWritesTest, ACopyTheDiskRefusesGivesTheDisksErrorAndLeavesTheFileAsItWas)
{
    {
        Database db = Database::create(dbPath());
        db.createTable(athleteTable());
        addForty(db, 0);
    }
    const QByteArray before = bytes(dbPath());
    const QString copy = dbPath(QStringLiteral("copy.mdb"));
    for (const FileFault fault : {FileFault::DiskFull, FileFault::WriteError, FileFault::ReadError}) {
        SCOPED_TRACE(int(fault));
        for (int n = 1;; n = n < 16 ? n + 1 : n + n / 2) {
            ASSERT_LT(n, 100000) << "the copy never ends";
            SCOPED_TRACE(n);
            testing::injectFileFault(fault, n);
            std::optional<Error> refused;
            try {
                Database::snapshot(dbPath(), copy);
            } catch (const Error& e) {
                refused = e;
            }
            testing::liftFileFault();
            if (!refused) {
                {
                    Database made = Database::open(copy, OpenMode::ReadOnly);
                    EXPECT_EQ(count(made, QStringLiteral("Athlete")), 40);
                }
                QFile::remove(copy);
                break;
            }
            EXPECT_TRUE(refused->number() == err::DiskFull || refused->number() == err::DiskIO)
                << refused->number() << " " << refused->description().toStdString();
            EXPECT_EQ(QDir(meetDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("meet.mdb")});
            EXPECT_TRUE(bytes(dbPath()) == before);
        }
    }
}

} // namespace
} // namespace velmora::db::test
