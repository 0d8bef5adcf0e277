#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

namespace velmora::bench {

// The main program of a benchmark that needs widgets or fonts: a QApplication, on the offscreen
// platform unless another is asked for, around the benchmarks named on the command line.
inline int runWithApplication(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velmora::bench
