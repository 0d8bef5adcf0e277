// What an open reads of a file before it writes anything into it: the pages of some tables and of
// their indexes, the order of each table's rows and of each index's entries on its pages, the
// number of entries of each index, and for some indexes every entry against its row. A search
// through an index whose entries lie out of order, or differ from the rows, misses rows that are
// there: an open that deleted what such a search did not find would lose them.
#include "platform/db/DatabaseImpl.h"
#include "platform/db/FileFormat.h"
#include "platform/db/Schema.h"
#include "platform/db/TextOrder.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
// lives for one statement; `State::step(count, values)` is true where the walk is to stop. Each
// has a name of its own: the engine refuses to change or drop a function while another statement
// of the connection is under way (a walk at the first use of a table may come in the middle of a
// list), and one it could not drop then outlives the walk, calling nothing.
class WalkFunction {
public:
    template <class State>
    WalkFunction(sqlite3* db, const QString& path, State* state)
        : m_db(db), m_name(QByteArrayLiteral("velmora_walk_") + QByteArray::number(++s_made)), m_state(new Call)
    {
        m_state->state = state;
        m_state->step = [](void* walk, int count, sqlite3_value** values) {
            return static_cast<State*>(walk)->step(count, values);
        };
        const auto call = [](sqlite3_context* context, int count, sqlite3_value** values) {
            const Call* c = static_cast<const Call*>(sqlite3_user_data(context));
            sqlite3_result_int(context, c->state && c->step(c->state, count, values) ? 1 : 0);
        };
        if (const int rc = sqlite3_create_function_v2(db, m_name.constData(), -1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                                      m_state, call, nullptr, nullptr,
                                                      [](void* c) { delete static_cast<Call*>(c); });
            rc != SQLITE_OK)
            throw sqliteError(db, rc, path);
    }
    ~WalkFunction()
    {
        m_state->state = nullptr;
        sqlite3_create_function_v2(m_db, m_name.constData(), -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    WalkFunction(const WalkFunction&) = delete;
    WalkFunction& operator=(const WalkFunction&) = delete;

    QString name() const { return QString::fromLatin1(m_name); }

private:
    // Dropped by the engine with the function.
    struct Call {
        void* state = nullptr;
        bool (*step)(void*, int, sqlite3_value**) = nullptr;
    };
    static inline std::atomic<quint64> s_made{0};
    sqlite3* m_db;
    QByteArray m_name;
    Call* m_state;
};

// --- a value of an index's key ----------------------------------------------------------------

// A text or blob is where it was read: in a page read from the file, which stays as it is until the
// next entry has been compared with it, or in the key's own copy of what the engine handed over.
struct Key {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string_view bytes;
    std::string copied;

    void take(sqlite3_value* v)
    {
        type = sqlite3_value_type(v);
        if (type == SQLITE_INTEGER) {
            integer = sqlite3_value_int64(v);
        } else if (type == SQLITE_FLOAT) {
            real = sqlite3_value_double(v);
        } else if (type == SQLITE_TEXT) {
            copied.assign(reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v)));
            bytes = copied;
        } else if (type == SQLITE_BLOB) {
            const int n = sqlite3_value_bytes(v);
            copied.assign(n > 0 ? static_cast<const char*>(sqlite3_value_blob(v)) : "", size_t(n));
            bytes = copied;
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

constexpr quint64 NullTerm = 0x2545f4914f6cdd1dull;

// A value as a number for the fingerprint: an integer as itself (and a whole number held as a
// real in one tree and as an integer in the other the same), anything else hashed.
quint64 realTerm(double real)
{
    if (real >= -9.2e18 && real <= 9.2e18 && double(qint64(real)) == real)
        return quint64(qint64(real));
    quint64 bits = 0;
    std::memcpy(&bits, &real, sizeof bits);
    return mix(bits ^ 0x5851f42d4c957f2dull);
}

quint64 bytesTerm(const char* bytes, size_t size, int type)
{
    quint64 h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ uchar(bytes[i])) * 0x100000001b3ull;
    return mix(h ^ quint64(size) ^ quint64(type));
}

quint64 keyTerm(const Key& k)
{
    switch (k.type) {
    case SQLITE_INTEGER:
        return quint64(k.integer);
    case SQLITE_FLOAT:
        return realTerm(k.real);
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return bytesTerm(k.bytes.data(), k.bytes.size(), k.type);
    default:
        return NullTerm;
    }
}

// The same, of a value the engine hands over, without a copy.
quint64 valueTerm(sqlite3_value* v)
{
    switch (const int type = sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return quint64(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return realTerm(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return bytesTerm(text, size_t(sqlite3_value_bytes(v)), type);
    }
    case SQLITE_BLOB: {
        const int n = sqlite3_value_bytes(v);
        return bytesTerm(n > 0 ? static_cast<const char*>(sqlite3_value_blob(v)) : "", size_t(n), type);
    }
    default:
        return NullTerm;
    }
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

int compareBytes(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    const int r = n > 0 ? std::memcmp(a.data(), b.data(), n) : 0;
    return r != 0 ? r : threeWay(a.size(), b.size());
}

int compareText(std::string_view a, std::string_view b, Collation collation)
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
        const auto trimmed = [](std::string_view s) { return s.substr(0, s.find_last_not_of(' ') + 1); };
        return compareBytes(trimmed(a), trimmed(b));
    }
    case Collation::Binary:
    case Collation::Unknown:
        break;
    }
    return compareBytes(a, b);
}

[[gnu::noinline]] int compareKeys(const Key& a, const Key& b, Collation collation)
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
    int column = -1; // among the table's columns
};

