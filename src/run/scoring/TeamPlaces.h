#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/PointsByPlace.h"
#include "common/SystemFormats.h"

namespace velmora::db {
class Database;
}

namespace velmora::run {
struct OpenRound;
}

namespace velmora::run::scoring {

struct EventFacts;

// Cross-country and road-race team places: the counting runners of each scoring group are
// numbered 1, 2, 3... in finish order into Ev_score (0 for the others), with the scoring-team
// letter under dynamic team scoring; the round array's points columns follow. False, nothing
// written, when no runner has a place. Database failures reach the caller; run it inside the
// caller's transaction.
bool AssignCrossCountryTeamPlaces(db::Database& meet, OpenRound& round, const EventFacts& event,
                                  const common::MeetSettingsRecord& settings, bool multiUser);

enum class FieldRelayResult { Scored, NoTeams, NoPlacedAthletes };

// Field/Run Relay: teams of each scoring group ranked by the total of their best athletes'
// marks, points by team place shared among the scorers. `teams` becomes the relay team list
// (rows from 1, columns 0 to relay size + 3), `teamCount` its rows. Database failures reach the
// caller; run it inside the caller's transaction.
FieldRelayResult ScoreFieldRunRelay(db::Database& meet, OpenRound& round, const EventFacts& event,
                                    const common::PointsByPlaceTable& table, const common::MeetSettingsRecord& settings,
                                    const common::SystemFormats& formats, bool multiUser, common::GridArray& teams,
                                    int& teamCount);

} // namespace velmora::run::scoring
