#include "roster/AthletePreferences.h"

#include "common/DatesAndTimes.h"
#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"

namespace velmora::roster {

AthletePreferences ReadAthletePreferences(db::Database& meet, const common::MeetSettingsRecord& settings)
{
    AthletePreferences p;
    const auto row = meet.selectFirst(QStringLiteral("SELECT * FROM Meet"));
    if (!row)
        return p;
    p.Enter_ages = row->toBool(QStringLiteral("Enter_ages"));
    p.Enter_birthdate = row->toBool(QStringLiteral("Enter_birthdate"));
    p.Enter_schoolyr = row->toBool(QStringLiteral("Enter_schoolyr"));
    p.enter_citizenof = row->toBool(QStringLiteral("enter_citizenof"));
    p.enter_regno = row->toBool(QStringLiteral("enter_regno"));
    p.enter_middleinitial = row->toBool(QStringLiteral("enter_middleinitial"));
    p.enter_athstat = row->toBool(QStringLiteral("enter_athstat"));
    p.A_Relaysonly = row->toBool(QStringLiteral("A_Relaysonly"));
    p.anyone_onrelay = row->toBool(QStringLiteral("anyone_onrelay"));
    p.allowsameevent_duprelaynames = row->toBool(QStringLiteral("allowsameevent_duprelaynames"));
    p.use_compnumbers = row->toBool(QStringLiteral("use_compnumbers"));
    p.autoinc_compno = row->toBool(QStringLiteral("autoinc_compno"));
    p.compno_uniqueness = row->toInt(QStringLiteral("compno_uniqueness"));
    p.Calc_date = row->date(QStringLiteral("Calc_date"));
    if (!p.Calc_date.isValid())
        p.Calc_date = settings.Meet_start;
    return p;
}

void SaveAthletePreferences(db::Database& meet, AthletePreferences p, int meetClass)
{
    if (meetClass == 6 || meetClass == 8)
        p.Enter_ages = true;
    meet.execute(QStringLiteral("UPDATE Meet SET Enter_ages = ?, Enter_birthdate = ?, Enter_schoolyr = ?, Calc_date = ?, "
                                "enter_citizenof = ?, enter_regno = ?, enter_middleinitial = ?, enter_athstat = ?, "
                                "A_Relaysonly = ?, anyone_onrelay = ?, allowsameevent_duprelaynames = ?, "
                                "use_compnumbers = ?, autoinc_compno = ?, compno_uniqueness = ?"),
                 {p.Enter_ages, p.Enter_birthdate, p.Enter_schoolyr, p.Calc_date.isValid() ? QVariant(p.Calc_date) : QVariant(),
                  p.enter_citizenof, p.enter_regno, p.enter_middleinitial, p.enter_athstat, p.A_Relaysonly,
                  p.anyone_onrelay, p.allowsameevent_duprelaynames, p.use_compnumbers, p.autoinc_compno,
                  p.compno_uniqueness});
}

QString CheckAgeUpDate(const QDate& date)
{
    if (date.year() < 1960)
        return QStringLiteral("Meet age-up date is too old !");
    return QString();
}

AgeRecount RecomputeAges(db::Database& meet, QDate calcDate, const std::function<void(const AgeRecount&)>& progress)
{
    AgeRecount counts;
    const std::vector<db::Row> athletes = meet.select(QStringLiteral("SELECT Ath_no, Ath_age, Birth_date FROM Athlete"));
    db::Transaction transaction(meet);
    for (const db::Row& athlete : athletes) {
        ++counts.scanned;
        const int stored = athlete.toInt(QStringLiteral("Ath_age")); // no age reads 0
        const QDate birth = athlete.date(QStringLiteral("Birth_date"));
        const int age = birth.isValid() ? common::AgeOnDate(birth, calcDate) : qMax(stored, 0);
        if (age != stored) {
            ++counts.changed;
            meet.execute(QStringLiteral("UPDATE Athlete SET Ath_age = ? WHERE Ath_no = ?"),
                         {age, athlete.toLong(QStringLiteral("Ath_no"))});
        }
        if (progress)
            progress(counts);
    }
    transaction.commit();
    return counts;
}

} // namespace velmora::roster
