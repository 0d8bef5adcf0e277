#pragma once

namespace velmora::db {

class Database;

// Caps the page cache of one open database. A connection that reads a long run of rows once, as a
// printout does, keeps its memory flat this way: what it passed is read again from the file system's
// cache, and a sort larger than the cap goes to a temporary file instead of memory.
void limitPageCache(Database& db, int kibibytes);

} // namespace velmora::db
