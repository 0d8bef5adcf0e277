/*
 * Posts SOAP envelopes over HTTP and turns the reply, or the lack of one, into a typed answer.
 * logIn has to succeed first: it stores the session token, and the other calls go through ask,
 * which checks for that token, posts the envelope and hands the reply bytes to the reader passed
 * in. Failures come back in the answer's kind and text, whether transport, session or service
 * caused them. The token is the only member that changes after construction.
 */
#include "interchange/online/OnlineEntryClient.h"

#include "platform/net/HttpPost.h"

namespace velmora::interchange::online {

using namespace Qt::StringLiterals;

OnlineEntryClient::OnlineEntryClient(QString serviceAddress, qint64 answerLimit)
    : m_address(std::move(serviceAddress))
    , m_answerLimit(answerLimit)
{
}

bool OnlineEntryClient::post(ServiceCall call, QByteArray& envelope, const CallControl& control, QByteArray& answer,
                             ServiceAnswer& failure)
{
    net::HttpRequest request;
    request.address = m_address;
    request.body = envelope;
    request.headers = {QByteArrayLiteral("Content-Type: text/xml; charset=utf-8"),
                       QByteArrayLiteral("SOAPAction: ") + SoapAction(call)};
    // The limit is on the reply, not on the entries decoded from it. Base64 takes 4 characters for
    // 3 bytes, so the default of 16 << 20 = 16777216 bytes leaves room for a little under 12 MiB
    // of entries.
    request.maxReplyBytes = m_answerLimit;
    request.timeoutMs = control.timeoutMs;
    net::HttpReply reply = net::PostHttp(request, control.keepAlive, control.cancel);
    // The log-in's envelope holds the password: it goes as soon as it is sent.
    request.body.fill('\0');
    // The two arrays share one buffer after the assignment, and the first fill detaches
    // request.body, so this second fill is what overwrites the original bytes. The caller's
    // envelope is unusable from here on; another attempt needs a newly built one.
    envelope.fill('\0');

    // Set ahead of the switch for the time-out, connection and HTTP status failures below. It also
    // stays set on success, so callers must replace the answer with what the reader returns.
    failure.kind = ServiceAnswer::Kind::Failed;
    switch (reply.outcome) {
    case net::HttpReply::Outcome::Answered:
        break;
    case net::HttpReply::Outcome::Cancelled:
        failure.kind = ServiceAnswer::Kind::Cancelled;
        failure.failure = u"Cancelled: the online-entry service's answer was not waited for."_s;
        return false;
    case net::HttpReply::Outcome::TooLarge:
        failure.kind = ServiceAnswer::Kind::Malformed;
        failure.failure = u"The service's answer could not be read: it is larger than "_s
                          + QString::number(m_answerLimit) + u" bytes."_s;
        return false;
    case net::HttpReply::Outcome::TimedOut:
    case net::HttpReply::Outcome::Failed:
        failure.failure = u"The online-entry service could not be reached: "_s + reply.errorText;
        return false;
    }
    // A SOAP fault comes with status 500; any other status carries no answer of the service.
    if (reply.status != 200 && reply.status != 500) {
        failure.failure = u"The online-entry service answered with HTTP status "_s + QString::number(reply.status)
                          + u"."_s;
        return false;
    }
    // A fault sent with status 500 passes through here as well, and openAnswer later turns it into
    // Kind::Fault.
    answer = std::move(reply.body);
    return true;
}

template <typename Answer>
bool OnlineEntryClient::needToken(Answer& answer) const
{
    if (loggedIn())
        return true;
    answer.kind = ServiceAnswer::Kind::Refused;
    answer.failure = u"Log in to the online-entry service first."_s;
    return false;
}

LogInAnswer OnlineEntryClient::logIn(const QString& userName, const QString& password, const CallControl& control)
{
    // The old token goes before the attempt, so a failed log-in leaves the client logged out.
    m_token.clear();
    QByteArray envelope = LogInRequest(userName, password);
    QByteArray bytes;
    LogInAnswer answer;
    if (!post(ServiceCall::LogIn, envelope, control, bytes, answer))
        return answer;
    answer = ReadLogInAnswer(bytes);
    if (answer.ok())
        m_token = answer.token;
    return answer;
}

template <typename Answer>
Answer OnlineEntryClient::ask(ServiceCall call, QByteArray envelope, const CallControl& control,
                              Answer (*read)(const QByteArray&))
{
    Answer answer;
    // The callers build their envelope before this check, so without a log-in it holds an empty
    // token; it is dropped here and nothing is posted.
    if (!needToken(answer))
        return answer;
    QByteArray bytes;
    if (!post(call, envelope, control, bytes, answer))
        return answer;
    return read(bytes);
}

ManagedMeetsAnswer OnlineEntryClient::managedMeets(const CallControl& control)
{
    return ask(ServiceCall::ManagedMeets, ManagedMeetsRequest(m_token), control, &ReadManagedMeetsAnswer);
}

MeetEntriesAnswer OnlineEntryClient::meetEntries(qint32 meetHandle, const CallControl& control)
{
    return ask(ServiceCall::MeetEntries, MeetEntriesRequest(m_token, meetHandle), control, &ReadMeetEntriesAnswer);
}

UploadAnswer OnlineEntryClient::uploadMeetEvents(qint32 meetHandle, const QString& fileName, const QByteArray& file,
                                                 const CallControl& control)
{
    return ask(ServiceCall::UploadMeetEvents, UploadMeetEventsRequest(m_token, meetHandle, fileName, file), control,
               &ReadUploadMeetEventsAnswer);
}

// Both uploads return UploadAnswer, so the compiler would accept the reader of the other one; the
// call, the request and the reader must be kept in step by hand.
UploadAnswer OnlineEntryClient::uploadResults(qint32 meetHandle, const QString& fileName, const QByteArray& file,
                                              const CallControl& control)
{
    return ask(ServiceCall::UploadResults, UploadResultsRequest(m_token, meetHandle, fileName, file), control,
               &ReadUploadResultsAnswer);
}

} // namespace velmora::interchange::online
