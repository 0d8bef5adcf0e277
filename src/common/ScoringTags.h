#pragma once

#include "common/GridArray.h"
#include "platform/db/Database.h"

namespace velmora::common {

// The standard tags flagged for scoring (the ScoringTagList): rows 1 to count, columns 0 the
// position, 1 the tag name as stored, 2 a blank, 3 the tag pointer, 4 the sort key. Tags named
// by a number come first, highest number first; the others follow by their first character, a
// longer name before a shorter one. With no scoring tag the list is left as it was and count is
// 0. Database failures are thrown.
void LoadScoringTags(GridArray& list, int& count, db::Database& meet);

// The sort key of a tag name (see LoadScoringTags): "10" gives 90zz10, "AA" zAzzAA.
QString ScoringTagKey(const QString& tagName);

} // namespace velmora::common
