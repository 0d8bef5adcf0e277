#include "support/LeftJournals.h"

#include "platform/db/Database.h"
#include "platform/db/FileFormat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace velmora::test {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

namespace {

void putBigEndian(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

quint32 bigEndian(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

} // namespace

quint32 earlierVersionsMark(quint32 found)
{
    return (found & 0xffff) << 16 | ((found & 0xffff) % 65535 + 1);
}

bool sameButHeaderMarks(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size() || a.size() < 100)
        return false;
    QByteArray left = a;
    QByteArray right = b;
    for (const int at : {24, 60, 92}) {
        putBigEndian(left, at, 0);
        putBigEndian(right, at, 0);
    }
    return left == right;
}

quint32 headerMark(const QByteArray& file)
{
    return file.size() < 100 ? 0 : bigEndian(file, 60);
}

UnfinishedWrite unfinishedWrite(const QString& path, const QString& sql, CutIn cut)
{
    UnfinishedWrite left;
    QTemporaryDir scratch;
    const QString copy = QDir(scratch.path()).filePath(QStringLiteral("writing.mdb"));
    if (!scratch.isValid() || !QFile::copy(path, copy))
        return left;
    const QByteArray before = fileBytes(copy);
    // Through the layer, which knows the file's text order; shared, so that the engine's locks are
    // taken and given back as for any writer.
    db::Database file = db::Database::open(copy, db::OpenMode::Shared);
    auto* handle = static_cast<sqlite3*>(file.nativeHandle());
    // A cache of a few pages: the change reaches the file long before its end.
    if (sqlite3_exec(handle, "PRAGMA cache_size = 2", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return left;
    // A commit saves the first page in the journal before it writes it, and this program's write
    // marks it (see Connection::markWrites): the mark, or for another program a value of the header
    // set to what it is, makes the write save the page so from the start. This program's mark
    // names the journal its write began, the earlier version's followed the mark before.
    const quint32 found = bigEndian(before, 60);
    const auto setMark = [handle](quint32 mark) {
        return sqlite3_exec(handle, QByteArray("PRAGMA user_version = " + QByteArray::number(qint32(mark))).constData(),
                            nullptr, nullptr, nullptr)
               == SQLITE_OK;
    };
    quint32 marked = found;
    if (cut == CutIn::Commit) {
        if (!setMark(found))
            return left;
        const QByteArray begun = fileBytes(copy + QStringLiteral("-journal"));
        if (begun.size() < 28)
            return left;
        marked = db::detail::writeMark(bigEndian(begun, 12), found);
    } else if (cut == CutIn::EarlierVersionsCommit) {
        marked = earlierVersionsMark(found);
    }
    if (cut != CutIn::Changes && !setMark(marked))
        return left;
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return left;
    // As the disk holds them now: the process goes no further.
    left.file = fileBytes(copy);
    left.journal = fileBytes(copy + QStringLiteral("-journal"));
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    // The first page as the commit writes it: its mark, the change counter one on.
    if (cut != CutIn::Changes) {
        const int pageSize = int(bigEndian(before, 16) >> 16) == 1 ? 65536 : int(bigEndian(before, 16) >> 16);
        QByteArray first = before.left(pageSize);
        putBigEndian(first, 24, bigEndian(before, 24) + 1);
        putBigEndian(first, 60, marked);
        putBigEndian(first, 92, bigEndian(before, 24) + 1);
        left.file.replace(0, pageSize, first);
    }
    return left;
}

LeftLog leftLog(const QString& path, const QString& sql)
{
    LeftLog left;
    QTemporaryDir scratch;
    const QString copy = QDir(scratch.path()).filePath(QStringLiteral("logged.mdb"));
    if (!scratch.isValid() || !QFile::copy(path, copy))
        return left;
    db::Database file = db::Database::open(copy, db::OpenMode::Shared);
    auto* handle = static_cast<sqlite3*>(file.nativeHandle());
    // The change stays in the log: the tool stops before anything writes it into the file.
    if (sqlite3_exec(handle, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr)
            != SQLITE_OK
        || sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return left;
    left.file = fileBytes(copy);
    left.log = fileBytes(copy + QStringLiteral("-wal"));
    left.index = fileBytes(copy + QStringLiteral("-shm"));
    return left;
}

} // namespace velmora::test
