/*
 * Sends one POST through libcurl while the calling thread keeps its screens live. PostHttp refuses
 * an unusable address before connecting, then runs the blocking transfer on a worker thread and
 * polls for its end. Both threads share one Exchange: libcurl's callbacks use it on the worker,
 * and its atomics carry the stop request one way and the end of the transfer the other. The
 * outcome is worked out only after the worker is joined.
 */
#include "platform/net/HttpPost.h"

#include <QUrl>

#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace velmora::net {

using namespace Qt::StringLiterals;

namespace {

// The first caller does libcurl's global set-up; others arriving meanwhile wait until it is
// complete.
void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the exchange's thread gathers; read by the waiting thread only after that thread ended.
struct Exchange {
    const std::atomic<bool>* userCancel = nullptr;
    std::atomic<bool> giveUp{false};
    std::atomic<bool> done{false};
    qint64 limit = 0;
    bool tooLarge = false;
    QByteArray body;
    CURLcode code = CURLE_OK;
};

// Called by libcurl on the worker; a non-zero return makes curl_easy_perform end with
// CURLE_ABORTED_BY_CALLBACK. Both the caller's cancel flag and giveUp stop the transfer this way.
int progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* exchange = static_cast<Exchange*>(data);
    return exchange->giveUp || (exchange->userCancel && *exchange->userCancel) ? 1 : 0;
}

size_t gather(char* data, size_t size, size_t count, void* target)
{
    auto* exchange = static_cast<Exchange*>(target);
    const qint64 bytes = qint64(size * count);
    // With a limit of 1000 and 900 bytes held, a piece of 100 still fits, while one of 101 sets
    // tooLarge and none of it is added. Returning fewer bytes than offered makes libcurl fail the
    // transfer.
    if (exchange->body.size() + bytes > exchange->limit) {
        exchange->tooLarge = true;
        return 0; // ends the exchange
    }
    exchange->body.append(data, bytes);
    return size * count;
}

} // namespace

QString CheckServiceAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString refusal = u"The online-entry service address must start with https:// and name its host."_s;
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasFragment())
        return refusal;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https"_s)
        return {};
    // Only this literal address passes over plain HTTP; the name localhost is refused.
    if (scheme == u"http"_s && url.host() == u"127.0.0.1"_s)
        return {};
    return refusal;
}

HttpReply PostHttp(const HttpRequest& request, const std::function<void()>& keepAlive, const std::atomic<bool>* cancel)
{
    HttpReply reply;
    if (const QString refusal = CheckServiceAddress(request.address); !refusal.isEmpty()) {
        reply.errorText = refusal;
        return reply;
    }
    initialiseCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        reply.errorText = u"The connection could not be started."_s;
        return reply;
    }
    const QUrl url(request.address.trimmed());
    const QByteArray address = url.toEncoded();
    const bool secure = url.scheme().toLower() == u"https"_s;

    curl_slist* headers = nullptr;
    for (const QByteArray& header : request.headers)
        headers = curl_slist_append(headers, header.constData());
    // No "Expect: 100-continue" round trip before the body.
    headers = curl_slist_append(headers, "Expect:");

    auto exchange = std::make_unique<Exchange>();
    exchange->userCancel = cancel;
    exchange->limit = request.maxReplyBytes;

    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the body, so request.body must stay unchanged
    // until the worker is joined.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, gather);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, exchange.get());
    // libcurl calls the progress callback only with NOPROGRESS off; otherwise neither stop flag
    // would have any effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, exchange.get());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    Exchange* running = exchange.get();
    std::thread worker([curl, running] {
        running->code = curl_easy_perform(curl);
        running->done = true;
    });
    const auto start = std::chrono::steady_clock::now();
    while (!running->done) {
        if (keepAlive)
            keepAlive();
        // The exchange ends itself at the time-out; this only guards against one that does not.
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(request.timeoutMs + 2000))
            running->giveUp = true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // code, body and tooLarge are not atomic, so they are read only after the join. The handle,
    // too, must be idle before it is queried and freed.
    worker.join();
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);

    // Tested first because cutting the answer short also leaves a write error in code, which would
    // otherwise be reported as Failed.
    if (exchange->tooLarge) {
        reply.outcome = HttpReply::Outcome::TooLarge;
        reply.errorText = u"The service's answer is larger than "_s + QString::number(request.maxReplyBytes)
                          + u" bytes."_s;
        return reply;
    }
    if (exchange->code == CURLE_ABORTED_BY_CALLBACK) {
        // Both stop flags give the same libcurl code, so the cancel flag is read again to tell
        // them apart. If it is not set, the guard in the waiting loop ended the transfer, past
        // 62000 ms for a timeoutMs of 60000.
        const bool byUser = cancel && *cancel;
        reply.outcome = byUser ? HttpReply::Outcome::Cancelled : HttpReply::Outcome::TimedOut;
        reply.errorText = byUser ? u"Cancelled."_s : u"The service did not answer in time."_s;
        return reply;
    }
    if (exchange->code == CURLE_OPERATION_TIMEDOUT) {
        reply.outcome = HttpReply::Outcome::TimedOut;
        reply.errorText = u"The service did not answer in time."_s;
        return reply;
    }
    // The outcome keeps its initial Failed here; only the text is added.
    if (exchange->code != CURLE_OK) {
        reply.errorText = QString::fromUtf8(curl_easy_strerror(exchange->code));
        return reply;
    }
    // A status such as 404 or a redirect also ends here, since libcurl is not told to treat those
    // as errors; callers must look at status.
    reply.outcome = HttpReply::Outcome::Answered;
    reply.body = std::move(exchange->body);
    return reply;
}

} // namespace velmora::net
