/*
 * Builds event list rows from hand-made database rows and reads the cells back by column. Most
 * tests go through build(), which calls the plain or the combined-event builder; these append one
 * row per listed round and raise rowCount. The list, the tables, the switches and the row counter
 * live in the fixture and carry over from one build to the next, so expected row numbers depend on
 * the builds before them. The last tests sort the finished list and read a round back from its
 * row. All of them run with both decimal separators.
 */
#include "CommonTest.h"

#include "common/EventList.h"
#include "common/GridArray.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

using namespace velmora::common;
using namespace velmora::common::EventListColumn;

namespace velmora::test {
namespace {

// QVariantMap sorts by key, and keys() and values() come in that same order, so names and values
// stay paired. The fields do not keep the order in which they were written.
db::Row makeRow(const QVariantMap& fields)
{
    return db::Row(fields.keys(), fields.values());
}

// The default is event 12 with pointer 7, two rounds, 8 prelim lanes and 9 final lanes; many
// expected cells rest on these numbers. QVariant() stands for a null column.
db::Row eventRow(QVariantMap overrides = {})
{
    QVariantMap fields{
        {"Event_no", 12},           {"Event_ltr", QVariant()},  {"Event_ptr", qint64(7)},
        {"Ind_rel", "I"},           {"Event_sex", "B"},         {"Event_gender", "M"},
        {"Event_dist", 100.0f},     {"Event_stroke", "A"},      {"Low_age", 0},
        {"High_Age", 109},          {"Multi_age", QVariant()},  {"Res_Meas", "M"},
        {"Event_rounds", 2},        {"Num_prelanes", 8},        {"Num_finlanes", 9},
        {"Heats_infinal", 1},       {"Std_lanes", "3"},         {"Preheat_order", "R"},
        {"Finheat_order", "S"},     {"Score_event", true},      {"Div_no", QVariant()},
        {"Relay_size", QVariant()}, {"Event_Type", QVariant()}, {"event_note", QVariant()},
    };
    // Keys are case-sensitive: an override must use the exact spelling, such as "High_Age" beside
    // "Low_age", or it adds a second field and the default stays.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        fields[it.key()] = it.value();
    return makeRow(fields);
}

// Quarter and semi heats are fixed at 0, so these entries take part only in the first round and
// the final.
db::Row entryRow(qint64 eventPtr, int preHeat, int finHeat, bool scratched = false)
{
    return makeRow({{"Event_ptr", eventPtr}, {"Scr_stat", scratched}, {"Alt_stat", false},
                    {"Pre_heat", preHeat}, {"Qtr_heat", 0}, {"Sem_heat", 0}, {"Fin_heat", finHeat}});
}

// The second argument is the sub-event pointer, 0 for a plain event. The alternate number and
// letter are QVariants so that they can be null.
db::Row sessionItem(qint64 eventPtr, qint64 multiPtr, const char* round, QVariant altNo, QVariant altLtr)
{
    return makeRow({{"Event_ptr", eventPtr}, {"Multi_ptr", multiPtr}, {"Sess_rnd", round},
                    {"AltEvent_no", altNo}, {"AltEvent_ltr", altLtr}});
}

// The defaults list every round. A test that wants only some rounds turns off the first switch and
// sets one of the others.
struct Switches {
    bool all = true;
    bool round1 = false;
    bool finals = false;
    bool prelims = false;
};

class EventListTest : public SeparatorTest {
protected:
    void SetUp() override
    {
        SeparatorTest::SetUp();
        // Rows 1 to 40 and columns 0 to 29. The builders do not enlarge the array, so a test that
        // needs more rows must raise the bound here.
        list.redim(1, 40, 0, 29);
        services().divisions.append({2, "V", "Varsity"});
    }
    // The rounds and status words that one build adds, as "P:Done F:Un-Seeded".
    QString build(const db::Row& event, const QString& status, int rounds, Switches s = {},
                  qint32 subEventPtr = 0, const QString& filter = "X", bool multi = false,
                  const db::Row* subEvent = nullptr)
    {
        // The builders raise rowCount before they fill a row, so the new rows start one above the
        // old count. If a build adds none, the loop below does not run and the result is an empty
        // string.
        const int first = rowCount + 1;
        if (multi)
            BuildEventListMulti(rowCount, status, rounds, "H", event, list, subEvent, tables, s.all, s.round1,
                                s.finals, s.prelims, subEventPtr, filter, countEntries, services());
        else
            BuildEventList(rowCount, status, rounds, "P", event, list, tables, s.all, s.round1, s.finals,
                           s.prelims, subEventPtr, filter, countEntries, services());
        QStringList added;
        for (int r = first; r <= rowCount; ++r)
            added << list.text(r, Round) + ":" + list.text(r, StatusWord);
        return added.join(' ');
    }

