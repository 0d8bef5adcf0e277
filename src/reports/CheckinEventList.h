#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "reports/MeetProgramEventList.h"

namespace velmora::db {
class Database;
}

namespace velmora::reports {

// The check-in form filters its list as the meet-program form does: gender, ages, rounds and
// one session or all.
using CheckinListFilters = MeetProgramListFilters;

// The individual event rounds check-in sheets can be made for, as the form's event list (rows
// from 1, the columns of common::EventListColumn, every row unticked, heats counted). Every
// session: each event's rounds, sorted by event number and letter. One session: its items in
// schedule order, each only for its own round, a combined event's sub-event item with the
// sub-event's own status. With nothing to list, the one placeholder row. Database failures
// reach the caller.
void FillCheckinEventList(db::Database& meet, const common::MeetServices& services, const CheckinListFilters& filters,
                          common::GridArray& list);

} // namespace velmora::reports
