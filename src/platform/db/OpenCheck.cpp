// What an open reads of a file before it writes anything into it: the pages of some tables and of
// their indexes, the order of each table's rows on its pages, the number of entries of each index,
// and for some indexes every entry against its row. A search through an index whose entries lie
// out of order, or differ from the rows, misses rows that are there: an open that deleted what
// such a search did not find would lose them.
#include "platform/db/DatabaseImpl.h"
#include "platform/db/Schema.h"
#include "platform/db/TextOrder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::db::detail {

namespace {

bool isDamageCode(int rc)
{
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

void exec(sqlite3* db, const char* sql, const QString& path)
{
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        throwSqlite(db, rc, path);
}

QString columnText(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

Error damagedFile(const QString& path, const QString& problem)
{
    return Error(err::UnrecognizedDatabase, QStringLiteral("The database '%1' is damaged (%2).").arg(path, problem));
}

// Runs one statement to its end, each row handed to `row` when given, which may stop it with a
// complaint of its own; the engine's complaint when it met a damaged page, that one, or empty.
QString stepThrough(sqlite3* db, const QString& sql, const QString& path,
                    const std::function<QString(sqlite3_stmt*)>& row = {})
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    QString problem;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && row && !(problem = row(st)).isEmpty())
            rc = SQLITE_DONE;
    }
    if (rc == SQLITE_DONE) {
        sqlite3_finalize(st);
        return problem;
    }
    // Read before the statement goes, which clears them.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const Error error = sqliteError(db, rc, path);
    sqlite3_finalize(st);
    if (isDamageCode(rc))
        return message;
    throw error;
}

// A function of the engine's own step through a table or an index, so that the work per row is
// done without the row coming out (handing every row out costs as much again as the step). It
// lives for one statement; `State::step(count, values)` is true where the walk is to stop.
class WalkFunction {
public:
    template <class State>
    WalkFunction(sqlite3* db, const QString& path, const char* name, State* state) : m_db(db), m_name(name)
    {
        const auto call = [](sqlite3_context* context, int count, sqlite3_value** values) {
            sqlite3_result_int(context, static_cast<State*>(sqlite3_user_data(context))->step(count, values) ? 1 : 0);
        };
        if (const int rc = sqlite3_create_function_v2(db, name, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, state, call,
                                                      nullptr, nullptr, nullptr);
            rc != SQLITE_OK)
            throw sqliteError(db, rc, path);
    }
    ~WalkFunction() { sqlite3_create_function_v2(m_db, m_name, -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr); }
    WalkFunction(const WalkFunction&) = delete;
    WalkFunction& operator=(const WalkFunction&) = delete;

private:
    sqlite3* m_db;
    const char* m_name;
};

// --- a value of an index's key ----------------------------------------------------------------

struct Key {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;

    void take(sqlite3_value* v)
    {
        type = sqlite3_value_type(v);
        if (type == SQLITE_INTEGER) {
            integer = sqlite3_value_int64(v);
        } else if (type == SQLITE_FLOAT) {
            real = sqlite3_value_double(v);
        } else if (type == SQLITE_TEXT) {
            bytes.assign(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v)));
        } else if (type == SQLITE_BLOB) {
            const int n = sqlite3_value_bytes(v);
            bytes.assign(n > 0 ? static_cast<const char*>(sqlite3_value_blob(v)) : "", size_t(n));
        }
    }
};

// An entry's fingerprint, the same for a row and for its index entry: the fingerprints of all
// entries added up stand for the whole index, whatever their order.
quint64 mix(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// A value as a number for the fingerprint: an integer as itself (and a whole number held as a
// real in one tree and as an integer in the other the same), anything else hashed.
quint64 keyTerm(const Key& k)
{
    if (k.type == SQLITE_INTEGER)
        return quint64(k.integer);
    switch (k.type) {
    case SQLITE_INTEGER:
        return quint64(k.integer);
    case SQLITE_FLOAT: {
        if (k.real >= -9.2e18 && k.real <= 9.2e18 && double(qint64(k.real)) == k.real)
            return quint64(qint64(k.real));
        quint64 bits = 0;
        std::memcpy(&bits, &k.real, sizeof bits);
        return mix(bits ^ 0x5851f42d4c957f2dull);
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        quint64 h = 0xcbf29ce484222325ull;
        for (const char c : k.bytes)
            h = (h ^ uchar(c)) * 0x100000001b3ull;
        return mix(h ^ quint64(k.bytes.size()) ^ quint64(k.type));
    }
    default:
        return 0x2545f4914f6cdd1dull;
    }
}

// The same, of a value the engine hands over, without a copy of a number.
quint64 valueTerm(sqlite3_value* v, Key& scratch)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return quint64(sqlite3_value_int64(v));
    scratch.take(v);
    return keyTerm(scratch);
}

