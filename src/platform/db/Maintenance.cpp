// Compact and repair: both write a complete new file beside the old one, check it, and only
// then put it in the old one's place with one rename. Until that rename the original is never
// written to; on any failure the new file is removed.
#include "platform/db/Database.h"
#include "platform/db/DatabaseImpl.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velmora::db {

using namespace detail;

namespace {

void removeQuietly(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QLatin1String("-journal"));
}

// An empty file with a fresh name in the folder of `path` (a rename stays on one file system).
QString freshFileBeside(const QString& path)
{
    const QFileInfo info(path);
    QTemporaryFile tmp(info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QLatin1String(".XXXXXX.tmp")));
    tmp.setAutoRemove(false);
    if (!tmp.open())
        throw Error(err::CannotOpenFile, QStringLiteral("Could not write a new file in the folder of '%1': %2.")
                                             .arg(path, tmp.errorString()));
    return tmp.fileName();
}

void syncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (!ok && !directory)
        throw Error(err::DiskIO, QStringLiteral("Could not write '%1' to disk.").arg(path));
}

QStringList allTables(DatabaseImpl& d, const QString& schema = QStringLiteral("main"))
{
    QStringList names;
    for (const Row& r : d.rows(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
                                   .arg(schema)))
        names.append(r.value(0).toString());
    return names;
}

QHash<QString, qint64> rowCounts(DatabaseImpl& d, const QString& schema = QStringLiteral("main"))
{
    QHash<QString, qint64> counts;
    for (const QString& t : allTables(d, schema)) {
        const auto r = d.first(QStringLiteral("SELECT count(*) FROM %1.%2").arg(schema, quoteName(t)));
        counts.insert(t.toLower(), r ? r->value(0).toLongLong() : 0);
    }
    return counts;
}

bool integrityOk(DatabaseImpl& d)
{
    try {
        const auto rows = d.rows(QStringLiteral("PRAGMA integrity_check"));
        return rows.size() == 1 && rows.front().value(0).toString() == QLatin1String("ok");
    } catch (const Error&) {
        return false;
    }
}

void checkCopy(const QString& copy, const QString& original, const QHash<QString, qint64>& expected,
               const QString& password)
{
    auto d = DatabaseImpl::open(copy, OpenMode::Exclusive, password, false);
    if (!integrityOk(*d))
        throw Error(err::UnrecognizedDatabase,
                    QStringLiteral("The new copy of '%1' failed its check; the original is unchanged.").arg(original));
    if (rowCounts(*d) != expected)
        throw Error(err::Generic,
                    QStringLiteral("The new copy of '%1' does not hold every row; the original is unchanged.").arg(original));
}

QString inRescue(const QString& sql)
{
    static const char* prefixes[] = {"CREATE TABLE ", "CREATE UNIQUE INDEX ", "CREATE INDEX ", "CREATE TRIGGER ",
                                     "CREATE VIEW "};
    for (const char* p : prefixes) {
        const QLatin1String prefix(p);
        if (sql.startsWith(prefix, Qt::CaseInsensitive))
            return prefix + QLatin1String("rescue.") + sql.mid(prefix.size());
    }
    return QString();
}

