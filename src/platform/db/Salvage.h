#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace velmora::db::detail {

// Reads rows straight from the pages of a damaged SQLite file, without SQLite: every table's
// b-tree is walked from its root, and leaf pages no intact b-tree reaches any more (under a
// damaged root or interior page) are given to the damaged table whose rows they fit.
class PageSalvage {
public:
    struct Value {
        enum Kind { Null, Integer, Real, Text, Blob } kind = Null;
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;
    };
    struct Object {
        QString type; // table, index, trigger, view
        QString name;
        QString table;
        quint32 rootPage = 0;
        QString sql;
    };
    using RowVisitor = std::function<void(qint64 rowid, const std::vector<Value>& values)>;

    explicit PageSalvage(QByteArray file);

    bool readable() const { return m_pageSize > 0; }
    // The schema, in the order it was written, as far as it can still be read.
    const std::vector<Object>& objects() const { return m_objects; }
    // Whether the schema itself lost something: its header, a page of it or a row of it.
    bool schemaDamaged() const { return m_schemaDamaged; }
    // What a column holds, as far as that tells one table's rows from another's.
    enum class Holds { Anything, Integer, Flag, Number, Text };
    using Columns = std::vector<Holds>;
    // The columns of each table (lower-case names), known before rows() is asked. A table
    // named here that the schema does not hold (any more) takes its rows from the pages no
    // intact b-tree reaches, as a damaged table does.
    void setTables(QHash<QString, Columns> tables) { m_tables = std::move(tables); }
    // Every readable row of the table, in rowid order.
    void rows(const QString& table, const RowVisitor& visit);
    // The rows of every page no intact b-tree reaches whose rows all have `columns` values and
    // one of which `marks` the page as a table's; those pages go to no other table.
    void markedRows(int columns, const std::function<bool(const std::vector<Value>&)>& marks,
                    const RowVisitor& visit);

private:
    struct Cell {
        qint64 rowid = 0;
        std::vector<Value> values;
    };
    const unsigned char* page(quint32 number) const;
    int headerOffset(quint32 number) const { return number == 1 ? 100 : 0; }
    bool leafCells(quint32 number, std::vector<Cell>* cells) const;
    bool decodeCell(quint32 number, int offset, Cell* cell) const;
    bool payload(const unsigned char* p, int offset, qint64 size, QByteArray* out) const;
    bool walk(quint32 root, std::vector<quint32>* leaves, std::vector<bool>* seen, int depth = 0) const;
    bool damagedOrMissing(const QString& table) const;
    static bool fits(const Columns& columns, const std::vector<Cell>& cells);
    void findPageSize();
    void readSchema();
    void findOrphans();

    QByteArray m_file;
    int m_pageSize = 0;
    bool m_schemaDamaged = false;
    int m_usable = 0;
    quint32 m_pageCount = 0;
    std::vector<Object> m_objects;
    std::vector<bool> m_claimed;          // pages some intact walk reached
    std::vector<quint32> m_orphans;       // leaf pages no walk reached
    std::vector<QString> m_damagedTables; // tables whose walk met a bad page
    std::vector<bool> m_orphanTaken;
    QHash<QString, Columns> m_tables;
};

} // namespace velmora::db::detail
