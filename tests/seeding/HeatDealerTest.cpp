/*
 * Checks how HeatDealer writes heats and lanes into a grid of seeded rows. A test builds undealt
 * rows with makeRows, lets the dealer change that grid in place, and reads the outcome back by
 * seed number through placesOf and seedsInHeat. Small fields are compared with places worked out
 * by hand, while expectSoundDeal checks the rule that larger and random deals must keep. Settings,
 * round rules and the random generator come from the fixture, so a test sets them before the deal
 * that depends on them.
 */
#include "seeding/HeatDealer.h"

#include "common/MeetSettingsRecord.h"
#include "common/SortKeys.h"
#include "platform/ui/Messages.h"
#include "seeding/SeedingRows.h"

#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace velmora;
using namespace velmora::seeding;

namespace {

// Lane orders are read from index 1, and the empty text at index 0 only holds that place. Index k
// is the lane for the k-th row dealt to a heat: with Standard8 the first gets lane 4, the second
// lane 5, the third lane 3.
const QStringList Standard8{"", "4", "5", "3", "6", "2", "7", "1", "8"};
const QStringList Standard4{"", "2", "3", "1", "4"};

common::GridArray makeRows(int n, const std::vector<int>& teams = {})
{
    common::GridArray rows(1, n, 0, col::Last);
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c <= col::Last; ++c)
            rows.set(r, c, QStringLiteral(" "));
        // Heat 0 means not dealt yet. A row the dealer leaves out keeps it, which is how the
        // strict dual meet test recognises the third team's athlete.
        rows.set(r, col::Heat, QStringLiteral("0"));
        rows.set(r, col::Lane, QStringLiteral("0"));
        rows.set(r, col::Number, QString::number(r)); // the seed number
        rows.set(r, col::Group, QStringLiteral("1"));
        rows.set(r, col::Team, QString::number(teams.empty() ? 1 : teams.at(std::size_t(r - 1))));
    }
    return rows;
}

// seed number -> (heat, lane)
std::map<int, std::pair<int, int>> placesOf(const common::GridArray& rows)
{
    std::map<int, std::pair<int, int>> places;
    for (int r = 1; r <= rows.lastRow(); ++r)
        places[cellNumber(rows, r, col::Number)] = {cellNumber(rows, r, col::Heat), cellNumber(rows, r, col::Lane)};
    return places;
}

// The map is walked in key order, so the seeds come out ascending and compare with a literal list
// whatever lanes they were given. A heat with no rows gives an empty list.
std::vector<int> seedsInHeat(const common::GridArray& rows, int heat)
{
    std::vector<int> seeds;
    for (const auto& [seed, place] : placesOf(rows))
        if (place.first == heat)
            seeds.push_back(seed);
    return seeds;
}

// Every row has a heat, and no two rows of a heat share a lane.
void expectSoundDeal(const common::GridArray& rows, int lanes)
{
    QSet<QString> used;
    for (int r = 1; r <= rows.lastRow(); ++r) {
        const int heat = cellNumber(rows, r, col::Heat);
        const int lane = cellNumber(rows, r, col::Lane);
        EXPECT_GT(heat, 0) << "row " << r;
        EXPECT_GE(lane, 1) << "row " << r;
        EXPECT_LE(lane, lanes) << "row " << r;
        const QString key = common::HeatSortKey(heat, lane);
        EXPECT_FALSE(used.contains(key)) << "shared lane " << key.toStdString();
        used.insert(key);
    }
}

class HeatDealerTest : public ::testing::Test {
protected:
    // Makes a new dealer for each call, so a change to settings or rules counts from the next deal
    // on. The grid goes in by reference and holds the result afterwards.
    HeatDealer dealer(common::GridArray& rows) { return HeatDealer(rows, settings, rules, random, messages); }
    common::MeetSettingsRecord settings;
    RoundRules rules;
    QRandomGenerator random{20261218};
    ui::Messages messages;
};

