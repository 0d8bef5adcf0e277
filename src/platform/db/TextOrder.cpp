#include "platform/db/TextOrder.h"

#include "platform/db/Database.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <sqlite3.h>

#include <array>
#include <cstring>

namespace velmora::db::detail {

namespace {

// Lower-case letter, and the same letter without its accent, for the Latin code points that
// Windows-1252 text can hold (and the rest of Latin Extended-A/B); other characters are
// folded through QChar at run time.
constexpr int TableSize = 0x250;

struct FoldTable {
    std::array<char16_t, TableSize> lower{};
    std::array<char16_t, TableSize> base{};

    FoldTable()
    {
        for (int c = 0; c < TableSize; ++c) {
            const char16_t low = QChar(char16_t(c)).toCaseFolded().unicode();
            lower[c] = low;
            char16_t b = low;
            // Follow canonical decompositions down to the base letter (ǖ -> ü -> u).
            for (int depth = 0; depth < 4; ++depth) {
                const QChar ch(b);
                if (ch.decompositionTag() != QChar::Canonical)
                    break;
                const QString d = ch.decomposition();
                if (d.isEmpty())
                    break;
                b = d.at(0).toCaseFolded().unicode();
            }
            base[c] = b;
        }
    }
};

const FoldTable& foldTable()
{
    static const FoldTable table;
    return table;
}

inline char16_t lowerOf(char16_t c, const FoldTable& t)
{
    return c < TableSize ? t.lower[c] : QChar(c).toCaseFolded().unicode();
}

inline char16_t baseOf(char16_t c, const FoldTable& t)
{
    return c < TableSize ? t.base[c] : QChar(c).toCaseFolded().unicode();
}

inline unsigned char asciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

int collate(void*, int na, const void* a, int nb, const void* b)
{
    return compareTextUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

QString argText(sqlite3_value* v)
{
    const auto* p = static_cast<const char16_t*>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return p ? QString::fromUtf16(p, bytes / 2) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void upperFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(argv[0]).toUpper());
}

void lowerFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(argv[0]).toLower());
}

// SQL LIKE: % any run, _ one character, letter case ignored (accents are not).
bool likeMatch(const char16_t* p, const char16_t* pe, const char16_t* s, const char16_t* se,
               char16_t escape, const FoldTable& t)
{
    while (p < pe) {
        char16_t pc = *p;
        if (pc == u'%' && pc != escape) {
            while (p < pe && *p == u'%')
                ++p;
            if (p == pe)
                return true;
            for (const char16_t* k = s; k <= se; ++k)
                if (likeMatch(p, pe, k, se, escape, t))
                    return true;
            return false;
        }
        if (s == se)
            return false;
        if (pc == escape && escape != 0) {
            ++p;
            if (p == pe)
                return false;
            pc = *p;
            if (lowerOf(pc, t) != lowerOf(*s, t))
                return false;
        } else if (pc != u'_' && lowerOf(pc, t) != lowerOf(*s, t)) {
            return false;
        }
        ++p;
        ++s;
    }
    return s == se;
}

void likeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text [, escape])
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char16_t escape = 0;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0).unicode();
    }
    const QString pattern = argText(argv[0]);
    const QString text = argText(argv[1]);
    const auto* p = reinterpret_cast<const char16_t*>(pattern.utf16());
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    sqlite3_result_int(ctx, likeMatch(p, p + pattern.size(), s, s + text.size(), escape, foldTable()) ? 1 : 0);
}

} // namespace

int compareText16(const char16_t* a, qsizetype na, const char16_t* b, qsizetype nb)
{
    const FoldTable& t = foldTable();
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = baseOf(a[i], t);
        const char16_t y = baseOf(b[i], t);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (na != nb)
        return na < nb ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = lowerOf(a[i], t);
        const char16_t y = lowerOf(b[i], t);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

namespace {

// UTF-8 text read as the UTF-16 units QString::fromUtf8() would give, for well-formed text; the
// reader says `bad` at anything else (a stray or missing continuation byte, an overlong form, a
// surrogate, past U+10FFFF), which the caller then compares through QString.
struct Utf16Units {
    const unsigned char* p;
    const unsigned char* end;
    char16_t low = 0; // the second unit of a pair, still to come

    Utf16Units(const char* s, int n)
        : p(reinterpret_cast<const unsigned char*>(s)), end(reinterpret_cast<const unsigned char*>(s) + n)
    {
    }

    static bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

    // The next unit; false at the end or at text that is not well formed (then `bad`).
    [[gnu::always_inline]] bool next(char16_t& unit, bool& bad)
    {
        if (low) {
            unit = low;
            low = 0;
            return true;
        }
        if (p == end)
            return false;
        const unsigned char c = *p;
        if (c < 0x80) {
            unit = c;
            ++p;
            return true;
        }
        const qsizetype left = end - p;
        if (c >= 0xC2 && c <= 0xDF && left >= 2 && continuation(p[1])) {
            unit = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            return true;
        }
        if (c >= 0xE0 && c <= 0xEF && left >= 3 && continuation(p[1]) && continuation(p[2])) {
            const char32_t cp = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
                unit = char16_t(cp);
                p += 3;
                return true;
            }
        } else if (c >= 0xF0 && c <= 0xF4 && left >= 4 && continuation(p[1]) && continuation(p[2])
                   && continuation(p[3])) {
            const char32_t cp = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                unit = QChar::highSurrogate(cp);
                low = QChar::lowSurrogate(cp);
                p += 4;
                return true;
            }
        }
        bad = true;
        return false;
    }
};

