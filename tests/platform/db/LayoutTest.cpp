// Tables, fields and indexes: created, read back and altered without losing data.
#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/TableLayout.h"

#include <iterator>
#include <string_view>

namespace velmora::db::test {
namespace {

// Every test gets a fixture object of its own, so each one starts from a new database whose only
// table is an empty Athlete. Tests that need rows call fill() and compare what contents() returns
// before and after an alteration.
class DbLayoutTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_db = Database::create(dbPath());
        m_db.createTable(athleteTable());
    }

    // Every row of the athlete table, in number order, as text.
    QStringList contents(const QStringList& fields)
    {
        QStringList out;
        // Selecting every column lets a test ask for fields it has added or renamed. The fixed
        // order makes two calls comparable as plain lists, but it also means Ath_no must exist
        // under that name whenever this is called.
        for (const Row& r : m_db.select(QStringLiteral("SELECT * FROM Athlete ORDER BY Ath_no"))) {
            QStringList values;
            // A null is spelled out so that it cannot be taken for an empty string: a row with
            // Paid false, no Reg_no and Seq 1 comes out as "false|<null>|1".
            for (const QString& f : fields)
                values.append(r.isNull(f) ? QStringLiteral("<null>") : r.value(f).toString());
            out.append(values.join(u'|'));
        }
        return out;
    }

    // The counter numbers these rows 1, 2 and 3 in the order they are added, and later tests pick
    // rows by those numbers. Two of the rows share team 1.
    void fill()
    {
        addAthlete(m_db, QStringLiteral("Smith"), QStringLiteral("Anna"), 1, QStringLiteral("F"));
        addAthlete(m_db, QStringLiteral("Jones"), QStringLiteral("Bob"), 2, QStringLiteral("M"));
        addAthlete(m_db, QStringLiteral("Lee"), QStringLiteral("Cy"), 1, QStringLiteral("M"));
    }

    Database m_db;
};

TEST_F(DbLayoutTest, LayoutReadsBackAsCreated)
{
    TableDef relay;
    relay.name = QStringLiteral("RelayNames");
    FieldDef ltr = field(QStringLiteral("Team_ltr"), FieldType::Text); // no length: 255
    FieldDef note = field(QStringLiteral("Note"), FieldType::Memo);
    note.allowZeroLength = true;
    FieldDef req = field(QStringLiteral("Event_ptr"), FieldType::Long);
    req.required = true;
    relay.fields = {counter(QStringLiteral("Relay_no")), ltr, note, req, field(QStringLiteral("Fee"), FieldType::Currency),
                    field(QStringLiteral("Mark"), FieldType::Single), field(QStringLiteral("Wind"), FieldType::Double),
                    field(QStringLiteral("Lane"), FieldType::Byte), field(QStringLiteral("Scored"), FieldType::Boolean)};
    // The index names its field as relay_no although the table spells it Relay_no, so the
    // read-back below shows which of the two spellings is kept.
    relay.indexes = {index(QStringLiteral("relayno"), {QStringLiteral("relay_no")}, true),
                     index(QStringLiteral("event"), {QStringLiteral("Event_ptr"), QStringLiteral("Team_ltr")})};
    m_db.createTable(relay);

    // The definition read back differs from the one given in two places only: a text field made
    // without a length has the default one, and index fields take the table's spelling. All else
    // must come back equal, flags and order included.
    TableDef expected = relay;
    expected.fields[1].size = 255;
    expected.indexes[0].fields = {QStringLiteral("Relay_no")}; // the field's own spelling
    EXPECT_EQ(m_db.table(QStringLiteral("relaynames")), expected);
    EXPECT_EQ(m_db.table(QStringLiteral("ATHLETE")), athleteTable());

    EXPECT_EQ(m_db.tableNames(), QStringList({QStringLiteral("Athlete"), QStringLiteral("RelayNames")}));
    EXPECT_TRUE(m_db.hasTable(QStringLiteral("athlete")));
    // A name the layer does not offer as a table answers false here, and it is missing from
    // tableNames() above as well.
    EXPECT_FALSE(m_db.hasTable(QStringLiteral("__vl_counters")));
    EXPECT_TRUE(m_db.hasField(QStringLiteral("ATHLETE"), QStringLiteral("last_NAME")));
    EXPECT_FALSE(m_db.hasField(QStringLiteral("Athlete"), QStringLiteral("Nosuch")));
    // Asking for a field of a table that does not exist gives a plain false and not an error.
    EXPECT_FALSE(m_db.hasField(QStringLiteral("Nosuch"), QStringLiteral("Last_name")));
    EXPECT_TRUE(m_db.table(QStringLiteral("athlete")).index(QStringLiteral("PRIMARYKEY")));
}

