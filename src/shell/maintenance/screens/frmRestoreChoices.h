#pragma once

#include "shell/maintenance/MaintenanceHost.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace velmora::ui {
class TypedForm;
}

namespace velmora::shell {

// How to restore a backup: over the open meet, beside it, or into a chosen folder (and open it),
// optionally under a new name. The answers stay readable after the dialog has closed.
class frmRestoreChoices : public QDialog {
    Q_OBJECT
public:
    explicit frmRestoreChoices(ui::Prompt& prompt, QWidget* parent = nullptr);

    // Shows the dialog modally and gives its answers (cancelled unless OK closed it).
    RestoreChoices ask();

    bool CancellMe() const { return m_answers.cancelled; }
    int RestoreChoice() const { return m_answers.choice; }
    bool RenameTheDb() const { return m_answers.renameTheDb; }
    QString DbReName() const { return m_answers.dbReName; }

    // The choices that need an open meet (0 and 1) are offered only with one open.
    void setMeetOpen(bool open);

private:
    void cmdOk_Click();
    void updateRename();
    int checkedChoice() const;

    QRadioButton* m_choices[4] = {};
    QCheckBox* m_rename = nullptr;
    QLineEdit* m_newName = nullptr;
    ui::TypedForm* m_typing = nullptr;
    ui::Prompt& m_prompt;
    RestoreChoices m_answers;
};

} // namespace velmora::shell
