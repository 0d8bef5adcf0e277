/*
 * Builds the meet, team and athlete records of an interchange file from database rows and compares
 * them column by column. tableRow supplies a row in which every field not given is Null, a Build
 * function turns it into a line, and expectColumns checks length, check value and the listed
 * columns. Many values are longer than their columns: the first part stands in the main record,
 * and the rest, the tail, in columns further on or in a later record. The sample values are chosen
 * long enough to show both parts.
 */
#include "interchange/AthleteRecords.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MeetTeamRecords.h"

#include "InterchangeTest.h"
#include "platform/errors/Error.h"

using namespace velmora;
using namespace velmora::interchange;
using test::cols;
using test::tableRow;

namespace {

// Columns count from 1 and both ends are included. The text must have exactly to - from + 1
// characters, padding blanks included, because it is compared whole.
struct Expect {
    int from;
    int to;
    QString text;
};

// Checks only the columns listed, plus the length and the standard check value. The length
// assertion is fatal, but in a helper that ends only the helper; the calling test goes on.
void expectColumns(const QString& line, const QList<Expect>& expected)
{
    ASSERT_EQ(line.size(), 120) << line.toStdString();
    EXPECT_TRUE(VerifyInterchangeLineChecksum(line, 1)) << line.toStdString();
    for (const Expect& e : expected)
        EXPECT_EQ(cols(line, e.from, e.to), e.text) << line.left(2).toStdString() << " " << e.from << "-" << e.to;
}

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The tests of this suite run once for each decimal separator, which matters for the surcharge
// columns of B2.
class MeetRecords : public test::SeparatorTest {};

TEST_P(MeetRecords, B1AndB2)
{
    const db::Row meet = tableRow(QStringLiteral("Meet"), {{"Meet_name1", s("County Championships")},
                                                            {"Meet_name2", s("Second day")},
                                                            {"Meet_location", s("Riverside Stadium")},
                                                            {"Meet_start", QDate(2007, 2, 8)},
                                                            {"Meet_end", QDate(2007, 2, 9)}});
    settings().Meet_meettype = 1;
    settings().Meet_class = 6;
    settings().meet_meetstyle = 2;
    settings().MeetKindLetter = s("T");
    // Amounts are whole numbers in ten-thousandths: 125000 / 10000 = 12.5, written as " 12.50" in
    // six columns.
    settings().swimmer_surcharge = 125000; // 12.5
    settings().team_surcharge = 0;
    settings().meet_arena = s("I");
    settings().usedivision_birthdateranges = true;

    expectColumns(BuildMeetRecordB1(meet, settings()),
                  {{1, 2, s("B1")}, {3, 47, s("County Championships").leftJustified(45)},
                   {48, 92, s("Riverside Stadium").leftJustified(45)}, {93, 100, s("02/08-07")},
                   {101, 108, s("02/09-07")}, {109, 109, s("A")}, {110, 117, s("02/08-07")}, {118, 118, s("T")}});
    // The settings land here as numbers with a leading zero: type 1 as "01" and class 6 as "06".
    // The expected amounts go through local(), since their decimal separator differs between the
    // runs.
    expectColumns(BuildMeetRecordB2(meet, settings(), formats()),
                  {{3, 47, s("Second day").leftJustified(45)}, {48, 49, s("01")}, {50, 51, s("06")},
                   {52, 52, s("2")}, {53, 58, local(s(" 12.50"))}, {59, 59, s("I")}, {60, 65, local(s("  0.00"))},
                   {66, 66, s("Y")}, {67, 118, QString(52, QLatin1Char(' '))}});

    // With type 1, class 2 turns column 109 from A into O. Calc_date now fills columns 110-117,
    // which held the meet's start date before.
    settings().Meet_class = 2;
    settings().Calc_date = QDate(1999, 12, 31);
    EXPECT_EQ(cols(BuildMeetRecordB1(meet, settings()), 109, 117), s("O12/31/99"));
    // Type 3 gives D although the class is still 2, so the type takes precedence over the class.
    settings().Meet_meettype = 3;
    EXPECT_EQ(cols(BuildMeetRecordB1(meet, settings()), 109, 109), s("D"));
    // A surcharge too wide for its six columns stops the line instead of shifting the rest.
    settings().swimmer_surcharge = 12345 * 10000;
    // 12345 units would be written as "12345.00", eight characters for six columns.
    EXPECT_THROW(BuildMeetRecordB2(meet, settings(), formats()), errors::Error);
}

// Needed for the TEST_P above to run at all: a parameterised test without an instantiation has no
// cases.
VELMORA_WITH_BOTH_SEPARATORS(MeetRecords);

class TeamRecords : public test::CommonTest {};

TEST_F(TeamRecords, HeadsAndTailsOfEveryTeamField)
{
    // With 28 characters the name fills its 25 columns and leaves "ort" for columns 102-106 of C1.
    // The short name of 15 fills 12 and leaves "hlt" for columns 107-110.
    const QString name = s("Riverside Athletic Club Nort"); // 28
    const QString shortName = s("Riverside Athlt"); // 15
    const db::Row team = tableRow(
        QStringLiteral("Team"),
        {{"Team_name", name}, {"Team_short", shortName}, {"Team_abbr", s("RAC")}, {"Team_stat", s("U")},
         {"Team_lsc", s("NE")}, {"Team_div", 7}, {"Team_head", s("Maria Lopez")}, {"Team_altabbr", s("RIVAC")},
         {"Team_addr1", s("1200 Long Meadow Road, Unit 5")}, {"Team_addr2", s("PO Box\r\n77")},
         {"Team_city", s("North Riverside Heights Sp")}, {"Team_state", s("ONT")}, {"Team_zip", s("K1A 0B1")},
         {"Team_cntry", s("CAN")}, {"Team_daytele", s("(613) 555-0100 x4321")}, {"Team_evetele", s("613-555-0199")},
         {"Team_faxtele", s("")}, {"Team_prov", s("Ontario")}, {"Team_email", s("coach@riverside.example")},
         {"Team_c3", s("c3")}, {"Team_c4", s("c4")}, {"Team_c5", s("c5")}, {"Team_c6", s("c6")}, {"Team_c7", s("c7")},
         {"Team_c8", s("c8")}, {"Team_c9", s("c9")}, {"Team_c10", s("c10")}});

    settings().Meet_meettype = 1;
    expectColumns(BuildTeamRecordC1(team, s("RAC"), QString(), settings()),
                  {{3, 6, s("RAC ")}, {7, 31, name.left(25)}, {32, 56, s("Maria Lopez").leftJustified(25)},
                   {57, 81, QString(25, QLatin1Char(' '))}, {82, 93, shortName.left(12)}, {94, 95, s("  ")},
                   {96, 101, s("RIVAC ")}, {102, 106, s("ort  ")}, {107, 110, s("hlt ")}, {111, 111, s("U")},
                   {112, 118, QString(7, QLatin1Char(' '))}});
    // With type 2 and birth date ranges on, columns 94-95 carry Team_lsc; with type 1 above they
    // are blank.
    settings().Meet_meettype = 2;
    settings().usedivision_birthdateranges = true;
    EXPECT_EQ(cols(BuildTeamRecordC1(team, s("RAC"), QString(), settings()), 94, 95), s("NE"));

    // The three-letter state is split as well: "ON" in columns 73-74 and "T" in column 108. The
    // line break inside the second address line is dropped, which joins "Box" and "77".
    expectColumns(BuildTeamRecordC2(team),
                  {{3, 27, s("1200 Long Meadow Road, Un")}, {28, 52, s("PO Box77").leftJustified(25)},
                   {53, 72, s("North Riverside Heig")}, {73, 74, s("ON")}, {75, 84, s("K1A 0B1   ")},
                   {85, 87, s("CAN")}, {100, 102, s("CAN")}, {103, 105, s("   ")}, {106, 107, s(" 7")},
                   {108, 108, s("T")}});
    expectColumns(BuildTeamRecordC3(team),
                  {{3, 14, s("(613) 555-01")}, {15, 26, s("613-555-0199")}, {27, 38, QString(12, QLatin1Char(' '))},
                   {39, 68, s("Ontario").leftJustified(30)}, {69, 118, s("coach@riverside.example").leftJustified(50)}});
    expectColumns(BuildTeamRecordC4(team), {{3, 32, s("c3").leftJustified(30)}, {63, 92, s("c5").leftJustified(30)}});
    expectColumns(BuildTeamRecordC5(team), {{3, 32, s("c6").leftJustified(30)}, {33, 62, s("c7").leftJustified(30)}});
    // C6 collects the tails of fields begun in C2 and C3. The city of 26 characters has 20 in C2
    // and "hts Sp" here; the daytime telephone has 12 in C3 and "00 x4321" here. A value that
    // fitted leaves its tail blank.
    expectColumns(BuildTeamRecordC6(team),
                  {{3, 32, s("c9").leftJustified(30)}, {33, 62, s("c10").leftJustified(30)}, {63, 67, s("it 5 ")},
                   {68, 72, s("     ")}, {73, 82, s("hts Sp    ")}, {83, 90, QString(8, QLatin1Char(' '))},
                   {91, 98, s("00 x4321")}, {99, 106, QString(8, QLatin1Char(' '))}});

    // Divisions: none or 0 give blanks, 12 fills both columns.
    for (const auto& [division, text] : {std::pair{QVariant(), "  "}, {QVariant(0), "  "}, {QVariant(12), "12"}}) {
        // Works on a copy, so the full team row stays available for the calls that follow.
        db::Row other = team;
        other.set(QStringLiteral("Team_div"), division);
        // A state of two letters leaves no tail, so column 108 has to be blank.
        other.set(QStringLiteral("Team_state"), s("NY"));
        const QString line = BuildTeamRecordC2(other);
        EXPECT_EQ(cols(line, 106, 107), QLatin1String(text));
        EXPECT_EQ(cols(line, 108, 108), s(" "));
    }
    // This argument is refused when it is too wide, unlike the team's names, which are split
    // between two places.
    EXPECT_THROW(BuildTeamRecordC1(team, s("RAC"), s("1234"), settings()), errors::Error);
}

class AthleteRecords : public test::CommonTest {};

TEST_F(AthleteRecords, HeadsAndTailsOfEveryAthleteField)
{
    const db::Row athlete = tableRow(
        QStringLiteral("Athlete"),
        {{"Ath_no", 123}, {"Last_name", s("VAN DER BERGHE-SMITHS")}, {"First_name", s("maria-christina anna")},
         {"Initial", s("Q")}, {"Ath_Sex", s("F")}, {"Birth_date", QDate(2007, 2, 8)}, {"Schl_yr", s("11")},
         {"Ath_age", 9}, {"Reg_no", s("REG-2007-12345")}, {"Ath_stat", s("A")}, {"Comp_no", 456},
         {"Home_addr1", s("1200 Long Meadow Road, Unit 5")}, {"Home_addr2", s("Box 7")},
         {"Home_city", s("North Riverside Heights")}, {"Home_prov", s("Ontario")}, {"Home_state", s("ONT")},
         {"Home_zip", s("K1A 0B1")}, {"Home_cntry", s("CAN")}, {"Home_daytele", s("(613) 555-0100 x4321")},
         {"Home_evetele", s("613-555-0199")}, {"Home_faxtele", s("613-555-0111 fax")},
         {"Home_email", s("maria.christina.vanderberghe@example.org")}, {"Citizen_of", s("BEL")},
         {"Shirt_size", s("XL")}});

    const AthleteInterchangeFields f = GetAthleteInterchangeFields(athlete);
    // The last name has 21 characters and is cut to 20, which is what D1 can hold: 15 in columns
    // 9-23 and 5 in columns 99-103.
    EXPECT_EQ(f.lastName.size(), 20);
    EXPECT_EQ(f.firstName.size(), 20);
    // The age is left-aligned in two characters, while the numbers in columns 4-8 and 49-53 are
    // right-aligned.
    EXPECT_EQ(f.age, s("9 "));

    const QString d1 = BuildAthleteRecordD1(athlete);
    // The registration number of 14 characters is split into 12 in columns 37-48 and "45" in
    // columns 116-118. The state is split between columns 90-91 and column 98.
    expectColumns(d1, {{3, 3, s("F")}, {4, 8, s("  123")}, {36, 36, s("Q")}, {37, 48, s("REG-2007-123")},
                       {49, 53, s("  456")}, {54, 61, s("02/08-07")}, {62, 63, s("9 ")}, {64, 65, s("11")},
                       {66, 69, s("    ")}, {70, 89, s("North Riverside Heig")}, {90, 91, s("ON")},
                       {92, 95, s("XL  ")}, {96, 96, s(" ")}, {97, 97, s("A")}, {98, 98, s("T")},
                       {112, 115, s("    ")}, {116, 118, s("45 ")}});
    // The names are cased and read whole from head and tail.
    EXPECT_EQ(cols(d1, 9, 23) + cols(d1, 99, 103), f.lastName);
    EXPECT_EQ(cols(d1, 24, 35) + cols(d1, 104, 111), f.firstName);
    // Casing has to change a name typed in capitals, so the field cannot still begin with VAN.
    EXPECT_NE(f.lastName.left(3), s("VAN"));

    // The evening telephone stands before the daytime one here, the reverse of the team record C3.
    expectColumns(BuildAthleteRecordD2(athlete),
                  {{3, 27, s("1200 Long Meadow Road, Un")}, {28, 52, s("Box 7").leftJustified(25)},
                   {53, 62, s("K1A 0B1   ")}, {63, 65, s("CAN")}, {66, 77, QString(12, QLatin1Char(' '))},
                   {78, 89, s("613-555-0199")}, {90, 101, s("(613) 555-01")}, {102, 113, s("613-555-0111")}});
    expectColumns(BuildAthleteRecordD3(athlete), {{3, 5, s("BEL")}, {6, 118, QString(113, QLatin1Char(' '))}});
    const QString d6 = BuildAthleteRecordD6(athlete);
    expectColumns(d6, {{3, 32, s("Ontario").leftJustified(30)},
                       {D6CityTailColumn, D6CityTailColumn + D6CityTailWidth - 1, s("hts       ")}});
    // The columns between the province and the city tail must stay blank; the constant keeps this
    // range in step if the tail is moved.
    EXPECT_EQ(cols(d6, 33, D6CityTailColumn - 1).trimmed(), QString());
    // Continues D2: "it 5" ends the address, "00 x4321" the daytime number and " fax" the fax
    // number. The evening number has exactly 12 characters and leaves nothing.
    expectColumns(BuildAthleteRecordD7(athlete),
                  {{3, 72, QString(70, QLatin1Char(' '))}, {73, 77, s("it 5 ")}, {78, 82, s("     ")},
                   {83, 90, s("        ")}, {91, 98, s("00 x4321")}, {99, 106, s(" fax    ")}});
    // The address has 40 characters: 36 go to columns 43-78 and the last four, ".org", to columns
    // 115-118.
    expectColumns(BuildAthleteRecordD9(athlete),
                  {{3, 42, QString(40, QLatin1Char(' '))}, {43, 78, s("maria.christina.vanderberghe@example")},
                   {79, 114, QString(36, QLatin1Char(' '))}, {115, 118, s(".org")}});
}

TEST_F(AthleteRecords, EmptyAndOddValues)
{
    // Every field not named here is Null. Sex and birth date then become blanks, but the missing
    // Comp_no is written as a right-aligned 0.
    const db::Row athlete =
        tableRow(QStringLiteral("Athlete"), {{"Ath_no", 7}, {"Last_name", s("o'neil\r\nx")}, {"Ath_age", 105}});
    const QString d1 = BuildAthleteRecordD1(athlete);
    ASSERT_EQ(d1.size(), 120);
    EXPECT_EQ(cols(d1, 3, 3), s(" "));
    EXPECT_EQ(cols(d1, 49, 53), s("    0"));
    EXPECT_EQ(cols(d1, 54, 61), QString(8, QLatin1Char(' ')));
    // An age of 105 does not fit two columns and is written as 99; cutting it would give a wrong
    // but believable 10.
    EXPECT_EQ(cols(d1, 62, 63), s("99"));
    EXPECT_FALSE(cols(d1, 9, 23).contains(QLatin1Char('\n')));
    // The line break is removed without a blank in its place. Case is ignored here because only
    // the removal is being tested.
    EXPECT_TRUE(cols(d1, 9, 23).startsWith(s("O'neilx"), Qt::CaseInsensitive));
    const db::Row noAge = tableRow(QStringLiteral("Athlete"), {{"Ath_no", 7}});
    // A missing age is written as 0, not as blanks.
    EXPECT_EQ(cols(BuildAthleteRecordD1(noAge), 62, 63), s("0 "));
    EXPECT_EQ(cols(BuildAthleteRecordD9(noAge), 115, 118), s("    "));
    // Text an interchange file cannot hold is refused, naming the record and field.
    const db::Row cyrillic = tableRow(QStringLiteral("Athlete"), {{"Ath_no", 7}, {"Home_prov", s("Київ")}});
    // Catches the error itself, where EXPECT_THROW would not do, because the text is examined: it
    // must name both record and field so that a user can find the value.
    try {
        BuildAthleteRecordD6(cyrillic);
        FAIL() << "no error";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().contains(s("D6"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(s("province"))) << e.text().toStdString();
    }
}
