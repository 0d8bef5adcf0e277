// Ordering and searching grid arrays: the exact placement of equal keys, the comparison
// rule across kinds of values, and a randomised check that every sort is a true ordering.
#include "CommonTest.h"

#include "common/DecimalSeparator.h"
#include "common/GridArray.h"
#include "common/XArraySort.h"

#include <QDate>
#include <QRandomGenerator>

#include <vector>

using namespace velmora::common;

namespace velmora::test {
namespace {

// An invalid QVariant is an empty cell and differs from the null marker below. Empty takes part in
// comparisons as 0 or as an empty text, depending on what it meets, while null matches nothing in
// a search.
const QVariant Empty;
const QVariant Null = GridArray::nullValue();

// Rows from firstRow: column 0 the key, column 1 a name that travels with the row, column 2
// the name again so that a sort is seen to move every column.
GridArray keyed(const QList<QVariant>& keys, int firstRow = 1)
{
    // The bounds are inclusive, so an empty key list gives a last row one below the first, an
    // array without rows.
    GridArray array(firstRow, firstRow + int(keys.size()) - 1, 0, 2);
    for (int i = 0; i < keys.size(); ++i) {
        // Names run a, b, c in the order of the keys, so a result string tells where each row came
        // from. Keep key lists within 26 to stay among the letters.
        const QString name(QChar(u'a' + i));
        array.set(firstRow + i, 0, keys.at(i));
        array.set(firstRow + i, 1, name);
        array.set(firstRow + i, 2, name);
    }
    return array;
}

// Returns the names from top to bottom, which is how a sorted order is written in the expected
// strings. The row check must be an EXPECT: a fatal ASSERT returns without a value and does not
// compile in a function that returns a string.
QString names(const GridArray& array)
{
    QString out;
    for (int r = array.firstRow(); r <= array.lastRow(); ++r) {
        EXPECT_EQ(array.text(r, 1), array.text(r, 2)) << "row " << r << " was torn apart";
        out += array.text(r, 1);
    }
    return out;
}

QString sorted(const QList<QVariant>& keys, const QString& order = QStringLiteral("ASC"), int firstRow = 1)
{
    GridArray array = keyed(keys, firstRow);
    XArraySort().Sort(array, 0, order);
    return names(array);
}

struct SortCase {
    const char* what;
    QList<QVariant> keys;
    const char* order;
    const char* expected; // the names of the rows (a, b, c ... in the order given) after the sort
};

TEST(XArraySortTest, PlacesRowsExactlyAsTheQuicksortDoes)
{
    // Rows with equal keys do not keep their order, yet their places are fixed here: four equal
    // keys turn abcd into cdab. Another sorting method, even a stable one, would fail these cases.
    // Descending reverses the kinds too, so "5", 1000, "a", 5 comes out as c, a, b, d with the
    // texts ahead of the numbers. Dates count days from 30 December 1899, which makes 1 January
    // 1900 equal to 2.
    const SortCase cases[] = {
        {"four equal keys", {7, 7, 7, 7}, "ASC", "cdab"},
        {"three equal keys", {7, 7, 7}, "ASC", "bca"},
        {"ties ascending", {2, 1, 2, 1, 2}, "ASC", "bdeac"},
        {"ties descending", {2, 1, 2, 1, 2}, "DESC", "ceadb"},
        {"texts by code, case counting", {"b", "B", "a", "10", "9"}, "ASC", "debca"},
        {"texts descending", {"b", "B", "a", "10", "9"}, "DESC", "acbed"},
        {"a prefix before the longer text", {"ab", "a", "abc"}, "ASC", "bac"},
        {"trailing blanks count", {"a ", "a"}, "ASC", "ba"},
        {"every number before every text", {"5", 1000, "", 5, "a", -3.5}, "ASC", "fdbcae"},
        {"texts after numbers descending too", {"5", 1000, "a", 5}, "DESC", "cabd"},
        {"Booleans are -1 and 0", {1, true, false, -2}, "ASC", "dbca"},
        {"dates by day number", {3, QDate(1900, 1, 1), 1, QDate(1899, 12, 30)}, "ASC", "dcba"},
        {"integers and reals by value", {2.5, 2, qint64(3), 2.25f}, "ASC", "bdac"},
        {"empty is 0 among numbers", {3, Empty, -2, 1}, "ASC", "cbda"},
        {"empty is an empty text among texts", {"b", Empty, "a"}, "ASC", "bca"},
        {"no rows", {}, "ASC", ""},
        {"one row", {Null}, "ASC", "a"},
        {"already in order", {1, 2, 3, 4, 5, 6}, "ASC", "abcdef"},
        {"reversed", {6, 5, 4, 3, 2, 1}, "ASC", "fedcba"},
    };
    for (const SortCase& c : cases)
        EXPECT_EQ(sorted(c.keys, QString::fromLatin1(c.order)), QString::fromLatin1(c.expected)) << c.what;
}

// The whole word is compared, so "D" and "DESCENDING" do not count as DESC and sort ascending
// without an error, as does leaving the order out.
TEST(XArraySortTest, OnlyDescInAnyCaseSortsDescending)
{
    const QList<QVariant> keys{2, 1, 3};
    for (const char* order : {"DESC", "desc", "Desc"})
        EXPECT_EQ(sorted(keys, QString::fromLatin1(order)), "cab") << order;
    for (const char* order : {"ASC", "asc", "D", "", "DESCENDING"})
        EXPECT_EQ(sorted(keys, QString::fromLatin1(order)), "bac") << order;
    GridArray array = keyed(keys);
    XArraySort().Sort(array, 0); // no order given
    EXPECT_EQ(names(array), "bac");
}

// The keys are full of ties on purpose. If the sort chose its pivot by absolute row number instead
// of distance from the first row, equal keys could land differently for another lower bound. The
// run from row -9 must give the same bdeac as the tie case counted from 1.
TEST(XArraySortTest, RowsCountedFromAnyBoundComeOutAlike)
{
    const QList<QVariant> keys{2, 1, 2, 1, 2, 1, 2};
    EXPECT_EQ(sorted(keys, "ASC", 0), sorted(keys, "ASC", 1));
    EXPECT_EQ(sorted(keys, "DESC", 0), sorted(keys, "DESC", 1));
    EXPECT_EQ(sorted({3, 1, 2}, "ASC", -2), "bca");
    EXPECT_EQ(sorted({2, 1, 2, 1, 2}, "ASC", -9), "bdeac");
}

// The arrays made by keyed have columns 0 to 2, so 3 and -1 lie just outside on either side. Both
// sorting and searching throw instead of treating such a column as empty.
TEST(XArraySortTest, AKeyColumnOutsideTheArrayFails)
{
    GridArray array = keyed({1, 2});
    EXPECT_THROW(XArraySort().Sort(array, 3), std::out_of_range);
    EXPECT_THROW(XArraySort().FindFirst(array, 1, -1), std::out_of_range);
}

struct FindCase {
    const char* what;
    QList<QVariant> cells;
    QVariant value;
    int expected; // row, rows counted from 1
};

// A text and a number never match, even when they look alike: searching for "5" passes over the
// number 5. Within numbers the value decides, so 5 finds 5.0, -1 finds true and 2 finds 1 January
// 1900. An empty value finds the number 0, but a null value does not even find a null cell.
TEST(XArraySortTest, FindFirstMatchesExactly)
{
    const FindCase cases[] = {
        {"nothing matches", {"a", "b"}, "c", -1},
        {"the lower of two matches", {"x", "a", "a"}, "a", 2},
        {"case counts", {"A"}, "a", -1},
        {"trailing blanks count", {"a "}, "a", -1},
        {"a text never finds a number", {5, "5"}, "5", 2},
        {"a number never finds a text", {"5", 5}, 5, 2},
        {"numbers by value across types", {"x", 5.0}, 5, 2},
        {"a Boolean is -1", {1, true}, -1, 2},
        {"a null cell is never found", {Null, 0}, 0, 2},
        {"a null value finds nothing", {Null, Empty, 0, ""}, Null, -1},
        {"an empty cell is 0", {1, Empty}, 0, 2},
        {"an empty cell is an empty text", {"a", Empty}, "", 2},
        {"an empty value finds an empty cell", {"a", 0}, Empty, 2},
        {"a date by its day number", {1, QDate(1900, 1, 1)}, 2, 2},
    };
    for (const FindCase& c : cases) {
        const GridArray array = keyed(c.cells);
        EXPECT_EQ(XArraySort().FindFirst(array, c.value, 0), c.expected) << c.what;
    }
    // Row numbers are those of the array, so 0 is a valid hit when rows start at 0. A caller has
    // to test for -1 and not for zero.
    EXPECT_EQ(XArraySort().FindFirst(keyed({"a", "b"}, 0), "a", 0), 0);
    EXPECT_EQ(XArraySort().FindFirst(GridArray(1, 0, 0, 2), "a", 0), -1);
}

// Keys written the way lists build them sort by their characters, whatever the separator
// in use; number cells by value.
class XArraySortSeparatorTest : public SeparatorTest {};

// As texts, "10.25" and "10.5" come before "100" because both the point and the comma have lower
// codes than the digits, and "9.75" comes last because 9 is above 1. That gives cadb under either
// separator, against bcad by value.
TEST_P(XArraySortSeparatorTest, NumberCellsByValueNumberTextsByCharacter)
{
    // These values are exact in binary, so their texts carry no stray digits.
    const QList<float> values{10.5f, 9.75f, 10.25f, 100.0f};
    QList<QVariant> numbers;
    QList<QVariant> texts;
    for (float v : values) {
        numbers << v;
        texts << numberText(v, formats());
    }
    EXPECT_EQ(sorted(numbers), "bcad");
    EXPECT_EQ(sorted(texts), "cadb");
    EXPECT_EQ(XArraySort().FindFirst(keyed(texts), local("10.25"), 0), 3);
}

VELMORA_WITH_BOTH_SEPARATORS(XArraySortSeparatorTest);

// Compare two cells as the sort must order them (no nulls here).
int reference(const QVariant& a, const QVariant& b)
{
    // The kind is taken from the stored type and not from the content, so the text "9" is compared
    // as text and follows all numbers.
    const bool textA = a.typeId() == QMetaType::QString;
    const bool textB = b.typeId() == QMetaType::QString;
    if (textA != textB)
        return textA ? 1 : -1;
    if (textA)
        return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    // This suits the integers and reals generated below. It would not do for Booleans, which Qt
    // converts to 1 where the sort counts them as -1.
    return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
}

TEST(XArraySortTest, RandomArraysComeOutOrderedWithWholeRows)
{
    // The fixed seed repeats the same arrays on each run, so the round and row in a failure
    // message can be found again.
    QRandomGenerator random(20240611);
    // Seven characters and texts of at most two keep the keys short and alike, which produces many
    // ties, prefixes and trailing blanks.
    const QString letters = QStringLiteral("aAbB09 ");
    for (int round = 0; round < 300; ++round) {
        const int rows = int(random.bounded(0, 60));
        QList<QVariant> keys;
        for (int i = 0; i < rows; ++i) {
            switch (random.bounded(4)) {
            case 0:
                keys << int(random.bounded(-3, 4));
                break;
            case 1:
                keys << random.bounded(-3, 4) / 2.0;
                break;
            // Two of the four draws end here, so about half of the keys are texts, mixed with
            // integers from -3 to 3 and halves from -1.5 to 1.5.
            default: {
                QString text;
                for (int n = int(random.bounded(0, 3)); n > 0; --n)
                    text += letters.at(random.bounded(int(letters.size())));
                keys << text;
            }
            }
        }
        const bool descending = random.bounded(2) == 1;
        GridArray array(1, rows, 0, 1);
        for (int i = 0; i < rows; ++i) {
            array.set(i + 1, 0, keys.at(i));
            // Column 1 remembers the row's place in the key list, counted from 0.
            array.set(i + 1, 1, i);
        }
        XArraySort().Sort(array, 0, descending ? QStringLiteral("DESC") : QString());
        // No origin may turn up twice. As there are as many rows as origins, this also proves that
        // none was lost.
        std::vector<bool> seen(std::size_t(rows), false);
        for (int r = 1; r <= rows; ++r) {
            const int origin = array.value(r, 1).toInt();
            ASSERT_FALSE(seen[std::size_t(origin)]);
            seen[std::size_t(origin)] = true;
            ASSERT_EQ(reference(array.value(r, 0), keys.at(origin)), 0) << "a key left its row";
            if (r > 1) {
                // Comparing neighbours is enough, since the order is transitive. Ties pass in any
                // arrangement; their exact places are checked by the fixed cases above.
                const int c = reference(array.value(r - 1, 0), array.value(r, 0));
                ASSERT_TRUE(descending ? c >= 0 : c <= 0) << "round " << round << " row " << r;
            }
        }
    }
}

// No order is checked when nulls are among the keys. What must hold is that the sort ends and that
// every row number is still there once.
TEST(XArraySortTest, NullKeysNeitherHangNorLoseRows)
{
    QRandomGenerator random(7);
    for (int round = 0; round < 100; ++round) {
        const int rows = int(random.bounded(0, 40));
        GridArray array(1, rows, 0, 1);
        for (int i = 1; i <= rows; ++i) {
            const int pick = int(random.bounded(4));
            // About a quarter of the keys are null, a quarter empty, and the rest numbers from 0
            // to 4.
            array.set(i, 0, pick == 0 ? Null : (pick == 1 ? Empty : QVariant(int(random.bounded(5)))));
            array.set(i, 1, i);
        }
        XArraySort().Sort(array, 0);
        QList<int> rowsSeen;
        for (int r = 1; r <= rows; ++r)
            rowsSeen << array.value(r, 1).toInt();
        std::sort(rowsSeen.begin(), rowsSeen.end());
        for (int r = 1; r <= rows; ++r)
            ASSERT_EQ(rowsSeen.at(r - 1), r);
    }
}

// With just two different keys, a quicksort that puts equal keys on one side would shrink its
// range by one row at a time and nest almost as deep as there are rows, which can exhaust the
// stack.
TEST(XArraySortTest, LargeArraysOfEqualKeysSortWithoutDeepRecursion)
{
    GridArray array(1, 200000, 0, 0);
    // Even rows get b and odd rows a, 100000 of each, so descending order must change from b to a
    // between rows 100000 and 100001.
    for (int r = 1; r <= 200000; ++r)
        array.set(r, 0, r % 2 == 0 ? QStringLiteral("b") : QStringLiteral("a"));
    XArraySort().Sort(array, 0, QStringLiteral("DESC"));
    EXPECT_EQ(array.text(1, 0), "b");
    EXPECT_EQ(array.text(100000, 0), "b");
    EXPECT_EQ(array.text(100001, 0), "a");
}

} // namespace
} // namespace velmora::test
