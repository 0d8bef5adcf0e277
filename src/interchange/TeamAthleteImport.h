#pragma once

#include "interchange/EntriesImport.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace velmora::common {
struct MeetSettingsRecord;
} // namespace velmora::common

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::interchange {

class ImportLine;

// The team (C1-C6) and athlete (D1-D9) lines of an import, found in the meet or added, and
// what they leave for the lines after them. One object per import or merge: team and athlete
// lines before the first C1 or D1 line of the run belong to nobody.
class TeamAthleteImport {
public:
    TeamAthleteImport(database::MeetSession& session, const ImportOptions& options, int fileType);

    // Whether a C1 line names its team, and a D1 line its athlete (by either name): a name holds
    // a letter or a digit. A record without one is no team or athlete and is not taken.
    static bool NamesATeam(const ImportLine& line);
    static bool NamesAnAthlete(const ImportLine& line);
    // After a C1 line that was not taken: the lines after it belong to no team.
    void ClearCurrentTeam();

    // C1 finds or adds the team and makes it the current team (its Team_no is returned);
    // C2-C6 fill the empty fields of the current team (0 is returned).
    qint64 ImportTeamRecords(const ImportLine& line, const QString& code);
    // D1 finds the athlete by name (and `teamNo`, when asked) or adds one on `teamNo` and returns
    // its Ath_no; -1 when it is new and noNewAthletes holds. D2-D9 fill the empty fields of the
    // athlete of the last D1 line (0 is returned; `teamNo` is not read).
    qint64 ImportAthleteRecords(const ImportLine& line, const QString& code, qint64 teamNo, bool noNewAthletes);

    qint64 currentTeamNo = 0;
    QString currentTeamName; // as the last C1 line writes it
    int athleteAge = 0;      // of the last D1 line's athlete
    qint64 athleteTeamNo = 0; // the team of the last D1 line's athlete (a found one keeps its own)
    QString athleteSex;
    qint64 maxCompNo = 0;    // the highest competitor number given so far
    QSet<qint64> newAthletes; // added by this run
    QSet<qint64> newTeams;    // added by this run

private:
    database::MeetSession& m_session;
    db::Database& m_meet;
    const common::MeetSettingsRecord& m_settings;
    ImportOptions m_opt;
    int m_fileType;
    qint64 m_curImportTeamNo = 0;
    qint64 m_curImportAthNo = 0;

    // While every athlete of the meet is one this run added, the athletes of a name are found
    // here instead of in the meet. Names beyond ASCII are left to the meet's own text order.
    struct AddedAthlete {
        qint64 athNo = 0;
        QString firstName; // as stored
        QString initial;
        qint64 teamNo = 0;
    };
    enum class AthletesKnown { NotYet, Here, AskTheMeet };
    AthletesKnown m_athletesKnown = AthletesKnown::NotYet;
    QHash<QString, QList<AddedAthlete>> m_addedAthletes; // by last name in ASCII lower case
    bool athletesKnownHere(const QString& lastName);
    void rememberAthlete(const AddedAthlete& athlete, const QString& storedLastName);
};

} // namespace velmora::interchange
