/*
 * Runs the List command over rounds of a meet and reads back what it leaves: the rows of the
 * results table, the prompts, the requests, and the PDF, web page or upload. A case adds an event
 * with its entries, opens the round and then lists it, either by the whole command with placing
 * and output or by filling the rows alone. The round, options and requests belong to the fixture
 * and outlast a run, so a second list in the same case starts from what the first one left. Every
 * case runs with a decimal point and with a decimal comma.
 */
#include "RunTest.h"

#include "common/HeatArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "platform/net/FtpUpload.h"
#include "reports/ReportPrinting.h"
#include "run/LiveUpload.h"
#include "run/ResultsList.h"
#include "run/RoundPlacing.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"
#include "support/FtpTestServer.h"
#include "support/PdfText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace velmora::run;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// The List command over rounds opened as the run screen opens them, with a report database of
// its own, English labels and printouts into a PDF file.
class ResultsListTest : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        common::SystemFormats formats;
        formats.decimalPoint = GetParam();
        session.services().setFormats(formats);
        QDir(programDir()).mkpath(QStringLiteral("reports"));
        QList<reports::KeywordLabelRow> keywordLabels;
        // A fatal failure in SetUp makes GoogleTest skip the body of the case, so nothing runs
        // against a missing report database.
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        // The session owns the open database and the print context gets a pointer to it, so the
        // rows filled by the List are the ones printed.
        session.ReportDatabase() = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        printing.ReportDatabase = &session.ReportDatabase();
        printing.MeetDatabase = &session.MeetDatabase();
        printing.MeetDatabasePath = path;
        // The expected headings, such as "Section  1" and "Finals", are put together from these
        // words; a changed label changes the expected rows.
        QHash<QString, QString> words{{"l_results", "Results"},   {"l_event", "Event"},
                                      {"l_heat", "Heat"},         {"l_flight", "Flight"},
                                      {"l_section", "Section"},   {"l_wind", "Wind"},
                                      {"l_finals", "Finals"},     {"l_preliminaries", "Preliminaries"},
                                      {"l_semifinals", "Semi-Finals"}, {"l_quarterfinals", "Quarter-Finals"},
                                      {"l_men", "Men"},           {"l_women", "Women"}};
        QHash<QString, QString> phrases{{"l_combinedteamscores", "Combined Team Scores"},
                                        {"l_teamrankings", "Team Rankings"},
                                        {"l_throughevent", "Through Event"},
                                        {"l_eventsscored", "Events Scored"}};
        printing.Labels.set(words, phrases);
        pdf = QDir(programDir()).filePath(QStringLiteral("list.pdf"));
        // Whatever the set-up may have reported is dropped, because several cases compare the
        // whole list of prompts.
        prompt().clear();
    }
    void TearDown() override
    {
        // Closed before the base class takes down the session that holds it.
        session.ReportDatabase().close();
        RunTest::TearDown();
    }
    qint64 team(const QString& abbr)
    {
        // The name is built from the abbreviation, so "AAA" appears as "AAA Club" in the
        // standings.
        return addRow("Team", {{"Team_name", abbr + " Club"}, {"Team_abbr", abbr}});
    }
    // An athlete in a heat of the final with a time (0 none) or a status.
    qint64 finalist(const QString& name, int heat, double time, const QString& status = QString(), qint64 teamNo = 0,
                    double points = 0)
    {
        const qint64 ath = addAthlete(name, teamNo);
        // Lanes count on through all heats of the case and do not start again at 1 in the second
        // heat.
        QVariantMap entry{{"Event_ptr", event}, {"Ath_no", ath}, {"Fin_heat", heat}, {"Fin_lane", ++lane},
                          {"Fin_Time", time}, {"Ev_score", points}};
        // Without a status the column is left out of the row altogether and keeps the table's own
        // default.
        if (!status.isEmpty())
            entry["Fin_stat"] = status;
        addRow("Entry", entry);
        return ath;
    }
    // Opens the given round of the current event. The list is read anew, and the row is found by
    // event and round letter, because a case may hold several events and an event several rounds.
    // When nothing matches, the row keeps its former value.
    void open(const QString& letter = "F")
    {
        list = GridArray();
        LoadSessionEventList(meet(), 0, list, session.services(), false);
        for (int r = 1; r <= list.lastRow(); ++r)
            if (list.text(r, RunListColumn::EventPtr).toInt() == event && list.text(r, RunListColumn::Round) == letter)
                row = r;
        OpenEventRound(session, list, row, round);
        ASSERT_TRUE(round.open);
    }
    // The plain form, used where the context needs nothing more than the fixture gives it.
    ResultsListOutcome list_() { return list_([](ResultsListContext&) {}); }
    // The List with the context's further links set by `link`.
    template <class Link>
    ResultsListOutcome list_(Link link)
    {
        // Built afresh for each run, while the session, round, options and requests behind it are
        // the fixture's own, so their changes remain after the run.
        ResultsListContext context{session, round, printing, control};
        context.pdfFile = pdf;
        // Places the round as it stands in the meet when the List asks for it. The counter lets a
        // case tell whether the List did its own placing or relied on an earlier one.
        context.placeRound = [this] {
            PlacingState placing;
            placing.eventList = &list;
            placing.eventListRow = row;
            PlaceRound(meet(), round, placing, true, session.services(), prompt());
            ++placed;
        };
        // Takes the place of the file dialog: the suggested file name is accepted and put into the
        // program directory.
        context.chooser = [this](const QString&, const QString&, const QString& fileName, const QString&) {
            return QDir(programDir()).filePath(fileName);
        };
        // Applied last, so that a case can add links or replace those set above.
        link(context);
        return cmdList_Click(context, options, requests);
    }
    // The rows alone, over the round as it was opened (not placed again), nothing printed.
    ResultsListOutcome fill()
    {
        // The context has no PDF path, no placing and no file chooser, so values set by hand in
        // the round are listed as they are. The outcome to expect is Listed, not Printed.
        ResultsListContext context{session, round, printing, control};
        return FillResultsList(context, options, requests);
    }
    // Sets a cell of the round's row of an athlete or relay team, found by its name.
    void setCell(const QString& name, int column, const QVariant& value)
    {
        // Changes the round in memory, on each row whose name begins with the given text. Another
        // open() would discard the change.
        for (int r = round.rows.firstRow(); r <= round.rows.lastRow(); ++r)
            if (round.rows.text(r, Name).startsWith(name))
                round.rows.set(r, column, value);
    }
    // The results rows: event_change, lane_no, athrel_name, Div_Header, look_ahead in print order.
    QStringList rows(const QString& fields = "event_change, lane_no, athrel_name, Div_Header, look_ahead")
    {
        // Gives each row as its trimmed cells joined by "|". The by-heat list carries event_change
        // -1 and the overall list 1, so the by-heat rows come first, each list in its heat_seq
        // order.
        QStringList out;
        for (const db::Row& r : session.ReportDatabase().select("SELECT " + fields + " FROM results ORDER BY event_change, heat_seq")) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << r.value(i).toString().trimmed();
            out << cells.join('|');
        }
        return out;
    }
    // Expected texts are written with a point and turned to a comma for the second run.
    QString dec(QString text) const { return GetParam() ? text : text.replace('.', ','); }

    // The event that finalist() and open() work on; a case with several events sets this to switch
    // between them.
    qint32 event = 0;
    int lane = 0;
    // Row of the opened round in the list, which the placing needs as well as open().
    int row = 1;
    int placed = 0;
    GridArray list;
    OpenRound round;
    ResultsListOptions options;
    ResultsListRequests requests;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    QString pdf;
};

