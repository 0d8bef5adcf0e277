#include "interchange/online/OnlineEnvelopes.h"

#include <gtest/gtest.h>

namespace velmora::interchange::online {
namespace {

using Kind = ServiceAnswer::Kind;

QByteArray meetsAnswer(const QByteArray& meet)
{
    return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:v=\"urn:velmora:online-entries:1\"><s:Body><v:ManagedMeetsResponse><v:accepted>true</v:accepted>"
           "<v:meet>"
           + meet + "</v:meet></v:ManagedMeetsResponse></s:Body></s:Envelope>";
}

QByteArray meet(const QByteArray& handle, const QByteArray& sport = "track", const QByteArray& divisions = "0",
                const QByteArray& start = "2026-05-02")
{
    return "<v:handle>" + handle + "</v:handle><v:unpublishedHandle>0</v:unpublishedHandle><v:name>A</v:name>"
           "<v:startDate>" + start + "</v:startDate><v:endDate/><v:sport>" + sport
           + "</v:sport><v:needsDivisions>" + divisions + "</v:needsDivisions>";
}

TEST(OnlineEnvelopesTest, AnswersTheServiceWritesAreReadBack)
{
    const ManagedMeet sample{12, 13, QStringLiteral("Relays <Open> & \"Masters\""), QDate(2026, 4, 30),
                             QDate(2026, 5, 1), QStringLiteral("xc"), 1};
    const ManagedMeetsAnswer meets = ReadManagedMeetsAnswer(ManagedMeetsResponse({sample, sample}));
    ASSERT_TRUE(meets.ok()) << meets.failure.toStdString();
    ASSERT_EQ(meets.meets.size(), 2);
    EXPECT_EQ(meets.meets[1].name, sample.name);
    EXPECT_EQ(meets.meets[1].end, sample.end);
    EXPECT_EQ(meets.meets[1].sport, QStringLiteral("xc"));
    EXPECT_TRUE(ReadManagedMeetsAnswer(ManagedMeetsResponse({})).ok()) << "no meets is a usable answer";

    ServiceRequest request;
    ASSERT_TRUE(ReadServiceRequest(LogInRequest(QStringLiteral("a&b"), QStringLiteral("<p>")), request));
    EXPECT_EQ(request.call, ServiceCall::LogIn);
    EXPECT_EQ(request.parameter(QStringLiteral("userName")), QStringLiteral("a&b"));
    EXPECT_EQ(request.parameter(QStringLiteral("password")), QStringLiteral("<p>"));
}

TEST(OnlineEnvelopesTest, MalformedAnswersAreRefusedWithTheirReason)
{
    const QByteArray envelope = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                "xmlns:v=\"urn:velmora:online-entries:1\"><s:Body>";
    const struct {
        const char* what;
        QByteArray answer;
        const char* reason;
    } cases[] = {
        {"empty", "", "not well-formed XML"},
        {"no xml", "Service Unavailable", "not well-formed XML"},
        {"entity of its own",
         "<!DOCTYPE s:Envelope [<!ENTITY big \"xxxxxxxx\">]>" + meetsAnswer(meet("1")).mid(21),
         "document type declaration"},
        {"external entity",
         "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>", "document type declaration"},
        {"undeclared entity", meetsAnswer("&e;" + meet("1")), "not well-formed XML"},
        {"no envelope", "<Envelope/>", "no SOAP envelope"},
        {"no body", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"/>", "has no body"},
        {"another call's answer",
         envelope + "<v:LogInResponse><v:accepted>true</v:accepted></v:LogInResponse></s:Body></s:Envelope>",
         "does not answer ManagedMeets"},
        {"foreign namespace",
         QByteArray(meetsAnswer(meet("1"))).replace("urn:velmora:online-entries:1", "urn:other"),
         "does not answer ManagedMeets"},
        {"acceptance unclear",
         envelope + "<v:ManagedMeetsResponse><v:accepted>yes</v:accepted></v:ManagedMeetsResponse></s:Body></s:Envelope>",
         "neither true nor false"},
        {"handle 0", meetsAnswer(meet("0")), "meet 1 has no usable handle"},
        {"handle past 32 bits", meetsAnswer(meet("2147483648")), "meet 1 has no usable handle"},
        {"negative handle", meetsAnswer(meet("-5")), "meet 1 has no usable handle"},
        {"handle with letters", meetsAnswer(meet("12a")), "meet 1 has no usable handle"},
        {"sport too long", meetsAnswer(meet("1", "crosscountry")), "sport longer than 10"},
        {"divisions flag 2", meetsAnswer(meet("1", "xc", "2")), "neither 0 nor 1"},
        {"no date", meetsAnswer(meet("1", "xc", "0", "31/02/2026")), "a date that is not one"},
    };
    for (const auto& c : cases) {
        const ManagedMeetsAnswer answer = ReadManagedMeetsAnswer(c.answer);
        EXPECT_EQ(answer.kind, Kind::Malformed) << c.what;
        EXPECT_TRUE(answer.meets.isEmpty()) << c.what;
        EXPECT_TRUE(answer.failure.contains(QString::fromLatin1(c.reason))) << c.what << ": "
                                                                           << answer.failure.toStdString();
    }
}

TEST(OnlineEnvelopesTest, UploadAnswersCarryUsableHandles)
{
    const UploadAnswer made = ReadUploadMeetEventsAnswer(UploadResponse(ServiceCall::UploadMeetEvents, true, {}, 5, 0));
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.meetHandle, 5);
    EXPECT_EQ(made.unpublishedHandle, 0);
    EXPECT_EQ(ReadUploadMeetEventsAnswer(UploadResponse(ServiceCall::UploadMeetEvents, true, {}, 0, 0)).kind,
              Kind::Malformed);
    EXPECT_EQ(ReadUploadResultsAnswer(UploadResponse(ServiceCall::UploadResults, true, {})).kind, Kind::Accepted);
    EXPECT_EQ(ReadUploadResultsAnswer(UploadResponse(ServiceCall::UploadMeetEvents, true, {}, 5, 0)).kind,
              Kind::Malformed);
    const MeetEntriesAnswer entries = ReadMeetEntriesAnswer(
        QByteArray(MeetEntriesResponse("abc")).replace("YWJj", "YW*j"));
    EXPECT_EQ(entries.kind, Kind::Malformed) << "entries that are not base64";
}

} // namespace
} // namespace velmora::interchange::online
