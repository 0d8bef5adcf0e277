#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::common {
class MeetServices;
} // namespace velmora::common

namespace velmora::ui {
class Messages;
} // namespace velmora::ui

namespace velmora::seeding {

// The rank array of one event: rows from 1, one per entry or relay team not yet scratched.
namespace ScratchBackColumn {
enum : int {
    Number = 0,    // Ath_no or Relay_no
    Scratch = 1,   // Boolean
    Alternate = 2, // Boolean, as read
    SortKey = 3,
    Last = SortKey,
};
} // namespace ScratchBackColumn

// A row of the seeding menu's list that Scratch Back takes: selected, and its event unseeded
// (status "U" or none).
bool IsScratchBackRound(const common::GridArray& rounds, int row);
// The first such row; 0 when there is none.
int FirstScratchBackRound(const common::GridArray& rounds);

// The question before anything is changed; `first` is the first rank that changes.
QString ScratchBackConfirmation(int first, int alternates);

// The rank key of a seed mark ("12.50" in the separator in use): the better mark first, track
// marks ascending and field marks descending, and a round without a mark last whatever its course
// letter.
QString ScratchBackRankKey(const QString& markText, bool trackEvent, const common::MeetServices& services);

// An event kind code of a running event or a relay (A to J, W to Z).
bool IsTrackKind(const QString& kindCode);

// Ranks the entries (or relay teams) of the round in row `row` not yet scratched and, when there
// are at least `first`, makes ranks `first` to `first` + `alternates` - 1 alternates and scratches
// the ranks after them, in one transaction (nested in the caller's when it has one). False
// (nothing written) when the event has fewer.
// `rankArray` keeps the event's ranks afterwards.
bool ScratchBackEvent(db::Database& meet, const common::GridArray& rounds, int row, int first, int alternates,
                      common::GridArray& rankArray, const common::MeetServices& services, ui::Messages& messages);

} // namespace velmora::seeding
