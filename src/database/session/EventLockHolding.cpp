#include "database/session/EventLockHolding.h"

#include "platform/db/FileSteps.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::database {

namespace {

// Where the stamp lies: after the bytes of the nine users.
constexpr off_t StampAt = 16;

QByteArray stampOf(ino_t inode)
{
    return QByteArrayLiteral("presence ") + QByteArray::number(quint64(inode)) + '\n';
}

struct flock userByte(int user, short type)
{
    struct flock byte {};
    byte.l_type = type;
    byte.l_whence = SEEK_SET;
    byte.l_start = user;
    byte.l_len = 1;
    return byte;
}

// Opened for its locks only: never waits (a named pipe in its place), never creates it.
int openForLocks(const QString& file)
{
    return ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

QString shown(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the entry at the file's name is, when it is no file.
QString kindOf(const struct stat& st)
{
    return S_ISDIR(st.st_mode)    ? QStringLiteral("a folder")
           : S_ISFIFO(st.st_mode) ? QStringLiteral("a named pipe")
                                  : QStringLiteral("something that is no file");
}

// Why the entry at the file's name cannot hold presence ("" when it can).
QString notAFile(const QString& file, const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return QString();
    return QStringLiteral("the presence file %1 has been replaced by %2").arg(shown(file), kindOf(st));
}

QString cannotOpen(const QString& file, int error)
{
    // The whole folder gone for a while (renamed, a share disconnected) is no missing file.
    const QString folder = QFileInfo(file).absolutePath();
    if (error == ENOENT && !QFileInfo(folder).isDir())
        return QStringLiteral("the meet's folder %1 cannot be reached").arg(shown(folder));
    return error == ENOENT ? QStringLiteral("the presence file %1 is missing").arg(shown(file))
                           : QStringLiteral("the presence file %1 cannot be read: %2").arg(shown(file), systemText(error));
}

bool stamped(int fd, const struct stat& st)
{
    const QByteArray wanted = stampOf(st.st_ino);
    QByteArray found(wanted.size(), '\0');
    return ::pread(fd, found.data(), size_t(found.size()), StampAt) == found.size() && found == wanted;
}

bool writeStamp(int fd, ino_t inode)
{
    const QByteArray stamp = stampOf(inode);
    return ::pwrite(fd, stamp.constData(), size_t(stamp.size()), StampAt) == stamp.size();
}

// Whether `fd` is the file at the name `file` (not one deleted or replaced since it was opened).
bool inPlace(int fd, const QString& file, struct stat* held = nullptr)
{
    struct stat own {};
    struct stat named {};
    const bool same = ::fstat(fd, &own) == 0 && own.st_nlink > 0 && ::stat(QFile::encodeName(file).constData(), &named) == 0
                      && named.st_dev == own.st_dev && named.st_ino == own.st_ino;
    if (held)
        *held = own;
    return same;
}

// Whether another file stands at the name `file` than the one `fd` holds (one made anew, a copy put
// in its place). A name that cannot be reached for a moment (its folder renamed, a share
// disconnected) is not: the file that comes back is the one held.
bool replacedAtName(int fd, const QString& file)
{
    struct stat own {};
    struct stat named {};
    if (::fstat(fd, &own) != 0 || ::stat(QFile::encodeName(file).constData(), &named) != 0)
        return false;
    return named.st_dev != own.st_dev || named.st_ino != own.st_ino;
}

// Whether anybody holds the user's byte, asked through `fd` (whose own locks do not count).
Presence askByte(int fd, int user)
{
    struct flock byte = userByte(user, F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &byte) != 0)
        return Presence::Unknown;
    return byte.l_type == F_UNLCK ? Presence::Gone : Presence::Here;
}

// Writes the stamp into the file again when this open knows it for the one its users hold.
void restamp(const QString& file, const struct stat& held)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_dev == held.st_dev && st.st_ino == held.st_ino && !stamped(fd, st))
        writeStamp(fd, st.st_ino);
    ::close(fd);
}

