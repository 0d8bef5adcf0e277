// Windows worked by the keyboard alone, through the program's own start: Tab walks on past the
// run screen's event list, the Teams list and Update Start Lists' sessions without choosing
// another, Space and Enter work the focused controls, Esc cancels, Alt and a letter closes at
// once, a menu command without a letter is reached through the menu bar, ages are typed into
// Age Criteria as it opens, and keys with Alt typed in the log-in's password box are no
// password characters. On a display without a window manager, the first start has the keyboard.
#include "RealDisplay.h"

#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>

namespace velmora::test {
namespace {

bool hasKeyboard(const QString& name)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->objectName() == name;
}

// `key` (a character, or '\r' Enter, '\t' Tab, '\x1b' Esc) as typed, until `name` has the
// keyboard; false when it never comes.
bool typeTo(const QString& name, char key)
{
    for (int n = 0; n < 40; ++n) {
        if (hasKeyboard(name))
            return true;
        strike(Stroke{key});
        settle();
    }
    return false;
}

bool tabTo(const QString& name) { return typeTo(name, '\t'); }

// The keys typed one after the other, as the official types them.
void typeKeys(const QString& keys)
{
    for (const QChar key : keys) {
        strike(key == u'\x1b' ? Stroke{0, Qt::Key_Escape} : Stroke{key.toLatin1()});
        settle();
    }
}

// Alt and `letter` typed on `window`: whether it closed at once (a button pressed by its letter
// presses a moment later).
bool closedByLetter(QWidget* window, char letter)
{
    // Typed once the window is back in front with the keyboard (after a report it printed).
    waitUntil([window] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == window; });
    strike(Stroke{letter, Qt::Key_unknown, Qt::AltModifier});
    return waitUntil([window] { return !window->isVisible(); });
}

