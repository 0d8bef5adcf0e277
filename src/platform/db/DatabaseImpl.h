#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FileLock.h"

#include <QHash>
#include <QMultiHash>

#include <memory>
#include <vector>

namespace velmora::db {

namespace detail {

// A table's layout with what the hot paths need, worked out once.
struct TableInfo {
    TableDef def;
    QString createSql;              // the table's CREATE text in the file (empty: none there)
    QVariantList blankRow;          // Null everywhere, False in Booleans
    std::vector<int> counterFields; // positions of counter fields
    QStringList counterKeys;        // their keys in DatabaseImpl::counters
    QString countersOfRowSql;       // the counter fields of one row, by rowid
    QStringList numberRowSql;       // per counter field: set it in one row, by rowid

    // The INSERT of a whole row.
    const QString& insertSql() const;
    // Per field: the rules of its own the file's table holds it to beyond its type and range
    // (RuleLength, RuleZeroLength, RulePrimaryNull), and the "<table>.<field>" they name.
    const std::vector<quint8>& rules() const;
    const QStringList& ruleTargets() const;

private:
    // Made on first use: every open reads layouts that never store a row, and only a pass that
    // checks its own writes reads the rules.
    mutable QString m_insertSql;
    mutable std::vector<quint8> m_rules;
    mutable QStringList m_ruleTargets;
    mutable bool m_rulesRead = false;
    void readRules() const;
};

enum : quint8 { RuleLength = 1, RuleZeroLength = 2, RulePrimaryNull = 4 };

// A statement of insertValues() or updateValues(), made once per table, field list and
// condition.
struct WritePlan {
    std::shared_ptr<const TableInfo> info;
    bool update = false;
    QStringList fields; // as the caller named them
    QString where;
    QString sql;
    std::vector<int> positions; // of the fields in the table
    std::vector<int> order;     // the fields in table order
    bool leavesRequiredNull = false; // an insert leaving out a required field
    bool setsCounter = false;
};

// A counter as this connection knows it. `hwm` is one past the highest value it handed out
// or saw stored, so nothing it handed out is handed out again, even after a rollback took the
// stored counter back. Inside a write transaction nobody else can move the counter, so after the
// first value the next ones come from `cachedNext` without touching the file.
struct CounterState {
    QString table;
    QString field;
    qint64 hwm = 0;
    qint64 cachedNext = 0;
    bool cacheValid = false;
};

// An object of the file's schema (sqlite_master), in the order it was made.
struct SchemaObject {
    enum Kind : quint8 { Table, Index, Other };
    Kind kind = Other;
    QString name;
    QString sql; // its CREATE text; empty for SQLite's own indexes
    QString table; // the table it is or belongs to
    quint32 root = 0; // the first page of its tree; 0 for one without
};

struct SeekPlan {
    QString table;
    QString index;
    int keys = 0;
    quint32 nullMask = 0;
    bool firstOnly = false;
    QString sql;
};

} // namespace detail

class DatabaseImpl {
public:
    ~DatabaseImpl();

    // Opens an existing file; holdLocks keeps SQLite's own lock for the whole session in
    // exclusive mode (off for maintenance, which attaches the file a second time). The pages of
    // `checkedFirst` and the entries of `matchedFirst` are checked before the open writes
    // anything (those of `checkedBeforeUse` too, or where too large before their first use), and a journal or log left beside the file is judged and tried on a copy first with
    // `journalCheck`, `told` hearing what was done with it (see Database::open).
    static std::unique_ptr<DatabaseImpl> open(const QString& path, OpenMode mode, const QString& password,
                                              bool holdLocks, BusyHandler busy = {},
                                              const QStringList& checkedFirst = {},
                                              const CopyCheck& journalCheck = {},
                                              const QList<IndexName>& matchedFirst = {},
                                              const OpenNotice& told = {},
                                              const QStringList& checkedBeforeUse = {});
    static std::unique_ptr<DatabaseImpl> create(const QString& path);

    // Looks once more at what lies beside the file, as any transaction does (see JournalWatch.h),
    // then closes it.
    void shutdown();
    void lookBesideAtClose() noexcept;

    // statements
    int run(const QString& sql, const QVariantList& params = {});
    std::optional<Row> first(const QString& sql, const QVariantList& params = {});
    std::vector<Row> rows(const QString& sql, const QVariantList& params = {});

    // text order: files made before it had a name of its own are brought to it, and files
    // whose text indexes another version built are rebuilt, when `mayRebuild` (else noted)
    void checkTextOrder(bool mayRebuild);
    bool rebuildTextIndexes(bool fromNoCase);
    void nameTextOrder();

    // layout
    bool catalogExists();
    void ensureCatalog();
    // The schema as last read: it changes only through this connection, which forgets it then
    // (invalidate), or on a shared file through another user, which checkSchema() notices.
    const std::vector<detail::SchemaObject>& schema();
    const detail::SchemaObject* schemaTable(const QString& exactName);
    std::optional<QString> canonicalTable(const QString& name);
    TableDef readTable(const QString& name);
    std::shared_ptr<const detail::TableInfo> tableInfo(const QString& name);
    void invalidate();
    void checkSchema();
    void rebuild(const TableDef& oldDef, const TableDef& newDef, const QStringList& sources);
    void createObjects(const TableDef& def);

    // statements that store rows: numbers the rows whose counters they left Null
    int runInsert(const QString& sql, const QVariantList& params);
    void numberInsertedRows(const std::vector<std::pair<QString, qint64>>& inserted);

