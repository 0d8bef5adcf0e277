// Values of every column type: what goes in comes back, in the type the program reads.
#include "DbFixture.h"

#include <QDate>
#include <QDateTime>

namespace velmora::db::test {
namespace {

// Writes values through two routes, a NewRow and SQL statements, and reads them back as Row values
// to compare content, nullness and, where it matters, the QVariant type. SetUp opens the database
// that the fixture's tests share as m_db, and each of those tests creates its own tables in it.
// Tests driven by a case list number their tables, so the rows of one case cannot be counted in
// another. Refused values are matched by error number, and later tests follow a cursor whose rows
// and lists are reused. The currency text conversions at the end need no database.
class DbValuesTest : public DbTest {
protected:
    // The base fixture is set up first, since dbPath() belongs to it and is asked for straight
    // after.
    void SetUp() override
    {
        DbTest::SetUp();
        m_db = Database::create(dbPath());
    }
    // Default-constructed until SetUp assigns it. GoogleTest builds a new fixture object for each
    // test, so the handle itself is not carried from one test to the next.
    Database m_db;
};

// One value and what should come back for it. The two differ where the field changes the value: a
// Null written to a Boolean is expected as false, and the double 0.1 written to a Single as the
// float 0.1f. The size is 0 except for Text.
struct RoundTrip {
    const char* label;
    FieldType type;
    int size;
    QVariant written;
    QVariant expected; // value and type read back
};

// Each case creates a one-column table, stores the value once by each route, and holds both rows
// to the same expectation. A difference between the NewRow and SQL conversions therefore shows up
// as one failing row of the two.
TEST_F(DbValuesTest, EveryTypeRoundTripsThroughNewRowAndThroughSql)
{
    const QDateTime when(QDate(2024, 5, 1), QTime(13, 45, 10));
    const QString memo = QString(1000, u'x');
    // The C++ type in the last column counts as much as the value: Byte and Integer come back as
    // int, Long and Currency as qint64. Currency is a whole number of ten-thousandths, so 125000
    // stands for 12.5, and the large case is the highest qint64.
    const QList<RoundTrip> cases = {
        {"boolean true", FieldType::Boolean, 0, true, true},
        {"boolean false", FieldType::Boolean, 0, false, false},
        {"boolean null is false", FieldType::Boolean, 0, QVariant(), false},
        {"byte", FieldType::Byte, 0, 255, 255},
        {"integer low", FieldType::Integer, 0, -32768, -32768},
        {"integer high", FieldType::Integer, 0, 32767, 32767},
        {"long", FieldType::Long, 0, qint64(2147483647), qint64(2147483647)},
        {"long null", FieldType::Long, 0, QVariant(), QVariant()},
        {"currency", FieldType::Currency, 0, qint64(125000), qint64(125000)},
        {"currency large", FieldType::Currency, 0, qint64(9223372036854775807LL), qint64(9223372036854775807LL)},
        {"single through float", FieldType::Single, 0, 0.1, 0.1f},
        {"single whole", FieldType::Single, 0, 3.0, 3.0f},
        {"double", FieldType::Double, 0, 0.1, 0.1},
        {"date", FieldType::Date, 0, QDate(2024, 5, 1), QDate(2024, 5, 1)},
        {"date and time", FieldType::Date, 0, when, when},
        {"text", FieldType::Text, 5, QStringLiteral("Abc"), QStringLiteral("Abc")},
        {"text of digits stays text", FieldType::Text, 5, QStringLiteral("0012"), QStringLiteral("0012")},
        {"text accents", FieldType::Text, 10, QStringLiteral("Müller-Ñ"), QStringLiteral("Müller-Ñ")},
        {"text holding a NUL is stored whole", FieldType::Text, 10, QString::fromUtf16(u"ab\0cd", 5),
         QString::fromUtf16(u"ab\0cd", 5)},
        {"memo long", FieldType::Memo, 0, memo, memo},
        {"memo of digits stays text", FieldType::Memo, 0, QStringLiteral("1.50"), QStringLiteral("1.50")},
    };
    int n = 0;
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.label);
        // The counter gives T1, T2 and so on, so no table has to be dropped between cases.
        const QString table = QStringLiteral("T%1").arg(++n);
        TableDef def;
        def.name = table;
        def.fields = {field(QStringLiteral("v"), c.type, c.size)};
        m_db.createTable(def);

