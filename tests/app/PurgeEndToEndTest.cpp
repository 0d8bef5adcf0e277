// File, Purge and Set-up, Options, Global Changes as users reach them: a fee and finals lanes
// set on every event, the three resets, the purge of all entries and relays after a backup,
// the purge of all teams, and the refusals of the rights table.
#include "EndToEndSupport.h"

#include <QCheckBox>

namespace velmora::test {
namespace {

// Reads through the window's own session, so it sees what the last command left in the open meet.
// An event number that is not in the meet gives an empty string, which matches none of the
// statuses the walk compares with.
QString statusOf(shell::frmVelmora& window, int eventNo)
{
    const auto row = window.session().MeetDatabase().selectFirst(u"SELECT Event_stat FROM Event WHERE Event_no = ?"_s, {eventNo});
    return row ? row->text(u"Event_stat"_s) : QString();
}

// The condition goes into the SQL as written. A COUNT query returns a row even when nothing
// matches, so the result is used without a test. Rows where the compared column is NULL are not
// counted: 0 for "Ev_score <> 0" means that each score is zero or NULL.
int entriesWith(shell::frmVelmora& window, const QString& condition)
{
    return window.session().MeetDatabase().selectFirst(u"SELECT COUNT(*) AS n FROM Entry WHERE "_s + condition)->toInt(u"n"_s);
}

// A reset screen: every event ticked, Reset answered Yes, then Close.
void resetAll(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const QString& command, const QString& caption)
{
    // The handler is set before the menu command, because the screen is worked while that command
    // runs. The checks after a call of resetAll rely on the screen having been closed again by
    // then.
    expect(u"frmPurgeReset"_s, [&prompt, caption](QWidget* screen) {
        check(screen->windowTitle() == caption, u"reset caption "_s + screen->windowTitle());
        click(screen, u"cmdSelectAll"_s);
        prompt.queueAnswer(ui::Answer::Yes);
        click(screen, u"cmdOk"_s);
        // The count is of ticked events, not of events that had something to lose: Reset Scores
        // also tells 3, though only the dash carries points.
        check(prompt.lastText() == u"Events reset: 3"_s, u"reset told: "_s + prompt.lastText());
        click(screen, u"cmdCancel"_s);
    });
    menu(window, command);
}

// The steps of the purge walk build on each other and cannot be reordered. The dash goes from S to
// B, then 1, then U; the relay from A to 1, then U; the mile stays U throughout. The purges then
// remove what the resets left.
const WalkRegistration purgeWalks{
    {u"purge"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // Set-up, Options, Global Changes: the fee on every event, then the finals lanes, which
         // the seeded and done events keep.
         expect(u"frmGlobal"_s, [&prompt](QWidget* screen) {
             click(screen, u"cmdSelectAll"_s);
             click(screen, u"optChange0"_s);
             // This walk runs under dayFirstComma, so the amount is put through decimal() instead
             // of being typed as a fixed text. The test later reads it from the file as 125000,
             // which is 12.50 in ten-thousandths.
             type(screen, u"txtValue"_s, decimal("12.50"));
             click(screen, u"cmdOk"_s);
             check(prompt.lastText() == u"Events changed: 3"_s, u"fee: "_s + prompt.lastText());
             // The three events are still ticked from the first change. Only the mile, with status
             // U, takes the 6 lanes; the refusals begin with event 1.
             click(screen, u"optChange2"_s);
             type(screen, u"txtValue"_s, u"6"_s);
             click(screen, u"cmdOk"_s);
             check(prompt.lastText().startsWith(u"Events changed: 1\r\rNot changed:\r#1 "_s)
                       && prompt.lastText().contains(u"already seeded"_s),
                   u"lanes: "_s + prompt.lastText());
             click(screen, u"cmdCancel"_s);
         });
         menu(window, u"mnuGlobalChanges"_s);

         resetAll(window, prompt, u"mnuPurgeScores"_s, u"Reset Scores"_s);
         check(statusOf(window, 1) == u"B"_s, u"the scored dash is done again: "_s + statusOf(window, 1));
         check(entriesWith(window, u"Ev_score <> 0"_s) == 0, u"no points are left"_s);
         // The two are the dash's entries. The mile's entries have no marks, and the relay's time
         // is in the Relay table, which this query does not read.
         check(entriesWith(window, u"Fin_Time > 0"_s) == 2, u"the marks stay"_s);

         resetAll(window, prompt, u"mnuPurgeResetResultsOnly"_s, u"Reset Event Results Only"_s);
         check(statusOf(window, 1) == u"1"_s && statusOf(window, 3) == u"1"_s && statusOf(window, 2) == u"U"_s,
               u"results reset: seeded events are seeded"_s);
         check(entriesWith(window, u"Fin_Time <> 0 OR Fin_heat <> 0"_s) == 0, u"the final's marks and heats are gone"_s);
         // Only the final was cleared: both runners still have heat 1 of the first round, which
         // the next reset removes.
         check(entriesWith(window, u"Pre_heat > 0"_s) == 2, u"the first round keeps its heats"_s);

         resetAll(window, prompt, u"mnuPurgeResetResultsSeeding"_s, u"Reset Event Results and Seeding"_s);
         check(statusOf(window, 1) == u"U"_s && statusOf(window, 3) == u"U"_s, u"results and seeding reset"_s);
         check(entriesWith(window, u"Pre_heat <> 0 OR Pre_lane <> 0"_s) == 0, u"no heats are left"_s);

         // File, Purge, Remove Data Selectively after a backup into ~/backups.
         const QString folder = QDir::home().filePath(u"backups"_s);
         // The folder is made first because the walk hands it to the folder chooser as the place
         // for the backup.
         QDir().mkpath(folder);
         expect(u"frmPurge1"_s, [&prompt, folder](QWidget* screen) {
             child<QCheckBox>(screen, u"chkEntries"_s)->setChecked(true);
             // The answers are used in the order the questions come, so removal must be queued
             // before backup.
             prompt.queueAnswer(ui::Answer::Yes); // remove ?
             prompt.queueAnswer(ui::Answer::Yes); // back up first ?
             chooseFile(folder);
             // Pressed from the screen's own loop, so that the folder chooser it opens is watched.
             QTimer::singleShot(0, screen, [screen] {
                 click(screen, u"cmdPurge"_s);
                 // A purge closes its screen itself, so this handler, unlike those of the reset
                 // and Global Changes screens, never clicks cmdCancel.
                 check(!screen->isVisible(), u"the purge screen closes after the purge"_s);
             });
         });
         menu(window, u"mnuPurgeRemoveData"_s);
         // The messages of the earlier steps are still in this list, so the backup's message is
         // picked out by its opening words.
         const QStringList shown = prompt.texts();
         check(shown.filter(u"Backup completed to "_s).size() == 1, u"the backup was written: "_s + shown.join(u'|'));
         // Four entries are two runners in both the dash and the mile; the relay has one row and
         // two legs. Athletes stay at 0 because only chkEntries was ticked.
         check(prompt.lastText() == u"Purge completed. Removed:\rEvents: 0\rTeams: 0\rAthletes: 0\rEntries: 4\rRelays: 1\rRelay legs: 2"_s,
               u"purge told: "_s + prompt.lastText());
         check(window.windowTitle().contains(meetFile()), u"the meet is open after the purge"_s);

         // Then all teams, with no backup: the roster empties, the unattached team stays.
         expect(u"frmPurge1"_s, [&prompt](QWidget* screen) {
             child<QCheckBox>(screen, u"chkTeams"_s)->setChecked(true);
             prompt.queueAnswer(ui::Answer::Yes); // remove ?
             prompt.queueAnswer(ui::Answer::No);  // back up first ?
             // With the backup declined no folder chooser opens, so the button can be pressed
             // directly, without the timer used above.
             click(screen, u"cmdPurge"_s);
         });
         menu(window, u"mnuPurgeRemoveData"_s);
         // Removing Hawks takes its two athletes with it. Entries and relays are 0 because the
         // purge before this one already removed them.
         check(prompt.lastText() == u"Purge completed. Removed:\rEvents: 0\rTeams: 1\rAthletes: 2\rEntries: 0\rRelays: 0\rRelay legs: 0"_s,
               u"teams purge told: "_s + prompt.lastText());
         const auto teams = window.session().MeetDatabase().select(u"SELECT Team_abbr FROM Team"_s);
         check(teams.size() == 1 && teams.front().text(u"Team_abbr"_s).trimmed() == u"UNA"_s,
               u"only the unattached team is left"_s);
     }},
    // In multi-user mode the purges are refused, Global Changes is not; a report user may not
    // make global changes.
    {u"purgerefused"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         for (const char* command : {"mnuPurgeRemoveData", "mnuPurgeResetResultsOnly", "mnuPurgeResetResultsSeeding", "mnuPurgeScores"}) {
             // The four commands give the same refusal, so without clearing, a command that said
             // nothing would pass on the message of the one before.
             prompt.clear();
             menu(window, QString::fromLatin1(command));
             check(prompt.lastText().startsWith(u"Purge database can only be performed when database is in Single-User mode"_s),
                   QString::fromLatin1(command) + u": "_s + prompt.lastText());
         }
         // In this mode the screen must open; it is closed at once, so nothing is changed.
         expect(u"frmGlobal"_s, [](QWidget* screen) { click(screen, u"cmdCancel"_s); });
         menu(window, u"mnuGlobalChanges"_s);

         openMeetAsReportUser(window);
         prompt.clear();
         menu(window, u"mnuGlobalChanges"_s);
         check(prompt.lastText() == u"Access denied to Report Only Users."_s, u"report user: "_s + prompt.lastText());
     }},
};

