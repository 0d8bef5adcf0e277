#include "platform/db/Connection.h"
#include "platform/db/FileFormat.h"
#include "platform/db/JournalWatch.h"
#include "platform/errors/WriteRefusal.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStringEncoder>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace velmora::db::detail {

// --- declared types -------------------------------------------------------------------------

namespace {

struct TypeName {
    const char* name;
    FieldType type;
};

constexpr TypeName typeNames[] = {
    {"Boolean", FieldType::Boolean}, {"Byte", FieldType::Byte},       {"Integer", FieldType::Integer},
    {"Long", FieldType::Long},       {"Currency", FieldType::Currency}, {"Single", FieldType::Single},
    {"Double", FieldType::Double},   {"Date", FieldType::Date},       {"Text", FieldType::Text},
    {"Memo", FieldType::Memo},
};

// Common SQL type names, for tables made by plain SQL.
FieldType guessType(const QString& upper, bool* ok)
{
    *ok = true;
    if (upper.startsWith(QLatin1String("BOOL")) || upper == QLatin1String("BIT"))
        return FieldType::Boolean;
    if (upper == QLatin1String("TINYINT"))
        return FieldType::Byte;
    if (upper == QLatin1String("SMALLINT") || upper == QLatin1String("SHORT"))
        return FieldType::Integer;
    if (upper.contains(QLatin1String("INT")) || upper == QLatin1String("COUNTER"))
        return FieldType::Long;
    if (upper == QLatin1String("MONEY") || upper.startsWith(QLatin1String("NUMERIC"))
        || upper.startsWith(QLatin1String("DECIMAL")))
        return FieldType::Currency;
    if (upper == QLatin1String("REAL") || upper == QLatin1String("FLOAT4"))
        return FieldType::Single;
    if (upper.contains(QLatin1String("DOUB")) || upper.contains(QLatin1String("FLOA")))
        return FieldType::Double;
    if (upper.startsWith(QLatin1String("DATE")) || upper.startsWith(QLatin1String("TIME")))
        return FieldType::Date;
    if (upper.contains(QLatin1String("CHAR")))
        return FieldType::Text;
    if (upper.contains(QLatin1String("TEXT")) || upper.contains(QLatin1String("CLOB"))
        || upper == QLatin1String("MEMO"))
        return FieldType::Memo;
    *ok = false;
    return FieldType::Memo;
}

} // namespace

DeclaredType parseDeclaredType(const QString& declared)
{
    // Read in place: every field of every table read goes through here.
    DeclaredType d;
    QStringView words = QStringView(declared).trimmed();
    const qsizetype paren = words.indexOf(u'(');
    if (paren >= 0) {
        const qsizetype close = words.indexOf(u')', paren);
        QStringView inside = close < 0 ? words.sliced(paren + 1) : words.sliced(paren + 1, close - paren - 1);
        const qsizetype comma = inside.indexOf(u',');
        if (comma >= 0)
            inside = inside.first(comma);
        d.size = inside.trimmed().toInt();
        words = words.first(paren).trimmed();
    }
    // Words of another length or first letter are passed over without a full comparison.
    const auto is = [](QStringView w, QLatin1StringView name) {
        const char16_t c = w.front().unicode();
        return w.size() == name.size() && (c >= 0x80 || (c | 0x20) == (uchar(name.front().toLatin1()) | 0x20))
            && w.compare(name, Qt::CaseInsensitive) == 0;
    };
    bool first = true;
    for (const QStringView w : words.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (first) {
            first = false;
            for (const TypeName& t : typeNames) {
                if (is(w, QLatin1StringView(t.name))) {
                    d.ours = true;
                    d.type = t.type;
                    break;
                }
            }
            if (!d.ours)
                break;
            continue;
        }
        if (is(w, QLatin1StringView("Counter")))
            d.counter = true;
        else if (is(w, QLatin1StringView("ZeroLength")))
            d.zeroLength = true;
        else if (is(w, QLatin1StringView("Required")))
            d.required = true;
    }
    if (first) {
        d.type = FieldType::Memo;
        return d;
    }
    if (!d.ours) {
        bool ok = false;
        d.type = guessType(words.toString().toUpper(), &ok);
        d.zeroLength = true; // nothing refuses it in such a table
        if (d.type != FieldType::Text)
            d.size = 0;
        else if (d.size <= 0)
            d.size = 255;
        return d;
    }
    if (d.type != FieldType::Text)
        d.size = 0;
    return d;
}

QString declaredType(const FieldDef& field)
{
    QString s = fieldTypeName(field.type);
    // "LongText" gives a memo column SQLite's TEXT affinity, so "0012" stays text.
    if (field.type == FieldType::Memo)
        s += QLatin1String(" LongText");
    if (field.autoIncrement)
        s += QLatin1String(" Counter");
    if (field.allowZeroLength && (field.type == FieldType::Text || field.type == FieldType::Memo))
        s += QLatin1String(" ZeroLength");
    if (field.required)
        s += QLatin1String(" Required");
    if (field.type == FieldType::Text)
        s += QStringLiteral("(%1)").arg(field.size > 0 ? field.size : 255);
    return s;
}

ColumnKind columnKindOf(FieldType type)
{
    switch (type) {
    case FieldType::Boolean: return ColumnKind::Boolean;
    case FieldType::Byte:
    case FieldType::Integer: return ColumnKind::Int;
    case FieldType::Long: return ColumnKind::Long;
    case FieldType::Currency: return ColumnKind::Currency;
    case FieldType::Single: return ColumnKind::Single;
    case FieldType::Double: return ColumnKind::Double;
    case FieldType::Date: return ColumnKind::Date;
    case FieldType::Text:
    case FieldType::Memo: return ColumnKind::Text;
    }
    return ColumnKind::Auto;
}

ColumnKind columnKindOfDeclared(const char* declared)
{
    if (!declared || !*declared)
        return ColumnKind::Auto;
    const DeclaredType d = parseDeclaredType(QString::fromUtf8(declared));
    if (!d.ours) {
        // Plain SQL tables: trust only what cannot lose information.
        switch (d.type) {
        case FieldType::Boolean: return ColumnKind::Boolean;
        case FieldType::Date: return ColumnKind::Date;
        case FieldType::Text:
        case FieldType::Memo: return ColumnKind::Text;
        default: return ColumnKind::Auto;
        }
    }
    return columnKindOf(d.type);
}

