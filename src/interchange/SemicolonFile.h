#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::interchange {

// The semicolon entries file that registration systems and spreadsheets hand a meet: one
// record a line, tagged "I;" (athlete), "E;" (athlete with entries), "D;" (athlete with a
// declared entry), "R;" (relay) or "Q;" (relay with declaration), fields cut at every ";".

// Whether a line counts: its first two characters are one of the five tags, exactly.
bool IsSemicolonLine(const QString& line);
// The counted lines of a file, trimmed, in file order, with the number of each in the file
// (from 1), by which a failure names it.
struct SemicolonFileLines {
    QStringList lines;
    QList<int> lineNumbers;
};
// The counted lines of a file's bytes. The bytes are UTF-8 after a byte-order mark, else
// Windows-1252; lines end with LF or CR LF.
SemicolonFileLines SemicolonLinesOf(const QByteArray& bytes);
// The same from a file; false, with the reason, when it cannot be read or is larger than any
// import may be.
bool ReadSemicolonFile(const QString& path, SemicolonFileLines& lines, QString* error);

// A counted line cut into its fields: control and bidirectional-override characters removed
// (tabs among them, as every import removes them), cut at ";", double quotes dropped, each
// field trimmed. Fields are numbered from 1; a field the line does not reach, or that is empty
// after trimming, is blank.
class SemicolonLine {
public:
    // False for a line that gives fewer than 8 fields (it is passed over without a word), and for
    // one too long to cut (tooLong()).
    bool cut(const QString& line);
    // The line just refused holds more than 32,767 characters or fields, more than a delimited
    // line may: it is not read, and the import lists it rather than passing over it.
    bool tooLong() const { return m_tooLong; }

    int count() const { return m_count; }
    bool reaches(int n) const { return n <= m_count; }
    bool blank(int n) const { return field(n).isEmpty(); }
    // The trimmed field; empty when blank.
    QString field(int n) const;
    // The first `width` characters of the trimmed field.
    QString text(int n, int width) const { return field(n).left(width); }
    // The field's first character in upper case; a blank when the field is blank.
    QString letter(int n) const;
    // The number the field begins with (0 when none), rounded halves to even into a 16-bit or
    // a 32-bit whole number. A number too large for it is an error (errors::Error, Overflow).
    int whole16(int n) const;
    qint64 whole32(int n) const;

private:
    QStringList m_fields;
    int m_count = 0;
    bool m_tooLong = false;
};

// A team abbreviation as the file gives it: the first four characters, upper case, padded with
// blanks to four; "UNA " for a blank field.
QString SemicolonTeamAbbreviation(const QString& field);
// The school year right-aligned in two characters ("9" gives " 9", "Senior" gives "or").
QString SemicolonSchoolYear(const QString& field);
// A number of a field rounded halves to even into [low, high]; Overflow beyond.
qint64 SemicolonWhole(const QString& field, qint64 low, qint64 high);

// A birth-date text of 8 to 10 characters: 10 characters read by position (month, day, year at
// 1-2, 4-5, 7-10), shorter ones by slashes (month/day/year). Two-digit years 0-29 are 2000-2029,
// 30-99 are 1930-1999; a month or day beyond its range carries into the next. A text that cannot
// be a date, and a shorter one without both slashes, gives `today`, which stands for none.
QDate ParseSemicolonDate(const QString& text, const QDate& today);

} // namespace velmora::interchange
