#pragma once

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::common {

class GridArray;

// Fills the session pickers' array (rows from 1, columns 0 to 5, all text): row 1 stands
// for all sessions ("All", " ", "All", "All Events", "0", "0"); then one row per session
// in schedule order: day, start time as a clock time, number and letter, name, key
// (Sess_ptr) and start time in seconds. A session without a start time shows empty text
// in both time columns.
void FillSessionList(db::Database& meet, GridArray& sessionList, bool militaryTime);

} // namespace velmora::common
