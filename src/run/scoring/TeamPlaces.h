#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/PointsByPlace.h"
#include "common/SystemFormats.h"

#include <QChar>
#include <QHash>
#include <QString>

#include <vector>

namespace velmora::db {
class Database;
}

namespace velmora::run {
struct OpenRound;
}

namespace velmora::run::scoring {

struct EventFacts;

// A placed runner of a cross-country or road race, as the team places see him.
struct TeamPlaceRunner {
    qint64 place = 0;
    qint64 team = 0;   // 0: no team
    qint64 group = 0;  // age-group number × 1000 + division-group number
    QString teamText;  // the team abbreviation shown for the runner
    // Decided: the team place (0 when the runner does not count) and the scoring-team letter.
    int teamPlace = 0;
    QChar letter = u' ';
};

// The rule of the race: its kind ("C" cross country, otherwise road race), the meet's
// cross-country settings and the road race's scorers per team (its Relay_size).
struct TeamPlaceRules {
    bool crossCountry = true;
    bool dynamic = false;
    int scorers = 0;
    int displacers = 0;
    int minimum = 0;
    bool nonTeamDisplace = false;
    int roadScorers = 0;
};
TeamPlaceRules TeamPlaceRulesOf(const QString& eventType, int relaySize, const common::MeetSettingsRecord& settings);

// An exhibition runner (his or his team's status "X", a foreign runner when the meet treats
// them as exhibition) runs for no team. Unknown athletes and teams count as ordinary runners.
bool IsExhibitionRunner(db::Database& meet, qint64 team, qint64 athNo, const common::MeetSettingsRecord& settings);
// The same of the statuses already read: the athlete's Ath_stat and his team's Team_stat ("" for
// an athlete or team that is not there).
bool IsExhibitionStatus(const QString& athleteStatus, const QString& teamStatus,
                        const common::MeetSettingsRecord& settings);

// Decides who counts for his team and numbers the counting runners 1, 2, 3... in place order
// within each scoring group. Exhibition runners must come with team 0 and the unattached team
// text. The runners keep their order; runners sharing a place get consecutive team places.
void DecideCrossCountryTeamPlaces(std::vector<TeamPlaceRunner>& runners, const TeamPlaceRules& rules);

// The team places Score gives the placed runners of a race's round array, decided from the
// meet without writing anything: each runner with his row of the array, his athlete number, his
// team place (0 when he does not count) and his scoring-team letter. In the array's order.
struct RoundTeamPlace {
    int row = 0;
    qint64 athNo = 0;
    int teamPlace = 0;
    QChar letter = u' ';
};
std::vector<RoundTeamPlace> DecideRoundTeamPlaces(db::Database& meet, const OpenRound& round, const EventFacts& event,
                                                  const common::MeetSettingsRecord& settings);

// The same places shown in the round array as Score shows them, for a list of the race that
// does not score it: the points columns hold each runner's team place, blank for the others.
// The scoring-team letters, by athlete number, are returned. Nothing is written.
QHash<qint64, QChar> ShowRoundTeamPlaces(db::Database& meet, OpenRound& round, const EventFacts& event,
                                        const common::MeetSettingsRecord& settings);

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
