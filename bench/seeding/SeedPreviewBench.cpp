// Editing a large preview. Budget: a typed row number exchanges two rows of a 1,000-row round and
// sorts it again under 10 ms.
#include "common/HeatArray.h"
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

} // namespace

BENCHMARK_MAIN();
