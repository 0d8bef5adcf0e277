// Editing a large preview. Budgets: a typed row number exchanges two rows of a 1,000-row round and
// sorts it again under 10 ms; Auto Team Split of such a round under 200 ms.
#include "common/HeatArray.h"
#include "common/SystemFormats.h"
#include "seeding/PreviewHeats.h"
#include "seeding/SeedPreview.h"

#include <benchmark/benchmark.h>

using namespace velmora;
using namespace velmora::common::HeatColumn;

namespace {

// 125 heats of eight lanes, every lane taken.
common::HeatArray bigRound()
{
    common::HeatArray heats(1, 1000, 0, common::HeatArrayShortLastColumn);
    for (int r = 1; r <= 1000; ++r) {
        const QString heat = QString::number((r - 1) / 8 + 1);
        const QString lane = QString::number((r - 1) % 8 + 1);
        heats.set(r, IndRel, QStringLiteral("I"));
        heats.set(r, Heat, heat);
        heats.set(r, Lane, lane);
        heats.set(r, Competitor, QString::number(r));
        heats.set(r, Name, QStringLiteral("Runner %1").arg(r));
        heats.set(r, SortKey, common::HeatSortKey(heat, lane));
    }
    seeding::NumberPreviewRows(heats);
    return heats;
}

void BM_PreviewRowExchangeOfAThousandRows(benchmark::State& state)
{
    common::HeatArray heats = bigRound();
    int i = 0;
    for (auto _ : state) {
        // Far apart rows, so the sort has real work to do.
        const int row = 1 + (i * 37) % 1000;
        const int to = 1 + (i * 611 + 500) % 1000;
        ++i;
        benchmark::DoNotOptimize(seeding::ApplyRowNumberEdit(heats, row, QString::number(to)));
    }
}
BENCHMARK(BM_PreviewRowExchangeOfAThousandRows)->Unit(benchmark::kMillisecond);

void BM_TeamSplitOfAThousandRows(benchmark::State& state)
{
    const common::SystemFormats formats;
    for (auto _ : state) {
        state.PauseTiming();
        // 40 teams seeded so that team-mates often share a heat.
        common::HeatArray heats = bigRound();
        for (int r = 1; r <= 1000; ++r) {
            heats.set(r, TeamNo, QString::number(1 + (r / 3) % 40));
            heats.set(r, TeamAbbr, QStringLiteral("T%1").arg(1 + (r / 3) % 40));
            heats.set(r, SeedText, QString::number(10.0 + r / 100.0, 'f', 2));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(seeding::SplitTeamsAcrossHeats(heats, QStringLiteral("T"), formats));
    }
}
BENCHMARK(BM_TeamSplitOfAThousandRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
