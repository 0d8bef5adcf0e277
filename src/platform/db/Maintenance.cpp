// Copies, compact and repair. Each writes a complete new file under a temporary name beside its
// target, checks it, syncs it and only then gives it the target's name with one rename (and syncs
// the folder). Until that rename nothing is written to the original; on any failure the new file
// is removed.
#include "platform/db/Database.h"
#include "platform/db/DatabaseImpl.h"
#include "platform/db/FileFormat.h"
#include "platform/db/FileSteps.h"
#include "platform/db/Salvage.h"
#include "platform/db/Schema.h"
#include "platform/db/TextOrder.h"
#include "platform/errors/WriteRefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace velmora::db {

using namespace detail;

namespace {

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// A file opened by SQLite directly and read-only, behind the layer's "who has it open" lock:
// for copies and checks, which need no password because they show nothing of the file.
struct RawFile {
    FileLock lock;
    sqlite3* db = nullptr;
    ~RawFile()
    {
        if (db)
            sqlite3_close_v2(db);
        lock.release();
    }
};

std::unique_ptr<RawFile> openRaw(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        throw Error(err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    auto f = std::make_unique<RawFile>();
    switch (f->lock.lock(path, false)) {
    case FileLock::Outcome::Locked:
    case FileLock::Outcome::Unavailable:
        break;
    case FileLock::Outcome::HeldExclusively:
    case FileLock::Outcome::InUse:
        throw Error(err::OpenedExclusivelyElsewhere,
                    QStringLiteral("The database '%1' is already opened exclusively by another user. Try again when "
                                   "the database is available.").arg(path));
    }
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &f->db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK)
        throwSqlite(f->db, rc, path);
    if (!looksLikeSqlite(f->db, path))
        throw Error(err::UnrecognizedDatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    sqlite3_extended_result_codes(f->db, 1);
    turnOffStoredStatements(f->db);
    sqlite3_busy_timeout(f->db, 10000);
    if (!registerTextOrderOfFile(f->db))
        throwSqlite(f->db, sqlite3_errcode(f->db), path);
    return f;
}

void execRaw(sqlite3* db, const char* sql, const QString& path)
{
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        throwSqlite(db, rc, path);
}

// The engine's first complaint about the file, or an empty text when its check finds nothing. A
// check the disk refuses (a read error, a full disk) is no finding about the file: thrown.
QString integrityProblem(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr);
    QString problem;
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        problem = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (problem == QLatin1String("ok"))
            problem.clear();
        // A page the disk would not give ("unable to get the page. error code=266") is the disk's.
        static const QRegularExpression pageRefused(QStringLiteral("unable to get the page\\. error code=(\\d+)"));
        if (const QRegularExpressionMatch m = pageRefused.match(problem); m.hasMatch()) {
            const int code = m.captured(1).toInt();
            if ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_FULL) {
                const QString file = QFile::decodeName(sqlite3_db_filename(db, "main"));
                sqlite3_finalize(st);
                throw sqliteError(nullptr, code, file);
            }
        }
    } else if (const int code = rc & 0xff; code == SQLITE_IOERR || code == SQLITE_FULL) {
        const Error refused = sqliteError(db, rc, QFile::decodeName(sqlite3_db_filename(db, "main")));
        sqlite3_finalize(st);
        throw refused;
    } else {
        problem = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    return problem;
}

bool integrityOk(DatabaseImpl& d)
{
    return integrityProblem(d.conn->db()).isEmpty();
}

// A connection of its own to a file a maintenance step makes (or overwrites) for reading and
// writing, closed when it goes out of scope. A step that writes a new file opens it so.
struct NewFileConnection {
    sqlite3* db = nullptr;

    explicit NewFileConnection(const QString& path)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX
                                           | SQLITE_OPEN_EXRESCODE,
                                       nullptr);
        if (rc != SQLITE_OK) {
            const Error error = sqliteError(db, rc, path);
            sqlite3_close_v2(db);
            throw error;
        }
        turnOffStoredStatements(db);
    }
    ~NewFileConnection() { sqlite3_close_v2(db); }
    NewFileConnection(const NewFileConnection&) = delete;
    NewFileConnection& operator=(const NewFileConnection&) = delete;
};

