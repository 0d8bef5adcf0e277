/*
 * Builds the run screen's event list, a grid with one row per listed round of an event or per
 * combined-event sub-event. LoadSessionEventList reads the meet's tables into memory once, then
 * hands events and sub-events to AddEventRoundRows, which decides from the status code which
 * rounds appear and calls AddRunEventListRow to fill the columns. The rows gather in a working
 * grid that is sized before filling and cut to the shared row counter afterwards; it replaces the
 * caller's list only when it holds a row, so otherwise the placeholder stays. The key functions
 * find a round again in a finished list.
 */
#include "run/RunEventList.h"

#include "common/EventCodes.h"
#include "common/EventList.h"
#include "common/EventTitles.h"
#include "common/RoundCounts.h"
#include "common/SortKeys.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace velmora::run {

using namespace RunListColumn;
using common::GridArray;

namespace {

// Key that joins a session item to a listed round: event 12, no sub-event, round "f" gives
// "12/0/F". The slashes keep 1 and 23 apart from 12 and 3, and upper-casing makes the lookup
// ignore the case of the stored round letter.
QString itemKey(qint64 eventPtr, qint64 multPtr, const QString& round)
{
    return QString::number(eventPtr) + QLatin1Char('/') + QString::number(multPtr) + QLatin1Char('/') + round.toUpper();
}

// A whole-number field, 0 when empty or not a number.
qint64 wholeOf(const db::Row& row, const QString& field)
{
    // A column the table does not have reads like a null one, so a missing field gives 0 here and
    // no error.
    if (!row.has(field) || row.isNull(field))
        return 0;
    // Reading through a double accepts a number stored as real or as text; the fraction is
    // dropped, so "3.7" gives 3.
    bool ok = false;
    const double value = row.value(field).toString().trimmed().toDouble(&ok);
    return ok ? qint64(value) : 0;
}

// Text of a field, empty when the column is missing or null. Callers compare and join the result
// without testing for null themselves.
QString textOf(const db::Row& row, const QString& field)
{
    if (!row.has(field) || row.isNull(field))
        return QString();
    const QVariant value = row.value(field);
    // Seven significant digits are what a single-precision value holds, so widening one to double
    // does not bring stray digits into the text; 100.0 becomes "100".
    if (value.typeId() == QMetaType::Float || value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 7);
    return value.toString();
}

// The first row of rows ordered by the field whose field equals the key.
std::vector<db::Row>::const_iterator firstWith(const std::vector<db::Row>& rows, const QString& field, qint64 key)
{
    // Binary search, so the rows must be sorted ascending by this field. With no equal row it
    // gives the next higher one or the end, which is why callers test both the end and the field
    // before using the result.
    return std::lower_bound(rows.begin(), rows.end(), key,
                            [&](const db::Row& row, qint64 k) { return row.toLong(field) < k; });
}

// A status is "in" a set when its text occurs in the set's text: an empty status is in every set.
bool in(const QString& status, const char* set)
{
    return QString::fromLatin1(set).contains(status);
}

// Turns the event's status code into the state of one round: N not seeded, S seeded, D done.
// Whatever matches neither code counts as done, so this is meaningful only for a round already
// reached; AddEventRoundRows tests that first for second and later rounds.
QString rowStatus(const QString& status, const char* notSeeded, const char* seeded)
{
    if (status == QLatin1String(notSeeded))
        return QStringLiteral("N");
    if (status == QLatin1String(seeded))
        return QStringLiteral("S");
    return QStringLiteral("D");
}

} // namespace

