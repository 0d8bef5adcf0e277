#include "common/DualMeetScores.h"

#include "common/Decimal.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/PointsByPlace.h"
#include "platform/errors/Error.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

// One athlete or relay of an event as the dual scoring reads it.
struct Finisher {
    qint64 athNo = 0;
    qint64 teamNo = 0;
    QString teamLetter;
    int heat = 0;
    int place = 0;
    int judgedPlace = 0;
};

struct Placed {
    int place;
    qint64 team;
};

int numberOf(const db::Row& row, const QString& field)
{
    return row.isNull(field) ? 0 : row.toInt(field);
}

QHash<qint64, std::vector<Finisher>> finishersByEvent(db::Database& meet, bool relays)
{
    QHash<qint64, std::vector<Finisher>> byEvent;
    db::Query q = meet.query(
        relays ? u"SELECT Event_ptr, Team_no, Team_ltr, Fin_heat, Fin_place, Fin_jdplace FROM relay ORDER BY event_ptr"_s
               : u"SELECT Event_ptr, Ath_no, Fin_heat, Fin_place, Fin_jdplace FROM entry ORDER BY event_ptr"_s);
    while (q.next()) {
        const db::Row& r = q.row();
        Finisher f;
        if (relays) {
            f.teamNo = r.toLong(u"Team_no"_s);
            f.teamLetter = r.text(u"Team_ltr"_s);
        } else {
            f.athNo = r.toLong(u"Ath_no"_s);
        }
        f.heat = numberOf(r, u"Fin_heat"_s);
        f.place = numberOf(r, u"Fin_place"_s);
        f.judgedPlace = numberOf(r, u"Fin_jdplace"_s);
        byEvent[r.toLong(u"Event_ptr"_s)].push_back(f);
    }
    return byEvent;
}

Decimal scoreOf(const GridArray& scores, int row, int column)
{
    const QVariant v = scores.value(row, column);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    return Decimal::fromInt(v.toLongLong());
}

void addScore(GridArray& scores, int row, int column, const Decimal& points)
{
    scores.set(row, column, QVariant::fromValue(scoreOf(scores, row, column) + points));
}

// Half up to ten decimals: a share of a three-way tie carried as 3.333... comes back to whole
// points when three shares are added.
Decimal tenDecimals(const Decimal& value)
{
    const Decimal half(5, 11);
    return (value.isNegative() ? value - half : value + half).truncated(10).normalized();
}

qint64 teamNumber(const db::Row& pair, const QString& field)
{
    if (pair.isNull(field))
        throw errors::Error(94, u"Invalid use of Null"_s);
    return pair.toLong(field);
}

} // namespace

bool CountsInDualScore(const QString& eventType)
{
    const QString type = eventType.trimmed().left(1).toUpper();
    return type != u"C"_s && type != u"R"_s;
}

