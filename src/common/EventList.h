#pragma once

#include "common/MeetServices.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::common {

class GridArray;

// The statement that selects the events an event list's filters pick, in event order, with its
// bound values: of the kinds asked for, of one gender ("F" or "M"; empty for both) and, unless
// the range is turned round or the whole 0 to 109 (a high age of 0 counts as 109), within the
// ages.
struct EventFilterQuery {
    QString sql;
    QVariantList params;
};
enum class ListedEventKinds { All, IndividualOnly };
EventFilterQuery FilteredEventsQuery(const QString& gender, qint64 lowAge, qint64 highAge,
                                     ListedEventKinds kinds = ListedEventKinds::All);

// A field of an event row read as the event lists read a number: empty or unreadable is 0.
qint64 EventListNumber(const db::Row& row, const QString& field);
// The lane order letter of an event's Std_lanes rule: "A" for rule 1 (or none) to "G" for 7,
// empty for any other rule. Every list of event rounds shows it this way.
QString LaneOrderLetter(const db::Row& event);

// The event-list array of the choosing screens: rows from 1, columns 0 to 29, one row per
// event round (and per sub-event of a combined event).
namespace EventListColumn {
enum : int {
    Tick = 0,          // Boolean, false when added
    ShownNumber = 1,   // 12A, or the alternate number
    Round = 2,         // P, Q, S or F
    StatusWord = 3,    // Un-Seeded, Seeded, Done, Scored
    ListKind = 4,      // Heats or Perf
    Title = 5,
    EventPtr = 6,
    Rounds = 7,
    EventGender = 8,
    Distance = 9,
    KindCode = 10,
    IndRel = 11,
    EventStatus = 12,  // the Event_stat passed in
    RoundStatus = 13,  // N, S or D
    Lanes = 14,
    LaneOrder = 15,
    HeatOrder = 16,
    HeatsInFinal = 17,
    Entries = 18,
    Heats = 19,
    DivisionAbbr = 20,
    Scored = 21,       // Boolean
    LowAge = 22,
    HighAge = 23,
    MultiAge = 24,     // Boolean
    DivisionNo = 25,
    EventSex = 26,
    RelaySize = 27,
    MeasureOrSubEvent = 28,
    SortKey = 29,
};
} // namespace EventListColumn

// The rows a build reads besides the event: entries and relays ordered by Event_ptr, the
// session items of all sessions ordered by Sess_order and, for combined events, the
// Entrymulti rows ordered by Mult_ptr.
struct EventListTables {
    std::vector<db::Row> entries;
    std::vector<db::Row> relays;
    std::vector<db::Row> sessionItems;
    std::vector<db::Row> multiEntries;

    // Reads them from the meet database as the choosing screens do.
    static EventListTables load(db::Database& meet);
};

// Adds the rounds of one event that the switches choose, one row each. rowCount is the last
// row used and advances with each row. rounds 1 to 4 list rounds; any other lists nothing.
// listKind "H" is a heat list, anything else a performance list. subEventPtr is used only
// for a one-round event (a sub-event handed in as such). roundFilter "X" keeps every round
// the switches choose; a round letter keeps only that round. With countEntries on, event rows
// carry their numbers of entries and heats (sub-event rows always do). The services give the
// meet's settings, divisions, labels and decimal mark.
void BuildEventList(qint32& rowCount, const QString& eventStatus, int rounds, const QString& listKind,
                    const db::Row& event, GridArray& list, const EventListTables& tables,
                    bool allRounds, bool round1Only, bool finalsOnly, bool prelimsOnly,
                    qint32 subEventPtr, const QString& roundFilter, bool countEntries,
                    const MeetServices& services);

// As BuildEventList, and a sub-event pointer of 1 or more adds the row of that sub-event
// (the current Eventmulti row, subEvent) of the combined event; minus m adds the combined
// event's own row showing the alternate number of its sub-event m.
void BuildEventListMulti(qint32& rowCount, const QString& eventStatus, int rounds,
                         const QString& listKind, const db::Row& event, GridArray& list,
                         const db::Row* subEvent, const EventListTables& tables, bool allRounds,
                         bool round1Only, bool finalsOnly, bool prelimsOnly, qint32 subEventPtr,
                         const QString& roundFilter, bool countEntries, const MeetServices& services);

// The columns a reader takes an event round from; every caller uses these.
struct EventRoundColumns {
    int status = EventListColumn::EventStatus;
    int eventPtr = EventListColumn::EventPtr;
    int round = EventListColumn::Round;
    int indRel = EventListColumn::IndRel;
    int rounds = EventListColumn::Rounds;
    int shownNumber = EventListColumn::ShownNumber;
    int title = EventListColumn::Title;
    int scored = EventListColumn::Scored;

    constexpr bool operator==(const EventRoundColumns&) const = default;
};

// Reads the event round of a list row back: unseeded when the status is exactly "U", the
// round's name in the report language by its letter. False when the row cannot be read (a
// row outside the list, an event key or round count that is no number, a missing label);
// the values read before the failure keep what they got, and the label is " " once every
// value has been read.
bool GetEventRoundFromList(int row, const GridArray& list, bool& unseeded, qint32& eventPtr,
                           QString& roundLetter, QString& indRel, int& rounds, QString& roundLabel,
                           QString& shownNumber, QString& title, bool& scored, const MeetServices& services,
                           const EventRoundColumns& columns = {});

// The printed word for finals alone, in the report language. A missing label throws.
QString GetFinalsLabel(const MeetServices& services);

// The ticks of the lists the choosing screens (seeding menu, results, meet program) show in
// their tick grids: rows from 1, the tick in column 0, the event pointer in column 6. A list
// with nothing to offer holds one placeholder row ("No events match filter criteria") whose
// event pointer is "0": it stands for no round, is never ticked and never reaches a builder.
bool IsEventListPlaceholder(const GridArray& list);
// Whether a row is a ticked event round: ticked, and with an event behind it.
bool IsTickedRound(const GridArray& list, int row);
// Select All: `tick` runs for every row (by default it ticks the row); nothing for the placeholder.
void TickAllRounds(GridArray& list, const std::function<void(int row)>& tick = {});

} // namespace velmora::common
