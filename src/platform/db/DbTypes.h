#pragma once

#include "platform/errors/Error.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::db {

// Column types of the meet database files. The declared SQL type of every column keeps
// this name, so a file's layout can be read back with types and sizes.
//
// Values in QVariant, when read and when written:
//   Boolean   bool (never Null; Null written is stored as false)
//   Byte      int 0..255
//   Integer   int, signed 16-bit (range-checked)
//   Long      qint64 holding a signed 32-bit value (range-checked); counters are Long
//   Currency  qint64 in ten-thousandths (12.5 is 125000); see currencyFromText()
//   Single    float (stored as REAL, rounded through float)
//   Double    double
//   Date      QDate, or QDateTime when a time of day is stored (ISO-8601 text in the file)
//   Text      QString of at most `size` characters
//   Memo      QString without a length limit
enum class FieldType { Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo };

QString fieldTypeName(FieldType type);

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                 // Text: maximum length in characters (0 means 255)
    bool allowZeroLength = false; // Text/Memo: whether "" may be stored
    bool autoIncrement = false;   // Long only: a counter handed out by the layer
    bool required = false;        // Null refused

    bool operator==(const FieldDef&) const = default;
};

struct IndexDef {
    QString name;
    QStringList fields; // in order, all ascending
    bool primary = false;
    bool unique = false; // a primary index is always unique

    bool operator==(const IndexDef&) const = default;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    const FieldDef* field(const QString& name) const;   // name compared without regard to case
    const IndexDef* index(const QString& name) const;

    bool operator==(const TableDef&) const = default;
};

// Error numbers of the original engine that the program branches on.
namespace err {
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int NotValidPassword = 3031;
constexpr int FileInUse = 3045;           // "Could not use '...'; file already in use."
constexpr int CannotOpenFile = 3051;      // no access to the file or folder
constexpr int TableExists = 3010;
constexpr int TableNotFound = 3078;       // "Could not find the object '...'"
constexpr int FieldTooSmall = 3163;       // text longer than the field allows
constexpr int FieldRequired = 3314;       // Null in a required field
constexpr int ZeroLengthNotAllowed = 3315;
constexpr int DatabaseExists = 3204;
constexpr int ItemNotFound = 3265;        // unknown field or index name
constexpr int FieldExists = 3191;
constexpr int IndexExists = 3284;
constexpr int FieldInIndex = 3280;        // a field in an index cannot be deleted
constexpr int SyntaxError = 3075;
constexpr int UnrecognizedDatabase = 3343; // damaged file or not a database at all
constexpr int NumericOverflow = 3349;
constexpr int OpenedExclusivelyElsewhere = 3356;
constexpr int DataTypeMismatch = 3464;
constexpr int Locked = 3260;              // could not update: locked by another user
constexpr int InvalidOperation = 3219;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;            // the database or object is read-only
constexpr int DiskIO = 3043;              // disk or network error
constexpr int IndexNullNotAllowed = 3058; // Null in a field of the primary index
constexpr int TooFewParameters = 3061;    // fewer (or more) values than placeholders
constexpr int InvalidName = 3125;         // not a valid table, field or index name
constexpr int PrimaryKeyExists = 3283;    // a table has one primary index at most
constexpr int Generic = 3000;
} // namespace err

// Every failure of the layer is thrown as an Error carrying the engine's error number
// and a description fit for a message box: the program's numbered error, nothing added.
class Error : public errors::Error {
public:
    Error(int number, const QString& description) : errors::Error(number, description) {}
    QString description() const { return text(); }
};

// A table, field or index name as an SQL identifier: in double quotes, a quote inside doubled.
QString quoteName(const QString& name);

// Exact money values: "12.5" -> 125000. Throws Error(DataTypeMismatch) on bad text.
qint64 currencyFromText(const QString& text);
QString currencyToText(qint64 tenThousandths); // "12.5000"

} // namespace velmora::db
