#include "platform/db/Database.h"
#include "platform/db/PageCache.h"

#include "platform/db/DatabaseImpl.h"
#include "platform/db/JournalWatch.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/Schema.h"
#include "platform/db/TextOrder.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <functional>
#include <cmath>
#include <limits>
#include <mutex>
#include <iterator>
#include <numeric>

namespace velmora::db {

using namespace detail;

namespace {

Error closedError()
{
    return Error(err::InvalidOperation, QStringLiteral("The database is closed."));
}

Error itemNotFound(const QString& what, const QString& name, const QString& table)
{
    return Error(err::ItemNotFound,
                 QStringLiteral("Item not found in this collection: there is no %1 '%2' in '%3'.").arg(what, name, table));
}

QString counterKey(const QString& table, const QString& field)
{
    return (table + u'\x1f' + field).toLower();
}

QString insertSqlFor(const TableDef& def)
{
    // Built by appending: every table read makes one.
    QString sql = QLatin1String("INSERT INTO ") + quoteName(def.name) + QLatin1String(" (");
    for (qsizetype i = 0; i < def.fields.size(); ++i) {
        if (i > 0)
            sql += QLatin1String(", ");
        sql += u'"';
        const QString& name = def.fields.at(i).name;
        if (name.contains(u'"'))
            sql += QString(name).replace(u'"', QLatin1String("\"\""));
        else
            sql += name;
        sql += u'"';
    }
    sql += QLatin1String(") VALUES (");
    for (qsizetype i = 0; i < def.fields.size(); ++i)
        sql += i > 0 ? QLatin1String(", ?") : QLatin1String("?");
    sql += u')';
    return sql;
}

QStringView firstWord(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    qsizetype j = i;
    while (j < sql.size() && sql.at(j).isLetter())
        ++j;
    return QStringView(sql).mid(i, j - i);
}

bool isWord(QStringView word, const char* keyword)
{
    // Most words differ in length or first letter: those are told apart without a compare.
    const QLatin1String key(keyword);
    if (word.size() != key.size() || word.isEmpty() || (word.front().unicode() & ~0x20) != uchar(key.front().toLatin1()))
        return false;
    return word.compare(key, Qt::CaseInsensitive) == 0;
}

void setUpConnection(sqlite3* db)
{
    sqlite3_extended_result_codes(db, 1);
    turnOffStoredStatements(db);
    // Shared opens wait for another user's write instead of failing at once (see
    // Connection::onBusy, installed with the connection).
    if (!registerTextFunctions(db))
        throwSqlite(db, sqlite3_errcode(db));
}

// A championship meet is tens of MB: a page cache of up to 64 MB keeps it read once, and keeps a
// long save from spilling into the file early, which would hold every other computer off its
// reads. Set once the schema is read (the pragma reads it, and would wait unseen before).
void sizePageCache(Connection& conn)
{
    conn.exec("PRAGMA cache_size = -65536");
}


Error mismatch(const FieldDef& f, const QVariant& v)
{
    return Error(err::DataTypeMismatch, QStringLiteral("Data type mismatch: the value '%1' does not suit the field '%2'.")
                                            .arg(v.toString(), f.name));
}

Error overflow(const FieldDef& f)
{
    return Error(err::NumericOverflow,
                 QStringLiteral("Numeric field overflow: the value does not fit in the field '%1'.").arg(f.name));
}

bool isIntegral(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isFloating(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

// A number from a value given for a numeric field; text is read with a decimal point.
double numberOf(const FieldDef& f, const QVariant& v)
{
    if (isIntegral(v.typeId()) || isFloating(v.typeId()))
        return v.toDouble();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0; // the original engine's True
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    throw mismatch(f, v);
}

qint64 wholeNumber(const FieldDef& f, const QVariant& v, qint64 low, qint64 high)
{
    qint64 n = 0;
    if (isIntegral(v.typeId()) && v.typeId() != QMetaType::ULongLong && v.typeId() != QMetaType::ULong) {
        n = v.toLongLong();
    } else if (v.typeId() == QMetaType::QString && !v.toString().contains(u'.')) {
        bool ok = false;
        n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            n = qint64(std::nearbyint(numberOf(f, v)));
    } else {
        const double d = numberOf(f, v);
        if (!std::isfinite(d) || d < double(low) - 0.5 || d > double(high) + 0.5)
            throw overflow(f);
        n = qint64(std::nearbyint(d)); // halves to even, as the original engine rounded
    }
    if (n < low || n > high)
        throw overflow(f);
    return n;
}

QVariant dateOf(const FieldDef& f, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return v;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.size() == 10) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                return d;
        }
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid())
            return dt;
        break;
    }
    default:
        break;
    }
    throw mismatch(f, v);
}

// A value given for a field in the form the field stores and reads back.
QVariant valueForField(const FieldDef& f, const QVariant& v)
{
    if (f.type == FieldType::Boolean) {
        if (v.isNull())
            return false;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            if (s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("-1") || s == QLatin1String("1"))
                return true;
            if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("0") || s.isEmpty())
                return false;
            throw mismatch(f, v);
        }
        return v.toBool();
    }
    if (v.isNull())
        return QVariant();
    switch (f.type) {
    case FieldType::Byte:
        return int(wholeNumber(f, v, 0, 255));
    case FieldType::Integer:
        return int(wholeNumber(f, v, -32768, 32767));
    case FieldType::Long:
        return wholeNumber(f, v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::Currency:
        if (v.typeId() == QMetaType::QString)
            return currencyFromText(v.toString());
        if (isIntegral(v.typeId()) && v.typeId() != QMetaType::ULongLong)
            return v.toLongLong();
        return qint64(std::llround(numberOf(f, v)));
    case FieldType::Single: {
        const double d = numberOf(f, v);
        if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
            throw overflow(f);
        return float(d);
    }
    case FieldType::Double:
        return numberOf(f, v);
    case FieldType::Date:
        return dateOf(f, v);
    case FieldType::Text:
    case FieldType::Memo:
        switch (v.typeId()) {
        case QMetaType::QString:
            return v;
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QDate:
            return isoDate(v.toDate());
        case QMetaType::QDateTime:
            return isoDateTime(v.toDateTime());
        default:
            if (v.canConvert<QString>())
                return v.toString();
            throw mismatch(f, v);
        }
    case FieldType::Boolean:
        break;
    }
    return v;
}

} // namespace

// --- passwords and test hooks ----------------------------------------------------------------

namespace detail {

namespace {

// A password verified against a stored hash in this run is not run through the slow hash
// again: that is what an open with a password costs, and the open chain opens a shared meet
// several times. Kept is a digest of the password under a key made at start (never the
// password itself), per stored hash, so a changed password or another file's is checked in full.
struct VerifiedPasswords {
    std::mutex mutex;
    unsigned char key[crypto_generichash_KEYBYTES] = {};
    bool keyMade = false;
    QHash<QString, QByteArray> digests; // stored hash -> digest of the password that matched it

    QByteArray digest(const QString& password)
    {
        if (!keyMade) {
            randombytes_buf(key, sizeof key);
            keyMade = true;
        }
        const QByteArray pw = password.toUtf8();
        QByteArray out(crypto_generichash_BYTES, '\0');
        crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), size_t(out.size()),
                           reinterpret_cast<const unsigned char*>(pw.constData()), size_t(pw.size()), key, sizeof key);
        return out;
    }
};

VerifiedPasswords& verifiedPasswords()
{
    static VerifiedPasswords v;
    return v;
}

} // namespace

bool checkPassword(const QString& hash, const QString& password)
{
    // Setting an empty password removes it, so a stored hash never matches an empty one.
    if (password.isEmpty())
        return false;
    ensureSodium();
    VerifiedPasswords& v = verifiedPasswords();
    {
        std::lock_guard guard(v.mutex);
        const auto it = v.digests.constFind(hash);
        if (it != v.digests.constEnd()) {
            const QByteArray d = v.digest(password);
            if (sodium_memcmp(d.constData(), it->constData(), size_t(d.size())) == 0)
                return true;
        }
    }
    if (!verifyPassword(hash, password))
        return false;
    rememberPassword(hash, password);
    return true;
}

void rememberPassword(const QString& hash, const QString& password)
{
    ensureSodium();
    VerifiedPasswords& v = verifiedPasswords();
    std::lock_guard guard(v.mutex);
    v.digests.insert(hash, v.digest(password));
}

namespace {
QString& failStep()
{
    static QString step;
    return step;
}
} // namespace

void maintenanceStep(const char* step)
{
    if (!failStep().isEmpty() && failStep() == QLatin1String(step))
        throw Error(err::DiskIO, QStringLiteral("Failure injected by a test at step '%1'.").arg(failStep()));
}

} // namespace detail

namespace testing {
void failMaintenanceAt(const QString& step)
{
    detail::failStep() = step;
}
} // namespace testing

// --- DatabaseImpl: opening --------------------------------------------------------------------

DatabaseImpl::~DatabaseImpl()
{
    shutdown();
}

void DatabaseImpl::shutdown()
{
    if (conn) {
        lookBesideAtClose();
        conn->close();
        conn.reset();
    }
    // Only after SQLite has let go of the file: whoever gets in next finds it closed.
    lock.release();
}

