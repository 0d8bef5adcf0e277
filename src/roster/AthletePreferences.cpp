/*
 * Moves the athlete and relay preferences between the Meet row and a plain struct, and recounts
 * stored ages when the age-up date matters. Reading and saving share two helpers, one turning a
 * row into the struct and one turning the struct into named values, so both sides of a comparison
 * are built the same way. Saving leaves the comparing and writing to
 * common::WriteChangedMeetSettings. The recount works on the Athlete table in one transaction and
 * takes its date from the caller, not from the stored preferences.
 */
#include "roster/AthletePreferences.h"

#include "common/ChangedSettings.h"
#include "common/DatesAndTimes.h"
#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"

namespace velmora::roster {

namespace {

// Serves the first read and also the re-read during a save, so an empty date is replaced in the
// same way both times.
AthletePreferences preferencesOf(const db::Row& row, const QDate& meetStart)
{
    AthletePreferences p;
    p.Enter_ages = row.toBool(QStringLiteral("Enter_ages"));
    p.Enter_birthdate = row.toBool(QStringLiteral("Enter_birthdate"));
    p.Enter_schoolyr = row.toBool(QStringLiteral("Enter_schoolyr"));
    p.enter_citizenof = row.toBool(QStringLiteral("enter_citizenof"));
    p.enter_regno = row.toBool(QStringLiteral("enter_regno"));
    p.enter_middleinitial = row.toBool(QStringLiteral("enter_middleinitial"));
    p.enter_athstat = row.toBool(QStringLiteral("enter_athstat"));
    p.A_Relaysonly = row.toBool(QStringLiteral("A_Relaysonly"));
    p.anyone_onrelay = row.toBool(QStringLiteral("anyone_onrelay"));
    p.allowsameevent_duprelaynames = row.toBool(QStringLiteral("allowsameevent_duprelaynames"));
    p.use_compnumbers = row.toBool(QStringLiteral("use_compnumbers"));
    p.autoinc_compno = row.toBool(QStringLiteral("autoinc_compno"));
    p.compno_uniqueness = row.toInt(QStringLiteral("compno_uniqueness"));
    p.Calc_date = row.date(QStringLiteral("Calc_date"));
    // An empty age-up date falls back to the meet's first day; if that is invalid too, Calc_date
    // stays invalid.
    if (!p.Calc_date.isValid())
        p.Calc_date = meetStart;
    return p;
}

// The fields as the screen writes them.
common::SettingValues settingValues(const AthletePreferences& p)
{
    // The names must match the columns of the Meet row and those read in preferencesOf: a field
    // added to one list but not the other is either never saved or never loaded. An invalid date
    // goes out as Null.
    return {{QStringLiteral("Enter_ages"), p.Enter_ages},
            {QStringLiteral("Enter_birthdate"), p.Enter_birthdate},
            {QStringLiteral("Enter_schoolyr"), p.Enter_schoolyr},
            {QStringLiteral("Calc_date"), p.Calc_date.isValid() ? QVariant(p.Calc_date) : QVariant()},
            {QStringLiteral("enter_citizenof"), p.enter_citizenof},
            {QStringLiteral("enter_regno"), p.enter_regno},
            {QStringLiteral("enter_middleinitial"), p.enter_middleinitial},
            {QStringLiteral("enter_athstat"), p.enter_athstat},
            {QStringLiteral("A_Relaysonly"), p.A_Relaysonly},
            {QStringLiteral("anyone_onrelay"), p.anyone_onrelay},
            {QStringLiteral("allowsameevent_duprelaynames"), p.allowsameevent_duprelaynames},
            {QStringLiteral("use_compnumbers"), p.use_compnumbers},
            {QStringLiteral("autoinc_compno"), p.autoinc_compno},
            {QStringLiteral("compno_uniqueness"), p.compno_uniqueness}};
}

} // namespace

AthletePreferences ReadAthletePreferences(db::Database& meet, const common::MeetSettingsRecord& settings)
{
    const auto row = meet.selectFirst(QStringLiteral("SELECT * FROM Meet"));
    // Without a Meet row the struct's defaults come back, and Calc_date is then invalid rather
    // than the meet's first day.
    return row ? preferencesOf(*row, settings.Meet_start) : AthletePreferences();
}

QStringList SaveAthletePreferences(db::Database& meet, AthletePreferences p, int meetClass,
                                   const AthletePreferences* read, const QDate& meetStart)
{
    // This comes before the values are compared, so a screen that read Enter_ages as false still
    // counts it as changed and has it written as true.
    if (meetClass == 6 || meetClass == 8)
        p.Enter_ages = true;
    return common::WriteChangedMeetSettings(meet, read ? settingValues(*read) : common::SettingValues(),
                                            settingValues(p), [&meetStart](const db::Row& row) {
                                                // The row is read with the same meetStart as the
                                                // screen used; otherwise an empty stored date would
                                                // look like a change made by another computer.
                                                return settingValues(preferencesOf(row, meetStart));
                                            });
}

QString CheckAgeUpDate(const QDate& date)
{
    // 1 January 1960 passes and 31 December 1959 does not. An invalid date has year 0 in Qt, so it
    // gets the message too.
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
        // Without a birth date a stored 15 stays 15, while a stored -1 becomes 0 and so counts as
        // changed.
        const int age = birth.isValid() ? common::AgeOnDate(birth, calcDate) : qMax(stored, 0);
        if (age != stored) {
            ++counts.changed;
            meet.execute(QStringLiteral("UPDATE Athlete SET Ath_age = ? WHERE Ath_no = ?"),
                         {age, athlete.toLong(QStringLiteral("Ath_no"))});
        }
        // Called before the commit, so the counts it hears are not final yet; an exception thrown
        // from it leaves the function without committing.
        if (progress)
            progress(counts);
    }
    transaction.commit();
    return counts;
}

} // namespace velmora::roster
