// The meet's heading of the printouts officials take from the Reports menu, the events screen, the
// run screen and the generic forms, for a meet of two days under a long name: the name and both its
// dates head each printout whole, as the results print them, never cut, and the sheets of a set
// number of lines or cards to a page still hold them all.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

// On a records or standards screen once it has read its rows: prints (the preview is expected
// in its turn), then `then` runs.
void printOnceSettled(QWidget* screen, ui::ScriptedPrompt& prompt, const QString& pdf, std::function<void()> then)
{
    actOnceSettled(screen, [screen, &prompt, pdf, then = std::move(then)] {
        QTimer::singleShot(0, screen, [screen, &prompt, pdf, then] {
            prompt.clear();
            click(screen, u"cmdCreateReport"_s);
            check(prompt.texts().isEmpty(), pdf + u" said: "_s + prompt.texts().join(u'|'));
            then();
        });
    });
}

// Sets a tick box of a report screen as the user leaves it.
void tick(QWidget* form, const QString& name, bool on)
{
    if (auto* box = child<QAbstractButton>(form, name); box && box->isChecked() != on)
        box->click();
}

// A printout of a report screen: the screen's options set as the user sets them (`set` may also
// expect a dialog the printout asks through), then printed from the preview into `pdf`.
struct ScreenPrintout {
    const char* pdf;
    std::function<void(QWidget*)> set;
};

// A report screen opened from its menu, and its printouts in turn, each run from the screen's own
// loop with `run`; `leave` closes it.
struct ReportScreen {
    const char* menu;
    const char* screen;
    const char* run;
    const char* leave;
    std::vector<ScreenPrintout> printouts;
};

void printEach(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const ReportScreen& screen)
{
    expect(QString::fromLatin1(screen.screen), [&prompt, &screen](QWidget* form) {
        QTimer::singleShot(0, form, [form, &prompt, &screen] {
            for (const ScreenPrintout& printout : screen.printouts) {
                const QString pdf = QString::fromLatin1(printout.pdf) + u".pdf"_s;
                prompt.clear();
                if (printout.set)
                    printout.set(form);
                printPreviewTo(outPath(pdf));
                click(form, QString::fromLatin1(screen.run));
                check(prompt.texts().isEmpty(), pdf + u" said: "_s + prompt.texts().join(u'|'));
            }
            click(form, QString::fromLatin1(screen.leave));
        });
    });
    menu(window, QString::fromLatin1(screen.menu));
}

// Reports, Results of every round in each layout: Single Courier, Single (with Records ticked and
// without), Double and Triple.
const ReportScreen resultsScreen{
    "mnuRptResults", "frmRptResults", "cmdCreateReport", "cmdClose",
    {{"results-courier",
      [](QWidget* form) {
          click(form, u"cmdSelectAll"_s);
          click(form, u"optColumn0"_s);
      }},
     {"results-single",
      [](QWidget* form) {
          tick(form, u"chkPref1"_s, false);
          click(form, u"optColumn6"_s);
      }},
     {"results-records", [](QWidget* form) { tick(form, u"chkPref1"_s, true); }},
     {"results-double", [](QWidget* form) { click(form, u"optColumn1"_s); }},
     {"results-triple", [](QWidget* form) { click(form, u"optColumn2"_s); }}}};

// Reports, Meet Program of every round in each layout: Single with the line for results, with
// competitor numbers, with home towns (no line for results), Double and Triple.
const ReportScreen programScreen{
    "mnuRptMeetProgram", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
    {{"program-single",
      [](QWidget* form) {
          click(form, u"cmdSelectAll"_s);
          click(form, u"optColumn0"_s);
          tick(form, u"chkPref5"_s, true);
          tick(form, u"chkPref6"_s, false);
      }},
     {"program-compno", [](QWidget* form) { tick(form, u"chkPref6"_s, true); }},
     {"program-hometown",
      [](QWidget* form) {
          tick(form, u"chkPref5"_s, false);
          tick(form, u"chkPref6"_s, false);
      }},
     {"program-double", [](QWidget* form) { click(form, u"optColumn1"_s); }},
     {"program-triple", [](QWidget* form) { click(form, u"optColumn2"_s); }}}};

