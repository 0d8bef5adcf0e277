/*
 * Builds zero-padded texts whose text order is number order. The overloads that take numbers give
 * the same keys as those that take texts, so keys from either can be sorted together.
 */
#include "common/SortKeys.h"

#include "common/TextHelpers.h"

namespace velmora::common {

namespace {

QString padded(const QString& number, int width)
{
    return PadLeft(number, width, QStringLiteral("0"));
}

} // namespace

QString EventNumberKey(const QString& number)
{
    return padded(number, EventNumberKeyWidth);
}

QString EventNumberKey(qint64 number)
{
    return EventNumberKey(QString::number(number));
}

QString EventRoundSortKey(const QString& number, const QString& letter, qint64 subEventPtr, const QString& roundLetter)
{
    // The added blank holds the letter's place when there is none, so the digits behind it stay
    // aligned. Sub-event 7 gives "07" and 131 gives "31".
    QString key = EventNumberKey(number) + (letter + QLatin1Char(' ')).left(1)
                  + (QStringLiteral("00") + QString::number(subEventPtr)).right(2);
    // "F" would sort before "P" and "S"; written as "T" it comes after both.
    if (!roundLetter.isEmpty())
        key += roundLetter == QLatin1String("F") ? QStringLiteral("T") : roundLetter;
    return key;
}

QString HeatKey(const QString& heat)
{
    return padded(heat, HeatKeyWidth);
}

QString HeatKey(qint64 heat)
{
    return HeatKey(QString::number(heat));
}

QString HeatSortKey(const QString& heat, const QString& lane)
{
    return HeatKey(heat) + HeatKey(lane);
}

QString HeatSortKey(qint64 heat, qint64 lane)
{
    // The loops below write exactly five digits and would drop more, so other values take the
    // general way.
    if (heat < 0 || heat > HeatBeyondAll || lane < 0 || lane > HeatBeyondAll)
        return HeatKey(heat) + HeatKey(lane);
    // Made for every row a seeding deals: the digits written in place.
    QString key(2 * HeatKeyWidth, u'0');
    QChar* digits = key.data();
    for (int i = HeatKeyWidth - 1; i >= 0; --i, heat /= 10)
        digits[i] = QChar(char16_t(u'0' + heat % 10));
    for (int i = 2 * HeatKeyWidth - 1; i >= HeatKeyWidth; --i, lane /= 10)
        digits[i] = QChar(char16_t(u'0' + lane % 10));
    return key;
}

} // namespace velmora::common