// Reads the tables the list needs in one go, so that building rows runs no query per event. A
// positive session number limits the session items to that session; otherwise the items of all
// sessions are read.
RunEventListTables RunEventListTables::load(db::Database& meet, qint32 listedSession)
{
    RunEventListTables tables;
    tables.events = meet.select(QStringLiteral("SELECT * FROM Event ORDER BY Event_no, Event_ltr"));
    // The order by Event_ptr is required: firstWith searches these rows by that field and the
    // callers then walk the run of equal values.
    tables.eventMulti = meet.select(QStringLiteral("SELECT * FROM Eventmulti ORDER BY Event_ptr, Mult_ptr"));
    // Only what the counts read: a meet holds tens of thousands of entries.
    const QString counted = QStringLiteral("Event_ptr, Scr_stat, Alt_stat, Spec_stat, Pre_heat, Qtr_heat, Sem_heat, Fin_heat");
    tables.entries = meet.select(QStringLiteral("SELECT ") + counted + QStringLiteral(" FROM Entry ORDER BY Event_ptr"));
    tables.relays = meet.select(QStringLiteral("SELECT ") + counted + QStringLiteral(" FROM Relay ORDER BY Event_ptr"));
    tables.entryMulti = meet.select(QStringLiteral("SELECT Mult_ptr, Fin_heat FROM Entrymulti ORDER BY Mult_ptr"));
    if (listedSession > 0)
        tables.sessionItems =
            meet.select(QStringLiteral("SELECT * FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order"), {listedSession});
    else
        tables.sessionItems = meet.select(QStringLiteral("SELECT * FROM Sessitem ORDER BY Sess_ptr, Sess_order"));
    // Indexes the items by event, sub-event and round. The first item wins when a round is
    // scheduled more than once, which in the query's order is the lowest session pointer, then the
    // lowest Sess_order. Positions are stored, not pointers, so the index stays valid when the
    // tables are returned.
    for (int i = 0; i < int(tables.sessionItems.size()); ++i) {
        const db::Row& item = tables.sessionItems[size_t(i)];
        const QString key = itemKey(item.toLong(QStringLiteral("Event_ptr")), item.toLong(QStringLiteral("Multi_ptr")),
                                    item.text(QStringLiteral("Sess_rnd")));
        if (!tables.firstItem.contains(key))
            tables.firstItem.insert(key, i);
    }
    return tables;
}

