// The combined-event scoring tables: start texts, the event lists, each method against the
// formula worked out here, the pages of multitables and the printout read back.
#include "EntriesReportFixture.h"

#include "common/CombinedPoints.h"
#include "reports/CombinedTables.h"
#include "support/PdfText.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::CombinedTableRow;
using reports::MultiTablesOutcome;

namespace {

// The cut of a mark done the long way: hundredths of its 15-digit text, never rounded.
qint64 hundredthsOf(double value)
{
    // Twelve decimals are written and the first two taken as text, so no rounding reaches the
    // hundredths: 10.859999 gives 10 * 100 + 85 = 1085. This holds for values of zero or more.
    const QString text = QString::number(value, 'f', 12);
    const qsizetype point = text.indexOf(u'.');
    return text.left(point).toLongLong() * 100 + text.mid(point + 1, 2).toLongLong();
}

qint64 hundredths(const QString& mark)
{
    return std::llround(mark.toDouble() * 100);
}

QList<CombinedTableRow> rowsOf(int n)
{
    QList<CombinedTableRow> rows;
    // Mark and points both carry the row's number, so a cell on a page tells which row it came
    // from.
    for (int i = 1; i <= n; ++i)
        rows.append({QString::number(i), QString::number(i)});
    return rows;
}

class CombinedTablesTest : public test::EntriesReportFixture {};

TEST(CombinedTablesStart, TextsInAndOutOfRange)
{
    // The range is checked before rounding, so 1500.4 is refused although it would round to 1500.
    // Halves go to the even number: 1050.5 becomes 1050 and 1051.5 becomes 1052. Text after the
    // number is ignored. 0 can stand for a refusal because the lowest start is 200.
    const struct {
        const char* text;
        int value; // 0: refused
    } cases[] = {{"200", 200}, {"1500", 1500}, {"199", 0},    {"1501", 0},     {"1500.4", 0},
                 {"abc", 0},   {"", 0},        {"1050.5", 1050}, {"1051.5", 1052}, {" 300 points", 300}};
    for (const auto& c : cases)
        EXPECT_EQ(reports::ReadStartPoints(QString::fromLatin1(c.text)).value_or(0), c.value) << c.text;
}

TEST(CombinedTablesCut, HundredthsAreCutNeverRounded)
{
    EXPECT_EQ(reports::CutToHundredths(10.5), u"10.50"_s);
    EXPECT_EQ(reports::CutToHundredths(10.8549), u"10.85"_s);
    EXPECT_EQ(reports::CutToHundredths(12.0), u"12.00"_s);
    EXPECT_EQ(reports::CutToHundredths(10.859999), u"10.85"_s);
    // A cell is 13 characters wide, 7 for the mark and 6 for the points, both set to the right, so
    // the columns line up in a fixed-width font.
    EXPECT_EQ(reports::CombinedTableCell({u"7.01"_s, u"850"_s}), u"   7.01   850"_s);
    EXPECT_EQ(reports::CombinedTableCell({u"1:02.45"_s, u"1"_s}), u"1:02.45     1"_s);
}

TEST_F(CombinedTablesTest, BothListsWithTheMeterWordAndEventNames)
{
    // Places in the lists are checked, not just their contents, because a run picks its event by
    // index: entry 15 is the midget hurdles in both lists.
    const auto women = reports::CombinedTableEvents(false, labels, services);
    const auto men = reports::CombinedTableEvents(true, labels, services);
    ASSERT_EQ(women.size(), 26);
    ASSERT_EQ(men.size(), 28);
    const QString meter = labels.label(u"l_meter"_s);
    EXPECT_EQ(women.at(4).text, u"100 "_s + meter);
    EXPECT_EQ(men.at(10).text, u"1500 "_s + meter);
    EXPECT_EQ(men.at(10).code, u"B"_s);
    EXPECT_EQ(women.at(15).ageClass, u"MIDGET"_s);
    EXPECT_EQ(men.at(15).ageClass, u"MIDGET"_s);
    EXPECT_EQ(men.at(17).text, u"100 Hurdles USATF/AAU Youth Division"_s);
    EXPECT_EQ(men.at(17).ageClass, u"YOUTH"_s);
    EXPECT_EQ(women.at(16).text, u"100 Hurdles"_s);
    EXPECT_EQ(women.at(17).text, u"High Jump"_s);
    EXPECT_EQ(women.at(17).distance, 0);
    EXPECT_EQ(women.at(21).code, u"R"_s);
    EXPECT_EQ(men.at(27).text, u"Weight Throw"_s);
}

TEST_F(CombinedTablesTest, TheTrackMethodPairsEachCutTimeWithItsHighestPoints)
{
    float a = 0, b = 0, c = 0;
    ASSERT_TRUE(common::GetCombinedTableParams(a, b, c, u"M"_s, u"T"_s, 100, u"A"_s, u" "_s, services.values));
    const int start = 1000;
    const QList<CombinedTableRow> rows = reports::TrackTableRows(a, b, c, start, u"A"_s, services);
    ASSERT_GT(rows.size(), 100);
    // Points are a * (b - t)^c, so the time for given points is b - (points / a)^(1 / c). Fewer
    // points mean a slower time, and neighbouring points can share a hundredth.
    const auto cut = [&](int pts) { return hundredthsOf(double(b) - std::pow(double(pts) / a, 1.0 / c)); };
    // The hundredths reached by the five scores above the start count as taken. If 1001 points cut
    // to the same time as 1000, that time is worth 1001, and the table must not show it with 1000.
    qint64 previous = cut(start + 1);
    for (int p = start + 1; p <= start + 5; ++p)
        previous = std::max(previous, cut(p));
    int at = 0;
    for (int pts = start; pts >= 1; --pts) {
        const qint64 t = cut(pts);
        // Going down from the start, the first score to reach a hundredth is the highest one for
        // it, so later scores with the same time are skipped.
        if (t <= previous)
            continue;
        previous = t;
        ASSERT_LT(at, rows.size());
        EXPECT_EQ(rows.at(at).points, QString::number(pts));
        EXPECT_EQ(hundredths(rows.at(at).mark), t) << rows.at(at).mark.toStdString();
        ++at;
    }
    // The loop checks the rows one by one; this makes sure that the table has no further rows
    // after them.
    EXPECT_EQ(at, rows.size());
}

TEST_F(CombinedTablesTest, TheFieldMethodRaisesToTheHundredthAndThrowsToEvenCentimetres)
{
    struct Case {
        const char* code;
        bool men;
        bool even;
    };
    for (const Case& k : {Case{"K", false, false}, Case{"M", true, false}, Case{"O", true, true}, Case{"Q", false, true},
                          Case{"R", true, true}, Case{"P", true, false}}) {
        SCOPED_TRACE(k.code);
        float a = 0, b = 0, c = 0;
        const QString code = QString::fromLatin1(k.code);
        ASSERT_TRUE(common::GetCombinedTableParams(a, b, c, k.men ? u"M"_s : u"F"_s, u"F"_s, 0, code, u" "_s, services.values));
        const QList<CombinedTableRow> rows = reports::FieldTableRows(a, b, c, 900, code, k.even);
        ASSERT_FALSE(rows.isEmpty());
        // The marks of these four codes are computed in centimetres and shown in metres, hence the
        // division by 100 below.
        const bool cm = QStringView(u"KLMN").contains(code);
        bool oddSeen = false;
        for (const CombinedTableRow& row : rows) {
            const int pts = row.points.toInt();
            ASSERT_LE(pts, 900);
            double d = double(b) + std::pow(double(pts) / a, 1.0 / c);
            if (cm)
                d /= 100;
            const qint64 mark = hundredths(row.mark);
            // A mark must be good enough for its points, so it is raised to the next hundredth.
            // The small amount taken off first keeps a value such as 700.0000001 at 700 instead of
            // 701.
            const qint64 ceiling = qint64(std::ceil(d * 100 - 1e-6));
            // The even rule needs both the flag and one of these codes: a ceiling of 4001 then
            // becomes 4002. R is not among them, so it shows odd marks even with the flag set.
            const bool evenRule = k.even && QStringView(u"OPQS").contains(code);
            EXPECT_EQ(mark, evenRule && ceiling % 2 ? ceiling + 1 : ceiling) << row.mark.toStdString() << " " << pts;
            EXPECT_EQ(row.mark.size() - row.mark.indexOf(u'.'), 3) << row.mark.toStdString();
            oddSeen = oddSeen || mark % 2;
        }
        if (k.even && code != u"R"_s)
            EXPECT_FALSE(oddSeen);
        else
            EXPECT_TRUE(oddSeen);
    }
}

TEST_F(CombinedTablesTest, MidgetHurdlesScoreTheScaledTimeAndShowTheUnscaledOne)
{
    for (bool men : {false, true}) {
        SCOPED_TRACE(men ? "men" : "women");
        // The class is changed in a copy, for looking up the parameters here; the method under
        // test gets the services with their own settings.
        common::MeetSettingsRecord usatf = services.values;
        usatf.Meet_class = 3;
        float a = 0, b = 0, c = 0;
        ASSERT_TRUE(common::GetCombinedTableParams(a, b, c, men ? u"M"_s : u"F"_s, u"T"_s, 80, u"E"_s, u"MIDGET"_s, usatf));
        const double factor = men ? 1.13 : 1.07;
        const QList<CombinedTableRow> rows = reports::MidgetHurdlesRows(a, b, c, 800, men, services);
        ASSERT_GT(rows.size(), 50);
        // One above the start of 800, so the first row may have 800 points and every later row
        // must have fewer than the one before.
        int last = 801;
        for (const CombinedTableRow& row : rows) {
            const int pts = row.points.toInt();
            EXPECT_LT(pts, last);
            last = pts;
            // The table shows the time as run, and the points belong to that time multiplied by
            // the factor. For men 13.00 scales to 13.00 * 1.13 = 14.69, and for women to 13.00 *
            // 1.07 = 13.91.
            const qint64 shown = hundredths(row.mark);
            // The scaled time in single precision, to 7 digits, then cut to the hundredth.
            const double seven = QString::number(double(float(shown * factor / 100)), 'g', 7).toDouble();
            const double scaled = std::floor(seven * 100 + 1e-6) / 100;
            EXPECT_EQ(pts, int(std::floor(a * std::pow(b - scaled, c)))) << row.mark.toStdString();
        }
    }
}

TEST(CombinedTablesPages, FullPagesAndTheLastSpreadOverSixColumns)
{
    // A full page has 57 lines of 6 columns, 342 rows, filled column by column: row 58 heads the
    // second column and row 342 ends the sixth.
    const auto one = reports::CombinedTablePages(rowsOf(342));
    ASSERT_EQ(one.size(), 57);
    EXPECT_EQ(one.at(0).cells[1], reports::CombinedTableCell({u"58"_s, u"58"_s}));
    EXPECT_EQ(one.at(56).cells[5], reports::CombinedTableCell({u"342"_s, u"342"_s}));
    const auto two = reports::CombinedTablePages(rowsOf(343));
    ASSERT_EQ(two.size(), 58);
    EXPECT_EQ(two.last().page, 2);
    EXPECT_EQ(two.last().cells[0], reports::CombinedTableCell({u"343"_s, u"343"_s}));
    for (int k = 1; k < 6; ++k)
        EXPECT_EQ(two.last().cells[size_t(k)], u" "_s);
    // A last page is spread over all six columns: 100 rows need 17 lines. Five full columns take
    // rows 1 to 85, and the sixth has 86 to 100, which leaves its last two lines blank.
    const auto hundred = reports::CombinedTablePages(rowsOf(100));
    ASSERT_EQ(hundred.size(), 17);
    EXPECT_EQ(hundred.at(0).cells[5], reports::CombinedTableCell({u"86"_s, u"86"_s}));
    EXPECT_EQ(hundred.at(14).cells[5], reports::CombinedTableCell({u"100"_s, u"100"_s}));
    EXPECT_EQ(hundred.at(15).cells[5], u" "_s);
    EXPECT_EQ(hundred.at(16).cells[4], reports::CombinedTableCell({u"85"_s, u"85"_s}));
}

TEST_F(CombinedTablesTest, TheRunPrintsAndLeavesTheMeetClassAlone)
{
    // The class is set to a value other than the 3 used for the midget parameters above, so a run
    // that changed it and did not put it back would be noticed.
    services.values.Meet_class = 7;
    const auto women = reports::CombinedTableEvents(false, labels, services);
    reports::MultiTablesInputs in;
    in.men = false;
    in.entry = 15; // the midget hurdles
    in.startText = u"1000"_s;
    in.events = &women;
    in.settings = &services.values;
    in.reports = &reportDb;
    in.services = &services;
    in.labels = &labels;
    in.header.MeetDatabasePath = printing.MeetDatabasePath;
    in.header.Meet = services.values;
    in.header.Formats = services.systemFormats;
    in.printing = &printing;
    in.control = &control;
    in.prompt = &prompt();
    in.form = &form;
    in.pdfFile = pdf(u"tables"_s);
    int rows = 0;
    ASSERT_EQ(reports::RunMultiTables(in, &rows), MultiTablesOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(services.values.Meet_class, 7);
    EXPECT_GT(rows, 0);
    const db::Row first = *reportDb.selectFirst(u"SELECT * FROM multitables WHERE Page_no = 1"_s);
    EXPECT_EQ(first.text(u"points_1"_s).size(), 13);
    const QString text = test::pdfText(in.pdfFile, 1);
    for (const QString& expected : {u"80 Hurdles USATF/AAU Midget and Sub-Midget"_s, u"Mark Points"_s, u"County Championships"_s,
                                    first.text(u"points_1"_s).trimmed().left(5)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << '\n' << text.toStdString();

    // The same inputs are used again with a start one above the limit. The prompt is emptied
    // first, so the comparison sees this refusal's message and nothing from the first run.
    in.startText = u"1501"_s;
    prompt().clear();
    EXPECT_EQ(reports::RunMultiTables(in), MultiTablesOutcome::BadStart);
    EXPECT_EQ(prompt().texts(), QStringList{u"Please enter a number from 200 to 1500 for starting point."_s});
}

} // namespace
