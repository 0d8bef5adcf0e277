/*
 * Runs the write-back of heats against a meet database and reads the tables afterwards. Rows built
 * by place() go through save() into Entry, Relay or Entrymulti, followed by the scratch lists;
 * clear() takes a single row out of a round; the last tests check how the round counters list what
 * is stored. The first fixture holds the scratch lists and both counters, and the others derive
 * from it. Failing calls are checked for leaving the stored rows as they were, so a partial write
 * would show.
 */
#include "CommonMeetTest.h"

#include "common/HeatAssignments.h"
#include "common/HeatRows.h"
#include "common/RoundCounts.h"

using namespace velmora::common;
using namespace velmora::common::HeatColumn;

namespace velmora::test {
namespace {

// place(), entry() and save() all use this event, so rows added by hand must carry it to be found.
constexpr qint32 Event = 7;

class HeatWriteBackTest : public CommonMeetTest {
protected:
    // A heat-array row of the round: competitor, heat and lane (and for relays letter and number).
    void place(HeatArray& heats, qint64 competitor, int heat, int lane, const QString& letter = " ",
               const QString& relayNo = " ")
    {
        // An empty array is dimensioned first; later calls grow it by one row and keep the rows
        // already placed.
        const int row = heats.rowCount() == 0 ? 1 : heats.lastRow() + 1;
        if (heats.rowCount() == 0)
            heats.redim(1, 1, 0, HeatArrayLastColumn);
        else
            heats.redimPreserve(row);
        for (int c = 0; c <= HeatArrayLastColumn; ++c)
            heats.set(row, c, QString(" "));
        heats.set(row, EventPtr, QString::number(Event));
        // For a relay the competitor cell carries the team number, and the letter goes into the
        // team column below.
        heats.set(row, Competitor, QString::number(competitor));
        heats.set(row, Heat, QString::number(heat));
        heats.set(row, Lane, QString::number(lane));
        heats.set(row, TeamAbbr, letter);
        heats.set(row, RelayNo, relayNo);
    }
    // The result is dereferenced directly, so the row must exist. Tests that expect no row use
    // count() instead.
    db::Row entry(qint64 athNo, qint32 eventPtr = Event)
    {
        return *meet().selectFirst("SELECT * FROM Entry WHERE Ath_no = ? AND Event_ptr = ?", {athNo, eventPtr});
    }
    // A table name cannot be a bound parameter, so it is joined into the statement.
    int count(const QString& table)
    {
        return meet().selectFirst("SELECT COUNT(*) AS n FROM " + table)->toInt("n");
    }
    // A multPtr other than 0 directs the write to the sub-event's rows. The heat array is not
    // const, because relay numbers are written back into it.
    bool save(HeatArray& heats, const QString& kind, const QString& round, int rounds, bool unseeded = false,
              qint32 multPtr = 0)
    {
        return SaveHeatAssignments(meet(), athleteScratches, relayScratches, heats, Event, written, highest, kind,
                                   round, rounds, unseeded, multPtr);
    }
    GridArray athleteScratches;
    GridArray relayScratches;
    // Both counters start at -1, so a 0 after a call proves that the call set it.
    qint32 written = -1;
    int highest = -1;
};

// The round letter selects the pair of fields. Each case uses a new athlete, so a value written
// for one round cannot satisfy the check of another.
TEST_F(HeatWriteBackTest, EachRoundGetsItsOwnHeatAndLaneFields)
{
    const struct {
        const char* round;
        const char* heatField;
        const char* laneField;
    } cases[] = {{"F", "Fin_heat", "Fin_lane"}, {"P", "Pre_heat", "Pre_lane"},
                 {"S", "Sem_heat", "Sem_lane"}, {"Q", "Qtr_heat", "Qtr_lane"}};
    qint64 athNo = 10;
    for (const auto& c : cases) {
        // Both status flags start as true to show that placing the athlete clears them.
        addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", ++athNo}, {"Scr_stat", true}, {"Alt_stat", true}});
        HeatArray heats;
        place(heats, athNo, 2, 5);
        ASSERT_TRUE(save(heats, "I", c.round, 4));
        const db::Row row = entry(athNo);
        EXPECT_EQ(row.toInt(c.heatField), 2) << c.round;
        EXPECT_EQ(row.toInt(c.laneField), 5);
        EXPECT_FALSE(row.toBool("Scr_stat")); // placed in a heat: a regular entry again
        EXPECT_FALSE(row.toBool("Alt_stat"));
        EXPECT_EQ(written, 1);
        EXPECT_EQ(highest, 2);
    }
    // Another letter finds, resets and counts, but writes no heat.
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 99}, {"Scr_stat", true}});
    HeatArray heats;
    place(heats, 99, 3, 1);
    // Success with an unknown letter still clears the scratch flag and counts the row, but the
    // heat fields stay 0.
    ASSERT_TRUE(save(heats, "I", "X", 2));
    EXPECT_EQ(written, 1);
    EXPECT_EQ(highest, 3);
    EXPECT_FALSE(entry(99).toBool("Scr_stat"));
    EXPECT_EQ(entry(99).toInt("Fin_heat"), 0);
}

