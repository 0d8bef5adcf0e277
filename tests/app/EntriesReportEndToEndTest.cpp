// Reports, Entry Lists, as users reach it: the entries screen from the menu, its options, OK
// into the preview and from there to PDF, the flat page, and the surcharges of a user who may
// not change the meet's set-up.
#include "EndToEndSupport.h"

#include <QCheckBox>

namespace velmora::test {
namespace {

// On the entries screen: types the athlete surcharge, presses OK and prints the report from the
// preview into `pdf`; Close writes the options file.
void printEntries(QWidget* form, ui::ScriptedPrompt& prompt, const QString& surcharge, const QString& pdf, bool fees = false)
{
    check(form->windowTitle() == u"Entries"_s, u"entries caption "_s + form->windowTitle());
    auto* sessions = child<QTableView>(form, u"TDBGridSess"_s);
    check(sessions && sessions->model()->rowCount() == 1, u"the session list holds All Events alone"_s);
    click(form, u"optTeamorAth0"_s);
    click(form, u"optStartTime2"_s);
    if (auto* ranks = child<QCheckBox>(form, u"chkRost4"_s); ranks && !ranks->isChecked())
        ranks->click();
    if (auto* fee = child<QCheckBox>(form, u"chkRost10"_s); fee && fee->isChecked() != fees)
        fee->click();
    type(form, u"txtSurCharge0"_s, surcharge);
    printPreviewTo(pdf);
    // Pressed from the screen's own loop, so that the preview it opens is watched too.
    QTimer::singleShot(0, form, [form, &prompt] {
        click(form, u"cmdOk"_s);
        check(prompt.texts().isEmpty(), u"the entries report said nothing: "_s + prompt.texts().join(u'|'));
        click(form, u"cmdCancel"_s);
        check(!form->isVisible(), u"Close hides the entries screen"_s);
    });
}

const WalkRegistration entriesWalks{
    // Reports, Entry Lists: the team's entries with their ranks, printed from the preview; the
    // changed surcharge is stored.
    {u"entrylists"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptEntries"_s, [&prompt](QWidget* form) {
             printEntries(form, prompt, env("E2E_DECIMAL_POINT") == u"1"_s ? u"2.50"_s : u"2,50"_s, outPath(u"entrylist.pdf"_s));
         });
         menu(window, u"mnuRptEntries"_s);
     }},
    // Reports, Entry Lists, Flat HTML: the declaration form saved as a web page.
    {u"entrylistshtml"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptEntries"_s, [&prompt](QWidget* form) {
             click(form, u"optFormatType1"_s);
             if (auto* flat = child<QCheckBox>(form, u"chkRost11"_s); flat && !flat->isChecked())
                 flat->click();
             chooseFile(outPath(u"DeclarationForm.htm"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"HTML File successfully copied to:"_s),
                       u"only the page's copy is told: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuRptEntries"_s);
     }},
    // A report user opens the meet again and prints the entries with a surcharge of their own:
    // the report has it, the meet does not.
    {u"entrylistsreportuser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsReportUser(window);
         expect(u"frmRptEntries"_s, [&prompt](QWidget* form) {
             printEntries(form, prompt, env("E2E_DECIMAL_POINT") == u"1"_s ? u"9.75"_s : u"9,75"_s,
                          outPath(u"entries-report-user.pdf"_s), true);
         });
         menu(window, u"mnuRptEntries"_s);
     }},
};

// The meet the walks print: two teams, three athletes, two events with seed marks and a relay.
void addEntries(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 dash = addEvent(file, {{"Event_no", 3}, {"Entry_fee", 40000}});
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    const struct {
        const char* last;
        qint64 team;
        double seed;
    } runners[] = {{"Ames", hawks, 11.5}, {"Best", owls, 11.1}, {"Cole", hawks, 12.0}};
    QList<qint64> athletes;
    for (const auto& r : runners)
        athletes << addEntrant(file, dash, QString::fromLatin1(r.last), {{"ConvSeed_time", r.seed}, {"ActualSeed_time", r.seed}},
                               {{"Ath_Sex", "M"}, {"Team_no", r.team}, {"Comp_no", int(athletes.size()) + 11}});
    const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"},
                                                         {"ConvSeed_time", 45.0}, {"ActualSeed_time", 45.0}});
    for (int leg = 0; leg < 2; ++leg)
        addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", athletes.at(leg * 2)},
                                            {"Pos_no", leg + 1}, {"Event_round", "F"}});
}

qint64 storedSurcharge(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::ReadOnly);
    return file.selectFirst(u"SELECT swimmer_surcharge FROM Meet"_s)->toLong(u"swimmer_surcharge"_s);
}

TEST_F(EndToEnd, EntryListsArePrintedAndSavedFromTheReportsMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addEntries(meet());
    ASSERT_TRUE(run(u"entrylists"_s, dayFirstComma));
    const QString text = pdfText(QDir(out()).filePath(u"entrylist.pdf"_s));
    for (const char* expected : {"Entries - All Events", "Hawks", "Owls", "#3 Men 100 Meter Dash", "11,50", "2nd", "1st",
                                 "#9 Men 4x100 Meter Relay"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    EXPECT_LT(text.indexOf(u"Ames"_s), text.indexOf(u"Cole"_s)) << text.toStdString();
    EXPECT_LT(text.indexOf(u"Cole"_s), text.indexOf(u"Best"_s)) << text.toStdString();
    EXPECT_EQ(storedSurcharge(meet()), 25000);
    QStringList lines;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorventriespref.mem"_s), &lines));
    EXPECT_EQ(lines.size(), 25);
    EXPECT_EQ(lines.value(4), u"-1"_s);  // Show Ranks
    EXPECT_EQ(lines.value(16), u"2"_s);  // no start times

    ASSERT_TRUE(run(u"entrylistshtml"_s, dayFirstComma));
    QStringList page;
    ASSERT_TRUE(files::readLines(QDir(out()).filePath(u"DeclarationForm.htm"_s), &page));
    const QString body = page.join(u'\n');
    EXPECT_TRUE(body.contains(u"<pre>"_s) && body.contains(u"Dec  Scr"_s)) << body.toStdString();
    EXPECT_TRUE(body.contains(u" D    S"_s)) << body.toStdString();
    EXPECT_LT(body.indexOf(u"Ames"_s), body.indexOf(u"Best"_s)) << body.toStdString();
}

TEST_F(EndToEnd, TheSurchargeOfAUserKeptOutOfSetUpServesTheReportAlone)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addEntries(meet());
    ASSERT_TRUE(run(u"entrylistsreportuser"_s, monthFirst));
    EXPECT_EQ(storedSurcharge(meet()), 0);
    // Ames's fee: the dash's 4.00 and the surcharge typed for this report.
    const QString text = pdfText(QDir(out()).filePath(u"entries-report-user.pdf"_s));
    EXPECT_TRUE(text.contains(u"Ames"_s) && text.contains(u"13.75"_s)) << text.toStdString();
}

} // namespace
} // namespace velmora::test
