#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace velmora::db {
class Database;
}
namespace velmora::ui {
class Prompt;
}

namespace velmora::purge {

// The three resets of File, Purge, by the letter the menu hands the screen.
enum class ResetKind {
    Results,           // "R": every round's results; the first round keeps its heats and lanes
    ResultsAndSeeding, // "E": the results and every heat and lane
    Scores,            // "S": points and points places only
};
std::optional<ResetKind> ResetKindOf(const QString& resetType);

// What a field of the round groups is, for the resets.
enum class ResetClass {
    Seeding,  // heat and lane (and the second pair beside them), the final's group: from seeding
    Advanced, // what a later round is given when it is seeded (its exhibition mark); a first
              // round's comes with the entry and stays
    Result,   // what results and placing write
    Score,    // what scoring writes
};

// A field of the round groups of Entry, Relay and Entrymulti, named by its suffix after the
// round's column prefix ("heat" is Pre_heat, Qtr_heat...); `un` puts "un" in front
// (unPre_heat); `finalOnly` fields exist in the final's group alone.
struct RoundResetField {
    const char* suffix;
    ResetClass cls;
    bool un = false;
    bool finalOnly = false;
};
const QList<RoundResetField>& RoundResetFields();

// Whether a reset clears a class of fields in the first round or a later one.
bool ResetClears(ResetKind kind, ResetClass cls, bool firstRound);

// The field names a reset clears for an event of `rounds` rounds (1 to 4, as the event's
// rounds run: F; P F; P S F; P Q S F), plus the fields of the row outside the rounds.
QStringList ResetFieldNames(ResetKind kind, int rounds);

// The status an event (or sub-event) of `rounds` rounds takes after the reset.
QString StatusAfterReset(ResetKind kind, const QString& status, int rounds);

// Resets the events by pointer, each with its rows of Entry or Relay, its sub-events and their
// rows, its attempts, winds and cross-country rows, all in one transaction. Returns how many
// events were reset; a failure throws db::Error and changes nothing.
int ResetEvents(db::Database& meet, ResetKind kind, const std::vector<qint64>& eventPtrs);

// The screen's OK: refuses an empty choice, asks, resets and says how many. A database failure
// is reported and leaves the meet as it was. Returns the number reset (-1 after a refusal, a
// "No" or a failure).
int ResetCommand(db::Database& meet, ResetKind kind, const std::vector<qint64>& eventPtrs, ui::Prompt& prompt);

// The screen's caption for the kind.
QString ResetCaption(ResetKind kind);

} // namespace velmora::purge
