// A journal left beside a file by a write that never ended: tried on a copy before it may go into
// the file, kept aside when it would damage the file, rolled back as ever when it is the file's
// own, and left alone while a live writer holds it.
#include "DbFixture.h"

#include "platform/db/FileFormat.h"
#include "support/LeftJournals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <optional>

#include <sqlite3.h>

namespace velmora::db::test {
namespace {

using namespace Qt::StringLiterals;
using velmora::test::CutIn;
using velmora::test::leftLog;
using velmora::test::unfinishedWrite;
using velmora::test::writeBytes;

constexpr int Athletes = 3000; // pages enough for a change to reach the file before its end
const char* const Rewrite = "UPDATE Athlete SET Team_no = Team_no + 7";

class LeftJournalTest : public DbTest {
public:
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

    // The file moves on, in commits of its own, as results are typed.
    void moveOn()
    {
        Database db = Database::open(dbPath(), OpenMode::Exclusive);
        for (int i = 1; i <= 3; ++i)
            db.execute(QStringLiteral("UPDATE Athlete SET Eligible = 1 WHERE Ath_no = ?"), {i});
    }

    // The journal of a copy taken page for page from the file, cut short in its commit; then the
    // file moves on.
    QByteArray copysJournal()
    {
        const QString copy = dbPath(QStringLiteral("elsewhere/copy.mdb"));
        QDir().mkpath(QFileInfo(copy).path());
        Database::snapshot(dbPath(), copy);
        const QByteArray journal = unfinishedWrite(copy, QString::fromLatin1(Rewrite), CutIn::Commit).journal;
        moveOn();
        return journal;
    }

    // A journal of the file itself, cut short in a commit; then the file moves on.
    QByteArray olderJournal()
    {
        const QByteArray journal = unfinishedWrite(dbPath(), QString::fromLatin1(Rewrite), CutIn::Commit).journal;
        moveOn();
        return journal;
    }

