/*
 * Reads times, field marks and points as typed, and unpacks numbers that hold hhmmss.hh or feet
 * and inches in one value. A parser resets its outputs, strips blanks, looks for status words,
 * takes off prefixes and units, and then reads the digits. Times and marks are brought to a run of
 * digits ending in hundredths, so a typed separator and a missing one lead to the same arithmetic.
 * A refused entry goes through Refusal, which clears the valid flag, and the parser returns 0; a 0
 * therefore has meaning only together with the valid flag and the status. Range checks come last,
 * on the finished value.
 */
#include "common/MarkEntry.h"

#include "common/DecimalSeparator.h"
#include "common/MeetServices.h"
#include "common/RangeChecks.h"
#include "platform/ui/Prompt.h"

#include <cmath>
#include <initializer_list>

namespace velmora::common {

namespace {

bool isDigit(QChar c)
{
    // Digits of other scripts are left out on purpose of the arithmetic: readDigits subtracts '0'
    // from what passes here.
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Every parser starts from the text without blanks, in upper case.
QString cleaned(const QString& text)
{
    QString t;
    t.reserve(text.size());
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            t.append(c.toUpper());
    }
    return t;
}

bool oneOf(const QString& t, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (t == QLatin1String(w))
            return true;
    }
    return false;
}

QString digitsOnly(const QString& t, QChar alsoKeep = QChar())
{
    QString out = t;
    // The write position n is never ahead of the read position, so kept characters slide to the
    // front of the copy and the rest is cut off.
    qsizetype n = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isDigit(c) || (!alsoKeep.isNull() && c == alsoKeep))
            out[n++] = c;
    }
    out.truncate(n);
    return out;
}

// Reads a run of digits; nullopt when there are none or too many to be a mark.
std::optional<std::int64_t> readDigits(QStringView digits)
{
    // Eighteen digits fit a 64-bit integer, while nineteen might not. The caller passes digits
    // alone, as the characters are not tested here.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    std::int64_t v = 0;
    for (QChar c : digits)
        v = v * 10 + (c.unicode() - u'0');
    return v;
}

// A refusal: not valid, value 0 and, when asked, one message.
class Refusal {
public:
    // Keeps references to the caller's valid flag and status, so both must outlive it. The status
    // is read when a message is shown, which puts an "X" taken off earlier in front of the text.
    Refusal(bool& valid, const QString& status, bool showMessage, const char* kind, ui::Prompt& prompt)
        : m_valid(valid), m_status(status), m_show(showMessage), m_kind(kind), m_prompt(prompt) {}

    void notValid() { show(QStringLiteral("Not a valid ") + QLatin1String(m_kind)); }
    void unclear(const QString& text) { show(text + QStringLiteral(" meaning unclear, re-enter, please !")); }
    void fixed(const char* text) { show(QLatin1String(text)); }
    // For a range check that said no: that check was given the prompt itself, so no second message
    // follows.
    void silent() { m_valid = false; }

private:
    void show(const QString& message)
    {
        m_valid = false;
        if (m_show)
            m_prompt.message(m_status.trimmed() + message, m_prompt.caption(), ui::Icon::None);
    }
    bool& m_valid;
    const QString& m_status;
    bool m_show;
    const char* m_kind;
    ui::Prompt& m_prompt;
};

// Pads the decimals after the separator to two; false when three or more were typed.
bool padDecimals(QString& t, QChar sep)
{
    const qsizetype pos = t.indexOf(sep);
    // A text without a separator passes unchanged, and its last two digits are later read as
    // hundredths: "1234" as a time is 12.34 seconds.
    if (pos < 0)
        return true;
    const qsizetype after = t.size() - pos - 1;
    if (after == 0)
        t += QStringLiteral("00");
    else if (after == 1)
        t += isDigit(t.back()) ? QStringLiteral("0") : QStringLiteral("00");
    else if (after > 2)
        return false;
    return true;
}

