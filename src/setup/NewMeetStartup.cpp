/*
 * Reads the class and start date of a new meet, proposes the date for computing ages from them,
 * and writes the chosen date together with the entry and award settings that depend on the row.
 * Reading and saving both throw when there is no Meet row.
 */
#include "setup/NewMeetStartup.h"

#include "platform/db/Database.h"

namespace velmora::setup {

NewMeetStartupValues ReadNewMeetStartup(db::Database& meet)
{
    const std::optional<db::Row> row = meet.selectFirst(QStringLiteral("SELECT Meet_class, Meet_start FROM Meet"));
    if (!row)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
    return {row->toInt(QStringLiteral("Meet_class")), row->date(QStringLiteral("Meet_start"))};
}

QDate DefaultAgeUpDate(int meetClass, const QDate& meetStart)
{
    // For class 6 a start on 2024-06-15 gives 2024-12-31; an invalid start date is passed back
    // unchanged.
    if (meetClass == 6 && meetStart.isValid())
        return QDate(meetStart.year(), 12, 31);
    return meetStart;
}

void SaveNewMeetStartup(db::Database& meet, const QDate& ageUpDate)
{
    // The CASE branches test the stored class, and ELSE writes a column's own value back to keep
    // it.
    const int changed = meet.execute(
        QStringLiteral("UPDATE Meet SET Calc_date = ?, "
                       "Enter_schoolyr = CASE WHEN Meet_class = 3 OR Meet_class = 4 THEN 1 ELSE Enter_schoolyr END, "
                       "Enter_ages = CASE WHEN Meet_class = 3 OR Meet_class = 4 THEN 0 ELSE Enter_ages END, "
                       "Enter_birthdate = CASE WHEN Meet_class = 3 OR Meet_class = 4 THEN 0 ELSE Enter_birthdate END, "
                       "indtopmany_awards = meet_numlanes, reltopmany_awards = meet_numlanes"),
        {ageUpDate});
    if (changed == 0)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
}

} // namespace velmora::setup
