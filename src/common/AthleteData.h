#pragma once

#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::common {

// The printable texts of one athlete, as every athlete line of a report shows them.
struct AthleteTexts {
    QString compNo;     // competitor number, or a blank
    QString regNo;      // registration number as stored, or 15 blanks
    QString name;       // display name, exactly 44 characters
    QString ageColumn;  // age, birth year or school year; "M45"/"W50" for grouped ages
    QString country;    // country of citizenship when shown, else a blank
    QString homeTown;   // home city and state
    QString age;        // the stored age, "0" when empty
    QString exhibition; // "X" for an exhibition athlete, else a blank
};

// Fills the texts from an Athlete row; groupedAges asks for the sex-and-age form of the age
// column (an event run for several age groups at once). An error is shown ("Error getting
// athlete data: "); the texts set before it keep their new values.
void GetAthleteData(const db::Row& athlete, AthleteTexts& texts, bool groupedAges, const MeetSettingsRecord& settings,
                    ui::Prompt& prompt);

// True when an athlete's status (Ath_stat) makes every mark of the athlete an exhibition mark:
// "X", or "*" (a foreign athlete) when the meet treats foreign athletes as exhibition.
bool IsExhibitionAthleteStatus(const QString& status, const MeetSettingsRecord& settings);

// A town and its state or province on one line: "Springfield, IL"; either part alone when the
// other is blank. The town is cased like team names when the meet asks for it.
QString FormatCityState(const QString& first, const QString& second, const MeetSettingsRecord& settings);

} // namespace velmora::common
