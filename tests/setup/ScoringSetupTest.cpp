/*
 * Checks the scoring set-up at two levels: functions that parse typed points, pick default tables
 * and build titles are called with tables of cases, and the grid load and save run against the
 * fixture's meet database. Saved rows are read back with SQL written here, so an error shared by
 * load and save cannot hide itself. Grid cells hold text in the decimal separator in use, while
 * the table holds numbers. A new meet starts with 60 rows, which the row counts build on.
 */
#include "SetupTest.h"

#include "common/DecimalSeparator.h"
#include "setup/ScoringSetup.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::setup;
namespace Col = setup::ScoringColumn;

namespace {

common::SystemFormats pointSystem()
{
    return {};
}

common::SystemFormats commaSystem()
{
    common::SystemFormats formats;
    formats.decimalPoint = false;
    return formats;
}

class ScoringSetupTest : public test::SetupTest {
protected:
    // The column name is spliced into the SQL because only values can be bound. The result uses
    // the decimal point whatever separator the test saved with, and "(none)" tells a missing row
    // from a stored 0.
    QString points(int division, const char* sex, int place, const char* field = "ind_score")
    {
        const auto row = meet().selectFirst(
            QStringLiteral("SELECT %1 FROM Scoring WHERE score_divno = ? AND score_sex = ? AND score_place = ?")
                .arg(QString::fromLatin1(field)),
            {division, QString::fromLatin1(sex), place});
        return row ? common::numberText(float(row->value(0).toDouble()), pointSystem()) : QStringLiteral("(none)");
    }
    // The place is a QVariant so that a test can store NULL by passing an empty one.
    void addScoring(int division, const char* sex, QVariant place, double individual, double relay)
    {
        addRow(QStringLiteral("Scoring"), {{"score_divno", division}, {"score_sex", QString::fromLatin1(sex)},
                                           {"score_place", place}, {"ind_score", individual}, {"rel_score", relay}});
    }
};

TEST(ScoringSetup, KindFollowsMeetTypeDivisionPointsAndStyle)
{
    struct Case {
        int type;
        bool perDivision;
        int style;
        int kind;
    };
    // Meet type outranks style: type 1 stays kind 1 even with style 3, which gives kind 3 for type
    // 0. Types 2 and 3 with points per division give kind 2.
    const Case cases[] = {{1, true, 3, 1}, {2, true, 1, 2}, {3, true, 1, 2}, {4, false, 1, 1},
                          {0, true, 3, 3}, {5, false, 1, 4}, {0, false, 2, 4}};
    for (const Case& c : cases) {
        common::MeetSettingsRecord settings;
        settings.Meet_meettype = c.type;
        settings.diffpts_eachdivision = c.perDivision;
        settings.meet_meetstyle = c.style;
        EXPECT_EQ(ScoringKind(settings), c.kind) << c.type << " " << c.perDivision << " " << c.style;
    }
}

TEST(ScoringSetup, PointsAreReadAsTheirLeadingNumberInTheSeparatorInUse)
{
    struct Case {
        const char* typed;
        bool point;
        const char* stored; // nullptr: refused
    };
    // Blanks inside a number are skipped, so "1 2" is 12, and reading stops at a character that
    // does not fit, so "12,5" is 12 under a decimal point. Values are rounded to three decimals:
    // 998.9996 becomes 999, and the entry with an exponent is about 9.3e-13 and becomes 0. Text
    // without a number counts as 0.
    const Case cases[] = {{"07", true, "7"},     {"2.50", true, "2.5"}, {"12.5", true, "12.5"}, {"abc", true, "0"},
                          {"", true, "0"},       {"1 2", true, "12"},   {"999", true, "999"},   {"1000", true, nullptr},
                          {"-1", true, nullptr}, {"12,5", true, "12"},  {"12,5", false, "12,5"}, {"2,50", false, "2,5"},
                          {"12.5", false, "12"}, {"93333333333303333033e-32", true, "0"}, {"2.33333", true, "2.333"},
                          {"998.9996", true, "999"},   {"2,33333", false, "2,333"}};
    for (const Case& c : cases) {
        const auto read = ReadPointsEntry(QString::fromLatin1(c.typed), c.point ? pointSystem() : commaSystem());
        if (!c.stored)
            EXPECT_FALSE(read.has_value()) << c.typed;
        else
            EXPECT_EQ(read.value_or(QStringLiteral("(refused)")), QString::fromLatin1(c.stored)) << c.typed;
        // What is stored reads back as itself, so a grid cell saved again does not drift.
        if (read) {
            EXPECT_EQ(ReadPointsEntry(*read, c.point ? pointSystem() : commaSystem()), read) << c.typed;
        }
    }
}

TEST(ScoringSetup, MovesWrapOverTheVisiblePointsColumns)
{
    struct Case {
        GridCell from;
        bool down;
        bool split;
        GridCell to;
    };
    // Columns 3 and 4 take part only when split is set. Down from row 30 goes to row 1 of the next
    // visible column, so {30, 2} leads to {1, 1} unsplit but to {1, 3} split.
    const Case cases[] = {
        {{5, 1}, true, false, {6, 1}},  {{30, 1}, true, false, {1, 2}}, {{30, 2}, true, false, {1, 1}},
        {{30, 2}, true, true, {1, 3}},  {{30, 4}, true, true, {1, 1}},  {{1, 1}, false, false, {30, 2}},
        {{1, 1}, false, true, {30, 4}}, {{1, 3}, false, true, {30, 2}}, {{7, 2}, false, true, {6, 2}},
    };
    for (const Case& c : cases) {
        const GridCell to = NextPointsCell(c.from, c.down, c.split);
        EXPECT_EQ(to.row, c.to.row) << c.from.row << "," << c.from.column;
        EXPECT_EQ(to.column, c.to.column) << c.from.row << "," << c.from.column;
    }
}

TEST(ScoringSetup, DefaultTablesAreComputedListedOrRefused)
{
    // The tables for 3, 6 and 10 places follow one pattern: n + 2, n, n - 2, then down by one to
    // 1. The 12 place table does not fit it.
    EXPECT_EQ(DefaultPoints(1, 3), (QList<int>{5, 3, 1}));
    EXPECT_EQ(DefaultPoints(2, 6), (QList<int>{8, 6, 4, 3, 2, 1}));
    EXPECT_EQ(DefaultPoints(1, 8), DefaultPoints(3, 0));
    EXPECT_EQ(DefaultPoints(1, 10), (QList<int>{12, 10, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(DefaultPoints(1, 12), (QList<int>{16, 13, 12, 11, 10, 9, 7, 5, 4, 3, 2, 1}));
    EXPECT_EQ(DefaultPoints(1, 20).size(), 20);
    EXPECT_EQ(DefaultPoints(1, 20).first(), 24);
    // An empty list means there is no table for that request, so a caller has to test for it
    // before filling a grid.
    EXPECT_TRUE(DefaultPoints(1, 2).isEmpty());
    EXPECT_TRUE(DefaultPoints(1, 11).isEmpty());
    EXPECT_TRUE(DefaultPoints(4, 8).isEmpty());

    common::GridArray grid(1, 30, 0, Col::Last);
    // The same list goes into the men's and the women's columns, and places past its end become 0.
    ApplyDefaultPoints(grid, DefaultPoints(1, 3));
    EXPECT_EQ(grid.text(1, Col::MaleIndiv), "5");
    EXPECT_EQ(grid.text(3, Col::FemaleRelay), "1"); // the women's columns too, even while hidden
    EXPECT_EQ(grid.text(4, Col::MaleRelay), "0");
    EXPECT_EQ(grid.text(30, Col::FemaleIndiv), "0");
}

TEST(ScoringSetup, ThePlacesDialogTakesOneToTenAndTheEvenTablesFrom12To20)
{
    // An accepted count does not promise a default table: 2 passes here, yet DefaultPoints(1, 2)
    // is empty.
    for (const char* typed : {"1", "2", "10", "12", "14", "16", "18", "20", " 1 6"})
        EXPECT_TRUE(ReadPlacesEntry(QString::fromLatin1(typed)).has_value()) << typed;
    for (const char* typed : {"0", "", "11", "13", "25", "21"})
        EXPECT_FALSE(ReadPlacesEntry(QString::fromLatin1(typed)).has_value()) << typed;
}

TEST(ScoringSetup, DivisionsWithAnAbbreviationAreOfferedAndNamedInTheTitle)
{
    common::GridArray cache(1, 3, 0, 2);
    // The columns are division number, abbreviation and name. Row 1 has a blank abbreviation and
    // is left out, so row 1 of the resulting list is division 3.
    cache.set(1, 0, 0), cache.set(1, 1, QStringLiteral(" ")), cache.set(1, 2, QStringLiteral(" "));
    cache.set(2, 0, 3), cache.set(2, 1, QStringLiteral("JV ")), cache.set(2, 2, QStringLiteral("Junior Varsity"));
    cache.set(3, 0, 7), cache.set(3, 1, QStringLiteral("V")), cache.set(3, 2, QStringLiteral("Varsity "));
    const common::GridArray list = ScoringDivisionList(cache);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.value(1, 0).toInt(), 3);
    EXPECT_EQ(ScoringGridTitle(2, list, 7), "V  Varsity - Scoring System");
    EXPECT_EQ(ScoringGridTitle(1, list, 0), "Standard Point System All Events");
    EXPECT_EQ(ScoringGridTitle(3, list, 0), "Dual Meet Scoring System");
    EXPECT_EQ(ScoringGridTitle(4, list, 0), "Multi-Event Point System");
    EXPECT_EQ(DivisionOfBoxText(QStringLiteral("JV   Junior Varsity"), list), 3);
    EXPECT_FALSE(DivisionOfBoxText(QStringLiteral("XX"), list).has_value());
    EXPECT_EQ(ScoringDivisionList(common::GridArray(1, 1, 0, 2)).rowCount(), 0);
}

TEST_F(ScoringSetupTest, LoadShowsTheDivisionsRowsAndDropsRowsWithoutAPlace)
{
    // The new meet already has a row for the women's first place with 10; the grid shows the 12 of
    // this later one. Place 31 lies outside the 30 grid rows and is not shown, but it stays in the
    // table.
    addScoring(0, "F", 1, 12, 14.5);
    addScoring(0, "M", 31, 99, 99);
    addScoring(2, "M", 1, 7, 7);
    // The load deletes these two rows although it is asked for division 0, so its clean-up covers
    // other divisions as well.
    addScoring(4, "M", 0, 1, 1);
    addScoring(4, "F", QVariant(), 1, 1);
    common::GridArray grid;
    LoadScoringGrid(meet(), 0, grid, commaSystem());
    ASSERT_EQ(grid.rowCount(), 30);
    EXPECT_EQ(grid.text(1, Col::Place), "1");
    EXPECT_EQ(grid.text(1, Col::MaleIndiv), "10");
    EXPECT_EQ(grid.text(1, Col::FemaleIndiv), "12");
    EXPECT_EQ(grid.text(1, Col::FemaleRelay), "14,5");
    EXPECT_EQ(grid.text(9, Col::MaleRelay), "0");
    EXPECT_EQ(count(QStringLiteral("Scoring")), 63); // the 60 of a new meet and the three with a place
    EXPECT_EQ(points(0, "M", 31), "99");

    LoadScoringGrid(meet(), 5, grid, pointSystem());
    EXPECT_EQ(grid.text(1, Col::MaleIndiv), "0");
}

TEST_F(ScoringSetupTest, SaveWritesAllPlacesOfTheDivisionAndTheWomensRowsOnlyWhenSplit)
{
    common::GridArray grid;
    LoadScoringGrid(meet(), 3, grid, commaSystem());
    grid.set(1, Col::MaleIndiv, QStringLiteral("12,5"));
    // The first save is not split, so this 9 stays in the grid and reaches the table only with the
    // second one.
    grid.set(1, Col::FemaleIndiv, QStringLiteral("9"));
    grid.set(2, Col::MaleRelay, QStringLiteral("4"));
    SaveScoringGrid(meet(), 3, grid, false, commaSystem());
    EXPECT_EQ(points(3, "M", 1), "12.5");
    EXPECT_EQ(points(3, "M", 2, "rel_score"), "4");
    EXPECT_EQ(points(3, "M", 30), "0");
    EXPECT_EQ(points(3, "F", 1), "(none)");
    EXPECT_EQ(points(0, "M", 1), "10"); // other divisions keep theirs

    SaveScoringGrid(meet(), 3, grid, true, commaSystem());
    EXPECT_EQ(points(3, "F", 1), "9");
    EXPECT_EQ(count(QStringLiteral("Scoring")), 120);

    // Existing rows are edited, not doubled.
    grid.set(1, Col::MaleIndiv, QStringLiteral("1"));
    SaveScoringGrid(meet(), 0, grid, false, commaSystem());
    EXPECT_EQ(points(0, "M", 1), "1");
    EXPECT_EQ(points(0, "F", 1), "10"); // the women's row of a shared table is left as it was
    EXPECT_EQ(count(QStringLiteral("Scoring")), 120);
}

TEST_F(ScoringSetupTest, AFailedSaveLeavesEveryPlaceAsItWas)
{
    common::GridArray grid;
    LoadScoringGrid(meet(), 0, grid, pointSystem());
    for (int r = 1; r <= 30; ++r)
        grid.set(r, Col::MaleIndiv, QStringLiteral("3"));
    // Place 30 cannot be written: the save fails at the last row.
    meet().execute(QStringLiteral("DELETE FROM Scoring WHERE score_place = 30"));
    grid.set(30, Col::Place, QStringLiteral("40000"));
    EXPECT_THROW(SaveScoringGrid(meet(), 0, grid, false, pointSystem()), errors::Error);
    // Places 1 to 29 held 3 in the grid, so a 3 here would mean that part of the failed save had
    // stayed.
    EXPECT_EQ(points(0, "M", 1), "10");
    EXPECT_EQ(points(0, "M", 29), "0");
}

} // namespace
