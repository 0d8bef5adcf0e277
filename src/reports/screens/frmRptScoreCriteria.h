#pragma once

#include "common/GridArray.h"

#include <QDialog>

class QCheckBox;
class QModelIndex;
class QTableView;

namespace velmora::ui {
class CellAnswer;
class Prompt;
class TypedGridDelegate;
}

namespace velmora::reports {

class AgeCriteriaModel;

// "Age Criteria": up to 24 athlete age ranges of the score reports, typed or taken from the
// ready-made sets. It edits its own copy of the ranges: only OK hands them back, normalised and
// sorted, and OK checks them however it is given (mouse, Enter or Alt+O).
class frmRptScoreCriteria : public QDialog {
    Q_OBJECT
public:
    frmRptScoreCriteria(ui::Prompt& prompt, QWidget* parent = nullptr);
    ~frmRptScoreCriteria() override;

    void setMultiArray(const common::GridArray& ranges);
    // Shows the dialog modally; Accept tells how it was closed.
    void showDialog();
    bool Accept() const { return m_accept; }
    const common::GridArray& NewMultiArray() const { return m_ranges; }

    void cmdStdA_Click();
    void cmd5YearUS_Click();
    void cmdStdB_Click();
    void cmd5YearFina_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    // Esc and the close box: Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupGrid();
    void preset(int which);
    void editCell(int row, int column);
    // A typed age: stored, or refused as out of range.
    ui::CellAnswer ageTyped(const QModelIndex& cell, const QString& text);

    ui::Prompt& m_prompt;
    common::GridArray m_ranges;
    bool m_accept = false;
    AgeCriteriaModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    ui::TypedGridDelegate* m_delegate = nullptr;
    QCheckBox* m_swimUps = nullptr;
};

} // namespace velmora::reports
