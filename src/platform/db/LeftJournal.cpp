// Files that a write which never ended, or another program, left beside a database file. The
// engine takes them in at its first read and cannot tell whether they are the file's own: it rolls
// a journal into the file, and applies a write-ahead log ("-wal") whatever the file's header says.
// A folder copied by hand, a backup folder put back, or a tool that changed a copy of the file,
// leaves another file's under the file's name, which would undo the file's later changes or damage
// it for good. So each is judged first: a journal by whether it belongs to the file as it now is,
// and then tried on a copy, wherever the engine meets it (see JournalWatch.cpp); a log only where
// the file's header says it keeps one.
#include "platform/db/DatabaseImpl.h"
#include "platform/db/FileFormat.h"
#include "platform/db/FileSteps.h"
#include "platform/db/JournalWatch.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace velmora::db::detail {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What a rollback with a journal does to the file, as the engine reads the journal: the file goes
// back to its size before the write (in pages, of the journal's page size), and its pages to what
// the journal saved of them, up to the first record that does not read whole.
struct JournalFacts {
    bool readable = false; // the engine reads a journal there (else it rolls nothing back)
    bool sizesValid = false;
    quint32 pagesBefore = 0;
    quint32 pageSize = 0;
    quint32 nonce = 0; // the random number of the first header, chosen as the write began the journal
    QByteArray firstPage; // the first page as the write found it; empty when the journal does not restore it
};

JournalFacts readJournal(const QString& journal)
{
    static const char Magic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    constexpr qint64 LockByte = 0x40000000; // the page that holds it is never written
    JournalFacts facts;
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly))
        return facts;
    const qint64 size = f.size();
    const QByteArray first = f.read(28);
    if (first.size() < 28 || std::memcmp(first.constData(), Magic, 8) != 0)
        return facts;
    facts.readable = true;
    const quint32 sector = be32(first.constData() + 20);
    facts.pageSize = be32(first.constData() + 24);
    facts.pagesBefore = be32(first.constData() + 16);
    facts.nonce = be32(first.constData() + 12);
    const auto powerOfTwo = [](quint32 n, quint32 low, quint32 high) {
        return n >= low && n <= high && (n & (n - 1)) == 0;
    };
    facts.sizesValid = powerOfTwo(sector, 32, 65536) && powerOfTwo(facts.pageSize, 512, 65536);
    if (!facts.sizesValid)
        return facts;
    const qint64 record = qint64(facts.pageSize) + 8;
    const quint32 lockPage = quint32(LockByte / facts.pageSize) + 1;
    // Each part of the journal: a header at a sector's start, then its records.
    for (qint64 at = 0; at + 28 <= size;) {
        f.seek(at);
        const QByteArray header = f.read(28);
        if (header.size() < 28 || std::memcmp(header.constData(), Magic, 8) != 0)
            return facts;
        qint64 records = be32(header.constData() + 8);
        const quint32 nonce = be32(header.constData() + 12);
        qint64 next = at + sector;
        if (records == 0xffffffff)
            records = std::max<qint64>(0, (size - next) / record);
        for (qint64 i = 0; i < records; ++i, next += record) {
            f.seek(next);
            const QByteArray r = f.read(record);
            if (r.size() != record)
                return facts;
            const quint32 page = be32(r.constData());
            if (page == 0 || page == lockPage)
                return facts;
            if (page > facts.pagesBefore)
                continue; // beyond the size it goes back to: passed over
            quint32 sum = nonce;
            for (quint32 k = facts.pageSize - 200; k > 0 && k < facts.pageSize; k -= 200)
                sum += uchar(r.at(4 + qsizetype(k)));
            if (sum != be32(r.constData() + 4 + facts.pageSize))
                return facts;
            if (page == 1) {
                facts.firstPage = r.mid(4, facts.pageSize);
                return facts;
            }
        }
        at = ((next - 1) / sector + 1) * sector;
    }
    return facts;
}

