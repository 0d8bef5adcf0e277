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

// A display that shows nothing; what the run reports reaches the reporter that notes it.
class Silent : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

// A budget missed in a run the library makes only to learn how many iterations to take is no
// miss of the benchmark: only the runs reported count, as their labels say.
TEST(BudgetExit, OnlyAReportedRunThatMissesItsBudgetCounts)
{
    static int trials = 0;
    benchmark::RegisterBenchmark("BudgetExit_MissesInItsTrialRunOnly", [](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(state.iterations());
        trials += state.iterations() == 1 ? 1 : 0;
        state.SetLabel(judgeBudget(state.iterations() > 1, "budget 1x"));
    });
    benchmark::RegisterBenchmark("BudgetExit_MissesAlways", [](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(state.iterations());
        state.SetLabel(judgeBudget(false, "budget 1x"));
    })->Iterations(3);
    Silent silent;
    ErrorsNoted trialOnly(silent);
    EXPECT_EQ(benchmark::RunSpecifiedBenchmarks(&trialOnly, "BudgetExit_MissesInItsTrialRunOnly"), 1u);
    ASSERT_GT(trials, 0);
    EXPECT_FALSE(trialOnly.missed());
    EXPECT_FALSE(trialOnly.failed());
    ErrorsNoted always(silent);
    EXPECT_EQ(benchmark::RunSpecifiedBenchmarks(&always, "BudgetExit_MissesAlways"), 1u);
    EXPECT_TRUE(always.missed());
}

} // namespace
} // namespace velmora::bench::detail
