#pragma once

#include "interchange/ImportLine.h"
#include "interchange/ImportRowWrites.h"

#include <QList>
#include <QString>

namespace velmora::common {
class GridArray;
} // namespace velmora::common

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// The round a merge file is seeding: the leading digit (1 to 4) of the event status the file
// gives the event; 0 for U, the letters A to D and S, and anything else.
int SeededRoundNumber(const QString& sourceStatus);
// Whether the round letter (F, P, S, Q) is the round being seeded, or one already done before
// it, in an event of `rounds` rounds whose file status names round n.
bool IsSeededRound(const QString& round, int n, int rounds);
bool IsEarlierRound(const QString& round, int n, int rounds);

// A heat's wind reading of a round (and of a combined-event sub-event when multPtr is above 0).
struct HeatWind {
    int heat = 0;
    QString round;
    QString wind;
    qint64 multPtr = 0;
};

// What a merge line gives an Entry, Relay or Entrymulti row, and the heat winds it gives
// Windreading.
struct ImportedResultWrites {
    rowwrites::Writes row;
    QList<HeatWind> heatWinds;
};

// An E2 (kind "I") or F2 (kind "R") line of a merge file for the row it belongs to. `row`
// holds the row's current round times and statuses (type 10 fills only a round the meet has no
// result for); `sourceStatus` is the event's status in the file, `rounds` the meet event's
// rounds; the line's decimal separators must already be `separator`. Type 04 takes every
// round; type 09 the heat and lane of the round it seeds and the results of the rounds before
// it; type 10 the results of the round it seeds, where the meet has none. With `windFlag` an
// individual block's wind is its heat's reading (heat above 0); a reading longer than the 4
// characters a heat's reading holds stays with the athlete's round. A number that holds no
// number, or a place or award beyond its field, throws errors::Error naming line and columns.
ImportedResultWrites StoreImportedRoundResults(const ImportLine& line, const db::Row& row, const QString& kind,
                                               int rounds, const QString& sourceStatus, int fileType, bool windFlag,
                                               QChar separator);

// The round notes of an E5 or F5 line: type 04 every round's, type 09 those of the rounds
// before the one it seeds; nothing for other types.
rowwrites::Writes StoreImportedRoundNote(const ImportLine& line, int rounds, const QString& sourceStatus, int fileType);

// The final result of one combined-event sub-event (an E3 line) for its Entrymulti row; only
// type 04 files give it. Heat winds are the sub-event's (`multPtr`).
ImportedResultWrites StoreImportedFinalResults(const ImportLine& line, int fileType, bool windFlag, qint64 multPtr,
                                               QChar separator);

// Writes a heat's wind into the first Windreading row of the event, heat, round and sub-event
// (0 for none), adding the row when there is none.
void StoreHeatWind(db::Database& meet, qint64 eventPtr, const HeatWind& wind);

// The sub-event table of a combined event: rows 1 to 10 by sub-event number (MultiEvent_no),
// columns 0 Trk_Field, 1 distance, 2 kind code, 3 status letter, 4 Mult_ptr, every cell " "
// until filled. Character n of `statuses` (ten characters) becomes sub-event n's status
// letter. Sub-events numbered outside 1 to 10 are passed over.
void LoadSubEventTable(common::GridArray& table, db::Database& meet, QString& statuses, qint64 eventPtr);

} // namespace velmora::interchange
