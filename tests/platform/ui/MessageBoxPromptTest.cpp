#include "platform/ui/screens/MessageBoxPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::ui {
namespace {

// The box shown by the program's prompt, read while it is open.
struct ShownBox {
    int width = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

ShownBox showBox(const std::function<void(MessageBoxPrompt&)>& show)
{
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.width = box->width();
        if (auto* message = qobject_cast<QMessageBox*>(box))
            shown.icon = message->icon();
        box->reject();
    });
    MessageBoxPrompt prompt;
    show(prompt);
    return shown;
}

TEST(MessageBoxPromptTest, EveryBoxIsWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("Zuvoz & Field VELMORA for Windows - County Championships");
    const std::function<void(MessageBoxPrompt&)> boxes[] = {
        [&title](MessageBoxPrompt& prompt) { prompt.message(QStringLiteral("Done !"), title, Icon::None); },
        [&title](MessageBoxPrompt& prompt) { prompt.yesNo(QStringLiteral("Exit ?"), title, Icon::Question); },
        [&title](MessageBoxPrompt& prompt) { prompt.input(QStringLiteral("Name :"), title, QString()); },
    };
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const auto& box : boxes)
        EXPECT_GE(showBox(box).width, QFontMetrics(bold).horizontalAdvance(title) + TitleBarButtonsWidth);
}

TEST(MessageBoxPromptTest, EachKindOfMessageCarriesItsIcon)
{
    const std::pair<Icon, QMessageBox::Icon> cases[] = {
        {Icon::Error, QMessageBox::Critical},
        {Icon::Warning, QMessageBox::Warning},
        {Icon::Information, QMessageBox::Information},
        {Icon::None, QMessageBox::NoIcon},
    };
    for (const auto& [icon, expected] : cases) {
        const ShownBox shown = showBox([icon](MessageBoxPrompt& prompt) {
            prompt.message(QStringLiteral("Problem closing database: disk full"), QStringLiteral("VELMORA"), icon);
        });
        EXPECT_EQ(shown.icon, expected) << int(icon);
    }
    const ShownBox error = showBox([](MessageBoxPrompt& prompt) {
        prompt.error(QStringLiteral("Problem closing database: disk full"));
    });
    EXPECT_EQ(error.icon, QMessageBox::Critical);
}

// While a window owns the prompt its boxes belong to it, not to the window that is active (a
// preview over it): closing that one cannot close them. After it they follow the active window.
TEST(MessageBoxPromptTest, ABoxBelongsToTheWindowThatAsks)
{
    QWidget asking;
    asking.show();
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    MessageBoxPrompt shown;
    Prompt& prompt = shown;
    const auto parentOfNextBox = [](const std::function<void()>& show) {
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&parent] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                parent = box->parentWidget();
                box->reject();
            }
        });
        show();
        return parent;
    };
    {
        const PromptOwner owner(prompt, &asking);
        EXPECT_EQ(parentOfNextBox([&prompt] { prompt.yesNo(QStringLiteral("Continue ?")); }), &asking);
        EXPECT_EQ(parentOfNextBox([&prompt] { prompt.message(QStringLiteral("Done.")); }), &asking);
        EXPECT_EQ(parentOfNextBox([&prompt] { prompt.input(QStringLiteral("Name :")); }), &asking);
    }
    EXPECT_EQ(prompt.owner(), nullptr);
    EXPECT_EQ(parentOfNextBox([&prompt] { prompt.yesNo(QStringLiteral("Continue ?")); }), QApplication::activeWindow());
}

} // namespace
} // namespace velmora::ui
