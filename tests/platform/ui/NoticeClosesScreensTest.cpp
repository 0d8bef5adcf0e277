#include "platform/ui/OnceToldPrompt.h"
#include "platform/ui/ScriptedPrompt.h"
#include "platform/ui/screens/NoticeClosesScreens.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::ui {
namespace {

// The damage notice said in a doing: the screens shown then close, and so does a screen that
// shows later in that doing, never put on the display; boxes stay; the next doing's screen shows.
TEST(NoticeClosesScreensTest, TheNoticeClosesTheScreensOfItsDoingAndOnlyThose)
{
    auto shown = std::make_shared<ScriptedPrompt>();
    QString notice;
    OnceToldPrompt told(shown, [&notice] { return notice; });
    Prompt& prompt = told; // as the screens see it
    NoticeClosesScreens closing(told);
    qApp->installEventFilter(&closing);
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };

    QDialog screen;
    QMessageBox box;
    screen.show();
    box.show();
    prompt.message(QStringLiteral("Error: disk full"));
    settle();
    EXPECT_TRUE(screen.isVisible()) << "another message closes nothing";

    notice = QStringLiteral("The meet is damaged.");
    prompt.error(QStringLiteral("Error loading athletes: The meet is damaged."));
    settle();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(box.isVisible()) << "a box is no screen";

    // Opened after the notice in the same doing, as a screen that met the damage before it showed.
    QDialog opened;
    bool onDisplay = true;
    bool ran = false;
    QTimer::singleShot(0, &opened, [&] {
        onDisplay = !opened.testAttribute(Qt::WA_DontShowOnScreen);
        ran = true;
    });
    EXPECT_EQ(opened.exec(), QDialog::Rejected);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(onDisplay);
    EXPECT_FALSE(opened.isVisible());
    EXPECT_FALSE(opened.testAttribute(Qt::WA_DontShowOnScreen)) << "its next showing is on the display";

    // The user acts: a new doing, whose screen shows as ever.
    prompt.userActs();
    screen.show();
    settle();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_FALSE(screen.testAttribute(Qt::WA_DontShowOnScreen));
    qApp->removeEventFilter(&closing);
}

} // namespace
} // namespace velmora::ui
