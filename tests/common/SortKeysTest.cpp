#include "common/SortKeys.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

using namespace velmora::common;

namespace velmora::test {
namespace {

// Every key sorts as its numbers do, across the widths a round can reach.
TEST(SortKeysTest, TextOrderIsNumberOrderForEveryEventHeatAndLane)
{
    const QStringList events{EventNumberKey(1), EventNumberKey(" 12 "), EventNumberKey(999), EventNumberKey(1000),
                             EventNumberKey(9999), EventNumberKey(32767)};
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end())) << events.join(u' ').toStdString();
    EXPECT_EQ(EventNumberKey(12), QStringLiteral("00012"));
    EXPECT_EQ(EventNumberKey(QString()), QStringLiteral("00000"));

    const QStringList rounds{EventRoundSortKey("12", "", 0, "P"), EventRoundSortKey("12", "", 0, "S"),
                             EventRoundSortKey("12", "", 0, "F"), EventRoundSortKey("12", "A", 0, "P"),
                             EventRoundSortKey("999", "", 0, "F"), EventRoundSortKey("1000", "", 0, "P")};
    EXPECT_TRUE(std::is_sorted(rounds.begin(), rounds.end())) << rounds.join(u' ').toStdString();
    EXPECT_EQ(EventRoundSortKey("12", "A", 31, "P"), QStringLiteral("00012A31P"));
    EXPECT_EQ(EventRoundSortKey("5", "B", 0), QStringLiteral("00005B00")); // an alternate number: no round

    const QStringList heats{HeatSortKey(0, 0), HeatSortKey(1, 1),      HeatSortKey(1, 10),     HeatSortKey(2, 1),
                            HeatSortKey(999, 8), HeatSortKey(1000, 1), HeatSortKey(1000, 1000), HeatSortKey(32767, 32767),
                            HeatSortKey(HeatBeyondAll, HeatBeyondAll)};
    EXPECT_TRUE(std::is_sorted(heats.begin(), heats.end())) << heats.join(u' ').toStdString();
    EXPECT_EQ(HeatKey(7), QStringLiteral("00007"));
    EXPECT_EQ(HeatSortKey(" 2 ", "10"), HeatKey(2) + HeatKey(10));
}

} // namespace
} // namespace velmora::test
