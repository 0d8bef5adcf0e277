#pragma once

#include "platform/report/ReportEngine.h"
#include "platform/ui/screens/ProgressWindow.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace velmora::reports {

// A report screen's side of its run's `Form` (a GatheringForm): how far gathering a printout's
// rows is (event by event, athlete by athlete), shown in a progress window over the screen once
// the gathering runs past about half a second, and gone when it ends; and the screen's report
// control, which prints with its own progress.
template <class Form>
class GatheringScreen : public Form {
public:
    void showGathering(const QString& title, const QString& what, int done, int total) override
    {
        if (!m_progress)
            m_progress = std::make_unique<ui::TimedProgress>(title, dynamic_cast<QWidget*>(this), m_delay);
        m_progress->step([&] { return QStringLiteral("Gathering %1 %2 of %3").arg(what).arg(done).arg(total); });
    }
    void endGathering() override { m_progress.reset(); }

    // How long gathering rows and printing run before their progress shows (tests: 0).
    void setProgressDelay(qint64 ms)
    {
        m_delay = ms;
        m_control.setProgressDelay(ms);
    }

protected:
    report::ReportEngine m_control;

private:
    std::unique_ptr<ui::TimedProgress> m_progress;
    qint64 m_delay = ui::ProgressPump::FirstMs;
};

} // namespace velmora::reports
