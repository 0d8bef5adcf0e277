#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"

#include <QString>
#include <QStringList>

#include <functional>

class QRandomGenerator;

namespace velmora::database {
class MeetSession;
}

namespace velmora::seeding {

// --- edits of the preview's heat array ---------------------------------------------------
// While the preview is open the rows stay in key order (column 21) and column 0 holds each
// row's position 1..n.

// Writes each row's position into column 0.
void NumberPreviewRows(common::HeatArray& heats);

// A scratch list as the preview starts it: one row whose two cells are " ".
common::GridArray NewScratchList();

// "Event " + number, title and round label of row 1.
QString PreviewGridCaption(const common::HeatArray& heats);

enum class RowEdit { Refused, Unchanged, Swapped };
// Row `row`'s Row cell was typed over with `typed`: the row changes places (heat, lane, key)
// with the row of that position and the rows are sorted by key again, so the edited row ends
// up at the position typed. A text that is not a whole number from 1 to n is refused with
// `refusal` set to the message for the user.
RowEdit ApplyRowNumberEdit(common::HeatArray& heats, int row, const QString& typed, QString* refusal = nullptr);

// Exchanges the places (heat, lane, key and position) of rows `a` and `b` and sorts the rows by
// key again; everything else goes with its occupant.
void SwapPreviewRows(common::HeatArray& heats, int a, int b);

// Blanks every cell of `row` that belongs to its occupant (team, numbers, names, seed, relay
// number and results); heat, lane, key and position stay.
void ClearPreviewOccupant(common::HeatArray& heats, int row);

// The question asked before a scratch: "Scratch Smith, John from heat 2, Lane 5 ?"; a relay is
// named with its letter: "Central 'B'".
QString ScratchQuestion(const common::HeatArray& heats, int row, const QString& kind);

// Takes the occupant of `row` out of the round: its athlete (kind "I") or its team and letter
// (kind "R") is appended to the scratch list, and every cell that belongs to the occupant
// (team, competitor, names, seed, relay number and results) is cleared, so the lane stays as an
// empty lane that carries nothing of its old occupant. Nothing happens to an empty lane.
bool ScratchGridEntry(common::HeatArray& heats, int row, const QString& kind, common::GridArray& athleteScr,
                      common::GridArray& relayScr);

// --- status of a round after an accepted preview ------------------------------------------

// The round's position among the event's rounds: P first, F last, Q second of four, S the one
// before the final.
int RoundPosition(const QString& roundLetter, int rounds);

struct PreviewStatus {
    bool changed = false;
    QString eventStatus; // Event_stat
    QString marker;      // "N" or "S"
    QString text;        // "Un-Seeded" or "Seeded"
};
// What an accepted preview from the Preview button makes of the round's status, given the
// status code before and the highest heat left.
PreviewStatus PreviewStatusAfter(const QString& roundLetter, int rounds, const QString& eventStatus, int heats);

// --- the seeding menu's round preview ----------------------------------------------------

// What the dialog is told about the round besides its heat array.
struct SeedPreviewInput {
    bool unSeeded = false;
    QStringList lanes; // the lane of seeding position k at index k - 1
    bool multiAge = false;
    int numRnds = 1;
    int divNo = 0;
    bool needResults = false;
    QString trkField = QStringLiteral("T");
    QString evName; // the event kind code
};

// What the dialog hands back; the heat array itself is edited in place.
struct SeedPreviewResult {
    bool acceptChanges = false;
    common::GridArray athleteScr;
    common::GridArray relayScr;
};

// What the dialog's Accept stores while it is still open: the heat array as adjusted and the
// scratch lists it hands over; false when the write was refused (and said).
using StoreSeedPreview = std::function<bool(const SeedPreviewResult& kept)>;
using ShowSeedPreview = std::function<SeedPreviewResult(common::HeatArray& heats, const SeedPreviewInput& input,
                                                        const StoreSeedPreview& store)>;

// What is said when the adjusted heats could not be stored: `failure` is what the write met (a
// refused write is said with the command named), empty when it is not known.
QString HeatsNotSavedText(const QString& failure);

// Previews round `row` of the seeding menu's list: takes the event's (or sub-event's) lock in
// multi-user mode, loads the round with a blank row for each open lane, shows it and, when the
// user keeps changes, stores heats, lanes, scratches and (from the Preview button) the round's
// status in one transaction while the dialog is open, then brings the list row up to date. The lock is freed on every
// way out when this preview took it. True when something was stored.
bool PreviewEventRound(database::MeetSession& session, common::GridArray& list, int row, bool fromPreviewButton,
                       common::GridArray& multiAgeGroups, const ShowSeedPreview& show, QRandomGenerator& random);

// The break-point pad's rows from Start Seeding's ordered entry list.
bool BuildSeedPreviewArray(common::GridArray& pad, const common::GridArray& entryList, const QString& kind,
                           const QString& eventNumber, const QString& title);

} // namespace velmora::seeding
