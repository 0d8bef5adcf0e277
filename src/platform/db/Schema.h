#pragma once

#include "platform/db/DbTypes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace velmora::db::detail {

// Internal tables and objects of this layer all start with this prefix and stay hidden.
inline constexpr char InternalPrefix[] = "__vl_";
bool isInternalName(const QString& name);

// The layer's catalog: its settings (format, text order, password), the creation order of the
// tables and the next number of each counter. Each statement creates one table if it is not there.
const QList<const char*>& catalogTablesSql();

QString quoteText(const QString& text);

// Refuses names the original engine refused (and this layer's own prefix): InvalidName.
void checkName(const QString& name, const char* what);
// Checks a table definition and fills in defaults (Text size 0 is 255; a primary index is unique).
TableDef normalizedTable(const TableDef& def);
FieldDef normalizedField(const FieldDef& field);

// One column's definition, with the rules of its type as named CHECK constraints. A field of
// the primary index refuses Null (counters excepted: they are numbered after the insert).
QString columnSql(const QString& table, const FieldDef& field, bool inPrimaryIndex = false);
// CREATE TABLE for `def`, created under `sqlName` (the table's own name unless rebuilding).
QString createTableSql(const TableDef& def, const QString& sqlName);
// Index names are per table in the program and global in SQLite: "<table>.<index>" for a plain
// or unique index, "<table>!<index>" for the primary one.
QString sqliteIndexName(const QString& table, const IndexDef& index);
QString createIndexSql(const QString& table, const IndexDef& index);
// The program's index name of a SQLite index of `table`, and whether it is the primary one.
QString programIndexName(const QString& table, const QString& sqliteName, bool* primary);
// The columns of an index as its CREATE text names them, where that text is the one
// createIndexSql() writes for `index` of `table`; nothing for any other text.
std::optional<QStringList> plainIndexColumns(QStringView sql, const QString& table, const QString& index);
// The columns of a table and their declared types as its CREATE text names them, where that text
// is made as createTableSql() and an ADD COLUMN of columnSql() make it; nothing for any other text.
std::optional<QList<std::pair<QString, QString>>> plainTableColumns(QStringView sql, const QString& table);
} // namespace velmora::db::detail
