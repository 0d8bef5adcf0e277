#pragma once

#include "common/GridArray.h"
#include "common/SystemFormats.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

namespace velmora::common {

// The entry conversion formulas of the meet, in event and letter order.
//  `texts` becomes a new ConversionTextArray: one row per event with formulas, columns 0 the
//  event pointer and 1 the summary of its formulas ("(A)  Yards: * 0.9144  (B)  Mile: ...").
//  `formulas` is refilled as the ConversionsArray: one row per formula, columns 0 event pointer,
//  1 letter, 2 first sign, 3 first factor, 4 second sign, 5 second factor (factors as short
//  texts in the system's decimal separator).
// Without formulas each array holds one row with event pointer 0. A failure shows "Problem
// setting up conversions array." with the reason; the arrays keep what was filled.
void LoadConversions(GridArray& texts, GridArray& formulas, db::Database& meet, const SystemFormats& formats,
                     ui::Prompt& prompt);

} // namespace velmora::common
