#pragma once

#include "database/MeetSession.h"

namespace velmora::database {

// Recognises the session's open database as a meet database: its Meet table has the marker
// field (names compared without regard to case). Engine errors reach the caller as db::Error.
bool IsMeetDatabase(MeetSession& session);
// The same test on any open database file.
bool IsMeetDatabase(db::Database& database);
// The same test on the fields of a file's tables (keyed by lower-case name) as read without
// opening it: db::Database::check's, or for a file the engine cannot open the ones its pages still
// name (db::Database::fieldsOnPages), which tell whether it began as a meet.
bool IsMeetDatabase(const QHash<QString, QStringList>& fields);

// Adds every meet table the open database lacks, each with its default rows, in the order of
// MeetTableCheckOrder(); sets NewMeetCreated when it had to add the Meet table. Stops at the
// first failure and returns False (the engine error is kept in the session), with no message.
// Tables added before the failure stay. Shows "Checking Database..." while it works.
bool CheckMeetTables(MeetSession& session);

// Makes a repaired copy of a meet (not open) ready to take the damaged meet's place: each table
// a new meet fills with default rows (Meet, Regions, Waterfall, ...) that came back without a
// single row gets them again, and the copy must then pass the open's own steps (the meet marker,
// the tables, the upgrade, reading the meet's settings). Returns the tables given their rows
// again; throws db::Error with the reason when the copy would not open as a meet.
QStringList ReadyRepairedMeet(const QString& copy, const QString& password, ui::Prompt& prompt);

} // namespace velmora::database