// QString::arg() fills the lowest numbered place marker it finds, so a name holding %1 that goes
// into a statement built by chained arg() calls would be filled by the next argument. The names
// here carry markers in the table and in every field to show that the statements and the value
// rules survive them.
TEST_F(DbLayoutTest, FieldNamesWithPercentSignsKeepTheirRules)
{
    TableDef t;
    t.name = QStringLiteral("Percent %1");
    t.fields = {field(QStringLiteral("Rate %1"), FieldType::Integer), field(QStringLiteral("Note %2"), FieldType::Text, 5),
                field(QStringLiteral("Lane %1%2"), FieldType::Byte), field(QStringLiteral("Seen %3"), FieldType::Boolean)};
    m_db.createTable(t);
    EXPECT_EQ(m_db.table(QStringLiteral("Percent %1")), t);
    const QString insert = QStringLiteral("INSERT INTO \"Percent %1\" (\"Rate %1\", \"Note %2\", \"Lane %1%2\") VALUES (?, ?, ?)");
    // Each value sits on the edge of what its field takes: the lowest 16-bit integer, five
    // characters in a text of five, and the highest byte.
    EXPECT_EQ(m_db.execute(insert, {-32768, QStringLiteral("12345"), 255}), 1);
    // In each of the three refused inserts only one value is out of range, so each failure belongs
    // to one field's rule: 40000 for the Integer, six characters for the text of five, 256 for the
    // Byte.
    EXPECT_THROW(m_db.execute(insert, {40000, QStringLiteral("x"), 1}), Error);
    EXPECT_THROW(m_db.execute(insert, {1, QStringLiteral("123456"), 1}), Error);
    EXPECT_THROW(m_db.execute(insert, {1, QStringLiteral("x"), 256}), Error);
    // Only the first insert left a row behind.
    EXPECT_EQ(m_db.select(QStringLiteral("SELECT * FROM \"Percent %1\"")).size(), 1u);
}

TEST_F(DbLayoutTest, ColumnsOfPlainSqlReadWithTheTypesTheirDeclarationsName)
{
    // One column declaration as SQL text, with the field definition it must be read as.
    struct Case {
        const char* declared;
        FieldType type;
        int size;
        bool zeroLength;
        bool required;
    };
    // Type names of other dialects are mapped to the nearest field type. In "nvarchar ( 12 , 3 )"
    // the first number is the length and spaces do not matter; "CHAR" without a number gets 255,
    // while the layer's own "TEXT" stays at 0. A size means something for Text only, so
    // "DECIMAL(10,2)" and "Boolean(3)" both read as 0. NOT NULL makes "smallint" required but not
    // "TEXT", because the layer's own types carry that rule as the word Required.
    const Case cases[] = {
        {"VARCHAR(30)", FieldType::Text, 30, true, false},
        {"nvarchar ( 12 , 3 )", FieldType::Text, 12, true, false},
        {"clob", FieldType::Memo, 0, true, false},
        {"CHAR", FieldType::Text, 255, true, false},
        {"TEXT NOT NULL", FieldType::Text, 0, false, false}, // the layer's own type name
        {"UNSIGNED BIG INT", FieldType::Long, 0, false, false},
        {"smallint NOT NULL", FieldType::Integer, 0, false, true},
        {"DECIMAL(10,2)", FieldType::Currency, 0, false, false},
        {"DOUBLE PRECISION", FieldType::Double, 0, false, false},
        {"datetime", FieldType::Date, 0, false, false},
        {"", FieldType::Memo, 0, false, false},
        {"Text ZeroLength Required(8)", FieldType::Text, 8, true, true},
        {"text  required  (4)", FieldType::Text, 4, false, true},
        {"Long counter", FieldType::Long, 0, false, false},
        {"Memo LongText ZeroLength", FieldType::Memo, 0, true, false},
        {"Boolean(3)", FieldType::Boolean, 0, false, false},
    };
    QStringList columns;
    // The columns are named c0, c1 and so on in the order of the cases, so the field at position i
    // belongs to case i. The empty declaration gives "c10 ", a column with no type at all.
    for (size_t i = 0; i < std::size(cases); ++i)
        columns.append(QStringLiteral("c%1 %2").arg(i).arg(QLatin1String(cases[i].declared)));
    m_db.execute(QStringLiteral("CREATE TABLE Plain (%1)").arg(columns.join(QLatin1String(", "))));
    const TableDef t = m_db.table(QStringLiteral("Plain"));
    // The loop below reaches into the list by position, so a wrong number of fields has to end the
    // test here.
    ASSERT_EQ(t.fields.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].declared);
        const FieldDef& f = t.fields.at(qsizetype(i));
        EXPECT_EQ(f.type, cases[i].type);
        EXPECT_EQ(f.size, cases[i].size);
        EXPECT_EQ(f.allowZeroLength, cases[i].zeroLength);
        EXPECT_EQ(f.required, cases[i].required);
        // The string_view compares the characters; comparing the two char pointers would compare
        // addresses.
        EXPECT_EQ(f.autoIncrement, std::string_view(cases[i].declared) == "Long counter");
    }
}