INSTANTIATE_TEST_SUITE_P(Separators, ResultsListTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

// Lists one round twice over, first by section and then as a whole. The column lane_no holds the
// place here, with 0 for no result, 88888 for the disqualified and 99999 for the no-show, so these
// follow the real places.
TEST_P(ResultsListTest, AFinalOfTwoSectionsIsListedByHeatThenOverallAndPrinted)
{
    // Two heats in the final bring in the by-heat list; the cases with one heat expect the overall
    // rows alone.
    event = addEvent({{"Event_stat", "1"}, {"Heats_infinal", 2}});
    finalist("Ames", 1, 11.2);
    finalist("Best", 1, 0, "Q");
    finalist("Cole", 1, 10.9);
    const qint64 dunn = finalist("Dunn", 2, 11.0);
    finalist("Eddy", 2, 0, "S");
    // Neither a time nor a status: this is the blank entry that makes the List ask before going
    // on.
    finalist("Ford", 2, 0);
    // Section 2 was placed when its results came in; the List places the section shown.
    meet().execute("UPDATE Entry SET Fin_heatplace = 1 WHERE Ath_no = ?", {dunn});
    open();
    options.Columns = 4;
    prompt().queueAnswer(ui::Answer::Yes); // Ford has no result yet
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    // One run places the round once, although it fills two lists from it.
    EXPECT_EQ(placed, 1);
    // The whole list of prompts is compared, so a second question or a closing message would fail
    // here as well.
    EXPECT_EQ(prompt().texts(), QStringList{"Warning !\r\rOne or more entries do not have a result !\r\rContinue ?"});
    // By heat: no result first, then places, then statuses; the no-show listed (InclNoShows).
    // Overall: places over the round, then Ford ("00000") first.
    EXPECT_EQ(rows(), (QStringList{
                          "-1|1|Cole, Pat|Section  1|4", // the event header 2, the heading 1 and the line
                          "-1|2|Ames, Pat|Section  1|1",
                          "-1|88888|Best, Pat|Section  1|1",
                          "-1|0|Ford, Pat|Section  2|2",
                          "-1|1|Dunn, Pat|Section  2|1",
                          "-1|99999|Eddy, Pat|Section  2|1",
                          "1|0|Ford, Pat|Finals|4",
                          "1|1|Cole, Pat|Finals|1",
                          "1|2|Dunn, Pat|Finals|1",
                          "1|3|Ames, Pat|Finals|1",
                          "1|88888|Best, Pat|Finals|1",
                          "1|99999|Eddy, Pat|Finals|1",
                      }));
    // The winner's row of the overall list, read in full for the columns that the short form above
    // leaves out.
    const auto first = session.ReportDatabase().selectFirst(
        "SELECT * FROM results WHERE event_change = 1 AND lane_no = 1");
    EXPECT_EQ(first->text("fin_time").trimmed(), dec("10.90"));
    // The overall list mixes the sections, yet each row still names the heat in which the result
    // was made.
    EXPECT_EQ(first->toInt("realheat_no"), 1);
    EXPECT_EQ(first->text("item_type"), "A");
    EXPECT_EQ(first->toBool("show_final"), true);
    EXPECT_EQ(first->text("event_name").trimmed(), "Event 1  " + round.rows.text(1, Title).trimmed());
    // The round is back in heat and lane order.
    for (int r = 2; r <= round.rows.lastRow(); ++r)
        EXPECT_LE(round.rows.text(r - 1, SortKey), round.rows.text(r, SortKey));
    // The text is taken from the finished PDF, which shows that the rows reached the print and not
    // just the table.
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Cole, Pat")) << text.toStdString();
    EXPECT_TRUE(text.contains("Section")) << text.toStdString();

    // Without no-shows, a blank result excluded, no list by heat.
    options.InclNoShows = false;
    // Ford, with neither time nor status, falls to this option and Eddy, the no-show, to the one
    // before it. Best stays listed, since a disqualification is a result.
    options.ExcludeNoData = true;
    options.InclByHeat = false;
    // The blank entry is still in the round even if it is not to be listed, so an answer is queued
    // again.
    prompt().queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(list_(), ResultsListOutcome::Printed);
    EXPECT_EQ(rows("lane_no, athrel_name, look_ahead"),
              (QStringList{"1|Cole, Pat|4", "2|Dunn, Pat|1", "3|Ames, Pat|1", "88888|Best, Pat|1"}));
}

// Walks through the ends in the order in which the List can stop, changing one condition at a
// time. The table and the request flags are compared after them, since a flag left set would act
// on the next list.
TEST_P(ResultsListTest, EachEarlyEndSaysWhyAndLeavesTheRequestsCleared)
{
    event = addEvent({{"Event_stat", "1"}});
    finalist("Ames", 1, 0);
    open();
    // A planted row: if it is still there after a declined list, the table was not emptied before
    // the question was asked.
    session.ReportDatabase().execute("INSERT INTO results (heat_seq, event_change) VALUES (7, 1)");

    requests.RescoringMeet = true;
    EXPECT_EQ(list_(), ResultsListOutcome::Skipped);
    // A skipped list leaves this flag off, whereas a declined one sets it, as checked further
    // down.
    EXPECT_FALSE(requests.SkipActivateReload);
    requests.RescoringMeet = false;

    requests.HtmlPageRequest = true;
    requests.WebSendRequest = true;
    // The entry has no result, so the warning appears, and No ends the list there.
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_EQ(list_(), ResultsListOutcome::Declined);
    EXPECT_EQ(rows("heat_seq").size(), 1); // nothing was emptied
    EXPECT_FALSE(requests.HtmlPageRequest);
    EXPECT_FALSE(requests.WebSendRequest);
    EXPECT_TRUE(requests.SkipActivateReload);

    // No template belongs to five columns. The question about the missing result comes before that
    // is noticed, hence the queued Yes.
    options.Columns = 5;
    prompt().queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(list_(), ResultsListOutcome::TemplateMissing);
    EXPECT_EQ(prompt().lastText(), "Can't find Results .rpt ");

    meet().execute("DELETE FROM Entry");
    // The round keeps its rows in memory, so the deleted entries have to be made visible by
    // opening it again.
    open();
    // Back to a layout that has a template, so the lack of entries is what ends this run.
    options.Columns = 1;
    EXPECT_EQ(list_(), ResultsListOutcome::NoEntries);
    EXPECT_EQ(prompt().lastText(), "No entries in this event !");
}

TEST_P(ResultsListTest, ARoundWithOnlyNoShowsHasNoDataAndTheHtmlPageIsWritten)
{
    event = addEvent({{"Event_stat", "1"}});
    // The status counts as a result: no question about missing ones is expected, and none is
    // answered in this case.
    finalist("Ames", 1, 0, "S");
    open();
    // The only entry is a no-show, so leaving these out empties the list after it has been
    // started.
    options.InclNoShows = false;
    requests.HtmlPageRequest = true;
    EXPECT_EQ(list_(), ResultsListOutcome::NoData);
    EXPECT_EQ(prompt().lastText(), "No data for report !");
    EXPECT_FALSE(requests.HtmlPageRequest);

    options.InclNoShows = true;
    // The failed run cleared the request, so it must be made again for the page to be written.
    requests.HtmlPageRequest = true;
    EXPECT_EQ(list_(), ResultsListOutcome::HtmlWritten) << prompt().texts().join('|').toStdString();
    // The chooser accepted the suggested name, so this is the name that the List itself gives to
    // the page.
    QFile page(QDir(programDir()).filePath("Results-F1.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(page.readAll()).contains("Ames, Pat"));
    EXPECT_FALSE(requests.HtmlPageRequest);
}

TEST_P(ResultsListTest, AfterAScoreTheTeamStandingsFollowTwoToALine)
{
    // Both settings matter to the expected heading: the first brings the standings after a score,
    // the second adds "Through Event 7" to it.
    setMeet({{"Scores_afterevt", true}, {"thrucurrentevt_teamscore", true}});
    event = addEvent({{"Event_stat", "S"}, {"Score_event", true}, {"Event_no", 7}});
    const qint64 a = team("AAA"), b = team("BBB"), c = team("CCC");
    // The points are stored with the entries beforehand; the standings add them up per team, here
    // 10, 5.5 and 5.5.
    finalist("Ames", 1, 10.5, QString(), a, 10);
    finalist("Best", 1, 10.6, QString(), b, 5.5);
    finalist("Cole", 1, 10.7, QString(), c, 5.5);
    open();
    // Tells the List that a scoring run has just ended. That adds the standings and leaves out the
    // placing, as the counter below shows.
    requests.ListFollowsScore = true;
    options.Columns = 4;
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(placed, 0); // the Score placed the round
    // The request holds for one list and is cleared by it, which is what makes the second run
    // below a list by hand.
    EXPECT_FALSE(requests.ListFollowsScore);
    // Equal totals share the place, in either order.
    EXPECT_EQ(rows("lane_no, teamscore_thru, teamscore_pos1, teamscore_pts1, teamscore_pos2, teamscore_pts2, look_ahead")
                  .mid(3),
              (QStringList{"9997|Combined Team Scores - Through Event 7 (1 Events Scored)|||||3",
                           "9997||1)|10|2)|" + dec("5.5") + "|1", "9997||2)|" + dec("5.5") + "|||1"}));
    // The first three rows are athletes and the fourth is the heading, so index 4 is the first
    // line of standings. Three teams at two to a line fill one line and half of the next.
    EXPECT_EQ(rows("teamscore_txt1").at(4), "AAA Club");
    // A List by hand lists no standings.
    EXPECT_EQ(list_(), ResultsListOutcome::Printed);
    // Three athletes and nothing else: the standings of the run before were removed with the other
    // old rows.
    EXPECT_EQ(rows("lane_no").size(), 3);
}

// In a dual meet a cross-country or road race counts in no team score: the standings after a
// dash leave out the points of a scored race.
TEST_P(ResultsListTest, InADualMeetTheStandingsLeaveOutTheRaces)
{
    // The style 2 is the dual meet; the last part of the case changes this one setting and keeps
    // all results.
    setMeet({{"Scores_afterevt", true}, {"meet_meetstyle", 2}});
    const qint64 a = team("AAA"), b = team("BBB");
    const qint64 race = addEvent({{"Event_stat", "S"}, {"Score_event", true}, {"Event_no", 2}, {"Event_Type", "C"},
                                  {"Event_stroke", "C"}, {"Event_dist", 5000.0}});
    // The race is already scored and is never opened here, so its entries need points but no heat
    // or lane.
    for (const auto& [name, teamNo, points] : {std::tuple{"Ross", b, 10.0}, std::tuple{"Rudd", a, 6.0}}) {
        const qint64 ath = addAthlete(name, teamNo);
        addRow("Entry", {{"Event_ptr", race}, {"Ath_no", ath}, {"Fin_Time", 1000.0}, {"Ev_score", points}});
    }
    event = addEvent({{"Event_stat", "S"}, {"Score_event", true}, {"Event_no", 7}});
    finalist("Ames", 1, 10.5, QString(), a, 5);
    finalist("Best", 1, 10.6, QString(), b, 3);
    open();
    requests.ListFollowsScore = true;
    options.Columns = 4;
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    // The two finalists come first and are skipped. The dash alone gives 5 to 3 from one scored
    // event, and the heading has no "Through Event" because that setting is off here.
    EXPECT_EQ(rows("lane_no, teamscore_thru, teamscore_pos1, teamscore_pts1, teamscore_pos2, teamscore_pts2").mid(2),
              (QStringList{"9997|Combined Team Scores - 1 Events Scored||||", "9997||1)|5|2)|3"}));

    // In a meet of the standard style the race counts.
    setMeet({{"meet_meetstyle", 1}});
    // Set again because the first list used it up.
    requests.ListFollowsScore = true;
    EXPECT_EQ(list_(), ResultsListOutcome::Printed);
    // With the race counted the order turns round: BBB has 10 + 3 = 13 and AAA has 6 + 5 = 11,
    // from two scored events.
    EXPECT_EQ(rows("teamscore_thru, teamscore_pts1, teamscore_pts2").mid(2),
              (QStringList{"Combined Team Scores - 2 Events Scored||", "|13|11"}));
}

// A final can also show those who stopped in the preliminaries, under a heading of their own. They
// are ordered like other rows, by place and then by status.
TEST_P(ResultsListTest, TheFinalListsThePreliminaryRoundsNonAdvancersAfterItsOwnRows)
{
    event = addEvent({{"Event_stat", "2"}, {"Event_rounds", 2}});
    // Everyone gets a preliminary heat and lane; finalists also get a final in the same lane, a
    // tenth faster than their preliminary time.
    auto entrant = [this](const QString& name, double prelim, int place, const QString& status, bool final) {
        const qint64 ath = addAthlete(name);
        QVariantMap entry{{"Event_ptr", event}, {"Ath_no", ath}, {"Pre_heat", 1}, {"Pre_lane", ++lane},
                          {"Pre_Time", prelim}, {"Pre_place", place}};
        if (!status.isEmpty())
            entry["Pre_stat"] = status;
        if (final) {
            entry["Fin_heat"] = 1;
            entry["Fin_lane"] = lane;
            entry["Fin_Time"] = prelim - 0.1;
        }
        addRow("Entry", entry);
    };
    entrant("Ames", 10.5, 1, "", true);
    entrant("Best", 10.7, 3, "", false);
    entrant("Cole", 10.6, 2, "", true);
    entrant("Dunn", 0, 0, "Q", false);
    entrant("Eddy", 0, 0, "R", false);
    open("F");
    options.Columns = 4;
    // Drops the scratched Eddy. The disqualified Dunn is no no-show and stays, with "DQ" where the
    // others have a preliminary time.
    options.InclNoShows = false;
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    // The final's rows, then Best (3rd) and the disqualified Dunn; the scratched Eddy is a no-show.
    EXPECT_EQ(rows("heat_seq, lane_no, athrel_name, Div_Header, look_ahead, pre_time"),
              (QStringList{"1|1|Ames, Pat|Finals|4|" + dec("10.50"), "2|2|Cole, Pat|Finals|1|" + dec("10.60"),
                           "3|3|Best, Pat|Preliminaries|2|" + dec("10.70"), "4|88888|Dunn, Pat|Preliminaries|1|DQ"}));
    const auto best = session.ReportDatabase().selectFirst("SELECT * FROM results WHERE lane_no = 3");
    // Someone who did not reach the final has no final time; the column then holds one blank,
    // which is compared here untrimmed.
    EXPECT_EQ(best->text("fin_time"), " ");
    // The row belongs to the list of the final and carries its letter, although the mark comes
    // from the preliminaries.
    EXPECT_EQ(best->text("round_ltr"), "F");
    // Heat 0 says that there was no heat in the final, while realheat_no still keeps the
    // preliminary heat.
    EXPECT_EQ(best->toInt("heat_no"), 0);
    EXPECT_EQ(best->toInt("realheat_no"), 1);

    // Two columns never list them.
    options.Columns = 2;
    EXPECT_EQ(list_(), ResultsListOutcome::Printed);
    // The same round and the same results give the two finalists alone once the layout is
    // narrower.
    EXPECT_EQ(rows("lane_no").size(), 2);
}

// Beside the final mark, the list shows how the athlete came through the preliminaries: "Q" by
// place, "q" by time, and the standard reached there.
TEST_P(ResultsListTest, TheFinalShowsThePreliminaryMarksQualifierAndTheStandardItMeets)
{
    // The winner of the one heat went on by place, the second by time.
    event = addEvent({{"Event_stat", "2"}, {"Event_rounds", 2}, {"Adv_How", "2"}, {"Top_no1", 1}, {"Next_Best1", 1},
                      {"Num_finlanes", 8}, {"Heats_infinal", 1}});
    const qint64 tag = addRow("TagNames", {{"tag_name", "AQ"}, {"for_timestd", true}});
    // The standard lies between the two preliminary times: 10.5 meets 10.6 and 10.8 does not. The
    // age range 0 to 109 keeps age from deciding the matter.
    addRow("TimeStd", {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", 0}, {"high_Age", 109},
                       {"tag_time", 10.6}, {"tag_course", "M"}});
    for (const auto& [name, prelim] : {std::pair{"Ames", 10.5}, {"Best", 10.8}}) {
        // Initialisers in braces are evaluated from left to right, so the lane raised at Pre_lane
        // is also the heat place and the place after it: 1 for the first runner, 2 for the second.
        // Moving Pre_lane behind them would change the places.
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", addAthlete(name)}, {"Pre_heat", 1}, {"Pre_lane", ++lane},
                         {"Pre_Time", prelim}, {"Pre_course", "M"}, {"Pre_heatplace", lane}, {"Pre_place", lane}, {"Fin_heat", 1},
                         {"Fin_lane", lane}, {"Fin_Time", prelim - 0.1}});
    }
    open("F");
    options.Columns = 4;
    const QString fields = "athrel_name, pre_time, pre_course, pre_timestd";
    // Without the standards listed, the Q or q of the preliminaries alone.
    options.InclTimeStds = false;
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(rows(fields), (QStringList{"Ames, Pat|" + dec("10.50") + "|Q|", "Best, Pat|" + dec("10.80") + "|q|"}));
    // With them, the standard the preliminary mark met.
    options.InclTimeStds = true;
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    // Ames's preliminary 10.50 earns "AQ". Best's 10.80 earns nothing, though the "q" remains.
    EXPECT_EQ(rows(fields), (QStringList{"Ames, Pat|" + dec("10.50") + "|Q|AQ", "Best, Pat|" + dec("10.80") + "|q|"}));
}

// The two lists put the wind in different places: the by-heat list in the section's heading, the
// overall list on each row, since its rows come from different heats.
TEST_P(ResultsListTest, AWindMeasuredSprintShowsNWIWhereAHeatKeepsNoReading)
{
    setMeet({{"record_windreadings", true}});
    event = addEvent({{"Event_stat", "1"}, {"Heats_infinal", 4}});
    finalist("Ames", 1, 10.5);
    finalist("Best", 2, 10.6);
    finalist("Cole", 3, 10.7);
    finalist("Dunn", 4, 10.8);
    // Eddy shares heat 2 with Best but has no time, which separates a missing reading ("NWI") from
    // a row that gets no wind at all.
    finalist("Eddy", 2, 0, "Q");
    open();
    // Confirms that the event keeps one reading per heat; otherwise the readings set below would
    // have no meaning.
    ASSERT_TRUE(round.windPerHeat);
    // Heat 1 has its reading, heat 2 an empty one, heat 3 none, heat 4 lies beyond the readings.
    round.winds.redim(3);
    round.winds.set(1, "1.2");
    round.winds.set(2, " ");
    options.Columns = 4;
    // Fills from the round as it stands, without opening it again, so that the readings set by
    // hand are the ones listed.
    EXPECT_EQ(fill(), ResultsListOutcome::Listed) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(rows("event_change, athrel_name, Div_Header, res_wind, item_type"),
              (QStringList{
                  dec("-1|Ames, Pat|Section  1   Wind: +1.2||A"),
                  "-1|Best, Pat|Section  2   Wind: NWI||A",
                  "-1|Eddy, Pat|Section  2   Wind: NWI||A",
                  "-1|Cole, Pat|Section  3   Wind: NWI||A",
                  "-1|Dunn, Pat|Section  4   Wind: NWI||A",
                  // Overall: each row's own heat's reading; no result, or no reading kept, no wind.
                  dec("1|Ames, Pat|Finals|+1.2|B"),
                  "1|Best, Pat|Finals|NWI|B",
                  "1|Cole, Pat|Finals|NWI|B",
                  "1|Dunn, Pat|Finals||B",
                  "1|Eddy, Pat|Finals||B",
              }));
    EXPECT_TRUE(requests.HtmlPageRequest == false && requests.WebSendRequest == false);
}

// In a jump the wind belongs to the single mark, so each row shows its own reading and not one
// from the heat.
TEST_P(ResultsListTest, AJumpShowsEachMarksOwnWindWhateverItsLength)
{
    setMeet({{"record_windreadings", true}});
    event = addEvent({{"Event_stat", "1"}, {"Event_stroke", "M"}, {"Trk_Field", "F"}, {"Event_dist", 0.0}});
    const QList<std::pair<const char*, const char*>> jumps{{"Ames", "1.2"}, {"Best", " "}, {"Cole", "-12.3"}, {"Dunn", "-0.0"}};
    // Each athlete jumps 0.1 less than the one before, so the listed order is the order of this
    // table and each reading can be matched to its athlete.
    double mark = 6.5;
    for (const auto& [name, wind] : jumps) {
        const qint64 ath = finalist(name, 1, mark);
        // The reading is written into the stored entry before the round is opened, because
        // finalist() has no argument for it.
        meet().execute("UPDATE Entry SET Fin_wind = ? WHERE Ath_no = ?", {QString::fromLatin1(wind), ath});
        mark -= 0.1;
    }
    finalist("Eddy", 1, 0, "F");
    open();
    ASSERT_TRUE(round.windPerAttempt);
    // The column res_wind stays separate from the mark in this layout, so the reading and the "w"
    // on the mark can be compared apart.
    options.Columns = 4;
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    // Readings print signed; a blank or "-0.0" reading is "NWI"; a foul has no wind; a long
    // reading is kept whole.
    EXPECT_EQ(rows("athrel_name, res_wind"), (QStringList{dec("Ames, Pat|+1.2"), "Best, Pat|NWI", dec("Cole, Pat|-12.3"),
                                                          "Dunn, Pat|NWI", "Eddy, Pat|"}));
    // A jump with a following wind over 2.0 is marked wind-aided.
    meet().execute("UPDATE Entry SET Fin_wind = '2.3' WHERE Ath_no = (SELECT Ath_no FROM Athlete WHERE Last_name = 'Ames')");
    // The round holds the old reading until it is opened again.
    open();
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    // A reading of 2.3 is over the limit, so 6.50 is shown as "6.50mw"; the earlier 1.2 was below
    // it.
    EXPECT_EQ(rows("athrel_name, res_wind, fin_time").first(), dec("Ames, Pat|+2.3|6.50mw"));
    // The "w" goes by the row's own reading: the next athlete has none and keeps a plain "6.40m".
    EXPECT_EQ(rows("athrel_name, fin_time").at(1), dec("Best, Pat|6.40m"));
}

// The letter in item_type chooses the columns of a list. A sprint's by-heat list has its wind in
// the heading and its overall list on the rows, so the letters can differ; a jump has the wind on
// the rows in both, so they agree.
TEST_P(ResultsListTest, TheLayoutLettersOfTheTwoListsFollowSeedTimesConversionsAndWind)
{
    // With seed times a sprint uses "D" by heat and "E" overall, and "D" for both once no wind is
    // recorded. The high jump gets the letter without wind even in a meet that records it.
    const struct {
        const char* what;
        const char* kind;
        const char* trkField;
        bool seed;
        bool conversions;
        bool wind;
        const char* byHeat;
        const char* overall;
    } cases[] = {
        {"a sprint", "A", "T", false, false, true, "A", "B"},
        {"a sprint with seed times", "A", "T", true, false, true, "D", "E"},
        {"a sprint with seed times, no wind", "A", "T", true, false, false, "D", "D"},
        {"a long jump with seed times", "M", "F", true, false, true, "E", "E"},
        {"a long jump converted", "M", "F", true, true, true, "H", "H"},
        {"a long jump converted, no wind", "M", "F", false, true, false, "G", "G"},
        {"a high jump converted", "K", "F", false, true, true, "G", "G"},
    };
    int number = 0;
    for (const auto& c : cases) {
        // Set before the round is opened, because what the round knows about wind comes from the
        // meet's settings at that time.
        setMeet({{"record_windreadings", c.wind}, {"showFieldEvent_Conversions", c.conversions}});
        // Events of earlier passes stay in the meet, so each pass takes a new event number and
        // open() finds its row by the event.
        event = addEvent({{"Event_no", ++number}, {"Event_stat", "1"}, {"Heats_infinal", 2}, {"Event_stroke", c.kind},
                          {"Trk_Field", c.trkField}, {"Event_dist", QString(c.trkField) == "T" ? 100.0 : 0.0}});
        // The same number serves as seconds on the track and as metres in the field; this case
        // looks at the letters and not at the marks.
        finalist("Ames", 1, 6.5);
        finalist("Best", 2, 6.4);
        open();
        options.ShowSeedTimes = c.seed;
        options.Columns = 4;
        ASSERT_EQ(fill(), ResultsListOutcome::Listed) << c.what << prompt().texts().join('|').toStdString();
        QStringList letters = rows("event_change, item_type");
        // One pair should be left for each list. If rows of the same list had different letters, a
        // third pair would remain and the comparison would fail.
        letters.removeDuplicates();
        EXPECT_EQ(letters, (QStringList{QString("-1|") + c.byHeat, QString("1|") + c.overall})) << c.what;
    }
}

// The type of meet decides how the overall list is divided: type 3 by division, type 1 by age
// group, and type 4 with a multi-age event by both together.
TEST_P(ResultsListTest, TheOverallListIsGroupedByDivisionOrByAgeGroup)
{
    const struct {
        const char* what;
        int meetType;
        bool multiAge;
        const char* headings;
    } cases[] = {
        {"by division", 3, false, "Varsity Results Finals|JV Results Finals"},
        {"by division and age of a multi-age event", 4, true, "Open  11-12 Results Finals|Open  13-14 Results Finals"},
        {"by age group", 1, true, "11-12 Results Finals|13-14 Results Finals"},
    };
    int number = 0;
    for (const auto& c : cases) {
        setMeet({{"Meet_meettype", c.meetType}});
        event = addEvent({{"Event_no", ++number}, {"Event_stat", "1"}, {"Multi_age", c.multiAge}, {"Num_prelanes", 8}});
        // Places are counted within each group; Best was disqualified and Gray took no place.
        finalist("Ames", 1, 10.9);
        finalist("Best", 1, 0, "Q");
        finalist("Cole", 1, 11.0);
        finalist("Dunn", 1, 11.1);
        finalist("Eddy", 1, 11.3);
        finalist("Ford", 1, 11.2);
        open();
        // Set on the opened round, since open() would replace it. The first two fields give the
        // ages of a heading such as "11-12", the third the division "Varsity" or "JV", and the
        // fifth the "Open" in front of the ages in the type 4 meet.
        round.groups = groupArray({{"11", "12", "Varsity", "M", "Open"}, {"13", "14", "JV", "M", "Open"}});
        // Division and age groups cross, so the list shows which one it goes by; in a multi-age
        // event of a meet with divisions each group is a division's age group.
        const struct {
            const char* name;
            int division;
            int age;
            int place;
        } people[] = {{"Ames", 2, 1, 1}, {"Best", 1, 2, 0}, {"Cole", 1, 1, 1}, {"Dunn", 2, 2, 2}, {"Eddy", 1, 2, 3},
                      {"Ford", 1, 1, 2}};
        for (const auto& p : people) {
            // Mirrors the choice that the List has to make, so that the cells set here fit the
            // grouping under test.
            const bool byDivision = c.meetType == 3 || c.meetType == 4;
            setCell(p.name, DivisionGroup, QString::number(p.division));
            // Where a group is both a division and an age group, the two cells must name the same
            // one, so the division number goes into both.
            setCell(p.name, AgeGroup, QString::number(byDivision && c.multiAge ? p.division : p.age));
            const int group = byDivision ? p.division : p.age;
            // Places as the placing counts them: within the list's own groups.
            int place = 0;
            // Counts the placed people of the same group up to this name in the alphabet. In
            // division 1 that gives Cole 1, Eddy 2 and Ford 3, with Best left out. The place in
            // the table matters only as zero or not zero.
            for (const auto& q : people)
                if ((byDivision ? q.division : q.age) == group && q.place > 0 && QString(q.name) <= QString(p.name))
                    ++place;
            // A blank place leaves the order to the status, which puts the disqualified Best last
            // in the group.
            setCell(p.name, PlaceShown, p.place > 0 ? QString::number(place) : QString(" "));
        }
        options.Columns = 4;
        // Leaves the overall list alone, so that each row read below belongs to a group.
        options.InclByHeat = false;
        ASSERT_EQ(fill(), ResultsListOutcome::Listed) << c.what << prompt().texts().join('|').toStdString();
        const QStringList listed = rows("grp_no, lane_no, athrel_name, look_ahead");
        QStringList headings = rows("Div_Header");
        // The first appearance of each heading is kept, so the joined text also proves the order
        // of the groups.
        headings.removeDuplicates();
        EXPECT_EQ(headings.join('|'), c.headings) << c.what;
        // By age group 1 holds Ames, Cole and Ford; by division it holds Cole, Eddy, Ford and
        // Best. The same six people therefore need two expected lists, one for this meet type and
        // one for the other two.
        if (c.meetType == 1) {
            EXPECT_EQ(listed, (QStringList{"1|1|Ames, Pat|4", "1|2|Cole, Pat|1", "1|3|Ford, Pat|1",
                                           "2|1|Dunn, Pat|2", "2|2|Eddy, Pat|1", "2|88888|Best, Pat|1"}))
                << c.what;
        } else {
            // Each new heading adds its line to the row that opens it.
            EXPECT_EQ(listed, (QStringList{"1|1|Cole, Pat|4", "1|2|Eddy, Pat|1", "1|3|Ford, Pat|1",
                                           "1|88888|Best, Pat|1", "2|1|Ames, Pat|2", "2|2|Dunn, Pat|1"}))
                << c.what;
        }
    }
}

TEST_P(ResultsListTest, TheAlternateTeamAbbreviationNamesTeamsAndRelaysWhereItIsKept)
{
    setMeet({{"Use_AltTeamAbbr", true}, {"suppress_Arelay", true}});
    // One team has an alternate abbreviation and the other has none, so both the replacement and
    // the ordinary one appear in each listing.
    const qint64 a = addRow("Team", {{"Team_name", "Ames Club"}, {"Team_abbr", "AAA"}, {"Team_altabbr", "ALT"}});
    const qint64 b = addRow("Team", {{"Team_name", "Best Club"}, {"Team_abbr", "BBB"}});
    event = addEvent({{"Event_stat", "1"}});
    finalist("Ames", 1, 10.5, QString(), a);
    finalist("Best", 1, 10.6, QString(), b);
    const qint32 relay = addEvent({{"Event_no", 2}, {"Event_stat", "1"}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
    // The two relays carry different letters, because the setting above suppresses an "A" and must
    // leave a "B" alone.
    addRow("Relay", {{"Event_ptr", relay}, {"Team_no", a}, {"Team_ltr", "A"}, {"Fin_heat", 1}, {"Fin_lane", 1}, {"Fin_Time", 45.1}});
    addRow("Relay", {{"Event_ptr", relay}, {"Team_no", b}, {"Team_ltr", "B"}, {"Fin_heat", 1}, {"Fin_lane", 2}, {"Fin_Time", 45.2}});
    // For athletes team_abbr holds the team, for relays the relay's letter. That is why the last
    // cell is empty for the relay "A" and the team stands in the name.
    const struct {
        int columns;
        bool relay;
        QStringList rows; // athrel_name, team_abbr
    } cases[] = {
        // The round's rows carry the athletes' teams by their alternate abbreviation already, so
        // every listing shows it where a team has one.
        {4, false, {"Ames, Pat|ALT", "Best, Pat|BBB"}},
        {1, false, {"Ames, Pat|ALT", "Best, Pat|BBB"}},
        {2, false, {"Ames, Pat|ALT", "Best, Pat|BBB"}},
        {3, false, {"Ames, Pat|ALT", "Best, Pat|BBB"}},
        // A relay is named by its team in one column, by the abbreviation in two or three: the
        // alternate one where the team has it. The letter A is left out.
        {4, true, {"Ames Club|", "Best Club|B"}},
        {1, true, {"Ames Club|", "Best Club|B"}},
        {2, true, {"ALT|", "BBB|B"}},
        {3, true, {"ALT|", "BBB|B"}},
    };
    for (const auto& c : cases) {
        // The event changes to the relay here and is not changed back, so the cases for athletes
        // have to stay ahead of the relay cases in the table.
        if (c.relay)
            event = relay;
        open();
        options.Columns = c.columns;
        ASSERT_EQ(fill(), ResultsListOutcome::Listed) << c.columns << prompt().texts().join('|').toStdString();
        // The column count and the word "relay" are added to a failure, because the expected rows
        // repeat between cases and would not tell which one failed.
        EXPECT_EQ(rows("athrel_name, team_abbr"), c.rows) << c.columns << (c.relay ? " relay" : "");
    }
}

// Checks the choice of template by name, then prints with it, since a template that exists could
// still fail to show the rows.
TEST_P(ResultsListTest, EveryLayoutPrintsThroughItsOwnTemplate)
{
    event = addEvent({{"Event_stat", "1"}, {"Heats_infinal", 2}});
    finalist("Ames", 1, 10.93);
    finalist("Best", 2, 11.02);
    // The paper size matters for three columns, where size 2 takes a template of its own. With
    // four columns the records decide between the plain template and the other.
    const struct {
        int columns;
        int paperSize;
        bool records;
        const char* templateName;
    } cases[] = {
        {1, 0, false, "zorvresults1colcourier"}, {2, 0, false, "zorvresults2col"},
        {3, 0, false, "zorvresults3col"},        {3, 2, false, "zorvresults3cola4"},
        {4, 0, false, "zorvresults1colplain"},   {4, 0, true, "zorvresults1col"},
    };
    for (const auto& c : cases) {
        options.Columns = c.columns;
        options.InclRecords = c.records;
        // The paper size goes in twice: here for the printing and below as an argument for the
        // name, so both have to come from the same case.
        printing.PaperSize = c.paperSize;
        int fontSize = 0;
        EXPECT_EQ(ResultsListTemplate(options, c.paperSize, fontSize), c.templateName);
        open();
        // Without this the PDF of the layout before could satisfy the text checks of one that
        // wrote nothing.
        QFile::remove(pdf);
        ASSERT_EQ(list_(), ResultsListOutcome::Printed) << c.templateName << prompt().texts().join('|').toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Ames, Pat") && text.contains("Best, Pat")) << c.templateName << text.toStdString();
        // The time has to appear with the decimal sign of this run, whichever template printed it.
        EXPECT_TRUE(text.contains(dec("10.93"))) << c.templateName << text.toStdString();
    }
}

TEST_P(ResultsListTest, F12SendsTheRenderedRoundToTheLiveSite)
{
    // The start date goes into the name of the uploaded page: 15 April 2006 becomes "060415", and
    // event 7 ends the name as "007".
    setMeet({{"Meet_start", QDate(2006, 4, 15)}});
    event = addEvent({{"Event_stat", "1"}, {"Event_no", 7}});
    finalist("Ames", 1, 10.93);
    finalist("Best", 1, 11.02);
    open();
    FtpTestServer server;
    net::FtpService ftp;
    WebSettings web;
    web.address = server.address();
    web.userName = server.user;
    web.password = server.password;
    web.plainFtp = true; // the test server offers no TLS
    web.unixServer = true;
    LiveUploadScreen screen;
    // Lets pending Qt events be handled while the upload is under way.
    screen.keepAlive = [] { QCoreApplication::processEvents(); };
    QStringList captions;
    QStringList typeLetters;
    // Captures by reference, so the server, the settings and the two lists must live as long as
    // any list run with it.
    auto live = [&](ResultsListContext& context) {
        context.progress = [&captions](const QString& caption) { captions << caption; };
        context.sendLastEventPage = [&](const QString& typeLetter) {
            // Noted before the upload starts, so a failed upload would still show which letter it
            // was asked for.
            typeLetters << typeLetter;
            // The page is made from the report database, so it can be sent only after the List has
            // filled the results table.
            return SendLastEventPage(session.ReportDatabase(), LiveFactsOf(round, QDate(2006, 4, 15)), typeLetter, ftp,
                                     web, prompt(), screen, 10000);
        };
    };
    requests.WebSendRequest = true;
    EXPECT_EQ(list_(live), ResultsListOutcome::WebSent) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_FALSE(requests.WebSendRequest);
    EXPECT_EQ(typeLetters, QStringList{" "});
    EXPECT_TRUE(captions.contains("Sending Event Result to the Web...")) << captions.join('|').toStdString();
    // The last caption is empty: the progress text is taken away when the work is done.
    EXPECT_EQ(captions.last(), "");
    ASSERT_TRUE(server.files.contains("./060415F007.htm")) << QStringList(server.files.keys()).join('|').toStdString();
    // The same result goes up under two names, that of the event and a fixed one for the latest
    // event. The content is read from the second.
    const QString page = QString::fromLatin1(server.files.value("./lastevt.htm"));
    EXPECT_TRUE(page.contains("Ames, Pat") && page.contains(dec("10.93"))) << page.toStdString();
    // Sending takes the place of printing, so no PDF may have been written by this run.
    EXPECT_FALSE(QFile::exists(pdf));

    // A List by hand afterwards prints; nothing more goes to the site.
    server.files.clear();
    EXPECT_EQ(list_(live), ResultsListOutcome::Printed);
    EXPECT_TRUE(server.files.isEmpty());
    // Still the single call of the first run: the request was cleared there, although the second
    // run has the same link to the site.
    EXPECT_EQ(typeLetters.size(), 1);
}

// With age groups, those who did not advance are listed behind the finalists of their own group
// and not together at the end of the event.
TEST_P(ResultsListTest, EachAgeGroupsNonAdvancersFollowItsOwnFinalists)
{
    event = addEvent({{"Event_stat", "2"}, {"Event_rounds", 2}, {"Multi_age", true}, {"Low_age", 11}, {"High_Age", 14}});
    // Two age groups within the event's range of 11 to 14; the athletes' ages 12, 11, 13 and 14
    // put two in each.
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 11}, {"high_age", 12}});
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 13}, {"high_age", 14}});
    auto entrant = [this](const QString& name, int age, double prelim, int place, bool final) {
        const qint64 ath = addAthlete(name, 0, age);
        QVariantMap entry{{"Event_ptr", event}, {"Ath_no", ath}, {"Pre_heat", 1}, {"Pre_lane", ++lane},
                          {"Pre_Time", prelim}, {"Pre_place", place}};
        if (final) {
            entry["Fin_heat"] = 1;
            entry["Fin_lane"] = lane;
            entry["Fin_Time"] = prelim - 0.1;
        }
        addRow("Entry", entry);
    };
    // Places are counted within the age group, so 1 and 2 occur twice. One athlete of each group
    // goes on to the final and one stays behind.
    entrant("Ames", 12, 10.5, 1, true);
    entrant("Best", 11, 10.9, 2, false);
    entrant("Cole", 13, 10.4, 1, true);
    entrant("Dunn", 14, 10.8, 2, false);
    open("F");
    options.Columns = 4;
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    // The sequence numbers show the mixing: Best at 2 comes before the finalist of the older group
    // at 3.
    EXPECT_EQ(rows("heat_seq, athrel_name, Div_Header, lane_no"),
              (QStringList{"1|Ames, Pat|11-12 Results Finals|1", "2|Best, Pat|Preliminaries|2",
                           "3|Cole, Pat|13-14 Results Finals|1", "4|Dunn, Pat|Preliminaries|2"}));
}

