/*
 * Checks how many places a report gives to scoring groups, worked out from lanes, heats and the
 * round letter. scoringGroups() makes the source grid, and two builders turn it into an output
 * grid that the tests read back by row and column. The round builder drops groups whose upper age
 * is not a positive number; the division builder copies them all and looks at a finals letter as
 * well.
 */
#include "common/GridArray.h"
#include "platform/errors/Error.h"
#include "reports/GroupPlaces.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

common::GridArray scoringGroups()
{
    // MultiAgeGroupArray: column 0 a group number, 1 low age, 2 high age, 5 sex.
    const QList<std::tuple<QVariant, QVariant, QString>> rows{
        {10, 12, u"F"_s}, {13, 14, u"M"_s}, {0, QVariant(), u"F"_s}, {0, 0, u"M"_s}, {0, u"x"_s, u"F"_s}, {15, -1, u"M"_s}};
    common::GridArray groups(1, int(rows.size()), 0, 5);
    // Grid rows are numbered from 1 and the list from 0, hence i + 1. The first two groups have a
    // usable upper age, 12 and 14; the others hold null, 0, a text and -1.
    for (int i = 0; i < rows.size(); ++i) {
        groups.set(i + 1, 0, u"G"_s + QString::number(i + 1));
        groups.set(i + 1, 1, std::get<0>(rows.at(i)));
        groups.set(i + 1, 2, std::get<1>(rows.at(i)));
        groups.set(i + 1, 5, std::get<2>(rows.at(i)));
    }
    return groups;
}

TEST(GroupPlaces, RoundGroupsSkipGroupsWithoutAnUpperAge)
{
    struct Case {
        QString round;
        QVariant places;
    };
    // With 8 lanes, F gives 8 * 2 = 16, S 8 * 3 = 24 and Q 8 * 4 = 32, so the last three arguments
    // are the heats of S, Q and F in that order. P and a small f give null.
    const Case cases[] = {{u"F"_s, 16}, {u"S"_s, 24}, {u"Q"_s, 32}, {u"P"_s, QVariant()}, {u"f"_s, QVariant()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round.toStdString());
        common::GridArray list;
        reports::BuildRoundGroupPlaces(list, scoringGroups(), 8, c.round, 3, 4, 2);
        ASSERT_EQ(list.rowCount(), 2);
        EXPECT_EQ(list.value(1, 0), c.places);
        EXPECT_EQ(list.value(2, 0), c.places);
        EXPECT_EQ(list.text(1, 1), u"10"_s);
        EXPECT_EQ(list.text(1, 2), u"12"_s);
        EXPECT_EQ(list.text(1, 3), u"F"_s);
        EXPECT_EQ(list.text(2, 4), u"G2"_s);
    }
}

TEST(GroupPlaces, DivisionGroupsByFinalsLetter)
{
    struct Case {
        QString round, letter;
        QVariant places;
    };
    // In F the letter sets the factor: 8 * 1 for A and E, 8 * 2 for B and C, 8 * 3 for D. In S the
    // 3 passed in counts: 8 * 3 = 24.
    const Case cases[] = {{u"F"_s, u"A"_s, 8},          {u"F"_s, u"E"_s, 8},  {u"F"_s, u"B"_s, 16},
                          {u"F"_s, u"C"_s, 16},         {u"F"_s, u"D"_s, 24}, {u"F"_s, u"c"_s, QVariant()},
                          {u"S"_s, u"A"_s, 24},         {u"Q"_s, u"A"_s, QVariant()}, {u"P"_s, u"A"_s, QVariant()}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.round + c.letter).toStdString());
        common::GridArray list;
        reports::BuildDivisionGroupPlaces(list, scoringGroups(), 8, c.round, 3, c.letter);
        ASSERT_EQ(list.rowCount(), 6); // every group is copied
        EXPECT_EQ(list.value(6, 0), c.places);
    }
}

TEST(GroupPlaces, EmptySourceAndOverflow)
{
    common::GridArray list;
    // An upper bound of 0 under a lower bound of 1 makes a grid without rows.
    reports::BuildRoundGroupPlaces(list, common::GridArray(1, 0, 0, 5), 8, u"F"_s, 1, 1, 1);
    EXPECT_EQ(list.rowCount(), 0);
    try {
        reports::BuildRoundGroupPlaces(list, scoringGroups(), 200, u"F"_s, 1, 1, 200);
        ADD_FAILURE() << "200 lanes of 200 heats fitted";
    } catch (const errors::Error& e) {
        EXPECT_EQ(e.number(), errors::err::Overflow);
        EXPECT_EQ(e.text(), u"Overflow"_s);
    }
    EXPECT_EQ(list.rowCount(), 1); // rows written before the error stay
}

} // namespace
