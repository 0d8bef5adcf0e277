#pragma once

#include "platform/db/Database.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/ui/Messages.h"
#include "reports/LanguageLabels.h"

#include <QString>

namespace velmora::reports {

// Gathers the time standards of one event (the tags of standardTags whose column 2 is True) into
// StandardMarkArray, rows from 1, columns 0 tag name, 1 mark with two decimals, 2 low age,
// 3 high age, 4 sort key, 5 label, 6 printed mark, 7 gender looked up; sorted best first within
// each age group; and, unless arrayOnly, writes the first three into one row of `timestds`
// keyed rowKey. lineCount goes up by one per standard found; `found` is set when any was.
// After an error ("Error getting time standards: ", left in `messages` for the command to show)
// nothing is stored, the line counter is as it was, `found` is left alone and the result is False.
bool WriteEventTimeStandards(db::Database& reports, db::Database& meet, const common::GridArray& ageGroups,
                             const common::GridArray& standardTags, common::GridArray& standardMarks, int& lineCount, qint64 rowKey,
                             bool& found, bool multiAge, const QString& gender, const QString& eventStroke,
                             const QString& divAbbr, qint64 event_ptr, bool arrayOnly, ui::Messages& messages,
                             const common::MeetServices& services);

// Writes the qualifying marks of one event (the first two tags of qualifyingTags) as up to two
// lines into one row of `qualtime` keyed rowKey (unless arrayOnly), and fills `windows` with one
// row per age group that has a mark of the first tag: columns 0 low age, 1 high age, 2 the first
// mark, 3 the second mark or 9999.99 with the decimal separator in use, 4 empty. lineCount goes up
// by one per line written. After an error ("Error getting qual times: ", left in `messages`)
// nothing is stored, the line counter is as it was and the result is False.
bool WriteEventQualifyingMarks(db::Database& reports, db::Database& meet, const common::GridArray& ageGroups,
                               const common::GridArray& qualifyingTags, int& lineCount, qint64 event_ptr, bool multiAge,
                               const QString& gender, const QString& eventStroke, const QString& divAbbr,
                               qint64 rowKey, common::GridArray& windows, bool arrayOnly, ui::Messages& messages,
                               const common::MeetServices& services, const MainLanguageLabels& labels);

} // namespace velmora::reports
