// Passes that check their own writes: every value is held to the same rules as the engine's, with
// the same errors, and nothing gets past them.
#include "DbFixture.h"

#include <QDate>

#include <functional>
#include <string_view>

namespace velmora::db::test {
namespace {

// Makes the same write with the engine's rules on and again under LayerCheckedWrites, where the
// layer checks the values, and expects the same result. outcomeOf turns a write into an Outcome
// that holds number and text, so comparing two of them also catches a refusal that is worded
// differently. The fixture's Mark table has one field for nearly every rule, and the main test
// sends a list of cases through three writers. The later tests cover a table made by plain SQL, an
// update that matches no row, and what a LayerCheckedWrites scope refuses and restores when it
// ends.
struct Outcome {
    int number = 0; // 0: stored
    QString text;
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints the number and
// text instead of raw bytes.
void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << o.number << " " << o.text.toStdString();
}

// Catches only Error; anything else thrown passes through and fails the test. A write that
// succeeds gives number 0 and an empty text, so two stored writes compare equal.
Outcome outcomeOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const Error& e) {
        return {e.number(), e.description()};
    }
    return {};
}

class DbCheckedWritesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_db = Database::create(dbPath());
        TableDef t;
        t.name = QStringLiteral("Mark");
        FieldDef note = field(QStringLiteral("Note"), FieldType::Text, 5);
        // Note has the same size as Code and differs only in taking empty text, which lets the
        // cases tell the length rule from the zero-length rule.
        note.allowZeroLength = true;
        FieldDef req = field(QStringLiteral("Req"), FieldType::Text, 10);
        // A row without Req is refused, so each write meant to reach another rule has to supply
        // it.
        req.required = true;
        t.fields = {field(QStringLiteral("Id"), FieldType::Long),       field(QStringLiteral("Code"), FieldType::Text, 5),
                    note,                                               field(QStringLiteral("Memo"), FieldType::Memo),
                    field(QStringLiteral("B"), FieldType::Byte),        field(QStringLiteral("I"), FieldType::Integer),
                    field(QStringLiteral("L"), FieldType::Long),        field(QStringLiteral("S"), FieldType::Single),
                    field(QStringLiteral("D"), FieldType::Double),      field(QStringLiteral("Dt"), FieldType::Date),
                    field(QStringLiteral("Flag"), FieldType::Boolean),  req};
        t.indexes = {index(QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true)};
        m_db.createTable(t);
    }

    // A raw statement the engine checks: refused while the values are too long only if its rules are on.
    Outcome rawTooLong(int id)
    {
        return outcomeOf([&] {
            // The text has 8 characters for a field of 5, while Req is filled so that nothing else
            // is wrong. The number tells who refused: FieldTooSmall for the engine's rule,
            // InvalidOperation for an open LayerCheckedWrites scope.
            m_db.execute(QStringLiteral("INSERT INTO Mark (Id, Code, Req) VALUES (?, 'abcdefgh', 'r')"), {id});
        });
    }

    Database m_db;
};

// fields and values run in parallel: values[i] belongs to fields[i].
struct RuleCase {
    const char* label;
    QStringList fields;
    QVariantList values;
    int expected; // error number, 0 when stored
};

