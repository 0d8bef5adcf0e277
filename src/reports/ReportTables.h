#pragma once

#include "platform/db/DbTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::reports {

// A work table of the report database as it is created.
struct ReportTableDef {
    db::TableDef table;
    // Text fields accept a zero-length text (SetFieldDefaults, applied to the definition it is
    // created from). Only the athlete roster, whose fillers copy roster fields as they are, needs it.
    bool fieldDefaults = false;
};

// The work tables of the report database, `parameters` to `warmup`, in creation order.
const QList<ReportTableDef>& reportWorkTables();
// All 34 table names in creation order; the last, `language`, holds the keyword labels.
QStringList reportTableNames();

} // namespace velmora::reports
