#pragma once

#include "platform/db/DbTypes.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::db {

class Database;
class DatabaseImpl;
class QueryImpl;
namespace detail {
class Connection;
class Statement;
}

// One row read from a table or query. Fields are found by name without regard to letter case.
// value() is Null (an invalid or null QVariant) for a Null field; the typed readers turn Null
// into 0, "", false or an invalid date, as the program's code expects.
class Row {
public:
    Row() = default;
    Row(QStringList names, QVariantList values);
    // `index` finds each field by its name as the statement gives it and in small letters; the
    // rows of one statement share it. Only for names that are distinct without regard to case.
    Row(QStringList names, QVariantList values, std::shared_ptr<const QHash<QString, int>> index);

    int count() const { return int(m_values.size()); }
    QString name(int i) const { return m_names.at(i); }
    QVariant value(int i) const { return m_values.at(i); }
    // Every value in the statement's order; copying the list shares it.
    const QVariantList& values() const { return m_values; }

    bool has(const QString& field) const;
    // The field's position (for value(int)), -1 when the row has none: a reader of many rows
    // of one statement finds it once.
    int position(const QString& field) const { return indexOf(field); }
    QVariant value(const QString& field) const; // throws Error(ItemNotFound) for an unknown field
    bool isNull(const QString& field) const;

    int toInt(const QString& field) const;
    qint64 toLong(const QString& field) const;
    double toDouble(const QString& field) const;
    bool toBool(const QString& field) const;
    QString text(const QString& field) const;
    QDate date(const QString& field) const;
    QDateTime dateTime(const QString& field) const;

    // The same readers by the field's position (see position()), for a pass over many rows.
    int toIntAt(int i) const;
    qint64 toLongAt(int i) const;
    double toDoubleAt(int i) const;
    bool toBoolAt(int i) const;
    QString textAt(int i) const;
    QDate dateAt(int i) const;

    void set(const QString& field, const QVariant& value); // changes this copy only

private:
    friend class detail::Statement; // reads a cursor's next row into the row it had
    int indexOf(const QString& field) const;
    QStringList m_names;
    QVariantList m_values;
    std::shared_ptr<const QHash<QString, int>> m_index;
};

// A forward cursor over the rows of a SELECT. Ends when next() returns false.
class Query {
public:
    Query();
    ~Query();
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;

    bool next();               // moves to the next row; false at the end
    // Moves to the next row and reads it into `values` instead of row(), which then has none: a
    // list that shares its storage with nothing is rewritten in place, each text it repeats kept;
    // else a new one shares the texts `previous`, read before, repeats. False at the end.
    bool next(QVariantList& values, const QVariantList* previous = nullptr);
    const Row& row() const;    // the current row; throws Error(NoCurrentRecord) before next() or at the end
    std::vector<Row> all();    // the remaining rows

private:
    friend class Database;
    explicit Query(std::unique_ptr<QueryImpl> impl);
    std::unique_ptr<QueryImpl> m_impl;
};

// A row being added to a table: begun by Database::addNew(), which hands out the values of
// the table's counter fields at once (never reused, even when the row is never stored).
class NewRow {
public:
    // Converts the value to the field's type: text "12.5" to Currency, whole-number fields round
    // halves to even; DataTypeMismatch or NumericOverflow (naming the field) when it cannot.
    // QVariant() is Null; any QString, even an empty one, is text.
    void set(const QString& field, const QVariant& value); // throws Error(ItemNotFound)
    QVariant value(const QString& field) const;
    qint64 counter() const; // the value of the table's first counter field (0 when it has none)
    void update();          // stores the row; throws on any refusal and then stores nothing;
                            // a second call throws InvalidOperation

private:
    friend class Database;
    NewRow(Database* db, TableDef table);
    Database* m_db;
    TableDef m_table;
    QVariantList m_values;
    bool m_stored = false;
};

// A wait for another user's lock on a shared file. The layer waits in short steps and asks
// the handler after each one whether to go on.
struct BusyWait {
    QString path;
    qint64 waitedMs = 0; // since this wait began
};
// True to wait on; False gives up, and the statement fails with Locked. Without a handler a
// wait gives up after ten seconds.
using BusyHandler = std::function<bool(const BusyWait&)>;

