#pragma once

#include "setup/screens/CodeListScreen.h"

namespace velmora::setup {

// The Region dialog: one region's code, name and, in a masters meet, its three minimum team
// sizes. The regions screen sets the inputs, shows it with showDialog() and reads the answers
// after it has closed. It stores nothing itself.
class frmRegAddEdit : public CodeEditDialog {
    Q_OBJECT
public:
    frmRegAddEdit(const common::MeetSettingsRecord& meet, const bool& enterMovesField, ui::Prompt& prompt,
                  QWidget* parent = nullptr);

    // --- inputs ---
    int RegNo = 0;
    QString RegCode;
    QString RegName;
    const common::GridArray* RegionArray = nullptr;
    int CurRow = 0;
    int FemSize = 0;
    int MaleSize = 0;
    int CombSize = 0;

    // --- answers ---
    QString NewRegCode;
    QString NewRegName;
    int NewFemSize = 0;
    int NewMaleSize = 0;
    int NewCombSize = 0;

    int showDialog();

public slots:
    void cmdOk_Click() override;

private:
    bool masters() const;
};

} // namespace velmora::setup
