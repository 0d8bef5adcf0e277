// A journal that a write which never ended left beside a database file: the engine rolls it into
// the file at the next read, and cannot tell whether it is the file's own. A folder copied by hand,
// or a stick pulled while another database was saved, leaves another file's journal under the
// file's name, which would damage the file for good. So the journal is first rolled into a copy.
#include "platform/db/DatabaseImpl.h"
#include "platform/db/FileSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace velmora::db::detail {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The engine's own test of a hot journal, made under the shared lock held by the caller: the
// journal's header is not zeroed, the file has pages, and no writer holds the file's reserved
// lock (a live writer's journal is its own, in use).
bool isHot(sqlite3_file* file, const QString& journal)
{
    int reserved = 0;
    sqlite3_int64 size = 0;
    if (file->pMethods->xCheckReservedLock(file, &reserved) != SQLITE_OK || reserved
        || file->pMethods->xFileSize(file, &size) != SQLITE_OK || size == 0)
        return false;
    // The journal carries no lock of the engine's: a descriptor of our own may read it.
    QFile f(journal);
    char first = 0;
    return f.open(QIODevice::ReadOnly) && f.read(&first, 1) == 1 && first != 0;
}

Error copyFailed(const QString& path, const QString& copy)
{
    const int code = errno == ENOSPC ? err::DiskFull : err::CannotOpenFile;
    return Error(code, QStringLiteral("A journal of a save that was cut short lies beside '%1'. It is tried on a copy of "
                                      "the database first, and the copy could not be written in %2. Nothing was "
                                      "undone.")
                           .arg(shown(path), shown(QFileInfo(copy).absolutePath())));
}

// Copies the file as it is on disk, read through the engine's own descriptor (closing one of ours
// would drop this process's locks on it).
void copyFile(sqlite3_file* file, const QString& path, const QString& copy)
{
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw Error(err::DiskIO, QStringLiteral("Disk or network error while using '%1'.").arg(shown(path)));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw copyFailed(path, copy);
    constexpr sqlite3_int64 Chunk = 1 << 20;
    QByteArray buffer(int(std::min(Chunk, size)), Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size;) {
        const int n = int(std::min(Chunk, size - at));
        if (file->pMethods->xRead(file, buffer.data(), n, at) != SQLITE_OK)
            throw Error(err::DiskIO, QStringLiteral("Disk or network error while using '%1'.").arg(shown(path)));
        if (out.write(buffer.constData(), n) != n)
            throw copyFailed(path, copy);
        at += n;
    }
    if (!out.flush())
        throw copyFailed(path, copy);
}

void copyJournal(const QString& journal, const QString& path, const QString& copy)
{
    QFile in(journal);
    QFile out(copy);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(err::CannotOpenFile, QStringLiteral("The journal '%1' cannot be read.").arg(shown(journal)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw copyFailed(path, copy);
    while (!in.atEnd()) {
        const QByteArray part = in.read(1 << 20);
        if (part.isEmpty() && in.error() != QFileDevice::NoError)
            throw Error(err::CannotOpenFile, QStringLiteral("The journal '%1' cannot be read.").arg(shown(journal)));
        if (out.write(part) != part.size())
            throw copyFailed(path, copy);
    }
    if (!out.flush())
        throw copyFailed(path, copy);
}

// Lets the engine roll the journal beside `copy` into it, as its first read of a file does; the
// engine's complaint when it cannot.
QString rollBack(const QString& copy)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(copy).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const QString problem = rc == SQLITE_OK ? QString()
                                            : QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return problem;
}

// "<file>-journal.kept" beside the file ("<file>-journal.kept-2" and on when taken): a name
// under which the engine takes it for no file's journal.
QString keepAside(const QString& journal)
{
    for (int n = 1;; ++n) {
        const QString aside = journal + (n == 1 ? QStringLiteral(".kept") : QStringLiteral(".kept-%1").arg(n));
        if (renameIntoPlace(journal, aside, false))
            return aside;
        if (errno != EEXIST)
            throw Error(err::CannotOpenFile,
                        QStringLiteral("The journal '%1' beside the database cannot be kept aside as '%2'. Nothing "
                                       "was undone.")
                            .arg(shown(journal), shown(aside)));
    }
}

} // namespace

void settleLeftJournal(sqlite3* db, const QString& path, const CopyCheck& check)
{
    // The name the engine itself gives the journal (a link to the file is followed, say).
    const char* named = sqlite3_filename_journal(sqlite3_db_filename(db, "main"));
    const QString journal = named ? QFile::decodeName(named) : path + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return;
    // Held until the open's own first read takes it over: meanwhile nobody rolls the journal back,
    // nor begins to write, as both need the file alone. Refused, someone is writing the file or
    // rolling a journal back right now: what lies beside it is that one's.
    if (file->pMethods->xLock(file, SQLITE_LOCK_SHARED) != SQLITE_OK)
        return;
    struct Unlock {
        sqlite3_file* file;
        bool handedOver = false;
        ~Unlock()
        {
            if (!handedOver)
                file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
        }
    } unlock{file};
    if (!isHot(file, journal))
        return;

    QString problem;
    {
        const TemporaryName held(path, "tmp");
        const QString trial = held.path();
        try {
            copyFile(file, path, trial);
            copyJournal(journal, path, trial + QStringLiteral("-journal"));
            problem = rollBack(trial);
            if (problem.isEmpty())
                problem = check(trial);
        } catch (...) {
            removeWithJournals(trial);
            throw;
        }
        removeWithJournals(trial);
    }
    if (problem.isEmpty()) {
        unlock.handedOver = true;
        return;
    }
    const QString aside = keepAside(journal);
    throw Error(err::UnrecognizedDatabase,
                QStringLiteral("A journal of a save that was cut short lies beside '%1', and undoing the save with it "
                               "would damage the database: the journal may be another database's. Nothing was undone: "
                               "'%1' holds the database as it was found, and the journal is kept as '%2'.")
                    .arg(shown(path), shown(aside)));
}

} // namespace velmora::db::detail
