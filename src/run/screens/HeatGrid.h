#pragma once

#include "setup/screens/GridArrayModel.h"

#include <QAbstractItemView>

#include <functional>

namespace velmora::run {

// The heat grid's rows: the cells the screen opens take typing; what is typed goes to the
// screen's column check through the grid's cell editor (ui::TypedGridDelegate), which stores it
// or refuses it. The array itself is changed only by the screen (a refused text leaves the cell
// as it was).
class HeatGridModel : public setup::GridArrayModel {
    Q_OBJECT
public:
    using setup::GridArrayModel::GridArrayModel;

    std::function<bool(int arrayRow, int column)> editable;
    // A value written into a cell, as typed into it: whether it was stored.
    std::function<bool(const QModelIndex& index, const QString& text)> typed;
    // A row may be dragged (an occupied lane) and dropped onto another row of the heat.
    std::function<bool(int arrayRow)> draggable;
    std::function<void(int fromArrayRow, int toArrayRow)> rowDropped;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Rows are dragged by copy: the view never clears or removes the dragged row itself.
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    // Every cell may have changed, the rows stayed: the view keeps its cursor.
    void refreshCells();
};

// Keys typed on a cell that takes no typing in a row with nobody in it (an empty lane's result)
// are gathered and, once the value ends (Enter, Tab, a move), refused with `refusal` of the
// cell and the text, never lost unseen. `refusal` gives an empty text for cells that simply
// take no typing (a name). `tell` says it and answers whether the official typed on past it:
// Enter then goes on to the next row, where those keys were typed for.
class HeatGridRefusedTyping : public QObject {
    Q_OBJECT
public:
    HeatGridRefusedTyping(QAbstractItemView* view, std::function<QString(const QModelIndex&, const QString&)> refusal,
                          std::function<bool(const QString&)> tell);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool tellGathered();

    QAbstractItemView* m_view; // the grid watched, its parent
    std::function<QString(const QModelIndex&, const QString&)> m_refusal;
    std::function<bool(const QString&)> m_tell;
    QPersistentModelIndex m_cell;
    QString m_typed;
};

} // namespace velmora::run
