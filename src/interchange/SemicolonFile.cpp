/*
 * Reads a semicolon-delimited file into its record lines and turns their fields into checked
 * values. ReadSemicolonFile loads the bytes and SemicolonLinesOf decodes them and keeps the record
 * lines with their line numbers. SemicolonLine::cut then splits one line, and field, letter,
 * whole16 and whole32 read from that last cut. Numbers go through SemicolonWhole, which throws
 * when out of range, whereas ParseSemicolonDate catches that and falls back to the date it was
 * given.
 */
#include "interchange/SemicolonFile.h"

#include "common/TextHelpers.h"
#include "interchange/ImportLine.h"
#include "interchange/InterchangeLine.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"

#include <QFile>
#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace velmora::interchange {

// The tag is case-sensitive and must be the very first character. The test runs before the line is
// trimmed, so an indented record is not taken.
bool IsSemicolonLine(const QString& line)
{
    if (line.size() < 2 || line.at(1) != QLatin1Char(';'))
        return false;
    const QChar tag = line.at(0);
    return tag == QLatin1Char('I') || tag == QLatin1Char('E') || tag == QLatin1Char('D') || tag == QLatin1Char('R')
           || tag == QLatin1Char('Q');
}

SemicolonFileLines SemicolonLinesOf(const QByteArray& bytes)
{
    QString text;
    // A UTF-8 byte order mark decides the encoding and is cut off, since otherwise it would sit
    // before the first tag and that line would not be recognised. Without the mark the bytes are
    // read as Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(bytes.mid(3));
    } else {
        text = files::fromWindows1252(bytes);
    }
    SemicolonFileLines lines;
    qsizetype start = 0;
    int number = 0;
    while (start < text.size()) {
        // Skipped lines are counted too, so lineNumbers, which runs parallel to lines, gives
        // positions in the file itself.
        ++number;
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(start, end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (IsSemicolonLine(line.toString())) {
            lines.lines.append(line.trimmed().toString());
            lines.lineNumbers.append(number);
        }
        start = end + 1;
    }
    return lines;
}

bool ReadSemicolonFile(const QString& path, SemicolonFileLines& lines, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The size is checked before readAll so that an oversized file is never loaded into memory. On
    // every failure the caller's lines stay as they were.
    if (file.size() > MaxImportBytes) {
        if (error)
            *error = QStringLiteral("the file is larger than any import may be");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    lines = SemicolonLinesOf(bytes);
    return true;
}

// False has two causes, told apart by m_tooLong: it is set when the split refuses the line and
// stays false when there are fewer than 8 fields.
bool SemicolonLine::cut(const QString& line)
{
    const QString clean = WithoutControlChars(line);
    m_fields.clear();
    m_count = 0;
    m_tooLong = false;
    if (!common::SplitDelimitedLine(clean, m_fields, m_count, QStringLiteral(";"), true)) {
        m_tooLong = true; // the only refusal of the split
        return false;
    }
    if (m_count < 8)
        return false;
    for (QString& f : m_fields)
        f = f.trimmed();
    return true;
}

// Numbers outside the cut fields, and 0, give an empty string, so a short record reads as blank
// fields.
QString SemicolonLine::field(int n) const
{
    return n >= 1 && n < m_fields.size() ? m_fields.at(n) : QString();
}

QString SemicolonLine::letter(int n) const
{
    const QString f = field(n);
    return f.isEmpty() ? QStringLiteral(" ") : f.left(1).toUpper();
}

// Rounding comes before the range check, with halves to even: for a 16-bit field 32767.4 passes as
// 32767, while 32767.5 becomes 32768 and throws.
qint64 SemicolonWhole(const QString& field, qint64 low, qint64 high)
{
    const double value = std::nearbyint(common::LeadingNumber(field));
    // Written as a negated "in range" so that a NaN, which fails both comparisons, is refused as
    // well.
    if (!(value >= double(low) && value <= double(high)))
        throw errors::Error(errors::err::Overflow, QStringLiteral("Overflow: ") + field);
    return qint64(value);
}

int SemicolonLine::whole16(int n) const
{
    return int(SemicolonWhole(field(n), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint64 SemicolonLine::whole32(int n) const
{
    return SemicolonWhole(field(n), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

// The result has exactly four characters: "ab" becomes "AB" and two spaces, and a blank field
// becomes "UNA ".
QString SemicolonTeamAbbreviation(const QString& field)
{
    const QString abbr = field.trimmed().left(4).toUpper();
    return abbr.isEmpty() ? QStringLiteral("UNA ") : abbr.leftJustified(4, QLatin1Char(' '));
}

// Two characters, right-aligned: "9" becomes " 9", "2012" becomes "12", and an empty field gives
// two spaces.
QString SemicolonSchoolYear(const QString& field)
{
    return (QStringLiteral("  ") + field.trimmed()).right(2);
}

QDate ParseSemicolonDate(const QString& text, const QDate& today)
{
    QString monthText, dayText, yearText;
    bool haveDay = false;
    // Ten characters are cut at fixed positions, as in "03/04/1998", without looking at the
    // separators.
    if (text.size() == 10) {
        monthText = text.mid(0, 2);
        dayText = text.mid(3, 2);
        yearText = text.mid(6, 4);
        haveDay = true;
    } else {
        const QStringList parts = text.split(QLatin1Char('/'));
        // Without both slashes the text says no day and no year: no birth date, rather than
        // the first of January of this year.
        if (parts.size() < 3)
            return today;
        monthText = parts.at(0);
        dayText = parts.at(1);
        // The year is all that follows the second slash: in "3/4/98" the offset is 1 + 1 + 2 = 4,
        // which leaves "98".
        yearText = text.mid(parts.at(0).size() + parts.at(1).size() + 2);
        haveDay = true;
    }
    int month = 1, day = 1, year = today.year();
    try {
        month = int(SemicolonWhole(monthText, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
        if (haveDay) {
            day = int(SemicolonWhole(dayText, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
            year = int(SemicolonWhole(yearText, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
        }
    } catch (const errors::Error&) {
        return today;
    }
    // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    if (year < 100 || year > 9999)
        return today;
    // Month and day are added as offsets, so values past the end carry over instead of being
    // refused: 13/1/2005 gives 1 January 2006 and 2/30/2005 gives 2 March 2005. The year is
    // checked again below because the carry can move it.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return today;
    return date;
}

} // namespace velmora::interchange
