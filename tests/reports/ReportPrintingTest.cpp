/*
 * Runs report printing end to end against a report database, a small meet database and JSON
 * templates written for the tests. The fixture builds these in a fixed order and hands the print
 * context a path for the meet database but a pointer to the open report database. The tests check
 * which database each table of a template comes from, how broken templates are reported, the text
 * of a printed PDF, the printer settings and the remembered PDF folder. Whole runs go through
 * PrintReport; the printer settings are checked on PrepareReport and PrepareLabelReport alone, so
 * that test prints nothing.
 */
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// A team list: the header from the report database's parameters row, the meet's name read from
// the meet database, one line per team of the report database in the order of its sort key.
const char* const teamListTemplate = R"({
  "page": { "paper": "preferences", "orientation": "portrait", "margins": 36 },
  "font": { "family": "sans", "size": 10 },
  "tables": [
    { "name": "parameters", "source": "report", "role": "single" },
    { "name": "Meet", "source": "meet", "role": "single" },
    { "name": "teams", "source": "report", "role": "detail" }
  ],
  "pageHeader": {
    "height": 44,
    "items": [
      { "type": "field", "field": "Meet.Meet_name1", "x": 0, "y": 0, "w": 400, "h": 14 },
      { "type": "field", "field": "parameters.rept_title", "x": 0, "y": 16, "w": 400, "h": 14 }
    ]
  },
  "detail": {
    "height": 14,
    "items": [
      { "type": "field", "field": "teams.Team_name", "x": 0, "y": 0, "w": 300, "h": 14 },
      { "type": "field", "field": "teams.Total_cnt", "x": 320, "y": 0, "w": 60, "h": 14, "align": "right" }
    ]
  }
})";

class ReportPrintingTest : public test::FolderTest {
protected:
    // A fatal failure in here makes gtest skip the test body, but TearDown still runs.
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        writeTemplate(u"zorvteamtest"_s, teamListTemplate);

        // The program holds the report database open exclusively, as it does while it runs.
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // The inner block destroys the meet handle before a test starts, and the context is given
        // just the path. The report database goes the other way: it stays open and is handed over
        // as a pointer.
        const QString meetFile = meetPath(u"spring.mdb"_s);
        {
            // The one meet table the template reads.
            db::Database meet = db::Database::create(meetFile);
            db::TableDef table;
            table.name = u"Meet"_s;
            table.fields.append(db::FieldDef{u"Meet_name1"_s, db::FieldType::Text, 45});
            meet.createTable(table);
            meet.execute(u"INSERT INTO Meet (Meet_name1) VALUES (?)"_s, {u"Spring Relays"_s});
        }
        printing.MeetDatabasePath = meetFile;
        printing.ReportDatabase = &reportDb;
    }

    // The database is closed while the base fixture is still set up, in the reverse order of
    // SetUp.
    void TearDown() override
    {
        reportDb.close();
        FolderTest::TearDown();
    }

    // WriteOnly truncates, so a second call with the same name replaces the template. The file is
    // flushed and closed when the function returns, so it is complete before a test reads it. A
    // failed open ends this helper, not the test that called it.
    void writeTemplate(const QString& name, const QByteArray& json)
    {
        QFile file(QDir(reports::reportsFolder()).filePath(name + u".rpt"_s)); // the user's own
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // The key is text, so its equal width is what makes text order agree with number order: 12
    // athletes give 100000 - 12 = 99988, stored as 0099988, and 8 athletes give 0099992, which
    // sorts later. Above 100000 athletes the number turns negative and the order no longer holds.
    void addTeam(const QString& name, int athletes)
    {
        db::NewRow row = reportDb.addNew(u"teams"_s);
        row.set(u"Team_name"_s, name);
        row.set(u"Total_cnt"_s, athletes);
        // Largest team first: 100000 less the count, seven digits.
        row.set(u"sort_field"_s, QString::number(100000 - athletes).rightJustified(7, u'0'));
        row.update();
    }

    // The context points at this member, so it must outlive printing. Members are destroyed in
    // reverse order of declaration, so printing goes first.
    db::Database reportDb;
    reports::ReportPrintContext printing;
};

