/*
 * Checks the athlete list from query to screen position. LoadRoster joins a sort order and an
 * optional filter into one query on the meet database, and the rows it returns feed the cell text
 * helpers and the lookups. FindAthleteRow, AlphaJumpRow and SearchRow return indexes into that
 * same row vector, so their results depend on the order the rows were loaded in. Tests therefore
 * load the rows in the order that suits the lookup before calling it.
 */
#include "RosterTest.h"

#include "roster/AthleteQuery.h"

namespace velmora::test {
namespace {

using namespace roster;

class AthleteQueryTest : public RosterTest {
protected:
    // Reduces rows to their last names in row order, so one list comparison checks both which
    // athletes were returned and how they were sorted.
    QStringList lastNames(const std::vector<db::Row>& rows)
    {
        QStringList names;
        for (const db::Row& row : rows)
            names << row.text(QStringLiteral("Last_name"));
        return names;
    }
};

TEST_F(AthleteQueryTest, EveryOrderOfTheTableSortsItsKeyThenTheName)
{
    const qint64 north = addTeam("NOR", "Northfield");
    const qint64 acorn = addTeam("ACN", "Acorn Club");
    // Athletes are inserted as Baker, Adams, Clark, a sequence that matches none of the expected
    // lists, so rows left in insertion order would fail each case. Changing one value here can
    // move several cases: age, registration number and school year all rise from Clark through
    // Baker to Adams.
    const qint64 b = addAthlete(north, "Baker", "Ann", {{"Ath_Sex", "M"}, {"Ath_age", 15}, {"Reg_no", "200"},
                                                         {"Comp_no", 30}, {"Schl_yr", "11"}, {"Birth_date", QDate(2010, 2, 1)}});
    const qint64 a = addAthlete(acorn, "Adams", "Zoe", {{"Ath_Sex", "F"}, {"Ath_age", 16}, {"Reg_no", "300"},
                                                          {"Comp_no", 10}, {"Schl_yr", "12"}, {"Birth_date", QDate(2009, 1, 1)}});
    const qint64 c = addAthlete(north, "Clark", "Bo", {{"Ath_Sex", "F"}, {"Ath_age", 14}, {"Reg_no", "100"},
                                                        {"Comp_no", 20}, {"Schl_yr", "09"}, {"Birth_date", QDate(2011, 3, 1)}});
    Q_UNUSED(a);
    Q_UNUSED(b);
    Q_UNUSED(c);
    const struct {
        int order;
        QStringList expected;
    } cases[] = {
        {0, {"Adams", "Baker", "Clark"}}, {1, {"Adams", "Baker", "Clark"}}, {2, {"Clark", "Baker", "Adams"}},
        {3, {"Adams", "Clark", "Baker"}}, {4, {"Adams", "Baker", "Clark"}}, {5, {"Clark", "Baker", "Adams"}},
        {6, {"Clark", "Adams", "Baker"}}, {7, {"Adams", "Clark", "Baker"}}, {8, {"Adams", "Baker", "Clark"}},
        {9, {"Clark", "Baker", "Adams"}},
    };
    // Order 1 shows the second key at work: Acorn Club puts Adams first, then Baker and Clark
    // share Northfield and fall back to name. Order 6 is the reverse of the insertion sequence,
    // because it sorts by descending ath_no.
    for (const auto& c : cases)
        EXPECT_EQ(lastNames(LoadRoster(meet(), std::nullopt, c.order)), c.expected) << c.order;
    EXPECT_EQ(RosterOrderBy(6), QStringLiteral("ORDER BY ath_no DESC"));
    // An order number outside the table gives the same clause as order 0.
    EXPECT_EQ(RosterOrderBy(42), RosterOrderBy(0));
}

TEST_F(AthleteQueryTest, AthletesWithoutATeamRowAreNotListed)
{
    const qint64 team = addTeam("NOR", "Northfield");
    addAthlete(team, "Kept", "A");
    // No team has the number 9999, so this athlete has no matching Team row and drops out of the
    // list.
    addAthlete(9999, "Orphan", "B");
    EXPECT_EQ(lastNames(LoadRoster(meet(), std::nullopt, 0)), QStringList{"Kept"});
}

TEST_F(AthleteQueryTest, TheFilterBindsItsValuesAndHidesAthletesWithoutAge)
{
    const qint64 north = addTeam("NOR", "Northfield");
    const qint64 south = addTeam("SOU", "Southfield");
    addAthlete(north, "Young", "A", {{"Ath_age", 12}, {"Ath_Sex", "M"}});
    addAthlete(north, "Mid", "B", {{"Ath_age", 14}, {"Ath_Sex", "F"}});
    addAthlete(south, "Old", "C", {{"Ath_age", 15}, {"Ath_Sex", "M"}});
    addAthlete(south, "Ageless", "D", {{"Ath_age", QVariant()}});
    // A team text that would end the statement if it were spliced in.
    AthleteFilter filter;
    // A filter with nothing set still differs from std::nullopt: it already leaves out Ageless,
    // whose age is null.
    EXPECT_EQ(lastNames(LoadRoster(meet(), filter, 0)), (QStringList{"Mid", "Old", "Young"}));
    filter.lowAge = 13;
    // The upper bound is inclusive: Old is exactly 15 and stays, while Young at 12 falls below 13.
    filter.highAge = 15;
    EXPECT_EQ(lastNames(LoadRoster(meet(), filter, 0)), (QStringList{"Mid", "Old"}));
    filter.gender = "M";
    EXPECT_EQ(lastNames(LoadRoster(meet(), filter, 0)), (QStringList{"Old"}));
    filter.gender = "";
    EXPECT_EQ(lastNames(LoadRoster(meet(), filter, 0)), (QStringList{"Mid", "Old"})) << "empty gender means both";
    filter.teamNo = north;
    EXPECT_EQ(lastNames(LoadRoster(meet(), filter, 0)), (QStringList{"Mid"}));
    const FilterClause clause = RosterWhere(filter);
    // This is a plain substring check, so the digits of the team number may not occur anywhere in
    // the clause text, not even as part of another literal. The three parameters match the two
    // ages and the team; the empty gender adds none.
    EXPECT_FALSE(clause.sql.contains(QString::number(north)));
    EXPECT_EQ(clause.params.size(), 3);
    EXPECT_TRUE(RosterWhere(std::nullopt).sql.isEmpty());
}

TEST_F(AthleteQueryTest, ComputedCells)
{
    const struct {
        // The code is case-sensitive: lower-case x is an exhibition athlete, upper-case X reads as
        // normal. Texts are padded with blanks to ten characters, the length of "Exhibition".
        QString stat, text;
    } statuses[] = {{"x", "Exhibition"}, {"*", "Foreigner "}, {"X", "Normal    "}, {" ", "Normal    "}, {"", "Normal    "}};
    for (const auto& s : statuses) {
        EXPECT_EQ(RosterStatusText(s.stat), s.text) << s.stat.toStdString();
        EXPECT_EQ(RosterStatusText(s.stat).size(), 10);
    }
    EXPECT_EQ(RosterNameText("SMITH"), QStringLiteral("Smith"));
    // The letter after Mc is capitalised, and a hyphen starts a new word.
    EXPECT_EQ(RosterNameText("MCDONALD-JONES"), QStringLiteral("McDonald-Jones"));
    EXPECT_EQ(RosterNameText("DE LA CRUZ"), QStringLiteral("DE LA Cruz")) << "words of up to two letters stay";
    const qint64 spaced = addTeam(" AB  ", "Spaced");
    const qint64 none = addTeam("X", "No abbreviation");
    meet().execute("UPDATE Team SET Team_abbr = NULL WHERE Team_no = ?", {none});
    addAthlete(spaced, "One", "A");
    addAthlete(none, "Two", "B");
    const auto rows = LoadRoster(meet(), std::nullopt, 0);
    // An ASSERT stops the test here if the count is wrong, before rows[0] and rows[1] are indexed.
    // Order 0 puts One ahead of Two.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(RosterAbbrText(rows[0]), QStringLiteral("AB"));
    EXPECT_EQ(RosterAbbrText(rows[1]), QStringLiteral("UNA"));
}

TEST_F(AthleteQueryTest, GoingBackToAnAthleteFallsBackToTheFirstRow)
{
    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 a = addAthlete(team, "Adams", "A");
    const qint64 b = addAthlete(team, "Baker", "B");
    const auto rows = LoadRoster(meet(), std::nullopt, 0);
    EXPECT_EQ(FindAthleteRow(rows, b, 0), 1);
    EXPECT_EQ(FindAthleteRow(rows, a, 0), 0);
    EXPECT_EQ(FindAthleteRow(rows, 9999, 0), 0) << "gone or filtered out";
    EXPECT_EQ(FindAthleteRow(rows, b, SortLastEntered), 0) << "Last Entered always lands on the first row";
    // With no rows there is no first row to fall back on, so the result is -1.
    EXPECT_EQ(FindAthleteRow({}, b, 0), -1);
}

TEST_F(AthleteQueryTest, TheLetterBarFallsThroughToTheNextLetterOrTheLastRow)
{
    const qint64 acorn = addTeam("ACN", "Acorn");
    const qint64 zeta = addTeam("ZET", "Zeta");
    for (const char* name : {"Adams", "Parker", "Roberts", "Ross"})
        addAthlete(QByteArray(name) == "Ross" ? zeta : acorn, name, "A");
    const auto byName = LoadRoster(meet(), std::nullopt, 0);
    // The letter is passed as a zero-based offset from A, so Q is 16. Rows are Adams 0, Parker 1,
    // Roberts 2, Ross 3.
    EXPECT_EQ(AlphaJumpRow(byName, 'Q' - 'A', false), 2) << "no Q: the first R";
    EXPECT_EQ(AlphaJumpRow(byName, 'P' - 'A', false), 1);
    EXPECT_EQ(AlphaJumpRow(byName, 'Z' - 'A', false), 3) << "nothing from Z on: the last row";
    const auto byTeam = LoadRoster(meet(), std::nullopt, 1);
    EXPECT_EQ(AlphaJumpRow(byTeam, 'Z' - 'A', true), 3);
    // The last argument switches the jump to team names. No team starts with B, so the jump moves
    // on to Zeta, whose first row is 3.
    EXPECT_EQ(AlphaJumpRow(byTeam, 'B' - 'A', true), 3);
}

TEST_F(AthleteQueryTest, SearchByLastNameTeamAndCompetitorNumber)
{
    const qint64 team = addTeam("NOR", "Northfield");
    addAthlete(team, "Oakes", "A", {{"Comp_no", 12}});
    addAthlete(team, "O'Brien", "B", {{"Comp_no", 45}});
    addAthlete(team, "O", "C", {{"Comp_no", 40}});
    const auto byName = LoadRoster(meet(), std::nullopt, 0);
    EXPECT_EQ(byName[SearchRow(byName, "A", "o'b")].text("Last_name"), QStringLiteral("O'Brien"));
    // Name order here is O, O'Brien, Oakes, so "oak" must pass over two rows, including O, which
    // is shorter than the typed text.
    EXPECT_EQ(SearchRow(byName, "A", "oak"), 2);
    EXPECT_EQ(SearchRow(byName, "A", "ox"), -1);
    EXPECT_EQ(SearchRow(byName, "A", ""), -1);
    EXPECT_EQ(SearchRow(byName, "T", "NORTH"), 0);
    // A search kind that is not recognised finds nothing, even with text that matched a team just
    // above.
    EXPECT_EQ(SearchRow(byName, "Q", "NORTH"), -1);
    const auto byNumber = LoadRoster(meet(), std::nullopt, 7);
    EXPECT_EQ(byNumber[SearchRow(byNumber, "C", "40")].toInt("Comp_no"), 40);
    // By number the rows are 12, 40, 45. A missing number lands on the next higher one, so 41
    // gives 45, and 46 lies past the end and gives -1.
    EXPECT_EQ(byNumber[SearchRow(byNumber, "C", "41")].toInt("Comp_no"), 45);
    EXPECT_EQ(SearchRow(byNumber, "C", "46"), -1);
    EXPECT_EQ(byNumber[SearchRow(byNumber, "C", "x")].toInt("Comp_no"), 12) << "no number reads 0";
}

} // namespace
} // namespace velmora::test
