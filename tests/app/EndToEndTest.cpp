// The program as users start it: every run is a child process that starts the program through
// main()'s own wiring (app::runProgram) with a fresh home folder, no keyring service and the
// offscreen platform, walks a user path through the menus and ends through File, Exit. The
// test around it reads back what stays on disk: the meet, the settings file, the printouts.
// A command that becomes reachable from the menus gets its user path here, as a walk.
#include "EndToEndSupport.h"

#include "support/DamagedPages.h"

#include <QSet>

namespace velmora::test {
namespace {

// Pairs a name with the act a child process performs once its main window is up. The tests below
// start an act by that name through run(), so the two spellings have to agree. An act assumes the
// meet its test has prepared in the file beforehand: row numbers, counts and names checked in a
// walk come from the rows that test wrote. The table is filled while static objects are
// initialised, before any test body runs.
const WalkRegistration mainWalks{
    // First start in a fresh home folder, then a new meet through File, Open / New.
    {u"first"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // Looked at before any command is given, since opening the meet below changes the title.
         // The single quotes belong to the title's text, so they are part of what is compared.
         check(window.windowTitle().endsWith(u"'No Database Open'"_s), u"first start shows no meet"_s);
         // The windows come up inside the menu call further down, which comes back with the meet
         // open. The file, the log-in, the set-up and the start-up answer are therefore all put in
         // place first, in the order the program asks for them.
         chooseFile(meetFile());
         logIn();
         // The first argument is the name the set-up is to show, empty for a new meet, and the
         // second the name to leave in it. The backup walk leans on this pair: it finds one name,
         // leaves another, and later looks for the first again.
         meetSetup(QString(), u"Spring Relays"_s);
         // The new meet's start-up proposes the first day as the age-up date.
         expect(u"frmMeetDesc2"_s, [](QWidget* startup) {
             // The expected date text comes from the child's environment, not from the walk. The
             // same walk can so be run for month-first, day-first and year-first systems, each
             // with its own spelling of the same day.
             check(text(startup, u"txtCalcDate"_s) == env("E2E_START"),
                   u"the start-up proposes "_s + env("E2E_START") + u", not "_s + text(startup, u"txtCalcDate"_s));
             click(startup, u"cmdOk"_s);
             // A refused OK would leave the window open. Checking here names the window that
             // refused, where the title check after the menu call would just report a meet that is
             // not open.
             check(!startup->isVisible(), u"the start-up took its OK"_s);
         });
         menu(window, u"mnuOpenDb"_s);
         check(window.windowTitle().contains(meetFile()), u"the new meet is open: "_s + window.windowTitle());
         // Option 3 is what a later start and the settings file are compared with: the reopen walk
         // expects PictureColor 3, and the restart test reads "3" on that setting's line. Changing
         // the option here means changing both.
         expect(u"frmColorPict"_s, [](QWidget* colours) {
             click(colours, u"optColor_3"_s);
             click(colours, u"cmdOk"_s);
         });
         menu(window, u"mnuColor"_s);
     }},
    // A later start: the most recent meet opens after the log-in, with its dates and the
    // program settings as they were left.
    {u"reopen"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // No command has been given yet at this point, so the title shows what the start itself
         // opened. That proves the last meet was remembered from the run before.
         check(window.windowTitle().contains(meetFile()), u"the last meet is open again: "_s + window.windowTitle());
         // E2E_DECIMAL_POINT is "1" when the system being played writes a point. Both sides are
         // booleans, so the check covers the two cases: a point where one is expected, and no
         // point where the system uses a comma.
         check(window.session().services().formats().decimalPoint == (env("E2E_DECIMAL_POINT") == u"1"_s),
               u"the system's decimal mark"_s);
         // The base country and the title colour are program settings and not part of the meet, so
         // they come back through the settings file. A reopened meet with a lost settings file
         // would pass the title check above and fail here.
         check(window.programSettings().BaseCountry == u"CAN"_s,
               u"the base country is kept: "_s + window.programSettings().BaseCountry);
         check(window.programSettings().PictureColor == 3, u"the title colour is kept"_s);
         // The same name stands for what is found and what is left, so this visit reads the stored
         // set-up without changing it. Later runs on the same meet can make the same visit again.
         meetSetup(u"Spring Relays"_s, u"Spring Relays"_s);
         menu(window, u"mnuMeetDesc"_s);
     }},
    // Every printout built so far, from the menu into the preview and from there to PDF.
    {u"print"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // This sheet is printed under a file name given here, finishline.pdf, and the test looks
         // for exactly that name. The sheets printed below get their file names from the menu
         // commands instead.
         printGenericFinishLineSheet(window, u"finishline.pdf"_s);
         // Each sheet lands in a PDF named after its command, such as mnuRptAboutZorv.pdf. The
         // test repeats this list of four commands to find the files, so a command added here
         // needs its name there as well.
         printEachMenuCommand(window, {"mnuRptGenericFormsVertical", "mnuRptGenericFormsHorizJumps",
                                       "mnuRptGenericFormsHorizThrows", "mnuRptAboutZorv"});
     }},
    // A backup, a change, and the restore that takes the change back.
    {u"backup"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The path of the archive is kept because the restore further down has to choose this
         // very file. The title is checked right after, since a backup that left the meet closed
         // would make the steps that follow meaningless.
         const QString zip = backUpMeet(window, prompt);
         check(window.windowTitle().contains(meetFile()), u"the meet is open after the backup"_s);

         // The change comes between the backup and the restore, so the two states can be told
         // apart. Without it a restore that did nothing would still show "Spring Relays" at the
         // end.
         meetSetup(u"Spring Relays"_s, u"Changed Name"_s);
         menu(window, u"mnuMeetDesc"_s);

         // The restore asks three things: what to do with the backup, which file it is, and a
         // question to confirm. All three answers are laid down before the menu command, because
         // that command runs the whole restore before it returns.
         expect(u"frmRestoreChoices"_s, [](QWidget* choices) {
             click(choices, u"optRestoreChoice0"_s); // replace the open meet
             click(choices, u"cmdOk"_s);
         });
         chooseFile(zip);
         // The scripted prompt hands out queued answers, so the Yes has to be there before the
         // question is put. Queued after the menu call it would be left over for a later question.
         prompt.queueAnswer(ui::Answer::Yes);
         menu(window, u"mnuRestoredb"_s);
         check(window.windowTitle().contains(meetFile()), u"the restored meet is open: "_s + window.windowTitle());
         // This is the proof of the restore: the set-up must show the name from before the change,
         // not "Changed Name". Opening the title alone would not tell them apart, since the file
         // name is the same in both states.
         meetSetup(u"Spring Relays"_s, u"Spring Relays"_s);
         menu(window, u"mnuMeetDesc"_s);
     }},
    // Set-up, Divisions and Set-up, Regions: a division and a region added through their dialogs.
    {u"divisions"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // The same window name is expected twice in this walk. The first meeting presses the
         // button that adds, which is cmdOk on this screen, and the second, once the dialog is
         // gone, leaves the screen by cmdCancel.
         expect(u"frmDivisionsSetup"_s, [](QWidget* screen) {
             // Add opens its dialog modally: clicked once this step has returned.
             QTimer::singleShot(0, screen, [screen] { click(screen, u"cmdOk"_s); });
         });
         expect(u"frmDivAddEdit"_s, [](QWidget* dialog) {
             // The caption says "Edit" although the division is new, and it carries the number the
             // record gets. The test then looks the record up under Div_no 11, so both rest on the
             // same number.
             check(dialog->windowTitle() == u"Edit Division #11"_s, u"the new division is #11: "_s + dialog->windowTitle());
             // The code is typed in small letters on purpose of the comparison: the test reads
             // "OP" from the table. The name, typed as "Open", is stored as it was typed.
             type(dialog, u"txtDivCode"_s, u"op"_s);
             type(dialog, u"txtDivName"_s, u"Open"_s);
             click(dialog, u"cmdOk"_s);
         });
         expect(u"frmDivisionsSetup"_s, [](QWidget* screen) { click(screen, u"cmdCancel"_s); });
         menu(window, u"mnuDivisionsSetup"_s);
         // The session's cache is read straight after the screen closes, with no reopening of the
         // meet. It counts one row more than the three codes named in the message, just as the
         // region cache below counts 6 for five regions.
         check(window.session().DivisionCache().rowCount() == 4, u"the division cache holds V, JV and OP"_s);

         // The region screen works like the division screen: cmdOk adds, and its dialog is modal.
         // The click is again posted with a zero timer, so the handler has returned before the
         // dialog opens and the dialog can be met by the next expectation.
         expect(u"frmRegionsSetUp"_s, [](QWidget* screen) {
             QTimer::singleShot(0, screen, [screen] { click(screen, u"cmdOk"_s); });
         });
         expect(u"frmRegAddEdit"_s, [](QWidget* dialog) {
             // Typed "ce" and stored as "CE" under region number 5, which is what the test
             // selects. Four regions are therefore there before this one is added.
             type(dialog, u"txtRegCode"_s, u"ce"_s);
             type(dialog, u"txtRegName"_s, u"Central"_s);
             click(dialog, u"cmdOk"_s);
         });
         expect(u"frmRegionsSetUp"_s, [](QWidget* screen) { click(screen, u"cmdCancel"_s); });
         menu(window, u"mnuRegionsSetup"_s);
         check(window.session().RegionCache().rowCount() == 6, u"the region cache holds the five regions"_s);
     }},
    // Set-up, Scoring Set-up: a point typed with the separator in use, then OK.
    {u"scoring"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // typeInGrid counts rows from 1 while column 0 holds the row's own label. Row 1, column 1
         // is thus the first place's individual score and row 2 the second's. The test finds 12.5,
         // 9 and 6 for places one to three: the 6 was not touched.
         expect(u"frmScoreSetup"_s, [](QWidget* screen) {
             typeInGrid(child<QTableView>(screen, u"TDBGridScoring"_s), 1, 1, u"12,5"_s);
             typeInGrid(child<QTableView>(screen, u"TDBGridScoring"_s), 2, 1, u"9"_s);
             click(screen, u"cmdOk"_s);
         });
         menu(window, u"mnuScoring"_s);
         // The flag tells a run screen that its points are out of date. It is checked right after
         // the OK, because the run screen is not opened in this walk and nothing else would show
         // that the change was announced.
         check(window.session().Reload().ScoringPointsChanged, u"the run screen reloads its points"_s);

         // Entry / Scoring Preferences: two scorers per team, then the double dual pairings of
         // this double-dual meet from the preferences' own button.
         expect(u"frmScoringPrefTab"_s, [](QWidget* prefs) {
             // The labels have no names to go by here, so the texts of all of them are collected
             // and the expected caption is looked for among them. On a failure the message lists
             // just the captions with "Maximum" in them, which keeps it readable.
             QStringList captions;
             for (auto* label : prefs->findChildren<QLabel*>())
                 captions << label->text();
             check(captions.contains(u"Maximum track event entries per athlete including relays :"_s),
                   u"the entry limits name the track events: "_s + captions.filter(u"Maximum"_s).join(u'|'));
             // The 2 is followed to two places: the session's copy of the settings, checked at the
             // end of this walk, and the Meet table, read by the test after the program has ended.
             type(prefs, u"txtIndRel_0"_s, u"2"_s);
             // The pairing window opens from inside this click and is modal. Posting the click
             // lets the handler finish first, so the expectation for frmDblDual below can be
             // served while the click is still waiting.
             QTimer::singleShot(0, prefs, [prefs] { click(prefs, u"cmdDblDual"_s); });
         });
         expect(u"frmDblDual"_s, [](QWidget* dual) {
             click(dual, u"cmdSelectAllMale"_s);
             click(dual, u"cmdAccept"_s);
         });
         // The preferences are met a second time after the pairings are closed, and this time they
         // are confirmed. Without this second expectation the menu call would have nobody to close
         // the window it opened.
         expect(u"frmScoringPrefTab"_s, [](QWidget* prefs) { click(prefs, u"cmdOk"_s); });
         menu(window, u"mnuEntryScoringPref"_s);
         // Read from the session and not from the file: the OK has to refresh the settings the
         // open program works with, or the other screens would go on with the old limit until the
         // next start.
         check(window.session().MeetSettings().indmaxscorers_perteam == 2, u"the settings are reloaded"_s);
     }},
    // Teams from the menu: two added in one go, one deleted, the other renamed.
    {u"teams"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The prompt is captured by reference because its answers are queued in the middle of the
         // act, between two clicks. It outlives the act: the menu call that shows this window
         // returns within the walk.
         expect(u"frmTeams"_s, [&prompt](QWidget* teams) {
           // The steps open dialogs of their own: they run once this one's turn is over.
           QTimer::singleShot(0, teams, [&prompt, teams] {
             expect(u"frmTeamAddEdit"_s, [](QWidget* editor) {
                 // Both teams go through one opening of the editor. Each OK stores a team and
                 // leaves the window up for another, so the loop checks that it is still visible,
                 // and Cancel afterwards ends the adding without taking the stored teams back.
                 for (const auto& [abbr, name] : {std::pair(u"RVR"_s, u"Riverside"_s), std::pair(u"LAK"_s, u"Lakeside"_s)}) {
                     type(editor, u"txtTeamData_0"_s, abbr);
                     type(editor, u"txtTeamData_1"_s, name);
                     click(editor, u"cmdOk"_s);
                     check(editor->isVisible(), u"the editor stays open for the next team"_s);
                 }
                 click(editor, u"cmdCancel"_s);
             });
             // This click returns only when the editor has been closed by the handler registered
             // just above. The steps after it can therefore count on both teams being stored and
             // on the list having been refreshed.
             click(teams, u"cmdAddTeam"_s);
             // Deleting a team takes two confirmations, so two answers are queued. They are queued
             // after the adding and just before the click, so that nothing asked earlier could use
             // them up.
             prompt.queueAnswer(ui::Answer::Yes);
             prompt.queueAnswer(ui::Answer::Yes);
             click(teams, u"cmdDelTeam"_s); // the list stands on the team added last
             // The second expectation for the editor is registered only now, after the deletion.
             // Its first check uses what the editor shows to find out where the list stands: on
             // RVR, the team left after LAK was removed.
             expect(u"frmTeamAddEdit"_s, [](QWidget* editor) {
                 check(text(editor, u"txtTeamData_0"_s) == u"RVR"_s, u"the edit shows the team after the deleted one"_s);
                 type(editor, u"txtTeamData_1"_s, u"Riverside Runners"_s);
                 click(editor, u"cmdOk"_s);
             });
             click(teams, u"cmdEditTeam"_s);
             click(teams, u"cmdClose"_s);
           });
         });
         menu(window, u"mnuTeams"_s);

         // The editor offers the base country's states; a new base country brings its own.
         for (const auto& [country, state] : {std::pair(u"CAN"_s, u"ON"_s), std::pair(u"USA"_s, u"NY"_s)}) {
             // CAN is already the base country after the first start, so the first pass goes
             // straight to the teams. Just the second pass changes the country through the meet
             // set-up, and the teams screen opened after it must follow.
             if (country == u"USA"_s) {
                 meetSetup(u"Spring Relays"_s, u"Spring Relays"_s, country);
                 menu(window, u"mnuMeetDesc"_s);
             }
             // The state is captured by value at each level. The innermost handler runs from a
             // timer and a nested window, after the enclosing lambda has returned, when a
             // reference to one of its locals would be gone.
             expect(u"frmTeams"_s, [state](QWidget* teams) {
                 QTimer::singleShot(0, teams, [teams, state] {
                     expect(u"frmTeamAddEdit"_s, [state](QWidget* editor) {
                         auto* states = child<QComboBox>(editor, u"cboTeamData_4"_s);
                         // findText gives -1 when the text is not in the list, and 0 for the first
                         // item, so the test is "at least 0". The null check before it turns a
                         // missing combo box into a failed check instead of a crash.
                         check(states && states->findText(state) >= 0, u"the state list offers "_s + state);
                         click(editor, u"cmdCancel"_s);
                     });
                     // The editor cancels itself in the handler above, so this click returns with
                     // nothing added. The teams screen is closed next, which lets the menu call of
                     // this pass return before the next pass begins.
                     click(teams, u"cmdAddTeam"_s);
                     click(teams, u"cmdClose"_s);
                 });
             });
             menu(window, u"mnuTeams"_s);
         }
     }},
    // Events: the custom lanes of the first event and the custom alleys of the second, from
    // the events screen's lane button.
    {u"eventlanes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // The whole act is posted with a zero timer, bound to the events window as its context.
         // It runs once the handler has returned to the event loop, and Qt drops it if the window
         // is destroyed before that.
         expect(u"frmEvents"_s, [](QWidget* shown) { QTimer::singleShot(0, shown, [events = shown] {
             auto* grid = child<QTableView>(events, u"TDBGridEvt"_s);
             if (!grid)
                 return;
             // The answer for the lanes window has to be registered before the button is pressed
             // below, since the press shows the window and waits for it. The caption proves that
             // the first row of the grid is event 1.
             expect(u"frmStdLanes"_s, [](QWidget* lanes) {
                 check(lanes->windowTitle() == u"Custom Lane Preferences - Event #1"_s,
                       u"custom lanes caption "_s + lanes->windowTitle());
                 // Row 6 is the order for six lanes, and the columns from 1 on are its places. The
                 // two entries put lane 6 first and lane 3 last, which the test finds as order_01
                 // = 6 and order_06 = 3 in the row with tot_lanes 6.
                 typeInGrid(child<QTableView>(lanes, u"TDBGridStdLanes"_s), 6, 1, u"6"_s);
                 typeInGrid(child<QTableView>(lanes, u"TDBGridStdLanes"_s), 6, 6, u"3"_s);
                 click(lanes, u"cmdOk"_s);
                 check(!lanes->isVisible(), u"the custom lanes took their OK"_s);
             });
             // The button works on the event the grid stands on, so the row is selected and made
             // current first. Both calls are made here so that selection and current cell agree on
             // the same event.
             grid->selectRow(0);
             grid->setCurrentIndex(grid->model()->index(0, 0));
             click(events, u"cmdCustomLanes"_s);
             // One button leads to two windows, depending on the event. The test stores lane rule
             // "2" for the first event, which brings up the lanes, and "5" for the second, which
             // brings up these alleys.
             expect(u"frmWaterfall"_s, [](QWidget* alleys) {
                 check(alleys->windowTitle() == u"Custom Alleys"_s, u"custom alleys caption "_s + alleys->windowTitle());
                 // Typed as "a1" and stored as "A1" in the row with order_no 1. The rest of the
                 // alleys keep the names the program proposes; the test counts 160 rows for the
                 // event.
                 typeInGrid(child<QTableView>(alleys, u"TDBGridWaterFall"_s), 1, 1, u"a1"_s);
                 click(alleys, u"cmdOk"_s);
                 check(!alleys->isVisible(), u"the custom alleys took their OK"_s);
             });
             // By now the first press has returned and its window is gone. Moving to row 1 before
             // the second press is what makes the same button open the alleys of event 2.
             grid->selectRow(1);
             grid->setCurrentIndex(grid->model()->index(1, 0));
             click(events, u"cmdCustomLanes"_s);
             click(events, u"cmdClose"_s);
         }); });
         menu(window, u"mnuEvents"_s);
     }},
    // Set-up, Seeding Preferences: a rule letter typed, the 8-lane order edited in the
    // standard lanes it leads to, the waterfall looked at and left.
    {u"seeding"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // The screens it leads to open inside its own act: the act runs apart from the
         // watch, which must stay free to meet them.
         expect(u"frmSeedPref"_s, [](QWidget* shown) { QTimer::singleShot(0, shown, [prefs = shown] {
             // The later checks depend on this starting value: A is what must come back after the
             // lane screens, and B is what must replace it at the end. A new meet with another
             // rule would make both ambiguous.
             check(text(prefs, u"txtRule_1"_s) == u"A"_s, u"a new meet's rule is A"_s);
             // This b does not reach the meet. The two lane screens opened next bring the stored
             // values back into the window, and the check after them expects A again.
             type(prefs, u"txtRule_1"_s, u"b"_s);
             expect(u"frmStdLanes"_s, [](QWidget* lanes) {
                 check(lanes->windowTitle() == u"Standard Lane Preferences"_s, u"lanes caption "_s + lanes->windowTitle());
                 auto* grid = child<QTableView>(lanes, u"TDBGridStdLanes"_s);
                 if (!grid)
                     return;
                 // These are model indexes counted from 0, unlike the rows given to typeInGrid.
                 // Row 7 is therefore the order for eight lanes and column 1 its first place; the
                 // test reads it back as order_01 with tot_lanes 8.
                 const QModelIndex first = grid->model()->index(7, 1);
                 grid->setCurrentIndex(first);
                 // The current cell is set once, before the loop. Enter after the 5 moves on to
                 // the next place, where the 4 is typed, so the eight-lane order begins 5, 4, 3:
                 // the test checks all three, the last being untouched.
                 for (const char* lane : {"5", "4"}) {
                     // The editor appears as a result of events that the change of cell leaves
                     // behind. They are worked off here so that the search for the open editor
                     // finds the one for the present cell.
                     QCoreApplication::processEvents();
                     QLineEdit* editor = openCellEditor(grid);
                     check(editor != nullptr, u"the lane cell opens for typing"_s);
                     if (!editor)
                         return;
                     typeOver(editor, QString::fromLatin1(lane), Qt::Key_Return);
                     QCoreApplication::processEvents();
                 }
                 // The click stores the orders at once, independently of whether the seeding
                 // preferences behind this window are confirmed. Visibility tells whether the
                 // edited order was accepted.
                 click(lanes, u"cmdOk"_s);
                 check(!lanes->isVisible(), u"the lane orders took their OK"_s);
             });
             click(prefs, u"cmdStdLanes"_s);
             // The waterfall window is opened and left by Cancel, so it must not change anything.
             // Its caption here is "Waterfall Start", whereas the same form shows "Custom Alleys"
             // when it is opened for a single event.
             expect(u"frmWaterfall"_s, [](QWidget* waterfall) {
                 check(waterfall->windowTitle() == u"Waterfall Start"_s, u"waterfall caption"_s);
                 click(waterfall, u"cmdCancel"_s);
             });
             click(prefs, u"cmdWaterfall"_s);
             // Coming back shows the stored values again.
             check(text(prefs, u"txtRule_1"_s) == u"A"_s, u"the stored rule is shown again"_s);
             type(prefs, u"txtRule_1"_s, u"b"_s);
             // The letter typed is small and the box shows a capital, before OK is pressed.
             // Checking the box itself separates the conversion while typing from whatever the
             // storing does.
             check(text(prefs, u"txtRule_1"_s) == u"B"_s, u"a rule letter is a capital"_s);
             click(prefs, u"cmdOk"_s);
             check(!prefs->isVisible(), u"the seeding preferences took their OK"_s);
         }); });
         menu(window, u"mnuSeedPref"_s);
         // The check is on the session's copy of the settings, and the test looks at the Meet
         // table afterwards. Together they show that the OK both stored the rule and refreshed
         // what the program is working with.
         check(window.session().MeetSettings().round1_randrule == u"B"_s, u"the meet settings hold the new rule"_s);
     }},
    // Set-up, Events: three events added in one opening of the editor, then Cancel; the
    // second edited; comments for the first; a re-number the dialog refuses, then one it takes.
    {u"events"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // The events screen's buttons open further windows: pressed once this handler has
         // returned, so the watch can answer them.
         expect(u"frmEvents"_s, [](QWidget* events) { QTimer::singleShot(0, events, [events] {
             // The editor comes up twice in this walk, from Add and from Edit. The two
             // expectations for frmEvtAddEdit are registered below in that order, so the first one
             // serves this click and the second the one on cmdEditEvt.
             click(events, u"cmdAddEvt"_s);
             auto* grid = child<QTableView>(events, u"TDBGridEvt"_s);
             // One opening of the editor stored all three events, and the grid has to list them as
             // soon as the click returns. The null test comes first in the condition, so a missing
             // grid fails the check without being used.
             check(grid && grid->model()->rowCount() == 3,
                   u"the events screen lists the three new events"_s);
             // Row 1 is the second event. The highest age typed in the edit must therefore turn up
             // in the second row the test reads, with High_Age 18.
             if (grid)
                 grid->setCurrentIndex(grid->model()->index(1, 0));
             click(events, u"cmdEditEvt"_s);
             if (grid)
                 grid->setCurrentIndex(grid->model()->index(0, 0));
             // The grid has been moved back to row 0 before this press, so the comment belongs to
             // the first event. Pressed without that step it would go to the event just edited.
             click(events, u"cmdComments"_s);
             // Renumbering comes last because it changes the event numbers the rest of the act
             // goes by. Its window answers twice, first refusing an offset and then taking one.
             click(events, u"cmdReNumber"_s);
             click(events, u"cmdClose"_s);
         }); });
         expect(u"frmEvtAddEdit"_s, [](QWidget* editor) {
             check(editor->windowTitle() == u"Add New Event"_s, u"the editor adds: "_s + editor->windowTitle());
             check(text(editor, u"txtEventno"_s) == u"1"_s, u"the first event is number 1"_s);
             // With this box ticked the sex changes from one added event to the next: the stored
             // rows are G for event 1 and B for event 2, though no sex is chosen in between.
             click(editor, u"chkAltSex"_s);
             // The fee is typed with the decimal mark the child's system uses, since the other one
             // would not be read as a fraction there. It is stored in ten-thousandths: 12.50
             // becomes 125000 in Entry_fee.
             type(editor, u"txtEntryFee"_s, env("E2E_DECIMAL_POINT") == u"1"_s ? u"12.50"_s : u"12,50"_s);
             click(editor, u"cmdOk"_s);
             // After the OK the editor has already moved on to the next free number, which shows
             // that event 1 was stored and the window emptied for another one.
             check(text(editor, u"txtEventno"_s) == u"2"_s, u"the editor goes on with number 2"_s);
             click(editor, u"optStroke_13"_s); // long jump
             click(editor, u"cmdOk"_s);
             // The stroke is chosen before the distance. The pair must end up as Event_stroke "B"
             // and Event_dist 800 in the third row the test reads.
             click(editor, u"optStroke_2"_s); // run
             click(editor, u"optDist_9"_s);    // 800
             click(editor, u"cmdOk"_s);
             // The number shown is the one the next event would get, so 4 means that 1, 2 and 3
             // are stored. Cancel then gives up this fourth event and leaves the three.
             check(text(editor, u"txtEventno"_s) == u"4"_s, u"three events were added"_s);
             click(editor, u"cmdCancel"_s);
         });
         expect(u"frmEvtAddEdit"_s, [](QWidget* editor) {
             check(editor->windowTitle().startsWith(u"Event Edit  -  "_s), u"the editor edits: "_s + editor->windowTitle());
             type(editor, u"txtHighage"_s, u"18"_s);
             click(editor, u"cmdOk"_s);
             check(!editor->isVisible(), u"the edit took its OK"_s);
         });
         expect(u"frmEvtComments"_s, [](QWidget* comments) {
             type(comments, u"txtComment_1"_s, u"Wind gauge at 50 m"_s);
             click(comments, u"cmdOk"_s);
         });
         expect(u"frmEventsReNumber"_s, [](QWidget* renumber) {
             // "9e9" has the form of a number but is far beyond any event number. The window must
             // refuse it and stay open; the same box is then overwritten with 100, which turns
             // event 1 into event 101.
             type(renumber, u"txtOffset_0"_s, u"9e9"_s);
             click(renumber, u"cmdOk"_s);
             check(renumber->isVisible(), u"an offset of 9e9 is refused"_s);
             type(renumber, u"txtOffset_0"_s, u"100"_s);
             click(renumber, u"cmdOk"_s);
         });
         menu(window, u"mnuEvents"_s);
     }},
    // Athletes from the menu: two new athletes added in one go, the roster lands on the second.
    {u"roster"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // The editor's handler is registered here, inside the roster's own, and the press that
         // opens the editor is posted at the end. By the time the timer fires, the roster's
         // handler has returned and the editor can be answered.
         expect(u"frmAthlete"_s, [](QWidget* roster) {
             expect(u"frmAthAddEdit"_s, [](QWidget* editor) {
                 // A greyed Age box comes with the line that tells where age entry is turned on.
                 auto* age = child<QWidget>(editor, u"txtAthData_5"_s);
                 auto* hint = child<QLabel>(editor, u"lblSwitchedOff"_s);
                 if (age && hint) {
                     // The hint and the box must be opposites: the line shows when the box is
                     // greyed and is hidden when it can be typed in. Comparing two booleans checks
                     // both cases with one expression, whichever the meet's settings lead to.
                     check(hint->isVisible() == !age->isEnabled(), u"the switched-off line shows with a greyed box"_s);
                     // An enabled box satisfies this at once. A greyed one needs both halves in
                     // its hint: the name of the option that turns age entry on, and the menu path
                     // where it is found.
                     check(age->isEnabled()
                               || (hint->text().contains(u"\"Enter ages\""_s)
                                   && hint->text().contains(u"Set-up, Athlete / Relay Preferences"_s)),
                           u"the greyed Age says where it is turned on: "_s + hint->text());
                 }
                 // Two athletes are stored in one opening: OK keeps the editor for the next, and
                 // Cancel after the loop ends it. No sex is chosen in the walk, and the test finds
                 // "F" for the second athlete.
                 for (const QString& name : {u"Adams"_s, u"Brown"_s}) {
                     type(editor, u"txtAthData_0"_s, name);
                     type(editor, u"txtAthData_1"_s, u"Kim"_s);
                     click(editor, u"cmdOk"_s);
                 }
                 click(editor, u"cmdCancel"_s);
             });
             // Pressed once this window's watch has returned, so the editor is watched in turn.
             QTimer::singleShot(0, roster, [roster] {
                 click(roster, u"cmdAddAth"_s);
                 auto* grid = child<QAbstractItemView>(roster, u"TDBGrid1"_s);
                 check(grid && grid->model()->rowCount() == 2, u"the roster lists the two new athletes"_s);
                 // Rows count from 0, so row 1 of two is the second athlete, Brown. A roster that
                 // went back to its top after the adding would stand on row 0.
                 check(grid && grid->currentIndex().row() == 1, u"the roster lands on the athlete added last"_s);
                 click(roster, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuAthlete"_s);
         // Set-up, Athlete / Relay Preferences: competitor numbers (on in a new meet) switched off.
         expect(u"frmMeetAthPref"_s, [](QWidget* preferences) {
             // A click turns the box over and does not set it, so the step relies on the box being
             // ticked in a new meet. From there one click leaves it off, which the session and
             // then the Meet table must show.
             click(preferences, u"chkData_8"_s);
             click(preferences, u"cmdOk"_s);
             check(!preferences->isVisible(), u"the athlete preferences took their OK"_s);
         });
         menu(window, u"mnuAthParam"_s);
         check(!window.session().MeetSettings().use_compnumbers, u"competitor numbers are no longer in use"_s);
     }},
    // Events, Multi Sub-Events: the decathlon set up from its standard programme.
    {u"multi"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // This window is expected twice. Here its button for the sub-events is pressed from a
         // timer; the second expectation, further down, closes it after the sub-event windows have
         // gone.
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdMultiEvents"_s); });
         });
         expect(u"frmEventMulti"_s, [](QWidget* multi) {
             // The automatic set-up is pressed directly, since it needs no window answered. The
             // edit button does open a dialog, so that press is posted until the handler has
             // returned.
             click(multi, u"cmdAutoSetup"_s);
             QTimer::singleShot(0, multi, [multi] { click(multi, u"cmdEditEvt"_s); });
         });
         // The first sub-event becomes the 110 hurdles.
         expect(u"frmEventMultiEdit"_s, [](QWidget* edit) {
             // The two options become Event_stroke "E" and Event_dist 110 in the first of the ten
             // sub-events. The test compares the first and the last sub-event, so it sees that one
             // was changed and the programme's end was kept.
             click(edit, u"optStroke_5"_s);
             click(edit, u"optDist_5"_s);
             click(edit, u"cmdOk"_s);
             check(!edit->isVisible(), u"the sub-event dialog took its OK"_s);
         });
         // The closing runs from the inside out: first the sub-events, then the events screen.
         // Each window holds up the call that opened it, so the menu command returns when both are
         // closed.
         expect(u"frmEventMulti"_s, [](QWidget* multi) { click(multi, u"cmdClose"_s); });
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
     }},
    // Athletes, entries grid: a click on the event's box enters the athlete and opens the entry
    // mark, which takes a time typed with the decimal comma.
    {u"entries"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // The rows clicked here come from the test: one girl of 14 on the team and one event for
         // girls. Row 0 of the grid is therefore the pair that becomes the entry.
         expect(u"frmAthlete"_s, [](QWidget* roster) {
             QTimer::singleShot(0, roster, [roster] {
                 // Several turns of the event loop are given because one turn can post work for
                 // the next, such as a layout that follows the loading of a list. A click aimed
                 // before that could miss the cell.
                 for (int i = 0; i < 5; ++i)
                     QCoreApplication::processEvents();
                 // The grid is drawn as two tables side by side. The left one holds the event's
                 // columns with its box, the right one the marks; the click goes to the left and
                 // its effect is checked in the right.
                 auto* left = child<QTableView>(roster, u"TDBGridEntries_0"_s);
                 auto* right = child<QTableView>(roster, u"TDBGridEntries"_s);
                 // A table view receives mouse events through its viewport, and visualRect gives
                 // the cell in viewport coordinates. Sending the click to the table itself would
                 // be off by its headers.
                 QTest::mouseClick(left->viewport(), Qt::LeftButton, {},
                                   left->visualRect(left->model()->index(0, 2)).center());
                 for (int i = 0; i < 5; ++i)
                     QCoreApplication::processEvents();
                 // One click does two things: it enters the athlete in the event and moves the
                 // right-hand table to column 3, where the mark is typed. If the move failed, the
                 // text below would have no open editor.
                 check(right->currentIndex().column() == 3, u"the click moves to the entry mark"_s);
                 auto* editor = right->findChild<QLineEdit*>(u"entriesEditor"_s);
                 check(editor != nullptr, u"the entry mark opens for typing"_s);
                 if (editor) {
                     editor->setText(u"12,34"_s);
                     // In Qt, setText clears the line edit's modified flag, as if nobody had
                     // typed. Setting the flag by hand makes the text count as the user's, and
                     // Enter then stores it. The test reads 12.34 from ActualSeed_time.
                     editor->setModified(true);
                     QTest::keyClick(editor, Qt::Key_Return);
                 }
                 for (int i = 0; i < 5; ++i)
                     QCoreApplication::processEvents();
                 click(roster, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuAthlete"_s);
     }},
    // Athletes, Add: the editor's entries panel: two events clicked in ELIGIBLE EVENTS, a third
    // typed into ENTRIES with its mark (decimal comma), stored with the athlete by Entries.
    {u"athentries"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmAthlete"_s, [](QWidget* roster) {
             expect(u"frmAthAddEdit"_s, [](QWidget* editor) {
                 // The editor's act opens nothing modal, but the clicks need the window laid out.
                 // Posting it and then calling settle() first gives the lists time to fill before
                 // cells are located by their rectangles.
                 QTimer::singleShot(0, editor, [editor] {
                     auto settle = [] {
                         for (int i = 0; i < 5; ++i)
                             QCoreApplication::processEvents();
                     };
                     settle();
                     type(editor, u"txtAthData_0"_s, u"Young"_s);
                     type(editor, u"txtAthData_1"_s, u"Ida"_s);
                     auto* eligible = child<QTableView>(editor, u"TDBGridEntries"_s);
                     auto* entries = child<QTableView>(editor, u"TDBGridSelEntries"_s);
                     if (!eligible || !entries)
                         return;
                     // The three events come from the test, which adds them all for girls and for
                     // ages 0 to 109. Fewer rows would mean the list was filtered wrongly or not
                     // yet loaded.
                     check(eligible->model()->rowCount() == 3, u"the three events are eligible"_s);
                     // Captures by reference are sound here, since the lambda is called only
                     // within this act. It settles after each click, because a click on an
                     // eligible event adds a line to the other table.
                     auto clickCell = [&](QTableView* grid, int row, int column) {
                         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                           grid->visualRect(grid->model()->index(row, column)).center());
                         settle();
                     };
                     // It types into whichever ENTRIES cell is open and ends with Tab, which moves
                     // to the next cell. Two calls in a row so fill two neighbouring cells without
                     // a click in between.
                     auto typeCell = [&](const QString& text) {
                         QLineEdit* cell = openCellEditor(entries);
                         check(cell != nullptr, u"an ENTRIES cell is open for typing"_s);
                         if (!cell)
                             return;
                         QTest::keyClicks(cell, text);
                         QTest::keyClick(cell, Qt::Key_Tab);
                         settle();
                     };
                     // Two clicks in the list give two entries, in rows 0 and 1. Row 2 of ENTRIES
                     // is then the next free line, which is where the third event is typed.
                     clickCell(eligible, 0, 1);
                     clickCell(eligible, 1, 1);
                     clickCell(entries, 2, 0);
                     // The first text is an event number and the second its mark, reached by the
                     // Tab of the first call. The mark shows as "12,34" in column 1 and is stored
                     // as 12.34 with event 3.
                     typeCell(u"3"_s);
                     typeCell(u"12,34"_s);
                     check(entries->model()->index(2, 1).data().toString() == u"12,34"_s,
                           u"the third entry shows its mark"_s);
                     // This button stores the athlete together with the three entries and closes
                     // the editor. The press on cmdAddAth below is waiting for that, and closes
                     // the roster afterwards.
                     click(editor, u"cmdOkEntries"_s);
                 });
             });
             QTimer::singleShot(0, roster, [roster] {
                 click(roster, u"cmdAddAth"_s);
                 click(roster, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuAthlete"_s);
     }},
    // Relays from the menu: Add Relay (F3) picks the team in the team prompt, the designator
    // offers relay A, and the new relay's entry time opens and takes a time typed with the
    // decimal comma.
    {u"relays"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmRelays"_s, [](QWidget* relays) {
             QTimer::singleShot(0, relays, [relays] {
                 // The wait after this line ends when a team is listed and gives up after 200
                 // turns of 10 ms, that is 2 seconds. A missing table ends it at once, because the
                 // loop tests the pointer before using it.
                 auto* teams = child<QTableView>(relays, u"TDBGridTeams"_s);
                 // The lists fill at the screen's first activation.
                 for (int i = 0; teams && i < 200 && teams->model()->rowCount() == 0; ++i)
                     QTest::qWait(10);
                 // The key goes to the window and not to a table, as a shortcut of the screen. It
                 // must follow the wait above: the team prompt it opens offers the teams the
                 // screen has loaded.
                 QTest::keyClick(relays, Qt::Key_F3);
             });
         });
         // The prompt shares its window with other questions; the scratch pad walk meets the same
         // form name asking for ranks. Here the team box is set to its first entry, and the test
         // expects the relay to belong to that team.
         expect(u"frmRunRaceNum"_s, [](QWidget* prompt) {
             if (auto* teams = child<QComboBox>(prompt, u"cboTeam"_s))
                 teams->setCurrentIndex(0);
             click(prompt, u"cmdOk"_s);
         });
         // OK without typing takes the letter offered. The test finds Team_ltr "A", the first
         // designator for a team that has no relay in this event yet.
         expect(u"frmRelLtr"_s, [](QWidget* letter) { click(letter, u"cmdOk"_s); });
         // The relays screen is met a second time, after the team and the letter have been
         // answered. Now the new relay is in the list and its time cell should already be open,
         // without a further click.
         expect(u"frmRelays"_s, [](QWidget* relays) {
             for (int i = 0; i < 5; ++i)
                 QCoreApplication::processEvents();
             auto* grid = child<QTableView>(relays, u"TDBGridRelEntries"_s);
             auto* editor = grid ? grid->findChild<QLineEdit*>(u"relayEditor"_s) : nullptr;
             check(editor != nullptr, u"the new relay's entry time opens for typing"_s);
             if (editor) {
                 // The text is put in directly and marked as modified, since setText alone leaves
                 // it looking untouched. The comma is the system's decimal mark; the test reads
                 // 48.5 from ConvSeed_time.
                 editor->setText(u"48,5"_s);
                 editor->setModified(true);
                 QTest::keyClick(editor, Qt::Key_Return);
             }
             for (int i = 0; i < 5; ++i)
                 QCoreApplication::processEvents();
             click(relays, u"cmdClose"_s);
         });
         menu(window, u"mnuRelays"_s);
     }},
    // Relays from the menu, the leg panel of a two-round relay: relay A chosen in the
    // entries, F8 and two competitor numbers typed with Enter, a runner of relay B typed and
    // No to moving her, an athlete dropped on position 3, the second leg taken off by a
    // double click, the prelims copied to the finals, age-ups shown, F8 again.
    {u"relaylegs"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The act needs the prompt as well as the window: it queues a No in the middle and counts
         // the messages said. Both are captured for the posted step, which runs after this handler
         // has returned.
         expect(u"frmRelays"_s, [&prompt](QWidget* relays) {
             QTimer::singleShot(0, relays, [relays, &prompt] {
                 auto settle = [] {
                     for (int i = 0; i < 5; ++i)
                         QCoreApplication::processEvents();
                 };
                 auto* entries = child<QTableView>(relays, u"TDBGridRelEntries"_s);
                 auto* legs = child<QTableView>(relays, u"TDBGridPreFinNames"_s);
                 auto* athletes = child<QTableView>(relays, u"TDBGridRelAth"_s);
                 // The leg panel is found by its type, since it has to be used directly later: a
                 // drag cannot be played through mouse events alone, and the panel is asked to
                 // begin it.
                 auto* panel = relays->findChild<roster::RelayLegPanel*>();
                 check(panel != nullptr, u"the relays screen has its leg panel"_s);
                 // The lists fill at the screen's first activation.
                 for (int i = 0; entries && i < 200 && entries->model()->rowCount() == 0; ++i)
                     QTest::qWait(10);
                 // Without these parts nothing below can work. The screen is closed before
                 // leaving, so that the menu call that opened it comes back and the failed check
                 // above is what gets reported.
                 if (!entries || !legs || !athletes || !panel) {
                     click(relays, u"cmdClose"_s);
                     return;
                 }
                 // Gives the centre of a cell in the viewport's coordinates, counted from 0 for
                 // row and column. It is used for clicks, for the drop and for the double click.
                 auto cell = [](QTableView* grid, int row, int column) {
                     return grid->visualRect(grid->model()->index(row, column)).center();
                 };
                 // Returns the first row whose cell contains the text, or -1 when none does.
                 // Containing is enough on purpose of names shown with more than the surname, such
                 // as "Quist" beside a first name.
                 auto rowOf = [](QTableView* grid, int column, const QString& text) {
                     for (int r = 0; r < grid->model()->rowCount(); ++r)
                         if (grid->model()->index(r, column).data().toString().contains(text))
                             return r;
                     return -1;
                 };
                 // Positions are spoken of as 1 to 4 and rows count from 0, hence the subtraction:
                 // position 3 is read from row 2.
                 auto legName = [legs](int position, int column) {
                     return legs->model()->index(position - 1, column).data().toString();
                 };
                 // The screen opens on relay B, the relay added last, with Tate on its first leg.
                 for (int i = 0; i < 300 && !legName(1, roster::LegCol::PreName).contains(u"Tate"_s); ++i)
                     QTest::qWait(10);
                 // The wait above lasts at most 300 turns of 10 ms, about 3 seconds, and ends as
                 // soon as Tate shows on the first leg. If she does not, the check after this line
                 // fails with its own message.
                 settle();
                 check(legName(1, roster::LegCol::PreName).contains(u"Tate"_s), u"the screen opens on relay B"_s);
                 // The screen opened on relay B, so relay A has to be looked up before it can be
                 // clicked. A result of -1 is caught by the check that follows.
                 const int relayA = rowOf(entries, roster::RelCol::Letter, u"A"_s);
                 check(relayA >= 0, u"relay A is listed"_s);
                 // The team's name stands in the entries' left pane.
                 if (auto* teams = child<QTableView>(relays, u"TDBGridRelEntries_0"_s))
                     QTest::mouseClick(teams->viewport(), Qt::LeftButton, {}, cell(teams, relayA, roster::RelCol::Team));
                 settle();
                 // The event takes ages 13 to 18. Quist and Ruiz are 16, Sosa 15 and Tate 17,
                 // which makes four; Ueda is 12 and stays out until the age-ups are shown.
                 check(athletes->model()->rowCount() == 4, u"the team's four runners of the event's ages are eligible"_s);
                 check(legName(1, roster::LegCol::PreName).trimmed().isEmpty(), u"relay A has no legs yet"_s);

                 // Relies on a number cell being open already, by F8 for the first number and by
                 // the Enter of the number before for the next ones. Selecting everything first
                 // makes the typing replace what the cell held.
                 auto typeNumber = [&](const QString& number) {
                     auto* editor = openCellEditor(legs, u"legEditor"_s);
                     check(editor != nullptr, u"a number cell is open for "_s + number);
                     if (!editor)
                         return;
                     editor->selectAll();
                     QTest::keyClicks(editor, number);
                     QTest::keyClick(editor, Qt::Key_Return);
                     settle();
                 };
                 // The key is sent to the entries table, though the cell it opens is in the legs
                 // table. It stands for the user who has just picked the relay there.
                 QTest::keyClick(entries, Qt::Key_F8);
                 settle();
                 // 512 is Quist and 513 is Ruiz in the rows the test wrote. The first number fills
                 // position 1, and Enter moves on to position 2 for the second.
                 typeNumber(u"512"_s);
                 typeNumber(u"513"_s);
                 check(legName(1, roster::LegCol::PreName).contains(u"Quist"_s)
                           && legName(2, roster::LegCol::PreName).contains(u"Ruiz"_s),
                       u"the typed numbers run the first two prelims legs"_s);
                 // Tate runs relay B: No to moving her, and her number is refused.
                 prompt.queueAnswer(ui::Answer::No);
                 // 515 is Tate, who already runs for relay B. Enter after Ruiz has moved to
                 // position 3, so this number is aimed there. The queued No turns the move down,
                 // and the program then refuses the number.
                 typeNumber(u"515"_s);
                 // The list of messages holds everything said since the walk began. Two entries
                 // exactly therefore also prove that the numbers typed before were taken without a
                 // word.
                 check(prompt.texts().size() == 2 && prompt.texts().first().startsWith(u"This athlete is already on the B relay !"_s)
                           && prompt.texts().last() == u"Invalid Competitor Number or Athlete not eligible."_s,
                       u"the move question, then the refusal: "_s + prompt.texts().join(u'|'));
                 check(legName(3, roster::LegCol::PreName).trimmed().isEmpty(), u"No leaves position 3 empty"_s);
                 // The refused number leaves its cell open. Editors that are hidden but not yet
                 // deleted may still be children of the table, so Esc goes just to the ones that
                 // can be seen.
                 for (QLineEdit* reopened : legs->findChildren<QLineEdit*>(u"legEditor"_s))
                     if (reopened->isVisible())
                         QTest::keyClick(reopened, Qt::Key_Escape);
                 settle();
                 check(relays->isVisible(), u"Esc in a number cell leaves the screen open"_s);

                 // Sosa dragged from the eligible list onto position 3's prelims.
                 const int sosa = rowOf(athletes, roster::EligibleCol::Name, u"Sosa"_s);
                 // The row found counts from 0 and the panel's call counts from 1, hence the one
                 // added. The check on sosa stands first, so a name that was not found does not
                 // turn into row 0.
                 check(sosa >= 0 && panel->beginAthleteDrag(sosa + 1, roster::EligibleCol::Name),
                       u"Sosa's name may be dragged"_s);
                 // A real drag would start a loop of its own and wait for the mouse, so its events
                 // are made by hand. The data carries the panel's type with no content: who is
                 // being dragged is known from beginAthleteDrag above.
                 QMimeData data;
                 data.setData(roster::RelayLegPanel::mimeType(), QByteArray());
                 const QPoint target = cell(legs, 2, roster::LegCol::PreName);
                 // A drop is normally preceded by the drag entering the target. The enter event
                 // comes first so that the panel sees the same order of events as with a mouse.
                 QDragEnterEvent enter(target, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(legs->viewport(), &enter);
                 QDropEvent drop(QPointF(target), Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
                 // sendEvent delivers at once and returns after the handling, so the event and its
                 // data may live on the stack. A posted event would need objects that outlive this
                 // step.
                 QApplication::sendEvent(legs->viewport(), &drop);
                 settle();
                 check(legName(3, roster::LegCol::PreName).contains(u"Sosa"_s), u"the drop puts Sosa on position 3"_s);
                 check(!panel->dragLook(), u"the drop ends the drag's look"_s);

                 // A double click on Ruiz's name takes her off position 2.
                 const QPointF at = cell(legs, 1, roster::LegCol::PreName);
                 // The mouse events below carry both a local and a global position, as real ones
                 // do. The global one is worked out from the viewport the events are sent to.
                 const QPointF global = legs->viewport()->mapToGlobal(at);
                 // Qt reports a double click as press, release, double click and a second release.
                 // All four are sent in that order, since code that reacts to the first press
                 // would otherwise see a state that never occurs.
                 for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                     // The button that causes the event is the left one each time. The buttons
                     // held down differ: none at a release, because the button has just come up,
                     // and the left one otherwise.
                     QMouseEvent event(type, at, global, Qt::LeftButton,
                                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
                     QApplication::sendEvent(legs->viewport(), &event);
                 }
                 settle();
                 check(legName(2, roster::LegCol::PreName).trimmed().isEmpty(), u"the double click empties position 2"_s);

                 // The prelims hold Quist on 1, nobody on 2 and Sosa on 3. The copy must keep that
                 // gap: the test finds finals legs 1 and 3 and none for position 2.
                 click(relays, u"cmdPrelimToFinal_0"_s);
                 settle();
                 check(legName(1, roster::LegCol::FinName).contains(u"Quist"_s)
                           && legName(3, roster::LegCol::FinName).contains(u"Sosa"_s),
                       u"the prelims are copied to the finals"_s);

                 // The button works as a switch. After the press it offers the opposite, "Hide",
                 // and the list takes in younger runners: Ueda, aged 12, now counts for an event
                 // that begins at 13.
                 click(relays, u"cmdSwimUp"_s);
                 settle();
                 auto* ageUps = child<QAbstractButton>(relays, u"cmdSwimUp"_s);
                 check(ageUps && ageUps->text() == u"Hide &Age-ups"_s, u"the button offers to hide the age-ups"_s);
                 check(rowOf(athletes, roster::EligibleCol::Name, u"Ueda"_s) >= 0, u"the 12-year-old runs up"_s);

                 check(relays->isVisible(), u"the relays screen is still open"_s);
                 QTest::keyClick(entries, Qt::Key_F8);
                 settle();
                 QLineEdit* again = openCellEditor(legs, u"legEditor"_s);
                 check(again != nullptr, u"F8 opens a number cell"_s);
                 // After the copy and the age-ups the current cell has been elsewhere. F8 must
                 // still come back to row 0 in the prelims number column; the message names the
                 // cell found, so a failure tells where it went.
                 check(legs->currentIndex().row() == 0 && legs->currentIndex().column() == roster::LegCol::PreComp,
                       u"F8 goes to the first prelims number, not "_s + QString::number(legs->currentIndex().row())
                           + u","_s + QString::number(legs->currentIndex().column()));
                 // The cell is closed by Esc before the screen is closed, so that an open editor
                 // has no part in the closing. The screen itself stays, as was checked earlier for
                 // the same key.
                 if (again)
                     QTest::keyClick(again, Qt::Key_Escape);
                 settle();
                 click(relays, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRelays"_s);
     }},
    // Events, Time/Mark Standards: a tag added through its dialog, then closed with Alt+C.
    {u"standards"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // The events screen is the way in, and it is expected again at the end of the walk to be
         // closed. The standards window is expected twice as well: once to add a tag and once to
         // leave.
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdTimeStds"_s); });
         });
         expect(u"frmTimeStd"_s, [](QWidget* standards) { clickOnceSettled(standards, u"cmdAddTag"_s); });
         expect(u"frmTimeStdTag"_s, [](QWidget* dialog) {
             // One small letter is typed and the test finds "Q" in TagNames, with for_timestd set.
             // The tag is thereby known to have been made for time standards.
             type(dialog, u"txtTagName"_s, u"q"_s);
             click(dialog, u"cmdOk"_s);
         });
         expect(u"frmTimeStd"_s, [](QWidget* standards) { clickOnceSettled(standards, u"cmdClose"_s); });
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
         // Adding a tag makes the marks shown on the entry screens out of date. The flag is what
         // those screens go by when they are next opened, and none of them is opened here, so the
         // flag itself is checked.
         check(window.session().Reload().QualMarksStale, u"the entry screens reload their qualifying marks"_s);
     }},
    // Events, Sessions: a session added through the session editor, then the event's final
    // double-clicked into its schedule.
    {u"sessions"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // Three windows lie on one another here: events, sessions and the session editor. Each
         // press that opens the next one is posted, so that the handler has returned and the next
         // window can be answered.
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdSessions"_s); });
         });
         expect(u"frmSessions"_s, [](QWidget* sessions) {
             QTimer::singleShot(0, sessions, [sessions] { click(sessions, u"cmdAddSess"_s); });
         });
         expect(u"frmSessAddEdit"_s, [](QWidget* editor) {
             check(text(editor, u"txtSessData_0"_s) == u"1"_s, u"the first session is number 1"_s);
             type(editor, u"txtSessData_1"_s, u"Saturday Morning"_s);
             click(editor, u"cmdOk"_s);
             // Two things show that the first session was stored: the editor is still there, and
             // its number has gone from 1 to 2. Cancel then leaves without a second session, and
             // the test finds one.
             check(editor->isVisible() && text(editor, u"txtSessData_0"_s) == u"2"_s,
                   u"the editor stays open for the next session"_s);
             click(editor, u"cmdCancel"_s);
         });
         expect(u"frmSessions"_s, [](QWidget* sessions) {
             auto* events = child<QTableView>(sessions, u"TDBGridEvt"_s);
             auto* schedule = child<QTableView>(sessions, u"TDBGridSessLines"_s);
             if (events && schedule) {
                 // The click makes the event current and the double click at the same point moves
                 // its final into the schedule. The schedule's first cell must then show event
                 // number 1.
                 const QPoint at = events->visualRect(events->model()->index(0, 0)).center();
                 QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, at);
                 QTest::mouseDClick(events->viewport(), Qt::LeftButton, {}, at);
                 check(schedule->model()->index(0, 0).data().toString() == u"1"_s,
                       u"the schedule shows event 1"_s);
             }
             // The close has to come after the double click's work is done, which it is, since
             // QTest delivers the events before returning. The scheduled line is read by the test
             // from Sessitem.
             click(sessions, u"cmdClose"_s);
         });
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
     }},
    // Run from the menu: the round of the first event opens at heat 1, the heat buttons and
    // F4 move through its heats, Esc leaves the screen as it is and Close hides it.
    {u"run"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             // The caption is read afresh at each call, because every heat change rewrites it. A
             // missing label gives an empty text, so the checks that use it fail with an empty
             // caption and nothing is dereferenced.
             auto caption = [run] { auto* label = child<QLabel>(run, u"vsHeatDescription"_s); return label ? label->text() : QString(); };
             check(run->windowTitle() == u"Run the Meet"_s, u"run screen caption "_s + run->windowTitle());
             auto* list = child<QLabel>(run, u"lblEventListCaption"_s);
             check(list && list->text().contains(u"All Events"_s), u"all events are listed"_s);
             // The caption carries four facts at once: the heat, the number of heats, the round
             // and the event. The test prepared two heats, each with one athlete in lane 2.
             check(caption().contains(u"1  of  2  ==  Finals  ==  Event 1  "_s), u"heat 1 of 2 opens: "_s + caption());
             click(run, u"cmdNextHeat"_s);
             check(caption().contains(u"2  of  2"_s), u"the next heat is 2: "_s + caption());
             // The heat buttons are numbered apart from the heats: the one called 24 goes to heat
             // 1. The step comes after moving to heat 2, so the change can be seen.
             click(run, u"cmdHeat_24"_s);
             check(caption().contains(u"1  of  2"_s), u"heat button 24 is heat 1: "_s + caption());
             // From heat 1 the key goes to heat 2, which with two heats is the last one. It
             // therefore shows the wrap and not just a step to a neighbouring heat.
             QTest::keyClick(run, Qt::Key_F4);
             check(caption().contains(u"2  of  2"_s), u"F4 wraps to the last heat: "_s + caption());
             // JD on a round whose results are not all in is refused.
             click(run, u"cmdJD"_s);
             // On this screen Esc must not close anything. The check is worth its own step because
             // the screen below, Relay Names, does close with the same key.
             QTest::keyClick(run, Qt::Key_Escape);
             check(run->isVisible(), u"Esc leaves the run screen open"_s);
             // Help, Shortcuts opens its page in the help window; then Close.
             QTimer::singleShot(0, run, [run] {
                 expect(u"frmHelp"_s, [](QWidget* help) {
                     auto* page = child<QTextBrowser>(help, u"txtHelp"_s);
                     check(page && page->toPlainText().contains(u"Run Screen Shortcuts"_s), u"the shortcuts page is shown"_s);
                     // The window is handled as a QWidget by the watch, and reject() belongs to
                     // QDialog. The cast is static, so it rests on the help window being a dialog.
                     static_cast<QDialog*>(help)->reject();
                 });
                 if (auto* shortcuts = run->findChild<QAction*>(u"mnuHelpShortCuts"_s))
                     shortcuts->trigger();
                 // Menu items are looked up as actions by name and triggered, without opening the
                 // menu they sit in. The act does the same for the shortcuts page just above.
                 auto* close = run->findChild<QAction*>(u"mnuRunClose"_s);
                 check(close != nullptr, u"the run screen has Close"_s);
                 if (close)
                     close->trigger();
                 check(!run->isVisible(), u"Close hides the run screen"_s);
             });
         });
         menu(window, u"mnuRun"_s);
         // JD is pressed while the window is open and the message is looked for afterwards. The
         // list of messages is kept by the prompt, so it can be read once the run screen has gone.
         check(prompt.texts().contains(u"Round must be completed before entering Judges Decisions or Tie Breaker results !"_s),
               u"JD waits for a completed round"_s);
         // Read through the program's own connection after the run screen was closed. The result
         // may hold no row, so it is tested before the column is read.
         const auto locked = window.session().MeetDatabase().selectFirst(u"SELECT Is_locked FROM Event"_s);
         check(locked && locked->toBool(u"Is_locked"_s), u"the open round is locked for this user"_s);
     }},
    // Run on a relay final, Rel Names: F6 opens the first leg's number, a competitor number
    // typed with Enter names the leg, and Esc closes the dialog from the next open cell.
    {u"relaynames"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The handlers are nested in the order the windows appear: the run screen first, then the
         // names dialog. The press that opens the dialog stands last and is posted, with closing
         // the run screen right behind it.
         expect(u"frmRun"_s, [](QWidget* run) {
             expect(u"frmRelayNames"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     check(dialog->windowTitle() == u"Relay Names"_s, u"relay names caption "_s + dialog->windowTitle());
                     auto* legs = child<QTableView>(dialog, u"TDBGridPreFinNames"_s);
                     auto* athletes = child<QTableView>(dialog, u"TDBGridRelAth"_s);
                     // The test adds two girls of 16 to the relay's team, Quist and Ruiz, and the
                     // event is open from 0 to 109. Both are therefore eligible and nobody else is
                     // there.
                     check(athletes && athletes->model()->rowCount() == 2, u"the team's two women are eligible"_s);
                     if (!legs)
                         return;
                     // F6 is sent to the legs table and opens the number of the first leg. The
                     // events are worked off before the editor is looked for, because it is
                     // created in answer to the key.
                     QTest::keyClick(legs, Qt::Key_F6);
                     QCoreApplication::processEvents();
                     auto* number = legs->findChild<QLineEdit*>(u"legEditor"_s);
                     check(number != nullptr, u"F6 opens the first leg's number"_s);
                     if (number) {
                         QTest::keyClicks(number, u"512"_s);
                         QTest::keyClick(number, Qt::Key_Return);
                     }
                     for (int i = 0; i < 5; ++i)
                         QCoreApplication::processEvents();
                     // Column 4 shows the name that belongs to the number typed. The number 512
                     // was given to Quist, so the name proves that the number was looked up and
                     // not merely stored.
                     const QString name = legs->model()->index(0, 4).data().toString();
                     check(name.contains(u"Quist"_s), u"the first leg shows the athlete typed: "_s + name);
                     // After Enter the next leg's cell is open and has the keyboard, so Esc is
                     // sent there. If no cell is open the table takes the key instead; in both
                     // cases the dialog has to close.
                     QWidget* next = legs->findChild<QLineEdit*>(u"legEditor"_s);
                     QTest::keyClick(next ? next : legs, Qt::Key_Escape);
                     check(!dialog->isVisible(), u"Esc closes Relay Names"_s);
                 });
             });
             // Out of the watcher first: the dialog is modal.
             QTimer::singleShot(0, run, [run] {
                 click(run, u"cmdRelayNames"_s);
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         // The list of messages must be empty at the end: neither the number nor the closing by
         // Esc may bring up a question. The message joins whatever was said, so a failure shows
         // the text.
         check(prompt.texts().isEmpty(), u"naming a leg says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Run, Preferences: Results (Records ticked, Date Only, six relay names, Close) and Award
    // Labels (2 x 10, page full ticked, closed by the title bar's close box).
    {u"runprefs"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // Both preference dialogs are answered by handlers registered up front, and the menu
         // items are triggered one after the other in the posted step. The first trigger returns
         // when its dialog has closed, so the second cannot overlap it.
         expect(u"frmRun"_s, [](QWidget* run) {
             expect(u"frmRunPrefResults"_s, [](QWidget* dialog) {
                 // What is set here comes back line by line in runrptpref.mem: a ticked box is
                 // written as -1, and the 6 stands on the eighth line. The test compares the whole
                 // file, so the untouched lines are checked too.
                 click(dialog, u"chkPref_1"_s);
                 click(dialog, u"optDateTime_1"_s);
                 type(dialog, u"txtNumRelNames"_s, u"6"_s);
                 click(dialog, u"cmdClose"_s);
             });
             expect(u"frmRunPrefAward"_s, [](QWidget* dialog) {
                 click(dialog, u"optLabelType_1"_s);
                 click(dialog, u"chkPageFull"_s);
                 // close() plays the title bar's close box, not the dialog's own button. The
                 // choices must be kept on this way out as well; the test reads them from
                 // runlabelpref.mem.
                 dialog->close();
             });
             QTimer::singleShot(0, run, [run] {
                 if (auto* results = run->findChild<QAction*>(u"mnuPrefResults"_s))
                     results->trigger();
                 if (auto* awards = run->findChild<QAction*>(u"mnuPrefAwardLabels"_s))
                     awards->trigger();
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"the preferences say nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Run, F11 without the web site's settings: the settings message, nothing written.
    {u"webkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 // The key is pressed in a posted step, since it may bring up something to be
                 // answered. The run screen is closed after it, whatever the key did, so that the
                 // menu call can return.
                 QTest::keyClick(run, Qt::Key_F11);
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         // The whole list is compared, not just the last entry. The message must come once, and
         // nothing else may be said before or after it.
         check(prompt.texts()
                   == QStringList{u"Please select Web from top of the Run Menu and enter FTP address, username, and password."_s},
               u"F11 asks for the web settings: "_s + prompt.texts().join(u'|'));
     }},
    // Run, F10 on a combined event's sub-event without the web site's settings: the sub-event
    // is scored into the standings, which then ask for the settings instead of printing.
    {u"webcombined"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 // The round the run screen opens on is a sub-event of the pentathlon the test has
                 // written, with all results in. F10 can therefore score it; the totals are read
                 // from the file after the program has ended.
                 QTest::keyClick(run, Qt::Key_F10);
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         // The settings are asked for instead of a page being written, and the message is the sole
         // one. The scoring happens all the same: the test finds the event's state "S" and the
         // totals stored.
         check(prompt.texts()
                   == QStringList{u"Please select Web from top of the Run Menu and enter FTP address, username, and password."_s},
               u"F10 asks for the web settings: "_s + prompt.texts().join(u'|'));
     }},
    // Run, Preferences / Award Labels: preview first; then Awards prints the final's places
    // into the preview.
    {u"awards"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             // The choice of preview is made through the preferences first, because the printing
             // that follows goes by it. Its handler and the one for the preview are registered in
             // the order the two windows come up.
             expect(u"frmRunPrefAward"_s, [](QWidget* dialog) {
                 click(dialog, u"optPrintMethod_1"_s);
                 click(dialog, u"cmdClose"_s);
             });
             printPreviewTo(outPath(u"awards.pdf"_s));
             QTimer::singleShot(0, run, [run] {
                 if (auto* awards = run->findChild<QAction*>(u"mnuPrefAwardLabels"_s))
                     awards->trigger();
                 // The button is pressed after the preference dialog has closed with the preview
                 // chosen. The press returns when the preview has been printed to awards.pdf, and
                 // the run screen is closed next.
                 click(run, u"cmdAwards"_s);
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"Awards says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Run, a result typed into the heat grid with a decimal comma: the cell opens on the
    // first key and Enter stores it; then the heat's wind goes into the wind box (Ctrl-W).
    {u"results"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
                 check(grid != nullptr, u"the run screen has its heat grid"_s);
                 if (grid) {
                     // The table needs the keyboard and a current cell before a key can open an
                     // editor in it. The cell is in the result column of the first row, which is
                     // lane 1 of the heat.
                     grid->setFocus();
                     grid->setCurrentIndex(grid->model()->index(0, common::HeatColumn::ResultShown));
                     // The first key does two jobs: it opens the cell and is itself the first
                     // character. The 1 followed by "0,5" makes "10,5", which the grid then shows
                     // as "10,50" once stored.
                     QTest::keyClick(grid, Qt::Key_1);
                     // The editor is looked for below the viewport and without a name, as the sole
                     // line edit there. It exists only after the first key, so the search cannot
                     // be made earlier.
                     auto* editor = grid->viewport()->findChild<QLineEdit*>();
                     check(editor != nullptr, u"the result cell opens on the first key"_s);
                     if (editor) {
                         QTest::keyClicks(editor, u"0,5"_s);
                         QTest::keyClick(editor, Qt::Key_Return);
                     }
                     QCoreApplication::processEvents();
                     const QString shown = grid->model()->index(0, common::HeatColumn::ResultShown).data().toString();
                     // The text shown comes from the stored time in the system's form, with a
                     // comma and two decimals. It differs from what was typed, "10,5", which shows
                     // that it was read, stored and written again.
                     check(shown == u"10,50"_s, u"the grid shows the stored time: "_s + shown);
                 }
                 // Ctrl+W moves the keyboard to the wind box, and Enter stores what is typed
                 // there. A missing box is passed over in the walk; the test then has no row in
                 // Windreading and fails there.
                 QTest::keyClick(run, Qt::Key_W, Qt::ControlModifier);
                 if (auto* wind = child<QLineEdit>(run, u"txtWind"_s)) {
                     QTest::keyClicks(wind, u"1,2"_s);
                     QTest::keyClick(wind, Qt::Key_Return);
                 }
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"typing a result says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Run, results typed one after the other into the heat grid as an official types them, each
    // ended with Enter: the keys go to whatever has the focus, the cell below comes next.
    {u"resultsdown"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
                 check(grid != nullptr, u"the run screen has its heat grid"_s);
                 if (!grid)
                     return;
                 // Only the starting cell is set. From there on the act relies on Enter to move
                 // down, so the three times land in three rows just if the screen itself moves the
                 // cell.
                 grid->setFocus();
                 grid->setCurrentIndex(grid->model()->index(0, common::HeatColumn::ResultShown));
                 for (const QString& time : {u"10,5"_s, u"10,75"_s, u"11,00"_s}) {
                     // The target is asked for again with every character. The first one goes to
                     // the table and opens the editor, and from then on the editor has the focus;
                     // a target fixed before the loop would miss that change.
                     for (const QChar c : time)
                         QTest::keyClicks(QApplication::focusWidget(), QString(c));
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                     // The storing and the move to the next row happen through events after Enter.
                     // They have to be finished before the next time's first key, or it would
                     // reach the old cell.
                     settle();
                 }
                 // Three rows were filled, so after the last Enter there is no row below. Row 2,
                 // counted from 0, has to remain the current one.
                 check(grid->currentIndex().row() == 2, u"the last row stays current"_s);
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"typing the results says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Run, Combine: the results of event 2's round join event 1's through the Combine Results
    // dialog; the target is placed and scored.
    {u"combine"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             expect(u"frmSeedTransfer"_s, [](QWidget* dialog) {
                 // The first box is the event the results come from and the second the one they go
                 // to. Best's result thus moves from event 2 to event 1, where the test finds it
                 // as heat 2.
                 type(dialog, u"txtEvent_0"_s, u"2"_s);
                 type(dialog, u"txtEvent_1"_s, u"1"_s);
                 click(dialog, u"cmdOk"_s);
             });
             // The target is scored and its results list follows.
             printPreviewTo(outPath(u"combined.pdf"_s));
             // Combining asks for the two events and then prints, so both handlers stand ready
             // before the trigger. The trigger returns when the preview has been closed, and the
             // run screen follows.
             QTimer::singleShot(0, run, [run] {
                 if (auto* combine = run->findChild<QAction*>(u"mnuCombineResults"_s))
                     combine->trigger();
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         // The list may hold other messages; just those with "Error" or "combined" in them are
         // ruled out. The placing and the printout are left to the test to check.
         check(prompt.texts().filter(u"Error"_s).isEmpty() && prompt.texts().filter(u"combined"_s).isEmpty(),
               u"the results are combined without a refusal: "_s + prompt.texts().join(u'|'));
     }},
    // Run, Score Event on a finished final: by the button, then Ctrl-S, each followed by its
    // results list in the preview, then Re-score.
    {u"score"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // This Yes is for the question Re-score asks near the end. The two scorings before it
         // need no answer, so it can be queued at the beginning of the walk.
         prompt.queueAnswer(ui::Answer::Yes);
         expect(u"frmRun"_s, [](QWidget* run) {
             // Two previews are prepared under different names, served in order: the first by the
             // button, the second by Ctrl+S. With one name the second printout would hide a
             // missing first one.
             printPreviewTo(outPath(u"scored.pdf"_s));
             printPreviewTo(outPath(u"scored-again.pdf"_s));
             // The previews open modally: pressed once this act has returned.
             QTimer::singleShot(0, run, [run] {
                 click(run, u"cmdScore"_s);
                 // The final has been scored by the button just before, so this scores it again
                 // from its finished state. The points read by the test must be the same as after
                 // a single scoring.
                 QTest::keyClick(run, Qt::Key_S, Qt::ControlModifier);
                 // Re-score, answered Yes: every completed final again, silently.
                 if (auto* rescore = run->findChild<QAction*>(u"mnuRescoreMeet"_s))
                     rescore->trigger();
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         // Scoring a round that is not complete would bring this message instead of the results
         // list. The test's final has a time for all three athletes, so it must not appear.
         check(!prompt.texts().contains(common::NotCompletedMessage()), u"the results list follows each score"_s);
         // The filter counts the question's text in everything said. One occurrence means that
         // Re-score was reached and asked once, without a question per event.
         check(prompt.texts().filter(u"You are about to re-Score all completed events"_s).size() == 1,
               u"Re-score asks once"_s);
     }},
    // Run, List: the button and Ctrl+L print the open round's results, Ctrl+N saves its page.
    {u"list"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             // Two printouts and one saved page are prepared: the button uses the first preview,
             // Ctrl+L the second, and Ctrl+N the file name below. The presses further down follow
             // the same order.
             printPreviewTo(outPath(u"listed.pdf"_s));
             printPreviewTo(outPath(u"listed-again.pdf"_s));
             chooseFile(outPath(u"Results-F1.htm"_s));
             QTimer::singleShot(0, run, [run] {
                 click(run, u"cmdList"_s);
                 QTest::keyClick(run, Qt::Key_L, Qt::ControlModifier);
                 QTest::keyClick(run, Qt::Key_N, Qt::ControlModifier);
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         // Printing twice must be silent and the saved page must be told once. The size of the
         // list covers the first and the beginning of the message the second; the path after it
         // varies from run to run.
         check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"HTML File successfully copied to:"_s),
               u"only the page's copy is told: "_s + prompt.texts().join(u'|'));
     }},
    // Run, Ctrl+M: the final is scored and its results page saved instead of printed; the
    // List by hand that follows prints again.
    {u"scorepage"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             // Ctrl+M needs a file name and no preview, and the List after it a preview and no
             // file name. One of each is prepared, so a score that still printed or a List that
             // still saved would not get what it asks for.
             chooseFile(outPath(u"scored-page.htm"_s));
             printPreviewTo(outPath(u"listed-after-page.pdf"_s));
             QTimer::singleShot(0, run, [run] {
                 // Scoring with this key switches the output from paper to a page for one time.
                 // Pressing List straight after shows that the switch does not last.
                 QTest::keyClick(run, Qt::Key_M, Qt::ControlModifier);
                 click(run, u"cmdList"_s);
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"HTML File successfully copied to:"_s),
               u"only the page's copy is told: "_s + prompt.texts().join(u'|'));
     }},
    // Run, F12 without the web site's settings: the round is listed for the site, which asks
    // for the settings; the List by hand that follows prints.
    {u"webevent"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             // One preview is prepared, and it is meant for the List. F12 lists the round for the
             // web site and must not use it up; listed-after-web.pdf is what the test opens.
             printPreviewTo(outPath(u"listed-after-web.pdf"_s));
             QTimer::singleShot(0, run, [run] {
                 QTest::keyClick(run, Qt::Key_F12);
                 click(run, u"cmdList"_s);
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         // Since the settings are missing, F12 ends in this one message. The List that follows
         // adds nothing to the list of messages, which is why the comparison is with a single
         // entry.
         check(prompt.texts()
                   == QStringList{u"Please select Web from top of the Run Menu and enter FTP address, username, and password."_s},
               u"F12 asks for the web settings: "_s + prompt.texts().join(u'|'));
     }},
    // Run, Field Series on a high jump: a height and each athlete's code typed, Calc Best,
    // Close; the round is placed again from the results it wrote.
    {u"fieldseries"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             // The series window is modal and its act long, so both levels are posted: the run
             // screen's press from a timer, and the typing from another one once the series window
             // is up.
             expect(u"frmRunFieldVertSeries"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     auto* heights = child<QTableView>(dialog, u"TDBGridHts"_s);
                     auto* attempts = child<QTableView>(dialog, u"TDBGridSeries"_s);
                     check(heights && attempts, u"the series has its two grids"_s);
                     if (heights && attempts) {
                         // The first height goes in through the model, the second below through
                         // the keyboard. 150 stands for 1.50 m: the test reads 1.5 as the result
                         // of the athlete who clears it.
                         heights->model()->setData(heights->model()->index(0, 0), u"150"_s, Qt::EditRole);
                         // Storing the height makes the screen load again, which is posted work.
                         // It has to run before the next height, because the columns for the
                         // attempts depend on the heights stored.
                         QCoreApplication::processEvents();
                         // The height shows once the screen loads again: the codes go by the
                         // stored height. Typed into its cell and ended with Tab, as on the keyboard.
                         heights->setCurrentIndex(heights->model()->index(0, 1));
                         // Making the cell current opens its editor and gives it the keyboard. The
                         // name of the focused widget is checked, so keys are not sent to whatever
                         // else may hold the focus.
                         QWidget* typing = QApplication::focusWidget();
                         check(typing && typing->objectName() == u"txtHeightEdit"_s, u"the height's cell is open"_s);
                         if (typing) {
                             QTest::keyClicks(typing, u"155"_s);
                             QTest::keyClick(typing, Qt::Key_Tab);
                         }
                         // Tab stores the second height and the screen loads once more. The turns
                         // of the event loop let that finish, so the codes below go into the
                         // renewed table.
                         for (int i = 0; i < 5; ++i)
                             QCoreApplication::processEvents();
                         // Column 4 is the first height. In the usual high-jump notation "o" is a
                         // clearance and "xxx" three failures, so the first athlete gets 1.5 with
                         // place 1, and the second no height: 0 with state N and place 0.
                         attempts->model()->setData(attempts->model()->index(0, 4), u"o"_s, Qt::EditRole);
                         attempts->model()->setData(attempts->model()->index(1, 4), u"xxx"_s, Qt::EditRole);
                         QCoreApplication::processEvents();
                     }
                     // The results are worked out from the codes before the window is closed. Back
                     // on the run screen the round is placed from them, and the test finds the
                     // event in state "A".
                     click(dialog, u"cmdCalcBest"_s);
                     click(dialog, u"cmdClose"_s);
                 });
             });
             // Out of the watcher first: the series is modal.
             QTimer::singleShot(0, run, [run, &prompt] {
                 // The press comes back after the series has been filled in and closed. The check
                 // after it therefore covers the whole visit, including the placing that follows
                 // the closing.
                 click(run, u"cmdFieldSeries"_s);
                 check(prompt.texts().isEmpty(), u"the series opens without a message: "_s + prompt.texts().join(u'|'));
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Run, Adv Formula on a preliminary round: the formula dialog offers the choices for the
    // final's places, one is chosen, and the round is placed again by it.
    {u"advformula"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmAdvFormula2"_s, [](QWidget* dialog) {
                 auto* first = child<QLabel>(dialog, u"lblFormulas_1"_s);
                 // The final has 8 lanes and the round 2 heats. The first choice takes the top 4
                 // of each heat: 4 x 2 = 8. The label is also tested for being there, both in the
                 // condition and in the message.
                 check(first && first->text().contains(u"Top 4"_s), u"the first choice takes four by place: "_s
                                                                        + (first ? first->text() : QString()));
                 // The second choice is the top 3 of each heat and the next 2 by time: 3 x 2 + 2 =
                 // 8. The test reads Top_no1 = 3 and Next_Best1 = 2 where it had stored 2 and 4.
                 type(dialog, u"txtSelection"_s, u"2"_s);
                 click(dialog, u"cmdOk"_s);
             });
             // Out of the watcher first: the formula dialog is modal.
             QTimer::singleShot(0, run, [run, &prompt] {
                 // The press returns after the formula has been chosen and the round placed again.
                 // A question or refusal on the way would be in the list of messages that is
                 // checked next.
                 click(run, u"cmdAdvancerFormula"_s);
                 check(prompt.texts().isEmpty(), u"the formula is taken without a message: "_s + prompt.texts().join(u'|'));
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Run, Field Series on a shot put: attempts typed for each athlete, Close; each best
    // attempt becomes the result and the round is placed.
    {u"horizseries"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmRunFieldHorizSeries"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     auto* grid = child<QTableView>(dialog, u"TDBGridSeries"_s);
                     if (grid) {
                         // The attempts go in through the model, starting at column 4 for the
                         // first one. The first athlete has 12.10, a foul and 12.65, the second
                         // just 13.02: four attempts, which the test counts in SeriesHoriz.
                         QAbstractItemModel* model = grid->model();
                         model->setData(model->index(0, 4), u"12,10"_s, Qt::EditRole);
                         model->setData(model->index(0, 5), u"f"_s, Qt::EditRole);
                         model->setData(model->index(0, 6), u"12,65"_s, Qt::EditRole);
                         model->setData(model->index(1, 4), u"13,02"_s, Qt::EditRole);
                     }
                     // No button for the best attempt is pressed here. Closing alone has to carry
                     // 12.65 and 13.02 over as the results, which gives the second athlete place
                     // 1.
                     click(dialog, u"cmdClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run, &prompt] {
                 click(run, u"cmdFieldSeries"_s);
                 check(prompt.texts().isEmpty(), u"the series opens without a message: "_s + prompt.texts().join(u'|'));
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Run, Interfaces, Photo Finish, Update Start Lists with FinishLynx sharing files: the
    // schedule, people and start-list files go into the shared folder; Ctrl+U writes them again.
    // Run, F3 on a heat: the photo-finish file of the shown heat is found in the shared folder,
    // its times stored by lane and the round placed.
    {u"gettimes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // The timing kind and folder are set in the running program, with no visit to the set-up.
         // The folder must be the one the test has written its results file to, "lynx" in the
         // child's home folder.
         window.programSettings().FinishTimerKind = u"LYNXF"_s;
         window.programSettings().FinishTimerFolder = QDir::home().filePath(u"lynx"_s);
         expect(u"frmRun"_s, [](QWidget* run) {
             // F3 is pressed at once and not from a timer, since no window is expected from it:
             // the times are stored straight away. Just the closing of the run screen is posted.
             QTest::keyClick(run, Qt::Key_F3);
             QTimer::singleShot(0, run, [run] {
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Run, Ctrl+F3 on a heat: the Download Alert shows the file's rows with Ok and Close, and
    // nothing is stored whichever closes it.
    {u"gettimesshow"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The same kind and folder as for the storing walk, so both read the same file. The test
         // runs this one first and finds no time stored, then the other.
         window.programSettings().FinishTimerKind = u"LYNXF"_s;
         window.programSettings().FinishTimerFolder = QDir::home().filePath(u"lynx"_s);
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmRunMisMatch"_s, [](QWidget* alert) {
                 check(alert->windowTitle() == u"Download Alert"_s, u"alert caption "_s + alert->windowTitle());
                 auto* ok = child<QAbstractButton>(alert, u"cmdOk"_s);
                 auto* close = child<QAbstractButton>(alert, u"cmdCancel"_s);
                 // In this use the alert merely shows rows, and its two buttons read "&Ok" and
                 // "&Close". The ampersands belong to the button texts, marking their keyboard
                 // letters.
                 check(ok && ok->text() == u"&Ok"_s && close && close->text() == u"&Close"_s,
                       u"the alert only shows the rows"_s);
                 // Ok is the button one could expect to store something. It is pressed here
                 // because the test then checks that no entry has a time.
                 if (ok)
                     ok->click();
             });
             // After this callback returns, so the alert's own wait can answer it.
             QTimer::singleShot(0, run, [run, &prompt] {
                 QTest::keyClick(run, Qt::Key_F3, Qt::ControlModifier);
                 check(prompt.texts().isEmpty(), u"Ctrl+F3 shows no message: "_s + prompt.texts().join(u'|'));
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // The photo-finish port opened at start-up answers its peer while the main window is
    // idle; the test plays FinishLynx and says when it is done.
    {u"seriallink"_s,
     [](shell::frmVelmora&, ui::ScriptedPrompt&) {
         QElapsedTimer waited;
         waited.start();
         // The walk has no steps of its own and waits for the test, which creates the file
         // "peer-done" when its side of the exchange is finished. The limit of 60000 ms makes a
         // test that stopped early end the child too.
         while (!QFile::exists(outPath(u"peer-done"_s)) && waited.elapsed() < 60000) {
             // The port is served from the event loop, so the loop has to be turned while waiting.
             // Each turn lasts at most 20 ms, after which the file is looked for again, and the
             // short sleep keeps the wait from taking a whole processor.
             QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
             QThread::msleep(2);
         }
         // The loop ends for two reasons, the file or the time limit. Looking for the file once
         // more tells them apart.
         check(QFile::exists(outPath(u"peer-done"_s)), u"the FinishLynx peer finished"_s);
     }},
    // Set-up chooses the timing systems; the run screen's Interfaces open their serial ports
    // (ports 1 and 2 lead to the test's pseudo-terminals) and offer the start lists.
    {u"interfaces"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // Prepares the answer for one vendor dialog; the menu command that opens it follows each
         // call. The three texts are captured by value, because the handler runs later, when the
         // arguments of this call are gone.
         auto choose = [](const QString& form, const QString& caption, const QString& option) {
             expect(form, [form, caption, option](QWidget* dialog) {
                 check(dialog->windowTitle() == caption, form + u" caption "_s + dialog->windowTitle());
                 click(dialog, option);
                 click(dialog, u"cmdOk"_s);
                 check(!dialog->isVisible(), form + u" took its OK"_s);
             });
         };
         choose(u"frmTimerVendor"_s, u"Photo Finish Vendor"_s, u"optTimer_1"_s);
         menu(window, u"mnuTimingConsole"_s);
         choose(u"frmFieldLynxVendor"_s, u"FieldLynx"_s, u"optField_1"_s);
         menu(window, u"mnuFieldLynxInterface"_s);
         choose(u"frmButtonVendor"_s, u"Button Timer Vendor"_s, u"optButton_3"_s);
         menu(window, u"mnuButtonInterface"_s);
         // Checked in the program's settings straight after the three dialogs. The run screen
         // opened below reads these settings to decide which port items it offers.
         check(window.programSettings().FinishTimerKind == u"LYNXS"_s, u"FinishLynx Serial chosen"_s);
         // A generic board, set by hand here (the scoreboard walks choose it from Set-up).
         window.programSettings().ScoreboardKind = u"GEN"_s;

         // One port dialog: its title, what the user types, and whether the start lists follow.
         auto ports = [](const QString& title, const QList<std::pair<int, QString>>& typed, const QString& lists) {
             // The typed values are pairs of box number and text, as several boxes can be filled
             // in one dialog. The list is captured by value, since the dialog opens after this
             // call has returned.
             expect(u"frmTimerOpenPort"_s, [title, typed](QWidget* dialog) {
                 check(dialog->windowTitle() == title, u"port dialog title "_s + dialog->windowTitle());
                 for (const auto& [box, text] : typed)
                     type(dialog, u"txtPort_"_s + QString::number(box), text);
                 // An empty list stands for a dialog that is just looked at: it is left by Cancel
                 // and opens no port. That is how the button timer's and the scoreboard's dialogs
                 // are used below.
                 click(dialog, typed.isEmpty() ? u"cmdCancel"_s : u"cmdOk"_s);
             });
             // A port that opens leads on to the offer of the start lists, and one that is
             // cancelled does not. The second expectation is so registered just when a text is
             // given; a superfluous one would wait for a window that does not come.
             if (!lists.isEmpty()) {
                 expect(u"frmPhotoStartLists"_s, [lists](QWidget* dialog) {
                     check(dialog->windowTitle() == u"Update Start Lists"_s, u"start lists offered for "_s + lists);
                     click(dialog, u"cmdCancel"_s);
                 });
             }
         };
         expect(u"frmRun"_s, [&prompt, ports](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt, ports] {
                 // A disabled action ignores trigger(), which would leave the prepared
                 // expectations unanswered and the reason hidden. Checking that it is enabled
                 // names the item that was not available.
                 auto item = [run](const QString& name) {
                     auto* action = run->findChild<QAction*>(name);
                     check(action && action->isEnabled(), name + u" is enabled"_s);
                     if (action && action->isEnabled())
                         action->trigger();
                 };
                 // Box 0 takes the photo finish's port and box 2 the button timer's. The settings
                 // file must afterwards hold FinishTimerPort 1 and ButtonTimerPort 3, though the
                 // button timer's own dialog is cancelled later.
                 ports(u"Select Serial Port for FinishLynx Serial Mode"_s, {{0, u"1"_s}, {2, u"3"_s}}, u"P"_s);
                 item(u"mnuIntPhotoOpenPort"_s);
                 // Box 3 is the field system's port. Port 2 leads to the second pseudo-terminal
                 // the test has set up, so opening it succeeds without any real device.
                 ports(u"Select Serial Port for FieldLynx"_s, {{3, u"2"_s}}, u"F"_s);
                 item(u"mnuIntFldLynxOpenPort"_s);
                 ports(u"Select Serial Port for Chronomix 737"_s, {}, QString());
                 item(u"mnuIntButtonOpenPort"_s);
                 ports(u"Select Serial Port for Generic"_s, {}, QString());
                 item(u"mnuIntScbdOpenPort"_s);
                 // Four port dialogs have been visited by now, two confirmed and two cancelled. A
                 // port that could not be opened would have been reported, so an empty list is the
                 // sign that both are open.
                 check(prompt.texts().isEmpty(), u"the ports opened without a message: "_s + prompt.texts().join(u'|'));
                 // The run screen's Set-up items open the same dialogs; its menus follow a new choice.
                 expect(u"frmTimerVendor"_s, [](QWidget* dialog) { click(dialog, u"cmdCancel"_s); });
                 item(u"mnuInterfacePhotoSetup"_s);
                 expect(u"frmFieldLynxVendor"_s, [](QWidget* dialog) { click(dialog, u"cmdCancel"_s); });
                 item(u"mnuInterfaceFieldLynxSetup"_s);
                 // A new kind is chosen here, where the two dialogs before were cancelled. The
                 // change has to reach the run screen's menu text and the settings file, which the
                 // test reads as POWRT.
                 expect(u"frmButtonVendor"_s, [](QWidget* dialog) {
                     click(dialog, u"optButton_5"_s);
                     click(dialog, u"cmdOk"_s);
                 });
                 item(u"mnuInterfaceButtonSetup"_s);
                 auto* button = run->findChild<QAction*>(u"mnuInterfaceButton"_s);
                 check(button && button->text() == u"&Button Timer - Omega Power Time"_s,
                       u"the button timer menu names the new timer: "_s + (button ? button->text() : QString()));
                 item(u"mnuRunClose"_s);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    {u"startlists"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The folder is worked out from the child's home folder and created before the program is
         // told of it. The test looks in the same place for the files.
         const QString shared = QDir::home().filePath(u"lynx"_s);
         QDir().mkpath(shared);
         window.programSettings().FinishTimerKind = u"LYNXF"_s;
         window.programSettings().FinishTimerFolder = shared;
         expect(u"frmRun"_s, [&prompt, shared](QWidget* run) {
             expect(u"frmPhotoStartLists"_s, [](QWidget* dialog) {
                 check(dialog->windowTitle() == u"Update Start Lists"_s, u"start-list dialog caption"_s);
                 // The tick turns the automatic updates on. It is kept in the settings file, where
                 // the test finds -1, and Ctrl+U is used with it on further down.
                 click(dialog, u"chkActivate"_s);
                 click(dialog, u"cmdOk"_s);
             });
             QTimer::singleShot(0, run, [run, &prompt, shared] {
                 auto* update = run->findChild<QAction*>(u"mnuIntPhotoStartLists"_s);
                 check(update && update->isEnabled(), u"Update Start Lists is enabled"_s);
                 if (update)
                     update->trigger();
                 // The message names the folder and ends with a full stop, so the expected text is
                 // put together from the same path. Comparing the last message rather than the
                 // list leaves room for the second one below.
                 check(prompt.lastText() == u"Schedule and start lists successfully copied to "_s + shared + u"."_s,
                       u"update start lists: "_s + prompt.lastText());
                 // The file just written is removed before Ctrl+U. When the test later finds
                 // lynx.evt with its content, it can come from nothing but the second writing.
                 QFile::remove(QDir(shared).filePath(u"lynx.evt"_s));
                 QTest::keyClick(run, Qt::Key_U, Qt::ControlModifier);
                 // The wording differs from the first message by the leading "Photo". The two
                 // checks so tell which of the two ways has reported, even though both are looked
                 // for as the last text.
                 check(prompt.lastText() == u"Photo Schedule and start lists successfully copied to "_s + shared + u"."_s,
                       u"Ctrl+U: "_s + prompt.lastText());
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Update Start Lists with FinishLynx sharing files: the dialog opens on All Events, the
    // Saturday session's row is clicked, updates ticked, OK.
    {u"startlists-session"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QString shared = QDir::home().filePath(u"lynx"_s);
         QDir().mkpath(shared);
         window.programSettings().FinishTimerKind = u"LYNXF"_s;
         window.programSettings().FinishTimerFolder = shared;
         onRunScreen(window, [&prompt, shared](QWidget* run) {
             expect(u"frmPhotoStartLists"_s, [](QWidget* dialog) {
                 auto* grid = child<QTableView>(dialog, u"TDBGridSess"_s);
                 if (!grid)
                     return;
                 // The session's name is in column 3. Row 0 stands for all events together and is
                 // not a session in the file; the sessions follow from row 1.
                 check(grid->currentIndex().row() == 0 && grid->currentIndex().sibling(0, 3).data() == u"All Events"_s,
                       u"the dialog opens on All Events"_s);
                 // Two sessions were written by the test: Friday becomes row 1 and Saturday row 2.
                 // The name is checked before the click, so a list in another order is reported as
                 // such.
                 check(grid->model()->index(2, 3).data() == u"Saturday"_s, u"the third row is Saturday's session"_s);
                 clickGridCell(grid, 2, 3);
                 // selectedRows() gives the selected rows by their cells in column 0. Comparing it
                 // with a list of one proves that row 2 is selected and that row 0 no longer is.
                 check(grid->selectionModel()->selectedRows() == QModelIndexList{grid->model()->index(2, 0)},
                       u"the clicked row is the one selected"_s);
                 click(dialog, u"chkActivate"_s);
                 click(dialog, u"cmdOk"_s);
             });
             trigger(run, u"mnuIntPhotoStartLists"_s);
             check(prompt.lastText() == u"Schedule and start lists successfully copied to "_s + shared + u"."_s,
                   u"update start lists: "_s + prompt.lastText());
         });
     }},
    // The dialog opened again in the next run: the session chosen last time is the current row.
    {u"startlists-reopened"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // Unlike the walks before, this one does not set the timing kind or folder. It depends on
         // the previous run having kept them in the settings file, together with the session that
         // was chosen.
         onRunScreen(window, [](QWidget* run) {
             expect(u"frmPhotoStartLists"_s, [](QWidget* dialog) {
                 auto* grid = child<QTableView>(dialog, u"TDBGridSess"_s);
                 // Three facts have to agree: the current row, the name in it and the single
                 // selected row. The dialog is then left by Cancel, so the stored choice is not
                 // written again.
                 check(grid && grid->currentIndex().row() == 2 && grid->currentIndex().sibling(2, 3).data() == u"Saturday"_s
                           && grid->selectionModel()->selectedRows() == QModelIndexList{grid->model()->index(2, 0)},
                       u"the dialog opens on the Saturday session chosen before"_s);
                 click(dialog, u"cmdCancel"_s);
             });
             trigger(run, u"mnuIntPhotoStartLists"_s);
         });
     }},
    // Seeding from the menu: the round of event 1 is marked with a click, seeded, and Close
    // hides the menu and writes the photo-finish files again, the seeding having made them stale.
    {u"seedmenu"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The photo-finish folder is prepared although the walk is about seeding. Closing the
         // menu writes the start lists again, and the test looks for all three athletes in
         // lynx.evt.
         const QString shared = QDir::home().filePath(u"lynx"_s);
         QDir().mkpath(shared);
         window.programSettings().FinishTimerKind = u"LYNXF"_s;
         window.programSettings().FinishTimerFolder = shared;
         // Without this setting there would be no automatic writing when the seeding menu closes,
         // and the last part of the walk would have nothing to show.
         window.programSettings().FinishStartLists = true;
         expect(u"frmSeedMenu"_s, [&prompt](QWidget* seeding) {
             check(seeding->windowTitle() == u"Seeding the Meet"_s, u"seeding menu caption "_s + seeding->windowTitle());
             // The three options would put a prompt, a preview or questions between the press and
             // the result. They are turned off by a click each, and just if they are on, since a
             // click on a cleared box would set it.
             for (const char* option : {"chkPrompt", "chkPreview", "chkAskQuestions"}) {
                 if (auto* box = child<QAbstractButton>(seeding, QString::fromLatin1(option)); box && box->isChecked())
                     box->click();
             }
             auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s);
             if (grid) {
                 // Column 5 of the row is where a round is marked for seeding. The other walks
                 // that start from this menu aim at the same cell.
                 const QRect cell = grid->visualRect(grid->model()->index(0, 5));
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
             }
             click(seeding, u"cmdStartSeed"_s);
             // The count in the message is the number of marked rounds that were seeded: one was
             // marked, so it is 1. The newline is part of the text.
             check(prompt.lastText() == u"Seeding completed !\nNumber of events seeded = 1"_s,
                   u"seeding: "_s + prompt.lastText());
             const QString status = grid ? grid->model()->index(0, 3).data().toString() : QString();
             check(status == u"Seeded"_s, u"the round is listed Seeded: "_s + status);
             click(seeding, u"cmdClose"_s);
             check(!seeding->isVisible(), u"Close hides the seeding menu"_s);
         });
         menu(window, u"mnuSeeding"_s);
         // Read after the menu has closed: Event_stat has gone from the "U" the test wrote to "1".
         // The lanes themselves are checked by the test in the Entry table.
         const auto event = window.session().MeetDatabase().selectFirst(u"SELECT Event_stat FROM Event"_s);
         check(event && event->text(u"Event_stat"_s) == u"1"_s, u"the event is seeded"_s);
     }},
    // Seeding, Declaration by Team: the team's entry declared scratched and saved.
    {u"declarations"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // The seeding window opens the declarations from a posted press and is met again at the
         // end, to be closed. The declarations window is answered by the handler in between.
         expect(u"frmSeedMenu"_s, [](QWidget* seeding) {
             QTimer::singleShot(0, seeding, [seeding] { click(seeding, u"cmdDecByTeam"_s); });
         });
         expect(u"frmSeedDeclareByTeam"_s, [](QWidget* declarations) {
             QTableView* grid = chooseFirstTeam(declarations);
             if (!grid)
                 return;
             check(grid->model()->rowCount() == 1, u"the team's one entry is listed"_s);
             // Column 2 holds the declaration. A click there makes the cell current and opens its
             // editor a few turns of the event loop later, which is why they are given before the
             // search.
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
             for (int i = 0; i < 5; ++i)
                 QCoreApplication::processEvents();
             QLineEdit* editor = openCellEditor(grid->viewport(), u"decEditor"_s);
             check(editor != nullptr, u"the DEC cell opens for typing"_s);
             if (editor) {
                 // The letter is typed as a key and ended with Enter, so the cell is finished
                 // before the window saves. The test reads "S" in Dec_stat and finds the entry
                 // scratched as well.
                 QTest::keyClick(editor, Qt::Key_S);
                 QTest::keyClick(editor, Qt::Key_Return);
             }
             for (int i = 0; i < 5; ++i)
                 QCoreApplication::processEvents();
             // cmdOk saves and leaves the window open; cmdCancel closes it. After the saving
             // nothing is outstanding, so the window goes without a question, and the check on its
             // visibility shows it.
             click(declarations, u"cmdOk"_s);
             click(declarations, u"cmdCancel"_s);
             check(!declarations->isVisible(), u"Close closes the saved declarations"_s);
         });
         expect(u"frmSeedMenu"_s, [](QWidget* seeding) { click(seeding, u"cmdClose"_s); });
         menu(window, u"mnuSeeding"_s);
     }},
    // Declarations By Team by the keys alone: F6, S and Enter (the next row's DEC cell opens), Alt+S
    // saves, Alt+C closes with nothing asked; opened again, F6, D and Enter, then Alt+C asks about the
    // D not saved, answered No.
    {u"declarationssaved"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // From the Seeding window, the keys typed once Declarations By Team shows with its first
         // team, `answers` the answers to come; the window is to close by them.
         const auto declare = [&window, &prompt](const QList<Stroke>& strokes, const QList<ui::Answer>& answers) {
             // Both presses are posted together. The first comes back when the declarations window
             // has closed, so the second cannot shut the seeding menu too early.
             expect(u"frmSeedMenu"_s, [](QWidget* seeding) {
                 QTimer::singleShot(0, seeding, [seeding] {
                     click(seeding, u"cmdDecByTeam"_s);
                     click(seeding, u"cmdClose"_s);
                 });
             });
             // The strokes and answers are captured by value, since they were made for this one
             // call and the handler runs while the menu command is still waiting. The prompt is
             // shared and captured by reference.
             expect(u"frmSeedDeclareByTeam"_s, [&prompt, strokes, answers](QWidget* declarations) {
                 QTimer::singleShot(0, declarations, [declarations, strokes, answers, &prompt] {
                     if (!chooseFirstTeam(declarations))
                         return;
                     // The messages and answers of the round before are dropped here. The checks
                     // after each call therefore see just what was said in that call, and the
                     // answers queued below are the first to be used.
                     prompt.clear();
                     for (const ui::Answer answer : answers)
                         prompt.queueAnswer(answer);
                     typeAt(Pace::FortyASecond, declarations, strokes, [] { workingIn() = nullptr; });
                 });
             });
             menu(window, u"mnuSeeding"_s);
         };
         // Gives the declarations of all entries in the order of their events, joined by commas.
         // With two entries "S," means that the first is S and the second has none.
         const auto codes = [&window] {
             QStringList stored;
             for (const db::Row& entry : window.session().MeetDatabase().select(u"SELECT Dec_stat FROM Entry ORDER BY Event_ptr"_s))
                 stored << entry.text(u"Dec_stat"_s).trimmed();
             return stored.join(u',');
         };
         // A stroke is a character with a key code and modifiers; for a letter the code is left as
         // unknown. Function keys are given the other way round, with 0 for the character.
         const Stroke altS{'s', Qt::Key_unknown, Qt::AltModifier};
         const Stroke altC{'c', Qt::Key_unknown, Qt::AltModifier};
         // Enter after the S stores the cell and opens the one in the next row, for the second
         // entry. Alt+S is pressed with that cell open and empty, and it must stay empty in the
         // file. No answers are given, because nothing may be asked.
         declare({{0, Qt::Key_F6}, {'s'}, {'\r'}, altS, altC}, {});
         check(codes() == u"S,"_s, u"Save stored the S of the first entry alone: "_s + codes());
         check(prompt.texts().isEmpty(), u"Close after Save asks nothing: "_s + prompt.texts().join(u'|'));
         // The first entry still holds the S that was saved. Typing D over it makes a change, and
         // Alt+C without saving must ask. The queued No throws the change away, so the stored
         // codes stay as they were.
         declare({{0, Qt::Key_F6}, {'d'}, {'\r'}, altC}, {ui::Answer::No});
         check(prompt.texts() == QStringList{u"Declarations have changed and have not been saved.\r\rSave Now ?"_s},
               u"Close after a D typed asks: "_s + prompt.texts().join(u'|'));
         // The same value as after the first round. It is read from the file, so a D that had been
         // stored in spite of the No would show up here.
         check(codes() == u"S,"_s, u"No stored nothing: "_s + codes());
     }},
    // Reports, Meet Program: the round is ticked and its heat sheet printed from the preview.
    {u"meetprogram"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Meet Program"_s, u"meet program caption "_s + form->windowTitle());
             auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
             // The round was written by the test with its heat and lanes already set, so it counts
             // as seeded. The list shows rounds, not events; one event with one round gives one
             // row.
             check(grid && grid->model()->rowCount() == 1, u"the seeded round is listed"_s);
             if (grid) {
                 // A click on the first column ticks the round for the report. Without a ticked
                 // round the button further down would have nothing to print.
                 const QRect cell = grid->visualRect(grid->model()->index(0, 0));
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
             }
             printPreviewTo(outPath(u"meetprogram.pdf"_s));
             // Pressed from the screen's own loop, so that the preview it opens is watched too.
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 // The press has returned by now, so the preview has been shown, printed to its
                 // PDF and closed. An empty list means that no step of this brought up a message.
                 check(prompt.texts().isEmpty(), u"the meet program said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
                 check(!form->isVisible(), u"Close hides the meet program screen"_s);
             });
         });
         menu(window, u"mnuRptMeetProgram"_s);
     }},
    // Reports, Meet Program, Select All, single column: a long program of many heats.
    {u"meetprogramall"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             // Select All ticks every listed round, 5 here with 3 heats each. A program of 15
             // heats in one column is long enough to run over several pages, which is what the
             // test looks at.
             click(form, u"cmdSelectAll"_s);
             click(form, u"optColumn0"_s);
             printPreviewTo(outPath(u"meetprogramall.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the meet program said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptMeetProgram"_s);
     }},
    // Reports, Meet Program, Flat HTML: the ticked round is written as a web page and saved.
    {u"meetprogramhtml"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
             if (grid) {
                 const QRect cell = grid->visualRect(grid->model()->index(0, 0));
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
             }
             // This option switches the output to a web page. No preview is prepared, because none
             // is shown: the program asks for a file name instead, which is answered by
             // chooseFile.
             click(form, u"optColumn3"_s);
             chooseFile(outPath(u"MeetProg.htm"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 // One message is expected, the one that tells where the page was copied. Just its
                 // beginning is compared, since the path depends on the run.
                 check(prompt.texts().size() == 1
                           && prompt.texts().first().startsWith(u"HTML File successfully copied to:"_s),
                       u"only the page's copy is told: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptMeetProgram"_s);
     }},
    // Every other way to the meet-program screen: the main window's four other report kinds,
    // the run screen's five and the seeding menu's four, each opening the screen as its kind.
    {u"meetprogramkinds"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // Registers the answer for one opening of the shared screen and tells it which kind to
         // expect. The window's title and the caption over its list both have to follow the kind,
         // and closing must hide the screen before the next opening.
         const auto expectKind = [](const QString& title) {
             expect(u"frmRptMeetProg"_s, [title](QWidget* form) {
                 check(form->windowTitle() == title, u"the screen opens as "_s + title + u", not "_s + form->windowTitle());
                 auto* caption = child<QLabel>(form, u"lblEventList"_s);
                 check(caption && caption->text() == u"EVENT LIST for "_s + title, u"event list caption for "_s + title);
                 click(form, u"cmdClose"_s);
                 check(!form->isVisible(), u"Close hides the "_s + title + u" screen"_s);
             });
         };
         // The commands go by other names than the titles they lead to: mnuRptPsychSheet opens
         // "Performance Lists". The pairs keep the two together, and each pass opens and closes
         // the screen before the next.
         for (const auto& [command, title] : {std::pair{"mnuRptPsychSheet", "Performance Lists"},
                                              {"mnuRptFieldScoreSheets", "Field Score Sheets"},
                                              {"mnuRptFinishLineSheets", "Finish Line Sheets"},
                                              {"mnuRptLapTimer", "Lap Counter Sheets"}}) {
             expectKind(QString::fromLatin1(title));
             menu(window, QString::fromLatin1(command));
         }
         // Captures expectKind by value, so that it can itself be copied into the timers of the
         // run screen and the seeding menu. It is used with both windows, as it finds the items as
         // actions of whichever screen it is given.
         const auto fromMenu = [expectKind](QWidget* screen, const std::vector<std::pair<const char*, const char*>>& items) {
             for (const auto& [item, title] : items) {
                 auto* action = screen->findChild<QAction*>(QString::fromLatin1(item));
                 check(action && action->isEnabled(), QString::fromLatin1(item) + u" is there and enabled"_s);
                 // A missing or disabled item has already failed its check. It is passed over
                 // before an expectation is registered, since that expectation would otherwise
                 // stay and meet the next item's screen with the wrong title.
                 if (!action || !action->isEnabled())
                     continue;
                 expectKind(QString::fromLatin1(title));
                 action->trigger();
             }
         };
         expect(u"frmRun"_s, [fromMenu](QWidget* run) {
             QTimer::singleShot(0, run, [run, fromMenu] {
                 // Five ways from here, four from the main window above and four from the seeding
                 // menu below: 13 openings in all. Meet Program itself is missing from the main
                 // window's four, because another walk opens it from there.
                 fromMenu(run, {{"mnuRunPsychSheetRpt", "Performance Lists"},
                                {"mnuRunMeetProgRpt", "Meet Program"},
                                {"mnuRunFinishLineRpt", "Finish Line Sheets"},
                                {"mnuRunFieldScoreSheetRpt", "Field Score Sheets"},
                                {"mnuRunRptLapTimer", "Lap Counter Sheets"}});
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         expect(u"frmSeedMenu"_s, [fromMenu](QWidget* seeding) {
             QTimer::singleShot(0, seeding, [seeding, fromMenu] {
                 fromMenu(seeding, {{"mnuPerfLists", "Performance Lists"},
                                    {"mnuMeetProgram", "Meet Program"},
                                    {"mnuFinishLine", "Finish Line Sheets"},
                                    {"mnuFieldScore", "Field Score Sheets"}});
                 click(seeding, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuSeeding"_s);
     }},
    // Reports, Results: the scored final is ticked and printed in one column from the preview,
    // with the team scores after it; Close hides the screen.
    {u"resultsreport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The steps on the screen are shared with the walk that comes from the run screen's menu.
         // Both write the same results.pdf, which is why the test removes the file between the two
         // runs.
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) { printResults(form, prompt); });
         menu(window, u"mnuRptResults"_s);
     }},
    // Reports, Results: every scored final ticked with Select All, Team Points ticked as a first
    // start leaves it, printed in one column and then in two.
    {u"resultsreportall"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             auto* teamPoints = child<QAbstractButton>(form, u"chkPref10"_s);
             // The box is checked before anything is pressed. Its state is the one a first start
             // gives, and the test counts on it, since the points at the end of each line are
             // printed just when it is ticked.
             check(teamPoints && teamPoints->text() == u"Team Points"_s && teamPoints->isChecked(),
                   u"Team Points is ticked"_s);
             click(form, u"cmdSelectAll"_s);
             // Option 6 is the single column and option 1 the two columns. The first report is
             // printed from the posted step below before the option is changed.
             click(form, u"optColumn6"_s);
             printPreviewTo(outPath(u"results.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 click(form, u"optColumn1"_s);
                 // The second preview is prepared only after the first report has been printed and
                 // closed. Its own file name keeps the two layouts apart for the test.
                 printPreviewTo(outPath(u"results2.pdf"_s));
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the results report said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptResults"_s);
     }},
    // Reports, Results, US Mast News: the scored final as a masters news file with places and
    // teams, saved where the user chooses.
    {u"mastersnews"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
             if (grid) {
                 const QRect cell = grid->visualRect(grid->model()->index(0, 4));
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
             }
             click(form, u"optColumn5"_s);
             // The questions for this format come up after the report button is pressed and before
             // the file is asked for. The handler is so registered ahead of the file name.
             expect(u"frmRptResultsMasters"_s, [](QWidget* format) {
                 check(format->windowTitle() == u"U.S. Masters News Format"_s,
                       u"masters caption "_s + format->windowTitle());
                 // The two ticked answers are numbers 0 and 2. They turn up as -1 on the first and
                 // third line of resultsmasterspref.mem, with 0 for the rest.
                 click(format, u"chkAnswer_0"_s);
                 click(format, u"chkAnswer_2"_s);
                 click(format, u"cmdOk"_s);
             });
             chooseFile(outPath(u"MastersResults.txt"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 // The message names the file's kind, here the masters news. The flat HTML and AP
                 // exports tell the same in other words, so the beginning of the text also proves
                 // which export ran.
                 check(prompt.texts().size() == 1
                           && prompt.texts().first().startsWith(u"US Masters News File successfully copied to:"_s),
                       u"only the file's copy is told: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptResults"_s);
     }},
    // The same report from the run screen's Reports menu.
    {u"runresultsreport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 // Registered inside the posted step, right before the item is triggered. The
                 // trigger comes back when the report screen has been closed by printResults, and
                 // the run screen is closed after it.
                 expect(u"frmRptResults"_s, [&prompt](QWidget* form) { printResults(form, prompt); });
                 if (auto* item = run->findChild<QAction*>(u"mnuRunResultsRpt"_s))
                     item->trigger();
                 else
                     check(false, u"the run screen has a Results report item"_s);
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Reports, Results, Flat HTML: the scored final is saved as a results page.
    {u"resultshtml"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The export steps are shared with the AP walk below: the option that chooses the format
         // and the beginning of the message that tells the copy are passed in.
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             exportResults(form, u"optColumn4"_s, prompt, u"HTML File successfully copied to:"_s);
         });
         // The file name is given before the menu command, although it is asked for last. Once the
         // command runs, the walk has no other moment to give it.
         chooseFile(outPath(u"Results.htm"_s));
         menu(window, u"mnuRptResults"_s);
     }},
    // Reports, Results, AP News: standard punctuation in an HTML file.
    {u"resultsapnews"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             exportResults(form, u"optColumn3"_s, prompt, u"AP News File successfully copied to:"_s);
         });
         // This format asks how the file is to be written before it asks where. The name of the
         // window begins with small letters, and the expectation has to use the same spelling.
         expect(u"frmrptResultsAPQuestions"_s, [](QWidget* questions) {
             check(questions->windowTitle() == u"AP News Export"_s, u"AP caption "_s + questions->windowTitle());
             click(questions, u"optAPOfficial1"_s);
             // The second of the two options makes an HTML file and not a text file. The file name
             // chosen below ends in .htm to go with it, and the test looks for the draft
             // tempapnews.htm as well.
             click(questions, u"optAPtxtorHTML1"_s);
             click(questions, u"cmdOk"_s);
         });
         chooseFile(outPath(u"APResults.htm"_s));
         menu(window, u"mnuRptResults"_s);
     }},
    // Run screen, Adjust: Ames is moved from lane 2 to lane 1 of heat 1 in the preview and kept.
    {u"runadjust"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 // The preview is answered by this handler while the press on Adjust below is
                 // waiting for it. The handler is registered within the posted step, so it is in
                 // place before the press.
                 expect(u"frmSeedPreview"_s, [](QWidget* preview) {
                     auto* heats = child<QTableView>(preview, u"TDBGridSeeding"_s);
                     // Two heats of four lanes give eight rows, whether a lane is taken or not.
                     // Row 2 is thus lane 2 of heat 1, where Ames stands.
                     check(heats && heats->model()->rowCount() == 8, u"the preview shows both heats' lanes"_s);
                     // Column 0 is the lane, and typing 1 into the second row asks for lane 1. The
                     // test then finds Ames with heat 1 and lane 1.
                     typeInGrid(heats, 2, 0, u"1"_s);
                     QTest::qWait(50);
                     // Accept keeps the change. The short wait before it gives the exchange of the
                     // rows time to finish, since the typing is worked off by events.
                     click(preview, u"cmdAccept"_s);
                 });
                 click(run, u"cmdAdjust"_s);
                 check(prompt.texts().isEmpty(), u"Adjust said nothing: "_s + prompt.texts().join(u'|'));
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Seeding, Preview: the seeded round of event 1 is opened, its first lane is typed over with
    // row 4 and the change is accepted.
    {u"seedpreview"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The steps for the preview alone; the way there and back through the seeding menu is
         // shared with the declaration pad. It captures nothing, as all it needs is the window it
         // is given.
         const auto exchange = [](QWidget* preview) {
             check(preview->windowTitle() == u"Preview / Adjust"_s, u"preview caption "_s + preview->windowTitle());
             auto* heats = child<QTableView>(preview, u"TDBGridSeeding"_s);
             // Four rows for the one heat: three athletes were seeded and the fourth lane is free.
             // The lane typed below is the last row's, so the first and the last row change
             // places.
             check(heats && heats->model()->rowCount() == 4, u"the preview shows the heat's four lanes"_s);
             typeInGrid(heats, 1, 0, u"4"_s);
             QTest::qWait(50);
             // After the exchange the rows are numbered in order again, so row 4 still reads 4.
             // The lanes stored for the athletes are compared by the test.
             check(heats && heats->model()->index(3, 0).data().toString() == u"4"_s, u"row 4 after the exchange"_s);
             click(preview, u"cmdAccept"_s);
         };
         throughTheFirstRoundsSeeding(window, prompt, u"cmdPreview"_s, u"frmSeedPreview"_s, u"the preview"_s, exchange);
     }},
    // Seeding, Declaration Pad: event 1's round is chosen, the first athlete by name declared
    // a scratch ("s" becomes "S") and the pad accepted.
    {u"decpad"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const auto declare = [](QWidget* pad) {
             check(pad->windowTitle() == u"Declaration Pad"_s, u"pad caption "_s + pad->windowTitle());
             auto* rows = child<QTableView>(pad, u"TDBGridScrPad"_s);
             check(rows && rows->model()->rowCount() == 3, u"the pad lists the three entries"_s);
             // The pad is one form with three uses, told apart by its title and the heading of
             // column 1: DEC here, COPY when entries are copied. Checking the heading shows that
             // the right one was opened.
             check(rows && rows->model()->headerData(1, Qt::Horizontal).toString() == u"DEC"_s, u"DEC column"_s);
             // Rows are sorted by name, so row 0 is Ames although Cole was entered first. Making
             // the cell in column 1 current opens it for the letter.
             if (rows)
                 rows->setCurrentIndex(rows->model()->index(0, 1));
             QTest::qWait(50);
             QLineEdit* editor = openCellEditor(pad, u"txtDeclaration"_s);
             check(editor != nullptr, u"the declaration cell opens for typing"_s);
             if (editor)
                 QTest::keyClicks(editor, u"s"_s);
             // The letter is accepted with its cell still open and without Enter. The pad has to
             // take it in all the same: the test finds S for Ames, and D for the two rows that
             // were not touched.
             click(pad, u"cmdAccept"_s);
         };
         throughTheFirstRoundsSeeding(window, prompt, u"cmdDecPad"_s, u"frmScratchPad"_s, u"the declaration pad"_s,
                                      declare);
     }},
    // Seeding, ScratchPad: event 1's round is chosen, the first athlete by name scratched on the
    // pad and the pad accepted; then Scratch Back keeps rank 1 and makes the next an alternate.
    {u"scratchpad"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmSeedMenu"_s, [&prompt](QWidget* seeding) {
             auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s);
             if (grid) {
                 const QRect cell = grid->visualRect(grid->model()->index(0, 5));
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
             }
             expect(u"frmScratchPad"_s, [](QWidget* pad) {
                 auto* rows = child<QTableView>(pad, u"TDBGridScrPad"_s);
                 // The three entries come from the test, in an order of seed times that differs
                 // from that of the names. The pad goes by name, so row 0 is Ames, the slowest.
                 check(rows && rows->model()->rowCount() == 3, u"the scratch pad lists the three entries"_s);
                 if (rows)
                     rows->setCurrentIndex(rows->model()->index(0, 1));
                 // No key is typed on this pad. Moving to the cell in column 1 is what marks the
                 // athlete, and the wait lets that take effect before the pad is accepted.
                 QTest::qWait(50);
                 click(pad, u"cmdAccept"_s);
             });
             // Two numbers are asked: the last rank that stays in and how many alternates follow.
             // With 1 and 1, of the two athletes left after Ames the faster, Best, stays and Cole
             // becomes the alternate.
             expect(u"frmRunRaceNum"_s, [](QWidget* rank) {
                 type(rank, u"txtRaceNo"_s, u"1"_s);
                 type(rank, u"txtAlternates"_s, u"1"_s);
                 click(rank, u"cmdOk"_s);
             });
             expect(u"frmMessage"_s, [](QWidget* message) {
                 auto* line = child<QLabel>(message, u"lblMessage_0"_s);
                 check(line && line->text() == u"Scratch Back completed !"_s, u"Scratch Back says it is done"_s);
                 click(message, u"cmdOk"_s);
             });
             QTimer::singleShot(0, seeding, [seeding, &prompt] {
                 click(seeding, u"cmdScratchPad"_s);
                 // The question belongs to Scratch Back, so the Yes is queued between the two
                 // presses. Queued before the pad, it could have been used by something asked
                 // there.
                 prompt.queueAnswer(ui::Answer::Yes);
                 click(seeding, u"cmdScratchBack"_s);
                 click(seeding, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuSeeding"_s);
     }},
    // Seeding, Preview: the seeded round's draft sheet is printed from the preview into draft.pdf
    // and the preview closed unchanged.
    {u"draftsheet"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmSeedMenu"_s, [&prompt](QWidget* seeding) {
             auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s);
             if (grid) {
                 const QRect cell = grid->visualRect(grid->model()->index(0, 5));
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
             }
             expect(u"frmSeedPreview"_s, [&prompt](QWidget* preview) {
                 printPreviewTo(outPath(u"draft.pdf"_s));
                 // The handler for the preview must return before the draft sheet is printed,
                 // because the sheet comes up in a preview window of its own that has to be
                 // answered.
                 QTimer::singleShot(0, preview, [preview, &prompt] {
                     click(preview, u"cmdDraftSheet"_s);
                     check(prompt.texts().isEmpty(), u"the draft sheet said nothing: "_s + prompt.texts().join(u'|'));
                     // The preview is left by Close and not by Accept, so the lanes stay as they
                     // are. Printing the draft has to leave nothing to be asked about.
                     click(preview, u"cmdClose"_s);
                 });
             });
             QTimer::singleShot(0, seeding, [seeding] {
                 // Comes back when the preview has been closed by the handler above. The seeding
                 // menu itself is shut by the next press, which lets the menu command at the end
                 // return.
                 click(seeding, u"cmdPreview"_s);
                 click(seeding, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuSeeding"_s);
     }},
    // Seeding, Copy Entries: event 1 to event 2, copied and deleted; the first athlete by name is
    // ticked on the pad.
    {u"copyentries"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmSeedMenu"_s, [&prompt](QWidget* seeding) {
             expect(u"frmSeedTransfer"_s, [](QWidget* dialog) {
                 auto* source = child<QLineEdit>(dialog, u"txtEvent_0"_s);
                 auto* target = child<QLineEdit>(dialog, u"txtEvent_1"_s);
                 if (source && target) {
                     // The numbers are set as texts, without key events: event 1 is where the
                     // entries come from and event 2 where they go.
                     source->setText(u"1"_s);
                     target->setText(u"2"_s);
                 }
                 click(dialog, u"cmdOk"_s);
             });
             expect(u"frmScratchPad"_s, [](QWidget* pad) {
                 // The same pad as for scratches, now with "Copy Entries to" in its title. The
                 // title and the heading COPY both show which use was opened before a row is
                 // marked.
                 check(pad->windowTitle().startsWith(u"Copy Entries to "_s), u"pad caption "_s + pad->windowTitle());
                 auto* rows = child<QTableView>(pad, u"TDBGridScrPad"_s);
                 check(rows && rows->model()->headerData(1, Qt::Horizontal).toString() == u"COPY"_s, u"COPY column"_s);
                 if (rows)
                     rows->setCurrentIndex(rows->model()->index(0, 1));
                 QTest::qWait(50);
                 // Just the first row was marked, so one entry moves. The test finds Ames in event
                 // 2 and still three entries in all, which shows that the original was removed
                 // after the copying.
                 click(pad, u"cmdAccept"_s);
             });
             QTimer::singleShot(0, seeding, [seeding, &prompt] {
                 click(seeding, u"cmdTransfer"_s);
                 check(prompt.texts().isEmpty(), u"Copy Entries said nothing: "_s + prompt.texts().join(u'|'));
                 click(seeding, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuSeeding"_s);
     }},
    // The last meet's first page is destroyed: the start says so, and Repair mends the file.
    // File, Import, Entries: a club file of a team, an athlete and an entry, through the file
    // dialog, the file's meet line and the import options.
    {u"import"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(QDir::home().filePath(u"club.tcl"_s));
         // The file's own line about its meet is shown before the import options. Both are
         // confirmed as they stand, so the import runs with the choices the program proposes.
         expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
         expect(u"frmImportQuestions"_s, [](QWidget* questions) { click(questions, u"cmdOk"_s); });
         menu(window, u"mnuImpEntries"_s);
         // The flag is raised while an import or export runs. Finding it down after the command
         // has returned shows that the import was brought to its end and other commands are free
         // again.
         check(!window.state().ImportExportBusy, u"the import ended"_s);
         check(prompt.texts().isEmpty(), u"the import said nothing: "_s + prompt.texts().join(u'|'));
     }},
    // File, Import, Merge Results: another copy's results of this meet, after the safety copy.
    {u"mergeresults"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The file is written by the test into the child's home folder. Merging asks less than
         // the import of entries: the file's meet line is shown, and no options follow.
         chooseFile(QDir::home().filePath(u"results.tcl"_s));
         expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
         menu(window, u"mnuImpResults"_s);
         check(!window.state().ImportExportBusy, u"the merge ended"_s);
         check(prompt.texts().isEmpty(), u"the merge said nothing: "_s + prompt.texts().join(u'|'));
     }},
    // File, Export: with a meet open every export the menu shows is offered.
    {u"exportoptions"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // This command works on an open meet, so it being enabled shows that one is open. The
         // exports below are then looked at under the condition they are meant for.
         check(window.menuAction(u"mnuImpResults"_s)->isEnabled(), u"the meet is open"_s);
         // The names are listed one by one rather than gathered from the menu, so an export that
         // vanished from it fails here. menuAction is tested for null before its state is read.
         for (const char* name : {"mnuExpResultsToOQ", "mnuExpEntries", "mnuExpRosters", "mnuExpAdvancers",
                                  "mnuExpAdvancersCrossCountry", "mnuExpResultsToVL", "mnuExpSemiColonResults",
                                  "mnuExpRecords", "mnuExpMeetEvents"}) {
             QAction* action = window.menuAction(QString::fromLatin1(name));
             check(action && action->isEnabled(), QString::fromLatin1(name) + u" is offered"_s);
         }
         check(prompt.texts().isEmpty(), u"nothing said: "_s + prompt.texts().join(u'|'));
     }},
    {u"repair"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // A meet the engine cannot open at all gets no log-in at the start.
         expected().clear();
         check(!window.windowTitle().contains(meetFile()), u"a damaged meet is not open: "_s + window.windowTitle());
         // Both ends of the message are compared: the beginning with its error number, and the end
         // that names the menu item and the file. The middle is left open.
         check(!prompt.texts().isEmpty() && prompt.texts().first().startsWith(u"Problem opening database: Error #: 3343: "_s)
                   && prompt.texts().first().endsWith(u"Click File / Repair Database to repair this database which is "
                                                      u"named: Spring.mdb"_s),
               u"the start sends the user to Repair: "_s + prompt.texts().join(u'|'));
         prompt.queueAnswer(ui::Answer::Yes); // "Repair an unopened database ?"
         // The repair asks whether to go on with a meet that is not open, and then for the file.
         // The damaged file's own path is chosen, and the mended meet ends up under the same name.
         chooseFile(meetFile());
         menu(window, u"mnuRepair"_s);
         check(prompt.lastText() == u"Repair completed on database at : "_s + meetFile(),
               u"repair: "_s + prompt.lastText());
     }},
};

// Joins the common fixture with a system locale as the parameter. The fixture gives each case its
// own home folder, so the runs of one case share their files and different cases do not.
class DatesOnEverySystem : public EndToEnd, public ::testing::WithParamInterface<Locale> {};

// Two starts on one home folder: the first makes the meet and the settings, the second has to find
// them. The dates are read from the file after both, since writing them back in the wrong order of
// day and month would show only after the second.
TEST_P(DatesOnEverySystem, ANewMeetKeepsItsDatesAndSettingsAcrossARestart)
{
    ASSERT_TRUE(run(u"first"_s, GetParam()));
    expectMeetDates();
    // The settings file is written without a keyring service.
    QStringList settings;
    // The lines of the file are read into a list and asked for by their place. A file that cannot
    // be read ends the test here, before its missing lines are compared.
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsys.mem"_s), &settings));
    EXPECT_EQ(settings.value(database::SettingsLine::BaseCountry), u"CAN"_s);
    EXPECT_EQ(settings.value(database::SettingsLine::PictureColor), u"3"_s);
    ASSERT_TRUE(run(u"reopen"_s, GetParam()));
    expectMeetDates();
}

// Runs the case above for three ways of writing a date. The order of day, month and year and the
// decimal mark change together, so each case covers one combination and not each mark with each
// order.
INSTANTIATE_TEST_SUITE_P(MonthDayAndYearFirst, DatesOnEverySystem,
                         ::testing::Values(monthFirst, dayFirstComma, yearFirstComma),
                         [](const ::testing::TestParamInfo<Locale>& info) {
                             // The name becomes part of the test's name, where just letters,
                             // digits and underscores may stand and each name may occur once. The
                             // first five characters of the locale's name must therefore differ
                             // between the cases.
                             return QString::fromLatin1(info.param.name).left(5).toStdString();
                         });

// The runs share one home folder and build on each other: the meet is made, given its wind
// setting, printed, backed up and opened again. Each run is asserted, since a later one would have
// nothing to work on.
TEST_F(EndToEnd, PrintoutsBackupAndRestoreFromTheMenus)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    // The meet records wind, and the main language calls it "Vent" (typed on Set-up, Language
    // Preferences, Keywords).
    {
        // The file is opened from the test between two runs, while no program has it. The block
        // ends the exclusive use before the next child starts, which would otherwise find the meet
        // locked.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
    }
    ASSERT_TRUE(run(u"langwind"_s, dayFirstComma));
    ASSERT_TRUE(run(u"print"_s, dayFirstComma));
    // The PDF is turned back into text, and the text is what gets compared. The same text is added
    // to the failure message, so a wrong sheet can be read in the test's output.
    const QString finishLine = pdfText(QDir(out()).filePath(u"finishline.pdf"_s));
    EXPECT_TRUE(finishLine.contains(u"Spring Relays"_s)) << finishLine.toStdString();
    EXPECT_TRUE(finishLine.contains(u"Vent"_s)) << finishLine.toStdString();
    for (const char* sheet : {"mnuRptGenericFormsVertical", "mnuRptGenericFormsHorizJumps",
                              "mnuRptGenericFormsHorizThrows", "mnuRptAboutZorv"}) {
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(sheet) + u".pdf"_s));
        EXPECT_TRUE(text.contains(u"Spring Relays"_s)) << sheet << ":\n" << text.toStdString();
    }
    // This sheet describes the open meet, so it has to name its file as well as its title.
    EXPECT_TRUE(pdfText(QDir(out()).filePath(u"mnuRptAboutZorv.pdf"_s)).contains(u"Spring.mdb"_s));

    ASSERT_TRUE(run(u"backup"_s, dayFirstComma));
    // Nothing of the developers' and nothing shipped in the user's folder.
    EXPECT_FALSE(QFile::exists(QDir(programFolder()).filePath(u"reports/README.md"_s)));
    EXPECT_FALSE(QFile::exists(QDir(programFolder()).filePath(u"reports/zorvadmin.rpt"_s)));
    // Exit and start again: the restored meet opens with what it held.
    ASSERT_TRUE(run(u"reopen"_s, dayFirstComma));
    expectMeetDates();
}

// The award and result preferences are set in one run and the web key is pressed in the next. Both
// need the run screen, and that needs an event, which is why one is added first.
TEST_F(EndToEnd, RunPreferencesAreKeptAndF11AsksForTheWebSettingsOnTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEvent(file);
    }
    ASSERT_TRUE(run(u"runprefs"_s, monthFirst));
    ASSERT_TRUE(run(u"webkeys"_s, monthFirst));
    // The folder is looked at for the page F11 would have made. The message in the walk says that
    // the settings are missing; this says that nothing was written before it came.
    EXPECT_FALSE(QFile::exists(QDir(programFolder()).filePath(u"realtime/lastheat.htm"_s)));
    QStringList results, labels;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"runrptpref.mem"_s), &results));
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"runlabelpref.mem"_s), &labels));
    // The whole file is compared, so a changed order of lines shows as well as a changed value.
    // Ticked boxes are written as -1 and cleared ones as 0, and the 6 is the number of relay names
    // typed.
    EXPECT_EQ(results, (QStringList{u"0"_s, u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s, u"-1"_s, u"6"_s, u"0"_s, u"D"_s,
                                    u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s}));
    EXPECT_EQ(labels, (QStringList{u"1"_s, u"4"_s, u"0"_s, u"-1"_s, u"-1"_s, u"0"_s}));
}

// The combined event is written complete, with five finished sub-events for two athletes, so that
// one press of F10 has everything it needs. What is left to the program is the adding up, the
// placing and the event's state.
TEST_F(EndToEnd, F10OnACombinedEventsSubEventScoresItAndAsksForTheWebSettings)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        auto add = [&file](const QString& table, const QVariantMap& values) { return addMeetRow(file, table, values); };
        // A pentathlon of two athletes whose five sub-events are done.
        const qint64 event = add(u"Event"_s, {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"},
                                               {"Event_stroke", "3"}, {"Event_dist", 0.0}, {"Low_age", 0}, {"High_Age", 109},
                                               {"Trk_Field", "M"}, {"Seed_Meas", "M"}, {"Res_Meas", "M"}, {"Event_rounds", 1},
                                               {"Event_stat", "1"}, {"Num_prelanes", 4}, {"Std_lanes", "1"},
                                               {"Score_event", true}});
        // Index 0 and index 4 are the two track events, 60 and 800 long; the three between them
        // are field events without a distance. The loop below tells them apart by their number, 1
        // and 5.
        const char* kinds[] = {"F", "N", "O", "K", "D"};
        QList<qint64> subs;
        for (int k = 1; k <= 5; ++k)
            subs << add(u"Eventmulti"_s, {{"MultiEvent_no", k}, {"Event_ptr", event}, {"Trk_Field", k == 1 || k == 5 ? "T" : "F"},
                                           {"Event_stroke", kinds[k - 1]}, {"Res_Meas", "M"}, {"Event_stat", "A"},
                                           {"Multi_table", "1"}, {"Event_dist", k == 1 ? 60 : k == 5 ? 800 : 0}});
        int lane = 0;
        for (const char* name : {"Ames", "Best"}) {
            const qint64 ath = add(u"Athlete"_s, {{"Last_name", QString::fromLatin1(name)}, {"First_name", "Pat"}, {"Ath_Sex", "M"}});
            add(u"Entry"_s, {{"Event_ptr", event}, {"Ath_no", ath}});
            ++lane;
            // Each athlete gets the same points in all five sub-events: 800 in lane 1 and 900 in
            // lane 2. The totals are so easy to foresee, 5 x 800 = 4000 and 5 x 900 = 4500.
            for (int k = 0; k < 5; ++k)
                add(u"Entrymulti"_s, {{"Mult_ptr", subs[k]}, {"Ath_no", ath}, {"Fin_Time", 10.0 + k}, {"Fin_heat", 1},
                                      {"Fin_lane", lane}, {"Fin_points", lane == 1 ? 800 : 900}, {"Fin_stat", " "}});
        }
    }
    ASSERT_TRUE(run(u"webcombined"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList totals;
    for (const db::Row& row : file.select(u"SELECT Fin_Time, Fin_place FROM Entry ORDER BY Ath_no"_s))
        totals << row.text(u"Fin_Time"_s) + u"/"_s + row.text(u"Fin_place"_s);
    // The total is kept in the column that holds a time for other events. 4500 beats 4000, so here
    // the larger value has place 1, the opposite of a race.
    EXPECT_EQ(totals.join(u' '), u"4000/2 4500/1"_s);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"S"_s);
    // As with F11, the page for the site must not have been written. Storing the standings and
    // writing the page are separate steps, and just the first one may happen without the settings.
    EXPECT_FALSE(QFile::exists(QDir(programFolder()).filePath(u"realtime/lastevt.htm"_s)));
}

// The final is written with its times and places already in and its state "A", so the run screen
// can print labels from it at once.
TEST_F(EndToEnd, AwardLabelsOfAFinalArePrintedFromTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // Labels are made for the first three places, and two athletes have finished. The limit is
        // thus above what is there, and both must get a label.
        file.execute(u"UPDATE Meet SET indtopmany_awards = 3"_s);
        const qint64 event = addEvent(file, {{"Event_stat", "A"}});
        for (int i = 0; i < 2; ++i)
            addEntrant(file, event, i == 0 ? u"Ames"_s : u"Best"_s,
                       {{"Fin_heat", 1}, {"Fin_lane", i + 1}, {"Fin_Time", i == 0 ? 10.1 : 10.3}, {"Fin_place", i + 1},
                        {"Fin_heatplace", i + 1}});
    }
    ASSERT_TRUE(run(u"awards"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"awards.pdf"_s));
    EXPECT_TRUE(text.contains(u"1st"_s) && text.contains(u"2nd"_s)) << text.toStdString();
    // The names are compared by where they stand in the text: the winner's label has to come
    // before the second one's. Both are known to be there from the places checked above.
    EXPECT_LT(text.indexOf(u"Ames"_s), text.indexOf(u"Best"_s));
}

// Two runs follow each other on the same round: the first moves through the heats without changing
// them, the second moves an athlete. The lane read at the end comes from the second.
TEST_F(EndToEnd, TheRunScreenOpensARoundAndMovesThroughItsHeats)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file);
        // Both athletes are in lane 2 of their own heat. Two heats are needed for the heat
        // buttons, and lane 1 of the first is free for the adjustment.
        for (int heat : {1, 2})
            addEntrant(file, event, heat == 1 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", heat}, {"Fin_lane", 2}});
    }
    ASSERT_TRUE(run(u"run"_s, monthFirst));
    ASSERT_TRUE(run(u"runadjust"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto ames = file.selectFirst(
        u"SELECT Fin_heat, Fin_lane FROM Entry WHERE Ath_no = (SELECT Ath_no FROM Athlete WHERE Last_name = 'Ames')"_s);
    ASSERT_TRUE(ames.has_value());
    // The heat is checked along with the lane. The move was made within heat 1, and a program that
    // counted rows across both heats wrongly could keep the lane and change the heat.
    EXPECT_EQ(ames->toInt(u"Fin_heat"_s), 1);
    EXPECT_EQ(ames->toInt(u"Fin_lane"_s), 1);
}

TEST_F(EndToEnd, AResultAndAWindAreTypedIntoTheRunScreensHeatGrid)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // Wind is recorded just when the meet says so, and a new meet does not. Without this the
        // last check of the test, on Windreading, would have no row to find.
        file.execute(u"UPDATE Meet SET record_windreadings = ?"_s, {true});
        const qint64 event = addEvent(file, {{"Num_prelanes", 2}});
        for (int lane : {1, 2})
            addEntrant(file, event, lane == 1 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", lane}});
    }
    ASSERT_TRUE(run(u"results"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto ames = file.selectFirst(u"SELECT * FROM Entry ORDER BY Ath_no"_s);
    ASSERT_TRUE(ames);
    // The text "10,5" has gone through the comma of the system and a floating-point column. The
    // comparison so allows a thousandth, well below the hundredth a time is shown with.
    EXPECT_NEAR(ames->toDouble(u"Fin_Time"_s), 10.5, 0.001);
    EXPECT_EQ(ames->toInt(u"Fin_heatplace"_s), 1);
    const auto wind = file.selectFirst(u"SELECT wind_reading FROM Windreading"_s);
    ASSERT_TRUE(wind);
    // The wind is kept as text and with a point, whatever mark was used for typing: "1,2" becomes
    // "1.2". The blanks around it are trimmed before comparing.
    EXPECT_EQ(wind->text(u"wind_reading"_s).trimmed(), u"1.2"_s);
}

// Shows that typing goes on by itself: three times are typed in one go, and each has to be found
// with the right athlete. Reading the rows by lane puts them in the order they were typed.
TEST_F(EndToEnd, ResultsTypedWithEnterAfterEachLandInSuccessiveRows)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Num_prelanes", 3}});
        int lane = 0;
        for (const char* name : {"Ames", "Best", "Cole"})
            addEntrant(file, event, QString::fromLatin1(name), {{"Fin_heat", 1}, {"Fin_lane", ++lane}});
    }
    ASSERT_TRUE(run(u"resultsdown"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    for (const db::Row& r : file.select(u"SELECT a.Last_name, e.Fin_Time, e.Fin_place FROM Entry e JOIN Athlete a "
                                        "ON a.Ath_no = e.Ath_no ORDER BY e.Fin_lane"_s))
        stored << r.text(u"Last_name"_s).trimmed() + u' ' + QString::number(r.toDouble(u"Fin_Time"_s), 'f', 2) + u' '
                      + r.text(u"Fin_place"_s);
    // The times are written with two decimals here, so 10.5 reads 10.50. The places follow the
    // times, which rise from lane to lane, hence 1, 2, 3.
    EXPECT_EQ(stored, (QStringList{u"Ames 10.50 1"_s, u"Best 10.75 2"_s, u"Cole 11.00 3"_s}));
}

TEST_F(EndToEnd, TheResultsOfTwoEventsAreCombinedFromTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        for (int number : {1, 2}) {
            const qint64 event = addEvent(file, {{"Event_no", number}, {"Event_stat", "A"}, {"Score_event", true}});
            // Each event has one athlete in heat 1, lane 1, the slower one in event 1. Joined in
            // one event the two would share heat and lane, so one of them has to be given another
            // heat.
            addEntrant(file, event, number == 1 ? u"Ames"_s : u"Best"_s,
                       {{"Fin_heat", 1}, {"Fin_lane", 1}, {"Fin_Time", number == 1 ? 10.5 : 10.2}});
        }
    }
    ASSERT_TRUE(run(u"combine"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList rows;
    for (const db::Row& row : file.select(u"SELECT e.Event_no, n.Fin_heat, n.Fin_place FROM Entry n JOIN Event e ON e.Event_ptr = n.Event_ptr ORDER BY n.Ath_no"_s))
        rows << row.text(u"Event_no"_s) + u":"_s + row.text(u"Fin_heat"_s) + u":"_s + row.text(u"Fin_place"_s);
    // The parts are event, heat and place. Ames stays in heat 1 of event 1 and falls to second
    // with 10.5; Best comes over as heat 2 of event 1 and leads with 10.2.
    EXPECT_EQ(rows.join(u' '), u"1:1:2 1:2:1"_s);
    EXPECT_TRUE(pdfText(QDir(out()).filePath(u"combined.pdf"_s)).contains(u"Results"_s));
}

// One scored final is the base for four runs. After the first it is in state "S", and the later
// ones list it, score it onto a page and list it for the site without preparing it anew.
TEST_F(EndToEnd, AFinishedFinalIsScoredAndListedFromTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_stat", "A"}, {"Score_event", true}});
        for (int place : {1, 2, 3}) {
            db::NewRow points = file.addNew(u"Scoring"_s);
            points.set(u"score_divno"_s, 0);
            points.set(u"score_sex"_s, u"M"_s);
            points.set(u"score_place"_s, place);
            // First place is worth 10, second and third 5 each. Those two being equal, the shared
            // points of the tie are (5 + 5) / 2 = 5.
            points.set(u"ind_score"_s, place == 1 ? 10 : 5);
            points.set(u"rel_score"_s, 0);
            points.update();
        }
        // Two tie for second: they share the points of second and third.
        const double times[] = {10.1, 10.3, 10.3};
        for (int i = 0; i < 3; ++i)
            addEntrant(file, event, QStringList{u"Ames"_s, u"Best"_s, u"Cole"_s}.at(i),
                       {{"Fin_heat", 1}, {"Fin_lane", i + 1}, {"Fin_Time", times[i]}});
    }
    ASSERT_TRUE(run(u"score"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        QStringList scores;
        for (const db::Row& row : file.select(u"SELECT Ev_score FROM Entry ORDER BY Ath_no"_s))
            scores << row.text(u"Ev_score"_s);
        // The walk scores the final three times over: by button, by key and by Re-score. The
        // points have to be replaced and not added up, or the winner would have more than 10.
        EXPECT_EQ(scores.join(u' '), u"10 5 5"_s);
        EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"S"_s);
    }
    for (const QString& pdf : {u"scored.pdf"_s, u"scored-again.pdf"_s}) {
        const QString text = pdfText(QDir(out()).filePath(pdf));
        EXPECT_TRUE(text.contains(u"Results"_s) && text.contains(u"Finals"_s)) << text.toStdString();
    }

    ASSERT_TRUE(run(u"list"_s, dayFirstComma));
    for (const QString& pdf : {u"listed.pdf"_s, u"listed-again.pdf"_s}) {
        const QString text = pdfText(QDir(out()).filePath(pdf));
        // The time must be printed as "10,10": the comma of the system and two decimals for the
        // 10.1 that is stored.
        EXPECT_TRUE(text.contains(u"Ames, Pat"_s) && text.contains(u"10,10"_s)) << text.toStdString();
    }
    QFile page(QDir(out()).filePath(u"Results-F1.htm"_s));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page is read as Latin-1, which turns each byte into a character and cannot fail. The
    // name looked for is the third athlete's, so the page must go down to the last line.
    EXPECT_TRUE(QString::fromLatin1(page.readAll()).contains(u"Cole, Pat"_s));

    ASSERT_TRUE(run(u"scorepage"_s, dayFirstComma));
    QFile scoredPage(QDir(out()).filePath(u"scored-page.htm"_s));
    ASSERT_TRUE(scoredPage.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(scoredPage.readAll()).contains(u"Best, Pat"_s));
    const QString listed = pdfText(QDir(out()).filePath(u"listed-after-page.pdf"_s));
    EXPECT_TRUE(listed.contains(u"Ames, Pat"_s)) << listed.toStdString();

    ASSERT_TRUE(run(u"webevent"_s, dayFirstComma));
    // The message in the walk and this check belong together: F12 asks for the settings and leaves
    // no page behind.
    EXPECT_FALSE(QFile::exists(QDir(programFolder()).filePath(u"realtime/lastevt.htm"_s)));
    const QString afterWeb = pdfText(QDir(out()).filePath(u"listed-after-web.pdf"_s));
    EXPECT_TRUE(afterWeb.contains(u"Ames, Pat"_s)) << afterWeb.toStdString();
}

// The round has its times but no places, and a formula that the walk replaces. Storing the new
// formula and placing the round are both done by the program and read back here.
TEST_F(EndToEnd, TheAdvancementFormulaOfAPreliminaryRoundIsChangedFromTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // The formula at the start is the top 2 of each heat and the next 4 by time: 2 x 2 + 4 =
        // 8, the lanes of the one final. The choices offered all have to come to the same eight.
        const qint64 event = addEvent(file, {{"Event_rounds", 2}, {"Num_finlanes", 8}, {"Adv_How", "2"}, {"Top_no1", 2},
                                              {"Next_Best1", 4}, {"Heats_infinal", 1}});
        const double times[] = {10.9, 10.5, 11.2, 10.7};
        // The division spreads the four athletes over the heats: 0 and 1 go to heat 1, 2 and 3 to
        // heat 2. The remainder gives lanes 1 and 2 in each.
        for (int i = 0; i < 4; ++i)
            addEntrant(file, event, QStringList{u"Ames"_s, u"Best"_s, u"Cole"_s, u"Dunn"_s}.at(i),
                       {{"Pre_heat", 1 + i / 2}, {"Pre_lane", 1 + i % 2}, {"Pre_Time", times[i]}});
    }
    ASSERT_TRUE(run(u"advformula"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto event = file.selectFirst(u"SELECT Top_no1, Next_Best1 FROM Event"_s);
    EXPECT_EQ(event->toInt(u"Top_no1"_s), 3);
    EXPECT_EQ(event->toInt(u"Next_Best1"_s), 2);
    // The round is placed again: everyone has a place and the fastest is first.
    QStringList places;
    for (const db::Row& row : file.select(u"SELECT Pre_place FROM Entry ORDER BY Ath_no"_s))
        places << row.text(u"Pre_place"_s);
    // Index 1 is Best, entered second, with the fastest time of 10.5. This is read before the list
    // is sorted, because the sorting loses who has which place.
    EXPECT_EQ(places.value(1), u"1"_s);
    // Sorted, the places can be compared as a set: four athletes and four different times must
    // give 1 to 4 without gaps or repeats.
    places.sort();
    EXPECT_EQ(places.join(u' '), u"1 2 3 4"_s);
}

TEST_F(EndToEnd, AShotPutSeriesIsTypedFromTheRunScreenAndPlacesTheRound)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // The event is turned into a field event by three values: the stroke code, a distance of 0
        // and the letter F. With the default event of the helper the button would find no field
        // series to open.
        const qint64 event = addEvent(file, {{"Event_stroke", "O"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        for (int i : {0, 1})
            addEntrant(file, event, i == 0 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", i + 1}});
    }
    ASSERT_TRUE(run(u"horizseries"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList results;
    // The value is taken as a float before it is written out. Results are kept in single
    // precision, and as a double 12.65 would come out with a tail of further digits.
    for (const db::Row& row : file.select(u"SELECT * FROM Entry ORDER BY Ath_no"_s))
        results << QString::number(row.value(u"Fin_Time"_s).toFloat()) + u"/"_s + row.text(u"Fin_place"_s);
    // 13.02 beats 12.65, as the larger mark wins in a throw. The foul and the 12.10 before it have
    // no effect on the first athlete's result.
    EXPECT_EQ(results.join(u' '), u"12.65/2 13.02/1"_s);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM SeriesHoriz"_s)->toInt(u"n"_s), 4);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"A"_s);
}

TEST_F(EndToEnd, AHighJumpSeriesIsTypedFromTheRunScreenAndPlacesTheRound)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 athletes[2] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_gender", "W"}, {"Event_sex", "F"}, {"Event_stroke", "K"},
                                             {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        // The numbers of the athletes are kept so that each result can be asked for by athlete
        // further down, independently of the order of the rows.
        for (int i : {0, 1})
            athletes[i] = addEntrant(file, event, i == 0 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", i + 1}},
                                     {{"Ath_Sex", "F"}});
    }
    ASSERT_TRUE(run(u"fieldseries"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
    // Gives result, state and place in one text, parted by slashes. An athlete without a row gives
    // an empty text, which fails the comparison rather than reading from nothing.
    auto result = [&](qint64 ath) {
        const auto row = file.selectFirst(u"SELECT * FROM Entry WHERE Ath_no = ?"_s, {ath});
        return row ? QString::number(row->value(u"Fin_Time"_s).toFloat()) + u"/"_s + row->text(u"Fin_stat"_s) + u"/"_s
                         + row->text(u"Fin_place"_s)
                   : QString();
    };
    // 1.5 m with a blank state and place 1. The height was typed as 150, so it has been turned
    // from centimetres into metres on the way.
    EXPECT_EQ(result(athletes[0]), u"1.5/ /1"_s);
    // No height cleared: result 0, state N and place 0. Of the two athletes just the first is
    // placed, and the round still counts as complete.
    EXPECT_EQ(result(athletes[1]), u"0/N/0"_s);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"A"_s);
}

TEST_F(EndToEnd, StartListsAreUpdatedForThePhotoFinishFromTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // The one athlete is put in heat 2 on purpose of the heats' numbering: heat 1 has nobody
        // in it, and the files must show how an empty heat is written.
        addEntrant(file, addEvent(file), u"Ames"_s, {{"Fin_heat", 2}, {"Fin_lane", 3}}, {{"Comp_no", 12}});
    }
    ASSERT_TRUE(run(u"startlists"_s, dayFirstComma));
    const QString shared = QDir(home.path()).filePath(u"lynx"_s);
    // Returns the file as raw bytes, so the line ends are compared as well. A file that cannot be
    // opened gives an empty array, which equals none of the expected contents.
    auto bytes = [&](const QString& name) {
        QFile file(QDir(shared).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Two lines for event 1, one per heat, although heat 1 is empty. Each is ended by carriage
    // return and line feed.
    EXPECT_EQ(bytes(u"lynx.sch"_s), QByteArray(";Created by Korvex's T&F for Windows\r\n1,1,1\r\n1,1,2\r\n"));
    EXPECT_EQ(bytes(u"lynx.ppl"_s),
              QByteArray(";Athletes in competitor number order - created by Korvex's T&F for Windows\r\n12,Ames,Pat,,,,1\r\n"));
    // Both heats have their heading, and the athlete's line follows the second one, with
    // competitor number 12 and lane 3. The heading ends with the distance, 100.
    EXPECT_EQ(bytes(u"lynx.evt"_s), QByteArray("1,1,1,Men 100 Meter Dash,,,,,,100\r\n1,1,2,Men 100 Meter Dash,,,,,,100\r\n"
                                               ",12,3,Ames,Pat,Unknown\r\n"));
    // The choices are kept in the settings file: file sharing with start-list updates on.
    QStringList lines;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsys.mem"_s), &lines));
    EXPECT_EQ(lines.value(34), u"-1"_s);
}

TEST_F(EndToEnd, TheSessionChosenForThePhotoFinishIsStoredItsRoundsWrittenAndChosenAgainNextTime)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    // The number the file gives to the Saturday session is needed at the end: the settings file
    // keeps the chosen session by that number and not by its row or name.
    qint64 saturday = 0;
    {
        // The 100 m on Friday, the 200 m on Saturday, one heat each.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file);
        const qint64 furlong = addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}});
        addEntrant(file, dash, u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 3}}, {{"Comp_no", 12}});
        addEntrant(file, furlong, u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", 4}}, {{"Comp_no", 14}});
        // The sessions get their days and numbers in order, which makes the list in the dialog
        // read All Events, Friday, Saturday. The walk clicks the third row by its position.
        const qint64 friday = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday"}});
        saturday = addMeetRow(file, u"Session"_s, {{"Sess_day", 2}, {"Sess_no", 2}, {"Sess_name", "Saturday"}});
        addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", dash}, {"Sess_rnd", "F"}, {"Sess_order", 1}});
        addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", saturday}, {"Event_ptr", furlong}, {"Sess_rnd", "F"}, {"Sess_order", 1}});
    }
    ASSERT_TRUE(run(u"startlists-session"_s, monthFirst));
    const QString shared = QDir(home.path()).filePath(u"lynx"_s);
    // The schedule and the start lists hold Saturday's 200 m alone; the people file every athlete.
    EXPECT_EQ(fileLines(QDir(shared).filePath(u"lynx.sch"_s)),
              (QStringList{u";Created by Korvex's T&F for Windows"_s, u"2,1,1"_s}));
    EXPECT_EQ(fileLines(QDir(shared).filePath(u"lynx.evt"_s)),
              (QStringList{u"2,1,1,Men 200 Meter Dash,,,,,,200"_s, u",14,4,Best,Pat,Unknown"_s}));
    // One heading and two athletes make three lines. The choice of a session narrows the schedule
    // and the start lists, but the people file still holds Friday's runner.
    EXPECT_EQ(fileLines(QDir(shared).filePath(u"lynx.ppl"_s)).size(), 3);
    QStringList lines;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsys.mem"_s), &lines));
    // This is the link between the two runs: the number stored here is what the next run turns
    // back into a selected row.
    EXPECT_EQ(lines.value(database::SettingsLine::FinishScheduleSession), QString::number(saturday));
    ASSERT_TRUE(run(u"startlists-reopened"_s, monthFirst));
}

// The set-up dialogs, the port dialogs and the settings file are covered in one run. Real serial
// ports are replaced by pseudo-terminals, so the opening is done for real without any hardware.
TEST_F(EndToEnd, TimingSystemsAreChosenFromSetUpAndTheirPortsOpenedFromTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        // The run screen opens on a meet with events.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEvent(file, {{"Event_stat", "U"}});
    }
    const QString devices = QDir(home.path()).filePath(u"dev"_s);
    ASSERT_TRUE(QDir().mkpath(devices));
    // The program looks for its serial devices in the folder this file names. Pointing it to a
    // folder in the test's home keeps it away from the real ports of the machine.
    ASSERT_TRUE(files::writeLines(QDir(programFolder()).filePath(u"velmora.ini"_s),
                                  {u"[serial]"_s, u"DeviceFolder="_s + devices}));
    // The names give the port numbers: ttyS0 is port 1 and ttyS1 port 2. Both must exist before
    // the program starts, since the walk opens them by number.
    Pty finishLynx(devices, u"ttyS0"_s);
    Pty fieldLynx(devices, u"ttyS1"_s);
    ASSERT_TRUE(finishLynx.ok() && fieldLynx.ok());
    ASSERT_TRUE(run(u"interfaces"_s, dayFirstComma));
    // The choices and the ports that opened are kept in the settings file.
    QStringList lines;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsys.mem"_s), &lines));
    using L = database::SettingsLine::Line;
    // Three groups of kind, port and start lists. The start lists read -1 for the two systems
    // whose ports were opened, and the button timer has the kind chosen last, from the run screen.
    const std::pair<L, const char*> kept[] = {
        {L::FinishTimerKind, "LYNXS"}, {L::FinishTimerPort, "1"},  {L::FinishStartLists, "-1"},
        {L::FieldTimerKind, "FLYNXS"}, {L::FieldTimerPort, "2"},   {L::FieldStartLists, "-1"},
        {L::ButtonTimerKind, "POWRT"}, {L::ButtonTimerPort, "3"},
    };
    for (const auto& [line, value] : kept)
        EXPECT_EQ(lines.value(line), QString::fromLatin1(value)) << int(line);
}

// The test plays the timing computer on the other end of the line while the program runs, so both
// work at the same time. It goes through the whole exchange: greeting, request for a start list,
// and results sent back.
TEST_F(EndToEnd, AFinishLynxPeerOnTheSerialPortIsAnsweredAndItsResultsStored)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEntrant(file, addEvent(file), u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 3}}, {{"Comp_no", 12}});
    }
    // FinishLynx in serial mode on port 1, which the device settings put in a folder of ours.
    const QString settingsFile = QDir(programFolder()).filePath(u"zorvsys.mem"_s);
    QStringList lines;
    ASSERT_TRUE(files::readLines(settingsFile, &lines));
    // The settings are written straight into the file, by line, between two starts. The port is
    // then opened by the program's start and not through a dialog.
    lines[database::SettingsLine::FinishTimerPort] = u"1"_s;
    lines[database::SettingsLine::FinishTimerKind] = u"LYNXS"_s;
    ASSERT_TRUE(files::writeLines(settingsFile, lines));
    const QString devices = QDir(home.path()).filePath(u"dev"_s);
    ASSERT_TRUE(QDir().mkpath(devices));
    ASSERT_TRUE(files::writeLines(QDir(programFolder()).filePath(u"velmora.ini"_s),
                                  {u"[serial]"_s, u"DeviceFolder="_s + devices}));
    Pty finishLynx(devices, u"ttyS0"_s);
    ASSERT_TRUE(finishLynx.ok());

    QProcess program;
    // The program is started without waiting for its end, unlike run(). The exchange below needs
    // it alive, and finish() further down waits for it.
    start(program, u"seriallink"_s, dayFirstComma);
    const QByteArray hello("\x01HFL\x02\x04");
    const QByteArray identification("\x01HMM\x02Korvex's VELMORA for Windows1.2Lb\x04");
    // Asked until the program is up and its port open.
    QByteArray got;
    // Nobody can tell when the program has its port open, so the greeting is repeated, up to 60
    // times with a wait of up to a second each. What comes back is gathered, because an answer may
    // arrive in pieces over two rounds.
    for (int i = 0; i < 60 && !got.contains(identification); ++i) {
        finishLynx.send(hello);
        got += finishLynx.receive([&](const QByteArray& b) { return b.contains(identification); }, 1000);
    }
    ASSERT_TRUE(got.contains(identification)) << got.toStdString();
    // Several greetings may have been sent before the first answer, and each gets one. The late
    // answers are read away here, or the next reading would take one of them for the start list.
    finishLynx.receiveAll(200); // the answers to the repeated hellos
    // The text is split in two after the control character. A hex escape in C++ takes all hex
    // digits that follow, so "\x02" joined with "1,1,1" would begin with another character.
    finishLynx.send("\x01SRQ\x02" "1,1,1\x04");
    // The request names event 1, round 1, heat 1. The answer repeats it with the title and
    // distance, then gives the athlete with number 12 in lane 3, and closes with the end
    // character.
    EXPECT_EQ(finishLynx.receive([](const QByteArray& b) { return b.endsWith('\x04'); }).toStdString(),
              std::string("\x01SRP\x02" "1,1,1,Men 100 Meter Dash,,,,,,100\r,12,3,Ames,Pat,Unknown\r\x04"));
    // The results use the carriage return alone as their line end. The program answers that it has
    // them before the test goes on, so the file read further down is complete.
    finishLynx.send("\x01RFL\x02" "1,1,1,Men 100 Meter Dash\r1,12,3,Ames,Pat,,10.55\r\x04");
    EXPECT_EQ(finishLynx.receive([](const QByteArray& b) { return b.endsWith('\x04'); }).toStdString(),
              std::string("\x01ROK\x02\x04"));
    // Creating this file is what lets the waiting walk finish. It has to come after the last
    // answer, because the program ends soon afterwards.
    QFile done(QDir(out()).filePath(u"peer-done"_s));
    ASSERT_TRUE(done.open(QIODevice::WriteOnly));
    done.close();
    ASSERT_TRUE(finish(program, u"seriallink"_s, dayFirstComma));
    QFile stored(QDir(home.path()).filePath(u"zorvs/0001101.lif"_s));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The file holds the lines as they were sent, with one difference: each carriage return has
    // become carriage return and line feed.
    EXPECT_EQ(stored.readAll(), QByteArray("1,1,1,Men 100 Meter Dash\r\n1,12,3,Ames,Pat,,10.55\r\n"));
}

// The athletes' lanes, numbers and finishing order all differ, so a time given to the wrong
// athlete shows up. Two runs read the same file, first to look and then to store.
TEST_F(EndToEnd, F3OnTheRunScreenStoresAndPlacesThePhotoFinishTimes)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 athletes[3] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_no", 7}, {"Num_prelanes", 3}, {"Num_finlanes", 3}});
        // These are the competitor numbers for lanes 1, 2 and 3. The file lists the athletes in
        // the order of finish, 238, 24 and 5, which is none of the order of lanes.
        const int numbers[] = {24, 5, 238};
        for (int i = 0; i < 3; ++i)
            athletes[i] = addEntrant(file, event, QStringList{u"Ames"_s, u"Best"_s, u"Cole"_s}.at(i),
                                     {{"Fin_heat", 1}, {"Fin_lane", i + 1}}, {{"Comp_no", numbers[i]}});
    }
    const QString shared = QDir(home.path()).filePath(u"lynx"_s);
    ASSERT_TRUE(QDir().mkpath(shared));
    QFile results(QDir(shared).filePath(u"race.lif"_s));
    ASSERT_TRUE(results.open(QIODevice::WriteOnly));
    // Each line gives place, number and lane first, and the finishing time after two empty or
    // named fields. The last athlete has DNF for a place and no time.
    results.write("7,1,1,Men 100 Meter Dash,,,,,,,14:14:42.1245\r\n"
                  "1,238,3,Cole,Pat,,10.85,,10.85\r\n"
                  "2,24,1,Ames,Pat,,11.02,,0.17\r\n"
                  "DNF,5,2,Best,Pat,,,,\r\n");
    results.close();
    // Ctrl+F3 only shows the rows.
    ASSERT_TRUE(run(u"gettimesshow"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        // No time may be above 0 after the walk that just shows the rows. The same count guards
        // the next run: the times found later must come from it.
        EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s)->value(0).toInt(), 0);
    }
    ASSERT_TRUE(run(u"gettimes"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    auto result = [&](qint64 ath) {
        const auto row = file.selectFirst(u"SELECT * FROM Entry WHERE Ath_no = ?"_s, {ath});
        return row ? QString::number(row->value(u"Fin_Time"_s).toFloat()) + u"/"_s + row->text(u"Fin_stat"_s) + u"/"_s
                         + row->text(u"Fin_place"_s)
                   : QString();
    };
    // Lane 1 has 11.02 and place 2, although the athlete was entered first. A blank between the
    // slashes is the state of a normal finish.
    EXPECT_EQ(result(athletes[0]), u"11.02/ /2"_s);
    // Not finished: no time, state D and no place. The two others are placed 1 and 2 without a gap
    // for this one.
    EXPECT_EQ(result(athletes[1]), u"0/D/0"_s);
    EXPECT_EQ(result(athletes[2]), u"10.85/ /1"_s);
}

// The first run seeds the round from nothing, the second changes it in the preview. The lanes the
// seeding gave are not laid down here; the expected change is worked out from what was found.
TEST_F(EndToEnd, ARoundIsMarkedAndSeededFromTheSeedingMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_stat", "U"}, {"Auto_seed", true}});
        // All three have the same seed time, so which lane each one gets is left to the seeding.
        // The checks ask just that all three have a lane in heat 1.
        for (const QString& name : {u"Ames"_s, u"Best"_s, u"Cole"_s})
            addEntrant(file, event, name, {{"ConvSeed_time", 11.5}});
    }
    ASSERT_TRUE(run(u"seedmenu"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto placed = file.selectFirst(u"SELECT COUNT(*) AS n FROM Entry WHERE Fin_heat = 1 AND Fin_lane > 0"_s);
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->toInt(u"n"_s), 3);
    // The seeding menu keeps its options in a file of its own, and closing the menu writes it.
    EXPECT_TRUE(QFile::exists(QDir(programFolder()).filePath(u"zorvseedmenu.mem"_s)));
    QFile startList(QDir(home.path()).filePath(u"lynx/lynx.evt"_s));
    ASSERT_TRUE(startList.open(QIODevice::ReadOnly));
    const QByteArray lines = startList.readAll();
    for (const char* name : {"Ames", "Best", "Cole"})
        EXPECT_TRUE(lines.contains(name)) << name << " is not in the rewritten start list:\n" << lines.constData();

    // Preview and Accept exchange lanes 1 and 4 and keep the others.
    auto lanes = [](db::Database& meetFile) {
        QMap<qint64, int> byAthlete;
        for (const auto& row : meetFile.select(u"SELECT Ath_no, Fin_lane FROM Entry"_s))
            byAthlete.insert(row.toLong(u"Ath_no"_s), row.toInt(u"Fin_lane"_s));
        return byAthlete;
    };
    // Taken after the seeding and before the preview, as the state to start from. The exchange is
    // applied to this copy, and the file is compared with it at the end.
    QMap<qint64, int> expectedLanes = lanes(file);
    // The exchange is done in one expression per athlete: 1 becomes 4, 4 becomes 1 and anything
    // else stays. Two separate replacements after each other would bring both athletes to the same
    // lane.
    for (auto it = expectedLanes.begin(); it != expectedLanes.end(); ++it)
        it.value() = it.value() == 1 ? 4 : it.value() == 4 ? 1 : it.value();
    // Closed by hand because the object lives on to the end of the test. Left open, it would still
    // hold the meet while the next child works on it.
    file.close();
    ASSERT_TRUE(run(u"seedpreview"_s, monthFirst));
    db::Database after = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(lanes(after), expectedLanes);
}

TEST_F(EndToEnd, DeclarationsAndCopiedEntriesThroughTheSeedingMenusPad)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        QList<qint64> events;
        for (const int number : {1, 2})
            events << addEvent(file, {{"Event_no", number}, {"Event_stat", "U"}, {"Auto_seed", true}});
        // Entered as Cole, Ames, Best, so the order of entry differs from the order of names the
        // pad uses. All three start as declared D and at the same time scratched, and the pad has
        // to put that right.
        for (const QString& name : {u"Cole"_s, u"Ames"_s, u"Best"_s})
            addEntrant(file, events.first(), name, {{"ConvSeed_time", 11.5}, {"Dec_stat", "D"}, {"Scr_stat", true}});
    }
    ASSERT_TRUE(run(u"decpad"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        QMap<QString, QString> stored;
        // The names become the keys of a map, so the order in which rows come back does not
        // matter. The value joins the code and the scratch flag: "S1" is a declared scratch.
        for (const auto& row : file.select(u"SELECT a.Last_name AS name, e.Dec_stat AS dec, e.Scr_stat AS scr "
                                           "FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no"_s))
            stored.insert(row.text(u"name"_s), row.text(u"dec"_s) + (row.toBool(u"scr"_s) ? u"1"_s : u"0"_s));
        // Ames declared a scratch; the untouched D rows are stored again as declared, so not scratched.
        EXPECT_EQ(stored, (QMap<QString, QString>{{u"Ames"_s, u"S1"_s}, {u"Best"_s, u"D0"_s}, {u"Cole"_s, u"D0"_s}}));
    }
    ASSERT_TRUE(run(u"copyentries"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto moved = file.select(u"SELECT a.Last_name AS name FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no "
                                   "JOIN Event v ON v.Event_ptr = e.Event_ptr WHERE v.Event_no = 2"_s);
    // Just one entry may be in event 2, as one row was marked on the pad. The size is asserted,
    // since the name is read from the first row next.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.front().text(u"name"_s), u"Ames"_s);
    // Three entries there were and three there are. Had the original been kept beside the copy, it
    // would be four.
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM Entry"_s)->toInt(u"n"_s), 3);
}

TEST_F(EndToEnd, ADraftSheetIsPrintedFromThePreviewOfTheSeedingMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_no", 3}, {"Auto_seed", true}});
        int lane = 0;
        for (const QString& name : {u"Ames"_s, u"Best"_s, u"Cole"_s}) {
            ++lane;
            // The numbers are 301, 302 and 303, with the last digit equal to the lane. On the
            // sheet each stands next to its name, so a number printed beside the wrong athlete is
            // noticed.
            addEntrant(file, event, name, {{"ConvSeed_time", 11.5}, {"Fin_heat", 1}, {"Fin_lane", lane}},
                       {{"Comp_no", 300 + lane}});
        }
    }
    ASSERT_TRUE(run(u"draftsheet"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"draft.pdf"_s));
    EXPECT_TRUE(text.contains(u"Draft Sheet"_s)) << text.toStdString();
    // The heading of the heat, the three athletes and a line to write on. The sheet is meant to be
    // filled in by hand, so the row of underscores is part of its content.
    for (const char* line : {"Section 1", "301 Ames, Pat", "302 Best, Pat", "303 Cole, Pat", "__________"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << " is not on the sheet:\n" << text.toStdString();
}

TEST_F(EndToEnd, AMeetProgramIsPrintedFromTheReportsMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_no", 7}});
        int lane = 0;
        // The lane is raised before it is used, so the first athlete gets lane 1. The heat and
        // lane are stored directly, and the round can be printed without a seeding run.
        for (const QString& name : {u"Ames"_s, u"Best"_s, u"Cole"_s})
            addEntrant(file, event, name, {{"ConvSeed_time", 11.5}, {"Fin_heat", 1}, {"Fin_lane", ++lane}});
    }
    ASSERT_TRUE(run(u"meetprogram"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"meetprogram.pdf"_s));
    // One heat of one, as all three athletes are in heat 1. The check after it compares where the
    // first and the last name stand, which shows that the lanes are printed in order.
    EXPECT_TRUE(text.contains(u"Heat 1 of 1"_s)) << text.toStdString();
    EXPECT_LT(text.indexOf(u"Ames"_s), text.indexOf(u"Cole"_s)) << text.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(programFolder()).filePath(u"zorvprogpref.mem"_s)));

    ASSERT_TRUE(run(u"meetprogramhtml"_s, monthFirst));
    QStringList page;
    ASSERT_TRUE(files::readLines(QDir(out()).filePath(u"MeetProg.htm"_s), &page));
    const QString body = page.join(u'\n');
    EXPECT_TRUE(body.contains(u"<pre>"_s) && body.contains(u"Event 7"_s)) << body.toStdString();
    EXPECT_LT(body.indexOf(u"Ames"_s), body.indexOf(u"Cole"_s)) << body.toStdString();
    // The seed time was stored as 11.5 and must appear with two decimals. The locale is the
    // month-first one, which writes a point.
    EXPECT_TRUE(body.contains(u"11.50"_s)) << body.toStdString();
    // The page is first written under this name in the program's folder, and from there copied to
    // the place the user chose.
    EXPECT_TRUE(QFile::exists(QDir(programFolder()).filePath(u"temphtml.htm"_s)));

    // Uses the meet as it stands after the two printouts. The screens need an event to open on;
    // what they print is not looked at, just that each opens as its own kind.
    ASSERT_TRUE(run(u"meetprogramkinds"_s, monthFirst));
}

TEST_F(EndToEnd, AMeetProgramKeepsEachHeatOnOnePageUnderItsHeadings)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    // Five events of three heats of eight: the program runs over pages, and some heat would
    // fall across a page break.
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // Five events of three heats of eight lanes make 15 heats and 120 athletes. Each name
        // tells where it belongs: R2h3l5 runs in event 2, heat 3, lane 5.
        for (int number = 1; number <= 5; ++number) {
            const qint64 event = addEvent(file, {{"Event_no", number}, {"Event_dist", 100.0 * number}, {"Num_prelanes", 8}});
            for (int heat = 1; heat <= 3; ++heat)
                for (int lane = 1; lane <= 8; ++lane)
                    addEntrant(file, event, u"R%1h%2l%3"_s.arg(number).arg(heat).arg(lane),
                               {{"ConvSeed_time", 10.0 * number + lane}, {"Fin_heat", heat}, {"Fin_lane", lane}});
        }
    }
    ASSERT_TRUE(run(u"meetprogramall"_s, monthFirst));
    const QString pdf = QDir(out()).filePath(u"meetprogramall.pdf"_s);
    // The text of the PDF has a form feed at the end of each page, and splitting there gives the
    // pages. Empty parts are dropped, since the last form feed would leave one behind it.
    const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << pdfText(pdf).toStdString();
    int heatsSeen = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages.at(p);
        // Adds the page's number, counted from 1, to the messages of all checks in this pass.
        SCOPED_TRACE(p + 1);
        // Every heat on the page has all its eight lanes there, under its event and heat lines.
        const QRegularExpression runner(u"R(\\d)h(\\d)l(\\d)"_s);
        // A set, because all eight runners of a heat give the same key. What is left are the heats
        // that have at least one runner on this page.
        QSet<QString> heats;
        for (auto it = runner.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            heats.insert(m.captured(1) + u'-' + m.captured(2));
        }
        // One runner is enough to put a heat into the set, and then all eight are asked for on the
        // same page. A heat that broke after lane 5 would fail on both pages it touches.
        for (const QString& heat : heats) {
            const QStringList parts = heat.split(u'-');
            for (int lane = 1; lane <= 8; ++lane)
                EXPECT_TRUE(page.contains(u"R%1h%2l%3"_s.arg(parts[0], parts[1]).arg(lane)))
                    << "heat " << heat.toStdString() << " is split:\n" << page.toStdString();
            EXPECT_TRUE(page.contains(u"Heat "_s + parts[1] + u" of 3"_s)) << page.toStdString();
            EXPECT_TRUE(page.contains(QRegularExpression(u"Event "_s + parts[0] + u"\\s"_s))) << page.toStdString();
        }
        heatsSeen += heats.size();
    }
    // The heats of all pages are added up. A heat on two pages would be counted twice and a lost
    // one not at all, so 15 also confirms that the program is complete.
    EXPECT_EQ(heatsSeen, 15);
}

TEST_F(EndToEnd, MastersNewsIsSavedFromTheResultsScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    // Writes a finished and scored men's 200 m with Ames, Best and Cole. Four of the report tests
    // build on the same final, so its times and teams are the ones compared in them.
    addScoredFinal(meet());
    ASSERT_TRUE(run(u"mastersnews"_s, dayFirstComma));
    QStringList lines;
    ASSERT_TRUE(files::readLines(QDir(out()).filePath(u"MastersResults.txt"_s), &lines));
    const QString text = lines.join(u'\n');
    // The meet's name and dates, the event's title, then its lines with places and teams.
    EXPECT_EQ(lines.mid(2), (QStringList{u"  200m"_s, u"Men 1 Ames, Pat           RIV  22,10"_s,
                                         u"    2 Best, Pat           NOR  22,90"_s,
                                         u"    3 Cole, Pat           NOR  23,40"_s}))
        << text.toStdString();
    EXPECT_EQ(lines.value(0), u"Spring Relays"_s);
    QStringList prefs;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"resultsmasterspref.mem"_s), &prefs));
    EXPECT_EQ(prefs, (QStringList{u"-1"_s, u"0"_s, u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
}

TEST_F(EndToEnd, ResultsArePrintedFromTheReportsMenuAndTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addScoredFinal(meet());
    // The same report is reached in two ways and has to come out the same. The trace adds the
    // walk's name to a failure, as the checks in the loop are identical.
    for (const QString& scenario : {u"resultsreport"_s, u"runresultsreport"_s}) {
        SCOPED_TRACE(scenario.toStdString());
        // The first pass leaves its PDF in place. It is removed before each run, or the second
        // walk could pass on the printout of the first.
        QFile::remove(QDir(out()).filePath(u"results.pdf"_s));
        ASSERT_TRUE(run(scenario, dayFirstComma));
        const QString text = pdfText(QDir(out()).filePath(u"results.pdf"_s));
        EXPECT_TRUE(text.contains(u"Results"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Men 200 Meter Dash"_s)) << text.toStdString();
        EXPECT_LT(text.indexOf(u"Ames"_s), text.indexOf(u"Best"_s)) << text.toStdString();
        EXPECT_LT(text.indexOf(u"Best"_s), text.indexOf(u"Cole"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Men - Team Rankings - 1 Events Scored"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"22,10"_s) || text.contains(u"22,1"_s)) << text.toStdString();
    }
    QStringList lines;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"resultsprefs.mem"_s), &lines));
    // The screen keeps its choices in 22 lines, the first being the layout. The 6 is the
    // single-column option that was used last.
    EXPECT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.value(0), u"6"_s);
}

// Two scored finals, the women's 100 m beside the men's 200 m: with Team Points ticked each
// scorer's line shows the points stored with it.
TEST_F(EndToEnd, TheResultsShowEachScorersTeamPoints)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addScoredFinal(meet());
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // The second final is for women and in another distance, so both sexes and both events
        // have to come out in one report. It is stored as scored, with the points already in the
        // entries.
        const qint64 event = addEvent(file, {{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "W"},
                                             {"Event_stat", "S"}, {"Score_event", true}});
        // The teams were made by addScoredFinal. Their numbers are looked up by name, as the file
        // gives them out itself.
        const auto riverside = file.selectFirst(u"SELECT Team_no FROM Team WHERE Team_name = 'Riverside'"_s);
        const auto northfield = file.selectFirst(u"SELECT Team_no FROM Team WHERE Team_name = 'Northfield'"_s);
        ASSERT_TRUE(riverside && northfield);
        // The place serves as lane and heat place too, so each runner needs few values. The second
        // one has 7.5 points, which makes the decimal mark visible in the printout.
        const struct {
            const char* last;
            qint64 team;
            int place;
            double time;
            double points;
        } runners[] = {{"Dunn", northfield->toLong(u"Team_no"_s), 1, 12.1, 10},
                       {"Eyre", riverside->toLong(u"Team_no"_s), 2, 12.5, 7.5}};
        for (const auto& r : runners)
            addEntrant(file, event, QString::fromLatin1(r.last),
                       {{"Fin_heat", 1}, {"Fin_lane", r.place}, {"Fin_place", r.place}, {"Fin_heatplace", r.place},
                        {"Fin_Time", r.time}, {"Ev_score", r.points}},
                       {{"Ath_Sex", "F"}, {"Team_no", r.team}});
    }
    ASSERT_TRUE(run(u"resultsreportall"_s, dayFirstComma));
    for (const char* pdf : {"results.pdf", "results2.pdf"}) {
        SCOPED_TRACE(pdf);
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(pdf)));
        ASSERT_TRUE(text.contains(u"Women 100 Meter Dash"_s) && text.contains(u"Men 200 Meter Dash"_s))
            << text.toStdString();
        const QStringList lines = text.split(u'\n');
        // Finds the line of the report that has the athlete's name and strips it to single blanks.
        // It returns an empty text if there is none, and the comparison then fails with the name
        // in the message. The points are expected after a blank at its end, so 10 cannot be
        // matched by the end of a longer number.
        const auto lineOf = [&lines](const char* name) {
            for (const QString& line : lines)
                if (line.contains(QString::fromLatin1(name) + u", Pat"_s))
                    return line.simplified();
            return QString();
        };
        // In the computer's decimal mark, as the marks beside them.
        for (const auto& [name, points] :
             {std::pair{"Ames", "10"}, {"Best", "8"}, {"Cole", "6"}, {"Dunn", "10"}, {"Eyre", "7.5"}})
            EXPECT_TRUE(lineOf(name).endsWith(u' ' + decimal(points, dayFirstComma)))
                << name << ": " << lineOf(name).toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(EndToEnd, ResultsAreExportedAsFlatHtmlAndApNews)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addScoredFinal(meet());
    ASSERT_TRUE(run(u"resultshtml"_s, dayFirstComma));
    QStringList page;
    ASSERT_TRUE(files::readLines(QDir(out()).filePath(u"Results.htm"_s), &page));
    QString body = page.join(u'\n');
    // The flat page is plain text inside a preformatted block, so the columns stand as on paper.
    // The block's tag and the event's title together show that the report is in it.
    EXPECT_TRUE(body.contains(u"<pre>"_s) && body.contains(u"Men 200 Meter Dash"_s)) << body.toStdString();
    EXPECT_LT(body.indexOf(u"Ames"_s), body.indexOf(u"Best"_s)) << body.toStdString();
    EXPECT_TRUE(body.contains(u"22,1"_s)) << body.toStdString();
    EXPECT_TRUE(body.contains(u"Team Rankings"_s)) << body.toStdString();

    ASSERT_TRUE(run(u"resultsapnews"_s, dayFirstComma));
    ASSERT_TRUE(files::readLines(QDir(out()).filePath(u"APResults.htm"_s), &page));
    body = page.join(u'\n');
    EXPECT_TRUE(body.contains(u"Men 200 Meter Dash:"_s)) << body.toStdString();
    EXPECT_TRUE(body.contains(u" 1. "_s) && body.contains(u"Riverside, 22,1"_s)) << body.toStdString();
    // The AP form ends with the events and has no team ranking, while the flat page before it
    // does. Both were made from the same meet, so the difference comes from the format.
    EXPECT_FALSE(body.contains(u"Team Rankings"_s)) << body.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(programFolder()).filePath(u"tempapnews.htm"_s)));
    QStringList lines;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"resultsprefs.mem"_s), &lines));
    // The folder chosen for each of the two exports is remembered in the settings of the report
    // screen. Both files were saved to the same place, so the two lines are equal.
    EXPECT_EQ(lines.value(19), out());
    EXPECT_EQ(lines.value(20), out());
}

