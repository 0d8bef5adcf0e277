/*
 * Drives the import commands end to end: a test opens a new meet, writes a small import file,
 * queues a reaction for the dialogs it expects, triggers the menu action and then checks the
 * recorded prompts, the database rows and the busy flag. The reactions are queued first because
 * the modal dialogs run inside the trigger call, which comes back only once they are closed.
 * Session, prompt recorder and shell state are shared through the fixture, so a test that runs
 * several commands clears the prompts or counts rows in between. A few tests go beneath the menu
 * and call the options dialog, the online-entry runs or the exceptions report directly.
 */
#include "../shell/ShellTestSupport.h"
#include "../interchange/ImportFixture.h"

#include "app/ProgramWiring.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/EntriesImport.h"
#include "interchange/screens/frmImportQuestions.h"
#include "interchange/screens/ImportCommands.h"
#include "interchange/screens/ImportExceptionsReport.h"
#include "interchange/screens/OnlineEntryRuns.h"
#include "platform/zip/Zip.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "platform/report/ReportEngine.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"
#include "shell/CommandRegistry.h"
#include "shell/ShellState.h"
#include "shell/screens/frmVelmora.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/WhenModal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QDir>
#include <QFileInfo>

namespace velmora::test {
namespace {

// The import commands as main() wires them, on a new meet.
class ImportCommandsTest : public ShellTest {
protected:
    // Comes first in a test, since the menu actions and the session's databases exist only after
    // it. The method is the sharing mode of the new meet: 1 makes a multi-user meet, in which the
    // import commands refuse to run, and 0 is what the tests that really import pass.
    void open(int method)
    {
        app::wireProgram(*context);
        window->Form_Activate();
        // These two commands get handlers that do nothing, so triggering them while the meet is
        // created opens no screen that would wait for an answer.
        context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [] {});
        context->commands().registerCommand(QStringLiteral("frmMeetDesc2"), [] {});
        createMeet(QStringLiteral("Spring.mdb"), 0, method);
        // Whatever was said while the meet was made is dropped, so that a test comparing the whole
        // list of prompts sees only those of its own command.
        prompt().clear();
    }

    // Triggers a menu command and stays in it until its dialogs are done, so choose, press and the
    // queued answers have to come before it. A missing or disabled action is a fatal failure, but
    // the assertion returns from this helper only and the test carries on with its checks.
    void run(const QString& command)
    {
        QAction* action = window->menuAction(command);
        ASSERT_TRUE(action && action->isEnabled()) << command.toStdString();
        action->trigger();
        // Lets the event loop handle what the command left pending before the test looks at the
        // outcome.
        QTest::qWait(0);
    }

    // Writes an import file and gives its path. The write is checked with EXPECT because the fatal
    // ASSERT form cannot be used in a function that returns a value; the path comes back even when
    // writing failed.
    QString file(const QString& name, const QStringList& lines)
    {
        const QString path = meetPath(name);
        EXPECT_TRUE(files::writeLines(path, lines));
        return path;
    }

    // Queues the answer to the next file chooser. The path is captured by value because the lambda
    // runs long after this call has returned.
    static void choose(const QString& path)
    {
        whenModal<QFileDialog>([path](QFileDialog& dialog) {
            // The name goes into the line edit of Qt's own file dialog, found by its object name;
            // a native dialog of the platform has no such child widget.
            dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            // QFileDialog makes accept protected while QDialog has it public. The call is virtual,
            // so going through the base class still runs the file dialog's own version, with its
            // check of the typed name.
            static_cast<QDialog&>(dialog).accept();
        });
    }
    // Queues a click on one button of the next dialog. A dialog of another name is recorded as a
    // failure but still handled, and one without the button is rejected, so a wrong screen fails
    // the test instead of leaving its modal loop waiting.
    static void press(const QString& screen, const QString& button)
    {
        whenModal<QDialog>([screen, button](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), screen);
            if (auto* b = dialog.findChild<QAbstractButton*>(button))
                b->click();
            else
                dialog.reject();
        });
    }

    // Gives the first column of the first row as a number, for COUNT queries and for single values
    // such as a competitor number. The row is used without a check, so the query has to return at
    // least one.
    int count(const QString& sql)
    {
        return session().MeetDatabase().selectFirst(sql)->value(0).toInt();
    }
};

TEST_F(ImportCommandsTest, MultiUserMeetsAreRefusedEvenToTheAdministrator)
{
    open(1);
    ASSERT_TRUE(session().MultiUserMode());
    for (const char* command : {"mnuImpEntries", "mnuImpRosters", "mnuImpMergeEntries"}) {
        // Cleared for each command, so that the refusal found below is the one this command gave
        // and not that of the command before it.
        prompt().clear();
        run(QString::fromLatin1(command));
        EXPECT_EQ(prompt().texts(),
                  QStringList{"Importing can only be performed when database is in Single-User mode and \r"
                              "when Database User is logged-on as Admin."})
            << command;
        EXPECT_FALSE(context->shellState().ImportExportBusy);
    }
}