quint64 entryStart(sqlite3_int64 rowid)
{
    return quint64(rowid) * 0x9e3779b97f4a7c15ull;
}

quint64 entryNext(quint64 h, quint64 term, size_t column)
{
    return (h ^ term) * 0xff51afd7ed558ccdull + quint64(column);
}

quint64 entryHash(sqlite3_int64 rowid, const Key* keys, size_t count)
{
    quint64 h = entryStart(rowid);
    for (size_t i = 0; i < count; ++i)
        h = entryNext(h, keyTerm(keys[i]), i);
    return mix(h);
}

// --- the order of an index's entries, as the engine orders them --------------------------------

enum class Collation { Binary, AsciiNoCase, TextOrder, RightTrimmed, Unknown };

int typeClass(int type)
{
    switch (type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return 1;
    case SQLITE_TEXT:
        return 2;
    default:
        return 3;
    }
}

template <class T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareBytes(const std::string& a, const std::string& b)
{
    const int r = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return r != 0 ? r : threeWay(a.size(), b.size());
}

int compareText(const std::string& a, const std::string& b, Collation collation)
{
    switch (collation) {
    case Collation::AsciiNoCase: {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? int(c) + 32 : int(uchar(c)); };
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i)
            if (const int d = lower(a[i]) - lower(b[i]); d != 0)
                return d;
        return threeWay(a.size(), b.size());
    }
    case Collation::TextOrder:
        return compareTextUtf8(a.data(), int(a.size()), b.data(), int(b.size()));
    case Collation::RightTrimmed: {
        const auto trimmed = [](const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); };
        return compareBytes(trimmed(a), trimmed(b));
    }
    case Collation::Binary:
    case Collation::Unknown:
        break;
    }
    return compareBytes(a, b);
}

int compareKeys(const Key& a, const Key& b, Collation collation)
{
    if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER)
        return threeWay(a.integer, b.integer);
    if (const int d = typeClass(a.type) - typeClass(b.type); d != 0)
        return d;
    switch (typeClass(a.type)) {
    case 0:
        return 0;
    case 1:
        return threeWay(a.type == SQLITE_INTEGER ? (long double)a.integer : (long double)a.real,
                        b.type == SQLITE_INTEGER ? (long double)b.integer : (long double)b.real);
    case 2:
        return compareText(a.bytes, b.bytes, collation);
    default:
        return compareBytes(a.bytes, b.bytes);
    }
}

struct KeyColumn {
    QString name;
    bool descending = false;
    Collation collation = Collation::Binary;
};

// An index's entries in the order its pages hold them: each must come after the one before, as
// the engine orders them (a key column of a text order this layer does not know is not judged),
// and their fingerprint, to be compared with the rows'.
class EntryOrder {
public:
    explicit EntryOrder(std::vector<KeyColumn> keys) : m_keys(std::move(keys)), m_values(2 * m_keys.size()) {}

    // The entry's key values, to be filled before add().
    Key* current() { return m_values.data() + (m_flip ? m_keys.size() : 0); }
    size_t keyCount() const { return m_keys.size(); }

    // Takes the entry whose keys current() holds; false when it comes before the one before.
    bool add(sqlite3_int64 rowid)
    {
        const Key* now = current();
        const Key* before = m_values.data() + (m_flip ? 0 : m_keys.size());
        fingerprint += entryHash(rowid, now, m_keys.size());
        bool inOrder = true;
        if (entries > 0) {
            int order = 0;
            for (size_t i = 0; i < m_keys.size() && order == 0; ++i) {
                if (m_keys[i].collation == Collation::Unknown)
                    break;
                order = compareKeys(before[i], now[i], m_keys[i].collation);
                if (m_keys[i].descending)
                    order = -order;
            }
            inOrder = order < 0 || (order == 0 && m_previousRowid < rowid);
        }
        ++entries;
        m_flip = !m_flip;
        m_previousRowid = rowid;
        if (!inOrder && !outOfOrder) {
            outOfOrder = true;
            outOfOrderRowid = rowid;
        }
        return inOrder;
    }