// On A4 paper in a meet that seeds at random: the Triple layouts of A4 and the Single heat
// sheets of random seeding.
const ReportScreen a4Screens[] = {
    {"mnuRptResults", "frmRptResults", "cmdCreateReport", "cmdClose",
     {{"results-triple-a4",
       [](QWidget* form) {
           click(form, u"cmdSelectAll"_s);
           click(form, u"optColumn2"_s);
       }}}},
    {"mnuRptMeetProgram", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
     {{"program-random",
       [](QWidget* form) {
           click(form, u"cmdSelectAll"_s);
           click(form, u"optColumn0"_s);
           tick(form, u"chkPref5"_s, true);
           tick(form, u"chkPref6"_s, false);
       }},
      {"program-triple-a4", [](QWidget* form) { click(form, u"optColumn2"_s); }}}},
};

// The other printouts of the Reports menu, each screen opened once for its printouts.
const ReportScreen otherScreens[] = {
    {"mnuRptPsychSheet", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
     {{"perflist",
       [](QWidget* form) {
           click(form, u"cmdSelectAll"_s);
           click(form, u"optStdorUnConv2"_s);
       }}}},
    {"mnuRptFinishLineSheets", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
     {{"finishsheets",
       [](QWidget* form) {
           click(form, u"cmdSelectAll"_s);
           tick(form, u"chkPref4"_s, true);
       }},
      {"finishsheets-noseed", [](QWidget* form) { tick(form, u"chkPref4"_s, false); }}}},
    {"mnuRptFieldScoreSheets", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
     {{"scoresheets", [](QWidget* form) { click(form, u"cmdSelectAll"_s); }}}},
    {"mnuRptLapTimer", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
     {{"lapsheets", [](QWidget* form) { click(form, u"cmdSelectAll"_s); }}}},
    {"mnuRptEntries", "frmRptEntries", "cmdOk", "cmdCancel",
     {{"entries-athlete",
       [](QWidget* form) {
           click(form, u"optTeamorAth1"_s);
           click(form, u"optEvtDesc0"_s);
           click(form, u"optStartTime2"_s);
       }},
      {"entries-athletetimes", [](QWidget* form) { click(form, u"optStartTime0"_s); }},
      {"entries-athletespread", [](QWidget* form) { click(form, u"optEvtDesc2"_s); }},
      {"entries-team",
       [](QWidget* form) {
           click(form, u"optTeamorAth0"_s);
           click(form, u"optEvtDesc0"_s);
           click(form, u"optStartTime2"_s);
       }},
      {"entries-teamtimes", [](QWidget* form) { click(form, u"optStartTime0"_s); }},
      {"entries-teamspread", [](QWidget* form) { click(form, u"optEvtDesc2"_s); }},
      {"entries-two",
       [](QWidget* form) {
           click(form, u"optTeamorAth1"_s);
           type(form, u"txtAthPerPage"_s, u"2"_s);
       }},
      {"entries-three", [](QWidget* form) { type(form, u"txtAthPerPage"_s, u"3"_s); }}}},
    {"mnuRptAthlete", "frmRptAth", "cmdOk", "cmdCancel",
     {{"roster",
       [](QWidget* form) {
           click(form, u"optAthReport1"_s);
           tick(form, u"chkRost4"_s, false);
           click(form, u"optBasic1"_s);
       }},
      {"roster-2col", [](QWidget* form) { click(form, u"optBasic2"_s); }},
      {"roster-detailed", [](QWidget* form) { click(form, u"optBasic3"_s); }},
      {"roster-team",
       [](QWidget* form) {
           tick(form, u"chkRost4"_s, true);
           click(form, u"optBasic1"_s);
       }},
      {"roster-team2col", [](QWidget* form) { click(form, u"optBasic2"_s); }},
      {"roster-teamdetailed", [](QWidget* form) { click(form, u"optBasic3"_s); }},
      {"roster-4col", [](QWidget* form) { click(form, u"optAthReport2"_s); }},
      {"roster-address", [](QWidget* form) { click(form, u"optAthReport3"_s); }}}},
    {"mnuRptTeam", "frmRptTeams", "cmdOk", "cmdCancel",
     {{"teams",
       [](QWidget* form) {
           click(form, u"optTeamReport1"_s);
           click(form, u"optBasic1"_s);
       }},
      {"teams-2col", [](QWidget* form) { click(form, u"optBasic2"_s); }},
      {"teams-count", [](QWidget* form) { click(form, u"optBasic3"_s); }},
      {"teams-contacts", [](QWidget* form) { click(form, u"optTeamReport2"_s); }},
      {"teams-address", [](QWidget* form) { click(form, u"optTeamReport3"_s); }},
      {"teams-fees", [](QWidget* form) { click(form, u"optTeamReport4"_s); }}}},
    {"mnuRptMeetCheckin", "frmRptCheckin", "cmdCreateReport", "cmdClose",
     {{"checkin",
       [](QWidget* form) {
           click(form, u"cmdSelectAll"_s);
           tick(form, u"chkOneEvtPerPage"_s, false);
       }},
      {"checkin-event", [](QWidget* form) { tick(form, u"chkOneEvtPerPage"_s, true); }}}},
    {"mnuRptMeetSummary", "frmRptMeetSummary", "cmdOk", "cmdCancel",
     {{"summary-team",
       [](QWidget* form) {
           click(form, u"optReportType0"_s);
           click(form, u"optTeamorAth0"_s);
       }},
      {"summary-athlete", [](QWidget* form) { click(form, u"optTeamorAth1"_s); }},
      {"summary-page", [](QWidget* form) { tick(form, u"chkRost0"_s, true); }},
      {"summary-totals",
       [](QWidget* form) {
           tick(form, u"chkRost0"_s, false);
           click(form, u"optReportType1"_s);
       }}}},
    {"mnuRptEvent", "frmRptEvt", "cmdOk", "cmdCancel",
     {{"events",
       [](QWidget* form) {
           click(form, u"optEvtReport1"_s);
           tick(form, u"chkEvt1"_s, true);
       }},
      {"events-plain", [](QWidget* form) { tick(form, u"chkEvt1"_s, false); }},
      {"events-detailed", [](QWidget* form) { click(form, u"optEvtReport2"_s); }},
      {"events-comments", [](QWidget* form) { click(form, u"optEvtReport3"_s); }}}},
    {"mnuRptMedalCount", "frmRptMedalCount", "cmdOk", "cmdCancel", {{"medals", {}}}},
    {"mnuRptSessions", "frmRptSession", "cmdOk", "cmdCancel", {{"sessions", {}}}},
    {"mnuRptWarmupSheet", "frmRptSession", "cmdOk", "cmdCancel", {{"warmup", {}}}},
    {"mnuRptAdministrative", "frmRptAdmin", "cmdOk", "cmdCancel", {{"statistics", {}}}},
    {"mnuRptMultiTables", "frmRptMultiTables", "cmdOk", "cmdCancel",
     {{"tables",
       [](QWidget* form) {
           click(form, u"optSex1"_s);
           type(form, u"txtStartPoint"_s, u"1000"_s);
       }}}},
};

