/*
 * Scores rounds against a small meet database and checks the stored points, the round's grid, the
 * event list and the messages. One group of tests opens a round from the event list and runs
 * ScoreEvent on it, covering ties, refusals, re-scoring, sub-events, rollback and second finals.
 * The other group builds the round array by hand and calls the team scoring functions directly. In
 * both, the athletes list keeps the order of adding, and the expected strings of scores and
 * letters are read in that order. Event, round and settings must be set up before the scoring
 * call.
 */
#include "RunTest.h"

#include "common/HeatArray.h"
#include "database/session/MeetSettings.h"
#include "run/RunEventList.h"
#include "run/ResultEntry.h"
#include "run/RoundPlacing.h"
#include "run/RunRound.h"
#include "run/scoring/ScoreEvent.h"
#include "run/scoring/TeamPlaces.h"

using namespace velmora::run;
using namespace velmora::run::scoring;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;
using velmora::common::HeatArray;
using velmora::common::PointsByPlaceTable;

namespace velmora::test {
namespace {

// Gives men, women, individuals and relays the same points, so a result never depends on which
// table is picked. Row r is place r: with {10, 0, 0, 3, 2}, place 4 earns points[3], which is 3,
// and places 6 to 30 earn 0.
PointsByPlaceTable pointsTable(const QList<double>& points)
{
    PointsByPlaceTable table;
    for (GridArray* a : {&table.individualMen, &table.individualWomen, &table.relayMen, &table.relayWomen}) {
        a->redim(1, 30, 0, 0);
        for (int r = 1; r <= 30; ++r)
            a->set(r, 0, r <= points.size() ? QString::number(points[r - 1]) : QString("0"));
    }
    return table;
}

// Events scored through the Score command as the run screen opens them.
class ScoreEventTest : public RunTest {
protected:
    qint64 team(const QString& abbr, const QString& status = " ")
    {
        return addRow("Team", {{"Team_name", abbr + " Club"}, {"Team_abbr", abbr}, {"Team_stat", status}});
    }
    // An athlete with a final result (seconds; 0 none) in heat 1.
    qint64 finalist(const QString& name, double time, qint64 teamNo = 0, const QVariantMap& more = {})
    {
        const qint64 ath = addAthlete(name, teamNo);
        QVariantMap entry{{"Event_ptr", event}, {"Ath_no", ath}, {"Fin_heat", 1}, {"Fin_lane", ++lane}, {"Fin_Time", time}};
        // Merged after the defaults, so a test can add fields or replace one of them.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            entry[it.key()] = it.value();
        addRow("Entry", entry);
        athletes << ath;
        return ath;
    }
    // Opens the round of the event list row with this round letter.
    void open(const QString& letter = "F")
    {
        list = GridArray();
        LoadSessionEventList(meet(), 0, list, session.services(), false);
        // An event with several rounds has a list row for each, so the event number alone would
        // not pick the right one.
        for (int r = 1; r <= list.lastRow(); ++r)
            if (list.text(r, RunListColumn::EventPtr).toInt() == event && list.text(r, RunListColumn::Round) == letter)
                row = r;
        OpenEventRound(session, list, row, round);
        ASSERT_TRUE(round.open);
    }
    // Each call starts with a fresh PlacingState, while round, list and flags live in the fixture.
    // That lets a test see what scoring did to them, such as a cleared flag or a changed status
    // word, and score again from that state.
    ScoreOutcome score()
    {
        PlacingState placing;
        placing.eventList = &list;
        placing.eventListRow = row;
        ScoreContext ctx{session, round, list, row, table, placing, flags, teamScores, relayTeams};
        return ScoreEvent(ctx);
    }
    // Ev_score of the athletes in the order they were added.
    QString scores()
    {
        // Seven significant digits show a stored quotient in full, 10 / 3 as 3.333333, while 'g'
        // keeps whole points short, as 10.
        QStringList texts;
        for (qint64 ath : athletes) {
            const auto r = meet().selectFirst("SELECT Ev_score FROM Entry WHERE Event_ptr = ? AND Ath_no = ?", {event, ath});
            texts << QString::number(r->toDouble("Ev_score"), 'g', 7);
        }
        return texts.join(' ');
    }
    // Reads the round array, not the database, in the order of its rows. Rows without a competitor
    // number are empty lanes and are skipped; a competitor without points still leaves an empty
    // text in the joined string.
    QString shownPoints(int column = EventPoints) const
    {
        QStringList texts;
        for (int r = 1; r <= round.rows.lastRow(); ++r)
            if (common::leadingNumber(round.rows.value(r, Competitor)) > 0)
                texts << round.rows.text(r, column).trimmed();
        return texts.join(' ');
    }
    QString eventStat()
    {
        return meet().selectFirst("SELECT Event_stat FROM Event WHERE Event_ptr = ?", {event})->text("Event_stat");
    }

