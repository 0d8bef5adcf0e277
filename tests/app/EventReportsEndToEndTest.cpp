// Reports, Events, Sessions and Warm-up Report, as users reach them: from the Reports menu, the
// run screen, the Reports buttons of the events, sub-events and sessions screens; printed from
// the preview into PDF files and saved as a flat page.
#include "EndToEndSupport.h"

#include <QCheckBox>

namespace velmora::test {
namespace {

// The window just expected comes before those the walk expects later.
void comesNext()
{
    // The walks queue their later windows before the first one opens, so an expectation added from
    // inside a handler lands behind them. This moves the last entry to the front, so call it
    // straight after queueing exactly one window, while the list is not empty.
    expected().push_front(expected().back());
    // Dropped after the copy is at the front; popping first would lose the entry.
    expected().pop_back();
}

// On the event reports screen: chooses the report kind, ticks the entry count when asked and
// prints from the preview into `pdf`; Close hides the screen.
void printEvents(QWidget* form, ui::ScriptedPrompt& prompt, const QString& kind, const QString& pdf, bool entryCount = false)
{
    check(form->windowTitle() == u"Event Reports"_s, u"event reports caption "_s + form->windowTitle());
    // `kind` is the object name of an option button: the walks pass optEvtReport1 for the event
    // list, 2 for the detailed list and 3 for the comments.
    click(form, kind);
    // Clicks only when the state differs, because a click toggles and the box may already be
    // ticked. A screen without the box is passed over without failing.
    if (auto* count = child<QCheckBox>(form, u"chkEvt1"_s); count && count->isChecked() != entryCount)
        count->click();
    // Must be set up before OK is pressed, and directly before comesNext(), which takes the newest
    // expectation.
    printPreviewTo(pdf);
    comesNext();
    // The zero timer lets this handler return first, so OK is pressed from the screen's own event
    // loop and the preview it opens can be handled. With `form` as context, the timer does not
    // fire once the form is destroyed.
    QTimer::singleShot(0, form, [form, &prompt] {
        click(form, u"cmdOk"_s);
        // The prompt is not cleared here, so in a walk that prints twice the second check also
        // catches a message left by the first.
        check(prompt.texts().isEmpty(), u"the event report said nothing: "_s + prompt.texts().join(u'|'));
        click(form, u"cmdCancel"_s);
        check(!form->isVisible(), u"Close hides the event reports screen"_s);
    });
}

// On the sessions report screen of the given caption: ticks the counts when there are any,
// prints from the preview into `pdf` (or saves the flat page as `page`) and closes it.
void createSessionReport(QWidget* form, ui::ScriptedPrompt& prompt, const QString& caption, const QString& pdf,
                         const QString& page = QString())
{
    // One form serves both reports; its caption is what tells the sessions report from the warm-up
    // report.
    check(form->windowTitle() == caption, u"sessions report caption "_s + form->windowTitle());
    auto* sessions = child<QTableView>(form, u"TDBGridSess"_s);
    // Two rows means the meet must hold exactly one session, as addSchedule() leaves it.
    check(sessions && sessions->model()->rowCount() == 2, u"the session list holds All Sessions and Friday"_s);
    if (sessions)
        check(sessions->model()->index(0, 3).data().toString() == u"All Sessions"_s, u"row 1 is All Sessions"_s);
    // A hidden box is left alone, so the same helper works where the screen offers no counts.
    if (auto* counts = child<QCheckBox>(form, u"chkRost1"_s); counts && counts->isVisible() && !counts->isChecked())
        counts->click();
    // The flat page is ticked exactly when `page` is given, so a tick left by an earlier pass
    // cannot turn a PDF run into a page run.
    if (auto* flat = child<QCheckBox>(form, u"chkRost2"_s); flat && flat->isChecked() != !page.isEmpty())
        flat->click();
    if (page.isEmpty())
        printPreviewTo(pdf);
    else
        chooseFile(page);
    // Whichever branch ran, its expectation has to be met before the windows the walk has already
    // queued.
    comesNext();
    // `page` is captured by value because the handler's string is gone by the time the timer
    // fires; `prompt` is a reference and must outlive it.
    QTimer::singleShot(0, form, [form, &prompt, page] {
        click(form, u"cmdOk"_s);
        if (page.isEmpty())
            check(prompt.texts().isEmpty(), u"the sessions report said nothing: "_s + prompt.texts().join(u'|'));
        else
            check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"HTML File successfully copied to:"_s),
                  u"only the page's copy is told: "_s + prompt.texts().join(u'|'));
        // The page's copy message is expected, so it is removed here; a later pass with the same
        // prompt then counts its messages from zero.
        prompt.clear();
        click(form, u"cmdCancel"_s);
        check(!form->isVisible(), u"Close closes the sessions report screen"_s);
    });
}

