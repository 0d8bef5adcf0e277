#pragma once

// The budgets of one benchmark run: each benchmark that judges its time says whether it kept
// its budget, and the run's main ends with a non-zero exit when any did not, so that a run that
// misses says so to whoever started it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace velmora::bench {

inline bool& budgetMissed()
{
    static bool missed = false;
    return missed;
}

// "<what>: within" or "<what>: OVER", and the miss remembered for the run's exit.
inline std::string judgeBudget(bool within, const std::string& what)
{
    if (!within)
        budgetMissed() = true;
    return what + (within ? ": within" : ": OVER");
}

// The same, as the benchmark's label.
inline void judgeBudget(benchmark::State& state, bool within, const std::string& what)
{
    state.SetLabel(judgeBudget(within, what));
}

// A ratio to the floor judged against its budget, as the benchmark's label ("budget 2x: within").
inline void judgeRatio(benchmark::State& state, double ratio, double budget, const std::string& more = {})
{
    char what[32];
    std::snprintf(what, sizeof what, "budget %.2gx", budget);
    std::string label = judgeBudget(ratio > 0 && ratio <= budget, what);
    if (!more.empty())
        label += "; " + more;
    state.SetLabel(label);
}

// The exit of a benchmark program: 1 when a budget was missed.
inline int budgetExit()
{
    return budgetMissed() ? 1 : 0;
}

} // namespace velmora::bench
