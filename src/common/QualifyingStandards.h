#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::common {

// The QualifyingMarkTable: the allowed range of entry marks of every event and age group that
// has a qualifying mark. Rows 1 to count, columns 0 event pointer, 1 low age, 2 high age,
// 3 division text (three characters in a meet of divisions by event, else two blanks), 4 best
// mark allowed, 5 its course, 6 worst mark allowed, 7 its course. 0, 9999 and 99999 stand for
// no limit on that side.
//
// `qualifyingTags` is the QualifyingTagArray (rows from 1, column 0 the tag pointer as text;
// the first two rows are used). False, with the table empty and `count` untouched, when the
// meet has no qualifying tag. Database failures are thrown and leave the table incomplete.
bool LoadQualifyingStandards(const GridArray& qualifyingTags, GridArray& table, int& count, db::Database& meet,
                             const MeetServices& services, ui::Prompt& prompt);

// Checks one field mark against one row of the table. The mark compared is `secondMark` when
// its measure is the row's, else `mark` (converted to the row's measure when typed in
// another). True when it qualifies, when the row's two marks are in different measures or the
// age is outside the row's ages, or when the operator accepts it; with `ask` off a mark that
// does not qualify is refused without a word.
bool ConfirmFieldMarkQualifies(float mark, float secondMark, const QString& standardMeasure,
                               const QString& otherStandardMeasure, const QString& markMeasure,
                               const QString& secondMarkMeasure, int age, int lowAge, int highAge, float bestAllowed,
                               float worstAllowed, const QString& eventKindCode, bool ask, const QString& trkField,
                               const MeetServices& services, ui::Prompt& prompt);

// The same for a time (a time of 0 counts as 99999 seconds).
bool ConfirmTimeQualifies(float time, int age, int lowAge, int highAge, float bestAllowed, float worstAllowed, bool ask,
                          const QString& trkField, const QString& eventKindCode, const QString& measure,
                          const MeetServices& services, ui::Prompt& prompt);

} // namespace velmora::common
