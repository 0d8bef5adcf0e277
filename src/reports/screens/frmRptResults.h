#pragma once

#include "common/GridArray.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTextFiles.h"
#include "reports/ResultsReportForm.h"
#include "reports/screens/EventListReportScreen.h"
#include "reports/screens/GatheringProgress.h"
#include "reports/screens/ReportScreenDeclarations.h"
#include "reports/screens/ReportScreenParts.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

namespace velmora::reports {

class frmRptResultsMasters;
class frmrptResultsAPQuestions;

// "Results": the screen from which the results of the meet are printed. Made once; Close only
// hides it, so its options, filters and export folders last for the whole run, and the next
// showing builds the session and event lists afresh. Its report options are kept in
// resultsprefs.mem from one run to the next.
class frmRptResults : public EventListReportScreen, public GatheringScreen<ResultsReportForm> {
    Q_OBJECT
public:
    frmRptResults(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmRptResults() override;

    // Opens the report preferences (through the rights check of its menu command).
    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }

    // Shows the screen modally until Close hides it.
    void showForm();
    // What every showing does before the screen shows: the lists afresh after a Close.
    void Form_Activate();

    void cmdClose_Click() override;
    void cmdSelectAll_Click();
    void cmdDeSelectAll_Click();
    void cmdCreateReport_Click();
    void cmdPreferences_Click();
    void FillResultsEventList();

    // The 22 remembered values, one per line of the preferences file.
    QStringList PrefValues;
    bool NeedsRefresh = true;
    bool FirstShow = true;
    int EventListLastCol = 29;
    bool SmallScreen = false; // laid out for a screen under 8000 twips high
    // When set, Create Report writes the printout to this PDF file instead of the preview.
    QString pdfFile;

    // ResultsReportForm
    void letEventsRun() override;
    bool provides(Procedure procedure) const override;
    void BuildResultsEventTitle(db::Database& meet, common::GridArray& list, int& TickedCount, bool ByTeamOrEntry,
                                bool RetitleAll, int& BlockCount) override;
    void InsertRunningTeamScores(db::Database& reports, const TeamScoreCall& call, qint64& resultsRowNo) override;
    void WriteFlatHtmlResults(db::Database& reports, bool fieldSeries) override;
    ApNewsAnswers askApNews() override;
    void WriteApNewsResults(db::Database& reports, bool htmlFile, bool standardPunctuation) override;
    MastersNewsAnswers askMastersNews() override;
    void WriteMastersNewsResults(db::Database& reports, db::Database& meet, const MastersNewsAnswers& answers) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void SetupResultsSessionGrid();
    void SetupResultsEventGrid();
    void showOptions();
    void readControls();
    void sessionRowChanged();
    // An age box left: false when it was refused (having said why).
    bool ageBoxLeft(QLineEdit* box);
    SaveFileChooser textSaveChooser();

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    std::function<void()> m_openPreferences;
    frmRptResultsMasters* m_mastersFormat = nullptr; // made on first use
    BusyPointer m_busyPointer;

    QButtonGroup* m_column = nullptr;
    QButtonGroup* m_style = nullptr;
    QButtonGroup* m_format = nullptr;
    QButtonGroup* m_dateTime = nullptr;
    QButtonGroup* m_rounds = nullptr;
    QButtonGroup* m_sex = nullptr;
    std::array<QCheckBox*, 13> m_pref{};
    QCheckBox* m_onePerPage = nullptr;
    QLineEdit* m_topHowMany = nullptr;
    QLineEdit* m_relayNames = nullptr;
    QLineEdit* m_lowAge = nullptr;
    ui::TypedForm* m_typing = nullptr;
    QLineEdit* m_highAge = nullptr;
    QComboBox* m_team = nullptr;
    QPushButton* m_createReport = nullptr;
    frmrptResultsAPQuestions* m_apQuestions = nullptr; // made on first use, then only hidden
};

} // namespace velmora::reports
