#pragma once

#include "database/MeetSession.h"

namespace velmora::database {

// Recognises the session's open database as a meet database: its Meet table has the marker
// field (names compared without regard to case). Engine errors reach the caller as db::Error.
bool IsMeetDatabase(MeetSession& session);
// The same test on any open database file.
bool IsMeetDatabase(db::Database& database);

// Adds every meet table the open database lacks, each with its default rows, in the order of
// MeetTableCheckOrder(); sets NewMeetCreated when it had to add the Meet table. Stops at the
// first failure and returns False (the engine error is kept in the session), with no message.
// Tables added before the failure stay. Shows "Checking Database..." while it works.
bool CheckMeetTables(MeetSession& session);

} // namespace velmora::database