    qint32 event = 0;
    int lane = 0;
    // Row of the event in list; it stays at 1 until open() finds a match.
    int row = 1;
    QList<qint64> athletes;
    GridArray list;
    OpenRound round;
    // The zeros for places 2 and 3 make a three-way tie for first share exactly 10, whose third
    // does not end.
    PointsByPlaceTable table = pointsTable({10, 0, 0, 3, 2});
    ScoreFlags flags;
    GridArray teamScores;
    GridArray relayTeams;
};

// Runs with a decimal point (true) and a decimal comma (false), because the shown points are text
// and must not disturb the numbers that are stored.
class ScoreEventSeparatorTest : public ScoreEventTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Separators, ScoreEventSeparatorTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

TEST_P(ScoreEventSeparatorTest, AFinalIsScoredIntoEveryEntryAndMarked)
{
    common::SystemFormats formats;
    // Set before the round is opened and scored, so that both steps work with the same separator.
    formats.decimalPoint = GetParam();
    session.services().setFormats(formats);
    event = addEvent({{"Event_stat", "A"}, {"Score_event", true}});
    finalist("Ames", 10.1);
    finalist("Best", 10.1);
    finalist("Cole", 10.1);
    finalist("Dunn", 10.4);
    finalist("Egan", 10.5);
    // Old scores that differ from every expected value prove that each entry is written anew.
    meet().execute("UPDATE Entry SET Ev_score = 99");
    open();
    const ScoreOutcome outcome = score();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    // Three tied for first share 10: the full quotient is stored, the grid shows it cut.
    EXPECT_EQ(scores(), "3.333333 3.333333 3.333333 3 2");
    const QString third = GetParam() ? "3.33" : "3,33";
    EXPECT_EQ(shownPoints(), QStringList({third, third, third, "3", "2"}).join(' '));
    // The raw and the displayed points columns must agree.
    EXPECT_EQ(shownPoints(EventPointsShown), shownPoints());
    EXPECT_EQ(eventStat(), "S");
    EXPECT_EQ(list.text(row, RunListColumn::StatusWord), "Scored");
    EXPECT_EQ(list.text(row, RunListColumn::RowStatus), "D");
    EXPECT_TRUE(outcome.marked);
    EXPECT_TRUE(outcome.runResultsList);

    // The caller that lists the results itself gets no list, and its flag is cleared.
    flags.callerLists = true;
    EXPECT_FALSE(score().runResultsList);
    EXPECT_FALSE(flags.callerLists);
    // Scoring a scored event again gives the same points rather than adding to them.
    EXPECT_EQ(scores(), "3.333333 3.333333 3.333333 3 2");
}

TEST_F(ScoreEventTest, RoundsThatMayNotBeScoredAreRefusedWithNothingWritten)
{
    // Not the final.
    event = addEvent({{"Event_rounds", 2}, {"Event_stat", "A"}, {"Score_event", true}});
    meet().execute("UPDATE Event SET Num_prelanes = 8");
    const qint64 ath = addAthlete("Ames");
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}, {"Pre_heat", 1}, {"Pre_lane", 1}, {"Pre_Time", 10.0}, {"Ev_score", 5}});
    open("P");
    flags.html = true;
    score();
    EXPECT_EQ(prompt().texts(), QStringList{"Can only score points in the Final round !"});
    // The request for html output is dropped even when scoring is refused, so it cannot carry over
    // to a later run.
    EXPECT_FALSE(flags.html);
    // The old 5 is still there, so the refusal came before any score was cleared or written.
    EXPECT_EQ(meet().selectFirst("SELECT Ev_score FROM Entry")->toInt("Ev_score"), 5);
    EXPECT_EQ(eventStat(), "A");
}

