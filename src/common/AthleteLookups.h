#pragma once

#include <QtGlobal>

#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::common {

// The highest competitor number held by any athlete; 0 when nobody has one. Database
// failures reach the caller.
qint32 GetMaxCompNo(db::Database& meet);

// The number of distinct relay events in which the athlete of these RelayNames leg rows
// runs on a team that is not scratched. A leg whose team no longer exists counts; a leg of
// event 0 never does. A row that cannot be read is skipped, nothing is reported.
int CountActiveRelayEvents(const std::vector<db::Row>& legRows, db::Database& meet);

} // namespace velmora::common
