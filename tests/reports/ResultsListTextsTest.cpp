/*
 * Runs the report text writers against a real report database and checks the lines they store,
 * character by character. The fixture creates and opens the database, the tests hand finisher or
 * combined-event grids to the writers, and lines() reads resultsplain back in sequence order.
 * Since lines() returns the whole table, a test that writes more than once has to empty it between
 * runs. Header, labels and services belong to the fixture, so a setting changed halfway through a
 * test stays in force for its later calls.
 */
#include "reports/ResultsListTexts.h"

#include "reports/ReportDatabase.h"
#include "support/TestFolders.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class ResultsListTextsTest : public test::FolderTest {
protected:
    // The reports folder and the database must exist before the open. A failed ASSERT_TRUE leaves
    // SetUp early, and GoogleTest then skips the test body, so no test runs on an unopened
    // database.
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        header.Meet.Meet_name1 = u"County Cross Country"_s;
        header.Now = QDateTime(QDate(2026, 10, 3), QTime(9, 30));
    }
    struct Line {
        float lookAhead;
        QString text;
        QString itemType;
        QString division;
    };
    // Sorting by heat_seq is what makes fixed indexes such as all[3] meaningful, because SQL
    // promises no row order without it.
    std::vector<Line> lines()
    {
        std::vector<Line> out;
        for (const db::Row& row : reportDb.select(u"SELECT * FROM resultsplain ORDER BY heat_seq"_s))
            out.push_back({float(row.toDouble(u"look_ahead"_s)), row.text(u"text_line"_s), row.text(u"item_type"_s),
                           row.text(u"Div_Header"_s)});
        return out;
    }

    db::Database reportDb;
    reports::ReportHeaderSettings header;
    reports::MainLanguageLabels labels;
    common::BasicMeetServices services;
};

// The three finishers cover different paths: over-long texts with points, competitor number 0 with
// count 0, and a 13-character time with a single blank as points.
common::GridArray finishers()
{
    // chute, comp no, time, name, mark, team, count (col 9), points (col 12)
    const struct {
        const char* chute;
        const char* compNo;
        const char* time;
        const char* name;
        const char* team;
        const char* count;
        const char* points;
    } rows[] = {
        {"1", "101", "15:01.20", "Ames, Tom Alexander Bartholomew", "Riverside High School Harriers Club", "1", "1"},
        {"2", "0", "15:09.00", "Unknown", "", "0", ""},
        {"3", "103", "1:02:15:09.00", "Cole, Al", "Eastside", "1", " "},
    };
    // Rows run from 1 while the C array runs from 0, hence r + 1. Columns 7, 8, 10 and 11 are left
    // unset.
    common::GridArray array(1, 3, 0, 12);
    for (int r = 0; r < 3; ++r) {
        array.set(r + 1, 1, QLatin1String(rows[r].chute));
        array.set(r + 1, 2, QLatin1String(rows[r].compNo));
        array.set(r + 1, 3, QLatin1String(rows[r].time));
        array.set(r + 1, 4, QLatin1String(rows[r].name));
        array.set(r + 1, 5, u"*"_s);
        array.set(r + 1, 6, QLatin1String(rows[r].team));
        array.set(r + 1, 9, QLatin1String(rows[r].count));
        array.set(r + 1, 12, QLatin1String(rows[r].points));
    }
    return array;
}

