#pragma once

#include "common/GridArray.h"

#include <QDialog>


class QModelIndex;

namespace velmora::ui {
class CellAnswer;
class Prompt;
class TypedGridDelegate;
}

namespace velmora::setup {

class MultiAgeGrid;

// The "Multiple Age Groups" dialog: up to 24 consecutive age groups of one event and, for an
// event with prelims and finals, how each group's finals are run. It works on the array it is
// handed and reads no table; OK orders and checks the groups. Made for each opening; the
// answers stay readable after it has closed.
class frmEvtMultiAge : public QDialog {
    Q_OBJECT
public:
    explicit frmEvtMultiAge(ui::Prompt& prompt, QWidget* parent = nullptr);

    // --- set by the caller ---
    common::GridArray MultiArray; // rows 1 to 24, columns 0 to 5; edited in place
    int LowAge = 0;
    int HighAge = 109;
    bool PrelimFinal = false;
    QString IndRel = QStringLiteral("I");
    // --- read by the caller ---
    bool Accept = false;
    const common::GridArray& NewMultiArray() const { return MultiArray; }

    int showMultiAge();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    // Esc and the close box: Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ConfigMultiAgeGrid();
    void preset(int which);
    // What a typed cell comes to: an age stored or refused, a final kind stored.
    ui::CellAnswer cellTyped(const QModelIndex& cell, const QString& text);
    void cellEdited(int row, int column);
    // A row's final kind (from 0) kept and shown by its description.
    void showKind(int row, const QString& letter);
    void editCell(int row, int column);

    ui::Prompt& m_prompt;
    MultiAgeGrid* m_grid = nullptr;
    ui::TypedGridDelegate* m_delegate = nullptr;
    bool m_loading = false;
};

} // namespace velmora::setup