// Whose the journal is: the file's as it now is (a write of it cut short, undone as ever); another
// file's, or this file's before later saves (nothing is undone with it); or that of a write whose
// journal cannot be told from one of an older copy of the file, another program's or the earlier
// version's (undone with the file as it was found kept beside it).
enum class JournalOwner { TheFile, AnotherFile, AnotherProgram, AnEarlierVersion };

// A commit writes the first page first: the file's first page is the one the journal saved, or
// that page as the write left it, the rest of its header as it was. A write of this program marks
// the header with the random number its journal began with (see Connection::markWrites): the
// file's mark then names the journal, and no other journal, though it saved the very same pages (a
// copy of the file's folder, and a write cut short on it). The program's earlier version marked
// each write with one that began with the lower half of the mark before, which a journal of any
// write made from the same state follows as well. Another program's write moves the change
// counter one on as it commits, and leaves the mark as it was: of this file, or of an older copy
// of it whose last write was the same, which the marks cannot tell apart. A write cut short before it came to the first page (another
// program's, which saved no first page) left that page as the write found it, counting the pages
// the file had then, and the file has at least those. A journal of another file, of a copy or of
// this file before later saves fails these.
JournalOwner ownerOf(sqlite3_file* file, const JournalFacts& journal)
{
    if (!journal.readable)
        return JournalOwner::TheFile; // the engine rolls nothing back with it
    if (!journal.sizesValid)
        return JournalOwner::AnotherFile;
    sqlite3_int64 size = 0;
    unsigned char head[100] = {};
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size < 100
        || file->pMethods->xRead(file, head, 100, 0) != SQLITE_OK)
        return JournalOwner::AnotherFile;
    if (headerPageSize(head) != journal.pageSize)
        return JournalOwner::AnotherFile;
    if (!journal.firstPage.isEmpty()) {
        QByteArray page(qsizetype(journal.pageSize), Qt::Uninitialized);
        if (size < sqlite3_int64(journal.pageSize)
            || file->pMethods->xRead(file, page.data(), int(journal.pageSize), 0) != SQLITE_OK)
            return JournalOwner::AnotherFile;
        if (page == journal.firstPage)
            return JournalOwner::TheFile;
        const char* saved = journal.firstPage.constData();
        // What a commit leaves as it was: the header's format, encoding and application fields.
        const auto same = [&](int from, int to) { return std::memcmp(head + from, saved + from, size_t(to - from)) == 0; };
        if (!same(0, 24) || !same(44, 52) || !same(56, 60) || !same(64, 92))
            return JournalOwner::AnotherFile;
        const quint32 mark = be32(head + 60);
        const quint32 savedMark = be32(saved + 60);
        if (mark == writeMark(journal.nonce, savedMark))
            return JournalOwner::TheFile;
        if (earlierVersionsMark(mark, savedMark))
            return JournalOwner::AnEarlierVersion;
        // The mark left as it was and the change counter one on: a commit of a program that leaves
        // the mark alone, of this file or of a copy of it that the file's last write left so.
        return mark == savedMark && be32(head + 24) == be32(saved + 24) + 1 ? JournalOwner::AnotherProgram
                                                                             : JournalOwner::AnotherFile;
    }
    const quint32 counted = headerPageCount(head);
    return counted > 0 && counted == journal.pagesBefore
                   && size >= sqlite3_int64(journal.pagesBefore) * journal.pageSize
               ? JournalOwner::AnotherProgram
               : JournalOwner::AnotherFile;
}

Error copyFailed(const QString& why, const QString& copy)
{
    const int code = errno == ENOSPC ? err::DiskFull : err::CannotOpenFile;
    return Error(code, why + QStringLiteral(" It is tried on a copy of the database first, and the copy could not "
                                            "be written in %1. Nothing was changed.")
                             .arg(shown(QFileInfo(copy).absolutePath())));
}

