/*
 * Turns one Athlete row into the fixed-width D lines of an interchange file. Values are cleaned
 * and padded first, then laid out from left to right through a LineBuilder, so the order of the
 * calls is the layout of the line. A value wider than its main place is split: the head goes
 * there, and the tail goes further along the same line or into another record. D1 reads its
 * columns through a RowColumns that can serve many rows, while the other lines look theirs up by
 * name.
 */
#include "interchange/AthleteRecords.h"

#include "interchange/ExportWork.h"

#include "common/Names.h"
#include "interchange/InterchangeLine.h"
#include "interchange/LineBuilder.h"
#include "platform/db/Database.h"

#include <QDate>

namespace velmora::interchange {

namespace {

QString field(const db::Row& row, const char* name)
{
    return row.text(QLatin1String(name));
}

QString cleaned(const db::Row& row, const char* name)
{
    return StripControlChars(field(row, name));
}

// Pads on the right and, through the last argument, also cuts, so the result is exactly width
// characters: at width 2, "7" gives "7 " and "123" gives "12".
QString textField(const QString& value, int width)
{
    return value.leftJustified(width, QLatin1Char(' '), true);
}

// The text is cleaned before it is cased and reaches CaseName with one blank after it. The cut to
// 20 comes last, so the added blank never lengthens the result.
QString casedText(const QString& text)
{
    return textField(common::CaseName(StripControlChars(text) + QLatin1Char(' '), true, false), 20);
}

// An empty value gives one blank and not an empty text, since the result fills a one-character
// column.
QString firstLetter(const QString& value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1);
}

// The columns of the D1 line, by number.
enum AthleteColumn { LastName, FirstName, Initial, AthSex, AthAge, SchlYr, RegNo, BirthDate, HomeState, AthNo, CompNo,
                     HomeCity, ShirtSize, AthStat, AthleteColumnCount };
// Same order as AthleteColumn, whose values index this array: a column added or moved in one must
// change in the other, or D1 reads the wrong field.
const QString AthleteNames[AthleteColumnCount]{
    QStringLiteral("Last_name"), QStringLiteral("First_name"), QStringLiteral("Initial"), QStringLiteral("Ath_Sex"),
    QStringLiteral("Ath_age"), QStringLiteral("Schl_yr"), QStringLiteral("Reg_no"), QStringLiteral("Birth_date"),
    QStringLiteral("Home_state"), QStringLiteral("Ath_no"), QStringLiteral("Comp_no"), QStringLiteral("Home_city"),
    QStringLiteral("Shirt_size"), QStringLiteral("Ath_stat")};

// A date as db::Row::date() reads it.
QDate dateOf(const QVariant& v)
{
    // The value may arrive as a date, a date with time or text. Of a text only the first ten
    // characters are parsed, so a time after the yyyy-MM-dd part is ignored. Any other type gives
    // an invalid QDate, which ends up as a blank birth date.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    case QMetaType::QString: return QDate::fromString(v.toString().left(10), Qt::ISODate);
    default: return QDate();
    }
}

AthleteInterchangeFields fieldsOf(const db::Row& athlete, const RowColumns& at)
{
    AthleteInterchangeFields f;
    // Both names are kept at 20 characters and the registration number at 15, wider than their
    // main places in D1, so that the D1 builder can cut head and tail from one text.
    f.lastName = casedText(at.text(athlete, LastName));
    f.firstName = casedText(at.text(athlete, FirstName));
    f.initial = firstLetter(at.text(athlete, Initial));
    f.sex = firstLetter(at.text(athlete, AthSex));
    const int age = at.toInt(athlete, AthAge);
    // Two columns hold no more than 99, so 104 is written as "99" and not cut to "10"; 7 becomes
    // "7 ".
    f.age = age > 99 ? QStringLiteral("99") : textField(QString::number(age), 2);
    f.schoolYear = textField(at.text(athlete, SchlYr), 2);
    f.regNo = textField(StripControlChars(at.text(athlete, RegNo)), 15);
    f.birthDate = FormatInterchangeDate(dateOf(at.value(athlete, BirthDate)));
    return f;
}

} // namespace

