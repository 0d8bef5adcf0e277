#include "run/screens/HeatGrid.h"

#include "platform/ui/screens/GridEnterKey.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace velmora::run {

Qt::ItemFlags HeatGridModel::flags(const QModelIndex& index) const
{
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
    if (!index.isValid() || role != Qt::EditRole || !columnCheck)
        return false;
    return columnCheck(arrayRow(index.row()), index.column(), value.toString());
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
    data->setData(RowMime, QByteArray::number(arrayRow(indexes.first().row())));
    return data;
}

bool HeatGridModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent)
{
    if (!data || !data->hasFormat(RowMime) || !rowDropped)
        return false;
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
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void HeatGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    if (hasPendingText) {
        line->setText(pendingText);
        hasPendingText = false;
    } else {
        line->setText(index.data(Qt::DisplayRole).toString().trimmed());
    }
    line->selectAll();
}

bool HeatGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress && ui::IsGridEnterKey(static_cast<QKeyEvent*>(event))) {
        const QModelIndex cell = m_view->currentIndex();
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        ui::MoveDownAfterEnter(m_view, cell);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace velmora::run
