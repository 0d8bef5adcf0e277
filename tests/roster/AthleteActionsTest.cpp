/*
 * Checks how one athlete's rows are loaded, judged for results, deleted and scratched, by writing
 * rows to a test meet, calling the roster code and reading the tables back. The loader runs
 * through an AthleteEntries panel with a scripted prompt, while the functions for counting,
 * wording, deleting and scratching are called directly. An entry needs an athlete's number and an
 * athlete a team's, so the tests add them in that order and pass the returned numbers on. The
 * delete and scratch tests look at both sides: the rows that must change and those that must stay
 * as they were.
 */
#include "RosterTest.h"

#include "common/MeetServices.h"
#include "platform/ui/ScriptedPrompt.h"
#include "roster/AthleteActions.h"
#include "roster/AthleteEntries.h"
#include "roster/AthleteQuery.h"

namespace velmora::test {
namespace {

using namespace roster;

class AthleteActionsTest : public RosterTest {};

TEST_F(AthleteActionsTest, TheEntriesLoaderSummarisesTheAthleteAndCountsUnscratchedEntries)
{
    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 ath = addAthlete(team, "Baker", "Ann", {{"Div_no", 11}});
    // The entries are added as 20, 10, 30 so that finding 10 in front afterwards proves the loader
    // sorts by Event_ptr and does not just keep insertion order.
    addEntry(ath, 20);
    addEntry(ath, 10);
    addEntry(ath, 30, {{"Scr_stat", true}});
    common::BasicMeetServices services;
    services.values = settings;
    ui::ScriptedPrompt shown;
    AthleteEntries panel(meet(), services, shown);
    ASSERT_TRUE(panel.LoadAthleteEntries(ath, {}));
    const AthleteSummary& summary = panel.Summary;
    EXPECT_EQ(summary.athNo, ath);
    EXPECT_EQ(summary.sex, QStringLiteral("F"));
    EXPECT_EQ(summary.displayName, QStringLiteral("Ann Baker"));
    ASSERT_EQ(summary.entries.size(), 3u);
    EXPECT_EQ(summary.entries[0].toLong("Event_ptr"), 10);
    // Three entries are listed but only two are counted, because the scratched one for event 30
    // stays in the list and is left out of the count.
    EXPECT_EQ(summary.indRelEntries, 2);
    EXPECT_EQ(summary.divMax, 99) << "only birth-date divisions set a maximum";
    // Athlete 0 stands for nobody selected: loading still succeeds, with sex "Z" and a single
    // space as the name, so callers need no special case.
    ASSERT_TRUE(panel.LoadAthleteEntries(0, {}));
    EXPECT_EQ(panel.Summary.sex, QStringLiteral("Z"));
    EXPECT_EQ(panel.Summary.displayName, QStringLiteral(" "));
    // The athlete row disappears behind the panel's back. The next load must return false, mark
    // the summary as vanished and tell the user, instead of showing the earlier summary.
    meet().execute("DELETE FROM Athlete");
    EXPECT_FALSE(panel.LoadAthleteEntries(ath, {}));
    EXPECT_TRUE(panel.Summary.vanished);
    EXPECT_EQ(shown.lastText(), QStringLiteral("Athlete has been deleted by another user !"));
}

TEST_F(AthleteActionsTest, ResultsThatForbidADeletion)
{
    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 ath = addAthlete(team, "Baker", "Ann");
    addEntry(ath, 1, {{"Sem_Time", 12.5}});
    addEntry(ath, 2, {{"Fin_stat", "R"}});
    std::vector<db::Row> entries = meet().select("SELECT * FROM Entry");
    EXPECT_EQ(CountResults(entries), 0) << "a semi-final time or a status alone is no result";
    addEntry(ath, 3, {{"Pre_Time", 11.0}});
    // The vector is a snapshot, so the rows are selected again; without this the new Pre_Time
    // would not be in what CountResults sees.
    entries = meet().select("SELECT * FROM Entry");
    EXPECT_EQ(CountResults(entries), 1);
    EXPECT_EQ(DeleteRefusalText(1), QStringLiteral("Athlete has results entered in 1 event, so deletion is not permitted !"));
    EXPECT_EQ(DeleteRefusalText(2), QStringLiteral("Athlete has results entered in 2 events, so deletion is not permitted !"));
    EXPECT_EQ(DeleteQuestionText("Ann Baker", "F", 0), QStringLiteral("Delete Ann Baker ?"));
    EXPECT_EQ(DeleteQuestionText("Ann Baker", "F", 2), QStringLiteral("Delete Ann Baker and all her entries ?"));
    EXPECT_EQ(DeleteQuestionText("Bo Clark", "M", 1), QStringLiteral("Delete Bo Clark and all his entries ?"));
}

TEST_F(AthleteActionsTest, DeleteRemovesTheAthleteWithEveryRowOfHimAndNothingElse)
{
    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 gone = addAthlete(team, "Gone", "A");
    const qint64 kept = addAthlete(team, "Kept", "B");
    // Both athletes get the same rows in the same tables. A DELETE without its Ath_no condition
    // would then show as a count of 0 for the kept athlete.
    for (const qint64 ath : {gone, kept}) {
        addEntry(ath, 1);
        addRow("RelayNames", {{"Ath_no", ath}, {"Relay_no", 5}, {"Pos_no", 1}, {"Event_round", "F"}});
        addRow("Entrymulti", {{"Ath_no", ath}, {"Event_ptr", 1}, {"Mult_ptr", 2}});
        addRow("CCtime", {{"Ath_no", ath}, {"Event_ptr", 1}});
        addRow("CCrank", {{"Ath_no", ath}, {"Event_ptr", 1}});
        addRow("SeriesHoriz", {{"Ath_no", ath}, {"Event_ptr", 1}});
        addRow("SeriesVertical", {{"Ath_no", ath}, {"Event_ptr", 1}});
    }
    DeleteAthlete(meet(), gone);
    for (const char* table : {"Athlete", "Entry", "RelayNames", "Entrymulti", "CCtime", "CCrank", "SeriesHoriz", "SeriesVertical"}) {
        EXPECT_EQ(count(table, "WHERE Ath_no = ?", {gone}), 0) << table;
        EXPECT_EQ(count(table, "WHERE Ath_no = ?", {kept}), 1) << table;
    }
}

TEST_F(AthleteActionsTest, AFailedDeleteLeavesEveryRow)
{
    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 ath = addAthlete(team, "Kept", "B");
    addEntry(ath, 1);
    // A meet missing one of the tables fails half-way: what went before comes back.
    meet().dropTable("SeriesVertical");
    // The exception has to reach the caller as well: undoing the work but swallowing the error
    // would fail here.
    EXPECT_ANY_THROW(DeleteAthlete(meet(), ath));
    EXPECT_EQ(count("Athlete"), 1);
    EXPECT_EQ(count("Entry"), 1);
}

TEST_F(AthleteActionsTest, ScratchAllTakesListedEntriesWithoutResults)
{
    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 ath = addAthlete(team, "Baker", "Ann");
    const QVariantMap seeded{{"Pre_heat", 1}, {"Pre_lane", 4}, {"Fin_heat", 2}, {"Fin_lane", 3}, {"Qtr_heat", 1},
                             {"Qtr_lane", 5}, {"ConvSeed_time", 12.5}};
    addEntry(ath, 1, seeded);                                   // scratched
    addEntry(ath, 2, {{"Sem_Time", 11.0}});                     // a result
    addEntry(ath, 3, {{"Pre_stat", "Q"}});                      // a status
    addEntry(ath, 4, {{"Scr_stat", true}, {"Fin_heat", 1}});    // scratched already
    addEntry(ath, 5);                                           // not listed
    // Of the four listed events only event 1 qualifies, so the result is 1. The return value
    // counts entries scratched by this call, which leaves out event 4, scratched before.
    EXPECT_EQ(ScratchAllEntries(meet(), ath, {1, 2, 3, 4}), 1);
    const auto first = meet().selectFirst("SELECT * FROM Entry WHERE Event_ptr = 1");
    EXPECT_TRUE(first->toBool("Scr_stat"));
    for (const char* f : {"Pre_heat", "Pre_lane", "Fin_heat", "Fin_lane", "Sem_heat", "Sem_lane"})
        EXPECT_EQ(first->toInt(f), 0) << f;
    // Only the heats and lanes checked above are cleared; the quarter-final places and the
    // converted seed survive the scratch.
    EXPECT_EQ(first->toInt("Qtr_heat"), 1);
    EXPECT_EQ(first->toInt("Qtr_lane"), 5);
    EXPECT_FLOAT_EQ(float(first->toDouble("ConvSeed_time")), 12.5f);
    // The two are event 1, scratched now, and event 4, scratched before. Event 5 has no result
    // either, but it was not in the list and stays unscratched.
    EXPECT_EQ(count("Entry", "WHERE Scr_stat = 1"), 2);
    // An entry already scratched is passed over completely, so its old final heat is not reset to
    // 0.
    EXPECT_EQ(meet().selectFirst("SELECT Fin_heat FROM Entry WHERE Event_ptr = 4")->toInt("Fin_heat"), 1);
}

} // namespace
} // namespace velmora::test