// Appends the row of one round, or nothing when the session item is for another round. eventStatus
// is the code of the whole event or sub-event, while status is the N, S or D worked out for this
// round alone.
void AddRunEventListRow(const QString& roundLetter, const QString& eventStatus, qint32& rowCount,
                        const QString& status, const QString& sessionRound, qint32 subEventPtr,
                        const db::Row& event, const db::Row* subEvent, const RunListBuild& b)
{
    // "X" stands for all rounds and is what the full list passes; otherwise the letter must match
    // exactly, case included.
    if (sessionRound != roundLetter && sessionRound != QLatin1String("X"))
        return;

    const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));
    const db::Row* item = nullptr;
    // The session item matters here only for its alternate event number; a round that is in no
    // session is still listed, under its own number.
    const auto found = b.tables.firstItem.constFind(itemKey(eventPtr, subEventPtr, roundLetter));
    if (found != b.tables.firstItem.constEnd())
        item = &b.tables.sessionItems[size_t(found.value())];
    const bool alternate = item && wholeOf(*item, QStringLiteral("AltEvent_no")) > 0
                           && b.services.settings().showAlternate_EventNumbers;

    // The row is claimed only after the round test above, so a skipped round leaves no gap. Rows
    // start at 1, and the grid must already have room for this one.
    const int r = ++rowCount;
    GridArray& list = b.list;
    if (alternate) {
        const QString number = textOf(*item, QStringLiteral("AltEvent_no"));
        const QString letter = textOf(*item, QStringLiteral("AltEvent_ltr"));
        list.set(r, ShownNumber, number + letter.trimmed());
        list.set(r, SortKey, common::EventRoundSortKey(number, letter, subEventPtr));
    } else {
        const QString number = textOf(event, QStringLiteral("Event_no"));
        const QString letter = textOf(event, QStringLiteral("Event_ltr"));
        list.set(r, ShownNumber, number + letter.trimmed());
        list.set(r, SortKey, common::EventRoundSortKey(number, letter, subEventPtr, roundLetter));
    }

    // Columns common to both kinds of row. The "0" values for sub-event pointer, entries and heats
    // are defaults that stay when the branches below have nothing better to write.
    list.set(r, Round, roundLetter);
    list.set(r, EventPtr, QString::number(eventPtr));
    list.set(r, Flag2, false);
    list.set(r, Flag, false);
    list.set(r, Rounds, textOf(event, QStringLiteral("Event_rounds")));
    list.set(r, EventGender, textOf(event, QStringLiteral("Event_gender")));
    list.set(r, SubEventPtr, QStringLiteral("0"));
    list.set(r, EventStatus, eventStatus);
    list.set(r, RowStatus, status);
    list.set(r, Scored, event.toBool(QStringLiteral("Score_event")));
    list.set(r, EntryCount, QStringLiteral("0"));
    list.set(r, HeatCount, QStringLiteral("0"));
    list.set(r, HeatsWord, QStringLiteral("Heats"));
    const int divNo = int(wholeOf(event, QStringLiteral("Div_no")));
    const QString indRel = textOf(event, QStringLiteral("Ind_rel"));
    const int rounds = int(wholeOf(event, QStringLiteral("Event_rounds")));

    qint32 highestHeat = 0;
    qint32 counted = 0;
    // A sub-event pointer that comes without its record is listed as the event itself.
    if (subEventPtr < 1 || !subEvent) {
        list.set(r, Title,
                 common::FormatEventTitle(textOf(event, QStringLiteral("Event_sex")),
                                          float(event.toDouble(QStringLiteral("Event_dist"))),
                                          textOf(event, QStringLiteral("Event_stroke")),
                                          int(wholeOf(event, QStringLiteral("Low_age"))),
                                          int(wholeOf(event, QStringLiteral("High_Age"))), divNo,
                                          textOf(event, QStringLiteral("Res_Meas")), textOf(event, QStringLiteral("event_note")),
                                          textOf(event, QStringLiteral("Event_Type")), textOf(event, QStringLiteral("Ind_rel")),
                                          int(wholeOf(event, QStringLiteral("Relay_size"))), b.shortTitles, false, false,
                                          b.services));
        list.set(r, Distance, event.toDouble(QStringLiteral("Event_dist")));
        list.set(r, KindCode, textOf(event, QStringLiteral("Event_stroke")));
        list.set(r, IndRel, indRel);
        // A single-round event is lettered F too, but its lanes and heat order are read from the
        // preliminary fields; the final fields apply only when an earlier round exists.
        const bool final = rounds > 1 && roundLetter == QLatin1String("F");
        list.set(r, Lanes, textOf(event, final ? QStringLiteral("Num_finlanes") : QStringLiteral("Num_prelanes")));
        list.set(r, HeatOrder, textOf(event, final ? QStringLiteral("Finheat_order") : QStringLiteral("Preheat_order")));
        list.set(r, LaneOrder, common::LaneOrderLetter(event));
        list.set(r, HeatsInFinal, textOf(event, QStringLiteral("Heats_infinal")));
        list.set(r, TrkField, textOf(event, QStringLiteral("Trk_Field")));
        // When counting reports failure, the "0" defaults written above remain.
        if (common::CountRoundEntriesAndHeats(highestHeat, counted, qint32(eventPtr), indRel, roundLetter, rounds,
                                              b.tables.entries, b.tables.relays)) {
            list.set(r, EntryCount, QString::number(counted));
            list.set(r, HeatCount, QString::number(highestHeat));
        }
    } else {
        // A sub-event takes distance, kind, lanes and order from its own record, but sex and ages
        // from the combined event, which alone supplies them here.
        const db::Row& sub = *subEvent;
        list.set(r, SubEventPtr, QString::number(sub.toLong(QStringLiteral("Mult_ptr"))));
        int count = 0;
        QString kindName;
        common::GetMultiEventKind(textOf(event, QStringLiteral("Event_stroke")), count, kindName, true, b.services);
        // The title starts with the combined event's kind and the sub-event's number in it, as in
        // "<kind>: #3 " followed by the sub-event's own title.
        list.set(r, Title,
                 kindName + QStringLiteral(": #") + QString::number(wholeOf(sub, QStringLiteral("MultiEvent_no")))
                     + QLatin1Char(' ')
                     + common::FormatEventTitle(textOf(event, QStringLiteral("Event_sex")),
                                                float(sub.toDouble(QStringLiteral("Event_dist"))),
                                                textOf(sub, QStringLiteral("Event_stroke")),
                                                int(wholeOf(event, QStringLiteral("Low_age"))),
                                                int(wholeOf(event, QStringLiteral("High_Age"))), divNo,
                                                textOf(sub, QStringLiteral("Res_Meas")), textOf(sub, QStringLiteral("event_note")),
                                                QStringLiteral(" "), QStringLiteral(" "), 4, true, false, false, b.services));
        list.set(r, Distance, sub.toDouble(QStringLiteral("Event_dist")));
        list.set(r, KindCode, textOf(sub, QStringLiteral("Event_stroke")));
        list.set(r, IndRel, QStringLiteral("I"));
        list.set(r, TrkField, textOf(sub, QStringLiteral("Trk_Field")));
        list.set(r, Lanes, textOf(sub, QStringLiteral("Num_finlanes")));
        list.set(r, HeatOrder, textOf(sub, QStringLiteral("Finheat_order")));
        list.set(r, LaneOrder, common::LaneOrderLetter(sub));
        list.set(r, HeatsInFinal, QStringLiteral("1"));
        if (common::CountMultiEventEntriesAndHeats(highestHeat, counted, qint32(eventPtr), subEventPtr,
                                                   b.tables.entryMulti, b.tables.entries)) {
            list.set(r, EntryCount, QString::number(counted));
            list.set(r, HeatCount, QString::number(highestHeat));
        }
    }

    // Replaces the raw distance with the working one. It reads back the kind and distance columns,
    // so both branches above must have filled them first.
    list.set(r, Distance, common::WorkingDistance(list.text(r, KindCode), list.value(r, Distance).toDouble()));

    // The order of the tests matters. An event with status "S" gives its rounds the row state D,
    // so the final has to be caught as Scored before the Done test; its earlier rounds still read
    // Done. RoundsWithResults picks rounds by the words Done and Scored, so a change of wording
    // must be made there too.
    if (status == QLatin1String("N"))
        list.set(r, StatusWord, QStringLiteral("Un-Seeded"));
    else if (roundLetter == QLatin1String("F") && eventStatus == QLatin1String("S"))
        list.set(r, StatusWord, QStringLiteral("Scored"));
    else if (status == QLatin1String("S"))
        list.set(r, StatusWord, QStringLiteral("Seeded"));
    else if (status == QLatin1String("D"))
        list.set(r, StatusWord, QStringLiteral("Done"));
}

