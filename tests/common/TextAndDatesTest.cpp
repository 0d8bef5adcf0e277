/*
 * Checks the free text and date helpers against inputs with known results, mostly as a local table
 * walked by one loop whose failure message shows the input. The text tests call the helpers
 * directly and share no state. The date tests use a fixture whose formats object tells the helpers
 * the field order and separator, so a test sets these before it formats, reads or validates a
 * date. Validation reports through the fixture's prompt, which keeps its messages until it is
 * cleared. Clock times are checked in both directions, from seconds to text and back.
 */
#include "CommonTest.h"

#include "common/DatesAndTimes.h"
#include "common/RoundCounts.h"
#include "common/TextHelpers.h"

#include <QLocale>

#include <cmath>

using namespace velmora::common;

namespace velmora::test {
namespace {

// Fields are numbered from 1: slot 0 of the list stays empty and the count leaves it out, so
// "a,b,c" gives a count of 3 and a list of 4. Quotes do not protect a delimiter between them:
// x;"a;b";y splits into four fields, and dropQuotes decides just whether the quote characters
// stay. Empty fields are kept, also at either end, and so are blanks, tabs and carriage returns
// inside a field.
TEST(TextHelpersTest, SplitDelimitedLine)
{
    struct Case {
        QString line;
        QString delimiter;
        bool dropQuotes;
        QStringList fields; // from field 1
    };
    const QString q = QStringLiteral("\"");
    // The delimiter counts as a single character, matched with case. A delimiter of two commas
    // leaves "a,,b" whole, as an empty delimiter leaves "a,b", while splitting "aAb" at "a" yields
    // an empty field and "Ab".
    const Case cases[] = {
        {QStringLiteral("a,b,c"), QStringLiteral(","), false, {"a", "b", "c"}},
        {QStringLiteral("a,,b"), QStringLiteral(","), false, {"a", "", "b"}},
        {QStringLiteral("a,b,"), QStringLiteral(","), false, {"a", "b", ""}},
        {QStringLiteral(",a"), QStringLiteral(","), false, {"", "a"}},
        {QString(), QStringLiteral(","), false, {""}},
        {"x;" + q + "a;b" + q + ";y", QStringLiteral(";"), true, {"x", "a", "b", "y"}},
        {"x;" + q + "a;b" + q + ";y", QStringLiteral(";"), false, {"x", q + "a", "b" + q, "y"}},
        {q + "Mile Run" + q + ";x", QStringLiteral(";"), true, {"Mile Run", "x"}},
        {QStringLiteral("a,,b"), QStringLiteral(",,"), false, {"a,,b"}},
        {QStringLiteral("a,b"), QString(), false, {"a,b"}},
        {QStringLiteral(" a , b "), QStringLiteral(","), false, {" a ", " b "}},
        {QStringLiteral("a\tb\r,c"), QStringLiteral(","), false, {"a\tb\r", "c"}},
        {QStringLiteral("aAb"), QStringLiteral("a"), false, {"", "Ab"}},
    };
    for (const Case& c : cases) {
        // Stale values go in so that a helper that appended to the list, or left the count
        // untouched, would fail.
        QStringList fields{QStringLiteral("old")};
        int count = -1;
        ASSERT_TRUE(SplitDelimitedLine(c.line, fields, count, c.delimiter, c.dropQuotes)) << qPrintable(c.line);
        EXPECT_EQ(count, c.fields.size()) << qPrintable(c.line);
        // A wrong size ends the test here, because the next check indexes slot 0 directly.
        ASSERT_EQ(fields.size(), c.fields.size() + 1) << qPrintable(c.line);
        EXPECT_TRUE(fields[0].isEmpty());
        EXPECT_EQ(fields.mid(1), c.fields) << qPrintable(c.line);
    }
    QStringList fields;
    int count = 0;
    // A line of 32767 characters passes and one more is refused. The number of fields is limited
    // as well: 32767 commas are within the length but would make 32768 fields, so that line is
    // refused too.
    EXPECT_TRUE(SplitDelimitedLine(QString(32767, QLatin1Char('x')), fields, count, QStringLiteral(","), false));
    EXPECT_FALSE(SplitDelimitedLine(QString(32768, QLatin1Char('x')), fields, count, QStringLiteral(","), false));
    EXPECT_FALSE(SplitDelimitedLine(QString(32767, QLatin1Char(',')), fields, count, QStringLiteral(","), false));
}

// The ordinal of a semi-final or final depends on how many rounds the event has: S is rounds minus
// one (2 of 3, 3 of 4) and F is the number of rounds itself. P is 1 and Q is 2 whatever the count,
// and an unknown letter falls back to 1. Once a sub-event is given, its number replaces all this:
// F of 2 rounds with number 3 gives 3, and number 10 gives 0.
TEST(TextHelpersTest, RoundOrdinal)
{
    struct Case {
        const char* letter;
        int rounds;
        qint32 subEvent;
        int subEventNumber;
        int ordinal;
    };
    const Case cases[] = {
        {"P", 1, 0, 0, 1}, {"P", 4, 0, 0, 1}, {"Q", 4, 0, 0, 2}, {"Q", 1, 0, 0, 2}, {"S", 3, 0, 0, 2},
        {"S", 4, 0, 0, 3}, {"S", 2, 0, 0, 1}, {"F", 1, 0, 0, 1}, {"F", 2, 0, 0, 2}, {"F", 3, 0, 0, 3},
        {"F", 4, 0, 0, 4}, {"X", 4, 0, 0, 1}, {"F", 2, 17, 10, 0}, {"F", 2, 17, 3, 3}, {"P", 1, 17, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundOrdinal(QString::fromLatin1(c.letter), c.rounds, c.subEvent, c.subEventNumber), c.ordinal)
            << c.letter << c.rounds << ' ' << c.subEvent << ' ' << c.subEventNumber;
}

// The text is trimmed before its length is measured, so " 12 " padded to 5 gets three blanks, not
// one. A text already as long as the width is returned whole, never cut, and a zero or negative
// width just trims. The first character of the pad text is the one repeated: "xy" pads with x.
TEST(TextHelpersTest, PadLeft)
{
    EXPECT_EQ(PadLeft("7", 3, "0"), "007");
    EXPECT_EQ(PadLeft(" 12 ", 5, " "), "   12");
    EXPECT_EQ(PadLeft("ABCDEF", 3, "0"), "ABCDEF");
    EXPECT_EQ(PadLeft("   ", 3, "*"), "***");
    EXPECT_EQ(PadLeft(" 7 ", 0, "0"), "7");
    EXPECT_EQ(PadLeft("7", -2, "0"), "7");
    EXPECT_EQ(PadLeft("7", 3, "xy"), "xx7");
}

// The number called first picks an occurrence from 1, or from the end when negative: in "a-b-c-d",
// 2 and -2 both mean the middle dash. Counting back past the start, as with -9, settles on the
// first occurrence, while 0 or a number past the last changes nothing. A count of -1 replaces from
// there to the end; 0 and -2 replace nothing.
TEST(TextHelpersTest, ReplaceTextChoosesOccurrences)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        int first;
        int count;
        bool caseSensitive;
        const char* expected;
    };
    // Replaced text is not searched again, so turning each "a" of "aa" into "aa" ends at "aaaa"
    // instead of running on. An empty search text leaves the input as it is.
    const Case cases[] = {
        {"a-b-c-d", "-", "+", 2, 1, false, "a-b+c-d"},
        {"a-b-c-d", "-", "+", -1, 1, false, "a-b-c+d"},
        {"a-b-c-d", "-", "+", -2, 1, false, "a-b+c-d"},
        {"a-b-c-d", "-", "+", -9, 1, false, "a+b-c-d"},
        {"a-b-c-d", "-", "+", 1, -1, false, "a+b+c+d"},
        {"a-b-c-d", "-", "+", 2, -1, false, "a-b+c+d"},
        {"a-b-c-d", "-", "+", 1, 2, false, "a+b+c-d"},
        {"a-b-c-d", "-", "", 1, -1, false, "abcd"},
        {"a-b-c-d", "-", "+", 5, 1, false, "a-b-c-d"},
        {"a-b-c-d", "-", "+", 0, 1, false, "a-b-c-d"},
        {"a-b-c-d", "-", "+", 1, 0, false, "a-b-c-d"},
        {"a-b-c-d", "-", "+", 1, -2, false, "a-b-c-d"},
        {"aXbxc", "x", "-", 1, -1, false, "a-b-c"},
        {"aXbxc", "x", "-", 1, -1, true, "aXb-c"},
        {"aa", "a", "aa", 1, -1, false, "aaaa"},
        {"", "a", "b", 1, -1, false, ""},
        {"abc", "", "b", 1, -1, false, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.find, c.replacement, c.first, c.count, c.caseSensitive),
                  QString::fromLatin1(c.expected))
            << c.text << " " << c.first << "/" << c.count;
}

TEST(TextHelpersTest, CountsQuotesAndSmallTexts)
{
    // Matches do not overlap: "aaaa" holds "aa" at the first and third character, which makes 2,
    // not 3.
    EXPECT_EQ(CountOccurrences("aaaa", "aa", true), 2);
    EXPECT_EQ(CountOccurrences("aAaA", "aa", false), 2);
    EXPECT_EQ(CountOccurrences("aAaA", "aa", true), 0);
    EXPECT_EQ(CountOccurrences("abc", "", true), 0);

    EXPECT_EQ(DoubleQuotes(QStringLiteral("O'Neil"), "'"), "O''Neil");
    EXPECT_EQ(DoubleQuotes(QStringLiteral("Smith"), "'"), "Smith");
    // Null stays null through both forms of the call, so a missing value does not turn into an
    // empty text.
    EXPECT_TRUE(DoubleQuotes(QString(), "'").isNull());
    EXPECT_TRUE(DoubleQuotes(QVariant(), "'").isNull());
    EXPECT_EQ(DoubleQuotes(QVariant(QStringLiteral("a\"b")), "\"").toString(), "a\"\"b");
    // A number is handled through its text: 12012 with each 1 replaced becomes "x20x2".
    EXPECT_EQ(ReplaceInVariant(QVariant(12012), "1", "x").toString(), "x20x2");
    EXPECT_EQ(ReplaceInVariant(QVariant(QStringLiteral("abc")), "", "x").toString(), "abc");

    EXPECT_EQ(AmpersandToAnd("Smith & Jones"), "Smith and Jones");
    EXPECT_EQ(AmpersandToAnd("A&M"), "AandM");

    // Positions count from 1, which leaves 0 free to mean that there is no backslash.
    EXPECT_EQ(LastBackslashPos("C:\\meets\\relays.mdb"), 9);
    EXPECT_EQ(LastBackslashPos("relays.mdb"), 0);
    // Blanks are the characters trimmed. The last blank goes, but the tab before it stays and ends
    // the trimming.
    EXPECT_EQ(TrimText("  a b \t "), "a b \t");
    EXPECT_EQ(TrimText("   "), "");
}

// Reads as much of the start as forms a number and ignores the rest; with nothing readable the
// result is 0. The mark decides where reading stops: "2,5" is 2 under a point and 2.5 under a
// comma. An exponent counts when it has digits, so "9e2" is 900, but "1e" falls back to 1.
TEST(TextHelpersTest, LeadingNumberOfATypedText)
{
    const struct {
        const char* text;
        char mark;
        double value;
    } cases[] = {
        {"", '.', 0},        {"abc", '.', 0},      {"  12", '.', 12},      {"12abc", '.', 12},
        {"2.5", '.', 2.5},   {"2,5", '.', 2},      {"2,5", ',', 2.5},      {"12,50", ',', 12.5},
        {"500,01", '.', 500}, {"-3", '.', -3},     {"+4", '.', 4},         {"9e2", '.', 900},
        {"1e", '.', 1},      {"1.2.3", '.', 1.2},  {".5", '.', 0.5},       {"-", '.', 0},
        {"1e-999", '.', 0},  {"7 lanes", '.', 7},  {"-0", '.', 0},         {"123456789012345", '.', 123456789012345.0},
        {"1234567890123456789", '.', 1234567890123456789.0}, {"12e1", '.', 120},   {"3,", ',', 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text), QLatin1Char(c.mark)), c.value) << c.text;
    // Too large an exponent overflows to infinity with its sign kept, whereas one that is too
    // small, "1e-999" above, becomes 0.
    EXPECT_TRUE(std::isinf(LeadingNumber(u"9e999")));
    EXPECT_LT(LeadingNumber(u"-9e999"), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber(u"9e9"), 9e9);
}