// A table's fields read the same from its own text as the engine gives its columns: for a table
// the layer made, one it added fields to, renamed a field of or whose text field it widened, and
// for tables of plain SQL (a computed column, a constraint of the table, a comment, no types).
TEST_F(DbLayoutTest, FieldsReadAsTheEngineGivesTheColumnsWhateverTheTableText)
{
    TableDef every;
    every.name = QStringLiteral("Every kind");
    FieldDef memo = field(QStringLiteral("Note"), FieldType::Memo);
    memo.allowZeroLength = true;
    FieldDef text = field(QStringLiteral("Name"), FieldType::Text, 30);
    text.allowZeroLength = true;
    FieldDef required = field(QStringLiteral("Event_ptr"), FieldType::Long);
    required.required = true;
    every.fields = {counter(QStringLiteral("No")), text, memo, required, field(QStringLiteral("Fee"), FieldType::Currency),
                    field(QStringLiteral("Mark"), FieldType::Single), field(QStringLiteral("Wind"), FieldType::Double),
                    field(QStringLiteral("Lane"), FieldType::Byte), field(QStringLiteral("Age"), FieldType::Integer),
                    field(QStringLiteral("Born"), FieldType::Date), field(QStringLiteral("Seen"), FieldType::Boolean)};
    every.indexes = {index(QStringLiteral("PrimaryKey"), {QStringLiteral("No")}, true)};
    // This table is read from the text written at its creation, whereas Athlete below is read
    // after its text has been altered several times.
    m_db.createTable(every);
    m_db.addField(QStringLiteral("Athlete"), field(QStringLiteral("Paid"), FieldType::Boolean));
    FieldDef reg = field(QStringLiteral("Reg_no"), FieldType::Text, 12);
    // A required field can be added here without a value for it because Athlete has no rows yet.
    reg.required = true;
    m_db.addField(QStringLiteral("Athlete"), reg);
    m_db.addField(QStringLiteral("Athlete"), counter(QStringLiteral("Seq")));
    m_db.renameField(QStringLiteral("Athlete"), QStringLiteral("First_name"), QStringLiteral("Given name"));
    m_db.resizeTextField(QStringLiteral("Athlete"), QStringLiteral("Last_name"), 30);
    m_db.execute(QStringLiteral("CREATE TABLE Plain (a INTEGER NOT NULL, b TEXT, c AS (a + 1), d, PRIMARY KEY (a))"));
    // The comment runs to the line break and takes the text of "y" with it, comma and parentheses
    // included. The engine sees only x and z, and splitting the text at its commas would find a
    // field too many.
    m_db.execute(QStringLiteral("CREATE TABLE \"Commented\" (\"x\" Long -- a note, \"y\" Text(4)\n, \"z\" Text(5))"));
    // A generated column again, this time written in full and with a type and quoted names much
    // like the layer's own. Only x is expected.
    m_db.execute(QStringLiteral("CREATE TABLE \"Computed\" (\"x\" Long, \"y\" Long GENERATED ALWAYS AS (x * 2))"));
    // The closing parenthesis inside the string literal does not end the CHECK, and [y] is a
    // quoted name. Counting parentheses without regard to quotes would lose track of the columns
    // after it.
    m_db.execute(QStringLiteral("CREATE TABLE \"Quoted\" (\"x\" Text(9) CHECK (x <> ')'), [y] Text(3), \"z\" Long)"));

    for (const QString& table : m_db.tableNames()) {
        SCOPED_TRACE(table.toStdString());
        QList<FieldDef> engine;
        // The expected fields are built from the engine's own column list. Ordering by cid keeps
        // the table's column order, which matters because the two lists are compared position by
        // position.
        for (const Row& r : m_db.select(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid"),
                                        {table})) {
            const detail::DeclaredType t = detail::parseDeclaredType(r.value(QStringLiteral("type")).toString());
            FieldDef f;
            f.name = r.value(QStringLiteral("name")).toString();
            f.type = t.type;
            // Length and the zero-length flag are kept only for the types they apply to, whatever
            // the declared text holds for the others.
            f.size = t.type == FieldType::Text ? t.size : 0;
            f.allowZeroLength = (t.type == FieldType::Text || t.type == FieldType::Memo) && t.zeroLength;
            f.autoIncrement = t.counter;
            // For a type written by the layer the rule stands in the declared text itself; for any
            // other type the engine's NOT NULL flag decides.
            f.required = t.ours ? t.required : r.value(QStringLiteral("notnull")).toInt() != 0;
            engine.append(f);
        }
        EXPECT_EQ(m_db.table(table).fields, engine);
    }
    // The loop only shows that two readings agree with each other. This compares the result with
    // the definition that was asked for, so a mistake common to both readings would still show.
    EXPECT_EQ(m_db.table(QStringLiteral("Every kind")).fields, every.fields);
    EXPECT_EQ(m_db.table(QStringLiteral("Athlete")).fields.size(), athleteTable().fields.size() + 3);
}

