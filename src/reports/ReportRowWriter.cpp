/*
 * Turns field-by-field calls into inserted rows: the constructor reads the table's fields and
 * widths, the setters fill one reused list of values and mark what was set, and store() inserts
 * the list and resets the marks. IndexesAfterRows drops the table's plain indexes for the length
 * of such a pass, and build() makes them again.
 */
#include "reports/ReportRowWriter.h"

#include "platform/db/DbTypes.h"

#include <algorithm>

namespace velmora::reports {

using namespace Qt::StringLiterals;

ReportRowWriter::ReportRowWriter(db::Database& reports, const QString& table) : m_db(reports), m_table(table)
{
    for (const db::FieldDef& field : m_db.table(table).fields) {
        m_column.insert(field.name.toLower(), int(m_fields.size()));
        m_fields << field.name;
        // 0 stands for no cutting: a field that is not text, or one without a width.
        m_sizes << (field.type == db::FieldType::Text ? field.size : 0);
    }
    m_values = QVariantList(m_fields.size());
    m_set.assign(size_t(m_fields.size()), false);
}

void ReportRowWriter::start()
{
    // The last row's values stay where they are, to be written over: store() clears those this
    // row leaves unset.
    std::fill(m_set.begin(), m_set.end(), false);
}

int ReportRowWriter::column(const QString& field) const
{
    // Most callers name the fields in small letters already.
    auto found = m_column.constFind(field);
    if (found == m_column.constEnd())
        found = m_column.constFind(field.toLower());
    const int at = found == m_column.constEnd() ? -1 : found.value();
    if (at < 0)
        throw db::Error(db::err::ItemNotFound, u"The %1 table has no field '%2'."_s.arg(m_table, field));
    return at;
}

void ReportRowWriter::setText(const QString& field, const QString& value)
{
    setText(column(field), value);
}

void ReportRowWriter::setText(int at, const QString& value)
{
    const int size = m_sizes.at(at);
    m_set[size_t(at)] = true;
    QVariant& slot = m_values[at];
    // With a width of 46, a text of 50 characters keeps its first 46.
    if (value.isEmpty())
        slot = QVariant();
    else if (size > 0 && value.size() > size)
        slot = QVariant(value.left(size));
    else
        slot = QVariant(value);
}

void ReportRowWriter::setValue(const QString& field, const QVariant& value)
{
    setValue(column(field), value);
}

void ReportRowWriter::setValue(int at, const QVariant& value)
{
    m_values[at] = value;
    m_set[size_t(at)] = true;
}

void ReportRowWriter::store()
{
    // A value left from the row before, in a field this row did not set, would otherwise be
    // inserted again.
    for (qsizetype i = 0; i < m_values.size(); ++i)
        if (!m_set[size_t(i)] && m_values.at(i).isValid())
            m_values[i] = QVariant();
    m_db.insertValues(m_table, m_fields, m_values);
    // Reached only when the insert did not throw, so a refused row is not counted and its marks
    // stay.
    ++m_rows;
    start();
}

IndexesAfterRows::IndexesAfterRows(db::Database& reports, const QString& table) : m_db(reports), m_table(table)
{
    for (const db::IndexDef& index : m_db.table(table).indexes)
        if (!index.primary && !index.unique)
            m_indexes << index;
    // Dropped in a second loop, as a drop may change the list the first one walks.
    for (const db::IndexDef& index : m_indexes)
        m_db.dropIndex(m_table, index.name);
}

IndexesAfterRows::~IndexesAfterRows()
{
    // Left without build() by a failure: the transaction is rolled back, which brings them back.
    // Built here all the same, should it commit.
    try {
        build();
    } catch (const std::exception&) {
    }
}

void IndexesAfterRows::build()
{
    while (!m_indexes.isEmpty()) {
        m_db.createIndex(m_table, m_indexes.constFirst());
        // Removed only once created, so after a failure the destructor tries this index and the
        // rest again.
        m_indexes.removeFirst();
    }
}

} // namespace velmora::reports
