#pragma once

#include <QString>

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::devices {

struct GetTimesRequest;

// Get Marks of a field event: reads the FieldLynx file of the shown flight, checks it, and
// stores each listed athlete's best mark (a vertical jump's best cleared height), status, wind
// and attempt series, with the flight's bar heights, in one transaction under this user's lock
// of the round; then places the round. True when the round may differ from what is shown.
bool GetFieldMarks(database::MeetSession& session, const database::ProgramSettingsRecord& settings,
                   GetTimesRequest& request, const QString& designation);

} // namespace velmora::devices
