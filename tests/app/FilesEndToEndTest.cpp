// Files and maintenance as users reach them from the menus: a file that is not what the command
// takes is said, and nothing is written into it or beside the meet.
#include "EndToEndSupport.h"

#include "database/session/MeetConnection.h"
#include "platform/db/FileSteps.h"
#include "devices/TrackResults.h"
#include "platform/net/FtpUpload.h"

#include <QRegularExpression>
#include <QSettings>

namespace velmora::test {
namespace {

QString foreignFile() { return QDir::home().filePath(u"zorvs/Notes.mdb"_s); }
QString noMeetFile() { return QDir::home().filePath(u"nomeet.tcl"_s); }

// Run, F11 on the open heat, then Close.
void sendHeatPage(shell::frmVelmora& window)
{
    expect(u"frmRun"_s, [](QWidget* run) {
        QTimer::singleShot(0, run, [run] {
            typeOnRunScreen(run, Qt::Key_F11);
            if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                close->trigger();
        });
    });
    menu(window, u"mnuRun"_s);
}

QString copyFile() { return QDir::home().filePath(u"zorvs/Spring Copy.mdb"_s); }

const WalkRegistration filesWalks{
    // File, Save As with a new name, logged on to the copy alone; then File, Repair and Compact
    // Database of the copy, Yes and Yes: repaired and opened again as the original would be.
    {u"saveasrepair"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(copyFile());
         logIn();
         menu(window, u"mnuSaveAs"_s);
         check(window.windowTitle().endsWith(u"'"_s + copyFile() + u"'"_s), u"the copy is open: "_s + window.windowTitle());
         prompt.clear();
         prompt.queueAnswer(ui::Answer::Yes); // "Repair currently open database ?"
         prompt.queueAnswer(ui::Answer::Yes); // "You should do a Backup before the optimize/repair operation."
         menu(window, u"mnuRepair"_s);
         check(prompt.texts().size() == 3 && prompt.lastText() == u"Repair completed and database re-opened."_s,
               u"the repair asks twice and says it is done: "_s + prompt.texts().join(u'|'));
         check(window.windowTitle().endsWith(u"'"_s + copyFile() + u"'"_s), u"the copy is open again: "_s + window.windowTitle());
     }},
    // File, Open / New, then File, Save As, each of a name in a folder that does not exist: the
    // folder is named, the dialog comes again (and is cancelled), and the meet stays open.
    {u"nofolder"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QString folder = QDir::home().filePath(u"zorvs/Autumn"_s);
         for (const char* command : {"mnuOpenDb", "mnuSaveAs"}) {
             prompt.clear();
             chooseFile(folder + u"/Relays.mdb"_s);
             expectA<QFileDialog>(u"the dialog once more"_s, [](QFileDialog* dialog) { dialog->reject(); });
             menu(window, QString::fromLatin1(command));
             check(prompt.texts() == QStringList{u"The folder "_s + QDir::toNativeSeparators(folder) + u" does not exist."_s},
                   QString::fromLatin1(command) + u" names the folder: "_s + prompt.texts().join(u'|'));
             check(window.windowTitle().endsWith(u"'"_s + meetFile() + u"'"_s), u"the meet stays open: "_s + window.windowTitle());
             check(window.session().MeetDatabase().isOpen(), u"and its connection with it"_s);
         }
     }},
    // File, Repair and Compact Database, No (an unopened database): a database of another
    // program is refused with the open's own words.
    {u"repairforeign"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         prompt.queueAnswer(ui::Answer::No); // "Repair currently open database ?"
         chooseFile(foreignFile());
         menu(window, u"mnuRepair"_s);
         check(prompt.lastText() == foreignFile() + u" is not a Velmora Database !"_s,
               u"repair of another program's database: "_s + prompt.lastText());
         check(window.windowTitle().contains(meetFile()), u"the meet stays open"_s);
     }},
    // File, Import, Merge Results of a file without its meet line: said, before the safety copy.
    {u"mergenomeet"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         chooseFile(noMeetFile());
         expect(u"frmCLDisplay"_s, [](QWidget* display) { click(display, u"cmdOk"_s); });
         menu(window, u"mnuImpResults"_s);
         check(!window.state().ImportExportBusy, u"the merge ended"_s);
         check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"This file names no meet"_s),
               u"the merge says the file names no meet: "_s + prompt.texts().join(u'|'));
     }},
    // The run screen's F11 sends the shown heat's page to the live site: a site that offers no TLS
    // is refused, and nothing of the log-in goes out...
    {u"ftpnotls"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QString address = window.programSettings().FtpAddress;
         expectedRefusals() << u"Error connecting to web site: "_s;
         sendHeatPage(window);
         const QStringList errors = prompt.texts().filter(u"Error"_s);
         check(errors.size() == 1 && errors.first().startsWith(u"Error connecting to web site: "_s + net::NoTlsMessage(address)),
               u"the upload says once that the site offers no TLS: "_s + prompt.texts().join(u'|'));
     }},
    // ...until plain FTP is ticked for that site: then the page goes.
    {u"ftpplain"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         sendHeatPage(window);
         check(prompt.texts().filter(u"Error"_s).isEmpty(), u"the upload went: "_s + prompt.texts().join(u'|'));
     }},
    // File, Import, Entries of a file that is only its header, then (the chooser shown again) of
    // one larger than any meet's, then Cancel: each file is said, and nothing is imported.
    {u"importnothing"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Error reading file; "_s;
         const QStringList names{u"header.tcl"_s, u"garbage.tcl"_s, u"huge.tcl"_s};
         for (const QString& name : names)
             chooseFile(QDir::home().filePath(name));
         expectA<QFileDialog>(u"the chooser once more"_s, [](QFileDialog* dialog) { dialog->reject(); });
         menu(window, u"mnuImpEntries"_s);
         check(!window.state().ImportExportBusy, u"the import ended"_s);
         check(prompt.texts().size() == names.size(), u"each file is said once: "_s + prompt.texts().join(u'|'));
         for (int i = 0; i < names.size() && i < prompt.texts().size(); ++i)
             check(prompt.texts().at(i).startsWith(u"Error reading file; "_s + names.at(i) + u" holds "_s),
                   names.at(i) + u" is said: "_s + prompt.texts().at(i));
     }},
    // Reports, Meet Program, both rounds ticked, one of an event without its result measure: that
    // event is named and left out, and the other's heat sheet prints.
    {u"meetprogrammissing"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
             check(grid && grid->model()->rowCount() == 2, u"both rounds are listed"_s);
             for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
                 clickGridCell(grid, row, 0);
             printPreviewTo(outPath(u"meetprogram.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().size() == 1
                           && prompt.texts().first().startsWith(u"Event 2 Men 200 Meter Dash is left out of the printout"_s),
                       u"the event without its measure is named: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptMeetProgram"_s);
     }},
    // Run, F3 on the heat, with the photo-finish's shared folder holding a file for this race far
    // larger than any race's: its size is said and nothing is read.
    {u"gettimestoolarge"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         window.programSettings().FinishTimerKind = u"LYNXF"_s;
         window.programSettings().FinishTimerFolder = QDir::home().filePath(u"lynx"_s);
         expectedRefusals() << u"Error getting results, "_s;
         expect(u"frmRun"_s, [](QWidget* run) {
             QTest::keyClick(run, Qt::Key_F3);
             QTimer::singleShot(0, run, [run] {
                 if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                     close->trigger();
             });
         });
         menu(window, u"mnuRun"_s);
         const QString path = QDir::toNativeSeparators(QDir::home().filePath(u"lynx/race.lif"_s));
         check(prompt.texts().size() == 1
                   && prompt.texts().first() == u"Error getting results, "_s + path + u" holds 16777217 bytes, more "
                                                u"than the 16777216 bytes of any race's result file; it is not read."_s,
               u"the file's size is said: "_s + prompt.texts().join(u'|'));
     }},
    // A copy of the program that keeps its meet open until the second copy has ended.
    {u"holdfolder"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         check(window.windowTitle().contains(meetFile()), u"the first copy has its meet open"_s);
         QFile holding(outPath(u"holding"_s));
         check(holding.open(QIODevice::WriteOnly), u"the first copy says it is running"_s);
         holding.close();
         QElapsedTimer waited;
         waited.start();
         while (!QFile::exists(outPath(u"second-done"_s)) && waited.elapsed() < 60000) {
             QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
             QThread::msleep(20);
         }
         check(QFile::exists(outPath(u"second-done"_s)), u"the second copy ended"_s);
     }},
    // The second copy on the same program folder: its start says another copy uses the folder
    // (and opens no meet, so no log-in comes), and File, Open / New says it again.
    {u"secondcopy"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(!expected().empty() && expected().front().what == u"frmLogIn"_s, u"no log-in came at the start"_s);
         expected().clear();
         const QStringList told{database::programFolderInUseMessage()};
         check(prompt.texts() == told, u"the start names the program folder: "_s + prompt.texts().join(u'|'));
         check(prompt.texts().value(0).contains(QDir::toNativeSeparators(QDir::home().filePath(u".local/share/velmora"_s))),
               u"the folder is the program folder"_s);
         check(window.windowTitle().contains(u"No Database Open"_s), u"no meet is open: "_s + window.windowTitle());
         prompt.clear();
         menu(window, u"mnuOpenDb"_s);
         check(prompt.texts() == told, u"Open / New names the program folder: "_s + prompt.texts().join(u'|'));
         check(window.windowTitle().contains(u"No Database Open"_s), u"still no meet is open"_s);
     }},
};

