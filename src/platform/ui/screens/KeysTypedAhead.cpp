#include "platform/ui/screens/KeysTypedAhead.h"

#include "platform/ui/screens/WidgetObject.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QShortcutEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace velmora::ui {

namespace {

bool isKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// A click, a wheel turn or a touch: what a box blocks for the windows behind it.
bool isPointerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// A press, release or double click of a mouse button: what is held and made again in its turn.
bool isClick(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The key again, as the program itself sends it: the toolkit runs a shortcut for it first, as
// it does for a key from the keyboard.
std::unique_ptr<QKeyEvent> copyOf(const QKeyEvent& key)
{
    auto copy = std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                            key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                            key.isAutoRepeat(), key.count(), key.device());
    copy->setTimestamp(key.timestamp());
    return copy;
}

// The window of the widget or window system window a key is on its way to.
QWidget* windowOf(QObject* watched)
{
    if (watched->isWidgetType())
        return static_cast<QWidget*>(watched)->window();
    if (auto* window = qobject_cast<QWindow*>(watched)) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
    }
    return nullptr;
}

// A key that works a message box: its buttons' keys, Enter, Esc, Space and the keys that move
// between its buttons. A digit or a letter of a time or a code is typing, whenever it comes.
bool worksBox(const QDialog* box, const QKeyEvent* key)
{
    const auto* message = qobject_cast<const QMessageBox*>(box);
    if (!message)
        return true;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        break;
    }
    for (const QAbstractButton* button : message->buttons()) {
        const QKeySequence shortcut = button->shortcut();
        if (!shortcut.isEmpty() && shortcut[0].key() == key->key())
            return true;
    }
    return false;
}

