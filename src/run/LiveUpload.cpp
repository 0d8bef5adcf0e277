/*
 * Writes the live result pages into the realtime folder and sends them to the web site by FTP.
 * Event pages share one path for both kinds: settings are checked, results read, the last-event
 * page written, the round's page derived from it, and both uploaded in turn. The heat page is laid
 * out here from the heat's rows and follows a similar path. An upload object carries the failure
 * state across its transfers: a failed one stops the rest, while one that timed out does not.
 */
#include "run/LiveUpload.h"

#include "common/ListHelpers.h"
#include "common/TextHelpers.h"
#include "database/session/ProgramSettings.h"
#include "platform/files/TextFile.h"
#include "platform/net/FtpUpload.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportTextFiles.h"
#include "run/RoundPlacing.h"

#include <QDir>

#include <algorithm>

namespace velmora::run {

using namespace Qt::StringLiterals;

namespace {

const QString SettingsMessage =
    u"Please select Web from top of the Run Menu and enter FTP address, username, and password."_s;

// Makes a text exactly width characters long, filling with blanks or cutting the end; the heat
// page's columns rely on this.
QString padTo(const QString& text, int width)
{
    return (text + QString(width, u' ')).left(width);
}

// Writes a page of the meet; a failure is said, never passed over.
bool writePage(const QString& path, const QStringList& lines, const QString& owner, ui::Prompt& prompt)
{
    QString error;
    if (WriteOwnLivePage(path, lines, owner, &error))
        return true;
    prompt.message(u"Error writing "_s + path + u": "_s + error);
    return false;
}

QString realtimeFolder(ui::Prompt& prompt)
{
    const QString folder = RealtimeFolder();
    if (folder.isEmpty())
        prompt.message(u"Error: the realtime folder cannot be made."_s);
    return folder;
}

// Returns true once the sending has run through, even if a page timed out on the way. With
// uploading switched off the pages are still written to disk, and the result then depends on the
// kind.
bool sendEventPages(EventPageKind kind, db::Database& reports, const LiveRoundFacts& round, const QString& typeLetter,
                    net::FtpService& ftp, const WebSettings& web, ui::Prompt& prompt, const LiveUploadScreen& screen,
                    int timeoutMs)
{
    const bool lastEvent = kind == EventPageKind::LastEvent;
    // The spreadsheet needs complete web settings even when uploading is off; the last event needs
    // them only when it will be sent.
    if ((!lastEvent || web.uploadSwitch) && !CheckWebSettings(web, prompt))
        return false;
    // Asked before the pages are rewritten, so a transfer in progress keeps the files it found.
    if (web.uploadSwitch && ftp.busy()) {
        prompt.message(u"In progress sending a result."_s);
        return false;
    }
    const QString folder = realtimeFolder(prompt);
    if (folder.isEmpty())
        return false;
    const PlainResults results = ReadPlainResults(reports);
    const QStringList lines =
        LastEventPageLines(kind, round, results, ReadPageHeading(reports), web.eventRefresh, web.pictureLinks);
    // This file has a fixed name and is replaced by each event, while the page below is named
    // after its round.
    const QString lastPath = QDir(folder).filePath(u"lastevt.htm"_s);
    if (!writePage(lastPath, lines, round.pageOwner, prompt))
        return false;
    const QString name = EventPageName(round, typeLetter, kind);
    const QString eventPath = QDir(folder).filePath(name);
    // The name is tested first, so a name that is not a plain file name is never written to.
    if (!files::isPlainFileName(name)
        || !writePage(eventPath, EventPageLines(lines, results.eventName), round.pageOwner, prompt))
        return false;
    // With nothing to send, the last-event kind reports false and the spreadsheet kind reports
    // true.
    if (!web.uploadSwitch)
        return !lastEvent;

    LiveUpload upload(ftp, web, prompt, screen, timeoutMs);
    // A team-score page is sent only under its own name. lastevt.htm was rewritten on disk above,
    // but the site keeps the one it has.
    const bool teamPage = typeLetter == u"C"_s || typeLetter == u"R"_s;
    if (!lastEvent || !teamPage)
        upload.PutRealtimePage(lastPath, u"lastevt.htm"_s,
                               lastEvent ? u"Sending Event Result for Index to the Web..."_s
                                         : u"Sending Spreadsheet for Index to the Web..."_s,
                               u"The Event upload (Last Completed Event) has gone 15 seconds without a receipt "
                               u"verification from the web site."_s);
    // Only a failed transfer sets this. After a timeout the second page is still tried.
    if (upload.failed())
        return false;
    upload.PutRealtimePage(eventPath, name, u"Completed Sending Event to the Web..."_s,
                           u"The Event upload (Event Result for the Index) has gone 15 seconds without a receipt "
                           u"verification from the web site."_s);
    if (upload.failed())
        return false;
    upload.finish();
    return true;
}

} // namespace

// Gathers the web fields of the program settings. Server type 0 means backslash paths, any other
// value means slashes. Whether plain FTP is allowed is asked for this particular address.
WebSettings WebSettingsOf(const database::ProgramSettingsRecord& settings)
{
    WebSettings web;
    web.address = settings.FtpAddress;
    web.userName = settings.FtpUserName;
    web.password = settings.FtpPassword;
    web.directory = settings.FtpDirectory;
    web.unixServer = settings.FtpServerType != 0;
    web.heatRefresh = settings.HeatRefreshDelay;
    web.eventRefresh = settings.EventRefreshDelay;
    web.uploadSwitch = settings.WebFunctionKeys;
    web.pictureLinks = settings.WebPictureLinks;
    web.plainFtp = database::PlainFtpAllowed(settings, settings.FtpAddress);
    return web;
}

// For directory "results" this gives "/results/lastevt.htm" on a Unix server and
// "\results\lastevt.htm" otherwise. A blank directory gives "./lastevt.htm" or ".\lastevt.htm".
QString RemotePagePath(const WebSettings& web, const QString& fileName)
{
    const QString separator = web.unixServer ? u"/"_s : u"\\"_s;
    if (web.directory.trimmed().isEmpty())
        return u"."_s + separator + fileName;
    return separator + web.directory + separator + fileName;
}

bool CheckWebSettings(const WebSettings& web, ui::Prompt& prompt)
{
    // Blanks alone count as missing, and one message covers all three fields.
    if (web.address.trimmed().isEmpty() || web.userName.trimmed().isEmpty() || web.password.trimmed().isEmpty()) {
        prompt.message(SettingsMessage);
        return false;
    }
    // An empty text means accepted. The directory is looked at only once the address has passed,
    // so the user sees one refusal at a time.
    QString refusal = net::CheckFtpAddress(web.address);
    if (refusal.isEmpty())
        refusal = net::CheckFtpDirectory(web.directory);
    if (!refusal.isEmpty()) {
        prompt.message(refusal);
        return false;
    }
    return true;
}

LiveUpload::LiveUpload(net::FtpService& ftp, const WebSettings& web, ui::Prompt& prompt, LiveUploadScreen screen,
                       int timeoutMs)
    : m_ftp(ftp), m_web(web), m_prompt(prompt), m_screen(std::move(screen)), m_timeoutMs(timeoutMs)
{
    // The site is set before the first put. Address and user name lose surrounding blanks, but the
    // password goes through unchanged because blanks may belong to it.
    m_ftp.useSite({web.address.trimmed(), web.userName.trimmed(), web.password, web.plainFtp});
}

// Sends one file and waits for the reply up to the timeout, handing the keep-alive callback to the
// transfer. True means the server replied; a timeout and a failure both give false and are told
// apart by failed().
bool LiveUpload::PutRealtimePage(const QString& localPath, const QString& fileName, const QString& replyCaption,
                                 const QString& timeoutMessage)
{
    // After a failure further calls return silently, so the user is not told again for each
    // remaining page.
    if (m_failed)
        return false;
    const net::FtpPutResult result =
        m_ftp.put(localPath, RemotePagePath(m_web, fileName), m_timeoutMs, m_screen.keepAlive);
    switch (result.outcome) {
    case net::FtpPutResult::Outcome::Replied:
        // An empty caption leaves the status line alone. The callbacks are optional and have to be
        // tested before each call.
        if (!replyCaption.isEmpty() && m_screen.status)
            m_screen.status(replyCaption);
        if (m_screen.keepAlive)
            m_screen.keepAlive();
        return true;
    // Leaves m_failed unset, so later pages are still sent and finish() still marks the site as
    // open.
    case net::FtpPutResult::Outcome::TimedOut:
        m_prompt.message(timeoutMessage);
        return false;
    case net::FtpPutResult::Outcome::Failed:
        break;
    }
    m_failed = true;
    // A site without TLS is said once: why nothing was sent, then the server's reply.
    if (result.noTls) {
        m_prompt.message(u"Error connecting to web site: "_s + result.errorText + u"\r\r"_s + u"Error: "_s + u"\r"_s
                         + result.reply);
        return false;
    }
    // An ordinary failure takes two messages: the error first, then the server's reply, introduced
    // differently when the host could not be reached.
    m_prompt.message(u"Error connecting to web site: "_s + result.errorText);
    if (result.unreachable)
        m_prompt.message(u"Unable to connect to host."_s + u"\r"_s + result.reply);
    else
        m_prompt.message(u"Error: "_s + u"\r"_s + result.reply);
    return false;
}

void LiveUpload::finish()
{
    // Comes after the last page. The flag lives on the FTP service, so it outlasts this upload
    // object.
    if (!m_failed)
        m_ftp.WebSiteOpen = true;
}

bool SendLastEventPage(db::Database& reports, const LiveRoundFacts& round, const QString& typeLetter,
                       net::FtpService& ftp, const WebSettings& web, ui::Prompt& prompt,
                       const LiveUploadScreen& screen, int timeoutMs)
{
    return sendEventPages(EventPageKind::LastEvent, reports, round, typeLetter, ftp, web, prompt, screen, timeoutMs);
}

bool SendIndexSpreadsheetPage(db::Database& reports, const LiveRoundFacts& round, net::FtpService& ftp,
                              const WebSettings& web, ui::Prompt& prompt, const LiveUploadScreen& screen,
                              int timeoutMs)
{
    // The blank type letter is neither "C" nor "R", so this is never taken for a team page and
    // both pages are sent.
    return sendEventPages(EventPageKind::Spreadsheet, reports, round, u" "_s, ftp, web, prompt, screen, timeoutMs);
}

// Lays out the page in fixed columns inside one preformatted block: meet heading, event and heat
// lines, column headings, wind, then the rows sorted by mark. Each text is padded first and
// escaped last, so the columns stay aligned.
QStringList LastHeatPageLines(const LastHeatFacts& facts, const common::HeatArray& heat, int refreshSeconds,
                              const reports::MainLanguageLabels& labels, const common::SystemFormats& formats)
{
    const auto label = [&labels](const QString& key) { return labels.label(key); };
    using namespace common::HeatColumn;
    const int headingWidth = 58;
    // Place 3, name 21, age 3 and team 8, each followed by a blank, make 39 characters. The mark
    // adds 10 for 49, and the wind another 5 for 54.
    const int width = facts.athleteWind ? 54 : 49;
    auto centred = [&](const QString& text) {
        QString t = text.trimmed();
        return reports::HtmlText(common::CenterText(t, headingWidth));
    };

    QStringList lines{u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"_s, u"<HTML>"_s, u"<head>"_s,
                      u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"_s,
                      u"<META HTTP-EQUIV=\"Refresh\" CONTENT=\""_s + QString::number(refreshSeconds)
                          + u";URL=lastheat.htm\">"_s,
                      u"<title>Last Completed Heat/Flight</title>"_s, u"</head>"_s, u"<BODY bgColor=#FFFFCC>"_s,
                      u"<CENTER>"_s, u"<P>"_s, u"<PRE><B>"_s};
    // The second meet name and the location take precedence, each on its own line if filled. The
    // meet title is used only when both are blank.
    if (!(facts.meetName2.trimmed().isEmpty() && facts.meetLocation.trimmed().isEmpty())) {
        for (const QString& text : {facts.meetName2, facts.meetLocation})
            if (!text.trimmed().isEmpty())
                lines << centred(text);
    } else if (!facts.meetTitle.trimmed().isEmpty()) {
        lines << centred(facts.meetTitle);
    }
    lines << centred(u"Last Heat Result"_s) << u" "_s;
    lines << reports::HtmlText(u" "_s + label(u"l_event"_s) + u" "_s + facts.eventNumber + u"  "_s
                               + common::AmpersandToAnd(facts.eventTitle));
    QString heatLine = u" "_s + label(u"l_heat"_s) + u" "_s + QString::number(facts.heat) + labels.ofJoiner()
                       + QString::number(facts.heats);
    // An event with a single round shows no round name. Letters other than P, S and Q are shown as
    // finals.
    if (facts.rounds > 1) {
        const QString& r = facts.roundLetter;
        heatLine += u" - "_s + label(r == u"P"_s   ? u"l_preliminaries"_s
                                     : r == u"S"_s ? u"l_semifinals"_s
                                     : r == u"Q"_s ? u"l_quarterfinals"_s
                                                   : u"l_finals"_s);
    }
    lines << reports::HtmlText(heatLine);
    const QString rule(width, u'=');
    QString heading = u"    "_s;
    const bool school = facts.teamWord == u"School"_s;
    if (!facts.relay) {
        // 24 characters plus the age word right-aligned in 5 end at column 29, which is where the
        // ages in the rows below end.
        heading = padTo(heading + label(u"l_name"_s), 24);
        // A meet that enters neither ages nor school years has the column empty: no word over it.
        const QString ageWord = facts.ageColumnCode == u"A"_s   ? label(u"l_age"_s).trimmed()
                                : facts.ageColumnCode == u"Y"_s ? label(u"l_year"_s).trimmed()
                                                                : QString();
        heading += common::PadLeft(ageWord, 5, u" "_s) + u" "_s + label(school ? u"l_school"_s : u"l_team"_s).trimmed();
    } else {
        heading += label(school ? u"l_school"_s : u"l_team"_s);
    }
    const QString& r = facts.roundLetter;
    const QString roundWord = label(r == u"Q"_s   ? u"l_qtrs"_s
                                    : r == u"S"_s ? u"l_semis"_s
                                    : r == u"P"_s ? u"l_prelims"_s
                                                  : u"l_finals"_s)
                                  .trimmed();
    // Cutting to 39 keeps a long label from pushing the round word, which is right-aligned in the
    // same 10 characters as the marks.
    heading = padTo(padTo(heading, 39) + (QString(10, u' ') + roundWord).right(10), width);
    lines << rule << reports::HtmlText(heading) << rule;
    auto windText = [&formats](const QString& reading) {
        // A reading that shows as nothing becomes "NWI", for the heat's wind and for an athlete's
        // alike.
        const QString shown = common::ShownWindReading(reading, formats);
        return shown.isEmpty() ? u"NWI"_s : shown;
    };
    if (facts.heatWind) {
        // The text stays "NWI" when the heat number lies outside the wind array, which is then not
        // read.
        QString reading = u"NWI"_s;
        if (facts.heat >= 1 && facts.heat <= facts.winds.upperBound())
            reading = windText(facts.winds.at(facts.heat));
        lines << reports::HtmlText(label(u"l_wind"_s) + u": "_s + reading);
    }

    // Best mark first; disqualified, exhibition and mark-less rows after them by their keys.
    const StatusKeys keys = StatusSortKey(facts.track ? u"T"_s : u"F"_s, formats);
    struct Sorted {
        int row;
        QString key;
    };
    QList<Sorted> order;
    // The row count is tested as well, so an empty heat is never read whatever its bounds are.
    for (int i = heat.firstRow(); heat.rowCount() > 0 && i <= heat.lastRow(); ++i) {
        QString key;
        const double value = DecimalValue(heat.text(i, Result), formats);
        // The order of the tests decides: a disqualified row sorts as such even if it has a mark
        // or is an exhibition, and an exhibition row without a mark still sorts as an exhibition.
        if (heat.boolean(i, Disqualified))
            key = keys.dq;
        else if (heat.boolean(i, Exhibition))
            key = keys.exhibition;
        else if (value == 0 || heat.text(i, Name).trimmed().isEmpty())
            key = keys.noResult;
        else
            key = MarkSortKey(heat.text(i, Result), formats);
        order.append({i, key});
    }
    // Track sorts keys upwards because a lower time is better, field downwards because a longer
    // mark is. The stable sort keeps rows with equal keys in heat order.
    std::stable_sort(order.begin(), order.end(), [&](const Sorted& a, const Sorted& b) {
        return facts.track ? a.key < b.key : a.key > b.key;
    });
    for (const Sorted& s : order) {
        const int i = s.row;
        // Empty lanes took part in the sorting but are not printed.
        if (heat.text(i, Name).trimmed().isEmpty())
            continue;
        const QString place = heat.text(i, HeatPlaceShown).trimmed();
        // Place 3 becomes "  3 " and a missing place " -- ", both four characters wide.
        QString line = (place.isEmpty() ? u" --"_s : common::PadLeft(place, 3, u" "_s)) + u" "_s;
        if (!facts.relay)
            line += padTo(heat.text(i, Name), 21) + u" "_s + common::PadLeft(heat.text(i, AgeText), 3, u" "_s) + u" "_s
                    + padTo(heat.text(i, TeamAbbr), 8) + u" "_s;
        else
            line += padTo(heat.text(i, Name).trimmed() + u"  '"_s + heat.text(i, TeamAbbr).trimmed() + u"'"_s, 34)
                    + u" "_s;
        // Sorting used the Result column; what is printed is the separate shown text.
        const QString shown = heat.text(i, ResultShown);
        // The flag is tested besides the key, so a row that merely has an equal key is not
        // labelled DQ. Each branch fills the 10 characters of the mark column; an exhibition mark
        // gets an X in front.
        if (s.key == keys.dq && heat.boolean(i, Disqualified))
            line += QString(8, u' ') + u"DQ"_s;
        else if (heat.boolean(i, Exhibition))
            line += common::PadLeft(u"X"_s + shown.trimmed(), 10, u" "_s);
        else
            line += common::PadLeft(shown, 10, u" "_s);
        if (facts.athleteWind) {
            // The wind appears only beside a shown mark that reads as a number above 0; other rows
            // get blanks of the same width.
            const QString wind = DecimalValue(shown, formats) > 0 ? windText(heat.text(i, Wind)) : u" "_s;
            line += (QString(5, u' ') + wind).right(5);
        }
        lines << reports::HtmlText(padTo(line, width));
    }
    lines << u"</B></PRE>"_s << u"</CENTER>"_s << u"</BODY>"_s << u"</HTML>"_s;
    return lines;
}

// Writes lastheat.htm and sends it if uploading is on. Complete web settings are required even
// when it is off, and no result is returned: problems reach the user through the prompt alone.
void SendLastHeatPage(const LastHeatFacts& facts, const common::HeatArray& heat,
                      const reports::MainLanguageLabels& labels, const common::SystemFormats& formats,
                      net::FtpService& ftp, const WebSettings& web, ui::Prompt& prompt, const LiveUploadScreen& screen,
                      bool& busy, int timeoutMs)
{
    if (!CheckWebSettings(web, prompt))
        return;
    if (ftp.busy()) {
        prompt.message(u"In progress sending a previous heat."_s);
        return;
    }
    const QString folder = realtimeFolder(prompt);
    if (folder.isEmpty())
        return;
    // Set only after the checks above, so their early returns leave the caller's flag untouched.
    // It stays set through the keep-alive calls made during the transfer.
    busy = true;
    if (screen.status)
        screen.status(u"Sending Heat to the Web..."_s);
    if (screen.keepAlive)
        screen.keepAlive();
    const QString path = QDir(folder).filePath(u"lastheat.htm"_s);
    // The page is written before the switch is looked at, so the local copy is current even when
    // nothing is sent. A page that could not be written is not uploaded.
    if (writePage(path, LastHeatPageLines(facts, heat, web.heatRefresh, labels, formats), facts.pageOwner, prompt)
        && web.uploadSwitch) {
        LiveUpload upload(ftp, web, prompt, screen, timeoutMs);
        // The empty caption means a successful send shows no status of its own; the status line is
        // cleared below.
        upload.PutRealtimePage(path, u"lastheat.htm"_s, QString(),
                               u"The Heat upload has gone 15 seconds without a receipt verification from the web site."_s);
        upload.finish();
    }
    // The flag is cleared before the last status and keep-alive calls, so the caller's code run by
    // them already sees the sending as over.
    busy = false;
    if (screen.status)
        screen.status(QString());
    if (screen.keepAlive)
        screen.keepAlive();
}

} // namespace velmora::run
