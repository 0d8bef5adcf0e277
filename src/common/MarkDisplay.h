#pragma once

#include "common/MeetServices.h"

#include <QString>

namespace velmora::common {

// Turns a stored mark into display text. The value is seconds (event type "T"), metres or
// inches by the measure (type "F") or a points total (type "M"). A zero value with a
// status shows as the status word; callers holding no status pass "Y", which shows a zero
// value as the event's no-mark word (NT, NH, ND or NP).
//  wholeInchThrows: an English discus, hammer or javelin mark drops its fraction of an inch.
//  hand, tenths:    the time is rounded up to the tenth and shown with one decimal.
//  wholeSeconds:    the time is rounded up to the whole second and shown without decimals.
// The services give the decimal mark, the export flag and the meet's kind and time layout.
QString FormatMark(float value, const QString& eventType, const QString& measure,
                   const QString& eventKindCode, const QString& status, bool wholeInchThrows,
                   bool hand, bool tenths, bool wholeSeconds, const MeetServices& services);

// The athlete screen's and exceptions report's form: a time or, with points set, a
// points value, unrounded.
QString FormatMarkWithStatus(float value, const QString& status, bool points, const SystemFormats& formats);

// The suffix that pads a number text to two (three) decimals in the separator of the formats:
// empty, "0", "00" or the separator and the zeros. Never cuts.
QString FormatTwoDecimals(float number, const SystemFormats& formats);
QString FormatTwoDecimals(const QString& numberText, const SystemFormats& formats);
QString FormatThreeDecimals(float number, const SystemFormats& formats);
// A bar height in whole centimetres as the heights grid and the score sheet show it: metres with
// two decimals in the separator in use (150 gives "1.50"); " " for 0.
QString HeightText(int centimetres, const SystemFormats& formats);
QString FormatThreeDecimals(const QString& numberText, const SystemFormats& formats);

// Round a value up to the tenth (hundredth): 10.25 gives 10.3, 10.234 gives 10.24.
float RoundUpToTenth(float value);
float RoundUpToHundredth(float value);

// Rewrites a number text to exactly two decimals ("" and "0" give "0.00"; 12.345 gives
// 12.34). Returns true.
bool NormalizeDecimal(QString& numberText, const SystemFormats& formats);

} // namespace velmora::common
