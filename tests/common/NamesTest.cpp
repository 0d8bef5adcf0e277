/*
 * Checks how names, places and the age column are turned into text under the meet's settings. The
 * tests change the shared settings object and then call the formatting functions, so within a test
 * a setting stays as the last assignment left it and the order of the checks matters. The longer
 * checks run through tables, whose expected texts include leading and trailing blanks.
 */
#include "CommonTest.h"

#include "common/Names.h"

using namespace velmora::common;

namespace velmora::test {
namespace {

class NamesTest : public CommonTest {};

TEST_F(NamesTest, CaseNameCasesEachWord)
{
    // Words of one or two letters keep their capitals (DE LA, IV), and so do YMCA and III, while
    // USA becomes Usa. The letter after an apostrophe is raised in O'BRIEN but not in JOHN'S. MC
    // is followed by a second capital, MAC leaves the word as it was, and words that already
    // contain small letters are not touched. Leading blanks move to the end, so the length does
    // not change.
    const std::pair<const char*, const char*> cases[] = {
        {"SMITH", "Smith"},
        {"MCDONALD", "McDonald"},
        {"O'BRIEN", "O'Brien"},
        {"D'ARCY", "D'Arcy"},
        {"SMITH-JONES", "Smith-Jones"},
        {"SMITH-MCDONALD", "Smith-McDonald"},
        {"JOHN'S", "John's"},
        {"ST. JOHN'S (SCHOOL)", "St. John's (School)"},
        {"A&M", "A&M"},
        {"WEST YMCA", "West YMCA"},
        {"JOHN SMITH III", "John Smith III"},
        {"JOHN SMITH IV", "John Smith IV"},
        {"DE LA CRUZ", "DE LA Cruz"},
        {"MACDONALD", "MACDONALD"},
        {"McDONALD", "McDONALD"},
        {"smith", "smith"},
        {"3RD", "3rd"},
        {"USA", "Usa"},
        {"IIIRD", "IIIRD"},
        {"macintosh", "macintosh"},
        {"KING'S)", "King's)"},
        {"(ABC", "(Abc"},
        {"EAST/WEST", "East/West"},
        {"A.B.C.", "A.B.C."},
        {"BACK\\SLASH", "Back\\Slash"},
        {"AB+CD", "Ab+Cd"},
        {"SMITH  JONES", "Smith  Jones"},
        {"Smith JONES", "Smith Jones"},
        {"Van der BERG", "Van der Berg"},
        {"Runner 123", "Runner 123"},
        {"RUNNER 123", "Runner 123"},
        {"  SMITH", "Smith  "},
        {"SMITH  ", "Smith  "},
        {"   ", "   "},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CaseName(QString::fromLatin1(in), true, false), QString::fromLatin1(out)) << in;

    // With the last argument true a word of three letters keeps its capitals, but one of four does
    // not. A false second argument returns the text unchanged.
    EXPECT_EQ(CaseName("USA", true, true), "USA");
    EXPECT_EQ(CaseName("USAF", true, true), "Usaf");
    EXPECT_EQ(CaseName("SMITH", false, false), "SMITH");
}

TEST_F(NamesTest, CasingPreferences)
{
    EXPECT_EQ(CaseAthleteName("SMITH", settings()), "SMITH");
    settings().ucase_names = true;
    EXPECT_EQ(CaseAthleteName("Smith", settings()), "SMITH");
    // ucase_names is still on here, so the result shows that Punct_names wins over it. The two
    // team settings below behave the same way.
    settings().Punct_names = true;
    EXPECT_EQ(CaseAthleteName("SMITH", settings()), "Smith");
    settings().ucase_teams = true;
    EXPECT_EQ(CaseTeamName("north high", settings()), "NORTH HIGH");
    settings().Punct_teams = true;
    EXPECT_EQ(CaseTeamText("NORTH HIGH", settings()), "North High");
}

TEST_F(NamesTest, AthleteDisplayNames)
{
    struct Case {
        bool punct;
        bool upper;
        bool asInitial;
        bool showInitial;
        bool lastFirst;
        const char* first;
        const char* preferred;
        const char* expected;
    };
    // A preferred name replaces the first name unless it is blank. Without a first name the comma
    // stays after Smith, but the other order leaves no blank in front. With both casing settings
    // off the names appear as stored.
    const Case cases[] = {
        {true, false, false, false, true, "JOHN", "", "Smith, John"},
        {true, false, false, false, true, "JOHN", "JACK", "Smith, Jack"},
        {true, false, false, false, true, "JOHN", "  ", "Smith, John"},
        {true, false, true, false, true, "JOHN", "", "Smith, J"},
        {true, false, false, true, true, "JOHN", "", "Smith, John Q"},
        {true, false, false, true, false, "JOHN", "", "John Q Smith"},
        {true, false, false, false, false, "JOHN", "", "John Smith"},
        {true, false, false, false, true, "", "", "Smith,"},
        {true, false, false, false, false, "", "", "Smith"},
        {false, true, false, false, true, "John", "", "SMITH, JOHN"},
        {false, false, false, false, true, "John", "", "SMITH, John"},
    };
    for (const Case& c : cases) {
        settings().Punct_names = c.punct;
        settings().ucase_names = c.upper;
        settings().firstname_asinitial = c.asInitial;
        settings().show_initial = c.showInitial;
        EXPECT_EQ(FormatAthleteName("SMITH", c.first, "Q", c.preferred, c.lastFirst, " ", settings()),
                  QString::fromLatin1(c.expected))
            << c.expected;
    }
    // The last row of the table left ucase_names and firstname_asinitial off, so the two checks
    // below differ only in the status mark.
    settings().Punct_names = true;
    settings().showathlete_status = true;
    settings().show_initial = false;
    EXPECT_EQ(FormatAthleteName("SMITH", "JOHN", "Q", QString(), true, "*", settings()), "*Smith, John");
    EXPECT_EQ(FormatAthleteName("SMITH", "JOHN", "Q", QString(), true, " ", settings()), "Smith, John");
}

TEST_F(NamesTest, CityAndState)
{
    EXPECT_EQ(FormatLastFirst("Boston", "MA", settings()), "Boston, MA");
    // A missing state drops the comma but leaves the blank, while a missing city leaves nothing in
    // front.
    EXPECT_EQ(FormatLastFirst("Boston", "", settings()), "Boston ");
    EXPECT_EQ(FormatLastFirst("", " MA ", settings()), "MA");
    settings().Punct_teams = true;
    EXPECT_EQ(FormatLastFirst("NEW YORK", "NY", settings()), "New York, NY");
}

TEST_F(NamesTest, AgeColumn)
{
    struct Case {
        bool schoolYears;
        int meetClass;
        bool ages;
        bool birthYear;
        const char* schoolYear;
        int age;
        QDate birth;
        bool apostrophe;
        const char* expected;
        const char* code;
    };
    const QDate born(1985, 4, 2);
    // School years and ages are right-aligned to three places, but a birth year has just two
    // digits. With ages on, meet class 3 takes the age over the school year, and the birth year
    // setting prevails over the age. The code follows the settings alone, so an empty column can
    // still have A or Y.
    const Case cases[] = {
        {true, 1, false, false, "9", 0, born, false, "  9", "Y"},
        {true, 2, false, false, "12", 0, born, true, "'12", "Y"},
        {true, 1, false, false, "9", 0, born, true, " '9", "Y"},
        {true, 1, false, false, "", 0, born, true, "   ", "Y"},
        {true, 3, true, false, "9", 17, born, false, " 17", "A"},
        {false, 1, true, false, "9", 0, born, false, "   ", "A"},
        {false, 1, true, true, "9", 17, born, false, "85", "Y"},
        {false, 1, true, true, "9", 17, QDate(), false, "   ", "Y"},
        {false, 1, false, true, "9", 17, QDate(2004, 1, 1), false, "04", "Y"},
        {false, 1, false, false, "9", 17, born, false, "   ", "N"},
    };
    for (const Case& c : cases) {
        settings().Enter_schoolyr = c.schoolYears;
        settings().Meet_class = c.meetClass;
        settings().Enter_ages = c.ages;
        settings().showbirthyear_insteadofage = c.birthYear;
        EXPECT_EQ(FormatAgeColumn(c.schoolYear, c.age, c.birth, c.apostrophe, settings()), QString::fromLatin1(c.expected))
            << c.expected;
        EXPECT_EQ(GetAgeColumnCode(settings()), QString::fromLatin1(c.code)) << c.expected;
    }
}

} // namespace
} // namespace velmora::test
