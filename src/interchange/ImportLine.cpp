/*
 * Reads the fields of one fixed-width import line by column numbers that count from 1 and include
 * both ends. Columns beyond the end of the line read as blanks, and control characters are dropped
 * or treated as blanks. The leading-number readers take what number they find and ignore the rest,
 * while decimal() demands that the whole field be a number. Values that cannot be accepted throw
 * an error naming the line, record and columns.
 */
#include "interchange/ImportLine.h"

#include "platform/errors/Error.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velmora::interchange {

QString WithoutControlChars(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!IsStrippedImportChar(c))
            out.append(c);
    }
    return out;
}

QString ImportLine::code() const
{
    // Taken from the raw text: a control character in the first two columns is not stripped and
    // keeps the code from matching.
    return m_text.left(2).toUpper();
}

namespace {

bool isControl(QChar c)
{
    return IsStrippedImportChar(c);
}

} // namespace

// Dropped control characters are not made up for, so a field of five columns with one of them
// comes back four characters long. Callers cannot rely on the result having the full width.
QString ImportLine::columns(int from, int to) const
{
    const int width = to - from + 1;
    if (from < 1 || width < 1) {
        // Not a field of the format; read the way the old runtime's Mid did.
        QString raw = m_text.mid(from - 1, width);
        if (raw.size() < width)
            raw += QString(width - raw.size(), QLatin1Char(' '));
        for (QChar& c : raw) {
            if (isControl(c))
                c = QChar(0);
        }
        raw.remove(QChar(0));
        return raw;
    }
    // Every line is read field by field: one string per field, filled in one pass.
    QString out(width, Qt::Uninitialized);
    QChar* to_ = out.data();
    qsizetype n = 0;
    const qsizetype size = m_text.size();
    const QChar* text = m_text.constData();
    for (qsizetype k = from - 1; k < qsizetype(from - 1) + width; ++k) {
        const QChar c = k < size ? text[k] : QLatin1Char(' ');
        if (!isControl(c))
            to_[n++] = c;
    }
    // The string began with unset characters and only the first `n` were written, so the rest must
    // be cut off.
    out.truncate(n);
    return out;
}

QString ImportLine::letter(int column) const
{
    // Every Latin-1 letter made once: the one-letter fields of a line (a dozen or so per line)
    // share these instead of each needing a string of its own, also when they are stored.
    static const std::array<QString, 256> latin = [] {
        std::array<QString, 256> letters;
        for (int c = 0; c < 256; ++c)
            letters[std::size_t(c)] = QString(QChar(c));
        return letters;
    }();
    QChar c = column >= 1 && column <= m_text.size() ? m_text.at(column - 1) : QLatin1Char(' ');
    // Turned into a blank rather than dropped, so the result is always exactly one character,
    // unlike that of columns().
    if (isControl(c))
        c = QLatin1Char(' ');
    if (c.unicode() < 256)
        return latin[c.unicode()];
    return QString(c);
}

bool ImportLine::blank(int from, int to) const
{
    const qsizetype size = m_text.size();
    // `to` counts from 1 and is included, which equals an excluded end counted from 0. Columns
    // past the end of the line are not looked at and so count as blank.
    for (qsizetype k = qMax(from, 1) - 1; k < to && k < size; ++k) {
        const QChar c = m_text.at(k);
        if (!isControl(c) && !c.isSpace())
            return false;
    }
    return true;
}