        NewRow row = m_db.addNew(table);
        // The field was defined as "v" and is set as "V": names are matched without regard to
        // case.
        row.set(QStringLiteral("V"), c.written);
        row.update();
        m_db.execute(QStringLiteral("INSERT INTO %1 (v) VALUES (?)").arg(table), {c.written});

        const auto rows = m_db.select(QStringLiteral("SELECT v FROM %1").arg(table));
        // One row from the NewRow and one from the INSERT. The assertion ends the whole test when
        // it fails, so later cases are not run.
        ASSERT_EQ(rows.size(), 2u);
        for (const Row& r : rows) {
            const QVariant v = r.value(QStringLiteral("v"));
            // Nullness is compared first and on its own; for an expected Null the type and value
            // checks below are skipped, so the type of a Null is left open.
            EXPECT_EQ(v.isNull(), c.expected.isNull());
            if (!c.expected.isNull()) {
                // The type needs its own check because QVariant's == converts between numeric
                // types: an int 255 equals a qint64 255, and a wrong type would pass the
                // comparison below.
                EXPECT_EQ(v.typeId(), c.expected.typeId()) << v.typeName();
                EXPECT_EQ(v, c.expected) << v.toString().toStdString();
            }
        }
    }
}

// Values given in another type than the field's are converted by set(), and what cannot be
// converted is refused there, before any update().
TEST_F(DbValuesTest, NewRowConvertsTextAndNumbersToTheFieldsType)
{
    TableDef def;
    def.name = QStringLiteral("Fees");
    def.fields = {field(QStringLiteral("Fee"), FieldType::Currency), field(QStringLiteral("Heat"), FieldType::Integer),
                  field(QStringLiteral("Mark"), FieldType::Single), field(QStringLiteral("Day"), FieldType::Date),
                  field(QStringLiteral("Note"), FieldType::Text, 10)};
    m_db.createTable(def);
    NewRow row = m_db.addNew(QStringLiteral("fees"));
    // Text is read as an amount and scaled: 12.5 times 10000 gives the 125000 expected below.
    row.set(QStringLiteral("fee"), QStringLiteral("12.5"));
    row.set(QStringLiteral("heat"), 2.5); // halves go to even
    // The expected value is the float nearest to 10.85, not the double, so the text has to end up
    // in single precision.
    row.set(QStringLiteral("mark"), QStringLiteral("10.85"));
    row.set(QStringLiteral("day"), QStringLiteral("2024-06-30"));
    row.set(QStringLiteral("note"), 42);
    row.update();
    // The result is dereferenced unchecked, so this relies on the update above having stored a
    // row.
    const Row r = *m_db.selectFirst(QStringLiteral("SELECT * FROM fees"));
    EXPECT_EQ(r.value(QStringLiteral("Fee")), QVariant(qint64(125000)));
    EXPECT_EQ(r.toInt(QStringLiteral("Heat")), 2);
    EXPECT_EQ(r.value(QStringLiteral("Mark")), QVariant(10.85f));
    EXPECT_EQ(r.date(QStringLiteral("Day")), QDate(2024, 6, 30));
    EXPECT_EQ(r.text(QStringLiteral("Note")), QStringLiteral("42"));

    // This row is never updated. All three errors must come from set() itself: text that is no
    // number, a day-first date where the year-first form was accepted above, and an unknown field.
    NewRow bad = m_db.addNew(QStringLiteral("fees"));
    EXPECT_DB_ERROR(bad.set(QStringLiteral("heat"), QStringLiteral("two")), err::DataTypeMismatch);
    EXPECT_DB_ERROR(bad.set(QStringLiteral("day"), QStringLiteral("30/06/2024")), err::DataTypeMismatch);
    EXPECT_DB_ERROR(bad.set(QStringLiteral("nosuch"), 1), err::ItemNotFound);
}

// One value that a field must refuse, with the error number expected from both routes. The size
// matters for the Text cases, and allowZeroLength is copied into the field's definition.
struct Refusal {
    const char* label;
    FieldType type;
    int size;
    bool allowZeroLength;
    QVariant value;
    int error;
};

