/*
 * Turns what is known about an entry into one text key whose plain text order is the seeding
 * order, and afterwards moves whole rows where a key alone cannot express the rule. MakeOrderKey()
 * and SortsDescending() must be given the same flags, because the key is built for one sort
 * direction. KeepGroupsTogether() and MoveFlaggedAthletesBack() work on rows already sorted by
 * that key.
 */
#include "seeding/SeedingOrder.h"

#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "seeding/SeedingRows.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace velmora::seeding {

namespace {

// The result lies in 1 to 999, so it fits the three digits the key keeps for it.
int draw999(QRandomGenerator& random)
{
    return int(random.bounded(999)) + 1;
}

} // namespace

HeatCount HeatCountFor(qint64 entries, int lanesPerHeat)
{
    HeatCount count;
    if (lanesPerHeat < 1 || entries < 1)
        return count;
    // 17 entries on 8 lanes give (17 + 7) / 8 = 3 heats.
    count.heats = int((entries + lanesPerHeat - 1) / lanesPerHeat);
    // About half as many heats again, cut to a whole number: 3 heats allow 4. One heat would allow
    // just 1, so the next line raises that to 2.
    count.maximum = int(count.heats * 151 / 100);
    if (count.maximum == count.heats)
        count.maximum = count.heats + 1;
    return count;
}

QString MarkWithThreeDecimals(const QString& mark, bool decimalPoint)
{
    const QChar separator = decimalPoint ? QLatin1Char('.') : QLatin1Char(',');
    QString text = mark.trimmed();
    const int at = text.indexOf(separator);
    if (at < 0)
        return text + separator + QStringLiteral("000");
    const int decimals = int(text.size()) - at - 1;
    // The separator and three decimals are four characters, hence at + 4.
    if (decimals >= 3)
        return text.left(at + 4);
    return text + QString(3 - decimals, QLatin1Char('0'));
}

bool SortsDescending(bool track, bool laterRound, bool timeOnly)
{
    return !track && (!laterRound || timeOnly);
}

