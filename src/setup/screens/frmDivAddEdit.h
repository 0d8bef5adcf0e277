#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "setup/Divisions.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// The Division dialog: one division's code, name, ages, date codes and maximum entries. The
// divisions screen sets the inputs, shows it with showDialog() and reads the answers after it
// has closed. It stores nothing itself.
class frmDivAddEdit : public QDialog {
    Q_OBJECT
public:
    // `meet` says whether birth-date ranges are in use; `enterMovesField` is the Enter-as-Tab
    // program setting.
    frmDivAddEdit(const common::MeetSettingsRecord& meet, const bool& enterMovesField, ui::Prompt& prompt,
                  QWidget* parent = nullptr);

    // --- inputs ---
    int DivNo = 0;
    QString DivCode;
    QString DivName;
    const common::GridArray* DivisionArray = nullptr;
    int CurRow = 0;
    int LowAge = 0;
    int HighAge = 0;
    QString LowCalc;
    QString HighCalc;
    int MaxEntries = 0;

    // --- answers ---
    bool Accept = false;
    QString NewDivCode;
    QString NewDivName;
    int NewLowAge = 0;
    int NewHighAge = 0;
    QString NewLowCalc;
    QString NewHighCalc;
    int NewMaxEntries = 0;

    // Runs the opening steps and shows the dialog modally.
    int showDialog();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* fieldOf(DivisionField field) const;
    const common::MeetSettingsRecord& m_meet;
    const bool& m_enterMovesField;
    ui::Prompt& m_prompt;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QList<QLineEdit*> m_age; // txtAge 0 to 4
    QList<QLabel*> m_ageLabels;
};

} // namespace velmora::setup