const WalkRegistration meetHeadingWalks{
    // Reports, Scores: the team scores in one column and in two, and the individual scores.
    {u"headingscores"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         for (const char* type : {"OptTeamIndiv0", "OptTeamIndiv2", "OptTeamIndiv1"}) {
             const QString option = QString::fromLatin1(type);
             printFromPreview(window, prompt, u"mnuRptTeamScores"_s, u"frmRptScores"_s, option + u".pdf"_s, u"cmdCreateReport"_s,
                       u"cmdClose"_s, [option](QWidget* form) {
                           click(form, u"cmdSelectAll"_s);
                           click(form, option);
                       });
         }
     }},
    // Reports, Results and Meet Program in every layout; Run, the List of the dash.
    {u"headingresults"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         printEach(window, prompt, resultsScreen);
         printEach(window, prompt, programScreen);
         onRunScreen(window, [](QWidget* run) {
             printPreviewTo(outPath(u"runlist.pdf"_s));
             chooseEventRow(run, 1);
             click(run, u"cmdList"_s);
             settle();
         });
     }},
    // Every other printout of the Reports menu.
    {u"headingmenus"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         for (const ReportScreen& screen : otherScreens)
             printEach(window, prompt, screen);
     }},
    // The printouts of A4 paper and of random seeding.
    {u"headinga4"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         for (const ReportScreen& screen : a4Screens)
             printEach(window, prompt, screen);
     }},
    // Reports, Scores of a double dual meet.
    {u"headingdual"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         printFromPreview(window, prompt, u"mnuRptTeamScores"_s, u"frmRptScores"_s, u"dualscores.pdf"_s, u"cmdCreateReport"_s,
                   u"cmdClose"_s, [](QWidget* form) { click(form, u"cmdSelectAll"_s); });
     }},
    // Events, Records: the records of the selected tag, then of every tag; Events, Time/Mark
    // Standards: the standards report.
    {u"headingevents"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdRecords"_s); });
         });
         expect(u"frmRecords"_s, [&prompt](QWidget* screen) {
             printOnceSettled(screen, prompt, u"recordsonetag.pdf"_s, [screen, &prompt] {
                 click(screen, u"chkSelectedTag"_s);
                 printOnceSettled(screen, prompt, u"records.pdf"_s, [screen] { click(screen, u"cmdClose"_s); });
             });
         });
         printPreviewTo(outPath(u"recordsonetag.pdf"_s));
         printPreviewTo(outPath(u"records.pdf"_s));
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdTimeStds"_s); });
         });
         expect(u"frmTimeStd"_s, [&prompt](QWidget* screen) {
             printOnceSettled(screen, prompt, u"timestds.pdf"_s, [screen] { click(screen, u"cmdClose"_s); });
         });
         printPreviewTo(outPath(u"timestds.pdf"_s));
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
     }},
    // Reports, Generic Forms: the entry form, the finish-line sheet and the field sheets of
    // vertical events and of jumps; Reports, About.
    {u"headinggeneric"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         printFromPreview(window, prompt, u"mnuRptGenericFormsEntry"_s, u"frmGenericEntryQuestions"_s, u"entryform.pdf"_s,
                   u"cmdOk"_s, u"cmdCancel"_s);
         printGenericFinishLineSheet(window, u"finishline.pdf"_s);
         printEachMenuCommand(window, {"mnuRptGenericFormsVertical", "mnuRptGenericFormsHorizJumps", "mnuRptAboutZorv"});
     }},
};

