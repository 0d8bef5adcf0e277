#include "platform/net/FtpUpload.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace velmora::net {

using namespace Qt::StringLiterals;

namespace {

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one transfer thread gathers; read by the waiting thread only after the thread ended.
struct Transfer {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    CURLcode code = CURLE_OK;
    std::string lastReply;
    std::FILE* file = nullptr;
};

int progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(data)->cancel ? 1 : 0;
}

size_t readFile(char* buffer, size_t size, size_t count, void* data)
{
    return std::fread(buffer, size, count, static_cast<Transfer*>(data)->file);
}

// Keeps the server's reply lines (what it sent, never what we sent: that holds the password).
int debug(CURL*, curl_infotype type, char* text, size_t size, void* data)
{
    if (type == CURLINFO_HEADER_IN) {
        std::string line(text, size);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            static_cast<Transfer*>(data)->lastReply = line;
    }
    return 0;
}

} // namespace

QString CheckFtpAddress(const QString& address, QString* hostPort, bool* implicitTls)
{
    QString text = address.trimmed();
    bool tls = false;
    if (text.startsWith(u"ftps://"_s, Qt::CaseInsensitive)) {
        tls = true;
        text = text.mid(7);
    } else if (text.startsWith(u"ftp://"_s, Qt::CaseInsensitive)) {
        text = text.mid(6);
    }
    if (text.endsWith(u'/'))
        text.chop(1);
    static const QRegularExpression plain(
        u"^(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,62})(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,62}))*|\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{1,5}))?\\z"_s);
    const QRegularExpressionMatch match = plain.match(text);
    if (text.isEmpty() || !match.hasMatch())
        return u"The FTP address must be a host name or address, with a port if needed."_s;
    if (match.hasCaptured(1) && (match.captured(1).toInt() < 1 || match.captured(1).toInt() > 65535))
        return u"The FTP address must be a host name or address, with a port if needed."_s;
    if (hostPort)
        *hostPort = text;
    if (implicitTls)
        *implicitTls = tls;
    return {};
}

QString NoTlsMessage(const QString& address)
{
    return u"The web site "_s + address
           + u" offers no encrypted connection (TLS), so neither the user name nor the password was sent. "
             u"They go to a site without TLS only when its setting \"Plain FTP: send the password in clear "
             u"text\" is ticked."_s;
}

QString CheckFtpDirectory(const QString& directory)
{
    if (hasControlCharacter(directory))
        return u"The FTP directory may not hold control characters."_s;
    return {};
}

FtpService::~FtpService()
{
    dropConnection({});
    // A server that does not answer the QUIT keeps no one waiting: after a second the closing
    // thread is left to end on its own.
    const auto start = std::chrono::steady_clock::now();
    while (m_closing.joinable() && !*m_closed && std::chrono::steady_clock::now() - start < std::chrono::seconds(1))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    retireClosing();
}

void FtpService::retireClosing()
{
    if (!m_closing.joinable())
        return;
    if (*m_closed)
        m_closing.join();
    else
        m_closing.detach(); // it ends when the server's answer or its time-out comes
}

const FtpSite& FtpService::useSite(const FtpSite& site)
{
    if (!WebSiteOpen) {
        if (site.address != m_site.address || site.userName != m_site.userName || site.password != m_site.password
            || site.plainAllowed != m_site.plainAllowed)
            dropConnection({});
        m_site = site;
    }
    return m_site;
}

void FtpService::closeSite(const std::function<void()>& keepAlive)
{
    WebSiteOpen = false;
    dropConnection(keepAlive);
    m_site = FtpSite();
}

