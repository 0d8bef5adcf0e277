/*
 * Composes rows for one work table: the constructor reads the field names and text sizes once,
 * set() fills values by position, and add() inserts them and clears the row so the same object
 * serves the next one.
 */
#include "reports/WorkTableRow.h"

#include "platform/db/DbTypes.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

WorkTableRow::WorkTableRow(db::Database& reports, const QString& table) : m_db(reports), m_table(table)
{
    for (const db::FieldDef& field : m_db.table(table).fields) {
        // The position is the list's size before the name is appended, so name, size, value and
        // set mark share one index.
        m_index.insert(field.name.toLower(), int(m_fields.size()));
        m_fields << field.name;
        m_sizes << (field.type == db::FieldType::Text ? field.size : 0);
    }
    m_values = QVariantList(m_fields.size());
    m_set = QList<bool>(m_fields.size(), false);
}

void WorkTableRow::set(const QString& field, const QVariant& value)
{
    // Most callers name the fields in small letters already.
    auto found = m_index.constFind(field);
    if (found == m_index.constEnd())
        found = m_index.constFind(field.toLower());
    if (found == m_index.constEnd())
        throw db::Error(db::err::ItemNotFound, u"Item not found in this collection: "_s + field);
    const int i = found.value();
    // With a size of 5, "Relays" is stored as "Relay"; a null value has no text and becomes one
    // blank.
    if (m_sizes.at(i) > 0) {
        QString text = value.toString();
        if (text.size() > m_sizes.at(i))
            text.truncate(m_sizes.at(i));
        m_values[i] = text.isEmpty() ? u" "_s : text;
    } else {
        m_values[i] = value;
    }
    m_set[i] = true;
}

void WorkTableRow::add()
{
    // Rows of one pass mostly set the same fields: their list is made again only when they change.
    if (m_set != m_lastSet) {
        m_lastFields.clear();
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_set.at(i))
                m_lastFields << m_fields.at(i);
        m_lastSet = m_set;
    }
    QVariantList values;
    values.reserve(m_lastFields.size());
    // Values are gathered in table order, as the names were, so both lists pair up whatever the
    // order of the set() calls.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_set.at(i))
            values << m_values.at(i);
    m_db.insertValues(m_table, m_lastFields, values);
    // Clearing comes after the insert, so a row whose insert throws keeps its values.
    m_values = QVariantList(m_fields.size());
    m_set = QList<bool>(m_fields.size(), false);
}

} // namespace velmora::reports
