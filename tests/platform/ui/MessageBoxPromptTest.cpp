#include "platform/ui/screens/MessageBoxPrompt.h"

#include "platform/ui/screens/KeysTypedAhead.h"
#include "platform/ui/screens/Typing.h"
#include "support/WhenModal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>

Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                              const QString& text, bool autorep, ushort count);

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

// Lets the program run until `done` holds, or `ms` have gone.
bool runUntil(const std::function<bool()>& done, int ms = 1000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// How the official answers a box once they have stopped typing and looked at it.
enum class Answering { Enter, Escape, ClickNo, LetterN, AltN, AltY };

// A question that a command of `window` asks once the event loop runs, as a command the official
// started does: its answer, once `asked`.
struct QueuedQuestion {
    QueuedQuestion(QWidget& window, std::function<Answer()> ask)
    {
        QMetaObject::invokeMethod(
            &window,
            [this, ask = std::move(ask)] {
                answer = ask();
                asked = true;
            },
            Qt::QueuedConnection);
    }
    QueuedQuestion(const QueuedQuestion&) = delete;
    QueuedQuestion& operator=(const QueuedQuestion&) = delete;
    Answer answer = Answer::Cancel;
    bool asked = false;
};

// The official at the keyboard: the keys one every 25 ms to whatever has the keyboard when each
// is pressed ('\r' is Enter, '~' half a second without a key, '&' and a letter the letter with
// Alt, '?' a stop until the box up has been answered), going on through any box that comes up,
// as the timer runs inside the box's own event loop. Each box is answered on purpose by the next
// of `answers`, once the typing has stopped and the box has shown, for longer than the program's
// pause. A key comes as the display's keys come, through the event queue, so the timer never
// waits inside a box that a key of its brought up.
class Official : public QObject {
public:
    Official(const QString& keys, QList<Answering> answers) : m_keys(keys), m_answers(std::move(answers))
    {
        m_clock.start();
        QObject::connect(&m_typing, &QTimer::timeout, [this] { typeNext(); });
        QObject::connect(&m_looking, &QTimer::timeout, [this] { look(); });
        m_typing.start(25);
        m_looking.start(20);
    }
    bool done() const { return m_next >= m_keys.size() && m_answers.isEmpty(); }

private:
    // Stopped, to look at the box and answer it.
    bool stopped() const { return m_next >= m_keys.size() || m_keys.at(m_next) == u'?'; }
    void typeNext()
    {
        if (m_next >= m_keys.size())
            return;
        const QChar c = m_keys.at(m_next);
        if (c == u'~' && m_clock.elapsed() - m_lastKeyAt < 500)
            return;
        if (c == u'?') {
            if (m_answersBeforeStop < 0)
                m_answersBeforeStop = m_answers.size();
            if (m_answers.size() == m_answersBeforeStop || QApplication::activeModalWidget())
                return;
            if (!QApplication::focusWidget()) {
                // Looking up from the box, the official has the window typed in again.
                if (m_typingIn)
                    m_typingIn->activateWindow();
                return;
            }
            m_answersBeforeStop = -1;
            ++m_next;
            return;
        }
        ++m_next;
        if (c == u'&' && m_next < m_keys.size()) {
            const char letter = m_keys.at(m_next++).toLatin1();
            QMetaObject::invokeMethod(
                this, [this, letter] { press(Qt::Key_unknown, letter, Qt::AltModifier); }, Qt::QueuedConnection);
            return;
        }
        if (c != u'~')
            QMetaObject::invokeMethod(
                this, [this, c] { press(c == u'\r' ? Qt::Key_Return : Qt::Key_unknown, c.toLatin1()); },
                Qt::QueuedConnection);
    }
    // A key of its own (Enter, Esc), or a character when `key` is unknown; with Alt, say, the
    // modifier is pressed just before it, as a keyboard sends it.
    void press(Qt::Key key, char character = 0, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        m_lastKeyAt = m_clock.elapsed();
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        if (!qobject_cast<QMessageBox*>(focus->window()))
            m_typingIn = focus->window();
        if (key == Qt::Key_unknown)
            QTest::keyClick(focus, character, modifiers);
        else
            QTest::keyClick(focus, key, modifiers);
    }
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || QApplication::activeWindow() != box || !stopped() || m_answers.isEmpty())
            return;
        if (box != m_box) {
            m_box = box;
            m_seenAt = m_clock.elapsed();
        }
        const qint64 wait = AnswerPause.count() + 100;
        if (m_clock.elapsed() - m_seenAt < wait || m_clock.elapsed() - m_lastKeyAt < wait)
            return;
        m_box = nullptr;
        const Answering answer = m_answers.takeFirst();
        m_lastKeyAt = m_clock.elapsed();
        QMetaObject::invokeMethod(
            this,
            [this, answer, box = QPointer<QMessageBox>(box)] {
                if (!box)
                    return;
                switch (answer) {
                case Answering::Enter: press(Qt::Key_Return); break;
                case Answering::Escape: press(Qt::Key_Escape); break;
                case Answering::LetterN: press(Qt::Key_unknown, 'n'); break;
                case Answering::AltN: press(Qt::Key_unknown, 'n', Qt::AltModifier); break;
                case Answering::AltY: press(Qt::Key_unknown, 'y', Qt::AltModifier); break;
                case Answering::ClickNo: QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); break;
                }
            },
            Qt::QueuedConnection);
    }

    QString m_keys;
    QList<Answering> m_answers;
    qsizetype m_next = 0;
    qsizetype m_answersBeforeStop = -1;
    QPointer<QWidget> m_typingIn; // the window the last key was typed in, not a box
    QElapsedTimer m_clock;
    qint64 m_lastKeyAt = -1000;
    QTimer m_typing;
    QTimer m_looking;
    QPointer<QMessageBox> m_box;
    qint64 m_seenAt = 0;
};