    // The journal of a copy of the file's folder, cut short in a commit of the program (`cut`) or
    // of its earlier version; then one save of the file, which found the very pages that the
    // copy's save found.
    QByteArray journalFromBeforeOneSave(CutIn cut)
    {
        const QByteArray journal = unfinishedWrite(dbPath(), QString::fromLatin1(Rewrite), cut).journal;
        Database db = Database::open(dbPath(), OpenMode::Exclusive);
        db.execute(QStringLiteral("UPDATE Athlete SET Eligible = 1 WHERE Ath_no = ?"), {1});
        return journal;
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

    // Opens the file in `mode` with the program's check of a copy, finding every athlete; what the
    // open told of the files it found beside the file.
    QStringList openTold(OpenMode mode)
    {
        QStringList told;
        Database db = Database::open(dbPath(), mode, QString(), {}, {}, counting(), {},
                                     [&told](const QString& text) { told << text; });
        EXPECT_EQ(count(db, QStringLiteral("Athlete")), Athletes);
        return told;
    }

    QByteArray before;
    qint64 teams = 0;
    int checks = 0;
    QStringList copies;
};

// What an open says of a journal it kept aside as no save of the file as it now is.
QString notItsOwnText(const QString& file, const QString& aside)
{
    return QStringLiteral("A journal of a save that was cut short lay beside '%1', but it is not that database's own: "
                          "it was left by another file (a copy of it, say) or by the database as it was before later "
                          "saves. Nothing was undone with it: '%1' holds the database as it was found, with every save "
                          "made to it, and the journal is kept as '%2'. Once the database has been checked, '%2' may "
                          "be deleted (or kept to send with a report of the problem).")
        .arg(file, aside);
}

// And of one whose save undone would damage the file, the file as it was found being whole.
QString wouldDamageText(const QString& file, const QString& aside)
{
    return QStringLiteral("A journal of a save that was cut short lay beside '%1', but undoing the save with it would "
                          "damage the database: the journal is another database's, or the database's own from before "
                          "later saves. Nothing was undone with it: '%1' holds the database as it was found, with "
                          "every save made to it, and the journal is kept as '%2'. Once the database has been "
                          "checked, '%2' may be deleted (or kept to send with a report of the problem).")
        .arg(file, aside);
}

// What an open says as it undoes a save that was not this program's, `whose` (another program's,
// or one of its earlier version), once the file as it was found is kept as `found`.
QString undoneWithFoundKept(const QString& whose, const QString& file, const QString& found)
{
    return QStringLiteral("A save that %1 cut short lay in the journal beside %2, in %3, and was undone.\r\r"
                          "%2 holds the database as it was before that save.\r"
                          "%4 holds it as it was found.\r\r"
                          "Open the one that holds what was saved last (in a meet, the results typed last); the "
                          "other may be deleted once checked.")
        .arg(whose, QFileInfo(file).fileName(), QFileInfo(file).absolutePath(), QFileInfo(found).fileName());
}

// And of another program's journal (one that holds no first page, or one the header's mark does
// not name), undone once the file as it was found is kept as `found`.
QString anotherProgramsText(const QString& file, const QString& found)
{
    return undoneWithFoundKept(QStringLiteral("another program"), file, found);
}

// And of a journal of the earlier version's, undone once the file as it was found is kept as `found`.
QString earlierVersionsText(const QString& file, const QString& found)
{
    return undoneWithFoundKept(QStringLiteral("an earlier version of VELMORA"), file, found);
}

// A journal that is not the file's own, under the file's journal name: another database's caught
// in the middle of a change; a copy's, made page for page from the file, cut short in its commit
// after the file had moved on; one of this same file, cut short in a commit, the file having
// moved on since; and a copy's whose save, the program's or its earlier version's, found the same
// pages as the file's one save since. Rolled into the file, the first would damage it and the
// others would undo what it holds now, though a copy of the file would come out of each whole. Each
// open that may write, alone or shared, judges it no journal of the file as the file now is: the
// file stays byte for byte as it was found and opens so, the journal is renamed aside under a name
// the engine takes for no file's, and the user is told which file holds what. No copy is made.
struct NotItsOwn {
    const char* name;
    std::function<QByteArray(LeftJournalTest&)> journal;
};

class JournalNotItsOwn : public LeftJournalTest, public ::testing::WithParamInterface<NotItsOwn> {};

TEST_P(JournalNotItsOwn, IsKeptAsideAndTheFileOpensAsItWasFound)
{
    const QByteArray other = GetParam().journal(*this);
    ASSERT_FALSE(other.isEmpty());
    ASSERT_NE(other.at(0), '\0') << "the journal's header was written: it is hot";
    before = bytes(dbPath());
    teams = teamTotal(dbPath());
    const struct {
        OpenMode mode;
        const char* keptAs;
    } opens[] = {{OpenMode::Exclusive, "meet.mdb-journal.kept"}, {OpenMode::Shared, "meet.mdb-journal.kept-2"}};
    QStringList kept;
    for (const auto& open : opens) {
        SCOPED_TRACE(int(open.mode));
        ASSERT_TRUE(writeBytes(journal(), other));
        checks = 0;
        const QStringList told = openTold(open.mode);
        const QString aside = dbPath(QString::fromLatin1(open.keptAs));
        EXPECT_EQ(told, QStringList{notItsOwnText(dbPath(), aside)});
        EXPECT_TRUE(bytes(dbPath()) == before) << "the file is as it was found";
        EXPECT_EQ(teamTotal(dbPath()), teams);
        EXPECT_TRUE(bytes(aside) == other) << "the journal is kept whole";
        kept << QString::fromLatin1(open.keptAs);
        EXPECT_EQ(beside(), QStringList{u"meet.mdb"_s} + kept);
        EXPECT_EQ(checks, 0) << "no copy is tried";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Journals, JournalNotItsOwn,
    ::testing::Values(NotItsOwn{"AnotherDatabases", [](LeftJournalTest& t) { return t.foreignJournal(); }},
                      NotItsOwn{"APageForPageCopys", [](LeftJournalTest& t) { return t.copysJournal(); }},
                      NotItsOwn{"AnOlderOneOfTheFile", [](LeftJournalTest& t) { return t.olderJournal(); }},
                      NotItsOwn{"ACopysFromBeforeOneSave",
                                [](LeftJournalTest& t) { return t.journalFromBeforeOneSave(CutIn::Commit); }},
                      NotItsOwn{"AnEarlierVersionsCopysFromBeforeOneSave",
                                [](LeftJournalTest& t) { return t.journalFromBeforeOneSave(CutIn::EarlierVersionsCommit); }}),
    [](const ::testing::TestParamInfo<NotItsOwn>& info) { return std::string(info.param.name); });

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

// A compaction, in place or into a new file, and a repair open the file as every open that may
// write does, and say what they did in the same words: a journal of the file from before three saves
// (put back with a folder copied back, say) is kept aside, and the step works on the file as it was
// found, with those saves; another program's journal, put back after them, is undone only with the
// file as it was found kept beside it as meet.found.mdb, which holds them.
struct MaintenanceStep {
    const char* name;
    std::function<void(const QString& path, const CopyCheck&, const OpenNotice&)> run;
    const char* result; // the file the step leaves its work in
};

class MaintenanceOpen : public LeftJournalTest, public ::testing::WithParamInterface<MaintenanceStep> {
public:
    int eligible(const QString& file) const
    {
        Database db = Database::open(file, OpenMode::ReadOnly);
        return db.selectFirst(QStringLiteral("SELECT count(*) FROM Athlete WHERE Eligible = 1"))->value(0).toInt();
    }

    QStringList stepTold()
    {
        QStringList told;
        GetParam().run(dbPath(), counting(), [&told](const QString& text) { told << text; });
        const QString result = dbPath(QString::fromLatin1(GetParam().result));
        EXPECT_TRUE(Database::check(result).sound());
        EXPECT_EQ(teamTotal(result), teams);
        return told;
    }
};

TEST_P(MaintenanceOpen, JudgesAJournalBesideTheFileAsEveryOpenDoes)
{
    const QString result = dbPath(QString::fromLatin1(GetParam().result));
    const QString kept = journal() + u".kept"_s;
    const QByteArray older = olderJournal();
    ASSERT_TRUE(writeBytes(journal(), older));
    EXPECT_EQ(stepTold(), QStringList{notItsOwnText(dbPath(), kept)});
    EXPECT_EQ(checks, 0) << "no copy is tried";
    EXPECT_TRUE(bytes(kept) == older) << "the journal is kept whole";
    EXPECT_EQ(eligible(result), 3) << "the saves since are kept";
    if (result != dbPath())
        QFile::remove(result);

    ASSERT_TRUE(writeBytes(dbPath(), before));
    const QByteArray another =
        unfinishedWrite(dbPath(), QStringLiteral("UPDATE Athlete SET Eligible = 1 - Eligible"), CutIn::Changes).journal;
    moveOn();
    const QByteArray found = bytes(dbPath());
    ASSERT_TRUE(writeBytes(journal(), another));
    const QString foundAs = dbPath(u"meet.found.mdb"_s);
    EXPECT_EQ(stepTold(), QStringList{anotherProgramsText(dbPath(), foundAs)});
    EXPECT_TRUE(bytes(foundAs) == found) << "the file as it was found, kept whole";
    EXPECT_EQ(eligible(foundAs), 3);
    EXPECT_EQ(eligible(result), 0) << "the journal undone";
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MaintenanceOpen,
    ::testing::Values(
        MaintenanceStep{"Compact",
                        [](const QString& path, const CopyCheck& check, const OpenNotice& told) {
                            Database::compact(path, QString(), check, told);
                        },
                        "meet.mdb"},
        MaintenanceStep{"CompactTo",
                        [](const QString& path, const CopyCheck& check, const OpenNotice& told) {
                            Database::compactTo(path, QFileInfo(path).dir().filePath(u"compacted.mdb"_s), QString(),
                                                check, told);
                        },
                        "compacted.mdb"},
        MaintenanceStep{"Repair",
                        [](const QString& path, const CopyCheck& check, const OpenNotice& told) {
                            Database::repair(path, QString(), {}, {}, check, told);
                        },
                        "meet.mdb"}),
    [](const ::testing::TestParamInfo<MaintenanceStep>& info) { return std::string(info.param.name); });

// A repair of a file cut short in a commit whose check refuses the file with its journal and as it
// was found: the journal is kept aside, and the repair says so with the damage, then mends the file
// as it was found.
TEST_F(LeftJournalTest, ARepairSaysTheJournalItKeptAsideWithTheDamageItMends)
{
    const velmora::test::UnfinishedWrite cut = unfinishedWrite(dbPath(), QString::fromLatin1(Rewrite), CutIn::Commit);
    ASSERT_TRUE(writeBytes(dbPath(), cut.file));
    ASSERT_TRUE(writeBytes(journal(), cut.journal));
    QStringList told;
    const Database::RepairReport report =
        Database::repair(dbPath(), QString(), {}, {}, counting(true), [&told](const QString& text) { told << text; });
    const QString aside = journal() + u".kept"_s;
    EXPECT_EQ(told, QStringList{QStringLiteral("The database '%1' is damaged (refused). A journal of a save that was cut "
                                               "short lay beside it, and undoing the save with it would damage it too: "
                                               "nothing was undone, '%1' holds the database as it was found, and the "
                                               "journal is kept as '%2'. Once the database has been checked, '%2' may "
                                               "be deleted (or kept to send with a report of the problem).")
                                    .arg(dbPath(), aside)});
    EXPECT_EQ(checks, 2) << "the file tried with its journal and as it was found";
    EXPECT_TRUE(bytes(aside) == cut.journal);
    EXPECT_FALSE(report.damagedCopy.isEmpty()) << "the file as found, half written, is what was mended";
    EXPECT_TRUE(Database::check(dbPath()).sound());
}

// The file's own journal after a write of this program cut short in its commit (the first page
// written, its mark naming the journal): the copy comes out whole, so the journal is rolled into the
// file as ever, and the file opens holding what it held before the
// write, alone or shared, with nothing said; nothing of the copy stays. The open moves the
// header's mark on as it does: the same journal put back beside the file afterwards (a folder copy
// that held it, say) is no save of the file any more, and is kept aside. A check that refuses
// every copy keeps the file as it was found, half written, with its journal kept aside, and names
// the damage: the check alone lets a journal in.
TEST_F(LeftJournalTest, TheFilesOwnJournalIsRolledBackOnceACopyShowsItLeavesTheFileWhole)
{
    velmora::test::UnfinishedWrite cut;
    for (const CutIn in : {CutIn::Commit}) {
        cut = unfinishedWrite(dbPath(), QString::fromLatin1(Rewrite), in);
        ASSERT_FALSE(cut.journal.isEmpty());
        ASSERT_NE(cut.journal.at(0), '\0');
        ASSERT_FALSE(cut.file == before) << "the write had begun to reach the file";
        for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
            SCOPED_TRACE(int(mode) + 10 * int(in));
            ASSERT_TRUE(writeBytes(dbPath(), cut.file));
            ASSERT_TRUE(writeBytes(journal(), cut.journal));
            checks = 0;
            EXPECT_EQ(openTold(mode), QStringList());
            EXPECT_EQ(checks, 1);
            const QByteArray rolledBack = bytes(dbPath());
            EXPECT_TRUE(velmora::test::sameButHeaderMarks(rolledBack, before)) << "the write is undone";
            EXPECT_TRUE(Database::check(dbPath()).sound());
            const QByteArray left = bytes(journal());
            EXPECT_TRUE(left.isEmpty() || left.at(0) == '\0') << "no journal to roll back any more";
            QStringList names = beside();
            names.removeAll(u"meet.mdb-journal"_s);
            EXPECT_EQ(names, QStringList{u"meet.mdb"_s});

            ASSERT_TRUE(writeBytes(journal(), cut.journal));
            checks = 0;
            EXPECT_EQ(openTold(mode), QStringList{notItsOwnText(dbPath(), dbPath(u"meet.mdb-journal.kept"_s))});
            EXPECT_EQ(checks, 0);
            EXPECT_TRUE(bytes(dbPath()) == rolledBack) << "the file as it was found";
            EXPECT_TRUE(bytes(dbPath(u"meet.mdb-journal.kept"_s)) == cut.journal);
            QFile::remove(dbPath(u"meet.mdb-journal.kept"_s));
        }
    }

    ASSERT_TRUE(writeBytes(dbPath(), cut.file));
    ASSERT_TRUE(writeBytes(journal(), cut.journal));
    const QString said = EXPECT_DB_ERROR(Database::open(dbPath(), OpenMode::Exclusive, QString(), {}, {}, counting(true)),
                                         err::UnrecognizedDatabase);
    const QString aside = dbPath(QStringLiteral("meet.mdb-journal.kept"));
    EXPECT_EQ(said, QStringLiteral("The database '%1' is damaged (refused). A journal of a save that was cut short lay "
                                   "beside it, and undoing the save with it would damage it too: nothing was undone, "
                                   "'%1' holds the database as it was found, and the journal is kept as '%2'. Once "
                                   "the database has been checked, '%2' may be deleted (or kept to send with a report "
                                   "of the problem).")
                        .arg(dbPath(), aside));
    EXPECT_EQ(checks, 2) << "the file tried with its journal and as it was found";
    EXPECT_TRUE(bytes(dbPath()) == cut.file) << "nothing went into the file";
    EXPECT_TRUE(bytes(aside) == cut.journal);
}

// Another database's journal put at the name while the file's own is judged (by a folder copied
// back or a tool that keeps folders alike, in the time the trial on a copy takes): the engine
// never rolls in a journal that is not the one judged. The one put there is kept aside and said,
// and the file opens as it was found (what its save cut short left, its own journal gone with the
// copy over it), no row of the other database in it.
TEST_F(LeftJournalTest, AJournalPutAtItsNameWhileTheFilesOwnIsJudgedIsNeverRolledIn)
{
    const QByteArray foreign = foreignJournal();
    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        SCOPED_TRACE(int(mode));
        ASSERT_TRUE(writeBytes(dbPath(), before));
        const velmora::test::UnfinishedWrite cut = unfinishedWrite(dbPath(), QString::fromLatin1(Rewrite), CutIn::Commit);
        ASSERT_TRUE(writeBytes(dbPath(), cut.file));
        ASSERT_TRUE(writeBytes(journal(), cut.journal));
        checks = 0;
        const CopyCheck check = counting();
        const CopyCheck swapping = [&](const QString& copy) {
            if (checks == 0)
                writeBytes(journal(), foreign);
            return check(copy);
        };
        QStringList told;
        {
            Database db = Database::open(dbPath(), mode, QString(), {}, {}, swapping, {},
                                         [&told](const QString& text) { told << text; });
            EXPECT_EQ(count(db, QStringLiteral("Athlete")), Athletes);
            EXPECT_EQ(db.selectFirst(u"SELECT count(*) FROM Athlete WHERE Last_name LIKE 'Stranger%'"_s)->value(0).toLongLong(), 0);
        }
        const QString aside = dbPath(u"meet.mdb-journal.kept"_s);
        EXPECT_EQ(told, QStringList{notItsOwnText(dbPath(), aside)});
        EXPECT_EQ(checks, 1) << "the file's own journal judged, and nothing after it";
        EXPECT_TRUE(bytes(aside) == foreign) << "the journal put there, kept whole";
        EXPECT_TRUE(velmora::test::sameButHeaderMarks(bytes(dbPath()), cut.file)) << "nothing rolled into the file";
        QFile::remove(aside);
    }
}

// Another program's write cut short in its commit: its journal holds the first page as the write
// found it, and the file has that page as the commit wrote it, the change counter one on and the
// mark of this program's writes left as it was, so the mark names no journal. The file's own, or
// one of an older copy of it whose last write was the same, which the marks cannot tell apart: each
// open, alone and shared, undoes it once a copy shows the file comes out of it whole, but keeps the
// file as it was found first beside it as meet.found.mdb (-2 when taken), and says which file holds
// what and how to choose between them.
TEST_F(LeftJournalTest, AnotherProgramsCommitIsRolledBackWithTheFileAsFoundKeptBesideIt)
{
    const velmora::test::UnfinishedWrite cut =
        unfinishedWrite(dbPath(), QString::fromLatin1(Rewrite), CutIn::AnotherProgramsCommit);
    ASSERT_FALSE(cut.journal.isEmpty());
    ASSERT_NE(cut.journal.at(0), '\0');
    ASSERT_FALSE(cut.file == before) << "the write had begun to reach the file";
    ASSERT_EQ(velmora::test::headerMark(cut.file), velmora::test::headerMark(before)) << "the mark left as it was";
    const char* const foundAs[] = {"meet.found.mdb", "meet.found-2.mdb"};
    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        SCOPED_TRACE(int(mode));
        ASSERT_TRUE(writeBytes(dbPath(), cut.file));
        ASSERT_TRUE(writeBytes(journal(), cut.journal));
        checks = 0;
        const QString found = dbPath(QString::fromLatin1(foundAs[mode == OpenMode::Shared]));
        EXPECT_EQ(openTold(mode), QStringList{anotherProgramsText(dbPath(), found)});
        EXPECT_EQ(checks, 1);
        EXPECT_TRUE(bytes(found) == cut.file) << "the file as it was found, kept whole";
        EXPECT_TRUE(velmora::test::sameButHeaderMarks(bytes(dbPath()), before)) << "the write is undone";
        EXPECT_EQ(teamTotal(dbPath()), teams);
        EXPECT_TRUE(Database::check(dbPath()).sound());
    }
}

// A journal of the program's earlier version, whose save was cut short in its commit (its first page
// written, marked as that version marked its writes): the file's own, or one of a copy of the file
// from before that save, which that version's mark cannot tell apart. Each open, alone and shared,
// undoes the save as that version would have, once a copy shows the file comes out of it whole,
// but keeps the file as it was found first beside it as meet.found.mdb (-2 when taken), and says
// which file holds what. The open then moves the mark on as after any journal rolled back: the
// same journal put back is kept aside.
TEST_F(LeftJournalTest, AnEarlierVersionsJournalIsRolledBackWithTheFileAsFoundKeptBesideIt)
{
    const velmora::test::UnfinishedWrite cut =
        unfinishedWrite(dbPath(), QString::fromLatin1(Rewrite), CutIn::EarlierVersionsCommit);
    ASSERT_FALSE(cut.journal.isEmpty());
    ASSERT_NE(cut.journal.at(0), '\0');
    ASSERT_FALSE(cut.file == before) << "the write had begun to reach the file";
    const char* const foundAs[] = {"meet.found.mdb", "meet.found-2.mdb"};
    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        SCOPED_TRACE(int(mode));
        ASSERT_TRUE(writeBytes(dbPath(), cut.file));
        ASSERT_TRUE(writeBytes(journal(), cut.journal));
        checks = 0;
        const QString found = dbPath(QString::fromLatin1(foundAs[mode == OpenMode::Shared]));
        EXPECT_EQ(openTold(mode), QStringList{earlierVersionsText(dbPath(), found)});
        EXPECT_EQ(checks, 1);
        EXPECT_TRUE(bytes(found) == cut.file) << "the file as it was found, kept whole";
        const QByteArray rolledBack = bytes(dbPath());
        EXPECT_TRUE(velmora::test::sameButHeaderMarks(rolledBack, before)) << "the write is undone";
        EXPECT_EQ(teamTotal(dbPath()), teams);
        EXPECT_TRUE(Database::check(dbPath()).sound());

        ASSERT_TRUE(writeBytes(journal(), cut.journal));
        checks = 0;
        EXPECT_EQ(openTold(mode), QStringList{notItsOwnText(dbPath(), journal() + u".kept"_s)});
        EXPECT_EQ(checks, 0);
        EXPECT_TRUE(bytes(dbPath()) == rolledBack) << "the file as it was found";
        EXPECT_TRUE(bytes(journal() + u".kept"_s) == cut.journal);
        QFile::remove(journal() + u".kept"_s);
    }
}

