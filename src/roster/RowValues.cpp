/*
 * Turns field and value pairs into one stored row, either new or changed by key. Values are bound
 * as parameters, while table and field names become SQL text as given.
 */
#include "roster/RowValues.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace velmora::roster {

qint64 AddRowOfValues(db::Database& meet, const QString& table, const FieldValues& values)
{
    db::NewRow row = meet.addNew(table);
    for (const auto& [field, value] : values)
        row.set(field, value);
    const qint64 counter = row.counter();
    row.update();
    return counter;
}

int UpdateRowOfValues(db::Database& meet, const QString& table, const QString& keyField, qint64 key,
                      const FieldValues& values)
{
    QStringList sets;
    QVariantList params;
    for (const auto& [field, value] : values) {
        sets << field + QStringLiteral(" = ?");
        params << value;
    }
    // The key's placeholder follows the SET ones, so it is bound last: two fields need three
    // parameters, and `values` must not be empty.
    params << key;
    return meet.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                            + QStringLiteral(" WHERE ") + keyField + QStringLiteral(" = ?"),
                        params);
}

} // namespace velmora::roster
