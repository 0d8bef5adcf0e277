/*
 * Checks combined-events scoring against two CSV fixtures and against tables of single cases. The
 * fixture files go through readCsv() and subEventKind(), and the marks then go through points(),
 * which adds the fixture's settings and hands back both the score and the success answer. One test
 * scores single events first and then adds those scores up to check the listed totals, so its two
 * passes must stay in that order. The remaining tests cover conversion from inches and the youth
 * parameters.
 */
#include "CombinedEventsFixture.h"
#include "CommonTest.h"

#include "common/CombinedPoints.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class CombinedPointsTest : public test::CommonTest {
protected:
    QString fixture(const QString& name) const { return fixturesDir() + u"/combined-events/"_s + name; }

    // result starts at -1, a value no case expects, so a call that leaves it unwritten fails even
    // where 0 points are due. ok is optional and receives the function's own answer, which tells a
    // legitimate 0 from a refused event.
    qint32 points(float mark, const QString& sex, const QString& trkField, qint32 distance, const QString& kind,
                  const QString& table, const QString& ageClass = QString(), bool* ok = nullptr)
    {
        qint32 result = -1;
        const bool answer =
            common::ComputeCombinedPoints(result, mark, sex, trkField, distance, kind, table, ageClass, settings());
        if (ok)
            *ok = answer;
        return result;
    }
};

TEST_F(CombinedPointsTest, TheParametersAreThoseOfThePublishedTables)
{
    const auto rows = test::readCsv(fixture(u"wa_combined_events_coefficients.csv"_s));
    // Without this count a missing file would give no rows, and the loop would pass without
    // checking anything.
    ASSERT_EQ(rows.size(), 26);
    for (const auto& row : rows) {
        SCOPED_TRACE((row[u"sex"_s] + u" "_s + row[u"event"_s]).toStdString());
        const test::SubEventKind e = test::subEventKind(row[u"event"_s]);
        float a = 0, b = 0, c = 0;
        ASSERT_TRUE(common::GetCombinedTableParams(a, b, c, row[u"sex"_s], e.trkField, e.distance, e.kind, QString(),
                                                   settings()));
        EXPECT_EQ(a, row[u"A"_s].toFloat());
        EXPECT_EQ(b, row[u"B"_s].toFloat());
        EXPECT_EQ(c, row[u"C"_s].toFloat());
    }
}

