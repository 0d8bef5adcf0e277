#pragma once

// The budgets of one benchmark run: each benchmark that judges its time says in its label
// whether it kept its budget, and the run's main ends with a non-zero exit when a benchmark it
// reported did not, so that a run that misses says so to whoever started it. Only what is
// reported counts: the library also runs a benchmark a few times to learn how many iterations
// a second holds, and those trial runs, which nobody sees, judge nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace velmora::bench {

inline constexpr char Over[] = ": OVER";

// "<what>: within" or "<what>: OVER".
inline std::string judgeBudget(bool within, const std::string& what)
{
    return what + (within ? ": within" : Over);
}

// Whether a reported benchmark's label says it missed a budget.
inline bool missesBudget(const std::string& label)
{
    return label.find(Over) != std::string::npos;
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

} // namespace velmora::bench
