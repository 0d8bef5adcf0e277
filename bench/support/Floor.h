#pragma once

// A benchmark beside its floor: the same work done the plainest way (raw SQLite on the same
// rows, a bare window), timed in the same run and in turn with the work, so that a slower
// program shows as a higher ratio whatever the load of the machine. The benchmark runs with
// UseManualTime(): its time is the work's alone; the counters give the floor's time, the
// ratio of the two medians, and the same ratio of the thread's processor time ("ratio_cpu",
// which neither a loaded machine nor a slow flush of the disk blurs), the label the budget.
#include "support/Budget.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace velmora::bench {

// The processor time the calling thread has spent, in seconds.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

class AgainstFloor {
public:
    // `budget`: the ratio the work may reach (0: none).
    explicit AgainstFloor(benchmark::State& state, double budget = 0) : m_state(state), m_budget(budget) {}

    // A further budget of the same benchmark (a time, say), judged with the ratio's in its label.
    void also(bool within, const std::string& what)
    {
        m_also.push_back(judgeBudget(within, what));
    }

    template <class F>
    void work(F&& f)
    {
        const double seconds = timed(f, m_workCpu);
        m_work.push_back(seconds);
        m_state.SetIterationTime(seconds);
    }

    template <class F>
    void floor(F&& f)
    {
        m_floor.push_back(timed(f, m_floorCpu));
    }

    // Times taken elsewhere (in a child process, say): wall and processor seconds.
    void addWork(double seconds, double cpu)
    {
        m_work.push_back(seconds);
        m_workCpu.push_back(cpu);
        m_state.SetIterationTime(seconds);
    }
    void addFloor(double seconds, double cpu)
    {
        m_floor.push_back(seconds);
        m_floorCpu.push_back(cpu);
    }

    // Sets the counters; call once the loop is over.
    void report()
    {
        if (m_work.empty() || m_floor.empty())
            return;
        const double work = median(m_work);
        const double floor = median(m_floor);
        m_state.counters["floor_ms"] = floor * 1e3;
        m_state.counters["ratio"] = floor > 0 ? work / floor : 0;
        const double floorCpu = median(m_floorCpu);
        m_state.counters["ratio_cpu"] = floorCpu > 0 ? median(m_workCpu) / floorCpu : 0;
        std::string label;
        if (m_budget > 0) {
            char what[32];
            std::snprintf(what, sizeof what, "budget %.2gx", m_budget);
            label = judgeBudget(floor > 0 && work / floor <= m_budget, what);
        }
        for (const std::string& more : m_also)
            label += (label.empty() ? "" : "; ") + more;
        if (!label.empty())
            m_state.SetLabel(label);
    }

private:
    template <class F>
    static double timed(F& f, std::vector<double>& cpu)
    {
        const double cpuStart = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        f();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu.push_back(threadCpuSeconds() - cpuStart);
        return seconds;
    }

    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    benchmark::State& m_state;
    double m_budget;
    std::vector<double> m_work;
    std::vector<double> m_floor;
    std::vector<double> m_workCpu;
    std::vector<double> m_floorCpu;
    std::vector<std::string> m_also;
};

} // namespace velmora::bench
