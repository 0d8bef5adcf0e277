#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "roster/RelayLegs.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace velmora::roster {

class RelayLegPanel;
class RelayLegsModel;
class RelayListModel;

// What the run screen opens the Relay Names dialog with: the heat on display (rows of the
// round's heat array, one per lane) and the open event round.
struct RelayNamesInput {
    common::GridArray heatRows;
    QString heatName;
    int numRnds = 1;
    QString rndLtr = QStringLiteral("F");
    qint64 curEvtPtr = 0;
    int curEvtDivNo = 0;
    bool evtMultiage = false;
};

// The run screen's Relay Names dialog: the legs of the relays of one heat for the round being
// run. Every change is stored at once, so closing has nothing to save.
class frmRelayNames : public QDialog {
    Q_OBJECT
public:
    frmRelayNames(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt,
                  QWidget* parent = nullptr);
    ~frmRelayNames() override;

    // Loads the dialog for the heat and shows it modally.
    int showRelayNames(const RelayNamesInput& input);
    // Loading and the first activation, without showing (the modal show runs both).
    void Form_Load(const RelayNamesInput& input);
    void Form_Activate();

    RelayLegs& legs() { return *m_legs; }
    QTableView* legsGrid() const { return m_legGrid; }
    QTableView* athletesGrid() const { return m_athGrid; }
    QTableView* relaysGrid() const { return m_relGrid; }
    QPushButton* ageUpsButton() const { return m_swimUp; }
    QLabel* heading() const { return m_heading; }

    RelayLegPanel& panel() { return *m_panel; }

    int CurRelayRow = 1;
    bool IsLoading = false;
    QString EventGender = QStringLiteral("X");
    int EventLowAge = 0;
    int EventHighAge = 109;

    void SetRelAthletes();
    void cmdSwimUp_Click();
    void cmdClose_Click();
    void FocusRelayNamesGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void ConfigRelaysGrid();
    void ConfigAthGrid();
    void ConfigPFGrid();
    void FitWidthToGrids();
    int numberColumn() const;
    int nameColumn() const;

    db::Database& m_meet;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
    std::unique_ptr<RelayLegs> m_legs;
    RelayNamesInput m_input;
    bool m_gridsPending = true;

    QLabel* m_heading = nullptr;
    QTableView* m_relGrid = nullptr;
    QTableView* m_legGrid = nullptr;
    QTableView* m_athGrid = nullptr;
    QPushButton* m_swimUp = nullptr;
    QPushButton* m_close = nullptr;
    RelayListModel* m_relModel = nullptr;
    RelayLegsModel* m_legsModel = nullptr;
    RelayListModel* m_athModel = nullptr;
    RelayLegPanel* m_panel = nullptr;
};

} // namespace velmora::roster
