/*
 * Checks the in-memory helpers around the heat array: sort keys, number reading, the scoring-group
 * look-up, reading an event's round from a list, lane ranges, blank-lane rows, the status-code
 * table and relay line heights. A test builds a small grid, calls a free function that writes its
 * results into reference arguments, and compares those arguments and the returned flag. Settings,
 * prompt and services come from the base fixture and are read during the call, so a test changes
 * them beforehand. Grid rows count from 1 and columns from 0, while the Qt lists that fill them
 * count from 0.
 */
#include "CommonTest.h"

#include "common/EventList.h"
#include "common/HeatArray.h"
#include "common/HeatRows.h"
#include "common/CompetitorGroup.h"
#include "common/XArraySort.h"

using namespace velmora::common;
using namespace velmora::common::HeatColumn;

namespace velmora::test {
namespace {

class HeatArrayTest : public CommonTest {};

// The key is compared as text, so both parts need a fixed width. Heat 12 lane 3 becomes 00012
// followed by 00003. Blanks around a number are dropped, and an empty heat or lane counts as 0.
TEST_F(HeatArrayTest, TheSortKeyPadsHeatAndLaneToFiveDigits)
{
    const struct {
        const char* heat;
        const char* lane;
        const char* key;
    } cases[] = {
        {"1", "1", "0000100001"}, {"1", "4", "0000100004"}, {"12", "3", "0001200003"},
        {" 2 ", "10", "0000200010"}, {"1000", "1", "0100000001"}, {"", "", "0000000000"},
        {"32767", "32767", "3276732767"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeatSortKey(c.heat, c.lane), c.key) << c.heat << "/" << c.lane;
    // Heat 2 lane 10 before heat 12 lane 3; lane 9 before lane 10 of a heat; heat 999 before
    // heat 1000 and the highest heat a round can hold.
    EXPECT_LT(HeatSortKey("2", "10"), HeatSortKey("12", "3"));
    // Unpadded, "10" would sort before "9", because text is compared character by character.
    EXPECT_LT(HeatSortKey("1", "9"), HeatSortKey("1", "10"));
    EXPECT_LT(HeatSortKey("999", "8"), HeatSortKey("1000", "1"));
    EXPECT_LT(HeatSortKey("1000", "999"), HeatSortKey("1000", "1000"));
    // HeatBeyondAll at lane 1 must still give a key above the largest heat with the largest lane,
    // so rows put there sort to the end.
    EXPECT_LT(HeatSortKey(32767, 32767), HeatSortKey(HeatBeyondAll, 1));
    // The overloads for numbers and for text must agree, or keys made in the two ways could not be
    // sorted together.
    EXPECT_EQ(HeatSortKey(7, 3), HeatSortKey("7", "3"));
}

// Reading skips blanks in front and stops at the first character that is no digit, so " 12abc"
// gives 12. Text that starts with a letter, a lone blank and an invalid variant all give 0 instead
// of an error.
TEST_F(HeatArrayTest, LeadingNumbersReadAsTheColumnsOfOccupiedRows)
{
    EXPECT_EQ(leadingNumber(QString(" ")), 0);
    EXPECT_EQ(leadingNumber(QVariant()), 0);
    EXPECT_EQ(leadingNumber(QString(" 12abc")), 12);
    EXPECT_EQ(leadingNumber(QString("x12")), 0);
    EXPECT_EQ(leadingNumber(QVariant(qint64(345))), 345);
}

// The three layouts of the scoring-group array.
GridArray groupArray(const QList<QStringList>& rows)
{
    // All layouts share columns 0 to 8. A shorter list leaves the columns to its right unset.
    GridArray groups(1, int(rows.size()), 0, 8);
    for (int r = 0; r < rows.size(); ++r) {
        // List index 0 goes to grid row 1, while columns keep their index.
        for (int c = 0; c < rows[r].size(); ++c)
            groups.set(r + 1, c, rows[r][c]);
    }
    return groups;
}

// Keeps the five output texts together with the returned flag. The texts can be filled even when
// ok is false, so ok has to be looked at first.
struct GroupResult {
    bool ok;
    QString divisionGroup, ageGroup, lowAge, highAge, divisionName;
};

class ScoringGroupTest : public CommonTest {
protected:
    // Low and high are the age range of the event, and age is that of the competitor. The meet
    // type and class are not parameters: they come from settings(), so a test sets them before
    // calling.
    GroupResult find(bool multiAge, const GridArray& groups, int low, int high, const QString& kind,
                     const QString& division, const QString& gender, int age)
    {
        GroupResult r;
        r.ok = gDivgrpAgegrpLowageHighage(r.divisionGroup, r.ageGroup, r.lowAge, r.highAge, r.divisionName,
                                          multiAge, groups, low, high, kind, division, gender, age, settings(),
                                          prompt());
        return r;
    }
    // The checks are non-fatal, so one wrong result shows all its differing fields at once. The
    // reported position is in this helper, not in the calling test.
    void expect(const GroupResult& r, const char* div, const char* ageGroup, const char* low, const char* high,
                const char* name)
    {
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.divisionGroup, div);
        EXPECT_EQ(r.ageGroup, ageGroup);
        EXPECT_EQ(r.lowAge, low);
        EXPECT_EQ(r.highAge, high);
        EXPECT_EQ(r.divisionName, name);
    }
};

// With multiAge false in a standard meet the row is not used: its group 7 and ages 13 to 14 do not
// show up, and the result is 1, 1, 0, 109 and a blank division name.
TEST_F(ScoringGroupTest, AStandardMeetWithOneAgeRangeKeepsTheDefaults)
{
    settings().Meet_meettype = 1;
    const GridArray groups = groupArray({{"7", "13", "14", "", "", " "}});
    expect(find(false, groups, 13, 14, "I", "JV", " ", 13), "1", "1", "0", "109", " ");
}

TEST_F(ScoringGroupTest, MultiAgeGroupsInAStandardMeetBringTheAgeIntoTheEventsRange)
{
    settings().Meet_meettype = 1;
    const GridArray groups = groupArray({{"1", "13", "13", "", "", " "}, {"2", "14", "14", "", "", " "}});
    // An age outside the event's range is looked up as the high age, not as the nearest bound: 12
    // in an event for 13 to 14 counts as 14 and finds the second row.
    expect(find(true, groups, 13, 14, "I", "", " ", 12), "1", "2", "14", "14", " ");
    expect(find(true, groups, 13, 14, "I", "", " ", 13), "1", "1", "13", "13", " ");
}

TEST_F(ScoringGroupTest, AMastersRelayInAnOpenEventKeepsItsOwnAge)
{
    const GridArray groups = groupArray({{"1", "0", "119", "", "", " "}, {"2", "120", "159", "", "", " "},
                                         {"3", "160", "199", "", "", " "}});
    // Without a row that contains 160 the look-up has nothing to match, which shows whether the
    // age was really kept.
    const GridArray noOldGroup = groupArray({{"1", "0", "119", "", "", " "}, {"2", "120", "159", "", "", " "}});
    settings().Meet_class = 6;
    expect(find(true, groups, 0, 109, "R", "", " ", 160), "1", "3", "160", "199", " ");
    // The high age tells the two outcomes apart: 109 is the default for no match, while 119 would
    // mean that the age was lowered to 109 and matched row 1.
    expect(find(true, noOldGroup, 0, 109, "R", "", " ", 160), "1", "1", "0", "109", " ");
    // An event for ages 30 and over brings the relay back to 109.
    expect(find(true, groups, 30, 109, "R", "", " ", 160), "1", "1", "0", "119", " ");
    // In any other meet class the age becomes 109.
    settings().Meet_class = 3;
    expect(find(true, groups, 0, 109, "R", "", " ", 160), "1", "1", "0", "119", " ");
}

// The multi-age flag also decides where the columns are. With it, the division is in column 6 and
// its name in column 7; without it, the division is in column 2. The gender key is in column 5
// both times.
TEST_F(ScoringGroupTest, DivisionMeetsMatchDivisionGenderAndAge)
{
    settings().Meet_meettype = 3;
    const GridArray multi = groupArray({{"1", "13", "14", "", "", " ", "V", "Varsity"},
                                        {"2", "15", "16", "", "", " ", "JV", "Junior Varsity"},
                                        {"3", "13", "14", "", "", " ", "JV", "Junior Varsity"}});
    expect(find(true, multi, 13, 16, "I", "JV", " ", 15), "2", "2", "15", "16", "Junior Varsity");
    // The division is trimmed before it is compared. Row 1 has the same ages 13 to 14 but another
    // division, so the search has to go on to row 3.
    expect(find(true, multi, 13, 16, "I", " JV ", " ", 14), "3", "3", "13", "14", "Junior Varsity");
    // One age range: division and gender key decide, the age is not looked at.
    settings().Meet_meettype = 4;
    const GridArray single = groupArray({{"1", "5", "V", "Varsity", "", "M"}, {"2", "6", "JV", "JV", "", "F"},
                                         {"3", "6", "JV", "JV", "", "M"}});
    // Row 2 has the right division but the wrong gender key. The match in row 3 supplies just the
    // division group; age group, ages and name keep their defaults.
    expect(find(false, single, 13, 14, "I", "JV", "M", 99), "3", "1", "0", "109", " ");
    // An unknown division is no error: the call succeeds and all five defaults remain.
    expect(find(false, single, 13, 14, "I", "X", "M", 13), "1", "1", "0", "109", " ");
}

// In a standard meet the key "M " is not equal to "M", so row 1 is passed over and row 2 gives age
// group 2. In a division meet the same key matches.
TEST_F(ScoringGroupTest, AGenderKeyWithABlankMatchesOnlyInDivisionMeets)
{
    const GridArray standard = groupArray({{"1", "0", "109", "", "", "M "}, {"2", "0", "109", "", "", "M"}});
    settings().Meet_meettype = 1;
    expect(find(true, standard, 0, 109, "I", "", "M", 20), "1", "2", "0", "109", " ");
    settings().Meet_meettype = 3;
    // Group 4 differs from the default 1, so a missed match could not pass for a hit.
    const GridArray divisions = groupArray({{"4", "0", "109", "", "", "M ", "V", "Varsity"}});
    expect(find(true, divisions, 0, 109, "I", "V", "M", 20), "4", "4", "0", "109", "Varsity");
}

TEST_F(ScoringGroupTest, AnArrayWithoutTheColumnsOfItsLayoutIsReported)
{
    settings().Meet_meettype = 3;
    // Columns 0 to 2 are too few for the multi-age layout of a division meet, which needs the
    // division in column 6.
    GridArray narrow(1, 1, 0, 2);
    narrow.set(1, 0, QString("1"));
    const GroupResult r = find(true, narrow, 0, 109, "I", "V", " ", 12);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(prompt().lastText().startsWith("Function gDivgrpAgegrpLowageHighage caused an error: "));
    // The division group holds 1 although the call failed, so a filled output does not mean
    // success.
    EXPECT_EQ(r.divisionGroup, "1");
}

// Event-round rows of an event list.
class EventRoundTest : public CommonTest {
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        list.redim(1, 1, 0, 29);
        // The blanks must come before the named columns are set, or they would overwrite them.
        for (int c = 0; c <= 29; ++c)
            list.set(1, c, QString(" "));
        setRow("U", "44", "P", "I", "2");
        list.set(1, EventListColumn::ShownNumber, QString("12A"));
        list.set(1, EventListColumn::Title, QString("Boys 100 Meter Dash"));
        // Scored is stored as a bool, unlike the other cells, which are text.
        list.set(1, EventListColumn::Scored, true);
    }
    // Replaces the five cells that the cases vary. Number, title and the scored flag stay as
    // SetUp() left them. The round count is passed as text so that a case can leave it empty.
    void setRow(const char* status, const char* ptr, const char* round, const char* indRel, const char* rounds)
    {
        list.set(1, EventListColumn::EventStatus, QString(status));
        list.set(1, EventListColumn::EventPtr, QString(ptr));
        list.set(1, EventListColumn::Round, QString(round));
        list.set(1, EventListColumn::IndRel, QString(indRel));
        list.set(1, EventListColumn::Rounds, QString(rounds));
    }
    // The outputs are members, so after a failed read they still hold what an earlier read or
    // their initial value put there. The tests use this to see how far a read got.
    bool read()
    {
        return GetEventRoundFromList(1, list, unseeded, eventPtr, round, indRel, rounds, label, number, title,
                                     scored, services());
    }
    GridArray list;
    bool unseeded = true;
    qint32 eventPtr = 0;
    // The label starts as "old", which no round yields, so a label that was not assigned can be
    // told from one that was blanked.
    QString round, indRel, label = "old", number, title;
    int rounds = 0;
    bool scored = false;
};

// The number of rounds is passed on but does not change the label: S is a semifinal in a meet
// event of three or of four rounds, and F is the final with one round or four.
TEST_F(EventRoundTest, TheRoundLetterAloneChoosesTheLabel)
{
    const struct {
        const char* round;
        const char* rounds;
        const char* label;
    } cases[] = {
        {"P", "2", "Preliminaries"}, {"Q", "4", "Quarterfinals"}, {"S", "4", "Semifinals"},
        {"S", "3", "Semifinals"},    {"F", "1", "Finals"},        {"F", "4", "Finals"},
    };
    for (const auto& c : cases) {
        setRow("1", "44", c.round, "R", c.rounds);
        // A fatal check, because after a failed read the outputs would still be those of the
        // previous case.
        ASSERT_TRUE(read()) << c.round;
        EXPECT_EQ(label, c.label) << c.round << c.rounds;
        EXPECT_EQ(round, c.round);
        EXPECT_EQ(rounds, QString(c.rounds).toInt());
        EXPECT_EQ(indRel, "R");
        EXPECT_EQ(eventPtr, 44);
        EXPECT_EQ(number, "12A");
        EXPECT_EQ(title, "Boys 100 Meter Dash");
        EXPECT_TRUE(scored);
    }
}

// The status is compared as it stands, with no trimming and no change of case, so " U" and "u"
// both count as seeded.
TEST_F(EventRoundTest, OnlyAnExactCapitalUSaysUnseeded)
{
    const struct {
        const char* status;
        bool unseeded;
    } cases[] = {{"U", true}, {"u", false}, {" U", false}, {"1", false}, {"A", false}, {"S", false}};
    for (const auto& c : cases) {
        setRow(c.status, "44", "F", "I", "2");
        ASSERT_TRUE(read());
        EXPECT_EQ(unseeded, c.unseeded) << c.status;
    }
}

// The cells are read in order, and the empty round count stops the read. Status, event pointer,
// round and the individual or relay letter are stored by then; the label comes later.
TEST_F(EventRoundTest, AnEmptyRoundCountFailsAndKeepsWhatWasRead)
{
    setRow("U", "44", "S", "I", "");
    EXPECT_FALSE(read());
    EXPECT_TRUE(unseeded);
    EXPECT_EQ(eventPtr, 44);
    EXPECT_EQ(round, "S");
    EXPECT_EQ(indRel, "I");
    EXPECT_EQ(label, "old"); // not reached
    // An empty event pointer fails in the same way as an empty round count.
    setRow("U", "", "S", "I", "3");
    EXPECT_FALSE(read());
    // Row 2 lies outside the one-row list and gives false, not an exception that leaves the
    // function.
    EXPECT_FALSE(GetEventRoundFromList(2, list, unseeded, eventPtr, round, indRel, rounds, label, number, title,
                                       scored, services()));
}

// The label is blanked before the look-up, so a failed look-up leaves " " and not the "old" of the
// fixture. The reader turns the missing label into false, whereas GetFinalsLabel lets the
// exception through.
TEST_F(EventRoundTest, AMissingLabelFailsWithTheLabelBlank)
{
    services().labels.remove("l_semifinals");
    setRow("1", "44", "S", "I", "3");
    EXPECT_FALSE(read());
    EXPECT_EQ(label, " ");
    services().labels["l_finals"] = "Finales";
    EXPECT_EQ(GetFinalsLabel(services()), "Finales");
    services().labels.remove("l_finals");
    EXPECT_THROW(GetFinalsLabel(services()), std::exception);
}

// Empty lanes, the empty first heat and the status-code table.
class HeatRowsTest : public CommonTest {
protected:
    // Builds one row for each heat and lane pair. Row r gets competitor 100 + r, so a row can be
    // recognised after sorting has moved it.
    static HeatArray occupied(const QList<QPair<int, int>>& heatLanes)
    {
        HeatArray heats(1, int(heatLanes.size()), 0, HeatArrayLastColumn);
        for (int r = 1; r <= heatLanes.size(); ++r) {
            for (int c = 0; c <= HeatArrayLastColumn; ++c)
                heats.set(r, c, QString(" "));
            heats.set(r, Heat, QString::number(heatLanes[r - 1].first));
            heats.set(r, Lane, QString::number(heatLanes[r - 1].second));
            heats.set(r, Competitor, QString::number(100 + r));
            // The key is made from the two cells, so heat and lane have to be set first.
            heats.set(r, SortKey, HeatSortKey(heats.text(r, Heat), heats.text(r, Lane)));
        }
        return heats;
    }
    // The values that every blank row of the round repeats. setFlags decides whether the flag
    // columns become false or stay blank.
    static EmptyLaneRound roundOf(bool setFlags)
    {
        EmptyLaneRound round;
        round.eventPtr = 7;
        round.eventNumber = "3";
        round.indRel = "I";
        round.title = "Girls 100 Meter Dash";
        round.round = "F";
        round.roundLabel = "Finals";
        round.setFlags = setFlags;
        return round;
    }
};

// Low starts at 10 and high at 0, and each lane can lower the one or raise the other. Lanes 11 and
// 12 therefore give 10 to 12, and no lanes give 10 to 0. The count limits how much of the order is
// read: the first four of 4, 5, 3, 6, 2, 7, 1, 8 span 3 to 6.
TEST_F(HeatRowsTest, TheLaneRangeStartsFromTenAndZero)
{
    const struct {
        QStringList order;
        int count;
        int low;
        int high;
    } cases[] = {
        {{"4", "5", "3", "6", "2", "7", "1", "8"}, 8, 1, 8},
        {{"3", "4", "5", "6"}, 4, 3, 6},
        {{}, 0, 10, 0},
        {{"11", "12"}, 2, 10, 12},
        {{"4", "5", "3", "6", "2", "7", "1", "8"}, 4, 3, 6},
    };
    for (const auto& c : cases) {
        // Starting from -1 proves that the function sets both values itself, even for an empty
        // order.
        int low = -1, high = -1;
        EXPECT_TRUE(GetLaneRange(low, high, c.order, c.count));
        EXPECT_EQ(low, c.low) << c.order.join(',').toStdString();
        EXPECT_EQ(high, c.high);
    }
    int low = 0, high = 0;
    // A count larger than the list and a lane that is no number both fail.
    EXPECT_FALSE(GetLaneRange(low, high, QStringList{"1", "2"}, 3));
    EXPECT_FALSE(GetLaneRange(low, high, QStringList{"1", "x"}, 2));
    EXPECT_TRUE(GetLaneRange(low, high, QList<int>{2, 7}, 2));
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 7);
}

