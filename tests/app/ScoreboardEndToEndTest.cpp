// The scoreboard as officials drive it: a generic board on a serial port (a pseudo-terminal the
// test plays), pages asked from the run screen's keys and from the board's console.
#include "ScoreboardEndToEnd.h"

namespace velmora::test {
namespace {

const WalkRegistration scoreboardWalks{
    // The run screen's Ctrl+F11 puts the shown heat's results on the board; the board's console
    // then asks for the start list itself.
    {u"scoreboardkeys"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 QTest::keyClick(run, Qt::Key_F11, Qt::ControlModifier);
                 QTest::keyClick(run, Qt::Key_F12, Qt::ControlModifier);
                 QTest::keyClick(run, Qt::Key_F10, Qt::ControlModifier);
                 waitForPeer();
                 check(prompt.texts().isEmpty(), u"the scoreboard pages say nothing: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Set-up chooses a generic board; the run screen opens its port, sets its paging and asks
    // for a heat's results with Ctrl+F1.
    {u"scoreboardsetup"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmSCBDVendor"_s, [](QWidget* dialog) {
             check(dialog->windowTitle() == u"Scoreboard Vendor"_s, u"vendor caption "_s + dialog->windowTitle());
             click(dialog, u"optScbd_6"_s);
             click(dialog, u"cmdOk"_s);
         });
         menu(window, u"mnuScoreboardVendor"_s);
         check(window.programSettings().ScoreboardKind == u"GEN"_s, u"the generic board is chosen"_s);
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 auto item = [run](const QString& name) {
                     auto* action = run->findChild<QAction*>(name);
                     check(action && action->isEnabled(), name + u" is enabled"_s);
                     if (action && action->isEnabled())
                         action->trigger();
                 };
                 auto* board = run->findChild<QAction*>(u"mnuInterfaceScbd"_s);
                 check(board && board->text() == u"&Scoreboard - Generic"_s,
                       u"the menu names the board: "_s + (board ? board->text() : QString()));
                 expect(u"frmTimerOpenPort"_s, [](QWidget* dialog) {
                     type(dialog, u"txtPort_1"_s, u"3"_s);
                     click(dialog, u"cmdOk"_s);
                 });
                 item(u"mnuIntScbdOpenPort"_s);
                 expect(u"frmScbdCustomize"_s, [](QWidget* dialog) {
                     check(dialog->windowTitle() == u"Customize Scoreboard Output"_s, u"layout caption"_s);
                     type(dialog, u"txtScbd_4"_s, u"5"_s);
                     click(dialog, u"cmdOk"_s);
                 });
                 item(u"mnuIntScbdCustomize"_s);
                 expect(u"frmScbdCtrlF1"_s, [](QWidget* dialog) {
                     check(dialog->windowTitle() == u"Scoreboard Display"_s, u"display caption"_s);
                     type(dialog, u"txtScbd_1"_s, u"1"_s);
                     type(dialog, u"txtScbd_4"_s, u"2"_s);
                     click(dialog, u"cmdOk"_s);
                     check(!dialog->isVisible(), u"the request is sent and the dialog hidden"_s);
                 });
                 QTest::keyClick(run, Qt::Key_F1, Qt::ControlModifier);
                 waitForPeer();
                 check(prompt.texts().isEmpty(), u"the scoreboard set-up says nothing: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // A report user's Ctrl+F1 is refused.
    {u"scoreboardreportuser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsReportUser(window);
         QTest::keyClick(&window, Qt::Key_F1, Qt::ControlModifier);
         check(prompt.lastText() == u"Access denied to Report Only Users."_s, u"refused: "_s + prompt.lastText());
     }},
};

TEST_F(ScoreboardEndToEnd, TheRunScreenAndTheConsolePutPagesOnAGenericBoard)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file);
        addEntrant(file, dash, u"AMES"_s, {{"Fin_heat", 1}, {"Fin_lane", 3}}, {{"Comp_no", 12}});
        addEntrant(file, dash, u"BEST"_s, {{"Fin_heat", 1}, {"Fin_lane", 2}}, {{"Comp_no", 14}});
    }
    boardOnPort3();
    QProcess program;
    start(program, u"scoreboardkeys"_s, dayFirstComma);
    // Ctrl+F11: heat 1's results; an 80 x 128 board in 7x5 shows 8 result lines of 21 characters.
    // Ctrl+F12 and Ctrl+F10 follow: the round's complete results and the heat's start list.
    const QString results = frame();
    EXPECT_EQ(results.size(), 1020) << results.toStdString();
    EXPECT_EQ(results.left(12), u"\x01REP\x02" "16 3 42"_s) << results.toStdString();
    EXPECT_TRUE(results.mid(20, 100).startsWith(u"Men 100 Meter Dash"_s)) << results.toStdString();
    EXPECT_EQ(results.mid(120, 100).trimmed().toStdString(), "S 1 Results Finals"); // shortened below 24 characters
    EXPECT_TRUE(results.mid(220, 100).startsWith(u"  -#     12 Ames"_s)) << results.toStdString();
    EXPECT_TRUE(results.mid(320, 100).startsWith(u"  -#     14 Best"_s)) << results.toStdString();
    // Nobody placed yet: the complete results hold the titles alone.
    const QString complete = frame(10000);
    EXPECT_EQ(complete.mid(120, 100).trimmed().toStdString(), "Complete Results Finals");
    EXPECT_TRUE(complete.mid(220).trimmed().isEmpty()) << complete.toStdString();
    const QString lanes = frame(10000);
    EXPECT_EQ(lanes.left(12), u"\x01REP\x02" "16 3 41"_s) << lanes.toStdString();
    EXPECT_TRUE(lanes.mid(220, 100).startsWith(u"  2#     14 Best"_s)) << lanes.toStdString();

