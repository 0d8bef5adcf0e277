#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// The choices of the export options dialog that the semicolon results file follows.
struct SemicolonResultsOptions {
    QString sex = QStringLiteral("B");    // "B" every event, "F" or "M" those of that gender only
    QString relays = QStringLiteral("Y"); // "Y" relays with their legs, "W" without, "N" no relays
    qint64 teamNo = 0;                    // 0 every team, else only that team's lines
};

// The finished events of the meet in the order they are written, one row per event and one per
// finished sub-event right after its combined event, and the count of unfinished events that
// have entries or relays.
struct SemicolonResultsEvent {
    qint64 eventPtr = 0;
    QString trkField;   // of the event, or of the sub-event
    QString number;     // Event_no and Event_ltr; a sub-event's is its combined event's
    QStringList descriptor; // code, gender, age group, division number, division name
    int rounds = 1;
    QString kind;       // the first character of Event_stroke, a blank when none
    double distance = 0;
    int subEventNo = 0; // MultiEvent_no of a sub-event, else 0
    qint64 multPtr = 0; // of a sub-event, else 0
    QString indRel;     // "I" or "R"
};
struct SemicolonResultsEvents {
    QList<SemicolonResultsEvent> rows;
    int notDone = 0;
};
SemicolonResultsEvents LoadSemicolonResultsEvents(database::MeetSession& session,
                                                  const SemicolonResultsOptions& options);

// The warning about unfinished events; empty for none.
QString SemicolonNotDoneWarning(int notDone);

// The lines of the semicolon results file: the header, then each round result of the listed
// events' entries, relays and sub-event entries. Entries and relays of an event come in the
// order of their numbers, so the same meet gives the same file. `version` follows the producing
// program's name in the header; `today` is the date of the export. A name that Windows-1252
// cannot hold ends the export (errors::Error naming the athlete or team): the file is read
// by other programs in that code page. `progress` hears the entry and relay lines written so far.
struct SemicolonResultsFile {
    QStringList lines;
    int entries = 0;
    int relays = 0;
};
SemicolonResultsFile WriteSemicolonResults(database::MeetSession& session, const SemicolonResultsEvents& events,
                                           const SemicolonResultsOptions& options, const QString& version,
                                           const QDate& today,
                                           const std::function<void(int entries, int relays)>& progress = {});

} // namespace velmora::interchange
