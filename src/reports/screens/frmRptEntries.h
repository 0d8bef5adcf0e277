#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/EntriesReport.h"
#include "reports/EntriesReportOptions.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/GatheringProgress.h"
#include "reports/screens/OkCloseReportScreen.h"
#include "reports/screens/ReportScreenDeclarations.h"
#include "reports/screens/RosterReportDialog.h"

#include <QDialog>

#include <array>
#include <functional>

namespace velmora::reports {

// "Entries": the entry lists and declaration forms, by team or by athlete, for the whole meet or
// one session. Close only hides it, so its choices last for the whole run of the program, and
// they are kept in zorventriespref.mem from one run to the next.
class frmRptEntries : public OkCloseReportScreen, public GatheringScreen<EntriesReportForm> {
    Q_OBJECT
public:
    frmRptEntries(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmRptEntries() override;

    // Opens the report preferences (through the rights check of its menu command).
    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }
    // Whether the user may change the meet's set-up: only then are changed surcharges stored.
    void setSetUpRight(std::function<bool()> maySetUp) { m_maySetUp = std::move(maySetUp); }
    // Whether Enter moves to the next field (the program's Enter-as-Tab preference).
    void setEnterAsTab(std::function<bool()> enterAsTab) { m_enterAsTab = std::move(enterAsTab); }

    // Shows the screen modally until Close hides it.
    void showForm();
    // What every showing does: captions, surcharges, sessions, teams and divisions afresh.
    // False, after "No athletes in database !", when the meet has no athlete.
    bool Form_Activate();

    void cmdOk_Click() override;
    void cmdCancel_Click() override;
    void mnuPreferences_Click();
    void EnterKeyAction();

    const EntriesReportOptions& options() const { return m_options; }
    const common::GridArray& sessionList() const { return m_sessionList; }
    const common::GridArray& divisionList() const { return m_divisionList; }
    bool divisionsEnabled() const { return m_divisionsEnabled; }
    bool smallScreen() const { return m_smallScreen; }
    // When set, OK writes the printout to this PDF file instead of the preview.
    QString pdfFile;
    // The folder the flat HTML page is offered in next ("html" under the program folder at first).
    QString htmlFolder() const { return m_htmlFolder; }
    EntriesReportOutcome lastOutcome() const { return m_lastOutcome; }

    // EntriesReportForm
    void showBusy(const QString& caption) override;
    void processEvents() override;

protected:
    bool running() const override { return m_builder.running(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void Form_Load();
    void showOptions();
    void colourLayoutCaptions();
    void SetupEntriesSessionGrid();
    void athletesPerPageChanged();
    void cmdOk_GotFocus();

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    EntriesReportBuilder m_builder;
    EntriesReportOptions m_options;
    std::function<void()> m_openPreferences;
    std::function<bool()> m_maySetUp;
    std::function<bool()> m_enterAsTab;
    common::GridArray m_sessionList;
    common::GridArray m_divisionList;
    int m_sessionRow = 1;
    bool m_firstActivation = true;
    bool m_divisionsEnabled = false;
    bool m_smallScreen = false;
    bool m_loaded = false;
    bool m_okHasFocus = false; // OK has been given the focus and not left it since
    EntriesReportOutcome m_lastOutcome = EntriesReportOutcome::Ignored;
    QString m_htmlFolder;

    QLabel* m_sessionCaption = nullptr;
    common::TickGridModel* m_sessionModel = nullptr;
    QTableView* m_sessionGrid = nullptr;
    std::array<QButtonGroup*, 8> m_groups{};
    std::array<QCheckBox*, EntriesCheck::Count> m_checks{};
    QGroupBox* m_teamPanel = nullptr;
    QComboBox* m_team = nullptr;
    QLabel* m_divisionLabel = nullptr;
    QComboBox* m_division = nullptr;
    QLineEdit* m_athPerPage = nullptr;
    ui::TypedForm* m_typing = nullptr;
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    SurchargeBoxes m_surcharges;
    DialogBottomBar m_bar;
};

} // namespace velmora::reports
