#include "KeyboardWalk.h"

#include "AccessKeys.h"

#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QHash>
#include <QItemSelectionModel>
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace velmora::test {

namespace {

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

// The first option of the group of `option`: Tab reaches a group at the option chosen (or, with
// none chosen, the one last worked), the arrows choose among them.
QWidget* groupOf(QRadioButton* option)
{
    if (QButtonGroup* group = option->group(); group && group->exclusive() && !group->buttons().isEmpty())
        return group->buttons().first();
    if (!option->autoExclusive() || !option->parentWidget())
        return option;
    const QList<QRadioButton*> options = option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (QRadioButton* first : options)
        if (first->autoExclusive() && !first->group())
            return first;
    return option;
}

// The options of the exclusive group of `option`: its button group's, or its siblings' that
// exclude one another; none when it is in no such group.
QList<QAbstractButton*> optionsOfGroup(QRadioButton* option)
{
    QList<QAbstractButton*> group;
    if (QButtonGroup* buttons = option->group(); buttons && buttons->exclusive())
        group = buttons->buttons();
    else if (!option->group() && option->autoExclusive() && option->parentWidget())
        for (QRadioButton* sibling : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (sibling->autoExclusive() && !sibling->group())
                group << sibling;
    return group;
}

// The option chosen in the group of `option`, when one is.
const QRadioButton* chosenOption(QRadioButton* option)
{
    const QList<QAbstractButton*> group = optionsOfGroup(option);
    for (const QAbstractButton* other : group)
        if (other->isChecked() && other->isVisible() && other->isEnabled())
            return qobject_cast<const QRadioButton*>(other);
    return nullptr;
}

// The control a widget with the keyboard belongs to: a grid for its open cell, a drop-down or a
// number box for its line, a group for its option.
QWidget* controlOf(QWidget* widget, const QWidget* window)
{
    if (auto* option = qobject_cast<QRadioButton*>(widget))
        return groupOf(option);
    QWidget* control = widget;
    for (QWidget* at = widget; at && at != window; at = at->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(at) || qobject_cast<QAbstractSpinBox*>(at) || qobject_cast<QComboBox*>(at))
            control = at;
    }
    return control;
}


// The controls Tab can reach in `window`.
QList<QWidget*> tabControls(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->window() != &window || !child->isVisible() || !child->isEnabled() || child->focusProxy())
            continue;
        // The toolkit moves an option group's tab stop to the option last worked.
        const bool option = qobject_cast<QRadioButton*>(child) != nullptr;
        if ((child->focusPolicy() & Qt::TabFocus) != Qt::TabFocus && !option)
            continue;
        QWidget* control = controlOf(child, &window);
        if (control != child && !qobject_cast<QAbstractSpinBox*>(control) && !option)
            continue; // a grid's open cell, a drop-down's line
        if (!controls.contains(control))
            controls << control;
    }
    return controls;
}

bool isTypedGrid(const QAbstractItemView* view)
{
    return qobject_cast<const ui::TypedGridDelegate*>(view->itemDelegate()) != nullptr;
}

// Every choice of the window as text: the current row and the chosen rows of its lists (a typed
// grid's cell is where typing goes, no choice), each drop-down's entry, each tick and option.
QStringList choicesOf(QWidget& window)
{
    QStringList choices;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->window() != &window)
            continue;
        if (auto* view = qobject_cast<QAbstractItemView*>(child); view && !isTypedGrid(view) && !qobject_cast<QHeaderView*>(view)) {
            // A list with no current row yet gets its first as the keyboard comes in, choosing none.
            QStringList rows;
            if (QItemSelectionModel* selection = view->selectionModel())
                for (const QModelIndex& row : selection->selectedRows())
                    rows << QString::number(row.row());
            if (view->currentIndex().isValid())
                choices << nameOf(view) + QStringLiteral(" current row ") + QString::number(view->currentIndex().row());
            choices << nameOf(view) + QStringLiteral(" chosen rows ") + rows.join(u',');
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            choices << nameOf(combo) + QStringLiteral(" entry \"") + combo->currentText() + u'"';
        } else if (auto* button = qobject_cast<QAbstractButton*>(child); button && button->isCheckable()) {
            choices << nameOf(button) + (button->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
        }
    }
    return choices;
}

void strike(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        focus = QApplication::activePopupWidget();
    if (focus)
        QTest::keyClick(focus, key, modifiers);
    QCoreApplication::processEvents();
}