TEST_F(ScoreEventTest, AFinalWithoutEveryResultIsRefused)
{
    event = addEvent({{"Event_stat", "1"}, {"Score_event", true}});
    finalist("Ames", 10.1, 0, {{"Ev_score", 4}});
    // A time of 0 is no result, and this one entry is enough to refuse the whole round. Ames keeps
    // the 4 stored earlier.
    finalist("Best", 0);
    open();
    score();
    EXPECT_EQ(prompt().texts(), QStringList{"All entries must have a result before scoring points !"});
    EXPECT_EQ(scores(), "4 0");
    EXPECT_EQ(eventStat(), "1");
}

// Each case pairs meet settings with event settings that leave the fastest heat undefined: age
// groups mixed in one event, divisions, and a random heat order in both rounds.
TEST_F(ScoreEventTest, FastestHeatOnlyIsRefusedWhereNoFastestHeatCanBeKnown)
{
    const struct {
        QVariantMap meet;
        QVariantMap event;
        const char* message;
    } cases[] = {
        {{{"score_fastestheatonly", true}}, {{"Multi_age", true}},
         "Cannot properly score Fastest Heat Only if event is set-up with multi-age groups."},
        {{{"score_fastestheatonly", true}, {"Meet_meettype", 3}}, {},
         "Cannot properly score Fastest Heat Only if meet is set-up with divisions."},
        {{{"score_fastestheatonly", true}, {"Meet_meettype", 1}}, {{"Finheat_order", "C"}, {"Preheat_order", "C"}},
         "Can't figure out fastest heat because seeded with Random heat order !\r"
         "Go to the Events Menu and change the event to fast/slow or slow/fast heat order."},
    };
    for (const auto& c : cases) {
        setMeet(c.meet);
        QVariantMap values = c.event;
        values["Event_stat"] = "A";
        values["Score_event"] = true;
        // Earlier events stay in the meet, so each new one needs a number of its own. The first
        // pass gives 0 + 1 = 1.
        values["Event_no"] = int(event) + 1;
        event = addEvent(values);
        // The athletes of the previous case belong to another event.
        athletes.clear();
        finalist("Ames", 10.1);
        open();
        // Only messages from scoring itself are to be compared.
        prompt().clear();
        score();
        EXPECT_EQ(prompt().texts(), QStringList{c.message});
        EXPECT_EQ(eventStat(), "A");
    }
}

TEST_F(ScoreEventTest, ANonScoringEventIsScoredOnlyWhenTheOperatorAgrees)
{
    event = addEvent({{"Event_stat", "A"}, {"Score_event", false}});
    finalist("Ames", 10.1);
    open();
    score(); // answered No
    const QString question = "This event is not set-up to score points !\rChange event scoring to yes and score it now ?";
    EXPECT_EQ(prompt().texts(), QStringList{question});
    EXPECT_EQ(eventStat(), "A");
    EXPECT_FALSE(meet().selectFirst("SELECT Score_event FROM Event")->toBool("Score_event"));

    prompt().clear();
    // The prompt answers No unless an answer is queued, and a Yes must be queued before the call
    // that asks.
    prompt().queueAnswer(ui::Answer::Yes);
    score();
    EXPECT_EQ(prompt().texts(), QStringList{question});
    // Agreeing changes the event itself, so the setting is stored along with the points.
    EXPECT_TRUE(meet().selectFirst("SELECT Score_event FROM Event")->toBool("Score_event"));
    EXPECT_EQ(scores(), "10");
    EXPECT_EQ(eventStat(), "S");

    // Re-scoring asks nothing and checks nothing.
    prompt().clear();
    // The event is made non-scoring again, which would normally bring the question back; the
    // rescoring flag must suppress it.
    meet().execute("UPDATE Event SET Score_event = 0");
    flags.rescoring = true;
    const ScoreOutcome quiet = score();
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_FALSE(quiet.runResultsList);
    EXPECT_EQ(scores(), "10");
}