// Adds the rounds of one event that its status has reached: the first in all cases, a later one
// only when the round before it is done. With three rounds, status "2" lists the preliminary as
// done and the semi-final as seeded but no final; status "B" lists both as done and the final as
// not seeded.
void AddEventRoundRows(qint32& rowCount, const QString& s, int rounds, qint32 subEventPtr, const QString& sessionRound,
                       const db::Row& event, const db::Row* subEvent, const RunListBuild& b)
{
    // The sub-event record is passed on only with a positive pointer; the multi-round cases below
    // pass 0, since a sub-event is listed as a single final.
    auto add = [&](const char* round, const char* notSeeded, const char* seeded, qint32 pointer) {
        AddRunEventListRow(QString::fromLatin1(round), s, rowCount, rowStatus(s, notSeeded, seeded), sessionRound,
                           pointer, event, pointer > 0 ? subEvent : nullptr, b);
    };
    // Each later round carries its own pair of codes, not seeded and seeded, and its set starts
    // with that same pair, so codes of earlier rounds keep it out. A round count outside 1 to 4
    // adds no row.
    switch (rounds) {
    case 1:
        add("F", "U", "1", subEventPtr);
        break;
    case 2:
        add("P", "U", "1", 0);
        if (in(s, "A2B3C4DS"))
            add("F", "A", "2", 0);
        break;
    case 3:
        add("P", "U", "1", 0);
        if (in(s, "A2B3C4DS"))
            add("S", "A", "2", 0);
        if (in(s, "B3C4DS"))
            add("F", "B", "3", 0);
        break;
    case 4:
        add("P", "U", "1", 0);
        if (in(s, "A2B3C4DS"))
            add("Q", "A", "2", 0);
        if (in(s, "B3C4DS"))
            add("S", "B", "3", 0);
        if (in(s, "C4DS"))
            add("F", "C", "4", 0);
        break;
    default:
        break;
    }
}

// Identity of a listed round that survives a reload of the list, unlike its row number. A row
// outside the list, or an empty list, gives a default key.
EventRoundKey EventRoundKeyOf(const GridArray& list, int row)
{
    if (list.rowCount() == 0 || row < list.firstRow() || row > list.lastRow())
        return {};
    return {list.text(row, EventPtr).toLongLong(), list.text(row, SubEventPtr).toLongLong(),
            list.text(row, Round).trimmed()};
}

