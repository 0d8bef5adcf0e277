#include "interchange/LineBuilder.h"

#include "interchange/InterchangeLine.h"
#include "platform/errors/Error.h"

namespace velmora::interchange {

LineBuilder::LineBuilder(const QString& recordCode) : m_record(recordCode), m_line(recordCode) {}

LineBuilder LineBuilder::continuing(const QString& record, const QString& start)
{
    LineBuilder b;
    b.m_record = record;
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

LineBuilder& LineBuilder::right(const char* field, const QString& value, int width, QChar fill)
{
    const QString trimmed = value.trimmed();
    if (trimmed.size() > width)
        doesNotFit(field, value, width);
    append(field, QString(width - trimmed.size(), fill) + trimmed);
    return *this;
}

LineBuilder& LineBuilder::rightCut(const char* field, const QString& value, int width)
{
    if (value.size() >= width)
        append(field, value.right(width));
    else
        append(field, QString(width - value.size(), QLatin1Char(' ')) + value);
    return *this;
}

LineBuilder& LineBuilder::letter(const char* field, const QString& value)
{
    append(field, value.isEmpty() ? QStringLiteral(" ") : value.left(1));
    return *this;
}

LineBuilder& LineBuilder::blanks(int width)
{
    m_line += QString(width, QLatin1Char(' '));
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
    return FinishInterchangeLine(m_line);
}

QString part(const QString& value, int fullWidth, int from, int width)
{
    return value.leftJustified(fullWidth, QLatin1Char(' '), true).mid(from - 1, width);
}

} // namespace velmora::interchange
