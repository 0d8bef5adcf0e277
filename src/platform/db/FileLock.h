#pragma once

#include <QString>

#include <sys/types.h>

namespace velmora::db::detail {

// The "who has this file open" lock: a flock() on a small lock file beside the database
// ("<file>.lck"), shared for shared and read-only opens, exclusive for exclusive opens. The
// database file itself carries only SQLite's own locks: on network folders a flock() on it
// turns into byte-range locks that collide with SQLite's. flock() locks belong to one open
// descriptor, so two opens inside one process see each other as they would from two processes.
//
// Where flock() is carried out as POSIX locks (NFS), closing any descriptor of the lock file
// would drop every such lock the process holds on it. So a descriptor is only closed when no
// other lock of this process uses the same lock file; until then it is parked, unlocked. The
// last one to let go removes the lock file while it still holds it alone.
class FileLock {
public:
    enum class Outcome { Locked, HeldExclusively, InUse, Unavailable };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    static QString lockFilePath(const QString& databasePath);

    // Locks the database at `databasePath` (which need not exist yet). Unavailable when no lock
    // file can be made there (a folder nobody may write to); the open then goes on without one.
    Outcome lock(const QString& databasePath, bool exclusive);
    bool isHeld() const { return m_fd >= 0; }
    void release();

private:
    Outcome tryLock(bool exclusive);
    void adopt(int fd);
    void closeDescriptor(bool mayRemove);
    int m_fd = -1;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    QByteArray m_path;
};

} // namespace velmora::db::detail
