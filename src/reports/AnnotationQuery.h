#pragma once

#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace velmora::reports {

// The rows of a records or standards table for one event, gender and age group: matched on the
// ages, or with divisions by event on the division (and the ages, unless the divisions go by
// birth dates), as the meet's settings say. `conditions` and the table name are the caller's own texts; every value is a
// bound parameter.
std::vector<db::Row> annotationRows(db::Database& meet, const QString& table, const QString& conditions,
                                    QVariantList params, int lowAge, int highAge, const QString& divAbbr,
                                    const common::MeetSettingsRecord& settings);

// The first row of a tag, in the order the rows came; null when the tag has none.
const db::Row* firstOfTag(const std::vector<db::Row>& rows, qint64 tagPtr);

} // namespace velmora::reports
