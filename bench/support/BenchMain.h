#pragma once

#include "support/CoreBenchMain.h"

#include <QApplication>

namespace velmora::bench {

// The main program of a benchmark that needs widgets or fonts: a QApplication, on the offscreen
// platform unless another is asked for, around the benchmarks named on the command line.
inline int runWithApplication(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

} // namespace velmora::bench
