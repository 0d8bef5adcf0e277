#include "common/XArraySort.h"

#include "common/GridArray.h"
#include "platform/ui/Hourglass.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace velmora::common {

namespace {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

// Empty cells, then numbers by value, then texts by character code.
int compareCells(const QVariant& a, const QVariant& b)
{
    const bool emptyA = !a.isValid() || a.isNull();
    const bool emptyB = !b.isValid() || b.isNull();
    if (emptyA || emptyB)
        return int(emptyB) - int(emptyA);
    const bool numberA = isNumber(a);
    const bool numberB = isNumber(b);
    if (numberA && numberB) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (numberA != numberB)
        return numberA ? -1 : 1;
    return a.toString().compare(b.toString(), Qt::CaseSensitive);
}

} // namespace

void XArraySort::Sort(GridArray& array, int column, const QString& order)
{
    const ui::Hourglass hourglass;
    const bool descending = order.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    const int first = array.firstRow();
    const int count = array.rowCount();
    std::vector<int> rows(std::size_t(std::max(count, 0)));
    std::iota(rows.begin(), rows.end(), first);
    std::vector<QVariant> keys;
    keys.reserve(rows.size());
    for (int r : rows)
        keys.push_back(array.value(r, column));
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int c = compareCells(keys[std::size_t(a - first)], keys[std::size_t(b - first)]);
        return descending ? c > 0 : c < 0;
    });
    GridArray sorted = array;
    for (int i = 0; i < count; ++i) {
        for (int c = array.firstColumn(); c <= array.lastColumn(); ++c)
            sorted.set(first + i, c, array.value(rows[std::size_t(i)], c));
    }
    array = sorted;
}

} // namespace velmora::common
