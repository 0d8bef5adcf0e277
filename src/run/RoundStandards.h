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

// The standard-check switch of an opened round and its QualifyingMarksArray: only a final, and
// only while the meet scores results that meet its qualifying marks, reads the event's scoring
// groups and the meet's qualifying standards; one row per group with a mark of the first
// standard (low age, high age, first mark, second mark or "9999.99" for none). True (the
// switch on) when a row was written; `marks` is emptied otherwise. Database errors reach the
// caller.
bool LoadQualifyingMarksArray(db::Database& meet, const OpenRound& round, common::GridArray& marks,
                              const common::MeetServices& services, ui::Prompt& prompt);

} // namespace velmora::run
