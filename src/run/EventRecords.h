#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

namespace velmora::db {
class Database;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::run {

struct OpenRound;

// The columns of the run screen's records panel. The first five are shown; the rest are the
// record's own values that the flagging compares with.
namespace RecordColumn {
enum : int {
    Label = 0,    // tag name, after the age group in a multi-age event
    Mark = 1,     // the record as shown
    Holder = 2,
    Year = 3,
    Broken = 4,   // the best result of the round that beats the record, as shown; " " when none
    Value = 5,    // the record as a number text in the event's measure
    LowAge = 6,
    HighAge = 7,
};
}
constexpr int RecordPanelLastColumn = 7;

// Fills the records panel with the standing records of the open event: one row per record tag
// and age group (the event's Multiage groups, or its own ages) whose record is shown and above
// 0, in tag order. A sub-event, or an event without records, leaves one blank row. False after
// an error, which is reported ("Error loading records: "); the panel is then blank.
bool LoadEventRecords(db::Database& meet, const OpenRound& round, common::GridArray& records,
                      const common::MeetServices& services, ui::Prompt& prompt);

// Compares the results of the open round with the records of the panel and writes into each
// record's Broken cell the best result that beats it (strictly better; a tie breaks nothing),
// " " where none does. Only valid results count: a name, no disqualification, no exhibition,
// no status, a value above 0, and in a multi-age event an age within the record's group. True
// when it ran to the end; False after an error, reported as "Error flagging record breakers: ".
bool FlagRecordBreakers(db::Database& meet, const OpenRound& round, common::GridArray& records,
                        const common::MeetServices& services, ui::Prompt& prompt);

} // namespace velmora::run