// A journal whose header the file's follows, but whose save undone would damage the file: a save of
// the program's earlier version cut short (every first name), the file having had one large save of
// that version since (two thousand athletes added), which grew it past the size the journal takes
// it back to; that version's marks follow each other whichever copy of the file they were made on.
// The open keeps the journal aside and opens the file as it was found, whole, with every row;
// nothing is said of damage.
TEST_F(LeftJournalTest, AJournalThatWouldDamageTheFileIsKeptAsideAndTheFileOpensAsItWasFound)
{
    const QByteArray old =
        unfinishedWrite(dbPath(), QStringLiteral("UPDATE Athlete SET First_name = 'Sam'"), CutIn::EarlierVersionsCommit)
            .journal;
    ASSERT_FALSE(old.isEmpty());
    ASSERT_NE(old.at(0), '\0');
    {
        Database db = Database::open(dbPath(), OpenMode::Exclusive);
        Transaction transaction(db);
        for (int i = 1; i <= 2000; ++i)
            addAthlete(db, QStringLiteral("Imported%1").arg(i), QStringLiteral("Pat"), i % 9);
        const QByteArray mark = QByteArray::number(qint32(velmora::test::earlierVersionsMark(velmora::test::headerMark(before))));
        ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(db.nativeHandle()), ("PRAGMA user_version = " + mark).constData(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        transaction.commit();
    }
    const QByteArray found = bytes(dbPath());
    const struct {
        OpenMode mode;
        const char* keptAs;
    } opens[] = {{OpenMode::Exclusive, "meet.mdb-journal.kept"}, {OpenMode::Shared, "meet.mdb-journal.kept-2"}};
    for (const auto& open : opens) {
        SCOPED_TRACE(int(open.mode));
        ASSERT_TRUE(writeBytes(journal(), old));
        checks = 0;
        QStringList told;
        {
            Database db = Database::open(dbPath(), open.mode, QString(), {}, {}, counting(), {},
                                         [&told](const QString& text) { told << text; });
            EXPECT_EQ(count(db, QStringLiteral("Athlete")), Athletes + 2000);
        }
        EXPECT_EQ(told, QStringList{wouldDamageText(dbPath(), dbPath(QString::fromLatin1(open.keptAs)))});
        EXPECT_EQ(checks, 2) << "the file tried with its journal and as it was found";
        EXPECT_TRUE(bytes(dbPath()) == found) << "the file as it was found";
        EXPECT_TRUE(bytes(dbPath(QString::fromLatin1(open.keptAs))) == old) << "the journal kept whole";
    }
}

// A journal that holds no first page, which every save of this program keeps: another program's,
// whose cache spilled its pages into the file before its commit. Of a write of this file cut short,
// the file half written, it is rolled in as the engine would; of a write of an older copy of the
// file, put back beside it after three saves, rolling it in would undo them, and is done all the
// same, as the file cannot tell the two apart. Either way the file as it was found, with those
// saves, is kept first beside it as meet.found.mdb (-2 when taken), the journal undone into the
// file, and the user told which file holds what: nothing is lost. Where the copy with the journal
// undone fails the check and the file as found passes it, the journal is kept aside instead and the
// file opens as it was found.
TEST_F(LeftJournalTest, AnotherProgramsJournalIsRolledInWithTheFileAsFoundKeptBesideIt)
{
    // Rows of the same size: the pages of the table alone change, never the first.
    const QString rewrite = QStringLiteral("UPDATE Athlete SET Eligible = 1 - Eligible");
    const velmora::test::UnfinishedWrite cut = unfinishedWrite(dbPath(), rewrite, CutIn::Changes);
    ASSERT_FALSE(cut.journal.isEmpty());
    ASSERT_NE(cut.journal.at(0), '\0');
    ASSERT_FALSE(cut.file == before) << "the write had begun to reach the file";
    const auto eligible = [](const QString& file) {
        Database db = Database::open(file, OpenMode::ReadOnly);
        return db.selectFirst(QStringLiteral("SELECT count(*) FROM Athlete WHERE Eligible = 1"))->value(0).toInt();
    };
    const QByteArray olderCopys = unfinishedWrite(dbPath(), rewrite, CutIn::Changes).journal;
    const auto foundText = [this](const QString& found) { return anotherProgramsText(dbPath(), found); };
    int kept = 0;
    for (const bool older : {false, true}) {
        for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
            SCOPED_TRACE(int(mode) + 10 * int(older));
            if (older) {
                ASSERT_TRUE(writeBytes(dbPath(), before));
                moveOn();
            } else {
                ASSERT_TRUE(writeBytes(dbPath(), cut.file));
            }
            const QByteArray found = bytes(dbPath());
            ASSERT_TRUE(writeBytes(journal(), older ? olderCopys : cut.journal));
            checks = 0;
            const QStringList told = openTold(mode);
            const QString keptAs = dbPath(++kept == 1 ? u"meet.found.mdb"_s : u"meet.found-%1.mdb"_s.arg(kept));
            EXPECT_EQ(told, QStringList{foundText(keptAs)}) << told.join(u'|').toStdString();
            EXPECT_EQ(checks, 1);
            EXPECT_TRUE(bytes(keptAs) == found) << "the file as it was found, kept whole";
            EXPECT_EQ(eligible(dbPath()), 0) << "the journal undone";
            EXPECT_TRUE(Database::check(dbPath()).sound());
            if (older) {
                EXPECT_EQ(eligible(keptAs), 3) << "the saves made since";
            }
        }
    }

    // The copy with the journal undone lacks the saves made since: a check that finds them missing.
    ASSERT_TRUE(writeBytes(dbPath(), before));
    moveOn();
    const QByteArray found = bytes(dbPath());
    ASSERT_TRUE(writeBytes(journal(), olderCopys));
    QStringList told;
    {
        const CopyCheck withTheSaves = [&](const QString& copy) {
            ++checks;
            return eligible(copy) == 3 ? QString() : QStringLiteral("the saves are missing");
        };
        checks = 0;
        Database db = Database::open(dbPath(), OpenMode::Exclusive, QString(), {}, {}, withTheSaves, {},
                                     [&told](const QString& text) { told << text; });
    }
    EXPECT_EQ(told, QStringList{wouldDamageText(dbPath(), journal() + u".kept"_s)});
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(bytes(dbPath()) == found) << "the file as it was found";
    EXPECT_TRUE(bytes(journal() + u".kept"_s) == olderCopys);
}

