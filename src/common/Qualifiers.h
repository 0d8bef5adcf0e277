#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::db {
class Row;
}

namespace velmora::common {

// How the next round takes the competitors of a preliminary, quarter-final or semi-final, as
// the seeding of that round takes them.
enum class GoOn {
    // One list: every heat-place qualifier, then the best of the others by their place in the
    // round, as many as the next round has places left.
    Together,
    // Each group apart (the age groups of an event run for several, else the divisions of a meet
    // divided by team), filling the next round's places of its own: its heat-place qualifiers
    // first, then its others by their place in the group, the first of them as many as the
    // places, whatever their heat place.
    GroupsApart,
    // Divisions by entry: every competitor placed within the next round's places.
    WithinPlaces,
    // Divisions by entry of an event run for several age groups: every placed competitor.
    Everyone,
};

// Who goes on from a round to the next round.
struct AdvancementRule {
    int topPerHeat = 0;      // the first places of each heat; 0 when the round advances by time (or mark) only
    int nextBest = 0;        // the advancement line's next best; the next round fills its places whatever it says
    int nextRoundPlaces = 0; // the next round's heats times its lanes (of each group, where groups go on apart)
    GoOn goOn = GoOn::Together;
};

// How a round's competitors go on in a meet of `Meet_meettype` meetType, for an event run for
// several age groups (`multiAge`) or not.
GoOn RoundGoesOn(int meetType, bool multiAge);

// The rule of round `roundLetter` (P, Q or S) of an event of `rounds` rounds, read from the
// event's row: by place and time when Adv_How is 2 (Top_no and Next_Best of the round), else
// by time into the places of the next round; going on as RoundGoesOn says for the meet type and
// the event's Multi_age. A final has no next round: no places.
AdvancementRule RoundAdvancementRule(const db::Row& event, const QString& roundLetter, int rounds, int meetType);

// One competitor of the round as the next round sees it: its place in its heat and in the round
// (counted within its group where the round placed groups apart), the judges' decision where
// there is one, 0 for none; its group where groups go on apart; and whether its status (a
// scratch, a no-show, a disqualification) keeps it out whatever its places.
struct QualifierLine {
    qint64 heatPlace = 0;
    qint64 place = 0;
    QString group;
    bool statusKeepsOut = false;
};

// Who the next round takes, line by line in the lines' order: "Q" for a line taken by its place
// in its heat, "q" for one taken by its place in the round (or group), " " for the others. A
// tie on the last place the next round has is not broken here: every line tied on it is
// marked "q" and `tiedOnLastPlace` says so; the seeding waits for the judges' decision.
struct NextRoundTaking {
    QStringList marks;
    bool tiedOnLastPlace = false;
};
NextRoundTaking NextRoundQualifiers(const std::vector<QualifierLine>& lines, const AdvancementRule& rule);

// The marks alone: the Q and q of the lists, so that they name exactly who goes on.
QStringList QualifierMarks(const std::vector<QualifierLine>& lines, const AdvancementRule& rule);

} // namespace velmora::common
