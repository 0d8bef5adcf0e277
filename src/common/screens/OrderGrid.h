#pragma once

#include "common/GridArray.h"
#include "platform/ui/screens/Typing.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <optional>

class QTableView;

namespace velmora::ui {
class Prompt;
}

namespace velmora::common {

// A grid over a GridArray (rows from 1, columns from 0) whose cells are typed in place, through
// the shared cell editor. Each typed value passes a check before it reaches the array: a refused
// value is said at once, with the key that ended it, and leaves the array as it was.
class OrderGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The check of a typed value: the text to store, or nothing when refused.
    using Check = std::function<std::optional<QString>(int row, int column, const QString& text)>;
    // Why a typed value was refused, as the official is told.
    using Refusal = std::function<QString(int row, int column, const QString& text)>;
    // What a cell looks like beyond its text (a background or font role), or nothing.
    using Style = std::function<QVariant(int row, int column, int role)>;
    using Editable = std::function<bool(int row, int column)>;

    explicit OrderGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setArray(const GridArray& array, const QStringList& headings);
    const GridArray& array() const { return m_array; }
    GridArray& array() { return m_array; }
    void refresh();
    // A checked value into the array, its cell shown again.
    void store(int row, int column, const QString& text);

    Check check;
    Refusal refusal;
    Style style;
    Editable editable;
    // A value written by setData, judged as one typed (the grid's editor).
    std::function<bool(const QModelIndex& cell, const QString& text)> typed;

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

// The editor of an order grid: opens with its whole text selected, checks the value through the
// model's check (a value left as it was is no edit), and, when upperCase is set, turns typed
// letters into capitals. Enter goes on as the screen's `target` says (by default the cell
// below), Tab and Shift+Tab to the next or previous cell that takes typing.
class OrderGridDelegate : public ui::TypedGridDelegate {
    Q_OBJECT
public:
    OrderGridDelegate(QTableView* view, OrderGridModel* model, ui::Prompt& prompt);

    int maxLength = 0; // 0: no limit
    bool upperCase = false;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

signals:
    // A typed value was stored in the array (row and column as the array counts them).
    void accepted(int row, int column);

private:
    ui::CellAnswer checkCell(const QModelIndex& cell, const QString& text);

    OrderGridModel* m_model;
    ui::Prompt& m_prompt;
};

struct OrderGrid {
    QTableView* view;
    OrderGridModel* model;
    OrderGridDelegate* delegate;
};

// A table view named `name` over a new order grid model and editor: a cell opens for typing when
// it becomes current, one cell is selected at a time, no row numbers. Refusals are said through
// `prompt`.
OrderGrid makeOrderGrid(QWidget* parent, const QString& name, ui::Prompt& prompt);

} // namespace velmora::common