// An index's entries in the order its pages hold them: each must come after the one before, as
// the engine orders them (a key column of a text order this layer does not know is not judged),
// and, when asked, their fingerprint, to be compared with the rows'.
class EntryOrder {
public:
    EntryOrder(const std::vector<KeyColumn>& keys, bool fingerprinted)
        : m_values(2 * keys.size()), m_now(m_values.data()), m_before(m_values.data() + keys.size()),
          m_fingerprinted(fingerprinted)
    {
        for (const KeyColumn& key : keys)
            m_keys.push_back({key.collation, key.descending});
    }

    EntryOrder(const EntryOrder&) = delete;
    EntryOrder& operator=(const EntryOrder&) = delete;

    // The entry's key values, to be filled before add().
    Key* current() { return m_now; }
    size_t keyCount() const { return m_keys.size(); }

    // Takes the entry whose keys current() holds; false when it comes before the one before.
    [[gnu::always_inline]] bool add(sqlite3_int64 rowid)
    {
        if (m_fingerprinted)
            fingerprint += entryHash(rowid, m_now, m_keys.size());
        bool inOrder = true;
        if (entries > 0) {
            int order = 0;
            for (size_t i = 0; i < m_keys.size() && order == 0; ++i) {
                const Rule rule = m_keys[i];
                if (rule.collation == Collation::Unknown)
                    break;
                // Most keys are a number, Null or a text beside one of the same kind; the
                // comparison of any other pair is a call of its own, which keeps this one small.
                const Key& a = m_before[i];
                const Key& b = m_now[i];
                if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER)
                    order = threeWay(a.integer, b.integer);
                else if (a.type == SQLITE_NULL && b.type == SQLITE_NULL)
                    order = 0;
                else if (a.type == SQLITE_TEXT && b.type == SQLITE_TEXT && rule.collation == Collation::TextOrder)
                    order = compareTextUtf8(a.bytes.data(), int(a.bytes.size()), b.bytes.data(), int(b.bytes.size()));
                else
                    order = compareKeys(a, b, rule.collation);
                if (rule.descending)
                    order = -order;
            }
            inOrder = order < 0 || (order == 0 && m_previousRowid < rowid);
        }
        ++entries;
        std::swap(m_now, m_before);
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
    struct Rule {
        Collation collation;
        bool descending;
    };
    std::vector<Rule> m_keys;
    std::vector<Key> m_values; // this entry's and the one before's, by turns
    Key* m_now;
    Key* m_before;
    bool m_fingerprinted;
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
        int first = 0; // the first of its columns among the walk's values (the rowid the 0th)
        size_t keys = 0;
        quint64 fingerprint = 0;
    };
    std::vector<Match> matches;

    // Takes a row, `term(v)` giving the term of the walk's value v; true where the row comes
    // after one of a rowid as great.
    template <class Term>
    bool add(sqlite3_int64 rowid, const Term& term)
    {
        const bool outOfOrder = lastRowid && rowid <= *lastRowid;
        lastRowid = rowid;
        ++rows;
        for (Match& m : matches) {
            quint64 h = entryStart(rowid);
            for (size_t i = 0; i < m.keys; ++i)
                h = entryNext(h, term(size_t(m.first) + i), i);
            m.fingerprint += mix(h);
        }
        return outOfOrder;
    }

    // Forgets the rows taken, for a walk again from the start.
    void restart()
    {
        lastRowid.reset();
        rows = 0;
        for (Match& m : matches)
            m.fingerprint = 0;
    }

    // The engine's step through the table, the rowid and the key columns handed to the function.
    bool step(int, sqlite3_value** values)
    {
        return add(sqlite3_value_int64(values[0]), [values](size_t v) { return valueTerm(values[v]); });
    }
};

// Where a table's records hold the values of a walk through it: for each value after the rowid,
// the column of the record, or -1 for a column that is the rowid itself (an INTEGER PRIMARY KEY,
// which its record holds as Null). Not known for a table of columns its records do not all hold
// (computed ones).
struct RowLayout {
    bool known = false;
    std::vector<int> columns; // the walk's values; the 0th the rowid
};

// --- a table or an index read straight from the file's pages -----------------------------------

