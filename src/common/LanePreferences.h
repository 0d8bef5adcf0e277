#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::common {

// The number a cell's text begins with, blanks ignored; 0 when it begins with no number.
double CellNumber(const QString& text);

// --- lane and alley orders (StdLanes, StdAlleys, an event's CustomLanes) ---

// Which orders the lane preferences edit. Custom lanes take precedence and always edit lanes;
// otherwise "L" means standard lanes and anything else standard alleys.
struct LaneOrderTarget {
    QString LaneOrAlley = QStringLiteral("L");
    bool CustomLanes = false;
    qint64 EvtPtr = 0;
    int PreLaneSize = 0; // lanes of the event's first round
    int FinLaneSize = 0; // lanes of its final

    bool alleys() const { return !CustomLanes && LaneOrAlley != QLatin1String("L"); }
    QString table() const;
};

// Column 11 of a row: "Y" when an event uses that many lanes (alleys).
constexpr int LaneUsedColumn = 11;

// Rows 1 to 10 (the order for that many lanes), columns 0 (label) to 11 (used flag), as
// stored: in custom mode the built-in defaults where the event has no row of its own. Cells
// beyond a row's count hold two blanks.
GridArray BuildLaneOrderArray(db::Database& meet, const LaneOrderTarget& target);

// Writes the built-in order (from the middle lane outwards, the lower middle first) into
// columns 1 to n of every row n.
void FillDefaultLaneOrders(GridArray& orders);

// The refusal of a typed cell (empty when accepted): a whole number from 1 to 10.
QString LaneCellRefusal(int row, int column, const QString& text);

// The first row (2 to 10) that gives one lane to two places, or 0.
int FindDuplicateLaneRow(const GridArray& orders);

// Stores the orders in one transaction: every standard row, or in custom mode the rows of the
// event's two lane counts (a count outside 1 to 10 has no row and stores nothing). Cells
// beyond a row's count store 0. Given the orders as the window read them, only the rows changed
// since are written (and an event's count without an order of its own), over the orders read
// inside the write: a row another computer changed too keeps its order; those are counted in
// the result. A failure throws and leaves the tables as they were.
int SaveLaneOrders(db::Database& meet, const LaneOrderTarget& target, const GridArray& orders,
                   const GridArray* read = nullptr);

// --- waterfall start positions and custom alley names (rows 1 to 160) ---

constexpr int RankCount = 160;

// Rows 1 to 160, column 0 the rank, column 1 its start position or, with customAlleys, the
// event's alley name (" " for none).
GridArray BuildPositionArray(db::Database& meet, bool customAlleys, qint64 eventPtr);

// The refusal of a typed waterfall position (empty when accepted): a whole number 1 to 160.
QString WaterfallCellRefusal(int row, const QString& text);

// The first two ranks that share a start position; false when none do.
bool FindDuplicatePositions(const GridArray& positions, int& first, int& second);

// Stores all 160 ranks in one transaction: a position goes into every Waterfall row of its
// rank (a rank without one gets a row), an alley name in capitals into the event's row of the
// rank. Given the ranks as the window read them, only the ones changed since are written, over
// the ranks read inside the write: a rank another computer changed too keeps its value; those
// are counted in the result. Positions that would then give two ranks one position store
// nothing: -1. A failure throws and leaves the tables as they were.
int SavePositions(db::Database& meet, bool customAlleys, qint64 eventPtr, const GridArray& positions,
                  const GridArray* read = nullptr);

} // namespace velmora::common
