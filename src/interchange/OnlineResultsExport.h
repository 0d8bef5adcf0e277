#pragma once

#include "interchange/ExportWork.h"

#include <QString>

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// The results file the online-entry service takes (type 05, "A105Results From VL to OQ"):
// every team, both sexes, relays with their legs, the events done or scored, each entry and relay
// closed by its event's title line (E6, F6), every decimal written with a point. Written to
// `path` (the program folder's temp.tcl) through a temporary name, readable by its owner only.
// Says what the club results export says: no completed event (nothing written), the warning
// about events not done, no team (the file holds its A1, B1 and B2 lines), an error after
// "Error in creating OQ Result Export: " (the file before stays as it was). True only when the
// whole file is written; `progress` hears the five counts and the elapsed seconds.
bool ExportResultsForClubProduct(database::MeetSession& session, const ExportProducer& producer, const QString& path,
                                 const ExportProgress& progress = {});

} // namespace velmora::interchange