// Alt+N and Alt+Y are commands of the window, as Alt+N is the main window's Run: the times
// window counts them.
class AltShortcuts {
public:
    explicit AltShortcuts(QWidget* window, std::initializer_list<const char*> shortcuts = {"Alt+N", "Alt+Y"})
    {
        for (const char* keys : shortcuts) {
            auto* command = new QAction(window);
            command->setShortcut(QKeySequence(QString::fromLatin1(keys)));
            QObject::connect(command, &QAction::triggered, [this] { ++run; });
            window->addAction(command);
        }
    }
    int run = 0;
};

// A window that takes times as a results grid does: each Enter, or its Keep button (Alt+K), ends
// a time and the next is typed into a fresh cell; a time below 5 s asks "Accept the time
// anyway ?" and is stored only on Yes. Whether keys typed on waited behind each question is noted
// as it is answered.
class TimesWindow : public QWidget {
public:
    explicit TimesWindow(Prompt& prompt) : m_edit(new QLineEdit(this)), commands(this)
    {
        const auto take = [this, &prompt] {
            const QString time = m_edit->text();
            if (time.isEmpty())
                return;
            m_edit->clear();
            if (time.toDouble() >= 5) {
                stored << time;
                return;
            }
            const bool accepted = prompt.yesNo(QStringLiteral("Accept the time anyway ?")) == Answer::Yes;
            typedOn << prompt.keysTypedOn();
            if (accepted)
                stored << time;
            prompt.onceKeysTypedOnHaveGone(this, [this] { storedOnceGone << stored.join(u' '); });
        };
        QObject::connect(m_edit, &QLineEdit::returnPressed, this, take);
        auto* keep = new QPushButton(QStringLiteral("&Keep"), this);
        keep->setFocusPolicy(Qt::NoFocus);
        keep->move(0, 40);
        QObject::connect(keep, &QPushButton::clicked, this, take);
        show();
        m_edit->setFocus();
    }
    QStringList stored;
    QList<bool> typedOn;
    // What was stored when the keys typed on past each question had all gone.
    QStringList storedOnceGone;

private:
    QLineEdit* m_edit;

public:
    AltShortcuts commands;
};

