#pragma once

#include "common/GridArray.h"
#include "platform/ui/screens/GridMessages.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QTableView;

namespace velmora::common {

// A grid over a GridArray (rows from 1, columns from 0) whose cells are typed in place. Each
// typed value passes a check before it reaches the array: a refused value leaves the array as
// it was, and once the grid has closed the editor the screen is told (to show its message) and
// the editor opens again on the typed text, selected.
class OrderGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The check of a typed value: the text to store, or nothing when refused.
    using Check = std::function<std::optional<QString>(int row, int column, const QString& text)>;
    // What a cell looks like beyond its text (a background or font role), or nothing.
    using Style = std::function<QVariant(int row, int column, int role)>;
    using Editable = std::function<bool(int row, int column)>;

    explicit OrderGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setArray(const GridArray& array, const QStringList& headings);
    const GridArray& array() const { return m_array; }
    GridArray& array() { return m_array; }
    void refresh();

    Check check;
    Style style;
    Editable editable;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    GridArray m_array;
    QStringList m_headings;
};

// The editor of an order grid: selects its whole text when it opens, keeps a refused text for
// the editor that opens again, and, when upperCase is set, turns typed letters into capitals.
class OrderGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    OrderGridDelegate(QTableView* view, OrderGridModel* model);

    int maxLength = 0; // 0: no limit
    bool upperCase = false;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    // A typed value was refused (after the grid closed the editor, before it opens again).
    void refused(int row, int column, const QString& text);
    // A typed value was stored in the array (signalled once the grid has finished with the
    // editor; the user may have moved to another cell meanwhile).
    void accepted(int row, int column);

private:
    QTableView* m_view;
    OrderGridModel* m_model;
    mutable QPersistentModelIndex m_reopenIndex;
    mutable QString m_reopenText;
    // What a stored or refused value sets going, delivered as the last act of the key that ended
    // the edit.
    mutable ui::GridMessages m_posted{this};
};

struct OrderGrid {
    QTableView* view;
    OrderGridModel* model;
    OrderGridDelegate* delegate;
};

// A table view named `name` over a new order grid model and editor: a cell opens for typing when
// it becomes current, one cell is selected at a time, no row numbers.
OrderGrid makeOrderGrid(QWidget* parent, const QString& name);

} // namespace velmora::common
