// What the program says as officials meet it: a report template of their own that cannot be
// used names the file and the place of its fault; a site without TLS is said first and once, by
// the Web window and by the run screen's keys; velmora.ini gets no plain-FTP line while no site
// is ticked, only that line when one is, and a file that refuses it is said once while the tick
// holds; the help window keeps to the help's pages, links typed at with the keyboard.
#include "EndToEndSupport.h"

#include "platform/files/Folders.h"
#include "platform/net/FtpUpload.h"
#include "shell/screens/HelpWindow.h"
#include "support/DesktopPages.h"
#include "support/FileRights.h"

namespace velmora::test {
namespace {

const QString TeamList = u"zorvteambasic1col"_s;

QString userTemplate() { return QDir(files::programFolder()).filePath(u"reports/"_s + TeamList + u".rpt"_s); }

// The shipped template with its first alignment misspelt, as a hand edit leaves it.
QByteArray misspeltTemplate()
{
    QFile shipped(QDir(files::resourcesFolder()).filePath(u"reports/"_s + TeamList + u".rpt"_s));
    check(shipped.open(QIODevice::ReadOnly), u"the shipped team list template reads"_s);
    QByteArray json = shipped.readAll();
    const qsizetype at = json.indexOf("\"align\"");
    check(at >= 0, u"the team list template aligns a field"_s);
    return json.replace(at, 7, "\"algin\"");
}

// Puts the user's own team list template in place: written, or a link when `linkTo` is given.
void placeTemplate(const QByteArray& json, const QString& linkTo = QString())
{
    QFile::remove(userTemplate());
    if (!linkTo.isEmpty()) {
        check(QFile::link(linkTo, userTemplate()), u"the link is made"_s);
        return;
    }
    QFile file(userTemplate());
    check(file.open(QIODevice::WriteOnly) && file.write(json) == json.size(), u"the template is written"_s);
}

// velmora.ini as an official wrote it.
const QByteArray HandWrittenIni = "; Velmora at the club, written by hand\r\n[web]\r\nHomePage=https://club.example.org/\r\n"
                                  "\r\n; the update pages\r\nUpdatesPage=https://club.example.org/updates/\r\n";

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

const QString IniRefusal = u"Problem writing to the installation's settings file: "_s;

// The keyboard's Tab in the help window until the page's selected link is `href`.
void tabToLink(QTextBrowser* page, const QString& href)
{
    settle();
    for (int i = 0; i < 12 && page->textCursor().charFormat().anchorHref() != href; ++i) {
        strike({'\t'});
        settle();
    }
    check(QApplication::focusWidget() == page && page->textCursor().charFormat().anchorHref() == href,
          u"Tab reaches the link "_s + href + u": "_s + page->textCursor().charFormat().anchorHref());
}

// Help, Contents: `act` works in the help window on its contents page, which closes afterwards.
void inHelpContents(shell::frmVelmora& window, std::function<void(QWidget* help, QTextBrowser* page)> act)
{
    expect(u"frmHelp"_s, [act](QWidget* help) {
        QTimer::singleShot(0, help, [help, act] {
            if (auto* page = child<QTextBrowser>(help, u"txtHelp"_s))
                act(help, page);
            click(help, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuHelpContent"_s);
}

const WalkRegistration messagesWalks{
    // Reports, Teams, the team list, with the user's own template broken three ways in turn.
    {u"brokentemplate"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Error in Print Engine\r"_s;
         expect(u"frmRptTeams"_s, [&prompt](QWidget* form) {
             click(form, u"optTeamReport1"_s);
             const struct {
                 QByteArray json;
                 QString linkTo;
                 QString told;
             } broken[] = {
                 {"{\n  \"tables\": [\n    { \"name\": \"teams\" \"source\": \"report\" }\n  ]\n}", {},
                  u"Report template "_s + TeamList + u".rpt: line 3, column "_s},
                 {misspeltTemplate(), {}, u"Report template "_s + TeamList + u".rpt: "_s},
                 {{}, u"/etc/passwd"_s,
                  u"Report template "_s + TeamList
                      + u".rpt: the file is a link to /etc/passwd, outside the reports folders of the program"_s},
             };
             for (const auto& b : broken) {
                 placeTemplate(b.json, b.linkTo);
                 prompt.clear();
                 click(form, u"cmdOk"_s);
                 const QString said = prompt.texts().join(u'|');
                 check(prompt.texts().size() == 1 && said.startsWith(u"Error in Print Engine\r"_s + b.told),
                       u"the broken template is named: "_s + said);
                 if (b.linkTo.isEmpty() && b.json.contains("algin"))
                     check(said.contains(u": unknown key \"algin\""_s), u"the unknown key is named: "_s + said);
             }
             QFile::remove(userTemplate());
             click(form, u"cmdCancel"_s);
         });
         menu(window, u"mnuRptTeam"_s);
     }},
    // Run, Web, Open Web Site and Upload Event Index, plain FTP not ticked, to a site without TLS.
    {u"webnotls"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRunScreen(window, [&window, &prompt](QWidget* run) {
             QAction* web = runWeb(run);
             if (!web)
                 return;
             expect(u"frmInternet"_s, [&window, &prompt](QWidget* w) {
                 auto* plain = child<QAbstractButton>(w, u"chkPlainFtp"_s);
                 check(plain && !plain->isChecked(), u"plain FTP is not ticked"_s);
                 prompt.clear();
                 click(w, u"cmdOpenLoadSite"_s);
                 const QString address = window.programSettings().FtpAddress;
                 check(prompt.texts().size() == 1 && prompt.lastText().startsWith(net::NoTlsMessage(address) + u"\r\r"_s),
                       u"the site's lack of TLS is said first: "_s + prompt.texts().join(u'|'));
                 check(prompt.lastText().contains(u"Error Loading: \r502 "_s), u"the server's reply follows: "_s + prompt.lastText());
                 check(!w->isVisible(), u"the window closes after the refusal, as after any"_s);
             });
             web->trigger();
         });
     }},
    // The run screen's F11 and F12 to a site without TLS, plain FTP not ticked: each says so once.
    {u"keysnotls"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Error connecting to web site: "_s;
         const QString said = u"Error connecting to web site: "_s + net::NoTlsMessage(window.programSettings().FtpAddress)
                              + u"\r\rError: \r502 Command not implemented."_s;
         onRunScreen(window, [&prompt, said](QWidget* run) {
             chooseEventRow(run, 1);
             for (const Qt::Key key : {Qt::Key_F11, Qt::Key_F12}) {
                 prompt.clear();
                 typeOnRunScreen(run, key);
                 check(prompt.texts() == QStringList{said}, QKeySequence(key).toString() + u" says: "_s
                                                                + prompt.texts().join(u'|'));
             }
         });
     }},
    // Run, Web, plain FTP ticked (or unticked) with the mouse, Close: nothing to say.
    {u"webtickplain"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRunScreen(window, [&prompt](QWidget* run) {
             QAction* web = runWeb(run);
             if (!web)
                 return;
             expect(u"frmInternet"_s, [&prompt](QWidget* w) {
                 click(w, u"chkPlainFtp"_s);
                 prompt.clear();
                 click(w, u"cmdClose"_s);
                 check(prompt.texts().isEmpty(), u"Close says: "_s + prompt.texts().join(u'|'));
             });
             web->trigger();
         });
     }},
    // As an official without the right to write velmora.ini: Run, Web, plain FTP ticked, Open
    // Web Site and Upload Event Index; the refusal is said once, the pages go up, and the Web
    // window shows the tick again and closes without a word.
    {u"webreadonlyini"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         static const WithoutFileRights official(WithoutFileRights::Lasting::ForGood);
         expectedRefusals() << IniRefusal;
         onRunScreen(window, [&window, &prompt](QWidget* run) {
             QAction* web = runWeb(run);
             if (!web)
                 return;
             expect(u"frmInternet"_s, [&window, &prompt](QWidget* w) {
                 click(w, u"chkPlainFtp"_s);
                 prompt.clear();
                 prompt.queueAnswer(ui::Answer::Yes); // load the default result pages
                 click(w, u"cmdOpenLoadSite"_s);
                 const QStringList said = prompt.texts();
                 const QString ini = QDir(files::programFolder()).filePath(u"velmora.ini"_s);
                 check(said.size() == 5 && said.first().startsWith(IniRefusal) && said.first().contains(ini)
                           && said.first().endsWith(u"\r\rPlain FTP is ticked for "_s + window.programSettings().FtpAddress
                                                    + u" until the program is closed, not kept for its next start."_s),
                       u"the refused file is said first: "_s + said.join(u'|'));
                 check(said.mid(1) == QStringList{u"Site successfully opened."_s,
                                                  u"Web pages successfully uploaded.\r\rLoad default result files for "
                                                  u"event results not uploaded yet ?"_s,
                                                  u"Will now upload 1 default files."_s, u"Uploading completed."_s},
                       u"the upload goes on: "_s + said.join(u'|'));
             });
             web->trigger();
             expect(u"frmInternet"_s, [&prompt](QWidget* w) {
                 auto* plain = child<QAbstractButton>(w, u"chkPlainFtp"_s);
                 check(plain && plain->isChecked(), u"plain FTP is shown ticked for the rest of the run"_s);
                 prompt.clear();
                 click(w, u"cmdClose"_s);
                 check(prompt.texts().isEmpty(), u"Close says nothing more: "_s + prompt.texts().join(u'|'));
             });
             web->trigger();
         });
     }},
    // Help, Contents of the user's own contents page, its links reached with Tab and taken with
    // Enter: a file elsewhere, a web address, a picture of the help, a page of the help.
    {u"helplinks"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inHelpContents(window, [&prompt](QWidget* help, QTextBrowser* page) {
             const DesktopPages browser;
             const QString secret = QDir(files::programFolder()).filePath(u"velmora.secrets"_s);
             prompt.clear();
             tabToLink(page, QUrl::fromLocalFile(secret).toString());
             strike({'\r'});
             check(prompt.texts() == QStringList{shell::LinkOutsideHelpMessage(QUrl::fromLocalFile(secret))},
                   u"the file's link is refused: "_s + prompt.texts().join(u'|'));
             check(!page->toPlainText().contains(u"not for anyone"_s), u"the file is not shown"_s);
             tabToLink(page, u"https://velmora.org/"_s);
             strike({'\r'});
             check(browser.opened == QList<QUrl>{QUrl(u"https://velmora.org/"_s)},
                   u"the web address goes to the desktop's browser"_s);
             tabToLink(page, u"pictures/frmRun.png"_s);
             expect(u"frmHelpPicture"_s, [](QWidget* picture) {
                 check(picture->windowTitle() == u"The run screen"_s, u"the picture's caption "_s + picture->windowTitle());
                 auto* shown = child<QLabel>(picture, u"imgPicture"_s);
                 check(shown && shown->pixmap().width() > 1000, u"the picture is shown whole"_s);
                 strike({0, Qt::Key_Escape});
             });
             strike({'\r'});
             tabToLink(page, u"help-run.html"_s);
             strike({'\r'});
             check(static_cast<shell::frmHelp*>(help)->pageShown() == u"help-run.html"_s, u"the help's page is shown"_s);
             check(prompt.texts().size() == 1, u"nothing more is said: "_s + prompt.texts().join(u'|'));
         });
     }},
    // The same contents page on a desktop without a web browser to start: the web address's link
    // says so once, with the address.
    {u"helpnobrowser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inHelpContents(window, [&prompt](QWidget* help, QTextBrowser* page) {
             prompt.clear();
             tabToLink(page, u"https://velmora.org/"_s);
             strike({'\r'});
             check(prompt.texts() == QStringList{shell::NoBrowserMessage(QUrl(u"https://velmora.org/"_s))},
                   u"the web address says no browser could be started: "_s + prompt.texts().join(u'|'));
             check(prompt.texts().value(0).contains(u"https://velmora.org/"_s), u"and gives the address"_s);
             check(static_cast<shell::frmHelp*>(help)->pageShown() == u"zorv.html"_s, u"the page stays shown"_s);
         });
     }},
};