// The bytes of a record's value of each serial type below 12 (from 12 on, a text or blob of
// (type - 12) / 2 bytes); 10 and 11 are no type.
constexpr std::array<qint64, 12> ValueBytes{0, 1, 2, 3, 4, 6, 8, 8, 0, 0, -1, -1};

// A varint of the file format at `p`, at most `room` bytes; its length, 0 when it does not fit.
[[gnu::always_inline]] inline int varint(const unsigned char* p, qint64 room, quint64* value)
{
    if (room > 0 && p[0] < 0x80) { // most are of one byte
        *value = p[0];
        return 1;
    }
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

// A record's integer of serial type 1 to 6, of `bytes` bytes.
qint64 recordInteger(const unsigned char* p, qint64 bytes)
{
    // Most are of one or two bytes (an athlete's or a team's number, a rowid).
    if (bytes == 1)
        return qint8(p[0]);
    if (bytes == 2)
        return qint16(quint16(p[0]) << 8 | p[1]);
    qint64 v = qint8(p[0]); // sign-extended from the first byte
    for (qint64 i = 1; i < bytes; ++i)
        v = qint64(quint64(v) << 8) | p[i];
    return v;
}

// A record's real (serial type 7); the engine reads one that is no number as Null.
std::optional<double> recordReal(const unsigned char* p)
{
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | p[i];
    double real = 0;
    std::memcpy(&real, &bits, sizeof real);
    if (std::isnan(real))
        return std::nullopt;
    return real;
}

// Reads a table's or an index's b-tree from the file through the engine's own descriptor
// (reading no page the engine is changing: the walk holds its read lock), in the order of its
// pages, as the engine's step through it hands the rows or entries out, without the cost of a
// step per row. Each page is checked as the engine checks a page it reads for a walk (its header,
// its cells inside it, its free space); an index's entries are only counted, or also taken one by
// one; a table's rows each with its rowid and the values a walk takes of it. It reads only what
// it knows for sure (a file kept with a rollback journal, in UTF-8, each row or entry taken whole
// on its page); on anything else, damage included, it says it cannot tell, and the engine's own
// step decides and names what it finds.
class TreePages {
public:
    // Reads nothing without `db` (it then cannot tell).
    explicit TreePages(sqlite3* db)
    {
        if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK || !m_file
            || !m_file->pMethods)
            return;
        unsigned char header[100];
        sqlite3_int64 size = 0;
        if (m_file->pMethods->xRead(m_file, header, 100, 0) != SQLITE_OK
            || m_file->pMethods->xFileSize(m_file, &size) != SQLITE_OK)
            return;
        const int pageSize = int(headerPageSize(header));
        const bool rollbackJournal = header[18] == 1 && header[19] == 1;
        const bool utf8 = be32(header + 56) == 1;
        if (!rollbackJournal || !utf8 || pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || header[20] > 32)
            return;
        m_pageSize = pageSize;
        m_usable = m_pageSize - header[20];
        m_maxLocal = qint64(m_usable - 12) * 64 / 255 - 23;
        m_minLocal = qint64(m_usable - 12) * 32 / 255 - 23;
        m_pages = quint32(size / m_pageSize);
        // The engine reads no page past the count of its header, where that is kept up to date.
        if (const quint32 counted = headerPageCount(header); counted > 0)
            m_pages = std::min(m_pages, counted);
    }

    // The number of entries under `root`; nothing when it cannot tell.
    std::optional<sqlite3_int64> count(quint32 root)
    {
        sqlite3_int64 entries = 0;
        if (!walk(root, 0, nullptr, &entries))
            return std::nullopt;
        return entries;
    }
    // Whether it reads the file's pages at all.
    bool readable() const { return m_pageSize > 0; }
    // How many pages the table under `root` holds, where it has one level or two; a number past
    // any other where it is deeper; nothing when its pages cannot tell.
    std::optional<int> tablePages(quint32 root)
    {
        Cells cells;
        const unsigned char* top = page(root, 0, true, cells);
        if (!top)
            return std::nullopt;
        if (cells.leaf)
            return 1;
        const int first = cells.at(top, 0, m_usable);
        Cells child;
        if (first < 0 || !page(be32(top + first), 1, true, child))
            return std::nullopt;
        return child.leaf ? cells.count + 2 : std::numeric_limits<int>::max();
    }
    // Hands each entry under `root` to `order` in the order of the pages; false when it cannot tell.
    bool read(quint32 root, EntryOrder& order)
    {
        sqlite3_int64 entries = 0;
        return walk(root, 0, &order, &entries);
    }
    // Hands each row of the table under `root` to `rows` in the order of the pages, its values
    // where `layout` says; false when it cannot tell, a row that comes after one of a rowid as
    // great included.
    bool readTable(quint32 root, const RowLayout& layout, TableWalk& rows)
    {
        if (!layout.known)
            return false;
        const int last = *std::max_element(layout.columns.cbegin(), layout.columns.cend());
        m_wanted.assign(size_t(last + 1), 0);
        for (const int column : layout.columns)
            if (column >= 0)
                m_wanted[size_t(column)] = 1;
        m_terms.assign(m_wanted.size(), 0);
        return walkTable(root, 0, layout, rows);
    }

private:
    static constexpr int MaxDepth = 20; // the engine builds no deeper tree

    // Where a page's cells are.
    struct Cells {
        bool leaf = false;
        int count = 0;
        int pointers = 0; // where the cell pointers start
        int first = 0;    // where the first cell can start

        // Where cell `i` starts; -1 outside the page.
        int at(const unsigned char* page, int i, int usable) const
        {
            const int at = int(be16(page + pointers + 2 * i));
            return at < first || at > usable - (leaf ? 4 : 5) ? -1 : at;
        }
    };

    // Page `number` at `depth` of a tree, of a table or an index, as the engine takes it for a
    // walk (its kind, its count of cells, its free space, and no page under the root without
    // cells); nothing when it cannot tell.
    const unsigned char* page(quint32 number, int depth, bool table, Cells& cells)
    {
        if (m_pageSize == 0 || depth >= MaxDepth || number < 2 || number > m_pages)
            return nullptr;
        const unsigned char* page = read(number, depth);
        if (!page)
            return nullptr;
        cells.leaf = page[0] == (table ? 0x0d : 0x0a);
        if (!cells.leaf && page[0] != (table ? 0x05 : 0x02))
            return nullptr;
        cells.count = int(be16(page + 3));
        cells.pointers = cells.leaf ? 8 : 12;
        cells.first = cells.pointers + 2 * cells.count;
        if (cells.count > (m_pageSize - 8) / 6 || (cells.count == 0 && (depth > 0 || !cells.leaf)))
            return nullptr;
        if (cells.first > m_usable || !freeSpaceSound(page, cells.first))
            return nullptr;
        return page;
    }

    // Page `number` of the file. A walk through a tree reads its pages mostly in the order of the
    // file, among those of the other trees of its table: a page read just past one read before is
    // read with the pages after it, in one read that costs about what the read of one page does,
    // and each page stays while the walk goes on (the pages above the one being read are still in
    // use), up to a size; past it a page is read alone, into the buffer of its depth.
    const unsigned char* read(quint32 number, int depth)
    {
        if (const auto found = m_read.find(number); found != m_read.end())
            return found->second;
        if (m_bytesKept < MostBytesKept) {
            const quint32 runPages = quint32(std::max(1, RunBytes / m_pageSize));
            const bool onward = m_lastRead > 0 && number > m_lastRead && number - m_lastRead <= runPages;
            quint32 pages = onward ? std::min(runPages, m_pages - number + 1) : 1;
            // Up to the first page already kept.
            for (quint32 p = 1; p < pages; ++p)
                if (m_read.contains(number + p))
                    pages = p;
            m_lastRead = number + pages - 1;
            const size_t bytes = size_t(pages) * size_t(m_pageSize);
            auto buffer = std::make_unique_for_overwrite<unsigned char[]>(bytes);
            if (m_file->pMethods->xRead(m_file, buffer.get(), int(bytes), sqlite3_int64(number - 1) * m_pageSize)
                != SQLITE_OK)
                return nullptr;
            for (quint32 p = 0; p < pages; ++p)
                m_read.emplace(number + p, buffer.get() + size_t(p) * size_t(m_pageSize));
            m_bytesKept += bytes;
            return m_kept.emplace_back(std::move(buffer)).get();
        }
        m_buffers.resize(MaxDepth);
        std::vector<unsigned char>& buffer = m_buffers[size_t(depth)];
        buffer.resize(size_t(m_pageSize));
        if (m_file->pMethods->xRead(m_file, buffer.data(), m_pageSize, sqlite3_int64(number - 1) * m_pageSize)
            != SQLITE_OK)
            return nullptr;
        return buffer.data();
    }

    bool walk(quint32 number, int depth, EntryOrder* order, sqlite3_int64* entries)
    {
        Cells cells;
        const unsigned char* page = this->page(number, depth, false, cells);
        if (!page)
            return false;
        for (int i = 0; i < cells.count; ++i) {
            int at = cells.at(page, i, m_usable);
            if (at < 0)
                return false;
            if (!cells.leaf) {
                if (!walk(be32(page + at), depth + 1, order, entries))
                    return false;
                at += 4;
            }
            if (!entry(page, at, order))
                return false;
            ++*entries;
        }
        return cells.leaf || walk(be32(page + 8), depth + 1, order, entries);
    }

    bool walkTable(quint32 number, int depth, const RowLayout& layout, TableWalk& rows)
    {
        Cells cells;
        const unsigned char* page = this->page(number, depth, true, cells);
        if (!page)
            return false;
        for (int i = 0; i < cells.count; ++i) {
            const int at = cells.at(page, i, m_usable);
            if (at < 0)
                return false;
            if (cells.leaf) {
                if (!row(page, at, layout, rows))
                    return false;
                continue;
            }
            // A child's page and the greatest rowid under it, which a walk does not read.
            quint64 greatest = 0;
            if (varint(page + at + 4, m_usable - at - 4, &greatest) == 0
                || !walkTable(be32(page + at), depth + 1, layout, rows))
                return false;
        }
        return cells.leaf || walkTable(be32(page + 8), depth + 1, layout, rows);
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
        qint64 local = qint64(size);
        if (qint64(size) > m_maxLocal) {
            local = m_minLocal + (qint64(size) - m_minLocal) % (m_usable - 4);
            if (local > m_maxLocal)
                local = m_minLocal;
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
        const qint64 end = qint64(headerSize);
        qint64 body = end;
        // Its keys, and then the rowid as the last of its values.
        const auto next = [&](quint64& type, qint64& bytes) {
            const int t = h < end ? varint(record + h, end - h, &type) : 0;
            if (t == 0)
                return false;
            h += t;
            bytes = type >= 12 ? qint64((type - 12) / 2) : ValueBytes[type];
            return bytes >= 0 && body + bytes <= length;
        };
        quint64 type = 0;
        qint64 bytes = 0;
        Key* keys = order.current();
        for (size_t column = 0, count = order.keyCount(); column < count; ++column) {
            if (!next(type, bytes))
                return false;
            value(record + body, type, bytes, keys[column]);
            body += bytes;
        }
        // A rowid is an integer, the record's last value.
        if (!next(type, bytes) || type == 0 || type == 7 || type >= 10 || h != end)
            return false;
        order.add(type >= 8 ? qint64(type) - 8 : recordInteger(record + body, bytes));
        return true;
    }

    [[gnu::always_inline]] static void value(const unsigned char* p, quint64 type, qint64 bytes, Key& key)
    {
        if (type == 0) {
            key.type = SQLITE_NULL;
        } else if (type <= 6) {
            key.type = SQLITE_INTEGER;
            key.integer = recordInteger(p, bytes);
        } else if (type == 7) {
            const std::optional<double> real = recordReal(p);
            key.type = real ? SQLITE_FLOAT : SQLITE_NULL;
            key.real = real.value_or(0);
        } else if (type == 8 || type == 9) {
            key.type = SQLITE_INTEGER;
            key.integer = qint64(type) - 8;
        } else {
            key.type = type % 2 ? SQLITE_TEXT : SQLITE_BLOB;
            key.bytes = std::string_view(reinterpret_cast<const char*>(p), size_t(bytes));
        }
    }

    // One cell's row of a table, whole on the page, handed to `rows` with its values.
    bool row(const unsigned char* page, int at, const RowLayout& layout, TableWalk& rows)
    {
        quint64 size = 0;
        quint64 rowid = 0;
        // The engine takes a size of nine bytes otherwise than a rowid of nine.
        const int n = varint(page + at, m_usable - at, &size);
        const int k = n == 0 || n == 9 ? 0 : varint(page + at + n, m_usable - at - n, &rowid);
        // A row longer than a page holds goes on in pages of its own.
        if (k == 0 || size > quint64(m_usable - 35) || at + std::max<qint64>(n + k + qint64(size), 4) > m_usable)
            return false;
        if (!record(page + at + n + k, qint64(size)))
            return false;
        const sqlite3_int64 id = sqlite3_int64(rowid);
        return !rows.add(id, [&](size_t v) {
            const int column = layout.columns[v];
            return column < 0 ? quint64(id) : m_terms[size_t(column)];
        });
    }

    // A row's record, the terms of its wanted columns into m_terms; false where the engine would
    // find fault with what it reads of it (its header as far as the last wanted column), where a
    // wanted column is not in it (it would take the column's default) or where a value could read
    // otherwise through the engine.
    bool record(const unsigned char* record, qint64 length)
    {
        quint64 headerSize = 0;
        int h = varint(record, length, &headerSize);
        if (h == 0 || qint64(headerSize) > length)
            return false;
        qint64 body = qint64(headerSize);
        size_t column = 0;
        for (; column < m_wanted.size() && h < qint64(headerSize); ++column) {
            quint64 type = 0;
            const int t = varint(record + h, qint64(headerSize) - h, &type);
            if (t == 0 || type == 10 || type == 11)
                return false;
            h += t;
            const qint64 bytes = type >= 12 ? qint64((type - 12) / 2) : ValueBytes[type];
            if (bytes > length - body)
                return false;
            if (m_wanted[column] && !term(record + body, type, bytes, m_terms[column]))
                return false;
            body += bytes;
        }
        // A header read to its end accounts for the whole record.
        return column == m_wanted.size() && (h < qint64(headerSize) || body == length);
    }

    // The term of a record's value as the engine hands it to a walk.
    static bool term(const unsigned char* p, quint64 type, qint64 bytes, quint64& term)
    {
        // A whole number beyond a real's exact range would read otherwise from a column of reals.
        constexpr qint64 Exact = qint64(1) << 53;
        if (type == 0) {
            term = NullTerm;
        } else if (type <= 6) {
            const qint64 integer = recordInteger(p, bytes);
            if (integer > Exact || integer < -Exact)
                return false;
            term = quint64(integer);
        } else if (type == 7) {
            const std::optional<double> real = recordReal(p);
            term = real ? realTerm(*real) : NullTerm;
        } else if (type == 8 || type == 9) {
            term = type - 8;
        } else {
            term = bytesTerm(reinterpret_cast<const char*>(p), size_t(bytes), type % 2 ? SQLITE_TEXT : SQLITE_BLOB);
        }
        return true;
    }

    sqlite3_file* m_file = nullptr;
    int m_pageSize = 0;
    int m_usable = 0;
    qint64 m_maxLocal = 0; // the most of an index entry kept on its page
    qint64 m_minLocal = 0;
    quint32 m_pages = 0;
    // The pages read, each where it is kept; the most read at once, and the most kept.
    static constexpr int RunBytes = 64 * 1024;
    static constexpr size_t MostBytesKept = 32 * 1024 * 1024;
    std::unordered_map<quint32, const unsigned char*> m_read;
    std::vector<std::unique_ptr<unsigned char[]>> m_kept;
    size_t m_bytesKept = 0;
    quint32 m_lastRead = 0; // the last page of the last read
    std::vector<std::vector<unsigned char>> m_buffers;
    std::vector<char> m_wanted; // the columns of a table's records a walk takes, up to the last
    std::vector<quint64> m_terms; // their terms, of the row being read
};

// --- what is read of the file -----------------------------------------------------------------

// The most pages of a table whose indexes an open reads, beside those it matches with their rows:
// reading a table and its indexes costs about a page's reading for each of their pages, and the
// open stays within a little more than what it cannot do without.
constexpr int PagesReadAtOpen = 16;

struct Tree {
    QString table;
    QString index; // as the engine names it; empty for the table's own tree
    quint32 root = 0;
    bool partial = false; // made with a condition: entries for some rows alone
    bool ordered = false; // its keys are columns of the table: its entries are read in order
    bool matched = false; // also compared entry by entry with its table's rows
    std::vector<KeyColumn> keys;
};

Collation collationNamed(QAnyStringView name, bool noCaseIsTextOrder)
{
    if (QAnyStringView::compare(name, QLatin1StringView("BINARY"), Qt::CaseInsensitive) == 0)
        return Collation::Binary;
    if (QAnyStringView::compare(name, QLatin1StringView(TextOrderName), Qt::CaseInsensitive) == 0)
        return Collation::TextOrder;
    if (QAnyStringView::compare(name, QLatin1StringView("NOCASE"), Qt::CaseInsensitive) == 0)
        return noCaseIsTextOrder ? Collation::TextOrder : Collation::AsciiNoCase;
    if (QAnyStringView::compare(name, QLatin1StringView("RTRIM"), Qt::CaseInsensitive) == 0)
        return Collation::RightTrimmed;
    return Collation::Unknown;
}

// The trees of the named tables, each table's own first and then its indexes, as the engine
// names them in `schema`; the key columns of the indexes, and which of them to match.
std::vector<Tree> treesOf(sqlite3* db, const QString& path, const std::vector<SchemaObject>& schema,
                          const QStringList& tables, const QList<IndexName>& matched)
{
    QStringList names = tables;
    for (const IndexName& m : matched)
        if (!names.contains(m.table, Qt::CaseInsensitive))
            names.append(m.table);
    // As the schema names them; another spelling is looked for among the names themselves.
    QHash<QString, qsizetype> places;
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        places.insert(names.at(i), i);
    const auto placeOf = [&](const QString& table) {
        if (const auto it = places.constFind(table); it != places.constEnd())
            return *it;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names.at(i).compare(table, Qt::CaseInsensitive) == 0)
                return i;
        return qsizetype(-1);
    };
    struct Found {
        Tree tree;
        const QString* sql = nullptr;
    };
    std::vector<std::vector<Found>> found(size_t(names.size()));
    for (const SchemaObject& o : schema) {
        if (o.kind == SchemaObject::Other || o.root == 0)
            continue;
        const qsizetype place = placeOf(o.table);
        if (place < 0)
            continue;
        Found f;
        f.tree.table = o.table;
        f.tree.root = o.root;
        if (o.kind == SchemaObject::Index) {
            f.tree.index = o.name;
            f.sql = &o.sql;
            bool primary = false;
            const QString programName = programIndexName(f.tree.table, f.tree.index, &primary);
            f.tree.matched = std::any_of(matched.cbegin(), matched.cend(), [&](const IndexName& m) {
                return m.table.compare(f.tree.table, Qt::CaseInsensitive) == 0
                    && m.index.compare(programName, Qt::CaseInsensitive) == 0;
            });
        }
        // Its own tree before its indexes, each as it was made.
        std::vector<Found>& ofTable = found[size_t(place)];
        ofTable.insert(f.tree.index.isEmpty() ? ofTable.begin() : ofTable.end(), std::move(f));
    }

    std::vector<Tree> trees;
    std::optional<bool> noCaseIsTextOrder; // asked only of a file that has such a key
    const auto collationOf = [&](QAnyStringView collation) {
        if (!noCaseIsTextOrder && QAnyStringView::compare(collation, QLatin1StringView("NOCASE"), Qt::CaseInsensitive) == 0)
            noCaseIsTextOrder = madeWithTextOrderAsNoCase(db);
        return collationNamed(collation, noCaseIsTextOrder.value_or(false));
    };
    for (std::vector<Found>& ofTable : found) {
        for (Found& f : ofTable) {
            Tree& tree = f.tree;
            // An index the layer made has each key in the text order of its column; the keys of
            // a matched one are also placed among the table's columns, which the engine tells.
            const std::optional<QStringList> plain = tree.index.isEmpty() || tree.matched
                                                         ? std::nullopt
                                                         : plainIndexColumns(*f.sql, tree.table, tree.index);
            tree.partial = !tree.index.isEmpty() && !plain && f.sql->contains(QLatin1String("WHERE"), Qt::CaseInsensitive);
            if (tree.index.isEmpty() || tree.partial) {
                tree.matched = false;
                trees.push_back(std::move(tree));
                continue;
            }
            tree.ordered = true;
            if (plain) {
                const QByteArray table = tree.table.toUtf8();
                for (const QString& column : *plain) {
                    const char* collation = nullptr;
                    if (sqlite3_table_column_metadata(db, "main", table.constData(), column.toUtf8().constData(),
                                                      nullptr, &collation, nullptr, nullptr, nullptr)
                            != SQLITE_OK
                        || !collation) {
                        tree.keys.clear();
                        break;
                    }
                    tree.keys.push_back({column, false, collationOf(QUtf8StringView(collation)), -1});
                }
                if (!tree.keys.empty()) {
                    trees.push_back(std::move(tree));
                    continue;
                }
            }
            // seqno, cid, name, desc, coll, key of each column of the entries.
            sqlite3_stmt* st = nullptr;
            const QByteArray pragma = (QStringLiteral("PRAGMA index_xinfo(") + quoteName(tree.index) + u')').toUtf8();
            int rc = sqlite3_prepare_v2(db, pragma.constData(), -1, &st, nullptr);
            if (rc != SQLITE_OK)
                throwSqlite(db, rc, path);
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                if (sqlite3_column_int(st, 5) == 0)
                    continue;
                // A key of an expression is not a column the rows can be read by.
                tree.ordered = tree.ordered && sqlite3_column_int(st, 1) >= 0;
                tree.keys.push_back({columnText(st, 2), sqlite3_column_int(st, 3) != 0, collationOf(columnText(st, 4)),
                                     sqlite3_column_int(st, 1)});
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                throwSqlite(db, rc, path);
            tree.ordered = tree.ordered && !tree.keys.empty();
            tree.matched = tree.matched && tree.ordered;
            trees.push_back(std::move(tree));
        }
    }
    return trees;
}

