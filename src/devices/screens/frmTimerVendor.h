#pragma once

#include "devices/screens/TimingSystemDialog.h"

namespace velmora::devices {

// The photo-finish system: FinishLynx, Hawkeye, MacFinish or hand timing.
class frmTimerVendor : public TimingSystemDialog {
    Q_OBJECT
public:
    explicit frmTimerVendor(PortChoiceContext context, QWidget* parent = nullptr)
        : TimingSystemDialog(TimingSystemKind::PhotoFinish, std::move(context), "frmTimerVendor", QStringLiteral("Photo Finish Vendor"),
                             QStringLiteral("Select Your Photo Finish System"), "optTimer", parent)
    {
    }
};

} // namespace velmora::devices