// The first pass scores every event row and stores the points; the second reads the TOTAL rows and
// compares sums of the stored points with the listed ones.
TEST_F(CombinedPointsTest, PublishedResultsScoreAsPublished)
{
    const auto rows = test::readCsv(fixture(u"official_examples.csv"_s));
    ASSERT_EQ(rows.size(), 64);
    // Points of each athlete's events in one competition, by event name.
    QHash<QString, QHash<QString, qint32>> scored;
    for (const auto& row : rows) {
        const QString event = row[u"event"_s];
        // A total row's performance column names events instead of holding a mark, so it can't be
        // scored here.
        if (event.contains(u"TOTAL"_s))
            continue;
        SCOPED_TRACE((row[u"athlete"_s] + u" "_s + event).toStdString());
        const test::SubEventKind e = test::subEventKind(event);
        bool ok = false;
        const qint32 p = points(float(test::performanceValue(row[u"performance"_s])), row[u"sex"_s], e.trkField,
                                e.distance, e.kind, u"1"_s, QString(), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(p, row[u"points_by_formula"_s].toInt());
        if (!row[u"points_reported"_s].isEmpty()) {
            EXPECT_EQ(p, row[u"points_reported"_s].toInt());
        }
        // The second pass looks up the same joined competition and athlete text, so both places
        // must build the key alike.
        scored[row[u"competition"_s] + row[u"athlete"_s]].insert(event, p);
    }
    int totals = 0;
    for (const auto& row : rows) {
        if (!row[u"event"_s].contains(u"TOTAL"_s))
            continue;
        ++totals;
        SCOPED_TRACE((row[u"athlete"_s] + u" "_s + row[u"event"_s]).toStdString());
        const QHash<QString, qint32> events = scored.value(row[u"competition"_s] + row[u"athlete"_s]);
        const QString listed = row[u"performance"_s];
        qint32 sum = 0;
        // A total is either "all" with a count, where mid(4) skips the word and one separator
        // ("all 10" gives 10), or a comma-separated list of event names.
        if (listed.startsWith(u"all"_s)) {
            EXPECT_EQ(events.size(), listed.mid(4).toInt());
            for (qint32 p : events)
                sum += p;
        } else {
            // The large negative default makes a name that was never scored spoil the sum, where a
            // default of 0 could pass unnoticed. Names are not trimmed, so the list must hold no
            // blanks after its commas.
            for (const QString& name : listed.split(u','))
                sum += events.value(name, -100000);
        }
        EXPECT_EQ(sum, row[u"points_by_formula"_s].toInt());
    }
    // Confirms that the second pass found its rows; with 64 rows in the file, the other 53 are
    // single events.
    EXPECT_EQ(totals, 11);
}

TEST_F(CombinedPointsTest, TablesTimingAndDivisions)
{
    struct Case {
        const char* name;
        // A mark with a third decimal is rounded against the athlete: 12.341 s counts as 12.35 and
        // scores 584, where 12.34 would give 586.
        float mark;
        // Tables 1 and 4 treat an unmatched sex differently: "X" is refused with table 1 but
        // scores 345 over 100 m with table 4.
        const char* sex;
        const char* trkField;
        qint32 distance;
        const char* kind;
        // Tables 2 and 5 score hand times: 10.83 s gives 899 points with table 1 but 845 with
        // table 2, the score of 11.07 s. The 800 m gets no such addition. Tables 3, 0 and empty
        // give 0 points and still succeed.
        const char* table;
        const char* ageClass;
        // Decides whether the age class counts: 12.35 s over 80 m hurdles scores 981 for " midget
        // " in class 3, but 610 for "MIDGET" in class 1. Case and surrounding blanks in the age
        // class make no difference.
        int meetClass;
        qint32 points;
        // Zero points are not a failure in themselves. A time or mark exactly at B succeeds with
        // 0, and so does no mark at all, while a real mark for an event without a table gives 0
        // and false.
        bool ok;
    };
    const Case cases[] = {
        {"100 m", 10.83f, "M", "T", 100, "A", "1", "", 1, 899, true},
        {"100 m hand", 10.83f, "M", "T", 100, "A", "2", "", 1, 845, true},
        {"run as dash", 10.83f, "M", "T", 100, "B", "1", "", 1, 899, true},
        {"800 m hand not adjusted", 120.0f, "M", "T", 800, "A", "2", "", 1, 861, true},
        {"three decimals up", 12.341f, "M", "T", 100, "A", "1", "", 1, 584, true},
        {"time at B", 18.0f, "M", "T", 100, "A", "1", "", 1, 0, true},
        {"jump at B", 2.2f, "M", "F", 0, "M", "1", "", 1, 0, true},
        {"throw at B", 1.5f, "M", "F", 0, "R", "1", "", 1, 0, true},
        {"no mark, no table", 0.0f, "M", "T", 3000, "A", "1", "", 1, 0, true},
        {"midget boy", 12.35f, "M", "T", 80, "E", "1", " midget ", 3, 981, true},
        {"midget girl", 12.35f, "F", "T", 80, "E", "1", "Sub-Midget", 5, 1093, true},
        {"midget, other class", 12.35f, "M", "T", 80, "E", "1", "MIDGET", 1, 610, true},
        {"other division", 12.35f, "M", "T", 80, "E", "1", "Bantam", 3, 610, true},
        {"youth 100 m hurdles", 15.0f, "M", "T", 100, "E", "1", "Youth", 5, 850, true},
        {"youth, other class", 15.0f, "M", "T", 100, "E", "1", "Youth", 7, 711, true},
        {"youth 200 m", 30.0f, "F", "T", 200, "A", "4", "", 1, 278, true},
        {"youth 200 m hand", 30.0f, "F", "T", 200, "A", "5", "", 1, 271, true},
        {"youth 300 m hand", 50.0f, "M", "T", 300, "A", "5", "", 1, 206, true},
        {"youth 80 m hand", 11.0f, "M", "T", 80, "A", "5", "", 1, 299, true},
        {"youth 100 m halved", 13.0f, "X", "T", 100, "A", "4", "", 1, 345, true},
        {"youth high jump halved", 1.5f, "M", "F", 0, "K", "4", "", 1, 350, true},
        {"youth hurdles whole", 10.0f, "F", "T", 60, "E", "4", "", 1, 366, true},
        {"youth other as a throw", 20.0f, "M", "F", 0, "T", "4", "", 1, 146, true},
        {"youth javelin", 30.0f, "M", "F", 0, "Q", "4", "", 1, 371, true},
        {"youth pole vault", 3.0f, "M", "F", 0, "L", "4", "", 1, 0, false},
        {"other on the IAAF tables", 20.0f, "M", "F", 0, "T", "1", "", 1, 0, false},
        {"manual table", 10.83f, "M", "T", 100, "A", "3", "", 1, 0, true},
        {"no table", 10.83f, "M", "T", 100, "A", "", "", 1, 0, true},
        {"table 0", 10.83f, "M", "T", 100, "A", "0", "", 1, 0, true},
        {"mixed sex", 10.83f, "X", "T", 100, "A", "1", "", 1, 0, false},
        {"unknown flag", 10.83f, "M", "X", 100, "A", "1", "", 1, 0, false},
        {"unknown flag youth", 10.83f, "M", "X", 100, "A", "4", "", 1, 0, false},
        {"men's 600 m", 90.0f, "M", "T", 600, "A", "1", "", 1, 0, false},
        {"women's 110 m hurdles", 14.0f, "F", "T", 110, "E", "1", "", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().Meet_class = c.meetClass;
        // Starts as the opposite of the expected answer, so the check below can pass only if
        // points() writes it.
        bool ok = !c.ok;
        EXPECT_EQ(points(c.mark, QString::fromLatin1(c.sex), QString::fromLatin1(c.trkField), c.distance,
                         QString::fromLatin1(c.kind), QString::fromLatin1(c.table), QString::fromLatin1(c.ageClass),
                         &ok),
                  c.points);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST_F(CombinedPointsTest, FieldMarksInInchesScoreAsTheMetresTheyConvertTo)
{
    const struct {
        const char* name;
        // Read as inches for a field event with measure "E": 480 is 12.192 m, cut to 12.19 m, and
        // scores the same 618 as the metric row. For a track event it stays in seconds whatever
        // the measure.
        float mark;
        const char* measure;
        const char* trkField;
        qint32 distance;
        const char* kind;
        qint32 points;
    } cases[] = {
        // 6-00 is 1.8288 m, scored as 1.82 m.
        {"high jump 6-00", 72.0f, "E", "F", 0, "K", 644},
        {"high jump 1.82 m", 1.82f, "M", "F", 0, "K", 644},
        {"shot put 40-00", 480.0f, "E", "F", 0, "R", 618},
        {"shot put 12.19 m", 12.19f, "M", "F", 0, "R", 618},
        // 21-04.75 is 6.52145 m: cut to 6.52 m, not raised to 6.53 m as a metric mark of three
        // decimals would be.
        {"long jump 21-04.75", 256.75f, "E", "F", 0, "M", 702},
        {"long jump 6.52145 m", 6.52145f, "M", "F", 0, "M", 704},
        {"a time in an English event", 8.95f, "E", "T", 60, "E", 757},
        {"no measure", 12.19f, " ", "F", 0, "R", 618},
        {"no mark", 0.0f, "E", "F", 0, "R", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qint32 result = -1;
        EXPECT_TRUE(common::ComputeCombinedPointsInMeasure(result, c.mark, QString::fromLatin1(c.measure), u"M"_s,
                                                           QString::fromLatin1(c.trkField), c.distance,
                                                           QString::fromLatin1(c.kind), u"1"_s, QString(), settings()));
        EXPECT_EQ(result, c.points);
    }
}

TEST_F(CombinedPointsTest, YouthParametersAndDivisor)
{
    // a, b and c start at 1 and d at 0, so the expected values below must come from the calls and
    // not from the initial ones.
    float a = 1, b = 1, c = 1, d = 0;
    EXPECT_TRUE(common::GetYouthCombinedTableParams(a, b, c, d, u"F"_s, 0, u"O"_s));
    EXPECT_EQ(b, 0.0f); // B may be 0
    EXPECT_EQ(d, 2.0f);
    EXPECT_TRUE(common::GetYouthCombinedTableParams(a, b, c, d, u"T"_s, 80, u"E"_s));
    EXPECT_EQ(d, 1.0f);
    // A code without youth parameters must also clear a and c, which still hold what the previous
    // call left in them.
    EXPECT_FALSE(common::GetYouthCombinedTableParams(a, b, c, d, u"F"_s, 0, u"P"_s));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(c, 0.0f);
}

} // namespace
