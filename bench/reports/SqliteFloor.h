// The floor of a report benchmark that reads meet rows and writes report rows: plain SQLite
// reading the same rows and writing as many rows of the report table's width in one transaction.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include "platform/db/TextOrder.h"
#include "support/SqliteChecked.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace velmora::bench {

// Reads every column of every row of `reads` from the meet, then writes `rows` rows of
// `columns` text columns (each holding `value`) into a fresh table at `scratch`; milliseconds,
// or -1 when a statement did not run.
inline double sqliteReadWriteFloorMs(const QString& meetPath, const QString& scratch,
                                     const std::vector<const char*>& reads, int rows, int columns,
                                     const QByteArray& value)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    // The meet's own text order, which its text columns name and the report sorts by.
    bool ran = sqlite3_open_v2(meetPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && db::detail::registerTextOrderOfFile(db);
    for (const char* sql : reads)
        ran = ran && readEveryColumn(db, sql) >= 0;
    sqlite3_close(db);
    if (!ran)
        return -1;
    QFile::remove(scratch);
    sqlite3_open(scratch.toUtf8().constData(), &db);
    std::string create = "CREATE TABLE rows (";
    std::string insert = "INSERT INTO rows VALUES (";
    for (int c = 0; c < columns; ++c) {
        create += (c ? ", c" : "c") + std::to_string(c) + " TEXT";
        insert += c ? ", ?" : "?";
    }
    sqlite3_stmt* stmt = nullptr;
    ran = execChecked(db, (create + ")").c_str()) && execChecked(db, "BEGIN")
        && prepareChecked(db, (insert + ")").c_str(), &stmt);
    for (int r = 0; ran && r < rows; ++r) {
        for (int c = 1; c <= columns; ++c)
            sqlite3_bind_text(stmt, c, value.constData(), int(value.size()), SQLITE_STATIC);
        ran = stepDone(db, stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    ran = ran && execChecked(db, "COMMIT");
    sqlite3_close(db);
    if (!ran)
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace velmora::bench
