#include "platform/ui/screens/MessageBoxPrompt.h"

#include "support/WhenModal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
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
    test::whenModal<QDialog>([&shown](QDialog& box) {
        shown.width = box.width();
        if (auto* message = qobject_cast<QMessageBox*>(&box))
            shown.icon = message->icon();
        box.reject();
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
        test::whenModal<QDialog>([&parent](QDialog& box) {
            parent = box.parentWidget();
            box.reject();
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

// Lets the program run until `done` holds, or a second has gone.
bool runUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// An official types on while the program asks: "n12" and Enter are queued ahead of the question,
// to the widget with the keyboard as the walks type, or to its window as the display sends them.
// The question takes only the Enter pressed after it showed, nothing reaches the window while it
// asks, and the keys typed ahead then reach the box they were typed into, in their order.
TEST(MessageBoxPromptTest, KeysTypedAheadOfAQuestionNeverAnswerItAndReachTheirBoxOnceItIsAnswered)
{
    for (const bool toWindow : {false, true}) {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        int entered = 0;
        QObject::connect(edit, &QLineEdit::returnPressed, [&entered] { ++entered; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        MessageBoxPrompt shown;
        Prompt& prompt = shown;
        Answer answer = Answer::Cancel;
        bool asked = false;
        QMetaObject::invokeMethod(
            &window,
            [&] {
                answer = prompt.yesNo(QStringLiteral("Accept the time anyway ?"));
                asked = true;
            },
            Qt::QueuedConnection);
        for (const char key : {'n', '1', '2', '\r'})
            QMetaObject::invokeMethod(
                &window,
                [&window, toWindow, key] {
                    if (toWindow)
                        QTest::keyClick(window.windowHandle(), key);
                    else if (QWidget* focus = QApplication::focusWidget())
                        QTest::keyClick(focus, key);
                },
                Qt::QueuedConnection);
        QString seenWhileAsked = QStringLiteral("(the question never showed)");
        int enteredWhileAsked = -1;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!qobject_cast<QMessageBox*>(box) || QApplication::activeWindow() != box)
                return;
            answering.stop();
            seenWhileAsked = edit->text();
            enteredWhileAsked = entered;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        answering.start(20);
        ASSERT_TRUE(runUntil([&] { return asked; })) << toWindow;
        EXPECT_EQ(answer, Answer::Yes) << toWindow;
        EXPECT_EQ(seenWhileAsked, QString()) << toWindow;
        EXPECT_EQ(enteredWhileAsked, 0) << toWindow;
        EXPECT_TRUE(runUntil([&] { return entered > 0; })) << toWindow;
        EXPECT_EQ(edit->text(), QStringLiteral("n12")) << toWindow;
        EXPECT_EQ(entered, 1) << toWindow;
    }
}

} // namespace
} // namespace velmora::ui
