// Rows: counters, transactions, statements, seeks and the case-insensitive text order.
#include "DbFixture.h"

#include <sqlite3.h>

namespace velmora::db::test {
namespace {

// Works on a file that SetUp creates for the test, with the athlete table in it and the connection
// left open. Rows go in by addNew() and update(), by SQL through execute(), or by raw SQLite calls
// on the native handle; the tests then read back what the counter, the transactions and the
// indexes made of them. The expected numbers follow from the rows added earlier in the same test,
// so adding, dropping or moving one shifts those after it.
class DbRowsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_db = Database::create(dbPath());
        m_db.createTable(athleteTable());
    }

    // Walks the table through the named index with no sorting of its own, so the list shows the
    // order the index holds.
    QStringList lastNamesInIndexOrder(const QString& indexName)
    {
        QStringList names;
        Query q = m_db.tableInIndexOrder(QStringLiteral("ATHLETE"), indexName);
        while (q.next())
            names.append(q.row().text(QStringLiteral("last_name")));
        return names;
    }

    Database m_db;
};

TEST_F(DbRowsTest, CounterIsKnownBeforeTheRowIsStoredAndNeverReused)
{
    // The number is taken from the counter here, not at update(); the count of 0 below shows that
    // no row stands behind it yet.
    NewRow first = m_db.addNew(QStringLiteral("Athlete"));
    EXPECT_EQ(first.counter(), 1);
    EXPECT_EQ(first.value(QStringLiteral("ath_no")), QVariant(qint64(1)));
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 0); // known, not yet stored
    first.set(QStringLiteral("last_name"), QStringLiteral("Abel"));
    first.update();
    EXPECT_DB_ERROR(first.update(), err::InvalidOperation); // stored once only

    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Baker"), QStringLiteral("B")), 2);
    // Baker held the highest number. A counter worked out from the largest Ath_no left in the
    // table would see 1 and give 2 a second time.
    m_db.execute(QStringLiteral("DELETE FROM Athlete WHERE Ath_no = ?"), {2});
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Cole"), QStringLiteral("C")), 3); // not 2 again

    {
        // No commit() follows, so the destructor rolls both rows back. Their numbers 4 and 5 stay
        // spent, which is why the next one handed out is 6.
        Transaction t(m_db);
        EXPECT_EQ(addAthlete(m_db, QStringLiteral("Dunn"), QStringLiteral("D")), 4);
        EXPECT_EQ(addAthlete(m_db, QStringLiteral("Egan"), QStringLiteral("E")), 5);
    } // rolled back
    // Abel (1) and Cole (3) are left.
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 2);
    // The NewRow is dropped without update(): no row is stored, yet Fry gets 7.
    m_db.addNew(QStringLiteral("athlete")); // 6, abandoned
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Fry"), QStringLiteral("F")), 7);

    {
        Transaction t(m_db);
        m_db.addNew(QStringLiteral("athlete")); // 8, abandoned inside a transaction that commits
        t.commit();
    }
    // Another connection (after this one closes) carries on above every number handed out.
    m_db.beginTransaction();
    // The hardest case for the counter: 9 is handed out, its transaction is undone and the
    // connection closes at once. The reopened file must still know of it, or Gray would get 9
    // instead of 10.
    m_db.addNew(QStringLiteral("athlete")); // 9
    m_db.rollback();
    m_db.close();
    Database again = Database::open(dbPath(), OpenMode::Exclusive);
    EXPECT_EQ(addAthlete(again, QStringLiteral("Gray"), QStringLiteral("G")), 10);
}

