#pragma once

#include <QString>

struct sqlite3;

namespace velmora::db::detail {

// Text order of the database: letter case is ignored, and an accented letter sorts with its
// base letter (e, é, f), the accent deciding only between texts that are otherwise equal.
// For plain ASCII texts this is exactly SQLite's built-in NOCASE, so an index built by
// another tool on ASCII data stays valid.
int compareText16(const char16_t* a, qsizetype na, const char16_t* b, qsizetype nb);
int compareTextUtf8(const char* a, int na, const char* b, int nb);

// Registers the text order as NOCASE on a connection (replacing SQLite's ASCII-only one),
// and case-insensitive upper(), lower() and like() that know accented letters.
bool registerTextFunctions(sqlite3* db);

} // namespace velmora::db::detail
