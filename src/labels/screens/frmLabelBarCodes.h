#pragma once

#include "common/GridArray.h"
#include "labels/BarCodeLabels.h"
#include "labels/screens/LabelScreen.h"

#include <array>

namespace velmora::labels {

// Bar-code competitor labels onto the label printer (or into the preview), for the ticked
// running events, the roster or a test page. Made once; Close only hides it and the next showing reloads the
// event list.
class frmLabelBarCodes : public LabelScreen {
    Q_OBJECT
public:
    frmLabelBarCodes(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmLabelBarCodes() override;

    void Form_Activate() override;
    void LoadRunningEvents();
    void cmdCreateReport_Click();
    void cmdClose_Click() override;
    BarCodeChoices choices() const;
    BarCodeOutcome lastOutcome() const { return m_lastOutcome; }
    const common::GridArray& eventList() const { return EventList; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    // An age box or the offset left: false when it was refused (having said why).
    bool ageLeft(QLineEdit* box, const QString& message);
    bool offsetLeft();
    QList<QLineEdit*> numberBoxes() const;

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
