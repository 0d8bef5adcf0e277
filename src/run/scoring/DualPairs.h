#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::run::scoring {

// The pair list of the double dual dialog: rows from 1, columns 0 checked (Boolean), 1 "Female"
// or "Male", 2 team A's label, 3 team B's label, 4 and 5 their team numbers as text.
namespace PairColumn {
enum : int { Checked = 0, Gender = 1, TeamA = 2, TeamB = 3, TeamANo = 4, TeamBNo = 5 };
}

// The teams that may be paired, sorted by name: the two teams of the even and odd lanes of a
// two-team dual meet when both exist, else every team that is not unattached. Rows from 1,
// columns 0 Team_no, 1 name, 2 abbreviation, 3 sort key.
common::GridArray BuildDualTeamList(db::Database& meet, const common::MeetSettingsRecord& settings);

// Every pairing of the teams, women's first: (1,2), (1,3) ... (n-1,n), each unchecked.
common::GridArray BuildDualPairList(const common::GridArray& teams);

// Checks the stored pairings. With no pairing stored and fewer than four teams, every pairing is
// checked and stored at once (true then). Database failures reach the caller.
bool MarkStoredPairings(db::Database& meet, common::GridArray& pairs, int teamCount);

// The pairings a dual meet of two or three teams scores by when none are stored yet: every
// pairing of its teams, stored at once, as the pairings dialog stores them when it opens. True
// when they were stored now; a meet with stored pairings, or with fewer than two or more than
// three teams, is left as it is. Database failures reach the caller.
bool EnsureDualPairings(db::Database& meet, const common::MeetSettingsRecord& settings);

// Replaces the stored pairings by the checked ones, in list order, all or none. False, nothing
// changed, when no pairing is checked. With `shown` (the list as it was marked from the meet) a
// pairing the list left as it showed takes what the meet holds inside the write: one another
// computer chose or dropped meanwhile stays so.
bool StoreDualPairings(db::Database& meet, const common::GridArray& pairs, const common::GridArray* shown = nullptr);

} // namespace velmora::run::scoring
