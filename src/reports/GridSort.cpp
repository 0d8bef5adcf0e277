/*
 * Sorts the rows of a grid array in place with a quicksort on one column. compareCells ranks two
 * cells of possibly different kinds, less and greater reduce its result to a yes or no, and
 * partition uses these two to move whole rows around a pivot. A null cell makes both tests false,
 * so it stops the scans like a cell equal to the pivot.
 */
#include "reports/GridSort.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace velmora::reports {

namespace {

enum class Kind { Empty, Null, Number, Text };

// Everything valid that is neither null nor text counts as a number, dates and booleans included.
Kind kindOf(const QVariant& v)
{
    if (!v.isValid())
        return Kind::Empty;
    if (v.metaType() == QMetaType::fromType<std::nullptr_t>())
        return Kind::Null;
    switch (v.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return Kind::Text;
    default:
        return Kind::Number;
    }
}

// True counts as -1 and so sorts before false. Dates become days since 30 December 1899, so 1
// January 1900 is 2; the time of day is not counted.
double numberOf(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    case QMetaType::QDate: return double(QDate(1899, 12, 30).daysTo(v.toDate()));
    case QMetaType::QDateTime: return double(QDate(1899, 12, 30).daysTo(v.toDateTime().date()));
    default: return v.toDouble();
    }
}

// -1, 0 or 1; nothing when either side is null, which makes every comparison false.
std::optional<int> compareCells(const QVariant& a, const QVariant& b)
{
    Kind ka = kindOf(a);
    Kind kb = kindOf(b);
    if (ka == Kind::Null || kb == Kind::Null)
        return std::nullopt;
    if (ka == Kind::Empty && kb == Kind::Empty)
        return 0;
    // An empty cell takes the kind of the other side: it equals 0 beside a number and the empty
    // text beside a text.
    if (ka == Kind::Empty)
        ka = kb;
    if (kb == Kind::Empty)
        kb = ka;
    if (ka == Kind::Number && kb == Kind::Number) {
        const double x = a.isValid() ? numberOf(a) : 0.0;
        const double y = b.isValid() ? numberOf(b) : 0.0;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Reached with mixed kinds only, where a number ranks below any text.
    if (ka == Kind::Number)
        return -1;
    if (kb == Kind::Number)
        return 1;
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool less(const QVariant& a, const QVariant& b)
{
    const auto c = compareCells(a, b);
    return c && *c < 0;
}

bool greater(const QVariant& a, const QVariant& b)
{
    const auto c = compareCells(a, b);
    return c && *c > 0;
}

void swapRows(common::GridArray& array, int a, int b)
{
    for (int c = array.firstColumn(); c <= array.lastColumn(); ++c) {
        const QVariant kept = array.value(a, c);
        array.set(a, c, array.value(b, c));
        array.set(b, c, kept);
    }
}

int partition(common::GridArray& array, int column, bool descending, int lo, int hi)
{
    // A copy, because the swaps may move the middle row while its value is still needed.
    const QVariant pivot = array.value((lo + hi) / 2, column);
    int i = lo;
    int j = hi;
    while (i <= j) {
        if (descending) {
            while (greater(array.value(i, column), pivot))
                ++i;
            while (less(array.value(j, column), pivot))
                --j;
        } else {
            while (less(array.value(i, column), pivot))
                ++i;
            while (greater(array.value(j, column), pivot))
                --j;
        }
        if (i > j)
            break;
        swapRows(array, i, j);
        ++i;
        --j;
    }
    // The first pass always swaps, so both parts are smaller than the range. Cells 3, 1, 2 in rows
    // 1 to 3 have pivot 1: rows 1 and 2 swap, giving 1, 3, 2, and 2 is returned, leaving row 1 and
    // rows 2 to 3 to sort.
    return i;
}

void quickSort(common::GridArray& array, int column, bool descending, int lo, int hi)
{
    // The smaller part recursively and the larger in the loop: the depth stays small, and every
    // row still ends where plain recursion would put it.
    while (lo < hi) {
        const int split = partition(array, column, descending, lo, hi);
        if (split - 1 - lo < hi - split) {
            quickSort(array, column, descending, lo, split - 1);
            lo = split;
        } else {
            quickSort(array, column, descending, split, hi);
            hi = split - 1;
        }
    }
}

} // namespace

void SortGridArray(common::GridArray& array, int column, const QString& order)
{
    // Any order other than DESC, even an empty text, sorts ascending.
    const bool descending = order.toUpper() == QStringLiteral("DESC");
    quickSort(array, column, descending, array.firstRow(), array.lastRow());
}

void GrowGridArray(common::GridArray& array, int row, int lastColumn)
{
    if (row == 1)
        array.redim(1, 1, 0, lastColumn);
    else
        array.redimPreserve(row);
}

} // namespace velmora::reports