// The counter must come through a commit with the numbers that have no row to show for them. Of 1
// to 4, only 1 and 3 end up stored, and the reopened file still goes on at 5.
TEST_F(DbRowsTest, NumbersHandedOutInsideATransactionAreKeptByItsCommit)
{
    {
        Transaction t(m_db);
        EXPECT_EQ(addAthlete(m_db, QStringLiteral("Abel"), QStringLiteral("A")), 1);
        // Reads and writes between the numbers, and a nested step that is taken back.
        EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 1);
        m_db.execute(QStringLiteral("UPDATE Athlete SET First_name = 'Ann' WHERE Ath_no = 1"));
        {
            // Ends without commit(), so Baker is undone while the outer transaction goes on. The
            // number 2 is not given back: the SQL insert below takes 3.
            Transaction inner(m_db);
            EXPECT_EQ(addAthlete(m_db, QStringLiteral("Baker"), QStringLiteral("B")), 2);
        }
        m_db.execute(QStringLiteral("INSERT INTO Athlete (Last_name) VALUES (?)"), {QStringLiteral("Cole")}); // 3
        m_db.addNew(QStringLiteral("athlete")); // 4, abandoned
        t.commit();
    }
    // Abel and Cole; Baker was rolled back and number 4 never became a row.
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 2);
    m_db.close();
    // A fresh connection has nothing in memory to go by, so the 5 proves that the commit put the
    // counter in the file.
    Database again = Database::open(dbPath(), OpenMode::Exclusive);
    EXPECT_EQ(addAthlete(again, QStringLiteral("Dunn"), QStringLiteral("D")), 5);
}

TEST_F(DbRowsTest, SqlInsertsAreNumberedAndExplicitNumbersMoveTheCounterOn)
{
    m_db.addNew(QStringLiteral("athlete")); // 1, abandoned: SQL must not hand it out either
    // Ath_no is left out of the column list, so the row is numbered as it is stored. It takes 2
    // from the same counter that addNew() uses.
    m_db.execute(QStringLiteral("INSERT INTO Athlete (Last_name) VALUES (?)"), {QStringLiteral("Hale")});
    EXPECT_EQ(m_db.selectFirst(QStringLiteral("SELECT Ath_no FROM Athlete WHERE Last_name = 'Hale'"))->toLong(QStringLiteral("ath_no")), 2);
    // An explicit number above the counter pulls it up: after 100 comes 101, not 3.
    m_db.execute(QStringLiteral("INSERT INTO Athlete (Ath_no, Last_name) VALUES (100, 'Ives')"));
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Jones"), QStringLiteral("J")), 101);
}

// addNew(), SQL inserts and explicit numbers take turns inside one open transaction. A counter
// kept in memory for the transaction would fall behind the SQL rows and repeat a number, so each
// step checks the number that follows it.
TEST_F(DbRowsTest, SqlInsertsInsideATransactionDoNotMakeTheCounterRepeat)
{
    Transaction t(m_db);
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Abel"), QStringLiteral("A")), 1);
    m_db.execute(QStringLiteral("INSERT INTO Athlete (Last_name) VALUES (?)"), {QStringLiteral("Hale")}); // 2
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Baker"), QStringLiteral("B")), 3);
    m_db.execute(QStringLiteral("INSERT INTO Athlete (Ath_no, Last_name) VALUES (50, 'Ives')"));
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Cole"), QStringLiteral("C")), 51);
    // addNew() hands out 52, but the row is stored under 70. The counter must follow the stored
    // number: Dunn gets 71, not 53.
    NewRow kept = m_db.addNew(QStringLiteral("athlete")); // a row stored under a number of its own
    kept.set(QStringLiteral("ath_no"), 70);
    kept.update();
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Dunn"), QStringLiteral("D")), 71);
    t.commit();
    // The rows stored are 1, 2, 3, 50, 51, 70 and 71.
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 7);
}

