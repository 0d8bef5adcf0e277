/*
 * Finds captions that compete for the same Alt letter in a live window and reports them as text. A
 * recursive walk checks the menu bar and its submenus one menu at a time, then a second pass pools
 * the bar's captions with those of the window's controls. Both feed the same grouping step, which
 * appends to one shared list, so an empty result means no clash was found.
 */
#include "AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QWidget>

namespace velmora::test {

QChar accessKey(const QString& caption)
{
    // Stopping one short of the end keeps the look-ahead in range: a lone trailing ampersand names
    // no key, and an empty caption never enters the loop.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) == u'&') {
            // Steps over both halves of the pair: in "A&&B&C" the second ampersand does not mark
            // B, and the result is C.
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper();
    }
    return QChar();
}

namespace {

void addClashes(const QString& place, const QStringList& captions, QStringList& clashes)
{
    QMap<QChar, QStringList> byKey;
    for (const QString& caption : captions) {
        const QChar key = accessKey(caption);
        if (!key.isNull())
            byKey[key] << caption;
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it.value().size() > 1)
            clashes << place + QStringLiteral(": Alt+") + it.key() + QStringLiteral(" in ") + it.value().join(QStringLiteral(", "));
    }
}

void walkMenu(const QString& place, const QList<QAction*>& actions, QStringList& clashes)
{
    QStringList captions;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        captions << action->text();
        // The submenu collects its own captions, so its letters are not compared with its
        // parent's; its clashes are listed first.
        if (QMenu* sub = action->menu())
            walkMenu(place + QStringLiteral(" > ") + QString(action->text()).remove(u'&'), sub->actions(), clashes);
    }
    addClashes(place, captions, clashes);
}

} // namespace

QStringList accessKeyClashes(QWidget* window)
{
    QStringList clashes;
    const QString name = window->objectName();
    if (auto* bar = window->findChild<QMenuBar*>())
        walkMenu(name + QStringLiteral(" menu bar"), bar->actions(), clashes);

    // The window's own controls, those that are not hidden on purpose, with its menus: Alt and
    // a letter opens a menu of the bar as it moves to a control.
    QStringList captions;
    if (auto* bar = window->findChild<QMenuBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && action->isVisible() && bar->window() == window)
                captions << action->text();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // findChildren also returns controls of child dialogs, which the window() test leaves out;
        // isVisibleTo works even before the window is shown.
        if (widget->window() != window || !widget->isVisibleTo(window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A button whose letter went to the menu item of the same command has none.
            if (!button->shortcut().isEmpty() || accessKey(button->text()).isNull())
                captions << button->text();
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            captions << label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            captions << group->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
    }
    addClashes(name, captions, clashes);
    return clashes;
}

} // namespace velmora::test
