#pragma once

#include "common/GridArray.h"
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

// The number of the first division of a division cache (rows from 1, number in column 0,
// abbreviation in column 1) whose abbreviation equals the given one, both trimmed, without
// regard to letter case, as the database matches text; 0 when none does.
inline int DivisionNoByAbbr(const GridArray& cache, const QString& abbr)
{
    const QString wanted = abbr.trimmed();
    for (int row = cache.firstRow(); row <= cache.lastRow(); ++row) {
        if (cache.text(row, 1).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return cache.text(row, 0).toInt();
    }
    return 0;
}

} // namespace velmora::common
