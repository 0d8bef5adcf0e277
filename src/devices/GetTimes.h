#pragma once

#include "common/GridArray.h"

#include <QString>

#include <functional>

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::run {
struct OpenRound;
struct PlacingState;
} // namespace velmora::run

namespace velmora::devices {

// What the Download Alert shows of a result file that does not fit the shown heat (or that the
// operator only wants to see).
struct DownloadAlert {
    const common::GridArray* rows = nullptr; // TimerResArray, sorted by position
    QString indRel;
    QString message1;
    QString message2;
    QString heatName;
    bool displayOnly = false;
};

// The run screen's part in the Get Times command.
struct GetTimesRequest {
    run::OpenRound& round;
    run::PlacingState& state;
    int heat = 1;
    QString listedNumber;  // the event number as the event list shows it
    bool displayOnly = false;
    // Shows the Download Alert; true when the operator accepted the rows. Empty: no dialog.
    std::function<bool(const DownloadAlert&)> showAlert;
};

// Get Times: reads the timing system's result file of the shown heat, checks it, and stores
// its times, statuses and the heat's wind into the round in one transaction under this user's
// lock of the round, then places the round. Messages go to the session's prompt. True when
// the round was changed or may differ from what is shown: the caller then reads it again.
bool GetTimes(database::MeetSession& session, const database::ProgramSettingsRecord& settings,
              GetTimesRequest& request);

} // namespace velmora::devices