TEST_F(ResultsListTextsTest, FinishListFullAndShortLayouts)
{
    const reports::PlainListEvent event{7, u"Boys 5000 Meter Run"_s, u"12"_s};
    // The first flag picks the full layout over the short one, the second adds the chute column.
    reports::WriteResultsParameters(reportDb, finishers(), u"Finish List"_s, event, true, true, header, labels, prompt());
    auto all = lines();
    // Two heading lines plus two finishers, as the row with number 0 is dropped.
    ASSERT_EQ(all.size(), 4u);
    // The widths add up to 96. The name and its mark share the 30: 27 characters of name, two
    // blanks and the asterisk.
    EXPECT_EQ(all[0].text.size(), 5 + 7 + 6 + 2 + 30 + 2 + 25 + 12 + 7);
    EXPECT_FLOAT_EQ(all[0].lookAhead, 4);
    EXPECT_EQ(all[1].text, QString(all[0].text.size(), u'='));
    EXPECT_EQ(all[2].text, u"    1     1    101  Ames, Tom Alexander Barthol  *  Riverside High School Har    15:01.20      1"_s);
    EXPECT_EQ(all[3].text.left(5), u"    2"_s) << "a row without a number takes no place";
    // 1:02:15:09.00 has 13 characters, so the 12-wide time column loses the leading 1 and starts
    // with the colon.
    EXPECT_TRUE(all[3].text.endsWith(u"2:15:09.00"_s)) << "the time keeps its last 12 characters, no blank points";
    EXPECT_FLOAT_EQ(all[3].lookAhead, 1);
    EXPECT_EQ(all[3].itemType, u"V"_s);
    const db::Row parameters = *reportDb.selectFirst(u"SELECT * FROM parameters"_s);
    EXPECT_EQ(parameters.text(u"rept_title"_s), u"Finish List"_s);
    EXPECT_EQ(parameters.toInt(u"num_columns"_s), 1);
    EXPECT_TRUE(parameters.toBool(u"incl_teampoints"_s));

    // Without the chute column every line is 7 shorter; the school word for a school meet.
    reportDb.execute(u"DELETE FROM resultsplain"_s);
    header.Meet.TeamWord = u"School"_s;
    reports::WriteResultsParameters(reportDb, finishers(), u"Finish List"_s, event, true, false, header, labels, prompt());
    const auto noChute = lines();
    EXPECT_EQ(noChute[0].text.size(), all[0].text.size() - 7);
    EXPECT_TRUE(noChute[0].text.contains(u"School"_s));
    EXPECT_EQ(noChute[2].text.size(), all[2].text.size() - 7);

    reportDb.execute(u"DELETE FROM resultsplain"_s);
    reports::WriteResultsParameters(reportDb, finishers(), u"Finish List"_s, event, false, false, header, labels, prompt());
    const auto shortList = lines();
    ASSERT_EQ(shortList.size(), 4u);
    EXPECT_EQ(shortList[0].text, u"                Time"_s);
    EXPECT_EQ(shortList[2].text, u"       1    15:01.20"_s);
    // Eight characters of place and twelve of time make 20, the width of the heading. The time
    // fills its column completely, so nothing separates it from the place.
    EXPECT_EQ(shortList[3].text, u"       2:02:15:09.00"_s);
    // Covers all three writes above: none of them may raise a message.
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(ResultsListTextsTest, AnEmptyFinishListHasItsHeadingOnly)
{
    reports::WriteResultsParameters(reportDb, {}, u"Finish List"_s, {1, u"Race"_s, u"1"_s}, true, true, header, labels,
                                    prompt());
    // The two lines are the column titles and the rule of equals signs below them.
    EXPECT_EQ(lines().size(), 2u);
}

// A combined-event result array of `n` sub-events for two athletes of one group.
common::GridArray combined(int n, int base)
{
    // Each sub-event takes five columns: result, points, running total, age-graded mark and
    // percent. The totals start at base, which callers pass as 5 * n + 1; for n = 10 that is 51,
    // and the last column is 62.
    common::GridArray array(1, 2, 0, base + 11);
    for (int r = 1; r <= 2; ++r) {
        for (int j = 0; j < n; ++j) {
            array.set(r, 1 + 5 * j, u"12.34"_s);
            array.set(r, 2 + 5 * j, u"700"_s);
            // Only the first sub-event gets -9999, to exercise the replacement by 0; the later
            // ones count up, 1400 for the second.
            array.set(r, 3 + 5 * j, j == 0 ? u"-9999"_s : QString::number(700 * (j + 1)));
            array.set(r, 4 + 5 * j, u"11.00"_s);
            array.set(r, 5 + 5 * j, u"88.10%"_s);
        }
        array.set(r, base, QString::number(700 * n));
        array.set(r, base + 1, u"2800"_s);
        // The second athlete has 0 here, which makes the line start with DNF instead of a place.
        array.set(r, base + 2, r == 1 ? u"1"_s : u"0"_s);
        array.set(r, base + 5, r == 1 ? u"10"_s : u"0"_s);
        array.set(r, base + 6, r == 1 ? u"Ames, Tom"_s : u"Bell, Sam"_s);
        array.set(r, base + 9, u"17"_s);
        array.set(r, base + 10, u"Riverside"_s);
        array.set(r, base + 11, u"Open Men"_s);
    }
    return array;
}

TEST_F(ResultsListTextsTest, CombinedEventTableWidthsAndDayBreaks)
{
    const struct {
        int n;
        int width;
        const char* itemType;
        int nameWidth;
        int dayBreakAfter;
    } cases[] = {{10, 132, "W", 28, 5}, {7, 96, "V", 19, 4}, {8, 132, "W", 46, 4}, {5, 79, "P", 25, 0}};
    for (const auto& c : cases) {
        reportDb.execute(u"DELETE FROM resultsplain"_s);
        const int base = 5 * c.n + 1;
        common::GridArray subEvents(1, c.n, 0, 2);
        for (int j = 1; j <= c.n; ++j)
            subEvents.set(j, 2, u"Ev%1"_s.arg(j));
        ASSERT_TRUE(reports::RenderScoredResultText(reportDb, combined(c.n, base), subEvents, c.n, u"Decathlon"_s, 3,
                                                    base, services, labels));
        const auto all = lines();
        // Two headings, one division line and four lines per athlete, so the athletes start at
        // indexes 3 and 7.
        ASSERT_EQ(all.size(), 2u + 1u + 2u * 4u) << c.n;
        // With seven sub-events the lines come out two characters under the nominal width, 94
        // instead of 96.
        const int d = c.n == 7 ? 2 : 0;
        EXPECT_EQ(all[0].text.size(), c.width - d) << c.n;
        EXPECT_EQ(all[1].text.size(), c.width - d) << c.n;
        EXPECT_EQ(all[0].itemType, QLatin1String(c.itemType));
        // Points ends nine characters after the name column: for ten sub-events it starts at 28 +
        // 9 - 6 = 31.
        EXPECT_EQ(all[0].text.indexOf(u"Points"_s), c.nameWidth + 9 - 6) << c.n;
        EXPECT_EQ(all[0].text.contains(u" Day1"_s), c.dayBreakAfter > 0);
        if (c.dayBreakAfter > 0) {
            // Ev5 is three characters long, so + 3 places the mark directly behind the last
            // sub-event of the first day.
            EXPECT_EQ(all[0].text.indexOf(u" Day1"_s), all[0].text.indexOf(u"Ev%1"_s.arg(c.dayBreakAfter)) + 3);
        }
        EXPECT_EQ(all[2].text, u"    ---- Open Men ----"_s);
        EXPECT_EQ(all[3].text.left(4), u"  1 "_s);
        EXPECT_FLOAT_EQ(all[3].lookAhead, 4);
        EXPECT_EQ(all[3].division, u"Open Men"_s);
        EXPECT_EQ(all[7].text.left(4), u"DNF "_s);
        EXPECT_TRUE(all[5].text.contains(u"Team Points: 10"_s));
        EXPECT_TRUE(all[5].text.contains(u"(0)"_s)) << "a running total of -9999 shows as 0";
        EXPECT_EQ(all[6].text.size(), c.width - d);
        // The terms cancel out (4 - 9 + 5 = 0): an athlete's first line is exactly as long as the
        // heading.
        EXPECT_EQ(all[3].text.size(), all[0].text.size() + 4 - 9 + 5) << c.n;
    }
}

TEST_F(ResultsListTextsTest, AgeGradedLinesMakeSixLinesPerAthlete)
{
    // Adds two lines per athlete, which take the third and fourth place in the block, and
    // look_ahead rises from 4 to 6 with it.
    services.values.show_AgeGrade = true;
    common::GridArray subEvents(1, 5, 0, 2);
    ASSERT_TRUE(reports::RenderScoredResultText(reportDb, combined(5, 26), subEvents, 5, u"Pentathlon"_s, 3, 26, services,
                                                labels));
    const auto all = lines();
    ASSERT_EQ(all.size(), 2u + 1u + 2u * 6u);
    EXPECT_FLOAT_EQ(all[3].lookAhead, 6);
    EXPECT_TRUE(all[5].text.startsWith(u"    Age-Graded Mark:"_s));
    EXPECT_TRUE(all[5].text.contains(u"11.00"_s));
    EXPECT_TRUE(all[6].text.startsWith(u"    Age-Graded Percent:"_s));
    EXPECT_TRUE(all[6].text.contains(u"88.10%"_s));
}

} // namespace
