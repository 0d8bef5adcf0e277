/*
 * Checks which numbered blank lines follow a flight's competitors on a field event score sheet,
 * first as rows of the heatsheet table and then as text in a printed PDF. The flights helper
 * builds a heat array, and run passes it row by row to AddScoreSheetFillerLines and returns the
 * lane numbers that were stored. The heatsheet table is the state shared between the filler calls
 * and the queries that check them. Rows go in array order, and one sheetLines variable is kept for
 * the whole pass over an array.
 */
#include "reports/ScoreSheetFillers.h"

#include "platform/report/ReportEngine.h"
#include "reports/MeetProgramOutputs.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
namespace col = common::HeatColumn;

namespace {

// The paper number and the field type letter choose the count: paper 0 gives 20 lines for V and 18
// for H or J. Papers 3 and -1 expect the previous count back, 24 and 0.
TEST(ScoreSheetLines, PaperAndFieldType)
{
    const struct {
        int paper;
        const char* type;
        int previous;
        int lines;
    } cases[] = {
        {0, "V", 0, 20}, {0, "H", 0, 18}, {0, "J", 0, 18}, {1, "V", 0, 27}, {1, "J", 0, 24},
        {2, "V", 0, 22}, {2, "H", 0, 20}, {3, "H", 24, 24}, {-1, "V", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::ScoreSheetLines(c.paper, QLatin1String(c.type), c.previous), c.lines) << c.paper << c.type;
}

class ScoreSheetFillersTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        // The base folders come first, then the reports folder, then the database file, which has
        // to exist before it is opened. If making it fails, the ASSERT leaves SetUp and Google
        // Test skips the test body, so no test runs on an unopened reportDb.
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    }
    // A round's heat array: flights of the given sizes, positions from 1 in each.
    static common::HeatArray flights(std::initializer_list<int> sizes, const QString& event = u"7"_s)
    {
        // The array needs its row count when it is made, so the sizes are summed first: {16, 18,
        // 15} gives rows 1 to 49.
        int total = 0;
        for (int n : sizes)
            total += n;
        common::HeatArray heats(1, total, 0, common::HeatArrayShortLastColumn);
        int row = 1;
        int flight = 1;
        for (int n : sizes) {
            // The row number runs on through all flights while the position starts again at 1.
            // With {12, 3}, row 13 is flight 2, position 1.
            for (int p = 1; p <= n; ++p, ++row) {
                heats.set(row, col::EventPtr, event);
                heats.set(row, col::EventNumber, u"14"_s);
                heats.set(row, col::IndRel, u"I"_s);
                heats.set(row, col::Title, u"Boys Shot Put"_s);
                heats.set(row, col::Round, u"F"_s);
                heats.set(row, col::Heat, QString::number(flight));
                heats.set(row, col::Lane, QString::number(p));
                heats.set(row, col::RoundLabel, u"Finals"_s);
            }
            ++flight;
        }
        return heats;
    }
    // Runs the fillers after every row as the competitor lines do; returns the lane numbers of the
    // filler rows in the order stored.
    QList<int> run(const common::HeatArray& heats, int paper, const reports::ScoreSheetRound& round,
                   const QString& kind = u"F"_s)
    {
        // One test runs many cases on the same table. Without emptying it, the lanes of earlier
        // cases would be returned again.
        reportDb.execute(u"DELETE FROM heatsheet"_s);
        int sheetLines = 0;
        for (int r = heats.firstRow(); r <= heats.lastRow(); ++r)
            reports::AddScoreSheetFillerLines(reportDb, kind, paper, heats, r, round, sheetLines);
        QList<int> lanes;
        for (const db::Row& row : reportDb.select(u"SELECT lane_no FROM heatsheet ORDER BY rowid"_s))
            lanes << row.toInt(u"lane_no"_s);
        return lanes;
    }
    // Both ends are included, and a start above the end gives an empty list.
    static QList<int> range(int from, int to)
    {
        QList<int> out;
        for (int n = from; n <= to; ++n)
            out << n;
        return out;
    }
    // The connection stays open for the whole test. The helpers, the direct queries and the print
    // context all use it, so rows written by the fillers are seen without opening the file again.
    db::Database reportDb;
};

