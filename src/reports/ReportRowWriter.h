#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace velmora::reports {

// Writes rows of one report work table: fields by name (without regard to case), texts cut to
// their column's width so an overlong name or heading prints cut instead of ending the report.
// Fields not set in a row stay Null.
class ReportRowWriter {
public:
    ReportRowWriter(db::Database& reports, const QString& table); // throws db::Error

    void start();
    void setText(const QString& field, const QString& value); // an empty text is stored as Null
    void setValue(const QString& field, const QVariant& value);
    // The same by the field's place, found once by field() for a pass that writes it row after row.
    int field(const QString& name) const { return column(name); } // throws db::Error
    void setText(int field, const QString& value);
    void setValue(int field, const QVariant& value);
    void store();
    int rowsStored() const { return m_rows; }

private:
    int column(const QString& field) const;

    db::Database& m_db;
    QString m_table;
    QStringList m_fields;
    QHash<QString, int> m_column;
    QList<int> m_sizes;
    QVariantList m_values;
    std::vector<bool> m_set; // the fields this row has set
    int m_rows = 0;
};

// A pass writing thousands of rows into a work table builds the table's plain indexes once its
// rows are in, from all of them at once, rather than keeping them up to date row by row. The
// same indexes come back under the same names; a primary or unique index stays, so that a row
// clashing with another is still refused as it is stored. Call build() before the transaction
// commits: a run that rolls back gets its indexes back with its rows.
class IndexesAfterRows {
public:
    IndexesAfterRows(db::Database& reports, const QString& table); // drops them; throws db::Error
    ~IndexesAfterRows();
    IndexesAfterRows(const IndexesAfterRows&) = delete;
    IndexesAfterRows& operator=(const IndexesAfterRows&) = delete;
    void build(); // throws db::Error

private:
    db::Database& m_db;
    QString m_table;
    QList<db::IndexDef> m_indexes;
};

} // namespace velmora::reports