// An index's fields are named as its table names them, whether its text is the one this layer
// writes, the same with the names in another letter case, or any other plain SQL.
TEST_F(DbLayoutTest, IndexFieldsReadAsTheTableNamesThemWhateverTheirText)
{
    // The engine's name for an index is the table's name, a dot and the index's own name; the
    // layer gives back the part after the dot. Sort direction, collation and a WHERE condition
    // leave no mark on the field names.
    const struct {
        const char* sql;
        const char* index;
        QStringList fields;
    } cases[] = {
        {"CREATE INDEX \"Athlete.lower\" ON \"Athlete\" (\"last_name\", \"TEAM_NO\")", "lower",
         {QStringLiteral("Last_name"), QStringLiteral("Team_no")}},
        {"CREATE UNIQUE INDEX \"Athlete.born\" ON \"Athlete\" (\"Birth_date\", \"Ath_no\")", "born",
         {QStringLiteral("Birth_date"), QStringLiteral("Ath_no")}},
        {"CREATE INDEX \"Athlete.down\" ON Athlete (first_name DESC, ath_sex COLLATE BINARY)", "down",
         {QStringLiteral("First_name"), QStringLiteral("Ath_Sex")}},
        {"CREATE INDEX \"Athlete.young\" ON \"Athlete\" (\"Ath_age\") WHERE ath_age < 18", "young",
         {QStringLiteral("Ath_age")}},
        // No column of that name: the engine keys the index on the text itself, a key of no name.
        {"CREATE INDEX \"Athlete.gone\" ON \"Athlete\" (\"No_such\")", "gone", {QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        m_db.execute(QLatin1String(c.sql));
        // The definition is read anew after each statement, because the index was made by plain
        // SQL and not through createIndex().
        const TableDef t = m_db.table(QStringLiteral("Athlete"));
        const IndexDef* read = t.index(QLatin1String(c.index));
        // The pointer is null when no index of that name is found, so the test must stop before it
        // is used.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->fields, c.fields);
    }
    // The layer's own indexes as they were made.
    EXPECT_EQ(m_db.table(QStringLiteral("athlete")).indexes.mid(0, 3), athleteTable().indexes);
}

TEST_F(DbLayoutTest, BadDefinitionsAreRefusedAndLeaveNoTable)
{
    EXPECT_DB_ERROR(m_db.createTable(athleteTable()), err::TableExists);
    TableDef t;
    // A dot joins table and index in the engine's index names, as in "Athlete.lower", and a table
    // name that holds one is refused.
    t.name = QStringLiteral("Bad.Name");
    t.fields = {field(QStringLiteral("a"), FieldType::Long)};
    EXPECT_DB_ERROR(m_db.createTable(t), err::InvalidName);
    // From here on the table's name is a good one, and each definition has a single fault, so the
    // error code tells which rule refused it.
    t.name = QStringLiteral("Twice");
    // Field names that differ only in letter case are the same name, even when their types differ.
    t.fields = {field(QStringLiteral("a"), FieldType::Long), field(QStringLiteral("A"), FieldType::Text, 5)};
    EXPECT_DB_ERROR(m_db.createTable(t), err::FieldExists);
    t.fields = {field(QStringLiteral("a"), FieldType::Long)};
    t.indexes = {index(QStringLiteral("ix"), {QStringLiteral("b")})};
    EXPECT_DB_ERROR(m_db.createTable(t), err::ItemNotFound);
    t.indexes = {index(QStringLiteral("p1"), {QStringLiteral("a")}, true), index(QStringLiteral("p2"), {QStringLiteral("a")}, true)};
    EXPECT_DB_ERROR(m_db.createTable(t), err::PrimaryKeyExists);
    // None of the refused definitions left a table, not even those whose fields were good and
    // whose indexes alone were at fault.
    EXPECT_EQ(m_db.tableNames(), QStringList({QStringLiteral("Athlete")}));
    EXPECT_DB_ERROR(m_db.table(QStringLiteral("Twice")), err::TableNotFound);
}

TEST_F(DbLayoutTest, AddingFieldsKeepsRowsAndFillsNewOnes)
{
    fill();
    const QStringList fields = {QStringLiteral("Ath_no"), QStringLiteral("Last_name"), QStringLiteral("First_name")};
    const QStringList before = contents(fields);

    m_db.addField(QStringLiteral("athlete"), field(QStringLiteral("Paid"), FieldType::Boolean));
    m_db.addField(QStringLiteral("athlete"), field(QStringLiteral("Reg_no"), FieldType::Text, 12));
    m_db.addField(QStringLiteral("athlete"), counter(QStringLiteral("Seq")));
    EXPECT_EQ(contents(fields), before);
    // Rows that were there before the fields get false for the Boolean, null for the text and the
    // numbers 1 to 3 for the counter, in the order of Ath_no.
    EXPECT_EQ(contents({QStringLiteral("Paid"), QStringLiteral("Reg_no"), QStringLiteral("Seq")}),
              QStringList({QStringLiteral("false|<null>|1"), QStringLiteral("false|<null>|2"), QStringLiteral("false|<null>|3")}));
    // The clash is by name without regard to letter case; the different type does not make it
    // another field.
    EXPECT_DB_ERROR(m_db.addField(QStringLiteral("athlete"), field(QStringLiteral("REG_NO"), FieldType::Long)), err::FieldExists);

    // New rows follow the new layout; the new counter goes on from the rows numbered.
    NewRow row = m_db.addNew(QStringLiteral("athlete"));
    row.set(QStringLiteral("last_name"), QStringLiteral("Kim"));
    row.set(QStringLiteral("reg_no"), QStringLiteral("R-1"));
    row.update();
    // Three rows were numbered when the counter was added, so the next number is 4. It can be read
    // from the row object after update() without another query.
    EXPECT_EQ(row.value(QStringLiteral("seq")), QVariant(qint64(4)));
    // The rules of a field added later hold for SQL run directly as well, not only for rows
    // written through addNew().
    EXPECT_DB_ERROR(m_db.execute(QStringLiteral("UPDATE Athlete SET Reg_no = ''")), err::ZeroLengthNotAllowed);
    EXPECT_EQ(m_db.table(QStringLiteral("athlete")).fields.size(), athleteTable().fields.size() + 3);
}

TEST_F(DbLayoutTest, RenamingAndDeletingFieldsKeepTheRest)
{
    fill();
    m_db.renameField(QStringLiteral("ATHLETE"), QStringLiteral("first_name"), QStringLiteral("Given_name"));
    EXPECT_EQ(contents({QStringLiteral("Given_name")}),
              QStringList({QStringLiteral("Anna"), QStringLiteral("Bob"), QStringLiteral("Cy")}));
    // The index follows the renamed field and keeps its field order.
    EXPECT_EQ(m_db.table(QStringLiteral("athlete")).index(QStringLiteral("name"))->fields,
              QStringList({QStringLiteral("Last_name"), QStringLiteral("Given_name")}));
    // A search through the index still finds the row after the rename, and it matches "Lee" and
    // "Cy" without regard to letter case.
    EXPECT_TRUE(m_db.seek(QStringLiteral("Athlete"), QStringLiteral("Name"), {QStringLiteral("lee"), QStringLiteral("cy")}));

    m_db.renameField(QStringLiteral("athlete"), QStringLiteral("ath_no"), QStringLiteral("Number"));
    // addNew() gives the number out before the row is saved, so it can be checked before update().
    NewRow kim = m_db.addNew(QStringLiteral("athlete"));
    EXPECT_EQ(kim.counter(), 4); // the counter carries on under its new name
    EXPECT_EQ(kim.value(QStringLiteral("number")), QVariant(qint64(4)));
    kim.set(QStringLiteral("last_name"), QStringLiteral("Kim"));
    kim.set(QStringLiteral("given_name"), QStringLiteral("Di"));
    kim.set(QStringLiteral("team_no"), 1);
    kim.update();
    // The counter must be called Ath_no again before contents() is used below, because that query
    // orders by it.
    m_db.renameField(QStringLiteral("athlete"), QStringLiteral("number"), QStringLiteral("Ath_no")); // letter case only too
    EXPECT_DB_ERROR(m_db.renameField(QStringLiteral("athlete"), QStringLiteral("ath_age"), QStringLiteral("TEAM_NO")),
                    err::FieldExists);

    // Team_no is part of the Team index, and a field that an index uses cannot be deleted.
    // Birth_date is in no index and goes.
    EXPECT_DB_ERROR(m_db.deleteField(QStringLiteral("athlete"), QStringLiteral("team_no")), err::FieldInIndex);
    m_db.deleteField(QStringLiteral("athlete"), QStringLiteral("BIRTH_DATE"));
    EXPECT_FALSE(m_db.hasField(QStringLiteral("athlete"), QStringLiteral("birth_date")));
    // The row added while the counter had its other name is still there, last in order with number
    // 4.
    EXPECT_EQ(contents({QStringLiteral("Last_name"), QStringLiteral("Given_name"), QStringLiteral("Team_no")}),
              QStringList({QStringLiteral("Smith|Anna|1"), QStringLiteral("Jones|Bob|2"), QStringLiteral("Lee|Cy|1"),
                           QStringLiteral("Kim|Di|1")}));
    EXPECT_DB_ERROR(m_db.deleteField(QStringLiteral("athlete"), QStringLiteral("birth_date")), err::ItemNotFound);
}

TEST_F(DbLayoutTest, TextFieldsResizeWithoutLosingData)
{
    fill();
    m_db.resizeTextField(QStringLiteral("athlete"), QStringLiteral("last_name"), 40);
    EXPECT_EQ(m_db.table(QStringLiteral("athlete")).field(QStringLiteral("Last_name"))->size, 40);
    // Thirty characters fit only because the field was widened from 20 to 40 just before.
    m_db.execute(QStringLiteral("UPDATE Athlete SET Last_name = ? WHERE Ath_no = 2"), {QString(30, u'J')});

    // Shorter than the longest value: refused, nothing changed.
    const QString why = EXPECT_DB_ERROR(m_db.resizeTextField(QStringLiteral("athlete"), QStringLiteral("last_name"), 10),
                                        err::FieldTooSmall);
    // The message names the field as the table spells it, although the call used last_name.
    EXPECT_TRUE(why.contains(QLatin1String("Last_name"))) << why.toStdString();
    EXPECT_EQ(m_db.table(QStringLiteral("athlete")).field(QStringLiteral("Last_name"))->size, 40);
    EXPECT_EQ(contents({QStringLiteral("Last_name")}),
              QStringList({QStringLiteral("Smith"), QString(30, u'J'), QStringLiteral("Lee")}));

    // A length equal to the longest value held is accepted: 30 for the thirty characters of row 2.
    // The new limit then refuses 31.
    m_db.resizeTextField(QStringLiteral("athlete"), QStringLiteral("last_name"), 30);
    EXPECT_DB_ERROR(addAthlete(m_db, QString(31, u'K'), QStringLiteral("x")), err::FieldTooSmall);

    m_db.setAllowZeroLength(QStringLiteral("athlete"), QStringLiteral("first_name"), true);
    m_db.execute(QStringLiteral("UPDATE Athlete SET First_name = '' WHERE Ath_no = 1"));
    EXPECT_TRUE(m_db.table(QStringLiteral("athlete")).field(QStringLiteral("first_name"))->allowZeroLength);
    // Row 1 holds an empty string by now, so the rule cannot be turned back on; the flag stays as
    // it was and the value is kept.
    EXPECT_DB_ERROR(m_db.setAllowZeroLength(QStringLiteral("athlete"), QStringLiteral("first_name"), false),
                    err::ZeroLengthNotAllowed);
    EXPECT_TRUE(m_db.table(QStringLiteral("athlete")).field(QStringLiteral("first_name"))->allowZeroLength);
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 3);
}

TEST_F(DbLayoutTest, IndexesComeAndGoOnAFilledTable)
{
    fill();
    // This row equals Smith, Anna once letter case is ignored. It is the only one in team 3, so
    // the delete below can remove it alone.
    addAthlete(m_db, QStringLiteral("SMITH"), QStringLiteral("ANNA"), 3, QStringLiteral("F"));
    // A unique index the rows break is refused and not left half made.
    IndexDef unique = index(QStringLiteral("UniqueName"), {QStringLiteral("last_name"), QStringLiteral("first_name")});
    unique.unique = true;
    EXPECT_DB_ERROR(m_db.createIndex(QStringLiteral("athlete"), unique), err::DuplicateKey);
    EXPECT_FALSE(m_db.table(QStringLiteral("athlete")).index(QStringLiteral("UniqueName")));

    m_db.execute(QStringLiteral("DELETE FROM Athlete WHERE Team_no = 3"));
    m_db.createIndex(QStringLiteral("athlete"), unique);
    EXPECT_TRUE(m_db.table(QStringLiteral("athlete")).index(QStringLiteral("uniquename"))->unique);
    EXPECT_DB_ERROR(addAthlete(m_db, QStringLiteral("smith"), QStringLiteral("anna")), err::DuplicateKey);
    EXPECT_DB_ERROR(m_db.createIndex(QStringLiteral("athlete"), unique), err::IndexExists);
    // Athlete already has a primary index, and a table can have only one, whatever the name of the
    // second.
    EXPECT_DB_ERROR(m_db.createIndex(QStringLiteral("athlete"), index(QStringLiteral("Pk2"), {QStringLiteral("Team_no")}, true)),
                    err::PrimaryKeyExists);

    // The same index name on another table is its own index.
    TableDef team;
    team.name = QStringLiteral("Team");
    team.fields = {field(QStringLiteral("Team_no"), FieldType::Long)};
    // Athlete has an index called PrimaryKey too; both can exist because the engine's index names
    // begin with the table's name.
    team.indexes = {index(QStringLiteral("PrimaryKey"), {QStringLiteral("team_no")}, true)};
    m_db.createTable(team);

    m_db.dropIndex(QStringLiteral("ATHLETE"), QStringLiteral("uniqueNAME"));
    EXPECT_FALSE(m_db.table(QStringLiteral("athlete")).index(QStringLiteral("UniqueName")));
    EXPECT_DB_ERROR(m_db.dropIndex(QStringLiteral("athlete"), QStringLiteral("UniqueName")), err::ItemNotFound);
    EXPECT_TRUE(m_db.table(QStringLiteral("team")).index(QStringLiteral("primarykey"))->primary);
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 3);

    m_db.dropTable(QStringLiteral("team"));
    EXPECT_FALSE(m_db.hasTable(QStringLiteral("Team")));
}

