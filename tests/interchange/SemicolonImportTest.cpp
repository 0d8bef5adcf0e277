#include "interchange/ImportLine.h"
#include "interchange/SemicolonCodes.h"
#include "interchange/SemicolonFile.h"
#include "interchange/SemicolonImport.h"

#include "ImportFixture.h"
#include "common/MarkConversion.h"
#include "platform/errors/Error.h"

#include <limits>

using namespace velmora;
using namespace velmora::interchange;

namespace {

// Passed in as the current date, so results do not change with the day the tests run. The date
// reader returns it for a text it cannot take as a date.
const QDate kToday(2026, 6, 10);

class SemicolonImportTest : public test::ImportTest {
protected:
    EntriesImportResult run(const QStringList& lines, const SemicolonAnswers& answers = {})
    {
        return ImportSemicolonLines(SemicolonLinesOf(lines.join(QStringLiteral("\r\n")).toUtf8().prepend("\xEF\xBB\xBF")),
                                    answers, session, {}, kToday);
    }
    // The first row, or a failed test when there is none.
    db::Row first(const QString& sql, const QVariantList& values = {})
    {
        // Calling value() on an empty optional throws, and GoogleTest reports the exception as a
        // failure of the test that was running.
        return meet().selectFirst(sql, values).value();
    }
    std::string exception(const EntriesImportResult& r, int row)
    {
        // Joins the three report columns, so one comparison covers who, what and why. Rows are
        // read from 1.
        return (r.exceptions.text(row, 0) + QStringLiteral(" | ") + r.exceptions.text(row, 1) + QStringLiteral(" | ")
                + r.exceptions.text(row, 2))
            .toStdString();
    }
    qint64 relayEvent(const QVariantMap& values = {})
    {
        QVariantMap row{{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 1600.0}};
        // Inserting a map replaces keys already there, so a test overrides just the fields it
        // names and keeps the men's 1600 for the rest.
        row.insert(values);
        return addEvent(row);
    }
};

} // namespace

