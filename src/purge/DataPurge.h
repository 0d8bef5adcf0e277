#pragma once

#include <QString>

#include <functional>

namespace velmora::db {
class Database;
}
namespace velmora::ui {
class Prompt;
}

namespace velmora::purge {

// What File, Purge, Remove Data Selectively removes; any mix of the four.
struct PurgeChoice {
    bool entriesAndRelays = false; // every entry and relay with their legs, attempts, winds and
                                   // cross-country rows; the events go back to unseeded
    bool athletes = false;         // every athlete with his entries and legs
    bool teams = false;            // every team but Unattached, every team's athletes and relays
    bool events = false;           // every event with everything that hangs on it

    bool any() const { return entriesAndRelays || athletes || teams || events; }
};

// Rows the purge removed, counted inside its transaction.
struct PurgeCounts {
    int entries = 0;
    int relays = 0;
    int relayLegs = 0;
    int athletes = 0;
    int teams = 0;
    int events = 0;
};

// Removes what the choice names in one transaction, through the cascades that delete one
// athlete, one team and one event, so no row is left pointing at a removed one. A failure
// throws db::Error and leaves the meet as it was.
PurgeCounts PurgeData(db::Database& meet, const PurgeChoice& choice);

// The lines of the message shown after a purge.
QString PurgeCountsText(const PurgeCounts& counts);

enum class PurgeOutcome { NothingTicked, Declined, BackupFailed, Purged, Failed };

// What the purge asks of the program around it; either may be empty.
struct PurgeHooks {
    // Makes a backup of the meet (File, Backup) and answers whether it was written and the
    // meet is open again. Empty: no backup is offered.
    std::function<bool()> backup;
    // Closes the other screens, which would show rows no longer there.
    std::function<void()> closeOtherScreens;
};

// The command behind the screen's Purge button: refuses an empty choice, asks before removing,
// offers a backup first (a failed backup stops the purge with nothing removed), closes the
// other screens, purges and shows what went. A database failure is reported and leaves the
// meet as it was.
PurgeOutcome PurgeCommand(db::Database& meet, const PurgeChoice& choice, ui::Prompt& prompt, const PurgeHooks& hooks,
                          PurgeCounts* counts = nullptr);

} // namespace velmora::purge
