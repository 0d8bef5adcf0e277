#include "platform/db/FileSteps.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::db {

namespace {

// Which computer made a file: its machine id where it has one (two computers on a shared
// folder may well both be called "localhost"), else its name.
QString hostTag()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    if (id.size() >= 16)
        return QString::fromLatin1(id.toHex().left(32));
    QString host = QSysInfo::machineHostName();
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return host.isEmpty() ? QStringLiteral("host") : host;
}

bool fsyncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int rc;
    do
        rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    ::close(fd);
    return rc == 0;
}

bool processAlive(qint64 pid)
{
    if (pid <= 0 || pid == qint64(::getpid()))
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString temporaryPathBeside(const QString& path, const char* kind)
{
    const QFileInfo info(path);
    for (;;) {
        const QString candidate = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2-%3-%4.%5")
                .arg(info.fileName(), hostTag())
                .arg(qint64(::getpid()))
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                .arg(QLatin1String(kind)));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void syncFile(const QString& path)
{
    if (!fsyncPath(path, false))
        throw Error(err::DiskIO, QStringLiteral("Could not write '%1' to disk.").arg(path));
}

void syncFolder(const QString& folder)
{
    // Some file systems cannot sync a folder; the rename is then as safe as they make it.
    fsyncPath(folder, true);
}

bool renameIntoPlace(const QString& from, const QString& to, bool replace)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    bool done = false;
    if (replace) {
        done = std::rename(src.constData(), dst.constData()) == 0;
    } else {
#ifdef SYS_renameat2
        done = ::syscall(SYS_renameat2, AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), 1u /* RENAME_NOREPLACE */)
            == 0;
        if (!done && errno != EINVAL && errno != ENOSYS)
            return false;
#endif
        if (!done) {
            // A file system without that rename: a link never replaces, and the old name goes after.
            if (::link(src.constData(), dst.constData()) != 0)
                return false;
            ::unlink(src.constData());
            done = true;
        }
    }
    if (done)
        syncFolder(QFileInfo(to).absolutePath());
    return done;
}

void removeWithJournals(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

int sweepLeftovers(const QString& folder)
{
    // Only names this layer makes, of this computer, whose process has ended.
    static const QRegularExpression ours(QStringLiteral("^\\..+\\.(.+)-(\\d+)-[0-9a-f]{8}\\.(tmp|creating)"
                                                        "(-journal|-wal|-shm|\\.lck)?$"));
    const QString host = hostTag();
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = ours.match(name);
        if (!m.hasMatch() || m.captured(1) != host || processAlive(m.captured(2).toLongLong()))
            continue;
        if (QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace velmora::db
