// The online-entry service screen on a new meet, against the test service on 127.0.0.1: log-in,
// the meet list, the link, the download handed to its import, the uploads, and one command at a
// time while a call waits.
#include "../shell/ShellTestSupport.h"

#include "app/ProgramWiring.h"
#include "common/SystemFormats.h"
#include "database/MeetSession.h"
#include "interchange/online/OnlineEntryWork.h"
#include "interchange/screens/frmDALogin.h"
#include "interchange/screens/frmDAMain.h"
#include "platform/db/Database.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "shell/CommandRegistry.h"
#include "shell/ShellState.h"
#include "support/OnlineTestServer.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

namespace velmora::test {
namespace {

using interchange::frmDAMain;
using interchange::online::ManagedMeet;
using interchange::online::ServiceCall;

class OnlineEntryScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        // Comes first, since the context and window used below belong to the base fixture.
        ShellTest::SetUp();
        app::wireProgram(*context);
        window->Form_Activate();
        // Empty commands under these two names: if one of them is run while the meet is created,
        // no window opens that would wait for an answer.
        context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [] {});
        context->commands().registerCommand(QStringLiteral("frmMeetDesc2"), [] {});
        createMeet(QStringLiteral("Spring.mdb"));
        // The meet list's dates as a system that writes the month first shows them.
        session().services().setFormats(common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        // Drops whatever creating the meet has said, so the tests compare texts from the screen
        // alone.
        prompt().clear();
        // The second meet holds the edge cases: the largest 32-bit handle, null dates and a null
        // sport. The first has a value for each of these.
        server.meets = {{41, 0, QStringLiteral("County Relays"), QDate(2026, 5, 2), QDate(2026, 5, 3),
                         QStringLiteral("track"), 1},
                        {2147483647, 9, QStringLiteral("Harbour 10K"), QDate(), QDate(), QString(), 0}};
        {
            // One event, so the meet-events file has something to say.
            db::Database& meet = session().MeetDatabase();
            meet.execute(QStringLiteral("INSERT INTO Event (Event_ptr, Event_no, Ind_rel, Event_gender, Event_sex, "
                                        "Event_stroke, Event_dist, Low_age, High_Age, Trk_Field, Event_rounds) "
                                        "VALUES (1, 1, 'I', 'M', 'M', 'A', 100, 0, 109, 'T', 1)"));
        }
    }