TEST_F(EndToEnd, ABrokenReportTemplateOfTheUsersOwnIsNamedWithThePlaceOfItsFault)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    }
    ASSERT_TRUE(run(u"brokentemplate"_s, monthFirst));
}

// velmora.ini is the installation's, written by hand: a site without TLS opened with plain FTP
// not ticked writes nothing there (the Web window's test sees the site written once ticked).
TEST_F(LiveSiteEndToEnd, ASiteWithoutTlsIsSaidFirstAndNothingIsWrittenWhilePlainFtpIsNotTicked)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_NO_FATAL_FAILURE(meetWithOneHeat());
    ASSERT_TRUE(runServing(u"webnotls"_s));
    EXPECT_FALSE(QFile::exists(QDir(programFolder()).filePath(u"velmora.ini"_s)));
    EXPECT_FALSE(server.commands.isEmpty()) << "the site was asked";
    EXPECT_TRUE(server.commands.filter(u"USER"_s).isEmpty() && server.commands.filter(u"PASS"_s).isEmpty())
        << server.commands.join(u'|').toStdString();
}

// F11 and F12 to a site without TLS: one message each, and nothing of the log-in goes.
TEST_F(LiveSiteEndToEnd, TheRunScreensKeysSayASiteWithoutTlsOnce)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file);
        addEntrant(file, dash, u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 1}, {"Fin_Time", 11.90}});
        addEntrant(file, dash, u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", 2}, {"Fin_Time", 12.05}});
    }
    ASSERT_NO_FATAL_FAILURE(useSite());
    ASSERT_TRUE(runServing(u"keysnotls"_s));
    EXPECT_GE(server.commands.filter(u"AUTH"_s).size(), 2) << server.commands.join(u'|').toStdString();
    EXPECT_TRUE(server.commands.filter(u"USER"_s).isEmpty() && server.files.isEmpty())
        << server.commands.join(u'|').toStdString();
}