// hhmmss.hh held as hundredths: the last eight digits are the hours, minutes, seconds
// and hundredths; hours above 99 are lost.
Decimal packedHundredthsToSeconds(std::int64_t packed)
{
    if (packed < 0)
        packed = -packed;
    // 1023456 splits into 1 hour, 02 minutes and 3456 hundredths, which gives 3754.56 seconds.
    // Minutes or seconds above 59 are simply added: 9999 is 99.99 seconds.
    const std::int64_t hours = (packed / 1000000) % 100;
    const std::int64_t minutes = (packed / 10000) % 100;
    const std::int64_t hundredths = packed % 10000;
    return Decimal((hours * 3600 + minutes * 60) * 100 + hundredths, 2);
}

// A status word that needs statuses allowed, with the letter it stands for.
struct StatusWord {
    // Unused places are null and skipped by isWordOf.
    const char* words[3];
    const char* letter;
};

bool isWordOf(const QString& t, const StatusWord& w)
{
    for (const char* word : w.words) {
        if (word && t == QLatin1String(word))
            return true;
    }
    return false;
}

// A status word typed in place of a mark: true when `t` is one, with `status` set to its letter
// (or the entry refused when statuses are not allowed here).
template <std::size_t N>
bool takeStatusWord(const QString& t, const StatusWord (&words)[N], bool statusesAllowed, Refusal& refuse,
                    QString& status)
{
    for (const StatusWord& w : words) {
        if (isWordOf(t, w)) {
            // A refused word returns true as well, because the caller has to stop with 0 in both
            // cases.
            if (!statusesAllowed)
                refuse.notValid();
            else
                status = QLatin1String(w.letter);
            return true;
        }
    }
    return false;
}

// A leading X marks an exhibition mark: takes it off into `status`. False (the entry refused)
// when the X stands alone.
bool takeExhibitionPrefix(QString& t, Refusal& refuse, QString& status)
{
    if (t == QLatin1String("X")) {
        refuse.notValid();
        return false;
    }
    // The rest of the text is still read as a mark, so "X12.5" gives the value with the status
    // "X".
    if (t.startsWith(QLatin1Char('X'))) {
        status = QStringLiteral("X");
        t.remove(0, 1);
    }
    return true;
}

} // namespace

