#pragma once

#include "common/SystemFormats.h"
#include "platform/db/Database.h"

#include <QString>

namespace velmora::reports {

// Rows of the results table that are no competitor's line carry these numbers in lane_no: a
// row of a team-score block, a row printed as a blank line, a row printed as a dashed line.
// In a race of ten thousand finishers they are places as well, so a row is taken for one of
// them only when it also carries what such a row carries: a team-score row its block's title or
// a team, a blank or dashed line no competitor.
constexpr qint64 TeamScoreLane = 9997;
constexpr qint64 BlankLineLane = 9998;
constexpr qint64 DashedLineLane = 9999;

// A row of a team-score block: lane_no 9997 with the block's title or a team in it.
bool IsTeamScoreRow(const db::Row& row);
// A row of teams of a team-score block as a fixed-pitch line of 89 characters: each team's place,
// its whole name (a team name has at most 30 characters) and its points.
QString TeamScoreTextLine(const db::Row& row, const common::SystemFormats& formats);
// A row printed as a blank line (lane_no 9998) or as a dashed line (9999): no competitor in it.
bool IsBlankLineRow(const db::Row& row);
bool IsDashedLineRow(const db::Row& row);

// The event round of the last block of results rows a writer began (event, combined-event
// sub-event, round letter). The blocks of one round (its age groups, its divisions) follow each
// other, and each is headed by the round's heading as the first is, where a heading equal to the
// block before's is otherwise not printed again.
struct ResultsBlockRound {
    qint64 eventPtr = 0;
    qint64 multPtr = 0;
    QString roundLetter;
    bool operator==(const ResultsBlockRound&) const = default;
    // Takes the round of the block `row` begins: whether it is another block of the round taken
    // before (rows of no event are of none), to be headed as that one was.
    bool takeBlock(const db::Row& row);
};

// The SQL condition (over results) that leaves out the rows above, for queries over places.
QString NotAMarkRowCondition();

} // namespace velmora::reports
