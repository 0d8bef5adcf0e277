#pragma once

#include "platform/ui/screens/ProgressWindow.h"

#include <QString>

#include <memory>

class QWidget;

namespace velmora::reports {

// How far a report run is in gathering its rows (event by event, athlete by athlete): shown in a
// progress window once the gathering runs past about half a second.
class GatheringProgress {
public:
    explicit GatheringProgress(QWidget* parent) : m_parent(parent) {}

    void step(const QString& title, const QString& what, int done, int total)
    {
        if (!m_progress)
            m_progress = std::make_unique<ui::TimedProgress>(title, m_parent, m_delay);
        m_progress->step([&] { return QStringLiteral("Gathering %1 %2 of %3").arg(what).arg(done).arg(total); });
    }
    void end() { m_progress.reset(); }
    // How long the gathering runs before it shows (tests: 0).
    void setDelay(qint64 ms) { m_delay = ms; }

private:
    QWidget* m_parent;
    std::unique_ptr<ui::TimedProgress> m_progress;
    qint64 m_delay = ui::ProgressPump::FirstMs;
};

} // namespace velmora::reports
