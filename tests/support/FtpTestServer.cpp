#include "FtpTestServer.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace velmora::test {

FtpTestServer::FtpTestServer()
    : m_control(new QTcpServer(this))
    , m_passive(new QTcpServer(this))
{
    m_control->listen(QHostAddress::LocalHost);
    m_passive->listen(QHostAddress::LocalHost);
    connect(m_control, &QTcpServer::newConnection, this, &FtpTestServer::newConnection);
    connect(m_passive, &QTcpServer::newConnection, this, [this] {
        QTcpSocket* data = m_passive->nextPendingConnection();
        if (!data)
            return;
        data->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_data = data;
        m_dataClosed = false;
        m_received.clear();
        connect(data, &QTcpSocket::readyRead, this, [this, data] {
            if (data == m_data)
                m_received += data->readAll();
        });
        connect(data, &QTcpSocket::disconnected, this, [this, data] {
            if (data != m_data) // a listing's connection, done with
                return;
            m_received += data->readAll();
            m_dataClosed = true;
            finishStore();
        });
        if (m_listing)
            sendListing();
    });
}

FtpTestServer::~FtpTestServer() = default;

quint16 FtpTestServer::port() const
{
    return m_control->serverPort();
}

void FtpTestServer::newConnection()
{
    QTcpSocket* client = m_control->nextPendingConnection();
    if (!client)
        return;
    client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_client = client;
    m_buffer.clear();
    connect(client, &QTcpSocket::readyRead, this, [this, client] {
        if (client != m_client)
            return;
        m_buffer += client->readAll();
        int end;
        while ((end = int(m_buffer.indexOf("\r\n"))) >= 0) {
            const QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 2);
            command(line);
            if (!m_client)
                return;
        }
    });
    send("220 Test FTP ready");
}

void FtpTestServer::send(const QByteArray& reply)
{
    if (m_client)
        m_client->write(reply + "\r\n");
}

void FtpTestServer::command(const QByteArray& line)
{
    commands << QString::fromUtf8(line);
    const int blank = int(line.indexOf(' '));
    const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
    const QByteArray argument = blank < 0 ? QByteArray() : line.mid(blank + 1);
    if (verb == "USER") {
        if (mode == Mode::Drop) {
            m_client->disconnectFromHost();
            m_client = nullptr;
            return;
        }
        send("331 Please specify the password.");
    } else if (verb == "PASS") {
        if (mode == Mode::RefuseLogin || argument != password.toUtf8())
            send("530 Login incorrect.");
        else
            send("230 Login successful.");
    } else if (verb == "PWD") {
        send("257 \"/\" is the current directory");
    } else if (verb == "TYPE") {
        send("200 Switching to Binary mode.");
    } else if (verb == "EPSV") {
        send("229 Entering Extended Passive Mode (|||" + QByteArray::number(m_passive->serverPort()) + "|)");
    } else if (verb == "PASV") {
        const quint16 p = m_passive->serverPort();
        send("227 Entering Passive Mode (127,0,0,1," + QByteArray::number(p / 256) + "," + QByteArray::number(p % 256)
             + ")");
    } else if (verb == "STOR") {
        if (mode == Mode::RefuseFile) {
            send("553 Could not create file.");
            return;
        }
        if (mode == Mode::Stall)
            return;
        m_storing = QString::fromUtf8(argument);
        send("150 Ok to send data.");
        finishStore();
    } else if (verb == "NLST") {
        if (mode == Mode::Stall)
            return;
        if (missingFolders.contains(QString::fromUtf8(argument))) {
            send("550 Failed to open directory.");
            return;
        }
        send("150 Here comes the directory listing.");
        m_listing = true;
        if (m_data && m_data->state() == QAbstractSocket::ConnectedState)
            sendListing();
    } else if (verb == "QUIT") {
        send("221 Goodbye.");
        m_client->disconnectFromHost();
        m_client = nullptr;
    } else {
        send("502 Command not implemented.");
    }
}

void FtpTestServer::sendListing()
{
    m_listing = false;
    QTcpSocket* data = m_data;
    m_data = nullptr;
    for (const QString& line : listing)
        data->write(line.toUtf8() + "\r\n");
    data->disconnectFromHost();
    m_dataClosed = false;
    send("226 Directory send OK.");
}

void FtpTestServer::finishStore()
{
    if (m_storing.isEmpty() || !m_dataClosed)
        return;
    files.insert(m_storing, m_received);
    m_storing.clear();
    m_dataClosed = false;
    send("226 Transfer complete.");
}

} // namespace velmora::test
