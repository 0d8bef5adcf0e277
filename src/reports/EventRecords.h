#pragma once

#include "platform/db/Database.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/ui/Messages.h"

#include <QString>

namespace velmora::reports {

// Writes the records of one event into one row of the report table `records` (slots 1 to 7,
// keyed rowKey) and fills RecordFlagArray with the marks of the records whose tag has a flag:
// rows from 1, columns 0 low age, 1 high age, 2 flag, 3 mark with two decimals, 4 the mark
// padded with zeros to 8 characters (the sort key), 5 the gender looked up; sorted on column 4.
// ageGroups: columns 1 low age, 2 high age, 5 gender (multi-age only); recordTags:
// RecordTagArray. lineCount goes up by one per record found and one more for a relay record
// with runners' names in slots 1 to 7. columns 1 joins holder and team. True when a record was
// found and its row stored; after an error ("Error getting records: ", left in `messages` for
// the command to show) nothing is stored, the line counter is as it was and the result is False.
bool WriteEventRecords(db::Database& reports, db::Database& meet, const common::GridArray& ageGroups,
                       const common::GridArray& recordTags, int& lineCount, qint64 event_ptr, const QString& gender,
                       bool multiAge, const QString& eventStroke, const QString& divAbbr, bool yearOnly,
                       const QString& indRel, common::GridArray& recordFlags, qint64 rowKey, int columns,
                       ui::Messages& messages, const common::MeetServices& services);

// "F" for a field event kind (K to V), "M" for a combined event (1 to 9), else "T".
QString MarkKindOfStroke(const QString& eventStroke);

} // namespace velmora::reports