void DatabaseImpl::lookBesideAtClose() noexcept
{
    JournalWatch* watch = conn->watch();
    if (!opened || !watch || !conn->isOpen() || conn->damage() || !sqlite3_get_autocommit(conn->db())
        || !QFileInfo::exists(watch->journal))
        return;
    try {
        if (heldAlone) {
            // A journal the engine keeps open between writes is looked at as the engine deletes it.
            sqlite3_file* own = nullptr;
            if (sqlite3_file_control(conn->db(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &own) == SQLITE_OK && own
                && own->pMethods)
                return;
            // Any other is met by a read of a connection that lets the file go after each, as a
            // shared one does: the first read after the change lets it go.
            conn->exec("PRAGMA locking_mode = NORMAL");
            conn->exec("SELECT count(*) FROM sqlite_master");
        }
        conn->exec("SELECT count(*) FROM sqlite_master");
    } catch (const Error& e) {
        // The file as it was found is damaged: said, as an open says it; a wait for another user's
        // lock that gave up leaves the journal to the next open.
        if (e.number() == err::UnrecognizedDatabase)
            watch->tell(e.description());
    } catch (...) {
    }
}

namespace {

Error heldExclusivelyError(const QString& path)
{
    return Error(err::OpenedExclusivelyElsewhere,
                 QStringLiteral("The database '%1' is already opened exclusively by another user. Try again when "
                                "the database is available.").arg(path));
}

// Takes the "who has it open" lock as the mode asks.
void takeLock(FileLock& lock, const QString& path, bool exclusive)
{
    switch (lock.lock(path, exclusive)) {
    case FileLock::Outcome::Locked:
    case FileLock::Outcome::Unavailable:
        break;
    case FileLock::Outcome::HeldExclusively:
        throw heldExclusivelyError(path);
    case FileLock::Outcome::InUse:
        throw Error(err::FileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
    }
}

} // namespace

bool heldElsewhere(const QString& path)
{
    FileLock lock;
    switch (lock.lock(path, true)) {
    case FileLock::Outcome::HeldExclusively:
    case FileLock::Outcome::InUse:
        return true;
    case FileLock::Outcome::Locked:
    case FileLock::Outcome::Unavailable:
        break;
    }
    return false;
}

namespace {

// Looks at the file's first bytes through SQLite's own descriptor, before anything reads or
// writes it: nothing may be written to a file that is not ours. A descriptor of our own would
// drop SQLite's locks of other connections of this process when closed.
} // namespace

std::unique_ptr<DatabaseImpl> DatabaseImpl::open(const QString& path, OpenMode mode, const QString& password,
                                                 bool holdLocks, BusyHandler busy, const QStringList& checkedFirst,
                                                 const CopyCheck& journalCheck, const QList<IndexName>& matchedFirst,
                                                 const OpenNotice& told, const QStringList& checkedBeforeUse)
{
    auto d = std::make_unique<DatabaseImpl>();
    d->path = path;
    d->mode = mode;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw Error(err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    if (!info.isFile() || !info.isReadable())
        throw Error(err::CannotOpenFile,
                    QStringLiteral("The database engine cannot open the file '%1'. You may need permission to use "
                                   "it or the folder it is in.").arg(path));
    takeLock(d->lock, path, mode == OpenMode::Exclusive);

    const int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)
                    | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    // An open that may write, of a file whose journal is to be judged, reads and writes it through
    // the layer's file layer: the engine then rolls no journal in, nor writes over one or deletes
    // one, that the judge has not seen, for as long as the connection lives.
    const bool judged = journalCheck && mode != OpenMode::ReadOnly;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags,
                                   judged ? journalWatchingLayer() : nullptr);
    if (rc != SQLITE_OK) {
        const Error e = rc == SQLITE_CANTOPEN && !QFileInfo::exists(path)
                            ? Error(err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path))
                            : sqliteError(db, rc, path);
        sqlite3_close_v2(db);
        throw e;
    }
    d->conn = std::make_shared<Connection>(db, path);
    if (!looksLikeSqlite(db, path))
        throw Error(err::UnrecognizedDatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    JournalWatch* watch = judged ? journalWatchOf(db) : nullptr;
    if (judged && !watch)
        throw Error(err::CannotOpenFile, QStringLiteral("The database engine cannot open the file '%1'.").arg(path));
    // What the open does with a file beside this one is the open's to tell; after it, whoever the
    // caller names (see Database::setNoticeHandler).
    struct OpenTells {
        JournalWatch* watch;
        ~OpenTells()
        {
            if (watch)
                watch->told = {};
        }
    } openTells{watch};
    if (watch) {
        watch->path = path;
        watch->check = journalCheck;
        watch->told = told;
        watch->judging = true;
        d->conn->watchJournal(watch);
    }
    d->heldAlone = mode == OpenMode::Exclusive && holdLocks;
    d->conn->setBusyHandler(std::move(busy));
    setUpConnection(db);
    // Before the first read: the engine would apply any log it finds beside the file.
    settleLeftLog(db, path, mode, journalCheck, told);
    if (mode != OpenMode::ReadOnly)
        d->conn->markWrites();
    // The first read, which judges a journal beside the file as the engine meets it. One rolled
    // back leaves the header as its write found it, which a copy of the same journal, put back
    // later, would follow again: no journal from before now is the file's own.
    if (watch && QFileInfo::exists(watch->journal)) {
        d->conn->exec("SELECT count(*) FROM sqlite_master");
        if (std::exchange(watch->rolledIn, false))
            d->conn->markAfresh();
    }

    // Held from the first read on: the reads of the open itself then take and drop no lock each.
    if (d->heldAlone)
        d->conn->exec("PRAGMA locking_mode = EXCLUSIVE");
    // The first read checks the whole header and the schema; a damaged file fails here.
    const QString hash = d->passwordHash();
    if (!hash.isEmpty() && !checkPassword(hash, password))
        throw Error(err::NotValidPassword, QStringLiteral("Not a valid password."));
    sizePageCache(*d->conn);
    if (!checkedFirst.isEmpty() || !matchedFirst.isEmpty() || !checkedBeforeUse.isEmpty()) {
        // The connection goes with its DatabaseImpl: no statement is prepared on it once that is gone.
        DatabaseImpl* self = d.get();
        const auto schema = [self]() -> const std::vector<SchemaObject>& { return self->schema(); };
        // Every other table of the file that has an index, whoever made it (a tool's index on a
        // table the caller gives none), is read as those the caller names before their use.
        QStringList beforeUse = checkedBeforeUse;
        if (!checkedBeforeUse.isEmpty()) {
            for (const SchemaObject& o : self->schema())
                if (o.kind == SchemaObject::Index && o.root != 0 && !checkedFirst.contains(o.table, Qt::CaseInsensitive)
                    && !beforeUse.contains(o.table, Qt::CaseInsensitive))
                    beforeUse.append(o.table);
        }
        const QStringList left = checkPages(db, path, schema, checkedFirst + beforeUse, matchedFirst, beforeUse);
        d->conn->judgeAtFirstUse(left, [self, schema](const QString& table) {
            checkPages(self->conn->db(), self->path, schema, {table}, {}, {});
        });
    }
    d->checkTextOrder(mode == OpenMode::Exclusive && holdLocks);
    d->opened = true;
    return d;
}

std::unique_ptr<DatabaseImpl> DatabaseImpl::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw Error(err::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
    auto d = std::make_unique<DatabaseImpl>();
    d->path = path;
    d->mode = OpenMode::Exclusive;
    // Claims the name: of two programs creating the same file, one gets DatabaseExists.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        if (e == EEXIST)
            throw Error(err::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
        throw Error(err::CannotOpenFile, QStringLiteral("Could not create the database '%1': %2.")
                                             .arg(path, QString::fromLocal8Bit(std::strerror(e))));
    }
    ::close(fd); // a new file: no other connection of this process has locks on it
    try {
        takeLock(d->lock, path, true);
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(native.constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
        if (rc != SQLITE_OK) {
            const Error e = sqliteError(db, rc, path);
            sqlite3_close_v2(db);
            throw e;
        }
        d->conn = std::make_shared<Connection>(db, path);
        setUpConnection(db);
        d->conn->markWrites();
        d->conn->exec("PRAGMA locking_mode = EXCLUSIVE");
        d->catalogState = 0;
        // One commit for the whole catalogue, as each commit waits for the disk; and without a
        // journal, as a new file has nothing to go back to (a file that fails here is removed).
        d->conn->exec("PRAGMA journal_mode = OFF");
        d->conn->exec("BEGIN IMMEDIATE");
        d->ensureCatalog();
        d->conn->exec("COMMIT");
        d->conn->exec("PRAGMA journal_mode = DELETE");
        sizePageCache(*d->conn);
    } catch (...) {
        // A file we could not finish is not left behind.
        d->shutdown();
        QFile::remove(path);
        QFile::remove(path + QLatin1String("-journal"));
        throw;
    }
    return d;
}

// --- DatabaseImpl: statements -----------------------------------------------------------------

int DatabaseImpl::run(const QString& sql, const QVariantList& params)
{
    Statement st = conn->prepare(sql);
    st.bind(params);
    while (st.step()) {
    }
    return sqlite3_stmt_readonly(st.handle()) ? 0 : st.changes();
}

std::optional<Row> DatabaseImpl::first(const QString& sql, const QVariantList& params)
{
    Statement st = conn->prepare(sql);
    st.bind(params);
    if (!st.step())
        return std::nullopt;
    return st.row();
}

std::vector<Row> DatabaseImpl::rows(const QString& sql, const QVariantList& params)
{
    Statement st = conn->prepare(sql);
    st.bind(params);
    std::vector<Row> out;
    while (st.step())
        out.push_back(st.row(out.empty() ? nullptr : &out.back()));
    return out;
}

namespace {

// The rows a statement stores, seen through SQLite's update hook.
struct RowLog {
    std::vector<std::pair<QString, qint64>> inserted;
    bool changed = false; // rows of a table of ours updated (an upsert)
    const char* lastName = nullptr;
    QString lastTable;
};

void logRow(void* p, int op, const char* schema, const char* table, sqlite3_int64 rowid)
{
    auto* log = static_cast<RowLog*>(p);
    if (std::strcmp(schema, "main") != 0 || std::strncmp(table, InternalPrefix, sizeof(InternalPrefix) - 1) == 0)
        return;
    if (op == SQLITE_UPDATE)
        log->changed = true;
    if (op != SQLITE_INSERT)
        return;
    if (table != log->lastName) {
        log->lastName = table;
        log->lastTable = QString::fromUtf8(table);
    }
    log->inserted.emplace_back(log->lastTable, rowid);
}

} // namespace

int DatabaseImpl::runInsert(const QString& sql, const QVariantList& params)
{
    // Rows stored with a counter left Null are numbered by the layer after the statement, in
    // the same transaction; numbers of their own move the counters on.
    syncDepth();
    const bool ownTransaction = depth == 0;
    if (ownTransaction)
        begin();
    try {
        RowLog log;
        sqlite3_update_hook(conn->db(), logRow, &log);
        int n = 0;
        try {
            n = run(sql, params);
        } catch (...) {
            sqlite3_update_hook(conn->db(), nullptr, nullptr);
            throw;
        }
        sqlite3_update_hook(conn->db(), nullptr, nullptr);
        numberInsertedRows(log.inserted);
        if (log.changed)
            forgetCachedCounters();
        if (ownTransaction)
            commit();
        return n;
    } catch (...) {
        if (ownTransaction) {
            try {
                rollback();
            } catch (const Error&) {
            }
        }
        throw;
    }
}

// --- DatabaseImpl: layout ---------------------------------------------------------------------

bool DatabaseImpl::catalogExists()
{
    if (catalogState < 0) {
        const auto r = first(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                            "('__vl_meta', '__vl_tables', '__vl_counters')"));
        catalogState = r && r->value(0).toInt() == 3 ? 1 : 0;
    }
    return catalogState == 1;
}

void DatabaseImpl::ensureCatalog()
{
    if (catalogExists())
        return;
    ++layoutChanges; // made inside a transaction, the catalog goes again with its rollback
    for (const char* sql : catalogTablesSql())
        conn->exec(sql);
    conn->exec("INSERT OR IGNORE INTO \"__vl_meta\" (key, value) VALUES ('format', '1')");
    run(QStringLiteral("INSERT OR IGNORE INTO \"__vl_meta\" (key, value) VALUES ('textorder', ?)"), {textOrderVersion()});
    catalogState = 1;
    schemaRead = false;
}

void DatabaseImpl::checkTextOrder(bool mayRebuild)
{
    if (!catalogExists())
        return; // nothing of this layer's is indexed here
    const auto stored = first(QStringLiteral("SELECT value FROM \"__vl_meta\" WHERE key = 'textorder'"));
    if (!stored) {
        // Made while the order was registered as NOCASE: its text indexes are in this order.
        if (mayRebuild && rebuildTextIndexes(true))
            return;
        if (!registerTextOrderAsNoCase(conn->db()))
            throwSqlite(conn->db(), sqlite3_errcode(conn->db()), path);
        return;
    }
    if (stored->value(0).toString() == textOrderVersion())
        return;
    // Made with another case folding: its text indexes may be out of order.
    if (!(mayRebuild && rebuildTextIndexes(false)))
        textOrderOutdated = true;
}

bool DatabaseImpl::rebuildTextIndexes(bool fromNoCase)
{
    try {
        DdlScope scope(*this);
        if (fromNoCase)
            nameTextOrder();
        conn->exec(fromNoCase ? QStringLiteral("REINDEX") : QStringLiteral("REINDEX %1").arg(quoteName(QLatin1String(TextOrderName))));
        run(QStringLiteral("INSERT OR REPLACE INTO \"__vl_meta\" (key, value) VALUES ('textorder', ?)"), {textOrderVersion()});
        scope.commit();
        return true;
    } catch (const Error& e) {
        qWarning("The text indexes of '%s' could not be rebuilt: %s", qPrintable(path), qPrintable(e.description()));
        return false;
    }
}

void DatabaseImpl::nameTextOrder()
{
    // The layer numbers rows itself now; the counter triggers of older files go.
    for (const Row& r : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                            "(name LIKE '\\_\\_vl\\_fill %' ESCAPE '\\' OR name LIKE '\\_\\_vl\\_seen %' ESCAPE '\\')")))
        conn->exec(QStringLiteral("DROP TRIGGER %1").arg(quoteName(r.value(0).toString())));

    // Tables of this layer are declared anew: the same columns in the same order with the same
    // types, so the stored rows stay as they are; the text order under its own name and the
    // value rules as new tables have them. Other tables keep their text.
    QList<TableDef> defs;
    QStringList texts;
    for (const Row& r : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))) {
        const QString name = r.value(0).toString();
        if (isInternalName(name))
            continue;
        bool ours = true;
        for (const Row& c : rows(QStringLiteral("SELECT type FROM pragma_table_info(?)"), {name}))
            ours = ours && parseDeclaredType(c.value(0).toString()).ours;
        if (!ours)
            continue;
        defs.append(readTable(name));
        texts.append(createTableSql(defs.last(), name));
    }
    if (defs.isEmpty())
        return;
    const auto version = first(QStringLiteral("PRAGMA schema_version"));
    sqlite3_db_config(conn->db(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    conn->exec("PRAGMA writable_schema = ON");
    try {
        for (qsizetype i = 0; i < defs.size(); ++i)
            run(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"),
                {texts.at(i), defs.at(i).name});
        conn->exec(QStringLiteral("PRAGMA schema_version = %1").arg(version->value(0).toLongLong() + 1));
    } catch (...) {
        conn->exec("PRAGMA writable_schema = RESET");
        throw;
    }
    conn->clearCache();
    conn->exec("PRAGMA writable_schema = RESET"); // off, and the schema read anew
    invalidate();
    for (const TableDef& def : defs)
        if (readTable(def.name) != def)
            throw Error(err::Generic, QStringLiteral("The table '%1' does not read back as it was.").arg(def.name));
}

const std::vector<SchemaObject>& DatabaseImpl::schema()
{
    checkSchema();
    if (!schemaRead) {
        schemaObjects.clear();
        Statement st = conn->prepare(
            QStringLiteral("SELECT type, name, sql, tbl_name, rootpage FROM sqlite_master ORDER BY rowid"));
        st.bind({});
        while (st.step()) {
            const auto text = [&st](int column) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), column)),
                                         sqlite3_column_bytes(st.handle(), column));
            };
            const QByteArrayView type(reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), 0)),
                                      sqlite3_column_bytes(st.handle(), 0));
            SchemaObject o;
            o.kind = type == "table" ? SchemaObject::Table : type == "index" ? SchemaObject::Index : SchemaObject::Other;
            o.name = text(1);
            o.sql = text(2);
            o.table = text(3);
            o.root = quint32(std::max<sqlite3_int64>(sqlite3_column_int64(st.handle(), 4), 0));
            schemaObjects.push_back(std::move(o));
        }
        schemaRead = true;
    }
    return schemaObjects;
}

