#pragma once

#include "common/GridArray.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

class QTableView;

namespace velmora::setup {

// A grid array shown read-only in a table view: array row r is model row r - firstRow, array
// column c is model column c - firstColumn. Headings and cell alignment are set per column.
// Sets a column's width in twips, widened where its bold heading would not fit.
void setColumnWidthTwips(QTableView* grid, int column, int twips);

// Widens the window where the grid's shown columns would not fit in it.
void widenToColumns(QWidget* window, QTableView* grid);

class GridArrayModel;

// A read-only list over a grid array to pick one row from: whole rows are selected, one at a
// time, and the rows show no numbers.
QTableView* makeRowPickGrid(const QString& name, GridArrayModel* model);

class GridArrayModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridArrayModel(const common::GridArray& array, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setHeadings(const QStringList& headings);
    void setAlignment(int column, Qt::Alignment alignment);
    // The array was refilled, re-sized or sorted.
    void reload();
    // The array row of a model row.
    int arrayRow(int modelRow) const { return m_array.firstRow() + modelRow; }

private:
    const common::GridArray& m_array;
    QStringList m_headings;
    QHash<int, Qt::Alignment> m_alignment;
};

} // namespace velmora::setup
