#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QString>
#include <QVector>

#include <functional>

namespace velmora::db {
class Database;
}

namespace velmora::run::scoring {

// The combined event's status after one of its sub-events was scored: "S" when every sub-event
// is done and the event scores, "A" when every one is done and it does not, "1" otherwise.
QString CombinedEventStatus(const common::GridArray& subEvents, bool scoreEvent);

// The points of each standings row (index 0 is row 1) by its place for points (column T + 14):
// places 1 to 30 earn the points of the place; rows of one place and one order key share the
// points of the places they cover, divided exactly (places past 30 are worth nothing).
QVector<float> CombinedStandingsPoints(const common::GridArray& standings, int totalColumn, int keyColumn,
                                       const std::function<float(int place)>& pointsOf);

// Writes the standings into the combined event's Entry rows: totals and places, and the points
// (every row's Ev_score 0 while `points` is empty). Athletes without an Entry row are passed
// over. Database failures reach the caller; run it inside the caller's transaction.
void StoreCombinedStandings(db::Database& meet, qint32 eventPtr, common::GridArray& standings, int totalColumn,
                            const QVector<float>& points, bool multiUser);

// The standings of a combined event from the points stored with its sub-events' results: one row
// per athlete with a result, five columns per sub-event (mark, converted field mark, points,
// age-graded mark, percent), the total in column 5n + 1 and the sort key in 5n + 2, highest
// total first; athletes without points dropped (row 1 always stays). Empty when the event has
// no sub-events or no results. Database failures reach the caller.
common::GridArray BuildMultiEventStandings(db::Database& meet, qint32 eventPtr, const QString& kindCode,
                                           const common::MeetServices& services);

} // namespace velmora::run::scoring