// --- values -----------------------------------------------------------------------------------

QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString isoDateTime(const QDateTime& dateTime)
{
    const QTime t = dateTime.time();
    const QString format = t.msec() != 0 ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                         : QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return dateTime.toString(format);
}

namespace {

// The day count in which a time-only value is stored, as the original engine did.
const QDate timeOnlyDay(1899, 12, 30);

inline int digits(const char* p, int n, bool* ok)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') {
            *ok = false;
            return 0;
        }
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

QVariant parseDateText(const char* s, int n)
{
    bool ok = true;
    if (n >= 10 && s[4] == '-' && s[7] == '-') {
        const QDate d(digits(s, 4, &ok), digits(s + 5, 2, &ok), digits(s + 8, 2, &ok));
        if (ok && d.isValid()) {
            if (n == 10)
                return d;
            if (n >= 19 && (s[10] == ' ' || s[10] == 'T') && s[13] == ':' && s[16] == ':') {
                int ms = 0;
                if (n >= 23 && s[19] == '.')
                    ms = digits(s + 20, 3, &ok);
                const QTime t(digits(s + 11, 2, &ok), digits(s + 14, 2, &ok), digits(s + 17, 2, &ok), ok ? ms : 0);
                if (ok && t.isValid())
                    return QDateTime(d, t);
            }
        }
    }
    return QString::fromUtf8(s, n); // not ours: hand the text over as it is
}

inline char* put(char* p, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        p[i] = char('0' + value % 10);
        value /= 10;
    }
    return p + width;
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" or with ".zzz": the forms the file keeps, written without
// going through QString (this runs for every date bound). Returns 0 for an invalid value.
int formatDateValue(const QVariant& value, char* out)
{
    QDate date;
    QTime time;
    bool withTime = false;
    switch (value.typeId()) {
    case QMetaType::QDate:
        date = value.toDate();
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        date = dt.date();
        time = dt.time();
        withTime = true;
        break;
    }
    default:
        date = timeOnlyDay;
        time = value.toTime();
        withTime = true;
        break;
    }
    if (!date.isValid() || (withTime && !time.isValid()))
        return 0;
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day); // one reckoning of the day for all three
    if (year < 1 || year > 9999)
        return 0;
    char* p = put(out, year, 4);
    *p++ = '-';
    p = put(p, month, 2);
    *p++ = '-';
    p = put(p, day, 2);
    if (withTime) {
        *p++ = ' ';
        p = put(p, time.hour(), 2);
        *p++ = ':';
        p = put(p, time.minute(), 2);
        *p++ = ':';
        p = put(p, time.second(), 2);
        if (time.msec() != 0) {
            *p++ = '.';
            p = put(p, time.msec(), 3);
        }
    }
    return int(p - out);
}

} // namespace

namespace {

// Writes a column's value of the current row into `slot`, which holds a Null QVariant (one with
// nothing to free, so it is built over rather than assigned to). `storage` is the engine's storage
// class of the value.
[[gnu::always_inline]] inline void putValue(QVariant* slot, sqlite3_value* value, int storage, ColumnKind kind)
{
    if (kind == ColumnKind::Boolean) {
        new (slot) QVariant(storage != SQLITE_NULL && sqlite3_value_int64(value) != 0);
        return;
    }
    if (storage == SQLITE_NULL)
        return;
    switch (kind) {
    case ColumnKind::Int:
        new (slot) QVariant(int(sqlite3_value_int64(value)));
        return;
    case ColumnKind::Long:
    case ColumnKind::Currency:
        if (storage == SQLITE_FLOAT)
            new (slot) QVariant(qint64(std::llround(sqlite3_value_double(value))));
        else
            new (slot) QVariant(qint64(sqlite3_value_int64(value)));
        return;
    case ColumnKind::Single:
        new (slot) QVariant(float(sqlite3_value_double(value)));
        return;
    case ColumnKind::Double:
        new (slot) QVariant(sqlite3_value_double(value));
        return;
    case ColumnKind::Date:
        if (storage == SQLITE_TEXT) {
            const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(value));
            new (slot) QVariant(parseDateText(s, sqlite3_value_bytes(value)));
            return;
        }
        break;
    case ColumnKind::Text:
        storage = SQLITE_TEXT; // a number in a text field reads as its text
        break;
    case ColumnKind::Boolean:
    case ColumnKind::Auto:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        new (slot) QVariant(qint64(sqlite3_value_int64(value)));
        return;
    case SQLITE_FLOAT:
        new (slot) QVariant(sqlite3_value_double(value));
        return;
    case SQLITE_TEXT: {
        const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // The text is moved into the QVariant's own string rather than copied there and let go.
        new (slot) QVariant(QString());
        *const_cast<QString*>(static_cast<const QString*>(slot->constData())) =
            QString::fromUtf8(s, sqlite3_value_bytes(value));
        return;
    }
    default: {
        const auto* b = static_cast<const char*>(sqlite3_value_blob(value));
        new (slot) QVariant(QByteArray(b, sqlite3_value_bytes(value)));
        return;
    }
    }
}

// A column's value of the current row, read through the engine's value of it: one call finds the
// column, the rest read the value itself.
QVariant valueOf(sqlite3_value* value, ColumnKind kind)
{
    QVariant out;
    putValue(&out, value, sqlite3_value_type(value), kind);
    return out;
}

} // namespace

QVariant readValue(sqlite3_stmt* stmt, int column, ColumnKind kind)
{
    return valueOf(sqlite3_column_value(stmt, column), kind);
}