TEST_F(ScoreEventTest, AWomensSubEventGetsItsPointsAndStandingsWithoutPointsAreSaidToBeEmpty)
{
    // The parent event holds the overall standings; the Eventmulti row below is the sub-event
    // actually run. Each athlete therefore needs an Entry for the total and an Entrymulti for the
    // hurdles.
    event = addEvent({{"Event_sex", "W"}, {"Event_gender", "F"}, {"Trk_Field", "M"}, {"Event_stroke", "2"},
                      {"Event_dist", 0.0}, {"Score_event", true}});
    const qint64 hurdles = addRow("Eventmulti", {{"Event_ptr", event}, {"MultiEvent_no", 1}, {"Event_stroke", "E"},
                                                 {"Event_dist", 100.0}, {"Trk_Field", "T"}, {"Res_Meas", "M"},
                                                 {"Event_stat", "1"}, {"Multi_table", "1"}, {"Num_finlanes", 8}});
    int lanes = 0;
    for (const char* name : {"Quist", "Rowe"}) {
        const qint64 ath = addAthlete(name);
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}});
        addRow("Entrymulti", {{"Mult_ptr", hurdles}, {"Event_ptr", event}, {"Ath_no", ath}, {"Fin_heat", 1},
                              {"Fin_lane", ++lanes}});
    }
    // Does what open() and score() do, with two additions: the result facts are loaded into
    // placing first, and the round lock is released at the end so that the next call can open the
    // same round again. The list is reloaded each time, so times written straight to the database
    // are picked up.
    auto scoreHurdles = [this] {
        list = GridArray();
        LoadSessionEventList(meet(), 0, list, session.services(), false);
        row = 1;
        OpenEventRound(session, list, row, round);
        ASSERT_TRUE(round.open);
        PlacingState placing;
        LoadResultFacts(session, round, 1, placing);
        placing.eventList = &list;
        placing.eventListRow = row;
        ScoreContext ctx{session, round, list, row, table, placing, flags, teamScores, relayTeams};
        ScoreEvent(ctx);
        ReleaseRoundLock(session, round);
    };

    // Nothing run yet: no standings to print, and the official hears it.
    scoreHurdles();
    EXPECT_EQ(prompt().texts(), QStringList{"No data for report !"});
    prompt().clear();
    flags.rescoring = true;
    scoreHurdles();
    EXPECT_TRUE(prompt().texts().isEmpty()) << "re-scoring stays silent";
    flags.rescoring = false;

    // Women's hurdles score by the women's table (re-scored: the points are worked out afresh).
    meet().execute("UPDATE Entrymulti SET Fin_Time = 12.69 WHERE Fin_lane = 1");
    meet().execute("UPDATE Entrymulti SET Fin_Time = 13.5 WHERE Fin_lane = 2");
    flags.rescoring = true;
    scoreHurdles();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    QStringList totals;
    // Reads sub-event points, overall total and overall place for each athlete. In a combined
    // event the Entry row's Fin_Time holds the points total, not a time. With one sub-event run,
    // the total equals its points: 12.69 gives 1172 and place 1, 13.5 gives 1050 and place 2.
    for (const db::Row& r : meet().select("SELECT n.Fin_points, e.Fin_Time, e.Fin_place FROM Entrymulti n JOIN Entry e "
                                          "ON e.Ath_no = n.Ath_no ORDER BY n.Fin_lane"))
        totals << r.text("Fin_points") + "/" + r.text("Fin_Time") + "/" + r.text("Fin_place");
    EXPECT_EQ(totals.join(' '), "1172/1172/1 1050/1050/2");
}

TEST_F(ScoreEventTest, AFailureWhileStoringLeavesEveryRowAsItWas)
{
    event = addEvent({{"Event_stat", "A"}, {"Score_event", true}});
    // The earlier scores differ from the 10 and 0 that scoring would give places 1 and 2, so a
    // partial write would show.
    finalist("Ames", 10.1, 0, {{"Ev_score", 7}});
    finalist("Best", 10.2, 0, {{"Ev_score", 6}});
    open();
    // Kept to compare with after the failure, as the grid must not show points the database has
    // given up.
    const HeatArray before = round.rows;
    // The status write is the last step: everything before it must be undone.
    meet().execute("CREATE TEMP TRIGGER refuse_status BEFORE UPDATE OF Event_stat ON Event "
                   "BEGIN SELECT RAISE(ABORT, 'status refused'); END");
    const ScoreOutcome outcome = score();
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith("Error: ")) << prompt().lastText().toStdString();
    EXPECT_EQ(scores(), "7 6");
    EXPECT_EQ(eventStat(), "A");
    // The caller is told to load the round again, and no results list is run for a scoring that
    // failed.
    EXPECT_TRUE(outcome.reloadRound);
    EXPECT_FALSE(outcome.runResultsList);
    EXPECT_EQ(round.rows.text(1, EventPoints), before.text(1, EventPoints));
    EXPECT_NE(list.text(row, RunListColumn::StatusWord), "Scored");
}

