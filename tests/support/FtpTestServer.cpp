/*
 * Speaks the server side of FTP on one loopback listener and moves file contents over a second
 * one, driven by socket signals. A transfer depends on two events that may come in either order:
 * the command on the control link, and the opening or closing of the data link. Whichever comes
 * first leaves its state in the members, and the later one completes the transfer, in
 * finishStore() for uploads and in sendOutgoing() for downloads and listings. Only the newest
 * control socket and the newest data socket count.
 */
#include "FtpTestServer.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace velmora::test {

FtpTestServer::FtpTestServer()
    : m_control(new QTcpServer(this))
    , m_passive(new QTcpServer(this))
{
    // No port is named, so the system picks a free one for each listener; port() and the passive
    // replies tell the client which.
    m_control->listen(QHostAddress::LocalHost);
    m_passive->listen(QHostAddress::LocalHost);
    connect(m_control, &QTcpServer::newConnection, this, &FtpTestServer::newConnection);
    connect(m_passive, &QTcpServer::newConnection, this, [this] {
        QTcpSocket* data = m_passive->nextPendingConnection();
        if (!data)
            return;
        data->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The newest data connection takes over, with nothing left of the one before it.
        m_data = data;
        m_dataClosed = false;
        m_received.clear();
        connect(data, &QTcpSocket::readyRead, this, [this, data] {
            if (data == m_data)
                m_received += data->readAll();
        });
        connect(data, &QTcpSocket::disconnected, this, [this, data] {
            if (data != m_data) // a listing's or a download's connection, done with
                return;
            // Bytes can still be unread when the link closes; they are taken before the file is
            // stored.
            m_received += data->readAll();
            m_dataClosed = true;
            finishStore();
        });
        // The NLST or RETR came before its data connection, so its contents go out now.
        if (m_sending)
            sendOutgoing();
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
        // A read may bring several commands or part of one: "USER meet\r\nPA" runs USER and keeps
        // "PA" for the next read.
        while ((end = int(m_buffer.indexOf("\r\n"))) >= 0) {
            const QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 2);
            command(line);
            // command() clears m_client when it ends the link; lines behind that one are not run.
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
    // The verb matches in either case, while the argument keeps its case and blanks: "stor a
    // b.txt" gives STOR and "a b.txt".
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
        // The reply carries the port as two bytes, high one first: 50000 goes out as 195,80.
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
        // A short upload may have come and closed before this command was read; then it is stored
        // here, otherwise when the data link closes.
        finishStore();
    } else if (verb == "NLST") {
        if (mode == Mode::Stall)
            return;
        if (missingFolders.contains(QString::fromUtf8(argument))) {
            send("550 Failed to open directory.");
            return;
        }
        send("150 Here comes the directory listing.");
        m_outgoing.clear();
        if (listStored) {
            const QString folder = QString::fromUtf8(argument);
            // Names directly in the folder only: for "./", the file "./a.txt" is listed as "a.txt"
            // and "./sub/b.txt" is left out.
            for (auto file = files.cbegin(); file != files.cend(); ++file)
                if (file.key().startsWith(folder) && !file.key().mid(folder.size()).contains(u'/')
                    && !file.key().mid(folder.size()).contains(u'\\'))
                    m_outgoing += file.key().mid(folder.size()).toUtf8() + "\r\n";
        }
        for (const QString& line : listing)
            m_outgoing += line.toUtf8() + "\r\n";
        m_sentReply = "226 Directory send OK.";
        m_sending = true;
        // After an upload m_data still points to its closed socket, so the state is checked too;
        // without an open link m_sending stays set for the next data connection.
        if (m_data && m_data->state() == QAbstractSocket::ConnectedState)
            sendOutgoing();
    } else if (verb == "RETR") {
        if (mode == Mode::Stall)
            return;
        const QString path = QString::fromUtf8(argument);
        if (!files.contains(path)) {
            send("550 Failed to open file.");
            return;
        }
        send("150 Opening BINARY mode data connection.");
        m_outgoing = files.value(path);
        m_sentReply = "226 Transfer complete.";
        m_sending = true;
        if (m_data && m_data->state() == QAbstractSocket::ConnectedState)
            sendOutgoing();
    } else if (verb == "QUIT") {
        send("221 Goodbye.");
        m_client->disconnectFromHost();
        m_client = nullptr;
    } else {
        send("502 Command not implemented.");
    }
}

void FtpTestServer::sendOutgoing()
{
    m_sending = false;
    QTcpSocket* data = m_data;
    // Cleared before the link closes, so that the disconnected handler does not take this end for
    // the end of an upload.
    m_data = nullptr;
    data->write(m_outgoing);
    data->disconnectFromHost();
    m_dataClosed = false;
    send(m_sentReply);
}

void FtpTestServer::finishStore()
{
    // Needs both the name from STOR and the closed data link. Both are cleared after storing, so
    // the next upload waits for its own; one without bytes is stored as an empty file.
    if (m_storing.isEmpty() || !m_dataClosed)
        return;
    files.insert(m_storing, m_received);
    m_storing.clear();
    m_dataClosed = false;
    send("226 Transfer complete.");
}

} // namespace velmora::test
