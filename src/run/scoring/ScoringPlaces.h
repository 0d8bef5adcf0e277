#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/PointsByPlace.h"
#include "common/SystemFormats.h"

#include <QString>

#include <functional>

namespace velmora::db {
class Database;
}

namespace velmora::run::scoring {

// The PointsList: the Score command's working table for one run, one row per row of the final's
// round array (rows from 1), columns 0 to 6.
namespace PointsColumn {
enum : int {
    HeatRow = 0,  // the round-array row the entry stands on
    Place = 1,    // scoring place; "9999" none
    PlaceKey = 2, // general pass: the final place padded to 5, "99999" when the entry may not score
    Points = 3,   // the points, as the text of a number in the separator in use
    Group = 4,    // award group number
    GroupKey = 5, // general pass: group padded to 3, then a 5-digit place
    Sex = 6,      // the letter that picks the women's or the men's points tables
};
}

// What the scoring-place passes and the points step know of the event and the meet.
struct ScoringFacts {
    QString indRel = QStringLiteral("I");
    QString eventGender = QStringLiteral("M");
    bool multiAge = false;
    int divNo = 0;
    int rounds = 1;
    bool slowToFast = false;          // Preheat_order "B": the fastest heat is the last one
    common::GridArray groups;         // the MultiAgeGroupArray, rows from 1
    common::MeetSettingsRecord settings;
    common::SystemFormats formats;

    bool divisionGroups() const { return settings.Meet_meettype == 3 || settings.Meet_meettype == 4; }
    bool relay() const { return indRel == QLatin1String("R"); }
    // The points column of the whole run: the event's division in a meet with divisions by
    // event that scores each division apart, else 0.
    int pointsDivision() const
    {
        return settings.Meet_meettype == 2 && settings.diffpts_eachdivision ? divNo : 0;
    }
};

// One empty row per round-array row.
common::GridArray NewPointsList(const common::HeatArray& rows);

enum class ScoringPass { FastestHeat, MultiRoundFinal, General };
// Which pass gives the scoring places of a final of `heats` heats.
ScoringPass ChooseScoringPass(const ScoringFacts& facts, int heats);

// An entry may score: has a result and a name, is neither disqualified, out by its status,
// an exhibition entry nor over its team's scorer limit, and is an A relay when only those score.
bool EligibleToScore(const common::HeatArray& rows, int r, const ScoringFacts& facts);

void BuildScoringPlaces(common::GridArray& points, const common::HeatArray& rows, const ScoringFacts& facts);
void BuildMultiRoundFinalPlaces(common::GridArray& points, const common::HeatArray& rows, const ScoringFacts& facts);

// The heat whose entries score when only the fastest heat does.
int FastestHeat(const common::HeatArray& rows, bool slowToFast);
// `teamOf` gives an athlete's team number (0 when unknown); relays carry theirs in the row.
using AthleteTeam = std::function<qint64(qint64 athNo)>;
void BuildFastestHeatPlaces(common::GridArray& points, common::HeatArray& rows, const ScoringFacts& facts,
                            const AthleteTeam& teamOf);
void ApplyFastestHeatScorerLimits(common::GridArray& points, common::HeatArray& rows, const ScoringFacts& facts,
                                  const AthleteTeam& teamOf);

// Turns the scoring places into points by award group; tied entries share the points of the
// places they cover, divided exactly.
void AssignPointsByPlace(common::GridArray& points, const ScoringFacts& facts, const common::PointsByPlaceTable& table);

// The text a points value is kept as (the separator in use, no trailing zeros).
QString PointsValueText(float points, const common::SystemFormats& formats);
// The number of a points text; 0 for a blank, empty or unreadable text.
float PointsTextValue(const QString& text, const common::SystemFormats& formats);

// Orders rows by a key, equal keys keeping their order, so that scoring the same round twice
// gives the same result.
void StableSortRows(common::GridArray& rows, const std::function<QString(int row)>& key);
void StableSortRowsByNumber(common::GridArray& rows, const std::function<double(int row)>& key);

} // namespace velmora::run::scoring
