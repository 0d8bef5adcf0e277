#pragma once

#include "common/HeatArray.h"
#include "common/MeetServices.h"

#include <QHash>
#include <QString>

#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::common {

// The athletes and teams that the rows of a round are completed from, by Ath_no and Team_no.
// Callers that load many rounds load them once.
struct RoundPeople {
    QHash<qint64, db::Row> athletes;
    QHash<qint64, db::Row> teams;
    // Region names by number as the region cache holds them: regions without an abbreviation
    // are left out, number 0 stands for all regions and has an empty name.
    QHash<qint64, QString> regions;

    // Every athlete, team and region of the meet. Database failures reach the caller.
    static RoundPeople load(db::Database& meet);
    // The name of a region; a single blank for a number that is not there.
    QString regionName(qint64 regionNo) const;
};

// The rows a round is loaded from: the relay teams of the event for kind "R" (by team and
// letter), the Entrymulti rows of the sub-event when multPtr is above 0, otherwise the Entry
// rows of the event; athletes' rows ordered by Ath_no. Database failures reach the caller.
std::vector<db::Row> LoadRoundEntryRows(db::Database& meet, qint32 eventPtr, qint32 multPtr, const QString& kind);

// What a caller asks LoadRoundHeats for.
struct RoundHeatsRequest {
    QString roundLetter;      // "F", "P", "S" or "Q"
    int rounds = 1;           // the event's number of rounds
    QString eventNumber;      // column 2, as the event list shows it
    QString title;            // column 4
    qint32 eventPtr = 0;
    QString kind;             // "I" or "R"; column 3
    qint32 multPtr = 0;       // the combined-event sub-event, 0 for an ordinary event
    bool fullForm = false;    // columns 0 to 45 with the round's results, else 0 to 22
    bool removeDuplicates = false;
    bool teamNumberInColumn9 = false;
};

// Appends to the heat array (rows counted by rowCount) every entry, sub-event entry or relay of
// `entries` that holds a heat in the round, with the event's facts, the athletes' and teams'
// texts, the seed mark, the division and age-group words and, in the full form, the round's
// results. `groups` gets the event's scoring groups. In the final of an event with more than
// one round roundLabel becomes " ". With duplicate removal, an athlete's extra Entry rows that
// hold no heat or lane in the preliminaries or final are deleted, in one transaction, when
// another of the athlete's rows holds one; they leave `entries` too.
// A failure is shown ("Error setting up heats ") and gives false; the rows appended before it
// stay and are counted. Scoring groups that cannot be built (their builder tells the user)
// give false before any row is appended.
bool LoadRoundHeats(std::vector<db::Row>& entries, const RoundPeople& people, HeatArray& heats, qint32& rowCount,
                    const RoundHeatsRequest& request, QString& roundLabel, GridArray& groups, db::Database& meet,
                    const MeetServices& services, ui::Prompt& prompt);

// The cells of a full-form row that the round's own stored fields of `entry` give: the result
// as stored and as shown, hand, status, disqualification, exhibition, wind, note, age grade and
// percent, heat places, places, event points, points, points place and award. `exhibition`
// makes the row an exhibition row whatever its round's mark says (its athlete or team is one).
void SetRoundResultCells(HeatArray& heats, int row, const db::Row& entry, const RoundHeatsRequest& request,
                         const QString& trackOrField, const QString& kindCode, bool exhibition,
                         const MeetServices& services);

} // namespace velmora::common
