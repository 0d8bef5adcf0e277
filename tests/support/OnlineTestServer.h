#pragma once

#include "interchange/online/OnlineEnvelopes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;

namespace velmora::test {

// A small online-entry service on 127.0.0.1 for the client's tests: plain HTTP, the program's
// SOAP envelopes, one answer per request. It keeps every request it read; it can answer with a
// fault, stall, send more than any client takes or send what is no XML.
class OnlineTestServer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Normal, Fault, Stall, TooMuch, WrongXml, RefuseUploads };
    OnlineTestServer();
    ~OnlineTestServer() override;

    quint16 port() const;
    QString address() const;
    Mode mode = Mode::Normal;
    // Calls left unanswered whatever the mode (the client waits until it gives up).
    QList<interchange::online::ServiceCall> stalledCalls;
    // A meet whose calls are left unanswered (0 for none).
    qint32 stalledMeet = 0;

    QString user = QStringLiteral("clerk@meet");
    QString password = QStringLiteral("pw-9%<&>\"x");
    QString token = QStringLiteral("tok-5521");
    QList<interchange::online::ManagedMeet> meets;
    QByteArray entries;                   // what MeetEntries answers, as bytes
    qint32 newMeetHandle = 777001;        // what a meet-events upload to no meet makes
    qint32 newUnpublishedHandle = 777002;

    struct Received {
        interchange::online::ServiceRequest request;
        QByteArray soapAction;
        QByteArray raw;  // the whole HTTP request as it came
        QByteArray file; // an upload's file, decoded
    };
    QList<Received> received;

private:
    void newConnection();
    void readFrom(QTcpSocket* client);
    QByteArray answer(const Received& request);

    QTcpServer* m_server = nullptr;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace velmora::test