    sqlite3_int64 entries = 0;
    quint64 fingerprint = 0;
    bool outOfOrder = false;
    sqlite3_int64 outOfOrderRowid = 0;

private:
    std::vector<KeyColumn> m_keys;
    std::vector<Key> m_values; // this entry's and the one before's, by turns
    bool m_flip = false;
    sqlite3_int64 m_previousRowid = 0;
};

// The engine's step through an index, its keys and rowid handed to the function.
struct IndexWalk {
    EntryOrder& order;

    bool step(int count, sqlite3_value** values)
    {
        const int keys = count - 1;
        for (int i = 0; i < keys; ++i)
            order.current()[i].take(values[i]);
        return !order.add(sqlite3_value_int64(values[keys]));
    }
};

// A table's rows in the order of its pages: each rowid above the one before, and the fingerprint
// of each matched index's columns of the rows.
struct TableWalk {
    std::optional<sqlite3_int64> lastRowid;
    sqlite3_int64 rows = 0;
    struct Match {
        int first = 0; // the first of its columns among the function's values
        size_t keys = 0;
        quint64 fingerprint = 0;
    };
    std::vector<Match> matches;
    Key scratch;

    bool step(int, sqlite3_value** values)
    {
        const sqlite3_int64 rowid = sqlite3_value_int64(values[0]);
        const bool outOfOrder = lastRowid && rowid <= *lastRowid;
        lastRowid = rowid;
        ++rows;
        for (Match& m : matches) {
            quint64 h = entryStart(rowid);
            for (size_t i = 0; i < m.keys; ++i)
                h = entryNext(h, valueTerm(values[size_t(m.first) + i], scratch), i);
            m.fingerprint += mix(h);
        }
        return outOfOrder;
    }
};

// --- an index read straight from the file's pages ----------------------------------------------

quint32 be16(const unsigned char* p)
{
    return quint32(p[0]) << 8 | p[1];
}

quint32 be32(const unsigned char* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

// The bytes of a record's value of each serial type below 12 (from 12 on, a text or blob of
// (type - 12) / 2 bytes); 10 and 11 are no type.
constexpr std::array<qint64, 12> ValueBytes{0, 1, 2, 3, 4, 6, 8, 8, 0, 0, -1, -1};

// A varint of the file format at `p`, at most `room` bytes; its length, 0 when it does not fit.
int varint(const unsigned char* p, qint64 room, quint64* value)
{
    quint64 v = 0;
    for (int i = 0; i < 9 && i < room; ++i) {
        if (i == 8) {
            *value = (v << 8) | p[i];
            return 9;
        }
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80)) {
            *value = v;
            return i + 1;
        }
    }
    return 0;
}

// Reads an index's b-tree from the file through the engine's own descriptor (reading no page
// the engine is changing: the walk holds its read lock), in the order of its pages, as the
// engine's step through the index hands the entries out, without the cost of a step per entry.
// Each page is checked as the engine checks a page it reads for a walk (its header, its cells
// inside it, its free space); an index's entries are only counted, or also taken one by one. It
// reads only what it knows for sure (a file kept with a rollback journal, in UTF-8, each entry
// taken whole on its page); on anything else, damage included, it says it cannot tell, and the
// engine's own step decides and names what it finds.
class IndexPages {
public:
    // Reads nothing without `db` (it then cannot tell).
    explicit IndexPages(sqlite3* db)
    {
        if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK || !m_file
            || !m_file->pMethods)
            return;
        unsigned char header[100];
        sqlite3_int64 size = 0;
        if (m_file->pMethods->xRead(m_file, header, 100, 0) != SQLITE_OK
            || m_file->pMethods->xFileSize(m_file, &size) != SQLITE_OK)
            return;
        const int pageSize = be16(header + 16) == 1 ? 65536 : int(be16(header + 16));
        const bool rollbackJournal = header[18] == 1 && header[19] == 1;
        const bool utf8 = be32(header + 56) == 1;
        if (!rollbackJournal || !utf8 || pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || header[20] > 32)
            return;
        m_pageSize = pageSize;
        m_usable = m_pageSize - header[20];
        m_pages = quint32(size / m_pageSize);
    }

    // The number of entries under `root`; nothing when it cannot tell.
    std::optional<sqlite3_int64> count(quint32 root)
    {
        sqlite3_int64 entries = 0;
        if (!walk(root, 0, nullptr, &entries))
            return std::nullopt;
        return entries;
    }
    // Hands each entry under `root` to `order` in the order of the pages; false when it cannot tell.
    bool read(quint32 root, EntryOrder& order)
    {
        sqlite3_int64 entries = 0;
        return walk(root, 0, &order, &entries);
    }