RowColumns AthleteLineReader()
{
    return RowColumns(AthleteNames, AthleteColumnCount);
}

AthleteInterchangeFields GetAthleteInterchangeFields(const db::Row& athlete)
{
    return fieldsOf(athlete, AthleteLineReader());
}

// Makes a new reader for its single row; a loop over the rows of one statement should keep a
// reader and call the overload below.
QString BuildAthleteRecordD1(const db::Row& athlete)
{
    return BuildAthleteRecordD1(athlete, AthleteLineReader());
}

QString BuildAthleteRecordD1(const db::Row& athlete, const RowColumns& at)
{
    const AthleteInterchangeFields f = fieldsOf(athlete, at);
    const QString state = at.text(athlete, HomeState);
    // The calls add up to 118 columns, code included. The names and the registration number fill
    // 15, 12 and 12 columns in the front part, and their remaining 5, 8 and 3 follow near the end:
    // a last name of 18 letters has 15 in front and 3 plus two blanks in its tail.
    LineBuilder b(QStringLiteral("D1"));
    b.exact("sex", f.sex, 1)
        .rightCutNumber("athlete number", at.whole(athlete, AthNo), 5)
        .exact("last name", QStringView(f.lastName).left(15), 15)
        .exact("first name", QStringView(f.firstName).left(12), 12)
        .exact("initial", f.initial, 1)
        .exact("registration number", QStringView(f.regNo).left(12), 12)
        .rightCutNumber("competitor number", at.whole(athlete, CompNo), 5)
        .exact("birth date", f.birthDate, 8)
        .exact("age", f.age, 2)
        .exact("school year", f.schoolYear, 2)
        .blanks(4)
        .exact("home city", part(StripControlChars(at.text(athlete, HomeCity)), 30, 1, 20), 20)
        .exact("home state", part(StripControlChars(state), 3, 1, 2), 2)
        .text("shirt size", StripControlChars(at.text(athlete, ShirtSize)), 4)
        .blanks(1)
        .letter("athlete status", at.text(athlete, AthStat))
        .exact("home state", part(state, 3, 3, 1), 1)
        .exact("last name tail", QStringView(f.lastName).mid(15, 5), 5)
        .exact("first name tail", QStringView(f.firstName).mid(12, 8), 8)
        .blanks(4)
        .exact("registration number tail", QStringView(f.regNo).mid(12, 3), 3);
    return b.finish();
}

QString BuildAthleteRecordD2(const db::Row& athlete)
{
    // Address lines are taken as 30 characters and telephones as 20, of which 25 and 12 fit here.
    // D7 carries characters 26 to 30 and 13 to 20 of the same cleaned texts.
    LineBuilder b(QStringLiteral("D2"));
    b.exact("address line 1", part(cleaned(athlete, "Home_addr1"), 30, 1, 25), 25)
        .exact("address line 2", part(cleaned(athlete, "Home_addr2"), 30, 1, 25), 25)
        .text("postal code", cleaned(athlete, "Home_zip"), 10)
        .text("country", cleaned(athlete, "Home_cntry"), 3)
        .blanks(12)
        .exact("evening telephone", part(cleaned(athlete, "Home_evetele"), 20, 1, 12), 12)
        .exact("day telephone", part(cleaned(athlete, "Home_daytele"), 20, 1, 12), 12)
        .exact("fax", part(cleaned(athlete, "Home_faxtele"), 20, 1, 12), 12);
    return b.finish();
}

QString BuildAthleteRecordD3(const db::Row& athlete)
{
    LineBuilder b(QStringLiteral("D3"));
    b.text("citizenship", field(athlete, "Citizen_of"), 3);
    return b.finish();
}

