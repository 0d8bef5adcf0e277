#pragma once

#include "common/GridArray.h"
#include "platform/ui/screens/ButtonStore.h"

#include <QDialog>

class QLabel;
class QModelIndex;
class QTableView;

namespace velmora::records {

class ReviewModel;

// The review of a records update: the record as listed ("Old") above the result that beats it
// ("New"), one pair per beaten record. The user unticks the New rows whose record is to stay;
// the dialog changes only those ticks in the caller's array, and OK has the caller's store write
// the ticked ones while it is open: refused (said by the store), it stays open as ticked.
class frmRecordsUpdate : public QDialog {
    Q_OBJECT
public:
    // `prompt`: the one the store says its refusals through.
    explicit frmRecordsUpdate(ui::Prompt& prompt, QWidget* parent = nullptr);
    ~frmRecordsUpdate() override;

    // The array reviewed; the dialog keeps it and changes its ticks in place.
    common::GridArray* RecArray = nullptr;
    QString GridTitle;
    bool Accept = false;
    common::GridArray* NewRecArray() const { return RecArray; }
    // Writes the ticked records; false when the write was refused (and said). Kept for one showing.
    ui::ButtonStore store;

    int showDialog();
    void ConfigUpdateGrid();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void currentCellChanged(const QModelIndex& current);
    void toggle(int arrayRow);

    ui::Prompt& m_prompt;
    common::GridArray m_empty;
    ReviewModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_title = nullptr;
};

} // namespace velmora::records