const SchemaObject* DatabaseImpl::schemaTable(const QString& name)
{
    for (const SchemaObject& o : schema())
        if (o.kind == SchemaObject::Table && o.name == name)
            return &o;
    return nullptr;
}

std::optional<QString> DatabaseImpl::canonicalTable(const QString& name)
{
    if (isInternalName(name))
        return std::nullopt;
    for (const SchemaObject& o : schema())
        if (o.kind == SchemaObject::Table && compareText(o.name, name) == 0)
            return o.name;
    return std::nullopt;
}

TableDef DatabaseImpl::readTable(const QString& name)
{
    const auto canonical = canonicalTable(name);
    if (!canonical)
        throw Error(err::TableNotFound, QStringLiteral("Could not find the table '%1'. Make sure it exists and that "
                                                       "its name is spelled correctly.").arg(name));
    TableDef def;
    def.name = *canonical;
    // Read straight from the engine's columns: every open reads the layout of every table it uses.
    const auto text = [](const Statement& st, int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), column)),
                                 sqlite3_column_bytes(st.handle(), column));
    };
    const QVariantList nameParam = {def.name};
    // A field of a declared type; `notNull` stands for the engine's own rule where the layer named none.
    const auto fieldOf = [](QString fieldName, const DeclaredType& t, bool notNull) {
        FieldDef f;
        f.name = std::move(fieldName);
        f.type = t.type;
        f.size = t.type == FieldType::Text ? t.size : 0;
        f.allowZeroLength = (t.type == FieldType::Text || t.type == FieldType::Memo) && t.zeroLength;
        f.autoIncrement = t.counter;
        f.required = t.ours ? t.required : notNull;
        return f;
    };
    // A table the layer made has its columns read from its own text; any other from the engine.
    if (const SchemaObject* created = schemaTable(def.name)) {
        if (const auto columns = plainTableColumns(created->sql, def.name)) {
            for (const auto& [column, declared] : *columns) {
                const DeclaredType t = parseDeclaredType(declared);
                if (!t.ours) {
                    def.fields.clear();
                    break;
                }
                def.fields.append(fieldOf(column, t, false));
            }
        }
    }
    if (def.fields.isEmpty()) {
        Statement st = conn->prepare(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid"));
        st.bind(nameParam);
        while (st.step())
            def.fields.append(fieldOf(text(st, 0), parseDeclaredType(text(st, 1)), sqlite3_column_int(st.handle(), 2) != 0));
    }
    // The table's indexes in the order they were made.
    QHash<QString, std::pair<bool, bool>> listed; // name -> unique, made for the primary key
    {
        Statement st = conn->prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?)"));
        st.bind(nameParam);
        while (st.step()) {
            const QByteArrayView origin(reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), 2)),
                                        sqlite3_column_bytes(st.handle(), 2));
            listed.insert(text(st, 0), {sqlite3_column_int(st.handle(), 1) != 0, origin == "pk"});
        }
    }
    for (const SchemaObject& o : schema()) {
        const auto it = o.kind == SchemaObject::Index ? listed.constFind(o.name) : listed.constEnd();
        if (it == listed.constEnd())
            continue;
        const QString& sqliteName = o.name;
        IndexDef idx;
        bool primary = false;
        idx.name = programIndexName(def.name, sqliteName, &primary);
        idx.primary = primary || it->second;
        idx.unique = it->first || idx.primary;
        // The columns of an index the layer made are read from its text, each named as its table
        // names it (as the engine gives them); any other index's from the engine.
        if (const std::optional<QStringList> columns = plainIndexColumns(o.sql, def.name, sqliteName)) {
            for (const QString& column : *columns) {
                const FieldDef* field = def.field(column);
                if (!field) {
                    idx.fields.clear();
                    break;
                }
                idx.fields.append(field->name);
            }
        }
        if (idx.fields.isEmpty()) {
            Statement st = conn->prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
            st.bind({sqliteName});
            while (st.step())
                idx.fields.append(text(st, 0));
        }
        def.indexes.append(std::move(idx));
    }
    return def;
}

void DatabaseImpl::invalidate()
{
    catalogState = -1;
    schemaRead = false;
    schemaObjects.clear();
    tables.clear();
    lastTable.reset();
    seekPlans.clear();
    writePlans.clear();
    writePlanIndex.clear();
    lastWritePlan = 0;
    schemaVersion = -1;
    if (conn)
        conn->clearCache();
}

void DatabaseImpl::checkSchema()
{
    // Another user may change the layout of a shared file; an exclusive one is ours alone.
    if (mode == OpenMode::Exclusive || depth > 0)
        return;
    Statement st = conn->prepare(QStringLiteral("PRAGMA schema_version"));
    st.bind({});
    st.step();
    const int v = sqlite3_column_int(st.handle(), 0);
    st.release();
    if (v != schemaVersion) {
        if (schemaVersion != -1)
            invalidate();
        schemaVersion = v;
    }
}

