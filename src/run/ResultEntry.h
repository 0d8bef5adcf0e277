#pragma once

#include "common/StoredElsewhere.h"
#include "run/RoundPlacing.h"
#include "run/RunRound.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::database {
class MeetSession;
}

namespace velmora::run {

// What storing and placing results read of the event beyond the open round: the age-grading
// code, the result and seed measures, a sub-event's point table and the event's division name.
// Also sets multiUser and the open heat.
void LoadResultFacts(database::MeetSession& session, const OpenRound& round, int openHeat, PlacingState& state);

// The row of the round's rows that holds a lane (or position) of a heat; 0 when none does.
// Rows are found by their lane, never by counting: a heat may start at lane 0, 1 or 2.
int RoundRowOfLane(const common::HeatArray& rows, int heat, int lane);

// Refuses a write to a round whose lock this user no longer holds: thrown inside the write's
// transaction, so nothing is stored.
void CheckRoundLockHeld(database::MeetSession& session, const OpenRound& round);
// The same check for writes to the round made elsewhere (the attempt series of its flights).
std::function<void()> LockCheckOf(database::MeetSession& session, const OpenRound& round);

// One result of a row of the open round, as it is to be stored.
struct ResultLine {
    float value = 0;          // seconds, or the mark in the results measure; 0 when none
    QString status = QStringLiteral(" "); // " " or a status letter: S D F R Q N P
    QString shown;            // the result as the heat grid shows it
    bool disqualified = false;
    std::optional<bool> hand;       // the hand-time flag, written only when given
    std::optional<bool> exhibition; // the exhibition mark, written only when given
    std::optional<int> heat;        // heat and lane, written only when given
    std::optional<int> lane;
};

// Stores one result line: first into row `row` of the round's rows (result, status,
// disqualification, hand and exhibition cells; age grade and percent of an individual event
// with an age-grading code; a combined-event sub-event's final points), then into the athlete's
// or relay's row of the round (time or mark, status, course, the flags given, age grade,
// percent and points). The database part runs in one transaction that first checks this
// user's lock of the round. False when the row has no stored entry (memory alone changed).
// A database failure restores the memory row and is thrown.
bool StoreResultLine(database::MeetSession& session, OpenRound& round, int row, const ResultLine& line,
                     const PlacingState& state);

// Reads a result typed into the heat grid: a time of a track event, a mark of a field event
// (no pass; a mark typed in the other measure is converted into the results measure), status
// words allowed. The parsers report a refusal themselves; false then.
bool ReadTypedResult(database::MeetSession& session, const OpenRound& round, const PlacingState& state,
                     const QString& text, ResultLine& line);

// Places the open round after a result changed (PlaceAfterChange). A placing that fails leaves
// the stored results as they are and says so. True when it placed.
bool PlaceAfterResult(database::MeetSession& session, OpenRound& round, const PlacingState& state);

// What a row of the heat showed of its result when a value was typed into it: its result and
// status cells as the round's rows hold them.
struct ShownResult {
    QString result;
    QString status;
};
ShownResult ShownResultOf(const common::HeatArray& rows, int row);

// The heat grid's cells that take typing. Each gives Refused when the text cannot be taken
// (after its message), Stored when it went into the round, Failed when the database refused
// (reported; nothing stored).
enum class CellOutcome { Refused, Stored, Failed };

// A typed result, stored and placed in one transaction (the placing's failure stores nothing).
// The cell is written only while the meet holds in it what the screen showed when the value was
// typed: `typedAgainst` when given (the heat has been read again since the keys were typed),
// else what the round's row shows. That is read inside the transaction, under the round's lock.
// When another computer stored something else there, the row takes the stored result, nothing
// is written and the outcome is Failed; the official is told what it is, or, with `gathered`,
// the refusal is added there for the caller to tell.
CellOutcome EnterResult(database::MeetSession& session, OpenRound& round, PlacingState& state, int row,
                        const QString& text, const std::optional<ShownResult>& typedAgainst = std::nullopt,
                        QList<common::StoredElsewhere>* gathered = nullptr);
// A wind typed for an attempt (long and triple jump) into the row's wind.
CellOutcome EnterAttemptWind(database::MeetSession& session, OpenRound& round, int row, const QString& text);
// Points typed for a combined-event sub-event's final: 0 to 2000.
CellOutcome EnterSubEventPoints(database::MeetSession& session, OpenRound& round, int row, const QString& text);
// A note typed on a row's result (at most 20 characters; an empty one clears it).
CellOutcome EnterNote(database::MeetSession& session, OpenRound& round, int row, const QString& text);
// The wind of a heat typed into the wind box; the heat's reading is shown back in `shown`. Only
// that heat's reading is written, and only while the meet holds the reading the box showed when
// it was typed (`typedAgainst`, else the round's reading), as EnterResult does.
CellOutcome EnterHeatWind(database::MeetSession& session, OpenRound& round, int heat, const QString& text,
                          QString& shown, const std::optional<QString>& typedAgainst = std::nullopt,
                          QList<common::StoredElsewhere>* gathered = nullptr);

} // namespace velmora::run
