#pragma once

#include "common/GridArray.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableView;

namespace velmora::setup {
class GridArrayModel;
}

namespace velmora::devices {

// The dialog's height in twips for a result file of lastRow rows on a screen screenTwips high:
// 5000, and 240 more for each row after the tenth, kept 500 inside the screen.
int DownloadAlertHeightTwips(int lastRow, int screenTwips);

// "Download Alert": the rows read from a timing system's result file for the shown heat, with
// two alert lines; Accept (or "a") takes them, Reject (or "r", Esc, the title bar's close)
// does not. For display only the buttons read Ok and Close.
class frmRunMisMatch : public QDialog {
    Q_OBJECT
public:
    explicit frmRunMisMatch(QWidget* parent = nullptr);

    // Set before showing.
    void setTimerRes(const common::GridArray& rows);
    QString IndRel = QStringLiteral("I");
    QString Msg1;
    QString Msg2;
    QString HeatName;
    bool DisplayOnly = false;

    // Shows the dialog modally; true when the operator accepted.
    bool showAlert();
    bool Accept() const { return m_accept; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutTimerResGrid();
    void answer(bool accept);

    common::GridArray m_rows;
    bool m_accept = false;
    QLabel* m_heatName = nullptr;
    QTableView* m_grid = nullptr;
    setup::GridArrayModel* m_model = nullptr;
    QLabel* m_message1 = nullptr;
    QLabel* m_message2 = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velmora::devices