// Tab (or Shift+Tab) from the control with the keyboard until it comes back round.
void walkRound(QWidget& window, bool forward, QStringList& problems)
{
    const QString way = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
    QWidget* start = controlOf(QApplication::focusWidget(), &window);
    const QList<QWidget*> expected = tabControls(window);
    const QStringList before = choicesOf(window);
    QSet<QWidget*> reached{start};
    QHash<QWidget*, int> presses;
    constexpr int MostKeys = 600;
    bool round = false;
    bool left = false;
    for (int n = 0; n < MostKeys && !round; ++n) {
        strike(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        if (!window.isVisible()) {
            problems << way + QStringLiteral(" closed the window");
            return;
        }
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != &window) {
            problems << way + QStringLiteral(" took the keyboard out of the window to ") + nameOf(focus);
            return;
        }
        // Into a group of options, the keyboard comes to the one chosen; an option of no group is
        // a choice of its own, and one not chosen is no stop (a Space there would choose it).
        if (auto* option = qobject_cast<QRadioButton*>(focus); option && !option->isChecked()) {
            if (const QRadioButton* chosen = chosenOption(option))
                problems << way + QStringLiteral(" lands on ") + nameOf(option) + QStringLiteral(", not on the chosen ")
                                + nameOf(chosen);
            else if (optionsOfGroup(option).size() < 2)
                problems << way + QStringLiteral(" lands on ") + nameOf(option)
                                + QStringLiteral(", an option not chosen that is in no group of options");
        }
        QWidget* control = controlOf(focus, &window);
        reached.insert(control);
        ++presses[control];
        // Back at the first control once the keyboard has left it (a grid walks its cells first).
        left = left || control != start;
        round = control == start && (left || expected.size() <= 1);
    }
    if (!round) {
        QWidget* most = nullptr;
        for (auto it = presses.cbegin(); it != presses.cend(); ++it)
            if (!most || it.value() > presses.value(most))
                most = it.key();
        problems << way + QStringLiteral(" never comes back to ") + nameOf(start) + QStringLiteral(": it stays in ")
                        + nameOf(most);
    }
    for (QWidget* control : expected)
        if (!reached.contains(control))
            problems << way + QStringLiteral(" never reaches ") + nameOf(control);
    const QStringList after = choicesOf(window);
    for (const QString& choice : before)
        if (!after.contains(choice))
            problems << way + QStringLiteral(" changed the choice ") + choice;
}

void escapeOpenLists(QWidget& window, QStringList& problems)
{
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (combo->window() != &window || !combo->isVisible() || !combo->isEnabled() || combo->count() < 2)
            continue;
        const QString entry = combo->currentText();
        combo->setFocus(Qt::TabFocusReason);
        combo->showPopup();
        QCoreApplication::processEvents();
        if (!QApplication::activePopupWidget())
            continue;
        strike(Qt::Key_Escape);
        if (!window.isVisible()) {
            problems << QStringLiteral("Esc on the open list of ") + nameOf(combo) + QStringLiteral(" closed the window");
            return;
        }
        if (QApplication::activePopupWidget()) {
            problems << QStringLiteral("Esc left the list of ") + nameOf(combo) + QStringLiteral(" open");
            combo->hidePopup();
        }
        if (combo->currentText() != entry)
            problems << QStringLiteral("Esc on the open list of ") + nameOf(combo) + QStringLiteral(" changed its entry");
    }
}

// A character that a search of `list`'s rows (a drop-down's entries) would find on another row
// than the current one: the first of another row's text in the current column; x where none is.
QChar characterOfAnotherRow(QWidget& list)
{
    QStringList others;
    if (auto* view = qobject_cast<QAbstractItemView*>(&list)) {
        const QModelIndex current = view->currentIndex();
        for (int row = 0; view->model() && row < view->model()->rowCount(); ++row)
            if (row != current.row())
                others << view->model()->index(row, current.isValid() ? current.column() : 0).data().toString().trimmed();
    } else if (auto* combo = qobject_cast<QComboBox*>(&list)) {
        for (int entry = 0; entry < combo->count(); ++entry)
            if (entry != combo->currentIndex())
                others << combo->itemText(entry).trimmed();
    }
    for (const QString& text : others)
        if (!text.isEmpty() && text.at(0).isLetterOrNumber() && text.at(0).unicode() < 128)
            return text.at(0);
    return u'x';
}

// Each list of the window whose row chooses what the window shows, with the keyboard: a character
// typed there changes no choice of the window, and is named as not taken beside the list.
void typedOnChoosingLists(QWidget& window, QStringList& problems)
{
    for (QWidget* list : window.findChildren<QWidget*>()) {
        if (list->window() != &window || !ui::ChoosesWhatIsShown(*list) || !list->isVisible() || !list->isEnabled()
            || list->focusPolicy() == Qt::NoFocus)
            continue;
        list->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() != list)
            continue;
        const QChar typed = characterOfAnotherRow(*list);
        const QStringList before = choicesOf(window);
        QTest::keyClick(list, typed.toLatin1());
        QCoreApplication::processEvents();
        if (!window.isVisible()) {
            problems << QString(typed) + QStringLiteral(" typed on ") + nameOf(list) + QStringLiteral(" closed the window");
            return;
        }
        const QStringList after = choicesOf(window);
        for (const QString& choice : before)
            if (!after.contains(choice))
                problems << QString(typed) + QStringLiteral(" typed on ") + nameOf(list) + QStringLiteral(" changed the choice ")
                                + choice;
        QWidget* noteParent = qobject_cast<QAbstractItemView*>(list) ? static_cast<QAbstractItemView*>(list)->viewport()
                                                                      : &window;
        QString note;
        for (QLabel* label : noteParent->findChildren<QLabel*>(QStringLiteral("lblNotTaken"), Qt::FindDirectChildrenOnly))
            if (label->isVisible()) {
                note = label->text();
                label->hide();
            }
        if (!note.startsWith(u'"' + QString(typed) + QStringLiteral("\" not taken")))
            problems << QString(typed) + QStringLiteral(" typed on ") + nameOf(list)
                            + QStringLiteral(" is not named as not taken there: ") + note;
    }
}

} // namespace

