#pragma once

#include "setup/Divisions.h"
#include "setup/screens/CodeListScreen.h"

namespace velmora::setup {

// The Division dialog: one division's code, name, ages, date codes and maximum entries. The
// divisions screen sets the inputs, shows it with showDialog() and reads the answers after it
// has closed. It stores nothing itself.
class frmDivAddEdit : public CodeEditDialog {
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
    void cmdOk_Click() override;

private:
    QLineEdit* fieldOf(DivisionField field) const;
};

} // namespace velmora::setup
