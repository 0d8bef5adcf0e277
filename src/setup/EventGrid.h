#pragma once

#include "common/GridArray.h"
#include "common/ListHelpers.h"
#include "common/MeetServices.h"

#include <QString>
#include <QStringList>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::setup {

// Columns of the events screen's grid array: rows from 1, columns 0 to 22, all texts.
namespace EventGridColumn {
enum : int {
    Number = 0,          // 12 or 12A
    Title = 1,
    Rounds = 2,          // F, P/F, ...
    Status = 3,
    EventPtr = 4,        // "0" in the placeholder row of an empty meet
    FinalsSetup = 5,
    Lanes = 6,
    Advancement = 7,
    HeatAssignment = 8,
    LaneAssignment = 9,
    FinalsHeatOrder = 10,
    PrelimHeatOrder = 11,
    Scored = 12,
    MultiAge = 13,
    EntryFee = 14,
    TrackOrField = 15,   // T, F or M
    LaneRule = 16,       // Std_lanes
    FirstSortKey = 17,   // 17 + the sort choice (0 to 5)
    Last = 22,
};
} // namespace EventGridColumn

// The six sort choices of the screen, by button index.
enum class EventSort : int { EventNumber = 0, Gender = 1, AgeGroup = 2, Distance = 3, EventType = 4, LastEntered = 5 };

// The captions of the seeding codes, indexed by the code's value; entry 0 is "Unknown".
struct SeedingOptionLists {
    QStringList trackAdvance, fieldAdvance, trackHeats, fieldHeats, trackLanes, fieldPositions;

    static SeedingOptionLists load();
    // The caption of a stored code ("2" gives entry 2); "Unknown" for an empty code or one
    // the list has no entry for.
    static QString caption(const QStringList& list, const QString& code);
};

// The heat or flight order of a code for a track ("T") or field ("F") event; "Not applicable"
// for every other event.
QString GetHeatOrderText(const QString& code, const QString& trackOrField);

// Fills one row of the grid array from an Event row. The meet's type decides whether the
// division goes into the distance and type keys (only for divisions by event); the entry fee
// is written with the system's decimal mark.
void FillEventGridRow(common::GridArray& array, int row, const db::Row& event,
                      const SeedingOptionLists& lists, const common::MeetServices& services);

// Rebuilds the array from the Event table, one row per event in pointer order from row 1
// (or the single placeholder row of an empty meet), sorted by the choice.
void BuildEventGridArray(db::Database& meet, common::GridArray& array, const SeedingOptionLists& lists,
                         const common::MeetServices& services, int sortChoice);

// Sorts the rows ascending on the key column of the choice.
void SortEventGridArray(common::GridArray& array, int sortChoice);

// The placeholder row stands alone in an empty list.
bool IsEmptyEventList(const common::GridArray& array);

// The first row holding the event pointer; -1 when none does.
int FindEventRow(const common::GridArray& array, qint64 eventPtr);

using common::DistanceSortKey;

// The lane-order button of the highlighted event.
struct LaneButtonState {
    bool enabled = false;
    QString caption;
};
LaneButtonState LaneButtonFor(const QString& trackOrField, const QString& laneRule);

} // namespace velmora::setup
