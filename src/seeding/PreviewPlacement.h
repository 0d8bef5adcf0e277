#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"

#include <QDate>
#include <QString>

#include <vector>

namespace velmora::db {
class Row;
}
namespace velmora::database {
class MeetSession;
}

namespace velmora::seeding {

// Placing athletes and relay teams into the preview's heat array: the eligible list below the
// grid, filling an open lane, drops from the list and inside the grid, row colours and tips.

// Columns of the eligible list (rows from 1, every cell a text).
namespace EligibleColumn {
enum : int {
    Position = 0, // "1", "2", … in list order
    HeatLane = 1, // "2/5" while the athlete stands in the round
    CompNo = 2,
    Name = 3,     // exactly 30 characters
    AgeText = 4,
    Abbr = 5,
    TeamName = 6, // a relay list's short name, exactly 16 characters
    InRound = 7,  // "Y" or "N"
    Number = 8,   // Ath_no, or Team_no for a relay list
    RegNo = 9,
};
}
inline constexpr int EligibleLastColumn = 9;

// What the preview reads of the round's Event row.
struct PreviewEventFacts {
    bool found = false;
    int lowAge = 0;
    int highAge = 109;
    bool multiAge = false;
    QString gender = QStringLiteral("X"); // M, F or X
};
PreviewEventFacts ReadPreviewEvent(database::MeetSession& session, qint64 eventPtr);

// The athletes who fit the event, by last, first name and initial: its sex, its ages (age-ups
// lower the low age to 0) or, with division birth-date ranges and a division, the division's
// dates; one team when teamFilter is above 0. With age-ups, widenToToday lets the range run to
// today instead of the division's last birth date.
std::vector<db::Row> EligibleAthletes(database::MeetSession& session, const PreviewEventFacts& event, int teamFilter,
                                      int divNo, bool ageUps, bool widenToToday, const QDate& today);

enum class EligibleBuild { Built, NoEvent, RelaysMenuOnly, NoTeams, NoAthletes };
// Builds the eligible list of the round anew: athletes of the event (individual) or every team
// of the meet (relay), each marked "Y" with heat and lane when it stands in the round. `message`
// gets what the user is told when nothing was built (empty for NoTeams).
EligibleBuild BuildEligibleAthleteArray(common::GridArray& list, database::MeetSession& session,
                                        const common::HeatArray& heats, int teamFilter, int divNo, bool ageUps,
                                        const QDate& today, QString* message);

// The refusal when an open lane is double-clicked and nobody fits: "No athletes found !" or
// "No athletes found for Team !".
QString NoAthletesForLaneMessage(int teamFilter, const QString& teamWord);

// What the preview knows of the round when it places someone.
struct PlacementContext {
    QString kind = QStringLiteral("I"); // "I" or "R"
    int numRnds = 1;
    QString trkField = QStringLiteral("T");
    QString evName; // the event kind code
};

enum class Placement { Refused, Unchanged, Placed, Moved };

// Keeps the Heat/Lane text of the listed athlete of grid row `row` in step with his place.
void UpdateEligibleHeatLane(common::GridArray* list, const common::HeatArray& heats, int row);

// Double-click on open lane `row` of an individual event, athlete `athNo` chosen: an athlete
// already in the round moves into that lane; anyone else is written in with his team, seed
// mark and listing, and comes off the scratch list. `list` may be null (list not built).
Placement FillEmptyLane(database::MeetSession& session, common::HeatArray& heats, int row, qint64 athNo,
                        const PlacementContext& context, common::GridArray& athleteScr, common::GridArray* list);

// A name of the eligible list (row `listRow`) dropped on grid row `target`: refused unless the
// lane is open and the athlete not yet in the round; a relay takes the team's first free
// letter (refused when A to Z are all taken). `refusal` gets a text for the user when one is due.
Placement DropListEntry(database::MeetSession& session, common::HeatArray& heats, int target, common::GridArray& list,
                        int listRow, const PlacementContext& context, common::GridArray& athleteScr,
                        common::GridArray& relayScr, QString* refusal = nullptr);

// A grid row dropped on another: the two change places unless the target holds the dragged
// occupant itself. `list` (individual events with the list shown) follows the move.
Placement DropGridRow(common::HeatArray& heats, int source, int target, const QString& kind,
                      common::GridArray* list);

// Background of a grid row as a Windows colour value (blue in the high byte): open lanes
// white, odd heats light yellow, even heats light cyan.
unsigned PreviewRowColour(const common::HeatArray& heats, int row);
// Background of an eligible list row: yellow for one in the round, else white.
unsigned EligibleRowColour(const common::GridArray& list, int row);
// The tip of a grid column (array column numbers).
QString PreviewCellTip(int arrayColumn, const QString& kind);
QString EligibleCellTip(const QString& kind);

} // namespace velmora::seeding