TEST_F(DbValuesTest, RefusedValuesNameTheFieldAndStoreNothing)
{
    // The numeric cases lie one step outside the range: 32768 and -32769 for 16 bits, 2147483648
    // for 32 bits, -1 for a byte. "Abcd" is one character too long for a size of 3.
    const QList<Refusal> cases = {
        {"text too long", FieldType::Text, 3, false, QStringLiteral("Abcd"), err::FieldTooSmall},
        {"empty text refused", FieldType::Text, 3, false, QStringLiteral(""), err::ZeroLengthNotAllowed},
        {"empty memo refused", FieldType::Memo, 0, false, QStringLiteral(""), err::ZeroLengthNotAllowed},
        {"integer above 16 bits", FieldType::Integer, 0, false, 32768, err::NumericOverflow},
        {"integer below 16 bits", FieldType::Integer, 0, false, -32769, err::NumericOverflow},
        {"long above 32 bits", FieldType::Long, 0, false, qint64(2147483648LL), err::NumericOverflow},
        {"byte below zero", FieldType::Byte, 0, false, -1, err::NumericOverflow},
    };
    int n = 0;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.label);
        const QString table = QStringLiteral("R%1").arg(++n);
        TableDef def;
        def.name = table;
        // The mixed case of this name is deliberate test data: the row is set as "team_short", yet
        // the message must contain "Team_short". The search is case-sensitive, so the error has to
        // use the definition's spelling rather than the caller's.
        FieldDef f = field(QStringLiteral("Team_short"), c.type, c.size);
        f.allowZeroLength = c.allowZeroLength;
        def.fields = {field(QStringLiteral("Id"), FieldType::Long), f};
        m_db.createTable(def);

        // Through a new row (checked on assignment or on update) ...
        const QString viaRow = EXPECT_DB_ERROR(
            {
                NewRow row = m_db.addNew(table);
                row.set(QStringLiteral("team_short"), c.value);
                row.update();
            },
            c.error);
        EXPECT_TRUE(viaRow.contains(QLatin1String("Team_short"))) << viaRow.toStdString();
        // ... and through SQL, which the engine checks the same way.
        const QString viaSql = EXPECT_DB_ERROR(
            m_db.execute(QStringLiteral("INSERT INTO %1 (Id, Team_short) VALUES (1, ?)").arg(table), {c.value}), c.error);
        EXPECT_TRUE(viaSql.contains(QLatin1String("Team_short"))) << viaSql.toStdString();
        // Counted after both attempts, so neither may leave a partial row, even though the Id of 1
        // in the SQL statement was acceptable by itself.
        EXPECT_EQ(count(m_db, table), 0);
    }
}

// A literal as SQL text, with the outcome expected when it is put into a field of this type by an
// INSERT and by an UPDATE.
struct SqlValue {
    FieldType type;
    const char* literal; // as a statement writes it
    int error;           // 0: stored
};

