#pragma once

#include <QString>

#include <optional>

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::db {
class Database;
}

namespace velmora::roster {

// What the competitor-numbering dialog answers.
struct NumberingOptions {
    qint64 startNumber = 1;
    qint64 teamNo = 0;   // 0: every team
    QString teamAbbr;    // the chosen team's abbreviation, for the question
    int day = 0;         // 0: every day; else only athletes competing on that meet day
    int gender = 0;      // 0 both, 1 women only, 2 men only
    int byTeamByAth = 0; // 0 alphabetically by team, 1 alphabetically by athlete
    bool zeroOut = false;
    bool masters = false;           // five digits: the age group's lower age, then a count
    bool mastersByAgeGroup = false; // plain numbers in order of age
    bool skipNoEntry = false;
};

// The start number box read as a number: spaces left out, empty is 0. Nothing when the text
// is no number a competitor number can start from (past 2,147,483,647).
std::optional<qint64> StartNumberOfText(const QString& text);

// "Are you sure you want to re-number competitor numbers ?" with the team when one is chosen.
QString NumberingQuestion(const NumberingOptions& options);

// The first and last numbers given.
struct NumberingResult {
    bool assigned = false;
    qint64 first = 0;
    qint64 last = 0;
};
QString NumberingReport(const NumberingResult& result);

// Clears the numbers of the chosen athletes (unless a day is chosen) and numbers them again in
// the chosen order, stepping over numbers held elsewhere as the meet's uniqueness setting asks.
// All or nothing: a failure, or a number past 2,147,483,647, leaves every number as it was
// (errors::Error).
NumberingResult NumberCompetitors(db::Database& meet, const common::MeetSettingsRecord& settings,
                                  const NumberingOptions& options);

} // namespace velmora::roster