// Where the records of `table` hold the columns of a walk through it (`columns`, the 0th the rowid).
RowLayout rowLayout(sqlite3* db, const QString& path, const QString& table, std::vector<int> columns)
{
    const auto prepare = [&](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        if (const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr); rc != SQLITE_OK)
            throwSqlite(db, rc, path);
        return st;
    };
    // cid, name, type, notnull, dflt_value, pk, hidden: a computed column is not in every record.
    sqlite3_stmt* st = prepare(QStringLiteral("PRAGMA table_xinfo(") + quoteName(table) + u')');
    bool computed = false;
    int keys = 0;
    int key = -1;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        computed = computed || sqlite3_column_int(st, 6) != 0;
        if (sqlite3_column_int(st, 5) > 0) {
            ++keys;
            key = sqlite3_column_int(st, 0);
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE || computed)
        return {};
    // A primary key of one column that the engine keeps in no index of its own is the rowid,
    // which the records hold as Null.
    if (keys == 1 && std::find(columns.cbegin() + 1, columns.cend(), key) != columns.cend()) {
        st = prepare(QStringLiteral("SELECT 1 FROM pragma_index_list(%1) WHERE origin = 'pk'").arg(quoteText(table)));
        rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc == SQLITE_DONE)
            std::replace(columns.begin() + 1, columns.end(), key, -1);
        else if (rc != SQLITE_ROW)
            return {};
    }
    return {true, std::move(columns)};
}

