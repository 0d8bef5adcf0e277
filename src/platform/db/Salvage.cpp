/*
 * Recovers rows from a damaged SQLite database by decoding its raw bytes, without going through
 * the SQLite engine. Construction settles the page size, sets aside the pages on the free list,
 * rebuilds the list of schema objects and then collects the leaf table pages that no known b-tree
 * reaches, the orphans. Each of these steps needs the results of the one before. rows then reads a
 * table through its b-tree and, when that table is damaged or missing, adds the orphan pages that
 * can belong to it alone, while markedRows picks orphans by their content. Both share
 * m_orphanTaken, so a page is handed out once and the order of calls decides who gets it.
 */
#include "platform/db/Salvage.h"

#include "platform/db/FileFormat.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace velmora::db::detail {

namespace {

constexpr unsigned char LeafTable = 13;
constexpr unsigned char InteriorTable = 5;

// A varint at p (at most `room` bytes readable); the number of bytes used, 0 when cut off.
int varint(const unsigned char* p, qint64 room, qint64* value)
{
    // Each byte gives its low seven bits, highest group first, and a set top bit means another
    // byte follows. The bytes 0x81 0x00 give 1 * 128 + 0 = 128 and use two bytes.
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (i >= room)
            return 0;
        // A ninth byte has no continuation bit and gives all eight bits, which makes 8 * 7 + 8 =
        // 64 bits.
        if (i == 8) {
            v = (v << 8) | p[i];
            *value = qint64(v);
            return 9;
        }
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80)) {
            *value = qint64(v);
            return i + 1;
        }
    }
    return 0;
}

// A record is a header, made of its own length and one type code per column, followed by the
// values in the same order. The bytes 03 01 13 05 61 62 63 have a three-byte header with types 1
// and 19, so they decode to the integer 5 and the text "abc". False means the values must not be
// used, though some may already be in the vector.
bool decodeRecord(const QByteArray& record, std::vector<PageSalvage::Value>* values)
{
    const auto* p = reinterpret_cast<const unsigned char*>(record.constData());
    const qint64 size = record.size();
    qint64 headerSize = 0;
    int n = varint(p, size, &headerSize);
    // The header length counts its own varint, so a smaller value is damage, and so is one running
    // past the record. A varint can also come out negative, which the first comparison catches.
    if (n == 0 || headerSize < n || headerSize > size)
        return false;
    qint64 at = n;
    qint64 body = headerSize;
    values->clear();
    while (at < headerSize) {
        qint64 type = 0;
        n = varint(p + at, headerSize - at, &type);
        // Types 10 and 11 are reserved by SQLite and do not occur in a sound file.
        if (n == 0 || type == 10 || type == 11 || type < 0)
            return false;
        at += n;
        PageSalvage::Value v;
        static const int intSizes[] = {0, 1, 2, 3, 4, 6, 8};
        if (type == 0) {
            v.kind = PageSalvage::Value::Null;
        } else if (type <= 6) {
            const int len = intSizes[type];
            if (body + len > size)
                return false;
            // Integers are big-endian two's complement, so starting from all ones when the top bit
            // is set extends the sign: FF FE becomes -2, not 65534.
            qint64 x = (p[body] & 0x80) ? -1 : 0;
            for (int i = 0; i < len; ++i)
                x = qint64(quint64(x) << 8 | p[body + i]);
            v.kind = PageSalvage::Value::Integer;
            v.integer = x;
            body += len;
        } else if (type == 7) {
            if (body + 8 > size)
                return false;
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = bits << 8 | p[body + i];
            v.kind = PageSalvage::Value::Real;
            std::memcpy(&v.real, &bits, 8);
            body += 8;
        } else if (type == 8 || type == 9) {
            // Types 8 and 9 are the constants 0 and 1 and take no bytes in the body.
            v.kind = PageSalvage::Value::Integer;
            v.integer = type - 8;
        } else {
            // From 12 up the type carries the length: 18 is a blob of three bytes, 19 a text of
            // three bytes.
            const qint64 len = (type - 12) / 2;
            if (body + len > size)
                return false;
            v.kind = (type % 2) ? PageSalvage::Value::Text : PageSalvage::Value::Blob;
            v.bytes = record.mid(body, len);
            body += len;
        }
        values->push_back(std::move(v));
    }
    // The values must use up the record exactly. Leftover bytes mean that header and body do not
    // belong together.
    return body == size;
}

} // namespace

