/*
 * Checks how a combined event, here a pentathlon, gets from sub-event points to standings, places
 * and points. The first tests feed hand-made grids to the points and status functions.
 * CombinedEventTest then stores sub-event points in a meet and builds and stores standings from
 * them, and CombinedScoreTest adds a report database and goes through ScoreEvent down to the
 * printed, saved or uploaded page. The meet rows must be in place before the event list is loaded,
 * the round opened and the score run. Outcomes are read from the tables, the files, the prompt
 * texts and the flags ScoreEvent clears.
 */
#include "RunTest.h"

#include "common/MultiEventResults.h"
#include "common/ScoringGroups.h"
#include "run/scoring/CombinedStandings.h"
#include "run/scoring/ScoreEvent.h"
#include "common/PointsByPlace.h"
#include "common/ProgramTexts.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "platform/net/FtpUpload.h"
#include "run/LiveUpload.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"
#include "support/FtpTestServer.h"
#include "support/PdfText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace velmora::run::scoring;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// Standings rows as the scoring engine leaves them: a total, a place for points and an order key.
GridArray standingsOf(const QList<std::pair<int, QString>>& placesAndKeys, int T = 6)
{
    // With T = 6 the place lands in column 20 and the order key in column 21, matching the 6 and
    // 21 that CombinedStandingsPoints is given below.
    GridArray standings(1, int(placesAndKeys.size()), 0, T + 16);
    for (int r = 1; r <= placesAndKeys.size(); ++r) {
        standings.set(r, 0, r);
        standings.set(r, T + 14, placesAndKeys[r - 1].first);
        standings.set(r, T + 15, placesAndKeys[r - 1].second);
    }
    return standings;
}

QString pointsText(const QVector<float>& points)
{
    QStringList texts;
    for (float p : points)
        texts << QString::number(p, 'g', 7);
    return texts.join(' ');
}