// Returns seconds. An empty text is a valid 0 with the status " ". The device form takes a path of
// its own and returns before the range check; typed text goes on to the packed form and that
// check.
float ParseTimeEntry(const QString& text, bool& valid, bool& hand, int distance, QString& status,
                     const QString& eventKindCode, bool statusesAllowed, bool showMessage,
                     bool deviceForm, const MeetServices& services, ui::Prompt& prompt, bool* declined)
{
    valid = true;
    if (declined)
        *declined = false;
    hand = false;
    status = QStringLiteral(" ");
    Refusal refuse(valid, status, showMessage, "Time", prompt);
    QString t = cleaned(text);
    if (t.isEmpty())
        return 0.0f;

    // "NT" sets the status even where statuses are not allowed. A plain "N" does so just where
    // they are, and otherwise counts as 0 with the status left blank.
    if ((t == QLatin1String("N") && statusesAllowed) || t == QLatin1String("NT")) {
        status = QStringLiteral("N");
        return 0.0f;
    }
    if (t == QLatin1String("N"))
        return 0.0f;
    // These words hold no digits, so they must be matched before the test for a leading digit,
    // which would refuse them as unclear.
    const StatusWord words[] = {
        {{"NS", "DNS", "S"}, "S"},
        {{"SC", "SCR", "R"}, "R"},
        {{"Q", "DQ", nullptr}, "Q"},
        {{"DN", "DNF", "D"}, "D"},
        {{"F", "FS"}, "F"},
    };
    if (takeStatusWord(t, words, statusesAllowed, refuse, status))
        return 0.0f;

    // The H comes off the end before the X comes off the front, so "X12.5H" yields both the flag
    // and the status.
    if (t.endsWith(QLatin1Char('H'))) {
        hand = true;
        t.chop(1);
    }
    if (!takeExhibitionPrefix(t, refuse, status))
        return 0.0f;
    if (t.startsWith(QLatin1Char(':')))
        t.remove(0, 1);
    // Since the text must start with a digit, ".5" is refused while "0.5" is read. It also ensures
    // that at least one digit is left for the steps below.
    if (t.isEmpty() || !isDigit(t.at(0))) {
        refuse.unclear(t);
        return 0.0f;
    }
    const QChar sep = deviceForm ? QLatin1Char('.') : services.formats().separatorInUse();
    if (!deviceForm)
        t.replace(QLatin1Char('.'), sep); // a point typed on a comma system still means the decimals
    if (t.count(sep) > 1) {
        refuse.unclear(t);
        return 0.0f;
    }

    if (deviceForm) {
        // hh...mmss.ttt from a timing system: colons are only decoration.
        qsizetype pos = t.indexOf(sep);
        // Further decimals are cut, not rounded: "12.3456" becomes "12.345".
        if (pos >= 0 && t.size() - pos - 1 > 3)
            t.truncate(pos + 4);
        // The nine zeros make the whole part long enough for the slices below, whatever was sent.
        // "1:02:03.5" becomes 9 zeros and "10203.5", giving seconds 03, minutes 02 and hours 1,
        // together 3723.5.
        t = QStringLiteral("000000000") + digitsOnly(t, sep);
        pos = t.indexOf(sep);
        const QString whole = pos < 0 ? t : t.left(pos);
        const QString fraction = pos < 0 ? QString() : t.mid(pos + 1);
        const auto secondsWhole = readDigits(QStringView(whole).right(2));
        const auto minutes = readDigits(QStringView(whole).mid(whole.size() - 4, 2));
        const auto hours = readDigits(QStringView(whole).left(whole.size() - 4));
        if (!secondsWhole || !minutes || !hours) {
            refuse.unclear(t);
            return 0.0f;
        }
        Decimal seconds = Decimal::fromInt(*hours * 3600 + *minutes * 60 + *secondsWhole);
        // The number of digits is the scale, so "5" adds 0.5 and "05" adds 0.05. At most three
        // digits are left here, so readDigits has a value to give.
        if (!fraction.isEmpty())
            seconds = seconds + Decimal(*readDigits(fraction), int(fraction.size()));
        return seconds.toSingle();
    }

    if (!padDecimals(t, sep)) {
        refuse.unclear(t);
        return 0.0f;
    }
    // This drops the separator along with other stray characters. The last two digits are the
    // hundredths from here on, which is why the padding had to come first.
    t = digitsOnly(t, QLatin1Char(':'));
    const qsizetype first = t.indexOf(QLatin1Char(':'));
    if (first >= 0) {
        const qsizetype second = t.indexOf(QLatin1Char(':'), first + 1);
        // With two digits between two colons the first one can go: "1:02:03.50" is now "1:02:0350"
        // and becomes "102:0350". The remaining colon is then checked like that of a minutes
        // entry.
        if (second == first + 3 && t.indexOf(QLatin1Char(':'), second + 1) < 0)
            t.remove(first, 1);
    }
    const qsizetype colons = t.count(QLatin1Char(':'));
    if (colons > 1) {
        refuse.unclear(t);
        return 0.0f;
    }
    if (colons == 1) {
        // Four digits must follow the colon, sshh. "2:" gets four zeros and is 120 seconds, "2:05"
        // gets two and is 125. With one or three digits it is open which place is missing, so
        // "2:5" is refused.
        const qsizetype after = t.size() - t.indexOf(QLatin1Char(':')) - 1;
        if (after == 0)
            t += QStringLiteral("0000");
        else if (after == 2)
            t += QStringLiteral("00");
        else if (after != 4) {
            refuse.unclear(t);
            return 0.0f;
        }
        t.remove(QLatin1Char(':'));
    }
    // A packed hhmmss.hh has eight digits. Hours above 99 could not be typed back, so more
    // digits are refused rather than cut off; so is a time that a single stores as 100 hours
    // (99:59:59.99 is kept and shown as 360000 seconds).
    qsizetype firstDigit = 0;
    // Leading zeros do not count towards the eight digits; the last digit stays even when it is a
    // zero.
    while (firstDigit < t.size() - 1 && t.at(firstDigit) == QLatin1Char('0'))
        ++firstDigit;
    if (t.size() - firstDigit > 8) {
        refuse.notValid();
        return 0.0f;
    }
    const auto packed = readDigits(QStringView(t).mid(firstDigit));
    if (!packed) {
        refuse.unclear(t);
        return 0.0f;
    }
    const float seconds = packedHundredthsToSeconds(*packed).toSingle();
    if (Decimal::fromSingle(seconds) >= Decimal::fromInt(100 * 3600)) {
        refuse.notValid();
        return 0.0f;
    }
    if (!CheckTimeRange(seconds, distance, eventKindCode, services.settings(), prompt)) {
        refuse.silent();
        // Set here alone, so a caller can tell a readable time that failed the range check from a
        // text that could not be read.
        if (declined)
            *declined = true;
        return 0.0f;
    }
    return seconds;
}