private:
    static constexpr int MaxDepth = 20; // the engine builds no deeper tree

    bool walk(quint32 number, int depth, EntryOrder* order, sqlite3_int64* entries)
    {
        if (m_pageSize == 0 || depth >= MaxDepth || number < 2 || number > m_pages)
            return false;
        m_buffers.resize(MaxDepth);
        std::vector<unsigned char>& buffer = m_buffers[size_t(depth)];
        buffer.resize(size_t(m_pageSize));
        if (m_file->pMethods->xRead(m_file, buffer.data(), m_pageSize, sqlite3_int64(number - 1) * m_pageSize)
            != SQLITE_OK)
            return false;
        const unsigned char* page = buffer.data();
        const bool leaf = page[0] == 0x0a;
        if (!leaf && page[0] != 0x02)
            return false;
        const int cells = int(be16(page + 3));
        const int pointers = leaf ? 8 : 12;
        const int firstCell = pointers + 2 * cells;
        if (cells == 0 && !leaf)
            return false;
        if (firstCell > m_usable || !freeSpaceSound(page, firstCell))
            return false;
        for (int i = 0; i < cells; ++i) {
            int at = int(be16(page + pointers + 2 * i));
            if (at < firstCell || at > m_usable - (leaf ? 4 : 5))
                return false;
            if (!leaf) {
                if (at + 4 > m_usable || !walk(be32(page + at), depth + 1, order, entries))
                    return false;
                at += 4;
            }
            if (!entry(page, at, order))
                return false;
            ++*entries;
        }
        return leaf || walk(be32(page + 8), depth + 1, order, entries);
    }

    // The free space of a page as the engine reckons it: its free blocks in order inside the
    // page, and what they and the cells leave adding up.
    bool freeSpaceSound(const unsigned char* page, int firstCell) const
    {
        const int top = be16(page + 5) == 0 ? 65536 : int(be16(page + 5));
        qint64 free = page[7] + top;
        int block = int(be16(page + 1));
        if (block > 0) {
            if (block < top)
                return false;
            int next = 0;
            int size = 0;
            for (;;) {
                if (block > m_usable - 4)
                    return false;
                next = int(be16(page + block));
                size = int(be16(page + block + 2));
                free += size;
                if (next <= block + size + 3)
                    break;
                block = next;
            }
            if (next > 0 || block + size > m_usable)
                return false;
        }
        return free <= m_usable && free >= firstCell;
    }

    // One cell's entry, whole on the page; taken into `order` when there is one.
    bool entry(const unsigned char* page, int at, EntryOrder* order)
    {
        quint64 size = 0;
        const int n = varint(page + at, m_usable - at, &size);
        if (n == 0)
            return false;
        // An entry longer than a page holds goes on in pages of its own.
        const qint64 maxLocal = qint64(m_usable - 12) * 64 / 255 - 23;
        const qint64 minLocal = qint64(m_usable - 12) * 32 / 255 - 23;
        qint64 local = qint64(size);
        if (qint64(size) > maxLocal) {
            local = minLocal + (qint64(size) - minLocal) % (m_usable - 4);
            if (local > maxLocal)
                local = minLocal;
        }
        const qint64 cellEnd = at + n + local + (local < qint64(size) ? 4 : 0);
        if (cellEnd > m_usable)
            return false;
        if (!order)
            return true;
        return local == qint64(size) && take(page + at + n, qint64(size), *order);
    }

    // An entry's record: its keys and the rowid it ends with.
    bool take(const unsigned char* record, qint64 length, EntryOrder& order)
    {
        quint64 headerSize = 0;
        int h = varint(record, length, &headerSize);
        if (h == 0 || qint64(headerSize) > length)
            return false;
        qint64 body = qint64(headerSize);
        size_t column = 0;
        Key& rowid = m_rowid;
        rowid.type = SQLITE_NULL;
        while (h < qint64(headerSize)) {
            quint64 type = 0;
            const int t = varint(record + h, qint64(headerSize) - h, &type);
            if (t == 0 || column > order.keyCount())
                return false;
            h += t;
            const qint64 bytes = type >= 12 ? qint64((type - 12) / 2) : ValueBytes[type];
            if (bytes < 0 || body + bytes > length)
                return false;
            value(record + body, type, bytes, column < order.keyCount() ? order.current()[column] : rowid);
            body += bytes;
            ++column;
        }
        if (column != order.keyCount() + 1 || rowid.type != SQLITE_INTEGER)
            return false;
        order.add(rowid.integer);
        return true;
    }

    static void value(const unsigned char* p, quint64 type, qint64 bytes, Key& key)
    {
        if (type == 0) {
            key.type = SQLITE_NULL;
        } else if (type <= 6) {
            qint64 v = qint8(p[0]); // sign-extended from the first byte
            for (qint64 i = 1; i < bytes; ++i)
                v = qint64(quint64(v) << 8) | p[i];
            key.type = SQLITE_INTEGER;
            key.integer = v;
        } else if (type == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | p[i];
            key.type = SQLITE_FLOAT;
            std::memcpy(&key.real, &bits, sizeof bits);
        } else if (type == 8 || type == 9) {
            key.type = SQLITE_INTEGER;
            key.integer = qint64(type) - 8;
        } else {
            key.type = type % 2 ? SQLITE_TEXT : SQLITE_BLOB;
            key.bytes.assign(reinterpret_cast<const char*>(p), size_t(bytes));
        }
    }

    sqlite3_file* m_file = nullptr;
    int m_pageSize = 0;
    int m_usable = 0;
    quint32 m_pages = 0;
    std::vector<std::vector<unsigned char>> m_buffers;
    Key m_rowid; // the rowid an entry ends with, as it is read
};