    GridArray list;
    // Passed to the builders by reference and never reset by build(), so a second build continues
    // below the first.
    qint32 rowCount = 0;
    EventListTables tables;
    bool countEntries = false; // event rows carry their numbers of entries and heats
};

// A status digit means that round is seeded, a letter from A on that it is done: with two rounds
// "1" lists only the seeded prelims, "A" adds an un-seeded final, "2" a seeded one and "B" a
// finished one. "S" marks the last round as scored, and an empty status counts every round as
// done. Round counts of 0 and 5 give no rows.
TEST_P(EventListTest, RoundsFollowTheStatusAndTheSwitches)
{
    const db::Row event = eventRow();
    struct Case {
        const char* status;
        int rounds;
        Switches switches;
        const char* filter;
        const char* rows;
    };
    Switches finalsOnly{false, false, true, false};
    // The only round of a one-round event is a final: it is listed as a first round but not as a
    // prelim.
    Switches round1Only{false, true, false, false};
    Switches prelimsOnly{false, false, false, true};
    // Switches and filter only narrow the rounds already reached. "A" with three rounds has not
    // reached the final, so the finals switch yields nothing, while "C" with four rounds has.
    // Filter "X" lets all rounds through and "S" only the semis.
    const Case cases[] = {
        {"1", 0, {}, "X", ""},
        {"1", 5, {}, "X", ""},
        {"U", 1, {}, "X", "F:Un-Seeded"},
        {"1", 1, {}, "X", "F:Seeded"},
        {"A", 1, {}, "X", "F:Done"},
        {"S", 1, {}, "X", "F:Scored"},
        {"1", 2, {}, "X", "P:Seeded"},
        {"A", 2, {}, "X", "P:Done F:Un-Seeded"},
        {"2", 2, {}, "X", "P:Done F:Seeded"},
        {"B", 2, {}, "X", "P:Done F:Done"},
        {"S", 2, {}, "X", "P:Done F:Scored"},
        {"A", 3, finalsOnly, "X", ""},
        {"A", 3, {}, "X", "P:Done S:Un-Seeded"},
        {"B", 3, {}, "X", "P:Done S:Done F:Un-Seeded"},
        {"3", 4, {}, "X", "P:Done Q:Done S:Seeded"},
        {"C", 4, finalsOnly, "X", "F:Un-Seeded"},
        {"", 4, {}, "X", "P:Done Q:Done S:Done F:Done"},
        {"", 1, round1Only, "X", "F:Done"},
        {"1", 1, round1Only, "X", "F:Seeded"},
        {"1", 1, prelimsOnly, "X", ""},
        {"A", 2, round1Only, "X", "P:Done"},
        {"1", 3, {}, "S", ""},
        {"B", 3, {}, "S", "S:Done"},
    };
    // All cases append to the same list, 30 rows in total, which fits the 40 set up. A further
    // case with more than ten rows would throw.
    for (const Case& c : cases)
        EXPECT_EQ(build(event, c.status, c.rounds, c.switches, 0, c.filter), QString::fromLatin1(c.rows))
            << "status '" << c.status << "', " << c.rounds << " rounds, filter " << c.filter;
}

TEST_P(EventListTest, AnEventRowCarriesTheEventFields)
{
    // Status "A" with two rounds gives row 1 for the finished prelims and row 2 for the un-seeded
    // final. The distance of 0.5 makes the decimal separator visible in the title and in the
    // distance cell.
    build(eventRow({{"Event_ltr", "A"}, {"Event_dist", 0.5f}}), "A", 2);
    ASSERT_EQ(rowCount, 2);
    EXPECT_FALSE(list.boolean(1, Tick));
    EXPECT_EQ(list.text(1, ShownNumber), "12A");
    // Comes from the "P" that build() passes to the plain builder; the combined builder gets "H"
    // and writes "Heats".
    EXPECT_EQ(list.text(1, ListKind), "Perf");
    EXPECT_EQ(list.text(1, Title), local("Boys 0.5 Meter Dash"));
    EXPECT_EQ(list.text(1, EventPtr), "7");
    EXPECT_EQ(list.text(1, Rounds), "2");
    EXPECT_EQ(list.text(1, EventGender), "M");
    EXPECT_EQ(list.text(1, Distance), local("0.5"));
    EXPECT_EQ(list.text(1, KindCode), "A");
    EXPECT_EQ(list.text(1, IndRel), "I");
    EXPECT_EQ(list.text(1, EventStatus), "A");
    EXPECT_EQ(list.text(1, RoundStatus), "D");
    EXPECT_EQ(list.text(2, RoundStatus), "N");
    EXPECT_EQ(list.text(1, Lanes), "8"); // prelims
    EXPECT_EQ(list.text(2, Lanes), "9"); // the final of a two-round event
    EXPECT_EQ(list.text(1, HeatOrder), "R");
    EXPECT_EQ(list.text(2, HeatOrder), "S");
    // The lane order number becomes a letter by position: 3 gives C.
    EXPECT_EQ(list.text(1, LaneOrder), "C");
    EXPECT_EQ(list.text(1, HeatsInFinal), "1");
    EXPECT_EQ(list.text(1, Entries), "0");
    EXPECT_EQ(list.text(1, Heats), "0");
    EXPECT_TRUE(list.boolean(1, Scored));
    EXPECT_FALSE(list.boolean(1, MultiAge));
    EXPECT_EQ(list.text(1, LowAge), "0");
    EXPECT_EQ(list.text(1, HighAge), "109");
    EXPECT_EQ(list.text(1, EventSex), "B");
    EXPECT_EQ(list.text(1, RelaySize), "0");
    // This column has two uses: the plain builder stores the measure here, the combined builder
    // the sub-event pointer.
    EXPECT_EQ(list.text(1, MeasureOrSubEvent), "M");
    // The key is the number padded to five digits, the letter or a blank, two digits for the
    // sub-event, and the round. The final is written as T because F would sort before the P of the
    // prelims.
    EXPECT_EQ(list.text(1, SortKey), "00012A00P");
    EXPECT_EQ(list.text(2, SortKey), "00012A00T");

    build(eventRow({{"Event_rounds", 1}}), "1", 1);
    EXPECT_EQ(list.text(3, Lanes), "8"); // a one-round event uses its prelim lanes
    EXPECT_EQ(list.text(3, SortKey), "00012 00T");
}

TEST_P(EventListTest, LaneOrderLetterAndKeys)
{
    // Null and 0 fall back to A, 7 is G, and 8 has no letter.
    const std::pair<QVariant, const char*> lanes[] = {
        {"0", "A"}, {QVariant(), "A"}, {"1", "A"}, {"7", "G"}, {"8", ""},
    };
    for (const auto& [stdLanes, letter] : lanes) {
        build(eventRow({{"Std_lanes", stdLanes}, {"Event_rounds", 1}}), "1", 1);
        EXPECT_EQ(list.text(rowCount, LaneOrder), QString::fromLatin1(letter));
    }
    build(eventRow({{"Event_no", 12345}, {"Event_rounds", 1}}), "1", 1);
    EXPECT_EQ(list.text(rowCount, SortKey), "12345 00T"); // kept whole: it sorts after event 999
    EXPECT_EQ(list.text(rowCount, ShownNumber), "12345");
}

TEST_P(EventListTest, AlternateNumbersWhenTheMeetShowsThem)
{
    // Two items match the final of event 7, and the first one, 5B, must win over 9C. The prelim
    // item has the alternate number 0, which leaves the event's own number in place.
    tables.sessionItems = {sessionItem(7, 0, "P", 0, QVariant()), sessionItem(7, 0, "F", 5, "B"),
                           sessionItem(7, 0, "F", 9, "C")};
    const db::Row event = eventRow();
    build(event, "A", 2);
    EXPECT_EQ(list.text(2, ShownNumber), "12"); // the switch is off
    settings().showAlternate_EventNumbers = true;
    build(event, "A", 2);
    EXPECT_EQ(list.text(3, ShownNumber), "12"); // alternate number 0
    EXPECT_EQ(list.text(3, SortKey), "00012 00P");
    EXPECT_EQ(list.text(4, ShownNumber), "5B"); // the first matching item
    // A key built from an alternate number ends after the sub-event digits, without a round
    // letter.
    EXPECT_EQ(list.text(4, SortKey), "00005B00");
}

TEST_P(EventListTest, DivisionsOfBothBuilders)
{
    settings().Meet_meettype = 3;
    const db::Row noDivision = eventRow({{"Event_rounds", 1}});
    const db::Row allDivisions = eventRow({{"Event_rounds", 1}, {"Div_no", 0}});
    const db::Row varsity = eventRow({{"Event_rounds", 1}, {"Div_no", 2}});

    // These events have one round, so each build adds one row and rowCount points to it.
    build(noDivision, "1", 1);
    EXPECT_EQ(list.text(rowCount, DivisionAbbr), " ");
    EXPECT_EQ(list.text(rowCount, DivisionNo), "0");
    build(noDivision, "1", 1, {}, 0, "X", true);
    EXPECT_EQ(list.text(rowCount, DivisionAbbr), " ");
    EXPECT_EQ(list.text(rowCount, DivisionNo), "0");

    // Division 0 is where the builders differ: the plain one leaves the abbreviation empty, the
    // combined one writes a blank. A null division gives a blank in both.
    build(allDivisions, "1", 1);
    EXPECT_EQ(list.text(rowCount, DivisionAbbr), "");
    build(allDivisions, "1", 1, {}, 0, "X", true);
    EXPECT_EQ(list.text(rowCount, DivisionAbbr), " ");

    build(varsity, "1", 1, {}, 0, "X", true);
    EXPECT_EQ(list.text(rowCount, DivisionAbbr), "V");
    EXPECT_EQ(list.text(rowCount, DivisionNo), "2");
    EXPECT_EQ(list.text(rowCount, Title), "Boys 100 Meter Dash Varsity");
    // The combined builder was given no sub-event, so the column shows 0 and not the measure M.
    EXPECT_EQ(list.text(rowCount, MeasureOrSubEvent), "0");
}

TEST_P(EventListTest, EntriesAndHeatsAreCountedOnRequest)
{
    // Event 7 has four entries, one of them scratched, between entries of other events that must
    // not be counted. The three live ones are in prelim heats 1, 2 and 3. Only one live entry has
    // a final heat, since the other finalist is the scratched one.
    tables.entries = {entryRow(3, 1, 0), entryRow(7, 1, 0), entryRow(7, 2, 1), entryRow(7, 3, 1, true),
                      entryRow(7, 3, 0), entryRow(9, 1, 1)};
    const db::Row event = eventRow();
    build(event, "2", 2);
    EXPECT_EQ(list.text(2, Entries), "0");
    countEntries = true;
    build(event, "2", 2);
    EXPECT_EQ(list.text(3, Entries), "3"); // every live entry of the first round
    EXPECT_EQ(list.text(3, Heats), "3");
    EXPECT_EQ(list.text(4, Entries), "1"); // the live entries placed in the final
    EXPECT_EQ(list.text(4, Heats), "1");
    // Pointer 8 falls between the stored 7 and 9, so the search must end without a match and not
    // count a neighbour.
    build(eventRow({{"Event_ptr", qint64(8)}, {"Event_rounds", 1}}), "1", 1);
    EXPECT_EQ(list.text(5, Entries), "0"); // no entry at all
}

TEST_P(EventListTest, CombinedEventsListTheirSubEvents)
{
    services().setEventName(QLatin1Char('1'), "Decathlon");
    const db::Row decathlon = eventRow({{"Event_no", 30}, {"Event_ptr", qint64(40)}, {"Event_stroke", "1"},
                                        {"Event_rounds", 1}, {"Event_sex", "M"}, {"Event_dist", 0.0f}});
    const db::Row longJump = makeRow({{"Mult_ptr", qint64(3)}, {"MultiEvent_no", 2}, {"Event_dist", 0.0f},
                                      {"Event_stroke", "M"}, {"Res_Meas", "M"}, {"event_note", QVariant()},
                                      {"Num_finlanes", 1}, {"Finheat_order", "O"}, {"Std_lanes", "2"}});
    // Two live entries and one scratched, so the sub-event row must show 2.
    tables.entries = {entryRow(40, 0, 0), entryRow(40, 0, 0), entryRow(40, 0, 0, true)};
    // Heat 5 belongs to sub-event 2. If the pointer were ignored, the heats of sub-event 3 would
    // show 5 and not 2.
    tables.multiEntries = {makeRow({{"Mult_ptr", qint64(2)}, {"Fin_heat", 5}}),
                           makeRow({{"Mult_ptr", qint64(3)}, {"Fin_heat", 1}}),
                           makeRow({{"Mult_ptr", qint64(3)}, {"Fin_heat", 2}})};
    tables.sessionItems = {sessionItem(40, 1, "F", 31, QVariant())};

    build(decathlon, "1", 1, {}, 0, "X", true);
    build(decathlon, "A", 1, {}, 3, "F", true, &longJump);
    ASSERT_EQ(rowCount, 2);
    // The combined event itself has 00 where its sub-event has 03, so its own row sorts directly
    // above.
    EXPECT_EQ(list.text(1, SortKey), "00030 00T");
    EXPECT_EQ(list.text(2, SortKey), "00030 03T");
    EXPECT_LT(list.text(1, SortKey), list.text(2, SortKey));
    EXPECT_EQ(list.text(2, Round), "F");
    EXPECT_EQ(list.text(2, Title), "Decathlon: #2 Men Long Jump");
    EXPECT_EQ(list.text(2, KindCode), "M");
    EXPECT_EQ(list.text(2, IndRel), "I");
    EXPECT_EQ(list.text(2, Lanes), "1");
    EXPECT_EQ(list.text(2, LaneOrder), "B");
    EXPECT_EQ(list.text(2, HeatOrder), "O");
    EXPECT_EQ(list.text(2, HeatsInFinal), "1");
    EXPECT_EQ(list.text(2, RelaySize), "0");
    EXPECT_EQ(list.text(2, MeasureOrSubEvent), "3");
    EXPECT_EQ(list.text(2, ListKind), "Heats");
    // Counted whatever the switch says: the live entries of the combined event.
    EXPECT_EQ(list.text(2, Entries), "2");
    EXPECT_EQ(list.text(2, Heats), "2");

    // The combined event's own row showing its first sub-event's alternate number.
    settings().showAlternate_EventNumbers = true;
    // A sub-event pointer of -1 asks for the alternate number of the first sub-event, here 31. The
    // pointer itself is not stored: both the key and the sub-event column show 0.
    build(decathlon, "1", 1, {}, -1, "X", true);
    EXPECT_EQ(list.text(3, ShownNumber), "31");
    EXPECT_EQ(list.text(3, SortKey), "00031 00");
    EXPECT_EQ(list.text(3, MeasureOrSubEvent), "0");
}

TEST_P(EventListTest, ASubEventPointerOnlyCountsForOneRound)
{
    tables.sessionItems = {sessionItem(7, 4, "P", 5, "A")};
    settings().showAlternate_EventNumbers = true;
    // With two rounds the pointer 4 is ignored: the keys keep 00, and the alternate number 5A of
    // that sub-event is not used. The one-round build below puts 04 into its key.
    build(eventRow(), "A", 2, {}, 4);
    EXPECT_EQ(list.text(1, SortKey), "00012 00P");
    EXPECT_EQ(list.text(2, SortKey), "00012 00T");
    build(eventRow({{"Event_rounds", 1}}), "1", 1, {}, 4);
    EXPECT_EQ(list.text(3, SortKey), "00012 04T");
}

TEST_P(EventListTest, ARowPastTheArrayEndsTheBuild)
{
    // Room for a single row, while the build needs two.
    list.redim(1, 1, 0, 29);
    EXPECT_THROW(build(eventRow(), "A", 2), std::out_of_range);
    // A caller that catches the exception is left with a count one above the last row stored.
    EXPECT_EQ(rowCount, 2); // the failing row was counted
    EXPECT_EQ(list.text(1, Round), "P");
}

TEST_P(EventListTest, SortedByKeyTheRoundsOfAnEventFollowEachOther)
{
    build(eventRow({{"Event_no", 12}, {"Event_ptr", qint64(1)}}), "A", 2);
    build(eventRow({{"Event_no", 3}, {"Event_ptr", qint64(2)}, {"Event_rounds", 1}}), "1", 1);
    build(eventRow({{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_ptr", qint64(3)}, {"Event_rounds", 1}}), "1", 1);
    // The unused rows are cut off first; their empty keys would otherwise be sorted in among the
    // real ones.
    list.redimPreserve(rowCount);
    XArraySort().Sort(list, SortKey);
    QStringList order;
    for (int r = 1; r <= rowCount; ++r)
        order << list.text(r, ShownNumber) + list.text(r, Round);
    // The blank after the number sorts before a letter, so both rounds of event 12 come before
    // 12A. The padding puts 3 ahead of 12, which plain text order would not.
    EXPECT_EQ(order, QStringList({"3F", "12P", "12F", "12AF"}));
    XArraySort().Sort(list, SortKey, "desc");
    EXPECT_EQ(list.text(1, ShownNumber), "12A");
    EXPECT_EQ(list.text(1, EventPtr), "3"); // whole rows move
}

TEST_P(EventListTest, ARoundIsReadBackFromItsRow)
{
    // Status "U" lists only the prelims of the two rounds, so this event takes row 1 and the next
    // one row 2.
    build(eventRow({{"Event_ptr", qint64(44)}}), "U", 2);
    build(eventRow({{"Event_rounds", 1}}), "S", 1);
    bool unseeded = false;
    qint32 eventPtr = 0;
    QString round, indRel, label, number, eventTitle;
    int rounds = 0;
    bool scored = false;
    ASSERT_TRUE(GetEventRoundFromList(1, list, unseeded, eventPtr, round, indRel, rounds, label, number,
                                      eventTitle, scored, services()));
    EXPECT_TRUE(unseeded);
    EXPECT_EQ(eventPtr, 44);
    EXPECT_EQ(round, "P");
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(label, "Preliminaries");
    EXPECT_EQ(eventTitle, "Boys 100 Meter Dash");
    EXPECT_TRUE(scored);
    // The same variables are used again, so the call must set unseeded back to false and not
    // merely leave it alone.
    ASSERT_TRUE(GetEventRoundFromList(2, list, unseeded, eventPtr, round, indRel, rounds, label, number,
                                      eventTitle, scored, services()));
    EXPECT_FALSE(unseeded);
    EXPECT_EQ(label, "Finals");
    // Row 99 lies outside the 40 rows of the array; the result is false, not an exception.
    EXPECT_FALSE(GetEventRoundFromList(99, list, unseeded, eventPtr, round, indRel, rounds, label, number,
                                       eventTitle, scored, services()));
}

VELMORA_WITH_BOTH_SEPARATORS(EventListTest);

} // namespace
} // namespace velmora::test
