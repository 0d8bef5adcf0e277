#pragma once

#include "common/GridArray.h"
#include "labels/MailRegLabels.h"
#include "platform/report/ReportEngine.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <array>
#include <functional>

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::labels {

// Competitor, mailing and registration labels: one kind on one stock per OK. Made once; Close
// only hides it, so its choices last until the main window unloads every screen.
class frmMailRegLabels : public QDialog {
    Q_OBJECT
public:
    frmMailRegLabels(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmMailRegLabels() override;

    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }
    // When set, OK writes the labels to this PDF file.
    QString pdfFile;

    void showForm();
    void Form_Activate();
    void cmdOk_Click();
    void cmdCancel_Click();
    MailLabelChoices choices() const;
    MailLabelOutcome lastOutcome() const { return m_lastOutcome; }
    const common::GridArray& divisionList() const { return DivisionList; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void colourKinds();
    bool ageRangeOk();
    QList<QWidget*> enterMovesOn() const;

    database::MeetSession& m_session;
    reports::ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    std::function<void()> m_openPreferences;
    common::GridArray DivisionList;
    bool FirstActivation = false;
    bool DivisionEnabled = false;
    bool m_running = false;
    MailLabelOutcome m_lastOutcome = MailLabelOutcome::Refused;

    QButtonGroup* m_kind = nullptr;
    QButtonGroup* m_stock = nullptr;
    QButtonGroup* m_firstSort = nullptr;
    QButtonGroup* m_secondSort = nullptr;
    QButtonGroup* m_sex = nullptr;
    std::array<QCheckBox*, 8> m_checks{};
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    std::array<QLineEdit*, 2> m_range{};
    QLineEdit* m_copies = nullptr;
    QComboBox* m_team = nullptr;
    QComboBox* m_division = nullptr;
    QLabel* m_divisionLabel = nullptr;
    QGroupBox* m_teamPanel = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace velmora::labels