// --- what is read of the file -----------------------------------------------------------------

struct Tree {
    QString table;
    QString index; // as the engine names it; empty for the table's own tree
    quint32 root = 0;
    bool partial = false; // made with a condition: entries for some rows alone
    bool matched = false; // compared entry by entry with its table's rows
    std::vector<KeyColumn> keys;
};

Collation collationNamed(const QString& name, bool noCaseIsTextOrder)
{
    if (name.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
        return Collation::Binary;
    if (name.compare(QLatin1String(TextOrderName), Qt::CaseInsensitive) == 0)
        return Collation::TextOrder;
    if (name.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0)
        return noCaseIsTextOrder ? Collation::TextOrder : Collation::AsciiNoCase;
    if (name.compare(QLatin1String("RTRIM"), Qt::CaseInsensitive) == 0)
        return Collation::RightTrimmed;
    return Collation::Unknown;
}

// The trees of the named tables, each table's own first and then its indexes, as the engine
// names them; the key columns of the indexes to match.
std::vector<Tree> treesOf(sqlite3* db, const QString& path, const QStringList& tables, const QList<IndexName>& matched)
{
    QStringList names = tables;
    for (const IndexName& m : matched)
        if (!names.contains(m.table, Qt::CaseInsensitive))
            names.append(m.table);
    std::vector<Tree> trees;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master WHERE type IN "
                                "('table', 'index') AND rootpage > 0 AND tbl_name = ? COLLATE NOCASE "
                                "ORDER BY type DESC, rowid",
                                -1, &st, nullptr);
    for (const QString& table : names) {
        if (rc != SQLITE_OK)
            break;
        const QByteArray name = table.toUtf8();
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Tree tree;
            tree.table = columnText(st, 2);
            tree.root = quint32(sqlite3_column_int64(st, 3));
            if (columnText(st, 0) == QLatin1String("index")) {
                tree.index = columnText(st, 1);
                tree.partial = columnText(st, 4).contains(QLatin1String("WHERE"), Qt::CaseInsensitive);
                bool primary = false;
                const QString programName = programIndexName(tree.table, tree.index, &primary);
                tree.matched = std::any_of(matched.cbegin(), matched.cend(), [&](const IndexName& m) {
                    return m.table.compare(tree.table, Qt::CaseInsensitive) == 0
                        && m.index.compare(programName, Qt::CaseInsensitive) == 0;
                });
            }
            trees.push_back(tree);
        }
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        const Error error = isDamageCode(rc) ? damagedFile(path, QString::fromUtf8(sqlite3_errmsg(db)))
                                             : sqliteError(db, rc, path);
        sqlite3_finalize(st);
        throw error;
    }
    sqlite3_finalize(st);

    std::optional<bool> noCaseIsTextOrder; // asked only of a file that has such a key
    for (Tree& tree : trees) {
        if (!tree.matched || tree.partial) {
            tree.matched = false;
            continue;
        }
        // seqno, cid, name, desc, coll, key of each column of the entries.
        const QByteArray pragma = (QStringLiteral("PRAGMA index_xinfo(") + quoteName(tree.index) + u')').toUtf8();
        if (rc = sqlite3_prepare_v2(db, pragma.constData(), -1, &st, nullptr); rc != SQLITE_OK)
            throwSqlite(db, rc, path);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (sqlite3_column_int(st, 5) == 0)
                continue;
            // A key of an expression is not a column the rows can be read by.
            tree.matched = tree.matched && sqlite3_column_int(st, 1) >= 0;
            const QString collation = columnText(st, 4);
            if (!noCaseIsTextOrder && collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0)
                noCaseIsTextOrder = madeWithTextOrderAsNoCase(db);
            tree.keys.push_back({columnText(st, 2), sqlite3_column_int(st, 3) != 0,
                                 collationNamed(collation, noCaseIsTextOrder.value_or(false))});
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throwSqlite(db, rc, path);
        tree.matched = tree.matched && !tree.keys.empty();
    }
    return trees;
}

