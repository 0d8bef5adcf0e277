#pragma once

#include "reports/ReportPreferences.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinterInfo;
class QTabWidget;

namespace velmora::database {
class MeetSession;
class SecretStore;
struct ProgramSettingsRecord;
}

namespace velmora::reports {

// The printer as the preferences list and store it: name, location, make and model.
database::PrinterNames printerNames(const QPrinterInfo& printer);
// The printers the system lists, in its order.
PrinterList installedPrinters();

// "Report Preferences": how every report and label looks (the meet's switches, name styles and
// headings, kept in the Meet row) and where it goes (this computer's printers, copies,
// destination and paper, kept in the program settings). Made for one showing: every activation
// fills the controls from what is stored, and nothing is stored before OK.
class frmReptPrefTab : public QDialog {
    Q_OBJECT
public:
    frmReptPrefTab(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                   database::SecretStore& secrets, std::function<PrinterList()> printers = installedPrinters,
                   QWidget* parent = nullptr);

    // Opening and activation, then modal until OK or Cancel; Accepted after a stored OK.
    int showPreferences();
    void Form_Load();
    // False, after its message, when the stored values cannot be read.
    bool Form_Activate();

    // The controls as they stand, and set from values.
    ReportPreferenceValues values() const;
    void showValues(const ReportPreferenceValues& values);
    const PrinterList& printerList() const { return m_printerList; }

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeadersPage();
    QWidget* buildFormatPage();
    QWidget* buildPunctuationPage();
    QWidget* buildPrinterPage();
    QButtonGroup* optionGroup(QWidget* frame, const QString& name, const QStringList& captions, bool enterMovesOn);
    void reptPrefClicked(int index);

    database::MeetSession& m_session;
    database::ProgramSettingsRecord& m_settings;
    database::SecretStore& m_secrets;
    std::function<PrinterList()> m_printers;
    PrinterList m_printerList;
    // The preferences as the dialog read them: OK writes only the Meet fields changed since.
    ReportPreferenceValues m_read;

    QTabWidget* m_tabs = nullptr;
    std::array<QCheckBox*, 21> m_chkReptPref{};
    std::array<QCheckBox*, 3> m_chkHeadersOnly{};
    std::array<QLineEdit*, 3> m_txtRptHead{};
    QButtonGroup* m_optAthCase = nullptr;
    QButtonGroup* m_optTeamCase = nullptr;
    QButtonGroup* m_optHolderCase = nullptr;
    QButtonGroup* m_optOpenSenior = nullptr;
    QButtonGroup* m_optApNews = nullptr;
    QButtonGroup* m_optTeamScore = nullptr;
    QButtonGroup* m_optTeamScoreHow = nullptr;
    QButtonGroup* m_optMeetDate = nullptr;
    QButtonGroup* m_optPaper = nullptr;
    QButtonGroup* m_optToScreen = nullptr;
    QLabel* m_lblMeetDate = nullptr;
    QComboBox* m_cboReportPrinter = nullptr;
    QComboBox* m_cboLabelPrinter = nullptr;
    QLineEdit* m_txtCopiesToPrinter = nullptr;
};

} // namespace velmora::reports
