#pragma once

#include "common/GridArray.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

namespace velmora::common {

// TimeStdTagArray: rows from 1, columns 0 tag_ptr and 1 tag_name (text), 2 for_timestd,
// 3 for_entryqual, 4 for_scoring (Booleans); every tag flagged for some use, in table order.
// With no tag the one row "0", "0", false, false, false.
bool LoadTimeStandardTags(db::Database& meet, GridArray& tags, ui::Prompt& prompt);

// QualifyingTagArray: as the standard tags, but only those flagged for_entryqual. With no tag
// the one row "0", " ", false, false, false.
bool LoadQualifyingTags(db::Database& meet, GridArray& tags, ui::Prompt& prompt);

} // namespace velmora::common
