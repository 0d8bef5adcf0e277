/*
 * Checks how points are written out and how long decimals are cut, with numbers in the separator
 * in use.
 */
#include "common/PointsText.h"

#include "common/CommonTest.h"
#include "platform/errors/Error.h"

using namespace velmora;
using namespace velmora::common;

class PointsTextTest : public test::SeparatorTest {};

TEST_P(PointsTextTest, FormatPointsText)
{
    // Zero, empty and non-numeric text become a single blank. A whole number gets three blanks
    // where the decimals would stand, and 12.345 gives 12.34, not 12.35.
    const struct {
        const char* points;
        const char* text;
    } cases[] = {
        {"0", " "},     {"", " "},         {"abc", " "},       {"12", "12   "}, {"12.5", "12.50"},
        {"12.345", "12.34"}, {"-1.5", "-1.50"}, {"7.25", "7.25"}, {"0.5", "0.50"}, {"1.333", "1.33"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPointsText(local(QLatin1String(c.points)), formats()), local(QLatin1String(c.text))) << c.points;
    // Text that begins as a number but does not end as one throws, unlike abc above.
    EXPECT_THROW(FormatPointsText(QStringLiteral("12abc"), formats()), errors::Error);
}

TEST_P(PointsTextTest, TrimToTwoDecimals)
{
    // Five decimals or more are cut to two, four or fewer stay. Without the formats argument only
    // a point counts, so 3,333333 is left alone.
    EXPECT_EQ(TrimToTwoDecimals(QStringLiteral("3.333333")), QStringLiteral("3.33"));
    EXPECT_EQ(TrimToTwoDecimals(QStringLiteral("3.12345")), QStringLiteral("3.12"));
    for (const char* same : {"3.1234", "3.5", "12", "3,333333", ""})
        EXPECT_EQ(TrimToTwoDecimals(QLatin1String(same)), QLatin1String(same));
}

TEST_P(PointsTextTest, TrimToTwoDecimalsInTheSeparatorInUse)
{
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"3.333333", "3.33"}, {"3.12345", "3.12"}, {"3.1234", "3.1234"}, {"12", "12"}, {"", ""}, {"-0.123456", "-0.12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimToTwoDecimals(local(QLatin1String(c.text)), formats()), local(QLatin1String(c.trimmed))) << c.text;
}

VELMORA_WITH_BOTH_SEPARATORS(PointsTextTest);
