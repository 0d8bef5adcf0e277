/*
 * Adds up each team's points over the chosen events and ranks the teams by total.
 * ComputeTeamScores loads the athlete and team lookups, selects the events by the meet's settings,
 * then goes through each event's relay or entry rows and adds their points to one row per team.
 * The totals are then tidied, sorted and given places, in that order, because equal totals must be
 * equal and adjacent before they can share a place.
 */
#include "common/TeamScores.h"

#include "common/Decimal.h"
#include "common/DualMeetScores.h"
#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

struct TeamTexts {
    QString name;
    QString abbr;
    QString shortName;
};

// A stored score as a number; an empty field counts as 0.
float scoreValue(const db::Row& row, const QString& field)
{
    return row.isNull(field) ? 0.0f : float(row.toDouble(field));
}

// Totals are added in single precision, so three thirds may come to 6.999999: such a total,
// shown to seven digits, is taken to the whole number it stands for.
float tidyTotal(float total, const SystemFormats& formats)
{
    const QChar sep = formats.separatorInUse();
    const QString text = Decimal::fromSingle(total).toText(sep);
    const qsizetype at = text.indexOf(sep);
    if (at < 0)
        return total;
    // 6.999999 has the decimals "999": adding 0.0001 lifts it past 7 and the floor gives 7.
    // 7.000001 has "000" and the floor alone is enough. A total such as 12.5 matches neither and
    // stays as it is.
    const QString decimals = text.mid(at + 1, 3);
    if (decimals == u"999"_s)
        return float(std::floor(double(total) + 0.0001));
    if (decimals == u"000"_s)
        return float(std::floor(double(total)));
    return total;
}

} // namespace

