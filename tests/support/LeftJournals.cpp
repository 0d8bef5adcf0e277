#include "support/LeftJournals.h"

#include "platform/db/Database.h"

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

UnfinishedWrite unfinishedWrite(const QString& path, const QString& sql)
{
    UnfinishedWrite left;
    QTemporaryDir scratch;
    const QString copy = QDir(scratch.path()).filePath(QStringLiteral("writing.mdb"));
    if (!scratch.isValid() || !QFile::copy(path, copy))
        return left;
    // Through the layer, which knows the file's text order; shared, so that the engine's locks are
    // taken and given back as for any writer.
    db::Database file = db::Database::open(copy, db::OpenMode::Shared);
    auto* handle = static_cast<sqlite3*>(file.nativeHandle());
    // A cache of a few pages: the change reaches the file long before its end.
    if (sqlite3_exec(handle, "PRAGMA cache_size = 2", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return left;
    // As the disk holds them now: the process goes no further.
    left.file = fileBytes(copy);
    left.journal = fileBytes(copy + QStringLiteral("-journal"));
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return left;
}

} // namespace velmora::test
