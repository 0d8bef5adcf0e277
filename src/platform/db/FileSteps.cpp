#include "platform/db/FileSteps.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

QString& leftoverRegister()
{
    static QString path;
    return path;
}

// The register, locked for as long as it lives; -1 when there is none or it cannot be used.
// The lock is waited for two seconds at the most: a process that holds it and is stopped or
// hangs never holds up a start or a write, which then go without the register.
class LockedRegister {
public:
    LockedRegister()
    {
        const QString& path = leftoverRegister();
        if (path.isEmpty())
            return;
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0)
            return;
        constexpr int WaitMs = 2000;
        constexpr int StepMs = 10;
        for (int waited = 0;; waited += StepMs) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
                return;
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= WaitMs)
                break;
            ::usleep(StepMs * 1000);
        }
        ::close(m_fd);
        m_fd = -1;
    }
    ~LockedRegister()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockedRegister(const LockedRegister&) = delete;
    LockedRegister& operator=(const LockedRegister&) = delete;

    bool usable() const { return m_fd >= 0; }

    QStringList lines() const
    {
        QByteArray all;
        char buffer[4096];
        ::lseek(m_fd, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            all.append(buffer, n);
        }
        return QString::fromUtf8(all).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Written over the old lines in place, the room for a longer register taken first: a disk
    // that refuses it (full) leaves the old register whole, where truncating first emptied it.
    void write(const QStringList& lines) const
    {
        const QByteArray all = lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        struct stat held {};
        if (::fstat(m_fd, &held) != 0 || (all.size() > held.st_size && ::posix_fallocate(m_fd, 0, all.size()) != 0))
            return;
        for (qsizetype done = 0; done < all.size();) {
            const ssize_t n = ::pwrite(m_fd, all.constData() + done, size_t(all.size() - done), off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            done += n;
        }
        if (::ftruncate(m_fd, off_t(all.size())) != 0)
            return;
    }

private:
    int m_fd = -1;
};

// A register line: the computer, a tab, the folder.
QString registerLine(const QString& folder)
{
    return hostTag() + QLatin1Char('\t') + folder;
}

// Notes the folder in the register unless it is there already.
void noteFolder(const QString& folder)
{
    const LockedRegister reg;
    if (!reg.usable())
        return;
    QStringList lines = reg.lines();
    const QString line = registerLine(folder);
    if (lines.contains(line))
        return;
    lines.append(line);
    reg.write(lines);
}

// A file name's part that leaves room in the system's 255 bytes for the working name's tag and
// suffixes: a long name is cut (at a whole character) rather than made impossible to write.
QString shortenedBase(const QString& base)
{
    constexpr qsizetype room = 170;
    QString kept = base;
    while (!kept.isEmpty() && QFile::encodeName(kept).size() > room)
        kept.chop(kept.size() >= 2 && kept.at(kept.size() - 1).isLowSurrogate() ? 2 : 1);
    return kept;
}

QString uniqueName(const QString& folder, const QString& base, const char* kind)
{
    const QString shortBase = shortenedBase(base);
    for (;;) {
        const QString candidate = QDir(folder).filePath(
            QStringLiteral(".%1.%2-%3-%4.%5")
                .arg(shortBase, hostTag())
                .arg(qint64(::getpid()))
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                .arg(QLatin1String(kind)));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// The small file whose lock holds a temporary name.
QString holdFile(const QString& name)
{
    return name + QStringLiteral(".live");
}

struct flock holdByte(short type)
{
    struct flock byte {};
    byte.l_type = type;
    byte.l_whence = SEEK_SET;
    byte.l_start = 0;
    byte.l_len = 1;
    return byte;
}

bool sameFile(int fd, const QString& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

TemporaryName::TemporaryName(const QString& path, const char* kind)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    noteFolder(folder);
    hold(folder, info.fileName(), kind);
}

TemporaryName::TemporaryName(const QString& folder, const QString& base, const char* kind)
{
    hold(folder, base, kind);
}

void TemporaryName::hold(const QString& folder, const QString& base, const char* kind)
{
    for (int attempt = 0;; ++attempt) {
        m_path = uniqueName(folder, base, kind);
        const QByteArray live = QFile::encodeName(holdFile(m_path));
        const int fd = ::open(live.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST && attempt < 100)
                continue;
            return; // a folder nobody may write to: no file can be written there either
        }
        // A sweep that found the new file before its lock holds it for the moment it removes it:
        // the name is given up for another one. On a file system that keeps no locks the file
        // stays all the same, and a sweep, unable to tell, leaves the name alone.
        struct flock byte = holdByte(F_RDLCK);
        const bool locked = ::fcntl(fd, F_OFD_SETLK, &byte) == 0;
        const bool takenBySweep = !locked && (errno == EAGAIN || errno == EACCES);
        if (!takenBySweep && sameFile(fd, holdFile(m_path))) {
            m_fd = fd;
            return;
        }
        ::close(fd);
        if (attempt >= 100)
            return;
    }
}

TemporaryName::~TemporaryName()
{
    release();
}

TemporaryName::TemporaryName(TemporaryName&& other) noexcept : m_path(std::move(other.m_path)), m_fd(other.m_fd)
{
    other.m_fd = -1;
    other.m_path.clear();
}

TemporaryName& TemporaryName::operator=(TemporaryName&& other) noexcept
{
    if (this != &other) {
        release();
        m_path = std::move(other.m_path);
        m_fd = other.m_fd;
        other.m_fd = -1;
        other.m_path.clear();
    }
    return *this;
}

void TemporaryName::release()
{
    if (m_fd >= 0) {
        // Removed while still held, so no sweep can take it for a leftover meanwhile.
        ::unlink(QFile::encodeName(holdFile(m_path)).constData());
        ::close(m_fd);
    }
    m_fd = -1;
}

ScratchFolder::ScratchFolder()
{
    // In the system's folder for temporary files, named and held as the temporary files beside a
    // meet are, so the sweep after a killed run knows it.
    m_name = TemporaryName(QDir::tempPath(), QStringLiteral("velmora"), "scratch");
    const QString candidate = m_name.path();
    if (::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0)
        m_path = candidate;
    else
        m_error = QString::fromLocal8Bit(std::strerror(errno));
}

ScratchFolder::~ScratchFolder()
{
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

QString ScratchFolder::filePath(const QString& name) const
{
    return QDir(m_path).filePath(name);
}

void syncFile(const QString& path)
{
    if (!fsyncPath(path, false)) {
        detail::noteDiskRefusal();
        throw Error(err::DiskIO, QStringLiteral("Could not write '%1' to disk.").arg(path));
    }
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

QString keptName(const QString& path, QLatin1StringView kind, int n)
{
    const QFileInfo info(path);
    QString base = info.fileName();
    if (base.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        base.chop(4);
    return info.absoluteDir().filePath(base + u'.' + kind
                                       + (n == 1 ? QStringLiteral(".mdb") : QStringLiteral("-%1.mdb").arg(n)));
}

QString damagedName(const QString& path, int n)
{
    return keptName(path, QLatin1StringView("damaged"), n);
}

SetAside setAsideDamaged(const QString& path)
{
    static const char* const Beside[] = {"-journal", "-wal", "-shm"};
    for (int n = 1;; ++n) {
        const QString aside = damagedName(path, n);
        if (std::any_of(std::begin(Beside), std::end(Beside),
                        [&aside](const char* ending) { return QFileInfo::exists(aside + QLatin1String(ending)); }))
            continue;
        if (!renameIntoPlace(path, aside, false)) {
            if (errno == EEXIST)
                continue;
            throw Error(err::CannotOpenFile, QStringLiteral("Could not keep the damaged file %1 as %2.")
                                                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside)));
        }
        SetAside result{aside, {}};
        for (const char* ending : Beside) {
            const QString left = path + QLatin1String(ending);
            if (QFileInfo::exists(left) && renameIntoPlace(left, aside + QLatin1String(ending), false))
                result.beside.append(aside + QLatin1String(ending));
        }
        return result;
    }
}

namespace {

// Whether the writer of a temporary name still holds it; when it does not, the hold file is
// locked here (and kept in `fd`) so that its name cannot be taken up while its files go.
bool nameHeld(const QString& stem, int* fd)
{
    *fd = ::open(QFile::encodeName(holdFile(stem)).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (*fd < 0)
        return errno != ENOENT; // no hold file: its writer has ended; one that cannot be read may be held
    struct stat st {};
    struct flock byte = holdByte(F_WRLCK);
    if (::fstat(*fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(*fd, F_OFD_SETLK, &byte) != 0) {
        ::close(*fd);
        *fd = -1;
        return true;
    }
    return false;
}

// Removes what `folder` holds of this computer's ended runs; `live` counts the names that running
// processes still hold there.
int sweepFolder(const QString& folder, int* live)
{
    // Only names this layer makes, of this computer, with what SQLite and libzip (".XXXXXX" while
    // an archive is written) add to them, and their hold files. Whether a name's writer has ended
    // is told by its hold alone: its process number may be another computer's (a cloned disk).
    static const QRegularExpression ours(QStringLiteral("^(\\..+\\.(.+)-\\d+-[0-9a-f]{8}\\.(tmp|creating|scratch))"
                                                        "(-journal|-wal|-shm|\\.lck|\\.live|\\.[A-Za-z0-9]{6})?$"));
    const QString host = hostTag();
    const QDir dir(folder);
    // The names of each writer's temporary, by its stem (the name without what is added to it).
    QMap<QString, QStringList> byStem;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = ours.match(name);
        if (m.hasMatch() && m.captured(2) == host)
            byStem[m.captured(1)].append(name);
    }
    int removed = 0;
    for (auto it = byStem.cbegin(); it != byStem.cend(); ++it) {
        const QString stem = dir.filePath(it.key());
        int fd = -1;
        if (nameHeld(stem, &fd)) {
            if (live)
                ++*live;
            continue;
        }
        const bool scratch = it.key().endsWith(QLatin1String(".scratch"));
        for (const QString& name : it.value()) {
            const QString path = dir.filePath(name);
            if (path == holdFile(stem))
                continue;
            const QFileInfo info(path);
            // A scratch folder is the only folder this layer makes; a link is never followed.
            const bool gone = info.isDir() && !info.isSymLink()
                                  ? scratch && name == it.key() && QDir(path).removeRecursively()
                                  : QFile::remove(path);
            if (gone)
                ++removed;
        }
        if (fd >= 0) {
            ::unlink(QFile::encodeName(holdFile(stem)).constData());
            ::close(fd);
        }
    }
    return removed;
}

} // namespace

int sweepLeftovers(const QString& folder)
{
    return sweepFolder(folder, nullptr);
}

void setLeftoverRegister(const QString& file)
{
    leftoverRegister() = file;
}

int sweepNotedLeftovers()
{
    int removed = sweepFolder(QDir::tempPath(), nullptr);
    const LockedRegister reg;
    if (!reg.usable())
        return removed;
    // A folder stays noted while a running process of this computer still writes there; other
    // computers' lines are theirs to sweep.
    const QString ownPrefix = hostTag() + QLatin1Char('\t');
    QStringList kept;
    for (const QString& line : reg.lines()) {
        if (!line.startsWith(ownPrefix)) {
            kept.append(line);
            continue;
        }
        const QString folder = line.mid(ownPrefix.size());
        int live = 0;
        removed += sweepFolder(folder, &live);
        if (live > 0 && !kept.contains(line))
            kept.append(line);
    }
    reg.write(kept);
    return removed;
}

} // namespace velmora::db