// The measure goes both ways: the caller's value holds unless the text carries a sign of its own.
// The result is in metres, or in inches when the measure ends up as "E". The distance is not used.
float ParseMarkEntry(const QString& text, bool& valid, QString& measure, int /*distance*/,
                     QString& status, const QString& eventKindCode, bool statusesAllowed,
                     bool showMessage, bool passAllowed, const MeetServices& services, ui::Prompt& prompt)
{
    valid = true;
    status = QStringLiteral(" ");
    Refusal refuse(valid, status, showMessage, "Mark", prompt);
    QString t = cleaned(text);
    if (t.isEmpty())
        return 0.0f;

    const bool verticalJump = eventKindCode == QLatin1String("K") || eventKindCode == QLatin1String("L");
    if (statusesAllowed && verticalJump && oneOf(t, {"N", "NH"})) {
        status = QStringLiteral("N");
        return 0.0f;
    }
    if (statusesAllowed && !verticalJump && oneOf(t, {"ND", "N"})) {
        status = QStringLiteral("N");
        return 0.0f;
    }
    // Reached when statuses are not allowed or the word belongs to the other kind of event, such
    // as "NH" outside codes K and L. It counts as a valid 0 with a blank status.
    if (oneOf(t, {"ND", "NH", "N"}))
        return 0.0f;
    // Where passes are not allowed, "P" and "PASS" run on and are refused below as characters that
    // are no digits.
    if (passAllowed && oneOf(t, {"P", "PASS"})) {
        status = QStringLiteral("P");
        return 0.0f;
    }
    const StatusWord words[] = {
        {{"NS", "DNS", "S"}, "S"},
        {{"SC", "SCR", "R"}, "R"},
        {{"Q", "DQ", nullptr}, "Q"},
        {{"DN", "DNF", "D"}, "D"},
        {{"F", "FOUL", "FAIL"}, "F"},
    };
    if (takeStatusWord(t, words, statusesAllowed, refuse, status))
        return 0.0f;

    // The unit comes off before the X and before the character check, which knows neither letter
    // nor inch sign. A foot mark or dash is enough to make the entry English: 5'10" loses its inch
    // sign here and its foot mark turns into a dash below.
    if (t.endsWith(QLatin1Char('M'))) {
        measure = QStringLiteral("M");
        t.chop(1);
    } else if (t.endsWith(QLatin1Char('"'))) {
        measure = QStringLiteral("E");
        t.chop(1);
    } else if (t.contains(QLatin1Char('\'')) || t.contains(QLatin1Char('-'))) {
        measure = QStringLiteral("E");
    }
    if (!takeExhibitionPrefix(t, refuse, status))
        return 0.0f;
    // A lone unit character leaves nothing to read.
    if (t.isEmpty()) {
        refuse.notValid();
        return 0.0f;
    }

    const QChar sep = services.formats().separatorInUse();
    for (QChar& c : t) {
        if (c == QLatin1Char('\''))
            c = QLatin1Char('-');
        else if (c == QLatin1Char('.'))
            c = sep; // a point typed on a comma system still means the decimals
        else if (!isDigit(c) && c != QLatin1Char('-') && c != sep) {
            refuse.notValid();
            return 0.0f;
        }
    }
    const bool english = measure == QLatin1String("E");
    const qsizetype dashes = t.count(QLatin1Char('-'));
    // A dash parts feet from inches, so a metric entry may hold none and an English one a single
    // dash.
    if ((!english && dashes > 0) || (english && dashes > 1)) {
        refuse.notValid();
        return 0.0f;
    }
    if (t.count(sep) > 1) {
        refuse.unclear(t);
        return 0.0f;
    }

    const qsizetype dash = t.indexOf(QLatin1Char('-'));
    const qsizetype sepPos = t.indexOf(sep);
    if (dash >= 0) {
        // Inches need two digits to keep their place in the packed number: "5-7.25" becomes
        // "5-07.25" and "5-.5" becomes "5-00.5".
        if (sepPos == dash + 2)
            t.insert(dash + 1, QLatin1Char('0'));
        else if (sepPos == dash + 1)
            t.insert(dash + 1, QStringLiteral("00"));
    } else if (sepPos == 1) {
        t.prepend(QLatin1Char('0'));
    } else if (sepPos == 0) {
        t.prepend(QStringLiteral("00"));
    }

    if (!padDecimals(t, sep)) {
        refuse.unclear(t);
        return 0.0f;
    }
    // Done after the padding, so the digits now end in hundredths: "5.2" has become "0520".
    t.remove(sep);

    if (english && dash >= 0) {
        const qsizetype d = t.indexOf(QLatin1Char('-'));
        // The inches must take four digits, two whole and two decimal. "5-" is 5 feet, "5-7"
        // becomes "5-0700", "5-10" becomes "5-1000", and "5-102", typed without a separator,
        // becomes "5-1020" for 10.20 inches.
        const qsizetype after = t.size() - d - 1;
        if (after == 0)
            t += QStringLiteral("0000");
        else if (after == 1) {
            t.insert(d + 1, QLatin1Char('0'));
            t += QStringLiteral("00");
        }
        else if (after == 2)
            t += QStringLiteral("00");
        else if (after == 3)
            t += QStringLiteral("0");
        else if (after > 4) {
            refuse.unclear(t);
            return 0.0f;
        }
        t.remove(QLatin1Char('-'));
    }

    const auto digits = readDigits(t);
    Decimal value;
    if (!english) {
        value = Decimal(digits.value_or(0), 2);
        // A run of digits too long to read gets the same message as a mark that is too large.
        if (!digits || value > Decimal::fromInt(300)) {
            refuse.fixed("Maximum permitted is 300 meters !");
            return 0.0f;
        }
        const bool throwCode = eventKindCode == QLatin1String("O") || eventKindCode == QLatin1String("P")
            || eventKindCode == QLatin1String("Q");
        // With this setting an odd last centimetre is dropped from a throw: 45.67 becomes 45.66.
        // It applies just where statuses are allowed.
        if (throwCode && statusesAllowed && services.settings().rounddown_toevencentimeter
            && value.withScale(2).units() % 2 != 0)
            value = value - Decimal(1, 2);
    } else {
        // The two digits before the hundredths are the inches: "5-12" is now "51200" and its "12"
        // is refused. Three digits or fewer leave at most one digit for them, which cannot exceed
        // 11.
        if (t.size() > 3 && t.mid(t.size() - 4, 2).toInt() > 11) {
            refuse.fixed("Inches cannot exceed 11 !");
            return 0.0f;
        }
        // "5-10.25" arrives as 51025, is taken as 510.25 and gives 70.25 inches. The limit below
        // is 999 feet of 12 inches.
        if (digits)
            value = FeetInchesToInches(Decimal(*digits, 2));
        if (!digits || value > Decimal::fromInt(11988)) {
            refuse.fixed("Maximum permitted is 999 feet !");
            return 0.0f;
        }
    }

    const float mark = value.toSingle();
    if (!CheckMarkRange(mark, eventKindCode, measure, services.settings(), prompt)) {
        refuse.silent();
        return 0.0f;
    }
    return mark;
}

