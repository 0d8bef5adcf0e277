#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"

#include <QString>
#include <QStringList>

#include <functional>

class QRandomGenerator;

namespace velmora::ui {
class Messages;
} // namespace velmora::ui

namespace velmora::seeding {

// The random lane rules and close-gaps switch in force for one round. They start as the meet's
// settings; the round's dialog may change them for that round only, so they live here and the
// meet's own settings are never touched.
struct RoundRules {
    QString timedFinalRule = QStringLiteral("A");
    QString round1Rule = QStringLiteral("A");
    QString round234Rule = QStringLiteral("A");
    bool round1CloseGaps = false;

    static RoundRules fromSettings(const common::MeetSettingsRecord& settings);
    // The rule letter of a round: timed finals, the first of several rounds, or a later one;
    // empty when none applies.
    QString ruleFor(int rounds, const QString& roundLetter) const;
};

// What SnakeFillHeats needs of the round besides the heats and lanes.
struct SnakeRound {
    QString heatOrder = QStringLiteral("A");
    bool inLanes = false;
    QString roundLetter = QStringLiteral("P");
    qint32 distance = 0;
    int rounds = 1;
    QString laneRule = QStringLiteral("A");
    QString advancement = QStringLiteral("T");
    int topNo1 = 0;
    int nextBest1 = 0;
};

// What AssignLanes needs of the round besides the heats, lanes and rows.
struct TimedFinalRound {
    QString heatOrder = QStringLiteral("A");
    int rounds = 1;
    QString laneRule = QStringLiteral("A");
    bool inLanes = false;
    QString roundLetter = QStringLiteral("F");
    QString trackOrField = QStringLiteral("T");
    bool breakPoints = false;
};

// Deals the rows of a seeding row array, already in seeding order, into heats or flights and
// gives them lanes or positions. Every entry dealt gets a heat; no two entries of a heat share
// a lane; in a two-team dual meet only the two chosen teams' rows are placed.
class HeatDealer {
public:
    HeatDealer(common::GridArray& rows, const common::MeetSettingsRecord& settings, const RoundRules& rules,
               QRandomGenerator& random, ui::Messages& messages);

    // Serpentine deal of every row (preliminaries).
    void SnakeFillHeats(int heats, const QStringList& laneOrder, int lanes, const SnakeRound& round);
    // Heat after heat from row a to row b, heats numbered from f (timed finals).
    void AssignLanes(int heats, QStringList laneOrder, int lanes, int firstHeat, int firstRow, int lastRow,
                     const TimedFinalRound& round);
    // Heat after heat, group by group: each group ends at a break point (ascending row numbers,
    // the last the last row). In lanes a group takes as many heats as it needs; otherwise it is
    // one flight of as many positions as rows, ordered by `flightOrder(positions)`. Each group's
    // heats follow the last heat of the group before.
    void DealBreakPointGroups(const QList<int>& breakPoints, int lanes, const QStringList& laneOrder,
                              const std::function<QStringList(int)>& flightOrder, TimedFinalRound round);
    // Rearranges one heat's lane order by the round's random lane rule.
    void ApplyRandomLaneRule(QStringList& laneOrder, int lanes, int rounds, const QString& roundLetter, bool inLanes);

    void ReverseHeatOrder(int count, int firstHeat, int firstRow, int lastRow);
    void ShuffleHeatOrder(int count, int firstHeat, int firstRow, int lastRow);
    // Plain serpentine deal of rows a to b into heats f to f + c - 1, then the heat order.
    void SnakeFillHeatRange(int heats, const QStringList& laneOrder, int lanes, const QString& heatOrder,
                            int firstHeat, int firstRow, int lastRow);

    // Packs the lanes of each heat upward from its lowest lane.
    bool CloseGapsInHeats();
    // Renumbers the positions of each heat 1, 2, 3 ...
    bool CloseGapsInSections();

private:
    int heat(int row) const;
    int lane(int row) const;
    void place(int row, int heat, int lane);
    void sortByHeatAndLane();
    void shuffleRun(QStringList& order, int first, int last);
    bool dualMeetFill(const QStringList& laneOrder, int lanes);
    void gatherTail(int lastHeat, int firstGathered, int lastGathered, const QStringList& laneOrder);

    common::GridArray& m_rows;
    const common::MeetSettingsRecord& m_settings;
    RoundRules m_rules;
    QRandomGenerator& m_random;
    ui::Messages& m_messages;
};

} // namespace velmora::seeding
