#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "common/MeetServices.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::run {

struct OpenRound;
struct PlacingState;

// Columns of the array the judges' decision dialog edits, one row per placed row of the round.
namespace JDColumn {
enum : int {
    JudgesPlace = 0,
    Place = 1,
    Heat = 2,
    JudgesHeatPlace = 3,
    HeatPlace = 4,
    Group = 5,
    Name = 6,
    Result = 7,
    Points = 8,
    JudgesPoints = 9,
    PlaceKey = 10,    // group prefix and effective place, five digits
    Competitor = 11,
    RelayNo = 12,
    RoundRow = 13,    // the row of the round array
    Spare = 14,
    HeatKey = 15,     // heat, effective heat place (three digits each), effective place (five)
};
}

// Whether the event's status allows judges' decisions on the round: its own done code or any
// later status (for a final only its done code or scored).
bool JudgesDecisionAllowed(const QString& eventStat, const QString& roundLetter, int rounds);

// The event status the check reads: a combined-event sub-event's own, else the event's.
QString JudgesDecisionStatus(db::Database& meet, const OpenRound& round);

// The dialog's array of every placed, named row of the round, sorted by place (within groups
// when the meet places divisions or the event age groups). Empty when no row is placed.
common::GridArray BuildJudgesDecisionArray(const OpenRound& round, const common::MeetServices& services);

// What the write-back did.
struct JudgesDecisionResult {
    bool completed = false;   // stored (or nothing to store)
    bool placeChanged = false; // a judges' place changed: the round must be placed again
    bool anyChange = false;
};

// Takes the judges' places, heat places and points of the edited array into the round and its
// stored rows, in one transaction. Judges' points of a combined-event sub-event have nowhere to
// go and are refused before anything is written. On failure nothing is stored, the round is as
// it was, and the message is shown.
JudgesDecisionResult ApplyJudgesDecisionArray(db::Database& meet, OpenRound& round, const common::GridArray& jd,
                                              bool multiUser, const common::MeetServices& services,
                                              ui::Prompt& prompt);

// The dialog's check of an edited cell; an empty text when accepted (the cell and its keys are
// then updated), else the refusal to show. Any other column is refused with a blank text " ".
QString CheckJudgesDecisionCell(common::GridArray& jd, int row, int column, const QString& typed,
                                const common::SystemFormats& formats);

// Re-Set: every judges' value blank, the keys back to the computed places.
void ResetJudgesDecisions(common::GridArray& jd);

} // namespace velmora::run
