#pragma once

#include <QString>

#include <sys/types.h>

namespace velmora::db::detail {

// The "who has this file open" lock: a flock() on the database file itself, shared for
// shared and read-only opens, exclusive for exclusive opens. flock() locks belong to one open
// descriptor, so two opens inside one process see each other as they would from two processes.
//
// Closing any descriptor of a file drops every POSIX lock the process holds on it, SQLite's
// included. So a lock's descriptor is only closed when no other connection of this process
// has the same file open; until then it is parked, unlocked.
class FileLock {
public:
    enum class Outcome { Locked, HeldExclusively, InUse };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens the existing file read-only. Returns the errno of a failed open (0 on success).
    int openExisting(const QString& path);
    // Creates the file, which must not exist. Returns the errno of a failed open.
    int createNew(const QString& path);

    Outcome lock(bool exclusive);
    // Reads bytes at an offset through the lock's descriptor; the number read.
    qint64 read(void* buffer, qint64 size, qint64 offset) const;
    qint64 fileSize() const;
    bool isOpen() const { return m_fd >= 0; }
    void release();

private:
    void adopt(int fd);
    int m_fd = -1;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
};

} // namespace velmora::db::detail