TEST_F(HeatWriteBackTest, EmptyLanesAreSkippedAndMissingEntriesAdded)
{
    HeatArray heats;
    place(heats, 21, 1, 4);
    place(heats, 0, 1, 5);
    // The blank replaces the "0" that place() wrote, which makes this the row of an empty lane.
    heats.set(2, Competitor, QString(" "));
    place(heats, 22, 3, 2);
    ASSERT_TRUE(save(heats, "I", "F", 1));
    // Three rows, but two written: the empty lane does not count. Highest is the largest heat
    // number, 3, although heat 2 has no row.
    EXPECT_EQ(written, 2);
    EXPECT_EQ(highest, 3);
    // The table was empty before, so both entries were inserted by the save.
    EXPECT_EQ(count("Entry"), 2);
    const db::Row added = entry(22);
    EXPECT_EQ(added.toInt("Fin_heat"), 3);
    EXPECT_EQ(added.toInt("Fin_lane"), 2);
    EXPECT_FALSE(added.toBool("Scr_stat"));
}

// The row of an empty heat one has no competitor, so it is passed over as an empty lane is.
// Entries already in the event must not be reset by such a save.
TEST_F(HeatWriteBackTest, AnEmptyHeatOneChangesNothing)
{
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 5}, {"Fin_heat", 2}, {"Scr_stat", true}});
    HeatArray heats;
    ASSERT_TRUE(CreateEmptyHeatOne(heats, HeatArrayLastColumn, "F", "7", "Title", Event, "I", prompt()));
    ASSERT_TRUE(save(heats, "I", "F", 1));
    EXPECT_EQ(written, 0);
    // Heat 1 exists in the array, but without a written row it does not raise the highest heat.
    EXPECT_EQ(highest, 0);
    EXPECT_EQ(count("Entry"), 1);
    EXPECT_EQ(entry(5).toInt("Fin_heat"), 2);
    EXPECT_TRUE(entry(5).toBool("Scr_stat"));
}

// A relay number in the array decides alone; a blank or "0" falls back to team and letter. If that
// finds nothing either, a new relay is inserted.
TEST_F(HeatWriteBackTest, RelaysAreFoundByNumberOrByTeamAndLetter)
{
    const qint64 a = addRow("Relay", {{"Event_ptr", Event}, {"Team_no", 3}, {"Team_ltr", "A"}});
    const qint64 b = addRow("Relay", {{"Event_ptr", Event}, {"Team_no", 3}, {"Team_ltr", "B"}, {"Alt_stat", true}});
    HeatArray heats;
    place(heats, 3, 1, 4, " B ", "0");             // by team and trimmed letter
    place(heats, 9, 1, 5, "Z", QString::number(a)); // by number alone, whatever team and letter
    place(heats, 4, 2, 3, "C", " ");                // a relay not in the table is added
    ASSERT_TRUE(save(heats, "R", "P", 2));
    EXPECT_EQ(written, 3);
    EXPECT_EQ(highest, 2);
    // The number found or created goes back into the array, so a later save can find the relay by
    // number.
    EXPECT_EQ(heats.text(1, RelayNo), QString::number(b));
    EXPECT_EQ(heats.text(2, RelayNo), QString::number(a));
    const auto rowA = meet().selectFirst("SELECT * FROM Relay WHERE Relay_no = ?", {a});
    EXPECT_EQ(rowA->toInt("Pre_lane"), 5);
    // The array said team 9, but the stored relay keeps its team 3: saving writes the heat and
    // lane, not the identity of an existing relay.
    EXPECT_EQ(rowA->toInt("Team_no"), 3);
    const auto rowB = meet().selectFirst("SELECT * FROM Relay WHERE Relay_no = ?", {b});
    EXPECT_EQ(rowB->toInt("Pre_lane"), 4);
    EXPECT_FALSE(rowB->toBool("Alt_stat"));
    const qint64 c = heats.text(3, RelayNo).toLongLong();
    // The new relay gets a number above the existing ones.
    EXPECT_GT(c, b);
    const auto rowC = meet().selectFirst("SELECT * FROM Relay WHERE Relay_no = ?", {c});
    ASSERT_TRUE(rowC);
    EXPECT_EQ(rowC->text("Team_ltr"), "C");
    EXPECT_EQ(rowC->toInt("Team_no"), 4);
    EXPECT_EQ(rowC->toInt("Pre_heat"), 2);
}