const WalkRegistration windowKeysWalks{
    // The 200 m chosen on the run screen's event list, then Tab typed on a dozen times.
    {u"tabpasteventlist"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         onRunScreen(window, [](QWidget* run) {
             chooseEventRow(run, 2);
             auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
             if (!events)
                 return;
             check(QApplication::focusWidget() == events, u"the event list has the keyboard after the click"_s);
             const QString shown = heatCaption(run);
             check(shown.contains(u"200 Meter"_s), u"the 200 m is shown: "_s + shown);
             bool left = false;
             for (int n = 0; n < 12; ++n) {
                 strike(Stroke{'\t'});
                 settle();
                 left = left || QApplication::focusWidget() != events;
             }
             check(left, u"Tab leaves the event list"_s);
             check(events->currentIndex().row() == 1, u"the 200 m is still the chosen event, not row "_s
                                                          + QString::number(events->currentIndex().row() + 1));
             check(heatCaption(run) == shown, u"Tab changed the round shown to: "_s + heatCaption(run));
         });
     }},
    // Update Start Lists on All Events: Tab walked round past the sessions to the updates tick,
    // Space on it, Tab on to OK and Enter there.
    {u"tabstartlists"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QString shared = QDir::home().filePath(u"lynx"_s);
         QDir().mkpath(shared);
         window.programSettings().FinishTimerKind = u"LYNXF"_s;
         window.programSettings().FinishTimerFolder = shared;
         onRunScreen(window, [&prompt, shared](QWidget* run) {
             expect(u"frmPhotoStartLists"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     settle();
                     auto* grid = child<QTableView>(dialog, u"TDBGridSess"_s);
                     if (!grid)
                         return;
                     check(tabTo(u"TDBGridSess"_s), u"Tab reaches the sessions"_s);
                     check(tabTo(u"chkActivate"_s), u"Tab goes on from the sessions to the updates tick"_s);
                     strike(Stroke{' '});
                     settle();
                     check(grid->currentIndex().row() == 0, u"the sessions list still stands on All Events, not row "_s
                                                                + QString::number(grid->currentIndex().row() + 1));
                     check(tabTo(u"cmdOk"_s), u"Tab comes round to OK"_s);
                     strike(Stroke{'\r'});
                     settle();
                     check(!dialog->isVisible(), u"Enter on the focused OK pressed it"_s);
                 });
             });
             trigger(run, u"mnuIntPhotoStartLists"_s);
             check(prompt.lastText() == u"Schedule and start lists successfully copied to "_s + shared + u"."_s,
                   u"update start lists: "_s + prompt.lastText());
         });
     }},
    // The meet opened again through File, Open / New: Admin chosen, Alt+F and Alt+U typed in the
    // password box (an official reaching for a menu), then Enter.
    {u"altinpassword"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(meetFile());
         expect(u"frmLogIn"_s, [](QWidget* login) {
             click(login, u"OptUserName_0"_s);
             click(login, u"optOpenDatabaseMethod_0"_s);
             auto* password = child<QLineEdit>(login, u"txtPassword_0"_s);
             if (!password)
                 return;
             login->activateWindow();
             password->setFocus();
             settle();
             check(QApplication::focusWidget() == password, u"the password box has the keyboard"_s);
             strike(Stroke{'f', Qt::Key_unknown, Qt::AltModifier});
             strike(Stroke{'u', Qt::Key_unknown, Qt::AltModifier});
             settle();
             check(password->text().isEmpty(), u"keys with Alt put \""_s + password->text() + u"\" into the password box"_s);
             strike(Stroke{'\r'});
             settle();
             check(!login->isVisible(), u"Enter logged on"_s);
         });
         prompt.clear();
         menu(window, u"mnuOpenDb"_s);
         check(!prompt.texts().contains(u"Invalid password, please re-enter."_s),
               u"the empty password was refused: "_s + prompt.texts().join(u'|'));
         check(window.windowTitle().contains(meetFile()), u"the meet is open again: "_s + window.windowTitle());
     }},
    // Reports, Scores with athlete ages: Age Criteria opened, its ranges typed as it opens, Tab
    // and Enter moving on from age to age, and OK by its letter.
    {u"agekeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptScores"_s, [&prompt](QWidget* scores) {
             expect(u"frmRptScoreCriteria"_s, [&prompt](QWidget* criteria) {
                 QTimer::singleShot(0, criteria, [criteria, &prompt] {
                     check(hasKeyboard(u"TDBGridMultiAge"_s), u"the ranges have the keyboard as Age Criteria opens"_s);
                     typeKeys(u"11\t12\r13\r14\r"_s);
                     check(criteria->isVisible(), u"Enter in the ranges never presses OK"_s);
                     check(closedByLetter(criteria, 'o'), u"Alt+O presses OK"_s);
                     check(prompt.texts().isEmpty(), u"Age Criteria said nothing: "_s + prompt.texts().join(u'|'));
                 });
             });
             QTimer::singleShot(0, scores, [scores] {
                 click(scores, u"optAgeCriteria1"_s);
                 click(scores, u"cmdAgeCriteria"_s);
                 click(scores, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptTeamScores"_s);
     }},
    // Events, the first event's Edit Event, its lanes given, Multi-Age Group ticked, then
    // Multi-Age: the groups typed
    // as Multiple Age Groups opens on the first group's number, Enter moving on from age to age,
    // and OK by its letter; then the event's OK.
    {u"multiagekeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onceEventsShowsOnTheFirstEvent(u"cmdEditEvt"_s);
         expect(u"frmEvtAddEdit"_s, [](QWidget* editor) {
             QTimer::singleShot(0, editor, [editor] {
                 for (const char* lanes : {"txtNumPreLanes", "txtNumFinLanes"})
                     type(editor, QString::fromLatin1(lanes), u"8"_s);
                 if (auto* multiAge = child<QAbstractButton>(editor, u"chkMultiAge"_s); multiAge && !multiAge->isChecked())
                     multiAge->click();
                 click(editor, u"cmdMultiAge"_s);
                 click(editor, u"cmdOk"_s);
             });
         });
         expect(u"frmEvtMultiAge"_s, [&prompt](QWidget* groups) {
             QTimer::singleShot(0, groups, [groups, &prompt] {
                 check(hasKeyboard(u"TDBGridMultiAge"_s), u"the groups have the keyboard as Multiple Age Groups opens"_s);
                 typeKeys(u"0\r34\r35\r39\r40\r109\r"_s);
                 check(groups->isVisible(), u"Enter in the groups never presses OK"_s);
                 check(closedByLetter(groups, 'o'), u"Alt+O presses OK"_s);
                 check(prompt.texts().isEmpty(), u"Multiple Age Groups said nothing: "_s + prompt.texts().join(u'|'));
             });
         });
         menu(window, u"mnuEvents"_s);
     }},
    // Events, Sessions, Add Session: Enter walks the boxes, the title typed on the way, to OK and
    // presses it; the editor stays for the next session, and Esc leaves it.
    {u"sessionkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         clickedThrough(u"frmEvents"_s, {u"cmdSessions"_s, u"cmdClose"_s});
         clickedThrough(u"frmSessions"_s, {u"cmdAddSess"_s, u"cmdClose"_s});
         expect(u"frmSessAddEdit"_s, [&prompt](QWidget* editor) {
             QTimer::singleShot(0, editor, [editor, &prompt] {
                 check(hasKeyboard(u"txtSessData_0"_s), u"the number box has the keyboard"_s);
                 typeKeys(u"\rFriday Heats"_s);
                 check(typeTo(u"cmdOk"_s, '\r'), u"Enter walks the boxes to OK"_s);
                 typeKeys(u"\r"_s);
                 check(editor->isVisible() && text(editor, u"txtSessData_0"_s) == u"2"_s,
                       u"Enter on OK saved the session and the editor offers the next: "_s + text(editor, u"txtSessData_0"_s));
                 typeKeys(u"\x1b"_s);
                 check(!editor->isVisible(), u"Esc leaves the editor"_s);
                 check(prompt.texts().isEmpty(), u"the editor said nothing: "_s + prompt.texts().join(u'|'));
             });
         });
         menu(window, u"mnuEvents"_s);
     }},
    // Events, Records, Edit Tag: the name typed over, then Enter on to the flag, to OK, and
    // pressing it.
    {u"tagkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         clickedThrough(u"frmEvents"_s, {u"cmdRecords"_s, u"cmdClose"_s});
         expect(u"frmRecords"_s, [](QWidget* records) {
             actOnceSettled(records, [records] {
                 click(records, u"cmdEditTag"_s);
                 actOnceSettled(records, [records] { click(records, u"cmdClose"_s); });
             });
         });
         expect(u"frmRecordsTag"_s, [](QWidget* tag) {
             QTimer::singleShot(0, tag, [tag] {
                 check(hasKeyboard(u"txtTagOrder"_s), u"the order box has the keyboard"_s);
                 typeKeys(u"\rRegional\r\r"_s);
                 check(hasKeyboard(u"cmdOk"_s), u"three Enters walk to OK"_s);
                 typeKeys(u"\r"_s);
                 check(!tag->isVisible(), u"Enter on OK pressed it"_s);
             });
         });
         menu(window, u"mnuEvents"_s);
     }},
    // Reports, Teams: Enter as it opens presses OK, which has the keyboard, printing the team
    // list; Alt+C closes it at once.
    {u"teamreportkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptTeams"_s, [&prompt](QWidget* reports) {
             QTimer::singleShot(0, reports, [reports, &prompt] {
                 check(hasKeyboard(u"cmdOk"_s), u"OK has the keyboard as Team Reports opens"_s);
                 typeKeys(u"\r"_s);
                 check(prompt.texts().isEmpty(), u"the report said nothing: "_s + prompt.texts().join(u'|'));
                 check(closedByLetter(reports, 'c'), u"one Alt+C closes Team Reports"_s);
             });
         });
         printPreviewTo(outPath(u"teamkeys.pdf"_s));
         menu(window, u"mnuRptTeam"_s);
     }},
    // The Teams list: the Owls chosen with the arrow key, Tab walked on past the list to Edit, and
    // Enter there edits the Owls.
    {u"teamlistkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmTeams"_s, [](QWidget* teams) {
             QTimer::singleShot(0, teams, [teams] {
                 auto* list = child<QTableView>(teams, u"TDBGridTM"_s);
                 if (!list)
                     return;
                 list->setFocus();
                 settle();
                 strike(Stroke{0, Qt::Key_Down});
                 settle();
                 check(list->currentIndex().row() == 1, u"the arrow key chose the second team"_s);
                 check(tabTo(u"cmdEditTeam"_s), u"Tab walks on past the list to Edit"_s);
                 check(list->currentIndex().row() == 1, u"the second team is still the one chosen, not row "_s
                                                            + QString::number(list->currentIndex().row() + 1));
                 typeKeys(u"\r"_s);
                 click(teams, u"cmdClose"_s);
             });
         });
         expect(u"frmTeamAddEdit"_s, [](QWidget* editor) {
             QStringList shown;
             for (auto* box : editor->findChildren<QLineEdit*>())
                 shown << box->text();
             check(shown.contains(u"Owls"_s), u"Edit opened the team chosen: "_s + shown.join(u'|'));
             QTimer::singleShot(0, editor, [editor] { click(editor, u"cmdCancel"_s); });
         });
         menu(window, u"mnuTeams"_s);
     }},
    // The run screen's CC/RR, which has no letter, reached through its menu bar: Alt alone, the
    // arrow keys along the bar, and Enter.
    {u"ccrrkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRunScreen(window, [&prompt](QWidget* run) {
             auto* bar = child<QMenuBar>(run, u"mnuRunBar"_s);
             if (!bar)
                 return;
             strike(Stroke{0, Qt::Key_Alt, Qt::AltModifier});
             settle();
             check(bar->activeAction() != nullptr, u"Alt alone goes to the menu bar"_s);
             for (int n = 0; n < 20 && bar->activeAction() && bar->activeAction()->objectName() != u"mnuCCRR"_s; ++n) {
                 strike(Stroke{0, Qt::Key_Right});
                 settle();
             }
             check(bar->activeAction() && bar->activeAction()->objectName() == u"mnuCCRR"_s,
                   u"the arrow keys reach CC/RR along the menu bar"_s);
             typeKeys(u"\r"_s);
             check(prompt.texts() == QStringList{u"There are no Individual Finals only running events."_s},
                   u"Enter ran CC/RR: "_s + prompt.texts().join(u'|'));
         });
     }},
};