// Copies the file as it is on disk, read through the engine's own descriptor (closing one of ours
// would drop this process's locks on it).
void copyFile(sqlite3_file* file, const QString& path, const QString& copy, const QString& why)
{
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw Error(err::DiskIO, QStringLiteral("Disk or network error while using '%1'.").arg(shown(path)));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw copyFailed(why, copy);
    constexpr sqlite3_int64 Chunk = 1 << 20;
    QByteArray buffer(int(std::min(Chunk, size)), Qt::Uninitialized);
    for (sqlite3_int64 at = 0; at < size;) {
        const int n = int(std::min(Chunk, size - at));
        if (file->pMethods->xRead(file, buffer.data(), n, at) != SQLITE_OK)
            throw Error(err::DiskIO, QStringLiteral("Disk or network error while using '%1'.").arg(shown(path)));
        if (out.write(buffer.constData(), n) != n)
            throw copyFailed(why, copy);
        at += n;
    }
    if (!out.flush())
        throw copyFailed(why, copy);
}

// Copies a journal or log that lies beside the file (no lock of the engine's is on it).
void copyBeside(const QString& beside, const QString& copy, const QString& why)
{
    QFile in(beside);
    QFile out(copy);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(err::CannotOpenFile, QStringLiteral("The file '%1' cannot be read.").arg(shown(beside)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw copyFailed(why, copy);
    while (!in.atEnd()) {
        const QByteArray part = in.read(1 << 20);
        if (part.isEmpty() && in.error() != QFileDevice::NoError)
            throw Error(err::CannotOpenFile, QStringLiteral("The file '%1' cannot be read.").arg(shown(beside)));
        if (out.write(part) != part.size())
            throw copyFailed(why, copy);
    }
    if (!out.flush())
        throw copyFailed(why, copy);
}

// Runs `sql` on the copy (the engine rolls a journal beside it in, or applies its log, as its
// first read of a file does); the engine's complaint when it cannot. A disk that refuses the copy's
// reads or writes tells nothing of the file: the step fails, nothing changed.
QString applyOnCopy(const QString& copy, const char* sql, const QString& why)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(copy).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc == SQLITE_OK) {
        turnOffStoredStatements(db);
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    const QString problem = rc == SQLITE_OK ? QString()
                                            : QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    if (const int code = rc & 0xff; code == SQLITE_IOERR || code == SQLITE_FULL)
        throw Error(code == SQLITE_FULL ? err::DiskFull : err::DiskIO,
                    why + QStringLiteral(" It is tried on a copy of the database first, and the disk refused the copy "
                                         "in %1 (%2). Nothing was changed.")
                              .arg(shown(QFileInfo(copy).absolutePath()), problem));
    return problem;
}

// "<name>.kept" beside it ("<name>.kept-2" and on when taken): a name under which the engine
// takes it for no file's journal or log.
QString keepAside(const QString& beside)
{
    for (int n = 1;; ++n) {
        const QString aside = beside + (n == 1 ? QStringLiteral(".kept") : QStringLiteral(".kept-%1").arg(n));
        if (renameIntoPlace(beside, aside, false))
            return aside;
        if (errno != EEXIST)
            throw Error(err::CannotOpenFile,
                        QStringLiteral("The file '%1' beside the database cannot be kept aside as '%2'. Nothing was "
                                       "changed.")
                            .arg(shown(beside), shown(aside)));
    }
}

// "<name>.found.mdb" beside the file ("<name>.found-2.mdb" and on when taken): the file as it is on
// disk now, read through the engine's descriptor, written in whole before it takes that name.
QString keepFound(sqlite3_file* file, const QString& path, const QString& why)
{
    const TemporaryName held(path, "tmp");
    try {
        copyFile(file, path, held.path(), why);
        syncFile(held.path());
        for (int n = 1;; ++n) {
            const QString found = keptName(path, QLatin1StringView("found"), n);
            if (renameIntoPlace(held.path(), found, false))
                return found;
            if (errno != EEXIST)
                throw copyFailed(why, found);
        }
    } catch (...) {
        QFile::remove(held.path());
        throw;
    }
}

// What every message of a file kept aside ends with.
QString keptAdvice(const QString& kept)
{
    return QStringLiteral(" Once the database has been checked, '%1' may be deleted (or kept to send with a report "
                          "of the problem).")
        .arg(shown(kept));
}

// What an open says of a journal beside `path` it kept aside as `aside`, nothing undone with it, and
// `why` (what follows the "but" of its first sentence).
QString keptAsideText(const QString& path, const QString& aside, const QString& why)
{
    return QStringLiteral("A journal of a save that was cut short lay beside '%1', but ").arg(shown(path)) + why
        + QStringLiteral(". Nothing was undone with it: '%1' holds the database as it was found, with every save "
                         "made to it, and the journal is kept as '%2'.")
              .arg(shown(path), shown(aside))
        + keptAdvice(aside);
}

// What an open says as it undoes a save that was not this program's (another program's, or one the
// earlier version made, which cannot be told from a copy's), the file as it was found kept as
// `found`: in a few lines, for an official at the desk.
QString foundKeptText(const QString& path, const QString& found, bool earlierVersion)
{
    const QFileInfo file(path);
    const QString name = file.fileName();
    const QString foundName = QFileInfo(found).fileName();
    return QStringLiteral("A save that %1 cut short lay in the journal beside %2, in %3, and was undone.\r\r"
                          "%2 holds the database as it was before that save.\r"
                          "%4 holds it as it was found.\r\r"
                          "Open the one that holds what was saved last (in a meet, the results typed last); the "
                          "other may be deleted once checked.")
        .arg(earlierVersion ? QStringLiteral("an earlier version of VELMORA") : QStringLiteral("another program"), name,
             shown(file.absolutePath()), foundName);
}

// Why a journal that is not the file's own was kept aside.
QString notItsOwn()
{
    return QStringLiteral("it is not that database's own: it was left by another file (a copy of it, say) or by the "
                          "database as it was before later saves");
}

// Does on a copy of the file what the file's first read would do with what lies beside it: each of
// `beside` (a journal or a log, and the ending its copy takes beside the copy) copied beside the
// copy, `sql` run on the copy, and the copy handed to `check`. The problem found, or empty when the
// copy came out whole; nothing of the copy stays. `why` opens the message of a copy that cannot be
// written.
QString triedOnCopy(sqlite3_file* file, const QString& path, const QString& why,
                    const QList<std::pair<QString, QString>>& beside, const char* sql, const CopyCheck& check)
{
    const TemporaryName held(path, "tmp");
    const QString trial = held.path();
    QString problem;
    try {
        copyFile(file, path, trial, why);
        for (const auto& [name, ending] : beside)
            copyBeside(name, trial + ending, why);
        problem = applyOnCopy(trial, sql, why);
        if (problem.isEmpty())
            problem = check(trial);
    } catch (...) {
        removeWithJournals(trial);
        throw;
    }
    removeWithJournals(trial);
    return problem;
}

QString journalOf(sqlite3* db, const QString& path)
{
    const char* named = sqlite3_filename_journal(sqlite3_db_filename(db, "main"));
    return named ? QFile::decodeName(named) : path + QStringLiteral("-journal");
}

sqlite3_file* fileOf(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return nullptr;
    return file;
}

// The file's changes kept in a rollback journal again, what its log holds written into it first.
// The log's index is kept in this connection's memory meanwhile, so no "-shm" is used or made: the
// file is held alone for that moment, and a program that has it open in log mode keeps it from us.
void leaveLogMode(sqlite3* db, const QString& path)
{
    if (const int rc = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        throwSqlite(db, rc, path);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = DELETE", -1, &st, nullptr);
    QString mode;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throwSqlite(db, rc, path);
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw Error(err::FileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
}

} // namespace

QByteArray journalDigest(const std::function<qint64(char* into, qint64 size, qint64 offset)>& read)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 offset = 0;
    for (;;) {
        const qint64 got = read(buffer.data(), buffer.size(), offset);
        if (got < 0)
            return {};
        if (got == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), got));
        offset += got;
    }
    // An empty journal has a digest too: only a journal that cannot be read has none.
    hash.addData(QByteArray::number(offset));
    return hash.result();
}

