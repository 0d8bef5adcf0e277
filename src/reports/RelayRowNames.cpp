#include "reports/RelayRowNames.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

QString RelayRowName(const QString& team, const QString& letter, bool suppressA, const QString& tail)
{
    if (letter == u"A"_s && suppressA)
        return team.trimmed() + tail;
    return team.trimmed() + u" - '"_s + letter + u"'"_s + tail;
}

RelayRowNames MakeRelayRowNames(const QString& teamName, const QString& teamShort, const QString& teamAbbr,
                                const QString& letter, bool suppressA, const QString& tail)
{
    const auto named = [&](const QString& team) {
        return team.trimmed().isEmpty() ? QString() : RelayRowName(team, letter, suppressA, tail);
    };
    return {RelayRowName(teamName, letter, suppressA, tail), named(teamShort), named(teamAbbr)};
}

} // namespace velmora::reports