// Points fall by one a place, 21 - p, so a score tells which place it was given for: 12 means 9th,
// 5 means 16th.
TEST_F(ScoreEventTest, NonFinalistsOfTheRoundBeforeScoreAsASecondFinal)
{
    QList<double> points;
    for (int p = 1; p <= 20; ++p)
        points << 21 - p;
    table = pointsTable(points);
    event = addEvent({{"Event_rounds", 2}, {"Event_stat", "B"}, {"Score_event", true}, {"Finals_setup", "D"},
                      {"Num_finlanes", 8}});
    // The final: one athlete, who was 10th in the preliminaries.
    const qint64 winner = finalist("Winner", 10.0, 0, {{"Pre_place", 10}});
    // Behind the final's lanes: 8th (no points here), 9th, 12th by the judges over 9th, two tied 13th, 16th, 17th.
    const struct {
        int place;
        int judges;
    } prelims[] = {{8, 0}, {9, 0}, {9, 12}, {13, 0}, {13, 0}, {16, 0}, {17, 0}};
    // These athletes have no final heat, so they are stored directly instead of through
    // finalist(). A judges' place other than 0 takes precedence over Pre_place. The old score of
    // 99 must become 0 where no points are due, as for 8th and 17th; by the table alone they would
    // earn 13 and 4.
    for (const auto& p : prelims) {
        const qint64 ath = addAthlete("Prelim");
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}, {"Pre_place", p.place}, {"Pre_jdplace", p.judges},
                         {"Pre_Time", 11.0}, {"Ev_score", 99}});
        athletes << ath;
    }
    open();
    score();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    // Winner 20; 8th none; 9th 12; 12th 9; tied 13th (8 + 7) / 2; 16th 5; 17th none.
    EXPECT_EQ(scores(), "20 0 12 9 7.5 7.5 5 0");
    EXPECT_EQ(athletes.first(), winner);
}

// A round built in memory: team scoring reads places, teams and groups from the round array.
class TeamPlacesTest : public ScoreEventTest {
protected:
    // Adds the runner to the database and to the round array, so makeEvent must have run first.
    // The place is given, not worked out from the mark, and 0 leaves it blank. The stored score of
    // 55 is a marker: if it survives, scoring wrote nothing for this entry. Row r of the array
    // matches athletes[r - 1] as long as both start empty.
    int runner(const QString& name, int place, qint64 teamNo, const QString& abbr, const QVariantMap& more = {})
    {
        const qint64 ath = addRow("Athlete", {{"Last_name", name}, {"First_name", "Pat"}, {"Team_no", teamNo},
                                              {"Ath_Sex", "M"}, {"Ath_stat", more.value("stat", " ")}});
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}, {"Fin_heat", 1}, {"Ev_score", 55}});
        athletes << ath;
        const int r = round.rows.rowCount() + 1;
        // The first row needs redim to create the columns; later rows are added with
        // redimPreserve, which keeps those already filled.
        if (r == 1)
            round.rows.redim(1, 1, 0, common::HeatArrayLastColumn);
        else
            round.rows.redimPreserve(r);
        for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
            round.rows.set(r, c, " ");
        round.rows.set(r, Heat, "1");
        round.rows.set(r, TeamNo, QString::number(teamNo));
        round.rows.set(r, Competitor, QString::number(ath));
        round.rows.set(r, Name, name);
        round.rows.set(r, TeamAbbr, abbr);
        round.rows.set(r, Result, more.value("mark", "10").toString());
        round.rows.set(r, PlaceShown, place == 0 ? QString(" ") : QString::number(place));
        round.rows.set(r, AgeGroup, more.value("group", "1").toString());
        round.rows.set(r, DivisionGroup, "1");
        return r;
    }
    // Replaces the round with an empty open one and reads the facts of the new event. The athletes
    // list is left alone, so a test that makes a second event clears it itself.
    void makeEvent(const QString& type, const QVariantMap& values = {})
    {
        QVariantMap v = values;
        v["Event_Type"] = type;
        event = addEvent(v);
        round = OpenRound();
        round.open = true;
        round.eventPtr = event;
        round.indRel = "I";
        round.roundLetter = "F";
        round.trkField = values.value("Trk_Field", "T").toString();
        facts = ReadEventFacts(meet(), event);
    }
    // Looks up by athlete alone, which is enough because runner() makes a new athlete with a
    // single entry each time.
    QString letters()
    {
        QStringList texts;
        for (qint64 ath : athletes)
            texts << meet().selectFirst("SELECT Team_ltr FROM Entry WHERE Ath_no = ?", {ath})->text("Team_ltr").trimmed();
        return texts.join(',');
    }
    // Writes to the database and to round.rows; false means there was no placed runner to number.
    bool crossCountry()
    {
        return AssignCrossCountryTeamPlaces(meet(), round, facts, session.MeetSettings(), false);
    }
    // Finishers of a race: team A nine, team B four, one unattached runner.
    void raceOfThree()
    {
        const qint64 a = team("AAA");
        const qint64 b = team("BBB");
        const char* order = "ABAUABAABAABAA";
        for (int i = 0; order[i]; ++i) {
            const char t = order[i];
            runner(QString(QChar(t)) + QString::number(i), i + 1, t == 'A' ? a : t == 'B' ? b : 0,
                   t == 'A' ? "AAA" : t == 'B' ? "BBB" : "UNA");
        }
    }
    EventFacts facts;
};

