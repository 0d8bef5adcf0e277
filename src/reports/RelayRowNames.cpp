/*
 * Makes the names under which a relay is printed, from its team's names and its letter.
 * RelayRowName joins one name, MakeRelayRowNames applies it to all three, and RelayNameInWidth
 * picks from these the first that fits or builds a cut one.
 */
#include "reports/RelayRowNames.h"

#include <algorithm>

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
        // Without this test a blank short name would become " - 'B'" and look like a real name.
        return team.trimmed().isEmpty() ? QString() : RelayRowName(team, letter, suppressA, tail);
    };
    return {RelayRowName(teamName, letter, suppressA, tail), named(teamShort), named(teamAbbr)};
}

QString RelayNameInWidth(const QString& teamName, const QString& teamShort, const QString& teamAbbr,
                         const QString& letter, bool suppressA, int width)
{
    const RelayRowNames names = MakeRelayRowNames(teamName, teamShort, teamAbbr, letter, suppressA);
    for (const QString& name : {names.name, names.shortName, names.abbr})
        if (!name.isEmpty() && name.size() <= width)
            return name;
    // Too narrow for any: the shortest of the team's names with the letter alone after it, cut
    // before the letter when it still does not fit.
    QString team = teamAbbr.trimmed();
    if (team.isEmpty())
        team = teamShort.trimmed().isEmpty() ? teamName.trimmed() : teamShort.trimmed();
    if (letter == u"A"_s && suppressA)
        return team.left(width);
    const QString quoted = u" '"_s + letter + u"'"_s;
    // With "HHRC", letter B and width 6, the quoted part takes 4 and leaves 2: "HH 'B'". The lower
    // bound of 0 matters because left() returns the whole text for a negative count.
    return (team.left(std::max<qsizetype>(0, width - quoted.size())) + quoted).trimmed().left(width);
}

} // namespace velmora::reports