    // Fills in an events-file writer when the test gives none and leaves the other functions as
    // they were passed. The writer reads eventsFile when it is called, not when the screen is
    // made.
    std::unique_ptr<frmDAMain> screen(interchange::OnlineEntryRuns runs = {})
    {
        if (!runs.writeMeetEventsFile)
            runs.writeMeetEventsFile = [this] { return fileWith(QStringLiteral("events.ev1"), eventsFile); };
        auto made = std::make_unique<frmDAMain>(context->program(), std::move(runs), server.address());
        // Five seconds bound a call that gets no answer. The test of the waiting call relies on
        // this value being above its own limit of 4000 ms.
        made->TimeoutMs = 5000;
        made->show();
        return made;
    }
    // The handler is registered before the command, because the log-in window is modal and
    // cmdLogIn_Click returns after it has closed.
    void logIn(frmDAMain& shown, const QString& password)
    {
        whenModal<interchange::frmDALogin>([password](interchange::frmDALogin& login) {
            login.findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("clerk@meet"));
            login.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
            login.cmdOk_Click();
            // A refused log-in leaves the window open. Without the cancel the modal window would
            // stay and cmdLogIn_Click would not return.
            if (login.isVisible())
                login.cmdCancel_Click();
        });
        shown.cmdLogIn_Click();
    }
    // Opened without the text flag, so the bytes are written unchanged with no line-end
    // translation. The file is closed when the function returns, before the screen reads it for
    // the upload.
    QString fileWith(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(programDir()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString label(QWidget& shown, const QString& name)
    {
        auto* found = shown.findChild<QLabel*>(name);
        return found ? found->text() : QString();
    }
    // Reads the link from the database itself, so a test can tell a stored link from one held just
    // in the settings in memory.
    std::optional<db::Row> link()
    {
        return session().MeetDatabase().selectFirst(
            QStringLiteral("SELECT DA_meethandle, DA_unpubmeethandle, DA_meetsport FROM Meet"));
    }

    OnlineTestServer server;
    // The byte e9 is an accented e in Windows-1252 and is not valid UTF-8 in this place, so an
    // upload that converted the text on its way would no longer match.
    QByteArray eventsFile = QByteArray("Meet;Spring Relays;*>\r\n1;M;100;\xe9;*>\r\n");
};

TEST_F(OnlineEntryScreenTest, LogInListsTheMeetsAndTheLinkIsStored)
{
    auto shown = screen();
    // Tried before any log-in: the missing log-in is reported, not the missing selection.
    shown->cmdLink_Click();
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Please log in to DirectAthletics first.")});

    prompt().clear();
    logIn(*shown, QStringLiteral("wrong"));
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("The service refused: Unknown user name or wrong password")});
    // A refused log-in leaves the screen logged out, so the next attempt starts from the same
    // state.
    EXPECT_EQ(label(*shown, QStringLiteral("lblLoggedIn")), QStringLiteral("Not logged in."));

    prompt().clear();
    logIn(*shown, server.password);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(label(*shown, QStringLiteral("lblLoggedIn")), QStringLiteral("Logged in as clerk@meet."));
    auto* grid = shown->findChild<QTableWidget*>(QStringLiteral("grdMeets"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("County Relays"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("05/02/2026"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("  /  /    ")) << "no date: blanks and separators";
    EXPECT_EQ(grid->item(1, 4)->text(), QStringLiteral("2147483647"));

    // DAlogin.mem keeps the user name, and nothing of the password is in any file.
    QFile remembered(QDir(programDir()).filePath(QStringLiteral("DAlogin.mem")));
    ASSERT_TRUE(remembered.open(QIODevice::ReadOnly));
    EXPECT_EQ(remembered.readAll(), QByteArray("clerk@meet\r\n"));

    // After the log-in no row is selected, so the command gets past the log-in check and stops at
    // the selection.
    shown->cmdLink_Click();
    EXPECT_EQ(prompt().texts().last(), QStringLiteral("Please select the online meet to link this meet to."));
    grid->selectRow(1);
    shown->cmdLink_Click();
    auto row = link();
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->toInt(QStringLiteral("DA_meethandle")), 2147483647);
    EXPECT_EQ(row->toInt(QStringLiteral("DA_unpubmeethandle")), 9);
    // The null sport of this meet is stored as a single blank, not as null or an empty text.
    EXPECT_EQ(row->text(QStringLiteral("DA_meetsport")), QStringLiteral(" ")) << "no sport: one blank";
    // Linking again overwrites the first link: handle 2147483647 becomes 41 and the blank sport
    // becomes track.
    grid->selectRow(0);
    shown->cmdLink_Click();
    row = link();
    EXPECT_EQ(row->toInt(QStringLiteral("DA_meethandle")), 41);
    EXPECT_EQ(row->text(QStringLiteral("DA_meetsport")), QStringLiteral("track"));
    // The settings in memory must follow the table, or commands that read them would go on with
    // the former meet.
    EXPECT_EQ(session().MeetSettings().DA_meethandle, 41);
    EXPECT_EQ(session().MeetSettings().DA_meetsport, QStringLiteral("track"));
    EXPECT_EQ(label(*shown, QStringLiteral("lblLink")), QStringLiteral("This meet is linked to online meet 41 (County Relays)."));

    // The password must not turn up in a message either, so the prompts are searched before the
    // files.
    for (const QString& text : prompt().texts())
        EXPECT_FALSE(text.contains(server.password));
    QDirIterator files(programDir(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(server.password.toUtf8())) << file.fileName().toStdString();
    }
}

TEST_F(OnlineEntryScreenTest, ADownloadGoesToTheImportWithItsCountsAndExceptions)
{
    // The byte f1 is the letter ñ in Windows-1252. The import below must receive it decoded as
    // Muñoz, which shows that the answer is not read as UTF-8.
    server.entries = QByteArray("A102Entries\r\nC1 Team\r\nD1 Mu\xf1oz\r\n");
    QStringList importedLines;
    bool divisionFlag = false;
    int printed = 0;
    interchange::OnlineEntryRuns runs;
    // Stands in for the import: keeps what it was given and reports fixed counts and one
    // exception, so the labels and the report can be checked without a real import.
    runs.importEntries = [&](const QStringList& lines, bool divisionMatch, const interchange::ImportProgress& progress) {
        importedLines = lines;
        divisionFlag = divisionMatch;
        interchange::EntriesImportResult result;
        result.ran = true;
        result.counts = {1, 1, 3, 0, 0, 1};
        // The counts reach the labels through this callback; the third one, 3, is expected in
        // lblCnt_2.
        progress(result.counts, 0, true);
        result.hadExceptions = true;
        result.exceptions.redim(1, 1, 0, 2);
        result.exceptions.set(1, 0, QStringLiteral("Muñoz"));
        return result;
    };
    runs.printExceptions = [&](const common::GridArray& exceptions) {
        ++printed;
        EXPECT_EQ(exceptions.text(1, 0), QStringLiteral("Muñoz"));
    };
    auto shown = screen(runs);
    logIn(*shown, server.password);
    // Logged in but not linked: the command stops with a message, and the import function is not
    // reached.
    shown->cmdDownload_Click();
    EXPECT_EQ(prompt().texts().last(),
              QStringLiteral("This meet is not linked to an online meet: link it to one of your meets first."));
    // Links through the work function instead of the grid. The open screen uses the new link at
    // its next command, with no new log-in.
    interchange::online::LinkMeetToOnlineMeet(session(), 41, 0, QStringLiteral("track"));

    prompt().clear();
    shown->cmdDownload_Click();
    // Three lines without their line ends; the CR LF after the last one does not produce an empty
    // fourth line.
    EXPECT_EQ(importedLines, (QStringList{QStringLiteral("A102Entries"), QStringLiteral("C1 Team"),
                                          QStringLiteral("D1 Muñoz")}));
    EXPECT_TRUE(divisionFlag) << "the meet needs divisions";
    EXPECT_EQ(server.received.last().request.parameter(QStringLiteral("meetHandle")), QStringLiteral("41"));
    const char* counts[6] = {"1", "1", "3", "0", "0", "1"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(label(*shown, QStringLiteral("lblCnt_%1").arg(i)), QString::fromLatin1(counts[i])) << i;
    EXPECT_EQ(label(*shown, QStringLiteral("lblCntCaption_4")), QStringLiteral("Relay Names :"));
    EXPECT_TRUE(label(*shown, QStringLiteral("lblElapsedTime")).startsWith(QStringLiteral("Elapsed Time : ")));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("There were exceptions during the import.\r"
                                                           "The Exceptions Report will be created now.")});

    // A fault or an unreadable answer imports nothing.
    for (const auto mode : {OnlineTestServer::Mode::Fault, OnlineTestServer::Mode::WrongXml}) {
        // Emptied in each round, since the lines of the successful download would otherwise look
        // like an import after the failure.
        importedLines.clear();
        prompt().clear();
        server.mode = mode;
        shown->cmdDownload_Click();
        EXPECT_TRUE(importedLines.isEmpty());
        // One text per failure: neither a fault nor a broken answer goes on to the exceptions
        // message.
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().texts().first().startsWith(mode == OnlineTestServer::Mode::Fault
                                                            ? QStringLiteral("The service reported a fault: ")
                                                            : QStringLiteral("The service's answer could not be read")));
    }
}