// The first start, on a display of its own without a window manager and with no meet: the main
// window has the keyboard, so Alt+F opens the File menu and Ctrl+O the file window, pressed on
// the display's keyboard.
const WalkRegistration firstStartWalks{
    {u"xfirstkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         // No meet yet, so no log-in.
         expected().clear();
         check(window.windowTitle().endsWith(u"'No Database Open'"_s), u"the first start shows no meet"_s);
         workingIn() = &window;
         bool fileWindow = false;
         bool done = false;
         expectA<QFileDialog>(u"the file window of Ctrl+O"_s, [&fileWindow](QFileDialog* files) {
             fileWindow = true;
             QTimer::singleShot(0, files, [files] { files->reject(); });
         });
         typeOnDisplay(&window, {u"alt+f"_s}, [&window, &fileWindow, &done] {
             auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             check(file && file->objectName() == u"mnuFile"_s, u"Alt+F opened the File menu"_s);
             typeOnDisplay(&window, {u"Escape"_s, u"ctrl+o"_s}, [&fileWindow, &done] {
                 check(fileWindow, u"Ctrl+O opened the file window"_s);
                 done = true;
             });
         });
         check(waitUntil([&done] { return done; }), u"the keys were typed"_s);
         workingIn() = nullptr;
     }},
};