bool bindsNull(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        return std::isnan(value.toDouble()); // the engine stores no NaN
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
        char text[32];
        return formatDateValue(value, text) <= 0;
    }
    default:
        return false;
    }
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int: // the commonest two read in place, without a conversion
            rc = sqlite3_bind_int64(stmt, index, *static_cast<const int*>(value.constData()));
            break;
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(value.constData()));
            break;
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = value.toULongLong();
            if (u > qulonglong(std::numeric_limits<qint64>::max()))
                throw Error(err::NumericOverflow, QStringLiteral("Numeric field overflow."));
            rc = sqlite3_bind_int64(stmt, index, qint64(u));
            break;
        }
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, double(value.toFloat()));
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case QMetaType::QString: {
            // Bound without a copy: the caller keeps the value alive while the statement runs.
            // The length is given, so the characters need no terminating NUL (utf16() would
            // copy a string literal's characters to give it one).
            const auto* s = static_cast<const QString*>(value.constData());
            rc = sqlite3_bind_text16(stmt, index, s->constData(), int(s->size() * 2), SQLITE_STATIC);
            break;
        }
        case QMetaType::QByteArray: {
            const auto* b = static_cast<const QByteArray*>(value.constData());
            rc = sqlite3_bind_blob(stmt, index, b->constData(), int(b->size()), SQLITE_STATIC);
            break;
        }
        case QMetaType::QChar: {
            const QString s(value.toChar());
            rc = sqlite3_bind_text16(stmt, index, s.constData(), int(s.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::QTime: {
            char text[32];
            const int n = formatDateValue(value, text);
            rc = n > 0 ? sqlite3_bind_text(stmt, index, text, n, SQLITE_TRANSIENT) : sqlite3_bind_null(stmt, index);
            break;
        }
        default:
            throw Error(err::DataTypeMismatch,
                        QStringLiteral("Data type mismatch: a value of type %1 cannot be stored.")
                            .arg(QString::fromLatin1(value.typeName())));
        }
    }
    if (rc != SQLITE_OK)
        throwSqlite(sqlite3_db_handle(stmt), rc);
}

// --- errors -----------------------------------------------------------------------------------

Error ruleError(const QString& kind, const QString& target)
{
    if (kind == QLatin1String("len"))
        return Error(err::FieldTooSmall,
                     QStringLiteral("The field '%1' is too small to accept the amount of data you attempted "
                                    "to add. Try inserting or pasting less data.").arg(target));
    if (kind == QLatin1String("zl"))
        return Error(err::ZeroLengthNotAllowed,
                     QStringLiteral("Field '%1' cannot be a zero-length string.").arg(target));
    if (kind == QLatin1String("pknull"))
        return Error(err::IndexNullNotAllowed,
                     QStringLiteral("Index or primary key cannot contain a Null value (field '%1').").arg(target));
    if (kind == QLatin1String("range"))
        return Error(err::NumericOverflow,
                     QStringLiteral("Numeric field overflow: the value does not fit in the field '%1'.").arg(target));
    return Error(err::DataTypeMismatch,
                 QStringLiteral("Data type mismatch: the value does not suit the field '%1'.").arg(target));
}

namespace {

QString afterColon(const QString& msg)
{
    const qsizetype i = msg.indexOf(QLatin1String(": "));
    return i < 0 ? QString() : msg.mid(i + 2).trimmed();
}

Error checkError(const QString& constraint)
{
    // Constraints written by this layer are named "__vl_<kind> <table>.<field>".
    if (!constraint.startsWith(QLatin1String("__vl_")))
        return Error(err::Generic, QStringLiteral("The value breaks the rule '%1'.").arg(constraint));
    return ruleError(constraint.mid(5).section(u' ', 0, 0), constraint.section(u' ', 1));
}

} // namespace

void turnOffStoredStatements(sqlite3* db)
{
    int now = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &now);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &now);
}

Error damagedFile(const QString& path, const QString& problem, const QString& advice)
{
    QString text = QStringLiteral("The database '%1' is damaged (%2).").arg(path, problem);
    if (!advice.isEmpty())
        text += QStringLiteral("\r\r") + advice;
    return Error(err::UnrecognizedDatabase, text);
}

namespace {

std::atomic<quint64>& diskRefusals()
{
    static std::atomic<quint64> count{0};
    return count;
}

} // namespace

void noteDiskRefusal()
{
    diskRefusals().fetch_add(1, std::memory_order_relaxed);
}

bool looksLikeSqlite(sqlite3* db, const QString& path)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return false;
    sqlite3_int64 size = 0;
    char header[16] = {};
    int rc = file->pMethods->xFileSize(file, &size);
    if (rc == SQLITE_OK && size >= 512)
        rc = file->pMethods->xRead(file, header, 16, 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) {
        noteDiskRefusal();
        throw Error(err::DiskIO, QStringLiteral("Disk or network error while using '%1'.").arg(path));
    }
    return size >= 512 && std::memcmp(header, "SQLite format 3", 16) == 0;
}

