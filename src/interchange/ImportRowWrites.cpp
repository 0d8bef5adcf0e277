#include "interchange/ImportRowWrites.h"

#include "platform/db/Database.h"

#include <QStringList>

#include <vector>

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

int updateRow(db::Database& meet, const QString& table, const Writes& writes, const QString& where,
              const QVariantList& keys)
{
    if (writes.isEmpty())
        return 0;
    QString sql = QStringLiteral("UPDATE ") + db::quoteName(table) + QStringLiteral(" SET ");
    QVariantList params;
    for (int i = 0; i < writes.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += db::quoteName(writes.at(i).first) + QStringLiteral(" = ?");
        params.append(writes.at(i).second);
    }
    sql += QStringLiteral(" WHERE ") + where;
    params += keys;
    return meet.execute(sql, params);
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
    // The same few field lists come back line after line: their statement is made once, and
    // found again by comparing the names (no key text built per row).
    struct Statement {
        QString table;
        QStringList fields;
        QString sql;
    };
    static thread_local std::vector<Statement> statements;
    static thread_local std::size_t last = 0;
    const auto same = [&table, &writes](const Statement& s) {
        if (s.fields.size() != writes.size() || s.table != table)
            return false;
        for (qsizetype i = 0; i < writes.size(); ++i) {
            if (s.fields.at(i) != writes.at(i).first)
                return false;
        }
        return true;
    };
    if (last >= statements.size() || !same(statements[last])) {
        last = 0;
        while (last < statements.size() && !same(statements[last]))
            ++last;
        if (last == statements.size()) {
            Statement made{table, {}, QStringLiteral("INSERT INTO ") + db::quoteName(table) + QStringLiteral(" (")};
            QString marks;
            for (qsizetype i = 0; i < writes.size(); ++i) {
                if (i > 0) {
                    made.sql += QStringLiteral(", ");
                    marks += QStringLiteral(", ");
                }
                made.fields.append(writes.at(i).first);
                made.sql += db::quoteName(writes.at(i).first);
                marks += QLatin1Char('?');
            }
            made.sql += QStringLiteral(") VALUES (") + marks + QStringLiteral(")");
            statements.push_back(std::move(made));
        }
    }
    QVariantList params;
    params.reserve(writes.size());
    for (const auto& write : writes)
        params.append(write.second);
    meet.execute(statements[last].sql, params);
}

} // namespace velmora::interchange::rowwrites
