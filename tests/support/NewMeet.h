#pragma once

#include <QString>
#include <QVariantMap>

namespace velmora::db {
class Database;
}

namespace velmora::test {

// Puts a copy of a new, empty meet database at `path`. Creating a meet writes every table and
// its default rows, so it is done once per test program and copied for each test.
// False when the meet could not be made or copied.
bool copyNewMeet(const QString& path);

// Adds a row with the given field values to a table of the meet; returns its counter.
qint64 addMeetRow(db::Database& meet, const QString& table, const QVariantMap& values);

// Fills a meet as officials do, in one transaction: `teams` teams of `perTeam` athletes each, and
// every athlete entered in one 100 m of one round with a seed time, a result and a place.
void fillMeet(db::Database& meet, int teams, int perTeam);

} // namespace velmora::test