// A journal put at the file's journal name while the file is open (a folder copied back, a tool
// that keeps folders alike): one of the file from before three saves, put there before or after
// the connection's first save, or a copy of the open connection's own last save, taken as the
// save wrote it; copied over what lies there, or renamed into its place. Whatever the connection does next (a read, a write, its close), the journal is
// judged where the engine meets it and never rolled in: it is kept aside whole, the user is told
// once, no copy is tried, and the file keeps every save, the last one included. A connection that
// holds the file alone reads past it (the engine looks for no journal then) and keeps it aside as
// it writes or closes.
TEST_F(LeftJournalTest, AJournalPutBesideAnOpenFileIsKeptAsideByWhatTheConnectionDoesNext)
{
    const QByteArray older = olderJournal();
    enum class Next { Read, Write, Close };
    const auto sum = [this](const char* sql) {
        Database db = Database::open(dbPath(), OpenMode::ReadOnly);
        return db.selectFirst(QString::fromLatin1(sql))->value(0).toLongLong();
    };
    int kept = 0;
    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        for (const int own : {0, 1, 2}) { // the older one before any save, after one; a copy of the own save
            for (const bool renamed : {false, true}) {
                for (const Next next : {Next::Read, Next::Write, Next::Close}) {
                    SCOPED_TRACE(int(mode) * 1000 + own * 100 + int(renamed) * 10 + int(next));
                    QStringList told;
                    std::optional<Database> db(Database::open(dbPath(), mode, QString(), {}, {}, counting()));
                    db->setNoticeHandler([&told](const QString& text) { told << text; });
                    QByteArray put = older;
                    if (own > 0) {
                        // A cache of a few pages: the save writes its journal's header out at once.
                        ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(db->nativeHandle()), "PRAGMA cache_size = 2", nullptr,
                                               nullptr, nullptr),
                                  SQLITE_OK);
                        Transaction transaction(*db);
                        db->execute(QStringLiteral("UPDATE Athlete SET Ath_age = coalesce(Ath_age, 0) + 1"));
                        if (own == 2)
                            put = bytes(journal());
                        transaction.commit();
                    }
                    ASSERT_FALSE(put.isEmpty());
                    ASSERT_NE(put.at(0), '\0') << "the journal's header was written: it is hot";
                    const qint64 ages =
                        db->selectFirst(QStringLiteral("SELECT sum(Ath_age) FROM Athlete"))->value(0).toLongLong();
                    if (renamed) {
                        ASSERT_TRUE(writeBytes(journal() + u".new"_s, put));
                        ASSERT_EQ(std::rename(QFile::encodeName(journal() + u".new"_s).constData(),
                                              QFile::encodeName(journal()).constData()),
                                  0);
                    } else {
                        ASSERT_TRUE(writeBytes(journal(), put));
                    }
                    checks = 0;
                    switch (next) {
                    case Next::Read:
                        EXPECT_EQ(count(*db, QStringLiteral("Athlete")), Athletes);
                        break;
                    case Next::Write:
                        EXPECT_EQ(db->execute(QStringLiteral("UPDATE Athlete SET Eligible = 1 WHERE Ath_no = 4")), 1);
                        break;
                    case Next::Close:
                        db.reset();
                        break;
                    }
                    const QString aside = ++kept == 1 ? journal() + u".kept"_s : journal() + u".kept-%1"_s.arg(kept);
                    const QStringList keptText{notItsOwnText(dbPath(), aside)};
                    if (mode == OpenMode::Exclusive && next == Next::Read)
                        EXPECT_EQ(told, QStringList()) << "read past";
                    else
                        EXPECT_EQ(told, keptText);
                    db.reset();
                    EXPECT_EQ(told, keptText) << "told once";
                    EXPECT_TRUE(bytes(aside) == put) << "the journal is kept whole";
                    EXPECT_EQ(checks, 0) << "no copy is tried";
                    EXPECT_EQ(sum("SELECT sum(Ath_age) FROM Athlete"), ages) << "the last save stays";
                    EXPECT_EQ(sum("SELECT count(*) FROM Athlete WHERE Eligible = 1"), next == Next::Write ? 4 : 3)
                        << "every save stays";
                    EXPECT_EQ(teamTotal(dbPath()), teams);
                    EXPECT_TRUE(Database::check(dbPath()).sound());
                    const QByteArray left = bytes(journal());
                    EXPECT_TRUE(left.isEmpty() || left.at(0) == '\0') << "no journal to roll back";
                    if (next == Next::Write) {
                        Database undo = Database::open(dbPath(), OpenMode::Exclusive);
                        undo.execute(QStringLiteral("UPDATE Athlete SET Eligible = 0 WHERE Ath_no = 4"));
                    }
                }
            }
        }
    }
}

