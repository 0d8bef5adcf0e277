#include "interchange/online/OnlineEntryClient.h"
#include "platform/net/HttpPost.h"
#include "support/OnlineTestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace velmora::interchange::online {
namespace {

using test::OnlineTestServer;
using Kind = ServiceAnswer::Kind;

class OnlineClientTest : public ::testing::Test {
protected:
    OnlineTestServer server;
    int kept = 0;
    CallControl control{[this] {
                            ++kept;
                            QCoreApplication::processEvents();
                        },
                        nullptr, 5000};

    OnlineEntryClient loggedInClient()
    {
        OnlineEntryClient client(server.address());
        EXPECT_TRUE(client.logIn(server.user, server.password, control).ok());
        return client;
    }
};

TEST_F(OnlineClientTest, LogInIsAcceptedRefusedOrFaulted)
{
    OnlineEntryClient client(server.address());
    LogInAnswer accepted = client.logIn(server.user, server.password, control);
    ASSERT_TRUE(accepted.ok()) << accepted.failure.toStdString();
    EXPECT_EQ(accepted.token, server.token);
    EXPECT_TRUE(client.loggedIn());
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(server.received[0].soapAction, SoapAction(ServiceCall::LogIn));
    EXPECT_TRUE(server.received[0].raw.contains("Content-Type: text/xml; charset=utf-8"));

    LogInAnswer refused = client.logIn(server.user, QStringLiteral("wrong"), control);
    EXPECT_EQ(refused.kind, Kind::Refused);
    EXPECT_EQ(refused.failure, QStringLiteral("The service refused: Unknown user name or wrong password"));
    EXPECT_FALSE(client.loggedIn()) << "a refused log-in ends the session before";

    server.mode = OnlineTestServer::Mode::Fault;
    LogInAnswer fault = client.logIn(server.user, server.password, control);
    EXPECT_EQ(fault.kind, Kind::Fault);
    EXPECT_EQ(fault.failure, QStringLiteral("The service reported a fault: Database offline [soap:Server]"));
    for (const ServiceAnswer& answer : {ServiceAnswer(accepted), ServiceAnswer(refused), ServiceAnswer(fault)})
        EXPECT_FALSE(answer.failure.contains(server.password));
}

TEST_F(OnlineClientTest, CallsNeedALogInAndSendTheToken)
{
    OnlineEntryClient client(server.address());
    const ManagedMeetsAnswer early = client.managedMeets(control);
    EXPECT_EQ(early.kind, Kind::Refused);
    EXPECT_TRUE(server.received.isEmpty()) << "nothing goes out without a session";

    server.meets = {{41, 0, QStringLiteral("County Relays & Field"), QDate(2026, 5, 2), QDate(2026, 5, 3),
                     QStringLiteral("track"), 1},
                    {2147483647, 9, QStringLiteral("Harbour 10K"), QDate(), QDate(), QStringLiteral(""), 0}};
    OnlineEntryClient live = loggedInClient();
    const ManagedMeetsAnswer meets = live.managedMeets(control);
    ASSERT_TRUE(meets.ok()) << meets.failure.toStdString();
    ASSERT_EQ(meets.meets.size(), 2);
    EXPECT_EQ(meets.meets[0].handle, 41);
    EXPECT_EQ(meets.meets[0].name, QStringLiteral("County Relays & Field"));
    EXPECT_EQ(meets.meets[0].start, QDate(2026, 5, 2));
    EXPECT_EQ(meets.meets[0].needsDivisions, 1);
    EXPECT_EQ(meets.meets[1].handle, 2147483647);
    EXPECT_EQ(meets.meets[1].unpublishedHandle, 9);
    EXPECT_FALSE(meets.meets[1].start.isValid());
    EXPECT_EQ(server.received.last().request.parameter(QStringLiteral("token")), server.token);
}

TEST_F(OnlineClientTest, FilesTravelByteForByte)
{
    // Windows-1252 text with CR LF, a NUL and every byte above 127: nothing may be normalised.
    QByteArray file("D1 M Mu\xf1oz  \r\nE1 100m\r\n\r\n");
    for (int byte = 0; byte < 256; ++byte)
        file.append(char(byte));
    server.entries = file;
    OnlineEntryClient client = loggedInClient();

    const MeetEntriesAnswer entries = client.meetEntries(41, control);
    ASSERT_TRUE(entries.ok()) << entries.failure.toStdString();
    EXPECT_EQ(entries.entries, file);
    EXPECT_EQ(server.received.last().request.parameter(QStringLiteral("meetHandle")), QStringLiteral("41"));

    const UploadAnswer results = client.uploadResults(41, QStringLiteral("temp.tcl"), file, control);
    ASSERT_TRUE(results.ok()) << results.failure.toStdString();
    EXPECT_EQ(server.received.last().file, file);
    EXPECT_EQ(server.received.last().request.call, ServiceCall::UploadResults);

    const UploadAnswer created = client.uploadMeetEvents(0, QStringLiteral("events.txt"), file, control);
    ASSERT_TRUE(created.ok()) << created.failure.toStdString();
    EXPECT_EQ(created.meetHandle, server.newMeetHandle);
    EXPECT_EQ(created.unpublishedHandle, server.newUnpublishedHandle);
    EXPECT_EQ(server.received.last().file, file);
    EXPECT_EQ(server.received.last().request.parameter(QStringLiteral("fileName")), QStringLiteral("events.txt"));

    server.mode = OnlineTestServer::Mode::RefuseUploads;
    const UploadAnswer refused = client.uploadResults(41, QStringLiteral("temp.tcl"), file, control);
    EXPECT_EQ(refused.kind, Kind::Refused);
    EXPECT_EQ(refused.failure, QStringLiteral("The service refused: Uploads are closed"));
}

TEST_F(OnlineClientTest, AStalledServiceKeepsTheCallerLiveUntilCancelOrTimeOut)
{
    OnlineEntryClient client = loggedInClient();
    server.mode = OnlineTestServer::Mode::Stall;

    std::atomic<bool> cancel{false};
    QElapsedTimer clock;
    clock.start();
    kept = 0;
    CallControl cancelling{[&] {
                               ++kept;
                               QCoreApplication::processEvents();
                               if (clock.elapsed() > 300)
                                   cancel = true;
                           },
                           &cancel, 20000};
    const ManagedMeetsAnswer cancelled = client.managedMeets(cancelling);
    EXPECT_EQ(cancelled.kind, Kind::Cancelled);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_GT(kept, 50) << "the caller's events ran while it waited";

    clock.restart();
    CallControl brief = control;
    brief.timeoutMs = 400;
    const ManagedMeetsAnswer late = client.managedMeets(brief);
    EXPECT_EQ(late.kind, Kind::Failed);
    EXPECT_TRUE(late.failure.contains(QStringLiteral("did not answer in time"))) << late.failure.toStdString();
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(OnlineClientTest, OversizedMalformedOrForeignAnswersAreRefused)
{
    OnlineEntryClient small(server.address(), 64 * 1024);
    ASSERT_TRUE(small.logIn(server.user, server.password, control).ok());

    server.mode = OnlineTestServer::Mode::TooMuch;
    const MeetEntriesAnswer big = small.meetEntries(41, control);
    EXPECT_EQ(big.kind, Kind::Malformed);
    EXPECT_TRUE(big.failure.contains(QStringLiteral("larger than 65536 bytes"))) << big.failure.toStdString();
    EXPECT_TRUE(big.entries.isEmpty());

    server.mode = OnlineTestServer::Mode::WrongXml;
    const MeetEntriesAnswer broken = small.meetEntries(41, control);
    EXPECT_EQ(broken.kind, Kind::Malformed);
    EXPECT_TRUE(broken.failure.startsWith(QStringLiteral("The service's answer could not be read: the answer is not "
                                                         "well-formed XML")))
        << broken.failure.toStdString();

    OnlineEntryClient nowhere(QStringLiteral("http://127.0.0.1:1/service"));
    const LogInAnswer unreachable = nowhere.logIn(server.user, server.password, control);
    EXPECT_EQ(unreachable.kind, Kind::Failed);
    EXPECT_TRUE(unreachable.failure.startsWith(QStringLiteral("The online-entry service could not be reached: ")));
}

TEST(ServiceAddressTest, OnlyHttpsOrThisComputer)
{
    const struct {
        const char* address;
        bool usable;
    } cases[] = {
        {"https://entries.example.org/service", true},
        {"https://10.0.0.4:8443/soap", true},
        {"http://127.0.0.1:8080/service", true},
        {"http://localhost:8080/service", false},
        {"http://entries.example.org/service", false},
        {"ftp://entries.example.org/", false},
        {"https://user:secret@entries.example.org/", false},
        {"https:///nohost", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::CheckServiceAddress(QString::fromLatin1(c.address)).isEmpty(), c.usable) << c.address;

    // A refused address is never contacted.
    OnlineEntryClient client(QStringLiteral("http://entries.example.org/service"));
    const LogInAnswer answer = client.logIn(QStringLiteral("u"), QStringLiteral("p"), {});
    EXPECT_EQ(answer.kind, Kind::Failed);
    EXPECT_TRUE(answer.failure.contains(QStringLiteral("must start with https://"))) << answer.failure.toStdString();
}

} // namespace
} // namespace velmora::interchange::online