// A flight is filled to the end of the sheet it stops on. With 18 lines, 12 throwers get 13 to 18,
// and 25 run on to a second sheet and get 26 to 36. Flights of 18 and 36 end exactly with a sheet
// and get nothing, and neither does 40, which is past two sheets.
TEST_F(ScoreSheetFillersTest, BlankLinesUpToTheSheetsEnd)
{
    reports::ScoreSheetRound horizontal{u"H"_s, 3, 1, 0, u"F"_s, 0, 1, 1, u" "_s, 0};
    reports::ScoreSheetRound vertical = horizontal;
    vertical.fieldType = u"V"_s;
    reports::ScoreSheetRound legal = horizontal;
    legal.fieldType = u"J"_s;
    // Paper 1 with J has 24 lines, and 5 annotation lines take two from the first sheet: 24 - 2 =
    // 22, then 22 + 24 = 46. Flights of 23 and 24 are past the shortened sheet but within the full
    // 24, and they get no blank lines.
    legal.annotationLines = 5; // first sheet 22, two sheets 46
    const struct {
        int flight;
        int paper;
        const reports::ScoreSheetRound* round;
        QList<int> lanes;
    } cases[] = {
        {12, 0, &horizontal, range(13, 18)},
        {18, 0, &horizontal, {}},
        {25, 0, &horizontal, range(26, 36)},
        {36, 0, &horizontal, {}},
        {40, 0, &horizontal, {}},
        {12, 0, &vertical, range(13, 20)},
        {10, 1, &legal, range(11, 22)},
        {23, 1, &legal, {}},
        {24, 1, &legal, {}},
        {30, 1, &legal, range(31, 46)},
        {46, 1, &legal, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(flights({c.flight}), c.paper, *c.round), c.lanes) << c.flight << " paper " << c.paper;
}

TEST_F(ScoreSheetFillersTest, EachFlightGetsItsOwnBlockAndFields)
{
    // These numbers differ from the array's so that the checks show where a column comes from:
    // event_ptr must be 4 from here, not the array's 7. The label is blank, so heat_note takes the
    // array's "Finals".
    reports::ScoreSheetRound round{u"H"_s, 5, 4, 9, u"F"_s, 0, 2, 3, u"  "_s, 2};
    // Flights of 16, 18 and 15: blank lines 17, none, 16 to 17 (first sheet 18 - 1 = 17).
    const common::HeatArray heats = flights({16, 18, 15});
    int sheetLines = 0;
    for (int r = 1; r <= heats.lastRow(); ++r) {
        // The flights end at rows 16, 34 and 49 and add one, no and two rows. The table therefore
        // holds one row from 16 to 48 and three at 49.
        reports::AddScoreSheetFillerLines(reportDb, u"F"_s, 0, heats, r, round, sheetLines);
        // Nothing is added before the flight's last row.
        const size_t expected = r < 16 ? 0u : r < 49 ? 1u : 3u;
        EXPECT_EQ(reportDb.select(u"SELECT * FROM heatsheet"_s).size(), expected) << r;
    }
    // The count handed back is the full sheet of 18, not the 17 left after the annotation lines.
    EXPECT_EQ(sheetLines, 18);
    const auto rows = reportDb.select(u"SELECT * FROM heatsheet ORDER BY rowid"_s);
    ASSERT_EQ(rows.size(), 3u);
    const int heatsOfRows[] = {1, 3, 3};
    const int lanesOfRows[] = {17, 16, 17};
    for (size_t i = 0; i < rows.size(); ++i) {
        const db::Row& row = rows[i];
        EXPECT_EQ(row.toInt(u"heat_no"_s), heatsOfRows[i]);
        EXPECT_EQ(row.toInt(u"lane_no"_s), lanesOfRows[i]);
        EXPECT_EQ(row.text(u"heat_note"_s), u"Finals"_s);
        EXPECT_EQ(row.toLong(u"event_ptr"_s), 4);
        EXPECT_EQ(row.toLong(u"multi_ptr"_s), 9);
        EXPECT_EQ(row.toInt(u"num_heats"_s), 3);
        EXPECT_EQ(row.toInt(u"num_rnds"_s), 2);
        EXPECT_FLOAT_EQ(float(row.toDouble(u"heat_seq"_s)), 5.0f);
        EXPECT_FLOAT_EQ(float(row.toDouble(u"look_ahead"_s)), 1.0f);
        EXPECT_EQ(row.text(u"field_type"_s), u"H"_s);
        EXPECT_EQ(row.text(u"event_name"_s), u"Boys Shot Put"_s);
        // A filler row has a position but no athlete: the name is a single blank and both athlete
        // numbers are 0.
        EXPECT_EQ(row.text(u"athrel_name"_s), u" "_s);
        EXPECT_EQ(row.text(u"comp_no"_s), u"0"_s);
        EXPECT_EQ(row.toLong(u"ath_no"_s), 0);
    }
}

TEST_F(ScoreSheetFillersTest, HeadingLabelAndFlightBoundaries)
{
    // This label is not blank, so it wins over the array's "Finals".
    reports::ScoreSheetRound round{u"V"_s, 1, 1, 0, u"F"_s, 0, 1, 1, u"Pool A"_s, 0};
    // Same heat number but another event, and another round letter: each ends a flight.
    common::HeatArray heats = flights({2, 2});
    heats.set(2, col::Heat, u"1"_s);
    heats.set(3, col::Heat, u"1"_s);
    heats.set(3, col::EventPtr, u"8"_s);
    heats.set(4, col::Heat, u"1"_s);
    heats.set(4, col::EventPtr, u"8"_s);
    heats.set(4, col::Round, u"P"_s);
    // Row 4 is now a flight of its own, so its position goes back to 1. The flights have 2, 1 and
    // 1 rows, and with 20 lines for V they get 3 to 20, 2 to 20 and 2 to 20.
    heats.set(4, col::Lane, u"1"_s);
    EXPECT_EQ(run(heats, 0, round), range(3, 20) + range(2, 20) + range(2, 20));
    EXPECT_EQ(reportDb.selectFirst(u"SELECT heat_note FROM heatsheet"_s)->text(u"heat_note"_s), u"Pool A"_s);
}

TEST_F(ScoreSheetFillersTest, OtherKindsGetNone)
{
    reports::ScoreSheetRound round{u"H"_s, 1, 1, 0, u"F"_s, 0, 1, 1, u" "_s, 0};
    for (const QString& kind : {u"M"_s, u"P"_s, u"L"_s, u"T"_s})
        EXPECT_TRUE(run(flights({5}), 0, round, kind).isEmpty()) << kind.toStdString();
}

} // namespace