QStringList keyboardWalkProblems(QWidget& window)
{
    QStringList problems;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &window) {
        problems << QStringLiteral("no control has the keyboard as it opens");
        const QList<QWidget*> controls = tabControls(window);
        if (controls.isEmpty())
            return problems;
        controls.first()->setFocus(Qt::OtherFocusReason);
    }
    QWidget* first = QApplication::focusWidget();
    walkRound(window, true, problems);
    if (!window.isVisible())
        return problems;
    if (first && first->isVisible())
        first->setFocus(Qt::OtherFocusReason);
    walkRound(window, false, problems);
    if (!window.isVisible())
        return problems;
    escapeOpenLists(window, problems);
    if (!window.isVisible())
        return problems;
    typedOnChoosingLists(window, problems);
    return problems;
}

namespace {

// The shared cell editor of `view`'s column `column`, when it has one.
ui::TypedGridDelegate* typedEditorOf(QAbstractItemView& view, int column)
{
    QAbstractItemDelegate* delegate = view.itemDelegateForColumn(column);
    return qobject_cast<ui::TypedGridDelegate*>(delegate ? delegate : view.itemDelegate());
}

// The pixels that differ between `one` and `other` inside `area`.
int changedPixels(const QImage& one, const QImage& other, const QRect& area)
{
    if (one.size() != other.size())
        return area.width() * area.height();
    int changed = 0;
    const QRect inside = area.intersected(one.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += one.pixel(x, y) != other.pixel(x, y);
    return changed;
}

// The note under `view` naming what was typed on a cell that takes none, when it shows.
QString notTakenNote(QAbstractItemView& view)
{
    for (QLabel* note : view.viewport()->findChildren<QLabel*>(QStringLiteral("lblNotTaken")))
        if (note->isVisible())
            return note->text();
    return {};
}

// `text` typed to the control that has the keyboard, key by key.
void typeText(const QString& text)
{
    for (const QChar c : text) {
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

// The cell of `view` open for typing with the keyboard in it: its row and column, or (-1, -1).
std::pair<int, int> openCell(QAbstractItemView& view)
{
    QWidget* focus = QApplication::focusWidget();
    const QModelIndex current = view.currentIndex();
    if (!focus || focus == &view || !view.isAncestorOf(focus) || !current.isValid())
        return {-1, -1};
    return {current.row(), current.column()};
}

// What a cell shows is what was typed there: the same text whatever its letters' case, or the
// same number ("7" shown as "7.00", "5.50" as "5.50m"), or the same time ("0345" as "03:45").
bool showsTyped(const QAbstractItemView& view, std::pair<int, int> at, const QString& typed)
{
    const QString shown = view.model()->index(at.first, at.second).data(Qt::DisplayRole).toString().trimmed();
    if (shown.compare(typed, Qt::CaseInsensitive) == 0 || QString(shown).remove(u':') == typed)
        return true;
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]*[.]?[0-9]+"));
    const QRegularExpressionMatch leading = number.match(shown);
    bool typedNumber = false;
    const double value = typed.toDouble(&typedNumber);
    return leading.hasMatch() && typedNumber && leading.captured().toDouble() == value;
}

// Whether `cell` takes typing: shown, enabled, editable, no tick box.
bool takesTyping(const QAbstractItemView& view, const QModelIndex& cell)
{
    const auto* table = qobject_cast<const QTableView*>(&view);
    const Qt::ItemFlags flags = cell.flags();
    return cell.isValid() && (!table || !table->isColumnHidden(cell.column())) && (flags & Qt::ItemIsEnabled)
           && (flags & Qt::ItemIsEditable) && !(flags & Qt::ItemIsUserCheckable);
}

// The cell of its row the screen hands the keys typed on `cell` to, which takes them just then;
// none where it names them as not taken.
QModelIndex handedTo(QAbstractItemView& view, const QModelIndex& cell)
{
    ui::TypedGridDelegate* typed = typedEditorOf(view, cell.column());
    if (!typed || !typed->typingGoesTo || (cell.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return {};
    const QModelIndex to = typed->typingGoesTo(cell);
    return to.model() == view.model() && takesTyping(view, to) ? to : QModelIndex();
}

// Two values typed on the grid's current cell as an official types a column without looking at
// the screen: the first, Enter, the second, Enter. Each is shown where it was taken, or, where
// the current cell takes no typing and its screen hands its keys to no cell of its row, named as
// not taken there.
QStringList columnTypedProblems(QAbstractItemView& view, const QString& where, const QStringList& values,
                                const std::function<QStringList()>& said)
{
    const QString name = nameOf(&view);
    const QModelIndex current = view.currentIndex();
    const bool handsOn = handedTo(view, current).isValid();
    const QString column = values.join(QStringLiteral(" Enter ")) + QStringLiteral(" Enter");
    const qsizetype told = said().size();
    typeText(values.at(0));
    const std::pair<int, int> first = openCell(view);
    if (first.first < 0) {
        const QString note = notTakenNote(view);
        if (note.startsWith(u'"' + values.at(0) + QStringLiteral("\" not taken"))) {
            // A cell naming its row hands the keys to the row's cell its screen says.
            if (handsOn)
                return {name + QStringLiteral(": ") + values.at(0) + QStringLiteral(" typed on its current cell") + where
                        + QStringLiteral(" is named as not taken though its screen hands its keys on: ") + note};
            // The value ended, as the next is typed.
            strike(Qt::Key_Return);
            return {};
        }
        // Or said in a message once the value is ended.
        if (QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        const QStringList messages = said().mid(told);
        if (!std::any_of(messages.cbegin(), messages.cend(),
                         [&values](const QString& text) { return text.contains(u'"' + values.at(0) + u'"'); }))
            return {name + QStringLiteral(": ") + values.at(0) + QStringLiteral(" typed on its current cell") + where
                    + QStringLiteral(" is neither taken nor named as not taken there")};
        return {};
    }
    QStringList problems;
    strike(Qt::Key_Return);
    std::pair<int, int> second{view.currentIndex().row(), view.currentIndex().column()};
    typeText(values.at(1));
    if (const std::pair<int, int> open = openCell(view); open.first >= 0)
        second = open;
    strike(Qt::Key_Return);
    const QStringList messages = said().mid(told);
    // Where the window takes no value as it opens (nothing chosen to take it), each is refused
    // with the window's word for it.
    if (values.size() > 2) {
        if (messages != QStringList{values.at(2), values.at(2)})
            problems << name + QStringLiteral(": ") + column + QStringLiteral(" typed from its current cell") + where
                            + QStringLiteral(" was answered \"") + messages.join(QStringLiteral("\", \""))
                            + QStringLiteral("\", not twice \"") + values.at(2) + u'"';
        if (openCell(view).first >= 0)
            typedEditorOf(view, view.currentIndex().column())->discardOpen();
        return problems;
    }
    if (!messages.isEmpty())
        problems << name + QStringLiteral(": ") + column + QStringLiteral(" typed from its current cell") + where
                        + QStringLiteral(" was answered \"") + messages.join(QStringLiteral("\", \"")) + u'"';
    // Where Enter keeps the cursor on the value stored, the second is typed over it.
    for (const auto& [at, value] : {std::pair{first, values.at(0)}, std::pair{second, values.at(1)}}) {
        if (at.first < 0 || at.first >= view.model()->rowCount() || showsTyped(view, at, value)
            || (at == first && first == second && value == values.at(0)))
            continue;
        const QString caption = view.model()->headerData(at.second, Qt::Horizontal).toString().trimmed();
        problems << name + QStringLiteral(": ") + column + QStringLiteral(" typed from its current cell") + where
                        + QStringLiteral(" left row %1, \"%2\" showing \"").arg(at.first + 1).arg(caption)
                        + view.model()->index(at.first, at.second).data().toString() + QStringLiteral("\", not ") + value;
    }
    if (openCell(view).first >= 0)
        typedEditorOf(view, view.currentIndex().column())->discardOpen();
    return problems;
}


// Every cell of the grid as it shows it, row by row.
QStringList gridTexts(const QAbstractItemView& view)
{
    QStringList rows;
    const QAbstractItemModel* model = view.model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            cells << cell.data(Qt::DisplayRole).toString() + u'|' + cell.data(Qt::CheckStateRole).toString();
        }
        rows << cells.join(u'\t');
    }
    return rows;
}

// The first row whose cells differ between `before` and `after` (the number of rows too), as
// " row N"; nothing where none does, or only `except`'s.
QString changedRow(const QStringList& before, const QStringList& after, int except = -1)
{
    if (before.size() != after.size())
        return QStringLiteral(" the number of rows");
    for (int row = 0; row < before.size(); ++row)
        if (row != except && before.at(row) != after.at(row))
            return QStringLiteral(" row %1 (\"%2\" became \"%3\")").arg(row + 1).arg(before.at(row), after.at(row));
    return {};
}

// The note naming what was typed on a cell that takes none: under the grid, or the screen's own
// among the window's words.
QString noteOf(QWidget& window, QAbstractItemView& view)
{
    if (const QString note = notTakenNote(view); !note.isEmpty())
        return note;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->window() == &window && label->isVisible() && label->text().startsWith(u'"')
            && label->text().contains(QStringLiteral("\" not taken")))
            return label->text();
    return {};
}

// The text of the cell editor that has the keyboard, when one has.
std::optional<QString> editorText()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return line->text();
    return std::nullopt;
}

// The open cell of `view`, if any, closed with nothing of it kept, and the keyboard on the grid.
void closeOpenCell(QAbstractItemView& view)
{
    if (openCell(view).first >= 0)
        if (ui::TypedGridDelegate* typed = typedEditorOf(view, view.currentIndex().column()))
            typed->discardOpen();
    QCoreApplication::processEvents();
    view.setFocus(Qt::OtherFocusReason);
}

// `cell` made the grid's current cell as a click makes it, the keyboard on the grid: false when
// the screen moves on from it by itself (a tick toggled) or opens it at once.
bool madeCurrent(QAbstractItemView& view, const QModelIndex& cell)
{
    closeOpenCell(view);
    view.setCurrentIndex(cell);
    QCoreApplication::processEvents();
    return view.currentIndex() == cell && QApplication::focusWidget() == &view;
}

QString captionOf(const QAbstractItemView& view, int column)
{
    return view.model()->headerData(column, Qt::Horizontal).toString().trimmed();
}

// `typed` and Enter on each shown cell of `row` that takes no typing, one after the other: the keys
// go to the cell of the row the screen hands them to, whole, and Enter stores them there (or
// refuses them, said) changing no other row; where the screen hands them to none, they are named
// whole as not taken (or said in a message at Enter), and nothing of the grid or of the meet
// (what `stored` reads) changes. The cells named first, those handed on after.
QStringList typedOnCellsProblems(QWidget& window, QAbstractItemView& view, int row, const QString& typed,
                                 GridTyping& typing)
{
    QStringList problems;
    const QString name = nameOf(&view);
    const auto& said = typing.said;
    const auto& stored = typing.stored;
    const auto* table = qobject_cast<const QTableView*>(&view);
    for (const bool handedOn : {false, true}) {
        for (int column = 0; window.isVisible() && view.model() && row < view.model()->rowCount()
                             && column < view.model()->columnCount();
             ++column) {
            const QModelIndex cell = view.model()->index(row, column);
            if ((table && table->isColumnHidden(column)) || !(cell.flags() & Qt::ItemIsEnabled)
                || (cell.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) || !typedEditorOf(view, column))
                continue;
            const QModelIndex to = handedTo(view, cell);
            if (to.isValid() != handedOn || !madeCurrent(view, cell))
                continue;
            const QString where = QStringLiteral(" typed on row %1, \"%2\"").arg(row + 1).arg(captionOf(view, column));
            const QString key = window.objectName() + u' ' + name + u' ' + captionOf(view, column);
            typing.checked << key + (handedOn ? u" handed"_s : u" named"_s);
            // Only where the window's words say the cell names its row, to the cell they say.
            if (handedOn && typing.handedOn.value(key) != captionOf(view, to.column()))
                problems << name + QStringLiteral(": the keys") + where + QStringLiteral(" are handed to \"")
                                + captionOf(view, to.column()) + QStringLiteral("\", not ")
                                + (typing.handedOn.contains(key) ? u'"' + typing.handedOn.value(key) + u'"'
                                                                 : QStringLiteral("named as not taken"));
            const QStringList before = gridTexts(view);
            const QString meet = stored && !handedOn ? stored() : QString();
            const qsizetype told = said().size();
            typeText(typed);
            const std::pair<int, int> open = openCell(view);
            const QString note = noteOf(window, view);
            if (handedOn) {
                const QString toCaption = captionOf(view, to.column());
                if (to.row() != row)
                    problems << name + QStringLiteral(": ") + typed + where + QStringLiteral(" is handed to row %1's \"")
                                        .arg(to.row() + 1) + toCaption + QStringLiteral("\", a cell of another row");
                if (open != std::pair{to.row(), to.column()}) {
                    problems << name + QStringLiteral(": ") + typed + where + QStringLiteral(" went not to \"") + toCaption
                                    + QStringLiteral("\", where its screen hands its keys, but ")
                                    + (open.first >= 0 ? QStringLiteral("to \"") + captionOf(view, open.second) + u'"'
                                                       : QStringLiteral("to the note \"") + note + u'"');
                    closeOpenCell(view);
                    continue;
                }
                if (const std::optional<QString> held = editorText();
                    !held || held->trimmed().compare(typed, Qt::CaseInsensitive) != 0)
                    problems << name + QStringLiteral(": ") + typed + where + QStringLiteral(" handed to \"") + toCaption
                                    + QStringLiteral("\" is held there as \"") + held.value_or(QString())
                                    + QStringLiteral("\": keys were dropped");
                strike(Qt::Key_Return);
                if (said().size() == told && !showsTyped(view, {to.row(), to.column()}, typed))
                    problems << name + QStringLiteral(": ") + typed + where + QStringLiteral(" and Enter left \"")
                                    + toCaption + QStringLiteral("\" showing \"")
                                    + view.model()->index(to.row(), to.column()).data().toString() + u'"';
                if (const QString changed = changedRow(before, gridTexts(view), to.row()); !changed.isEmpty())
                    problems << name + QStringLiteral(": ") + typed + where + QStringLiteral(" and Enter changed") + changed;
                closeOpenCell(view);
                continue;
            }
            if (open.first >= 0) {
                problems << name + QStringLiteral(": ") + typed + where + QStringLiteral(" opened \"")
                                + captionOf(view, open.second) + QStringLiteral("\" of row %1").arg(open.first + 1)
                                + QStringLiteral(", though its screen hands its keys to no cell");
                closeOpenCell(view);
                continue;
            }
            strike(Qt::Key_Return);
            const QStringList messages = said().mid(told);
            const bool saidSo = std::any_of(messages.cbegin(), messages.cend(),
                                            [&typed](const QString& text) { return text.contains(u'"' + typed + u'"'); });
            if (!note.startsWith(u'"' + typed + QStringLiteral("\" not taken")) && !saidSo)
                problems << name + QStringLiteral(": ") + typed + where + QStringLiteral(" is not named whole as not taken: ")
                                + (note.isEmpty() ? QStringLiteral("nothing named") : u'"' + note + u'"');
            if (const QString changed = changedRow(before, gridTexts(view)); !changed.isEmpty())
                problems << name + QStringLiteral(": ") + typed + where + QStringLiteral(" and Enter changed") + changed;
            if (stored && stored() != meet)
                problems << name + QStringLiteral(": ") + typed + where + QStringLiteral(" and Enter changed the meet");
            closeOpenCell(view);
        }
    }
    return problems;
}

// Each shown cell of `row` that takes typing opened each way a cell opens (typed into as it is
// current, reached by a move, opened again with a text of the screen's, handed the keys typed on
// a cell of its row that takes none) and a text longer than its column takes typed into it: each
// way holds the same of it, and no more characters than its column's length (the most its screen
// gives the cell's editor). Nothing is kept.
QStringList openedEachWayProblems(QWidget& window, QAbstractItemView& view, int row, GridTyping& typing)
{
    QStringList problems;
    const QString name = nameOf(&view);
    QAbstractItemModel* model = view.model();
    for (int column = 0; window.isVisible() && model && row < model->rowCount() && column < model->columnCount();
         ++column) {
        const QModelIndex cell = model->index(row, column);
        ui::TypedGridDelegate* typed = typedEditorOf(view, column);
        if (!typed || !takesTyping(view, cell))
            continue;
        // The column's length, as the screen makes the cell's editor.
        int length = -1;
        if (QWidget* made = typed->createEditor(view.viewport(), QStyleOptionViewItem(), cell)) {
            if (auto* combo = qobject_cast<QComboBox*>(made); combo && combo->lineEdit())
                length = combo->lineEdit()->maxLength();
            else if (auto* line = qobject_cast<QLineEdit*>(made))
                length = line->maxLength();
            delete made;
        }
        if (length < 0)
            continue;
        const QString key = window.objectName() + u' ' + name + u' ' + captionOf(view, column);
        typing.checked << key + u" opened"_s;
        if (typing.columnLengths.contains(key) && typing.columnLengths.value(key) != length)
            problems << name + QStringLiteral(": row %1, \"%2\" takes %3 characters, not %4")
                                   .arg(row + 1)
                                   .arg(captionOf(view, column))
                                   .arg(length)
                                   .arg(typing.columnLengths.value(key));
        // Past the column's length where it has one a person fills, else a few of every kind.
        static const QString characters = QStringLiteral("19.75aBxo:-,0/1234567890123456789012345678901234567890123456789");
        const QString text = characters.left(length + 3 <= characters.size() ? length + 3 : 12);
        QList<std::pair<QString, std::function<bool()>>> ways{
            {QStringLiteral("typed into"), [&] { return madeCurrent(view, cell) || openCell(view) == std::pair{row, column}; }},
            {QStringLiteral("reached"),
             [&] {
                 madeCurrent(view, cell);
                 typed->open(cell);
                 return true;
             }},
            {QStringLiteral("opened again"),
             [&] {
                 madeCurrent(view, cell);
                 typed->open(cell, cell.data(Qt::EditRole).toString() + u"  "_s);
                 return true;
             }},
        };
        for (int from = 0; from < model->columnCount(); ++from)
            if (const QModelIndex handing = model->index(row, from); handedTo(view, handing) == cell)
                ways.append({QStringLiteral("handed keys from \"") + captionOf(view, from) + u'"',
                             [&view, handing] { return madeCurrent(view, handing); }});
        std::optional<QString> first;
        for (const auto& [way, opening] : ways) {
            if (!window.isVisible() || !opening())
                continue;
            QCoreApplication::processEvents();
            typeText(text);
            const std::optional<QString> held = openCell(view) == std::pair{row, column} ? editorText() : std::nullopt;
            closeOpenCell(view);
            if (!held)
                continue;
            const QString where = QStringLiteral(": row %1, \"%2\" ").arg(row + 1).arg(captionOf(view, column)) + way;
            if (held->size() > length)
                problems << name + where + QStringLiteral(" holds \"") + *held + QStringLiteral("\", more than the %1 its column takes").arg(length);
            if (!first)
                first = *held;
            else if (*held != *first)
                problems << name + where + QStringLiteral(" holds \"") + *held + QStringLiteral("\", typed into \"")
                                + *first + u'"';
        }
    }
    return problems;
}

// The row `row` of a grid typed into, cell by cell.
QStringList rowTypingProblems(QWidget& window, QAbstractItemView& view, int row, const QStringList& values,
                              GridTyping& typing)
{
    QStringList problems;
    if (!qobject_cast<ui::TypedGridDelegate*>(view.itemDelegate()))
        return problems;
    if (window.isVisible())
        problems << typedOnCellsProblems(window, view, row, values.isEmpty() ? u"75"_s : values.at(0), typing);
    if (window.isVisible())
        problems << openedEachWayProblems(window, view, row, typing);
    closeOpenCell(view);
    return problems;
}

QStringList cellProblems(QWidget& window, QAbstractItemView& view, const QStringList& values, GridTyping& typing)
{
    const auto& said = typing.said;
    QStringList problems;
    const QString name = nameOf(&view);
    view.setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    // A grid whose cell opens as it gets the keyboard shows it open.
    if (focus != &view)
        return rowTypingProblems(window, view, std::max(0, view.currentIndex().row()), values, typing);
    const QModelIndex current = view.currentIndex();
    if (!current.isValid())
        return {name + QStringLiteral(" shows no current cell once it has the keyboard")};
    const QRect cell = view.visualRect(current).intersected(view.viewport()->rect());
    const QString caption = view.model()->headerData(current.column(), Qt::Horizontal).toString().trimmed();
    const QString where = QStringLiteral(" (row %1, \"%2\")").arg(current.row() + 1).arg(caption);
    if (cell.isEmpty())
        return {name + QStringLiteral(" has its current cell out of sight") + where};
    const QImage keyboard = view.viewport()->grab().toImage();
    view.clearFocus();
    const QImage elsewhere = view.viewport()->grab().toImage();
    view.setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // Its frame at least: the cell's edges.
    if (changedPixels(keyboard, elsewhere, cell) < cell.width() + cell.height())
        problems << name + QStringLiteral(" does not show where the keyboard is: its current cell") + where
                        + QStringLiteral(" looks as it does without the keyboard");
    ui::TypedGridDelegate* typed = typedEditorOf(view, current.column());
    if (!typed || !window.isVisible())
        return problems;
    problems << columnTypedProblems(view, where, values.isEmpty() ? QStringList{u"7"_s, u"8"_s} : values, said);
    // The row it opens on, cell by cell.
    if (window.isVisible())
        problems << rowTypingProblems(window, view, current.row(), values, typing);
    return problems;
}

} // namespace

QStringList currentCellProblems(QWidget& window, GridTyping& typing)
{
    QStringList problems;
    // The toolkit's file chooser keeps its lists as the toolkit has them.
    if (qobject_cast<QFileDialog*>(&window))
        return problems;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (view->window() != &window || qobject_cast<QHeaderView*>(view) || !view->isVisible() || !view->isEnabled()
            || !view->model() || view->model()->rowCount() == 0 || view->model()->columnCount() == 0)
            continue;
        const QStringList values = typing.columnValues.value(window.objectName() + u' ' + nameOf(view));
        // A grid Tab does not reach (its cells are reached from a field) is typed into all the same.
        if ((view->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            problems << rowTypingProblems(window, *view, std::max(0, view->currentIndex().row()), values, typing);
        else
            problems << cellProblems(window, *view, values, typing);
        if (!window.isVisible())
            break;
    }
    return problems;
}

namespace {

bool closes(const QString& caption)
{
    static const QRegularExpression cancelOrClose(QStringLiteral("^(Cancel|Close|Exit)$"));
    return cancelOrClose.match(QString(caption).remove(u'&').trimmed()).hasMatch();
}

} // namespace

QString keyboardIn(QWidget& window)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &window ? nameOf(controlOf(focus, &window)) : nameOf(nullptr);
}

QChar closingLetter(QWidget& window)
{
    if (auto* bar = window.findChild<QMenuBar*>(); bar && bar->window() == &window)
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && action->isVisible() && !action->menu() && closes(action->text())
                && !accessKey(action->text()).isNull())
                return accessKey(action->text());
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->window() == &window && button->isVisible() && button->isEnabled() && closes(button->text())
            && !button->shortcut().isEmpty())
            return accessKey(button->text());
    return QChar();
}

