#pragma once

#include "devices/screens/TimingSystemDialog.h"

namespace velmora::devices {

// The field-event measuring system: FieldLynx over a serial port or sharing files, or none.
class frmFieldLynxVendor : public TimingSystemDialog {
    Q_OBJECT
public:
    explicit frmFieldLynxVendor(PortChoiceContext context, QWidget* parent = nullptr)
        : TimingSystemDialog(TimingSystemKind::FieldLynx, std::move(context), "frmFieldLynxVendor", QStringLiteral("FieldLynx"),
                             QStringLiteral("FieldLynx Set-up"), "optField", parent)
    {
    }
};

} // namespace velmora::devices