TEST_F(ImportCommandsTest, EntriesFromTheMenuWithTheExceptionsReport)
{
    open(0);
    // The one event of the meet: men's 100 in meters, ages 0 to 109. An entry line has to agree
    // with these values to find it.
    test::addMeetRow(session().MeetDatabase(), QStringLiteral("Event"),
                     {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"}, {"Event_dist", 100.0},
                      {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109}, {"Event_stat", "U"}, {"Seed_Meas", "M"},
                      {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Trk_Field", "T"}});
    // The second entry differs from the default one only in its distance, right-aligned in six
    // characters. The meet has a 100 but no 200, so the default entry is stored and this one
    // becomes the exception: one athlete, one entry and one row in the report.
    E1 miss;
    miss.distance = QStringLiteral("   200");
    const QString path = file("club.tcl", {QStringLiteral("A102Entries"), c1("CEN", "Central"),
                                           d1("M", 1, "Doe", "John"), E1().text(), miss.text()});
    const QString pdf = meetPath("exceptions.pdf");
    // The reactions are queued in the order the import shows its dialogs: file chooser, file
    // display, import questions and, because there is an exception, the print preview.
    choose(path);
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    press(QStringLiteral("frmImportQuestions"), QStringLiteral("cmdOk"));
    whenModal<QPrintPreviewDialog>([pdf](QPrintPreviewDialog& preview) {
        // The preview's printer is turned to a PDF file, so that printing needs no device and the
        // report's words can be read back from the file. Rejecting the preview afterwards ends its
        // modal loop and with it the command.
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        preview.printer()->setOutputFileName(pdf);
        preview.findChild<QPrintPreviewWidget*>()->print();
        preview.reject();
    });
    run(QStringLiteral("mnuImpEntries"));

    EXPECT_EQ(count("SELECT COUNT(*) FROM athlete"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM entry"), 1);
    EXPECT_TRUE(prompt().texts().contains("There were exceptions during the import.\r"
                                          "The Exceptions Report will be created now."))
        << prompt().texts().join('|').toStdString();
    EXPECT_FALSE(context->shellState().ImportExportBusy);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Exception Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Doe, John"));
    // The text is simplified first, which turns line breaks and runs of blanks into single blanks,
    // so the phrase is found even when the report wraps it within its column.
    EXPECT_TRUE(text.simplified().contains("Event sex/dist/evt-type/age match not found")) << text.toStdString();
}

TEST_F(ImportCommandsTest, ATeamsFileAsksNothingAndAnEntriesFileAsksForCompetitorNumbers)
{
    open(0);
    choose(file("teams.tcl", {QStringLiteral("A103Teams Only"), c1("CEN", "Central"), c1("WES", "West")}));
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    run(QStringLiteral("mnuImpRosters"));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM team WHERE team_abbr IN ('CEN', 'WES')"), 2);

    // The last argument, 77, is the athlete's competitor number, which reaches comp_no after the
    // question is answered with Yes. The team comes under the name the first import stored, so the
    // competitor numbers are the only question asked.
    choose(file("roster.tcl", {QStringLiteral("A103Rosters Only"), c1("CEN", "Central"), d1("M", 1, "Doe", "John", " ",
                                                                                              "        ", "  ", "77")}));
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    prompt().queueAnswer(ui::Answer::Yes);
    run(QStringLiteral("mnuImpRosters"));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith("Copy competitor numbers from the import file ?"));
    EXPECT_EQ(count("SELECT comp_no FROM athlete"), 77);
}

// Besides the competitor numbers, a rosters import asks of each team whose abbreviation the meet
// holds under another name whether it is that team.
TEST_F(ImportCommandsTest, ARostersFileAsksOfATeamWhoseNameDiffersFromTheMeetsTeamOfItsAbbreviation)
{
    open(0);
    choose(file("teams.tcl", {QStringLiteral("A103Teams Only"), c1("CEN", "Central")}));
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    run(QStringLiteral("mnuImpRosters"));
    // Counted after the first import, when CEN is already stored. The same count after the second
    // import shows that Central Harriers was joined to that team and not added beside it.
    const int teams = count("SELECT COUNT(*) FROM team");

    choose(file("roster.tcl", {QStringLiteral("A103Rosters Only"), c1("CEN", "Central Harriers"), d1("M", 1, "Doe", "John")}));
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    prompt().clear();
    // Answers are used up in the order they are queued, so these two must follow the order of the
    // questions, which is checked below by the position of the texts.
    prompt().queueAnswer(ui::Answer::No);  // no competitor numbers
    prompt().queueAnswer(ui::Answer::Yes); // the meet's Central it is
    run(QStringLiteral("mnuImpRosters"));
    ASSERT_EQ(prompt().texts().size(), 2) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().at(0).startsWith("Copy competitor numbers from the import file ?"));
    EXPECT_TRUE(prompt().texts().at(1).startsWith("Warning:  Team Abbreviation matches, but Team Name does not !"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM team"), teams);
    EXPECT_EQ(count("SELECT COUNT(*) FROM athlete"), 1);
}

// A rosters file of a good header over garbage that passes the integrity check (some of it
// looking like record codes): nothing is imported, and that is said, as every import says it.
TEST_F(ImportCommandsTest, ARostersFileOfGarbageUnderItsHeaderIsSaidToHoldNothing)
{
    open(0);
    const QString path = file("garbage.tcl", {QStringLiteral("A103Rosters Only"),
                                              tclLine(QStringLiteral("E9"), {{3, QStringLiteral("#~^%$&*zzq!")}}),
                                              tclLine(QStringLiteral("G7"), {{9, QStringLiteral("\u00fe\u00ff\u00e6@@")}}),
                                              tclLine(QStringLiteral("Zq"), {{3, QStringLiteral("}}{{][")}})});
    // The number of teams before the import is the measure here, so the test does not rest on a
    // new meet holding no team.
    const int teams = count("SELECT COUNT(*) FROM team");
    choose(path);
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    run(QStringLiteral("mnuImpRosters"));
    EXPECT_TRUE(prompt().texts().contains(
        "Error reading file; garbage.tcl holds no record an import reads after its header: none of its lines is a "
        "team, athlete, entry, relay or result record, so there is nothing in it to import."))
        << prompt().texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM team"), teams);
    EXPECT_EQ(count("SELECT COUNT(*) FROM athlete"), 0);
    EXPECT_FALSE(context->shellState().ImportExportBusy);
}

TEST_F(ImportCommandsTest, AFileOfAnotherCommandIsSaidAndTheEntriesChooserComesAgain)
{
    open(0);
    // A header alone is enough: the kind of file is told from it, before any record would be
    // needed. A104 belongs to merge results, so Merge Entries turns the file down and names the
    // menu item that takes it.
    const QString results = file("results.tcl", {QStringLiteral("A104Merge Meet Results")});
    choose(results);
    // The Entries command's chooser again; cancelled.
    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    run(QStringLiteral("mnuImpMergeEntries"));
    EXPECT_EQ(prompt().texts(), QStringList{"Not a merge entries file for VL to VL only !\r"
                                            "File selected is a Merge Results file\r"
                                            "To import this file, click on File/Import/Merge Results"});
    EXPECT_FALSE(context->shellState().ImportExportBusy);

    prompt().clear();
    // No dialog is queued for this command, as it ends with its message and opens no chooser.
    run(QStringLiteral("mnuImpRecords"));
    EXPECT_EQ(prompt().texts(), QStringList{"Select Events from the Main Menu to access Records !"});
}

// The options dialog: which questions show for which file and meet, its one refusal, and the
// answers it gives.
TEST_F(ImportCommandsTest, TheOptionsDialogByFileTypeAndMeetType)
{
    open(0);
    db::Database& meet = session().MeetDatabase();
    // The meet type and the divisions are written straight into the database, so the session's
    // settings and division cache have to be loaded again for the dialog to go by them.
    meet.execute(QStringLiteral("UPDATE Meet SET Meet_meettype = 2"));
    test::addMeetRow(meet, QStringLiteral("Divisions"), {{"Div_no", 3}, {"Div_abbr", "GIR"}, {"Div_name", "Girls"}});
    test::addMeetRow(meet, QStringLiteral("Divisions"), {{"Div_no", 12}, {"Div_abbr", "OPN"}, {"Div_name", "Open"}});
    database::LoadMeetSettings(false, session());
    database::LoadDivisionCache(session());

    // One dialog object serves all three showings. That is what lets the second one check that
    // Cancel keeps the division chosen in the first.
    interchange::frmImportQuestions dialog(session());
    // Sets the kind of file before exec, as that decides which questions show. The act runs inside
    // exec and must end with a click that closes the dialog, or exec would not return.
    const auto show = [&](int fileCode, bool winOQ, std::function<void(interchange::frmImportQuestions&)> act) {
        dialog.FileCode = fileCode;
        dialog.UsingWinOQ = winOQ;
        whenModal<interchange::frmImportQuestions>(act);
        dialog.exec();
    };
    const auto box = [&](int i) { return dialog.findChild<QCheckBox*>(QStringLiteral("chkQuestion_%1").arg(i)); };

    show(2, true, [&](interchange::frmImportQuestions& d) {
        // isHidden tells whether the widget itself was hidden, whereas isVisible would also depend
        // on its parents being shown.
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(box(i)->isHidden()) << i;
        EXPECT_FALSE(d.findChild<QGroupBox*>(QStringLiteral("fraOQentries"))->isHidden());
        auto* divisions = d.findChild<QComboBox*>(QStringLiteral("cboDivision"));
        // The first item is two blanks, for no division. The others give the number in two digits,
        // two blanks and the name, so division 3 reads 03 and Girls; choosing the item of 12 makes
        // DivNo return 12 further down.
        EXPECT_EQ(divisions->itemText(0), QStringLiteral("  "));
        EXPECT_TRUE(divisions->findText(QStringLiteral("03  Girls")) >= 0);
        divisions->setCurrentIndex(divisions->findText(QStringLiteral("12  Open")));
        // Box 4 matches on division numbers and box 5 on event numbers. With both ticked, OK is
        // refused with a message and the dialog stays open; once box 5 is cleared the same button
        // accepts, and MatchDivNumber is true.
        box(4)->setChecked(true);
        box(5)->setChecked(true);
        d.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompt().lastText(), "Cannot match on Event numbers and Division numbers at the same time.");
        box(5)->setChecked(false);
        d.findChild<QCheckBox*>(QStringLiteral("chkAllSameDiv"))->setChecked(true);
        d.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    EXPECT_TRUE(dialog.Accept());
    EXPECT_TRUE(dialog.MatchDivNumber());
    EXPECT_TRUE(dialog.AllSameDivision());
    EXPECT_EQ(dialog.DivNo(), 12);
    // The test sets nothing for this answer, so true is what the dialog gives by itself.
    EXPECT_TRUE(dialog.IncludeNTs());

    // Advancers: no event numbers. Cancel leaves the earlier answers readable.
    show(6, false, [&](interchange::frmImportQuestions& d) {
        EXPECT_TRUE(box(5)->isHidden());
        EXPECT_TRUE(d.findChild<QGroupBox*>(QStringLiteral("fraOQentries"))->isHidden());
        d.findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_FALSE(dialog.Accept());
    EXPECT_EQ(dialog.DivNo(), 12);

    // Records in a meet of another type: only the event-number box of the two match boxes.
    meet.execute(QStringLiteral("UPDATE Meet SET Meet_meettype = 1"));
    database::LoadMeetSettings(false, session());
    show(8, false, [&](interchange::frmImportQuestions& d) {
        EXPECT_EQ(d.windowTitle(), "Import Records");
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(box(i)->isHidden()) << i;
        EXPECT_FALSE(box(5)->isHidden());
        EXPECT_TRUE(d.findChild<QGroupBox*>(QStringLiteral("fraAthMatching"))->isHidden());
        d.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    EXPECT_FALSE(dialog.MatchEventNumbers());
}

// A zip archive is unpacked into the work folder and the chooser opens there.
TEST_F(ImportCommandsTest, AZipArchiveIsUnpackedAndTheChooserOpensInIt)
{
    open(0);
    const QString tcl = file("teams.tcl", {QStringLiteral("A103Teams Only"), c1("CEN", "Central")});
    const QString archive = meetPath("teams.zip");
    ASSERT_TRUE(zip::createZip(archive, {{QStringLiteral("teams.tcl"), tcl}}));
    // Two choosers are expected: the first is given the archive, the second opens on the unpacked
    // files. Their reactions are used in the order they are queued.
    choose(archive);
    QString shownFolder;
    whenModal<QFileDialog>([&shownFolder](QFileDialog& dialog) {
        shownFolder = dialog.directory().absolutePath();
        // The file is taken from the folder the dialog shows, so it is the unpacked copy that gets
        // imported and not the teams.tcl the archive was made from.
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(dialog.directory().filePath("teams.tcl"));
        static_cast<QDialog&>(dialog).accept();
    });
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    run(QStringLiteral("mnuImpRosters"));
    EXPECT_TRUE(shownFolder.endsWith(QStringLiteral("/CLtemp"))) << shownFolder.toStdString();
    ASSERT_FALSE(prompt().texts().isEmpty());
    EXPECT_TRUE(prompt().texts().first().startsWith("The files inside the selected zip file have been unzipped to "));
    EXPECT_EQ(count("SELECT COUNT(*) FROM team WHERE team_abbr = 'CEN'"), 1);
}

// The report's rows: numbered from 1 whatever an earlier report left, notes with their blank,
// texts cut to the table's widths; a missing template is said.
// A download of the online-entry service, as the program's runs of its screen import it (the
// screen checks the rights of File, Import, Entries first): the import-running flag held, the
// other screens closed, the exceptions report printed; a failure is thrown and leaves the meet
// as it was.
TEST_F(ImportCommandsTest, ADownloadThroughTheOnlineScreensRunsAndItsExceptionsReport)
{
    open(0);
    test::addMeetRow(session().MeetDatabase(), QStringLiteral("Event"),
                     {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"}, {"Event_dist", 100.0},
                      {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109}, {"Event_stat", "U"}, {"Seed_Meas", "M"},
                      {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Trk_Field", "T"}});
    // Keeps the first BodyWidth characters of a line and appends the online-entry checksum of
    // exactly those, in place of whatever stood after them. The header line of the download goes
    // without one.
    const auto signed12 = [](const QString& line) {
        const QString body = line.left(interchange::BodyWidth);
        return body + interchange::OnlineEntryLineChecksum(body);
    };
    E1 miss;
    miss.distance = QStringLiteral("   200");
    const QStringList download{QStringLiteral("A112Entries"), signed12(c1("CEN", "Central")),
                               signed12(d1("M", 1, "Doe", "John")), signed12(E1().text()), signed12(miss.text())};
    const interchange::OnlineEntryRuns runs = interchange::ProgramOnlineEntryRuns(context->program());

    // An open screen of the program is closed before the first line; the online-entry screen stays.
    QDialog other;
    // Plain dialogs are enough here, because the run tells the screens apart by object name:
    // frmRoster is closed and frmDAMain stays open.
    other.setObjectName(QStringLiteral("frmRoster"));
    other.show();
    QDialog online;
    online.setObjectName(QStringLiteral("frmDAMain"));
    online.show();
    bool busyWhileRunning = false;
    // The flag is down both before and after the import, so it can only be seen raised from
    // inside, in the progress callback.
    const interchange::EntriesImportResult r = runs.importEntries(
        download, false,
        [&](const interchange::ImportCounts&, float, bool) { busyWhileRunning = context->shellState().ImportExportBusy; });
    EXPECT_TRUE(r.ran);
    EXPECT_TRUE(busyWhileRunning);
    EXPECT_FALSE(context->shellState().ImportExportBusy);
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(online.isVisible());
    EXPECT_EQ(r.counts.entries, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM entry"), 1);
    // Fatal, because the report printed next needs at least one exception to show.
    ASSERT_TRUE(r.hadExceptions);

    const QString pdf = meetPath("download-exceptions.pdf");
    whenModal<QPrintPreviewDialog>([pdf](QPrintPreviewDialog& preview) {
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        preview.printer()->setOutputFileName(pdf);
        preview.findChild<QPrintPreviewWidget*>()->print();
        preview.reject();
    });
    runs.printExceptions(r.exceptions);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Exception Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Doe, John"));
    EXPECT_TRUE(text.contains("Men 200 Meter Dash 11.50")) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains("Event sex/dist/evt-type/age match not found")) << text.toStdString();

    // A download that fails mid-way throws and leaves the meet as it was, the flag cleared.
    session().MeetDatabase().execute(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON athlete BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    try {
        runs.importEntries({QStringLiteral("A112Entries"), signed12(c1("NEW", "Newtown")), signed12(d1("M", 1, "New", "Nick"))},
                           false, {});
        // Reached only when the import did not throw, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "the failed download was taken";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().startsWith("line 3, record D1")) << e.text().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM team WHERE team_abbr = 'NEW'"), 0);
    EXPECT_FALSE(context->shellState().ImportExportBusy);
}

TEST_F(ImportCommandsTest, TheExceptionsReportRows)
{
    open(0);
    db::Database& report = session().ReportDatabase();
    // Rows 1 to 3 and columns 0 to 2: athlete, event and note. Cells left unset stand for
    // exceptions that have no such text.
    common::GridArray list(1, 3, 0, 2);
    list.set(1, 0, QStringLiteral("Doe, John"));
    list.set(1, 2, QStringLiteral("New athlete not allowed"));
    // Sixty characters, of which the athlete column keeps 46, as checked below.
    list.set(2, 0, QString(60, QLatin1Char('x')));
    list.set(3, 1, QStringLiteral("Men 100 Meter Dash"));
    // Filled twice on purpose. The second call has to replace the rows of the first: the table
    // then holds 3 rows numbered 1 to 3, and not 6.
    interchange::FillImportExceptions(report, list);
    ASSERT_EQ(interchange::FillImportExceptions(report, list), 3);
    const std::vector<db::Row> rows = report.select(QStringLiteral("SELECT * FROM exceptions ORDER BY count_no"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].toInt("count_no"), 1);
    EXPECT_EQ(rows[2].toInt("count_no"), 3);
    EXPECT_EQ(rows[0].text("note_text"), "New athlete not allowed ");
    EXPECT_EQ(rows[1].text("athrel_name").size(), 46);

    // Printed to PDF with for-records set.
    const QString pdf = meetPath("exceptions.pdf");
    report::ReportEngine control;
    reports::ReportHeaderSettings header;
    header.Meet = session().MeetSettings();
    // With a PDF path given, the report goes straight to that file, so no print preview is queued
    // here. The second argument, true, is the for-records mark, read back from the parameters
    // table on the next line.
    EXPECT_TRUE(interchange::PrintImportExceptions(list, true, control, context->printing(), header, prompt(), pdf));
    EXPECT_TRUE(report.selectFirst(QStringLiteral("SELECT rept_forrecords FROM parameters"))->toBool("rept_forrecords"));
    EXPECT_TRUE(pdfText(pdf).contains("Men 100 Meter Dash"));
}


// In Spanish the report prints the label table's words: its title and headings; a merge's
// exception row keeps its texts.
TEST_F(ImportCommandsTest, TheExceptionsReportPrintsTheWordsOfTheMainLanguage)
{
    open(0);
    db::Database& report = session().ReportDatabase();
    // The words are set in two places, the printing labels and the language table of the report
    // database, and they agree. No word is set for the athlete, which is why the heading expected
    // below is the mixed Athlete / Relevo.
    context->printing().Labels.set({{QStringLiteral("l_relay"), QStringLiteral("Relevo")},
                                    {QStringLiteral("l_team"), QStringLiteral("Equipo")},
                                    {QStringLiteral("l_event"), QStringLiteral("Prueba")}},
                                   {{QStringLiteral("l_exceptionsreport"), QStringLiteral("Informe de incidencias")}});
    report.execute(QStringLiteral("UPDATE language SET l_Relay = 'Relevo', l_Team = 'Equipo', l_Event = 'Prueba'"));
    common::GridArray list(1, 3, 0, 2);
    list.set(1, 0, QStringLiteral("Doe, John"));
    list.set(1, 1, QStringLiteral("Hombres 100 Metros Lisos 11.50"));
    list.set(1, 2, QStringLiteral("Matching event number not found"));
    const QString pdf = meetPath("excepciones.pdf");
    report::ReportEngine control;
    reports::ReportHeaderSettings header;
    header.Meet = session().MeetSettings();
    ASSERT_TRUE(interchange::PrintImportExceptions(list, false, control, context->printing(), header, prompt(), pdf));
    const QString text = pdfText(pdf).simplified();
    for (const char* wanted : {"Informe de incidencias", "Athlete / Relevo", "Equipo / Prueba", "Doe, John",
                               "Hombres 100 Metros Lisos 11.50", "Page 1/1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(wanted))) << wanted << '\n' << text.toStdString();
    // The English title must be gone, not merely joined by the Spanish one.
    EXPECT_FALSE(text.contains("Exception Report")) << text.toStdString();
}

// Merge Results from the menu: the safety copy of the meet as it was, then the merge; with all
// nine copies there, the copies take turns.
TEST_F(ImportCommandsTest, MergeResultsWritesTheSafetyCopyFirstAndMerges)
{
    open(0);
    const common::MeetSettingsRecord& meetSettings = session().MeetSettings();
    test::addMeetRow(session().MeetDatabase(), QStringLiteral("Event"),
                     {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"}, {"Event_dist", 100.0},
                      {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109}, {"Event_stat", "U"}, {"Seed_Meas", "M"},
                      {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Trk_Field", "T"}});
    // Each pair is a column and the text that starts there: the six characters of the distance at
    // 16 fill columns 16 to 21, and the next field follows at 22. This line enters the athlete in
    // the 100 with a seed of 11.50.
    const QString e1 = tclLine("E1", {{14, "T"}, {15, "M"}, {16, "   100"}, {22, "A"}, {23, "00"}, {25, "99"}, {33, "1"},
                                      {35, "   11.50"}, {43, "M"}, {45, "   11.50"}, {53, "M"}, {65, "  1"}});
    // The result that belongs to the entry line before it: 10.50 in the final, in lane 4. The
    // check of fin_time and fin_lane looks for these two values.
    const QString e2 = tclLine("E2", {{3, "F"}, {4, "   10.50"}, {12, "M"}, {14, "A"}, {15, "  1.1"}, {21, "    0.00"},
                                      {29, "  0.00"}, {42, " 1"}, {44, "  4"}, {50, "    1"}});
    // The meet line repeats the name and start date of the open meet, and the first merge is
    // expected to run without a single prompt.
    const QString path = file("merge.tcl", {QStringLiteral("A104Merge Meet Results"),
                                            b1(meetSettings.Meet_name1, meetSettings.Meet_start), c1("CEN", "Central"),
                                            d1("M", 1, "Doe", "John"), e1, e2});
    const QString folder = QFileInfo(session().MeetDatabasePath()).absolutePath();
    const auto copy = [&folder](int n) { return QDir(folder).filePath(QStringLiteral("Merge-%1-Spring.mdb").arg(n)); };
    // Opened read-only, so that looking into a copy cannot change it. The database object lives
    // only for the call and holds no copy open when a later merge has to replace it.
    const auto entriesIn = [](const QString& file) {
        db::Database d = db::Database::open(file, db::OpenMode::ReadOnly);
        return d.selectFirst("SELECT COUNT(*) FROM entry")->value(0).toInt();
    };

    choose(path);
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    run(QStringLiteral("mnuImpResults"));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_FALSE(context->shellState().ImportExportBusy);
    EXPECT_EQ(count("SELECT COUNT(*) FROM entry WHERE fin_time > 10.4 AND fin_lane = 4"), 1);
    ASSERT_TRUE(QFileInfo::exists(copy(1)));
    EXPECT_EQ(entriesIn(copy(1)), 0); // the meet before the merge

    // All nine copies now hold the meet with no entry, while the meet itself has one since the
    // first merge. A replaced copy can therefore be told by its count: the next two merges turn
    // copies 1 and 2 to 1, copy 3 stays at 0 and no tenth appears.
    for (int n = 2; n <= 9; ++n)
        ASSERT_TRUE(QFile::copy(copy(1), copy(n)));
    for (const int replaced : {1, 2}) {
        choose(path);
        press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
        run(QStringLiteral("mnuImpResults"));
        EXPECT_EQ(entriesIn(copy(replaced)), 1) << replaced;
    }
    EXPECT_EQ(entriesIn(copy(3)), 0);
    EXPECT_FALSE(QFileInfo::exists(copy(10)));

    // A copy that cannot be written is said once; the merge still runs.
    context->shellState().MergeCopyRotation = 2;
    // After a rotation of 2 the next copy is number 3. A folder with something in it now takes
    // that name, so the file cannot be written there.
    QFile::remove(copy(3));
    ASSERT_TRUE(QDir(folder).mkdir(QFileInfo(copy(3)).fileName()));
    QDir(copy(3)).mkdir(QStringLiteral("inside"));
    // The entry of the earlier merges is removed, so that the one counted at the end can only come
    // from this run.
    session().MeetDatabase().execute("DELETE FROM entry");
    prompt().clear();
    choose(path);
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    run(QStringLiteral("mnuImpResults"));
    ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().first().startsWith("The safety copy of the meet could not be written: "));
    EXPECT_EQ(count("SELECT COUNT(*) FROM entry"), 1);
    EXPECT_FALSE(context->shellState().ImportExportBusy);
}

// A merge that fails half-way (here the database refuses the heat's wind after the event was
// emptied and its new entry stored) says so with its line, leaves the meet as it was and the
// safety copy of that meet beside it.
TEST_F(ImportCommandsTest, AMergeThatFailsMidWayLeavesTheMeetAsItWasAndItsSafetyCopy)
{
    open(0);
    const common::MeetSettingsRecord& meetSettings = session().MeetSettings();
    db::Database& meet = session().MeetDatabase();
    // The meet starts with a result of its own, Old at 12.0 in the event that the file also
    // covers, so a merge that stopped half-way would leave a visible change.
    const qint64 event = test::addMeetRow(
        meet, QStringLiteral("Event"),
        {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"}, {"Event_dist", 100.0},
         {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109}, {"Event_stat", "U"}, {"Seed_Meas", "M"},
         {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Trk_Field", "T"}});
    const qint64 old = test::addMeetRow(meet, QStringLiteral("Athlete"),
                                        {{"Last_name", "Old"}, {"First_name", "Pat"}, {"Ath_Sex", "M"}});
    test::addMeetRow(meet, QStringLiteral("Entry"), {{"Event_ptr", event}, {"Ath_no", old}, {"Fin_Time", 12.0}});
    meet.execute(QStringLiteral("CREATE TEMP TRIGGER refuse_wind BEFORE INSERT ON Windreading "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QString e1 = tclLine("E1", {{14, "T"}, {15, "M"}, {16, "   100"}, {22, "A"}, {23, "00"}, {25, "99"}, {33, "A"},
                                      {35, "   11.50"}, {43, "M"}, {45, "   11.50"}, {53, "M"}, {65, "  1"}});
    const QString e2 = tclLine("E2", {{3, "F"}, {4, "   10.50"}, {12, "M"}, {14, "A"}, {15, "  1.1"}, {21, "    0.00"},
                                      {29, "  0.00"}, {42, " 1"}, {44, "  4"}, {50, "    1"}});
    const QString path = file("merge.tcl", {QStringLiteral("A104Merge Meet Results"),
                                            b1(meetSettings.Meet_name1, meetSettings.Meet_start), c1("CEN", "Central"),
                                            d1("M", 1, "Doe", "John"), e1, e2});
    // Every row the merge would change, one text each.
    const auto rows = [](db::Database& d) {
        QStringList all;
        for (const char* sql : {"SELECT ath_no, fin_time FROM entry", "SELECT last_name FROM athlete",
                                "SELECT team_abbr FROM team", "SELECT event_stat FROM event"}) {
            // A text is made of the first and the last column: an entry gives its athlete number
            // and time, such as 1/12, while a query of a single column gives the same value twice,
            // such as Old/Old.
            for (const db::Row& row : d.select(QString::fromLatin1(sql)))
                all << row.value(0).toString() + QLatin1Char('/') + row.value(row.count() - 1).toString();
        }
        return all;
    };
    const QStringList before = rows(meet);
    // Makes sure the list really holds the old result, 12.0 being written as 12. Otherwise two
    // empty lists would also compare as equal below.
    ASSERT_TRUE(before.contains(QStringLiteral("%1/12").arg(old)));

    choose(path);
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    run(QStringLiteral("mnuImpResults"));
    ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().first().startsWith("Error: line 6, record E2: ")) << prompt().texts().first().toStdString();
    EXPECT_FALSE(context->shellState().ImportExportBusy);

    EXPECT_EQ(rows(meet), before);
    const QString copy = QDir(QFileInfo(session().MeetDatabasePath()).absolutePath()).filePath(QStringLiteral("Merge-1-Spring.mdb"));
    ASSERT_TRUE(QFileInfo::exists(copy));
    db::Database safety = db::Database::open(copy, db::OpenMode::ReadOnly);
    EXPECT_EQ(rows(safety), before);
}

// A merge file that names no meet is said before anything is written: no safety copy, no merge.
TEST_F(ImportCommandsTest, AMergeFileWithoutAMeetLineIsSaidBeforeTheSafetyCopy)
{
    open(0);
    const QString e1 = tclLine("E1", {{14, "T"}, {15, "M"}, {16, "   100"}, {22, "A"}, {23, "00"}, {25, "99"}, {33, "1"},
                                      {35, "   11.50"}, {43, "M"}, {45, "   11.50"}, {53, "M"}, {65, "  1"}});
    const QString path =
        file("nomeet.tcl", {QStringLiteral("A104Merge Meet Results"), c1("CEN", "Central"), d1("M", 1, "Doe", "John"), e1});
    const QString folder = QFileInfo(session().MeetDatabasePath()).absolutePath();
    // Listed after the import file is written, so that file makes no difference. Hidden files are
    // included, so a leftover working file would show up as well as a safety copy.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    choose(path);
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    run(QStringLiteral("mnuImpResults"));
    EXPECT_EQ(prompt().texts(), QStringList{interchange::NoMeetLineMessage()});
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM team WHERE team_abbr = 'CEN'"), 0);
    EXPECT_FALSE(context->shellState().ImportExportBusy);
}

TEST_F(ImportCommandsTest, MergeResultsTakesOnlyMergeResultsFilesAndShowsItsChooserAgain)
{
    open(0);
    choose(file("entries.tcl", {QStringLiteral("A101Merge Meet Entries")}));
    // The refusal brings the chooser back, and this second one must be closed too for the command
    // to end.
    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    run(QStringLiteral("mnuImpResults"));
    EXPECT_EQ(prompt().texts(), QStringList{"Not a Merge Results file !\r"
                                            "File selected is a Merge Meet Entries file\r"
                                            "To import this file, click on File/Import/Merge Entries"});
    EXPECT_FALSE(context->shellState().ImportExportBusy);
}

TEST_F(ImportCommandsTest, MergeResultsIsRefusedInMultiUserMode)
{
    open(1);
    // No chooser is queued: the refusal comes before any file is asked for.
    run(QStringLiteral("mnuImpResults"));
    EXPECT_EQ(prompt().texts(),
              QStringList{"Importing can only be performed when database is in Single-User mode and \r"
                          "when Database User is logged-on as Admin."});
}

} // namespace
} // namespace velmora::test