// A new presence file, stamped, put at the file's name.
bool makeAnew(const QString& file, bool replace, QString* why)
{
    const db::TemporaryName fresh(file, "tmp");
    const QByteArray path = QFile::encodeName(fresh.path());
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (why)
            *why = QStringLiteral("the presence file %1 cannot be written: %2").arg(shown(file), systemText(errno));
        return false;
    }
    struct stat st {};
    const bool written = ::fstat(fd, &st) == 0 && writeStamp(fd, st.st_ino) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !db::renameIntoPlace(fresh.path(), file, replace)) {
        const int error = errno;
        ::unlink(path.constData());
        if (why)
            *why = QStringLiteral("the presence file %1 cannot be written: %2").arg(shown(file), systemText(error));
        return false;
    }
    return true;
}

} // namespace

EventLockHolding::~EventLockHolding()
{
    leave();
}

void EventLockHolding::leave()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_users.clear();
    m_file.clear();
    m_vouched = false;
    m_knewSound = false;
    m_blocked = false;
    m_rows.clear();
    m_told.clear();
    m_untold.clear();
    m_leftLocked = false;
}

bool EventLockHolding::firstTelling(const QString& text)
{
    if (m_told.contains(text))
        return false;
    m_told.insert(text);
    return true;
}

Marking EventLockHolding::markPresent(const QString& file, int user, int waitMs, const std::function<void()>& meanwhile)
{
    if (m_fd >= 0 && m_file != file)
        leave();
    // A file made anew in the place of the one this open holds (by an open that had the meet to
    // itself, this one after a switch of mode): the presence moves to it. Until another file is
    // there, the presence stays where it is held, through a write that failed and a folder that
    // could not be reached for a while.
    if (m_fd >= 0 && replacedAtName(m_fd, file)) {
        ::close(m_fd);
        m_fd = -1;
        m_users.clear();
        m_vouched = false;
    }
    if (m_users.contains(user))
        return Marking::Marked;
    if (m_fd < 0) {
        const int fd = openForLocks(file);
        if (fd < 0)
            return Marking::NoFile;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Marking::NoFile;
        }
        m_fd = fd;
        m_file = file;
        // Only a file that was sound when this open joined it is one this open can vouch for.
        m_vouched = stamped(fd, st);
        m_knewSound = m_knewSound || m_vouched;
    }
    // Nothing of this program holds a user's byte but for reading: a write lock on it is another
    // program's, waited for a bounded time.
    QElapsedTimer waited;
    waited.start();
    const int wait = m_blocked ? 0 : waitMs;
    for (;;) {
        struct flock byte = userByte(user, F_RDLCK);
        if (::fcntl(m_fd, F_OFD_SETLK, &byte) == 0)
            break;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return Marking::NoFile;
        if (waited.elapsed() >= wait) {
            m_blocked = m_blocked || waitMs > 0;
            return Marking::Blocked;
        }
        if (meanwhile)
            meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_blocked = false;
    m_users.insert(user);
    return Marking::Marked;
}

PresenceAnswer EventLockHolding::presenceOf(const QString& file, int user)
{
    if (m_fd >= 0 && m_file == file) {
        if (m_users.contains(user))
            return {Presence::Here, QString()};
        struct stat held {};
        if (m_vouched && inPlace(m_fd, file, &held)) {
            const Presence presence = askByte(m_fd, user);
            if (presence != Presence::Unknown) {
                // Emptied or overwritten, it is still the file its users hold: the others are
                // told so again.
                if (!stamped(m_fd, held))
                    restamp(file, held);
                return {presence, QString()};
            }
        }
    }
    return PresenceInFile(file, user);
}

