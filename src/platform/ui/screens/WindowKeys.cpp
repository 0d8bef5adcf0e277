#include "platform/ui/screens/WindowKeys.h"

#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/WidgetObject.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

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

// A character typed with Alt or the logo key held: a control's letter, or a command's, never text.
bool characterWithAlt(const QKeyEvent& key)
{
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

// A box that would take the character of a key as text.
bool takesCharacters(const QWidget& widget)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget)
           || qobject_cast<const QPlainTextEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget);
}

bool answersItsOwnKeys(const QWidget* window)
{
    return qobject_cast<const QMessageBox*>(window) || qobject_cast<const QInputDialog*>(window);
}

// The options of `window` in groups with one chosen: only the chosen one is a tab stop of its
// group, so Tab and Shift+Tab into the group come to it (the toolkit makes the option last
// focused the stop, and at first every option).
void tabStopsOnChosenOptions(QWidget& window)
{
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        QList<QAbstractButton*> group;
        if (QButtonGroup* buttons = option->group()) {
            if (buttons->exclusive())
                group = buttons->buttons();
        } else if (option->autoExclusive() && option->parentWidget()) {
            for (QAbstractButton* sibling : option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                if (sibling->autoExclusive() && !sibling->group())
                    group << sibling;
        }
        const bool chosenOne = std::any_of(group.cbegin(), group.cend(), [](const QAbstractButton* other) {
            return other->isChecked() && other->isVisibleTo(other->window()) && other->isEnabled();
        });
        if (!chosenOne)
            continue;
        const Qt::FocusPolicy policy = option->focusPolicy();
        if (policy == Qt::NoFocus)
            continue;
        option->setFocusPolicy(option->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// The cell of `view` a click stands for when Space is pressed on it: the current cell, or the
// first shown cell of its row when the current column is hidden. Invalid when Space is the
// cell's own key: a cell typed into, a tick box the cell flips itself, a list of a drop-down.
QModelIndex cellSpaceClicks(const QAbstractItemView& view)
{
    if (view.window()->windowType() == Qt::Popup || qobject_cast<const TypedGridDelegate*>(view.itemDelegate()))
        return {};
    QModelIndex cell = view.currentIndex();
    if (!cell.isValid() || qobject_cast<const TypedGridDelegate*>(view.itemDelegateForIndex(cell)))
        return {};
    const Qt::ItemFlags flags = cell.flags();
    if (!(flags & Qt::ItemIsEnabled) || (flags & Qt::ItemIsUserCheckable)
        || ((flags & Qt::ItemIsEditable) && (view.editTriggers() & QAbstractItemView::AnyKeyPressed)))
        return {};
    if (view.visualRect(cell).isEmpty()) {
        for (int column = 0; column < cell.model()->columnCount(cell.parent()); ++column) {
            const QModelIndex shown = cell.siblingAtColumn(column);
            if (!view.visualRect(shown).isEmpty())
                return shown;
        }
        return {};
    }
    return cell;
}

void clickWithSpace(QAbstractItemView& view, const QModelIndex& cell, Qt::KeyboardModifiers modifiers)
{
    // A click as the mouse makes it, so that whatever a screen does with a click (ticking a round,
    // opening a row, noting that the mouse went down) it does for the key.
    view.scrollTo(cell);
    const QPoint at = view.visualRect(cell).center();
    const QPointer<QWidget> viewport = view.viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(viewport, &press);
    if (!viewport)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(viewport, &release);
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
    if (characterWithAlt(*key) && takesCharacters(*widget)) {
        // No control of the window has the letter (its shortcut would have taken the key): the
        // box adds no character for it, and the key goes on to the window as one the box does
        // not use (Alt+C closing a window whose Close has another letter).
        key->ignore();
        return true;
    }
    if (TypedOnChoosingList(*widget, *key)) {
        NameNotTakenOnList(*widget, key->text());
        return true;
    }
    if (ChoosesWhatIsShown(*widget) && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter
        && key->key() != Qt::Key_Shift && key->key() != Qt::Key_Backspace)
        HideNotTakenOnList(*widget);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (plainKey(*key))
            tabStopsOnChosenOptions(*widget->window());
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && plainKey(*key)) {
            // Walking its cells with Tab, a grid would never be left and move its current row,
            // the window's choice, on each wrap.
            view->setTabKeyNavigation(false);
        }
        return false;
    case Qt::Key_Space: {
        // Space on a list's current row is the keyboard's click where a click ticks or opens the row.
        auto* view = qobject_cast<QAbstractItemView*>(widget);
        if (!view || (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier)
            return false;
        const QModelIndex cell = cellSpaceClicks(*view);
        if (!cell.isValid())
            return false;
        clickWithSpace(*view, cell, key->modifiers() & Qt::ShiftModifier);
        return true;
    }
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
