/*
 * Turns points held as text into display text: blank for nothing, padded when whole, and two
 * decimals otherwise. A character scan picks out the zero cases before the exact number is read.
 * The two trimming functions stand apart from this and shorten only texts with a long run of
 * decimals.
 */
#include "common/PointsText.h"

#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "platform/errors/Error.h"

namespace velmora::common {

namespace {

constexpr int TypeMismatch = 13;

// Whether the number the text starts with is other than zero. Both the point and the
// separator in use count as decimal marks, so 0,5 points with a decimal comma are not taken
// for nothing.
bool leadingNumberIsNonZero(const QString& text, QChar separator)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    // Only one decimal mark is accepted; a second one ends the number, as a letter does. Thus
    // "0.0.5" counts as zero.
    bool seenMark = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit()) {
            if (c != QLatin1Char('0'))
                return true;
        } else if (!seenMark && (c == QLatin1Char('.') || c == separator)) {
            seenMark = true;
        } else {
            break;
        }
    }
    return false;
}

} // namespace

QString FormatPointsText(const QString& points, const SystemFormats& formats)
{
    const QChar separator = formats.separatorInUse();
    // Empty text and text without a leading number leave here as a blank and so never reach the
    // mismatch error below.
    if (!leadingNumberIsNonZero(points, separator))
        return QStringLiteral(" ");

    const std::optional<Decimal> value = readNumberText(points.trimmed(), formats);
    if (!value)
        throw errors::Error(TypeMismatch, QStringLiteral("Type mismatch"));

    // A whole number gets three spaces, the width of a decimal mark and two digits, so "7" takes
    // as much room as "7.50".
    if (!(value->floor() < *value))
        return points + QStringLiteral("   ");

    QString text = points + FormatTwoDecimals(points, formats);
    const qsizetype mark = text.indexOf(separator);
    // Further decimals are cut off, not rounded: with a point as separator, "2.375" becomes
    // "2.37".
    if (mark >= 0 && text.size() - mark - 1 > 2)
        text.truncate(mark + 3);
    return text;
}

QString TrimToTwoDecimals(const QString& numberText)
{
    const qsizetype point = numberText.indexOf(QLatin1Char('.'));
    // Acts from five decimals on: "3.33333" becomes "3.33", while "3.3333" stays as it is.
    if (point >= 0 && numberText.size() - point - 1 >= 5)
        return numberText.left(point + 3);
    return numberText;
}

QString TrimToTwoDecimals(const QString& numberText, const SystemFormats& formats)
{
    // The point is looked for first, and the separator in use counts only when there is none. With
    // a decimal comma "3,33333" becomes "3,33".
    qsizetype mark = numberText.indexOf(QLatin1Char('.'));
    if (mark < 0)
        mark = numberText.indexOf(formats.separatorInUse());
    if (mark >= 0 && numberText.size() - mark - 1 >= 5)
        return numberText.left(mark + 3);
    return numberText;
}

} // namespace velmora::common
