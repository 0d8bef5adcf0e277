/*
 * Turns the form's filters into the rows of the check-in event list by handing each event or
 * session item to the shared list builder. The filtered events are read first and a session's
 * items are then matched against them, so an item whose event the filters left out gets no row.
 * One row counter runs through the builder calls; at the end it tells how far to cut the array and
 * whether the placeholder row is needed.
 */
#include "reports/CheckinEventList.h"

#include "common/EventList.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

#include <QHash>

#include <cmath>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

void FillCheckinEventList(db::Database& meet, const common::MeetServices& services, const CheckinListFilters& filters,
                          common::GridArray& list)
{
    // Relay events are never listed; the filters are bound, never written into the statement.
    const common::EventFilterQuery query = common::FilteredEventsQuery(
        filters.genderLetter(), std::llround(common::LeadingNumber(filters.lowAge.trimmed())),
        std::llround(common::LeadingNumber(filters.highAge.trimmed())), common::ListedEventKinds::IndividualOnly);
    const std::vector<db::Row> events = meet.select(query.sql, query.params);
    const common::EventListTables tables = common::EventListTables::load(meet);

    const bool allRounds = filters.rounds == CheckinListFilters::AllRounds;
    const bool prelimsOnly = filters.rounds == CheckinListFilters::PrelimsOnly;
    const bool finalsOnly = filters.rounds == CheckinListFilters::FinalsOnly;
    const bool round1Only = filters.rounds == CheckinListFilters::Round1Only;
    qint32 rowCount = 0;
    // Holds the arguments that stay the same for the whole list. It captures by reference, so
    // rowCount carries on from one call to the next.
    const auto build = [&](const db::Row& event, const db::Row* sub, const QString& status, int rounds,
                           const QString& kind, qint32 subPtr, const QString& wanted) {
        common::BuildEventListMulti(rowCount, status, rounds, kind, event, list, sub, tables, allRounds, round1Only,
                                    finalsOnly, prelimsOnly, subPtr, wanted, true, services);
    };

    if (filters.sessionPtr <= 0) {
        // Reserves one row per round: events of 2, 1 and 3 rounds give 6 rows, and a negative
        // count adds none. The round filters can leave rows unused, so the array is cut to
        // rowCount before the sort.
        int capacity = 0;
        for (const db::Row& event : events)
            capacity += std::max(event.toInt(u"Event_rounds"_s), 0);
        if (capacity > 0) {
            list.redim(1, capacity, 0, col::SortKey);
            for (const db::Row& event : events)
                build(event, nullptr, event.text(u"Event_stat"_s), event.toInt(u"Event_rounds"_s), QString(), 0, u"X"_s);
        }
        if (rowCount > 0) {
            list.redimPreserve(rowCount);
            common::XArraySort().Sort(list, col::SortKey);
        }
    } else {
        // The map points into events, which must not change while it is in use. Of two rows with
        // the same key the first is kept.
        QHash<qint64, const db::Row*> eventsByPtr;
        for (const db::Row& event : events)
            if (!eventsByPtr.contains(event.toLong(u"Event_ptr"_s)))
                eventsByPtr.insert(event.toLong(u"Event_ptr"_s), &event);
        const std::vector<db::Row> items =
            meet.select(u"SELECT * FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order"_s, {filters.sessionPtr});
        if (!items.empty() && !events.empty()) {
            list.redim(1, int(items.size()), 0, col::SortKey);
            for (const db::Row& item : items) {
                const qint64 eventPtr = item.toLong(u"Event_ptr"_s);
                const db::Row* event = eventsByPtr.value(eventPtr);
                if (!event)
                    continue;
                const qint64 multPtr = item.toLong(u"Multi_ptr"_s);
                if (multPtr < 1) {
                    build(*event, nullptr, event->text(u"Event_stat"_s), event->toInt(u"Event_rounds"_s), u"P"_s, 0,
                          item.text(u"Sess_rnd"_s));
                    continue;
                }
                const std::vector<db::Row> subs = meet.select(
                    u"SELECT * FROM Eventmulti WHERE Mult_ptr = ? AND Event_ptr = ?"_s, {multPtr, eventPtr});
                if (subs.empty())
                    continue;
                // A sub-event is built as a single round and asked for as "F", whatever round
                // letter the session item holds.
                build(*event, &subs.front(), subs.front().text(u"Event_stat"_s), 1, u"P"_s, qint32(multPtr), u"F"_s);
            }
        }
        // There is no sort here, because the rows already stand in Sess_order.
        if (rowCount > 0)
            list.redimPreserve(rowCount);
    }
    if (rowCount == 0)
        WriteNoEventsRow(list);
}

} // namespace velmora::reports
