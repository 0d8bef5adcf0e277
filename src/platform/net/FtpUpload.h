#pragma once

#include <QString>

#include <functional>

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
    QString errorText;        // never holds the password
    QString reply;            // the server's last reply line
};

// Why an address cannot be used (empty when it can): only a host name or IP address with an
// optional port, no user, path or other scheme. hostPort and implicitTls describe a usable one.
QString CheckFtpAddress(const QString& address, QString* hostPort = nullptr, bool* implicitTls = nullptr);
// Why a working directory cannot be used (empty when it can): no control characters.
QString CheckFtpDirectory(const QString& directory);

// The program's one FTP connection to the live results site. One upload at a time: while a PUT
// is on its way, busy() is true and another PUT is refused.
class FtpService {
public:
    FtpService() = default;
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
    void closeSite();

    // Sends the local file to remotePath (as written after PUT: "./name", "/dir/name", ".\name"
    // or "\dir\name") on the site in use. Waits at most timeoutMs, calling keepAlive often so the
    // screens stay live; a refusal or a broken link comes back at once with the server's reply.
    FtpPutResult put(const QString& localPath, const QString& remotePath, int timeoutMs,
                     const std::function<void()>& keepAlive = {});

private:
    FtpSite m_site;
    bool m_busy = false;
};

} // namespace velmora::net
