#pragma once

#include "database/MeetSession.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace velmora::database {

// The nine users of a meet, three cells each: name, password in stored form, logged-on marker
// ("X" and the computer's name; blank when not logged on). Row r owns cells 3r to 3r + 2.
constexpr int UserRows = 9;
constexpr int UserCells = 3 * UserRows;
using UserTable = std::array<QString, UserCells>;

// The user file beside a meet database: its path less the last three characters, then "pxy".
QString userFilePath(const QString& databasePath);

// The presence file beside a meet: the user file's path and ".live". Each open of the meet holds
// the byte of the user it is logged on as from its log-on to its log-off.
QString PresenceFilePath(const QString& databasePath);
// Whether an open of the meet (on this computer or another) is logged on as the user of `userRow`
// (0 to 8), or a log-on claimed as that user is on its way to the open, for a log-on of this
// computer that was never logged off, say; true also when the presence file cannot tell, false
// when the meet is open nowhere and no log-on is under way.
bool LogOnIsLive(const QString& databasePath, int userRow);
// Whether a logged-on marker ("X" and a computer's name) names the computer `computerName`: the
// file keeps 15 characters of the name.
bool MarkerNamesComputer(const QString& marker, const QString& computerName);

// A log-on claimed for a user in the user file (its marker set inside the file's lock), from the
// log-in's OK until the meet is open; meanwhile its byte of the presence file is held, so other
// copies of the program know the claim live. Unless kept once the meet is open, it is withdrawn:
// the marker is put back as it was, when the file still holds this claim's.
class LogOnClaim {
public:
    // A withdrawal the file refuses is said through `prompt`.
    LogOnClaim(QString userFile, int userRow, QString marker, QString before, int presenceFd, ui::Prompt& prompt);
    ~LogOnClaim();
    LogOnClaim(const LogOnClaim&) = delete;
    LogOnClaim& operator=(const LogOnClaim&) = delete;
    // The meet is open: the marker stays, and the open's own presence holds the byte from now on.
    void keep();

private:
    QString m_userFile;
    int m_userRow;
    QString m_marker; // empty when nothing was written (the file refused it)
    QString m_before;
    int m_presenceFd;
    ui::Prompt& m_prompt;
    bool m_kept = false;
};

struct LogOnClaimAnswer {
    std::shared_ptr<LogOnClaim> claim; // null when refused
    QString heldAt;                    // when refused: the computer the user is logged on at
    UserTable users;                   // the user file as the claim read it
};
// Claims the user of `userRow` for this computer (`computerName`) inside the user file's lock,
// the file read there. A user logged on at another computer, or at this one by a running copy of
// the program (a log-on on its way to the open included), is refused; a marker of this computer
// that no running copy holds (a program that ended without logging off) is taken over. A file
// that cannot be read or written is said through `prompt` ("Error writing to password file at
// ..."), and the log-on goes on unrecorded. A log-on that opens the meet `shared` makes the
// presence file for its claim when the meet is open nowhere and has none; one alone on the meet
// makes nothing beside it.
LogOnClaimAnswer ClaimLogOn(const QString& databasePath, int userRow, const QString& computerName, bool shared,
                            ui::Prompt& prompt);
// Once the meet is open: clears the marker of `userRow` (a log-on of this computer never logged
// off), inside the file's lock, when it still names this computer and no running copy holds it.
void ClearLeftLogOn(const QString& databasePath, int userRow, const QString& computerName, ui::Prompt& prompt);
// Marks the open meet's log-on present (a shared open, once it is open); never waits. Unless the
// open had the meet to itself and made the presence file one that tells (`alone`), a presence file
// that cannot tell is said.
void MarkLogOnPresent(MeetSession& session, bool alone);

// The stored form of a user password: a salted slow hash; a blank password stays blank.
QString HashUserPassword(const QString& password);
// True when the typed password matches the stored form (blank matches blank).
bool CheckUserPassword(const QString& stored, const QString& typed);

// Reads the user file when it exists, else writes a new one with the default users.
// File failures are thrown as errors::Error.
UserTable EnsurePasswordFile(const QString& databasePath, QString* filePath = nullptr);
UserTable SaveDefaultPasswordFile(const QString& filePath);
UserTable LoadPasswordFile(const QString& filePath);
// Writes the table to the user file, whole, through a temporary file, while holding the file's
// lock. Given the table as it was read before the caller changed it, only the cells the caller
// changed are written over the file's current content, so markers that other computers set
// meanwhile are kept. False after "Error writing to password file at ...".
bool SavePasswordFile(const QString& filePath, const UserTable& table, ui::Prompt& prompt,
                      const UserTable* readBefore = nullptr);
