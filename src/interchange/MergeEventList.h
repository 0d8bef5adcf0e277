#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::common {
class MeetServices;
} // namespace velmora::common

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// Which rounds the Merge Results chooser lists.
enum class MergeRounds { Completed = 0, Seeded = 1, PartiallyCompleted = 2 };
// Which events it lists by their gender: women's, men's, or all (mixed ones only under all).
enum class MergeGender { Female, Male, Both };

// The round a merge of completed results carries for an event of `rounds` rounds and status
// code `status`: the final when the last round is done or the event scored, else the last round
// done; empty when no round is done (unseeded, seeded, or rounds outside 1 to 4).
QString GetCompletedRound(int rounds, const QString& status);
// The round seeded now ("1" to "4" by rounds), as GetCompletedRound with the seeded codes.
QString GetSeededRound(int rounds, const QString& status);
// Whether an entry (a relay of a relay event) of the event holds a time or mark above 0 in the
// round: the partial-results test.
bool RoundHasAnyResult(db::Database& meet, qint64 eventPtr, const QString& indRel, const QString& round);

// Columns of the chooser's rows beyond those the export reads (MergeResultsExport.h).
namespace mergelist {
constexpr int EventNumber = 1; // number and letter
constexpr int Status = 3;      // "Scored", "Seeded", "Part Done" or "Done"
constexpr int Title = 4;
constexpr int StatusCode = 8;
constexpr int Mode = 9;        // "D" completed, "S" seeded or partial
constexpr int Hidden = 12;     // never shown; the current column after a click
constexpr int LastColumn = 12;
} // namespace mergelist

// Fills the chooser's rows (rows from 1, columns 0 to 12, nothing ticked): with session key 0
// every event of the gender in number order, one row each at the round the choice offers; with
// a session its items in session order, each listed when its round is the one offered (an item
// of a combined-event sub-event as a final, under Completed only). Nothing offered: the one row
// "No events match filter criteria" with event pointer "0". Values are bound.
void LoadMergeEventList(db::Database& meet, const common::MeetServices& services, qint64 sessionKey,
                        MergeGender gender, MergeRounds rounds, common::GridArray& list);

} // namespace velmora::interchange