// Another computer sharing the file, stopped in the middle of a save (a second process, killed as
// its write reaches the file): the connection open here meanwhile meets the save's journal with its
// next statement, tries it on a copy and rolls it back as the engine would, saying nothing; the
// file holds what it held before that save, whole, and nothing saved here is lost.
TEST_F(LeftJournalTest, AnotherComputersSaveCutShortByAKillIsRolledBackByTheConnectionOpenHere)
{
    for (const bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "a read next" : "a write next");
        QStringList told;
        Database here = Database::open(dbPath(), OpenMode::Shared, QString(), {}, {}, counting());
        here.setNoticeHandler([&told](const QString& text) { told << text; });
        here.execute(QStringLiteral("UPDATE Athlete SET Eligible = 1 WHERE Ath_no = 1"));
        QProcess other;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMORA_DB_WRITER_PATH"), dbPath());
        other.setProcessEnvironment(env);
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LeftJournalWriter.Writes")});
        QElapsedTimer waited;
        waited.start();
        while (!other.readAllStandardOutput().contains("WRITING") && waited.elapsed() < 30000)
            other.waitForReadyRead(100);
        ASSERT_LT(waited.elapsed(), 30000) << "the other computer's save began";
        ASSERT_FALSE(bytes(dbPath()) == before) << "its write had begun to reach the file";
        other.kill();
        other.waitForFinished();
        const QByteArray cut = bytes(journal());
        ASSERT_FALSE(cut.isEmpty());
        ASSERT_NE(cut.at(0), '\0') << "its journal is hot";
        checks = 0;
        if (reading)
            EXPECT_EQ(here.selectFirst(QStringLiteral("SELECT sum(Team_no) FROM Athlete"))->value(0).toLongLong(), teams);
        else
            here.execute(QStringLiteral("UPDATE Athlete SET Eligible = 1 WHERE Ath_no = 2"));
        EXPECT_EQ(checks, 1) << "tried on a copy";
        EXPECT_EQ(told, QStringList());
        EXPECT_FALSE(QFileInfo::exists(journal()) && bytes(journal()).at(0) != '\0') << "rolled back";
        EXPECT_EQ(here.selectFirst(QStringLiteral("SELECT count(*) FROM Athlete WHERE Eligible = 1"))->value(0).toInt(),
                  reading ? 1 : 2)
            << "every save made here stays";
        here.close();
        EXPECT_EQ(teamTotal(dbPath()), teams) << "the other computer's save is undone";
        EXPECT_TRUE(Database::check(dbPath()).sound());
        EXPECT_EQ(beside(), QStringList{u"meet.mdb"_s});
        Database undo = Database::open(dbPath(), OpenMode::Exclusive);
        undo.execute(QStringLiteral("UPDATE Athlete SET Eligible = 0"));
    }
}

