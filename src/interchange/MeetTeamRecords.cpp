/*
 * Formats the Meet row, a Team row and the meet settings as fixed-column lines, one builder
 * function per line. The functions share no state: the values go in column order through a
 * LineBuilder, whose finish() closes the line with its check value. Several texts are wider than
 * their columns and are split by part() into a head and a tail, some of them across two lines, so
 * the C2, C3 and C6 builders must agree on where a value is cut.
 */
#include "interchange/MeetTeamRecords.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "common/TextHelpers.h"
#include "interchange/InterchangeLine.h"
#include "interchange/LineBuilder.h"
#include "platform/db/Database.h"

namespace velmora::interchange {

namespace {

QString field(const db::Row& row, const char* name)
{
    return row.text(QLatin1String(name));
}

// Serves the address and contact fields. LineBuilder refuses a line break inside a field, so
// control characters are taken out first; values read through field() keep theirs and can stop the
// line.
QString cleaned(const db::Row& row, const char* name)
{
    return StripControlChars(field(row, name));
}

// A currency amount (ten-thousandths) as its number text completed to two decimals.
QString amountText(qint64 tenThousandths, const common::SystemFormats& formats)
{
    // An amount of 125000 becomes 12.5 and then 12.50. In the six columns the B2 line gives it,
    // 999.99 still fits and 1000.00 does not.
    const QString text = common::numberText(common::Decimal(tenThousandths, 4).normalized(), formats);
    return text + common::FormatTwoDecimals(text, formats);
}

QString yesNo(bool flag)
{
    return flag ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

QString BuildMeetRecordB1(const db::Row& meet, const common::MeetSettingsRecord& settings)
{
    // Type 1 gives O, or A when the class is 6; any other type gives D without a look at the
    // class.
    QString typeLetter = QStringLiteral("O");
    if (settings.Meet_meettype != 1)
        typeLetter = QStringLiteral("D");
    else if (settings.Meet_class == 6)
        typeLetter = QStringLiteral("A");
    // Settings without a valid age-up date fall back to the first day of the meet.
    const QDate ageUp = settings.Calc_date.isValid() ? settings.Calc_date : meet.date(QStringLiteral("Meet_start"));
    const QString kind = settings.MeetKindLetter.isEmpty() ? QStringLiteral("T") : settings.MeetKindLetter;

    LineBuilder b(QStringLiteral("B1"));
    // Two columns of record code and fields of 45, 45, 8, 8, 1, 8 and 1 come to 118, so this line
    // is full: widening one field means narrowing another.
    b.text("meet name", field(meet, "Meet_name1"), 45)
        .text("location", field(meet, "Meet_location"), 45)
        .exact("start date", FormatInterchangeDate(meet.date(QStringLiteral("Meet_start"))), 8)
        .exact("end date", FormatInterchangeDate(meet.date(QStringLiteral("Meet_end"))), 8)
        .exact("meet-type letter", typeLetter, 1)
        .exact("age-up date", FormatInterchangeDate(ageUp), 8)
        .exact("kind letter", kind, 1);
    return b.finish();
}

QString BuildMeetRecordB2(const db::Row& meet, const common::MeetSettingsRecord& settings,
                          const common::SystemFormats& formats)
{
    LineBuilder b(QStringLiteral("B2"));
    // Type and class are padded with zeros, so type 2 is written as 02. right() does not cut, so a
    // style of two digits stops the line instead of losing one.
    b.text("second meet name", field(meet, "Meet_name2"), 45)
        .right("meet type", QString::number(settings.Meet_meettype), 2, QLatin1Char('0'))
        .right("meet class", QString::number(settings.Meet_class), 2, QLatin1Char('0'))
        .right("meet style", QString::number(settings.meet_meetstyle), 1)
        .right("surcharge per athlete", amountText(settings.swimmer_surcharge, formats), 6)
        .text("indoor or outdoor", settings.meet_arena, 1)
        .right("surcharge per team", amountText(settings.team_surcharge, formats), 6)
        .exact("birth-date ranges", yesNo(settings.usedivision_birthdateranges), 1);
    return b.finish();
}

QString BuildTeamRecordC1(const db::Row& team, const QString& teamCode, const QString& value3,
                          const common::MeetSettingsRecord& settings)
{
    const QString name = field(team, "Team_name");
    const QString shortName = field(team, "Team_short");
    // Unless both conditions hold, the region columns stay blank even for a team that has a region
    // stored.
    const bool regions = settings.Meet_meettype == 2 && settings.usedivision_birthdateranges;

    LineBuilder b(QStringLiteral("C1"));
    // part() pads the name to 30 characters first, so its pieces have exactly the widths that
    // exact() demands. A name of 28 characters puts 25 here, and the other three with two blanks
    // in the tail.
    b.text("team code", teamCode, 4)
        .exact("team name", part(name, 30, 1, 25), 25)
        .text("head coach", field(team, "Team_head"), 25)
        .text("assistant coach", field(team, "Team_asst"), 25)
        .exact("short name", part(shortName, 16, 1, 12), 12)
        .text("region code", regions ? field(team, "Team_lsc") : QString(), 2)
        .text("alternate abbreviation", field(team, "Team_altabbr"), 6)
        .exact("team name tail", part(name, 30, 26, 5), 5)
        .exact("short name tail", part(shortName, 16, 13, 4), 4)
        .letter("team status", field(team, "Team_stat"))
        .blanks(4)
        .right("value", value3, 3);
    return b.finish();
}

QString BuildTeamRecordC2(const db::Row& team)
{
    const QString state = field(team, "Team_state");
    // Division 0 is written as blanks. rightCut() keeps the last characters, so a division of 105
    // would appear as 05.
    const int division = team.toInt(QStringLiteral("Team_div"));
    const QString country = cleaned(team, "Team_cntry");

    LineBuilder b(QStringLiteral("C2"));
    // The state is split like the names on C1, two characters in its own columns and the third
    // after the division. The country goes into two places, cut to three characters in both.
    b.exact("address line 1", part(cleaned(team, "Team_addr1"), 30, 1, 25), 25)
        .exact("address line 2", part(cleaned(team, "Team_addr2"), 30, 1, 25), 25)
        .exact("city", part(cleaned(team, "Team_city"), 30, 1, 20), 20)
        .exact("state", part(state, 3, 1, 2), 2)
        .text("postal code", cleaned(team, "Team_zip"), 10)
        .text("country", country, 3)
        .blanks(12)
        .text("country", country, 3)
        .blanks(3)
        .rightCut("division", division == 0 ? QString() : QString::number(division), 2)
        .exact("state", part(state, 3, 3, 1), 1);
    return b.finish();
}

QString BuildTeamRecordC3(const db::Row& team)
{
    LineBuilder b(QStringLiteral("C3"));
    // The telephones give the first 12 of their 20 characters here and the other 8 on C6. An
    // e-mail address beyond 50 characters is cut without an error, because text() cuts where
    // exact() and right() stop.
    b.exact("day telephone", part(cleaned(team, "Team_daytele"), 20, 1, 12), 12)
        .exact("evening telephone", part(cleaned(team, "Team_evetele"), 20, 1, 12), 12)
        .exact("fax", part(cleaned(team, "Team_faxtele"), 20, 1, 12), 12)
        .text("province", cleaned(team, "Team_prov"), 30)
        .text("e-mail", cleaned(team, "Team_email"), 50);
    return b.finish();
}

namespace {

// The column names serve twice: they read the value from the row and name the field in an error.
QString customRecord(const char* code, const db::Row& team, const char* a, const char* b3, const char* c)
{
    LineBuilder b{QString::fromLatin1(code)};
    b.text(a, field(team, a), 30).text(b3, field(team, b3), 30).text(c, field(team, c), 30);
    return b.finish();
}

} // namespace

QString BuildTeamRecordC4(const db::Row& team)
{
    return customRecord("C4", team, "Team_c3", "Team_c4", "Team_c5");
}

QString BuildTeamRecordC5(const db::Row& team)
{
    return customRecord("C5", team, "Team_c6", "Team_c7", "Team_c8");
}

QString BuildTeamRecordC6(const db::Row& team)
{
    LineBuilder b(QStringLiteral("C6"));
    // The tails start right after the heads: at 26 for the address lines, 21 for the city and 13
    // for the telephones. A city of 24 characters has 20 on C2 and four here. Both halves must go
    // through cleaned(), since removing a character shifts those behind it and the halves would no
    // longer join. The evening telephone comes before the day one, the reverse of C3.
    b.text("Team_c9", field(team, "Team_c9"), 30)
        .text("Team_c10", field(team, "Team_c10"), 30)
        .exact("address line 1 tail", part(cleaned(team, "Team_addr1"), 30, 26, 5), 5)
        .exact("address line 2 tail", part(cleaned(team, "Team_addr2"), 30, 26, 5), 5)
        .exact("city tail", part(cleaned(team, "Team_city"), 30, 21, 10), 10)
        .exact("evening telephone tail", part(cleaned(team, "Team_evetele"), 20, 13, 8), 8)
        .exact("day telephone tail", part(cleaned(team, "Team_daytele"), 20, 13, 8), 8)
        .exact("fax tail", part(cleaned(team, "Team_faxtele"), 20, 13, 8), 8);
    return b.finish();
}

} // namespace velmora::interchange
