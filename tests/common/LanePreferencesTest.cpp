#include "CommonMeetTest.h"

#include "common/LanePreferences.h"
#include "common/SeedPreferences.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace common;

QStringList rowOf(const GridArray& orders, int row, int from = 1, int to = 10)
{
    QStringList cells;
    for (int c = from; c <= to; ++c)
        cells << orders.text(row, c);
    return cells;
}

class LanePreferencesTest : public CommonMeetTest {
protected:
    qint64 addEvent(const QVariantMap& more)
    {
        QVariantMap values{{"Event_no", 1}, {"Trk_Field", "T"}, {"Std_lanes", "1"}, {"Event_stroke", "A"},
                           {"Event_rounds", 1}};
        values.insert(more);
        return addRow("Event", values);
    }
    QStringList storedOrder(const QString& sql, const QVariantList& keys)
    {
        const std::optional<db::Row> row = meet().selectFirst(sql, keys);
        QStringList order;
        for (int k = 1; k <= 10; ++k)
            order << (row ? row->text(QStringLiteral("order_%1").arg(k, 2, 10, QLatin1Char('0'))) : QStringLiteral("-"));
        return order;
    }
    LaneOrderTarget custom(qint64 ptr, int pre, int fin)
    {
        LaneOrderTarget t;
        t.LaneOrAlley = "N";
        t.CustomLanes = true;
        t.EvtPtr = ptr;
        t.PreLaneSize = pre;
        t.FinLaneSize = fin;
        return t;
    }
    int count(const QString& sql, const QVariantList& keys = {})
    {
        return meet().selectFirst(sql, keys)->value(0).toInt();
    }
};

TEST_F(LanePreferencesTest, DefaultOrdersGoOutwardsFromTheLowerMiddleLane)
{
    GridArray orders(1, 10, 0, 11);
    FillDefaultLaneOrders(orders);
    EXPECT_EQ(rowOf(orders, 1, 1, 1), (QStringList{"1"}));
    EXPECT_EQ(rowOf(orders, 2, 1, 2), (QStringList{"1", "2"}));
    EXPECT_EQ(rowOf(orders, 4, 1, 4), (QStringList{"2", "3", "1", "4"}));
    EXPECT_EQ(rowOf(orders, 8, 1, 8), (QStringList{"4", "5", "3", "6", "2", "7", "1", "8"}));
    EXPECT_EQ(rowOf(orders, 10), (QStringList{"5", "6", "4", "7", "3", "8", "2", "9", "1", "10"}));
    // The new meet starts with the same orders.
    const GridArray stored = BuildLaneOrderArray(meet(), LaneOrderTarget{});
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(rowOf(stored, n, 1, n), rowOf(orders, n, 1, n)) << n;
    EXPECT_EQ(stored.text(1, 0), "1 Lane   ");
    EXPECT_EQ(stored.text(8, 0), "8 Lanes  ");
    EXPECT_EQ(stored.text(8, 9), "  ");
    LaneOrderTarget alleys;
    alleys.LaneOrAlley = "A";
    const GridArray alleyRows = BuildLaneOrderArray(meet(), alleys);
    EXPECT_EQ(alleyRows.text(1, 0), "1 Alley  ");
    EXPECT_EQ(alleyRows.text(4, 0), "4 Alleys ");
    EXPECT_EQ(rowOf(alleyRows, 4, 1, 4), (QStringList{"2", "3", "1", "4"}));
}

