/*
 * Free functions without shared state that tidy selection lists, typed texts, paths and
 * interchange file headers. Several change the caller's variable in place and return whether the
 * text qualified. Number texts take their padding from FormatTwoDecimals, and both header tests
 * read the same two columns through productCode. None of them needs an earlier call to another.
 */
#include "common/ListHelpers.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/GridArray.h"
#include "common/MarkDisplay.h"
#include "common/MeetServices.h"
#include "common/TextHelpers.h"

#include <stdexcept>

namespace velmora::common {

namespace {

bool isTicked(const QVariant& cell)
{
    return cell.isValid() && !cell.isNull() && cell.toBool();
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The product code in columns 55 and 56 of an interchange header line, in capitals.
QString productCode(const QString& headerLine)
{
    // mid counts from 0, so 54 is column 55. A line too short for the columns gives an empty or
    // one-letter code, which matches neither product.
    return headerLine.mid(54, 2).toUpper();
}

} // namespace

bool CheckRowRange(GridArray& list, int clickedRow)
{
    // With ticks on rows 3 and 9 and a click on 6, first becomes 3 and last 9, so rows 3 to 9 end
    // up ticked. With no tick above, the range starts at the clicked row itself.
    int first = clickedRow;
    for (int row = 1; row <= clickedRow; ++row) {
        if (isTicked(list.value(row, 0))) {
            first = row;
            break;
        }
    }
    // Stays -1 when no row from the clicked one down is ticked; nothing below the click is then
    // changed.
    int last = -1;
    for (int row = list.lastRow(); row >= clickedRow; --row) {
        if (isTicked(list.value(row, 0))) {
            last = row;
            break;
        }
    }
    for (int row = first; row <= clickedRow; ++row)
        list.set(row, 0, true);
    if (last >= 0) {
        for (int row = clickedRow; row <= last; ++row)
            list.set(row, 0, true);
    }
    return true;
}

QString CenterText(QString& text, int width)
{
    if (width < 0)
        throw std::invalid_argument("CenterText: negative width");
    if (width < text.size())
        text.truncate(width);
    const qsizetype pad = (width - text.size()) / 2;
    // A full width of blanks is appended and the excess cut off, so the right side needs no sum of
    // its own: 5 characters in a width of 10 get 2 blanks before and 3 after.
    return (QString(pad, QLatin1Char(' ')) + text + QString(width, QLatin1Char(' '))).left(width);
}

bool SplitPath(const QString& path, QString& folder, QString& fileName)
{
    // The position counts from 1, with 0 for no backslash, hence pos - 1 for the folder and pos
    // for the name: "C:\a\b.txt" has it at 5 and gives "C:\a" and "b.txt".
    const int pos = LastBackslashPos(path);
    if (pos == 0)
        return false;
    folder = path.left(pos - 1);
    fileName = path.mid(pos);
    return true;
}

bool NormalizeNumberText(QString& text, const SystemFormats& formats)
{
    QString s = TrimText(text);
    if (s.isEmpty())
        s = QStringLiteral("0");
    const QChar separator = formats.separatorInUse();
    const QChar grouping = formats.decimalPoint ? QLatin1Char(',') : QLatin1Char('.');
    QString cleaned;
    cleaned.reserve(s.size());
    bool separatorKept = false;
    for (QChar c : s) {
        if (c == grouping)
            continue;
        if (c == separator) {
            if (separatorKept)
                continue;
            // The first separator stays and later ones are dropped, so "1.2.3" is read as "1.23".
            separatorKept = true;
        }
        cleaned += c;
    }
    if (cleaned.isEmpty())
        cleaned = QStringLiteral("0");
    // Decimals are counted after the cleaning but before the caller's text is written, which is
    // what leaves a refused text as it came.
    const qsizetype pos = cleaned.indexOf(separator);
    if (pos >= 0 && cleaned.size() - pos - 1 > 2)
        return false;
    text = cleaned + FormatTwoDecimals(cleaned, formats);
    return true;
}

QString LettersInText(const QString& text)
{
    QString letters;
    // Walking the alphabet instead of the text gives order and uniqueness at once: "BANANA" gives
    // "ABN". Small letters are not found.
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        if (text.contains(QChar(c)))
            letters += QChar(c);
    }
    return letters;
}

QString ReplaceChar(const QString& text, const QString& find, const QString& replacement)
{
    if (isBlank(text))
        return QString();
    // An empty find text ends here too, with the text returned unchanged.
    if (find.size() != 1)
        return text;
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == find.at(0))
            result += replacement;
        else
            result += c;
    }
    return result;
}

QString GetOrdinalSuffix(int place, const QString& baseCountry)
{
    if (baseCountry == QLatin1String("OTH") || place == 0)
        return QString();
    // The last two digits are tested before the last one, so 111 gives "th" although it ends in 1,
    // while 21 gives "st".
    const QString digits = QString::number(place);
    const QString lastTwo = digits.right(2);
    if (lastTwo == QLatin1String("11") || lastTwo == QLatin1String("12") || lastTwo == QLatin1String("13"))
        return QStringLiteral("th");
    switch (digits.back().unicode()) {
    case u'1':
        return QStringLiteral("st");
    case u'2':
        return QStringLiteral("nd");
    case u'3':
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

bool IsUnattachedAbbr(QString& abbreviation)
{
    if (abbreviation.isNull())
        return false;
    abbreviation = abbreviation.toUpper();
    if (abbreviation.startsWith(QLatin1String("UNA")))
        return true;
    // Four characters are needed before the digits at 0 and 1 are read. "UNA" alone has already
    // been accepted above.
    if (TrimText(abbreviation).size() < 4)
        return false;
    return abbreviation.endsWith(QLatin1String("UN")) && isDigit(abbreviation.at(0)) && isDigit(abbreviation.at(1));
}

bool IsClubProductFile(const QString& headerLine)
{
    if (productCode(headerLine) != QLatin1String("OQ"))
        return false;
    // The version is read as a number up to its second point; only its whole part matters
    // for "below 3".
    QString whole;
    for (QChar c : headerLine.mid(56, 6)) {
        if (c == QLatin1Char('.'))
            break;
        if (isDigit(c))
            whole += c;
    }
    // Leading zeros go so that the length shows the size: "02.5" leaves "2" and counts as below 3,
    // "10.1" leaves "10" and does not. A version without digits, or zero, leaves nothing and
    // counts as below 3.
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    return whole.isEmpty() || (whole.size() == 1 && whole.at(0) < QLatin1Char('3'));
}

bool IsOwnProductFile(const QString& headerLine)
{
    return productCode(headerLine) == QLatin1String("VL");
}

QString DistanceSortKey(float distance)
{
    // A padded number text stops padding at six characters, so 10000 (010000) used to sort
    // before 1609.3; whole part and decimals padded apart keep the order of the values.
    Decimal value = Decimal::fromSingle(distance);
    // Cutting to three decimals first means the step to scale 3 has no digits to lose; the units
    // are then thousandths.
    if (value.scale() > 3)
        value = value.truncated(3);
    value = value.withScale(3);
    qint64 units = value.units();
    if (units < 0)
        units = 0;
    // 1609.3 gives "0001609300" and 10000 gives "0010000000", so comparing the texts compares the
    // distances. Negative distances share the key of 0.
    return PadLeft(QString::number(units / 1000), 7, QStringLiteral("0")) + PadLeft(QString::number(units % 1000), 3, QStringLiteral("0"));
}

} // namespace velmora::common
