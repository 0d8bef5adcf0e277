#include "platform/ui/screens/KeyboardReturn.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::ui {
namespace {

bool runUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The hook as the program installs it, for one test.
struct Installed {
    KeyboardReturn hook;
    Installed() { qApp->installEventFilter(&hook); }
    ~Installed() { qApp->removeEventFilter(&hook); }
};

// A dialog opened over a window and closed leaves that window active, and its keyboard where it
// was: nothing else would make it active again without a window manager.
TEST(KeyboardReturnTest, AWindowClosingLeavesTheWindowItWasOpenedOverActive)
{
    const Installed installed;
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QDialog dialog(&window);
    QTimer::singleShot(0, &dialog, [&dialog] {
        EXPECT_TRUE(runUntil([&dialog] { return QApplication::activeWindow() == &dialog; }));
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(runUntil([&window] { return QApplication::activeWindow() == &window; }));
    EXPECT_EQ(installed.hook.windowReturnedTo(&dialog), &window);
}

// Keys X gives to an inactive window (the one under the pointer) go to that window's keyboard:
// a cell editor closed by Enter hands it back to its grid, so the next value opens the next
// edit instead of vanishing.
TEST(KeyboardReturnTest, ACellEditorClosedByEnterInAnInactiveWindowHandsTheKeyboardBackToItsGrid)
{
    const Installed installed;
    QWidget window;
    auto* grid = new QTableView(&window);
    QStandardItemModel model(3, 1);
    grid->setModel(&model);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    grid->resize(300, 200);
    window.show();
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    grid->setFocus();
    grid->setCurrentIndex(model.index(0, 0));
    ASSERT_FALSE(window.isActiveWindow());
    const auto typeIntoWindow = [&window](const char* text) {
        for (const char* c = text; *c; ++c) {
            QTest::keyClick(window.windowHandle(), *c);
            QCoreApplication::processEvents();
        }
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        // The editor closes and goes once the program runs on.
        QTest::qWait(50);
    };
    typeIntoWindow("51");
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("51"));
    EXPECT_EQ(window.focusWidget(), grid);
    grid->setCurrentIndex(model.index(1, 0));
    typeIntoWindow("52");
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("52"));
}

} // namespace
} // namespace velmora::ui
