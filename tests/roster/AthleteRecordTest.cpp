/*
 * Runs typed athlete data through the checks and then through the write that stores it. The checks
 * take the text of the boxes and hand back a message, a verdict or a derived value, so the two
 * plain tests need no meet, while the fixture's tests add teams and athletes and read the stored
 * columns back. Dates are read under a SystemFormats value passed in as an argument, which lets
 * one run cover three date orders. A record passes through FillPlaceholders first and
 * WriteAthleteRecord second, where athlete number 0 asks for a new row.
 */
#include "RosterTest.h"

#include "common/SystemFormats.h"
#include "platform/errors/Error.h"
#include "roster/AthleteRecord.h"

namespace velmora::test {
namespace {

using namespace roster;

// The order decides how the three parts of a date are arranged: in the table below 1 puts the
// month first, 2 the day and 3 the year.
common::SystemFormats formatsOf(int order, const char* separator)
{
    common::SystemFormats f;
    f.dateOrder = order;
    f.dateSeparator = QString::fromLatin1(separator);
    return f;
}

class AthleteRecordTest : public RosterTest {};

TEST(AthleteRecordChecks, BirthDateLimitsOnEverySystem)
{
    const QDate today(2026, 12, 18);
    // The calculation date lies well before today, so 4 May 2025 is refused because it follows
    // this date, although it is long past by the calendar.
    const QDate calc(2025, 5, 3);
    const struct {
        common::SystemFormats formats;
        // The first two are neighbouring days on either side of the lower limit, the last two
        // neighbours on either side of the upper one.
        QString oldest, tooOld, calcDay, dayAfter;
    } systems[] = {
        {formatsOf(1, "/"), "1/1/1916", "12/31/1915", "5/3/2025", "5/4/2025"},
        {formatsOf(2, "."), "1.1.1916", "31.12.1915", "3.5.2025", "4.5.2025"},
        {formatsOf(3, "-"), "1916-1-1", "1915-12-31", "2025-5-3", "2025-5-4"},
    };
    for (const auto& s : systems) {
        EXPECT_TRUE(CheckBirthDate(s.oldest, true, "", calc, today, s.formats).ok) << s.oldest.toStdString();
        EXPECT_EQ(CheckBirthDate(s.tooOld, true, "", calc, today, s.formats).message, QStringLiteral("Date too old!"));
        const BirthDateCheck onCalc = CheckBirthDate(s.calcDay, true, "", calc, today, s.formats);
        EXPECT_TRUE(onCalc.ok);
        EXPECT_EQ(onCalc.age, 0);
        EXPECT_EQ(CheckBirthDate(s.dayAfter, true, "", calc, today, s.formats).message,
                  QStringLiteral("Date exceeds age calculation date !"));
        EXPECT_EQ(CheckBirthDate("31.31.31.31", true, "", calc, today, s.formats).message,
                  QStringLiteral("Invalid date, please re-enter!\rBirth Date: \"31.31.31.31\""));
    }
    const auto us = formatsOf(1, "/");
    // An accepted check may still carry no age: the optional stays unset, so the caller can tell
    // "leave the 12 alone" from a computed age of 0.
    const BirthDateCheck empty = CheckBirthDate("", true, "12", calc, today, us);
    EXPECT_TRUE(empty.ok);
    EXPECT_FALSE(empty.age.has_value()) << "no date leaves the age alone";
    // Born 4 May 2010, the athlete turns 15 one day after the calculation date of 3 May 2025 and
    // counts as 14; born a day earlier, the birthday itself counts and gives 15.
    EXPECT_EQ(CheckBirthDate("5/4/2010", true, "40", calc, today, us).age, 14) << "leaving the box replaces the age";
    EXPECT_EQ(CheckBirthDate("5/3/2010", true, "40", calc, today, us).age, 15);
    EXPECT_FALSE(CheckBirthDate("5/4/2010", false, "40", calc, today, us).age.has_value()) << "OK keeps a typed age";
    // Blanks alone count as no age, so the computed one is returned even when the box is not being
    // left.
    EXPECT_EQ(CheckBirthDate("5/4/2010", false, "  ", calc, today, us).age, 14) << "OK fills a blank age";
}

TEST_F(AthleteRecordTest, CompetitorNumberRangeAndUniquenessModes)
{
    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 her = addAthlete(team, "Adams", "Ann", {{"Ath_Sex", "F"}, {"Comp_no", 7}});
    addAthlete(team, "Baker", "Bo", {{"Ath_Sex", "M"}, {"Comp_no", 900}});
    const QString range = QStringLiteral("Competitor numbers can only range from 0 to 99,999 !");
    EXPECT_TRUE(CheckCompNo(meet(), settings, "99999", "F", true, 0, true).ok);
    EXPECT_EQ(CheckCompNo(meet(), settings, "100000", "F", true, 0, true).message, range);
    // A number with more digits than a 64-bit integer holds must end in the same range message,
    // not in a failed conversion read as 0 or blank.
    EXPECT_EQ(CheckCompNo(meet(), settings, "123456789012345678901234", "F", true, 0, true).message, range);
    EXPECT_TRUE(CheckCompNo(meet(), settings, "", "F", true, 0, true).ok);
    EXPECT_TRUE(CheckCompNo(meet(), settings, "0", "F", true, 0, true).ok);

    // Mode 0 compares with both sexes: the woman's 7 is refused to a man, yet accepted when the
    // athlete number passed in is her own.
    settings.compno_uniqueness = 0;
    EXPECT_EQ(CheckCompNo(meet(), settings, "7", "M", true, 0, true).message,
              QStringLiteral("Competitor number is already assigned to another athlete !"));
    EXPECT_TRUE(CheckCompNo(meet(), settings, "7", "F", false, her, true).ok) << "her own number";
    const CompNoCheck replaced = CheckCompNo(meet(), settings, "7", "M", true, 0, false);
    EXPECT_TRUE(replaced.ok);
    // The highest number held is 900, so the replacement is 900 + 1; the typed 7 raises no message
    // here because the box is off.
    EXPECT_EQ(replaced.replacement, 901) << "a switched-off box takes the next after the highest";

    settings.compno_uniqueness = 1;
    EXPECT_TRUE(CheckCompNo(meet(), settings, "7", "M", true, 0, true).ok) << "a man may carry a woman's number";
    EXPECT_EQ(CheckCompNo(meet(), settings, "7", "F", true, 0, true).message,
              QStringLiteral("Competitor number is already assigned to another female athlete !"));
    EXPECT_EQ(CheckCompNo(meet(), settings, "900", "M", true, 0, true).message,
              QStringLiteral("Competitor number is already assigned to another male athlete !"));
    // The highest woman's number is 7, yet the answer is 901 and not 8: in this mode the
    // replacement is not counted within the athlete's own sex.
    EXPECT_EQ(CheckCompNo(meet(), settings, "7", "F", true, 0, false).replacement, 901) << "the sex that sorts last";

    // Mode 2 lets a number be held twice, even within one sex.
    settings.compno_uniqueness = 2;
    EXPECT_TRUE(CheckCompNo(meet(), settings, "7", "F", true, 0, true).ok);
}

TEST_F(AthleteRecordTest, NamesAndTheSameAthleteTwice)
{
    // With both names blank the last name is reported first, and box tells which input the message
    // belongs to: 0 for the last name, 1 for the first.
    EXPECT_EQ(CheckNames("  ", "  ").message, QStringLiteral("Last Name cannot be blank !"));
    EXPECT_EQ(CheckNames("  ", "  ").box, 0);
    EXPECT_EQ(CheckNames("Doe", " ").message, QStringLiteral("First Name cannot be blank !"));
    EXPECT_EQ(CheckNames("Doe", " ").box, 1);
    EXPECT_TRUE(CheckNames("Doe", "Jane").message.isEmpty());

    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 other = addTeam("SOU", "Southfield");
    const qint64 jane = addAthlete(team, "Doe", "Jane", {{"Initial", "Q"}, {"Ath_Sex", "F"}});
    // Names and initial are compared without regard to case, and blanks around the name are
    // dropped, while team and sex must match as well.
    EXPECT_EQ(FindSameAthlete(meet(), " doe ", "JANE", "q", team, "F"), jane) << "case and blanks do not count";
    EXPECT_FALSE(FindSameAthlete(meet(), "Doe", "Jane", "Q", team, "M")) << "the other sex";
    EXPECT_FALSE(FindSameAthlete(meet(), "Doe", "Jane", "Q", other, "F")) << "another team";
    EXPECT_FALSE(FindSameAthlete(meet(), "Doe", "Jane", "R", team, "F"));
    // A quote and SQL words inside a name are compared as plain text: no athlete is found, and the
    // count below still sees the one row.
    EXPECT_FALSE(FindSameAthlete(meet(), "Doe'); DELETE FROM Athlete; --", "Jane", "Q", team, "F"));
    EXPECT_EQ(count("Athlete"), 1);
}

TEST(AthleteRecordChecks, AgesByMeetClass)
{
    common::MeetSettingsRecord s;
    EXPECT_TRUE(CheckAge(s, "200").isEmpty()) << "ages not entered: nothing is checked";
    s.Enter_ages = true;
    const QString required = QStringLiteral("Age group and Masters meets require an age !");
    const QString range = QStringLiteral("Athlete age range is 0 to 109 !");
    // Classes 1 and 7 accept 0 or an empty age, while 6 and 8 treat 0, empty and blank alike as
    // missing. The upper limit holds in both groups: 109 passes and 110 does not.
    const struct {
        int meetClass;
        QString age, message;
    } cases[] = {
        {1, "0", ""}, {7, "", ""}, {1, "109", ""}, {1, "110", range}, {6, "0", required},
        {6, "", required}, {8, " ", required}, {6, "35", ""}, {6, "110", range},
    };
    for (const auto& c : cases) {
        s.Meet_class = c.meetClass;
        EXPECT_EQ(CheckAge(s, c.age), c.message) << c.meetClass << " '" << c.age.toStdString() << "'";
    }
}

TEST_F(AthleteRecordTest, ANewAthleteIsStoredWithPlaceholders)
{
    const qint64 team = addTeam("NOR", "Northfield");
    AthleteFields f;
    f.lastName = "Doe";
    f.firstName = "Jane";
    f.initial = "q";
    f.sex = "F";
    f.teamNo = QString::number(team);
    // Read with the day first, as the write below asks, this is 3 May; with the month first it
    // would become 5 March.
    f.birthDate = "3.5.2010";
    f.status = "Exhibition";
    // Fills the empty fields in place, so the record itself changes: blanks for text, as wide as
    // the column expects, and "0" for the age.
    FillPlaceholders(f);
    EXPECT_EQ(f.schoolYear, QStringLiteral("  "));
    EXPECT_EQ(f.age, QStringLiteral("0"));
    EXPECT_EQ(f.regNo, QStringLiteral(" "));
    const qint64 ath = WriteAthleteRecord(meet(), f, 0, formatsOf(2, "."));
    EXPECT_GT(ath, 0);
    EXPECT_EQ(field(ath, "Initial").toString(), QStringLiteral("Q"));
    EXPECT_EQ(field(ath, "Schl_yr").toString(), QStringLiteral("  "));
    EXPECT_EQ(field(ath, "Home_addr1").toString(), QStringLiteral(" "));
    EXPECT_EQ(field(ath, "Comp_no").toInt(), 0);
    EXPECT_EQ(field(ath, "Ath_stat").toString(), QStringLiteral("x"));
    EXPECT_EQ(field(ath, "Birth_date").toDate(), QDate(2010, 5, 3));
    EXPECT_EQ(field(ath, "Team_no").toLongLong(), team);
    EXPECT_EQ(StatusCode("Foreigner"), QStringLiteral("*"));
    EXPECT_EQ(StatusCode("Normal"), QStringLiteral(" "));
    // The codes are told apart by case: Exhibition is stored as a small x, and a capital X falls
    // back to Normal.
    EXPECT_EQ(StatusText("X"), QStringLiteral("Normal"));
}

TEST_F(AthleteRecordTest, AFailedStoreStoresNothingAndAVanishedAthleteIsNotAddedAgain)
{
    const qint64 team = addTeam("NOR", "Northfield");
    AthleteFields f;
    f.lastName = "Doe";
    f.firstName = "Jane";
    f.sex = "F";
    f.teamNo = QString::number(team);
    FillPlaceholders(f);
    const qint64 ath = WriteAthleteRecord(meet(), f, 0, formatsOf(1, "/"));
    // Longer than the column takes, so the store fails inside the database, once for the existing
    // row and once for a new one; neither attempt may leave a trace.
    f.lastName = "A name far longer than the twenty characters of the field";
    EXPECT_ANY_THROW(WriteAthleteRecord(meet(), f, ath, formatsOf(1, "/")));
    EXPECT_EQ(field(ath, "Last_name").toString(), QStringLiteral("Doe"));
    EXPECT_ANY_THROW(WriteAthleteRecord(meet(), f, 0, formatsOf(1, "/")));
    EXPECT_EQ(count("Athlete"), 1);

    f.lastName = "Roe";
    // The number in ath now points at no row. The write must report AthleteGone and must not fall
    // back to inserting.
    meet().execute("DELETE FROM Athlete");
    try {
        WriteAthleteRecord(meet(), f, ath, formatsOf(1, "/"));
        FAIL() << "a vanished athlete was said saved";
    } catch (const errors::Error& e) {
        EXPECT_EQ(e.number(), AthleteGone);
    }
    EXPECT_EQ(count("Athlete"), 0);
}

} // namespace
} // namespace velmora::test
