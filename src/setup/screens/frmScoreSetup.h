#pragma once

#include "common/GridArray.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace velmora::common {
class OrderGridDelegate;
class OrderGridModel;
}

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class Forms;
}

namespace velmora::setup {

// The Scoring Set-up screen: points per place 1 to 30 for individuals and relays, one table for
// everybody, per sex and per division as the meet's preferences say. Points reach the Scoring
// table on OK, on Yes to the save question and, silently, when another division is chosen.
class frmScoreSetup : public QDialog {
    Q_OBJECT
public:
    frmScoreSetup(database::MeetSession& session, ui::Forms& forms, QWidget* parent = nullptr);

    // Opens the screen: the opening steps, the activation, then modal until it closes.
    int showScoring();
    void Form_Load();
    // Picks the kind, fills the division box and loads the grid. False when the screen closed
    // at once (a divisions meet without divisions).
    bool Form_Activate();

    int ScoringKind = 1;
    int CurrentDivision = 0;
    common::GridArray DivisionList;
    bool DataChanged = false;
    int EditedRow = 0;
    // The points grid's array (rows 1 to 30, columns 0 to 5).
    const common::GridArray& points() const;

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdDefault_Click();
    void cboDivision_Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool maleFemale() const;
    void ConfigScoring();
    bool LoadScoringGrid(int division);
    bool SaveScoringGrid();
    void layoutBottomBar();
    void closeByCode();

    database::MeetSession& m_session;
    ui::Forms& m_forms;
    common::OrderGridModel* m_model = nullptr;
    // The points of the division shown, as the screen read them: a save writes only the places
    // the official changed since.
    common::GridArray m_read;
    QTableView* m_grid = nullptr;
    common::OrderGridDelegate* m_delegate = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_help = nullptr;
    QWidget* m_bar = nullptr;
    QComboBox* m_division = nullptr;
    QPushButton* m_default = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_closingByCode = false;
};

} // namespace velmora::setup
