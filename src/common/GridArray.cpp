/*
 * Keeps a two-dimensional grid row after row in one flat vector and maps subscripts with free
 * lower bounds to positions in it. Cell reads, writes and row swaps go through index(), which
 * checks the bounds, and the redim functions change counts and vector together so that the two
 * stay in step.
 */
#include "common/GridArray.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace velmora::common {

GridArray::GridArray(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    redim(firstRow, lastRow, firstColumn, lastColumn);
}

void GridArray::redim(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    m_firstRow = firstRow;
    // A last row below the first gives 0 rows, not a negative size.
    m_rows = std::max(0, lastRow - firstRow + 1);
    m_firstColumn = firstColumn;
    m_columns = std::max(0, lastColumn - firstColumn + 1);
    m_cells = QVector<QVariant>(qsizetype(m_rows) * m_columns);
}

void GridArray::redimPreserve(int lastRow)
{
    m_rows = std::max(0, lastRow - m_firstRow + 1);
    // With the width unchanged, resizing at the end leaves the remaining cells at their positions.
    m_cells.resize(qsizetype(m_rows) * m_columns);
}

void GridArray::redimPreserve(int lastRow, int lastColumn)
{
    const int columns = std::max(0, lastColumn - m_firstColumn + 1);
    if (columns == m_columns) {
        redimPreserve(lastRow);
        return;
    }
    // A new width shifts the rows, so cells move singly: from 3 to 5 columns, offsets (2, 1) go
    // from position 7 to 11.
    const int rows = std::max(0, lastRow - m_firstRow + 1);
    QVector<QVariant> cells(qsizetype(rows) * columns);
    const int keepRows = std::min(rows, m_rows);
    const int keepColumns = std::min(columns, m_columns);
    for (int r = 0; r < keepRows; ++r) {
        for (int c = 0; c < keepColumns; ++c)
            cells[qsizetype(r) * columns + c] = std::move(m_cells[qsizetype(r) * m_columns + c]);
    }
    m_rows = rows;
    m_columns = columns;
    m_cells = std::move(cells);
}

int GridArray::index(int row, int column) const
{
    const int r = row - m_firstRow;
    const int c = column - m_firstColumn;
    if (r < 0 || r >= m_rows || c < 0 || c >= m_columns)
        throw std::out_of_range("grid array: subscript out of range");
    return r * m_columns + c;
}

const QVariant& GridArray::value(int row, int column) const
{
    return m_cells.at(index(row, column));
}

void GridArray::set(int row, int column, const QVariant& value)
{
    m_cells[index(row, column)] = value;
}

void GridArray::swapRows(int rowA, int rowB)
{
    if (m_columns == 0)
        return;
    const int a = index(rowA, m_firstColumn);
    const int b = index(rowB, m_firstColumn);
    // swap_ranges needs ranges that do not overlap, so a row is not swapped with itself.
    if (a == b)
        return;
    std::swap_ranges(m_cells.begin() + a, m_cells.begin() + a + m_columns, m_cells.begin() + b);
}

QVariant GridArray::nullValue()
{
    return QVariant(QMetaType::fromType<std::nullptr_t>());
}

} // namespace velmora::common
