// A Daktronics fixed-digit board as officials drive it from the run screen's Scoreboard Display:
// a heat's results beside the event's records, then the women's team scores.
#include "ScoreboardEndToEnd.h"

namespace velmora::test {
namespace {

const WalkRegistration daktronicsWalks{
    {u"daktronicsdisplay"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 expect(u"frmScbdCtrlF1"_s, [](QWidget* dialog) {
                     type(dialog, u"txtScbd_1"_s, u"1"_s); // event
                     type(dialog, u"txtScbd_4"_s, u"2"_s); // request 2, results
                     click(dialog, u"cmdOk"_s);
                     check(!dialog->isVisible(), u"the results are sent and the dialog hidden"_s);
                 });
                 QTest::keyClick(run, Qt::Key_F1, Qt::ControlModifier);
                 expect(u"frmScbdCtrlF1"_s, [](QWidget* dialog) {
                     type(dialog, u"txtScbd_4"_s, u"3"_s); // request 3, women's team scores
                     click(dialog, u"cmdOk"_s);
                 });
                 QTest::keyClick(run, Qt::Key_F1, Qt::ControlModifier);
                 waitForPeer();
                 check(prompt.texts().isEmpty(), u"the board's pages say nothing: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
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
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addMeetRow(file, u"Team"_s, {{"Team_no", 21}, {"Team_name", "Lakeside"}, {"Team_short", "Lakeside"}, {"Team_abbr", "LAK"}});
        const qint64 dash = addEvent(file);
        addEntrant(file, dash, u"Ames"_s,
                   {{"Fin_heat", 1}, {"Fin_lane", 3}, {"Fin_Time", 10.5}, {"Fin_course", "M"}, {"Fin_heatplace", 1}},
                   {{"Comp_no", 12}, {"Team_no", 21}});
        const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "Meet"}, {"tag_flag", "*"}});
        addMeetRow(file, u"RecordsbyEvent"_s, {{"tag_ptr", tag}, {"event_ptr", dash}, {"low_age", 0}, {"high_Age", 109},
                                               {"Record_Time", 10.12}, {"Record_Holder", "Quick Quinn"}});
        const qint64 women = addEvent(file, {{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "W"}});
        addEntrant(file, women, u"Cole"_s, {{"Fin_heat", 1}, {"Ev_score", 7.5}}, {{"Team_no", 21}, {"Ath_Sex", "F"}});
    }
    boardOnPort3(true, u"DAKF"_s);
    QProcess program;
    start(program, u"daktronicsdisplay"_s, dayFirstComma);
    // Lines of 33 characters in finish order (the board's setting), title, round, heat, the record
    // and its holder, the event number; the computer's decimal comma in the marks.
    const QString results = files::fromWindows1252(bytes(614));
    EXPECT_EQ(results.left(8), u"\r10220  "_s) << results.toStdString();
    EXPECT_EQ(results.mid(8, 33).toStdString(), " 3Ames      LAK    12    10,50  1");
    EXPECT_EQ(results.mid(8 + 33, 9 * 33).trimmed().toStdString(), "");
    EXPECT_EQ(results.mid(8 + 330, 32).toStdString(), "Men 100 Meter Dash  Finals     1");
    EXPECT_EQ(results.mid(8 + 362, 20).toStdString(), "Meet           10,12");
    EXPECT_EQ(results.mid(8 + 442, 40).trimmed().toStdString(), "Quick Quinn");
    EXPECT_EQ(results.right(4).toStdString(), "  1 ");
    const QString teams = files::fromWindows1252(bytes(284, 10000));
    EXPECT_EQ(teams.left(8), u"\r20320  "_s) << teams.toStdString();
    EXPECT_EQ(teams.mid(8, 35).toStdString(), "Women Team Rankings                ");
    EXPECT_EQ(teams.mid(43, 24).toStdString(), " 1Lakeside    LAK   7,50");
    peerDone();
    ASSERT_TRUE(finish(program, u"daktronicsdisplay"_s, dayFirstComma));
}

} // namespace
} // namespace velmora::test
