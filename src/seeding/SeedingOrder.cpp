#include "seeding/SeedingOrder.h"

#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "seeding/SeedingRows.h"

#include <QRandomGenerator>

namespace velmora::seeding {

namespace {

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
    count.heats = int((entries + lanesPerHeat - 1) / lanesPerHeat);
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
    if (decimals >= 3)
        return text.left(at + 4);
    return text + QString(3 - decimals, QLatin1Char('0'));
}

bool SortsDescending(bool track, bool laterRound, bool timeOnly)
{
    return !track && (!laterRound || timeOnly);
}

OrderKey MakeOrderKey(const OrderKeyParts& parts, QRandomGenerator& random)
{
    OrderKey result;
    const QString decimal = parts.decimalPoint ? QStringLiteral(".") : QStringLiteral(",");
    const bool noMark = common::LeadingNumber(parts.seedMark, parts.decimalPoint ? u'.' : u',') == 0.0;
    QString markPart;
    if (!noMark) {
        result.markText = MarkWithThreeDecimals(parts.seedMark, parts.decimalPoint);
        const QString padded = QStringLiteral("000000000") + result.markText;
        markPart = parts.track ? padded.right(9) : QStringLiteral("9") + padded.right(8);
    } else {
        result.markText = QStringLiteral("0") + decimal + QStringLiteral("000");
        const int r = draw999(random);
        markPart = QString::number((parts.track ? 999000 : 100000) + r) + decimal + QStringLiteral("99");
    }
    if (parts.laterRound && !parts.timeOnly)
        markPart = padNumber(parts.group, 3) + padNumber(parts.earlierPlace, 5);
    const QString tieBreak = padNumber(draw999(random), 3);

    // The class ranks put exhibition entries last; in a descending order that takes the
    // ranks the other way round.
    QString classRank = parts.classRank;
    if (SortsDescending(parts.track, parts.laterRound, parts.timeOnly)) {
        if (classRank == QLatin1String("2"))
            classRank = QStringLiteral("4");
        else if (classRank == QLatin1String("4"))
            classRank = QStringLiteral("2");
    }
    if (parts.laterRound && parts.timeOnly)
        result.key = classRank + markPart + tieBreak;
    else
        result.key = padNumber(parts.placeRank == 0 ? 999 : parts.placeRank, 3) + classRank + markPart + tieBreak;
    return result;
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
