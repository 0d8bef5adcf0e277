// One round of an event or sub-event read from a real meet database.
#include "CommonMeetTest.h"

#include "common/EventRowReader.h"

using namespace velmora::common;

namespace velmora::test {
namespace {

// Each test writes its own rows with addEvent and addSubEvent and hands the returned row numbers
// to the reader. Settings and divisions are changed through settings() and services() before the
// read they are meant for.
class EventRowReaderTest : public CommonMeetTest {
protected:
    void SetUp() override
    {
        CommonMeetTest::SetUp();
        // Six lanes here against the eight in addEvent's row let finalLanes show its source: 8
        // comes from the row, 6 from the meet.
        settings().meet_numlanes = 6;
        settings().MeetKindLetter = QStringLiteral("T");
    }

    // A two-round 400 m dash for boys 13 to 14 with its fields as the event editor writes
    // them, changed by the given values.
    qint64 addEvent(const QVariantMap& changes = {})
    {
        QVariantMap values{
            {"Event_no", 12},       {"Event_ltr", "A"},     {"Ind_rel", "I"},        {"Event_sex", "B"},
            {"Event_gender", "M"},  {"Event_dist", 400.0},  {"Event_stroke", "A"},   {"Low_age", 13},
            {"High_Age", 14},       {"Multi_age", false},   {"Adv_How", "1"},        {"Trk_Field", "T"},
            {"Seed_Meas", "E"},     {"Res_Meas", "M"},      {"Event_rounds", 2},     {"Num_prelanes", 8},
            {"Num_finlanes", 8},    {"Finals_setup", "A"},  {"Heats_infinal", 1},    {"Heats_insemi", 2},
            {"Heats_inqtr", 4},     {"Std_lanes", "1"},     {"Preheat_order", "A"},  {"Finheat_order", "A"},
            {"Score_event", true},  {"Div_no", 0},          {"Relay_size", 4},       {"Event_Type", "F"},
            {"Rnd1_alleys", 0},     {"event_note", "Open"},
        };
        // insert replaces the value of a key already present and adds a new one such as Top_no1.
        // Keys are case-sensitive, so a change must spell the column exactly as above (High_Age,
        // event_note) to replace its default. An empty QVariant stands for a null field.
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            values.insert(it.key(), it.value());
        return addRow("Event", values);
    }

    // The row is tied to its event by eventPtr. Its note "Dec" differs from the event's "Open" and
    // it has no Seed_Meas, so a test can tell which of the two rows a value was taken from.
    qint64 addSubEvent(qint64 eventPtr, int number, double distance, const char* kind, const char* trackOrField)
    {
        return addRow("Eventmulti", {{"MultiEvent_no", number}, {"Event_ptr", eventPtr}, {"Multi_table", "2"},
                                     {"Event_dist", distance}, {"Event_stroke", kind}, {"Trk_Field", trackOrField},
                                     {"Res_Meas", "M"}, {"event_note", "Dec"}});
    }

