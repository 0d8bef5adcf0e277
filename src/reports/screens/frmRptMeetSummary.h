#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/MeetSummaryRun.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/GatheringProgress.h"
#include "reports/screens/OkCloseReportScreen.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <array>
#include <functional>

namespace velmora::reports {

// "Meet Summary": the journal of every result by athlete or team, the Summary Totals page and
// the scratches, record-breakers and improved-marks journals, for the whole meet or one session.
// Close only hides it: its choices, and the standards and records lists it keeps, last while
// the program runs.
class frmRptMeetSummary : public OkCloseReportScreen, public GatheringScreen<ReportBusyForm> {
    Q_OBJECT
public:
    frmRptMeetSummary(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmRptMeetSummary() override;

    // Opens the report preferences (through the rights check of its menu command).
    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }

    // Shows the screen modally until Close hides it.
    void showForm();
    // What every showing does: team word, sessions, teams after a Close, divisions afresh.
    // False, after "No athletes in database !", when the meet has no athlete.
    bool Form_Activate();

    void cmdOk_Click() override;
    void cmdCancel_Click() override;
    void mnuPreferences_Click();
    void FillSummaryAthleteCombo();

    const MeetSummaryOptions& options() const { return m_options; }
    const common::GridArray& sessionList() const { return m_sessionList; }
    bool divisionMeet() const { return m_divisionMeet; }
    bool narrowScreen() const { return m_narrowScreen; }
    MeetSummaryOutcome lastOutcome() const { return m_lastOutcome; }
    // When set, OK writes the printout to this PDF file instead of the preview.
    QString pdfFile;

    // ReportBusyForm
    void showBusy(const QString& caption) override;
    void processEvents() override;

protected:
    bool running() const override { return m_run.running(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void Form_Load();
    void readControls();
    void showOptions();
    void colourChoices();
    void SetupSummarySessionGrid();

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    MeetSummaryRun m_run;
    MeetSummaryOptions m_options;
    SummaryLists m_lists;
    std::function<void()> m_openPreferences;
    common::GridArray m_sessionList;
    common::GridArray m_divisionList;
    int m_sessionRow = 1;
    bool m_loaded = false;
    bool m_firstActivation = true;
    bool m_teamListFilled = false;
    bool m_divisionMeet = false;
    bool m_narrowScreen = false;
    MeetSummaryOutcome m_lastOutcome = MeetSummaryOutcome::Ignored;

    QLabel* m_sessionCaption = nullptr;
    common::TickGridModel* m_sessionModel = nullptr;
    QTableView* m_sessionGrid = nullptr;
    QButtonGroup* m_reportType = nullptr;
    QButtonGroup* m_teamOrAthlete = nullptr;
    QButtonGroup* m_athletesRelays = nullptr;
    QButtonGroup* m_sex = nullptr;
    QButtonGroup* m_sort = nullptr;
    std::array<QCheckBox*, SummaryCheck::Count> m_checks{};
    QComboBox* m_athlete = nullptr;
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    QGroupBox* m_teamPanel = nullptr;
    QComboBox* m_team = nullptr;
    QLabel* m_divisionLabel = nullptr;
    QComboBox* m_division = nullptr;
    DialogBottomBar m_bar;
};

} // namespace velmora::reports
