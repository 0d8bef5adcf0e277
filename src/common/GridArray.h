#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace velmora::common {

// The two-dimensional array of values behind a grid. Rows and columns each have their own
// lower bound (rows usually from 1, columns from 0). Reading or writing outside the bounds
// throws std::out_of_range.
//
// A cell holds whatever the caller stored, and a column may mix kinds: an invalid QVariant
// is an empty cell (what every cell holds after redim), a valid QVariant that isNull() is a
// null cell (nullValue()), numbers, Booleans and dates count as numbers and anything else as
// text when XArraySort orders and searches the rows.
class GridArray {
public:
    GridArray() = default;
    GridArray(int firstRow, int lastRow, int firstColumn, int lastColumn);

    // New bounds; every cell becomes empty.
    void redim(int firstRow, int lastRow, int firstColumn, int lastColumn);
    // New last row, keeping the rows that stay (new rows are empty).
    void redimPreserve(int lastRow);
    // New last row and last column, keeping the cells that stay within the new bounds.
    void redimPreserve(int lastRow, int lastColumn);

    int firstRow() const { return m_firstRow; }
    int lastRow() const { return m_firstRow + m_rows - 1; }
    int firstColumn() const { return m_firstColumn; }
    int lastColumn() const { return m_firstColumn + m_columns - 1; }
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }

    const QVariant& value(int row, int column) const;
    QString text(int row, int column) const { return value(row, column).toString(); }
    bool boolean(int row, int column) const { return value(row, column).toBool(); }
    void set(int row, int column, const QVariant& value);
    // Exchanges every cell of two rows.
    void swapRows(int rowA, int rowB);

    // The value of a null cell.
    static QVariant nullValue();

private:
    int index(int row, int column) const;
    int m_firstRow = 0;
    int m_rows = 0;
    int m_firstColumn = 0;
    int m_columns = 0;
    QVector<QVariant> m_cells;
};

} // namespace velmora::common