// The tests start these walks by name through run(), so a name changed here must be changed there
// too.
const WalkRegistration eventReportWalks{
    // Reports, Events: the event list with its entry counts.
    {u"eventlist"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptEvt"_s, [&prompt](QWidget* form) {
             printEvents(form, prompt, u"optEvtReport1"_s, outPath(u"eventlist.pdf"_s), true);
         });
         menu(window, u"mnuRptEvent"_s);
     }},
    // Events, Reports: the detailed event list; the sub-events screen's Reports: the comments.
    {u"eventsetupreports"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // A screen that comes back after its child closes needs a further expectation. Here the
         // events screen is met three times: to open the report, to open the sub-events, and to be
         // closed.
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdPrintEvt"_s); });
         });
         expect(u"frmRptEvt"_s, [&prompt](QWidget* form) {
             printEvents(form, prompt, u"optEvtReport2"_s, outPath(u"detailed.pdf"_s));
         });
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdMultiEvents"_s); });
         });
         expect(u"frmEventMulti"_s, [](QWidget* multi) {
             QTimer::singleShot(0, multi, [multi] { click(multi, u"cmdPrintEvt"_s); });
         });
         expect(u"frmRptEvt"_s, [&prompt](QWidget* form) {
             // Has to come before printEvents(), which picks another kind: the detailed list
             // chosen in the first pass should still be selected.
             check(child<QAbstractButton>(form, u"optEvtReport2"_s)->isChecked(), u"the screen kept its choice"_s);
             printEvents(form, prompt, u"optEvtReport3"_s, outPath(u"comments.pdf"_s));
         });
         expect(u"frmEventMulti"_s, [](QWidget* multi) { click(multi, u"cmdClose"_s); });
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
     }},
    // The run screen's Reports, Events.
    {u"runeventreport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 // The run screen's commands are menu actions rather than buttons, so they are
                 // looked up as QAction and triggered.
                 auto* item = run->findChild<QAction*>(u"mnuRunEventRpt"_s);
                 check(item != nullptr, u"the run screen has its Events report"_s);
                 if (item)
                     item->trigger();
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
                 check(!run->isVisible(), u"Close hides the run screen"_s);
             });
         });
         // Queued after the run screen's handler but before the menu opens that screen, so it is
         // already waiting when the handler triggers the report.
         expect(u"frmRptEvt"_s, [&prompt](QWidget* form) {
             printEvents(form, prompt, u"optEvtReport1"_s, outPath(u"runevents.pdf"_s));
         });
         menu(window, u"mnuRun"_s);
     }},
    // Events, Sessions, Reports: the sessions report with its counts.
    {u"sessionreport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdSessions"_s); });
         });
         expect(u"frmSessions"_s, [](QWidget* sessions) {
             QTimer::singleShot(0, sessions, [sessions] { click(sessions, u"cmdPrintSess"_s); });
         });
         expect(u"frmRptSession"_s, [&prompt](QWidget* form) {
             createSessionReport(form, prompt, u"Sessions Report"_s, outPath(u"sessions.pdf"_s));
         });
         expect(u"frmSessions"_s, [](QWidget* sessions) { click(sessions, u"cmdClose"_s); });
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
     }},
    // Reports, Warm-up Report printed, then saved as a flat page; Reports, Sessions afterwards
    // is the sessions report again.
    {u"warmup"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptSession"_s, [&prompt](QWidget* form) {
             // The session starts at 10:00, so 45 minutes gives the 09:15 AM that the test looks
             // for in both the PDF and the page.
             type(form, u"txtMinutes"_s, u"45"_s);
             createSessionReport(form, prompt, u"Warm-up Report"_s, outPath(u"warmup.pdf"_s));
         });
         menu(window, u"mnuRptWarmupSheet"_s);
         expect(u"frmRptSession"_s, [&prompt](QWidget* form) {
             // Nothing is typed in this pass; the value has to come from the previous opening of
             // the screen.
             check(text(form, u"txtMinutes"_s) == u"45"_s, u"the minutes were kept: "_s + text(form, u"txtMinutes"_s));
             createSessionReport(form, prompt, u"Warm-up Report"_s, QString(), outPath(u"Warmup.htm"_s));
         });
         menu(window, u"mnuRptWarmupSheet"_s);
         // Opened after two warm-up passes to show that the caption does not stick; it is
         // cancelled without making a report.
         expect(u"frmRptSession"_s, [](QWidget* form) {
             check(form->windowTitle() == u"Sessions Report"_s, u"the sessions report follows: "_s + form->windowTitle());
             click(form, u"cmdCancel"_s);
         });
         menu(window, u"mnuRptSessions"_s);
     }},
    // Reports, Sessions and Warm-up Report in a meet without sessions.
    {u"nosessions"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // No window is expected: both commands should stop at a message, and the list below is
         // compared in the order of these two calls.
         menu(window, u"mnuRptSessions"_s);
         menu(window, u"mnuRptWarmupSheet"_s);
         check(prompt.texts() == QStringList{u"No sessions have been set-up, so cannot create a session report !"_s,
                                             u"No sessions have been set-up, so cannot create a warm-up report !"_s},
               u"both refuse: "_s + prompt.texts().join(u'|'));
     }},
};

