/*
 * Answers two questions about athletes from the meet database: the highest competitor number, and
 * how many relay events a set of leg rows really stands for.
 */
#include "common/AthleteLookups.h"

#include "platform/db/Database.h"

#include <QSet>

#include <exception>
#include <optional>

namespace velmora::common {

qint32 GetMaxCompNo(db::Database& meet)
{
    const std::optional<db::Row> row = meet.selectFirst(QStringLiteral("SELECT MAX(comp_no) AS top FROM athlete"));
    return row ? qint32(row->toLong(QStringLiteral("top"))) : 0;
}

// Legs of events 5, 5, 0 and 7, where only the team of 7 is scratched, give 1.
int CountActiveRelayEvents(const std::vector<db::Row>& legRows, db::Database& meet)
{
    // Event 0 stands in the list from the start, so a leg without an event is never counted.
    QSet<qint64> counted{0};
    int count = 0;
    for (const db::Row& leg : legRows) {
        try {
            const qint64 eventPtr = leg.toLong(QStringLiteral("Event_ptr"));
            if (counted.contains(eventPtr))
                continue;
            const std::optional<db::Row> relay = meet.seek(QStringLiteral("Relay"), QStringLiteral("relrelayno"),
                                                           {leg.toLong(QStringLiteral("Relay_no"))});
            // A scratched team doesn't mark its event as counted, so a later leg of the same event
            // on another team can still count it.
            if (relay && relay->toBool(QStringLiteral("Scr_stat")))
                continue;
            counted.insert(eventPtr);
            ++count;
        } catch (const std::exception&) {
            continue;
        }
    }
    return count;
}

} // namespace velmora::common