bool closedBy(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    strike(key, modifiers);
    return QTest::qWaitFor([&window] { return !window.isVisible(); }, 1000);
}

bool enterPressesCancelOrClose(QWidget& window, QString* pressed)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || !button->isVisible() || !button->isEnabled() || button->isCheckable())
            continue;
        if (!closes(button->text()))
            continue;
        if (pressed)
            *pressed = nameOf(button);
        button->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != button)
            return false;
        strike(Qt::Key_Return);
        QCoreApplication::processEvents();
        return !window.isVisible();
    }
    return true;
}

QStringList accessLetters(QWidget& window)
{
    QStringList letters;
    auto add = [&letters](const QString& caption) {
        if (const QChar key = accessKey(caption); !key.isNull())
            letters << QStringLiteral("Alt+") + key + u' ' + QString(caption).remove(u'&');
    };
    if (auto* bar = window.findChild<QMenuBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && action->isVisible())
                add(action->text());
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window || !widget->isVisibleTo(&window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->shortcut().isEmpty())
            add(button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            add(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group->title());
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
    }
    letters.sort();
    return letters;
}

QList<QAbstractItemView*> clickableLists(QWidget& window)
{
    QList<QAbstractItemView*> lists;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (view->window() != &window || !view->isVisible() || !view->isEnabled() || qobject_cast<QHeaderView*>(view)
            || isTypedGrid(view) || !view->model() || view->model()->rowCount() == 0
            || (view->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        lists << view;
    }
    return lists;
}

namespace {

// What the window shows of its lists and choices, a line each: the cells of its lists (their
// first rows: text, tick and colour), current cells and chosen rows, ticks, options, entries and
// the captions of its labels.
QStringList shownState(QWidget& window)
{
    QStringList lines = choicesOf(window);
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (view->window() != &window || qobject_cast<QHeaderView*>(view) || !view->model())
            continue;
        const QAbstractItemModel* model = view->model();
        for (int r = 0; r < std::min(model->rowCount(), 40); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex cell = model->index(r, c);
                lines << nameOf(view) + QStringLiteral(" %1,%2: ").arg(r).arg(c) + cell.data().toString() + u'|'
                             + cell.data(Qt::CheckStateRole).toString() + u'|'
                             + cell.data(Qt::BackgroundRole).value<QColor>().name();
            }
        if (view->currentIndex().isValid())
            lines << nameOf(view) + QStringLiteral(" current cell %1,%2").arg(view->currentIndex().row()).arg(view->currentIndex().column());
    }
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->window() == &window && label->isVisible())
            lines << nameOf(label) + QStringLiteral(": ") + label->text();
    return lines;
}

