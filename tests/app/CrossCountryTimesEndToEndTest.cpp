// The finish times of a cross-country race as its officials take them: the button timer sends
// its download, the chute's times are read from it and saved, matched with the finish order,
// merged over the chutes, listed, and the race copied into the meet by Update. Select times are
// typed, the chute's ranks and matched times listed, and the race saved as a flat page.
#include "EndToEndSupport.h"

#include "../devices/Pty.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QPushButton>

namespace velmora::test {
namespace {

// Lives in the unnamed namespace, so a helper of the same name in another test file does not clash
// with it when both are linked into one program.
void command(QWidget* window, const QString& name)
{
    auto* action = window->findChild<QAction*>(name);
    check(action && action->isEnabled(), u"menu command "_s + name + u" is there and enabled"_s);
    if (action && action->isEnabled())
        action->trigger();
}

// A cell of the time grid (row and column from 0).
QString timeCell(QWidget* times, int row, int column)
{
    // The walks below use column 1 for the place, 2 for the competitor number, 3 for the time and
    // 4 for the runner's name. A missing grid gives an empty text, the same as an empty cell, so a
    // comparison with an expected text fails instead of crashing.
    auto* grid = child<QTableView>(times, u"TDBGridRanks"_s);
    return grid ? grid->model()->index(row, column).data().toString() : QString();
}

// While a list prints, its window says so: the module in its top panel with the options hidden,
// the rank and time windows on their List button in dark red.
void checkModuleBusy(QWidget* module, bool busy)
{
    // At rest the panel holds a single space, not an empty text, and the comparison is exact.
    auto* top = child<QLabel>(module, u"vsTop"_s);
    check(top && top->text() == (busy ? u"Creating Report Please Wait..."_s : u" "_s),
          u"the module's top panel while busy="_s + QString::number(busy) + u": "_s + (top ? top->text() : QString()));
    // isVisible() is true only if the parents are shown too, so the check for the idle state needs
    // the module's window to be on screen.
    for (const char* name : {"chkMultipleChutes", "chkAverageMile", "chkRoundUpToSeconds", "chkIncludeCompno"}) {
        auto* box = child<QCheckBox>(module, QString::fromLatin1(name));
        check(box && box->isVisible() == !busy, QString::fromLatin1(name) + u" shown while not busy only"_s);
    }
}
void checkListButtonBusy(QWidget* window, bool busy)
{
    auto* list = child<QPushButton>(window, u"cmdList"_s);
    if (!list)
        return;
    // text() returns the label with its mnemonic, so the ampersand belongs to the expected value.
    check(list->text() == (busy ? u"Creating Report Please Wait..."_s : u"&List"_s),
          window->objectName() + u"'s List button: "_s + list->text());
    // Comparing the colour test with busy covers both directions: the button must be dark red
    // while printing and must have lost that colour afterwards.
    check((list->palette().color(QPalette::ButtonText) == QColor(128, 0, 0)) == busy,
          window->objectName() + u"'s List button is dark red only while busy"_s);
}

// The women's 5 km cross-country race, event 5, and its finish order in chute 1.
qint64 addRace(const QString& meetFile)
{
    // The handle is local, so it is gone before the caller starts the program on the same meet
    // file.
    db::Database file = db::Database::open(meetFile, db::OpenMode::Exclusive);
    const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Lakeside"}, {"Team_abbr", "LAK"}});
    const qint64 race = addEvent(file, {{"Event_no", 5}, {"Event_sex", "F"}, {"Event_gender", "F"},
                                        {"Event_stroke", "C"}, {"Event_dist", 5000.0}, {"Event_Type", "C"},
                                        {"Event_stat", "U"}, {"Num_prelanes", 10}});
    // Ames, Bond and Chen get the numbers 21, 22 and 23 and the ranks 1, 2 and 3. No CCtime rows
    // are written here, because each test brings in its times in its own way.
    int number = 21, rank = 0;
    for (const char* last : {"Ames", "Bond", "Chen"}) {
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", last}, {"First_name", "Ann"}, {"Ath_Sex", "F"},
                                                           {"Comp_no", number++}, {"Team_no", team}});
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "F"}, {"Team_no", team},
                                      {"Chute_no", 1}, {"Chute_rank", ++rank}});
    }
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    return race;
}

