/*
 * Fills one grid of team totals, rows from 1 and columns numbered by StandingColumn, from one of
 * two sources. Meet styles 2 and 3 go to pairingStandings, which turns each pairing it keeps into
 * two rows. Other styles run the common team scoring with two settings overridden and copy its
 * rows across. The caller's grid is replaced only once scoring has succeeded, so on false it still
 * holds its earlier rows, while throughEvent has already been reset.
 */
#include "run/scoring/TeamStandings.h"

#include "common/TeamScores.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "run/RunEventList.h"
#include "run/scoring/DualScores.h"

#include <QHash>

using namespace Qt::StringLiterals;
using velmora::common::GridArray;

namespace velmora::run::scoring {
namespace {

// Kept by team number, so that the Team table is read once and not again for each side of a
// pairing.
struct TeamNames {
    QString shortName;
    QString abbr;
};

bool pairingStandings(GridArray& standings, int& throughEvent, const QString& gender, const GridArray* eventList,
                      database::MeetSession& session, ui::Prompt& prompt)
{
    // Declared outside the if because eventList may point to it until CurrentPairingScores has
    // run.
    GridArray allEvents;
    if (!eventList) {
        LoadSessionEventList(session.MeetDatabase(), 0, allEvents, session.services(), false);
        eventList = &allEvents;
    }
    GridArray pairScores;
    if (!CurrentPairingScores(pairScores, throughEvent, *eventList, session, prompt))
        return false;
    QList<PairingScore> pairings = LeadingTeamsFirst(pairScores);
    // When no pairing is of the gender asked for, the list ends up empty and the answer is false,
    // even if the other gender has scores.
    if (!gender.isEmpty())
        pairings.removeIf([&](const PairingScore& p) { return p.gender != gender; });
    if (pairings.isEmpty())
        return false;

    QHash<qint64, TeamNames> names;
    for (const db::Row& team : session.MeetDatabase().select(u"SELECT Team_no, Team_abbr, Team_short FROM Team"_s)) {
        const QString abbr = team.text(u"Team_abbr"_s);
        const QString shortName = team.text(u"Team_short"_s);
        // A short name of nothing but spaces counts as missing: "  " with the abbreviation "ABC"
        // is kept as "ABC" in both fields.
        names.insert(team.toLong(u"Team_no"_s), {shortName.trimmed().isEmpty() ? abbr : shortName, abbr});
    }
    // Three pairings give rows 1 to 6, the row number running on from one pairing to the next. A
    // team in two pairings has a row in each.
    standings = GridArray(1, 2 * int(pairings.size()), 0, StandingColumn::TeamA);
    int row = 0;
    for (const PairingScore& p : pairings) {
        // Compared before toSingle narrows the points: 40.5 against 40.5 gives places 1 and 1, 41
        // against 40.5 gives 1 and 2.
        const bool level = p.leaderPoints == p.otherPoints;
        const struct {
            qint64 team;
            const QString& name;
            const common::Decimal& points;
            int place;
            bool teamA;
        } sides[] = {{p.leader, p.leaderName, p.leaderPoints, 1, p.leaderIsTeamA},
                     {p.other, p.otherName, p.otherPoints, level ? 1 : 2, !p.leaderIsTeamA}};
        for (const auto& side : sides) {
            ++row;
            // A team number not found in the Team table gets a single space in both columns; the
            // Name column still comes from the pairing.
            const TeamNames team = names.value(side.team, {u" "_s, u" "_s});
            standings.set(row, StandingColumn::TeamNo, side.team);
            standings.set(row, StandingColumn::Name, side.name);
            standings.set(row, StandingColumn::Points, side.points.toSingle());
            standings.set(row, StandingColumn::Place, qint16(side.place));
            standings.set(row, StandingColumn::ShortName, team.shortName);
            standings.set(row, StandingColumn::Abbr, team.abbr);
            standings.set(row, StandingColumn::Gender, p.gender);
            standings.set(row, StandingColumn::TeamA, side.teamA);
        }
    }
    return true;
}

} // namespace

bool TeamStandings(GridArray& standings, int& throughEvent, const QString& gender, int division,
                   const GridArray* eventList, database::MeetSession& session, ui::Prompt& prompt)
{
    throughEvent = 0;
    const int style = session.MeetSettings().meet_meetstyle;
    if (style == 2 || style == 3)
        return pairingStandings(standings, throughEvent, gender, eventList, session, prompt);

    // Over every event of the gender asked for, whatever the meet counts its own totals over.
    common::MeetServicesWithSettings services(session.services());
    services.values.useeventsex_teamscore = true;
    services.values.thrucurrentevt_teamscore = false;
    GridArray scores;
    int scoredEvents = 0;
    if (!common::ComputeTeamScores(999, gender, division, scores, scoredEvents, true, session.MeetDatabase(), services,
                                   prompt))
        return false;
    standings = GridArray(1, scores.lastRow(), 0, StandingColumn::TeamA);
    for (int r = 1; r <= scores.lastRow(); ++r) {
        // Copies columns 0 to 5 index for index, so the scores array and StandingColumn must keep
        // the same numbering there. The last two columns are filled here.
        for (int c = StandingColumn::TeamNo; c <= StandingColumn::Abbr; ++c)
            standings.set(r, c, scores.value(r, c));
        standings.set(r, StandingColumn::Gender, gender);
        standings.set(r, StandingColumn::TeamA, false);
    }
    return true;
}

} // namespace velmora::run::scoring
