/*
 * Passes an import's counts and running time to the progress view; m_progress may hold no view, so
 * start, step and finish test it before calling show.
 */
#include "interchange/ImportProgressPump.h"

namespace velmora::interchange {

void ImportProgressPump::start(const ImportCounts& counts)
{
    m_pump.start();
    if (m_progress && m_pump.due())
        show(counts, false);
}

void ImportProgressPump::finish(const ImportCounts& counts)
{
    if (m_progress)
        show(counts, true);
}

void ImportProgressPump::show(const ImportCounts& counts, bool finished)
{
    // The counts window shows whole seconds.
    m_progress(counts, float(m_pump.elapsedMs() / 1000), finished);
}

} // namespace velmora::interchange