namespace {

// One pass over a table's CREATE text: each constraint "__vl_<kind> <table>.<field>" gives its
// field that rule, and the "<table>.<field>" its errors name as the text writes it (from the
// strongest rule: a Null key before a zero length before a length). The constraints come in
// the order of the fields, so each field is looked for where the last one was found.
void readNamedRules(const QString& sql, const TableDef& def, std::vector<quint8>& rules, QStringList& ruleTargets)
{
    static const std::pair<QLatin1String, quint8> kinds[] = {
        {QLatin1String("len"), RuleLength}, {QLatin1String("zl"), RuleZeroLength}, {QLatin1String("pknull"), RulePrimaryNull}};
    const qsizetype fieldCount = def.fields.size();
    rules.assign(size_t(fieldCount), 0);
    ruleTargets = QStringList(fieldCount);
    std::vector<int> targetRank(size_t(fieldCount), -1);
    const QStringView text(sql);
    qsizetype field = 0;
    // The prefix is searched for as `"__` (underscores know no letter case), then "vl_" in any case.
    const QStringView quoteAndUnderscores(u"\"__");
    for (qsizetype at = text.indexOf(quoteAndUnderscores); at >= 0; at = text.indexOf(quoteAndUnderscores, at + 1)) {
        const qsizetype kindAt = at + 6;
        if (kindAt > text.size() || text.sliced(at + 3, 3).compare(QLatin1String("vl_"), Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype space = text.indexOf(u' ', kindAt);
        const qsizetype close = text.indexOf(u'"', kindAt);
        if (space < 0 || close < 0 || close < space)
            continue;
        const QStringView kind = text.sliced(kindAt, space - kindAt);
        int rank = 0;
        while (rank < int(std::size(kinds)) && kind.compare(kinds[rank].first, Qt::CaseInsensitive) != 0)
            ++rank;
        if (rank == int(std::size(kinds)))
            continue;
        const QStringView target = text.sliced(space + 1, close - space - 1);
        if (target.size() <= def.name.size() || target.at(def.name.size()) != u'.'
            || !target.startsWith(def.name, Qt::CaseInsensitive))
            continue;
        const QStringView fieldName = target.sliced(def.name.size() + 1);
        const auto named = [&](qsizetype i) { return fieldName.compare(def.fields.at(i).name, Qt::CaseInsensitive) == 0; };
        qsizetype found = field < fieldCount && named(field) ? field : field + 1 < fieldCount && named(field + 1) ? field + 1 : -1;
        for (qsizetype i = 0; found < 0 && i < fieldCount; ++i)
            if (named(i))
                found = i;
        if (found < 0)
            continue;
        field = found;
        const quint8 bit = kinds[rank].second;
        if (!(rules[size_t(found)] & bit) && rank > targetRank[size_t(found)]) {
            ruleTargets[found] = target.toString();
            targetRank[size_t(found)] = rank;
        }
        rules[size_t(found)] |= bit;
    }
}

} // namespace

const QString& detail::TableInfo::insertSql() const
{
    if (m_insertSql.isEmpty())
        m_insertSql = insertSqlFor(def);
    return m_insertSql;
}

void detail::TableInfo::readRules() const
{
    // The rules the engine holds each field to are named in the table's own text; a table made
    // by plain SQL, or by an older version of this layer, may have fewer of them or none.
    readNamedRules(createSql, def, m_rules, m_ruleTargets);
    m_rulesRead = true;
}

const std::vector<quint8>& detail::TableInfo::rules() const
{
    if (!m_rulesRead)
        readRules();
    return m_rules;
}

const QStringList& detail::TableInfo::ruleTargets() const
{
    if (!m_rulesRead)
        readRules();
    return m_ruleTargets;
}

std::shared_ptr<const TableInfo> DatabaseImpl::tableInfo(const QString& name)
{
    checkSchema();
    if (lastTable && (lastTable->def.name == name || lastTable->def.name.compare(name, Qt::CaseInsensitive) == 0))
        return lastTable;
    const QString key = name.toLower();
    auto it = tables.constFind(key);
    if (it != tables.constEnd()) {
        lastTable = *it;
        return lastTable;
    }
    auto info = std::make_shared<TableInfo>();
    info->def = readTable(name);
    for (int i = 0; i < info->def.fields.size(); ++i) {
        const FieldDef& f = info->def.fields.at(i);
        info->blankRow.append(f.type == FieldType::Boolean ? QVariant(false) : QVariant());
        if (f.autoIncrement) {
            info->counterFields.push_back(i);
            info->counterKeys.append(counterKey(info->def.name, f.name));
            info->numberRowSql.append(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                          .arg(quoteName(info->def.name), quoteName(f.name)));
        }
    }
    if (const SchemaObject* created = schemaTable(info->def.name))
        info->createSql = created->sql;
    if (!info->counterFields.empty()) {
        QStringList cols;
        for (int pos : info->counterFields)
            cols.append(quoteName(info->def.fields.at(pos).name));
        info->countersOfRowSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                     .arg(cols.join(QLatin1String(", ")), quoteName(info->def.name));
    }
    tables.insert(key, info);
    lastTable = info;
    return info;
}

void DatabaseImpl::createObjects(const TableDef& def)
{
    for (const IndexDef& idx : def.indexes)
        conn->exec(createIndexSql(def.name, idx));
}

void DatabaseImpl::rebuild(const TableDef& oldDef, const TableDef& newDef, const QStringList& sources)
{
    // SQLite cannot change a column in place: build the table anew beside the old one, copy the
    // rows (the new rules check every one), then swap. The caller's DdlScope makes it atomic.
    static const QString work = QStringLiteral("__vl_rebuild");
    conn->clearCache();
    try {
        conn->exec(createTableSql(newDef, work));
        QStringList cols;
        for (const FieldDef& f : newDef.fields)
            cols.append(quoteName(f.name));
        conn->exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %3 FROM %4 ORDER BY rowid")
                       .arg(quoteName(work), cols.join(QLatin1String(", ")), sources.join(QLatin1String(", ")),
                            quoteName(oldDef.name)));
        conn->exec(QStringLiteral("DROP TABLE %1").arg(quoteName(oldDef.name)));
        conn->exec("PRAGMA legacy_alter_table = ON");
        conn->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(work), quoteName(newDef.name)));
        conn->exec("PRAGMA legacy_alter_table = OFF");
        createObjects(newDef);
    } catch (const Error& e) {
        QString text = e.description();
        text.replace(work, newDef.name);
        throw Error(e.number(), text);
    }
}

// --- DatabaseImpl: counters -------------------------------------------------------------------

CounterState& DatabaseImpl::counterState(const TableInfo& info, int counterIndex)
{
    CounterState& state = counters[info.counterKeys.at(counterIndex)];
    if (state.table.isEmpty()) {
        state.table = info.def.name;
        state.field = info.def.fields.at(info.counterFields[size_t(counterIndex)]).name;
    }
    return state;
}

qint64 DatabaseImpl::allocateCounter(const TableInfo& info, int counterIndex)
{
    CounterState& state = counterState(info, counterIndex);
    qint64 n = 0;
    if (depth > 0 && state.cacheValid) {
        n = std::max(state.cachedNext, state.hwm);
    } else {
        ensureCatalog();
        // Above every number stored too: a statement or another program may have stored one
        // of its own (an index on the field makes this one step).
        const QString sql = QStringLiteral("UPDATE \"__vl_counters\" SET next = max(next, ?, (SELECT coalesce(max(%1), 0) + 1 "
                                           "FROM %2)) + 1 WHERE tbl = ? AND fld = ? RETURNING next - 1")
                                .arg(quoteName(state.field), quoteName(state.table));
        // Run to the end: outside a transaction that is where the new value is committed, and a
        // failed commit must fail here, not vanish in a reset.
        const auto take = [&]() -> std::optional<qint64> {
            Statement st = conn->prepare(sql);
            const QVariantList params = {state.hwm, state.table, state.field};
            st.bind(params);
            std::optional<qint64> value;
            while (st.step())
                value = sqlite3_column_int64(st.handle(), 0);
            return value;
        };
        std::optional<qint64> value = take();
        if (!value) {
            // A counter this layer has not seen yet: start above what the table holds.
            run(QStringLiteral("INSERT OR IGNORE INTO \"__vl_counters\" (tbl, fld, next) "
                               "SELECT ?, ?, coalesce(max(%1), 0) + 1 FROM %2")
                    .arg(quoteName(state.field), quoteName(state.table)),
                {state.table, state.field});
            value = take();
            if (!value)
                throw Error(err::Generic, QStringLiteral("The counter of '%1.%2' cannot be read.").arg(state.table, state.field));
        }
        n = *value;
        state.cacheValid = depth > 0;
        countersCached = countersCached || state.cacheValid;
    }
    if (n > std::numeric_limits<qint32>::max())
        throw Error(err::NumericOverflow, QStringLiteral("The counter of '%1.%2' has run out of numbers.")
                                              .arg(state.table, state.field));
    state.cachedNext = n + 1;
    state.hwm = std::max(state.hwm, n + 1);
    if (depth > 0)
        countersDirty = true;
    return n;
}

void DatabaseImpl::counterStored(const TableInfo& info, int counterIndex, qint64 value)
{
    CounterState& state = counterState(info, counterIndex);
    if (value < state.hwm)
        return;
    state.hwm = value + 1;
    state.cachedNext = std::max(state.cachedNext, value + 1);
    countersDirty = true;
}

void DatabaseImpl::numberInsertedRows(const std::vector<std::pair<QString, qint64>>& inserted)
{
    std::shared_ptr<const TableInfo> info;
    for (const auto& [table, rowid] : inserted) {
        if (!info || info->def.name != table)
            info = tableInfo(table);
        if (info->counterFields.empty())
            continue;
        Statement read = conn->prepare(info->countersOfRowSql);
        read.bind({rowid});
        if (!read.step())
            continue; // replaced again by the same statement
        std::vector<std::optional<qint64>> stored;
        for (size_t k = 0; k < info->counterFields.size(); ++k) {
            const QVariant v = read.value(int(k));
            stored.push_back(v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong()));
        }
        read.release();
        for (size_t k = 0; k < stored.size(); ++k) {
            if (stored[k]) {
                counterStored(*info, int(k), *stored[k]);
            } else {
                const qint64 n = allocateCounter(*info, int(k));
                run(info->numberRowSql.at(qsizetype(k)), {n, rowid});
            }
        }
    }
}

void DatabaseImpl::flushCounters()
{
    if (!countersDirty)
        return;
    countersDirty = false;
    // Only a counter that moves is written: one the file holds at or above it already changes nothing.
    for (const CounterState& c : std::as_const(counters))
        if (c.hwm > 0)
            run(QStringLiteral("UPDATE \"__vl_counters\" SET next = ? WHERE tbl = ? AND fld = ? AND next < ?"),
                {c.hwm, c.table, c.field, c.hwm});
}

void DatabaseImpl::forgetCachedCounters()
{
    if (!countersCached)
        return;
    for (CounterState& c : counters)
        c.cacheValid = false;
    countersCached = false;
}

void DatabaseImpl::flushCountersBeforeStatement()
{
    if (!countersDirty)
        return;
    syncDepth();
    if (depth == 0)
        flushCounters();
}

void DatabaseImpl::afterRollback(bool outermost)
{
    if (!outermost) {
        countersDirty = true; // the savepoint took the stored counters back; ours still hold
        return;
    }
    forgetCachedCounters();
    bool any = false;
    for (const CounterState& c : std::as_const(counters))
        any = any || c.hwm > 0;
    if (!any)
        return;
    // Put the counters back above every number handed out, so none is handed out twice.
    countersDirty = true;
    try {
        flushCounters();
    } catch (const Error&) {
        countersDirty = true; // tried again before the next statement
    }
}

// --- DatabaseImpl: transactions ---------------------------------------------------------------

void DatabaseImpl::syncDepth()
{
    // SQLite rolls a whole transaction back by itself after some errors (disk full, I/O).
    if (depth > 0 && conn && sqlite3_get_autocommit(conn->db())) {
        depth = 0;
        layoutChangesAtLevel.clear();
        forgetCachedCounters();
    }
}

