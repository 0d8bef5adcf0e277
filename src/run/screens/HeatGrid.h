#pragma once

#include "setup/screens/GridArrayModel.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

#include <functional>

namespace velmora::run {

// The heat grid's rows: the cells the screen opens take typing; what is typed goes to the
// screen's column check, which stores it or refuses it. The array itself is changed only by
// the screen (a refused text leaves the cell as it was).
class HeatGridModel : public setup::GridArrayModel {
    Q_OBJECT
public:
    using setup::GridArrayModel::GridArrayModel;

    std::function<bool(int arrayRow, int column)> editable;
    std::function<bool(int arrayRow, int column, const QString& text)> columnCheck;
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

// Opens a cell with the cell's text, or with a text the screen hands it once (a refused entry
// shown again, a lane opened for a competitor number), selected whole. Enter stores what was
// typed and goes on to the same cell of the next row, Tab to the next cell that takes typing;
// a refused value opens its cell again. Both happen before the key's handling ends, so a key
// typed next, however fast, lands in the cell it was typed for.
class HeatGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit HeatGridDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}
    mutable QString pendingText;
    mutable bool hasPendingText = false;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // A refused value opens its cell again with the text typed: at once when Enter ended the edit,
    // else once the edit that was refused has closed.
    void reopenRefused(const QModelIndex& index, const QString& text);
    // A refused value the official typed on past (the keys wait behind its message): Enter goes on
    // to the next row as for a stored one, where those keys were typed for.
    void passRefused() { m_passRefused = true; }
    // Called from the column check: when Enter or Tab ends the edit, `move` goes on in its place
    // once the editor has closed, before that key's handling ends, so the key typed next lands
    // where it leads. False, and nothing done, when the edit ends otherwise (a click elsewhere).
    bool goOnInstead(std::function<void()> move);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void reopenNow();

    QAbstractItemView* m_view; // the grid the delegate belongs to, its parent
    mutable bool m_stored = false;
    bool m_passRefused = false;
    bool m_keyEnding = false;
    std::function<void()> m_goOn;
    QPersistentModelIndex m_reopenCell;
    QString m_reopenText;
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
