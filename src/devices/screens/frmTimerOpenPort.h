#pragma once

#include "devices/ports/PortChoices.h"

#include "setup/screens/DialogFields.h"

#include <QString>

#include <array>

class QLabel;
class QLineEdit;

namespace velmora::ui {
class TypedForm;
}

namespace velmora::devices {

// "Open Serial Port": the COM port numbers of the photo-finish system, the scoreboard, the
// button timer and FieldLynx in one go; OK opens (or, with 0, closes) the ports and keeps the
// numbers in the settings file. Made afresh for each showing.
class frmTimerOpenPort : public setup::OkCancelFieldDialog {
    Q_OBJECT
public:
    frmTimerOpenPort(PortChoiceContext context, QWidget* parent = nullptr);

    // "PHOTO", "FIELD", "BUTTON" or "SCBD": the device the title names. Set before showing.
    QString PortCall;

    // Loads the title and the boxes from the settings, then shows the dialog modally.
    int showDialog();

private:
    void cmdOk_Click() override;

    PortChoiceContext m_context;
    std::array<QLabel*, 4> m_labels{};
    std::array<QLineEdit*, 4> m_ports{};
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::devices
