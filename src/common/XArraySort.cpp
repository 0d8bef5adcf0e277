#include "common/XArraySort.h"

#include "common/Decimal.h"
#include "common/GridArray.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace velmora::common {

namespace {

enum class Kind { Empty, Null, Number, Text };
enum class Order { Less, Equal, Greater, Unordered };

constexpr long double MsecsPerDay = 86400000.0L;

// Day numbers count from 30 December 1899, as dates did in the files and keys this
// program inherited, so a date cell and a number cell compare as they always have.
const QDate& dayZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

// What the rule needs of one cell, read without copying its text.
struct Cell {
    Kind kind = Kind::Empty;
    long double number = 0;
    QString ownText;
    const QString* text = nullptr;

    explicit Cell(const QVariant& v)
    {
        if (!v.isValid())
            return;
        if (v.isNull()) {
            kind = Kind::Null;
            return;
        }
        kind = Kind::Number;
        switch (v.typeId()) {
        case QMetaType::Bool:
            number = v.toBool() ? -1 : 0;
            return;
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
            number = static_cast<long double>(v.toLongLong());
            return;
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            number = static_cast<long double>(v.toULongLong());
            return;
        case QMetaType::Float:
            number = v.toFloat();
            return;
        case QMetaType::Double:
            number = v.toDouble();
            return;
        case QMetaType::QDate:
            number = static_cast<long double>(dayZero().daysTo(v.toDate()));
            return;
        case QMetaType::QTime:
            number = v.toTime().msecsSinceStartOfDay() / MsecsPerDay;
            return;
        case QMetaType::QDateTime: {
            const QDateTime t = v.toDateTime();
            number = static_cast<long double>(dayZero().daysTo(t.date()))
                     + t.time().msecsSinceStartOfDay() / MsecsPerDay;
            return;
        }
        case QMetaType::QString:
            kind = Kind::Text;
            text = static_cast<const QString*>(v.constData());
            return;
        default:
            break;
        }
        if (v.metaType() == QMetaType::fromType<Decimal>()) {
            const Decimal d = v.value<Decimal>();
            number = static_cast<long double>(d.units());
            for (int i = 0; i < d.scale(); ++i)
                number /= 10;
            return;
        }
        kind = Kind::Text;
        ownText = v.toString();
        text = &ownText;
    }

    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;
};

Order compareNumbers(long double a, long double b)
{
    if (a < b)
        return Order::Less;
    if (a > b)
        return Order::Greater;
    if (a == b)
        return Order::Equal;
    return Order::Unordered; // not a number
}

Order compareTexts(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? Order::Less : (c > 0 ? Order::Greater : Order::Equal);
}

Order compare(const Cell& a, const Cell& b)
{
    if (a.kind == Kind::Null || b.kind == Kind::Null)
        return Order::Unordered;
    if (a.kind == Kind::Empty && b.kind == Kind::Empty)
        return Order::Equal;
    if (a.kind == Kind::Empty)
        return b.kind == Kind::Number ? compareNumbers(0, b.number) : compareTexts(QString(), *b.text);
    if (b.kind == Kind::Empty)
        return a.kind == Kind::Number ? compareNumbers(a.number, 0) : compareTexts(*a.text, QString());
    if (a.kind == Kind::Number && b.kind == Kind::Number)
        return compareNumbers(a.number, b.number);
    if (a.kind == Kind::Number)
        return Order::Less;
    if (b.kind == Kind::Number)
        return Order::Greater;
    return compareTexts(*a.text, *b.text);
}

Order compareCell(const GridArray& array, int row, int column, const Cell& value)
{
    return compare(Cell(array.value(row, column)), value);
}

} // namespace

int XArraySort::FindFirst(const GridArray& array, const QVariant& value, int column) const
{
    const Cell wanted(value);
    const int first = array.firstRow();
    const int last = array.lastRow();
    for (int row = first; row <= last; ++row) {
        if (compareCell(array, row, column, wanted) == Order::Equal)
            return row;
    }
    return -1;
}

void XArraySort::Sort(GridArray& array, int column, const QString& order) const
{
    const bool descending = order.toUpper() == QLatin1String("DESC");
    QuickSortRows(array, column, descending, array.firstRow(), array.lastRow());
}

void XArraySort::QuickSortRows(GridArray& array, int column, bool descending, int lo, int hi) const
{
    // The two parts hold disjoint rows, so sorting the smaller one by a call and the larger
    // one in this loop puts every row where plain recursion would, with a shallow stack.
    while (lo < hi) {
        const int split = PartitionRows(array, column, descending, lo, hi);
        if (split - lo < hi - split + 1) {
            QuickSortRows(array, column, descending, lo, split - 1);
            lo = split;
        } else {
            QuickSortRows(array, column, descending, split, hi);
            hi = split - 1;
        }
    }
}

int XArraySort::PartitionRows(GridArray& array, int column, bool descending, int lo, int hi) const
{
    // The middle row rounded down, also for rows below 0: a middle rounded up could hand
    // back the whole range as one part and never finish.
    const qint64 sum = qint64(lo) + hi;
    const int middle = int(sum >= 0 ? sum / 2 : -((1 - sum) / 2));
    const QVariant pivotValue = array.value(middle, column);
    const Cell pivot(pivotValue);
    const Order forward = descending ? Order::Greater : Order::Less;
    const Order backward = descending ? Order::Less : Order::Greater;
    int i = lo;
    int j = hi;
    while (i <= j) {
        // A row whose key equals the pivot stops both scans, so the pivot row (or a row
        // just exchanged) keeps each scan inside lo..hi.
        while (compareCell(array, i, column, pivot) == forward)
            ++i;
        while (compareCell(array, j, column, pivot) == backward)
            --j;
        if (i > j)
            break;
        array.swapRows(i, j);
        ++i;
        --j;
    }
    return i;
}

} // namespace velmora::common