// The other computer of the test above: this test program started again with a filter for this
// test and the file in its environment, which begins a large save through the layer, says so once
// its pages reach the file, and waits to be killed. Skipped in an ordinary run.
TEST(LeftJournalWriter, Writes)
{
    const QString path = qEnvironmentVariable("VELMORA_DB_WRITER_PATH");
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the other computer of another test";
    Database db = Database::open(path, OpenMode::Shared, QString(), {}, {}, copyProblem);
    // A cache of a few pages: the change reaches the file long before its end.
    ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(db.nativeHandle()), "PRAGMA cache_size = 2", nullptr, nullptr, nullptr),
              SQLITE_OK);
    db.beginTransaction();
    db.execute(QString::fromLatin1(Rewrite));
    std::printf("WRITING\n");
    std::fflush(stdout);
    QThread::sleep(60);
}

// Only a save that changes the file marks its header. One that stores every row as it was (a final
// scored again, its places and points the same) leaves the file byte for byte as it was, so that its
// commit waits for no disk; one that changes a row moves the mark on to the one that names the
// journal the save began, never one the earlier version would have left. Alone and shared, a
// statement on its own and several in one transaction, and a change of layout.
TEST_F(LeftJournalTest, OnlyASaveThatChangesTheFileMarksItsHeader)
{
    const auto mark = velmora::test::headerMark;
    // The random number the journal of the save under way began with.
    const auto nonce = [this] {
        const QByteArray head = bytes(journal());
        return head.size() < 28 ? 0 : detail::be32(head.constData() + 12);
    };
    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        for (const bool together : {false, true}) {
            SCOPED_TRACE(int(mode) * 10 + int(together));
            quint32 begun = 0;
            const auto save = [&](const QString& sql) {
                Database db = Database::open(dbPath(), mode);
                std::optional<Transaction> transaction;
                if (together)
                    transaction.emplace(db);
                for (int athlete = 1; athlete <= 3; ++athlete)
                    EXPECT_EQ(db.execute(sql, {athlete}), 1);
                if (transaction) {
                    begun = nonce();
                    transaction->commit();
                }
            };
            const QByteArray was = bytes(dbPath());
            save(QStringLiteral("UPDATE Athlete SET Ath_age = Ath_age, Eligible = Eligible WHERE Ath_no = ?"));
            EXPECT_TRUE(bytes(dbPath()) == was) << "nothing written";
            save(QStringLiteral("UPDATE Athlete SET Ath_age = coalesce(Ath_age, 0) + 1 WHERE Ath_no = ?"));
            const QByteArray now = bytes(dbPath());
            EXPECT_NE(mark(now), mark(was));
            EXPECT_NE(mark(now) >> 16, mark(was) & 0xffff) << "no mark of the earlier version";
            if (together) {
                EXPECT_EQ(mark(now), detail::writeMark(begun, mark(was))) << "one save, one mark, naming its journal";
            }
        }
    }
    {
        Database db = Database::open(dbPath(), OpenMode::Exclusive);
        const QByteArray was = bytes(dbPath());
        TableDef table = athleteTable();
        table.name = QStringLiteral("Athlete2");
        Transaction transaction(db);
        db.createTable(table);
        const quint32 begun = nonce();
        transaction.commit();
        EXPECT_EQ(mark(bytes(dbPath())), detail::writeMark(begun, mark(was))) << "marked as it began";
    }
    Database db = Database::open(dbPath(), OpenMode::ReadOnly);
    EXPECT_EQ(db.selectFirst(QStringLiteral("SELECT sum(Ath_age) FROM Athlete"))->value(0).toInt(), 4 * 3);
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

