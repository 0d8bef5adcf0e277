// Web, DirectAthletics as an official uses it, the program run through main()'s wiring against
// the test service on 127.0.0.1: the log-in window, the meet list, a new online meet made by the
// meet-events upload, the link to another meet kept across a restart, the replace question, a
// call that hangs (the window stays live, refuses the other commands and the close, and Cancel
// ends it), and a report user refused.
#include "EndToEndSupport.h"

#include "../interchange/ImportFixture.h"
#include "support/OnlineTestServer.h"

#include <QDialog>
#include <QDirIterator>
#include <QSettings>
#include <QTableWidget>

namespace velmora::test {
namespace {

// Drives the online-entry screen of a running program against a test service that the fixture
// configures and the test reads back afterwards. The walks do the clicking and check labels and
// prompts; the test body checks what cannot be seen from the screen: the requests received, the
// bytes uploaded, the Meet table and the files left behind. The steps build on one another,
// because the stored link decides where the next upload goes. The meet and the service address
// must be in place before the first walk, and the second walk relies on the link that the first
// one left.
const QString User = u"clerk@meet"_s;
// The characters %, <, & and > and the quote have a meaning of their own in URLs or XML, so a
// log-in that succeeds also shows that they reach the service unchanged.
const QString Password = u"pw-9%<&>\"x"_s;
// The largest value a qint32 holds. It serves both as the handle of the second managed meet and as
// the meet whose calls the service leaves unanswered.
constexpr qint32 HangingMeet = 2147483647;
const QString Wait = u"Please wait: the online-entry service is still busy with the last command."_s;

// A missing label gives an empty text, so the caller's check fails with a readable message instead
// of following a null pointer.
QString labelText(QWidget* screen, const QString& name)
{
    auto* found = child<QLabel>(screen, name);
    return found ? found->text() : QString();
}

// Registers the handler for the log-in window before the click, since that window opens and closes
// while the click is still running. The label can therefore be checked as soon as the click
// returns.
void logInOnline(QWidget* screen, ui::ScriptedPrompt& prompt)
{
    expect(u"frmDALogin"_s, [](QWidget* login) {
        // Holds because no log-in has succeeded in this program folder yet; a successful one
        // writes the user name to DAlogin.mem, which the test reads later.
        check(text(login, u"txtUserName"_s).isEmpty(), u"no user name remembered yet: "_s + text(login, u"txtUserName"_s));
        type(login, u"txtUserName"_s, User);
        type(login, u"txtPassword"_s, Password);
        click(login, u"cmdOk"_s);
        check(!login->isVisible(), u"a confirmed log-in closes its window"_s);
    });
    prompt.clear();
    click(screen, u"cmdLogIn"_s);
    check(labelText(screen, u"lblLoggedIn"_s) == u"Logged in as clerk@meet."_s, u"logged in: "_s + labelText(screen, u"lblLoggedIn"_s));
}

// Rows follow the order of the service's meet list: 0 is the County Relays with handle 41, 1 is
// the meet whose calls hang.
void selectMeet(QWidget* screen, int row)
{
    if (auto* grid = child<QTableWidget>(screen, u"grdMeets"_s))
        grid->selectRow(row);
}

// The order of the steps matters: the meet is linked first to the new meet 777001, then to the
// hanging meet and last to meet 41. The test later expects 41 in the Meet table and in the last
// request.
void firstVisit(QWidget* screen, ui::ScriptedPrompt& prompt)
{
    logInOnline(screen, prompt);
    auto* grid = child<QTableWidget>(screen, u"grdMeets"_s);
    check(grid && grid->rowCount() == 2, u"the two managed meets are listed"_s);
    if (grid && grid->rowCount() == 2)
        check(grid->item(0, 0)->text() == u"County Relays"_s && grid->item(0, 1)->text() == u"05/02/2026"_s,
              u"the first meet and its start: "_s + grid->item(0, 0)->text() + u" "_s + grid->item(0, 1)->text());

    // Not linked yet: the upload makes a new online meet and links this meet to it.
    prompt.clear();
    click(screen, u"cmdUploadEvents"_s);
    check(prompt.texts() == QStringList{u"The meet events were uploaded: DirectAthletics made the new online meet "
                                        u"777001, and this meet is linked to it."_s},
          u"the new meet is said: "_s + prompt.texts().join(u'|'));

    // A hanging call: the window stays live, the other commands and the close wait, Cancel ends it.
    selectMeet(screen, 1);
    // Replaces the link to 777001 made just before, so the next upload goes to the meet that does
    // not answer.
    click(screen, u"cmdLink"_s);
    prompt.clear();
    // A linked meet is asked about before its events are replaced, and the answer must be waiting
    // before the click that asks.
    prompt.queueAnswer(ui::Answer::Yes);
    bool waited = false;
    // Started before the upload click because that click does not return until the call has ended;
    // the timer fires inside the wait. The 300 ms give the upload time to get under way.
    QTimer::singleShot(300, screen, [screen, &waited] {
        click(screen, u"cmdLink"_s);
        click(screen, u"cmdClose"_s);
        // The way the Escape key closes a dialog, tried beside the Close button. The cast is
        // needed because reject belongs to QDialog, not QWidget.
        static_cast<QDialog*>(screen)->reject();
        check(screen->isVisible(), u"the screen stays while the upload waits"_s);
        check(labelText(screen, u"lblStatus"_s) == u"Sending the meet events, please wait..."_s,
              u"the waiting text: "_s + labelText(screen, u"lblStatus"_s));
        waited = true;
        // Comes last: it ends the call and lets the upload click below return, so whatever has to
        // be seen during the wait must be checked before it.
        click(screen, u"cmdCancel"_s);
    });
    click(screen, u"cmdUploadEvents"_s);
    check(waited, u"the window was live while the upload waited"_s);
    // Text 0 is the replace question, texts 1 to 3 answer the link, the close and the reject. A
    // size of exactly 4 also shows that cancelling adds no message.
    check(prompt.texts().size() == 4 && prompt.texts().mid(1) == (QStringList{Wait, Wait, Wait}),
          u"the question, then three refusals while waiting: "_s + prompt.texts().join(u'|'));

    // Linked to the County Relays: asked before its events are replaced.
    selectMeet(screen, 0);
    click(screen, u"cmdLink"_s);
    check(labelText(screen, u"lblLink"_s) == u"This meet is linked to online meet 41 (County Relays)."_s,
          u"the link: "_s + labelText(screen, u"lblLink"_s));
    prompt.clear();
    // With No the question itself is the one text; a message about an upload would make it two.
    prompt.queueAnswer(ui::Answer::No);
    click(screen, u"cmdUploadEvents"_s);
    check(prompt.texts().size() == 1, u"No sends nothing: "_s + prompt.texts().join(u'|'));
    prompt.clear();
    prompt.queueAnswer(ui::Answer::Yes);
    click(screen, u"cmdUploadEvents"_s);
    // Index 1 is the text after the question. value gives an empty string when there is no such
    // text, so the check fails without an out-of-range access.
    check(prompt.texts().value(1) == u"The meet events were uploaded to DirectAthletics."_s,
          u"Yes uploads: "_s + prompt.texts().join(u'|'));

    // The linked meet's entries: imported with their counts, the exception printed.
    prompt.clear();
    // Set up before the click, because the exceptions report is created during the download.
    printPreviewTo(outPath(u"exceptions.pdf"_s));
    click(screen, u"cmdDownload"_s);
    QStringList counts;
    for (int i = 0; i < 6; ++i)
        counts << labelText(screen, u"lblCnt_"_s + QString::number(i));
    // The download holds one team, one athlete and two E1 lines, yet no count is above 1: the line
    // for the 200 m finds no event in the meet and goes to the exceptions.
    check(counts == (QStringList{u"1"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s}), u"the counts: "_s + counts.join(u' '));
    check(labelText(screen, u"lblElapsedTime"_s).startsWith(u"Elapsed Time : "_s), u"the elapsed time is shown"_s);
    check(prompt.texts() == QStringList{u"There were exceptions during the import.\r"
                                        u"The Exceptions Report will be created now."_s},
          u"the download says: "_s + prompt.texts().join(u'|'));

    // The results of the scored 400 m go up; the 100 m not done yet is warned of first.
    prompt.clear();
    click(screen, u"cmdUploadResults"_s);
    check(prompt.texts().size() == 2 && prompt.texts().last() == u"The results were uploaded to DirectAthletics."_s,
          u"the results upload says: "_s + prompt.texts().join(u'|'));
    click(screen, u"cmdClose"_s);
    check(!screen->isVisible(), u"Close closes the screen"_s);
}

// Each walk is found by its name, so the strings here must match those given to runServing.
const WalkRegistration onlineEntryWalks{
    {u"onlinefirst"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The screen's commands open windows of their own: they run once the screen shows.
         expect(u"frmDAMain"_s, [&prompt](QWidget* screen) {
             QTimer::singleShot(0, screen, [screen, &prompt] { firstVisit(screen, prompt); });
         });
         menu(window, u"mnuDirectAthletics"_s);
     }},
    // After a restart the link is read again; a report user may look but not link or upload.
    {u"onlineagain"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmDAMain"_s, [](QWidget* screen) {
             // The name County Relays is absent here: it came with the meet list, and there has
             // been no log-in in this run to fetch that list. The handle comes from the meet
             // itself.
             check(labelText(screen, u"lblLink"_s) == u"This meet is linked to online meet 41."_s,
                   u"the link after reopening: "_s + labelText(screen, u"lblLink"_s));
             click(screen, u"cmdClose"_s);
         });
         menu(window, u"mnuDirectAthletics"_s);
         // The user changes between the two visits, so the second screen opens with the rights of
         // a report user.
         openMeetAsReportUser(window);
         expect(u"frmDAMain"_s, [&prompt](QWidget* screen) {
             prompt.clear();
             click(screen, u"cmdLink"_s);
             click(screen, u"cmdUploadEvents"_s);
             // Nobody is logged in to the service in this run, yet the texts are about rights and
             // not about logging in: the rights are checked first.
             check(prompt.texts() == (QStringList{shell::ReportDeniedMessage(),
                                                  u"Exports can only be performed when\rDatabase User is logged-on "
                                                  u"as Admin, Run, or Clerk."_s}),
                   u"a report user is refused: "_s + prompt.texts().join(u'|'));
             click(screen, u"cmdClose"_s);
         });
         menu(window, u"mnuDirectAthletics"_s);
     }},
};