void DatabaseImpl::refuseWriteAfterLostTransaction() const
{
    if (depth > 0 && conn && sqlite3_get_autocommit(conn->db()))
        throw Error(err::InvalidOperation,
                    QStringLiteral("The transaction was rolled back after an earlier error; nothing more is written "
                                   "until it is ended."));
}

void DatabaseImpl::begin()
{
    syncDepth();
    if (depth == 0) {
        checkSchema();
        // Take the write lock at once: a shared user then waits its turn here instead of
        // failing later when two readers both want to write.
        conn->exec(mode == OpenMode::ReadOnly ? "BEGIN" : "BEGIN IMMEDIATE");
        layoutChangesAtLevel.clear();
    } else {
        conn->exec(QStringLiteral("SAVEPOINT vl_%1").arg(depth));
    }
    layoutChangesAtLevel.push_back(layoutChanges);
    ++depth;
}

void DatabaseImpl::commit()
{
    syncDepth();
    if (depth == 0)
        throw Error(err::InvalidOperation, QStringLiteral("Commit without a transaction (it may have been rolled back)."));
    if (depth == 1) {
        flushCounters();
        conn->exec("COMMIT");
        depth = 0;
        layoutChangesAtLevel.clear();
        forgetCachedCounters();
    } else {
        conn->exec(QStringLiteral("RELEASE vl_%1").arg(depth - 1));
        --depth;
        if (!layoutChangesAtLevel.empty())
            layoutChangesAtLevel.pop_back();
    }
}

void DatabaseImpl::rollback()
{
    syncDepth();
    if (depth == 0)
        throw Error(err::InvalidOperation, QStringLiteral("Rollback without a transaction."));
    // A rolled-back layout change must not linger in the caches; rows alone leave them right.
    const bool undoesLayout = layoutChangesAtLevel.empty() || layoutChangesAtLevel.back() != layoutChanges;
    if (!layoutChangesAtLevel.empty())
        layoutChangesAtLevel.pop_back();
    if (depth == 1) {
        depth = 0;
        if (!sqlite3_get_autocommit(conn->db()))
            conn->exec("ROLLBACK");
        if (undoesLayout)
            invalidate();
        afterRollback(true);
    } else {
        --depth;
        conn->exec(QStringLiteral("ROLLBACK TO vl_%1").arg(depth));
        conn->exec(QStringLiteral("RELEASE vl_%1").arg(depth));
        if (undoesLayout)
            invalidate();
        afterRollback(false);
    }
}

DdlScope::DdlScope(DatabaseImpl& db) : m_db(db)
{
    // A new layout copies rows, which the engine's rules check: they are off while the layer
    // checks the writes.
    if (m_db.checkedWrites > 0)
        throw Error(err::InvalidOperation,
                    QStringLiteral("The layout of the database is not changed while a pass checks its own writes."));
    m_db.syncDepth();
    m_outer = m_db.depth == 0;
    m_db.flushCounters();
    m_db.conn->exec(m_outer ? "BEGIN IMMEDIATE" : "SAVEPOINT vl_ddl");
    ++m_db.layoutChanges;
    m_db.conn->markWrite();
}

DdlScope::~DdlScope()
{
    if (!m_done) {
        try {
            if (m_outer) {
                if (!sqlite3_get_autocommit(m_db.conn->db()))
                    m_db.conn->exec("ROLLBACK");
            } else {
                m_db.conn->exec("ROLLBACK TO vl_ddl");
                m_db.conn->exec("RELEASE vl_ddl");
            }
        } catch (const Error&) {
        }
        try {
            m_db.conn->exec("PRAGMA legacy_alter_table = OFF");
        } catch (const Error&) {
        }
    }
    m_db.invalidate();
}

void DdlScope::commit()
{
    m_db.conn->exec(m_outer ? "COMMIT" : "RELEASE vl_ddl");
    m_done = true;
}

QString DatabaseImpl::passwordHash()
{
    const auto r = first(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '__vl_meta'"));
    if (!r || r->value(0).toInt() == 0)
        return QString();
    const auto h = first(QStringLiteral("SELECT value FROM \"__vl_meta\" WHERE key = 'password'"));
    return h ? h->value(0).toString() : QString();
}

// --- DatabaseImpl: checked writes -------------------------------------------------------------

const WritePlan& DatabaseImpl::writePlan(bool update, const QString& table, const QStringList& fields,
                                         const QString& where)
{
    const auto info = tableInfo(table);
    const auto same = [&](const WritePlan& p) {
        return p.info == info && p.update == update && p.fields == fields && p.where == where;
    };
    if (lastWritePlan < writePlans.size() && same(writePlans[lastWritePlan]))
        return writePlans[lastWritePlan];
    std::size_t key = qHashMulti(0, update, table, where);
    for (const QString& f : fields)
        key = qHashMulti(key, f);
    for (auto it = writePlanIndex.constFind(key); it != writePlanIndex.cend() && it.key() == key; ++it) {
        if (same(writePlans[*it])) {
            lastWritePlan = *it;
            return writePlans[lastWritePlan];
        }
    }

    WritePlan plan;
    plan.info = info;
    plan.update = update;
    plan.fields = fields;
    plan.where = where;
    const TableDef& def = info->def;
    std::vector<char> written(size_t(def.fields.size()), 0);
    QStringList columns;
    for (const QString& name : fields) {
        const FieldDef* f = def.field(name);
        if (!f)
            throw itemNotFound(QStringLiteral("field"), name, def.name);
        const int pos = int(f - def.fields.constData());
        plan.positions.push_back(pos);
        written[size_t(pos)] = 1;
        plan.setsCounter = plan.setsCounter || f->autoIncrement;
        columns.append(quoteName(f->name));
    }
    plan.order.resize(plan.positions.size());
    std::iota(plan.order.begin(), plan.order.end(), 0);
    std::stable_sort(plan.order.begin(), plan.order.end(),
                     [&plan](int a, int b) { return plan.positions[size_t(a)] < plan.positions[size_t(b)]; });
    if (update) {
        QStringList sets;
        for (const QString& c : std::as_const(columns))
            sets.append(c + QStringLiteral(" = ?"));
        plan.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteName(def.name), sets.join(QLatin1String(", ")), where);
    } else {
        for (qsizetype i = 0; i < def.fields.size(); ++i) {
            const FieldDef& f = def.fields.at(i);
            if (!written[size_t(i)] && f.required && !f.autoIncrement && f.type != FieldType::Boolean)
                plan.leavesRequiredNull = true;
        }
        plan.sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(def.name))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteName(def.name), columns.join(QLatin1String(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")));
    }
    writePlans.push_back(std::move(plan));
    lastWritePlan = writePlans.size() - 1;
    writePlanIndex.insert(key, lastWritePlan);
    return writePlans.back();
}

namespace {

// The length the engine gives a text: its characters before the first NUL.
qsizetype engineLength(const QString& s)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.unicode() == 0)
            break;
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

} // namespace

void DatabaseImpl::checkRules(const TableInfo& info, const std::vector<int>& positions, const std::vector<int>& order,
                              const QVariantList& values) const
{
    // A required field left Null is refused by the engine before any of these rules, and
    // still is: it gives that error.
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] < 0)
            continue;
        const FieldDef& f = info.def.fields.at(positions[i]);
        if (f.required && !f.autoIncrement && f.type != FieldType::Boolean && bindsNull(values.at(qsizetype(i))))
            return;
    }
    const std::vector<quint8>& fieldRules = info.rules();
    const QStringList& targets = info.ruleTargets();
    // Type and range are the conversion's (valueForField); the rest in the engine's order: field
    // by field, and per field the order of its definition (see columnSql).
    for (const int i : order) {
        const int pos = positions[size_t(i)];
        if (pos < 0 || fieldRules[size_t(pos)] == 0)
            continue;
        const quint8 rules = fieldRules[size_t(pos)];
        const QVariant& v = values.at(i);
        const QString& target = targets.at(pos);
        if ((rules & RulePrimaryNull) && bindsNull(v))
            throw ruleError(QStringLiteral("pknull"), target);
        if (v.typeId() != QMetaType::QString)
            continue;
        const auto* text = static_cast<const QString*>(v.constData());
        if ((rules & RuleLength) && text->size() > info.def.fields.at(pos).size
            && engineLength(*text) > info.def.fields.at(pos).size)
            throw ruleError(QStringLiteral("len"), target);
        if ((rules & RuleZeroLength) && text->isEmpty())
            throw ruleError(QStringLiteral("zl"), target);
    }
}

const SeekPlan& DatabaseImpl::seekPlan(const QString& table, const QString& index, const QVariantList& keys,
                                       bool firstOnly)
{
    checkSchema();
    quint32 nullMask = 0;
    for (qsizetype i = 0; i < keys.size() && i < 32; ++i)
        if (keys.at(i).isNull())
            nullMask |= 1u << i;
    for (const SeekPlan& p : seekPlans)
        if (p.keys == keys.size() && p.nullMask == nullMask && p.firstOnly == firstOnly
            && p.table.compare(table, Qt::CaseInsensitive) == 0 && p.index.compare(index, Qt::CaseInsensitive) == 0)
            return p;
    const auto info = tableInfo(table);
    const IndexDef* idx = info->def.index(index);
    if (!idx)
        throw itemNotFound(QStringLiteral("index"), index, info->def.name);
    if (keys.size() > idx->fields.size() || keys.size() > 32)
        throw Error(err::InvalidOperation, QStringLiteral("The index '%1' has %2 fields; %3 key values were given.")
                                               .arg(idx->name).arg(idx->fields.size()).arg(keys.size()));
    QStringList where;
    QStringList order;
    for (qsizetype i = 0; i < idx->fields.size(); ++i) {
        const QString col = quoteName(idx->fields.at(i));
        if (i < keys.size())
            where.append(col + ((nullMask >> i) & 1u ? QLatin1String(" IS ?") : QLatin1String(" = ?")));
        order.append(col);
    }
    order.append(QStringLiteral("rowid"));
    SeekPlan plan;
    plan.table = table;
    plan.index = index;
    plan.keys = int(keys.size());
    plan.nullMask = nullMask;
    plan.firstOnly = firstOnly;
    plan.sql = QStringLiteral("SELECT * FROM %1%2 ORDER BY %3%4")
                   .arg(quoteName(info->def.name),
                        where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where.join(QLatin1String(" AND ")),
                        order.join(QLatin1String(", ")), firstOnly ? QStringLiteral(" LIMIT 1") : QString());
    seekPlans.push_back(plan);
    return seekPlans.back();
}

// --- Row ----------------------------------------------------------------------------------------

Row::Row(QStringList names, QVariantList values) : m_names(std::move(names)), m_values(std::move(values)) {}

Row::Row(QStringList names, QVariantList values, std::shared_ptr<const QHash<QString, int>> index)
    : m_names(std::move(names)), m_values(std::move(values)), m_index(std::move(index))
{
}

