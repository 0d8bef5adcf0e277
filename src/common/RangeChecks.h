#pragma once

#include "common/MeetSettingsRecord.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::common {

// Plausibility checks of typed results. An out-of-range value asks the user (Yes/No)
// whether to accept it anyway; true means accepted. Distance is the event's distance as a
// whole number (miles for mile runs, and for race walks and relays below 100); a marathon's
// and a half marathon's is their working distance, whatever the caller passes. The meet's
// settings say whether to check and for which kind of meet.
bool CheckTimeRange(float time, int distance, const QString& eventKindCode, const MeetSettingsRecord& settings,
                    ui::Prompt& prompt);
bool CheckMarkRange(float mark, const QString& eventKindCode, const QString& measure,
                    const MeetSettingsRecord& settings, ui::Prompt& prompt);

} // namespace velmora::common