TEST_F(OnlineEntryScreenTest, WhileACallWaitsTheWindowIsLiveAndRefusesOtherCommandsAndTheClose)
{
    bool imported = false;
    interchange::OnlineEntryRuns runs;
    runs.importEntries = [&](const QStringList&, bool, const interchange::ImportProgress&) {
        imported = true;
        return interchange::EntriesImportResult{};
    };
    auto shown = screen(runs);
    logIn(*shown, server.password);
    interchange::online::LinkMeetToOnlineMeet(session(), 41, 0, QStringLiteral("track"));
    // Set after the log-in, so the log-in and the meet list are answered and just the download
    // hangs.
    server.stalledCalls = {ServiceCall::MeetEntries};
    prompt().clear();
    bool checkedWhileWaiting = false;
    // The download below blocks its caller but keeps handling events, so this runs in the middle
    // of the wait. It must be set up before the download starts.
    QTimer::singleShot(300, shown.get(), [&] {
        EXPECT_TRUE(shown->busy());
        auto* cancel = shown->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"));
        EXPECT_TRUE(cancel->isEnabled());
        EXPECT_EQ(label(*shown, QStringLiteral("lblStatus")), QStringLiteral("Downloading the entries, please wait..."));
        // Three attempts during the wait, an upload, a reject and a close, each answered with one
        // wait text. That gives the three texts compared below.
        shown->cmdUploadEvents_Click();
        shown->reject();
        shown->close();
        EXPECT_TRUE(shown->isVisible());
        checkedWhileWaiting = true;
        // Pressed last, as it ends the call that the checks above need to be running.
        cancel->click();
    });
    QElapsedTimer clock;
    clock.start();
    shown->cmdDownload_Click();
    EXPECT_TRUE(checkedWhileWaiting);
    // The time-out is 5000 ms and Cancel is pressed after about 300 ms, so ending below 4000 ms
    // shows that Cancel ended the wait and not the time-out.
    EXPECT_LT(clock.elapsed(), 4000) << "Cancel ended the wait";
    EXPECT_FALSE(imported);
    EXPECT_FALSE(shown->busy());
    const QString wait = QStringLiteral("Please wait: the online-entry service is still busy with the last command.");
    EXPECT_EQ(prompt().texts(), (QStringList{wait, wait, wait})) << prompt().texts().join(u'|').toStdString();
    EXPECT_FALSE(shown->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->isEnabled());
    // The upload refused during the wait was dropped, not kept for later: no such request arrived
    // even after the call had ended.
    EXPECT_EQ(std::count_if(server.received.cbegin(), server.received.cend(),
                            [](const OnlineTestServer::Received& r) {
                                return r.request.call == ServiceCall::UploadMeetEvents;
                            }),
              0);

    // The time-out ends a call nobody cancels.
    shown->TimeoutMs = 400;
    prompt().clear();
    shown->cmdDownload_Click();
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().contains(QStringLiteral("did not answer in time")));
    shown->reject();
    EXPECT_FALSE(shown->isVisible()) << "closes once the call is over";
}