TEST_F(DbLayoutTest, PrimaryIndexFieldsRefuseNull)
{
    TableDef team;
    team.name = QStringLiteral("Team");
    team.fields = {field(QStringLiteral("Team_no"), FieldType::Long), field(QStringLiteral("Team_abbr"), FieldType::Text, 4)};
    team.indexes = {index(QStringLiteral("tmteamno"), {QStringLiteral("team_no")}, true)};
    m_db.createTable(team);
    // In SQLite a unique index accepts nulls, so uniqueness alone would let this row in. The
    // primary index has to refuse the null by a rule of its own, and the message names the field.
    const QString why = EXPECT_DB_ERROR(m_db.execute(QStringLiteral("INSERT INTO Team (Team_abbr) VALUES ('ABC')")),
                                        err::IndexNullNotAllowed);
    EXPECT_TRUE(why.contains(QLatin1String("Team_no"))) << why.toStdString();

    // Without the index the same insert goes through, so the refusal belongs to the index and not
    // to the field.
    m_db.dropIndex(QStringLiteral("team"), QStringLiteral("TMTEAMNO"));
    m_db.execute(QStringLiteral("INSERT INTO Team (Team_abbr) VALUES ('ABC')"));
    // The rows already in the table are checked when a primary index is made: the one with a null
    // Team_no blocks it, and no index is left behind.
    EXPECT_DB_ERROR(m_db.createIndex(QStringLiteral("team"), team.indexes.first()), err::IndexNullNotAllowed);
    EXPECT_TRUE(m_db.table(QStringLiteral("team")).indexes.isEmpty());
    m_db.execute(QStringLiteral("UPDATE Team SET Team_no = 1"));
    m_db.createIndex(QStringLiteral("team"), team.indexes.first());
    // The index was asked for with team_no; the expected definition takes the table's own spelling
    // before the two are compared.
    team.indexes[0].fields = {QStringLiteral("Team_no")};
    EXPECT_EQ(m_db.table(QStringLiteral("team")), team);
    EXPECT_EQ(count(m_db, QStringLiteral("Team")), 1);
    // A counter in the primary index is numbered by the engine, so SQL may leave it out.
    m_db.execute(QStringLiteral("INSERT INTO Athlete (Last_name) VALUES ('Ng')"));
}

