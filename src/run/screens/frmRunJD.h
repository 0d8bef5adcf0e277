#pragma once

#include "common/GridArray.h"
#include "common/SystemFormats.h"
#include "platform/ui/screens/ButtonStore.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

class QModelIndex;

namespace velmora::ui {
class CellAnswer;
class Prompt;
}

namespace velmora::run {

class JDArrayModel;
class JDDelegate;

// Judges Decision / Tie Breaker: the placed rows of a completed round, in which the officials
// type judges' places, judges' heat places and (in a final) judges' points. The caller sets the
// inputs and the store, shows the dialog modally and reads Accept; the array is edited in place.
// OK stores the decisions while the dialog is still open: refused, it stays open as typed.
class frmRunJD : public QDialog {
    Q_OBJECT
public:
    frmRunJD(ui::Prompt& prompt, const common::SystemFormats& formats, QWidget* parent = nullptr);
    ~frmRunJD() override;

    common::GridArray* JDarray = nullptr;
    QString IndRel = QStringLiteral("I");
    QString RndLtr = QStringLiteral("F");
    bool MultiGrp = false;
    int NumRnds = 1;
    bool JDHeatOnly = false;
    // Stores the edited array (OK, or Yes to saving on Cancel); false when refused, having said so.
    ui::ButtonStore store;
    bool Accept = false;
    bool DataChanged = false;
    bool SortedByHeat = false;

    // Lays the grid out for the inputs and shows the dialog modally.
    void showJD();

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdReSet_Click();
    void cmdSort_Click();

    QTableView* grid() const { return m_grid; }

protected:
    void reject() override;

private:
    friend class JDArrayModel;
    void Form_Load();
    void layOutGrid();
    // What the text a cell was left with comes to, for the grid's cell editor.
    ui::CellAnswer checkCell(const QModelIndex& cell, const QString& text);
    void openEditor(const QModelIndex& index);
    void moveOffEditableColumns();
    // The row's first cell that takes typing, of the columns shown.
    QModelIndex firstTypedCell(int row) const;
    // OK's store, the dialog left once it is stored.
    void storeAndClose();

    ui::Prompt& m_prompt;
    const common::SystemFormats& m_formats;
    JDArrayModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    JDDelegate* m_delegate = nullptr;
    QLabel* m_help = nullptr;
    QPushButton* m_sort = nullptr;
    bool m_firstCellChange = true;
    bool m_closing = false;
    common::GridArray m_empty;
};

} // namespace velmora::run
