/*
 * Stores points, teams, team pairs and places in the meet's tables, passes a grid of events to
 * ComputeDualMeetScores, and reads the totals back. A row of the scores grid stands for one pair:
 * names in columns 1 and 3, points in columns 2 and 4. Points, pairs and places must be stored
 * before score() runs. Settings and table rows last until the end of a test, so later steps reset
 * or delete what would disturb them.
 */
#include "CommonMeetTest.h"

#include "common/Decimal.h"
#include "common/DualMeetScores.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class DualMeetScoresTest : public test::CommonMeetTest {
protected:
    void SetUp() override
    {
        CommonMeetTest::SetUp();
        pointsFor({5, 3, 1});
        a = team(u"ALPHA HIGH"_s);
        b = team(u"beta"_s);
        c = team(u"Gamma"_s);
    }
    // Replaces the whole points table. Place 1 takes the first number, and both sexes, individual
    // events and relays get the same value. With {5, 3, 1} a fourth place has no row and earns
    // nothing.
    void pointsFor(const QList<float>& points)
    {
        meet().execute(u"DELETE FROM Scoring"_s);
        for (int place = 1; place <= points.size(); ++place)
            for (const QString& sex : {u"M"_s, u"F"_s})
                addRow(u"Scoring"_s, {{u"score_divno"_s, 0}, {u"score_sex"_s, sex}, {u"score_place"_s, place},
                                      {u"ind_score"_s, points.at(place - 1)}, {u"rel_score"_s, points.at(place - 1)}});
    }
    qint64 team(const QString& name)
    {
        return addRow(u"Team"_s, {{u"Team_name"_s, name}, {u"Team_abbr"_s, name.left(3)}});
    }
    void pair(const QString& gender, qint64 teamA, qint64 teamB)
    {
        addRow(u"Dualteams"_s, {{u"team_gender"_s, gender}, {u"ateam_no"_s, teamA}, {u"bteam_no"_s, teamB}});
    }
    // An athlete of the team placed in the event.
    void placed(qint64 eventPtr, qint64 teamNo, int place, int judged = 0, int heat = 1)
    {
        // A new athlete is made on every call, so two places of one team belong to two athletes.
        const qint64 ath = addRow(u"Athlete"_s, {{u"Last_name"_s, u"X"_s}, {u"Team_no"_s, teamNo}});
        addRow(u"Entry"_s, {{u"Event_ptr"_s, eventPtr}, {u"Ath_no"_s, ath}, {u"Fin_place"_s, place},
                            {u"Fin_jdplace"_s, judged}, {u"Fin_heat"_s, heat}});
    }
    void relay(qint64 eventPtr, qint64 teamNo, const QString& letter, int place)
    {
        addRow(u"Relay"_s, {{u"Event_ptr"_s, eventPtr}, {u"Team_no"_s, teamNo}, {u"Team_ltr"_s, letter},
                            {u"Fin_place"_s, place}, {u"Fin_jdplace"_s, 0}, {u"Fin_heat"_s, 1}});
    }
    // One event per row: pointer, kind, sex, fastest first.
    static common::GridArray events(const QList<std::tuple<qint64, QString, QString, bool>>& list)
    {
        // Rows run from 1 to the list size and columns from 0 to 4; an empty list gives an upper
        // row bound of 0.
        common::GridArray e(1, int(list.size()), 0, 4);
        for (int r = 1; r <= list.size(); ++r) {
            const auto& [ptr, kind, sex, fast] = list.at(r - 1);
            e.set(r, 0, ptr);
            e.set(r, 1, kind);
            e.set(r, 2, sex);
            e.set(r, 3, fast);
            e.set(r, 4, u"0"_s);
        }
        return e;
    }
    bool score(const common::GridArray& dualEvents)
    {
        return common::ComputeDualMeetScores(dualEvents, scores, meet(), services(), prompt());
    }
    QString scoreText(int row, int column) const
    {
        // Points may be held as a common::Decimal inside the QVariant, so they are unwrapped and
        // turned into text by the type's own toText().
        const QVariant v = scores.value(row, column);
        return v.metaType() == QMetaType::fromType<common::Decimal>() ? v.value<common::Decimal>().toText()
                                                                       : v.toString();
    }
    qint64 a = 0, b = 0, c = 0;
    common::GridArray scores;
};

