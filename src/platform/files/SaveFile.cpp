#include "platform/files/SaveFile.h"

#include "platform/files/FileTesting.h"

#include <QDir>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include <unistd.h>

namespace velmora::files {

namespace {

struct Refusal {
    std::atomic<bool> armed{false};
    std::mutex mutex;
    int nth = 0;
    int code = ENOSPC;
    int seen = 0;
    int refused = 0;
};

Refusal& refusal()
{
    static Refusal* const state = new Refusal; // read by files written as the process ends
    return *state;
}

enum class Step { Open, Write };

// The error the disk refuses this step with (a write or a commit; an open, on a disk that refuses
// files to be made), 0 when it takes it.
int refusedNow(Step step)
{
    Refusal& r = refusal();
    if (!r.armed.load(std::memory_order_relaxed))
        return 0;
    const std::lock_guard<std::mutex> hold(r.mutex);
    // A full disk still makes a file; it refuses its bytes.
    if (step == Step::Open && r.code == ENOSPC)
        return 0;
    if (++r.seen < r.nth)
        return 0;
    ++r.refused;
    return r.code;
}

std::atomic<quint64>& refusedFiles()
{
    static std::atomic<quint64> count{0};
    return count;
}

} // namespace

quint64 diskRefusalCount()
{
    return refusedFiles().load(std::memory_order_relaxed);
}

void SaveFile::noteRefused()
{
    if (!std::exchange(m_refusedNoted, true))
        refusedFiles().fetch_add(1, std::memory_order_relaxed);
}

void SaveFile::refuse(int code)
{
    // Nothing of it is put in place, whatever the caller does next.
    cancelWriting();
    m_code = code;
    m_failed = true;
    setErrorString(QString::fromLocal8Bit(std::strerror(code)));
}

bool SaveFile::fail(int code)
{
    refuse(code);
    const QString why = errorString();
    if (isOpen())
        QSaveFile::commit(); // removes what was written
    setErrorString(why);
    if (refusal())
        noteRefused();
    return false;
}

bool SaveFile::open(OpenMode mode)
{
    m_code = 0;
    m_failed = false;
    if (const int code = refusedNow(Step::Open)) {
        m_code = code;
        m_failed = true;
        setErrorString(QString::fromLocal8Bit(std::strerror(code)));
        noteRefused();
        return false;
    }
    errno = 0;
    if (QSaveFile::open(mode))
        return true;
    m_code = errno;
    m_failed = true;
    if (refusal())
        noteRefused();
    return false;
}

qint64 SaveFile::writeData(const char* data, qint64 length)
{
    if (const int code = refusedNow(Step::Write)) {
        refuse(code);
        noteRefused();
        return -1;
    }
    // A disk that takes only a part (one nearly full) is asked for the rest, so that it says why it
    // refuses it: a file cut short is a file refused, never one written.
    qint64 done = 0;
    while (done < length) {
        errno = 0;
        const qint64 written = QSaveFile::writeData(data + done, length - done);
        if (written <= 0) {
            const int code = errno ? errno : EIO;
            if (written == 0)
                refuse(code);
            m_code = code;
            m_failed = true;
            noteRefused();
            return -1;
        }
        done += written;
    }
    return done;
}

bool SaveFile::commit()
{
    if (isOpen()) {
        if (const int code = refusedNow(Step::Write))
            return fail(code);
        // What is still buffered goes to the disk here: a disk that refuses it fails the file,
        // which QSaveFile would put in place as far as it got (empty, when all was buffered).
        errno = 0;
        if (!flush())
            return fail(errno ? errno : EIO);
        if (handle() >= 0 && ::fsync(handle()) != 0 && errno != EINVAL && errno != EROFS)
            return fail(errno);
    }
    errno = 0;
    if (QSaveFile::commit())
        return true;
    if (!m_failed)
        m_code = errno;
    m_failed = true;
    noteRefused();
    return false;
}

std::optional<errors::Refusal> SaveFile::refusal() const
{
    if (!m_failed)
        return std::nullopt;
    return errors::refusalOf(fileName(), m_code);
}

QString SaveFile::failureText(const QString& shown) const
{
    const QString file = shown.isEmpty() ? fileName() : shown;
    if (const std::optional<errors::Refusal> why = refusal())
        return errors::refusedWriteText(file, *why);
    return QStringLiteral("Can't write %1: %2").arg(QDir::toNativeSeparators(file), errorString());
}

} // namespace velmora::files

namespace velmora::files::testing {

void refuseWrites(int nth, int code)
{
    Refusal& r = refusal();
    {
        const std::lock_guard<std::mutex> hold(r.mutex);
        r.nth = nth;
        r.code = code;
        r.seen = 0;
        r.refused = 0;
    }
    r.armed.store(true);
}

void liftRefusal()
{
    refusal().armed.store(false);
}

int refusedWrites()
{
    Refusal& r = refusal();
    const std::lock_guard<std::mutex> hold(r.mutex);
    return r.refused;
}

} // namespace velmora::files::testing
