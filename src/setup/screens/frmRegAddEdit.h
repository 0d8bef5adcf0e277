#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// The Region dialog: one region's code, name and, in a masters meet, its three minimum team
// sizes. The regions screen sets the inputs, shows it with showDialog() and reads the answers
// after it has closed. It stores nothing itself.
class frmRegAddEdit : public QDialog {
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
    bool Accept = false;
    QString NewRegCode;
    QString NewRegName;
    int NewFemSize = 0;
    int NewMaleSize = 0;
    int NewCombSize = 0;

    int showDialog();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool masters() const;
    const common::MeetSettingsRecord& m_meet;
    const bool& m_enterMovesField;
    ui::Prompt& m_prompt;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QList<QLineEdit*> m_size; // txtTeamSize 0 to 2
    QList<QLabel*> m_sizeLabels;
};

} // namespace velmora::setup
