#include "common/XArraySort.h"

#include "common/Decimal.h"
#include "common/GridArray.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <deque>
#include <utility>
#include <vector>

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

namespace {

// The quicksort runs on the rows' places: each key is read once, the comparisons and exchanges
// move places only, and every row is then moved once into where the exchanges put it.
class RowSort {
public:
    RowSort(const GridArray& array, int column, bool descending)
        : m_forward(descending ? Order::Greater : Order::Less), m_backward(descending ? Order::Less : Order::Greater)
    {
        const int first = array.firstRow();
        const int count = array.rowCount();
        m_place.reserve(std::size_t(count));
        for (int k = 0; k < count; ++k) {
            m_keys.emplace_back(array.value(first + k, column));
            m_place.push_back(k);
        }
    }

    void sort() { sortRange(0, int(m_place.size()) - 1); }

    // Row p (from the first) takes the row that stood at place(p).
    void apply(GridArray& array) const
    {
        const int first = array.firstRow();
        std::vector<bool> done(m_place.size(), false);
        for (int start = 0; start < int(m_place.size()); ++start) {
            if (done[std::size_t(start)])
                continue;
            int p = start;
            while (m_place[std::size_t(p)] != start) {
                array.swapRows(first + p, first + m_place[std::size_t(p)]);
                done[std::size_t(p)] = true;
                p = m_place[std::size_t(p)];
            }
            done[std::size_t(p)] = true;
        }
    }

private:
    const Cell& key(int at) const { return m_keys[std::size_t(m_place[std::size_t(at)])]; }

    void sortRange(int lo, int hi)
    {
        // The two parts hold disjoint rows, so sorting the smaller one by a call and the larger
        // one in this loop puts every row where plain recursion would, with a shallow stack.
        while (lo < hi) {
            const int split = partition(lo, hi);
            if (split - lo < hi - split + 1) {
                sortRange(lo, split - 1);
                lo = split;
            } else {
                sortRange(split, hi);
                hi = split - 1;
            }
        }
    }

    int partition(int lo, int hi)
    {
        // The middle place rounded down; places count from 0, so it is never rounded up and
        // never hands back the whole range as one part.
        const int middle = lo + (hi - lo) / 2;
        const Cell& pivot = key(middle);
        int i = lo;
        int j = hi;
        while (i <= j) {
            // A row whose key equals the pivot stops both scans, so the pivot row (or a row
            // just exchanged) keeps each scan inside lo..hi.
            while (compare(key(i), pivot) == m_forward)
                ++i;
            while (compare(key(j), pivot) == m_backward)
                --j;
            if (i > j)
                break;
            std::swap(m_place[std::size_t(i)], m_place[std::size_t(j)]);
            ++i;
            --j;
        }
        return i;
    }

    Order m_forward;
    Order m_backward;
    std::deque<Cell> m_keys; // never moved: a key may point into its own text
    std::vector<int> m_place;
};

} // namespace

void XArraySort::Sort(GridArray& array, int column, const QString& order) const
{
    const bool descending = order.toUpper() == QLatin1String("DESC");
    if (array.rowCount() < 2)
        return;
    RowSort rows(array, column, descending);
    rows.sort();
    rows.apply(array);
}

} // namespace velmora::common
