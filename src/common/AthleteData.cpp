/*
 * Turns an athlete row into the texts a report line prints, putting blanks where a value is
 * missing or not to be shown. GetAthleteData fills the fields in order and leaves name, age and
 * town layout to shared formatters. The exhibition test and the town formatting stand as functions
 * of their own, so other code can apply the same rules to a single value.
 */
#include "common/AthleteData.h"

#include "common/Names.h"
#include "platform/ui/Prompt.h"

namespace velmora::common {

using namespace Qt::StringLiterals;

void GetAthleteData(const db::Row& athlete, AthleteTexts& texts, bool groupedAges, const MeetSettingsRecord& settings,
                    ui::Prompt& prompt)
{
    try {
        texts.compNo = athlete.toLong(u"Comp_no"_s) != 0 ? athlete.text(u"Comp_no"_s) : u" "_s;

        const QString regNo = athlete.text(u"Reg_no"_s);
        texts.regNo = regNo.trimmed().isEmpty() ? QString(15, u' ') : regNo;

        const QString name =
            FormatAthleteName(athlete.text(u"Last_name"_s), athlete.text(u"First_name"_s),
                                      athlete.text(u"Initial"_s), athlete.text(u"Pref_name"_s), settings.Lastname_first,
                                      athlete.text(u"Ath_stat"_s), settings);
        // Padding by 44 blanks before cutting to 44 gives the fixed width for short and long names
        // alike.
        texts.name = (name + QString(44, u' ')).left(44);

        const int age = athlete.toInt(u"Ath_age"_s);
        texts.ageColumn =
            FormatAgeColumn(athlete.text(u"Schl_yr"_s), age, athlete.date(u"Birth_date"_s), false, settings);
        texts.age = QString::number(age);
        // Replaces the age column set above: age 45 prints as M45 for sex M and W45 for any other
        // sex, and age 0 prints as a blank.
        if (settings.Enter_ages && (groupedAges || settings.Meet_class == 6)) {
            if (texts.age == u"0"_s)
                texts.ageColumn = u" "_s;
            else
                texts.ageColumn = (athlete.text(u"Ath_Sex"_s) == u"M"_s ? u"M"_s : u"W"_s) + texts.age;
        }

        texts.country = u" "_s;
        if (settings.Show_countrycode)
            texts.country = athlete.text(u"Citizen_of"_s).trimmed();

        texts.homeTown = FormatCityState(athlete.text(u"Home_city"_s), athlete.text(u"Home_state"_s), settings);

        texts.exhibition = IsExhibitionAthleteStatus(athlete.text(u"Ath_stat"_s), settings) ? u"X"_s : u" "_s;
    } catch (const db::Error& e) {
        // Only database errors are caught here; other exceptions reach the caller.
        prompt.error(u"Error getting athlete data: "_s + e.description());
    }
}

bool IsExhibitionAthleteStatus(const QString& status, const MeetSettingsRecord& settings)
{
    // The X counts in either case, while the asterisk counts only under the meet's setting.
    return status.toUpper() == u"X"_s || (status == u"*"_s && settings.foreign_treatasexhibition);
}

QString FormatCityState(const QString& first, const QString& second, const MeetSettingsRecord& settings)
{
    // One implementation serves team display names and athletes' home towns alike.
    return FormatLastFirst(first, second, settings);
}

} // namespace velmora::common
