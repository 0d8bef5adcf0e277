#pragma once

#include "common/HeatArray.h"
#include "common/MeetServices.h"
#include "common/RoundHeats.h"

#include <QString>

#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::common {

// What the meet-program form asks of a performance list.
struct PerformanceListRequest {
    QString roundLetter;      // "P", "Q", "S" or "F"
    int rounds = 1;
    QString eventNumber;      // column 2
    QString title;            // column 4
    qint32 eventPtr = 0;
    QString kind;             // "I" or "R"
    int topCount = 0;         // keep only the first entrants; 0 keeps all
    int sortOrder = 1;        // 1 "Best to Worst", 2 "Worst to Best", 3 "Alphabetical", 4 "Competitor #"
    int entriesChoice = 0;    // 0 "All entries", 1 "Entries minus scr", 2 "Scratches only"
    bool showRanks = false;   // equal marks share a rank
    bool multiAgeSplit = false;
    int marksOption = 0;      // 0 "Standard", 1 "Std + Unconv", 2 "Unconv + Notes"
    bool regionSplit = false;
    bool showSeedPlace = false;
    bool teamSplit = false;
};

// The rows of one event round's performance list: every entry or relay of `entries` (all rows
// of the event) that belongs on the list for the round and the entries choice, appended to
// `rows` (columns 0 to 24; rowCount counts them) with its names, team texts, seed mark, status
// text, split text and note, then ordered, numbered or ranked within each split group and cut
// to the top count (rowCount keeps the number loaded). Seed marks are read in the separator in
// use. False, with no message of its own, when the event is missing or a step fails; the rows
// added before stay.
bool LoadPerformanceListEntries(const std::vector<db::Row>& entries, const RoundPeople& people, HeatArray& rows,
                                qint32& rowCount, const PerformanceListRequest& request, db::Database& meet,
                                const MeetServices& services, ui::Prompt& prompt);

} // namespace velmora::common
