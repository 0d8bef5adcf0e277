#pragma once

#include "database/session/NetworkUsers.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::shell {

using database::UserCells;
using database::UserRows;
using database::UserTable;

// What the main window needs of the meet session: the user file, event locks, the recent
// list, the program settings, and opening and closing the meet file. The program installs the
// meet session's services (MeetSessionServices, owned by the application context).
class SessionServices {
public:
    virtual ~SessionServices() = default;

    virtual QString GetComputerNameText() = 0;
    // Program settings file: reads it (writing its defaults when missing) into ShellState.
    virtual void LoadSystemSettings() = 0;
    virtual bool SaveSystemSettings() = 0;

    // Recent databases: reads the list, drops files that are gone, keeps ten; with a path,
    // puts it first and writes the list back. Returns the entries, most recent first.
    virtual QStringList UpdateRecentDatabaseList(const QString& putFirst = QString()) = 0;

    // User file of a meet (beside the database, "pxy" for the extension).
    virtual UserTable EnsurePasswordFile(const QString& databasePath) = 0;
    virtual UserTable LoadPasswordFile(const QString& userFile) = 0; // blank cells on failure
    virtual UserTable SaveDefaultPasswordFile(const QString& userFile) = 0;
    // With the table as it was read, only the cells changed since are written over the file.
    virtual bool SavePasswordFile(const QString& userFile, const UserTable& users,
                                  const UserTable* readBefore = nullptr) = 0;
    // The stored form of a typed password (a salted slow hash; empty for an empty password)
    // and its check.
    virtual QString HashPassword(const QString& password) = 0;
    virtual bool PasswordMatches(const QString& typed, const QString& stored) = 0;

    // Whether an open of the meet is logged on as the user of `userRow`, on this computer or
    // another (true also when the meet's presence file cannot tell).
    virtual bool LogOnIsLive(const QString& databasePath, int userRow) = 0;
    // The log-in's OK: the user of `userRow` claimed for this computer inside the user file's
    // lock, or refused with the computer it is logged on at (database::ClaimLogOn); `shared`
    // when the meet is to be opened for several computers.
    virtual database::LogOnClaimAnswer ClaimLogOn(const QString& databasePath, int userRow,
                                                  const QString& computerName, bool shared) = 0;
    // Once the meet is open: the marker of `userRow`, a log-on of this computer never logged off,
    // cleared when no running copy holds it.
    virtual void ClearLeftLogOn(const QString& databasePath, int userRow, const QString& computerName) = 0;

    // Clears this user's logged-on marker in the open meet's user file.
    virtual bool LogOffUser() = 0;
    // Releases this user's event locks (every lock in single-user mode).
    virtual bool ClearEventLocks() = 0;
    // The same around a close and open of the meet, saying nothing of a write refused: what it
    // keeps is freed once the meet is open again (its open, or the next lock taken).
    virtual bool ClearEventLocksUntold() = 0;

    // The installation's two database passwords (settings), tried on a protected meet file.
    virtual void setDatabasePasswords(const QString& main, const QString& second) = 0;
    // The meet file at the session's path; shows its own messages.
    virtual bool OpenMeetDatabaseFile(bool exclusive) = 0;
    virtual bool CloseMeetDatabaseFile() = 0;
    // Closes the meet database and the side databases.
    virtual bool CloseMeetDatabase() = 0;
    // The look-up, report and translation databases; throws db::Error on failure.
    virtual void OpenSideDatabases() = 0;
    // Reads the Meet row into the settings in memory; throws db::Error on failure.
    virtual void LoadMeetSettings(bool opening) = 0;
};


// Logged-on markers that begin with "X", rows 0 to 8.
int countLoggedOn(const UserTable& users);

} // namespace velmora::shell
