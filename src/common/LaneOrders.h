#pragma once

#include <QString>
#include <QStringList>

class QRandomGenerator;

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::ui {
class Messages;
} // namespace velmora::ui

namespace velmora::common {

// Lane orders. An order holds entries 1 to n (entry 0 unused): entry k is the lane, alley or
// position, as text, of the k-th best seed of a heat. The caller sizes the list beforehand;
// the procedures store into entries 1 to n only and leave the others as they were.

// The order of a heat of n lanes by the event's track-or-field code ("T" or "F") and lane-rule
// letter (A standard lanes, B custom lanes, C all random, D standard alleys, E custom alleys,
// F waterfall start). Another code, or a track event with another letter, stores nothing. A
// missing standard row (n of 0 or less included), an unreadable table or a list too short
// for n throw to the caller.
void GetLaneOrder(QStringList& order, const QString& trackOrField, int n, const QString& laneRule,
                  qint64 eventPtr, db::Database& meet, QRandomGenerator& random, ui::Messages& messages);

// A random order of 1 to n, every order equally likely, drawn from `random` (which the caller
// seeds). A list too short for n gives "Error getting random lane settings: " with the
// reason, kept in `messages`, and false. A count below 1 stores nothing and is true.
bool DrawRandomLanes(QStringList& order, qint32 n, QRandomGenerator& random, ui::Messages& messages);

// The standard alley order for n alleys (at most 10 entries are stored). Failures as for
// GetLaneOrder.
void GetAlleyOrder(QStringList& order, int n, db::Database& meet);

} // namespace velmora::common
