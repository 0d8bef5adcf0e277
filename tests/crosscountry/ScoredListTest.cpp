/*
 * Runs the scoring and listing of a cross country or road race against a small meet database and
 * checks the result where it ends up: the places in CCrank, the text lines in resultsplain, the
 * PDF or HTML page and the prompt's messages. A test sets the meet's options, starts a race with
 * newRace(), adds finishers in finishing order with runner(), then calls ScoreRace() or list() and
 * reads back with column(), lines() and pdfText(). The helpers share the current race and its list
 * of finishers, so they work on the latest newRace(). Expected times are written with a decimal
 * point and pass through decimal() to fit the format under test.
 */
#include "../run/RunTest.h"
#include "RaceReports.h"

#include "common/HeatArray.h"
#include "crosscountry/ScoredList.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "run/RunRound.h"
#include "run/scoring/ScoreEvent.h"
#include "run/scoring/TeamPlaces.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace velmora::crosscountry;
using namespace velmora::common::HeatColumn;

namespace velmora::test {
namespace {

// Girls' races of Westfield (WES), Eastbrook (EAS) and the unattached team (UNA), English
// labels and a report database of their own; lists go into a PDF file. Run with a point and
// with a comma.
class ScoredListTest : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base has to come first, because the session, the meet path and the tables used below are
    // its own. The teams go in before any race, since runner() looks up their numbers by letter.
    void SetUp() override
    {
        RunTest::SetUp();
        common::SystemFormats formats;
        // The parameter true gives 16:40.00, false gives 16:40,00.
        formats.decimalPoint = GetParam();
        session.services().setFormats(formats);
        // An ASSERT inside a called function only leaves that function, so without this wrapper
        // SetUp would go on after a report database that failed to open.
        ASSERT_NO_FATAL_FAILURE(openRaceReports(session, path, printing));
        printing.Labels.set({{"l_results", "Results"}, {"l_compnum", "Comp#"}, {"l_name", "Name"}, {"l_team", "Team"},
                             {"l_school", "School"}, {"l_time", "Time"}, {"l_points", "Points"},
                             {"l_AvgMile", "Avg Mile"}},
                            {{"l_rankings", "Rankings"}});
        teams['W'] = addRow("Team", {{"Team_name", "WESTFIELD"}, {"Team_abbr", "WES"}});
        teams['E'] = addRow("Team", {{"Team_name", "EASTBROOK"}, {"Team_abbr", "EAS"}});
        teams['U'] = addRow("Team", {{"Team_name", "UNATTACHED"}, {"Team_abbr", "UNA"}});
        setMeet({{"Meet_class", 3}, {"Enter_ages", true}}); // the team word is Team
        // Several tests require that no message was shown, or compare the whole list of messages,
        // so they start from an empty one.
        prompt().clear();
    }
    // The report database is held open exclusively, so it is closed while the session and its
    // folder still exist, before the base takes them down.
    void TearDown() override
    {
        session.ReportDatabase().close();
        RunTest::TearDown();
    }
    qint32 newRace(const QString& type, int relaySize = 0)
    {
        // The number goes up with each race, so one test can hold several. The distance of 5000 in
        // metres is what the average mile is worked out from, and Relay_size matters for road
        // races, where it is the number of scorers.
        race = addEvent({{"Event_no", ++eventNo}, {"Event_gender", "F"}, {"Event_stroke", "B"}, {"Event_dist", 5000.0},
                         {"Res_Meas", "M"}, {"Event_Type", type}, {"Relay_size", relaySize}});
        // Ranks are counted from this list, so the next runner() starts again at rank 1. The rows
        // of earlier races stay in CCrank, and column() leaves them out by the race number.
        finish.clear();
        return race;
    }
    // A finisher of `team` ('W', 'E', 'U'; '?' an unknown runner; 'X' a Westfield runner in
    // exhibition) in the next chute rank of chute 1, 1000 s plus 1.5 s per rank before him.
    qint64 runner(char team, int group = 0, const QString& name = {})
    {
        // The rank comes from the finishers already held, so the runner may only be added to the
        // list at the end. The third finisher gets rank 3, competitor number 103 and 1000 + 1.5 *
        // 2 = 1003 s, shown as 16:43.00.
        const int rank = int(finish.size()) + 1;
        // An unknown runner keeps -9 and gets no Athlete row; the list shows him as Unknown with
        // -9 as his number.
        qint64 ath = -9;
        if (team != '?') {
            // An exhibition runner belongs to Westfield like any other; the X in Ath_stat is all
            // that sets him apart.
            ath = addRow("Athlete", {{"Last_name", name.isEmpty() ? QString("Runner%1").arg(rank) : name},
                                     {"First_name", "Ann"}, {"Ath_Sex", "F"}, {"Comp_no", 100 + rank},
                                     {"Team_no", teams.value(team == 'X' ? 'W' : team)}, {"Ath_age", 15},
                                     {"Ath_stat", team == 'X' ? "X" : " "}});
        }
        addRow("CCrank", {{"Event_ptr", race}, {"Ath_no", ath}, {"Ath_sex", "F"}, {"Chute_no", 1}, {"Chute_rank", rank},
                          {"Fin_place", rank}, {"Fin_Time", 1000 + 1.5 * (rank - 1)}, {"multi_age", group}});
        finish.push_back({team, ath, group});
        return ath;
    }
    // Values come in chute order, joined by single blanks, so each one stands at its finisher's
    // position. An empty value still leaves its blank, which is why the team letters are compared
    // after simplified(). The field name is put into the SQL text because a column name cannot be
    // bound as a parameter.
    QString column(const QString& field)
    {
        QStringList out;
        for (const db::Row& r : meet().select("SELECT " + field + " FROM CCrank WHERE Event_ptr = ? ORDER BY Chute_rank",
                                              {race}))
            out << r.text(field).trimmed();
        return out.join(' ');
    }
    // The same finish copied into the race's entries and scored by the Score command's step.
    QString scoreCommandPlaces(QString* letters)
    {
        // The round is filled by hand as if it had been opened for running: one heat, a row per
        // finisher, and the same teams, places and age groups that runner() wrote to CCrank. Two
        // ways of scoring can then be held against one expected string.
        run::OpenRound round;
        round.open = true;
        round.eventPtr = race;
        round.indRel = "I";
        round.roundLetter = "F";
        round.trkField = "T";
        // Rows count from 1, so r is raised before its first use and row r is the finisher in
        // place r.
        round.rows.redim(1, int(finish.size()), 0, common::HeatArrayLastColumn);
        QList<qint64> entries;
        int r = 0;
        for (const Finisher& f : finish) {
            ++r;
            // An unknown runner cannot be copied: he enters as a runner of no team.
            const qint64 ath = f.ath == -9 ? addRow("Athlete", {{"Last_name", "Nobody"}, {"Team_no", teams['U']}}) : f.ath;
            // An exhibition runner is entered under Westfield here too. Nothing in his row of the
            // round marks him; only his Athlete row does.
            const char team = f.team == '?' ? 'U' : (f.team == 'X' ? 'W' : f.team);
            addRow("Entry", {{"Event_ptr", race}, {"Ath_no", ath}, {"Fin_heat", 1}, {"Fin_place", r}});
            entries << ath;
            // Each cell is blanked before the known ones are filled, so this loop has to stay
            // ahead of the set() calls below it.
            for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
                round.rows.set(r, c, " ");
            round.rows.set(r, TeamNo, QString::number(teams.value(team)));
            round.rows.set(r, Competitor, QString::number(ath));
            round.rows.set(r, TeamAbbr, team == 'W' ? "WES" : team == 'E' ? "EAS" : "UNA");
            round.rows.set(r, PlaceShown, QString::number(r));
            round.rows.set(r, AgeGroup, QString::number(f.group));
            round.rows.set(r, DivisionGroup, "0");
        }
        EXPECT_TRUE(run::scoring::AssignCrossCountryTeamPlaces(meet(), round, run::scoring::ReadEventFacts(meet(), race),
                                                               session.MeetSettings(), false));
        QStringList places, shown;
        // Read back one by one in finishing order, so that the places line up with those column()
        // gives for CCrank.
        for (qint64 ath : entries) {
            const auto entry = meet().selectFirst("SELECT * FROM Entry WHERE Event_ptr = ? AND Ath_no = ?", {race, ath});
            places << entry->text("Ev_score");
            shown << entry->text("Team_ltr").trimmed();
        }
        *letters = shown.join(' ');
        return places.join(' ');
    }
    // The lines of the list, without the blanks that close them.
    QStringList lines()
    {
        // The last character is kept even when it is a blank, so an empty line of the list comes
        // back as one blank and the tests compare it with " ".
        QStringList out;
        for (const db::Row& r : session.ReportDatabase().select("SELECT text_line FROM resultsplain ORDER BY heat_seq")) {
            QString line = r.text("text_line");
            while (line.size() > 1 && line.endsWith(' '))
                line.chop(1);
            out << line;
        }
        return out;
    }
    QString pdf() const { return QDir(meetDir()).filePath("scores.pdf"); }
    // Made anew for each listing, so a chooser set on one does not carry over to the next.
    ListPrint print() { return {printing, control, pdf(), {}}; }
    // Each point in the text is changed, not just those in numbers. Lines that hold a full stop,
    // such as the notice about finishers without a time, must therefore be compared without it.
    QString decimal(QString text) const { return GetParam() ? text : text.replace('.', ','); }
    ListOutcome list(const ScoredListOptions& options)
    {
        ListPrint p = print();
        return ListAndScore(session, race, "#" + QString::number(eventNo) + " Girls 5000 Meter Run", options, p);
    }

