#pragma once

#include <QString>

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::db {
class Row;
}

namespace velmora::roster {

// One athlete of the pick list: "Doe, Jane  W 15;42": the name last name first (the preferred
// name in place of the first), the sex ("W" for women), the age column, and after ";" the
// athlete number.
QString PickListItem(const db::Row& athlete, const common::MeetSettingsRecord& settings);

// The athlete number of an item's value text: its leading number, 0 when it has none.
qint64 PickListNumber(const QString& value);

} // namespace velmora::roster
