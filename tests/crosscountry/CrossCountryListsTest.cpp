/*
 * Checks the printed lists of a cross-country race by filling the meet tables, calling a list
 * function and reading back what it left behind. The fixture builds the race and its runners; each
 * test adds its own ranks or times, then looks at the outcome, the resultsplain and parameters
 * tables of the report database, the PDF or HTML page and the prompts. The report tables are
 * shared state within a test, so they are read after the list call they belong to. Expected texts
 * with decimals pass through decimal(), because the fixture's tests run under both decimal marks.
 */
#include "../run/RunTest.h"
#include "RaceReports.h"

#include "crosscountry/ChuteRanks.h"
#include "crosscountry/ChuteTimes.h"
#include "crosscountry/CrossCountryLists.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace velmora::crosscountry;

namespace velmora::test {
namespace {

// A girls' 5 km cross-country race (event 4) with three runners of Westfield, English labels and
// a report database of its own; lists go into a PDF file. Run with a point and with a comma.
class CrossCountryListsTest : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the session and the meet used below belong to
        // it.
        RunTest::SetUp();
        common::SystemFormats formats;
        formats.decimalPoint = GetParam();
        session.services().setFormats(formats);
        setMeet({{"Enter_ages", true}});
        // Fatal assertions in a helper only leave that helper; the wrapper ends SetUp as well, so
        // that nothing below works on a report database that failed to open.
        ASSERT_NO_FATAL_FAILURE(openRaceReports(session, path, printing));
        // The headings and report titles the tests expect, such as "Comp#" and "Rankings", are
        // these texts.
        printing.Labels.set({{"l_results", "Results"}, {"l_chute", "Chute"}, {"l_compnum", "Comp#"}, {"l_name", "Name"},
                             {"l_team", "Team"}, {"l_school", "School"}, {"l_time", "Time"}, {"l_points", "Points"}},
                            {{"l_rankings", "Rankings"}, {"l_selecttimes", "Select Times"}});
        race = addEvent({{"Event_no", 4}, {"Event_gender", "F"}, {"Event_stroke", "C"}, {"Event_dist", 5000.0},
                         {"Event_Type", "C"}});
        west = addRow("Team", {{"Team_name", "WESTFIELD HARRIERS"}, {"Team_abbr", "WES"}});
        const char* const names[] = {"Okafor", "Lindqvist", "Moreau"};
        // Index i gives competitor number 201 + i and age 15 + i, so runners[2] is number 203,
        // aged 17. That runner alone has a home city, while all three have a home state; the
        // hometown test relies on this difference.
        for (int i = 0; i < 3; ++i)
            runners << addRow("Athlete", {{"Last_name", names[i]}, {"First_name", "Ann"}, {"Ath_Sex", "F"},
                                          {"Comp_no", 201 + i}, {"Team_no", west}, {"Ath_age", 15 + i},
                                          {"Home_city", i == 2 ? QVariant("Lyon") : QVariant()}, {"Home_state", "FR"}});
        // Drops whatever the set-up prompted, so that a test sees only the messages of its own
        // calls.
        prompt().clear();
    }
    void TearDown() override
    {
        // Closed before the base class tears down the session that owns it.
        session.ReportDatabase().close();
        RunTest::TearDown();
    }
    // Adds one finisher to CCrank. The position within the chute and the overall place are
    // separate values, so a test can make them disagree; time is in seconds, and 0 stands for no
    // time yet.
    void rank(qint64 athNo, int chute, int chuteRank, QVariant place, double time, int points = 0, bool hand = false)
    {
        addRow("CCrank", {{"Event_ptr", race}, {"Ath_no", athNo}, {"Chute_no", chute}, {"Chute_rank", chuteRank},
                          {"Fin_place", place}, {"Fin_Time", time}, {"Ev_score", points}, {"Fin_hand", hand}});
    }
    // The list as printed, line by line with its blanks kept. Without the ORDER BY the database
    // would be free to return the rows in another order.
    QStringList lines()
    {
        QStringList out;
        for (const db::Row& r : session.ReportDatabase().select("SELECT text_line FROM resultsplain ORDER BY heat_seq"))
            out << r.text("text_line");
        return out;
    }
    QList<double> lineNumbers()
    {
        QList<double> out;
        for (const db::Row& r : session.ReportDatabase().select("SELECT heat_seq FROM resultsplain ORDER BY heat_seq"))
            out << r.toDouble("heat_seq");
        return out;
    }
    QString pdf() const { return QDir(meetDir()).filePath("list.pdf"); }
    // Gives a fresh set of print options aimed at the PDF; tests add a chooser or busy callback to
    // their own copy.
    ListPrint print() { return {printing, control, pdf(), {}}; }
    // Replaces every point in the text, not just the one in a time, so text with a full stop must
    // stay out of it.
    QString decimal(QString text) const { return GetParam() ? text : text.replace('.', ','); }

