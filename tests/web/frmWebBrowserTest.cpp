// The web browser screen over pages of a small web server on 127.0.0.1: its page view with the
// caption, Back, Forward, Stop, Reload and Print, the history and the favourites.
#include "database/schema/WebPagesDatabase.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"
#include "support/WebTestServer.h"
#include "support/WhenModal.h"
#include "web/screens/frmWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace velmora::test {
namespace {

// The title is put into both the title element and an h1, because captions are checked against the
// first while a printed page carries just the second. The texts go in unescaped, so they must be
// valid HTML as they stand.
QByteArray titled(const char* title, const char* body = "")
{
    return QByteArray("<html><head><title>") + title + "</title></head><body><h1>" + title + "</h1><p>" + body
           + "</p></body></html>";
}

// Each test gets its own web server, database, Downloads folder and open screen. The screen starts
// loading the home page at once, so most tests begin with settle(). The screen is built from the
// other members, which therefore have to be set up first and to outlive it.
class WebBrowserScreenTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        server.page(QStringLiteral("/"), titled("Velmora Home"));
        server.page(QStringLiteral("/updates/"), titled("Velmora Updates"));
        server.page(QStringLiteral("/fav/"), titled("Fav"));
        server.page(QStringLiteral("/one"), titled("First Page", "The heats of the first day."));
        server.page(QStringLiteral("/two"), titled("Second Page", "Results of the relays."));
        server.page(QStringLiteral("/slow"), titled("Slow Page"));
        server.page(QStringLiteral("/results/"), titled("Meet Results"));
        // The order matters: the updates page comes first, then the home page.
        maker = {server.url(QStringLiteral("/updates/")), server.url(QStringLiteral("/"))};
        ASSERT_TRUE(database::CreateWebPagesDatabase(programDir()));
        // Stored before the screen opens, so that the grid starts with Fav in row 0 and its empty
        // line for a new favourite in row 1.
        web::FavouritePages(programDir()).add(server.url(QStringLiteral("/fav/")), QStringLiteral("Fav"));
        downloads = QDir(programDir()).filePath(QStringLiteral("Downloads"));
        QDir().mkpath(downloads);
        // The screen reports through updatePackage: its closing changes this member, and the
        // closing test reads the result there.
        screen = std::make_unique<web::frmWebBrowser>(prompt(), maker, [this] { return downloads; }, updatePackage);
        screen->show();
    }
    void TearDown() override
    {
        // The screen goes first, while the folder fixture it was built on is still set up.
        screen.reset();
        FolderTest::TearDown();
    }

    // Until the loading timer has seen the page loaded.
    void settle() { ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->loading(); }, 30000)) << "the page loads"; }
    // Opens an address the way a user does, with Return in the box, and comes back when loading
    // has ended. It does not suit an address whose page is held back, since settle() would then
    // wait its full 30 seconds and fail.
    void typeAddress(const QString& address)
    {
        // Set whole: the box's completion would finish a typed address from the history.
        combo()->setEditText(address);
        QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
        settle();
    }
    QString page(const char* path) const { return server.url(QString::fromLatin1(path)); }
    QComboBox* combo() const { return screen->findChild<QComboBox*>(QStringLiteral("cboAddress")); }
    QTableView* grid() const { return screen->findChild<QTableView*>(QStringLiteral("TDBGFav")); }
    // The name must be that of an action of the screen, as the found pointer is used unchecked.
    void trigger(const char* name) { screen->findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
    // The click goes to the viewport because a table view takes mouse events for its cells there,
    // and visualRect() gives its rectangle in viewport coordinates.
    void clickRow(int row)
    {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Leaves a package in Downloads with a chosen modification time. Its two bytes are no real
    // archive: the tests vary the time alone.
    void writePackage(const QDateTime& modified)
    {
        QFile package(QDir(downloads).filePath(QStringLiteral("ZorvUpdt.Zip")));
        ASSERT_TRUE(package.open(QIODevice::WriteOnly));
        package.write("PK");
        package.close(); // written first: the close of a write would stamp the time anew
        // setFileTime() needs an open file. ReadWrite does not truncate it, and as nothing is
        // written this time, closing leaves the chosen time in place.
        ASSERT_TRUE(package.open(QIODevice::ReadWrite));
        ASSERT_TRUE(package.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    WebTestServer server;
    web::MakerPages maker;
    QString downloads;
    // Starts with a text so that finding it empty after closing proves the screen cleared it.
    QString updatePackage = QStringLiteral("left from before");
    std::unique_ptr<web::frmWebBrowser> screen;
};

TEST_F(WebBrowserScreenTest, EachWayOpensItsPageAndTheHistoryTakesOnlyPagesNotOfferedAlready)
{
    // The home page opens with the screen; the caption says it loads, then shows its title.
    EXPECT_TRUE(screen->loading());
    settle();
    EXPECT_EQ(screen->windowTitle(), u"Velmora Home");
    EXPECT_EQ(combo()->currentText(), maker.home);
    EXPECT_TRUE(screen->history().isEmpty());

    typeAddress(page("/one"));
    EXPECT_EQ(screen->windowTitle(), u"First Page");
    typeAddress(page("/one"));
    // Upper-casing changes the scheme, and the replace puts the path back as the server knows it.
    // The address still has to be recognised as the favourite although it is spelled differently
    // from the stored one.
    typeAddress(page("/fav/").toUpper().replace(QStringLiteral("/FAV/"), QStringLiteral("/fav/"))); // a favourite
    typeAddress(maker.updates);
    // Of the four typed addresses, the favourite and the maker's updates page are left out. The
    // page typed twice stands twice, so the history does not merge repeats.
    EXPECT_EQ(screen->history(), (QStringList{page("/one"), page("/one")})) << screen->history().join(u' ').toStdString();

    // Emitted by hand, since setting the index from code would not send activated(), which Qt
    // keeps for a choice by the user.
    emit combo()->activated(0); // an entry picked from the history
    settle();
    EXPECT_EQ(screen->windowTitle(), u"First Page");
    trigger("tbToolBar_Zorv");
    settle();
    EXPECT_EQ(screen->windowTitle(), u"Velmora Updates");
    screen->findChild<QToolButton*>(QStringLiteral("picKorvex"))->click();
    settle();
    EXPECT_EQ(screen->windowTitle(), u"Velmora Home");
    trigger("tbToolBar_Favorites");
    settle(); // every toolbar button starts the timer: with nothing loading it ends at once
    EXPECT_TRUE(screen->findChild<QGroupBox*>(QStringLiteral("FrameFav"))->isVisible());
    clickRow(0);
    settle();
    EXPECT_EQ(screen->windowTitle(), u"Fav");
    // Two typed entries and the one picked from the history, which is added again. The updates
    // page, the home page and the favourite opened since then add nothing.
    EXPECT_EQ(screen->history().size(), 3);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
}

TEST_F(WebBrowserScreenTest, BackForwardReloadAndStop)
{
    settle();
    typeAddress(page("/one"));
    typeAddress(page("/two"));
    trigger("tbToolBar_Back");
    settle();
    EXPECT_EQ(screen->windowTitle(), u"First Page");
    EXPECT_EQ(combo()->currentText(), page("/one"));
    trigger("tbToolBar_Forward");
    settle();
    EXPECT_EQ(screen->windowTitle(), u"Second Page");
    trigger("tbToolBar_Forward"); // no later page: nothing happens
    settle();
    EXPECT_EQ(screen->windowTitle(), u"Second Page");

    // Counted just before the reload, because the visits and the Forward above may have asked for
    // the page a varying number of times.
    const qsizetype asked = server.requested.count(QStringLiteral("/two"));
    trigger("tbToolBar_Refresh");
    settle();
    EXPECT_EQ(server.requested.count(QStringLiteral("/two")), asked + 1) << "Reload asks for the page again";
    EXPECT_EQ(screen->windowTitle(), u"Second Page");

    // A page that does not come: the caption and, over the favourites, the loading label say so
    // until Stop.
    server.hold(QStringLiteral("/slow"));
    trigger("tbToolBar_Favorites");
    settle();
    auto* label = screen->findChild<QLabel*>(QStringLiteral("lblLoading"));
    EXPECT_FALSE(label->isVisible());
    // Done without typeAddress(), which would wait for the end of a load that is not going to come
    // while the page is held.
    combo()->setEditText(page("/slow"));
    QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
    // The label is waited for, as it need not be showing yet when the key press returns.
    ASSERT_TRUE(QTest::qWaitFor([label] { return label->isVisible(); }, 30000));
    EXPECT_EQ(label->text(), u"Loading Web Site....");
    EXPECT_EQ(screen->windowTitle(), u"Working on Loading...");
    EXPECT_TRUE(screen->loading());
    trigger("tbToolBar_Stop");
    // Checked without settle(): Stop has to end the loading state, hide the label and change the
    // caption before trigger() returns.
    EXPECT_FALSE(screen->loading());
    EXPECT_FALSE(label->isVisible());
    EXPECT_NE(screen->windowTitle(), u"Working on Loading...");
    server.release();
}

TEST_F(WebBrowserScreenTest, PrintPrintsThePageThroughThePrintDialog)
{
    settle();
    typeAddress(page("/two"));
    const QString pdf = QDir(programDir()).filePath(QStringLiteral("page.pdf"));
    // Set up before Print is triggered, because the modal dialog holds up that call until it is
    // closed. The path is captured by value, as the function runs later, from inside the dialog.
    whenModal<QPrintDialog>([pdf](QPrintDialog& dialog) {
        // The dialog's own printer is turned to a PDF file, so the job needs no real printer and
        // its text can be read back.
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        dialog.done(QDialog::Accepted);
    });
    trigger("tbToolBar_Print");
    settle();
    // The file is read straight after settle(), so printing must be finished by then. Finding both
    // the heading and the paragraph shows that the page's content was printed, not a blank sheet.
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(u"Second Page") && text.contains(u"Results of the relays.")) << text.toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
}

TEST_F(WebBrowserScreenTest, AddressesOfOtherSchemesAreRefused)
{
    settle();
    // A copy of the requests so far. Comparing the whole list at the end shows that a refused
    // address causes no request at all, not even a reload of the page shown.
    const QStringList asked = server.requested;
    for (const QString& address : {QStringLiteral("javascript:alert(1)"), QStringLiteral("mailto:someone@example.com"),
                                   QStringLiteral("ftp://example.com/x")}) {
        combo()->setEditText(address);
        QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
        // Checked right after the key press, so the refusal has to come at once and name the
        // address as typed.
        EXPECT_EQ(prompt().lastText(), web::NotAWebAddressMessage(address));
    }
    settle();
    EXPECT_EQ(screen->windowTitle(), u"Velmora Home") << "the page shown stays";
    EXPECT_EQ(server.requested, asked);
    EXPECT_TRUE(screen->history().isEmpty());
}

// A page of this computer (the live pages written before they are sent, say) opens from its
// path, and its links to other such pages work; a page of the web cannot lead to one.
TEST_F(WebBrowserScreenTest, APageOfThisComputerOpensWithItsLinksButNotFromTheWeb)
{
    settle();
    const QDir folder(QDir(programDir()).filePath(QStringLiteral("realtime")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // The file is closed when the lambda returns, so its content is on disk before the browser
    // asks for it.
    const auto write = [&folder](const char* name, const QByteArray& html) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    };
    // The link is relative, so it resolves to the folder index.htm was opened from.
    write("index.htm", "<html><head><title>Local Index</title></head><body><a id=next href=\"lastheat.htm\">"
                       "Latest heat</a></body></html>");
    write("lastheat.htm", titled("Last Heat", "1 Ames 11.90"));
    // The web page needs the full file address, since a relative link there would lead back to the
    // server.
    const QString link = QUrl::fromLocalFile(folder.filePath(QStringLiteral("lastheat.htm"))).toString();
    server.page(QStringLiteral("/tolocal"), "<html><head><title>Web Page</title></head><body><a id=next href=\""
                                                + link.toUtf8() + "\">local</a></body></html>");
    auto* view = screen->findChild<QWebEngineView*>(QStringLiteral("brwWebBrowser"));
    ASSERT_NE(view, nullptr);
    // The link is followed as a click on it is; the page shown then has the title of its own.
    const auto followLink = [view](const QString& arrives) {
        // The script runs asynchronously, so its effect can be seen only by waiting for the title
        // to change. Where the link is refused, the full three seconds pass and the result is
        // false.
        view->page()->runJavaScript(QStringLiteral("document.getElementById('next').click()"));
        return QTest::qWaitFor([view, arrives] { return view->title() == arrives; }, 3000);
    };

    typeAddress(folder.filePath(QStringLiteral("index.htm")));
    EXPECT_EQ(screen->windowTitle(), u"Local Index");
    // The path was typed without a scheme, so this shows that it was turned into a file address.
    EXPECT_TRUE(view->url().isLocalFile()) << view->url().toString().toStdString();
    EXPECT_TRUE(followLink(QStringLiteral("Last Heat"))) << view->title().toStdString();

    typeAddress(page("/tolocal"));
    EXPECT_EQ(screen->windowTitle(), u"Web Page");
    EXPECT_FALSE(followLink(QStringLiteral("Last Heat"))) << "a page of the web does not open a file of this computer";
    // The old title is still there, so the refused link has not replaced the page with an error
    // page either.
    EXPECT_EQ(view->title(), u"Web Page");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
}

TEST_F(WebBrowserScreenTest, AddAndDeleteFavourites)
{
    settle();
    trigger("tbToolBar_Favorites");
    // The page shown is the maker's home page.
    trigger("FavToolBar_Add");
    EXPECT_EQ(prompt().lastText(), u"This site is already available on a toolbar button.");

    typeAddress(page("/results/"));
    // The box now differs from the page shown, which is the results page. The message about an
    // existing favourite shows that Add goes by the box, and that HTTP and http count as the same.
    combo()->setEditText(page("/fav/").replace(QStringLiteral("http"), QStringLiteral("HTTP")));
    trigger("FavToolBar_Add");
    EXPECT_EQ(prompt().lastText(), u"This site is already one of your favorites.");
    // The refusal also moves the grid to the favourite that has the address already.
    EXPECT_EQ(grid()->currentIndex().row(), 0);

    combo()->setEditText(page("/results/"));
    trigger("FavToolBar_Add");
    ASSERT_EQ(grid()->model()->rowCount(), 3); // two favourites and the new line
    EXPECT_EQ(grid()->model()->index(1, 0).data().toString(), u"Meet Results") << "named by the page's title";
    EXPECT_EQ(grid()->model()->index(1, 1).data().toString(), page("/results/"));
    EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(1, 0));
    QLineEdit* nameEditor = nullptr;
    // The grid may hold other line edits that are hidden; the visible one is the editor of the
    // open cell.
    for (QLineEdit* editor : grid()->findChildren<QLineEdit*>())
        nameEditor = editor->isVisible() ? editor : nameEditor;
    ASSERT_NE(nameEditor, nullptr) << "the name cell is open for typing";
    // The typed text has to replace the offered name, so that must be selected when the cell
    // opens. Otherwise the stored name would come out as a mix with Meet Results instead of
    // Results.
    QTest::keyClicks(nameEditor, QStringLiteral("Results"));
    QTest::keyClick(nameEditor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid takes a typed cell in its next turn
    // A new FavouritePages is asked, so the name must have reached the store and not just the
    // grid.
    EXPECT_EQ(web::FavouritePages(programDir()).pages().at(1).comment, u"Results");

    typeAddress(page("/one"));
    combo()->setEditText(QString());
    trigger("FavToolBar_Add");
    EXPECT_TRUE(prompt().lastText().startsWith(u"FavToolBar_ButtonClick: ")) << prompt().lastText().toStdString();
    EXPECT_TRUE(prompt().lastText().contains(u" Error Number: "));
    // The failed Add with an empty address stored nothing: Fav and Results are still the two
    // favourites.
    EXPECT_EQ(web::FavouritePages(programDir()).pages().size(), 2u);

    // The address column is made current on purpose: Delete works on the whole row, whichever cell
    // is current.
    grid()->setCurrentIndex(grid()->model()->index(1, 1));
    // Answers are queued before the action, because the question is asked and answered while
    // trigger() runs.
    prompt().queueAnswer(ui::Answer::No);
    trigger("FavToolBar_Delete");
    EXPECT_EQ(prompt().shown().last().text, QStringLiteral("Delete Results at ") + page("/results/") + QStringLiteral("?"));
    EXPECT_EQ(prompt().shown().last().title, u"VELMORA Web Browser");
    EXPECT_EQ(web::FavouritePages(programDir()).pages().size(), 2u);
    prompt().queueAnswer(ui::Answer::Yes);
    grid()->setFocus();
    // The Delete key has to ask and remove just as the button does.
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(web::FavouritePages(programDir()).pages().size(), 1u);
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(WebBrowserScreenTest, ANewFavouriteIsTypedOnTheGridsLastLine)
{
    trigger("tbToolBar_Favorites");
    // The rows are filled through the model, without an editor, so this covers the storing rules
    // apart from the typing. The home page may still be loading, which the grid does not depend
    // on.
    QAbstractItemModel* model = grid()->model();
    ASSERT_TRUE(model->setData(model->index(1, 0), QStringLiteral("Club")));
    EXPECT_EQ(web::FavouritePages(programDir()).pages().size(), 1u) << "a name alone waits for its address";
    // With the address the line is complete and is stored now. The address is not opened, so it
    // needs no page on the server.
    ASSERT_TRUE(model->setData(model->index(1, 1), QStringLiteral("https://club.example.org/")));
    const auto pages = web::FavouritePages(programDir()).pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].comment, u"Club");
    // An address another favourite has is refused and said.
    EXPECT_FALSE(model->setData(model->index(1, 1), page("/fav/").toUpper()));
    EXPECT_TRUE(prompt().lastText().contains(u" Error Number: "));
    // The refused address was upper-cased with its path and still counted as that of Fav. After
    // the refusal the stored row keeps its earlier address.
    EXPECT_EQ(web::FavouritePages(programDir()).pages()[1].url, u"https://club.example.org/");
}

TEST_F(WebBrowserScreenTest, ClosingOffersOnlyAPackageDownloadedMeanwhile)
{
    screen->reject();
    EXPECT_TRUE(prompt().texts().isEmpty()) << "no package";
    EXPECT_TRUE(updatePackage.isEmpty());

    // Opens a new screen, then puts the package in place, then closes. The file is thus written
    // after the opening every time, and its set modification time alone decides whether it is
    // offered. Passing no answer means that no question is expected.
    const auto closeWith = [this](const QDateTime& modified, std::optional<ui::Answer> answer) {
        updatePackage = QStringLiteral("left from before");
        prompt().clear();
        screen = std::make_unique<web::frmWebBrowser>(prompt(), maker, [this] { return downloads; }, updatePackage);
        screen->show();
        writePackage(modified);
        if (answer)
            prompt().queueAnswer(*answer);
        screen->close(); // the close box
    };
    // A minute before the opening: the file appeared meanwhile, but its time says it is older, so
    // closing asks nothing.
    closeWith(QDateTime::currentDateTime().addSecs(-60), std::nullopt);
    EXPECT_TRUE(prompt().texts().isEmpty()) << "a package older than the opening";
    // Five seconds ahead keeps the time clearly after the opening, even where the file system
    // stores times coarsely.
    closeWith(QDateTime::currentDateTime().addSecs(5), ui::Answer::No);
    EXPECT_EQ(prompt().texts(), QStringList{web::InstallUpdateQuestion(downloads)});
    // After No the result is empty, the same as when there was no package, so the caller has
    // nothing to install.
    EXPECT_TRUE(updatePackage.isEmpty());
    closeWith(QDateTime::currentDateTime().addSecs(5), ui::Answer::Yes);
    // Yes hands over the full path of the package, not just its name.
    EXPECT_EQ(updatePackage, QDir(downloads).filePath(QStringLiteral("ZorvUpdt.Zip")));
    EXPECT_EQ(prompt().unexpected(), 0);
}

} // namespace
} // namespace velmora::test