// The nine finish times an official types into Enter Times, each ended with Enter.
const QStringList typedTimes{u"18:05.2"_s, u"18:07.4"_s, u"18:09.9"_s, u"18:12.0"_s, u"18:15.3"_s,
                             u"18:20.1"_s, u"18:24.8"_s, u"18:30.0"_s, u"18:41.6"_s};

// The time window serves several commands: Times, Select Times, Match and Merge all open
// frmCCTime. Each command therefore gets its own handler, registered directly before it, and
// moving one of them would run the wrong checks on a window.
const WalkRegistration crossCountryTimeWalks{
    // Times typed as officials type them: into the first time cell, one after the other, each
    // ended with Enter. The editor that opens on each row takes every key typed.
    {u"crosstyped"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 QTimer::singleShot(0, module, [module, &prompt] {
                     expect(u"frmCCTime"_s, [](QWidget* times) {
                         QTimer::singleShot(0, times, [times] {
                             typeFinishTimes(times, typedTimes);
                             QStringList shown;
                             // Ten rows are read for nine typed times. The tenth must be empty,
                             // which is why the expected text ends in a space; a key that spilled
                             // into another row would show up here.
                             for (int row = 0; row < 10; ++row)
                                 shown << timeCell(times, row, 3).trimmed();
                             // The typed 18:05.2 comes back as 18:05.20, with two decimals and
                             // with the point of the monthFirst settings that the test runs under.
                             check(shown.join(u' ')
                                       == u"18:05.20 18:07.40 18:09.90 18:12.00 18:15.30 18:20.10 18:24.80 18:30.00 18:41.60 "_s,
                                   u"each time has its row: "_s + shown.join(u' '));
                             click(times, u"cmdSave"_s);
                             click(times, u"cmdClose"_s);
                         });
                     });
                     command(module, u"mnuTimes"_s);
                     // Reached after the time window's handler was set and its command triggered,
                     // so a message raised while typing or saving would be among the texts.
                     check(prompt.texts().isEmpty(), u"typing times said nothing: "_s + prompt.texts().join(u'|'));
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
    {u"crosstimes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 QTimer::singleShot(0, module, [module, &prompt] {
                     // Clicked before anything else because this walk goes on to merge the chutes.
                     // The crosslists walk leaves the box alone and takes the places from the
                     // saved match.
                     if (auto* chutes = child<QCheckBox>(module, u"chkMultipleChutes"_s))
                         chutes->click();
                     expect(u"frmCCDownLoad"_s, [](QWidget* download) {
                         auto* label = child<QLabel>(download, u"lblInstructions"_s);
                         click(download, u"cmdStart"_s);
                         QElapsedTimer waited;
                         waited.start();
                         // The window's own timers and the serial port need the event loop, so the
                         // wait keeps processing events instead of sleeping. It ends after 60
                         // seconds at the latest, or at once if the label is missing, and the
                         // check below then reports the failure while the window is still closed.
                         while (label && !label->text().contains(u"Download complete."_s) && waited.elapsed() < 60000)
                             QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                         check(label && label->text().contains(u"Download complete."_s),
                               u"the download completes: "_s + (label ? label->text() : QString()));
                         click(download, u"cmdClose"_s);
                     });
                     command(module, u"mnuDownload"_s);
                     expect(u"frmCCTime"_s, [](QWidget* times) {
                         check(times->windowTitle().startsWith(u"Enter Times - #5 "_s),
                               u"the time window's title: "_s + times->windowTitle());
                         // The chooser is a window of its own: it opens once this one is up.
                         QTimer::singleShot(0, times, [times] {
                             // The chooser's handler has to be in place before Read Times opens
                             // it; its OK accepts what the chooser offers.
                             expect(u"frmCCReadFile"_s, [](QWidget* chooser) { click(chooser, u"cmdOK"_s); });
                             click(times, u"cmdReadTimes"_s);
                             // Rows 0 and 2 are the first and third finisher. The comma comes from
                             // the dayFirstComma settings, as the timer itself sends digits only.
                             check(timeCell(times, 0, 3) == u"16:40,27"_s && timeCell(times, 2, 3) == u"16:50,00"_s,
                                   u"the chute's times are read: "_s + timeCell(times, 0, 3) + u' ' + timeCell(times, 2, 3));
                             click(times, u"cmdSave"_s);
                             click(times, u"cmdClose"_s);
                             check(!times->isVisible(), u"the saved times close without a question"_s);
                         });
                     });
                     // The times must be saved before Match, which has nothing to pair with the
                     // finish order otherwise.
                     command(module, u"mnuTimes"_s);
                     expect(u"frmCCTime"_s, [](QWidget* times) {
                         // Rank 2 of the finish order and rank 2 of the times meet in row 1: Bond
                         // with 16:45,10.
                         check(timeCell(times, 1, 4).startsWith(u"Bond, Ann"_s) && timeCell(times, 1, 3) == u"16:45,10"_s,
                               u"the second runner has the second time: "_s + timeCell(times, 1, 4));
                         click(times, u"cmdSave"_s);
                         click(times, u"cmdClose"_s);
                     });
                     command(module, u"mnuMatch"_s);
                     expect(u"frmCCTime"_s, [](QWidget* times) {
                         check(times->windowTitle().startsWith(u"Merge All Chutes - "_s), u"the merge opens"_s);
                         // The merged order is told by competitor number: 21 is Ames, the first in
                         // the chute, with place 1.
                         check(timeCell(times, 0, 2) == u"21"_s && timeCell(times, 0, 1) == u"1"_s,
                               u"the fastest runner leads the merged order: "_s + timeCell(times, 0, 2));
                         click(times, u"cmdClose"_s);
                     });
                     command(module, u"mnuMergeChutes"_s);
                     // The callback looks at the module while the list is being made; the call
                     // after the command checks that the panel text and the options came back.
                     printPreviewTo(outPath(u"crossrace.pdf"_s), [module] { checkModuleBusy(module, true); });
                     command(module, u"mnuList"_s);
                     checkModuleBusy(module, false);
                     check(prompt.texts().isEmpty(), u"the commands said nothing: "_s + prompt.texts().join(u'|'));
                     // Update asks for a confirmation, so the answer is queued before the command
                     // is triggered. The check that nothing was said stands before this step.
                     prompt.queueAnswer(ui::Answer::Yes);
                     command(module, u"mnuUpdate"_s);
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
    // Select times typed, a chute's ranks and times listed, and the race's flat page saved.
    {u"crosslists"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 QTimer::singleShot(0, module, [module, &prompt] {
                     expect(u"frmCCTime"_s, [](QWidget* times) {
                         check(times->windowTitle().startsWith(u"Enter Select Times - #5 "_s),
                               u"the select-time window's title: "_s + times->windowTitle());
                         QTimer::singleShot(0, times, [times] {
                             settle();
                             auto* grid = child<QTableView>(times, u"TDBGridRanks"_s);
                             // typeInGrid counts rows from 1 while timeCell counts them from 0, so
                             // what is typed into row 1 is read back from row 0. The columns agree
                             // in both.
                             typeInGrid(grid, 1, 2, u"23"_s);
                             typeInGrid(grid, 1, 3, u"16:30"_s);
                             // Only the number 23 and 16:30 were typed. The name comes from the
                             // number, and the time is shown with its hundredths added.
                             check(timeCell(times, 0, 4).startsWith(u"Chen, Ann"_s) && timeCell(times, 0, 3) == u"16:30,00"_s,
                                   u"the select time has its runner: "_s + timeCell(times, 0, 4) + u' ' + timeCell(times, 0, 3));
                             click(times, u"cmdSave"_s);
                             click(times, u"cmdClose"_s);
                         });
                     });
                     command(module, u"mnuSelectTimes"_s);
                     expect(u"frmCCRanks"_s, [](QWidget* ranks) {
                         QTimer::singleShot(0, ranks, [ranks] {
                             // The busy check has to run during the printing, so it is passed
                             // along as a callback; once the click returns the button must be back
                             // at rest.
                             printPreviewTo(outPath(u"crossranks.pdf"_s), [ranks] { checkListButtonBusy(ranks, true); });
                             click(ranks, u"cmdList"_s);
                             checkListButtonBusy(ranks, false);
                             click(ranks, u"cmdClose"_s);
                         });
                     });
                     command(module, u"mnuRanks"_s);
                     expect(u"frmCCTime"_s, [](QWidget* times) {
                         QTimer::singleShot(0, times, [times] {
                             printPreviewTo(outPath(u"crosstimes.pdf"_s), [times] { checkListButtonBusy(times, true); });
                             // The list is printed from the matched times before they are saved.
                             click(times, u"cmdList"_s);
                             checkListButtonBusy(times, false);
                             // With one chute the saved match gives the runners their places.
                             click(times, u"cmdSave"_s);
                             click(times, u"cmdClose"_s);
                         });
                     });
                     command(module, u"mnuMatch"_s);
                     chooseFile(outPath(u"crossrace.htm"_s));
                     command(module, u"mnuFlatListOnly"_s);
                     // The message count covers the whole walk: one text in total means that
                     // select times, ranks and match raised none of their own.
                     check(prompt.texts().size() == 1 && prompt.texts().front().startsWith(u"HTML File successfully copied to:"_s)
                               && prompt.texts().front().endsWith(outPath(u"crossrace.htm"_s)),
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

TEST_F(EndToEnd, TimesFromTheButtonTimerAreReadMatchedMergedListedAndCopiedIntoTheMeet)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addRace(meet());
    // A Sprint 8 on port 2, which the device settings put in a folder of ours.
    const QString settingsFile = QDir(programFolder()).filePath(u"zorvsys.mem"_s);
    QStringList lines;
    // The settings file is read whole and only two of its lines are replaced, so the remaining
    // settings go back as they were.
    ASSERT_TRUE(files::readLines(settingsFile, &lines));
    lines[database::SettingsLine::ButtonTimerKind] = u"SPRINT8"_s;
    lines[database::SettingsLine::ButtonTimerPort] = u"2"_s;
    ASSERT_TRUE(files::writeLines(settingsFile, lines));
    const QString devices = QDir(home.path()).filePath(u"dev"_s);
    ASSERT_TRUE(QDir().mkpath(devices));
    ASSERT_TRUE(files::writeLines(QDir(programFolder()).filePath(u"velmora.ini"_s),
                                  {u"[serial]"_s, u"DeviceFolder="_s + devices}));
    // Port 2 is ttyS1 because the device names count from 0. The device must exist in the folder
    // before the program starts and tries to open it.
    Pty timer(devices, u"ttyS1"_s);
    ASSERT_TRUE(timer.ok());
    QProcess program;
    // Started without waiting, unlike the other runs, because the test has to play the timer while
    // the program is running; finish() below waits for the end.
    start(program, u"crosstimes"_s, dayFirstComma);
    // The program speaks first. The wait ends with the first bytes received, or after 60 seconds,
    // and nothing but the single byte 1 is accepted. The download is sent only after that.
    EXPECT_EQ(timer.receive([](const QByteArray& got) { return !got.isEmpty(); }, 60000), QByteArray(1, '\x01'));
    // Three finishers through chute 1: 16:40.27, 16:45.10 and 16:50.00.
    timer.send(QByteArray::fromHex("A100164027" "A100164510" "A100165000") + "\r");
    ASSERT_TRUE(finish(program, u"crosstimes"_s, dayFirstComma));

    const QString list = pdfText(QDir(out()).filePath(u"crossrace.pdf"_s));
    for (const char* seen : {"#5 ", "Ames, Ann", "Bond, Ann", "Chen, Ann", "Lakeside", "16:40,27", "16:50,00"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(seen))) << seen << "\n" << list.toStdString();
    db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
    QStringList entries;
    // The race was set up without Entry rows, so the ones found here were made by Update. The
    // query is not limited to the event, so an extra entry would fail the comparison too.
    for (const db::Row& row : file.select(u"SELECT a.Last_name, e.Fin_Time FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no "
                                          u"ORDER BY e.Fin_Time"_s))
        entries << row.text(u"Last_name"_s) + u':' + QString::number(row.toDouble(u"Fin_Time"_s));
    // Times are stored in seconds: 16:40.27 is 16 * 60 + 40.27 = 1000.27. QString::number drops
    // trailing zeros here, hence 1005.1 and 1010.
    EXPECT_EQ(entries.join(u' '), u"Ames:1000.27 Bond:1005.1 Chen:1010"_s);
}

TEST_F(EndToEnd, NineTimesTypedWithEnterLandInNineRowsWithEveryKeyTyped)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const qint64 race = addRace(meet());
    ASSERT_TRUE(run(u"crosstyped"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList saved;
    // The race has only three ranked runners, yet all nine times must be saved: a chute's times do
    // not depend on how many runners are known.
    for (const db::Row& row : file.select(u"SELECT Chute_rank, Fin_Time FROM CCtime WHERE Event_ptr = ? AND Chute_no = 1 "
                                          u"ORDER BY Chute_rank"_s,
                                          {race}))
        saved << row.text(u"Chute_rank"_s) + u':' + QString::number(row.toDouble(u"Fin_Time"_s), 'f', 1);
    // 18:05.2 is 18 * 60 + 5.2 = 1085.2 seconds. The fixed format with one decimal keeps the zero
    // of 1092.0 and 1110.0.
    EXPECT_EQ(saved.join(u' '), u"1:1085.2 2:1087.4 3:1089.9 4:1092.0 5:1095.3 6:1100.1 7:1104.8 8:1110.0 9:1121.6"_s);
}

TEST_F(EndToEnd, SelectTimesAreTypedAndTheRanksTimesAndFlatPageAreListed)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    const qint64 race = addRace(meet());
    // The chute's finish times, as the time window saves them.
    {
        // The inner block ends the life of this exclusive handle before the program opens the same
        // file in the next run.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        int rank = 0;
        // In seconds: 1000.27 is printed as 16:40,27 and 1010.0 as 16:50,00, the two times looked
        // for in the list below.
        for (double time : {1000.27, 1005.1, 1010.0})
            addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Chute_no", 1}, {"Chute_rank", ++rank},
                                          {"Fin_Time", time}, {"Ath_no", 0}});
    }
    ASSERT_TRUE(run(u"crosslists"_s, dayFirstComma));

    const QString ranks = pdfText(QDir(out()).filePath(u"crossranks.pdf"_s));
    // 21 and 23 are the competitor numbers of Ames and Chen.
    for (const char* seen : {"#5 ", "Ames, Ann", "Bond, Ann", "Chen, Ann", "21", "23"})
        EXPECT_TRUE(ranks.contains(QString::fromLatin1(seen))) << seen << "\n" << ranks.toStdString();
    const QString times = pdfText(QDir(out()).filePath(u"crosstimes.pdf"_s));
    for (const char* seen : {"#5 ", "Ames, Ann", "Chen, Ann", "16:40,27", "16:50,00"})
        EXPECT_TRUE(times.contains(QString::fromLatin1(seen))) << seen << "\n" << times.toStdString();
    QFile page(QDir(out()).filePath(u"crossrace.htm"_s));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(page.readAll());
    for (const char* seen : {"Ames, Ann", "Chen, Ann", "Lakeside"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(seen))) << seen << "\n" << html.toStdString();
    // The select time is kept apart from the chute's times, with its runner.
    db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
    // Select times are stored under chute number 11 and carry their runner's key, whereas the rows
    // written above have Ath_no 0 and belong to chute 1.
    const std::vector<db::Row> select = file.select(u"SELECT a.Last_name, t.Fin_Time FROM CCtime t JOIN Athlete a ON a.Ath_no = t.Ath_no "
                                                     u"WHERE t.Chute_no = 11"_s);
    // An assertion and not an expectation, because front() on an empty result would be undefined.
    ASSERT_EQ(select.size(), 1);
    EXPECT_EQ(select.front().text(u"Last_name"_s), u"Chen"_s);
    // The typed 16:30 is 16 * 60 + 30 = 990 seconds.
    EXPECT_DOUBLE_EQ(select.front().toDouble(u"Fin_Time"_s), 990.0);
}

} // namespace
} // namespace velmora::test
