#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmora::database {
class MeetSession;
}
namespace velmora::db {
class Database;
}

namespace velmora::run {

struct OpenRound;

// The folder the live pages are written to before they are sent: "realtime" in the program
// folder. Made when missing; empty when it cannot be made.
QString RealtimeFolder();

// What the live pages say about the open round.
struct LiveRoundFacts {
    QString roundLetter = QStringLiteral("F");
    int eventNo = 0;
    QString eventLetter;
    bool track = true;      // Trk_Field "T": photo-finish links may be offered
    int heats = 0;
    qint32 multPtr = 0;     // a combined-event sub-event when above 0
    int multiEventNo = 0;
    int roundOrdinal = 1;   // the round's number within its event (RoundOrdinal)
    QDate meetStart;
    QString pageOwner;      // the meet writing the pages (LivePageOwner)
};
LiveRoundFacts LiveFactsOf(const OpenRound& round, const QDate& meetStart);

// The rendered plain results (`resultsplain` in stored order) and the report heading lines.
struct PlainResults {
    QStringList lines;
    QString eventName; // the first row's, trimmed
};
PlainResults ReadPlainResults(db::Database& reports);
struct PageHeading {
    bool present = false; // `parameters` has its row
    std::array<QString, 3> lines;
};
PageHeading ReadPageHeading(db::Database& reports);

enum class EventPageKind {
    LastEvent,   // the run screen's List (F12, F10 for cross-country team scores)
    Spreadsheet, // a scored combined-event sub-event (F10)
};

// The meet date code that begins every result page's name: yymmdd of the meet's first day.
QString FormatMeetDateCode(const QDate& meetStart);
// The result page's name between the date code and ".htm": the round letter, the event number
// in three digits (a longer one whole), the event letter, then a combined-event sub-event's
// number in two digits (when it has one) or a team-score page's type letter. Only letters and
// digits come from the round; the event index, the placeholder pages and the run screen's
// uploads all name a round's page by this one rule.
QString ResultPageStem(const QString& roundLetter, int eventNo, const QString& eventLetter,
                       std::optional<int> subEventNo, const QString& scoreLetter);

// The round's own page: yymmdd, the round letter, the event number in three digits, its letter,
// the type letter ("C" or "R") of a team-score page and the sub-event number in two digits (the
// last two only for the last-event kind), ".htm". Only letters and digits come from the round.
QString EventPageName(const LiveRoundFacts& round, const QString& typeLetter, EventPageKind kind);

// The lines of lastevt.htm: refreshing itself every refreshSeconds, the print script and button
// of the site's frame "main", photo-finish links of a track round (last-event kind, links on),
// the heading lines, the title and every result line padded or cut to the widest line in one
// preformatted block. Texts are laid out first and escaped afterwards.
QStringList LastEventPageLines(EventPageKind kind, const LiveRoundFacts& round, const PlainResults& results,
                               const PageHeading& heading, int refreshSeconds, bool pictureLinks);
// The event page: the same page without the refresh and the "Last Completed Event" lines.
QStringList EventPageLines(const QStringList& lastEventLines, const QString& eventName);

// Writes a page (Windows-1252, CR LF) through a temporary file. False, with the reason, when it
// could not be written; the old page is then left as it was.
bool WriteLivePage(const QString& path, const QStringList& lines, QString* error = nullptr);

// Every meet of the program writes its live pages into the one realtime folder, and meets may
// share one site: each page a meet writes carries a mark of that meet in a comment at its end, so
// that a page is sent on later, or left on the site, only when it is the open meet's own. The mark
// is a digest of the meet database's identity stamp, the meet's name and its first day, the same
// on every computer of a shared meet and telling nothing about it; empty without a stamp.
QString LivePageOwner(const QString& meetStamp, const QString& meetName, const QDate& meetStart);
QString LivePageOwner(database::MeetSession& session);
// WriteLivePage of the lines with the owner's mark after them (none for an empty owner).
bool WriteOwnLivePage(const QString& path, const QStringList& lines, const QString& owner, QString* error = nullptr);
// True when a page (as its file or the site holds it) carries the owner's mark: never for a page
// another meet wrote, one written without a mark, or an empty owner.
bool IsOwnLivePage(const QByteArray& page, const QString& owner);
bool IsOwnLivePageFile(const QString& path, const QString& owner);

} // namespace velmora::run