TEST_F(LanePreferencesTest, RowsInUseByEvents)
{
    struct Case {
        const char* mode;
        QVariantMap event;
        QList<int> used;
    };
    const Case cases[] = {
        {"L", {{"Num_prelanes", 8}, {"Num_finlanes", 9}}, {8}},
        {"L", {{"Num_prelanes", 8}, {"Num_finlanes", 9}, {"Event_rounds", 2}}, {8, 9}},
        {"L", {{"Num_prelanes", 6}, {"Event_stroke", "x"}}, {6}},
        {"L", {{"Num_prelanes", 8}, {"Trk_Field", "F"}}, {}},
        {"L", {{"Num_prelanes", 8}, {"Std_lanes", "2"}}, {}},
        {"L", {{"Num_prelanes", 8}, {"Event_stroke", "C"}}, {}},
        {"L", {{"Num_prelanes", 12}}, {}},
        {"A", {{"Std_lanes", "4"}, {"Rnd1_alleys", 4}}, {4}},
        {"A", {{"Std_lanes", "4"}, {"Rnd1_alleys", 4}, {"Rnd2_alleys", 3}, {"Event_stroke", "C"}}, {3, 4}},
        {"A", {{"Std_lanes", "1"}, {"Rnd1_alleys", 4}}, {}},
    };
    for (const Case& c : cases) {
        meet().execute("DELETE FROM Event");
        addEvent(c.event);
        LaneOrderTarget target;
        target.LaneOrAlley = QString::fromLatin1(c.mode);
        const GridArray orders = BuildLaneOrderArray(meet(), target);
        QList<int> used;
        for (int r = 1; r <= 10; ++r) {
            if (orders.text(r, LaneUsedColumn) == "Y")
                used << r;
        }
        EXPECT_EQ(used, c.used) << c.mode << " " << c.event.size();
    }
}

TEST_F(LanePreferencesTest, CustomModeStartsFromTheBuiltInOrdersAndStoresTheEventsTwoCounts)
{
    // The meet's own 6-lane order is not what a new custom order starts from.
    meet().execute("UPDATE StdLanes SET order_01 = 6, order_06 = 3 WHERE tot_lanes = 6");
    const qint64 ptr = addEvent({{"Num_prelanes", 6}, {"Num_finlanes", 8}});
    GridArray orders = BuildLaneOrderArray(meet(), custom(ptr, 6, 8));
    EXPECT_EQ(rowOf(orders, 6, 1, 6), (QStringList{"3", "4", "2", "5", "1", "6"}));
    EXPECT_EQ(orders.text(6, LaneUsedColumn), "Y");
    EXPECT_EQ(orders.text(8, LaneUsedColumn), "Y");
    EXPECT_EQ(orders.text(7, LaneUsedColumn), "N");

    orders.set(6, 1, "6");
    orders.set(6, 6, "3");
    orders.set(5, 1, "5"); // not a count of the event: not stored
    orders.set(5, 5, "3");
    SaveLaneOrders(meet(), custom(ptr, 6, 8), orders);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomLanes WHERE event_ptr = ?", {ptr}), 2);
    EXPECT_EQ(storedOrder("SELECT * FROM CustomLanes WHERE event_ptr = ? AND tot_lanes = ?", {ptr, 6}),
              (QStringList{"6", "4", "2", "5", "1", "3", "0", "0", "0", "0"}));
    const GridArray again = BuildLaneOrderArray(meet(), custom(ptr, 6, 8));
    EXPECT_EQ(rowOf(again, 6, 1, 6), (QStringList{"6", "4", "2", "5", "1", "3"}));
    EXPECT_EQ(rowOf(again, 5, 1, 5), (QStringList{"3", "4", "2", "5", "1"}));

    // Equal counts store one row; a count outside 1 to 10 stores nothing.
    const qint64 other = addEvent({{"Event_no", 2}});
    SaveLaneOrders(meet(), custom(other, 4, 4), orders);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomLanes WHERE event_ptr = ?", {other}), 1);
    const qint64 wide = addEvent({{"Event_no", 3}});
    SaveLaneOrders(meet(), custom(wide, 0, 12), orders);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomLanes WHERE event_ptr = ?", {wide}), 0);
}

