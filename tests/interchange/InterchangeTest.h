#pragma once

#include "common/CommonTest.h"
#include "database/schema/MeetSchema.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantMap>

namespace velmora::test {

// Columns from..to (from 1) of a line.
inline QString cols(const QString& line, int from, int to)
{
    return line.mid(from - 1, to - from + 1);
}

// A row of a meet table as a recordset positioned on it gives it: every field of the table,
// Null unless given.
inline db::Row tableRow(const QString& table, const QVariantMap& values)
{
    const database::MeetTable* def = database::FindMeetTable(table);
    QStringList names;
    QVariantList nulls;
    for (const db::FieldDef& field : def->def.fields) {
        names << field.name;
        nulls << QVariant();
    }
    db::Row row(names, nulls);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.set(it.key(), it.value());
    return row;
}

} // namespace velmora::test
