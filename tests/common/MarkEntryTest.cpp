/*
 * Checks how typed text becomes a time, a mark or points, and how packed numbers unfold into
 * seconds or inches. The table tests give a parser one entry at a time, then check its return
 * value, the results it wrote to its reference parameters and the messages recorded by the
 * scripted prompt. That prompt is shared within a test, so it is cleared between rows, and it
 * needs a queued answer before a call that will ask a question. Entries and messages are written
 * with a point and localised for the run, except where the point itself is being tested.
 */
#include "CommonTest.h"

#include "common/Decimal.h"
#include "common/MarkEntry.h"

using namespace velmora::common;
using velmora::ui::Answer;

namespace velmora::test {
namespace {

// Adds nothing to SeparatorTest, but gives these tests a suite name of their own, which the
// instantiation at the end refers to.
class MarkEntryTest : public SeparatorTest {};

// One typed time with everything the parser should report about it. A status of one blank means
// that no status was recognised; it is not the same as an empty text.
struct TimeCase {
    const char* text; // written with a point
    bool statusesAllowed;
    float value;
    bool valid;
    bool hand;
    const char* status;
    const char* message; // written with a point; empty when none is shown
};

// Without a separator the last two digits are hundredths, so 1050 is 10.50 and 12 is 0.12. Digits
// before the point are read in pairs: 105.23 is 1 minute and 5.23 seconds, or 65.23. Seconds above
// 59 are accepted, so 1:75 is 60 plus 75. NT gives status N even when statuses are not allowed,
// whereas a bare N is then accepted with a blank status. A leading X is kept as status even if the
// rest is refused, as in X1:5.23. The message may echo a changed text: 1:5.23 comes back as 1:523.
TEST_P(MarkEntryTest, TypedTimes)
{
    const TimeCase cases[] = {
        {"10.5", false, 10.5f, true, false, " ", ""},
        {"10.", false, 10.0f, true, false, " ", ""},
        {"1050", false, 10.5f, true, false, " ", ""},
        {"12", false, 0.12f, true, false, " ", ""},
        {"1:05", false, 65.0f, true, false, " ", ""},
        {"1:", false, 60.0f, true, false, " ", ""},
        {"1:05:23.45", false, 3923.45f, true, false, " ", ""},
        {"105.23", false, 65.23f, true, false, " ", ""},
        {"1:75", false, 135.0f, true, false, " ", ""},
        {":59.1", false, 59.1f, true, false, " ", ""},
        {" 1 0 . 5 ", false, 10.5f, true, false, " ", ""},
        {"10.5H", false, 10.5f, true, true, " ", ""},
        {"10.5h", false, 10.5f, true, true, " ", ""},
        {"X10.5", false, 10.5f, true, false, "X", ""},
        {"", false, 0, true, false, " ", ""},
        {"NT", false, 0, true, false, "N", ""},
        {"N", false, 0, true, false, " ", ""},
        {"N", true, 0, true, false, "N", ""},
        {"dq", true, 0, true, false, "Q", ""},
        {"SCR", true, 0, true, false, "R", ""},
        {"DNF", true, 0, true, false, "D", ""},
        {"FS", true, 0, true, false, "F", ""},
        {"DNS", true, 0, true, false, "S", ""},
        {"DQ", false, 0, false, false, " ", "Not a valid Time"},
        {"X", false, 0, false, false, " ", "Not a valid Time"},
        {"1:5.23", false, 0, false, false, " ", "1:523 meaning unclear, re-enter, please !"},
        {"10.234", false, 0, false, false, " ", "10.234 meaning unclear, re-enter, please !"},
        {"10.5.1", false, 0, false, false, " ", "10.5.1 meaning unclear, re-enter, please !"},
        {"X1:5.23", false, 0, false, false, "X", "X1:523 meaning unclear, re-enter, please !"},
        {"A10", false, 0, false, false, " ", "A10 meaning unclear, re-enter, please !"},
        {"1:2:3", false, 0, false, false, " ", "1:2:3 meaning unclear, re-enter, please !"},
        // Only hours up to 99 can be stored and typed back; more digits are never cut off.
        {"99:59:59.9", false, 359999.9f, true, false, " ", ""},
        {"99:59:59.98", false, 0, false, false, " ", "Not a valid Time"},
        {"0099:00:00", false, 356400, true, false, " ", ""},
        {"99:59:59.99", false, 0, false, false, " ", "Not a valid Time"},
        {"100:00:00.00", false, 0, false, false, " ", "Not a valid Time"},
        {"1234567890", false, 0, false, false, " ", "Not a valid Time"},
        {"596524:", false, 0, false, false, " ", "Not a valid Time"},
        {"999999999999999999999", false, 0, false, false, " ", "Not a valid Time"},
    };
    for (const TimeCase& c : cases) {
        // Messages from the previous row would otherwise be counted as this row's.
        prompt().clear();
        bool valid = false;
        bool hand = false;
        // Starts out empty while the rows expect at least a blank, so a call that forgets to write
        // the status is noticed.
        QString status;
        // The last bool marks a device time and is false for typed text. The range question
        // depends on check_times, which this test does not switch on, so an entry like 12 passes
        // without one.
        const float value = ParseTimeEntry(local(QString::fromLatin1(c.text)), valid, hand, 100,
                                           status, "A", c.statusesAllowed, true, false, services(), prompt());
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(hand, c.hand);
        EXPECT_EQ(status, QString::fromLatin1(c.status));
        const QStringList shown = prompt().texts();
        // Tests the first character: an empty message text means that the prompt must not have
        // been used at all. Otherwise exactly one message is expected.
        if (*c.message)
            EXPECT_EQ(shown, QStringList{local(QString::fromLatin1(c.message))});
        else
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    }
}

// The texts go in without local(), because a device sends a point whatever the separator of the
// run is. Three decimals are kept and further ones cut, so 10.23456 gives 10.234. Typed by hand,
// 10.234 would be refused as unclear.
TEST_P(MarkEntryTest, DeviceTimesAlwaysUseAPoint)
{
    const std::pair<const char*, float> cases[] = {
        {"10.234", 10.234f}, {"1:05.23", 65.23f}, {"1:02:03.5", 3723.5f}, {"10.23456", 10.234f},
        {"59.9", 59.9f},
    };
    for (const auto& [text, seconds] : cases) {
        bool valid = false;
        bool hand = false;
        QString status;
        EXPECT_FLOAT_EQ(ParseTimeEntry(text, valid, hand, 100, status, "A", false, false, true, services(), prompt()), seconds) << text;
        EXPECT_TRUE(valid) << text;
    }
}

// 12 reads as 0.12 seconds, which is out of range here, so check_times leads to a yes/no question.
// The answer No turns the result into zero and invalid; Yes lets the value through unchanged.
TEST_P(MarkEntryTest, OutOfRangeTimesAreQuestioned)
{
    settings().check_times = true;
    bool valid = false;
    bool hand = false;
    QString status;
    // The answer has to be waiting before the parser is called, since the question is asked and
    // answered inside that call.
    prompt().queueAnswer(Answer::No);
    EXPECT_EQ(ParseTimeEntry("12", valid, hand, 100, status, "A", false, true, false, services(), prompt()), 0.0f);
    EXPECT_FALSE(valid);
    // ASSERT stops the test here if nothing was shown, because the next check reads the first
    // entry of the list.
    ASSERT_EQ(prompt().shown().size(), 1); // the range question, and no message after it
    EXPECT_EQ(prompt().shown().first().kind, ui::ScriptedPrompt::Kind::YesNo);

    prompt().queueAnswer(Answer::Yes);
    EXPECT_FLOAT_EQ(ParseTimeEntry("12", valid, hand, 100, status, "A", false, true, false, services(), prompt()), 0.12f);
    EXPECT_TRUE(valid);

    // Device times are not checked.
    prompt().clear();
    // No answer is queued: a device time of the same 0.12 seconds must pass without a question.
    EXPECT_FLOAT_EQ(ParseTimeEntry("0.12", valid, hand, 100, status, "A", false, true, true, services(), prompt()), 0.12f);
    EXPECT_TRUE(prompt().shown().isEmpty());
}

// One typed mark with its expected results. The measure appears twice because the parser receives
// the current one and may replace it according to what was typed. MarkDisplayTest.cpp has a
// different struct of this name; the unnamed namespaces keep them apart as long as the two are
// compiled separately.
struct MarkCase {
    const char* text; // written with a point
    const char* measureIn;
    const char* code;
    bool statusesAllowed;
    bool passAllowed;
    float value;
    const char* measureOut;
    bool valid;
    const char* status;
    const char* message;
};

// What is typed can override the measure: a trailing M makes the mark metric, and a dash or foot
// sign makes it English, so 7-5 entered as metric gives 7 times 12 plus 5, or 89 inches. Both
// together, as in 7-5M, are refused. In metric, digits without a point end in hundredths, so 750
// is 7.50. 2005.00 reads as 20 feet 5 inches, but 2005 fails on the inch limit. ND counts as a
// status for code M but not for code K, where it is accepted with a blank status. PASS needs its
// own permission besides the one for statuses.
TEST_P(MarkEntryTest, TypedMarks)
{
    const MarkCase cases[] = {
        {"7.5", "M", "M", false, false, 7.5f, "M", true, " ", ""},
        {"7.5M", "E", "M", false, false, 7.5f, "M", true, " ", ""},
        {"750", "M", "M", false, false, 7.5f, "M", true, " ", ""},
        {"75", "M", "M", false, false, 0.75f, "M", true, " ", ""},
        {".5", "M", "M", false, false, 0.5f, "M", true, " ", ""},
        {"20-5", "E", "M", false, false, 245, "E", true, " ", ""},
        {"20'5.5", "E", "M", false, false, 245.5f, "E", true, " ", ""},
        {"20-5.5\"", "M", "M", false, false, 245.5f, "E", true, " ", ""},
        {"20-.5", "E", "M", false, false, 240.5f, "E", true, " ", ""},
        {"20-", "E", "M", false, false, 240, "E", true, " ", ""},
        {"20-11", "E", "M", false, false, 251, "E", true, " ", ""},
        {"7-5", "M", "M", false, false, 89, "E", true, " ", ""},
        {"2005.00", "E", "M", false, false, 245, "E", true, " ", ""},
        {"X6.10", "M", "M", false, false, 6.1f, "M", true, "X", ""},
        {"20-12", "E", "M", false, false, 0, "E", false, " ", "Inches cannot exceed 11 !"},
        {"2005", "E", "M", false, false, 0, "E", false, " ", "Inches cannot exceed 11 !"},
        {"5-5-5", "E", "M", false, false, 0, "E", false, " ", "Not a valid Mark"},
        {"7-5M", "E", "M", false, false, 0, "M", false, " ", "Not a valid Mark"},
        {"7A5", "M", "M", false, false, 0, "M", false, " ", "Not a valid Mark"},
        {"X", "M", "M", false, false, 0, "M", false, " ", "Not a valid Mark"},
        {"M", "M", "M", false, false, 0, "M", false, " ", "Not a valid Mark"},
        {"7.555", "M", "M", false, false, 0, "M", false, " ", "07.555 meaning unclear, re-enter, please !"},
        {"301", "M", "O", false, false, 3.01f, "M", true, " ", ""},
        {"300.01", "M", "O", false, false, 0, "M", false, " ", "Maximum permitted is 300 meters !"},
        {"1000-0", "E", "O", false, false, 0, "E", false, " ", "Maximum permitted is 999 feet !"},
        {"NH", "M", "K", true, false, 0, "M", true, "N", ""},
        {"N", "M", "L", true, false, 0, "M", true, "N", ""},
        {"ND", "M", "K", true, false, 0, "M", true, " ", ""},
        {"ND", "M", "M", true, false, 0, "M", true, "N", ""},
        {"NH", "M", "M", false, false, 0, "M", true, " ", ""},
        {"PASS", "M", "K", true, true, 0, "M", true, "P", ""},
        {"PASS", "M", "K", true, false, 0, "M", false, " ", "Not a valid Mark"},
        {"FOUL", "M", "M", true, false, 0, "M", true, "F", ""},
        {"FOUL", "M", "M", false, false, 0, "M", false, " ", "Not a valid Mark"},
        {"DNS", "M", "M", true, false, 0, "M", true, "S", ""},
    };
    for (const MarkCase& c : cases) {
        prompt().clear();
        bool valid = false;
        // In and out parameter, so each row needs its own copy. It may be changed even when the
        // entry is refused: 7-5M starts as E and ends as M.
        QString measure = QString::fromLatin1(c.measureIn);
        QString status;
        const float value = ParseMarkEntry(local(QString::fromLatin1(c.text)), valid, measure, 0, status,
                                           QString::fromLatin1(c.code), c.statusesAllowed, true, c.passAllowed, services(), prompt());
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(measure, QString::fromLatin1(c.measureOut));
        EXPECT_EQ(status, QString::fromLatin1(c.status));
        const QStringList shown = prompt().texts();
        if (*c.message)
            EXPECT_EQ(shown, QStringList{local(QString::fromLatin1(c.message))});
        else
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    }
}

// The texts are deliberately not passed through local(), so in the comma run they contain the
// separator that is not the current one. In the point run these are ordinary entries.
TEST_P(MarkEntryTest, APointTypedOnACommaSystemStillMarksTheDecimals)
{
    bool valid = false;
    QString measure = "M";
    QString status;
    EXPECT_FLOAT_EQ(ParseMarkEntry("7.5", valid, measure, 0, status, "M", false, false, false, services(), prompt()), 7.5f);
    EXPECT_TRUE(valid);

    // Times and points too: "10.5" must never read as 1.05 seconds on a comma system.
    bool hand = false;
    EXPECT_FLOAT_EQ(ParseTimeEntry("10.5", valid, hand, 100, status, "A", false, false, false, services(), prompt()), 10.5f);
    EXPECT_TRUE(valid);
    EXPECT_FLOAT_EQ(ParseTimeEntry("1:05.23H", valid, hand, 100, status, "A", false, false, false, services(), prompt()), 65.23f);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(hand);
    // Points are whole numbers, so the decimal is understood and then cut off: 7345.6 gives 7345.
    EXPECT_EQ(ParsePointsEntry("7345.6", valid, status, "1", false, false, formats(), prompt()), 7345);
    EXPECT_TRUE(valid);
}

// Rounding down needs three things together: the setting, a code such as O or Q, and the bool
// after the code, which also allows statuses. 56.43 then becomes 56.42, while 56.44 is already
// even and stays. The third call leaves out the bool and the fourth uses code M, and both keep the
// odd centimetre.
TEST_P(MarkEntryTest, ThrowsRoundDownToAnEvenCentimetreWhenResultsAreTaken)
{
    settings().rounddown_toevencentimeter = true;
    bool valid = false;
    QString measure = "M";
    QString status;
    EXPECT_FLOAT_EQ(ParseMarkEntry(local("56.43"), valid, measure, 0, status, "O", true, false, false, services(), prompt()), 56.42f);
    EXPECT_FLOAT_EQ(ParseMarkEntry(local("56.44"), valid, measure, 0, status, "Q", true, false, false, services(), prompt()), 56.44f);
    EXPECT_FLOAT_EQ(ParseMarkEntry(local("56.43"), valid, measure, 0, status, "O", false, false, false, services(), prompt()), 56.43f);
    EXPECT_FLOAT_EQ(ParseMarkEntry(local("7.43"), valid, measure, 0, status, "M", true, false, false, services(), prompt()), 7.43f);
}

// The same question as for times, here for a mark of 3.51 with code K. After No the parser returns
// zero and invalid, and the single text shows that no further message follows the question.
TEST_P(MarkEntryTest, OutOfRangeMarksAreQuestioned)
{
    settings().check_times = true;
    bool valid = false;
    QString measure = "M";
    QString status;
    prompt().queueAnswer(Answer::No);
    EXPECT_EQ(ParseMarkEntry(local("3.51"), valid, measure, 0, status, "K", false, true, false, services(), prompt()), 0.0f);
    EXPECT_FALSE(valid);
    EXPECT_EQ(prompt().texts().size(), 1);
}

// Decimals are cut, not rounded: 7345.6 gives 7345. NP, N and an empty text are all valid zeros
// with a blank status. Unlike a time, where 10. is accepted, a number ending in its separator is
// refused as unclear. X is kept as status when points follow it, but alone it is not valid.
TEST_P(MarkEntryTest, TypedPoints)
{
    struct PointsCase {
        const char* text;
        qint64 points;
        bool valid;
        const char* status;
        const char* message;
    };
    const PointsCase cases[] = {
        {"7345.6", 7345, true, " ", ""},
        {"7345", 7345, true, " ", ""},
        {"NP", 0, true, " ", ""},
        {"N", 0, true, " ", ""},
        {"", 0, true, " ", ""},
        {"X812", 812, true, "X", ""},
        {"12.", 0, false, " ", "12. meaning unclear, re-enter, please !"},
        {"1.2.3", 0, false, " ", "1.2.3 meaning unclear, re-enter, please !"},
        {"X", 0, false, " ", "Not a valid Points"},
        {"ABC", 0, false, " ", "Not a valid Points"},
    };
    for (const PointsCase& c : cases) {
        prompt().clear();
        bool valid = false;
        QString status;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParsePointsEntry(local(QString::fromLatin1(c.text)), valid, status, "1", false, true, formats(), prompt()), c.points);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(status, QString::fromLatin1(c.status));
        if (*c.message)
            EXPECT_EQ(prompt().texts(), QStringList{local(QString::fromLatin1(c.message))});
        else
            EXPECT_TRUE(prompt().texts().isEmpty());
    }
}

// A packed time holds hours, minutes and seconds in pairs of digits before the point: 10523.45 is
// 1:05:23.45, or 3600 plus 300 plus 23.45 seconds. A packed length holds feet in the hundreds, so
// 2005.5 is 20 feet 5.5 inches, or 245.5. A value below 100, such as 11.25, has no feet and comes
// back unchanged.
TEST_P(MarkEntryTest, PackedNumbers)
{
    EXPECT_EQ(PackedTimeToSeconds(Decimal(10523, 2)).toText(), "65.23");
    EXPECT_EQ(PackedTimeToSeconds(Decimal(17500, 2)).toText(), "135");
    EXPECT_EQ(PackedTimeToSeconds(Decimal(1052345, 2)).toText(), "3923.45");
    EXPECT_EQ(PackedTimeToSeconds(Decimal::fromInt(1000000)).toText(), "0"); // hours above 99 are lost
    EXPECT_FLOAT_EQ(PackedTimeToSeconds(105.23f), 65.23f);
    EXPECT_EQ(FeetInchesToInches(Decimal(20055, 1)).toText(), "245.5");
    EXPECT_FLOAT_EQ(FeetInchesToInches(2005.5f), 245.5f);
    EXPECT_FLOAT_EQ(FeetInchesToInches(11.25f), 11.25f);
}

// Feet are the packed number divided by 100 and rounded towards minus infinity, and the rest is
// inches. For -2005 that is -21 feet and 95 inches: -252 plus 95 gives -157. With the most
// negative value, feet times 100 would no longer fit into 64 bits, so the rest cannot be found by
// simply multiplying back.
TEST_P(MarkEntryTest, HugePackedFeetAndInchesNeverWrap)
{
    const std::pair<Decimal, const char*> cases[] = {
        {Decimal(9223372036854775807, 0), "1106804644422573103"},
        {Decimal(-9223372036854775807, 0), "-1106804644422573015"},
        {Decimal(-9223372036854775807, 2), "-11068046444225694.07"},
        {Decimal(-2005, 0), "-157"},
    };
    for (const auto& [packed, inches] : cases)
        EXPECT_EQ(FeetInchesToInches(packed).toText(), QString::fromLatin1(inches)) << inches;

    // Single values beyond every exact decimal keep their size instead of being clamped.
    const std::pair<float, float> singles[] = {
        {1e30f, 1.2e29f}, {-1e30f, -1.2e29f}, {3.4e38f, 4.08e37f}, {1e19f, 1.2e18f},
    };
    for (const auto& [packed, inches] : singles)
        EXPECT_FLOAT_EQ(FeetInchesToInches(packed), inches) << packed;
}

// Needed for the TEST_P bodies above to run at all, with a point and with a comma.
VELMORA_WITH_BOTH_SEPARATORS(MarkEntryTest);

} // namespace
} // namespace velmora::test