// Alt pressed and let go alone on the display's keyboard, as an official reaches for the menus: the
// main window's menu bar takes the keyboard on File and Esc leaves it; on the run screen Alt, Right
// along its bar to CC/RR (which has no letter) and Enter run it.
const WalkRegistration altAloneWalks{
    {u"xaltalone"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
         workingIn() = &window;
         bool done = false;
         typeOnDisplay(&window, {u"alt"_s}, [&window, &done] {
             const QAction* at = window.menuBar()->activeAction();
             check(at && at->menu() && at->menu()->objectName() == u"mnuFile"_s,
                   u"Alt alone on the main window goes to its menu bar, on File"_s);
             check(!QApplication::activePopupWidget(), u"Alt alone opens no menu"_s);
             typeOnDisplay(&window, {u"Escape"_s}, [&window, &done] {
                 check(!window.menuBar()->activeAction(), u"Esc leaves the menu bar"_s);
                 done = true;
             });
         });
         check(waitUntil([&done] { return done; }), u"the keys on the main window were typed"_s);
         onRunScreen(window, [&prompt](QWidget* run) {
             auto* bar = child<QMenuBar>(run, u"mnuRunBar"_s);
             if (!bar)
                 return;
             check(becomesActive(run), u"the run screen is active"_s);
             workingIn() = run;
             // Right from the bar's first command once for each command before CC/RR.
             QStringList keys{u"alt"_s};
             for (const QAction* command : bar->actions()) {
                 if (command->objectName() == u"mnuCCRR"_s)
                     break;
                 if (command->isVisible() && !command->isSeparator())
                     keys << u"Right"_s;
             }
             keys << u"Return"_s;
             bool ran = false;
             bool answered = false;
             expectA<QMessageBox>(u"CC/RR's message"_s,
                                  [run, &answered](QMessageBox*) { answerOnDisplay(run, [&answered] { answered = true; }); });
             typeOnDisplay(run, keys, [&prompt, &ran] {
                 check(prompt.texts() == QStringList{u"There are no Individual Finals only running events."_s},
                       u"Alt, Right to CC/RR and Enter ran it: "_s + prompt.texts().join(u'|'));
                 ran = true;
             });
             check(waitUntil([&ran, &answered] { return ran && answered; }), u"the keys on the run screen were typed"_s);
             workingIn() = nullptr;
         });
     }},
};

