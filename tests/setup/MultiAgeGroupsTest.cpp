/*
 * Checks how an event's age range is split into multi-age groups: filling the grid from a preset,
 * normalizing and checking typed groups, and testing a single age cell. groupsOf builds a grid
 * from low and high pairs, the functions under test change it in place, and shown turns the rows
 * with ages into short strings for comparing. A preset's result also goes through
 * NormalizeAndCheckMultiAge, so it has to satisfy the same check as typed groups.
 */
#include "setup/MultiAgeGroups.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace velmora;
using namespace velmora::setup;

namespace {

// Rows count from 1 and columns from 0: 0 is the row number, 1 the low age, 2 the high age, 3 the
// kind. Rows beyond the given pairs have no ages. The list must not be longer than
// MultiAgeRowCount.
common::GridArray groupsOf(const QList<std::pair<QString, QString>>& ages)
{
    common::GridArray groups(1, MultiAgeRowCount, 0, 5);
    for (int row = 1; row <= MultiAgeRowCount; ++row) {
        groups.set(row, 0, QString::number(row));
        groups.set(row, 4, QStringLiteral("999999"));
        groups.set(row, 5, QStringLiteral(" "));
    }
    int row = 1;
    for (const auto& [low, high] : ages) {
        groups.set(row, 1, low);
        groups.set(row, 2, high);
        groups.set(row++, 3, QStringLiteral("B"));
    }
    return groups;
}

QStringList shown(const common::GridArray& groups)
{
    QStringList rows;
    for (int row = 1; row <= MultiAgeRowCount; ++row) {
        if (!groups.text(row, 1).isEmpty() || !groups.text(row, 2).isEmpty())
            rows << groups.text(row, 0) + QLatin1Char(':') + groups.text(row, 1) + QLatin1Char('-') + groups.text(row, 2);
    }
    return rows;
}

TEST(MultiAgeGroupsTest, PresetsFillTheEventsRange)
{
    // Groups must cover the range without gaps. FiveYear over 0 to 109 is 0-29 plus sixteen bands
    // from 30 to 109, so 17. TenYear from 37 is 37-44, six bands from 45 to 104, then 105-109, so
    // 8.
    const struct {
        MultiAgePreset preset;
        int low, high, groups;
        const char* firstAndLast;
    } cases[] = {
        {MultiAgePreset::FiveYear, 0, 109, 17, "0-29 105-109"},  {MultiAgePreset::TenYear, 0, 109, 9, "0-29 100-109"},
        {MultiAgePreset::StandardA, 0, 109, 6, "0-10 19-109"},   {MultiAgePreset::StandardB, 0, 109, 8, "0-6 19-109"},
        {MultiAgePreset::TenYear, 37, 109, 8, "37-44 105-109"}, {MultiAgePreset::StandardA, 12, 16, 3, "12-12 15-16"},
    };
    for (const auto& c : cases) {
        // Rows past the groups lose their ages, every row keeps its final kind.
        common::GridArray groups = groupsOf(QList<std::pair<QString, QString>>(24, {QStringLiteral("1"), QStringLiteral("2")}));
        ApplyMultiAgePreset(groups, c.preset, c.low, c.high);
        int filled = 0;
        QString first;
        QString last;
        for (int row = 1; row <= MultiAgeRowCount; ++row) {
            EXPECT_EQ(groups.text(row, 3), "B");
            if (groups.text(row, 1).isEmpty() && groups.text(row, 2).isEmpty())
                continue;
            ++filled;
            const QString range = groups.text(row, 1) + QLatin1Char('-') + groups.text(row, 2);
            // range holds at least the dash, so first is set once, at the first filled row.
            if (first.isEmpty())
                first = range;
            last = range;
        }
        EXPECT_EQ(filled, c.groups) << c.firstAndLast;
        EXPECT_EQ(first + QLatin1Char(' ') + last, QString::fromLatin1(c.firstAndLast));
        EXPECT_TRUE(NormalizeAndCheckMultiAge(groups, c.low, c.high).ok()) << c.firstAndLast;
    }
}

TEST(MultiAgeGroupsTest, OkOrdersTheRowsAndChecksThem)
{
    struct Case {
        const char* name;
        int low, high;
        QList<std::pair<QString, QString>> ages;
        QString message;
        int row, column;
        QStringList after;
    };
    // A blank high age becomes 109 and a blank low age 0, which then fails for an event starting
    // at 8. Neighbours must meet exactly: after 10-14 the next low age is 15, so 14 is an overlap,
    // and after 10-12 a 14 leaves 13 uncovered. Both are reported at the low age of the later row.
    const QList<Case> cases{
        {"no group at all", 0, 109, {}, "Last high age must be blank or 109 to equal overall event high age !", 1, 2, {}},
        {"open high age", 12, 109, {{"12", ""}}, "", 1, 1, {"1:12-109"}},
        {"blank low age", 8, 18, {{"", "18"}}, "The first age group must contain 8 for the low age !", 1, 1, {"1:0-18"}},
        {"0 and 0 is empty", 0, 18, {{"0", "0"}, {"0", "18"}}, "", 1, 1, {"1:0-18"}},
        {"sorted and renumbered", 0, 18, {{"15", "18"}, {"0", "9"}, {"10", "14"}}, "", 1, 1,
         {"1:0-9", "2:10-14", "3:15-18"}},
        {"overlap", 10, 18, {{"10", "14"}, {"14", "18"}}, "Age groups must not overlap and there can be no age gaps !", 2,
         1, {"1:10-14", "2:14-18"}},
        {"gap", 10, 18, {{"10", "12"}, {"14", "18"}}, "Age groups must not overlap and there can be no age gaps !", 2, 1,
         {"1:10-12", "2:14-18"}},
        {"low above high", 14, 18, {{"14", "12"}}, "The low age cannot be greater than its corresponding high age !", 1, 1,
         {"1:14-12"}},
        {"last below the event", 0, 18, {{"0", "10"}, {"11", "17"}},
         "Last high age must equal overall event high age of 18 !", 2, 2, {"1:0-10", "2:11-17"}},
        {"first of an open event", 0, 109, {{"5", "109"}}, "The first age group must contain 0 or blank for the low age !",
         1, 1, {"1:5-109"}},
    };
    for (const Case& c : cases) {
        common::GridArray groups = groupsOf(c.ages);
        const MultiAgeProblem problem = NormalizeAndCheckMultiAge(groups, c.low, c.high);
        EXPECT_EQ(problem.message, c.message) << c.name;
        // Passing cases carry 1, 1 as filler for row and column, which is not compared.
        if (!problem.ok()) {
            EXPECT_EQ(problem.row, c.row) << c.name;
            EXPECT_EQ(problem.column, c.column) << c.name;
        }
        // Compared for refused grids too: sorting and filling in ages happen even when the check
        // then fails.
        EXPECT_EQ(shown(groups), c.after) << c.name;
    }
}

TEST(MultiAgeGroupsTest, AgeCellsAreZeroTo109)
{
    // A blank cell is allowed, and so are spaces around the number.
    for (const char* text : {"", "0", "109", " 12 "})
        EXPECT_TRUE(AgeCellAllowed(QString::fromLatin1(text))) << text;
    for (const char* text : {"110", "150", "-1"})
        EXPECT_FALSE(AgeCellAllowed(QString::fromLatin1(text))) << text;
    EXPECT_EQ(FinalKindDescriptions().value(1), "2 Finals");
}

} // namespace
