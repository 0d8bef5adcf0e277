#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"
#include "reports/ScoreReport.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <array>

namespace velmora::reports {

class frmRptScoreCriteria;

// "Scores": the team, individual and dual-meet score reports over the events the user ticks.
// Made once; Close only hides it, so its choices last for the whole run of the program, and the
// next showing lists the events afresh.
class frmRptScores : public QDialog, public ScoreReportForm {
    Q_OBJECT
public:
    frmRptScores(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmRptScores() override;

    // Shows the screen modally until Close hides it.
    void showForm();
    // What every activation does: the list afresh after a Close, the age ranges from the meet,
    // the choices the meet allows.
    void Form_Activate();

    void BuildScoreEventList();
    void cmdSelectAll_Click();
    void cmdDeSelectAll_Click();
    void cmdAgeCriteria_Click();
    void cmdCreateReport_Click();
    void cmdClose_Click();

    ScoreReportOptions options() const;
    const common::GridArray& eventList() const { return m_eventList; }
    const common::GridArray& ageCriteria() const { return m_ageCriteria; }
    ScoreReportOutcome lastOutcome() const { return m_lastOutcome; }
    // When set, Create Report writes the printout to this PDF file instead of the preview.
    QString pdfFile;

    // ScoreReportForm
    void showBusy(bool busy) override;
    void processEvents() override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void BindScoreEventGrid();
    // An age box left: false when it was refused (having said why).
    bool ageBoxLeft(QLineEdit* box);

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    ScoreReportBuilder m_builder;
    common::GridArray m_eventList;
    common::GridArray m_ageCriteria;
    // The ranges as last read from the meet or stored there: Age Criteria stores over them.
    common::GridArray m_storedAgeCriteria;
    common::GridArray m_eventAges;
    bool m_rebuild = true;
    bool m_skipActivation = false;
    ScoreReportOutcome m_lastOutcome = ScoreReportOutcome::Ignored;
    frmRptScoreCriteria* m_criteria = nullptr; // made on first use

    QButtonGroup* m_type = nullptr;
    QButtonGroup* m_grouping = nullptr;
    QButtonGroup* m_ages = nullptr;
    std::array<QCheckBox*, ScoreGenderBox::Count> m_gender{};
    QLineEdit* m_lowAge = nullptr;
    ui::TypedForm* m_typing = nullptr;
    QLineEdit* m_highAge = nullptr;
    QLineEdit* m_topHowMany = nullptr;
    common::TickGrid* m_grid = nullptr;
    QPushButton* m_createReport = nullptr;
};

} // namespace velmora::reports
