#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::common {

// The meet's points for places 1 to 30, individual and relay, for women and men: four arrays
// with rows 1 to 30 (the place) and columns 0 to D (the division number; D is 0 unless points
// differ by division in a meet with divisions). Each cell holds the points as text. When points
// do not differ by sex the women's arrays hold the men's points.
struct PointsByPlaceTable {
    GridArray individualWomen;
    GridArray relayWomen;
    GridArray individualMen;
    GridArray relayMen;
};

// Reads the Scoring table into the four arrays, every cell first set to "0". False after the
// message "Unable to set-up scoring points table ! " when the table is empty or cannot be read;
// the arrays then keep what was written.
bool LoadScoringPoints(PointsByPlaceTable& table, db::Database& meet, const MeetServices& services,
                       ui::Prompt& prompt);

// The points of a place: relay points for kind "R", individual points otherwise; women's points
// for sex "F", men's for any other sex (a mixed relay scores as men). 0 for a place outside 1 to
// 30, a division outside the loaded columns and an empty cell.
float PointsForPlace(const QString& kind, const QString& sex, int place, int division,
                     const PointsByPlaceTable& table);

} // namespace velmora::common
