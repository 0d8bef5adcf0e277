/*
 * Decides which keys a report screen handles itself: true ends the caller's handling, false lets
 * the event go on to the base class.
 */
#include "reports/screens/ReportScreenKeys.h"

#include "common/screens/TickGrid.h"
#include "platform/ui/screens/WindowKeys.h"

#include <QKeyEvent>

namespace velmora::reports {

bool TakeEscape(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    event->accept();
    return true;
}

bool TakeCtrlEnter(QKeyEvent* event, const std::function<void()>& ok)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl is tested as one bit because the keypad's Enter also carries the keypad modifier; an
    // exact comparison would miss it.
    if (!enter || !(event->modifiers() & Qt::ControlModifier))
        return false;
    event->accept();
    ok();
    return true;
}

bool ReportScreenKeyRelease(QKeyEvent* event, common::TickGrid& eventList, const std::function<void()>& close)
{
    // Alt must be the only modifier here. The key counts as taken even when close() is not called,
    // so it goes no further.
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::AltModifier) {
        // The screen's Close (Cancel) of that letter was pressed as the key went down.
        if (ui::WindowKeys::letterLeftToWindow(*eventList.window(), *event))
            close();
        return true;
    }
    return eventList.moveByPageKey(event->key());
}

bool IsSessionListPageKey(const QEvent* event)
{
    // The type comes first, as the cast below holds only for key events.
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace velmora::reports
