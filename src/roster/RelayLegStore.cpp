/*
 * Reads and writes RelayNames rows through bound SQL on the meet database and keeps no copy of
 * them. A relay's legs are found by event and relay number; removeFromLetter goes by team and
 * letter instead. put and clear are the building blocks, and move and swap are made from them. No
 * transaction is opened here, so a caller has to hold one for the multi-step calls.
 */
#include "roster/RelayLegStore.h"

#include "platform/errors/Error.h"

namespace velmora::roster {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

qint64 RelayLegStore::athleteAt(const LegOwner& relay, const QString& round, int position) const
{
    qint64 athNo = 0;
    for (const db::Row& row : m_meet.select(s("SELECT Ath_no FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? AND "
                                              "Event_round = ? AND Pos_no = ?"),
                                            {relay.eventPtr, relay.relayNo, round, position}))
        athNo = row.toLong(s("Ath_no"));
    return athNo;
}

int RelayLegStore::positionOf(const LegOwner& relay, const QString& round, qint64 athNo) const
{
    // Rows outside positions 1 to 8 are passed over, which leaves 0 free to mean that no leg was
    // found.
    const auto row = m_meet.selectFirst(s("SELECT Pos_no FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? AND "
                                          "Event_round = ? AND Ath_no = ? AND Pos_no BETWEEN 1 AND 8 ORDER BY Pos_no"),
                                        {relay.eventPtr, relay.relayNo, round, athNo});
    return row ? row->toInt(s("Pos_no")) : 0;
}

void RelayLegStore::put(const LegOwner& relay, const QString& round, int position, qint64 athNo)
{
    // Checked before the clear, so a refused call leaves the position as it was.
    if (relay.relayNo <= 0 || athNo <= 0)
        throw errors::Error(3021, s("No relay or athlete for the leg."));
    clear(relay, round, position);
    db::NewRow leg = m_meet.addNew(s("RelayNames"));
    leg.set(s("Event_ptr"), relay.eventPtr);
    leg.set(s("Team_no"), relay.teamNo);
    leg.set(s("Team_ltr"), relay.letter);
    leg.set(s("Ath_no"), athNo);
    leg.set(s("Pos_no"), position);
    leg.set(s("Event_round"), round);
    leg.set(s("Relay_no"), relay.relayNo);
    leg.update();
}

void RelayLegStore::clear(const LegOwner& relay, const QString& round, int position)
{
    m_meet.execute(s("DELETE FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? AND Event_round = ? AND Pos_no = ?"),
                   {relay.eventPtr, relay.relayNo, round, position});
}

// The old leg goes before the new one is written, otherwise the athlete would stand on two
// positions of the round.
void RelayLegStore::move(const LegOwner& relay, const QString& round, qint64 athNo, int position)
{
    if (const int from = positionOf(relay, round, athNo); from > 0)
        clear(relay, round, from);
    put(relay, round, position, athNo);
}

void RelayLegStore::swap(const LegOwner& relay, const QString& round, int first, int second)
{
    // Both athletes are read before either position is cleared. With 51 on position 2 and nobody
    // on 4, swapping leaves 2 empty and 51 on 4.
    const qint64 atFirst = athleteAt(relay, round, first);
    const qint64 atSecond = athleteAt(relay, round, second);
    clear(relay, round, first);
    clear(relay, round, second);
    if (atSecond > 0)
        put(relay, round, first, atSecond);
    if (atFirst > 0)
        put(relay, round, second, atFirst);
}

void RelayLegStore::clearRound(const LegOwner& relay, const QString& round)
{
    m_meet.execute(s("DELETE FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? AND Event_round = ?"),
                   {relay.eventPtr, relay.relayNo, round});
}

void RelayLegStore::removeFromLetter(const LegOwner& relay, qint64 athNo)
{
    m_meet.execute(s("DELETE FROM RelayNames WHERE Event_ptr = ? AND Team_no = ? AND Team_ltr = ? AND Ath_no = ?"),
                   {relay.eventPtr, relay.teamNo, relay.letter, athNo});
}

} // namespace velmora::roster
