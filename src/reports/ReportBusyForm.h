#pragma once

#include "reports/GatheringForm.h"

#include <QString>

namespace velmora::reports {

// What a report run shows on its form while it works. The form implements it; tests record
// the calls.
class ReportBusyForm : public GatheringForm {
public:
    // The caption of the bottom band; while it is not empty, OK and Close are hidden.
    virtual void showBusy(const QString& caption) = 0;
    // Lets pending window events run once (so the new caption is painted).
    virtual void processEvents() = 0;
};

} // namespace velmora::reports
