// The engine's settings and failures: table list, refused templates, errors that leave no file.
#include "ReportFixture.h"

#include "platform/db/Database.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::test {
namespace {

using report::Destination;
using report::ReportEngine;
using report::ReportError;
using report::ReportTemplate;
using report::TableSource;
namespace err = report::err;

// Adds nothing to ReportTest; the type of its own gives these tests their suite name.
class ReportEngineTest : public ReportTest {};

TEST_F(ReportEngineTest, ListsTheTemplatesTablesAndTheirSources)
{
    ReportEngine engine;
    // Zero means success here and in print; other values are the numbers in report::err.
    ASSERT_EQ(engine.setReportFile(installTemplate(QStringLiteral("roster_by_team.rpt"))), 0);
    ASSERT_EQ(engine.tableCount(), 4);
    const QList<report::ReportTable> tables = engine.tables();
    QStringList names;
    for (const auto& t : tables)
        names << t.name;
    EXPECT_EQ(names, (QStringList{"parameters", "language", "roster", "teaminfo"}));
    // Tables are numbered from 0 in the template's order, so roster is 2 and teaminfo is 3. The
    // other tests use these numbers when they set data files.
    EXPECT_EQ(tables.at(2).source, TableSource::ReportDatabase);
    EXPECT_EQ(tables.at(3).source, TableSource::MeetDatabase);
    // One past the last table gives an empty entry instead of failing, so callers may ask beyond
    // the count.
    EXPECT_EQ(engine.table(4).name, QString());

    // Clearing entries beyond the tables is allowed; pointing them at a file is not.
    EXPECT_EQ(engine.setDataFile(10, QString()), 0);
    EXPECT_EQ(engine.setDataFile(4, reportDbPath()), err::BadTableNumber);

    // A reset drops the template together with its tables, and a print after it is refused as if
    // none had ever been set.
    engine.reset();
    EXPECT_EQ(engine.tableCount(), 0);
    EXPECT_EQ(engine.print(), err::NoTemplate);
}

// One fault made by a single text replacement in a working template, with the error number it must
// give and a piece of the message that leads to the spot.
struct FailureCase {
    const char* name;
    const char* from; // text of roster_by_team.rpt to replace ...
    const char* to;   // ... with this
    int number;
    const char* mentions;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// ReportTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring the base in a second time.
class ReportFailureTest : public ReportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReportFailureTest, GivesAnErrorNumberAndTextAndNoFile)
{
    const FailureCase& c = GetParam();
    writeDatabases(makeRoster({3, 4}));
    const QString path = installVariant(QStringLiteral("roster_by_team.rpt"), QStringLiteral("broken.rpt"),
                                        QString::fromUtf8(c.from), QString::fromUtf8(c.to));
    const QString pdf = outputPath();
    ReportEngine engine;
    engine.setReportFile(path); // a broken file fails here already, and again at print
    // Tables 0 to 2 read the report database and table 3 the meet database, as the unbroken
    // template orders them. The results are ignored, since a template that did not load has no
    // tables to set.
    for (int i = 0; i < 4; ++i)
        engine.setDataFile(i, i == 3 ? meetDbPath() : reportDbPath());
    engine.setDestination(Destination::File);
    engine.setPrintFileName(pdf);
    // The number is checked both as the return value and as the engine's last error, because
    // callers may use either one.
    EXPECT_EQ(engine.print(), c.number);
    EXPECT_EQ(engine.lastErrorNumber(), c.number);
    EXPECT_TRUE(engine.lastErrorText().contains(QString::fromUtf8(c.mentions)))
        << engine.lastErrorText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // The second star also catches names that go on after .pdf, so a partly written file left
    // beside the output would be noticed.
    EXPECT_EQ(QDir(meetDir()).entryList({QStringLiteral("*.pdf*")}, QDir::Files), QStringList());
}

// The UnknownTable case renames only the entry in the table list; the rest of the template still
// speaks of teaminfo, which is why the message names the old table. BrokenJson takes away one
// comma and expects the file name with the line number. The last argument turns each case's name
// into part of the test name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Templates, ReportFailureTest,
    ::testing::Values(
        FailureCase{"BadFieldName", "\"roster.athlete\"", "\"roster.athelete\"", err::FieldNotFound, "athelete"},
        FailureCase{"BadLabel", "\"l_Mark\"", "\"l_Marks\"", err::FieldNotFound, "l_Marks"},
        FailureCase{"UnknownTable", "{ \"name\": \"teaminfo\", \"source\": \"meet\"",
                    "{ \"name\": \"teamlist\", \"source\": \"meet\"", err::TemplateInvalid, "teaminfo"},
        FailureCase{"BrokenJson", "\"columns\": 2,", "\"columns\": 2", err::TemplateSyntax, "broken.rpt: line 3"},
        FailureCase{"BadItemType", "\"type\": \"box\"", "\"type\": \"boxes\"", err::TemplateInvalid,
                    "groups[0].header.items[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportEngineTest, TableMissingFromItsDatabaseIsRefusedWithoutAFile)
{
    writeDatabases(makeRoster({2}));
    // The template is well formed and names a table that the roster data does not have, so the
    // fault lies between template and database and gets an error number of its own.
    const QString path = writeTemplate(QStringLiteral("missing.rpt"), R"({
      "tables": [ { "name": "results", "source": "report", "role": "detail" } ],
      "detail": { "items": [ { "type": "field", "field": "results.place", "x": 0, "y": 0, "w": 40 } ] }
    })");
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, path, pdf);
    EXPECT_EQ(engine.print(), err::TableNotFound);
    EXPECT_TRUE(engine.lastErrorText().contains(QStringLiteral("\"results\"")));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(ReportEngineTest, CallerSettingsThatDoNotFitTheTemplateAreRefused)
{
    writeDatabases(makeRoster({2}));
    const QString pdf = outputPath();
    const QString path = installTemplate(QStringLiteral("roster_by_team.rpt"));
    struct Case {
        std::function<void(ReportEngine&)> set;
        int number;
    };
    // The three sort cases name a field of a table other than the detail table, a field that does
    // not exist, and a text without a field. Table 3 is teaminfo, which needs the meet database:
    // clearing its file and naming one that is absent give different errors. The last two leave
    // the template and the data alone and spoil only the output name.
    const std::vector<Case> cases = {
        {[](ReportEngine& e) { e.setSortField(0, QStringLiteral("+{parameters.header_1}")); }, err::BadSortField},
        {[](ReportEngine& e) { e.setSortField(0, QStringLiteral("+{roster.nosuch}")); }, err::BadSortField},
        {[](ReportEngine& e) { e.setSortField(0, QStringLiteral("roster")); }, err::BadSortField},
        {[](ReportEngine& e) { e.setFormula(QStringLiteral("subtitle"), QStringLiteral("x")); }, err::UnknownFormula},
        {[](ReportEngine& e) { e.setDataFile(3, QString()); }, err::NoDataFile},
        {[this](ReportEngine& e) { e.setDataFile(3, meetPath(QStringLiteral("none.mdb"))); }, err::CannotOpenDatabase},
        {[](ReportEngine& e) { e.setPrintFileName(QString()); }, err::CannotWriteFile},
        {[this](ReportEngine& e) { e.setPrintFileName(meetPath(QStringLiteral("no/such/folder/x.pdf"))); },
         err::CannotWriteFile},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ReportEngine engine;
        // Each round begins with a new engine and settings that work, then changes one thing. The
        // change has to come after this call or it would be overwritten.
        prepareEngine(engine, path, pdf);
        cases[i].set(engine);
        // Whatever the setters themselves return is not looked at; the print has to refuse.
        EXPECT_EQ(engine.print(), cases[i].number) << i << ' ' << engine.lastErrorText().toStdString();
        EXPECT_FALSE(engine.lastErrorText().isEmpty()) << i;
        EXPECT_FALSE(QFileInfo::exists(pdf)) << i;
    }
}

TEST_F(ReportEngineTest, RefusesTemplatesOutsideTheReportsFolders)
{
    const QString inside = installTemplate(QStringLiteral("roster_by_team.rpt"));
    QFile::copy(inside, meetPath(QStringLiteral("elsewhere.rpt")));
    QFile::copy(inside, QDir(programDir()).filePath(QStringLiteral("top.rpt")));
    // The link lies in the reports folder but leads out of it, so a check of the link's own path
    // would let it through. The path has to be followed to the real file.
    QFile::link(meetPath(QStringLiteral("elsewhere.rpt")), QDir(reportsDir()).filePath(QStringLiteral("link.rpt")));

    // The last path begins with the reports folder's name and then climbs out, so comparing the
    // start of the text is not enough.
    const QStringList refused = {
        meetPath(QStringLiteral("elsewhere.rpt")),
        QDir(reportsDir()).filePath(QStringLiteral("link.rpt")),
        reportsDir() + QStringLiteral("/../top.rpt"),
    };
    for (const QString& path : refused) {
        ReportEngine engine;
        EXPECT_EQ(engine.setReportFile(path), err::TemplateOutside) << path.toStdString();
        EXPECT_EQ(engine.tableCount(), 0);
        // A refused file leaves its error in place: the print repeats it and does not say that
        // there is no template.
        EXPECT_EQ(engine.print(), err::TemplateOutside);
    }
    ReportEngine engine;
    // An absent file is told as not found even though its folder is not a reports folder.
    EXPECT_EQ(engine.setReportFile(meetPath(QStringLiteral("absent.rpt"))), err::TemplateNotFound);

    // The installed resources' reports folder is a reports folder too.
    const QString resources = meetPath(QStringLiteral("resources"));
    QDir().mkpath(resources + QStringLiteral("/reports"));
    QFile::copy(inside, resources + QStringLiteral("/reports/installed.rpt"));
    // The override holds beyond this engine and this test, so it is taken back below. The check in
    // between is an EXPECT, which lets the test go on to that line when it fails.
    files::overrideResourcesFolder(resources);
    EXPECT_EQ(engine.setReportFile(resources + QStringLiteral("/reports/installed.rpt")), 0)
        << engine.lastErrorText().toStdString();
    files::overrideResourcesFolder(QString());
}

TEST_F(ReportEngineTest, ReadsThroughAConnectionTheProgramHoldsOpen)
{
    writeDatabases(makeRoster({3}));
    // Opened for exclusive use, so the engine is given this connection and does not have to open
    // the file a second time. The engine gets only a pointer: the database must live until the
    // print is done, which holds here because it is declared first and destroyed last.
    db::Database held = db::Database::open(reportDbPath(), db::OpenMode::Exclusive);
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, installTemplate(QStringLiteral("roster_by_team.rpt")), pdf);
    engine.useOpenDatabase(&held);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    // A zero from print alone would not show that rows were read, so the text of an athlete is
    // looked up in the finished PDF.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Athlete 01-03")));
}

// A whole template as JSON text and a piece of the message its fault must give.
struct TemplateCase {
    const char* name;
    const char* json;
    const char* mentions;
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

// Needs no folders or databases, as the templates are parsed straight from memory.
class TemplateValidationTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateValidationTest, NamesTheFileAndTheFault)
{
    try {
        ReportTemplate::parse(QByteArray(GetParam().json), QStringLiteral("sample.rpt"));
        // Reached only when the parser accepts the template. An exception of another type is not
        // caught here, and GoogleTest reports it as a failure.
        FAIL() << "accepted";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.number(), err::TemplateInvalid);
        // The file name given to the parser opens the message, so a user with many templates knows
        // which one to look at.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Report template sample.rpt: "))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QString::fromUtf8(GetParam().mentions))) << e.text().toStdString();
    }
}

