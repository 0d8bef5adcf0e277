/*
 * Answers HTTP requests on a loopback port from a table of pages, driven by Qt's event loop, so a
 * test must let events run while it waits. Bytes gather per connection until the header is
 * complete; then the path is recorded and either answered or, if held, parked until release. A
 * page or a hold must be set before its request arrives to affect it.
 */
#include "support/WebTestServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace velmora::test {

WebTestServer::WebTestServer() : m_server(new QTcpServer(this))
{
    // Port 0 lets the system choose a free port, which url() then reads back.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QTcpSocket::readyRead, this, [this, client] { readFrom(client); });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            // Buffers are keyed by socket address, so the entry must go with its socket: a later
            // one at the same address would inherit old bytes.
            connect(client, &QObject::destroyed, this, [this, client] { m_buffers.remove(client); });
        }
    });
}

WebTestServer::~WebTestServer() = default;

QString WebTestServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
}

void WebTestServer::page(const QString& path, const QByteArray& body, const QByteArray& type,
                         const QByteArray& extraHeaders)
{
    m_pages.insert(path, {body, type, extraHeaders});
}

void WebTestServer::release()
{
    m_held.clear();
    // The list is emptied before answering, so no request is answered twice. A client that has
    // gone meanwhile left a null pointer and is skipped.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& [client, path] : waiting) {
        if (client)
            answer(client, path);
    }
}

void WebTestServer::readFrom(QTcpSocket* client)
{
    QByteArray& buffer = m_buffers[client];
    buffer += client->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.clear();
    // "GET /a?x=1 HTTP/1.1" gives "/a?x=1": the query is part of the path and must be in the
    // page's key too.
    const QString path = first.size() >= 2 ? QString::fromLatin1(first.at(1)) : QString();
    requested << path;
    if (m_held.contains(path)) {
        m_waiting.append({QPointer<QTcpSocket>(client), path});
        return;
    }
    answer(client, path);
}

void WebTestServer::answer(QTcpSocket* client, const QString& path)
{
    const auto found = m_pages.constFind(path);
    const Page page = found != m_pages.cend() ? *found : Page{"<html><body>Not found</body></html>", "text/html", {}};
    QByteArray head = found != m_pages.cend() ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    // Extra headers must each end with a line break of their own, as the blank line that closes
    // the header follows directly.
    head += "Content-Type: " + page.type + "\r\nContent-Length: " + QByteArray::number(page.body.size())
            + "\r\nConnection: close\r\n" + page.extraHeaders + "\r\n";
    client->write(head + page.body);
    // Qt sends what is still to be written before it closes the connection.
    client->disconnectFromHost();
}

} // namespace velmora::test