// `e`, met while `working` was written to become `file`, said of that file rather than of its
// working name (which nobody chose, and which is gone): what refused it, when the disk of its
// folder tells (read-only, no right to write there, full). None when `e` is not of the working file.
std::optional<Error> ofTheFile(const Error& e, const QString& working, const QString& file)
{
    if (!e.description().contains(working))
        return std::nullopt;
    if (e.number() != err::DiskFull)
        if (const std::optional<errors::Refusal> why = errors::refusalOf(file))
            return Error(e.number(), errors::refusedWriteText(file, *why));
    return Error(e.number(), QString(e.description()).replace(working, file));
}

// Copies every page of `src` into a new file under one read transaction, so the copy holds one
// committed state even while other connections write; then checks and syncs the copy.
void copyPages(sqlite3* src, const QString& sourcePath, const QString& copy)
{
    const NewFileConnection target(copy);
    sqlite3* dst = target.db;
    // A new file nobody else sees: it is synced once, when complete.
    execRaw(dst, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", copy);

    execRaw(src, "BEGIN", sourcePath);
    struct End {
        sqlite3* db;
        ~End() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    } end{src};
    // Takes the read lock now, waiting on the busy timeout for a writer that is committing.
    execRaw(src, "SELECT count(*) FROM sqlite_master", sourcePath);
    sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
    if (!backup)
        throwSqlite(dst, sqlite3_errcode(dst), copy);
    // The read lock is held already; a wait here is only ever short, but never endless.
    int waits = 0;
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            QThread::msleep(20);
    } while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++waits < 500));
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return;
    // The step's code is the error: the source connection's says "not an error" after a copy that
    // could not be written. A damaged or busy source is the source's fault; the rest is the copy's.
    const int code = rc & 0xff;
    if (code == SQLITE_FULL) {
        noteDiskRefusal();
        throw Error(err::DiskFull, errors::refusedWriteText(copy, errors::Refusal::NoRoom));
    }
    const bool sourceFault = code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_BUSY || code == SQLITE_LOCKED;
    throwSqlite(nullptr, rc, sourceFault ? sourcePath : copy);
}

// Writes a checked, synced copy of `src` to `destination`.
void writeSnapshot(sqlite3* src, const QString& sourcePath, const QString& destination, bool replace)
{
    if (!replace && QFileInfo::exists(destination))
        throw Error(err::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(destination));
    sweepLeftovers(folderOf(destination));
    const TemporaryName held(destination, "tmp");
    const QString copy = held.path();
    try {
        copyPages(src, sourcePath, copy);
        {
            const auto check = openRaw(copy);
            if (const QString problem = integrityProblem(check->db); !problem.isEmpty())
                throw damagedFile(sourcePath, problem);
        }
        syncFile(copy);
        maintenanceStep("checked");
        if (!renameIntoPlace(copy, destination, replace)) {
            if (errno == EEXIST)
                throw Error(err::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(destination));
            throw Error(err::CannotOpenFile, QStringLiteral("Could not write the copy to '%1'.").arg(destination));
        }
    } catch (const Error& e) {
        removeWithJournals(copy);
        if (const std::optional<Error> said = ofTheFile(e, copy, destination))
            throw *said;
        throw;
    } catch (...) {
        removeWithJournals(copy);
        throw;
    }
}

