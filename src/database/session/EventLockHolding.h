#pragma once

#include <QSet>
#include <QString>

namespace velmora::database {

// What this open of a meet holds of the event locks. The rows it took are known here, so a lock
// this user left behind in an open that has ended is told from one held by this open. And the
// open keeps its presence in the meet while it works with locks: a read lock on its user's byte
// of the presence file beside the user file. The system drops that lock with the process however
// the process ends, so another computer can tell a lock whose holder is gone.
class EventLockHolding {
public:
    EventLockHolding() = default;
    ~EventLockHolding();
    EventLockHolding(const EventLockHolding&) = delete;
    EventLockHolding& operator=(const EventLockHolding&) = delete;

    bool holds(const QString& row) const { return m_rows.contains(row); }
    void taken(const QString& row) { m_rows.insert(row); }
    void freed(const QString& row) { m_rows.remove(row); }

    // Marks this open present as lock user `user` (1 to 9) in the presence file `file`; false
    // when the file cannot be opened or locked.
    bool markPresent(const QString& file, int user);
    // Forgets every row and gives up the presence: this user holds no lock any more.
    void clear();

private:
    void closePresence();

    QSet<QString> m_rows;
    QString m_file;
    int m_fd = -1;
    QSet<int> m_users;
};

// Whether any open of the meet, on any computer, is present as lock user `user` in the presence
// file `file`; true when it cannot be told (and for a user whose opens never kept a presence).
bool UserPresent(const QString& file, int user);

} // namespace velmora::database
