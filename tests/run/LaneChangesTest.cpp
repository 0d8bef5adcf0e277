/*
 * Checks three writes to a round's lanes: scratching a row, giving a lane to a typed competitor
 * number and moving a row to another lane. heat() puts one event and four athletes into the meet,
 * open() reads the event list and opens a round from it, and the call under test gets the session
 * and that round. heat() has to run first, because the list is loaded from the rows it adds. The
 * lanes are read back from the Entry table rather than from the round, so a check holds for what
 * was stored.
 */
#include "RunTest.h"

#include "common/HeatArray.h"
#include "database/session/MeetSettings.h"
#include "run/LaneChanges.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

using namespace velmora::run;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// Scratches, competitor numbers and lane moves of a round's heat.
class LaneChangesTest : public RunTest {
protected:
    // Builds the list afresh at each call, so opening again after a write gives a round with the
    // stored lanes. Rows count from 1; the final of a two-round event is row 2.
    void open(int row = 1)
    {
        list = GridArray();
        LoadSessionEventList(meet(), 0, list, session.services(), false);
        OpenEventRound(session, list, row, round);
    }
    // Ames (number 11) in lane 1 and Best (12) in lane 3 of a four-lane heat; Cole (13) entered
    // without a lane; Dunn (14) not entered.
    qint32 heat(const QVariantMap& values = {})
    {
        QVariantMap event{{"Event_stat", "1"}, {"Num_prelanes", 4}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event[it.key()] = it.value();
        const qint32 ptr = addEvent(event);
        int number = 11;
        for (const char* name : {"Ames", "Best", "Cole", "Dunn"}) {
            // athletes keeps the order of the names, so athletes[2] is Cole with number 13.
            athletes << addAthlete(name);
            meet().execute("UPDATE Athlete SET Comp_no = ? WHERE Ath_no = ?", {number++, athletes.last()});
        }
        // Only this entry has a time, which lets a test see whether a scratch clears it.
        addRow("Entry", {{"Event_ptr", ptr}, {"Ath_no", athletes[0]}, {"Fin_heat", 1}, {"Fin_lane", 1}, {"Fin_Time", 10.5}});
        addRow("Entry", {{"Event_ptr", ptr}, {"Ath_no", athletes[1]}, {"Fin_heat", 1}, {"Fin_lane", 3}});
        addRow("Entry", {{"Event_ptr", ptr}, {"Ath_no", athletes[2]}});
        return ptr;
    }
    // Reads the stored entry at each call. The athlete must be entered: the result is used without
    // a check, so index 3 may not be asked for.
    db::Row entry(int index)
    {
        return *meet().selectFirst("SELECT * FROM Entry WHERE Ath_no = ?", {athletes.at(index)});
    }
    // One heat:lane pair for each entry, ordered by Ath_no; right after heat() it gives 1:1 1:3
    // 0:0, where 0:0 is an entry without a lane.
    QString lanes()
    {
        QStringList out;
        for (const db::Row& row : meet().select("SELECT Ath_no, Fin_heat, Fin_lane FROM Entry ORDER BY Ath_no"))
            out << QString("%1:%2").arg(row.toInt("Fin_heat")).arg(row.toInt("Fin_lane"));
        return out.join(' ');
    }

    GridArray list;
    OpenRound round;
    QList<qint64> athletes;
};

TEST_F(LaneChangesTest, AScratchEmptiesTheLaneAsTheRoundAsks)
{
    // One round: the entry is scratched. The final of two rounds: the preliminary result is
    // marked Z and only the final's attempts go.
    struct Case {
        int rounds;
        bool scratched;
        const char* preStat;
    };
    for (const Case& c : {Case{1, true, ""}, Case{2, false, "Z"}}) {
        SCOPED_TRACE(c.rounds);
        meet().execute("DELETE FROM Event");
        meet().execute("DELETE FROM Entry");
        meet().execute("DELETE FROM SeriesHoriz");
        // heat() appends, so without this athletes[0] would still be the athlete of the case
        // before.
        athletes.clear();
        const qint32 event = heat({{"Event_rounds", c.rounds}, {"Event_stat", c.rounds == 1 ? "1" : "2"}});
        for (const char* round : {"P", "F"})
            addRow("SeriesHoriz", {{"Event_ptr", event}, {"Mult_ptr", 0}, {"Ath_no", athletes[0]}, {"Rnd_ltr", round},
                                   {"Res_dist", 7.0}, {"Attempt_no", 1}});
        open(c.rounds == 1 ? 1 : 2);
        ASSERT_EQ(round.roundLetter, "F");
        ASSERT_TRUE(ScratchRoundRow(session, round, RoundRowOfLane(round.rows, 1, 1)));
        EXPECT_EQ(entry(0).toInt("Fin_heat"), 0);
        EXPECT_EQ(entry(0).toInt("Fin_lane"), 0);
        EXPECT_EQ(entry(0).toDouble("Fin_Time"), 0);
        EXPECT_EQ(entry(0).toBool("Scr_stat"), c.scratched);
        EXPECT_EQ(entry(0).text("Pre_stat").trimmed(), c.preStat);
        EXPECT_EQ(meet().select("SELECT Rnd_ltr FROM SeriesHoriz").size(), 1u);
        EXPECT_EQ(meet().selectFirst("SELECT Rnd_ltr FROM SeriesHoriz")->text("Rnd_ltr"), "P");
        ReleaseRoundLock(session, round);
    }
}

// The scratch has to be one unit: the attempt can still be there at the end only if its deletion
// is undone when the update of the entry aborts.
TEST_F(LaneChangesTest, AFailureMidScratchChangesNothing)
{
    const qint32 event = heat();
    addRow("SeriesHoriz", {{"Event_ptr", event}, {"Mult_ptr", 0}, {"Ath_no", athletes[0]}, {"Rnd_ltr", "F"},
                           {"Res_dist", 7.0}, {"Attempt_no", 1}});
    open();
    // The attempts go first; then the entry's own write is refused.
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Entry BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(ScratchRoundRow(session, round, RoundRowOfLane(round.rows, 1, 1)));
    EXPECT_TRUE(prompt().lastText().startsWith("Problem updating scratches ")) << prompt().lastText().toStdString();
    EXPECT_EQ(meet().select("SELECT * FROM SeriesHoriz").size(), 1u);
    EXPECT_EQ(entry(0).toInt("Fin_lane"), 1);
    EXPECT_NEAR(entry(0).toDouble("Fin_Time"), 10.5, 0.001);
}

TEST_F(LaneChangesTest, ACompetitorNumberTakesAnEmptyLaneOnlyForAnEnteredAthleteWithoutOne)
{
    heat();
    open();
    const struct {
        const char* typed;
        int lane;
        const char* message;
    } refused[] = {
        {"99", 2, "Invalid Competitor Number or Athlete not eligible."},
        {"abc", 2, "Invalid Competitor Number or Athlete not eligible."},
        {"14", 2, "Invalid Competitor Number or Athlete not eligible."}, // not entered
        {"12", 2, "Athlete is already in heat 1, lane 3 !"},
        {"13", 3, "This lane is already taken !"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        prompt().clear();
        // Refused stands for input that the rules turn down; a write stopped by a lock gives
        // Failed, as in the lock test below.
        EXPECT_EQ(PlaceCompetitorNumber(session, round, 1, c.lane, c.typed), CellOutcome::Refused);
        EXPECT_EQ(prompt().lastText(), c.message);
    }
    EXPECT_EQ(lanes(), "1:1 1:3 0:0");
    EXPECT_EQ(PlaceCompetitorNumber(session, round, 1, 2, " 13 "), CellOutcome::Stored);
    EXPECT_EQ(lanes(), "1:1 1:3 1:2");
    // Looked up again: the same athlete never gets a second lane.
    EXPECT_EQ(PlaceCompetitorNumber(session, round, 1, 4, "13"), CellOutcome::Refused);
    // Lane 2 was stored by the call before, and the round has not been opened again since.
    EXPECT_EQ(prompt().lastText(), "Athlete is already in heat 1, lane 2 !");
}

TEST_F(LaneChangesTest, ADraggedRowTakesAnEmptyLaneOrSwaps)
{
    heat();
    open();
    EXPECT_TRUE(MoveRoundLane(session, round, 1, 1, 2));
    EXPECT_EQ(lanes(), "1:2 1:3 0:0");
    open();
    // Ames is in lane 2 by now and Best in lane 3, so both entries change: Ames gets 3 and Best 2.
    EXPECT_TRUE(MoveRoundLane(session, round, 1, 2, 3));
    EXPECT_EQ(lanes(), "1:3 1:2 0:0");
    open();
    EXPECT_FALSE(MoveRoundLane(session, round, 1, 4, 1)) << "an empty lane is not dragged";
    EXPECT_EQ(lanes(), "1:3 1:2 0:0");
}

TEST_F(LaneChangesTest, ALockHeldElsewhereRefusesEveryLaneWrite)
{
    heat();
    open();
    // The lock is set after open(), so the round was opened freely and each write has to find the
    // lock in the database itself.
    meet().execute("UPDATE Event SET Is_locked = 1, Locked_list = '234', Locked_by = '9Run2  Run3'");
    EXPECT_FALSE(ScratchRoundRow(session, round, RoundRowOfLane(round.rows, 1, 1)));
    EXPECT_EQ(PlaceCompetitorNumber(session, round, 1, 2, "13"), CellOutcome::Failed);
    EXPECT_FALSE(MoveRoundLane(session, round, 1, 1, 2));
    EXPECT_EQ(lanes(), "1:1 1:3 0:0");
    EXPECT_FALSE(entry(0).toBool("Scr_stat"));
    for (const QString& text : prompt().texts())
        EXPECT_TRUE(text.contains("This event is being run by another user.")) << text.toStdString();
}

} // namespace
} // namespace velmora::test