// A meet of two days at Riverside Stadium under a name as long as a meet's name may be, that
// shows its athletes' home towns: two teams scored in a men's and a women's dash, run in one heat
// each, a record and a time standard of the men's; a mile and a high jump of one entrant each,
// seeded; all in the Friday session.
constexpr const char* MeetName = "Valley Schools Outdoor Track and Field Champs";
void addLongNamedMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET Meet_name1 = ?, Meet_location = ?, Meet_start = ?, Meet_end = ?, show_hometownandteam = 1"_s,
                 {QString::fromLatin1(MeetName), u"Riverside Stadium"_s, QDate(2027, 6, 10), QDate(2027, 6, 11)});
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 men = addEvent(file, {{"Event_no", 3}, {"Event_stat", "S"}, {"Score_event", true},
                                       {"Comm_1", "Lane draw at check-in"}});
    const qint64 women = addEvent(file, {{"Event_no", 4}, {"Event_gender", "F"}, {"Event_sex", "W"}, {"Event_stat", "S"},
                                         {"Score_event", true}});
    const QVariantMap first{{"Fin_heat", 1}, {"Fin_lane", 1}, {"Fin_Time", 10.91}, {"ConvSeed_time", 11.0}};
    QVariantMap second = first;
    second.insert({{"Fin_lane", 2}, {"Fin_Time", 11.24}, {"ConvSeed_time", 11.3}});
    QVariantMap ames = first, best = second, dunn = first;
    ames.insert({{"Ev_score", 10.0}, {"Fin_place", 1}});
    best.insert({{"Ev_score", 8.0}, {"Fin_place", 2}});
    dunn.insert({{"Ev_score", 10.0}, {"Fin_place", 1}, {"Fin_Time", 12.05}});
    addEntrant(file, men, u"Ames"_s, ames, {{"Ath_Sex", "M"}, {"Team_no", hawks}});
    addEntrant(file, men, u"Best"_s, best, {{"Ath_Sex", "M"}, {"Team_no", owls}});
    addEntrant(file, women, u"Dunn"_s, dunn, {{"Ath_Sex", "F"}, {"Team_no", owls}});
    const qint64 mile = addEvent(file, {{"Event_no", 5}, {"Event_dist", 1600.0}});
    addEntrant(file, mile, u"Cole"_s, {{"Fin_heat", 1}, {"Fin_lane", 1}, {"ConvSeed_time", 265.0}},
               {{"Ath_Sex", "M"}, {"Team_no", hawks}});
    const qint64 highJump = addEvent(file, {{"Event_no", 6}, {"Event_stroke", "K"}, {"Event_dist", 0.0}, {"Trk_Field", "F"},
                                            {"Num_prelanes", 8}});
    addEntrant(file, highJump, u"Gray"_s, {{"Fin_heat", 1}, {"Fin_lane", 1}}, {{"Ath_Sex", "M"}, {"Team_no", owls}});
    addMeetRow(file, u"Dualteams"_s, {{"team_gender", "M"}, {"ateam_no", hawks}, {"bteam_no", owls}});
    const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "Meet"}, {"tag_flag", "*"}});
    addMeetRow(file, u"RecordsbyEvent"_s, {{"tag_ptr", tag}, {"event_ptr", men}, {"low_age", 0}, {"high_Age", 109},
                                           {"tag_gender", "M"}, {"Record_Time", 10.12}, {"Record_Holder", "Quick Quinn"}});
    const qint64 standard = addMeetRow(file, u"TagNames"_s, {{"tag_name", "Q"}, {"for_timestd", true}});
    addMeetRow(file, u"TimeStd"_s, {{"tag_ptr", standard}, {"tag_gender", "M"}, {"event_ptr", men}, {"low_age", 0},
                                    {"high_Age", 109}, {"tag_time", 11.5}});
    const qint64 friday = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday"}});
    int order = 0;
    for (qint64 event : {men, women, mile, highJump})
        addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", event}, {"Sess_rnd", "F"}, {"Sess_order", ++order}});
}