// Times typed blind from a timer's sheet, through a question that shows while the keys keep
// coming: none of them answers it; it takes only what the official does on purpose once the
// typing has stopped, and every time typed on lands in its own cell after it, on either answer.
TEST(MessageBoxPromptTest, KeysTypedOnWhileAQuestionShowsNeverAnswerItAndEachLandsInItsOwnCell)
{
    struct Case {
        const char* keys;
        QList<Answering> answers;
        const char* stored;
        QList<bool> typedOn;
    };
    const Case cases[] = {
        {"10.11\r3.50\r10.13\r10.14\r", {Answering::Enter}, "10.11 3.50 10.13 10.14", {true}},
        {"10.11\r3.50\r10.13\r10.14\r", {Answering::ClickNo}, "10.11 10.13 10.14", {true}},
        {"10.11\r3.50\r10.13\r10.14\r", {Answering::Escape}, "10.11 10.13 10.14", {true}},
        {"10.11\r3.50\r10.13\r10.14\r", {Answering::LetterN}, "10.11 10.13 10.14", {true}},
        // Alt and the underlined letter press the button as the letter does; none of the three
        // keys goes to the window behind, whose own Alt+N and Alt+Y never run.
        {"10.11\r3.50\r10.13\r10.14\r", {Answering::AltN}, "10.11 10.13 10.14", {true}},
        {"10.11\r3.50\r10.13\r10.14\r", {Answering::AltY}, "10.11 3.50 10.13 10.14", {true}},
        {"10.11\r3.50\r", {Answering::AltN}, "10.11", {false}},
        // Seen at once, no key between: Enter answers with the default.
        {"10.11\r3.50\r", {Answering::Enter}, "10.11 3.50", {false}},
        // A digit after a pause is typing, not an answer.
        {"3.50\r~10.12\r", {Answering::Enter}, "3.50 10.12", {true}},
        // A second question among the keys typed on: it shows as they go on, and waits in turn.
        {"3.50\r10.12\r2.00\r10.14\r", {Answering::Enter, Answering::ClickNo}, "3.50 10.12 10.14", {true, true}},
        // A button's letter with Alt among the keys typed on: it presses Keep in its turn, once the
        // keys before it are in, and the keys after it go to the fresh cell Keep leaves; held
        // with them, or typed once the question was answered.
        {"10.11\r3.50\r10.13&k10.14\r", {Answering::Enter}, "10.11 3.50 10.13 10.14", {true}},
        {"10.11\r3.50\r10.13&k10.14\r", {Answering::ClickNo}, "10.11 10.13 10.14", {true}},
        {"10.11\r3.50\r10.13?&k10.14\r", {Answering::Enter}, "10.11 3.50 10.13 10.14", {true}},
    };
    for (const Case& c : cases) {
        MessageBoxPrompt shown;
        TimesWindow window(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const Official official(QString::fromLatin1(c.keys), c.answers);
        const QString keys = QString::fromLatin1(c.keys).replace(u'\r', u'|');
        EXPECT_TRUE(runUntil([&] { return official.done() && !QApplication::activeModalWidget(); }, 8000)) << keys.toStdString();
        // The keys typed on land once the window has the keyboard again.
        runUntil([&] { return window.stored.join(u' ').toStdString() == c.stored; }, 2000);
        EXPECT_EQ(window.stored.join(u' ').toStdString(), c.stored) << keys.toStdString();
        EXPECT_EQ(window.typedOn, c.typedOn) << keys.toStdString();
        EXPECT_EQ(window.commands.run, 0) << keys.toStdString();
    }
}

// A time whose storing turns the event loop before it has done (a caption shown at once, the next
// cell made current after it): the keys typed on past a question come one after the other, each
// once the one before it has done, never inside its work.
TEST(MessageBoxPromptTest, AKeyTypedOnPastAQuestionWaitsForTheWorkOfTheKeyBeforeIt)
{
    MessageBoxPrompt shown;
    TimesWindow window(shown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* line = window.findChild<QLineEdit*>();
    bool storing = false;
    int inside = 0;
    int enters = 0;
    QObject::connect(line, &QLineEdit::returnPressed, &window, [&] {
        // The first Enter is the one whose question the keys are typed on past.
        if (++enters == 1)
            return;
        storing = true;
        QElapsedTimer showing;
        showing.start();
        while (showing.elapsed() < 50)
            QCoreApplication::processEvents();
        storing = false;
    });
    struct Inside : QObject {
        bool& storing;
        int& inside;
        Inside(bool& s, int& i) : storing(s), inside(i) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && storing)
                ++inside;
            return false;
        }
    } filter(storing, inside);
    line->installEventFilter(&filter);
    const Official official(QStringLiteral("3.50\r10.12\r10.13\r10.14\r"), {Answering::Enter});
    EXPECT_TRUE(runUntil([&] { return official.done() && !QApplication::activeModalWidget(); }, 8000));
    runUntil([&] { return window.stored.size() == 4; }, 2000);
    EXPECT_EQ(window.stored.join(u' ').toStdString(), "3.50 10.12 10.13 10.14");
    EXPECT_EQ(inside, 0);
}

// What a window holds back about the keys typed on past a question waits until they have all
// gone, through every question among them: it comes after the last of them and what it set going,
// at once when none were typed on.
TEST(MessageBoxPromptTest, WhatWaitsForTheKeysTypedOnComesOnceTheLastOfThemHasGone)
{
    struct Case {
        const char* keys;
        QList<Answering> answers;
        QStringList storedOnceGone;
    };
    const Case cases[] = {
        {"3.50\r10.12\r10.13\r", {Answering::Enter}, {"3.50 10.12 10.13"}},
        {"3.50\r10.12\r10.13\r", {Answering::ClickNo}, {"10.12 10.13"}},
        {"10.11\r3.50\r", {Answering::Enter}, {"10.11 3.50"}},
        {"3.50\r10.12\r2.00\r10.14\r", {Answering::Enter, Answering::ClickNo},
         {"3.50 10.12 10.14", "3.50 10.12 10.14"}},
    };
    for (const Case& c : cases) {
        MessageBoxPrompt shown;
        TimesWindow window(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const Official official(QString::fromLatin1(c.keys), c.answers);
        const QString keys = QString::fromLatin1(c.keys).replace(u'\r', u'|');
        EXPECT_TRUE(runUntil([&] { return official.done() && !QApplication::activeModalWidget(); }, 8000)) << keys.toStdString();
        runUntil([&] { return window.storedOnceGone.size() == c.storedOnceGone.size(); }, 2000);
        runUntil([] { return false; }, 100);
        EXPECT_EQ(window.storedOnceGone, c.storedOnceGone) << keys.toStdString();
    }
}

// An official types on while the program asks: "n12" and Enter are queued ahead of the question,
// to the widget with the keyboard as the walks type, or to its window as the display sends them.
// The question takes only the Enter pressed on purpose after it showed, nothing reaches the window
// while it asks, and the keys typed ahead then reach the box they were typed into, in their order.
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
        QString seenWhileAsked = QStringLiteral("(the question never showed)");
        int enteredWhileAsked = -1;
        QueuedQuestion question(window, [&prompt] { return prompt.yesNo(QStringLiteral("Accept the time anyway ?")); });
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
        QTimer looking;
        QObject::connect(&looking, &QTimer::timeout, [&] {
            if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seenWhileAsked = edit->text();
                enteredWhileAsked = entered;
            }
        });
        looking.start(20);
        const Official official(QString(), {Answering::Enter});
        ASSERT_TRUE(runUntil([&] { return question.asked; }, 3000)) << toWindow;
        EXPECT_EQ(question.answer, Answer::Yes) << toWindow;
        EXPECT_EQ(seenWhileAsked, QString()) << toWindow;
        EXPECT_EQ(enteredWhileAsked, 0) << toWindow;
        EXPECT_TRUE(runUntil([&] { return entered > 0; })) << toWindow;
        EXPECT_EQ(edit->text(), QStringLiteral("n12")) << toWindow;
        EXPECT_EQ(entered, 1) << toWindow;
    }
}

