#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

namespace velmora::test {

// A small web server on 127.0.0.1 for the browser's tests: the pages it is given, by path, over
// plain HTTP with one answer per connection. A held path is answered only once released, so a
// test can see a page while it loads; an unknown path is "404 Not Found".
class WebTestServer : public QObject {
    Q_OBJECT
public:
    WebTestServer();
    ~WebTestServer() override;

    QString url(const QString& path) const;
    void page(const QString& path, const QByteArray& body, const QByteArray& type = "text/html; charset=utf-8",
              const QByteArray& extraHeaders = {});
    void hold(const QString& path) { m_held.insert(path); }
    // Answers the requests waiting on held paths, and holds them no more.
    void release();

    QStringList requested; // the paths asked for, in order

private:
    struct Page {
        QByteArray body;
        QByteArray type;
        QByteArray extraHeaders;
    };
    void readFrom(QTcpSocket* client);
    void answer(QTcpSocket* client, const QString& path);

    QTcpServer* m_server = nullptr;
    QHash<QString, Page> m_pages;
    QSet<QString> m_held;
    QList<QPair<QPointer<QTcpSocket>, QString>> m_waiting;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace velmora::test
