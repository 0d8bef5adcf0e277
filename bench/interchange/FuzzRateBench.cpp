// How many inputs a second the fuzzers of the entries import and the results merge try: each
// harness over its committed corpus (every input imported or merged into the harness's meet and
// rolled back), beside its floor, the same harness given a file of its header and meet lines
// alone. Budget: at least 500 inputs a second each.
#include "FuzzInterchangeFiles.h"

#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

using Harness = int (*)(const std::uint8_t*, std::size_t);

std::vector<QByteArray> corpus(const char* name)
{
    std::vector<QByteArray> inputs;
    const QDir folder(QStringLiteral(VELMORA_FUZZ_CORPUS) + QLatin1Char('/') + QLatin1String(name));
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
        QFile in(folder.filePath(file));
        if (in.open(QIODevice::ReadOnly))
            inputs.push_back(in.readAll());
    }
    return inputs;
}

void feed(Harness harness, const std::vector<QByteArray>& inputs)
{
    for (const QByteArray& input : inputs)
        harness(reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size()));
}

void rate(benchmark::State& state, Harness harness, const char* name)
{
    const std::vector<QByteArray> inputs = corpus(name);
    if (inputs.empty()) {
        state.SkipWithError("no corpus");
        return;
    }
    // As many files as the corpus holds inputs, of the header and meet lines and one blank line
    // with its check value (option bit 6): every step of the pass but the lines themselves.
    const std::vector<QByteArray> bare(inputs.size(), QByteArray(1, char(64)));
    feed(harness, inputs); // the meet is made on the first input
    bench::AgainstFloor floor(state);
    for (auto _ : state) {
        floor.work([&] { feed(harness, inputs); });
        floor.floor([&] { feed(harness, bare); });
    }
    floor.report();
    state.counters["inputs_per_s"] =
        benchmark::Counter(double(inputs.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FuzzEntriesImport(benchmark::State& state) { rate(state, fuzz::EntriesImportInput, "entries_import"); }
void BM_FuzzResultsMerge(benchmark::State& state) { rate(state, fuzz::ResultsMergeInput, "results_merge"); }

BENCHMARK(BM_FuzzEntriesImport)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuzzResultsMerge)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return velmora::bench::runWithCoreApplication(argc, argv); }
