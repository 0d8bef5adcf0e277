// Formatting and reading a million marks: every screen, report and file goes through these.
#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/CoreBenchMain.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace velmora::common;

namespace {

constexpr int MarkCount = 1000000;

// Times from sprints to road races, hundredths, as a championship meet stores them.
std::vector<float> sampleTimes()
{
    // The fixed seed gives both benchmarks, and repeated runs of the same build, the same marks,
    // so their times can be compared.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> sprint(950, 6000);       // 9.50 to 60.00 s
    std::uniform_int_distribution<int> middle(6000, 120000);    // 1:00 to 20:00
    std::uniform_int_distribution<int> road(120000, 1000000);   // 20:00 to 2:46:40
    std::vector<float> times;
    times.reserve(MarkCount);
    for (int i = 0; i < MarkCount; ++i) {
        // Of every ten marks six are sprints, three middle distances and one a road race: 600,000,
        // 300,000 and 100,000 in all.
        const int kind = i % 10;
        const int hundredths = kind < 6 ? sprint(random) : kind < 9 ? middle(random) : road(random);
        times.push_back(float(hundredths) / 100.0f);
    }
    return times;
}

void BM_FormatMark(benchmark::State& state)
{
    // The benchmark's argument, 1 or 0, switches the decimalPoint setting on or off, so both ways
    // of writing a mark are timed.
    BasicMeetServices services;
    services.systemFormats.decimalPoint = state.range(0) != 0;
    const std::vector<float> times = sampleTimes();
    const QString track = QStringLiteral("T");
    const QString metric = QStringLiteral("M");
    const QString dash = QStringLiteral("A");
    const QString noStatus = QStringLiteral(" ");
    for (auto _ : state) {
        // Adding up the lengths uses every formatted text, so the compiler cannot drop the calls.
        qsizetype length = 0;
        for (float t : times)
            length += FormatMark(t, track, metric, dash, noStatus, false, false, false, false, services).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * MarkCount);
}
BENCHMARK(BM_FormatMark)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ParseTimeEntry(benchmark::State& state)
{
    BasicMeetServices services;
    velmora::ui::ScriptedPrompt prompt;
    services.systemFormats.decimalPoint = state.range(0) != 0;
    const std::vector<float> times = sampleTimes();
    QStringList texts;
    texts.reserve(MarkCount);
    // Formatted before the loop, so only the reading is timed, and with the same services that
    // read them, so the texts follow the decimalPoint setting the parser is given.
    for (float t : times)
        texts.append(FormatMark(t, "T", "M", "A", " ", false, false, false, false, services));
    const QString dash = QStringLiteral("A");
    for (auto _ : state) {
        double sum = 0;
        bool valid = false;
        bool hand = false;
        QString status;
        for (const QString& text : texts)
            sum += ParseTimeEntry(text, valid, hand, 100, status, dash, true, false, false, services, prompt);
        benchmark::DoNotOptimize(sum);
    }
    // Reports marks per second beside the time of a whole pass over the million.
    state.SetItemsProcessed(state.iterations() * MarkCount);
}
BENCHMARK(BM_ParseTimeEntry)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