// Returns whole points. The event code and the permission for statuses have no influence, and "N"
// or "NP" is a valid 0 with a blank status.
qint64 ParsePointsEntry(const QString& text, bool& valid, QString& status,
                        const QString& /*eventKindCode*/, bool /*statusesAllowed*/,
                        bool showMessage, const SystemFormats& formats, ui::Prompt& prompt)
{
    valid = true;
    status = QStringLiteral(" ");
    Refusal refuse(valid, status, showMessage, "Points", prompt);
    QString t = cleaned(text);
    if (t.isEmpty() || t == QLatin1String("N") || t == QLatin1String("NP"))
        return 0;
    if (!takeExhibitionPrefix(t, refuse, status))
        return 0;
    const QChar sep = formats.separatorInUse();
    t.replace(QLatin1Char('.'), sep); // a point typed on a comma system still means the decimals
    const qsizetype seps = t.count(sep);
    // A separator at the very end is refused, as the decimals seem to be missing.
    if (seps > 1 || (seps == 1 && t.endsWith(sep))) {
        refuse.unclear(t);
        return 0;
    }
    if (seps == 1)
        t.truncate(t.indexOf(sep));
    // Other characters are skipped, so "1,234" reads as 1234 where the point is the separator. A
    // text without digits is refused.
    const auto points = readDigits(digitsOnly(t));
    if (!points) {
        refuse.notValid();
        return 0;
    }
    return *points;
}

