#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace velmora::reports {
class MainLanguageLabels;
}

namespace velmora::labels {

// The award types of the label screen, by option index.
namespace AwardType {
enum : int { Standard = 0, MarkStandard = 1, PersonalBest = 2, ByHeat = 3, Exhibition = 4 };
}
// The sort orders of award labels, by option index.
namespace AwardSort {
enum : int { EventNumber = 0, TeamEvent = 1, TeamAthlete = 2, Athlete = 3, SessionOrder = 4 };
}

// What the label run knows of the event round it labels.
struct AwardRound {
    int awardType = AwardType::Standard;
    int sortBy = AwardSort::EventNumber;
    bool useNT = false;            // an entry without a seed mark counts as "NT" for a personal best
    QString roundLetter = QStringLiteral("F");
    bool relay = false;
    int listRow = 1;               // the round's row in the event list
    QString eventNumberText;       // as the event list shows it
    QString eventTitle;
    db::Row event;                 // the Event row
    common::GridArray ageGroups;   // rows from 1: low age (0), high age (1)
    QString heatOrder;             // "A", "B" or "C"
    bool fastestHeatRule = true;
    int heats = 0;                 // the round's heats
    int individualLow = 1, individualHigh = 9999, relayLow = 1, relayHigh = 9999;
    int relayNames = 4;            // 0 to 8
    int width = 55;
    QString sessionDate;
    QString roundWord;             // empty for a final
    common::GridArray standards;   // the event's standards, best first: tag (0), mark (1), low age (2), high age (3)
    qint64 teamFilter = 0;         // 0: every team
};

// The rows the labels of a round look up.
struct AwardTables {
    QHash<qint64, db::Row> athletes; // by Ath_no
    QHash<qint64, db::Row> teams;    // by Team_no
    std::vector<db::Row> legs;       // the event's RelayNames rows
};

// One label row of `labelaward`: five lines fitted to the width and its sort key.
struct AwardLabelRow {
    std::array<QString, 5> lines;
    QString key;
};

// The labels that one Entry (or Relay) row of the round earns, in the order they are written:
// none, one for an athlete, one per relay name for a relay.
QList<AwardLabelRow> AwardLabelsOfEntry(const AwardRound& round, const db::Row& entry, const AwardTables& tables,
                                        const common::MeetServices& services, const reports::MainLanguageLabels& labels);

// Whether a mark reaches a standard, compared in hundredths: a time at or under it, a distance,
// height or score at or over it.
bool ReachesStandard(double mark, double standard, bool lowerIsBetter);

} // namespace velmora::labels