// Sets (or, with an empty computer name, clears) one user's logged-on marker in the file.
bool MarkUserLoggedOn(const QString& filePath, int userRow, const QString& computerName, ui::Prompt& prompt);

// Gives up this open's presence and clears the logged-on marker of the logged-in user in the open
// meet's user file; nothing more when no meet is open or there is no user file.
void LogOffUser(MeetSession& session);
// Administrator 1 (row 0), run 2 (rows 1 to 3), clerk 3 (rows 4 and 5), report 4 (rows 6 to 8).
void SetUserClass(MeetSession& session);
// This computer's network name; empty when the system gives none.
QString GetComputerNameText();

// The rows that carry event locks.
enum class LockTable { Event, Eventmulti };

// Frees the locks this user holds in the open meet (in single-user mode, every lock): the rows
// held alone, seeding locks included; of a pair, leaves the other user as the only holder. The
// open's presence stays. False after "Error clearing event locking: ". Locks a refused write
// keeps are freed first by the next lock this user takes (Take, TakeSole, Move), in its write.
bool ClearEventLocks(MeetSession& session);
// The same, saying nothing of a failure, for a command that closes the meet to open it again:
// what it could not free is freed once the meet is open again, by its open or the next lock taken.
bool ClearEventLocksUntold(MeetSession& session);

enum class LockOutcome {
    Taken,       // this user now holds the row (alone or as the second holder)
    AlreadyHeld, // this user held it already
    Refused,     // two others hold it, the row is missing, or this user holds no locks
};
// Takes the lock of one row for the logged-in user in one conditional update.
LockOutcome TakeEventLock(LockTable table, qint64 key, MeetSession& session);
// True when the logged-in user holds the row's lock, alone or as one of a pair. Writes to a
// round check it inside their transaction: a lock freed or taken over meanwhile refuses them.
bool HoldsEventLock(LockTable table, qint64 key, MeetSession& session);
// When this user and another hold the row, leaves the other as the only holder. Always True.
bool ReleaseEventLock(LockTable table, qint64 key, MeetSession& session);
// Frees the row when this user holds it alone; True when it did.
bool FreeEventLock(LockTable table, qint64 key, MeetSession& session);
// A row's lock: its table and key.
struct LockedRow {
    LockTable table;
    qint64 key;
};
// Moves this user from the round it holds (`from`, when given) to another (`table`, `key`) in one
// write: `from` freed (or, of a pair, left to the other holder) and the other taken as
// TakeEventLock takes it, both or neither: refused (two others hold it), `from` stays held. A
// failure is thrown with every lock as it was.
LockOutcome MoveEventLock(const std::optional<LockedRow>& from, LockTable table, qint64 key, MeetSession& session);

// A lock for a step that must have the row to itself (seeding a round): taken in one conditional
// update only when nobody holds the row, never shared. AlreadyHeld when this user holds it alone
// already; Refused otherwise, with the holder's name ("Run1", or both names of a pair) in `holder`.
// The user's number is the user's row plus 1 (1 to 9).
LockOutcome TakeSoleEventLock(LockTable table, qint64 key, MeetSession& session, QString* holder);
// Frees a row taken by TakeSoleEventLock; True when this user held it alone and it is free now.
bool FreeSoleEventLock(LockTable table, qint64 key, MeetSession& session);

// Among several users, a holder of a lock who is gone gives up its part, and one the presence
// file cannot tell present or gone keeps it: the user who meets that lock is told so, once for
// each problem with the file ("Whether the users logged on to this meet elsewhere are still at
// work cannot be told: ..."), as the lock calls above tell it. A lock taken inside a write keeps
// the notice for the command, which says it through its own prompt with SayLockNotice.
//
// For a command that reads a row's lock before it changes the row (entries, relays, copies of
// entries): judges the holders first, and says the notice through `prompt`.
void JudgeEventLock(LockTable table, qint64 key, MeetSession& session, ui::Prompt& prompt);
// Says the notice the last lock call kept (nothing when it kept none, or it was told before).
void SayLockNotice(MeetSession& session, ui::Prompt& prompt);

// The users other than this one who hold a row's lock ("Run1", or both of a pair), read from its
// Is_locked and Locked_list: none when the row is free or this user alone holds it, and none
// alone on the meet, where every lock is this program's own.
QStringList OtherLockHolders(const db::Row& row, const MeetSession& session);

} // namespace velmora::database
