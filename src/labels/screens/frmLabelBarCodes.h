#pragma once

#include "common/GridArray.h"
#include "labels/BarCodeLabels.h"
#include "platform/report/ReportEngine.h"
#include "reports/screens/ReportScreenDeclarations.h"

#include <QDialog>

#include <array>
#include <functional>

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::labels {

// Bar-code competitor labels onto the label printer (or into the preview), for the ticked
// running events, the roster or a test page. Made once; Close only hides it and the next showing reloads the
// event list.
class frmLabelBarCodes : public QDialog {
    Q_OBJECT
public:
    frmLabelBarCodes(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmLabelBarCodes() override;

    void setPreferencesOpener(std::function<void()> open) { m_openPreferences = std::move(open); }
    // When set, Create Labels paints the labels into this PDF file.
    QString pdfFile;

    void showForm();
    void Form_Activate();
    void LoadRunningEvents();
    void cmdCreateReport_Click();
    void cmdClose_Click();
    BarCodeChoices choices() const;
    BarCodeOutcome lastOutcome() const { return m_lastOutcome; }
    const common::GridArray& eventList() const { return EventList; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void ageLeft(QLineEdit* box, const QString& message);
    void offsetLeft();
    QList<QLineEdit*> numberBoxes() const;

    database::MeetSession& m_session;
    reports::ReportPrintContext& m_printing;
    report::ReportEngine m_control;
    std::function<void()> m_openPreferences;
    common::GridArray EventList;
    bool Reload = true;
    bool m_running = false;
    BarCodeOutcome m_lastOutcome = BarCodeOutcome::Refused;

    common::TickGrid* m_eventGrid = nullptr;
    QButtonGroup* m_stock = nullptr;
    QButtonGroup* m_sortBy = nullptr;
    QButtonGroup* m_method = nullptr;
    QButtonGroup* m_sex = nullptr;
    std::array<QLineEdit*, 2> m_range{};
    QLineEdit* m_digits = nullptr;
    QCheckBox* m_zeroes = nullptr;
    QLineEdit* m_offset = nullptr;
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    QComboBox* m_team = nullptr;
    QPushButton* m_create = nullptr;
};

} // namespace velmora::labels