TEST(SemicolonCodes, IndividualCodesAndTheSixHundredRule)
{
    // A blank code is a plain run whose kind depends on the distance: A below 600, B from 600 on.
    // The distance is rounded first, so 599.5 becomes 600 and gives B, while 598.5 stays below and
    // gives A. Other codes have to match exactly, as "hj" and " HJ" are unknown.
    struct Case {
        const char* code;
        double distance;
        const char* kind; // "" for no kind
        const char* cls;
    } cases[] = {
        {"", 599, "A", "T"},    {"", 600, "B", "T"},    {"", 599.5, "B", "T"}, {"", 598.5, "A", "T"},
        {" ", 0, "A", "T"},     {"MILE", 1, "C", "T"},  {"H", 110, "E", "T"},  {"S", 3000, "H", "T"},
        {"W", 5000, "D", "T"},  {"HMAR", 21, "I", "T"}, {"MAR", 42, "J", "T"}, {"HJ", 0, "K", "F"},
        {"WT", 0, "S", "F"},    {"PENT", 0, "3", "M"},  {"IPENT", 0, "3", "M"}, {"OPENT", 0, "4", "M"},
        {"TET", 0, "8", "M"},   {"hj", 0, "", ""},      {"K", 10, "", ""},     {" HJ", 0, "", ""},
        {"UN", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The question marks show that an unknown code clears both outputs; had it left them
        // alone, the comparison with the empty string would fail.
        QString kind = QStringLiteral("?"), cls = QStringLiteral("?");
        const bool known = EventKindFromCode(QString::fromLatin1(c.code), WholeDistance(c.distance), kind, cls);
        EXPECT_EQ(known, *c.kind != 0);
        EXPECT_EQ(kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(cls, QString::fromLatin1(c.cls));
    }
}

TEST(SemicolonCodes, RelayCodesAndCodesWrittenForEachKind)
{
    // The accepted spellings are listed one by one, not trimmed in general: " S " is taken as S,
    // but " D" is refused.
    const struct {
        const char* code;
        const char* kind;
    } relays[] = {{"", "W"}, {" ", "W"}, {"S", "X"}, {" S ", "X"}, {"D", "Y"}, {"H", "Z"}, {" D", ""}, {"X", ""}, {".", ""}};
    for (const auto& c : relays) {
        QString kind = QStringLiteral("?");
        EXPECT_EQ(RelayKindFromCode(QString::fromLatin1(c.code), kind), *c.kind != 0) << c.code;
        EXPECT_EQ(kind, QString::fromLatin1(c.kind)) << c.code;
    }
    // Runs and relays are written with their distance, field and combined events without it, and
    // kinds that have no code give an empty string. Writing and reading are not exact opposites:
    // kind 4 is written as PENT, which is read back as kind 3, and UN is written but not
    // recognised.
    const struct {
        const char* kind;
        qint64 distance;
        const char* code;
    } written[] = {{"C", 2, "2MILE"}, {"E", 110, "110H"}, {"W", 1600, "1600"}, {"Y", 4000, "4000D"}, {"X", 800, "800S"},
                   {"Z", 240, "240H"}, {"H", 3000, "3000S"}, {"I", 21097, "21097"}, {"A", -5, "-5"}, {"", 100, "100"},
                   {"T", 100, "UN"},   {"4", 0, "PENT"},    {"K", 0, "HJ"},       {"9", 100, ""},      {"F", 100, ""},
                   {"U", 1, ""}};
    for (const auto& c : written)
        EXPECT_EQ(EventCodeFromKind(QString::fromLatin1(c.kind), c.distance), QString::fromLatin1(c.code)) << c.kind;
    // A half goes to the even neighbour, so 100.5 becomes 100; by the same rule 599.5 became 600
    // in the table of codes.
    EXPECT_EQ(EventCodeFromKind(QStringLiteral("A"), WholeDistance(100.5)), QStringLiteral("100"));
    // A file's code can carry a distance no whole number holds: it stops at the largest.
    const double huge = std::numeric_limits<double>::infinity();
    EXPECT_EQ(WholeDistance(huge), std::numeric_limits<qint64>::max());
    EXPECT_EQ(WholeDistance(1e300), std::numeric_limits<qint64>::max());
    EXPECT_EQ(WholeDistance(-huge), std::numeric_limits<qint64>::min());
    EXPECT_EQ(WholeDistance(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(SemicolonFile, WhichLinesCountAndHowTheyAreCut)
{
    // Eight lines with mixed line ends. The heading and the two lines with a small i are dropped,
    // trailing blanks are cut, and the last line counts without a line end. There is no byte-order
    // mark, so the byte E9 is read as a single-byte character.
    const QByteArray file = "Heading line\r\nI;Doe;Jo\xe9;;F;;AB;;;;\r\n i;Doe;Jo\r\ni;Doe;Jo;;;;;;\nE;Roe;Al;;M;;CD;;;  \n"
                            "R;\r\nQ;x\r\nD;y";
    EXPECT_EQ(SemicolonLinesOf(file).lines, (QStringList{QStringLiteral("I;Doe;Jo\u00e9;;F;;AB;;;;"),
                                                   QStringLiteral("E;Roe;Al;;M;;CD;;;"), QStringLiteral("R;"),
                                                   QStringLiteral("Q;x"), QStringLiteral("D;y")}));
    // After a byte-order mark the file is UTF-8 and its first line keeps its tag.
    EXPECT_EQ(SemicolonLinesOf("\xEF\xBB\xBFI;Do\xC3\xA9;Al\r\n").lines, QStringList{QStringLiteral("I;Do\u00e9;Al")});
    // Numbers are positions in the file and count the dropped lines too, so messages point to the
    // line a user sees in an editor.
    EXPECT_EQ(SemicolonLinesOf(file).lineNumbers, (QList<int>{2, 5, 6, 7, 8}));

    SemicolonLine line;
    // A line needs at least eight fields, the tag among them, or it is not cut at all.
    EXPECT_FALSE(line.cut(QStringLiteral("E;a;b;c;d;e;f")));  // 7 fields
    ASSERT_TRUE(line.cut(QStringLiteral("E;a;b;c;d;e;f;g"))); // 8
    EXPECT_EQ(line.count(), 8);
    // Asking for a field past the end is allowed and gives a blank.
    EXPECT_TRUE(line.blank(9));
    // Quotes do not protect a semicolon: "Ann;Lee" is cut into fields 3 and 4 and the quotes are
    // dropped. The tab inside the name is removed and the spaces around it are trimmed, which
    // gives Smith.
    ASSERT_TRUE(line.cut(QStringLiteral("E; Sm\tith ;\"Ann;Lee\";;f;;ab;\"x\";")));
    EXPECT_EQ(line.field(2), QStringLiteral("Smith"));
    EXPECT_EQ(line.field(3), QStringLiteral("Ann"));
    EXPECT_EQ(line.field(4), QStringLiteral("Lee"));
    // A letter is read in upper case, and an empty field reads as one space, not as an empty
    // string.
    EXPECT_EQ(line.letter(6), QStringLiteral("F"));
    EXPECT_EQ(line.letter(5), QStringLiteral(" "));
    EXPECT_EQ(line.field(9), QStringLiteral("x"));
    ASSERT_TRUE(line.cut(QStringLiteral("E;12.5;13.5;-2.5;99999;x7;1e2;70000")));
    // Halves go to the even neighbour here as well: 12.5 gives 12, 13.5 gives 14 and -2.5 gives
    // -2. Text that does not start as a number gives 0.
    EXPECT_EQ(line.whole16(2), 12);
    EXPECT_EQ(line.whole16(3), 14);
    EXPECT_EQ(line.whole16(4), -2);
    EXPECT_EQ(line.whole16(6), 0);
    EXPECT_EQ(line.whole32(5), 99999);
    // 70000 is above 32767, the most a 16-bit field holds, so it throws and is not cut down to
    // some other number.
    EXPECT_THROW(line.whole16(8), errors::Error);

    // Team abbreviations are upper case and exactly four characters, cut or padded with spaces. A
    // missing one becomes "UNA ", so teams can be compared without a special case for blanks.
    EXPECT_EQ(SemicolonTeamAbbreviation(QStringLiteral("alpha")), QStringLiteral("ALPH"));
    EXPECT_EQ(SemicolonTeamAbbreviation(QStringLiteral("AB")), QStringLiteral("AB  "));
    EXPECT_EQ(SemicolonTeamAbbreviation(QString()), QStringLiteral("UNA "));
    // The school year is the last two characters, padded on the left, so a word such as Senior is
    // cut to its last two letters.
    EXPECT_EQ(SemicolonSchoolYear(QStringLiteral("9")), QStringLiteral(" 9"));
    EXPECT_EQ(SemicolonSchoolYear(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(SemicolonSchoolYear(QStringLiteral("Senior")), QStringLiteral("or"));
}

TEST(SemicolonFile, BirthDates)
{
    // Parts that are too large or too small carry over, as in 13/25/1990, where month 13 is
    // January 1991. "aa/bb/cccc" reads as zeros: year 2000, month 0 is December 1999, and day 0 is
    // the last day of the month before, 30 November. "1990-05-03" fits a reading by position:
    // month 19 and day 0 of 2005 give 30 June 2006. Short years split between the centuries, 05
    // giving 2005 and 45 giving 1945.
    const struct {
        const char* text;
        QDate date; // invalid: none (today)
    } cases[] = {
        {"05/03/1990", QDate(1990, 5, 3)},  {"5/3/1990", QDate(1990, 5, 3)},    {"05-03-1990", QDate(1990, 5, 3)},
        {"13/25/1990", QDate(1991, 1, 25)}, {"02/29/2001", QDate(2001, 3, 1)},  {"1990-05-03", QDate(2006, 6, 30)},
        {"5/3/05", QDate(2005, 5, 3)},      {"12/31/45", QDate(1945, 12, 31)},  {"5/3/1945", QDate(1945, 5, 3)},
        {"5-3-1990", QDate()},              {"05/031990", QDate()},             {"aa/bb/cccc", QDate(1999, 11, 30)},
        {"01/01/0099", QDate(1999, 1, 1)},  {"1/1/99999", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSemicolonDate(QString::fromLatin1(c.text), kToday), c.date.isValid() ? c.date : kToday);
    }
}

TEST_F(SemicolonImportTest, AthleteLinesFindOrAddTeamsAndAthletesAndWriteTheirFields)
{
    // The sex is the first letter of "female", the initial is stored in upper case, and a
    // registration longer than twelve characters is cut. Team abc and team ABC are the same team.
    const EntriesImportResult r = run({
        QStringLiteral("I;Smith;Ann;b;female;05/03/1990;abc;Alpha Club;;9;1 Main St;Apt 2;Springfield;ON;K1A0B1;CAN;"
                       "CAN;555-1111;555-2222;555-3333;M;REG123456789XYZ;1234;ann@example.org"),
        QStringLiteral("I;Smith;Ann;;F;;ABC;;15;12"),             // blank initial: another athlete
        QStringLiteral("I;Smith;Ann;B;F;;ZZ;Zed;16"),             // another team: another athlete
        QStringLiteral("i;Lower;Case;;M;;ABC;;;"),                // not counted
        QStringLiteral("I;;NoLast;;M;;ABC;Alpha Club;;"),         // refused
        QStringLiteral("I;Short;Line;;M;;ABC"),                   // 7 fields: passed over
    });
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.counts.teams, 2);
    EXPECT_EQ(r.counts.athletes, 3);
    // Only the line without a last name is reported; the lower-case line and the line of seven
    // fields leave no trace.
    EXPECT_EQ(r.counts.exceptions, 1);
    EXPECT_EQ(exception(r, 1), ", NoLast | Team: Alpha Club | Athlete Name must have first and last name.");

    const db::Row team = first(QStringLiteral("SELECT * FROM Team WHERE Team_abbr = 'ABC'"));
    EXPECT_EQ(team.text("Team_name"), QStringLiteral("Alpha Club"));
    EXPECT_EQ(team.text("Team_short"), QStringLiteral("Alpha Club"));
    EXPECT_EQ(first(QStringLiteral("SELECT Team_name FROM Team WHERE Team_abbr = 'ZZ'")).text("Team_name"),
              QStringLiteral("Zed"));
    // Team ZZ has an Ann Smith with the same initial, so the team number is needed to pick the
    // right row.
    const db::Row ann = first(QStringLiteral("SELECT * FROM Athlete WHERE Initial = 'B' AND Team_no = ?"),
                              {team.toLong("Team_no")});
    EXPECT_EQ(ann.text("Ath_Sex"), QStringLiteral("F"));
    EXPECT_EQ(ann.date("Birth_date"), QDate(1990, 5, 3));
    // Born on 3 May 1990, two days short of the 36th birthday when the meet starts, so the age is
    // 35.
    EXPECT_EQ(ann.toInt("Ath_age"), 35); // on 1 May 2026
    EXPECT_EQ(ann.text("Schl_yr"), QStringLiteral(" 9"));
    EXPECT_EQ(ann.text("Home_addr1"), QStringLiteral("1 Main St"));
    EXPECT_EQ(ann.text("Home_city"), QStringLiteral("Springfield"));
    EXPECT_EQ(ann.text("Home_state"), QStringLiteral("ON"));
    EXPECT_EQ(ann.text("Home_zip"), QStringLiteral("K1A0B1"));
    EXPECT_EQ(ann.text("Citizen_of"), QStringLiteral("CAN"));
    EXPECT_EQ(ann.text("Home_evetele"), QStringLiteral("555-1111"));
    EXPECT_EQ(ann.text("Home_daytele"), QStringLiteral("555-2222"));
    EXPECT_EQ(ann.text("Home_faxtele"), QStringLiteral("555-3333"));
    EXPECT_EQ(ann.text("Shirt_size"), QStringLiteral("M"));
    EXPECT_EQ(ann.text("Reg_no"), QStringLiteral("REG123456789"));
    EXPECT_EQ(ann.toLong("Comp_no"), 1234);
    EXPECT_EQ(ann.text("Home_email"), QStringLiteral("ann@example.org"));
    // The blank initial is stored as NULL, and without a birth date the age 15 is the one given in
    // the file.
    EXPECT_EQ(count("Athlete", "Initial IS NULL AND Ath_age = 15 AND Schl_yr = '12'"), 1);

    // Again, with neither birth date nor age: nobody is added; the age is the one the stored
    // birth date gives, or 0 without one; the fields the line leaves blank stay.
    const EntriesImportResult again =
        run({QStringLiteral("I;SMITH;ann;B;F;;Abc;;;;;;;;;;;;;;;;;"), QStringLiteral("I;Smith;Ann;;F;;ABC;;;12")});
    EXPECT_EQ(again.counts.athletes, 0);
    EXPECT_EQ(again.counts.teams, 0);
    EXPECT_EQ(again.recordsTaken, 2);
    EXPECT_EQ(again.notes, QStringList{QStringLiteral("2 lines of the file updated an athlete already in the meet (the "
                                                      "same last and first name, initial, team and sex) instead of "
                                                      "adding one.")});
    // The file's blank age replaces the stored 15 with 0 here, unlike blank address fields, which
    // leave the stored values alone.
    EXPECT_EQ(count("Athlete", "Initial IS NULL AND Ath_age = 0"), 1);
    const db::Row after = first(QStringLiteral("SELECT * FROM Athlete WHERE Ath_no = ?"), {ann.toLong("Ath_no")});
    EXPECT_EQ(after.toInt("Ath_age"), 35);
    EXPECT_EQ(after.date("Birth_date"), QDate(1990, 5, 3));
    EXPECT_EQ(after.text("Home_city"), QStringLiteral("Springfield"));
}

// A birth text of date length that is no date gives no birth date, and the age the file gives
// stands, on athlete lines and on relay legs alike.
TEST_F(SemicolonImportTest, ABirthTextThatIsNoDateKeepsTheFilesAge)
{
    // The relay line needs an event of its own, or its leg would have nothing to be attached to.
    relayEvent();
    // The three birth texts are ones the date reader refuses. A leg of an R line starts at field
    // 11 and has seven fields: last name, first name, initial, sex, birth date, age and school
    // year, so 17 is Eade's age.
    const EntriesImportResult r = run({
        QStringLiteral("I;Ames;Bo;;M;5-3-1990;ABC;Alpha Club;15;10"),
        QStringLiteral("I;Cole;Di;;F;05/031990;ABC;Alpha Club;16;11"),
        QStringLiteral("R;ABC;Alpha Club;A;M;;1600;3:20.5;E;0;Eade;Fy;;M;1/1/99999;17;12;"),
    });
    ASSERT_TRUE(r.ran);
    const struct {
        const char* last;
        int age;
    } cases[] = {{"Ames", 15}, {"Cole", 16}, {"Eade", 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        const db::Row athlete = first(QStringLiteral("SELECT * FROM Athlete WHERE Last_name = ?"), {QString::fromLatin1(c.last)});
        EXPECT_EQ(athlete.toInt("Ath_age"), c.age);
        // The reader's fallback date must not be stored as a birth date either, as it would then
        // override the file's age.
        EXPECT_FALSE(athlete.date("Birth_date").isValid());
    }
}

TEST_F(SemicolonImportTest, EntryGroupsMatchTheirEventsAndSayWhatTheyCannotPlace)
{
    // With this setting a hand time is converted for seeding: 2:10.5h is 130.5 seconds as entered
    // and 130.74 converted.
    setMeet({{"converthand_tofat", true}, {"Meet_class", 1}});
    const qint64 women100 = addEvent({{"Event_gender", "F"}, {"Event_sex", "F"}});
    // An event of gender X takes a woman's entry when it fits otherwise, so Mia's 200 goes here.
    const qint64 mixed200 = addEvent({{"Event_no", 2}, {"Event_gender", "X"}, {"Event_sex", "X"}, {"Event_dist", 200.0}});
    const qint64 mile = addEvent({{"Event_no", 3}, {"Event_gender", "F"}, {"Event_stroke", "C"}, {"Event_dist", 1.0}});
    const qint64 jump = addEvent({{"Event_no", 4}, {"Event_gender", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0},
                                  {"Trk_Field", "F"}, {"Seed_Meas", "E"}});
    const qint64 run800 = addEvent({{"Event_no", 5}, {"Event_gender", "F"}, {"Event_stroke", "B"}, {"Event_dist", 800.0}});
    const qint64 hept = addEvent({{"Event_no", 6}, {"Event_gender", "F"}, {"Event_stroke", "2"}, {"Event_dist", 0.0},
                                  {"Trk_Field", "M"}});
    // Groups of four fields start at field 11: event code, mark, measure and division. A blank
    // group ends the list: the 400 behind one on the second line is not read, and no exception
    // mentions it although the meet has no 400. Codes in small letters such as "lj" are accepted
    // in a file.
    const EntriesImportResult r = run({
        QStringLiteral("E;Roe;Mia;;F;;CEN;Central;;;100;12.3;M;;200;25.1"),
        QStringLiteral("E;Roe;Mia;;F;;CEN;Central;;;1 mile;nt;M;0;lj;5.20m;M;0;800;2:10.5h;M;0;;;;;400;55.1"),
        QStringLiteral("E;Roe;Mia;;F;;CEN;Central;;;HEP;4321;E;0;XYZ;1;M;0;100H;13;M;0;100;abc"),
        QStringLiteral("E;Doe;Al;;M;;CEN;Central;;"),
    });
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.counts.athletes, 2);
    // The 100 appears on two lines for the same athlete and leads to one entry, so the six are the
    // 100, 200, mile, jump, 800 and combined event.
    EXPECT_EQ(r.counts.entries, 6);
    ASSERT_EQ(r.counts.exceptions, 3);
    // A bad group does not stop its line; the groups after XYZ are still read. A bad mark does not
    // stop its entry either, which is stored without a mark.
    EXPECT_EQ(exception(r, 1), "Roe, Mia | XYZ | Invalid Event Code: XYZ");
    EXPECT_EQ(exception(r, 2), "Roe, Mia | 100 H | Event sex/dist/eventtype/age match not found");
    EXPECT_EQ(exception(r, 3), "Roe, Mia | 100 | Mark of abc is out of range or invalid.");

    const auto entry = [this](qint64 eventPtr) {
        return first(QStringLiteral("SELECT * FROM Entry WHERE Event_ptr = ?"), {eventPtr});
    };
    // The 100 of the third line replaced the first's mark with none.
    EXPECT_FLOAT_EQ(entry(women100).value("ActualSeed_time").toFloat(), 0.0f);
    EXPECT_EQ(entry(mixed200).value("ActualSeed_time").toFloat(), 25.1f);
    EXPECT_EQ(entry(mixed200).text("ActSeed_course"), QStringLiteral("M"));
    // The mark "nt" means no time: it is stored as 0 and brings no exception.
    EXPECT_FLOAT_EQ(entry(mile).value("ActualSeed_time").toFloat(), 0.0f);
    const db::Row lj = entry(jump);
    EXPECT_FLOAT_EQ(lj.value("ActualSeed_time").toFloat(), 5.20f);
    EXPECT_EQ(lj.text("ActSeed_course"), QStringLiteral("M"));
    // The jump was entered in metres but the event seeds in E, so the actual mark keeps M and the
    // converted one carries the event's measure.
    EXPECT_EQ(lj.text("ConvSeed_course"), QStringLiteral("E"));
    EXPECT_FLOAT_EQ(lj.value("ConvSeed_time").toFloat(), common::ConvertMark(5.20f, "M", "E", "M"));
    const db::Row run = entry(run800);
    EXPECT_TRUE(run.toBool("Hand_time"));
    EXPECT_FLOAT_EQ(run.value("ActualSeed_time").toFloat(), 130.5f);
    EXPECT_FLOAT_EQ(run.value("ConvSeed_time").toFloat(), 130.74f);
    EXPECT_FLOAT_EQ(entry(hept).value("ConvSeed_time").toFloat(), 4321.0f);
    EXPECT_EQ(count("Entry", "Event_ptr = ?", {women100}), 1);
    // An E line without event groups still adds its athlete.
    EXPECT_EQ(count("Athlete", "Last_name = 'Doe'"), 1);
}

TEST_F(SemicolonImportTest, DivisionsByEventAndTheTwoAnswers)
{
    setMeet({{"Meet_meettype", 2}});
    // Division 3's event is for ages 13 and 14, so an athlete of 15 fails the first search on age
    // alone.
    const qint64 div3 = addEvent({{"Low_age", 13}, {"High_Age", 14}, {"Div_no", 3}});
    const qint64 open = addEvent({{"Event_no", 2}, {"Low_age", 0}, {"High_Age", 109}, {"Div_no", 0}});
    // Age 15, division 3: only the second search (no ages) finds division 3's event.
    EntriesImportResult r = run({QStringLiteral("E;Doe;Al;;M;;CEN;Central;15;;100;11.5;M;3")});
    EXPECT_EQ(count("Entry", "Event_ptr = ?", {div3}), 1);
    // Division 0: no second search, the open event.
    r = run({QStringLiteral("E;Roe;Bo;;M;;CEN;Central;15;;100;11.5;M;0")});
    EXPECT_EQ(count("Entry", "Event_ptr = ?", {open}), 1);

    // The slot as a finish place and field 9 as a competitor number.
    SemicolonAnswers answers;
    // These answers give two fields another meaning: with them field 14 is a seed place and the
    // division counts as 0, and field 9 is a competitor number and the age counts as 0.
    answers.divisionSlotIsPlace = true;
    answers.ageSlotIsCompNo = true;
    r = run({QStringLiteral("E;Poe;Cy;;M;;CEN;Central;1234;;100;11.5;M;3")}, answers);
    const db::Row cy = first(QStringLiteral("SELECT * FROM Athlete WHERE Last_name = 'Poe'"));
    EXPECT_EQ(cy.toLong("Comp_no"), 1234);
    EXPECT_EQ(cy.toInt("Ath_age"), 0);
    const db::Row e = first(QStringLiteral("SELECT * FROM Entry WHERE Ath_no = ?"), {cy.toLong("Ath_no")});
    EXPECT_EQ(e.toLong("Event_ptr"), open); // division 0, age 0
    EXPECT_EQ(e.toInt("Seed_place"), 3);
    // Again with the slot as a division: the seed place stays.
    run({QStringLiteral("E;Poe;Cy;;M;;CEN;Central;;;100;11.9;M;0")});
    EXPECT_EQ(first(QStringLiteral("SELECT Seed_place FROM Entry WHERE Ath_no = ?"), {cy.toLong("Ath_no")}).toInt("Seed_place"), 3);

    // A D line: division 2, competitor 77, seed place 3, status Y and a note; field 9 is the age.
    const qint64 hj = addEvent({{"Event_no", 3}, {"Event_stroke", "K"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}, {"Div_no", 2}});
    // The answers are passed here too but do not change a D line, which has fields of its own: 14
    // is the division, 15 the competitor number, 16 the seed place, 17 the status and 18 the note.
    r = run({QStringLiteral("D;Lee;Di;;M;;CEN;Central;16;;HJ;1.65;M;2;77;3;Yes;  bring spikes  ")}, answers);
    const db::Row di = first(QStringLiteral("SELECT * FROM Athlete WHERE Last_name = 'Lee'"));
    EXPECT_EQ(di.toLong("Comp_no"), 77);
    EXPECT_EQ(di.toInt("Ath_age"), 16);
    const db::Row d = first(QStringLiteral("SELECT * FROM Entry WHERE Ath_no = ?"), {di.toLong("Ath_no")});
    EXPECT_EQ(d.toLong("Event_ptr"), hj);
    EXPECT_EQ(d.toInt("Seed_place"), 3);
    // The first letter of "Yes" is stored, and the note loses the spaces around it.
    EXPECT_EQ(d.text("Dec_stat"), QStringLiteral("Y"));
    EXPECT_EQ(d.text("entry_note"), QStringLiteral("bring spikes"));
    EXPECT_FLOAT_EQ(d.value("ActualSeed_time").toFloat(), 1.65f);
}

TEST_F(SemicolonImportTest, EventsOfOneDistanceAndKindTakeTheFirstThatFitsInTableOrder)
{
    // Added out of table order: the table stands by gender, distance, kind, then high age.
    const qint64 open = addEvent({{"Event_no", 1}, {"Low_age", 15}, {"High_Age", 109}});
    const qint64 youth = addEvent({{"Event_no", 2}, {"Low_age", 0}, {"High_Age", 18}});
    const qint64 young = addEvent({{"Event_no", 3}, {"Low_age", 0}, {"High_Age", 14}});
    const qint64 women = addEvent({{"Event_no", 4}, {"Event_gender", "F"}, {"Event_sex", "F"}, {"Low_age", 0}, {"High_Age", 14}});
    const qint64 mile = addEvent({{"Event_no", 5}, {"Event_stroke", "C"}, {"Event_dist", 1.5}});
    // At 12 both young, up to 14, and youth, up to 18, fit, and the lower high age comes first. At
    // 16 youth and open fit; open was added first, so taking events in the order they were added
    // would give the wrong one. An age of 0 goes to young here.
    const struct {
        const char* line;
        qint64 event; // 0: none
    } cases[] = {
        {"E;A;Al;;M;;CEN;Central;12;;100;11.5", young},  // young and youth fit
        {"E;B;Al;;M;;CEN;Central;16;;100;11.5", youth},  // youth and open fit
        {"E;C;Al;;M;;CEN;Central;30;;100;11.5", open},
        {"E;D;Al;;M;;CEN;Central;0;;100;11.5", young},
        {"E;E;Di;;F;;CEN;Central;12;;100;11.5", women},
        {"E;F;Di;;F;;CEN;Central;16;;100;11.5", 0},      // no women's event for 16
        {"E;G;Al;;M;;CEN;Central;16;;1.5 mile;0", mile},
        {"E;H;Al;;M;;CEN;Central;16;;1 mile;0", 0},      // no mile of that distance
        {"E;I;Al;;M;;CEN;Central;16;;100H;0", 0},        // no hurdles
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const EntriesImportResult r = run({QString::fromLatin1(c.line)});
        // The last name, a different letter in each case, finds the entry that this line made, as
        // entries of earlier cases stay in the meet.
        const QString last = QString::fromLatin1(c.line).section(QLatin1Char(';'), 1, 1);
        const auto found = meet().selectFirst(QStringLiteral("SELECT e.Event_ptr FROM Entry e JOIN Athlete a ON "
                                                             "a.Ath_no = e.Ath_no WHERE a.Last_name = ?"),
                                              {last});
        // No entry reads as 0, the value the table uses for a line that must find no event; such a
        // line gives one exception instead.
        EXPECT_EQ(found ? found->toLong("Event_ptr") : 0, c.event);
        EXPECT_EQ(r.counts.exceptions, c.event ? 0 : 1);
    }
}

TEST_F(SemicolonImportTest, HalfMarathonsAndMarathonsAreFoundByTheirKindWhateverTheDistanceAndTheirTimesPass)
{
    setMeet({{"check_times", true}, {"Meet_kind", 1}});
    // Made with Add New Event, the distance box's 100 stays with the road races.
    const qint64 half = addEvent({{"Event_stroke", "I"}, {"Event_dist", 100.0}});
    const qint64 full = addEvent({{"Event_no", 2}, {"Event_stroke", "J"}, {"Event_dist", 42195.0}});
    const qint64 dash = addEvent({{"Event_no", 3}});
    // Times of three parts are hours, minutes and seconds: 1:15:00 is 4500 seconds and 2:45:00 is
    // 9900. The distance before HMAR may be missing or differ from the event's, as with 21.1, and
    // the half marathon is still found.
    const struct {
        const char* line;
        qint64 event;
        float seconds;
    } cases[] = {
        {"E;A;Al;;M;;CEN;Central;30;;100HMAR;1:15:00", half, 4500},
        {"E;B;Al;;M;;CEN;Central;30;;HMAR;1:20:00", half, 4800},
        {"E;C;Al;;M;;CEN;Central;30;;21.1HMAR;1:25:00", half, 5100},
        {"E;D;Al;;M;;CEN;Central;30;;MAR;2:45:00", full, 9900},
        {"E;E;Al;;M;;CEN;Central;30;;100;11.5", dash, 11.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const EntriesImportResult r = run({QString::fromLatin1(c.line)});
        EXPECT_EQ(r.counts.exceptions, 0);
        const QString last = QString::fromLatin1(c.line).section(QLatin1Char(';'), 1, 1);
        const auto found = meet().selectFirst(QStringLiteral("SELECT e.Event_ptr, e.ActualSeed_time FROM Entry e JOIN "
                                                             "Athlete a ON a.Ath_no = e.Ath_no WHERE a.Last_name = ?"),
                                              {last});
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->toLong("Event_ptr"), c.event);
        EXPECT_FLOAT_EQ(found->value("ActualSeed_time").toFloat(), c.seconds);
    }
    // Time checking is switched on, so an empty list shows that none of these long times was
    // questioned.
    EXPECT_TRUE(prompt().shown().isEmpty()) << prompt().lastText().toStdString();
}

TEST_F(SemicolonImportTest, RelaysAndTheirLegs)
{
    // Two rounds put the legs of this relay in round P; the medley is added without a number of
    // rounds and its legs go to F.
    const qint64 men1600 = relayEvent({{"Event_rounds", 2}});
    const qint64 smr = relayEvent({{"Event_no", 21}, {"Event_stroke", "X"}, {"Event_dist", 800.0}});
    // Has the distance of the refused 400 line below but is a mixed event: a men's relay is not
    // placed in it, unlike an individual entry, which may go to an event of gender X.
    relayEvent({{"Event_no", 22}, {"Event_gender", "X"}, {"Event_sex", "X"}, {"Event_dist", 400.0}});
    // Positions on the first relay: Doe 1, the blank group none, Roe 2 without a row, Poe 3, then
    // L5 to L9 at 4 to 8, and L10 no longer fits. That leaves seven rows. A leg of the Q line
    // starts at field 16 and has an eighth field, the competitor number.
    const EntriesImportResult r = run({
        // Legs: a blank group uses no place, a blank first name uses a place; the ninth is left out.
        QStringLiteral("R;cen;Central;ab;m;;1600;3:20.5h;E;0;"
                       "Doe;Al;;M;01/02/2008;;10;"
                       ";;;;;;;"
                       "Roe;;;;;;;"
                       "Poe;Cy;k;M;;17;11;"
                       "L5;F;;;;;;L6;F;;;;;;L7;F;;;;;;L8;F;;;;;;L9;F;;;;;;L10;F;;;;;;"),
        QStringLiteral("Q;CEN;Central;;M;;S800;nt;M;0;4;D;relay note;;;Doe;Al;;M;;;;55"),
        QStringLiteral("R;NEW;Newtown;A;W;;1600;"),
        QStringLiteral("R;NEW;Newtown;A;M;;4x400;"),
        QStringLiteral("R;NEW;Newtown;A;M;;400;"),
        QStringLiteral("R;NEW;Newtown;B;M;;1600;DNS"),
    });
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.counts.teams, 2);
    // The three are Central's 1600, Central's medley and Newtown B; the refused DNS mark costs
    // that relay its seed time, not its place.
    EXPECT_EQ(r.counts.relays, 3);
    EXPECT_EQ(r.counts.relayNames, 8); // leg rows added: seven on the first relay, one on the medley
    ASSERT_EQ(r.counts.exceptions, 4);
    EXPECT_EQ(exception(r, 1), "Newtown A | 1600 Relay | Relay Sex missing: W");
    // The digits of "4x400" are read together as 4400 and the letter as X, which is no relay code.
    EXPECT_EQ(exception(r, 2), "Newtown A | 4400 X Relay | Invalid Relay Event Code: 4x400");
    EXPECT_EQ(exception(r, 3), "Newtown A | 400 Relay | Event sex/dist/eventtype/age match not found");
    EXPECT_EQ(exception(r, 4), "Newtown B | 1600 Relay | Mark of DNS is out of range or invalid.");

    const db::Row relay = first(QStringLiteral("SELECT * FROM Relay WHERE Event_ptr = ? AND Team_ltr = 'A'"), {men1600});
    EXPECT_EQ(relay.text("Rel_sex"), QStringLiteral("M"));
    // 3:20.5 is 200.5 seconds, and the h behind it sets the hand time flag.
    EXPECT_FLOAT_EQ(relay.value("ActualSeed_time").toFloat(), 200.5f);
    EXPECT_TRUE(relay.toBool("Hand_time"));
    EXPECT_EQ(relay.text("ActSeed_course"), QStringLiteral("E"));
    const qint64 relayNo = relay.toLong("Relay_no");
    const auto legs = meet().select(QStringLiteral("SELECT a.Last_name, n.Pos_no, n.Event_round, a.Ath_age, a.Comp_no, "
                                                   "a.Schl_yr FROM RelayNames n JOIN Athlete a ON a.Ath_no = n.Ath_no "
                                                   "WHERE n.Relay_no = ? ORDER BY n.Pos_no"),
                                    {relayNo});
    ASSERT_EQ(legs.size(), 7u);
    EXPECT_EQ(legs[0].text("Last_name"), QStringLiteral("Doe"));
    EXPECT_EQ(legs[0].text("Event_round"), QStringLiteral("P"));
    // The Q line's leg gave Al Doe neither age nor birth date: his age is still the one his
    // birth date gives.
    EXPECT_EQ(legs[0].toInt("Ath_age"), 18);
    EXPECT_EQ(legs[1].text("Last_name"), QStringLiteral("Poe"));
    EXPECT_EQ(legs[1].toInt("Pos_no"), 3);
    EXPECT_EQ(legs[1].toInt("Ath_age"), 17);
    EXPECT_EQ(legs[1].text("Schl_yr"), QStringLiteral("11"));
    // The seventh row has position 8, because Roe's place is counted although no row was stored
    // for it.
    EXPECT_EQ(legs[6].text("Last_name"), QStringLiteral("L9"));
    EXPECT_EQ(legs[6].toInt("Pos_no"), 8);
    // Neither a leg without a first name nor one past the eighth place adds an athlete.
    EXPECT_EQ(count("Athlete", "Last_name IN ('Roe', 'L10')"), 0);
    EXPECT_EQ(first(QStringLiteral("SELECT Birth_date FROM Athlete WHERE Last_name = 'Doe'")).date("Birth_date"),
              QDate(2008, 1, 2));

    // The Q line: the sprint medley, seed place, status, note; its leg finds Al Doe again and
    // gives him competitor number 55 in the final.
    const db::Row q = first(QStringLiteral("SELECT * FROM Relay WHERE Event_ptr = ?"), {smr});
    EXPECT_EQ(q.toInt("Seed_place"), 4);
    EXPECT_EQ(q.text("Dec_stat"), QStringLiteral("D"));
    EXPECT_EQ(q.text("entry_note"), QStringLiteral("relay note"));
    EXPECT_EQ(count("Athlete", "Last_name = 'Doe'"), 1);
    EXPECT_EQ(first(QStringLiteral("SELECT Comp_no FROM Athlete WHERE Last_name = 'Doe'")).toLong("Comp_no"), 55);
    EXPECT_EQ(count("RelayNames", "Event_ptr = ? AND Event_round = 'F'", {smr}), 1);
    // The refused lines' team stays; the relay with the refused seed time is stored without it.
    EXPECT_EQ(count("Team", "Team_abbr = 'NEW'"), 1);
    EXPECT_FLOAT_EQ(first(QStringLiteral("SELECT ActualSeed_time FROM Relay WHERE Team_ltr = 'B'")).value("ActualSeed_time").toFloat(), 0.0f);

    // A second line for the same relay edits it: the letter of two characters is its first. The
    // medley again finds its relay and its leg: nothing is added.
    const EntriesImportResult again = run({QStringLiteral("R;CEN;Central;Ax;M;;1600;3:30;M;0"),
                                           QStringLiteral("Q;CEN;Central;;M;;S800;nt;M;0;4;D;relay note;;;Doe;Al;;M;;;;55")});
    EXPECT_EQ(again.counts.relays, 0);
    EXPECT_EQ(again.counts.relayNames, 0);
    // Central's A relay and Newtown's B relay; editing the first adds no third.
    EXPECT_EQ(count("Relay", "Event_ptr = ?", {men1600}), 2);
    EXPECT_FLOAT_EQ(first(QStringLiteral("SELECT ActualSeed_time FROM Relay WHERE Relay_no = ?"), {relayNo}).value("ActualSeed_time").toFloat(), 210.0f);
    // The second R line has no legs, and that leaves the stored legs in place.
    EXPECT_EQ(count("RelayNames", "Relay_no = ?", {relayNo}), 7);
}

TEST_F(SemicolonImportTest, AFailurePartWayLeavesTheMeetAsItWasAndNamesTheLine)
{
    addEvent({});
    meet().execute(QStringLiteral("CREATE TEMP TRIGGER full BEFORE INSERT ON Entry WHEN (SELECT COUNT(*) FROM Entry) >= 1 "
                                  "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    try {
        run({QStringLiteral("E;Doe;Al;;M;;CEN;Central;;;100;11.5"), QStringLiteral("E;Roe;Bo;;M;;CEN;Central;;;100;11.7")});
        FAIL() << "no error";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("line 2: "))) << e.text().toStdString();
    }
    // A number too large for its place stops the file before anything is written.
    try {
        run({QStringLiteral("I;Doe;Al;;M;;CEN;Central;;"), QStringLiteral("I;Roe;Bo;;M;;CEN;Central;99999;")});
        FAIL() << "no error";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("line 2: "))) << e.text().toStdString();
    }
    EXPECT_EQ(count("Team", "Team_abbr = 'CEN'"), 0);
    EXPECT_EQ(count("Athlete"), 0);
    EXPECT_EQ(count("Entry"), 0);
}

TEST_F(SemicolonImportTest, MarksReadWithPointOrCommaWhateverTheSystemWrites)
{
    const qint64 men100 = addEvent({});
    const qint64 shot = addEvent({{"Event_no", 2}, {"Event_stroke", "R"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
    for (const bool point : {true, false}) {
        SCOPED_TRACE(point ? "point" : "comma");
        // Clears the entries of the pass before, so the marks checked below were written under the
        // current decimal setting.
        meet().execute(QStringLiteral("DELETE FROM Entry"));
        common::SystemFormats formats;
        formats.decimalPoint = point;
        session.services().setFormats(formats);
        // The time 1:01.25 is 61.25 seconds, and the shot's 12.34 covers a field mark under the
        // same setting.
        const EntriesImportResult r = run({QStringLiteral("E;Doe;Al;;M;;CEN;Central;;;100;1:01.25;M;0;SP;12.34;M;0")});
        EXPECT_EQ(r.counts.exceptions, 0);
        EXPECT_FLOAT_EQ(first(QStringLiteral("SELECT ActualSeed_time FROM Entry WHERE Event_ptr = ?"), {men100})
                            .value("ActualSeed_time").toFloat(), 61.25f);
        EXPECT_FLOAT_EQ(first(QStringLiteral("SELECT ActualSeed_time FROM Entry WHERE Event_ptr = ?"), {shot})
                            .value("ActualSeed_time").toFloat(), 12.34f);
    }
}

// Two runners of one name, team and sex are one athlete, as the import matches them: the second
// line updates the first, is counted in the closing note and, where it gives another competitor
// number or birth date, listed.
TEST_F(SemicolonImportTest, LinesThatUpdateAnAthleteAlreadyInTheMeetAreCountedAndTheDifferingOnesListed)
{
    // The abbreviation is stored with its padding to four characters, and the blank initial as a
    // space; the import has to find both from "CEN" and an empty field.
    const qint64 team =
        test::addMeetRow(meet(), QStringLiteral("Team"), {{"Team_abbr", "CEN "}, {"Team_name", "Central"}});
    test::addMeetRow(meet(), QStringLiteral("Athlete"), {{"Last_name", "Old"}, {"First_name", "Al"}, {"Initial", " "},
                                                   {"Ath_Sex", "M"}, {"Team_no", team}, {"Comp_no", 7}});
    // Field 15 of a D line is the competitor number. The lines have no event code, so they only
    // add or update athletes.
    const EntriesImportResult r = run({
        QStringLiteral("D;Lee;Jo;;F;9/12/2008;CEN;Central;;;;;;;116"),
        QStringLiteral("D;Lee;Jo;;F;3/1/2009;CEN;Central;;;;;;;1116"), // another runner of that name
        QStringLiteral("D;Lee;Jo;;F;;CEN;Central;;;;;;;"),              // nothing that differs
        QStringLiteral("D;Old;Al;;M;;CEN;Central;;;;;;;8"),             // in the meet before
        QStringLiteral("D;New;Bo;;M;;CEN;Central;;;;;;;9"),
    });
    ASSERT_TRUE(r.ran);
    // Lee and New are added; the other three lines update a row.
    EXPECT_EQ(r.counts.athletes, 2);
    EXPECT_EQ(r.recordsTaken, 5);
    // One row for each thing that differs, each text within its column of the report.
    ASSERT_EQ(r.counts.exceptions, 3);
    EXPECT_EQ(exception(r, 1), "Lee, Jo | Team: Central, line 2 | Athlete of line 1: comp# 116 replaced by 1116");
    EXPECT_EQ(exception(r, 2).substr(0, 51), "Lee, Jo | Team: Central, line 2 | Athlete of line 1");
    EXPECT_NE(exception(r, 2).find(": born "), std::string::npos) << exception(r, 2);
    // The wording tells where the replaced value came from: an earlier line of this file, given by
    // its number, or the meet as it was before the import.
    EXPECT_EQ(exception(r, 3), "Old, Al | Team: Central, line 4 | Athlete in the meet: comp# 7 replaced by 8");
    for (int row = 1; row <= 3; ++row)
        EXPECT_LE(r.exceptions.text(row, 2).size(), 54) << row;
    EXPECT_EQ(r.notes, QStringList{QStringLiteral("3 lines of the file updated an athlete already in the meet (the same "
                                                  "last and first name, initial, team and sex) instead of adding one."
                                                  "\r\r2 of them gave that athlete another competitor number or birth "
                                                  "date; the Exceptions Report lists them.")});
    // The rule stays: the later line's number and birth date are the athlete's.
    const db::Row lee = first(QStringLiteral("SELECT * FROM Athlete WHERE Last_name = 'Lee'"));
    // The third line leaves number and birth date blank, so the values of the second stay.
    EXPECT_EQ(lee.toLong("Comp_no"), 1116);
    EXPECT_EQ(lee.date("Birth_date"), QDate(2009, 3, 1));
    EXPECT_EQ(lee.toInt("Ath_age"), 17); // the third line gave no age: the birth date's, on 1 May 2026
}

// Control characters (NUL among them) and bidirectional overrides are left out of every field,
// as the interchange imports leave them out; a line too long to cut is listed, not passed over.
TEST_F(SemicolonImportTest, ControlAndBidiCharactersAreLeftOutAndALineTooLongToCutIsListed)
{
    const QString nul(QChar(0));
    const QString rlo(QChar(0x202E));
    const QString isolate(QChar(0x2067));
    // A line of 32,767 characters is read; one character more and it is listed.
    const auto ofLength = [](const QString& start, int length) { return start + QString(length - start.size(), u'x'); };
    // The first line has a NUL, an override, an isolate and a control character inside its names;
    // the three others test the limit from one above, far above and exactly at it. Each padded
    // line has eleven fields, so length alone is at fault.
    const EntriesImportResult r = run({
        QStringLiteral("I;Doe") + nul + QStringLiteral(";") + rlo + QStringLiteral("Ann") + QChar(0x202C)
            + QStringLiteral(";;F;;CEN;") + isolate + QStringLiteral("Cent\u0001ral") + QChar(0x2069) + QStringLiteral(";;"),
        ofLength(QStringLiteral("I;Roe;Bo;;M;;CEN;Central;;;"), 32768),
        ofLength(QStringLiteral("R;CEN;Central;B;M;;1600;;M;0;"), 40000),
        ofLength(QStringLiteral("I;Poe;Cy;;M;;CEN;Central;;;"), 32767),
    });
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.counts.athletes, 2);
    // The two lines that are listed as too long count among the records taken, so four are
    // reported for two athletes.
    EXPECT_EQ(r.recordsTaken, 4);
    // Ann is the only woman in the file, so the query finds her without using the names that are
    // being checked.
    const db::Row ann = first(QStringLiteral("SELECT a.Last_name, a.First_name, t.Team_name FROM Athlete a "
                                             "JOIN Team t ON t.Team_no = a.Team_no WHERE a.Ath_Sex = 'F' ORDER BY a.Ath_no"));
    EXPECT_EQ(ann.text("Last_name"), QStringLiteral("Doe"));
    EXPECT_EQ(ann.text("First_name"), QStringLiteral("Ann"));
    EXPECT_EQ(ann.text("Team_name"), QStringLiteral("Central"));
    EXPECT_EQ(count("Athlete", "Last_name = 'Poe'"), 1);
    ASSERT_EQ(r.counts.exceptions, 2);
    // The line was not cut into an athlete, so the report names it by its first fields, without
    // the comma of other rows, and gives its number, the limit and its actual size.
    EXPECT_EQ(exception(r, 1), "Roe Bo | Line 2: at most 32767 characters and fields | Too long to import: 32768 "
                               "characters, 11 fields");
    EXPECT_EQ(exception(r, 2), "Central B | Line 3: at most 32767 characters and fields | Too long to import: 40000 "
                               "characters, 11 fields");
    EXPECT_EQ(count("Athlete", "Last_name = 'Roe'"), 0);
}

TEST(ImportLineStripping, ControlAndBidiCharactersAreLeftOutOfEveryImportsFields)
{
    const QString text = QStringLiteral("D1") + QChar(0x202E) + QStringLiteral("Ab") + QChar(0) + QStringLiteral("c")
                         + QChar(0x2066) + QStringLiteral("d") + QChar(0x200F); // a right-to-left mark stays
    EXPECT_EQ(WithoutControlChars(text), QStringLiteral("D1Abcd") + QChar(0x200F));
    // Columns are counted on the line as it was written: the override is column 3, A is 4 and d is
    // 9. The characters are taken out after the cut, so they do not shift later columns; column 3
    // alone has nothing left and reads as blank.
    const ImportLine line(text, 1);
    EXPECT_EQ(line.columns(3, 9), QStringLiteral("Abcd"));
    EXPECT_EQ(line.letter(3), QStringLiteral(" "));
    EXPECT_TRUE(line.blank(3, 3));
}