    // The console asks for the start list of event 1, heat 1: in lane order.
    board->send("\x01REQ\x02" "1  1 1 01\x04");
    const QString startList = frame(10000);
    EXPECT_EQ(startList.left(12), u"\x01REP\x02" "16 3 41"_s) << startList.toStdString();
    EXPECT_EQ(startList.mid(120, 100).trimmed().toStdString(), "Section 1 Finals");
    EXPECT_TRUE(startList.mid(220, 100).startsWith(u"  2#     14 Best"_s)) << startList.toStdString();
    EXPECT_TRUE(startList.mid(320, 100).startsWith(u"  3#     12 Ames"_s)) << startList.toStdString();
    peerDone();
    ASSERT_TRUE(finish(program, u"scoreboardkeys"_s, dayFirstComma));
}

TEST_F(ScoreboardEndToEnd, SetUpChoosesTheBoardAndCtrlF1PutsAPageOnIt)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEntrant(file, addEvent(file), u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 3}, {"Fin_Time", 10.5},
                                                      {"Fin_course", "M"}, {"Fin_heatplace", 1}}, {{"Comp_no", 12}});
    }
    boardOnPort3(false);
    QProcess program;
    start(program, u"scoreboardsetup"_s, monthFirst);
    const QString results = frame();
    EXPECT_EQ(results.left(12), u"\x01REP\x02" "16 3 42"_s) << results.toStdString();
    EXPECT_EQ(results.mid(120, 100).trimmed().toStdString(), "S 1 Results Finals");
    // The place, the number and name, the time, and the generic board's first name after them.
    EXPECT_EQ(results.mid(220, 100).trimmed().toStdString(), "1#     12 Ames                        10.50     Pat");
    EXPECT_EQ(results.size(), 1020);
    peerDone();
    ASSERT_TRUE(finish(program, u"scoreboardsetup"_s, monthFirst));
    QStringList lines;
    ASSERT_TRUE(files::readLines(QDir(programFolder()).filePath(u"zorvsys.mem"_s), &lines));
    using L = database::SettingsLine::Line;
    EXPECT_EQ(lines.value(L::ScoreboardKind), u"GEN"_s);
    EXPECT_EQ(lines.value(L::ScoreboardPort), u"3"_s);
    EXPECT_EQ(lines.value(L::ScoreboardCycleDelay), u"5"_s);

    ASSERT_TRUE(run(u"scoreboardreportuser"_s, monthFirst));
}

} // namespace
} // namespace velmora::test
