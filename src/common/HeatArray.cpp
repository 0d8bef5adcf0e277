/*
 * Reads whole numbers from cells of mixed types and composes the team texts of athletes with a
 * home town; the two functions share no state.
 */
#include "common/HeatArray.h"

#include "common/TextHelpers.h"

namespace velmora::common {

qint64 leadingNumber(const QVariant& cell)
{
    switch (cell.typeId()) {
    case QMetaType::Bool:
        // True counts as -1, so neither Boolean value passes a test for a number above 0.
        return cell.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return cell.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        // A number 2.5 is rounded to 3, while the text "2.5" stops at the point and gives 2.
        return qRound64(cell.toDouble());
    default:
        break;
    }
    const QString text = cell.toString();
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    // The limit is tested before each digit, so value stays far inside qint64 and further digits
    // are dropped.
    for (; i < text.size() && text.at(i).isDigit() && value < (qint64(1) << 50); ++i)
        value = value * 10 + text.at(i).digitValue();
    return negative ? -value : value;
}

void ApplyHomeTown(QString& name, QString& shortName, const QString& homeTown, const QString& country,
                   const MeetSettingsRecord& settings)
{
    if (homeTown.isEmpty() || !(settings.Use_hometown || settings.show_hometownandteam))
        return;
    // Use_hometown wins when both settings are on.
    if (settings.Use_hometown) {
        name = homeTown.left(40).trimmed();
        shortName = homeTown.left(26).trimmed();
    } else {
        name = (name + QStringLiteral(", ") + homeTown).left(40).trimmed();
        shortName = (shortName + QStringLiteral(", ") + homeTown).left(26).trimmed();
    }
    if (settings.Show_countrycode && !isBlank(country)) {
        name = (name + QLatin1Char('-') + country).left(40).trimmed();
        shortName = (shortName + QLatin1Char('-') + country).left(26).trimmed();
    }
}

} // namespace velmora::common