TEST_F(ReportPrintingTest, TemplateTablesAreReadFromTheReportOrTheMeetDatabase)
{
    QList<bool> flags;
    int count = 0;
    ASSERT_TRUE(reports::CheckReportTables(reports::reportTemplatePath(u"zorvteamtest"_s), flags, count, prompt()));
    EXPECT_EQ(count, 3);
    // One flag per table in template order, true for a table of the meet database.
    EXPECT_EQ(flags, (QList<bool>{false, true, false}));

    EXPECT_FALSE(reports::CheckReportTables(reports::reportTemplatePath(u"nosuchtemplate"_s), flags, count, prompt()));
    EXPECT_EQ(prompt().lastText(), u"Error in Print Engine\rCannot find the report template "_s
                                       + QDir::toNativeSeparators(reports::reportTemplatePath(u"nosuchtemplate"_s)));
}

// A template of the user's own that cannot be used says which one and where it goes wrong, after
// the engine's word.
TEST_F(ReportPrintingTest, ABrokenTemplateIsNamedWithThePlaceOfItsFault)
{
    const QString link = QDir(reports::reportsFolder()).filePath(u"zorvlinked.rpt"_s);
    ASSERT_TRUE(QFile::link(u"/etc/passwd"_s, link));
    struct Case {
        const char* what;
        QString name;
        QByteArray json; // none: the file is there already
        // The start of the message after the engine's prefix, not all of it. For the bad JSON it
        // stops before the column number; the comma is missing on the third line of that text. The
        // index in detail.items[1] counts from zero, so it means the second item, Total_cnt.
        QString told;
    } cases[] = {
        {"bad JSON", u"zorvbadjson"_s, "{\n  \"tables\": [\n    { \"name\": \"teams\" \"source\": \"report\" }\n  ]\n}",
         u"Report template zorvbadjson.rpt: line 3, column "_s},
        {"an unknown key", u"zorvunknownkey"_s,
         QByteArray(teamListTemplate).replace("\"align\": \"right\"", "\"algin\": \"right\""),
         u"Report template zorvunknownkey.rpt: detail.items[1]: unknown key \"algin\""_s},
        {"a link to a system file", u"zorvlinked"_s, {},
         u"Report template zorvlinked.rpt: the file is a link to /etc/passwd, outside the reports folders of the "
         u"program"_s},
    };
    for (const Case& c : cases) {
        // The linked case must not be written here: opening a link for writing would go to its
        // target.
        if (!c.json.isEmpty())
            writeTemplate(c.name, c.json);
        // Without this the count of one message below would include those of earlier cases.
        prompt().clear();
        QList<bool> flags;
        int count = 0;
        EXPECT_FALSE(reports::CheckReportTables(reports::reportTemplatePath(c.name), flags, count, prompt())) << c.what;
        ASSERT_EQ(prompt().texts().size(), 1) << c.what;
        EXPECT_TRUE(prompt().lastText().startsWith(u"Error in Print Engine\r"_s + c.told))
            << c.what << ": " << prompt().lastText().toStdString();
    }
}

