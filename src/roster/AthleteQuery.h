#pragma once

#include "roster/RosterState.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::roster {

// The sort orders of the roster: 0 Name, 1 Team, 2 ID#, 3 Gender, 4 Birth Date, 5 Age,
// 6 Last Entered, 7 competitor number, 8 team abbreviation, 9 school year.
constexpr int SortOrderCount = 10;
constexpr int SortLastEntered = 6;

// The ORDER BY part of the athlete query for a sort order (order 0 for one out of range).
QString RosterOrderBy(int sortIndex);

// The filter part of the athlete query: a WHERE clause with placeholders and the values to
// bind, both empty without a filter. An empty gender counts as both genders.
struct FilterClause {
    QString sql;
    QVariantList params;
};
FilterClause RosterWhere(const std::optional<AthleteFilter>& filter);

// The whole athlete query: the roster's fields of every athlete whose team exists, narrowed by
// the filter and in the sort order. The athlete's team number is the field "Team_no".
QString RosterSql(const std::optional<AthleteFilter>& filter, int sortIndex);
std::vector<db::Row> LoadRoster(db::Database& meet, const std::optional<AthleteFilter>& filter, int sortIndex);

// The computed cells of the roster grid.
// "Exhibition" for exactly "x", "Foreigner " for exactly "*", else "Normal    ".
QString RosterStatusText(const QString& athStat);
// A name part with its words capitalised (short words as stored), whatever the meet's
// name-casing settings say.
QString RosterNameText(const QString& name);
// The team abbreviation without surrounding blanks; "UNA" when the team has none (Null).
QString RosterAbbrText(const db::Row& row);

// Positions in a loaded roster (indexes into the rows; -1 when the roster is empty).
// The row of the athlete to come back to after a re-read: his own, or the first row when he
// is not there or the order is Last Entered.
int FindAthleteRow(const std::vector<db::Row>& rows, qint64 athNo, int sortIndex);
// The letter bar: the first row whose last name (team name) begins with the letter of index
// 0..25; when none does, the first row of the next letter that has one, else the last row.
int AlphaJumpRow(const std::vector<db::Row>& rows, int letterIndex, bool byTeamName);
// The search box: "A" last name, "T" team name (the first characters, in capitals), "C" the
// first competitor number at least the number the text begins with. -1 when nothing fits (or
// the text is empty, or the kind unknown).
int SearchRow(const std::vector<db::Row>& rows, const QString& searchType, const QString& text);

} // namespace velmora::roster
