// A journal left beside a file by a write that never ended: tried on a copy before it may go into
// the file, kept aside when it would damage the file, rolled back as ever when it is the file's
// own, and left alone while a live writer holds it.
#include "DbFixture.h"

#include "support/LeftJournals.h"

#include <QDir>

#include <sqlite3.h>

namespace velmora::db::test {
namespace {

using namespace Qt::StringLiterals;
using velmora::test::unfinishedWrite;
using velmora::test::writeBytes;

constexpr int Athletes = 3000; // pages enough for a change to reach the file before its end
const char* const Rewrite = "UPDATE Athlete SET Team_no = Team_no + 7";

class LeftJournalTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        makeFile(dbPath(), Athletes, QStringLiteral("Runner"));
        before = bytes(dbPath());
        teams = teamTotal(dbPath());
    }

    static void makeFile(const QString& path, int athletes, const QString& name)
    {
        Database db = Database::create(path);
        db.createTable(athleteTable());
        Transaction transaction(db);
        for (int i = 1; i <= athletes; ++i)
            addAthlete(db, name + QString::number(i), QStringLiteral("Pat"), i % 9);
        transaction.commit();
    }

    static qint64 teamTotal(const QString& path)
    {
        Database db = Database::open(path, OpenMode::ReadOnly);
        return db.selectFirst(QStringLiteral("SELECT sum(Team_no) FROM Athlete"))->value(0).toLongLong();
    }

    QString journal() const { return dbPath() + QStringLiteral("-journal"); }

    // The journal of another database, cut short in the middle of a large change.
    QByteArray foreignJournal()
    {
        const QString other = dbPath(QStringLiteral("elsewhere/other.mdb"));
        QDir().mkpath(QFileInfo(other).path());
        makeFile(other, 2 * Athletes, QStringLiteral("Stranger"));
        return unfinishedWrite(other, QString::fromLatin1(Rewrite)).journal;
    }

    // Beside the file, but the lock files: hidden working names included.
    QStringList beside() const
    {
        QStringList names = QDir(QFileInfo(dbPath()).path()).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& n) { return n.endsWith(QLatin1String(".lck")); });
        return names;
    }

    // The program's check of a copy: the engine's and that it still holds the athletes. It counts
    // its calls and keeps the name of the copy it was handed.
    CopyCheck counting(bool refuse = false)
    {
        return [this, refuse](const QString& copy) {
            ++checks;
            copies << copy;
            if (refuse)
                return QStringLiteral("refused");
            const Database::FileCheck check = Database::check(copy);
            if (!check.sound())
                return check.problem;
            return check.hasField(QStringLiteral("Athlete"), QStringLiteral("Team_no")) ? QString()
                                                                                         : QStringLiteral("no athletes");
        };
    }

    QByteArray before;
    qint64 teams = 0;
    int checks = 0;
    QStringList copies;
};

// Another database's journal, caught in the middle of a change, under the file's journal name:
// rolled into the file it would make it grow and damage it. Each open that may write, alone or
// shared, tries it on a copy, keeps the file byte for byte as it was, renames the journal aside
// under a name the engine takes for no file's, and says which file holds what. The file then opens
// whole.
TEST_F(LeftJournalTest, AnotherDatabasesJournalIsKeptAsideAndTheFileStaysAsItWasFound)
{
    const QByteArray other = foreignJournal();
    ASSERT_FALSE(other.isEmpty());
    ASSERT_NE(other.at(0), '\0') << "the journal's header was written: it is hot";
    const struct {
        OpenMode mode;
        const char* keptAs;
    } opens[] = {{OpenMode::Exclusive, "meet.mdb-journal.kept"}, {OpenMode::Shared, "meet.mdb-journal.kept-2"}};
    QStringList kept;
    for (const auto& open : opens) {
        SCOPED_TRACE(int(open.mode));
        ASSERT_TRUE(writeBytes(journal(), other));
        checks = 0;
        copies.clear();
        const QString said = EXPECT_DB_ERROR(Database::open(dbPath(), open.mode, QString(), {}, {}, counting()),
                                             err::UnrecognizedDatabase);
        const QString aside = dbPath(QString::fromLatin1(open.keptAs));
        EXPECT_EQ(said, QStringLiteral("A journal of a save that was cut short lies beside '%1', and undoing the "
                                       "save with it would damage the database: the journal may be another "
                                       "database's. Nothing was undone: '%1' holds the database as it was found, and "
                                       "the journal is kept as '%2'.")
                            .arg(dbPath(), aside));
        EXPECT_TRUE(bytes(dbPath()) == before) << "the file is as it was found";
        EXPECT_TRUE(bytes(aside) == other) << "the journal is kept whole";
        kept << QString::fromLatin1(open.keptAs);
        EXPECT_EQ(beside(), QStringList{u"meet.mdb"_s} + kept) << "the copy is gone";
        EXPECT_EQ(checks, 1);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(QFileInfo(copies.first()).path(), QFileInfo(dbPath()).path()) << "tried beside the file";
        EXPECT_TRUE(QFileInfo(copies.first()).fileName().startsWith(u".meet.mdb."_s)) << "under a working name";
    }
    checks = 0;
    Database db = Database::open(dbPath(), OpenMode::Exclusive, QString(), {}, {}, counting());
    EXPECT_EQ(count(db, QStringLiteral("Athlete")), Athletes);
    db.close();
    EXPECT_EQ(teamTotal(dbPath()), teams);
    EXPECT_EQ(checks, 0) << "no journal lies beside it any more";
}

