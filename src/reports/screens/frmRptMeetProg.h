#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/MeetProgramEventList.h"
#include "reports/MeetProgramRun.h"
#include "reports/screens/EventListReportScreen.h"
#include "reports/screens/GatheringProgress.h"
#include "reports/screens/ReportScreenDeclarations.h"
#include "reports/screens/ReportScreenParts.h"

#include <QDialog>

#include <QHash>

#include <array>
#include <functional>

namespace velmora::reports {

// "Meet Program": the one screen behind the meet program, performance lists, field score
// sheets, finish-line sheets and lap-counter sheets. The caller sets the kind and shows it; Close
// only hides it, so its options and filters last for the whole run, and its options are kept in
// zorvprogpref.mem from one run to the next.
class frmRptMeetProg : public EventListReportScreen, public GatheringScreen<MeetProgramForm> {
    Q_OBJECT
public:
    frmRptMeetProg(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmRptMeetProg() override;

    // Opens the report preferences (through the rights check of its menu command).
    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }

    // "M", "P", "F", "L" or "T", set before each showing.
    void setMeetProg(const QString& kind) { m_kind = kind; }
    // Shows the screen modally until Close hides it.
    void showForm();
    // What every opening does before the screen shows: sessions, event rounds, teams and the
    // kind's options afresh.
    void activateForm();

    void cmdCreateReport_Click();
    void cmdClose_Click() override;
    void cmdSelectAll_Click();
    void cmdDeSelectAll_Click();
    void FillMeetProgEventList();

    // The options as the controls show them.
    MeetProgramOptions options() const;
    // When set, Create Report writes the printout to this PDF file instead of the preview.
    QString pdfFile;
    // The folder the flat HTML page is offered in next ("html" under the program folder at first).
    QString htmlFolder() const { return m_htmlFolder; }
    const common::GridArray& eventList() const { return m_eventList; }
    bool compactLayout() const { return m_compact; }

    // MeetProgramForm
    QString createReportCaption() const override;
    void setCreateReportButton(const QString& caption, int foreColour) override;
    void setBusyPointer(bool busy) override;
    void processEvents() override;
    void unload() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void layOutPanels() override;
    void applyKind();
    void applyOptions(const MeetProgramOptions& options);
    void sessionRowChanged();
    bool ageBoxLeft(QLineEdit* box, const QString& message);

    database::MeetSession& m_session;
    std::function<void()> m_openPreferences;
    ReportPrintContext& m_printing;
    MeetProgramCreator m_creator;
    QString m_kind = QStringLiteral("M");
    common::GridArray m_sessionList;
    common::GridArray m_eventList;
    int m_sessionRow = 1;
    bool m_firstShowing = true;
    int m_stripWidth = 0;
    bool m_compact = false;
    BusyPointer m_busyPointer;
    MeetProgramOptions m_options;
    // Where the next flat HTML page is offered: the folder of the last one saved.
    QString m_htmlFolder;

    QWidget* m_middle = nullptr;
    QWidget* m_bottom = nullptr;
    QWidget* m_buttonStrip = nullptr;
    QLabel* m_sessionCaption = nullptr;
    QGroupBox* m_ageFrame = nullptr;
    QPushButton* m_closeX = nullptr;
    QWidget* m_line1 = nullptr;
    QLabel* m_eventCaption = nullptr;
    QButtonGroup* m_rounds = nullptr;
    QButtonGroup* m_sex = nullptr;
    QLineEdit* m_lowAge = nullptr;
    ui::TypedForm* m_typing = nullptr;
    QLineEdit* m_highAge = nullptr;
    std::array<QGroupBox*, 5> m_frames{};
    std::array<QCheckBox*, 21> m_pref{};
    QButtonGroup* m_column = nullptr;
    QButtonGroup* m_dateTime = nullptr;
    QButtonGroup* m_psychSort = nullptr;
    QButtonGroup* m_entries = nullptr;
    QButtonGroup* m_marks = nullptr;
    QGroupBox* m_psychFrame = nullptr;
    QHash<const QWidget*, int> m_titleRooms; // what each frame's title takes above its controls
    QGroupBox* m_entriesFrame = nullptr;
    QCheckBox* m_onePerPage = nullptr;
    QCheckBox* m_doubleSpace = nullptr;
    QCheckBox* m_ignorePerfList = nullptr;
    QLineEdit* m_topHowMany = nullptr;
    QLineEdit* m_relayNames = nullptr;
    QLineEdit* m_athPerLapSheet = nullptr;
    QLabel* m_topHowManyLabel = nullptr;
    QLabel* m_relayNamesLabel = nullptr;
    QLabel* m_athPerLapLabel = nullptr;
    QComboBox* m_team = nullptr;
    QPushButton* m_createReport = nullptr;
};

} // namespace velmora::reports