    // What runner() put in, kept so that scoreCommandPlaces() can play the same finish again. The
    // position in the list plus one is the finisher's rank.
    struct Finisher {
        char team;
        qint64 ath;
        int group;
    };
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    // Team numbers by the letters used in the finish strings. A test that needs a further team
    // adds its letter here before it calls runner() with it.
    QHash<char, qint64> teams;
    qint32 race = 0;
    int eventNo = 0;
    std::vector<Finisher> finish;
};

TEST_P(ScoredListTest, TeamPlacesAreTheScoreCommandsForTheSameFinish)
{
    // In the first case Westfield has nine runners and Eastbrook four. Four do not make a team of
    // five, so they and the unknown runner get 0 and use up no place; Westfield's five scorers and
    // two displacers get 1 to 7, its last two 0. With ccnonteam_displace on, the same finish
    // numbers everyone through to 12, and again only Westfield's eighth and ninth get 0.
    const struct {
        const char* name;
        QVariantMap meet;
        const char* type;
        // For a road race this takes the place of the meet's five scorers and two displacers. In
        // WEWEWWW with three, Westfield's first three get 1 2 3, its other two displace nobody,
        // and Eastbrook's two are too few.
        int relaySize;
        const char* finish; // team per finisher
        // One digit per finisher, as long as the finish string. With 121212 over WWWWEW, group 1
        // is W W E and group 2 is W W W: two Westfield runners get 1 and 2 in each, the lone
        // Eastbrook runner and Westfield's third in group 2 get 0.
        const char* groups; // age group per finisher, none: all 1
        // Zero stands for a finisher without a team place.
        const char* places;
        // Filled by dynamic scoring alone. Eleven Westfield runners make two full teams, A and B;
        // the eleventh has no letter but still takes place 11, so Eastbrook starts at 12.
        const char* letters;
    } cases[] = {
        {"five score, two displace, five make a team", {}, "C", 0, "WEW?WEWWEWWEWW", nullptr,
         "1 0 2 0 3 0 4 5 0 6 7 0 0 0", ""},
        {"runners of no team and short teams displace", {{"ccnonteam_displace", true}}, "C", 0, "WEW?WEWWEWWEWW", nullptr,
         "1 2 3 4 5 6 7 8 9 10 11 12 0 0", ""},
        {"an exhibition runner runs for no team", {{"xccminimum_onteam", 1}}, "C", 0, "XWUW", nullptr, "0 1 0 2", ""},
        {"dynamic teams of five: eleven runners", {{"ccdynamic_scoring", true}}, "C", 0, "WWWWWWWWWWWEEEEE", nullptr,
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "A A A A A B B B B B"},
        {"two age groups are numbered apart", {{"xccmaxscorers_perteam", 2}, {"xccnumberdisplacers_perteam", 0},
                                                {"xccminimum_onteam", 2}},
         "C", 0, "WWWWEW", "121212", "1 1 2 2 0 0", ""},
        {"a road race of three", {}, "R", 3, "WEWEWWW", nullptr, "1 0 2 0 3 0 0", ""},
        {"a road race of four", {}, "R", 4, "WWWWEEEEW", nullptr, "1 2 3 4 5 6 7 8 0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All five settings are given for each case, so that none is left over from the case
        // before.
        QVariantMap values{{"xccmaxscorers_perteam", 5}, {"xccnumberdisplacers_perteam", 2}, {"xccminimum_onteam", 5},
                           {"ccnonteam_displace", false}, {"ccdynamic_scoring", false}};
        for (auto it = c.meet.begin(); it != c.meet.end(); ++it)
            values[it.key()] = it.value();
        setMeet(values);
        newRace(c.type, c.relaySize);
        for (int i = 0; c.finish[i]; ++i)
            runner(c.finish[i], c.groups ? c.groups[i] - '0' : 1);
        ScoreRace(session, race, true, false);
        EXPECT_EQ(column("Ev_score"), c.places);
        EXPECT_EQ(column("Team_ltr").simplified(), c.letters);
        QString letters;
        // This comes to the same places from Entry rows, so a rule changed in just one of the two
        // scorings fails here.
        EXPECT_EQ(scoreCommandPlaces(&letters), c.places);
        EXPECT_EQ(letters.simplified(), c.letters);
    }
}

TEST_P(ScoredListTest, GuestTeamsAndForeignRunnersRunForNoTeamWhenTheMeetSaysSo)
{
    // The small x in Team_stat makes this a guest team, whose runner gets 0 in both passes.
    teams['G'] = addRow("Team", {{"Team_name", "GUESTS"}, {"Team_abbr", "GUE"}, {"Team_stat", "x"}});
    for (const bool foreignAsExhibition : {true, false}) {
        SCOPED_TRACE(foreignAsExhibition);
        setMeet({{"xccmaxscorers_perteam", 5}, {"xccnumberdisplacers_perteam", 2}, {"xccminimum_onteam", 1},
                 {"ccnonteam_displace", false}, {"ccdynamic_scoring", false},
                 {"foreign_treatasexhibition", foreignAsExhibition}});
        newRace("C");
        runner('G');
        runner('W');
        // The call in the argument list adds the third finisher and hands over his number, so he
        // is marked as foreign before the fourth one is added.
        meet().execute("UPDATE Athlete SET Ath_stat = '*' WHERE Ath_no = ?", {runner('E')});
        runner('E');
        ScoreRace(session, race, true, false);
        // Treated as exhibition, the foreign runner drops out and the Eastbrook runner behind him
        // moves up from 3 to 2.
        EXPECT_EQ(column("Ev_score"), foreignAsExhibition ? "0 1 0 2" : "0 1 2 3");
    }
}

TEST_P(ScoredListTest, TheListShowsTheRunnersWithTheirTeamPlacesThenTheTeamScores)
{
    // Two score and one displaces, so each team's three runners all get a place. The unknown
    // runner in fourth gets none, and Brennan, fifth over the line, is given 4.
    setMeet({{"xccmaxscorers_perteam", 2}, {"xccnumberdisplacers_perteam", 1}, {"xccminimum_onteam", 2}});
    newRace("C");
    runner('W', 1, "Okafor");
    runner('E', 1, "Lindqvist");
    runner('W', 1, "Moreau");
    runner('?', 1);
    runner('E', 1, "Brennan");
    runner('W', 1, "Sato");
    runner('E', 1, "Kowalski");
    ScoredListOptions options;
    options.includeCompNo = true;
    ASSERT_EQ(list(options), ListOutcome::Printed) << prompt().texts().join('|').toStdString();
    const QStringList expected{
        "      Comp#  Name                            Team                             Time Points",
        "=========================================================================================",
        "   1    101  Okafor, Ann                 15  Westfield                    16:40.00      1",
        "   2    102  Lindqvist, Ann              15  Eastbrook                    16:41.50      2",
        "   3    103  Moreau, Ann                 15  Westfield                    16:43.00      3",
        "   4     -9  Unknown                                                      16:44.50",
        "   5    105  Brennan, Ann                15  Eastbrook                    16:46.00      4",
        "   6    106  Sato, Ann                   15  Westfield                    16:47.50      5",
        "   7    107  Kowalski, Ann               15  Eastbrook                    16:49.00      6",
        " ",
    };
    QStringList want = expected;
    for (QString& line : want)
        line = decimal(line);
    const QStringList got = lines();
    ASSERT_GE(got.size(), 17) << got.join('\n').toStdString();
    // Westfield 1 + 3 = 4 before Eastbrook 2 + 4 = 6; both with their times.
    EXPECT_EQ(got.mid(0, 10), want);
    EXPECT_EQ(got[10].trimmed(), "Team Scores");
    // The star marks the columns past the two scorers. The 5 under *3 is the displacer's place and
    // is not in the total of 4.
    EXPECT_EQ(got[12], "Rank Team                      Total    1    2   *3   *4   *5   *6   *7   *8   *9");
    EXPECT_EQ(got[14], "   1 Westfield                     4    1    3    5");
    // The times of the two scorers alone: 1000 + 1003 = 2003 s is 33:23.00, and half of it
    // 16:41.50.
    EXPECT_EQ(got[15], decimal("      Total Time:    33:23.00"));
    EXPECT_EQ(got[16], decimal("         Average:    16:41.50"));
    EXPECT_EQ(got[17], "   2 Eastbrook                     6    2    4    6");
    const QString text = pdfText(pdf());
    for (const QString& seen : {QString("Rankings"), QString("Okafor, Ann"), QString("Westfield"), decimal("16:40.00"),
                                QString("Team Scores"), QString("Eastbrook"), QString("Unknown")})
        EXPECT_TRUE(text.contains(seen)) << seen.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

TEST_P(ScoredListTest, FinishersWithoutATimeAreCountedUnderTheListAndOverTheScoresAlone)
{
    setMeet({{"xccmaxscorers_perteam", 2}, {"xccminimum_onteam", 1}});
    newRace("C");
    runner('W', 1, "Okafor");
    runner('E', 1, "Lindqvist");
    runner('W', 1, "Moreau");
    runner('?', 1);
    // The last two runners have their places but no time yet.
    meet().execute("UPDATE CCrank SET Fin_Time = 0 WHERE Event_ptr = ? AND Chute_rank > 2", {race});
    ScoredListOptions options;
    ASSERT_EQ(list(options), ListOutcome::Printed) << prompt().texts().join('|').toStdString();
    QStringList got = lines();
    ASSERT_GE(got.size(), 6) << got.join('\n').toStdString();
    EXPECT_EQ(got[2], decimal("   1 Okafor, Ann                 15  Westfield                    16:40.00      1"));
    EXPECT_EQ(got[3], decimal("   2 Lindqvist, Ann              15  Eastbrook                    16:41.50      2"));
    EXPECT_EQ(got[4], " ");
    // The runner in third and the unknown one in fourth, both set to a time of 0 above.
    EXPECT_EQ(got[5], "Not listed or scored: 2 finishers without a time.");
    EXPECT_TRUE(pdfText(pdf()).contains("Not listed or scored: 2 finishers without a time."));

    options.scoresOnly = true;
    ASSERT_EQ(list(options), ListOutcome::Printed) << prompt().texts().join('|').toStdString();
    got = lines();
    ASSERT_GE(got.size(), 2);
    // With no list above it, the notice moves to the first line.
    EXPECT_EQ(got[0], "Not listed or scored: 2 finishers without a time.");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

TEST_P(ScoredListTest, TheBoxesShapeTheRunnerLines)
{
    setMeet({{"xccmaxscorers_perteam", 1}, {"xccminimum_onteam", 1}});
    newRace("C");
    runner('W', 1, "Okafor");
    // A hundredth over a full second shows that the box rounds up: 16:05.01 becomes 16:06, where
    // rounding to the nearest second would give 16:05.
    meet().execute("UPDATE CCrank SET Fin_Time = 965.01 WHERE Event_ptr = ?", {race});
    const struct {
        bool compNo, roundUp, averageMile;
        const char* heading;
        const char* line;
        const char* printed;
    } cases[] = {
        {true, false, false, "      Comp#  Name", "   1    101  Okafor, Ann                 15  Westfield                    16:05.01      1",
         "16:05.01"},
        {false, false, false, "     Name", "   1 Okafor, Ann                 15  Westfield                    16:05.01      1",
         "16:05.01"},
        {false, true, false, "     Name", "   1 Okafor, Ann                 15  Westfield                       16:06      1",
         "16:06"},
        // 965.01 s over 5000 m (3.107 miles): 310.61 s a mile.
        {true, false, true, "      Comp#  Name",
         "   1    101  Okafor, Ann                 15  Westfield                    16:05.01   5:10.61      1", "5:10.61"},
        {false, true, true, "     Name", "   1 Okafor, Ann                 15  Westfield                       16:06      5:11      1",
         "5:11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScoredListOptions options;
        options.includeCompNo = c.compNo;
        options.roundUpToSeconds = c.roundUp;
        options.averageMile = c.averageMile;
        ASSERT_EQ(list(options), ListOutcome::Printed);
        const QStringList got = lines();
        ASSERT_GE(got.size(), 3);
        EXPECT_TRUE(got[0].startsWith(c.heading)) << got[0].toStdString();
        // The extra column appears with its box only, and the rule below the heading has to grow
        // with it.
        EXPECT_EQ(got[0].endsWith(" Avg Mile Points"), c.averageMile) << got[0].toStdString();
        EXPECT_EQ(got[1].size(), got[0].size());
        EXPECT_EQ(got[2], decimal(c.line));
        EXPECT_TRUE(pdfText(pdf()).contains(decimal(c.printed)));
    }
}

TEST_P(ScoredListTest, ARoadRaceIsScoredByTheTimesOfItsScorers)
{
    // The four Westfield runners come in 1, 3, 5 and 7, the three Eastbrook runners in 2, 4 and 6.
    // With three scorers both teams count and the seventh finisher gets 0; with four, Eastbrook
    // has no team and Westfield's runners are numbered 1 2 3 4.
    for (int size : {3, 4}) {
        SCOPED_TRACE(size);
        newRace("R", size);
        for (char team : {'W', 'E', 'W', 'E', 'W', 'E', 'W'})
            runner(team, 1);
        ScoredListOptions options;
        options.scoresOnly = true;
        ASSERT_EQ(list(options), ListOutcome::Printed) << prompt().texts().join('|').toStdString();
        const QStringList got = lines();
        ASSERT_GE(got.size(), 7) << got.join('\n').toStdString();
        // The team scores alone; by times of three: Westfield 16:40.00, 16:43.00, 16:46.00 and
        // Eastbrook a second and a half behind each; by four Eastbrook has three and no score.
        EXPECT_EQ(got[0], " ");
        EXPECT_EQ(got[3], size == 3 ? "Rank Team                         Runner 1   Runner 2   Runner 3"
                                    : "Rank Team                         Runner 1   Runner 2   Runner 3   Runner 4");
        if (size == 3) {
            EXPECT_EQ(got[5], decimal("   1 Westfield                    16:40.00   16:43.00   16:46.00"));
            // 1000 + 1003 + 1006 = 3009 s.
            EXPECT_EQ(got[6], decimal("      Total Time:    50:09.00"));
            // Each team takes three lines, so the second one starts three below the first.
            EXPECT_EQ(got[8], decimal("   2 Eastbrook                    16:41.50   16:44.50   16:47.50"));
        } else {
            EXPECT_EQ(got[5], decimal("   1 Westfield                    16:40.00   16:43.00   16:46.00   16:49.00"));
            // Five lines before the teams and three for Westfield; a block for Eastbrook would
            // make it longer.
            EXPECT_EQ(got.size(), 8);
        }
        EXPECT_EQ(column("Ev_score"), size == 3 ? "1 2 3 4 5 6 0" : "1 0 2 0 3 0 4");
        EXPECT_TRUE(pdfText(pdf()).contains("Team Scores"));
    }
}

TEST_P(ScoredListTest, TeamScoresAloneAreOnlyForCrossCountryAndRoadRaces)
{
    newRace("T");
    runner('W', 1);
    ScoredListOptions options;
    options.scoresOnly = true;
    EXPECT_EQ(list(options), ListOutcome::Refused);
    EXPECT_EQ(prompt().texts(), QStringList{"Can only score events set-up as Cross Country or Road Race."});
    // The list of another race has no team places and no team scores.
    options.scoresOnly = false;
    // A place left in the table shows two things below: the list does not print it, and listing
    // such a race does not write over it.
    meet().execute("UPDATE CCrank SET Ev_score = 7");
    ASSERT_EQ(list(options), ListOutcome::Printed);
    // The heading, the rule and the one runner.
    EXPECT_EQ(lines().size(), 3);
    EXPECT_FALSE(lines().last().trimmed().endsWith("7")) << lines().last().toStdString();
    EXPECT_EQ(column("Ev_score"), "7");
}

TEST_P(ScoredListTest, AFailedScoringLeavesTheRanksAsTheyWere)
{
    setMeet({{"xccminimum_onteam", 1}});
    newRace("C");
    runner('W', 1);
    runner('W', 1);
    // A value that scoring would not give these two runners, so any write that stays behind can be
    // seen.
    meet().execute("UPDATE CCrank SET Ev_score = 9");
    // The trigger lets place 1 through and stops at place 2. ABORT takes back only the statement
    // it stops, so a place written by an earlier statement has to be rolled back by the scoring
    // itself. A TEMP trigger works on the connection that made it, so the scoring must write
    // through that same one.
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF Ev_score ON CCrank WHEN NEW.Ev_score = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_EQ(list({}), ListOutcome::Failed);
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith("Error: ")) << prompt().texts().first().toStdString();
    EXPECT_TRUE(prompt().texts().first().contains("disk full"));
    EXPECT_EQ(column("Ev_score"), "9 9");
    // The failure ends the run before anything is printed.
    EXPECT_FALSE(QFile::exists(pdf()));
}

// The team places are written under the race's lock, shared as a round's is: another computer
// running the race shares it; two of them holding it refuse the scoring, which changes nothing.
TEST_P(ScoredListTest, TheScoringTakesTheRacesLockAsPlacingDoes)
{
    setMeet({{"xccminimum_onteam", 1}});
    newRace("C");
    runner('W');
    runner('E');
    meet().execute("UPDATE CCrank SET Ev_score = 9");
    // Read again after each listing, since the lock has to be given back just as it was found,
    // whether the scoring went through or was refused.
    const auto lockList = [&] {
        return meet().selectFirst("SELECT Locked_list FROM Event WHERE Event_ptr = ?", {race})->text("Locked_list").trimmed();
    };
    const struct {
        const char* lockedBy;
        const char* lockedList;
        ListOutcome outcome;
        const char* scores;
    } cases[] = {
        {"9Run1  Run2", "223", ListOutcome::Refused, "9 9"},
        {"2Run1", "12", ListOutcome::Printed, "1 2"},
        {" ", "0", ListOutcome::Printed, "1 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockedList);
        // Set back for each case, so that 9 9 means nothing was written and 1 2 means this case's
        // scoring wrote it.
        meet().execute("UPDATE CCrank SET Ev_score = 9");
        meet().execute("UPDATE Event SET Is_locked = ?, Locked_by = ?, Locked_list = ? WHERE Event_ptr = ?",
                       {QString(c.lockedList) != "0", c.lockedBy, c.lockedList, race});
        prompt().clear();
        EXPECT_EQ(list({}), c.outcome);
        EXPECT_EQ(column("Ev_score"), c.scores);
        EXPECT_EQ(lockList(), c.lockedList) << "the lock is as it was";
        if (c.outcome == ListOutcome::Refused) {
            EXPECT_EQ(prompt().texts(), QStringList{RaceHeldElsewhereText()});
        }
    }
}

TEST_P(ScoredListTest, ADeletedAthleteIsSkippedAndTheFlatPageIsValidHtml)
{
    setMeet({{"xccminimum_onteam", 1}});
    newRace("C");
    const qint64 gone = runner('W', 1);
    runner('W', 1, "O<Brien & Co");
    runner('E', 1);
    // His CCrank row stays behind without an athlete. He gets 0 and uses up no place, so the two
    // after him are numbered 1 and 2.
    meet().execute("DELETE FROM Athlete WHERE Ath_no = ?", {gone});
    const QString page = QDir(meetDir()).filePath("F" + QString::number(eventNo) + ".htm");
    ScoredListOptions options;
    options.flatHtml = true;
    ListPrint p = print();
    // Answers in place of a file dialog with a fixed path. The page is captured by reference and
    // has to outlive p. list() cannot be used here, as it makes a ListPrint of its own.
    p.chooser = [&page](const QString&, const QString&, const QString&, const QString&) { return page; };
    ASSERT_EQ(ListAndScore(session, race, "#1 Girls 5000 Meter Run", options, p), ListOutcome::HtmlWritten)
        << prompt().texts().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_EQ(column("Ev_score"), "0 1 2");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(file.readAll());
    // The bracket and the ampersand must come out as entities. The small b is expected: names are
    // put into mixed case for the list, as WESTFIELD becomes Westfield.
    EXPECT_TRUE(html.contains("O&lt;brien &amp; Co")) << html.toStdString();
    EXPECT_TRUE(html.contains("Team Scores"));
    QProcess xmllint;
    // With --noout the parsed page is not echoed, so whatever xmllint prints is a complaint about
    // it.
    xmllint.start("xmllint", {"--html", "--noout", page});
    xmllint.waitForFinished();
    EXPECT_EQ(QString::fromLocal8Bit(xmllint.readAllStandardError() + xmllint.readAllStandardOutput()), "");
}

TEST_P(ScoredListTest, ADualMeetScoresEachPairOfTheRacesGenderAsARaceOfItsOwn)
{
    setMeet({{"meet_meetstyle", 2}, {"xccmaxscorers_perteam", 2}, {"xccnumberdisplacers_perteam", 0},
             {"xccminimum_onteam", 2}});
    // Stored under N as well, so that runner('N') finds the team.
    const qint64 north = teams['N'] = addRow("Team", {{"Team_name", "NORTHGATE"}, {"Team_abbr", "NOR"}});
    addRow("Dualteams", {{"team_gender", "F"}, {"ateam_no", teams['W']}, {"bteam_no", teams['E']}});
    addRow("Dualteams", {{"team_gender", "F"}, {"ateam_no", teams['W']}, {"bteam_no", north}});
    // A pair of the other gender, which must leave no heading and no scores in this girls' race.
    addRow("Dualteams", {{"team_gender", "M"}, {"ateam_no", teams['E']}, {"bteam_no", north}});
    newRace("C");
    for (char team : {'W', 'W', 'N', 'E', 'N', 'E'})
        runner(team, 1);
    ScoredListOptions options;
    options.scoresOnly = true;
    ASSERT_EQ(list(options), ListOutcome::Printed) << prompt().texts().join('|').toStdString();
    QStringList teamLines;
    // Keeps the ranked team lines, which start with exactly three blanks before a one-digit rank,
    // and the headings of the pairs. The time lines below each team are indented further and drop
    // out.
    for (const QString& line : lines())
        if ((line.startsWith("   ") && !line.startsWith("    ")) || line.contains(" vs "))
            teamLines << line.simplified();
    // The whole race: Westfield 1 + 2, Northgate 3 + 5, Eastbrook 4 + 6. Each pair alone:
    // Westfield 1 + 2, the other team 3 + 4. The men's pair is not scored.
    EXPECT_EQ(teamLines, QStringList({"1 Westfield 3 1 2", "2 Northgate 8 3 5", "3 Eastbrook 10 4 6",
                                      "Westfield vs Eastbrook", "1 Westfield 3 1 2", "2 Eastbrook 7 3 4",
                                      "Westfield vs Northgate", "1 Westfield 3 1 2", "2 Northgate 7 3 4"}));
}

INSTANTIATE_TEST_SUITE_P(DecimalMark, ScoredListTest, ::testing::Bool());

} // namespace
} // namespace velmora::test
