#pragma once

#include "platform/report/ReportEngine.h"
#include "reports/EntryStatistics.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <functional>

namespace velmora::reports {

// "Administrative": the entries and declarations statistics of the meet, as fixed-pitch lines.
// Made afresh for each showing.
class frmRptAdmin : public QDialog, public ReportBusyForm {
    Q_OBJECT
public:
    frmRptAdmin(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);

    void showForm();
    void cmdOk_Click();
    void cmdCancel_Click();
    // Whether Enter on the choice moves on rather than running the report.
    void setEnterAsTab(std::function<bool()> enterAsTab) { m_enterAsTab = std::move(enterAsTab); }

    AdminReportOutcome lastOutcome() const { return m_lastOutcome; }
    // When set, OK writes the printout to this PDF file instead of the preview.
    QString pdfFile;

    // ReportBusyForm
    void showBusy(const QString& caption) override;
    void processEvents() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    AdminReportRun m_run;
    AdminReportOutcome m_lastOutcome = AdminReportOutcome::Ignored;
    std::function<bool()> m_enterAsTab;
    QRadioButton* m_choice = nullptr;
    DialogBottomBar m_bar;
};

} // namespace velmora::reports
