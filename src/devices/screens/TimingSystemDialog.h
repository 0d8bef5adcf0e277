#pragma once

#include "devices/ports/PortChoices.h"
#include "setup/screens/DialogFields.h"

#include <QList>

class QRadioButton;

namespace velmora::devices {

// The dialogs in which the user says which timing system of a kind is connected: one option
// per system; OK stores the choice, closes the device's port when the choice makes it wrong
// and writes the settings file. Cancel, Esc, Alt+C and the close box change nothing.
class TimingSystemDialog : public setup::OkCancelDialog {
    Q_OBJECT
public:
    // Selects the configured system and shows the dialog modally.
    int showDialog();

protected:
    TimingSystemDialog(TimingSystemKind kind, PortChoiceContext context, const char* objectName, const QString& caption,
                       const QString& heading, const char* optionName, QWidget* parent);

private:
    void cmdOk_Click();

    TimingSystemKind m_kind;
    PortChoiceContext m_context;
    QList<QRadioButton*> m_options;
};

} // namespace velmora::devices