// Numbers reach the table here by ways other than a plain addNew() and update(): rows copied by
// one statement, a Null, a number set by hand, a raw SQLite insert and an UPDATE of the counter
// field. After each of them the next number must lie above the highest one used so far.
TEST_F(DbRowsTest, NumbersStoredWithoutTheLayerNeverMakeItRepeatOne)
{
    addAthlete(m_db, QStringLiteral("Abel"), QStringLiteral("A"));                 // 1
    addAthlete(m_db, QStringLiteral("Baker"), QStringLiteral("B"));                // 2
    // Several rows in one statement, each numbered.
    EXPECT_EQ(m_db.execute(QStringLiteral("INSERT INTO Athlete (Last_name) SELECT Last_name || 's' FROM Athlete")), 2);
    // The text given as the table carries its own WHERE clause, so only the two copied rows are
    // counted.
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete WHERE Ath_no IN (3, 4)")), 2);
    // A row given Null in its counter by the program is numbered as it is stored.
    NewRow blank = m_db.addNew(QStringLiteral("Athlete")); // 5
    // Setting Null throws away the 5 handed out by addNew(). The row gets the next number, 6,
    // during update(), and the NewRow then shows that number instead of the Null.
    blank.set(QStringLiteral("Ath_no"), QVariant());
    blank.update();
    EXPECT_EQ(blank.value(QStringLiteral("Ath_no")), QVariant(qint64(6)));
    // A number of its own, even when its row is gone again.
    NewRow own = m_db.addNew(QStringLiteral("Athlete")); // 7
    own.set(QStringLiteral("Ath_no"), 40);
    own.update();
    // With row 40 deleted, the highest number left in the table is 6, so the 41 below can only
    // come from a counter that was moved on when 40 was stored.
    m_db.execute(QStringLiteral("DELETE FROM Athlete WHERE Ath_no = 40"));
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Cole"), QStringLiteral("C")), 41);
    // Another program writing the file, and a statement changing a number.
    ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(m_db.nativeHandle()),
                           "INSERT INTO Athlete (Ath_no, Team_no) VALUES (60, 1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The raw insert of 60 did not pass through addNew() or execute(), yet the next number is
    // above it.
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Dunn"), QStringLiteral("D")), 61);
    Transaction t(m_db);
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Egan"), QStringLiteral("E")), 62);
    // The row numbered 62 becomes 80 inside the open transaction. The next number must be 81,
    // since counting on from 62 would in time run into the changed row.
    m_db.execute(QStringLiteral("UPDATE Athlete SET Ath_no = 80 WHERE Ath_no = 62"));
    EXPECT_EQ(addAthlete(m_db, QStringLiteral("Fry"), QStringLiteral("F")), 81);
    t.commit();
}

// An error in the middle of a unit of work must take the earlier rows with it. The third name has
// 33 characters and is refused, after One and Two were already accepted.
TEST_F(DbRowsTest, FailedMultiRowWriteLeavesNothing)
{
    addAthlete(m_db, QStringLiteral("Kept"), QStringLiteral("K"));
    try {
        Transaction t(m_db);
        addAthlete(m_db, QStringLiteral("One"), QStringLiteral("A"));
        addAthlete(m_db, QStringLiteral("Two"), QStringLiteral("B"));
        addAthlete(m_db, QStringLiteral("A name far too long for the field"), QStringLiteral("C"));
        t.commit();
        // Reached only if the long name was accepted; FAIL() then leaves the test at once.
        FAIL() << "the long name was stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FieldTooSmall);
    }
    // Leaving the try block by the exception destroys t before the handler runs, so the rollback
    // is already done here. The one row counted below is Kept, stored before the transaction.
    EXPECT_FALSE(m_db.inTransaction());
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 1);
}

