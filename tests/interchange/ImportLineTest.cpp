/*
 * Checks how one interchange line is read by column: numbers, decimals, texts, single letters and
 * blank fields. Columns count from 1 and include the two-letter record code, so a field put right
 * behind the code starts at column 3. The tests contrast lenient reading, which falls back to 0 or
 * a blank, with decimal fields, which throw an error naming the place.
 */
#include "interchange/ImportLine.h"

#include "platform/errors/Error.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>

using namespace velmora;
using namespace velmora::interchange;

// Leading numbers: blanks before the number, "." as decimal point, 0 without a number.
TEST(ImportLineTest, LeadingNumbers)
{
    struct Case {
        const char* field;
        double value;
    };
    // Reading stops at the first character that does not continue the number: "12,5" gives 12
    // because the comma is no decimal point here, and "  abc" gives 0 instead of an error.
    for (const Case& c : {Case{"   100", 100}, Case{"  12.5x", 12.5}, Case{"12,5", 12}, Case{"      ", 0},
                          Case{"  abc", 0}, Case{"-3  ", -3}, Case{"007", 7}, Case{"5.", 5}}) {
        // The end column follows from the text: "   100" has six characters behind "XX", so
        // columns 3 to 8 are read.
        const ImportLine line(QStringLiteral("XX") + QString::fromLatin1(c.field), 1);
        EXPECT_DOUBLE_EQ(line.leadingNumber(3, 2 + int(qstrlen(c.field))), c.value) << c.field;
    }
    // Past the end of the line: blanks.
    EXPECT_EQ(ImportLine(QStringLiteral("XX1"), 1).leadingWhole(40, 45), 0);
    EXPECT_EQ(ImportLine(QStringLiteral("XX1"), 1).letter(40), " ");
}

// Decimal fields: blank is 0, the separator in use, anything else refused naming line and columns.
TEST(ImportLineTest, DecimalFields)
{
    struct Case {
        const char* field;
        QChar separator;
        float value;
        bool refused;
    };
    const QChar point(u'.');
    const QChar comma(u',');
    // Unlike a leading number, a decimal field must be a number as a whole. A comma is refused
    // while the point is in use, and so is the exponent form "1e38".
    for (const Case& c : {Case{"   10.25", point, 10.25f, false}, Case{"   10,25", comma, 10.25f, false},
                          Case{"        ", point, 0, false}, Case{"   10,25", point, 0, true},
                          Case{"  1e38  ", point, 0, true}, Case{"  1.2.3 ", point, 0, true}, Case{"   -   ", point, 0, true},
                          Case{"  -4.50 ", point, -4.5f, false}}) {
        const ImportLine line(QStringLiteral("E1") + QString::fromLatin1(c.field), 7);
        // Both outcomes are checked: a refused text that returns a value fails at EXPECT_FALSE,
        // and a good text that throws fails in the handler.
        try {
            EXPECT_FLOAT_EQ(line.decimal(3, 10, c.separator), c.value) << c.field;
            EXPECT_FALSE(c.refused) << c.field;
        } catch (const errors::Error& e) {
            EXPECT_TRUE(c.refused) << c.field;
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("line 7, record E1, columns 3-10: "))) << e.text().toStdString();
        }
    }
}

TEST(ImportLineTest, TextFieldsLoseControlCharacters)
{
    const ImportLine line(QStringLiteral("D1Do") + QChar(0) + QStringLiteral("e\x1b Jo"), 1);
    // Control characters are dropped, not turned into blanks: the eight columns 3-10 hold a NUL
    // and an escape, and six characters remain.
    EXPECT_EQ(line.columns(3, 10), QStringLiteral("Doe Jo"));
    EXPECT_EQ(line.code(), "D1");
    EXPECT_EQ(ImportLine(QStringLiteral("d1"), 1).code(), "D1");
}

// One-letter fields and blank fields, including letters beyond Latin-1 and past the end.
TEST(ImportLineTest, LettersAndBlankFields)
{
    // By column: a at 3, an escape at 4, two accented letters at 5 and 6, a blank at 7, a no-break
    // space at 8, blanks at 9 and 10, x at 11.
    const ImportLine line(QStringLiteral("E1a") + QChar(0x1b) + QStringLiteral("\u00e9\u0141 ") + QChar(0xa0)
                              + QStringLiteral("  x"),
                          1);
    // A control character reads as a blank here, whereas columns() leaves it out; a column past
    // the end also gives a blank.
    const struct {
        int column;
        QString letter;
    } letters[] = {{3, "a"}, {4, " "}, {5, QStringLiteral("\u00e9")}, {6, QStringLiteral("\u0141")}, {7, " "}, {40, " "}};
    for (const auto& c : letters) {
        QString got = line.letter(c.column);
        EXPECT_EQ(got, c.letter) << c.column;
        got += QLatin1Char('!'); // a letter is a text of its own to change
        EXPECT_EQ(got, c.letter + QLatin1Char('!')) << c.column;
        EXPECT_EQ(line.letter(c.column), c.letter) << c.column;
    }
    const struct {
        int from, to;
        bool blank;
    } fields[] = {{4, 4, true}, {7, 10, true}, {7, 11, false}, {3, 3, false}, {12, 40, true}, {5, 5, false}};
    // blank() has to agree with trimming the same columns. Columns 7-10 count as blank despite the
    // no-break space, and 7-11 do not because of the x.
    for (const auto& f : fields) {
        EXPECT_EQ(line.blank(f.from, f.to), f.blank) << f.from << "-" << f.to;
        EXPECT_EQ(line.columns(f.from, f.to).trimmed().isEmpty(), f.blank) << f.from << "-" << f.to;
    }
}
