/*
 * Drives BuildMultiEventResults with small combined-event meets and checks the grid it fills:
 * totals, places, scoring places, wind and conversion texts, and group order. A test writes its
 * rows in order of dependence, since a sub-event holds the event's row number and a mark holds
 * those of the sub-event and the athlete. build() then fills the shared grids and column offsets,
 * and the assertions read cells relative to them. One suite runs twice, with a decimal point and
 * with a comma.
 */
#include "CombinedEventsFixture.h"
#include "CommonMeetTest.h"

#include "common/CombinedPoints.h"
#include "common/MultiEventResults.h"
#include "common/ScoringGroups.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// Column 0 of results holds the athlete's number and each sub-event takes a block of five columns,
// so block n starts at 5 * (n - 1) + 1: the second sub-event has its mark in column 6, its wind or
// conversion text in 7 and its points in 8.
class MultiEventResultsTest : public test::CommonMeetTest {
protected:
    qint64 event(const QString& kind, const QString& gender = u"M"_s)
    {
        return addRow(u"Event"_s, {{u"Event_no"_s, ++m_eventNo}, {u"Event_stroke"_s, kind}, {u"Event_gender"_s, gender},
                                   {u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 0}, {u"High_Age"_s, 109}});
    }
    qint64 subEvent(qint64 eventPtr, int number, const QString& trkField, const QString& kind, int distance,
                    const QString& measure = u"M"_s)
    {
        return addRow(u"Eventmulti"_s, {{u"MultiEvent_no"_s, number}, {u"Event_ptr"_s, eventPtr},
                                        {u"Trk_Field"_s, trkField}, {u"Event_stroke"_s, kind},
                                        {u"Event_dist"_s, distance}, {u"Res_Meas"_s, measure},
                                        {u"Multi_table"_s, u"1"_s}, {u"Event_stat"_s, u"S"_s}});
    }
    qint64 team(const QString& name, const QVariant& status = QVariant())
    {
        return addRow(u"Team"_s, {{u"Team_name"_s, name}, {u"Team_abbr"_s, name.left(3)}, {u"Team_stat"_s, status}});
    }
    qint64 athlete(const QString& name, const QString& sex, qint64 teamNo = 0, int age = 0)
    {
        // Only the first 20 characters of the name are stored, so a test that needs the full name
        // has to keep it beside the returned number.
        return addRow(u"Athlete"_s, {{u"Last_name"_s, name.left(20)}, {u"First_name"_s, u"A"_s}, {u"Ath_Sex"_s, sex},
                                     {u"Team_no"_s, teamNo}, {u"Ath_age"_s, age}});
    }
    void mark(qint64 multPtr, qint64 athNo, float value, int points, QVariantMap more = {})
    {
        QVariantMap row{{u"Mult_ptr"_s, multPtr}, {u"Ath_no"_s, athNo}, {u"Fin_time"_s, value},
                        {u"Fin_points"_s, points}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        addRow(u"Entrymulti"_s, row);
    }
    bool build(qint64 eventPtr, const QString& kind, const common::GridArray& groups, bool ageGroups = false)
    {
        // The grids, the count and the offsets are members that no test clears, so a second call
        // must overwrite what the first one left.
        return common::BuildMultiEventResults(results, subs, count, eventPtr, kind, groups, ageGroups, extra, T, K,
                                              meet(), services(), prompt());
    }
    common::GridArray oneGroup()
    {
        common::GridArray g;
        common::GetEventScoringGroups(g, u"M"_s, false, 0, 0, 109, meet(), services(), prompt());
        return g;
    }
    // The row of an athlete; 0 when not in the array.
    int rowOf(qint64 athNo) const
    {
        for (int r = 1; r <= results.lastRow(); ++r)
            if (results.value(r, 0).toLongLong() == athNo)
                return r;
        return 0;
    }

    common::GridArray results, subs;
    // The tests read the total in column T, the first day at T + 1, the place at T + 2 and the
    // scoring place at T + 14. A count of 10 gives T = 51 and K = 66.
    int count = 0, extra = 0, T = 0, K = 0;
    int m_eventNo = 0;
};

// The points are computed from each published performance and stored with the mark, so a wrong
// total can come from the scoring formulas as well as from the adding up.
TEST_F(MultiEventResultsTest, PublishedCombinedEventsAddUpAndPlace)
{
    const auto rows = test::readCsv(fixturesDir() + u"/combined-events/official_examples.csv"_s);
    const QHash<QString, QString> kinds{{u"decathlon"_s, u"1"_s}, {u"heptathlon"_s, u"2"_s},
                                        {u"indoor_heptathlon"_s, u"2"_s}, {u"indoor_pentathlon"_s, u"3"_s}};
    struct Competition {
        qint64 eventPtr = 0;
        QString kind;
        // The two lists run in parallel: the position of a name in subEvents is the position of
        // its row number in multPtrs.
        QStringList subEvents;
        QList<qint64> multPtrs;
    };
    QHash<QString, Competition> competitions;
    QHash<QString, qint64> athletes;
    for (const auto& row : rows) {
        const QString name = row[u"event"_s];
        // This also skips rows whose event merely contains TOTAL; they hold no mark and must not
        // become sub-events.
        if (name.contains(u"TOTAL"_s))
            continue;
        const QString key = row[u"competition"_s] + row[u"discipline"_s];
        // The first access creates the competition, and its eventPtr of 0 then triggers the insert
        // of the event row. The reference stays valid because nothing else is added to this hash
        // in the same pass of the loop.
        Competition& c = competitions[key];
        if (c.eventPtr == 0) {
            c.kind = kinds.value(row[u"discipline"_s]);
            c.eventPtr = event(c.kind, row[u"sex"_s]);
        }
        const test::SubEventKind e = test::subEventKind(name);
        if (!c.subEvents.contains(name)) {
            c.subEvents << name;
            c.multPtrs << subEvent(c.eventPtr, int(c.subEvents.size()), e.trkField, e.kind, e.distance);
        }
        // One athlete per competition: Eaton's two heptathlons are two entries.
        const QString who = row[u"competition"_s] + u"|"_s + row[u"athlete"_s];
        if (!athletes.contains(who))
            athletes.insert(who, athlete(row[u"athlete"_s], row[u"sex"_s]));
        const float value = float(test::performanceValue(row[u"performance"_s]));
        qint32 points = 0;
        ASSERT_TRUE(common::ComputeCombinedPoints(points, value, row[u"sex"_s], e.trkField, e.distance, e.kind, u"1"_s,
                                                  QString(), settings()));
        mark(c.multPtrs.at(c.subEvents.indexOf(name)), athletes.value(who), value, points);
    }

    QHash<QString, std::pair<qint32, qint32>> got; // competition|athlete → total, first day
    QHash<QString, int> placeOf;
    for (const Competition& c : competitions) {
        ASSERT_TRUE(build(c.eventPtr, c.kind, oneGroup()));
        EXPECT_EQ(T, 5 * count + 1);
        EXPECT_EQ(K, 5 * count + 16);
        EXPECT_EQ(extra, 16);
        for (int r = 1; r <= results.lastRow(); ++r) {
            const QString name = athletes.key(results.value(r, 0).toLongLong());
            got.insert(name, {results.value(r, T).toInt(), results.value(r, T + 1).toInt()});
            placeOf.insert(name, results.value(r, T + 2).toInt());
        }
    }
    int checked = 0;
    for (const auto& row : rows) {
        if (row[u"event"_s] != u"TOTAL"_s)
            continue;
        // Counting the compared rows keeps the loop from passing when the file yields no TOTAL
        // row.
        ++checked;
        const QString who = row[u"competition"_s] + u"|"_s + row[u"athlete"_s];
        EXPECT_EQ(got.value(who).first, row[u"points_reported"_s].toInt()) << who.toStdString();
    }
    EXPECT_EQ(checked, 7);
    const QList<qint32> published{9126, 6645, 6568, 5055, 5014, 7291, 8358};
    QList<qint32> totals;
    for (const auto& [total, day] : got)
        totals << total;
    for (qint32 total : published)
        EXPECT_TRUE(totals.contains(total)) << total;
    // Finds the competition|athlete key by its ending. For an athlete in two competitions it
    // returns whichever the hash yields first, and for an unknown name an empty key, which reads
    // as 0 below.
    const auto of = [&](const QString& athlete) {
        for (auto it = got.cbegin(); it != got.cend(); ++it)
            if (it.key().endsWith(u"|"_s + athlete))
                return it.key();
        return QString();
    };
    EXPECT_EQ(got.value(of(u"Kevin Mayer (FRA)"_s)).second, 4563);
    EXPECT_EQ(got.value(of(u"Jackie Joyner-Kersee (USA)"_s)).second, 4264);
    EXPECT_EQ(placeOf.value(of(u"Nafissatou Thiam (BEL)"_s)), 1);
    EXPECT_EQ(placeOf.value(of(u"Adrianna Sulek (POL)"_s)), 2);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// Three builds come to false for different reasons: no sub-event, no athlete, and an athlete whose
// only mark is 0 with 0 points.
TEST_F(MultiEventResultsTest, NothingToListIsFalseWithoutAMessage)
{
    const qint64 ev = event(u"7"_s);
    EXPECT_FALSE(build(ev, u"7"_s, oneGroup()));
    const qint64 hj = subEvent(ev, 1, u"F"_s, u"K"_s, 0);
    EXPECT_FALSE(build(ev, u"7"_s, oneGroup())); // no athletes
    mark(hj, athlete(u"Zero"_s, u"M"_s), 0.0f, 0);
    EXPECT_FALSE(build(ev, u"7"_s, oneGroup()));
    // One row remains in the grid after a failed build, so callers have to go by the return value
    // and not by the row count.
    EXPECT_EQ(results.rowCount(), 1);
    EXPECT_EQ(subs.text(2, 6), u"U"_s); // a sub-event without a row keeps the defaults
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(MultiEventResultsTest, PlacesScoringPlacesAndWithdrawals)
{
    settings().indmaxscorers_perteam = 2;
    const qint64 ev = event(u"7"_s);
    const qint64 first = subEvent(ev, 1, u"T"_s, u"A"_s, 100), second = subEvent(ev, 2, u"F"_s, u"K"_s, 0);
    const qint64 red = team(u"Red"_s), blue = team(u"Blue"_s), guests = team(u"Guests"_s, u"x"_s);
    struct Athlete {
        const char* name;
        qint64 team;
        int points1, points2;
        const char* status2;
        int place, scoringPlace;
    };
    // The totals are 1000, 900, 900, 800, 700 and 600, with B3 out because of the status S. R2 and
    // B1 share place 2, so R3 is fourth. R3 gets no scoring place as the third of Red under a
    // limit of two, nor does G1 from a team with status x. B2 still gets scoring place 4, because
    // three scorers stand before it.
    const Athlete list[] = {
        {"R1", red, 600, 400, "", 1, 1},   {"R2", red, 500, 400, "", 2, 2},  {"B1", blue, 500, 400, "", 2, 2},
        {"R3", red, 500, 300, "", 4, 0},   {"G1", guests, 700, 0, "", 5, 0}, {"B2", blue, 300, 300, "", 6, 4},
        {"B3", blue, 900, 900, "S", 0, 0},
    };
    QHash<QString, qint64> numbers;
    for (const Athlete& a : list) {
        const qint64 no = athlete(QString::fromLatin1(a.name), u"M"_s, a.team, 20);
        numbers.insert(QString::fromLatin1(a.name), no);
        mark(first, no, 11.0f, a.points1);
        mark(second, no, 1.5f, a.points2, {{u"Fin_stat"_s, *a.status2 ? QVariant(QString::fromLatin1(a.status2)) : QVariant()}});
    }
    ASSERT_TRUE(build(ev, u"7"_s, oneGroup()));
    ASSERT_EQ(results.rowCount(), 7);
    for (const Athlete& a : list) {
        SCOPED_TRACE(a.name);
        const int r = rowOf(numbers.value(QString::fromLatin1(a.name)));
        ASSERT_GT(r, 0);
        EXPECT_EQ(results.value(r, T + 2).toInt(), a.place);
        EXPECT_EQ(results.value(r, T + 14).toInt(), a.scoringPlace);
    }
    const int withdrawn = rowOf(numbers.value(u"B3"_s));
    EXPECT_EQ(withdrawn, 7);
    // The points column of the second sub-event holds -9999 for the status. Neither the 900 points
    // stored there nor the 900 of the first sub-event reach the total.
    EXPECT_EQ(results.value(withdrawn, 8).toInt(), -9999);
    EXPECT_EQ(results.value(withdrawn, T).toInt(), 0);
    EXPECT_EQ(results.text(rowOf(numbers.value(u"G1"_s)), T + 12), u"X"_s);
    EXPECT_TRUE(results.text(1, T + 6).contains(u"R1"_s));
    EXPECT_EQ(results.text(1, T + 6).size(), 44);
}

class MultiEventTextsTest : public MultiEventResultsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        MultiEventResultsTest::SetUp();
        formats().decimalPoint = GetParam();
    }
    QChar sep() const { return GetParam() ? u'.' : u','; }
};

// With blocks of five columns, 1 to 5 belong to the dash, 6 to 10 to the long jump, 11 to 15 to
// the shot and 16 to 20 to the 400 m.
TEST_P(MultiEventTextsTest, WindConversionsAndHandTimes)
{
    settings().record_windreadings = true;
    settings().showFieldEvent_Conversions = true;
    const qint64 ev = event(u"6"_s);
    const qint64 dash = subEvent(ev, 1, u"T"_s, u"A"_s, 100), longJump = subEvent(ev, 2, u"F"_s, u"M"_s, 0),
                 shot = subEvent(ev, 3, u"F"_s, u"R"_s, 0), mile = subEvent(ev, 4, u"T"_s, u"A"_s, 400);
    // Track wind is stored per heat and reached through the mark's Fin_heat, while a jump carries
    // its own in Fin_wind.
    addRow(u"Windreading"_s, {{u"event_ptr"_s, ev}, {u"Mult_ptr"_s, dash}, {u"Heat_no"_s, 2}, {u"Rnd_ltr"_s, u"F"_s},
                              {u"wind_reading"_s, u"+1.2"_s}});
    addRow(u"Windreading"_s, {{u"event_ptr"_s, ev}, {u"Mult_ptr"_s, dash}, {u"Heat_no"_s, 3}, {u"Rnd_ltr"_s, u"F"_s},
                              {u"wind_reading"_s, u"-0.0"_s}});
    const qint64 a = athlete(u"Alpha"_s, u"M"_s), b = athlete(u"Beta"_s, u"M"_s), c = athlete(u"Gamma"_s, u"M"_s);
    mark(dash, a, 11.0f, 800, {{u"Fin_heat"_s, 2}, {u"Fin_hand"_s, true}, {u"Fin_agegrade"_s, 10.5f}, {u"Fin_percent"_s, 91.5f}});
    mark(dash, b, 11.1f, 790, {{u"Fin_heat"_s, 3}});
    mark(dash, c, 11.2f, 780, {{u"Fin_heat"_s, 4}});
    mark(longJump, a, 7.0f, 800, {{u"Fin_wind"_s, u" 2.1 "_s}});
    mark(longJump, b, 7.1f, 810, {{u"Fin_wind"_s, u"-0.0"_s}});
    mark(shot, a, 15.24f, 800); // 600 inches: 50-00
    mark(shot, b, 15.253f, 805); // rounds to 600.5 inches: 50-00.5
    mark(mile, a, 50.0f, 800, {{u"Fin_heat"_s, 2}});
    ASSERT_TRUE(build(ev, u"6"_s, oneGroup()));
    const int ra = rowOf(a), rb = rowOf(b), rc = rowOf(c);
    EXPECT_TRUE(results.text(ra, 1).endsWith(u"h"_s)) << results.text(ra, 1).toStdString();
    EXPECT_FALSE(results.text(ra, 4).endsWith(u"h"_s));
    EXPECT_EQ(results.text(ra, 5), u"91"_s + sep() + u"5%"_s);
    // The wind keeps its point in both runs, unlike the percentage above, whose separator follows
    // the format.
    EXPECT_EQ(results.text(ra, 2), u"w: +1.2"_s);
    // A stored -0.0 gives the same text as a heat without a reading.
    EXPECT_EQ(results.text(rb, 2), u"NWI"_s);
    EXPECT_EQ(results.text(rc, 2), u"NWI"_s); // no reading for the heat
    EXPECT_EQ(results.text(ra, 7), u"w: 2.1"_s);
    EXPECT_EQ(results.text(rb, 7), u"NWI"_s);
    EXPECT_EQ(results.text(ra, 12), u"50-00"_s);
    EXPECT_EQ(results.text(rb, 12), u"50-00"_s + sep() + u"5"_s);
    EXPECT_EQ(results.text(ra, 17), u" "_s); // a 400 m has no wind
    EXPECT_EQ(results.value(rc, 8).toInt(), 0); // no long jump result
    EXPECT_EQ(subs.text(2, 2), u"LJ"_s);
}

INSTANTIATE_TEST_SUITE_P(Separators, MultiEventTextsTest, ::testing::Bool(), test::separatorName);

// Group numbers are texts, and as texts 100 would sort before 99. Group 99 has to come first, so
// Older is on the last row in spite of the highest points, 900, and still takes place 1 within the
// group.
TEST_F(MultiEventResultsTest, AwardGroupsBeyondNinetyNineKeepTheirOrder)
{
    const qint64 ev = event(u"7"_s);
    const qint64 hj = subEvent(ev, 1, u"F"_s, u"K"_s, 0);
    // Rows run from 1 to 2 and columns from 0 to 5, with the group number in column 0 and the
    // lowest and highest age in columns 1 and 2.
    common::GridArray groups(1, 2, 0, 5);
    groups.set(1, 0, u"99"_s);
    groups.set(1, 1, u"30"_s);
    groups.set(1, 2, u"34"_s);
    groups.set(2, 0, u"100"_s);
    groups.set(2, 1, u"35"_s);
    groups.set(2, 2, u"39"_s);
    settings().Enter_ages = true;
    const qint64 older = athlete(u"Older"_s, u"F"_s, 0, 37), younger = athlete(u"Younger"_s, u"F"_s, 0, 31),
                 young2 = athlete(u"Young2"_s, u"F"_s, 0, 33);
    mark(hj, older, 1.8f, 900);
    mark(hj, younger, 1.5f, 600);
    mark(hj, young2, 1.6f, 700);
    ASSERT_TRUE(build(ev, u"7"_s, groups, true));
    EXPECT_EQ(results.value(1, 0).toLongLong(), young2);
    EXPECT_EQ(results.value(2, 0).toLongLong(), younger);
    EXPECT_EQ(results.value(3, 0).toLongLong(), older);
    EXPECT_EQ(results.value(3, T + 2).toInt(), 1);
    EXPECT_EQ(results.value(2, T + 2).toInt(), 2);
    EXPECT_EQ(results.text(3, T + 11), u"W35-39"_s);
}

} // namespace
