#include "platform/ui/screens/KeyboardReturn.h"

#include "platform/ui/screens/WidgetObject.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace velmora::ui {

namespace {

// A window the official works in: not a menu, a list that drops down, a tip or the desktop.
bool isWorkWindow(const QWidget* widget)
{
    if (!widget || !widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

bool isShownWorkWindow(const QWidget* widget, const QWidget* closing)
{
    return widget && widget != closing && isWorkWindow(widget) && widget->isVisible();
}

} // namespace

QWidget* KeyboardReturn::windowReturnedTo(const QWidget* closing) const
{
    // A modal window still open takes every key: it is the one.
    if (QWidget* modal = QApplication::activeModalWidget(); isShownWorkWindow(modal, closing))
        return modal;
    if (closing && closing->parentWidget()) {
        if (QWidget* over = closing->parentWidget()->window(); isShownWorkWindow(over, closing))
            return over;
    }
    for (auto it = m_activated.crbegin(); it != m_activated.crend(); ++it)
        if (isShownWorkWindow(it->data(), closing))
            return it->data();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (isShownWorkWindow(window, closing))
            return window;
    return nullptr;
}

void KeyboardReturn::windowHidden(QWidget* window)
{
    // Only the window that had the keyboard leaves it behind; one the program already made
    // active meanwhile keeps it.
    QWidget* active = QApplication::activeWindow();
    if (active && active != window && active->isVisible())
        return;
    if (QWidget* back = windowReturnedTo(window))
        back->activateWindow();
}

void KeyboardReturn::widgetHidden(QWidget* widget)
{
    QWidget* window = widget->window();
    // In the active window the toolkit moves the keyboard itself.
    if (!window || window->isActiveWindow())
        return;
    QWidget* holder = window->focusWidget();
    if (!holder || (holder != widget && !widget->isAncestorOf(holder)))
        return;
    for (QWidget* around = widget->parentWidget(); around; around = around->parentWidget()) {
        if (around->focusPolicy() != Qt::NoFocus && around->isVisible() && around->isEnabled()) {
            around->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (around == window)
            return;
    }
}

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::Hide)
        return false;
    if (!IsWidgetObject(watched))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::WindowActivate && isWorkWindow(widget)) {
        m_activated.removeAll(widget);
        m_activated.removeAll(nullptr);
        m_activated.append(widget);
    } else if (type == QEvent::Hide && !event->spontaneous()) {
        // A window minimized by the desktop hides spontaneously; the desktop deals with it.
        if (isWorkWindow(widget))
            windowHidden(widget);
        else if (!widget->isWindow())
            widgetHidden(widget);
    }
    return false;
}

} // namespace velmora::ui
