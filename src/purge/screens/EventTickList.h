#pragma once

#include <QDialog>
#include <QTableWidget>

#include <vector>

namespace velmora::common {
class MeetServices;
}
namespace velmora::db {
class Database;
}

class QBoxLayout;
class QPushButton;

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

// The buttons under an event list: Select All and De-Select All on the left (they tick the
// list), then `okCaption` ("cmdOk") and Close ("cmdCancel", rejecting the dialog) on the right.
// Returns the OK button.
QPushButton* addEventListButtons(QDialog* dialog, QBoxLayout* layout, EventTickList* list, const QString& okCaption);

} // namespace velmora::purge
