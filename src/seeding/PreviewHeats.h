#pragma once

#include "common/HeatArray.h"

#include <QString>
#include <QStringList>

namespace velmora::common {
struct SystemFormats;
}

namespace velmora::seeding {

// Whole heats of the preview's heat array, kept in key order with column 0 the position. A
// wind list, when the preview keeps one, holds one reading per heat from index 0 (heat 1).

// The heat of the last row; 0 for no rows.
int PreviewHeatCount(const common::HeatArray& heats);

// Appends an empty heat after the last with one row per lane of `lanes` (the event's lane order);
// a kept wind list gets "-0.0" for it.
void AddPreviewHeat(common::HeatArray& heats, const QStringList& lanes, bool withResults, QStringList* wind = nullptr);

// The heats in which no lane holds an athlete or relay, ascending.
QList<int> EmptyPreviewHeats(const common::HeatArray& heats);
// Why empty heats cannot be deleted now; empty when they can.
QString DeleteEmptyHeatsRefusal(const common::HeatArray& heats, bool eligibleListShown);
QString DeleteEmptyHeatsQuestion();
// Removes every empty heat and numbers the others from 1 up without gaps; a kept wind list loses
// the readings of the removed heats, so each reading stays with its heat.
void DeleteEmptyPreviewHeats(common::HeatArray& heats, QStringList* wind = nullptr);

// Why two heats typed into the Switch Heats dialog are refused; empty when they are taken.
QString SwitchHeatsRefusal(const QString& first, const QString& second, int lastHeat);
// Exchanges the occupants of heats `one` and `two` lane by lane: a lane that only one of them has
// stays where it is. A kept wind list exchanges the two readings.
void SwitchPreviewHeats(common::HeatArray& heats, int one, int two, QStringList* wind = nullptr);

// Team-mates seeded into one heat are parted: the weaker of the two changes places with the
// nearest occupant further down the seed order (track: in a second pass, further up) of another
// team in another heat, when neither then meets its own team there. Heats and lanes stay; whole
// occupants move. False when nothing was exchanged. Column 18 is left holding the seed-order keys
// ("000012.34"; "0" for a track row without a mark).
bool SplitTeamsAcrossHeats(common::HeatArray& heats, const QString& trkField, const common::SystemFormats& formats);
QString TeamSplitRefusal(const common::HeatArray& heats);

} // namespace velmora::seeding
