#pragma once

#include "common/GridArray.h"
#include "interchange/EntriesExport.h"
#include "interchange/ExportWork.h"

#include <QString>
#include <QStringList>

namespace velmora::interchange {

// The rounds of a merge-results file for the round chosen (P, Q, S or F) of an event of
// `roundCount` rounds: the chosen round and every round before it, the final first when the
// final is chosen (F, P, Q, S). Quarter-finals belong to events of four rounds, semi-finals to
// events of three or more.
QStringList MergeRoundList(const QString& roundLetter, int roundCount);

// The columns of the Merge Results chooser's rows that the export reads (rows from 1).
namespace mergerow {
constexpr int Selected = 0;     // Boolean
constexpr int Round = 2;        // "P", "Q", "S" or "F"
constexpr int EventPtr = 5;
constexpr int RoundCount = 6;   // as text
constexpr int Kind = 7;         // "I" or "R"
constexpr int MultPtr = 10;     // the combined-event sub-event the row stands for; 0 for a whole event
constexpr int SubEventNo = 11;  // its number 1 to 10
} // namespace mergerow

// Writes the merge-results file of the selected rows into `work` (committed only when complete):
// `fileType` 4 (whole results), 9 (seeding) or 10 (partial results). For each selected row in
// order: an individual event's entries (C1, D1, E1, E2 and E5 of the rounds of the round list,
// E3 of combined-event sub-events), or a relay event's relays (C1, D1 of leg athletes not yet in
// the file, F1, F2, F3), then the event's H1 when it advances by heats and places. Athletes and
// teams are counted once. Throws errors::Error when a record cannot be built (a value too wide
// for its columns, a character outside the code page) or the file cannot be written; the work
// file is then left as it was.
EntriesExportResult WriteMergeResultsExport(const ExportMeet& meet, const common::GridArray& rows, int fileType,
                                            const ExportProducer& producer, ExportWorkFile& work,
                                            const ExportProgress& progress = {});

} // namespace velmora::interchange