// Looks at a copy of a database file (closed; the caller's to read, never to keep): what is
// wrong with it, or what makes it no file of the caller's kind; empty when it is whole.
using CopyCheck = std::function<QString(const QString& copy)>;
// Hears, in words for the user, what an open did with a file it found beside the database.
using OpenNotice = std::function<void(const QString& text)>;

// The check of a copy that knows no kind of file: the engine's first complaint about it, empty when
// it is whole. An open that may write of a file of no kind in particular judges a journal with it.
QString copyProblem(const QString& copy);

// How many errors of the disk itself (a full disk, a read or write it refused) the layer has given
// so far in this process: what a command says of the first one in a thing the user does covers
// those that follow from it (see ui::OnceToldPrompt).
quint64 diskRefusalCount();

// An index by the names the program gives it and its table.
struct IndexName {
    QString table;
    QString index;
};

enum class OpenMode {
    Exclusive, // nobody else may have the file open; needed to set or remove the password
    Shared,    // other users may open it too; writes wait on a busy timeout
    ReadOnly,
};

// A database file of the program. Not copyable; movable. Closed by its destructor.
// Every statement takes its values as bound parameters (`?` or `:name` placeholders).
class Database {
public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Creates a new, empty database file and opens it exclusively.
    // Throws DatabaseExists when a file is there already.
    static Database create(const QString& path);
    // Opens a file. Errors: FileNotFound, UnrecognizedDatabase (the file is left untouched),
    // NotValidPassword, FileInUse (exclusive open of a file open elsewhere),
    // OpenedExclusivelyElsewhere (open of a file someone holds exclusively).
    // `busy` handles waits for other users' locks from the first read on (see setBusyHandler).
    // The pages of the tables `checkedFirst` names, and of their indexes, are read for damage
    // before the open writes anything into the file (an exclusive open rebuilds text indexes
    // another version built): rows whose cells lie out of order on a page, say, which read one by
    // one but which a search misses, an index whose entries lie out of order, which a search
    // through it misses, or one that lacks an entry for a row. The indexes
    // `matchedFirst` names are read entry by entry against their table's rows (which are read
    // too): entries out of order, or one that differs from its row, make a search through the
    // index miss rows that are there. Damage gives UnrecognizedDatabase, the file as it was.
    // The tables `checkedBeforeUse` names are read as those of `checkedFirst`, but one of more pages
    // than an open can read in its time (sixteen) is read instead just before the first statement
    // that reads or changes it is given out, which then gives the damage in its stead (see damage();
    // and ReadOfEveryKey). With them, every other table of the file that has an index, whoever made
    // it (another program's index on a table the caller names none of), is read so too.
    // A journal that a write which never ended left beside the file ("<file>-journal", which no
    // writer holds) is rolled into the file by its first read, whether it is the file's own or
    // not. With `journalCheck`, an open that may write first judges whether the journal belongs to
    // the file as it now is (the first page it saved against the file's, by the mark of this
    // layer's writes or its change counter, and the file's size): one that does not is renamed
    // aside ("<file>-journal.kept", which the engine takes for no file's journal), `told` hears
    // which file holds what, and the file opens as it was found. The file's own is rolled into a
    // copy of the file and the copy handed to the check: only a copy it finds whole lets the
    // journal into the file itself, after which the open marks the header afresh, so that no copy
    // of that journal belongs to the file again. One that saved no first page, or whose first page
    // the mark does not name though the change counter follows it, is another program's (this
    // layer's writes always save that page and name their journal in it): it goes in only once the
    // file as it was found is kept beside it as "<name>.found.mdb", `told` of. A copy that does not
    // come out whole has the journal renamed aside: the file opens as it was found where a copy of
    // that is whole, `told` hearing it; else the open gives UnrecognizedDatabase, its text naming
    // both files. The same judge serves the connection for as long as it lives: a journal the
    // engine meets later (see setNoticeHandler) is judged as the open judges it, and a copy of the
    // journal of a save that a connection of this process, still open on the file, made is none of
    // the file's.
    // A write-ahead log ("<file>-wal") beside a file whose header says it keeps a rollback journal
    // is another file's, which the engine would apply all the same: an open that may write renames
    // it (and its "-shm") aside as "<file>-wal.kept" and tells `told`; a read-only open refuses
    // with CannotOpenFile. A file whose header says it keeps a log is brought back to the rollback
    // journal, its log written into it (tried on a copy first with `journalCheck`, damage giving
    // UnrecognizedDatabase with nothing written), before any other read; `told` hears of it.
    static Database open(const QString& path, OpenMode mode, const QString& password = QString(),
                         BusyHandler busy = {}, const QStringList& checkedFirst = {},
                         const CopyCheck& journalCheck = {}, const QList<IndexName>& matchedFirst = {},
                         const OpenNotice& told = {}, const QStringList& checkedBeforeUse = {});

