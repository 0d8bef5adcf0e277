#pragma once

#include "common/MeetSettingsRecord.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::common {

// Each word of the text in upper and lower case (SMITH-MCDONALD gives Smith-McDonald),
// keeping short words, words that look cased already, MAC..., III... and YMCA as typed.
// With the casing flag off, or a blank text, the text comes back unchanged. Blanks trimmed
// from the ends come back at the end, so the length stays.
QString CaseName(const QString& text, bool casing, bool threeLetter);

// The text cased by the meet's athlete-name (team-name) preference.
QString CaseAthleteName(const QString& text, const MeetSettingsRecord& settings);
QString CaseTeamName(const QString& text, const MeetSettingsRecord& settings);
QString CaseTeamText(const QString& text, const MeetSettingsRecord& settings);
// Team_name of a Team row cased by the team-name preference.
QString GetTeamNameCased(const db::Row& team, const MeetSettingsRecord& settings);

// The display name of an athlete by the meet's name options ("Smith, John Q").
// A blank preferred name is not used.
QString FormatAthleteName(const QString& lastName, const QString& firstName,
                          const QString& initial, const QString& preferredName,
                          bool lastNameFirst, const QString& status, const MeetSettingsRecord& settings);

// "first, second"; the first part and a blank when the second is blank; the second part
// alone when the first is blank. The first part is cased when team names are.
QString FormatLastFirst(const QString& first, const QString& second, const MeetSettingsRecord& settings);

// The display texts of a team. name and shortName start as "Unknown" and abbr as a blank;
// altAbbr and cityState are left as they were when the team is not found.
struct TeamNameTexts {
    QString name;
    QString abbr;
    QString shortName;
    QString altAbbr;
    QString cityState;
};

// From the team row the caller has positioned on (null: no current row, false).
// showCountry: the meet's Show_countrycode; countryText "X" adds the team's own country,
// any other non-blank text adds that text.
bool FormatTeamName(const db::Row* team, TeamNameTexts& texts, bool showCountry,
                    const QString& countryText, const MeetSettingsRecord& settings);
// Finds the team by its number first.
bool FormatTeamName(db::Database& meet, qint64 teamNo, TeamNameTexts& texts, bool showCountry,
                    const QString& countryText, const MeetSettingsRecord& settings);

// The texts of the legs of a relay team for a round ("P" or "F"): each leg's athlete with
// the age column (or the last name only), optionally after the competitor number. Legs
// without an athlete are a single blank. False when the rows cannot be read.
bool GetRelayLegName(std::array<QString, 8>& legs, db::Database& meet, int numberOfLegs,
                     const QString& roundLetter, qint64 relayNo, bool showCompetitorNumber,
                     bool lastNameOnly, const MeetSettingsRecord& settings);
// The same over the caller's own lookups: the athlete number on a leg position (0 for none)
// and the athlete of a number within the selection the caller searches (null when it holds
// none), so a leg outside the selection stays blank.
using RelayLegAthlete = std::function<qint64(int position)>;
using SelectedAthlete = std::function<const db::Row*(qint64 athleteNo)>;
bool GetRelayLegName(std::array<QString, 8>& legs, int numberOfLegs, const RelayLegAthlete& legAthlete,
                     const SelectedAthlete& athleteOf, bool showCompetitorNumber, bool lastNameOnly,
                     const MeetSettingsRecord& settings);

// The oldest age a meet holds: ages run from 0 to this.
inline constexpr int HighestAge = 109;

// At most three characters for the age column beside an athlete's name: the school year,
// the age or the two-digit birth year, by the meet's settings.
QString FormatAgeColumn(const QString& schoolYear, int age, const QDate& birthDate, bool apostrophe,
                        const MeetSettingsRecord& settings);
// What the age column shows: "Y" a year, "A" an age, "N" nothing.
QString GetAgeColumnCode(const MeetSettingsRecord& settings);

} // namespace velmora::common
