// Test main for every test program: a QApplication on the offscreen platform, so logic and
// screens can be tested alike without a display.
#include "platform/ui/Prompt.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/QtFaults.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    // The web browser's engine refuses to start its sandbox as root (as CI runs) and has no GPU
    // offscreen: for the test run only.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora-tests"));
    // No test may ever block on a real message box: the default prompt fails the test instead.
    ::testing::InitGoogleTest(&argc, argv);
    velmora::test::failOnQtFaults([](const QString& message) { ADD_FAILURE() << "Qt said: " << message.toStdString(); });
    return RUN_ALL_TESTS();
}