bool judgeLeftJournal(JournalWatch& watch)
{
    sqlite3_file* file = watch.file;
    const QString& path = watch.path;
    const QString& journal = watch.journal;
    // What is judged from here on is this journal: the engine rolls in only a journal that is the
    // same still as it opens it, not one put at its name meanwhile.
    QFile judgedFile(journal);
    const QByteArray judged = judgedFile.open(QIODevice::ReadOnly)
                                  ? journalDigest([&](char* into, qint64 size, qint64) { return judgedFile.read(into, size); })
                                  : QByteArray();
    judgedFile.close();
    const JournalFacts facts = readJournal(journal);
    // The journal of this connection's own write, which the disk refused in the middle (its undoing
    // too): the engine undoes that write with it, as it would have.
    struct stat now {};
    const bool ownWrite = watch.own == JournalWatch::Own::Live && facts.readable && facts.nonce == watch.liveNonce
                          && ::stat(QFile::encodeName(journal).constData(), &now) == 0 && watch.live.st_ino != 0
                          && now.st_dev == watch.live.st_dev && now.st_ino == watch.live.st_ino;
    JournalOwner owner = ownWrite ? JournalOwner::TheFile : ownerOf(file, facts);
    // One whose write ended in this process, committed or undone, is a copy of its journal.
    if (!ownWrite && facts.readable && journalEndedHere(journal, facts.nonce))
        owner = JournalOwner::AnotherFile;
    if (owner == JournalOwner::AnotherFile) {
        watch.tell(keptAsideText(path, keepAside(journal), notItsOwn()));
        return false;
    }

    const QString why = QStringLiteral("A journal of a save that was cut short lies beside '%1'.").arg(shown(path));
    const char* const firstRead = "SELECT count(*) FROM sqlite_master";
    const QString problem =
        triedOnCopy(file, path, why, {{journal, QStringLiteral("-journal")}}, firstRead, watch.check);
    if (problem.isEmpty()) {
        // Every write of this program saves the first page in its journal before any other page
        // reaches the file, and names that journal in it (it marks the header). One that saved none
        // is another program's, and so is one the file's mark does not name though its change
        // counter follows the journal's; one the file's mark follows as the earlier version's marks
        // followed each other may be that version's: either of this file, cut short, or of an
        // older copy of it, put back with a folder, which would undo the saves made since. Undone
        // as the engine undoes it, with the file as it was found kept beside it, whichever it was.
        if (owner == JournalOwner::AnotherProgram || owner == JournalOwner::AnEarlierVersion) {
            const QString found = keepFound(file, path, why);
            watch.tell(foundKeptText(path, found, owner == JournalOwner::AnEarlierVersion));
        }
        watch.rolledNonce = facts.readable ? std::optional<quint32>(facts.nonce) : std::nullopt;
        watch.rolledDigest = judged;
        watch.rolledIn = true;
        return true;
    }
    // Undoing the save with it would damage the file: the file as it was found opens when it is
    // whole, and the journal is no save of its own to undo.
    const QString asFound = triedOnCopy(file, path, why, {}, firstRead, watch.check);
    const QString aside = keepAside(journal);
    if (asFound.isEmpty()) {
        watch.tell(keptAsideText(path, aside,
                                 QStringLiteral("undoing the save with it would damage the database: the journal is "
                                                "another database's, or the database's own from before later saves")));
        return false;
    }
    throw Error(err::UnrecognizedDatabase,
                QStringLiteral("The database '%1' is damaged (%3). A journal of a save that was cut short lay beside "
                               "it, and undoing the save with it would damage it too: nothing was undone, '%1' holds "
                               "the database as it was found, and the journal is kept as '%2'.")
                    .arg(shown(path), shown(aside), asFound)
                    + keptAdvice(aside));
}