// Alt and a button's underlined letter, pressed once the official has looked at the question,
// press that button, whether the box has the keyboard or the display still gives the keys to the
// window behind it. Nothing of the keys reaches that window: its own Alt+N and Alt+Y never run.
TEST(MessageBoxPromptTest, AltAndAButtonsLetterPressThatButtonAndNothingBehindTheBox)
{
    const struct {
        Qt::Key letter;
        bool toWindow;
        Answer answer;
    } cases[] = {{Qt::Key_N, false, Answer::No}, {Qt::Key_Y, false, Answer::Yes},
                 {Qt::Key_N, true, Answer::No}, {Qt::Key_Y, true, Answer::Yes}};
    for (const auto& c : cases) {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        const AltShortcuts commands(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        MessageBoxPrompt shown;
        QueuedQuestion question(window,
                                      [&shown] { return static_cast<Prompt&>(shown).yesNo(QStringLiteral("Exit VELMORA ?")); });
        // The official looks at the box for longer than the pause, then presses the keys.
        QElapsedTimer clock;
        clock.start();
        qint64 shownAt = -1;
        bool leftOpen = false;
        QTimer looking;
        QObject::connect(&looking, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || QApplication::activeWindow() != box)
                return;
            if (shownAt < 0)
                shownAt = clock.elapsed();
            if (clock.elapsed() - shownAt < AnswerPause.count() + 150)
                return;
            looking.stop();
            // As the display sends them: to the window that has the keyboard, or to the one behind.
            QTest::keyClick(c.toWindow ? window.windowHandle() : QApplication::focusWindow(), c.letter,
                            Qt::AltModifier);
            // A box the keys left open is closed, and the case fails, rather than waiting for ever.
            QTimer::singleShot(2000, box, [&leftOpen, box] {
                leftOpen = true;
                box->reject();
            });
        });
        looking.start(20);
        const char letter = c.letter == Qt::Key_N ? 'N' : 'Y';
        EXPECT_TRUE(runUntil([&] { return question.asked; }, 3000)) << letter << c.toWindow;
        EXPECT_FALSE(leftOpen) << letter << c.toWindow;
        EXPECT_EQ(question.answer, c.answer) << letter << c.toWindow;
        runUntil([] { return false; }, 300);
        EXPECT_EQ(commands.run, 0) << letter << c.toWindow;
        EXPECT_EQ(edit->text(), QString()) << letter << c.toWindow;
    }
}