// The table list most cases share: one detail table named t. It joins the neighbouring string
// literals when compiled and has no outer braces, so a case adds them and goes on after a comma
// with its own part.
#define T_DETAIL R"("tables": [ { "name": "t", "source": "report", "role": "detail" } ])"

// Each template has one fault, so the expected text can only come from the check meant.
// PastTheRightEdge puts an item of width 200 at x 500, which ends at 700. BelowTheBand starts an
// item without a height at y 5 in a band 10 high, so the default height must be more than the 5
// left. In TwoTestsInACondition "equals" and "empty" are each allowed, but not together; next to
// "continued" no test is allowed at all.
INSTANTIATE_TEST_SUITE_P(
    Faults, TemplateValidationTest,
    ::testing::Values(
        TemplateCase{"NoTables", R"({ "detail": { "height": 10 } })", "\"tables\" is missing"},
        TemplateCase{"UnknownKey", "{" T_DETAIL R"(, "detial": {} })", "unknown key \"detial\""},
        TemplateCase{"FiveColumns", "{" T_DETAIL R"(, "page": { "columns": 5 }, "detail": {} })", "page.columns"},
        TemplateCase{"BadSource", R"({ "tables": [ { "name": "t", "source": "disk" } ] })", "tables[0].source"},
        TemplateCase{"TwoDetailTables",
                     R"({ "tables": [ { "name": "a", "source": "report", "role": "detail" },
                                      { "name": "b", "source": "report", "role": "detail" } ] })",
                     "only one table"},
        TemplateCase{"DetailWithoutBand", "{" T_DETAIL "}", "needs a \"detail\" band"},
        TemplateCase{"PastTheRightEdge",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "text", "text": "x", "x": 500, "w": 200 } ] } })",
                     "detail.items[0]: reaches past the right edge"},
        TemplateCase{"BelowTheBand",
                     "{" T_DETAIL R"(, "detail": { "height": 10, "items": [ { "type": "text", "text": "x", "y": 5 } ] } })",
                     "reaches below its band"},
        TemplateCase{"LabelWithoutLanguage",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "label", "label": "l_Heat" } ] } })",
                     "needs the table \"language\""},
        TemplateCase{"LoneBrace",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "text", "text": "{t.a" } ] } })",
                     "without its \"}\""},
        TemplateCase{"UndeclaredFormula",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "text", "text": "{@title}" } ] } })",
                     "formula \"title\" is not declared"},
        TemplateCase{"FieldOfUnlistedTable",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "field", "field": "u.a" } ] } })",
                     "unknown table \"u\""},
        TemplateCase{"TwoTestsInACondition",
                     "{" T_DETAIL R"(, "detail": { "visible": { "field": "t.a", "equals": 1, "empty": true } } })",
                     "exactly one of"},
        TemplateCase{"ContinuedWithATest",
                     "{" T_DETAIL R"(, "detail": { "visible": { "continued": true, "equals": 1 } } })",
                     "unknown key \"equals\""},
        TemplateCase{"GroupOnAnotherTable",
                     R"({ "tables": [ { "name": "t", "source": "report", "role": "detail" },
                                      { "name": "p", "source": "report" } ],
                          "groups": [ { "field": "p.a" } ], "detail": {} })",
                     "not a field of the detail table"},
        TemplateCase{"PictureOutsideTheProgramFolder",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "picture", "file": "../logo.png",
                                                              "w": 10, "h": 10 } ] } })",
                     "inside the program folder"},
        TemplateCase{"OtherFieldsOfAGrowingField",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "field", "field": "t.a", "orFields": [ "t.b" ],
                                                              "canGrow": true } ] } })",
                     "a field that grows has no \"orFields\""},
        TemplateCase{"OtherFieldsNotAList",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "field", "field": "t.a", "orFields": "t.b" } ] } })",
                     "orFields: must be a list of field names"},
        TemplateCase{"FixedAndMostDecimals",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "field", "field": "t.a", "decimals": 2,
                                                              "maxDecimals": 2 } ] } })",
                     "exclude each other"},
        TemplateCase{"UnknownSymbology",
                     "{" T_DETAIL R"(, "detail": { "items": [ { "type": "barcode", "symbology": "ean99", "text": "1",
                                                              "w": 100, "h": 30 } ] } })",
                     "\"ean99\" is not one of"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plus or no sign sorts upwards and a minus downwards; the braces may be left out. Table and