QString keyList(const std::vector<KeyColumn>& keys)
{
    QStringList names;
    for (const KeyColumn& k : keys)
        names.append(quoteName(k.name));
    return names.join(QStringLiteral(", "));
}

// The engine's own step through an index read in order; its complaint at a damaged page, or empty.
QString stepThroughIndex(sqlite3* db, const QString& path, const Tree& index, EntryOrder& order)
{
    IndexWalk walk{order};
    const WalkFunction function(db, path, &walk);
    return stepThrough(db,
                       QStringLiteral("SELECT 1 FROM %1 INDEXED BY %2 WHERE %3(%4, rowid) LIMIT 1")
                           .arg(quoteName(index.table), quoteName(index.index), function.name(), keyList(index.keys)),
                       path);
}

} // namespace

QStringList checkPages(sqlite3* db, const QString& path, const std::function<const std::vector<SchemaObject>&()>& schema,
                       const QStringList& tables, const QList<IndexName>& matched, const QStringList& leftWhenLarge)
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
    // The read lock, held to the end, before the pages are read straight from the file; the schema
    // as it is under it (one another computer changed is read again).
    if (const QString damage = stepThrough(db, QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"), path);
        !damage.isEmpty())
        throw damagedFile(path, damage);
    const std::vector<Tree> trees = treesOf(db, path, schema(), tables, matched);
    std::optional<TreePages> pages;
    QStringList left;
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
        // indexes matched with it: read from its pages, or where those cannot tell, by the engine's
        // own walk, which decides and names what it finds. Read from the file itself only while it
        // holds everything this connection has done: nothing is written before this check, unless
        // it runs inside a transaction of its own.
        TableWalk rows;
        QStringList values{QStringLiteral("rowid")};
        std::vector<int> columns{-1};
        for (const Tree* index : indexes) {
            if (!index->matched)
                continue;
            rows.matches.push_back({int(values.size()), index->keys.size(), 0});
            for (const KeyColumn& key : index->keys) {
                values.append(quoteName(key.name));
                columns.push_back(key.column);
            }
        }
        if (!pages)
            pages.emplace(restore.inTransaction ? nullptr : db);
        // A table the caller allows to be left for its first use is left when it has more pages
        // than an open can read in its time, or when the file's pages are not read straight (the
        // engine's walk costs more). One whose first pages cannot be read is walked now: the
        // engine's walk meets them first.
        if (rows.matches.empty() && !leftWhenLarge.isEmpty() && leftWhenLarge.contains(table.table, Qt::CaseInsensitive)) {
            const std::optional<int> size = pages->readable() ? pages->tablePages(table.root) : std::nullopt;
            if (!pages->readable() || (size && *size > PagesReadAtOpen)) {
                left.append(table.table);
                continue;
            }
        }
        const RowLayout layout = columns.size() > 1 ? rowLayout(db, path, table.table, std::move(columns))
                                                    : RowLayout{true, std::move(columns)};
        if (!pages->readTable(table.root, layout, rows)) {
            rows.restart();
            const WalkFunction function(db, path, &rows);
            const QString problem = stepThrough(
                db,
                QStringLiteral("SELECT rowid FROM %1 NOT INDEXED WHERE %2(%3) LIMIT 1")
                    .arg(quoteName(table.table), function.name(), values.join(QStringLiteral(", "))),
                path, [](sqlite3_stmt* st) { return QStringLiteral("rowid %1 out of order").arg(sqlite3_column_int64(st, 0)); });
            if (!problem.isEmpty())
                throw damagedFile(path, table.table + QStringLiteral(": ") + problem);
        }
        if (indexes.empty())
            continue;

        // Each index holds one entry for each row, in order, read from its pages; a matched one
        // also holds each the same as its row. Where the pages cannot tell, or find it wrong, the
        // engine's own step decides: for an index only counted (a key of it is no column), it
        // steps through the entries past all but the last, each page reached and its cells
        // checked, without reading a key, so that at most two come out (one where it holds exactly
        // as many as the table rows; an engine's count of an index counts the smallest index,
        // whichever is named). All those in one statement, as each statement costs its own preparing; only
        // after damage is each stepped through alone, to name the one that holds it.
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
            if (!index->ordered) {
                if (pages->count(index->root) == rows.rows)
                    continue;
                walks.append(stepped(*index, lastTwo));
                walked.push_back(index);
                continue;
            }
            const quint64 fingerprint = index->matched ? rows.matches[match++].fingerprint : 0;
            const auto sound = [&](const EntryOrder& order) {
                return !order.outOfOrder && order.entries == rows.rows && order.fingerprint == fingerprint;
            };
            EntryOrder read(index->keys, index->matched);
            if (pages->read(index->root, read) && sound(read))
                continue;
            EntryOrder step(index->keys, index->matched);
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
    return left;
}

} // namespace velmora::db::detail
