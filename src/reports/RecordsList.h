#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"

namespace velmora::reports {

// The meet's standing records for the meet summary: one row per event (in event-number order)
// and age group, mixed events with age groups split into "F" and "M", columns 0 low age, 1 high
// age, 2 sex, 3 event pointer and 3 + k the mark of record tag k of `recordTags` (rows 1 to T,
// column 0 the tag pointer); 0 where there is none, it is hidden or not above 0. False, leaving
// `records` as it was, when the meet has no events. Database errors are thrown to the caller.
bool BuildRecordsList(db::Database& meet, const common::GridArray& recordTags, common::GridArray& records,
                      const common::MeetServices& services);

} // namespace velmora::reports
