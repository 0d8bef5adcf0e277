/*
 * Fills a caller-sized list with the lanes or positions of a heat in seeded order, taken from a
 * stored row, from counting or from a shuffle. GetLaneOrder picks the source by the track-or-field
 * code and the rule letter. The list's length is checked before the first entry is stored, so a
 * list that is too short stays untouched. The stored and counted orders report that by throwing,
 * the random draw through a message and false.
 */
#include "common/LaneOrders.h"

#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"

#include <QRandomGenerator>

#include <optional>
#include <utility>

namespace velmora::common {

namespace {

constexpr int SubscriptOutOfRange = 9;

// Entry 0 is unused, so n entries need n + 1 elements: a list of 8 fails for n = 8 and one of 9
// passes.
void requireEntries(const QStringList& order, int n)
{
    if (order.size() <= n)
        throw errors::Error(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// Pads to two digits: 3 gives order_03 and 10 gives order_10.
QString orderField(int k)
{
    return QStringLiteral("order_%1").arg(k, 2, 10, QLatin1Char('0'));
}

db::Row orderRow(db::Database& meet, const QString& table, int lanes)
{
    // A table name cannot be a bound parameter, so it is quoted into the text while the lane count
    // is bound.
    std::optional<db::Row> row =
        meet.selectFirst(QStringLiteral("SELECT * FROM %1 WHERE tot_lanes = ?").arg(db::quoteName(table)), {lanes});
    if (!row)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
    return *std::move(row);
}

void copyOrder(QStringList& order, const db::Row& row, int n)
{
    requireEntries(order, n);
    for (int k = 1; k <= n; ++k)
        order[k] = row.text(orderField(k));
}

void countUp(QStringList& order, int n)
{
    requireEntries(order, n);
    for (int k = 1; k <= n; ++k)
        order[k] = QString::number(k);
}

void waterfallOrder(QStringList& order, int n, db::Database& meet)
{
    // Counting up first gives a rank without a waterfall row its own number, and checks the length
    // for the writes below.
    countUp(order, n);
    // Pos_no is the rank in seeded order, Rank_no the start position it gets; of two rows
    // for one rank the later one wins.
    db::Query rows = meet.query(QStringLiteral("SELECT * FROM waterfall"));
    while (rows.next()) {
        const qint64 rank = qRound64(rows.row().toDouble(QStringLiteral("Pos_no")));
        // Ranks beyond this heat are passed over, which also keeps the write off entry 0 and
        // inside the checked length.
        if (rank < 1 || rank > n)
            continue;
        order[int(rank)] = QString::number(qRound64(rows.row().toDouble(QStringLiteral("Rank_no"))));
    }
}

} // namespace

void GetLaneOrder(QStringList& order, const QString& trackOrField, int n, const QString& laneRule,
                  qint64 eventPtr, db::Database& meet, QRandomGenerator& random, ui::Messages& messages)
{
    const auto rule = [&](const char* letter) { return laneRule == QLatin1String(letter); };
    if (trackOrField == QLatin1String("T")) {
        if (rule("A") || rule("B")) {
            // Above ten lanes no table is read, not even the event's own order under rule B: n =
            // 12 gives 1 to 12.
            if (n > 10) {
                countUp(order, n);
                return;
            }
            if (rule("B")) {
                const std::optional<db::Row> custom = meet.seek(
                    QStringLiteral("CustomLanes"), QStringLiteral("custlaneevtlane"), {eventPtr, n});
                // Without a custom row for this event and lane count, control falls through to the
                // standard order below.
                if (custom) {
                    copyOrder(order, *custom, n);
                    return;
                }
            }
            copyOrder(order, orderRow(meet, QStringLiteral("StdLanes"), n), n);
        } else if (rule("C")) {
            DrawRandomLanes(order, n, random, messages);
        } else if (rule("D") || rule("E")) {
            countUp(order, n);
        } else if (rule("F")) {
            waterfallOrder(order, n, meet);
        }
    } else if (trackOrField == QLatin1String("F")) {
        if (rule("A")) {
            countUp(order, n);
        } else if (rule("B")) {
            requireEntries(order, n);
            // Reversed order: n = 4 stores 4, 3, 2, 1, so the best seed goes last.
            for (int k = 1; k <= n; ++k)
                order[k] = QString::number(n + 1 - k);
        } else {
            DrawRandomLanes(order, n, random, messages);
        }
    }
}

bool DrawRandomLanes(QStringList& order, qint32 n, QRandomGenerator& random, ui::Messages& messages)
{
    if (n < 1)
        return true;
    if (order.size() <= n) {
        messages.message(QStringLiteral("Error getting random lane settings: Subscript out of range"));
        return false;
    }
    // Fisher-Yates: every order of the n lanes is equally likely, with no ties left to chance.
    QList<qint32> lanes;
    lanes.reserve(n);
    for (qint32 i = 1; i <= n; ++i)
        lanes.append(i);
    // bounded(i + 1) draws from 0 to i, so an entry may stay where it is; leaving i out would make
    // some orders impossible.
    for (qint32 i = n - 1; i > 0; --i)
        std::swap(lanes[i], lanes[qint32(random.bounded(quint32(i + 1)))]);
    for (qint32 i = 1; i <= n; ++i)
        order[i] = QString::number(lanes[i - 1]);
    return true;
}

void GetAlleyOrder(QStringList& order, int n, db::Database& meet)
{
    // A count of 14 reads the row for 10 and leaves entries 11 and up as they were.
    const int m = qMin(n, 10);
    copyOrder(order, orderRow(meet, QStringLiteral("StdAlleys"), m), m);
}

} // namespace velmora::common