PresenceAnswer PresenceInFile(const QString& file, int user)
{
    const int fd = openForLocks(file);
    if (fd < 0)
        return {Presence::Unknown, cannotOpen(file, errno)};
    PresenceAnswer answer;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        answer.why = cannotOpen(file, errno);
    } else if (const QString what = notAFile(file, st); !what.isEmpty()) {
        answer.why = what;
    } else if (!stamped(fd, st)) {
        answer.why = QStringLiteral("the presence file %1 has been replaced or overwritten (by a copy of the meet "
                                    "folder, say, or a program that keeps folders alike)")
                         .arg(shown(file));
    } else {
        answer.presence = askByte(fd, user);
        if (answer.presence == Presence::Unknown)
            answer.why = QStringLiteral("the presence file %1 cannot be read: %2").arg(shown(file), systemText(errno));
    }
    ::close(fd);
    return answer;
}

int HoldPresenceByte(const QString& file, int user, bool mayMake)
{
    int fd = openForLocks(file);
    if (fd < 0 && errno == ENOENT && mayMake) {
        // An empty file to hold the claim in: the open that has the meet alone stamps it.
        const int made = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (made >= 0)
            ::close(made);
        fd = openForLocks(file);
    }
    if (fd < 0)
        return -1;
    struct stat st {};
    struct flock byte = userByte(user, F_RDLCK);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_OFD_SETLK, &byte) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void ReleasePresenceByte(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

bool PresenceByteHeld(const QString& file, int user)
{
    const int fd = openForLocks(file);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && askByte(fd, user) == Presence::Here;
    ::close(fd);
    return held;
}

QString PresenceFileProblem(const QString& file)
{
    const PresenceAnswer answer = PresenceInFile(file, 1);
    return answer.presence == Presence::Unknown ? answer.why : QString();
}

QString CannotTellText(const QString& problem)
{
    return QStringLiteral("Whether the users logged on to this meet elsewhere are still at work cannot be told: %1.\r"
                          "The events they hold stay locked until each of them leaves the meet, or until the meet is "
                          "next opened while no other computer has it open.")
        .arg(problem);
}

PresenceStamp StampPresenceFile(const QString& file)
{
    PresenceStamp result;
    const QByteArray path = QFile::encodeName(file);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT)
            result.done = makeAnew(file, false, &result.why);
        else
            result.why = cannotOpen(file, error);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        // Kept under a name of its own, with whatever it holds: nothing of it is lost.
        result.what = kindOf(st);
        for (int n = 1; n <= 99 && result.movedAside.isEmpty(); ++n) {
            const QString aside = file + (n == 1 ? QStringLiteral(".unusable") : QStringLiteral(".unusable-%1").arg(n));
            if (db::renameIntoPlace(file, aside, false))
                result.movedAside = aside;
            else if (errno != EEXIST)
                break;
        }
        if (result.movedAside.isEmpty()) {
            result.why = QStringLiteral("%1, which cannot be renamed: %2").arg(notAFile(file, st), systemText(errno));
            return result;
        }
        result.done = makeAnew(file, false, &result.why);
        return result;
    }
    const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A file nobody may write to still tells by its locks when it carries its stamp.
        const int readOnly = openForLocks(file);
        const bool sound = readOnly >= 0 && ::fstat(readOnly, &st) == 0 && S_ISREG(st.st_mode) && stamped(readOnly, st);
        if (readOnly >= 0)
            ::close(readOnly);
        result.done = sound || makeAnew(file, true, &result.why);
        return result;
    }
    result.done = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (stamped(fd, st) || writeStamp(fd, st.st_ino));
    ::close(fd);
    result.done = result.done || makeAnew(file, true, &result.why);
    return result;
}

QString MovedAsideText(const QString& file, const PresenceStamp& stamp)
{
    // "a folder" is then "The folder".
    const QString renamed =
        stamp.what.startsWith(QLatin1String("a ")) ? QStringLiteral("The ") + stamp.what.mid(2) : QStringLiteral("It");
    return QStringLiteral("The presence file %1, by which the program tells who is at work on this meet, had been "
                          "replaced by %2.\r%3 has been renamed %4, and the presence file made anew: events left "
                          "locked by users who are no longer at work are free again for the next user who needs them.")
        .arg(shown(file), stamp.what, renamed, shown(stamp.movedAside));
}

} // namespace velmora::database