    // counters
    detail::CounterState& counterState(const detail::TableInfo& info, int counterIndex);
    // Counters are read from the file again before their next number. Cheap when none is
    // cached, as after every statement of a long run of updates but the first.
    void forgetCachedCounters();
    qint64 allocateCounter(const detail::TableInfo& info, int counterIndex);
    // A row was stored with `value` in the counter field: the counter moves above it.
    void counterStored(const detail::TableInfo& info, int counterIndex, qint64 value);
    void flushCounters();
    // Before a statement: the counters reach their table at once outside a transaction; inside
    // one they wait for the commit, as no statement but the layer's own reads them and those
    // take this connection's numbers as parameters.
    void flushCountersBeforeStatement();
    void afterRollback(bool outermost);

    // transactions
    void begin();
    void commit();
    void rollback();
    void syncDepth();
    // Refuses a write while the caller believes a transaction is open that SQLite has already
    // rolled back by itself: the write would be saved on its own, outside the caller's unit.
    void refuseWriteAfterLostTransaction() const;

    // password
    QString passwordHash();

    // writes of insertValues() and updateValues()
    const detail::WritePlan& writePlan(bool update, const QString& table, const QStringList& fields,
                                       const QString& where);
    // Throws the error of the first field rule the values break, in the order the engine checks
    // them (see LayerCheckedWrites).
    // values[i] goes to the field at positions[i] of the table (-1: none); `order` visits them in
    // the table's field order.
    void checkRules(const detail::TableInfo& info, const std::vector<int>& positions, const std::vector<int>& order,
                    const QVariantList& values) const;

    // seeks
    const detail::SeekPlan& seekPlan(const QString& table, const QString& index, const QVariantList& keys,
                                     bool firstOnly);

    std::shared_ptr<detail::Connection> conn;
    detail::FileLock lock;
    QString path;
    OpenMode mode = OpenMode::Exclusive;
    bool heldAlone = false; // the engine's lock kept for the whole session
    bool opened = false;    // the open went through to its end
    int depth = 0;
    // Layout changes (a DdlScope, or a CREATE, ALTER or DROP statement) counted, and the count
    // at which each open transaction level began: a rollback that undoes none of them keeps the
    // layouts read so far.
    quint64 layoutChanges = 0;
    std::vector<quint64> layoutChangesAtLevel;
    bool countersDirty = false;
    int catalogState = -1; // -1 unknown, 0 missing, 1 present
    int schemaVersion = -1;
    bool textOrderOutdated = false;
    std::vector<detail::SchemaObject> schemaObjects;
    bool schemaRead = false;
    QHash<QString, std::shared_ptr<const detail::TableInfo>> tables;
    std::shared_ptr<const detail::TableInfo> lastTable;
    QHash<QString, detail::CounterState> counters;
    bool countersCached = false; // some counter's cacheValid is set
    std::vector<detail::SeekPlan> seekPlans;
    std::vector<detail::WritePlan> writePlans;
    QMultiHash<std::size_t, std::size_t> writePlanIndex; // hash of table, fields and condition
    std::size_t lastWritePlan = 0;
    int checkedWrites = 0; // open LayerCheckedWrites scopes; the engine's checks are off while > 0
};

// Runs a piece of layout work all or nothing: its own transaction, or a savepoint inside the
// caller's.
class DdlScope {
public:
    explicit DdlScope(DatabaseImpl& db);
    ~DdlScope();
    DdlScope(const DdlScope&) = delete;
    DdlScope& operator=(const DdlScope&) = delete;
    void commit();

private:
    DatabaseImpl& m_db;
    bool m_outer = false;
    bool m_done = false;
};

namespace detail {
// verifyPassword, done once per stored hash and password in a run.
bool checkPassword(const QString& hash, const QString& password);
void rememberPassword(const QString& hash, const QString& password);
// Test hook of the maintenance steps (see DbTesting.h).
void maintenanceStep(const char* step);
// Reads every page of the named tables (and of the tables of `matched`) and of their indexes, each
// page's cells checked to lie inside it, in one read transaction: a damaged page that no read has
// met yet is found now rather than when a search or a list meets it. Each table's rows must lie in
// the order its pages hold them, and each index must hold one entry for each row; the indexes
// `matched` names must hold their entries in order, each the same as its row. The tables are read
// through the engine's own b-tree code, only rowids and the matched indexes' columns of the rows;
// the indexes straight from their pages, and where those cannot tell or find them wrong, again
// by the engine, which names the damage: this costs about what reaching each page costs. Tables
// and indexes the file does not hold are passed over, and indexes made with a condition. Throws
// UnrecognizedDatabase ("The database '...' is damaged (...)").
// The tables and indexes are found in what `schema` gives once the read lock is held. A table of
// `leftWhenLarge` with more pages than an open can read in its time, or whose pages cannot be read
// straight, is passed over unless it has an index `matched` names: those passed over are returned,
// to be read at their first use.
QStringList checkPages(sqlite3* db, const QString& path, const std::function<const std::vector<SchemaObject>&()>& schema,
                       const QStringList& tables, const QList<IndexName>& matched, const QStringList& leftWhenLarge);
// Before the first read of `db` (set up, its busy handler in place): a write-ahead log beside a
// file whose header says it keeps a rollback journal is renamed aside, with its index, and `told`
// of (a read-only open throws CannotOpenFile instead). A file whose header says it keeps a log is
// brought back to the rollback journal, its log written into it, once a copy so brought back
// satisfies `check` (when given): else UnrecognizedDatabase, nothing changed. A read-only open
// leaves a file in log mode as it is.
void settleLeftLog(sqlite3* db, const QString& path, OpenMode mode, const CopyCheck& check, const OpenNotice& told);
} // namespace detail

} // namespace velmora::db