PageSalvage::PageSalvage(QByteArray file)
    : m_file(std::move(file))
{
    findPageSize();
    if (!readable())
        return;
    // Page numbers start at 1, so index 0 stays unused.
    m_claimed.assign(m_pageCount + 1, false);
    // Freed pages may still hold rows deleted long ago: never salvage those.
    if (std::memcmp(m_file.constData(), "SQLite format 3", 16) == 0) {
        const auto* h = reinterpret_cast<const unsigned char*>(m_file.constData());
        quint32 trunk = be32(h + 32);
        // The free list is a chain of trunk pages, each holding the next trunk's number, a count
        // and that many page numbers. A damaged chain can loop, and a trunk already claimed ends
        // the walk.
        for (int guard = 0; trunk >= 1 && trunk <= m_pageCount && !m_claimed[trunk] && guard < 1000000; ++guard) {
            m_claimed[trunk] = true;
            const unsigned char* t = page(trunk);
            // A damaged count could run past the page. After the two leading fields, 4096 usable
            // bytes leave room for 4096 / 4 - 2 = 1022 entries.
            const quint32 count = std::min<quint32>(be32(t + 4), quint32(m_usable / 4 - 2));
            for (quint32 i = 0; i < count; ++i)
                if (const quint32 leaf = be32(t + 8 + 4 * i); leaf >= 1 && leaf <= m_pageCount)
                    m_claimed[leaf] = true;
            trunk = be32(t);
        }
    }
    readSchema();
    findOrphans();
}

void PageSalvage::findPageSize()
{
    const auto* h = reinterpret_cast<const unsigned char*>(m_file.constData());
    if (m_file.size() >= 100 && std::memcmp(h, "SQLite format 3", 16) == 0) {
        const quint32 size = headerPageSize(h);
        // The page size must be a power of two, which the bit test checks: 4096 & 4095 is 0. Byte
        // 20 of the header is the number of bytes reserved at the end of each page, which hold no
        // cells.
        if (size >= 512 && size <= 65536 && (size & (size - 1)) == 0 && h[20] < 64) {
            m_pageSize = int(size);
            m_usable = m_pageSize - h[20];
        }
    }
    if (m_pageSize == 0) {
        // A damaged header: take the page size under which most pages are whole b-tree pages
        // (every cell pointer inside the page). Too small a size cuts pages whose cells lie
        // beyond the cut; too large a size skips real pages.
        m_schemaDamaged = true;
        qint64 best = 0;
        for (int size = 512; size <= 65536; size *= 2) {
            qint64 whole = 0;
            for (qint64 at = 0; at + size <= m_file.size(); at += size) {
                const unsigned char* p = h + at;
                const bool interior = p[0] == InteriorTable || p[0] == 2;
                if (!interior && p[0] != LeafTable && p[0] != 10)
                    continue;
                const quint32 cells = be16(p + 3);
                const quint32 header = interior ? 12 : 8;
                if (cells == 0 || header + 2 * cells > quint32(size))
                    continue;
                bool fits = true;
                for (quint32 i = 0; i < cells && fits; ++i) {
                    const quint32 offset = be16(p + header + 2 * i);
                    // Cells lie behind the pointer array, so an offset inside the header or the
                    // array is as wrong as one beyond the page.
                    fits = offset >= header + 2 * cells && offset < quint32(size);
                }
                if (fits)
                    ++whole;
            }
            // On a tie the smaller size stays, as sizes are tried in ascending order.
            if (whole > best) {
                best = whole;
                m_pageSize = size;
                m_usable = size;
            }
        }
    }
    // A cut-off last page is not counted: 10000 bytes at 4096 a page give two pages.
    if (m_pageSize > 0)
        m_pageCount = quint32(m_file.size() / m_pageSize);
    if (m_pageCount == 0)
        m_pageSize = 0;
}

// Page 1 starts at byte 0 of the file. Null for number 0, which ends an overflow chain, and for
// numbers beyond the file, so a damaged page number never leads outside the buffer.
const unsigned char* PageSalvage::page(quint32 number) const
{
    if (number < 1 || number > m_pageCount)
        return nullptr;
    return reinterpret_cast<const unsigned char*>(m_file.constData()) + qint64(number - 1) * m_pageSize;
}

