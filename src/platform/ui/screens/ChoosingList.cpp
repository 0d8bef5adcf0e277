/*
 * Marks lists with a dynamic property, decides whether a key typed on a marked list is a character
 * it does not take, and names such characters in a small label. Each parent widget has one label,
 * found again by its object name. What it last said, for which list and on which row, is kept in
 * properties on the label itself, so the functions share no other state.
 */
#include "platform/ui/screens/ChoosingList.h"

#include "platform/ui/screens/Typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace velmora::ui {

namespace {

constexpr char Chooses[] = "velmoraRowChoosesWhatIsShown";
constexpr char NoteName[] = "lblNotTaken";
// What the note names, the list it is about and the row the characters were typed on.
constexpr char NotedTyped[] = "velmoraNotedTyped";
// The list is kept as its address in number form, which is compared and not followed, so a list
// deleted since does no harm.
constexpr char NotedList[] = "velmoraNotedList";
constexpr char NotedRow[] = "velmoraNotedRow";

// Where the note goes: over the grid's last lines, or under a drop-down in its window.
QWidget* noteParentOf(QWidget& list)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(&list))
        return view->viewport();
    return list.window();
}

QLabel* noteOf(QWidget& list, bool make)
{
    QWidget* parent = noteParentOf(list);
    return parent ? NotTakenNote(*parent, make) : nullptr;
}

int currentRowOf(const QWidget& list)
{
    // With no current cell this is -1, the same as a drop-down with no entry chosen.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&list))
        return view->currentIndex().row();
    if (const auto* combo = qobject_cast<const QComboBox*>(&list))
        return combo->currentIndex();
    return -1;
}

} // namespace

QLabel* NotTakenNote(QWidget& parent, bool make)
{
    // Direct children only: a window's search would otherwise also find the note on the viewport
    // of a grid inside it.
    auto* note = parent.findChild<QLabel*>(QString::fromLatin1(NoteName), Qt::FindDirectChildrenOnly);
    if (note || !make)
        return note;
    note = new QLabel(&parent);
    note->setObjectName(QString::fromLatin1(NoteName));
    // The note lies over the list, so clicks have to pass through to what is under it.
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->setFocusPolicy(Qt::NoFocus);
    note->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #b00000; font-weight: bold;"
                                       " border: 1px solid #a07800; padding: 3px 8px; }"));
    auto* hiding = new QTimer(note);
    hiding->setObjectName(QStringLiteral("hiding"));
    hiding->setSingleShot(true);
    hiding->setInterval(10000);
    QObject::connect(hiding, &QTimer::timeout, note, &QWidget::hide);
    return note;
}

void ShowNotTakenNote(QLabel& note, const QString& text, const std::function<QPoint(QWidget&, const QSize&)>& place)
{
    QWidget* parent = note.parentWidget();
    if (!parent)
        return;
    note.setText(text);
    // Whole within its parent: a text wider than it wraps.
    note.setWordWrap(false);
    note.adjustSize();
    // In a parent 600 wide the room is 592, so a note 700 wide is wrapped to 592 and made as high
    // as that needs. The room does not go below 120, even in a narrower parent.
    const int room = std::max(parent->width() - 8, 120);
    if (note.width() > room) {
        note.setWordWrap(true);
        note.resize(room, note.heightForWidth(room));
    }
    // Placed only now, since the place depends on the final size.
    note.move(place(*parent, note.size()));
    note.show();
    note.raise();
    // Started anew with each text, so the ten seconds count from the last key named.
    if (auto* hiding = note.findChild<QTimer*>(QStringLiteral("hiding")))
        hiding->start();
    QApplication::beep();
}

void RowChoosesWhatIsShown(QWidget& list)
{
    list.setProperty(Chooses, true);
}

bool ChoosesWhatIsShown(const QWidget& list)
{
    return list.property(Chooses).toBool();
}

bool TypedOnChoosingList(const QWidget& list, const QKeyEvent& key)
{
    if (!ChoosesWhatIsShown(list))
        return false;
    const QString text = key.text();
    // Arrows and function keys carry no text, Enter and Escape no printable one; space and
    // shortcuts are left to the list as well.
    if (text.isEmpty() || !text.at(0).isPrint() || text.at(0) == QLatin1Char(' ')
        || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&list)) {
        // A cell the key opens for typing, or a grid that takes its typing itself, keeps it.
        if (qobject_cast<const TypedGridDelegate*>(view->itemDelegate()))
            return false;
        const QModelIndex current = view->currentIndex();
        // An editable cell in a view that opens its editor on any key takes the character itself,
        // so it is not reported.
        return !(current.isValid() && (current.flags() & Qt::ItemIsEditable)
                 && (view->editTriggers() & QAbstractItemView::AnyKeyPressed));
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&list))
        return !combo->isEditable();
    return false;
}

void NameNotTakenOnList(QWidget& list, const QString& typed)
{
    QLabel* note = noteOf(list, true);
    if (!note)
        return;
    const int row = currentRowOf(list);
    // Characters add up while the note still shows for the same list and row: "a" then "b" on row
    // 3 reads "ab". After a move to row 4, or once the note has hidden, "b" stands alone.
    const bool more = note->isVisible() && note->property(NotedList).value<quintptr>() == quintptr(&list)
                      && note->property(NotedRow).toInt() == row;
    const QString named = more ? note->property(NotedTyped).toString() + typed : typed;
    note->setProperty(NotedTyped, named);
    note->setProperty(NotedList, QVariant::fromValue(quintptr(&list)));
    note->setProperty(NotedRow, row);
    const bool onGrid = qobject_cast<QAbstractItemView*>(&list) != nullptr;
    ShowNotTakenNote(*note, QStringLiteral("\"") + named + QStringLiteral("\" not taken: this list takes no typing."),
                     [&list, onGrid](QWidget& parent, const QSize& size) {
                         if (onGrid)
                             return QPoint(4, std::max(0, parent.height() - size.height() - 4));
                         // Under the drop-down, inside its window: left of it where it would not
                         // show whole.
                         const QRect listArea(list.mapTo(&parent, QPoint(0, 0)), list.size());
                         // In a window 400 by 300, with a note of 200 by 30 and a drop-down at
                         // left 250 from y 260 to 280, x is held to 196. Below would be y 282,
                         // ending at 312, so the note goes above, at 228.
                         const int x = std::clamp(listArea.left(), 0, std::max(0, parent.width() - size.width() - 4));
                         int y = listArea.bottom() + 2;
                         if (y + size.height() > parent.height())
                             y = std::max(0, listArea.top() - size.height() - 2);
                         return QPoint(x, y);
                     });
}

void HideNotTakenOnList(QWidget& list)
{
    // Asks for no new note, as there is nothing to hide without one. Drop-downs in one window
    // share its note, so one about another list is left showing.
    QLabel* note = noteOf(list, false);
    if (note && note->isVisible() && note->property(NotedList).value<quintptr>() == quintptr(&list))
        note->hide();
}

} // namespace velmora::ui
