/*
 * Loads performance lists for small meets and checks the order, numbering and texts of the rows. A
 * test adds an event, enters athletes or relays and calls list(), which clears the former result,
 * selects the entries and hands them to LoadPerformanceListEntries; column() then reads one column
 * for comparison. Settings and meet are shared within a test, so later lists see what earlier
 * steps changed. Expected marks are written with a point, and locals() converts them for the run
 * with a comma.
 */
#include "CommonMeetTest.h"

#include "common/EventTitles.h"
#include "common/PerformanceList.h"
#include "platform/db/Database.h"

using namespace velmora::common;
using namespace velmora::common::HeatColumn;

namespace velmora::test {
namespace {

// Performance lists over a small meet, with a decimal point and with a comma.
class PerformanceListTest : public CommonMeetTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CommonMeetTest::SetUp();
        formats().decimalPoint = GetParam();
        team = addRow("Team", {{"Team_name", "Owls"}, {"Team_abbr", "OWL"}, {"Team_region", 1}});
        // Only the two regions below may exist, because the split by region and the unassigned
        // case depend on which numbers have a row.
        meet().execute("DELETE FROM Regions");
        addRow("Regions", {{"Reg_no", 1}, {"Reg_abbr", "E"}, {"Reg_name", "East"}});
        addRow("Regions", {{"Reg_no", 2}, {"Reg_abbr", "W"}, {"Reg_name", "West"}});
    }
    QString local(QString text)
    {
        if (!formats().decimalPoint)
            text.replace('.', ',');
        return text;
    }
    qint32 addEvent(const QVariantMap& fields = {})
    {
        // An entry of fields replaces the default with the same key. Event_no is 1 unless
        // overridden, so tests tell their events apart by the returned row number.
        QVariantMap event{{"Event_no", 1},       {"Ind_rel", "I"},  {"Event_gender", "F"}, {"Event_stroke", "A"},
                          {"Event_dist", 100.0}, {"Low_age", 0},    {"High_Age", 109},     {"Trk_Field", "T"},
                          {"Seed_Meas", "M"},    {"Res_Meas", "M"}, {"Event_rounds", 1}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            event[it.key()] = it.value();
        return qint32(addRow("Event", event));
    }
    // An athlete entered with a seed mark (0: none) and further entry fields.
    qint64 enter(qint32 event, const QString& last, double mark, QVariantMap fields = {}, QVariantMap athlete = {})
    {
        athlete["Last_name"] = last;
        athlete["First_name"] = "Pat";
        athlete["Ath_Sex"] = athlete.value("Ath_Sex", "F");
        athlete["Team_no"] = athlete.value("Team_no", team);
        const qint64 athNo = addRow("Athlete", athlete);
        fields["Event_ptr"] = event;
        fields["Ath_no"] = athNo;
        // A mark of 0 writes no seed columns. Otherwise a value already in fields wins: a mark of
        // 10.0 with ActualSeed_time 11.0 gives a converted mark of 10.0 beside an entered one of
        // 11.0.
        if (mark > 0) {
            fields["ConvSeed_time"] = fields.value("ConvSeed_time", mark);
            fields["ActualSeed_time"] = fields.value("ActualSeed_time", mark);
        }
        addRow("Entry", fields);
        return athNo;
    }
    bool list(qint32 event, PerformanceListRequest request = {}, const QString& kind = "I")
    {
        request.eventPtr = event;
        request.kind = kind;
        if (request.roundLetter.isEmpty())
            request.roundLetter = "F";
        request.eventNumber = "1";
        request.title = "Title";
        // Rows and count are members, so they are emptied here; after a failed load a test would
        // otherwise still see the previous list.
        rows = HeatArray();
        count = 0;
        const auto entries = meet().select(QString("SELECT * FROM ") + (kind == "R" ? "Relay" : "Entry") +
                                           " WHERE Event_ptr = ?", {event});
        return LoadPerformanceListEntries(entries, RoundPeople::load(meet()), rows, count, request, meet(),
                                          services(), prompt());
    }
    QStringList column(int c)
    {
        QStringList texts;
        // The row count is checked before lastRow() is asked, so a list without rows gives no
        // texts.
        for (int r = 1; rows.rowCount() > 0 && r <= rows.lastRow(); ++r)
            texts << rows.text(r, c);
        return texts;
    }
    QStringList locals(QStringList texts)
    {
        for (QString& t : texts)
            t = local(t);
        return texts;
    }
    PerformanceListRequest order(int sortOrder, bool ranks = false)
    {
        PerformanceListRequest request;
        request.sortOrder = sortOrder;
        request.showRanks = ranks;
        return request;
    }
    qint64 team = 0;
    HeatArray rows;
    qint32 count = 0;
};

VELMORA_WITH_BOTH_SEPARATORS(PerformanceListTest);

// An entry without a time keeps 0.00 in SeedText and shows NT. As a plain number 0 would be the
// fastest, yet it counts as the worst: last in order 1, first in order 2.
TEST_P(PerformanceListTest, TimesBestToWorstAndBack)
{
    const qint32 event = addEvent();
    enter(event, "A", 10.45);
    enter(event, "B", 10.12);
    enter(event, "C", 0);
    ASSERT_TRUE(list(event, order(1)));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(column(SeedText), locals({"10.12", "10.45", "0.00"}));
    EXPECT_EQ(column(SeedShown), locals({"10.12", "10.45", "NT"}));
    EXPECT_EQ(column(Lane), QStringList({"1", "2", "3"}));
    ASSERT_TRUE(list(event, order(2)));
    EXPECT_EQ(column(SeedText), locals({"0.00", "10.45", "10.12"}));
}

TEST_P(PerformanceListTest, FieldMarksBestToWorstAndBack)
{
    // The larger mark is the better one here, and a missing mark again counts as worst. Its text
    // depends on the event: NH for K, ND for M.
    for (const char* kind : {"M", "K"}) {
        const qint32 event = addEvent({{"Trk_Field", "F"}, {"Event_stroke", kind}});
        enter(event, "A", 5.85);
        enter(event, "B", 6.20);
        enter(event, "C", 0);
        ASSERT_TRUE(list(event, order(1)));
        EXPECT_EQ(column(SeedText), locals({"6.20", "5.85", "0.00"}));
        EXPECT_EQ(rows.text(3, SeedShown), QString(kind) == "K" ? "NH" : "ND");
        ASSERT_TRUE(list(event, order(2)));
        EXPECT_EQ(column(SeedText), locals({"0.00", "5.85", "6.20"}));
    }
}

TEST_P(PerformanceListTest, EqualMarksShareARankAndCommaMarksKeepTheirOwn)
{
    const qint32 event = addEvent();
    enter(event, "A", 10.12);
    enter(event, "B", 10.30);
    enter(event, "C", 10.12);
    ASSERT_TRUE(list(event, order(1, true)));
    // Two equal marks share rank 1 and the next entry is third. Without ranks the rows are simply
    // numbered.
    EXPECT_EQ(column(Lane), QStringList({"1", "1", "3"}));
    ASSERT_TRUE(list(event, order(1, false)));
    EXPECT_EQ(column(Lane), QStringList({"1", "2", "3"}));
    // Field marks that differ only after the separator are different marks in either separator.
    const qint32 field = addEvent({{"Trk_Field", "F"}, {"Event_stroke", "M"}});
    enter(field, "D", 6.20);
    enter(field, "E", 6.85);
    ASSERT_TRUE(list(field, order(1, true)));
    EXPECT_EQ(column(SeedText), locals({"6.85", "6.20"}));
    EXPECT_EQ(column(Lane), QStringList({"1", "2"}));
    // A key read only up to the separator would be 6 for both marks and give them the same rank.
    EXPECT_NE(rows.text(1, SortKey), rows.text(2, SortKey));
}

TEST_P(PerformanceListTest, WorstToBestWithRanksCountsFromTheBest)
{
    const qint32 event = addEvent();
    enter(event, "A", 10.12);
    enter(event, "B", 10.30);
    enter(event, "C", 10.45);
    // Ranks count from the best mark even though it is listed last: 10.12 is number 1 on the third
    // row.
    ASSERT_TRUE(list(event, order(2, true)));
    EXPECT_EQ(column(SeedText), locals({"10.45", "10.30", "10.12"}));
    EXPECT_EQ(column(Lane), QStringList({"3", "2", "1"}));
    const qint32 field = addEvent({{"Trk_Field", "F"}, {"Event_stroke", "O"}});
    enter(field, "D", 40.5);
    enter(field, "E", 52.25);
    ASSERT_TRUE(list(field, order(2, true)));
    EXPECT_EQ(column(SeedText), locals({"40.50", "52.25"}));
    EXPECT_EQ(column(Lane), QStringList({"2", "1"}));
}

// Names compare without regard to case, since by character code moore would follow Young.
// Competitor numbers compare as numbers, as texts would put 105 before 12 and 7. An athlete
// without a number comes first.
TEST_P(PerformanceListTest, NamesAndCompetitorNumbersOrderTheOtherLists)
{
    const qint32 event = addEvent();
    enter(event, "Young", 10.0, {}, {{"Comp_no", 105}});
    enter(event, "Adams", 11.0, {}, {{"Comp_no", 7}});
    enter(event, "moore", 12.0, {}, {{"Comp_no", 12}});
    enter(event, "Baker", 13.0);
    ASSERT_TRUE(list(event, order(3)));
    EXPECT_EQ(column(SeedText), locals({"11.00", "13.00", "12.00", "10.00"}));
    ASSERT_TRUE(list(event, order(4)));
    EXPECT_EQ(column(CompNo), QStringList({" ", "7", "12", "105"}));
}

// Without declarations, choice 1 drops scratches and alternates and choice 2 lists just those.
// With declarations only Dec_stat decides, so C is in choice 1 although an alternate.
TEST_P(PerformanceListTest, TheEntriesChoiceSelectsTheFirstRound)
{
    const qint32 event = addEvent();
    enter(event, "A", 10.0);
    enter(event, "B", 11.0, {{"Scr_stat", true}});
    enter(event, "C", 12.0, {{"Alt_stat", true}, {"Dec_stat", "D"}});
    enter(event, "D", 13.0, {{"Dec_stat", "D"}});
    const struct {
        bool declarations;
        int choice;
        QStringList marks;
    } cases[] = {
        {false, 0, {"10.00", "11.00", "12.00", "13.00"}}, {false, 1, {"10.00", "13.00"}},
        {false, 2, {"11.00", "12.00"}},                   {true, 1, {"12.00", "13.00"}},
        {true, 2, {"10.00", "11.00"}},
    };
    for (const auto& c : cases) {
        settings().use_declarationmethod = c.declarations;
        PerformanceListRequest request = order(1);
        request.entriesChoice = c.choice;
        ASSERT_TRUE(list(event, request));
        EXPECT_EQ(column(SeedText), locals(c.marks)) << c.declarations << c.choice;
    }
}

// The marks come from Pre_Time, as these entries have no seed. C with status Q and D with heat 0
// are in none of the lists, and B with status S is left out of choice 1 and is the one entry of
// choice 2. A choice that matches nobody still loads successfully, with a count of 0.
TEST_P(PerformanceListTest, ALaterRoundListsByThePreviousRound)
{
    const qint32 event = addEvent({{"Event_rounds", 2}});
    enter(event, "A", 0, {{"Pre_heat", 1}, {"Pre_Time", 10.5}, {"Pre_stat", " "}});
    enter(event, "B", 0, {{"Pre_heat", 1}, {"Pre_Time", 10.6}, {"Pre_stat", "S"}});
    enter(event, "C", 0, {{"Pre_heat", 1}, {"Pre_Time", 10.7}, {"Pre_stat", "Q"}});
    enter(event, "D", 0, {{"Pre_heat", 0}, {"Pre_Time", 10.8}});
    const struct {
        bool declarations;
        int choice;
        QStringList marks;
    } cases[] = {
        {false, 0, {"10.50", "10.60"}}, {false, 1, {"10.50"}}, {false, 2, {"10.60"}},
        {true, 0, {"10.50", "10.60"}},  {true, 1, {}},         {true, 2, {}},
    };
    for (const auto& c : cases) {
        settings().use_declarationmethod = c.declarations;
        PerformanceListRequest request = order(1);
        request.entriesChoice = c.choice;
        request.rounds = 2;
        ASSERT_TRUE(list(event, request));
        EXPECT_EQ(column(SeedText), locals(c.marks)) << c.declarations << c.choice;
        EXPECT_EQ(count, c.marks.size());
    }
}

TEST_P(PerformanceListTest, StatusTextsNameConversionsScratchesAndSeedPlaces)
{
    const qint32 event = addEvent();
    addRow("Conversions", {{"Event_ptr", event}, {"Conv_ltr", "A"}, {"Conv_name", "Yd to Meters"}});
    enter(event, "A", 10.0, {{"ActualSeed_time", 11.0}, {"Conv_ltr", "A"}});
    enter(event, "B", 11.0, {{"ActualSeed_time", 12.0}, {"Conv_ltr", "A"}, {"Alt_stat", true}});
    enter(event, "C", 12.0, {{"ActualSeed_time", 13.0}, {"Scr_stat", true}, {"Alt_stat", true}});
    enter(event, "D", 13.0, {{"Scr_stat", true}, {"Alt_stat", true}, {"Seed_place", 3}});
    enter(event, "E", 14.0, {{"Seed_place", 3}});
    ASSERT_TRUE(list(event, order(1)));
    // Conv appears where the entered and converted marks differ, even without a conversion letter,
    // as C shows. C is both scratched and an alternate, yet beside Conv only Scr is printed.
    EXPECT_EQ(column(Spare), QStringList({"Conv", "Alt/Conv", "Scr/Conv", "Scr/Alt", " "}));
    PerformanceListRequest named = order(1);
    named.marksOption = 1;
    ASSERT_TRUE(list(event, named));
    // The text is cut at 12 characters: Alt/ takes four and leaves eight for the conversion's
    // name.
    EXPECT_EQ(column(Spare).mid(0, 2), QStringList({"Yd to Meters", "Alt/Yd to Me"}));
    settings().showfinishplace_withentry = true;
    PerformanceListRequest places = order(1);
    places.showSeedPlace = true;
    ASSERT_TRUE(list(event, places));
    // The place and a blank go before the status text. The status of E is itself a single blank,
    // hence two blanks after the 3.
    EXPECT_EQ(column(Spare).mid(3), QStringList({"3 Scr/Alt", "3  "}));
    // The entered mark of a first round and the team's region before the note.
    EXPECT_EQ(rows.text(1, Wind), local("11.00"));
}

TEST_P(PerformanceListTest, NotesAndRegionsShareTheLastColumn)
{
    const qint32 event = addEvent();
    enter(event, "A", 10.0, {{"entry_note", " bring spikes "}});
    enter(event, "B", 11.0);
    ASSERT_TRUE(list(event, order(1)));
    // The region comes from the athlete's team, and the note is trimmed before it is joined on.
    // Once the list is split by region, the region is the group's label and drops out of this
    // column.
    EXPECT_EQ(column(ResultShown), QStringList({"East - bring spikes", "East"}));
    PerformanceListRequest split = order(1);
    split.regionSplit = true;
    ASSERT_TRUE(list(event, split));
    EXPECT_EQ(column(ResultShown), QStringList({"bring spikes", " "}));
}

TEST_P(PerformanceListTest, SplitGroupsRestartTheNumbers)
{
    const qint32 event = addEvent({{"Multi_age", true}});
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 11}, {"high_age", 12}});
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 13}, {"high_age", 14}});
    enter(event, "A", 10.5, {}, {{"Ath_age", 13}});
    enter(event, "B", 10.2, {}, {{"Ath_age", 11}});
    enter(event, "C", 10.1, {}, {{"Ath_age", 14}});
    PerformanceListRequest request = order(1);
    request.multiAgeSplit = true;
    ASSERT_TRUE(list(event, request));
    // B leads with the slower 10.20 because ages 11 to 12 come before 13 to 14. In the second
    // group 10.10 goes before 10.50.
    EXPECT_EQ(column(SeedText), locals({"10.20", "10.10", "10.50"}));
    EXPECT_EQ(column(Lane), QStringList({"1", "1", "2"}));
    EXPECT_EQ(rows.text(1, RoundLabel), "W" + FormatAgeGroup(11, 12, false, services()));

    // Regions in order of their names, numbers restarting in each.
    const qint64 west = addRow("Team", {{"Team_name", "Wolves"}, {"Team_abbr", "WLF"}, {"Team_region", 2}});
    const qint64 none = addRow("Team", {{"Team_name", "Bears"}, {"Team_abbr", "BRS"}, {"Team_region", 9}});
    const qint32 relay = addEvent();
    enter(relay, "D", 12.0, {}, {{"Team_no", west}});
    enter(relay, "E", 11.0, {}, {{"Team_no", west}});
    enter(relay, "F", 13.0, {}, {{"Team_no", none}});
    enter(relay, "G", 14.0);
    PerformanceListRequest regions = order(1);
    regions.regionSplit = true;
    ASSERT_TRUE(list(relay, regions));
    // Region 9 has no row, so the Bears fall under Unassigned Region, which sorts by that text
    // between East and West.
    EXPECT_EQ(column(RoundLabel), QStringList({"East", "Unassigned Region", "West", "West"}));
    EXPECT_EQ(column(Lane), QStringList({"1", "1", "1", "2"}));
}