// Row of the round with this key, or 0 when the list does not have it; 0 cannot be a real row
// because the lists built here start at 1. The list's round letter is trimmed before comparing but
// the key's is taken as given, and case counts.
int FindEventRoundRow(const GridArray& list, const EventRoundKey& key)
{
    if (key.eventPtr <= 0)
        return 0;
    for (int r = list.firstRow(); r <= list.lastRow() && list.rowCount() > 0; ++r) {
        const EventRoundKey here = EventRoundKeyOf(list, r);
        if (here.eventPtr == key.eventPtr && here.subEventPtr == key.subEventPtr && here.roundLetter == key.roundLetter)
            return r;
    }
    return 0;
}

void WritePlaceholderRow(GridArray& list)
{
    list.redim(1, 1, 0, RunEventListLastColumn);
    // The values are matched to columns by position, starting at column 0. Moving or inserting a
    // column in RunListColumn means moving the value here as well.
    const QVariant values[] = {false, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                               QStringLiteral("Heats"), QStringLiteral("No events this session"), QStringLiteral("0"),
                               QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("100"), QStringLiteral("1"),
                               QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("N"), QStringLiteral("8"),
                               QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("0"),
                               QStringLiteral("0"), false, false, QStringLiteral("0"), QStringLiteral("T")};
    for (int c = 0; c < int(std::size(values)); ++c)
        list.set(1, c, values[c]);
}

