// Reports, Athlete Rosters and Teams, as users reach them: from the Reports menu into the
// preview and from there to PDF, from the athlete screen's Reports, the team screen's Print and
// the run screen's Reports menu, and the team report of a user kept out of Set-up.
#include "EndToEndSupport.h"

#include <QCheckBox>

namespace velmora::test {
namespace {

// Prints the dialog's report from the preview into `pdf`, then closes the dialog.
void printAndClose(QWidget* form, ui::ScriptedPrompt& prompt, const QString& pdf, const QString& told = QString())
{
    printPreviewTo(pdf);
    // Pressed from the dialog's own loop, so that the preview it opens is watched too.
    QTimer::singleShot(0, form, [form, &prompt, told] {
        click(form, u"cmdOk"_s);
        const QStringList expected = told.isEmpty() ? QStringList() : QStringList{told};
        check(prompt.texts() == expected, u"the report said: "_s + prompt.texts().join(u'|'));
        click(form, u"cmdCancel"_s);
        check(!form->isVisible(), u"Close hides "_s + form->objectName());
    });
}

// Opens the dialog and closes it at once: the way to it works.
void openAndClose(const QString& dialog)
{
    expect(dialog, [dialog](QWidget* form) {
        check(form->isVisible(), dialog + u" opens"_s);
        QTimer::singleShot(0, form, [form] { click(form, u"cmdCancel"_s); });
    });
}

// What the team menus read where the official sees them: the main window's Teams menu (`caption`)
// and its Reports, Teams item and, in a meet with events (`onRunScreen`), the run screen's Reports, Teams
// item. `meet` names the meet for the failures. With `byLetter`, Alt and the Teams menu's letter,
// typed on the main window, opens the team list.
void checkTeamCaptions(shell::frmVelmora& window, const QString& caption, const QString& meet, bool onRunScreen,
                       bool byLetter = false)
{
    // The Reports menu's item has no letter of "Schools": each one already opens another report.
    const QString reportItem = caption == u"S&chools"_s ? u"Schools"_s : caption;
    // On the main window's menu bar Alt+C is the question whether to leave, and S and H are
    // Seeding's and Help's: "Schools" takes O.
    const QString menuItem = caption == u"S&chools"_s ? u"Sch&ools"_s : caption;
    for (const auto& [item, shown] : {std::pair{u"mnuTeams"_s, menuItem}, {u"mnuRptTeam"_s, reportItem}}) {
        const QAction* action = window.menuAction(item);
        check(action && action->text() == shown, meet + u": "_s + item + u" reads "_s
                                                      + (action ? action->text() : u"nothing"_s) + u", not "_s + shown);
    }
    if (byLetter) {
        bool listed = false;
        expect(u"frmTeams"_s, [&listed](QWidget* teams) {
            listed = true;
            QTimer::singleShot(0, teams, [teams] { click(teams, u"cmdClose"_s); });
        });
        check(waitUntil([&window] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &window; }),
              meet + u": the main window has the keyboard"_s);
        const QChar letter = menuItem.at(menuItem.indexOf(u'&') + 1);
        strike(Stroke{letter.toLower().toLatin1(), Qt::Key_unknown, Qt::AltModifier});
        check(waitUntil([&listed] { return listed; }), meet + u": Alt+"_s + letter.toUpper() + u" opens the team list"_s);
    }
    if (!onRunScreen)
        return;
    expect(u"frmRun"_s, [caption, meet](QWidget* run) {
        QTimer::singleShot(0, run, [run, caption, meet] {
            const auto* item = run->findChild<QAction*>(u"mnuRunTeamRpt"_s);
            check(item && item->text() == caption, meet + u": the run screen's mnuRunTeamRpt reads "_s
                                                       + (item ? item->text() : u"nothing"_s) + u", not "_s + caption);
            closeRun(run);
        });
    });
    menu(window, u"mnuRun"_s);
}

// File, Open / New of a new meet of the meet class `classOption` chosen in its Meet Set-up.
void newMeetOfClass(shell::frmVelmora& window, const QString& file, const QString& classOption)
{
    chooseFile(file);
    logIn();
    expect(u"frmMeetDesc"_s, [classOption](QWidget* setup) {
        type(setup, u"txtMeetData_0"_s, u"Autumn Meet"_s);
        type(setup, u"txtMeetDate_0"_s, env("E2E_START"));
        type(setup, u"txtMeetDate_1"_s, env("E2E_END"));
        click(setup, classOption);
        click(setup, u"cmdOk"_s);
        check(!setup->isVisible(), u"Meet Set-up took its OK"_s);
    });
    expect(u"frmMeetDesc2"_s, [](QWidget* startup) { click(startup, u"cmdOk"_s); });
    menu(window, u"mnuOpenDb"_s);
    check(window.windowTitle().contains(file), u"the new meet is open: "_s + window.windowTitle());
}

const WalkRegistration rosterWalks{
    // A high school meet with an event, a new college meet and a new IAAF meet, then the high
    // school meet again from the recent list: the team menus name schools in the first two and the
    // last, teams in the third.
    {u"schoolcaptions"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         checkTeamCaptions(window, u"S&chools"_s, u"the high school meet"_s, true, true);
         // Alt+C on the main window asks whether to leave, in a school meet too; No stays.
         prompt.queueAnswer(ui::Answer::No);
         check(waitUntil([&window] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &window; }),
               u"the main window has the keyboard again"_s);
         strike(Stroke{'c', Qt::Key_unknown, Qt::AltModifier});
         settle();
         check(prompt.texts() == QStringList{u"Exit VELMORA ?"_s}, u"Alt+C on the main window said: "_s + prompt.texts().join(u'|'));
         check(!QApplication::activeModalWidget(), u"Alt+C opened no window"_s);
         prompt.clear();
         newMeetOfClass(window, QDir::home().filePath(u"zorvs/College.mdb"_s), u"optClass_2"_s);
         checkTeamCaptions(window, u"S&chools"_s, u"the new college meet"_s, false);
         newMeetOfClass(window, QDir::home().filePath(u"zorvs/Open.mdb"_s), u"optClass_4"_s);
         checkTeamCaptions(window, u"&Teams"_s, u"the new IAAF meet"_s, false);
         QString recent;
         for (int i = 1; i <= 4; ++i)
             if (const QAction* item = window.menuAction(u"mnuDbList_"_s + QString::number(i)); item && item->text() == meetFile())
                 recent = item->objectName();
         check(!recent.isEmpty(), u"the high school meet is in the recent list"_s);
         logIn();
         menu(window, recent);
         check(window.windowTitle().contains(meetFile()), u"the high school meet is open again: "_s + window.windowTitle());
         checkTeamCaptions(window, u"S&chools"_s, u"the high school meet opened again"_s, true);
         check(prompt.texts().isEmpty(), u"the meets said nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Reports, Athlete Rosters: athletes and relays grouped by team, printed from the preview.
    {u"athleterosters"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptAth"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Athlete Reports"_s, u"athlete reports caption "_s + form->windowTitle());
             click(form, u"optSwimRel3"_s);
             if (auto* byTeam = child<QCheckBox>(form, u"chkRost4"_s); byTeam && !byTeam->isChecked())
                 byTeam->click();
             printAndClose(form, prompt, outPath(u"athleteroster.pdf"_s));
         });
         menu(window, u"mnuRptAthlete"_s);
     }},
    // Reports, Teams: the entry fee summary with an athlete surcharge typed for it.
    {u"teamfees"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptTeams"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"School Reports"_s, u"team reports caption "_s + form->windowTitle());
             click(form, u"optTeamReport4"_s);
             type(form, u"txtSurCharge0"_s, env("E2E_DECIMAL_POINT") == u"1"_s ? u"2.50"_s : u"2,50"_s);
             printAndClose(form, prompt, outPath(u"teamfees.pdf"_s));
         });
         menu(window, u"mnuRptTeam"_s);
     }},
    // The other ways in: the athlete screen's Reports, the team screen's Print, the run screen's
    // Athlete Rosters and Teams.
    {u"rosterpaths"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmAthlete"_s, [](QWidget* roster) {
             QTimer::singleShot(0, roster, [roster] {
                 openAndClose(u"frmRptAth"_s);
                 if (auto* reports = roster->findChild<QAction*>(u"mnuReports"_s))
                     reports->trigger();
                 else
                     check(false, u"the athlete screen has Reports"_s);
                 click(roster, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuAthlete"_s);
         expect(u"frmTeams"_s, [](QWidget* teams) {
             QTimer::singleShot(0, teams, [teams] {
                 openAndClose(u"frmRptTeams"_s);
                 click(teams, u"cmdPrintTeam"_s);
                 click(teams, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuTeams"_s);
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 for (const auto& [item, dialog] : {std::pair{u"mnuRunAthleteRpt"_s, u"frmRptAth"_s},
                                                    {u"mnuRunTeamRpt"_s, u"frmRptTeams"_s}}) {
                     openAndClose(dialog);
                     if (auto* action = run->findChild<QAction*>(item))
                         action->trigger();
                     else
                         check(false, u"the run screen has "_s + item);
                 }
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"the ways in said nothing: "_s + prompt.texts().join(u'|'));
     }},
    // The team reports belong to the window whose command opened them: the main window from the
    // Reports menu, the run screen from its Reports menu. Closed, they stay hidden while the user
    // types on the main window.
    {u"teamreportsowner"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         QPointer<QWidget> reports;
         const auto closeOver = [&reports](QWidget* over, const QString& from) {
             expect(u"frmRptTeams"_s, [&reports, over, from](QWidget* form) {
                 reports = form;
                 check(form->parentWidget() == over, u"the team reports opened from "_s + from + u" belong to "_s
                                                         + (form->parentWidget() ? form->parentWidget()->objectName() : u"no window"_s));
                 QTimer::singleShot(0, form, [form] { click(form, u"cmdCancel"_s); });
             });
         };
         closeOver(&window, u"the Reports menu"_s);
         menu(window, u"mnuRptTeam"_s);
         for (const QKeySequence& keys : {QKeySequence(u"T"_s), QKeySequence(u"Alt+R"_s), QKeySequence(u"Space"_s),
                                          QKeySequence(u"Tab"_s), QKeySequence(u"Return"_s)}) {
             QTest::keySequence(&window, keys);
             QCoreApplication::processEvents();
             check(reports && !reports->isVisible(), u"the team reports stay hidden after "_s + keys.toString());
         }
         expect(u"frmRun"_s, [&closeOver](QWidget* run) {
             QTimer::singleShot(0, run, [run, &closeOver] {
                 closeOver(run, u"the run screen"_s);
                 if (auto* action = run->findChild<QAction*>(u"mnuRunTeamRpt"_s))
                     action->trigger();
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         // Back from the closed run screen to the main window's menu.
         closeOver(&window, u"the Reports menu again"_s);
         menu(window, u"mnuRptTeam"_s);
         check(prompt.texts().isEmpty(), u"the team reports said nothing: "_s + prompt.texts().join(u'|'));
     }},
    // A report user prints the fee summary with a surcharge of their own and is kept out of the
    // report preferences, a Set-up screen.
    {u"teamfeesreportuser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsReportUser(window);
         expect(u"frmRptTeams"_s, [&prompt](QWidget* form) {
             if (auto* preferences = form->findChild<QAction*>(u"mnuPreferences"_s))
                 preferences->trigger();
             check(prompt.texts().size() == 1, u"the preferences are refused: "_s + prompt.texts().join(u'|'));
             prompt.clear();
             click(form, u"optTeamReport4"_s);
             type(form, u"txtSurCharge1"_s, env("E2E_DECIMAL_POINT") == u"1"_s ? u"9.75"_s : u"9,75"_s);
             printAndClose(form, prompt, outPath(u"teamfees-report-user.pdf"_s));
         });
         menu(window, u"mnuRptTeam"_s);
     }},
};

// Two teams with a dash and a relay: Ames and Cole of the Hawks (Ames also on the relay), Best
// of the Owls.
void addRosters(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"},
                                                      {"Team_head", "Pat Hale"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 dash = addEvent(file, {{"Event_no", 3}, {"Entry_fee", 40000}});
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4},
                                         {"Entry_fee", 100000}});
    const qint64 ames = addEntrant(file, dash, u"Ames"_s, {}, {{"Ath_Sex", "M"}, {"Team_no", hawks}, {"Ath_age", 15}});
    addEntrant(file, dash, u"Best"_s, {}, {{"Ath_Sex", "F"}, {"Team_no", owls}, {"Ath_age", 16}});
    addEntrant(file, dash, u"Cole"_s, {}, {{"Ath_Sex", "M"}, {"Team_no", hawks}, {"Ath_age", 14}});
    const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"}});
    addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", ames}, {"Pos_no", 1},
                                       {"Event_round", "F"}});
}

qint64 storedSurcharge(const QString& path, const QString& field)
{
    db::Database file = db::Database::open(path, db::OpenMode::ReadOnly);
    return file.selectFirst(u"SELECT "_s + field + u" FROM Meet"_s)->toLong(field);
}

TEST_F(EndToEnd, AthleteRostersAndTeamFeesArePrintedFromTheReportsMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addRosters(meet());
    ASSERT_TRUE(run(u"athleterosters"_s, dayFirstComma));
    const QString roster = pdfText(QDir(out()).filePath(u"athleteroster.pdf"_s));
    for (const char* expected : {"School Roster", "Hawks", "Owls", "Ames, Pat", "Cole, Pat", "Best, Pat", "#9"})
        EXPECT_TRUE(roster.contains(QString::fromLatin1(expected))) << expected << '\n' << roster.toStdString();
    // By team: the Hawks' athletes, then their relay, then the Owls.
    EXPECT_LT(roster.indexOf(u"Ames"_s), roster.indexOf(u"Cole"_s)) << roster.toStdString();
    EXPECT_LT(roster.indexOf(u"Cole"_s), roster.indexOf(u"#9"_s)) << roster.toStdString();
    EXPECT_LT(roster.indexOf(u"#9"_s), roster.indexOf(u"Best"_s)) << roster.toStdString();

    ASSERT_TRUE(run(u"teamfees"_s, dayFirstComma));
    const QString fees = pdfText(QDir(out()).filePath(u"teamfees.pdf"_s));
    // The Hawks: two athletes at 2,50, two dashes at 4,00 and the relay at 10,00, printed with
    // the computer's decimal comma.
    for (const char* expected : {"School Entry Fee", "Hawks", "Owls", "18,00", "5,00", "23,00"})
        EXPECT_TRUE(fees.contains(QString::fromLatin1(expected))) << expected << '\n' << fees.toStdString();
    EXPECT_EQ(storedSurcharge(meet(), u"swimmer_surcharge"_s), 25000);
}

TEST_F(EndToEnd, HighSchoolAndCollegeMeetsNameTheirTeamMenusSchoolsAfterEveryOpen)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET Meet_class = 1"_s);
        addEvent(file);
    }
    ASSERT_TRUE(run(u"schoolcaptions"_s, monthFirst));
}

TEST_F(EndToEnd, TheRosterReportsOpenFromTheAthleteTeamAndRunScreens)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRosters(meet());
    ASSERT_TRUE(run(u"rosterpaths"_s, monthFirst));
}

TEST_F(EndToEnd, TheTeamReportsBelongToTheWindowThatOpenedThemAndStayClosed)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRosters(meet());
    ASSERT_TRUE(run(u"teamreportsowner"_s, monthFirst));
}

TEST_F(EndToEnd, AReportUserKeepsTheMeetsSurchargesAndStaysOutOfThePreferences)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRosters(meet());
    ASSERT_TRUE(run(u"teamfeesreportuser"_s, monthFirst));
    EXPECT_EQ(storedSurcharge(meet(), u"team_surcharge"_s), 0);
    // The Hawks owe the team surcharge typed for this report.
    const QString fees = pdfText(QDir(out()).filePath(u"teamfees-report-user.pdf"_s));
    EXPECT_TRUE(fees.contains(u"Hawks"_s) && fees.contains(u"9.75"_s) && fees.contains(u"27.75"_s)) << fees.toStdString();
}

} // namespace
} // namespace velmora::test