void FtpService::dropConnection(const std::function<void()>& keepAlive)
{
    if (!m_handle || m_busy)
        return;
    CURL* curl = static_cast<CURL*>(m_handle);
    m_handle = nullptr;
    retireClosing();
    // The QUIT goes out on the standing connection from a thread of its own; a caller with
    // screens to keep live waits two seconds at most for the goodbye, others leave the thread to
    // the next close or to the end of the service.
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_closed = done;
    m_closing = std::thread([curl, done] {
        curl_easy_cleanup(curl);
        *done = true;
    });
    const auto start = std::chrono::steady_clock::now();
    while (keepAlive && !*done && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
        keepAlive();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

struct FtpService::Request {
    enum class Kind { Upload, Listing, Download };
    Kind kind = Kind::Upload;
    QString localPath;  // an upload's file
    QString remotePath; // the upload's or the download's path, or the listing's folder
};

namespace {

size_t gatherAnswer(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// The names of an NLST answer without any folder in front; "." and ".." are no names.
QString bareNames(const std::string& answer)
{
    QString names;
    for (const QString& line : QString::fromUtf8(answer).split(u'\n')) {
        QString name = line;
        if (name.endsWith(u'\r'))
            name.chop(1);
        const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
        name = name.mid(cut + 1);
        if (name.isEmpty() || name == u"."_s || name == u".."_s)
            continue;
        names += name + u"\r\n"_s;
    }
    return names;
}

} // namespace

FtpPutResult FtpService::put(const QString& localPath, const QString& remotePath, int timeoutMs,
                             const std::function<void()>& keepAlive)
{
    return run({Request::Kind::Upload, localPath, remotePath}, timeoutMs, keepAlive);
}

FtpPutResult FtpService::list(const QString& folder, int timeoutMs, const std::function<void()>& keepAlive)
{
    return run({Request::Kind::Listing, QString(), folder}, timeoutMs, keepAlive);
}

FtpPutResult FtpService::get(const QString& remotePath, int timeoutMs, const std::function<void()>& keepAlive)
{
    return run({Request::Kind::Download, QString(), remotePath}, timeoutMs, keepAlive);
}

FtpPutResult FtpService::run(const Request& request, int timeoutMs, const std::function<void()>& keepAlive)
{
    FtpPutResult result;
    WebReplyText.clear();
    if (m_busy) {
        result.errorText = u"Another upload is on its way."_s;
        return result;
    }
    const bool listing = request.kind == Request::Kind::Listing;
    const bool download = request.kind == Request::Kind::Download;
    QString hostPort;
    bool implicitTls = false;
    if (const QString refusal = CheckFtpAddress(m_site.address, &hostPort, &implicitTls); !refusal.isEmpty()) {
        result.errorText = refusal;
        return result;
    }
    if (hasControlCharacter(request.remotePath) || request.remotePath.trimmed().isEmpty()
        || hasControlCharacter(m_site.userName) || hasControlCharacter(m_site.password)) {
        result.errorText = u"The page's path on the web site is not usable."_s;
        return result;
    }

    auto transfer = std::make_shared<Transfer>();
    std::string answer;
    long size = 0;
    if (request.kind == Request::Kind::Upload) {
        transfer->file = std::fopen(QFile::encodeName(request.localPath).constData(), "rb");
        if (!transfer->file) {
            result.errorText = u"Can't read "_s + request.localPath;
            return result;
        }
        std::fseek(transfer->file, 0, SEEK_END);
        size = std::ftell(transfer->file);
        std::fseek(transfer->file, 0, SEEK_SET);
    }

    initialiseCurl();
    if (!m_handle)
        m_handle = curl_easy_init();
    CURL* curl = static_cast<CURL*>(m_handle);
    if (!curl) {
        if (transfer->file)
            std::fclose(transfer->file);
        result.errorText = u"The FTP transfer could not be started."_s;
        return result;
    }
    // Options are set afresh for each transfer; the reset keeps the standing connection.
    curl_easy_reset(curl);
    // The path goes to the server as written (no CWD), so "./name", "/dir/name" and the NT
    // server's backslash forms all reach it unchanged; a listing names its folder the same way.
    const QByteArray url = (implicitTls ? "ftps://" : "ftp://") + hostPort.toUtf8() + "/"
                           + (listing ? QByteArray() : QUrl::toPercentEncoding(request.remotePath));
    const QByteArray user = m_site.userName.toUtf8();
    const QByteArray password = m_site.password.toUtf8();
    const QByteArray listCommand = "NLST " + request.remotePath.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // TLS before the log-in, or no log-in at all: the password goes in clear text only to a site
    // the user allowed it for (and even then over TLS when the server offers it).
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(implicitTls || !m_site.plainAllowed ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    if (listing) {
        curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, listCommand.constData());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, gatherAnswer);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    } else if (download) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, gatherAnswer);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    } else {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, readFile);
        curl_easy_setopt(curl, CURLOPT_READDATA, transfer.get());
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    }
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, debug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, transfer.get());
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L); // feeds the debug callback; nothing is printed
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
    // The whole transfer, answer included, ends within the time-out: a late answer then has no
    // transfer to arrive in.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, long((timeoutMs + 999) / 1000));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    m_busy = true;
    std::thread worker([curl, transfer] {
        transfer->code = curl_easy_perform(curl);
        transfer->done = true;
    });
    const auto start = std::chrono::steady_clock::now();
    while (!transfer->done) {
        if (keepAlive)
            keepAlive();
        // The transfer ends itself at the time-out; this only guards against one that does not.
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs + 2000))
            transfer->cancel = true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    worker.join();
    if (transfer->file)
        std::fclose(transfer->file);
    m_busy = false;

    result.reply = QString::fromUtf8(transfer->lastReply);
    const bool noAnswer = transfer->code == CURLE_OPERATION_TIMEDOUT && !result.reply.isEmpty();
    if (noAnswer || transfer->code == CURLE_ABORTED_BY_CALLBACK) {
        result.outcome = FtpPutResult::Outcome::TimedOut;
        return result;
    }
    if (transfer->code == CURLE_OK) {
        result.outcome = FtpPutResult::Outcome::Replied;
        if (listing)
            result.listing = bareNames(answer);
        if (download)
            result.content = QByteArray(answer.data(), qsizetype(answer.size()));
        const QString& content = listing ? result.listing : result.reply;
        WebReplyText = content.trimmed().isEmpty() ? u"X"_s : content;
        WebSiteOpen = true;
        return result;
    }
    result.outcome = FtpPutResult::Outcome::Failed;
    result.errorNumber = int(transfer->code);
    result.unreachable = transfer->code == CURLE_COULDNT_RESOLVE_HOST || transfer->code == CURLE_COULDNT_CONNECT
                         || (transfer->code == CURLE_OPERATION_TIMEDOUT && result.reply.isEmpty());
    result.connectTimedOut = transfer->code == CURLE_OPERATION_TIMEDOUT && result.reply.isEmpty();
    result.noTls = transfer->code == CURLE_USE_SSL_FAILED;
    result.errorText = result.noTls ? NoTlsMessage(hostPort) : QString::fromUtf8(curl_easy_strerror(transfer->code));
    return result;
}

} // namespace velmora::net
