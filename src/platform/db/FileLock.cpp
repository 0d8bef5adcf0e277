#include "platform/db/FileLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora::db::detail {

namespace {

struct InodeUse {
    int users = 0;
    std::vector<int> parked;
};

std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::pair<dev_t, ino_t>, InodeUse>& registry()
{
    static std::map<std::pair<dev_t, ino_t>, InodeUse> r;
    return r;
}

bool refersTo(const QByteArray& path, dev_t dev, ino_t ino)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

} // namespace

FileLock::~FileLock()
{
    release();
}

QString FileLock::lockFilePath(const QString& databasePath)
{
    // Beside the file itself, so every way of naming it (a link, another spelling) meets one lock.
    const QString real = QFileInfo(databasePath).canonicalFilePath();
    return (real.isEmpty() ? databasePath : real) + QStringLiteral(".lck");
}

void FileLock::adopt(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_dev = st.st_dev;
    m_ino = st.st_ino;
    std::lock_guard guard(registryMutex());
    ++registry()[{m_dev, m_ino}].users;
}

FileLock::Outcome FileLock::lock(const QString& databasePath, bool exclusive)
{
    release();
    m_path = QFile::encodeName(lockFilePath(databasePath));
    // A few rounds: the last user of the file may remove the lock file just as it is opened here.
    for (int round = 0; round < 8; ++round) {
        int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EINTR)
            continue;
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC); // made by someone who may write there
        if (fd < 0)
            return Outcome::Unavailable;
        adopt(fd);
        if (m_fd < 0)
            return Outcome::Unavailable;
        const Outcome outcome = tryLock(exclusive);
        if (!refersTo(m_path, m_dev, m_ino)) {
            closeDescriptor(false);
            continue;
        }
        if (outcome != Outcome::Locked)
            closeDescriptor(false);
        return outcome;
    }
    return Outcome::InUse;
}

FileLock::Outcome FileLock::tryLock(bool exclusive)
{
    if (exclusive) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return Outcome::Locked;
        // Tell "someone holds it exclusively" from "someone has it open".
        if (::flock(m_fd, LOCK_SH | LOCK_NB) != 0)
            return Outcome::HeldExclusively;
        ::flock(m_fd, LOCK_UN);
        return Outcome::InUse;
    }
    if (::flock(m_fd, LOCK_SH | LOCK_NB) == 0)
        return Outcome::Locked;
    return Outcome::HeldExclusively;
}

void FileLock::release()
{
    if (m_fd >= 0)
        closeDescriptor(true);
}

void FileLock::closeDescriptor(bool mayRemove)
{
    std::vector<int> toClose;
    {
        std::lock_guard guard(registryMutex());
        auto it = registry().find({m_dev, m_ino});
        if (it != registry().end() && --it->second.users > 0) {
            ::flock(m_fd, LOCK_UN);
            it->second.parked.push_back(m_fd);
        } else {
            // The last of this process: remove the lock file when nobody anywhere holds it, while
            // holding it alone, so a newcomer that opened it meanwhile sees it gone and starts over.
            if (mayRemove && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && refersTo(m_path, m_dev, m_ino))
                ::unlink(m_path.constData());
            if (it != registry().end()) {
                toClose = std::move(it->second.parked);
                registry().erase(it);
            }
            toClose.push_back(m_fd);
        }
    }
    for (int fd : toClose)
        ::close(fd);
    m_fd = -1;
}

} // namespace velmora::db::detail