    // Starts from a fresh description on every call, so nothing carries over from an earlier read.
    // Tests about kept or leftover values call ReadEventRow themselves with a description they
    // hold.
    EventRoundDescription read(qint64 eventPtr, const char* roundLetter, qint64 subEventPtr = 0)
    {
        EventRoundDescription round;
        ReadEventRow(meet(), qint32(eventPtr), qint32(subEventPtr), roundLetter, round, services());
        return round;
    }
};

TEST_F(EventRowReaderTest, AMissingEventLeavesTheDefaults)
{
    EventRoundDescription round;
    // These three values are set before the read to separate fields the reader resets from those
    // it leaves alone: distance and eventNote must lose them, runInLanes must keep its own.
    round.runInLanes = true;
    round.distance = 5;
    round.eventNote = "stale";
    ReadEventRow(meet(), 99, 0, "P", round, services());
    EXPECT_EQ(round.rounds, 1);
    EXPECT_EQ(round.lowAge, 0);
    // Ages 0 to 109 are the range for which FormatAgeGroup gives no age text unless the meet asks
    // for Open or Senior.
    EXPECT_EQ(round.highAge, 109);
    EXPECT_TRUE(round.runInLanes); // nothing decided it
    EXPECT_EQ(round.distance, 100.0f);
    EXPECT_EQ(round.kindCode, "A");
    EXPECT_EQ(round.gender, "M");
    EXPECT_EQ(round.eventNote, " ");
    EXPECT_EQ(round.relaySize, 4);
    EXPECT_EQ(round.trackOrField, "T");
    EXPECT_EQ(round.laneRule, "A");
    EXPECT_EQ(round.alleys, 4);
    EXPECT_EQ(round.heatsInSemis, 2);
    EXPECT_EQ(round.heatsInQuarters, 3);
    EXPECT_EQ(round.heatsInFinal, 1);
    EXPECT_EQ(round.nextRoundSize, 8);
    EXPECT_EQ(round.advanceText, " ");
    EXPECT_EQ(round.finalLanes, 6); // the meet's lanes
    EXPECT_EQ(round.divisionAbbr, "   ");
    EXPECT_EQ(round.scoringTable, "1");
    // ASSERT stops the test here if the bound is wrong, so that at(1) below is not asked for an
    // element that does not exist.
    ASSERT_EQ(round.windReadings.upperBound(), 1);
    EXPECT_EQ(round.windReadings.at(1), "-0.0");
}

TEST_F(EventRowReaderTest, AnEventRoundCarriesItsFields)
{
    const qint64 ptr = addEvent();
    const EventRoundDescription round = read(ptr, "P");
    EXPECT_EQ(round.rounds, 2);
    EXPECT_EQ(round.lowAge, 13);
    EXPECT_EQ(round.highAge, 14);
    EXPECT_EQ(round.gender, "M");
    EXPECT_EQ(round.distance, 400.0f);
    EXPECT_EQ(round.kindCode, "A");
    EXPECT_EQ(round.eventKindCode, "A");
    EXPECT_EQ(round.eventNo, 12);
    EXPECT_EQ(round.eventLetter, "A");
    EXPECT_EQ(round.eventType, "F");
    EXPECT_EQ(round.resultMeasure, "M");
    EXPECT_EQ(round.seedMeasure, "E");
    EXPECT_EQ(round.eventNote, "Open");
    EXPECT_TRUE(round.scored);
    EXPECT_FALSE(round.multiAge);
    EXPECT_EQ(round.finalLanes, 8);
    // The final has 8 lanes and 1 heat, so 8 x 1 = 8 go on from the preliminaries. The same 8
    // appears in the advance text.
    EXPECT_EQ(round.nextRoundSize, 8);
    // Adv_How "1" becomes kind "T", by time alone. AdvancementByPlaceAndTime covers "2", which
    // becomes "P".
    EXPECT_EQ(round.advanceKind, "T");
    EXPECT_EQ(round.advanceText, "Top 8 Advance by Time");
    EXPECT_TRUE(round.runInLanes);
    EXPECT_EQ(round.subEventNo, 0);

    EXPECT_EQ(read(ptr, "F").advanceText, " "); // the final advances nobody
    EXPECT_FALSE(read(addEvent({{"Event_dist", 1500.0}, {"Event_stroke", "B"}}), "P").runInLanes);
}

TEST_F(EventRowReaderTest, EmptyTextFieldsTakeTheirBlankForms)
{
    // A null is accepted in these columns, but not in every column: the last test shows a null
    // Event_gender ending the read with an error.
    const qint64 ptr = addEvent({{"Event_ltr", QVariant()}, {"Event_Type", QVariant()}, {"event_note", QVariant()},
                                 {"Trk_Field", QVariant()}, {"Div_no", QVariant()}, {"Num_finlanes", QVariant()}});
    const EventRoundDescription round = read(ptr, "P");
    EXPECT_EQ(round.eventLetter, " ");
    EXPECT_EQ(round.eventType, " ");
    // A null note in an existing row gives an empty string, while a missing row gives a single
    // blank. Letter and type turn into a blank in both places, so the two forms must not be
    // merged.
    EXPECT_EQ(round.eventNote, "");
    EXPECT_EQ(round.trackOrField, "");
    // The meet's 6 lanes do not step in for a null here; they are used when the event row itself
    // is missing.
    EXPECT_EQ(round.finalLanes, 0);
    EXPECT_FALSE(round.runInLanes);
}

TEST_F(EventRowReaderTest, RoadRacesTakeTheirFixedDistances)
{
    EXPECT_EQ(read(addEvent({{"Event_stroke", "J"}, {"Event_dist", 42195.0}}), "F").distance, 50000.0f);
    EXPECT_EQ(read(addEvent({{"Event_stroke", "I"}, {"Event_dist", 21097.5}}), "F").distance, 25000.0f);
}

TEST_F(EventRowReaderTest, LaneRuleLetterFromTheLaneAssignment)
{
    // The number picks the letter at that place in the alphabet, so "3" gives C and "7" gives G.
    // Null and "0" fall back to A, and "8" gives an empty rule rather than a next letter.
    const std::pair<QVariant, const char*> cases[] = {
        {"0", "A"}, {QVariant(), "A"}, {"1", "A"}, {"3", "C"}, {"6", "F"}, {"7", "G"}, {"8", ""},
    };
    for (const auto& [stdLanes, letter] : cases)
        EXPECT_EQ(read(addEvent({{"Std_lanes", stdLanes}}), "P").laneRule, QString::fromLatin1(letter)) << letter;
    // Under all-random lanes an 800 is not run in lanes, a 400 still is.
    EXPECT_FALSE(read(addEvent({{"Std_lanes", "3"}, {"Event_dist", 800.0}}), "P").runInLanes);
    EXPECT_TRUE(read(addEvent({{"Std_lanes", "3"}, {"Event_dist", 400.0}}), "P").runInLanes);
}

TEST_F(EventRowReaderTest, AlleysOfTheRound)
{
    // Four different values, so that the number read back names the column it came from.
    const QVariantMap alleys{{"Rnd1_alleys", 5}, {"Rnd2_alleys", 6}, {"Rnd3_alleys", 7}, {"Rnd4_alleys", 8}};
    struct Case {
        int rounds;
        const char* round;
        int expected;
    };
    // The column follows the place of the round within the event, not its letter. The final is the
    // second round of two and reads Rnd2_alleys (6), but the fourth of four and reads Rnd4_alleys
    // (8). Likewise the semi-final moves from Rnd2 to Rnd3 when quarter-finals are added.
    const Case cases[] = {
        {1, "F", 5}, {2, "P", 5}, {2, "F", 6}, {3, "P", 5}, {3, "S", 6}, {3, "F", 7},
        {4, "P", 5}, {4, "Q", 6}, {4, "S", 7}, {4, "F", 8},
    };
    for (const Case& c : cases) {
        QVariantMap values = alleys;
        values.insert("Event_rounds", c.rounds);
        EXPECT_EQ(read(addEvent(values), c.round).alleys, c.expected) << c.rounds << c.round;
    }
    // Zero and null both count as not set and give 4, the same value as for a missing event.
    EXPECT_EQ(read(addEvent({{"Event_rounds", 3}, {"Rnd3_alleys", 0}}), "F").alleys, 4);
    EXPECT_EQ(read(addEvent({{"Event_rounds", 3}, {"Rnd3_alleys", QVariant()}}), "F").alleys, 4);
}

TEST_F(EventRowReaderTest, AdvancementByPlaceAndTime)
{
    // The numbered columns belong to the round being left: with three rounds, Top_no1 and
    // Next_Best1 serve the preliminaries, Top_no2 and Next_Best2 the semi-finals. Final and
    // preliminary lanes differ (8 and 9) to show which one is multiplied.
    const qint64 ptr = addEvent({{"Event_rounds", 3}, {"Adv_How", "2"}, {"Top_no1", 2}, {"Next_Best1", 4},
                                 {"Top_no2", 3}, {"Next_Best2", 2}, {"Heats_infinal", 2}, {"Num_finlanes", 8},
                                 {"Num_prelanes", 9}, {"Heats_insemi", 2}});
    const EventRoundDescription semi = read(ptr, "S");
    EXPECT_EQ(semi.advanceKind, "P");
    EXPECT_EQ(semi.qualifiersPerHeat, 3);
    // 8 final lanes x 2 final heats = 16. The size comes from the room in the next round and not
    // from the qualifiers, which would be 2 heats x 3 + 2 = 8.
    EXPECT_EQ(semi.nextRoundSize, 16);
    EXPECT_EQ(semi.advanceText, "16 Advance:  Top 3 Each Heat plus Next 2 Best Times");

    const EventRoundDescription prelim = read(ptr, "P");
    EXPECT_EQ(prelim.qualifiersPerHeat, 2);
    EXPECT_EQ(prelim.nextRoundSize, 18); // lanes of the preliminaries times the semi-final heats
    EXPECT_EQ(prelim.advanceText, "18 Advance:  Top 2 Each Heat plus Next 4 Best Times");

    const EventRoundDescription final = read(ptr, "F");
    EXPECT_EQ(final.qualifiersPerHeat, 0);
    EXPECT_EQ(final.advanceText, " ");

    // With a fourth round the columns shift: Top_no2 now serves the quarter-finals and Top_no3 the
    // semi-finals. Sizes are 8 lanes x 4 quarter-final heats = 32, then 8 x 2 = 16, then 8 x 1 = 8
    // for the final, whose lanes and heat come from addEvent's defaults.
    const qint64 four = addEvent({{"Event_rounds", 4}, {"Adv_How", "2"}, {"Top_no2", 4}, {"Top_no3", 5},
                                  {"Next_Best3", 1}, {"Num_prelanes", 8}, {"Heats_inqtr", 4}, {"Heats_insemi", 2}});
    EXPECT_EQ(read(four, "P").nextRoundSize, 32);
    EXPECT_EQ(read(four, "Q").nextRoundSize, 16);
    EXPECT_EQ(read(four, "Q").qualifiersPerHeat, 4);
    EXPECT_EQ(read(four, "S").qualifiersPerHeat, 5);
    EXPECT_EQ(read(four, "S").advanceText, "8 Advance:  Top 5 Each Heat plus Next 1 Best Times");
}

TEST_F(EventRowReaderTest, FinalsAndHeatOrderSwitches)
{
    const EventRoundDescription round =
        read(addEvent({{"Finals_setup", "D"}, {"Finheat_order", "B"}, {"Preheat_order", "B"}, {"Multi_age", true}}),
             "P");
    EXPECT_TRUE(round.finalsScoredWithPrelims);
    EXPECT_TRUE(round.finalHeatOrderB);
    EXPECT_TRUE(round.prelimHeatOrderB);
    EXPECT_TRUE(round.multiAge);
    // The letters are compared with their case, so "d" and "b" leave the switches off.
    const EventRoundDescription lower = read(addEvent({{"Finals_setup", "d"}, {"Finheat_order", "b"}}), "P");
    EXPECT_FALSE(lower.finalsScoredWithPrelims);
    EXPECT_FALSE(lower.finalHeatOrderB);
}

TEST_F(EventRowReaderTest, SubEventsOfACombinedEvent)
{
    const qint64 decathlon = addEvent({{"Event_stroke", "1"}, {"Event_dist", 0.0}, {"Trk_Field", "M"}});
    const qint64 sprint = addSubEvent(decathlon, 1, 200, "A", "T");
    const qint64 middle = addSubEvent(decathlon, 10, 800, "B", "T");
    const qint64 jump = addSubEvent(decathlon, 2, 0, "M", "F");

    // One description serves all the reads below, so a value left behind by an earlier sub-event
    // would show up in a later check.
    EventRoundDescription round;
    ReadEventRow(meet(), qint32(decathlon), qint32(sprint), "F", round, services());
    EXPECT_TRUE(round.runInLanes);
    EXPECT_EQ(round.subEventNo, 1);
    EXPECT_EQ(round.distance, 200.0f);
    EXPECT_EQ(round.kindCode, "A");
    EXPECT_EQ(round.eventKindCode, "1");
    // The combined event's row says 4, yet a sub-event is read with no relay size.
    EXPECT_EQ(round.relaySize, 0);
    EXPECT_EQ(round.scoringTable, "2");
    // The event row has Seed_Meas "E" and the sub-event row has none, so "M" can only agree with
    // the sub-event's Res_Meas.
    EXPECT_EQ(round.seedMeasure, "M");
    EXPECT_EQ(round.eventNote, "Dec");
    EXPECT_EQ(round.lowAge, 13); // from the combined event
    EXPECT_EQ(round.eventNo, 12);

    ReadEventRow(meet(), qint32(decathlon), qint32(middle), "F", round, services());
    EXPECT_FALSE(round.runInLanes);
    EXPECT_EQ(round.subEventNo, 10);
    // Reading the sprint again turns runInLanes back on. Without this step the false after the
    // jump could be left over from the 800.
    ReadEventRow(meet(), qint32(decathlon), qint32(sprint), "F", round, services());
    ReadEventRow(meet(), qint32(decathlon), qint32(jump), "F", round, services());
    EXPECT_FALSE(round.runInLanes);
    EXPECT_EQ(round.trackOrField, "F");

    round.runInLanes = true;
    ReadEventRow(meet(), qint32(decathlon), 999, "F", round, services()); // no such sub-event
    EXPECT_TRUE(round.runInLanes);
    EXPECT_EQ(round.subEventNo, 0);
    // The jump's "M" from the read before must be gone: kindCode returns to its default, while
    // eventKindCode still comes from the combined event, which does exist.
    EXPECT_EQ(round.kindCode, "A");
    EXPECT_EQ(round.eventKindCode, "1");
}

TEST_F(EventRowReaderTest, DivisionAbbreviationInMeetsWithDivisionsByEvent)
{
    services().divisions.append(DivisionEntry{5, "JV", "Junior Varsity"});
    services().divisions.append(DivisionEntry{6, "VARSITY", "Varsity"});
    const qint64 jv = addEvent({{"Div_no", 5}});
    const qint64 varsity = addEvent({{"Div_no", 6}});
    const qint64 unknown = addEvent({{"Div_no", 9}});
    // The rows stay the same and only the meet type changes between reads. Type 1 gives three
    // blanks even for a known division; type 2 looks it up.
    settings().Meet_meettype = 1;
    EXPECT_EQ(read(jv, "P").divisionAbbr, "   ");
    settings().Meet_meettype = 2;
    // The abbreviation always fills three characters: "JV" is padded with a blank, "VARSITY" is
    // cut to "VAR", and an unknown number gives three blanks.
    EXPECT_EQ(read(jv, "P").divisionAbbr, "JV ");
    EXPECT_EQ(read(varsity, "P").divisionAbbr, "VAR");
    EXPECT_EQ(read(unknown, "P").divisionAbbr, "   ");
    EXPECT_EQ(read(jv, "P").divisionNo, 5);
}

TEST_F(EventRowReaderTest, ANullWhereAValueIsNeededFailsWithWhatWasReadKept)
{
    const qint64 ptr = addEvent({{"Event_gender", QVariant()}});
    EventRoundDescription round;
    // Caught by hand because the error's number is checked too, and the description must outlive
    // the failure to be inspected afterwards.
    try {
        ReadEventRow(meet(), qint32(ptr), 0, "P", round, services());
        FAIL() << "no failure";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), 94);
    }
    // Ages are read before the gender, the distance after it. The row holds 400, so 100 shows that
    // defaults are set before the first field is read. After a failure the description is
    // therefore a mix of row values and defaults.
    EXPECT_EQ(round.lowAge, 13);
    EXPECT_EQ(round.highAge, 14);
    EXPECT_EQ(round.distance, 100.0f); // not reached
}

} // namespace
} // namespace velmora::test
