/*
 * Checks the purge against a small meet held in SQLite: which rows go, which stay, what is counted
 * and what the user is asked. The first tests call PurgeData directly and compare table counts
 * taken before and after. The later ones go through PurgeCommand with answers queued beforehand in
 * the prompt, so answers must be queued in the order the questions come. The fixture's meet,
 * prompt and event keys are shared state, and a purge empties that meet, so a test that purges
 * repeatedly has to rebuild it first.
 */
#include "PurgeFixture.h"

#include "purge/DataPurge.h"

using namespace velmora;
using namespace velmora::purge;
using ui::Answer;

namespace {

// Session, Scoring and Divisions are listed although no kind of purge empties them, so that the
// first test can show their counts unchanged.
const QStringList Tables{"Team",        "Athlete",        "Event",             "Eventmulti", "Entry",
                         "Entrymulti",  "Relay",          "RelayNames",        "SeriesHoriz", "SeriesVertical",
                         "SeriesVertColumns", "Windreading", "CCtime",          "CCrank",     "Session",
                         "Sessitem",    "Scoring",        "Divisions"};

// Rows pointing at a row that is no longer there, one query per dependent table.
const QStringList OrphanQueries{
    "SELECT COUNT(*) AS n FROM Entry WHERE Ath_no NOT IN (SELECT Ath_no FROM Athlete) OR Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
    "SELECT COUNT(*) AS n FROM Entrymulti WHERE Ath_no NOT IN (SELECT Ath_no FROM Athlete) OR Mult_ptr NOT IN (SELECT Mult_ptr FROM Eventmulti)",
    "SELECT COUNT(*) AS n FROM Eventmulti WHERE Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
    "SELECT COUNT(*) AS n FROM Relay WHERE Team_no NOT IN (SELECT Team_no FROM Team) OR Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
    "SELECT COUNT(*) AS n FROM RelayNames WHERE Relay_no NOT IN (SELECT Relay_no FROM Relay) OR Ath_no NOT IN (SELECT Ath_no FROM Athlete)",
    "SELECT COUNT(*) AS n FROM Athlete WHERE Team_no NOT IN (SELECT Team_no FROM Team)",
    "SELECT COUNT(*) AS n FROM SeriesHoriz WHERE Ath_no NOT IN (SELECT Ath_no FROM Athlete) OR Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
    "SELECT COUNT(*) AS n FROM SeriesVertical WHERE Ath_no NOT IN (SELECT Ath_no FROM Athlete) OR Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
    "SELECT COUNT(*) AS n FROM SeriesVertColumns WHERE Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
    "SELECT COUNT(*) AS n FROM Windreading WHERE Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
    "SELECT COUNT(*) AS n FROM CCtime WHERE Ath_no NOT IN (SELECT Ath_no FROM Athlete) OR Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
    "SELECT COUNT(*) AS n FROM CCrank WHERE Ath_no NOT IN (SELECT Ath_no FROM Athlete) OR Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
    "SELECT COUNT(*) AS n FROM Sessitem WHERE Event_ptr NOT IN (SELECT Event_ptr FROM Event)",
};

class DataPurgeTest : public test::PurgeFixture {
protected:
    // The base set-up runs first and the meet is built on top of it. Besides the call made before
    // each test, the first test calls this again by hand to get a full meet back.
    void SetUp() override
    {
        PurgeFixture::SetUp();
        buildMeet();
    }
    // COUNT(*) gives one row even on an empty table, so the result can be dereferenced unchecked.
    // Once a parent table is empty, NOT IN is true for whatever child rows remain, so one
    // forgotten entry after an athlete purge is counted.
    void expectNoOrphans(const char* name)
    {
        for (const QString& sql : OrphanQueries)
            EXPECT_EQ(meet().selectFirst(sql)->toInt("n"), 0) << name << ": " << sql.toStdString();
    }
};

TEST_F(DataPurgeTest, EachKindTakesItsRowsAndTheirDependentsAndNothingElse)
{
    // One kind of purge and its full effect. A table missing from emptied must keep its count,
    // apart from Team when teams are purged. statusesUnseeded tells whether the events fall back
    // to status U.
    struct Case {
        const char* name;
        PurgeChoice choice;
        QStringList emptied;
        PurgeCounts counts; // entries, relays, legs, athletes, teams, events
        bool statusesUnseeded;
    };
    // These go with each of the four kinds. Relay is left out because purging athletes takes the
    // legs but keeps the relays: that case expects 0 relays and 4 legs removed.
    const QStringList entryTables{"Entry", "Entrymulti", "RelayNames", "SeriesHoriz", "SeriesVertical", "CCtime", "CCrank"};
    // The four flags of a choice stand for entries with relays, athletes, teams and events.
    // SeriesVertColumns and Windreading point only at events, so they outlive a purge of athletes
    // or teams. Only the purge of entries and relays unseeds the events; losing the athletes or
    // teams leaves the statuses alone.
    const QList<Case> cases{
        {"entries and relays", {true, false, false, false},
         entryTables + QStringList{"Relay", "SeriesVertColumns", "Windreading"}, {4, 2, 4, 0, 0, 0}, true},
        {"athletes", {false, true, false, false}, entryTables + QStringList{"Athlete"}, {4, 0, 4, 4, 0, 0}, false},
        {"teams", {false, false, true, false}, entryTables + QStringList{"Athlete", "Relay"}, {4, 2, 4, 4, 2, 0}, false},
        {"events", {false, false, false, true},
         entryTables + QStringList{"Event", "Eventmulti", "Relay", "SeriesVertColumns", "Windreading", "Sessitem"},
         {4, 2, 4, 0, 0, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy of the fixture meet for each kind.
        meet().close();
        SetUp();
        // Counted after the rebuild, so the figures belong to the meet about to be purged.
        const QMap<QString, int> before = counts(Tables);

        const PurgeCounts removed = PurgeData(meet(), c.choice);
        EXPECT_EQ(removed.entries, c.counts.entries);
        EXPECT_EQ(removed.relays, c.counts.relays);
        EXPECT_EQ(removed.relayLegs, c.counts.relayLegs);
        EXPECT_EQ(removed.athletes, c.counts.athletes);
        EXPECT_EQ(removed.teams, c.counts.teams);
        EXPECT_EQ(removed.events, c.counts.events);
        for (const QString& table : Tables) {
            // Purging teams keeps the unattached team alone.
            const int expected = c.emptied.contains(table) ? 0
                : table == "Team" && c.choice.teams    ? 1
                                                       : before.value(table);
            EXPECT_EQ(count(table), expected) << table.toStdString();
        }
        expectNoOrphans(c.name);
        // With the events gone there is no status left to read, and the Eventmulti query below
        // would find no row to dereference.
        if (c.choice.events)
            continue;
        // The fixture starts the dash at B, the relay at S and the sub-event at A, so these three
        // show either a reset to U or no change at all.
        EXPECT_EQ(status(dash), c.statusesUnseeded ? "U" : "B");
        EXPECT_EQ(status(relay), c.statusesUnseeded ? "U" : "S");
        EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Eventmulti")->text("Event_stat"), c.statusesUnseeded ? "U" : "A");
    }
}

TEST_F(DataPurgeTest, TeamsWithAthletesAndEventsTogetherLeaveAnEmptyMeet)
{
    // With all four flags set the kinds overlap, since entries would go with athletes, teams or
    // events as well. The result must still be consistent, with only the unattached team left in
    // Team.
    PurgeData(meet(), {true, true, true, true});
    for (const QString& table : Tables) {
        if (table != "Session" && table != "Scoring" && table != "Divisions") {
            EXPECT_EQ(count(table), table == "Team" ? 1 : 0) << table.toStdString();
        }
    }
    EXPECT_EQ(meet().selectFirst("SELECT Team_abbr FROM Team")->text("Team_abbr").trimmed(), "UNA");
    expectNoOrphans("all");
}

TEST_F(DataPurgeTest, PurgingTeamsKeepsTheUnattachedTeamButNotItsAthletes)
{
    // The abbreviation is stored padded to four characters, and SQLite by default counts trailing
    // blanks when comparing, so the literal needs its blank.
    const qint64 unattached = meet().selectFirst("SELECT Team_no FROM Team WHERE Team_abbr = 'UNA '")->toLong("Team_no");
    // A fifth athlete, belonging to the team that survives. An athlete purge that followed only
    // the removed teams would miss this one and its entry.
    const qint64 loner = add("Athlete", {{"Last_name", "Loner"}, {"First_name", "Pat"}, {"Ath_Sex", "F"}, {"Team_no", unattached}});
    add("Entry", {{"Event_ptr", dash}, {"Ath_no", loner}, {"Pre_heat", 1}, {"Pre_lane", 7}});
    const PurgeCounts removed = PurgeData(meet(), {false, false, true, false});
    // The surviving team is not counted: the meet has three teams and two are removed. The
    // athletes are the fixture's four plus the one added here.
    EXPECT_EQ(removed.teams, 2);
    EXPECT_EQ(removed.athletes, 5);
    EXPECT_EQ(count("Team"), 1);
    EXPECT_EQ(meet().selectFirst("SELECT Team_no FROM Team")->toLong("Team_no"), unattached);
    EXPECT_EQ(count("Athlete"), 0);
    EXPECT_EQ(count("Entry"), 0);
    expectNoOrphans("teams");
}

TEST_F(DataPurgeTest, AFailureMidwayLeavesTheMeetAsItWas)
{
    const QMap<QString, int> before = counts(Tables);
    // Relays, legs and the athletes' rows are gone by the time the first team is deleted.
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE DELETE ON Team BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // One answer is enough: the hooks are empty, so there is no backup to offer after the
    // question.
    prompt().queueAnswer(Answer::Yes);
    EXPECT_EQ(PurgeCommand(meet(), {true, true, true, true}, prompt(), {}), PurgeOutcome::Failed);
    EXPECT_TRUE(prompt().lastText().startsWith("Error purging the database: ")) << prompt().lastText().toStdString();
    // Equal counts in all tables mean the deletes made before the abort were rolled back with it.
    // The status is checked separately because a changed status would not alter a row count.
    EXPECT_EQ(counts(Tables), before);
    EXPECT_EQ(status(dash), "B");
}

TEST_F(DataPurgeTest, TheQuestionAndTheBackupComeBeforeAnythingIsRemoved)
{
    const PurgeChoice athletesOnly{false, true, false, false};
    const int rows = count("Athlete");
    int backups = 0;
    int athletesAtBackup = -1;
    int closings = 0;
    // Builds hooks that record their calls in the test's own counters. The flag is captured by
    // copy because the parameter is gone once this lambda returns, while the counters outlive the
    // hooks and are captured by reference.
    const auto hooks = [&](bool succeeds) {
        PurgeHooks h;
        h.backup = [&, succeeds] {
            ++backups;
            // Counted inside the hook, which shows whether the purge had already begun when the
            // backup ran.
            athletesAtBackup = count("Athlete");
            return succeeds;
        };
        h.closeOtherScreens = [&] { ++closings; };
        return h;
    };
    struct Case {
        const char* name;
        QList<Answer> answers;
        bool backupSucceeds;
        PurgeOutcome outcome;
        int backups;
    };
    // The meet is not rebuilt between these cases, so the one that purges must come last. The
    // first three must leave the four athletes in place for the next.
    const QList<Case> cases{
        {"no to the question", {Answer::No}, true, PurgeOutcome::Declined, 0},
        {"cancel at the backup offer", {Answer::Yes, Answer::Cancel}, true, PurgeOutcome::Declined, 0},
        {"a failed backup", {Answer::Yes, Answer::Yes}, false, PurgeOutcome::BackupFailed, 1},
        {"no backup", {Answer::Yes, Answer::No}, true, PurgeOutcome::Purged, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backups = 0;
        closings = 0;
        // Also drops the earlier texts, so the checks after the loop see only those of the last
        // case.
        prompt().clear();
        for (Answer a : c.answers)
            prompt().queueAnswer(a);
        EXPECT_EQ(PurgeCommand(meet(), athletesOnly, prompt(), hooks(c.backupSucceeds)), c.outcome);
        EXPECT_EQ(backups, c.backups);
        // Other screens are closed only when the purge goes ahead, not when the user declines or
        // the backup fails.
        EXPECT_EQ(closings, c.outcome == PurgeOutcome::Purged ? 1 : 0);
        // Without a backup the variable still holds -1 or the figure of an earlier case.
        if (c.backups > 0) {
            EXPECT_EQ(athletesAtBackup, rows);
        }
        EXPECT_EQ(count("Athlete"), c.outcome == PurgeOutcome::Purged ? 0 : rows);
        if (c.outcome == PurgeOutcome::BackupFailed) {
            EXPECT_EQ(prompt().lastText(), "The backup was not made, so nothing has been removed.");
        }
    }
    // These are the texts of the case without a backup, in order: the question, the backup offer
    // and the summary. Relays are 0 in the summary because only their legs went.
    EXPECT_EQ(prompt().texts().first(), "Remove all athletes with their entries and relay legs ?\r\rThis cannot be undone.");
    EXPECT_EQ(prompt().texts().at(1), "Back up the meet database before the purge ?");
    EXPECT_EQ(prompt().lastText(), "Purge completed. Removed:\rEvents: 0\rTeams: 0\rAthletes: 4\rEntries: 4\rRelays: 0\rRelay legs: 4");
}

TEST_F(DataPurgeTest, AWrittenBackupIsMadeWhileEverythingIsStillThere)
{
    // No count can be -1, so the value also shows that the hook was called.
    int athletesAtBackup = -1;
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::Yes);
    PurgeCounts removed;
    PurgeHooks hooks;
    hooks.backup = [&] {
        athletesAtBackup = count("Athlete");
        return true;
    };
    // closeOtherScreens is left unset, so the command has to cope with a missing hook. The counts
    // come back through the optional last argument.
    EXPECT_EQ(PurgeCommand(meet(), {false, false, true, false}, prompt(), hooks, &removed), PurgeOutcome::Purged);
    EXPECT_EQ(athletesAtBackup, 4);
    EXPECT_EQ(removed.teams, 2);
    EXPECT_EQ(count("Team"), 1);
}

TEST_F(DataPurgeTest, NothingTickedIsRefused)
{
    // No answer is queued: the refusal comes before the question, and its message is the only text
    // shown.
    EXPECT_EQ(PurgeCommand(meet(), {}, prompt(), {}), PurgeOutcome::NothingTicked);
    EXPECT_EQ(prompt().texts(), QStringList{"Nothing is ticked to remove !"});
}

} // namespace