// Covers literals written into the statement itself, where no bound QVariant passes through the
// program's own conversion first.
TEST_F(DbValuesTest, StatementsCannotStoreWhatTheFieldsTypeCannotHold)
{
    // Quoted numbers are accepted by numeric fields and 3.0 by an Integer, but a fraction is a
    // type mismatch, not an overflow. Currency takes the count of ten-thousandths, so 125000 is
    // stored and 0.5 refused. Dates must be text: 20240501 without quotes fails.
    const QList<SqlValue> cases = {
        {FieldType::Boolean, "1", 0},           {FieldType::Boolean, "'0'", 0},
        {FieldType::Boolean, "2", err::DataTypeMismatch},   {FieldType::Boolean, "'yes'", err::DataTypeMismatch},
        {FieldType::Byte, "'7'", 0},            {FieldType::Byte, "7.5", err::DataTypeMismatch},
        {FieldType::Byte, "256", err::NumericOverflow},
        {FieldType::Integer, "-12", 0},         {FieldType::Integer, "3.0", 0},
        {FieldType::Integer, "1.5", err::DataTypeMismatch}, {FieldType::Integer, "'abc'", err::DataTypeMismatch},
        {FieldType::Integer, "x'01'", err::DataTypeMismatch},
        {FieldType::Long, "2147483647", 0},     {FieldType::Long, "'12abc'", err::DataTypeMismatch},
        {FieldType::Long, "-2147483649", err::NumericOverflow},
        {FieldType::Currency, "125000", 0},     {FieldType::Currency, "0.5", err::DataTypeMismatch},
        {FieldType::Single, "1.5", 0},          {FieldType::Single, "'2.5'", 0},
        {FieldType::Single, "'fast'", err::DataTypeMismatch}, {FieldType::Single, "x'00'", err::DataTypeMismatch},
        {FieldType::Double, "-3", 0},           {FieldType::Double, "''", err::DataTypeMismatch},
        {FieldType::Date, "'2024-05-01'", 0},   {FieldType::Date, "20240501", err::DataTypeMismatch},
        {FieldType::Date, "1.5", err::DataTypeMismatch},    {FieldType::Date, "x'01'", err::DataTypeMismatch},
        {FieldType::Text, "'É'", 0},            {FieldType::Text, "'ÉÉ'", err::FieldTooSmall},
        {FieldType::Text, "''", err::ZeroLengthNotAllowed},
    };
    int n = 0;
    for (const SqlValue& c : cases) {
        SCOPED_TRACE(c.literal);
        // The literal alone does not identify a case: 1.5 appears for Integer, Single and Date.
        SCOPED_TRACE(fieldTypeName(c.type).toStdString());
        const QString table = QStringLiteral("S%1").arg(++n);
        TableDef def;
        def.name = table;
        // The size of 1 is what the Text cases rest on. 'É' is one character but two bytes in
        // UTF-8 and must fit, while 'ÉÉ' must not, so length is counted in characters rather than
        // bytes.
        def.fields = {field(QStringLiteral("Id"), FieldType::Long), field(QStringLiteral("Value"), c.type, 1)};
        m_db.createTable(def);
        const QString insert = QStringLiteral("INSERT INTO %1 (Id, Value) VALUES (1, %2)").arg(table, QString::fromUtf8(c.literal));
        const QString update = QStringLiteral("UPDATE %1 SET Value = %2").arg(table, QString::fromUtf8(c.literal));
        // An accepted literal must affect one row by each statement. The UPDATE finds the row the
        // INSERT has just made.
        if (c.error == 0) {
            EXPECT_EQ(m_db.execute(insert), 1);
            EXPECT_EQ(m_db.execute(update), 1);
            continue;
        }
        EXPECT_DB_ERROR(m_db.execute(insert), c.error);
        // The refused INSERT left the table empty, and an UPDATE that matches no row would have no
        // value to check. This row, with Value left out, gives the next statement something to act
        // on.
        m_db.execute(QStringLiteral("INSERT INTO %1 (Id) VALUES (1)").arg(table));
        EXPECT_DB_ERROR(m_db.execute(update), c.error);
        // The condition excludes zero as well as Null because a Boolean left out is stored as
        // false. For the Boolean literal 2, the row added above holds 0 and must not count as a
        // stored value.
        EXPECT_EQ(count(m_db, table + QStringLiteral(" WHERE Value IS NOT NULL AND Value <> 0")), 0);
    }
}

TEST_F(DbValuesTest, ZeroLengthIsStoredWhereTheFieldAllowsIt)
{
    TableDef def;
    def.name = QStringLiteral("Notes");
    FieldDef f = field(QStringLiteral("Note"), FieldType::Text, 10);
    f.allowZeroLength = true;
    def.fields = {f};
    m_db.createTable(def);
    m_db.execute(QStringLiteral("INSERT INTO Notes (Note) VALUES (?)"), {QStringLiteral("")});
    const Row r = *m_db.selectFirst(QStringLiteral("SELECT Note FROM Notes"));
    // This is the check that separates empty from Null; comparing strings could not, since a null
    // QString equals an empty one.
    EXPECT_FALSE(r.isNull(QStringLiteral("note")));
    EXPECT_EQ(r.value(QStringLiteral("note")), QVariant(QStringLiteral("")));
}

