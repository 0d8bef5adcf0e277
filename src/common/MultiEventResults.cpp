/*
 * Builds the ranked score table of a combined event, one row per athlete, from the marks stored
 * for its sub-events. BuildMultiEventResults works in passes over one array: it loads the marks,
 * sums the points, sorts, cuts off athletes without points, adds names and award groups, sorts
 * again and then gives out places. Both sorts use the same key column with different contents, and
 * the place loops depend on the order the second sort leaves. A standard exception on the way
 * becomes a prompt and a false return.
 */
#include "common/MultiEventResults.h"

#include "common/AthleteData.h"
#include "common/Decimal.h"
#include "common/EventCodes.h"
#include "common/EventTitles.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"

#include <QHash>

#include <optional>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

// Stored as the points of a sub-event with status S or R. It is meant to pull the sum below zero,
// which is how the totals pass recognises the athlete: 3200 points and one withdrawal give -6799.
constexpr qint32 Withdrawn = -9999;
// Award-group numbers in the sort key are padded this wide, so that group 100 sorts after 99.
constexpr int GroupKeyWidth = 5;

// The defaults describe a slot that no eventmulti row has filled; multPtr 0 is the sign by which
// the mark loop passes over it.
struct SubEvent {
    qint64 multPtr = 0;
    QString trkField = u"T"_s;
    QString measure = u"M"_s;
    QString kind = u"A"_s;
    qint32 distance = 0;
};

// A blank reading and "-0.0" both give NWI, so neither shows as a measured wind; "1.3" gives "w:
// 1.3".
QString windText(const QString& reading)
{
    const QString r = reading.trimmed();
    return r.isEmpty() || r == u"-0.0"_s ? u"NWI"_s : u"w: "_s + r;
}

// Null counts as 0, which the tests for a value above zero then treat as no mark.
float singleOf(const db::Row& row, const QString& field)
{
    return row.isNull(field) ? 0.0f : float(row.toDouble(field));
}

// How many leading sub-events go into the first-day points: sub-events 1 to 5 for kind 1, 1 to 4
// for kinds 2 and 9. Other kinds get 0, so their first-day sum stays 0.
int firstDayCount(const QString& kindCode)
{
    if (kindCode == u"1"_s)
        return 5;
    if (kindCode == u"2"_s || kindCode == u"9"_s)
        return 4;
    return 0;
}

} // namespace