// A key with Alt or Ctrl pressed on a box the official has looked at is the box's alone: Alt and a
// button's letter press that button (OK and Cancel have theirs, as Yes and No do), any other
// presses nothing, and none of them is replayed into the window behind, whose commands they are
// (Alt+D its Delete, Alt+S or Ctrl+S its Save, Alt+C its Close), whether the box has the keyboard
// or the display still gives the keys to that window. One pressed as the box came, before the
// official can have seen it, was typed for the window and reaches it once the box is answered.
TEST(MessageBoxPromptTest, AKeyWithAltOrCtrlOnABoxLookedAtIsTheBoxsAndNeverReachesTheWindowBehind)
{
    enum class Kind { Message, YesNo, OkCancel, YesNoCancel };
    const struct {
        Kind kind;
        QList<QKeyCombination> keys; // each pressed once the official has looked a moment
        Answer answer;
    } cases[] = {
        {Kind::YesNo, {Qt::ALT | Qt::Key_D, Qt::Key_Return}, Answer::Yes},
        {Kind::YesNo, {Qt::ALT | Qt::Key_W, Qt::ALT | Qt::Key_N}, Answer::No},
        {Kind::Message, {Qt::ALT | Qt::Key_S, Qt::Key_Return}, Answer::Ok},
        {Kind::Message, {Qt::CTRL | Qt::Key_S, Qt::Key_Escape}, Answer::Ok},
        {Kind::Message, {Qt::ALT | Qt::Key_O}, Answer::Ok},
        {Kind::OkCancel, {Qt::ALT | Qt::Key_C}, Answer::Cancel},
        {Kind::OkCancel, {Qt::ALT | Qt::Key_O}, Answer::Ok},
        {Kind::YesNoCancel, {Qt::ALT | Qt::Key_D, Qt::ALT | Qt::Key_C}, Answer::Cancel},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        for (const bool toWindow : {false, true}) {
            QWidget window;
            auto* edit = new QLineEdit(&window);
            const AltShortcuts commands(&window, {"Alt+D", "Alt+S", "Ctrl+S", "Alt+W", "Alt+O", "Alt+C"});
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            edit->setFocus();
            MessageBoxPrompt shown;
            Prompt& prompt = shown;
            QueuedQuestion question(window, [&prompt, kind = c.kind] {
                switch (kind) {
                case Kind::Message: prompt.message(QStringLiteral("ABC meaning unclear, re-enter, please !")); return Answer::Ok;
                case Kind::YesNo: return prompt.yesNo(QStringLiteral("Exit VELMORA ?"));
                case Kind::OkCancel: return prompt.okCancel(QStringLiteral("Print the list ?"));
                case Kind::YesNoCancel: return prompt.yesNoCancel(QStringLiteral("Save Now ?"));
                }
                return Answer::Cancel;
            });
            QElapsedTimer clock;
            clock.start();
            qint64 since = -1; // the box active, or the last key pressed
            QList<QKeyCombination> keys = c.keys;
            bool leftOpen = false;
            QTimer looking;
            QObject::connect(&looking, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || QApplication::activeWindow() != box || keys.isEmpty())
                    return;
                if (since < 0)
                    since = clock.elapsed();
                if (clock.elapsed() - since < AnswerPause.count() + 150)
                    return;
                const QKeyCombination key = keys.takeFirst();
                since = clock.elapsed();
                // The display may still give the first to the window behind; the box has the keyboard then.
                QTest::keyClick(toWindow && keys.size() + 1 == c.keys.size() ? window.windowHandle()
                                                                             : QApplication::focusWindow(),
                                key.key(), key.keyboardModifiers());
                if (keys.isEmpty())
                    QTimer::singleShot(2000, box, [&leftOpen, box] {
                        leftOpen = true;
                        box->reject();
                    });
            });
            looking.start(20);
            EXPECT_TRUE(runUntil([&] { return question.asked; }, 5000)) << n << toWindow;
            EXPECT_FALSE(leftOpen) << n << toWindow;
            EXPECT_EQ(question.answer, c.answer) << n << toWindow;
            runUntil([] { return false; }, 300);
            EXPECT_EQ(commands.run, 0) << n << toWindow;
            EXPECT_EQ(edit->text(), QString()) << n << toWindow;
        }
    }
    // Alt+D pressed with the keys that bring the box up, as the display sends them: the window's
    // Delete, once the box is answered.
    QWidget window;
    auto* edit = new QLineEdit(&window);
    const AltShortcuts commands(&window, {"Alt+D"});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    MessageBoxPrompt shown;
    QueuedQuestion question(window, [&shown] {
        static_cast<Prompt&>(shown).message(QStringLiteral("Invalid rank number."));
        return Answer::Ok;
    });
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::AltModifier})
        QMetaObject::invokeMethod(
            &window,
            [modifiers] {
                if (QWindow* focus = QApplication::focusWindow())
                    QTest::keyClick(focus, modifiers == Qt::NoModifier ? Qt::Key_9 : Qt::Key_D, modifiers);
            },
            Qt::QueuedConnection);
    const Official official(QString(), {Answering::Enter});
    ASSERT_TRUE(runUntil([&] { return question.asked; }, 3000));
    // The window has the keyboard again, as a desktop gives it back once the box has closed.
    window.activateWindow();
    EXPECT_TRUE(runUntil([&] { return commands.run > 0 && !edit->text().isEmpty(); }));
    EXPECT_EQ(commands.run, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("9"));
}

// A question whose default is No: Enter, pressed on purpose once it has been looked at, says No
// as Esc does; Yes comes only from Yes itself.
TEST(MessageBoxPromptTest, AQuestionWhoseDefaultIsNoSaysYesOnlyWhenYesIsChosen)
{
    const std::pair<Answering, Answer> cases[] = {
        {Answering::Enter, Answer::No}, {Answering::Escape, Answer::No}, {Answering::AltY, Answer::Yes}};
    for (const auto& [answering, expected] : cases) {
        QWidget window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        MessageBoxPrompt shown;
        QueuedQuestion question(window, [&shown] {
            return static_cast<Prompt&>(shown).yesNoDefaultNo(QStringLiteral("Close up the list and save ?"));
        });
        const Official official(QString(), {answering});
        EXPECT_TRUE(runUntil([&] { return question.asked; }, 3000)) << int(answering);
        EXPECT_EQ(question.answer, expected) << int(answering);
    }
}

