#include "CommonMeetTest.h"

#include "common/LaneOrders.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <array>

namespace velmora::test {
namespace {

using common::DrawRandomLanes;
using common::GetAlleyOrder;
using common::GetLaneOrder;

QStringList blankOrder(int n)
{
    return QStringList(n + 1, QStringLiteral("?"));
}

QStringList countTo(int n)
{
    QStringList order{QStringLiteral("?")};
    for (int k = 1; k <= n; ++k)
        order << QString::number(k);
    return order;
}

bool isPermutation(const QStringList& order, int n)
{
    QList<int> seen(n + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const int lane = order.at(k).toInt();
        if (lane < 1 || lane > n || seen[lane]++)
            return false;
    }
    return true;
}

class LaneOrdersTest : public CommonMeetTest {
protected:
    QStringList laneOrder(const char* trackOrField, int n, const char* rule, qint64 eventPtr = 1)
    {
        QStringList order = blankOrder(n);
        GetLaneOrder(order, QString::fromLatin1(trackOrField), n, QString::fromLatin1(rule), eventPtr, meet(),
                     m_random, m_messages);
        return order;
    }
    QRandomGenerator m_random{20261218};
    ui::Messages m_messages;
};

TEST_F(LaneOrdersTest, OrdersByCodeAndRule)
{
    const QStringList eightStandard{"?", "4", "5", "3", "6", "2", "7", "1", "8"};
    EXPECT_EQ(laneOrder("T", 8, "A"), eightStandard);
    EXPECT_EQ(laneOrder("T", 12, "A"), countTo(12));
    EXPECT_EQ(laneOrder("T", 12, "B"), countTo(12));
    EXPECT_EQ(laneOrder("T", 8, "B"), eightStandard); // no custom row: the standard one
    for (const char* rule : {"D", "E"})
        EXPECT_EQ(laneOrder("T", 14, rule), countTo(14));
    EXPECT_EQ(laneOrder("T", 8, "F"), countTo(8));
    EXPECT_EQ(laneOrder("F", 6, "A"), countTo(6));
    EXPECT_EQ(laneOrder("F", 4, "B"), (QStringList{"?", "4", "3", "2", "1"}));
    for (const char* rule : {"C", "D", "E", "F", ""})
        EXPECT_TRUE(isPermutation(laneOrder("F", 9, rule), 9)) << rule;
    EXPECT_TRUE(isPermutation(laneOrder("T", 8, "C"), 8));
    // No rule the track knows, or no track-or-field code: the caller's entries stay.
    EXPECT_EQ(laneOrder("T", 8, "G"), blankOrder(8));
    EXPECT_EQ(laneOrder("T", 8, ""), blankOrder(8));
    EXPECT_EQ(laneOrder("M", 8, "A"), blankOrder(8));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(LaneOrdersTest, CustomLanesOfTheEventComeFirst)
{
    addRow("CustomLanes", {{"event_ptr", 7}, {"tot_lanes", 6}, {"order_01", 6}, {"order_02", 5}, {"order_03", 4},
                           {"order_04", 3}, {"order_05", 2}, {"order_06", 1}});
    EXPECT_EQ(laneOrder("T", 6, "B", 7), (QStringList{"?", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(laneOrder("T", 6, "B", 8), (QStringList{"?", "3", "4", "2", "5", "1", "6"}));
    EXPECT_EQ(laneOrder("T", 6, "A", 7), (QStringList{"?", "3", "4", "2", "5", "1", "6"}));
}

TEST_F(LaneOrdersTest, WaterfallRowsWithinTheHeat)
{
    meet().execute(QStringLiteral("UPDATE waterfall SET Rank_no = 5 WHERE Pos_no = 2"));
    meet().execute(QStringLiteral("UPDATE waterfall SET Rank_no = 1 WHERE Pos_no = 9"));
    EXPECT_EQ(laneOrder("T", 8, "F"), (QStringList{"?", "1", "5", "3", "4", "5", "6", "7", "8"}));
}

TEST_F(LaneOrdersTest, MissingStandardRowReachesTheCaller)
{
    QStringList order = blankOrder(1);
    EXPECT_THROW(GetLaneOrder(order, "T", 0, "A", 1, meet(), m_random, m_messages), errors::Error);
    QStringList tooShort = blankOrder(3);
    EXPECT_THROW(GetLaneOrder(tooShort, "T", 8, "A", 1, meet(), m_random, m_messages), errors::Error);
    EXPECT_THROW(GetAlleyOrder(order, 0, meet()), errors::Error);
}

TEST_F(LaneOrdersTest, AlleyOrderStopsAtTen)
{
    QStringList four = blankOrder(4);
    GetAlleyOrder(four, 4, meet());
    EXPECT_EQ(four, (QStringList{"?", "2", "3", "1", "4"}));
    QStringList twelve = blankOrder(12);
    GetAlleyOrder(twelve, 12, meet());
    EXPECT_EQ(twelve.mid(1, 10), (QStringList{"5", "6", "4", "7", "3", "8", "2", "9", "1", "10"}));
    EXPECT_EQ(twelve.at(11), "?");
    EXPECT_EQ(twelve.at(12), "?");
}

TEST(DrawRandomLanes, EveryCountGivesAPermutation)
{
    QRandomGenerator random(7);
    ui::Messages messages;
    for (int n = 1; n <= 10; ++n) {
        QStringList order = blankOrder(n);
        ASSERT_TRUE(DrawRandomLanes(order, n, random, messages));
        EXPECT_TRUE(isPermutation(order, n)) << n;
        EXPECT_EQ(order.at(0), "?");
    }
    QStringList one = blankOrder(1);
    DrawRandomLanes(one, 1, random, messages);
    EXPECT_EQ(one.at(1), "1");
    QStringList tooShort = blankOrder(2);
    EXPECT_FALSE(DrawRandomLanes(tooShort, 8, random, messages));
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().at(0).startsWith("Error getting random lane settings: "));
}

TEST(DrawRandomLanes, EachLaneTakesEachPlaceAsOftenAsAnother)
{
    // 100,000 draws from a fixed seed: every lane lands in every place within 5% of 1/n.
    for (int n : {2, 3, 8, 10}) {
        QRandomGenerator random(42);
        ui::Messages messages;
        constexpr int draws = 100000;
        std::array<std::array<int, 11>, 11> counts{};
        QStringList order = blankOrder(n);
        for (int i = 0; i < draws; ++i) {
            DrawRandomLanes(order, n, random, messages);
            for (int place = 1; place <= n; ++place)
                ++counts[place][order.at(place).toInt()];
        }
        const double expected = double(draws) / n;
        for (int place = 1; place <= n; ++place) {
            for (int lane = 1; lane <= n; ++lane)
                EXPECT_NEAR(counts[place][lane], expected, expected * 0.05) << n << " " << place << " " << lane;
        }
    }
}

} // namespace
} // namespace velmora::test