// The Web window's tick of plain FTP writes its one line into velmora.ini as the official wrote
// it, and the untick takes it out: the file is then byte for byte what it was.
TEST_F(LiveSiteEndToEnd, PlainFtpTickedInTheWebWindowWritesItsLineAloneIntoVelmoraIni)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_NO_FATAL_FAILURE(meetWithOneHeat());
    const QString ini = QDir(programFolder()).filePath(u"velmora.ini"_s);
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(HandWrittenIni);
    }
    ASSERT_TRUE(runServing(u"webtickplain"_s));
    EXPECT_EQ(fileBytes(ini), HandWrittenIni + "[ftp]\r\nPlainFtpSites=" + server.address().toLatin1() + "\r\n");
    ASSERT_TRUE(runServing(u"webtickplain"_s));
    EXPECT_EQ(fileBytes(ini), HandWrittenIni);
}

// velmora.ini that the official may not write: the tick is said once as not kept, holds for
// the run (the pages go up), and the file stays as it was.
TEST_F(LiveSiteEndToEnd, APlainFtpTickVelmoraIniRefusesIsSaidOnceAndHoldsForTheRun)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_NO_FATAL_FAILURE(meetWithOneHeat());
    const QString ini = QDir(programFolder()).filePath(u"velmora.ini"_s);
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(HandWrittenIni);
    }
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(runServing(u"webreadonlyini"_s));
    EXPECT_EQ(fileBytes(ini), HandWrittenIni);
    for (const char* page : {".\\index.htm", ".\\evtindex.htm", ".\\main.htm"})
        EXPECT_TRUE(server.files.contains(QString::fromLatin1(page))) << page << server.commands.join(u'|').toStdString();
}