// Collects a cell's record, of which a large one has only its first part on the leaf and the rest
// on a chain of overflow pages.
bool PageSalvage::payload(const unsigned char* p, int offset, qint64 size, QByteArray* out) const
{
    const qint64 x = m_usable - 35;
    qint64 local = size;
    if (size > x) {
        // SQLite's rule for how much stays on the leaf; any other split would read the overflow
        // page number from the wrong place. With 4096 usable bytes x is 4061 and m is 489. A
        // record of 5000 gives k = 908, which stays, and the other 4092 fill one overflow page. A
        // record of 4500 gives k = 4500, more than x, so only 489 stay.
        const qint64 m = ((m_usable - 12) * 32 / 255) - 23;
        const qint64 k = m + ((size - m) % (m_usable - 4));
        local = k <= x ? k : m;
    }
    // The size comes from a possibly damaged varint, so it is bounded before memory is reserved
    // for it.
    if (offset + local > m_usable || size > (qint64(1) << 30))
        return false;
    out->resize(size);
    char* dst = out->data();
    std::memcpy(dst, p + offset, size_t(local));
    qint64 done = local;
    if (done == size)
        return true;
    if (offset + local + 4 > m_usable)
        return false;
    quint32 next = be32(p + offset + local);
    for (qint64 guard = 0; done < size; ++guard) {
        const unsigned char* o = page(next);
        // A chain that ends too early or leaves the file fails here, and the guard ends one that
        // loops.
        if (!o || guard > m_pageCount)
            return false;
        const qint64 chunk = std::min<qint64>(size - done, m_usable - 4);
        std::memcpy(dst + done, o + 4, size_t(chunk));
        done += chunk;
        next = be32(o);
    }
    return true;
}

// The number must be a valid page and the offset must lie inside it; leafCells checks both before
// calling. A cell is the record's size, the rowid and then the record.
bool PageSalvage::decodeCell(quint32 number, int offset, Cell* cell) const
{
    const unsigned char* p = page(number);
    qint64 size = 0;
    int n = varint(p + offset, m_usable - offset, &size);
    if (n == 0 || size < 1)
        return false;
    int at = offset + n;
    n = varint(p + at, m_usable - at, &cell->rowid);
    if (n == 0)
        return false;
    at += n;
    QByteArray record;
    return payload(p, at, size, &record) && decodeRecord(record, &cell->values);
}

// False does not mean that nothing was found: the cells that could be decoded are still appended.
// Callers after rows ignore the result, callers judging damage use it.
bool PageSalvage::leafCells(quint32 number, std::vector<Cell>* cells) const
{
    const unsigned char* p = page(number);
    if (!p)
        return false;
    const int h = headerOffset(number);
    if (p[h] != LeafTable)
        return false;
    const quint32 count = be16(p + h + 3);
    if (h + 8 + 2 * count > quint32(m_usable))
        return false;
    bool intact = true;
    for (quint32 i = 0; i < count; ++i) {
        // Cell pointers count from the start of the page, not from the b-tree header, also where
        // that header does not start at byte 0.
        const quint32 offset = be16(p + h + 8 + 2 * i);
        Cell cell;
        if (offset < quint32(h + 8 + 2 * count) || offset >= quint32(m_usable) || !decodeCell(number, int(offset), &cell)) {
            intact = false; // this row is lost; the page's other rows are not
            continue;
        }
        cells->push_back(std::move(cell));
    }
    return intact;
}

// Collects the leaf pages under root from left to right and returns whether the whole tree was
// sound. It goes on past a broken child, so the leaves still reachable are gathered even when the
// result is false.
bool PageSalvage::walk(quint32 root, std::vector<quint32>* leaves, std::vector<bool>* seen, int depth) const
{
    // SQLite never builds a b-tree deeper than this; pages chained deeper are damage, and
    // following them would only run out of stack.
    constexpr int MaxDepth = 20;
    const unsigned char* p = page(root);
    // In a sound tree a page has one parent, so meeting a page twice is damage, and stopping there
    // also ends loops.
    if (!p || (*seen)[root] || depth > MaxDepth)
        return false;
    (*seen)[root] = true;
    const int h = headerOffset(root);
    if (p[h] == LeafTable) {
        leaves->push_back(root);
        return true;
    }
    if (p[h] != InteriorTable)
        return false;
    const quint32 count = be16(p + h + 3);
    if (h + 12 + 2 * count > quint32(m_usable))
        return false;
    bool intact = true;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 offset = be16(p + h + 12 + 2 * i);
        if (offset + 4 > quint32(m_usable)) {
            intact = false;
            continue;
        }
        // The call stands before intact on purpose: the other way round, the first broken child
        // would keep all later children from being visited.
        intact = walk(be32(p + offset), leaves, seen, depth + 1) && intact;
    }
    // An interior page has one child more than it has cells; the rightmost one is named in the
    // page header.
    return walk(be32(p + h + 8), leaves, seen, depth + 1) && intact;
}

