#pragma once

#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::db::detail {

// How a result column's value is read: from the declared type of the table column it comes
// from, or from the value's own storage class for expressions.
enum class ColumnKind : quint8 { Auto, Boolean, Int, Long, Currency, Single, Double, Date, Text };

// A declared column type as this layer writes it: "<Type>[ Counter][ ZeroLength][ Required][(size)]".
struct DeclaredType {
    bool ours = false; // written by this layer (else guessed from common SQL type names)
    FieldType type = FieldType::Text;
    int size = 0;
    bool counter = false;
    bool zeroLength = false;
    bool required = false;
};
DeclaredType parseDeclaredType(const QString& declared);
QString declaredType(const FieldDef& field);
ColumnKind columnKindOf(FieldType type);
ColumnKind columnKindOfDeclared(const char* declared);

struct StatementInfo {
    QStringList names;
    // Each name as it is and in small letters; null when two names differ only in case.
    std::shared_ptr<const QHash<QString, int>> exactIndex;
    std::vector<ColumnKind> kinds;
    int paramCount = 0;
};

StatementInfo describe(sqlite3_stmt* stmt);

// Texts one run of a statement read, so that a short text read again, in whichever row and
// column (an event's name, a mark, a letter), is shared instead of made again. Only texts of
// plain ASCII; a slot holds the last text that fell to it.
struct TextCache {
    static constexpr int Slots = 512;
    static constexpr int MaxBytes = 48;
    struct Slot {
        quint32 hash = 0;
        QString text;
    };
    Slot entries[Slots];
};

struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    StatementInfo info;
    std::vector<char> texts; // the bound strings' UTF-8, which the engine reads while it steps
    // The rows read in this run, and from the few first on, the texts they read.
    int rowsRead = 0;
    std::unique_ptr<TextCache> textCache;
    bool busy = false;
    bool cached = false;
    bool changesFile = false;     // may change rows or layout, inside a transaction (see markWrites)
    bool changesLayout = false;   // CREATE, DROP, ALTER
    bool ownsTransaction = false; // begun to mark the write of a statement run on its own
    std::vector<int> leftTables;  // the connection's tables left for their first use it reads or changes
};

class Connection;

// A prepared statement lent from the connection's cache; reset and handed back on release.
class Statement {
public:
    Statement() = default;
    Statement(std::shared_ptr<Connection> conn, std::shared_ptr<CachedStatement> entry);
    ~Statement();
    Statement(Statement&& other) noexcept = default;
    Statement& operator=(Statement&& other) noexcept;

    sqlite3_stmt* handle() const;
    const StatementInfo& info() const { return m_entry->info; }
    // Binds the values in order. Strings are bound as UTF-8 kept by this statement until the
    // next bind; other values as bindValue() binds them.
    void bind(const QVariantList& params);
    bool step();                 // true when a row is ready
    QVariant value(int column) const;
    // `previous`: the row this statement gave before, whose texts are shared where they repeat.
    Row row(const Row* previous = nullptr) const;
    // Makes `row` the current row. A row this statement gave before whose values nobody else
    // shares is rewritten in place, each text it repeats kept; any other is replaced by row().
    void readRow(Row& row) const;
    // The current row's values into `values`: rewritten in place, each text it repeats kept, when
    // it has this statement's columns and shares its storage with nothing; else a new list that
    // shares the texts `previous` (values this statement gave before, or null) repeats.
    void readValues(QVariantList& values, const QVariantList* previous) const;
    int changes() const;
    void release();
    bool isValid() const { return m_entry != nullptr; }

private:
    void rewrite(QVariant* out) const;
    QVariantList values(const QVariant* before) const;

    std::shared_ptr<Connection> m_conn;
    std::shared_ptr<CachedStatement> m_entry;
};

// A database file is data, never code: the program makes no triggers or views, so no trigger or
// view that a file holds ever runs on a connection of the layer.
void turnOffStoredStatements(sqlite3* db);

// Error for a failed SQLite call, with the engine's number and a description.
[[noreturn]] void throwSqlite(sqlite3* db, int rc, const QString& path = QString());
// Counts an error of the disk itself that the layer gives (see diskRefusalCount): sqliteError
// counts those of the engine.
void noteDiskRefusal();
// Whether the file a connection has open begins as a database of the engine does, read through
// the engine's own descriptor (closing one of ours would drop this process's other connections'
// locks on it). A disk that refuses the read says nothing of the file's format: DiskIO, thrown.
bool looksLikeSqlite(sqlite3* db, const QString& path);
Error sqliteError(sqlite3* db, int rc, const QString& path = QString());
// The error a write into `file`, the main file of `db` (null when none is open), meets once the
// file is no longer at its name: one refusal of the disk, worded by why it is not.
Error awayFromItsNameError(sqlite3* db, const QString& file);
// UnrecognizedDatabase, "The database '<path>' is damaged (<problem>).", and `advice` after two line
// breaks when given.
Error damagedFile(const QString& path, const QString& problem, const QString& advice = QString());
// The error of a broken field rule ("len", "zl", "pknull", "range", "type") of `target`
// ("<table>.<field>"), whether the engine's constraint or the layer found it.
Error ruleError(const QString& kind, const QString& target);
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
// Whether bindValue() gives the engine Null for the value (Null, a NaN, a date it cannot write).
bool bindsNull(const QVariant& value);
QVariant readValue(sqlite3_stmt* stmt, int column, ColumnKind kind);
QString isoDate(const QDate& date);
QString isoDateTime(const QDateTime& dateTime);