// Repair chosen straight away, before any open met the journal: the repair's own open tries the
// journal on a copy too, keeps it aside, and repairs the file as it was found, every row kept.
TEST_F(LeftJournalTest, ARepairBeforeAnyOpenKeepsAnotherDatabasesJournalAsideAndEveryRow)
{
    const QByteArray other = foreignJournal();
    ASSERT_TRUE(writeBytes(journal(), other));
    const Database::RepairReport report = Database::repair(dbPath(), QString());
    ASSERT_EQ(report.rowsKept.size(), 1);
    EXPECT_EQ(report.rowsKept.first(), qMakePair(QStringLiteral("Athlete"), qint64(Athletes)));
    EXPECT_TRUE(report.damagedCopy.isEmpty()) << "the file as found was sound: only rewritten";
    EXPECT_EQ(teamTotal(dbPath()), teams) << "the file as it was found, not rolled into";
    EXPECT_TRUE(Database::check(dbPath()).sound());
    EXPECT_FALSE(QFileInfo::exists(journal()));
    EXPECT_TRUE(bytes(dbPath(QStringLiteral("meet.mdb-journal.kept"))) == other) << "the journal is kept whole";
}

// The file's own journal after a write cut short: the copy comes out whole, so the journal is
// rolled into the file as ever, and the file opens holding what it held before the write, alone or
// shared; nothing of the copy stays. A check that refuses the copy keeps the file as it was found
// instead, half written, with its journal kept aside: the check alone lets a journal in.
TEST_F(LeftJournalTest, TheFilesOwnJournalIsRolledBackOnceACopyShowsItLeavesTheFileWhole)
{
    const velmora::test::UnfinishedWrite cut = unfinishedWrite(dbPath(), QString::fromLatin1(Rewrite));
    ASSERT_FALSE(cut.journal.isEmpty());
    ASSERT_NE(cut.journal.at(0), '\0');
    ASSERT_FALSE(cut.file == before) << "the write had begun to reach the file";
    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        SCOPED_TRACE(int(mode));
        ASSERT_TRUE(writeBytes(dbPath(), cut.file));
        ASSERT_TRUE(writeBytes(journal(), cut.journal));
        checks = 0;
        {
            Database db = Database::open(dbPath(), mode, QString(), {}, {}, counting());
            EXPECT_EQ(count(db, QStringLiteral("Athlete")), Athletes);
        }
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(teamTotal(dbPath()), teams) << "the write is undone";
        EXPECT_TRUE(Database::check(dbPath()).sound());
        const QByteArray left = bytes(journal());
        EXPECT_TRUE(left.isEmpty() || left.at(0) == '\0') << "no journal to roll back any more";
        QStringList names = beside();
        names.removeAll(u"meet.mdb-journal"_s);
        EXPECT_EQ(names, QStringList{u"meet.mdb"_s});
    }

    ASSERT_TRUE(writeBytes(dbPath(), cut.file));
    ASSERT_TRUE(writeBytes(journal(), cut.journal));
    EXPECT_DB_ERROR(Database::open(dbPath(), OpenMode::Exclusive, QString(), {}, {}, counting(true)),
                    err::UnrecognizedDatabase);
    EXPECT_TRUE(bytes(dbPath()) == cut.file) << "nothing went into the file";
    EXPECT_TRUE(bytes(dbPath(QStringLiteral("meet.mdb-journal.kept"))) == cut.journal);
}

// A journal nobody need roll back is no business of the open: one a live writer holds (its write
// under way, on another connection), and one whose header is zeroed (a write that ended). The
// copy is never made, the journal stays as it is, and the file reads as last committed.
TEST_F(LeftJournalTest, AJournalALiveWriterHoldsOrOneThatEndedIsLeftAsItIs)
{
    {
        Database writer = Database::open(dbPath(), OpenMode::Shared);
        auto* handle = static_cast<sqlite3*>(writer.nativeHandle());
        // Without syncs the header is written at once, as for a journal whose pages have been synced.
        ASSERT_EQ(sqlite3_exec(handle, "PRAGMA synchronous = OFF; BEGIN; UPDATE Athlete SET Team_no = 100 WHERE Ath_no = 1",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        const QByteArray live = bytes(journal());
        ASSERT_FALSE(live.isEmpty());
        ASSERT_NE(live.at(0), '\0');
        {
            Database reader = Database::open(dbPath(), OpenMode::Shared, QString(), {}, {}, counting());
            EXPECT_EQ(reader.selectFirst(QStringLiteral("SELECT Team_no FROM Athlete WHERE Ath_no = 1"))->value(0).toInt(),
                      1);
        }
        EXPECT_EQ(checks, 0);
        EXPECT_TRUE(bytes(journal()) == live);
        ASSERT_EQ(sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_EQ(teamTotal(dbPath()), teams + 99);

    const QByteArray ended(512, '\0');
    ASSERT_TRUE(writeBytes(journal(), ended));
    const QByteArray committed = bytes(dbPath());
    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        Database db = Database::open(dbPath(), mode, QString(), {}, {}, counting());
        EXPECT_EQ(count(db, QStringLiteral("Athlete")), Athletes);
    }
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(bytes(dbPath()) == committed);
}

} // namespace
} // namespace velmora::db::test
