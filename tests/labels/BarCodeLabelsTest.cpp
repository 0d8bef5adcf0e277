/*
 * Runs the bar-code label code from event list to printed page against a meet held in a test
 * database. The early tests check its stages alone: the event query, one athlete's label text, the
 * coded value and the cell positions. The later ones print to a PDF, turn its pages into images
 * with pdftoppm and let zbarimg read the bars, so what counts is what a scanner sees. Those tests
 * need pdftoppm, pdfinfo and zbarimg on the search path. The fixture keeps the PDF path and the
 * list of rejected athletes, and both are renewed on each print or gather.
 */
#include "run/RunTest.h"

#include "common/EventList.h"
#include "labels/BarCodeLabels.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"

#include <QDir>
#include <QImage>
#include <QProcess>

using namespace velmora::labels;
namespace col = velmora::common::EventListColumn;

namespace velmora::test {
namespace {

// Bar-code competitor labels: the running events, each athlete's label text, the values, the
// cells of a page and the printed pages read back by a bar-code reader.
class BarCodeLabelsTest : public RunTest {
protected:
    // The base fixture goes first because the settings and the DELETE work on the meet. Emptying
    // Team leaves just the teams a test adds itself, so a team number such as 999 finds no row.
    void SetUp() override
    {
        RunTest::SetUp();
        setMeet({{"Enter_ages", true}, {"Meet_class", 7}, {"Lastname_first", true}, {"language_choice", "English"}});
        meet().execute("DELETE FROM Team");
        pdf = QDir(programDir()).filePath("bars.pdf");
    }
    // Lays the caller's values over a default fifteen-year-old male, so a test names just the
    // columns it cares about. A key given in more replaces the default. The returned number serves
    // as Ath_no in later queries and entries.
    qint64 athlete(const QString& last, const QVariantMap& more = {})
    {
        QVariantMap values{{"Last_name", last}, {"First_name", "Pat"}, {"Ath_age", 15}, {"Ath_sex", "M"}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values[it.key()] = it.value();
        return addRow("Athlete", values);
    }
    std::vector<BarCodeLabel> gather(const BarCodeChoices& o, const common::GridArray& list = {})
    {
        // Cleared here so that unfit holds the rejects of the latest call and not a sum over
        // several gathers in one test.
        unfit.clear();
        return GatherBarCodeLabels(meet(), session.MeetSettings(), o, list, unfit);
    }
    BarCodeOutcome print(const BarCodeChoices& o, const common::GridArray& list = {})
    {
        // The old PDF goes first. Without this, a refused or empty run would leave the previous
        // file in place, and both the page count and the check that no file exists would look at
        // stale output.
        QFile::remove(pdf);
        BarCodeContext context{session, printing, control, list, pdf};
        return PrintBarCodeLabels(context, o);
    }
    // The values a reader finds in each cell of a page, cell by cell.
    QStringList readCells(int page, const std::vector<QPoint>& cells, QSize picture, QPoint origin)
    {
        // Renders one page at 300 dpi, then cuts out one image per cell. With -singlefile the
        // output is named exactly base.png, without a page number.
        const QString base = QDir(programDir()).filePath("page");
        QProcess::execute("pdftoppm", {"-r", "300", "-f", QString::number(page), "-l", QString::number(page), "-png",
                                       "-singlefile", pdf, base});
        const QImage image(base + ".png");
        EXPECT_FALSE(image.isNull());
        QStringList files;
        // Positions are in twips, 1440 to the inch, and the image has 300 pixels to the inch. A
        // cell at 1920 twips with an origin of 360 starts at 2280 twips, which is pixel 475. The
        // origin is added because cell positions count from the printable area's corner while the
        // image shows the whole sheet.
        const double px = 300.0 / 1440;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The picture with a margin around it, no more: a neighbour would be read too.
            const QRect rect(int((origin.x() + cells[i].x() - 150) * px), int((origin.y() + cells[i].y() - 60) * px),
                             int((picture.width() + 300) * px), int((picture.height() + 120) * px));
            const QString file = QDir(programDir()).filePath(QString("cell%1.png").arg(i, 3, 10, QChar('0')));
            image.copy(rect).save(file);
            files << file;
        }
        // The files go to the reader in cell order, and its answers are matched back by position.
        return readFiles(files);
    }
    QStringList readFiles(const QStringList& files)
    {
        QProcess zbar;
        // The order of the switches matters: -Sdisable turns every symbology off, then Code 39
        // alone is turned on again. With --raw the reader prints the bare value without a type
        // prefix. An image in which nothing is found adds no line, so the result can be shorter
        // than the list of files.
        zbar.start("zbarimg", QStringList{"--raw", "-q", "-Sdisable", "-Scode39.enable"} + files);
        zbar.waitForFinished(60000);
        return QString::fromLatin1(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    int pages()
    {
        QProcess info;
        info.start("pdfinfo", {pdf});
        info.waitForFinished();
        const QString out = QString::fromLatin1(info.readAllStandardOutput());
        // The count follows the six characters of "Pages:" up to the end of that line. When the
        // word is missing, as with no PDF, the result is 0, which matches none of the expected
        // counts.
        const int at = out.indexOf("Pages:");
        return at < 0 ? 0 : out.mid(at + 6).split('\n').first().trimmed().toInt();
    }

    // Athletes left out by the last gather because their number doesn't fit the bar code, as text
    // such as "Long, Pat  15 (#1234567)".
    QStringList unfit;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    QString pdf;
};

// Sex 3 adds no condition, 2 asks for 'M' and 1 for 'F'. An age range counts only when its upper
// end is above zero and not below the lower end: 15 to 12 and 0 to 0 both drop the filter, while a
// blank low with a high of 18 becomes 0 to 18. The values must stand in the order of the question
// marks.
TEST_F(BarCodeLabelsTest, RunningEventQueries)
{
    const struct {
        int sex;
        const char* low;
        const char* high;
        const char* sql;
        QVariantList values;
    } cases[] = {
        {3, "", "", "SELECT * FROM event ORDER BY event_no, event_ltr", {}},
        {2, "", "", "SELECT * FROM event WHERE event_gender = 'M' ORDER BY event_no, event_ltr", {}},
        {3, "12", "14", "SELECT * FROM event WHERE low_age >= ? AND high_age <= ? ORDER BY event_no, event_ltr", {12, 14}},
        {1, "", "18", "SELECT * FROM event WHERE event_gender = 'F' AND low_age >= ? AND high_age <= ? ORDER BY event_no, event_ltr",
         {0, 18}},
        {3, "15", "12", "SELECT * FROM event ORDER BY event_no, event_ltr", {}},
        {3, "0", "0", "SELECT * FROM event ORDER BY event_no, event_ltr", {}},
    };
    for (const auto& c : cases) {
        const RunningEventQuery q = RunningEventsQuery(c.sex, c.low, c.high);
        EXPECT_EQ(q.sql, c.sql) << c.sex << c.low << c.high;
        EXPECT_EQ(q.values, c.values) << c.sex << c.low << c.high;
    }
}

// An empty result still fills one row, a message with event pointer 0, so a caller can't take one
// row to mean one event. Rows count from 1.
TEST_F(BarCodeLabelsTest, OnlyLongOneRoundRunsAreListed)
{
    common::GridArray list;
    LoadRunningEvents(meet(), session.services(), 3, "", "", list);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(1, col::Title), "No eligible running events found");
    EXPECT_EQ(list.text(1, col::EventPtr), "0");

    const struct {
        QVariantMap event;
        // The limit lies at 1000: 999.9 is left out and 1000.0 is in. Stroke "C" gets in at a
        // distance of 1.0, so it bypasses the limit. A second round, a relay or a field event
        // keeps even a long distance out. The numbers are added out of order to show that the list
        // sorts them.
        bool listed;
    } events[] = {
        {{{"Event_no", 9}, {"Event_dist", 800.0}}, false},
        {{{"Event_no", 8}, {"Event_dist", 999.9}}, false},
        {{{"Event_no", 7}, {"Event_dist", 1000.0}, {"Event_stat", "1"}}, true},
        {{{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_dist", 1500.0}, {"Event_stat", "S"}}, true},
        {{{"Event_no", 3}, {"Event_dist", 1.0}, {"Event_stroke", "C"}, {"Event_stat", "A"}}, true},
        {{{"Event_no", 4}, {"Event_dist", 3000.0}, {"Event_rounds", 2}}, false},
        {{{"Event_no", 5}, {"Event_dist", 3200.0}, {"Ind_rel", "R"}}, false},
        {{{"Event_no", 6}, {"Event_dist", 3000.0}, {"Trk_Field", "F"}}, false},
        {{{"Event_no", 2}, {"Event_dist", 5000.0}, {"Event_gender", "F"}, {"Event_sex", "F"}}, true},
    };
    for (const auto& e : events)
        addEvent(e.event);
    LoadRunningEvents(meet(), session.services(), 3, "", "", list);
    QStringList shown, statuses;
    for (int r = 1; r <= list.lastRow(); ++r) {
        shown << list.text(r, col::ShownNumber);
        statuses << list.text(r, col::StatusWord);
        EXPECT_FALSE(list.boolean(r, col::Tick));
    }
    EXPECT_EQ(shown, (QStringList{"2", "3", "7", "12A"}));
    EXPECT_EQ(statuses, (QStringList{"Un-Seeded", "Done", "Seeded", "Scored"}));
    // Sex 2 drops event 2, the one added with gender F, and leaves 3, 7 and 12A.
    LoadRunningEvents(meet(), session.services(), 2, "", "", list);
    EXPECT_EQ(list.rowCount(), 3);
}

// The sort key is built from fixed-width upper-case parts so that plain text comparison sorts it.
// By competitor it starts with six digits: 1234 gives "001234", and 1234567 keeps its last six,
// "234567". By team it starts with 25 characters of team name, blank for an unknown team. Sort
// choice -1 leaves the key empty.
TEST_F(BarCodeLabelsTest, LabelTextOfAnAthlete)
{
    const qint64 hawks = addRow("Team", {{"Team_name", "HAWKS TRACK"}, {"Team_short", " "}, {"Team_abbr", "HAW"}});
    const qint64 owls = addRow("Team", {{"Team_name", "OWLS"}, {"Team_short", "OWLS CLUB"}});
    // In the name, meet class 5 shows the birth year as "(05)" but falls back to the age when
    // there is no birth date. An age of 0 leaves two blanks, so the text keeps its width. The team
    // text is the short name in mixed case, or the abbreviation when the short name is blank.
    const struct {
        QVariantMap athlete;
        QVariantMap meet;
        qint64 team;
        int sortBy;
        const char* number;
        const char* name;
        const char* teamText;
        QString key;
    } cases[] = {
        {{{"Comp_no", 1234}}, {}, hawks, BarCodeByCompetitor, "1234", "Ames, Pat  15", "HAW",
         "001234" + QString("AMES").leftJustified(20) + QString("PAT").leftJustified(20)},
        {{{"Comp_no", 1234567}}, {}, owls, BarCodeByCompetitor, "1234567", "Ames, Pat  15", "Owls Club",
         "234567" + QString("AMES").leftJustified(20) + QString("PAT").leftJustified(20)},
        {{{"Comp_no", 7}, {"Birth_date", QDate(2005, 3, 1)}}, {{"Meet_class", 5}}, owls, BarCodeByName, "7",
         "Ames, Pat (05)", "Owls Club", QString("AMES").leftJustified(20) + QString("PAT").leftJustified(20)},
        {{{"Comp_no", 7}}, {{"Meet_class", 5}}, 999, BarCodeByTeam, "7", "Ames, Pat  15", " ",
         QString(25, ' ') + QString("AMES").leftJustified(20) + QString("PAT").leftJustified(20)},
        {{{"Comp_no", 7}, {"Ath_age", 0}}, {}, hawks, BarCodeByTeam, "7", "Ames, Pat    ", "HAW",
         QString("HAWKS TRACK").leftJustified(25) + QString("AMES").leftJustified(20) + QString("PAT").leftJustified(20)},
        {{{"Comp_no", 7}, {"Schl_yr", "11"}}, {{"Meet_class", 1}, {"Enter_schoolyr", true}}, owls, -1, "7",
         "Ames, Pat  11", "Owls Club", ""},
    };
    for (const auto& c : cases) {
        // Settings stay in the meet from one case to the next, so both are put back before the
        // case's own are applied. Otherwise class 5 or the school year would leak into the cases
        // that follow.
        setMeet({{"Meet_class", 7}, {"Enter_schoolyr", false}});
        setMeet(c.meet);
        QVariantMap values{{"Last_name", "Ames"}, {"First_name", "Pat"}, {"Ath_age", 15}, {"Team_no", c.team}};
        for (auto it = c.athlete.cbegin(); it != c.athlete.cend(); ++it)
            values[it.key()] = it.value();
        const qint64 athNo = addRow("Athlete", values);
        const auto a = meet().selectFirst("SELECT * FROM Athlete WHERE Ath_no = ?", {athNo});
        const auto t = meet().selectFirst("SELECT * FROM Team WHERE Team_no = ?", {c.team});
        std::vector<BarCodeLabel> labels;
        // Team 999 has no row, so a null team is passed, and the label then shows a single blank
        // for it.
        GetBarCodeLabelData(labels, t ? &*t : nullptr, *a, c.sortBy, session.MeetSettings());
        ASSERT_EQ(labels.size(), 1u) << c.number;
        EXPECT_EQ(labels[0].number, c.number);
        EXPECT_EQ(labels[0].name, c.name);
        EXPECT_EQ(labels[0].team, c.teamText);
        EXPECT_EQ(labels[0].key, c.key) << c.number;
    }
    // No number, no label; a team without its abbreviation reads it as blank.
    const qint64 plain = addRow("Team", {{"Team_name", "Plain"}});
    for (const QVariant& number : {QVariant(), QVariant(0)}) {
        const qint64 athNo = athlete("Zero", {{"Comp_no", number}, {"Team_no", plain}});
        std::vector<BarCodeLabel> labels;
        GetBarCodeLabelData(labels, nullptr, *meet().selectFirst("SELECT * FROM Athlete WHERE Ath_no = ?", {athNo}), 0,
                            session.MeetSettings());
        EXPECT_TRUE(labels.empty());
    }
    std::vector<BarCodeLabel> labels;
    const auto t = meet().selectFirst("SELECT * FROM Team WHERE Team_no = ?", {plain});
    GetBarCodeLabelData(labels, &*t, *meet().selectFirst("SELECT * FROM Athlete WHERE Ath_no = ?", {athlete("Nine", {{"Comp_no", 9}})}),
                        0, session.MeetSettings());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].team, "");
}

// With zeroes, a number is padded on the left to the chosen width. Without them, dots fill the
// gap: 1001 in six places gives ".1001.", in five "1001.". An empty value means the number doesn't
// fit. Without zeroes at least one place must remain for a dot, so 12345 fails in five places,
// while 123456 with zeroes fills six exactly.
TEST_F(BarCodeLabelsTest, ValuesAndTheCellsOfAPage)
{
    const struct {
        const char* number;
        int digits;
        bool zeroes;
        const char* value;
    } values[] = {{"1001", 6, true, "001001"}, {"1001", 5, true, "01001"}, {"1001", 6, false, ".1001."},
                  {"1001", 5, false, "1001."},  {"123456", 6, true, "123456"}, {"123456", 5, true, ""},
                  {"12345", 5, false, ""},      {"12345", 6, false, "12345."}};
    for (const auto& v : values)
        EXPECT_EQ(BarCodeValue(v.number, v.digits, v.zeroes), v.value) << v.number << v.digits << v.zeroes;

    // A letter page of 12240 x 15840 twips printing 11520 x 15120 of it.
    const std::vector<QPoint> cells = BarCodeCells(BarCodeStockOf(0), {12240, 15840}, {11520, 15120}, {0, 0}, 0);
    // Cells run across the page first, then down: three columns 3984 twips apart and ten rows 1440
    // apart. The last one is therefore at 1080 + 9 * 1440 = 14040.
    ASSERT_EQ(cells.size(), 30u);
    EXPECT_EQ(cells[0], QPoint(1920, 1080));
    EXPECT_EQ(cells[1], QPoint(5904, 1080));
    EXPECT_EQ(cells[2], QPoint(9888, 1080));
    EXPECT_EQ(cells[29], QPoint(9888, 14040));
    // The picture is centred in its cell, so half its size comes off: 1920 - 50 = 1870 across, and
    // 1080 - 20 + 200 = 1260 down with the top adjustment.
    EXPECT_EQ(BarCodeCells(BarCodeStockOf(0), {12240, 15840}, {11520, 15120}, {100, 40}, 200)[0], QPoint(1870, 1260));
    // One label fills the whole page here: (5760 - 3000) / 2 = 1380 and (1440 - 1000) / 2 = 220.
    const std::vector<QPoint> dot = BarCodeCells(BarCodeStockOf(5), {5760, 1440}, {5760, 1440}, {3000, 1000}, 200);
    ASSERT_EQ(dot.size(), 1u);
    EXPECT_EQ(dot[0], QPoint(1380, 220)) << "no top adjustment on dot-matrix stock";
}

TEST_F(BarCodeLabelsTest, GatheringByRosterAndByEvents)
{
    const qint64 hawks = addRow("Team", {{"Team_name", "Hawks"}, {"Team_abbr", "HAW"}});
    const qint64 a = athlete("Ames", {{"Comp_no", 30}, {"Team_no", hawks}});
    const qint64 b = athlete("Best", {{"Comp_no", 10}, {"Ath_sex", "f"}});
    const qint64 c = athlete("Cole", {{"Comp_no", 20}, {"Ath_age", 40}, {"Ath_sex", "F"}});
    athlete("Long", {{"Comp_no", 1234567}});
    BarCodeChoices o;
    o.method = AthleteRoster;
    // Set high enough to let 1234567 through the number range, so that it is turned away for its
    // length and lands in unfit instead of being filtered out silently.
    o.compHigh = "9999999";
    std::vector<BarCodeLabel> labels = gather(o);
    QStringList numbers;
    for (const BarCodeLabel& l : labels)
        numbers << l.number;
    EXPECT_EQ(numbers, (QStringList{"10", "20", "30"}));
    EXPECT_EQ(unfit, QStringList{"Long, Pat  15 (#1234567)"});
    // The filters add up, so each step undoes the one before. Sex 2 leaves Ames, as Long is male
    // too but unfit. An upper age of 20 drops Cole, who is 40. The range 15 to 25 leaves Cole's
    // number 20.
    o.sex = 2;
    EXPECT_EQ(gather(o).size(), 1u);
    o.sex = 1; // a lower-case f is no woman
    EXPECT_EQ(gather(o).size(), 1u);
    o.sex = 3;
    o.highAge = "20";
    EXPECT_EQ(gather(o).size(), 2u);
    o.teamNo = hawks;
    EXPECT_EQ(gather(o).size(), 1u);
    o.teamNo = 0;
    o.highAge = "";
    o.compLow = "15";
    o.compHigh = "25";
    EXPECT_EQ(gather(o).size(), 1u);

    // By events: an entry a label each, scratches none, a missing athlete none.
    const qint64 mile = addEvent({{"Event_no", 1}, {"Event_dist", 1600.0}});
    const qint64 five = addEvent({{"Event_no", 2}, {"Event_dist", 5000.0}});
    addRow("Entry", {{"Event_ptr", mile}, {"Ath_no", a}});
    addRow("Entry", {{"Event_ptr", five}, {"Ath_no", a}});
    addRow("Entry", {{"Event_ptr", mile}, {"Ath_no", b}, {"Scr_stat", true}});
    addRow("Entry", {{"Event_ptr", five}, {"Ath_no", c}});
    addRow("Entry", {{"Event_ptr", five}, {"Ath_no", 9999}});
    common::GridArray list;
    LoadRunningEvents(meet(), session.services(), 3, "", "", list);
    list.set(1, col::Tick, true);
    list.set(2, col::Tick, true);
    // A fresh set of choices clears the roster filters, and its default method takes the ticked
    // events. The upper number of 100 covers the athletes entered.
    o = BarCodeChoices();
    o.compHigh = "100";
    o.sortBy = BarCodeByName;
    numbers.clear();
    for (const BarCodeLabel& l : gather(o, list))
        numbers << l.number;
    // Ames is in both ticked events and gets two labels. Sorting by name puts 30 before 20, which
    // a sort by number would not.
    EXPECT_EQ(numbers, (QStringList{"30", "30", "20"}));

    // Refusals come first.
    o.method = TeamNumbers;
    EXPECT_EQ(print(o, list), BarCodeOutcome::Refused);
    o.method = UseEventsAbove;
    list.set(1, col::Tick, false);
    list.set(2, col::Tick, false);
    EXPECT_EQ(print(o, list), BarCodeOutcome::Refused);
    o.method = AthleteRoster;
    o.compLow = "500";
    o.compHigh = "600";
    EXPECT_EQ(print(o, list), BarCodeOutcome::NoLabels);
    // The prompt texts pile up over the three calls, so this checks both their wording and their
    // order.
    EXPECT_EQ(prompt().texts(), (QStringList{"Printing Team Comp#'s bar codes not implemented yet !",
                                             "No events have been selected !", "No labels to print"}));
    EXPECT_FALSE(QFile::exists(pdf));
}

// The test page numbers its cells from 1001 upwards, so a label in the wrong cell shows up as a
// wrong value. The printable area is 360 twips smaller than the sheet on each side, hence the 720
// taken off both dimensions and the origin of 360.
TEST_F(BarCodeLabelsTest, TestPageDecodesCellByCellOnLaserStock)
{
    const struct {
        int stock;
        const char* digits;
        bool zeroes;
        const char* first;
        QPoint origin; // the printable area's corner, twips
    } cases[] = {{0, "", true, "001001", {360, 360}}, {0, "5", false, "1001.", {360, 360}}, {3, "6", false, ".1001.", {360, 360}}};
    for (const auto& c : cases) {
        BarCodeChoices o;
        o.method = TestPage;
        o.stock = c.stock;
        o.digits = c.digits;
        o.leadingZeroes = c.zeroes;
        ASSERT_EQ(print(o), BarCodeOutcome::Printed) << prompt().texts().join('|').toStdString();
        EXPECT_EQ(pages(), 1) << "one full page and no empty one after it";
        const BarCodeStock stock = BarCodeStockOf(c.stock);
        const QSize page = c.stock == 3 ? QSize(11906, 16838) : QSize(12240, 15840);
        const QSize printable(page.width() - 720, page.height() - 720);
        const QSize picture = BarCodePictureTwips(stock);
        const QStringList read = readCells(1, BarCodeCells(stock, page, printable, picture, 0), picture, c.origin);
        // Checked before the values are compared, because one unread cell would shift the values
        // after it by a place.
        ASSERT_EQ(read.size(), stock.columns * stock.rows) << c.stock;
        EXPECT_EQ(read.first(), c.first);
        for (int i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], BarCodeValue(QString::number(1001 + i), QString(c.digits) == "5" ? 5 : 6,
                                            c.zeroes))
                << "cell " << i;
    }
}

// The numbers run from 101 to 134, one more than the 33 labels a sheet of stock 3 holds. The
// second page is read at all its cell positions, and the empty ones add nothing to the result.
TEST_F(BarCodeLabelsTest, RosterOnAusSheetsAndDotMatrixLabels)
{
    const qint64 hawks = addRow("Team", {{"Team_name", "Hawks"}, {"Team_abbr", "HAW"}});
    for (int n = 1; n <= 34; ++n)
        athlete(QString("Runner%1").arg(n, 2, 10, QChar('0')), {{"Comp_no", 100 + n}, {"Team_no", hawks}});
    BarCodeChoices o;
    o.method = AthleteRoster;
    o.stock = 3;
    o.compHigh = "99999";
    ASSERT_EQ(print(o), BarCodeOutcome::Printed) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(pages(), 2);
    const BarCodeStock aus = BarCodeStockOf(3);
    const QSize picture = BarCodePictureTwips(aus);
    const QStringList second = readCells(2, BarCodeCells(aus, {11906, 16838}, {11186, 16118}, picture, 0), picture, {360, 360});
    EXPECT_EQ(second, (QStringList{"000134"})) << "the 34th label alone on the second page";

    o.stock = 5;
    // Cuts the range to 101 to 103, so three labels are printed on three pages.
    o.compHigh = "103";
    ASSERT_EQ(print(o), BarCodeOutcome::Printed);
    EXPECT_EQ(pages(), 3) << "a page a label";
    const QString base = QDir(programDir()).filePath("dot");
    // Without -singlefile pdftoppm adds the page number to the name, hence -1 to -3. The pages are
    // read whole, since one label leaves no neighbour to be read by mistake.
    QProcess::execute("pdftoppm", {"-r", "300", "-png", pdf, base});
    EXPECT_EQ(readFiles({base + "-1.png", base + "-2.png", base + "-3.png"}), (QStringList{"000101", "000102", "000103"}));
}

} // namespace
} // namespace velmora::test
