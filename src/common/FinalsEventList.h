#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QString>

#include <functional>
#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::common {

// The one row of an event list with nothing to offer (the columns of EventListColumn): the
// title in column 5 and event pointer "0", which no click, Select All or builder takes as an
// event round.
void WriteEventListPlaceholder(GridArray& list, const QString& title);

// The event list of the screens that act on finals (score reports, advancers): of `events`, in
// their order, those `take` accepts, each with its final's row once the round before it is done
// (a one-round event always), entries not counted, nothing ticked, sorted by the list's sort
// key. With no row, the placeholder with `placeholderTitle`. The array is sized once for the
// rounds of all events and shrunk once.
void BuildFinalsEventList(db::Database& meet, const MeetServices& services, const std::vector<db::Row>& events,
                          const std::function<bool(const db::Row& event)>& take, const QString& placeholderTitle,
                          GridArray& list);

} // namespace velmora::common
