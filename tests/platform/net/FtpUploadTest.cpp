/*
 * Runs FtpService against a local test server that records the commands it gets and the files it
 * is sent. A site is set with useSite, transfers follow on one kept connection, and closeSite ends
 * it; each call is handed a callback that runs pending Qt events. The tests read the outcome
 * twice, from the returned FtpPutResult and from the service's own state (WebReplyText,
 * WebSiteOpen, busy). Server modes bring about refusals, a dropped link and a stall. The last test
 * checks addresses and folders without any connection.
 */
#include "platform/net/FtpUpload.h"

#include "support/FtpTestServer.h"
#include "support/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace velmora::net;
using namespace Qt::StringLiterals;

namespace velmora::test {
namespace {

// Gives each test its own server, service and page file. The server is declared before the
// service, so it is destroyed after it and outlives the connection.
class FtpUploadTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        page = QDir(programDir()).filePath("lastevt.htm");
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<HTML>\r\n<BODY>10.87</BODY>\r\n</HTML>\r\n");
    }
    void TearDown() override
    {
        // The site is closed while the server and the folders still exist, and only then does the
        // base class clean up.
        ftp.closeSite([] { QCoreApplication::processEvents(); });
        FolderTest::TearDown();
    }
    // The test server offers no TLS: the uploads that are to arrive go to a site allowed plain FTP.
    FtpPutResult put(const QString& remote, int timeoutMs = 10000)
    {
        // The last value allows plain FTP. Setting the site before each put is harmless during a
        // run, since an open site is kept until it is closed.
        ftp.useSite({server.address(), server.user, server.password, true});
        return ftp.put(page, remote, timeoutMs, [] { QCoreApplication::processEvents(); });
    }
    QByteArray pageBytes()
    {
        // Gives an empty array when the page cannot be opened, so a comparison with a page that
        // did arrive fails.
        QFile file(page);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FtpTestServer server;
    FtpService ftp;
    QString page;
};

TEST_F(FtpUploadTest, PagesArriveAtTheRemotePathAsWritten)
{
    for (const char* remote : {"./lastevt.htm", "/results/lastevt.htm", ".\\lastevt.htm", "\\results\\lastevt.htm"}) {
        const FtpPutResult result = put(QString::fromLatin1(remote));
        EXPECT_EQ(result.outcome, FtpPutResult::Outcome::Replied) << remote << result.errorText.toStdString();
        // The server files the page under the path exactly as sent: backslashes and a leading "./"
        // are not rewritten on the way.
        EXPECT_EQ(server.files.value(QString::fromLatin1(remote)), pageBytes()) << remote;
        EXPECT_EQ(ftp.WebReplyText, "226 Transfer complete.");
    }
    EXPECT_TRUE(ftp.WebSiteOpen);
    EXPECT_FALSE(ftp.busy());
    EXPECT_TRUE(server.commands.contains("STOR /results/lastevt.htm"));
}

// A server that offers no TLS (it answers AUTH with 502) gets neither the user name nor the
// password, unless the user allowed this site plain FTP.
TEST_F(FtpUploadTest, ASiteWithoutTlsGetsNoPasswordUnlessPlainFtpIsAllowed)
{
    // With or without the scheme in front, the message names the bare address.
    for (const QString& address : {server.address(), QStringLiteral("ftp://") + server.address()}) {
        server.commands.clear();
        // A new service for each address, so no open connection or earlier permission carries
        // over.
        FtpService fresh;
        // The permission for plain FTP is left out, and the refusal below shows that it is off by
        // default.
        fresh.useSite({address, server.user, server.password});
        const FtpPutResult result = fresh.put(page, "./lastevt.htm", 10000, [] { QCoreApplication::processEvents(); });
        EXPECT_EQ(result.outcome, FtpPutResult::Outcome::Failed);
        EXPECT_EQ(result.errorText, NoTlsMessage(server.address()));
        // The server did answer, so this must not be reported as a host that cannot be reached.
        EXPECT_FALSE(result.unreachable);
        EXPECT_FALSE(fresh.WebSiteOpen);
        EXPECT_TRUE(server.files.isEmpty());
        fresh.closeSite([] { QCoreApplication::processEvents(); });
        ASSERT_FALSE(server.commands.isEmpty());
        // AUTH has to be the very first command; a login tried before it would already have given
        // the name away.
        EXPECT_TRUE(server.commands.first().startsWith("AUTH ")) << server.commands.join('|').toStdString();
        for (const QString& command : server.commands) {
            EXPECT_FALSE(command.startsWith("USER") || command.startsWith("PASS")) << command.toStdString();
            EXPECT_FALSE(command.contains(server.password)) << command.toStdString();
        }
    }
    // Allowed plain FTP, the same site takes the page.
    server.commands.clear();
    // The fixture's put allows plain FTP, and the password now does reach the server.
    EXPECT_EQ(put("./lastevt.htm").outcome, FtpPutResult::Outcome::Replied);
    EXPECT_TRUE(server.commands.contains("PASS " + server.password));
}

TEST_F(FtpUploadTest, RefusalsAndBrokenLinksComeBackWithTheServersReply)
{
    const struct {
        FtpTestServer::Mode mode;
        const char* reply;
    } cases[] = {
        {FtpTestServer::Mode::RefuseLogin, "530 Login incorrect."},
        {FtpTestServer::Mode::RefuseFile, "553 Could not create file."},
        {FtpTestServer::Mode::Drop, "331"},
    };
    for (const auto& c : cases) {
        server.mode = c.mode;
        server.files.clear();
        FtpService fresh;
        fresh.useSite({server.address(), server.user, server.password, true});
        const FtpPutResult result = fresh.put(page, "./lastevt.htm", 60000, [] { QCoreApplication::processEvents(); });
        EXPECT_EQ(result.outcome, FtpPutResult::Outcome::Failed) << c.reply;
        EXPECT_FALSE(result.errorText.isEmpty());
        // For a dropped link no particular reply is asked for, only a failure with some error
        // text.
        if (c.mode != FtpTestServer::Mode::Drop) {
            EXPECT_EQ(result.reply, c.reply);
        }
        EXPECT_FALSE(result.unreachable);
        EXPECT_TRUE(server.files.isEmpty());
        EXPECT_FALSE(fresh.WebSiteOpen);
        // The server's refusal is handed over in the result alone; WebReplyText stays empty, so it
        // cannot be taken for a completed transfer.
        EXPECT_TRUE(fresh.WebReplyText.isEmpty());
        fresh.closeSite([] { QCoreApplication::processEvents(); });
        // Neither text may carry the password, as both can end up in front of the user.
        EXPECT_FALSE(result.errorText.contains(server.password));
        EXPECT_FALSE(result.reply.contains(server.password));
    }
}

TEST_F(FtpUploadTest, ATimedOutPutIsGivenUpAndItsLateReplyCountsForNothing)
{
    server.mode = FtpTestServer::Mode::Stall;
    // The stalled server never completes the transfer, so the 400 ms limit decides the outcome,
    // and the service must be free for the next call.
    const FtpPutResult stalled = put("./lastevt.htm", 400);
    EXPECT_EQ(stalled.outcome, FtpPutResult::Outcome::TimedOut);
    EXPECT_TRUE(ftp.WebReplyText.isEmpty());
    EXPECT_FALSE(ftp.busy());

    server.mode = FtpTestServer::Mode::Normal;
    // Sent by the same service under another name, so its arrival cannot be confused with the
    // first page. An answer left from the stalled put must not be counted as this one's.
    const FtpPutResult next = put("./060415F007A.htm");
    EXPECT_EQ(next.outcome, FtpPutResult::Outcome::Replied);
    EXPECT_EQ(ftp.WebReplyText, "226 Transfer complete.");
    EXPECT_TRUE(server.files.contains("./060415F007A.htm"));
}

TEST_F(FtpUploadTest, AHostThatCannotBeReachedIsToldApart)
{
    const QString address = server.address();
    // Port 1 on the local machine normally has no listener, so the connection is refused at once
    // without leaving the computer.
    ftp.useSite({"127.0.0.1:1", "meet", "pw"});
    const FtpPutResult result = ftp.put(page, "./lastevt.htm", 10000, [] { QCoreApplication::processEvents(); });
    EXPECT_EQ(result.outcome, FtpPutResult::Outcome::Failed);
    EXPECT_TRUE(result.unreachable);
    Q_UNUSED(address);
}

TEST_F(FtpUploadTest, TheSiteIsKeptWhileOpenAndForgottenWhenClosed)
{
    ftp.useSite({server.address(), server.user, server.password});
    // The flag is set by hand, with no connection made, to test the rule alone: while a site is
    // open, useSite ignores the new one and returns the old.
    ftp.WebSiteOpen = true;
    EXPECT_EQ(ftp.useSite({"other.example", "x", "y"}).address, server.address());
    ftp.closeSite([] { QCoreApplication::processEvents(); });
    EXPECT_FALSE(ftp.WebSiteOpen);
    EXPECT_EQ(ftp.useSite({"other.example", "x", "y"}).address, "other.example");
}

// A run of transfers logs in once and keeps its connection until the site is closed.
TEST_F(FtpUploadTest, ARunOfTransfersLogsInOnceAndClosingSaysGoodbye)
{
    for (const char* remote : {"./index.htm", "./evtindex.htm", "./main.htm"})
        ASSERT_EQ(put(QString::fromLatin1(remote)).outcome, FtpPutResult::Outcome::Replied) << remote;
    // A listing shares the connection of the uploads, so it must not bring a second login.
    ASSERT_EQ(ftp.list("./", 10000, [] { QCoreApplication::processEvents(); }).outcome, FtpPutResult::Outcome::Replied);
    EXPECT_EQ(server.commands.filter("USER").size(), 1) << server.commands.join('|').toStdString();
    EXPECT_EQ(server.files.size(), 3);
    EXPECT_FALSE(server.commands.contains("QUIT"));
    ftp.closeSite([] { QCoreApplication::processEvents(); });
    // Closing may return before the server has read the command, so events are run until QUIT
    // shows up, for at most 50 rounds of 20 ms, about a second.
    for (int i = 0; i < 50 && !server.commands.contains("QUIT"); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(server.commands.contains("QUIT"));
    EXPECT_FALSE(ftp.WebSiteOpen);
}

// NLST of a folder as written: bare names (a folder in front is taken off), each ended by CR LF;
// an empty listing is still an answer; a missing folder is refused at once; a stall times out.
TEST_F(FtpUploadTest, AListingGivesBareNamesAndTellsAnEmptyFolderFromAMissingOne)
{
    const auto list = [this](const QString& folder, int timeoutMs = 10000) {
        ftp.useSite({server.address(), server.user, server.password, true});
        return ftp.list(folder, timeoutMs, [] { QCoreApplication::processEvents(); });
    };
    // A folder in front is cut off at either kind of slash, so /results/080614P012.htm comes back
    // as 080614P012.htm. The entries "." and ".." are dropped, leaving three names out of five.
    server.listing = {"080614F005A.htm", "/results/080614P012.htm", "results\\080614F007C.htm", ".", ".."};
    FtpPutResult result = list("/results/");
    EXPECT_EQ(result.outcome, FtpPutResult::Outcome::Replied) << result.errorText.toStdString();
    EXPECT_EQ(result.listing, "080614F005A.htm\r\n080614P012.htm\r\n080614F007C.htm\r\n");
    EXPECT_EQ(ftp.WebReplyText, result.listing);
    EXPECT_TRUE(server.commands.contains("NLST /results/")) << server.commands.join('|').toStdString();
    EXPECT_TRUE(ftp.WebSiteOpen);

    server.listing.clear();
    result = list(".\\");
    EXPECT_EQ(result.outcome, FtpPutResult::Outcome::Replied);
    EXPECT_TRUE(result.listing.isEmpty());
    // The "X" stands for an answered but empty listing. A failed one leaves WebReplyText empty, so
    // callers that look only at this text can still tell the two apart.
    EXPECT_EQ(ftp.WebReplyText, "X");
    EXPECT_TRUE(server.commands.contains("NLST .\\"));

    server.missingFolders = {"/gone/"};
    result = list("/gone/");
    EXPECT_EQ(result.outcome, FtpPutResult::Outcome::Failed);
    EXPECT_EQ(result.reply, "550 Failed to open directory.");
    EXPECT_TRUE(ftp.WebReplyText.isEmpty());

    server.mode = FtpTestServer::Mode::Stall;
    // Runs on the service that has just had a refusal, and must leave it free after the time
    // limit.
    EXPECT_EQ(list("./", 400).outcome, FtpPutResult::Outcome::TimedOut);
    EXPECT_FALSE(ftp.busy());
}

// A page fetched back is what the site holds under its path; a missing one comes back at once.
TEST_F(FtpUploadTest, AFetchedPageIsWhatTheSiteHoldsAndAMissingOneIsToldAtOnce)
{
    ASSERT_EQ(put(".\\080614F005A.htm").outcome, FtpPutResult::Outcome::Replied);
    ASSERT_EQ(put("/results/080614F005A.htm").outcome, FtpPutResult::Outcome::Replied);
    // Sets no site of its own: it relies on the one the uploads above left open.
    const auto get = [this](const QString& remote, int timeoutMs = 10000) {
        return ftp.get(remote, timeoutMs, [] { QCoreApplication::processEvents(); });
    };
    for (const char* remote : {".\\080614F005A.htm", "/results/080614F005A.htm"}) {
        const FtpPutResult result = get(QString::fromLatin1(remote));
        EXPECT_EQ(result.outcome, FtpPutResult::Outcome::Replied) << remote << result.errorText.toStdString();
        EXPECT_EQ(result.content, pageBytes()) << remote;
        EXPECT_TRUE(server.commands.contains(u"RETR "_s + QString::fromLatin1(remote))) << server.commands.join('|').toStdString();
    }
    // The refusal arrives as the server's reply, with no content, well before the time limit has
    // to step in.
    const FtpPutResult missing = get("./080614F009.htm");
    EXPECT_EQ(missing.outcome, FtpPutResult::Outcome::Failed);
    EXPECT_EQ(missing.reply, "550 Failed to open file.");
    EXPECT_TRUE(missing.content.isEmpty());

    server.mode = FtpTestServer::Mode::Stall;
    EXPECT_EQ(get(".\\080614F005A.htm", 400).outcome, FtpPutResult::Outcome::TimedOut);
    EXPECT_FALSE(ftp.busy());
}

TEST(FtpAddressTest, OnlyAHostAndAPortAreTaken)
{
    // The scheme, a closing slash and blanks around the address are taken off, while a port and
    // the brackets of an IPv6 address stay. A login, a path, another scheme or a port above 65535
    // makes the address unusable.
    const struct {
        const char* address;
        bool usable;
        const char* hostPort;
    } cases[] = {
        {"results.example.org", true, "results.example.org"},
        {"ftp://results.example.org:2121/", true, "results.example.org:2121"},
        {"ftps://10.0.0.5", true, "10.0.0.5"},
        {"  127.0.0.1:21  ", true, "127.0.0.1:21"},
        {"[::1]:21", true, "[::1]:21"},
        {"http://results.example.org", false, ""},
        {"user:pw@results.example.org", false, ""},
        {"results.example.org/pages", false, ""},
        {"results.example.org:99999", false, ""},
        {"results.example.org\r\nDELE x", false, ""},
        {"", false, ""},
        {"No FTP", false, ""},
    };
    for (const auto& c : cases) {
        QString hostPort;
        // The function returns the reason for a refusal, so an empty text means the address is
        // usable. Only then is the host and port compared.
        const QString refusal = CheckFtpAddress(QString::fromLatin1(c.address), &hostPort);
        EXPECT_EQ(refusal.isEmpty(), c.usable) << c.address;
        if (c.usable) {
            EXPECT_EQ(hostPort, c.hostPort) << c.address;
        }
    }
    EXPECT_TRUE(CheckFtpDirectory("results/2026").isEmpty());
    // FTP commands end at CR LF, so whatever followed a line break in a folder name would be sent
    // as a command of its own.
    EXPECT_FALSE(CheckFtpDirectory("results\r\nDELE index.htm").isEmpty());
}

} // namespace
} // namespace velmora::test