// The user's own contents page of the help: links to a file elsewhere, a web address, a picture
// of the help and a page of the help.
void writeOwnHelpContents(const QString& programFolder)
{
    const QDir own(QDir(programFolder).filePath(u"help"_s));
    ASSERT_TRUE(own.mkpath(u"."_s));
    const QString secret = QDir(programFolder).filePath(u"velmora.secrets"_s);
    {
        QFile notes(secret);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not for anyone");
    }
    QFile contents(own.filePath(u"zorv.html"_s));
    ASSERT_TRUE(contents.open(QIODevice::WriteOnly));
    contents.write(("<html><head><title>Our meet</title></head><body><h1>Our meet</h1><p><a href=\""
                    + QUrl::fromLocalFile(secret).toString() + "\">Passwords</a></p>"
                    "<p><a href=\"https://velmora.org/\">The program's site</a></p>"
                    "<p><a href=\"pictures/frmRun.png\"><img src=\"pictures/frmRun.png\" alt=\"The run screen\" "
                    "width=\"320\"></a></p><p><a href=\"help-run.html\">Running events</a></p></body></html>")
                       .toUtf8());
}

TEST_F(EndToEnd, TheHelpWindowKeepsToTheHelpsPagesAndOpensItsPicturesWhole)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_NO_FATAL_FAILURE(writeOwnHelpContents(programFolder()));
    ASSERT_TRUE(run(u"helplinks"_s, monthFirst));
}

// A desktop with no web browser to start: no browser program on the way the program looks for one.
TEST_F(EndToEnd, AWebAddressOfTheHelpSaysSoWhenNoWebBrowserCanBeStarted)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_NO_FATAL_FAILURE(writeOwnHelpContents(programFolder()));
    const QString nothing = QDir(home.path()).filePath(u"no-programs"_s);
    ASSERT_TRUE(QDir().mkpath(nothing));
    environment.insert(u"PATH"_s, nothing);
    for (const char* variable : {"BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        environment.insert(QString::fromLatin1(variable), QString());
    ASSERT_TRUE(run(u"helpnobrowser"_s, monthFirst));
}

} // namespace
} // namespace velmora::test
