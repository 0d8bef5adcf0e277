#pragma once

#include "database/session/ProgramSettings.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace velmora::web {

using MakerPages = database::MakerWebPages;

// Where a typed or stored address leads when it is opened: a web page (http and https, or any
// address typed without a scheme) or a page of this computer ("file:" or a full path), shown in the
// browser's own view; "javascript:", "mailto:" and every other scheme could start a program
// through the desktop's handlers and are refused (nothing).
std::optional<QUrl> WebAddressToOpen(const QString& address);
QString NotAWebAddressMessage(const QString& address);

// Gets the web engine ready to start in this process, before its first page: run as root, the
// engine starts only without its sandbox, so "--no-sandbox" is added to its flags then (and only
// then). Empty when it can start; otherwise why it cannot (its helper program or its resources
// are not installed), so that the browser is not opened rather than the engine ending the
// program.
QString PrepareWebEngine();

// The favourite pages of the web-favourites database (TRACKVLWEB.MDB, table tblWebPages): one
// row per page, its address the key, in the order the table gives them. Each change is one
// row's write with its values bound; a refusal of the table comes as a db::Error.
class FavouritePages {
public:
    struct Page {
        QString url;
        QString comment;
    };

    // Opens the favourites of the program folder's database (db::Error when it cannot), as every
    // program-folder database is opened: `told` hears what the open did with a journal beside it.
    explicit FavouritePages(const QString& programFolder, const db::OpenNotice& told = {});

    const std::vector<Page>& pages() const { return m_pages; }
    // The row whose address equals `url`, compared as the database compares text (letter case
    // does not count); nothing when none does.
    std::optional<int> find(const QString& url) const;

    void add(const QString& url, const QString& comment);
    void change(int row, const QString& url, const QString& comment);
    void remove(int row);

private:
    void reload();

    mutable db::Database m_database; // looking a page up reads through the same connection
    std::vector<Page> m_pages;
};

// A page the browser already offers by itself, so that neither the history nor the favourites
// take it again: a page of the program folder, one of the maker's two pages, or a favourite.
bool IsKnownAddress(const QString& address, const QString& programFolder, const MakerPages& maker,
                    const FavouritePages* favourites);

// Add on the favourites panel: the page shown last (`location`) and the address box's text.
struct AddedFavourite {
    enum Outcome { OnToolbar, AlreadyFavourite, Added, TooLong } outcome;
    int row = -1; // the favourite's row when there is one
};
inline constexpr int FavouriteAddressLength = 120;
inline constexpr int FavouriteNameLength = 50;
// Adds the box's address as a favourite named after the shown page's title, or its host when the
// page has none (db::Error when the table refuses it, as it refuses an empty address). An address
// longer than the table holds is refused, never stored cut to another address.
AddedFavourite AddFavourite(FavouritePages& favourites, const QString& location, const QString& boxText,
                            const QString& title, const QString& programFolder, const MakerPages& maker);
QString AddFavouriteMessage(AddedFavourite::Outcome outcome);

QString DeleteFavouriteQuestion(const FavouritePages::Page& page);
inline const QString BrowserTitle = QStringLiteral("VELMORA Web Browser");

// The update package downloaded while the browser was open: ZORVUPDT.ZIP in the download folder
// (its name in any letter case), last changed at least one whole second after the browser
// opened. Nothing when there is none.
std::optional<QString> DownloadedUpdatePackage(const QString& downloadFolder, const QDateTime& openedAt);
QString InstallUpdateQuestion(const QString& downloadFolder);

} // namespace velmora::web
