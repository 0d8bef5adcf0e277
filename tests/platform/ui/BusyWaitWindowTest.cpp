#include "platform/ui/screens/BusyWaitWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velmora::ui {
namespace {

QString label(const BusyWaitWindow& window, const char* name)
{
    const auto* l = window.findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<missing>");
}

TEST(BusyWaitWindowTest, ShowsWhoHoldsTheMeetOffersCancelAndGoesWhenTheWaitIsOver)
{
    BusyWaitWindow window;
    const QString path = QStringLiteral("/home/clerk/zorvs/County Champs.mdb");
    const QStringList holders{QStringLiteral("Run1 on FINISH-PC"), QStringLiteral("Clerk1 on DESK-2")};

    // A short wait passes without a window.
    EXPECT_TRUE(window.step(path, holders, 40));
    EXPECT_FALSE(window.isVisible());

    // A longer one shows it, with the file and who has it open.
    EXPECT_TRUE(window.step(path, holders, BusyWaitWindow::ShowAfterMs + 20));
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(label(window, "lblFile"), path);
    EXPECT_EQ(label(window, "lblHolders"), QStringLiteral("The meet is open on: Run1 on FINISH-PC, Clerk1 on DESK-2."));
    EXPECT_TRUE(window.step(path, holders, 3400));
    EXPECT_TRUE(label(window, "lblWaited").startsWith(QStringLiteral("Waited 3 seconds.")));

    // Cancel: the wait gives up at its next step.
    window.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    EXPECT_FALSE(window.step(path, holders, 3420));
    EXPECT_FALSE(window.isVisible());

    // The next wait starts afresh; without holders known it still says the meet is open elsewhere.
    EXPECT_TRUE(window.step(path, {}, BusyWaitWindow::ShowAfterMs));
    EXPECT_EQ(label(window, "lblHolders"), QStringLiteral("The meet is open on another computer."));
    // No more steps: the wait is over and the window goes by itself.
    const QDeadlineTimer patience(10000);
    while (window.isVisible() && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace velmora::ui
