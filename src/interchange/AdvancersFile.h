#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "interchange/AdvancersExport.h"
#include "interchange/ExportWork.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>

namespace velmora::db {
class Row;
} // namespace velmora::db

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// The columns of the Export Advancers event list that the advancers exports read (rows from 1).
namespace advevent {
constexpr int Selected = 0;  // Boolean
constexpr int Shown = 1;     // the event number as shown
constexpr int EventPtr = 6;
constexpr int Rounds = 7;    // as text
constexpr int Kind = 11;     // "I" or "R"
constexpr int Status = 13;   // the final's status letter: "N", "S" or "D"
} // namespace advevent

// The columns of a candidate array (rows from 1) that Custom Select Advancers shows.
namespace advcand {
constexpr int Tick = 0;     // Boolean
constexpr int Place = 1;    // athletes and relays; the team abbreviation for teams
constexpr int Name = 2;
constexpr int Team = 3;
constexpr int Mark = 4;
constexpr int Key = 6;      // athlete, relay or team number
constexpr int SortKey = 7;
constexpr int LastColumn = 7;
} // namespace advcand

// What the advancers exports prepare of one event they take up.
struct AdvancerEvent {
    qint32 eventPtr = 0;
    QString kind = QStringLiteral("I");     // the event list's "I" or "R"
    int roundCount = 1;                     // the event list's rounds
    QString trackField;                     // Trk_Field
    QString gender;                         // Event_gender
    QString sex;                            // Event_sex
    QString kindCode;                       // Event_stroke
    int lowAge = 0;                         // Low_age, not capped
    int highAge = 0;                        // High_Age, not capped
    int divisionNo = 0;                     // Div_no in a meet of divisions by event, else 0
    QString divisionAbbr = QStringLiteral(" ");  // of the division number, for the standard
    QString groupAbbr = QStringLiteral(" ");     // the division's own abbreviation, for the lines
    QString ageGroup = QStringLiteral(" 099YY"); // the division age group of the event part
    QDate rangeBegin;                       // the division's birth-date range, when it has one
    QDate rangeEnd;
    QString eventNumberText;                // Event_no right-aligned in 3
    QString eventLetter = QStringLiteral(" ");
    QString divisionNumberText = QStringLiteral(" 0");
    QString eventType = QStringLiteral(" ");
    QString eventNote;
    QString eventPart;                      // 21 characters, 20 for a relay
    QString title;                          // the event number as shown, a blank and the title
};

// The event values of an event row for the kind and round count of its event-list row.
AdvancerEvent PrepareAdvancerEvent(const db::Row& event, const QString& kind, int roundCount, const QString& shown,
                                   const database::MeetSession& session);

// The place of an Entry or Relay row in a round ("P", "Q", "S" or "F"): the judges' place when
// it is above 0, else the place; 0 for none.
int AdvancerPlace(const db::Row& row, const QString& roundLetter);

// The standard of the tag for an event: its mark (0 for no standard) and course letter.
struct AdvancerStandard {
    float mark = 0;
    QString course;
};
// The query of the event's standard of the tag, its values bound: gender, event, ages and tag,
// in a meet of divisions by event the division abbreviation instead of the ages when the
// divisions have birth-date ranges, and beside them otherwise.
struct AdvancerStandardQuery {
    QString sql;
    QVariantList params;
};
AdvancerStandardQuery BuildAdvancerStandardQuery(const AdvancerEvent& event, qint32 tagPtr,
                                                 const common::MeetSettingsRecord& settings);

// Whether a track-and-field entry or relay advances: by any place with Advance All, else by a
// final place and then by hand selection (the candidates' tick of its key), the top places or
// the standard up to the highest place allowed.
bool IsTrackAdvancer(const db::Row& row, qint32 key, const AdvancerEvent& event, const AdvancersOptions& options,
                     const AdvancerStandard& standard, const common::GridArray& candidates);

// Whether a candidate array ticks the key in a row.
bool CandidateTicked(const common::GridArray& candidates, qint32 key);

// What an advancers export needs of the program while it runs: the dialogs, the question after
// a hand selection left with Cancel (true: end the export) and the counts.
struct AdvancersRun {
    AdvancersDialogs dialogs;
    std::function<bool()> cancelExport;
    ExportProgress progress;
};

struct AdvancersExportResult {
    bool cancelled = false; // the user ended the export: nothing was written
    ExportCounts counts;
    float elapsed = 0;
};

// Writes the advancers file of the options' ticked done events into `work`, committed only
// when the run is complete: kind "T" the track-and-field athletes and relays, kind "C" the
// cross-country teams and runners. Throws errors::Error when a line cannot be built or the
// file cannot be written; the work file then stays as it was, as it does after a cancel.
AdvancersExportResult WriteAdvancersExport(database::MeetSession& session, const QString& advType,
                                           const AdvancersOptions& options, const ExportProducer& producer,
                                           ExportWorkFile& work, const AdvancersRun& run);

} // namespace velmora::interchange
