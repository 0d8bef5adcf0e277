// The blank sheets and the administrative report, printed to PDF through the report engine and
// read back as text.
#include "MaintenanceFixture.h"

#include "common/MeetServices.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "shell/ShellState.h"
#include "shell/maintenance/MaintenanceReports.h"
#include "shell/maintenance/Updates.h"
#include "support/PdfText.h"
#include "support/UpdatePackages.h"

#include <QTemporaryDir>
#include <QRegularExpression>

namespace velmora::shell::test {
namespace {

using namespace Qt::StringLiterals;

// Each test prints with real templates into a report database and a PDF of its own. The rows a
// print writes can be read from reportDb, the layout from the engine's page count, and the wording
// from the PDF.
class MaintenanceReportsTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        const QDir source(QStringLiteral(VELMORA_RESOURCES_DIR "/reports"));
        // QFile::copy does not create folders, so this has to come before the templates are
        // copied.
        QDir(programDir()).mkpath(u"reports"_s);
        for (const QString& name : {u"zorvfinishlinesheetgeneric.rpt"_s, u"zorvfieldscoresheetgeneric.rpt"_s,
                                    u"zorvadmin.rpt"_s})
            ASSERT_TRUE(QFile::copy(source.filePath(name), QDir(reports::reportsFolder()).filePath(name)));
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        // Opened only after CreateReportDatabase has made the file.
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // Printing writes through this pointer to the same open database the tests query, so no
        // second opening is needed.
        printing.ReportDatabase = &reportDb;

        settings.header.MeetDatabasePath = meetPath(u"meet.mdb"_s);
        settings.header.Meet.Meet_name1 = u"State Championships"_s;
        settings.header.Meet.Meet_location = u"Riverside Stadium"_s;
        settings.header.Meet.MeetDates = u"5/16/2026"_s;
        settings.header.Meet.MeetTitle = u"State Championships - 5/16/2026"_s;
        settings.header.Meet.incl_meetdate = 1;
        // Every print in a test goes to this one file.
        settings.pdfFile = meetPath(u"out.pdf"_s);
    }

    void TearDown() override
    {
        // Closed before the base class clears up the folders.
        reportDb.close();
        MaintenanceTest::TearDown();
    }

    // Reads the file afresh at each call and so shows the latest print. Take the text before
    // printing again if it is still needed.
    QString pdfText() const { return velmora::test::pdfText(settings.pdfFile); }

    QList<std::pair<int, QString>> sheetRows()
    {
        // Holds the rows of the latest print only: eight lanes printed as "I" and then as "R" give
        // eight rows the second time, not sixteen.
        QList<std::pair<int, QString>> rows;
        for (const db::Row& r : reportDb.select(u"SELECT lane_no, field_type FROM genericsheet ORDER BY lane_no"_s))
            rows.append({r.toInt(u"lane_no"_s), r.text(u"field_type"_s)});
        return rows;
    }

    db::Database reportDb;
    report::ReportEngine engine;
    reports::ReportPrintContext printing;
    MaintenanceReportSettings settings;
};

TEST_F(MaintenanceReportsTest, AFinishLineSheetHasOneNumberedRowPerLane)
{
    for (const char* kind : {"I", "R"}) {
        SCOPED_TRACE(kind);
        // Puts the word Wind on the sheet; the last print of this test turns it off and expects it
        // gone.
        settings.header.Meet.record_windreadings = true;
        ASSERT_TRUE(PrintGenericSheet(engine, printing, prompt(), QString::fromLatin1(kind), u"L"_s, 8, true, settings))
            << prompt().lastText().toStdString();
        const auto rows = sheetRows();
        ASSERT_EQ(rows.size(), 8);
        // Lanes count from 1, so the first row is lane 1 with the kind letter.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(rows[i], std::make_pair(i + 1, QString::fromLatin1(kind)));
        EXPECT_EQ(engine.windowTitle(), u"Finish Line Sheet"_s);
        EXPECT_EQ(engine.lastPageCount(), 1);
        EXPECT_TRUE(printing.ReportPrinted);
        const QString text = pdfText();
        for (const QString& word : {u"State Championships"_s, u"Finish Line Sheet"_s, u"Lane"_s, u"Time"_s,
                                    u"Place"_s, u"Wind"_s, u"Event Official"_s, u"Heat"_s})
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
        // The word has to be on the relay sheet and absent from the individual one.
        EXPECT_EQ(text.contains(u"Relay"_s), QLatin1String(kind) == QLatin1String("R"));
        // Looks for an 8 alone on its line, the number of the last lane; a plain search would
        // accept an 8 inside any other text.
        EXPECT_TRUE(text.contains(QRegularExpression(u"\\n\\s*8\\s*\\n"_s))) << text.toStdString();
    }
    // Without the signature line and the wind the sheet leaves them out.
    settings.header.Meet.record_windreadings = false;
    ASSERT_TRUE(PrintGenericSheet(engine, printing, prompt(), u"I"_s, u"L"_s, 4, false, settings));
    const QString text = pdfText();
    EXPECT_FALSE(text.contains(u"Event Official"_s));
    EXPECT_FALSE(text.contains(u"Wind"_s));
}

