#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::database {
class MeetSession;
}
namespace velmora::ui {
class Prompt;
}

namespace velmora::run::scoring {

// Columns of the team standings.
namespace StandingColumn {
enum : int {
    TeamNo = 0,
    Name = 1,
    Points = 2,  // Single
    Place = 3,
    ShortName = 4, // the abbreviation when the team has no short name
    Abbr = 5,
    Gender = 6,  // "F" or "M"
    TeamA = 7,   // dual meets: the team is its pairing's team A
};
}

// The team standings as the meet stands: the one source of the run screen's team-score panel and
// of the scoreboard's team-score pages, so that the two show the same totals.
//
// In a dual or double dual meet the teams score by pairings: each stored pairing of `gender`
// (every pairing, in their stored order, when `gender` is empty) gives two rows, its leading team
// first with its points cut to hundredths and place 1, the other with place 2 (1 when level), over
// the completed, scoring events of `eventList` (the run screen's list; all events when null)
// through the highest-numbered scored event when the meet counts through the current event. In
// other meets every team with points stored with its entries and relays over all events of the
// gender (of `division` where divisions are kept by event) gets a row, best first.
//
// `throughEvent`: the last event number counted in a dual meet, else 0. False when nothing is
// scored yet (no team has points, no event of the list is scored or no pairing is stored); a
// failure is told through `prompt`.
bool TeamStandings(common::GridArray& standings, int& throughEvent, const QString& gender, int division,
                   const common::GridArray* eventList, database::MeetSession& session, ui::Prompt& prompt);

} // namespace velmora::run::scoring
