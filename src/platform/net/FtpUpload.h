#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace velmora::net {

// Where the live pages go: the address ("host", "host:port", optionally "ftp://" or "ftps://" in
// front), the user and the password. The password reaches only the transfer's password option.
// The log-in goes over TLS only: a server that offers none gets neither the user name nor the
// password, unless the user allowed this site plain FTP (the password then goes in clear text).
struct FtpSite {
    QString address;
    QString userName;
    QString password;
    bool plainAllowed = false;
};

// What a refused upload says when the site offers no TLS and plain FTP is not allowed for it.
QString NoTlsMessage(const QString& address);

// How one PUT ended.
struct FtpPutResult {
    enum class Outcome {
        Replied,  // the server took the file
        TimedOut, // no answer in time: the transfer was given up, nothing of it comes later
        Failed,   // refused or broken: errorText and the server's reply say why
    };
    Outcome outcome = Outcome::Failed;
    bool unreachable = false; // the host could not be reached at all
    bool connectTimedOut = false; // ...because connecting to it timed out
    bool noTls = false;       // the site offers no TLS and plain FTP is not allowed: nothing of the log-in went out
    QString errorText;        // never holds the password
    QString reply;            // the server's last reply line
    int errorNumber = 0;      // the transfer's own code of a failure (0 when it replied)
    QString listing;          // a listing's bare names, each followed by CR LF
    QByteArray content;       // a fetched page as the site holds it
};

// Why an address cannot be used (empty when it can): only a host name or IP address with an
// optional port, no user, path or other scheme. hostPort and implicitTls describe a usable one.
QString CheckFtpAddress(const QString& address, QString* hostPort = nullptr, bool* implicitTls = nullptr);
// Why a working directory cannot be used (empty when it can): no control characters.
QString CheckFtpDirectory(const QString& directory);

// The program's one FTP connection to the live results site. One transfer at a time: while a
// PUT or a listing is on its way, busy() is true and another is refused. The connection stands
// from the first transfer until the site is closed, so a run of uploads logs in once.
class FtpService {
public:
    FtpService() = default;
    ~FtpService();
    FtpService(const FtpService&) = delete;
    FtpService& operator=(const FtpService&) = delete;

    // The web site open flag: the site given at the first upload is kept for the next ones until
    // the site is closed (the Web dialog's close or the program's exit).
    bool WebSiteOpen = false;
    // The reply text of the last PUT ("X" for a blank one); emptied as each PUT starts.
    QString WebReplyText;

    bool busy() const { return m_busy; }
    // The site the uploads use: the one given now unless the site is open already.
    const FtpSite& useSite(const FtpSite& site);
    // Ends the session: QUIT, errors ignored, its answer awaited a second at most while
    // keepAlive keeps the screens live (without one, nothing waits for it).
    void closeSite(const std::function<void()>& keepAlive = {});

    // Sends the local file to remotePath (as written after PUT: "./name", "/dir/name", ".\name"
    // or "\dir\name") on the site in use. Waits at most timeoutMs, calling keepAlive often so the
    // screens stay live; a refusal or a broken link comes back at once with the server's reply.
    FtpPutResult put(const QString& localPath, const QString& remotePath, int timeoutMs,
                     const std::function<void()>& keepAlive = {});
    // Lists the names in a folder of the site (written as a page's path without its name: "./",
    // "/dir/", ".\", "\dir\"): NLST, names without their folder, each followed by CR LF in
    // `listing`. A reply (even an empty listing) sets WebReplyText ("X" for an empty one) and
    // opens the site; a refusal or a missing folder comes back at once with the server's reply.
    FtpPutResult list(const QString& folder, int timeoutMs, const std::function<void()>& keepAlive = {});
    // Fetches a page of the site (its path written as for put) into `content`: what the site
    // holds under that name, to tell a stand-in from a results page. A reply sets WebReplyText
    // and opens the site; a missing page comes back at once as a failure with the server's reply.
    FtpPutResult get(const QString& remotePath, int timeoutMs, const std::function<void()>& keepAlive = {});

private:
    struct Request;
    FtpPutResult run(const Request& request, int timeoutMs, const std::function<void()>& keepAlive);
    void dropConnection(const std::function<void()>& keepAlive);
    void retireClosing();

    FtpSite m_site;
    bool m_busy = false;
    void* m_handle = nullptr; // the transfer handle that keeps the connection between transfers
    std::thread m_closing;    // ends a dropped connection
    std::shared_ptr<std::atomic<bool>> m_closed = std::make_shared<std::atomic<bool>>(true);
};

} // namespace velmora::net