bool ComputeDualMeetScores(const GridArray& dualEvents, GridArray& pairScores, db::Database& meet,
                           const MeetServices& services, ui::Prompt& prompt)
{
    try {
        const std::vector<db::Row> pairs = meet.select(u"SELECT * FROM dualteams"_s);
        if (pairs.empty())
            return false;
        const MeetSettingsRecord& settings = services.settings();

        QHash<qint64, QString> teamNames;
        {
            db::Query q = meet.query(u"SELECT Team_no, Team_name FROM team ORDER BY team_no"_s);
            while (q.next())
                if (!teamNames.contains(q.row().toLong(u"Team_no"_s)))
                    teamNames.insert(q.row().toLong(u"Team_no"_s), q.row().text(u"Team_name"_s));
        }
        QHash<qint64, qint64> athleteTeam;
        {
            db::Query q = meet.query(u"SELECT Ath_no, Team_no FROM athlete ORDER BY ath_no"_s);
            while (q.next())
                if (!athleteTeam.contains(q.row().toLong(u"Ath_no"_s)))
                    athleteTeam.insert(q.row().toLong(u"Ath_no"_s), q.row().toLong(u"Team_no"_s));
        }
        PointsByPlaceTable points;
        LoadScoringPoints(points, meet, services, prompt);

        pairScores = GridArray(1, int(pairs.size()), 0, 6);
        const auto displayName = [&](qint64 teamNo) {
            const auto it = teamNames.constFind(teamNo);
            return it == teamNames.constEnd() ? u" "_s : CaseName(*it, true, false).trimmed();
        };
        for (int p = 1; p <= int(pairs.size()); ++p) {
            const db::Row& pair = pairs[std::size_t(p - 1)];
            const qint64 a = teamNumber(pair, u"ateam_no"_s);
            const qint64 b = teamNumber(pair, u"bteam_no"_s);
            pairScores.set(p, 0, pair.text(u"team_gender"_s).left(1));
            pairScores.set(p, 1, displayName(a));
            pairScores.set(p, 2, qint16(0));
            pairScores.set(p, 3, displayName(b));
            pairScores.set(p, 4, qint16(0));
            pairScores.set(p, 5, a);
            pairScores.set(p, 6, b);
        }

        const QHash<qint64, std::vector<Finisher>> entries = finishersByEvent(meet, false);
        const QHash<qint64, std::vector<Finisher>> relays = finishersByEvent(meet, true);

        for (int e = dualEvents.firstRow(); dualEvents.rowCount() > 0 && e <= dualEvents.lastRow(); ++e) {
            const qint64 eventPtr = dualEvents.value(e, 0).toLongLong();
            const QString kind = dualEvents.text(e, 1);
            const QString sex = dualEvents.text(e, 2);
            const bool fastestFirst = dualEvents.boolean(e, 3);
            const int division = dualEvents.value(e, 4).toString().trimmed().toInt();
            if (sex == u"X"_s)
                continue;
            const bool individual = kind == u"I"_s;
            const std::vector<Finisher> none;
            const auto found = (individual ? entries : relays).constFind(eventPtr);
            const std::vector<Finisher>& rows = found != (individual ? entries : relays).constEnd() ? *found : none;

            int scoringHeat = 1;
            if (settings.score_fastestheatonly && !fastestFirst)
                for (const Finisher& f : rows)
                    scoringHeat = std::max(scoringHeat, f.heat);

            std::vector<Placed> placed;
            for (const Finisher& f : rows) {
                if (f.place <= 0 && f.judgedPlace <= 0)
                    continue;
                if (settings.score_fastestheatonly && f.heat != scoringHeat)
                    continue;
                qint64 team = f.teamNo;
                if (individual) {
                    const auto at = athleteTeam.constFind(f.athNo);
                    if (at == athleteTeam.constEnd())
                        continue;
                    team = *at;
                } else if (settings.score_Arelayonly && f.teamLetter != u"A"_s) {
                    continue;
                }
                placed.push_back({f.judgedPlace > 0 ? f.judgedPlace : f.place, team});
            }
            if (placed.empty())
                continue;
            std::stable_sort(placed.begin(), placed.end(), [](const Placed& x, const Placed& y) { return x.place < y.place; });

            const int limit = individual ? settings.indmaxscorers_perteam
                                         : (kind == u"R"_s ? settings.relmaxscorers_perteam : 0);
            for (int p = 1; p <= pairScores.lastRow(); ++p) {
                const qint64 a = pairScores.value(p, 5).toLongLong();
                const qint64 b = pairScores.value(p, 6).toLongLong();
                if (sex != pairScores.text(p, 0))
                    continue;
                std::vector<Placed> list;
                int countA = 0, countB = 0;
                for (const Placed& row : placed) {
                    if (row.team != a && row.team != b)
                        continue;
                    if (limit > 0 && ++(row.team == a ? countA : countB) > limit)
                        continue;
                    list.push_back(row);
                }
                const int m = int(list.size());
                for (int k = 1; k <= m;) {
                    int c = 1;
                    while (k + c <= m && list[std::size_t(k + c - 1)].place == list[std::size_t(k - 1)].place)
                        ++c;
                    float sum = 0.0f;
                    for (int d = k; d < k + c; ++d)
                        sum += PointsForPlace(kind, sex, d, division, points);
                    const Decimal share = c == 1 ? Decimal::fromSingle(sum)
                                                 : Decimal::fromSingle(sum).dividedBy(Decimal::fromInt(c), 18);
                    for (int d = k; d < k + c; ++d)
                        addScore(pairScores, p, list[std::size_t(d - 1)].team == a ? 2 : 4, share);
                    k += c;
                }
            }
        }
        for (int p = 1; p <= pairScores.lastRow(); ++p)
            for (int column : {2, 4})
                if (pairScores.value(p, column).metaType() == QMetaType::fromType<Decimal>())
                    pairScores.set(p, column, QVariant::fromValue(tenDecimals(scoreOf(pairScores, p, column))));
        return true;
    } catch (const std::exception& e) {
        prompt.error(u"Error getting dual meet scores: "_s + QString::fromUtf8(e.what()));
        return false;
    }
}

Decimal DualScorePoints(const QVariant& cell)
{
    Decimal points;
    if (cell.metaType() == QMetaType::fromType<Decimal>())
        points = cell.value<Decimal>();
    else if (const auto parsed = Decimal::parse(cell.toString().trimmed()))
        points = *parsed;
    // Cut, not rounded, on the exact totals: the shares of a tie stay whole.
    return points.truncated(2);
}

QString DualScorePointsText(const Decimal& points, const SystemFormats& formats)
{
    const QString text = Decimal::fromSingle(points.toSingle()).toText(formats.separatorInUse());
    return text + FormatTwoDecimals(text, formats);
}

} // namespace velmora::common