TEST_F(EndToEnd, DivisionsAndRegionsAreAddedFromTheSetUpMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"divisions"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto division = file.selectFirst(u"SELECT Div_abbr, Div_name, high_age FROM Divisions WHERE Div_no = 11"_s);
    ASSERT_TRUE(division.has_value());
    EXPECT_EQ(division->text(u"Div_abbr"_s), u"OP"_s);
    EXPECT_EQ(division->text(u"Div_name"_s), u"Open"_s);
    // No age was typed in the dialog. 109 is the upper limit the program fills in, the same value
    // the events in these tests use for "no limit".
    EXPECT_EQ(division->toInt(u"high_age"_s), 109);
    const auto region = file.selectFirst(u"SELECT Reg_abbr, Reg_name FROM Regions WHERE Reg_no = 5"_s);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->text(u"Reg_abbr"_s), u"CE"_s);
    EXPECT_EQ(region->text(u"Reg_name"_s), u"Central"_s);
}

TEST_F(EndToEnd, PointsPerPlaceAndScoringPreferencesAreSetFromTheSetUpMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // The meet is made a double dual before the program opens it, because the walk uses the
        // button for the pairings of such a meet.
        file.execute(u"UPDATE Meet SET meet_meetstyle = 3"_s);
        // The teams of the new meet are removed, so that exactly two are left to be paired. Their
        // number decides the count checked further down.
        file.execute(u"DELETE FROM Team"_s);
        for (const char* abbr : {"NOR", "SOU"})
            file.execute(u"INSERT INTO Team (Team_abbr, Team_name) VALUES (?, ?)"_s,
                         {QString::fromLatin1(abbr), QString::fromLatin1(abbr)});
    }
    ASSERT_TRUE(run(u"scoring"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(file.selectFirst(u"SELECT indmaxscorers_perteam FROM Meet"_s)->value(0).toInt(), 2);
    // Two teams can be paired in one way: 2 x 1 / 2 = 1. Just the men's pairings were selected in
    // the walk, so the count is limited to them.
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) FROM Dualteams WHERE team_gender = 'M'"_s)->value(0).toInt(), 1);
    QStringList points;
    for (const db::Row& row : file.select(u"SELECT ind_score FROM Scoring WHERE score_divno = 0 AND score_sex = 'M' "
                                          u"AND score_place <= 3 ORDER BY score_place"_s))
        points << QString::number(row.toDouble(u"ind_score"_s));
    // Places one and two have the values typed, 12.5 from "12,5" and 9. Place three still has 6,
    // so the typing in the two rows left the next one alone.
    EXPECT_EQ(points.join(u' '), u"12.5 9 6"_s);
}

