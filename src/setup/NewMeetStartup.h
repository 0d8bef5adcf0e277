#pragma once

#include <QDate>

namespace velmora::db {
class Database;
}

namespace velmora::setup {

// The second set-up step of a new meet: the date ages are computed on, and what follows from
// the meet class and the number of lanes.
struct NewMeetStartupValues {
    int meetClass = 1;  // Meet_class
    QDate meetStart;    // Meet_start
};

// Reads the Meet row's class and start date. Throws db::Error; NoCurrentRecord without a row.
NewMeetStartupValues ReadNewMeetStartup(db::Database& meet);

// Masters/Veterans meets (class 6) compute ages on 31 December of the meet's year; the others
// on the meet's first day.
QDate DefaultAgeUpDate(int meetClass, const QDate& meetStart);

// Stores the age-up date; USATF and IAAF meets (classes 3 and 4) are entered by school year
// rather than age or birth date; individual and relay events award as many places as the
// meet has lanes. One write of the Meet row; nothing else of it changes. Throws db::Error.
void SaveNewMeetStartup(db::Database& meet, const QDate& ageUpDate);

} // namespace velmora::setup
