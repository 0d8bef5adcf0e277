#include "interchange/AthleteRecords.h"

#include "interchange/ExportWork.h"

#include "common/Names.h"
#include "interchange/InterchangeLine.h"
#include "interchange/LineBuilder.h"
#include "platform/db/Database.h"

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

QString textField(const QString& value, int width)
{
    return value.leftJustified(width, QLatin1Char(' '), true);
}

QString casedName(const db::Row& row, const char* name)
{
    return textField(common::CaseName(cleaned(row, name) + QLatin1Char(' '), true, false), 20);
}

QString firstLetter(const QString& value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1);
}

} // namespace

AthleteInterchangeFields GetAthleteInterchangeFields(const db::Row& athlete)
{
    AthleteInterchangeFields f;
    f.lastName = casedName(athlete, "Last_name");
    f.firstName = casedName(athlete, "First_name");
    f.initial = firstLetter(field(athlete, "Initial"));
    f.sex = firstLetter(field(athlete, "Ath_Sex"));
    const int age = athlete.toInt(QStringLiteral("Ath_age"));
    f.age = age > 99 ? QStringLiteral("99") : textField(QString::number(age), 2);
    f.schoolYear = textField(field(athlete, "Schl_yr"), 2);
    f.regNo = textField(cleaned(athlete, "Reg_no"), 15);
    f.birthDate = FormatInterchangeDate(athlete.date(QStringLiteral("Birth_date")));
    return f;
}

QString BuildAthleteRecordD1(const db::Row& athlete)
{
    const AthleteInterchangeFields f = GetAthleteInterchangeFields(athlete);
    const QString state = field(athlete, "Home_state");
    LineBuilder b(QStringLiteral("D1"));
    b.exact("sex", f.sex, 1)
        .rightCut("athlete number", QString::number(athlete.toLong(QStringLiteral("Ath_no"))), 5)
        .exact("last name", QStringView(f.lastName).left(15), 15)
        .exact("first name", QStringView(f.firstName).left(12), 12)
        .exact("initial", f.initial, 1)
        .exact("registration number", QStringView(f.regNo).left(12), 12)
        .rightCut("competitor number", QString::number(athlete.toLong(QStringLiteral("Comp_no"))), 5)
        .exact("birth date", f.birthDate, 8)
        .exact("age", f.age, 2)
        .exact("school year", f.schoolYear, 2)
        .blanks(4)
        .exact("home city", part(cleaned(athlete, "Home_city"), 30, 1, 20), 20)
        .exact("home state", part(StripControlChars(state), 3, 1, 2), 2)
        .text("shirt size", cleaned(athlete, "Shirt_size"), 4)
        .blanks(1)
        .letter("athlete status", field(athlete, "Ath_stat"))
        .exact("home state", part(state, 3, 3, 1), 1)
        .exact("last name tail", QStringView(f.lastName).mid(15, 5), 5)
        .exact("first name tail", QStringView(f.firstName).mid(12, 8), 8)
        .blanks(4)
        .exact("registration number tail", QStringView(f.regNo).mid(12, 3), 3);
    return b.finish();
}

QString BuildAthleteRecordD2(const db::Row& athlete)
{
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
    b.blanks(D6CityTailColumn - b.column());
    // Cleaned like the head of the city in D1, so head and tail join up.
    b.exact("home city tail", part(cleaned(athlete, "Home_city"), 30, 21, D6CityTailWidth), D6CityTailWidth);
    return b.finish();
}

QString BuildAthleteRecordD7(const db::Row& athlete)
{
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
