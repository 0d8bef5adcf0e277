/*
 * Builds one interchange line from left to right: each field method appends at the end, so the
 * order and widths of the calls alone decide the columns. A builder gets its record code or line
 * start first, takes its fields through chained calls, and finish() pads the line and adds the
 * check value. Characters that could not be written are refused as a field arrives, which lets
 * finish() skip that test. The record code is also kept beside the line, to name the record in
 * errors. FieldText and part() help to prepare the values of fields.
 */
#include "interchange/LineBuilder.h"

#include "interchange/InterchangeLine.h"
#include "platform/errors/Error.h"

#include <algorithm>

namespace velmora::interchange {

// Room for a whole line and its check value, so that the fields never move it.
constexpr qsizetype LineRoom = BodyWidth + 8;

// The code serves twice, as the name in error messages and as the first columns of the line. It
// enters the line without the character check that fields get.
LineBuilder::LineBuilder(const QString& recordCode) : m_record(recordCode)
{
    m_line.reserve(LineRoom);
    m_line += recordCode;
}

LineBuilder LineBuilder::continuing(const QString& record, const QString& start)
{
    LineBuilder b;
    b.m_record = record;
    // Makes room for a start longer than a normal line as well; the width is judged only in
    // finish().
    b.m_line.reserve(std::max(LineRoom, start.size() + 8));
    b.append("line start", start);
    return b;
}

LineBuilder& LineBuilder::restart(const QString& recordCode)
{
    m_record = recordCode;
    m_line.clear();
    // clear() gives up the buffer, so the room has to be reserved again.
    m_line.reserve(LineRoom);
    m_line += recordCode;
    return *this;
}

// Unlike restart(), leaves the line empty: the code only names the record in errors. The part can
// then be added to another builder with append().
LineBuilder& LineBuilder::restartPart(const QString& recordCode)
{
    m_record = recordCode;
    m_line.clear();
    m_line.reserve(LineRoom);
    return *this;
}

void LineBuilder::doesNotFit(const char* field, QStringView value, int width) const
{
    // Taken from the end of the line so far, so callers must refuse a value before they append any
    // of it. A field of width 5 starting at column 12 is reported as columns 12-16.
    const int from = column();
    throw errors::Error(err::FieldTooWide,
                        QStringLiteral("Interchange record %1: %2 \"%3\" does not fit columns %4-%5")
                            .arg(m_record, QLatin1String(field), value)
                            .arg(from)
                            .arg(from + width - 1));
}

void LineBuilder::append(const char* field, QStringView value)
{
    // Printable ASCII, as nearly every field is, needs no look-up.
    if (std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; })) {
        m_line.append(value.data(), value.size());
        return;
    }
    const qsizetype bad = firstUnwritableChar(value);
    if (bad >= 0) {
        const QChar c = value.at(bad);
        // Below 32 only line feed, carriage return and Ctrl-Z get here. They are reported with the
        // same number FinishInterchangeLine uses for a line break; the rest have no code in the
        // code page.
        throw errors::Error(c.unicode() < 32 ? err::FieldTooWide : err::NotInCodePage,
                            QStringLiteral("Interchange record %1: %2 \"%3\" holds a character an interchange "
                                           "line cannot carry (U+%4)")
                                .arg(m_record, QLatin1String(field), value)
                                .arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
    m_line += value;
}

LineBuilder& LineBuilder::text(const char* field, QStringView value, int width)
{
    // Text too long for its columns is cut without an error, and the part cut off is not checked:
    // a bad character beyond the width does no harm.
    const QStringView cut = value.first(std::min<qsizetype>(value.size(), width));
    if (firstUnwritableChar(cut) >= 0)
        append(field, cut.toString().leftJustified(width, QLatin1Char(' '))); // throws, naming the padded value
    m_line += cut;
    m_line.resize(m_line.size() + width - cut.size(), QLatin1Char(' '));
    return *this;
}

// Neither pads nor cuts: a value that is shorter or longer than its columns throws, an empty one
// included unless the width is 0.
LineBuilder& LineBuilder::exact(const char* field, QStringView value, int width)
{
    if (value.size() != width)
        doesNotFit(field, value, width);
    append(field, value);
    return *this;
}

// The fill goes straight into the line; a value it cannot carry is named with its fill.
void LineBuilder::appendPadded(const char* field, QStringView value, qsizetype width, QChar fill)
{
    // The fill is checked too, since it goes into the line like the value. Callers make sure the
    // value is no longer than the width; otherwise the resize below would shorten the line.
    if (firstUnwritableChar(value) >= 0 || firstUnwritableChar(QStringView(&fill, 1)) >= 0)
        append(field, QString(width - value.size(), fill) + value.toString()); // throws
    m_line.resize(m_line.size() + width - value.size(), fill);
    m_line += value;
}

// Blanks around the value do not count towards the width: " 42 " in four columns with a fill of
// "0" gives "0042". An empty value becomes all fill.
LineBuilder& LineBuilder::right(const char* field, QStringView value, int width, QChar fill)
{
    const QStringView trimmed = value.trimmed();
    if (trimmed.size() > width)
        doesNotFit(field, value, width);
    appendPadded(field, trimmed, width, fill);
    return *this;
}

// Keeps the last characters where text() keeps the first: "12345" in three columns gives "345".
// Blanks are not trimmed.
LineBuilder& LineBuilder::rightCut(const char* field, QStringView value, int width)
{
    if (value.size() >= width)
        appendPadded(field, value.right(width), width, QLatin1Char(' '));
    else
        appendPadded(field, value, width, QLatin1Char(' '));
    return *this;
}

// Digits and the minus sign are printable ASCII: a number needs no check of its characters.
LineBuilder& LineBuilder::rightNumber(const char* field, qint64 value, int width, QChar fill)
{
    FieldText digits;
    digits.appendNumber(value);
    // An unusual fill takes the way through right(), which checks it; the short way below appends
    // without a check.
    if (fill.unicode() < 32 || fill.unicode() >= 127)
        return right(field, digits.view(), width, fill);
    if (digits.size() > width)
        doesNotFit(field, digits.view(), width);
    m_line.resize(m_line.size() + width - digits.size(), fill);
    m_line += digits.view();
    return *this;
}

// Cuts from the left and never refuses a number: 12345 in three columns gives "345", and -1234 in
// four columns loses its sign.
LineBuilder& LineBuilder::rightCutNumber(const char* field, qint64 value, int width)
{
    (void)field;
    FieldText digits;
    digits.appendNumber(value);
    const QStringView shown = digits.size() >= width ? digits.view().last(width) : digits.view();
    m_line.resize(m_line.size() + width - shown.size(), QLatin1Char(' '));
    m_line += shown;
    return *this;
}

// Always fills one column: the first character of the value, or a blank when it is empty.
LineBuilder& LineBuilder::letter(const char* field, QStringView value)
{
    append(field, value.isEmpty() ? QStringView(u" ") : value.first(1));
    return *this;
}

// The characters of the part were checked as its fields came, so they are copied as they stand.
// This builder keeps its own record code for errors.
LineBuilder& LineBuilder::append(const LineBuilder& part)
{
    m_line += part.m_line;
    return *this;
}

LineBuilder& LineBuilder::start(QStringView text)
{
    append("line start", text);
    return *this;
}

// The width must not be negative, as the resize would then remove columns already written.
LineBuilder& LineBuilder::blanks(int width)
{
    m_line.resize(m_line.size() + width, QLatin1Char(' '));
    return *this;
}

// Leaves the builder unchanged, so more fields can follow and finish() can be called again.
QString LineBuilder::finish() const
{
    if (m_line.size() > BodyWidth) {
        throw errors::Error(err::FieldTooWide, QStringLiteral("Interchange record %1: its fields take %2 columns, more than %3")
                                                   .arg(m_record)
                                                   .arg(m_line.size())
                                                   .arg(BodyWidth));
    }
    // A line of ASCII alone (every field was checked as it came) is summed as it is copied.
    if (!std::all_of(m_line.cbegin(), m_line.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return FinishCheckedInterchangeLine(m_line);
    // This sum has to match InterchangeLineChecksum, or the lines would fail
    // VerifyInterchangeLineChecksum. The last two of the 118 columns stay out of it.
    constexpr qsizetype Summed = BodyWidth - 2;
    qint64 sum = 0;
    for (qsizetype i = 0; i < std::min(m_line.size(), Summed); ++i)
        sum += m_line.at(i).unicode();
    // Counts the blanks that pad the line before they exist. A line of just "E1" gives 69 + 49 +
    // 114 x 32 = 3766, the value 3813 and the check characters "31".
    if (m_line.size() < Summed)
        sum += (Summed - m_line.size()) * qint64(' ');
    const qint64 value = (sum + checkvalue::Addend) / checkvalue::Divisor + checkvalue::Offset;
    QString line;
    line.reserve(LineWidth);
    line += m_line;
    line.resize(BodyWidth, QLatin1Char(' '));
    line += QLatin1Char(char('0' + value % 10));
    line += QLatin1Char(char('0' + value / 10 % 10));
    return line;
}

FieldText& FieldText::operator+=(QStringView text)
{
    for (const QChar c : text)
        *this += c;
    return *this;
}

FieldText& FieldText::appendNumber(qint64 value)
{
    char16_t digits[24];
    int count = 0;
    // Adding 1 before the sign is turned keeps the smallest qint64 from overflowing, as its
    // positive counterpart does not fit the type.
    quint64 u = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
    // Collects the digits from the last to the first, which is why they are written backwards
    // below. The loop runs at least once, so 0 gives "0".
    do {
        digits[count++] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (value < 0)
        *this += QLatin1Char('-');
    while (count > 0)
        *this += QChar(digits[--count]);
    return *this;
}

QString part(const QString& value, int fullWidth, int from, int width)
{
    // Columns that reach outside the full width are left to the plain way of padding and cutting,
    // and the result can be shorter than the width.
    if (from < 1 || width < 0 || from - 1 + width > fullWidth)
        return value.leftJustified(fullWidth, QLatin1Char(' '), true).mid(from - 1, width);
    // The columns of the padded text, taken without padding it first.
    QString columns(width, QLatin1Char(' '));
    const qsizetype first = from - 1;
    // "ABCDE" padded to 8, from column 4 with width 3, has two characters to copy and gives "DE ".
    // A value that ends before the first column asked for gives blanks only.
    const qsizetype shown = std::clamp<qsizetype>(value.size() - first, 0, width);
    std::copy_n(value.constData() + first, shown, columns.data());
    return columns;
}

} // namespace velmora::interchange
