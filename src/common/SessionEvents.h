#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"

#include <QString>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::common {

// The event rounds scheduled in sessions: rows from 1, one per session item, columns 0 to 8.
using SessionEventList = GridArray;

namespace SessionEventColumn {
enum : int {
    EventPtr = 0,        // decimal text
    Round = 1,           // Sess_rnd
    TimedFinalHeats = 2, // text
    Mark = 3,            // "0", free for the caller
    Date = 4,            // the session's day as a date
    StartTime = 5,       // as FormatStartTime shows it, without a leading zero
    AltEventNo = 6,      // text
    AltEventLetter = 7,  // one blank when there is none
    Day = 8,             // Sess_day
};
} // namespace SessionEventColumn

// Lists the items of one session (sessionPtr above 0) or of every session, of one meet day
// (meetDay above 0) or of all days, sessions in their stored order. With no item at all the
// list is one row holding "0" in column 0. False after a database error, with that one-row
// list. The meet's settings give the first day's date and the clock form.
bool GetSessionEvents(db::Database& meet, SessionEventList& list, qint32 sessionPtr, int meetDay,
                      const MeetSettingsRecord& settings);

// A session item's start time ("09:30") and AM/PM marker as shown and printed: "9:30 AM"
// ("09:30 AM" when the leading zero is kept), or in 24-hour form "21:30" when the meet uses
// military time. A blank start time gives one blank.
QString FormatStartTime(const QString& startTime, const QString& amPm, bool keepLeadingZero, bool militaryTime);

} // namespace velmora::common
