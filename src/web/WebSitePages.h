#pragma once

#include "run/RunEventList.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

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

namespace velmora::web {

// The pages of the live results site that the Web screen writes: the frame page index.htm, the
// welcome page main.htm, the event index evtindex.htm and the placeholders of result pages not
// on the site yet. Every text of the meet is escaped; the pages are lines for a Windows-1252
// file with CR LF.

QStringList FramePageLines();
QStringList WelcomePageLines();
// What a result page's stand-in says in place of results.
inline constexpr QStringView PlaceholderNotice = u"Results are not available at this time.";
// A result page's stand-in: the page title, the schedule line when it is not blank, and the notice.
QStringList PlaceholderPageLines(const QString& pageTitle, const QString& scheduleLine);
// True when a page file holds a stand-in rather than results.
bool IsPlaceholderPage(const QByteArray& page);

// The pages of the latest completed heat and event that the event index links from the start,
// with the words of their links.
struct LatestPage {
    QStringView fileName;
    QStringView title;
};
inline constexpr LatestPage LatestPages[] = {{u"lastheat.htm", u"Latest Completed Heat/Flight"},
                                             {u"lastevt.htm", u"Latest Completed Event"}};

// The words of the pages: event titles, gender and age words from the meet's services; round,
// session, section and score words from the main language's labels.
struct PageTexts {
    const common::MeetServices& services;
    const reports::MainLanguageLabels& labels;
};

// The order of the event index, as the Web screen's Event Sort offers it.
enum class IndexOrder { Session = 0, EventNumber = 1, Publication = 2 };

// What the pages read of the meet database, read once per page.
struct EventRow {
    qint64 ptr = 0;
    int no = 0;
    QString letter; // Event_ltr
    QString sex;    // Event_sex: the gender of the title
    QString gender; // Event_gender: the index section ("F", "M" or "X")
    QString indRel;
    QString trkField;
    QString stroke;
    float distance = 0;
    int lowAge = 0;
    int highAge = 0;
    int division = 0;
    QString measure;
    QString note;
    QString type; // Event_Type: "C" cross-country, "R" road race
    int relaySize = 0;
    int rounds = 0;
};
struct SubEventRow {
    qint64 eventPtr = 0;
    qint64 multPtr = 0;
    int number = 0; // MultiEvent_no
    float distance = 0;
    QString stroke;
    QString measure;
    QString note;
};
struct SessionRow {
    qint64 ptr = 0;
    int no = 0;
    QString letter;
    int day = 0;
};
struct SessionItemRow {
    qint64 sessionPtr = 0;
    qint64 eventPtr = 0;
    qint64 multiPtr = 0;
    QString round;
};
struct MeetTables {
    std::vector<EventRow> events;          // by event number, then letter
    std::vector<SubEventRow> subEvents;    // by event, then Mult_ptr
    std::vector<SessionRow> sessions;      // by day, then start time
    std::vector<SessionItemRow> items;     // by session in the order above, then Sess_order
};
// Database errors are thrown (db::Error).
MeetTables LoadMeetTables(db::Database& meet);

// The head of the event index: the meet's name as held (Meet_name1 and one blank), its days
// and the program's version.
struct IndexHead {
    QString meetName;
    QDate meetStart;
    QDate meetEnd;
    QString programVersion;
};

// One row of a gender section of the event index (event number and publication orders).
struct IndexSectionRow {
    QString sortKey;
    int rounds = 1;
    QString linkText;
    QString pageStem; // the page name after the date code and the round letter
    int lowAge = 0;
    int highAge = 0;
    QString sexLetter;
};
using IndexSection = std::vector<IndexSectionRow>;
struct IndexSections {
    IndexSection women;
    IndexSection men;
    IndexSection mixed;
};

void AddIndexRow(IndexSection& section, const QString& sortKey, int rounds, const QString& linkText,
                 const QString& pageStem, int lowAge, int highAge, const QString& sexLetter, const QString& suffix);
// The sections of the event number or publication order: each event of gender F, M or X, its
// team-score row (type C or R) and its sub-events (a combined event), with their sort keys.
IndexSections GatherIndexSections(const MeetTables& tables, IndexOrder order, const PageTexts& texts);
// Writes one section sorted by its keys: an age-group heading whenever the age range changes,
// one link per round, "</p>" at its end; nothing for an empty section.
void WriteIndexSection(QStringList& page, IndexSection rows, const QString& openAgeLabelKey, const QString& dateCode,
                       const PageTexts& texts);
// The body of the session order: a heading per session with items, a link per item.
void WriteSessionOrder(QStringList& page, const MeetTables& tables, const QString& dateCode, const QDate& meetStart,
                       const PageTexts& texts);
// The whole event index page.
QStringList EventIndexPageLines(const MeetTables& tables, const IndexHead& head, IndexOrder order,
                                const PageTexts& texts);

// One result page the site may lack.
struct PlaceholderRow {
    QString PageTitle;
    QString PageStem;           // the page name without the date code and ".htm"
    QString ScheduleLine = QStringLiteral(" "); // "Scheduled for June 15, 2008", or one blank
    // The round the page shows: its event, sub-event and round letter, the type letter of a
    // team-score page ("C" or "R", else one blank), and the event's number as shown ("#5A").
    run::EventRoundKey round;
    QString scoreLetter = QStringLiteral(" ");
    QString eventNumber;
};
using PlaceholderPageList = std::vector<PlaceholderRow>;

// The rows of an event's own pages: final, team score (type C or R), preliminaries,
// semi-finals, quarter-finals, as far as the event has them.
void AddEventRoundRows(PlaceholderPageList& list, const EventRow& event, const MeetTables& tables,
                       const QDate& meetStart, const PageTexts& texts);
// The rows of a combined event's sub-events, in Mult_ptr order.
void AddSubEventRows(PlaceholderPageList& list, const EventRow& event, const MeetTables& tables,
                     const QDate& meetStart, const PageTexts& texts);
PlaceholderPageList BuildPlaceholderPageList(const MeetTables& tables, const QDate& meetStart,
                                             const PageTexts& texts);
// The names of a listing reply: a reply under 14 characters lists nothing; a name ends at CR
// when it has two characters or more (a shorter one runs on), LF is skipped, and a last name
// without its CR is dropped.
QStringList SplitListingReply(const QString& reply);
// The rows (indexes into the list) whose page file name (date code, stem, ".htm") no listed
// name equals, letter case aside.
std::vector<int> MissingPlaceholderRows(const PlaceholderPageList& list, const QStringList& listedNames,
                                        const QString& dateCode);

} // namespace velmora::web
