#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"
#include "reports/SessionReport.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <array>

namespace velmora::reports {

// What outlives one showing of the sessions report form: the report kind its callers set, the
// session chosen when it was last closed and the folder its next flat page is offered in.
struct SessionReportFormState {
    QString ReportType = QStringLiteral("S"); // "W" the warm-up sheet, anything else the sessions report
    qint64 lastSessionKey = 0;
    QString htmlFolder;
};

// "Sessions Report" / "Warm-up Report": the sessions report or the warm-up sheet of one session
// or all, printed or saved as a flat HTML page. Each showing starts afresh from the options
// file, which Close writes.
class frmRptSession : public QDialog {
    Q_OBJECT
public:
    frmRptSession(database::MeetSession& session, ReportPrintContext& printing, SessionReportFormState& state,
                  QWidget* parent = nullptr);
    ~frmRptSession() override;

    // Shows the form modally until it is closed.
    void showForm();
    void Form_Activate();
    void cmdOk_Click();
    void cmdCancel_Click();

    SessionReportChoices choices() const;
    const SessionReportOptions& options() const { return m_options; }
    int sessionRow() const { return m_sessionRow; }
    SessionReportOutcome lastOutcome() const { return m_lastOutcome; }
    // When set, the printout goes to this PDF file instead of the preview.
    QString pdfFile;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildUi();
    void layOutForKind();
    void applyOptions();
    void SetupSessionsReportGrid();
    void SelectCurrentSessionRow();
    void showBusy(const QString& caption);
    bool warmup() const { return m_state.ReportType == QLatin1String("W"); }

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    SessionReportFormState& m_state;
    report::ReportEngine m_control;
    SessionReportBuilder m_builder;
    SessionReportOptions m_options;
    SessionReportOutcome m_lastOutcome = SessionReportOutcome::Ignored;
    common::GridArray m_sessionList;
    int m_sessionRow = 1;

    common::TickGridModel* m_sessionModel = nullptr;
    QTableView* m_sessionGrid = nullptr;
    QGroupBox* m_optionsPanel = nullptr;
    QLabel* m_busyCaption = nullptr;
    std::array<QCheckBox*, 5> m_checks{};
    QGroupBox* m_eventNumbers = nullptr;
    QButtonGroup* m_eventNumberGroup = nullptr;
    QGroupBox* m_sortBy = nullptr;
    QButtonGroup* m_sortGroup = nullptr;
    QLabel* m_minutesLabel = nullptr;
    QLineEdit* m_minutes = nullptr;
    DialogBottomBar m_bar;
};

} // namespace velmora::reports
