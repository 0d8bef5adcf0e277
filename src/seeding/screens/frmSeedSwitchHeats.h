#pragma once

#include <QDialog>

class QLineEdit;

namespace velmora::ui {
class Prompt;
class TypedForm;
}

namespace velmora::seeding {

// "Switch Heats": the two heats whose occupants the preview exchanges. The caller sets LastHeat,
// SwitchOne and SwitchTwo, shows it and reads Accept and, when it is true, the two new heats.
class frmSeedSwitchHeats : public QDialog {
    Q_OBJECT
public:
    frmSeedSwitchHeats(ui::Prompt& prompt, QWidget* parent = nullptr);

    int SwitchOne = 1;
    int SwitchTwo = 1;
    int LastHeat = 1;
    bool EnterMovesField = false;
    int SwitchOneNew = 0;
    int SwitchTwoNew = 0;
    bool Accept = false;

    // Shows the dialog modally with the heats set.
    void showDialog();
    void cmdOk_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::Prompt& m_prompt;
    QLineEdit* m_heat[2] = {};
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::seeding
