#include "web/WebPublishing.h"

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/net/FtpUpload.h"
#include "platform/ui/Prompt.h"
#include "run/LivePages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace velmora::web {

using namespace Qt::StringLiterals;

namespace {

const QString CR = u"\r"_s;

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// What a failed transfer says after a page's phrase: the server's last reply and the reason.
QString failureText(const net::FtpPutResult& result)
{
    return result.reply + (result.errorText.isEmpty() ? QString() : u", "_s + result.errorText);
}

// A page the run screen left in the realtime folder, when it holds results rather than a
// placeholder (it is then what the site should show).
bool isResultPage(const QString& path)
{
    QFile page(path);
    return page.open(QIODevice::ReadOnly) && !IsPlaceholderPage(page.readAll());
}

} // namespace

WebPublisher::WebPublisher(net::FtpService& ftp, const run::WebSettings& web, ui::Prompt& prompt, Meet meet,
                           run::LiveUploadScreen screen, int timeoutMs)
    : m_ftp(ftp), m_web(web), m_prompt(prompt), m_meet(std::move(meet)), m_screen(std::move(screen)),
      m_timeoutMs(timeoutMs)
{
}

void WebPublisher::caption(const QString& text)
{
    if (m_screen.status)
        m_screen.status(text);
    if (m_screen.keepAlive)
        m_screen.keepAlive();
}

QString WebPublisher::SiteFolder() const
{
    const QString separator = m_web.unixServer ? u"/"_s : u"\\"_s;
    if (m_web.directory.trimmed().isEmpty())
        return u"."_s + separator;
    return separator + m_web.directory + separator;
}

bool WebPublisher::LogOnCheck()
{
    const QString separator = m_web.unixServer ? u"/"_s : u"\\"_s;
    const qsizetype at = m_web.directory.indexOf(separator);
    const QString folder = at <= 0 ? separator : separator + m_web.directory.left(at) + separator;
    useSite();
    const net::FtpPutResult result = m_ftp.list(folder, m_timeoutMs, m_screen.keepAlive);
    switch (result.outcome) {
    case net::FtpPutResult::Outcome::Replied:
        m_prompt.message(u"Site successfully opened."_s);
        return true;
    case net::FtpPutResult::Outcome::TimedOut:
        m_prompt.message(u"More than 15 seconds have elapsed and no response from the web site has occurred."_s + CR
                         + u"Unable to open the web site and unable to upload the HTML pages."_s);
        return false;
    case net::FtpPutResult::Outcome::Failed:
        break;
    }
    if (result.errorNumber == 0) // refused before anything went out: the address or the folder
        m_prompt.message(result.errorText);
    else if (result.unreachable && result.connectTimedOut)
        m_prompt.message(u"Unable to connect to host; timed out."_s + CR + result.reply);
    else if (result.unreachable)
        m_prompt.message(u"Unable to connect to host."_s + CR + result.reply);
    else
        m_prompt.message(u"Error Loading: "_s + CR + result.reply + CR + u"Error Number: "_s
                         + QString::number(result.errorNumber) + CR + result.errorText);
    return false;
}

void WebPublisher::useSite()
{
    m_ftp.useSite({m_web.address.trimmed(), m_web.userName, m_web.password, m_web.plainFtp});
}

WebPublisher::Sent WebPublisher::upload(const QString& localPath, const QString& fileName, QString* failure)
{
    useSite();
    const net::FtpPutResult result =
        m_ftp.put(localPath, run::RemotePagePath(m_web, fileName), m_timeoutMs, m_screen.keepAlive);
    switch (result.outcome) {
    case net::FtpPutResult::Outcome::Replied:
        if (m_screen.keepAlive)
            m_screen.keepAlive();
        return Sent::Replied;
    case net::FtpPutResult::Outcome::TimedOut:
        return Sent::TimedOut;
    case net::FtpPutResult::Outcome::Failed:
        break;
    }
    *failure = failureText(result);
    return Sent::Failed;
}

bool WebPublisher::writeAndUpload(const QString& fileName, const QStringList& lines, const QString& errorPhrase,
                                  const QString& timeoutQuestion)
{
    const QString folder = run::RealtimeFolder();
    const QString path = QDir(folder).filePath(fileName);
    QString error;
    if (folder.isEmpty() || !run::WriteLivePage(path, lines, &error)) {
        m_prompt.message(errorPhrase + (error.isEmpty() ? u"the realtime folder cannot be made."_s : error));
        return false;
    }
    QString failure;
    switch (upload(path, fileName, &failure)) {
    case Sent::Replied: return true;
    case Sent::TimedOut: return m_prompt.okCancel(timeoutQuestion) == ui::Answer::Ok;
    case Sent::Failed: break;
    }
    m_prompt.message(errorPhrase + CR + failure);
    return false;
}

bool WebPublisher::WriteFramePage()
{
    return writeAndUpload(u"index.htm"_s, FramePageLines(), u"Error creating index.htm: "_s,
                          u"The Index Frame upload has gone 15 seconds without a receipt verification from the web site."_s);
}

bool WebPublisher::WriteWelcomePage()
{
    return writeAndUpload(u"main.htm"_s, WelcomePageLines(), u"Error creating main.htm: "_s,
                          u"The Main.htm upload has gone 15 seconds without a receipt verification from the web site."_s);
}

