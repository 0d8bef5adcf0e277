// The ranking and the lines of the team and individual score reports.
#include "reports/ScoreLines.h"

#include "common/Decimal.h"
#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QHash>

#include <ostream>

// Points go into a totals array through add(), and the line writers then rank those totals into
// report rows. No database file is involved: teams and athletes are rows built in memory and kept
// in hashes by number. The report type has to be set before the first add(), while the cut, the
// settings and the teams can change between two calls that write lines from the same totals.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace velmora::reports {
namespace {

using namespace Qt::StringLiterals;
using common::Decimal;
using common::GridArray;

// Tests write numbers with a point; this swaps in the separator under test. The parse result is
// dereferenced unchecked, so the text must be a valid number.
Decimal dec(const char* text, QChar separator = u'.')
{
    return *Decimal::parse(QString::fromLatin1(text).replace(u'.', separator), separator);
}

db::Row teamRow(qint64 number, const QString& name, const QString& abbr, const QString& alt = QString())
{
    return db::Row({u"Team_no"_s, u"Team_name"_s, u"Team_short"_s, u"Team_abbr"_s, u"Team_altabbr"_s, u"Team_cntry"_s,
                    u"Team_city"_s, u"Team_state"_s},
                   {number, name, name.left(16), abbr, alt, QString(), QString(), QString()});
}

class ScoreLinesTest : public ::testing::Test {
protected:
    // Points for teams 1, 2, ... in the column of the gender.
    void add(const QString& gender, qint64 team, const char* points, qint64 athlete = 0)
    {
        // An individual report keeps one totals row per athlete, a team report one per team, so
        // reportType must be set before the first call.
        const qint64 key = context.reportType == ScoreReportType::Individual ? athlete : team;
        // Stays 0 when the key has no row yet, which tells AddScorePoints that nothing was found.
        // An empty cell reads as 0, so key 0 can match the placeholder row.
        int row = 0;
        for (int r = 1; r <= totals.lastRow(); ++r)
            if (totals.text(r, context.reportType == ScoreReportType::Individual ? ScoreTotals::Athlete : ScoreTotals::Team)
                    .toLongLong()
                == key) {
                row = r;
                break;
            }
        AddScorePoints(gender, row, totals, row > 0, rowCount, dec(points, separator()), team, athlete, separator());
    }
    QChar separator() const { return context.formats.separatorInUse(); }
    QList<ScoreLineRow> teamLines(int code)
    {
        QList<ScoreLineRow> rows;
        // The group name is passed on each call, but the expected titles carry it only where a
        // test sets a grouping.
        WriteTeamScoreLines(totals, code, rows, u"North"_s, context);
        return rows;
    }
    QList<ScoreLineRow> individualLines(int code)
    {
        QList<ScoreLineRow> rows;
        WriteIndividualScoreLines(totals, code, rows, u"North"_s, context);
        return rows;
    }
    void SetUp() override
    {
        for (int t = 1; t <= 6; ++t)
            teams.insert(t, teamRow(t, u"Team "_s + QChar(u'A' + t - 1), u"T"_s + QString::number(t)));
        // The context holds pointers, so a test can change teams or settings between two calls and
        // the next call sees it.
        context.teams = &teams;
        context.athletes = &athletes;
        context.settings = &settings;
        context.labels = &labels;
    }