namespace {

// What refused a file that could not be opened to write, or written: its disk read-only or its
// folder closed to this user. None when the disk takes writes (a full disk is said by the engine).
std::optional<errors::Refusal> refusalOfTheDisk(const QString& file)
{
    const std::optional<errors::Refusal> why = errors::refusalOf(file);
    if (why == errors::Refusal::ReadOnlyDisk || why == errors::Refusal::NoRights)
        return why;
    return std::nullopt;
}

// Whether the engine's disk error `code` (extended) is of a write: what the disk was to keep.
bool failedWrite(int code)
{
    switch (code) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace {

// The folder each open connection's file was opened in, as it was then: another folder at its
// name later is not the file's (one mounted over it, or the disk it was on unmounted).
struct FolderOpened {
    dev_t device;
    ino_t node;
};
std::mutex& foldersOpenedMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::unordered_map<sqlite3*, FolderOpened>& foldersOpened()
{
    static std::unordered_map<sqlite3*, FolderOpened> folders;
    return folders;
}

void noteFolderOpened(sqlite3* db, const QString& file)
{
    struct stat folder {};
    if (file.isEmpty() || ::stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &folder) != 0)
        return;
    const std::lock_guard<std::mutex> hold(foldersOpenedMutex());
    foldersOpened()[db] = {folder.st_dev, folder.st_ino};
}

void forgetFolderOpened(sqlite3* db)
{
    const std::lock_guard<std::mutex> hold(foldersOpenedMutex());
    foldersOpened().erase(db);
}

std::optional<FolderOpened> folderOpened(sqlite3* db)
{
    const std::lock_guard<std::mutex> hold(foldersOpenedMutex());
    const auto found = foldersOpened().find(db);
    return found == foldersOpened().end() ? std::nullopt : std::optional<FolderOpened>(found->second);
}

} // namespace

Error awayFromItsNameError(sqlite3* db, const QString& file)
{
    // The engine writes nothing into a file no longer at its name. Why it is not, as the official
    // can do something about it: the folder not there (renamed, a share disconnected), another
    // folder at its name (one mounted over it, the disk it was on unmounted), a folder this user
    // may not open, or the file itself renamed, moved or replaced in its folder.
    const QString folder = QFileInfo(file).absolutePath();
    struct stat now {};
    const int found = ::stat(QFile::encodeName(folder).constData(), &now) == 0 ? 0 : errno;
    if (found != 0 || !S_ISDIR(now.st_mode))
        return Error(err::DiskIO, errors::unreachableFolderText(folder, found == EACCES ? errors::FolderAway::Unreadable
                                                                                         : errors::FolderAway::Gone));
    const std::optional<FolderOpened> opened = db ? folderOpened(db) : std::nullopt;
    if (opened && (now.st_dev != opened->device || now.st_ino != opened->node))
        return Error(err::DiskIO, errors::unreachableFolderText(folder, errors::FolderAway::Replaced));
    struct stat atName {};
    const bool mayOpen = ::access(QFile::encodeName(folder).constData(), X_OK) == 0;
    if (!mayOpen || (::stat(QFile::encodeName(file).constData(), &atName) != 0 && errno == EACCES))
        return Error(err::DiskIO, errors::unreachableFolderText(folder, errors::FolderAway::Unreadable));
    return Error(err::DiskIO, errors::movedFileText(file));
}

Error sqliteError(sqlite3* db, int rc, const QString& path)
{
    const int primary = (db ? sqlite3_extended_errcode(db) : rc) & 0xff;
    // A file whose folder cannot be reached refuses the write as a disk does: said once, as they are.
    const bool moved = (db ? sqlite3_extended_errcode(db) : rc) == SQLITE_READONLY_DBMOVED;
    if (primary == SQLITE_FULL || primary == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR
        || moved)
        noteDiskRefusal();
    if (JournalWatch* watch = (rc & 0xff) == SQLITE_IOERR ? journalWatchOf(db) : nullptr; watch && watch->failure)
        return *std::exchange(watch->failure, std::nullopt);
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const QString file = path.isEmpty() && db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : path;
    switch (code) {
    case SQLITE_CONSTRAINT_CHECK:
        return checkError(afterColon(msg));
    case SQLITE_CONSTRAINT_NOTNULL:
        return Error(err::FieldRequired,
                     QStringLiteral("The field '%1' cannot contain a Null value because the Required property "
                                    "for this field is set to True. Enter a value in this field.")
                         .arg(afterColon(msg)));
    case SQLITE_READONLY_DBMOVED:
        return awayFromItsNameError(db, file);
    case SQLITE_READONLY_ROLLBACK:
        // A read that is not to write (a copy, a check) met a journal it would have to roll in first.
        return Error(err::CannotOpenFile,
                     QStringLiteral("A journal of a save that was cut short lies beside '%1' ('%1-journal'): '%1' "
                                    "can be read only once an open that may write has judged the journal, undoing "
                                    "the save with it when it is the database's own and keeping it aside when it is "
                                    "not. Open the database again, then try once more.")
                         .arg(QDir::toNativeSeparators(file)));
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return Error(err::DuplicateKey,
                     QStringLiteral("The changes you requested to the table were not successful because they "
                                    "would create duplicate values in the index or primary key (%1). Change the "
                                    "data in the field or fields that contain duplicate data, remove the index, "
                                    "or redefine the index to permit duplicate entries and try again.")
                         .arg(afterColon(msg)));
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(err::Locked,
                     QStringLiteral("Could not update; currently locked by another user ('%1').").arg(file));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Error(err::UnrecognizedDatabase, QStringLiteral("Unrecognized database format '%1'.").arg(file));
    case SQLITE_FULL:
        return Error(err::DiskFull, errors::refusedWriteText(file, errors::Refusal::NoRoom));
    case SQLITE_READONLY:
        // A file on a disk that takes no writes (or in a folder closed to this user) is said as
        // every refused write is; a file opened to be read only is the program's own matter.
        if (const std::optional<errors::Refusal> why = refusalOfTheDisk(file))
            return Error(err::ReadOnly, errors::refusedWriteText(file, *why));
        return Error(err::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        if (const std::optional<errors::Refusal> why = refusalOfTheDisk(file))
            return Error(err::CannotOpenFile, errors::refusedWriteText(file, *why));
        return Error(err::CannotOpenFile,
                     QStringLiteral("The database engine cannot open the file '%1'. You may need permission "
                                    "to use it or the folder it is in.").arg(file));
    case SQLITE_IOERR:
        if (failedWrite(code))
            return Error(err::DiskIO,
                         errors::refusedWriteText(file, errors::refusalOf(file).value_or(errors::Refusal::DiskFailed)));
        return Error(err::DiskIO, QStringLiteral("Disk or network error while using '%1' (%2).").arg(file, msg));
    case SQLITE_MISMATCH:
        return Error(err::DataTypeMismatch, QStringLiteral("Data type mismatch: %1.").arg(msg));
    case SQLITE_RANGE:
        return Error(err::TooFewParameters, QStringLiteral("Wrong number of parameters: %1.").arg(msg));
    case SQLITE_CONSTRAINT:
        return Error(err::Generic, QStringLiteral("The change breaks a rule of the table: %1.").arg(msg));
    default:
        break;
    }
    if (msg.startsWith(QLatin1String("no such table")))
        return Error(err::TableNotFound,
                     QStringLiteral("Could not find the table '%1'. Make sure it exists and that its name is "
                                    "spelled correctly.").arg(afterColon(msg)));
    if (msg.startsWith(QLatin1String("no such column")))
        return Error(err::ItemNotFound, QStringLiteral("Unknown field name '%1'.").arg(afterColon(msg)));
    if (msg.startsWith(QLatin1String("no such index")))
        return Error(err::ItemNotFound, QStringLiteral("Unknown index name '%1'.").arg(afterColon(msg)));
    if (msg.startsWith(QLatin1String("table ")) && msg.endsWith(QLatin1String("already exists")))
        return Error(err::TableExists, QStringLiteral("Table %1").arg(msg.mid(6)));
    if (msg.startsWith(QLatin1String("index ")) && msg.endsWith(QLatin1String("already exists")))
        return Error(err::IndexExists, QStringLiteral("Index %1").arg(msg.mid(6)));
    if (msg.startsWith(QLatin1String("duplicate column name")))
        return Error(err::FieldExists, QStringLiteral("Field '%1' already exists.").arg(afterColon(msg)));
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input"))
        || msg.contains(QLatin1String("unrecognized token")))
        return Error(err::SyntaxError, QStringLiteral("Syntax error in SQL statement: %1.").arg(msg));
    return Error(err::Generic, QStringLiteral("Database error: %1.").arg(msg));
}

void throwSqlite(sqlite3* db, int rc, const QString& path)
{
    throw sqliteError(db, rc, path);
}

// --- statements -------------------------------------------------------------------------------

StatementInfo describe(sqlite3_stmt* stmt)
{
    StatementInfo info;
    const int n = sqlite3_column_count(stmt);
    info.kinds.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        info.names.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
        info.kinds.push_back(columnKindOfDeclared(sqlite3_column_decltype(stmt, i)));
    }
    // The rows of a wide table are read field by field by name: find each name at once.
    QHash<QString, int> exact;
    QSet<QString> folded;
    bool distinct = true;
    for (int i = 0; i < n && distinct; ++i) {
        const QString key = info.names.at(i).toLower();
        distinct = !folded.contains(key);
        folded.insert(key);
        exact.insert(info.names.at(i), i);
        exact.insert(key, i);
    }
    if (distinct && n > 0)
        info.exactIndex = std::make_shared<const QHash<QString, int>>(std::move(exact));
    info.paramCount = sqlite3_bind_parameter_count(stmt);
    return info;
}

