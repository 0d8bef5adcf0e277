// Plain SQLite for the floors, saying when a statement did not run: a floor whose statement
// fails to prepare (a misspelt column, a collation the connection lacks) would otherwise read
// nothing and look fast.
#pragma once

#include <sqlite3.h>

#include <cstdio>

namespace velmora::bench {

// Prepares `sql`; false (and the reason on stderr) when it cannot.
inline bool prepareChecked(sqlite3* db, const char* sql, sqlite3_stmt** stmt)
{
    if (sqlite3_prepare_v2(db, sql, -1, stmt, nullptr) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "floor: %s: %s\n", sqlite3_errmsg(db), sql);
    return false;
}

// Runs `sql` with no rows to read; false (and the reason on stderr) when it fails.
inline bool execChecked(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "floor: %s: %s\n", error ? error : sqlite3_errmsg(db), sql);
    sqlite3_free(error);
    return false;
}

// Steps `stmt` once more; false (and the reason on stderr) unless it is done.
inline bool stepDone(sqlite3* db, sqlite3_stmt* stmt)
{
    if (sqlite3_step(stmt) == SQLITE_DONE)
        return true;
    std::fprintf(stderr, "floor: %s: %s\n", sqlite3_errmsg(db), sqlite3_sql(stmt));
    return false;
}

// Reads every column of every row of `sql` as text; the rows read, -1 when it did not run to its end.
inline int readEveryColumn(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (!prepareChecked(db, sql, &stmt))
        return -1;
    int rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            sqlite3_column_text(stmt, c);
    }
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "floor: %s: %s\n", sqlite3_errmsg(db), sql);
        rows = -1;
    }
    sqlite3_finalize(stmt);
    return rows;
}

} // namespace velmora::bench