// Holds the service's state for the test and prepares what the program will find: the managed
// meets, the entries to download and the address in the settings file.
class OnlineEntryEndToEnd : public LiveSiteEndToEnd {
protected:
    void SetUp() override
    {
        LiveSiteEndToEnd::SetUp();
        online.user = User;
        online.password = Password;
        online.stalledMeet = HangingMeet;
        online.meets = {{41, 0, u"County Relays"_s, QDate(2026, 5, 2), QDate(2026, 5, 3), u"track"_s, 1},
                        {HangingMeet, 9, u"Harbour 10K"_s, QDate(), QDate(), QString(), 0}};
    }
    // A download of the County Relays: a team, an athlete entered in the men's 100 m and in a
    // 200 m the meet does not hold.
    void entriesToDownload()
    {
        // Cuts or pads the line to the body width first and computes the checksum over the padded
        // body, so the blanks count too. Computed before the padding, it would belong to a
        // different text.
        const auto sign = [](const QString& line) {
            const QString body = line.left(interchange::BodyWidth).leftJustified(interchange::BodyWidth, u' ');
            return body + interchange::OnlineEntryLineChecksum(body);
        };
        // Starts from the default entry and changes the distance and event number. Both fields are
        // right-aligned in fixed widths, so the leading blanks must stay.
        E1 longer;
        longer.distance = u"   200"_s;
        longer.eventNo = u"  2"_s;
        const QStringList lines{u"A112Entries From the online service"_s,
                                sign(b1(u"County Relays"_s, QDate(2026, 5, 2))),
                                sign(c1(u"SPR"_s, u"Spring Harriers"_s)),
                                sign(d1(u"M"_s, 1, u"Abbot"_s, u"Sam"_s)),
                                sign(E1().text()),
                                sign(longer.text())};
        // The lines go out in Windows-1252 with CR LF after each, the last one included.
        online.entries = files::toWindows1252(lines.join(u"\r\n"_s) + u"\r\n"_s);
    }
    // Must run before the program starts. sync writes the file at once, so the address is on disk
    // when the program reads it.
    void useService()
    {
        QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
        ini.setValue(u"online/ServiceAddress"_s, online.address());
        ini.sync();
    }
    // Counts requests as they arrived, so the cancelled upload is included although it got no
    // answer.
    qsizetype uploadsOfEvents() const
    {
        return std::count_if(online.received.cbegin(), online.received.cend(), [](const OnlineTestServer::Received& r) {
            return r.request.call == interchange::online::ServiceCall::UploadMeetEvents;
        });
    }

