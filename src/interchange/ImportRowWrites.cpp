#include "interchange/ImportRowWrites.h"

#include "platform/db/Database.h"

#include <QStringList>


namespace velmora::interchange::rowwrites {

// Texts are stored without the blanks that pad them to their columns; a field left blank is
// stored as no value.
QVariant storedText(const QString& text)
{
    QString s = text;
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s.isEmpty() ? QVariant() : QVariant(s);
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Fills the field from the line only when it holds nothing yet and the line has something.
void fill(Writes& writes, const db::Row& row, const QString& field, const QString& value)
{
    if (isBlank(row.text(field)) && !isBlank(value))
        writes.append({field, storedText(value)});
}

// A text padded with blanks to its full width: its head and tail can be taken apart.
QString padded(const QString& text, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

// The tail of a wide field that only a later line carries: written when the stored value has
// nothing there yet and the line has something.
void fillTail(Writes& writes, const db::Row& row, const QString& field, int headWidth, int fullWidth,
              const QString& tail)
{
    const QString present = padded(row.text(field), fullWidth);
    if (isBlank(present.mid(headWidth)) && !isBlank(tail))
        writes.append({field, storedText(present.left(headWidth) + tail)});
}

namespace {

void split(const Writes& writes, QStringList& fields, QVariantList& values)
{
    fields.reserve(writes.size());
    values.reserve(writes.size());
    for (const auto& [field, value] : writes) {
        fields.append(field);
        values.append(value);
    }
}

} // namespace

int updateRow(db::Database& meet, const QString& table, const Writes& writes, const QString& where,
              const QVariantList& keys)
{
    if (writes.isEmpty())
        return 0;
    QStringList fields;
    QVariantList values;
    split(writes, fields, values);
    return meet.updateValues(table, fields, values, where, keys);
}

void insertRow(db::NewRow& row, const Writes& writes)
{
    for (const auto& [field, value] : writes)
        row.set(field, value);
}

// A row of a table without a counter, written in one statement: the entries of a file are
// many, and each is written the same way.
void insertRow(db::Database& meet, const QString& table, const Writes& writes)
{
    QStringList fields;
    QVariantList values;
    split(writes, fields, values);
    meet.insertValues(table, fields, values);
}

} // namespace velmora::interchange::rowwrites
