#pragma once

#include "platform/db/DbTypes.h"

#include <QList>

namespace velmora::test {

// The layout a new meet database must have, written out here on its own (not read from the
// program's declaration): the 33 tables in creation order, each with its fields in order
// (name, type, size, counter, zero-length) and its indexes in order.
const QList<db::TableDef>& expectedMeetTables();
db::TableDef expectedMeetTable(const QString& name);

} // namespace velmora::test
