// A cross-country race as its officials run it from the run screen's CC/RR: the finish order
// of the chute typed into the rank window and saved, or read from a bar-code reader's memory
// sent down its serial port at once, then, once the times are with the ranks, Update copies the
// race into the meet and the run screen shows it done.
#include "EndToEndSupport.h"

namespace velmora::test {
namespace {

// The race's row of the run screen's event list: its status word.
QString raceStatus(QWidget* run) { return eventStatusWord(run, 1); }

// Each entry pairs a name with the steps played inside the running program. The tests below pass
// that name to run() or start(), so the two spellings must agree. In every walk the handler for a
// window is registered before the step that opens it, which is why the code reads inside out: the
// innermost window comes first and the menu choice that starts it all comes last.
const WalkRegistration crossCountryWalks{
    // Download: the Sprint 8 on its port is asked to send, and its times are saved.
    {u"crossdownload"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 expect(u"frmCCDownLoad"_s, [&prompt](QWidget* download) {
                     // The label is looked up once and held by the later checks. If it is missing,
                     // the conditions fail through the null test instead of crashing the program.
                     auto* label = child<QLabel>(download, u"lblInstructions"_s);
                     click(download, u"cmdStart"_s);
                     // This is checked straight after the click, without a wait, so Start has to
                     // set the text before it returns.
                     check(label && label->text() == u"Waiting for Transmit"_s, u"the window waits for the timer"_s);
                     check(waitUntil([label] { return label && label->text().contains(u"Download complete."_s); }),
                           u"the download completes: "_s + (label ? label->text() : QString()));
                     click(download, u"cmdClose"_s);
                     check(prompt.texts().isEmpty(), u"the download says nothing else: "_s + prompt.texts().join(u'|'));
                 });
                 // The zero timer runs these steps on a later turn of the event loop, after this
                 // handler has returned. Giving the module as context drops the call if the window
                 // is destroyed first. Close follows Download directly, which relies on the first
                 // trigger returning only when the download window has finished.
                 QTimer::singleShot(0, module, [module] {
                     trigger(module, u"mnuDownload"_s);
                     trigger(module, u"mnuClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run] {
                 trigger(run, u"mnuCCRR"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    {u"crossranks"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 expect(u"frmCCRanks"_s, [&prompt](QWidget* ranks) {
                     check(ranks->windowTitle().startsWith(u"Enter Ranks - #3 Men "_s),
                           u"the rank window's title: "_s + ranks->windowTitle());
                     auto* grid = child<QTableView>(ranks, u"TDBGridRanks"_s);
                     // The numbers are deliberately out of numeric order. addRace gives Abel 10,
                     // Bond 11 and Cole 12, so row 0 must show Cole and row 1 Abel, and a list
                     // sorted by number would fail the checks below.
                     typeFinishOrder(grid, {u"12"_s, u"10"_s, u"11"_s});
                     check(grid && grid->model()->index(0, 2).data().toString().startsWith(u"Cole, Pat"_s),
                           u"the first runner is named"_s);
                     check(grid && grid->model()->index(1, 3).data().toString() == u"Riverside"_s,
                           u"the second runner's team is shown"_s);
                     click(ranks, u"cmdSave"_s);
                     click(ranks, u"cmdClose"_s);
                     // Closing after Save must raise no question, so an empty prompt list is part
                     // of the result here.
                     check(!ranks->isVisible() && prompt.texts().isEmpty(),
                           u"the saved list closes without a question: "_s + prompt.texts().join(u'|'));
                 });
                 QTimer::singleShot(0, module, [module] {
                     check(module->windowTitle() == u"Cross Country / Road Race Module"_s, u"the module opened"_s);
                     trigger(module, u"mnuRanks"_s);
                     trigger(module, u"mnuClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run] {
                 trigger(run, u"mnuCCRR"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Read Bar Codes with a reader on port 3: the memory the test sends once the port is open
    // is read whole, in order, and saved as the chute's ranks.
    {u"crossbarcodes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inModule(window, [&prompt](QWidget* module) {
             expect(u"frmCCRanks"_s, [&prompt](QWidget* ranks) {
                 expect(u"frmCCReadBarCodesSerial"_s, [](QWidget* reader) {
                     // Set for the strikes below and cleared at the end of this handler, so that
                     // it does not go on pointing at the reader window.
                     workingIn() = reader;
                     auto* label = child<QLabel>(reader, u"lblInstructions"_s);
                     auto* port = child<QLineEdit>(reader, u"txtPort"_s);
                     // The official types once the window is up and the port box has the keyboard.
                     check(waitUntil([port] { return port && QApplication::focusWidget() == port; }),
                           u"the port box has the keyboard"_s);
                     // The carriage return is typed as a key after the port number, and the check
                     // below expects the reader to be waiting as soon as it has been struck.
                     for (const Stroke& stroke : typed(u"3\r"_s))
                         strike(stroke);
                     check(label && label->text() == u"Waiting for Transmit"_s,
                           u"the reader waits: "_s + (label ? label->text() : QString()));
                     // An empty file is the whole signal between the two processes: the test polls
                     // for it and sends the memory only once it exists. It must therefore be made
                     // after the port has been entered, or the codes could be sent before anything
                     // is listening.
                     QFile ready(outPath(u"reading"_s));
                     check(ready.open(QIODevice::WriteOnly), u"the test is told the port is open"_s);
                     ready.close();
                     // The test sets this variable before it starts the program. If it were
                     // absent, toInt would give 0 and the wait below would look for an empty list.
                     const int codes = env("E2E_BAR_CODES").toInt();
                     auto* list = child<QTableView>(reader, u"lstRead"_s);
                     // Both the counter and the list must reach the number of codes sent. For 400
                     // codes that is the text "Reading : 400" and 400 rows, so a lost code keeps
                     // the wait from succeeding.
                     check(waitUntil([label, list, codes] {
                               return label && list && label->text() == u"Reading : "_s + QString::number(codes)
                                      && list->model()->rowCount() == codes;
                           }),
                           u"every code is read and listed: "_s + (label ? label->text() : QString()));
                     click(reader, u"cmdOk"_s);
                     workingIn() = nullptr;
                 });
                 QTimer::singleShot(0, ranks, [ranks, &prompt] {
                     // The answer is queued before the click because the question comes up while
                     // the click is being handled. No is the answer that leads to the serial
                     // reader window expected above.
                     prompt.queueAnswer(ui::Answer::No);
                     click(ranks, u"cmdReadBarCodes"_s);
                     check(prompt.lastText().startsWith(u"Bar Code Connection:"_s),
                           u"Read Bar Codes asks how: "_s + prompt.lastText());
                     click(ranks, u"cmdSave"_s);
                     click(ranks, u"cmdClose"_s);
                     check(!ranks->isVisible(), u"the saved list closes"_s);
                 });
             });
             trigger(module, u"mnuRanks"_s);
             trigger(module, u"mnuClose"_s);
         });
     }},
    {u"crossupdate"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                 QTimer::singleShot(0, module, [module, &prompt] {
                     // Update asks for confirmation while it is being triggered, so the Yes has to
                     // be waiting already.
                     prompt.queueAnswer(ui::Answer::Yes);
                     trigger(module, u"mnuUpdate"_s);
                     check(prompt.lastText().contains(u"Continue and copy the results for Men "_s),
                           u"Update asks first: "_s + prompt.lastText());
                     auto* done = child<QLabel>(module, u"lblUpdated"_s);
                     // isVisibleTo asks whether the label would show whenever the module does, so
                     // a label that was filled in but left hidden fails the check.
                     check(done && done->isVisibleTo(module) && done->text().startsWith(u"Update done: 3 runners of Men "_s),
                           u"the module says when Update is done: "_s + (done ? done->text() : QString()));
                     trigger(module, u"mnuClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run] {
                 // The status is read on both sides of the module's visit. Without this first
                 // check, a race that was already done would let the later one pass with no help
                 // from Update.
                 check(raceStatus(run) != u"Done"_s, u"the race is not done before Update"_s);
                 trigger(run, u"mnuCCRR"_s);
                 // Pending events are let through first, so that the event list is read after it
                 // has had the chance to refresh.
                 settle();
                 check(raceStatus(run) == u"Done"_s, u"the run screen shows the race done: "_s + raceStatus(run));
                 auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
                 check(heat && heat->model()->rowCount() >= 3, u"the race's heat is shown"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // A race of one finisher more than a race can hold: the rank window's Save and Update both
    // refuse before they write, saying how many finishers a race can hold.
    {u"crossfull"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QString refusal = u"A race can hold at most 32767 finishers: this would give it 32768, so nothing has "
                                 u"been changed."_s;
         // The text is captured by value, so each handler has its own copy however late it runs.
         inModule(window, [&prompt, refusal](QWidget* module) {
             expect(u"frmCCRanks"_s, [&prompt, refusal](QWidget* ranks) {
                 // Five-digit ranks show whole in the Rank column.
                 auto* grid = child<QTableView>(ranks, u"TDBGridRanks"_s);
                 // Rows count from zero, so index 32767 is the 32,768th finisher, the one too
                 // many. The text is trimmed because only the number matters here.
                 check(grid && grid->model()->index(32767, 0).data().toString().trimmed() == u"32768"_s,
                       u"the rank window lists the race's last rank"_s);
                 const QStringList cut = cutCells(grid, u"Enter Ranks"_s);
                 // Only the first three cut cells go into the message, since a column that is too
                 // narrow could cut thousands of them.
                 check(cut.isEmpty(), u"cut cells: "_s + cut.mid(0, 3).join(u"; "_s));
                 click(ranks, u"cmdSave"_s);
                 // The whole list is compared, not just the last text, so an extra question beside
                 // the refusal also fails.
                 check(prompt.texts() == QStringList{refusal}, u"Save refuses the race: "_s + prompt.texts().join(u'|'));
                 click(ranks, u"cmdClose"_s);
                 check(!ranks->isVisible(), u"the rank window closes"_s);
             });
             trigger(module, u"mnuRanks"_s);
             trigger(module, u"mnuUpdate"_s);
             // Exactly two refusals means that closing the rank window asked nothing and that
             // Update stopped before the "Continue and copy" question it puts to a race that fits.
             check(prompt.texts() == QStringList({refusal, refusal}),
                   u"Update refuses the race before it asks: "_s + prompt.texts().join(u'|'));
             trigger(module, u"mnuClose"_s);
         });
     }},
};

// A folder of the run's own for its serial devices, which velmora.ini points the ports into;
// empty when it could not be made.
QString devicesFolder(const QString& home, const QString& programFolder)
{
    const QString devices = QDir(home).filePath(u"dev"_s);
    // mkpath also succeeds when the folder is already there. The settings are written only if the
    // folder exists, and either failure gives the empty string that callers must test for. Both
    // callers do this before they start the program.
    if (!QDir().mkpath(devices)
        || !files::writeLines(QDir(programFolder).filePath(u"velmora.ini"_s), {u"[serial]"_s, u"DeviceFolder="_s + devices}))
        return QString();
    return devices;
}

// The men's 5000 m cross-country race, event 3, and three runners of Riverside, numbers 10 to 12.
void addRace(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    // The new row's key ties the three runners to their team.
    const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Riverside"}, {"Team_abbr", "RIV"}});
    // The event starts with status U. Update turns it into A, and a refused Update must leave it
    // at U, so the tests below depend on this value.
    addEvent(file, {{"Event_no", 3}, {"Event_stroke", "C"}, {"Event_dist", 5000.0}, {"Event_Type", "C"},
                    {"Event_stat", "U"}, {"Num_prelanes", 10}});
    int number = 10;
    for (const char* last : {"Abel", "Bond", "Cole"})
        addMeetRow(file, u"Athlete"_s, {{"Last_name", last}, {"First_name", "Pat"}, {"Ath_Sex", "M"},
                                        {"Comp_no", number++}, {"Team_no", team}});
}

TEST_F(EndToEnd, ASprint8OnItsPortDownloadsThroughTheModulesDownload)
{
    // This walk has to come first: the steps after it open the meet and read back the program's
    // settings file.
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addRace(meet());
    // A Sprint 8 on port 3, which the device settings put in a folder of ours.
    const QString settingsFile = QDir(programFolder()).filePath(u"zorvsys.mem"_s);
    QStringList lines;
    ASSERT_TRUE(files::readLines(settingsFile, &lines));
    // Only these two lines are replaced and the rest go back as they were read. The file must
    // already be long enough to hold both positions.
    lines[database::SettingsLine::ButtonTimerKind] = u"SPRINT8"_s;
    lines[database::SettingsLine::ButtonTimerPort] = u"3"_s;
    ASSERT_TRUE(files::writeLines(settingsFile, lines));
    const QString devices = devicesFolder(home.path(), programFolder());
    ASSERT_FALSE(devices.isEmpty());
    // Device names count from zero, so port 3 is ttyS2. The device is created before the program
    // starts, so it is there when the port is opened.
    Pty timer(devices, u"ttyS2"_s);
    ASSERT_TRUE(timer.ok());
    QProcess program;
    // start() and finish() are used in place of run() because the test has to play the timer while
    // the program is still going.
    start(program, u"crossdownload"_s, dayFirstComma);
    // The timer stays silent until it is asked. The wait ends at the first bytes to arrive, and
    // they must be exactly one byte of value 1.
    EXPECT_EQ(timer.receive([](const QByteArray& got) { return !got.isEmpty(); }, 60000), QByteArray(1, '\x01'));
    // The two literals join into one hex string, which gives ten raw bytes. The carriage return is
    // added afterwards because fromHex skips characters that are not hex digits.
    timer.send(QByteArray::fromHex("A300010530" "A400020000") + "\r");
    ASSERT_TRUE(finish(program, u"crossdownload"_s, dayFirstComma));
    QFile file(QDir(QFileInfo(meet()).path()).filePath(u"0001.sp8"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so it also fixes the line endings, the decimal point and
    // the absence of trailing zeros: 65.3 and 120.
    EXPECT_EQ(file.readAll(), QByteArray("3,65.3\r\n4,120\r\n"));
}

TEST_F(EndToEnd, AReadersMemorySentAtOnceIsReadWholeAndSavedInOrder)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addRace(meet());
    // 400 more runners, numbers 100 to 499, finishing in an order of their own.
    constexpr int Runners = 400;
    QList<int> order;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team"_s)->toLong(u"Team_no"_s);
        // One transaction covers all 400 inserts, and the commit has to come before the block ends
        // and the program needs the meet.
        db::Transaction transaction(file);
        for (int r = 0; r < Runners; ++r) {
            addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Runner%1"_s.arg(r)}, {"First_name", "Pat"}, {"Ath_Sex", "M"},
                                            {"Comp_no", 100 + r}, {"Team_no", team}});
            // 157 shares no factor with 400, so the products visit every remainder once and no
            // runner is repeated or left out. The order begins 100, 257, 414, 171, which cannot be
            // mistaken for number order.
            order << 100 + (r * 157) % Runners;
        }
        transaction.commit();
    }
    const QString devices = devicesFolder(home.path(), programFolder());
    ASSERT_FALSE(devices.isEmpty());
    Pty reader(devices, u"ttyS2"_s);
    ASSERT_TRUE(reader.ok());
    QByteArray memory;
    for (const int number : order)
        memory += QByteArray::number(number) + '\r';
    // The program receives its environment when it starts, so this must come before start().
    environment.insert(u"E2E_BAR_CODES"_s, QString::number(Runners));
    QProcess program;
    start(program, u"crossbarcodes"_s, dayFirstComma);
    // A timeout is recorded without leaving the test, so the memory is still sent and finish()
    // still gets to deal with the program.
    EXPECT_TRUE(Pty::runUntil([this] { return QFile::exists(QDir(out()).filePath(u"reading"_s)); }, 60000));
    // The whole memory, 400 codes of three digits and a carriage return, goes out in one call with
    // no pauses between codes.
    reader.send(memory);
    ASSERT_TRUE(finish(program, u"crossbarcodes"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QList<int> stored;
    for (const db::Row& row : file.select(u"SELECT a.Comp_no, c.Fin_place FROM CCrank c JOIN Athlete a ON a.Ath_no = c.Ath_no "
                                          u"ORDER BY c.Chute_rank"_s)) {
        stored << row.toInt(u"Comp_no"_s);
        // The size is taken after the append, so the first row must have place 1, the second place
        // 2, and so on without gaps.
        EXPECT_EQ(row.toInt(u"Fin_place"_s), stored.size());
    }
    // Comparing the full lists catches a lost, repeated or swapped code as well as a wrong count.
    EXPECT_EQ(stored, order);
}

TEST_F(EndToEnd, ARaceFinishOrderTypedInTheRankWindowIsCopiedIntoTheMeetByUpdate)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addRace(meet());
    ASSERT_TRUE(run(u"crossranks"_s, dayFirstComma));
    {
        // The block limits how long the meet is held exclusively, so that the program can open it
        // again for the next walk.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        QStringList order;
        for (const db::Row& row : file.select(u"SELECT a.Last_name, c.Chute_rank, c.Fin_place FROM CCrank c "
                                              u"JOIN Athlete a ON a.Ath_no = c.Ath_no ORDER BY c.Chute_rank"_s))
            order << row.text(u"Last_name"_s) + u':'  + row.text(u"Fin_place"_s);
        // The runners were typed as 12, 10, 11. Their places are already stored by Save, before
        // there are any times.
        EXPECT_EQ(order.join(u' '), u"Cole:1 Abel:2 Bond:3"_s);
        // The finish times, as the time window will match them to the ranks.
        file.execute(u"UPDATE CCrank SET Fin_Time = 960 + 5 * Chute_rank"_s);
    }
    ASSERT_TRUE(run(u"crossupdate"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList entries;
    for (const db::Row& row : file.select(u"SELECT a.Last_name, e.Fin_place, e.Fin_heat, e.Fin_lane, e.Fin_Time FROM Entry e "
                                          u"JOIN Athlete a ON a.Ath_no = e.Ath_no ORDER BY e.Fin_lane"_s))
        entries << row.text(u"Last_name"_s) + u':' + row.text(u"Fin_place"_s) + u':' + row.text(u"Fin_heat"_s) + u':'
                       + row.text(u"Fin_lane"_s) + u':' + QString::number(row.toDouble(u"Fin_Time"_s));
    // Each entry reads name, place, heat, lane and time. Cole's 965 is 960 + 5 * 1, and the others
    // follow at five-second steps. All three share heat 1, with lanes numbered by place.
    EXPECT_EQ(entries.join(u' '), u"Cole:1:1:1:965 Abel:2:1:2:970 Bond:3:1:3:975"_s);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"A"_s);
}

TEST_F(EndToEnd, ARaceOfMoreFinishersThanARaceCanHoldIsRefusedByTheRankWindowAndUpdate)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addRace(meet());
    // The database is a parameter because the count is taken twice, through separately opened
    // files: before the walk and after it.
    const auto finishers = [](db::Database& file) {
        return file.selectFirst(u"SELECT COUNT(*) AS n FROM CCrank"_s)->toInt(u"n"_s);
    };
    {
        // 32,768 runners through the race's one chute, each with a time, none of them placed.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // The recursive query counts from 1 to 32768 and makes one finisher of each number, with
        // athlete keys from 100001 and times from 901. No Athlete rows are added for them, and
        // Fin_place is left out so that it starts as null.
        file.execute(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32768) "
                     u"INSERT INTO CCrank (Event_ptr, Ath_no, Ath_sex, Team_no, Chute_no, Chute_rank, Fin_Time) "
                     u"SELECT (SELECT Event_ptr FROM Event WHERE Event_no = 3), 100000 + i, 'M', 0, 1, i, 900 + i FROM n"_s);
        // This guards the setup: with one finisher fewer, the race would fit and the refusals
        // would not be put to the test.
        ASSERT_EQ(finishers(file), 32768);
    }
    ASSERT_TRUE(run(u"crossfull"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(finishers(file), 32768);
    // Save would have filled in places and Update would have added entries and changed the status.
    // Finding none of these shows that both refused before writing anything.
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM CCrank WHERE Fin_place IS NOT NULL"_s)->toInt(u"n"_s), 0);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM Entry"_s)->toInt(u"n"_s), 0);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"U"_s);
}

} // namespace
} // namespace velmora::test
