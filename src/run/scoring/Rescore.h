#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"

#include <QString>

namespace velmora::run::scoring {

// A row of the run screen's event list that Re-score scores again: a final whose results are in.
bool IsCompletedFinal(const common::GridArray& eventList, int row);

// Why Re-score may not run (empty when it may): a shared meet, a double dual meet, or no
// completed final in the list.
QString RescoreRefusal(bool multiUser, const common::MeetSettingsRecord& settings, const common::GridArray& eventList);

// The question asked before everything is scored again.
QString RescoreQuestion();

// With only the fastest heat scoring, a final that cannot tell its fastest heat is left as it is.
bool RescoreSkipsFinal(const common::MeetSettingsRecord& settings, bool multiAge, const QString& heatOrderCode);

} // namespace velmora::run::scoring
