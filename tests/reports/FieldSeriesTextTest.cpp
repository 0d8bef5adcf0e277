/*
 * Renders one athlete's attempts in a field event as report text: marks for the horizontal series,
 * paired lines of heights and codes for the vertical one. Each test writes rows into the meet
 * database through the fixture's helpers, calls a formatter that appends to the caller's string
 * and hands back a count by reference, then checks both. The helpers fix event 9, Mult_ptr 0 and
 * round F, so the calls have to pass the same values.
 */
#include "reports/FieldSeriesText.h"

#include "AnnotationTestSupport.h"
#include "database/schema/MeetDatabaseCreate.h"

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class FieldSeriesTextTest : public test::AnnotationTest {
protected:
    void SetUp() override
    {
        AnnotationTest::SetUp();
        // The base SetUp has to run first, since meet is inherited from it; the series tables are
        // added on top.
        for (const char* table : {"SeriesHoriz", "SeriesVertical", "SeriesVertColumns"})
            ASSERT_TRUE(database::CreateMeetTable(meet, QString::fromLatin1(table))) << table;
    }
    // A wind of one blank stands for no reading, which prints as (NWI) when winds are shown.
    void attempt(int no, float dist, const QString& status, const QString& wind = u" "_s, qint64 ath = 44)
    {
        add(u"SeriesHoriz"_s, {{u"Event_ptr"_s, 9}, {u"Mult_ptr"_s, 0}, {u"Ath_no"_s, ath}, {u"Rnd_ltr"_s, u"F"_s},
                               {u"Res_dist"_s, dist}, {u"Res_stat"_s, status}, {u"Res_wind"_s, wind}, {u"Attempt_no"_s, no}});
    }
    void flight(const QList<int>& heights)
    {
        QVariantMap fields{{u"Event_ptr"_s, 9}, {u"Mult_ptr"_s, 0}, {u"flight_no"_s, 1}, {u"Rnd_ltr"_s, u"F"_s}};
        // The height columns are numbered from 1, so heights.at(0) goes to h1_dist.
        for (int c = 0; c < heights.size(); ++c)
            fields.insert(u"h%1_dist"_s.arg(c + 1), heights.at(c));
        add(u"SeriesVertColumns"_s, fields);
    }
    void jump(int height, const QString& codes, int column)
    {
        add(u"SeriesVertical"_s, {{u"Event_ptr"_s, 9}, {u"Mult_ptr"_s, 0}, {u"Ath_no"_s, 44}, {u"Rnd_ltr"_s, u"F"_s},
                                  {u"Res_dist"_s, height}, {u"Res_xx"_s, codes}, {u"Res_col"_s, column}});
    }
};

TEST_P(FieldSeriesTextTest, HorizontalAttemptsMarksFoulsAndWinds)
{
    settings().record_windreadings = true;
    attempt(1, 6.5f, u" "_s, dec(u"1.2"_s));
    attempt(2, 0, u"F"_s);
    // With neither distance nor status the attempt leaves three blanks and is not counted, hence 3
    // for four rows.
    attempt(3, 0, u" "_s);
    attempt(4, 6.12f, u" "_s, u" "_s);
    QString line(4, u' ');
    // -1 cannot be a count, so the check below shows that the formatter sets it.
    int shown = -1;
    ASSERT_TRUE(reports::FormatFieldSeriesHorizontal(line, shown, meet, u"M"_s, u"M"_s, 44, 9, 0, u"F"_s, services(), prompt()));
    EXPECT_EQ(shown, 3);
    // Marks and readings in the separator in use, the readings signed.
    EXPECT_EQ(line, u"    "_s + dec(u" 6.50m"_s) + dec(u"(+1.2)"_s) + u" FOUL(NWI)    "_s + dec(u"6.12m"_s) + u"(NWI)        "_s)
        << line.toStdString();

    // A throw: no winds, two blanks before each mark.
    line = QString(4, u' ');
    ASSERT_TRUE(reports::FormatFieldSeriesHorizontal(line, shown, meet, u"M"_s, u"R"_s, 44, 9, 0, u"F"_s, services(), prompt()));
    EXPECT_EQ(line, u"    "_s + dec(u"  6.50m  FOUL     6.12m        "_s));

    // Nobody's attempts: three x's and blanks, nothing counted.
    line.clear();
    ASSERT_TRUE(reports::FormatFieldSeriesHorizontal(line, shown, meet, u"M"_s, u"R"_s, 99, 9, 0, u"F"_s, services(), prompt()));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(line, u" x  x  x "_s + QString(12, u' '));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_P(FieldSeriesTextTest, EnglishMarksDropTheirZeroInches)
{
    attempt(1, 240.0f, u" "_s, u" "_s, 45); // 20 feet exactly
    QString line;
    int shown = 0;
    ASSERT_TRUE(reports::FormatFieldSeriesHorizontal(line, shown, meet, u"E"_s, u"R"_s, 45, 9, 0, u"F"_s, services(), prompt()));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(line.contains(dec(u".00"_s))) << line.toStdString();
}

TEST_P(FieldSeriesTextTest, VerticalHeightsAndCodesStayAligned)
{
    flight({5, 85, 150, 185, 190, 195});
    jump(85, u"O"_s, 0);
    jump(190, u"XXO"_s, 0);
    jump(195, u"XXX"_s, 0);
    QString heights(5, u' ');
    QString codes(5, u' ');
    int used = 0;
    // With false a jump finds its column by height: 85, 190 and 195 match columns 2, 5 and 6 of
    // the flight. The count is the last column matched, 6, and not the three that are printed.
    ASSERT_TRUE(reports::FormatFieldSeriesVertical(heights, codes, used, meet, 1, 44, 9, 0, u"F"_s, false, prompt()));
    EXPECT_EQ(used, 6);
    // A column takes five characters. The code is right-aligned in four with a blank after it, so
    // O stands under the last digit of 0.85.
    EXPECT_EQ(heights, u"     0.85 1.90 1.95 "_s);
    EXPECT_EQ(codes, u"        O  XXO  XXX "_s);

    // Matched by column: columns 0 and 20 lie outside and are skipped.
    meet.execute(u"DELETE FROM SeriesVertical"_s);
    jump(5, u"O"_s, 1);
    // Column 4 is the last one matched, so 4 comes back although two columns print.
    jump(185, u"XO"_s, 4);
    jump(999, u"O"_s, 0);
    jump(998, u"O"_s, 20);
    heights.clear();
    codes.clear();
    ASSERT_TRUE(reports::FormatFieldSeriesVertical(heights, codes, used, meet, 1, 44, 9, 0, u"F"_s, true, prompt()));
    EXPECT_EQ(used, 4);
    EXPECT_EQ(heights, u"0.05 1.85 "_s);
    EXPECT_EQ(codes, u"   O   XO "_s) << codes.toStdString();

    // Another flight has no columns: nothing, and true.
    heights.clear();
    ASSERT_TRUE(reports::FormatFieldSeriesVertical(heights, codes, used, meet, 2, 44, 9, 0, u"F"_s, true, prompt()));
    EXPECT_EQ(used, 0);
    EXPECT_TRUE(heights.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, FieldSeriesTextTest, ::testing::Values(true, false));

} // namespace
