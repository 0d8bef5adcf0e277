// A Daktronics fixed-digit board as officials drive it from the run screen's Scoreboard Display:
// a heat's results beside the event's records, then the women's team scores.
#include "ScoreboardEndToEnd.h"

namespace velmora::test {
namespace {

// Scoreboard Display (Ctrl+F1) asked for the women's team scores; once the board's peer has them,
// the run screen is closed.
void womensTeamScoresThenClose(QWidget* run, ui::ScriptedPrompt& prompt)
{
    // The answer to the dialog is registered before the key press that opens it. Both walks end
    // through this function, so both test bodies read the same request 3 last.
    expect(u"frmScbdCtrlF1"_s, [](QWidget* dialog) {
        type(dialog, u"txtScbd_4"_s, u"3"_s); // request 3, women's team scores
        click(dialog, u"cmdOk"_s);
    });
    QTest::keyClick(run, Qt::Key_F1, Qt::ControlModifier);
    waitForPeer();
    // The prompt is not cleared beforehand, so a message from an earlier step of the walk, such as
    // sending the results, fails here too.
    check(prompt.texts().isEmpty(), u"the board's pages say nothing: "_s + prompt.texts().join(u'|'));
    closeRun(run);
}

// Each walk is registered under the name its test passes to start and finish. The walk drives the
// program's screens while the test body, in its own process, reads what arrives at the board.
const WalkRegistration daktronicsWalks{
    {u"daktronicsdisplay"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             // The zero timer puts these steps off until this handler has returned to the event
             // loop. With run as the context object, Qt drops them if the screen is destroyed
             // first.
             QTimer::singleShot(0, run, [run, &prompt] {
                 expect(u"frmScbdCtrlF1"_s, [](QWidget* dialog) {
                     type(dialog, u"txtScbd_1"_s, u"1"_s); // event
                     type(dialog, u"txtScbd_4"_s, u"2"_s); // request 2, results
                     click(dialog, u"cmdOk"_s);
                     // This is checked straight after the click: the same dialog is asked for
                     // again by the next Ctrl+F1, with another request.
                     check(!dialog->isVisible(), u"the results are sent and the dialog hidden"_s);
                 });
                 QTest::keyClick(run, Qt::Key_F1, Qt::ControlModifier);
                 womensTeamScoresThenClose(run, prompt);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // A dual meet: the run screen's team-score panel as it opens, then the women's team scores
    // on the board.
    {u"daktronicsdualscores"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 auto* grid = child<QTableView>(run, u"TDBGridTeamScores"_s);
                 check(grid && grid->isVisibleTo(run), u"a dual meet shows its team-score panel"_s);
                 QStringList panel;
                 // The loop tests grid again, so a missing panel yields an empty text and not a
                 // null dereference.
                 for (int r = 0; grid && r < grid->model()->rowCount(); ++r) {
                     QStringList cells;
                     for (int c = 0; c <= 4; ++c)
                         cells << grid->model()->index(r, c).data().toString();
                     panel << cells.join(u'|');
                 }
                 // Cells are joined by | and rows by /, so this text also proves that there is
                 // exactly one row, the women's pairing.
                 check(panel.join(u'/') == u"Female|Lakeside|6|Hilltop|3"_s, u"the panel: "_s + panel.join(u'/'));
                 womensTeamScoresThenClose(run, prompt);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

class DaktronicsEndToEnd : public ScoreboardEndToEnd {};

TEST_F(DaktronicsEndToEnd, ScoreboardDisplayPutsResultsWithRecordsAndTheWomensTeamScoresOnAFixedDigitBoard)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        // The exclusive open lives in a block of its own, so that it has ended before the program
        // started below opens the same meet.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addMeetRow(file, u"Team"_s, {{"Team_no", 21}, {"Team_name", "Lakeside"}, {"Team_short", "Lakeside"}, {"Team_abbr", "LAK"}});
        const qint64 dash = addEvent(file);
        addEntrant(file, dash, u"Ames"_s,
                   {{"Fin_heat", 1}, {"Fin_lane", 3}, {"Fin_Time", 10.5}, {"Fin_course", "M"}, {"Fin_heatplace", 1}},
                   {{"Comp_no", 12}, {"Team_no", 21}});
        // The tag's key ties the record to its label: the board's record line begins with this
        // tag_name, Meet.
        const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "Meet"}, {"tag_flag", "*"}});
        addMeetRow(file, u"RecordsbyEvent"_s, {{"tag_ptr", tag}, {"event_ptr", dash}, {"low_age", 0}, {"high_Age", 109},
                                               {"Record_Time", 10.12}, {"Record_Holder", "Quick Quinn"}});
        const qint64 women = addEvent(file, {{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "W"}});
        // Cole has points but no time or place. Outside a dual meet the stored points are what the
        // board ranks by, so 7.5 comes out as 7,50.
        addEntrant(file, women, u"Cole"_s, {{"Fin_heat", 1}, {"Ev_score", 7.5}}, {{"Team_no", 21}, {"Ath_Sex", "F"}});
    }
    boardOnPort3(true, u"DAKF"_s);
    QProcess program;
    // The program is left running here, so that its pages can be read while the walk goes on;
    // finish collects it at the end.
    start(program, u"daktronicsdisplay"_s, dayFirstComma);
    // Lines of 33 characters in finish order (the board's setting), title, round, heat, the record
    // and its holder, the event number; the computer's decimal comma in the marks.
    const QString results = files::fromWindows1252(bytes(614));
    // Windows-1252 has one byte a character, so positions in the text are positions in the bytes
    // sent. The digit after the carriage return is 1 for the walk's first request and 2 for its
    // second; the request number, here 2, stands two places further on.
    EXPECT_EQ(results.left(8), u"\r10220  "_s) << results.toStdString();
    // Lane 3, name, team, competitor number 12, time and place 1 make up the 33 characters.
    EXPECT_EQ(results.mid(8, 33).toStdString(), " 3Ames      LAK    12    10,50  1");
    // One entrant fills the first of ten lines. The other nine must still be sent, as blanks,
    // since the title is looked for at 10 x 33 = 330.
    EXPECT_EQ(results.mid(8 + 33, 9 * 33).trimmed().toStdString(), "");
    EXPECT_EQ(results.mid(8 + 330, 32).toStdString(), "Men 100 Meter Dash  Finals     1");
    EXPECT_EQ(results.mid(8 + 362, 20).toStdString(), "Meet           10,12");
    EXPECT_EQ(results.mid(8 + 442, 40).trimmed().toStdString(), "Quick Quinn");
    EXPECT_EQ(results.right(4).toStdString(), "  1 ");
    const QString teams = files::fromWindows1252(bytes(284, 10000));
    EXPECT_EQ(teams.left(8), u"\r20320  "_s) << teams.toStdString();
    EXPECT_EQ(teams.mid(8, 35).toStdString(), "Women Team Rankings                ");
    // The title takes 35 characters after the 8 of the header, so the first team starts at 43. A
    // team takes 24 characters.
    EXPECT_EQ(teams.mid(43, 24).toStdString(), " 1Lakeside    LAK   7,50");
    // Called once both pages are read: the walk holds the run screen open in waitForPeer until
    // then, so finish has to come after it.
    peerDone();
    ASSERT_TRUE(finish(program, u"daktronicsdisplay"_s, dayFirstComma));
}

// In a dual meet the board's women's team scores are the pairing's, as the run screen's panel
// shows them: not the points stored with the entries (20 for Lakeside, 10 for Hilltop).
TEST_F(DaktronicsEndToEnd, ADualMeetsBoardShowsTheTeamScoresOfTheRunScreensPanel)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET meet_meetstyle = 2"_s);
        // The meet's own scoring rows go, so that only the 5, 3 and 1 points added below can
        // count.
        file.execute(u"DELETE FROM Scoring"_s);
        for (int place = 1; place <= 3; ++place)
            for (const char* sex : {"M", "F"})
                addMeetRow(file, u"Scoring"_s, {{"score_divno", 0}, {"score_sex", sex}, {"score_place", place},
                                                {"ind_score", place == 1 ? 5 : place == 2 ? 3 : 1}, {"rel_score", 0}});
        addMeetRow(file, u"Team"_s, {{"Team_no", 21}, {"Team_name", "Lakeside"}, {"Team_short", "Lakeside"}, {"Team_abbr", "LAK"}});
        addMeetRow(file, u"Team"_s, {{"Team_no", 22}, {"Team_name", "Hilltop"}, {"Team_short", "Hilltop"}, {"Team_abbr", "HIL"}});
        // The panel and the expected text follow this pairing: Lakeside (21) first, Hilltop (22)
        // second.
        addMeetRow(file, u"Dualteams"_s, {{"team_gender", "F"}, {"ateam_no", 21}, {"bteam_no", 22}});
        const qint64 women = addEvent(file, {{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "W"},
                                             {"Event_stat", "S"}, {"Score_event", true}});
        // The stored points differ from the scoring table's on purpose of the check: by place
        // Lakeside gets 5 + 1 = 6 and Hilltop 3, while the stored points would give 12 + 8 = 20
        // and 10.
        const struct {
            const char* last;
            int team, place;
            double points;
        } runners[] = {{"Cole", 21, 1, 12}, {"Dunn", 22, 2, 10}, {"Eyre", 21, 3, 8}};
        // The place also serves as the lane and sets the time (13.0, 14.0, 15.0), so times and
        // places agree on the finish order.
        for (const auto& r : runners)
            addEntrant(file, women, QString::fromLatin1(r.last),
                       {{"Fin_heat", 1}, {"Fin_lane", r.place}, {"Fin_place", r.place}, {"Fin_Time", 12.0 + r.place},
                        {"Ev_score", r.points}},
                       {{"Team_no", r.team}, {"Ath_Sex", "F"}});
    }
    boardOnPort3(true, u"DAKF"_s);
    QProcess program;
    start(program, u"daktronicsdualscores"_s, dayFirstComma);
    const QString teams = files::fromWindows1252(bytes(284));
    // Here the team scores are the walk's first request, hence 1 after the carriage return where
    // the other test has 2.
    EXPECT_EQ(teams.left(8), u"\r10320  "_s) << teams.toStdString();
    // Two teams of 24 characters follow each other with nothing between them; the panel's 6 and 3
    // appear with two decimals and the decimal comma.
    EXPECT_EQ(teams.mid(43, 48).toStdString(), " 1Lakeside    LAK   6,00 2Hilltop     HIL   3,00");
    peerDone();
    ASSERT_TRUE(finish(program, u"daktronicsdualscores"_s, dayFirstComma));
}

} // namespace
} // namespace velmora::test