// A scored two-round dash with two finalists, an unseeded mile with two entries, and a done
// relay of two legs.
void addPurgeMeet(const QString& path)
{
    // Opened exclusively, so this is called between two runs of the program, when no window holds
    // the meet.
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 dash = addEvent(file, {{"Event_no", 1}, {"Event_rounds", 2}, {"Event_stat", "S"}});
    const qint64 mile = addEvent(file, {{"Event_no", 2}, {"Event_dist", 1600.0}, {"Event_stat", "U"}, {"Std_lanes", "3"}});
    const qint64 relay = addEvent(file, {{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Event_stat", "A"}});
    int lane = 0;
    QList<qint64> runners;
    for (const char* name : {"Ames", "Best"}) {
        // The lane number also sets the place, marks and points. Ames gets lane 1, 12.0 in the
        // first round, 11.8 in the final, place 1 and 9 points; Best gets lane 2, 13.0, 12.8,
        // place 2 and 8 points.
        ++lane;
        const qint64 athlete =
            addEntrant(file, dash, QString::fromLatin1(name),
                       {{"Pre_heat", 1}, {"Pre_lane", lane}, {"Pre_Time", 11.0 + lane}, {"Fin_heat", 1}, {"Fin_lane", lane},
                        {"Fin_Time", 10.8 + lane}, {"Fin_place", lane}, {"Ev_score", 10.0 - lane}},
                       {{"Ath_Sex", "M"}, {"Team_no", hawks}});
        // The same athlete is entered in the mile with no heat, lane or mark, which brings the
        // meet to four entries.
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", mile}, {"Ath_no", athlete}});
        runners << athlete;
    }
    // The legs refer to the relay by the number this insert returns, so the relay row has to come
    // first.
    const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"},
                                                          {"Fin_heat", 1}, {"Fin_lane", 4}, {"Fin_Time", 44.0}});
    int leg = 0;
    for (qint64 athlete : runners)
        addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Team_no", hawks}, {"Ath_no", athlete},
                                            {"Pos_no", ++leg}, {"Event_round", "F"}});
}