TEST_F(DbCheckedWritesTest, EveryWriterRefusesWhatTheEnginesRulesRefuseWithTheSameError)
{
    // With 'd' added this is 5 characters but 6 UTF-16 units, and Code must take it: a check by
    // QString::size() would wrongly refuse it.
    const QString pair = QStringLiteral("abc") + QString::fromUcs4(U"\U0001F600"); // 4 characters, 5 units
    // Number cases sit just past the range, such as 256 for a Byte and 32768 for an Integer. The
    // text with a NUL has 8 units but passes, as SQLite's length() stops at the NUL and counts 2.
    // In the last case both fields break the same rule, so the number cannot show which one was
    // picked; only comparing the texts can.
    const QList<RuleCase> cases = {
        {"text at its size", {"Code"}, {QStringLiteral("abcde")}, 0},
        {"text with a pair at its size", {"Code"}, {pair + u'd'}, 0},
        {"text too long", {"Code"}, {QStringLiteral("abcdef")}, err::FieldTooSmall},
        {"text too long where zero length is allowed", {"Note"}, {QStringLiteral("abcdef")}, err::FieldTooSmall},
        {"text long only past a NUL", {"Code"}, {QString::fromUtf16(u"ab\0cdefg", 8)}, 0},
        {"zero-length text", {"Code"}, {QString()}, err::ZeroLengthNotAllowed},
        {"zero-length text where allowed", {"Note"}, {QString()}, 0},
        {"zero-length memo", {"Memo"}, {QString()}, err::ZeroLengthNotAllowed},
        {"byte above", {"B"}, {256}, err::NumericOverflow},
        {"byte below", {"B"}, {-1}, err::NumericOverflow},
        {"integer above", {"I"}, {32768}, err::NumericOverflow},
        {"long above", {"L"}, {qint64(2147483648LL)}, err::NumericOverflow},
        {"long as text", {"L"}, {QStringLiteral("12")}, 0},
        {"single of text", {"S"}, {QStringLiteral("fast")}, err::DataTypeMismatch},
        {"double of text", {"D"}, {QStringLiteral("x1")}, err::DataTypeMismatch},
        {"date of text", {"Dt"}, {QStringLiteral("31 Febr")}, err::DataTypeMismatch},
        {"date", {"Dt"}, {QDate(2026, 5, 1)}, 0},
        {"primary key Null", {"Id"}, {QVariant()}, err::IndexNullNotAllowed},
        {"boolean Null", {"Flag"}, {QVariant()}, 0},
        {"required Null comes before a rule", {"Code", "Req"}, {QStringLiteral("abcdefg"), QVariant()},
         err::FieldRequired},
        {"the first field in the table's order", {"Memo", "Code"}, {QString(), QString()}, err::ZeroLengthNotAllowed},
    };
    // Raised before each write, refused ones included, so no two writes share a primary key and a
    // duplicate never hides the error under test.
    int id = 100;
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts from a valid row and lays the case over it. A field already there is replaced,
        // others are appended: the case with Code and Req gives Id, Req, Code with the values
        // rowId, Null, "abcdefg".
        const auto withRow = [&c](int rowId) {
            QStringList fields{QStringLiteral("Id"), QStringLiteral("Req")};
            QVariantList values{rowId, QStringLiteral("r")};
            for (qsizetype i = 0; i < c.fields.size(); ++i) {
                const qsizetype at = fields.indexOf(c.fields.at(i));
                if (at >= 0) {
                    values[at] = c.values.at(i);
                } else {
                    fields.append(c.fields.at(i));
                    values.append(c.values.at(i));
                }
            }
            return std::make_pair(fields, values);
        };
        // The same write through each writer, with the engine's rules and with the layer's.
        const QList<std::pair<const char*, std::function<void(int)>>> writers = {
            {"new row", [&](int rowId) {
                 const auto [fields, values] = withRow(rowId);
                 NewRow row = m_db.addNew(QStringLiteral("Mark"));
                 for (qsizetype i = 0; i < fields.size(); ++i)
                     row.set(fields.at(i), values.at(i));
                 row.update();
             }},
            {"insert", [&](int rowId) {
                 const auto [fields, values] = withRow(rowId);
                 m_db.insertValues(QStringLiteral("Mark"), fields, values);
             }},
            {"update", [&](int rowId) {
                 // A valid row goes in first, so a refusal in this writer comes from the update
                 // and there are old values to compare afterwards.
                 m_db.insertValues(QStringLiteral("Mark"), {QStringLiteral("Id"), QStringLiteral("Req"),
                                                            QStringLiteral("Code"), QStringLiteral("Memo")},
                                   {rowId, QStringLiteral("r"), QStringLiteral("c"), QStringLiteral("m")});
                 const auto [fields, values] = withRow(rowId);
                 // An update that silently matched nothing would otherwise pass for a stored one.
                 if (m_db.updateValues(QStringLiteral("Mark"), fields, values, QStringLiteral("Id = ?"), {rowId}) != 1)
                     throw Error(err::Generic, QStringLiteral("no row changed"));
             }},
        };
        for (const auto& [name, write] : writers) {
            SCOPED_TRACE(name);
            const qint64 before = count(m_db, QStringLiteral("Mark"));
            const Outcome byEngine = outcomeOf([&] { write(++id); });
            EXPECT_EQ(byEngine.number, c.expected) << byEngine.text.toStdString();
            Outcome byLayer;
            {
                // Declared before the transaction, so the transaction ends first and the layer's
                // checking lasts until it is over.
                LayerCheckedWrites checked(m_db);
                Transaction t(m_db);
                byLayer = outcomeOf([&] { write(++id); });
                // Commits even after a refusal, so anything a refused write left behind would show
                // in the row count below.
                t.commit();
            }
            EXPECT_EQ(byLayer, byEngine);
            // Each writer runs twice, so an accepted case adds 2 rows. A refused one adds none,
            // except through "update", whose two preparatory rows stay.
            const qint64 stored = c.expected == 0 ? 2 : std::string_view(name) == "update" ? 2 : 0;
            EXPECT_EQ(count(m_db, QStringLiteral("Mark")) - before, stored);
            // The two rows just written have the ids id - 1 and id, the highest so far, so the
            // condition on Id picks out this pair alone.
            if (c.expected != 0 && std::string_view(name) == "update") {
                // The rows refused an update keep what they held.
                EXPECT_EQ(count(m_db, QStringLiteral("Mark WHERE Code = 'c' AND Memo = 'm' AND Id >= ") + QString::number(id - 1)), 2);
            }
        }
    }
    // Boolean Null is stored as False by every writer.
    EXPECT_EQ(count(m_db, QStringLiteral("Mark WHERE Flag IS NULL OR Flag <> 0")), 0);
}

