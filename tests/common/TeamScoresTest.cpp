#include "CommonMeetTest.h"

#include "common/TeamScores.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class TeamScoresTest : public test::CommonMeetTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CommonMeetTest::SetUp();
        formats().decimalPoint = GetParam();
    }
    qint64 team(const QString& name, const QString& abbr, const QVariant& shortName = QVariant())
    {
        return addRow(u"Team"_s, {{u"Team_name"_s, name}, {u"Team_abbr"_s, abbr}, {u"Team_short"_s, shortName}});
    }
    qint64 athlete(qint64 teamNo)
    {
        return addRow(u"Athlete"_s, {{u"Last_name"_s, u"Runner"_s}, {u"Team_no"_s, teamNo}});
    }
    qint64 event(int no, const QString& indRel = u"I"_s, const QString& gender = u"M"_s,
                 const QString& status = u"S"_s, int division = 0)
    {
        return addRow(u"Event"_s, {{u"Event_no"_s, no}, {u"Ind_rel"_s, indRel}, {u"Event_gender"_s, gender},
                                   {u"Event_stat"_s, status}, {u"Div_no"_s, division}});
    }
    void entry(qint64 eventPtr, qint64 athNo, const QVariant& score, const QVariant& judged = 0)
    {
        addRow(u"Entry"_s, {{u"Event_ptr"_s, eventPtr}, {u"Ath_no"_s, athNo}, {u"Ev_score"_s, score},
                            {u"JDEv_score"_s, judged}});
    }
    void relay(qint64 eventPtr, qint64 teamNo, const QVariant& score)
    {
        addRow(u"Relay"_s, {{u"Event_ptr"_s, eventPtr}, {u"Team_no"_s, teamNo}, {u"Ev_score"_s, score},
                            {u"JDEv_score"_s, 0}, {u"Team_ltr"_s, u"A"_s}});
    }
    bool compute(qint32 highest = 999, const QString& gender = u"M"_s, int division = 0, bool shortNames = false)
    {
        return common::ComputeTeamScores(highest, gender, division, scores, scored, shortNames, meet(), services(),
                                         prompt());
    }
    // Team number → total.
    QHash<qint64, float> totals() const
    {
        QHash<qint64, float> t;
        for (int r = 1; r <= scores.lastRow(); ++r)
            t.insert(scores.value(r, 0).toLongLong(), scores.value(r, 2).toFloat());
        return t;
    }
    common::GridArray scores;
    int scored = -1;
};

TEST_P(TeamScoresTest, JudgesDecisionsWinOverTheScore)
{
    const qint64 a = team(u"Alpha"_s, u"ALP"_s);
    const qint64 ath = athlete(a);
    const qint64 ev = event(1);
    struct Case {
        float score, judged;
        float counted;
    };
    const Case cases[] = {{5, 0, 5}, {5, 3, 3}, {5, -1, 0}, {5, -2, 5}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.judged);
        meet().execute(u"DELETE FROM Entry"_s);
        entry(ev, ath, c.score, c.judged);
        EXPECT_EQ(compute(), c.counted != 0);
        EXPECT_EQ(totals().value(a, 0), c.counted);
        EXPECT_EQ(scored, 1);
    }
    meet().execute(u"DELETE FROM Entry"_s);
    entry(ev, ath, QVariant(), QVariant());
    EXPECT_FALSE(compute());
    EXPECT_EQ(scores.rowCount(), 0);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_P(TeamScoresTest, UnattachedAndMissingTeamsAndPlaces)
{
    const qint64 a = team(u"Alpha"_s, u"ALP"_s), b = team(u"Beta"_s, u"bet"_s), c = team(u"Gamma"_s, u"GAM"_s),
                 d = team(u"Delta"_s, u"DEL"_s), una = team(u"Unattached"_s, u"una"_s),
                 un12 = team(u"Club unattached"_s, u"12un"_s), un1 = team(u"Short"_s, u"1UN"_s);
    const qint64 ev = event(1), rel = event(2, u"R"_s);
    entry(ev, athlete(a), 10);
    entry(ev, athlete(b), 8);
    entry(ev, athlete(c), 6);
    relay(rel, c, 2);
    entry(ev, athlete(d), 6);
    entry(ev, athlete(una), 4);
    entry(ev, athlete(un12), 4);
    entry(ev, athlete(un1), 4); // too short to be an unattached abbreviation
    entry(ev, athlete(0), 4);
    entry(ev, 9999, 4);
    relay(rel, 777, 1.5); // a team number without a Team row
    ASSERT_TRUE(compute());
    ASSERT_EQ(scores.rowCount(), 6);
    const QList<std::tuple<qint64, QString, float, int>> expected{
        {a, u"Alpha"_s, 10, 1}, {b, u"Beta"_s, 8, 2}, {c, u"Gamma"_s, 8, 2},
        {d, u"Delta"_s, 6, 4},  {un1, u"Short"_s, 4, 5}, {777, u" "_s, 1.5f, 6}};
    QHash<qint64, std::tuple<QString, float, int>> got;
    for (int r = 1; r <= 6; ++r)
        got.insert(scores.value(r, 0).toLongLong(),
                   {scores.text(r, 1), scores.value(r, 2).toFloat(), scores.value(r, 3).toInt()});
    for (const auto& [no, name, total, place] : expected) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(got.value(no), std::make_tuple(name, total, place));
    }
    EXPECT_EQ(scores.value(1, 0).toLongLong(), a);
    EXPECT_EQ(scores.value(4, 0).toLongLong(), d);
    EXPECT_EQ(scored, 2);
}

