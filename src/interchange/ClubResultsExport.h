#pragma once

#include "interchange/EntriesExport.h"
#include "interchange/ExportEventTable.h"
#include "interchange/ExportWork.h"

#include <QHash>
#include <QString>

namespace velmora::db {
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// Whether one round (letter F, P, S or Q) of an Entry or Relay row holds a result: a status
// other than blank, "S", "Z" and "R" (exactly: lower case counts as a result), or a mark above 0.
bool RoundHasResult(const db::Row& row, const QString& roundLetter);
// Whether any round the event has (the final, then the prelims from 2 rounds, the semi-finals
// from 3, the quarter-finals from 4) holds a result; with 0 or 1 rounds only the final counts.
bool EntryHasResult(const db::Row& row, int roundCount);

struct ClubResultsExportOptions {
    QString sex = QStringLiteral("B");    // "B" both, "F", "M"
    QString relays = QStringLiteral("Y"); // "Y" with legs, "W" without legs, "N" none
    bool inclAddresses = false;
    qint32 teamNo = 0;
    int regionNo = 0;
    int divNo = 0;
    // The titles of the exported events by Event_ptr: when given, each entry's lines end with an
    // E6 line and each relay's with an F6 line carrying its event's number, letter and title.
    const QHash<qint32, QString>* eventTitles = nullptr;
    // The final's legs of a relay as the online-entry service takes them: after a final with a
    // result, each later round with one keeps them while the prelims' and semi-finals' marks
    // agree and no quarter-final ran, or differ and one did; otherwise the final's legs go with
    // the final's own result.
    bool serviceFinalLegs = false;
};

// Writes the results file for the club program (type 05) into `work`, committed only when
// complete: teams by name, each with its athletes who have a result in an exported event (with
// relays "Y" also those who ran a leg of a relay with one), their E1, E2 and E3 records, then the
// team's relays with results (F1, F2 and, unless "W", F3 of the legs of the rounds they ran).
// `events` is the event table of the results export (BuildExportEventTable with results).
// Throws errors::Error when a record cannot be built or the file cannot be written; the work
// file is then left as it was. Nothing is written when no team fits (noTeams).
EntriesExportResult WriteClubResultsExport(const ExportMeet& meet, const ExportEventTable& events,
                                           const ClubResultsExportOptions& options, const ExportProducer& producer,
                                           ExportWorkFile& work, const ExportProgress& progress = {});

} // namespace velmora::interchange