TEST_F(DbCheckedWritesTest, ATableOfPlainSqlIsHeldToTheRulesItsTextNamesAsItNamesThem)
{
    // The constraint names spell table and field in another case than the columns do, so rules
    // have to be matched to fields without regard to case.
    m_db.execute(QStringLiteral("CREATE TABLE Plain (Code TEXT, Note TEXT, Co TEXT, "
                                "CONSTRAINT \"__vl_len plain.CODE\" CHECK (length(Code) <= 2), "
                                "CONSTRAINT \"__vl_zl PLAIN.note\" CHECK (Note <> ''))"));
    // Co is the start of Code but has no rule of its own; storing 3 characters in it shows that
    // Code's limit of 2 is not applied to it.
    const QList<RuleCase> cases = {
        {"too long", {"Code"}, {QStringLiteral("abc")}, err::FieldTooSmall},
        {"zero length", {"Note"}, {QString()}, err::ZeroLengthNotAllowed},
        {"a field whose name begins another's", {"Co"}, {QStringLiteral("abc")}, 0},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto write = [&] { m_db.insertValues(QStringLiteral("plain"), c.fields, c.values); };
        const Outcome byEngine = outcomeOf(write);
        EXPECT_EQ(byEngine.number, c.expected) << byEngine.text.toStdString();
        // Opened only after the engine's outcome is taken, and closed at the end of each round so
        // that the next case starts under the engine's rules again.
        LayerCheckedWrites checked(m_db);
        EXPECT_EQ(outcomeOf(write), byEngine);
    }
}

// The value is too long for Code, but no row has the Id 12345. A layer that checked values without
// regard to matching rows would throw here, where the engine just reports 0 rows.
TEST_F(DbCheckedWritesTest, AnUpdateOfNoRowRefusesNothingEitherWay)
{
    const auto update = [this] {
        return m_db.updateValues(QStringLiteral("Mark"), {QStringLiteral("Code")}, {QStringLiteral("abcdefgh")},
                                 QStringLiteral("Id = ?"), {12345});
    };
    EXPECT_EQ(update(), 0);
    LayerCheckedWrites checked(m_db);
    EXPECT_EQ(update(), 0);
}

TEST_F(DbCheckedWritesTest, InsideOnlyTheLayersWritersWriteAndTheEnginesRulesComeBackAfterwards)
{
    m_db.insertValues(QStringLiteral("Mark"), {QStringLiteral("Id"), QStringLiteral("Req")}, {1, QStringLiteral("r")});
    EXPECT_EQ(rawTooLong(2).number, err::FieldTooSmall);
    {
        LayerCheckedWrites outer(m_db);
        // The first statement breaks no rule of the table and is still refused, because raw writes
        // are barred as such. The others show that leading spaces, lower case, REPLACE or a WITH
        // in front make no difference.
        const QStringList refused = {
            QStringLiteral("INSERT INTO Mark (Id, Req) VALUES (3, 'r')"),
            QStringLiteral("  update Mark SET Code = 'abcdefgh'"),
            QStringLiteral("REPLACE INTO Mark (Id, Req) VALUES (1, 'r')"),
            QStringLiteral("WITH x AS (SELECT 1) INSERT INTO Mark (Id, Req) SELECT 4, 'r' FROM x"),
            QStringLiteral("CREATE TABLE Other (a INTEGER)"),
        };
        for (const QString& sql : refused) {
            SCOPED_TRACE(sql.toStdString());
            EXPECT_DB_ERROR(m_db.execute(sql), err::InvalidOperation);
        }
        EXPECT_DB_ERROR(m_db.addField(QStringLiteral("Mark"), field(QStringLiteral("More"), FieldType::Text, 2)),
                        err::InvalidOperation);
        // Deleting and reading store no values to check, so they still run inside the scope.
        EXPECT_EQ(m_db.execute(QStringLiteral("DELETE FROM Mark WHERE Id = ?"), {99}), 0);
        EXPECT_EQ(m_db.execute(QStringLiteral("SELECT count(*) FROM Mark")), 0);
        {
            LayerCheckedWrites inner(m_db);
        }
        // The inner scope's end leaves the outer one checking.
        EXPECT_EQ(rawTooLong(5).number, err::InvalidOperation);
    }
    EXPECT_EQ(rawTooLong(6).number, err::FieldTooSmall);

    // An exception leaving the scope turns the engine's rules back on as well.
    try {
        // While the exception unwinds, the transaction is destroyed before this scope, so the
        // uncommitted row 7 is undone first and the engine's rules return after it.
        LayerCheckedWrites checked(m_db);
        Transaction t(m_db);
        m_db.insertValues(QStringLiteral("Mark"), {QStringLiteral("Id"), QStringLiteral("Req")}, {7, QStringLiteral("r")});
        throw Error(err::Generic, QStringLiteral("half-way"));
    } catch (const Error&) {
    }
    EXPECT_EQ(rawTooLong(8).number, err::FieldTooSmall);
    // Only row 1 is left: 7 was rolled back and every other insert was refused.
    EXPECT_EQ(count(m_db, QStringLiteral("Mark")), 1);
    EXPECT_FALSE(m_db.hasField(QStringLiteral("Mark"), QStringLiteral("More")));
}

} // namespace
} // namespace velmora::db::test
