#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"

#include <QString>

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::common {

// The scoring group of one athlete or relay team in an event: its division group, age group,
// the age limits of that group and, in a meet divided by team or by entry with several age
// groups, the division's name. `groups` is the event's scoring-group array (rows from 1, text
// cells) as its builder lays it out for the meet type and the multi-age flag. kind is "I" or
// "R"; genderKey "M" or "F" in a mixed event, one blank otherwise. The outputs start as "1",
// "1", "0", "109" and " " and keep those values when no group matches. A failure (a cell the
// layout needs is missing) is shown and gives false.
bool gDivgrpAgegrpLowageHighage(QString& divisionGroup, QString& ageGroup, QString& lowAge,
                                QString& highAge, QString& divisionName, bool multiAge,
                                const GridArray& groups, int eventLowAge, int eventHighAge,
                                const QString& kind, const QString& divisionAbbr,
                                const QString& genderKey, int age, const MeetSettingsRecord& settings,
                                ui::Prompt& prompt);

} // namespace velmora::common
