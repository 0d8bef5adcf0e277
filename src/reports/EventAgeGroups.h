#pragma once

#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "common/GridArray.h"

namespace velmora::reports {

// EventAgeGroupArray of one event: rows from 1, columns 0 low age, 1 high age and 2 the key of
// both ages as three digits each, sorted by the key. An event of a Masters meet open to ages 0 to
// 109 gets the fixed Masters bands (individual) or one group per relay age; any other event its
// Multiage rows. False, quietly, when there are none; False after a message on an error.
bool LoadEventAgeGroups(db::Database& meet, common::GridArray& groups, qint64 event_ptr, const common::MeetSettingsRecord& settings,
                        ui::Prompt& prompt);

} // namespace velmora::reports
