/*
 * Scores dual meet pairings from the placed entries of finished events and checks both outputs:
 * the dualscores rows for the report and the teamScores grid for the screen's panel. SetUp builds
 * the meet, loads the event list from it and then opens the report database; the tests change a
 * setting or a table and score again. Since the list comes from the meet, it is loaded again after
 * an event's status changes. The fixture's tests run twice, with a decimal point and with a comma.
 */
#include "RunTest.h"

#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "run/RunEventList.h"
#include "run/scoring/DualScores.h"
#include "support/PdfText.h"

#include <QDir>

using namespace velmora::run;
using namespace velmora::run::scoring;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// Dual meet scores of stored pairings over the completed events of the run screen's list.
class DualScoresTest : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        common::SystemFormats formats;
        formats.decimalPoint = GetParam();
        // Set before anything is scored, since the points are turned into text by these formats.
        session.services().setFormats(formats);
        setMeet({{"meet_meetstyle", 3}});
        // Places 1 to 3 earn 5, 4 and 1, together 10, so a tie of three for first is worth 10 / 3
        // each: a share with no exact decimal form, which tells cutting from rounding.
        for (int place = 1; place <= 3; ++place)
            for (const char* sex : {"M", "F"})
                addRow("Scoring", {{"score_divno", 0}, {"score_sex", sex}, {"score_place", place},
                                   {"ind_score", place == 1 ? 5 : place == 2 ? 4 : 1}, {"rel_score", 0}});
        alpha = addRow("Team", {{"Team_name", "Alpha"}, {"Team_abbr", "ALP"}});
        bravo = addRow("Team", {{"Team_name", "Bravo"}, {"Team_abbr", "BRA"}});
        const qint64 charlie = addRow("Team", {{"Team_name", "Charlie"}, {"Team_abbr", "CHA"}});
        const qint64 delta = addRow("Team", {{"Team_name", "Delta"}, {"Team_abbr", "DEL"}});
        addRow("Dualteams", {{"team_gender", "F"}, {"ateam_no", alpha}, {"bteam_no", bravo}});
        addRow("Dualteams", {{"team_gender", "M"}, {"ateam_no", alpha}, {"bteam_no", bravo}});
        // A men's pairing without any results: it still gets a row, at 0 to 0.
        addRow("Dualteams", {{"team_gender", "M"}, {"ateam_no", charlie}, {"bteam_no", delta}});
        // Men's event 1, run in two rounds and listed with both: three tie for first, two of Alpha.
        const qint32 men = addEvent({{"Event_no", 1}, {"Event_rounds", 2}, {"Event_stat", "S"}, {"Score_event", true}});
        placed(men, alpha, 1);
        placed(men, alpha, 1);
        placed(men, bravo, 1);
        // Women's event 2: three of Alpha tie for first, 10 points between them.
        const qint32 women = addEvent({{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "F"}, {"Event_stat", "A"},
                                       {"Score_event", true}});
        for (int i = 0; i < 3; ++i)
            placed(women, alpha, 1);
        // Event 3 does not score.
        const qint32 other = addEvent({{"Event_no", 3}, {"Event_stat", "A"}, {"Score_event", false}});
        // If this event counted, Bravo's men would have 5 points more.
        placed(other, bravo, 1);
        // Loaded once the events and their status are stored, as the scores go by this list.
        LoadSessionEventList(meet(), 0, list, session.services(), false);

        QDir(programDir()).mkpath(QStringLiteral("reports"));
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabasePath = path;
        // Drops any message from the setup, as the tests expect an empty prompt.
        prompt().clear();
    }
    void TearDown() override
    {
        reportDb.close();
        RunTest::TearDown();
    }
    // Gives the same place in both rounds, so an event counted once per round would show doubled
    // scores.
    void placed(qint32 event, qint64 team, int place)
    {
        const qint64 ath = addAthlete("Runner", team);
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}, {"Fin_heat", 1}, {"Fin_place", place}, {"Fin_Time", 10.0},
                         {"Pre_heat", 1}, {"Pre_place", place}, {"Pre_Time", 10.0}});
    }
    // The default of 9 lies past the last event, number 3, so it leaves nothing out. The input is
    // put together at each call and so picks up a pdf name set by the test.
    bool build(bool print = false, int through = 9, RunLayout layout = RunLayout::Large)
    {
        DualScoresInput input{session, list, layout, &printing, &control, pdf};
        return BuildDualMeetScores(teamScores, print, through, 0, input);
    }
    QString reportRows()
    {
        QStringList rows;
        for (const db::Row& r : reportDb.select("SELECT * FROM dualscores ORDER BY Score_seq"))
            rows << QStringList({r.text("Score_seq"), r.text("page_title"), r.text("team_gender"), r.text("ateam_name"),
                                 r.text("ateam_pts"), r.text("bteam_name"), r.text("bteam_pts")})
                        .join('|');
        return rows.join('\n');
    }
    // Gender, leading team, its points, other team, its points. Column 5, left out here, holds the
    // number of the pairing's own team A.
    QString panel()
    {
        QStringList rows;
        for (int r = 1; r <= teamScores.lastRow() && teamScores.rowCount() > 0; ++r)
            rows << QStringList({teamScores.text(r, 0), teamScores.text(r, 1), teamScores.text(r, 2), teamScores.text(r, 3),
                                 teamScores.text(r, 4)})
                        .join('|');
        return rows.join('\n');
    }
    // Expected texts are written with points; the Comma run turns each one into a comma, 6.66 into
    // 6,66.
    QString local(QString text) const
    {
        if (!GetParam())
            text.replace('.', ',');
        return text;
    }

    qint64 alpha = 0;
    qint64 bravo = 0;
    GridArray list;
    GridArray teamScores;
    db::Database reportDb;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    QString pdf;
};