TEST(CombinedStandingsTest, PlacesEarnTheirPointsAndTiesShareThem)
{
    // Place 1 earns 30, place 30 earns 1, later places 0. A tie takes the points of the places it
    // covers and splits them: two at third get (28 + 27) / 2 = 27.5, and the next row is fifth
    // with 26.
    auto pointsOf = [](int place) { return place <= 30 ? float(31 - place) : 0.0f; };
    const struct {
        const char* what;
        QList<std::pair<int, QString>> rows;
        const char* points;
    } cases[] = {
        {"places in order", {{1, "a"}, {2, "b"}, {3, "c"}}, "30 29 28"},
        {"a tie for third shares third and fourth", {{1, "a"}, {2, "b"}, {3, "c"}, {3, "c"}, {5, "e"}}, "30 29 27.5 27.5 26"},
        {"no place and past thirty take nothing", {{0, "a"}, {31, "b"}, {1, "c"}}, "0 0 30"},
        {"a tie of three at 29 shares 2 + 1 + 0", {{29, "a"}, {29, "a"}, {29, "a"}}, "1 1 1"},
        {"equal places of two groups do not tie", {{1, "1a"}, {1, "2a"}}, "30 30"},
        {"a tie after a row without a place", {{1, "a"}, {0, "b"}, {2, "c"}, {2, "c"}}, "30 0 28.5 28.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointsText(CombinedStandingsPoints(standingsOf(c.rows), 6, 21, pointsOf)), c.points) << c.what;
}

TEST(CombinedStandingsTest, TheEventIsScoredOnlyWhenEverySubEventIsDone)
{
    // Column 6 holds each sub-event's status. One sub-event still at 2 keeps the event at 1; with
    // both at A it becomes S, or A when the second argument is false.
    GridArray subs(1, 2, 0, 6);
    subs.set(1, 6, "A");
    subs.set(2, 6, "2");
    EXPECT_EQ(CombinedEventStatus(subs, true), "1");
    subs.set(2, 6, "A");
    EXPECT_EQ(CombinedEventStatus(subs, true), "S");
    EXPECT_EQ(CombinedEventStatus(subs, false), "A");
}

// A pentathlon of stored sub-event points.
class CombinedEventTest : public RunTest {
protected:
    // Five sub-events, all with status A: the first and last on the track over 60 and 800, the
    // three between in the field without a distance. multPtrs keeps their keys in this order,
    // which athlete() relies on.
    void SetUp() override
    {
        RunTest::SetUp();
        event = addEvent({{"Event_no", 1}, {"Event_stroke", "3"}, {"Score_event", true}});
        const char* kinds[] = {"F", "N", "O", "K", "D"};
        for (int k = 1; k <= 5; ++k)
            multPtrs << addRow("Eventmulti", {{"MultiEvent_no", k}, {"Event_ptr", event}, {"Trk_Field", k == 1 || k == 5 ? "T" : "F"},
                                              {"Event_stroke", kinds[k - 1]}, {"Res_Meas", "M"}, {"Event_stat", "A"},
                                              {"Multi_table", "1"}, {"Event_dist", k == 1 ? 60 : k == 5 ? 800 : 0}});
    }
    // Stores points[k] under the sub-event at index k, five at most. A shorter list leaves the
    // later sub-events without a row, which is not the same as a stored 0. The entry starts with 9
    // in Ev_score and Fin_place, so a test can tell a field that was rewritten from one left
    // alone.
    qint64 athlete(const QString& name, const QList<int>& points)
    {
        const qint64 ath = addAthlete(name);
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}, {"Ev_score", 9}, {"Fin_place", 9}});
        for (int k = 0; k < points.size(); ++k)
            addRow("Entrymulti", {{"Mult_ptr", multPtrs[k]}, {"Ath_no", ath}, {"Fin_Time", 10.0 + k}, {"Fin_points", points[k]},
                                  {"Fin_stat", " "}});
        return ath;
    }
    QString stored(const QString& field)
    {
        QStringList texts;
        for (const db::Row& row : meet().select("SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event}))
            texts << QString::number(row.toDouble(field), 'g', 7);
        return texts.join(' ');
    }
    qint32 event = 0;
    QList<qint64> multPtrs;
};

TEST_F(CombinedEventTest, StoredSubEventPointsAddUpAsTheScoringEngineAddsThem)
{
    // Totals: Ames 800 + 700 + 600 + 500 + 400 = 3000, Best 900 + 900 = 1800, Cole 0.
    const qint64 ames = athlete("Ames", {800, 700, 600, 500, 400});
    const qint64 best = athlete("Best", {900, 900});
    const qint64 cole = athlete("Cole", {0, 0, 0});
    const GridArray standings = BuildMultiEventStandings(meet(), event, "3", session.services());
    ASSERT_EQ(standings.rowCount(), 2); // Cole's nothing is dropped
    EXPECT_EQ(standings.value(1, 0).toLongLong(), ames);
    EXPECT_EQ(standings.value(1, 26).toInt(), 3000);
    // The order key is 99999 less the total, 99999 - 3000 = 96999, so the higher total has the
    // lower key.
    EXPECT_EQ(standings.text(1, 27), "96999");
    EXPECT_EQ(standings.value(2, 0).toLongLong(), best);
    EXPECT_EQ(standings.text(2, 11), ""); // no result in the third sub-event
    EXPECT_EQ(standings.value(2, 13).toInt(), 0);
    Q_UNUSED(cole);

    GridArray groups;
    common::GetEventScoringGroups(groups, "M", false, event, 0, 109, meet(), session.services(), prompt());
    GridArray results, subs;
    int count = 0, extra = 0, T = 0, K = 0;
    // Fills T, the column of the total in results, which the comparison and both stores below
    // need.
    ASSERT_TRUE(common::BuildMultiEventResults(results, subs, count, event, "3", groups, false, extra, T, K, meet(),
                                               session.services(), prompt()));
    for (int r = 1; r <= results.lastRow(); ++r) {
        for (int s = 1; s <= standings.lastRow(); ++s) {
            if (standings.value(s, 0).toLongLong() == results.value(r, 0).toLongLong()) {
                EXPECT_EQ(standings.value(s, 26).toInt(), results.value(r, T).toInt());
            }
        }
    }

    // The standings stored: totals and places; points once every sub-event is done.
    StoreCombinedStandings(meet(), event, results, T, {}, false);
    // An empty points list stores the totals and sets Ev_score to 0 for the two ranked athletes.
    // Cole is not among them: his total becomes 0 and his 9 stays.
    EXPECT_EQ(stored("Fin_Time"), "3000 1800 0");
    EXPECT_EQ(stored("Ev_score"), "0 0 9");
    StoreCombinedStandings(meet(), event, results, T, {10, 8}, false);
    EXPECT_EQ(stored("Ev_score"), "10 8 9");
    EXPECT_EQ(stored("Fin_place"), "1 2 0");
}

TEST_F(CombinedEventTest, NoSubEventsOrNoResultsGiveNoStandings)
{
    EXPECT_EQ(BuildMultiEventStandings(meet(), event, "3", session.services()).rowCount(), 0);
    meet().execute("DELETE FROM Eventmulti");
    // multPtrs still holds the deleted key, so the points are stored but belong to no sub-event of
    // the event.
    athlete("Ames", {800});
    EXPECT_EQ(BuildMultiEventStandings(meet(), event, "3", session.services()).rowCount(), 0);
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

// A Score of a sub-event round, opened as the run screen opens it, stores the standings and
// prints them, or writes them as the event's page.
class CombinedScoreTest : public CombinedEventTest {
protected:
    // Order matters: the report folder before the report database, the database before the print
    // context that points at it, the Scoring rows before the points table is loaded from them.
    // Places 1 and 2 earn 10 and 8.
    void SetUp() override
    {
        CombinedEventTest::SetUp();
        meet().execute("UPDATE Event SET Trk_Field = 'M', Event_stat = '1' WHERE Event_ptr = ?", {event});
        QDir(programDir()).mkpath("reports");
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        session.ReportDatabase() = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        printing.ReportDatabase = &session.ReportDatabase();
        printing.MeetDatabase = &meet();
        printing.Labels.set({{"l_results", "Results"}}, {});
        for (int place = 1; place <= 2; ++place)
            addRow("Scoring", {{"score_divno", 0}, {"score_sex", "M"}, {"score_place", place},
                               {"ind_score", place == 1 ? 10 : 8}, {"rel_score", 0}});
        table = common::PointsByPlaceTable();
        common::LoadScoringPoints(table, meet(), session.services(), prompt());
    }
    void TearDown() override
    {
        session.ReportDatabase().close();
        CombinedEventTest::TearDown();
    }
    // Loads the event list and opens the round afresh on each call, so a second score starts from
    // what the first one stored. The flags and captions live in the fixture, so the tests can read
    // what ScoreEvent did with them.
    run::scoring::ScoreOutcome scoreFirstSubEvent()
    {
        list = GridArray();
        run::LoadSessionEventList(meet(), 0, list, session.services(), false);
        int row = 0;
        for (int r = 1; r <= list.lastRow(); ++r)
            if (list.value(r, run::RunListColumn::SubEventPtr).toLongLong() == multPtrs[0])
                row = r;
        // Row 0 means the sub-event is not in the list. The ASSERT macros cannot be used in a
        // function that returns a value, so the call goes on after a failure.
        EXPECT_GT(row, 0);
        run::OpenEventRound(session, list, row, round);
        EXPECT_TRUE(round.open);
        run::PlacingState placing;
        // Points into the fixture, so list must not be replaced until the score is done.
        placing.eventList = &list;
        placing.eventListRow = row;
        run::scoring::ScoreContext ctx{session, round, list, row, table, placing, flags, teamScores, relayTeams};
        ctx.printing = &printing;
        ctx.reportControl = &control;
        ctx.reportPdfFile = QDir(programDir()).filePath("combined.pdf");
        // Answers with the proposed file name in the program folder, which is where a test then
        // finds Results-1F.htm.
        ctx.htmlChooser = [this](const QString&, const QString&, const QString& fileName, const QString&) {
            return QDir(programDir()).filePath(fileName);
        };
        ctx.progress = [this](const QString& caption) { captions << caption; };
        ctx.sendIndexSpreadsheetPage = sender;
        return run::scoring::ScoreEvent(ctx);
    }

    common::PointsByPlaceTable table;
    GridArray list;
    run::OpenRound round;
    // Requests such as html and webSend go in here. ScoreEvent sets them back to false once
    // answered, and with neither set it prints.
    run::scoring::ScoreFlags flags;
    GridArray teamScores;
    GridArray relayTeams;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    std::function<bool()> sender; // the run screen's F10 sender; empty: no live site
    QStringList captions;
};

TEST_F(CombinedScoreTest, ScoringTheLastSubEventStoresThePointsAndPrintsTheStandings)
{
    athlete("Ames", {800, 700, 600, 500, 400});
    athlete("Best", {900, 900, 900, 900, 900});
    // athlete() sets no heat. All go into one heat, with the athlete number as lane so that no two
    // share one.
    meet().execute("UPDATE Entrymulti SET Fin_heat = 1, Fin_lane = Ath_no");
    scoreFirstSubEvent();
    // Best's 5 x 900 = 4500 beats Ames's 3000, so Best takes place 1 and 10 points. All five
    // sub-events already have status A, which is why scoring the first one completes the event
    // with S.
    EXPECT_EQ(stored("Fin_Time"), "3000 4500");
    EXPECT_EQ(stored("Fin_place"), "2 1");
    EXPECT_EQ(stored("Ev_score"), "8 10");
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event WHERE Event_ptr = ?", {event})->text("Event_stat"), "S");
    EXPECT_FALSE(prompt().texts().contains(common::NotCompletedMessage())) << prompt().texts().join('|').toStdString();
    const QString text = pdfText(QDir(programDir()).filePath("combined.pdf"));
    EXPECT_TRUE(text.contains("Best, Pat") && text.contains("4500")) << text.toStdString();

    // Asked for the page instead: written, nothing printed, the request answered.
    QFile::remove(QDir(programDir()).filePath("combined.pdf"));
    flags.html = true;
    scoreFirstSubEvent();
    EXPECT_FALSE(flags.html);
    EXPECT_FALSE(QFile::exists(QDir(programDir()).filePath("combined.pdf")));
    QFile page(QDir(programDir()).filePath("Results-1F.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(QString::fromLatin1(page.readAll()).contains("Ames, Pat"));
}

// Standings part way through: each sub-event's points under its mark, the running totals in
// brackets, and nothing at all for the sub-events not yet held.
TEST_F(CombinedScoreTest, TheStandingsSoFarShowPointsAndRunningTotalsOfTheSubEventsHeld)
{
    // No row is stored for sub-events four and five. Running totals: Best 900, 900 + 855 = 1755,
    // 1755 + 694 = 2449; Ames 800, 1500, 2100.
    athlete("Ames", {800, 700, 600});
    athlete("Best", {900, 855, 694});
    meet().execute("UPDATE Entrymulti SET Fin_heat = 1, Fin_lane = Ath_no");
    scoreFirstSubEvent();
    QStringList lines;
    for (const db::Row& row : session.ReportDatabase().select("SELECT text_line FROM resultsplain ORDER BY heat_seq"))
        lines << row.text("text_line").trimmed().simplified();
    const QString all = lines.join('\n');
    // simplified() has folded the column gaps to single blanks. The line break right after 694
    // proves that the two missing sub-events add nothing to the line.
    EXPECT_TRUE(all.contains(" 900 855 694\n")) << all.toStdString();
    EXPECT_TRUE(all.contains(" 2449 (900) (1755) (2449)\n")) << all.toStdString();
    EXPECT_TRUE(all.contains(" 2100 (800) (1500) (2100)\n")) << all.toStdString();
    EXPECT_FALSE(all.contains("(0)")) << all.toStdString();
}

// F10 on a sub-event: the standings go to the live site as the combined event's page, once.
TEST_F(CombinedScoreTest, F10SendsTheStandingsToTheLiveSiteInsteadOfPrintingThem)
{
    athlete("Ames", {800, 700, 600, 500, 400});
    athlete("Best", {900, 900, 900, 900, 900});
    meet().execute("UPDATE Entrymulti SET Fin_heat = 1, Fin_lane = Ath_no");
    setMeet({{"Meet_start", QDate(2006, 4, 15)}});
    FtpTestServer server;
    net::FtpService ftp;
    run::WebSettings web;
    web.address = server.address();
    web.userName = server.user;
    web.password = server.password;
    web.plainFtp = true; // the test server offers no TLS
    web.unixServer = true;
    web.directory = "results";
    run::LiveUploadScreen screen;
    screen.keepAlive = [] { QCoreApplication::processEvents(); };
    // Holds references to the locals above, so it may only be called while this test body runs.
    // round is read at the call, after scoreFirstSubEvent has opened it.
    sender = [&] {
        return run::SendIndexSpreadsheetPage(session.ReportDatabase(), run::LiveFactsOf(round, QDate(2006, 4, 15)), ftp,
                                             web, prompt(), screen, 10000);
    };
    const QString pdf = QDir(programDir()).filePath("combined.pdf");

    flags.webSend = true;
    scoreFirstSubEvent();
    EXPECT_FALSE(flags.webSend);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(captions, (QStringList{"Sending SpreadSheet to the Web...", ""}));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(stored("Ev_score"), "8 10");
    // The event's own page carries no sub-event number: every sub-event replaces it.
    EXPECT_EQ(QStringList(server.files.keys()).size(), 2) << QStringList(server.files.keys()).join('|').toStdString();
    ASSERT_TRUE(server.files.contains("/results/lastevt.htm"));
    // The date 15 April 2006 gives 060415, followed by F and the event number 1 as 001.
    ASSERT_TRUE(server.files.contains("/results/060415F001.htm"));
    const QString page = QString::fromLatin1(server.files.value("/results/060415F001.htm"));
    EXPECT_TRUE(page.contains("Best, Pat") && page.contains("4500")) << page.toStdString();
    EXPECT_TRUE(ftp.WebSiteOpen);

    // A refused log-in (the site closed, so the next upload logs in again) is told; the request
    // is answered all the same and nothing prints.
    ftp.closeSite([] { QCoreApplication::processEvents(); });
    server.files.clear();
    server.mode = FtpTestServer::Mode::RefuseLogin;
    flags.webSend = true;
    prompt().clear();
    captions.clear();
    scoreFirstSubEvent();
    EXPECT_FALSE(flags.webSend);
    ASSERT_FALSE(prompt().texts().isEmpty());
    EXPECT_TRUE(prompt().texts().first().startsWith("Error connecting to web site: ")) << prompt().texts().first().toStdString();
    EXPECT_TRUE(server.files.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(captions.last(), "");

    // Without a site connection the request is said to be unavailable.
    sender = nullptr;
    flags.webSend = true;
    prompt().clear();
    scoreFirstSubEvent();
    EXPECT_FALSE(flags.webSend);
    EXPECT_EQ(prompt().texts(), QStringList{"Sending results to the web site. " + common::NotCompletedMessage()});

    // A printout says it is being made.
    captions.clear();
    // No request is pending, the score before having cleared webSend, so this one prints.
    scoreFirstSubEvent();
    EXPECT_EQ(captions, (QStringList{"Creating Report Please Wait...", ""}));
    EXPECT_TRUE(QFile::exists(pdf));
}

} // namespace
} // namespace velmora::test