namespace {

TEST_F(ScoreSheetFillersTest, ScoreSheetPrintsEachFlightOnItsOwnPageWithItsBlankLines)
{
    reportDb.execute(u"UPDATE parameters SET header_1 = 'County Championships', rept_title = 'Field Score Sheet'"_s);
    const common::HeatArray heats = flights({12, 3});
    int sheetLines = 0;
    for (int r = 1; r <= heats.lastRow(); ++r) {
        const int flight = int(common::leadingNumber(heats.value(r, col::Heat)));
        const int position = int(common::leadingNumber(heats.value(r, col::Lane)));
        reports::ScoreSheetRound round{u"H"_s, float(flight), 1, 0, u"F"_s, 0, 1, 2, u" "_s, 0};
        // This call supplies a heatsheet row, and the update turns it into a competitor's. Both
        // must come before the fillers: the update finds its row by the highest rowid, which would
        // belong to a filler once the flight's last competitor had been handled.
        reports::WriteNoEntriesRow(reportDb, {float(flight), 0, 1, 0, u"14"_s, u"F"_s, u"I"_s, u"Boys Shot Put"_s, 0,
                                              u"F"_s, 1});
        reportDb.execute(u"UPDATE heatsheet SET heat_no = ?, lane_no = ?, num_heats = 2, athrel_name = ?, "
                         "team_name = 'Riverside', comp_no = ? WHERE rowid = (SELECT max(rowid) FROM heatsheet)"_s,
                         {flight, position, u"Thrower %1-%2"_s.arg(flight).arg(position), QString::number(200 + r)});
        reports::AddScoreSheetFillerLines(reportDb, u"F"_s, 0, heats, r, round, sheetLines);
    }
    reports::ReportPrintContext printing;
    printing.ReportDatabase = &reportDb;
    reports::ReportRun run;
    run.templateName = u"zorvfieldscoresheet"_s;
    run.windowTitle = u"Field Score Sheet"_s;
    run.pdfFile = meetPath(u"field.pdf"_s);
    report::ReportEngine control;
    ASSERT_TRUE(reports::PrintReport(control, printing, run, prompt())) << prompt().texts().join(u'|').toStdString();
    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
        QFile::copy(run.pdfFile, qEnvironmentVariable("VELMORA_KEEP_PDF"));
    // Pages are parted by form feeds. Empty parts are dropped because a form feed at the very end
    // would otherwise count as one more page.
    const QStringList pages = test::pdfText(run.pdfFile).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    for (int flight = 1; flight <= 2; ++flight) {
        const QString& page = pages.at(flight - 1);
        EXPECT_TRUE(page.contains(u"Flight %1 of 2"_s.arg(flight)));
        EXPECT_TRUE(page.contains(QRegularExpression(u"Event 14 +Boys Shot Put"_s)));
        const int size = flight == 1 ? 12 : 3;
        int last = -1;
        for (int position = 1; position <= 18; ++position) {
            // Positions up to the flight's size must show a competitor; later ones must stand
            // alone on their line. Competitor numbers run on across flights: flight 2, position 1
            // is array row 13, so it prints 213, which is 212 + 1.
            const QRegularExpression line(position <= size ? u"(?m)^ *%1 +%2 +Thrower %3-%1 +Riverside"_s.arg(position)
                                                                 .arg(flight == 1 ? 200 + position : 212 + position)
                                                                 .arg(flight)
                                                           : u"(?m)^ *%1 *$"_s.arg(position));
            // The search starts just after the previous match, so the lines must appear in rising
            // order and not merely somewhere on the page.
            const auto match = line.match(page, last + 1);
            ASSERT_TRUE(match.hasMatch()) << "flight " << flight << " line " << position;
            last = int(match.capturedStart());
        }
        // Paper 0 with H ends at 18, so a lone 19 would mean that the filling ran past the sheet.
        EXPECT_FALSE(page.contains(QRegularExpression(u"(?m)^ *19 *$"_s)));
    }
}

} // namespace
