#pragma once

#include "common/HeatArray.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::common {

// The lowest and highest lane of the first `count` entries of a lane order (entry k of the
// order at index k - 1). The lowest starts at 10, not at the order's largest lane, and the
// highest at 0. False when the order has fewer entries than `count` or one is no number.
bool GetLaneRange(int& lowestLane, int& highestLane, const QStringList& laneOrder, int count);
bool GetLaneRange(int& lowestLane, int& highestLane, const QList<int>& laneOrder, int count);

// What every blank row of a round carries: the round's identity as LoadRoundHeats wrote it
// into the occupied rows, its printed name, and the caller's two flag columns (25 and 26 on
// the run screen), which get false only when setFlags is on.
struct EmptyLaneRound {
    qint32 eventPtr = 0;
    QString eventNumber;
    QString indRel;
    QString title;
    QString round;
    QString roundLabel;
    int flagColumn1 = HeatColumn::Disqualified;
    int flagColumn2 = HeatColumn::Exhibition;
    bool setFlags = false;
};

// Adds a blank row at the end of the heat array for every heat-and-lane pair of the ranges
// that no row holds yet (rowCount rows are searched, all of the array's rows once it is above
// 0), raising rowCount for each. The array is not sorted: callers sort on the key column.
// False when a heat or lane cell of a row is no number or the array has no columns; the rows
// added before stay and are counted.
bool AddEmptyLaneRows(int firstHeat, int lastHeat, int lowestLane, int highestLane, qint32& rowCount,
                      HeatArray& heats, const EmptyLaneRound& round);

// The seeding engine's table of status codes and their ranks: rows 1 to 11, columns 0 to 2,
// one-character texts. True when every cell is written.
bool InitStatusCodeTable(GridArray& table);

// Leaves the heat array with a single row in heat 1, lane 1 (key HeatSortKey(1, 1)) that carries the
// round's identity and no competitor, for a round nobody holds a heat in. Its other cells are
// empty. A failure is shown ("Problem creating an empty heat one") and gives false.
bool CreateEmptyHeatOne(HeatArray& heats, int lastColumn, const QString& round,
                        const QString& eventNumber, const QString& title, qint32 eventPtr,
                        const QString& indRel, ui::Prompt& prompt);

// Adds the printed height of a relay's eight leg names to a running height in lines. On a
// one-column sheet legs 1-4 and 5-8 are a line of 0.89 each; on wider sheets each pair of legs
// is a line of 1. A line counts when any of its names is not blank.
void AddRelayNameLines(float& height, int sheetColumns, const std::array<QString, 8>& legNames);

} // namespace velmora::common