// Days first, the heading holds on one line of a portrait page in the results' type; years first,
// its dates are longer and it takes two.
class MeetHeading : public EndToEnd, public ::testing::WithParamInterface<Locale> {};

TEST_P(MeetHeading, EveryPrintoutHeadsItsPagesWithTheMeetsLongNameAndBothDatesWhole)
{
    const Locale& locale = GetParam();
    ASSERT_TRUE(run(u"first"_s, locale));
    addLongNamedMeet(meet());
    ASSERT_TRUE(run(u"headingscores"_s, locale));
    ASSERT_TRUE(run(u"headingevents"_s, locale));
    ASSERT_TRUE(run(u"headinggeneric"_s, locale));
    // The run screen lists in the Single layout.
    files::writeLines(QDir(programFolder()).filePath(u"runrptpref.mem"_s), {u"3"_s});
    ASSERT_TRUE(run(u"headingresults"_s, locale));
    ASSERT_TRUE(run(u"headingmenus"_s, locale));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET meet_meetstyle = 3"_s);
    }
    ASSERT_TRUE(run(u"headingdual"_s, locale));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET random_select = 1"_s);
    }
    usePaper(2);
    ASSERT_TRUE(run(u"headinga4"_s, locale));

    const QLocale system(QString::fromLatin1(locale.name).section(u'.', 0, 0));
    const QString heading = QString::fromLatin1(MeetName) + u" - "_s + system.toString(QDate(2027, 6, 10), QLocale::ShortFormat)
                            + u" to "_s + system.toString(QDate(2027, 6, 11), QLocale::ShortFormat);
    // Each printout with a text of its own that follows the heading block; the sheets that hold a
    // set number of lines or cards to a page with the number of their pages.
    const struct {
        const char* pdf;
        const char* title;
        int pages = 0;        // checked where set
        bool located = true;  // the location's line under the heading
    } printouts[] = {
        {"OptTeamIndiv0", "Team Rankings - Through Event 4"},
        {"OptTeamIndiv2", "Team Rankings - Through Event 4"},
        {"OptTeamIndiv1", "Individual Rankings - Through Event 4"},
        {"dualscores", "Dual Meet Scores"},
        {"recordsonetag", "Quick Quinn"},
        {"records", "Quick Quinn"},
        {"timestds", "Time Standards Report"},
        {"entryform", "Meet Entry Form"},
        {"finishline", "Finish Line Sheet"},
        {"mnuRptGenericFormsVertical", "High Jump / Pole Vault"},
        {"mnuRptGenericFormsHorizJumps", "Long Jump / Triple Jump"},
        {"mnuRptAboutZorv", "Velmora Options"},
        {"results-courier", "Ames, Pat"},
        {"results-single", "Ames, Pat"},
        {"results-records", "Ames, Pat"},
        {"results-double", "Ames, Pat"},
        {"results-triple", "Ames, Pat"},
        {"results-triple-a4", "Ames, Pat"},
        {"runlist", "Ames, Pat"},
        {"program-single", "Ames, Pat"},
        {"program-compno", "Ames, Pat"},
        {"program-hometown", "Ames, Pat"},
        {"program-double", "Ames, Pat"},
        {"program-triple", "Ames, Pat"},
        {"program-random", "Ames, Pat"},
        {"program-triple-a4", "Ames, Pat"},
        {"perflist", "Ames, Pat"},
        {"finishsheets", "Ames, Pat", 3, false},
        {"finishsheets-noseed", "Ames, Pat", 3, false},
        {"scoresheets", "Gray, Pat", 1, false},
        {"lapsheets", "Cole, Pat", 1, false},
        {"entries-athlete", "Ames, Pat"},
        {"entries-athletetimes", "Ames, Pat"},
        {"entries-athletespread", "Ames, Pat"},
        {"entries-team", "Ames, Pat"},
        {"entries-teamtimes", "Ames, Pat"},
        {"entries-teamspread", "Ames, Pat"},
        {"entries-two", "Pat Best", 3},
        {"entries-three", "Pat Cole", 2},
        {"roster", "Ames, Pat"},
        {"roster-2col", "Ames, Pat"},
        {"roster-detailed", "Ames, Pat"},
        {"roster-team", "Ames, Pat"},
        {"roster-team2col", "Ames, Pat"},
        {"roster-teamdetailed", "Ames, Pat"},
        {"roster-4col", "Ames, Pat"},
        {"roster-address", "Ames, Pat"},
        {"teams", "Hawks"},
        {"teams-2col", "Hawks"},
        {"teams-count", "Hawks"},
        {"teams-contacts", "Hawks"},
        {"teams-address", "Hawks"},
        {"teams-fees", "Hawks"},
        {"checkin", "Dunn, Pat"},
        {"checkin-event", "Ames, Pat"},
        {"summary-team", "Ames, Pat"},
        {"summary-athlete", "Ames, Pat"},
        {"summary-page", "Pat Ames"},
        {"summary-totals", "All Teams"},
        {"events", "Men 100 Meter Dash"},
        {"events-plain", "Men 100 Meter Dash"},
        {"events-detailed", "Men 100 Meter Dash"},
        {"events-comments", "Lane draw at check-in"},
        {"medals", "Owls"},
        {"sessions", "Men 100 Meter Dash"},
        {"warmup", "Friday"},
        {"statistics", "Men 100 Meter Dash"},
        // The 57th line of the first page's first column, on that page.
        {"tables", "10,96", 2},
    };
    for (const auto& printout : printouts) {
        const QString pdf = QDir(out()).filePath(QString::fromLatin1(printout.pdf) + u".pdf"_s);
        const QString text = pdfText(pdf, 1);
        const QString words = text.simplified();
        EXPECT_TRUE(words.startsWith(heading + (printout.located ? u" Riverside Stadium "_s : u" "_s))
                    && words.indexOf(QString::fromLatin1(printout.title)) > heading.size() && !text.contains(u"\u2026"_s))
            << printout.pdf << ": " << heading.toStdString() << '\n' << text.toStdString();
        if (printout.pages) {
            const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
            EXPECT_EQ(pages.size(), printout.pages) << printout.pdf;
            // Every page after the first is headed whole as the first is.
            for (qsizetype p = 1; p < pages.size(); ++p)
                EXPECT_TRUE(pages.at(p).simplified().startsWith(heading) && !pages.at(p).contains(u"\u2026"_s))
                    << printout.pdf << " page " << p + 1 << ": " << pages.at(p).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DateOrders, MeetHeading, ::testing::Values(dayFirstComma, yearFirstComma),
                         [](const auto& info) { return info.param.name[0] == 'd' ? "dayfirst" : "yearfirst"; });

} // namespace
} // namespace velmora::test
