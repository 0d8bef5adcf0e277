#pragma once

#include <QString>
#include <QVariant>

namespace velmora::common {

class GridArray;

// Orders the rows of a grid array by one column and finds a row by the value of a column.
// Sort keys all over the program are built for the one comparison rule used here:
//  - a null cell compares with nothing: not less, not greater, not equal;
//  - numbers (integers, reals, Booleans as -1 and 0, dates as their day count) by value;
//  - texts character by character by code, case counting ("B" before "a", "10" before "9");
//  - every number is less than every text;
//  - an empty cell counts as 0 against a number and as an empty text against a text.
//
// Sort is a quicksort whose placement of equal keys callers depend on (seedings and
// numbered lists come out of it), so it must not be replaced by a stable sort.
class XArraySort {
public:
    // The lowest row whose cell in the column equals the value; -1 when none does.
    int FindFirst(const GridArray& array, const QVariant& value, int column) const;

    // Rearranges whole rows in place by the column: descending when the order, in capitals,
    // is "DESC", ascending for any other order.
    void Sort(GridArray& array, int column, const QString& order = QStringLiteral("ASC")) const;
};

} // namespace velmora::common