int Row::indexOf(const QString& field) const
{
    if (m_index) {
        auto at = m_index->constFind(field);
        if (at == m_index->constEnd())
            at = m_index->constFind(field.toLower());
        return at == m_index->constEnd() ? -1 : at.value();
    }
    // Names of another length never match: most candidates are passed over without comparing.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).size() == field.size() && m_names.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Row::has(const QString& field) const
{
    return indexOf(field) >= 0;
}

namespace {
// The index of a field that must be there.
int foundField(int index, const QString& field)
{
    if (index < 0)
        throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: there is no field '%1'.").arg(field));
    return index;
}
} // namespace

QVariant Row::value(const QString& field) const
{
    return m_values.at(foundField(indexOf(field), field));
}

bool Row::isNull(const QString& field) const
{
    return m_values.at(foundField(indexOf(field), field)).isNull();
}

int Row::toInt(const QString& field) const
{
    return toIntAt(foundField(indexOf(field), field));
}

qint64 Row::toLong(const QString& field) const
{
    return toLongAt(foundField(indexOf(field), field));
}

double Row::toDouble(const QString& field) const
{
    return toDoubleAt(foundField(indexOf(field), field));
}

bool Row::toBool(const QString& field) const
{
    return toBoolAt(foundField(indexOf(field), field));
}

int Row::toIntAt(int i) const
{
    const QVariant& v = m_values.at(i);
    return v.isNull() ? 0 : v.toInt();
}

qint64 Row::toLongAt(int i) const
{
    const QVariant& v = m_values.at(i);
    return v.isNull() ? 0 : v.toLongLong();
}

double Row::toDoubleAt(int i) const
{
    const QVariant& v = m_values.at(i);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Row::toBoolAt(int i) const
{
    const QVariant& v = m_values.at(i);
    return !v.isNull() && v.toBool();
}

QString Row::text(const QString& field) const
{
    return textAt(foundField(indexOf(field), field));
}

QDate Row::date(const QString& field) const
{
    return dateAt(foundField(indexOf(field), field));
}

QString Row::textAt(int i) const
{
    const QVariant& v = m_values.at(i);
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}

QDate Row::dateAt(int i) const
{
    const QVariant& v = m_values.at(i);
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    case QMetaType::QString: return QDate::fromString(v.toString().left(10), Qt::ISODate);
    default: return QDate();
    }
}

QDateTime Row::dateTime(const QString& field) const
{
    const QVariant& v = m_values.at(foundField(indexOf(field), field));
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().startOfDay();
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QString: return QDateTime::fromString(v.toString(), Qt::ISODate);
    default: return QDateTime();
    }
}

void Row::set(const QString& field, const QVariant& value)
{
    const int i = indexOf(field);
    if (i < 0)
        throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: there is no field '%1'.").arg(field));
    m_values[i] = value;
}

// --- Query --------------------------------------------------------------------------------------

class QueryImpl {
public:
    Statement stmt;
    QVariantList params;
    Row current;
    bool onRow = false;
    bool done = false;
};

Query::Query() = default;
Query::~Query() = default;
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;
Query::Query(std::unique_ptr<QueryImpl> impl) : m_impl(std::move(impl)) {}

namespace {

// Steps the query's statement and reads the row it is on with `read`. At the end, or when either
// fails, the statement is handed back at once, so a shared file is not held for reading.
template <class Read>
bool stepQuery(QueryImpl& q, Read&& read)
{
    bool more = false;
    try {
        more = q.stmt.step();
        if (more)
            read();
    } catch (...) {
        q.stmt.release();
        q.done = true;
        q.onRow = false;
        throw;
    }
    if (!more) {
        q.stmt.release();
        q.done = true;
        q.current = Row();
    }
    return more;
}

} // namespace

bool Query::next()
{
    if (!m_impl || m_impl->done)
        return false;
    const bool more = stepQuery(*m_impl, [this] { m_impl->stmt.readRow(m_impl->current); });
    m_impl->onRow = more;
    return more;
}

bool Query::next(QVariantList& values, const QVariantList* previous)
{
    if (!m_impl || m_impl->done)
        return false;
    m_impl->onRow = false;
    m_impl->current = Row();
    return stepQuery(*m_impl, [&] { m_impl->stmt.readValues(values, previous); });
}

const Row& Query::row() const
{
    if (!m_impl || !m_impl->onRow)
        throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
    return m_impl->current;
}

std::vector<Row> Query::all()
{
    std::vector<Row> out;
    while (next())
        out.push_back(m_impl->current);
    return out;
}

// --- NewRow -------------------------------------------------------------------------------------

NewRow::NewRow(Database* db, TableDef table) : m_db(db), m_table(std::move(table)) {}

void NewRow::set(const QString& field, const QVariant& value)
{
    const FieldDef* f = m_table.field(field);
    if (!f)
        throw itemNotFound(QStringLiteral("field"), field, m_table.name);
    m_values[f - m_table.fields.constData()] = valueForField(*f, value);
}

QVariant NewRow::value(const QString& field) const
{
    const FieldDef* f = m_table.field(field);
    if (!f)
        throw itemNotFound(QStringLiteral("field"), field, m_table.name);
    return m_values.at(f - m_table.fields.constData());
}

qint64 NewRow::counter() const
{
    for (qsizetype i = 0; i < m_table.fields.size(); ++i)
        if (m_table.fields.at(i).autoIncrement)
            return m_values.at(i).toLongLong();
    return 0;
}

void NewRow::update()
{
    if (!m_db || !m_db->m_impl)
        throw closedError();
    if (m_stored)
        throw Error(err::InvalidOperation, QStringLiteral("This row of '%1' is already stored.").arg(m_table.name));
    DatabaseImpl& d = *m_db->m_impl;
    d.refuseWriteAfterLostTransaction();
    d.syncDepth();
    const auto info = d.tableInfo(m_table.name);
    const bool sameLayout = info->def == m_table;
    const QString sql = sameLayout ? info->insertSql() : insertSqlFor(m_table);
    // A counter set to Null is numbered now; one set to a number of its own moves the counter
    // on, in the same transaction as the row.
    std::vector<std::pair<int, qint64>> ownNumbers;
    for (size_t k = 0; k < info->counterFields.size(); ++k) {
        const FieldDef* f = m_table.field(info->def.fields.at(info->counterFields[k]).name);
        if (!f)
            continue;
        QVariant& v = m_values[f - m_table.fields.constData()];
        if (v.isNull())
            v = d.allocateCounter(*info, int(k));
        else if (v.toLongLong() >= d.counterState(*info, int(k)).hwm)
            ownNumbers.emplace_back(int(k), v.toLongLong());
    }
    if (d.checkedWrites > 0) {
        std::vector<int> positions(size_t(m_table.fields.size()));
        std::iota(positions.begin(), positions.end(), 0);
        if (!sameLayout) {
            // The layout changed since the row was begun: its fields are found by name.
            for (qsizetype i = 0; i < m_table.fields.size(); ++i) {
                const FieldDef* f = info->def.field(m_table.fields.at(i).name);
                positions[size_t(i)] = f ? int(f - info->def.fields.constData()) : -1;
            }
        }
        std::vector<int> order(positions.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&positions](int a, int b) { return positions[size_t(a)] < positions[size_t(b)]; });
        d.checkRules(*info, positions, order, m_values);
    }
    const bool ownTransaction = !ownNumbers.empty() && d.depth == 0;
    if (ownTransaction)
        d.begin();
    try {
        Statement st = d.conn->prepare(sql);
        st.bind(m_values);
        st.step();
        st.release();
        for (const auto& [k, n] : ownNumbers)
            d.counterStored(*info, k, n);
        if (ownTransaction)
            d.commit();
    } catch (...) {
        if (ownTransaction) {
            try {
                d.rollback();
            } catch (const Error&) {
            }
        }
        throw;
    }
    m_stored = true;
}

// --- Database -----------------------------------------------------------------------------------

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::Database(std::unique_ptr<DatabaseImpl> impl) : m_impl(std::move(impl)) {}

Database Database::create(const QString& path)
{
    return Database(DatabaseImpl::create(path));
}

Database Database::open(const QString& path, OpenMode mode, const QString& password, BusyHandler busy,
                        const QStringList& checkedFirst, const CopyCheck& journalCheck,
                        const QList<IndexName>& matchedFirst, const OpenNotice& told,
                        const QStringList& checkedBeforeUse)
{
    return Database(DatabaseImpl::open(path, mode, password, true, std::move(busy), checkedFirst, journalCheck,
                                       matchedFirst, told, checkedBeforeUse));
}

void Database::setBusyHandler(BusyHandler handler)
{
    if (!m_impl || !m_impl->conn)
        throw closedError();
    m_impl->conn->setBusyHandler(std::move(handler));
}

bool Database::isOpen() const
{
    return m_impl && m_impl->conn;
}

std::optional<Error> Database::damage() const
{
    if (!m_impl || !m_impl->conn)
        return std::nullopt;
    return m_impl->conn->damage();
}

