#pragma once

#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"

#include <QString>

namespace velmora::db {
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// The meet and team records of an interchange file. Each builder reads one row (the Meet row,
// or a Team row) and, for the meet, the meet settings, and returns the finished 120-character
// line. A value that does not fit its columns throws errors::Error naming record, field and value.

// B1: meet name, location, dates, meet-type letter (D, A or O), age-up date and kind letter.
QString BuildMeetRecordB1(const db::Row& meet, const common::MeetSettingsRecord& settings);
// B2: second name, meet type, class and style, surcharges (two decimals, the separator in use),
// indoor/outdoor and the birth-date-ranges flag.
QString BuildMeetRecordB2(const db::Row& meet, const common::MeetSettingsRecord& settings,
                          const common::SystemFormats& formats);

// C1: code, name, coaches, short name, region code (only in a meet of divisions by event with
// birth-date ranges), alternate abbreviation, the tails of the names, status and the caller's
// three-character value.
QString BuildTeamRecordC1(const db::Row& team, const QString& teamCode, const QString& value3,
                          const common::MeetSettingsRecord& settings);
QString BuildTeamRecordC2(const db::Row& team); // address, country, division, third state letter
QString BuildTeamRecordC3(const db::Row& team); // telephones, province, e-mail
QString BuildTeamRecordC4(const db::Row& team); // custom fields 3 to 5
QString BuildTeamRecordC5(const db::Row& team); // custom fields 6 to 8
QString BuildTeamRecordC6(const db::Row& team); // custom fields 9 and 10, tails of address and telephones

} // namespace velmora::interchange
