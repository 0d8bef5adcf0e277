#pragma once

#include "common/GridArray.h"
#include "labels/LabelRun.h"
#include "labels/screens/LabelScreen.h"

#include <array>

namespace velmora::labels {

// Award labels ("A") and entry cards or tag labels ("E") of the ticked event rounds. Made once;
// Close only hides it, so its choices last while the program runs. The stock and the Rounds
// choice are kept for each kind.
class frmLabelAward : public LabelScreen {
    Q_OBJECT
public:
    frmLabelAward(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent = nullptr);
    ~frmLabelAward() override;

    QString LabelType = QStringLiteral("A");

    void Form_Activate() override;
    void cmdCreateReport_Click();
    void cmdClose_Click() override;
    void LoadEventList();
    LabelChoices choices() const;
    LabelOutcome lastOutcome() const { return m_lastOutcome; }
    const common::GridArray& eventList() const { return EventList; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void applyKind();
    // An age box left: false when it was refused (having said why).
    bool ageLeft(QLineEdit* box, const QString& message);
    QList<QLineEdit*> numberBoxes() const;

    common::GridArray SessionList;
    common::GridArray EventList;
    bool ReloadLists = true;
    bool PickFirstSession = true;
    bool SmallScreen = false;
    int SessionRow = 1;
    int AwardStock = 0, EntryStock = 0, AwardRounds = 0, EntryRounds = 0;
    LabelOutcome m_lastOutcome = LabelOutcome::Refused;

    common::TickGridModel* m_sessionModel = nullptr;
    QTableView* m_sessionGrid = nullptr;
    common::TickGrid* m_eventGrid = nullptr;
    QComboBox* m_team = nullptr;
    QButtonGroup* m_sex = nullptr;
    QButtonGroup* m_rounds = nullptr;
    QButtonGroup* m_stock = nullptr;
    QButtonGroup* m_awardType = nullptr;
    QButtonGroup* m_sortBy = nullptr;
    QGroupBox* m_formatFrame = nullptr;
    QCheckBox* m_useNT = nullptr;
    QCheckBox* m_inclEntry = nullptr;
    QLineEdit* m_lowAge = nullptr;
    QLineEdit* m_highAge = nullptr;
    std::array<QLineEdit*, 4> m_places{};
    std::array<QLabel*, 4> m_placeLabels{};
    QLineEdit* m_relayNames = nullptr;
    QLineEdit* m_blanks = nullptr;
    QLabel* m_blanksLabel = nullptr;
    QPushButton* m_create = nullptr;
};

} // namespace velmora::labels