std::optional<Error> Database::awayFromItsName() const
{
    if (!m_impl || !m_impl->conn)
        return std::nullopt;
    int moved = 0;
    if (sqlite3_file_control(m_impl->conn->db(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved)
        return std::nullopt;
    noteDiskRefusal();
    return awayFromItsNameError(m_impl->conn->db(), m_impl->path);
}

void Database::setNoticeHandler(OpenNotice handler)
{
    JournalWatch* watch = m_impl && m_impl->conn ? m_impl->conn->watch() : nullptr;
    if (!watch)
        return;
    watch->told = std::move(handler);
    if (watch->told)
        for (const QString& text : std::exchange(watch->waiting, {}))
            watch->told(text);
}

void Database::setDamageAdvice(const QString& advice)
{
    if (m_impl && m_impl->conn)
        m_impl->conn->setDamageAdvice(advice);
}

void Database::close()
{
    m_impl.reset();
}

QString Database::path() const
{
    return m_impl ? m_impl->path : QString();
}

OpenMode Database::mode() const
{
    if (!m_impl)
        throw closedError();
    return m_impl->mode;
}

namespace {
DatabaseImpl& impl(const std::unique_ptr<DatabaseImpl>& p)
{
    if (!p || !p->conn)
        throw closedError();
    return *p;
}
} // namespace

QStringList Database::tableNames() const
{
    DatabaseImpl& d = impl(m_impl);
    QHash<QString, qint64> seq;
    if (d.catalogExists())
        for (const Row& r : d.rows(QStringLiteral("SELECT name, seq FROM \"__vl_tables\"")))
            seq.insert(r.value(0).toString().toLower(), r.value(1).toLongLong());
    QList<std::pair<qint64, QString>> found;
    qint64 position = 0;
    for (const SchemaObject& o : d.schema()) {
        if (o.kind != SchemaObject::Table)
            continue;
        const QString& name = o.name;
        ++position;
        if (isInternalName(name))
            continue;
        // Tables made through this layer in creation order, then any others.
        const qint64 key = seq.value(name.toLower(), std::numeric_limits<qint32>::max() + position);
        found.append({key, name});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& f : found)
        names.append(f.second);
    return names;
}

bool Database::hasTable(const QString& table) const
{
    return impl(m_impl).canonicalTable(table).has_value();
}

TableDef Database::table(const QString& table) const
{
    return impl(m_impl).tableInfo(table)->def;
}

bool Database::hasField(const QString& table, const QString& field) const
{
    DatabaseImpl& d = impl(m_impl);
    if (!d.canonicalTable(table))
        return false;
    return d.tableInfo(table)->def.field(field) != nullptr;
}

void Database::createTable(const TableDef& def)
{
    DatabaseImpl& d = impl(m_impl);
    const TableDef t = normalizedTable(def);
    if (d.canonicalTable(t.name))
        throw Error(err::TableExists, QStringLiteral("Table '%1' already exists.").arg(t.name));
    DdlScope scope(d);
    d.ensureCatalog();
    d.conn->exec(createTableSql(t, t.name));
    d.createObjects(t);
    d.run(QStringLiteral("INSERT OR REPLACE INTO \"__vl_tables\" (name, seq) "
                         "VALUES (?, (SELECT coalesce(max(seq), 0) + 1 FROM \"__vl_tables\"))"),
          {t.name});
    d.run(QStringLiteral("DELETE FROM \"__vl_counters\" WHERE tbl = ?"), {t.name});
    for (const FieldDef& f : t.fields)
        if (f.autoIncrement)
            d.run(QStringLiteral("INSERT INTO \"__vl_counters\" (tbl, fld, next) VALUES (?, ?, 1)"), {t.name, f.name});
    scope.commit();
}

void Database::dropTable(const QString& table)
{
    DatabaseImpl& d = impl(m_impl);
    const TableDef t = d.readTable(table);
    DdlScope scope(d);
    d.conn->clearCache();
    d.conn->exec(QStringLiteral("DROP TABLE %1").arg(quoteName(t.name)));
    if (d.catalogExists()) {
        d.run(QStringLiteral("DELETE FROM \"__vl_tables\" WHERE name = ?"), {t.name});
        d.run(QStringLiteral("DELETE FROM \"__vl_counters\" WHERE tbl = ?"), {t.name});
    }
    scope.commit();
    for (auto it = d.counters.begin(); it != d.counters.end();) {
        if (it->table.compare(t.name, Qt::CaseInsensitive) == 0)
            it = d.counters.erase(it);
        else
            ++it;
    }
}

void Database::addField(const QString& table, const FieldDef& field)
{
    DatabaseImpl& d = impl(m_impl);
    const TableDef old = d.readTable(table);
    const FieldDef f = normalizedField(field);
    if (old.field(f.name))
        throw Error(err::FieldExists, QStringLiteral("Field '%1' already exists in '%2'.").arg(f.name, old.name));
    TableDef nd = old;
    nd.fields.append(f);
    DdlScope scope(d);
    d.ensureCatalog();
    if (!f.autoIncrement && !(f.required && f.type != FieldType::Boolean)) {
        // A plain new column: no copy needed. Booleans of existing rows take the default False.
        d.conn->clearCache();
        d.conn->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteName(old.name), columnSql(old.name, f)));
    } else {
        QStringList sources;
        for (const FieldDef& o : old.fields)
            sources.append(quoteName(o.name));
        sources.append(f.autoIncrement ? QStringLiteral("row_number() OVER (ORDER BY rowid)") : QStringLiteral("NULL"));
        d.rebuild(old, nd, sources);
        if (f.autoIncrement)
            d.run(QStringLiteral("INSERT OR REPLACE INTO \"__vl_counters\" (tbl, fld, next) "
                                 "SELECT ?, ?, count(*) + 1 FROM %1").arg(quoteName(old.name)),
                  {old.name, f.name});
    }
    scope.commit();
}

void Database::deleteField(const QString& table, const QString& field)
{
    DatabaseImpl& d = impl(m_impl);
    const TableDef old = d.readTable(table);
    const FieldDef* f = old.field(field);
    if (!f)
        throw itemNotFound(QStringLiteral("field"), field, old.name);
    for (const IndexDef& idx : old.indexes)
        for (const QString& name : idx.fields)
            if (name.compare(f->name, Qt::CaseInsensitive) == 0)
                throw Error(err::FieldInIndex, QStringLiteral("Cannot delete the field '%1': it is part of the index "
                                                              "'%2'.").arg(f->name, idx.name));
    if (old.fields.size() == 1)
        throw Error(err::InvalidOperation, QStringLiteral("Cannot delete the only field of '%1'.").arg(old.name));
    const QString name = f->name;
    const bool wasCounter = f->autoIncrement;
    TableDef nd = old;
    nd.fields.removeAt(f - old.fields.constData());
    QStringList sources;
    for (const FieldDef& o : nd.fields)
        sources.append(quoteName(o.name));
    DdlScope scope(d);
    d.rebuild(old, nd, sources);
    if (wasCounter && d.catalogExists())
        d.run(QStringLiteral("DELETE FROM \"__vl_counters\" WHERE tbl = ? AND fld = ?"), {old.name, name});
    scope.commit();
    if (wasCounter)
        d.counters.remove(counterKey(old.name, name));
}

void Database::renameField(const QString& table, const QString& from, const QString& to)
{
    DatabaseImpl& d = impl(m_impl);
    const TableDef old = d.readTable(table);
    const FieldDef* f = old.field(from);
    if (!f)
        throw itemNotFound(QStringLiteral("field"), from, old.name);
    checkName(to, "field");
    const FieldDef* clash = old.field(to);
    if (clash && clash != f)
        throw Error(err::FieldExists, QStringLiteral("Field '%1' already exists in '%2'.").arg(to, old.name));
    const QString oldName = f->name;
    TableDef nd = old;
    nd.fields[f - old.fields.constData()].name = to;
    for (IndexDef& idx : nd.indexes)
        for (QString& name : idx.fields)
            if (name.compare(oldName, Qt::CaseInsensitive) == 0)
                name = to;
    QStringList sources;
    for (const FieldDef& o : old.fields)
        sources.append(quoteName(o.name));
    DdlScope scope(d);
    d.rebuild(old, nd, sources);
    if (f->autoIncrement && d.catalogExists())
        d.run(QStringLiteral("UPDATE \"__vl_counters\" SET fld = ? WHERE tbl = ? AND fld = ?"), {to, old.name, oldName});
    scope.commit();
    if (f->autoIncrement) {
        CounterState state = d.counters.take(counterKey(old.name, oldName));
        if (!state.table.isEmpty()) {
            state.field = to;
            d.counters.insert(counterKey(old.name, to), state);
        }
    }
}

namespace {

void alterField(DatabaseImpl& d, const QString& table, const QString& field,
                const std::function<void(FieldDef&)>& change)
{
    const TableDef old = d.readTable(table);
    const FieldDef* f = old.field(field);
    if (!f)
        throw itemNotFound(QStringLiteral("field"), field, old.name);
    TableDef nd = old;
    FieldDef& nf = nd.fields[f - old.fields.constData()];
    change(nf);
    if (nf == *f)
        return;
    QStringList sources;
    for (const FieldDef& o : old.fields)
        sources.append(quoteName(o.name));
    DdlScope scope(d);
    d.rebuild(old, nd, sources);
    scope.commit();
}

} // namespace

void Database::resizeTextField(const QString& table, const QString& field, int newSize)
{
    alterField(impl(m_impl), table, field, [&](FieldDef& f) {
        if (f.type != FieldType::Text)
            throw Error(err::InvalidOperation, QStringLiteral("The field '%1' is not a text field.").arg(f.name));
        if (newSize <= 0)
            throw Error(err::InvalidOperation, QStringLiteral("%1 is not a valid size for the field '%2'.")
                                                   .arg(newSize).arg(f.name));
        f.size = newSize;
    });
}

void Database::setAllowZeroLength(const QString& table, const QString& field, bool allow)
{
    alterField(impl(m_impl), table, field, [&](FieldDef& f) {
        if (f.type != FieldType::Text && f.type != FieldType::Memo)
            throw Error(err::InvalidOperation, QStringLiteral("The field '%1' is not a text field.").arg(f.name));
        f.allowZeroLength = allow;
    });
}

void Database::createIndex(const QString& table, const IndexDef& index)
{
    DatabaseImpl& d = impl(m_impl);
    const TableDef old = d.readTable(table);
    TableDef nd = old;
    nd.indexes.append(index);
    nd = normalizedTable(nd); // checks the name, the fields and a second primary index
    const IndexDef& idx = nd.indexes.constLast();
    DdlScope scope(d);
    if (idx.primary) {
        // Its fields now refuse Null: rebuilt, so existing rows are checked too.
        QStringList sources;
        for (const FieldDef& f : old.fields)
            sources.append(quoteName(f.name));
        d.rebuild(old, nd, sources);
    } else {
        d.conn->exec(createIndexSql(nd.name, idx));
    }
    scope.commit();
}

void Database::dropIndex(const QString& table, const QString& index)
{
    DatabaseImpl& d = impl(m_impl);
    const TableDef t = d.readTable(table);
    const IndexDef* idx = t.index(index);
    if (!idx)
        throw itemNotFound(QStringLiteral("index"), index, t.name);
    DdlScope scope(d);
    if (idx->primary) {
        TableDef nd = t;
        nd.indexes.removeAt(idx - t.indexes.constData());
        QStringList sources;
        for (const FieldDef& f : t.fields)
            sources.append(quoteName(f.name));
        d.rebuild(t, nd, sources);
    } else {
        QString name;
        for (const Row& r : d.rows(QStringLiteral("SELECT name FROM pragma_index_list(?)"), {t.name})) {
            bool primary = false;
            if (programIndexName(t.name, r.value(0).toString(), &primary).compare(idx->name, Qt::CaseInsensitive) == 0)
                name = r.value(0).toString();
        }
        if (name.startsWith(QLatin1String("sqlite_autoindex")))
            throw Error(err::InvalidOperation, QStringLiteral("The index '%1' belongs to the table's definition.").arg(name));
        d.conn->clearCache();
        d.conn->exec(QStringLiteral("DROP INDEX %1").arg(quoteName(name)));
    }
    scope.commit();
}

