#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::roster {

// The athlete editor's list of teams, one row per team from row 1: 0 the abbreviation
// (trimmed), 1 the name (capitalised, short words as typed), 2 the team number, 3 the
// abbreviation as stored, 4 a blank, 5 and 6 the abbreviation and name sort keys. Sorted by
// name, or by abbreviation. False (and an empty list) when the meet has no team.
bool LoadTeamList(db::Database& meet, common::GridArray& teams, bool byName);
// Sorts the list again by name (column 6) or abbreviation (column 5).
void SortTeamList(common::GridArray& teams, bool byName);
// The first row whose stored abbreviation, trimmed, is the abbreviation, trimmed and cut to
// five characters (exact case); -1 when none.
int FindTeamRow(const common::GridArray& teams, const QString& abbreviation);
// The first row whose stored abbreviation begins with the text (exact case); -1 when none.
int FindTeamPrefix(const common::GridArray& teams, const QString& text);

} // namespace velmora::roster
