/*
 * Fills the form's event list for one report kind, either from all events that pass the filters or
 * from one session's schedule. Both ways read the filtered events and the sub-events once, pick by
 * track or field and distance, and hand each choice to BuildEventListMulti, which writes the rows
 * and moves the shared row count on. The grid is sized beforehand for the rows expected and cut to
 * the count afterwards. A count of zero ends in the placeholder row.
 */
#include "reports/MeetProgramEventList.h"

#include "common/EventList.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

#include <QHash>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;
namespace col = common::EventListColumn;

namespace {

qint64 whole(const QString& text) { return qint64(common::LeadingNumber(text)); }

// The events a lap-counter sheet is for: longer than 800, or the mile.
bool longRace(const db::Row& row)
{
    // A distance of 800 fails and 801 passes. Stroke "C" passes whatever number its distance
    // holds.
    return row.toDouble(u"Event_dist"_s) >= 801 || row.text(u"Event_stroke"_s) == u"C"_s;
}

} // namespace

// Sizes the grid anew for one row, so earlier content is dropped. The cells are addressed by
// number, so a change to the column order in EventListColumn has to be repeated here.
void WriteNoEventsRow(GridArray& list)
{
    list.redim(1, 1, 0, col::SortKey);
    const std::pair<int, const char*> cells[] = {
        {1, " "},  {2, " "},  {3, " "},  {4, "Heats"}, {5, "No events match filter criteria"},
        {6, "0"},  {7, "1"},  {8, "F"},  {9, "100"},   {10, "1"}, {11, "I"}, {12, "U"}, {13, "N"}, {14, "8"},
        {15, "A"}, {16, "A"}, {17, "A"}, {18, "0"},    {19, "0"}, {20, " "}, {28, "0"}};
    list.set(1, col::Tick, false);
    for (const auto& [column, text] : cells)
        list.set(1, column, QString::fromLatin1(text));
}

