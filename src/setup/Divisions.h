#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"

#include <QDate>
#include <QString>

#include <functional>

namespace velmora::db {
class Database;
class Row;
}

namespace velmora::setup {

// Columns of the divisions grid array; row r describes division number r until it is sorted.
namespace DivisionColumn {
enum : int {
    Number = 0,
    Code = 1,
    Name = 2,
    Range = 3,     // "low-high"
    Calc = 4,      // "Y-Y"
    BirthDates = 5, // latest " > " earliest
    MaxEntries = 6,
    NumberKey = 7,
    CodeKey = 8,
    NameKey = 9,
    Last = NameKey,
};
}

// The earliest (begDate) and latest (endDate) birth date a division admits, from the code and age
// of each side: Y whole birth years, D the meet's first day, L the day after its last day. A side
// whose code is none of them keeps the date passed in. A day beyond its month's end rolls over
// (29 February gives 1 March in a common year). Where the day after the first or last day falls
// in the next year (a meet on 31 December, or one that ends in the new year), that side takes
// the year of the day after, so an athlete's age is judged on the right day.
void ComputeDivisionDates(const QString& lowCalc, const QString& highCalc, int lowAge, int highAge, QDate& begDate,
                          QDate& endDate, const QDate& meetStart, const QDate& meetEnd);

// What one division holds, as the Division dialog answers it and the screen stores it.
struct DivisionValues {
    QString code;
    QString name;
    int lowAge = 0;
    int highAge = 109;
    QString lowCalc = QStringLiteral("Y");
    QString highCalc = QStringLiteral("Y");
    int maxEntries = 0;
};

// The keys that keep blank slots after every named division when sorted by code or name.
QString DivisionNumberKey(int number);
QString DivisionCodeKey(const QString& code, int number);
QString DivisionNameKey(const QString& name, const QString& code, int number);

// Where a numbered code table (divisions, regions) and its grid array keep the parts every such
// list has: the table's number, code and name fields; the array's last column and key columns.
// Number, code and name are the array's columns 0, 1 and 2.
struct CodeTableLayout {
    const char *table, *numberField, *codeField, *nameField;
    int lastColumn, numberKey, codeKey, nameKey;
};

// Builds a numbered code list array afresh from its table: one row per number up to the highest
// stored one, numbers without a row included, blank until a stored row fills it. `blankRow`
// sets the list's other columns of a blank row, `storedRow` those of a stored one. Sorts by the
// sort column and returns the highest stored number (0 for an empty table).
int FillCodeListArray(db::Database& meet, common::GridArray& array, int sortColumn, const CodeTableLayout& layout,
                      const std::function<void(int r)>& blankRow,
                      const std::function<void(int r, const db::Row& stored)>& storedRow);

// Builds the divisions grid array afresh from the table (one row per number up to the highest
// stored one, numbers without a row included) and sorts it by the sort column. Returns the
// highest stored number (0 for an empty table).
int FillDivisionsGrid(db::Database& meet, common::GridArray& array, int sortColumn,
                      const common::SystemFormats& formats);

// The number a new row of a numbered code table (divisions, regions) takes: the highest stored
// plus 1 (1 for an empty table). Read inside the write that stores the row, so that a number
// another computer took since the list was read is never given twice.
int NextCodeNumber(db::Database& meet, const CodeTableLayout& layout);

// Adds a division from the dialog's answers under the next number, taken inside its write; the
// birth-date range comes from the ages and codes (0 to 109, Y and Y when the meet does not use
// birth-date ranges). Returns the number it was given.
int AddDivision(db::Database& meet, const DivisionValues& values, const common::MeetSettingsRecord& settings);

// Stores an edit of division `number`: code and name, and with birth-date ranges the ages, codes,
// dates and maximum. A changed code is rewritten in the records and time standards that carry
// the old one, in the same transaction. False when the division has no stored row (nothing is
// changed). Throws db::Error, having stored nothing.
bool StoreDivisionEdit(db::Database& meet, int number, const DivisionValues& values, const QDate& begDate,
                       const QDate& endDate, bool useBirthDateRanges);

// Whether division `number` has a stored row.
bool DivisionStored(db::Database& meet, int number);

// Empties division `number`: its code and name become a single blank, the number stays taken.
// False when it has no stored row.
bool DeleteDivision(db::Database& meet, int number);

// The two youth presets: writes the preset's divisions over the stored rows 1 to 7 (USATF) or
// 1 to 10 (AAU), empties rows 8 to 10 that carry a USATF code (USATF only) and removes every
// division above 10, all in one transaction.
enum class YouthPreset { Usatf, Aau };
void ApplyYouthPreset(db::Database& meet, YouthPreset preset, const common::MeetSettingsRecord& settings);
// The question asked before a preset.
QString YouthPresetQuestion(YouthPreset preset);

// The Division dialog's fields as typed.
struct DivisionFields {
    QString code;
    QString name;
    QString lowAge;
    QString highAge;
    QString lowCalc;
    QString highCalc;
    QString maxEntries;
};

// Which field a refused entry sends the focus back to.
enum class DivisionField { None, Code, Name, LowAge, HighAge, LowCalc, HighCalc, MaxEntries };

struct FieldCheck {
    QString message; // empty when every check passed
    DivisionField field = DivisionField::None;
    bool passed() const { return message.isEmpty(); }
};

// The number a field holds: its digits read as a decimal number, blanks left out; 0 without digits.
int FieldNumber(const QString& text);

// The Division dialog's checks in their order; `array` is the divisions grid array, whose row
// `curRow` (the division itself) is left out of the code test.
FieldCheck CheckDivisionFields(const DivisionFields& fields, bool useBirthDateRanges, const common::GridArray& array,
                               int curRow);

// The help lines of the divisions screen.
QString DivisionsHelpText();

} // namespace velmora::setup
