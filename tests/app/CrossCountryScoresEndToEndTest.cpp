// The scored list of a cross-country race as its officials make it once the finish order and
// the chute's times are in: Match pairs and saves them, List and Team Scores prints the runners
// with their team places and the team scores, and FlatHTML's Team Scores Only saves the team
// scores as a page.
#include "EndToEndSupport.h"

#include "support/PdfText.h"

#include <QCheckBox>

#include <optional>

namespace velmora::test {
namespace {

// Drives a menu command by the object name of its QAction. The condition is tested again after the
// check, so a missing or disabled action is reported and then skipped instead of being
// dereferenced. Slots connected directly run inside trigger(), so whatever a command opens must
// have its handler registered before this is called.
void command(QWidget* window, const QString& name)
{
    auto* action = window->findChild<QAction*>(name);
    check(action && action->isEnabled(), u"menu command "_s + name + u" is there and enabled"_s);
    if (action && action->isEnabled())
        action->trigger();
}

// The women's 5000 m cross-country race, event 6: Lakeside and Hillcrest, two runners each
// and an unknown runner, ranked and timed in chute 1.
qint64 addScoredRace(const QString& meetFile)
{
    db::Database file = db::Database::open(meetFile, db::OpenMode::Exclusive);
    const qint64 lakeside = addMeetRow(file, u"Team"_s, {{"Team_name", "Lakeside"}, {"Team_abbr", "LAK"}});
    const qint64 hillcrest = addMeetRow(file, u"Team"_s, {{"Team_name", "Hillcrest"}, {"Team_abbr", "HIL"}});
    const qint64 race = addEvent(file, {{"Event_no", 6}, {"Event_sex", "F"}, {"Event_gender", "F"},
                                        {"Event_stroke", "B"}, {"Event_dist", 5000.0}, {"Event_Type", "C"},
                                        {"Event_stat", "U"}, {"Num_prelanes", 10}});
    // Listed in finish order. The entry with a null name is the unknown runner: it gets a rank and
    // a time but no Athlete row, and its team is 0.
    const struct {
        const char* last;
        qint64 team;
    } finish[] = {{"Ames", lakeside}, {"Baker", hillcrest}, {nullptr, 0}, {"Cole", lakeside}, {"Diaz", hillcrest}};
    // The two counters run apart on purpose. Only known runners take a competitor number, so Ames,
    // Baker, Cole and Diaz get 31 to 34, while the ranks go from 1 to 5 with the unknown runner
    // third.
    int number = 31, rank = 0;
    for (const auto& runner : finish) {
        // Stays -9 for the runner without a name, and that value goes into the CCrank row in place
        // of an athlete's key.
        qint64 athNo = -9;
        if (runner.last)
            athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", runner.last}, {"First_name", "Ann"}, {"Ath_Sex", "F"},
                                                    {"Comp_no", number++}, {"Team_no", runner.team}});
        // The rank is raised here and used again by the CCtime row below, so this row has to be
        // written first for a runner and the time to share one rank.
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "F"}, {"Team_no", runner.team},
                                      {"Chute_no", 1}, {"Chute_rank", ++rank}});
        // Ath_no is 0 because a chute time does not know its runner yet; only chute and rank tie
        // the two rows together until Match pairs them. Rank 1 gets 1000.25 + 4 = 1004.25 seconds,
        // which the test looks for as 16:44,25.
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", 1000.25 + 4 * rank}});
    }
    // A minimum and a maximum of two with no displacers lets both two-runner teams score with all
    // their runners.
    file.execute(u"UPDATE Meet SET check_times = 0, xccminimum_onteam = 2, xccmaxscorers_perteam = 2, "
                 u"xccnumberdisplacers_perteam = 0, Meet_class = 3"_s);
    return race;
}