TEST_F(HeatRowsTest, EmptyLanesFillEveryHeatAndSortIntoPlace)
{
    HeatArray heats = occupied({{1, 4}, {1, 5}, {2, 3}});
    qint32 count = 3;
    // Two heats of eight lanes make 16 rows; three are occupied, so 13 are added.
    ASSERT_TRUE(AddEmptyLaneRows(1, 2, 1, 8, count, heats, roundOf(true)));
    EXPECT_EQ(count, 16);
    EXPECT_EQ(heats.lastRow(), 16);
    // New rows are appended at the end, so the array has to be sorted by key before rows follow
    // heat and lane.
    XArraySort().Sort(heats, SortKey);
    for (int r = 1; r <= 16; ++r) {
        // Eight rows belong to a heat: row 9 gives 8 / 8 + 1 = heat 2 and 8 % 8 + 1 = lane 1.
        const int heat = (r - 1) / 8 + 1;
        const int lane = (r - 1) % 8 + 1;
        EXPECT_EQ(heats.text(r, SortKey), HeatSortKey(QString::number(heat), QString::number(lane)));
        EXPECT_EQ(heats.text(r, Heat), QString::number(heat));
        EXPECT_EQ(heats.text(r, Lane), QString::number(lane));
    }
    // A blank row: the round's identity, the key, "0" seed and false flags; no competitor.
    const int blank = 1; // heat 1 lane 1
    EXPECT_EQ(heats.text(blank, Competitor), " ");
    EXPECT_EQ(heats.text(blank, SeedText), "0");
    EXPECT_EQ(heats.text(blank, EventPtr), "7");
    EXPECT_EQ(heats.text(blank, EventNumber), "3");
    EXPECT_EQ(heats.text(blank, Title), "Girls 100 Meter Dash");
    EXPECT_EQ(heats.text(blank, Round), "F");
    EXPECT_EQ(heats.text(blank, RoundLabel), "Finals");
    EXPECT_EQ(heats.value(blank, Disqualified), QVariant(false));
    EXPECT_EQ(heats.value(blank, Exhibition), QVariant(false));
    // Heat 1 lane 4 was taken, so its row is still that of the first competitor and no blank was
    // added beside it.
    EXPECT_EQ(heats.text(4, Competitor), "101");
}

