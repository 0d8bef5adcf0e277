#pragma once

#include "common/MeetSettingsRecord.h"

namespace velmora::common {

// Which fields besides tag, sex and event key a time standard or a record under the meet's
// division rule: a divisions-by-event meet keys by division, and by age range as well unless
// its divisions are birth-date ranges; every other meet by age range alone.
struct DivisionKeyFields {
    bool ages = true;
    bool division = false;
};

inline DivisionKeyFields DivisionKeyFieldsOf(const MeetSettingsRecord& settings)
{
    if (settings.Meet_meettype == 2)
        return {!settings.usedivision_birthdateranges, true};
    return {true, false};
}

} // namespace velmora::common
