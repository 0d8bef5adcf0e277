#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"
#include "interchange/ExportWork.h"

#include <QString>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::interchange {

// The file the entries export writes.
enum class EntriesFileKind {
    MergeEntries, // teams, athletes, entries, relays and legs: "01Merge Meet Entries"
    Rosters,      // teams and athletes: "03Rosters Only"
    TeamsOnly,    // teams alone: "03Teams Only"
};

struct EntriesExportOptions {
    EntriesFileKind kind = EntriesFileKind::MergeEntries;
    QString sex = QStringLiteral("B");    // "B" both, "F", "M"
    QString relays = QStringLiteral("Y"); // "Y" with legs, "W" without legs, "N" none
    bool inclAddresses = false;
    bool heatLane = false;
    bool includeNotes = false;
    qint32 teamNo = 0;
    int regionNo = 0;
    int divNo = 0;
};

struct EntriesExportResult {
    bool noTeams = false; // no team fits the choices: nothing written
    bool stopped = false; // the user ended the export: nothing written, counted or copied
    ExportCounts counts;
    float elapsed = 0;
};

// The meet's settings and formats as the export reads them.
struct ExportMeet {
    db::Database& meet;
    const common::MeetSettingsRecord& settings;
    const common::GridArray& divisions;
    const common::SystemFormats& formats;
};

// Writes the entries, rosters or teams-only interchange file into `work` (committed only when
// complete). Teams in name order, each with its athletes by name and their entries, then its
// relays by event and letter with their legs. Throws errors::Error when a record cannot be built
// (a value too wide for its columns, a character outside the code page) or the file cannot be
// written; the work file is then left as it was.
EntriesExportResult WriteEntriesExport(const ExportMeet& meet, const EntriesExportOptions& options,
                                       const ExportProducer& producer, ExportWorkFile& work,
                                       const ExportProgress& progress = {});

} // namespace velmora::interchange