// Reports, Entry Lists, OK, and the preview worked by its keys alone: Tab reaches its Print, and
// Ctrl+P opens the print window, whose Alt+P prints the report into the PDF file it offers.
const WalkRegistration previewKeysWalks{
    {u"previewkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptEntries"_s, [&prompt](QWidget* form) {
             expectA<QPrintPreviewDialog>(u"the entry lists' preview"_s, [](QPrintPreviewDialog* preview) {
                 expectA<QPrintDialog>(u"the print window"_s, [](QPrintDialog* print) {
                     QTimer::singleShot(0, print, [print] {
                         check(print->printer()->outputFormat() == QPrinter::PdfFormat,
                               u"with no printer the print window offers a PDF file"_s);
                         strike(Stroke{'p', Qt::Key_unknown, Qt::AltModifier});
                     });
                 });
                 QTimer::singleShot(0, preview, [preview] {
                     check(tabTo(u"cmdPrint"_s), u"Tab reaches the preview's Print"_s);
                     strike(Stroke{'p', Qt::Key_unknown, Qt::ControlModifier});
                     settle();
                     check(!preview->isVisible(), u"printed, the preview closed"_s);
                 });
             });
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the entries report said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuRptEntries"_s);
     }},
};

// Lists whose rows a click works, by the keyboard alone: on the seeding menu Tab to the event
// list, Space ticks the 100 m's round and Alt+I opens its Declaration Pad; on Divisions Tab to the
// list, Right to the first division's name and Space opens it to edit, and on its code asks to
// delete it.
const WalkRegistration spaceClickWalks{
    {u"spacekeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const auto padShown = std::make_shared<bool>(false);
         expect(u"frmSeedMenu"_s, [&prompt, padShown](QWidget* seeding) {
             expect(u"frmScratchPad"_s, [padShown](QWidget* pad) {
                 *padShown = true;
                 QTimer::singleShot(0, pad, [pad] { check(closedByLetter(pad, 'c'), u"Alt+C closes the pad"_s); });
             });
             QTimer::singleShot(0, seeding, [seeding, &prompt, padShown] {
                 auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s);
                 if (!grid)
                     return;
                 check(tabTo(u"TDBGridEvt"_s), u"Tab reaches the event list"_s);
                 typeKeys(u" "_s);
                 check(grid->model()->index(0, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked,
                       u"Space ticked the round of the current row"_s);
                 strike(Stroke{'i', Qt::Key_unknown, Qt::AltModifier});
                 check(waitUntil([padShown] { return *padShown; }),
                       u"Alt+I opened the Declaration Pad of the round ticked: "_s + prompt.texts().join(u'|'));
                 check(closedByLetter(seeding, 'c'), u"Alt+C closes the seeding menu"_s);
             });
         });
         menu(window, u"mnuSeeding"_s);
         const auto editor = std::make_shared<bool>(false);
         expect(u"frmDivisionsSetup"_s, [&prompt, editor](QWidget* divisions) {
             expect(u"frmDivAddEdit"_s, [editor](QWidget* edit) {
                 *editor = true;
                 QTimer::singleShot(0, edit, [edit] { click(edit, u"cmdCancel"_s); });
             });
             QTimer::singleShot(0, divisions, [divisions, &prompt, editor] {
                 check(tabTo(u"TDBGridDivisions"_s), u"Tab reaches the divisions"_s);
                 strike(Stroke{0, Qt::Key_Right});
                 strike(Stroke{0, Qt::Key_Right});
                 typeKeys(u" "_s);
                 check(waitUntil([editor] { return *editor; }), u"Space on the name opened the division to edit"_s);
                 // The edit done, the current cell is back on the number: Right to the code.
                 strike(Stroke{0, Qt::Key_Left});
                 strike(Stroke{0, Qt::Key_Left});
                 strike(Stroke{0, Qt::Key_Right});
                 prompt.queueAnswer(ui::Answer::No);
                 typeKeys(u" "_s);
                 check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"Delete Code "_s),
                       u"Space on the code asks to delete it: "_s + prompt.texts().join(u'|'));
                 click(divisions, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuDivisionsSetup"_s);
     }},
};

void twoDashes(const QString& meetPath, bool withSessions)
{
    db::Database file = db::Database::open(meetPath, db::OpenMode::Exclusive);
    const qint64 dash = addEvent(file);
    const qint64 furlong = addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}});
    addEntrant(file, dash, u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 3}}, {{"Comp_no", 12}});
    addEntrant(file, furlong, u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", 4}}, {{"Comp_no", 14}});
    if (!withSessions)
        return;
    const qint64 friday = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday"}});
    const qint64 saturday = addMeetRow(file, u"Session"_s, {{"Sess_day", 2}, {"Sess_no", 2}, {"Sess_name", "Saturday"}});
    addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", dash}, {"Sess_rnd", "F"}, {"Sess_order", 1}});
    addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", saturday}, {"Event_ptr", furlong}, {"Sess_rnd", "F"}, {"Sess_order", 1}});
}