namespace {

// Appends a whole number with leading zeros up to `width` characters, as padNumber() writes it.
void appendPadded(QString& out, qint64 number, int width)
{
    char digits[24];
    int n = 0;
    const bool negative = number < 0;
    // Negated as unsigned, since the lowest qint64 has no positive counterpart.
    quint64 rest = negative ? quint64(0) - quint64(number) : quint64(number);
    do {
        digits[n++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    // The sign counts towards the width and the zeros go before it, so -5 in width 3 is written
    // 0-5.
    if (negative)
        digits[n++] = '-';
    for (int i = n; i < width; ++i)
        out.append(u'0');
    while (n > 0)
        out.append(QLatin1Char(digits[--n]));
}

// Appends the last `width` characters of `text` after as many zeros as it lacks of them.
void appendRightOfZeros(QString& out, const QString& text, int width)
{
    const qsizetype size = text.size();
    for (qsizetype i = size; i < width; ++i)
        out.append(u'0');
    out.append(QStringView(text).right(qMin<qsizetype>(size, width)));
}

} // namespace

OrderKey MakeOrderKey(const OrderKeyParts& parts, QRandomGenerator& random)
{
    // The key is written straight into one buffer: it is made for every row of every round.
    OrderKey result;
    const QChar decimal = parts.decimalPoint ? u'.' : u',';
    const bool noMark = common::LeadingNumber(parts.seedMark, decimal) == 0.0;
    int noMarkDraw = 0;
    if (!noMark) {
        result.markText = MarkWithThreeDecimals(parts.seedMark, parts.decimalPoint);
    } else {
        result.markText = QString(QLatin1Char('0')) + decimal + QLatin1String("000");
        noMarkDraw = draw999(random);
    }
    // Drawn for marked entries too, so equal marks fall in random order.
    const int tieBreak = draw999(random);

    // The class ranks put exhibition entries last; in a descending order that takes the
    // ranks the other way round.
    QStringView classRank = parts.classRank;
    if (SortsDescending(parts.track, parts.laterRound, parts.timeOnly)) {
        if (classRank == QLatin1String("2"))
            classRank = u"4";
        else if (classRank == QLatin1String("4"))
            classRank = u"2";
    }
    QString& key = result.key;
    key.reserve(32);
    // Rank 0 becomes 999 and sorts behind real ranks in an ascending order. A round seeded by time
    // alone leaves the rank out, so that the mark decides right after the class.
    if (!(parts.laterRound && parts.timeOnly))
        appendPadded(key, parts.placeRank == 0 ? 999 : parts.placeRank, 3);
    key.append(classRank);
    if (parts.laterRound && !parts.timeOnly) {
        appendPadded(key, parts.group, 3);
        appendPadded(key, parts.earlierPlace, 5);
    } else if (!noMark) {
        // A field mark of 12.34 becomes 90012.340, while no mark gives something like 100123.99.
        // Both have nine characters, and the leading 9 puts marked entries first in a descending
        // order. On the track 10.5 becomes 00010.500 and no mark 999123.99, which comes last
        // ascending.
        if (!parts.track)
            key.append(u'9');
        appendRightOfZeros(key, result.markText, parts.track ? 9 : 8);
    } else {
        appendPadded(key, (parts.track ? 999000 : 100000) + noMarkDraw, 0);
        key.append(decimal);
        key.append(QLatin1String("99"));
    }
    appendPadded(key, tieBreak, 3);
    return result;
}

void KeepGroupsTogether(common::GridArray& rows)
{
    const int first = rows.firstRow();
    const int n = rows.rowCount();
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[std::size_t(i)] = first + i;
    // The stable sort is what keeps the seeding order inside a group.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return cellNumber(rows, a, col::Group) < cellNumber(rows, b, col::Group); });
    bool moved = false;
    for (int i = 0; i < n && !moved; ++i)
        moved = order[std::size_t(i)] != first + i;
    if (!moved)
        return;
    // Rows are read from a copy, because writing in place would overwrite rows still to be moved.
    const common::GridArray before = rows;
    for (int i = 0; i < n; ++i)
        for (int c = rows.firstColumn(); c <= rows.lastColumn(); ++c)
            rows.set(first + i, c, before.value(order[std::size_t(i)], c));
}

void MoveFlaggedAthletesBack(common::GridArray& rows, int lanes)
{
    const int n = rows.lastRow();
    const auto flagged = [&](int r) {
        return rows.text(r, col::Foreign) == QLatin1String("*") || rows.text(r, col::Exhibition) == QLatin1String("X");
    };
    bool any = false;
    for (int r = 1; r <= n && !any; ++r) {
        any = rows.text(r, col::Exhibition) == QLatin1String("X")
              || (rows.text(r, col::Foreign) == QLatin1String("*") && cellNumber(rows, r, col::Place) <= lanes);
    }
    if (!any)
        return;
    // Positions are group × 1,000,000 + rank, so no run, however long, reaches the next group.
    constexpr qint64 GroupSpan = 1000000;
    int r = 1;
    while (r <= n) {
        const int g = cellNumber(rows, r, col::Group);
        int end = r;
        while (end + 1 <= n && cellNumber(rows, end + 1, col::Group) == g)
            ++end;
        int counted = 0;
        for (int i = r, k = 1; i <= end; ++i, ++k) {
            rows.set(i, col::Position, qint64(g) * GroupSpan + k);
            if (flagged(i) && cellNumber(rows, i, col::Place) <= lanes)
                ++counted;
        }
        // With 4 lanes and rows A, B*, C, D, E of group 1, A, C, D and E get positions 1 to 4 and
        // B gets 4 + 1 = 5. The loop stops at the fourth unflagged row; later rows keep their
        // running number, which is already higher than those given out.
        if (counted > 0) {
            int m = 0;
            int f = 0;
            for (int i = r; i <= end && m < lanes; ++i) {
                if (flagged(i))
                    rows.set(i, col::Position, qint64(g) * GroupSpan + lanes + ++f);
                else
                    rows.set(i, col::Position, qint64(g) * GroupSpan + ++m);
            }
        }
        r = end + 1;
    }
    common::XArraySort().Sort(rows, col::Position);
}

} // namespace velmora::seeding
