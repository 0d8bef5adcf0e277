#pragma once

#include <QString>

#include <map>

namespace velmora::db {
class Database;
}

namespace velmora::crosscountry {

// A race's places are 16-bit numbers (Fin_place of CCrank and Entry): no race holds more
// finishers than that. Every command that would store more refuses before it writes.
constexpr int MaxRaceFinishers = 32767;

// The refusal of a command that would give a race `finishers` finishers, past the limit.
QString TooManyFinishersText(qint64 finishers);

// The ranks and the chute times (select times left out) of each chute of a race, as stored.
// Read inside the transaction that writes, they are what another computer has left. A race's
// finishers are its ranks: a time is only a finisher's once Match pairs it with a rank (or
// makes an unknown runner of it).
class RaceChutes {
public:
    static RaceChutes read(db::Database& meet, qint32 eventPtr);

    qint64 ranks(qint64 chute) const;
    qint64 times(qint64 chute) const;
    // Every rank of the race, whatever its chute: the runners Merge places and Update copies.
    qint64 finishers() const;
    // The race's finishers with chute `chute` holding `ranks` ranks, the others as stored.
    qint64 finishersWith(qint64 chute, qint64 ranks) const;

private:
    struct Counts {
        qint64 ranks = 0;
        qint64 times = 0;
    };
    std::map<qint64, Counts> m_chutes;
};

} // namespace velmora::crosscountry
