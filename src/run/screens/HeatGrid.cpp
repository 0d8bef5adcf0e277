/*
 * Gives the heat grid its editing, row dragging and refused typing, and leaves the decisions about
 * the data to callbacks. The model turns view rows into array rows before it asks editable,
 * draggable or rowDropped, and a callback that is not set switches its feature off. Separately, an
 * event filter on the view gathers keys typed on a cell that refuses them, in m_typed and m_cell.
 * When the value ends, tellGathered clears both and tells the reason.
 */
#include "run/screens/HeatGrid.h"

#include "platform/ui/screens/GridEnterKey.h"

#include <QKeyEvent>
#include <QMimeData>

#include <utility>

namespace velmora::run {

Qt::ItemFlags HeatGridModel::flags(const QModelIndex& index) const
{
    // The callbacks only add to the base flags. Once rowDropped is set, each valid cell accepts
    // drops, so whether the target row suits is for the receiver to decide.
    Qt::ItemFlags f = setup::GridArrayModel::flags(index);
    if (index.isValid() && editable && editable(arrayRow(index.row()), index.column()))
        f |= Qt::ItemIsEditable;
    if (index.isValid() && draggable && draggable(arrayRow(index.row())))
        f |= Qt::ItemIsDragEnabled;
    if (index.isValid() && rowDropped)
        f |= Qt::ItemIsDropEnabled;
    return f;
}

bool HeatGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !typed)
        return false;
    // No dataChanged is emitted here; repainting after a stored value is left to the screen.
    return typed(index, value.toString());
}

namespace {
const QString RowMime = QStringLiteral("application/x-velmora-heat-row");
}

QStringList HeatGridModel::mimeTypes() const
{
    return {RowMime};
}

QMimeData* HeatGridModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    // Only the first index counts, since a drag carries one row. Its array row travels as decimal
    // digits, which dropMimeData reads back with toInt.
    data->setData(RowMime, QByteArray::number(arrayRow(indexes.first().row())));
    return data;
}

bool HeatGridModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent)
{
    if (!data || !data->hasFormat(RowMime) || !rowDropped)
        return false;
    // A drop on a cell comes with that cell as parent and row -1; a drop between rows comes with
    // no parent and the row below the gap. Below the last row, row equals rowCount() and is
    // refused.
    const int target = parent.isValid() ? parent.row() : row;
    if (target < 0 || target >= rowCount())
        return false;
    bool ok = false;
    const int from = data->data(RowMime).toInt(&ok);
    if (!ok)
        return false;
    rowDropped(from, arrayRow(target));
    // The screen reloads the heat itself: nothing for the view to do with the drop.
    return false;
}

void HeatGridModel::refreshCells()
{
    // An empty grid has no valid corner indexes to announce.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

HeatGridRefusedTyping::HeatGridRefusedTyping(QAbstractItemView* view,
                                             std::function<QString(const QModelIndex&, const QString&)> refusal,
                                             std::function<bool(const QString&)> tell)
    : QObject(view), m_view(view), m_refusal(std::move(refusal)), m_tell(std::move(tell))
{
    view->installEventFilter(this);
}

bool HeatGridRefusedTyping::tellGathered()
{
    if (m_typed.isEmpty())
        return false;
    // Copied and cleared before m_tell runs: if telling takes the focus from the view, the
    // FocusOut finds m_typed empty and does not queue the same refusal again.
    const QModelIndex cell = m_cell;
    const QString typed = m_typed;
    m_cell = QPersistentModelIndex();
    m_typed.clear();
    const QString why = cell.isValid() ? m_refusal(cell, typed) : QString();
    return !why.isEmpty() && m_tell(why);
}

bool HeatGridRefusedTyping::eventFilter(QObject* object, QEvent* event)
{
    if (object != m_view)
        return QObject::eventFilter(object, event);
    if (event->type() == QEvent::FocusOut) {
        // A click elsewhere ends the value too; said once the click is done.
        if (!m_typed.isEmpty())
            QMetaObject::invokeMethod(this, [this] { tellGathered(); }, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = m_view->currentIndex();
    // Gathered text belongs to one cell and must not run on into another.
    if (m_typed.isEmpty() || current != QModelIndex(m_cell)) {
        m_typed.clear();
        m_cell = QPersistentModelIndex();
    }
    const QString text = key->text();
    // Enter, Tab and Backspace carry control characters as text, which isPrint turns down, so they
    // fall through to the handling below. Shift is let through, as it only changes the character.
    const bool typing = !text.isEmpty() && text.at(0).isPrint()
                        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing) {
        // The refusal is asked with the new key alone, but tellGathered asks with the whole text:
        // typing 1 and 2 asks with "1", "2" and finally "12". An empty answer leaves the key to
        // the view.
        if (!current.isValid() || (current.flags() & Qt::ItemIsEditable) || m_refusal(current, text).isEmpty())
            return false;
        m_cell = current;
        m_typed += text;
        return true;
    }
    if (m_typed.isEmpty())
        return false;
    // Chopping "1" leaves nothing gathered, so a following Enter goes to the view as usual.
    if (key->key() == Qt::Key_Backspace) {
        m_typed.chop(1);
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        m_typed.clear();
        m_cell = QPersistentModelIndex();
        return false;
    }
    // Whatever ends the value says why it was not stored; Enter does nothing more, unless the
    // official typed on past it.
    const bool typedOn = tellGathered();
    // Tab and the arrow keys still reach the view, so the move they stand for goes ahead.
    if (!ui::IsGridEnterKey(key))
        return false;
    // Moves from current, read before the telling, so the start is the cell typed in even if the
    // view's current cell has changed since.
    if (typedOn)
        ui::MoveDownAfterEnter(m_view, current);
    return true;
}

} // namespace velmora::run