Decimal PackedTimeToSeconds(const Decimal& packed)
{
    // Values with up to two decimals take the exact integer path: 102.5 is 10250 hundredths
    // packed, which is 1 minute and 2.50 seconds, so 62.5.
    const Decimal n = packed.normalized();
    if (n.scale() <= 2 && !n.isNegative())
        return packedHundredthsToSeconds(n.withScale(2).units());
    // More decimals than hundredths: read the last nine characters of the number text
    // as hhmmss.hh, as the program always has.
    QString text = n.toText(QLatin1Char('.'));
    const qsizetype pos = text.indexOf(QLatin1Char('.'));
    if (pos < 0)
        text += QStringLiteral(".00");
    else if (text.size() - pos - 1 == 1)
        text += QLatin1Char('0');
    text = (QStringLiteral("000000000") + text).right(9);
    // A piece that cannot be read as a number counts as 0.
    const Decimal hours = Decimal::parse(QStringView(text).mid(0, 2)).value_or(Decimal());
    const Decimal minutes = Decimal::parse(QStringView(text).mid(2, 2)).value_or(Decimal());
    const Decimal seconds = Decimal::parse(QStringView(text).mid(4, 5)).value_or(Decimal());
    return hours * Decimal::fromInt(3600) + minutes * Decimal::fromInt(60) + seconds;
}

float PackedTimeToSeconds(float packed)
{
    return PackedTimeToSeconds(Decimal::fromSingle(packed)).toSingle();
}

Decimal FeetInchesToInches(const Decimal& packed)
{
    // packed = feet * 100 + inches: the inches are what lies above the last whole hundred, and
    // the feet give twelve inches each. Summed as decimals, so no value wraps.
    std::int64_t hundreds = packed.floorToInt() / 100;
    // 510.25 has 5 hundreds and leaves 10.25, giving 10.25 + 60 = 70.25.
    Decimal inches = packed - Decimal::fromInt(hundreds * 100);
    // Integer division rounds towards zero, so a negative value can leave negative inches.
    // Borrowing a hundred brings them back to 0 or more: -10 becomes 90 inches and -1 foot, which
    // is 78.
    if (inches.isNegative()) {
        inches = inches + Decimal::fromInt(100);
        --hundreds;
    }
    return inches + Decimal::fromInt(hundreds * 12);
}

float FeetInchesToInches(float packed)
{
    // Beyond the exact decimals a single is a whole number far above any mark: its own
    // arithmetic keeps its size where the decimals would be clamped.
    if (std::isfinite(packed) && std::fabs(packed) >= 1e18f) {
        double inches = std::fmod(double(packed), 100.0);
        // fmod takes the sign of its first argument, so this is the same borrowing as in the
        // decimal version.
        if (inches < 0)
            inches += 100.0;
        // What is left without the inches is feet times 100, and 0.12 turns that into twelve
        // inches a foot.
        return float(inches + (double(packed) - inches) * 0.12);
    }
    return FeetInchesToInches(Decimal::fromSingle(packed)).toSingle();
}

} // namespace velmora::common
