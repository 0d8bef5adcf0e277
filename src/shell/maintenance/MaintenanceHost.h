#pragma once

#include "platform/db/DbTypes.h"
#include "reports/ReportParameters.h"
#include "shell/UserRights.h"
#include "platform/ui/Prompt.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::shell {

// An open-file dialog as the maintenance commands ask for one.
struct OpenFileRequest {
    QString title;
    QString filter;        // "VELMORA databases (*.mdb)"
    QString initialFolder;
    QString defaultSuffix; // "mdb"
};

// The answers of the restore choices dialog.
struct RestoreChoices {
    bool cancelled = true;
    int choice = 0;           // 0 replace the open meet, 1 copy to the open meet's folder,
                              // 2 copy to a chosen folder, 3 the same and open it
    bool renameTheDb = false; // refused with choice 0
    QString dbReName;         // the new name, without extension
};

// What the maintenance commands need of the main window and the meet session. The main window
// implements it; tests implement it with plain values. Paths are absolute, with '/' separators.
class MaintenanceHost {
public:
    virtual ~MaintenanceHost() = default;

    // The session's prompt: the commands' messages and questions.
    virtual ui::Prompt& prompt() const = 0;

    // --- session state ---
    virtual QString currentDbPath() const = 0;    // empty when no meet is open
    virtual bool multiUserMode() const = 0;
    // The passwords to try, in order, when a file that is not open must be opened: the
    // installation's database passwords (the empty password is always tried first).
    virtual QStringList databasePasswords() const = 0;
    // The password the open meet was opened with (empty for none).
    virtual QString dbPasswordInUse() const = 0;
    virtual QString noMeetMessage() const = 0;
    virtual QString openDialogFolder() const = 0;
    virtual QString restoreFolder() const = 0;
    virtual void setRestoreFolder(const QString& folder) = 0; // kept with the program settings

    // The program's one table of rights (checkCommand with the current state), asked by command
    // name: "mnuRepairOpenMeet" (repair and compact of the open meet; the administrator in
    // single-user mode), "mnuBackupdb" (needs a meet; not report users) and "mnuRestoredb" (the
    // administrator in single-user mode). Each command shows its own refusal text; a busy refusal
    // is silent.
    virtual Refusal checkRights(const QString& command) const = 0;

    // --- dialogs ---
    virtual QString chooseFileToOpen(const OpenFileRequest& request) = 0; // empty on cancel
    // The folder chooser: title above the folder list, window caption; empty on cancel.
    virtual QString chooseFolder(const QString& title, const QString& caption) = 0;
    virtual RestoreChoices askRestoreChoices() = 0;

    // --- the open meet ---
    // Unloads every other screen (the online-entry screens stay unless includeOnlineEntry).
    virtual void closeOtherForms(bool includeOnlineEntry) = 0;
    // Closes the meet and the side databases to open them again, the rounds this user holds freed
    // first; false after the session's own message.
    virtual bool closeMeetDatabase() = 0;
    // Why the open meet is not to be let go of now, to be copied or opened again: the error a
    // write into it meets (its folder out of reach for a while, the file moved or replaced), one
    // refusal of the disk; none while it is at its name, or no meet is open.
    virtual std::optional<db::Error> meetAwayFromItsName() const = 0;
    // Opens currentDbPath() again with the side databases and the title prefix, in the mode it
    // was in, without a new log-in (the session reports its own failures).
    virtual void reopenMeetDatabase() = 0;
    // The reopening after a backup: side databases, the meet file in the mode it was in, the
    // open-and-check chain without set-up screens; the same user stays logged on. On failure no
    // meet is open and the caption says so, after "Error opening selected file !" and the reason
    // (or the chain's own report).
    virtual void reopenMeetAfterBackup() = 0;
    // Opens another meet file as if the user had picked it from the recent-database list: puts
    // it first in that list, logs off, logs in, opens and checks it.
    virtual void openMeetFromRecentList(const QString& path) = 0;

    // `reopen` (reopenMeetDatabase or reopenMeetAfterBackup): a meet it leaves closed is said,
    // even when what the open met is held back behind the refusal the command said before it.
    // True when the meet is open again.
    bool reopenOnItsOwn(void (MaintenanceHost::*reopen)());

    // The translation database, compacted along with the open meet.
    virtual QString translationDatabasePath() const;

    // Free bytes of the file system holding `folder`; -1 when unknown. The default asks the
    // system; tests give their own.
    virtual qint64 diskFreeBytes(const QString& folder) const;

    // The main window's zip status displays (dzMajorStat, dzMinorStat): how far the whole zip and
    // its current file are, in percent, with a text each. The defaults show nothing.
    virtual void showZipStatus(int majorPercent, const QString& majorText, int minorPercent, const QString& minorText);
    virtual void clearZipMajorStatus() {}
    virtual void clearZipMinorStatus() {}
};

} // namespace velmora::shell