// Two teams, a dash with entries, a relay, a decathlon with a commented sub-event, and a
// Friday session holding the dash, the relay and the pole vault.
void addSchedule(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    // The apostrophe, ampersand and angle brackets are there to test escaping in the flat page;
    // the PDF must show them as typed.
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "O'Neil & <Co>"}, {"Team_short", "ONeil"}, {"Team_abbr", "ONC"}});
    // The fee is stored in ten-thousandths: 40000 is printed as 4,00 under the comma settings.
    const qint64 dash = addEvent(file, {{"Event_no", 3}, {"Entry_fee", 40000}, {"Comm_1", "Lane draw at check-in"}});
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    const qint64 deca = addEvent(file, {{"Event_no", 20}, {"Trk_Field", "M"}, {"Event_stroke", "1"}, {"Event_stat", "U"}});
    // Tied to the decathlon by Event_ptr; its own key goes into the session item's Multi_ptr. The
    // comments report shows it as "- #8" under #20.
    const qint64 vault = addMeetRow(file, u"Eventmulti"_s, {{"Event_ptr", deca}, {"MultiEvent_no", 8}, {"Event_dist", 0.0},
                                                           {"Event_stroke", "L"}, {"Event_stat", "U"}, {"Num_finlanes", 8},
                                                           {"Comm_1", "Poles checked at the pit"}});
    // Despite its name this counts lanes: Ames, Best and Cole get lanes 1, 2 and 3, all in heat 1.
    int heat = 0;
    for (const auto& [last, team] : {std::pair{"Ames", hawks}, {"Best", owls}, {"Cole", hawks}})
        addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", ++heat}},
                   {{"Ath_Sex", "M"}, {"Team_no", team}});
    // The relay has no named runners, so the athlete totals stay at the three dash entrants.
    addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", owls}, {"Team_ltr", "A"}, {"Fin_heat", 1}, {"Rel_sex", "M"}});
    // The start is in seconds after midnight, 36000 being 10:00. The day is a number counted from
    // the meet's start, so day 1 prints as Thursday 3/5/2026 whatever the session's name says.
    const qint64 friday = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday Heats"},
                                                          {"Sess_starttime", 10 * 3600}});
    int order = 0;
    // Multi_ptr is 0 for a plain event. The first pair fixes the element type for the braced ones
    // after it, hence the explicit qint64 zeros.
    for (const auto& [eventPtr, multiPtr] : {std::pair{dash, qint64(0)}, {relay, qint64(0)}, {deca, vault}})
        addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", eventPtr}, {"Multi_ptr", multiPtr},
                                         {"Sess_rnd", "F"}, {"Sess_order", ++order}, {"Start_time", "10:30"}, {"am_pm", "AM"}});
}