QStringList allTables(DatabaseImpl& d)
{
    QStringList names;
    for (const Row& r : d.rows(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")))
        names.append(r.value(0).toString());
    return names;
}

QList<QPair<QString, qint64>> rowCounts(DatabaseImpl& d)
{
    QList<QPair<QString, qint64>> counts;
    for (const QString& t : allTables(d)) {
        const auto r = d.first(QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(t)));
        counts.append({t, r ? r->value(0).toLongLong() : 0});
    }
    return counts;
}

QList<QPair<QString, qint64>> userTablesOnly(const QList<QPair<QString, qint64>>& counts)
{
    QList<QPair<QString, qint64>> out;
    for (const auto& c : counts)
        if (!isInternalName(c.first))
            out.append(c);
    return out;
}

void checkCopy(const QString& copy, const QString& original, const QList<QPair<QString, qint64>>& expected,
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

// The triggers and views a file was found with go from its new copy: the program makes none, and
// a mended or compacted file holds data only.
void leaveOutStoredStatements(const QString& fresh)
{
    const NewFileConnection target(fresh);
    QStringList drops;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(target.db,
                                "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                                "ORDER BY type = 'view', rowid",
                                -1, &st, nullptr);
    const auto column = [&st](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            drops << QStringLiteral("DROP %1 %2").arg(column(0).toUpper(), quoteName(column(1)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throwSqlite(target.db, rc, fresh);
    for (const QString& drop : drops)
        execRaw(target.db, drop.toUtf8().constData(), fresh);
}

// Rewrites a sound file compactly, keeping its rows, layout and password.
QList<QPair<QString, qint64>> rewrite(DatabaseImpl& source, const QString& path, const QString& password)
{
    const TemporaryName held(path, "tmp");
    const QString fresh = held.path();
    try {
        const auto expected = rowCounts(source);
        source.run(QStringLiteral("VACUUM INTO ?"), {fresh});
        leaveOutStoredStatements(fresh);
        maintenanceStep("copied");
        checkCopy(fresh, path, expected, password);
        maintenanceStep("checked");
        QFile::setPermissions(fresh, QFileInfo(path).permissions());
        syncFile(fresh);
        if (!renameIntoPlace(fresh, path, true))
            throw Error(err::CannotOpenFile, QStringLiteral("Could not put the new copy in the place of '%1'.").arg(path));
        return expected;
    } catch (const Error& e) {
        removeWithJournals(fresh);
        if (const std::optional<Error> said = ofTheFile(e, fresh, path))
            throw *said;
        throw;
    } catch (...) {
        removeWithJournals(fresh);
        throw;
    }
}

// Errors of an open that say nothing about the file's state.
bool isDamage(const Error& e)
{
    switch (e.number()) {
    case err::FileNotFound:
    case err::NotValidPassword:
    case err::FileInUse:
    case err::OpenedExclusivelyElsewhere:
    case err::CannotOpenFile:
        return false;
    default:
        return true;
    }
}

void bindSalvaged(sqlite3_stmt* st, int index, const PageSalvage::Value& v)
{
    switch (v.kind) {
    case PageSalvage::Value::Null:
        sqlite3_bind_null(st, index);
        break;
    case PageSalvage::Value::Integer:
        sqlite3_bind_int64(st, index, v.integer);
        break;
    case PageSalvage::Value::Real:
        sqlite3_bind_double(st, index, v.real);
        break;
    case PageSalvage::Value::Text:
        sqlite3_bind_text(st, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
        break;
    case PageSalvage::Value::Blob:
        sqlite3_bind_blob(st, index, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC);
        break;
    }
}

void runWithText(sqlite3* db, const char* sql, const QString& value, const QString& path)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const QByteArray utf8 = value.toUtf8();
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throwSqlite(db, rc, path);
}

PageSalvage::Holds holds(FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
        return PageSalvage::Holds::Flag;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
        return PageSalvage::Holds::Integer;
    case FieldType::Single:
    case FieldType::Double:
        return PageSalvage::Holds::Number;
    case FieldType::Date:
    case FieldType::Text:
    case FieldType::Memo:
        return PageSalvage::Holds::Text;
    }
    return PageSalvage::Holds::Anything;
}

// The text of a damaged file's schema runs only as what its rows say it is, the definition of a
// table or an index: the engine refuses, before anything runs, a query that would run in it (a
// table made AS SELECT) or a statement of another kind (a virtual table's module, a view or a
// trigger, which a mended file leaves out, say).
int definitionOnly(void*, int action, const char* name, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_READ:     // an index's columns, as it is made
    case SQLITE_REINDEX:  // and its entries, as it is filled
    case SQLITE_FUNCTION: // named in a check or an index's expression
        return SQLITE_OK;
    case SQLITE_INSERT: // the definition itself, into the schema
    case SQLITE_UPDATE:
        return name && (sqlite3_stricmp(name, "sqlite_master") == 0 || sqlite3_stricmp(name, "sqlite_schema") == 0)
                   ? SQLITE_OK
                   : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// Makes in `db` what a definition of a damaged file's schema defines: only its first statement,
// as the engine reads a schema, and only as a definition. False when it does not run (its text
// is damaged, or it is no definition).
bool runDefinition(sqlite3* db, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_set_authorizer(db, definitionOnly, nullptr);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    if (rc == SQLITE_OK && st)
        rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

bool isUserTable(const PageSalvage::Object& o)
{
    return o.type == QLatin1String("table") && !o.sql.isEmpty() && !isInternalName(o.name);
}

// Whether a damaged file is of `layout`: some table its schema still names is one of the
// layout's, or no table can be read there at all.
bool ofLayout(const PageSalvage& salvage, const QList<TableDef>& layout)
{
    if (layout.isEmpty())
        return false;
    bool anyTable = false;
    for (const auto& o : salvage.objects()) {
        if (!isUserTable(o))
            continue;
        anyTable = true;
        for (const TableDef& t : layout)
            if (t.name.compare(o.name, Qt::CaseInsensitive) == 0)
                return true;
    }
    return !anyTable;
}

// Builds a new file from every readable row of a damaged one, in one transaction. Each table is
// made from its own text in the file. When the file is of `layout`, a table of the layout whose
// text is damaged, or lost with the schema, is made as the layout says, and its rows are read
// from its b-tree when the schema still tells where it is, else from the pages that fit it.
void buildFromSalvage(PageSalvage& salvage, const QString& target, const QList<TableDef>& layout)
{
    const NewFileConnection file(target);
    sqlite3* db = file.db;
    if (!registerTextFunctions(db))
        throwSqlite(db, sqlite3_errcode(db), target);
    execRaw(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN", target);

    auto isTable = [](const PageSalvage::Object& o) {
        return o.type == QLatin1String("table") && !o.sql.isEmpty() && !o.name.startsWith(QLatin1String("sqlite_"));
    };
    // A statement of the damaged file that no longer runs (its text is damaged) is left out.
    auto tryExec = [db](const QString& sql) { return runDefinition(db, sql); };
    const bool useLayout = ofLayout(salvage, layout);
    auto layoutTable = [&](const QString& name) -> const TableDef* {
        for (const TableDef& t : layout)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    };
    struct Made {
        QString name;
        QStringList columns; // quoted, in the order of the stored values
    };
    std::vector<Made> made;
    QHash<QString, PageSalvage::Columns> tables; // what each table made holds, column by column
    auto fromLayout = [&](const TableDef& def) {
        const TableDef t = normalizedTable(def);
        execRaw(db, createTableSql(t, t.name).toUtf8().constData(), target);
        for (const IndexDef& i : t.indexes)
            tryExec(createIndexSql(t.name, i));
        QStringList cols;
        PageSalvage::Columns kinds;
        for (const FieldDef& f : t.fields) {
            cols.append(quoteName(f.name));
            kinds.push_back(holds(f.type));
        }
        tables.insert(t.name.toLower(), kinds);
        made.push_back({t.name, cols});
    };
    bool textDamaged = false;
    for (const auto& o : salvage.objects()) {
        if (!isTable(o) || tables.contains(o.name.toLower()))
            continue;
        if (!tryExec(o.sql)) {
            textDamaged = true;
            if (const TableDef* def = useLayout ? layoutTable(o.name) : nullptr)
                fromLayout(*def);
            continue;
        }
        QStringList cols;
        PageSalvage::Columns kinds;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?)", -1, &st, nullptr);
        const QByteArray name = o.name.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            cols.append(quoteName(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))));
            const DeclaredType type =
                parseDeclaredType(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
            kinds.push_back(type.ours ? holds(type.type) : PageSalvage::Holds::Anything);
        }
        sqlite3_finalize(st);
        tables.insert(o.name.toLower(), kinds);
        made.push_back({o.name, cols});
    }
    // Tables the schema lost with its damaged pages or rows. A sound schema without a table of
    // the layout is an older file: the open completes it as it completes any other.
    if (useLayout && (salvage.schemaDamaged() || textDamaged))
        for (const TableDef& def : layout)
            if (!tables.contains(def.name.toLower()))
                fromLayout(def);
    // The catalog lost with the schema is made anew; its settings come back from their own page
    // when that is still there (the password with them).
    const bool catalogLost = useLayout && !tables.contains(QStringLiteral("__vl_meta"));
    if (useLayout)
        for (const char* sql : catalogTablesSql())
            execRaw(db, sql, target);
    // Indexes first: a unique index then turns away a stale duplicate instead of failing later.
    for (const auto& o : salvage.objects())
        if (o.type == QLatin1String("index") && !o.sql.isEmpty())
            tryExec(o.sql);
    salvage.setTables(tables);

    auto copy = [&](const QString& table, const QStringList& cols,
                    const std::function<void(const PageSalvage::RowVisitor&)>& rows) {
        // Rows written before a field was added hold fewer values: one statement per width.
        QHash<int, sqlite3_stmt*> inserts;
        auto insertFor = [&](int width) {
            sqlite3_stmt*& st = inserts[width];
            if (!st) {
                QStringList marks(width + 1, QStringLiteral("?"));
                const QString sql = QStringLiteral("INSERT OR IGNORE INTO %1 (rowid%2) VALUES (%3)")
                                        .arg(quoteName(table),
                                             width ? QStringLiteral(", ") + cols.mid(0, width).join(QLatin1String(", "))
                                                   : QString(),
                                             marks.join(QLatin1String(", ")));
                if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
                    throwSqlite(db, sqlite3_errcode(db), target);
            }
            return st;
        };
        try {
            rows([&](qint64 rowid, const std::vector<PageSalvage::Value>& values) {
                sqlite3_stmt* st = insertFor(int(values.size()));
                sqlite3_bind_int64(st, 1, rowid);
                for (size_t i = 0; i < values.size(); ++i)
                    bindSalvaged(st, int(i) + 2, values[i]);
                const int step = sqlite3_step(st);
                sqlite3_reset(st);
                if (step != SQLITE_DONE && (step & 0xff) != SQLITE_CONSTRAINT)
                    throwSqlite(db, step, target);
            });
        } catch (...) {
            for (sqlite3_stmt* st : inserts)
                sqlite3_finalize(st);
            throw;
        }
        for (sqlite3_stmt* st : inserts)
            sqlite3_finalize(st);
    };
    if (catalogLost) {
        // Its settings page is known by the format row every file of this layer has.
        const auto settings = [](const std::vector<PageSalvage::Value>& v) {
            return v[0].kind == PageSalvage::Value::Text && v[0].bytes == "format" && v[1].kind == PageSalvage::Value::Text;
        };
        copy(QStringLiteral("__vl_meta"), {QStringLiteral("key"), QStringLiteral("value")},
             [&](const PageSalvage::RowVisitor& visit) { salvage.markedRows(2, settings, visit); });
    }
    for (const Made& m : made)
        copy(m.name, m.columns, [&](const PageSalvage::RowVisitor& visit) {
            salvage.rows(m.name, visit);
        });
    if (useLayout) {
        execRaw(db, "INSERT OR IGNORE INTO \"__vl_meta\" (key, value) VALUES ('format', '1')", target);
        if (catalogLost) // the tables made here hold text in the order of today
            runWithText(db, "INSERT OR IGNORE INTO \"__vl_meta\" (key, value) VALUES ('textorder', ?)",
                        textOrderVersion(), target);
        // Tables the catalog does not list (any more) take their place in the layout's order.
        for (const TableDef& def : layout)
            if (tables.contains(def.name.toLower()))
                runWithText(db, "INSERT OR IGNORE INTO \"__vl_tables\" (name, seq) VALUES "
                                "(?, (SELECT coalesce(max(seq), 0) + 1 FROM \"__vl_tables\"))",
                            def.name, target);
    }
    // A file made while the text order was registered as NOCASE keeps its indexes in that order.
    if (madeWithTextOrderAsNoCase(db)) {
        if (!registerTextOrderAsNoCase(db))
            throwSqlite(db, sqlite3_errcode(db), target);
        execRaw(db, "REINDEX NOCASE", target);
    }
    execRaw(db, "COMMIT", target);
}

// "<name>.damaged.mdb" beside the file ("<name>.damaged-2.mdb" and on when taken), holding the
// original as it was. A hard link costs nothing; where links are not possible, a copy.
QString keepOriginal(const QString& path)
{
    for (int n = 1;; ++n) {
        const QString name = damagedName(path, n);
        // The journal beside the file goes with it: under a name no other file's journal holds.
        if (QFileInfo::exists(name + QLatin1String("-journal")))
            continue;
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(name).constData()) == 0)
            return name;
        if (errno == EEXIST || QFileInfo::exists(name))
            continue;
        if (!QFile::copy(path, name))
            throw Error(err::CannotOpenFile, QStringLiteral("Could not keep the damaged file as '%1'.").arg(name));
        syncFile(name);
        return name;
    }
}

Database::RepairReport salvageInPlace(const QString& path, const QString& password, const QList<TableDef>& layout,
                                      const std::function<void(const QString&)>& ready)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(err::CannotOpenFile, QStringLiteral("Could not read '%1'.").arg(path));
    PageSalvage salvage(file.readAll());
    file.close();
    const bool anyTable = std::any_of(salvage.objects().begin(), salvage.objects().end(),
                                      [](const auto& o) { return o.type == QLatin1String("table"); });
    const Error nothing(err::UnrecognizedDatabase, QStringLiteral("Nothing in '%1' can be read as a database.").arg(path));
    if (!salvage.readable() || (!anyTable && layout.isEmpty()))
        throw nothing;

    const TemporaryName held(path, "tmp");
    const QString fresh = held.path();
    Database::RepairReport report;
    try {
        buildFromSalvage(salvage, fresh, layout);
        maintenanceStep("copied");
        {
            // Opening the new file checks the password against the hash it kept.
            auto d = DatabaseImpl::open(fresh, OpenMode::Exclusive, password, false);
            if (!integrityOk(*d))
                throw Error(err::UnrecognizedDatabase,
                            QStringLiteral("The repaired copy of '%1' failed its check; the original is unchanged.").arg(path));
            report.rowsKept = userTablesOnly(rowCounts(*d));
            // Without a schema, only rows found under the layout show the file was a database.
            if (!anyTable && std::all_of(report.rowsKept.begin(), report.rowsKept.end(),
                                         [](const auto& kept) { return kept.second == 0; }))
                throw nothing;
        }
        if (ready) {
            ready(fresh);
            auto d = DatabaseImpl::open(fresh, OpenMode::Exclusive, password, false);
            if (!integrityOk(*d))
                throw Error(err::UnrecognizedDatabase,
                            QStringLiteral("The repaired copy of '%1' failed its check; the original is unchanged.").arg(path));
        }
        maintenanceStep("checked");
        QFile::setPermissions(fresh, QFileInfo(path).permissions());
        syncFile(fresh);
        report.damagedCopy = keepOriginal(path);
        // A journal beside the damaged file belongs to it; played into the new file it would damage it.
        const QString journal = path + QLatin1String("-journal");
        if (QFileInfo::exists(journal) && renameIntoPlace(journal, report.damagedCopy + QLatin1String("-journal"), false))
            report.damagedBeside.append(report.damagedCopy + QLatin1String("-journal"));
        if (!renameIntoPlace(fresh, path, true))
            throw Error(err::CannotOpenFile, QStringLiteral("Could not put the repaired copy in the place of '%1'.").arg(path));
    } catch (const Error& e) {
        removeWithJournals(fresh);
        if (const std::optional<Error> said = ofTheFile(e, fresh, path))
            throw *said;
        throw;
    } catch (...) {
        removeWithJournals(fresh);
        throw;
    }
    return report;
}

// The file a maintenance step works on, held alone, opened as every open that may write opens a
// file: a journal left beside it goes into it only when it is the file's own and a copy shows it
// leaves the file whole (`journalCheck`, else the engine's check of the copy); else it is kept
// aside, or the file as found is kept beside it, and `told` hears which file holds what.
std::unique_ptr<DatabaseImpl> openForMaintenance(const QString& path, const QString& password,
                                                 const CopyCheck& journalCheck, const OpenNotice& told)
{
    return DatabaseImpl::open(path, OpenMode::Exclusive, password, false, {}, {},
                              journalCheck ? journalCheck : CopyCheck(copyProblem), {}, told);
}

} // namespace

