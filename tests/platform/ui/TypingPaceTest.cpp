#include "platform/ui/screens/TypingPace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace velmora::ui {
namespace {

// A key pressed, or a click, as the display gives it to `to`, stamped as the display stamps it
// (`stamp`, in milliseconds of its clock); a key the program itself sends on when `spontaneous`
// is false.
void press(QWidget& to, quint64 stamp, bool click = false, bool spontaneous = true)
{
    if (click) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        event.setTimestamp(stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(&to, &event);
        return;
    }
    QKeyEvent event(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    event.setTimestamp(stamp);
    if (spontaneous)
        QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(&to, &event);
}

// Keys typed a moment ago on a display whose clock is this computer's (an X server here), all
// taken now at once, as by a program that was busy meanwhile: each belongs to the run of keys
// it was typed in, by its stamp. A pause of 0.3 s ends a run; a click starts one of its own.
TEST(TypingPaceTest, KeysTakenLateBelongToTheRunTheyWereTypedIn)
{
    QWidget window;
    TypingPace& pace = TypingPace::instance();
    const qint64 base = TypingPace::now() - 5000;
    struct Input {
        qint64 at;
        bool click;
        qint64 runStart;
    };
    const Input inputs[] = {{0, false, 0},       {25, false, 0},     {50, false, 0},    {400, false, 400},
                            {425, false, 400},   {700, true, 700},   {725, false, 700}, {1100, false, 1100},
                            {1399, false, 1100}};
    for (const Input& input : inputs)
        press(window, quint64(quint32(base + input.at)), input.click);
    for (const Input& input : inputs)
        EXPECT_EQ(pace.runStartOf(base + input.at) - base, input.runStart) << "typed at " << input.at;
    EXPECT_EQ(pace.lastTypedAt() - base, 1399);
    EXPECT_EQ(pace.runStart() - base, 1100);

    // A key held back while a message showed, let go now with its stamp: handled as typed then.
    const quint64 taken = pace.inputsTaken();
    press(window, quint64(quint32(base + 25)), false, false);
    EXPECT_EQ(pace.lastInputAt() - base, 25);
    EXPECT_EQ(pace.runStart() - base, 0);
    EXPECT_EQ(pace.lastTypedAt() - base, 1399);
    EXPECT_GT(pace.inputsTaken(), taken);
    // A key the program makes itself, without a stamp, is nobody's typing.
    press(window, 0, false, false);
    EXPECT_EQ(pace.lastInputAt() - base, 25);
}

// A display with a clock of its own (a remote one): its stamps still tell the pace.
TEST(TypingPaceTest, StampsOfAnotherClockStillTellThePace)
{
    QWidget window;
    TypingPace& pace = TypingPace::instance();
    const quint64 far = quint64(quint32(TypingPace::now() + 3'000'000'000LL));
    press(window, far);
    press(window, far + 25);
    EXPECT_EQ(pace.lastInputAt() - pace.runStart(), 25);
    press(window, far + 400);
    EXPECT_EQ(pace.runStart(), pace.lastInputAt());
    EXPECT_EQ(pace.runStartOf(pace.lastInputAt() - 375), pace.lastInputAt() - 400);
}

} // namespace
} // namespace velmora::ui