// A team may have several relays in an event, so whether one advanced must be judged by team and
// letter together. By team alone both B relays would count as finalists and be missing from the
// list.
TEST_P(ResultsListTest, ATeamsRelayThatDidNotAdvanceIsListedBesideItsTeamsFinalist)
{
    const qint64 x = team("XXX");
    const qint64 y = team("YYY");
    event = addEvent({{"Event_stat", "2"}, {"Event_rounds", 2}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
    // Like an entrant but stored in Relay, where team and letter take the place of the athlete's
    // number.
    auto relay = [this](qint64 teamNo, const QString& letter, double prelim, int place, bool final) {
        QVariantMap row{{"Event_ptr", event}, {"Team_no", teamNo}, {"Team_ltr", letter}, {"Pre_heat", 1},
                        {"Pre_lane", ++lane}, {"Pre_Time", prelim}, {"Pre_place", place}};
        if (final) {
            row["Fin_heat"] = 1;
            row["Fin_lane"] = lane;
            row["Fin_Time"] = prelim - 0.5;
        }
        addRow("Relay", row);
    };
    // The A relays take places 1 and 2 and advance; the B relays of the same teams, third and
    // fourth, do not.
    relay(x, "A", 45.1, 1, true);
    relay(x, "B", 45.6, 3, false);
    relay(y, "A", 45.3, 2, true);
    relay(y, "B", 46.0, 4, false);
    open("F");
    options.Columns = 4;
    // The letter "A" is listed here because this case does not turn on its suppression. The names
    // appear as "Xxx Club" and "Yyy Club", although the teams are stored with capitals.
    EXPECT_EQ(list_(), ResultsListOutcome::Printed) << prompt().texts().join('|').toStdString();
    // Both teams reached the final with their A relays; their B relays follow as non-advancers.
    EXPECT_EQ(rows("athrel_name, team_abbr, Div_Header"),
              (QStringList{"Xxx Club|A|Finals", "Yyy Club|A|Finals", "Xxx Club|B|Preliminaries",
                           "Yyy Club|B|Preliminaries"}));
}

} // namespace
} // namespace velmora::test
