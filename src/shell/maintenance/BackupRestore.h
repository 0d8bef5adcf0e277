#pragma once

#include "shell/maintenance/MaintenanceHost.h"

#include <QString>

namespace velmora::shell {

// --- backup files ---
// A backup is a zip file "zorv<meet>.zip" holding the meet database under its own file name and
// the descriptor "zorvbackup.mem" (Windows-1252, CR LF): the marker line "VELMORA Backup", the
// database's file name, and the date and time of the backup (ISO 8601).

inline constexpr char BackupDescriptorName[] = "zorvbackup.mem";

// The backup file's name for a meet database: "zorv" + the file name without ".mdb" + ".zip".
QString BackupZipName(const QString& databasePath);

// Writes the backup of a closed meet database into `folder`; the zip's path in `zipPath`. A backup
// already there is replaced only by a complete, read-back archive. False with the reason.
bool WriteBackupZip(const QString& databasePath, const QString& folder, QString* zipPath, QString* error);

// What the restore screen is given and answers.
struct RestoreRequest {
    QString zipFname;       // the backup zip
    bool replaceDb = false; // replace the open meet (its file is `currentDbPath`)
    QString destinationDir; // the folder the database goes into
    bool renameTheDb = false;
    QString dbReName;       // the new name without extension, a plain file name
    QString currentDbPath;  // the open meet, empty when none
};

struct RestoreResult {
    bool unZipSuccessful = false;
    QString newDbName;      // file name of the restored database inside the destination
};

// Checks the backup (every entry name plain, the descriptor present and naming a database file
// in the zip) and writes the database into the destination through a temporary file that is read
// back and checked first. A name, from the zip or typed, never leads outside the destination.
// With replaceDb the open meet is closed only once the new file is ready, then replaced. Shows its
// own messages; asks before replacing a file other than the open meet.
RestoreResult RestoreBackup(MaintenanceHost& host, const RestoreRequest& request);

// --- the File menu commands ---
// File, Backup: refusals, the multi-user warning, the folder choice, closing the meet and the
// other screens, the zip, and the reopening of the meet. A meet not at its name (its folder out of
// reach for a while) is not closed at all; a reopening that fails is said after the backup's own
// words. True when the backup was written and the meet is open again.
bool BackupDatabaseCommand(MaintenanceHost& host);
// File, Restore: administrator in single-user mode only; the restore choices, the backup file,
// the destination, the restore, then the reopening (choice 0) or opening (choice 3) of the meet.
// Choices 0 and 1 are refused, nothing closed, while the open meet is not at its name.
void RestoreDatabaseCommand(MaintenanceHost& host);

} // namespace velmora::shell