// Teens take "th" beyond the first hundred too, as in 112th against 102nd, and a minus sign does
// not affect the suffix.
TEST(TextHelpersTest, Ordinals)
{
    const std::pair<int, const char*> cases[] = {
        {0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
        {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},   {102, "102nd"},
        {112, "112th"}, {213, "213th"}, {311, "311st"}, {-1, "-1st"},   {1000, "1000th"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(FormatOrdinal(n), QString::fromLatin1(text));
}

// GoogleTest builds a new fixture for each test, so formats set in one test do not reach the next.
class DatesTest : public CommonTest {
protected:
    SystemFormats formats;
};

// Counts completed years: someone born on 10 June 1990 is 13 on 9 June 2004 and 14 a day later. A
// birthday on 29 February falls on 1 March in a common year, so a swimmer of 1992 is still 12 on
// 28 February 2005.
TEST_F(DatesTest, AgeOnDate)
{
    struct Case {
        QDate birth;
        QDate asOf;
        int age;
    };
    const Case cases[] = {
        {QDate(1990, 6, 10), QDate(2004, 6, 9), 13},
        {QDate(1990, 6, 10), QDate(2004, 6, 10), 14},
        {QDate(1992, 2, 29), QDate(2005, 2, 28), 12},
        {QDate(1992, 2, 29), QDate(2005, 3, 1), 13},
        {QDate(1992, 2, 29), QDate(2004, 2, 29), 12},
        {QDate(2000, 12, 31), QDate(2001, 1, 1), 0},
    };
    for (const Case& c : cases) {
        // The helper takes this date by reference and can write to it, so it gets a copy of the
        // constant table entry. A valid date must come back unchanged.
        QDate asOf = c.asOf;
        EXPECT_EQ(AgeOnDate(c.birth, asOf), c.age) << c.birth.toString().toStdString();
        EXPECT_EQ(asOf, c.asOf);
    }
    // An invalid date stands for today, and the helper writes today's date back into the caller's
    // variable.
    QDate none;
    const QDate birth = QDate::currentDate().addYears(-20);
    EXPECT_EQ(AgeOnDate(birth, none), 20);
    EXPECT_EQ(none, QDate::currentDate());
}

// The order codes are 1 for month first, 2 for day first and 3 for year first, taken with the
// separator from the locale's short date format. The later tests set the same codes by hand.
TEST_F(DatesTest, OrderAndSeparatorComeFromTheShortDate)
{
    EXPECT_EQ(DetectDateOrder(QLocale(QLocale::English, QLocale::UnitedStates)), 1);
    EXPECT_EQ(DetectDateSeparator(QLocale(QLocale::English, QLocale::UnitedStates)), "/");
    EXPECT_EQ(DetectDateOrder(QLocale(QLocale::German, QLocale::Germany)), 2);
    EXPECT_EQ(DetectDateSeparator(QLocale(QLocale::German, QLocale::Germany)), ".");
    EXPECT_EQ(DetectDateOrder(QLocale(QLocale::Swedish, QLocale::Sweden)), 3);
    EXPECT_EQ(DetectDateSeparator(QLocale(QLocale::Swedish, QLocale::Sweden)), "-");
    const SystemFormats swedish = systemFormatsOf(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(swedish.dateOrder, 3);
    EXPECT_EQ(swedish.dateSeparator, "-");
    // Swedish writes a decimal comma, so the point flag is off.
    EXPECT_FALSE(swedish.decimalPoint);
}

// An empty text becomes a blank mask with the widths of the order in use, 2/2/4 or 4-2-2, so that
// it lines up with real dates. A text that cannot be read gives an empty string instead of the
// mask. Year-first input is understood under month-first order as well, and day and month are
// padded to two digits.
TEST_F(DatesTest, FixedWidthDateTexts)
{
    formats.dateOrder = 1;
    formats.dateSeparator = "/";
    EXPECT_EQ(FormatDateText("", formats), "  /  /    ");
    EXPECT_EQ(FormatDateText("5/1/2004", formats), "05/01/2004");
    EXPECT_EQ(FormatDateText("2004-05-01", formats), "05/01/2004");
    EXPECT_EQ(FormatDateText("12/25/99", formats), "12/25/1999");
    EXPECT_EQ(FormatDateText("not a date", formats), "");
    EXPECT_EQ(DateToText(QDate(2004, 3, 5), formats), "3/5/2004");

    formats.dateOrder = 2;
    formats.dateSeparator = ".";
    EXPECT_EQ(FormatDateText("1.5.2004", formats), "01.05.2004");
    EXPECT_EQ(DateToText(QDate(2004, 3, 5), formats), "3.5.2004");

    formats.dateOrder = 3;
    formats.dateSeparator = "-";
    EXPECT_EQ(FormatDateText("", formats), "    -  -  ");
    EXPECT_EQ(FormatDateText("2004-05-01", formats), "2004-05-01");

    // Without a separator the mask is just the eight blanks of its three parts.
    formats.dateSeparator.clear();
    EXPECT_EQ(FormatDateText("", formats), "        ");
}

// Two-digit years are placed in a century with the border between 29 and 30: 29 is 2029 and 30 is
// 1930. A year typed with three or four digits is taken literally and refused below 100, so 0029
// does not silently become 2029. The year 0100 is the first one accepted.
TEST_F(DatesTest, YearsBelow100AreRefusedNotMovedToAnotherCentury)
{
    // The separator stays a slash for all cases, so the year-first texts also show that dashes are
    // read when they are not the separator in use.
    formats.dateSeparator = "/";
    struct Case {
        int order;
        const char* text;
        QDate date; // invalid when refused
    };
    const Case cases[] = {
        {1, "5/1/0029", QDate()},       {1, "5/1/029", QDate()},          {1, "5/1/0099", QDate()},
        {1, "5/1/0000", QDate()},       {3, "0029-05-01", QDate()},       {3, "029-5-1", QDate()},
        {1, "5/1/29", QDate(2029, 5, 1)}, {1, "5/1/30", QDate(1930, 5, 1)}, {1, "5/1/0100", QDate(100, 5, 1)},
        {1, "5/1/2029", QDate(2029, 5, 1)}, {2, "1/5/0029", QDate()},     {3, "2029-05-01", QDate(2029, 5, 1)},
    };
    for (const Case& c : cases) {
        formats.dateOrder = c.order;
        // Two invalid dates compare equal, which lets one check cover refused and accepted texts.
        EXPECT_EQ(readDateText(c.text, formats), c.date) << c.text;
    }
    formats.dateOrder = 1;
    EXPECT_EQ(FormatDateText("5/1/0029", formats), "");
}

// The two flags are required and quiet. A blank entry fails in either case; required only changes
// the message to "Date required !". Quiet suppresses the message but not the refusal, so a caller
// must go by the result and not by whether something was said.
TEST_F(DatesTest, ValidateDateEntry)
{
    formats.dateOrder = 1;
    formats.dateSeparator = "/";
    EXPECT_TRUE(ValidateDateEntry("5/1/2004", false, false, formats, prompt()));
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_FALSE(ValidateDateEntry("2/30/2004", false, false, formats, prompt()));
    EXPECT_FALSE(ValidateDateEntry("  ", false, false, formats, prompt()));
    EXPECT_EQ(prompt().texts(), QStringList({"Invalid date, please re-enter!", "Invalid date, please re-enter!"}));
    // Messages pile up in the prompt, so the two expected above must go before silence can be
    // checked.
    prompt().clear();
    EXPECT_FALSE(ValidateDateEntry("  ", false, true, formats, prompt()));
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_FALSE(ValidateDateEntry(" ", true, false, formats, prompt()));
    EXPECT_EQ(prompt().texts(), QStringList({"Date required !"}));
}

// On a screen with several dates the message starts as ever and then names the box and what it holds.
TEST_F(DatesTest, ValidateDateEntryNamesTheBox)
{
    formats.dateOrder = 1;
    formats.dateSeparator = "/";
    // The name and the entry follow the standard message after a carriage return. The entry is
    // shown trimmed and in quotes, and a blank one appears as (empty).
    const struct {
        const char* typed;
        bool quiet;
        QStringList said;
    } cases[] = {
        {"2/30/2004", false, {"Invalid date, please re-enter!\rEnd Date: \"2/30/2004\""}},
        {" 13/45/2004 ", false, {"Invalid date, please re-enter!\rEnd Date: \"13/45/2004\""}},
        {"   ", false, {"Invalid date, please re-enter!\rEnd Date: (empty)"}},
        {"2/30/2004", true, {}},
        {"2/28/2004", false, {}},
    };
    for (const auto& c : cases) {
        prompt().clear();
        // The expected result is derived from the table: accepted means no message and not quiet.
        // This holds because the quiet case has a bad date; a quiet case with a good date would
        // need a column of its own.
        EXPECT_EQ(ValidateDateEntry(c.typed, false, c.quiet, formats, prompt(), "End Date"), c.said.isEmpty() && !c.quiet)
            << c.typed;
        EXPECT_EQ(prompt().texts(), c.said) << c.typed;
    }
    // Without a box name the message stays bare and the entry is left out.
    EXPECT_EQ(InvalidDateMessage(QString(), "x"), "Invalid date, please re-enter!");
}

// Seconds are rounded up to the next minute: 3601 shows as 01:01 and 3599 as 01:00. One day is
// taken off from 24 hours on, so 37 hours reads 01:00 PM, but 48 hours is beyond that and comes
// out as "48:00 " with no half of the day. Military form keeps hour 13 and still carries the PM.
TEST_F(DatesTest, ClockTimes)
{
    struct Case {
        int seconds;
        bool military;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "12:00 AM"},        {3601, false, "01:01 AM"},    {3599, false, "01:00 AM"},
        {12 * 3600, false, "12:00 PM"}, {13 * 3600, false, "01:00 PM"}, {13 * 3600, true, "13:00 PM"},
        {24 * 3600, false, "12:00 AM"}, {37 * 3600, false, "01:00 PM"}, {37 * 3600, true, "13:00 PM"},
        {48 * 3600, false, "48:00 "},  {34200, false, "09:30 AM"},   {45000, false, "12:30 PM"},
        {49500, true, "13:45 PM"},     {22 * 3600 + 600, false, "10:10 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTimeOfDay(c.seconds, c.military), QString::fromLatin1(c.text)) << c.seconds;
    }
}

// The flag matters for hours up to 12: 12:15 in the morning is 900 seconds, and 7:30 in the
// afternoon gains twelve hours to make 70200. From 13 on the hour speaks for itself, so 13:45 is
// 49500 either way. Unreadable digits count as zero before the flag applies, which is why "ab:cd"
// in the afternoon gives 43200, noon.
TEST_F(DatesTest, ClockTimesReadBack)
{
    struct Case {
        const char* text;
        bool morning;
        int seconds;
    };
    const Case cases[] = {
        {"12:15", true, 900},   {"12:15", false, 44100}, {"07:30", false, 70200},
        {"07:30", true, 27000}, {"7:30", true, 27000},   {"7:30", false, 70200},
        {"13:45", false, 49500}, {"13:45", true, 49500}, {"00:05", true, 300},
        {"", true, 0},          {"ab:cd", false, 43200}, {" 9:05", true, 32700},
        {"0930", true, 32400},
        // no clock has these hours: nothing to read, and never a wrapped number
        {"24:00", true, 0},     {"99:99", false, 0},     {"596524:", true, 0},
        {"596524:", false, 0},  {"999999999:59", true, 0}, {"23:59", true, 86340},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeOfDayToSeconds(c.text, c.morning), c.seconds) << c.text << (c.morning ? " AM" : " PM");

    // A start time written and read back unchanged keeps its value.
    for (bool military : {false, true}) {
        // Steps of whole minutes are needed, since the formatter rounds odd seconds up and those
        // would not come back the same. The first five characters are the clock and the last two
        // choose the half of the day, in military form as well.
        for (int s = 0; s < 24 * 3600; s += 15 * 60) {
            const QString text = FormatTimeOfDay(s, military);
            EXPECT_EQ(TimeOfDayToSeconds(text.left(5), text.right(2) == "AM"), s) << text.toStdString();
        }
    }
}

} // namespace
} // namespace velmora::test
