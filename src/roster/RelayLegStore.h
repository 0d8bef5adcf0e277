#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace velmora::roster {

// A relay as its legs carry it.
struct LegOwner {
    qint64 eventPtr = 0;
    qint64 teamNo = 0;
    QString letter;
    qint64 relayNo = 0;
};

// The stored legs (RelayNames rows) of relays: one athlete per relay, round and position.
// Every call reads the rows as they are stored now, so what another computer wrote meanwhile
// is seen; callers that change more than one row hold one transaction around their calls.
class RelayLegStore {
public:
    explicit RelayLegStore(db::Database& meet) : m_meet(meet) {}

    // The athlete on the position in the round (the last row read there); 0 for none.
    qint64 athleteAt(const LegOwner& relay, const QString& round, int position) const;
    // The athlete's first position in the round, 1 to 8; 0 when he runs none.
    int positionOf(const LegOwner& relay, const QString& round, qint64 athNo) const;
    // The athlete runs the position: whatever the position held goes. A relay that is not
    // stored (number 0) takes no leg.
    void put(const LegOwner& relay, const QString& round, int position, qint64 athNo);
    // The position is empty: every row it had goes.
    void clear(const LegOwner& relay, const QString& round, int position);
    // The athlete moves to the position; his old one and whoever held the new one leave.
    void move(const LegOwner& relay, const QString& round, qint64 athNo, int position);
    // The athletes of two positions change places; an empty one stays empty at the other.
    void swap(const LegOwner& relay, const QString& round, int first, int second);
    // The round of the relay is empty.
    void clearRound(const LegOwner& relay, const QString& round);
    // The athlete leaves the team's relay of that letter in the event, every round.
    void removeFromLetter(const LegOwner& relay, qint64 athNo);

private:
    db::Database& m_meet;
};

} // namespace velmora::roster
