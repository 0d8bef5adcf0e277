#pragma once

#include <QString>

namespace velmora::interchange {

// Error number of a field that does not hold what its columns must hold (the old runtime's
// "Type mismatch").
namespace err {
constexpr int BadField = 13;
} // namespace err

// One line of an interchange file as the imports read it: columns count from 1, and whatever
// lies past the end of the line reads as blanks. Text fields come back without control
// characters (IsStrippedImportChar); numbers are read the two ways the format knows.
class ImportLine {
public:
    ImportLine(const QString& text, int lineNumber) : m_text(text), m_lineNumber(lineNumber) {}

    const QString& text() const { return m_text; }
    int lineNumber() const { return m_lineNumber; }
    // The record code: columns 1-2 in upper case.
    QString code() const;

    // Columns from..to as written (blanks kept), control characters left out.
    QString columns(int from, int to) const;
    // One column as written; a blank past the end of the line.
    QString letter(int column) const;
    // Whether columns from..to hold nothing but blanks (and control characters).
    bool blank(int from, int to) const;

    // The number at the start of the field, blanks before it ignored, "." as decimal point;
    // 0 when there is none.
    double leadingNumber(int from, int to) const;
    // The same rounded to a whole number.
    int leadingWhole(int from, int to) const;
    // The leading number of a field stored in a 16-bit field (places, awards, points): one
    // beyond -32768..32767 is refused with errors::Error BadField naming the line and columns.
    int leadingInteger(int from, int to) const;

    // The whole field as a decimal number written with `separator`: blanks read 0; anything
    // else that is not a number is refused with errors::Error BadField naming the line, the
    // record and the columns.
    float decimal(int from, int to, QChar separator) const;

private:
    QString m_text;
    int m_lineNumber;
};

// The characters every import leaves out of what it reads: control characters (below a blank,
// and DEL) and the bidirectional embeddings, overrides and isolates, which would show a name
// backwards or reorder the text around it on every screen, printout and live page.
constexpr bool IsStrippedImportChar(QChar c)
{
    const char16_t u = c.unicode();
    return u < 32 || u == 127 || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// The text without the characters above.
QString WithoutControlChars(const QString& text);

} // namespace velmora::interchange
