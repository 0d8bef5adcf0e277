#pragma once

#include "common/MeetSettingsRecord.h"

#include <QString>

namespace velmora::common {

// A field mark in the "to" measure: the same measure returns it unchanged; "E" (inches)
// and "M" (metres) convert; any other measure on either side gives 0.
float ConvertMark(float mark, const QString& fromMeasure, const QString& toMeasure,
                  const QString& eventKindCode);

// From "M" the result is in inches, from any other letter in metres; truncated to two
// decimals. Metric marks convert with the small addition the kind of event takes.
float ConvertMarkUnits(float mark, const QString& fromMeasure, const QString& eventKindCode);

// A hand time as its fully automatic equivalent, when the meet converts hand times and
// its class and the event call for it; otherwise the time unchanged.
float ConvertHandToFat(float time, float distance, const QString& eventKindCode, bool hand,
                       const MeetSettingsRecord& settings);

} // namespace velmora::common