// With a sub-event, heat and lane go into Entrymulti. Athlete 1 has rows in both tables, athlete 2
// in neither, so the second has to be added to both.
TEST_F(HeatWriteBackTest, ASubEventWritesItsOwnRowsAndABareEntryOfTheCombinedEvent)
{
    constexpr qint32 Sub = 31;
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 1}, {"Scr_stat", true}, {"Fin_heat", 9}});
    addRow("Entrymulti", {{"Event_ptr", Event}, {"Mult_ptr", Sub}, {"Ath_no", 1}});
    HeatArray heats;
    place(heats, 1, 1, 2);
    place(heats, 2, 1, 3);
    ASSERT_TRUE(save(heats, "I", "F", 1, false, Sub));
    EXPECT_EQ(written, 2);
    // The combined event's existing entry keeps its values; the new athlete gets a bare one.
    EXPECT_TRUE(entry(1).toBool("Scr_stat"));
    // Heat 9 and the scratch flag belong to the combined event and must survive the sub-event's
    // save.
    EXPECT_EQ(entry(1).toInt("Fin_heat"), 9);
    EXPECT_EQ(entry(2).toInt("Fin_heat"), 0);
    const auto multi = meet().select("SELECT * FROM Entrymulti WHERE Mult_ptr = ? ORDER BY Ath_no", {Sub});
    ASSERT_EQ(multi.size(), 2u);
    EXPECT_EQ(multi[0].toInt("Fin_lane"), 2);
    EXPECT_EQ(multi[1].toInt("Fin_lane"), 3);
    // The inserted row needs the combined event's number as well as the sub-event's, since both
    // identify it.
    EXPECT_EQ(multi[1].toInt("Event_ptr"), Event);
}

// Row 1 is valid and would be stored before row 2 fails, so the checks below hold only if the
// whole round is undone together.
TEST_F(HeatWriteBackTest, AFailureMidRoundStoresNothing)
{
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 1}, {"Scr_stat", true}});
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 2}, {"Fin_heat", 4}});
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 3}, {"Fin_heat", 1}, {"Fin_Time", 12.5}});
    // Athlete 3 is on the scratch list with a final time. The time must stay, because a failed
    // placement also has to prevent the clearing.
    athleteScratches.redim(1, 1, 0, 0);
    athleteScratches.set(1, 0, QString("3"));
    HeatArray heats;
    place(heats, 1, 1, 1);
    place(heats, 2, 1, 2);
    heats.set(2, Lane, QString("70000")); // does not fit the lane field
    EXPECT_FALSE(save(heats, "I", "F", 2));
    // Both counters are 0 after a failure, not the numbers reached before it.
    EXPECT_EQ(written, 0);
    EXPECT_EQ(highest, 0);
    EXPECT_TRUE(entry(1).toBool("Scr_stat"));
    EXPECT_EQ(entry(1).toInt("Fin_heat"), 0);
    EXPECT_EQ(entry(2).toInt("Fin_heat"), 4);
    EXPECT_FLOAT_EQ(float(entry(3).toDouble("Fin_Time")), 12.5f);

    // A relay added before the failure leaves no row and no number behind.
    HeatArray relays;
    place(relays, 5, 1, 1, "A", " ");
    place(relays, 6, 1, 2, "A", " ");
    // The second relay fails on its heat after the first has been added.
    relays.set(2, Heat, QString("x"));
    EXPECT_FALSE(save(relays, "R", "F", 1));
    // The number given to the first relay is taken back from the array too; otherwise it would
    // name a row that does not exist.
    EXPECT_EQ(relays.text(1, RelayNo), " ");
    EXPECT_EQ(count("Relay"), 0);
}

