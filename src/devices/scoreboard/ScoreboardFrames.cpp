/*
 * Turns text and numbers into the fixed-width, single-byte form that a scoreboard message needs.
 * The width helpers count characters and ScoreboardBytes gives one byte for each of them, so
 * columns laid out in a QString keep their positions in the bytes sent. The functions share no
 * state and can be called in any order.
 */
#include "devices/scoreboard/ScoreboardFrames.h"

#include "common/Names.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"

namespace velmora::devices {

QByteArray DecimalCheckDigits(const QByteArray& bytes)
{
    qint32 sum = 0;
    // The cast counts a byte such as 0xE9 as 233; a signed char would lower the sum instead.
    for (const char byte : bytes)
        sum += qint32(quint8(byte));
    return QByteArray::number(sum).rightJustified(2, ' ').right(2);
}

QByteArray ScoreboardBytes(const QString& text)
{
    bool ok = false;
    QByteArray bytes = files::toWindows1252(text, &ok);
    // A failed or uneven conversion is redone character by character, so one unknown character
    // costs one "?" and shifts nothing behind it.
    if (ok && bytes.size() == text.size())
        return bytes;
    bytes.clear();
    bytes.reserve(text.size());
    for (const QChar c : text) {
        bool one = false;
        const QByteArray b = files::toWindows1252(QString(c), &one);
        bytes += one && b.size() == 1 ? b : QByteArray("?");
    }
    return bytes;
}

QString FitText(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString RightIn(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    return text.size() >= width ? text.right(width) : text.rightJustified(width, QLatin1Char(' '));
}

QString CentredIn(const QString& text, int width)
{
    if (text.size() >= width)
        return text;
    const int difference = width - int(text.size());
    int blanks = difference / 2;
    if (difference % 2 != 0 && blanks % 2 != 0)
        ++blanks;
    return QString(blanks, QLatin1Char(' ')) + text;
}

QString CaseByBoard(const QString& text, int nameCase)
{
    if (nameCase == 1)
        return text.toUpper();
    if (nameCase == 2)
        return text;
    return common::CaseName(text, true, false);
}

int AgeGroupStart(int age)
{
    // Adding 10 keeps the digit within 0 to 9 for a negative age too; 37 has digit 7 and gives 35.
    const int digit = ((age % 10) + 10) % 10;
    return digit <= 4 ? age - digit : age - digit + 5;
}

QString FailureText(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromLocal8Bit(e.what());
}

QString PlainNumber(float value)
{
    return QString::number(double(value), 'g', 7);
}

} // namespace velmora::devices
