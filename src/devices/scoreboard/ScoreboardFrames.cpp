#include "devices/scoreboard/ScoreboardFrames.h"

#include "platform/files/TextFile.h"

namespace velmora::devices {

QByteArray DecimalCheckDigits(const QByteArray& bytes)
{
    qint32 sum = 0;
    for (const char byte : bytes)
        sum += qint32(quint8(byte));
    return QByteArray::number(sum).rightJustified(2, ' ').right(2);
}

QByteArray ScoreboardBytes(const QString& text)
{
    bool ok = false;
    QByteArray bytes = files::toWindows1252(text, &ok);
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

} // namespace velmora::devices
