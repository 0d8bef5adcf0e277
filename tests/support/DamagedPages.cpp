#include "support/DamagedPages.h"

#include "platform/db/Database.h"

#include <QFile>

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

} // namespace

qint64 putTwoRowsOutOfOrder(const QString& path, const QString& table)
{
    qint64 pageNumber = 0;
    qint64 pageSize = 0;
    {
        db::Database file = db::Database::open(path, db::OpenMode::ReadOnly);
        const auto leaf = file.selectFirst(
            QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' AND ncell >= 2 ORDER BY pageno"),
            {table});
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
    if (page.size() != pageSize || page.at(header) != 0x0d)
        return 0;
    // Two cells amid the page; the first of them holds the smaller rowid.
    const int first = bigEndian16(page, header + 3) / 2 - 1;
    const qsizetype pointer = header + 8 + 2 * first;
    qsizetype cell = bigEndian16(page, pointer);
    varint(page, cell); // the payload's size
    const qint64 rowid = varint(page, cell);
    const QByteArray pair = page.mid(pointer, 4);
    page.replace(pointer, 4, pair.mid(2, 2) + pair.mid(0, 2));
    if (!f.seek((pageNumber - 1) * pageSize) || f.write(page) != pageSize)
        return 0;
    return rowid;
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

} // namespace velmora::test