    GridArray totals = NewScoreTotalsArray();
    int rowCount = 1;
    QHash<qint64, db::Row> teams;
    QHash<qint64, db::Row> athletes;
    common::MeetSettingsRecord settings;
    MainLanguageLabels labels;
    ScoreLineContext context;
};

TEST_F(ScoreLinesTest, TotalsKeysAndPointsTextsWithPointAndComma)
{
    struct Case {
        const char* total;
        const char* snapped;
        const char* key;
        const char* points;
    };
    // A whole total gets three spaces in place of its decimals, so 7 lines up with 7.66. Decimals
    // are cut, not rounded: 7.666667 gives 7.66. A total a hair from a whole number snaps to it
    // for sorting, but its text is made from the unsnapped total and so reads 12.00 and not 12
    // with spaces. The key pads the whole part to five digits, so 00007.00 sorts before 00012.05
    // as text, and it keeps its point under a comma format.
    const Case cases[] = {
        {"12.5", "12.5", "00012.50", "12.50"},   {"12.05", "12.05", "00012.05", "12.05"},
        {"1.05", "1.05", "00001.05", "1.05"},    {"7", "7", "00007.00", "7   "},
        {"11.99999", "12", "00012.00", "12.00"}, {"12.00001", "12", "00012.00", "12.00"},
        {"7.666667", "7.666667", "00007.66", "7.66"}, {"5.32", "5.32", "00005.32", "5.32"},
        {"5.33", "5.33", "00005.33", "5.33"},    {"123456", "123456", "123456.00", "123456   "},
    };
    for (bool comma : {false, true}) {
        common::SystemFormats formats;
        formats.decimalPoint = !comma;
        const QChar sep = formats.separatorInUse();
        for (const Case& c : cases) {
            const Decimal total = dec(c.total, sep);
            SCOPED_TRACE(std::string(c.total) + (comma ? " comma" : " point"));
            EXPECT_EQ(SnapScoreTotal(total, sep), dec(c.snapped, sep));
            EXPECT_EQ(ScoreSortKey(SnapScoreTotal(total, sep)), QString::fromLatin1(c.key));
            EXPECT_EQ(ScorePointsText(total, sep, formats), QString::fromLatin1(c.points).replace(u'.', sep));
        }
    }
}

TEST_F(ScoreLinesTest, PlacesShareTiesAndTheCutKeepsTiesAtTheLastPlace)
{
    add(u"M"_s, 1, "30");
    add(u"M"_s, 2, "28");
    add(u"M"_s, 3, "28");
    add(u"M"_s, 4, "25");
    add(u"F"_s, 5, "40"); // no men's points: never listed for the men
    struct Case {
        const char* top;
        QList<qint64> places;
    };
    // Places run 1, 2, 2, 4. A top of 3 therefore lists three teams, since the fourth has place 4;
    // a top of 2 also lists three, because both teams at place 2 stay; 0 means no cut.
    for (const Case& c : {Case{"0", {1, 2, 2, 4}}, Case{"2", {1, 2, 2}}, Case{"3", {1, 2, 2}}, Case{"1", {1}}}) {
        context.topHowMany = QString::fromLatin1(c.top).toInt();
        QList<qint64> places;
        for (const ScoreLineRow& row : teamLines(ScoreGender::Men))
            places << row.athteam_place;
        EXPECT_EQ(places, c.places) << c.top;
    }
}

TEST_F(ScoreLinesTest, TeamLineTextsTitlesAndSnappedTies)
{
    context.grouping = ScoreGrouping::ByRegion;
    context.ageGroupCaption = u"11-12"_s;
    add(u"F"_s, 1, "12");
    add(u"F"_s, 2, "11.99999");
    add(u"F"_s, 3, "12.5");
    const QList<ScoreLineRow> rows = teamLines(ScoreGender::Women);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].page_title, u"11-12 Female Team Scores - North"_s);
    EXPECT_EQ(rows[0].score_line, u"    1 Team C                        12.50"_s);
    // 6 characters for the place, 25 for the name and 10 for the points.
    EXPECT_EQ(rows[0].score_line.size(), 41);
    // 11.99999 is 12: it ties with the team of exactly 12.
    EXPECT_EQ(rows[1].athteam_place, 2);
    EXPECT_EQ(rows[2].athteam_place, 2);
    // Which of the tied teams comes first is left open, so both texts are sorted; a space sorts
    // before the point.
    QStringList points{rows[1].score_line.right(10), rows[2].score_line.right(10)};
    points.sort();
    EXPECT_EQ(points, (QStringList{u"     12   "_s, u"     12.00"_s}));
    EXPECT_FLOAT_EQ(rows[1].pts_score, 12.0f);
    EXPECT_EQ(rows[0].team_abbr, u"T3"_s);
    EXPECT_EQ(rows[0].age_year, u" "_s);
}

TEST_F(ScoreLinesTest, CombinedIfBothScoreCountsMixedPointsOnlyForTeamsWithBothGenders)
{
    // Team 1 adds up to 10 + 5 + 2.5 = 17.5. Team 2 has men's points alone, so it shows in the
    // plain combined list and not in this one.
    add(u"M"_s, 1, "10");
    add(u"F"_s, 1, "5");
    add(u"X"_s, 1, "2.5");
    add(u"M"_s, 2, "30");
    const QList<ScoreLineRow> both = teamLines(ScoreGender::CombinedIfBoth);
    ASSERT_EQ(both.size(), 1);
    EXPECT_EQ(both[0].team_name, u"Team A"_s);
    EXPECT_FLOAT_EQ(both[0].pts_score, 17.5f);
    EXPECT_EQ(both[0].page_title, u"- Combined Team Scores -"_s);
    EXPECT_EQ(teamLines(ScoreGender::Combined).size(), 2);
}

TEST_F(ScoreLinesTest, TwoColumnsPutTwoTeamsOnARow)
{
    context.reportType = ScoreReportType::TeamTwoColumns;
    for (int t = 1; t <= 5; ++t)
        add(u"M"_s, t, QByteArray::number(60 - t * 10).constData());
    const QList<ScoreLineRow> rows = teamLines(ScoreGender::Men);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].score_line, u"    1 "_s + u"Team A"_s.leftJustified(25) + u"     50   "_s + u"       2 "_s
                                      + u"Team B"_s.leftJustified(25) + u"     40   "_s);
    // 41 for the left team plus 44 for the right one, whose place column is three wider. The fifth
    // team is alone on the third row, which has no right half.
    EXPECT_EQ(rows[1].score_line.size(), 85);
    EXPECT_EQ(rows[2].score_line.size(), 41);
    // The row carries the place of its left team, and score_seq counts rows, not teams.
    EXPECT_EQ(rows[1].athteam_place, 3);
    EXPECT_EQ(rows[2].score_seq, 3);
}

