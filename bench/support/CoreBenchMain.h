#pragma once

#include "support/Budget.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace velmora::bench {

// Runs the benchmarks named on the command line, inside the application the caller made; 1 when
// one of them missed its budget.
inline int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return budgetExit();
}

// The main program of a benchmark that needs an application object but no widgets.
inline int runWithCoreApplication(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

} // namespace velmora::bench
