#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmora::common {

// The trimmed text right-aligned to the width with copies of the first character of the
// fill text; a text as long as the width or longer comes back whole.
QString PadLeft(const QString& text, int width, const QString& fill);

// Replaces occurrences firstOccurrence .. firstOccurrence + count - 1 of the text to find
// (a negative first counts from the end: -1 is the last; a count of -1 means all the
// remaining ones). The replacement is never searched again.
QString ReplaceText(const QString& text, const QString& find, const QString& replacement,
                    int firstOccurrence, int count, bool caseSensitive);

// The number of non-overlapping occurrences; 0 when the text to find is empty.
int CountOccurrences(const QString& text, const QString& find, bool caseSensitive);

// The value with every quote character doubled; Null stays Null. Search conditions of the
// program bind their values as parameters instead; this serves texts quoted elsewhere.
QVariant DoubleQuotes(const QVariant& value, const QString& quote);
QString DoubleQuotes(const QString& value, const QString& quote);

// The value, taken as text, with every occurrence replaced (exact comparison); Null stays Null.
QVariant ReplaceInVariant(const QVariant& value, const QString& find, const QString& replacement);

// Every "&" becomes "and" (A&M gives AandM).
QString AmpersandToAnd(const QString& text);

// The number and its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 21st, 112th.
QString FormatOrdinal(int number);

// The position (from 1) of the last backslash, 0 when there is none.
int LastBackslashPos(const QString& path);

// The text without leading and trailing blanks; other white space stays.
QString TrimText(const QString& text);

// Whether the text is empty or holds only blanks.
bool isBlank(const QString& text);

// The number a text starts with, as typed into a box: blanks before it are skipped, then an
// optional sign, digits with at most one decimal mark and an optional exponent ("9e9"). 0 when
// the text does not start with a number; a value too large to hold is infinite, never NaN.
double LeadingNumber(QStringView text, QChar decimalMark = QLatin1Char('.'));

// Cuts a line at a one-character delimiter into fields 1 to count (element 0 stays empty;
// count is the number of delimiters plus one). Quotes never protect a delimiter; with
// dropQuotes every double quote is removed. Fields are not trimmed. A delimiter that is not
// exactly one character never matches. False, with the line unsplit, for a line too long for
// the delimited files' 16-bit field positions (more than 32,767 characters).
bool SplitDelimitedLine(const QString& line, QStringList& fields, int& count, const QString& delimiter,
                        bool dropQuotes);

// True when `code` is exactly one character and that character is one of `codes` (e.g. "ABEFG").
bool codeIn(const QString& code, const char* codes);

} // namespace velmora::common