    reports::ReportPrintContext printing;
    report::ReportEngine control;
    qint32 race = 0;
    qint64 west = 0;
    QList<qint64> runners;
};

TEST_P(CrossCountryListsTest, TheRaceListShowsTimedRunnersInFinishOrderWithPoints)
{
    // 1021.37 s is 17 * 60 + 1.37, listed as 17:01.37. This runner is second in chute 1 but first
    // overall, which shows that the list goes by place when there are several chutes.
    rank(runners[1], 1, 2, 1, 1021.37, 1);
    // A hand time is shown in tenths, rounded up and marked: 1025.01 s is 17:05.01 and becomes
    // 17:05.1h.
    rank(runners[0], 2, 1, 2, 1025.01, 2, true);
    // No athlete has the number -9, so the line reads "Unknown" without age or team, yet keeps its
    // place and time.
    rank(-9, 1, 1, 3, 1030.5);
    rank(runners[2], 1, 3, 4, 0); // no time yet: left out
    rank(0, 1, 4, 5, 1040);       // no athlete: left out
    rank(runners[2], 11, 1, 6, 900); // a select time never enters
    ListPrint p = print();
    ASSERT_EQ(ListRaceResults(session, race, "#4 Women 5k Run CC", true, false, false, p), ListOutcome::Printed)
        << prompt().texts().join('|').toStdString();
    // The new meet's team word is School.
    const QStringList expected{
        "      Comp#  Name                            School                           Time Points",
        "=========================================================================================",
        "    1   202  Lindqvist, Ann              16  Westfield Harriers           17:01.37      1",
        "    2   201  Okafor, Ann                 15  Westfield Harriers           17:05.1h      2",
        "    3    -9  Unknown                                                      17:10.50",
    };
    // The decimal mark is changed before the note is added, because the note ends in a full stop
    // that has to remain one in the comma run.
    QStringList want = expected;
    for (QString& line : want)
        line = decimal(line);
    // The runner still without a time is counted, so that the official knows one is missing.
    want << " " << "Not listed: 1 finisher without a time.";
    // Of the three rows left out, only the one with time 0 counts in the note; the row without an
    // athlete and the one in chute 11 both have times.
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(lineNumbers(), QList<double>({2, 3, 4, 5, 6, 7, 8})) << "the heading is line 2";
    const auto parameters = session.ReportDatabase().selectFirst("SELECT * FROM parameters");
    EXPECT_EQ(parameters->text("rept_title"), "Rankings");
    const QString text = pdfText(pdf());
    for (const QString& seen : {QString("Rankings"), QString("Lindqvist, Ann"), QString("Westfield Harriers"),
                                decimal("17:01.37"), decimal("17:05.1h"), QString("Unknown")})
        EXPECT_TRUE(text.contains(seen)) << seen.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

// A plain TEST, as the text holds no decimals and needs no meet. Zero gives an empty text, and one
// takes the singular.
TEST(UntimedFinishersTest, TheNoteCountsTheFinishersLeftOut)
{
    const struct {
        int untimed;
        bool scored;
        const char* text;
    } cases[] = {
        {0, false, ""},
        {1, false, "Not listed: 1 finisher without a time."},
        {840, false, "Not listed: 840 finishers without a time."},
        {840, true, "Not listed or scored: 840 finishers without a time."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UntimedFinishersText(c.untimed, c.scored), QString::fromLatin1(c.text)) << c.untimed;
}

TEST_P(CrossCountryListsTest, RaceRowsFollowTheChuteRanksWithOneChuteAndRoundUpToSeconds)
{
    setMeet({{"Use_hometown", true}});
    meet().execute("UPDATE Event SET Event_Type = 'T' WHERE Event_ptr = ?", {race});
    // Place and chute rank are deliberately opposed: this runner has place 1 but chute rank 2, and
    // must come second in the rows.
    rank(runners[0], 1, 2, 1, 965.01, 3);
    rank(runners[2], 1, 1, 2, 965.0, 4, true);
    const common::GridArray rows = RaceResultRows(session, race, false, true);
    ASSERT_EQ(rows.rowCount(), 2);
    // By chute rank; whole seconds rounded up; points only for cross-country and road races.
    EXPECT_EQ(rows.text(1, TimeColumn::Name), "Moreau, Ann");
    // 965.0 s is exactly 16:05 and stays so, while 965.01 s below goes up to 16:06; rounding to
    // the nearest second would give 16:05 for both.
    EXPECT_EQ(rows.text(1, TimeColumn::Time), "16:05h");
    EXPECT_EQ(rows.text(1, TimeColumn::Team), "Lyon, FR");
    EXPECT_EQ(rows.text(1, TimeColumn::Spacer), " ");
    EXPECT_EQ(rows.text(2, TimeColumn::Time), "16:06");
    // With hometowns switched on, a runner with a state but no city still falls back to the team
    // name.
    EXPECT_EQ(rows.text(2, TimeColumn::Team), "Westfield Harriers");
}

TEST_P(CrossCountryListsTest, ARaceWithoutTimesHasNoListAndTheFlatPageIsValidHtml)
{
    // The only finisher has time 0, which leaves nothing to list: a prompt appears and no PDF is
    // created.
    rank(runners[0], 1, 1, 1, 0);
    ListPrint p = print();
    EXPECT_EQ(ListRaceResults(session, race, "#4 Women 5k Run CC", false, false, true, p), ListOutcome::NoData);
    EXPECT_EQ(prompt().texts(), QStringList{"No data for report.\rMatch ranks and times."});
    EXPECT_FALSE(QFile::exists(pdf()));
    meet().execute("UPDATE CCrank SET Fin_Time = 1000.5");
    meet().execute("UPDATE Athlete SET Last_name = 'O<Brien & Co' WHERE Ath_no = ?", {runners[0]});
    const QString page = QDir(meetDir()).filePath("F4.htm");
    // Answers the question for a file name, so the page goes to a known path without a dialog.
    p.chooser = [&page](const QString&, const QString&, const QString&, const QString&) { return page; };
    EXPECT_EQ(ListRaceResults(session, race, "#4 Women 5k Run CC", false, false, true, p), ListOutcome::HtmlWritten);
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(file.readAll());
    // The name is escaped for HTML, and also recased: the B after the bracket comes out small.
    EXPECT_TRUE(html.contains("O&lt;brien &amp; Co")) << html.toStdString();
    QProcess xmllint;
    xmllint.start("xmllint", {"--html", "--noout", page});
    // The output can only be read in full once the process has ended; --noout keeps the page
    // itself out of it, leaving the parser's messages.
    xmllint.waitForFinished();
    EXPECT_EQ(QString::fromLocal8Bit(xmllint.readAllStandardError() + xmllint.readAllStandardOutput()), "");
}

TEST_P(CrossCountryListsTest, TheRankListShowsTheGridAsItIsWithTheChute)
{
    ChuteRanks ranks(session);
    // Event and chute are set before loading, since LoadChuteRanks takes no arguments and works
    // from the object's fields.
    ranks.EventPtr = race;
    ranks.MultipleChutes = true;
    ranks.ChuteNo = 3;
    ranks.LoadChuteRanks();
    ranks.TakeRunner(ranks.ChuteRankArray, 1, 203);
    // Taken at row 3 with row 2 never filled, yet the list numbers this runner 2, so the printed
    // numbers run on without a gap.
    ranks.TakeRunner(ranks.ChuteRankArray, 3, -9);
    ListPrint p = print();
    ASSERT_EQ(ListChuteRanks(session, ranks, "#4 Women 5k Run CC", p), ListOutcome::Printed);
    EXPECT_EQ(lines(), QStringList({"          Comp#  Name                                 School                   ",
                                    "===============================================================================",
                                    "     1      203  Moreau, Ann 17                       Westfield Harriers       ",
                                    "     2       -9  Unknown                              " + QString(25, ' ')}));
    EXPECT_EQ(lineNumbers(), QList<double>({2, 3, 4, 5}));
    const auto row = session.ReportDatabase().selectFirst("SELECT * FROM resultsplain");
    EXPECT_EQ(row->text("event_name"), "#4 Women 5k Run CC Chute 3");
    // With several chutes the number is added to both the event name and the report title.
    EXPECT_EQ(session.ReportDatabase().selectFirst("SELECT * FROM parameters")->text("rept_title"), "Rankings Chute 3");
    EXPECT_TRUE(pdfText(pdf()).contains("Moreau, Ann 17"));
}

TEST_P(CrossCountryListsTest, TheTimeListHasTheTimesOnlyOrTheRunnersWithTheirChutes)
{
    ChuteTimes times(session);
    times.EventPtr = race;
    times.MultipleChutes = true;
    times.ChuteNo = 2;
    times.MatchRanksAndTimes();
    ListPrint p = print();
    // The window shows it is busy only for a list that prints, and until that list is done.
    QStringList busy;
    // Each call records two digits, the busy flag and whether the PDF exists. "10" means switched
    // on before the file was there, "01" switched off once it was written.
    p.busy = [&busy, this](bool on) { busy << QString::number(on) + QString::number(QFile::exists(pdf())); };
    EXPECT_EQ(ListChuteTimes(session, times, "#4 Women 5k Run CC", p), ListOutcome::NoData);
    EXPECT_EQ(prompt().texts(), QStringList{"No times have been entered."});
    EXPECT_TRUE(busy.isEmpty());
    setMeet({{"check_times", false}});
    // Times are typed with a point in both runs; only the printed list follows the decimal mark,
    // and it fills up to hundredths, 17:01.3 becoming 17:01.30.
    times.UpdateTime(1, "17:01.3");
    times.UpdateTime(2, "17:09");
    ASSERT_EQ(ListChuteTimes(session, times, "#4 Women 5k Run CC", p), ListOutcome::Printed);
    EXPECT_EQ(busy, QStringList({"10", "01"}));
    EXPECT_EQ(lines(), QStringList({"                Time", "====================", decimal("       1    17:01.30"),
                                    decimal("       2    17:09.00")}));
    EXPECT_EQ(session.ReportDatabase().selectFirst("SELECT * FROM parameters")->text("rept_title"), "Results Chute 2");
    rank(runners[0], 1, 1, 1, 1000);
    rank(runners[1], 2, 1, 2, 1010);
    // These times carry no athlete, so the names in the merged list have to come from the CCrank
    // rows.
    addRow("CCtime", {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", 1}, {"Fin_Time", 1000.0}});
    addRow("CCtime", {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 2}, {"Chute_rank", 1}, {"Fin_Time", 1010.0}});
    // Both flags are set before the merge, which turns the list from bare times into runners with
    // their chutes.
    times.MatchRanksTimes = times.MergeChutes = true;
    times.MergeAllChutes();
    ASSERT_EQ(ListChuteTimes(session, times, "#4 Women 5k Run CC", p), ListOutcome::Printed);
    const QStringList merged = lines();
    // Heading, rule and two runners: the lines of the earlier list are gone, so each print
    // replaces the table's contents.
    ASSERT_EQ(merged.size(), 4);
    EXPECT_EQ(merged[0], "      Chute  Comp#  Name                            School                           Time Points");
    EXPECT_EQ(merged[2], decimal("    1     1    201  Okafor, Ann 15                  Westfield Harriers           16:40.00"));
    // A merged list belongs to no single chute, and its title drops the number.
    EXPECT_EQ(session.ReportDatabase().selectFirst("SELECT * FROM parameters")->text("rept_title"), "Results");
    EXPECT_TRUE(pdfText(pdf()).contains("Okafor, Ann 15"));
}

// Bool() yields false and true, which GetParam() hands to decimalPoint: false is the comma run,
// true the point run.
INSTANTIATE_TEST_SUITE_P(DecimalMark, CrossCountryListsTest, ::testing::Bool());

} // namespace
} // namespace velmora::test
