/*
 * Builds the text of one athlete for a pick list from a database row, and reads the athlete number
 * back from an item's value text through NumberOfText.
 */
#include "roster/AthletePickList.h"

#include "common/MeetSettingsRecord.h"
#include "common/Names.h"
#include "platform/db/Database.h"
#include "roster/AthleteRecord.h"

namespace velmora::roster {

QString PickListItem(const db::Row& athlete, const common::MeetSettingsRecord& settings)
{
    const QString name = common::FormatAthleteName(athlete.text(QStringLiteral("last_name")),
                                                   athlete.text(QStringLiteral("first_name")), QStringLiteral(" "),
                                                   athlete.text(QStringLiteral("pref_name")), true, QStringLiteral(" "), settings);
    const QString storedSex = athlete.text(QStringLiteral("ath_sex"));
    // Only the shown text turns "F" into "W"; other stored codes pass through as they are.
    const QString sex = storedSex == QLatin1String("F") ? QStringLiteral("W") : storedSex;
    const QString age = common::FormatAgeColumn(athlete.text(QStringLiteral("schl_yr")), athlete.toInt(QStringLiteral("ath_age")),
                                                athlete.date(QStringLiteral("birth_date")), false, settings);
    return name + QStringLiteral("  ") + sex + age + QStringLiteral(";") + athlete.text(QStringLiteral("ath_no"));
}

qint64 PickListNumber(const QString& value)
{
    // The digits must come first: "42" gives 42, while a whole item such as "Doe, Jane  W 15;42"
    // gives 0 because it starts with a letter.
    return NumberOfText(value);
}

} // namespace velmora::roster
