#pragma once

#include "platform/report/ReportEngine.h"
#include "reports/CombinedTables.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <functional>

namespace velmora::reports {

// "Combined Event Tables": the points reckoner of one event of a combined-event table, from a
// start value down to 1. Made once; Close hides it with its sex and start value.
class frmRptMultiTables : public QDialog, public ReportBusyForm {
    Q_OBJECT
public:
    frmRptMultiTables(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmRptMultiTables() override;

    void showForm();
    void Form_Activate();
    void cmdOk_Click();
    void cmdCancel_Click();
    void setEnterAsTab(std::function<bool()> enterAsTab) { m_enterAsTab = std::move(enterAsTab); }

    MultiTablesOutcome lastOutcome() const { return m_lastOutcome; }
    int lastRowCount() const { return m_rows; }
    QString pdfFile; // when set, OK writes the printout to this PDF file

    // ReportBusyForm
    void showBusy(const QString& caption) override;
    void processEvents() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sexClicked(bool men);
    void EnterKeyAction();

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    QList<CombinedTableEvent> m_women, m_men;
    MultiTablesOutcome m_lastOutcome = MultiTablesOutcome::NoChoice;
    int m_rows = 0;
    bool m_running = false;
    std::function<bool()> m_enterAsTab;
    QRadioButton* m_sex[2]{};
    QComboBox* m_female = nullptr;
    QComboBox* m_male = nullptr;
    QLineEdit* m_start = nullptr;
    ui::TypedForm* m_typing = nullptr;
    DialogBottomBar m_bar;
};

} // namespace velmora::reports
