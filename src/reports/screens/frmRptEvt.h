#pragma once

#include "platform/report/ReportEngine.h"
#include "reports/EventListReport.h"
#include "reports/ReportPrinting.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/OkCloseReportScreen.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <array>
#include <functional>

namespace velmora::reports {

// "Event Reports": the event list, the detailed event list and the event comments, chosen by
// gender, ages and order. Close only hides it: its choices stay for the whole run of the program.
class frmRptEvt : public OkCloseReportScreen {
    Q_OBJECT
public:
    frmRptEvt(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmRptEvt() override;

    // Opens the report preferences (through the rights check of its menu command).
    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }

    // Shows the screen modally until it is hidden.
    void showForm();
    void Form_Activate();
    void cmdOk_Click() override;
    void cmdCancel_Click() override;
    void mnuPreferences_Click();
    // OK receiving the focus: the age check.
    void cmdOk_GotFocus();

    // The form's choices as they stand.
    EventReportChoices choices() const;
    EventReportOutcome lastOutcome() const { return m_lastOutcome; }
    const EventReportBuilder& builder() const { return m_builder; }
    // When set, OK writes the printout to this PDF file instead of the preview.
    QString pdfFile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void reportKindClicked(int index);
    void colourKindCaptions();
    void showBusy(const QString& caption);

    database::MeetSession& m_session;
    ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    EventReportBuilder m_builder;
    std::function<void()> m_openPreferences;
    EventReportOutcome m_lastOutcome = EventReportOutcome::Ignored;

    std::array<QRadioButton*, 3> m_kinds{};
    std::array<QCheckBox*, 3> m_checks{};
    QButtonGroup* m_sex = nullptr;
    QButtonGroup* m_sort = nullptr;
    QLineEdit* m_lowAge = nullptr;
    ui::TypedForm* m_typing = nullptr;
    QLineEdit* m_highAge = nullptr;
    DialogBottomBar m_bar;
};

} // namespace velmora::reports
