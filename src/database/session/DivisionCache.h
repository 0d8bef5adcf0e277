#pragma once

#include "common/GridArray.h"
#include "database/MeetSession.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velmora::database {

// The divisions and regions of the open meet held in memory (rows from 1, the first row
// standing for all). Division columns: 0 number, 1 abbreviation as stored, 2 name, 3 and 4 the
// birth-date range (ISO dates, empty when not set), 5 and 6 the age range, 7 and 8 the
// birth-date rule letters, 9 entries allowed. Region columns: 0 number, 1 abbreviation,
// 2 name, 3 to 5 the women's, men's and combined team sizes. Every cell is text.
// Engine errors reach the caller.
void LoadDivisionCache(MeetSession& session);
void LoadRegionCache(MeetSession& session);

// Look-ups in the caches. Number 0 finds the first row.
bool GetDivisionAgeRange(int divisionNo, int& lowAge, int& highAge, const MeetSession& session);
bool GetDivisionDateRange(int divisionNo, QDate& earliest, QDate& latest,
                          const MeetSession& session);
QString GetDivisionAbbr(int divisionNo, const MeetSession& session);
QString GetDivisionName(int divisionNo, const MeetSession& session);
QString GetRegionName(int regionNo, const MeetSession& session);
// The number of the first cached division whose abbreviation equals the given one, both
// trimmed, without regard to letter case; 0 when none does.
int GetDivisionNoByAbbr(const QString& abbr, const MeetSession& session);

// The pick lists of the screens, ordered by name: division rows "--", "0", "All Divisions",
// earliest and latest birth date (dates); region rows "--", "0", "All Regions".
void FillDivisionList(common::GridArray& list, MeetSession& session);
void FillRegionList(common::GridArray& list, MeetSession& session);

// The items of a division or region combo: column 0, two blanks, column 2 of each row.
QStringList pickListComboItems(const common::GridArray& list);
// The items of the team combo, "abbr;name;number", the first for all teams.
QStringList teamComboItems(MeetSession& session);

} // namespace velmora::database
