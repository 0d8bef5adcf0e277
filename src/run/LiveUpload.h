#pragma once

#include "common/HeatArray.h"
#include "common/WindReadings.h"
#include "reports/LanguageLabels.h"
#include "run/LivePages.h"

#include <QString>

#include <functional>

namespace velmora::database {
struct ProgramSettingsRecord;
}
namespace velmora::db {
class Database;
}
namespace velmora::net {
class FtpService;
}
namespace velmora::ui {
class Prompt;
}

namespace velmora::run {

// The live site's settings as the Web dialog keeps them in the program settings.
struct WebSettings {
    QString address;
    QString userName;
    QString password;
    QString directory;
    bool unixServer = false;
    int heatRefresh = 30;
    int eventRefresh = 60;
    bool uploadSwitch = true; // off: pages are written but not sent
    bool pictureLinks = false;
    bool plainFtp = false; // the password may go in clear text to this site (it offers no TLS)
};
WebSettings WebSettingsOf(const database::ProgramSettingsRecord& settings);

// What a sender does to the screen while it works: the status panel's caption (in dark red; an
// empty text puts the old caption back) and a pump that keeps the screen live during a wait.
struct LiveUploadScreen {
    std::function<void(const QString& caption)> status;
    std::function<void()> keepAlive;
};

// The path after "PUT <local path>": " ./name" or " /dir/name" on a Unix server, " .\name" or
// " \dir\name" on an NT server (without the leading blank); the directory as stored.
QString RemotePagePath(const WebSettings& web, const QString& fileName);

// Address, user name and password all given (blanks count as missing), else the message. The
// address and the directory must be usable as they are, else their refusal is shown.
bool CheckWebSettings(const WebSettings& web, ui::Prompt& prompt);

// One upload sequence: the site's address, user and password are taken unless the site is open.
class LiveUpload {
public:
    LiveUpload(net::FtpService& ftp, const WebSettings& web, ui::Prompt& prompt, LiveUploadScreen screen,
               int timeoutMs = 15000);
    // Sends one page of the realtime folder. True when the site answered in time (the reply
    // caption is then shown); after a time-out its message is shown and the sequence goes on;
    // a refusal or a broken link is told at once (two messages; one for a site without TLS) and
    // ends the sequence.
    bool PutRealtimePage(const QString& localPath, const QString& fileName, const QString& replyCaption,
                         const QString& timeoutMessage);
    bool failed() const { return m_failed; }
    // The end of the sequence: the site counts as open unless it failed.
    void finish();

private:
    net::FtpService& m_ftp;
    const WebSettings& m_web;
    ui::Prompt& m_prompt;
    LiveUploadScreen m_screen;
    int m_timeoutMs;
    bool m_failed = false;
};

// F12 (and F10's team scores) after List rendered the round into `resultsplain`: writes
// lastevt.htm and the round's own page into the realtime folder and sends them (only the team
// page for a type letter "C" or "R"). True when written and the sequence ran to its end.
bool SendLastEventPage(db::Database& reports, const LiveRoundFacts& round, const QString& typeLetter,
                       net::FtpService& ftp, const WebSettings& web, ui::Prompt& prompt,
                       const LiveUploadScreen& screen, int timeoutMs = 15000);
// F10 after Score rendered a combined event's standings: the same pages under the combined
// event's name. True when written and sent, or written with the upload switch off.
bool SendIndexSpreadsheetPage(db::Database& reports, const LiveRoundFacts& round, net::FtpService& ftp,
                              const WebSettings& web, ui::Prompt& prompt, const LiveUploadScreen& screen,
                              int timeoutMs = 15000);

// What the last-completed-heat page says besides the heat's rows.
struct LastHeatFacts {
    QString eventNumber; // as the event list shows it
    QString eventTitle;
    QString roundLetter = QStringLiteral("F");
    bool relay = false;
    bool track = true;
    int rounds = 1;
    int heats = 1;
    int heat = 1;
    bool heatWind = false;    // the heat's wind is recorded
    bool athleteWind = false; // each mark's wind is recorded
    common::WindReadingArray winds;
    QString meetName2;
    QString meetLocation;
    QString meetTitle; // the meet's name and dates
    QString teamWord;  // "School" or "Team"
    QString ageColumnCode;
    QString pageOwner; // the meet writing the page (LivePageOwner)
};
// The lines of lastheat.htm for the rows of one heat (heat-array columns), best mark first.
// Its words are the main language's labels.
QStringList LastHeatPageLines(const LastHeatFacts& facts, const common::HeatArray& heat, int refreshSeconds,
                              const reports::MainLanguageLabels& labels, const common::SystemFormats& formats);
// F11: writes lastheat.htm and sends it. The status panel says "Sending Heat to the Web..."
// meanwhile; busy is set from start to end.
void SendLastHeatPage(const LastHeatFacts& facts, const common::HeatArray& heat,
                      const reports::MainLanguageLabels& labels, const common::SystemFormats& formats,
                      net::FtpService& ftp, const WebSettings& web, ui::Prompt& prompt, const LiveUploadScreen& screen,
                      bool& busy, int timeoutMs = 15000);

} // namespace velmora::run
