/*
 * Checks how the events of a meet become the rows of the event grid: the text of each column, the
 * sort orders and the small rules for the lane button and heat order. The grid tests add events to
 * the test meet, call build() and read cells from the array it returns. The array is a snapshot,
 * so a test that changes a setting has to build again. The EventGridRules tests call free
 * functions and need no meet.
 */
#include "SetupTest.h"

#include "common/DecimalSeparator.h"
#include "setup/EventGrid.h"

using namespace velmora;
using namespace velmora::setup;
namespace Col = setup::EventGridColumn;

namespace {

class EventGridTest : public test::SetupTest {
protected:
    // Reads the meet as it stands at the call, with the seeding lists loaded afresh. Choice 0
    // sorts by event number.
    common::GridArray build(int sortChoice = 0)
    {
        common::GridArray array;
        BuildEventGridArray(meet(), array, SeedingOptionLists::load(), services(), sortChoice);
        return array;
    }
    static QStringList column(const common::GridArray& array, int column)
    {
        QStringList texts;
        for (int row = array.firstRow(); row <= array.lastRow(); ++row)
            texts << array.text(row, column);
        return texts;
    }
};

TEST_F(EventGridTest, EmptyMeetGivesThePlaceholderRow)
{
    const common::GridArray array = build();
    ASSERT_EQ(array.rowCount(), 1);
    EXPECT_EQ(array.text(1, Col::Title), "No events in database");
    // Pointer 0 belongs to no event; it goes with the one row that an empty meet still yields.
    EXPECT_EQ(array.text(1, Col::EventPtr), "0");
    EXPECT_EQ(array.text(1, Col::Number), " ");
    EXPECT_EQ(array.text(1, Col::Last), " ");
    EXPECT_TRUE(IsEmptyEventList(array));
}

TEST_F(EventGridTest, ColumnsOfTrackFieldAndCombinedEvents)
{
    // The preliminary and final heat orders get different codes, B and C, so a mix-up of the two
    // columns would show.
    const qint64 twoRounds = addEvent({{"Event_no", 3}, {"Event_rounds", 2}, {"Num_prelanes", 8}, {"Num_finlanes", 9},
                                       {"Adv_How", "2"}, {"Serp_Type", "2"}, {"Std_lanes", "4"},
                                       {"Preheat_order", "B"}, {"Finheat_order", "C"}, {"Score_event", true},
                                       {"Entry_fee", "12"}});
    const qint64 threeRounds = addEvent({{"Event_no", 4}, {"Event_rounds", 3}, {"Num_prelanes", 8},
                                         {"Num_finlanes", 9}, {"Entry_fee", "7.5"}});
    const qint64 field = addEvent({{"Event_no", 5}, {"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0f},
                                   {"Std_lanes", "2"}, {"Preheat_order", "B"}, {"Entry_fee", "12.25"},
                                   {"Multi_age", true}});
    const qint64 combined = addEvent({{"Event_no", 6}, {"Trk_Field", "M"}, {"Event_stroke", "1"},
                                      {"Event_dist", 0.0f}, {"Preheat_order", "A"}});
    const common::GridArray a = build();
    ASSERT_EQ(a.rowCount(), 4);
    // Rows are looked up by event pointer, so the column checks don't depend on where the sort
    // puts each event.
    auto row = [&](qint64 ptr) { return FindEventRow(a, ptr); };

    const int r2 = row(twoRounds);
    EXPECT_EQ(a.text(r2, Col::Lanes), "8/9");
    EXPECT_EQ(a.text(r2, Col::Rounds), "P/F");
    EXPECT_EQ(a.text(r2, Col::Status), "Unseeded");
    EXPECT_EQ(a.text(r2, Col::Advancement), "Place and Time");
    EXPECT_EQ(a.text(r2, Col::HeatAssignment), "Random");
    EXPECT_EQ(a.text(r2, Col::LaneAssignment), "Standard Alleys");
    EXPECT_EQ(a.text(r2, Col::FinalsHeatOrder), "Random");
    EXPECT_EQ(a.text(r2, Col::PrelimHeatOrder), "Slow to Fast");
    EXPECT_EQ(a.text(r2, Col::Scored), "Yes");
    EXPECT_EQ(a.text(r2, Col::MultiAge), "No");
    EXPECT_EQ(a.text(r2, Col::EntryFee), "12.00");
    EXPECT_EQ(a.text(r2, Col::TrackOrField), "T");
    EXPECT_EQ(a.text(r2, Col::LaneRule), "4");

    // The middle round repeats the preliminary lane count, so 8 and 9 lanes over three rounds give
    // three figures.
    EXPECT_EQ(a.text(row(threeRounds), Col::Lanes), "8/8/9");
    EXPECT_EQ(a.text(row(threeRounds), Col::EntryFee), "7.50");

    const int rf = row(field); // one round: no advancement, finals order from the preliminary order
    EXPECT_EQ(a.text(rf, Col::Advancement), "Not Applicable");
    EXPECT_EQ(a.text(rf, Col::PrelimHeatOrder), "Not Applicable");
    EXPECT_EQ(a.text(rf, Col::FinalsHeatOrder), "Worst to Best");
    EXPECT_EQ(a.text(rf, Col::LaneAssignment), "Worst to Best");
    EXPECT_EQ(a.text(rf, Col::EntryFee), "12.25");
    EXPECT_EQ(a.text(rf, Col::MultiAge), "Yes");

    const int rc = row(combined);
    for (int c : {Col::Lanes, Col::Advancement, Col::HeatAssignment, Col::LaneAssignment, Col::PrelimHeatOrder})
        EXPECT_EQ(a.text(rc, c), "Not Applicable") << c;
    // This cell has a small "a", like the text GetHeatOrderText gives for "M", while the other
    // columns use a capital. The comparison is exact, so the two spellings can't be exchanged.
    EXPECT_EQ(a.text(rc, Col::FinalsHeatOrder), "Not applicable");
}

TEST_F(EventGridTest, FeeWithADecimalComma)
{
    services().systemFormats.decimalPoint = false;
    // The fee is stored with a point whatever the format; only the displayed text takes the comma.
    addEvent({{"Entry_fee", "7.5"}});
    EXPECT_EQ(build().text(1, Col::EntryFee), "7,50");
}

TEST_F(EventGridTest, SortsByEachButton)
{
    struct Case {
        const char* name;
        int choice;
        QStringList numbers;
    };
    // Event 7 (no letter), 12, 12A; distances 1609.3, 10000, 100; a field and a combined event.
    addEvent({{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_dist", 10000.0f}, {"Event_stroke", "B"},
              {"Event_gender", "F"}, {"Low_age", 11}, {"High_Age", 12}});
    // The events are entered in the order 12A, 30, 12, 2, 7, which none of the expected lists
    // repeats, so an unsorted grid fails every case.
    addEvent({{"Event_no", 30}, {"Trk_Field", "F"}, {"Event_stroke", "K"}, {"Event_dist", 0.0f},
              {"Low_age", 13}, {"High_Age", 14}});
    addEvent({{"Event_no", 12}, {"Event_dist", 1609.3f}, {"Event_stroke", "B"}, {"Low_age", 9}, {"High_Age", 15}});
    addEvent({{"Event_no", 2}, {"Trk_Field", "M"}, {"Event_stroke", "1"}, {"Event_dist", 0.0f}});
    addEvent({{"Event_no", 7}, {"Event_dist", 100.0f}});
    // Equal keys leave the events in number order: by gender, 12A comes first as the only F, then
    // 2, 7, 12, 30. By age the upper limits 12, 14 and 15 put 12A, 30 and 12 in front, although 12
    // has the lowest starting age.
    const QList<Case> cases{
        {"event number", 0, {"2", "7", "12", "12A", "30"}},
        {"gender", 1, {"12A", "2", "7", "12", "30"}},
        {"age group, upper age first", 2, {"12A", "30", "12", "2", "7"}},
        {"distance: track, field, combined; 1609.3 before 10000", 3, {"7", "12", "12A", "30", "2"}},
        {"last entered", 5, {"7", "2", "12", "30", "12A"}},
    };
    for (const Case& c : cases) {
        const common::GridArray a = build(c.choice);
        EXPECT_EQ(column(a, Col::Number), c.numbers) << c.name;
    }
}

TEST_F(EventGridTest, DivisionJoinsTheDistanceKeyOnlyForDivisionsByEvent)
{
    addEvent({{"Div_no", 4}});
    const QString standard = build().text(1, Col::FirstSortKey + 3);
    // Only the meet type changes between the two builds, so the ending going from 000 to 004, the
    // event's division, is due to it.
    settings().Meet_meettype = 2;
    const QString byEvent = build().text(1, Col::FirstSortKey + 3);
    EXPECT_TRUE(standard.endsWith("000"));
    EXPECT_TRUE(byEvent.endsWith("004"));
}

TEST(EventGridRules, DistanceKeysFollowTheValues)
{
    // Checking neighbours is enough to prove the whole order. 1609.3 and 1609.35 need a key finer
    // than one decimal, and 1609.3 before 10000 would fail if unpadded digits were compared as
    // text.
    const QList<float> ascending{0.0f, 55.0f, 100.0f, 1609.3f, 1609.35f, 10000.0f, 100000.0f, 160934.4f};
    for (int i = 1; i < ascending.size(); ++i)
        EXPECT_LT(DistanceSortKey(ascending[i - 1]), DistanceSortKey(ascending[i])) << ascending[i];
}

TEST(EventGridRules, LaneButtonFollowsTheRule)
{
    struct Case {
        const char* trk;
        const char* rule;
        bool enabled;
        const char* caption;
    };
    // For track events rules 3 and 6 disable the button. Field and combined events disable it too,
    // and then the caption is "Custom Lanes" even for rule 1, which reads "Standard Lanes" on the
    // track.
    for (const Case& c : QList<Case>{{"T", "1", true, "Standard Lanes"},  {"T", "2", true, "Custom Lanes"},
                                     {"T", "3", false, "Custom Lanes"},   {"T", "4", true, "Standard Alleys"},
                                     {"T", "5", true, "Custom Alleys"},   {"T", "6", false, "Custom Lanes"},
                                     {"F", "1", false, "Custom Lanes"},   {"M", "2", false, "Custom Lanes"}}) {
        const LaneButtonState state = LaneButtonFor(c.trk, c.rule);
        EXPECT_EQ(state.enabled, c.enabled) << c.trk << c.rule;
        EXPECT_EQ(state.caption, c.caption) << c.trk << c.rule;
    }
}

TEST(EventGridRules, HeatOrderTexts)
{
    EXPECT_EQ(GetHeatOrderText("A", "T"), "Fast to Slow");
    // The same code reads differently by event type: B is "Slow to Fast" on the track. An unknown
    // code gives an empty text instead of a default.
    EXPECT_EQ(GetHeatOrderText("B", "F"), "Worst to Best");
    EXPECT_EQ(GetHeatOrderText("C", "F"), "Random");
    EXPECT_EQ(GetHeatOrderText("X", "T"), "");
    EXPECT_EQ(GetHeatOrderText("A", "M"), "Not applicable");
}

} // namespace
