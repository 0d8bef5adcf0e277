#pragma once

#include "crosscountry/CrossCountryLists.h"
#include "reports/LanguageLabels.h"
#include "run/scoring/TeamPlaces.h"

#include <QString>

#include <vector>

namespace velmora::crosscountry {

// What the module's boxes and flags ask of one scored list.
struct ScoredListOptions {
    bool scoresOnly = false;       // the team scores alone
    bool flatHtml = false;         // a flat HTML page instead of a printout
    bool averageMile = false;      // each runner's time per mile
    bool roundUpToSeconds = false;
    bool includeCompNo = false;    // the competitor number column
    bool multipleChutes = false;   // finish order by place, else by chute rank
};

// A race with its team places: the timed runners in finish order and, in the same order, the
// place each counts for his team (0: none) and his scoring-team letter.
struct ScoredRace {
    RaceFacts race;
    std::vector<RaceFinisher> finishers;
    std::vector<run::scoring::TeamPlaceRunner> places;
    int untimed = 0;      // finishers left out for want of a time
    bool refused = false; // two other computers hold the race: nothing read or written
};

// What the list says when the race could not be scored for its lock.
QString RaceHeldElsewhereText();

// The team places of `finishers` as if they ran alone: each takes his position in the list as
// his place; an unknown runner and an exhibition runner (by the statuses read with him) run for
// no team.
std::vector<run::scoring::TeamPlaceRunner> TeamPlacesOf(database::MeetSession& session,
                                                        const std::vector<RaceFinisher>& finishers,
                                                        const RaceFacts& race);

// Scores a cross-country or road race: its rank rows get their team places in Ev_score and the
// scoring-team letters in Team_ltr (cleared first), read and written in one transaction, under
// the race's event lock (refused, with nothing done, while two other computers hold it).
// Another kind of race is read and left unscored. Failures are thrown; nothing is changed then.
ScoredRace ScoreRace(database::MeetSession& session, qint32 eventPtr, bool multipleChutes, bool roundUpToSeconds);

// The dual pairs a race of `gender` is scored by: team numbers of each Dualteams row of that
// gender (every row for a mixed race), in stored order.
std::vector<std::pair<qint64, qint64>> DualPairsOf(database::MeetSession& session, const QString& gender);

// Team scores alone are only for a cross-country or road race: otherwise "Can only score events
// set-up as Cross Country or Road Race." is told and true returned.
bool RefuseScoresOnly(database::MeetSession& session, qint32 eventPtr);

// Scores the race and writes the lines of its scored list into resultsplain, with the
// parameters row: Written, or the outcome that stopped it (told). Failures are thrown.
ListOutcome WriteScoredList(database::MeetSession& session, qint32 eventPtr, const QString& eventTitle,
                            const ScoredListOptions& options, const reports::MainLanguageLabels& labels, int paperSize,
                            QString* eventNumberText = nullptr);

// "List and Team Scores": scores the race, then lists its runners with their team places and
// the team scores (by places for cross country, by times for a road race), or the team scores
// alone. In a dual meet each pair of teams is scored after them as a race of its own. Printed,
// or with flatHtml written as a flat HTML page. Refused ("Can only score events set-up as Cross
// Country or Road Race.") for team scores alone of another kind of race.
ListOutcome ListAndScore(database::MeetSession& session, qint32 eventPtr, const QString& eventTitle,
                         const ScoredListOptions& options, ListPrint& print);

} // namespace velmora::crosscountry
