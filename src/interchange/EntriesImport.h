#pragma once

#include "common/GridArray.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// The answers of the import options dialog, or the fixed values a command passes instead.
struct ImportOptions {
    bool IncludeNTs = false;
    bool EnforceQualTimes = false;
    bool UpdateTimesOnly = false;
    bool ReplaceCompNo = false;
    bool MatchEventNumbers = false;
    bool MatchDivNumber = false;
    bool AllSameDivision = false;
    int DivNo = 0;
    bool MatchAthNameAndTeam = true;
    bool MatchTeamAbbrandTeamName = true;
    // A download of the online-entry service rather than a file: a team line fills only the
    // short name, the coaches and the alternate abbreviation; a relay's event is found by its
    // sex as read for matching (W and G as F, B as M) in every step; an entry line whose event
    // is not found names it in the measure of the last event found; a birth date whose month
    // or day is no number refuses the download.
    bool OnlineDownload = false;
};

// What an import has taken so far.
struct ImportCounts {
    int teams = 0;
    int athletes = 0;
    int entries = 0;
    int relays = 0;
    int relayNames = 0;
    int exceptions = 0;
    // Athletes whose team line was not taken (it had no name) or who came before any team line:
    // `unattached` of the athletes counted were stored under the meet's Unattached team;
    // `withoutTeam` were not stored, only listed, the meet having no Unattached team.
    int unattached = 0;
    int withoutTeam = 0;
};

// The athletes' count as the counts window shows it: with how many of them went to Unattached,
// or how many were not stored for want of a team.
QString AthletesCountText(const ImportCounts& c);

// Every record the counts hold: the imports that count each record they read, found or added.
inline int CountedRecords(const ImportCounts& c)
{
    return c.teams + c.athletes + c.entries + c.relays + c.relayNames + c.exceptions;
}

// The import's view of the counts dialog: shown now and then while the pass runs (about every
// tenth of a second, so the window stays alive), and once more when it has finished.
using ImportProgress = std::function<void(const ImportCounts& counts, float elapsedSeconds, bool finished)>;

struct EntriesImportResult {
    bool ran = false;           // false: the meet check or the event tables stopped it
    bool hadExceptions = false; // at least one row in `exceptions`
    // The ImportExceptionList: rows 1 to the count, columns 0 athlete or relay, 1 team or
    // event, 2 note.
    common::GridArray exceptions;
    ImportCounts counts;
    // The lines read as a record (a team, athlete, entry, relay or result found, added or listed
    // as an exception). None: the file held nothing this import reads, which is said.
    int recordsTaken = 0;
    // What the import tells once it has finished, before its exceptions.
    QStringList notes;
};

// The lines' state that team and athlete lines leave for the lines after them.
struct ImportInputs {
    QStringList lines;        // as the loader gives them: line 0 the header, the rest 122 wide
    int fileType = 1;         // 1, 2, 6, 12, or 3 for a rosters import whatever the file says
    ImportOptions options;
    // The meet's qualifying tags (the QualifyingTagArray), read by the caller; used only when
    // EnforceQualTimes is set.
    common::GridArray qualifyingTags;
    bool qualifyingTagsLoaded = false;
    // Called once the event tables are built, before the first line is read.
    std::function<void()> beforeLines;
};

// The meet check of merge files (types 1, 4, 9, 10): the first B1 line must name the open meet
// and its first day, else the user is asked whether to go on. Other types pass at once. A file
// with no B1 line is refused with NoMeetLineMessage().
bool CheckMeetNameAndDate(const QStringList& lines, int fileType, database::MeetSession& session);
// Whether the file has a meet line (B1), and what is said when a merge file has none.
bool NamesAMeet(const QStringList& lines);
QString NoMeetLineMessage();

// Imports the teams, athletes, entries and relays of a loaded and checked interchange file
// into the open meet, in one transaction: a failure (a database error, a field that holds no
// number where a number is read) leaves the meet as it was and is thrown as errors::Error
// whose text names the line and its record code.
EntriesImportResult ImportInterchangeEntries(const ImportInputs& inputs, database::MeetSession& session,
                                             const ImportProgress& progress = {});

// What an import says at its end of lines that are no record at all (garbage among the records):
// how many it skipped, the first of them, and what it took from the file (teams and athletes,
// and entries and relays unless it imports rosters only).
QString SkippedLinesNote(int skipped, int firstSkipped, const ImportCounts& counts, bool rostersOnly);

// A free abbreviation for a new team in an abbreviation conflict, built from the file's.
QString ProposeTeamAbbreviation(const QString& abbreviation, database::MeetSession& session);

} // namespace velmora::interchange