TEST_P(PerformanceListTest, TheTopCountCutsTheListButNotTheCount)
{
    const qint32 event = addEvent();
    for (int i = 0; i < 8; ++i)
        enter(event, QString("A%1").arg(i), 10.0 + i);
    PerformanceListRequest request = order(1);
    const struct {
        int top;
        int left;
    } cases[] = {{3, 3}, {0, 8}, {8, 8}, {9, 8}};
    // A top count of 0 means no limit, and one above the number of entries changes nothing. The
    // count still tells how many entries there were before the cut.
    for (const auto& c : cases) {
        request.topCount = c.top;
        ASSERT_TRUE(list(event, request));
        EXPECT_EQ(rows.lastRow(), c.left) << c.top;
        EXPECT_EQ(count, 8);
    }
    EXPECT_EQ(rows.lastColumn(), 24);
}

TEST_P(PerformanceListTest, RelaysShowLetterAndTeam)
{
    settings().suppress_Arelay = true;
    const qint32 event = addEvent({{"Ind_rel", "R"}, {"Event_stroke", "W"}});
    addRow("Relay", {{"Event_ptr", event}, {"Team_no", team}, {"Team_ltr", "A"}, {"ConvSeed_time", 45.5}});
    addRow("Relay", {{"Event_ptr", event}, {"Team_no", team}, {"Team_ltr", "B"}, {"ConvSeed_time", 47.0}});
    ASSERT_TRUE(list(event, order(1), "R"));
    // suppress_Arelay hides the letter A only, so the team's second relay still shows B. The
    // competitor number of a relay is 0, where an athlete without one has a blank.
    EXPECT_EQ(column(TeamAbbr), QStringList({" ", "B"}));
    EXPECT_EQ(column(Name), QStringList({"Owls", "Owls"}));
    EXPECT_EQ(column(CompNo), QStringList({"0", "0"}));
    EXPECT_EQ(rows.text(1, SeedShown), local("45.50"));
}