    bool isOpen() const;
    void close();
    // The damage this open met in use, the first damaged page a statement read (UnrecognizedDatabase,
    // "The database '<path>' is damaged (...)." and the advice below); nothing while it met none.
    // From then on it writes nothing more: every statement that would write, a commit included,
    // gives that damage instead, and so does a read that meets a damaged page again, whichever.
    std::optional<Error> damage() const;
    // Whether the file this open holds is still at its name: nothing while it is (or while nothing
    // is open); else the error a write into it meets now, counted as a refusal of the disk as that
    // write's is (its folder out of reach for a while, "The meet's folder ... cannot be reached";
    // the file renamed, moved or replaced). What lets go of the file to copy it or open it again
    // asks first, so that it lets go of nothing it could not open again.
    std::optional<Error> awayFromItsName() const;
    // What the message of such damage goes on to say, after two line breaks: where to mend it.
    void setDamageAdvice(const QString& advice);
    // Sets how waits for other users' locks are handled (see BusyHandler).
    void setBusyHandler(BusyHandler handler);
    // Hears, in words for the user, what the layer did with a file it found beside this one after
    // the open, while it was open and as it closed (a journal kept aside, say): a journal put at the
    // file's journal name is judged wherever the engine meets it, as an open judges it (see open()),
    // and one that a connection holding the file alone would write over or delete is kept aside.
    // Called inside the statement that met it, so it keeps the text, to be said once the command
    // is over. What was met before a handler was set is handed to it at once.
    void setNoticeHandler(OpenNotice handler);
    // The file's indexes of text were built with another version of the text order (another
    // Qt or Unicode version) and this open could not rebuild them: it was not exclusive. Seeks
    // on text may miss rows until the file is opened exclusively once, which rebuilds them.
    bool textOrderOutdated() const;
    QString path() const;
    OpenMode mode() const;

    // --- layout ---
    QStringList tableNames() const;          // user tables only, in creation order
    bool hasTable(const QString& table) const;
    TableDef table(const QString& table) const; // throws TableNotFound
    bool hasField(const QString& table, const QString& field) const;
    void createTable(const TableDef& def);   // all or nothing
    void dropTable(const QString& table);
    void addField(const QString& table, const FieldDef& field); // Booleans of existing rows read false
    void deleteField(const QString& table, const QString& field); // FieldInIndex when indexed
    void renameField(const QString& table, const QString& from, const QString& to);
    // Changes a text field's maximum length, keeping the data. Refuses (FieldTooSmall) to
    // shorten below the longest value stored.
    void resizeTextField(const QString& table, const QString& field, int newSize);
    void setAllowZeroLength(const QString& table, const QString& field, bool allow);
    void createIndex(const QString& table, const IndexDef& index); // DuplicateKey when rows clash
    void dropIndex(const QString& table, const QString& index);

    // --- statements ---
    // Runs INSERT/UPDATE/DELETE (or DDL written for both engines); returns the rows affected.
    // One statement per call (more: SyntaxError). Transaction control, PRAGMA, ATTACH and VACUUM
    // are refused (InvalidOperation): use the calls below. Text compares and sorts without regard
    // to case in columns made by createTable (and in LIKE, upper(), lower()).
    int execute(const QString& sql, const QVariantList& params = {});
    Query query(const QString& sql, const QVariantList& params = {});
    std::vector<Row> select(const QString& sql, const QVariantList& params = {});
    std::optional<Row> selectFirst(const QString& sql, const QVariantList& params = {});

