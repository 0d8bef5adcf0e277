#pragma once

#include "common/HeatArray.h"
#include "platform/db/Database.h"
#include "run/RoundPlacing.h"

#include <QString>

#include <exception>
#include <optional>

namespace velmora::database {
class MeetSession;
}

namespace velmora::run {
struct OpenRound;
}

namespace velmora::devices {

struct GetTimesRequest;

// Whether a row of the shown heat holds a name; none means the heat is stored by competitor
// number.
bool AnyNamedRow(const common::HeatArray& heatRows);

// What storing results by competitor number reads of the open event.
struct NumberModeFacts {
    QString gender = QStringLiteral("X"); // Event_gender: M, F or X
    QString seedMeasure = QStringLiteral("M");
};
NumberModeFacts LoadNumberModeFacts(db::Database& meet, const run::OpenRound& round);

// The athlete holding a competitor number: of any sex in a mixed event, else of the event's.
std::optional<qint64> AthleteOfNumber(db::Database& meet, int compNo, const QString& gender);

// The athlete's row in the open round's table, added (with the seed measure) when missing; a
// sub-event's athlete also gets a row in the combined event when `alsoCombined`.
db::Row EntryRowOfAthlete(db::Database& meet, const run::OpenRound& round, qint64 athNo,
                          const NumberModeFacts& facts, bool alsoCombined);

// The relay a timing file's team text names, as the start lists write it: the team's
// abbreviation and the relay letter ("CHS B"). A relay of that letter is reused or added; a
// text without a letter adds the team's first unused letter. None when no team has the
// abbreviation or, `allLettersTaken` set, when the team already uses all 26 letters.
std::optional<db::Row> RelayRowOfTeam(db::Database& meet, const run::OpenRound& round, const QString& teamText,
                                      const NumberModeFacts& facts, bool& allLettersTaken);

// The age grade and combined-event points of an athlete's mark in the open round.
run::DerivedResults DeriveForAthlete(const run::OpenRound& round, const run::PlacingState& state, qint64 athNo,
                                     float mark, const common::MeetServices& services);

// After results were stored by competitor number: the round is opened again with its new rows,
// then placed.
void ReopenAndPlace(database::MeetSession& session, GetTimesRequest& request);

QString ErrorText(const std::exception& e);

} // namespace velmora::devices
