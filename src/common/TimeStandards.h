#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"

#include <optional>

namespace velmora::common {

// The TimeStandardsList: one row per age group of every event (a mixed event run for age groups
// gets an F and an M row per group), in event order: columns 0 low age, 1 high age, 2 gender
// code, 3 event pointer, then for each tag i of `tags` (rows 1 to e, column 0 the tag pointer)
// column 2i + 2 the standard mark and 2i + 3 its course; 1 and "M" when the tag has no
// standard for the row. A standard without a mark or a course counts as none. False, with
// `result` untouched, when the meet has no events. Database failures are thrown.
bool BuildTimeStandardsList(const GridArray& tags, GridArray& result, db::Database& meet,
                            const MeetServices& services);

// A standard of a TimeStandardsList row: its mark and course.
struct ListedStandard {
    double mark = 0;
    QString course;
};
// The standard of tag i (from 1) in row `row` of a TimeStandardsList; none where the list holds
// the placeholder of a tag without a standard for the row (its 16-bit 1 and "M": a mark of 1 in
// the course "M" would otherwise be met by every metric field mark of 1 metre and more), where
// the mark is not above 0, or where the row has no columns for the tag.
std::optional<ListedStandard> ListedStandardOf(const GridArray& list, int row, int tag);

} // namespace velmora::common
