#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace velmora::net {

// Why an address of a web service cannot be used (empty when it can): HTTPS to any host, plain
// HTTP only to 127.0.0.1 (a service on this computer), no user or password in it.
QString CheckServiceAddress(const QString& address);

// One POST to a web service.
struct HttpRequest {
    QString address;
    QByteArray body;
    QList<QByteArray> headers;       // "Name: value", each
    qint64 maxReplyBytes = 4 << 20;  // a longer answer is given up
    int timeoutMs = 60000;           // the whole exchange, connecting included
};

// How one POST ended.
struct HttpReply {
    enum class Outcome {
        Answered,  // the server answered; status and body say what
        Cancelled, // given up by the user
        TimedOut,  // no (whole) answer in time
        TooLarge,  // the answer grew beyond the request's limit; nothing of it is kept
        Failed,    // the address is refused or the exchange broke; errorText says why
    };
    Outcome outcome = Outcome::Failed;
    long status = 0;
    QByteArray body;
    QString errorText;
};

// Sends the request from a thread of its own and waits for its end, calling keepAlive often so
// the screens stay live; a set cancel flag ends the exchange at once. Certificates and host
// names are checked and redirects are not followed. Nothing of the request is logged.
HttpReply PostHttp(const HttpRequest& request, const std::function<void()>& keepAlive = {},
                   const std::atomic<bool>* cancel = nullptr);

} // namespace velmora::net
