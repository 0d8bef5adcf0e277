/*
 * Turns Event rows into a sorted grid of final rounds, with a single dummy row as the fallback, so
 * the caller gets at least one row. The grid is first sized from the round counts of the events,
 * then filled through BuildEventList, which moves the shared row counter on. At the end it is cut
 * to the rows used and sorted.
 */
#include "common/FinalsEventList.h"

#include "common/EventList.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

namespace velmora::common {

using namespace Qt::StringLiterals;
namespace col = EventListColumn;

void WriteEventListPlaceholder(GridArray& list, const QString& title)
{
    list.redim(1, 1, 0, col::SortKey);
    list.set(1, col::Tick, false);
    const std::pair<int, const char*> cells[] = {
        {1, " "},  {2, " "},  {3, " "},  {4, "Heats"}, {6, "0"},  {7, "1"},  {8, "F"},  {9, "100"}, {10, "1"},
        {11, "I"}, {12, "U"}, {13, "N"}, {14, "8"},    {15, "A"}, {16, "A"}, {17, "A"}, {18, "0"},  {19, "0"},
        {20, " "}};
    for (const auto& [column, text] : cells)
        list.set(1, column, QString::fromLatin1(text));
    list.set(1, col::Title, title);
}

void BuildFinalsEventList(db::Database& meet, const MeetServices& services, const std::vector<db::Row>& events,
                          const std::function<bool(const db::Row& event)>& take, const QString& placeholderTitle,
                          GridArray& list)
{
    int total = 0;
    for (const db::Row& event : events) {
        const int rounds = event.toInt(u"Event_rounds"_s);
        // Counts outside 1 to 4 add nothing: events with 1, 3 and 7 rounds give 4 rows. Events
        // that take refuses are counted too.
        total += rounds >= 1 && rounds <= 4 ? rounds : 0;
    }
    qint32 rowCount = 0;
    if (total > 0) {
        // Entries are not counted here: the session items (alternate numbers) are all the
        // builder reads besides the event.
        EventListTables tables;
        tables.sessionItems = meet.select(u"SELECT * FROM Sessitem ORDER BY Sess_order"_s);
        list.redim(1, total, 0, col::SortKey);
        for (const db::Row& event : events) {
            if (!take(event))
                continue;
            BuildEventList(rowCount, event.text(u"Event_stat"_s), event.toInt(u"Event_rounds"_s), u"P"_s, event, list,
                           tables, false, false, true, false, 0, u"X"_s, false, services);
        }
        if (rowCount > 0) {
            // Cutting comes before sorting, or the unused empty rows would be sorted in with the
            // events.
            list.redimPreserve(rowCount);
            XArraySort().Sort(list, col::SortKey);
        }
    }
    // Also reached when total is 0 and list still has its old bounds; the placeholder sets new
    // ones.
    if (rowCount == 0)
        WriteEventListPlaceholder(list, placeholderTitle);
}

} // namespace velmora::common