void expectIn(const QString& text, std::initializer_list<const char*> expected)
{
    // Tests presence, not order, and goes on after a miss so that one run lists all the missing
    // texts.
    for (const char* e : expected)
        EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << '\n' << text.toStdString();
}

TEST_F(EndToEnd, EventReportsArePrintedFromTheMenuTheRunScreenAndTheEventScreens)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    // The first walk has to have made the meet before rows can be added to it, and the report
    // walks need those rows.
    addSchedule(meet());
    ASSERT_TRUE(run(u"eventlist"_s, dayFirstComma));
    expectIn(pdfText(QDir(out()).filePath(u"eventlist.pdf"_s)),
             {"Event List-By Event Number", "#3", "Men 100 Meter Dash", "#9", "Men 4x100 Meter Relay", "Entries"});
    ASSERT_TRUE(run(u"eventsetupreports"_s, dayFirstComma));
    expectIn(pdfText(QDir(out()).filePath(u"detailed.pdf"_s)),
             {"Event List - Detailed", "Men 100 Meter Dash", "4,00", "Not Scr", "Finals Set-up", "Finals Seeded"});
    const QString comments = pdfText(QDir(out()).filePath(u"comments.pdf"_s));
    expectIn(comments, {"Event Comments", "#3", "Lane draw at check-in", "#20", "- #8", "Poles checked at the pit"});
    // Comments follow event number: the dash is #3, the vault belongs to #20.
    EXPECT_LT(comments.indexOf(u"Lane draw"_s), comments.indexOf(u"Poles checked"_s));
    ASSERT_TRUE(run(u"runeventreport"_s, monthFirst));
    expectIn(pdfText(QDir(out()).filePath(u"runevents.pdf"_s)), {"Event List-By Event Number", "Men 100 Meter Dash"});
}

TEST_F(EndToEnd, SessionReportsComeFromTheSessionsScreenAndTheReportsMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    // Must run before addSchedule(), which adds the session that would make both refusals
    // disappear.
    ASSERT_TRUE(run(u"nosessions"_s, monthFirst));
    addSchedule(meet());
    ASSERT_TRUE(run(u"sessionreport"_s, monthFirst));
    expectIn(pdfText(QDir(out()).filePath(u"sessions.pdf"_s)),
             {"Session Report", "Friday Heats", "Day 1 - Thursday 3/5/2026", "#3", "Men 100 Meter Dash", "Finals",
              "10:30 AM", "#9", "Men 4x100 Meter Relay", "Athlete Count: 3", "Entry / Heat Totals:"});
    QStringList options;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsession.mem"_s), &options));
    // The whole list is compared, so an added, dropped or reordered option line fails. It is read
    // before the warm-up walk uses the same screen with other minutes.
    EXPECT_EQ(options, (QStringList{u"-1"_s, u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"60"_s, u"0"_s}));

    ASSERT_TRUE(run(u"warmup"_s, monthFirst));
    expectIn(pdfText(QDir(out()).filePath(u"warmup.pdf"_s)),
             {"Warm-up Sheet", "Warm-up Starts at 09:15 AM", "Friday Heats", "HAWK", "Hawks", "O'Neil & <Co>",
              "Total Athletes: 3"});
    QStringList page;
    ASSERT_TRUE(files::readLines(QDir(out()).filePath(u"Warmup.htm"_s), &page));
    const QString body = page.join(u'\n');
    // The padding after the team code is part of the match, and the apostrophe stays as it is
    // while the ampersand and brackets become entities.
    EXPECT_TRUE(body.contains(u"ONC    O'Neil &amp; &lt;Co&gt;"_s)) << body.toStdString();
    EXPECT_TRUE(body.contains(u"Warm-up Starts at 09:15 AM"_s)) << body.toStdString();
}

} // namespace
} // namespace velmora::test
