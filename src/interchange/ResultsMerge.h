#pragma once

#include "interchange/EntriesImport.h"

#include <QString>
#include <QStringList>

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// Whether a merge file's event (its status `source`) replaces the meet's event (status
// `target`): an unseeded meet event, one at an earlier round, or one seeded but not done in
// the file's round is replaced; a scored file event replaces all but a scored one; a file
// event at U (or any other code) replaces every one.
bool MergeReplacesEvent(const QString& source, const QString& target);

// The round (F, P, S or Q) whose heat and lane a "Merge Seeding" file clears in every entry of
// a replaced event, from the numeric value k of the file's status and the event's rounds;
// empty when it clears none.
QString MergeSeedingRoundToClear(int k, int rounds);

// Merges the results of a loaded and checked merge-results file (type 4, 9 or 10) of the same
// meet into the open meet, in one transaction: teams and athletes are found or added, each
// event of the file replaces the meet's or is kept by the two statuses, and the rows of a
// replaced event are stored round by round. Lines of events that are not replaced become
// exception rows. A failure (a database error, a field holding no number where one is read,
// an event whose lines come back after another event's) leaves the meet as it was and is
// thrown as errors::Error naming the line and its record code. `ran` is false when the meet
// check was declined or the event tables could not be built.
EntriesImportResult MergeInterchangeResults(const QStringList& lines, int fileType, database::MeetSession& session,
                                            const ImportProgress& progress = {});

} // namespace velmora::interchange
