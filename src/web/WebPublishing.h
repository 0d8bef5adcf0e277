#pragma once

#include "run/LiveUpload.h"
#include "web/WebSitePages.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velmora::common {
class MeetServices;
}
namespace velmora::db {
class Database;
}
namespace velmora::reports {
class MainLanguageLabels;
}
namespace velmora::net {
class FtpService;
}
namespace velmora::ui {
class Prompt;
}

namespace velmora::web {

// The Web screen's commands on the live results site, over the program's one FTP connection:
// the log-on check, the frame, event index and welcome pages, and the placeholder pages. Each
// page writer says its own failures and time-outs and returns whether the command goes on.
class WebPublisher {
public:
    struct Meet {
        db::Database* database = nullptr;
        const common::MeetServices* services = nullptr;
        const reports::MainLanguageLabels* labels = nullptr;
        IndexHead head;
        // The mark of this meet's pages, in the realtime folder and on the site (run::LivePageOwner).
        QString pageOwner;
        // The rounds that have their results, and a round's results page as F12 sends it (the
        // team-score page for a race's type letter; nothing, with the reason, when the round
        // lists nothing). Without them every page the site lacks goes up as a stand-in.
        std::function<std::vector<run::EventRoundKey>()> roundsWithResults;
        std::function<std::optional<QStringList>(const run::EventRoundKey& round, const QString& scoreLetter,
                                                 int refreshSeconds, bool pictureLinks, QString* why)>
            resultsPage;
    };
    WebPublisher(net::FtpService& ftp, const run::WebSettings& web, ui::Prompt& prompt, Meet meet,
                 run::LiveUploadScreen screen, int timeoutMs = 15000);

    // Lists the root or the first folder of the working directory: true when the site answered
    // ("Site successfully opened."); a refusal or an unreachable host is said at once, a site
    // that does not answer after the time-out.
    bool LogOnCheck();
    bool WriteFramePage();
    // Uploads the event index, after the latest-heat and latest-event pages it links where the
    // site lacks them or holds another meet's: this meet's own from the realtime folder, else a
    // placeholder.
    bool WriteEventIndexPage(IndexOrder order);
    bool WriteWelcomePage();
    // Uploads a placeholder for every result page of the meet that the site's listing lacks, and
    // the results page of every round that has results whose page the site lacks or holds as a
    // placeholder still; says which rounds' results it sent.
    bool UploadPlaceholderPages();

    // The folder part of a page's path on the site: "./", "/dir/", ".\" or "\dir\".
    QString SiteFolder() const;

private:
    void UploadMissingLatestPages();
    // Points the FTP service at the site the Web screen holds.
    void useSite();
    enum class Sent { Replied, TimedOut, Failed };
    Sent upload(const QString& localPath, const QString& fileName, QString* failure);
    bool writeAndUpload(const QString& fileName, const QStringList& lines, const QString& errorPhrase,
                        const QString& timeoutQuestion);
    void caption(const QString& text);

    net::FtpService& m_ftp;
    const run::WebSettings& m_web;
    ui::Prompt& m_prompt;
    Meet m_meet;
    run::LiveUploadScreen m_screen;
    int m_timeoutMs;
};

} // namespace velmora::web
