// A road race of 2,000 runners as a new official works it through the cross-country module:
// its finish times typed with Enter and the arrow keys, its ranks matched with the few times
// taken, its lists and team scores, and Update, after which the run screen, Score Event and the
// live site have the race at once; an Update killed part way leaves no lock another user meets.
#include "EndToEndSupport.h"

#include "run/RunEventList.h"
#include "run/screens/frmRun.h"
#include "support/PdfText.h"

#include <QSettings>

#include <csignal>
#include <unistd.h>

namespace velmora::test {
namespace {

// The run screen's row of the race: its status word and its count of heats.
QString raceRow(QWidget* run)
{
    auto* screen = qobject_cast<run::frmRun*>(run);
    if (!screen)
        return {};
    const common::GridArray& list = screen->RunEventListArray();
    return list.text(1, run::RunListColumn::StatusWord) + u'/' + list.text(1, run::RunListColumn::HeatCount).trimmed();
}

// The k-th finish time typed: 30 minutes and 2.5 s for each finisher before ("30:02.5").
QString typedTime(int k)
{
    const int tenths = 18000 + 25 * k;
    return u"%1:%2.%3"_s.arg(tenths / 600).arg(tenths / 10 % 60, 2, 10, QLatin1Char('0')).arg(tenths % 10);
}

// The row (from 1) of the grid's current cell, and whether a cell is open for typing there.
int currentGridRow(QTableView* grid)
{
    return grid && grid->currentIndex().isValid() ? grid->currentIndex().row() + 1 : 0;
}
bool typingInGrid(QTableView* grid)
{
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && grid && grid->isAncestorOf(editor);
}

const WalkRegistration roadRaceWalks{
    // 400 times typed into Enter Times as officials type them, each ended with Enter, into the
    // cell that is open where they type; then the arrows, one row a press.
    {u"roadtyped"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inModule(window, [&prompt](QWidget* module) {
             expectEnterTimes([](QWidget* times, QTableView* grid) {
                 for (int k = 1; k <= 400; ++k) {
                     auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                     check(editor != nullptr, u"a cell is open for time "_s + QString::number(k));
                     if (!editor)
                         return;
                     QTest::keyClicks(editor, typedTime(k));
                     QTest::keyClick(editor, Qt::Key_Return);
                     settle();
                 }
                 check(grid->model()->rowCount() > 400, u"the list grew past 400 rows: "_s
                                                            + QString::number(grid->model()->rowCount()));
                 check(currentGridRow(grid) == 401, u"the cursor waits on row 401, not "_s
                                                        + QString::number(currentGridRow(grid)));
                 QStringList wrong;
                 for (int k = 1; k <= 400; ++k) {
                     const QString shown = grid->model()->index(k - 1, 3).data().toString().trimmed();
                     if (shown != typedTime(k) + u'0')
                         wrong << QString::number(k) + u':' + shown;
                 }
                 check(wrong.isEmpty(), u"each time in its own row: "_s + wrong.mid(0, 10).join(u' '));

                 // The arrows: each press moves one row, the cell open for typing there.
                 clickGridCell(grid, 9, 3);
                 settle();
                 QStringList rows;
                 for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
                     if (QWidget* focus = QApplication::focusWidget())
                         QTest::keyClick(focus, key);
                     settle();
                     rows << QString::number(currentGridRow(grid)) + (typingInGrid(grid) ? u"*"_s : u""_s);
                 }
                 check(rows.join(u' ') == u"11* 12* 13* 12*"_s, u"the arrows went to rows "_s + rows.join(u' '));
                 check(grid->model()->index(10, 3).data().toString().trimmed() == typedTime(11) + u'0',
                       u"passing over a time leaves it as it was"_s);
                 click(times, u"cmdSave"_s);
                 click(times, u"cmdClose"_s);
             });
             trigger(module, u"mnuTimes"_s);
             check(prompt.texts().isEmpty(), u"typing times said nothing: "_s + prompt.texts().join(u'|'));
             trigger(module, u"mnuClose"_s);
         });
     }},
    // 1,000 ranks matched with the 160 times taken, then the race's list and its scored list.
    {u"roadmatched"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inModule(window, [&prompt](QWidget* module) {
             expect(u"frmCCTime"_s, [](QWidget* times) {
                 QTimer::singleShot(0, times, [times] {
                     auto* grid = child<QTableView>(times, u"TDBGridRanks"_s);
                     check(grid && grid->model()->rowCount() >= 1000, u"the match lists the 1,000 finishers"_s);
                     click(times, u"cmdSave"_s);
                     click(times, u"cmdClose"_s);
                 });
             });
             trigger(module, u"mnuMatch"_s);
             // Told as the match opens and again as the saved match is shown.
             check(!prompt.texts().isEmpty()
                       && prompt.texts().filter(u"840 competitors have no time."_s).size() == prompt.texts().size(),
                   u"the match says who has no time: "_s + prompt.texts().join(u'|'));
             prompt.clear();
             printPreviewTo(outPath(u"road-list.pdf"_s));
             trigger(module, u"mnuList"_s);
             printPreviewTo(outPath(u"road-scores.pdf"_s));
             trigger(module, u"mnuListandScore"_s);
             check(prompt.texts().isEmpty(), u"the lists said nothing: "_s + prompt.texts().join(u'|'));
             trigger(module, u"mnuClose"_s);
         });
     }},
    // Update of the timed race from the run screen, then Score Event at once.
    {u"roadupdate"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 check(raceRow(run) == u"Un-Seeded/0"_s, u"before Update the race is "_s + raceRow(run));
                 updateFromRunScreen(run, prompt);
                 check(raceRow(run) == u"Done/200"_s, u"after Update the race is "_s + raceRow(run));
                 prompt.clear();
                 printPreviewTo(outPath(u"road-scored.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 check(prompt.texts().filter(u"Scoring may not be complete"_s).isEmpty(),
                       u"Score Event says: "_s + prompt.texts().join(u'|'));
                 // F10 sends the scored race to the live site, typed where the run screen has the
                 // keyboard once it is the active window again.
                 prompt.clear();
                 typeOnRunScreen(run, Qt::Key_F10);
                 check(prompt.texts().filter(u"Scoring may not be complete"_s).isEmpty(),
                       u"F10 says: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Run 1 starts Update; the test kills the program once the race is locked for the copy.
    {u"roadkilled"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsRun1(window);
         inModule(window, [&prompt](QWidget* module) {
             prompt.queueAnswer(ui::Answer::Yes);
             std::cout << "updating" << std::endl;
             trigger(module, u"mnuUpdate"_s);
             failures() << u"the Update ended before it could be killed: "_s + prompt.texts().join(u'|');
             trigger(module, u"mnuClose"_s);
         });
     }},
    // The administrator's Update after the killed one: copied, nothing in its way.
    {u"roadafterkill"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inModule(window, [&prompt](QWidget* module) {
             prompt.queueAnswer(ui::Answer::Yes);
             trigger(module, u"mnuUpdate"_s);
             auto* done = child<QLabel>(module, u"lblUpdated"_s);
             check(done && done->text().startsWith(u"Update done: 12000 runners"_s),
                   u"the Update is done: "_s + (done ? done->text() : QString()) + u" | "_s + prompt.texts().join(u'|'));
             check(prompt.texts().filter(u"locked"_s).isEmpty(), u"no lock in the way: "_s + prompt.texts().join(u'|'));
             trigger(module, u"mnuClose"_s);
         });
     }},
};