// The strings of one statement: each stored as given, whatever its length and characters; a Null
// of the text type is Null, an empty string is text.
TEST_F(DbValuesTest, StringsOfOneStatementEachKeepTheirOwnText)
{
    TableDef def;
    def.name = QStringLiteral("Words");
    FieldDef a = field(QStringLiteral("A"), FieldType::Text, 20);
    a.allowZeroLength = true;
    FieldDef c = field(QStringLiteral("C"), FieldType::Text, 10);
    c.allowZeroLength = true;
    def.fields = {field(QStringLiteral("Id"), FieldType::Long), a, field(QStringLiteral("B"), FieldType::Memo), c};
    m_db.createTable(def);
    const QString insert = QStringLiteral("INSERT INTO Words (Id, A, B, C) VALUES (?, ?, ?, ?)");
    // Mixes length with characters outside Latin-1, including an emoji that takes two UTF-16
    // units, so a length counted in the wrong unit would cut or garble the end.
    const QString longText = QString(2000, u'x') + QStringLiteral("日本語 🏃 Ærø");
    // The last value is a QVariant that has the type QString but holds nothing. It must be stored
    // as Null, although its toString() would give an empty string.
    m_db.execute(insert, {1, QStringLiteral("Garçons"), longText, QVariant(QMetaType::fromType<QString>())});
    // Run with the same SQL text but much shorter strings: "x" goes where more than 2000
    // characters went before, so anything left over from the first run would show in column B.
    m_db.execute(insert, {2, QStringLiteral(""), QStringLiteral("x"), QStringLiteral("Zoë")});
    const auto rows = m_db.select(QStringLiteral("SELECT * FROM Words ORDER BY Id"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text(QStringLiteral("A")), QStringLiteral("Garçons"));
    EXPECT_EQ(rows[0].text(QStringLiteral("B")), longText);
    EXPECT_TRUE(rows[0].isNull(QStringLiteral("C")));
    EXPECT_FALSE(rows[1].isNull(QStringLiteral("A")));
    EXPECT_EQ(rows[1].text(QStringLiteral("A")), QString());
    EXPECT_EQ(rows[1].text(QStringLiteral("B")), QStringLiteral("x"));
    EXPECT_EQ(rows[1].text(QStringLiteral("C")), QStringLiteral("Zoë"));
    // A bound string must also match a stored one in a condition, here with a character that is
    // not ASCII.
    EXPECT_EQ(m_db.select(QStringLiteral("SELECT Id FROM Words WHERE A = ?"), {QStringLiteral("Garçons")}).size(), 1u);
}

// Reaches a missing Boolean by three routes: the column left out, a Null bound as a parameter, and
// a stored true updated to NULL. All three rows must then read as false.
TEST_F(DbValuesTest, BooleanIsNeverNullWhateverTheStatement)
{
    TableDef def;
    def.name = QStringLiteral("Flags");
    def.fields = {field(QStringLiteral("Id"), FieldType::Long), field(QStringLiteral("Done"), FieldType::Boolean)};
    m_db.createTable(def);
    m_db.execute(QStringLiteral("INSERT INTO Flags (Id) VALUES (1)"));
    m_db.execute(QStringLiteral("INSERT INTO Flags (Id, Done) VALUES (2, ?)"), {QVariant()});
    m_db.execute(QStringLiteral("INSERT INTO Flags (Id, Done) VALUES (3, ?)"), {true});
    m_db.execute(QStringLiteral("UPDATE Flags SET Done = NULL WHERE Id = 3"));
    EXPECT_EQ(count(m_db, QStringLiteral("Flags WHERE Done IS NULL")), 0);
    // Searching for a bound false must find all three rows, which shows that the stored value is
    // false itself and not a Null turned into false on reading.
    EXPECT_EQ(m_db.select(QStringLiteral("SELECT Id FROM Flags WHERE Done = ?"), {false}).size(), 3u);
    for (const Row& r : m_db.select(QStringLiteral("SELECT Done FROM Flags")))
        EXPECT_EQ(r.value(QStringLiteral("done")), QVariant(false));
    EXPECT_DB_ERROR(m_db.execute(QStringLiteral("UPDATE Flags SET Done = 5")), err::DataTypeMismatch);
}

// A row with just the last name filled in: isNull() still reports the missing values, while the
// typed readers return a default for them. The Boolean is the exception, being stored as false and
// so not Null.
TEST_F(DbValuesTest, NullIsToldApartAndReadAsZeroEmptyOrFalse)
{
    m_db.createTable(athleteTable());
    m_db.execute(QStringLiteral("INSERT INTO Athlete (Last_name) VALUES ('Ng')"));
    const Row r = *m_db.selectFirst(QStringLiteral("SELECT * FROM athlete"));
    EXPECT_TRUE(r.isNull(QStringLiteral("ATH_AGE")));
    EXPECT_TRUE(r.isNull(QStringLiteral("first_name")));
    EXPECT_FALSE(r.isNull(QStringLiteral("eligible")));
    EXPECT_EQ(r.toInt(QStringLiteral("ath_age")), 0);
    EXPECT_EQ(r.toLong(QStringLiteral("team_no")), 0);
    EXPECT_EQ(r.text(QStringLiteral("first_name")), QString());
    EXPECT_FALSE(r.toBool(QStringLiteral("eligible")));
    EXPECT_FALSE(r.date(QStringLiteral("birth_date")).isValid());
    EXPECT_EQ(r.text(QStringLiteral("LAST_NAME")), QStringLiteral("Ng"));
    // An unknown column is an error, so a misspelt name is not mistaken for a Null.
    EXPECT_DB_ERROR(r.value(QStringLiteral("nosuch")), err::ItemNotFound);
}

// A cursor's rows in turn: each gives the texts stored in it, whatever the row before held in the
// same column (the same text, a text that only looks alike byte for byte, empty, null, a number).
TEST_F(DbValuesTest, RowsReadInTurnEachGiveTheirOwnTexts)
{
    TableDef def;
    def.name = QStringLiteral("Lines");
    FieldDef note = field(QStringLiteral("Note"), FieldType::Text, 80);
    note.allowZeroLength = true;
    def.fields = {field(QStringLiteral("Id"), FieldType::Long), note, field(QStringLiteral("Code"), FieldType::Text, 5)};
    m_db.createTable(def);
    const QString latin = QString::fromLatin1("\xC3\xA9"); // the two characters whose Latin-1 bytes spell "é" in UTF-8
    // With one more letter the texts are 60 characters long and differ in the last one alone, so
    // comparing just their length or their beginning would take them for the same.
    const QString longer = QString(59, u'a');
    const QList<QVariant> once = {QStringLiteral("Heat 1"), QStringLiteral("Heat 1"), latin,
                                  QStringLiteral("é"),      QStringLiteral("é"),      QStringLiteral("Heat 1"),
                                  QStringLiteral(""),       QStringLiteral(""),       QVariant(),
                                  QStringLiteral(""),       QVariant(),               QStringLiteral("Heat 1"),
                                  QStringLiteral("Heat 2"), QStringLiteral("heat 2"), QStringLiteral("Heat 2 "),
                                  longer + u'b',            longer + u'c',            QStringLiteral("M")};
    // Long enough a run that texts read again in other rows and columns are shared.
    const QList<QVariant> notes = once + once + once;
    // Ids start at 0 so that they equal the index into notes. Code is Null in every third row and
    // "M" otherwise, so that column switches between Null and a repeated text too.
    for (int i = 0; i < notes.size(); ++i)
        m_db.execute(QStringLiteral("INSERT INTO Lines (Id, Note, Code) VALUES (?, ?, ?)"),
                     {i, notes.at(i), i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("M"))});
    // "mixed" is a text on even rows and a number on odd ones.
    const QString sql = QStringLiteral("SELECT Id, Note, Code, CASE WHEN Id % 2 = 0 THEN Note ELSE Id END AS mixed "
                                       "FROM Lines ORDER BY Id");
    // Holds a row to what was inserted at index i, however the row was obtained. Row 3 has Note
    // "é", Code Null and mixed 3; row 8 has Note Null, Code "M" and mixed Null.
    const auto check = [&](const Row& r, int i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.value(QStringLiteral("id")), QVariant(qint64(i)));
        // Nullness is checked beside the text, since a Null and an empty string both give an empty
        // toString().
        EXPECT_EQ(r.isNull(QStringLiteral("note")), notes.at(i).isNull());
        EXPECT_EQ(r.text(QStringLiteral("note")), notes.at(i).toString());
        EXPECT_EQ(r.isNull(QStringLiteral("code")), i % 3 == 0);
        EXPECT_EQ(r.text(QStringLiteral("code")), i % 3 == 0 ? QString() : QStringLiteral("M"));
        const QVariant mixed = r.value(QStringLiteral("mixed"));
        if (i % 2 == 0) {
            EXPECT_EQ(mixed.isNull(), notes.at(i).isNull());
            EXPECT_EQ(mixed.toString(), notes.at(i).toString());
        } else {
            EXPECT_EQ(mixed, QVariant(qint64(i)));
        }
    };
    // Rows copied, and values taken, while the cursor moves on keep what they held then.
    Query query = m_db.query(sql);
    std::vector<std::pair<int, Row>> kept;
    QVariantList taken;
    int i = 0;
    for (; query.next(); ++i) {
        // A reference to the cursor's current row, good for this turn of the loop; what has to
        // outlast next() is copied below.
        const Row& r = query.row();
        // Stops before notes.at(i) could be read past its end if the cursor returned too many
        // rows. The count after the loop catches too few.
        ASSERT_LT(i, notes.size());
        check(r, i);
        taken << r.value(QStringLiteral("note"));
        // Keeps rows 1, 4, 7 and so on, which are odd and even in turn, so the copies cover both
        // the number and the text form of "mixed".
        if (i % 3 == 1)
            kept.emplace_back(i, r);
    }
    EXPECT_EQ(i, notes.size());
    // Checked after the cursor has reached its end, so a copy that still shared storage rewritten
    // by later rows would fail here.
    for (const auto& [at, row] : kept)
        check(row, at);
    ASSERT_EQ(taken.size(), notes.size());
    for (int k = 0; k < notes.size(); ++k) {
        EXPECT_EQ(taken.at(k).isNull(), notes.at(k).isNull()) << k;
        EXPECT_EQ(taken.at(k).toString(), notes.at(k).toString()) << k;
    }
    const std::vector<Row> all = m_db.select(sql);
    ASSERT_EQ(int(all.size()), notes.size());
    for (int k = 0; k < notes.size(); ++k)
        check(all[std::size_t(k)], k);

    // Read by turns into two lists of the caller's, each rewritten in place; a list kept by
    // someone else keeps its values, and the row after it is read into a new one.
    const QStringList names = {QStringLiteral("Id"), QStringLiteral("Note"), QStringLiteral("Code"),
                               QStringLiteral("mixed")};
    Query into = m_db.query(sql);
    QVariantList lists[2];
    std::vector<std::pair<int, QVariantList>> held;
    int k = 0;
    // The lists change places on each turn: row 0 fills lists[0] with no earlier list, row 1 fills
    // lists[1] and passes lists[0], row 2 fills lists[0] and passes lists[1]. The second argument
    // is thus the list holding the row just before.
    for (; into.next(lists[k % 2], k > 0 ? &lists[(k + 1) % 2] : nullptr); ++k) {
        ASSERT_LT(k, notes.size());
        // A list carries values without names, so names must follow the column order of the SELECT
        // for the check to find them.
        check(Row(names, lists[k % 2]), k);
        // Copying a QVariantList shares its data until one side changes. These copies, from rows
        // 1, 5, 9 and so on, make a list shared when its turn comes to be refilled, and the refill
        // must not alter them.
        if (k % 4 == 1)
            held.emplace_back(k, lists[k % 2]);
    }
    EXPECT_EQ(k, notes.size());
    for (const auto& [at, values] : held)
        check(Row(names, values), at);
    // After next() has returned false there is no row to ask for, and row() must report that
    // instead of giving the last one.
    EXPECT_DB_ERROR(into.row(), err::NoCurrentRecord);
}

