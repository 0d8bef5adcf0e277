#pragma once

#include "common/GridArray.h"

#include <QString>

#include <array>

namespace velmora::db {
class Database;
}

namespace velmora::seeding {

// The seeding menu's three options, "-1" checked and "0" unchecked: 0 "Prompt if a Re-Seed",
// 1 "Preview each Event", 2 "Ask Questions".
using SeedMenuOptions = std::array<QString, 3>;

// zorvseedmenu.mem in the program folder.
QString seedMenuOptionsPath(const QString& programFolder);
// Reads the options; a missing file gives all three checked and is written at once. Lines are
// trimmed; missing lines keep "-1", lines after the third are ignored. False with a reason
// when the file cannot be read or written.
bool readSeedMenuOptions(const QString& path, SeedMenuOptions& options, QString* error = nullptr);
bool writeSeedMenuOptions(const QString& path, const SeedMenuOptions& options, QString* error = nullptr);
// Checked unless exactly "0".
inline bool optionChecked(const QString& value) { return value != QLatin1String("0"); }

// Where the menu goes on a screen, all in twips.
struct SeedMenuGeometry {
    bool narrow = false; // NarrowLayout
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int sessionBandHeight = 0;
};
SeedMenuGeometry seedMenuGeometry(int screenWidth, int screenHeight);

// What a click on the round list did.
struct SeedClick {
    enum Kind { Nothing, Range, Toggled, ManualSwitched };
    Kind kind = Nothing;
    int currentColumn = 10; // where the grid's current cell goes after the redraw
    bool autoSeed = true;   // the value to store, for ManualSwitched
};

// The click handling of the round list over SeedRoundArray: `shiftHeld` is the Shift key's
// state at the click itself.
SeedClick clickSeedRound(common::GridArray& list, int row, int column, bool shiftHeld);
// A round's marks for seeding (Seed) and for Preview and Adjust (Selected), set or cleared together.
void markRound(common::GridArray& list, int row, bool on);
// What Select All does to one row: an automatic round that is not done is marked, a round
// seeded by hand unmarked.
void markForSelectAll(common::GridArray& list, int row);
// Select All over the whole list; the placeholder row of an empty list is never marked.
void selectAllRounds(common::GridArray& list);

// Stores Auto_seed of the row's event or sub-event, reading the row by its key at the moment
// of writing. Nothing is stored when the row no longer exists. Database failures throw.
void storeAutoSeed(db::Database& meet, const common::GridArray& list, int row, bool autoSeed);

// Which row Preview or Adjust takes.
struct PreviewChoice {
    enum Kind { NoneChosen, SeveralChosen, MultiHeader, Row };
    Kind kind = NoneChosen;
    int row = 0;
};
PreviewChoice previewChoice(const common::GridArray& list);
// Why the round of a row can be neither chosen for seeding nor for Preview or Adjust, as an
// official is told who points at it: a done or scored round has its results. Empty when the
// row's round can be chosen (or the row is the placeholder or outside the list).
QString unchoosableRoundMessage(const common::GridArray& list, int row);
// The refusal of a combined event's header row.
QString multiHeaderMessage(const QString& title);

} // namespace velmora::seeding