int Database::execute(const QString& sql, const QVariantList& params)
{
    DatabaseImpl& d = impl(m_impl);
    const QStringView word = firstWord(sql);
    // Transactions, attached files and engine settings belong to the layer, not to statements.
    static const char* const refused[] = {"BEGIN",   "COMMIT", "END",    "ROLLBACK", "SAVEPOINT",
                                          "RELEASE", "ATTACH", "DETACH", "PRAGMA",   "VACUUM"};
    for (const char* r : refused)
        if (isWord(word, r))
            throw Error(err::InvalidOperation,
                        QStringLiteral("'%1' statements are not run this way; use the database's own calls.")
                            .arg(word.toString().toUpper()));
    if (d.checkedWrites > 0 && !isWord(word, "DELETE") && !isWord(word, "SELECT"))
        throw Error(err::InvalidOperation,
                    QStringLiteral("'%1' statements are not run while a pass checks its own writes; use insertValues "
                                   "or updateValues.").arg(word.toString().toUpper()));
    d.refuseWriteAfterLostTransaction();
    d.flushCountersBeforeStatement();
    const bool ddl = isWord(word, "CREATE") || isWord(word, "DROP") || isWord(word, "ALTER");
    if (ddl) {
        ++d.layoutChanges;
        d.conn->clearCache();
    }
    const bool inserts = isWord(word, "INSERT") || isWord(word, "REPLACE") || isWord(word, "WITH");
    const int n = inserts ? d.runInsert(sql, params) : d.run(sql, params);
    if (!inserts) {
        // It may have changed a counter field: read the counters again before the next number.
        d.forgetCachedCounters();
    }
    if (ddl) {
        d.invalidate();
        return 0;
    }
    return n;
}

Query Database::query(const QString& sql, const QVariantList& params)
{
    DatabaseImpl& d = impl(m_impl);
    d.flushCountersBeforeStatement();
    auto q = std::make_unique<QueryImpl>();
    q->params = params;
    q->stmt = d.conn->prepare(sql);
    q->stmt.bind(q->params);
    return Query(std::move(q));
}

std::vector<Row> Database::select(const QString& sql, const QVariantList& params)
{
    DatabaseImpl& d = impl(m_impl);
    d.flushCountersBeforeStatement();
    return d.rows(sql, params);
}

std::optional<Row> Database::selectFirst(const QString& sql, const QVariantList& params)
{
    DatabaseImpl& d = impl(m_impl);
    d.flushCountersBeforeStatement();
    return d.first(sql, params);
}

NewRow Database::addNew(const QString& table)
{
    DatabaseImpl& d = impl(m_impl);
    const auto info = d.tableInfo(table);
    NewRow row(this, info->def);
    row.m_values = info->blankRow;
    for (size_t i = 0; i < info->counterFields.size(); ++i)
        row.m_values[info->counterFields[i]] = QVariant(d.allocateCounter(*info, int(i)));
    return row;
}

int Database::insertValues(const QString& table, const QStringList& fields, const QVariantList& values)
{
    DatabaseImpl& d = impl(m_impl);
    if (fields.size() != values.size())
        throw Error(err::InvalidOperation,
                    QStringLiteral("%1 fields of '%2' were given %3 values.").arg(fields.size()).arg(table).arg(values.size()));
    d.refuseWriteAfterLostTransaction();
    d.flushCountersBeforeStatement();
    const WritePlan& plan = d.writePlan(false, table, fields, QString());
    const auto info = plan.info;
    const QString sql = plan.sql;
    // A row of texts is mostly stored as given: the values are shared, and only those the
    // conversion would change are converted (the list is copied once, at the first of them).
    QVariantList params = values;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        const FieldDef& f = info->def.fields.at(plan.positions[size_t(i)]);
        if (f.type == FieldType::Boolean || v.isValid()) {
            // A text is bound and checked as given; a null one as Null, as the conversion makes it.
            const bool asGiven = (f.type == FieldType::Text || f.type == FieldType::Memo)
                                 && v.typeId() == QMetaType::QString;
            if (!asGiven)
                params[i] = valueForField(f, v);
        }
    }
    if (d.checkedWrites > 0 && !plan.leavesRequiredNull)
        d.checkRules(*info, plan.positions, plan.order, params);
    return d.runInsert(sql, params);
}

int Database::updateValues(const QString& table, const QStringList& fields, const QVariantList& values,
                           const QString& where, const QVariantList& keys)
{
    DatabaseImpl& d = impl(m_impl);
    if (fields.size() != values.size())
        throw Error(err::InvalidOperation,
                    QStringLiteral("%1 fields of '%2' were given %3 values.").arg(fields.size()).arg(table).arg(values.size()));
    if (fields.isEmpty())
        return 0;
    d.refuseWriteAfterLostTransaction();
    d.flushCountersBeforeStatement();
    const WritePlan& plan = d.writePlan(true, table, fields, where);
    const auto info = plan.info;
    const QString sql = plan.sql;
    const bool setsCounter = plan.setsCounter;
    QVariantList params;
    params.reserve(values.size() + keys.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        params.append(valueForField(info->def.fields.at(plan.positions[size_t(i)]), values.at(i)));
    if (d.checkedWrites > 0) {
        try {
            d.checkRules(*info, plan.positions, plan.order, params);
        } catch (const Error&) {
            // The engine holds to its rules only the rows it changes: with none, nothing is refused.
            if (!d.first(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoteName(info->def.name), where), keys))
                return 0;
            throw;
        }
    }
    params += keys;
    const int n = d.run(sql, params);
    if (setsCounter) {
        // A counter field changed: read the counters again before the next number.
        d.forgetCachedCounters();
    }
    return n;
}

// --- LayerCheckedWrites ---------------------------------------------------------------------------

LayerCheckedWrites::LayerCheckedWrites(Database& db) : m_db(db)
{
    DatabaseImpl& d = impl(db.m_impl);
    // A flag of the connection, not of the transaction; setting it expires every prepared
    // statement, so it is set once here and once at the end, never per row.
    if (d.checkedWrites == 0)
        d.conn->exec("PRAGMA ignore_check_constraints = ON");
    ++d.checkedWrites;
    m_impl = &d;
}

LayerCheckedWrites::~LayerCheckedWrites()
{
    if (m_db.m_impl.get() != m_impl || !m_impl->conn || !m_impl->conn->isOpen())
        return; // closed: a new connection checks with the engine again
    if (--m_impl->checkedWrites > 0)
        return;
    try {
        m_impl->conn->exec("PRAGMA ignore_check_constraints = OFF");
    } catch (const Error&) {
        // Setting a flag reads and writes nothing; should it ever fail, no later statement may
        // go unchecked: the connection is closed.
        m_impl->shutdown();
    }
}

Query Database::tableInIndexOrder(const QString& table, const QString& index)
{
    DatabaseImpl& d = impl(m_impl);
    d.flushCountersBeforeStatement();
    const SeekPlan& plan = d.seekPlan(table, index, {}, false);
    auto q = std::make_unique<QueryImpl>();
    q->stmt = d.conn->prepare(plan.sql);
    q->stmt.bind(q->params);
    return Query(std::move(q));
}

std::optional<Row> Database::seek(const QString& table, const QString& index, const QVariantList& keys)
{
    DatabaseImpl& d = impl(m_impl);
    d.flushCountersBeforeStatement();
    return d.first(d.seekPlan(table, index, keys, true).sql, keys);
}

std::vector<Row> Database::seekAll(const QString& table, const QString& index, const QVariantList& keys)
{
    DatabaseImpl& d = impl(m_impl);
    d.flushCountersBeforeStatement();
    return d.rows(d.seekPlan(table, index, keys, false).sql, keys);
}

void Database::beginTransaction()
{
    impl(m_impl).begin();
}

void Database::commit()
{
    impl(m_impl).commit();
}

void Database::rollback()
{
    impl(m_impl).rollback();
}

bool Database::inTransaction() const
{
    if (!m_impl || !m_impl->conn)
        return false;
    m_impl->syncDepth();
    return m_impl->depth > 0;
}

bool Database::textOrderOutdated() const
{
    return impl(m_impl).textOrderOutdated;
}

bool Database::hasPassword() const
{
    return !impl(m_impl).passwordHash().isEmpty();
}

void Database::setPassword(const QString& oldPassword, const QString& newPassword)
{
    DatabaseImpl& d = impl(m_impl);
    if (d.mode != OpenMode::Exclusive)
        throw Error(err::InvalidOperation,
                    QStringLiteral("The password can only be set or removed with the database opened exclusively."));
    const QString current = d.passwordHash();
    const bool matches = current.isEmpty() ? oldPassword.isEmpty() : checkPassword(current, oldPassword);
    if (!matches)
        throw Error(err::NotValidPassword, QStringLiteral("Not a valid password."));
    DdlScope scope(d);
    d.ensureCatalog();
    if (newPassword.isEmpty())
        d.run(QStringLiteral("DELETE FROM \"__vl_meta\" WHERE key = 'password'"));
    else
        d.run(QStringLiteral("INSERT OR REPLACE INTO \"__vl_meta\" (key, value) VALUES ('password', ?)"),
              {hashPassword(newPassword, PasswordCost::DatabaseOpen)});
    scope.commit();
    if (!newPassword.isEmpty())
        rememberPassword(d.passwordHash(), newPassword);
}

QString Database::identityStamp()
{
    DatabaseImpl& d = impl(m_impl);
    if (!d.catalogExists())
        return QString();
    const QString read = QStringLiteral("SELECT value FROM \"__vl_meta\" WHERE key = 'identity'");
    if (const auto stored = d.first(read))
        return stored->value(0).toString();
    if (d.mode == OpenMode::ReadOnly)
        return QString();
    // Whichever open asks first stores its stamp; every other one reads that.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray stamp(reinterpret_cast<const char*>(words), sizeof words);
    d.run(QStringLiteral("INSERT OR IGNORE INTO \"__vl_meta\" (key, value) VALUES ('identity', ?)"),
          {QString::fromLatin1(stamp.toHex())});
    const auto stored = d.first(read);
    return stored ? stored->value(0).toString() : QString();
}

void* Database::nativeHandle() const
{
    return m_impl && m_impl->conn ? m_impl->conn->db() : nullptr;
}

void limitPageCache(Database& db, int kibibytes)
{
    if (auto* handle = static_cast<sqlite3*>(db.nativeHandle())) {
        const QByteArray sql = "PRAGMA cache_size = -" + QByteArray::number(qMax(kibibytes, 64));
        // Only a matter of memory: a connection the pragma cannot reach keeps its larger cache.
        sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
    }
}

// --- ReadOfEveryKey -----------------------------------------------------------------------------

ReadOfEveryKey::ReadOfEveryKey(Database& db) : m_conn(db.m_impl ? db.m_impl->conn : nullptr)
{
    if (m_conn)
        m_conn->holdUnjudgedReads(true);
}

ReadOfEveryKey::~ReadOfEveryKey()
{
    if (m_conn)
        m_conn->holdUnjudgedReads(false);
}

// --- Transaction --------------------------------------------------------------------------------

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done && m_db.isOpen()) {
        try {
            m_db.rollback();
        } catch (const Error&) {
        }
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

} // namespace velmora::db