TEST_F(HeatRowsTest, FullHeatsAndEmptyRangesAddNothing)
{
    HeatArray heats = occupied({{1, 1}, {1, 2}});
    qint32 count = 2;
    ASSERT_TRUE(AddEmptyLaneRows(1, 1, 1, 2, count, heats, roundOf(false)));
    EXPECT_EQ(count, 2);
    // The range 10 to 0 is what GetLaneRange gives for an empty lane order; it must add no rows.
    ASSERT_TRUE(AddEmptyLaneRows(1, 1, 10, 0, count, heats, roundOf(false)));
    EXPECT_EQ(count, 2);
    // Without set flags the flag columns keep their blank.
    ASSERT_TRUE(AddEmptyLaneRows(2, 2, 1, 1, count, heats, roundOf(false)));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(heats.text(3, Disqualified), " ");
    EXPECT_EQ(heats.text(3, SortKey), "0000200001");
}

// Five digits for the heat leave room for 1000 without making the key longer, so it still sorts
// after 999.
TEST_F(HeatRowsTest, AHeatOfFourDigitsKeepsTheKeysWidthAndItsPlaceAfterHeat999)
{
    HeatArray heats = occupied({{1, 1}});
    qint32 count = 1;
    ASSERT_TRUE(AddEmptyLaneRows(1000, 1000, 1, 1, count, heats, roundOf(false)));
    EXPECT_EQ(heats.text(2, SortKey), "0100000001");
    EXPECT_LT(HeatSortKey(999, 1), heats.text(2, SortKey));
    heats = occupied({{12, 2}});
    // The assignment inside the call resets the counter for the new array and then passes the
    // variable itself by reference.
    ASSERT_TRUE(AddEmptyLaneRows(12, 12, 3, 3, count = 1, heats, roundOf(false)));
    EXPECT_EQ(heats.text(2, SortKey), "0001200003");
}

