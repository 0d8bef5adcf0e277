#pragma once

#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "common/MeetServices.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::db {
class Database;
class Row;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::common {
class AgeGradeTables;
}

namespace velmora::run {

struct OpenRound;

// The four keys a row without a valid result sorts by: after every real result, in a fixed
// order (track ascending, field descending). Written with the separator in use.
struct StatusKeys {
    QString dq;
    QString belowStandard;
    QString exhibition;
    QString noResult;
};
StatusKeys StatusSortKey(const QString& trkField, const common::SystemFormats& formats);

// The 9-character key of a result text: three decimals in the separator in use, padded on the
// left with "0" ("10.5" gives "00010.500"). A longer fraction is not cut.
QString MarkSortKey(const QString& resultText, const common::SystemFormats& formats);

// The number a decimal text starts with, written with the separator in use; 0 when none.
double DecimalValue(const QString& text, const common::SystemFormats& formats);

// What placing needs of the open round beyond its rows and facts.
struct PlacingState {
    int openHeat = 1;
    int advanceByPlace = 0;           // the round's qualifiers by place, 0 when it advances by time
    bool standardCheck = false;       // only results meeting the meet's qualifying marks score
    common::GridArray qualifyingMarks; // low age, high age, first mark, second mark ("9999.99": none)
    QString ageGradeCode;             // blank when the event has none
    QString multiTable;               // point table of a sub-event
    QString divisionName = QStringLiteral(" ");
    QString resultMeasure = QStringLiteral("M");
    common::AgeGradeTables* ageGrades = nullptr; // needed when derived results are recomputed
    common::GridArray* eventList = nullptr;      // the run screen's event list, kept in step
    common::GridArray* records = nullptr;        // the records panel, flagged after placing
    int eventListRow = 0;
    bool multiUser = false;
};

// True when a result meets the meet's qualifying condition for the age.
bool CheckResultAgainstStandard(const QString& name, float mark, int age, const OpenRound& round,
                                const PlacingState& state, const common::MeetSettingsRecord& settings,
                                const common::SystemFormats& formats);

// The age a row is tested at: a relay's age after its sex letter, an individual's age text
// without a leading sex letter (M40 is 40); a birth year is no age, the athlete's own is read.
int StandardAge(const common::HeatArray& rows, int row, bool relay, db::Database& meet);

// How many times a store that finds the meet locked by another user is tried before the
// caller's error is raised.
constexpr int UpdateAttempts = 5;

// Runs a store of the round's rows. In multi-user mode a store refused because another user
// holds the meet is tried again (each try already waits through the database's busy handler),
// at most `attempts` times; then the refusal reaches the caller. Other errors reach it at once.
void UpdateWithRetry(const std::function<void()>& store, bool multiUser, int attempts = UpdateAttempts);

// Writes fields of one stored row of the round (a row as FindEntryRecord gives it) through
// UpdateWithRetry: a relay by its number, a sub-event's athlete by the sub-event, any other
// athlete by the event.
void UpdateRoundRow(db::Database& meet, const OpenRound& round, const db::Row& row, const QStringList& fields,
                    const QVariantList& values, bool multiUser);

// What a mark of row r gives beside it, each set only when computed: the age-graded mark and
// percent of an individual event with an age-grading code (and age-grade tables), a
// combined-event sub-event's points by its table. The row's cells show them.
struct DerivedResults {
    std::optional<float> ageGraded;
    std::optional<float> percent;
    std::optional<qint32> points;
};
DerivedResults DeriveResults(const OpenRound& round, int r, const PlacingState& state, float mark,
                             common::HeatArray& rows, const common::MeetServices& services);

// The full placing of the open round: heat places of the open heat, the round ordering, places
// and points places by scoring group (age grades and combined points when `recompute`), the
// event status code. The round is placed from what the meet stores: its rows are read inside the
// transaction that writes the places (whole again when another computer changed who runs where),
// so results typed on other computers are placed too and the rows show what is stored after.
// Everything is written in one transaction: on failure nothing is stored, the round is as it
// was, "Error updating finish places ! " is shown, and the result is false. True when the
// placing completed. The records panel, when given, is flagged after.
bool PlaceRound(db::Database& meet, OpenRound& round, const PlacingState& state, bool recompute,
                const common::MeetServices& services, ui::Prompt& prompt);

// From this many heats or flights on, a change in a round (a typed result, Adjust) places the
// open heat alone; the round's own places wait for Score or the re-place key.
constexpr int HeatCountThreshold = 21;

// Places the open round after a change: the whole round (derived results left as stored) below
// HeatCountThreshold heats, the open heat alone in a larger round. True when it placed.
bool PlaceAfterChange(db::Database& meet, OpenRound& round, const PlacingState& state,
                      const common::MeetServices& services, ui::Prompt& prompt);

// The heat places of the open heat alone, for large rounds, from the heat's rows as the meet
// stores them (read in the same transaction). One transaction; a failure shows
// "Error updating heat places ! ", stores nothing and gives false.
bool PlaceHeats(db::Database& meet, OpenRound& round, const PlacingState& state,
                const common::MeetServices& services, ui::Prompt& prompt);

// The round's qualifiers by place: its Top_no field when the event advances by place and time
// (Adv_How 2), else 0; a final has none.
int RoundAdvanceByPlace(db::Database& meet, const OpenRound& round);

// The distance a combined-event hurdles race scores by (80 m hurdles score as 100 m for women,
// 110 m for men; 200 m and 300 m as 400 m); any other event its own distance.
qint32 NormalizeHurdleDistance(const OpenRound& round, const PlacingState& state);

// The event status code a placing moves to; empty when it stays.
QString NextEventStatus(const QString& current, const QString& roundLetter, int rounds, bool allResultsIn,
                        bool roundEmpty);

} // namespace velmora::run