QString changeOf(const QStringList& before, const QStringList& after)
{
    QStringList change;
    for (const QString& line : after)
        if (!before.contains(line))
            change << u'+' + line;
    for (const QString& line : before)
        if (!after.contains(line))
            change << u'-' + line;
    change.sort();
    return change.join(QStringLiteral("; "));
}

bool spaceIsTheCellsOwn(const QAbstractItemView& view, const QModelIndex& cell)
{
    const Qt::ItemFlags flags = cell.flags();
    return (flags & Qt::ItemIsUserCheckable)
        || ((flags & Qt::ItemIsEditable) && (view.editTriggers() & QAbstractItemView::AnyKeyPressed))
        || qobject_cast<const ui::TypedGridDelegate*>(view.itemDelegateForIndex(cell));
}

} // namespace

QStringList worksOfEachColumn(QWidget& window, QAbstractItemView& list, bool bySpace, const std::function<QStringList()>& said)
{
    for (int n = 0; n < 200 && controlOf(QApplication::focusWidget(), &window) != &list && window.isVisible(); ++n)
        strike(Qt::Key_Tab);
    if (controlOf(QApplication::focusWidget(), &window) != &list)
        return {QStringLiteral("never reached by Tab")};
    const QPointer<QAbstractItemView> view(&list);
    QStringList works;
    QSet<int> columnsDone;
    const int columns = list.model()->columnCount();
    for (int step = 0; step < columns && view && window.isVisible(); ++step) {
        // From the row's first shown column, `step` columns to the right.
        for (int n = 0; n < columns; ++n)
            strike(Qt::Key_Left);
        int previous = -1;
        for (int n = 0; n < step && view && view->currentIndex().column() != previous; ++n) {
            previous = view->currentIndex().column();
            strike(Qt::Key_Right);
        }
        if (!view || QApplication::focusWidget() != view.data())
            break;
        const QModelIndex cell = view->currentIndex();
        if (!cell.isValid())
            break;
        if (columnsDone.contains(cell.column()))
            break; // no further column to the right
        columnsDone.insert(cell.column());
        const QString where = QStringLiteral("column %1").arg(cell.column());
        if (spaceIsTheCellsOwn(*view, cell)) {
            works << where + QStringLiteral(": Space is the cell's own");
            continue;
        }
        const QStringList before = shownState(window);
        const QStringList saidBefore = said();
        QStringList opened;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&window, &opened] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == &window || !modal->isVisible())
                return;
            opened << nameOf(modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        closer.start(10);
        if (bySpace) {
            strike(Qt::Key_Space);
        } else {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
            QCoreApplication::processEvents();
        }
        QTest::qWait(20);
        closer.stop();
        QString work = where + QStringLiteral(": ") + (window.isVisible() ? changeOf(before, shownState(window)) : QStringLiteral("closed the window"));
        if (!opened.isEmpty())
            work += QStringLiteral("; opened ") + opened.join(u',');
        const QStringList now = said();
        if (now.size() > saidBefore.size())
            work += QStringLiteral("; said ") + now.mid(saidBefore.size()).join(u'|');
        works << work;
    }
    return works;
}

