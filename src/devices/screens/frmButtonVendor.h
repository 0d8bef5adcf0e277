#pragma once

#include "devices/screens/TimingSystemDialog.h"

namespace velmora::devices {

// The button or hand-held timer whose downloads the cross-country screens read.
class frmButtonVendor : public TimingSystemDialog {
    Q_OBJECT
public:
    explicit frmButtonVendor(PortChoiceContext context, QWidget* parent = nullptr)
        : TimingSystemDialog(TimingSystemKind::ButtonTimer, std::move(context), "frmButtonVendor", QStringLiteral("Button Timer Vendor"),
                             QStringLiteral("Select Your Button Timer"), "optButton", parent)
    {
    }
};

} // namespace velmora::devices
