#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/AthleteRosterReport.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/ReportScreenDeclarations.h"
#include "reports/screens/RosterReportDialog.h"

#include <array>

namespace velmora::reports {

// "Athlete Reports": athlete rosters, the four-column roster by team and address lists. Close
// only hides it, so its choices last for the whole run of the program.
class frmRptAth : public RosterReportDialog {
    Q_OBJECT
public:
    frmRptAth(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);

    // Shows the dialog modally until Close hides it; nothing when the meet has no athlete.
    void showForm();
    // What every showing does. False, after "No athletes in database !", when there is none.
    void Form_Activate() override;
    bool activated() const { return m_activated; }

    void cmdOk_Click() override;

    const AthleteReportOptions& options() const { return m_options; }
    bool divisionsEnabled() const { return m_divisionsEnabled; }
    AthleteReportOutcome lastOutcome() const { return m_lastOutcome; }
    // When set, OK writes the printout to this PDF file instead of the preview.
    QString pdfFile;

protected:
    void cmdOk_GotFocus() override;
    bool running() const override { return m_builder.running(); }

private:
    void buildUi();
    void Form_Load();
    void chooseReport(int report);

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    AthleteReportBuilder m_builder;
    AthleteReportOptions m_options;
    bool m_loaded = false;
    bool m_activated = false;
    AthleteReportOutcome m_lastOutcome = AthleteReportOutcome::Ignored;

    std::array<QRadioButton*, 4> m_reports{};
    std::array<QCheckBox*, AthleteCheck::Count> m_checks{};
    QGroupBox* m_teamPanel = nullptr;
    QLineEdit* m_lowAge = nullptr;
    ui::TypedForm* m_typing = nullptr;
    QLineEdit* m_highAge = nullptr;
};

} // namespace velmora::reports
