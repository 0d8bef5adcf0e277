#pragma once

#include <QString>

namespace velmora::db::testing {

// Makes compact and repair fail with an Error at a named step, to prove that a failure part
// way leaves the original file untouched and no copy behind. Steps: "copied" (the new file is
// written, not yet checked) and "checked" (checked, not yet put in place). Empty: no failure.
void failMaintenanceAt(const QString& step);

} // namespace velmora::db::testing