// Follows the link through its states: no link sends handle 0 and stores the new handles, a link
// asks first and sends its own handle, and a replacement leaves the link as it was.
TEST_F(OnlineEntryScreenTest, UploadsArriveByteForByteAndANewOnlineMeetIsLinked)
{
    // The byte fc is the letter ü in Windows-1252, which a conversion to UTF-8 would turn into two
    // bytes. The results must arrive as they are here.
    QByteArray results("A105Results From VL to OQ\r\nD1 M\xfcller\r\n");
    interchange::OnlineEntryRuns runs;
    runs.writeResultsFile = [&](const interchange::ExportProgress& progress) {
        // Five counts; the one at index 2, the 7, is expected in lblCnt_2 after the upload.
        progress({2, 5, 7, 1, 4}, 0);
        return fileWith(QStringLiteral("temp.tcl"), results);
    };
    auto shown = screen(runs);
    logIn(*shown, server.password);

    // Not linked: a new online meet, its handles stored.
    prompt().clear();
    shown->cmdUploadEvents_Click();
    ASSERT_EQ(server.received.last().request.call, ServiceCall::UploadMeetEvents);
    EXPECT_EQ(server.received.last().file, eventsFile);
    EXPECT_EQ(server.received.last().request.parameter(QStringLiteral("meetHandle")), QStringLiteral("0"));
    // The service is given the bare file name, although the writer returns a full path.
    EXPECT_EQ(server.received.last().request.parameter(QStringLiteral("fileName")), QStringLiteral("events.ev1"));
    auto row = link();
    // The handles come from the service's answer and are checked in the table and in the settings,
    // which have to agree for the next upload to go to the new meet.
    EXPECT_EQ(row->toInt(QStringLiteral("DA_meethandle")), server.newMeetHandle);
    EXPECT_EQ(row->toInt(QStringLiteral("DA_unpubmeethandle")), server.newUnpublishedHandle);
    EXPECT_EQ(session().MeetSettings().DA_meethandle, server.newMeetHandle);
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("The meet events were uploaded: DirectAthletics made the "
                                                           "new online meet 777001, and this meet is linked to it.")});

    // Linked: asked first; No sends nothing, Yes replaces the linked meet's events.
    interchange::online::LinkMeetToOnlineMeet(session(), 41, 0, QStringLiteral("track"));
    // The number of requests before the question. An equal number after No shows that nothing at
    // all was sent, not just no upload.
    const qsizetype sent = server.received.size();
    prompt().clear();
    prompt().queueAnswer(ui::Answer::No);
    shown->cmdUploadEvents_Click();
    EXPECT_EQ(server.received.size(), sent);
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(QStringLiteral("This meet is linked to online meet 41.")));
    prompt().queueAnswer(ui::Answer::Yes);
    shown->cmdUploadEvents_Click();
    EXPECT_EQ(server.received.last().request.parameter(QStringLiteral("meetHandle")), QStringLiteral("41"));
    EXPECT_EQ(server.received.last().file, eventsFile);
    EXPECT_EQ(link()->toInt(QStringLiteral("DA_meethandle")), 41) << "the link stays";

    prompt().clear();
    shown->cmdUploadResults_Click();
    ASSERT_EQ(server.received.last().request.call, ServiceCall::UploadResults);
    EXPECT_EQ(server.received.last().file, results);
    EXPECT_EQ(server.received.last().request.parameter(QStringLiteral("fileName")), QStringLiteral("temp.tcl"));
    EXPECT_EQ(label(*shown, QStringLiteral("lblCnt_2")), QStringLiteral("7"));
    // The single text shows that sending results asks no replace question, unlike sending the
    // events to a linked meet.
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("The results were uploaded to DirectAthletics.")});

    // A refused upload says the service's reason.
    server.mode = OnlineTestServer::Mode::RefuseUploads;
    prompt().clear();
    shown->cmdUploadResults_Click();
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("The service refused: Uploads are closed")});
}

