#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::db {
class Row;
}

namespace velmora::common {

// Who goes on from a preliminary, quarter-final or semi-final round to the next round.
struct AdvancementRule {
    int topPerHeat = 0;      // the first places of each heat; 0 when the round advances by time (or mark) only
    int nextBest = 0;        // then the best of the others by their place in the round
    int nextRoundPlaces = 0; // the next round's heats times its lanes
    // The round's competitors are placed group by group and each group goes on apart, filling
    // the next round's places of its own: its heat-place qualifiers, then its best others by
    // their place in the group, as many as the places left (so nextBest plays no part).
    bool byGroup = false;
};

// Whether a round's groups go on apart: the divisions of a meet divided into divisions by team
// (`Meet_meettype` 3), unless the event is run for several age groups.
bool DivisionsGoOnApart(int meetType, bool multiAge);

// The rule of round `roundLetter` (P, Q or S) of an event of `rounds` rounds, read from the
// event's row: by place and time when Adv_How is 2 (Top_no and Next_Best of the round), else
// by time into the places of the next round. A final has no next round: an empty rule.
AdvancementRule RoundAdvancementRule(const db::Row& event, const QString& roundLetter, int rounds);

// One competitor of the round as the qualifier marks see it: its place in its heat and in the
// round (the judges' decision where there is one); 0 for none.
struct QualifierLine {
    qint64 heatPlace = 0;
    qint64 place = 0;
    QString group; // the group it is placed in, where the rule goes by group
};

// The qualifier mark of each line, in the lines' order: "Q" for a place in its heat that
// qualifies, "q" for one of the best of the others that fill the places left, " " for the rest,
// so that exactly the competitors who go on are marked. By place and time, the others are
// ranked by their place in the round: the next best take "q" (no more than the next round has
// places left), competitors tied on the last of those places alike. By time only, every place
// within the next round's places takes "q". By group, each group is marked so on its own.
QStringList QualifierMarks(const std::vector<QualifierLine>& lines, const AdvancementRule& rule);

} // namespace velmora::common