TEST(DbCurrencyText, ExactTenThousandths)
{
    // A comma serves as the decimal sign as well as a point, and spaces around the number are
    // ignored. Digits past the fourth are rounded: 0.00005 is half a unit and becomes 1, while
    // 0.10004 is 1000.4 units and becomes 1000.
    const QList<std::pair<QString, qint64>> good = {
        {QStringLiteral("12.5"), 125000},  {QStringLiteral("-0.0001"), -1}, {QStringLiteral("1,25"), 12500},
        {QStringLiteral("3"), 30000},      {QStringLiteral(" 0.00005 "), 1}, {QStringLiteral(".5"), 5000},
        {QStringLiteral("0.10004"), 1000}, {QStringLiteral("+7.0"), 70000},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(currencyFromText(text), value) << text.toStdString();
    // "1e3" is here because a general number parser would accept it; an amount may not be written
    // with an exponent.
    for (const QString& text : {QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("1.2.3"), QStringLiteral("1e3"),
                                QStringLiteral("-")}) {
        try {
            currencyFromText(text);
            // Reached when no exception came. It records the failure without throwing, so the
            // remaining texts are still tried.
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::DataTypeMismatch);
        }
    }
    EXPECT_EQ(currencyToText(125000), QStringLiteral("12.5000"));
    // The sign must survive although the whole part is zero: -1 divided by 10000 is 0 in integer
    // arithmetic, which carries no minus.
    EXPECT_EQ(currencyToText(-1), QStringLiteral("-0.0001"));
    EXPECT_EQ(currencyToText(0), QStringLiteral("0.0000"));
}

} // namespace
} // namespace velmora::db::test