// The athlete list holds a number in column 0. A "0" and an athlete without a row in the round are
// passed over without an error and without a new entry.
TEST_F(HeatWriteBackTest, ScratchListsClearTheirRowsAfterThePlacedOnes)
{
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 1}});
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 2}, {"Fin_heat", 1}, {"Fin_lane", 6}, {"Fin_Time", 11.2},
                     {"Fin_place", 3}, {"Fin_stat", "Q"}, {"Pre_stat", " "}, {"Pre_Time", 11.5}});
    athleteScratches.redim(1, 3, 0, 0);
    athleteScratches.set(1, 0, QString("2"));
    athleteScratches.set(2, 0, QString("0"));
    athleteScratches.set(3, 0, QString("77")); // not in the round: passed over
    HeatArray heats;
    place(heats, 1, 1, 4);
    ASSERT_TRUE(save(heats, "I", "F", 2));
    const db::Row scratched = entry(2);
    EXPECT_EQ(scratched.toInt("Fin_heat"), 0);
    EXPECT_EQ(scratched.toInt("Fin_lane"), 0);
    EXPECT_EQ(scratched.toInt("Fin_place"), 0);
    EXPECT_EQ(scratched.text("Fin_stat"), " ");
    // In an event of two rounds a scratch from the final is recorded as "Z" in the preliminary
    // status. The preliminary time itself stays.
    EXPECT_EQ(scratched.text("Pre_stat"), "Z");
    EXPECT_FLOAT_EQ(float(scratched.toDouble("Pre_Time")), 11.5f);
    EXPECT_EQ(count("Entry"), 2);

    const qint64 relay = addRow("Relay", {{"Event_ptr", Event}, {"Team_no", 8}, {"Team_ltr", "B"}, {"Pre_heat", 2}});
    // Relay scratches need two columns, team and letter, because a team can have several relays.
    relayScratches.redim(1, 1, 0, 1);
    relayScratches.set(1, 0, QString("8"));
    relayScratches.set(1, 1, QString("B"));
    // The scratch lists are worked through even when the heat array has no rows.
    HeatArray none;
    ASSERT_TRUE(save(none, "R", "P", 2));
    const auto row = meet().selectFirst("SELECT * FROM Relay WHERE Relay_no = ?", {relay});
    EXPECT_EQ(row->toInt("Pre_heat"), 0);
    // The preliminaries are the first round, so there is no earlier status to mark and the relay
    // itself is flagged as scratched.
    EXPECT_TRUE(row->toBool("Scr_stat"));
}