TEST_F(MaintenanceReportsTest, TheLaneMaximumIsWhatFitsOnOnePage)
{
    settings.header.Meet.record_windreadings = true;
    // Wind readings are on for these prints, so the figures are checked with that item on the
    // sheet. The options dialog's test lists the same maximums.
    const struct {
        int paper;
        const char* kind;
        bool signature;
        int maximum;
    } cases[] = {
        {0, "I", true, 19}, {0, "I", false, 22}, {0, "R", true, 10}, {0, "R", false, 11},
        {1, "I", true, 27}, {1, "I", false, 30}, {1, "R", true, 14}, {1, "R", false, 15},
        {2, "I", true, 21}, {2, "I", false, 24}, {2, "R", true, 11}, {2, "R", false, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("paper %1 %2 signature %3").arg(c.paper).arg(QString::fromLatin1(c.kind)).arg(c.signature).toStdString());
        const QString kind = QString::fromLatin1(c.kind);
        EXPECT_EQ(MaxFinishLineLanes(c.paper, kind, c.signature), c.maximum);
        printing.PaperSize = c.paper;
        // Printing exactly the maximum checks the figure against the real layout: if a template
        // grows, this runs to a second page while MaxFinishLineLanes still gives the old number.
        // The last argument asks for runners' rows, which is what the relay figures allow for.
        ASSERT_TRUE(PrintGenericSheet(engine, printing, prompt(), kind, u"L"_s, c.maximum, c.signature, settings, kind == u"R"_s));
        EXPECT_EQ(engine.lastPageCount(), 1);
    }
    // A paper size outside 0 to 2 has no maximum and gives 0.
    EXPECT_EQ(MaxFinishLineLanes(3, u"I"_s, true), 0);
    // Twice the relay maximum of runners' rows reach a second page.
    printing.PaperSize = 0;
    // Paper 0 holds 11 relays without a signature, so 22 need two pages. The print goes through
    // all the same: PrintGenericSheet does not apply the maximum, and whoever calls it has to.
    ASSERT_TRUE(PrintGenericSheet(engine, printing, prompt(), u"R"_s, u"L"_s, 2 * 11, false, settings, true));
    EXPECT_EQ(engine.lastPageCount(), 2);
    const auto row = reportDb.selectFirst(u"SELECT incl_rnames FROM parameters"_s);
    EXPECT_TRUE(row->toBool(u"incl_rnames"_s));
    // Printed after a relay sheet with names, so this also shows that the flag is written anew and
    // not left over from the print before.
    ASSERT_TRUE(PrintGenericSheet(engine, printing, prompt(), u"I"_s, u"L"_s, 8, false, settings));
    EXPECT_FALSE(reportDb.selectFirst(u"SELECT incl_rnames FROM parameters"_s)->toBool(u"incl_rnames"_s)); // an individual sheet never asks for runners
}

TEST_F(MaintenanceReportsTest, FieldSheetsFillOnePageOnEveryPaper)
{
    struct Case {
        const char* kind;
        const char* title;
        const char* heading;
    };
    // One case for each kind letter, with its whole title and a heading expected on that sheet.
    const Case cases[] = {
        {"V", "High Jump / Pole Vault", "O-Make"},
        {"J", "Long Jump / Triple Jump", "Prelims"},
        {"H", "Shot Put / Discus Throw / Hammer Throw / Javelin Throw / Weight Throw", "Finals"},
    };
    for (const Case& c : cases) {
        for (int paper = 0; paper <= 2; ++paper) {
            for (const bool blankHeader : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 paper %2 blank %3").arg(QLatin1String(c.kind)).arg(paper).arg(blankHeader).toStdString());
                printing.PaperSize = paper;
                // An empty meet path gives the sheet with a blank header, which leaves room for
                // other row counts; the same flag is therefore passed twice to FieldSheetRowCount
                // below. The path is set in both cases because settings last through the loop.
                settings.header.MeetDatabasePath = blankHeader ? QString() : meetPath(u"meet.mdb"_s);
                settings.header.Meet.record_windreadings = true;
                // The lane count of 0 plays no part in a field sheet, whose rows come from the
                // paper, the kind and the header.
                ASSERT_TRUE(PrintGenericSheet(engine, printing, prompt(), QString::fromLatin1(c.kind), u"F"_s, 0, false, settings))
                    << prompt().lastText().toStdString();
                // Taken from the function itself, so this test checks that the print agrees with
                // it and fits the page. The figures themselves are pinned down in the next test.
                const int expected = FieldSheetRowCount(paper, QString::fromLatin1(c.kind), blankHeader, blankHeader);
                EXPECT_EQ(sheetRows().size(), expected);
                EXPECT_EQ(engine.lastPageCount(), 1);
                EXPECT_EQ(engine.windowTitle(), u"Field Score Sheet"_s);
                const QString text = pdfText();
                EXPECT_TRUE(text.contains(QLatin1String(c.title))) << text.toStdString();
                EXPECT_TRUE(text.contains(QLatin1String(c.heading))) << text.toStdString();
                // The rows are numbered, so the number of the last one has to be in the text.
                EXPECT_TRUE(text.contains(QString::number(expected)));
            }
        }
    }
}

