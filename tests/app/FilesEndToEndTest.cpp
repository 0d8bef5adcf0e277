// Files and maintenance as users reach them from the menus: a file that is not what the command
// takes is said, and nothing is written into it or beside the meet.
#include "EndToEndSupport.h"

#include "platform/net/FtpUpload.h"
#include "support/FtpTestServer.h"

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
            QTest::keyClick(run, Qt::Key_F11);
            if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
                close->trigger();
        });
    });
    menu(window, u"mnuRun"_s);
}

const WalkRegistration filesWalks{
    // File, Repair and Compact Database, No (an unopened database): a database of another
    // program is refused with the open's own words.
    {u"repairforeign"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         prompt.queueAnswer(ui::Answer::No); // "Repair currently open database ?"
         chooseFile(foreignFile());
         menu(window, u"mnuRepair"_s);
         check(prompt.lastText() == foreignFile() + u" is not a Korvex Zuvoz & Field VELMORA Database !"_s,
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
         expectedRefusals() << u"Error connecting to web site: "_s << u"Error: \r"_s;
         sendHeatPage(window);
         check(prompt.texts().contains(u"Error connecting to web site: "_s + net::NoTlsMessage(address)),
               u"the upload says the site offers no TLS: "_s + prompt.texts().join(u'|'));
     }},
    // ...until plain FTP is ticked for that site: then the page goes.
    {u"ftpplain"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         sendHeatPage(window);
         check(prompt.texts().filter(u"Error"_s).isEmpty(), u"the upload went: "_s + prompt.texts().join(u'|'));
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

// The live site of the settings (address, user and the password as an older settings file held
// it), the program run while this test serves the site from 127.0.0.1.
class LiveSiteEndToEnd : public EndToEnd {
protected:
    void useSite()
    {
        const QString settings = QDir(programFolder()).filePath(u"zorvsys.mem"_s);
        QStringList lines;
        ASSERT_TRUE(files::readLines(settings, &lines));
        ASSERT_GT(lines.size(), int(database::SettingsLine::FtpPassword));
        lines[database::SettingsLine::FtpAddress] = server.address();
        lines[database::SettingsLine::FtpUserName] = server.user;
        lines[database::SettingsLine::FtpPassword] = server.password;
        ASSERT_TRUE(files::writeLines(settings, lines));
    }
    ::testing::AssertionResult runServing(const QString& walk)
    {
        QProcess program;
        start(program, walk, monthFirst);
        QElapsedTimer waited;
        waited.start();
        while (program.state() != QProcess::NotRunning && waited.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            program.waitForFinished(10);
        }
        const QString output = QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
        std::cout << "--- " << walk.toStdString() << ":\n" << output.toStdString();
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
            return ::testing::AssertionFailure() << walk.toStdString() << " did not end:\n" << output.toStdString();
        }
        if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << walk.toStdString() << " (exit " << program.exitCode() << "):\n"
                                             << output.toStdString();
    }

    FtpTestServer server; // offers no TLS: it answers AUTH with 502
};

TEST_F(LiveSiteEndToEnd, ThePasswordGoesToASiteWithoutTlsOnlyOncePlainFtpIsTickedForIt)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file);
        for (int lane : {1, 2})
            addEntrant(file, event, lane == 1 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", lane}});
    }
    useSite();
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