TEST_F(EndToEnd, TeamsAreAddedDeletedAndEditedFromTheMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"teams"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto riverside = file.selectFirst(u"SELECT * FROM Team WHERE Team_abbr = 'RVR'"_s);
    ASSERT_TRUE(riverside.has_value());
    EXPECT_EQ(riverside->text(u"Team_name"_s), u"Riverside Runners"_s);
    // Only the abbreviation and the name were typed. The second abbreviation has been filled from
    // the first, and the later change of the name did not touch it.
    EXPECT_EQ(riverside->text(u"Team_altabbr"_s), u"RVR"_s);
    EXPECT_FALSE(file.selectFirst(u"SELECT * FROM Team WHERE Team_abbr = 'LAK'"_s).has_value());
}

TEST_F(EndToEnd, CustomLanesAndAlleysFromTheEventsScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 lanesEvent = 0;
    qint64 alleysEvent = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        auto addEvent = [&file](int number, const QString& rule) {
            db::NewRow row = file.addNew(u"Event"_s);
            const QVariantMap values{{u"Event_no"_s, number}, {u"Event_ltr"_s, u" "_s}, {u"Ind_rel"_s, u"I"_s},
                                     {u"Event_sex"_s, u"B"_s}, {u"Event_gender"_s, u"M"_s}, {u"Event_dist"_s, 200.0f},
                                     {u"Event_stroke"_s, u"A"_s}, {u"Trk_Field"_s, u"T"_s}, {u"Low_age"_s, 0},
                                     {u"High_Age"_s, 109}, {u"Event_rounds"_s, 2}, {u"Num_prelanes"_s, 6},
                                     {u"Num_finlanes"_s, 8}, {u"Std_lanes"_s, rule}, {u"Res_Meas"_s, u"M"_s}};
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                row.set(it.key(), it.value());
            // The number the file gives the new row is read before the row is stored. It is needed
            // later to find the lanes and alleys that belong to the event.
            const qint64 ptr = row.counter();
            row.update();
            return ptr;
        };
        // The two rules send the same button to different windows: "2" leads to the custom lanes
        // and "5" to the custom alleys.
        lanesEvent = addEvent(1, u"2"_s);
        alleysEvent = addEvent(2, u"5"_s);
    }
    ASSERT_TRUE(run(u"eventlanes"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto six = file.selectFirst(u"SELECT * FROM CustomLanes WHERE event_ptr = ? AND tot_lanes = 6"_s, {lanesEvent});
    ASSERT_TRUE(six.has_value());
    EXPECT_EQ(six->toInt(u"order_01"_s), 6);
    EXPECT_EQ(six->toInt(u"order_06"_s), 3);
    // Six lanes have six places, so the seventh stays 0. The check shows that the order was not
    // written beyond its own length.
    EXPECT_EQ(six->toInt(u"order_07"_s), 0);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM CustomLanes WHERE event_ptr = ?"_s, {lanesEvent})->toInt(u"n"_s), 2);
    // The alleys are stored as a full set for the event, although one name was typed. The next
    // query picks the typed one by its order number.
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM CustomAlleys WHERE event_ptr = ?"_s, {alleysEvent})->toInt(u"n"_s), 160);
    EXPECT_EQ(file.selectFirst(u"SELECT alley_name FROM CustomAlleys WHERE event_ptr = ? AND order_no = 1"_s, {alleysEvent})
                  ->text(u"alley_name"_s),
              u"A1"_s);
}

TEST_F(EndToEnd, SeedingPreferencesAndTheLaneOrdersFromTheSetUpMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    ASSERT_TRUE(run(u"seeding"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    // Read from the file after the program has ended, where the walk looked at the session. The
    // rule typed and lost on the way to the lane screens must have left no trace.
    EXPECT_EQ(file.selectFirst(u"SELECT round1_randrule FROM Meet"_s)->text(u"round1_randrule"_s), u"B"_s);
    const auto eight = file.selectFirst(u"SELECT order_01, order_02, order_03 FROM StdLanes WHERE tot_lanes = 8"_s);
    ASSERT_TRUE(eight.has_value());
    EXPECT_EQ(eight->toInt(u"order_01"_s), 5);
    EXPECT_EQ(eight->toInt(u"order_02"_s), 4);
    // The third place was not typed. It still has 3, which shows that the two edits went to the
    // first and second place and moved nothing else.
    EXPECT_EQ(eight->toInt(u"order_03"_s), 3);
}

TEST_F(EndToEnd, EventsAreAddedEditedCommentedAndRenumberedFromTheEventsScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    ASSERT_TRUE(run(u"events"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> events = file.select(u"SELECT * FROM Event ORDER BY Event_no"_s);
    ASSERT_EQ(events.size(), 3u);
    // The offset of 100 was added to the numbers: 1 became 101. The refused offset before it must
    // have changed nothing, or the number would be higher.
    EXPECT_EQ(events[0].toInt(u"Event_no"_s), 101);
    EXPECT_EQ(events[0].text(u"Event_sex"_s), u"G"_s);
    // The fee "12,50" is stored as 125000, that is 12.50 times 10000, a whole number with four
    // decimal places implied. It was typed with the comma of this test's locale.
    EXPECT_EQ(events[0].toLong(u"Entry_fee"_s), 125000);
    EXPECT_EQ(events[0].text(u"Comm_1"_s), u"Wind gauge at 50 m"_s);
    EXPECT_EQ(events[1].text(u"Event_sex"_s), u"B"_s);
    EXPECT_EQ(events[1].text(u"Event_stroke"_s), u"M"_s);
    EXPECT_EQ(events[1].toInt(u"High_Age"_s), 18);
    // The third event's stroke and distance come from the two options clicked for it. The distance
    // is compared as a float, the precision it is kept in.
    EXPECT_EQ(events[2].text(u"Event_stroke"_s), u"B"_s);
    EXPECT_FLOAT_EQ(float(events[2].toDouble(u"Event_dist"_s)), 800.0f);
}

TEST_F(EndToEnd, AthletesAreAddedFromTheAthletesMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    ASSERT_TRUE(run(u"roster"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> athletes = file.select(u"SELECT * FROM Athlete ORDER BY Ath_no"_s);
    ASSERT_EQ(athletes.size(), 2u);
    // The rows are read in the order of their numbers, so index 1 is the athlete added second.
    // That is the one the roster must have landed on in the walk.
    EXPECT_EQ(athletes[1].text(u"Last_name"_s), u"Brown"_s);
    EXPECT_EQ(athletes[1].text(u"Ath_Sex"_s), u"F"_s);
    // No school year was entered, and the column holds two blanks and not an empty text.
    EXPECT_EQ(athletes[1].text(u"Schl_yr"_s), u"  "_s);
    EXPECT_FALSE(file.selectFirst(u"SELECT use_compnumbers FROM Meet"_s)->toBool(u"use_compnumbers"_s));
}

TEST_F(EndToEnd, ADecathlonIsSetUpFromItsStandardProgramme)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        db::NewRow event = file.addNew(u"Event"_s);
        // The event is given as a combined event, with no distance of its own. The sub-events are
        // left to the program, which makes them from its standard list.
        const QVariantMap values{{u"Event_no"_s, 1}, {u"Ind_rel"_s, u"I"_s}, {u"Event_sex"_s, u"M"_s},
                                 {u"Event_gender"_s, u"M"_s}, {u"Event_dist"_s, 0.0f}, {u"Event_stroke"_s, u"1"_s},
                                 {u"Low_age"_s, 0}, {u"High_Age"_s, 109}, {u"Event_stat"_s, u"U"_s},
                                 {u"Trk_Field"_s, u"M"_s}, {u"Res_Meas"_s, u"M"_s}, {u"Event_rounds"_s, 1}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
    }
    ASSERT_TRUE(run(u"multi"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> subs = file.select(u"SELECT * FROM Eventmulti ORDER BY MultiEvent_no"_s);
    // A decathlon has ten sub-events. The count is asserted before the first and the last are read
    // from the list.
    ASSERT_EQ(subs.size(), 10u);
    EXPECT_EQ(subs.front().text(u"Event_stroke"_s), u"E"_s);
    EXPECT_FLOAT_EQ(float(subs.front().toDouble(u"Event_dist"_s)), 110.0f);
    EXPECT_EQ(subs.back().text(u"Event_stroke"_s), u"B"_s);
    EXPECT_FLOAT_EQ(float(subs.back().toDouble(u"Event_dist"_s)), 1500.0f);
}

TEST_F(EndToEnd, AnAthleteIsEnteredWithAnEntryMarkFromTheRosterGrid)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team"_s)->toLong(u"Team_no"_s);
        auto add = [&](const QString& table, const QVariantMap& values) { addMeetRow(file, table, values); };
        // The athlete is a girl on the meet's own team, and the event below is for girls of any
        // age. She is so the one athlete the roster shows, and the event the one she can enter.
        add(u"Athlete"_s, {{u"Last_name"_s, u"Baker"_s}, {u"First_name"_s, u"Ann"_s}, {u"Initial"_s, u" "_s},
                           {u"Ath_Sex"_s, u"F"_s}, {u"Team_no"_s, team}, {u"Ath_age"_s, 14}, {u"Comp_no"_s, 0}});
        add(u"Event"_s, {{u"Event_no"_s, 1}, {u"Ind_rel"_s, u"I"_s}, {u"Event_sex"_s, u"G"_s}, {u"Event_gender"_s, u"F"_s},
                         {u"Event_dist"_s, 100.0f}, {u"Event_stroke"_s, u"A"_s}, {u"Low_age"_s, 0}, {u"High_Age"_s, 109},
                         {u"Event_stat"_s, u"U"_s}, {u"Trk_Field"_s, u"T"_s}, {u"Seed_Meas"_s, u"M"_s},
                         {u"Res_Meas"_s, u"M"_s}, {u"Event_rounds"_s, 1}});
    }
    ASSERT_TRUE(run(u"entries"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> entries = file.select(u"SELECT * FROM Entry"_s);
    ASSERT_EQ(entries.size(), 1u);
    // The mark was typed as "12,34". It is compared in single precision, where the stored value
    // and the literal round the same way.
    EXPECT_FLOAT_EQ(float(entries[0].toDouble(u"ActualSeed_time"_s)), 12.34f);
    EXPECT_EQ(entries[0].text(u"ConvSeed_course"_s), u"M"_s);
}

TEST_F(EndToEnd, AnAthleteIsAddedWithEntriesFromTheAthleteEditor)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // Three equal events for girls are added, told apart by their numbers. Nothing keeps the
        // new athlete out of any of them, so the editor has to offer all three.
        for (int number = 1; number <= 3; ++number) {
            db::NewRow row = file.addNew(u"Event"_s);
            const QVariantMap values{{u"Event_no"_s, number}, {u"Event_ltr"_s, u" "_s}, {u"Ind_rel"_s, u"I"_s},
                                     {u"Event_sex"_s, u"G"_s}, {u"Event_gender"_s, u"F"_s}, {u"Event_dist"_s, 100.0f},
                                     {u"Event_stroke"_s, u"A"_s}, {u"Low_age"_s, 0}, {u"High_Age"_s, 109},
                                     {u"Event_stat"_s, u"U"_s}, {u"Trk_Field"_s, u"T"_s}, {u"Seed_Meas"_s, u"M"_s},
                                     {u"Res_Meas"_s, u"M"_s}, {u"Event_rounds"_s, 1}};
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                row.set(it.key(), it.value());
            row.update();
        }
    }
    ASSERT_TRUE(run(u"athentries"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> entries = file.select(
        u"SELECT Event_no, ActualSeed_time, Last_name FROM Entry JOIN Event ON Event.Event_ptr = Entry.Event_ptr "
        "JOIN Athlete ON Athlete.Ath_no = Entry.Ath_no ORDER BY Event_no"_s);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text(u"Last_name"_s), u"Young"_s);
    // The third entry is the one whose event number was typed and not clicked. Its mark is checked
    // next, while the clicked ones are covered by the count.
    EXPECT_EQ(entries[2].toInt(u"Event_no"_s), 3);
    EXPECT_FLOAT_EQ(float(entries[2].toDouble(u"ActualSeed_time"_s)), 12.34f);
}

TEST_F(EndToEnd, ARelayIsAddedWithAnEntryTimeFromTheRelaysMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 team = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        team = file.selectFirst(u"SELECT Team_no FROM Team"_s)->toLong(u"Team_no"_s);
        db::NewRow event = file.addNew(u"Event"_s);
        // A relay event differs by the letter R and by a relay size of 4. It is open to all ages,
        // so the team prompt is all that stands between F3 and the new relay.
        const QVariantMap values{{u"Event_no"_s, 7}, {u"Ind_rel"_s, u"R"_s}, {u"Event_sex"_s, u"W"_s},
                                 {u"Event_gender"_s, u"F"_s}, {u"Event_dist"_s, 400.0f}, {u"Event_stroke"_s, u"A"_s},
                                 {u"Low_age"_s, 0}, {u"High_Age"_s, 109}, {u"Event_stat"_s, u"U"_s},
                                 {u"Trk_Field"_s, u"T"_s}, {u"Seed_Meas"_s, u"M"_s}, {u"Res_Meas"_s, u"M"_s},
                                 {u"Event_rounds"_s, 1}, {u"Num_prelanes"_s, 8}, {u"Relay_size"_s, 4}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
    }
    ASSERT_TRUE(run(u"relays"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> relays = file.select(u"SELECT * FROM Relay"_s);
    ASSERT_EQ(relays.size(), 1u);
    // The team picked in the prompt was the first in its list, and the meet has the team that is
    // looked up here before the run.
    EXPECT_EQ(relays[0].toLong(u"Team_no"_s), team);
    EXPECT_EQ(relays[0].text(u"Team_ltr"_s), u"A"_s);
    EXPECT_FLOAT_EQ(float(relays[0].toDouble(u"ConvSeed_time"_s)), 48.5f);
}

TEST_F(EndToEnd, RelayLegsAreNamedTypedDroppedRemovedAndCopiedOnTheRelaysScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 relayA = 0;
    qint64 relayB = 0;
    QHash<QString, qint64> athletes;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team"_s)->toLong(u"Team_no"_s);
        db::NewRow event = file.addNew(u"Event"_s);
        // Ages 13 to 18 and two rounds: the ages keep the youngest runner out until age-ups are
        // shown, and the second round gives the copying from prelims to finals somewhere to go.
        const QVariantMap values{{u"Event_no"_s, 7}, {u"Ind_rel"_s, u"R"_s}, {u"Event_sex"_s, u"W"_s},
                                 {u"Event_gender"_s, u"F"_s}, {u"Event_dist"_s, 400.0f}, {u"Event_stroke"_s, u"A"_s},
                                 {u"Low_age"_s, 13}, {u"High_Age"_s, 18}, {u"Event_stat"_s, u"U"_s},
                                 {u"Trk_Field"_s, u"T"_s}, {u"Seed_Meas"_s, u"M"_s}, {u"Res_Meas"_s, u"M"_s},
                                 {u"Event_rounds"_s, 2}, {u"Num_prelanes"_s, 8}, {u"Relay_size"_s, 4}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        const qint64 eventPtr = event.counter();
        event.update();
        // Relay A is stored before relay B. The relays screen opens on the one added last, and the
        // walk begins by checking that this is B.
        for (const QString& letter : {u"A"_s, u"B"_s}) {
            db::NewRow relay = file.addNew(u"Relay"_s);
            relay.set(u"Event_ptr"_s, eventPtr);
            relay.set(u"Team_no"_s, team);
            relay.set(u"Team_ltr"_s, letter);
            relay.set(u"Rel_sex"_s, u"F"_s);
            (letter == u"A"_s ? relayA : relayB) = relay.counter();
            relay.update();
        }
        const struct {
            QString last;
            int comp;
            int age;
        } runners[] = {{u"Quist"_s, 512, 16}, {u"Ruiz"_s, 513, 16}, {u"Sosa"_s, 514, 15}, {u"Tate"_s, 515, 17},
                       {u"Ueda"_s, 516, 12}};
        // The runners' numbers are kept by name, for the stored legs are compared by name at the
        // end. Four are within the ages of the event, and the last, aged 12, is not.
        for (const auto& runner : runners) {
            db::NewRow athlete = file.addNew(u"Athlete"_s);
            athlete.set(u"Last_name"_s, runner.last);
            athlete.set(u"First_name"_s, u"Ana"_s);
            athlete.set(u"Ath_Sex"_s, u"F"_s);
            athlete.set(u"Ath_age"_s, runner.age);
            athlete.set(u"Team_no"_s, team);
            athlete.set(u"Comp_no"_s, runner.comp);
            athletes.insert(runner.last, athlete.counter());
            athlete.update();
        }
        // Tate already runs the first prelims leg of relay B.
        db::NewRow leg = file.addNew(u"RelayNames"_s);
        const QVariantMap legValues{{u"Event_ptr"_s, eventPtr}, {u"Team_no"_s, team}, {u"Team_ltr"_s, u"B"_s},
                                    {u"Ath_no"_s, athletes.value(u"Tate"_s)}, {u"Pos_no"_s, 1},
                                    {u"Event_round"_s, u"P"_s}, {u"Relay_no"_s, relayB}};
        for (auto it = legValues.cbegin(); it != legValues.cend(); ++it)
            leg.set(it.key(), it.value());
        leg.update();
    }
    ASSERT_TRUE(run(u"relaylegs"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    // The rounds are sorted downwards, so P for the prelims comes before F for the finals. Within
    // a round the legs follow their positions.
    for (const db::Row& leg :
         file.select(u"SELECT * FROM RelayNames ORDER BY Relay_no, Event_round DESC, Pos_no"_s)) {
        stored << (leg.toLong(u"Relay_no"_s) == relayA ? u"A"_s : u"B"_s) + leg.text(u"Event_round"_s)
                      + QString::number(leg.toInt(u"Pos_no"_s)) + u" "_s
                      + athletes.key(leg.toLong(u"Ath_no"_s));
    }
    // Relay A has Quist and Sosa in both rounds and nothing for position 2, where Ruiz was taken
    // off before the copying. Tate is still on relay B, as the move was declined.
    EXPECT_EQ(stored, (QStringList{u"AP1 Quist"_s, u"AP3 Sosa"_s, u"AF1 Quist"_s, u"AF3 Sosa"_s, u"BP1 Tate"_s}));
}

TEST_F(EndToEnd, ARelayLegIsNamedFromTheRunScreensRelayNames)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 relayNo = 0;
    qint64 quist = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team"_s)->toLong(u"Team_no"_s);
        db::NewRow event = file.addNew(u"Event"_s);
        const QVariantMap values{{u"Event_no"_s, 7}, {u"Ind_rel"_s, u"R"_s}, {u"Event_sex"_s, u"W"_s},
                                 {u"Event_gender"_s, u"F"_s}, {u"Event_dist"_s, 400.0f}, {u"Event_stroke"_s, u"A"_s},
                                 {u"Low_age"_s, 0}, {u"High_Age"_s, 109}, {u"Event_stat"_s, u"1"_s},
                                 {u"Trk_Field"_s, u"T"_s}, {u"Seed_Meas"_s, u"M"_s}, {u"Res_Meas"_s, u"M"_s},
                                 {u"Event_rounds"_s, 1}, {u"Num_prelanes"_s, 8}, {u"Relay_size"_s, 4}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        const qint64 eventPtr = event.counter();
        event.update();
        db::NewRow relay = file.addNew(u"Relay"_s);
        relay.set(u"Event_ptr"_s, eventPtr);
        relay.set(u"Team_no"_s, team);
        relay.set(u"Team_ltr"_s, u"A"_s);
        relay.set(u"Rel_sex"_s, u"F"_s);
        // The relay already has a heat and a lane and the event the state "1", so the run screen
        // can open on its final straight away.
        relay.set(u"Fin_heat"_s, 1);
        relay.set(u"Fin_lane"_s, 4);
        relayNo = relay.counter();
        relay.update();
        for (const auto& [last, comp] : {std::pair{u"Quist"_s, 512}, std::pair{u"Ruiz"_s, 513}}) {
            db::NewRow athlete = file.addNew(u"Athlete"_s);
            athlete.set(u"Last_name"_s, last);
            athlete.set(u"First_name"_s, u"Ana"_s);
            athlete.set(u"Ath_Sex"_s, u"F"_s);
            athlete.set(u"Ath_age"_s, 16);
            athlete.set(u"Team_no"_s, team);
            athlete.set(u"Comp_no"_s, comp);
            // Just the number of the athlete whose leg is typed is needed later. It is read before
            // the row is stored, while the loop still has the record at hand.
            if (comp == 512)
                quist = athlete.counter();
            athlete.update();
        }
    }
    ASSERT_TRUE(run(u"relaynames"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> legs = file.select(u"SELECT * FROM RelayNames"_s);
    // One number was typed, so one leg may be stored. The cell opened after it was left by Esc and
    // must not have made a second row.
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].toLong(u"Relay_no"_s), relayNo);
    EXPECT_EQ(legs[0].toLong(u"Ath_no"_s), quist);
    EXPECT_EQ(legs[0].toInt(u"Pos_no"_s), 1);
    // The event has a single round, which is its final, so the leg belongs to F.
    EXPECT_EQ(legs[0].text(u"Event_round"_s), u"F"_s);
}

TEST_F(EndToEnd, ATimeStandardTagIsAddedFromTheEventsScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        db::NewRow event = file.addNew(u"Event"_s);
        const QVariantMap values{{u"Event_no"_s, 1}, {u"Ind_rel"_s, u"I"_s}, {u"Event_sex"_s, u"B"_s},
                                 {u"Event_gender"_s, u"M"_s}, {u"Event_dist"_s, 100.0f}, {u"Event_stroke"_s, u"A"_s},
                                 {u"Low_age"_s, 0}, {u"High_Age"_s, 109}, {u"Event_stat"_s, u"U"_s},
                                 {u"Trk_Field"_s, u"T"_s}, {u"Res_Meas"_s, u"M"_s}, {u"Event_rounds"_s, 1}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
    }
    ASSERT_TRUE(run(u"standards"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto tag = file.selectFirst(u"SELECT tag_name, for_timestd FROM TagNames"_s);
    ASSERT_TRUE(tag.has_value());
    // Typed as "q" in the walk and kept as a capital. The flag after it separates this tag from
    // tags made for other uses.
    EXPECT_EQ(tag->text(u"tag_name"_s), u"Q"_s);
    EXPECT_TRUE(tag->toBool(u"for_timestd"_s));
}

TEST_F(EndToEnd, ASessionIsAddedAndScheduledFromTheEventsScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        db::NewRow event = file.addNew(u"Event"_s);
        const QVariantMap values{{u"Event_no"_s, 1}, {u"Ind_rel"_s, u"I"_s}, {u"Event_sex"_s, u"B"_s},
                                 {u"Event_gender"_s, u"M"_s}, {u"Event_dist"_s, 100.0f}, {u"Event_stroke"_s, u"A"_s},
                                 {u"Low_age"_s, 0}, {u"High_Age"_s, 109}, {u"Event_stat"_s, u"U"_s},
                                 {u"Trk_Field"_s, u"T"_s}, {u"Res_Meas"_s, u"M"_s}, {u"Event_rounds"_s, 1}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
    }
    ASSERT_TRUE(run(u"sessions"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> sessions = file.select(u"SELECT * FROM Session"_s);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].text(u"Sess_name"_s), u"Saturday Morning"_s);
    // The start is kept in seconds from midnight: 46800 / 3600 = 13, one o'clock in the afternoon.
    // No time was typed, so this is the one the editor proposes, and the schedule below shows it
    // as 01:00 PM.
    EXPECT_EQ(sessions[0].toLong(u"Sess_starttime"_s), 46800);
    const std::vector<db::Row> items = file.select(u"SELECT * FROM Sessitem"_s);
    ASSERT_EQ(items.size(), 1u);
    // The scheduled line has to point to the session that was just added. The numbers are compared
    // as they were read, since the file gives them out.
    EXPECT_EQ(items[0].toLong(u"Sess_ptr"_s), sessions[0].toLong(u"Sess_ptr"_s));
    EXPECT_EQ(items[0].text(u"Sess_rnd"_s), u"F"_s);
    EXPECT_EQ(items[0].text(u"Start_time"_s), u"01:00"_s);
    EXPECT_EQ(items[0].text(u"am_pm"_s), u"PM"_s);
}

TEST_F(EndToEnd, TheScratchPadAndScratchBackFromTheSeedingMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    QHash<QString, qint64> athletes;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_stat", "U"}, {"Auto_seed", true}});
        // The order of the seed times, Best, Cole, Ames, differs from that of the names. A ranking
        // that went by name would keep the wrong athlete.
        const std::pair<const char*, double> seeds[] = {{"Ames", 12.0}, {"Best", 11.0}, {"Cole", 11.5}};
        for (const auto& [name, seed] : seeds)
            athletes.insert(QString::fromLatin1(name),
                            addEntrant(file, event, QString::fromLatin1(name), {{"ConvSeed_time", seed}, {"ConvSeed_course", "M"}},
                                       {{"Ath_Sex", "M"}}));
    }
    ASSERT_TRUE(run(u"scratchpad"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    // Gives two characters: S or a dash for scratched, A or a dash for alternate. One text per
    // athlete shows both flags, including the one that must be off.
    auto flags = [&file, &athletes](const char* name) {
        const auto row = file.selectFirst(u"SELECT Scr_stat, Alt_stat FROM Entry WHERE Ath_no = ?"_s,
                                          {athletes.value(QString::fromLatin1(name))});
        return QString::fromLatin1(row->toBool(u"Scr_stat"_s) ? "S" : "-") + (row->toBool(u"Alt_stat"_s) ? "A" : "-");
    };
    // Ames scratched on the pad; of the other two Best ranks first and Cole becomes the alternate.
    EXPECT_EQ(flags("Ames"), u"S-"_s);
    // Best has the fastest seed of the two left and takes rank 1, so neither flag is set. Ames,
    // scratched before on the pad, takes up no rank.
    EXPECT_EQ(flags("Best"), u"--"_s);
    EXPECT_EQ(flags("Cole"), u"-A"_s);
}

TEST_F(EndToEnd, ATeamsDeclarationsAreSavedFromTheSeedingMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // The walk chooses the first team of the list, so the athlete is given to the team that
        // comes first by name. With another team the declarations would list no entry.
        const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team ORDER BY Team_name"_s)->toLong(u"Team_no"_s);
        db::NewRow event = file.addNew(u"Event"_s);
        const QVariantMap values{{u"Event_no"_s, 1}, {u"Ind_rel"_s, u"I"_s}, {u"Event_sex"_s, u"B"_s},
                                 {u"Event_gender"_s, u"M"_s}, {u"Event_dist"_s, 100.0f}, {u"Event_stroke"_s, u"A"_s},
                                 {u"Low_age"_s, 0}, {u"High_Age"_s, 109}, {u"Event_stat"_s, u"U"_s},
                                 {u"Trk_Field"_s, u"T"_s}, {u"Res_Meas"_s, u"M"_s}, {u"Event_rounds"_s, 1}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        const qint64 eventPtr = event.counter();
        event.update();
        db::NewRow athlete = file.addNew(u"Athlete"_s);
        athlete.set(u"Last_name"_s, u"Ames"_s);
        athlete.set(u"First_name"_s, u"Pat"_s);
        athlete.set(u"Ath_Sex"_s, u"M"_s);
        athlete.set(u"Team_no"_s, team);
        const qint64 athNo = athlete.counter();
        athlete.update();
        db::NewRow entry = file.addNew(u"Entry"_s);
        entry.set(u"Event_ptr"_s, eventPtr);
        entry.set(u"Ath_no"_s, athNo);
        entry.set(u"ConvSeed_time"_s, 11.5);
        entry.update();
    }
    ASSERT_TRUE(run(u"declarations"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto entry = file.selectFirst(u"SELECT Dec_stat, Scr_stat FROM Entry"_s);
    ASSERT_TRUE(entry.has_value());
    // The declaration and the scratch are two columns, and the S sets both. The entry was written
    // without either, so both come from the walk.
    EXPECT_EQ(entry->text(u"Dec_stat"_s), u"S"_s);
    EXPECT_TRUE(entry->toBool(u"Scr_stat"_s));
}

TEST_F(EndToEnd, DeclarationsSavedAreClosedWithoutAQuestionAndAskedAboutOnceChangedAgain)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file, {{"Event_stat", "U"}});
        const qint64 furlong = addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}, {"Event_stat", "U"}});
        // The two entries belong to one athlete of one team, in two events. The window lists them
        // under each other, and Enter in the first leads to the second.
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
        const qint64 ames = addEntrant(file, dash, u"Ames"_s, {}, {{"Ath_Sex", "M"}, {"Team_no", team}});
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", furlong}, {"Ath_no", ames}});
    }
    ASSERT_TRUE(run(u"declarationssaved"_s, monthFirst));
    // One line per entry with its code and its flag. The first is S and scratched, the second has
    // an empty code and is not; neither the D nor the open cell of the second round left anything.
    EXPECT_EQ(rows(u"SELECT Dec_stat, Scr_stat FROM Entry ORDER BY Event_ptr"_s), "S|true\n|false");
}

TEST_F(EndToEnd, AMeetWithADestroyedFirstPageIsRepairedFromTheMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        QFile f(meet());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The first 4096 bytes of the file are overwritten with one repeated value. That takes the
        // header of the database with it, so the engine cannot open the file at all.
        f.write(QByteArray(4096, '\x5a'));
    }
    ASSERT_TRUE(run(u"repair"_s, dayFirstComma));
    // The damaged file is kept beside the repaired one under this name. The meet itself is found
    // again under its old name by the next start.
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(u"zorvs/Spring.damaged.mdb"_s)));
    // Started again, the repaired meet opens as the last one, with what it held.
    ASSERT_TRUE(run(u"reopen"_s, dayFirstComma));
    expectMeetDates();
}

// A damaged page of the athletes' table or of one of their indexes, which nothing the start reads
// itself meets: the start says so and sends the user to Repair, instead of opening a meet that
// fails at the first list or search by name; the repaired meet opens at the next start.
class DamagedAthletePage : public EndToEnd, public ::testing::WithParamInterface<const char*> {};

// Runs once for a table and once for an index, named by the parameter. The page to be damaged is
// asked from the database itself before the file is touched.
TEST_P(DamagedAthletePage, IsSaidAtTheStartAndTheMeetIsRepairedFromTheMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        // The schema table gives the first page of each table and index. The name is passed as a
        // value, and the same query serves both kinds.
        page = file.selectFirst(u"SELECT rootpage FROM sqlite_master WHERE name = ?"_s, {QString::fromLatin1(GetParam())})
                   ->value(0)
                   .toLongLong();
        pageSize = file.selectFirst(u"SELECT page_size FROM pragma_page_size()"_s)->value(0).toLongLong();
    }
    // Page 1 holds the schema and would be the case of another test. A page above it leaves the
    // file able to be opened, so the damage has to be found by looking.
    ASSERT_GT(page, 1);
    {
        QFile f(meet());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Pages are counted from 1 and lie one after another in the file. With pages of 4096
        // bytes, page 5 begins at (5 - 1) x 4096 = 16384.
        ASSERT_TRUE(f.seek((page - 1) * pageSize));
        f.write(QByteArray(pageSize, '\x5a'));
    }
    ASSERT_TRUE(run(u"repair"_s, dayFirstComma));
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(u"zorvs/Spring.damaged.mdb"_s)));
    ASSERT_TRUE(run(u"reopen"_s, dayFirstComma));
    expectMeetDates();
}

// Rows of the athletes out of order on their page, each still readable: the start says so, and the
// repair from the menu mends the meet with every athlete.
TEST_F(EndToEnd, AthletesRowsOutOfOrderAreSaidAtTheStartAndRepairedFromTheMenuWithEveryAthlete)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    // The result must be above 0 for the damage to have been done. Otherwise the walk below would
    // open a sound meet and fail for a misleading reason.
    ASSERT_GT(test::putTwoAthletesOutOfOrder(meet()), 0);
    ASSERT_TRUE(run(u"repair"_s, dayFirstComma));
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(u"zorvs/Spring.damaged.mdb"_s)));
    ASSERT_TRUE(run(u"reopen"_s, dayFirstComma));
    expectMeetDates();
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    // The rows could still be read, so none may be lost: all 60 athletes have to be there after
    // the repair.
    EXPECT_EQ(file.selectFirst(u"SELECT count(*) FROM Athlete"_s)->value(0).toInt(), 60);
    // The database's own check gives the one row "ok" when tables, indexes and pages agree. The
    // count alone would not show an order that is still wrong.
    EXPECT_EQ(file.selectFirst(u"SELECT * FROM pragma_integrity_check"_s)->value(0).toString(), u"ok"_s);
}

