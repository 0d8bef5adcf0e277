#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/RelayRowNames.h"
#include "reports/ReportParameters.h"

#include <QString>

#include <array>
#include <functional>

namespace velmora::reports {

// The options of the meet-program form as values, read once when a run starts.
struct MeetProgramOptions {
    QString kind = QStringLiteral("M"); // M meet program, P performance list, F field, L finish-line, T lap-counter
    std::array<bool, 21> pref{};        // the 21 preference boxes, by index ("Records" 0 ... "Team Split" 20)
    int column = 0;                      // 0 Single, 1 Double, 2 Triple, 3 Flat HTML
    int marks = 0;                       // 0 Standard, 1 Std + Unconv, 2 Unconv + Notes
    int dateTime = 0;                    // 0 Date + Time, 1 Date Only, 2 None
    bool onePerPage = false;
    bool doubleSpace = false;
    QString relayNames;                  // the "Relay Names (0-8) :" box as typed
    int athletesPerLapSheet = 4;         // 1 to 4
    int sessionRow = 1;                  // the chosen row of the session list; 1 is "All"
    QString sessionTitle;                // its title
    int sessionDay = 0;                  // its day number (sess_day)
    qint64 sessionPtr = 0;               // its sess_ptr
    int sortOrder = 0;                   // 0 Best to Worst, 1 Worst to Best, 2 Alphabetical, 3 Competitor #
    int entriesChoice = 0;               // 0 All entries, 1 Entries minus scr, 2 Scratches only
    bool ignorePerformanceList = false;  // "Ignore PerfList"
    QString topHowMany;                  // the "Top How Many :" box as typed
    qint64 teamNo = 0;                   // the team chosen in the team box; 0 for all teams
    QString teamText;                    // the team box's text
    bool compactLayout = false;          // the form shows its small layout
};

// Indexes of the preference boxes that these outputs read.
namespace pref {
inline constexpr int Records = 0;
inline constexpr int MarkStandards = 1;
inline constexpr int EntryQualifyingMark = 2;
inline constexpr int EventComments = 3;
inline constexpr int EntryMarks = 4;
inline constexpr int LineForResults = 5;
inline constexpr int CompetitorNo = 6;
inline constexpr int NoEntryEvents = 7;
inline constexpr int EventStartTime = 8;
inline constexpr int EntryStatus = 9;
inline constexpr int AlternateEventNumbers = 10;
inline constexpr int AdvancementFormula = 11;
inline constexpr int PriorRoundResults = 12;
inline constexpr int RoundOneAlternates = 13;
inline constexpr int EmptyLanes = 14;
inline constexpr int ShowRanks = 15;
inline constexpr int MultiAgeSplit = 16;
inline constexpr int SignatureLine = 17;
inline constexpr int NextRoundAlternates = 18;
inline constexpr int RegionSplit = 19;
inline constexpr int TeamSplit = 20;
} // namespace pref

// The report title: the kind's phrase, and for kinds other than T with a single session chosen,
// " - " and the session's title.
QString GetMeetProgTitle(const MeetProgramOptions& options, const MainLanguageLabels& labels);

// The template file name for the kind and options ("zorvheatsheet2col"...), empty for a flat HTML
// meet program or performance list. Whether the file exists is not looked at here.
QString ChooseMeetProgTemplate(const MeetProgramOptions& options, bool showHometownAndTeam, bool randomSelect,
                               int paperSize);

// Fills the parameters row (common header and the meet-program options), then empties heatsheet,
// evtcomm, records, timestds and qualtime. False after "Problem entering report parameters !"
// with the tables untouched; database errors are thrown.
bool WriteMeetProgParameters(db::Database& reports, const MeetProgramOptions& options, int fontSize,
                             const QString& title, int columnCount, bool recordWindReadings,
                             const ReportHeaderSettings& header, const MainLanguageLabels& labels, ui::Prompt& prompt);

// The heatsheet row that stands for an event round without entries.
struct NoEntriesRow {
    double heatSeq = 0;
    float lookAhead = 0; // the heading's height; the row adds its own line
    qint64 eventPtr = 0; // the round's running number in the run
    qint64 multiPtr = 0;
    QString eventNumLtr;
    QString trkField;
    QString indRel;
    QString eventName;
    float eventDist = 0;
    QString roundLtr;
    int rounds = 1;
};
void WriteNoEntriesRow(db::Database& reports, const NoEntriesRow& row);

// The headings of the seed and result columns over a heat (`round` P, Q, S or F; `rounds` 1 to
// 4; `trkField` T, F or M), right-aligned in `width`.
QString SetSeedColumnHeading(const QString& round, int rounds, const QString& trkField, bool entryMarks, int width,
                             const MainLanguageLabels& labels);
QString SetResultColumnHeading(const QString& round, int rounds, const QString& trkField, bool lineForResults,
                               bool showActualMark, int width, const MainLanguageLabels& labels);

// A relay's names on a lap-counter sheet, from its team's number and the letter its heat-sheet
// row shows (blank for relay A of a meet that leaves that letter out).
using LapSheetRelayNames = std::function<RelayRowNames(qint64 teamNo, const QString& letter)>;

// Turns the heatsheet rows (in heat_seq order) into laptimer rows: one sheet per up to
// `perSheet` athletes of one heat, every heat on a fresh sheet, a later heat without a named row
// left out; a relay is named by `relayNames`, when given, so that its letter shows. False after
// "Error in creating Lap Counter Sheet: "; sheets stored before stay. A size outside 1 to 4 is
// refused with LapSheetSizeMessage() before anything is written.
bool WriteLapCounterRows(db::Database& reports, int perSheet, ui::Prompt& prompt,
                         const LapSheetRelayNames& relayNames = {});

// Why lap-counter sheets are refused without a sheet size of 1 to 4.
QString LapSheetSizeMessage();

} // namespace velmora::reports