// The heat order turns round after each pass: seeds 1, 2, 3 go to heats 1, 2, 3 and seeds 4, 5, 6
// to heats 3, 2, 1. The sixth pass runs backwards with only 16 and 17 left, which take heats 3 and
// 2, so heat 1 is the one with five.
TEST_F(HeatDealerTest, SnakeFillDealsSeventeenIntoThreeHeatsOfFiveSixSix)
{
    common::GridArray rows = makeRows(17);
    SnakeRound round;
    dealer(rows).SnakeFillHeats(3, Standard8, 8, round);
    const auto places = placesOf(rows);
    EXPECT_EQ(seedsInHeat(rows, 1).size(), 5u);
    EXPECT_EQ(seedsInHeat(rows, 2).size(), 6u);
    EXPECT_EQ(seedsInHeat(rows, 3).size(), 6u);
    EXPECT_EQ(places.at(1), std::make_pair(1, 4));
    EXPECT_EQ(places.at(3), std::make_pair(3, 4));
    EXPECT_EQ(places.at(4), std::make_pair(3, 5));
    EXPECT_EQ(places.at(6), std::make_pair(1, 5));
    EXPECT_EQ(places.at(17).first, 2);
    expectSoundDeal(rows, 8);
}

TEST_F(HeatDealerTest, SnakeFillStraightAndPairedModes)
{
    settings.ncaa_rule105a = true;
    common::GridArray rows = makeRows(9);
    // With ncaa_rule105a set, a race in lanes over 200 deals each pass in the same direction, so
    // seed 4 returns to heat 1. At 199 the second pass runs back and heat 1 gets seed 6 instead.
    SnakeRound straight;
    straight.inLanes = true;
    straight.distance = 200;
    dealer(rows).SnakeFillHeats(3, Standard8, 8, straight);
    EXPECT_EQ(seedsInHeat(rows, 1), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(seedsInHeat(rows, 3), (std::vector<int>{3, 6, 9}));

    // A distance under 200 is dealt in serpentine order.
    rows = makeRows(9);
    straight.distance = 199;
    dealer(rows).SnakeFillHeats(3, Standard8, 8, straight);
    EXPECT_EQ(seedsInHeat(rows, 1), (std::vector<int>{1, 6, 7}));

    settings.ncaa_rule105a = false;
    settings.Meet_class = 1;
    rows = makeRows(16);
    // Seeds 1 to 4 snake into heats 1, 2, 2, 1. From seed 3 on, two passes share a direction
    // before it turns: 3, 4 and 5, 6 go to heats 2, 1, then 7, 8 and 9, 10 to heats 1, 2, then 11,
    // 12 and 13, 14 to 2, 1 again.
    SnakeRound paired;
    paired.topNo1 = 4;
    dealer(rows).SnakeFillHeats(2, Standard8, 8, paired);
    EXPECT_EQ(seedsInHeat(rows, 1), (std::vector<int>{1, 4, 6, 7, 9, 12, 14, 15}));
    EXPECT_EQ(seedsInHeat(rows, 2), (std::vector<int>{2, 3, 5, 8, 10, 11, 13, 16}));
}

struct TailCase {
    int entries;
    int heats;
    int lanes;
    std::map<int, std::pair<int, int>> expected; // seed -> heat, lane
};

TEST_F(HeatDealerTest, SnakeFillGathersTheTailIntoTheLastHeat)
{
    // In the first case a plain snake would leave seed 1 alone in heat 1; instead all three rows
    // end in heat 2, in lanes 4, 5 and 3. Eight lanes gather the last three rows, four lanes the
    // last two, so in the third case seed 1 keeps heat 1 while 2 and 3 share heat 3.
    const std::vector<TailCase> cases{
        {3, 2, 8, {{1, {2, 4}}, {2, {2, 5}}, {3, {2, 3}}}},
        {5, 5, 8, {{1, {1, 4}}, {2, {2, 4}}, {3, {5, 4}}, {4, {5, 5}}, {5, {5, 3}}}},
        {3, 3, 4, {{1, {1, 2}}, {2, {3, 2}}, {3, {3, 3}}}},
        // The last heat already holds another seed: gathering would share a lane, so the deal stays.
        {5, 3, 8, {{1, {1, 4}}, {2, {2, 4}}, {3, {3, 4}}, {4, {3, 5}}, {5, {2, 5}}}},
        // Two rows in pass 1 with eight lanes: there is no third row to gather.
        {2, 2, 8, {{1, {2, 4}}, {2, {2, 5}}}},
    };
    for (const TailCase& c : cases) {
        common::GridArray rows = makeRows(c.entries);
        dealer(rows).SnakeFillHeats(c.heats, c.lanes == 8 ? Standard8 : Standard4, c.lanes, SnakeRound());
        EXPECT_EQ(placesOf(rows), c.expected) << c.entries << " in " << c.heats;
        expectSoundDeal(rows, c.lanes);
    }
}

TEST_F(HeatDealerTest, EveryDealPlacesEveryRowOnceWithoutSharedLanes)
{
    // A generator apart from the fixture's keeps the 300 cases the same however many numbers the
    // dealer draws for itself.
    QRandomGenerator cases(7);
    for (int i = 0; i < 300; ++i) {
        const int lanes = 1 + int(cases.bounded(10));
        const int n = 1 + int(cases.bounded(60));
        // Gives 1 to n / lanes + 2 heats, so the request can be too small as well as too large.
        // Twenty rows on eight lanes ask for 1 to 4 heats, where three are needed.
        const int heats = 1 + int(cases.bounded(quint32(n / lanes + 2)));
        QStringList order = emptyLaneOrder(lanes);
        for (int k = 1; k <= lanes; ++k)
            order[k] = QString::number(k);
        rules.timedFinalRule = QString(QChar(u'A' + cases.bounded(4)));
        rules.round1Rule = QString(QChar(u'A' + cases.bounded(4)));
        rules.round1CloseGaps = cases.bounded(2) == 1;
        SnakeRound snake;
        snake.inLanes = cases.bounded(2) == 1;
        snake.laneRule = cases.bounded(3) == 0 ? QStringLiteral("C") : QStringLiteral("A");
        snake.heatOrder = QString(QChar(u'A' + cases.bounded(3)));
        snake.rounds = 2;
        common::GridArray rows = makeRows(n);
        dealer(rows).SnakeFillHeats(heats, order, lanes, snake);
        expectSoundDeal(rows, lanes);

        TimedFinalRound timed;
        timed.inLanes = snake.inLanes;
        timed.laneRule = snake.laneRule;
        timed.heatOrder = snake.heatOrder;
        timed.rounds = 1;
        rows = makeRows(n);
        dealer(rows).AssignLanes(heats, order, lanes, 1, 1, n, timed);
        expectSoundDeal(rows, lanes);
    }
}

// A full heat gives up rows when the last one would be too small. Nine rows on eight lanes would
// split 8 and 1, so seeds 7 and 8 join 9 and the heats hold 6 and 3. Likewise 5 rows on four lanes
// become 3 and 2, and 17 on eight become 8, 6 and 3.
TEST_F(HeatDealerTest, AssignLanesFillsHeatAfterHeatAndGathersTheTail)
{
    common::GridArray rows = makeRows(16);
    dealer(rows).AssignLanes(2, Standard8, 8, 1, 1, 16, TimedFinalRound());
    EXPECT_EQ(seedsInHeat(rows, 1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(placesOf(rows).at(8), std::make_pair(1, 8));

    TimedFinalRound slowToFast;
    slowToFast.heatOrder = QStringLiteral("B");
    rows = makeRows(16);
    dealer(rows).AssignLanes(2, Standard8, 8, 1, 1, 16, slowToFast);
    EXPECT_EQ(seedsInHeat(rows, 2), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    rows = makeRows(9);
    dealer(rows).AssignLanes(2, Standard8, 8, 1, 1, 9, TimedFinalRound());
    EXPECT_EQ(seedsInHeat(rows, 1).size(), 6u);
    EXPECT_EQ(placesOf(rows).at(7), std::make_pair(2, 4));
    EXPECT_EQ(placesOf(rows).at(9), std::make_pair(2, 3));

    rows = makeRows(5);
    dealer(rows).AssignLanes(2, Standard4, 4, 1, 1, 5, TimedFinalRound());
    EXPECT_EQ(seedsInHeat(rows, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(placesOf(rows).at(4), std::make_pair(2, 2));
    EXPECT_EQ(placesOf(rows).at(5), std::make_pair(2, 3));

    rows = makeRows(17);
    dealer(rows).AssignLanes(3, Standard8, 8, 1, 1, 17, TimedFinalRound());
    EXPECT_EQ(seedsInHeat(rows, 2).size(), 6u);
    EXPECT_EQ(seedsInHeat(rows, 3).size(), 3u);

    // A heat count too small for the rows takes more heats instead of leaving rows out.
    rows = makeRows(20);
    dealer(rows).AssignLanes(1, Standard8, 8, 1, 1, 20, TimedFinalRound());
    expectSoundDeal(rows, 8);
}

// The list holds the last row of each group, so {8, 20} means rows 1 to 8 and 9 to 20. The second
// group's 12 rows start a heat of their own and split 8 and 4 over heats 2 and 3.
TEST_F(HeatDealerTest, BreakPointGroupsTakeHeatsOfTheirOwn)
{
    common::GridArray rows = makeRows(20);
    TimedFinalRound inLanes;
    inLanes.inLanes = true;
    inLanes.rounds = 1;
    dealer(rows).DealBreakPointGroups({8, 20}, 8, Standard8, nullptr, inLanes);
    EXPECT_EQ(seedsInHeat(rows, 1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(seedsInHeat(rows, 2).size(), 8u);
    EXPECT_EQ(seedsInHeat(rows, 3).size(), 4u);
    expectSoundDeal(rows, 8);

    // Not in lanes: one flight per group, with as many positions as rows.
    rows = makeRows(20);
    TimedFinalRound field;
    field.trackOrField = QStringLiteral("F");
    QList<int> asked;
    const auto flightOrder = [&](int positions) {
        asked.append(positions);
        QStringList order = emptyLaneOrder(positions);
        for (int k = 1; k <= positions; ++k)
            order[k] = QString::number(k);
        return order;
    };
    dealer(rows).DealBreakPointGroups({8, 20}, 8, Standard8, flightOrder, field);
    EXPECT_EQ(asked, (QList<int>{8, 12}));
    EXPECT_EQ(seedsInHeat(rows, 1).size(), 8u);
    EXPECT_EQ(seedsInHeat(rows, 2).size(), 12u);
    expectSoundDeal(rows, 12);

    // Slow to fast: only after the last group are all heats renumbered.
    rows = makeRows(20);
    // The three heats turn round as one run, so heat 1 becomes heat 3. Reversing inside each group
    // would leave the first group in heat 1, because it has a single heat.
    inLanes.heatOrder = QStringLiteral("B");
    dealer(rows).DealBreakPointGroups({8, 20}, 8, Standard8, nullptr, inLanes);
    EXPECT_EQ(seedsInHeat(rows, 3), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(HeatDealerTest, DualMeetSeedingStrictAndLoose)
{
    settings.meet_meetstyle = 2;
    settings.team_oddlanes = 10;
    settings.team_evenlanes = 20;
    // Three of the odd team, five of the even team and one of a third team.
    const std::vector<int> teams{10, 20, 10, 20, 20, 10, 20, 20, 30};
    // Each team walks Standard8 through its own lanes: 5, 3, 7, 1 for team 10 and 4, 6, 2, 8 for
    // team 20. Seeds 1, 3 and 6 take 5, 3 and 7, and lane 1 stays open. Seeds 2, 4, 5 and 7 use up
    // the even lanes, so seed 8 opens heat 2 although one heat was asked for.
    settings.strict_evenodd = true;
    common::GridArray rows = makeRows(9, teams);
    dealer(rows).AssignLanes(1, Standard8, 8, 1, 1, 9, TimedFinalRound());
    auto places = placesOf(rows);
    EXPECT_EQ(places.at(1), std::make_pair(1, 5));
    EXPECT_EQ(places.at(3), std::make_pair(1, 3));
    EXPECT_EQ(places.at(6), std::make_pair(1, 7));
    EXPECT_EQ(places.at(2), std::make_pair(1, 4));
    EXPECT_EQ(places.at(8), std::make_pair(2, 4)); // the fifth even runner
    EXPECT_EQ(places.at(9).first, 0);               // the third team gets no heat
    for (const auto& [seed, place] : places)
        EXPECT_NE(place, std::make_pair(1, 1));

    settings.strict_evenodd = false;
    // In the loose mode the walk through Standard8 reaches lane 1 before lane 8, so seed 7 gets
    // lane 1 and seed 8 gets lane 8.
    settings.dual_evenodd = true;
    rows = makeRows(9, teams);
    dealer(rows).AssignLanes(1, Standard8, 8, 1, 1, 9, TimedFinalRound());
    // Lane 1 goes to the next even runner once the odd team is used up; all eight run in heat 1.
    EXPECT_EQ(placesOf(rows).at(7), std::make_pair(1, 1));
    EXPECT_EQ(placesOf(rows).at(8), std::make_pair(1, 8));

    // Strict with a single lane, which is odd: the even team still gets lanes.
    settings.strict_evenodd = true;
    rows = makeRows(4, {10, 20, 20, 10});
    dealer(rows).AssignLanes(1, QStringList{"", "1"}, 1, 1, 1, 4, TimedFinalRound());
    expectSoundDeal(rows, 1);
}

TEST_F(HeatDealerTest, FieldPositionsByNameAndFlightsNotInLanes)
{
    common::GridArray rows = makeRows(3);
    rows.set(1, col::NameKey, QStringLiteral("Zed"));
    rows.set(2, col::NameKey, QStringLiteral("Adams"));
    rows.set(3, col::NameKey, QStringLiteral("Moss"));
    TimedFinalRound field;
    field.trackOrField = QStringLiteral("F");
    field.laneRule = QStringLiteral("D");
    dealer(rows).AssignLanes(1, QStringList{"", "1", "2", "3"}, 3, 1, 1, 3, field);
    EXPECT_EQ(placesOf(rows).at(2).second, 1);
    EXPECT_EQ(placesOf(rows).at(3).second, 2);
    EXPECT_EQ(placesOf(rows).at(1).second, 3);

    // Not in lanes and all random: every flight numbered 1 to m.
    rows = makeRows(5);
    // This local hides the fixture's generator of the same name in the test body, but dealer() is
    // a member function and still passes the generator.
    TimedFinalRound random;
    random.laneRule = QStringLiteral("C");
    dealer(rows).AssignLanes(1, emptyLaneOrder(12), 12, 1, 1, 5, random);
    QSet<int> positions;
    for (const auto& [seed, place] : placesOf(rows))
        positions.insert(place.second);
    EXPECT_EQ(positions, (QSet<int>{1, 2, 3, 4, 5}));
}

TEST_F(HeatDealerTest, RandomLaneRulesKeepTheirRuns)
{
    struct Case {
        QString rule;
        int lanes;
        std::vector<std::pair<int, int>> runs; // places that only trade among themselves
    };
    // Rule C draws within two halves, the second one larger for an odd count: 9 lanes give 1 to 4
    // and 5 to 9. Rule D draws within pairs for 8 lanes, but for 12 only the first two pairs are
    // drawn. A run of one place means that place keeps its lane.
    const std::vector<Case> cases{
        {"C", 8, {{1, 4}, {5, 8}}}, {"C", 9, {{1, 4}, {5, 9}}}, {"C", 1, {{1, 1}}},
        {"D", 5, {{1, 2}, {3, 5}}}, {"D", 8, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}}, {"D", 3, {{1, 1}, {2, 2}, {3, 3}}},
        {"D", 12, {{1, 2}, {3, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}}},
        {"A", 8, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}},
    };
    for (const Case& c : cases) {
        rules.timedFinalRule = c.rule;
        QStringList order = emptyLaneOrder(c.lanes);
        for (int k = 1; k <= c.lanes; ++k)
            order[k] = QString::number(10 + k);
        for (int trial = 0; trial < 20; ++trial) {
            QStringList drawn = order;
            common::GridArray none;
            dealer(none).ApplyRandomLaneRule(drawn, c.lanes, 1, QStringLiteral("F"), true);
            // Sets ignore order, so a draw passes whatever it is, as long as no lane leaves its
            // run.
            for (const auto& [first, last] : c.runs) {
                QSet<QString> before;
                QSet<QString> after;
                for (int k = first; k <= last; ++k) {
                    before.insert(order.at(k));
                    after.insert(drawn.at(k));
                }
                EXPECT_EQ(before, after) << c.rule.toStdString() << c.lanes;
            }
        }
        // Not in lanes: unchanged.
        QStringList same = order;
        common::GridArray none;
        dealer(none).ApplyRandomLaneRule(same, c.lanes, 1, QStringLiteral("F"), false);
        EXPECT_EQ(same, order);
    }
    // Each round kind reads its own rule.
    rules = RoundRules();
    rules.round1Rule = QStringLiteral("B");
    rules.round234Rule = QStringLiteral("C");
    EXPECT_EQ(rules.ruleFor(2, QStringLiteral("P")), QStringLiteral("B"));
    EXPECT_EQ(rules.ruleFor(2, QStringLiteral("S")), QStringLiteral("C"));
    EXPECT_EQ(rules.ruleFor(1, QStringLiteral("F")), QStringLiteral("A"));
}

TEST_F(HeatDealerTest, HeatOrderReversesAndShufflesRunsOfHeats)
{
    common::GridArray rows = makeRows(6);
    const int heats[] = {4, 5, 6, 4, 0, 6};
    for (int r = 1; r <= 6; ++r)
        rows.set(r, col::Heat, heats[r - 1]);
    // Reversing three heats from heat 4 turns heat h into 10 - h, so 4 becomes 6 and 5 stays. Heat
    // 0 is left alone, and row 6 keeps its heat because the range ends at row 5.
    dealer(rows).ReverseHeatOrder(3, 4, 1, 5);
    const int reversed[] = {6, 5, 4, 6, 0, 6};
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(cellNumber(rows, r, col::Heat), reversed[r - 1]) << r;

    // The shuffle renames whole heats: rows 1 and 4 share heat 6 before it and must share one heat
    // after it, while the numbers in use remain 4, 5 and 6.
    dealer(rows).ShuffleHeatOrder(3, 4, 1, 6);
    EXPECT_EQ(cellNumber(rows, 1, col::Heat), cellNumber(rows, 4, col::Heat));
    EXPECT_EQ(cellNumber(rows, 5, col::Heat), 0);
    QSet<int> used{cellNumber(rows, 1, col::Heat), cellNumber(rows, 2, col::Heat), cellNumber(rows, 3, col::Heat)};
    EXPECT_EQ(used, (QSet<int>{4, 5, 6}));

    rows = makeRows(7);
    dealer(rows).SnakeFillHeatRange(2, Standard4, 4, QStringLiteral("A"), 3, 1, 7);
    const std::pair<int, int> expected[] = {{3, 2}, {4, 2}, {4, 3}, {3, 3}, {3, 1}, {4, 1}, {4, 4}};
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(placesOf(rows).at(r), expected[r - 1]) << r;
}

TEST_F(HeatDealerTest, ClosingGaps)
{
    common::GridArray rows = makeRows(7);
    const std::pair<int, int> dealt[] = {{1, 2}, {1, 5}, {1, 6}, {1, 8}, {2, 7}, {3, 4}, {3, 6}};
    for (int r = 1; r <= 7; ++r) {
        rows.set(r, col::Heat, dealt[r - 1].first);
        rows.set(r, col::Lane, dealt[r - 1].second);
    }
    // Copied before the first call packs the rows, so both methods start from the same gaps.
    common::GridArray sections = rows;
    EXPECT_TRUE(dealer(rows).CloseGapsInHeats());
    // The lowest lane of a heat stays and the others close up behind it: 2, 5, 6, 8 become 2, 3,
    // 4, 5. CloseGapsInSections numbers from 1 instead, so even the single row in lane 7 moves.
    const std::pair<int, int> packed[] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 7}, {3, 4}, {3, 5}};
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(placesOf(rows).at(r), packed[r - 1]) << r;

    EXPECT_TRUE(dealer(sections).CloseGapsInSections());
    const std::pair<int, int> numbered[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {3, 1}, {3, 2}};
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(placesOf(sections).at(r), numbered[r - 1]) << r;
}

} // namespace