    // --- rows ---
    NewRow addNew(const QString& table);
    // Stores one row holding `values` in `fields` (the others Null, False in Booleans). Each
    // value is converted as NewRow::set converts it; counters left Null are numbered as for an
    // INSERT through execute(). Returns the rows stored.
    int insertValues(const QString& table, const QStringList& fields, const QVariantList& values);
    // Sets `fields` to `values` (converted as NewRow::set converts them) in the rows `where`
    // selects, its values bound from `keys`. Returns the rows changed.
    int updateValues(const QString& table, const QStringList& fields, const QVariantList& values,
                     const QString& where, const QVariantList& keys);
    // Rows of a table in the order of a named index.
    Query tableInIndexOrder(const QString& table, const QString& index);
    // The first row whose leading index fields equal `keys` (fewer keys than index fields
    // match on a prefix), in index order; nothing when there is none. A Null key matches Null.
    std::optional<Row> seek(const QString& table, const QString& index, const QVariantList& keys);
    std::vector<Row> seekAll(const QString& table, const QString& index, const QVariantList& keys);

    // --- transactions (nest through savepoints; prefer the Transaction guard) ---
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // --- password (stored as a salted hash in the file; the file is not encrypted) ---
    bool hasPassword() const;
    // Sets, changes (old must match) or, with an empty newPassword, removes the password.
    // Needs an exclusive open (else InvalidOperation); wrong old password: NotValidPassword.
    void setPassword(const QString& oldPassword, const QString& newPassword);

    // --- identity ---
    // A random stamp of this database's own, the same for every open of it on every computer and
    // kept by its copies: made and stored by the first open that asks for it. Empty when the file
    // has none and this open cannot give it one (read-only, or a file this layer did not make,
    // which is left unwritten).
    QString identityStamp();

    // --- copies ---
    // Writes a consistent copy of this database, as last committed, to `destination` (which must
    // not exist: DatabaseExists). Works on a shared open while others write; refused inside a
    // transaction (InvalidOperation). The copy is written under a temporary name, checked, synced
    // and only then given its name; a damaged database gives UnrecognizedDatabase and no copy.
    // With replace, an existing destination is replaced by the complete copy in one rename.
    void snapshot(const QString& destination, bool replace = false) const;
    // The same for a file that is not open here. The copy carries the file's password with it,
    // so none is needed; a file someone holds exclusively is refused as an open would refuse it.
    // With replace, an existing destination is replaced by the complete copy in one rename.
    static void snapshot(const QString& source, const QString& destination, bool replace = false);

    // What a file holds, read without opening it for use: no password needed, nothing written.
    struct FileCheck {
        QString problem;                    // the engine's first complaint; empty when sound
        QHash<QString, QStringList> fields; // each table's fields, keyed by the lower-case table name
        bool sound() const { return problem.isEmpty(); }
        bool hasField(const QString& table, const QString& field) const;
    };
    // FileNotFound, or UnrecognizedDatabase for a file that is no database at all.
    static FileCheck check(const QString& path);
    // For a file the engine cannot open, what it began as: the tables its schema names, as far as
    // its pages still hold them, each with its fields (keyed by the lower-case table name), read
    // straight from its bytes without the engine, which refuses a file damaged where it begins
    // (cut short, say, or its header's count of pages wrong). Nothing when it does not begin as
    // a database: no database header, or a first page that is no page of one. FileNotFound, or
    // CannotOpenFile when it cannot be read; nothing of it is written. `cutShort`, when given, says
    // whether the file begins as a database but holds fewer pages than its header counts, and
    // what is left of it does not hold its whole schema: what it was cannot be told from its pages.
    static QHash<QString, QStringList> fieldsOnPages(const QString& path, bool* cutShort = nullptr);