TEST_F(ScoreLinesTest, UnattachedTeamsTakeNoPlace)
{
    // The abbreviation decides, not the name: UNA and 12UN are left out, while "Alt Unattached"
    // stays as long as AU is the abbreviation in use. The next team takes the place left free, so
    // the numbering shows no gap.
    teams.insert(2, teamRow(2, u"Unattached"_s, u"UNA"_s));
    teams.insert(3, teamRow(3, u"Twelve Unattached"_s, u"12UN"_s));
    teams.insert(4, teamRow(4, u"Alt Unattached"_s, u"AU"_s, u"UNAT"_s));
    for (int t = 1; t <= 5; ++t)
        add(u"M"_s, t, QByteArray::number(60 - t * 10).constData());
    QStringList listed;
    for (const ScoreLineRow& row : teamLines(ScoreGender::Men))
        listed << row.team_name + u' ' + QString::number(row.athteam_place);
    EXPECT_EQ(listed, (QStringList{u"Team A 1"_s, u"Alt Unattached 2"_s, u"Team E 3"_s}));
    // Now UNAT is looked at and team 4 goes too. Teams 2 and 3 have no alternative abbreviation
    // and are still left out.
    settings.Use_AltTeamAbbr = true;
    listed.clear();
    for (const ScoreLineRow& row : teamLines(ScoreGender::Men))
        listed << row.team_name + u' ' + QString::number(row.athteam_place);
    EXPECT_EQ(listed, (QStringList{u"Team A 1"_s, u"Team E 2"_s}));
}

TEST_F(ScoreLinesTest, ATeamMissingFromTheMeetIsUnknown)
{
    add(u"M"_s, 0, "4"); // the placeholder row: entries without a team
    // Team 9 has no row in the hash; its points still take a line.
    add(u"M"_s, 9, "3");
    const QList<ScoreLineRow> rows = teamLines(ScoreGender::Men);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].team_name, u"Unknown"_s);
    EXPECT_EQ(rows[1].team_name, u"Unknown"_s);
    EXPECT_EQ(rows[1].team_abbr, u" "_s);
}

TEST_F(ScoreLinesTest, IndividualLinesRankAthletesWithoutMixedPoints)
{
    context.reportType = ScoreReportType::Individual;
    // Being unattached costs a team its place but not an athlete: Ann Baker of team 2 is expected
    // among the lines below.
    teams.insert(2, teamRow(2, u"Unattached"_s, u"UNA"_s));
    const auto athlete = [&](qint64 number, const QString& last, qint64 team) {
        athletes.insert(number, db::Row({u"Ath_no"_s, u"Last_name"_s, u"First_name"_s, u"Initial"_s, u"Pref_name"_s,
                                         u"Ath_Sex"_s, u"Ath_age"_s, u"Team_no"_s, u"Ath_stat"_s, u"Birth_date"_s,
                                         u"Citizen_of"_s, u"Comp_no"_s, u"Home_city"_s, u"Home_state"_s, u"Reg_no"_s,
                                         u"Schl_yr"_s},
                                        {number, last, u"Ann"_s, QString(), QString(), u"F"_s, 15, team, QString(),
                                         QVariant(), QString(), 0, QString(), QString(), QString(), QString()}));
    };
    settings.Enter_ages = true;
    athlete(11, u"Ames"_s, 1);
    athlete(12, u"Baker"_s, 2);
    athlete(13, u"Cole"_s, 1);
    add(u"F"_s, 1, "10", 11);
    add(u"F"_s, 2, "8", 12);
    add(u"F"_s, 1, "8", 13);
    add(u"F"_s, 1, "6", 14); // an athlete the meet lacks
    add(u"X"_s, 1, "20", 11);
    // The women's points are 10, 8, 8 and 6, places 1, 2, 2 and 4, so a top of 3 and a top of 2
    // both give three lines.
    for (const auto& [top, count] : {std::pair{3, 3}, {2, 3}, {1, 1}, {0, 4}}) {
        context.topHowMany = top;
        EXPECT_EQ(individualLines(ScoreGender::Women).size(), count) << top;
    }
    const QList<ScoreLineRow> rows = individualLines(ScoreGender::Combined);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].page_title, u"Male/Female - Individual Scores"_s);
    EXPECT_FLOAT_EQ(rows[0].pts_score, 10.0f); // the mixed points are not counted
    EXPECT_TRUE(rows[0].athteam_name.startsWith(u"Ann Ames"_s));
    EXPECT_EQ(rows[0].athteam_name.size(), 44);
    EXPECT_EQ(rows[0].age_year, u" 15"_s);
    QStringList unattached;
    for (const ScoreLineRow& row : rows)
        if (row.team_abbr == u"UNA"_s)
            unattached << row.athteam_name.trimmed();
    EXPECT_EQ(unattached, QStringList{u"Ann Baker"_s});
    // An athlete the meet lacks keeps points and place, with a blank name.
    EXPECT_EQ(rows[3].athteam_name, u" "_s);
    EXPECT_EQ(rows[3].athteam_place, 4);
}

} // namespace
} // namespace velmora::reports