// Reads blanks, a sign, digits and a point from the front of the field and stops at the first
// character that does not fit: " -12.5x" gives -12.5. A field without a digit, such as "x7" or
// "-", gives 0, so a result of 0 does not tell a blank field from a written zero.
double ImportLine::leadingNumber(int from, int to) const
{
    const QStringView field = QStringView(m_text).mid(from - 1, to - from + 1);
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < field.size() && (field.at(i) == QLatin1Char('-') || field.at(i) == QLatin1Char('+')))
        ++i;
    bool digits = false;
    while (i < field.size() && digit(field.at(i))) {
        ++i;
        digits = true;
    }
    if (i < field.size() && field.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < field.size() && digit(field.at(i))) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // Whole numbers, the usual case, without a conversion through text.
    double value = 0;
    // Stays 0 until the point is met, so multiplying it by 10 does nothing for the digits before.
    // For "12.75" the value runs up to 1275 and the scale from 1 to 100, which gives 12.75; "12."
    // leaves the scale at 1 and needs no division.
    double scale = 0;
    bool negative = false;
    for (qsizetype k = start; k < i; ++k) {
        const QChar c = field.at(k);
        if (c == QLatin1Char('-'))
            negative = true;
        else if (c == QLatin1Char('.'))
            scale = 1;
        else if (digit(c)) {
            value = value * 10 + (c.unicode() - u'0');
            scale *= 10;
        }
    }
    if (scale > 1)
        value /= scale;
    return negative ? -value : value;
}

int ImportLine::leadingWhole(int from, int to) const
{
    // Halves round away from zero: "2.5" gives 3 and "-2.5" gives -3.
    return int(std::lround(leadingNumber(from, to)));
}

int ImportLine::leadingInteger(int from, int to) const
{
    const int value = leadingWhole(from, to);
    // The limits of a 16-bit integer, tested after rounding: "32767.4" passes as 32767, while
    // "32767.5" becomes 32768 and throws.
    if (value < -32768 || value > 32767) {
        throw errors::Error(err::BadField, QStringLiteral("line %1, record %2, columns %3-%4: %5 is beyond the field's range")
                                               .arg(m_lineNumber)
                                               .arg(WithoutControlChars(m_text.left(2)))
                                               .arg(from)
                                               .arg(to)
                                               .arg(value));
    }
    return value;
}

// A blank field is 0, but any other text must be a number throughout. With a comma as separator
// "12,5" gives 12.5, while "12.5", "1 2" and "12x" throw.
float ImportLine::decimal(int from, int to, QChar separator) const
{
    const QStringView raw = QStringView(m_text).mid(from - 1, to - from + 1);
    const QStringView field = raw.trimmed();
    if (field.isEmpty())
        return 0;
    // Digits with at most one separator and a sign in front; no exponents, so every value
    // stays within the eight or so columns it was written in.
    bool digits = false;
    bool separatorSeen = false;
    bool ok = true;
    for (qsizetype i = 0; i < field.size() && ok; ++i) {
        const QChar c = field.at(i);
        if (c.unicode() < 128 && c.isDigit())
            digits = true;
        else if (c == separator && !separatorSeen)
            separatorSeen = true;
        else if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))
            continue;
        else
            ok = false;
    }
    if (!ok || !digits) {
        throw errors::Error(err::BadField, QStringLiteral("line %1, record %2, columns %3-%4: \"%5\" is not a number")
                                               .arg(m_lineNumber)
                                               .arg(WithoutControlChars(m_text.left(2)))
                                               .arg(from)
                                               .arg(to)
                                               .arg(WithoutControlChars(raw.toString())));
    }
    // Only ASCII digits, signs and the separator are left: read them as plain characters.
    char number[64];
    qsizetype n = 0;
    // std::from_chars reads a minus sign but not a plus sign, so a leading plus is skipped.
    qsizetype i = field.at(0) == QLatin1Char('+') ? 1 : 0;
    // A field longer than the buffer goes through QString instead, so the copy below cannot run
    // past the end of `number`.
    if (field.size() - i > qsizetype(sizeof number)) {
        QString text = field.toString();
        text.replace(separator, QLatin1Char('.'));
        return float(text.toDouble());
    }
    for (; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // from_chars expects a point whatever the locale, so the separator is replaced. The cast
        // loses nothing, since the check above let only ASCII digits, a sign and the separator
        // through.
        number[n++] = c == separator ? '.' : char(c.unicode());
    }
    double value = 0;
    std::from_chars(number, number + n, value);
    return float(value);
}

} // namespace velmora::interchange