    OnlineTestServer online;
};

TEST_F(OnlineEntryEndToEnd, LogInLinkAndUploadMeetEventsFromTheWebMenu)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        // Opened exclusively in a block of its own, so the database is closed again before the
        // program opens the meet.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addEvent(file);
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
        // Scored, with a finished entrant below, so that the results file has something to carry;
        // the default event above has no results and causes the warning.
        const qint64 scored = addEvent(file, {{"Event_no", 3}, {"Event_dist", 400.0}, {"Event_stat", "S"}});
        addEntrant(file, scored, u"Ames"_s, {{"Fin_Time", 49.456}, {"Fin_heat", 1}, {"Fin_lane", 3}, {"Fin_place", 1}},
                   {{"Ath_Sex", "M"}, {"Team_no", team}});
    }
    useService();
    entriesToDownload();
    ASSERT_TRUE(runServing(u"onlinefirst"_s));

    // The new meet, the hanging upload, No and Yes: three uploads reached the service.
    EXPECT_EQ(uploadsOfEvents(), 3);
    const OnlineTestServer::Received& created = online.received.at(2); // after the log-in and the meet list
    // Handle 0 stands for a meet that is not linked yet and asks the service to make a new one.
    EXPECT_EQ(created.request.parameter(u"meetHandle"_s), u"0"_s);
    const QString name = created.request.parameter(u"fileName"_s);
    EXPECT_TRUE(name.startsWith(u"zorv2026-03-05-MeetEvents-Spring"_s)) << name.toStdString();
    QFile written(QDir(programFolder()).filePath(name));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(created.file, written.readAll()) << "the file arrives as the export wrote it";
    EXPECT_TRUE(created.file.contains("*>\r\n"));
    EXPECT_EQ(online.received.last().request.parameter(u"meetHandle"_s), u"41"_s);
    const OnlineTestServer::Received& results = online.received.last();
    ASSERT_EQ(results.request.call, interchange::online::ServiceCall::UploadResults);
    QFile tcl(QDir(programFolder()).filePath(u"temp.tcl"_s));
    ASSERT_TRUE(tcl.open(QIODevice::ReadOnly));
    EXPECT_EQ(results.file, tcl.readAll()) << "the results arrive as the export wrote them";
    EXPECT_TRUE(results.file.startsWith("A105Results From VL to OQ"));
    EXPECT_TRUE(results.file.contains("Ames")) << results.file.toStdString();

    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        const auto row = file.selectFirst(u"SELECT DA_meethandle, DA_unpubmeethandle, DA_meetsport FROM Meet"_s);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->toInt(u"DA_meethandle"_s), 41);
        // Meet 41 has 0 here while the hanging meet has 9, so this shows that the last link
        // replaced both handles.
        EXPECT_EQ(row->toInt(u"DA_unpubmeethandle"_s), 0);
        EXPECT_EQ(row->text(u"DA_meetsport"_s), u"track"_s);
    }
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        const auto athlete = file.selectFirst(u"SELECT Ath_no FROM Athlete WHERE Last_name = ?"_s, {u"Abbot"_s});
        ASSERT_TRUE(athlete.has_value()) << "the downloaded athlete is in the meet";
        const auto entries = file.selectFirst(u"SELECT COUNT(*) AS n FROM Entry WHERE Ath_no = ?"_s,
                                              {athlete->value(u"Ath_no"_s)});
        EXPECT_EQ(entries->toInt(u"n"_s), 1);
    }
    const QString report = pdfText(QDir(out()).filePath(u"exceptions.pdf"_s));
    EXPECT_TRUE(report.contains(u"Abbot"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"200"_s)) << report.toStdString();

    QFile remembered(QDir(programFolder()).filePath(u"DAlogin.mem"_s));
    ASSERT_TRUE(remembered.open(QIODevice::ReadOnly));
    // Comparing the whole content shows that nothing but the user name and a line end was written.
    EXPECT_EQ(remembered.readAll(), QByteArray("clerk@meet\r\n"));

    // Runs before the search for the password, so the files left by both walks are searched.
    ASSERT_TRUE(runServing(u"onlineagain"_s));

    // The password is in no file the program left.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(file.readAll().contains(Password.toUtf8())) << file.fileName().toStdString();
        }
    }
}

} // namespace
} // namespace velmora::test
