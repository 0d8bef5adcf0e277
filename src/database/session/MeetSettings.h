#pragma once

#include "common/MeetSettingsRecord.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmora::database {

class MeetSession;

// Copies the Meet row of the session's open meet into its settings, writing the defaults of
// empty settings back into the row, then rebuilds the age and association lists, the division
// and region caches and the event-name table. Engine errors are not caught: the first one ends
// the load and reaches the caller as db::Error. `opening` picks the wait panel's caption.
void LoadMeetSettings(bool opening, MeetSession& session);

// Whether an entry mark must be equal to or better than the entry-qualifying tag's mark
// (true) or worse than it: written into the Meet row, then into the settings in memory.
// Engine errors reach the caller, the setting unchanged.
void SetEntryQualFaster(bool faster, MeetSession& session);

// The short date form used in the meet title and dates.
QString shortDateText(const QDate& date);

} // namespace velmora::database
