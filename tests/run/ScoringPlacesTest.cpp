/*
 * Checks scoring places and points on rounds built in memory, without a meet database. A test
 * lists the rows of a final, turns them into a round table, makes a points list from it and lets
 * one of three passes fill in the scoring places. Points are then derived from those places, so a
 * place pass has to run first. Results are read back in round-row order and joined into one
 * string, which lets a single comparison cover a whole round. Scoring facts start from a plain
 * default, and each test changes the settings it is about.
 */
#include "common/HeatArray.h"
#include "run/scoring/ScoringPlaces.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace velmora::run::scoring;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;
using velmora::common::HeatArray;
using velmora::common::PointsByPlaceTable;

namespace {

// Points for places 1 to n (the rest 0), the same for women and men unless given.
PointsByPlaceTable pointsTable(const QList<double>& men, const QList<double>& women = {})
{
    PointsByPlaceTable table;
    // Individual and relay tables get the same points, so a case scores alike whichever of the two
    // the event uses.
    for (GridArray* a : {&table.individualMen, &table.individualWomen, &table.relayMen, &table.relayWomen}) {
        a->redim(1, 30, 0, 1);
        // Each cell starts as "0", so a place beyond the given list is worth zero instead of being
        // unset. Ties that reach past the list depend on this.
        for (int r = 1; r <= 30; ++r)
            for (int c = 0; c <= 1; ++c)
                a->set(r, c, "0");
    }
    // Index i holds the points of place i + 1, so a list may have at most 30 values.
    for (int i = 0; i < men.size(); ++i) {
        for (GridArray* a : {&table.individualMen, &table.relayMen}) {
            a->set(i + 1, 0, QString::number(men[i]));
            a->set(i + 1, 1, QString::number(men[i] * 2)); // division 1 scores double
        }
    }
    // The women's tables get column 0 alone; their column 1 stays "0". A case with points by
    // division therefore has to score from the men's tables.
    const QList<double>& w = women.isEmpty() ? men : women;
    for (int i = 0; i < w.size(); ++i)
        for (GridArray* a : {&table.individualWomen, &table.relayWomen})
            a->set(i + 1, 0, QString::number(w[i]));
    return table;
}

// A row of a final: place shown, result, and the cells a case needs.
struct Row {
    QString place;
    // A nonzero default makes a row count as having a result; a case passes "0" for an entry
    // without one.
    QString result = "10.0";
    // Keys are the short names read in roundOf, such as "exh" or "dq". A misspelled key raises no
    // error: the default is used and the case tests something else.
    QVariantMap cells = {};
};

HeatArray roundOf(const QList<Row>& rows)
{
    HeatArray heat(1, int(rows.size()), 0, velmora::common::HeatArrayLastColumn);
    for (int r = 1; r <= rows.size(); ++r) {
        // Blanks go in first, so that columns a case does not mention hold a space, as the later
        // checks on PointsPlace expect.
        for (int c = 0; c <= velmora::common::HeatArrayLastColumn; ++c)
            heat.set(r, c, " ");
        const Row& row = rows[r - 1];
        heat.set(r, Heat, row.cells.value("heat", "1"));
        // The competitor number equals the row number. The team lookup in the scorer limit test
        // relies on this.
        heat.set(r, Competitor, QString::number(r));
        heat.set(r, Name, row.cells.value("name", "Runner"));
        heat.set(r, TeamAbbr, row.cells.value("letter", "A"));
        heat.set(r, Result, row.result);
        heat.set(r, Status, row.cells.value("status", " "));
        heat.set(r, Disqualified, row.cells.value("dq", false));
        heat.set(r, Exhibition, row.cells.value("exh", false));
        heat.set(r, DivisionGroup, row.cells.value("div", "1"));
        heat.set(r, AgeGroup, row.cells.value("group", "1"));
        heat.set(r, PlaceShown, row.place);
        // The heat place follows the round place unless "hp" is given, which suits rounds of one
        // heat.
        heat.set(r, HeatPlaceShown, row.cells.value("hp", row.place));
        heat.set(r, PointsPlace, row.cells.value("pp", " "));
    }
    return heat;
}

// Builds default facts with numbered groups. Tests overwrite further columns as needed: column 1
// with the division, 3 with the group's name, 5 with its sex.
ScoringFacts oneGroup(int groups = 1)
{
    ScoringFacts facts;
    facts.groups = GridArray(1, groups, 0, 8);
    for (int g = 1; g <= groups; ++g) {
        for (int c = 0; c <= 8; ++c)
            facts.groups.set(g, c, " ");
        facts.groups.set(g, 0, QString::number(g));
        facts.groups.set(g, 1, "0");
        facts.groups.set(g, 2, "109");
    }
    return facts;
}

// Field `column` of the PointsList, by round-array row.
QString byHeatRow(const GridArray& points, int column, QChar separator = ',')
{
    // The points list need not be in round order, so each text is put back by the row number
    // stored in HeatRow. That number counts from 1, hence the minus one. Trimming turns a blank
    // cell into an empty text.
    QStringList texts(points.rowCount());
    for (int r = 1; r <= points.lastRow(); ++r)
        texts[int(velmora::common::leadingNumber(points.value(r, PointsColumn::HeatRow))) - 1] =
            points.text(r, column).trimmed();
    return texts.join(separator);
}

QString generalPlaces(const HeatArray& heat, const ScoringFacts& facts)
{
    GridArray points = NewPointsList(heat);
    BuildScoringPlaces(points, heat, facts);
    return byHeatRow(points, PointsColumn::Place);
}

// This pass writes places as four digits, "0001" where the general pass writes "1", so text order
// agrees with numeric order: "0009" sorts before "0010", while "9" would sort after "10".
QString multiRoundPlaces(const HeatArray& heat, const ScoringFacts& facts)
{
    GridArray points = NewPointsList(heat);
    BuildMultiRoundFinalPlaces(points, heat, facts);
    return byHeatRow(points, PointsColumn::Place);
}

QString scored(const HeatArray& heat, const ScoringFacts& facts, const PointsByPlaceTable& table)
{
    GridArray points = NewPointsList(heat);
    BuildScoringPlaces(points, heat, facts);
    AssignPointsByPlace(points, facts, table);
    // Points are joined with semicolons because a share such as 5,5 contains a comma when the
    // system writes decimals that way.
    return byHeatRow(points, PointsColumn::Points, ';');
}

// A scoring place is one more than the number of eligible entries ahead, whatever place was shown.
// Shown 1, 2, 2, 5 gives 1, 2, 2, 4. Ineligible entries get 9999 and those behind move up, so a
// tie for second behind an exhibition winner becomes a tie for first.
TEST(ScoringPlacesTest, TheGeneralPassRanksEligibleEntriesOnly)
{
    const ScoringFacts facts = oneGroup();
    const struct {
        const char* what;
        QList<Row> rows;
        const char* places;
    } cases[] = {
        {"ties share the first place of the tie", {{"1"}, {"2"}, {"2"}, {"5"}}, "1,2,2,4"},
        {"an exhibition entry in second", {{"1"}, {"2", "10", {{"exh", true}}}, {"3"}, {"4"}}, "1,9999,2,3"},
        {"a tie for second behind an exhibition winner",
         {{"1", "10", {{"exh", true}}}, {"2"}, {"2"}, {"4"}},
         "9999,1,1,3"},
        {"no name: not on the roster", {{"1", "10", {{"name", " "}}}, {"2"}}, "9999,1"},
        {"disqualified, scratched, no result, over the team's limit",
         {{"1", "10", {{"dq", true}}}, {"2", "10", {{"status", "S"}}}, {"3", "0"}, {"4", "10", {{"pp", "999"}}}, {"5"}},
         "9999,9999,9999,9999,1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(generalPlaces(roundOf(c.rows), facts), c.places) << c.what;
}

TEST(ScoringPlacesTest, OnlyARelaysScoreWhenTheMeetSaysSo)
{
    ScoringFacts facts = oneGroup();
    facts.indRel = "R";
    // Two rounds would otherwise qualify the event for the shortcut, so the choice of the general
    // pass below comes from the A relay setting alone.
    facts.rounds = 2;
    facts.settings.score_Arelayonly = true;
    const HeatArray heat = roundOf({{"1", "40", {{"letter", "B"}}}, {"2", "41"}, {"3", "42"}});
    EXPECT_EQ(generalPlaces(heat, facts), "9999,1,2");
    // The multi-round shortcut would score the B relay: it is never chosen for such an event.
    EXPECT_EQ(ChooseScoringPass(facts, 1), ScoringPass::General);
    facts.settings.score_Arelayonly = false;
    EXPECT_EQ(ChooseScoringPass(facts, 1), ScoringPass::MultiRoundFinal);
}

// The baseline of two rounds and one heat qualifies for the shortcut. Each later step changes one
// condition after putting the previous one back, so a wrong choice points at a single setting.
TEST(ScoringPlacesTest, ThePassIsChosenByHeatsRoundsGroupsAndLimits)
{
    ScoringFacts facts = oneGroup();
    facts.rounds = 2;
    EXPECT_EQ(ChooseScoringPass(facts, 1), ScoringPass::MultiRoundFinal);
    facts.settings.score_fastestheatonly = true;
    EXPECT_EQ(ChooseScoringPass(facts, 1), ScoringPass::MultiRoundFinal); // one heat: the fastest is all
    EXPECT_EQ(ChooseScoringPass(facts, 2), ScoringPass::FastestHeat);
    facts.settings.score_fastestheatonly = false;
    facts.settings.Meet_meettype = 4; // divisions by entry: each division ranked apart
    EXPECT_EQ(ChooseScoringPass(facts, 1), ScoringPass::General);
    facts.settings.Meet_meettype = 1;
    facts.settings.indmaxscorers_perteam = 2;
    EXPECT_EQ(ChooseScoringPass(facts, 1), ScoringPass::General);
    facts.settings.indmaxscorers_perteam = 0;
    facts.multiAge = true;
    EXPECT_EQ(ChooseScoringPass(facts, 1), ScoringPass::General);
    facts.multiAge = false;
    facts.rounds = 1;
    EXPECT_EQ(ChooseScoringPass(facts, 1), ScoringPass::General);
}

TEST(ScoringPlacesTest, TheShortcutMovesEntriesUpPastExhibitionsAndOrdersPlacesByValue)
{
    const ScoringFacts facts = oneGroup();
    EXPECT_EQ(multiRoundPlaces(roundOf({{"1"}, {"2", "10", {{"exh", true}}}, {"3"}, {"4"}}), facts),
              "0001,9999,0002,0003");
    // The exhibition winner drops out, both entries tied for second become first, and a row
    // without a shown place gets 9999 too.
    EXPECT_EQ(multiRoundPlaces(roundOf({{"1", "10", {{"exh", true}}}, {"2"}, {"2"}, {" "}}), facts),
              "9999,0001,0001,9999");

    // 31 placed entries: places 4 to 9 are not taken for 40 to 90.
    QList<Row> rows;
    // Rows run from 31st down to 1st, so the entry placed p sits at index 31 - p: 4th at 27, 9th
    // at 22.
    for (int p = 31; p >= 1; --p)
        rows.append({QString::number(p)});
    const PointsByPlaceTable table = pointsTable({10, 8, 6, 5, 4, 3, 2, 1, 0.5});
    GridArray points = NewPointsList(roundOf(rows));
    BuildMultiRoundFinalPlaces(points, roundOf(rows), facts);
    AssignPointsByPlace(points, facts, table);
    const QStringList byRow = byHeatRow(points, PointsColumn::Points, ';').split(';');
    EXPECT_EQ(byRow[30], "10");   // placed 1st
    EXPECT_EQ(byRow[27], "5");    // placed 4th
    EXPECT_EQ(byRow[22], "0.5");  // placed 9th
    EXPECT_EQ(byRow[0], "");      // placed 31st: the walk stops there
}

// The result is an empty place, not the 9999 of an ineligible entry, and the other entry ranks
// first as if this one were absent.
TEST(ScoringPlacesTest, AnEntryOfAGroupWithoutARowHasNoScoringPlace)
{
    const ScoringFacts facts = oneGroup();
    EXPECT_EQ(generalPlaces(roundOf({{"1", "10", {{"group", "3"}}}, {"2"}}), facts), ",1");
}

// Runs each case with a decimal point and with a decimal comma. Expected texts are written with a
// point and converted by local().
class PointsByPlaceTest : public ::testing::TestWithParam<bool> {
protected:
    ScoringFacts facts(int groups = 1) const
    {
        ScoringFacts f = oneGroup(groups);
        f.formats.decimalPoint = GetParam();
        return f;
    }
    QString local(QString text) const
    {
        if (!GetParam())
            text.replace('.', ',');
        return text;
    }
};

INSTANTIATE_TEST_SUITE_P(Separators, PointsByPlaceTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

// Tied entries split the sum of the places they cover. Two tied for third share 6 and 5, giving
// 5.5 each; three tied for first share 10, 8 and 6, giving 8 each, and the next entry takes the 5
// of fourth. Two tied for sixth share 3 and an unlisted 0.
TEST_P(PointsByPlaceTest, TiesShareThePointsOfThePlacesTheyCover)
{
    const PointsByPlaceTable table = pointsTable({10, 8, 6, 5, 4, 3});
    const struct {
        const char* what;
        QList<Row> rows;
        const char* points;
    } cases[] = {
        {"two tied for third", {{"1"}, {"2"}, {"3"}, {"3"}, {"5"}}, "10;8;5.5;5.5;4"},
        {"three tied for first", {{"1"}, {"1"}, {"1"}, {"4"}}, "8;8;8;5"},
        {"two tied for the last place listed", {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"6"}}, "10;8;6;5;4;1.5;1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scored(roundOf(c.rows), facts(), table), local(c.points)) << c.what;
    // 10 shared by three: the full quotient is kept for storing.
    const PointsByPlaceTable ten = pointsTable({10});
    const QString share = scored(roundOf({{"1"}, {"1"}, {"1"}}), facts(), ten).split(';').first();
    EXPECT_TRUE(share.startsWith(local("3.3333333"))) << share.toStdString();
    // Reading the text back has to give the quotient to float precision, so a share rounded to a
    // few decimals would fail here.
    EXPECT_FLOAT_EQ(PointsTextValue(share, facts().formats), 10.0f / 3.0f);
}

TEST_P(PointsByPlaceTest, PlacesPastThirtyEndTheGroupsWalk)
{
    QList<double> thirty;
    // Place p earns 31 - p points, so 30th earns 1 and a tie there has just that single point to
    // split.
    for (int p = 1; p <= 30; ++p)
        thirty << 31 - p;
    const PointsByPlaceTable table = pointsTable(thirty);
    QList<Row> rows;
    for (int p = 1; p <= 29; ++p)
        rows.append({QString::number(p)});
    rows.append({"30"});
    rows.append({"30"});
    rows.append({"32"});
    const QStringList points = scored(roundOf(rows), facts(), table).split(';');
    EXPECT_EQ(points[29], local("0.5")); // two tied for 30th share 1 and 0
    EXPECT_EQ(points[30], local("0.5"));
    EXPECT_EQ(points[31], "");           // 32nd: a blank, stored as 0
}

TEST_P(PointsByPlaceTest, GroupsScoreApartAndNonAwardGroupsOnlyInMeetsWithDivisions)
{
    const PointsByPlaceTable table = pointsTable({10, 8, 6});
    ScoringFacts f = facts(2);
    // With this meet type, rows are matched to groups by their division, which the groups hold in
    // column 1.
    f.settings.Meet_meettype = 4;
    f.groups.set(1, 1, "1");
    f.groups.set(1, 3, "Varsity");
    f.groups.set(2, 1, "2");
    f.groups.set(2, 3, "Non-Award");
    const HeatArray heat = roundOf({{"1", "10", {{"div", "2"}}}, {"2", "10", {{"div", "1"}}}, {"3", "10", {{"div", "1"}}}});
    // The division 2 row is shown first but gets a blank, while the division 1 rows shown 2nd and
    // 3rd are ranked within their own group and earn the points of 1st and 2nd.
    EXPECT_EQ(scored(heat, f, table), ";10;8") << "Non-Award scores nothing";
    // Each division's own column when points differ by division.
    f.settings.diffpts_eachdivision = true;
    EXPECT_EQ(scored(heat, f, table), ";20;16");
    // Tied rows of one group never draw in the next group's first row.
    f.settings.diffpts_eachdivision = false;
    f.groups.set(2, 3, "JV");
    // Both rows are first in their own division. Treating them as one tie would give (10 + 8) / 2
    // = 9 each instead of 10.
    const HeatArray tie = roundOf({{"1", "10", {{"div", "1"}}}, {"1", "10", {{"div", "2"}}}});
    EXPECT_EQ(scored(tie, f, table), "10;10");
    // Outside meets with divisions a group named so is scored like any other.
    ScoringFacts ages = facts(2);
    ages.multiAge = true;
    ages.groups.set(2, 3, "Non-Award");
    EXPECT_EQ(scored(roundOf({{"1", "10", {{"group", "2"}}}}), ages, table), "10");
}

// The sex in column 5 of a row's group selects its table: the women's winner earns 5, the men 10
// and 8. With the setting off, the men's table serves every row, so the women's winner earns 10.
TEST_P(PointsByPlaceTest, AMixedEventUsesEachRowsOwnTablesWhenPointsDifferBySex)
{
    const PointsByPlaceTable table = pointsTable({10, 8, 6}, {5, 4, 3});
    ScoringFacts f = facts(2);
    f.eventGender = "X";
    f.multiAge = true;
    f.settings.diffpts_malefemale = true;
    f.groups.set(1, 5, "F");
    f.groups.set(2, 5, "M");
    const HeatArray heat = roundOf({{"1", "10", {{"group", "1"}}}, {"1", "10", {{"group", "2"}}}, {"2", "10", {{"group", "2"}}}});
    EXPECT_EQ(scored(heat, f, table), "5;10;8");
    f.settings.diffpts_malefemale = false;
    EXPECT_EQ(scored(heat, f, table), "10;10;8");
}

TEST(FastestHeatTest, OnlyTheFastestHeatScoresByItsHeatPlaces)
{
    ScoringFacts facts = oneGroup();
    const HeatArray heat = roundOf({{"1", "10", {{"heat", "1"}, {"hp", "1"}}},
                                    {"2", "10", {{"heat", "1"}, {"hp", "2"}}},
                                    {"3", "10", {{"heat", "2"}, {"hp", "1"}}},
                                    {"4", "10", {{"heat", "3"}, {"hp", "1"}}},
                                    {"5", "10", {{"heat", "3"}, {"hp", "0"}}}});
    auto places = [&](const ScoringFacts& f) {
        // The pass takes a table it can write to, so each call works on its own copy and the
        // shared round stays unchanged.
        HeatArray rows = heat;
        GridArray points = NewPointsList(rows);
        BuildFastestHeatPlaces(points, rows, f, {});
        return byHeatRow(points, PointsColumn::Place);
    };
    EXPECT_EQ(places(facts), "0001,0002,9999,9999,9999");
    // The fastest heat is heat 1 by default and the last heat when heats run slow to fast. There
    // the entry with heat place 0 still gets no scoring place.
    facts.slowToFast = true;
    EXPECT_EQ(places(facts), "9999,9999,9999,0001,9999");
}

// Team 7 may score two, so its third runner gets 9999 and is marked "999" in the round. Unlike in
// the general pass, the runners behind keep places 4 and 5 and do not move up.
TEST(FastestHeatTest, ScorerLimitsLeaveOutTheirPlacesForEverybody)
{
    ScoringFacts facts = oneGroup();
    facts.settings.indmaxscorers_perteam = 2;
    HeatArray rows = roundOf({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    // Athletes 1 to 3 run for team 7, 4 for team 8; 5 is unknown and counts as team 0.
    auto teamOf = [](qint64 athNo) -> qint64 { return athNo <= 3 ? 7 : athNo == 4 ? 8 : 0; };
    GridArray points = NewPointsList(rows);
    BuildFastestHeatPlaces(points, rows, facts, teamOf);
    EXPECT_EQ(byHeatRow(points, PointsColumn::Place), "0001,0002,9999,0004,0005");
    EXPECT_EQ(rows.text(3, PointsPlace), "999");
    EXPECT_EQ(rows.text(4, PointsPlace), " ");

    // A relay other than A neither scores nor counts for its team.
    ScoringFacts relays = oneGroup();
    relays.indRel = "R";
    relays.settings.score_Arelayonly = true;
    relays.settings.relmaxscorers_perteam = 1;
    HeatArray relayRows = roundOf({{"1", "40", {{"letter", "B"}}}, {"2", "41"}, {"3", "42"}});
    // All three relays carry the same number and no team lookup is passed, so they count as one
    // team with a limit of one. The B relay does not use up that limit: the second row scores, and
    // the third is over it.
    relayRows.set(1, Competitor, "7");
    relayRows.set(2, Competitor, "7");
    relayRows.set(3, Competitor, "7");
    GridArray relayPoints = NewPointsList(relayRows);
    BuildFastestHeatPlaces(relayPoints, relayRows, relays, {});
    EXPECT_EQ(byHeatRow(relayPoints, PointsColumn::Place), "9999,0002,9999");
}

} // namespace