// Fills the list for one session, in the session's own order, or for the whole meet when
// listedSession is 0, sorted by event. Whatever the list held before is discarded.
void LoadSessionEventList(db::Database& meet, qint32 listedSession, GridArray& list,
                          const common::MeetServices& services, bool shortTitles)
{
    // Written before the tables are read, so the list is already usable if reading throws or no
    // round qualifies.
    WritePlaceholderRow(list);
    const RunEventListTables tables = RunEventListTables::load(meet, listedSession);
    GridArray rows;
    // The build holds the working grid by reference, so the resizing done later is seen by the row
    // functions.
    const RunListBuild build{rows, tables, services, shortTitles};
    qint32 rowCount = 0;

    auto roundsOf = [](const db::Row& event) { return int(qint16(wholeOf(event, QStringLiteral("Event_rounds")))); };

    if (listedSession != 0) {
        if (!tables.events.empty() && !tables.sessionItems.empty()) {
            // Looks events up by pointer while the items are walked in session order. The map
            // points into tables.events, which must not change while it is in use.
            QHash<qint64, const db::Row*> events;
            for (const db::Row& event : tables.events)
                events.insert(event.toLong(QStringLiteral("Event_ptr")), &event);
            // Sized by the number of items. Items whose event is gone, or whose round is not
            // reached yet, leave rows unused; the final cut removes them.
            rows.redim(1, int(tables.sessionItems.size()), 0, RunEventListLastColumn);
            for (const db::Row& item : tables.sessionItems) {
                const db::Row* event = events.value(item.toLong(QStringLiteral("Event_ptr")));
                // A session item can outlive its event; such an item is passed over.
                if (!event)
                    continue;
                const qint64 multPtr = item.toLong(QStringLiteral("Multi_ptr"));
                // Without a sub-event pointer the item schedules a round of the event itself, and
                // the event's own status applies.
                if (multPtr <= 0) {
                    AddEventRoundRows(rowCount, textOf(*event, QStringLiteral("Event_stat")), roundsOf(*event), 0,
                                      textOf(item, QStringLiteral("Sess_rnd")), *event, nullptr, build);
                    continue;
                }
                const qint64 eventPtr = event->toLong(QStringLiteral("Event_ptr"));
                const db::Row* sub = nullptr;
                for (auto it = firstWith(tables.eventMulti, QStringLiteral("Event_ptr"), eventPtr);
                     it != tables.eventMulti.end() && it->toLong(QStringLiteral("Event_ptr")) == eventPtr; ++it) {
                    if (it->toLong(QStringLiteral("Mult_ptr")) == multPtr) {
                        sub = &*it;
                        break;
                    }
                }
                // A sub-event is listed by its own status, not the combined event's, and as one
                // round, the final. An item whose sub-event no longer exists is skipped.
                if (sub)
                    AddEventRoundRows(rowCount, textOf(*sub, QStringLiteral("Event_stat")), 1, qint32(multPtr),
                                      QStringLiteral("F"), *event, sub, build);
            }
        }
    } else if (!tables.events.empty()) {
        // First pass: an upper limit of the rows, since the grid must be sized before it is
        // filled. A combined event, marked "M", counts its sub-events and gets no row of its own.
        int total = 0;
        for (const db::Row& event : tables.events) {
            if (textOf(event, QStringLiteral("Trk_Field")) == QLatin1String("M")) {
                const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));
                for (auto it = firstWith(tables.eventMulti, QStringLiteral("Event_ptr"), eventPtr);
                     it != tables.eventMulti.end() && it->toLong(QStringLiteral("Event_ptr")) == eventPtr; ++it)
                    ++total;
            } else {
                // Counts all rounds although fewer may be listed: a three-round event with status
                // "U" reserves three rows and fills one. The floor of 0 keeps a negative round
                // count from shrinking the total.
                total += std::max(0, roundsOf(event));
            }
        }
        if (total > 0) {
            rows.redim(1, total, 0, RunEventListLastColumn);
            for (const db::Row& event : tables.events) {
                if (textOf(event, QStringLiteral("Trk_Field")) == QLatin1String("M")) {
                    const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));
                    for (auto it = firstWith(tables.eventMulti, QStringLiteral("Event_ptr"), eventPtr);
                         it != tables.eventMulti.end() && it->toLong(QStringLiteral("Event_ptr")) == eventPtr; ++it)
                        AddEventRoundRows(rowCount, textOf(*it, QStringLiteral("Event_stat")), 1,
                                          qint32(it->toLong(QStringLiteral("Mult_ptr"))), QStringLiteral("X"), event,
                                          &*it, build);
                } else {
                    AddEventRoundRows(rowCount, textOf(event, QStringLiteral("Event_stat")), roundsOf(event), 0,
                                      QStringLiteral("X"), event, nullptr, build);
                }
            }
        }
        // The unused rows are cut before sorting so that blank rows do not take part in it. The
        // query's order by event number is not enough, because a row may carry an alternate
        // number; the sort key is built from the number shown.
        if (rowCount > 0) {
            rows.redimPreserve(rowCount);
            common::XArraySort().Sort(rows, SortKey);
        }
    }

    // With no row added, the caller keeps the placeholder instead of an empty grid.
    if (rowCount > 0) {
        rows.redimPreserve(rowCount);
        list = rows;
    }
}

// Picks the layout by height in twips. The limits belong to the larger layout: 7999 is Small, 8000
// is Medium and 10000 is Large.
RunLayout RunLayoutForHeight(int heightTwips)
{
    if (heightTwips < 8000)
        return RunLayout::Small;
    if (heightTwips < 10000)
        return RunLayout::Medium;
    return RunLayout::Large;
}

// Caption above the list, shorter on smaller layouts. In the Medium layout, "Friday" as listed
// session 2 gives "EVENTS - Friday - (Session 2)"; the Small layout has no prefix. Without a
// listed session the number is not used.
QString EventListCaption(const QString& sessionName, const QString& sessionNo, bool sessionListed, RunLayout layout)
{
    // The limit applies to the session name alone, not to the whole caption, and trimming after
    // the cut removes a space left at the cut edge.
    const int cut = layout == RunLayout::Small ? 34 : layout == RunLayout::Medium ? 37 : 42;
    const QString name = sessionName.left(cut).trimmed();
    QString prefix;
    if (layout == RunLayout::Medium)
        prefix = QStringLiteral("EVENTS - ");
    else if (layout == RunLayout::Large)
        prefix = QStringLiteral("EVENT LIST - ");
    QString suffix;
    if (sessionListed)
        suffix = QStringLiteral(" - (Session ") + sessionNo + QLatin1Char(')');
    else
        suffix = layout == RunLayout::Small ? QStringLiteral(" - (No Session)") : QStringLiteral(" - (Session not selected)");
    return prefix + name + suffix;
}

} // namespace velmora::run
