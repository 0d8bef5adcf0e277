#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace velmora::reports {

// One row of a report work table being composed, field by field, then added. Texts are cut to
// their field's size (a long session name or title prints cut rather than ending the run), and
// an empty text is stored as one blank, as the work tables hold no empty texts. Fields left
// unset stay empty.
class WorkTableRow {
public:
    WorkTableRow(db::Database& reports, const QString& table); // throws db::Error

    void set(const QString& field, const QVariant& value);
    // Adds the row and starts a new, empty one.
    void add();                                                // throws db::Error

private:
    db::Database& m_db;
    QString m_table;
    QStringList m_fields;
    QHash<QString, int> m_index; // lower-case name -> position
    QList<int> m_sizes;          // text size, 0 for other types
    QVariantList m_values;
    QList<bool> m_set;
    QList<bool> m_lastSet;    // the fields the row before set
    QStringList m_lastFields; // and their names
};

} // namespace velmora::reports
