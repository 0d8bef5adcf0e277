/*
 * Decides which addresses the browser may open, checks that the web engine can start, keeps the
 * favourite pages and finds a freshly downloaded update package. PrepareWebEngine has to run
 * before the first page is made, because it may change the environment the engine reads.
 * FavouritePages holds a copy of its table in memory and reads it again after each write, so a row
 * number counts only until the next change. AddFavourite passes an address through IsKnownAddress,
 * the length limit and find before it writes. Refusals are returned as empty optionals, outcomes
 * or message texts, while database errors travel as exceptions.
 */
#include "web/WebBrowser.h"

#include "database/schema/MeetSchema.h"
#include "database/session/SideDatabases.h"
#include "platform/files/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <unistd.h>

namespace velmora::web {

std::optional<QUrl> WebAddressToOpen(const QString& address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A bare host ("velmora.org") is a web page, an absolute path a page of this computer; a
    // relative path ("realtime/lastevt.htm") reads as a host with its path, as hosts are typed.
    QUrl url = QUrl::fromUserInput(text);
    // The toolkit reads a bare host whose name begins with "ftp" as an FTP address; typed without
    // a scheme it is a web page like any other host.
    if (url.scheme() == QLatin1String("ftp") && !text.startsWith(QLatin1String("ftp:"), Qt::CaseInsensitive))
        url = QUrl::fromUserInput(QStringLiteral("http://") + text);
    if (!url.isValid())
        return std::nullopt;
    // A local address is settled here, since it has no host and would fail the test for web pages
    // below.
    if (url.isLocalFile())
        return url.toLocalFile().isEmpty() ? std::nullopt : std::optional<QUrl>(url);
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString NotAWebAddressMessage(const QString& address)
{
    return QStringLiteral("Only web pages (http:// or https://, or an address without either, such as velmora.org) "
                          "and pages of this computer (file:// or a full path, beginning with /) can be opened: ")
        + address.trimmed();
}

namespace {

// The first of the places where the engine looks for a file that holds it; empty when none does.
QString firstExisting(const QStringList& candidates)
{
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate))
            return candidate;
    return QString();
}

} // namespace

QString PrepareWebEngine()
{
    // The engine reads its flags once, when its first page is made: the sandbox is left out for
    // root alone, as the engine refuses to start it for root and would end the program.
    if (::geteuid() == 0) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        // The flags are compared as whole words, so a longer flag that merely contains this text
        // does not count. Flags already set are kept: "--a" becomes "--a --no-sandbox", and a
        // second call then finds the flag and adds nothing.
        if (!flags.split(' ').contains("--no-sandbox")) {
            flags = flags.trimmed().isEmpty() ? QByteArray("--no-sandbox") : flags.trimmed() + " --no-sandbox";
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        }
    }
    // The engine ends the program when its helper program is missing: looked for where it looks.
    const QString helper = QStringLiteral("QtWebEngineProcess");
    QStringList helpers;
    // A path set in the environment replaces the usual places: when it names no existing file, the
    // check fails even if the helper stands in one of them.
    if (const QString fromEnvironment = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH"); !fromEnvironment.isEmpty())
        helpers << fromEnvironment;
    else
        helpers << QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)).filePath(helper)
                << QDir(QCoreApplication::applicationDirPath()).filePath(helper);
    if (firstExisting(helpers).isEmpty())
        return QStringLiteral("The Web Browser cannot open: the web engine's program %1 is not installed (looked for %2).")
            .arg(helper, helpers.join(QStringLiteral(", ")));
    const QString pak = QStringLiteral("qtwebengine_resources.pak");
    QStringList folders;
    // Unlike the helper's path, a folder from the environment is only tried first; the usual
    // folders are still searched after it.
    if (const QString fromEnvironment = qEnvironmentVariable("QTWEBENGINE_RESOURCES_PATH"); !fromEnvironment.isEmpty())
        folders << fromEnvironment;
    const QString data = QLibraryInfo::path(QLibraryInfo::DataPath);
    folders << QDir(data).filePath(QStringLiteral("resources")) << data << QCoreApplication::applicationDirPath();
    QStringList resources;
    for (const QString& folder : folders)
        resources << QDir(folder).filePath(pak);
    if (firstExisting(resources).isEmpty())
        return QStringLiteral("The Web Browser cannot open: the web engine's resources %1 are not installed (looked in "
                              "%2).")
            .arg(pak, folders.join(QStringLiteral(", ")));
    return QString();
}

FavouritePages::FavouritePages(const QString& programFolder, const db::OpenNotice& told)
    : m_database(database::OpenProgramDatabase(
          QDir(programFolder).filePath(QString::fromLatin1(database::WebPagesFileName)), db::OpenMode::Shared, told))
{
    reload();
}

// The list is emptied before the query runs, so a query that throws leaves it empty rather than
// out of date. The query sets no order, so row numbers follow whatever order the table returns.
void FavouritePages::reload()
{
    m_pages.clear();
    for (const db::Row& row : m_database.select(QStringLiteral("SELECT URL, Comment FROM tblWebPages")))
        m_pages.push_back({row.text(QStringLiteral("URL")), row.text(QStringLiteral("Comment"))});
}