// Checks the rights per command: a report user is refused all four, and a clerk, whom the export
// text names, is still refused the download.
TEST_F(OnlineEntryScreenTest, RightsOfTheCommands)
{
    interchange::OnlineEntryRuns runs;
    runs.importEntries = [](const QStringList&, bool, const interchange::ImportProgress&) {
        return interchange::EntriesImportResult{};
    };
    runs.writeResultsFile = [](const interchange::ExportProgress&) { return QString(); };
    auto shown = screen(runs);
    // Logs in first so that a refusal below is due to the user class. Without the log-in, a
    // command could stop at the log-in message instead.
    logIn(*shown, server.password);
    // Taken after the log-in, whose own requests would otherwise count as calls made by the
    // refused commands.
    const qsizetype calls = server.received.size();
    const QString exports = QStringLiteral("Exports can only be performed when\r"
                                           "Database User is logged-on as Admin, Run, or Clerk.");
    const QString imports = QStringLiteral("Importing can only be performed when database is in Single-User mode and \r"
                                           "when Database User is logged-on as Admin.");
    session().setUserClass(database::UserClass::Report);
    // Pairs each command, as a pointer to a member function, with the text expected from it, so
    // one loop checks them all.
    const struct {
        void (frmDAMain::*command)();
        QString said;
    } refused[] = {{&frmDAMain::cmdLink_Click, shell::ReportDeniedMessage()},
                   {&frmDAMain::cmdDownload_Click, imports},
                   {&frmDAMain::cmdUploadResults_Click, exports},
                   {&frmDAMain::cmdUploadEvents_Click, exports}};
    for (const auto& r : refused) {
        // Cleared for each command, because the comparison is with a list of exactly one text.
        prompt().clear();
        ((*shown).*r.command)();
        EXPECT_EQ(prompt().texts(), QStringList{r.said});
    }
    session().setUserClass(database::UserClass::Clerk);
    prompt().clear();
    shown->cmdDownload_Click();
    EXPECT_EQ(prompt().texts(), QStringList{imports}) << "downloads are the administrator's";
    EXPECT_EQ(server.received.size(), calls) << "nothing refused went to the service";
}

} // namespace
} // namespace velmora::test
