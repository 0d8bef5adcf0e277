#include "platform/ui/screens/KeysTypedAhead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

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

} // namespace

KeysTypedAhead::KeysTypedAhead()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

KeysTypedAhead::~KeysTypedAhead()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void KeysTypedAhead::boxShowing(QWidget* window)
{
    m_boxes.push_back({window, m_delivering, m_deliveryReached});
    // A box shown while a held key was being taken (its time out of range) holds the rest too.
    m_delivering = nullptr;
    m_deliveryReached = false;
    takeQueuedKeys();
}

void KeysTypedAhead::boxClosed()
{
    if (m_boxes.empty())
        return;
    const Box box = m_boxes.back();
    m_boxes.pop_back();
    m_lastWindow = box.window;
    m_delivering = box.delivering;
    m_deliveryReached = box.deliveryReached;
    if (m_boxes.empty())
        deliverLater();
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

bool KeysTypedAhead::taking() const
{
    // A window that opened meanwhile (a device's, a timer's) is used as ever.
    return !m_takingOver.empty() && QApplication::activeModalWidget() == m_takingOver.back().data();
}

void KeysTypedAhead::deliverLater()
{
    if (m_deliveryPosted || m_held.empty())
        return;
    m_deliveryPosted = true;
    QMetaObject::invokeMethod(this, [this] { deliverNext(); }, Qt::QueuedConnection);
}

QObject* KeysTypedAhead::receiverNow() const
{
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = m_lastWindow;
    if (!window || !window->isVisible())
        window = QApplication::activeModalWidget();
    if (!window || !window->isVisible())
        return nullptr;
    QWidget* focus = window->focusWidget();
    return focus && focus->isVisible() ? focus : window;
}

void KeysTypedAhead::deliverNext()
{
    m_deliveryPosted = false;
    if (!m_boxes.empty() || !m_takingOver.empty() || m_held.empty())
        return;
    // One key a turn of the event loop, as keys come from a keyboard: what a key sets going runs
    // before the next one arrives.
    const std::unique_ptr<QKeyEvent> key = std::move(m_held.front());
    m_held.pop_front();
    if (QObject* receiver = receiverNow()) {
        QKeyEvent* const was = m_delivering;
        const bool wasReached = m_deliveryReached;
        m_delivering = key.get();
        m_deliveryReached = false;
        QCoreApplication::sendEvent(receiver, key.get());
        m_delivering = was;
        m_deliveryReached = wasReached;
    }
    deliverLater();
}

bool KeysTypedAhead::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
    const QEvent::Type type = event->type();
    // While the queue is taken the box is not up yet; what it would have blocked goes nowhere.
    const bool beforeBox = taking();
    if (beforeBox && isPointerInput(type))
        return true;
    if (!isKey(type))
        return false;
    if (m_delivering) {
        if (event == m_delivering) {
            m_deliveryReached = true;
            return false;
        }
        // The shortcut check the toolkit runs for the held key on its way.
        if (type == QEvent::ShortcutOverride && !m_deliveryReached)
            return false;
    }
    // Held: while the keys queued before a box are taken, and after it while held keys wait, so
    // a key typed later never overtakes them.
    const bool hold = beforeBox || (m_boxes.empty() && !m_held.empty());
    if (!hold)
        return false;
    // Taken here: no shortcut runs for it and no widget sees it.
    event->accept();
    if (type != QEvent::ShortcutOverride)
        m_held.push_back(copyOf(*static_cast<QKeyEvent*>(event)));
    return true;
}

} // namespace velmora::ui