// Column 0 of `groups` is the group key. With age groups, columns 1 and 2 are the lowest and
// highest age; with divisions, column 1 is the division number and column 3 the label.
bool BuildMultiEventResults(GridArray& results, GridArray& subEvents, int& subEventCount, qint64 eventPointer,
                            const QString& kindCode, const GridArray& groups, bool groupsAreAgeGroups,
                            int& extraColumns, int& totalColumn, int& keyColumn, db::Database& meet,
                            const MeetServices& services, ui::Prompt& prompt)
{
    try {
        const MeetSettingsRecord& settings = services.settings();
        int n = 0;
        QString shortName;
        GetMultiEventKind(kindCode, n, shortName, false, services);
        subEventCount = n;
        subEvents = GridArray(1, n, 0, 6);
        QList<SubEvent> subs(n);
        for (int i = 1; i <= n; ++i) {
            const QVariant defaults[] = {qint64(0), u"T"_s, u" "_s, u"M"_s, u"A"_s, qint64(0), u"U"_s};
            for (int c = 0; c <= 6; ++c)
                subEvents.set(i, c, defaults[c]);
        }
        const std::vector<db::Row> multis =
            meet.select(u"SELECT * FROM eventmulti WHERE event_ptr = ?"_s, {eventPointer});
        // By now subEventCount and the default subEvents are set, but results and the three column
        // numbers are still as the caller passed them.
        if (multis.empty())
            return false;
        for (const db::Row& m : multis) {
            // Sub-event numbers count from 1 and subs from 0. A number outside 1 to n is passed
            // over, since it has no slot in either array.
            const int i = m.toInt(u"MultiEvent_no"_s);
            if (i < 1 || i > n)
                continue;
            SubEvent s{m.toLong(u"Mult_ptr"_s), m.text(u"Trk_Field"_s), m.text(u"Res_Meas"_s),
                       m.text(u"Event_stroke"_s), qint32(m.toLong(u"Event_dist"_s))};
            subs[i - 1] = s;
            subEvents.set(i, 0, s.multPtr);
            subEvents.set(i, 1, s.trkField);
            subEvents.set(i, 2, GetEventShortCode(s.kind, s.distance));
            subEvents.set(i, 3, s.measure);
            subEvents.set(i, 4, s.kind);
            subEvents.set(i, 5, qint64(s.distance));
            subEvents.set(i, 6, m.text(u"Event_stat"_s));
        }

        const std::vector<db::Row> winds =
            meet.select(u"SELECT * FROM windreading WHERE event_ptr = ?"_s, {eventPointer});
        // Teams are read once, before the athlete loop, and the first row of a team number wins.
        // The hash is not changed after this, so the row pointers taken from it later stay valid.
        QHash<qint64, db::Row> teams;
        {
            db::Query q = meet.query(u"SELECT * FROM team"_s);
            while (q.next())
                if (!teams.contains(q.row().toLong(u"Team_no"_s)))
                    teams.insert(q.row().toLong(u"Team_no"_s), q.row());
        }

        // With n = 7, sub-event 7 fills columns 31 to 35, the total is column 36 and the sort key
        // column 51. The 16 extra columns are those from T to K inclusive.
        const int T = 5 * n + 1;
        const int K = 5 * n + 16;
        extraColumns = 16;
        totalColumn = T;
        keyColumn = K;
        results = GridArray(1, 1, 0, K);
        results.set(1, 0, qint64(0));
        // Maps an athlete number to its row. Rows start at 1, so 0 can mean that the athlete has
        // none yet.
        QHash<qint64, int> rowOf;

        for (int i = 1; i <= n; ++i) {
            const SubEvent& s = subs[i - 1];
            const int c = 5 * i - 4;
            if (s.multPtr == 0)
                continue;
            const std::vector<db::Row> marks =
                meet.select(u"SELECT * FROM entrymulti WHERE mult_ptr = ?"_s, {s.multPtr});
            for (const db::Row& e : marks) {
                const qint64 athNo = e.toLong(u"Ath_no"_s);
                int row = rowOf.value(athNo, 0);
                if (row == 0) {
                    // The array is created with one row, which the first athlete takes over; later
                    // athletes add a row.
                    row = rowOf.isEmpty() ? 1 : results.lastRow() + 1;
                    if (row > 1)
                        results.redimPreserve(row);
                    rowOf.insert(athNo, row);
                    results.set(row, 0, athNo);
                    // An athlete may lack marks in some sub-events. Zero points in all of them up
                    // front let the totals pass add up the whole row.
                    for (int j = 1; j <= n; ++j)
                        results.set(row, 5 * j - 2, qint32(0));
                }
                const float fin = singleOf(e, u"Fin_time"_s);
                const float mark = fin > 0.0f ? fin : 0.0f;
                const QString stat = e.text(u"Fin_stat"_s);
                const QString status = stat.isEmpty() ? u" "_s : stat.left(1);
                const bool withdrawn = status == u"S"_s || status == u"R"_s;
                const bool hand = e.toBool(u"Fin_hand"_s);

                results.set(row, c,
                            FormatMark(mark, s.trkField, s.measure, s.kind, status, false, hand, false, false, services)
                                + (hand ? u"h"_s : QString()));

                QString second = u" "_s;
                const bool field = s.trkField == u"F"_s;
                // A wind reading takes the place of the converted mark for these kinds. When winds
                // are not recorded, the next branch may still show the conversion.
                if (field && (s.kind == u"M"_s || s.kind == u"N"_s) && settings.record_windreadings && mark > 0.0f) {
                    second = windText(e.text(u"Fin_wind"_s));
                } else if (field && settings.showFieldEvent_Conversions && mark > 0.0f) {
                    const QString other = s.measure == u"M"_s ? u"E"_s : u"M"_s;
                    const float converted = ConvertMark(mark, s.measure, other, s.kind);
                    const bool toInches = s.measure == u"M"_s && other == u"E"_s;
                    second = FormatMark(converted, s.trkField, other, s.kind, status, toInches, false, false, false,
                                        services);
                    if (other == u"E"_s) {
                        // Whole inches lose their decimals and a half inch its last zero, in
                        // the separator the mark is written with.
                        const QString sep = services.formats().separatorInUse();
                        // Three characters go here, the separator and both zeros, which relies on
                        // a separator one character long.
                        if (second.endsWith(sep + u"00"_s))
                            second.chop(3);
                        else if (second.endsWith(sep + u"50"_s))
                            second.chop(1);
                    }
                } else if (s.trkField == u"T"_s && QStringList{u"A"_s, u"B"_s, u"E"_s, u"F"_s, u"G"_s}.contains(s.kind)
                           && s.distance <= 220 && settings.record_windreadings && mark > 0.0f) {
                    // The reading belongs to a heat, so the sub-event, round F and the heat number
                    // must all match. Without a match the reading stays blank and windText() turns
                    // it into NWI.
                    const int heat = e.toInt(u"Fin_heat"_s);
                    QString reading = u" "_s;
                    for (const db::Row& w : winds) {
                        if (w.toLong(u"Mult_ptr"_s) == s.multPtr && w.text(u"Rnd_ltr"_s).compare(u"F"_s, Qt::CaseInsensitive) == 0
                            && w.toInt(u"Heat_no"_s) == heat) {
                            reading = w.text(u"wind_reading"_s).trimmed();
                            break;
                        }
                    }
                    second = windText(reading);
                }
                results.set(row, c + 1, second);
                // A withdrawal replaces whatever points the row holds, so the athlete's sum cannot
                // count them.
                results.set(row, c + 2, withdrawn ? Withdrawn : qint32(e.toLong(u"Fin_points"_s)));

                results.set(row, c + 3, u" "_s);
                results.set(row, c + 4, u" "_s);
                const float graded = singleOf(e, u"Fin_agegrade"_s);
                if (graded > 0.0f) {
                    results.set(row, c + 3, FormatMark(graded, s.trkField, s.measure, s.kind, status, false, hand,
                                                       false, false, services));
                    const float percent = singleOf(e, u"Fin_percent"_s);
                    if (percent > 0.0f)
                        results.set(row, c + 4,
                                    Decimal::fromSingle(percent).toText(services.formats().separatorInUse()) + u"%"_s);
                }
            }
        }
        // Sub-events exist but no marks were found; results then holds its single starting row
        // with athlete number 0.
        if (rowOf.isEmpty())
            return false;

        const int firstDay = firstDayCount(kindCode);
        for (int r = 1; r <= results.lastRow(); ++r) {
            qint32 total = 0, day = 0;
            for (int j = 1; j <= n; ++j) {
                const qint32 p = results.value(r, 5 * j - 2).toInt();
                total += p;
                if (j <= firstDay)
                    day += p;
            }
            results.set(r, T, total);
            results.set(r, T + 1, day);
            // Subtracting from 99999 makes the best total sort first in a text sort: 4500 gives
            // "095499" and 4200 gives "095799".
            QString key = PadLeft(QString::number(99999 - total), 6, u"0"_s);
            if (total == 0) {
                key = u"999999"_s;
            } else if (total < 0) {
                // A negative sum means a withdrawal. Total and first-day points are shown as 0,
                // while the sub-event keeps its -9999. The key sorts just ahead of "999999", so
                // the cut below keeps the athlete in the list.
                results.set(r, T, qint32(0));
                results.set(r, T + 1, qint32(0));
                key = u"999998"_s;
            }
            results.set(r, K, key);
        }

        XArraySort sorter;
        sorter.Sort(results, K);
        // Rows without points share the highest key and so lie together at the end. The first one
        // found marks where the array is cut.
        for (int r = 1; r <= results.lastRow(); ++r) {
            if (results.text(r, K) != u"999999"_s)
                continue;
            // No athlete has points or a withdrawal. One row is left in the array because the cut
            // would otherwise leave none.
            if (r == 1) {
                results.redimPreserve(1);
                return false;
            }
            results.redimPreserve(r - 1);
            break;
        }

        for (int r = 1; r <= results.lastRow(); ++r) {
            const std::optional<db::Row> athlete =
                meet.selectFirst(u"SELECT * FROM athlete WHERE ath_no = ?"_s, {results.value(r, 0)});
            if (!athlete)
                continue;
            AthleteTexts texts;
            GetAthleteData(*athlete, texts, groupsAreAgeGroups, settings, prompt);

            const qint64 teamNo = athlete->toLong(u"Team_no"_s);
            const auto team = teams.constFind(teamNo);
            // Null when the athlete's team number is unknown; FormatTeamName() then gives
            // "Unknown" as the name.
            const db::Row* teamRow = team != teams.constEnd() ? &*team : nullptr;
            TeamNameTexts teamTexts;
            FormatTeamName(teamRow, teamTexts, settings.Show_countrycode, u"X"_s, settings);

            bool exhibition = texts.exhibition == u"X"_s
                              || (teamRow && teamRow->text(u"Team_stat"_s).toUpper() == u"X"_s);
            // The entry is looked up only when neither the athlete nor the team is marked as
            // exhibition, which saves a query for those that are.
            if (!exhibition) {
                const std::optional<db::Row> entry = meet.selectFirst(
                    u"SELECT Fin_exh FROM entry WHERE ath_no = ? AND event_ptr = ?"_s, {results.value(r, 0), eventPointer});
                exhibition = entry && entry->text(u"Fin_exh"_s) == u"X"_s;
            }

            // Group 1 with a blank label is the fallback: athletes who match no group, and meets
            // that use neither kind of group, are ranked together there.
            QString groupKey = u"1"_s;
            QString label = u" "_s;
            if (groupsAreAgeGroups) {
                const int age = texts.age.toInt();
                // The row count is tested first so that an empty groups array is never indexed.
                // The limits are inclusive and the first matching range wins: age 40 falls in 40
                // to 44.
                for (int j = groups.firstRow(); groups.rowCount() > 0 && j <= groups.lastRow(); ++j) {
                    const int low = groups.text(j, 1).toInt();
                    const int high = groups.text(j, 2).toInt();
                    if (low <= age && high >= age) {
                        groupKey = groups.text(j, 0);
                        const QString sex = athlete->text(u"Ath_Sex"_s);
                        label = FormatAgeGroup(low, high, false, services);
                        if (sex == u"M"_s)
                            label = u"M"_s + label;
                        else if (sex == u"F"_s)
                            label = u"W"_s + label;
                        break;
                    }
                }
            } else if (settings.Meet_meettype == 3 && teamRow) {
                const int division = teamRow->toInt(u"Team_div"_s);
                for (int j = groups.firstRow(); groups.rowCount() > 0 && j <= groups.lastRow(); ++j) {
                    if (groups.text(j, 1).toInt() == division) {
                        groupKey = groups.text(j, 0);
                        label = groups.text(j, 3);
                        break;
                    }
                }
            }

            const QString compNo = settings.use_compnumbers ? texts.compNo : u" "_s;
            QString where = teamTexts.name;
            // Use_hometown wins over show_hometownandteam when both are on. An athlete without a
            // home town is shown with the team name alone.
            if (!texts.homeTown.isEmpty() && settings.Use_hometown)
                where = texts.homeTown;
            else if (!texts.homeTown.isEmpty() && settings.show_hometownandteam)
                where = teamTexts.name + u","_s + texts.homeTown;

            results.set(r, T + 4, groupKey);
            results.set(r, T + 6, texts.name);
            results.set(r, T + 7, compNo);
            results.set(r, T + 8, texts.age);
            results.set(r, T + 9, texts.ageColumn);
            results.set(r, T + 10, where);
            results.set(r, T + 11, label);
            results.set(r, T + 12, exhibition ? u"X"_s : u" "_s);
            results.set(r, T + 13, teamNo);
            // Scoring place 0 means none. The last loop skips some athletes without writing this
            // cell, so it needs its value here.
            results.set(r, T + 14, qint16(0));
            // The group leads the key, so totals compare only within a group: group 2 with 4500
            // points gives "0000295499". A total of 0 gives 99999 and sorts last in its group.
            results.set(r, K, PadLeft(groupKey, GroupKeyWidth, u"0"_s)
                                  + PadLeft(QString::number(99999 - results.value(r, T).toInt()), 5, u"0"_s));
        }
        sorter.Sort(results, K);

        const auto groupOf = [&](int r) { return results.text(r, T + 4).trimmed().toInt(); };
        // Places within each award group: ties share the place, the next total skips (1, 2, 2, 4).
        {
            int group = groupOf(1), place = 1, counter = 0;
            qint32 previous = results.value(1, T).toInt();
            for (int r = 1; r <= results.lastRow(); ++r) {
                const qint32 total = results.value(r, T).toInt();
                // Testing for a greater group number is enough because the sort left the groups in
                // ascending order. Taking over the new total as previous gives the group's first
                // row place 1.
                if (groupOf(r) > group) {
                    group = groupOf(r);
                    place = 1;
                    previous = total;
                    counter = 0;
                }
                ++counter;
                if (total != previous) {
                    place = counter;
                    previous = total;
                }
                // Withdrawn athletes have total 0 here and get place 0, not a rank behind the
                // others.
                results.set(r, T + 2, qint16(total == 0 ? 0 : place));
            }
        }
        // Scoring places: exhibition athletes and those beyond the team's scorer limit take none.
        {
            int group = groupOf(1), place = 1, counter = 0;
            qint32 previous = results.value(1, T).toInt();
            QHash<qint64, int> teamCount;
            const int limit = settings.indmaxscorers_perteam;
            for (int r = 1; r <= results.lastRow(); ++r) {
                // Skipping before the counter moves lets the next athlete take the place: if the
                // best total is an exhibition, the second best scores as first.
                if (results.text(r, T + 12) == u"X"_s)
                    continue;
                const qint32 total = results.value(r, T).toInt();
                if (groupOf(r) > group) {
                    group = groupOf(r);
                    place = 1;
                    previous = total;
                    counter = 0;
                    teamCount.clear();
                }
                if (limit > 0) {
                    const qint64 team = results.value(r, T + 13).toLongLong();
                    // Counting restarts with each group. With a limit of 2 and rows of teams A, A,
                    // A, B with falling totals, the scoring places are 1, 2, 0, 3.
                    if (++teamCount[team] > limit)
                        continue;
                }
                ++counter;
                if (total != previous) {
                    place = counter;
                    previous = total;
                }
                results.set(r, T + 14, qint16(total == 0 ? 0 : place));
            }
        }
        return true;
    } catch (const std::exception& e) {
        // The output parameters are written as the work goes on, so after a failure they may be
        // partly filled.
        prompt.error(u"Error creating multi event result array: "_s + QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace velmora::common