// Taking one row out of a round.
class ClearScratchedTest : public HeatWriteBackTest {
protected:
    // fillRound() writes to the meet, so the base set-up has to come first.
    void SetUp() override
    {
        HeatWriteBackTest::SetUp();
        fillRound();
    }
    // One athlete with results in every round and attempts in the preliminaries and the final.
    void fillRound()
    {
        // Emptying the tables first lets a test call this again to start each case from the same
        // data.
        for (const char* table : {"Entry", "Entrymulti", "SeriesHoriz", "SeriesVertical"})
            meet().execute(QString("DELETE FROM ") + table);
        QVariantMap fields{{"Event_ptr", Event}, {"Ath_no", 1}, {"Ev_score", 6.0}, {"JDEv_score", 4.0}};
        // All four rounds get the same values, so a field cleared in the wrong round is noticed.
        for (const char* prefix : {"Pre_", "Qtr_", "Sem_", "Fin_"}) {
            const QString p(prefix);
            fields[p + "heat"] = 2;
            fields[p + "lane"] = 3;
            fields[p + "Time"] = 10.5;
            fields[p + "place"] = 4;
            // "D" differs from both the blank of a cleared round and the "Z" of a marked one.
            fields[p + "stat"] = "D";
            fields[p + "heatplace"] = 2;
            fields[p + "jdplace"] = 1;
            fields[p + "agegrade"] = 9.5;
            fields[p + "percent"] = 80.0;
            fields[p + "points"] = 5;
            fields[p + "wind"] = "+1.2";
        }
        addRow("Entry", fields);
        // Each round gets one row in each attempt table, so attempts() gives 2 for an untouched
        // round.
        for (const char* round : {"P", "F"}) {
            addRow("SeriesHoriz", {{"Event_ptr", Event}, {"Mult_ptr", 0}, {"Ath_no", 1}, {"Rnd_ltr", round},
                                   {"Attempt_no", 1}, {"Res_dist", 6.2}});
            addRow("SeriesVertical", {{"Event_ptr", Event}, {"Mult_ptr", 0}, {"Ath_no", 1}, {"Rnd_ltr", round},
                                      {"Res_dist", 150}, {"Res_col", 1}});
        }
    }
    // Looks the athlete up afresh and passes the row on. The zeros stand for no relay and no
    // sub-event.
    bool clear(const QString& round, int rounds, bool unseeded, const QString& kind = "I")
    {
        return ClearScratchedResults(meet(), FindEntryRecord(meet(), kind, 1, Event, 0, 0), round, rounds, kind,
                                     unseeded, 0, prompt());
    }
    int attempts(const QString& round)
    {
        return meet()
            .selectFirst("SELECT COUNT(*) AS n FROM SeriesHoriz WHERE Rnd_ltr = ?", {round})
            ->toInt("n")
            + meet().selectFirst("SELECT COUNT(*) AS n FROM SeriesVertical WHERE Rnd_ltr = ?", {round})->toInt("n");
    }
};

// Once seeded, a scratch from the first round sets the scratch flag, and from a later round it
// puts "Z" into the round before. That depends on the number of rounds: before a semi-final come
// the preliminaries if there are three rounds, but the quarter-finals if there are four. While
// unseeded, a later round is cleared without either mark.
TEST_F(ClearScratchedTest, TheRoundDecidesWhatTheScratchRecords)
{
    const struct {
        const char* round;
        int rounds;
        bool unseeded;
        bool scratched;
        const char* zField; // the earlier round that gets "Z", or none
    } cases[] = {
        {"F", 1, false, true, nullptr}, {"F", 2, false, false, "Pre_stat"}, {"F", 3, false, false, "Sem_stat"},
        {"F", 4, false, false, "Sem_stat"}, {"S", 3, false, false, "Pre_stat"}, {"S", 4, false, false, "Qtr_stat"},
        {"Q", 4, false, false, "Pre_stat"}, {"P", 2, false, true, nullptr},   {"F", 2, true, false, nullptr},
        {"S", 4, true, false, nullptr},
    };
    for (const auto& c : cases) {
        fillRound();
        ASSERT_TRUE(clear(c.round, c.rounds, c.unseeded)) << c.round << c.rounds;
        const db::Row row = entry(1);
        // Turns the round letter into the prefix of its fields: S gives "Sem_".
        const QString p = QString(c.round) == "F" ? "Fin_" : QString(c.round) == "P" ? "Pre_" : QString(c.round) == "S" ? "Sem_" : "Qtr_";
        EXPECT_EQ(row.toInt(p + "heat"), 0) << c.round << c.rounds;
        EXPECT_EQ(row.toInt(p + "lane"), 0);
        EXPECT_EQ(row.toDouble(p + "Time"), 0);
        EXPECT_EQ(row.toInt(p + "place"), 0);
        EXPECT_EQ(row.text(p + "stat"), " ");
        EXPECT_EQ(row.toInt(p + "jdplace"), 0);
        EXPECT_EQ(row.toDouble(p + "agegrade"), 0);
        EXPECT_EQ(row.toInt(p + "points"), 5);       // points stay
        EXPECT_EQ(row.text(p + "wind"), "+1.2");     // so does the wind
        EXPECT_EQ(row.toBool("Scr_stat"), c.scratched);
        for (const char* field : {"Pre_stat", "Qtr_stat", "Sem_stat"}) {
            // The status of the cleared round itself was already checked to be blank.
            if (p.startsWith(QString(field).left(4)))
                continue;
            // The other rounds keep their "D", except the one that the case names for the "Z".
            EXPECT_EQ(row.text(field), c.zField && QString(field) == c.zField ? "Z" : "D") << field;
        }
        EXPECT_FLOAT_EQ(float(row.toDouble("Ev_score")), 6.0f);
        // The second score goes with the final: clearing the final sets it to 0, clearing another
        // round leaves 4. The first score stays in both cases.
        EXPECT_EQ(row.toDouble("JDEv_score"), QString(c.round) == "F" ? 0.0 : 4.0);
    }
}