TEST_F(DbRowsTest, NothingIsWrittenAfterTheEngineRolledTheTransactionBack)
{
    // SQLite ends a transaction by itself after a disk-full or I/O error; writes after that must
    // not be saved one by one as if they were still part of the caller's unit of work.
    addAthlete(m_db, QStringLiteral("Kept"), QStringLiteral("K"));
    {
        Transaction t(m_db);
        addAthlete(m_db, QStringLiteral("Lost"), QStringLiteral("L"));
        // The ROLLBACK goes straight to SQLite, so the Transaction object is still alive and was
        // not told. This gives the state an engine rollback leaves without needing a real disk
        // error.
        ASSERT_EQ(sqlite3_exec(static_cast<sqlite3*>(m_db.nativeHandle()), "ROLLBACK", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        try {
            // SQLite is now outside a transaction and would store a single row at once and for
            // good. The layer has to refuse it.
            addAthlete(m_db, QStringLiteral("After"), QStringLiteral("A"));
            ADD_FAILURE() << "a row was added after the rollback";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::InvalidOperation);
        }
        // Were this let through, it would delete Kept, which was stored before the transaction
        // began.
        EXPECT_THROW(m_db.execute(QStringLiteral("DELETE FROM Athlete")), Error);
        // The commit must fail too, or the caller would take Lost for stored.
        EXPECT_THROW(t.commit(), Error);
    }
    // The destructor of t has run by now and must cope with a transaction that is already gone,
    // leaving the connection ready for new work.
    EXPECT_FALSE(m_db.inTransaction());
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 1);
}

// An inner transaction can be undone or kept by itself, but what it keeps becomes final only with
// the outer commit.
TEST_F(DbRowsTest, TransactionsNest)
{
    Transaction outer(m_db);
    addAthlete(m_db, QStringLiteral("Outer"), QStringLiteral("A"));
    {
        Transaction inner(m_db);
        addAthlete(m_db, QStringLiteral("Inner"), QStringLiteral("B"));
    } // only the inner one is undone
    {
        Transaction inner(m_db);
        addAthlete(m_db, QStringLiteral("Kept"), QStringLiteral("C"));
        // Hands Kept over to the outer transaction, which stays open, as the next check shows.
        inner.commit();
    }
    EXPECT_TRUE(m_db.inTransaction());
    outer.commit();
    EXPECT_FALSE(m_db.inTransaction());
    QStringList names;
    for (const Row& r : m_db.select(QStringLiteral("SELECT Last_name FROM Athlete ORDER BY Ath_no")))
        names.append(r.text(QStringLiteral("last_name")));
    // Outer has number 1 and Kept 3; number 2 went with the inner rollback.
    EXPECT_EQ(names, QStringList({QStringLiteral("Outer"), QStringLiteral("Kept")}));
    // With no transaction open, a commit is an error and not a silent success.
    EXPECT_DB_ERROR(m_db.commit(), err::InvalidOperation);
}

TEST_F(DbRowsTest, StatementsTakeBoundValuesOnly)
{
    // The apostrophe would end a quoted SQL literal. As a bound value it needs no escaping, either
    // here or in the searches below.
    addAthlete(m_db, QStringLiteral("O'Brien"), QStringLiteral("Pat"));
    EXPECT_EQ(m_db.select(QStringLiteral("SELECT * FROM Athlete WHERE Last_name = :name AND First_name = :first"),
                          {QStringLiteral("o'brien"), QStringLiteral("PAT")})
                  .size(),
              1u);
    // A placeholder without a value is an error; it is not run as Null, which would match nothing
    // and look like an empty result.
    EXPECT_DB_ERROR(m_db.select(QStringLiteral("SELECT * FROM Athlete WHERE Last_name = ?")), err::TooFewParameters);
    // Two statements in one text are refused before either runs: the count below still finds the
    // row and the table.
    EXPECT_DB_ERROR(m_db.execute(QStringLiteral("DELETE FROM Athlete; DROP TABLE Athlete")), err::SyntaxError);
    // Transactions are opened through the layer's own calls, so that its nesting and SQLite's
    // state cannot drift apart.
    EXPECT_DB_ERROR(m_db.execute(QStringLiteral("BEGIN")), err::InvalidOperation);
    EXPECT_DB_ERROR(m_db.select(QStringLiteral("SELECT * FROM Nowhere")), err::TableNotFound);
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 1);
    EXPECT_EQ(m_db.execute(QStringLiteral("UPDATE Athlete SET Ath_age = ? WHERE Last_name LIKE ?"), {17, QStringLiteral("o'%")}), 1);

    Query q = m_db.query(QStringLiteral("SELECT * FROM Athlete"));
    // A new query stands before its first row, so next() must come before row(). Once next() has
    // returned false there is again no current row.
    EXPECT_DB_ERROR(q.row(), err::NoCurrentRecord);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.row().toInt(QStringLiteral("ATH_AGE")), 17);
    EXPECT_FALSE(q.next());
    EXPECT_DB_ERROR(q.row(), err::NoCurrentRecord);
}

