#pragma once

#include <QTableWidget>

#include <vector>

namespace velmora::common {
class MeetServices;
}
namespace velmora::db {
class Database;
}

namespace velmora::purge {

// The meet's events, one row each in event-number order with a tick box in front: number,
// title, rounds, status, lanes, lane order and entry fee, as the events screen shows them.
class EventTickList : public QTableWidget {
    Q_OBJECT
public:
    explicit EventTickList(QWidget* parent = nullptr);

    // Reads the events again; the ticked ones stay ticked.
    void load(db::Database& meet, const common::MeetServices& services);
    void tickAll(bool ticked);
    std::vector<qint64> tickedEvents() const;
    int eventCount() const;
    // "#12 Boys 100 Meter Dash" of a listed event; "#" and the pointer for one not listed.
    QString titleOf(qint64 eventPtr) const;
};

} // namespace velmora::purge