TEST_F(ReportPrintingTest, ReportFormPrintsTheFilledTablesInSortOrder)
{
    {
        reports::ParametersRow parameters(reportDb);
        reports::ReportHeaderSettings header;
        header.PageLabel = u"Page"_s;
        ASSERT_TRUE(reports::FillReportParameters(parameters, u"D"_s, 10, header, reports::MainLanguageLabels()));
        // Set after the fill, so that this title is the one saved and printed.
        parameters.set(u"rept_title"_s, u"Team List"_s);
        parameters.save();
    }
    // The teams go in with 8, 12 and 10 athletes, sorted in neither direction. The expected order
    // 12, 10, 8 also differs from the alphabetical one, where Northside precedes Westlake.
    reportDb.execute(u"DELETE FROM teams"_s);
    addTeam(u"Northside Striders"_s, 8);
    addTeam(u"Eastwood Harriers"_s, 12);
    addTeam(u"Westlake Track Club"_s, 10);

    report::ReportEngine control;
    const QString pdf = QDir(meetDir()).filePath(u"teams.pdf"_s);
    reports::ReportRun run;
    run.templateName = u"zorvteamtest"_s;
    run.windowTitle = u"Team List"_s;
    run.sortTable = u"teams"_s;
    run.pdfFile = pdf;
    ASSERT_TRUE(reports::PrintReport(control, printing, run, prompt())) << prompt().texts().join(u'\n').toStdString();
    EXPECT_TRUE(printing.ReportPrinted);
    EXPECT_EQ(control.windowTitle(), u"Team List"_s);
    // The plus sign goes with ascending order: the smallest key, which is the largest team, is
    // printed first.
    EXPECT_EQ(control.sortField(0), u"+{teams.SORT_FIELD}"_s);
    EXPECT_EQ(control.dataFile(0), reports::reportDatabasePath());
    EXPECT_EQ(control.dataFile(1), printing.MeetDatabasePath);

    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(u"Spring Relays"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Team List"_s));
    const qsizetype east = text.indexOf(u"Eastwood Harriers"_s);
    const qsizetype west = text.indexOf(u"Westlake Track Club"_s);
    const qsizetype north = text.indexOf(u"Northside Striders"_s);
    // indexOf gives -1 for a missing name. Once east is known to be at least 0, the two
    // comparisons also fail if west or north is missing.
    ASSERT_GE(east, 0);
    EXPECT_LT(east, west);
    EXPECT_LT(west, north);
}

TEST_F(ReportPrintingTest, PrinterChoicesOfTheProgramSettings)
{
    reports::ReportPrintContext& context = printing;
    context.ReportPrinter = {u"Office Laser"_s, u"driver"_s, u"port"_s};
    context.LabelPrinter = {u"Label Writer"_s, u"driver"_s, u"port"_s};
    context.CopiesToPrinter = 3;
    context.PrintToPrinter = true;
    const QList<bool> flags{false, true, false};

    report::ReportEngine control;
    ASSERT_EQ(control.setReportFile(reports::reportTemplatePath(u"zorvteamtest"_s)), 0);
    ASSERT_TRUE(reports::PrepareReport(control, context, 3, flags, false, false, prompt()));
    EXPECT_EQ(control.copies(), 3);
    EXPECT_EQ(control.printerName(), u"Office Laser"_s);
    EXPECT_EQ(control.destination(), report::Destination::Printer);

    // This is the same control as before, so the label run has to replace the 3 copies and the
    // printer left by the report run.
    ASSERT_TRUE(reports::PrepareReport(control, context, 3, flags, true, false, prompt()));
    EXPECT_EQ(control.copies(), 1); // labels: always one copy
    EXPECT_EQ(control.printerName(), u"Label Writer"_s);

    // With the last argument true the engine keeps its own copies, printer and destination,
    // although the context asks for 3 copies on a printer and the label argument is set too. The
    // data files are still assigned.
    report::ReportEngine kept;
    ASSERT_EQ(kept.setReportFile(reports::reportTemplatePath(u"zorvteamtest"_s)), 0);
    kept.setCopies(2);
    kept.setPrinterName(u"Dot Matrix"_s);
    kept.setDestination(report::Destination::Window);
    ASSERT_TRUE(reports::PrepareReport(kept, context, 3, flags, true, true, prompt()));
    EXPECT_EQ(kept.copies(), 2);
    EXPECT_EQ(kept.printerName(), u"Dot Matrix"_s);
    EXPECT_EQ(kept.destination(), report::Destination::Window);
    EXPECT_EQ(kept.dataFile(1), context.MeetDatabasePath);

    // The award-label control leaves the destination to its caller.
    context.PrintToPrinter = false;
    // PrintToPrinter is now false, so a destination that is still Printer afterwards is the one
    // set below.
    report::ReportEngine label;
    ASSERT_EQ(label.setReportFile(reports::reportTemplatePath(u"zorvteamtest"_s)), 0);
    label.setDestination(report::Destination::Printer);
    ASSERT_TRUE(reports::PrepareLabelReport(label, context, 3, flags, true, false, prompt()));
    EXPECT_EQ(label.destination(), report::Destination::Printer);
    EXPECT_EQ(label.copies(), 1);
}

// The folder a printout was saved to from the preview is offered by the next print, also in
// the program's next run.
TEST_F(ReportPrintingTest, ThePdfFolderLastChosenIsOfferedAgain)
{
    addTeam(u"Riverside"_s, 12);
    const QString chosen = QDir(meetDir()).filePath(u"printouts"_s);
    ASSERT_TRUE(QDir().mkpath(chosen));
    reports::ReportRun run;
    run.templateName = u"zorvteamtest"_s;
    run.windowTitle = u"Team List"_s;
    run.destination = report::Destination::Window;
    QString offered;
    const auto saveFromPreview = [&offered](const QString& file) {
        // PrintReport blocks in the preview's modal event loop, so the work on the dialog is
        // queued before that call and runs inside the loop. The path is captured by value because
        // the string passed in no longer exists when the timer fires.
        QTimer::singleShot(0, [&offered, file] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Read before the name is replaced below: this is the name the program proposed.
            offered = dialog->printer()->outputFileName();
            if (!file.isEmpty()) {
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(file);
                if (auto* widget = dialog->findChild<QPrintPreviewWidget*>())
                    widget->print();
            }
            // Closing the dialog ends the modal loop and lets PrintReport return.
            dialog->close();
        });
    };
    report::ReportEngine control;
    saveFromPreview(QDir(chosen).filePath(u"teams.pdf"_s));
    ASSERT_TRUE(reports::PrintReport(control, printing, run, prompt())) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(printing.PdfFolder, chosen);
    EXPECT_TRUE(QFile::exists(QDir(chosen).filePath(u"teams.pdf"_s)));

    // A copy with the folder cleared and marked as not read stands for a fresh start, so the
    // folder has to come from what the first print stored outside the context. The pointer is
    // copied too, and both contexts use the same open report database.
    reports::ReportPrintContext nextRun = printing;
    nextRun.PdfFolder.clear();
    nextRun.PdfFolderRead = false;
    // An empty path prints nothing and just records the proposed name.
    saveFromPreview(QString());
    ASSERT_TRUE(reports::PrintReport(control, nextRun, run, prompt()));
    // The folder carries over but the file name does not: it is the window title plus .pdf, not
    // the teams.pdf saved before.
    EXPECT_EQ(offered, QDir(chosen).filePath(u"Team List.pdf"_s));
}

TEST_F(ReportPrintingTest, AFailedPrintShowsTheEngineErrorAndItsText)
{
    // The JSON stays valid and the table exists, so the failure comes from a field that the table
    // lacks.
    writeTemplate(u"zorvbroken"_s, QByteArray(teamListTemplate).replace("teams.Team_name", "teams.no_such_field"));
    report::ReportEngine control;
    reports::ReportRun run;
    run.templateName = u"zorvbroken"_s;
    run.pdfFile = QDir(meetDir()).filePath(u"broken.pdf"_s);
    EXPECT_FALSE(reports::PrintReport(control, printing, run, prompt()));
    // The number is taken from the engine after the run, so the test is not tied to a particular
    // error number.
    EXPECT_TRUE(prompt().lastText().startsWith(u"Error: "_s + QString::number(control.lastErrorNumber()) + u", "_s))
        << prompt().lastText().toStdString();
    EXPECT_FALSE(QFile::exists(run.pdfFile));
}

} // namespace