// The men's 10 km road race, event 1 (or `eventNo`), of `runners` runners numbered from 1 in ten
// clubs, each entered in it (unseeded, as a new official enters them); `ranked` of them in chute
// 1's finish order, and `timed` times of chute 1 (1800 s plus one a finisher).
qint64 addRoadRace(const QString& path, int runners, int ranked, int timed, int eventNo = 1)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    file.execute(u"UPDATE Meet SET check_times = 0, xccminimum_onteam = 5, xccmaxscorers_perteam = 7, "
                 u"xccnumberdisplacers_perteam = 0"_s);
    qint64 clubs[10] = {};
    for (int t = 0; t < 10; ++t)
        clubs[t] = addMeetRow(file, u"Team"_s, {{"Team_name", u"Club "_s + QChar(u'A' + t)},
                                               {"Team_abbr", u"CL"_s + QChar(u'A' + t)}});
    const qint64 race = addEvent(file, {{"Event_no", eventNo}, {"Event_stroke", "C"}, {"Event_dist", 10000.0},
                                        {"Event_Type", "R"}, {"Event_stat", "U"}, {"Num_prelanes", 10}});
    for (int n = 1; n <= runners; ++n) {
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Run"_s + QString::number(n)},
                                                             {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Comp_no", n},
                                                             {"Team_no", clubs[n % 10]}});
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", race}, {"Ath_no", athNo}});
        if (n <= ranked)
            addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "M"},
                                          {"Team_no", clubs[n % 10]}, {"Chute_no", 1}, {"Chute_rank", n},
                                          {"Fin_place", n}, {"Fin_Time", n <= timed ? 1800.0 + n : 0.0}});
        if (n <= timed)
            addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", n},
                                          {"Fin_Time", 1800.0 + n}});
    }
    transaction.commit();
    return race;
}

struct RaceLock {
    bool locked;
    QString list;
};
RaceLock raceLock(const QString& path, qint64 race)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const auto row = file.selectFirst(u"SELECT Is_locked, Locked_list FROM Event WHERE Event_ptr = ?"_s, {race});
    return {row && row->toBool(u"Is_locked"_s), row ? row->text(u"Locked_list"_s).trimmed() : QString()};
}