Statement::Statement(std::shared_ptr<Connection> conn, std::shared_ptr<CachedStatement> entry)
    : m_conn(std::move(conn)), m_entry(std::move(entry))
{
}

Statement::~Statement()
{
    release();
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        release();
        m_conn = std::move(other.m_conn);
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

sqlite3_stmt* Statement::handle() const
{
    if (!m_entry || !m_entry->stmt)
        throw Error(err::InvalidOperation, QStringLiteral("The database is closed."));
    return m_entry->stmt;
}

void Statement::bind(const QVariantList& params)
{
    sqlite3_stmt* s = handle();
    if (params.size() != m_entry->info.paramCount)
        throw Error(err::TooFewParameters,
                    QStringLiteral("Wrong number of parameters. Expected %1, given %2.")
                        .arg(m_entry->info.paramCount)
                        .arg(params.size()));
    // A meet file keeps its texts in UTF-8: a string handed over in UTF-16 would be turned
    // into UTF-8 by the engine, a character at a time, as each row is stored. One buffer of the
    // statement holds them all, sized before the first is written so that none moves.
    size_t room = 0;
    for (const QVariant& value : params)
        if (value.typeId() == QMetaType::QString)
            room += size_t(static_cast<const QString*>(value.constData())->size()) * 3 + 1;
    std::vector<char>& texts = m_entry->texts;
    if (texts.size() < room)
        texts.resize(room);
    char* out = texts.data();
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant& value = params.at(i);
        const auto* text = static_cast<const QString*>(value.constData());
        // A null string is Null, as its missing characters always bound it; an empty one is text.
        if (value.typeId() != QMetaType::QString || value.isNull() || text->isNull()) {
            bindValue(s, int(i + 1), value);
            continue;
        }
        char* const start = out;
        out = utf8.appendToBuffer(out, *text);
        const int size = int(out - start);
        // Ended by a NUL, which the engine is told of by a length of -1: the rules that read a
        // text (its length) then read it where it is, rather than copying it to end it. A text
        // holding a NUL of its own is given by its length, so that it is stored whole.
        *out++ = '\0';
        const bool ended = std::memchr(start, 0, size_t(size)) == nullptr;
        const int rc = sqlite3_bind_text(s, int(i + 1), start, ended ? -1 : size, SQLITE_STATIC);
        if (rc != SQLITE_OK)
            throwSqlite(sqlite3_db_handle(s), rc);
    }
}

bool Statement::step()
{
    sqlite3_stmt* s = handle();
    m_conn->refuseWhileWaiting();
    const bool marking = m_conn->m_marksWrites && !m_conn->m_marked && m_entry->changesFile;
    sqlite3* db = sqlite3_db_handle(s);
    sqlite3_int64 changedBefore = 0;
    if (marking) {
        if (sqlite3_get_autocommit(db))
            m_conn->beginOwnTransaction(*m_entry);
        changedBefore = sqlite3_total_changes64(db);
    }
    const int rc = sqlite3_step(s);
    try {
        if (marking && (rc == SQLITE_ROW || rc == SQLITE_DONE)
            && (m_entry->changesLayout
                || (sqlite3_total_changes64(db) != changedBefore && m_conn->pageJournaled())))
            m_conn->markWrite();
    } catch (const Error&) {
        sqlite3_reset(s);
        if (m_entry->ownsTransaction)
            m_conn->endOwnTransaction(*m_entry, false);
        throw;
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        if (m_entry->ownsTransaction)
            m_conn->endOwnTransaction(*m_entry, true);
        return false;
    }
    Error e = m_conn->errorOf(rc);
    sqlite3_reset(s);
    if (m_entry->ownsTransaction)
        m_conn->endOwnTransaction(*m_entry, false);
    throw e;
}

QVariant Statement::value(int column) const
{
    return readValue(handle(), column, m_entry->info.kinds[size_t(column)]);
}

namespace {

// Whether `text` holds the stored text `bytes` of plain ASCII (where each byte is one character);
// other texts are never taken for the same.
inline bool sameAscii(const QString& text, const char* bytes, int size)
{
    if (text.size() != size || text.isNull())
        return false;
    const QChar* chars = text.constData();
    for (int i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80 || chars[i].unicode() != c)
            return false;
    }
    return true;
}

inline bool sameAsciiText(const char* bytes, int size, const QVariant& before)
{
    return before.metaType() == QMetaType::fromType<QString>()
        && sameAscii(*static_cast<const QString*>(before.constData()), bytes, size);
}