TEST_F(DualMeetScoresTest, WithoutPairsNothingIsScored)
{
    // The old content shows that a call without pairs returns false and leaves the grid alone.
    scores = common::GridArray(1, 1, 0, 0);
    scores.set(1, 0, u"kept"_s);
    EXPECT_FALSE(score(events({})));
    EXPECT_EQ(scores.text(1, 0), u"kept"_s);
    EXPECT_TRUE(prompt().texts().isEmpty());

    pair(u"M"_s, a, b);
    // No team has the number 999: the pair still gets its row, with a blank name and the number
    // kept in column 6.
    pair(u"F"_s, a, 999);
    ASSERT_TRUE(score(events({})));
    ASSERT_EQ(scores.rowCount(), 2);
    // A name in capitals is recased, while "beta" keeps its small first letter.
    EXPECT_EQ(scores.text(1, 1), u"Alpha High"_s);
    EXPECT_EQ(scores.text(1, 3), u"beta"_s);
    EXPECT_EQ(scores.text(2, 3), u" "_s);
    EXPECT_EQ(scoreText(1, 2), u"0"_s);
    EXPECT_EQ(scores.value(2, 6).toLongLong(), 999);
}

TEST_F(DualMeetScoresTest, OnlyThePairsOwnPlacesCount)
{
    pair(u"M"_s, a, b);
    pair(u"F"_s, a, b);
    const qint64 men = 10, mixed = 11, women = 12, judged = 13;
    placed(men, a, 1);
    // C is not in the pair, so its 2nd place is taken out before points are given: A, B, A move up
    // to 1st, 2nd, 3rd and earn 5, 3, 1.
    placed(men, c, 2);
    placed(men, b, 3);
    placed(men, a, 4);
    // Sex X matches neither the M pair nor the F pair, so this win adds nothing to either row.
    placed(mixed, a, 1);
    placed(women, b, 1);
    placed(judged, a, 3, 2); // counts as 2nd
    placed(judged, b, 0, 4); // counts as 4th
    placed(judged, b, 0, 0); // not placed
    placed(judged, b, 1);
    ASSERT_TRUE(score(events({{men, u"I"_s, u"M"_s, false}, {mixed, u"I"_s, u"X"_s, false},
                              {women, u"I"_s, u"F"_s, false}, {judged, u"I"_s, u"M"_s, false}})));
    // Men: A 5 + 1, B 3; then B 1st (5), A 2nd (3), B 4th (1).
    EXPECT_EQ(scoreText(1, 2), u"9"_s);
    EXPECT_EQ(scoreText(1, 4), u"9"_s);
    EXPECT_EQ(scoreText(2, 2), u"0"_s);
    EXPECT_EQ(scoreText(2, 4), u"5"_s);
}

TEST_F(DualMeetScoresTest, TiesShareTheirPoints)
{
    pair(u"M"_s, a, b);
    // With C taken out, A and B tie for first and split the points of the two places they fill: (5
    // + 3) / 2 = 4.
    placed(1, c, 1);
    placed(1, a, 2);
    placed(1, b, 2);
    ASSERT_TRUE(score(events({{1, u"I"_s, u"M"_s, false}})));
    EXPECT_EQ(scoreText(1, 2), u"4"_s);
    EXPECT_EQ(scoreText(1, 4), u"4"_s);

    // Three tied athletes share 5 + 3 + 2 = 10. A holds two of the shares and B one, which gives
    // 6.6666666667 and 3.3333333333.
    pointsFor({5, 3, 2});
    meet().execute(u"DELETE FROM Entry"_s);
    placed(1, a, 1);
    placed(1, a, 1);
    placed(1, b, 1);
    // Adding shares already rounded to ten decimals would give 9.9999999999 here, so the expected
    // 10 requires more exact sums.
    placed(2, a, 1);
    placed(2, a, 1);
    placed(2, a, 1);
    ASSERT_TRUE(score(events({{1, u"I"_s, u"M"_s, false}})));
    EXPECT_EQ(scoreText(1, 2), u"6.6666666667"_s);
    EXPECT_EQ(scoreText(1, 4), u"3.3333333333"_s);
    ASSERT_TRUE(score(events({{2, u"I"_s, u"M"_s, false}})));
    EXPECT_EQ(scoreText(1, 2), u"10"_s); // three shares of one team add up to the points again
}

