#pragma once

#include "database/MeetSession.h"

#include <QList>

namespace velmora::database {

struct MeetTable;

// Creates a new meet database at the session's MeetDatabasePath: every table with its
// indexes and default rows. Builds into a temporary file beside it and renames it into place
// only when complete, so a failed creation leaves nothing that could be opened as a meet.
// Returns 1 on success, 2 after the message "Can't create database; <description>".
// On success sets NewMeetCreated and leaves the session's MeetDatabase closed.
short CreateMeetDatabase(MeetSession& session);
// The same at `path`, with the meet open in the session (if any) left open and its path kept: the
// open meet is left only once the new one is made.
short CreateMeetDatabase(MeetSession& session, const QString& path);

// One table's creator (CreateTableAgegroup ... CreateTableWindreading by table name): adds
// the table with its fields and indexes, all or nothing. False, with no message, on any
// failure, among them a table of that name being there already.
bool CreateMeetTable(db::Database& database, const QString& table);

// One table's default-row writer (AddDefaultDivisions, AddDefaultMeet, AddDefaultRegions,
// AddDefaultScoring, AddDefaultStdAlleys, AddDefaultStdLanes, AddDefaultTeam,
// AddDefaultWaterfall by table name); True with nothing to do for the other tables.
// False, with no message, on any failure; rows are written all or none.
bool AddDefaultRows(db::Database& database, const QString& table);

namespace detail {
// The same two steps, throwing db::Error on failure.
void createMeetTable(db::Database& database, const MeetTable& table);
void addDefaultRows(db::Database& database, const MeetTable& table);
// CreateMeetDatabase over the given tables, so a failure part-way can be brought about.
short createMeetDatabase(MeetSession& session, const QList<MeetTable>& tables);
short createMeetDatabase(MeetSession& session, const QString& path, const QList<MeetTable>& tables);
} // namespace detail

} // namespace velmora::database