TEST_F(HeatRowsTest, AHeatCellThatIsNoNumberStopsWithTheRowsAddedSoFar)
{
    HeatArray heats = occupied({{1, 2}});
    qint32 count = 1;
    ASSERT_TRUE(AddEmptyLaneRows(1, 1, 1, 1, count, heats, roundOf(false)));
    heats.set(1, Heat, QString("x"));
    // The call meets the "x" in row 1 and fails. The blank row from the first call stays, and the
    // counter still agrees with the last row.
    EXPECT_FALSE(AddEmptyLaneRows(1, 1, 3, 3, count, heats, roundOf(false)));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(heats.lastRow(), 2);
}

TEST_F(HeatRowsTest, TheEmptyHeatOneIsFilledLaneByLane)
{
    // The two old rows must disappear, which the last row of 1 confirms.
    HeatArray heats = occupied({{3, 3}, {4, 4}}); // an earlier round still in the array
    ASSERT_TRUE(CreateEmptyHeatOne(heats, HeatArrayLastColumn, "P", "5A", "Boys Mile Run", 12, "R", prompt()));
    EXPECT_EQ(heats.lastRow(), 1);
    EXPECT_EQ(heats.lastColumn(), 46);
    EXPECT_EQ(heats.text(1, Heat), "1");
    EXPECT_EQ(heats.text(1, Lane), "1");
    EXPECT_EQ(heats.text(1, SortKey), "0000100001");
    EXPECT_EQ(heats.text(1, EventPtr), "12");
    EXPECT_EQ(heats.text(1, IndRel), "R");
    EXPECT_EQ(heats.text(1, Round), "P");
    EXPECT_EQ(heats.text(1, EventNumber), "5A");
    EXPECT_EQ(heats.text(1, Title), "Boys Mile Run");
    EXPECT_EQ(heats.text(1, Mark), " ");
    // The competitor cell is left unset, not filled with a blank as the mark is.
    EXPECT_FALSE(heats.value(1, Competitor).isValid());
    // The counter still says 0: the first blank row takes row 1 and the heat gets one row a lane.
    qint32 count = 0;
    EmptyLaneRound round = roundOf(false);
    ASSERT_TRUE(AddEmptyLaneRows(1, 1, 1, 4, count, heats, round));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(heats.lastRow(), 4);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(heats.text(r, Lane), QString::number(r));
    // With columns up to 5 there is no room for the fields of a heat row, so the call fails and
    // shows a message.
    EXPECT_FALSE(CreateEmptyHeatOne(heats, 5, "P", "5A", "x", 12, "I", prompt()));
    EXPECT_EQ(prompt().lastText(), "Problem creating an empty heat one");
}