    // --- maintenance: both write a new file, check it and only then replace the old one ---
    // Each opens the file as an open that may write does: a journal left beside it is judged
    // first (see open()), with `journalCheck` looking at the copy (none: the engine's check of it),
    // and `told` hears what was done with it.
    static void compact(const QString& path, const QString& password = QString(), const CopyCheck& journalCheck = {},
                        const OpenNotice& told = {});
    // What a repair kept: the rows of each table (in creation order) and, when the file was
    // damaged, where the damaged original was kept (`<name>.damaged.mdb` beside it).
    struct RepairReport {
        QList<QPair<QString, qint64>> rowsKept;
        QString damagedCopy; // empty when the file was sound and was only rewritten
        // A journal that lay beside a file too damaged to judge it against, gone with the damaged
        // copy (its name and "-journal"), nothing of it undone.
        QStringList damagedBeside;
    };
    // A damaged file is rebuilt from every row still readable. With the `layout` of the file's
    // kind (its tables as the program makes them), a table of it whose text the file lost, with
    // its schema or alone, is made as the layout says and gets back the rows that fit it.
    // `ready`, when given, is handed the path of a rebuilt copy before it takes the damaged
    // file's place: it may complete the copy (the copy is not open then) and throws Error to
    // refuse it, which keeps the original as it was. A journal whose undoing would damage the file
    // is kept aside, `told` of, and the file is repaired as it was found.
    static RepairReport repair(const QString& path, const QString& password = QString(),
                               const QList<TableDef>& layout = {},
                               const std::function<void(const QString& copy)>& ready = {},
                               const CopyCheck& journalCheck = {}, const OpenNotice& told = {});
    // Compacts into a new file, leaving the source as it is.
    static void compactTo(const QString& source, const QString& destination,
                          const QString& password = QString(), const CopyCheck& journalCheck = {},
                          const OpenNotice& told = {});

    // Low-level access for benchmarks of the layer itself.
    void* nativeHandle() const;

private:
    friend class NewRow;
    friend class LayerCheckedWrites;
    friend class ReadOfEveryKey;
    explicit Database(std::unique_ptr<DatabaseImpl> impl);
    std::unique_ptr<DatabaseImpl> m_impl;
};

// What a message that names a damaged file kept aside goes on to say of `kept`, the files that lay
// beside it and went with it (see RepairReport::damagedBeside); nothing when there are none.
QString besideDamagedText(const QStringList& kept);

// Commits on commit(); rolls back when it goes out of scope without a commit.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

// A pass that writes many rows, with the rules of the fields (length, zero length, Null in
// the primary key, type and range) checked by this layer on each value it writes, instead of by
// the engine on every field of every row. A refused value gives the same error as the engine's
// rule and stores nothing. While it lives, rows are written only through insertValues(),
// updateValues() and NewRow: execute() runs nothing but DELETE and SELECT (else
// InvalidOperation), and the layout cannot change. Scopes nest; the engine checks again once the
// outermost one ends, by an exception too.
class LayerCheckedWrites {
public:
    explicit LayerCheckedWrites(Database& db);
    ~LayerCheckedWrites();
    LayerCheckedWrites(const LayerCheckedWrites&) = delete;
    LayerCheckedWrites& operator=(const LayerCheckedWrites&) = delete;

private:
    Database& m_db;
    DatabaseImpl* m_impl = nullptr;
};

// While it lives, the statements of `db` that only read are given out without first reading the
// tables the open left for their first use (see Database::open): for a read whose answer no order
// of an index's entries can change, one that looks at every key an index holds. A statement that
// writes has them read first all the same.
class ReadOfEveryKey {
public:
    explicit ReadOfEveryKey(Database& db);
    ~ReadOfEveryKey();
    ReadOfEveryKey(const ReadOfEveryKey&) = delete;
    ReadOfEveryKey& operator=(const ReadOfEveryKey&) = delete;

private:
    std::shared_ptr<detail::Connection> m_conn;
};

// Removes what killed runs of this program left in `folder`: the hidden temporary files of a
// create, compact, repair, restore or snapshot whose process has ended. Files of running
// processes and of other computers are left alone. Returns how many files went.
int sweepLeftovers(const QString& folder);
// The file in which this computer's runs note the folders they write temporary files in (set
// once at start-up; none: nothing is noted).
void setLeftoverRegister(const QString& file);
// Sweeps the system's folder for temporary files and every folder the register notes for this
// computer, as sweepLeftovers() does; a folder stays noted while a running process still writes
// there. Returns how many files and scratch folders went.
int sweepNotedLeftovers();

// Whether another open of the file, in another program, on another computer or in this one,
// keeps an exclusive open out (which then fails with FileInUse or OpenedExclusivelyElsewhere).
// Only the open lock is looked at: the file is not opened and nothing of it is read.
bool heldElsewhere(const QString& path);

// Case-insensitive comparison of texts as the database orders them.
int compareText(const QString& a, const QString& b);

} // namespace velmora::db