void keepAsideFoundJournal(JournalWatch& watch)
{
    watch.tell(keptAsideText(watch.path, keepAside(watch.journal), notItsOwn()));
}

void settleLeftLog(sqlite3* db, const QString& path, OpenMode mode, const CopyCheck& check, const OpenNotice& told)
{
    sqlite3_file* file = fileOf(db);
    char head[100] = {};
    if (!file || file->pMethods->xRead(file, head, 100, 0) != SQLITE_OK)
        return;
    const char* named = sqlite3_filename_wal(sqlite3_db_filename(db, "main"));
    const QString log = named ? QFile::decodeName(named) : path + QStringLiteral("-wal");
    const QString index = log.chopped(4) + QStringLiteral("-shm");
    const bool logged = QFileInfo::exists(log);
    // The header's versions say whether the file keeps its changes in a log (2) or a journal (1).
    if (head[18] != 2 && head[19] != 2) {
        if (!logged)
            return;
        if (mode == OpenMode::ReadOnly)
            throw Error(err::CannotOpenFile,
                        QStringLiteral("A write-ahead log lies beside '%1', which is not its own: '%1' can be read "
                                       "only once an open that may write has kept the log aside.")
                            .arg(shown(path)));
        const QString aside = keepAside(log);
        const QString indexAside = QFileInfo::exists(index) ? keepAside(index) : QString();
        if (told)
            told(QStringLiteral("A write-ahead log lay beside '%1', but that database keeps its changes in a rollback "
                                "journal: the log is another file's (a copy of it, say), and nothing of it was "
                                "applied. '%1' holds the database as it was found, with every save made to it, and "
                                "the log is kept as '%2'%3.")
                     .arg(shown(path), shown(aside),
                          indexAside.isEmpty() ? QString()
                                               : QStringLiteral(" (its index as '%1')").arg(shown(indexAside)))
                 + (indexAside.isEmpty()
                        ? keptAdvice(aside)
                        : QStringLiteral(" Once the database has been checked, both may be deleted (or kept to send "
                                         "with a report of the problem).")));
        return;
    }
    // A read-only open reads the file with its log as it is, and changes nothing.
    if (mode == OpenMode::ReadOnly)
        return;
    if (check) {
        const QString why = QStringLiteral("'%1' keeps its changes in a write-ahead log.").arg(shown(path));
        const QString journal = journalOf(db, path);
        QList<std::pair<QString, QString>> beside;
        if (logged)
            beside.append({log, QStringLiteral("-wal")});
        if (QFileInfo::exists(journal))
            beside.append({journal, QStringLiteral("-journal")});
        const QString problem = triedOnCopy(file, path, why, beside,
                                            "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = DELETE; "
                                            "SELECT count(*) FROM sqlite_master",
                                            check);
        if (!problem.isEmpty())
            throw Error(err::UnrecognizedDatabase,
                        QStringLiteral("The database '%1' is damaged (%2). It was found keeping its changes in a "
                                       "write-ahead log, and nothing of the log was written into it.")
                            .arg(shown(path), problem));
    }
    leaveLogMode(db, path);
    // Held alone still: nobody else uses the log's index, which tells nothing now.
    if (QFileInfo::exists(index))
        QFile::remove(index);
    if (const int rc = sqlite3_exec(db, "PRAGMA locking_mode = NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        throwSqlite(db, rc, path);
    if (told)
        told(QStringLiteral("'%1' was found keeping its changes in a write-ahead log, which a database shared on a "
                            "folder of several computers must not do. %2It keeps them in a rollback journal again.")
                 .arg(shown(path), logged ? QStringLiteral("What its log held was written into it. ") : QString()));
}

} // namespace velmora::db::detail
