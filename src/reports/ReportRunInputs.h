#pragma once

// What a report run that shows its progress on a busy form reads of the program. The inputs of
// such a run derive from ReportRunSources and add only their own choices; a screen fills the
// common part with one call (FillReportRunSources in the report screens' kit).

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

} // namespace velmora::reports
