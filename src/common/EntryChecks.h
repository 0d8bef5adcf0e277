#pragma once

#include <QtGlobal>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::common {

class GridArray;
struct MeetSettingsRecord;

// Whether an athlete really competes, for competitor numbering. An entry or relay is live
// when it is not scratched or, with the declaration method on, when it is declared (an
// entry must then also not be scratched). Both only read; database failures reach the caller.

// True when the athlete holds a live entry or runs on a leg of a live relay.
bool HasLiveEntry(qint32 athNo, db::Database& meet, const MeetSettingsRecord& settings);

// True when the athlete competes in one of the event rounds of `roundList` (rows from 1:
// column 0 the event pointer, 1 the round letter, 9 the event's round count). A listed first
// round takes every live entry of its event; a listed later round only those already placed
// in a heat and lane of it.
bool CompetesInListedRound(qint32 athNo, db::Database& meet, const GridArray& roundList,
                           const MeetSettingsRecord& settings);

} // namespace velmora::common
