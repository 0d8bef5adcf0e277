#pragma once

#include <QString>

#include <functional>

namespace velmora::database {
class MeetSession;
}

namespace velmora::crosscountry {

// Update: copies a race's ranked results (chutes 1 to 10 of CCrank) into Entry, dealt in
// finish order into heats of ten, and marks its first round done, so the run screen and every
// report see a completed final. The race's ranks stay, so the copy can be repeated.
// It asks first; refusals (a race of more runners than MaxRaceFinishers among them) and
// failures are told and leave the entries and the event as they were. True when the copy was
// made. `progress`, when given, hears after each runner copied how many are and how many there
// are.
bool UpdateTrackTables(database::MeetSession& session, qint32 eventPtr, const QString& eventName,
                       const std::function<void(int copied, int total)>& progress = {});

} // namespace velmora::crosscountry
