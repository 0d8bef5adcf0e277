// Web, Web Browser as users reach it: on a meet open for this computer alone the browser shows
// the maker's home page in its own view, opens a typed page, goes back and forward, prints the
// page to PDF, refuses a local file and keeps a favourite; on a shared meet it is refused.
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

QByteArray titled(const char* title, const char* body)
{
    return QByteArray("<html><head><title>") + title + "</title></head><body><h1>" + title + "</h1><p>" + body
           + "</p></body></html>";
}

// Waits, with the browser's window live, until its page has loaded.
bool loaded(QWidget* browser, const QString& title)
{
    const bool done = QTest::qWaitFor([browser, title] { return browser->windowTitle() == title; }, 30000);
    check(done, u"the page "_s + title + u" is shown: "_s + browser->windowTitle());
    return done;
}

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

// What the official does in the browser: the home page, a typed page, Back and Forward, Print,
// a local file refused, a favourite added, Close.
void browse(QWidget* browser, WebTestServer* server)
{
    workingIn() = browser;
    const auto done = qScopeGuard([] { workingIn() = nullptr; });
    check(browser->windowTitle() == u"Working on Loading..."_s || browser->windowTitle() == u"Velmora Home"_s,
          u"the caption says the home page loads: "_s + browser->windowTitle());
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
    typeAddress(browser, address, u"file:///etc/passwd"_s, Qt::Key_Enter);
    check(browser->windowTitle() == u"Spring Open Results"_s, u"a local file is not shown"_s);
    address->setEditText(server->url(u"/spring/"_s));
    trigger(browser, u"tbToolBar_Favorites"_s);
    trigger(browser, u"FavToolBar_Add"_s);
    trigger(browser, u"tbToolBar_Close"_s);
    check(!browser->isVisible(), u"Close closes the browser"_s);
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
         menu(window, u"mnuWebBrowser"_s);
         check(prompt.texts() == QStringList{web::NotAWebAddressMessage(u"file:///etc/passwd"_s)},
               u"only the local file was refused: "_s + prompt.texts().join(u'|'));
         const web::FavouritePages favourites(files::programFolder());
         const auto kept = favourites.find(server->url(u"/spring/"_s));
         check(kept && favourites.pages().at(size_t(*kept)).comment == u"Spring Open Results"_s,
               u"the favourite is kept under the page's title"_s);
         check(window.state().DownloadedUpdatePath.isEmpty(), u"no update was downloaded"_s);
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
    ASSERT_TRUE(run(u"webbrowser"_s, monthFirst));
    const QString page = pdfText(QDir(out()).filePath(u"webpage.pdf"_s));
    EXPECT_TRUE(page.contains(u"Spring Open Results"_s) && page.contains(u"1. Ames 11.90"_s)) << page.toStdString();
    openMethod = u"1"_s;
    ASSERT_TRUE(run(u"webbrowsershared"_s, monthFirst));
}

} // namespace
} // namespace velmora::test
