#include "web/WebPublishing.h"

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/db/FileSteps.h"
#include "platform/net/FtpUpload.h"
#include "platform/ui/Prompt.h"
#include "run/LivePages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace velmora::web {

using namespace Qt::StringLiterals;

namespace {

const QString CR = u"\r"_s;

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// What a failed transfer says after a page's phrase: the server's last reply and the reason. A
// site without TLS is said first: its reply to the log-in that never went reads as a refused
// password.
QString failureText(const net::FtpPutResult& result)
{
    if (result.noTls)
        return result.errorText + CR + result.reply;
    return result.reply + (result.errorText.isEmpty() ? QString() : u", "_s + result.errorText);
}

// A page the run screen left in the realtime folder for this meet, when it holds results rather
// than a placeholder (it is then what the site should show). Another meet's page of the same
// name (a meet of the same first day) is not.
bool isOwnResultPage(const QString& path, const QString& owner)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray page = file.readAll();
    return run::IsOwnLivePage(page, owner) && !IsPlaceholderPage(page);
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
    else if (result.noTls)
        m_prompt.message(result.errorText + CR + CR + u"Error Loading: "_s + CR + result.reply + CR + u"Error Number: "_s
                         + QString::number(result.errorNumber));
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
    // The index links the latest completed heat and event from the start. Every meet of the
    // program writes into the one realtime folder and meets may share a site, so the site keeps
    // a latest page only when this meet wrote it (on any of its computers); otherwise it gets the
    // page this meet's run screen left here, or a placeholder until it sends one. A page another
    // meet wrote, or one whose meet cannot be told, never stands as this meet's. The placeholder
    // is written aside, so that the other meet's page here stays as it was.
    useSite();
    const net::FtpPutResult listing = m_ftp.list(SiteFolder(), m_timeoutMs, m_screen.keepAlive);
    if (listing.outcome != net::FtpPutResult::Outcome::Replied)
        return; // the index upload that follows says what is wrong with the site
    const QStringList listed = SplitListingReply(listing.listing);
    const QString folder = run::RealtimeFolder();
    if (folder.isEmpty())
        return;
    std::optional<db::ScratchFolder> aside;
    for (const LatestPage& page : LatestPages) {
        const QString name = page.fileName.toString();
        if (listed.contains(name, Qt::CaseInsensitive)) {
            const net::FtpPutResult onSite =
                m_ftp.get(run::RemotePagePath(m_web, name), m_timeoutMs, m_screen.keepAlive);
            if (onSite.outcome == net::FtpPutResult::Outcome::TimedOut)
                return;
            if (onSite.outcome == net::FtpPutResult::Outcome::Replied
                && run::IsOwnLivePage(onSite.content, m_meet.pageOwner))
                continue;
        }
        QString path = QDir(folder).filePath(name);
        if (!run::IsOwnLivePageFile(path, m_meet.pageOwner)) {
            if (!aside)
                aside.emplace();
            path = aside->isValid() ? aside->filePath(name) : QString();
            if (path.isEmpty() || !run::WriteLivePage(path, PlaceholderPageLines(page.title.toString(), u" "_s)))
                continue;
        }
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
    std::vector<run::EventRoundKey> withResults;
    try {
        if (!m_meet.database || !m_meet.services || !m_meet.labels)
            throw std::runtime_error("no meet is open");
        list = BuildPlaceholderPageList(LoadMeetTables(*m_meet.database), m_meet.head.meetStart,
                                        {*m_meet.services, *m_meet.labels});
        if (m_meet.roundsWithResults && m_meet.resultsPage)
            withResults = m_meet.roundsWithResults();
    } catch (const std::exception& error) {
        m_prompt.message(phrase + errorText(error));
        return false;
    }
    const std::vector<int> missing = MissingPlaceholderRows(list, listed, dateCode);
    const auto isMissing = [&missing](int index) { return std::binary_search(missing.begin(), missing.end(), index); };
    const auto hasResults = [&withResults](const PlaceholderRow& row) {
        return std::any_of(withResults.begin(), withResults.end(), [&row](const run::EventRoundKey& key) {
            return key.eventPtr == row.round.eventPtr && key.subEventPtr == row.round.subEventPtr
                   && key.roundLetter == row.round.roundLetter;
        });
    };

    // A stand-in says a round has no results yet: a round that has them goes up with them where
    // the site lacks its page or still holds the stand-in, whoever scored it and however. Its
    // page is listed before anything is sent, so that what is said beforehand holds.
    std::vector<int> sending; // rows to upload, in row order
    std::vector<std::optional<QStringList>> pages(list.size());
    QStringList unlisted;
    int placeholders = 0;
    for (int index = 0; index < int(list.size()); ++index) {
        const PlaceholderRow& row = list[size_t(index)];
        if (hasResults(row)) {
            if (!isMissing(index)) {
                caption(u"Reading the web site's page of "_s + row.PageTitle);
                const net::FtpPutResult page = m_ftp.get(
                    run::RemotePagePath(m_web, dateCode + row.PageStem + u".htm"_s), m_timeoutMs, m_screen.keepAlive);
                if (page.outcome == net::FtpPutResult::Outcome::TimedOut) {
                    m_prompt.message(u"Reading a result file from the web site has taken more than 15 seconds, so "
                                     u"quitting the attempt to upload result files for events not on web yet."_s);
                    return false;
                }
                // A page that cannot be read back is left as the site has it.
                if (page.outcome != net::FtpPutResult::Outcome::Replied || !IsPlaceholderPage(page.content))
                    continue;
            }
            caption(u"Listing Results for "_s + row.PageTitle);
            QString why;
            try {
                pages[size_t(index)] =
                    m_meet.resultsPage(row.round, row.scoreLetter, m_web.eventRefresh, m_web.pictureLinks, &why);
            } catch (const std::exception& error) {
                why = errorText(error);
            }
            if (!pages[size_t(index)])
                unlisted << row.eventNumber + u" "_s + row.PageTitle + u": "_s + why;
        }
        // A round that cannot be listed keeps its page; one the site lacks gets the stand-in.
        if (pages[size_t(index)] || isMissing(index)) {
            sending.push_back(index);
            placeholders += pages[size_t(index)] ? 0 : 1;
        }
    }
    if (sending.empty() && unlisted.isEmpty()) {
        m_prompt.message(u"No default files are needed."_s + CR + u"All "_s + QString::number(list.size())
                         + u" result files are already uploaded as result files or default files."_s);
        return true;
    }
    if (placeholders > 0)
        m_prompt.message(u"Will now upload "_s + QString::number(placeholders) + u" default files."_s);

    QStringList sent;
    for (const int index : sending) {
        const PlaceholderRow& row = list[size_t(index)];
        const QString fileName = dateCode + row.PageStem + u".htm"_s;
        const QString path = QDir(folder).filePath(fileName);
        const std::optional<QStringList>& page = pages[size_t(index)];
        caption((page ? u"Uploading Results for "_s : u"Uploading Default HTML for "_s) + row.PageTitle);
        QString error;
        // A round this meet's run screen has written results for (with the upload switch off, or
        // before the site was opened) goes up with them, never as "not available".
        const bool written =
            !folder.isEmpty()
            && (page ? run::WriteOwnLivePage(path, *page, m_meet.pageOwner, &error)
                     : isOwnResultPage(path, m_meet.pageOwner)
                           || run::WriteLivePage(path, PlaceholderPageLines(row.PageTitle, row.ScheduleLine), &error));
        if (!written) {
            m_prompt.message(phrase + (error.isEmpty() ? u"the realtime folder cannot be made."_s : error));
            return false;
        }
        QString failure;
        switch (upload(path, fileName, &failure)) {
        case Sent::Replied:
            if (page)
                sent << row.eventNumber + u" "_s + row.PageTitle;
            continue;
        case Sent::TimedOut:
            m_prompt.message(u"Uploading is taking more than 15 seconds, so quitting upload of default files for "
                             u"events not on web yet."_s);
            return false;
        case Sent::Failed: break;
        }
        m_prompt.message(phrase + CR + failure);
        return false;
    }
    if (!sent.isEmpty())
        m_prompt.message(u"Results uploaded for rounds that had none on the web site:"_s + CR + sent.join(CR));
    if (!unlisted.isEmpty())
        m_prompt.message(u"These rounds have results that could not be listed for the web site:"_s + CR
                         + unlisted.join(CR));
    return true;
}

} // namespace velmora::web
