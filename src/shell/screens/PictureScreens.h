#pragma once

#include "platform/ui/Prompt.h"

#include <QDialog>

#include <functional>

class QRadioButton;

namespace velmora::database {
struct ProgramSettingsRecord;
}

namespace velmora::shell {

class frmVelmora;

// Set-up, Options, Import Picture: a bitmap chosen in a file dialog becomes the background.
class frmSelPicture : public QDialog {
    Q_OBJECT
public:
    explicit frmSelPicture(ui::Prompt& prompt, QWidget* parent = nullptr);
    void setMainWindow(frmVelmora* window) { m_window = window; }
    // The file dialog; tests put their own in its place. Empty: cancelled.
    void setFileChooser(std::function<QString()> chooser) { m_chooser = std::move(chooser); }
    int exec() override;

private:
    ui::Prompt& m_prompt;
    frmVelmora* m_window = nullptr;
    std::function<QString()> m_chooser;
};

// Set-up, Options, Picture Color: the colour of the title lines.
class frmColorPict : public QDialog {
    Q_OBJECT
public:
    explicit frmColorPict(database::ProgramSettingsRecord& settings, QWidget* parent = nullptr);
    void setMainWindow(frmVelmora* window) { m_window = window; }
    int exec() override;

protected:
    void reject() override; // Esc undoes the preview as Cancel does

private:
    void cmdOk_Click();
    void cmdCancel_Click();
    int chosen() const;

    database::ProgramSettingsRecord& m_settings;
    frmVelmora* m_window = nullptr;
    QRadioButton* m_options[8] = {};
};

} // namespace velmora::shell