// An input box is asked for by the official's own command: what is typed once it shows, at any
// pace, is its answer.
TEST(MessageBoxPromptTest, AnInputBoxTakesTheKeysTypedAtOnceOnceItShows)
{
    MessageBoxPrompt shown;
    QWidget window;
    auto* edit = new QLineEdit(&window);
    QString answer = QStringLiteral("(never asked)");
    QObject::connect(edit, &QLineEdit::returnPressed, &window, [&] {
        edit->clear();
        answer = static_cast<Prompt&>(shown).input(QStringLiteral("Select Chute Number (1-10) :"), QString(),
                                                   QStringLiteral("1"));
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    const Official official(QStringLiteral("\r7\r"), {});
    ASSERT_TRUE(runUntil([&] { return official.done() && !QApplication::activeModalWidget(); }, 5000));
    runUntil([] { return false; }, 200);
    EXPECT_EQ(answer, QStringLiteral("7"));
    EXPECT_EQ(edit->text(), QString());
}

// A button pressed by its letter with Alt is pressed in that key's own turn: the window it opens
// takes the keys typed after the letter, already on their way as it opens, and the window behind
// it none of them.
TEST(MessageBoxPromptTest, AButtonsLetterWithAltOpensItsWindowForTheKeysTypedAfterIt)
{
    const KeysTypedAhead keys;
    QWidget window;
    auto* behind = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Declarat&ion Pad"), &window);
    button->move(0, 40);
    QDialog dialog(&window);
    auto* typed = new QLineEdit(&dialog);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, &window, [&] {
        ++pressed;
        QElapsedTimer open;
        open.start();
        QTimer watching;
        QObject::connect(&watching, &QTimer::timeout, &dialog, [&] {
            if (typed->text().size() >= 3 || open.elapsed() > 2000)
                dialog.accept();
        });
        watching.start(20);
        dialog.exec();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    behind->setFocus();
    // The letter and the keys after it all wait as the program takes the first, as on a loaded
    // computer; each goes to whatever has the keyboard when it is taken.
    const QList<std::pair<char, Qt::KeyboardModifiers>> batch{
        {'i', Qt::AltModifier}, {'d', Qt::NoModifier}, {'s', Qt::NoModifier}, {'a', Qt::NoModifier}};
    for (const auto& [letter, modifiers] : batch)
        QMetaObject::invokeMethod(
            &window, [letter, modifiers] { QTest::keyClick(QApplication::focusWidget(), letter, modifiers); },
            Qt::QueuedConnection);
    ASSERT_TRUE(runUntil([&] { return pressed == 1 && !dialog.isVisible(); }, 5000));
    runUntil([] { return false; }, 300);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(typed->text(), QStringLiteral("dsa"));
    EXPECT_EQ(behind->text(), QString());
}

// The answer closes the window the keys were typed for: they go nowhere else, not to the window
// behind it, and a notice that takes no keys says how many were not used.
TEST(MessageBoxPromptTest, KeysTypedOnPastAQuestionThatClosesTheirWindowAreDroppedAndCounted)
{
    QWidget behind;
    auto* behindEdit = new QLineEdit(&behind);
    behind.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&behind));
    MessageBoxPrompt shown;
    int toldOnceGone = 0;
    QDialog dialog(&behind);
    auto* edit = new QLineEdit(&dialog);
    QObject::connect(edit, &QLineEdit::returnPressed, &dialog, [&] {
        const QString typed = edit->text();
        edit->clear();
        if (typed != QStringLiteral("x"))
            return;
        const bool save = static_cast<Prompt&>(shown).yesNo(QStringLiteral("Save Now ?")) == Answer::Yes;
        static_cast<Prompt&>(shown).onceKeysTypedOnHaveGone(&behind, [&] { ++toldOnceGone; });
        if (save)
            dialog.accept();
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    const Official official(QStringLiteral("x\rab\r"), {Answering::Enter});
    ASSERT_TRUE(runUntil([&] { return official.done() && !dialog.isVisible(); }, 5000));
    QLabel* notice = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("lblKeysDropped") && top->isVisible())
                notice = qobject_cast<QLabel*>(top);
        return notice != nullptr;
    }));
    EXPECT_EQ(notice->text(),
              QStringLiteral("3 keys typed while the question showed were not used: the window they were typed for has closed."));
    EXPECT_EQ(QApplication::focusWidget() == notice, false);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(behindEdit->text(), QString());
    // What waited for them comes once, with the notice.
    runUntil([&] { return toldOnceGone > 0; });
    EXPECT_EQ(toldOnceGone, 1);
}

// The notice of keys not used, when it shows; empty otherwise.
QString keysNotUsedNotice()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("lblKeysDropped") && top->isVisible())
            if (auto* notice = qobject_cast<QLabel*>(top))
                return notice->text();
    return QString();
}

// A date refused by OK (Enter) as blank, the keys typed on past its message not used: the notice
// that says so stands over the form that stays open to correct it, and goes as the form closes
// once the date is typed and OK'd. It never stands over the window behind about a form gone.
TEST(MessageBoxPromptTest, TheNoticeOfKeysNotUsedPastARefusedOkGoesWithItsForm)
{
    QWidget behind;
    behind.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&behind));
    MessageBoxPrompt shown;
    Prompt& prompt = shown;
    QDialog form(&behind);
    auto* date = new QLineEdit(&form);
    auto* typing = new TypedForm(&form, prompt);
    typing->addField(date);
    QObject::connect(date, &QLineEdit::returnPressed, &form, [&] {
        if (!date->text().isEmpty()) {
            form.accept();
            return;
        }
        prompt.message(QStringLiteral("Date required !"));
        typing->returnTo(date);
    });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    date->setFocus();
    QString toldWhileOpen;
    QTimer looking;
    QObject::connect(&looking, &QTimer::timeout, [&] {
        if (form.isVisible() && !keysNotUsedNotice().isEmpty())
            toldWhileOpen = keysNotUsedNotice();
    });
    looking.start(10);
    const Official official(QStringLiteral("\r12\r?5\r"), {Answering::Enter});
    ASSERT_TRUE(runUntil([&] { return official.done() && !form.isVisible(); }, 8000));
    EXPECT_EQ(toldWhileOpen.toStdString(), "3 keys typed while the message showed were not used: the window they were "
                                           "typed for stays open to correct what it refused.");
    EXPECT_EQ(keysNotUsedNotice().toStdString(), "");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(date->text().toStdString(), "5");
}