// A write-ahead log beside a file that keeps its changes in a rollback journal is another file's:
// a copy's, put into log mode by a tool that changed it (every athlete's team) and stopped. The
// engine would apply it all the same. Each open that may write, alone or shared, renames the log and
// its index aside, says so, and opens the file as it was found; a read-only open refuses the file
// until then, and changes nothing.
TEST_F(LeftJournalTest, AnotherFilesLogIsKeptAsideAndTheFileOpensAsItWasFound)
{
    const velmora::test::LeftLog copy = leftLog(dbPath(), QStringLiteral("UPDATE Athlete SET Team_no = 0"));
    ASSERT_FALSE(copy.log.isEmpty());
    ASSERT_FALSE(copy.index.isEmpty());
    const QString log = dbPath(QStringLiteral("meet.mdb-wal"));
    const QString index = dbPath(QStringLiteral("meet.mdb-shm"));
    ASSERT_TRUE(writeBytes(log, copy.log));
    ASSERT_TRUE(writeBytes(index, copy.index));
    EXPECT_DB_ERROR(Database::open(dbPath(), OpenMode::ReadOnly), err::CannotOpenFile);
    EXPECT_TRUE(bytes(log) == copy.log && bytes(index) == copy.index) << "a read-only open moves nothing";
    const struct {
        OpenMode mode;
        const char* suffix;
    } opens[] = {{OpenMode::Exclusive, ".kept"}, {OpenMode::Shared, ".kept-2"}};
    QStringList kept;
    for (const auto& open : opens) {
        SCOPED_TRACE(int(open.mode));
        ASSERT_TRUE(writeBytes(log, copy.log));
        ASSERT_TRUE(writeBytes(index, copy.index));
        const QStringList told = openTold(open.mode);
        const QString logAside = log + QLatin1String(open.suffix);
        const QString indexAside = index + QLatin1String(open.suffix);
        EXPECT_EQ(told, QStringList{QStringLiteral("A write-ahead log lay beside '%1', but that database keeps its "
                                                   "changes in a rollback journal: the log is another file's (a copy "
                                                   "of it, say), and nothing of it was applied. '%1' holds the "
                                                   "database as it was found, with every save made to it, and the log "
                                                   "is kept as '%2' (its index as '%3'). Once the database has been "
                                                   "checked, both may be deleted (or kept to send with a report of "
                                                   "the problem).")
                                        .arg(dbPath(), logAside, indexAside)});
        EXPECT_TRUE(bytes(dbPath()) == before) << "the file is as it was found";
        EXPECT_EQ(teamTotal(dbPath()), teams);
        EXPECT_TRUE(bytes(logAside) == copy.log && bytes(indexAside) == copy.index) << "kept whole";
        kept << QFileInfo(logAside).fileName() << QFileInfo(indexAside).fileName();
        kept.sort();
        EXPECT_EQ(beside(), QStringList{u"meet.mdb"_s} + kept);
    }
    EXPECT_EQ(checks, 0);
}

