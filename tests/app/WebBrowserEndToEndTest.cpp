// Web, Web Browser as users reach it: on a meet open for this computer alone the browser shows
// the maker's home page in its own view, opens a typed page, goes back and forward, prints the
// page to PDF, opens a page of this computer, refuses another scheme and keeps a favourite, and
// the meet stays open and sound behind it, also where the program runs as root; a web engine
// that cannot start is said, the meet open all the same; on a shared meet it is refused.
#include "EndToEndSupport.h"

#include "platform/files/Folders.h"
#include "support/WebTestServer.h"
#include "web/WebBrowser.h"

#include <QPrintDialog>
#include <QScreen>
#include <QScopeGuard>
#include <QSettings>

namespace velmora::test {
namespace {

// The official clicks into the address box, types an address over what it holds and presses
// Enter (the main keyboard's or the keypad's), the keys going where the keyboard sends them.
void typeAddress(QWidget* browser, QComboBox* address, const QString& typed, Qt::Key enter)
{
    // A dialog that closed leaves no window active here: the window manager would give the
    // browser the keyboard back.
    browser->activateWindow();
    check(QTest::qWaitForWindowActive(browser), u"the browser has the keyboard"_s);
    QTest::mouseClick(address->lineEdit(), Qt::LeftButton);
    QWidget* focus = QApplication::focusWidget();
    check(focus != nullptr, u"the click puts the keyboard in the address box"_s);
    if (!focus)
        return;
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, typed);
    check(address->currentText() == typed, u"the address is typed into the box: "_s + address->currentText());
    QTest::keyClick(focus, enter);
}

// The page of this computer the browser opens: a live page as the Web screen writes it.
QString localPage() { return outPath(u"lastheat.htm"_s); }

// What the official does in the browser: the home page, a typed page, Back and Forward, Print,
// a page of this computer opened, a mail address refused, a host typed without a scheme opened,
// a favourite added, Close.
void browse(QWidget* browser, WebTestServer* server)
{
    workingIn() = browser;
    const auto done = qScopeGuard([] { workingIn() = nullptr; });
    // The caption turns to the loading one at the loading timer's first tick, a moment after the
    // window shows.
    const auto loadingOrHome = [browser] {
        return browser->windowTitle() == u"Working on Loading..."_s || browser->windowTitle() == u"Velmora Home"_s;
    };
    check(QTest::qWaitFor(loadingOrHome, 5000), u"the caption says the home page loads: "_s + browser->windowTitle());
    if (!loaded(browser, u"Velmora Home"_s))
        return;
    auto* address = child<QComboBox>(browser, u"cboAddress"_s);
    if (!address)
        return;
    const QRect screen = browser->screen()->availableGeometry();
    check(browser->width() >= screen.width() * 9 / 10 && browser->height() >= screen.height() * 8 / 10,
          u"the browser takes most of the screen: "_s + QString::number(browser->width()) + u"x"_s
              + QString::number(browser->height()));
    typeAddress(browser, address, server->url(u"/spring/"_s), Qt::Key_Return);
    loaded(browser, u"Spring Open Results"_s);
    trigger(browser, u"tbToolBar_Back"_s);
    loaded(browser, u"Velmora Home"_s);
    trigger(browser, u"tbToolBar_Forward"_s);
    if (!loaded(browser, u"Spring Open Results"_s))
        return;
    expectA<QPrintDialog>(u"the print dialog"_s, [](QPrintDialog* dialog) {
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(outPath(u"webpage.pdf"_s));
        dialog->done(QDialog::Accepted);
    });
    trigger(browser, u"tbToolBar_Print"_s);
    typeAddress(browser, address, localPage(), Qt::Key_Enter);
    if (!loaded(browser, u"Last Completed Heat/Flight"_s))
        return;
    typeAddress(browser, address, u"mailto:office@example.com"_s, Qt::Key_Return);
    check(browser->windowTitle() == u"Last Completed Heat/Flight"_s, u"a mail address is not opened"_s);
    trigger(browser, u"tbToolBar_Back"_s);
    if (!loaded(browser, u"Spring Open Results"_s))
        return;
    // A host typed without a scheme is a web page, also one whose name begins with "ftp".
    const int port = QUrl(server->url(u"/"_s)).port();
    typeAddress(browser, address, u"ftp.localhost:%1/"_s.arg(port), Qt::Key_Return);
    if (!loaded(browser, u"Velmora Home"_s))
        return;
    trigger(browser, u"tbToolBar_Back"_s);
    if (!loaded(browser, u"Spring Open Results"_s))
        return;
    address->setEditText(server->url(u"/spring/"_s));
    trigger(browser, u"tbToolBar_Favorites"_s);
    trigger(browser, u"FavToolBar_Add"_s);
    trigger(browser, u"tbToolBar_Close"_s);
    check(!browser->isVisible(), u"Close closes the browser"_s);
}

// After the browser: the meet is still open, its events read and written as before.
void meetStillSound(shell::frmVelmora& window)
{
    database::MeetSession& session = window.session();
    check(session.MeetDatabase().isOpen(), u"the meet is still open"_s);
    if (!session.MeetDatabase().isOpen())
        return;
    session.MeetDatabase().execute(u"UPDATE Meet SET Meet_name2 = ?"_s, {u"After the browser"_s});
    const auto meet = session.MeetDatabase().selectFirst(u"SELECT Meet_name2 FROM Meet"_s);
    check(meet && meet->text(u"Meet_name2"_s).trimmed() == u"After the browser"_s, u"the meet takes a change"_s);
    check(!window.windowTitle().contains(u"No Database Open"_s), u"the window shows the meet: "_s + window.windowTitle());
}

// The meet the run left: no lock or journal beside it, whole, with the change made after the
// browser closed.
void expectSoundMeet(const QString& path)
{
    for (const char* suffix : {".lck", "-journal", "-wal"})
        EXPECT_FALSE(QFileInfo::exists(path + QLatin1String(suffix))) << suffix;
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const auto check = file.selectFirst(u"PRAGMA integrity_check"_s);
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->value(0).toString(), u"ok"_s);
    EXPECT_EQ(file.selectFirst(u"SELECT Meet_name2 FROM Meet"_s)->text(u"Meet_name2"_s).trimmed(), u"After the browser"_s);
}

