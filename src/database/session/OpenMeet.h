#pragma once

#include "database/MeetSession.h"

#include <QString>

namespace velmora::database {

// The main window's title while no meet is open: the prefix followed by this text.
QString noDatabaseOpenText();

// Opens the side databases and the meet named by the session's MeetDatabasePath (exclusively,
// or shared in multi-user mode), checks, completes and upgrades it, loads its settings and sets
// the main window's title to the prefix and the quoted path. On any failure no meet connection
// is left open, the three names are cleared, the title says no database is open and one message
// says why (none more when the file open has reported its own failure already).
void OpenMeetDatabase(const QString& titlePrefix, MeetSession& session);

// Closes the side databases, the meet database and, in single-user mode, the default
// workspace. A step that fails shows "Error: " and its description, and the next step runs.
// Always True. The names of the meet stay.
bool CloseMeetDatabase(MeetSession& session);

} // namespace velmora::database
