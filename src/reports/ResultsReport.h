#pragma once

#include "common/MeetServices.h"
#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ResultsReportForm.h"

#include <QString>

namespace velmora::reports {

// What the results report builder works with besides the form.
struct ResultsReportContext {
    db::Database& meet;
    db::Database& reports;
    // The meet settings, read at the moment of use; the team-score switches are changed around
    // the team-score lines and always put back.
    common::MeetSettingsRecord& settings;
    const common::MeetServices& services;
    const MainLanguageLabels& labels;
    ReportPrintContext& printing;
    report::ReportEngine& control;
    ReportHeaderSettings header; // for the common report header
    ui::Prompt& prompt;
    QString pdfFile; // when set, the report is written to this PDF file instead of shown
};

// How a run ended, for the caller and the tests.
enum class ResultsReportOutcome {
    Ignored,          // a click while a run was going on
    Refused,          // a check before anything changed (session, nothing chosen, not completed, cancelled dialog)
    TemplateMissing,
    ParametersFailed,
    NoEventsEligible,
    NoData,
    Written,          // rows written and handed to a writer that prints nothing
    Printed,
    PrintFailed,
    Failed,           // the error trap
};

// The Create Report command of the results report form: reads the form's options, writes the
// report header and, block by block, the `results` rows of the chosen event rounds with their
// comment, record, standard and qualifying-mark rows, then prints the chosen template or hands
// the rows to the chosen writer. All rows of a run are written in one transaction; a failure
// leaves the report database as it was. A click while a run is going on is ignored.
class ResultsReportBuilder {
public:
    ResultsReportBuilder(ResultsReportForm& form, ResultsReportContext context);

    ResultsReportOutcome cmdCreateReport_Click();

    // The template the last run chose (its name without folder or extension).
    QString templateName() const { return m_templateName; }

private:
    ResultsReportForm& m_form;
    ResultsReportContext m_context;
    bool m_running = false;
    QString m_templateName;
};

// The results template of a layout: "Single" with or without annotations, "Triple" by paper.
QString ResultsTemplateName(int optColumn, bool anyAnnotation, bool a4Paper);

} // namespace velmora::reports