INSTANTIATE_TEST_SUITE_P(IndexAndTable, DamagedAthletePage,
                         ::testing::Values("Athlete.athlastname", "Athlete"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The cases are named by their place in the list, since the values
                             // contain a point, which a test's name may not. The order of the two
                             // values above and the names here belong together.
                             return info.index == 0 ? std::string("AnIndexPage") : std::string("ATablePage");
                         });

// Every page of the schema destroyed: the repair rebuilds the meet's tables as the program makes
// them and finds their rows on the pages that are left.
TEST_F(EndToEnd, AMeetWhoseWholeSchemaIsDestroyedIsRepairedFromTheMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    QList<qint64> pages;
    qint64 pageSize = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        // Asks for the number of every page the schema takes up. Reading them from the intact file
        // beforehand is necessary, as nothing can be asked of it afterwards.
        for (const db::Row& r : file.select(u"SELECT pageno FROM dbstat WHERE name = 'sqlite_schema'"_s))
            pages.append(r.value(0).toLongLong());
        pageSize = file.selectFirst(u"SELECT page_size FROM pragma_page_size()"_s)->value(0).toLongLong();
    }
    // More than one page is needed to set this case apart from the one with just the first page
    // destroyed.
    ASSERT_GT(pages.size(), 1);
    {
        QFile f(meet());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (const qint64 page : pages) {
            // The same step from page number to position as for a single page, counted from 1.
            // Pages outside the list are left as they are, so the rows on them can still be found.
            f.seek((page - 1) * pageSize);
            f.write(QByteArray(pageSize, '\x5a'));
        }
    }
    ASSERT_TRUE(run(u"repair"_s, dayFirstComma));
    ASSERT_TRUE(run(u"reopen"_s, dayFirstComma));
    expectMeetDates();
}

