#pragma once

#include "common/GridArray.h"

#include <QChar>
#include <QString>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::common {
class MeetServices;
} // namespace velmora::common

namespace velmora::setup {

// The event list of the sessions screen: rows from 1, one per round of every ordinary event
// and one per combined-event sub-event, all cells text. A meet without any round shows one
// placeholder row ("No events set-up", event pointer "0").
namespace SessionRoundColumn {
enum : int {
    EventNo = 0,   // number and letter as shown ("12A")
    Round = 1,     // P, Q, S or F
    Title = 2,
    EventPtr = 3,
    Scheduled = 4, // "Y" when some session holds the round, else "N"
    Rounds = 5,    // the event's number of rounds, "1" for a sub-event
    MultPtr = 6,   // the sub-event's Mult_ptr, "0" for an ordinary event
    SortKey = 7,
    Last = SortKey,
};
} // namespace SessionRoundColumn

// The schedule of one session: rows from 1, one per Sessitem row in Sess_order, all cells text.
// A session without items shows one placeholder line (session pointer "-1").
namespace SessionScheduleColumn {
enum : int {
    EventNo = 0,
    AltEventNo = 1,
    Report = 2,
    RoundShown = 3, // the round letter, "F2" for the last two heats of a split final
    Title = 4,
    Order = 5,
    Start = 6,
    AmPm = 7,
    SessPtr = 8,
    EventPtr = 9,
    FinalHeats = 10,
    Round = 11,
    MultPtr = 12,
    Last = MultPtr,
};
} // namespace SessionScheduleColumn

// Sort key of a round in the event list: the event number in five digits (wide enough for any
// Integer, so 1000 sorts after 999), the letter or a blank, then 001 P, 002 Q, 003 S, 004 F or,
// for a sub-event, its number in two digits and "1".
QString SessionRoundKey(int eventNo, const QString& eventLetter, const QString& roundCode);

// Rebuilds the event list from the meet database, sorted by key. An Event_rounds outside 1 to 4
// counts as one round.
void BuildSessionRoundList(db::Database& meet, common::GridArray& rounds, const common::MeetServices& services);
bool IsPlaceholderRound(const common::GridArray& rounds, int row);

// Reloads the schedule of session sessionPtr (0 when the meet has none): first the session's
// orders are rewritten 1 to n in their stored order (one transaction), then the lines are filled
// with event numbers and titles from the event list.
void LoadSessionSchedule(db::Database& meet, qint64 sessionPtr, const common::GridArray& rounds,
                         common::GridArray& schedule, bool militaryTime);
bool ScheduleIsEmpty(const common::GridArray& schedule);

// Moves the line at order `from` to order `to` of the session, the lines between shifting by one,
// in one transaction. A `to` past the last line moves the line to the end. False when the write
// failed; nothing has changed then.
bool MoveScheduleLine(db::Database& meet, qint64 sessionPtr, int from, int to);

// What follows a schedule cell's edit once the grid has finished with it.
enum class ScheduleFollowUp {
    None = 0,
    Reload = 1,        // reload the schedule and close the cell editor
    Reopen = 2,        // reopen the editor with its text selected
    ReopenTrimmed = 3, // reopen it with the trimmed text and one blank, selected
    MoveLine = 4,      // go to the next or the previous line, as the ending key asked
};

// A typed character for a schedule column, in capitals; a null character when the column
// refuses it. Backspace always passes.
QChar FilterScheduleKey(int column, QChar typed);

struct ScheduleCellResult {
    bool accepted = false;
    QString message; // shown when not empty
    ScheduleFollowUp followUp = ScheduleFollowUp::None;
    QString shown;   // the cell's text once accepted
};
// Accepts or refuses a changed schedule cell and stores what it accepts in the line's Sessitem
// row, found afresh by session, order and round. The order moves the line; a split final's
// heat count (F1 to F20) is stored as its Timed_finalheats.
ScheduleCellResult AcceptScheduleCell(db::Database& meet, common::GridArray& schedule, int row, int column,
                                      const QString& newText, const QString& previousText, bool militaryTime);

// A typed start time: "920", "09:20", "1845"; valid when the hours fit the clock and the
// minutes are at most 59.
struct ScheduleStartTime {
    bool valid = false;
    int hours = 0;
    int minutes = 0;
};
ScheduleStartTime ReadScheduleStartTime(const QString& text, bool militaryTime);

// A session's start time as a Sessitem stores it: "hh:mm" on the 12-hour clock and "AM"/"PM".
struct ClockTime {
    QString start;
    QString amPm;
};
ClockTime SessionItemStartTime(int sessionStartSeconds);

// Whether a round of the event list may go into the session.
enum class RoundCheck {
    Ok,           // nobody holds it
    AlreadyHere,  // "This event and round is already in this session !"
    InOther,      // "This event and round is in another session !"
    AlreadySplit, // "This one round event is already split in two other sessions !"
    AskSplit,     // a one-round event held once elsewhere: it may be split into this session
};
RoundCheck CheckAddRoundToSession(db::Database& meet, qint64 sessionPtr, const common::GridArray& rounds, int roundRow);
QString RoundCheckMessage(RoundCheck check);

struct RoundAdd {
    qint64 sessionPtr = 0;
    int sessionStartSeconds = 0;
    int position = 0;   // the line the round is inserted at; 0 appends it
    int splitHeats = 0; // the last heats of a split one-round event, 0 when not split
};
// Adds the round of event list row `roundRow` to the session in one transaction, after checking
// it again there (another computer may have scheduled it meanwhile). Empty when it was added,
// else the refusal.
QString AddRoundToSession(db::Database& meet, const common::GridArray& rounds, int roundRow, const RoundAdd& add);

// Removes the line of that round from the session and closes the gap; false when the session
// does not hold it (any more).
bool RemoveScheduleLine(db::Database& meet, qint64 sessionPtr, qint64 eventPtr, qint64 multPtr, const QString& round);

// Appends every round of the event list still marked "N" to the session, in list order, and
// marks them "Y". Returns how many were added.
int MoveAllRounds(db::Database& meet, qint64 sessionPtr, int sessionStartSeconds, common::GridArray& rounds);
void RemoveAllRounds(db::Database& meet, qint64 sessionPtr);

// The first alternate event number of Auto Number from the answer typed; 0 when the answer is
// refused (the last number given must stay at most 9999).
int AutoNumberStart(const QString& answer, int scheduleLines);
// Numbers the session's items' AltEvent_no from `start` in their order.
void AutoNumberAltEvents(db::Database& meet, qint64 sessionPtr, int start);

// Deletes a session with all its items, in one transaction.
void DeleteSession(db::Database& meet, qint64 sessionPtr);

} // namespace velmora::setup
