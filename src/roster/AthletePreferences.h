#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::db {
class Database;
}

namespace velmora::roster {

// The Meet settings of the athlete / relay preferences.
struct AthletePreferences {
    bool Enter_ages = false;
    bool Enter_birthdate = false;
    bool Enter_schoolyr = false;
    bool enter_citizenof = false;
    bool enter_regno = false;
    bool enter_middleinitial = false;
    bool enter_athstat = false;
    bool A_Relaysonly = false;
    bool anyone_onrelay = false;
    bool allowsameevent_duprelaynames = false;
    bool use_compnumbers = false;
    bool autoinc_compno = false;
    int compno_uniqueness = 0; // 0 unique, 1 per sex, 2 not checked
    QDate Calc_date;
};

// The preferences as the Meet row holds them; an empty age-up date gives the meet's first day.
AthletePreferences ReadAthletePreferences(db::Database& meet, const common::MeetSettingsRecord& settings);

// Writes them into the Meet row; ages are always entered in a Masters (6) or age-group (8) meet.
// Given the preferences as the screen read them (an empty age-up date read as `meetStart`), only
// those changed since are written, over the row as the write reads it: what another computer
// stored meanwhile in the others stays. The fields another computer changed too keep its values
// and are returned.
QStringList SaveAthletePreferences(db::Database& meet, AthletePreferences preferences, int meetClass,
                                   const AthletePreferences* read = nullptr, const QDate& meetStart = QDate());

// "Meet age-up date is too old !" for a date before 1960; empty when it may be stored.
QString CheckAgeUpDate(const QDate& date);

// Every athlete's age counted again on the age-up date from his birth date; an athlete without
// a birth date keeps a positive age (a negative one becomes 0; no age counts as 0). All ages
// change together or none does. `progress` hears the counts after each athlete.
struct AgeRecount {
    int scanned = 0;
    int changed = 0;
};
AgeRecount RecomputeAges(db::Database& meet, QDate calcDate, const std::function<void(const AgeRecount&)>& progress = {});

} // namespace velmora::roster
