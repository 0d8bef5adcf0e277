#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace velmora::database {

// Where the shipped age-grading factor files are: resources/agegrading.
QString ageGradingFolder();

// The code under which the look-up tables list a published event, as GetRecordEventCode builds
// it for a meet's events ("1500 m" of the track tables is 1500, "Mile" 1MILE, road "10 km"
// 10000R, "H. Mar" HMAR, SH 110H for men and 100H for women, LH 400H, 5KW 5000W); empty for an
// event the program cannot hold. `edition` is "2006" (track distances), "2010" (road) or
// "2015" (every event).
QString ageGradingCode(const QString& edition, const QString& sex, const QString& eventName);

// Creates the tables agegrade06 (evt_code: sex and code, age, age_factor; index EvtAge) and
// occode06 (evt_code, oc_value; index Evtcode) in the look-up database and fills them from the
// factor files in `folder`: the 2006 track distances, the 2010 road events, and the 2015 tables
// for every other event. A missing factor (blank or 0) gives no row; all or nothing. Engine errors are thrown; an unreadable
// file is a db::Error too.
void CreateAgeGradingTables(db::Database& database, const QString& folder = ageGradingFolder());

} // namespace velmora::database