// Five scorers and two displacers give a team at most seven team places. Team B has four runners,
// below the minimum of five, so its runners are passed over and the next A moves up.
TEST_F(TeamPlacesTest, CrossCountryCountsScorersAndDisplacersOfFullTeams)
{
    setMeet({{"xccmaxscorers_perteam", 5}, {"xccnumberdisplacers_perteam", 2}, {"xccminimum_onteam", 5}});
    makeEvent("C");
    raceOfThree();
    runner("Nobody", 0, 0, "UNA"); // no place: no team place
    ASSERT_TRUE(crossCountry());
    // A: 1 2 3 4 5 6 7 and its last two none; B (four runners) and the unattached runner none.
    EXPECT_EQ(scores(), "1 0 2 0 3 0 4 5 0 6 7 0 0 0 0");
    EXPECT_EQ(round.rows.text(3, EventPoints), "2");
    // No team place is stored as 0 but shown as a blank.
    EXPECT_EQ(round.rows.text(2, EventPointsShown), " ");

    // Runners outside a team keep their places when the meet says so.
    setMeet({{"ccnonteam_displace", true}});
    ASSERT_TRUE(crossCountry());
    EXPECT_EQ(scores(), "1 2 3 4 5 6 7 8 9 10 11 12 0 0 0");
}

TEST_F(TeamPlacesTest, ExhibitionAndForeignRunnersCountAsUnattached)
{
    // A minimum of one rules out team size as the reason for a zero.
    setMeet({{"xccmaxscorers_perteam", 5}, {"xccnumberdisplacers_perteam", 2}, {"xccminimum_onteam", 1},
             {"foreign_treatasexhibition", true}});
    makeEvent("C");
    const qint64 a = team("AAA");
    const qint64 x = team("XXX", "X");
    // Three ways to be left out: an exhibition athlete, a foreign athlete under this meet setting,
    // and an athlete of an exhibition team. None of them displaces anyone, so Home, fourth in the
    // race, gets team place 1.
    runner("Guest", 1, a, "AAA", {{"stat", "X"}});
    runner("Abroad", 2, a, "AAA", {{"stat", "*"}});
    runner("Visitor", 3, x, "XXX");
    runner("Home", 4, a, "AAA");
    ASSERT_TRUE(crossCountry());
    EXPECT_EQ(scores(), "0 0 0 1");
}

