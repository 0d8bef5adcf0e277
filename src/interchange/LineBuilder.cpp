#include "interchange/LineBuilder.h"

#include "interchange/InterchangeLine.h"
#include "platform/errors/Error.h"

#include <algorithm>

namespace velmora::interchange {

// Room for a whole line and its check value, so that the fields never move it.
constexpr qsizetype LineRoom = BodyWidth + 8;

LineBuilder::LineBuilder(const QString& recordCode) : m_record(recordCode)
{
    m_line.reserve(LineRoom);
    m_line += recordCode;
}

LineBuilder LineBuilder::continuing(const QString& record, const QString& start)
{
    LineBuilder b;
    b.m_record = record;
    b.m_line.reserve(std::max(LineRoom, start.size() + 8));
    b.append("line start", start);
    return b;
}

void LineBuilder::doesNotFit(const char* field, const QString& value, int width) const
{
    const int from = column();
    throw errors::Error(err::FieldTooWide,
                        QStringLiteral("Interchange record %1: %2 \"%3\" does not fit columns %4-%5")
                            .arg(m_record, QLatin1String(field), value)
                            .arg(from)
                            .arg(from + width - 1));
}

void LineBuilder::append(const char* field, const QString& value)
{
    const qsizetype bad = firstUnwritableChar(value);
    if (bad >= 0) {
        const QChar c = value.at(bad);
        throw errors::Error(c.unicode() < 32 ? err::FieldTooWide : err::NotInCodePage,
                            QStringLiteral("Interchange record %1: %2 \"%3\" holds a character an interchange "
                                           "line cannot carry (U+%4)")
                                .arg(m_record, QLatin1String(field), value)
                                .arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
    m_line += value;
}

LineBuilder& LineBuilder::text(const char* field, const QString& value, int width)
{
    append(field, value.leftJustified(width, QLatin1Char(' '), true));
    return *this;
}

LineBuilder& LineBuilder::exact(const char* field, const QString& value, int width)
{
    if (value.size() != width)
        doesNotFit(field, value, width);
    append(field, value);
    return *this;
}

// The fill goes straight into the line; a value it cannot carry is named with its fill.
void LineBuilder::appendPadded(const char* field, QStringView value, qsizetype width, QChar fill)
{
    if (firstUnwritableChar(value) >= 0 || firstUnwritableChar(QStringView(&fill, 1)) >= 0)
        append(field, QString(width - value.size(), fill) + value.toString()); // throws
    m_line.resize(m_line.size() + width - value.size(), fill);
    m_line += value;
}

LineBuilder& LineBuilder::right(const char* field, const QString& value, int width, QChar fill)
{
    const QStringView trimmed = QStringView(value).trimmed();
    if (trimmed.size() > width)
        doesNotFit(field, value, width);
    appendPadded(field, trimmed, width, fill);
    return *this;
}

LineBuilder& LineBuilder::rightCut(const char* field, const QString& value, int width)
{
    if (value.size() >= width)
        appendPadded(field, QStringView(value).right(width), width, QLatin1Char(' '));
    else
        appendPadded(field, value, width, QLatin1Char(' '));
    return *this;
}

LineBuilder& LineBuilder::letter(const char* field, const QString& value)
{
    append(field, value.isEmpty() ? QStringLiteral(" ") : value.left(1));
    return *this;
}

LineBuilder& LineBuilder::blanks(int width)
{
    m_line.resize(m_line.size() + width, QLatin1Char(' '));
    return *this;
}

QString LineBuilder::finish() const
{
    if (m_line.size() > BodyWidth) {
        throw errors::Error(err::FieldTooWide, QStringLiteral("Interchange record %1: its fields take %2 columns, more than %3")
                                                   .arg(m_record)
                                                   .arg(m_line.size())
                                                   .arg(BodyWidth));
    }
    return FinishCheckedInterchangeLine(m_line);
}

QString part(const QString& value, int fullWidth, int from, int width)
{
    return value.leftJustified(fullWidth, QLatin1Char(' '), true).mid(from - 1, width);
}

} // namespace velmora::interchange
