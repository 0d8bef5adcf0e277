#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::common {

// Totals the points stored with the entries and relays of the selected events per team and
// places the teams. The selection follows the meet settings: events numbered up to
// `highestEvent` (thrucurrentevt_teamscore), of `gender` (useeventsex_teamscore), of `division`
// (meet type 2 only); in a dual meet (meet styles 2 and 3) only events that CountsInDualScore.
// `scores` becomes a new TeamScoresArray: rows 1 to N, columns 0 team
// number, 1 team name, 2 total, 3 place, and with `shortNames` 4 short name and 5 abbreviation
// in capitals; best total first. `scoredEvents` counts the selected events whose status is "S".
// False when no team has points, or after the message "Error getting team scores: ".
bool ComputeTeamScores(qint32 highestEvent, const QString& gender, int division, GridArray& scores,
                       int& scoredEvents, bool shortNames, db::Database& meet, const MeetServices& services,
                       ui::Prompt& prompt);

} // namespace velmora::common