QString interchangeLine(const QString& code, const QList<QPair<int, QString>>& fields)
{
    QString body = code.leftJustified(interchange::BodyWidth, u' ');
    for (const auto& [column, text] : fields)
        body.replace(column - 1, text.size(), text);
    return interchange::FinishInterchangeLine(body);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

TEST_F(EndToEnd, RepairOfAnotherProgramsDatabaseLeavesItsBytesAsTheyWere)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    const QString foreign = QDir(home.path()).filePath(u"zorvs/Notes.mdb"_s);
    {
        db::Database notes = db::Database::create(foreign);
        db::TableDef table;
        table.name = u"Notes"_s;
        table.fields.append(db::FieldDef{u"Text"_s, db::FieldType::Text, 80});
        notes.createTable(table);
        notes.execute(u"INSERT INTO Notes (Text) VALUES ('the club''s own notes')"_s);
    }
    const QByteArray before = bytesOf(foreign);
    ASSERT_FALSE(before.isEmpty());
    const QStringList folderBefore = filesIn(QFileInfo(foreign).absolutePath());
    ASSERT_TRUE(run(u"repairforeign"_s, dayFirstComma));
    EXPECT_EQ(bytesOf(foreign), before);
    // Nothing beside it either (the meet's own lock file comes and goes with the meet).
    EXPECT_EQ(filesIn(QFileInfo(foreign).absolutePath()), folderBefore);
}

