// A 1,500-point combined-event table: the marks of the men's 100 m and of the long jump for
// every points value and their pages of multitables. Budget: each under 50 ms, beside its floor
// in the same run: the bare formula for the same points values in doubles.
#include "common/CombinedPoints.h"
#include "common/MeetServices.h"
#include "reports/CombinedTables.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

void table(benchmark::State& state, const QString& trackOrField, int distance, const QString& code)
{
    common::BasicMeetServices services;
    float a = 0, b = 0, c = 0;
    if (!common::GetCombinedTableParams(a, b, c, u"M"_s, trackOrField, distance, code, u" "_s, services.values)) {
        state.SkipWithError("no table");
        return;
    }
    bench::AgainstFloor floor(state);
    int rows = 0;
    for (auto _ : state) {
        floor.work([&] {
            const QList<reports::CombinedTableRow> marks = trackOrField == u"T"_s
                                                               ? reports::TrackTableRows(a, b, c, 1500, code, services)
                                                               : reports::FieldTableRows(a, b, c, 1500, code, false);
            rows = int(marks.size());
            benchmark::DoNotOptimize(reports::CombinedTablePages(marks).size());
        });
        floor.floor([&] {
            double sum = 0;
            for (int pts = 1505; pts >= 1; --pts)
                sum += std::floor((double(b) + std::pow(double(pts) / a, 1.0 / c)) * 100);
            benchmark::DoNotOptimize(sum);
        });
    }
    floor.report();
    state.counters["rows"] = rows;
    state.counters["budget_ms"] = 50;
}

void BM_TrackTableOf1500Points(benchmark::State& state)
{
    table(state, u"T"_s, 100, u"A"_s);
}
BENCHMARK(BM_TrackTableOf1500Points)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FieldTableOf1500Points(benchmark::State& state)
{
    table(state, u"F"_s, 0, u"M"_s);
}
BENCHMARK(BM_FieldTableOf1500Points)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
