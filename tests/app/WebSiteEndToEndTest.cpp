// The live results site as officials publish it: Run, Web, the site's settings checked and kept,
// Open Web Site and Upload Event Index with the placeholder pages, then F11 to the open site.
#include "EndToEndSupport.h"

#include <QDialog>
#include <QSettings>

namespace velmora::test {
namespace {

const QString HeatBelow = u"The heat refresh delay cannot be less than 5 seconds.\rThe recommended delay is 30 seconds."_s;
const QString HeatUnusable =
    u"The heat refresh delay must be a number of seconds from 5 to 32767.\rThe recommended delay is 30 seconds."_s;

bool checked(QWidget* parent, const QString& name)
{
    auto* option = child<QAbstractButton>(parent, name);
    return option && option->isChecked();
}

// The first visit: what the screen shows, the delays it refuses, then Open with Publication
// order and plain FTP ticked for the test's site (it offers no TLS).
void firstVisit(QWidget* web, shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    check(web->windowTitle() == u"Web"_s, u"the Web screen's caption "_s + web->windowTitle());
    check(text(web, u"txtFTPaddress"_s) == window.programSettings().FtpAddress, u"the site's address is shown"_s);
    check(text(web, u"txtDelay_0"_s) == u"30"_s && text(web, u"txtDelay_1"_s) == u"60"_s, u"the delays are shown"_s);
    check(checked(web, u"optSort_0"_s) && checked(web, u"optUnixNT_0"_s), u"Session order and NT as the file says"_s);
    if (auto* open = child<QAbstractButton>(web, u"cmdOpenLoadSite"_s))
        check(open->text() == u"&Open Web Site and Upload Event Index"_s, u"the Open caption "_s + open->text());

    const struct {
        const char* typed;
        const QString& said;
        const char* left;
    } refused[] = {{"4", HeatBelow, "5"}, {"abc", HeatBelow, "5"}, {"4.9", HeatBelow, "5"},
                   {"40000", HeatUnusable, "40000"}, {"7x", HeatUnusable, "7x"}};
    for (const auto& r : refused) {
        prompt.clear();
        type(web, u"txtDelay_0"_s, QString::fromLatin1(r.typed));
        click(web, u"cmdClose"_s);
        check(prompt.texts() == QStringList{r.said}, QString::fromLatin1(r.typed) + u" is refused: "_s + prompt.texts().join(u'|'));
        check(text(web, u"txtDelay_0"_s) == QString::fromLatin1(r.left), u"the box then holds "_s + text(web, u"txtDelay_0"_s));
        check(web->isVisible(), u"the screen stays after a refused delay"_s);
    }
    type(web, u"txtDelay_0"_s, u"5.5"_s);
    type(web, u"txtDelay_1"_s, u"6.5"_s);
    click(web, u"optSort_2"_s);
    click(web, u"chkPlainFtp"_s);

    // While the command waits for the site, Close and the close box do nothing.
    QTimer::singleShot(0, web, [web] {
        click(web, u"cmdClose"_s);
        static_cast<QDialog*>(web)->reject();
        check(web->isVisible(), u"the screen stays while Open runs"_s);
        if (auto* open = child<QAbstractButton>(web, u"cmdOpenLoadSite"_s))
            check(open->text() != u"&Open Web Site and Upload Event Index"_s, u"the Open button shows the progress"_s);
    });
    prompt.clear();
    prompt.queueAnswer(ui::Answer::Yes); // "Load default result files for event results not uploaded yet ?"
    click(web, u"cmdOpenLoadSite"_s);
    const QStringList said = prompt.texts();
    check(said == (QStringList{u"Site successfully opened."_s,
                               u"Web pages successfully uploaded.\r\rLoad default result files for event results not "
                               u"uploaded yet ?"_s,
                               u"Will now upload 1 default files."_s, u"Uploading completed."_s}),
          u"Open says: "_s + said.join(u'|'));
    check(!web->isVisible(), u"Open closes the screen"_s);
    const database::ProgramSettingsRecord& settings = window.programSettings();
    check(settings.HeatRefreshDelay == 6 && settings.EventRefreshDelay == 6,
          u"5.5 and 6.5 are kept as 6: "_s + QString::number(settings.HeatRefreshDelay) + u" "_s
              + QString::number(settings.EventRefreshDelay));
    check(settings.WebEventOrder == 2, u"Publication order is kept"_s);
}

// The second visit: the kept choices, the open site's caption, and the close box with a refused
// delay (said, the window closes, nothing kept).
void secondVisit(QWidget* web, shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    check(checked(web, u"optSort_2"_s), u"Publication is selected again"_s);
    check(text(web, u"txtDelay_0"_s) == u"6"_s, u"the kept heat delay "_s + text(web, u"txtDelay_0"_s));
    check(checked(web, u"chkPlainFtp"_s), u"plain FTP stays ticked for the site"_s);
    if (auto* open = child<QAbstractButton>(web, u"cmdOpenLoadSite"_s))
        check(open->text() == u"Upload Event Index"_s, u"the open site's caption "_s + open->text());
    prompt.clear();
    type(web, u"txtDelay_0"_s, u"3"_s);
    click(web, u"optSort_1"_s);
    static_cast<QDialog*>(web)->reject();
    check(prompt.texts() == QStringList{HeatBelow}, u"the close box says the delay: "_s + prompt.texts().join(u'|'));
    check(!web->isVisible(), u"the window closes all the same"_s);
    check(window.programSettings().HeatRefreshDelay == 6 && window.programSettings().WebEventOrder == 2,
          u"nothing of the refused Close is kept"_s);
}

const WalkRegistration webSiteWalks{
    {u"websetup"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&window, &prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &window, &prompt] {
                 QAction* web = runWeb(run);
                 if (!web)
                     return;
                 expect(u"frmInternet"_s, [&window, &prompt](QWidget* w) { firstVisit(w, window, prompt); });
                 web->trigger();
                 // F11 sends the shown heat to the site that is open now.
                 prompt.clear();
                 QTest::keyClick(run, Qt::Key_F11);
                 check(prompt.texts().filter(u"Error"_s).isEmpty(), u"F11 went: "_s + prompt.texts().join(u'|'));
                 expect(u"frmInternet"_s, [&window, &prompt](QWidget* w) { secondVisit(w, window, prompt); });
                 web->trigger();
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

TEST_F(LiveSiteEndToEnd, TheWebScreenOpensTheSiteUploadsItsPagesAndKeepsItsSettings)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_NO_FATAL_FAILURE(meetWithOneHeat());
    ASSERT_TRUE(runServing(u"websetup"_s));
    for (const char* page : {".\\index.htm", ".\\evtindex.htm", ".\\main.htm", ".\\260305F001.htm", ".\\lastheat.htm"})
        EXPECT_TRUE(server.files.contains(QString::fromLatin1(page))) << page << server.commands.join(u'|').toStdString();
    EXPECT_EQ(server.commands.filter(u"USER"_s).size(), 1) << "no log-in again while the site is open";
    EXPECT_TRUE(server.commands.contains(u"NLST \\"_s)) << server.commands.join(u'|').toStdString();
    EXPECT_TRUE(server.commands.contains(u"QUIT"_s)) << "the program's exit closes the site";
    const QByteArray index = server.files.value(u".\\evtindex.htm"_s);
    EXPECT_TRUE(index.contains("Spring Relays")) << index.toStdString();
    EXPECT_TRUE(index.contains("<a href=\"260305F001.htm\" target=main>")) << index.toStdString();
    EXPECT_TRUE(server.files.value(u".\\260305F001.htm"_s).contains("Results are not available at this time."));
    // The meet enters no ages: the heat page heads no age column.
    const QString heat = QString::fromLatin1(server.files.value(u".\\lastheat.htm"_s));
    const qsizetype heading = heat.indexOf(u"    Name"_s);
    ASSERT_GE(heading, 0) << heat.toStdString();
    const QString headingLine = heat.mid(heading, heat.indexOf(u'\r', heading) - heading);
    EXPECT_EQ(headingLine.simplified(), u"Name School Finals"_s) << heat.toStdString();

    // Plain FTP ticked for the site: velmora.ini holds that site alone.
    const QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
    EXPECT_EQ(ini.value(u"ftp/PlainFtpSites"_s).toStringList(), QStringList{server.address()});

    // The password was taken out of the settings file and goes into no page.
    QFile settings(QDir(programFolder()).filePath(u"zorvsys.mem"_s));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains(server.password.toUtf8()));
    for (const QByteArray& page : server.files)
        EXPECT_FALSE(page.contains(server.password.toUtf8()));
}

} // namespace
} // namespace velmora::test