// This differs from the unseeded final and semi-final above, where time, place and status are
// cleared as well. Here they stay, and no scratch is recorded.
TEST_F(ClearScratchedTest, WhileUnseededAPrelimScratchClearsOnlyHeatAndLane)
{
    ASSERT_TRUE(clear("P", 2, true));
    const db::Row row = entry(1);
    EXPECT_EQ(row.toInt("Pre_heat"), 0);
    EXPECT_EQ(row.toInt("Pre_lane"), 0);
    EXPECT_FLOAT_EQ(float(row.toDouble("Pre_Time")), 10.5f);
    EXPECT_EQ(row.text("Pre_stat"), "D");
    EXPECT_FALSE(row.toBool("Scr_stat"));
}

// The attempts are deleted by round letter. Clearing the final must leave the preliminary rows,
// and clearing the preliminaries must leave those of the final.
TEST_F(ClearScratchedTest, AScratchFromTheFinalDeletesTheFinalsAttemptsOnly)
{
    ASSERT_TRUE(clear("F", 2, false));
    EXPECT_EQ(attempts("F"), 0);
    EXPECT_EQ(attempts("P"), 2); // the preliminary series stays with the preliminary result
    fillRound();
    ASSERT_TRUE(clear("P", 2, false));
    EXPECT_EQ(attempts("F"), 2);
}

