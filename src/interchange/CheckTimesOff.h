#pragma once

#include "common/MeetSettingsRecord.h"

namespace velmora::interchange {

// Switches the meet's check_times off for a run that stores marks unasked, and puts it back
// however the run ends.
class CheckTimesOff {
public:
    explicit CheckTimesOff(common::MeetSettingsRecord& settings) : m_settings(settings), m_saved(settings.check_times)
    {
        m_settings.check_times = false;
    }
    ~CheckTimesOff() { m_settings.check_times = m_saved; }
    CheckTimesOff(const CheckTimesOff&) = delete;
    CheckTimesOff& operator=(const CheckTimesOff&) = delete;

private:
    common::MeetSettingsRecord& m_settings;
    bool m_saved;
};

} // namespace velmora::interchange