// A club's entries file imported from the File menu: the team, the athlete and the entry, the
// mark written with a point read on a system that uses the comma.
TEST_F(EndToEnd, EntriesAreImportedFromAnInterchangeFileThroughTheFileMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        db::NewRow event = file.addNew(u"Event"_s);
        const QVariantMap values{{u"Event_no"_s, 1}, {u"Ind_rel"_s, u"I"_s}, {u"Event_sex"_s, u"B"_s},
                                 {u"Event_gender"_s, u"M"_s}, {u"Event_dist"_s, 100.0f}, {u"Event_stroke"_s, u"A"_s},
                                 {u"Low_age"_s, 0}, {u"High_Age"_s, 109}, {u"Event_stat"_s, u"U"_s},
                                 {u"Trk_Field"_s, u"T"_s}, {u"Seed_Meas"_s, u"M"_s}, {u"Res_Meas"_s, u"M"_s},
                                 {u"Event_rounds"_s, 1}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
    }
    // Builds one record of the file: a code, then fields at fixed columns. The line is filled with
    // blanks to its full width first, so a field can be put anywhere, and is finished with
    // whatever the format needs at its end.
    const auto line = [](const QString& code, const QList<QPair<int, QString>>& fields) {
        QString body = code.leftJustified(interchange::BodyWidth, u' ');
        // Columns are given from 1, as the format counts them, and the text from 0, hence the
        // subtraction. As many characters are replaced as are put in, so the line keeps its width
        // and later fields their places.
        for (const auto& [column, text] : fields)
            body.replace(column - 1, text.size(), text);
        return interchange::FinishInterchangeLine(body);
    };
    // The records go from the general to the particular: the team, the athlete, then the entry,
    // each belonging to the one before. The mark of 10.25 stands in column 45 with a point.
    ASSERT_TRUE(files::writeLines(
        QDir(home.path()).filePath(u"club.tcl"_s),
        {u"A102Entries"_s, line(u"C1"_s, {{3, u"CEN "_s}, {7, u"Central"_s}}),
         line(u"D1"_s, {{3, u"M"_s}, {4, u"    1"_s}, {9, u"Doe"_s}, {24, u"John"_s}, {62, u"15"_s}}),
         line(u"E1"_s, {{14, u"T"_s}, {15, u"M"_s}, {16, u"   100"_s}, {22, u"A"_s}, {23, u"00"_s}, {25, u"99"_s},
                         {45, u"   10.25"_s}, {53, u"M"_s}})}));
    ASSERT_TRUE(run(u"import"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto athlete =
        file.selectFirst(u"SELECT a.Last_name, t.Team_abbr FROM Athlete a JOIN Team t ON t.Team_no = a.Team_no"_s);
    ASSERT_TRUE(athlete.has_value());
    EXPECT_EQ(athlete->text(u"Last_name"_s), u"Doe"_s);
    // The meet has no such team before the import. Finding the athlete joined to it shows that the
    // team was made and the athlete attached to it.
    EXPECT_EQ(athlete->text(u"Team_abbr"_s), u"CEN"_s);
    const std::vector<db::Row> entries = file.select(u"SELECT * FROM Entry"_s);
    ASSERT_EQ(entries.size(), 1u);
    // The file writes its numbers with a point, whatever the system uses. Under this test's comma
    // locale a reading by the system's rule would not give 10.25.
    EXPECT_FLOAT_EQ(float(entries[0].toDouble(u"ActualSeed_time"_s)), 10.25f);
}

// Results of this meet from another copy, merged from the File menu: the safety copy of the meet
// as it was beside it, the file's result in the meet; the mark written with a point read on a
// system that uses the comma.
TEST_F(EndToEnd, ResultsOfAnotherCopyAreMergedThroughTheFileMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    QString meetName;
    QDate meetStart;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // The name and the start day are read from the meet and written into the file below. The
        // merge takes results of this same meet, so the file has to carry both.
        const auto meetRow = file.selectFirst(u"SELECT Meet_name1, Meet_start FROM Meet"_s);
        meetName = meetRow->text(u"Meet_name1"_s);
        meetStart = meetRow->date(u"Meet_start"_s);
        db::NewRow event = file.addNew(u"Event"_s);
        const QVariantMap values{{u"Event_no"_s, 1}, {u"Ind_rel"_s, u"I"_s}, {u"Event_sex"_s, u"B"_s},
                                 {u"Event_gender"_s, u"M"_s}, {u"Event_dist"_s, 100.0f}, {u"Event_stroke"_s, u"A"_s},
                                 {u"Low_age"_s, 0}, {u"High_Age"_s, 109}, {u"Event_stat"_s, u"U"_s},
                                 {u"Trk_Field"_s, u"T"_s}, {u"Seed_Meas"_s, u"M"_s}, {u"Res_Meas"_s, u"M"_s},
                                 {u"Event_rounds"_s, 1}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
    }
    const auto line = [](const QString& code, const QList<QPair<int, QString>>& fields) {
        // The same way of building a line as for the entries file: blanks to the full width,
        // fields put over them by column.
        QString body = code.leftJustified(interchange::BodyWidth, u' ');
        for (const auto& [column, text] : fields)
            body.replace(column - 1, text.size(), text);
        return interchange::FinishInterchangeLine(body);
    };
    // The file has two more kinds of line than the one with entries: one for the meet it comes
    // from, and one for the result with its round, time, heat and lane. The seed of 10.90 and the
    // result of 10.25 differ, so the test can tell which was stored.
    ASSERT_TRUE(files::writeLines(
        QDir(home.path()).filePath(u"results.tcl"_s),
        {u"A104Merge Meet Results"_s,
         line(u"B1"_s, {{3, meetName}, {93, interchange::FormatInterchangeDate(meetStart)}}),
         line(u"C1"_s, {{3, u"CEN "_s}, {7, u"Central"_s}}),
         line(u"D1"_s, {{3, u"M"_s}, {4, u"    1"_s}, {9, u"Doe"_s}, {24, u"John"_s}, {62, u"15"_s}}),
         line(u"E1"_s, {{14, u"T"_s}, {15, u"M"_s}, {16, u"   100"_s}, {22, u"A"_s}, {23, u"00"_s}, {25, u"99"_s},
                         {33, u"A"_s}, {35, u"   10.90"_s}, {43, u"M"_s}, {45, u"   10.90"_s}, {53, u"M"_s},
                         {65, u"  1"_s}}),
         line(u"E2"_s, {{3, u"F"_s}, {4, u"   10.25"_s}, {12, u"M"_s}, {14, u"A"_s}, {15, u"  0.4"_s},
                         {21, u"    0.00"_s}, {29, u"  0.00"_s}, {42, u" 1"_s}, {44, u"  3"_s}, {50, u"    1"_s}})}));
    ASSERT_TRUE(run(u"mergeresults"_s, dayFirstComma));
    ASSERT_TRUE(QFileInfo::exists(QDir(home.path()).filePath(u"zorvs/Merge-1-Spring.mdb"_s)));
    {
        db::Database copy = db::Database::open(QDir(home.path()).filePath(u"zorvs/Merge-1-Spring.mdb"_s),
                                           db::OpenMode::ReadOnly);
        // The copy was made before the merge, so it has no entry. A copy made afterwards would
        // have one, and would be of no use for going back.
        EXPECT_EQ(copy.selectFirst(u"SELECT COUNT(*) FROM Entry"_s)->value(0).toInt(), 0);
    }
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> entries = file.select(u"SELECT * FROM Entry"_s);
    ASSERT_EQ(entries.size(), 1u);
    // The result and not the seed is looked at, with lane 3 next to it. The athlete and the entry
    // were not in the meet before, so the merge had to make them first.
    EXPECT_FLOAT_EQ(float(entries[0].toDouble(u"Fin_Time"_s)), 10.25f);
    EXPECT_EQ(entries[0].toInt(u"Fin_lane"_s), 3);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"A"_s);
}

// Every export of the File menu is offered once a meet is open.
TEST_F(EndToEnd, EveryExportIsOfferedWithAMeetOpen)
{
    // The walk needs no events or athletes: being offered depends here on an open meet alone, and
    // the first run makes one.
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    ASSERT_TRUE(run(u"exportoptions"_s, dayFirstComma));
}

// Ctrl+Q with the run screen in front is the run screen's key for the award labels still
// waiting (none here): the program stays. Once the run screen is closed, Ctrl+Q on the main
// window ends the program.
const WalkRegistration leavingWalks{
    {u"ctrlqleaves"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The main window is captured as well, because the check after the key concerns both
         // windows: the run screen and the one behind it have to be still there.
         expect(u"frmRun"_s, [&window, &prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &window, &prompt] {
                 chooseEventRow(run, 1);
                 // Whatever was said while the event was chosen is dropped, so the list compared
                 // below contains just the answer to the key.
                 prompt.clear();
                 typeOnRunScreen(run, Qt::Key_Q, Qt::ControlModifier);
                 check(run->isVisible() && window.isVisible(), u"Ctrl+Q on the run screen leaves it open"_s);
                 // The message proves that the key arrived and was taken by the run screen.
                 // Visibility alone could also mean that the key went nowhere.
                 check(prompt.texts() == QStringList{u"There are no remaining labels to print."_s},
                       u"Ctrl+Q on the run screen says: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         // With the run screen gone, the main window has to be made active before a key can be
         // sent to it. The settling after it lets the change of focus happen.
         window.activateWindow();
         settle();
         // The key is sent to the widget that has the keyboard, as it would be for a user.
         // Checking that this belongs to the main window comes first, since a key to another
         // window would prove nothing.
         QWidget* focus = QApplication::focusWidget();
         check(focus && focus->window() == &window, u"the main window has the keyboard again"_s);
         if (focus)
             QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
         // This is looked at while the walk is still running: the window has been closed by the
         // key, before the usual way out through the menu.
         check(!window.isVisible(), u"Ctrl+Q on the main window ends the program"_s);
     }},
};

// One event with one athlete is enough for the run screen to open and a row to be chosen. The
// round has no results, so no award labels are waiting and the key has nothing to print.
TEST_F(EndToEnd, CtrlQEndsTheProgramFromTheMainWindowAndNotFromTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file);
        addEntrant(file, event, u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 1}});
    }
    ASSERT_TRUE(run(u"ctrlqleaves"_s, monthFirst));
}

} // namespace
} // namespace velmora::test