void PageSalvage::readSchema()
{
    std::map<qint64, Object> byRowid;
    // False for a row that is no schema row (any more).
    auto take = [&](const Cell& c) {
        const auto& v = c.values;
        if (v.size() != 5 || v[0].kind != Value::Text || v[1].kind != Value::Text || v[3].kind != Value::Integer)
            return false;
        const QString type = QString::fromUtf8(v[0].bytes);
        if (type != QLatin1String("table") && type != QLatin1String("index") && type != QLatin1String("trigger")
            && type != QLatin1String("view"))
            return false;
        Object o{type, QString::fromUtf8(v[1].bytes), QString::fromUtf8(v[2].bytes), quint32(v[3].integer),
                 v[4].kind == Value::Text ? QString::fromUtf8(v[4].bytes) : QString()};
        // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no SQL text, so an empty
        // one is accepted.
        if (!o.sql.isEmpty() && !o.sql.startsWith(QLatin1String("CREATE "), Qt::CaseInsensitive))
            return false;
        // The first row for a rowid stays, so rows reached through the schema's b-tree win over
        // copies found later on stray pages.
        byRowid.emplace(c.rowid, std::move(o));
        return true;
    };
    std::vector<quint32> leaves;
    std::vector<bool> seen(m_pageCount + 1, false);
    const bool intact = walk(1, &leaves, &seen);
    if (!intact)
        m_schemaDamaged = true;
    for (quint32 leaf : leaves) {
        std::vector<Cell> cells;
        if (!leafCells(leaf, &cells))
            m_schemaDamaged = true;
        for (const Cell& c : cells)
            if (!take(c))
                m_schemaDamaged = true;
        m_claimed[leaf] = true;
    }
    if (!intact) {
        // The schema's own b-tree is broken: look for its rows on every leaf page.
        for (quint32 n = 1; n <= m_pageCount; ++n) {
            if (m_claimed[n])
                continue;
            std::vector<Cell> cells;
            leafCells(n, &cells);
            // This looks only at the shape of the rows; take still checks the type name and the
            // SQL of each.
            const bool schemaPage = !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const Cell& c) {
                return c.values.size() == 5 && c.values[0].kind == Value::Text && c.values[3].kind == Value::Integer;
            });
            if (schemaPage) {
                for (const Cell& c : cells)
                    take(c);
                m_claimed[n] = true;
            }
        }
    }
    for (auto& [rowid, o] : byRowid)
        m_objects.push_back(std::move(o));
}

void PageSalvage::findOrphans()
{
    // Mark every page an intact b-tree reaches (indexes too: their pages are not orphans).
    std::vector<bool> seen(m_pageCount + 1, false);
    for (const Object& o : m_objects) {
        // Views and triggers have no b-tree and carry root page 0.
        if (o.rootPage < 1 || o.rootPage > m_pageCount)
            continue;
        std::vector<quint32> leaves;
        std::vector<bool> mine(m_pageCount + 1, false);
        // walk follows table pages only, so for an index it marks the root and returns false. That
        // is why the result counts for tables alone, and why the orphan test below also asks for a
        // leaf table page.
        bool intact = walk(o.rootPage, &leaves, &mine);
        for (quint32 n = 1; n <= m_pageCount; ++n)
            if (mine[n])
                m_claimed[n] = true;
        if (o.type == QLatin1String("table")) {
            for (quint32 leaf : leaves) {
                std::vector<Cell> cells;
                // The cells are decoded only to learn whether each of them can be read.
                intact = leafCells(leaf, &cells) && intact;
            }
            if (!intact)
                m_damagedTables.push_back(o.name.toLower());
        }
    }
    for (const Object& o : m_objects)
        if (o.type == QLatin1String("table") && (o.rootPage < 1 || o.rootPage > m_pageCount))
            m_damagedTables.push_back(o.name.toLower());
    for (quint32 n = 1; n <= m_pageCount; ++n) {
        const unsigned char* p = page(n);
        if (!m_claimed[n] && p[headerOffset(n)] == LeafTable)
            m_orphans.push_back(n);
    }
    m_orphanTaken.assign(m_orphans.size(), false);
}

// A table counts as missing when no schema row for it was recovered, even if its pages are still
// in the file.
bool PageSalvage::damagedOrMissing(const QString& table) const
{
    const QString name = table.toLower();
    if (std::find(m_damagedTables.begin(), m_damagedTables.end(), name) != m_damagedTables.end())
        return true;
    return std::none_of(m_objects.begin(), m_objects.end(), [&](const Object& o) {
        return o.type == QLatin1String("table") && o.name.toLower() == name;
    });
}