TEST_F(EndToEnd, AMergeFileThatNamesNoMeetIsSaidAndNoSafetyCopyIsWritten)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    ASSERT_TRUE(files::writeLines(
        QDir(home.path()).filePath(u"nomeet.tcl"_s),
        {u"A104Merge Meet Results"_s, interchangeLine(u"C1"_s, {{3, u"CEN "_s}, {7, u"Central"_s}}),
         interchangeLine(u"D1"_s, {{3, u"M"_s}, {4, u"    1"_s}, {9, u"Doe"_s}, {24, u"John"_s}, {62, u"15"_s}})}));
    const QStringList folderBefore = filesIn(QFileInfo(meet()).absolutePath());
    ASSERT_TRUE(run(u"mergenomeet"_s, dayFirstComma));
    EXPECT_EQ(filesIn(QFileInfo(meet()).absolutePath()), folderBefore);
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) FROM Athlete"_s)->value(0).toInt(), 0);
}

TEST_F(EndToEnd, AnEntriesFileOfNothingOrOfTooMuchIsSaidAndNothingImported)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    ASSERT_TRUE(files::writeLines(QDir(home.path()).filePath(u"header.tcl"_s), {u"A102Entries"_s}));
    {
        // A good header over garbage: nothing in it is a record.
        QFile garbage(QDir(home.path()).filePath(u"garbage.tcl"_s));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray("A102Entries\r\n") + QByteArray("\xa7\x01 #?!~ zq 99,\r\n").repeated(2000));
    }
    {
        QFile huge(QDir(home.path()).filePath(u"huge.tcl"_s));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(QByteArray("A102Entries\r\n")
                   + interchangeLine(u"C1"_s, {{3, u"CEN "_s}, {7, u"Central"_s}}).toLatin1() + "\r\n");
        ASSERT_TRUE(huge.resize(interchange::MaxImportBytes + 1)); // sparse: no room taken
    }
    ASSERT_TRUE(run(u"importnothing"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) FROM Team WHERE Team_abbr = 'CEN'"_s)->value(0).toInt(), 0);
}