TEST_F(HeatRowsTest, TheStatusCodeTableRanksItsLookUps)
{
    GridArray table;
    ASSERT_TRUE(InitStatusCodeTable(table));
    ASSERT_TRUE(InitStatusCodeTable(table)); // twice gives the same cells
    EXPECT_EQ(table.lastRow(), 11);
    EXPECT_EQ(table.lastColumn(), 2);
    // Finds the row whose first two columns equal the pair and returns its third. A pair without a
    // row gives "none", which no rank can be confused with.
    auto rank = [&](const QString& first, const QString& second) {
        for (int r = 1; r <= 11; ++r) {
            if (table.text(r, 0) == first && table.text(r, 1) == second)
                return table.text(r, 2);
        }
        return QString("none");
    };
    EXPECT_EQ(rank(" ", "N"), "2");
    EXPECT_EQ(rank(" ", "Z"), "4");
    EXPECT_EQ(rank(" ", " "), "none");
    EXPECT_EQ(rank(" ", "B"), "none");
    EXPECT_EQ(rank("L", " "), "1");
    EXPECT_EQ(rank("Y", "X"), "3");
    EXPECT_EQ(rank("S", "B"), "1");
}

// With one column, legs 1 to 4 share a line of 0.89 and legs 5 to 8 another, so names in legs 2
// and 6 add 1.78. With two or three columns each pair of legs has a line of 1.0: legs 1, 3 and 5
// add 3.0. Names made of blanks count as absent.
TEST_F(HeatRowsTest, RelayLegNamesAddTheirLines)
{
    const struct {
        int columns;
        std::array<QString, 8> legs;
        float added;
    } cases[] = {
        {1, {}, 0.0f},
        {2, {"", "  ", "", "", "", "", "", ""}, 0.0f},
        {1, {"Ann", "", "", "Bea", "", "", "", ""}, 0.89f},
        {1, {"", "Ann", "", "", "", "Bea", "", ""}, 1.78f},
        {2, {"Ann", "", "Bea", "", "Cid", "", "", ""}, 3.0f},
        {3, {"A", "B", "C", "D", "E", "F", "G", "H"}, 4.0f},
        {3, {"", "", "", "", "", "", "", "   "}, 0.0f},
    };
    for (const auto& c : cases) {
        // The height starts at 2 to show that lines are added to it and do not replace it.
        float height = 2.0f;
        AddRelayNameLines(height, c.columns, c.legs);
        EXPECT_NEAR(height, 2.0f + c.added, 1e-5) << c.columns;
    }
}

} // namespace
} // namespace velmora::test
