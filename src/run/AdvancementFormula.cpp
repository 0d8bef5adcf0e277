/*
 * Reads and writes the advancement settings in an event's row, where each round that people
 * advance from has its own set of numbered fields. The open round's letter and the event's number
 * of rounds together decide which set is used and which round comes next.
 */
#include "run/AdvancementFormula.h"

#include "platform/db/Database.h"
#include "run/RunRound.h"

using namespace Qt::StringLiterals;

namespace velmora::run {

// The digit is the round's position in the event. With four rounds P, Q and S give 1, 2 and 3;
// with three, P gives 1 and S gives 2.
int AdvancementFieldDigit(const QString& roundLetter, int rounds)
{
    if (roundLetter == u"P"_s && rounds >= 2)
        return 1;
    if ((roundLetter == u"Q"_s && rounds == 4) || (roundLetter == u"S"_s && rounds == 3))
        return 2;
    if (roundLetter == u"S"_s && rounds == 4)
        return 3;
    return 0;
}

bool LoadNextRoundFacts(db::Database& meet, const OpenRound& round, NextRoundFacts& facts)
{
    const std::optional<db::Row> event =
        meet.selectFirst(u"SELECT Heats_inqtr, Heats_insemi, Heats_infinal, Num_finlanes FROM Event WHERE Event_ptr = ?"_s,
                         {round.eventPtr});
    if (!event)
        return false;
    const QString& letter = round.roundLetter;
    // Preliminaries lead to quarters in a four-round event and to semis in a three-round one.
    // Quarters and semis take the open round's lanes; a final has its own lane count.
    if (letter == u"P"_s && round.rounds == 4) {
        facts = {event->toInt(u"Heats_inqtr"_s), round.lanes};
    } else if ((letter == u"P"_s && round.rounds == 3) || letter == u"Q"_s) {
        facts = {event->toInt(u"Heats_insemi"_s), round.lanes};
    } else {
        facts = {event->toInt(u"Heats_infinal"_s), event->toInt(u"Num_finlanes"_s)};
    }
    return true;
}

bool StoreAdvancementFormula(db::Database& meet, const OpenRound& round, int topByPlace, int nextBest, int heats)
{
    const int digit = AdvancementFieldDigit(round.roundLetter, round.rounds);
    // Nothing is written for a final, but the row is still looked up so that a missing event gives
    // false here too.
    if (digit == 0)
        return meet.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_ptr = ?"_s, {round.eventPtr}).has_value();
    // The field names come from the fixed digit above, never from outside text.
    const QString n = QString::number(digit);
    const int changed = meet.execute(u"UPDATE Event SET Top_no"_s + n + u" = ?, Next_Best"_s + n + u" = ?, Heatsin_Rnd"_s + n
                                         + u" = ? WHERE Event_ptr = ?"_s,
                                     {topByPlace, nextBest, heats, round.eventPtr});
    return changed > 0;
}

} // namespace velmora::run
