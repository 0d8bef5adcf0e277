#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace velmora::interchange::online {

// The messages exchanged with the online-entry service: SOAP 1.1 envelopes, one request and one
// answer per call. Only this module knows their namespace, actions and element names; the
// README lists them.

// The five calls.
enum class ServiceCall { LogIn, ManagedMeets, MeetEntries, UploadMeetEvents, UploadResults };

// The calls' namespace and the SOAPAction header value of a call.
QString ServiceNamespace();
QByteArray SoapAction(ServiceCall call);

// A meet the logged-in user manages on the service.
struct ManagedMeet {
    qint32 handle = 0;            // 1 and up
    qint32 unpublishedHandle = 0; // 0 when there is none
    QString name;
    QDate start;                  // invalid when the service gives none
    QDate end;
    QString sport;                // at most 10 characters, as the meet's link stores it
    qint32 needsDivisions = 0;    // 1: entries are matched to events by division too
};

// The requests. Uploaded files travel as base64, so they arrive byte for byte.
QByteArray LogInRequest(const QString& userName, const QString& password);
QByteArray ManagedMeetsRequest(const QString& token);
QByteArray MeetEntriesRequest(const QString& token, qint32 meetHandle);
// meetHandle 0 makes a new meet on the service.
QByteArray UploadMeetEventsRequest(const QString& token, qint32 meetHandle, const QString& fileName,
                                   const QByteArray& file);
QByteArray UploadResultsRequest(const QString& token, qint32 meetHandle, const QString& fileName,
                                const QByteArray& file);

// What an answer says. failure is empty when the answer could be read and the service accepted
// the call; otherwise it holds the reason (the service's refusal, its fault, or what is wrong
// with the answer) and nothing else of the answer is to be used.
struct ServiceAnswer {
    // Failed: the service could not be reached or answered no SOAP (the client's transport);
    // Cancelled: given up by the user.
    enum class Kind { Accepted, Refused, Fault, Malformed, Failed, Cancelled };
    Kind kind = Kind::Malformed;
    QString failure;
    bool ok() const { return kind == Kind::Accepted; }
};
struct LogInAnswer : ServiceAnswer {
    QString token;
};
struct ManagedMeetsAnswer : ServiceAnswer {
    QList<ManagedMeet> meets;
};
struct MeetEntriesAnswer : ServiceAnswer {
    QByteArray entries; // the type-12 text as the service sent it
};
struct UploadAnswer : ServiceAnswer {
    qint32 meetHandle = 0;        // a meet-events upload: the meet's handles
    qint32 unpublishedHandle = 0;
};

// Reads the answers. An answer is outside input: a document type declaration, a missing or
// foreign envelope, a missing or unreadable element, a handle outside 1..2147483647 (0 allowed for the
// unpublished one) or a text longer than its field is refused as malformed.
LogInAnswer ReadLogInAnswer(const QByteArray& answer);
ManagedMeetsAnswer ReadManagedMeetsAnswer(const QByteArray& answer);
MeetEntriesAnswer ReadMeetEntriesAnswer(const QByteArray& answer);
UploadAnswer ReadUploadMeetEventsAnswer(const QByteArray& answer);
UploadAnswer ReadUploadResultsAnswer(const QByteArray& answer);

// The answers as the service writes them (the tests' service and the fuzz corpus use them).
QByteArray LogInResponse(bool accepted, const QString& tokenOrReason);
QByteArray ManagedMeetsResponse(const QList<ManagedMeet>& meets);
QByteArray MeetEntriesResponse(const QByteArray& entries);
QByteArray UploadResponse(ServiceCall call, bool accepted, const QString& reason, qint32 meetHandle = 0,
                          qint32 unpublishedHandle = 0);
QByteArray RefusalResponse(ServiceCall call, const QString& reason);
QByteArray FaultResponse(const QString& code, const QString& text);

// A request as the service reads it: the call and its parameters by element name (files still
// in base64). False for a request that is not one of the five.
struct ServiceRequest {
    ServiceCall call = ServiceCall::LogIn;
    QList<std::pair<QString, QString>> parameters;
    QString parameter(const QString& name) const;
};
bool ReadServiceRequest(const QByteArray& request, ServiceRequest& read);

} // namespace velmora::interchange::online
