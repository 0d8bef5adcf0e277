#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/ExceptionsReport.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/GatheringProgress.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <array>
#include <functional>

namespace velmora::reports {

// The heights the screen takes on a screen of the given size, in twips: the middle band (the
// session buttons, tags and maxima) and the window.
struct ExceptionsScreenHeights {
    int middleBand = 0;
    int window = 0;
};
ExceptionsScreenHeights exceptionsScreenHeights(int screenWidthTwips, int screenHeightTwips);

// "Exceptions Report": the athletes, entries and relay teams that break the meet's rules, one
// kind a run. Made once; Close only hides it, so its choices last while the program runs, and
// its next showing fills the session and tag lists and the team list afresh.
class frmRptExceptions : public QDialog, public GatheringScreen<GatheringForm> {
    Q_OBJECT
public:
    frmRptExceptions(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmRptExceptions() override;

    // Whether Enter in a maximum box moves to the next field (the Enter-as-Tab preference).
    void setEnterAsTab(std::function<bool()> enterAsTab) { m_enterAsTab = std::move(enterAsTab); }

    // Shows the screen modally until Close hides it.
    void showForm();
    void Form_Activate();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdSelectAll_Click();
    void cmdDeSelectAll_Click();
    void optReportType_Click(int index);
    // Sizes and places the screen for a screen of this size (pixels).
    void sizeForScreen(const QRect& screen);

    ExceptionsChoices choices() const;
    const common::GridArray& sessionList() const { return m_sessions; }
    const common::GridArray& tagList() const { return m_tags; }
    qint64 checkedTagKey() const { return m_checkedTagKey; }
    bool divisionsInUse() const { return m_divisionsInUse; }
    int sessionRow() const;
    const ExceptionsRunResult& lastResult() const { return m_lastResult; }
    bool running() const { return m_running; }
    // When set, the printout goes to this PDF file instead of the preview.
    QString pdfFile;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QWidget* buildMiddleBand();
    QWidget* buildQuestionBand();
    QWidget* buildLowerBand();
    void SetupSessionGrid();
    void SelectSessionRow();
    void LayoutTagGrid();
    void tagCellEntered(const QModelIndex& current);
    void showBusy(const QString& caption);

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    std::function<bool()> m_enterAsTab;
    common::GridArray m_sessions;
    common::GridArray m_tags;
    common::GridArray m_divisionList;
    qint64 m_checkedTagKey = 0;
    bool m_firstActivation = true;
    bool m_teamListFilled = false;
    bool m_divisionsInUse = false;
    bool m_kindChosen = false; // a kind has been clicked: the others turn black
    bool m_running = false;
    ExceptionsRunResult m_lastResult;

    QWidget* m_middleBand = nullptr;
    common::TickGrid* m_sessionGrid = nullptr;
    common::TickGrid* m_tagGrid = nullptr;
    std::array<QLineEdit*, 3> m_maxEntry{};
    std::array<QRadioButton*, ExceptionKind::Count> m_kinds{};
    QButtonGroup* m_kindGroup = nullptr;
    QButtonGroup* m_markGroup = nullptr;
    QCheckBox* m_separateTeams = nullptr;
    QButtonGroup* m_sortGroup = nullptr;
    QButtonGroup* m_sexGroup = nullptr;
    QComboBox* m_team = nullptr;
    QLabel* m_divisionLabel = nullptr;
    QComboBox* m_division = nullptr;
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    DialogBottomBar m_bar;
};

} // namespace velmora::reports
