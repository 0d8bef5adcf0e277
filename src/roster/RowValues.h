#pragma once

// Storing a whole row from its field values, for an editor that stores all of its boxes at once
// (athlete, team): a new row through the layer, its counter known before it is stored; an
// existing row by one UPDATE on its number.

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace velmora::db {
class Database;
}

namespace velmora::roster {

using FieldValues = QList<std::pair<QString, QVariant>>;

// Adds the row to `table`; answers its counter.
qint64 AddRowOfValues(db::Database& meet, const QString& table, const FieldValues& values);

// Changes the row of `table` whose `keyField` holds `key`; answers how many rows were changed.
int UpdateRowOfValues(db::Database& meet, const QString& table, const QString& keyField, qint64 key,
                      const FieldValues& values);

} // namespace velmora::roster
