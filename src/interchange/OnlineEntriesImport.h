#pragma once

#include "interchange/EntriesImport.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// The online-entry screen's clock: started when the download began, and the whole seconds its
// "Elapsed Time" label last showed. The import counts on from the same moment and never shows
// fewer seconds than were shown.
struct OnlineImportClock {
    QElapsedTimer started;
    int lastShownSeconds = 0;
};

// "Elapsed Time : 12 seconds".
QString ElapsedTimeCaption(int seconds);

// The options a download is imported with: teams found by abbreviation and name, athletes by
// team and name, the file's competitor numbers not kept, new athletes and entries without a
// mark taken, every matched entry stored whatever its mark, no qualifying check; divisions
// matched when the service says the meet needs them.
ImportOptions OnlineImportOptions(bool divisionMatch);

// The first line (from 1) of a download that fails its check value (the one of type-12 files),
// 0 when every line passes. The header line and empty lines carry none.
int FirstFailingDownloadLine(const QStringList& lines);

// Imports the entries downloaded from the online-entry service (lines split at line feeds, a
// carriage return at a line's end left out) into the open meet: the entries import with the
// online options, in one transaction, check_times off while it runs and put back however it
// ends. A download whose lines fail their check value is refused with a message and the meet
// left alone (`ran` false); so is one whose event tables cannot be built. A failure while it
// writes (a database error, a mark or birth date that is no number) leaves the meet as it was
// and is thrown as errors::Error naming the line and its record code. `progress` hears the six
// counts and the whole seconds on `clock` about every tenth of a second and at the end;
// `closeOtherScreens` runs once the event tables are built, before the first line.
EntriesImportResult ImportOnlineEntries(const QStringList& lines, bool divisionMatch, database::MeetSession& session,
                                        OnlineImportClock& clock, const ImportProgress& progress = {},
                                        const std::function<void()>& closeOtherScreens = {});

} // namespace velmora::interchange