// The first run leaves the meet that addPurgeMeet then fills, and the second does the walk. The
// checks read the file after the program has ended, so they cover what was stored, not what the
// window showed.
TEST_F(EndToEnd, PurgeResetsAndGlobalChangesFromTheirMenus)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addPurgeMeet(meet());
    ASSERT_TRUE(run(u"purge"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    for (const char* table : {"Entry", "Relay", "RelayNames"})
        EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM "_s + QString::fromLatin1(table))->toInt(u"n"_s), 0) << table;
    // The teams purge after the entries purge took the athletes; the unattached team stays.
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM Athlete"_s)->toInt(u"n"_s), 0);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM Team"_s)->toInt(u"n"_s), 1);
    for (const db::Row& event : file.select(u"SELECT Event_no, Entry_fee, Num_finlanes, Event_stat FROM Event"_s)) {
        EXPECT_EQ(event.toLong(u"Entry_fee"_s), 125000) << event.toInt(u"Event_no"_s);
        EXPECT_EQ(event.text(u"Event_stat"_s), u"U"_s);
        // The mile alone took the 6 lanes, and the resets and purges left both the lanes and the
        // fee in place.
        EXPECT_EQ(event.toInt(u"Num_finlanes"_s), event.toInt(u"Event_no"_s) == 2 ? 6 : 0) << event.toInt(u"Event_no"_s);
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath(u"backups/zorvSpring.zip"_s)));
}

TEST_F(EndToEnd, PurgesNeedTheAdministratorAloneAndGlobalChangesNoReportUser)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addPurgeMeet(meet());
    // Set only after the first run, so that the meet is created the usual way and just the walk
    // opens it in multi-user mode.
    openMethod = u"1"_s;
    ASSERT_TRUE(run(u"purgerefused"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    // All four entries made by addPurgeMeet are still there, so the refused commands removed
    // nothing before they spoke.
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM Entry"_s)->toInt(u"n"_s), 4);
}

} // namespace
} // namespace velmora::test
