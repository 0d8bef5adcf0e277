/*
 * Fills the divisions grid from the Divisions table and writes divisions back: added, edited,
 * cleared or replaced by a youth preset. For display, FillDivisionsGrid hands two callbacks to
 * FillCodeListArray, which builds one row per number, fills hidden sort keys and sorts last. For
 * input, CheckDivisionFields tests the raw texts against that grid, and AddDivision or
 * StoreDivisionEdit then stores the parsed values. ComputeDivisionDates turns ages and date codes
 * into the birth dates that are stored with a division. Nothing is kept between calls; the state
 * lives in the database and in the caller's grid.
 */
#include "setup/Divisions.h"

#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "reports/ReportParameters.h"

#include <QStringList>

namespace velmora::setup {

namespace Col = DivisionColumn;

// Ties the generic code to this table: FillCodeListArray and NextCodeNumber take the table, its
// fields and the key columns from here. The names go into the SQL text itself, because a bound
// parameter cannot stand for a table or a field.
const CodeTableLayout DivisionsLayout{"Divisions", "Div_no",      "Div_abbr",  "Div_name",
                                      Col::Last,   Col::NumberKey, Col::CodeKey, Col::NameKey};

namespace {

// A date from year, month and day, a day beyond the month's end rolling into the next month.
QDate serialDate(int year, int month, int day)
{
    // Counting from the first of the month keeps the date valid where QDate(year, month, day)
    // would not be: 29 February in 2015 becomes 1 February plus 28 days, which is 1 March 2015.
    return QDate(year, month, 1).addDays(day - 1);
}

// A blank date code is shown as "Y". This affects the display only; ComputeDivisionDates does not
// treat a blank code as "Y".
QString calcText(const db::Row& row, const QString& field)
{
    const QString code = row.text(field).trimmed();
    return code.isEmpty() ? QStringLiteral("Y") : code;
}

// The latest birth date, that of the youngest, stands first. An invalid date leaves its side
// empty, so two invalid dates give just " > ".
QString rangeText(const QDate& begDate, const QDate& endDate, const common::SystemFormats& formats)
{
    const QString latest = endDate.isValid() ? reports::ShortDateText(endDate, formats) : QString();
    const QString earliest = begDate.isValid() ? reports::ShortDateText(begDate, formats) : QString();
    return latest + QStringLiteral(" > ") + earliest;
}

// The youth presets: number, code, name, ages, date codes, entries.
struct PresetRow {
    // Matched against Div_no in ApplyYouthPreset, so it decides which stored row receives the
    // preset.
    int number;
    const char* code;
    const char* name;
    int lowAge;
    int highAge;
    // The low code goes with the low age and yields the end date; the high code goes with the high
    // age and yields the begin date.
    const char* lowCalc;
    const char* highCalc;
    int maxEntries;
};

// ApplyYouthPreset repeats the number of rows here and in AauRows as 7 and 10, and
// YouthPresetQuestion names the same counts, so a row added or removed has to be followed there.
const PresetRow UsatfRows[] = {
    {1, "SB", "Sub-Bantam", 0, 8, "D", "Y", 3},    {2, "BN", "Bantam", 9, 10, "Y", "Y", 3},
    {3, "MI", "Midget", 11, 12, "Y", "Y", 3},      {4, "YH", "Youth", 13, 14, "Y", "Y", 4},
    {5, "IN", "Intermediate", 15, 16, "Y", "Y", 4}, {6, "YG", "Young", 17, 18, "Y", "L", 4},
    {7, "MS", "Masters", 19, 109, "Y", "Y", 4},
};

const PresetRow AauRows[] = {
    {1, "PR", "Primary", 0, 8, "D", "Y", 3},        {2, "SB", "Sub-Bantam", 9, 9, "Y", "Y", 3},
    {3, "BN", "Bantam", 10, 10, "Y", "Y", 3},       {4, "SM", "Sub-Midget", 11, 11, "Y", "Y", 3},
    {5, "MI", "Midget", 12, 12, "Y", "Y", 3},       {6, "SY", "Sub-Youth", 13, 13, "Y", "Y", 4},
    {7, "YH", "Youth", 14, 14, "Y", "Y", 4},        {8, "IN", "Intermediate", 15, 16, "Y", "Y", 4},
    {9, "YG", "Young", 17, 18, "Y", "L", 4},        {10, "MS", "Masters", 19, 109, "Y", "Y", 4},
};

} // namespace

// The low age limits the latest birth date (endDate), the high age the earliest (begDate). With
// "Y" on both sides, ages 9-10 and a meet in 2024 give 1 January 2014 to 31 December 2015. The
// codes are compared exactly, and any other text, a blank or lower-case one included, leaves the
// date as the caller passed it.
void ComputeDivisionDates(const QString& lowCalc, const QString& highCalc, int lowAge, int highAge, QDate& begDate,
                          QDate& endDate, const QDate& meetStart, const QDate& meetEnd)
{
    const int y0 = meetStart.year();
    // For "D" on the high side, the earliest birth date belongs to someone who outgrows the high
    // age the day after the start. With a start on 10 June 2024 and high age 10, that is 11 June
    // 2013. The year comes from the shifted day, so a start on 31 December counts from the next
    // year.
    const QDate afterStart = meetStart.addDays(1);
    const QDate afterEnd = meetEnd.addDays(1);
    if (lowCalc == QLatin1String("Y"))
        endDate = QDate(y0 - lowAge, 12, 31);
    else if (lowCalc == QLatin1String("D"))
        endDate = serialDate(y0 - lowAge, meetStart.month(), meetStart.day());
    else if (lowCalc == QLatin1String("L"))
        endDate = serialDate(afterEnd.year() - lowAge, afterEnd.month(), afterEnd.day());

    if (highCalc == QLatin1String("Y"))
        begDate = QDate(y0 - highAge, 1, 1);
    else if (highCalc == QLatin1String("D"))
        begDate = serialDate(afterStart.year() - highAge - 1, afterStart.month(), afterStart.day());
    else if (highCalc == QLatin1String("L"))
        begDate = serialDate(afterEnd.year() - highAge - 1, afterEnd.month(), afterEnd.day());
}

// Leading zeros make text order agree with number order: "002" comes before "010", where "2" would
// come after "10". This holds up to 999.
QString DivisionNumberKey(int number)
{
    return common::PadLeft(QString::number(number), 3, QStringLiteral("0"));
}

// A row without a code gets a key such as "zz012", which puts it behind codes like "MS" and keeps
// such rows in number order among themselves.
QString DivisionCodeKey(const QString& code, int number)
{
    return code.trimmed().isEmpty() ? QStringLiteral("zz") + DivisionNumberKey(number) : code;
}

// The code, not the name, decides whether a row counts as blank, so sorting by name and by code
// treats the same rows as blank. Other names become exactly 20 upper-case characters: "Youth"
// turns into "YOUTH" and 15 blanks.
QString DivisionNameKey(const QString& name, const QString& code, int number)
{
    if (code.trimmed().isEmpty())
        return QString(20, QLatin1Char('z')) + DivisionNumberKey(number);
    return (name + QString(20, QLatin1Char(' '))).toUpper().left(20);
}

// Works in two passes: blank rows for each number from 1 to the highest, then the stored rows laid
// over them. Stored numbers 1, 2 and 5 thus give five rows, with 3 and 4 blank. The result is the
// highest number, not the row count: an empty table shows one blank row but returns 0.
int FillCodeListArray(db::Database& meet, common::GridArray& array, int sortColumn, const CodeTableLayout& layout,
                      const std::function<void(int r)>& blankRow,
                      const std::function<void(int r, const db::Row& stored)>& storedRow)
{
    // These three positions are fixed for any layout used here; the key columns are the ones the
    // layout names.
    enum : int { Number = 0, Code = 1, Name = 2 };
    const QString numberField = QString::fromLatin1(layout.numberField);
    const std::vector<db::Row> rows = meet.select(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                                      .arg(QLatin1String(layout.table), numberField));
    int highest = 0;
    for (const db::Row& r : rows)
        highest = std::max(highest, r.toInt(numberField));
    const int n = highest == 0 ? 1 : highest;
    array.redim(1, n, 0, layout.lastColumn);
    for (int r = 1; r <= n; ++r) {
        array.set(r, Number, QString::number(r));
        array.set(r, Code, QStringLiteral(" "));
        array.set(r, Name, QString(20, QLatin1Char(' ')));
        array.set(r, layout.numberKey, DivisionNumberKey(r));
        array.set(r, layout.codeKey, DivisionCodeKey(QString(), r));
        array.set(r, layout.nameKey, DivisionNameKey(QString(), QString(), r));
        blankRow(r);
    }
    // Row index and number are the same only until the sort below, so stored rows have to be
    // placed before it. Afterwards a row's number must be read from its Number column.
    for (const db::Row& stored : rows) {
        const int r = stored.toInt(numberField);
        if (r < 1)
            continue; // no grid row stands for a number below 1
        const QString code = stored.text(QString::fromLatin1(layout.codeField)).toUpper();
        const QString name = stored.text(QString::fromLatin1(layout.nameField));
        array.set(r, Code, code);
        array.set(r, Name, name);
        storedRow(r, stored);
        // A stored row with a blank code, as DeleteDivision leaves it, keeps the blank-row keys
        // from the first pass and sorts with the unused numbers.
        if (!code.trimmed().isEmpty()) {
            array.set(r, layout.codeKey, DivisionCodeKey(code, r));
            array.set(r, layout.nameKey, DivisionNameKey(name, code, r));
        }
    }
    common::XArraySort().Sort(array, sortColumn);
    return highest;
}

int FillDivisionsGrid(db::Database& meet, common::GridArray& array, int sortColumn,
                      const common::SystemFormats& formats)
{
    // The range and date codes shown here equal what AddDivision stores when birth date ranges are
    // off.
    const auto blankRow = [&array](int r) {
        array.set(r, Col::Range, QStringLiteral("0-109"));
        array.set(r, Col::Calc, QStringLiteral("Y-Y"));
        array.set(r, Col::BirthDates, QStringLiteral(" "));
        array.set(r, Col::MaxEntries, QStringLiteral(" "));
    };
    const auto storedRow = [&array, &formats](int r, const db::Row& d) {
        // A high age of 0 is shown as no upper limit: 13 and 0 appear as "13-109".
        const int high = d.toInt(QStringLiteral("high_age"));
        const int maxEntries = d.toInt(QStringLiteral("max_entries"));
        array.set(r, Col::Range, QString::number(d.toInt(QStringLiteral("low_age"))) + QLatin1Char('-')
                                     + QString::number(high == 0 ? 109 : high));
        array.set(r, Col::Calc, calcText(d, QStringLiteral("low_yeardate")) + QLatin1Char('-')
                                    + calcText(d, QStringLiteral("high_yeardate")));
        array.set(r, Col::BirthDates,
                  rangeText(d.date(QStringLiteral("beg_date")), d.date(QStringLiteral("end_date")), formats));
        array.set(r, Col::MaxEntries, maxEntries > 0 ? QString::number(maxEntries) : QStringLiteral(" "));
    };
    return FillCodeListArray(meet, array, sortColumn, DivisionsLayout, blankRow, storedRow);
}

// MAX over an empty table still returns a row, holding NULL, hence the null test; the first number
// is then 1. Gaps are not refilled: 1, 2 and 5 lead to 6.
int NextCodeNumber(db::Database& meet, const CodeTableLayout& layout)
{
    const std::optional<db::Row> highest = meet.selectFirst(
        QStringLiteral("SELECT MAX(%1) AS Highest FROM %2").arg(QLatin1String(layout.numberField), QLatin1String(layout.table)));
    return (highest && !highest->isNull(QStringLiteral("Highest")) ? highest->toInt(QStringLiteral("Highest")) : 0) + 1;
}

int AddDivision(db::Database& meet, const DivisionValues& values, const common::MeetSettingsRecord& settings)
{
    // With ranges off, the ages and date codes passed in are ignored and the open range 0-109 with
    // "Y" is stored, so the division still gets birth dates.
    const bool ranges = settings.usedivision_birthdateranges;
    // Opened before the number is chosen, so that reading the highest number and inserting the row
    // belong to one transaction.
    db::Transaction transaction(meet);
    const int number = NextCodeNumber(meet, DivisionsLayout);
    // Blanks typed around a code or a name are not kept: " AB" would stand beside "AB".
    db::NewRow row = meet.addNew(QStringLiteral("Divisions"));
    row.set(QStringLiteral("Div_no"), number);
    row.set(QStringLiteral("Div_abbr"), values.code.trimmed().toUpper());
    row.set(QStringLiteral("Div_name"), values.name.trimmed());
    const int low = ranges ? values.lowAge : 0;
    const int high = ranges ? values.highAge : 109;
    const QString lowCalc = ranges ? values.lowCalc : QStringLiteral("Y");
    const QString highCalc = ranges ? values.highCalc : QStringLiteral("Y");
    row.set(QStringLiteral("low_age"), low);
    row.set(QStringLiteral("high_age"), high);
    row.set(QStringLiteral("low_yeardate"), lowCalc);
    row.set(QStringLiteral("high_yeardate"), highCalc);
    if (ranges)
        row.set(QStringLiteral("max_entries"), values.maxEntries);
    QDate begDate;
    QDate endDate;
    ComputeDivisionDates(lowCalc, highCalc, low, high, begDate, endDate, settings.Meet_start, settings.Meet_end);
    row.set(QStringLiteral("beg_date"), begDate);
    row.set(QStringLiteral("end_date"), endDate);
    row.update();
    transaction.commit();
    return number;
}

// Unlike AddDivision, this takes the birth dates ready-made from the caller. With ranges off, the
// stored ages, date codes, dates and entry limit stay as they are. Returns false, with nothing
// written, when the number has no row.
bool StoreDivisionEdit(db::Database& meet, int number, const DivisionValues& values, const QDate& begDate,
                       const QDate& endDate, bool useBirthDateRanges)
{
    db::Transaction transaction(meet);
    const std::optional<db::Row> stored =
        meet.selectFirst(QStringLiteral("SELECT Div_abbr FROM Divisions WHERE Div_no = ?"), {number});
    if (!stored)
        return false;
    const QString oldCode = stored->text(QStringLiteral("Div_abbr"));
    const QString newCode = values.code.trimmed().toUpper();
    if (useBirthDateRanges) {
        meet.execute(QStringLiteral("UPDATE Divisions SET Div_abbr = ?, Div_name = ?, low_age = ?, high_age = ?, "
                                    "low_yeardate = ?, high_yeardate = ?, beg_date = ?, end_date = ?, "
                                    "max_entries = ? WHERE Div_no = ?"),
                     {newCode, values.name.trimmed(), values.lowAge, values.highAge, values.lowCalc, values.highCalc,
                      begDate, endDate, values.maxEntries, number});
    } else {
        meet.execute(QStringLiteral("UPDATE Divisions SET Div_abbr = ?, Div_name = ? WHERE Div_no = ?"),
                     {newCode, values.name.trimmed(), number});
    }
    // Records and standards carry the division by its code.
    if (!oldCode.trimmed().isEmpty() && newCode != oldCode) {
        // A blank old code is excluded because the WHERE would then match every record or standard
        // with that blank code. The old code is bound as stored, untrimmed, and the change commits
        // together with the division's, so the tables cannot end up with different codes halfway.
        for (const char* table : {"RecordsbyEvent", "TimeStd"})
            meet.execute(QStringLiteral("UPDATE %1 SET Div_abbr = ? WHERE Div_abbr = ?").arg(QLatin1String(table)),
                         {newCode, oldCode});
    }
    transaction.commit();
    return true;
}

// A division cleared by DeleteDivision still counts as stored, since its row remains.
bool DivisionStored(db::Database& meet, int number)
{
    return meet.selectFirst(QStringLiteral("SELECT Div_no FROM Divisions WHERE Div_no = ?"), {number}).has_value();
}

// Blanks the code and name but keeps the row, so the numbers of the other divisions do not move
// and NextCodeNumber still counts this one. The result is false when no row has the number.
bool DeleteDivision(db::Database& meet, int number)
{
    return meet.execute(QStringLiteral("UPDATE Divisions SET Div_abbr = ' ', Div_name = ' ' WHERE Div_no = ?"),
                        {number})
        > 0;
}

// Walks the rows already in Divisions and overwrites them by number; it inserts none, so a preset
// number without a row is not stored. All changes share one transaction, and the birth dates are
// computed from the meet dates in the settings.
void ApplyYouthPreset(db::Database& meet, YouthPreset preset, const common::MeetSettingsRecord& settings)
{
    const bool usatf = preset == YouthPreset::Usatf;
    const PresetRow* first = usatf ? std::begin(UsatfRows) : std::begin(AauRows);
    const PresetRow* last = usatf ? std::end(UsatfRows) : std::end(AauRows);
    const int n = usatf ? 7 : 10;
    QStringList usatfCodes;
    for (const PresetRow& p : UsatfRows)
        usatfCodes << QString::fromLatin1(p.code);

    db::Transaction transaction(meet);
    const std::vector<db::Row> rows = meet.select(QStringLiteral("SELECT Div_no, Div_abbr FROM Divisions ORDER BY Div_no"));
    for (const db::Row& r : rows) {
        const int number = r.toInt(QStringLiteral("Div_no"));
        QDate begDate;
        QDate endDate;
        if (number <= n) {
            const PresetRow* p = std::find_if(first, last, [number](const PresetRow& row) { return row.number == number; });
            if (p == last)
                continue; // numbers below 1 are no preset's
            const QString lowCalc = QString::fromLatin1(p->lowCalc);
            const QString highCalc = QString::fromLatin1(p->highCalc);
            ComputeDivisionDates(lowCalc, highCalc, p->lowAge, p->highAge, begDate, endDate, settings.Meet_start,
                                 settings.Meet_end);
            meet.execute(QStringLiteral("UPDATE Divisions SET Div_abbr = ?, Div_name = ?, low_age = ?, high_age = ?, "
                                        "low_yeardate = ?, high_yeardate = ?, max_entries = ?, beg_date = ?, "
                                        "end_date = ? WHERE Div_no = ?"),
                         {QString::fromLatin1(p->code), QString::fromLatin1(p->name), p->lowAge, p->highAge, lowCalc,
                          highCalc, p->maxEntries, begDate, endDate, number});
        } else if (usatf && usatfCodes.contains(r.text(QStringLiteral("Div_abbr")).trimmed(), Qt::CaseSensitive)) {
            // Reached for numbers above 7 whose code the USATF preset has just given to a lower
            // number. After the AAU preset, rows 8, 9 and 10 hold "IN", "YG" and "MS", which now
            // belong to 5, 6 and 7; clearing them keeps each of these codes from appearing twice.
            ComputeDivisionDates(QStringLiteral("Y"), QStringLiteral("Y"), 0, 109, begDate, endDate,
                                 settings.Meet_start, settings.Meet_end);
            meet.execute(QStringLiteral("UPDATE Divisions SET Div_abbr = ' ', Div_name = ' ', low_age = 0, "
                                        "high_age = 109, low_yeardate = 'Y', high_yeardate = 'Y', beg_date = ?, "
                                        "end_date = ? WHERE Div_no = ?"),
                         {begDate, endDate, number});
        }
    }
    // Applies to both presets. After the USATF one, rows 8 to 10 with codes of their own remain.
    meet.execute(QStringLiteral("DELETE FROM Divisions WHERE Div_no > 10"));
    transaction.commit();
}

QString YouthPresetQuestion(YouthPreset preset)
{
    if (preset == YouthPreset::Usatf)
        return QStringLiteral("Create USATF Youth Athletics Divisions ?\r\rThis will erase the first 7 divisions and "
                              "replace them with the standard USATF Youth Athletics Divisions.");
    return QStringLiteral("Create AAU Youth Athletics Divisions ?\r\rThis will erase the first 10 divisions and "
                          "replace them with the standard AAU Youth Athletics Divisions.");
}

// Collects the digits and skips everything else: "1a2" gives 12, "-5" gives 5, and text without
// digits gives 0.
int FieldNumber(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c.isDigit())
            value = value * 10 + c.digitValue();
        // Stopping here keeps the value at 999999 or less, so it cannot overflow an int, yet it is
        // still large enough to fail the limits of 109 and 99.
        if (value > 99999)
            break; // the fields hold at most three digits
    }
    return value;
}

