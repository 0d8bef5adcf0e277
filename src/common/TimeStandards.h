#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"

namespace velmora::common {

// The TimeStandardsList: one row per age group of every event (a mixed event run for age groups
// gets an F and an M row per group), in event order: columns 0 low age, 1 high age, 2 gender
// code, 3 event pointer, then for each tag i of `tags` (rows 1 to e, column 0 the tag pointer)
// column 2i + 2 the standard mark and 2i + 3 its course; 1 and "M" when the tag has no
// standard for the row. A standard without a mark or a course counts as none. False, with
// `result` untouched, when the meet has no events. Database failures are thrown.
bool BuildTimeStandardsList(const GridArray& tags, GridArray& result, db::Database& meet,
                            const MeetServices& services);

} // namespace velmora::common
