/*
 * Hands out one shared settings object, created at first call.
 */
#include "reports/ReportSettings.h"

namespace velmora::reports {

ReportMeetSettings& reportMeetSettings()
{
    static ReportMeetSettings settings;
    return settings;
}

} // namespace velmora::reports
