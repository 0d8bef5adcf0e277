/*
 * Counts a race's ranks and unassigned times per chute in two grouped queries, and works out from
 * those counts how many finishers the race has or would have. The counts are a snapshot: they do
 * not follow later writes, so a new read is needed after one.
 */
#include "crosscountry/RaceFinishers.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

QString TooManyFinishersText(qint64 finishers)
{
    return u"A race can hold at most "_s + QString::number(MaxRaceFinishers) + u" finishers: this would give it "_s
           + QString::number(finishers) + u", so nothing has been changed."_s;
}

RaceChutes RaceChutes::read(db::Database& meet, qint32 eventPtr)
{
    // Indexing the map makes a chute's entry when first met, so a chute with times alone keeps 0
    // ranks, and the reverse.
    RaceChutes race;
    for (const db::Row& r : meet.select(u"SELECT Chute_no, COUNT(*) AS n FROM CCrank WHERE Event_ptr = ? "
                                        u"GROUP BY Chute_no"_s,
                                        {eventPtr}))
        race.m_chutes[r.toLongAt(0)].ranks = r.toLongAt(1);
    // The times of chutes 1 to 10 carry no runner; chute 11's select times each name one.
    for (const db::Row& r : meet.select(u"SELECT Chute_no, COUNT(*) AS n FROM CCtime WHERE Event_ptr = ? "
                                        u"AND Ath_no = 0 AND Chute_no <> 11 GROUP BY Chute_no"_s,
                                        {eventPtr}))
        race.m_chutes[r.toLongAt(0)].times = r.toLongAt(1);
    return race;
}

qint64 RaceChutes::ranks(qint64 chute) const
{
    const auto it = m_chutes.find(chute);
    // A chute without rows has no entry and counts as 0.
    return it == m_chutes.end() ? 0 : it->second.ranks;
}

qint64 RaceChutes::times(qint64 chute) const
{
    const auto it = m_chutes.find(chute);
    return it == m_chutes.end() ? 0 : it->second.times;
}

qint64 RaceChutes::finishers() const
{
    qint64 n = 0;
    for (const auto& [chute, counts] : m_chutes)
        n += counts.ranks;
    return n;
}

qint64 RaceChutes::finishersWith(qint64 chute, qint64 ranks) const
{
    // The chute's stored ranks are swapped for the new number: 100 finishers, 30 of them in this
    // chute, become 102 when it is to hold 32.
    return finishers() - this->ranks(chute) + ranks;
}

} // namespace velmora::crosscountry
