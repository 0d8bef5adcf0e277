#pragma once

#include "devices/screens/TimingSystemDialog.h"

namespace velmora::devices {

// The make and model of the alpha scoreboard on the scoreboard port, or none.
class frmSCBDVendor : public TimingSystemDialog {
    Q_OBJECT
public:
    explicit frmSCBDVendor(PortChoiceContext context, QWidget* parent = nullptr)
        : TimingSystemDialog(TimingSystemKind::Scoreboard, std::move(context), "frmSCBDVendor",
                             QStringLiteral("Scoreboard Vendor"), QStringLiteral("Select Your Scoreboard"), "optScbd",
                             parent)
    {
    }
};

} // namespace velmora::devices
