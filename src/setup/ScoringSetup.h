#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::db {
class Database;
}

namespace velmora::setup {

// Columns of the points grid of the Scoring Set-up screen; rows 1 to 30 are the places.
namespace ScoringColumn {
enum : int {
    Place = 0,
    MaleIndiv = 1,  // everybody's points when men and women share one table
    MaleRelay = 2,
    FemaleIndiv = 3,
    FemaleRelay = 4,
    Filler = 5,
    Last = Filler,
};
}

constexpr int ScoringPlaces = 30;

// Which point system the screen edits: 1 one standard system for all events, 2 one per
// division, 3 the dual-meet system, 4 the multi-event system.
int ScoringKind(const common::MeetSettingsRecord& settings);

// The divisions offered in the division box: the division cache's rows with an abbreviation,
// columns 0 number, 1 abbreviation, 2 name. Empty (no rows) when there is none.
common::GridArray ScoringDivisionList(const common::GridArray& divisionCache);

// The grid's title for the kind; for kind 2 the division shown.
QString ScoringGridTitle(int kind, const common::GridArray& divisionList, int division);

// The number of the first division whose abbreviation matches the division box's text (cut to
// its first three characters, trimmed), or nothing.
std::optional<int> DivisionOfBoxText(const QString& boxText, const common::GridArray& divisionList);

// Fills `grid` (rows 1 to 30, columns 0 to 5) from the Scoring rows of `division`; points are
// shown in the separator in use. Rows with place 0 or none, of any division, are deleted.
void LoadScoringGrid(db::Database& meet, int division, common::GridArray& grid, const common::SystemFormats& formats);

// Writes all 30 places of `division` from the grid: the "M" rows always, the "F" rows only when
// men and women score differently (otherwise they are left as they are). One transaction:
// either every place is written or nothing is. Given the grid as the window read it, only the
// places changed since are written, over the points read inside the write: a place another
// computer changed too keeps its points; those are counted in the result.
int SaveScoringGrid(db::Database& meet, int division, const common::GridArray& grid, bool maleFemale,
                    const common::SystemFormats& formats, const common::GridArray* read = nullptr);

// A points cell's typed text read as its leading number (blanks skipped, the separator in
// use): the shortest text of a number from 0 to 999, or nothing when it is out of range.
std::optional<QString> ReadPointsEntry(const QString& text, const common::SystemFormats& formats);

// The cell the cursor moves to after an accepted entry ended by a move key: down (Tab, Enter,
// Down) or up (Up, Shift+Tab), wrapping over the visible points columns.
struct GridCell {
    int row;
    int column;
};
GridCell NextPointsCell(GridCell from, bool down, bool maleFemale);

// The built-in individual points (relays score the same) for places 1 onwards: the dual-meet
// table for kind 3; for kinds 1 and 2 the table of `places` (3 to 10 computed; 12, 14, 16, 18
// and 20 listed). Empty when there is none (fewer than 3 places, another number, kind 4).
QList<int> DefaultPoints(int kind, int places);

// Puts the points into every points column of places 1 to 30 (0 past the table's end).
void ApplyDefaultPoints(common::GridArray& grid, const QList<int>& points);

// The places dialog's text read as a whole number; accepted when 1 to 10, 12, 14, 16, 18 or 20.
std::optional<int> ReadPlacesEntry(const QString& text);

// The help text under the points grid.
QString ScoringSetupHelpText();

} // namespace velmora::setup
