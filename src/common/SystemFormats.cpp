/*
 * Gathers the decimal sign, date order and date separator of one locale; the exporting flag keeps
 * its default of false.
 */
#include "common/SystemFormats.h"

#include "common/DatesAndTimes.h"
#include "common/DecimalSeparator.h"

namespace velmora::common {

SystemFormats systemFormatsOf(const QLocale& locale)
{
    SystemFormats formats;
    formats.decimalPoint = UsesDecimalPoint(locale);
    formats.dateOrder = DetectDateOrder(locale);
    formats.dateSeparator = DetectDateSeparator(locale);
    return formats;
}

} // namespace velmora::common
