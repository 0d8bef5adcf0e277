#include "interchange/ImportProgressPump.h"

namespace velmora::interchange {

void ImportProgressPump::start(const ImportCounts& counts)
{
    m_clock.start();
    m_lastMs = 0;
    if (m_progress)
        show(counts, false);
}

void ImportProgressPump::finish(const ImportCounts& counts)
{
    if (m_progress)
        show(counts, true);
}

void ImportProgressPump::show(const ImportCounts& counts, bool finished)
{
    const qint64 now = m_clock.elapsed();
    m_lastMs = now;
    // The counts window shows whole seconds.
    m_progress(counts, float(now / 1000), finished);
}

} // namespace velmora::interchange