TEST_F(EndToEnd, FourHundredTimesTypedWithEnterLandInFourHundredRowsAndTheArrowsMoveARowAPress)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const qint64 race = addRoadRace(meet(), 10, 0, 0);
    ASSERT_TRUE(run(u"roadtyped"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> saved =
        file.select(u"SELECT Chute_rank, Fin_Time FROM CCtime WHERE Event_ptr = ? AND Chute_no = 1 ORDER BY Chute_rank"_s,
                    {race});
    ASSERT_EQ(saved.size(), 400u);
    for (int k = 1; k <= 400; ++k) {
        EXPECT_EQ(saved[size_t(k - 1)].toLong(u"Chute_rank"_s), k);
        EXPECT_NEAR(saved[size_t(k - 1)].toDouble(u"Fin_Time"_s), 1800 + 2.5 * k, 0.01) << k;
    }
}

TEST_F(EndToEnd, ThousandRanksMatchedWithHundredSixtyTimesListTheTimedAndSayHowManyAreLeftOut)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRoadRace(meet(), 1000, 1000, 160);
    ASSERT_TRUE(run(u"roadmatched"_s, monthFirst));
    const QString list = pdfText(QDir(out()).filePath(u"road-list.pdf"_s));
    const QString scores = pdfText(QDir(out()).filePath(u"road-scores.pdf"_s));
    for (const QString* text : {&list, &scores}) {
        EXPECT_TRUE(text->contains(u"Run160, Pat"_s)) << text->toStdString();
        EXPECT_FALSE(text->contains(u"Run161, Pat"_s)) << "an untimed runner is not listed";
    }
    EXPECT_TRUE(list.contains(u"Not listed: 840 finishers without a time."_s)) << list.toStdString();
    EXPECT_TRUE(scores.contains(u"Not listed or scored: 840 finishers without a time."_s)) << scores.toStdString();
}

TEST_F(LiveSiteEndToEnd, AfterUpdateTheRunScreenScoresAndSendsTheRaceAtOnce)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRoadRace(meet(), 2000, 2000, 2000);
    ASSERT_NO_FATAL_FAILURE(useSite());
    {
        // The test's site offers no TLS: plain FTP is ticked for it, as the program keeps it.
        QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
        ini.setValue(u"ftp/PlainFtpSites"_s, QStringList{server.address()});
    }
    ASSERT_TRUE(runServing(u"roadupdate"_s));
    // F10 sends the race's team scores page: its team-score section, no runner's row.
    const QStringList sent = server.files.keys();
    const QByteArray teams = server.files.value(u".\\260305F001R.htm"_s);
    EXPECT_TRUE(teams.contains("Event 1  Men 10k") && teams.contains("Team Scores"))
        << "the live site has the race's team scores: " << sent.join(u' ').toStdString() << "\n"
        << server.commands.join(u'|').toStdString() << "\n" << teams.toStdString();
    EXPECT_FALSE(teams.contains("Run1, Pat")) << teams.toStdString();
}

TEST_F(EndToEnd, AnUpdateKilledPartWayLeavesNoLockForAnotherUsersUpdate)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    // The race is event 2: the run screen stands on the men's 100 m, so the race's lock is the
    // Update's alone. Large enough for the copy to be caught part way.
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEvent(file);
    }
    const qint64 race = addRoadRace(meet(), 12000, 12000, 12000, 2);
    openMethod = u"1"_s;
    QProcess killed;
    start(killed, u"roadkilled"_s, monthFirst);
    QByteArray output;
    bool lockSeen = false;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains("updating") && killed.state() != QProcess::NotRunning && waited.elapsed() < 90000) {
        killed.waitForReadyRead(20);
        output += killed.readAllStandardOutput();
    }
    if (output.contains("updating")) {
        db::Database watch = db::Database::open(meet(), db::OpenMode::ReadOnly);
        while (killed.state() != QProcess::NotRunning && waited.elapsed() < 90000) {
            const auto row = watch.selectFirst(u"SELECT Is_locked FROM Event WHERE Event_ptr = ?"_s, {race});
            if (row && row->toBool(u"Is_locked"_s)) {
                lockSeen = true;
                ::kill(pid_t(killed.processId()), SIGKILL);
                break;
            }
        }
    }
    killed.waitForFinished(60000);
    output += killed.readAllStandardOutput() + killed.readAllStandardError();
    ASSERT_TRUE(lockSeen) << output.toStdString();
    ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << output.toStdString();
    EXPECT_TRUE(raceLock(meet(), race).locked) << "the killed run left its lock behind";

    ASSERT_TRUE(run(u"roadafterkill"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
    const auto event = file.selectFirst(u"SELECT Event_stat FROM Event WHERE Event_ptr = ?"_s, {race});
    EXPECT_EQ(event->text(u"Event_stat"_s), u"A"_s);
    const auto heats = file.selectFirst(u"SELECT count(*) AS n, max(Fin_heat) AS heats FROM Entry WHERE Event_ptr = ?"_s,
                                        {race});
    EXPECT_EQ(heats->toLong(u"n"_s), 12000);
    EXPECT_EQ(heats->toLong(u"heats"_s), 1200);
    file.close();
    EXPECT_FALSE(raceLock(meet(), race).locked) << "the race is free once the program has ended";
}

} // namespace
} // namespace velmora::test
