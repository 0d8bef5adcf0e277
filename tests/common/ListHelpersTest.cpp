// Tick ranges, centred texts, paths, typed amounts, letters, ordinal suffixes, unattached
// teams and the writers of interchange files.
#include "CommonTest.h"

#include "common/GridArray.h"
#include "common/ListHelpers.h"

using namespace velmora::common;

namespace velmora::test {
namespace {

// Writes one character per row, the row number if ticked and a dot if not, so a whole column
// compares as one text. A null tick reads as false.
QString tickedRows(const GridArray& list)
{
    QString out;
    for (int r = list.firstRow(); r <= list.lastRow(); ++r)
        out += list.value(r, 0).toBool() ? QString::number(r) : QStringLiteral(".");
    return out;
}

TEST(ListHelpersTest, CheckRowRangeExtendsTheTicksToARange)
{
    struct Case {
        QList<int> ticked;
        int clicked;
        const char* expected; // rows 0 to 8; a null tick in row 5 when none is set
    };
    // A click on 4 between ticks at 2 and 7 fills 2 to 7. With a tick on one side only, the range
    // runs from there to the click, and with none just row 4 is ticked. In the last case the
    // untouched row 2 is filled too.
    const Case cases[] = {
        {{2, 7}, 4, "..234567."},
        {{2}, 4, "..234...."},
        {{}, 4, "....4...."},
        {{7}, 4, "....4567."},
        {{0, 8}, 4, "0...45678"}, // row 0 is no part of a range
        {{4}, 4, "....4...."},
        {{1, 3}, 8, ".12345678"},
    };
    for (const Case& c : cases) {
        GridArray list(0, 8, 0, 1);
        for (int r = 0; r <= 8; ++r)
            list.set(r, 0, r == 5 && c.ticked.isEmpty() ? GridArray::nullValue() : QVariant(false));
        // Ticks are set after the whole column has been filled, as the loop above would overwrite
        // them.
        for (int r : c.ticked)
            list.set(r, 0, true);
        EXPECT_TRUE(CheckRowRange(list, c.clicked));
        EXPECT_EQ(tickedRows(list), QString::fromLatin1(c.expected));
    }
}

TEST(ListHelpersTest, CenterText)
{
    // Three letters in ten places leave seven blanks; the odd one goes to the right, so three come
    // before and four after.
    QString text = QStringLiteral("ABC");
    EXPECT_EQ(CenterText(text, 10), "   ABC    ");
    EXPECT_EQ(text, "ABC");
    text = QStringLiteral("ABCDEF");
    EXPECT_EQ(CenterText(text, 4), "ABCD");
    EXPECT_EQ(text, "ABCD"); // the caller's text is cut too
    text = QStringLiteral("AB");
    EXPECT_EQ(CenterText(text, 6), "  AB  ");
    text = QString();
    EXPECT_EQ(CenterText(text, 3), "   ");
    EXPECT_THROW(CenterText(text, -1), std::invalid_argument);
}

TEST(ListHelpersTest, SplitPath)
{
    // Both results start with a marker text, to show that a path without a backslash returns false
    // and leaves them alone.
    QString folder = QStringLiteral("unchanged");
    QString file = QStringLiteral("unchanged");
    EXPECT_FALSE(SplitPath("meet.mdb", folder, file));
    EXPECT_EQ(folder, "unchanged");
    EXPECT_EQ(file, "unchanged");
    EXPECT_TRUE(SplitPath("C:\\zorvs\\meet.mdb", folder, file));
    EXPECT_EQ(folder, "C:\\zorvs");
    EXPECT_EQ(file, "meet.mdb");
    // The split is at the last backslash, which belongs to neither part. A path ending in one
    // gives an empty file name, and one starting with its only backslash an empty folder; both
    // still count as split.
    EXPECT_TRUE(SplitPath("C:\\zorvs\\", folder, file));
    EXPECT_EQ(folder, "C:\\zorvs");
    EXPECT_EQ(file, "");
    EXPECT_TRUE(SplitPath("\\meet.mdb", folder, file));
    EXPECT_EQ(folder, "");
    EXPECT_EQ(file, "meet.mdb");
}

// Typed amounts with either separator: texts are written with the point and the thousands
// comma; under the decimal comma both are exchanged.
class NormalizeNumberTextTest : public SeparatorTest {
protected:
    // Exchanges both separators in a single pass, so that a comma just turned into a point isn't
    // turned back: "1,234.5" becomes "1.234,5".
    QString swapped(QString text)
    {
        if (formats().decimalPoint)
            return text;
        for (QChar& c : text) {
            if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
            else if (c == QLatin1Char(','))
                c = QLatin1Char('.');
        }
        return text;
    }
};

TEST_P(NormalizeNumberTextTest, CleansAndPadsToTwoDecimals)
{
    struct Case {
        const char* text;
        const char* expected;
        bool result;
    };
    // The first decimal separator stays and later ones are dropped, so "1.2.3" becomes 1.23. More
    // than two decimals give false, and the text then keeps even its outer blanks.
    const Case cases[] = {
        {"", "0.00", true},
        {" 7 ", "7.00", true},
        {"1,234.5", "1234.50", true},
        {"1.2.3", "1.23", true},
        {"12.", "12.00", true},
        {"12.34", "12.34", true},
        {",", "0.00", true},
        {"-5.5", "-5.50", true},
        {" 12.345 ", " 12.345 ", false},   // left exactly as typed
        {"1,2.3.4.5", "1,2.3.4.5", false}, // 12.345 once the separators are dropped
    };
    for (const Case& c : cases) {
        QString text = swapped(QString::fromLatin1(c.text));
        EXPECT_EQ(NormalizeNumberText(text, formats()), c.result) << c.text;
        EXPECT_EQ(text, swapped(QString::fromLatin1(c.expected))) << c.text;
    }
}

VELMORA_WITH_BOTH_SEPARATORS(NormalizeNumberTextTest);

TEST(ListHelpersTest, LettersAndCharacters)
{
    // Each letter comes once and in alphabetical order, whatever the order in the text; the small
    // c is not picked up.
    EXPECT_EQ(LettersInText("BAB c"), "AB");
    EXPECT_EQ(LettersInText("zyx"), "");
    EXPECT_EQ(LettersInText("DCBAD"), "ABCD");
    // A text of blanks alone comes back empty, though the outer blanks of " a-b " are kept below.
    EXPECT_EQ(ReplaceChar("  ", "-", "x"), "");
    EXPECT_EQ(ReplaceChar("", "-", "x"), "");
    EXPECT_EQ(ReplaceChar("A-B-C", "-", ""), "ABC");
    // The inserted text isn't searched again, or a dash replaced by two dashes would never end.
    EXPECT_EQ(ReplaceChar(" a-b ", "-", "--"), " a--b ");
    EXPECT_EQ(ReplaceChar("aAa", "a", "b"), "bAb");
    EXPECT_EQ(ReplaceChar("a-b", "a-", "x"), "a-b"); // a longer find text never matches
}

TEST_F(CommonTest, GetOrdinalSuffix)
{
    // 11, 12 and 13 take "th" within any hundred, hence 111 and 313, while 101 and 1002 follow
    // their last digit. 0 has no suffix.
    const std::pair<int, const char*> cases[] = {
        {1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}, {12, "th"}, {13, "th"},
        {21, "st"}, {101, "st"}, {111, "th"}, {112, "th"}, {313, "th"}, {1002, "nd"}, {0, ""},
    };
    services().BaseCountry = QStringLiteral("USA");
    for (const auto& [place, suffix] : cases)
        EXPECT_EQ(GetOrdinalSuffix(place, services().baseCountry()), QString::fromLatin1(suffix)) << place;
    // For this country no place gets a suffix.
    services().BaseCountry = QStringLiteral("OTH");
    EXPECT_EQ(GetOrdinalSuffix(1, services().baseCountry()), "");
    EXPECT_EQ(GetOrdinalSuffix(4, services().baseCountry()), "");
}

TEST(ListHelpersTest, IsUnattachedAbbr)
{
    // "UN" alone is refused but accepted after two or three digits. "1AUN" fails because a letter
    // stands among the digits.
    const std::pair<const char*, bool> cases[] = {
        {"una", true}, {"UNATT", true}, {"UN", false}, {"12UN", true}, {"123UN", true},
        {"12AB", false}, {"1AUN", false}, {"12U", false}, {"  UN", false}, {"12un", true},
    };
    for (const auto& [text, expected] : cases) {
        QString abbr = QString::fromLatin1(text);
        EXPECT_EQ(IsUnattachedAbbr(abbr), expected) << text;
        // The caller's text is put in capitals even when the answer is false.
        EXPECT_EQ(abbr, QString::fromLatin1(text).toUpper());
    }
    QString none;
    EXPECT_FALSE(IsUnattachedAbbr(none));
}

// Builds a first line with a two-letter code at offset 54 and the version from offset 56, padded
// to six places. The text after it shows that the version's end is found by position.
QString header(const QString& code, const QString& version)
{
    return QString(54, QLatin1Char('x')) + code + version.leftJustified(6, QLatin1Char(' ')) + QStringLiteral("rest");
}

TEST(ListHelpersTest, WhoWroteAnInterchangeFile)
{
    // Versions below 3 count, and the code may be in small letters. "12" must be compared as a
    // number, since as text it would sort before "3". An empty version counts as below 3.
    EXPECT_TRUE(IsClubProductFile(header("oq", "2.5")));
    EXPECT_FALSE(IsClubProductFile(header("OQ", "4.0")));
    EXPECT_FALSE(IsClubProductFile(header("OQ", "3")));
    EXPECT_TRUE(IsClubProductFile(header("OQ", "2.99")));
    EXPECT_TRUE(IsClubProductFile(header("OQ", "")));
    EXPECT_TRUE(IsClubProductFile(header("OQ", "v1.2.3")));
    EXPECT_FALSE(IsClubProductFile(header("OQ", "12")));
    EXPECT_FALSE(IsClubProductFile(header("VL", "2.5")));
    // A line too short to reach the code gives false.
    EXPECT_FALSE(IsClubProductFile("short line"));
    EXPECT_TRUE(IsOwnProductFile(header("vl", "9")));
    EXPECT_FALSE(IsOwnProductFile(header("OQ", "2")));
    EXPECT_FALSE(IsOwnProductFile(""));
}

} // namespace
} // namespace velmora::test
