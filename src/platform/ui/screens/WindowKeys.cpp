#include "platform/ui/screens/WindowKeys.h"

#include "platform/ui/screens/WidgetObject.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace velmora::ui {

namespace {

bool plainKey(const QKeyEvent& key)
{
    return (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
}

// The drop-down whose list is open, when one is.
QComboBox* comboOfOpenList()
{
    for (QWidget* at = QApplication::activePopupWidget(); at; at = at->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(at))
            return combo;
    }
    return nullptr;
}

bool answersItsOwnKeys(const QWidget* window)
{
    return qobject_cast<const QMessageBox*>(window) || qobject_cast<const QInputDialog*>(window);
}

} // namespace

WindowKeys::WindowKeys()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

WindowKeys::~WindowKeys()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void WindowKeys::leaveGrid(QAbstractItemView& view, bool forward)
{
    // The next tab stop of the window outside the grid, by the window's tab order; the grid's
    // own key handling is not asked again.
    QWidget* window = view.window();
    QWidget* at = &view;
    for (;;) {
        at = forward ? at->nextInFocusChain() : at->previousInFocusChain();
        if (!at || at == &view)
            return;
        if (at->window() != window || view.isAncestorOf(at) || at->focusProxy() || !at->isVisibleTo(window)
            || !at->isEnabled() || (at->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        at->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

void WindowKeys::lettersToTheMenus(QWidget& window)
{
    const QMenuBar* bar = window.findChild<QMenuBar*>();
    if (!bar || bar->window() != &window)
        return;
    for (const QAction* item : bar->actions()) {
        if (item->isSeparator() || !item->isVisible() || item->menu())
            continue;
        const QKeySequence letter = QKeySequence::mnemonic(item->text());
        if (letter.isEmpty())
            continue;
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->window() == &window && button->text() == item->text() && button->shortcut() == letter)
                button->setShortcut(QKeySequence());
    }
}

bool WindowKeys::letterLeftToWindow(const QWidget& window, const QKeyEvent& key)
{
    if (!window.isVisible())
        return false;
    const QKeySequence letter(key.modifiers() | Qt::Key(key.key()));
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->window() == &window && button->isVisibleTo(&window) && button->isEnabled()
            && button->shortcut() == letter)
            return false;
    if (const QMenuBar* bar = window.findChild<QMenuBar*>(); bar && bar->window() == &window)
        for (const QAction* item : bar->actions())
            if (item->isVisible() && item->isEnabled() && QKeySequence::mnemonic(item->text()) == letter)
                return false;
    return true;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && IsWidgetObject(watched) && static_cast<QWidget*>(watched)->isWindow()) {
        lettersToTheMenus(*static_cast<QWidget*>(watched));
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !IsWidgetObject(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && plainKey(*key)) {
        QComboBox* combo = comboOfOpenList();
        if (!combo)
            return false;
        // The key is the list's: no window's Esc shortcut takes it, and it closes only the list.
        if (type == QEvent::ShortcutOverride)
            key->accept();
        else
            combo->hidePopup();
        return true;
    }
    if (type != QEvent::KeyPress)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != QApplication::focusWidget())
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && plainKey(*key)) {
            // Walking its cells with Tab, a grid would never be left and move its current row,
            // the window's choice, on each wrap.
            view->setTabKeyNavigation(false);
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || answersItsOwnKeys(widget->window()))
            return false;
        if (!qobject_cast<QPushButton*>(widget) && !qobject_cast<QToolButton*>(widget))
            return false;
        auto* button = static_cast<QAbstractButton*>(widget);
        if (!button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
    default:
        return false;
    }
}

} // namespace velmora::ui