QStringList windowClassesOfSource(const QString& sourceFolder)
{
    static const QRegularExpression declared(
        QStringLiteral(R"(^class\s+(\w+)(?:\s+final)?\s*:\s*public\s+(?:\w+::)*(\w+))"), QRegularExpression::MultilineOption);
    QHash<QString, QString> baseOf;
    QHash<QString, QString> headerOf;
    QDirIterator headers(sourceFolder, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (headers.hasNext()) {
        const QString path = headers.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = declared.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            baseOf.insert(match.captured(1), match.captured(2));
            headerOf.insert(match.captured(1), QDir(sourceFolder).relativeFilePath(path));
        }
    }
    const std::function<bool(const QString&, int)> isWindow = [&](const QString& name, int depth) {
        if (name == QLatin1String("QDialog") || name == QLatin1String("QMainWindow"))
            return true;
        const auto base = baseOf.constFind(name);
        return depth < 20 && base != baseOf.constEnd() && isWindow(*base, depth + 1);
    };
    QSet<QString> derivedFrom;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it)
        derivedFrom.insert(it.value());
    QStringList windows;
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it)
        if (isWindow(it.key(), 0) && !derivedFrom.contains(it.key()))
            windows << it.key() + u' ' + QStringLiteral("src/") + headerOf.value(it.key());
    windows.sort();
    return windows;
}

} // namespace velmora::test