// What the official does on a loaded computer, all queued as the display sends it: a key to the
// window with the keyboard, or a click (press and release) on a widget, at its middle.
struct Input {
    QChar key;
    QWidget* clicked = nullptr;
};

void queue(QWidget* window, const QList<Input>& inputs)
{
    for (const Input& input : inputs)
        QMetaObject::invokeMethod(
            window,
            [window, input] {
                if (input.clicked) {
                    QWidget* top = input.clicked->window();
                    const QPoint at = input.clicked->mapTo(top, input.clicked->rect().center());
                    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                } else {
                    QTest::keyClick(window->windowHandle(),
                                    input.key == u'\r' ? Qt::Key_Return : Qt::Key(input.key.toUpper().unicode()),
                                    Qt::NoModifier);
                }
            },
            Qt::QueuedConnection);
}

// A click made among the keys typed ahead of a question is held with them, and goes in its turn
// once the question is answered: on the box it was made on, which takes the keys typed after it.
// Made on a grid's cell, it goes to that cell wherever its row is by then.
TEST(MessageBoxPromptTest, AClickAmongTheKeysTypedAheadTakesTheKeysAfterItWhereItWasMade)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    QStandardItemModel rows(60, 1);
    auto* grid = new QTableView(&window);
    grid->setModel(&rows);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(grid)})
        layout->addWidget(w);
    window.resize(300, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    MessageBoxPrompt shown;
    Prompt& prompt = shown;
    // Asked as the first key is taken; the grid scrolls once it is answered, as rows read again do.
    QueuedQuestion question(window, [&prompt, grid] {
        const Answer answer = prompt.yesNo(QStringLiteral("Accept the time anyway ?"));
        grid->scrollToBottom();
        return answer;
    });
    QWidget* thirdCell = grid->viewport();
    const QPoint cellMiddle = grid->visualRect(rows.index(2, 0)).center();
    queue(&window, {{u'1'}, {QChar(), second}, {u'2'}, {u'3'}});
    // The third row's cell, clicked where it shows now.
    QMetaObject::invokeMethod(
        &window,
        [thirdCell, cellMiddle] {
            QWidget* top = thirdCell->window();
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, thirdCell->mapTo(top, cellMiddle));
        },
        Qt::QueuedConnection);
    queue(&window, {{u'4'}, {u'\r'}});
    const Official official(QString(), {Answering::Enter});
    ASSERT_TRUE(runUntil([&] { return question.asked; }, 3000));
    EXPECT_TRUE(runUntil([&] { return !rows.item(2, 0) ? false : rows.item(2, 0)->text() == QStringLiteral("4"); }));
    EXPECT_EQ(first->text(), QStringLiteral("1"));
    EXPECT_EQ(second->text(), QStringLiteral("23"));
    EXPECT_EQ(rows.item(2, 0) ? rows.item(2, 0)->text() : QString(), QStringLiteral("4"));
    EXPECT_EQ(keysNotUsedNotice(), QString());
}

// A click made among the keys typed ahead of a question on another window goes to that window, in
// its turn, and the keys typed after it go there too; those typed before it go where they were
// typed for. When that window has closed by then, the keys typed after the click are not used,
// and the notice of keys not used says so.
TEST(MessageBoxPromptTest, AClickAmongTheKeysOnAnotherWindowTakesTheKeysAfterItThere)
{
    for (const bool closesMeanwhile : {false, true}) {
        QWidget other;
        auto* otherEdit = new QLineEdit(&other);
        other.move(400, 0);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        QWidget window;
        auto* edit = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        MessageBoxPrompt shown;
        Prompt& prompt = shown;
        const PromptOwner owner(prompt, &window);
        QueuedQuestion question(window, [&prompt, &other, closesMeanwhile] {
            const Answer answer = prompt.yesNo(QStringLiteral("Accept the time anyway ?"));
            if (closesMeanwhile)
                other.hide();
            return answer;
        });
        queue(&window, {{u'1'}, {QChar(), otherEdit}, {u'2'}, {u'3'}});
        const Official official(QString(), {Answering::Enter});
        ASSERT_TRUE(runUntil([&] { return question.asked; }, 3000)) << closesMeanwhile;
        runUntil([&] { return !otherEdit->text().isEmpty() || !keysNotUsedNotice().isEmpty(); });
        EXPECT_EQ(edit->text(), QStringLiteral("1")) << closesMeanwhile;
        EXPECT_EQ(otherEdit->text(), closesMeanwhile ? QString() : QStringLiteral("23")) << closesMeanwhile;
        EXPECT_EQ(keysNotUsedNotice(),
                  closesMeanwhile ? QStringLiteral("2 keys typed while the question showed were not used: the window "
                                                   "they were typed for has closed.")
                                  : QString())
            << closesMeanwhile;
        if (QWidget* notice = QApplication::topLevelAt(QPoint()); notice && notice->objectName() == u"lblKeysDropped")
            notice->close();
    }
}

