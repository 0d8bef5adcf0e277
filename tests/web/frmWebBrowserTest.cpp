#include "database/schema/WebPagesDatabase.h"
#include "support/TestFolders.h"
#include "web/screens/frmWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace velmora::test {
namespace {

// What the screen hands to the desktop's browser.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    QStringList pages;
public slots:
    void open(const QUrl& url) { pages << url.toString(); }
};

const web::MakerPages maker{QStringLiteral("https://velmora.org/updates/"), QStringLiteral("https://velmora.org/")};

class WebBrowserScreenTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        ASSERT_TRUE(database::CreateWebPagesDatabase(programDir()));
        web::FavouritePages(programDir()).add(QStringLiteral("https://fav.example.org/"), QStringLiteral("Fav"));
        downloads = QDir(programDir()).filePath(QStringLiteral("Downloads"));
        QDir().mkpath(downloads);
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "open");
        screen = std::make_unique<web::frmWebBrowser>(prompt(), maker, [this] { return downloads; }, updatePackage);
        screen->show();
    }
    void TearDown() override
    {
        screen.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        FolderTest::TearDown();
    }

    void typeAddress(const QString& address)
    {
        // Set whole: the box's completion would finish a typed address from the history.
        combo()->setEditText(address);
        QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
    }
    QComboBox* combo() const { return screen->findChild<QComboBox*>(QStringLiteral("cboAddress")); }
    QTableView* grid() const { return screen->findChild<QTableView*>(QStringLiteral("TDBGFav")); }
    void trigger(const char* name) { screen->findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
    void clickRow(int row)
    {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    void writePackage(const QDateTime& modified)
    {
        QFile package(QDir(downloads).filePath(QStringLiteral("ZorvUpdt.Zip")));
        ASSERT_TRUE(package.open(QIODevice::WriteOnly));
        package.write("PK");
        package.close(); // written first: the close of a write would stamp the time anew
        ASSERT_TRUE(package.open(QIODevice::ReadWrite));
        ASSERT_TRUE(package.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    OpenedPages opened;
    QString downloads;
    QString updatePackage = QStringLiteral("left from before");
    std::unique_ptr<web::frmWebBrowser> screen;
};

TEST_F(WebBrowserScreenTest, EachWayOpensItsPageAndTheHistoryTakesOnlyPagesNotOfferedAlready)
{
    EXPECT_EQ(opened.pages, QStringList{maker.home}) << "the home page opens with the screen";
    EXPECT_EQ(combo()->currentText(), maker.home);
    EXPECT_TRUE(screen->history().isEmpty());

    typeAddress(QStringLiteral("https://results.example.org/"));
    typeAddress(QStringLiteral("https://results.example.org/"));
    typeAddress(QStringLiteral("HTTPS://FAV.EXAMPLE.ORG/")); // a favourite
    typeAddress(maker.updates);
    typeAddress(QStringLiteral("http://localhost") + programDir() + QStringLiteral("/realtime/index.htm"));
    EXPECT_EQ(screen->history(),
              (QStringList{QStringLiteral("https://results.example.org/"), QStringLiteral("https://results.example.org/")}))
        << screen->history().join(u' ').toStdString();

    opened.pages.clear();
    emit combo()->activated(0); // an entry picked from the history
    trigger("tbToolBar_Zorv");
    screen->findChild<QToolButton*>(QStringLiteral("picKorvex"))->click();
    trigger("tbToolBar_Favorites");
    EXPECT_TRUE(screen->findChild<QGroupBox*>(QStringLiteral("FrameFav"))->isVisible());
    clickRow(0);
    EXPECT_EQ(opened.pages, (QStringList{QStringLiteral("https://results.example.org/"), maker.updates, maker.home,
                                         QStringLiteral("https://fav.example.org/")}));
    EXPECT_EQ(screen->history().size(), 3);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
}

TEST_F(WebBrowserScreenTest, AddressesThatAreNoWebPagesAreRefused)
{
    opened.pages.clear();
    for (const QString& address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("/usr/bin/xterm"),
                                   QStringLiteral("javascript:alert(1)")}) {
        typeAddress(address);
        EXPECT_EQ(prompt().lastText(), web::NotAWebAddressMessage(address));
    }
    EXPECT_TRUE(opened.pages.isEmpty());
    EXPECT_TRUE(screen->history().isEmpty());
}

TEST_F(WebBrowserScreenTest, AddAndDeleteFavourites)
{
    trigger("tbToolBar_Favorites");
    // The page shown is the maker's home page.
    trigger("FavToolBar_Add");
    EXPECT_EQ(prompt().lastText(), u"This site is already available on a toolbar button.");

    typeAddress(QStringLiteral("https://results.example.org/"));
    combo()->setEditText(QStringLiteral("https://FAV.example.org/"));
    trigger("FavToolBar_Add");
    EXPECT_EQ(prompt().lastText(), u"This site is already one of your favorites.");
    EXPECT_EQ(grid()->currentIndex().row(), 0);

    combo()->setEditText(QStringLiteral("https://results.example.org/"));
    trigger("FavToolBar_Add");
    ASSERT_EQ(grid()->model()->rowCount(), 3); // two favourites and the new line
    EXPECT_EQ(grid()->model()->index(1, 0).data().toString(), u"results.example.org");
    EXPECT_EQ(grid()->model()->index(1, 1).data().toString(), u"https://results.example.org/");
    EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(1, 0));
    QLineEdit* nameEditor = nullptr;
    for (QLineEdit* editor : grid()->findChildren<QLineEdit*>())
        nameEditor = editor->isVisible() ? editor : nameEditor;
    ASSERT_NE(nameEditor, nullptr) << "the name cell is open for typing";
    QTest::keyClicks(nameEditor, QStringLiteral("Results"));
    QTest::keyClick(nameEditor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid takes a typed cell in its next turn
    EXPECT_EQ(web::FavouritePages(programDir()).pages().at(1).comment, u"Results");

    typeAddress(QStringLiteral("https://other.example.net/"));
    combo()->setEditText(QString());
    trigger("FavToolBar_Add");
    EXPECT_TRUE(prompt().lastText().startsWith(u"FavToolBar_ButtonClick: ")) << prompt().lastText().toStdString();
    EXPECT_TRUE(prompt().lastText().contains(u" Error Number: "));
    EXPECT_EQ(web::FavouritePages(programDir()).pages().size(), 2u);

    grid()->setCurrentIndex(grid()->model()->index(1, 1));
    prompt().queueAnswer(ui::Answer::No);
    trigger("FavToolBar_Delete");
    EXPECT_EQ(prompt().shown().last().text, u"Delete Results at https://results.example.org/?");
    EXPECT_EQ(prompt().shown().last().title, u"Zuvoz VL Web Browser");
    EXPECT_EQ(web::FavouritePages(programDir()).pages().size(), 2u);
    prompt().queueAnswer(ui::Answer::Yes);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(web::FavouritePages(programDir()).pages().size(), 1u);
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(WebBrowserScreenTest, ANewFavouriteIsTypedOnTheGridsLastLine)
{
    trigger("tbToolBar_Favorites");
    QAbstractItemModel* model = grid()->model();
    ASSERT_TRUE(model->setData(model->index(1, 0), QStringLiteral("Club")));
    EXPECT_EQ(web::FavouritePages(programDir()).pages().size(), 1u) << "a name alone waits for its address";
    ASSERT_TRUE(model->setData(model->index(1, 1), QStringLiteral("https://club.example.org/")));
    const auto pages = web::FavouritePages(programDir()).pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].comment, u"Club");
    // An address another favourite has is refused and said.
    EXPECT_FALSE(model->setData(model->index(1, 1), QStringLiteral("https://FAV.example.org/")));
    EXPECT_TRUE(prompt().lastText().contains(u" Error Number: "));
    EXPECT_EQ(web::FavouritePages(programDir()).pages()[1].url, u"https://club.example.org/");
}

TEST_F(WebBrowserScreenTest, ClosingOffersOnlyAPackageDownloadedMeanwhile)
{
    screen->reject();
    EXPECT_TRUE(prompt().texts().isEmpty()) << "no package";
    EXPECT_TRUE(updatePackage.isEmpty());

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
    closeWith(QDateTime::currentDateTime().addSecs(-60), std::nullopt);
    EXPECT_TRUE(prompt().texts().isEmpty()) << "a package older than the opening";
    closeWith(QDateTime::currentDateTime().addSecs(5), ui::Answer::No);
    EXPECT_EQ(prompt().texts(), QStringList{web::InstallUpdateQuestion(downloads)});
    EXPECT_TRUE(updatePackage.isEmpty());
    closeWith(QDateTime::currentDateTime().addSecs(5), ui::Answer::Yes);
    EXPECT_EQ(updatePackage, QDir(downloads).filePath(QStringLiteral("ZorvUpdt.Zip")));
    EXPECT_EQ(prompt().unexpected(), 0);
}

} // namespace
} // namespace velmora::test

#include "frmWebBrowserTest.moc"
