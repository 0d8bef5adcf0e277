#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SortKeys.h"

#include <QString>

namespace velmora::common {

// The heats or flights of one event round in memory: a grid array with rows from 1 and one
// row per athlete or relay team holding a heat in the round. Every screen and report that
// runs, previews or prints a round reads and writes its cells by these column numbers.
// The full form has columns 0 to 46; the short form 0 to 22 and no result columns.
// A single blank " " in a cell means "none".
using HeatArray = GridArray;

namespace HeatColumn {
enum : int {
    Mark = 0,          // " " as loaded; a working cell of the screens
    EventPtr = 1,      // the event's (for a sub-event, the combined event's) pointer as text
    EventNumber = 2,   // the number and letter as the event list shows them
    IndRel = 3,        // "I" or "R"
    Title = 4,
    Round = 5,         // "F", "P", "S" or "Q"
    Heat = 6,
    Lane = 7,
    RoundLabel = 8,    // the round's printed name, or division and age-group words
    TeamNo = 9,        // " ", or the team number when the caller asks for it
    Competitor = 10,   // Ath_no, or Team_no for a relay
    CompNo = 11,       // competitor number; "0" for a relay
    RegNo = 12,
    Name = 13,         // display name, 44 wide as loaded; the team name for a relay
    AgeText = 14,
    TeamAbbr = 15,     // team abbreviation, or the relay letter
    TeamName = 16,
    SeedShown = 17,    // seed mark for display
    SeedText = 18,     // seed mark as a plain number text
    Spare = 19,
    TeamShort = 20,
    SortKey = 21,      // heat and lane: HeatSortKey
    RelayNo = 22,
    // full form only
    Wind = 23,
    ResultShown = 24,
    Disqualified = 25, // Boolean
    Exhibition = 26,   // Boolean
    Result = 27,       // the round's time or mark as plain text; "0" when none
    Status = 28,
    DivisionGroup = 29,
    AgeGroup = 30,
    Points = 31,
    AgeGradeShown = 32,
    Percent = 33,
    HeatPlaceShown = 34,
    PlaceShown = 35,
    JudgesPlace = 36,
    EventPointsShown = 37,
    EventPoints = 38,
    JudgesEventPoints = 39,
    Place = 40,
    PointsPlace = 41,
    JudgesHeatPlace = 42,
    HeatPlace = 43,
    Award = 44,
    Hand = 45,         // Boolean
    Note = 46,         // the round's note on the result (Pre_note…), " " for none
};
} // namespace HeatColumn

constexpr int HeatArrayLastColumn = 46;
constexpr int HeatArrayShortLastColumn = 22;

// The whole number a cell starts with, leading blanks skipped; 0 when it starts with none.
// Numbers and Booleans read as their value.
qint64 leadingNumber(const QVariant& cell);

// The long (40) and short (26) team texts of an athlete row with the meet's home-town rules:
// the home town instead of the team, or after it, then the country when shown. Texts of an
// athlete without a home town stay as they are.
void ApplyHomeTown(QString& name, QString& shortName, const QString& homeTown, const QString& country,
                   const MeetSettingsRecord& settings);

} // namespace velmora::common
