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

// The text order's collation name in the files. A name of its own: another SQLite program
// then refuses the file's text indexes loudly ("no such collation sequence") instead of
// reading them in its own order and finding rows missing.
inline constexpr char TextOrderName[] = "VELMORA_NOCASE";

// Registers the text order on a connection, and case-insensitive upper(), lower() and like()
// that know accented letters.
bool registerTextFunctions(sqlite3* db);
// Files made before the text order had a name of its own declare NOCASE and hold indexes in
// this order: until they are brought up to date, NOCASE on their connection is this order.
bool registerTextOrderAsNoCase(sqlite3* db);
// Whether the file on `db` was made then: it has this layer's catalog and no text order version.
bool madeWithTextOrderAsNoCase(sqlite3* db);
// registerTextFunctions(), and NOCASE as this order for a file made with it so.
bool registerTextOrderOfFile(sqlite3* db);

// What the order depends on: its own revision and the Qt and Unicode versions whose case
// folding it uses. Stored in the file; indexes of text are rebuilt when it changes.
QString textOrderVersion();

} // namespace velmora::db::detail
