#pragma once

#include <QString>

namespace velmora::common {
class GridArray;
} // namespace velmora::common

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::interchange {

// The import event table: the meet's events in a grid array of rows 1..N and columns 1..14,
// every cell text, against which imported lines are matched. Columns:
//  1 Event_ptr, 2 filed gender (M, F, X), 3 distance (5 wide, "0" filled), 4 kind code,
//  5 low age (3), 6 high age (3), 7 division (2; Div_no only in a meet of divisions by event),
//  8 sort key (columns 2, 3, 4, 6, 5, 7), 9 rounds, 10 event number and letter, 11 the event's
//  own gender, 12 status, 13 seed measure, 14 result measure.
// Rows 1-3 before sorting are filler rows for M, F and X; a mixed relay run for several age
// groups is filed under X, M and F. The rows stand in order of column 8, so each gender is one
// block; the blocks are given by their first and last rows.
namespace importcol {
enum { EventPtr = 1, Gender, Distance, KindCode, LowAge, HighAge, Division, SortKey, Rounds, EventNumber,
       OwnGender, Status, SeedMeasure, ResultMeasure };
} // namespace importcol

struct ImportEventBlocks {
    int firstM = 0, lastM = 0;
    int firstF = 0, lastF = 0;
    int firstX = 0, lastX = 0;
};

// Loads the events of one kind ("I" individual, "R" relay). False, with no message, when the
// events cannot be read; neither the table nor the blocks may be used then.
bool LoadImportEventTable(db::Database& meet, int meetType, common::GridArray& table, const QString& indRel,
                          ImportEventBlocks& blocks);
// Loads every event, individual and relay, into one table (the records import).
bool LoadRecordsImportEventTable(db::Database& meet, int meetType, common::GridArray& table, ImportEventBlocks& blocks);

} // namespace velmora::interchange
