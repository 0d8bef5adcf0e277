#pragma once

#include "common/GridArray.h"
#include "interchange/AdvancersExport.h"

#include <QString>

namespace velmora::common {
class MeetServices;
} // namespace velmora::common

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::interchange {

// The events whose qualifiers Export Advancers offers (the columns of common::EventListColumn,
// nothing ticked): advType "C" the cross-country and road races, any other the rest (an empty
// event type is a track event); each event with its final once the round before it is done, by
// the list's sort key. None: the one row "No events available" with event pointer "0".
void LoadAdvancerEventList(db::Database& meet, const common::MeetServices& services, const QString& advType,
                           common::GridArray& list);

// Columns of the standard tag list.
namespace tagcol {
constexpr int Name = 0;
constexpr int Ptr = 1;
constexpr int SortKey = 2;
constexpr int Ticked = 3;
} // namespace tagcol

// Orders the tags: names beginning with a number first, the larger number first, then the
// others by their first letter, each group by the last four characters of the name.
QString StandardTagSortKey(const QString& name);
// Every standard tag, unticked, in the order of its sort key; no tag: one blank row with
// pointer "0" that cannot be ticked.
void LoadStandardTagList(db::Database& meet, common::GridArray& tags);
// Inverts the tick of a tag; at most one tag stays ticked and tagPtr follows it (0 when none).
// False, changing nothing, for a row without a name.
bool TickStandardTag(common::GridArray& tags, int row, std::int32_t& tagPtr);

// Create Export's checks of the answers, in order, each refusal told through the prompt; the
// question on events not completed may be answered No. True when the export may go on.
bool AcceptAdvancersOptions(const QString& advType, const AdvancersOptions& options, ui::Prompt& prompt,
                            const QString& title);

} // namespace velmora::interchange
