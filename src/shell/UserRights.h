#pragma once

#include "database/session/UserClass.h"

#include <QString>

namespace velmora::database {
class MeetSession;
}

namespace velmora::shell {

using database::UserClass;

// What a command needs before it may run, beyond the busy flag. This is the program's one table
// of rights: the command dispatcher asks it on every way to a command (menu, key, recent list,
// button on another screen).
struct CommandRights {
    bool needsMeet = false;        // refused with the no-meet message while no meet is open
    bool refusesReport = false;    // refused to report-only users
    bool refusesClerk = false;     // refused to clerk users
    bool adminSingleUser = false;  // only the administrator in single-user mode
    bool adminOnly = false;        // only the administrator (any mode)
    bool ignoresBusy = false;      // runs even while an import or export is running
};

// The rights of a command, by the object name of its menu item ("mnuRun", "mnuPurgeScores"...).
// Unknown names get the default: busy check only.
CommandRights rightsFor(const QString& command);
bool isKnownCommand(const QString& command);

// The outcome of the checks for a command.
enum class Refusal { None, Busy, NoMeet, Report, Clerk, AdminSingleUser, AdminOnly };

struct RightsState {
    bool importExportBusy = false;
    bool meetOpen = false;
    UserClass userClass = UserClass::Admin;
    bool multiUser = false;
};

// The state the checks read, as the running program has it with this session and window state.
struct ShellState;
RightsState currentRightsState(const database::MeetSession& session, const ShellState& shell);

// Runs the checks of a command in their fixed order and gives the first that fails.
Refusal checkCommand(const QString& command, const RightsState& state);

// The message of a refusal; empty for none and for the silent busy refusal.
QString refusalText(const QString& command, Refusal refusal, bool multiUser);

// The checks of a command against the program's current state, its refusal shown; true when it
// may run. Commands that another screen starts (a download's import) ask it under the name of
// the menu command whose rights they share.
bool mayRunCommand(const database::MeetSession& session, const ShellState& shell, const QString& command);

} // namespace velmora::shell
