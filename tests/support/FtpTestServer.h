#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

namespace velmora::test {

// A small FTP server on 127.0.0.1 for the upload tests: passive mode, plain text, one client at a
// time. It keeps every file sent with STOR under the path the client named, sends it back for a
// RETR of that path, and keeps every command it received; it can refuse the log-in or the file,
// stall after STOR or drop the link after USER.
class FtpTestServer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Normal, RefuseLogin, RefuseFile, Stall, Drop };
    FtpTestServer();
    ~FtpTestServer() override;

    quint16 port() const;
    QString address() const { return QStringLiteral("127.0.0.1:") + QString::number(port()); }
    Mode mode = Mode::Normal;
    QString user = QStringLiteral("meet");
    QString password = QStringLiteral("s3cret-pw");

    QHash<QString, QByteArray> files; // by the STOR argument as sent
    QStringList commands;             // every command line received
    // What NLST answers for any folder but the missing ones (refused with 550): these lines as
    // they stand, each ended by CR LF.
    QStringList listing;
    QStringList missingFolders;
    // NLST of a folder also names the files stored in it, as a real site does ("./" or ".\\").
    bool listStored = false;

private:
    void newConnection();
    void command(const QByteArray& line);
    void send(const QByteArray& reply);
    void finishStore();
    void sendOutgoing();

    QTcpServer* m_control = nullptr;
    QTcpServer* m_passive = nullptr;
    QTcpSocket* m_client = nullptr;
    QTcpSocket* m_data = nullptr;
    QByteArray m_buffer;
    QByteArray m_received;
    QString m_storing;
    bool m_dataClosed = false;
    bool m_sending = false;   // an NLST or a RETR waits for its data connection
    QByteArray m_outgoing;    // what it sends there
    QByteArray m_sentReply;   // and the reply once sent
};

} // namespace velmora::test
