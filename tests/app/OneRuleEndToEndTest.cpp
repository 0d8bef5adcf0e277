// Walks of the paths where one rule now serves several callers: the lap-counter sheets reached
// from the Reports menu and from the seeding menu, the report-printed flag every printout sets
// on the way, and the database passwords that start-up reads from velmora.ini.
#include "EndToEndSupport.h"

#include "reports/ReportPrinting.h"

namespace velmora::test {
namespace {

// On the meet-program screen opened as lap-counter sheets: ticks the one round and prints it
// from the preview into `pdf`, then closes the screen.
void printLapSheets(QWidget* form, ui::ScriptedPrompt& prompt, const QString& pdf)
{
    check(form->windowTitle() == u"Lap Counter Sheets"_s, u"the screen opens as Lap Counter Sheets, not "_s + form->windowTitle());
    auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
    check(grid && grid->model()->rowCount() == 1, u"the 1500 m is listed"_s);
    if (grid) {
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    printPreviewTo(pdf);
    QTimer::singleShot(0, form, [form, &prompt] {
        click(form, u"cmdCreateReport"_s);
        check(prompt.texts().isEmpty(), u"the lap-counter sheets said nothing: "_s + prompt.texts().join(u'|'));
        click(form, u"cmdClose"_s);
    });
}

const WalkRegistration oneRuleWalks{
    // Reports, Lap Counter Sheets: nothing has been printed in this run until the sheets are.
    {u"lapsheetsreports"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(!window.printing().ReportPrinted, u"no report is printed at start-up"_s);
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) { printLapSheets(form, prompt, outPath(u"reports.pdf"_s)); });
         menu(window, u"mnuRptLapTimer"_s);
         check(window.printing().ReportPrinted, u"the printout set the report-printed flag"_s);
     }},
    // Seeding, Reports, Lap Timer Sheets: the same screen and the same sheets.
    {u"lapsheetsseeding"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmSeedMenu"_s, [](QWidget* seeding) {
             QTimer::singleShot(0, seeding, [seeding] {
                 auto* item = seeding->findChild<QAction*>(u"mnuLapTimer"_s);
                 check(item && item->isEnabled(), u"Lap Timer Sheets is there and enabled"_s);
                 if (item)
                     item->trigger();
                 click(seeding, u"cmdClose"_s);
             });
         });
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) { printLapSheets(form, prompt, outPath(u"seeding.pdf"_s)); });
         menu(window, u"mnuSeeding"_s);
         check(window.printing().ReportPrinted, u"the printout set the report-printed flag"_s);
     }},
    // Start-up: the database passwords of velmora.ini, commas and all.
    {u"passwords"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         check(window.session().MainDatabasePassword() == u"Main, 1.5"_s,
               u"the main password is read whole: "_s + window.session().MainDatabasePassword());
         check(window.session().SecondDatabasePassword() == u"zwei,drei"_s,
               u"the second password is read whole: "_s + window.session().SecondDatabasePassword());
     }},
};

TEST_F(EndToEnd, TheSeedingMenuPrintsTheLapCounterSheetsOfTheReportsMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_no", 12}, {"Event_dist", 1500.0}, {"Num_prelanes", 12}});
        int lane = 0;
        for (const QString& name : {u"Ames"_s, u"Best"_s, u"Cole"_s})
            addEntrant(file, event, name, {{"ConvSeed_time", 245.5}, {"Fin_heat", 1}, {"Fin_lane", ++lane}});
    }
    ASSERT_TRUE(run(u"lapsheetsreports"_s, monthFirst));
    ASSERT_TRUE(run(u"lapsheetsseeding"_s, monthFirst));
    const QString fromReports = pdfText(QDir(out()).filePath(u"reports.pdf"_s));
    const QString fromSeeding = pdfText(QDir(out()).filePath(u"seeding.pdf"_s));
    // The same sheets either way (the time stamp of the footer aside).
    for (const QString& text : {fromReports, fromSeeding}) {
        for (const QString& wanted : {u"Lap Counter Sheet"_s, u"Men 1500 Meter Dash"_s, u"Heat 1 of 1"_s, u"Lane 1"_s,
                                      u"Ames, Pat"_s, u"Best, Pat"_s, u"Cole, Pat"_s})
            EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " is not on the sheets:\n" << text.toStdString();
        EXPECT_LT(text.indexOf(u"Ames"_s), text.indexOf(u"Cole"_s));
    }
}

TEST_F(EndToEnd, DatabasePasswordsWithCommasReachTheProgramWhole)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    ASSERT_TRUE(files::writeLines(QDir(programFolder()).filePath(u"velmora.ini"_s),
                                  {u"[database]"_s, u"main=Main, 1.5"_s, u"second=zwei,drei"_s}));
    ASSERT_TRUE(run(u"passwords"_s, dayFirstComma));
}

} // namespace
} // namespace velmora::test
