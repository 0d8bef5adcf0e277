#pragma once

#include <QDate>
#include <QHash>
#include <QString>

namespace velmora::db {
class Row;
}
namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::crosscountry {

// A runner's athlete and his team as the cross-country windows and lists show them. A list of
// runners reads them with its rank or time rows, in the same query, instead of looking each
// runner up on his own.
struct RunnerAthlete {
    bool found = false; // the athlete is in the meet
    qint64 athNo = 0;
    qint64 compNo = 0;
    qint64 teamNo = 0; // 0: none
    QString sex;
    QString status;
    QString lastName;
    QString firstName;
    QString initial;
    QString prefName;
    QString schoolYear;
    int age = 0;
    QDate birthDate;
    QString homeCity;
    QString homeState;
    bool teamFound = false; // his team is in the meet
    QString teamName;
    QString teamAbbr;
    QString teamStatus;
};

// The columns of a runner's athlete and team, to follow a query's own columns, and the joins
// that bring them to its rows `rows` (an alias of CCrank or CCtime) by their Ath_no: a number
// below 1 finds nobody, as does an athlete no longer in the meet.
QString RunnerAthleteColumns();
QString RunnerAthleteJoins(const QString& rows);
// The same columns, in the same order, of a query of its own on Athlete `athlete` joined with
// Team `team` (the aliases it gives them), under their own names.
QString RunnerAthleteFields(const QString& athlete, const QString& team);
// The runner's athlete of a row of such a query, its columns from `first` on.
RunnerAthlete ReadRunnerAthlete(const db::Row& row, int first);
// The same of a row of the Athlete table (and no team).
RunnerAthlete RunnerAthleteOf(const db::Row& athlete);

// ReadWholeNumber() of a row's value by its position, a whole number taken as it is.
qint64 WholeNumberAt(const db::Row& row, int column);

// The name cell of a runner: the display name, one blank and the age text.
QString RunnerNameCell(const RunnerAthlete& athlete, const common::MeetSettingsRecord& settings);
// The team cell of a team that is there: its name cased.
QString TeamCellOf(const QString& teamName);

// The team cells of one load, made once per team.
class TeamCells {
public:
    // The runner's team cell, or a blank when his team is not there.
    const QString& of(const RunnerAthlete& athlete);

private:
    QHash<qint64, QString> m_cells;
};

} // namespace velmora::crosscountry
