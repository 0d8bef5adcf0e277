#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "common/MeetServices.h"
#include "common/RoundHeats.h"
#include "common/WindReadings.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::run {

// The round open on the run screen: its rows, its facts and whether this user holds its lock.
struct OpenRound {
    bool open = false;        // a round is open (false for the placeholder row or a failed load)
    bool lockHeld = false;    // the event lock is this user's: the round may be changed
    qint32 eventPtr = 0;
    qint32 multPtr = 0;       // the combined-event sub-event, 0 for an ordinary event
    QString roundLetter;
    QString indRel;
    int rounds = 1;
    int ordinal = 1;          // 1 to 4 within the event's rounds
    bool unseeded = false;
    bool needResults = false;
    QString kind;             // Event_stroke
    double distance = 0;
    QString eventSex;         // the gender code M, F or X (EventGenderCode), not the gender word
    int lowAge = 0;
    int highAge = 0;
    bool multiAge = false;
    int divNo = 0;
    QString trkField = QStringLiteral("T");
    QString eventType;
    QString eventNumber;      // Event_no and Event_ltr
    int multiEventNo = 0;
    QString shownNumber;
    QString title;
    QString roundLabel;
    int lanes = 0;            // lanes or positions of the round
    QStringList laneOrder;
    bool recordsWind = false; // wind readings per heat are recorded
    bool windPerHeat = false;
    bool windPerAttempt = false;
    common::WindReadingArray winds;
    common::GridArray groups;
    common::HeatArray rows;   // RoundArray
    int heatCount = 0;        // RoundHeatCount
    // The round's own fields of its rows as the meet held them when the round was last placed,
    // by the key each row is stored under (a relay's number, an athlete's): what the rows show
    // of their results came from these. Empty when the rows were loaded otherwise.
    QHash<qint64, db::Row> stored;
};

// Why the heat's wind box takes nothing for the open round, as the box says it while it is
// disabled; empty while the round takes a wind per heat.
QString WindBoxNote(const OpenRound& round, bool windsRecorded);

// The measure its results are typed in ("M" metric, "E" English, trimmed; empty when the row is
// gone): a combined event's sub-event has its own, whatever the combined event's is.
QString RoundResultsMeasure(db::Database& meet, const OpenRound& round);

// The heat of the last row of a round array: its number of heats once sorted; 0 when empty.
int LastRowHeat(const common::HeatArray& rows);

// What the lock let the opening of a round do, when two other users hold it: the words the run
// screen says it in, naming them, and whether the move was refused.
struct RoundLockRefusal {
    QString text;        // empty when the round's lock is this user's (or no lock was to be had)
    QString heldBy;      // "Event 3 is temporarily locked by Run1 and Run2.": who holds it, when named
    bool stayed = false; // the move refused: the round open before is open still, its lock held
};

// Opens the round of a row of the run screen's event list: releases the lock of the round
// open before, takes this user's lock of the event (or sub-event), reads its facts and loads
// every row of the round with the round's empty lanes (an empty heat one for a round nobody
// holds a heat in), the lock moved in one write. A lock two others hold refuses the move from a
// round this user holds: `round` stays as it was, its lock held; with none held before, the round
// is shown but not lockHeld. Messages of the loaders go to the session's prompt; database
// failures reach the caller with the locks as they were.
RoundLockRefusal OpenEventRound(database::MeetSession& session, const common::GridArray& list, int row,
                                OpenRound& round);
// The same round read to be listed, not changed: no lock is taken or freed (the round is never
// lockHeld), so a round this user holds on the run screen stays held. The loaders' messages go
// to `prompt` (inside a write, one that keeps them for the command to show once it is over).
void ReadEventRound(database::MeetSession& session, const common::GridArray& list, int row, OpenRound& round,
                    ui::Prompt& prompt);

// What the run screen asks of the round loader for the open round: the full rows, the team
// number in column 9.
common::RoundHeatsRequest RoundRowsRequest(const OpenRound& round);

// Fills the round's rows from its stored rows `entries` (as LoadRoundEntryRows reads them):
// every row holding a heat in the round with the heats' empty lanes, sorted by heat and lane, or
// an empty heat one when nobody holds a heat; its groups, round label and heat count follow.
void LoadRoundRows(db::Database& meet, OpenRound& round, std::vector<db::Row>& entries,
                   const common::MeetServices& services, ui::Prompt& prompt);

// Releases this user's lock of the open round.
void ReleaseRoundLock(database::MeetSession& session, OpenRound& round);

// The rows of one heat, in the round's order.
common::HeatArray BuildHeatArray(const common::HeatArray& roundRows, int heat);

// Ctrl-H: a new empty heat after the last one, with its empty lanes and an empty wind reading.
// Gives the new heat's number; 0 when nothing was added.
int AddEmptyHeat(OpenRound& round);

// Ctrl-I: checks a new number of lanes or positions; an empty text when it may be stored, else
// the refusal.
QString CheckRoundLanes(const OpenRound& round, int newLanes);
// Stores it as the round's lanes (Num_prelanes, or Num_finlanes of a final or a sub-event).
void StoreRoundLanes(database::MeetSession& session, const OpenRound& round, int newLanes);

// Adjust, as the preview is accepted: the new rows, scratches and winds are stored in one
// transaction (false, nothing stored, when that fails: `failure`, when given, then holds what the
// write met), then the rows the preview added get their team, age group and division group, and
// the heat count follows the last row.
bool StoreAdjustedRound(database::MeetSession& session, OpenRound& round, const common::HeatArray& newHeat,
                        const common::GridArray& athleteScratches, const common::GridArray& relayScratches,
                        const common::WindReadingArray* newWinds, QString* failure = nullptr);
void CompleteAdjustedRows(database::MeetSession& session, OpenRound& round);

} // namespace velmora::run