// A missing row and an unknown round letter both count as success, with no message shown.
TEST_F(ClearScratchedTest, NoRowOrAnotherLetterChangesNothing)
{
    EXPECT_TRUE(ClearScratchedResults(meet(), std::nullopt, "F", 1, "I", false, 0, prompt()));
    ASSERT_TRUE(clear("X", 2, false));
    EXPECT_EQ(entry(1).toInt("Fin_heat"), 2);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(ClearScratchedTest, ARelayHasNoAgeGradeAndNoAttempts)
{
    const qint64 relay = addRow("Relay", {{"Event_ptr", Event}, {"Team_no", 1}, {"Team_ltr", "A"}, {"Fin_heat", 1},
                                          {"Fin_Time", 40.1}, {"JDEv_score", 3.0}});
    // A relay is looked up by its own number, so the athlete number is 0.
    ASSERT_TRUE(ClearScratchedResults(meet(), FindEntryRecord(meet(), "R", 0, Event, qint32(relay), 0), "F", 1, "R",
                                      false, 0, prompt()));
    const auto row = meet().selectFirst("SELECT * FROM Relay WHERE Relay_no = ?", {relay});
    EXPECT_EQ(row->toInt("Fin_heat"), 0);
    EXPECT_TRUE(row->toBool("Scr_stat"));
    EXPECT_EQ(row->toDouble("JDEv_score"), 0.0);
    // The two final attempts belong to the athlete that fillRound() added, and scratching a relay
    // must not touch them.
    EXPECT_EQ(attempts("F"), 2);
}

// A sub-event loses its points, 700 here, whereas an ordinary entry keeps them. Athlete 1 has
// final attempts under both numbers, so the deletion has to compare the sub-event too.
TEST_F(ClearScratchedTest, ASubEventClearsItsPointsAndItsOwnAttempts)
{
    constexpr qint32 Sub = 40;
    addRow("Entrymulti", {{"Event_ptr", Event}, {"Mult_ptr", Sub}, {"Ath_no", 1}, {"Fin_heat", 1},
                          {"Fin_points", 700}, {"Fin_Time", 6.1}});
    addRow("SeriesHoriz", {{"Event_ptr", Event}, {"Mult_ptr", Sub}, {"Ath_no", 1}, {"Rnd_ltr", "F"},
                           {"Attempt_no", 1}, {"Res_dist", 6.1}});
    const auto row = FindEntryRecord(meet(), "I", 1, Event, 0, Sub);
    ASSERT_TRUE(row);
    ASSERT_TRUE(ClearScratchedResults(meet(), row, "F", 1, "I", false, Sub, prompt()));
    const auto multi = meet().selectFirst("SELECT * FROM Entrymulti WHERE Mult_ptr = ?", {Sub});
    EXPECT_EQ(multi->toInt("Fin_points"), 0);
    EXPECT_EQ(multi->toInt("Fin_heat"), 0);
    EXPECT_EQ(attempts("F"), 2); // the ordinary event's final attempts stay
    // The ordinary entry of the same athlete is not marked as scratched by the sub-event.
    EXPECT_FALSE(entry(1).toBool("Scr_stat"));
}

TEST_F(ClearScratchedTest, AFailureIsShownAndStoresNothing)
{
    // A sub-event row of a two-round event has no earlier round to mark.
    addRow("Entrymulti", {{"Event_ptr", Event}, {"Mult_ptr", 40}, {"Ath_no", 1}, {"Fin_heat", 1}});
    const auto row = FindEntryRecord(meet(), "I", 1, Event, 0, 40);
    EXPECT_FALSE(ClearScratchedResults(meet(), row, "F", 2, "I", false, 40, prompt()));
    // The text after this prefix depends on the error, so only the start is compared.
    EXPECT_TRUE(prompt().lastText().startsWith("Problem updating scratches "));
    // Heat 1 is still stored: the failure to mark an earlier round also undoes the clearing.
    EXPECT_EQ(meet().selectFirst("SELECT * FROM Entrymulti WHERE Mult_ptr = 40")->toInt("Fin_heat"), 1);
}

// The listing of the round counters.
class RoundListingTest : public HeatWriteBackTest {};

// In each listed row column 0 is the heat padded to five digits, column 1 the seed mark and
// columns 2 and up the competitors. The two flags before the meet admit starred entries and
// entries without a heat. The scratched athlete 4 appears with neither setting.
TEST_F(RoundListingTest, ListedEntriesCarryHeatKeyAndSeedMark)
{
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 1}, {"Pre_Time", 10.45}, {"Fin_heat", 5}});
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 2}, {"Fin_heat", 0}, {"Pre_Time", 10.5}});
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 3}, {"Fin_heat", 123}, {"Spec_stat", "*"}});
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 4}, {"Fin_heat", 1}, {"Scr_stat", true}});
    const auto entries = meet().select("SELECT * FROM Entry ORDER BY Event_ptr");
    // The mark is text in the chosen number format, so both decimal signs are tried.
    for (bool comma : {false, true}) {
        formats().decimalPoint = !comma;
        GridArray list;
        qint32 heats = 0, counted = 0;
        ASSERT_TRUE(CountRoundEntriesAndHeats(heats, counted, Event, "I", "F", 2, entries, {}, list, false, true,
                                              meet(), formats()));
        EXPECT_EQ(counted, 1); // the starred entry is left out; the one without heat listed, not counted
        // This is the highest heat number, not the number of heats in use: one counted entry in
        // heat 5 gives 5.
        EXPECT_EQ(heats, 5);
        ASSERT_EQ(list.lastRow(), 2);
        EXPECT_EQ(list.text(1, 0), "00005");
        // For the final of two rounds the mark comes from the preliminary time.
        EXPECT_EQ(list.text(1, 1), comma ? "10,45" : "10.45");
        EXPECT_EQ(list.text(1, 2), "1");
        EXPECT_EQ(list.text(1, 3), "0");
        EXPECT_EQ(list.text(2, 0), "00000");
        EXPECT_EQ(list.text(2, 1), comma ? "10,5" : "10.5");
        // Starred in, entries without a heat out.
        ASSERT_TRUE(CountRoundEntriesAndHeats(heats, counted, Event, "I", "F", 2, entries, {}, list = GridArray(),
                                              true, false, meet(), formats()));
        // The call assigned an empty grid to the list, so these are just the rows of heats 5 and
        // 123, not additions to the earlier two.
        ASSERT_EQ(list.lastRow(), 2);
        EXPECT_EQ(list.text(2, 0), "00123");
        // Athlete 3 has no preliminary time, which gives "0" and not an empty text.
        EXPECT_EQ(list.text(2, 1), "0");
        EXPECT_EQ(counted, 2);
    }
}

