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

// The short date form used in the meet title and dates.
QString shortDateText(const QDate& date);

} // namespace velmora::database
