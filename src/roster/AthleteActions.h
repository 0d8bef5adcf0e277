#pragma once

#include <QSet>
#include <QString>

#include <vector>

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::roster {

// What the roster knows of its highlighted athlete besides his row: his entries and counts, as
// the entries panel's loader (AthleteEntries) leaves them.
struct AthleteSummary {
    qint64 athNo = 0;                  // 0: no athlete
    QString sex = QStringLiteral("Z"); // "Z": no athlete
    QString displayName = QStringLiteral(" ");
    std::vector<db::Row> entries;      // his Entry rows by Event_ptr
    int indRelEntries = 0;             // unscratched individual entries plus relay entries
    int relayEntries = 0;
    int divMax = 99;                   // his division's entry maximum; 99 when it sets none
    bool vanished = false;             // the athlete is no longer in the database
};

// Entries with a preliminary or final time above 0.
int CountResults(const std::vector<db::Row>& entries);
// "Athlete has results entered in 2 events, so deletion is not permitted !"
QString DeleteRefusalText(int results);
// "Delete Jane Doe ?" or "Delete Jane Doe and all her entries ?"
QString DeleteQuestionText(const QString& name, const QString& sex, int entries);

// Deletes the athlete and every row of him: entries, relay legs, combined-event entries,
// cross-country times and ranks, field-event attempts. All or nothing.
void DeleteAthlete(db::Database& meet, qint64 athNo);

// Scratches the athlete's entries that have no result (no time above 0, no status in any of
// the preliminary, semi-final and final rounds), are not scratched yet and belong to one of
// the listed events; clears their heats and lanes (the quarter-final ones stay). All or
// nothing; returns how many were scratched.
int ScratchAllEntries(db::Database& meet, qint64 athNo, const QSet<qint64>& listedEvents);

} // namespace velmora::roster