// FNV-1a of a short text of plain ASCII; false for any other text.
inline bool asciiHash(const char* bytes, int size, quint32& hash)
{
    if (size <= 0 || size > TextCache::MaxBytes)
        return false;
    quint32 h = 2166136261u;
    for (int i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80)
            return false;
        h = (h ^ c) * 16777619u;
    }
    hash = h;
    return true;
}

// Puts the stored text into `slot` (a Null QVariant): `before`'s when it holds the same text, else
// the run's cached one, else made from the bytes.
[[gnu::always_inline]] inline void putText(QVariant* slot, const char* bytes, int size, const QVariant* before,
                                           TextCache* cache)
{
    if (before && sameAsciiText(bytes, size, *before)) {
        new (slot) QVariant(*before);
        return;
    }
    quint32 hash = 0;
    if (cache && asciiHash(bytes, size, hash)) {
        TextCache::Slot& cached = cache->entries[hash % TextCache::Slots];
        if (cached.hash != hash || !sameAscii(cached.text, bytes, size)) {
            cached.hash = hash;
            cached.text = QString::fromLatin1(bytes, size);
        }
        new (slot) QVariant(cached.text);
        return;
    }
    new (slot) QVariant(QString());
    *const_cast<QString*>(static_cast<const QString*>(slot->constData())) = QString::fromUtf8(bytes, size);
}

// The row of a run from which its texts are cached: a run of a few rows makes no cache.
constexpr int CacheTextsFromRow = 16;

TextCache* textCacheOf(CachedStatement& entry)
{
    if (++entry.rowsRead < CacheTextsFromRow)
        return nullptr;
    if (!entry.textCache)
        entry.textCache = std::make_unique<TextCache>();
    return entry.textCache.get();
}

} // namespace

QVariantList Statement::values(const QVariant* before) const
{
    sqlite3_stmt* s = handle();
    const StatementInfo& info = m_entry->info;
    const int n = int(info.kinds.size());
    TextCache* cache = textCacheOf(*m_entry);
    const ColumnKind* kinds = info.kinds.data();
    QVariantList values(n); // Null everywhere: each value is built in its place
    QVariant* out = values.data();
    for (int i = 0; i < n; ++i) {
        const ColumnKind kind = kinds[i];
        sqlite3_value* value = sqlite3_column_value(s, i);
        const int storage = sqlite3_value_type(value);
        if (storage == SQLITE_TEXT && (kind == ColumnKind::Text || kind == ColumnKind::Auto)) {
            putText(out + i, reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value),
                    before ? before + i : nullptr, cache);
            continue;
        }
        putValue(out + i, value, storage, kind);
    }
    return values;
}

Row Statement::row(const Row* previous) const
{
    if (sqlite3_column_count(handle()) != int(m_entry->info.kinds.size()))
        m_entry->info = describe(handle()); // re-prepared after another user changed the table
    const StatementInfo& info = m_entry->info;
    const int n = int(info.kinds.size());
    // Rows read one after the other often repeat a text (the event, the team, the round): the
    // text read before is shared rather than made again.
    const QVariant* before = previous && previous->count() == n ? previous->values().constData() : nullptr;
    return Row(info.names, values(before), info.exactIndex);
}

void Statement::rewrite(QVariant* out) const
{
    sqlite3_stmt* s = handle();
    const StatementInfo& info = m_entry->info;
    const int n = int(info.kinds.size());
    TextCache* cache = textCacheOf(*m_entry);
    const ColumnKind* kinds = info.kinds.data();
    for (int i = 0; i < n; ++i) {
        const ColumnKind kind = kinds[i];
        sqlite3_value* value = sqlite3_column_value(s, i);
        const int storage = sqlite3_value_type(value);
        QVariant* slot = out + i;
        if (storage == SQLITE_TEXT && (kind == ColumnKind::Text || kind == ColumnKind::Auto)) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int size = sqlite3_value_bytes(value);
            if (sameAsciiText(text, size, *slot))
                continue; // the same text as before: nothing to do
            slot->~QVariant();
            new (slot) QVariant();
            putText(slot, text, size, nullptr, cache);
            continue;
        }
        slot->~QVariant();
        new (slot) QVariant();
        putValue(slot, value, storage, kind);
    }
}

void Statement::readRow(Row& row) const
{
    sqlite3_stmt* s = handle();
    const StatementInfo& info = m_entry->info;
    const int n = int(info.kinds.size());
    // The row must be one of this statement's shape, and its values its own: a caller that kept
    // a copy of the row keeps the values it had.
    if (sqlite3_column_count(s) != n || row.m_values.size() != n || !row.m_values.isDetached()
        || row.m_index != info.exactIndex || row.m_names.constData() != info.names.constData()) {
        row = this->row(&row);
        return;
    }
    rewrite(row.m_values.data());
}

void Statement::readValues(QVariantList& values, const QVariantList* previous) const
{
    const int n = int(m_entry->info.kinds.size());
    if (sqlite3_column_count(handle()) != n) {
        values = row().values();
        return;
    }
    if (values.size() == n && values.isDetached()) {
        rewrite(values.data());
        return;
    }
    values = this->values(previous && previous->size() == n ? previous->constData() : nullptr);
}

int Statement::changes() const
{
    return sqlite3_changes(sqlite3_db_handle(handle()));
}

void Statement::release()
{
    if (!m_entry)
        return;
    if (m_conn)
        m_conn->giveBack(m_entry);
    m_entry.reset();
    m_conn.reset();
}

// --- connection -------------------------------------------------------------------------------

Connection::Connection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path))
{
    if (!m_db)
        return;
    noteFolderOpened(m_db, m_path);
    sqlite3_busy_handler(m_db, &Connection::onBusy, this);
    // However a transaction ends, the next one marks the header anew.
    sqlite3_commit_hook(
        m_db,
        [](void* self) {
            static_cast<Connection*>(self)->m_marked = false;
            return 0;
        },
        this);
    sqlite3_rollback_hook(m_db, [](void* self) { static_cast<Connection*>(self)->m_marked = false; }, this);
}

void Connection::beginOwnTransaction(CachedStatement& entry)
{
    // As the engine would for the statement alone; its busy handler waits for the lock.
    check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    entry.ownsTransaction = true;
}

