#pragma once

#include "interchange/EntriesImport.h"
#include "platform/ui/ProgressPump.h"

namespace velmora::interchange {

// Shows an import pass's counts while it runs: once at the start, then at most every tenth of a
// second (the program's one progress rhythm, so the counts window stays alive without slowing
// a pass of many thousand lines), and once more when the pass has finished. Without a progress
// view it does nothing.
class ImportProgressPump {
public:
    explicit ImportProgressPump(const ImportProgress& progress) : m_progress(progress) {}

    // Starts the clock and shows the counts.
    void start(const ImportCounts& counts);
    // Shows the counts when a tenth of a second has passed since they were last shown.
    void step(const ImportCounts& counts)
    {
        if (m_progress && m_pump.due())
            show(counts, false);
    }
    // Shows the final counts.
    void finish(const ImportCounts& counts);

    static constexpr qint64 IntervalMs = ui::ProgressPump::IntervalMs;

private:
    void show(const ImportCounts& counts, bool finished);

    const ImportProgress& m_progress;
    ui::ProgressPump m_pump{0}; // the counts window shows from the start
};

} // namespace velmora::interchange