// Event 7, the men's 5000 m: Lakeside and Hillcrest with three runners each, alternating at the
// finish; the team minimum as given, or the new meet's own when none is.
void addRaceOfThrees(const QString& meetFile, std::optional<int> minimum)
{
    db::Database file = db::Database::open(meetFile, db::OpenMode::Exclusive);
    // The order matters: index 0 takes the odd ranks and index 1 the even ones in the loop below.
    const qint64 teams[] = {addMeetRow(file, u"Team"_s, {{"Team_name", "Lakeside"}, {"Team_abbr", "LAK"}}),
                            addMeetRow(file, u"Team"_s, {{"Team_name", "Hillcrest"}, {"Team_abbr", "HIL"}})};
    const qint64 race = addEvent(file, {{"Event_no", 7}, {"Event_sex", "M"}, {"Event_gender", "M"},
                                        {"Event_stroke", "B"}, {"Event_dist", 5000.0}, {"Event_Type", "C"},
                                        {"Event_stat", "U"}, {"Num_prelanes", 10}});
    const char* names[] = {"Chen", "Dale", "Eads", "Ford", "Gray", "Hale"};
    // Rank 1 gives teams[0], rank 2 teams[1], rank 3 teams[0] again, so Lakeside finishes 1, 3, 5
    // and Hillcrest 2, 4, 6. Competitor numbers run from 41 to 46.
    for (int rank = 1; rank <= 6; ++rank) {
        const qint64 team = teams[(rank - 1) % 2];
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", names[rank - 1]}, {"First_name", "Eva"},
                                                             {"Ath_Sex", "M"}, {"Comp_no", 40 + rank}, {"Team_no", team}});
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "M"}, {"Team_no", team},
                                      {"Chute_no", 1}, {"Chute_rank", rank}});
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", 1000.25 + 4 * rank}});
    }
    file.execute(u"UPDATE Meet SET check_times = 0, Meet_class = 3"_s);
    // Without a minimum all three scoring columns are left as the new meet has them, not just the
    // minimum.
    if (minimum)
        file.execute(u"UPDATE Meet SET xccminimum_onteam = ?, xccmaxscorers_perteam = 3, xccnumberdisplacers_perteam = 0"_s,
                     {*minimum});
}

// List and Team Scores, then Team Scores Only, each from its preview into a PDF file.
void listAndScoresOnly(QWidget* module, ui::ScriptedPrompt& prompt)
{
    // The clicks wait for a zero timer, so they run from the event loop after this handler has
    // returned. With the window as the timer's context they are dropped if it is destroyed first.
    expect(u"frmCCTime"_s, [](QWidget* times) {
        QTimer::singleShot(0, times, [times] {
            click(times, u"cmdSave"_s);
            click(times, u"cmdClose"_s);
        });
    });
    // Match goes first because both printouts depend on the pairing that its window saves.
    command(module, u"mnuMatch"_s);
    // Set up before the command that opens the preview, and again for the second printout, each
    // with a file of its own.
    printPreviewTo(outPath(u"threes.pdf"_s));
    command(module, u"mnuListandScore"_s);
    printPreviewTo(outPath(u"threesonly.pdf"_s));
    command(module, u"mnuScoresOnly"_s);
    // Holds for both tests that use this walk: even when no team can score, the reason belongs in
    // the printout and not in a message.
    check(prompt.texts().isEmpty(), u"the team scores said nothing: "_s + prompt.texts().join(u'|'));
    command(module, u"mnuClose"_s);
}

