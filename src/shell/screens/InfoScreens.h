#pragma once

#include "platform/ui/Prompt.h"

#include <QDialog>

class QCheckBox;
class QLabel;

namespace velmora::database {
struct ProgramSettingsRecord;
}

namespace velmora::shell {

class SessionServices;
struct ProgramContext;

// Help, About.
class frmHelpAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmHelpAbout(QWidget* parent = nullptr);
};

// Help, Tech Support.
class frmTechSupport : public QDialog {
    Q_OBJECT
public:
    explicit frmTechSupport(QWidget* parent = nullptr);
};

// Set-up, Options, My Computer: the memory figures of this computer.
class frmMyComputer : public QDialog {
    Q_OBJECT
public:
    explicit frmMyComputer(QWidget* parent = nullptr);
    int exec() override;

private:
    QLabel* m_values[4] = {};
};

// Set-up, Options, Personal Preferences: the Enter-as-Tab switch.
class frmPersonalPref : public QDialog {
    Q_OBJECT
public:
    explicit frmPersonalPref(ProgramContext& context, QWidget* parent = nullptr);
    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdOk_Click();
    SessionServices& m_services;
    database::ProgramSettingsRecord& m_settings;
    ui::Prompt& m_prompt;
    QCheckBox* m_chkData = nullptr;
};

// The memory of this computer in bytes: available and total physical, available and total
// virtual (physical and swap).
struct MemoryStatus {
    qint64 availablePhysical = 0;
    qint64 totalPhysical = 0;
    qint64 availableVirtual = 0;
    qint64 totalVirtual = 0;
};
MemoryStatus readMemoryStatus();

} // namespace velmora::shell
