#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/CheckinSheets.h"
#include "reports/screens/EventListReportScreen.h"
#include "reports/screens/GatheringProgress.h"
#include "reports/screens/ReportScreenDeclarations.h"
#include "reports/screens/ReportScreenParts.h"

#include <QDialog>

#include <array>
#include <functional>

namespace velmora::reports {

// "Meet Check-in Sheets": chooses the session, the event rounds, the team, the entry designator
// and the layout of the check-in sheets. Made once; Close only hides it, so its switches last,
// and the next opening fills the lists anew.
class frmRptCheckin : public EventListReportScreen, public GatheringScreen<GatheringForm> {
    Q_OBJECT
public:
    frmRptCheckin(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmRptCheckin() override;

    // Opens the report preferences (through the rights check of its menu command).
    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }

    // Shows the form modally until Close hides it.
    void showForm();
    void Form_Activate();
    void cmdCreateReport_Click();
    void cmdClose_Click() override;
    void cmdSelectAll_Click();
    void cmdDeSelectAll_Click();
    void FillCheckinEventList();

    // When set, Create Report writes the printout to this PDF file instead of the preview.
    QString pdfFile;

    const common::GridArray& SessionArray() const { return m_sessionList; }
    const common::GridArray& EventArray() const { return m_eventList; }
    int CurrentSessionRow() const { return m_currentSessionRow; }
    bool FirstActivation() const { return m_firstActivation; }
    bool FirstSessionPick() const { return m_firstSessionPick; }
    bool SmallScreen() const { return m_smallScreen; }
    CheckinChoices choices() const;
    CheckinOutcome lastOutcome() const { return m_lastOutcome; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void layOutPanels() override;
    void SetupCheckinSessionGrid();
    void SetupCheckinEventGrid();
    void sessionRowChanged();
    bool ageBoxLeft(QLineEdit* box, const QString& message);
    int sessionGridRow() const;

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    std::function<void()> m_openPreferences;
    CheckinReportBuilder m_builder;
    CheckinOutcome m_lastOutcome = CheckinOutcome::Ignored;
    common::GridArray m_sessionList;
    common::GridArray m_eventList;
    int m_currentSessionRow = 1;
    bool m_firstActivation = true;
    bool m_firstSessionPick = true;
    bool m_smallScreen = false;
    BusyPointer m_busyPointer;
    int m_stripWidth = 0;

    QWidget* m_middle = nullptr;
    QWidget* m_bottom = nullptr;
    QWidget* m_buttonStrip = nullptr;
    QLabel* m_sessionCaption = nullptr;
    QLabel* m_eventCaption = nullptr;
    QButtonGroup* m_rounds = nullptr;
    QButtonGroup* m_sex = nullptr;
    QGroupBox* m_ageFrame = nullptr;
    QLineEdit* m_lowAge = nullptr;
    ui::TypedForm* m_typing = nullptr;
    QLineEdit* m_highAge = nullptr;
    QComboBox* m_team = nullptr;
    std::array<QCheckBox*, 5> m_switches{};
    QButtonGroup* m_labelType = nullptr;
    QPushButton* m_createReport = nullptr;
    QPushButton* m_closeX = nullptr;
};

} // namespace velmora::reports