// The parameter is true for a decimal point, and the two words become part of the test names.
INSTANTIATE_TEST_SUITE_P(Separators, DualScoresTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

TEST_P(DualScoresTest, EveryPairingIsScoredLeadingTeamFirstAndCutToHundredths)
{
    ASSERT_TRUE(build()) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    // The tie of three shares 10 exactly: Alpha's three shares make 10.00, not 9.99; two shares
    // of 10/3 are 6.66 (cut), one 3.33. Equal totals put team B of the pairing first. The
    // two-round event counts once.
    EXPECT_EQ(reportRows(), local("1|Women|F|Alpha|10.00|Bravo|0.00\n"
                                  "2|Men|M|Alpha|6.66|Bravo|3.33\n"
                                  "3|Men|M|Delta|0.00|Charlie|0.00"));
    // Same scores as the report, but with trailing zeros dropped: 10.00 shows as 10 and 0.00 as 0.
    EXPECT_EQ(panel(), local("Female|Alpha|10|Bravo|0\n"
                             "Male|Alpha|6.66|Bravo|3.33\n"
                             "Male|Delta|0|Charlie|0"));
    // The compact and medium layouts keep the gender letter.
    ASSERT_TRUE(build(false, 9, RunLayout::Medium));
    EXPECT_EQ(teamScores.text(1, 0), "F");
    EXPECT_EQ(teamScores.value(1, 5).toLongLong(), alpha); // the pairing's own order stays
}

TEST_P(DualScoresTest, ThroughTheCurrentEventLeavesOutTheLaterOnes)
{
    setMeet({{"thrucurrentevt_teamscore", true}});
    ASSERT_TRUE(build(false, 1));
    // The women ran event 2, past the limit of 1, so they stand at 0 to 0 and the tie puts team B,
    // Bravo, first.
    EXPECT_EQ(panel().split('\n').first(), "Female|Bravo|0|Alpha|0");
    const QString title = reportDb.selectFirst("SELECT rept_title FROM parameters")->text("rept_title");
    EXPECT_TRUE(title.startsWith("Dual Meet Scores - ")) << title.toStdString();
    EXPECT_TRUE(title.endsWith(" 1")) << title.toStdString();
    EXPECT_EQ(TeamScoresCaption(12, 0, session), "Team Scores thru Event 12");
    setMeet({{"thrucurrentevt_teamscore", false}});
    EXPECT_EQ(TeamScoresCaption(12, 0, session), "Team Scores for All Completed Events");
}

TEST_P(DualScoresTest, FailuresAreToldAndLeaveAnEmptyList)
{
    GridArray empty;
    DualScoresInput none{session, empty, RunLayout::Large, &printing, &control, pdf};
    EXPECT_FALSE(BuildDualMeetScores(teamScores, false, 9, 0, none));
    EXPECT_EQ(prompt().lastText(), "No events have been completed or none set to score !");
    EXPECT_EQ(teamScores.rowCount(), 0);

    meet().execute("DELETE FROM Dualteams");
    // In meet style 3 missing pairings are an error; in style 2, as the next test shows, they are
    // made from the two teams.
    EXPECT_FALSE(build());
    EXPECT_EQ(prompt().lastText(), "Cannot create dual meet scores.\r"
                                   "Make sure dual meet team pairings have been set-up in Entry / Scoring Preferences.");
    EXPECT_EQ(teamScores.rowCount(), 0);
}

TEST_P(DualScoresTest, TheTwoTeamsOfADualMeetArePairedAtItsFirstScore)
{
    setMeet({{"meet_meetstyle", 2}});
    meet().execute("DELETE FROM Dualteams");
    meet().execute("DELETE FROM Team WHERE Team_abbr IN ('CHA', 'DEL')");
    ASSERT_TRUE(build()) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    QStringList pairings;
    for (const db::Row& r : meet().select("SELECT team_gender, ateam_no, bteam_no FROM Dualteams"))
        pairings << r.text("team_gender") + ":" + QString::number(r.toLong("ateam_no") == alpha && r.toLong("bteam_no") == bravo);
    EXPECT_EQ(pairings.join(' '), "F:1 M:1") << "the pairings dialog shows them ticked";
    EXPECT_EQ(panel(), local("Female|Alpha|10|Bravo|0\nMale|Alpha|6.66|Bravo|3.33"));

    // Stored pairings stay as they are.
    meet().execute("DELETE FROM Dualteams WHERE team_gender = 'F'");
    // Only the women's pairing is missing, and it is not added back while the men's is still
    // stored.
    ASSERT_TRUE(build());
    EXPECT_EQ(panel(), local("Male|Alpha|6.66|Bravo|3.33"));
}

TEST_P(DualScoresTest, ThePanelShowsTheScoresAsTheyStandWhenTheScreenOpens)
{
    QString caption = "kept";
    // No report parts are handed over: filling the panel needs neither the report database nor the
    // print engine.
    DualScoresInput input{session, list, RunLayout::Large};
    ASSERT_TRUE(CurrentDualPanel(teamScores, caption, input));
    EXPECT_EQ(panel(), local("Female|Alpha|10|Bravo|0\n"
                             "Male|Alpha|6.66|Bravo|3.33\n"
                             "Male|Delta|0|Charlie|0"));
    EXPECT_EQ(caption, "Team Scores for All Completed Events");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(reportDb.select("SELECT * FROM dualscores").empty()) << "nothing is printed or stored";

    // Through the last event scored: the men's event 1.
    setMeet({{"thrucurrentevt_teamscore", true}});
    // Event 1 is the one with status S and so sets the limit; the women's event 2 lies past it,
    // hence 0 to 0 again.
    ASSERT_TRUE(CurrentDualPanel(teamScores, caption, input));
    EXPECT_EQ(caption, "Team Scores thru Event 1");
    EXPECT_EQ(panel().split('\n').first(), "Female|Bravo|0|Alpha|0");

    // Nothing scored yet: the panel keeps what it shows.
    setMeet({{"thrucurrentevt_teamscore", false}});
    // No event has status S any more. The call then returns false and leaves the rows and the
    // caption from the call before.
    meet().execute("UPDATE Event SET Event_stat = 'A'");
    LoadSessionEventList(meet(), 0, list, session.services(), false);
    GridArray before = teamScores;
    EXPECT_FALSE(CurrentDualPanel(teamScores, caption, input));
    EXPECT_EQ(teamScores.rowCount(), before.rowCount());
    EXPECT_EQ(caption, "Team Scores thru Event 1");
}

TEST_P(DualScoresTest, TheDualMeetScoresPrintReadsBack)
{
    // Set before build(), which hands the name on as the file to print to.
    pdf = meetPath("dual.pdf");
    ASSERT_TRUE(build(true)) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    const QString text = pdfText(pdf);
    for (const QString& expected : {QString("Dual Meet Scores"), QString("Women"), QString("Men"), QString("Alpha"),
                                    QString("Charlie"), local("6.66"), local("10.00")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in:\n" << text.toStdString();
    // The search minds case, so Men does not match inside Women.
    EXPECT_LT(text.indexOf("Women"), text.indexOf("Men"));
    // QFile::copy does not overwrite, so a file already at that name stays.
    if (qEnvironmentVariableIsSet("VELMORA_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("VELMORA_KEEP_PDF"));
}

TEST(DualPanelPointsTest, TrailingZerosGoAndNothingShowsZero)
{
    // Zeros at the end go, and the separator with them if nothing is left behind it: 45.50 gives
    // 45.5, 45.00 gives 45. A point and a comma are treated alike, and a blank gives 0.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"45.00", "45"}, {"45.50", "45.5"}, {"45.66", "45.66"}, {"0.00", "0"}, {"45,50", "45,5"}, {" ", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(DualPanelPoints(c.text), c.shown) << c.text;
}

} // namespace
} // namespace velmora::test
