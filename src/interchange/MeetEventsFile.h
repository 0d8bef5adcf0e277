#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"
#include "interchange/ExportWork.h"

#include <QString>
#include <QStringList>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::interchange {

// The name of the meet-events file: "zorv", the meet's start date as yyyy-mm-dd, "-MeetEvents-",
// the meet database's file name with every "." made "-" and its last four characters dropped,
// and ".ev1" (Spring.Relays.mdb of a meet starting 3 April 2026:
// zorv2026-04-03-MeetEvents-Spring-Relays.ev1).
QString MeetEventsFileName(const QDate& meetStart, const QString& meetDatabasePath);

// The lines of the meet-events file: the meet line with its check value, then one line per
// event by number and letter, every field ended by ";" and every line by "*>". A ";" inside any
// text becomes ",". The qualifying standards are those of the meet's first qualifying tag
// (`prompt` hears a failure to read the tags). Empty when the meet has no event.
QStringList MeetEventsLines(db::Database& meet, const common::MeetSettingsRecord& settings,
                            const common::GridArray& divisions, const common::SystemFormats& formats,
                            const ExportProducer& producer, ui::Prompt& prompt);

// The meet-events file written into `folder` under MeetEventsFileName, through a temporary name
// (a failure leaves the file before as it was); `path` holds its full path once it is named. A
// meet without events is told "No events to export !" and gets no file (`path` unchanged); an
// error is shown after "Error: ". True when the whole file is written. File, Export, Meet Events
// for Ostrana and the online-entry service's Upload Meet Events both write it this way.
bool ExportMeetEventsFile(database::MeetSession& session, const ExportProducer& producer, const QString& folder,
                          QString& path);

} // namespace velmora::interchange
