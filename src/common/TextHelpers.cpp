/*
 * Small text routines over QString and QVariant: trimming, padding, counting, replacing, doubling
 * quotes, reading a number and cutting a delimited line. They keep no state, so calls can come in
 * any order. Some build on others: PadLeft trims first, ReplaceText counts occurrences to resolve
 * a negative start, and both DoubleQuotes overloads go through ReplaceInVariant. Except for
 * SplitDelimitedLine, which fills its output arguments, results come back as new values and the
 * arguments stay as they were.
 */
#include "common/TextHelpers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace velmora::common {

QString TrimText(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    // Nothing to cut: the same string goes back and shares its data instead of being copied.
    if (b == 0 && e == text.size())
        return text;
    return text.mid(b, e - b);
}

bool isBlank(const QString& text)
{
    for (QChar c : text) {
        // A tab or line break counts as content here, as it does in TrimText.
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QString PadLeft(const QString& text, int width, const QString& fill)
{
    const QString trimmed = TrimText(text);
    // Without a fill character there is nothing to pad with, and at(0) below needs one.
    if (trimmed.size() >= width || fill.isEmpty())
        return trimmed;
    // "7" at width 3 with fill "0" gives "007". The fill goes in front of a sign too: "-5" at
    // width 4 gives "00-5".
    return QString(width - trimmed.size(), fill.at(0)) + trimmed;
}

int CountOccurrences(const QString& text, const QString& find, bool caseSensitive)
{
    // An empty search text is found at every position without moving on, so the loop below would
    // not end.
    if (find.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int count = 0;
    qsizetype pos = text.indexOf(find, 0, cs);
    while (pos >= 0) {
        ++count;
        // Stepping over the whole match keeps occurrences apart: "aaaa" holds "aa" twice, not
        // three times.
        pos = text.indexOf(find, pos + find.size(), cs);
    }
    return count;
}

QString ReplaceText(const QString& text, const QString& find, const QString& replacement,
                    int firstOccurrence, int count, bool caseSensitive)
{
    // Occurrences are numbered from 1, so a start of 0 names none; -1 is the one negative count
    // with a meaning.
    if (text.isEmpty() || find.isEmpty() || firstOccurrence == 0 || count == 0 || count < -1)
        return text;
    if (firstOccurrence < 0) {
        firstOccurrence = CountOccurrences(text, find, false) + firstOccurrence + 1;
        // With three occurrences a start of -5 comes to -1; raised to 1, replacing begins at the
        // first.
        if (firstOccurrence < 1)
            firstOccurrence = 1;
    }
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The last occurrence to replace; with -1 there is none.
    const qint64 last = count == -1 ? -1 : qint64(firstOccurrence) + count - 1;
    QString result = text;
    // Counts every match met, replaced or not. It is 64-bit like `last`, because start plus count
    // can exceed an int.
    qint64 number = 0;
    qsizetype pos = result.indexOf(find, 0, cs);
    while (pos >= 0) {
        ++number;
        // Matches before the start are passed over but still numbered. For "a-a-a" with start 2
        // and count 1, the first stays, the second is replaced and the loop stops at `last`, 2.
        if (number < firstOccurrence) {
            pos = result.indexOf(find, pos + find.size(), cs);
            continue;
        }
        result.replace(pos, find.size(), replacement);
        if (last != -1 && number >= last)
            break;
        // The search resumes behind the inserted text, so a replacement that contains the search
        // text cannot be matched again.
        pos = result.indexOf(find, pos + replacement.size(), cs);
    }
    return result;
}

QVariant ReplaceInVariant(const QVariant& value, const QString& find, const QString& replacement)
{
    if (value.isNull())
        return value;
    // The value goes back with its own type here; past this point the result is text, even for a
    // number in which nothing was found.
    if (find.isEmpty())
        return value;
    QString text = value.toString();
    qsizetype pos = text.indexOf(find, 0, Qt::CaseSensitive);
    while (pos >= 0) {
        text.replace(pos, find.size(), replacement);
        pos = text.indexOf(find, pos + replacement.size(), Qt::CaseSensitive);
    }
    return text;
}

QVariant DoubleQuotes(const QVariant& value, const QString& quote)
{
    // O'Brien becomes O''Brien. ReplaceInVariant continues after both quotes, so the new pair is
    // not doubled again.
    return ReplaceInVariant(value, quote, quote + quote);
}

QString DoubleQuotes(const QString& value, const QString& quote)
{
    // Returning early keeps a null string null instead of sending it through a variant and back.
    if (value.isNull())
        return value;
    return ReplaceInVariant(QVariant(value), quote, quote + quote).toString();
}

QString AmpersandToAnd(const QString& text)
{
    QString out;
    // Each "&" adds two characters, so the spare 8 cover four of them before the buffer has to
    // grow.
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("and");
        else
            out += c;
    }
    return out;
}

QString FormatOrdinal(int number)
{
    const QString digits = QString::number(number);
    if ((number >= 11 && number <= 13) || (number >= 111 && number <= 113)
        || (number >= 211 && number <= 213))
        return digits + QStringLiteral("th");
    switch (digits.back().unicode()) {
    case u'1':
        return digits + QStringLiteral("st");
    case u'2':
        return digits + QStringLiteral("nd");
    case u'3':
        return digits + QStringLiteral("rd");
    default:
        return digits + QStringLiteral("th");
    }
}

int LastBackslashPos(const QString& path)
{
    // lastIndexOf counts from 0 and gives -1 for no match, so adding 1 yields both the position
    // from 1 and the 0 for none. As a length, the result takes the path up to and including the
    // backslash.
    return int(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool codeIn(const QString& code, const char* codes)
{
    // An empty or longer code is refused before at(0) is read. The comparison below is
    // case-sensitive.
    if (code.size() != 1)
        return false;
    for (const char* c = codes; *c; ++c) {
        if (code.at(0) == QLatin1Char(*c))
            return true;
    }
    return false;
}

// Works in two stages: a quick pass for short whole numbers, then a general one that copies the
// usable characters into a plain buffer for from_chars. Text after the number is ignored, so "12
// m" gives 12.
double LeadingNumber(QStringView text, QChar decimalMark)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    {
        // A whole number of up to 15 digits, the commonest text read here (heats, lanes,
        // places, counts), is read straight: every such number is exact in a double.
        qsizetype j = i;
        const bool negative = j < text.size() && text.at(j) == QLatin1Char('-');
        if (j < text.size() && (negative || text.at(j) == QLatin1Char('+')))
            ++j;
        const qsizetype start = j;
        qint64 whole = 0;
        while (j < text.size() && j - start < 15 && text.at(j) >= QLatin1Char('0') && text.at(j) <= QLatin1Char('9'))
            whole = whole * 10 + (text.at(j++).unicode() - u'0');
        // The quick result counts only if the number really stops here. A sixteenth digit, a
        // decimal mark or an "e" sends the text to the general pass, which starts again from the
        // sign.
        const bool ends = j == text.size()
                          || !(text.at(j).isDigit() || text.at(j) == decimalMark || text.at(j) == QLatin1Char('e')
                               || text.at(j) == QLatin1Char('E'));
        if (j > start && ends)
            return negative ? -double(whole) : double(whole);
    }
    std::string number;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number += char(text.at(i++).unicode());
    bool digits = false;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number += char(c.unicode());
            digits = true;
        } else if (c == decimalMark && !mark) {
            // Whatever mark the caller uses, from_chars expects a point. A second mark ends the
            // number: "1.2.3" reads as 1.2.
            number += '.';
            mark = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // An exponent is added only when it has digits, so "5e" and "5e+" both read as 5.
    if (i + 1 < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+'))
            exponent += char(text.at(j++).unicode());
        bool expDigits = false;
        for (; j < text.size() && text.at(j) >= QLatin1Char('0') && text.at(j) <= QLatin1Char('9'); ++j) {
            exponent += char(text.at(j).unicode());
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    // from_chars reads the same whatever C locale the program runs under.
    double value = 0;
    // from_chars accepts a leading minus but no plus. The buffer holds at least one digit here, so
    // front() is valid.
    const char* first = number.data() + (number.front() == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Far too large, or so small it is 0.
        const bool tiny = number.find("e-") != std::string::npos;
        return tiny ? 0.0 : (number.front() == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    return value;
}

bool SplitDelimitedLine(const QString& line, QStringList& fields, int& count, const QString& delimiter,
                        bool dropQuotes)
{
    fields.clear();
    count = 0;
    if (line.size() > 32767)
        return false;
    // With a delimiter of any other length the whole line becomes field 1.
    const bool splits = delimiter.size() == 1;
    const QChar mark = splits ? delimiter.at(0) : QChar();
    // Element 0 is a filler that lets the fields be numbered from 1; the count below leaves it
    // out.
    fields.append(QString());
    QString current;
    for (const QChar c : line) {
        if (splits && c == mark) {
            fields.append(current);
            current.clear();
        } else if (!(dropQuotes && c == QLatin1Char('"'))) {
            current.append(c);
        }
    }
    // The text after the last delimiter is a field even when empty: "a,b," gives three fields, and
    // an empty line gives one.
    fields.append(current);
    count = int(fields.size()) - 1;
    // Reached when a line of 32,767 characters consists of delimiters alone, which makes 32,768
    // fields.
    if (count > 32767) {
        fields.clear();
        count = 0;
        return false;
    }
    return true;
}

} // namespace velmora::common
