#pragma once

#include <QString>

namespace velmora::db {
class Row;
} // namespace velmora::db

namespace velmora::ui {
class Messages;
} // namespace velmora::ui

namespace velmora::common {

class MeetServices;

// What a competitor brings into a round. A caller leaves the neutral values below in place
// before asking: on some pairings of round letter and round count nothing is read, and
// then only the mark is normalised and everything else stays as the caller had it.
struct SeedMark {
    // Exactly two decimals in the separator in use; empty stands for no mark and comes back
    // as "0.00" (or "0,00").
    QString mark;
    QString exhibition = QStringLiteral(" "); // "X" when the competitor is an exhibition in the round
    QString course = QStringLiteral(" ");
    QString hand = QStringLiteral("A");       // "H" hand-timed, "A" automatic
    bool scratched = false;
    bool alternate = false;
    QString conversion = QStringLiteral(" "); // "C" when the seed mark was converted
    QString declaration = QStringLiteral(" "); // first letter of Dec_stat
    QString seedPlace = QStringLiteral(" ");   // digits when the meet shows seed places
};

// The seed mark of an Entry or Relay row for a round (P, Q, S or F, exact capitals) of an
// event of `roundCount` rounds: the converted seed mark for the first round, the result of
// the round before, raised to the hundredth, for a later one. A one-round event keeps its
// only round in the Fin_ fields whatever the letter. A row that cannot be read gives the
// message "Problem getting seed times " (kept in `messages`) and false; the answer then keeps
// what it held when the failure came.
bool GetSeedMark(const db::Row& row, const QString& roundLetter, int roundCount, SeedMark& answer,
                 const MeetServices& services, ui::Messages& messages);

// Heat and lane of an Entry or Relay row in a round; 0 and 0 for a letter that is no round.
// Fields missing from the row throw to the caller. Always true.
bool GetHeatLaneFields(const db::Row& row, qint32& heat, qint32& lane, int roundCount,
                       const QString& roundLetter);

// The field-name prefix of a round: "pre_", "qtr_", "sem_", and "fin_" for F and any other text.
QString RoundFieldPrefix(const QString& roundLetter);

// The column prefix of a round letter as the tables name them ("Fin_", "Pre_", "Sem_", "Qtr_");
// empty for a text that is no round letter.
QString RoundColumnPrefix(const QString& roundLetter);

} // namespace velmora::common
