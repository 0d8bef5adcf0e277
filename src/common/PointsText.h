#pragma once

#include "common/SystemFormats.h"

#include <QString>

namespace velmora::common {

// The text of a points column: a single blank for zero (and for a text that starts with no
// number), a whole number followed by three blanks, a fraction with exactly two decimals in
// the separator in use (further decimals cut, not rounded): 12 gives "12   ", 12.5 "12.50",
// 12.345 "12.34". A text that starts with a number but is no number at all ("12abc") throws
// errors::Error 13.
QString FormatPointsText(const QString& points, const SystemFormats& formats);

// The number text cut after its second decimal when five or more characters follow its first
// point ("3.12345" gives "3.12"); anything else, a comma text included, comes back unchanged.
QString TrimToTwoDecimals(const QString& numberText);
// The same for a number text written in the separator in use: "3,333333" with a decimal comma
// gives "3,33", where the point-only form would leave it whole and a narrow column would show
// only its last digits.
QString TrimToTwoDecimals(const QString& numberText, const SystemFormats& formats);

} // namespace velmora::common
