// Test main for every test program: a QApplication on the offscreen platform, so logic and
// screens can be tested alike without a display.
#include "platform/ui/Prompt.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora-tests"));
    // No test may ever block on a real message box: the default prompt fails the test instead.
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
