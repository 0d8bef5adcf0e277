#pragma once

#include "support/Budget.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::bench {

// A short run (VELMORA_BENCH_SHORT=1): each benchmark once, at the smallest size it is
// registered with, one repetition, for as little time as one iteration takes, its budget not
// judged. It shows that every benchmark runs to its end and the program ends cleanly, which CI
// checks of every benchmark program; the timings of a loaded machine are not judged.
inline bool shortRun()
{
    const char* value = std::getenv("VELMORA_BENCH_SHORT");
    return value && *value && std::string(value) != "0";
}

// The line a short run prints first, by which its runner knows the program went through here.
inline constexpr const char* ShortRunMark = "velmora short run:";

namespace detail {

// The parts of a benchmark's name ("BM_Update/2000/iterations:5/manual_time",
// "Fixture/Method/runners:50/real_time"): what comes before its first argument or option names
// the benchmark, its arguments give its size.
struct BenchmarkSize {
    std::string benchmark;
    std::vector<long long> args;
};

inline bool isNumber(const std::string& text)
{
    if (text.empty())
        return false;
    const size_t from = text[0] == '-' ? 1 : 0;
    return from < text.size() && std::all_of(text.begin() + long(from), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline BenchmarkSize sizeOf(const std::string& name)
{
    BenchmarkSize size;
    std::vector<std::string> parts;
    std::stringstream in(name);
    for (std::string part; std::getline(in, part, '/');)
        parts.push_back(part);
    static const std::vector<std::string> options = {"iterations", "repeats", "min_time", "min_warmup_time", "threads"};
    bool named = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const size_t colon = part.find(':');
        const std::string key = colon == std::string::npos ? std::string() : part.substr(0, colon);
        const bool option = part == "manual_time" || part == "real_time" || part == "process_time"
                            || std::find(options.begin(), options.end(), key) != options.end();
        const std::string value = colon == std::string::npos ? part : part.substr(colon + 1);
        const bool argument = !option && i > 0 && isNumber(value);
        if (i == 0 || (!named && !option && !argument)) {
            size.benchmark += (i == 0 ? "" : "/") + part;
            continue;
        }
        named = true;
        if (argument)
            size.args.push_back(std::strtoll(value.c_str(), nullptr, 10));
    }
    return size;
}

// A pattern matching exactly the names given.
inline std::string exactly(const std::vector<std::string>& names)
{
    std::string pattern = "^(";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            pattern += '|';
        for (char c : names[i]) {
            if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos)
                pattern += '\\';
            pattern += c;
        }
    }
    return pattern + ")$";
}

// Of the benchmarks listed, in their order, the smallest size of each.
inline std::vector<std::string> smallestOfEach(const std::string& listed)
{
    std::vector<std::string> order;
    std::map<std::string, std::pair<std::string, std::vector<long long>>> smallest;
    std::stringstream in(listed);
    for (std::string name; std::getline(in, name);) {
        if (name.empty())
            continue;
        const BenchmarkSize size = sizeOf(name);
        const auto found = smallest.find(size.benchmark);
        if (found == smallest.end()) {
            order.push_back(size.benchmark);
            smallest[size.benchmark] = {name, size.args};
        } else if (size.args < found->second.second) {
            found->second = {name, size.args};
        }
    }
    std::vector<std::string> names;
    for (const std::string& benchmark : order)
        names.push_back(smallest[benchmark].first);
    return names;
}

// The display reporter of the run, noting whether a benchmark ended in an error and whether one
// it reported missed its budget.
class ErrorsNoted : public benchmark::BenchmarkReporter {
public:
    explicit ErrorsNoted(benchmark::BenchmarkReporter& display) : m_display(display) {}
    bool ReportContext(const Context& context) override { return m_display.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                m_failed = true;
            if (missesBudget(run.report_label))
                m_missed = true;
        }
        m_display.ReportRuns(runs);
    }
    void Finalize() override { m_display.Finalize(); }
    bool failed() const { return m_failed; }
    bool missed() const { return m_missed; }

private:
    benchmark::BenchmarkReporter& m_display;
    bool m_failed = false;
    bool m_missed = false;
};

// Flags handed to the library as if they had been typed after the program's name.
inline void setFlags(const char* program, std::vector<std::string> flags)
{
    std::vector<char*> args{const_cast<char*>(program)};
    for (std::string& flag : flags)
        args.push_back(flag.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
}

} // namespace detail

// Runs the benchmarks named on the command line, inside the application the caller made,
// through `display` (the library's own reporter when none is given). 1 when one of them missed
// its budget (not judged in a short run), 2 when one ended in an error.
inline int runBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter* display = nullptr)
{
    benchmark::Initialize(&argc, argv);
    const bool isShort = shortRun();
    if (isShort) {
        // The benchmarks the command line names are listed first, then only the smallest of each run.
        benchmark::ConsoleReporter lister;
        std::ostringstream listed;
        lister.SetOutputStream(&listed);
        detail::setFlags(argv[0], {"--benchmark_list_tests=true"});
        const size_t all = benchmark::RunSpecifiedBenchmarks(&lister);
        const std::vector<std::string> names = detail::smallestOfEach(listed.str());
        std::printf("%s %zu of %zu benchmarks, each once at its smallest size\n", ShortRunMark, names.size(), all);
        std::fflush(stdout);
        detail::setFlags(argv[0], {"--benchmark_list_tests=false", "--benchmark_filter=" + detail::exactly(names),
                                   "--benchmark_min_time=0.000001", "--benchmark_repetitions=1"});
    }
    std::unique_ptr<benchmark::BenchmarkReporter> own;
    if (!display) {
        own.reset(benchmark::CreateDefaultDisplayReporter());
        display = own.get();
    }
    detail::ErrorsNoted reporter(*display);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed())
        return 2;
    return !isShort && reporter.missed() ? 1 : 0;
}

// The main program of a benchmark that needs an application object but no widgets.
inline int runWithCoreApplication(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

} // namespace velmora::bench