// Four rows chosen so that the order of storing differs from the order in the index: Zoe is stored
// first of the three Smiths but comes last by first name.
TEST_F(DbRowsTest, SeekFindsTheFirstRowOnFullOrLeadingKeys)
{
    addAthlete(m_db, QStringLiteral("Smith"), QStringLiteral("Zoe"), 2, QStringLiteral("F"));
    addAthlete(m_db, QStringLiteral("Adams"), QStringLiteral("Ann"), 1, QStringLiteral("F"));
    addAthlete(m_db, QStringLiteral("SMITH"), QStringLiteral("anna"), 1, QStringLiteral("F"));
    addAthlete(m_db, QStringLiteral("smith"), QStringLiteral("Bob"), 1, QStringLiteral("M"));

    // One value for an index that goes on with the first name: the leading key matches all three
    // Smiths, and the first in index order answers, anna and not Zoe.
    const auto first = m_db.seek(QStringLiteral("athlete"), QStringLiteral("name"), {QStringLiteral("Smith")});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(QStringLiteral("first_name")), QStringLiteral("anna"));

    const auto exact = m_db.seek(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("smith"), QStringLiteral("BOB")});
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->toLong(QStringLiteral("ath_no")), 4);
    // A key that is not there gives an empty result, not an error. Errors are kept for an index or
    // a table that does not exist, as at the end of the test.
    EXPECT_FALSE(m_db.seek(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("Smyth")}));

    QStringList firstNames;
    for (const Row& r : m_db.seekAll(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("SMITH")}))
        firstNames.append(r.text(QStringLiteral("first_name")));
    EXPECT_EQ(firstNames, QStringList({QStringLiteral("anna"), QStringLiteral("Bob"), QStringLiteral("Zoe")}));

    const auto byTeam = m_db.seek(QStringLiteral("Athlete"), QStringLiteral("Team"), {1});
    ASSERT_TRUE(byTeam);
    EXPECT_EQ(byTeam->text(QStringLiteral("last_name")), QStringLiteral("Adams")); // team 1, F, first stored
    EXPECT_EQ(m_db.seek(QStringLiteral("Athlete"), QStringLiteral("primarykey"), {3})->text(QStringLiteral("last_name")),
              QStringLiteral("SMITH"));

    EXPECT_DB_ERROR(m_db.seek(QStringLiteral("Athlete"), QStringLiteral("Nosuch"), {1}), err::ItemNotFound);
    EXPECT_DB_ERROR(m_db.seek(QStringLiteral("Nosuch"), QStringLiteral("Name"), {1}), err::TableNotFound);
}

TEST_F(DbRowsTest, FieldsAreFoundByNameWithoutRegardToCase)
{
    addAthlete(m_db, QStringLiteral("Abel"), QStringLiteral("A"));
    const auto row = m_db.selectFirst(QStringLiteral("SELECT Ath_no, Last_name, first_name FROM Athlete"));
    ASSERT_TRUE(row);
    for (const char* name : {"Last_name", "last_name", "LAST_NAME", "lAsT_nAmE"})
        EXPECT_EQ(row->text(QString::fromLatin1(name)), QStringLiteral("Abel")) << name;
    EXPECT_EQ(row->text(QStringLiteral("First_Name")), QStringLiteral("A"));
    // Part of a name is no match. has() answers false for an unknown field, where value() below
    // raises an error.
    EXPECT_FALSE(row->has(QStringLiteral("Last")));
    EXPECT_DB_ERROR(row->value(QStringLiteral("Last_names")), err::ItemNotFound);

    // Two columns whose names differ only in case: the first of them answers, as it always did.
    const auto twice = m_db.selectFirst(QStringLiteral("SELECT Last_name AS n, first_name AS N FROM Athlete"));
    ASSERT_TRUE(twice);
    // N is spelled exactly like the second column, whose value is A, yet the first column answers:
    // an exact spelling gets no preference.
    EXPECT_EQ(twice->text(QStringLiteral("N")), QStringLiteral("Abel"));
    EXPECT_EQ(twice->text(QStringLiteral("n")), QStringLiteral("Abel"));
}