TEST_F(MaintenanceReportsTest, RowCountsAndTitlesFollowPaperAndKind)
{
    struct Case {
        int paper;
        const char* kind;
        bool allBlank;
        bool twoBlank;
        int rows;
    };
    // The two flags count separately. On paper 1 a "J" sheet goes from 24 rows to 25 with the
    // second flag alone, and a "V" sheet has 27 with the second flag and 28 with both.
    const Case cases[] = {
        {0, "V", false, false, 20}, {0, "V", true, true, 21},   {0, "J", false, true, 18}, {0, "H", true, true, 19},
        {1, "J", false, false, 24}, {1, "J", false, true, 25},  {1, "V", false, true, 27}, {1, "V", true, true, 28},
        {2, "H", false, false, 19}, {2, "H", false, true, 20},  {2, "V", true, false, 21}, {2, "V", false, true, 22},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldSheetRowCount(c.paper, QString::fromLatin1(c.kind), c.allBlank, c.twoBlank), c.rows)
            << c.paper << c.kind << c.allBlank << c.twoBlank;

    common::BasicMeetServices services;
    // The name ends in two blanks, which must be gone before the " / " that follows it. At 59
    // characters it would bring the title to 120 with the other default names, so the cut at 90 is
    // reached.
    services.setEventName(u'R', u"Shot Put (Indoor Championship Implement Weight For Seniors)  "_s);
    const QString title = FieldSheetTitle(u"H"_s, services);
    EXPECT_EQ(title.size(), 90);
    EXPECT_TRUE(title.startsWith(u"Shot Put (Indoor Championship Implement Weight For Seniors) / Discus Throw / "_s));
}

TEST_F(MaintenanceReportsTest, TheAdministrativeReportNamesTheMeetAndItsCounts)
{
    // The null pointer stands for no meet open, which the report has to say in words instead of
    // giving counts.
    ASSERT_TRUE(PrintAdminReport(engine, printing, prompt(), {u"1.2Lb"_s, QDate(2007, 2, 8), nullptr}, settings));
    QString text = pdfText();
    EXPECT_EQ(engine.windowTitle(), u"Administrative Report"_s);
    EXPECT_TRUE(text.contains(u"Velmora Options"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"No database open"_s));
    EXPECT_TRUE(text.contains(u"1.2Lb"_s));
    EXPECT_TRUE(text.contains(u"February 8, 2007"_s));
    EXPECT_EQ(engine.lastPageCount(), 1);

    // A long path is cut to 120 characters; an empty relay table counts 0.
    const QString folder = meetPath(QString(70, u'f'));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(u"State Championships 2026.mdb"_s);
    makeMeet(path);
    // makeMeet has let go of the file by the time it returns, so it can be opened exclusively
    // here.
    db::Database meet = db::Database::open(path, db::OpenMode::Exclusive);
    ASSERT_TRUE(PrintAdminReport(engine, printing, prompt(), {u"1.2Lb"_s, QDate(2007, 2, 8), &meet}, settings));
    const auto row = reportDb.selectFirst(u"SELECT * FROM admin"_s);
    // Checked before the row is used, since an empty result cannot be dereferenced.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(u"database_loc"_s), path.left(120));
    EXPECT_EQ(row->toLong(u"athlete_count"_s), 120);
    EXPECT_EQ(row->toLong(u"team_count"_s), 7);
    EXPECT_EQ(row->toLong(u"entry_count"_s), 300);
    EXPECT_EQ(row->toLong(u"relay_count"_s), 0);
    text = pdfText();
    for (const QString& number : {u"120"_s, u"300"_s})
        EXPECT_TRUE(text.contains(number)) << text.toStdString();
    // This is the second report printed in the test, so a single row shows that each print
    // replaces the row of the one before.
    EXPECT_EQ(reportDb.select(u"SELECT * FROM admin"_s).size(), 1u);
}