std::optional<std::array<unsigned char, 28>> Connection::journalHeader() const
{
    sqlite3_file* journal = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK || !journal)
        return std::nullopt;
    // Opened with the transaction's first changed page, and closed at its end; a file held alone
    // keeps it open between transactions, its header zeroed.
    std::array<unsigned char, 28> head{};
    if (journal->pMethods && journal->pMethods->xRead(journal, head.data(), int(head.size()), 0) != SQLITE_OK)
        head.fill(0);
    return head;
}

namespace {

// The header's sector and page sizes, written, with its random number, as the first page goes in.
bool written(const std::array<unsigned char, 28>& head)
{
    return be32(head.data() + 20) != 0 || be32(head.data() + 24) != 0;
}

} // namespace

bool Connection::pageJournaled() const
{
    const auto head = journalHeader();
    return !head || written(*head);
}

void Connection::markAfresh()
{
    // One write, marked as every write is: a kill in it leaves a journal the file takes for its own,
    // while its mark names no journal from before.
    check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    try {
        markWrite();
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Connection::markWrite()
{
    if (!m_marksWrites || m_marked || !m_db || sqlite3_get_autocommit(m_db))
        return;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &st, nullptr);
    quint32 before = 0;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        before = quint32(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        fail(rc);
    const auto setMark = [this](quint32 mark) {
        check(sqlite3_exec(m_db, QByteArray("PRAGMA user_version = " + QByteArray::number(qint32(mark))).constData(),
                           nullptr, nullptr, nullptr));
    };
    auto head = journalHeader();
    // Nothing saved in the journal yet (a change of layout is marked before it begins): the header's
    // page, saved as it is, begins the journal.
    if (head && !written(*head)) {
        setMark(before);
        head = journalHeader();
    }
    // A file that keeps no journal (one being made) leaves none to name.
    const quint32 nonce = head && written(*head) ? be32(head->data() + 12) : QRandomGenerator::global()->generate();
    setMark(writeMark(nonce, before));
    m_marked = true;
}

void Connection::endOwnTransaction(CachedStatement& entry, bool commit)
{
    entry.ownsTransaction = false;
    if (sqlite3_get_autocommit(m_db))
        return; // the engine ended it already
    if (commit) {
        const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return;
        const Error e = errorOf(rc);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw e;
    }
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::setBusyHandler(BusyHandler handler)
{
    m_busyHandler = std::move(handler);
}

int Connection::onBusy(void* self, int count)
{
    // Short steps, so whoever waits can show it and offer to stop instead of freezing.
    constexpr int StepMs = 20;
    constexpr qint64 SilentLimitMs = 10000;
    auto* conn = static_cast<Connection*>(self);
    if (count == 0)
        conn->m_waited.start();
    sqlite3_sleep(StepMs);
    const qint64 waited = conn->m_waited.elapsed();
    if (!conn->m_busyHandler)
        return waited < SilentLimitMs ? 1 : 0;
    // The handler keeps the windows alive; whatever runs meanwhile must not use this connection,
    // which is in the middle of a statement.
    conn->m_waiting = true;
    int goOn = 0;
    try {
        goOn = conn->m_busyHandler(BusyWait{conn->m_path, waited}) ? 1 : 0;
    } catch (...) {
        goOn = 0; // nothing may be thrown through SQLite
    }
    conn->m_waiting = false;
    return goOn;
}

void Connection::refuseWhileWaiting() const
{
    if (m_waiting)
        throw Error(err::Locked, QStringLiteral("Could not update; currently locked by another user ('%1').").arg(m_path));
}

Connection::~Connection()
{
    close();
}

std::shared_ptr<CachedStatement> Connection::compile(const QString& sql)
{
    if (!m_db)
        throw Error(err::InvalidOperation, QStringLiteral("The database is closed."));
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    m_touched.clear();
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    // One statement per call: text after it is refused, never run.
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            sqlite3_finalize(stmt);
            throw Error(err::SyntaxError, QStringLiteral("Characters found after end of SQL statement."));
        }
    }
    if (!stmt)
        throw Error(err::SyntaxError, QStringLiteral("The SQL statement is empty."));
    auto entry = std::make_shared<CachedStatement>();
    entry->stmt = stmt;
    entry->leftTables = m_touched;
    entry->info = describe(stmt);
    // A vacuum, a pragma or an attach runs outside any transaction of the file's rows.
    if (!sqlite3_stmt_readonly(stmt)) {
        const char* text = sqlite3_sql(stmt);
        while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n')
            ++text;
        const auto starts = [text](const char* word) { return sqlite3_strnicmp(text, word, int(std::strlen(word))) == 0; };
        entry->changesFile = !starts("VACUUM") && !starts("PRAGMA") && !starts("ATTACH") && !starts("DETACH");
        entry->changesLayout = starts("CREATE") || starts("DROP") || starts("ALTER");
    }
    return entry;
}

Statement Connection::prepare(const QString& sql)
{
    refuseWhileWaiting();
    auto it = m_cache.constFind(sql);
    if (it != m_cache.constEnd() && !(*it)->busy) {
        (*it)->busy = true;
        Statement statement(shared_from_this(), *it);
        judgeFirst(**it);
        return refusedAfterDamage(std::move(statement));
    }
    auto entry = compile(sql);
    entry->busy = true;
    if (it == m_cache.constEnd()) {
        if (m_cache.size() >= 400) {
            for (auto i = m_cache.begin(); i != m_cache.end();) {
                if ((*i)->busy) {
                    (*i)->cached = false;
                    m_lent.push_back(*i);
                } else {
                    sqlite3_finalize((*i)->stmt);
                    (*i)->stmt = nullptr;
                }
                i = m_cache.erase(i);
            }
        }
        entry->cached = true;
        m_cache.insert(sql, entry);
    } else {
        m_lent.push_back(entry); // the cached one is in use by a live query
    }
    Statement statement(shared_from_this(), entry);
    judgeFirst(*entry);
    return refusedAfterDamage(std::move(statement));
}

void Connection::judgeAtFirstUse(const QStringList& tables, std::function<void(const QString& table)> judge)
{
    m_left.clear();
    for (const QString& table : tables)
        m_left.push_back({table.toUtf8()});
    m_judge = std::move(judge);
    // The engine tells which tables each statement reads or changes as it prepares it.
    if (m_db)
        sqlite3_set_authorizer(m_db, m_left.empty() ? nullptr : &Connection::onAuthorize, this);
}

int Connection::onAuthorize(void* self, int action, const char* first, const char*, const char* database, const char*)
{
    if (action != SQLITE_READ && action != SQLITE_UPDATE && action != SQLITE_INSERT && action != SQLITE_DELETE)
        return SQLITE_OK;
    if (!first || (database && std::strcmp(database, "main") != 0))
        return SQLITE_OK;
    auto* c = static_cast<Connection*>(self);
    for (int i = 0; i < int(c->m_left.size()); ++i) {
        if (!c->m_left[size_t(i)].judged && sqlite3_stricmp(first, c->m_left[size_t(i)].name.constData()) == 0
            && std::find(c->m_touched.cbegin(), c->m_touched.cend(), i) == c->m_touched.cend())
            c->m_touched.push_back(i);
    }
    return SQLITE_OK;
}

void Connection::judgeFirst(const CachedStatement& entry)
{
    if (entry.leftTables.empty() || m_judging || (m_unjudgedReads > 0 && sqlite3_stmt_readonly(entry.stmt)))
        return;
    for (const int i : entry.leftTables) {
        LeftTable& table = m_left[size_t(i)];
        if (table.judged)
            continue;
        if (table.damaged)
            throw *m_damage;
        // What the reading itself prepares is not read for again.
        struct Judging {
            bool& on;
            explicit Judging(bool& flag) : on(flag) { on = true; }
            ~Judging() { on = false; }
        } judging(m_judging);
        try {
            m_judge(QString::fromUtf8(table.name));
        } catch (const Error& e) {
            if (e.number() != err::UnrecognizedDatabase)
                throw;
            table.damaged = true;
            if (!m_damage)
                m_damage = Error(e.number(), m_damageAdvice.isEmpty() ? e.description()
                                                                     : e.description() + QStringLiteral("\r\r") + m_damageAdvice);
            throw *m_damage;
        }
        table.judged = true;
    }
}

Statement Connection::refusedAfterDamage(Statement statement) const
{
    // Handed back by its destructor.
    if (m_damage && !sqlite3_stmt_readonly(statement.handle()))
        throw *m_damage;
    return statement;
}

Error Connection::errorOf(int rc)
{
    // The judge of a journal beside the file ended the engine's step: its error is the step's. The
    // file as it was found being damaged too, it is this connection's damage.
    if (m_watch && m_watch->failure) {
        const Error judged = *std::exchange(m_watch->failure, std::nullopt);
        if (judged.number() != err::UnrecognizedDatabase)
            return judged;
        if (!m_damage)
            m_damage = Error(judged.number(), m_damageAdvice.isEmpty()
                                                  ? judged.description()
                                                  : judged.description() + QStringLiteral("\r\r") + m_damageAdvice);
        return *m_damage;
    }
    const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
    if ((code & 0xff) != SQLITE_CORRUPT && (code & 0xff) != SQLITE_NOTADB)
        return sqliteError(m_db, rc, m_path);
    if (!m_damage) {
        const QString problem = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        m_damage = damagedFile(m_path, problem, m_damageAdvice);
    }
    return *m_damage;
}

void Connection::giveBack(const std::shared_ptr<CachedStatement>& entry)
{
    if (!entry->stmt)
        return;
    entry->rowsRead = 0;
    entry->textCache.reset();
    // A statement run on its own and handed back before its end: its changes stand, as the
    // engine's own transaction for it would leave them.
    if (entry->ownsTransaction) {
        sqlite3_reset(entry->stmt);
        try {
            endOwnTransaction(*entry, true);
        } catch (const Error&) {
        }
    }
    if (entry->cached) {
        sqlite3_reset(entry->stmt);
        entry->busy = false;
        // The texts of a long memo are not kept for the next use.
        if (entry->texts.capacity() > 16384)
            std::vector<char>().swap(entry->texts);
        return;
    }
    sqlite3_finalize(entry->stmt);
    entry->stmt = nullptr;
    std::erase(m_lent, entry);
}

void Connection::exec(const char* sql)
{
    refuseWhileWaiting();
    if (!m_db)
        throw Error(err::InvalidOperation, QStringLiteral("The database is closed."));
    if (m_damage)
        refuseWriteAfterDamage(sql);
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

void Connection::refuseWriteAfterDamage(const char* sql) const
{
    // A commit would write what the transaction did before the damage came to light; a rollback
    // or the end of a savepoint inside a transaction writes nothing.
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const bool prepared = sqlite3_prepare_v2(m_db, sql, -1, &stmt, &tail) == SQLITE_OK && stmt;
    const bool readOnly = prepared && sqlite3_stmt_readonly(stmt) && (!tail || !*tail);
    const QByteArray first = QByteArray(sql).trimmed().left(6).toUpper();
    sqlite3_finalize(stmt);
    if (!readOnly || first.startsWith("COMMIT") || first.startsWith("END"))
        throw *m_damage;
}

void Connection::exec(const QString& sql)
{
    exec(sql.toUtf8().constData());
}

void Connection::clearCache()
{
    for (auto i = m_cache.begin(); i != m_cache.end();) {
        if ((*i)->busy) {
            (*i)->cached = false;
            m_lent.push_back(*i);
        } else {
            sqlite3_finalize((*i)->stmt);
            (*i)->stmt = nullptr;
        }
        i = m_cache.erase(i);
    }
}

void Connection::close()
{
    if (!m_db)
        return;
    for (auto& entry : m_cache) {
        sqlite3_finalize(entry->stmt);
        entry->stmt = nullptr;
    }
    for (auto& entry : m_lent) {
        sqlite3_finalize(entry->stmt);
        entry->stmt = nullptr;
    }
    m_cache.clear();
    m_lent.clear();
    m_judge = {};
    forgetFolderOpened(m_db);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

} // namespace velmora::db::detail

namespace velmora::db {

quint64 diskRefusalCount()
{
    return detail::diskRefusals().load(std::memory_order_relaxed);
}

} // namespace velmora::db
