/*
 * Checks mark and hand-time conversion, then the range checks that ask the user about unlikely
 * entries. The conversion tests run once per decimal separator, because formatted marks depend on
 * it. The range tests use the scripted prompt in place of a user: timeAsks() and markAsks() report
 * whether a question appeared and also check that this agrees with the returned answer. Settings
 * steer both halves, and tests change them between calls.
 */
#include "CommonTest.h"

#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/RangeChecks.h"

using namespace velmora::common;
using velmora::ui::Answer;

namespace velmora::test {
namespace {

class ConversionTest : public SeparatorTest {};

TEST_P(ConversionTest, MarksConvertBetweenMetresAndInches)
{
    struct Case {
        float mark;
        const char* from;
        const char* to;
        const char* code;
        float expected;
    };
    // Equal units return the mark untouched, with no added centimetres or truncation. An empty or
    // unknown unit on either side gives 0, not an error.
    const Case cases[] = {
        {7.50f, "M", "M", "M", 7.50f},
        {245.5f, "E", "E", "M", 245.5f},
        {7.50f, "M", "E", "M", 295.47f},   // (7.505 / 0.0254) truncated
        {2.00f, "M", "E", "K", 78.81f},    // (2.002 / 0.0254)
        {50.00f, "M", "E", "O", 1968.89f}, // (50.01 / 0.0254)
        {20.00f, "M", "E", "A", 787.79f},  // any other code adds 0.01
        {78.81f, "E", "M", "K", 2.00f},    // 2.001774 truncated
        {245.5f, "E", "M", "M", 6.23f},    // 6.2357 truncated
        {7.50f, "", "E", "M", 0},
        {7.50f, "M", "X", "M", 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ConvertMark(c.mark, c.from, c.to, c.code), c.expected)
            << c.mark << " " << c.from << "->" << c.to << " " << c.code;
    // 7.50 m becomes 295.47 inches, which is 24 feet (288) and 7.47 inches; the display cuts that
    // to the quarter inch below, 7.25.
    EXPECT_EQ(FormatMark(ConvertMark(7.5f, "M", "E", "M"), "F", "E", "M", " ", false, false, false, false, services()),
              local("24-07.25"));
}

TEST_P(ConversionTest, HandTimesGetTheAdditionOfTheMeetClass)
{
    struct Case {
        int meetClass;
        bool convert;
        bool hand;
        const char* code;
        float distance;
        float time;
        float expected;
    };
    // Classes 1 and 3 add 0.24 at each running distance listed. Class 4 adds 0.24 at 200 and 220,
    // 0.14 at 400 and 440, and nothing at 1600 or for code W. The last two rows show that both the
    // hand flag and the conversion setting must be on.
    const Case cases[] = {
        {1, true, true, "B", 1600, 300.0f, 300.24f},
        {1, true, true, "A", 100, 10.8f, 11.04f},
        {3, true, true, "W", 400, 45.1f, 45.34f},
        {2, true, true, "K", 0, 2.0f, 2.0f},
        {4, true, true, "B", 1600, 300.0f, 300.0f},
        {4, true, true, "B", 400, 50.0f, 50.14f},
        {4, true, true, "A", 200, 21.5f, 21.74f},
        {4, true, true, "A", 220, 21.5f, 21.74f},
        {4, true, true, "E", 440, 55.0f, 55.14f},
        {4, true, true, "W", 400, 45.1f, 45.1f},
        {6, true, true, "C", 1, 300.0f, 300.0f},
        {1, true, false, "B", 1600, 300.0f, 300.0f},
        {1, false, true, "B", 1600, 300.0f, 300.0f},
    };
    for (const Case& c : cases) {
        settings().Meet_class = c.meetClass;
        settings().converthand_toFAT = c.convert;
        // Sums such as 10.8 + 0.24 are not exact in float, so the comparison allows a few units in
        // the last place.
        EXPECT_FLOAT_EQ(ConvertHandToFat(c.time, c.distance, c.code, c.hand, settings()), c.expected)
            << "class " << c.meetClass << " code " << c.code << " distance " << c.distance;
    }
}

// TEST_P only defines the bodies; this line supplies the two parameter values that make them run.
VELMORA_WITH_BOTH_SEPARATORS(ConversionTest);

class RangeCheckTest : public CommonTest {
protected:
    // Both settings are needed before a time is questioned; with check_times off or another kind
    // letter, the band tests would see no question at all.
    void SetUp() override
    {
        CommonTest::SetUp();
        settings().check_times = true;
        settings().MeetKindLetter = "T";
    }
    // Whether checking the time asks the question (answered No, so asked means refused).
    bool timeAsks(float time, int distance, const char* code)
    {
        // Drops questions from earlier calls, so that shown() reflects this check alone.
        prompt().clear();
        const bool accepted = CheckTimeRange(time, distance, code, settings(), prompt());
        const bool asked = !prompt().shown().isEmpty();
        EXPECT_EQ(accepted, !asked);
        return asked;
    }
    bool markAsks(float mark, const char* code, const char* measure)
    {
        prompt().clear();
        const bool accepted = CheckMarkRange(mark, code, measure, settings(), prompt());
        const bool asked = !prompt().shown().isEmpty();
        EXPECT_EQ(accepted, !asked);
        return asked;
    }
};

TEST_F(RangeCheckTest, TimesOutsideTheBandOfTheDistanceAreQuestioned)
{
    struct Case {
        float time;
        int distance;
        const char* code;
        bool asks;
    };
    // Both limits are inclusive: over 100, 7.00 and 120.00 pass while 6.99 and 120.01 are
    // questioned. The code matters as well as the distance, since 3.5 s passes for distance 1 with
    // code A but 119 s is questioned with code C. A distance of 0 or less is not checked for code
    // A.
    const Case cases[] = {
        {6.99f, 100, "A", true},   {7.00f, 100, "A", false},  {120.00f, 100, "A", false},
        {120.01f, 100, "A", true}, {85.0f, 100, "A", false},  {3.49f, 59, "A", true},
        {3.5f, 1, "A", false},     {45.01f, 60, "A", true},   {239.0f, 1, "C", false},
        {119.0f, 1, "C", true},    {479.0f, 3000, "D", true}, {480.0f, 3000, "D", false},
        {5400.0f, 3000, "D", false}, {5401.0f, 3000, "D", true}, {779.0f, 4, "W", true},
        {780.0f, 4, "W", false},   {19.0f, 400, "W", true},   {20.0f, 400, "W", false},
        {1.0f, 0, "A", false},     {1.0f, -5, "A", false},    {4799.0f, 42195, "B", true},
        {93600.0f, 42195, "B", false},
        // A half marathon over 25000 m (48 minutes to 10 hours), a marathon over 50000 m (1 hr 20
        // minutes to 26 hours), whatever distance the caller passes.
        {4500.0f, 100, "I", false}, {4500.0f, 0, "I", false},   {4500.0f, 21097, "I", false},
        {2879.0f, 100, "I", true},  {36001.0f, 100, "I", true}, {9000.0f, 100, "J", false},
        {9000.0f, 42195, "J", false}, {4799.0f, 100, "J", true}, {4500.0f, 100, "A", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeAsks(c.time, c.distance, c.code), c.asks)
            << c.time << " s over " << c.distance << " code " << c.code;
}

TEST_F(RangeCheckTest, TheQuestionNamesTheRangeAndYesAccepts)
{
    // The answer has to be queued before the check runs, because the prompt is answered during the
    // call.
    prompt().queueAnswer(Answer::Yes);
    EXPECT_TRUE(CheckTimeRange(6.5f, 100, "A", settings(), prompt()));
    // Stops the test if nothing was shown, since first() must not be called on an empty list.
    ASSERT_EQ(prompt().shown().size(), 1);
    EXPECT_EQ(prompt().shown().first().kind, ui::ScriptedPrompt::Kind::YesNo);
    EXPECT_EQ(prompt().lastText(), "Time entered is out of range for this event !\r"
                                   "Range permitted is from 7 seconds to 2:00.00\r"
                                   "Accept the time anyway ?");
    prompt().queueAnswer(Answer::Yes);
    // The limit of 27 feet is 324 inches, so a quarter inch more is enough to bring up the
    // question.
    EXPECT_TRUE(CheckMarkRange(324.25f, "L", "E", settings(), prompt()));
    EXPECT_EQ(prompt().lastText(), "Mark entered is out of range for this event !\r"
                                   "Maximum height is 27 feet\r"
                                   "Accept the Mark anyway ?");
}

TEST_F(RangeCheckTest, MarksAboveTheLimitAreQuestioned)
{
    EXPECT_FALSE(markAsks(3.50f, "K", "M"));
    EXPECT_TRUE(markAsks(3.51f, "K", "M"));
    EXPECT_FALSE(markAsks(324.0f, "L", "E"));
    EXPECT_TRUE(markAsks(324.25f, "L", "E"));
    EXPECT_TRUE(markAsks(30.01f, "R", "M"));
    EXPECT_TRUE(markAsks(4501.0f, "S", "E"));
    // The last three checks cover what is left alone: a code with no mark limit, an unknown
    // measure, and a mark of 0.
    EXPECT_FALSE(markAsks(500.0f, "A", "M"));
    EXPECT_FALSE(markAsks(500.0f, "K", "X"));
    EXPECT_FALSE(markAsks(0.0f, "K", "M"));
}

// The 1.0 s and 9.0 m used throughout lie outside their limits, so a missing question can only
// come from the settings. check_times governs marks too, despite its name. Kind L checks neither,
// while W and S check marks but not times.
TEST_F(RangeCheckTest, MeetKindAndSwitchDecideWhetherToCheck)
{
    settings().check_times = false;
    EXPECT_FALSE(timeAsks(1.0f, 100, "A"));
    EXPECT_FALSE(markAsks(9.0f, "K", "M"));
    settings().check_times = true;
    settings().MeetKindLetter = "L";
    EXPECT_FALSE(timeAsks(1.0f, 100, "A"));
    EXPECT_FALSE(markAsks(9.0f, "K", "M"));
    settings().MeetKindLetter = "W";
    EXPECT_FALSE(timeAsks(1.0f, 100, "A"));
    EXPECT_TRUE(markAsks(9.0f, "K", "M"));
    settings().MeetKindLetter = "S";
    EXPECT_FALSE(timeAsks(1.0f, 100, "A"));
    EXPECT_TRUE(markAsks(9.0f, "K", "M"));
}

} // namespace
} // namespace velmora::test