TEST_F(DbLayoutTest, AlterationsInsideARolledBackTransactionLeaveNoTrace)
{
    fill();
    const TableDef before = m_db.table(QStringLiteral("athlete"));
    m_db.beginTransaction();
    m_db.addField(QStringLiteral("athlete"), field(QStringLiteral("Extra"), FieldType::Text, 5));
    m_db.resizeTextField(QStringLiteral("athlete"), QStringLiteral("last_name"), 50);
    m_db.createIndex(QStringLiteral("athlete"), index(QStringLiteral("ByAge"), {QStringLiteral("ath_age")}));
    // Inside the transaction the new layout is already seen, so the comparison after rollback()
    // also shows that no definition read in between is still being served.
    EXPECT_TRUE(m_db.hasField(QStringLiteral("athlete"), QStringLiteral("extra")));
    m_db.rollback();
    EXPECT_EQ(m_db.table(QStringLiteral("athlete")), before);
    EXPECT_EQ(count(m_db, QStringLiteral("Athlete")), 3);
}

// The three flags follow the type and size in the order counter, required, zero length allowed;
// types that have no length are given 0.
FieldDef flagged(const QString& name, FieldType type, int size, bool counter, bool required, bool zeroLength)
{
    FieldDef f = field(name, type, size);
    f.autoIncrement = counter;
    f.required = required;
    f.allowZeroLength = zeroLength;
    return f;
}

