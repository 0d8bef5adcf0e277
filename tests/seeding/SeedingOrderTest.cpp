/*
 * Checks the pure calculations behind a seeding order, without a meet: how many heats a round
 * needs, how numbers and marks become fixed-width text, how that text is joined into a sortable
 * key, and how flagged athletes move back in a final. The keys are compared as text, so padding
 * and field positions decide who comes first. Random generators have fixed seeds and feed the
 * tie-break at the end of a key.
 */
#include "seeding/SeedingOrder.h"

#include "common/SortKeys.h"
#include "seeding/SeedingRows.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <vector>

using namespace velmora;
using namespace velmora::seeding;

namespace {

// A part-filled heat counts as a whole one: 17 entries in 8 lanes make 3 heats, 16 make 2. The
// maximum is one heat more in the small cases, and half as many again for 10 heats (15). With no
// entries or no lanes both numbers are 0, so there is no division by zero.
TEST(SeedingOrderTest, HeatCountsAreTheExactCeiling)
{
    struct Case {
        qint64 entries;
        int lanes;
        int heats;
        int maximum;
    };
    const std::vector<Case> cases{{17, 8, 3, 4}, {16, 8, 2, 3}, {1, 8, 1, 2}, {25, 13, 2, 3},
                                  {401, 400, 2, 3}, {40, 4, 10, 15}, {0, 8, 0, 0}, {5, 0, 0, 0}};
    for (const Case& c : cases) {
        const HeatCount count = HeatCountFor(c.entries, c.lanes);
        EXPECT_EQ(count.heats, c.heats) << c.entries << "/" << c.lanes;
        EXPECT_EQ(count.maximum, c.maximum) << c.entries << "/" << c.lanes;
    }
}

// Heat and lane take five characters each, so sorting the text sorts by heat and then lane.
// Padding does not shorten a longer number, and a minus sign counts as a character: -1 becomes
// "000-1".
TEST(SeedingOrderTest, HeatAndLaneKeysAndPaddedNumbers)
{
    struct Case {
        int heat;
        int lane;
        const char* key;
    };
    for (const Case& c : std::vector<Case>{{1, 2, "0000100002"}, {12, 345, "0001200345"}, {0, 0, "0000000000"},
                                           {999, 999, "0099900999"}, {1000, 1, "0100000001"}, {-1, 8, "000-100008"}})
        EXPECT_EQ(common::HeatSortKey(c.heat, c.lane), QString::fromLatin1(c.key)) << c.heat << "/" << c.lane;
    EXPECT_EQ(padNumber(7, 3), QStringLiteral("007"));
    EXPECT_EQ(padNumber(12345, 3), QStringLiteral("12345"));
    EXPECT_EQ(padNumber(-5, 3), QStringLiteral("0-5"));
}

TEST(SeedingOrderTest, MarksTakeExactlyThreeDecimalsInEitherSeparator)
{
    EXPECT_EQ(MarkWithThreeDecimals(QStringLiteral("12.34"), true), QStringLiteral("12.340"));
    // Surplus decimals are cut off, not rounded: rounding would give 12.346.
    EXPECT_EQ(MarkWithThreeDecimals(QStringLiteral("12.3456"), true), QStringLiteral("12.345"));
    EXPECT_EQ(MarkWithThreeDecimals(QStringLiteral("12"), true), QStringLiteral("12.000"));
    EXPECT_EQ(MarkWithThreeDecimals(QStringLiteral("12,3"), false), QStringLiteral("12,300"));
    EXPECT_EQ(MarkWithThreeDecimals(QStringLiteral("7,"), false), QStringLiteral("7,000"));
}

struct KeyCase {
    const char* name;
    OrderKeyParts parts;
    QString keyWithoutTieBreak; // the key less its last three characters
    QString markText;
};

TEST(SeedingOrderTest, OrderKeys)
{
    const auto parts = [](auto&& change) {
        OrderKeyParts p;
        p.classRank = QStringLiteral("2");
        change(p);
        return p;
    };
    // Read 999200012.340 as place 999 (none given), class 2 and mark 00012.340. A field key turns
    // the class round, 2 into 4 and 4 into 2, and puts a 9 before the last four whole digits of
    // the mark: 7.25 becomes 90007.250. Exhibition entries therefore get the higher class in track
    // and the lower one in field.
    const std::vector<KeyCase> cases{
        {"track mark", parts([](OrderKeyParts& p) { p.seedMark = "12.34"; }), "999200012.340", "12.340"},
        {"track mark comma", parts([](OrderKeyParts& p) { p.seedMark = "12,34"; p.decimalPoint = false; }),
         "999200012,340", "12,340"},
        {"field mark", parts([](OrderKeyParts& p) { p.seedMark = "7.25"; p.track = false; }), "999490007.250", "7.250"},
        {"long track mark keeps its last digits", parts([](OrderKeyParts& p) { p.seedMark = "123456.78"; }),
         "999223456.780", "123456.780"},
        {"long field mark keeps its last digits",
         parts([](OrderKeyParts& p) { p.seedMark = "123456.78"; p.track = false; }), "999493456.780", "123456.780"},
        {"track seed place", parts([](OrderKeyParts& p) { p.seedMark = "50.1"; p.placeRank = 1; }), "001200050.100",
         "50.100"},
        {"field seed place", parts([](OrderKeyParts& p) { p.seedMark = "50.1"; p.placeRank = 999; p.track = false; }),
         "999490050.100", "50.100"},
        {"exhibition track", parts([](OrderKeyParts& p) { p.seedMark = "12.34"; p.classRank = "4"; }), "999400012.340",
         "12.340"},
        {"exhibition field",
         parts([](OrderKeyParts& p) { p.seedMark = "7.25"; p.classRank = "4"; p.track = false; }), "999290007.250",
         "7.250"},
        {"later by place",
         parts([](OrderKeyParts& p) { p.laterRound = true; p.classRank = "1"; p.seedMark = "11.2"; p.placeRank = 2;
                                      // A later round seeded by place keeps the mark out of the
                                      // key: place 2, class 1, group 1 and earlier place 7 fill
                                      // it, and the mark appears in markText alone.
                                      p.group = 1; p.earlierPlace = 7; }),
         "002100100007", "11.200"},
        {"later time only",
         parts([](OrderKeyParts& p) { p.laterRound = true; p.timeOnly = true; p.classRank = "1"; p.seedMark = "11.2"; }),
         "100011.200", "11.200"},
    };
    QRandomGenerator random(1);
    for (const KeyCase& c : cases) {
        const OrderKey key = MakeOrderKey(c.parts, random);
        // The last three characters are the random tie-break, so they are left out of the
        // comparison.
        EXPECT_EQ(key.key.chopped(3), c.keyWithoutTieBreak) << c.name;
        EXPECT_EQ(key.markText, c.markText) << c.name;
    }
}

TEST(SeedingOrderTest, EntriesWithoutAMarkComeLastInTheirDirection)
{
    QRandomGenerator random(2);
    for (const bool point : {true, false}) {
        OrderKeyParts track;
        track.decimalPoint = point;
        track.classRank = QStringLiteral("2");
        // A track entry without a mark gets 999999.99 in the place of the mark, which sorts behind
        // even a real 999.99, written 00999.990.
        const OrderKey none = MakeOrderKey(track, random);
        EXPECT_EQ(none.markText, point ? QStringLiteral("0.000") : QStringLiteral("0,000"));
        EXPECT_TRUE(none.key.mid(4, 3) == QStringLiteral("999"));
        EXPECT_EQ(none.key.mid(10, 3), point ? QStringLiteral(".99") : QStringLiteral(",99"));
        track.seedMark = point ? QStringLiteral("999.99") : QStringLiteral("999,99");
        EXPECT_LT(MakeOrderKey(track, random).key, none.key);

        // In a field event the greater key is the better one, so the missing mark has to give the
        // smallest. It starts with 100 after the class, where a real mark starts with 9. The copy
        // keeps the separator and class of the track case.
        OrderKeyParts field = track;
        field.track = false;
        field.seedMark = QStringLiteral("0");
        const OrderKey fieldNone = MakeOrderKey(field, random);
        EXPECT_TRUE(fieldNone.key.mid(4, 3) == QStringLiteral("100"));
        field.seedMark = QStringLiteral("1");
        EXPECT_GT(MakeOrderKey(field, random).key, fieldNone.key);
    }
}

// Builds n finishers of one group, numbered and placed 1 to n, then flags one row as foreign and
// gives it a place of its own, which need not agree with its row.
common::GridArray finalRows(int n, int foreignAt, int foreignPlace)
{
    common::GridArray rows(1, n, 0, col::Last);
    for (int r = 1; r <= n; ++r) {
        rows.set(r, col::Number, QString::number(r));
        rows.set(r, col::Group, QStringLiteral("1"));
        rows.set(r, col::Place, QString::number(r));
        rows.set(r, col::Foreign, QStringLiteral(" "));
        rows.set(r, col::Exhibition, QStringLiteral(" "));
        rows.set(r, col::Position, 1);
    }
    rows.set(foreignAt, col::Foreign, QStringLiteral("*"));
    rows.set(foreignAt, col::Place, QString::number(foreignPlace));
    return rows;
}

std::vector<int> order(const common::GridArray& rows)
{
    std::vector<int> numbers;
    for (int r = 1; r <= rows.lastRow(); ++r)
        numbers.push_back(cellNumber(rows, r, col::Number));
    return numbers;
}

// With 8 lanes, a foreign athlete placed third moves to row 9, so eight others come before that
// row. One whose place is already 9 is outside the lanes and stays where it is.
TEST(SeedingOrderTest, ForeignAthletesMoveBehindTheFinalsLanes)
{
    common::GridArray rows = finalRows(12, 3, 3);
    MoveFlaggedAthletesBack(rows, 8);
    EXPECT_EQ(order(rows), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 3, 10, 11, 12}));

    rows = finalRows(12, 3, 9);
    MoveFlaggedAthletesBack(rows, 8);
    EXPECT_EQ(order(rows), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // A run of more than a hundred rows stays within its group.
    rows = finalRows(130, 2, 2);
    for (int r = 121; r <= 130; ++r)
        rows.set(r, col::Group, QStringLiteral("2"));
    MoveFlaggedAthletesBack(rows, 8);
    for (int r = 1; r <= 120; ++r)
        EXPECT_EQ(rows.text(r, col::Group), QStringLiteral("1")) << r;
    EXPECT_EQ(cellNumber(rows, 9, col::Number), 2);
}

} // namespace