// Whether all cells could be rows of a table with these columns. Rows may have fewer values than
// columns, since SQLite does not rewrite old rows when a column is added.
bool PageSalvage::fits(const Columns& columns, const std::vector<Cell>& cells)
{
    for (const Cell& c : cells) {
        if (c.values.size() > columns.size())
            return false;
        for (size_t i = 0; i < c.values.size(); ++i) {
            const Value& v = c.values[i];
            bool ok = true;
            switch (columns[i]) {
            case Holds::Anything:
                break;
            case Holds::Integer:
                ok = v.kind == Value::Integer;
                break;
            case Holds::Flag:
                ok = v.kind == Value::Integer && (v.integer == 0 || v.integer == 1);
                break;
            case Holds::Number:
                ok = v.kind == Value::Integer || v.kind == Value::Real;
                break;
            case Holds::Text:
                ok = v.kind == Value::Text;
                break;
            }
            // NULL fits everywhere, also because SQLite stores an INTEGER PRIMARY KEY column as
            // NULL in the record and keeps its value as the rowid.
            if (!ok && v.kind != Value::Null)
                return false;
        }
    }
    return true;
}

// Visits the rows in ascending rowid order, each rowid once. Orphan pages used here stay taken, so
// a second call for the same table no longer finds them.
void PageSalvage::rows(const QString& table, const RowVisitor& visit)
{
    const QString name = table.toLower();
    // A name without an entry in m_tables gives zero columns, and keep then drops every row that
    // has values.
    const Columns mine = m_tables.value(name);
    const int columns = int(mine.size());
    const Object* object = nullptr;
    for (const Object& o : m_objects)
        if (o.type == QLatin1String("table") && o.name.compare(table, Qt::CaseInsensitive) == 0)
            object = &o;
    std::map<qint64, std::vector<Value>> found;
    auto keep = [&](std::vector<Cell>& cells) {
        for (Cell& c : cells)
            if (int(c.values.size()) <= columns)
                found.emplace(c.rowid, std::move(c.values));
    };
    if (object) {
        std::vector<quint32> leaves;
        std::vector<bool> seen(m_pageCount + 1, false);
        walk(object->rootPage, &leaves, &seen);
        for (quint32 leaf : leaves) {
            std::vector<Cell> cells;
            leafCells(leaf, &cells);
            keep(cells);
        }
    }
    // A sound table already has all its rows, so an orphan page is nothing of its own.
    if (damagedOrMissing(table)) {
        for (size_t i = 0; i < m_orphans.size(); ++i) {
            if (m_orphanTaken[i])
                continue;
            std::vector<Cell> cells;
            leafCells(m_orphans[i], &cells);
            size_t widest = 0;
            for (const Cell& c : cells)
                widest = std::max(widest, c.values.size());
            // At least one row must have the full number of columns; a page of only shorter rows
            // says too little about its table.
            if (cells.empty() || int(widest) != columns || !fits(mine, cells))
                continue;
            // Only where no other damaged or missing table could hold the same rows: a page is
            // never guessed.
            bool another = false;
            // If two damaged tables of four columns both accept the page, neither gets it, and it
            // stays free for markedRows.
            for (auto it = m_tables.cbegin(); it != m_tables.cend() && !another; ++it)
                another = it.key() != name && int(it.value().size()) == columns && damagedOrMissing(it.key())
                    && fits(it.value(), cells);
            if (another)
                continue;
            m_orphanTaken[i] = true;
            keep(cells);
        }
    }
    for (const auto& [rowid, values] : found)
        visit(rowid, values);
}

// Takes orphan pages on which every row has exactly this many columns and at least one row
// satisfies marks. One marked row is enough for the page, as a leaf page holds rows of a single
// table, so its unmarked rows are visited too.
void PageSalvage::markedRows(int columns, const std::function<bool(const std::vector<Value>&)>& marks,
                             const RowVisitor& visit)
{
    std::map<qint64, std::vector<Value>> found;
    for (size_t i = 0; i < m_orphans.size(); ++i) {
        if (m_orphanTaken[i])
            continue;
        std::vector<Cell> cells;
        leafCells(m_orphans[i], &cells);
        const bool fits = !cells.empty() && std::all_of(cells.begin(), cells.end(), [&](const Cell& c) {
            return int(c.values.size()) == columns;
        });
        if (!fits || std::none_of(cells.begin(), cells.end(), [&](const Cell& c) { return marks(c.values); }))
            continue;
        m_orphanTaken[i] = true;
        for (Cell& c : cells)
            found.emplace(c.rowid, std::move(c.values));
    }
    for (const auto& [rowid, values] : found)
        visit(rowid, values);
}

} // namespace velmora::db::detail
