/*
 * Tests the rules behind the web browser's window: which typed addresses open, how the engine's
 * environment is prepared, how favourites are kept and when a downloaded package is offered. The
 * address and engine tests stand alone. The others share FavouritesTest, which creates the pages
 * database in a temporary program folder and adds one favourite, so rows added by a test start at
 * 1.
 */
#include "database/schema/WebPagesDatabase.h"
#include "support/TestFolders.h"
#include "web/WebBrowser.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace velmora::test {
namespace {

using web::AddedFavourite;

// Both addresses count as known ones below, and the home page also stands for a page that has its
// toolbar button.
const web::MakerPages maker{QStringLiteral("https://velmora.org/updates/"), QStringLiteral("https://velmora.org/")};

// Each case pairs typed text with the address it must become. Spaces around it go, scheme and host
// turn to lower case, a bare host gets http and a path from the root gets file. The colon decides
// for "ftp": "ftp.example.org" is a host, while "ftp:example.org" names a scheme that is refused.
TEST(WebAddressTest, WebPagesAndPagesOfThisComputerOpenNothingElse)
{
    const struct {
        const char* typed;
        const char* opened; // empty: refused
    } cases[] = {
        {"https://velmora.org/results", "https://velmora.org/results"},
        {"  HTTP://Example.com/a b ", "http://example.com/a%20b"},
        {"velmora.org", "http://velmora.org"},
        {"ftp.example.org", "http://ftp.example.org"}, // a host is a web page whatever its name
        {"FTP.example.org/results", "http://ftp.example.org/results"},
        {"ftp", "http://ftp"},
        {"ftp:example.org", ""},
        {"file:///home/pat/realtime/index.htm", "file:///home/pat/realtime/index.htm"},
        {" /home/pat/realtime/lastheat.htm ", "file:///home/pat/realtime/lastheat.htm"},
        {"realtime/lastheat.htm", "http://realtime/lastheat.htm"}, // a path that is not full names a host
        {"./realtime/lastheat.htm", ""},
        {"~/realtime/lastheat.htm", ""},
        {"file://", ""},
        {"javascript:alert(1)", ""},
        {"ftp://example.com/x", ""},
        {"mailto:someone@example.com", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> url = web::WebAddressToOpen(QString::fromUtf8(c.typed));
        // A refused address has no URL and compares as empty text. The fully encoded form keeps
        // the space in "a b" as "%20"; the default form would show it decoded.
        EXPECT_EQ(url ? url->toString(QUrl::FullyEncoded) : QString(), QString::fromUtf8(c.opened)) << c.typed;
    }
}

// The environment variable as it was, put back at the end of the scope.
class KeptVariable {
public:
    // Whether the variable was set is kept apart from its value, since an unset and an empty
    // variable both read as empty. The name is kept as a pointer, so it must outlive the object,
    // as a string literal does.
    explicit KeptVariable(const char* name) : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name)) {}
    ~KeptVariable()
    {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_set;
    QByteArray m_value;
};

// PrepareWebEngine returns an empty text when the engine can start and otherwise the reason to
// show. It works through environment variables of the whole process, so the test needs a machine
// with the engine installed and must leave the variables as they were.
TEST(WebEngineTest, RootStartsTheEngineWithoutItsSandboxAndAMissingEngineIsSaid)
{
    // Both are kept before the first change, so they are put back however the test ends.
    const KeptVariable flags("QTWEBENGINE_CHROMIUM_FLAGS");
    const KeptVariable helper("QTWEBENGINEPROCESS_PATH");
    // A known starting value is needed: run as root, the test main may have put "--no-sandbox"
    // there already, and its being added could not be seen.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qunsetenv("QTWEBENGINEPROCESS_PATH");
    EXPECT_EQ(web::PrepareWebEngine(), QString()) << "the engine of this machine can start";
    // The flag is appended after what the variable held, and for root alone.
    const QByteArray expected = ::geteuid() == 0 ? QByteArray("--disable-gpu --no-sandbox") : QByteArray("--disable-gpu");
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), expected);
    web::PrepareWebEngine();
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), expected) << "the flag is added once";

    // A path that leads nowhere stands for a missing engine; the message must name that path.
    qputenv("QTWEBENGINEPROCESS_PATH", "/nowhere/QtWebEngineProcess");
    const QString why = web::PrepareWebEngine();
    EXPECT_TRUE(why.startsWith(u"The Web Browser cannot open: the web engine's program QtWebEngineProcess is not installed")
                && why.contains(u"/nowhere/QtWebEngineProcess"))
        << why.toStdString();
}