// A key as the display gives it, stamped with the display's clock (ms) as it was pressed, to
// whatever has the keyboard.
void pressStamped(QChar c, quint64 stamp)
{
    const int key = c == u'\r' ? int(Qt::Key_Return) : c == u'\x1b' ? int(Qt::Key_Escape) : int(c.toUpper().unicode());
    const QString text = c == u'\x1b' ? QString() : QString(c);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(focus, ulong(stamp), key, Qt::NoModifier, text, false, 1))
            continue;
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(stamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(focus, &event);
    }
}

// A slow or loaded computer takes a key late: the Enter typed 25 ms after the last digit reaches
// the program half a second later, once the question has shown that long. The display's stamps
// say it was typed at typing pace, so it never answers the question; it goes on with the others
// once the official, having looked, answers on purpose.
TEST(MessageBoxPromptTest, AKeyTakenLateByABusyProgramIsStillTypingByTheDisplaysStamps)
{
    MessageBoxPrompt shown;
    TimesWindow window(shown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Each key with its stamp and the time the program is busy before it takes the key.
    struct Key {
        QChar c;
        quint64 stamp;
        int busyBefore;
    };
    const QList<Key> keys{{u'3', 1000, 0},  {u'.', 1025, 0},  {u'5', 1050, 0},  {u'0', 1075, 0},
                          {u'\r', 1100, 0}, {u'1', 1125, 0},  {u'0', 1150, 0},  {u'.', 1175, 0},
                          {u'1', 1200, 0},  {u'3', 1225, 0},  {u'\r', 1250, 500}, {u'\x1b', 2400, 0}};
    auto next = std::make_shared<qsizetype>(0);
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, &window, [&] {
        if (*next >= keys.size())
            return;
        const Key key = keys.at((*next)++);
        QMetaObject::invokeMethod(&window, [key] {
            if (key.busyBefore)
                QThread::msleep(key.busyBefore);
            pressStamped(key.c, key.stamp);
        }, Qt::QueuedConnection);
        // The Escape comes once the official has looked: after a pause by the program's clock too.
        if (*next + 1 == keys.size())
            typing.setInterval(1200);
    });
    typing.start(25);
    EXPECT_TRUE(runUntil([&] { return *next >= keys.size() && !QApplication::activeModalWidget(); }, 8000));
    runUntil([&] { return window.stored.join(u' ') == u"10.13"; }, 2000);
    EXPECT_EQ(window.stored.join(u' ').toStdString(), "10.13") << "Escape said No to 3.50; 10.13 was typed on";
    EXPECT_EQ(window.typedOn, QList<bool>{true});
}

// A box the window system is slow to put on the screen (a loaded computer, a slow window manager):
// a key the official typed before it showed, however long after the last one, is typed on past it
// and never its answer; only a key once it has shown, after a pause, answers it.
TEST(MessageBoxPromptTest, AKeyTypedBeforeABoxIsOnTheScreenNeverAnswersIt)
{
    MessageBoxPrompt shown;
    shown.watchKeys();
    TimesWindow window(shown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The box's window is put on the screen only when `onScreen` says so.
    struct HeldBack : QObject {
        bool onScreen = false;
        QPointer<QWindow> held;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* w = qobject_cast<QWindow*>(watched);
            if (event->type() != QEvent::Expose || !w || onScreen || !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                return false;
            held = w;
            return true;
        }
    } heldBack;
    qApp->installEventFilter(&heldBack);
    // Timed from here, as the display sends them: each key and look runs inside whichever event
    // loop is running then, the box's own too.
    const QString typed = QStringLiteral("3.50\r");
    for (qsizetype i = 0; i < typed.size(); ++i)
        QTimer::singleShot(int(25 * i), &window, [c = typed.at(i)] { pressStamped(c, 1000); });
    // Escape half a second later, the box not yet on the screen: it would say No.
    QTimer::singleShot(700, &window, [] { pressStamped(u'\x1b', 1600); });
    bool upAfterEscape = false;
    QTimer::singleShot(900, &window, [&] {
        upAfterEscape = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        // On the screen now; looked at, Enter answers it with its default, Yes.
        heldBack.onScreen = true;
        if (heldBack.held) {
            QExposeEvent exposed(QRegion(QRect(QPoint(), heldBack.held->size())));
            QCoreApplication::sendEvent(heldBack.held, &exposed);
        }
    });
    QTimer::singleShot(900 + int(AnswerPause.count()) + 200, &window, [] {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            pressStamped(u'\r', 3000);
    });
    EXPECT_TRUE(runUntil([&] { return heldBack.onScreen && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_TRUE(upAfterEscape) << "the Escape did not answer it";
    qApp->removeEventFilter(&heldBack);
    runUntil([&] { return !window.stored.isEmpty(); }, 1000);
    EXPECT_EQ(window.stored.join(u' ').toStdString(), "3.50");
    EXPECT_EQ(window.typedOn, QList<bool>{true}) << "the Escape was typed on past it";
}

} // namespace
} // namespace velmora::ui