TEST_P(PerformanceListTest, HomeTownsAndDivisionsLeadTheTeamTexts)
{
    settings().show_hometownandteam = true;
    settings().Meet_meettype = 4;
    services().divisions.append(DivisionEntry{5, "JV", "Junior Varsity"});
    const qint32 event = addEvent();
    enter(event, "A", 10.0, {{"Div_no", 5}}, {{"Home_city", "Springfield"}});
    enter(event, "B", 11.0);
    ASSERT_TRUE(list(event, order(1)));
    // The division's abbreviation goes first with a hyphen. The entry without a division or home
    // town gets neither hyphen nor comma.
    EXPECT_EQ(column(TeamName), QStringList({"JV-Owls, Springfield", "Owls"}));
    EXPECT_EQ(column(TeamAbbr), QStringList({"JV-OWL", "OWL"}));
    // show_hometownandteam is still on, and Use_hometown prevails over it: the town replaces the
    // team.
    settings().Use_hometown = true;
    ASSERT_TRUE(list(event, order(1)));
    EXPECT_EQ(rows.text(1, TeamName), "JV-Springfield");
}

// An event number without a row is a failure, while an event without entries is a valid, empty
// list.
TEST_P(PerformanceListTest, AMissingEventGivesFalseAndNoRow)
{
    EXPECT_FALSE(list(999));
    EXPECT_EQ(count, 0);
    const qint32 event = addEvent();
    EXPECT_TRUE(list(event));
    EXPECT_EQ(rows.rowCount(), 0); // no rows: nothing sorted or cut
}

// Twenty-five one-year groups are too many to build. The failure comes back as false with a count
// of 0, although the event has an entry.
TEST_P(PerformanceListTest, ScoringGroupsThatCannotBeBuiltGiveFalse)
{
    const qint32 event = addEvent({{"Multi_age", true}});
    for (int age = 1; age <= 25; ++age)
        addRow("Multiage", {{"event_ptr", event}, {"low_age", age}, {"high_age", age}});
    enter(event, "Ames", 12.5);
    EXPECT_FALSE(list(event));
    EXPECT_EQ(count, 0);
}

} // namespace
} // namespace velmora::test
