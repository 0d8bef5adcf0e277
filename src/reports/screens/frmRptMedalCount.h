#pragma once

#include "platform/report/ReportEngine.h"
#include "reports/MedalCount.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <array>

namespace velmora::reports {

// "Medal Count": the golds, silvers and bronzes of each team, all genders together, women and
// men. Close hides it with its boxes as they are; the close box starts it afresh.
class frmRptMedalCount : public QDialog, public ReportBusyForm {
    Q_OBJECT
public:
    frmRptMedalCount(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);

    void showForm();
    void cmdOk_Click();
    void cmdCancel_Click();

    const MedalCountOptions& options() const { return m_options; }
    MedalCountOutcome lastOutcome() const { return m_lastOutcome; }
    // When set, OK writes the printout to this PDF file instead of the preview.
    QString pdfFile;

    // ReportBusyForm
    void showBusy(const QString& caption) override;
    void processEvents() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showOptions();

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    MedalCountRun m_run;
    MedalCountOptions m_options;
    MedalCountOutcome m_lastOutcome = MedalCountOutcome::Ignored;
    std::array<QCheckBox*, 3> m_genders{};
    QCheckBox* m_separatePages = nullptr;
    DialogBottomBar m_bar;
};

} // namespace velmora::reports