QString keyList(const std::vector<KeyColumn>& keys)
{
    QStringList names;
    for (const KeyColumn& k : keys)
        names.append(quoteName(k.name));
    return names.join(QStringLiteral(", "));
}

// The engine's own step through a matched index; its complaint at a damaged page, or empty.
QString stepThroughIndex(sqlite3* db, const QString& path, const Tree& index, EntryOrder& order)
{
    IndexWalk walk{order};
    const WalkFunction function(db, path, "velmora_entry_out_of_order", &walk);
    return stepThrough(db,
                       QStringLiteral("SELECT 1 FROM %1 INDEXED BY %2 WHERE velmora_entry_out_of_order(%3, rowid) LIMIT 1")
                           .arg(quoteName(index.table), quoteName(index.index), keyList(index.keys)),
                       path);
}

} // namespace

void checkPages(sqlite3* db, const QString& path, const QStringList& tables, const QList<IndexName>& matched)
{
    // Each page the walk reaches has its cells checked as it is read; only for the walk, as every
    // other read pays for that check too.
    exec(db, "PRAGMA cell_size_check = ON", path);
    struct Restore {
        sqlite3* db;
        bool inTransaction;
        ~Restore()
        {
            if (!inTransaction)
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "PRAGMA cell_size_check = OFF", nullptr, nullptr, nullptr);
        }
    } restore{db, !sqlite3_get_autocommit(db)};
    if (!restore.inTransaction)
        exec(db, "BEGIN", path);

    const std::vector<Tree> trees = treesOf(db, path, tables, matched);
    std::optional<IndexPages> pages;
    for (size_t t = 0; t < trees.size(); ++t) {
        const Tree& table = trees[t];
        if (!table.index.isEmpty())
            continue;
        // An index made with a condition cannot be stepped through whole by the engine, and holds
        // entries for some rows alone: it is passed over.
        std::vector<const Tree*> indexes;
        for (size_t i = t + 1; i < trees.size() && !trees[i].index.isEmpty(); ++i)
            if (!trees[i].partial)
                indexes.push_back(&trees[i]);

        // The table's own tree, row by row in the order of its pages, with the key columns of the
        // indexes matched with it.
        TableWalk rows;
        QStringList values{QStringLiteral("rowid")};
        for (const Tree* index : indexes) {
            if (!index->matched)
                continue;
            rows.matches.push_back({int(values.size()), index->keys.size(), 0});
            for (const KeyColumn& key : index->keys)
                values.append(quoteName(key.name));
        }
        {
            const WalkFunction function(db, path, "velmora_row_out_of_order", &rows);
            const QString problem = stepThrough(
                db,
                QStringLiteral("SELECT rowid FROM %1 NOT INDEXED WHERE velmora_row_out_of_order(%2) LIMIT 1")
                    .arg(quoteName(table.table), values.join(QStringLiteral(", "))),
                path, [](sqlite3_stmt* st) { return QStringLiteral("rowid %1 out of order").arg(sqlite3_column_int64(st, 0)); });
            if (!problem.isEmpty())
                throw damagedFile(path, table.table + QStringLiteral(": ") + problem);
        }
        if (indexes.empty())
            continue;

        // Each index holds one entry for each row, read from its pages; a matched one also holds
        // its entries in order, each the same as its row. Where the pages cannot tell, or find
        // it wrong, the engine's own step decides: for an index only counted, it steps through
        // the entries past all but the last, each page reached and its cells checked, without
        // reading a key, so that at most two come out (one where it holds exactly as many as the
        // table rows; an engine's count of an index counts the smallest index, whichever is
        // named). All those in one statement, as each statement costs its own preparing; only
        // after damage is each stepped through alone, to name the one that holds it.
        // Read from the file itself only while it holds everything this connection has done:
        // nothing is written before this check, unless it runs inside a transaction of its own.
        if (!pages)
            pages.emplace(restore.inTransaction ? nullptr : db);
        const auto entriesFor = [&](const Tree& index, sqlite3_int64 entries) {
            if (entries != rows.rows)
                throw damagedFile(path, QStringLiteral("%1: %2 entries for %3 rows").arg(index.index).arg(entries).arg(rows.rows));
        };
        const auto stepped = [&](const Tree& index, const QString& limit) {
            return QStringLiteral("(SELECT count(*) FROM (SELECT 1 FROM %1 INDEXED BY %2 %3))")
                .arg(quoteName(index.table), quoteName(index.index), limit);
        };
        const QString lastTwo = QStringLiteral("LIMIT 2 OFFSET %1").arg(std::max<sqlite3_int64>(rows.rows - 1, 0));
        QStringList walks;
        std::vector<const Tree*> walked;
        size_t match = 0;
        for (const Tree* index : indexes) {
            if (!index->matched) {
                if (pages->count(index->root) == rows.rows)
                    continue;
                walks.append(stepped(*index, lastTwo));
                walked.push_back(index);
                continue;
            }
            const quint64 fingerprint = rows.matches[match++].fingerprint;
            const auto sound = [&](const EntryOrder& order) {
                return !order.outOfOrder && order.entries == rows.rows && order.fingerprint == fingerprint;
            };
            EntryOrder read(index->keys);
            if (pages->read(index->root, read) && sound(read))
                continue;
            EntryOrder step(index->keys);
            if (const QString damage = stepThroughIndex(db, path, *index, step); !damage.isEmpty())
                throw damagedFile(path, index->index + QStringLiteral(": ") + damage);
            if (step.outOfOrder)
                throw damagedFile(path, QStringLiteral("%1: the entry of row %2 out of order")
                                            .arg(index->index)
                                            .arg(step.outOfOrderRowid));
            entriesFor(*index, step.entries);
            if (!sound(step))
                throw damagedFile(path, index->index + QStringLiteral(": entries that differ from the rows"));
        }
        if (walked.empty())
            continue;
        std::vector<sqlite3_int64> found;
        const QString problem =
            stepThrough(db, QStringLiteral("SELECT ") + walks.join(QStringLiteral(", ")), path, [&](sqlite3_stmt* st) {
                for (int c = 0; c < int(walked.size()); ++c)
                    found.push_back(sqlite3_column_int64(st, c));
                return QString();
            });
        if (!problem.isEmpty()) {
            for (size_t c = 0; c < walked.size(); ++c) {
                const QString alone = stepThrough(db, QStringLiteral("SELECT ") + walks.at(qsizetype(c)), path);
                if (!alone.isEmpty())
                    throw damagedFile(path, walked[c]->index + QStringLiteral(": ") + alone);
            }
            throw damagedFile(path, table.table);
        }
        for (size_t c = 0; c < walked.size(); ++c) {
            if (found[c] == (rows.rows > 0 ? 1 : 0))
                continue;
            sqlite3_int64 all = 0;
            stepThrough(db, QStringLiteral("SELECT ") + stepped(*walked[c], QStringLiteral("LIMIT -1")), path,
                        [&](sqlite3_stmt* st) {
                            all = sqlite3_column_int64(st, 0);
                            return QString();
                        });
            entriesFor(*walked[c], all);
        }
    }
}

} // namespace velmora::db::detail
