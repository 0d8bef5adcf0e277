/*
 * Plays the online results service over plain HTTP on the loopback address. readFrom() gathers a
 * connection's bytes until a request is whole, parses and records it, then stalls, sends a broken
 * reply or sends what answer() makes of it. Each reply closes its connection, so a connection
 * carries one request. The mode, the stalled calls and the meets are looked at for each request,
 * so a change holds from the next one on.
 */
#include "OnlineTestServer.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace velmora::test {

using namespace interchange::online;

OnlineTestServer::OnlineTestServer()
    : m_server(new QTcpServer(this))
{
    // The system picks a free port, which address() puts into the service's URL.
    m_server->listen(QHostAddress::LocalHost);
    connect(m_server, &QTcpServer::newConnection, this, &OnlineTestServer::newConnection);
}

OnlineTestServer::~OnlineTestServer() = default;

quint16 OnlineTestServer::port() const
{
    return m_server->serverPort();
}

QString OnlineTestServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1/service").arg(port());
}

void OnlineTestServer::newConnection()
{
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QTcpSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QTcpSocket::readyRead, this, [this, client] { readFrom(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            // Buffers are keyed by socket pointer; one left behind could be picked up by a later
            // socket at the same address.
            m_buffers.remove(client);
            client->deleteLater();
        });
    }
}

void OnlineTestServer::readFrom(QTcpSocket* client)
{
    // A request may arrive in pieces, so each read adds to what the socket has sent so far.
    QByteArray& buffer = m_buffers[client];
    buffer += client->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    qint64 length = 0;
    QByteArray action;
    // Splitting at the line feed leaves the carriage return, which trimmed() removes. Header names
    // match in either case, and 15 and 11 are their lengths with the colon. Without a
    // Content-Length the body counts as empty.
    for (const QByteArray& line : buffer.left(headEnd).split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.toLower().startsWith("content-length:"))
            length = text.mid(15).trimmed().toLongLong();
        else if (text.toLower().startsWith("soapaction:"))
            action = text.mid(11).trimmed();
    }
    // The 4 is the blank line after the head: with headEnd at 200 and a length of 50, the request
    // is whole at 254 bytes.
    if (buffer.size() < headEnd + 4 + length)
        return;
    Received request;
    request.raw = buffer;
    request.soapAction = action;
    const QByteArray body = buffer.mid(headEnd + 4, length);
    buffer.clear();
    // A body that cannot be parsed gets a 400 and is not added to the received requests.
    if (!ReadServiceRequest(body, request.request)) {
        client->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        client->disconnectFromHost();
        return;
    }
    const QString file = request.request.parameter(QStringLiteral("file"));
    if (!file.isEmpty())
        request.file = QByteArray::fromBase64(file.toLatin1());
    // Recorded before the stall check, so a request that gets no answer can still be looked up.
    received.append(request);

    // Zero stands for no stalled meet; otherwise the handle is compared as text, as it came in the
    // request.
    const bool stalledMeetAsked =
        stalledMeet != 0 && request.request.parameter(QStringLiteral("meetHandle")) == QString::number(stalledMeet);
    if (mode == Mode::Stall || stalledCalls.contains(request.request.call) || stalledMeetAsked)
        return; // the client waits until it gives up
    QByteArray reply;
    int status = 200;
    if (mode == Mode::Fault) {
        status = 500;
        reply = FaultResponse(QStringLiteral("soap:Server"), QStringLiteral("Database offline"));
    } else if (mode == Mode::TooMuch) {
        // 4 MiB of the letter x, sent with status 200 and its true length.
        reply = QByteArray(4 << 20, 'x');
    } else if (mode == Mode::WrongXml) {
        // Status 200 with an envelope that breaks off, so only parsing the body shows the failure.
        reply = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><oops>";
    } else {
        reply = answer(request);
    }
    client->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Internal Server Error")
                  + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(reply.size())
                  + "\r\nConnection: close\r\n\r\n" + reply);
    client->disconnectFromHost();
}

QByteArray OnlineTestServer::answer(const Received& received)
{
    const ServiceRequest& request = received.request;
    // Every call but the log-in must bring the token that LogInResponse() handed out.
    const bool known = request.parameter(QStringLiteral("token")) == token;
    switch (request.call) {
    case ServiceCall::LogIn:
        if (request.parameter(QStringLiteral("userName")) == user
            && request.parameter(QStringLiteral("password")) == password)
            return LogInResponse(true, token);
        return LogInResponse(false, QStringLiteral("Unknown user name or wrong password"));
    case ServiceCall::ManagedMeets:
        return known ? ManagedMeetsResponse(meets) : RefusalResponse(request.call, QStringLiteral("Not logged in"));
    case ServiceCall::MeetEntries:
        return known ? MeetEntriesResponse(entries) : RefusalResponse(request.call, QStringLiteral("Not logged in"));
    case ServiceCall::UploadMeetEvents: {
        if (!known || mode == Mode::RefuseUploads)
            return RefusalResponse(request.call, QStringLiteral("Uploads are closed"));
        const qint32 handle = request.parameter(QStringLiteral("meetHandle")).toInt();
        // Handle 0, which toInt() also gives for a missing or unreadable value, is answered as a
        // new meet with the prepared handles. Any other must be among the managed meets and gets
        // that meet's own pair back.
        if (handle == 0)
            return UploadResponse(request.call, true, {}, newMeetHandle, newUnpublishedHandle);
        for (const ManagedMeet& meet : meets)
            if (meet.handle == handle)
                return UploadResponse(request.call, true, {}, meet.handle, meet.unpublishedHandle);
        return RefusalResponse(request.call, QStringLiteral("No such meet"));
    }
    case ServiceCall::UploadResults:
        if (!known || mode == Mode::RefuseUploads)
            return RefusalResponse(request.call, QStringLiteral("Uploads are closed"));
        return UploadResponse(request.call, true, {});
    }
    return {};
}

} // namespace velmora::test