void WebPublisher::UploadMissingLatestPages()
{
    // The index links the latest completed heat and event from the start: a site that has
    // neither yet gets the page the run screen left here, else a placeholder until it sends one.
    useSite();
    const net::FtpPutResult listing = m_ftp.list(SiteFolder(), m_timeoutMs, m_screen.keepAlive);
    if (listing.outcome != net::FtpPutResult::Outcome::Replied)
        return; // the index upload that follows says what is wrong with the site
    const QStringList listed = SplitListingReply(listing.listing);
    const QString folder = run::RealtimeFolder();
    if (folder.isEmpty())
        return;
    for (const LatestPage& page : LatestPages) {
        const QString name = page.fileName.toString();
        if (listed.contains(name, Qt::CaseInsensitive))
            continue;
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo::exists(path) && !run::WriteLivePage(path, PlaceholderPageLines(page.title.toString(), u" "_s)))
            continue;
        QString failure;
        if (upload(path, name, &failure) != Sent::Replied)
            return;
    }
}

bool WebPublisher::WriteEventIndexPage(IndexOrder order)
{
    const QString fileName = u"evtindex.htm"_s;
    const QString folder = run::RealtimeFolder();
    const QString path = QDir(folder).filePath(fileName);
    try {
        if (!m_meet.database || !m_meet.services || !m_meet.labels)
            throw std::runtime_error("no meet is open");
        const QStringList lines =
            EventIndexPageLines(LoadMeetTables(*m_meet.database), m_meet.head, order, {*m_meet.services, *m_meet.labels});
        QString error;
        if (folder.isEmpty())
            throw std::runtime_error("the realtime folder cannot be made");
        if (!run::WriteLivePage(path, lines, &error))
            throw std::runtime_error(error.toStdString());
    } catch (const std::exception& error) {
        m_prompt.message(u"Error creating event index.htm: "_s + errorText(error));
        return false;
    }
    UploadMissingLatestPages();
    QString failure;
    switch (upload(path, fileName, &failure)) {
    case Sent::Replied: return true;
    case Sent::TimedOut:
        return m_prompt.okCancel(
                   u"The Event Index upload has gone 15 seconds without a receipt verification from the web site."_s)
               == ui::Answer::Ok;
    case Sent::Failed: break;
    }
    m_prompt.message(u"Error creating event index: "_s + CR + failure);
    return false;
}

bool WebPublisher::UploadPlaceholderPages()
{
    const QString phrase = u"Error creating default result files: "_s;
    const QString folder = run::RealtimeFolder();
    caption(u"Downloading directory of result files"_s);
    const QString dateCode = run::FormatMeetDateCode(m_meet.head.meetStart);

    useSite();
    const net::FtpPutResult listing = m_ftp.list(SiteFolder(), m_timeoutMs, m_screen.keepAlive);
    if (listing.outcome == net::FtpPutResult::Outcome::TimedOut) {
        m_prompt.message(u"Downloading Directory from web has taken more than 15 seconds, so quitting the attempt to "
                         u"upload default files for events not on web yet."_s);
        return false;
    }
    if (listing.outcome == net::FtpPutResult::Outcome::Failed) {
        m_prompt.message(phrase + CR + failureText(listing));
        return false;
    }
    // The names of this meet's pages, as a listing of date code + "*.htm" gives them.
    const QRegularExpression thisMeet(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(dateCode) + u".*\\.htm"_s),
        QRegularExpression::CaseInsensitiveOption);
    QString reply;
    for (const QString& name : listing.listing.split(u"\r\n"_s, Qt::SkipEmptyParts))
        if (thisMeet.match(name).hasMatch())
            reply += name + u"\r\n"_s;
    const QStringList listed = SplitListingReply(reply);

    PlaceholderPageList list;
    try {
        if (!m_meet.database || !m_meet.services || !m_meet.labels)
            throw std::runtime_error("no meet is open");
        list = BuildPlaceholderPageList(LoadMeetTables(*m_meet.database), m_meet.head.meetStart,
                                        {*m_meet.services, *m_meet.labels});
    } catch (const std::exception& error) {
        m_prompt.message(phrase + errorText(error));
        return false;
    }
    const std::vector<int> missing = MissingPlaceholderRows(list, listed, dateCode);
    if (missing.empty()) {
        m_prompt.message(u"No default files are needed."_s + CR + u"All "_s + QString::number(list.size())
                         + u" result files are already uploaded as result files or default files."_s);
        return true;
    }
    m_prompt.message(u"Will now upload "_s + QString::number(missing.size()) + u" default files."_s);
    for (const int index : missing) {
        const PlaceholderRow& row = list[size_t(index)];
        caption(u"Uploading Default HTML for "_s + row.PageTitle);
        const QString fileName = dateCode + row.PageStem + u".htm"_s;
        const QString path = QDir(folder).filePath(fileName);
        QString error;
        // A round the run screen has written results for (with the upload switch off, or before
        // the site was opened) goes up with them, never as "not available".
        if (folder.isEmpty()
            || (!isResultPage(path)
                && !run::WriteLivePage(path, PlaceholderPageLines(row.PageTitle, row.ScheduleLine), &error))) {
            m_prompt.message(phrase + (error.isEmpty() ? u"the realtime folder cannot be made."_s : error));
            return false;
        }
        QString failure;
        switch (upload(path, fileName, &failure)) {
        case Sent::Replied: continue;
        case Sent::TimedOut:
            m_prompt.message(u"Uploading is taking more than 15 seconds, so quitting upload of default files for "
                             u"events not on web yet."_s);
            return false;
        case Sent::Failed: break;
        }
        m_prompt.message(phrase + CR + failure);
        return false;
    }
    return true;
}

} // namespace velmora::web
