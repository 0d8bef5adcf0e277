#include "common/InLanes.h"


namespace velmora::common {

namespace {

// A code belongs to a set when the set's text contains it, so an empty code belongs to
// every set.
bool inSet(const QString& code, const QString& set)
{
    return set.contains(code);
}

} // namespace

bool InLanes(qint32 distance, const QString& kindCode, const QString& indRel, const QString& laneRule,
             const QString& trackOrField, const MeetSettingsRecord& settings)
{
    if (trackOrField != QLatin1String("T"))
        return false;
    const QString& meetKind = settings.MeetKindLetter;
    const bool standardOrCustomLanes = laneRule == QLatin1String("A") || laneRule == QLatin1String("B");
    if (meetKind == QLatin1String("S") && standardOrCustomLanes && distance <= 600)
        return true;
    // Swimming races of a wheelchair meet are always in lanes.
    if (meetKind == QLatin1String("W") && inSet(kindCode, QStringLiteral("FGHIJ")))
        return true;
    if (!inSet(kindCode, QStringLiteral("ABEFGHWXYZ")))
        return false;
    const bool individual = indRel == QLatin1String("I");
    const bool relay = indRel == QLatin1String("R");
    if (!(individual && distance <= 880) && !(relay && distance <= 3200))
        return false;
    const bool noLanesRule = inSet(laneRule, QStringLiteral("CDEF"));
    if (individual && noLanesRule && distance >= 600)
        return false;
    if (relay && noLanesRule && distance >= 3200)
        return false;
    if (kindCode == QLatin1String("W") && distance >= 2 && distance <= 199)
        return false;
    return true;
}

} // namespace velmora::common