// File, Network Administration by the keyboard alone: it opens on Done; Tab to the users, Down and
// Space choose Run 1, whose password is typed, Tab, typed again and Tab; Enter on Done closes it.
const WalkRegistration passwordKeysWalks{
    {u"passwordkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmLogInAdminPassWords"_s, [&prompt](QWidget* admin) {
             QTimer::singleShot(0, admin, [admin, &prompt] {
                 check(hasKeyboard(u"cmdOk"_s), u"Password Administration opens on Done"_s);
                 check(tabTo(u"OptUserName_0"_s), u"Tab from Done comes to the users"_s);
                 strike(Stroke{0, Qt::Key_Down});
                 typeKeys(u" "_s);
                 check(hasKeyboard(u"txtPassword_1"_s), u"Down and Space chose Run 1, whose password has the keyboard"_s);
                 typeKeys(u"desk42\tdesk42\t"_s);
                 check(prompt.texts() == QStringList{u"User:  Run 1\r\rNew password confirmed."_s},
                       u"Run 1's password confirmed: "_s + prompt.texts().join(u'|'));
                 check(hasKeyboard(u"cmdOk"_s), u"the keyboard is back on Done"_s);
                 typeKeys(u"\r"_s);
                 check(!admin->isVisible(), u"Enter on Done closed it"_s);
             });
         });
         menu(window, u"mnuNetworkAdmin"_s);
     }},
};

