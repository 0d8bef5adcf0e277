#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace velmora::db {
class Database;
class NewRow;
class Row;
} // namespace velmora::db

namespace velmora::interchange::rowwrites {

// Field writes of one row, in the order they are made.
using Writes = QList<QPair<QString, QVariant>>;

// Texts are stored without the blanks that pad them to their columns; a field left blank is
// stored as no value.
QVariant storedText(const QString& text);
bool isBlank(const QString& text);
// Fills the field from the line only when it holds nothing yet and the line has something.
void fill(Writes& writes, const db::Row& row, const QString& field, const QString& value);
// A text padded with blanks to its full width: its head and tail can be taken apart.
QString padded(const QString& text, int width);
// The tail of a wide field that only a later line carries: written when the stored value has
// nothing there yet and the line has something.
void fillTail(Writes& writes, const db::Row& row, const QString& field, int headWidth, int fullWidth,
              const QString& tail);
// UPDATE of the rows `where` selects (its values bound from `keys`); nothing without writes.
// Returns the rows changed.
int updateRow(db::Database& meet, const QString& table, const Writes& writes, const QString& where,
              const QVariantList& keys);
void insertRow(db::NewRow& row, const Writes& writes);
// A row of a table without a counter, written in one statement.
void insertRow(db::Database& meet, const QString& table, const Writes& writes);

} // namespace velmora::interchange::rowwrites
