#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QString>

#include <vector>

namespace velmora::common {

// The award groups of one event (the MultiAgeGroupArray): rows 1 to R, every cell a text.
// Three layouts, by how the event is grouped:
//  - one group or age groups (columns 0 to 5): group number, low age, high age, finals code,
//    sort key, gender (" ", "F" or "M"); an ordinary event's single group has the key "999999";
//  - divisions (columns 0 to 5): group number, division number, abbreviation, name, sort key,
//    gender;
//  - age groups within divisions (columns 0 to 8): group number, low age, high age, finals
//    code, sort key, gender, division abbreviation, division name, division number.
// Entries without a division fall into the Non-Award groups, whose abbreviation is two blanks.

// Sizes `groups` and fills it with the award groups of the event. Reads the event's Multiage
// rows from the meet database; a database failure is thrown before `groups` is touched. A
// builder that fails has told the user already; the answer is then false and the groups must
// not be used.
bool GetEventScoringGroups(GridArray& groups, const QString& genderCode, bool multiAge, qint64 eventPtr, int lowAge,
                           int highAge, db::Database& meet, const MeetServices& services, ui::Prompt& prompt);

// The age group (column 0 of `groups`, laid out as age groups) of a competitor of `age` and
// `sex` (as the groups' column 5 holds it: " " unless the event is for both sexes): the first
// group of that sex whose ages hold the age, an age outside the event's lowAge to highAge
// counting as its highest; "1" when none does.
QString AgeGroupOf(const GridArray& groups, int age, const QString& sex, int lowAge, int highAge);

// Age groups from an event's Multiage rows (low_age, high_age, Heats_infinal) into `groups`,
// already sized (usually 24 rows, 48 for a mixed event, columns 0 to 5). Rows without a group
// become placeholders that sort last. False, after the message "Error getting multi-age
// groups: ", when the rows do not fit.
bool GetMultiAgeGroups(GridArray& groups, const std::vector<db::Row>& ageRecords, bool mixed, ui::Prompt& prompt);

// One group per division of the cache plus the Non-Award group (twice when mixed) into
// `groups`, sized to the cache's rows (twice when mixed) and columns 0 to 5.
bool GetMultiDivisionGroups(GridArray& groups, bool mixed, const MeetServices& services, ui::Prompt& prompt);

// One group per division and age range (ageRanges: rows of low age, high age, finals code),
// into `groups` sized to ranges × cache rows (twice when mixed) and columns 0 to 8.
bool GetMultiAgeDivisionGroups(GridArray& groups, bool mixed, const GridArray& ageRanges,
                               const MeetServices& services, ui::Prompt& prompt);

} // namespace velmora::common
