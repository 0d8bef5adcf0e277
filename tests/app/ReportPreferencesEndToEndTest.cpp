// Set-up, Report Preferences as users reach it: from the menu, from the run screen and from a
// report screen's Preferences; the next printout follows the stored choices; a report user is
// kept out.
#include "EndToEndSupport.h"

#include <QCheckBox>
#include <QPageSize>

namespace velmora::test {
namespace {

// The preview of the next printout: its copies and paper, then printed into `pdf`.
void expectPreview(const QString& pdf, int copies, QPageSize::PageSizeId paper)
{
    expectA<QPrintPreviewDialog>(u"preview of "_s + pdf, [pdf, copies, paper](QPrintPreviewDialog* preview) {
        QPrinter* printer = preview->printer();
        check(printer->copyCount() == copies,
              u"the printout takes "_s + QString::number(copies) + u" copies, not "_s + QString::number(printer->copyCount()));
        check(printer->pageLayout().pageSize().id() == paper,
              u"the printout is on the chosen paper, not "_s + printer->pageLayout().pageSize().name());
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
            widget->print();
        preview->reject();
    });
}

// In the preferences dialog: copies, paper and destination, the one printer there is for both
// lists, and OK.
void choosePrinting(QWidget* dialog, const QString& copies, const QString& paper, const QString& destination)
{
    check(dialog->windowTitle() == u"Report Preferences"_s, u"preferences caption "_s + dialog->windowTitle());
    type(dialog, u"txtCopiesToPrinter"_s, copies);
    click(dialog, paper);
    click(dialog, destination);
    for (const QString& list : {u"cboReportPrinter"_s, u"cboLabelPrinter"_s}) {
        if (auto* printers = child<QComboBox>(dialog, list)) {
            check(printers->count() >= 1, list + u" offers a printer"_s);
            printers->setCurrentIndex(0);
        }
    }
    click(dialog, u"cmdOk"_s);
    check(!dialog->isVisible(), u"the preferences took their OK"_s);
    if (dialog->isVisible())
        click(dialog, u"cmdCancel"_s);
}

const WalkRegistration reportPreferencesWalks{
    // Set-up, Report Preferences: two copies straight to the printer on A4, a second heading
    // line; the next printout of the Reports menu follows them (without a printer, in the preview).
    {u"reportpreferences"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmReptPrefTab"_s, [](QWidget* dialog) {
             check(text(dialog, u"txtCopiesToPrinter"_s) == u"1"_s, u"one copy at first"_s);
             type(dialog, u"txtRptHead1"_s, u"Regional Final"_s);
             if (auto* box = child<QCheckBox>(dialog, u"chkHeadersOnly1"_s))
                 check(box->isChecked(), u"the second heading line is printed"_s);
             choosePrinting(dialog, u"2"_s, u"optPaper2"_s, u"optToScreen1"_s);
         });
         menu(window, u"mnuReportPref"_s);
         expectPreview(outPath(u"admin-a4.pdf"_s), 2, QPageSize::A4);
         menu(window, u"mnuRptAboutZorv"_s);
         check(prompt.texts().isEmpty(), u"the preferences and the printout said nothing: "_s + prompt.texts().join(u'|'));
     }},
    // The run screen's Report Preferences: three copies to the preview on legal paper; the
    // next printout follows them. Then the results screen's Preferences opens the same dialog.
    {u"reportpreferencesrun"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             expect(u"frmReptPrefTab"_s, [](QWidget* dialog) {
                 check(text(dialog, u"txtCopiesToPrinter"_s) == u"2"_s, u"the stored copies show"_s);
                 if (auto* a4 = child<QRadioButton>(dialog, u"optPaper2"_s))
                     check(a4->isChecked(), u"the stored paper shows"_s);
                 choosePrinting(dialog, u"3"_s, u"optPaper1"_s, u"optToScreen0"_s);
             });
             QTimer::singleShot(0, run, [run] {
                 auto* item = run->findChild<QAction*>(u"mnuReportPreferences"_s);
                 check(item != nullptr, u"the run screen has Report Preferences"_s);
                 if (item)
                     item->trigger();
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         expectPreview(outPath(u"admin-legal.pdf"_s), 3, QPageSize::Legal);
         menu(window, u"mnuRptAboutZorv"_s);

         expect(u"frmRptResults"_s, [](QWidget* form) {
             expect(u"frmReptPrefTab"_s, [](QWidget* dialog) {
                 check(text(dialog, u"txtCopiesToPrinter"_s) == u"3"_s, u"the same dialog with the stored copies"_s);
                 click(dialog, u"cmdCancel"_s);
             });
             QTimer::singleShot(0, form, [form] {
                 click(form, u"cmdPreferences"_s);
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptResults"_s);
         check(prompt.texts().isEmpty(), u"nothing was said: "_s + prompt.texts().join(u'|'));
     }},
    // A report user opens the meet shared: Report Preferences is refused.
    {u"reportpreferencesreportuser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsReportUser(window);
         QAction* action = window.menuAction(u"mnuReportPref"_s);
         if (action && action->isEnabled()) {
             action->trigger();
             check(prompt.lastText() == u"Access denied to Report Only Users."_s, u"refused: "_s + prompt.lastText());
         }
     }},
};

// One event of one heat, ready to run.
void addDash(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 dash = addEvent(file, {{"Event_stat", "A"}});
    int lane = 0;
    for (const char* last : {"Ames", "Best"}) {
        ++lane;
        addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", lane}}, {{"Ath_Sex", "M"}});
    }
}

TEST_F(EndToEnd, ReportPreferencesAreStoredAndTheNextPrintoutsFollowThem)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addDash(meet());
    ASSERT_TRUE(run(u"reportpreferences"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        EXPECT_EQ(file.selectFirst(u"SELECT Meet_name2 FROM Meet"_s)->text(u"Meet_name2"_s), u"Regional Final"_s);
    }
    QStringList lines;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsys.mem"_s), &lines));
    EXPECT_EQ(lines.value(database::SettingsLine::PaperSize), u"2"_s);
    EXPECT_EQ(lines.value(database::SettingsLine::PrinterCopies), u"2"_s);
    EXPECT_EQ(lines.value(database::SettingsLine::PrintDirect), u"-1"_s);
    const QString a4 = pdfText(QDir(out()).filePath(u"admin-a4.pdf"_s));
    EXPECT_TRUE(a4.contains(u"Regional Final"_s)) << a4.toStdString();

    ASSERT_TRUE(run(u"reportpreferencesrun"_s, monthFirst));
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsys.mem"_s), &lines));
    EXPECT_EQ(lines.value(database::SettingsLine::PaperSize), u"1"_s);
    EXPECT_EQ(lines.value(database::SettingsLine::PrintDirect), u"0"_s);
    EXPECT_TRUE(pdfText(QDir(out()).filePath(u"admin-legal.pdf"_s)).contains(u"Regional Final"_s));

    ASSERT_TRUE(run(u"reportpreferencesreportuser"_s, monthFirst));
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsys.mem"_s), &lines));
    EXPECT_EQ(lines.value(database::SettingsLine::PrinterCopies), u"3"_s);
}

} // namespace
} // namespace velmora::test