TEST_F(TeamPlacesTest, DynamicScoringCutsTeamsIntoLetteredScoringTeams)
{
    setMeet({{"xccmaxscorers_perteam", 5}, {"ccdynamic_scoring", true}});
    makeEvent("C");
    const qint64 a = team("AAA");
    const qint64 b = team("BBB");
    for (int i = 1; i <= 11; ++i)
        runner("A", i, a, "AAA");
    for (int i = 12; i <= 16; ++i)
        runner("B", i, b, "BBB");
    ASSERT_TRUE(crossCountry());
    // Eleven runners of team A make two groups of five, lettered A and B, and the eleventh is left
    // over. Team B has just five and gets no letter. The team places run on from 1 to 16
    // regardless of letters.
    EXPECT_EQ(letters(), "A,A,A,A,A,B,B,B,B,B,,,,,,");
    EXPECT_EQ(scores(), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");

    // Without a number of scorers no team is cut (the meet's row repairs a stored 0 on loading).
    session.MeetSettings().xccmaxscorers_perteam = 0;
    ASSERT_TRUE(crossCountry());
    // The letters stored by the first call are cleared, not merely left unassigned.
    EXPECT_EQ(letters(), ",,,,,,,,,,,,,,,");
}

TEST_F(TeamPlacesTest, RoadRacesCountTheEventsScorersAndGroupsAreNumberedApart)
{
    // For a road race the number of scorers comes from the event's Relay_size, here 3, not from
    // the meet's cross country settings.
    makeEvent("R", {{"Relay_size", 3}});
    const qint64 a = team("AAA");
    const qint64 b = team("BBB");
    runner("A1", 1, a, "AAA");
    runner("B1", 2, b, "BBB");
    runner("A2", 3, a, "AAA");
    runner("B2", 4, b, "BBB");
    runner("A3", 5, a, "AAA");
    runner("A4", 6, a, "AAA");
    runner("A5", 7, a, "AAA");
    runner("Y1", 1, a, "AAA", {{"group", "2"}});
    runner("Y2", 2, a, "AAA", {{"group", "2"}});
    runner("Y3", 3, a, "AAA", {{"group", "2"}});
    ASSERT_TRUE(crossCountry());
    // A's first three get 1, 2 and 3, and its fourth and fifth get nothing. B has only two of
    // three, so it neither scores nor displaces: A2 ran third but is second here. Group 2 starts
    // again at 1, although its runners are from the same club.
    EXPECT_EQ(scores(), "1 0 2 0 3 0 0 1 2 3");

    // No placed runner: nothing is written.
    makeEvent("R", {{"Relay_size", 0}, {"Event_no", 2}});
    athletes.clear();
    runner("Late", 0, a, "AAA");
    EXPECT_FALSE(crossCountry());
    // The marker 55 is still there, so the call returned before clearing old scores.
    EXPECT_EQ(scores(), "55");
}

// A race listed without being scored shows the team places and letters Score stores, and the
// meet keeps what it held.
TEST_F(TeamPlacesTest, TeamPlacesShownForAListAreScoresPlacesWithNothingWritten)
{
    const struct {
        const char* type;
        QVariantMap meet;
    } cases[] = {
        {"C", {{"xccmaxscorers_perteam", 5}, {"xccnumberdisplacers_perteam", 2}, {"xccminimum_onteam", 5}}},
        {"C", {{"xccmaxscorers_perteam", 3}, {"ccdynamic_scoring", true}}},
        {"R", {}},
    };
    int eventNo = 0;
    // The cases cover cross country with displacers, cross country with lettered teams, and a road
    // race.
    for (const auto& c : cases) {
        SCOPED_TRACE(eventNo);
        setMeet(c.meet);
        makeEvent(c.type, {{"Relay_size", 3}, {"Event_no", ++eventNo}});
        athletes.clear();
        raceOfThree();
        const QString before = scores();
        // Copied before Score runs, so both functions start from the same unscored round and their
        // results can be compared row by row.
        OpenRound shown = round;
        const QHash<qint64, QChar> shownLetters = ShowRoundTeamPlaces(meet(), shown, facts, session.MeetSettings());
        EXPECT_EQ(scores(), before);
        // One empty letter per athlete: showing the places stores no letter.
        EXPECT_EQ(letters(), QStringList(athletes.size(), QString()).join(','));

        ASSERT_TRUE(crossCountry());
        QStringList letterTexts;
        for (int r = 1; r <= round.rows.rowCount(); ++r) {
            EXPECT_EQ(shown.rows.text(r, EventPoints), round.rows.text(r, EventPoints)) << r;
            EXPECT_EQ(shown.rows.text(r, EventPointsShown), round.rows.text(r, EventPointsShown)) << r;
            // A runner missing from the hash has no letter; the blank default trims to the empty
            // text that letters() gives.
            letterTexts << QString(shownLetters.value(athletes[r - 1], QChar(' '))).trimmed();
        }
        EXPECT_EQ(letterTexts.join(','), letters());
    }
}

TEST_F(TeamPlacesTest, FieldRunRelayTeamsScoreTheirBestAthletesMarks)
{
    table = pointsTable({10, 8, 6});
    makeEvent("F", {{"Relay_size", 3}});
    const qint64 a = team("AAA");
    const qint64 b = team("BBB");
    const qint64 c = team("CCC");
    runner("A1", 1, a, "AAA", {{"mark", "10.00"}});
    runner("C1", 2, c, "CCC", {{"mark", "10.10"}});
    runner("A2", 3, a, "AAA", {{"mark", "10.20"}});
    runner("C2", 4, c, "CCC", {{"mark", "10.30"}});
    runner("B1", 5, b, "BBB", {{"mark", "10.40"}});
    runner("A3", 6, a, "AAA", {{"mark", "10.50"}});
    runner("C3", 7, c, "CCC", {{"mark", "10.60"}});
    runner("A4", 8, a, "AAA", {{"mark", "10.70"}});
    runner("B2", 9, b, "BBB", {{"mark", "10.80"}});
    runner("U1", 10, 0, "UNA", {{"mark", "9.00"}});
    int count = 0;
    GridArray teams;
    ASSERT_EQ(ScoreFieldRunRelay(meet(), round, facts, table, session.MeetSettings(), session.services().formats(), false,
                                 teams, count),
              FieldRelayResult::Scored);
    // A: 30.70 first, 10 / 3 each (shown 3.33); C: 31.00 second, 8 / 3 (shown 2.66, cut); A's 4th and B none.
    ASSERT_EQ(count, 2);
    // Column 0 of the returned teams holds the total mark, with the rows in scoring order.
    EXPECT_EQ(teams.text(1, 0), "30.70");
    EXPECT_EQ(teams.text(2, 0), "31.00");
    // The database keeps the full quotient, while the grid text is cut to two decimals, so 8 / 3
    // is 2.666667 in one and 2.66 in the other.
    EXPECT_EQ(scores(), "3.333333 2.666667 3.333333 2.666667 0 3.333333 2.666667 0 0 0");
    EXPECT_EQ(round.rows.text(1, EventPoints), "3.33");
    EXPECT_EQ(round.rows.text(2, EventPointsShown), "2.66");
    EXPECT_EQ(round.rows.text(5, EventPoints), " ");
}

TEST_F(TeamPlacesTest, UnderSizeFieldTeamsScoreOnlyWhenTheMeetAllowsIt)
{
    table = pointsTable({10, 8, 6});
    makeEvent("F", {{"Relay_size", 3}, {"Trk_Field", "F"}});
    round.trkField = "F";
    const qint64 a = team("AAA");
    const qint64 b = team("BBB");
    runner("A1", 1, a, "AAA", {{"mark", "7.00"}});
    runner("A2", 2, a, "AAA", {{"mark", "6.00"}});
    runner("B1", 3, b, "BBB", {{"mark", "5.00"}});
    runner("B2", 4, b, "BBB", {{"mark", "5.00"}});
    int count = 0;
    GridArray teams;
    EXPECT_EQ(ScoreFieldRunRelay(meet(), round, facts, table, session.MeetSettings(), session.services().formats(), false,
                                 teams, count),
              FieldRelayResult::NoTeams);
    // The marker 55 is gone: even when no team can score, the old points are reset to 0.
    EXPECT_EQ(scores(), "0 0 0 0");
    setMeet({{"FieldRelayUnderSize_CanScore", true}});
    // The settings are passed in anew, so the same round can be scored again under the changed
    // rule.
    EXPECT_EQ(ScoreFieldRunRelay(meet(), round, facts, table, session.MeetSettings(), session.services().formats(), false,
                                 teams, count),
              FieldRelayResult::Scored);
    // Highest total first; each of two scorers takes half of the team's points.
    EXPECT_EQ(scores(), "5 5 4 4");
}

// With one scorer to a team, each total is a single mark. A and B both have 10.00 and share places
// 1 and 2: (10 + 8) / 2 = 9 each. C then takes the points of place 3, not of place 2.
TEST_F(TeamPlacesTest, TiedFieldRunRelayTeamsShareTheirPlaces)
{
    table = pointsTable({10, 8, 6});
    makeEvent("F", {{"Relay_size", 1}});
    const qint64 a = team("AAA");
    const qint64 b = team("BBB");
    const qint64 c = team("CCC");
    runner("A1", 1, a, "AAA", {{"mark", "10.00"}});
    runner("B1", 1, b, "BBB", {{"mark", "10.00"}});
    runner("C1", 3, c, "CCC", {{"mark", "10.50"}});
    int count = 0;
    GridArray teams;
    ASSERT_EQ(ScoreFieldRunRelay(meet(), round, facts, table, session.MeetSettings(), session.services().formats(), false,
                                 teams, count),
              FieldRelayResult::Scored);
    EXPECT_EQ(scores(), "9 9 6");
    EXPECT_EQ(teams.text(3, 3), "3"); // the next team takes place 3
}

} // namespace
} // namespace velmora::test
