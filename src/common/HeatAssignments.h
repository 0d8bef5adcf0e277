#pragma once

#include "common/HeatArray.h"

#include <QString>

#include <optional>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::common {

// The table that holds the rows of a round: Relay for kind "R" (the capital letter only),
// Entrymulti for a combined-event sub-event (multPtr above 0), Entry otherwise.
QString RoundTableName(const QString& kind, qint32 multPtr);

// The row of one athlete or relay in a round's table: a relay by its number and event alone,
// an athlete of a sub-event by the sub-event, any other athlete by the event.
std::optional<db::Row> FindEntryRecord(db::Database& meet, const QString& kind, qint32 athNo, qint32 eventPtr,
                                       qint32 relayNo, qint32 multPtr);

// Takes the athlete or relay of `row` (a row of the round's table as FindEntryRecord gives it;
// nothing: true and no change) out of the round: heat, lane, result and places of the round
// cleared; a scratch from the event's first round sets Scr_stat, one from a later round the
// status "Z" in the round before, neither while the event is unseeded. A scratch from the final
// deletes the athlete's attempts of the final. All or nothing; a failure is shown ("Problem
// updating scratches ") and gives false.
bool ClearScratchedResults(db::Database& meet, const std::optional<db::Row>& row, const QString& roundLetter,
                           int rounds, const QString& kind, bool eventUnseeded, qint32 multPtr, ui::Prompt& prompt);

// Makes the heats and lanes of the heat array the round's assignments: every row with a
// competitor (column 10 above 0) is found in the round's table, or added, made a regular entry
// (not scratched, not alternate) and given the round's heat and lane; relays found or added
// get their relay number in column 22. Then every athlete (column 0) and relay (columns 0 and
// 1: team and letter) of the scratch lists is taken out of the round as ClearScratchedResults
// does. count and highestHeat tell what was written. Everything is written in one transaction:
// on any failure nothing is stored, column 22 is as it was, count and highestHeat are 0, and
// the result is false for the caller to report (`failure`, when given, holds what the write met).
bool SaveHeatAssignments(db::Database& meet, const GridArray& athleteScratches, const GridArray& relayScratches,
                         HeatArray& heats, qint32 eventPtr, qint32& count, int& highestHeat, const QString& kind,
                         const QString& roundLetter, int rounds, bool eventUnseeded, qint32 multPtr,
                         QString* failure = nullptr);

} // namespace velmora::common