TEST_F(DualMeetScoresTest, LimitsRelaysAndHeats)
{
    pair(u"M"_s, a, b);
    placed(1, a, 1);
    placed(1, a, 2);
    placed(1, a, 3);
    placed(1, b, 4);
    struct Case {
        int indLimit;
        const char* scoreA;
        const char* scoreB;
    };
    // Without a limit A earns 5 + 3 + 1 and B's 4th place nothing. With a limit of 2, A's third
    // athlete drops out and B moves up to the 1 point for 3rd.
    for (const Case& c : {Case{0, "9", "0"}, Case{2, "8", "1"}}) {
        settings().indmaxscorers_perteam = c.indLimit;
        ASSERT_TRUE(score(events({{1, u"I"_s, u"M"_s, false}})));
        EXPECT_EQ(scoreText(1, 2), QString::fromLatin1(c.scoreA));
        EXPECT_EQ(scoreText(1, 4), QString::fromLatin1(c.scoreB));
    }
    settings().indmaxscorers_perteam = 0;

    relay(2, a, u"A"_s, 1);
    relay(2, a, u"B"_s, 2);
    relay(2, b, u"A"_s, 3);
    relay(2, b, u"B"_s, 4);
    const auto relayEvent = events({{2, u"R"_s, u"M"_s, false}});
    ASSERT_TRUE(score(relayEvent));
    EXPECT_EQ(scoreText(1, 2), u"8"_s);
    EXPECT_EQ(scoreText(1, 4), u"1"_s);
    // One relay per team leaves A's winner with 5 and lifts B's first relay from 3rd to 2nd, for 3
    // points.
    settings().relmaxscorers_perteam = 1;
    ASSERT_TRUE(score(relayEvent));
    EXPECT_EQ(scoreText(1, 4), u"3"_s);
    settings().relmaxscorers_perteam = 0;
    // Only relays with the letter A remain, which again leaves 1st and 3rd, now worth 5 and 3.
    settings().score_Arelayonly = true;
    ASSERT_TRUE(score(relayEvent));
    EXPECT_EQ(scoreText(1, 2), u"5"_s);
    EXPECT_EQ(scoreText(1, 4), u"3"_s);
    settings().score_Arelayonly = false;

    // The fastest-first flag picks the heat that counts. When it is true only heat 1 scores, so A
    // gets 5 and B nothing. When it is false heat 3 scores: B becomes 1st with 5 and A's other
    // athlete 2nd with 3.
    placed(3, a, 1, 0, 1); // the faster time in heat 1
    placed(3, b, 2, 0, 3);
    placed(3, a, 3, 0, 3);
    settings().score_fastestheatonly = true;
    ASSERT_TRUE(score(events({{3, u"I"_s, u"M"_s, true}})));
    EXPECT_EQ(scoreText(1, 2), u"5"_s);
    EXPECT_EQ(scoreText(1, 4), u"0"_s);
    ASSERT_TRUE(score(events({{3, u"I"_s, u"M"_s, false}})));
    EXPECT_EQ(scoreText(1, 2), u"3"_s);
    EXPECT_EQ(scoreText(1, 4), u"5"_s);
}

TEST_F(DualMeetScoresTest, PlacesBeyondThirtyEarnNothing)
{
    pointsFor(QList<float>(30, 1.0f));
    pair(u"M"_s, a, b);
    // A takes places 1 to 30 at one point each; B has only place 31, so the score is 30 to 0.
    for (int place = 1; place <= 31; ++place)
        placed(1, place == 31 ? b : a, place);
    ASSERT_TRUE(score(events({{1, u"I"_s, u"M"_s, false}})));
    EXPECT_EQ(scoreText(1, 2), u"30"_s);
    EXPECT_EQ(scoreText(1, 4), u"0"_s);
}

} // namespace