void FillMeetProgEventList(db::Database& meet, const common::MeetServices& services, const QString& kind,
                           const MeetProgramListFilters& filters, GridArray& list)
{
    // The criteria are bound, never written into the statement.
    const common::EventFilterQuery query =
        common::FilteredEventsQuery(filters.genderLetter(), whole(filters.lowAge), whole(filters.highAge));
    const std::vector<db::Row> events = meet.select(query.sql, query.params);
    // Points into the events vector, which must stay unchanged while the map is in use. Events
    // that the filters left out are missing here, and that is how the session path drops their
    // schedule items.
    QHash<qint64, const db::Row*> eventsByPtr;
    for (const db::Row& event : events)
        eventsByPtr.insert(event.toLong(u"Event_ptr"_s), &event);
    std::vector<db::Row> allSubs = meet.select(u"SELECT * FROM Eventmulti ORDER BY Event_ptr, Mult_ptr"_s);
    QHash<qint64, QList<const db::Row*>> subsOf;
    // The query's order carries over, so each event's sub-events are listed by Mult_ptr. These
    // pointers rely on allSubs staying as it is.
    for (const db::Row& sub : allSubs)
        subsOf[sub.toLong(u"Event_ptr"_s)].append(&sub);
    // Gives null when the event has no such sub-event; the session path then skips the item.
    const auto findSub = [&](qint64 eventPtr, qint64 multPtr) -> const db::Row* {
        for (const db::Row* sub : subsOf.value(eventPtr))
            if (sub->toLong(u"Mult_ptr"_s) == multPtr)
                return sub;
        return nullptr;
    };
    const common::EventListTables tables = common::EventListTables::load(meet);

    const bool allRounds = filters.rounds == MeetProgramListFilters::AllRounds;
    const bool prelimsOnly = filters.rounds == MeetProgramListFilters::PrelimsOnly;
    const bool finalsOnly = filters.rounds == MeetProgramListFilters::FinalsOnly;
    const bool round1Only = filters.rounds == MeetProgramListFilters::Round1Only;
    const bool perfList = kind == u"P"_s;
    qint32 rowCount = 0;
    // Passes the same row count each time, so one call's rows follow those of the call before. A
    // null sub means the event itself.
    const auto build = [&](const db::Row& event, const db::Row* sub, const QString& status, int rounds,
                           const QString& format, qint32 subPtr, const QString& wanted) {
        common::BuildEventListMulti(rowCount, status, rounds, format, event, list, sub, tables, allRounds, round1Only,
                                    finalsOnly, prelimsOnly, subPtr, wanted, true, services);
    };

    if (filters.sessionPtr <= 0) {
        // Sized by what can be written: every round of every event and every sub-event.
        int capacity = 0;
        // An event of 3 rounds and a one-round event with 7 sub-events give 3 + 0 + 1 + 7 = 11
        // rows. A negative round count adds nothing.
        for (const db::Row& event : events)
            capacity += std::max(event.toInt(u"Event_rounds"_s), 0) + int(subsOf.value(event.toLong(u"Event_ptr"_s)).size());
        if (capacity > 0)
            list.redim(1, capacity, 0, col::SortKey);
        for (const db::Row& event : events) {
            const QString trk = event.text(u"Trk_Field"_s);
            if (kind == u"F"_s && trk == u"T"_s)
                continue;
            // Without a session, kinds L and T take track events alone, so combined events ("M")
            // are left out here as well as field events.
            if ((kind == u"L"_s || kind == u"T"_s) && trk != u"T"_s)
                continue;
            if (kind == u"T"_s && !longRace(event))
                continue;
            const qint64 eventPtr = event.toLong(u"Event_ptr"_s);
            // A combined event is replaced by its sub-events, each as a single round with "F" as
            // the wanted round; the continue keeps the event itself from being listed too.
            if ((kind == u"M"_s || kind == u"F"_s) && trk == u"M"_s) {
                for (const db::Row* sub : subsOf.value(eventPtr)) {
                    if (kind == u"F"_s && sub->text(u"Trk_Field"_s) == u"T"_s)
                        continue;
                    build(event, sub, sub->text(u"Event_stat"_s), 1, u"H"_s, qint32(sub->toLong(u"Mult_ptr"_s)), u"F"_s);
                }
                continue;
            }
            qint32 subPtr = 0;
            // The performance list shows a combined event as one row. With alternate event numbers
            // on, the first sub-event's pointer goes along negated, so Mult_ptr 7 is passed as -7;
            // otherwise 0 is passed.
            if (perfList && trk == u"M"_s && services.settings().showAlternate_EventNumbers) {
                for (const db::Row* sub : subsOf.value(eventPtr))
                    if (sub->toInt(u"MultiEvent_no"_s) == 1) {
                        subPtr = -qint32(sub->toLong(u"Mult_ptr"_s));
                        break;
                    }
            }
            build(event, nullptr, event.text(u"Event_stat"_s), event.toInt(u"Event_rounds"_s),
                  perfList ? u"P"_s : u"H"_s, subPtr, u"X"_s);
        }
        if (rowCount > 0) {
            // The spare rows must go before the sort, or they would be sorted in among the real
            // ones.
            list.redimPreserve(rowCount);
            common::XArraySort().Sort(list, col::SortKey);
        }
    } else {
        const std::vector<db::Row> items =
            meet.select(u"SELECT * FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order"_s, {filters.sessionPtr});
        // One row is reserved per schedule item. With no events left by the filters every item is
        // skipped below, so the grid needs no size.
        if (!items.empty() && !events.empty())
            list.redim(1, int(items.size()), 0, col::SortKey);
        for (const db::Row& item : items) {
            const db::Row* event = eventsByPtr.value(item.toLong(u"Event_ptr"_s));
            if (!event)
                continue;
            QString format = perfList ? u"P"_s : u"H"_s;
            // The schedule's own report type replaces "H" for the meet program; other kinds keep
            // the format chosen above.
            if (kind == u"M"_s && !item.text(u"Rept_type"_s).trimmed().isEmpty())
                format = item.text(u"Rept_type"_s);
            const qint64 multPtr = item.toLong(u"Multi_ptr"_s);
            qint32 subPtr = 0;
            if (multPtr > 0) {
                const db::Row* sub = findSub(item.toLong(u"Event_ptr"_s), multPtr);
                if (!sub)
                    continue;
                if (perfList) {
                    // A performance list takes a combined event once, through its first sub-event.
                    // A schedule with sub-events 1 to 10 gives one row, built further down from
                    // the event itself with the negated pointer.
                    if (sub->toInt(u"MultiEvent_no"_s) > 1)
                        continue;
                    subPtr = -qint32(multPtr);
                } else {
                    const QString trk = sub->text(u"Trk_Field"_s);
                    if (kind == u"F"_s && trk == u"T"_s)
                        continue;
                    if ((kind == u"L"_s || kind == u"T"_s) && trk == u"F"_s)
                        continue;
                    if (kind == u"T"_s && trk == u"T"_s && !longRace(*sub))
                        continue;
                    // The other kinds list the sub-event in its own right and go on to the next
                    // item, so the event is not added a second time.
                    build(*event, sub, sub->text(u"Event_stat"_s), 1, format, qint32(multPtr), u"F"_s);
                    continue;
                }
            }
            const QString trk = event->text(u"Trk_Field"_s);
            if (kind == u"F"_s && trk == u"T"_s)
                continue;
            if ((kind == u"L"_s || kind == u"T"_s) && trk == u"F"_s)
                continue;
            if (kind == u"T"_s && trk == u"T"_s && !longRace(*event))
                continue;
            build(*event, nullptr, event->text(u"Event_stat"_s), event->toInt(u"Event_rounds"_s), format, subPtr,
                  item.text(u"Sess_rnd"_s));
        }
        // No sort here: the rows keep the Sess_order in which the items were read.
        if (rowCount > 0)
            list.redimPreserve(rowCount);
    }
    if (rowCount == 0)
        WriteNoEventsRow(list);
}

} // namespace velmora::reports