int compareThroughQString(const char* a, int na, const char* b, int nb)
{
    const QString sa = QString::fromUtf8(a, na);
    const QString sb = QString::fromUtf8(b, nb);
    return compareText16(reinterpret_cast<const char16_t*>(sa.utf16()), sa.size(),
                         reinterpret_cast<const char16_t*>(sb.utf16()), sb.size());
}

// The bytes of the one well-formed character of 2 to 4 bytes at `s` (as Utf16Units reads it),
// or 0.
int wellFormedSize(const char* s, int left)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const unsigned char c = p[0];
    const auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && continuation(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !continuation(p[1]) || !continuation(p[2]))
            return 0;
        const char32_t cp = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3]))
            return 0;
        const char32_t cp = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

bool startsWithByteOrderMark(const char* s, int n)
{
    return n >= 3 && static_cast<unsigned char>(s[0]) == 0xEF && static_cast<unsigned char>(s[1]) == 0xBB
        && static_cast<unsigned char>(s[2]) == 0xBF;
}

} // namespace

int compareTextUtf8(const char* a, int na, const char* b, int nb)
{
    // While both are ASCII, a letter's base is its lower case: the first difference decides.
    // Equal runs of ASCII are passed over eight bytes at a time, and a character both hold in the
    // same well-formed bytes is passed over whole: it gives both the same units, in either pass.
    // (Neighbours in an index share their first letters, accents and all.)
    const int n = std::min(na, nb);
    int i = 0;
    for (;;) {
        for (; i + 8 <= n; i += 8) {
            const auto x = qFromLittleEndian<quint64>(a + i);
            const auto y = qFromLittleEndian<quint64>(b + i);
            if (((x | y) & 0x8080808080808080ULL) != 0)
                break;
            if (x != y) {
                i += int(qCountTrailingZeroBits(x ^ y) / 8); // the first byte that differs
                break;
            }
        }
        for (; i < n; ++i) {
            const auto x = static_cast<unsigned char>(a[i]);
            const auto y = static_cast<unsigned char>(b[i]);
            if ((x | y) >= 0x80)
                break;
            const unsigned char lx = asciiLower(x);
            const unsigned char ly = asciiLower(y);
            if (lx != ly)
                return lx < ly ? -1 : 1;
        }
        if (i == n || a[i] != b[i] || (i == 0 && startsWithByteOrderMark(a, na)))
            break;
        const int size = wellFormedSize(a + i, n - i);
        if (size == 0 || std::memcmp(a + i, b + i, size_t(size)) != 0)
            break;
        i += size;
    }
    // A byte order mark at the start is no character of the text.
    if (i == 0 && (startsWithByteOrderMark(a, na) || startsWithByteOrderMark(b, nb)))
        return compareThroughQString(a, na, b, nb);
    if (i == n)
        return na == nb ? 0 : (na < nb ? -1 : 1);
    // From the first other character on, read the bytes in the order compareText16() gives their
    // UTF-16 units: the letters without their accents, then the length, then the accents.
    const FoldTable& t = foldTable();
    bool bad = false;
    for (int pass = 0; pass < 2; ++pass) {
        Utf16Units ua(a + i, na - i);
        Utf16Units ub(b + i, nb - i);
        char16_t x = 0;
        char16_t y = 0;
        for (;;) {
            const bool moreA = ua.next(x, bad);
            const bool moreB = !bad && ub.next(y, bad);
            if (bad)
                return compareThroughQString(a, na, b, nb);
            if (!moreA || !moreB) {
                if (moreA || moreB)
                    return moreA ? 1 : -1; // the shorter first
                break;
            }
            const char16_t fx = pass == 0 ? baseOf(x, t) : lowerOf(x, t);
            const char16_t fy = pass == 0 ? baseOf(y, t) : lowerOf(y, t);
            if (fx != fy)
                return fx < fy ? -1 : 1;
        }
    }
    return 0;
}

bool registerTextFunctions(sqlite3* db)
{
    foldTable();
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation(db, TextOrderName, SQLITE_UTF8, nullptr, collate) == SQLITE_OK
        && sqlite3_create_function(db, "upper", 1, flags, nullptr, upperFunc, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function(db, "lower", 1, flags, nullptr, lowerFunc, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunc, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunc, nullptr, nullptr) == SQLITE_OK;
}

bool registerTextOrderAsNoCase(sqlite3* db)
{
    return sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, collate) == SQLITE_OK;
}

namespace {

bool hasRow(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    const bool found = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

} // namespace

bool madeWithTextOrderAsNoCase(sqlite3* db)
{
    return hasRow(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '__vl_meta'")
        && !hasRow(db, "SELECT 1 FROM \"__vl_meta\" WHERE key = 'textorder'");
}

bool registerTextOrderOfFile(sqlite3* db)
{
    return registerTextFunctions(db) && (!madeWithTextOrderAsNoCase(db) || registerTextOrderAsNoCase(db));
}

QString textOrderVersion()
{
    // Raise the revision whenever compareText16() changes.
    constexpr int revision = 1;
    return QStringLiteral("%1; Qt %2; QChar::UnicodeVersion %3")
        .arg(revision)
        .arg(QLatin1String(qVersion()))
        .arg(int(QChar::currentUnicodeVersion()));
}

} // namespace velmora::db::detail

namespace velmora::db {

int compareText(const QString& a, const QString& b)
{
    // Compared by length, without the terminating NUL that utf16() would copy a literal to add.
    return detail::compareText16(reinterpret_cast<const char16_t*>(a.constData()), a.size(),
                                 reinterpret_cast<const char16_t*>(b.constData()), b.size());
}

} // namespace velmora::db
