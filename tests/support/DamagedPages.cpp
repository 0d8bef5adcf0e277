#include "support/DamagedPages.h"

#include "platform/db/Database.h"

#include <QFile>

#include <sqlite3.h>

namespace velmora::test {

namespace {

quint16 bigEndian16(const QByteArray& page, qsizetype at)
{
    return quint16((quint8(page.at(at)) << 8) | quint8(page.at(at + 1)));
}

// A varint of the file format at `at`; `at` moves past it.
qint64 varint(const QByteArray& page, qsizetype& at)
{
    quint64 value = 0;
    for (int i = 0; i < 9; ++i) {
        const quint8 byte = quint8(page.at(at++));
        if (i == 8)
            return qint64((value << 8) | byte);
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    return qint64(value);
}

// Bytes of a record's value of each serial type below 12 (from 12 on: a text or blob of (type - 12) / 2).
constexpr int ValueSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};

// The integer an index entry's record ends with: the rowid of its row. `at` is the record's start.
qint64 lastIntegerOfRecord(const QByteArray& page, qsizetype at)
{
    qsizetype header = at;
    const qint64 headerSize = varint(page, header);
    qsizetype body = at + headerSize;
    qint64 type = 0;
    qsizetype value = body;
    while (header < at + headerSize) {
        type = varint(page, header);
        value = body;
        body += type >= 12 ? (type - 12) / 2 : ValueSizes[type];
    }
    if (type == 8 || type == 9)
        return type - 8;
    if (type < 1 || type > 6)
        return 0;
    qint64 result = qint8(page.at(value)); // sign-extended from the first byte
    for (int i = 1; i < ValueSizes[type]; ++i)
        result = (result << 8) | quint8(page.at(value + i));
    return result;
}

// Swaps two cells amid the first leaf of two cells or more of the b-tree `tree` (a table or an
// index); the rowid of the row whose cell then comes second, 0 when there is no such leaf.
qint64 putTwoCellsOutOfOrder(const QString& path, const QString& tree)
{
    qint64 pageNumber = 0;
    qint64 pageSize = 0;
    {
        db::Database file = db::Database::open(path, db::OpenMode::ReadOnly);
        const auto leaf = file.selectFirst(
            QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' AND ncell >= 2 ORDER BY pageno"),
            {tree});
        if (!leaf)
            return 0;
        pageNumber = leaf->value(0).toLongLong();
        pageSize = file.selectFirst(QStringLiteral("SELECT page_size FROM pragma_page_size()"))->value(0).toLongLong();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek((pageNumber - 1) * pageSize))
        return 0;
    QByteArray page = f.read(pageSize);
    const qsizetype header = pageNumber == 1 ? 100 : 0;
    const char kind = page.size() == pageSize ? page.at(header) : 0;
    if (kind != 0x0d && kind != 0x0a)
        return 0;
    // Two cells amid the page; the first of them holds the smaller key.
    const int first = bigEndian16(page, header + 3) / 2 - 1;
    const qsizetype pointer = header + 8 + 2 * first;
    qsizetype cell = bigEndian16(page, pointer);
    varint(page, cell); // the payload's size
    const qint64 rowid = kind == 0x0d ? varint(page, cell) : lastIntegerOfRecord(page, cell);
    const QByteArray pair = page.mid(pointer, 4);
    page.replace(pointer, 4, pair.mid(2, 2) + pair.mid(0, 2));
    if (!f.seek((pageNumber - 1) * pageSize) || f.write(page) != pageSize)
        return 0;
    return rowid;
}

} // namespace

qint64 putTwoRowsOutOfOrder(const QString& path, const QString& table)
{
    return putTwoCellsOutOfOrder(path, table);
}

qint64 putTwoIndexEntriesOutOfOrder(const QString& path, const QString& index)
{
    return putTwoCellsOutOfOrder(path, index);
}

qint64 damageLeafOf(const QString& path, const QString& table)
{
    qint64 pageNumber = 0;
    qint64 pageSize = 0;
    {
        db::Database file = db::Database::open(path, db::OpenMode::ReadOnly);
        const auto leaf = file.selectFirst(
            QStringLiteral("SELECT max(pageno) FROM dbstat WHERE name = ? AND pagetype = 'leaf'"), {table});
        if (!leaf || leaf->value(0).isNull())
            return 0;
        pageNumber = leaf->value(0).toLongLong();
        pageSize = file.selectFirst(QStringLiteral("SELECT page_size FROM pragma_page_size()"))->value(0).toLongLong();
    }
    QFile f(path);
    if (pageNumber < 2 || !f.open(QIODevice::ReadWrite) || !f.seek((pageNumber - 1) * pageSize)
        || f.write(QByteArray(int(pageSize), '\x5a')) != pageSize)
        return 0;
    return pageNumber;
}

qint64 putTwoAthletesOutOfOrder(const QString& meetPath)
{
    {
        db::Database meet = db::Database::open(meetPath, db::OpenMode::Exclusive);
        db::Transaction transaction(meet);
        for (int i = 1; i <= 60; ++i)
            meet.execute(QStringLiteral("INSERT INTO Athlete (Last_name, First_name, Team_no) VALUES (?, 'Pat', 1)"),
                         {QStringLiteral("Runner %1").arg(i)});
        transaction.commit();
    }
    return putTwoRowsOutOfOrder(meetPath, QStringLiteral("Athlete"));
}

QString runAsAnotherProgram(const QString& path, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open(QFile::encodeName(path).constData(), &db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    const QString problem = rc == SQLITE_OK ? QString() : QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return problem;
}

} // namespace velmora::test
