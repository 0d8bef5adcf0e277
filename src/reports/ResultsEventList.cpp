/*
 * Turns the filters of the results report into the grid of event rounds it offers. The events
 * passing the gender and age query are read once; then either their rounds are all listed and
 * sorted, or the items of one session are walked in schedule order and matched to them. Both ways
 * add rows through one lambda and share rowCount, which decides at the end whether the placeholder
 * is written.
 */
#include "reports/ResultsEventList.h"

#include "common/EventList.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

#include <QHash>

#include <cmath>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;
namespace col = common::EventListColumn;

namespace {

// Halves round away from zero, so a typed 12.5 becomes 13.
qint64 wholeAge(const QString& text) { return qint64(std::llround(common::LeadingNumber(text.trimmed()))); }

void writePlaceholder(GridArray& list)
{
    list.redim(1, 1, 0, col::SortKey);
    const std::pair<int, const char*> cells[] = {
        {1, " "},  {2, " "},  {3, " "},  {4, "Heats"}, {5, "No events match filter criteria"},
        {6, "0"},  {7, "1"},  {8, "F"},  {9, "100"},   {10, "1"},  {11, "I"},  {12, "U"}, {13, "N"}, {14, "8"},
        {15, "A"}, {16, "A"}, {17, "1"}, {18, "0"},    {19, "0"},  {20, " "},  {22, "0"}, {23, "109"},
        {25, "0"}, {26, "W"}, {27, " "}, {28, "0"},    {29, " "}};
    list.set(1, col::Tick, false);
    list.set(1, col::MultiAge, false);
    for (const auto& [column, text] : cells)
        list.set(1, column, QString::fromLatin1(text));
}

} // namespace

void FillResultsEventList(db::Database& meet, const common::MeetServices& services, const ResultsListFilters& filters,
                          GridArray& EventList)
{
    // The filters reach the query as bound values.
    const QString gender = filters.optSex == 1 ? u"F"_s : filters.optSex == 2 ? u"M"_s : QString();
    const common::EventFilterQuery query =
        common::FilteredEventsQuery(gender, wholeAge(filters.lowAge), wholeAge(filters.highAge));
    const std::vector<db::Row> events = meet.select(query.sql, query.params);
    const common::EventListTables tables = common::EventListTables::load(meet);

    // At most one of these four flags is true; an optRnds outside 0 to 3 leaves them all false.
    const bool allRounds = filters.optRnds == 0;
    const bool prelimsOnly = filters.optRnds == 1;
    const bool finalsOnly = filters.optRnds == 2;
    const bool round1Only = filters.optRnds == 3;
    qint32 rowCount = 0;
    // The grid must be sized before the first call. Nothing else in this function changes
    // rowCount, so it tells how many rows were filled.
    const auto build = [&](const db::Row& event, const db::Row* sub, const QString& status, int rounds, qint32 subPtr,
                           const QString& roundFilter, const QString& format = u"P"_s) {
        common::BuildEventListMulti(rowCount, status, rounds, format, event, EventList, sub, tables, allRounds,
                                    round1Only, finalsOnly, prelimsOnly, subPtr, roundFilter, true, services);
    };

    if (filters.sessionPtr <= 0) {
        // An upper limit, as the round filter may leave rows out: events with 2, 3 and 0 rounds
        // reserve 5 rows.
        int total = 0;
        for (const db::Row& event : events) {
            const int rounds = event.toInt(u"Event_rounds"_s);
            total += rounds >= 1 && rounds <= 4 ? rounds : 0;
        }
        if (total > 0) {
            EventList.redim(1, total, 0, col::SortKey);
            for (const db::Row& event : events)
                build(event, nullptr, event.text(u"Event_stat"_s), event.toInt(u"Event_rounds"_s), 0, u"X"_s);
            if (rowCount > 0) {
                // Unfilled rows are cut before the sort, so that they cannot end up among the
                // filled ones.
                EventList.redimPreserve(rowCount);
                common::XArraySort().Sort(EventList, col::SortKey);
            }
        }
    } else {
        const std::vector<db::Row> items =
            meet.select(u"SELECT * FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order"_s, {filters.sessionPtr});
        if (!events.empty() && !items.empty()) {
            // The map points into events, which must stay unchanged while it is used.
            QHash<qint64, const db::Row*> eventsByPtr;
            for (const db::Row& event : events)
                eventsByPtr.insert(event.toLong(u"Event_ptr"_s), &event);
            EventList.redim(1, int(items.size()), 0, col::SortKey);
            for (const db::Row& item : items) {
                const db::Row* event = eventsByPtr.value(item.toLong(u"Event_ptr"_s));
                if (!event)
                    continue; // filtered out by gender or ages
                const qint64 multPtr = item.toLong(u"Multi_ptr"_s);
                const QString reportType = item.text(u"Rept_type"_s).trimmed();
                // With itemFormats an item of type "H" is listed as "H" and one with a blank type
                // as "P".
                const QString format = filters.itemFormats && !reportType.isEmpty() ? reportType : u"P"_s;
                if (multPtr < 1) {
                    build(*event, nullptr, event->text(u"Event_stat"_s), event->toInt(u"Event_rounds"_s), 0,
                          item.text(u"Sess_rnd"_s), format);
                    continue;
                }
                const auto sub = meet.selectFirst(u"SELECT * FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"_s,
                                                  {item.toLong(u"Event_ptr"_s), multPtr});
                // A sub-event that is not found adds no row; a found one is a single round with
                // its own status, not the combined event's.
                if (sub)
                    build(*event, &*sub, sub->text(u"Event_stat"_s), 1, qint32(multPtr), u"F"_s, format);
            }
            if (rowCount > 0)
                EventList.redimPreserve(rowCount);
        }
    }
    // The grid may be untouched here or sized with no row filled; the placeholder replaces either.
    if (rowCount == 0)
        writePlaceholder(EventList);
}

} // namespace velmora::reports
