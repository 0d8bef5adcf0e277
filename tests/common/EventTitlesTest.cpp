/*
 * Checks the texts built for an event: full titles, age groups, event names, gender words, and the
 * wording of rounds, status and finals setup. Most title tests fill a TitleCase and pass it to the
 * fixture's title(), which copies part of it into the shared settings and calls FormatEventTitle
 * with the rest. Settings that title() does not write, such as Meet_meettype and MeetKindLetter,
 * stay as the test last set them, so the order of statements inside a test matters. The
 * parameterized suite is instantiated at the end for both number separators.
 */
#include "CommonTest.h"

#include "common/EventTitles.h"

using namespace velmora::common;

namespace velmora::test {
namespace {

// The cases fill this struct by position, so a member inserted or moved shifts the meaning of
// every longer case, often without a compile error because many members share a type. Members left
// out keep their defaults, which describe an individual metric event for all ages (0 to 109) in a
// meet of class 1 with no Open or Senior word.
struct TitleCase {
    const char* expected;
    const char* gender;
    float distance;
    const char* kind;
    int low = 0;
    int high = 109;
    const char* measure = "M";
    const char* type = " ";
    int legs = 0;
    bool shortTitle = false;
    bool shortAge = false;
    int meetClass = 1;
    const char* openSeniorNone = "N";
    bool underEventname = false;
    const char* note = "";
    bool leaveOut = false;
    const char* indRel = "I";
};

class EventTitleTest : public SeparatorTest {
protected:
    void SetUp() override
    {
        SeparatorTest::SetUp();
        // Type 1 prints no division, so the tests that want one must switch to type 2 or 3
        // themselves.
        settings().Meet_meettype = 1;
        services().divisions.append({2, "V", "Varsity"});
        services().divisions.append({5, "Y", "Youth"});
    }
    // Meet_class, open_senior_none and under_eventname are overwritten on every call. A test must
    // set them in its TitleCase, as a value put into settings() beforehand would be lost.
    QString title(const TitleCase& c, int division = 0)
    {
        settings().Meet_class = c.meetClass;
        settings().open_senior_none = c.openSeniorNone;
        settings().under_eventname = c.underEventname;
        // shortAge is passed before shortTitle, the reverse of their order in TitleCase. Both are
        // bool, so swapping them would still compile.
        return FormatEventTitle(c.gender, c.distance, c.kind, c.low, c.high, division, c.measure,
                                c.note, c.type, c.indRel, c.legs, c.shortAge, c.shortTitle, c.leaveOut, services());
    }
};

// An age range from 0 becomes "13 & Under", or "Under 14" (one more than the high age) when
// under_eventname is set. A relay's total is divided by its legs: 1600 / 4 gives 4x400, and 440
// yards / 4 gives 4x110. Field events drop the distance, so the long jump reads the same with 0
// and 8.
TEST_P(EventTitleTest, WorkedTitles)
{
    // Whole thousands shorten to "8k" only for types C and R: 5000 with a blank type stays "5000
    // Meter", and so does 2500 with type R. In class 6 a title with an age group starts with a
    // blank and a letter joined to the age, as in " M40", and some hurdle distances turn into
    // Short or Long Hurdles. A note of one blank adds nothing, not even a trailing space.
    const TitleCase cases[] = {
        {"Boys 1600 Meter Run", "B", 1600, "B"},
        {"Girls 11-12 100 Yard Dash", "G", 100, "A", 11, 12, "E"},
        {"Boys 13 & Under 200 Meter Dash", "B", 200, "A", 0, 13},
        {"Boys Under 14 200 Meter Dash", "B", 200, "A", 0, 13, "M", " ", 0, false, false, 1, "N", true},
        {"Boys 13&U 200 Meter Dash", "B", 200, "A", 0, 13, "M", " ", 0, false, true},
        {"Boys U14 200 Meter Dash", "B", 200, "A", 0, 13, "M", " ", 0, false, true, 1, "N", true},
        {"Boys 12 Year Olds 100 Meter Dash", "B", 100, "A", 12, 12},
        {"Men 40+ 100 Meter Dash", "M", 100, "A", 40, 109},
        {"Women Senior 400 Meter Hurdles", "W", 400, "E", 0, 109, "M", " ", 0, false, false, 1, "S"},
        {"Women Open 400 Meter Hurdles", "W", 400, "E", 0, 109, "M", " ", 0, false, false, 1, "O"},
        {"Women 4x400 Meter Relay", "W", 1600, "W", 0, 109, "M", " ", 4},
        {"Men 4x110 Yard Relay", "M", 440, "W", 0, 109, "E", " ", 4},
        {"Men 4x1 Mile Relay", "M", 4, "W", 0, 109, "M", " ", 4},
        {"Men 4x1 Mile Relay", "M", 4, "W", 0, 109, "M", " ", 4, true},
        {"Men 1 Mile Race Walk", "M", 1, "D"},
        {"Men 1 Mile Walk", "M", 1, "D", 0, 109, "M", " ", 0, true},
        {"Men 3000 Meter Race Walk", "M", 3000, "D"},
        {"Men Long Jump", "M", 0, "M"},
        {"Men Long Jump", "M", 8, "M"},
        {"Men LJ", "M", 0, "M", 0, 109, "M", " ", 0, true},
        {"Men Shot Put Relay", "M", 0, "R", 0, 109, "M", "F"},
        {"Women High Jump Jump Off", "W", 0, "K", 0, 109, "M", "J"},
        {"Men 8k Run CC", "M", 8000, "B", 0, 109, "M", "C"},
        {"Men 8k CC", "M", 8000, "B", 0, 109, "M", "C", 0, true},
        {"Mixed 5k Run RR", "X", 5000, "B", 0, 109, "M", "R"},
        {"Mixed 5000 Meter Run", "X", 5000, "B"},
        {"Mixed 2500 Meter Run RR", "X", 2500, "B", 0, 109, "M", "R"},
        {"Boys 100m", "B", 100, "A", 0, 109, "M", " ", 0, true},
        {"Boys 1600y", "B", 1600, "B", 0, 109, "E", " ", 0, true},
        {"Boys 110m Hurdles", "B", 110, "E", 0, 109, "M", " ", 0, true},
        {"Men 1 Mile Run", "M", 1, "C"},
        {" M40 100 Meter Dash", "M", 100, "A", 40, 44, "M", " ", 0, false, false, 6},
        {" W50 Short Hurdles", "W", 80, "E", 50, 54, "M", " ", 0, false, false, 6},
        {" M60 Long Hurdles", "M", 300, "E", 60, 64, "M", " ", 0, false, false, 6},
        {" M30-39 100 Meter Dash", "M", 100, "A", 30, 39, "M", " ", 0, false, false, 6},
        {"Men Short Hurdles", "M", 100, "E", 0, 109, "M", " ", 0, false, false, 6},
        {"Boys 100 Meter Dash Fast heat", "B", 100, "A", 0, 109, "M", " ", 0, false, false, 1, "N", false, "Fast heat"},
        {"Boys 100 Meter Dash", "B", 100, "A", 0, 109, "M", " ", 0, false, false, 1, "N", false, " "},
        {" 100 Meter Dash", "B", 100, "A", 0, 109, "M", " ", 0, false, false, 1, "N", false, "", true},
        {" High Jump", "B", 0, "K", 0, 109, "M", " ", 0, false, false, 1, "N", false, "", true},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(title(c), QString::fromLatin1(c.expected)) << c.expected;
}

TEST_P(EventTitleTest, NumbersUseTheSeparatorInUse)
{
    // The expected text is left empty because it depends on the separator and is passed to local()
    // instead.
    TitleCase walk{"", "M", 1.5f, "D"};
    EXPECT_EQ(title(walk), local("Men 1.5 Mile Race Walk"));
    TitleCase relay{"", "W", 1000, "W", 0, 109, "M", " ", 3};
    // 1000 / 3 does not come out even and is shown with four decimals, 333.3333.
    EXPECT_EQ(title(relay), local("Women 3x333.3333 Meter Relay"));
}

TEST_P(EventTitleTest, RelaysAndMileRelaysByDistance)
{
    // 159 and 160 lie on either side of a limit. The smaller total is taken as miles, 159 / 3 = 53
    // miles a leg, and the larger as metres, 160 / 4 = 40.
    TitleCase mile{"", "M", 159, "W", 0, 109, "M", " ", 3};
    EXPECT_EQ(title(mile), "Men 3x53 Mile Relay");
    TitleCase metric{"", "M", 160, "W", 0, 109, "M", " ", 4};
    EXPECT_EQ(title(metric), "Men 4x40 Meter Relay");
    // With this meet kind the same 159 is read as metres, so the mile rule does not apply. The
    // letter is put back before the next case.
    settings().MeetKindLetter = "W";
    EXPECT_EQ(title(mile), "Men 3x53 Meter Relay");
    settings().MeetKindLetter = "T";
    // With 0 legs there is nothing to divide by, and the whole distance is printed without a leg
    // count.
    TitleCase noLegs{"", "M", 1600, "W"};
    EXPECT_EQ(title(noLegs), "Men 1600 Meter Relay");
}

TEST_P(EventTitleTest, ARelayOfARunningKindIsTitledAsARelay)
{
    struct Case {
        const char* expected;
        const char* kind;
        float distance;
        bool shortTitle;
    } cases[] = {
        {"Men 4x100 Meter Relay", "A", 400, false},  {"Men 4x400 Meter Relay", "B", 1600, false},
        {"Men 4x100m Relay", "A", 400, true},        {"Men 4x1 Mile Relay", "C", 4, false},
        {"Men 4x110 Meter Relay", "E", 440, false},
    };
    for (const Case& c : cases) {
        TitleCase relay{"", "M", c.distance, c.kind, 0, 109, "M", " ", 4, c.shortTitle};
        // This flag alone makes the relay. The kind still affects the unit, since a total of 4
        // with kind C reads as 4x1 Mile, but its own word (Dash, Run, Hurdles) gives way to Relay.
        relay.indRel = "R";
        EXPECT_EQ(title(relay), QString::fromLatin1(c.expected)) << c.expected;
    }
    // A field relay and a road race keep their kind: they are individual events with a count.
    TitleCase road{"", "X", 5000, "B", 0, 109, "M", "R", 5};
    EXPECT_EQ(title(road), "Mixed 5k Run RR");
    // Three legs with the default "I" are ignored, so 400 is not divided.
    TitleCase dash{"", "M", 400, "A", 0, 109, "M", " ", 3};
    EXPECT_EQ(title(dash), "Men 400 Meter Dash");
}

TEST_P(EventTitleTest, DivisionsFollowTheDivisionScheme)
{
    TitleCase dash{"", "B", 100, "A"};
    // Types 2 and 3 both append the division, as its long name in a full title and its
    // abbreviation in a short one. Division 0 adds nothing.
    settings().Meet_meettype = 3;
    EXPECT_EQ(title(dash, 2), "Boys 100 Meter Dash Varsity");
    TitleCase shortDash{"", "B", 100, "A", 0, 109, "M", " ", 0, true};
    EXPECT_EQ(title(shortDash, 2), "Boys 100m V");
    EXPECT_EQ(title(dash, 0), "Boys 100 Meter Dash");
    settings().Meet_meettype = 2;
    EXPECT_EQ(title(dash, 7), "Boys 100 Meter Dash"); // no such division: only trimmed
    EXPECT_EQ(title(dash, 0), "Boys 100 Meter Dash");
    TitleCase leaveOut{"", "B", 100, "A", 0, 109, "M", " ", 0, false, false, 1, "N", false, "", true};
    // With gender left out and a division added, the title has no leading blank. In WorkedTitles,
    // where the meet type adds no division, the same option leaves one.
    EXPECT_EQ(title(leaveOut, 2), "100 Meter Dash Varsity");

    settings().Meet_meettype = 2;
    // With this switch, meet type 2 and class 3, the title ends with division and gender instead
    // of opening with the gender. Back on type 1 the usual order returns even though the switch is
    // still on.
    settings().usedivision_birthdateranges = true;
    TitleCase youth{"", "G", 100, "A", 0, 109, "M", " ", 0, false, false, 3};
    EXPECT_EQ(title(youth, 5), "100 Meter Dash Youth Girls");
    settings().Meet_meettype = 1;
    EXPECT_EQ(title(youth, 5), "Girls 100 Meter Dash");
}

TEST_P(EventTitleTest, MastersGroupLettersFollowTheGender)
{
    // Girls take the letter W, boys M and mixed X, and a group of 60 to 64 is shown by its low age
    // alone.
    TitleCase girls{"", "G", 110, "E", 60, 64, "M", " ", 0, false, false, 6};
    EXPECT_EQ(title(girls), " W60 110 Meter Hurdles"); // 110 is short for men only
    TitleCase mixed{"", "X", 100, "A", 60, 64, "M", " ", 0, false, false, 6};
    EXPECT_EQ(title(mixed), " X60 100 Meter Dash");
    // The short form changes nothing here: the hurdles keep their class 6 wording and are not
    // written as "110m Hurdles".
    TitleCase shortHurdles{"", "B", 110, "E", 40, 44, "M", " ", 0, true, false, 6};
    EXPECT_EQ(title(shortHurdles), " M40 Short Hurdles");
}

TEST_P(EventTitleTest, AgeGroups)
{
    struct Case {
        int low;
        int high;
        bool shortForm;
        bool under;
        int meetClass;
        const char* osn;
        const char* expected;
    };
    // Class 6 shortens 40-44 to "40" but keeps 25-29 as a range. An upper age of exactly 109 means
    // no limit and gives "40+", while 120 gives no text at all. The under form adds one to the
    // high age, so 0 to 0 becomes "Under 1".
    const Case cases[] = {
        {12, 12, false, false, 1, "N", "12 Year Olds"},
        {12, 12, true, false, 1, "N", "12"},
        {11, 12, false, false, 1, "N", "11-12"},
        {40, 44, false, false, 6, "N", "40"},
        {40, 44, false, false, 1, "N", "40-44"},
        {25, 29, false, false, 6, "N", "25-29"},
        {0, 109, false, false, 1, "S", "Senior"},
        {0, 109, false, false, 1, "O", "Open"},
        {0, 109, false, false, 1, "N", ""},
        {0, 13, false, true, 1, "N", "Under 14"},
        {0, 13, true, true, 1, "N", "U14"},
        {0, 13, false, false, 1, "N", "13 & Under"},
        {0, 13, true, false, 1, "N", "13&U"},
        {0, 0, false, true, 1, "N", "Under 1"},
        {0, 0, false, false, 1, "N", "0 & Under"},
        {40, 109, true, false, 1, "N", "40+"},
        {40, 120, false, false, 1, "N", ""},
    };
    for (const Case& c : cases) {
        // All three settings are written for each case, otherwise a case would inherit them from
        // the one before.
        settings().under_eventname = c.under;
        settings().Meet_class = c.meetClass;
        settings().open_senior_none = c.osn;
        EXPECT_EQ(FormatAgeGroup(c.low, c.high, c.shortForm, services()), QString::fromLatin1(c.expected))
            << c.low << "-" << c.high;
    }
}

TEST_P(EventTitleTest, EventNamesGendersAndTheLabelsOfTheLanguage)
{
    EXPECT_EQ(GetEventName("K", services()), "High Jump");
    // Codes are case-sensitive. An unknown or empty code gives one blank, whereas an unknown
    // gender below gives an empty string.
    EXPECT_EQ(GetEventName("k", services()), " ");
    EXPECT_EQ(GetEventName("T", services()), " ");
    EXPECT_EQ(GetEventName("", services()), " ");
    services().setEventName(QLatin1Char('9'), "Octathlon");
    EXPECT_EQ(GetEventName("9", services()), "Octathlon");
    EXPECT_EQ(GetGenderWord("X", services()), "Mixed");
    EXPECT_EQ(GetGenderWord("Q", services()), "");

    // Labels and event names are changed after earlier calls have used them, and the next title
    // must already show the new words.
    services().labels["l_boys"] = "Garcons";
    services().labels["l_meter"] = "Metres";
    services().setEventName(QLatin1Char('A'), "Course");
    TitleCase dash{"", "B", 100, "A"};
    EXPECT_EQ(title(dash), "Garcons 100 Metres Course");
}

TEST_P(EventTitleTest, RoundsStatusAndFinalsTexts)
{
    EXPECT_EQ(GetRoundsFormatText(1, false), "Timed Finals");
    EXPECT_EQ(GetRoundsFormatText(3, true), "P/S/F");
    EXPECT_EQ(GetRoundsFormatText(4, false), "Prelims/Qtrs/Semis/Finals");
    EXPECT_EQ(GetRoundsFormatText(5, true), "Unknown");

    struct Case {
        const char* status;
        int rounds;
        bool shortForm;
        bool plain;
        const char* expected;
    };
    // Digits stand for a seeded round and letters for a finished one, counted from the first: "2"
    // and "B" mean the second. The number of rounds then names it, so "2" is Finals of two, Semis
    // of three and Qtrs of four. A second round of one, or a third of two, is Unknown. The plain
    // flag drops the round's name for a single-round event in the long form only; the short form
    // keeps "F - Seeded".
    const Case cases[] = {
        {"U", 3, false, false, "Unseeded"},   {"1", 1, false, false, "Finals Seeded"},
        {"1", 1, false, true, "Seeded"},      {"1", 1, true, true, "F - Seeded"},
        {"1", 2, false, false, "Prelims Seeded"}, {"A", 1, false, true, "Done"},
        {"A", 3, true, false, "P - Done"},    {"2", 2, false, false, "Finals Seeded"},
        {"2", 3, false, false, "Semis Seeded"}, {"2", 4, true, false, "Q - Seeded"},
        {"B", 4, false, false, "Qtrs Done"},  {"2", 1, false, false, "Unknown"},
        {"3", 3, false, false, "Finals Seeded"}, {"C", 4, true, false, "S - Done"},
        {"3", 2, false, false, "Unknown"},    {"4", 2, false, false, "Finals Seeded"},
        {"D", 4, true, false, "F - Done"},    {"S", 1, false, false, "Scored"},
        {"Z", 1, false, false, "Unknown"},    {"1", 0, false, false, "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetEventStatusText(c.status, c.rounds, c.shortForm, c.plain), QString::fromLatin1(c.expected))
            << c.status << " " << c.rounds;

    // The "M" of a combined event is decided first, then a single round, which reads differently
    // for track and field. Only with more rounds does the last argument count the finals, with a
    // plural from 2 on. D also adds the scored preliminaries.
    EXPECT_EQ(GetFinalsSetupText("A", 2, "M", 1), "Not Applicable");
    EXPECT_EQ(GetFinalsSetupText("A", 1, "T", 1), "Timed Finals");
    EXPECT_EQ(GetFinalsSetupText("A", 1, "F", 1), "Finals Only");
    EXPECT_EQ(GetFinalsSetupText("A", 2, "T", 1), "1 Final");
    EXPECT_EQ(GetFinalsSetupText("B", 2, "F", 2), "2 Finals");
    EXPECT_EQ(GetFinalsSetupText("C", 2, "T", 3), "3 Finals");
    EXPECT_EQ(GetFinalsSetupText("D", 3, "T", 1), "1 Final, Score Prelims");
    EXPECT_EQ(GetFinalsSetupText("E", 3, "T", 1), "Unknown");
}

// The TEST_P bodies above run only through this instantiation, so the line must stay and name the
// same fixture.
VELMORA_WITH_BOTH_SEPARATORS(EventTitleTest);

} // namespace
} // namespace velmora::test