TEST_F(MaintenanceReportsTest, ATemplateBroughtByAnUpdatePrintsInPlaceOfTheInstalledOne)
{
    QTemporaryDir installed;
    const QDir source(QStringLiteral(VELMORA_RESOURCES_DIR "/reports"));
    QDir(installed.path()).mkpath(u"reports"_s);
    ASSERT_TRUE(QFile::copy(source.filePath(u"zorvadmin.rpt"_s), installed.filePath(u"reports/zorvadmin.rpt"_s)));
    // SetUp put a copy in the user's own reports folder. It has to go, or the print would not come
    // from the installed template.
    QFile::remove(QDir(reports::reportsFolder()).filePath(u"zorvadmin.rpt"_s));
    const velmora::test::UpdateKeys keys = velmora::test::UpdateKeys::make();
    // The installation gets the public half of the key pair and the package below is made with the
    // secret half; the two must come from the same pair for the update to be accepted.
    velmora::test::WriteInstallationKey(installed.path(), keys.publicKeyBase64());
    files::overrideResourcesFolder(installed.path());

    // Printed once before the update to show that the installed template is found and carries the
    // old wording.
    ASSERT_TRUE(PrintAdminReport(engine, printing, prompt(), {u"1.2Lb"_s, QDate(2007, 2, 8), nullptr}, settings));
    EXPECT_TRUE(pdfText().contains(u"Revision date"_s));

    QByteArray changed = bytes(source.filePath(u"zorvadmin.rpt"_s));
    // The quotes are part of the search, so only that complete text is changed. If the template's
    // wording changes, nothing is replaced here and the check for the new words fails.
    changed.replace("\"Revision date\"", "\"Revised on\"");
    const QString package = meetPath(u"ZORVUPDT.ZIP"_s);
    ASSERT_TRUE(velmora::test::WriteUpdatePackage(package, u"1.3"_s, {{u"reports/zorvadmin.rpt"_s, changed}},
                                                  keys.secretKey));
    ShellState state;
    // Queued ahead of the command, which asks its question and takes the package path while it
    // runs.
    prompt().queueAnswer(ui::Answer::Yes);
    host.fileAnswers.enqueue(package);
    InstallUpdateCommand(host, state, false);
    ASSERT_TRUE(prompt().lastText().startsWith(u"Update 1.3 is installed"_s)) << prompt().lastText().toStdString();

    // Uses the same engine as the first print, so the template has to be looked up again for each
    // print and not kept from the last one.
    ASSERT_TRUE(PrintAdminReport(engine, printing, prompt(), {u"1.2Lb"_s, QDate(2007, 2, 8), nullptr}, settings));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(u"Revised on"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Revision date"_s));
    // The override is not part of the fixture, and the temporary folder is deleted when the test
    // ends, so it is undone here for the tests that follow.
    files::overrideResourcesFolder(QString());
}

TEST_F(MaintenanceReportsTest, AMissingTemplatePrintsNothing)
{
    // Neither the user's own nor an installed template.
    QTemporaryDir installed;
    // An empty folder takes the place of the installed resources, so there is nothing to fall back
    // on once the user's copies are removed.
    files::overrideResourcesFolder(installed.path());
    QFile::remove(QDir(reports::reportsFolder()).filePath(u"zorvadmin.rpt"_s));
    QFile::remove(QDir(reports::reportsFolder()).filePath(u"zorvfieldscoresheetgeneric.rpt"_s));
    EXPECT_FALSE(PrintAdminReport(engine, printing, prompt(), {u"1.2Lb"_s, QDate(2007, 2, 8), nullptr}, settings));
    EXPECT_EQ(prompt().lastText(),
              u"Report file "_s + reports::reportTemplatePath(u"zorvadmin"_s) + u" cannot be found !"_s);
    EXPECT_FALSE(PrintGenericSheet(engine, printing, prompt(), u"V"_s, u"F"_s, 0, false, settings));
    // The two reports word the same failure differently; each names the full path it looked for.
    EXPECT_EQ(prompt().lastText(), u"Can't find "_s + reports::reportTemplatePath(u"zorvfieldscoresheetgeneric"_s));
    EXPECT_FALSE(QFile::exists(settings.pdfFile));
    EXPECT_FALSE(printing.ReportPrinted);

    // The finish-line template was not removed, so only this flag can stop the print. It does so
    // without a word, which is why the prompt is cleared first and has to stay empty.
    settings.importExportBusy = true;
    prompt().clear();
    EXPECT_FALSE(PrintGenericSheet(engine, printing, prompt(), u"I"_s, u"L"_s, 8, false, settings));
    EXPECT_TRUE(prompt().shown().isEmpty());
    files::overrideResourcesFolder(QString());
}

} // namespace
} // namespace velmora::shell::test