TEST_F(LanePreferencesTest, StandardOrdersStoreEveryRowWithZerosBeyondItsCount)
{
    LaneOrderTarget alleys;
    alleys.LaneOrAlley = "A";
    GridArray orders = BuildLaneOrderArray(meet(), alleys);
    orders.set(6, 1, "1");
    orders.set(6, 5, "3");
    SaveLaneOrders(meet(), alleys, orders);
    EXPECT_EQ(storedOrder("SELECT * FROM StdAlleys WHERE tot_lanes = ?", {6}),
              (QStringList{"1", "4", "2", "5", "3", "6", "0", "0", "0", "0"}));
    EXPECT_EQ(storedOrder("SELECT * FROM StdLanes WHERE tot_lanes = ?", {6}),
              (QStringList{"3", "4", "2", "5", "1", "6", "0", "0", "0", "0"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM StdAlleys"), 10);
}

TEST_F(LanePreferencesTest, AFailedStoreLeavesEveryOrderAsItWas)
{
    const qint64 ptr = addEvent({{"Num_prelanes", 4}, {"Num_finlanes", 8}});
    GridArray orders = BuildLaneOrderArray(meet(), custom(ptr, 4, 8));
    orders.set(8, 2, "99999"); // too big for the field: the second row fails
    EXPECT_THROW(SaveLaneOrders(meet(), custom(ptr, 4, 8), orders), errors::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomLanes"), 0);

    GridArray standard = BuildLaneOrderArray(meet(), LaneOrderTarget{});
    standard.set(2, 1, "2");
    standard.set(2, 2, "1");
    standard.set(9, 1, "99999");
    EXPECT_THROW(SaveLaneOrders(meet(), LaneOrderTarget{}, standard), errors::Error);
    EXPECT_EQ(storedOrder("SELECT * FROM StdLanes WHERE tot_lanes = ?", {2}).mid(0, 2), (QStringList{"1", "2"}));
}

TEST(LaneCells, TypedValues)
{
    const QString row8column3 = "Please enter a number from 1 to 10 in row 8, column 3.";
    const std::pair<const char*, bool> lanes[] = {{"0", false}, {"11", false},  {"ab", false}, {"   ", false},
                                                  {"", false},  {"5.5", false}, {"5,5", false}, {"07", true},
                                                  {"10", true}, {" 3 ", true},  {"1", true}};
    for (const auto& [text, accepted] : lanes)
        EXPECT_EQ(LaneCellRefusal(8, 3, QString::fromLatin1(text)), accepted ? QString() : row8column3) << text;
    EXPECT_EQ(CellNumber("07"), 7);
    EXPECT_EQ(CellNumber("12B"), 12);
    EXPECT_EQ(CellNumber(" 1 2"), 12);
    EXPECT_EQ(CellNumber("B12"), 0);

    const QString row7 = "Please enter a number from 1 to 160 in row 7.";
    const std::pair<const char*, bool> positions[] = {{"0", false},   {"161", false}, {"AB", false}, {" ", false},
                                                      {"5.5", false}, {"007", true},  {"160", true}, {"12B", true}};
    for (const auto& [text, accepted] : positions)
        EXPECT_EQ(WaterfallCellRefusal(7, QString::fromLatin1(text)), accepted ? QString() : row7) << text;
}

TEST(LaneCells, DuplicateRows)
{
    GridArray orders(1, 10, 0, 11);
    FillDefaultLaneOrders(orders);
    EXPECT_EQ(FindDuplicateLaneRow(orders), 0);
    orders.set(6, 6, "3"); // 3, 4, 2, 5, 1, 3
    orders.set(9, 1, "9");
    EXPECT_EQ(FindDuplicateLaneRow(orders), 6);
    GridArray blanks(1, 10, 0, 11);
    FillDefaultLaneOrders(blanks);
    blanks.set(3, 1, "  ");
    blanks.set(3, 2, "  ");
    EXPECT_EQ(FindDuplicateLaneRow(blanks), 3); // two blanks are two zeros
}

TEST_F(LanePreferencesTest, WaterfallShowsRanksInRangeAndStoresEveryRowOfARank)
{
    meet().execute("UPDATE Waterfall SET Rank_no = 200 WHERE Pos_no = 4");
    meet().execute("DELETE FROM Waterfall WHERE Pos_no = 10");
    addRow("Waterfall", {{"Pos_no", 170}, {"Rank_no", 1}});
    addRow("Waterfall", {{"Pos_no", 5}, {"Rank_no", 12}}); // a second row of rank 5: the later shows
    GridArray positions = BuildPositionArray(meet(), false, 0);
    EXPECT_EQ(positions.rowCount(), 160);
    EXPECT_EQ(positions.text(4, 1), "4");
    EXPECT_EQ(positions.text(5, 1), "12");
    EXPECT_EQ(positions.text(10, 1), "10");
    EXPECT_EQ(positions.text(160, 0), "160");

    int first = 0, second = 0;
    EXPECT_TRUE(FindDuplicatePositions(positions, first, second)); // ranks 5 and 12 both at 12
    EXPECT_EQ(std::pair(first, second), std::pair(5, 12));
    positions.set(5, 1, "5");
    EXPECT_FALSE(FindDuplicatePositions(positions, first, second));
    positions.set(3, 1, "9");
    positions.set(9, 1, "3");
    positions.set(5, 1, "7");
    SavePositions(meet(), false, 0, positions);
    // Every row of rank 5 carries the edit, so the lane order sees it too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Waterfall WHERE Pos_no = 5 AND Rank_no = 7"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Waterfall WHERE Pos_no = 5"), 2);
    EXPECT_EQ(count("SELECT Rank_no FROM Waterfall WHERE Pos_no = 4"), 4);
    EXPECT_EQ(count("SELECT Rank_no FROM Waterfall WHERE Pos_no = 10"), 10);
    EXPECT_EQ(count("SELECT Rank_no FROM Waterfall WHERE Pos_no = 170"), 1);
    EXPECT_EQ(BuildPositionArray(meet(), false, 0).text(5, 1), "7");

    GridArray fresh(1, RankCount, 0, 1);
    for (int r = 1; r <= RankCount; ++r)
        fresh.set(r, 1, QString::number(r));
    fresh.set(3, 1, "9");
    EXPECT_TRUE(FindDuplicatePositions(fresh, first, second));
    EXPECT_EQ(std::pair(first, second), std::pair(3, 9));

    positions.set(3, 1, "40");
    positions.set(9, 1, "40");
    positions.set(2, 1, "50");
    positions.set(5, 1, "50");
    positions.set(8, 1, "50");
    EXPECT_TRUE(FindDuplicatePositions(positions, first, second));
    EXPECT_EQ(std::pair(first, second), std::pair(2, 5));
}

// Read by the window, then another computer swaps ranks 1 and 3 while this one swaps ranks 1 and
// 2: rank 1 keeps the other computer's position, and rank 2's position would then be rank 3's too.
TEST_F(LanePreferencesTest, WaterfallPositionsThatWouldShareAPositionWithAnotherComputersAreNotStored)
{
    const GridArray read = BuildPositionArray(meet(), false, 0);
    meet().execute("UPDATE Waterfall SET Rank_no = 3 WHERE Pos_no = 1");
    meet().execute("UPDATE Waterfall SET Rank_no = 1 WHERE Pos_no = 3");
    GridArray mine = read;
    mine.set(1, 1, "2");
    mine.set(2, 1, "1");
    EXPECT_EQ(SavePositions(meet(), false, 0, mine, &read), -1);
    const GridArray held = BuildPositionArray(meet(), false, 0);
    EXPECT_EQ(QStringList({held.text(1, 1), held.text(2, 1), held.text(3, 1)}), QStringList({"3", "2", "1"}));

    // Swapping ranks 4 and 5 instead sits beside the other computer's swap.
    mine = read;
    mine.set(4, 1, "5");
    mine.set(5, 1, "4");
    EXPECT_EQ(SavePositions(meet(), false, 0, mine, &read), 0);
    const GridArray both = BuildPositionArray(meet(), false, 0);
    EXPECT_EQ(QStringList({both.text(1, 1), both.text(3, 1), both.text(4, 1), both.text(5, 1)}),
              QStringList({"3", "1", "5", "4"}));
}

TEST_F(LanePreferencesTest, CustomAlleysStoreAll160RanksInCapitals)
{
    const qint64 ptr = addEvent({{"Std_lanes", "5"}});
    GridArray names = BuildPositionArray(meet(), true, ptr);
    EXPECT_EQ(names.text(1, 1), " ");
    names.set(1, 1, "a1");
    names.set(2, 1, "a1");
    names.set(3, 1, "");
    SavePositions(meet(), true, ptr, names);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomAlleys WHERE event_ptr = ?", {ptr}), 160);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomAlleys WHERE event_ptr = ? AND alley_name = 'A1'", {ptr}), 2);
    EXPECT_EQ(meet().selectFirst("SELECT alley_name FROM CustomAlleys WHERE event_ptr = ? AND order_no = 3", {ptr})
                  ->text("alley_name"),
              " ");
    EXPECT_EQ(BuildPositionArray(meet(), true, ptr).text(2, 1), "A1");

    // A name the table cannot hold fails the store half-way: nothing changes.
    names.set(1, 1, "B2");
    names.set(100, 1, "LONG");
    EXPECT_THROW(SavePositions(meet(), true, ptr, names), errors::Error);
    EXPECT_EQ(BuildPositionArray(meet(), true, ptr).text(1, 1), "A1");
}

// --- seeding preferences ---

TEST_F(LanePreferencesTest, SeedPreferencesOfANewMeetAndTheirStore)
{
    SeedPreferenceValues values = LoadSeedPreferences(meet());
    EXPECT_EQ(values.rules, (std::array<QString, 3>{"A", "A", "A"}));
    EXPECT_EQ(values.seed, (std::array<bool, 7>{true, true, false, false, false, false, false}));
    EXPECT_FALSE(values.closeGaps);
    EXPECT_EQ(values.teamEven, 0);

    meet().execute("UPDATE Meet SET timedfinal_randrule = NULL, round1_randrule = 'C', team_oddlanes = NULL, "
                   "Meet_name1 = 'Kept'");
    values = LoadSeedPreferences(meet());
    EXPECT_EQ(values.rules[0], "A");
    EXPECT_EQ(values.rules[1], "C");
    EXPECT_EQ(values.teamOdd, 0);

    values.rules = {"B", "C", "D"};
    values.closeGaps = true;
    values.seed = {false, true, true, true, false, true, true};
    values.teamEven = 7;
    values.teamOdd = 9;
    SaveSeedPreferences(meet(), values, 2);
    const SeedPreferenceValues stored = LoadSeedPreferences(meet());
    EXPECT_EQ(stored.rules, values.rules);
    EXPECT_EQ(stored.seed, values.seed);
    EXPECT_TRUE(stored.closeGaps);
    EXPECT_EQ(std::pair(stored.teamEven, stored.teamOdd), std::pair(7, 9));
    EXPECT_EQ(meet().selectFirst("SELECT Meet_name1 FROM Meet")->text("Meet_name1"), "Kept");
    // A standard meet has no dual-meet teams.
    SaveSeedPreferences(meet(), values, 1);
    EXPECT_EQ(LoadSeedPreferences(meet()).teamEven, 0);
    EXPECT_EQ(LoadSeedPreferences(meet()).teamOdd, 0);
}

TEST(SeedPreferenceChecks, RefusalsInTheirOrder)
{
    struct Case {
        int style;
        qint32 even;
        qint32 odd;
        std::array<QString, 3> rules;
        SeedPrefField field;
    };
    const std::array<QString, 3> good{"A", "B", "D"};
    const Case cases[] = {
        {1, 0, 0, good, SeedPrefField::None},
        {1, 3, 3, good, SeedPrefField::None}, // a standard meet ignores the teams
        {2, 3, 3, good, SeedPrefField::EvenTeam},
        {3, 0, 0, good, SeedPrefField::EvenTeam},
        {2, 3, 0, good, SeedPrefField::OddTeam},
        {2, 3, 4, good, SeedPrefField::None},
        {1, 0, 0, {"A", "E", "A"}, SeedPrefField::Rules},
        {1, 0, 0, {"A", "", "A"}, SeedPrefField::Rules},
        {1, 0, 0, {"A", "A", " "}, SeedPrefField::Rules},
        {1, 0, 0, {"a", "A", "A"}, SeedPrefField::Rules},
        {2, 3, 3, {"E", "A", "A"}, SeedPrefField::EvenTeam},
    };
    for (const Case& c : cases) {
        SeedPreferenceValues values;
        values.teamEven = c.even;
        values.teamOdd = c.odd;
        values.rules = c.rules;
        const SeedPrefCheck check = CheckSeedPreferences(values, c.style);
        EXPECT_EQ(check.field, c.field) << c.style << " " << c.even << " " << c.odd;
    }
    SeedPreferenceValues same;
    same.teamEven = same.teamOdd = 5;
    EXPECT_EQ(CheckSeedPreferences(same, 2).message, "Dual meets cannot have the same team assigned to both odd and even");
    same.teamOdd = 0;
    EXPECT_EQ(CheckSeedPreferences(same, 2).message, "Please select a valid team.");
    SeedPreferenceValues badRule;
    badRule.rules[2] = "Z";
    EXPECT_EQ(CheckSeedPreferences(badRule, 1).message,
              "Please enter one of the letters A thru D for the Randomization Rules !");
}

} // namespace
} // namespace velmora::test