// The 100 m and the 200 m, seeded automatically and not yet, with an athlete of the Hawks entered in each.
void twoDashesEntered(const QString& meetPath)
{
    db::Database file = db::Database::open(meetPath, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 dash = addEvent(file, {{"Auto_seed", true}});
    const qint64 furlong = addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}, {"Auto_seed", true}});
    addEntrant(file, dash, u"Ames"_s, {{"ConvSeed_time", 11.5}, {"ActualSeed_time", 11.5}},
               {{"Ath_Sex", "M"}, {"Team_no", hawks}, {"Comp_no", 11}});
    addEntrant(file, furlong, u"Best"_s, {{"ConvSeed_time", 23.1}, {"ActualSeed_time", 23.1}},
               {{"Ath_Sex", "M"}, {"Team_no", hawks}, {"Comp_no", 12}});
}

TEST_F(EndToEnd, TabWalksOnPastTheRunScreensEventListAndLeavesTheChosenEvent)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    twoDashes(meet(), false);
    ASSERT_TRUE(run(u"tabpasteventlist"_s, monthFirst));
}

TEST_F(EndToEnd, UpdateStartListsWorkedByTabSpaceAndEnterWritesTheWholeMeetAsChosen)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    twoDashes(meet(), true);
    ASSERT_TRUE(run(u"tabstartlists"_s, monthFirst));
    // All Events, as the dialog opened: both rounds are in the schedule.
    EXPECT_EQ(fileLines(QDir(QDir(home.path()).filePath(u"lynx"_s)).filePath(u"lynx.sch"_s)),
              (QStringList{u";Created by Korvex's T&F for Windows"_s, u"1,1,1"_s, u"2,1,1"_s}));
}

TEST_F(EndToEnd, TheEntryListsPreviewIsPrintedToAPdfFileByTabCtrlPAndTheKeysOfThePrintWindow)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    twoDashesEntered(meet());
    ASSERT_TRUE(run(u"previewkeys"_s, monthFirst));
    // The file the print window offered: in the home folder, named after the report.
    const QStringList pdfs = QDir(home.path()).entryList({u"*.pdf"_s}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(u' ').toStdString();
    const QString text = pdfText(QDir(home.path()).filePath(pdfs.first()));
    for (const char* expected : {"Ames", "Best", "100 Meter", "200 Meter"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
}

TEST_F(EndToEnd, SpaceTicksASeedingRoundForItsDeclarationPadAndOpensADivisionByTheKeyboardAlone)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    twoDashesEntered(meet());
    ASSERT_TRUE(run(u"spacekeys"_s, monthFirst));
    // No is the answer: the division stays.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM Divisions WHERE Div_abbr = 'V'"_s), "1");
}

TEST_F(EndToEnd, PasswordAdministrationWorkedByTheKeyboardAloneStoresTheChosenUsersPassword)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"passwordkeys"_s, monthFirst));
    const QStringList users = fileLines(QDir(home.path()).filePath(u"zorvs/Spring.pxy"_s));
    ASSERT_GT(users.size(), 7);
    // Run 1's password stored in its hashed form, no other user's.
    EXPECT_FALSE(users.at(4).trimmed().isEmpty());
    EXPECT_FALSE(users.at(4).contains(u"DESK42"_s));
    for (int row : {2, 3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(users.at(3 * row + 1).trimmed().isEmpty()) << row;
}

TEST_F(EndToEnd, KeysWithAltTypedInTheLogInsPasswordBoxAreNoPasswordCharacters)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"altinpassword"_s, monthFirst));
}