// The index, ORDER BY and compareText() must give one and the same order. If they differed, a list
// sorted in memory would not match the one read from the file.
TEST_F(DbRowsTest, TextComparesAndSortsWithoutRegardToCase)
{
    const QStringList stored = {QStringLiteral("zebra"), QStringLiteral("Ébert"), QStringLiteral("eagle"),
                                QStringLiteral("Zorn"),  QStringLiteral("ebert"), QStringLiteral("Eberle"),
                                QStringLiteral("Fox"),   QStringLiteral("Öhman"), QStringLiteral("oh")};
    for (const QString& name : stored)
        addAthlete(m_db, name, QStringLiteral("x"));
    // Case never decides; an accent only orders otherwise equal names after the plain ones.
    const QStringList expected = {QStringLiteral("eagle"), QStringLiteral("Eberle"), QStringLiteral("ebert"),
                                  QStringLiteral("Ébert"), QStringLiteral("Fox"),    QStringLiteral("oh"),
                                  QStringLiteral("Öhman"), QStringLiteral("zebra"),  QStringLiteral("Zorn")};
    EXPECT_EQ(lastNamesInIndexOrder(QStringLiteral("Name")), expected);

    QStringList bySql;
    for (const Row& r : m_db.select(QStringLiteral("SELECT Last_name FROM Athlete ORDER BY Last_name")))
        bySql.append(r.text(QStringLiteral("last_name")));
    EXPECT_EQ(bySql, expected);

    QStringList inMemory = stored;
    // std::sort does not keep the order of equal items. No two of these names compare equal, so
    // the result is still fixed.
    std::sort(inMemory.begin(), inMemory.end(), [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
    EXPECT_EQ(inMemory, expected);

    // Case is ignored but the accent counts: ÉBERT finds only Ébert, and EBERT below finds only
    // ebert.
    EXPECT_EQ(m_db.select(QStringLiteral("SELECT * FROM Athlete WHERE Last_name = ?"), {QStringLiteral("ÉBERT")}).size(), 1u);
    EXPECT_EQ(m_db.select(QStringLiteral("SELECT * FROM Athlete WHERE Last_name = ?"), {QStringLiteral("EBERT")}).size(), 1u);
    EXPECT_EQ(m_db.select(QStringLiteral("SELECT * FROM Athlete WHERE Last_name LIKE ?"), {QStringLiteral("öh%")}).size(), 1u);
    // SQLite's built-in upper() changes ASCII letters only and would leave the ö as it is.
    EXPECT_EQ(m_db.selectFirst(QStringLiteral("SELECT upper(?) AS u"), {QStringLiteral("öhman")})->text(QStringLiteral("u")),
              QStringLiteral("ÖHMAN"));
    EXPECT_EQ(compareText(QStringLiteral("ÉBERT"), QStringLiteral("ébert")), 0);
    // Against the same letters the accent decides, so ebert comes before Ébert. Against EBERTS the
    // extra letter decides first, so Ébert still comes before it.
    EXPECT_LT(compareText(QStringLiteral("ebert"), QStringLiteral("Ébert")), 0);
    EXPECT_LT(compareText(QStringLiteral("Ébert"), QStringLiteral("EBERTS")), 0);
}

} // namespace
} // namespace velmora::db::test