QString copyProblem(const QString& copy)
{
    try {
        return Database::check(copy).problem;
    } catch (const Error& e) {
        return e.description();
    }
}

QString besideDamagedText(const QStringList& kept)
{
    if (kept.isEmpty())
        return {};
    QStringList named;
    for (const QString& file : kept) {
        const QString what = file.endsWith(QLatin1String("-journal")) ? QStringLiteral("the journal of a save that was cut short")
                           : file.endsWith(QLatin1String("-wal"))     ? QStringLiteral("a write-ahead log")
                                                                      : QStringLiteral("the log's index");
        named << QStringLiteral("'%1' (%2)").arg(QDir::toNativeSeparators(file), what);
    }
    return QStringLiteral("The file is too damaged to tell whether what lay beside it is its own, so nothing of it was "
                          "undone: it is kept with the damaged file, as %1.")
        .arg(named.join(QStringLiteral(", ")));
}

bool Database::FileCheck::hasField(const QString& table, const QString& field) const
{
    return fields.value(table.toLower()).contains(field, Qt::CaseInsensitive);
}

void Database::snapshot(const QString& destination, bool replace) const
{
    if (!isOpen())
        throw Error(err::InvalidOperation, QStringLiteral("The database is not open."));
    if (!sqlite3_get_autocommit(m_impl->conn->db()))
        throw Error(err::InvalidOperation, QStringLiteral("A copy cannot be taken inside a transaction."));
    writeSnapshot(m_impl->conn->db(), m_impl->path, destination, replace);
}