TEST_P(TeamScoresTest, SinglePrecisionTotalsAreTidied)
{
    const qint64 sevens = team(u"Sevens"_s, u"SEV"_s), fives = team(u"Fives"_s, u"FIV"_s),
                 half = team(u"Half"_s, u"HLF"_s);
    const qint64 ev = event(1);
    for (int i = 0; i < 3; ++i) {
        entry(ev, athlete(sevens), 2.333333);
        entry(ev, athlete(fives), 1.666667);
    }
    entry(ev, athlete(half), 7.5);
    entry(ev, athlete(half), 0.0);
    ASSERT_TRUE(compute());
    EXPECT_EQ(totals().value(sevens), 7.0f);
    EXPECT_EQ(totals().value(fives), 5.0f);
    EXPECT_EQ(totals().value(half), 7.5f);
    // 7.5 and 7 are told apart and ordered by value.
    EXPECT_EQ(scores.value(1, 0).toLongLong(), half);
    EXPECT_EQ(scores.value(2, 0).toLongLong(), sevens);
    EXPECT_EQ(scores.value(2, 3).toInt(), 2);
    EXPECT_EQ(scores.value(3, 3).toInt(), 3);
}

TEST_P(TeamScoresTest, WhichEventsCount)
{
    const qint64 a = team(u"Alpha"_s, u"ALP"_s);
    const qint64 ath = athlete(a);
    entry(event(12), ath, 1);
    entry(event(13), ath, 2);
    entry(event(5, u"I"_s, u"X"_s), ath, 4);
    entry(event(6, u"I"_s, u"F"_s, u"U"_s, 1), ath, 8);
    entry(event(7, u"I"_s, u"M"_s, u"S"_s, 2), ath, 16);

    struct Case {
        const char* name;
        bool thru, bySex;
        int meetType;
        qint32 highest;
        const char* gender;
        int division;
        float total;
        int scoredEvents;
    };
    const Case cases[] = {
        {"all", false, false, 1, 0, "M", 0, 31, 4},
        {"through event 12", true, false, 1, 12, "M", 0, 29, 3},
        {"men only", false, true, 1, 0, "M", 0, 19, 3},
        {"women only", false, true, 1, 0, "F", 0, 8, 0},
        {"men through 12", true, true, 1, 12, "M", 0, 17, 2},
        {"divisions by event", false, false, 2, 0, "M", 2, 16, 1},
        {"divisions by event, sex and number", true, true, 2, 6, "F", 1, 8, 0},
        {"divisions by team ignore the division", false, false, 3, 0, "M", 2, 31, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().thrucurrentevt_teamscore = c.thru;
        settings().useeventsex_teamscore = c.bySex;
        settings().Meet_meettype = c.meetType;
        ASSERT_TRUE(compute(c.highest, QString::fromLatin1(c.gender), c.division));
        EXPECT_EQ(totals().value(a), c.total);
        EXPECT_EQ(scored, c.scoredEvents);
    }
}

TEST_P(TeamScoresTest, ShortNames)
{
    const qint64 a = team(u"Alpha"_s, u"alp"_s, u"  "_s), b = team(u"Beta"_s, u"BET"_s, u"Betas"_s);
    const qint64 ev = event(1);
    entry(ev, athlete(a), 3);
    entry(ev, athlete(b), 2);
    ASSERT_TRUE(compute(999, u"M"_s, 0, true));
    ASSERT_EQ(scores.lastColumn(), 5);
    EXPECT_EQ(scores.text(1, 4), u"alp"_s);
    EXPECT_EQ(scores.text(1, 5), u"ALP"_s);
    EXPECT_EQ(scores.text(2, 4), u"Betas"_s);
    ASSERT_TRUE(compute());
    EXPECT_EQ(scores.lastColumn(), 3);
}

INSTANTIATE_TEST_SUITE_P(Separators, TeamScoresTest, ::testing::Bool(), test::separatorName);

} // namespace
