#pragma once

#include "interchange/ExportWriter.h"

#include <QString>
#include <QStringList>

namespace velmora::db {
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// The fixed-width personal fields of an athlete's D1 line, each a text of its width.
struct AthleteInterchangeFields {
    QString sex;        // 1
    QString birthDate;  // 8, blanks without a birth date
    QString age;        // 2, "99" above 99
    QString schoolYear; // 2
    QString regNo;      // 15, cleaned
    QString lastName;   // 20, cleaned and cased
    QString firstName;  // 20, cleaned and cased
    QString initial;    // 1
};

// The columns of the home city's tail in D6, for the writer and every reader.
constexpr int D6CityTailColumn = 109;
constexpr int D6CityTailWidth = 10;

AthleteInterchangeFields GetAthleteInterchangeFields(const db::Row& athlete);

// The athlete records of an interchange file, each from one Athlete row: the finished
// 120-character line.
QString BuildAthleteRecordD1(const db::Row& athlete); // the athlete
// The D1 line of a row read by an AthleteLineReader() kept for the rows of its statement.
QString BuildAthleteRecordD1(const db::Row& athlete, const RowColumns& at);
RowColumns AthleteLineReader();
QString BuildAthleteRecordD2(const db::Row& athlete); // home address and telephones
QString BuildAthleteRecordD3(const db::Row& athlete); // citizenship
QString BuildAthleteRecordD6(const db::Row& athlete); // province and the tail of the city
QString BuildAthleteRecordD7(const db::Row& athlete); // tails of the address lines and telephones
QString BuildAthleteRecordD9(const db::Row& athlete); // e-mail
// D2, D3, D6, D7 and D9 in that order, each only when its columns 3-118 hold more than blanks.
QStringList BuildAthleteAddressRecords(const db::Row& athlete);
// The Athlete columns the D lines read (D1 alone, or with the address records): an export that
// reads thousands of athletes names these instead of every column of the table.
QStringList AthleteRecordColumns(bool addresses);

} // namespace velmora::interchange
