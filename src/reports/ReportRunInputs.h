#pragma once

// What a report run that shows its progress on a busy form reads of the program. The inputs of
// such a run derive from ReportRunSources and add only their own choices; a screen fills the
// common part with one call (FillReportRunInputs in the report screens' kit). The builder a
// form keeps for its runs derives from ReportBuilderState.

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportBusyForm.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"

#include <QString>

namespace velmora::reports {

struct ReportRunSources {
    db::Database* meet = nullptr;
    db::Database* reports = nullptr;
    const common::MeetServices* services = nullptr;
    const MainLanguageLabels* labels = nullptr;
    ReportHeaderSettings header; // the common report header
    ReportPrintContext* printing = nullptr;
    report::ReportEngine* control = nullptr;
    ui::Prompt* prompt = nullptr;
    ReportBusyForm* form = nullptr;
    QString pdfFile; // when set, the printout goes to this PDF file
};

// Runs a report unless one is already in progress (`running`, held by the run's builder), and
// answers `ignored` for a run asked for meanwhile; `running` is cleared however the run ends.
template <typename Outcome, typename Run>
Outcome RunOneAtATime(bool& running, Outcome ignored, const Run& run)
{
    if (running)
        return ignored;
    running = true;
    struct Release {
        bool& running;
        ~Release() { running = false; }
    } release{running};
    return run();
}

// What a form's report builder keeps between presses: whether a run is in progress, and the
// template and title the last run chose. A builder derives from it and makes each run through
// runOneAtATime, so a press during a run is ignored.
class ReportBuilderState {
public:
    bool running() const { return m_running; }
    QString templateName() const { return m_templateName; }
    QString reportTitle() const { return m_reportTitle; }

protected:
    template <typename Outcome, typename Run>
    Outcome runOneAtATime(Outcome ignored, const Run& run)
    {
        return RunOneAtATime(m_running, ignored, run);
    }
    // Keeps the template and title of a run's choice (a struct with templateName and title).
    template <typename Choice>
    void keepChoice(const Choice& choice)
    {
        m_templateName = choice.templateName;
        m_reportTitle = choice.title;
    }

    QString m_templateName;
    QString m_reportTitle;

private:
    bool m_running = false;
};

} // namespace velmora::reports
