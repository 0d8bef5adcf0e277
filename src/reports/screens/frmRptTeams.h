#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"
#include "reports/TeamListReport.h"
#include "reports/screens/ReportScreenDeclarations.h"
#include "reports/screens/RosterReportDialog.h"

#include <array>
#include <functional>

namespace velmora::reports {

// "Team Reports": team lists, contacts and address lists and the entry fee summary, with the
// meet's two entry surcharges. Close only hides it.
class frmRptTeams : public RosterReportDialog {
    Q_OBJECT
public:
    frmRptTeams(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);

    // Whether the user may change the meet's set-up: only then are changed surcharges stored.
    void setSetUpRight(std::function<bool()> maySetUp) { m_maySetUp = std::move(maySetUp); }
    // Whether Enter moves to the next field (the program's Enter-as-Tab preference).
    void setEnterAsTab(std::function<bool()> enterAsTab) { m_enterAsTab = std::move(enterAsTab); }

    void showForm();
    void Form_Activate() override;
    bool activated() const { return m_activated; }
    void cmdOk_Click() override;
    void cmdCancel_Click() override;
    void EnterKeyAction();

    const TeamReportOptions& options() const { return m_options; }
    TeamReportOutcome lastOutcome() const { return m_lastOutcome; }
    QString pdfFile;

protected:
    void cmdOk_GotFocus() override;
    bool running() const override { return m_builder.running(); }

private:
    void buildUi();
    void chooseReport(int report);

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    TeamReportBuilder m_builder;
    TeamReportOptions m_options;
    std::function<bool()> m_maySetUp;
    std::function<bool()> m_enterAsTab;
    bool m_firstActivation = true;
    bool m_activated = false;
    TeamReportOutcome m_lastOutcome = TeamReportOutcome::Ignored;

    std::array<QRadioButton*, 5> m_reports{};
    std::array<QRadioButton*, 4> m_sorts{};
    QCheckBox* m_includeScratches = nullptr;
    QLineEdit* m_coaches = nullptr;
    ui::TypedForm* m_typing = nullptr;
    SurchargeBoxes m_surcharges;
    QLabel* m_teamLabel = nullptr;
};

} // namespace velmora::reports