QString BuildAthleteRecordD6(const db::Row& athlete)
{
    LineBuilder b(QStringLiteral("D6"));
    b.text("province", cleaned(athlete, "Home_prov"), 30);
    // Fills the gap up to the tail's fixed column, where the readers look for it; ten characters
    // from column 109 end in column 118.
    b.blanks(D6CityTailColumn - b.column());
    // Cleaned like the head of the city in D1, so head and tail join up.
    b.exact("home city tail", part(cleaned(athlete, "Home_city"), 30, 21, D6CityTailWidth), D6CityTailWidth);
    return b.finish();
}

QString BuildAthleteRecordD7(const db::Row& athlete)
{
    // Each tail starts one past the length D2 takes, 26 after 25 and 13 after 12, so a width
    // changed there must be changed here too.
    LineBuilder b(QStringLiteral("D7"));
    b.blanks(70)
        .exact("address line 1 tail", part(cleaned(athlete, "Home_addr1"), 30, 26, 5), 5)
        .exact("address line 2 tail", part(cleaned(athlete, "Home_addr2"), 30, 26, 5), 5)
        .exact("evening telephone tail", part(cleaned(athlete, "Home_evetele"), 20, 13, 8), 8)
        .exact("day telephone tail", part(cleaned(athlete, "Home_daytele"), 20, 13, 8), 8)
        .exact("fax tail", part(cleaned(athlete, "Home_faxtele"), 20, 13, 8), 8);
    return b.finish();
}

QString BuildAthleteRecordD9(const db::Row& athlete)
{
    // Forty characters are carried: 36 in the first field and the last 4 after a second gap, which
    // ends the text at column 118.
    const QString email = cleaned(athlete, "Home_email");
    LineBuilder b(QStringLiteral("D9"));
    b.blanks(40)
        .exact("e-mail", part(email, 40, 1, 36), 36)
        .blanks(36)
        .exact("e-mail tail", part(email, 40, 37, 4), 4);
    return b.finish();
}

QStringList BuildAthleteAddressRecords(const db::Row& athlete)
{
    QStringList lines;
    // All five lines are built before the first is tested. An athlete with no address data gets an
    // empty list.
    for (const QString& line : {BuildAthleteRecordD2(athlete), BuildAthleteRecordD3(athlete),
                                BuildAthleteRecordD6(athlete), BuildAthleteRecordD7(athlete),
                                BuildAthleteRecordD9(athlete)}) {
        if (RecordHasContent(line))
            lines.append(line);
    }
    return lines;
}

} // namespace velmora::interchange

namespace velmora::interchange {

QStringList AthleteRecordColumns(bool addresses)
{
    // Must name each column the D builders read, or a row selected by this list would lack it.
    // Home_city stands in this first group because D1 needs its head even when D6 is not written.
    QStringList columns{QStringLiteral("Ath_no"),   QStringLiteral("Comp_no"),   QStringLiteral("Last_name"),
                        QStringLiteral("First_name"), QStringLiteral("Initial"), QStringLiteral("Ath_Sex"),
                        QStringLiteral("Ath_age"),  QStringLiteral("Schl_yr"),   QStringLiteral("Reg_no"),
                        QStringLiteral("Birth_date"), QStringLiteral("Home_state"), QStringLiteral("Home_city"),
                        QStringLiteral("Shirt_size"), QStringLiteral("Ath_stat")};
    if (addresses)
        columns << QStringLiteral("Home_addr1") << QStringLiteral("Home_addr2") << QStringLiteral("Home_zip")
                << QStringLiteral("Home_cntry") << QStringLiteral("Home_evetele") << QStringLiteral("Home_daytele")
                << QStringLiteral("Home_faxtele") << QStringLiteral("Citizen_of") << QStringLiteral("Home_prov")
                << QStringLiteral("Home_email");
    return columns;
}

} // namespace velmora::interchange