void Database::snapshot(const QString& source, const QString& destination, bool replace)
{
    const auto src = openRaw(source);
    writeSnapshot(src->db, source, destination, replace);
}

Database::FileCheck Database::check(const QString& path)
{
    const auto f = openRaw(path);
    FileCheck result;
    result.problem = integrityProblem(f->db);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(f->db,
                                "SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                                "WHERE m.type = 'table' ORDER BY m.rowid, p.cid",
                                -1, &st, nullptr);
    while (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        result.fields[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower()].append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    if (result.problem.isEmpty() && rc != SQLITE_OK)
        result.problem = QString::fromUtf8(sqlite3_errmsg(f->db));
    return result;
}

QHash<QString, QStringList> Database::fieldsOnPages(const QString& path, bool* cutShort)
{
    if (cutShort)
        *cutShort = false;
    QFile file(path);
    if (!file.exists())
        throw Error(err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(err::CannotOpenFile, QStringLiteral("Could not read '%1'.").arg(path));
    QHash<QString, QStringList> fields;
    // The engine's header, with a page size it can have, before the rest is read at all.
    const QByteArray head = file.read(101);
    const auto* h = reinterpret_cast<const unsigned char*>(head.constData());
    const quint32 size = head.size() > 100 ? headerPageSize(h) : 0;
    if (head.size() <= 100 || std::memcmp(h, "SQLite format 3", 16) != 0 || size < 512 || (size & (size - 1)) != 0
        || (h[100] != 0x05 && h[100] != 0x0d))
        return fields;
    file.seek(0);
    PageSalvage salvage(file.readAll());
    const qint64 counted = qint64(be32(h + 28));
    if (cutShort)
        *cutShort = file.size() < counted * size && (!salvage.readable() || salvage.schemaDamaged());
    file.close();
    if (!salvage.readable())
        return fields;
    // Each table's own text made in a database of nobody's, in memory, to read its fields: only
    // its first statement, as the engine reads a schema.
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK
        || !registerTextFunctions(memory)) {
        sqlite3_close_v2(memory);
        return fields;
    }
    for (const auto& o : salvage.objects()) {
        if (o.type != QLatin1String("table") || !o.sql.trimmed().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
            continue;
        runDefinition(memory, o.sql);
        const QByteArray name = o.name.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(memory, "SELECT name FROM pragma_table_info(?) ORDER BY cid", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            QStringList& names = fields[o.name.toLower()];
            while (sqlite3_step(st) == SQLITE_ROW)
                names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(memory);
    return fields;
}

void Database::compact(const QString& path, const QString& password, const CopyCheck& journalCheck,
                       const OpenNotice& told)
{
    // Held open exclusively throughout, so nobody opens the old file while the new one is made.
    auto source = openForMaintenance(path, password, journalCheck, told);
    sweepLeftovers(folderOf(path));
    rewrite(*source, path, password);
}

Database::RepairReport Database::repair(const QString& path, const QString& password, const QList<TableDef>& layout,
                                        const std::function<void(const QString&)>& ready,
                                        const CopyCheck& journalCheck, const OpenNotice& told)
{
    std::unique_ptr<DatabaseImpl> source;
    FileLock ownLock;
    const QString journal = path + QLatin1String("-journal");
    const bool journalBeside = QFileInfo::exists(journal);
    try {
        try {
            source = openForMaintenance(path, password, journalCheck, told);
        } catch (const Error& e) {
            if (!isDamage(e) || QFileInfo::exists(journal))
                throw;
            // The journal was kept aside, the file as found damaged too: the damage the open names,
            // with where the journal went, is said, and the file as found is what is repaired.
            if (journalBeside && told)
                told(e.description());
            source = DatabaseImpl::open(path, OpenMode::Exclusive, password, false);
        }
    } catch (const Error& e) {
        if (!isDamage(e))
            throw;
        // Too damaged to open: still nobody else may open it while it is repaired.
        switch (ownLock.lock(path, true)) {
        case FileLock::Outcome::Locked:
        case FileLock::Outcome::Unavailable:
            break;
        case FileLock::Outcome::HeldExclusively:
            throw Error(err::OpenedExclusivelyElsewhere,
                        QStringLiteral("The database '%1' is already opened exclusively by another user. Try again "
                                       "when the database is available.").arg(path));
        case FileLock::Outcome::InUse:
            throw Error(err::FileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
        }
    }
    sweepLeftovers(folderOf(path));
    if (source && integrityOk(*source)) {
        RepairReport report;
        report.rowsKept = userTablesOnly(rewrite(*source, path, password));
        return report;
    }
    if (source)
        source->conn->close(); // the pages are read from the file itself; the lock stays
    return salvageInPlace(path, password, layout, ready);
}

void Database::compactTo(const QString& source, const QString& destination, const QString& password,
                         const CopyCheck& journalCheck, const OpenNotice& told)
{
    if (QFileInfo::exists(destination))
        throw Error(err::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(destination));
    auto src = openForMaintenance(source, password, journalCheck, told);
    const auto expected = rowCounts(*src);
    try {
        src->run(QStringLiteral("VACUUM INTO ?"), {destination});
        maintenanceStep("copied");
        checkCopy(destination, source, expected, password);
        maintenanceStep("checked");
        syncFile(destination);
        syncFolder(folderOf(destination));
    } catch (...) {
        // Only remove what this call wrote: the name was free when it began.
        removeWithJournals(destination);
        throw;
    }
}

} // namespace velmora::db