// Columns are team number, name, total and place, then short name and abbreviation when shortNames
// is set. False comes after an error, which is shown, but also without any message when no team
// has points.
bool ComputeTeamScores(qint32 highestEvent, const QString& gender, int division, GridArray& scores,
                       int& scoredEvents, bool shortNames, db::Database& meet, const MeetServices& services,
                       ui::Prompt& prompt)
{
    scoredEvents = 0;
    const int lastColumn = shortNames ? 5 : 3;
    try {
        const MeetSettingsRecord& settings = services.settings();

        // Entry rows name only the athlete, while relay rows carry the team itself; this lookup
        // finds an entry's team without a query for each one.
        QHash<qint64, qint64> athleteTeam;
        {
            db::Query q = meet.query(u"SELECT Ath_no, Team_no FROM athlete ORDER BY ath_no"_s);
            while (q.next())
                athleteTeam.insert(q.row().toLong(u"Ath_no"_s), q.row().toLong(u"Team_no"_s));
        }
        QHash<qint64, TeamTexts> teams;
        {
            db::Query q = meet.query(u"SELECT Team_no, Team_name, Team_abbr, Team_short FROM team ORDER BY team_no"_s);
            while (q.next()) {
                const db::Row& r = q.row();
                const qint64 no = r.toLong(u"Team_no"_s);
                if (!teams.contains(no))
                    teams.insert(no, {r.text(u"Team_name"_s), r.text(u"Team_abbr"_s), r.text(u"Team_short"_s)});
            }
        }

        // The values are bound by position, so each condition and its value must be added together
        // and in the same order.
        QStringList conditions;
        QVariantList params;
        if (settings.thrucurrentevt_teamscore) {
            conditions << u"event_no <= ?"_s;
            params << highestEvent;
        }
        if (settings.useeventsex_teamscore) {
            conditions << u"event_gender = ?"_s;
            params << gender;
        }
        if (settings.Meet_meettype == 2) {
            conditions << u"div_no = ?"_s;
            params << division;
        }
        QString sql = u"SELECT Event_ptr, Ind_rel, Event_stat, Event_Type FROM event"_s;
        if (!conditions.isEmpty())
            sql += u" WHERE "_s + conditions.join(u" AND "_s);
        const std::vector<db::Row> events = meet.select(sql, params);

        // Rows run from 1 to 0, that is none, so the first team found gets row 1.
        scores = GridArray(1, 0, 0, lastColumn);
        QHash<qint64, int> rowOfTeam;
        // A dual meet's teams are scored without its cross-country and road races, here as in
        // the dual scores.
        const bool dualMeet = settings.meet_meetstyle == 2 || settings.meet_meetstyle == 3;
        for (const db::Row& event : events) {
            if (dualMeet && !CountsInDualScore(event.text(u"Event_Type"_s)))
                continue;
            // Counted before the event's rows are read, so an event marked "S" counts even if
            // nobody in it has points.
            if (event.text(u"Event_stat"_s) == u"S"_s)
                ++scoredEvents;
            const bool relay = event.text(u"Ind_rel"_s) != u"I"_s;
            const QString rowsSql = relay ? u"SELECT Team_no, Ev_score, JDEv_score FROM relay WHERE event_ptr = ?"_s
                                          : u"SELECT Ath_no, Ev_score, JDEv_score FROM entry WHERE event_ptr = ?"_s;
            db::Query q = meet.query(rowsSql, {event.toLong(u"Event_ptr"_s)});
            while (q.next()) {
                const db::Row& r = q.row();
                const float score = scoreValue(r, u"Ev_score"_s);
                const float judged = scoreValue(r, u"JDEv_score"_s);
                // A JDEv_score above 0 replaces Ev_score, and exactly -1 takes the points away;
                // any other value, an empty field included, leaves Ev_score. With an Ev_score of
                // 5, a judged 3 gives 3, -1 gives 0 and 0 gives 5.
                const float points = judged > 0.0f ? judged : (judged == -1.0f ? 0.0f : score);
                // Skipped before a row is made for the team, so a team whose rows all have zero
                // points does not appear in the list.
                if (points == 0.0f)
                    continue;
                const qint64 teamNo =
                    relay ? r.toLong(u"Team_no"_s) : athleteTeam.value(r.toLong(u"Ath_no"_s), 0);
                // An athlete missing from the lookup reads as team 0 and is left out with those
                // who have no team.
                if (teamNo == 0)
                    continue;
                const auto found = teams.constFind(teamNo);
                // A team number without a team row gets blanks for its texts.
                TeamTexts team = found != teams.constEnd() ? *found : TeamTexts{u" "_s, u" "_s, u" "_s};
                if (team.shortName.trimmed().isEmpty())
                    team.shortName = team.abbr;
                if (IsUnattachedAbbr(team.abbr))
                    continue;
                const auto at = rowOfTeam.constFind(teamNo);
                if (at != rowOfTeam.constEnd()) {
                    scores.set(*at, 2, scores.value(*at, 2).toFloat() + points);
                    continue;
                }
                const int row = scores.lastRow() + 1;
                // Places are stored as 16-bit numbers and can be as high as the row count, so the
                // list stops at 32767 rows; the handler below reports the overflow.
                if (row > std::numeric_limits<qint16>::max())
                    throw std::overflow_error("Overflow");
                scores.redimPreserve(row);
                rowOfTeam.insert(teamNo, row);
                scores.set(row, 0, teamNo);
                scores.set(row, 1, found != teams.constEnd() ? found->name : u" "_s);
                scores.set(row, 2, points);
                if (shortNames) {
                    scores.set(row, 4, team.shortName);
                    scores.set(row, 5, team.abbr);
                }
            }
        }
        const int n = scores.rowCount();
        if (n == 0)
            return false;

        for (int r = 1; r <= n; ++r) {
            // Tidied before sorting and ranking, so that totals of 6.999999 and 7 count as a tie.
            const float total = tidyTotal(scores.value(r, 2).toFloat(), services.formats());
            scores.set(r, 2, total);
            QString key = Decimal::fromSingle(total).toText(services.formats().separatorInUse());
            NormalizeDecimal(key, services.formats());
            // This text stays in column 3 only until the place is written over it.
            scores.set(r, 3, PadLeft(key, 8, u"0"_s));
        }
        // Best total first, by value: the text keys stop ordering at 100000 points and below 0.
        XArraySort().Sort(scores, 2, u"DESC"_s);

        float previous = 0.0f;
        int place = 0;
        // Equal totals share a place and the next lower one takes its row number: 50, 40, 40, 30
        // give places 1, 2, 2, 4.
        for (int r = 1; r <= n; ++r) {
            const float total = scores.value(r, 2).toFloat();
            if (total != previous)
                place = r;
            scores.set(r, 3, qint16(place));
            previous = total;
        }
        return true;
    } catch (const std::exception& e) {
        prompt.error(u"Error getting team scores: "_s + QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace velmora::common
