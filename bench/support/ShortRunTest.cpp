#include "support/CoreBenchMain.h"

#include <gtest/gtest.h>

#include <regex>

namespace velmora::bench::detail {
namespace {

// Of each benchmark the short run takes the smallest size registered, whatever its order and
// options; one without sizes is taken as first listed.
TEST(ShortRun, TakesTheSmallestSizeOfEachBenchmark)
{
    const std::string listed = "BM_Update/20000/iterations:5/manual_time\n"
                               "BM_Update/2000/manual_time\n"
                               "BM_Update/5000/manual_time\n"
                               "Fixture/Method/runners:50/real_time\n"
                               "Fixture/Method/runners:10/real_time\n"
                               "BM_Pair/20000/1\n"
                               "BM_Pair/20000/0\n"
                               "BM_Threads/threads:4\n"
                               "BM_Threads/threads:1\n"
                               "BM_Plain\n";
    EXPECT_EQ(smallestOfEach(listed),
              (std::vector<std::string>{"BM_Update/2000/manual_time", "Fixture/Method/runners:10/real_time",
                                        "BM_Pair/20000/0", "BM_Threads/threads:4", "BM_Plain"}));
}

// The filter of the names chosen matches them, and no other name, as the library reads it.
TEST(ShortRun, ItsFilterMatchesExactlyTheNamesChosen)
{
    const std::regex filter(exactly({"BM_A/2000/min_time:0.500", "BM_B"}), std::regex::extended);
    EXPECT_TRUE(std::regex_search("BM_A/2000/min_time:0.500", filter));
    EXPECT_TRUE(std::regex_search("BM_B", filter));
    for (const char* other : {"BM_A/2000/min_time:0x500", "BM_Bx", "XBM_B", "BM_A/20000/min_time:0.500"})
        EXPECT_FALSE(std::regex_search(other, filter)) << other;
}

} // namespace
} // namespace velmora::bench::detail
