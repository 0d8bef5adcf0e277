#include "platform/db/FileLock.h"

#include <QFile>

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

} // namespace

FileLock::~FileLock()
{
    release();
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

int FileLock::openExisting(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd); // nothing of ours can hold locks on a non-regular file
        return EISDIR;
    }
    adopt(fd);
    return m_fd >= 0 ? 0 : EIO;
}

int FileLock::createNew(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    adopt(fd);
    return m_fd >= 0 ? 0 : EIO;
}

FileLock::Outcome FileLock::lock(bool exclusive)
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

qint64 FileLock::read(void* buffer, qint64 size, qint64 offset) const
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(m_fd, static_cast<char*>(buffer) + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

qint64 FileLock::fileSize() const
{
    struct stat st {};
    return ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : -1;
}

void FileLock::release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    std::vector<int> toClose;
    {
        std::lock_guard guard(registryMutex());
        auto it = registry().find({m_dev, m_ino});
        if (it == registry().end()) {
            toClose.push_back(m_fd);
        } else if (--it->second.users > 0) {
            it->second.parked.push_back(m_fd);
        } else {
            toClose = std::move(it->second.parked);
            toClose.push_back(m_fd);
            registry().erase(it);
        }
    }
    for (int fd : toClose)
        ::close(fd);
    m_fd = -1;
}

} // namespace velmora::db::detail
