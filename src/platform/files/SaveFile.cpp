#include "platform/files/SaveFile.h"

#include "platform/files/FileTesting.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

namespace velmora::files {

namespace {

struct Refusal {
    std::atomic<bool> armed{false};
    std::mutex mutex;
    int nth = 0;
    int seen = 0;
    int refused = 0;
};

Refusal& refusal()
{
    static Refusal* const state = new Refusal; // read by files written as the process ends
    return *state;
}

// Whether the disk refuses this step (a write or a commit).
bool refusedNow()
{
    Refusal& r = refusal();
    if (!r.armed.load(std::memory_order_relaxed))
        return false;
    const std::lock_guard<std::mutex> hold(r.mutex);
    if (++r.seen < r.nth)
        return false;
    ++r.refused;
    return true;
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

void SaveFile::refuse()
{
    // Nothing of it is put in place, whatever the caller does next.
    cancelWriting();
    setErrorString(QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

qint64 SaveFile::writeData(const char* data, qint64 length)
{
    if (refusedNow()) {
        refuse();
        noteRefused();
        return -1;
    }
    const qint64 written = QSaveFile::writeData(data, length);
    if (written < 0)
        noteRefused();
    return written;
}

bool SaveFile::commit()
{
    if (isOpen() && refusedNow()) {
        refuse();
        const QString why = errorString();
        QSaveFile::commit(); // removes what was written
        setErrorString(why);
        noteRefused();
        return false;
    }
    if (QSaveFile::commit())
        return true;
    noteRefused();
    return false;
}

} // namespace velmora::files

namespace velmora::files::testing {

void refuseWrites(int nth)
{
    Refusal& r = refusal();
    {
        const std::lock_guard<std::mutex> hold(r.mutex);
        r.nth = nth;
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