// field are split at the dot and keep their letter case. An opening brace without its partner,
// further text after the field or a missing field makes the whole text invalid.
TEST(ReportSortText, ReadsTheFormsCallersWrite)
{
    struct Case {
        const char* text;
        bool ok;
        const char* table;
        const char* field;
        bool descending;
    };
    const Case cases[] = {
        {"+{athroster.SORT_FIELD}", true, "athroster", "SORT_FIELD", false},
        {"-{vlevent.sort_field}", true, "vlevent", "sort_field", true},
        {"{a.b}", true, "a", "b", false},
        {"results.heat_seq", true, "results", "heat_seq", false},
        {"+{a.b", false, "", "", false},
        {"+{a.b; DROP TABLE x}", false, "", "", false},
        {"+{a}", false, "", "", false},
    };
    for (const Case& c : cases) {
        QString table, field;
        // Set back for each case, so the direction of the row before cannot leak into the next.
        bool descending = false;
        EXPECT_EQ(report::parseSortText(QString::fromUtf8(c.text), &table, &field, &descending), c.ok) << c.text;
        // After a refusal the three results are not looked at, so callers should not count on
        // their values.
        if (c.ok) {
            EXPECT_EQ(table, QString::fromUtf8(c.table));
            EXPECT_EQ(field, QString::fromUtf8(c.field));
            EXPECT_EQ(descending, c.descending);
        }
    }
}

// Every template the program ships passes the checks a print makes of it before it starts.
TEST(ShippedTemplates, EveryOneLoads)
{
    const QDir folder(QDir(files::resourcesFolder()).filePath(QStringLiteral("reports")));
    const QStringList names = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    // Without a least number, a wrong or empty folder would let the loop run zero times and the
    // test pass.
    ASSERT_GE(names.size(), 30);
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // The exception is caught for each file and noted without leaving the loop, so one run
        // lists every faulty template. A file that cannot be opened ends the test at once.
        try {
            report::ReportTemplate::parse(file.readAll(), name);
        } catch (const report::ReportError& e) {
            ADD_FAILURE() << e.text().toStdString();
        }
    }
}

} // namespace
} // namespace velmora::test