std::optional<int> FavouritePages::find(const QString& url) const
{
    const auto found = m_database.selectFirst(QStringLiteral("SELECT URL FROM tblWebPages WHERE URL = ?"), {url});
    if (!found)
        return std::nullopt;
    const QString stored = found->text(QStringLiteral("URL"));
    for (int i = 0; i < int(m_pages.size()); ++i) {
        if (m_pages[i].url == stored)
            return i;
    }
    return std::nullopt;
}

void FavouritePages::add(const QString& url, const QString& comment)
{
    m_database.insertValues(QStringLiteral("tblWebPages"), {QStringLiteral("URL"), QStringLiteral("Comment")},
                            {url, comment});
    reload();
}

void FavouritePages::change(int row, const QString& url, const QString& comment)
{
    // The row is found by its old address, taken from the list, so the address itself can be
    // changed. A row number outside the list makes at() throw before anything is written.
    m_database.updateValues(QStringLiteral("tblWebPages"), {QStringLiteral("URL"), QStringLiteral("Comment")},
                            {url, comment}, QStringLiteral("URL = ?"), {m_pages.at(row).url});
    reload();
}

void FavouritePages::remove(int row)
{
    m_database.execute(QStringLiteral("DELETE FROM tblWebPages WHERE URL = ?"), {m_pages.at(row).url});
    reload();
}

bool IsKnownAddress(const QString& address, const QString& programFolder, const MakerPages& maker,
                    const FavouritePages* favourites)
{
    // An empty folder has to be skipped, because every string contains the empty string and each
    // address would then count as known.
    if (!programFolder.isEmpty() && address.contains(programFolder))
        return true;
    const QString trimmed = address.trimmed();
    if (trimmed == maker.updates || trimmed == maker.home)
        return true;
    return favourites && favourites->find(address).has_value();
}

AddedFavourite AddFavourite(FavouritePages& favourites, const QString& location, const QString& boxText,
                            const QString& title, const QString& programFolder, const MakerPages& maker)
{
    // The shown page is judged first, favourites included, so AlreadyFavourite is reached only
    // when the box holds a favourite that the shown page did not match.
    if (IsKnownAddress(location, programFolder, maker, &favourites))
        return {AddedFavourite::OnToolbar};
    // Exactly 120 characters still pass; 121 are refused.
    if (boxText.size() > FavouriteAddressLength)
        return {AddedFavourite::TooLong};
    if (const auto row = favourites.find(boxText))
        return {AddedFavourite::AlreadyFavourite, *row};
    // With a blank title, "velmora.org/a.htm" is named "velmora.org". The name may be cut to its
    // limit, as it is only a label, whereas a cut address would lead elsewhere.
    const QString named = title.trimmed().isEmpty() ? QUrl::fromUserInput(boxText.trimmed()).host() : title;
    const QString name = named.left(FavouriteNameLength);
    favourites.add(boxText, name);
    return {AddedFavourite::Added, int(favourites.pages().size()) - 1};
}

QString AddFavouriteMessage(AddedFavourite::Outcome outcome)
{
    switch (outcome) {
    case AddedFavourite::OnToolbar:
        return QStringLiteral("This site is already available on a toolbar button.");
    case AddedFavourite::AlreadyFavourite:
        return QStringLiteral("This site is already one of your favorites.");
    case AddedFavourite::TooLong:
        return QStringLiteral("This address is longer than the %1 characters a favorite can hold.")
            .arg(FavouriteAddressLength);
    // A success has no message, so the caller gets an empty text.
    case AddedFavourite::Added:
        break;
    }
    return QString();
}

QString DeleteFavouriteQuestion(const FavouritePages::Page& page)
{
    // Joined piece by piece rather than through arg(), so that a sequence such as "%20" in an
    // address is shown as stored.
    return QStringLiteral("Delete ") + page.comment + QStringLiteral(" at ") + page.url + QStringLiteral("?");
}

std::optional<QString> DownloadedUpdatePackage(const QString& downloadFolder, const QDateTime& openedAt)
{
    const QString path = files::findFileNoCase(downloadFolder, QStringLiteral("ZORVUPDT.ZIP"));
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo package(path);
    // A folder bearing the package's name is not taken for it. For the time test below, with the
    // browser opened at 10:00:05.9, a file changed at 10:00:05.95 gives 0 and is passed over,
    // while one changed at 10:00:06.1 gives 1 and is taken.
    if (!package.isFile())
        return std::nullopt;
    // Whole seconds: a package of the same second as the opening is not taken as new.
    if (package.lastModified().toSecsSinceEpoch() - openedAt.toSecsSinceEpoch() <= 0)
        return std::nullopt;
    return path;
}

QString InstallUpdateQuestion(const QString& downloadFolder)
{
    return QStringLiteral("Do you want to install the VELMORA update you downloaded to ")
        + QDir::toNativeSeparators(downloadFolder) + QStringLiteral(" ?");
}

} // namespace velmora::web
