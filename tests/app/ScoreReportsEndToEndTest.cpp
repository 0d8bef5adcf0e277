// Reports, Scores, as users reach it: the score report screen from the Reports menu and from the
// run screen, its ticks and their colours, the age ranges of the Age Criteria dialog, and the
// team and individual scores printed from the preview.
#include "EndToEndSupport.h"

#include <QCheckBox>
#include <QColor>
#include <QPushButton>

namespace velmora::test {
namespace {

// On the score report screen: ticks every event, checks the colours, prints the report from the
// preview into `pdf` and closes the screen.
void printScores(QWidget* form, ui::ScriptedPrompt& prompt, const QString& reportType, const QString& pdf)
{
    check(form->windowTitle() == u"Scores"_s, u"score screen caption "_s + form->windowTitle());
    auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
    // addScores stores the two events counted here, numbers 3 and 4. Another event that the score
    // screen lists would change this count for both walks that come through here.
    check(grid && grid->model()->rowCount() == 2, u"the score screen lists the two finals"_s);
    click(form, u"cmdSelectAll"_s);
    if (grid) {
        // The colour is read from the model's background role in row 0, so the check needs no
        // painting. Row 0 stands for the ticked rows, and select all has to come first.
        const QColor ticked = grid->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>();
        check(ticked == QColor(255, 255, 0), u"a ticked event is yellow: "_s + ticked.name());
    }
    // reportType is the object name of an option button: OptTeamIndiv0 gives the team rankings,
    // OptTeamIndiv1 the individual ones.
    click(form, reportType);
    printPreviewTo(pdf);
    // Queued, so that the callback that received the form returns before the report is made. With
    // form as the timer's context, the step is dropped if the form is destroyed first. prompt is
    // held by reference and must outlive the step.
    QTimer::singleShot(0, form, [form, &prompt] {
        click(form, u"cmdCreateReport"_s);
        check(prompt.texts().isEmpty(), u"the score report said nothing: "_s + prompt.texts().join(u'|'));
        auto* create = child<QPushButton>(form, u"cmdCreateReport"_s);
        // The ampersand marks the shortcut letter and is part of what text() returns, so the
        // comparison has to include it.
        check(create && create->text() == u"Create &Report"_s, u"the button reads Create Report again"_s);
        click(form, u"cmdClose"_s);
        check(!form->isVisible(), u"Close hides the score screen"_s);
    });
}

// The names registered here are the ones the tests below pass to run(), so the two must be changed
// together.
const WalkRegistration scoreWalks{
    // Reports, Scores: the team scores, one team a line.
    {u"teamscores"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The handler is set up before the menu command that brings up the form. The walks below
         // keep the same order.
         expect(u"frmRptScores"_s, [&prompt](QWidget* form) {
             printScores(form, prompt, u"OptTeamIndiv0"_s, outPath(u"teamscores.pdf"_s));
         });
         menu(window, u"mnuRptTeamScores"_s);
     }},
    // Run, Reports, Scores: the individual scores from the run screen.
    {u"runscores"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             // Nested because the score screen is reached from the run screen here: its handler
             // must be in place before the queued step triggers the Scores action.
             expect(u"frmRptScores"_s, [&prompt](QWidget* form) {
                 printScores(form, prompt, u"OptTeamIndiv1"_s, outPath(u"indivscores.pdf"_s));
             });
             QTimer::singleShot(0, run, [run] {
                 if (auto* scores = run->findChild<QAction*>(u"mnuRunTeamScoresRpt"_s))
                     scores->trigger();
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Age Criteria: refused until athlete ages are chosen; Standard A kept in the meet; the
    // report then has a block per age range that scores.
    {u"agescores"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptScores"_s, [&prompt](QWidget* form) {
             // This handler is set before either click on Age Criteria. The first click only
             // brings the refusal, so the handler waits for the second, made once athlete ages are
             // chosen.
             expect(u"frmRptScoreCriteria"_s, [](QWidget* dialog) {
                 check(dialog->windowTitle() == u"Age Criteria"_s, u"age criteria caption"_s);
                 auto* grid = child<QTableView>(dialog, u"TDBGridMultiAge"_s);
                 check(grid && grid->model()->index(0, 2).data().toString() == u"109"_s,
                       u"no stored ranges: the dialog opens with 0 to 109"_s);
                 click(dialog, u"cmdStdA"_s);
                 click(dialog, u"cmdOk"_s);
             });
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdAgeCriteria"_s);
                 check(prompt.texts() == QStringList{u"Age criteria not being used...select 'Use Athlete Age' first."_s},
                       u"Age Criteria asks for athlete ages first: "_s + prompt.texts().join(u'|'));
                 // Without this the refusal just checked would still be in the list, and the check
                 // after Create Report would fail.
                 prompt.clear();
                 click(form, u"optAgeCriteria1"_s);
                 click(form, u"cmdAgeCriteria"_s);
                 printPreviewTo(outPath(u"agescores.pdf"_s));
                 click(form, u"cmdSelectAll"_s);
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the age report said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptTeamScores"_s);
     }},
};

// The meet the walks score: two teams, a scored men's 100 m and a scored women's 100 m.
void addScores(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    // The row keys returned here become each athlete's Team_no below, which ties the points to a
    // team.
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 men = addEvent(file, {{"Event_no", 3}, {"Event_stat", "S"}, {"Score_event", true}});
    const qint64 women = addEvent(file, {{"Event_no", 4}, {"Event_gender", "F"}, {"Event_sex", "F"}, {"Event_stat", "S"},
                                         {"Score_event", true}});
    // Men: Hawks 10 + 6 = 16, Owls 8.5. Women: Owls 10, Hawks 8. By age, 11 and 12 fall in 11-12,
    // 14 in 13-14, and 15 and 16 in 15-16, so no man scores in 13-14 and no woman in 15-16. The
    // expected texts in both tests follow from these rows.
    const struct {
        qint64 event;
        const char* last;
        const char* sex;
        int age;
        qint64 team;
        double points;
    } scored[] = {{men, "Ames", "M", 12, hawks, 10},  {men, "Best", "M", 15, owls, 8.5}, {men, "Cole", "M", 16, hawks, 6},
                  {women, "Dunn", "F", 14, owls, 10}, {women, "Eads", "F", 11, hawks, 8}};
    // Every entrant is given place 1, so the expected totals rest on Ev_score and not on the
    // places.
    for (const auto& s : scored)
        addEntrant(file, s.event, QString::fromLatin1(s.last), {{"Ev_score", s.points}, {"Fin_place", 1}},
                   {{"Ath_Sex", s.sex}, {"Ath_age", s.age}, {"Team_no", s.team}});
}

TEST_F(EndToEnd, ScoresArePrintedFromTheReportsMenuAndTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    // Comes after the first run, which leaves the meet file that addScores opens, and before the
    // walks that report on it.
    addScores(meet());
    ASSERT_TRUE(run(u"teamscores"_s, dayFirstComma));
    const QString team = pdfText(QDir(out()).filePath(u"teamscores.pdf"_s));
    for (const char* expected : {"Team Rankings - Through Event 4", "Female Team Scores", "Male Team Scores"})
        EXPECT_TRUE(team.contains(QString::fromLatin1(expected))) << expected << '\n' << team.toStdString();
    // Only the men's block can match: Hawks have 16 there, but 8 and second place among the women.
    EXPECT_TRUE(team.contains(QRegularExpression(u"1\\s+Hawks\\s+16\\s+HAWK"_s))) << team.toStdString();
    // The run uses a decimal comma. Team scores show a fraction with two decimals, 8,50, but a
    // whole total as plain 16; the individual report below shows the same points as 8,5.
    EXPECT_TRUE(team.contains(QRegularExpression(u"2\\s+Owls\\s+8,50\\s+OWL"_s))) << team.toStdString();

    ASSERT_TRUE(run(u"runscores"_s, dayFirstComma));
    const QString individual = pdfText(QDir(out()).filePath(u"indivscores.pdf"_s));
    EXPECT_TRUE(individual.contains(u"Individual Rankings - Through Event 4"_s)) << individual.toStdString();
    EXPECT_TRUE(individual.contains(QRegularExpression(u"1\\s+Dunn, Pat\\s+Owls\\s+10"_s))) << individual.toStdString();
    // Best is second among the men, behind Ames with 10; Dunn above leads the women.
    EXPECT_TRUE(individual.contains(QRegularExpression(u"2\\s+Best, Pat\\s+Owls\\s+8,5"_s))) << individual.toStdString();
}

TEST_F(EndToEnd, AgeCriteriaAreKeptInTheMeetAndSplitTheScores)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addScores(meet());
    ASSERT_TRUE(run(u"agescores"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        QStringList ranges;
        for (const db::Row& r : file.select(u"SELECT Low_age, High_age FROM Agegroup"_s))
            ranges << r.text(u"Low_age"_s) + u'-' + r.text(u"High_age"_s);
        // The six ranges of Standard A run from 0 to 109 without a gap or overlap, in place of the
        // single range the dialog opened with.
        EXPECT_EQ(ranges.join(u' '), u"0-10 11-12 13-14 15-16 17-18 19-109"_s);
    }
    const QString text = pdfText(QDir(out()).filePath(u"agescores.pdf"_s));
    for (const char* expected : {"11-12 Female Team Scores", "11-12 Male Team Scores", "13-14 Female Team Scores",
                                 "15-16 Male Team Scores"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    // Shows that the scores were split: Ames alone gives Hawks 10 in the men's 11-12 block, while
    // Cole's 6 counts in 15-16. Unsplit, Hawks would show 16.
    EXPECT_TRUE(text.contains(QRegularExpression(u"1\\s+Hawks\\s+10\\s+HAWK"_s))) << text.toStdString();
}

} // namespace
} // namespace velmora::test