const WalkRegistration browserWalks{
    {u"webbrowser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         auto* server = new WebTestServer;
         server->setParent(&window);
         server->page(u"/"_s, titled("Velmora Home", "Welcome."));
         server->page(u"/spring/"_s, titled("Spring Open Results", "Women 100 Meter Dash: 1. Ames 11.90"));
         {
             QSettings ini(QDir(files::programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
             ini.setValue(u"web/HomePage"_s, server->url(u"/"_s));
             ini.setValue(u"web/UpdatesPage"_s, server->url(u"/updates/"_s));
         }
         expect(u"frmWebBrowser"_s, [server](QWidget* browser) {
             // The steps run after this turn, so that the print dialog is watched for too.
             QTimer::singleShot(0, browser, [server, browser] { browse(browser, server); });
         });
         files::writeLines(localPage(), {u"<HTML><HEAD><title>Last Completed Heat/Flight</title></HEAD>"_s,
                                         u"<BODY><PRE> 1 Ames, Pat   11.90</PRE></BODY></HTML>"_s});
         menu(window, u"mnuWebBrowser"_s);
         check(prompt.texts() == QStringList{web::NotAWebAddressMessage(u"mailto:office@example.com"_s)},
               u"only the mail address was refused: "_s + prompt.texts().join(u'|'));
         meetStillSound(window);
         const web::FavouritePages favourites(files::programFolder());
         const auto kept = favourites.find(server->url(u"/spring/"_s));
         check(kept && favourites.pages().at(size_t(*kept)).comment == u"Spring Open Results"_s,
               u"the favourite is kept under the page's title"_s);
         check(window.state().DownloadedUpdatePath.isEmpty(), u"no update was downloaded"_s);
     }},
    // The web engine's program is missing: the browser says so and does not open.
    {u"webbrowsernoengine"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         menu(window, u"mnuWebBrowser"_s);
         check(prompt.texts().size() == 1
                   && prompt.lastText().startsWith(u"The Web Browser cannot open: the web engine's program "_s)
                   && prompt.lastText().contains(u"/nowhere/QtWebEngineProcess"_s),
               u"the missing engine is said: "_s + prompt.texts().join(u'|'));
         meetStillSound(window);
     }},
    {u"webbrowsershared"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         menu(window, u"mnuWebBrowser"_s);
         check(prompt.lastText() == u"Must be Admin User in Single-User Mode to Access the Web Browser."_s,
               u"a shared meet refuses the browser: "_s + prompt.lastText());
     }},
};

TEST_F(EndToEnd, TheWebBrowserShowsPrintsAndKeepsPagesOnlyOnAMeetOpenAlone)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    // The program starts its web engine as it must for the user it runs as: the run gets no
    // sandbox flag of the tests' own (run as root, the engine would end a program that did not
    // leave its sandbox out).
    environment.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_s, u"--disable-gpu"_s);
    ASSERT_TRUE(run(u"webbrowser"_s, monthFirst));
    const QString page = pdfText(QDir(out()).filePath(u"webpage.pdf"_s));
    EXPECT_TRUE(page.contains(u"Spring Open Results"_s) && page.contains(u"1. Ames 11.90"_s)) << page.toStdString();
    expectSoundMeet(meet());
    openMethod = u"1"_s;
    ASSERT_TRUE(run(u"webbrowsershared"_s, monthFirst));
}

TEST_F(EndToEnd, AWebEngineThatCannotStartIsSaidAndTheMeetStaysOpen)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    environment.insert(u"QTWEBENGINEPROCESS_PATH"_s, u"/nowhere/QtWebEngineProcess"_s);
    ASSERT_TRUE(run(u"webbrowsernoengine"_s, monthFirst));
    expectSoundMeet(meet());
}

} // namespace
} // namespace velmora::test
