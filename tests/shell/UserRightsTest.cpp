#include "shell/UserRights.h"

#include <gtest/gtest.h>

namespace velmora::shell {
namespace {

TEST(UserRightsTest, RowsGiveTheirClass)
{
    const int expected[] = {1, 2, 2, 2, 3, 3, 4, 4, 4};
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(userClassForRow(row), expected[row]) << row;
}

} // namespace
} // namespace velmora::shell
