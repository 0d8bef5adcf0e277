#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariantMap>

class QTemporaryDir;

namespace velmora::database {
class MeetSession;
}

namespace velmora::bench {

// Points the program's own folder and its meet folder into `dir`: "program", with an empty
// "reports" folder for the report definitions, and "zorvs". Returns the program folder.
QString useProgramFolders(const QTemporaryDir& dir);

// Makes a new, empty meet database at `path`, with every table and default row, as File,
// Open / New does; false when it could not be made.
bool createMeet(const QString& path);

// Makes a new meet at `path` through `session` and opens it there exclusively; the meet's
// settings are not loaded yet (a benchmark may change the Meet row first). False when it could
// not be made.
bool openNewMeet(database::MeetSession& session, const QString& path);

// Copies the meet at `templatePath` to `path` and opens the copy through `session`
// exclusively, its settings and divisions loaded as when an official opens a meet; a benchmark
// that changes a meet starts each round on such a fresh copy.
void openMeetCopy(database::MeetSession& session, const QString& templatePath, const QString& path);

// Adds a row with the given field values to a table of the meet; returns its counter.
qint64 addRow(db::Database& meet, const QString& table, const QVariantMap& values);

} // namespace velmora::bench
