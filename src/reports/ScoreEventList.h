#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::reports {

// The events a score report may use, for the grid of the score report screen: the final round
// of every event that is not a cross-country or road race (once the round before it is done),
// in event-number order, every row unticked, entries not counted (rows from 1, the columns of
// common::EventListColumn). The age boxes limit the list to events whose whole range lies inside
// theirs (a blank or 0 high box is 109; a low age above the high age filters nothing). With
// nothing to list, the one placeholder row "No Non-CC/RR events available" (event pointer "0").
void BuildScoreEventList(db::Database& meet, const common::MeetServices& services, const QString& lowAge,
                         const QString& highAge, common::GridArray& list);

} // namespace velmora::reports