// What a killed restore left in the temporary folder and a killed create left beside a meet in a
// folder no later run opens: the next start sweeps both.
TEST_F(EndToEnd, TheStartSweepsWhatKilledRunsLeftInTheTemporaryFolderAndBesideANewMeet)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const QString temporary = QDir(home.path()).filePath(u"tmp"_s);
    ASSERT_TRUE(QDir().mkpath(temporary));
    qputenv("TMPDIR", QFile::encodeName(temporary));
    // A process's number is known only while it runs (after its end QProcess answers 0, which
    // no run has).
    QProcess ended;
    ended.start(u"true"_s, {});
    ASSERT_TRUE(ended.waitForStarted());
    const QString deadPid = QString::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    ASSERT_NE(deadPid, u"0"_s);
    // Named as this computer's runs name them, of a process that has ended.
    const auto ofDeadRun = [&deadPid](QString path) {
        return path.replace(QRegularExpression(u"-\\d+-([0-9a-f]{8})\\."_s), u"-"_s + deadPid + u"-\\1."_s);
    };
    QString scratch;
    {
        const db::ScratchFolder own;
        scratch = ofDeadRun(own.path());
    }
    ASSERT_TRUE(QDir().mkpath(scratch));
    ASSERT_TRUE(files::writeLines(QDir(scratch).filePath(u"restored.mdb"_s), {u"a copy of the meet"_s}));
    const QString clubs = QDir(home.path()).filePath(u"clubs"_s);
    ASSERT_TRUE(QDir().mkpath(clubs));
    db::setLeftoverRegister(QDir(programFolder()).filePath(u".leftover-folders"_s));
    const QString creating = ofDeadRun(db::TemporaryName(QDir(clubs).filePath(u"Autumn.mdb"_s), "creating").path());
    db::setLeftoverRegister(QString());
    for (const char* suffix : {"", "-journal", ".lck"})
        ASSERT_TRUE(files::writeLines(creating + QLatin1String(suffix), {u"x"_s}));

    const bool started = run(u"reopen"_s, dayFirstComma);
    qputenv("TMPDIR", oldTemp);
    ASSERT_TRUE(started);
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_EQ(filesIn(clubs), QStringList());
}

TEST_F(EndToEnd, AMeetProgramLeavesOutAnEventMissingItsMeasureAndPrintsTheOthers)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file);
        const qint64 missing = addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}});
        file.execute(u"UPDATE Event SET Res_Meas = NULL WHERE Event_ptr = ?"_s, {missing});
        int lane = 0;
        for (const QString& name : {u"Ames"_s, u"Best"_s}) {
            ++lane;
            addEntrant(file, dash, name, {{"ConvSeed_time", 11.5}, {"Fin_heat", 1}, {"Fin_lane", lane}});
            addEntrant(file, missing, name + u"ley"_s, {{"ConvSeed_time", 23.5}, {"Fin_heat", 1}, {"Fin_lane", lane}});
        }
    }
    ASSERT_TRUE(run(u"meetprogrammissing"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"meetprogram.pdf"_s));
    EXPECT_TRUE(text.contains(u"Men 100 Meter Dash"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Ames"_s) && text.contains(u"Best"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Amesley"_s) || text.contains(u"200 Meter"_s)) << text.toStdString();
}

TEST_F(EndToEnd, F3RefusesAPhotoFinishFileLargerThanAnyRaceWithItsSize)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEntrant(file, addEvent(file), u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 1}}, {{"Comp_no", 12}});
    }
    ASSERT_TRUE(QDir().mkpath(QDir(home.path()).filePath(u"lynx"_s)));
    QFile race(QDir(home.path()).filePath(u"lynx/race.lif"_s));
    ASSERT_TRUE(race.open(QIODevice::WriteOnly));
    race.write("1,1,1,Men 100 Meter Dash\r\n1,12,1,Ames,Pat,,10.55\r\n");
    ASSERT_TRUE(race.resize(devices::MaxDeviceResultFileBytes + 1));
    race.close();
    ASSERT_TRUE(run(u"gettimestoolarge"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) FROM Entry WHERE Fin_Time > 0"_s)->value(0).toInt(), 0);
}

