/*
 * Checks how stored single-precision marks become display text, and the exact decimal arithmetic
 * that goes with it. Most FormatMark cases are table rows handed to expectAll, which formats each
 * row and compares it with the expected text converted to the separator of the current run.
 * Expected texts can therefore be written once, with a point, although the parameterised tests run
 * with both separators. Settings and format flags belong to the fixture and must be set before the
 * call that should see them. The plain tests at the end cover locale detection and Decimal, and
 * need no fixture.
 */
#include "CommonTest.h"

#include "common/Decimal.h"
#include "common/MarkDisplay.h"

#include <QLocale>

using namespace velmora::common;

namespace velmora::test {
namespace {

// One row of FormatMark input with its expected text. Rows are filled by position, and the four
// neighbouring bools could change places without a compiler complaint, so reordering fields means
// going through every table that uses them.
struct MarkCase {
    float value;
    const char* type;
    const char* measure;
    const char* code;
    const char* status;
    // Drops the fraction of an inch: 1806.6 inches gives 150-06 with the flag and 150-06.50
    // without it.
    bool wholeInch;
    // Rounds a time up to a tenth, with the same result as the next flag: 10.21 gives 10.3 for
    // either.
    bool hand;
    bool tenths;
    // Rounds a time up to a full second, so 10.01 becomes 11.
    bool wholeSeconds;
    const char* expected; // written with a point
};

class FormatMarkTest : public SeparatorTest {
protected:
    // Calls services() anew for each row, so a setting changed at the top of a test applies to all
    // the rows that follow.
    QString format(const MarkCase& c)
    {
        return FormatMark(c.value, QString::fromLatin1(c.type), QString::fromLatin1(c.measure),
                          QString::fromLatin1(c.code), QString::fromLatin1(c.status), c.wholeInch,
                          c.hand, c.tenths, c.wholeSeconds, services());
    }
    // Uses EXPECT rather than ASSERT, so one wrong row does not hide the rows after it. The
    // failure message names value, type, code and status but neither the measure nor the flags;
    // rows that differ just in those can be told apart by their expected text.
    void expectAll(std::initializer_list<MarkCase> cases)
    {
        for (const MarkCase& c : cases)
            EXPECT_EQ(format(c), local(QString::fromLatin1(c.expected)))
                << c.value << " type " << c.type << " code " << c.code << " status '" << c.status << "'";
    }
};

// With a value of zero, the status letter, type and code together choose the word. Status Y reads
// NT for type T, NH for type F with code K or L, ND for type F with code M, and NP for type M.
// Status N gives the same words for T and F but a plain 0 for type M. Status F is the most
// divided: FS, FAIL or FOUL. A blank status stays a single blank and does not become an empty
// text.
TEST_P(FormatMarkTest, ZeroValueShowsTheStatusWord)
{
    expectAll({
        {0, "T", "M", "A", "N", false, false, false, false, "NT"},
        {0, "T", "M", "A", "Y", false, false, false, false, "NT"},
        {0, "F", "M", "K", "Y", false, false, false, false, "NH"},
        {0, "F", "M", "L", "N", false, false, false, false, "NH"},
        {0, "F", "M", "M", "Y", false, false, false, false, "ND"},
        {0, "M", "M", "1", "Y", false, false, false, false, "NP"},
        {0, "M", "M", "1", "N", false, false, false, false, "0"},
        {0, "T", "M", "A", "R", false, false, false, false, "SCR"},
        {0, "F", "M", "M", "Z", false, false, false, false, "SCR"},
        {0, "T", "M", "A", "S", false, false, false, false, "DNS"},
        {0, "T", "M", "A", "Q", false, false, false, false, "DQ"},
        {0, "T", "M", "A", "D", false, false, false, false, "DNF"},
        {0, "T", "M", "A", "F", false, false, false, false, "FS"},
        {0, "F", "M", "K", "F", false, false, false, false, "FAIL"},
        {0, "M", "M", "L", "F", false, false, false, false, "FAIL"},
        {0, "F", "M", "M", "F", false, false, false, false, "FOUL"},
        {0, "F", "M", "M", "P", false, false, false, false, "PASS"},
        {0, "T", "M", "A", " ", false, false, false, false, " "},
        // A status matching no row shows the value as a number.
        {0, "T", "M", "A", "X", false, false, false, false, ""},
        {0, "F", "E", "M", "X", false, false, false, false, " "},
        // A non-zero value is always a number, whatever its status.
        {10.5f, "T", "M", "A", "D", false, false, false, false, "10.50"},
    });
}

// Hundredths are rounded up before the time is split into parts. That order matters for 59.999,
// which becomes 60.00 and must then carry into 1:00.00. 10.231 goes up to 10.24, but 10.23 has to
// stay as it is, so the tiny binary error of a single must not count as a remainder. 3725.5 splits
// into 1 hour, 2 minutes and 5.5 seconds. A negative time gives an empty text.
TEST_P(FormatMarkTest, TimesAreLaidOutInSecondsMinutesOrHours)
{
    expectAll({
        {9.8f, "T", "M", "A", " ", false, false, false, false, "9.80"},
        {10.2f, "T", "M", "A", " ", false, false, false, false, "10.20"},
        {75.5f, "T", "M", "A", " ", false, false, false, false, "1:15.50"},
        {605.1f, "T", "M", "B", " ", false, false, false, false, "10:05.10"},
        {3725.5f, "T", "M", "B", " ", false, false, false, false, "1:02:05.50"},
        {36000, "T", "M", "B", " ", false, false, false, false, "10:00:00.00"},
        {59.999f, "T", "M", "A", " ", false, false, false, false, "1:00.00"},
        {10.231f, "T", "M", "A", " ", false, false, false, false, "10.24"},
        {10.23f, "T", "M", "A", " ", false, false, false, false, "10.23"},
        {-3, "T", "M", "A", " ", false, false, false, false, ""},
    });
}

// The flags also round upwards, and again before the split: 75.5 in whole seconds is 76, shown as
// 1:16, and 59.95 in tenths is 60.0, shown as 1:00.0. A time already on a tenth, such as 10.2, is
// left alone. The digits below the chosen precision disappear from the text instead of being shown
// as zeros.
TEST_P(FormatMarkTest, RoundingFlagsRoundUpAndCut)
{
    expectAll({
        {10.01f, "T", "M", "A", " ", false, false, false, true, "11"},
        {75.5f, "T", "M", "A", " ", false, false, false, true, "1:16"},
        {10.21f, "T", "M", "A", " ", false, false, true, false, "10.3"},
        {10.21f, "T", "M", "A", " ", false, true, false, false, "10.3"},
        {10.2f, "T", "M", "A", " ", false, true, false, false, "10.2"},
        {75.5f, "T", "M", "A", " ", false, true, false, false, "1:15.5"},
        {59.95f, "T", "M", "A", " ", false, true, false, false, "1:00.0"},
    });
}

// With this setting the change to minutes comes at 80 seconds: 79.99 stays in seconds and 80
// becomes 1:20.00. The limit in the field's name is not the one that applies here. Rounding still
// comes first, so 59.999 reads 60.00.
TEST_P(FormatMarkTest, SecondsUpToEightyWhenTheMeetAsks)
{
    settings().under120_asseconds = true;
    expectAll({
        {75.23f, "T", "M", "A", " ", false, false, false, false, "75.23"},
        {59.999f, "T", "M", "A", " ", false, false, false, false, "60.00"},
        {79.99f, "T", "M", "A", " ", false, false, false, false, "79.99"},
        {80, "T", "M", "A", " ", false, false, false, false, "1:20.00"},
    });
}

// Metric marks get at least two decimals and keep a third one if present, as in 7.505m. English
// marks are stored in inches: 245.5 is 20 times 12 plus 5.5, shown as 20-05.50. Inches are cut
// down to a quarter, so 11.9 gives 11.75 and 245.3 gives 20-05.25, and below 12 inches there is no
// feet part. For code O a whole number of inches loses its decimals (1806 gives 150-06), while
// code M keeps them (250 gives 20-10.00). Type M cuts 7345.9 to 7345, and the unknown type Z gives
// an empty text.
TEST_P(FormatMarkTest, FieldMarksInMetresAndFeet)
{
    expectAll({
        {7.5f, "F", "M", "M", " ", false, false, false, false, "7.50m"},
        {12, "F", "M", "R", " ", false, false, false, false, "12.00m"},
        {7.505f, "F", "M", "M", " ", false, false, false, false, "7.505m"},
        {245.5f, "F", "E", "M", " ", false, false, false, false, "20-05.50"},
        {250, "F", "E", "M", " ", false, false, false, false, "20-10.00"},
        {147, "F", "E", "R", " ", false, false, false, false, "12-03.00"},
        {11.9f, "F", "E", "M", " ", false, false, false, false, "11.75"},
        {12, "F", "E", "M", " ", false, false, false, false, "1-00.00"},
        {245.3f, "F", "E", "M", " ", false, false, false, false, "20-05.25"},
        {1806.6f, "F", "E", "Q", " ", true, false, false, false, "150-06"},
        {1806.6f, "F", "E", "Q", " ", false, false, false, false, "150-06.50"},
        {1806, "F", "E", "O", " ", false, false, false, false, "150-06"},
        {7345.9f, "M", "M", "1", " ", false, false, false, false, "7345"},
        {7.5f, "Z", "M", "M", " ", false, false, false, false, ""},
    });
}

// The letter W changes the suffix for codes K and L, which then replace the usual m. Code M keeps
// its m, so the suffix must depend on both the setting and the code.
TEST_P(FormatMarkTest, WheelchairVerticalJumpsTakeTheirOwnLetter)
{
    settings().MeetKindLetter = QStringLiteral("W");
    expectAll({
        {1.5f, "F", "M", "K", " ", false, false, false, false, "1.50K"},
        {3, "F", "M", "L", " ", false, false, false, false, "3.00L"},
        {6, "F", "M", "M", " ", false, false, false, false, "6.00m"},
    });
}

// The first three results are compared with plain literals, not with local(), because an export
// must contain a point even in the comma run.
TEST_P(FormatMarkTest, ExportsWriteAPointWhereTheCommaStands)
{
    formats().exporting = true;
    const QString time = FormatMark(75.5f, "T", "M", "A", " ", false, false, false, false, services());
    const QString metric = FormatMark(7.5f, "F", "M", "M", " ", false, false, false, false, services());
    const QString english = FormatMark(245.5f, "F", "E", "M", " ", false, false, false, false, services());
    EXPECT_EQ(time, "1:15.50");
    EXPECT_EQ(metric, "7.50m");
    EXPECT_EQ(english, "20-05.50");
    // Switching the flag back within the same test shows that it is looked up at each call: the
    // same marks follow the separator of the run again.
    formats().exporting = false;
    EXPECT_EQ(FormatMark(75.5f, "T", "M", "A", " ", false, false, false, false, services()), local("1:15.50"));
    EXPECT_EQ(FormatMark(7.5f, "F", "M", "M", " ", false, false, false, false, services()), local("7.50m"));
}

// FormatMarkWithStatus differs from FormatMark on the same input: status R reads NS instead of
// SCR, and status N gives an empty text where a time would show NT. It receives formats() and no
// settings. Nothing is rounded up to hundredths, so 75.234 stays 1:15.234.
TEST_P(FormatMarkTest, WithStatusHasItsOwnWordsAndNoRounding)
{
    EXPECT_EQ(FormatMarkWithStatus(0, "Y", false, formats()), "NT");
    EXPECT_EQ(FormatMarkWithStatus(0, "Y", true, formats()), "NP");
    EXPECT_EQ(FormatMarkWithStatus(0, "R", false, formats()), "NS");
    EXPECT_EQ(FormatMarkWithStatus(0, "Q", false, formats()), "DQ");
    EXPECT_EQ(FormatMarkWithStatus(0, "D", false, formats()), "DNF");
    EXPECT_EQ(FormatMarkWithStatus(0, " ", false, formats()), " ");
    EXPECT_EQ(FormatMarkWithStatus(0, "N", false, formats()), "");
    // The bool marks a points value, which turns NT into NP above and here keeps 7345 as one
    // number instead of splitting it into hours and minutes.
    EXPECT_EQ(FormatMarkWithStatus(7345, " ", true, formats()), local("7345.00"));
    EXPECT_EQ(FormatMarkWithStatus(10.5f, "D", false, formats()), local("10.50"));
    EXPECT_EQ(FormatMarkWithStatus(75.5f, " ", false, formats()), local("1:15.50"));
    EXPECT_EQ(FormatMarkWithStatus(75.23f, " ", false, formats()), local("1:15.23"));
    EXPECT_EQ(FormatMarkWithStatus(3725.5f, " ", false, formats()), local("1:02:05.50"));
    // Thousandths stay, and the colon still stands before the whole seconds.
    EXPECT_EQ(FormatMarkWithStatus(75.234f, " ", false, formats()), local("1:15.234"));
    EXPECT_EQ(FormatMarkWithStatus(10.234f, " ", false, formats()), local("10.234"));
}

// FormatTwoDecimals and FormatThreeDecimals return just the text to append, not the finished
// number. For two decimals, 12.3 needs 0, 12. needs 00, and 12 needs the separator as well. A text
// that already has enough decimals gets nothing appended and is not shortened.
TEST_P(FormatMarkTest, DecimalSuffixesAndRounding)
{
    EXPECT_EQ(FormatTwoDecimals(local("12.345"), formats()), "");
    EXPECT_EQ(FormatTwoDecimals(local("12.34"), formats()), "");
    EXPECT_EQ(FormatTwoDecimals(local("12.3"), formats()), "0");
    EXPECT_EQ(FormatTwoDecimals(local("12."), formats()), "00");
    EXPECT_EQ(FormatTwoDecimals(QStringLiteral("12"), formats()), local(".00"));
    EXPECT_EQ(FormatTwoDecimals(12.5f, formats()), "0");
    EXPECT_EQ(FormatThreeDecimals(local("12.34"), formats()), "0");
    EXPECT_EQ(FormatThreeDecimals(local("12.3"), formats()), "00");
    EXPECT_EQ(FormatThreeDecimals(local("12."), formats()), "000");
    EXPECT_EQ(FormatThreeDecimals(12.0f, formats()), local(".000"));
    EXPECT_EQ(FormatThreeDecimals(local("1.2345"), formats()), "");

    // Values already on the step must not climb to the next one (10.2 stays 10.2), while 9.95 has
    // to carry into 10.0.
    EXPECT_FLOAT_EQ(RoundUpToTenth(10.25f), 10.3f);
    EXPECT_FLOAT_EQ(RoundUpToTenth(10.2f), 10.2f);
    EXPECT_FLOAT_EQ(RoundUpToTenth(10.21f), 10.3f);
    EXPECT_FLOAT_EQ(RoundUpToTenth(9.95f), 10.0f);
    EXPECT_FLOAT_EQ(RoundUpToHundredth(10.234f), 10.24f);
    EXPECT_FLOAT_EQ(RoundUpToHundredth(10.23f), 10.23f);

    // NormalizeDecimal, unlike the suffix helpers, also shortens: 12.345 is cut to 12.34, not
    // rounded. An empty text becomes 0.00.
    const std::pair<const char*, const char*> normalized[] = {
        {"", "0.00"}, {"0", "0.00"}, {"12", "12.00"}, {"7.5", "7.50"}, {"12.345", "12.34"}, {"3.", "3.00"},
    };
    for (const auto& [in, out] : normalized) {
        // A fresh, changeable copy for each pair, since NormalizeDecimal rewrites its argument in
        // place.
        QString text = local(QString::fromLatin1(in));
        EXPECT_TRUE(NormalizeDecimal(text, formats()));
        EXPECT_EQ(text, local(QString::fromLatin1(out))) << in;
    }
}

// TEST_P bodies run just for the parameters a suite is instantiated with, so without this line
// none of the FormatMarkTest cases would run.
VELMORA_WITH_BOTH_SEPARATORS(FormatMarkTest);

TEST(UsesDecimalPointTest, FollowsTheLocale)
{
    EXPECT_TRUE(UsesDecimalPoint(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(UsesDecimalPoint(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_FALSE(UsesDecimalPoint(QLocale(QLocale::French, QLocale::France)));
    EXPECT_TRUE(UsesDecimalPoint(QLocale::c()));
}

// 10.21 has no exact binary form, so fromSingle has to recover the short decimal text a person
// would expect. Trailing zeros are dropped, and small values are written out in full, without an
// exponent.
TEST(DecimalTest, SingleValuesReadAsTheirSevenDigitText)
{
    const std::pair<float, const char*> cases[] = {
        {10.21f, "10.21"}, {0.1f, "0.1"}, {59.999f, "59.999"}, {0.5f, "0.5"}, {100, "100"},
        {1806.6f, "1806.6"}, {123456.7f, "123456.7"}, {-2.25f, "-2.25"}, {0, "0"}, {1e-4f, "0.0001"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Decimal::fromSingle(value).toText(), QString::fromLatin1(text)) << text;
}

TEST(DecimalTest, ParseKeepsWhatFitsAndRefusesTheRest)
{
    using namespace Qt::StringLiterals;
    // A null pointer marks a text that must be refused. The number without its separator has to
    // fit into 64 bits: 922337203685477580.7 just fits and the same number ending in .8 does not.
    // The range is symmetrical, so the lowest 64-bit integer is refused too. Up to 18 decimals are
    // kept, but zeros at the end do not count, which is why 1 followed by forty zero decimals is
    // accepted.
    const std::pair<QString, const char*> cases[] = {
        {u"1."_s + QString(40, u'0'), "1"},
        {u"12.5"_s + QString(30, u'0'), "12.5"},
        {u"0."_s + QString(30, u'0'), "0"},
        {u"-0."_s + QString(17, u'0') + u"1"_s, "-0.000000000000000001"},
        {QString(30, u'0') + u"7"_s, "7"},
        {u"9223372036854775807"_s, "9223372036854775807"},
        {u"-9223372036854775807"_s, "-9223372036854775807"},
        {u"922337203685477580.7"_s, "922337203685477580.7"},
        // beyond 64 bits, or more decimals than are kept: refused, never clamped or cut
        {u"9223372036854775808"_s, nullptr},
        {u"-9223372036854775808"_s, nullptr},
        {u"99999999999999999999"_s, nullptr},
        {u"1"_s + QString(40, u'0'), nullptr},
        {u"922337203685477580.8"_s, nullptr},
        {u"0."_s + QString(18, u'0') + u"1"_s, nullptr},
        {u"1."_s + QString(40, u'0') + u"1"_s, nullptr},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<Decimal> d = Decimal::parse(text);
        EXPECT_EQ(d.has_value(), expected != nullptr) << text.toStdString();
        // Both sides are checked because a mismatch above does not stop the loop, and reading an
        // empty optional or a null text here would be undefined.
        if (d && expected) {
            EXPECT_EQ(d->toText(), QString::fromLatin1(expected)) << text.toStdString();
        }
    }
}

TEST(DecimalTest, ArithmeticIsExact)
{
    const Decimal a = Decimal::fromSingle(10.21f);
    EXPECT_EQ((a + Decimal(9, 2)).toText(), "10.3");
    EXPECT_EQ((Decimal::fromSingle(10.8f) + Decimal(24, 2)).toText(), "11.04");
    EXPECT_EQ((Decimal::fromSingle(245.5f) * Decimal(254, 4)).toText(), "6.2357");
    EXPECT_EQ(Decimal(7505, 3).dividedBy(Decimal(254, 4)).toText(), "295.4724");
    EXPECT_EQ(Decimal::fromInt(1000).dividedBy(Decimal::fromInt(3)).toText(), "333.3333");
    EXPECT_EQ(Decimal(-1234, 2).floor().toText(), "-13");
    EXPECT_EQ(Decimal(1234, 2).truncated(1).toText(), "12.3");
    EXPECT_EQ(Decimal(25, 1).roundedToInt(), 2);
    EXPECT_EQ(Decimal(35, 1).roundedToInt(), 4);
    EXPECT_EQ(Decimal::parse(u"-0,25", QLatin1Char(',')).value().toText(), "-0.25");
    EXPECT_FALSE(Decimal::parse(u"1.2.3").has_value());
    EXPECT_FALSE(Decimal::parse(u"").has_value());
    EXPECT_FLOAT_EQ(Decimal(1003, 2).toSingle(), 10.03f);
}

} // namespace
} // namespace velmora::test