// A file that a tool put into write-ahead log mode and left with its log, which is its own. A
// read-only open reads it with its log and changes neither. An open that may write, alone or
// shared, brings it back to the rollback journal with what the log holds written into it (tried on
// a copy first), says so, and leaves neither log nor index beside it. A check that refuses the copy
// so brought back leaves the file and its log as they were found, and names the damage.
TEST_F(LeftJournalTest, AFileFoundInLogModeIsBroughtBackToTheJournalWithItsLogWrittenIn)
{
    const velmora::test::LeftLog left = leftLog(dbPath(), QStringLiteral("UPDATE Athlete SET Team_no = Team_no + 7"));
    ASSERT_FALSE(left.log.isEmpty());
    ASSERT_EQ(left.file.at(18), 2) << "its header says it keeps a log";
    const QString log = dbPath(QStringLiteral("meet.mdb-wal"));
    const QString index = dbPath(QStringLiteral("meet.mdb-shm"));
    const auto leaveAsFound = [&] {
        ASSERT_TRUE(writeBytes(dbPath(), left.file));
        ASSERT_TRUE(writeBytes(log, left.log));
        ASSERT_TRUE(writeBytes(index, left.index));
    };
    ASSERT_NO_FATAL_FAILURE(leaveAsFound());
    EXPECT_EQ(teamTotal(dbPath()), teams + 7 * Athletes) << "read with its log";
    EXPECT_TRUE(bytes(dbPath()) == left.file && bytes(log) == left.log);

    const QString said = EXPECT_DB_ERROR(Database::open(dbPath(), OpenMode::Exclusive, QString(), {}, {}, counting(true)),
                                         err::UnrecognizedDatabase);
    EXPECT_EQ(said, QStringLiteral("The database '%1' is damaged (refused). It was found keeping its changes in a "
                                   "write-ahead log, and nothing of the log was written into it.")
                        .arg(dbPath()));
    EXPECT_TRUE(bytes(dbPath()) == left.file && bytes(log) == left.log) << "nothing written";

    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        SCOPED_TRACE(int(mode));
        ASSERT_NO_FATAL_FAILURE(leaveAsFound());
        checks = 0;
        const QStringList told = openTold(mode);
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(told, QStringList{QStringLiteral("'%1' was found keeping its changes in a write-ahead log, which a "
                                                   "database shared on a folder of several computers must not do. What "
                                                   "its log held was written into it. It keeps them in a rollback "
                                                   "journal again.")
                                        .arg(dbPath())});
        const QByteArray now = bytes(dbPath());
        EXPECT_TRUE(now.at(18) == 1 && now.at(19) == 1) << "its header says it keeps a journal";
        EXPECT_EQ(beside(), QStringList{u"meet.mdb"_s}) << "neither log nor index";
        EXPECT_EQ(teamTotal(dbPath()), teams + 7 * Athletes);
        EXPECT_TRUE(Database::check(dbPath()).sound());
    }
}

} // namespace
} // namespace velmora::db::test
