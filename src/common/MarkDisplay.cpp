/*
 * Turns stored marks, times, points and heights into display text. The two mark formatters look
 * first for a status word when the value is zero, then turn the single into a Decimal, so that
 * rounding and cutting work on decimal digits, and lay the text out in a TextBuffer. The padding
 * functions return just the suffix that the caller has to append. The separator comes from the
 * formats, and an export may turn a comma into a point as the last step.
 */
#include "common/MarkDisplay.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/MeetServices.h"

namespace velmora::common {

namespace {

// A small text buffer: the formatters build their text here and make one QString of it.
class TextBuffer {
public:
    void append(char16_t c) { m_data[m_size++] = c; }
    void append(const char* s)
    {
        while (*s)
            m_data[m_size++] = char16_t(*s++);
    }
    // writeText puts the digits at the current end and returns how many characters it wrote, which
    // moves the end on.
    void appendDecimal(const Decimal& d, char16_t sep) { m_size += d.writeText(m_data + m_size, sep); }
    // The decimal's text padded to at least two decimals.
    void appendTwoDecimals(const Decimal& d, char16_t sep)
    {
        // The search for the separator begins where this number starts, so text already in the
        // buffer cannot be taken for its decimals. 7 becomes "7.00", 7.5 becomes "7.50", and 7.125
        // keeps its three decimals.
        const int start = m_size;
        appendDecimal(d, sep);
        int decimals = -1;
        for (int i = start; i < m_size; ++i) {
            if (m_data[i] == sep) {
                decimals = m_size - i - 1;
                break;
            }
        }
        if (decimals < 0) {
            append(sep);
            append("00");
        } else if (decimals == 0) {
            append("00");
        } else if (decimals == 1) {
            append(u'0');
        }
    }
    void appendTwoDigits(std::int64_t v)
    {
        // Writes the last two digits of the value, with a leading zero where needed: 5 gives "05".
        append(char16_t(u'0' + (v / 10) % 10));
        append(char16_t(u'0' + v % 10));
    }
    int size() const { return m_size; }
    char16_t at(int i) const { return m_data[i]; }
    void set(int i, char16_t c) { m_data[i] = c; }
    // Taking off more than there is empties the buffer instead of giving a negative size.
    void chop(int n) { m_size = n > m_size ? 0 : m_size - n; }
    // QString copies the characters, so the result outlives the buffer.
    QString toString() const { return QString(reinterpret_cast<const QChar*>(m_data), m_size); }

private:
    // A formatter's whole text has to fit into these 96 characters; the buffer does not grow. Keep
    // that in mind when adding a layout.
    char16_t m_data[96];
    int m_size = 0;
};

bool is(const QString& s, char16_t c)
{
    // The text must be exactly this one character, so an empty status is not the same as the
    // status " ".
    return s.size() == 1 && s.at(0).unicode() == c;
}

bool isVerticalJump(const QString& code)
{
    return is(code, u'K') || is(code, u'L');
}

bool isThrowWithWholeInches(const QString& code)
{
    return is(code, u'O') || is(code, u'P') || is(code, u'Q');
}

// Gives the word shown in place of a zero value, or null when the status has none for this kind of
// event; FormatMark then lays the zero out as a number. A points event with status "N", for
// instance, has no word, while "Y" gives "NP".
const char* zeroStatusWord(const QString& eventType, const QString& code, const QString& status)
{
    const bool track = is(eventType, u'T');
    const bool field = is(eventType, u'F');
    if (is(status, u'Y') || is(status, u'N')) {
        if (track)
            return "NT";
        if (field)
            return isVerticalJump(code) ? "NH" : "ND";
        if (is(status, u'Y') && is(eventType, u'M'))
            return "NP";
    }
    if (is(status, u'R') || is(status, u'Z'))
        return "SCR";
    if (is(status, u'S'))
        return "DNS";
    if (is(status, u'Q'))
        return "DQ";
    if (is(status, u'D'))
        return "DNF";
    if (is(status, u'F')) {
        if (track)
            return "FS";
        // Codes K and L are tested before the field type, so they give "FAIL" where other field
        // events give "FOUL".
        if (isVerticalJump(code))
            return "FAIL";
        if (field)
            return "FOUL";
    }
    if (is(status, u'P') && field)
        return "PASS";
    if (is(status, u' '))
        return " ";
    return nullptr;
}

const Decimal Sixty = Decimal::fromInt(60);
const Decimal Eighty = Decimal::fromInt(80);
const Decimal Hour = Decimal::fromInt(3600);

// A time of v seconds (v > 0): seconds, minutes:seconds or hours:minutes:seconds, with at
// least two decimals. The colon stands before the two digits of the whole seconds.
void appendTimeLayout(TextBuffer& out, const Decimal& v, bool secondsUpTo80, char16_t sep)
{
    // With secondsUpTo80 a time of 75.3 stays "75.30"; without it the minutes form gives
    // "1:15.30".
    if (v < Sixty || (secondsUpTo80 && v < Eighty)) {
        out.appendTwoDecimals(v, sep);
        return;
    }
    if (v < Hour) {
        // 125.5 gives 2 minutes and 5.5 seconds; the zero in front of seconds below 10 makes it
        // "2:05.50".
        const std::int64_t minutes = v.floorToInt() / 60;
        const Decimal seconds = v - Decimal::fromInt(minutes * 60);
        out.appendDecimal(Decimal::fromInt(minutes), sep);
        out.append(u':');
        if (seconds < Decimal::fromInt(10))
            out.append(u'0');
        out.appendTwoDecimals(seconds, sep);
        return;
    }
    const std::int64_t whole = v.floorToInt();
    const std::int64_t hours = whole / 3600;
    // Minutes are what is left after the whole hours: 3725.5 gives 1 hour, 2 minutes and 5.5
    // seconds, shown as "1:02:05.50".
    const std::int64_t minutes = (whole - hours * 3600) / 60;
    const Decimal seconds = v - Decimal::fromInt(hours * 3600 + minutes * 60);
    // Hours take up to five digits; higher ones lose their leading digits.
    if (hours >= 100000) {
        const std::int64_t h = hours % 100000;
        // The five digits are written one by one so that inner and leading zeros stay: 100007
        // hours shows "00007".
        for (std::int64_t p = 10000; p >= 1; p /= 10)
            out.append(char16_t(u'0' + (h / p) % 10));
    } else {
        out.appendDecimal(Decimal::fromInt(hours), sep);
    }
    out.append(u':');
    out.appendTwoDigits(minutes);
    out.append(u':');
    if (seconds < Decimal::fromInt(10))
        out.append(u'0');
    out.appendTwoDecimals(seconds, sep);
}

// While results are exported, a comma at the given place from the end becomes a point.
void applyExportPoint(TextBuffer& out, int placeFromEnd, const SystemFormats& formats)
{
    // The length test keeps the index from going below zero, as callers pass 3 or 4 as the place.
    if (!formats.exporting || formats.decimalPoint || out.size() < 4)
        return;
    const int i = out.size() - placeFromEnd;
    if (out.at(i) == u',')
        out.set(i, u'.');
}

int decimalsOf(const Decimal& d)
{
    // Trailing zeros are taken off first, so 12.50 counts as one decimal.
    return d.normalized().scale();
}

QString suffixFor(const QString& text, int wanted, const SystemFormats& formats)
{
    const QChar sep = formats.separatorInUse();
    const qsizetype pos = text.indexOf(sep);
    // Returns the missing part and not the whole number: with two decimals wanted, "12" gives
    // ".00", "12." gives "00", "12.5" gives "0" and "12.345" gives an empty text.
    if (pos < 0)
        return QString(sep) + QString(wanted, QLatin1Char('0'));
    const qsizetype after = text.size() - pos - 1;
    if (after >= wanted)
        return QString();
    return QString(wanted - after, QLatin1Char('0'));
}

} // namespace

// The event type picks one of three layouts, and an unknown type gives an empty text. Times are
// rounded before the layout is chosen, field marks in inches are cut down to the quarter, and
// points lose their fraction.
QString FormatMark(float value, const QString& eventType, const QString& measure,
                   const QString& eventKindCode, const QString& status, bool wholeInchThrows,
                   bool hand, bool tenths, bool wholeSeconds, const MeetServices& services)
{
    const SystemFormats& formats = services.formats();
    if (value == 0.0f) {
        if (const char* word = zeroStatusWord(eventType, eventKindCode, status))
            return QString::fromLatin1(word);
    }

    const char16_t sep = formats.separatorInUse().unicode();
    TextBuffer out;
    Decimal v = Decimal::fromSingle(value);

    if (is(eventType, u'M')) {
        out.appendDecimal(v.floor(), sep);
        return out.toString();
    }

    if (is(eventType, u'F')) {
        // Any measure other than "E" is laid out as metric.
        if (!is(measure, u'E')) {
            out.appendTwoDecimals(v, sep);
            const bool wheelchair = services.settings().MeetKindLetter == QLatin1String("W");
            if (wheelchair && is(eventKindCode, u'K'))
                out.append(u'K');
            else if (wheelchair && is(eventKindCode, u'L'))
                out.append(u'L');
            else
                out.append(u'm');
        } else {
            const bool throwCode = isThrowWithWholeInches(eventKindCode);
            const Decimal whole = v.floor();
            const Decimal fraction = v - whole;
            // Stays zero when whole inches are asked for on a throw, which drops the fraction.
            // Otherwise the fraction is cut down to the quarter below it, so a mark is not shown
            // longer than it was: 74.6 inches becomes 74.5 and shows as "6-02.50".
            Decimal quarter;
            if (!(throwCode && wholeInchThrows)) {
                if (fraction < Decimal(25, 2))
                    quarter = Decimal();
                else if (fraction < Decimal(5, 1))
                    quarter = Decimal(25, 2);
                else if (fraction < Decimal(75, 2))
                    quarter = Decimal(5, 1);
                else
                    quarter = Decimal(75, 2);
            }
            const Decimal m = whole + quarter;
            // Below one foot the inches stand alone, such as "9.25". A mark cut down to zero
            // matches neither branch and leaves the buffer empty for the blank further down.
            if (m > Decimal() && m < Decimal::fromInt(12)) {
                out.appendTwoDecimals(m, sep);
            } else if (m >= Decimal::fromInt(12)) {
                const std::int64_t feet = m.floorToInt() / 12;
                const Decimal inches = m - Decimal::fromInt(feet * 12);
                out.appendDecimal(Decimal::fromInt(feet), sep);
                out.append(u'-');
                if (inches < Decimal::fromInt(10))
                    out.append(u'0');
                out.appendTwoDecimals(inches, sep);
            }
            // A throw ending in whole inches loses its ".00": 1500 inches shows "125-00". Half or
            // quarter inches stay.
            if (throwCode && out.size() >= 3 && out.at(out.size() - 3) == sep
                && out.at(out.size() - 2) == u'0' && out.at(out.size() - 1) == u'0')
                out.chop(3);
            if (out.size() == 0)
                out.append(u' ');
        }
        // Metric marks end with their unit letter; English marks end with the inches.
        applyExportPoint(out, is(measure, u'E') ? 3 : 4, formats);
        return out.toString();
    }

    if (is(eventType, u'T')) {
        // Adding just under one step and then truncating rounds up while an exact value stays:
        // 10.01 gives 11 and 10.00 gives 10. It has to come before the layout so that 59.99 can
        // carry to 60 and reach the minutes form.
        if (wholeSeconds)
            v = (v + Decimal(99, 2)).truncated(0);
        else if (hand || tenths)
            v = (v + Decimal(9, 2)).truncated(1);
        // Times with thousandths go up to the hundredth: 10.231 + 0.009 is cut to 10.24.
        if (decimalsOf(v) >= 3)
            v = (v + Decimal(9, 3)).truncated(2);
        if (v > Decimal()) {
            appendTimeLayout(out, v, services.settings().under120_asseconds, sep);
            // The layout writes at least two decimals, and after the rounding they are zeros from
            // the chosen place on. Three characters take off the separator and both zeros; one
            // takes off the last zero, so "10.30" becomes "10.3".
            if (wholeSeconds)
                out.chop(3);
            else if (hand || tenths)
                out.chop(1);
        }
        applyExportPoint(out, 3, formats);
        return out.toString();
    }

    return QString();
}

QString FormatMarkWithStatus(float value, const QString& status, bool points, const SystemFormats& formats)
{
    // The words differ from those of FormatMark: "R" gives "NS" here and "SCR" there. A status
    // without a word falls through, where zero points show two zero decimals and a zero time gives
    // an empty text.
    if (value == 0.0f) {
        if (is(status, u'Y'))
            return points ? QStringLiteral("NP") : QStringLiteral("NT");
        if (is(status, u'R'))
            return QStringLiteral("NS");
        if (is(status, u'Q'))
            return QStringLiteral("DQ");
        if (is(status, u'D'))
            return QStringLiteral("DNF");
        if (is(status, u' '))
            return QStringLiteral(" ");
    }
    const char16_t sep = formats.separatorInUse().unicode();
    const Decimal v = Decimal::fromSingle(value);
    TextBuffer out;
    if (points)
        out.appendTwoDecimals(v, sep);
    else if (v > Decimal())
        appendTimeLayout(out, v, false, sep);
    applyExportPoint(out, 3, formats);
    return out.toString();
}

QString FormatTwoDecimals(float number, const SystemFormats& formats)
{
    return suffixFor(numberText(number, formats), 2, formats);
}

QString HeightText(int centimetres, const SystemFormats& formats)
{
    if (centimetres <= 0)
        return QStringLiteral(" ");
    // The trailing zeros are dropped and then padded again, so 200 becomes "2" and gets the
    // separator and two zeros.
    const QString text = Decimal(centimetres, 2).normalized().toText(formats.separatorInUse());
    return text + FormatTwoDecimals(text, formats);
}

QString FormatTwoDecimals(const QString& numberText, const SystemFormats& formats)
{
    return suffixFor(numberText, 2, formats);
}

QString FormatThreeDecimals(float number, const SystemFormats& formats)
{
    return suffixFor(numberText(number, formats), 3, formats);
}

QString FormatThreeDecimals(const QString& numberText, const SystemFormats& formats)
{
    return suffixFor(numberText, 3, formats);
}

namespace {

float roundUpTo(float value, int decimals, const Decimal& addition)
{
    const Decimal v = Decimal::fromSingle(value);
    const int shown = decimalsOf(v);
    bool round = shown > decimals;
    if (shown == 0) {
        // Without a separator the text length decides, as the number text is read; a whole
        // number is written alike with either separator.
        round = v.toText().size() > decimals;
    }
    // A value with no more decimals than wanted goes back untouched, without a trip through
    // Decimal.
    if (!round)
        return value;
    // The addition lifts the next decimal over the edge before the cut: 10.25 + 0.09 = 10.34 gives
    // 10.3.
    return (v + addition).truncated(decimals).toSingle();
}

} // namespace

float RoundUpToTenth(float value)
{
    return roundUpTo(value, 1, Decimal(9, 2));
}

float RoundUpToHundredth(float value)
{
    return roundUpTo(value, 2, Decimal(9, 3));
}

bool NormalizeDecimal(QString& numberText, const SystemFormats& formats)
{
    const QChar sep = formats.separatorInUse();
    // An empty text needs its own zero, since padding alone would give a separator and zeros with
    // nothing in front.
    if (numberText.isEmpty() || numberText == QLatin1String("0")) {
        numberText = QStringLiteral("0") + sep + QStringLiteral("00");
        return true;
    }
    numberText += FormatTwoDecimals(numberText, formats);
    const qsizetype pos = numberText.indexOf(sep);
    // Extra decimals are cut, not rounded, whereas NormalizeNumberText refuses such a text.
    if (pos >= 0 && numberText.size() - pos - 1 > 2)
        numberText.truncate(pos + 3);
    return true;
}

} // namespace velmora::common
