#include "run/screens/HeatGrid.h"

#include <QLineEdit>

namespace velmora::run {

Qt::ItemFlags HeatGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = setup::GridArrayModel::flags(index);
    if (index.isValid() && editable && editable(arrayRow(index.row()), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool HeatGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !columnCheck)
        return false;
    return columnCheck(arrayRow(index.row()), index.column(), value.toString());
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

} // namespace velmora::run