// A key with Alt or Ctrl is a command, never typing into a value: pressed on a box the official
// has looked at, it is the box's, a button's letter or nothing.
bool isCommand(const QKeyEvent* key)
{
    return (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != 0;
}

// The button of a message box whose underlined letter the key is, pressed with Alt: the toolkit
// presses it only through the active window's shortcuts, so a box that does not have the keyboard
// yet is pressed here.
QAbstractButton* mnemonicButton(const QDialog* box, const QKeyEvent* key)
{
    const auto* message = qobject_cast<const QMessageBox*>(box);
    if (!message || (key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    for (QAbstractButton* button : message->buttons()) {
        const QKeySequence shortcut = button->shortcut();
        if (!shortcut.isEmpty() && shortcut[0] == QKeyCombination(Qt::AltModifier, Qt::Key(key->key())))
            return button;
    }
    return nullptr;
}

// The button of `window` whose underlined letter a key pressed with Alt is: the one shown and
// enabled there, none when no button or more than one has it.
QAbstractButton* letterButton(QWidget* window, const QKeyEvent& key)
{
    if (key.type() != QEvent::KeyPress || isModifierKey(key.key())
        || (key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    const QKeySequence letter(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    QAbstractButton* found = nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || !button->isVisible() || !button->isEnabled() || button->shortcut() != letter)
            continue;
        if (found)
            return nullptr;
        found = button;
    }
    return found;
}

// The modifier a modifier key holds down.
Qt::KeyboardModifiers modifierOf(int key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_AltGr: return Qt::GroupSwitchModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}

bool isQuestion(const QDialog* box)
{
    const auto* message = qobject_cast<const QMessageBox*>(box);
    return !message || message->buttons().size() > 1;
}

// The keys typed for a window that the answer closed went nowhere; this says so where the
// official looks next without taking the keyboard, so it cannot take a key in its turn. A click
// closes it, or it goes by itself, and it goes with the window it shows over: a notice about that
// window never stands over the one shown once it has closed.
class DroppedKeysNotice : public QLabel {
public:
    DroppedKeysNotice(const QString& text, QWidget* over)
        : QLabel(text, over, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_over(over)
    {
        over->installEventFilter(this);
        setObjectName(QStringLiteral("lblKeysDropped"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setFocusPolicy(Qt::NoFocus);
        setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: black; border: 1px solid #a07800;"
                                     " padding: 8px 14px; }"));
        // Its padding counts once the style sheet is applied; a text wider than the window wraps.
        ensurePolished();
        const int room = std::max(over->width() - 40, 200);
        if (sizeHint().width() <= room) {
            resize(sizeHint());
        } else {
            setWordWrap(true);
            resize(room, heightForWidth(room));
        }
        const QRect frame = over->frameGeometry();
        move(frame.center().x() - width() / 2, frame.bottom() - height() - 48);
        QTimer::singleShot(15000, this, &QWidget::close);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { close(); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window the toolkit hides leaves its own windows (this one) up: it is closed with it.
        if (watched == m_over && event->type() == QEvent::Hide)
            close();
        return false;
    }

private:
    QWidget* m_over; // its parent
};

// Whether `window` takes no click or key now: another window is open over it, or it is gone.
bool takesNothingNow(const QWidget* window)
{
    if (!window || !window->isVisible())
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal)
            return false;
    return true;
}

const QEvent::Type DeliverKey = QEvent::Type(QEvent::registerEventType());

} // namespace

bool KeysTypedAhead::Held::isKeyPress() const
{
    return key && key->type() == QEvent::KeyPress && !isModifierKey(key->key());
}

bool KeysTypedAhead::Decision::is(const QKeyEvent* other) const
{
    return static_cast<const QEvent*>(other) == event && other->type() == type && other->key() == key;
}

KeysTypedAhead::KeysTypedAhead()
{
    m_clock.start();
    m_deliverTimer.setSingleShot(true);
    m_deliverTimer.setInterval(0);
    connect(&m_deliverTimer, &QTimer::timeout, this, [this] { deliverNext(); });
    m_windowWait.setSingleShot(true);
    m_windowWait.setInterval(250);
    connect(&m_windowWait, &QTimer::timeout, this, [this] {
        m_waitedForWindow = true;
        deliverLater();
    });
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

KeysTypedAhead::~KeysTypedAhead()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void KeysTypedAhead::boxShowing(QDialog* box, QWidget* window)
{
    // An input box is asked for by the official's own command, and what is typed once it shows
    // is its answer.
    m_boxes.push_back({box, window, m_clock.elapsed(), false, !qobject_cast<QMessageBox*>(box)});
    takeQueuedKeys();
    m_boxes.back().shownAt = m_clock.elapsed();
}

void KeysTypedAhead::boxClosed()
{
    if (m_boxes.empty())
        return;
    const Box box = m_boxes.back();
    m_boxes.pop_back();
    m_lastWindow = box.window;
    if (!m_boxes.empty())
        return;
    m_pressHeld.clear();
    m_override = Decision();
    m_last = Decision();
    m_mnemonicPressed = Decision();
    deliverLater();
}

bool KeysTypedAhead::keysTypedOn() const
{
    if (!m_boxes.empty() || !m_takingOver.empty())
        return false;
    // The release of the key that ended the value, which came as the box showed, and Shift or
    // Ctrl alone are no typing on; a click is.
    return std::any_of(m_held.cbegin(), m_held.cend(), [](const Held& held) {
        return held.isKeyPress() || (held.click && held.click->type == QEvent::MouseButtonPress);
    });
}

void KeysTypedAhead::dropKeysTypedOn()
{
    if (keysTypedOn())
        dropHeld(DropReason::Refused);
}

void KeysTypedAhead::onceHeldKeysHaveGone(QObject* context, std::function<void()> then)
{
    if (!context)
        return;
    if (m_held.empty() && m_boxes.empty() && m_takingOver.empty()) {
        then();
        return;
    }
    m_onceGone.emplace_back(context, std::move(then));
}

void KeysTypedAhead::runOnceGone()
{
    // Queued: what runs may show a box of its own, which takes the keys from here on.
    auto waiting = std::move(m_onceGone);
    m_onceGone.clear();
    for (auto& [context, then] : waiting)
        if (context)
            QMetaObject::invokeMethod(context.data(), std::move(then), Qt::QueuedConnection);
}

void KeysTypedAhead::takeQueuedKeys()
{
    // Taken before the box shows: once it is up, the toolkit drops the display's keys for the
    // windows it blocks before anyone sees them. Whatever the program had queued comes before
    // this call's first marker, the display's keys it had already read in the same turn of the
    // event loop; the second marker, a turn later, comes after them all.
    m_takingOver.push_back(QApplication::activeModalWidget());
    const auto taken = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        this,
        [this, taken] { QMetaObject::invokeMethod(this, [taken] { *taken = true; }, Qt::QueuedConnection); },
        Qt::QueuedConnection);
    for (int turn = 0; turn < 10 && !*taken; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_takingOver.pop_back();
}

void KeysTypedAhead::noteInput()
{
    const int level = QThread::currentThread()->loopLevel();
    if (inputTurn())
        return;
    m_inputTurn = true;
    m_inputLevel = level;
    // The turn ends once the program is back in its event loop after the key or click; keys that
    // came in one batch are all taken in the same turn. A yield to pending work inside the key's
    // own handling (before a screen opens) is still its turn: an object deleted later goes only
    // once the handling has returned to the loop. A window's own loop that the key opens is not.
    auto* turn = new QObject(this);
    const quint64 serial = ++m_inputSerial;
    connect(turn, &QObject::destroyed, this, [this, serial] {
        if (serial == m_inputSerial)
            m_inputTurn = false;
    });
    turn->deleteLater();
}

bool KeysTypedAhead::inputTurn() const
{
    return m_inputTurn && QThread::currentThread()->loopLevel() == m_inputLevel;
}

void KeysTypedAhead::windowShowing(QWidget* window)
{
    // A window that a held click opens as it is made again takes the keys held after the click.
    if (m_inReplay && !m_held.empty() && m_boxes.empty() && m_takingOver.empty() && window->isWindow()
        && window->windowModality() != Qt::NonModal && qobject_cast<QDialog*>(window)
        && !qobject_cast<QMessageBox*>(window)) {
        m_for = window;
        m_forKnown = true;
        m_forOpened = true;
        m_openedByClick = true;
        m_waitedForWindow = false;
        deliverLater();
        return;
    }
    // A window a device or a timer opens takes nothing typed for another; a message, a question or
    // an input box holds the keys itself (boxShowing).
    if (!inputTurn() || !window->isWindow() || window->windowModality() == Qt::NonModal
        || !qobject_cast<QDialog*>(window) || qobject_cast<QMessageBox*>(window))
        return;
    if (!m_boxes.empty() || !m_takingOver.empty() || !m_held.empty())
        return;
    m_for = window;
    m_forKnown = true;
    m_forOpened = true;
    takeQueuedKeys();
    if (m_held.empty())
        forgetWindow();
    else
        deliverLater();
}

bool KeysTypedAhead::pressedAtOnce(QObject* watched, QEvent* event)
{
    // A held key sent on in its turn is the official's key as much as one from the keyboard: the
    // button its letter presses is pressed inside that turn, and the held keys after it go where
    // the press took the keyboard (the form it cleared for the next athlete, a window it opened).
    const bool officials = inputTurn() || (!m_sending.empty() && m_sending.back() == QApplication::activeModalWidget());
    if (!m_boxes.empty() || !officials || !IsWidgetObject(watched))
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (!button || !button->isEnabled() || !button->isVisible() || shortcut->isAmbiguous()
        || shortcut->key() != button->shortcut())
        return false;
    button->click();
    return true;
}

bool KeysTypedAhead::taking() const
{
    // A window that opened meanwhile (a device's, a timer's) is used as ever.
    return !m_takingOver.empty() && QApplication::activeModalWidget() == m_takingOver.back().data();
}

void KeysTypedAhead::deliverLater()
{
    if (m_deliveryPosted || (m_held.empty() && m_onceGone.empty()))
        return;
    m_deliveryPosted = true;
    // After whatever the program queued in answer to the key before it (a refused cell opened
    // again, the next row made current, a field selected whole once it has the keyboard), as it
    // would have run before the next key came: behind the events it posted, then behind the
    // timers those started.
    QCoreApplication::postEvent(this, new QEvent(DeliverKey), Qt::LowEventPriority);
}

bool KeysTypedAhead::event(QEvent* event)
{
    if (event->type() != DeliverKey)
        return QObject::event(event);
    m_deliverTimer.start();
    return true;
}

QObject* KeysTypedAhead::receiverNow() const
{
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = m_lastWindow;
    // A modal window takes them, one a key among them opened too, before the desktop has made it
    // active: the window behind it takes no keys.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        bool overModal = false; // the modal window itself, or one opened over it
        for (const QWidget* w = window; w && !overModal; w = w->parentWidget())
            overModal = w == modal;
        if (!overModal)
            window = modal;
    }
    if (!window || !window->isVisible())
        return nullptr;
    QWidget* focus = window->focusWidget();
    return focus && focus->isVisible() ? focus : window;
}

void KeysTypedAhead::dropHeld(DropReason reason)
{
    int count = 0;
    for (const Held& held : m_held)
        count += held.isKeyPress() ? 1 : 0;
    m_held.clear();
    m_clickDown = false;
    const bool forKnown = m_forKnown;
    const QPointer<QWidget> typedFor = m_for;
    forgetWindow();
    // The window that refused them has closed meanwhile: nothing stays open for them to correct.
    if (reason == DropReason::Refused && forKnown && (!typedFor || !typedFor->isVisible()))
        reason = DropReason::WindowClosed;
    if (count > 0)
        tellDropped(count, reason, reason == DropReason::Refused && forKnown ? typedFor.data() : nullptr);
    deliverLater();
}

void KeysTypedAhead::tellDropped(int count, DropReason reason, QWidget* stayingOpen)
{
    // Over the window that stays open to correct what it refused, and with it only.
    QWidget* over = stayingOpen ? stayingOpen : QApplication::activeWindow();
    if (!over || !over->isVisible())
        over = QApplication::activeModalWidget();
    if (!over || !over->isVisible())
        over = m_lastWindow && m_lastWindow->parentWidget() ? m_lastWindow->parentWidget()->window() : nullptr;
    // The window the box showed over, when it stays.
    if (!over || !over->isVisible())
        over = m_lastWindow;
    if (!over || !over->isVisible())
        return;
    const QString what = m_forQuestion ? QStringLiteral("question") : QStringLiteral("message");
    QString why;
    switch (reason) {
    case DropReason::Refused:
        why = QStringLiteral(": the window they were typed for stays open to correct what it refused.");
        break;
    case DropReason::WindowClosed:
        why = QStringLiteral(": the window they were typed for has closed.");
        break;
    case DropReason::WindowBehind:
        why = QStringLiteral(": the window they were typed for is behind another one.");
        break;
    }
    const QString text = (count == 1 ? QStringLiteral("1 key typed while the %1 showed was not used").arg(what)
                                     : QStringLiteral("%1 keys typed while the %2 showed were not used").arg(count).arg(what))
                         + why;
    if (m_notice)
        m_notice->close();
    m_notice = new DroppedKeysNotice(text, over);
    m_notice->show();
}

void KeysTypedAhead::deliverNext()
{
    m_deliveryPosted = false;
    if (!m_boxes.empty() || !m_takingOver.empty())
        return;
    // What a key sets going can turn the event loop (a caption shown at once) before it has done
    // (the cell the keys after it are for made current): that is no turn of its own, and the next
    // key waits for the key before it to end, as a keyboard's would have. A window the key opened
    // is where the keys after it are typed, inside its sending.
    if (!m_sending.empty() && m_sending.back() == QApplication::activeModalWidget())
        return;
    if (m_held.empty()) {
        // A turn after the last key: what it set going has run.
        runOnceGone();
        return;
    }
    QObject* receiver = nullptr;
    if (m_forKnown && m_forOpened && (!m_for || !m_for->isVisible())) {
        // A key among them closed the window that opened: the rest go where the keyboard is now.
        forgetWindow();
    }
    if (m_forKnown) {
        // The answer closed the window they were typed for: nothing of theirs is left to type into.
        if (!m_for || !m_for->isVisible()) {
            dropHeld();
            return;
        }
        // A window the answer opened over it goes first; they wait until it is back.
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != m_for->window())
            return;
        // As keys from the keyboard, they come once the window has the keyboard again (what it
        // does on getting it, a field selected whole, comes before them), or after a moment when
        // the desktop leaves it inactive.
        if (QApplication::activeWindow() != m_for && !m_waitedForWindow) {
            if (!m_windowWait.isActive())
                m_windowWait.start();
            return;
        }
        QWidget* focus = m_for->focusWidget();
        receiver = focus && focus->isVisible() ? focus : m_for.data();
    } else {
        receiver = receiverNow();
    }
    // One key or click a turn of the event loop, as they come from a keyboard and a mouse: what
    // one sets going runs before the next one arrives.
    const Held next = std::move(m_held.front());
    m_held.pop_front();
    if (m_held.empty())
        forgetWindow();
    // The next one is on its way before this one is sent: a key that opens a window (Field Series
    // with Ctrl+F) runs that window inside its sending, and the keys after it are typed there.
    deliverLater();
    {
        m_sending.emplace_back(QApplication::activeModalWidget());
        const auto sent = qScopeGuard([this] { m_sending.pop_back(); });
        if (next.click) {
            madeAgain(*next.click);
        } else if (receiver) {
            // Sent by the program, it is not held again; a box it brings up (a time out of range
            // among them) holds the rest. Sent to a window the desktop has not made active again,
            // a button's letter finds none of that window's shortcuts: its button is pressed here,
            // as the letter presses it.
            QWidget* window = receiver->isWidgetType() ? static_cast<QWidget*>(receiver)->window() : nullptr;
            QAbstractButton* button =
                window && window != QApplication::activeWindow() ? letterButton(window, *next.key) : nullptr;
            if (button)
                button->click();
            else
                QCoreApplication::sendEvent(receiver, next.key.get());
        }
    }
    deliverLater();
}

void KeysTypedAhead::madeAgain(const HeldClick& click)
{
    m_openedByClick = false;
    QWidget* clicked = replay(click);
    // The window a press opened (already closed, or showing) takes the keys after it; else the
    // keys go where the click took the keyboard.
    if (click.type != QEvent::MouseButtonPress || m_openedByClick || m_held.empty())
        return;
    if (!clicked || !clicked->isVisible()) {
        dropKeysAfterClick(DropReason::WindowClosed);
        return;
    }
    if (takesNothingNow(clicked)) {
        dropKeysAfterClick(DropReason::WindowBehind);
        return;
    }
    if (clicked != m_for) {
        m_for = clicked;
        m_forKnown = true;
        m_forOpened = false;
        m_waitedForWindow = false;
        if (QApplication::activeWindow() != clicked)
            clicked->activateWindow();
    }
}

QWidget* KeysTypedAhead::replay(const HeldClick& click)
{
    QWidget* on = click.widget;
    QPoint at = click.at;
    if (click.view) {
        QAbstractItemView* view = click.view;
        const QModelIndex cell = view->model() ? view->model()->index(click.row, click.column, view->rootIndex())
                                               : QModelIndex();
        if (!cell.isValid() || !view->isVisible())
            return nullptr;
        // The cell it was made on, wherever its row is now.
        QRect rect = view->visualRect(cell);
        if (!view->viewport()->rect().intersects(rect)) {
            view->scrollTo(cell);
            rect = view->visualRect(cell);
        }
        on = view->viewport();
        at = rect.topLeft()
             + QPoint(std::clamp(click.inCell.x(), 0, std::max(rect.width() - 1, 0)),
                      std::clamp(click.inCell.y(), 0, std::max(rect.height() - 1, 0)));
    }
    if (!on || !on->isVisible())
        return nullptr;
    QWidget* window = on->window();
    QWindow* handle = window->windowHandle();
    if (!handle)
        return nullptr;
    const QPointF inWindow(on->mapTo(window, at));
    QMouseEvent event(click.type, inWindow, inWindow, QPointF(on->mapToGlobal(at)), click.button, click.buttons,
                      click.modifiers);
    event.setTimestamp(click.timestamp);
    // Through its window, as the display's clicks come: a window that another blocks takes
    // nothing, and the widget clicked takes the keyboard as its focus policy says.
    m_replaying = true;
    const bool inReplay = std::exchange(m_inReplay, true);
    QCoreApplication::sendEvent(handle, &event);
    m_inReplay = inReplay;
    m_replaying = false;
    return window;
}

void KeysTypedAhead::dropKeysAfterClick(DropReason reason)
{
    int count = 0;
    while (!m_held.empty() && !(m_held.front().click && m_held.front().click->type == QEvent::MouseButtonPress)) {
        count += m_held.front().isKeyPress() ? 1 : 0;
        m_held.pop_front();
    }
    if (m_held.empty())
        forgetWindow();
    if (count > 0)
        tellDropped(count, reason);
}

void KeysTypedAhead::forgetWindow()
{
    m_for = nullptr;
    m_forKnown = false;
    m_forOpened = false;
    m_waitedForWindow = false;
    m_windowWait.stop();
}

bool KeysTypedAhead::hold(QKeyEvent* key)
{
    // Taken here: no shortcut runs for it and no widget sees it.
    key->accept();
    if (key->type() == QEvent::ShortcutOverride)
        return true;
    push({copyOf(*key), nullptr});
    return true;
}

void KeysTypedAhead::push(Held held)
{
    if (m_held.empty() && !m_boxes.empty()) {
        m_for = m_boxes.front().window ? m_boxes.front().window->window() : nullptr;
        m_forKnown = m_for != nullptr;
        m_forQuestion = isQuestion(m_boxes.front().dialog);
    }
    m_held.push_back(std::move(held));
}

bool KeysTypedAhead::clickWaits(QObject* watched, QMouseEvent* mouse)
{
    if (mouse->type() == QEvent::MouseButtonPress) {
        // A press let through to its window as a box came up goes on to its widget once the box
        // is answered: it was made before the keys held.
        if (IsWidgetObject(watched) && mouse->timestamp() == m_pressStamp)
            return false;
        if (m_forKnown && windowOf(watched) != m_for)
            return false;
    }
    return clickHeld(watched, mouse);
}

bool KeysTypedAhead::clickHeld(QObject* watched, QMouseEvent* mouse)
{
    const QEvent::Type type = mouse->type();
    // A release or double click goes as its press went.
    if (type != QEvent::MouseButtonPress && !m_clickDown)
        return false;
    QWidget* window = windowOf(watched);
    if (!window)
        return false;
    const QPoint inWindow = IsWidgetObject(watched)
                                ? static_cast<QWidget*>(watched)->mapTo(window, mouse->position().toPoint())
                                : mouse->position().toPoint();
    auto click = std::make_unique<HeldClick>();
    click->type = type;
    click->button = mouse->button();
    click->buttons = mouse->buttons();
    click->modifiers = mouse->modifiers();
    click->timestamp = mouse->timestamp();
    QWidget* on = window->childAt(inWindow);
    if (!on)
        on = window;
    click->widget = on;
    click->at = on->mapFrom(window, inWindow);
    for (QWidget* w = on; w && w != window; w = w->parentWidget()) {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (!view)
            continue;
        const QPoint inViewport = view->viewport()->mapFrom(window, inWindow);
        const QModelIndex cell = view->viewport()->rect().contains(inViewport) ? view->indexAt(inViewport) : QModelIndex();
        if (cell.isValid()) {
            click->view = view;
            click->row = cell.row();
            click->column = cell.column();
            click->inCell = inViewport - view->visualRect(cell).topLeft();
        }
        break;
    }
    mouse->accept();
    if (type == QEvent::MouseButtonPress)
        m_clickDown = true;
    else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
        m_clickDown = false;
    push({nullptr, std::move(click)});
    return true;
}

bool KeysTypedAhead::heldAtBox(Box& box, QKeyEvent* key)
{
    const int type = key->type();
    // The same key on its way from the window to the widget and on to the widgets around it.
    if (m_last.is(key))
        return m_last.hold;
    bool held = true;
    if (type == QEvent::KeyRelease) {
        const auto pressed = m_pressHeld.constFind(key->key());
        held = pressed != m_pressHeld.cend() ? *pressed : !box.seen;
        if (pressed != m_pressHeld.cend() && !key->isAutoRepeat())
            m_pressHeld.erase(pressed);
    } else if (type == QEvent::KeyPress && m_override.event && m_override.key == key->key()
               && m_override.text == key->text()) {
        // The key whose shortcut check was decided: it goes the same way.
        held = m_override.hold;
        m_override = Decision();
        m_pressHeld.insert(key->key(), held);
    } else {
        // Alt, Shift or Ctrl alone is no typing: the pause before Alt+N is the pause before its N.
        const bool paused = isModifierKey(key->key()) ? false : pausedBefore(box, key);
        if (!box.seen && paused && (worksBox(box.dialog, key) || isCommand(key)))
            seenWith(box, key->modifiers());
        held = !box.seen;
        if (type == QEvent::ShortcutOverride)
            m_override = {key, type, key->key(), key->text(), held};
        else
            m_pressHeld.insert(key->key(), held);
    }
    m_last = {key, type, key->key(), key->text(), held};
    return held;
}

void KeysTypedAhead::noteChord(const QKeyEvent* key)
{
    // Alt or Ctrl going down with no other modifier held begins a command's chord.
    if (!isModifierKey(key->key()) || key->isAutoRepeat()
        || (key->modifiers() & ~(modifierOf(key->key()) | Qt::KeypadModifier)) != Qt::NoModifier)
        return;
    m_chordAt = m_clock.elapsed();
    m_chordStamp = key->timestamp();
}

bool KeysTypedAhead::pausedBefore(const Box& box, const QKeyEvent* key)
{
    const qint64 now = m_clock.elapsed();
    const qint64 pause = AnswerPause.count();
    // A key with Alt or Ctrl was begun as its modifier went down: the official typing on with
    // Alt+O after a Tab has not paused because the O comes a moment after the Alt.
    const bool chord = key && isCommand(key) && m_chordAt >= 0 && m_chordAt >= m_lastKeyAt;
    const qint64 at = chord ? m_chordAt : now;
    const quint64 stamp = chord && m_chordStamp != 0 ? m_chordStamp : key ? key->timestamp() : 0;
    bool paused = box.exposed && (m_lastKeyAt < 0 || at - m_lastKeyAt >= pause) && at - box.shownAt >= pause;
    // The display stamps each key as it is pressed: keys that waited while the program was busy
    // (a slow or loaded computer) were still typed at typing pace, however late they are taken.
    if (paused && stamp != 0 && m_lastKeyStamp != 0 && stamp >= m_lastKeyStamp && stamp - m_lastKeyStamp < quint64(pause))
        paused = false;
    m_lastKeyAt = now;
    if (key)
        m_lastKeyStamp = key->timestamp();
    return paused;
}

void KeysTypedAhead::notePressed(const QKeyEvent* key)
{
    m_lastKeyAt = m_clock.elapsed();
    m_lastKeyStamp = key->timestamp();
}

void KeysTypedAhead::seenWith(Box& box, Qt::KeyboardModifiers modifiers)
{
    box.seen = true;
    // Alt, Shift or Ctrl held down for the key that works the box were pressed on the box on
    // purpose too: they are not replayed into the window behind, and their release goes to the box.
    while (!m_held.empty()) {
        const QKeyEvent* last = m_held.back().key.get();
        if (!last || last->type() != QEvent::KeyPress || !(modifiers & modifierOf(last->key())))
            break;
        m_pressHeld.insert(last->key(), false);
        m_held.pop_back();
    }
    if (m_held.empty())
        forgetWindow();
}

bool KeysTypedAhead::atBox(Box& box, QObject* watched, QKeyEvent* key)
{
    // A window opened over the box (a device's, a timer's) takes its keys as ever.
    if (!box.dialog || QApplication::activeModalWidget() != box.dialog.data()) {
        if (key->type() != QEvent::KeyRelease)
            notePressed(key);
        return false;
    }
    QWidget* window = windowOf(watched);
    const bool toBox = !window || window == box.dialog || box.dialog->isAncestorOf(window);
    if (heldAtBox(box, key))
        return hold(key);
    if (toBox)
        return false;
    // Pressed on purpose while the keyboard was still with the window behind (the box not yet
    // active): the box takes it.
    key->accept();
    if (QAbstractButton* button = key->type() != QEvent::KeyRelease ? mnemonicButton(box.dialog, key) : nullptr) {
        // Pressed once, at the key's shortcut check: the key itself never reaches a window the box
        // blocks, and where it does it is the same press.
        if (key->type() == QEvent::ShortcutOverride || !m_mnemonicPressed.is(key->key()))
            button->animateClick();
        m_mnemonicPressed = key->type() == QEvent::ShortcutOverride ? Decision{key, key->type(), key->key()} : Decision();
        return true;
    }
    // Sent on, a key with Alt or Ctrl would run the shortcut of the window that still has the
    // keyboard: on the box it does nothing but press a button, as above.
    if (key->type() != QEvent::ShortcutOverride && !isCommand(key)) {
        QWidget* focus = box.dialog->focusWidget();
        const std::unique_ptr<QKeyEvent> copy = copyOf(*key);
        QCoreApplication::sendEvent(focus ? focus : box.dialog.data(), copy.get());
    }
    return true;
}

bool KeysTypedAhead::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The widget's own copy of a held click being made again: it was taken once already.
    if (m_replaying && isClick(type) && IsWidgetObject(watched)) {
        m_replaying = false;
        return false;
    }
    if (event->spontaneous()
        && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride || type == QEvent::MouseButtonPress
            || type == QEvent::MouseButtonRelease)) {
        noteInput();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            noteChord(static_cast<QKeyEvent*>(event));
        // A press goes to its window first: on its way on to its widget (a box having come up
        // meanwhile), it is not taken for a later one.
        if (type == QEvent::MouseButtonPress && !IsWidgetObject(watched))
            m_pressStamp = static_cast<QMouseEvent*>(event)->timestamp();
    } else if (type == QEvent::Show && !event->spontaneous() && IsWidgetObject(watched))
        windowShowing(static_cast<QWidget*>(watched));
    else if (type == QEvent::Shortcut && pressedAtOnce(watched, event))
        return true;
    if (m_boxes.empty() && m_held.empty() && m_takingOver.empty()) {
        // Nothing held: only the pace of the keys is noted.
        if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && event->spontaneous())
            notePressed(static_cast<QKeyEvent*>(event));
        return false;
    }
    // While the queue is taken the box is not up yet: a click is held with the keys around it;
    // what a window opening would have blocked goes nowhere.
    const bool beforeBox = taking();
    if (beforeBox && isPointerInput(type)) {
        if (!m_boxes.empty() && isClick(type) && event->spontaneous())
            clickHeld(watched, static_cast<QMouseEvent*>(event));
        return true;
    }
    // While held keys wait, a click made later for their window waits behind them.
    if (isClick(type) && event->spontaneous() && m_boxes.empty() && !m_held.empty()
        && clickWaits(watched, static_cast<QMouseEvent*>(event)))
        return true;
    if (!isKey(type)) {
        if (!m_boxes.empty()) {
            // The box has the keyboard from now: the official can have seen it only from now on.
            Box& box = m_boxes.back();
            if (type == QEvent::Expose && !box.exposed && box.dialog && watched == box.dialog->windowHandle()
                && box.dialog->windowHandle()->isExposed()) {
                box.exposed = true;
                box.shownAt = m_clock.elapsed();
            } else if (type == QEvent::WindowActivate && watched == box.dialog && !box.activated) {
                box.activated = true;
                box.shownAt = m_clock.elapsed();
            } else if (type == QEvent::Shortcut && !box.seen && watched->isWidgetType() && box.dialog
                       && box.dialog->isAncestorOf(static_cast<QWidget*>(watched))) {
                // A button's shortcut (Alt and its letter) from a key whose shortcut check went
                // past the keyboard's way, as a key the program sends: it answers the box only on
                // purpose, after a pause, as any other key.
                if (!pausedBefore(box))
                    return true;
                const QKeySequence keys = static_cast<QShortcutEvent*>(event)->key();
                seenWith(box, keys.isEmpty() ? Qt::NoModifier : keys[0].keyboardModifiers());
            }
        } else if (m_forKnown && !m_held.empty() && watched == m_for
                   && (type == QEvent::WindowUnblocked || type == QEvent::WindowActivate || type == QEvent::Hide)) {
            // Their window is back, or gone: the held keys go on, or are dropped.
            deliverLater();
        }
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Only the keyboard's keys are the official's typing. A key the program sends on its way
    // (to the widgets around the one it was for, as the Enter that brought a box up goes on once
    // the box is answered) is part of one that has been let through.
    if (!event->spontaneous())
        return false;
    return keyHeld(watched, key);
}

bool KeysTypedAhead::keyHeld(QObject* watched, QKeyEvent* key)
{
    const QEvent::Type type = key->type();
    const bool beforeBox = taking();
    if (beforeBox) {
        if (type != QEvent::KeyRelease)
            notePressed(key);
        return hold(key);
    }
    if (!m_boxes.empty())
        return atBox(m_boxes.back(), watched, key);
    if (type != QEvent::KeyRelease)
        notePressed(key);
    // While held keys wait, a key typed later for their window waits behind them, so it never
    // overtakes them.
    if (!m_held.empty() && (!m_forKnown || windowOf(watched) == m_for))
        return hold(key);
    return false;
}

} // namespace velmora::ui