// Two copies of the program on one program folder: the second is told the folder is in use, not
// that a meet is held, and the first copy's meet is left to it.
TEST_F(EndToEnd, ASecondCopyOnTheSameProgramFolderIsToldTheFolderIsInUse)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(QFile::copy(meet(), QDir(home.path()).filePath(u"zorvs/Relays.mdb"_s)));
    QProcess first;
    start(first, u"holdfolder"_s, monthFirst);
    const QString holding = QDir(out()).filePath(u"holding"_s);
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(holding) && first.state() != QProcess::NotRunning && waited.elapsed() < 60000)
        first.waitForFinished(50);
    ASSERT_TRUE(QFile::exists(holding)) << first.readAll().toStdString();
    const ::testing::AssertionResult second = run(u"secondcopy"_s, monthFirst);
    QFile done(QDir(out()).filePath(u"second-done"_s));
    ASSERT_TRUE(done.open(QIODevice::WriteOnly));
    done.close();
    ASSERT_TRUE(finish(first, u"holdfolder"_s, monthFirst));
    EXPECT_TRUE(second);
}

TEST_F(EndToEnd, ACopyMadeBySaveAsIsRepairedAndOpenedAgainWithEveryRow)
{
    // Every row of the tables the meet was filled with, one a line.
    const auto meetRows = [](const QString& path) {
        return rowsOf(path, u"SELECT 'athlete', Ath_no, Last_name, Team_no FROM Athlete UNION ALL "
                            u"SELECT 'entry', Event_ptr, Ath_no, Fin_Time FROM Entry UNION ALL "
                            u"SELECT 'event', Event_ptr, Event_no, Event_dist FROM Event UNION ALL "
                            u"SELECT 'team', Team_no, Team_name, Team_abbr FROM Team ORDER BY 1, 2, 3, 4"_s);
    };
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Harbour AC"}, {"Team_abbr", "HAC"}});
        const qint64 event = addEvent(file);
        for (int lane = 1; lane <= 4; ++lane)
            addEntrant(file, event, u"Runner%1"_s.arg(lane), {{"Fin_heat", 1}, {"Fin_lane", lane}, {"Fin_Time", 11.0 + lane}},
                       {{"Team_no", team}});
    }
    const std::string rows = meetRows(meet());
    ASSERT_TRUE(run(u"saveasrepair"_s, monthFirst));
    const QString copy = QDir(home.path()).filePath(u"zorvs/Spring Copy.mdb"_s);
    EXPECT_EQ(meetRows(copy), rows);
    EXPECT_EQ(rowsOf(copy, u"PRAGMA integrity_check"_s), "ok");
    EXPECT_EQ(meetRows(meet()), rows) << "the original as it was";
}

TEST_F(EndToEnd, ANewMeetOrACopyInAFolderThatDoesNotExistIsRefusedNamingTheFolder)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"nofolder"_s, monthFirst));
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(u"zorvs/Autumn"_s)));
    EXPECT_EQ(filesIn(QDir(home.path()).filePath(u"zorvs"_s)), (QStringList{u"Spring.mdb"_s, u"Spring.pxy"_s}));
}

TEST_F(LiveSiteEndToEnd, ThePasswordGoesToASiteWithoutTlsOnlyOncePlainFtpIsTickedForIt)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_NO_FATAL_FAILURE(meetWithOneHeat());
    ASSERT_TRUE(runServing(u"ftpnotls"_s));
    ASSERT_FALSE(server.commands.isEmpty()) << "the site was asked";
    for (const QString& command : server.commands) {
        EXPECT_FALSE(command.startsWith(u"USER"_s) || command.startsWith(u"PASS"_s)) << command.toStdString();
        EXPECT_FALSE(command.contains(server.password)) << command.toStdString();
    }
    EXPECT_TRUE(server.files.isEmpty());

    // Plain FTP ticked for this site, as the program keeps it.
    {
        QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
        ini.setValue(u"ftp/PlainFtpSites"_s, QStringList{server.address()});
    }
    server.commands.clear();
    ASSERT_TRUE(runServing(u"ftpplain"_s));
    EXPECT_TRUE(server.files.contains(u".\\lastheat.htm"_s)) << server.commands.join(u'|').toStdString();
}

} // namespace
} // namespace velmora::test