TEST(DbTableLayoutText, EveryTypeFlagRunSlotAndIndexKindReadsAsWritten)
{
    TableDef athlete = athleteTable();
    athlete.indexes[0].fields = {QStringLiteral("Ath_no")};
    athlete.indexes[1].fields = {QStringLiteral("Last_name"), QStringLiteral("First_name")};
    athlete.indexes[2].fields = {QStringLiteral("Team_no"), QStringLiteral("Ath_Sex")};
    TableDef all;
    all.name = QStringLiteral("All");
    // Each field is named by the letter of its type in lower case, as in "y Y!" for a required
    // Byte. After the letter and any length, + marks a counter, ! a required field and * one that
    // takes empty strings. A bare T reads as size 0; the default of 255 is not filled in by the
    // parser.
    all.fields = {flagged(QStringLiteral("b"), FieldType::Boolean, 0, false, false, false),
                  flagged(QStringLiteral("y"), FieldType::Byte, 0, false, true, false),
                  flagged(QStringLiteral("i"), FieldType::Integer, 0, false, false, false),
                  flagged(QStringLiteral("l"), FieldType::Long, 0, true, true, false),
                  flagged(QStringLiteral("c"), FieldType::Currency, 0, false, false, false),
                  flagged(QStringLiteral("s"), FieldType::Single, 0, false, false, false),
                  flagged(QStringLiteral("f"), FieldType::Double, 0, false, false, false),
                  flagged(QStringLiteral("d"), FieldType::Date, 0, false, false, false),
                  flagged(QStringLiteral("m"), FieldType::Memo, 0, false, false, true),
                  flagged(QStringLiteral("t"), FieldType::Text, 0, false, false, false),
                  flagged(QStringLiteral("t12"), FieldType::Text, 12, false, true, true)};
    all.indexes = {index(QStringLiteral("u"), {QStringLiteral("c"), QStringLiteral("d")}),
                   index(QStringLiteral("p"), {QStringLiteral("l")}, true)};
    all.indexes[0].unique = true;
    TableDef runs;
    runs.name = QStringLiteral("Runs");
    // These are the names the short forms in the text must unfold to: "x_1..3" gives x_1, x_2 and
    // x_3, and "[a_ L, b_ T4]x2" gives a_1, b_1, a_2 and b_2, the whole group once for each
    // number.
    for (const char* name : {"x_1", "x_2", "x_3", "a_1", "b_1", "a_2", "b_2"})
        runs.fields.append(field(QString::fromLatin1(name), FieldType::Text, 4));
    for (FieldDef& f : runs.fields)
        f.allowZeroLength = true;
    // Positions 3 and 5 are a_1 and a_2. The star after the table's name lets its text fields take
    // empty strings but leaves these two Long fields without the flag.
    runs.fields[3].type = runs.fields[5].type = FieldType::Long;
    runs.fields[3].size = runs.fields[5].size = 0;
    runs.fields[3].allowZeroLength = runs.fields[5].allowZeroLength = false;

    // The text also shows what the parser overlooks: an empty line, spaces around a line and its
    // parts, and a missing space after a comma. A table without indexes still needs its second
    // bar, with nothing after it.
    const QList<TableDef> read = parseTableLayouts(
        u"Athlete | Ath_no L+, Last_name T20, First_name T20, Team_no L, Ath_Sex T1, Birth_date D, Ath_age I, "
        u"Eligible B | PrimaryKey(Ath_no) primary, Name(Last_name, First_name), Team(Team_no,Ath_Sex)\n"
        u"\n"
        u"All | b B, y Y!, i I, l L+!, c C, s S, f F, d D, m M*, t T, t12 T12!* | u(c, d) unique, p(l) primary\n"
        u"  Runs* | x_1..3 T4, [a_ L, b_ T4]x2 |  \n");
    EXPECT_EQ(read, QList<TableDef>({athlete, all, runs}));
}

TEST(DbTableLayoutText, MalformedLinesAreRefusedNamingThem)
{
    // Each line has one fault: no second bar, a field without a type, an unknown type letter, a
    // length on a Long, square brackets around the index fields, and an unknown word after an
    // index.
    for (const QString& line : {QStringLiteral("Athlete | Ath_no L"), QStringLiteral("Athlete | Ath_no | "),
                                QStringLiteral("Athlete | Ath_no Q | "), QStringLiteral("Athlete | Ath_no L5 | "),
                                QStringLiteral("Athlete | Ath_no L | ix[Ath_no]"),
                                QStringLiteral("Athlete | Ath_no L | ix(Ath_no) first")}) {
        const QString text = EXPECT_DB_ERROR(parseTableLayout(line), err::SyntaxError);
        // The message must quote the whole line, so that a bad entry can be found among many.
        EXPECT_TRUE(text.contains(line)) << text.toStdString();
    }
}

} // namespace
} // namespace velmora::db::test