struct JournalWatch;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(sqlite3* db, QString path);
    ~Connection();

    sqlite3* db() const { return m_db; }
    const QString& path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }

    // A statement for `sql`, from the cache when the same text ran before.
    Statement prepare(const QString& sql);
    // Runs statements without parameters (internal DDL and pragmas).
    void exec(const char* sql);
    void exec(const QString& sql);
    void clearCache();
    void close();
    // Waits for other users' locks in short steps, asking the handler between them.
    void setBusyHandler(BusyHandler handler);
    // Throws Locked while this connection waits in its busy handler: a statement run from the
    // handler (through the events it lets run) would cut into the one that waits.
    void refuseWhileWaiting() const;
    // Each transaction that changes the file through a statement of this connection marks the
    // file's header once it has changed something: the header's user version takes the random
    // number the engine began that transaction's journal with (see writeMark). Every journal such a
    // write leaves so holds the first page as the write found it, and the file's mark names the one
    // journal of the write that left the file as it is (see LeftJournal.cpp), whatever the engine's
    // change counter says (an exclusive session moves that once only), and whichever copy of the
    // file another journal's write began from. A statement that may change the file, run on its
    // own, gets a transaction of its own for it; one that changes nothing writes nothing, nor
    // does one that stores every row as it was (its pages stay as they are, and so does the
    // header: the commit then writes nothing and waits for no disk).
    void markWrites() { m_marksWrites = true; }
    // Marks the transaction under way now, when it is not yet marked (a change of layout).
    void markWrite();
    // Rolls back a journal left beside the file (the engine does at its first read) and moves the
    // header's mark on by a write of its own: the journal rolled back names the file no more.
    void markAfresh();
    // Whether the transaction under way has saved a page in the journal: it will write the file.
    bool pageJournaled() const;
    // What the file layer judges beside the file for this connection (see JournalWatch.h); a step
    // of the engine its judge ended fails with the judge's error.
    void watchJournal(JournalWatch* watch) { m_watch = watch; }
    JournalWatch* watch() const { return m_watch; }

    [[noreturn]] void fail(int rc) { throw errorOf(rc); }
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail(rc);
    }
    // The error of a failed call on this connection. A damaged page met gives the damage this
    // connection met first, whichever page it was, with the advice below: from then on nothing
    // more is written through it (every statement that would write, a commit too, gives that
    // damage instead), so whatever met it may end what it was doing, rolling back what it began.
    Error errorOf(int rc);
    const std::optional<Error>& damage() const { return m_damage; }
    // What the damage's message goes on to say (where to mend it), two line breaks after it.
    void setDamageAdvice(const QString& advice) { m_damageAdvice = advice; }
    // The tables whose pages the open left for their first use: a statement that reads or changes
    // one of them is given out only once `judge` has read that table and its indexes. Damage it
    // finds (UnrecognizedDatabase) becomes this connection's damage (see errorOf), and the table
    // is never read for a statement again; any other failure leaves it to be read the next time.
    void judgeAtFirstUse(const QStringList& tables, std::function<void(const QString& table)> judge);
    // While more of these are held than let go, statements that only read are given out without
    // that reading (see Database::ReadOfEveryKey).
    void holdUnjudgedReads(bool hold) { m_unjudgedReads += hold ? 1 : -1; }

private:
    friend class Statement;
    // The first 28 bytes of the journal of the transaction under way, zeroes while nothing is saved
    // in it; none where the engine gives no journal to read.
    std::optional<std::array<unsigned char, 28>> journalHeader() const;
    Statement refusedAfterDamage(Statement statement) const;
    void judgeFirst(const CachedStatement& entry);
    static int onAuthorize(void* self, int action, const char* first, const char* second, const char* database,
                           const char* trigger);
    void refuseWriteAfterDamage(const char* sql) const;
    void giveBack(const std::shared_ptr<CachedStatement>& entry);
    std::shared_ptr<CachedStatement> compile(const QString& sql);
    static int onBusy(void* self, int count);
    void beginOwnTransaction(CachedStatement& entry);
    void endOwnTransaction(CachedStatement& entry, bool commit);

    sqlite3* m_db = nullptr;
    QString m_path;
    JournalWatch* m_watch = nullptr;
    QHash<QString, std::shared_ptr<CachedStatement>> m_cache;
    std::vector<std::shared_ptr<CachedStatement>> m_lent; // uncached statements still out
    BusyHandler m_busyHandler;
    bool m_waiting = false; // inside the busy handler
    bool m_marksWrites = false;
    bool m_marked = false; // the transaction under way has marked the header
    QElapsedTimer m_waited;
    std::optional<Error> m_damage;
    QString m_damageAdvice;
    struct LeftTable {
        QByteArray name;
        bool judged = false;
        bool damaged = false;
    };
    std::vector<LeftTable> m_left;
    std::function<void(const QString&)> m_judge;
    std::vector<int> m_touched; // of m_left, by the statement being compiled
    bool m_judging = false;
    int m_unjudgedReads = 0;
};

} // namespace velmora::db::detail
