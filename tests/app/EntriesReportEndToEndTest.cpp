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

// On the entries screen: the layout (0 by team, 1 by athlete) and the start times (0 date and
// time, 2 none), heat and position and ranks ticked, printed from the preview into `pdf`.
void printEntryColumns(QWidget* form, ui::ScriptedPrompt& prompt, int layout, int startTimes, const QString& pdf)
{
    click(form, u"optTeamorAth"_s + QString::number(layout));
    click(form, u"optStartTime"_s + QString::number(startTimes));
    for (const char* name : {"chkRost4", "chkRost7"})
        if (auto* box = child<QCheckBox>(form, QString::fromLatin1(name)); box && !box->isChecked())
            box->click();
    printPreviewTo(outPath(pdf));
    QTimer::singleShot(0, form, [form, &prompt] {
        click(form, u"cmdOk"_s);
        check(prompt.texts().isEmpty(), u"the entries report said nothing: "_s + prompt.texts().join(u'|'));
        click(form, u"cmdCancel"_s);
    });
}

const WalkRegistration entriesWalks{
    // Reports, Entry Lists by team and by athlete, with the start times and without.
    {u"entrylistcolumns"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         for (const auto& [layout, startTimes, pdf] :
              {std::tuple{0, 0, "team-times.pdf"}, {0, 2, "team.pdf"}, {1, 0, "athlete-times.pdf"}, {1, 2, "athlete.pdf"},
               {0, 1, "team-dates.pdf"}, {1, 1, "athlete-dates.pdf"}}) {
             expect(u"frmRptEntries"_s, [&prompt, layout, startTimes, pdf](QWidget* form) {
                 printEntryColumns(form, prompt, layout, startTimes, QString::fromLatin1(pdf));
             });
             menu(window, u"mnuRptEntries"_s);
         }
     }},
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

// Seeded entries in a session with its start times: Ames, Best and Cole in the dash, heats 1
// and 2, and Ames in the long jump.
void addSeededEntries(const QString& path)
{
    addEntries(path);
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 dash = file.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = 3"_s)->toLong(u"Event_ptr"_s);
    const qint64 jump = addEvent(file, {{"Event_no", 5}, {"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
    int lane = 0;
    for (const db::Row& entry : file.select(u"SELECT Ath_no FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no"_s, {dash})) {
        ++lane;
        file.execute(u"UPDATE Entry SET Fin_heat = ?, Fin_lane = ? WHERE Event_ptr = ? AND Ath_no = ?"_s,
                     {1 + lane / 3, lane, dash, entry.toLong(u"Ath_no"_s)});
        if (lane == 1)
            addMeetRow(file, u"Entry"_s, {{"Event_ptr", jump}, {"Ath_no", entry.toLong(u"Ath_no"_s)},
                                          {"ConvSeed_time", 6.5}, {"ActualSeed_time", 6.5}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    }
    file.execute(u"UPDATE Event SET Event_stat = '1'"_s);
    const qint64 friday = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday"},
                                                          {"Sess_starttime", 10 * 3600}});
    int order = 0;
    for (const db::Row& event : file.select(u"SELECT Event_ptr FROM Event ORDER BY Event_no"_s))
        addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", event.toLong(u"Event_ptr"_s)},
                                         {"Sess_rnd", "F"}, {"Sess_order", ++order}, {"Start_time", "10:30"},
                                         {"am_pm", "AM"}});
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

// The heading line of an entry list and Ames's dash line under it, as pdftotext -layout reads them.
struct HeadedLine {
    QString heading;
    QString line;
};
HeadedLine amesDash(const QString& pdf)
{
    const QStringList lines = pdfText(pdf).split(u'\n');
    HeadedLine found;
    for (qsizetype i = 0; i < lines.size() && found.line.isEmpty(); ++i) {
        if (lines.at(i).contains(u"Seed Mark"_s))
            found.heading = lines.at(i);
        if (lines.at(i).contains(u"Ames, Pat"_s))
            found.line = lines.value(i + 1);
    }
    return found;
}

// A heading word stands over the value: their left ends line up, or their right ends (within a
// character, the page read back as text).
void expectOver(const HeadedLine& h, const QString& word, const QString& value, bool rightAligned)
{
    const qsizetype w = h.heading.indexOf(word);
    const qsizetype v = h.line.indexOf(value);
    ASSERT_GE(w, 0) << "no heading " << word.toStdString() << ":\n" << h.heading.toStdString();
    ASSERT_GE(v, 0) << "no " << value.toStdString() << ":\n" << h.line.toStdString();
    const qsizetype off = rightAligned ? (w + word.size()) - (v + value.size()) : w - v;
    EXPECT_LE(std::abs(off), 2) << word.toStdString() << " over " << value.toStdString() << ":\n"
                                << h.heading.toStdString() << "\n" << h.line.toStdString();
}

TEST_F(EndToEnd, EntryListHeadingsStandOverTheirValuesAndOverNoEmptyColumn)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addSeededEntries(meet());
    ASSERT_TRUE(run(u"entrylistcolumns"_s, monthFirst));
    const struct {
        const char* pdf;
        bool dates, times;
    } lists[] = {{"team-times.pdf", true, true}, {"team-dates.pdf", true, false}, {"team.pdf", false, false},
                 {"athlete-times.pdf", true, true}, {"athlete-dates.pdf", true, false}, {"athlete.pdf", false, false}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.pdf);
        const HeadedLine h = amesDash(QDir(out()).filePath(QString::fromLatin1(list.pdf)));
        // Heat and position under their own heading, the rank under its own.
        EXPECT_FALSE(h.heading.contains(u"Notes"_s)) << h.heading.toStdString();
        expectOver(h, u"Seed Mark"_s, u"11.50"_s, true);
        expectOver(h, u"Heat/Pos"_s, u"1/1"_s, false);
        expectOver(h, u"Rank"_s, u"2nd"_s, true);
        EXPECT_EQ(h.heading.contains(u"Date"_s), list.dates) << h.heading.toStdString();
        EXPECT_EQ(h.heading.contains(u"Time"_s), list.times) << h.heading.toStdString();
        if (list.dates)
            expectOver(h, u"Date"_s, u"3/5/2026"_s, true);
        if (list.times)
            expectOver(h, u"Time"_s, u"10:30 AM"_s, true);
    }

    // A meet without sessions prints no dates or times: no heading stands over their columns.
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"DELETE FROM Sessitem"_s);
        file.execute(u"DELETE FROM Session"_s);
    }
    ASSERT_TRUE(run(u"entrylistcolumns"_s, monthFirst));
    for (const char* pdf : {"team-times.pdf", "athlete-times.pdf"}) {
        const HeadedLine h = amesDash(QDir(out()).filePath(QString::fromLatin1(pdf)));
        EXPECT_FALSE(h.heading.contains(u"Date"_s) || h.heading.contains(u"Time"_s)) << pdf << "\n"
                                                                                    << h.heading.toStdString();
        expectOver(h, u"Rank"_s, u"2nd"_s, true);
    }
}

} // namespace
} // namespace velmora::test
