/*
 * Works out a combined event's standings from its sub-event results, shares place points among
 * ties, and writes totals, places and scores back to the event's entries. The grids hold the
 * athlete number in column 0, and the columns from the total onwards are addressed relative to
 * totalColumn. The grid built from the tables ends at its sort key, one column past the total, so
 * scoring and storing need a grid that also carries the place columns. The points list links those
 * two steps: its index is the row minus the grid's first row.
 */
#include "run/scoring/CombinedStandings.h"

#include "common/Decimal.h"
#include "common/EventTitles.h"
#include "common/HeatArray.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "run/RoundPlacing.h"

#include <vector>

using namespace Qt::StringLiterals;
using velmora::common::Decimal;
using velmora::common::GridArray;

namespace velmora::run::scoring {

// Gives "1" while some sub-event has a status other than "A" in column 6, otherwise "S" when the
// event is to be scored and "A" when it is not. An empty list counts as done, since no row clears
// the flag.
QString CombinedEventStatus(const GridArray& subEvents, bool scoreEvent)
{
    bool allDone = true;
    for (int r = subEvents.firstRow(); r <= subEvents.lastRow() && subEvents.rowCount() > 0; ++r)
        if (subEvents.text(r, 6).trimmed() != u"A"_s)
            allDone = false;
    if (!allDone)
        return u"1"_s;
    return scoreEvent ? u"S"_s : u"A"_s;
}

// Walks the rows once and takes each run of tied neighbours as a group, so tied rows must already
// be adjacent. The result has one entry per row, 0 where the place earns nothing.
QVector<float> CombinedStandingsPoints(const GridArray& standings, int totalColumn, int keyColumn,
                                       const std::function<float(int place)>& pointsOf)
{
    QVector<float> points(standings.rowCount(), 0.0f);
    const int first = standings.firstRow();
    const int last = standings.lastRow();
    auto placeOf = [&](int r) { return int(common::leadingNumber(standings.value(r, totalColumn + 14))); };
    int r = first;
    while (standings.rowCount() > 0 && r <= last) {
        const int q = placeOf(r);
        if (q == 0 || q > 30) {
            ++r;
            continue;
        }
        // A tie: the rows after it of the same place and the same order key. Places past 30
        // add nothing, so a tie reaching past 30 shares what places up to 30 give.
        float sum = pointsOf(q);
        // The counter moves through the places the tie occupies while q stays the shared one. Two
        // rows at place 2, with 8 points for second and 6 for third, gather 14 and get 7 each.
        int place = q;
        int k = r + 1;
        // Rows of equal place but different keys are not a tie: each starts its own group and gets
        // the full points of that place.
        while (k <= last && placeOf(k) == q && standings.text(k, keyColumn) == standings.text(r, keyColumn)) {
            ++place;
            sum += place <= 30 ? pointsOf(place) : 0.0f;
            ++k;
        }
        const int tied = k - r;
        float share = sum;
        if (tied > 1 && sum > 0)
            share = Decimal::fromSingle(sum).dividedBy(Decimal::fromInt(tied), 15).toSingle();
        for (int t = r; t < k; ++t)
            points[t - first] = share;
        r = k;
    }
    return points;
}

// Fin_Time of the combined event's entry holds the points total here, not a time. With an empty
// points list the score is stored as 0 and the grid's score column is left alone; otherwise the
// share goes into the grid as well.
void StoreCombinedStandings(db::Database& meet, qint32 eventPtr, GridArray& standings, int totalColumn,
                            const QVector<float>& points, bool multiUser)
{
    // Clearing first takes the total and place from entries whose athlete is not in the standings,
    // since the loop below reaches only listed athletes.
    UpdateWithRetry([&] { meet.execute(u"UPDATE Entry SET Fin_Time = 0, Fin_place = 0 WHERE Event_ptr = ?"_s, {eventPtr}); },
                    multiUser);
    for (int r = standings.firstRow(); r <= standings.lastRow() && standings.rowCount() > 0; ++r) {
        const qint64 athNo = common::leadingNumber(standings.value(r, 0));
        const qint64 totalPoints = common::leadingNumber(standings.value(r, totalColumn));
        const qint64 place = common::leadingNumber(standings.value(r, totalColumn + 2));
        const float score = points.isEmpty() ? 0.0f : points.value(r - standings.firstRow());
        if (!points.isEmpty())
            standings.set(r, totalColumn + 5, score);
        // The values are worked out before the lambda, which only writes them, so running it again
        // stores the same result.
        UpdateWithRetry(
            [&] {
                meet.execute(u"UPDATE Entry SET Fin_Time = ?, Fin_place = ?, Ev_score = ? WHERE Event_ptr = ? AND Ath_no = ?"_s,
                             {totalPoints, place, double(score), eventPtr, athNo});
            },
            multiUser);
    }
}

// Gives an athlete a row at the first result found, fills it one sub-event at a time, then totals,
// sorts and trims the grid. An empty grid comes back when the event has no sub-events or no
// results.
GridArray BuildMultiEventStandings(db::Database& meet, qint32 eventPtr, const QString& kindCode,
                                   const common::MeetServices& services)
{
    int n = 5;
    QString kindName;
    common::GetMultiEventKind(kindCode, n, kindName, false, services);
    struct SubEvent {
        qint64 multPtr = 0;
        QString trkField = u"T"_s;
        QString measure = u"M"_s;
        QString kind = u"A"_s;
    };
    // Indexed by sub-event number from 1, so slot 0 stays unused. A number without an Eventmulti
    // row keeps the defaults and still has its five columns; if two rows share a number, the one
    // read later stands.
    std::vector<SubEvent> subs(size_t(n) + 1);
    const std::vector<db::Row> rows = meet.select(u"SELECT * FROM Eventmulti WHERE Event_ptr = ?"_s, {eventPtr});
    if (rows.empty())
        return GridArray();
    for (const db::Row& row : rows) {
        const int k = int(common::leadingNumber(row.text(u"MultiEvent_no"_s)));
        if (k < 1 || k > n)
            continue;
        subs[size_t(k)] = {row.toLong(u"Mult_ptr"_s), row.text(u"Trk_Field"_s), row.text(u"Res_Meas"_s),
                           row.text(u"Event_stroke"_s)};
    }
    const auto& settings = services.settings();
    // With n = 5 the sub-events fill columns 1 to 25, the total is column 26 and the sort key
    // column 27.
    const int totalColumn = 5 * n + 1;
    const int keyColumn = 5 * n + 2;
    GridArray standings;
    QHash<qint64, int> rowOf;
    for (int k = 1; k <= n; ++k) {
        const SubEvent& sub = subs[size_t(k)];
        // Sub-event 2 starts at column 6: mark in 6, converted mark in 7, points in 8, age-graded
        // mark in 9 and percentage in 10.
        const int c = 5 * (k - 1) + 1;
        const std::vector<db::Row> results =
            meet.select(u"SELECT * FROM Entrymulti WHERE Mult_ptr = ? ORDER BY Mult_ptr"_s, {sub.multPtr});
        for (const db::Row& result : results) {
            const qint64 athNo = result.toLong(u"Ath_no"_s);
            // Rows start at 1, so 0 can stand for an athlete not met yet.
            int r = rowOf.value(athNo, 0);
            if (r == 0) {
                r = standings.rowCount() + 1;
                // The first call fixes the columns, 0 to keyColumn; later ones add a row and keep
                // what is there.
                if (r == 1)
                    standings.redim(1, 1, 0, keyColumn);
                else
                    standings.redimPreserve(r);
                standings.set(r, 0, athNo);
                // Zero points set in advance let the total add up for an athlete with no result in
                // some sub-event.
                for (int j = 1; j <= n; ++j)
                    standings.set(r, 5 * (j - 1) + 3, qint32(0));
                rowOf.insert(athNo, r);
            }
            const double time = result.toDouble(u"Fin_Time"_s);
            const float mark = time > 0 ? float(time) : 0.0f;
            const QString status = result.text(u"Fin_stat"_s).isEmpty() ? u" "_s : result.text(u"Fin_stat"_s);
            const bool hand = result.toBool(u"Fin_hand"_s);
            standings.set(r, c,
                          common::FormatMark(mark, sub.trkField, sub.measure, sub.kind, status, false, hand, false, false,
                                             services));
            standings.set(r, c + 1, u" "_s);
            if (sub.trkField == u"F"_s && settings.showFieldEvent_Conversions && mark > 0)
                standings.set(r, c + 1,
                              common::ConvertMark(mark, sub.measure, sub.measure == u"M"_s ? u"E"_s : u"M"_s, sub.kind));
            standings.set(r, c + 2, qint32(common::leadingNumber(result.text(u"Fin_points"_s))));
            standings.set(r, c + 3, u" "_s);
            standings.set(r, c + 4, u" "_s);
            const double ageGraded = result.toDouble(u"Fin_agegrade"_s);
            if (ageGraded > 0) {
                standings.set(r, c + 3,
                              common::FormatMark(float(ageGraded), sub.trkField, sub.measure, sub.kind, status, false, hand,
                                                 false, false, services));
                standings.set(r, c + 4,
                              Decimal::fromSingle(float(result.toDouble(u"Fin_percent"_s))).toText() + u"%"_s);
            }
        }
    }
    if (standings.rowCount() == 0)
        return standings;
    for (int r = 1; r <= standings.lastRow(); ++r) {
        qint32 total = 0;
        for (int k = 1; k <= n; ++k)
            total += qint32(common::leadingNumber(standings.value(r, 5 * (k - 1) + 3)));
        standings.set(r, totalColumn, total);
        // Subtracting from 99999 and padding to five digits lets an ascending text sort put the
        // highest total first: 4000 gives 95999, 3500 gives 96499.
        standings.set(r, keyColumn, common::PadLeft(QString::number(99999 - total), 5, u"0"_s));
    }
    common::XArraySort().Sort(standings, keyColumn);
    for (int r = 1; r <= standings.lastRow(); ++r) {
        // A zero total has the key 99999 and sorts behind the positive ones, so the first one
        // found marks the cut. One row is kept even when nobody has points.
        if (common::leadingNumber(standings.value(r, totalColumn)) == 0) {
            standings.redimPreserve(qMax(1, r - 1));
            break;
        }
    }
    return standings;
}

} // namespace velmora::run::scoring
