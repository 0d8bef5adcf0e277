#pragma once

#include "common/MeetSettingsRecord.h"

#include <QString>

namespace velmora::common {

// Whether a track race is run in lanes, from its distance (made a whole number by the
// caller), kind code, individual-or-relay code ("I" or "R"), lane-rule letter ("A" standard
// lanes to "F" waterfall start) and track-or-field code, and the meet kind. Field events
// are never run in lanes.
bool InLanes(qint32 distance, const QString& kindCode, const QString& indRel, const QString& laneRule,
             const QString& trackOrField, const MeetSettingsRecord& settings);

} // namespace velmora::common
