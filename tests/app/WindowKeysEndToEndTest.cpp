// Windows worked by the keyboard alone, through the program's own start: Tab walks on past the
// run screen's event list and Update Start Lists' sessions without choosing another, Space and
// Enter work the focused controls, and keys with Alt typed in the log-in's password box are no
// password characters.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

// Tab, as typed, until `name` has the keyboard; false when it never comes.
bool tabTo(const QString& name)
{
    for (int n = 0; n < 40; ++n) {
        if (QWidget* focus = QApplication::focusWidget(); focus && focus->objectName() == name)
            return true;
        strike(Stroke{'\t'});
        settle();
    }
    return false;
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

TEST_F(EndToEnd, KeysWithAltTypedInTheLogInsPasswordBoxAreNoPasswordCharacters)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"altinpassword"_s, monthFirst));
}

} // namespace
} // namespace velmora::test
