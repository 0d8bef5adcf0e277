#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QHash>
#include <QString>

#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::run {

// The run screen's own list of event rounds: rows from 1, columns 0 to 24. Navigation, the
// round opener, the status colours and the cross-country choice read it by these columns.
namespace RunListColumn {
enum : int {
    Flag = 0,          // false when added
    ShownNumber = 1,   // 12A, or the alternate number
    Round = 2,         // P, Q, S or F
    StatusWord = 3,    // Un-Seeded, Seeded, Done, Scored
    HeatsWord = 4,     // "Heats"
    Title = 5,
    EventPtr = 6,
    Rounds = 7,
    EventGender = 8,
    Distance = 9,
    KindCode = 10,
    IndRel = 11,
    EventStatus = 12,  // Event_stat as passed in
    RowStatus = 13,    // N, S or D
    Lanes = 14,
    LaneOrder = 15,
    HeatOrder = 16,
    HeatsInFinal = 17,
    EntryCount = 18,
    HeatCount = 19,
    Flag2 = 20,        // false when added
    Scored = 21,       // Boolean
    SubEventPtr = 22,
    TrkField = 23,
    SortKey = 24,
};
} // namespace RunListColumn

constexpr int RunEventListLastColumn = 24;

// The rows the list is built from, read once per load.
struct RunEventListTables {
    std::vector<db::Row> events;       // ordered by event number and letter
    std::vector<db::Row> eventMulti;   // ordered by Event_ptr, Mult_ptr
    std::vector<db::Row> entries;      // ordered by Event_ptr
    std::vector<db::Row> relays;       // ordered by Event_ptr
    std::vector<db::Row> entryMulti;   // ordered by Mult_ptr
    std::vector<db::Row> sessionItems; // of the listed session (or all) in schedule order
    // The first session item of an event, sub-event and round: "eventPtr/multPtr/ROUND".
    QHash<QString, int> firstItem;

    // Session items of one session when listedSession is above 0, else of all sessions.
    // Database failures reach the caller.
    static RunEventListTables load(db::Database& meet, qint32 listedSession);
};

// What a row build needs besides the event.
struct RunListBuild {
    common::GridArray& list;
    const RunEventListTables& tables;
    const common::MeetServices& services;
    bool shortTitles = false; // small or medium layout: the short age-group form
};

// Adds the rows of one event (subEvent null) or one combined-event sub-event, as far as its
// status has reached its rounds. sessionRound "X" lists every reached round; a round letter
// only that round.
void AddEventRoundRows(qint32& rowCount, const QString& eventStatus, int rounds, qint32 subEventPtr,
                       const QString& sessionRound, const db::Row& event, const db::Row* subEvent,
                       const RunListBuild& build);
void AddRunEventListRow(const QString& roundLetter, const QString& eventStatus, qint32& rowCount,
                        const QString& rowStatus, const QString& sessionRound, qint32 subEventPtr,
                        const db::Row& event, const db::Row* subEvent, const RunListBuild& build);

// Which round a row of the list lists: the event, the combined event's sub-event (0 for none)
// and the round letter. An empty key (event 0) for a row outside the list.
struct EventRoundKey {
    qint64 eventPtr = 0;
    qint64 subEventPtr = 0;
    QString roundLetter;
};
EventRoundKey EventRoundKeyOf(const common::GridArray& list, int row);

// The row that lists the round of `key`; 0 when none does.
int FindEventRoundRow(const common::GridArray& list, const EventRoundKey& key);

// Row 1 of a list that has nothing to show.
void WritePlaceholderRow(common::GridArray& list);

// Refills the list with the rounds of one session in its order (listedSession above 0) or of
// all events in event order; the placeholder row when nothing is listed. Database failures
// reach the caller, the list then holding the placeholder row.
void LoadSessionEventList(db::Database& meet, qint32 listedSession, common::GridArray& list,
                          const common::MeetServices& services, bool shortTitles);

enum class RunLayout { Small, Medium, Large };

// The layout class of a window height in twips.
RunLayout RunLayoutForHeight(int heightTwips);

// The event grid's caption for the listed session.
QString EventListCaption(const QString& sessionName, const QString& sessionNo, bool sessionListed, RunLayout layout);

} // namespace velmora::run