class FavouritesTest : public FolderTest {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the folder that programDir() names and the database is
        // written to.
        FolderTest::SetUp();
        ASSERT_TRUE(database::CreateWebPagesDatabase(programDir()));
        favourites = std::make_unique<web::FavouritePages>(programDir());
        favourites->add(QStringLiteral("https://results.example.org/live"), QStringLiteral("Live results"));
    }
    // Held by pointer because it can be opened only once SetUp has made the folder and the
    // database.
    std::unique_ptr<web::FavouritePages> favourites;
};

TEST_F(FavouritesTest, KnownAddressesAreTheProgramFoldersTheMakersAndTheFavourites)
{
    const QString folder = programDir();
    // The folder's path ends in "program", so it differs from its upper-case form and the second
    // case expects false: folders compare with their letter case. Favourites ignore case, yet a
    // slash more at the end makes another address.
    const struct {
        QString address;
        bool known;
    } cases[] = {
        {QStringLiteral("file://") + folder + QStringLiteral("/help/zorv.html"), true},
        {QStringLiteral("file://") + folder.toUpper() + QStringLiteral("/help/zorv.html"), folder == folder.toUpper()},
        {QStringLiteral("  https://velmora.org/ "), true},
        {QStringLiteral("https://VELMORA.org/"), false}, // the maker's pages compare exactly
        {QStringLiteral("https://velmora.org/updates/"), true},
        {QStringLiteral("HTTPS://RESULTS.EXAMPLE.ORG/LIVE"), true}, // favourites as the table compares
        {QStringLiteral("https://results.example.org/live/"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::IsKnownAddress(c.address, folder, maker, favourites.get()), c.known) << c.address.toStdString();
    // The address was known only through the favourites; with a null pointer in their place it is
    // not.
    EXPECT_FALSE(web::IsKnownAddress(QStringLiteral("https://results.example.org/live"), folder, maker, nullptr));
}

// The second argument is the page shown last, the third the text of the address box, the fourth
// the page's title. Each step builds on the rows that the steps before it left.
TEST_F(FavouritesTest, AddTakesTheAddressBoxWithItsHostAsName)
{
    const QString other = QStringLiteral("https://www.example.com/meets/spring?day=2");
    // The page shown last is one the browser offers already.
    AddedFavourite added = web::AddFavourite(*favourites, maker.home, other, QString(), programDir(), maker);
    // The box holds a new address here, but the page shown decides: it is on the toolbar, so
    // nothing is added.
    EXPECT_EQ(added.outcome, AddedFavourite::OnToolbar);
    EXPECT_EQ(web::AddFavouriteMessage(added.outcome), u"This site is already available on a toolbar button.");

    // A favourite typed into the box (in other letters) becomes the current row.
    added = web::AddFavourite(*favourites, other, QStringLiteral("https://RESULTS.example.org/live"), QString(), programDir(), maker);
    EXPECT_EQ(added.outcome, AddedFavourite::AlreadyFavourite);
    EXPECT_EQ(added.row, 0);
    EXPECT_EQ(web::AddFavouriteMessage(added.outcome), u"This site is already one of your favorites.");

    added = web::AddFavourite(*favourites, other, other, QString(), programDir(), maker);
    EXPECT_EQ(added.outcome, AddedFavourite::Added);
    // Row 0 is the favourite from SetUp, so the new one is row 1.
    EXPECT_EQ(added.row, 1);
    // Fatal on a mismatch, because the next lines index the second row.
    ASSERT_EQ(favourites->pages().size(), 2u);
    EXPECT_EQ(favourites->pages()[1].url, other);
    // With no title given the name is the host alone, without scheme, path or query.
    EXPECT_EQ(favourites->pages()[1].comment, u"www.example.com");

    // A longer address than the table holds would be stored as another address: refused.
    const QString shown = QStringLiteral("https://elsewhere.example.net/");
    const QString tooLong = QStringLiteral("https://example.com/") + QString(101, QLatin1Char('a'));
    ASSERT_EQ(tooLong.size(), 121);
    EXPECT_EQ(web::AddFavourite(*favourites, shown, tooLong, QString(), programDir(), maker).outcome, AddedFavourite::TooLong);
    EXPECT_EQ(web::AddFavourite(*favourites, shown, tooLong.left(120), QString(), programDir(), maker).outcome,
              AddedFavourite::Added);
    // The host has 64 characters, 60 letters and ".org", and as a name it is cut to 50. Unlike an
    // address, a name that is too long is shortened and not refused.
    const QString longHost = QStringLiteral("https://") + QString(60, QLatin1Char('h')) + QStringLiteral(".org/");
    ASSERT_EQ(web::AddFavourite(*favourites, shown, longHost, QString(), programDir(), maker).outcome, AddedFavourite::Added);
    EXPECT_EQ(favourites->pages().back().comment.size(), 50);
    // The shown page's title names the favourite, cut to what the table holds.
    const QString titled = QStringLiteral("https://meet.example.org/");
    ASSERT_EQ(web::AddFavourite(*favourites, shown, titled, QStringLiteral("Spring Open - ") + QString(50, u'x'),
                                programDir(), maker).outcome,
              AddedFavourite::Added);
    // "Spring Open - " takes 14 characters, which leaves 36 of the 50 for the rest.
    EXPECT_EQ(favourites->pages().back().comment, QStringLiteral("Spring Open - ") + QString(36, u'x'));

    // The table refuses an empty address; nothing stays.
    EXPECT_THROW(web::AddFavourite(*favourites, shown, QString(), QString(), programDir(), maker), db::Error);
    // The five are the one from SetUp, the address with a query, the one of 120 characters, the
    // long host and the titled page.
    EXPECT_EQ(favourites->pages().size(), 5u);
}

// Rows keep the order in which they were added: the "b" address stays before the "a" one, even
// after its change.
TEST_F(FavouritesTest, ChangesAndDeletesAreWrittenAtOnceAndKeepTheTablesOrder)
{
    favourites->add(QStringLiteral("https://b.example.org/"), QString());
    favourites->add(QStringLiteral("https://a.example.org/"), QStringLiteral("A"));
    favourites->change(1, QStringLiteral("https://b2.example.org/"), QStringLiteral("B"));
    // A second object on the same folder reads the table afresh, so it shows what was written
    // while the first is still open.
    web::FavouritePages again(programDir());
    ASSERT_EQ(again.pages().size(), 3u);
    EXPECT_EQ(again.pages()[1].url, u"https://b2.example.org/");
    EXPECT_EQ(again.pages()[1].comment, u"B");
    EXPECT_EQ(again.pages()[2].url, u"https://a.example.org/");
    // An address taken by another favourite is refused, the row left as it was.
    EXPECT_THROW(favourites->change(2, QStringLiteral("https://B2.example.org/"), QStringLiteral("A")), db::Error);
    EXPECT_EQ(favourites->pages()[2].url, u"https://a.example.org/");
    favourites->remove(0);
    EXPECT_EQ(web::FavouritePages(programDir()).pages().size(), 2u);
    // Without a comment its place stays empty, hence the two spaces after "Delete".
    EXPECT_EQ(web::DeleteFavouriteQuestion({QStringLiteral("https://x.org/"), QString()}), u"Delete  at https://x.org/?");
}

TEST_F(FavouritesTest, OnlyAPackageChangedAfterTheOpeningIsOffered)
{
    const QString folder = QDir(programDir()).filePath(QStringLiteral("Downloads"));
    QDir().mkpath(folder);
    // Ten seconds back, so that even the latest time set below, one second after the opening, is
    // in the past.
    const QDateTime opened = QDateTime::currentDateTime().addSecs(-10);
    EXPECT_FALSE(web::DownloadedUpdatePackage(folder, opened)) << "no package";
    const QString path = QDir(folder).filePath(QStringLiteral("zorvupdt.zip"));
    QFile package(path);
    ASSERT_TRUE(package.open(QIODevice::WriteOnly));
    package.write("PK");
    package.close();
    // Times compare by whole seconds. With an opening at 12:00:00.400 the third case adds 599 ms
    // and gives 12:00:00.999, still the same second and not offered; the fourth gives 12:00:01.400
    // and is.
    const struct {
        QDateTime modified;
        bool offered;
    } cases[] = {
        {opened.addSecs(-5), false},
        {opened, false},                 // the same second
        {opened.addMSecs(999 - opened.time().msec()), false}, // later within the same second
        {opened.addSecs(1), true},
    };
    for (const auto& c : cases) {
        QFile file(path);
        // The file must be open for its time to be set, and this mode leaves its content as it is.
        // Setting the time spares the test from waiting for real seconds to pass.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(c.modified, QFileDevice::FileModificationTime));
        file.close();
        const std::optional<QString> offered = web::DownloadedUpdatePackage(folder, opened);
        EXPECT_EQ(offered.has_value(), c.offered) << c.modified.toString(Qt::ISODateWithMs).toStdString();
        if (offered) {
            EXPECT_EQ(*offered, path);
        }
    }
    EXPECT_EQ(web::InstallUpdateQuestion(folder),
              QStringLiteral("Do you want to install the VELMORA update you downloaded to ") + folder + QStringLiteral(" ?"));
}

} // namespace
} // namespace velmora::test