// The names are those the tests hand to run(). Each walk is written from the outside in: a handler
// for a window is registered before the command that opens it, so the statement that starts
// everything, the Run menu, stands last.
const WalkRegistration crossCountryScoreWalks{
    {u"crossthrees"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 QTimer::singleShot(0, module, [module, &prompt] { listAndScoresOnly(module, prompt); });
             });
             QTimer::singleShot(0, run, [run] {
                 command(run, u"mnuCCRR"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    {u"crossscores"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 QTimer::singleShot(0, module, [module, &prompt] {
                     expect(u"frmCCTime"_s, [](QWidget* times) {
                         QTimer::singleShot(0, times, [times] {
                             click(times, u"cmdSave"_s);
                             click(times, u"cmdClose"_s);
                         });
                     });
                     command(module, u"mnuMatch"_s);
                     // Turns on the competitor numbers for the list; the test then looks for the
                     // Comp# heading and Ames's 31.
                     if (auto* compNo = child<QCheckBox>(module, u"chkIncludeCompno"_s))
                         compNo->click();
                     printPreviewTo(outPath(u"crossscores.pdf"_s));
                     command(module, u"mnuListandScore"_s);
                     // Must come before the page is saved, since saving adds the one message that
                     // the next check counts.
                     check(prompt.texts().isEmpty(), u"the scored list said nothing: "_s + prompt.texts().join(u'|'));
                     chooseFile(outPath(u"crossscores.htm"_s));
                     command(module, u"mnuFlatScoresOnly"_s);
                     check(prompt.texts().size() == 1
                               && prompt.texts().front().startsWith(u"HTML File successfully copied to:"_s),
                           u"only the saved page is told: "_s + prompt.texts().join(u'|'));
                     command(module, u"mnuClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run] {
                 command(run, u"mnuCCRR"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

TEST_F(EndToEnd, ListAndTeamScoresPrintsTheRunnersTeamPlacesAndTheTeamScores)
{
    // The meet file has to exist before the race is written into it, and the race before the
    // second run scores it.
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    const qint64 race = addScoredRace(meet());
    ASSERT_TRUE(run(u"crossscores"_s, dayFirstComma));

    // Lakeside 1 + 3 = 4 before Hillcrest 2 + 4 = 6; the unknown runner counts for no team.
    const QString list = pdfText(QDir(out()).filePath(u"crossscores.pdf"_s));
    for (const char* seen : {"#6 ", "Comp#", "31", "Ames, Ann", "Baker, Ann", "Unknown", "Lakeside", "Hillcrest",
                             "16:44,25", "Team Scores"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(seen))) << seen << "\n" << list.toStdString();
    QStringList teamLines;
    // simplified() turns each run of blanks into one space, so the column widths of the printout
    // do not matter. The lines are then compared whole: place, team, total and the places of its
    // runners.
    for (const QString& line : list.split(u'\n'))
        if (line.contains(u"Lakeside"_s) || line.contains(u"Hillcrest"_s))
            teamLines << line.simplified();
    EXPECT_TRUE(teamLines.contains(u"1 Lakeside 4 1 3"_s)) << teamLines.join(u'\n').toStdString();
    EXPECT_TRUE(teamLines.contains(u"2 Hillcrest 6 2 4"_s)) << teamLines.join(u'\n').toStdString();
    QFile page(QDir(out()).filePath(u"crossscores.htm"_s));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(page.readAll());
    EXPECT_TRUE(html.contains(u"Team Scores"_s) && html.contains(u"Lakeside"_s)) << html.toStdString();
    // A runner's name on the page would mean that the list had been saved along with the team
    // scores.
    EXPECT_FALSE(html.contains(u"Ames, Ann"_s)) << html.toStdString();

    db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
    QStringList places;
    for (const db::Row& row : file.select(u"SELECT Ev_score FROM CCrank WHERE Event_ptr = ? ORDER BY Chute_rank"_s, {race}))
        places << row.text(u"Ev_score"_s);
    // The scores are read in chute order. The unknown runner in rank 3 gets 0 and uses up no
    // place, so Cole in rank 4 scores 3 and Diaz in rank 5 scores 4.
    EXPECT_EQ(places.join(u' '), u"1 2 0 3 4"_s);
}

// Teams of three under the default minimum of five: both printouts say why no team scores.
TEST_F(EndToEnd, TeamScoresOfTeamsBelowTheMinimumSayWhyNoneScores)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addRaceOfThrees(meet(), std::nullopt);
    ASSERT_TRUE(run(u"crossthrees"_s, dayFirstComma));
    // The 5 is the new meet's own minimum, as no minimum was passed to the race.
    const QString below = u"No team has the 5 finishers a team needs to score."_s;
    const QString list = pdfText(QDir(out()).filePath(u"threes.pdf"_s));
    EXPECT_TRUE(list.contains(below) && list.contains(u"Chen, Eva"_s)) << list.toStdString();
    const QString only = pdfText(QDir(out()).filePath(u"threesonly.pdf"_s));
    EXPECT_TRUE(only.contains(below)) << only.toStdString();
    EXPECT_FALSE(only.contains(u"Chen, Eva"_s)) << only.toStdString();
}

TEST_F(EndToEnd, TeamScoresOfTeamsAtTheMinimumPrintWithPlacesApartFromNames)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    // Exactly the size of each team, so this tests the border where a team just has enough
    // finishers.
    addRaceOfThrees(meet(), 3);
    // Only the start of the sentence, so that it is found whatever number it names.
    const QString below = u"No team has"_s;
    ASSERT_TRUE(run(u"crossthrees"_s, dayFirstComma));
    const QString scored = pdfText(QDir(out()).filePath(u"threes.pdf"_s));
    EXPECT_FALSE(scored.contains(below)) << scored.toStdString();
    QStringList lines;
    for (const QString& line : scored.split(u'\n'))
        lines << line.simplified();
    // filter() keeps the lines that contain the text, so a size of 1 means one line per runner,
    // with a space between place and name.
    EXPECT_TRUE(lines.filter(u"1 Chen, Eva"_s).size() == 1 && lines.filter(u"2 Dale, Eva"_s).size() == 1)
        << scored.toStdString();
    // Lakeside 1 + 3 + 5 = 9 before Hillcrest 2 + 4 + 6 = 12.
    EXPECT_TRUE(lines.contains(u"1 Lakeside 9 1 3 5"_s)) << scored.toStdString();
    EXPECT_TRUE(lines.contains(u"2 Hillcrest 12 2 4 6"_s)) << scored.toStdString();
    const QString only3 = pdfText(QDir(out()).filePath(u"threesonly.pdf"_s));
    EXPECT_TRUE(only3.contains(u"Team Scores"_s) && only3.contains(u"Lakeside"_s)) << only3.toStdString();
}

} // namespace
} // namespace velmora::test
