/*
 * Converts field marks between metres and inches and hand times to automatic ones. ConvertMark
 * checks the measures and hands a real conversion to ConvertMarkUnits; ConvertHandToFat stands
 * apart and depends on the meet settings. The sums are done in Decimal and turned back to a single
 * at the end, so that truncation works on decimal digits.
 */
#include "common/MarkConversion.h"

#include "common/Decimal.h"
#include "common/TextHelpers.h"

namespace velmora::common {

namespace {


const Decimal MetresPerInch(254, 4);

} // namespace

float ConvertMark(float mark, const QString& fromMeasure, const QString& toMeasure,
                  const QString& eventKindCode)
{
    const bool fromKnown = fromMeasure == QLatin1String("M") || fromMeasure == QLatin1String("E");
    const bool toKnown = toMeasure == QLatin1String("M") || toMeasure == QLatin1String("E");
    // This comes before the test for equal measures, so an unknown measure gives 0 even when both
    // sides name the same one.
    if (!fromKnown || !toKnown)
        return 0.0f;
    if (fromMeasure == toMeasure)
        return mark;
    return ConvertMarkUnits(mark, fromMeasure, eventKindCode);
}

float ConvertMarkUnits(float mark, const QString& fromMeasure, const QString& eventKindCode)
{
    const Decimal m = Decimal::fromSingle(mark);
    Decimal result;
    if (fromMeasure == QLatin1String("M")) {
        // 5.00 m takes 0.01 and gives 5.01 / 0.0254 = 197.24 inches after the cut. For codes K and
        // L, 2.00 m takes 0.002 and gives 78.81 instead of 78.74.
        Decimal addition(1, 2);
        if (codeIn(eventKindCode, "KL"))
            addition = Decimal(2, 3);
        else if (codeIn(eventKindCode, "MNRS"))
            addition = Decimal(5, 3);
        result = (m + addition).dividedBy(MetresPerInch, 7);
    } else {
        result = (m * MetresPerInch).roundedToSignificant(7);
    }
    return result.truncated(2).toSingle();
}

float ConvertHandToFat(float time, float distance, const QString& eventKindCode, bool hand,
                       const MeetSettingsRecord& settings)
{
    const MeetSettingsRecord& s = settings;
    if (!hand || !s.converthand_toFAT)
        return time;
    const Decimal t = Decimal::fromSingle(time);
    if (s.Meet_class >= 1 && s.Meet_class <= 3) {
        // In classes 1 to 3 the distance plays no part: a listed event gets 0.24, so 10.5 becomes
        // 10.74.
        if (codeIn(eventKindCode, "ABCDEFGHWXY"))
            return (t + Decimal(24, 2)).toSingle();
        return time;
    }
    if (!codeIn(eventKindCode, "ABEFG"))
        return time;
    // In the other classes the addition shrinks with the distance: 0.24 up to 220, 0.14 up to 440,
    // none beyond. A 48.9 over 400 becomes 49.04.
    const Decimal d = Decimal::fromSingle(distance);
    if (d <= Decimal::fromInt(220))
        return (t + Decimal(24, 2)).toSingle();
    if (d <= Decimal::fromInt(440))
        return (t + Decimal(14, 2)).toSingle();
    return time;
}

} // namespace velmora::common
