// The floor of a report benchmark that reads meet rows and writes report rows: plain SQLite
// reading the same rows and writing as many rows of the report table's width in one transaction.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace velmora::bench {

// Reads every column of every row of `reads` from the meet, then writes `rows` rows of
// `columns` text columns (each holding `value`) into a fresh table at `scratch`; milliseconds.
inline double sqliteReadWriteFloorMs(const QString& meetPath, const QString& scratch,
                                     const std::vector<const char*>& reads, int rows, int columns,
                                     const QByteArray& value)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(meetPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (const char* sql : reads) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sqlite3_column_text(stmt, c);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    QFile::remove(scratch);
    sqlite3_open(scratch.toUtf8().constData(), &db);
    std::string create = "CREATE TABLE rows (";
    std::string insert = "INSERT INTO rows VALUES (";
    for (int c = 0; c < columns; ++c) {
        create += (c ? ", c" : "c") + std::to_string(c) + " TEXT";
        insert += c ? ", ?" : "?";
    }
    sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &stmt, nullptr);
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c <= columns; ++c)
            sqlite3_bind_text(stmt, c, value.constData(), int(value.size()), SQLITE_STATIC);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace velmora::bench
