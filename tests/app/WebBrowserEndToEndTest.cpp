// Web, Web Browser as users reach it: the browser opens on a meet open for this computer alone,
// hands its pages to the desktop's browser and keeps a favourite; on a shared meet it is refused.
#include "EndToEndSupport.h"

#include "platform/files/Folders.h"
#include "web/WebBrowser.h"

#include <QDesktopServices>

namespace velmora::test {
namespace {

// Stands in for the desktop's browser in the program run: notes each page handed to it.
class DesktopBrowser : public QObject {
    Q_OBJECT
public:
    QStringList pages;
public slots:
    void open(const QUrl& url) { pages << url.toString(); }
};

DesktopBrowser& desktopBrowser()
{
    static DesktopBrowser browser;
    return browser;
}

const WalkRegistration browserWalks{
    {u"webbrowser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         QDesktopServices::setUrlHandler(u"http"_s, &desktopBrowser(), "open");
         QDesktopServices::setUrlHandler(u"https"_s, &desktopBrowser(), "open");
         expect(u"frmWebBrowser"_s, [](QWidget* browser) {
             check(desktopBrowser().pages == QStringList{u"https://velmora.org/"_s},
                   u"the maker's home page opens with the browser: "_s + desktopBrowser().pages.join(u' '));
             auto* address = child<QComboBox>(browser, u"cboAddress"_s);
             if (!address)
                 return;
             address->setEditText(u"https://results.example.org/spring/"_s);
             QTest::keyClick(address->lineEdit(), Qt::Key_Return);
             check(desktopBrowser().pages.last() == u"https://results.example.org/spring/"_s,
                   u"Enter opens the typed address"_s);
             address->setEditText(u"file:///etc/passwd"_s);
             QTest::keyClick(address->lineEdit(), Qt::Key_Return);
             check(desktopBrowser().pages.size() == 2, u"a local file is not handed on"_s);
             address->setEditText(u"https://results.example.org/spring/"_s);
             browser->findChild<QAction*>(u"tbToolBar_Favorites"_s)->trigger();
             browser->findChild<QAction*>(u"FavToolBar_Add"_s)->trigger();
             browser->findChild<QAction*>(u"tbToolBar_Close"_s)->trigger();
             check(!browser->isVisible(), u"Close closes the browser"_s);
         });
         menu(window, u"mnuWebBrowser"_s);
         check(prompt.texts()
                   == QStringList{web::NotAWebAddressMessage(u"file:///etc/passwd"_s)},
               u"only the local file was refused: "_s + prompt.texts().join(u'|'));
         const web::FavouritePages favourites(files::programFolder());
         check(favourites.find(u"https://results.example.org/spring/"_s).has_value(), u"the favourite is kept"_s);
         check(window.state().DownloadedUpdatePath.isEmpty(), u"no update was downloaded"_s);
     }},
    {u"webbrowsershared"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         menu(window, u"mnuWebBrowser"_s);
         check(prompt.lastText() == u"Must be Admin User in Single-User Mode to Access the Web Browser."_s,
               u"a shared meet refuses the browser: "_s + prompt.lastText());
     }},
};

TEST_F(EndToEnd, TheWebBrowserOpensPagesAndKeepsFavouritesOnlyOnAMeetOpenAlone)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"webbrowser"_s, monthFirst));
    openMethod = u"1"_s;
    ASSERT_TRUE(run(u"webbrowsershared"_s, monthFirst));
}

} // namespace
} // namespace velmora::test

#include "WebBrowserEndToEndTest.moc"