// Copies what can still be read out of a damaged file into `target`, object by object and, where
// a table cannot be read whole, row by row from both ends. Returns the rows copied per table.
QHash<QString, qint64> salvage(DatabaseImpl& d, const QString& target)
{
    d.run(QStringLiteral("ATTACH ? AS rescue"), {target});
    struct Detach {
        DatabaseImpl& d;
        ~Detach()
        {
            try {
                d.run(QStringLiteral("DETACH rescue"));
            } catch (const Error&) {
            }
        }
    } detach{d};

    const auto objects = d.rows(QStringLiteral("SELECT type, name, sql FROM main.sqlite_master "
                                               "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                               "ORDER BY rowid"));
    for (const Row& o : objects)
        if (o.value(0).toString() == QLatin1String("table"))
            d.conn->exec(inRescue(o.value(2).toString()));

    for (const Row& o : objects) {
        if (o.value(0).toString() != QLatin1String("table"))
            continue;
        const QString table = quoteName(o.value(1).toString());
        QStringList cols;
        for (const Row& c : d.rows(QStringLiteral("SELECT name FROM rescue.pragma_table_info(?)"), {o.value(1)}))
            cols.append(quoteName(c.value(0).toString()));
        const QString colList = cols.join(QLatin1String(", "));
        try {
            d.conn->exec(QStringLiteral("INSERT INTO rescue.%1 (rowid, %2) SELECT rowid, %2 FROM main.%1 ORDER BY rowid")
                             .arg(table, colList));
            continue;
        } catch (const Error&) {
            d.conn->exec(QStringLiteral("DELETE FROM rescue.%1").arg(table));
        }
        QStringList marks(cols.size() + 1, QStringLiteral("?"));
        const QString insert = QStringLiteral("INSERT OR IGNORE INTO rescue.%1 (rowid, %2) VALUES (%3)")
                                   .arg(table, colList, marks.join(QLatin1String(", ")));
        auto copyRows = [&](const QString& select, const QVariantList& params) {
            try {
                Statement st = d.conn->prepare(select);
                st.bind(params);
                while (st.step()) {
                    QVariantList values;
                    for (int i = 0; i <= cols.size(); ++i)
                        values.append(QVariant(st.value(i)));
                    try {
                        d.run(insert, values);
                    } catch (const Error&) {
                    }
                }
            } catch (const Error&) {
            }
        };
        copyRows(QStringLiteral("SELECT rowid, %2 FROM main.%1 ORDER BY rowid").arg(table, colList), {});
        const auto last = d.first(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM rescue.%1").arg(table));
        copyRows(QStringLiteral("SELECT rowid, %2 FROM main.%1 WHERE rowid > ? ORDER BY rowid DESC").arg(table, colList),
                 {last ? last->value(0) : QVariant(0)});
    }
    for (const Row& o : objects)
        if (o.value(0).toString() != QLatin1String("table")) {
            const QString sql = inRescue(o.value(2).toString());
            if (!sql.isEmpty())
                d.conn->exec(sql);
        }
    return rowCounts(d, QStringLiteral("rescue"));
}

void replaceWithCopy(const QString& path, const QString& password, bool repair)
{
    // Held open exclusively throughout, so nobody opens the old file while the new one is made.
    auto source = DatabaseImpl::open(path, OpenMode::Exclusive, password, false);
    const QString fresh = freshFileBeside(path);
    try {
        QHash<QString, qint64> expected;
        bool readable = !repair || integrityOk(*source);
        if (readable) {
            try {
                expected = rowCounts(*source);
                source->run(QStringLiteral("VACUUM INTO ?"), {fresh});
            } catch (const Error&) {
                if (!repair)
                    throw;
                readable = false;
            }
        }
        if (!readable) {
            removeQuietly(fresh);
            QFile(fresh).open(QIODevice::WriteOnly);
            expected = salvage(*source, fresh);
        }
        maintenanceStep("copied");
        checkCopy(fresh, path, expected, password);
        maintenanceStep("checked");
        QFile::setPermissions(fresh, QFileInfo(path).permissions());
        syncPath(fresh, false);
        if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0)
            throw Error(err::CannotOpenFile, QStringLiteral("Could not put the new copy in the place of '%1'.").arg(path));
        syncPath(QFileInfo(path).absolutePath(), true);
    } catch (...) {
        removeQuietly(fresh);
        throw;
    }
}

} // namespace

void Database::compact(const QString& path, const QString& password)
{
    replaceWithCopy(path, password, false);
}

void Database::repair(const QString& path, const QString& password)
{
    replaceWithCopy(path, password, true);
}

void Database::compactTo(const QString& source, const QString& destination, const QString& password)
{
    if (QFileInfo::exists(destination))
        throw Error(err::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(destination));
    auto src = DatabaseImpl::open(source, OpenMode::Exclusive, password, false);
    const QHash<QString, qint64> expected = rowCounts(*src);
    try {
        src->run(QStringLiteral("VACUUM INTO ?"), {destination});
        maintenanceStep("copied");
        checkCopy(destination, source, expected, password);
        maintenanceStep("checked");
        syncPath(destination, false);
    } catch (...) {
        // Only remove what this call wrote: the name was free when it began.
        removeQuietly(destination);
        throw;
    }
}

} // namespace velmora::db
