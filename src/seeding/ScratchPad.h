#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::common {
class MeetServices;
struct SystemFormats;
}
namespace velmora::database {
class MeetSession;
}
namespace velmora::ui {
class Messages;
}

namespace velmora::seeding {

// The pad's array: rows 1..n, one per entry or relay team; columns 0..25 (0..26 on the
// declaration pad). The pad edits the caller's array in place.
namespace padcol {
enum : int {
    Row = 0,         // "1".."n" in display order
    EventPtr = 1,
    EventNumber = 2,
    IndRel = 3,      // "I" or "R"
    Title = 4,
    Round = 5,
    Mark = 6,        // Boolean (scratch, copy, break); declaration letter on the declaration pad
    Alternate = 7,   // Boolean
    Exhibition = 8,  // Boolean
    Status = 9,      // kept for the caller
    Number = 10,     // athlete number, or relay number
    CompNo = 11,
    RegNo = 12,
    Name = 13,
    AgeText = 14,
    TeamAbbr = 15,   // relay letter for relays
    TeamName = 16,
    SeedShown = 17,
    AddedSeed = 18,  // the typed seed value of a row added on the pad
    AddedCourse = 19, // its course letter, "h" last for a hand time
    TeamShort = 20,
    NameKey = 21,
    MarkKey = 22,
    TeamKey = 23,
    AthStat = 24,    // "X" an exhibition athlete
    Place = 25,
    Note = 26,       // declaration pad only
    Last = 25,
    LastDeclaration = 26,
};
} // namespace padcol

// --- sort keys, one builder for every pad -----------------------------------------------

// Last name and first name each left-aligned in 20, then the initial, all in capitals.
QString PadNameKey(const QString& lastName, const QString& firstName, const QString& initial);
// A relay's team name in 30, in capitals.
QString PadRelayNameKey(const QString& teamName);
// The mark key from a seed mark text (decimals in the separator in use): a track mark to three
// decimals, any other mark as 99999 less it to two, so a better mark sorts first; zero-padded to
// 8 characters behind " ", or "Z" when that number is 0 (a track entry with no mark), which
// sorts it last. " 0065.200" for 65.20 on the track, "Z0000.000" for none; a field entry with
// no mark gets " 99999.00", which already sorts after every mark.
QString PadMarkKey(const QString& markText, const QString& trkField, const common::SystemFormats& formats);
// The same from a mark value.
QString PadMarkKey(float mark, const QString& trkField, const common::SystemFormats& formats);
// An individual's team part is the abbreviation in 4; a relay's the team name in 30, in capitals.
QString PadTeamKey(const QString& teamPart, bool relay, const QString& markKey);

// --- sorting ---------------------------------------------------------------------------

// The key column of a sort kind: "T" the mark key, "B" the team key, anything else the name key.
int PadSortColumn(const QString& sortKind);
// Sorts the rows ascending by the kind's key column (the pad builders' order).
void SortPadRows(common::GridArray& pad, const QString& sortKind);
// Writes "1".."n" into column 0 in the array's order.
void NumberPadRows(common::GridArray& pad);
// A sort button: the pad's kind and PadSortOrder become `kind`, the rows are sorted and
// numbered again. The marks travel with their rows.
void SortPad(common::GridArray& pad, const QString& kind, QString& padKind, QString& padSortOrder);

// --- Clear and Scratch Back ----------------------------------------------------------------

// Column 6 of every row becomes False.
void ClearPadMarks(common::GridArray& pad);

// The rank Scratch Back proposes: three times the meet's lanes, or the row count when that is
// not more; 0 on the copy pad.
int ScratchBackProposal(const QString& padType, int rows, int meetLanes);
// " is not a valid place to start !" behind k + 1 when that is beyond the last row; empty otherwise.
QString ScratchBackRefusal(int keep, int rows);
// The question before the marks are set.
QString ScratchBackQuestion(const QString& padType, int keep, int alternates);
// Keeps the first `keep` unmarked rows in seed-mark order, makes the next `alternates` of them
// alternates and marks every one after: rows marked already take no rank and no mark is ever
// cleared. A pad not in seed-mark order is sorted by it first (padKind becomes "T").
void ApplyScratchBack(common::GridArray& pad, int keep, int alternates, QString& padKind);

// --- late entries --------------------------------------------------------------------------

// Why entries cannot be added to this round; empty when they can.
QString AddEntriesRefusal(bool relay, const QString& roundLetter, int rounds);
// The pad's own rows as the Add Entries dialog takes them: competitor number and athlete number.
common::GridArray AddEntriesOldList(const common::GridArray& pad);

// What a late entry needs to know of the pad.
struct PadEventValues {
    QString trkField = QStringLiteral("T"); // "T", "F" or "M"
    QString seedMeas;                       // Seed_Meas
    QString kindCode;                       // Event_stroke
    float distance = 0;
};
// Seed_Meas, Event_stroke and Event_dist of the event (blank and 0 when it is gone).
PadEventValues ReadPadEventValues(database::MeetSession& session, qint64 eventPtr, const QString& trkField);

// Appends one row per entry of `added` (rows 1..m: 1 the athlete number, 6 the unit letter of
// the typed mark, 7 True for a hand time, 8 the typed value, "0" for none). A placeholder row
// (athlete number "0") is replaced by the first of them. An athlete no longer in the roster is
// left out and named in `messages`. Then the pad is sorted by name (kind "A") or else by mark
// and numbered again. Returns the rows added.
int AddPadEntries(database::MeetSession& session, common::GridArray& pad, const common::GridArray& added,
                  const PadEventValues& event, const QString& padKind, ui::Messages& messages);

// --- the declaration pad -----------------------------------------------------------------

// The one round of the seeding menu's list chosen for a pad (declaration or scratch pad): use it
// wherever a pad command is handed the round it works on.
struct PadRound {
    qint64 eventPtr = 0;
    QString eventNumber;
    QString title;
    QString roundLetter;
    int rounds = 1;
    bool relay = false;
    QString roundName; // the round's label: l_preliminaries, l_quarterfinals, l_semifinals or l_finals
};

// The declaration pad takes only first rounds, so its round name is l_preliminaries or l_finals.
using DeclarationRound = PadRound;

enum class DeclarationCheck { Ok, NoneSelected, SeveralSelected, MultiEvent, NotFirstRound };
// Checks the list's selection; on Ok `round` is filled from the selected row.
DeclarationCheck CheckDeclarationSelection(const common::GridArray& list, const common::MeetServices& services,
                                           DeclarationRound& round);
// The message of a refusal.
QString DeclarationRefusal(DeclarationCheck check);

// Loads the round's entries (or relay teams) into a new declaration pad sorted by
// padSortOrder; an individual round of no entries gets the "No entries" row. False when a relay
// round has no teams ("No relay entries found !" in messages) or the rows cannot be read.
bool BuildDeclarationPad(database::MeetSession& session, const DeclarationRound& round, const QString& padSortOrder,
                         common::GridArray& pad, ui::Messages& messages);

// Stores the pad's declarations in one transaction, reading each row afresh: "S" also scratches,
// "D" and "A" unscratch, anything else stores " " and leaves the scratch. A row added on the pad
// gets its Entry (with its typed seed) when its athlete still exists; a relay row whose team
// has gone meanwhile is skipped and named. A failure stores nothing and is reported. Returns the
// rows written, or -1 on a failure. With `shown` (the pad as it was built) each row goes in only
// over what it showed, as the meet holds it inside the write: a row left as it was where another
// computer declared otherwise meanwhile keeps theirs; one changed here too keeps theirs as well,
// named in `messages` once; an entry the pad showed and another computer took out is not put
// back, and is named.
int StoreDeclarations(database::MeetSession& session, const DeclarationRound& round, const common::GridArray& pad,
                      bool entriesWereAdded, ui::Messages& messages, const common::GridArray* shown = nullptr);

// --- the Scratch Pad command ---------------------------------------------------------------

using ScratchPadRound = PadRound;

enum class ScratchPadCheck { Ok, NoneSelected, SeveralSelected, MultiEvent, Completed };
// Checks the list's selection; on Ok `round` is filled from the selected row. A round whose event
// status says it is done (or an event without a status) counts as completed.
ScratchPadCheck CheckScratchPadSelection(const common::GridArray& list, const common::MeetServices& services,
                                         ScratchPadRound& round);
QString ScratchPadRefusal(ScratchPadCheck check);

// The round letter whose results a later round is seeded from; empty for a first round.
QString PreviousRoundLetter(const QString& roundLetter, int rounds);

// Loads the round's entries (or relay teams) into a scratch pad sorted by padSortOrder: on a
// later round only those with a mark from the round before and not disqualified there. An
// individual first round of no entries gets the "No entries" row. False, with the reason in
// `messages`, when a relay round has no teams or a later round nobody to list. `trkField` is the
// event's ("T" when unknown).
bool BuildScratchPad(database::MeetSession& session, const ScratchPadRound& round, const QString& padSortOrder,
                     common::GridArray& pad, QString& trkField, ui::Messages& messages);

// Stores the kept pad in one transaction, each row read afresh: alternates, scratches (Scr_stat on
// the first round, "Z" in the round before's status otherwise), the special status on the first
// round and the round's exhibition flag. A row added on the pad becomes an Entry with its typed
// seed; an entry or relay taken out meanwhile is not added again and is named in `messages`. A
// failure stores nothing and is reported. Returns the rows written, or -1 on a failure. With
// `shown` (the pad as it was built) each row's marks go in only over what it showed, as the
// meet holds them inside the write: another computer's marks stand, named once in `messages`
// where they were changed here too.
int StoreScratchPad(database::MeetSession& session, const ScratchPadRound& round, const common::GridArray& pad,
                    bool entriesWereAdded, ui::Messages& messages, const common::GridArray* shown = nullptr);

// --- Copy Entries -------------------------------------------------------------------------

// The copy pad's rows of every entry (or relay team) of the source event, sorted by
// padSortOrder. False when the source has gone ("Cannot find source event in database !") or has
// no entries ("No entries found in source event !"), with the message in `messages`. `rounds`,
// `trkField` and `roundLabel` answer what the pad needs to know of the source.
bool CopyEntriesArray(database::MeetSession& session, qint64 sourceEvtPtr, const QString& padSortOrder,
                      common::GridArray& pad, int& rounds, QString& trkField, QString& roundLabel,
                      ui::Messages& messages);

} // namespace velmora::seeding
