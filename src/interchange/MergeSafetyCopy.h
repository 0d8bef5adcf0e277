#pragma once

#include <QString>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::interchange {

// Writes the safety copy of the open meet that a results merge makes first: a snapshot named
// "Merge-" n "-" and the meet's file name, in the meet's folder, n the first of 1 to 9 that is
// free. When all nine exist, `rotation` (kept for the program's run, from 0) moves on to the
// next of them, after 9 back to 1, and that copy is replaced, only once the new one is
// complete. Returns the copy's path; a failure throws errors::Error and leaves the copies as
// they were.
QString WriteMergeSafetyCopy(const db::Database& meet, const QString& meetPath, int& rotation);

} // namespace velmora::interchange