TEST_F(RoundListingTest, RelaysListTheirFirstFourLegsOfTheRound)
{
    const qint64 relay = addRow("Relay", {{"Event_ptr", Event}, {"Team_no", 1}, {"Fin_heat", 1}, {"Pre_Time", 42.0}});
    addRow("Relay", {{"Event_ptr", Event}, {"Team_no", 2}, {"Sem_heat", 1}});
    // Eight legs are stored, but the listing has room for four, in columns 2 to 5.
    for (int leg = 1; leg <= 8; ++leg)
        addRow("RelayNames", {{"Event_ptr", Event}, {"Relay_no", relay}, {"Ath_no", 100 + leg}, {"Pos_no", leg},
                              {"Event_round", "F"}});
    // Position 0 is no leg. If it were listed, 999 would push 101 out of column 2.
    addRow("RelayNames", {{"Event_ptr", Event}, {"Relay_no", relay}, {"Ath_no", 999}, {"Pos_no", 0},
                          {"Event_round", "F"}});
    const auto relays = meet().select("SELECT * FROM Relay ORDER BY Event_ptr");
    GridArray list;
    qint32 heats = 0, counted = 0;
    ASSERT_TRUE(CountRoundEntriesAndHeats(heats, counted, Event, "R", "F", 2, {}, relays, list, false, false,
                                          meet(), formats()));
    // The second relay has no heat in the final, so with the flag false it is left out.
    ASSERT_EQ(list.lastRow(), 1);
    EXPECT_EQ(list.text(1, 0), "00001");
    EXPECT_EQ(list.text(1, 1), "42");
    EXPECT_EQ(list.text(1, 2), "101");
    EXPECT_EQ(list.text(1, 5), "104");
    // A semi-final has no line-up: the legs stay "0".
    ASSERT_TRUE(CountRoundEntriesAndHeats(heats, counted, Event, "R", "S", 3, {}, relays, list = GridArray(), false,
                                          false, meet(), formats()));
    ASSERT_EQ(list.lastRow(), 1);
    // The line-up stored for the final must not be used for another round.
    EXPECT_EQ(list.text(1, 2), "0");
    EXPECT_EQ(counted, 1);
}

// The seed mark of a sub-event is the converted seed time of its own row, not a time of the
// combined event's entry.
TEST_F(RoundListingTest, ASubEventListsItsRowsWithTheirConvertedSeed)
{
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 1}});
    addRow("Entry", {{"Event_ptr", Event}, {"Ath_no", 2}});
    addRow("Entrymulti", {{"Event_ptr", Event}, {"Mult_ptr", 5}, {"Ath_no", 1}, {"Fin_heat", 2}, {"ConvSeed_time", 12.25}});
    addRow("Entrymulti", {{"Event_ptr", Event}, {"Mult_ptr", 5}, {"Ath_no", 2}, {"Fin_heat", 0}});
    const auto entries = meet().select("SELECT * FROM Entry ORDER BY Event_ptr");
    const auto multi = meet().select("SELECT * FROM Entrymulti ORDER BY Mult_ptr");
    GridArray list;
    qint32 heats = 0, counted = 0;
    ASSERT_TRUE(CountMultiEventEntriesAndHeats(heats, counted, Event, 5, multi, entries, list, false, formats()));
    // The athlete without a heat is counted here even though the list leaves the row out; the
    // ordinary counter above does not count such entries.
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(heats, 2);
    ASSERT_EQ(list.lastRow(), 1);
    EXPECT_EQ(list.text(1, 0), "00002");
    EXPECT_EQ(list.text(1, 1), "12.25");
    ASSERT_TRUE(CountMultiEventEntriesAndHeats(heats, counted, Event, 5, multi, entries, list = GridArray(), true,
                                               formats()));
    // With the flag set, the row without a heat is listed too, under the key 00000.
    EXPECT_EQ(list.lastRow(), 2);
    EXPECT_EQ(list.text(2, 0), "00000");
}

} // namespace
} // namespace velmora::test