// Returns the message and field of the first failed check, or a default FieldCheck when all pass.
// Ages, date codes and entries are checked only when ranges are in use. curRow is the grid row
// left out of the duplicate search, so an edited division can keep its own code.
FieldCheck CheckDivisionFields(const DivisionFields& fields, bool useBirthDateRanges, const common::GridArray& array,
                               int curRow)
{
    using F = DivisionField;
    if (fields.code.trimmed().isEmpty())
        return {QStringLiteral("The code must have at least one character !"), F::Code};
    if (fields.name.trimmed().isEmpty())
        return {QStringLiteral("The Division name must have at least one character !"), F::Name};
    if (useBirthDateRanges) {
        const int low = FieldNumber(fields.lowAge);
        const int high = FieldNumber(fields.highAge);
        // Tested before the limits, so 120 to 115 is reported as a wrong order, while 110 to 120
        // passes here and is reported for its low age.
        if (high < low)
            return {QStringLiteral("The low age cannot be older than the high age !"), F::LowAge};
        if (low > 109)
            return {QStringLiteral("The low age cannot be greater than 109 !"), F::LowAge};
        if (high > 109)
            return {QStringLiteral("The high age cannot be greater than 109 !"), F::HighAge};
        // Surrounding blanks are accepted but lower case is not: " Y" passes and "y" fails.
        auto calcOk = [](const QString& text) {
            const QString code = text.trimmed();
            return code == QLatin1String("Y") || code == QLatin1String("L") || code == QLatin1String("D");
        };
        if (!calcOk(fields.lowCalc))
            return {QStringLiteral("Please enter Y, D, or L for low date calculation !"), F::LowCalc};
        if (!calcOk(fields.highCalc))
            return {QStringLiteral("Please enter Y, D, or L for high date calculation !"), F::HighCalc};
        const int max = FieldNumber(fields.maxEntries);
        if (max < 0 || max > 99)
            return {QStringLiteral("Max entries must be from 0 to 99 !"), F::MaxEntries};
    }
    // Both sides are trimmed and upper-cased, the form in which codes are stored, so "ms "
    // collides with "MS". Blank grid rows cannot match, because an empty code was already refused
    // above.
    const QString code = fields.code.toUpper().trimmed();
    for (int r = 1; r <= array.lastRow(); ++r) {
        if (r == curRow)
            continue;
        if (array.text(r, Col::Code).trimmed().toUpper() == code)
            return {QStringLiteral("This code is already being used !"), F::Code};
    }
    return {};
}

QString DivisionsHelpText()
{
    return QStringLiteral(
        "- Division Names are only used if Divisions has been selected for Meet Type in the Meet Set-up.\r"
        "- Divisions are used when you need separate placing and scoring systems for each division within the meet.\r"
        "- To add a new division, click on Add button.\r"
        "- To edit a division, single click the division name.\r"
        "- To delete a division, single click the division code.\r"
        "- To sort, click on the column header.");
}

} // namespace velmora::setup
