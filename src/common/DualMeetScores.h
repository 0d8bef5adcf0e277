#pragma once

#include "common/Decimal.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

namespace velmora::common {

// Whether an event's places count in a dual meet's score, by its Event_Type: a cross-country or
// road race (the type begins with C or R) is scored on its own and counts in none. The run
// screen's scoring and the score reports ask this of every event they add.
bool CountsInDualScore(const QString& eventType);

// Scores every pair of teams of the Dualteams table afresh from the final places, over the events
// of `dualEvents` (the DualMeetEventArray: rows 1 to n, columns 0 Event_ptr, 1 Ind_rel, 2 Event_sex,
// 3 heats run fastest first, 4 the division whose points apply). Within a pair the two teams'
// athletes or relays take dual places 1, 2, 3... in the order of their places and earn the points
// of those places; tied places share their points.
//
// `pairScores` becomes the DualMeetScoreArray: one row per Dualteams row, columns 0 gender,
// 1 A team name, 2 A score, 3 B team name, 4 B score, 5 A team number, 6 B team number. Scores
// are exact decimals (Decimal), taken to ten decimals at the end so that shares of a tie add up
// to whole points again.
//
// False without a message, `pairScores` untouched, when there are no pairs; false after the
// message "Error getting dual meet scores: " when something failed.
bool ComputeDualMeetScores(const GridArray& dualEvents, GridArray& pairScores, db::Database& meet,
                           const MeetServices& services, ui::Prompt& prompt);

// A pair's score as the reports show it: cut (not rounded) to hundredths. The cell holds a
// Decimal or a number text.
Decimal DualScorePoints(const QVariant& cell);
// Its text: the plain number with two decimals in the separator in use (45.5 gives "45.50").
QString DualScorePointsText(const Decimal& points, const SystemFormats& formats);

} // namespace velmora::common