// What a window worked by its keys alone stored, read back from the meet.
struct StoredByKeys {
    const char* name;
    const char* walk;
    const char* query;
    const char* stored;
};

void PrintTo(const StoredByKeys& c, std::ostream* os) { *os << c.name; }

class KeysAlone : public EndToEnd, public ::testing::WithParamInterface<StoredByKeys> {};

INSTANTIATE_TEST_SUITE_P(
    Windows, KeysAlone,
    ::testing::Values(StoredByKeys{"AgeCriteriaTypedAsItOpens", "agekeys",
                                   "SELECT Low_age, High_age FROM Agegroup ORDER BY Low_age", "11|12\n13|14"},
                      StoredByKeys{"MultipleAgeGroupsTypedAsItOpens", "multiagekeys",
                                   "SELECT low_age, high_age FROM Multiage ORDER BY low_age", "0|34\n35|39\n40|109"},
                      StoredByKeys{"AddSessionWalkedByEnter", "sessionkeys",
                                   "SELECT Sess_no, Sess_name, Sess_day FROM Session", "1|Friday Heats|1"},
                      StoredByKeys{"EditRecordTagNameWalkedByEnter", "tagkeys", "SELECT tag_name FROM RecordTags",
                                   "Regional"}),
    [](const ::testing::TestParamInfo<StoredByKeys>& info) { return std::string(info.param.name); });

TEST_P(KeysAlone, StoreWhatWasTyped)
{
    const StoredByKeys& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEvent(file);
    }
    ASSERT_TRUE(run(QString::fromLatin1(c.walk), monthFirst));
    EXPECT_EQ(rows(QString::fromLatin1(c.query)), c.stored);
}

void threeTeams(const QString& meetPath)
{
    db::Database file = db::Database::open(meetPath, db::OpenMode::Exclusive);
    for (const char* name : {"Hawks", "Owls", "Wrens"}) {
        const QString team = QString::fromLatin1(name);
        addMeetRow(file, u"Team"_s, {{"Team_name", team}, {"Team_short", team}, {"Team_abbr", team.left(4).toUpper()}});
    }
}

TEST_F(EndToEnd, EnterAsTeamReportsOpensPrintsTheTeamListAndAltCClosesIt)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    threeTeams(meet());
    ASSERT_TRUE(run(u"teamreportkeys"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"teamkeys.pdf"_s));
    for (const char* expected : {"School List", "HAWK", "Hawks", "OWLS", "Owls", "WREN", "Wrens"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
}

TEST_F(EndToEnd, TabWalksOnPastTheTeamsListAndEditActsOnTheTeamChosen)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    threeTeams(meet());
    ASSERT_TRUE(run(u"teamlistkeys"_s, monthFirst));
}

TEST_F(EndToEnd, TheRunScreensCcRrIsReachedThroughItsMenuBarWithAltTheArrowsAndEnter)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    twoDashes(meet(), false);
    ASSERT_TRUE(run(u"ccrrkeys"_s, monthFirst));
}

TEST_F(RealDisplay, AltAloneReachesTheMenuBarOfTheMainWindowAndOfTheRunScreenFromTheDisplaysKeyboard)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    twoDashes(meet(), false);
    useDisplay();
    ASSERT_TRUE(run(u"xaltalone"_s, monthFirst));
}

TEST_F(RealDisplay, AltAloneReachesTheMenuBarsOnADesktopWithAWindowManager)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    twoDashes(meet(), false);
    useDisplay();
    const WindowManager manager(display.name());
    ASSERT_TRUE(manager.error().isEmpty()) << manager.error().toStdString();
    ASSERT_TRUE(run(u"xaltalone"_s, monthFirst));
}

TEST_F(RealDisplay, AltFAndCtrlOWorkAtTheFirstStartWithNoMeetOnADisplayWithoutAWindowManager)
{
    useDisplay();
    ASSERT_TRUE(run(u"xfirstkeys"_s, monthFirst));
}

} // namespace
} // namespace velmora::test
