#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::common {

// The result array of a combined event from the sub-event results stored in Entrymulti.
//
// `subEvents` (the SubEventArray): rows 1 to n, one per sub-event number, columns 0 Mult_ptr,
// 1 Trk_Field, 2 short code, 3 Res_Meas, 4 kind code, 5 distance, 6 status.
//
// `results` (the MultiEventResultArray): one row per athlete with points, columns 0 to
// keyColumn. Sub-event i has the five columns from c = 5i - 4: mark text, wind or converted
// mark, points (-9999 when withdrawn), age-graded mark, age-graded percent. Then, from
// totalColumn T = 5n + 1: T total, T+1 first-day points, T+2 place in the award group, T+4
// award-group key, T+5 left for the caller's points by place, T+6 name, T+7 competitor number,
// T+8 age, T+9 age column, T+10 team or home town, T+11 award-group label, T+12 exhibition
// "X", T+13 team number, T+14 scoring place, keyColumn = T+15 sort key. Rows are ordered by
// award group, then by total, best first.
//
// False without a message when the event has no sub-events, no athletes or no points; false
// after the message "Error creating multi event result array: " when something failed.
bool BuildMultiEventResults(GridArray& results, GridArray& subEvents, int& subEventCount, qint64 eventPointer,
                            const QString& kindCode, const GridArray& groups, bool groupsAreAgeGroups,
                            int& extraColumns, int& totalColumn, int& keyColumn, db::Database& meet,
                            const MeetServices& services, ui::Prompt& prompt);

} // namespace velmora::common
