#pragma once

#include "common/GridArray.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace velmora::database {
class MeetSession;
}

namespace velmora::run {

class DualPairModel;

// "Double Dual Meet": the pairings of teams a dual or double dual meet scores, women's and
// men's; Accept stores the checked ones as the meet's pairings.
class frmDblDual : public QDialog {
    Q_OBJECT
public:
    explicit frmDblDual(database::MeetSession& session, QWidget* parent = nullptr);
    ~frmDblDual() override;

    // Builds the lists from the meet and shows the dialog modally.
    void showPairs();

    void cmdSelectAllFemale_Click();
    void cmdSelectAllMale_Click();
    void cmdDeSelectAll_Click();
    void cmdAccept_Click();
    void cmdClose_Click();
    // A click on a pairing's row; with Shift the range up to it is checked.
    void rowClicked(int row, bool shift);

    const common::GridArray& pairs() const { return m_pairs; }
    bool DataChanged = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildDualPairs();
    void ConfigDualGrid();
    void refresh();
    void selectGender(const QString& gender);

    database::MeetSession& m_session;
    common::GridArray m_pairs;
    // The pairings as the list showed them from the meet: Accept stores over them.
    common::GridArray m_shownPairs;
    DualPairModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_caption = nullptr;
    bool m_closing = false;
};

} // namespace velmora::run
