/*
 * Fills the Scoring table by hand, loads it into a points table and looks up what a place is worth
 * by kind, sex and division. The settings and the meet type go in at the load and the lookup sees
 * only the table, so a changed setting or row takes effect through a new load into the same
 * m_table. The whole set runs once with a decimal point and once with a comma.
 */
#include "CommonMeetTest.h"

#include "common/PointsByPlace.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class PointsByPlaceTest : public test::CommonMeetTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CommonMeetTest::SetUp();
        formats().decimalPoint = GetParam();
        // Only the rows a test adds itself may score, so the table starts empty.
        meet().execute(u"DELETE FROM Scoring"_s);
    }
    // One row holds the points of a place for both kinds; a null QVariant leaves one of them
    // without points.
    void points(int division, const QString& sex, int place, const QVariant& individual, const QVariant& relay)
    {
        addRow(u"Scoring"_s, {{u"score_divno"_s, division}, {u"score_sex"_s, sex}, {u"score_place"_s, place},
                              {u"ind_score"_s, individual}, {u"rel_score"_s, relay}});
    }
    bool load() { return common::LoadScoringPoints(m_table, meet(), services(), prompt()); }
    float lookup(const QString& kind, const QString& sex, int place, int division = 0)
    {
        return common::PointsForPlace(kind, sex, place, division, m_table);
    }
    common::PointsByPlaceTable m_table;
};

TEST_P(PointsByPlaceTest, PlacesOneToThirty)
{
    // Places 31 and 0 have rows worth 7 and still score 0, since only places 1 to 30 count. Place
    // 2 has no individual points but keeps its 3 for relays, and place 3 has no row at all.
    points(0, u"M"_s, 1, 10, 20);
    points(0, u"M"_s, 30, 0.5, 1.25);
    points(0, u"M"_s, 31, 7, 7);
    points(0, u"M"_s, 0, 7, 7);
    points(0, u"M"_s, 2, QVariant(), 3);
    ASSERT_TRUE(load());
    struct Case {
        const char* kind;
        int place;
        float points;
    };
    const Case cases[] = {{"I", 1, 10.0f}, {"R", 1, 20.0f},  {"I", 30, 0.5f}, {"R", 30, 1.25f}, {"I", 31, 0.0f},
                          {"I", 0, 0.0f},  {"I", -1, 0.0f}, {"I", 2, 0.0f},  {"R", 2, 3.0f},   {"I", 3, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        for (const QString& sex : {u"M"_s, u"F"_s, u"X"_s})
            EXPECT_EQ(lookup(QString::fromLatin1(c.kind), sex, c.place), c.points);
    }
    EXPECT_EQ(m_table.individualMen.lastColumn(), 0);
    // Rows are numbered by place, so row 30 is place 30. The stored text has a point under both
    // separators.
    EXPECT_EQ(m_table.individualMen.text(31 - 1, 0), u"0.5"_s);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_P(PointsByPlaceTest, WomenAndMen)
{
    points(0, u"M"_s, 1, 10, 20);
    points(0, u"F"_s, 1, 9, 18);
    // Second place exists for women only, so a lookup that fell back on the women's rows would
    // give 7 instead of 0.
    points(0, u"F"_s, 2, 7, 14);
    settings().diffpts_malefemale = false;
    ASSERT_TRUE(load());
    EXPECT_EQ(lookup(u"I"_s, u"F"_s, 1), 10.0f); // the women's rows are not read
    EXPECT_EQ(lookup(u"I"_s, u"F"_s, 2), 0.0f);

    settings().diffpts_malefemale = true;
    ASSERT_TRUE(load());
    EXPECT_EQ(lookup(u"I"_s, u"F"_s, 1), 9.0f);
    EXPECT_EQ(lookup(u"R"_s, u"F"_s, 2), 14.0f);
    EXPECT_EQ(lookup(u"I"_s, u"M"_s, 1), 10.0f);
    EXPECT_EQ(lookup(u"R"_s, u"X"_s, 1), 20.0f); // a mixed relay scores as men
}

TEST_P(PointsByPlaceTest, Divisions)
{
    // Columns are numbered by division, so the last is 5: division 9 has a blank abbreviation and
    // adds none. Numbers 3 and 4 are gaps that hold 0.
    services().divisions = {{0, QString(), QString()}, {1, u"V"_s, u"Varsity"_s}, {2, u"JV"_s, u"JV"_s},
                            {5, u"F"_s, u"Frosh"_s}, {9, u"  "_s, u"Blank"_s}};
    for (int division : {0, 1, 2, 5, 6})
        points(division, u"M"_s, 1, 10 + division, 20 + division);
    settings().diffpts_eachdivision = true;
    for (int meetType : {2, 3, 4}) {
        settings().Meet_meettype = meetType;
        ASSERT_TRUE(load());
        EXPECT_EQ(m_table.relayWomen.lastColumn(), 5);
        for (int division : {0, 1, 2, 5})
            EXPECT_EQ(lookup(u"I"_s, u"M"_s, 1, division), 10.0f + division);
        EXPECT_EQ(m_table.individualMen.text(1, 3), u"0"_s);
        // Division 6 has a Scoring row worth 16 but is not in the list of divisions, so it scores
        // 0, as does a negative number.
        EXPECT_EQ(lookup(u"I"_s, u"M"_s, 1, 6), 0.0f);
        EXPECT_EQ(lookup(u"I"_s, u"M"_s, 1, -1), 0.0f);
    }
    // In a meet of type 1 the division setting has no effect: one column is left, and division 1
    // falls outside it.
    settings().Meet_meettype = 1;
    ASSERT_TRUE(load());
    EXPECT_EQ(m_table.individualMen.lastColumn(), 0);
    EXPECT_EQ(lookup(u"R"_s, u"M"_s, 1, 0), 20.0f);
    EXPECT_EQ(lookup(u"R"_s, u"M"_s, 1, 1), 0.0f);
}

TEST_P(PointsByPlaceTest, AnEmptyTableAndAReload)
{
    points(0, u"M"_s, 1, 10, 20);
    ASSERT_TRUE(load());
    meet().execute(u"DELETE FROM Scoring"_s);
    // A failed reload also drops the 10 points loaded before, yet leaves the 30 rows in place, so
    // lookups still work and give 0.
    EXPECT_FALSE(load());
    EXPECT_EQ(prompt().texts(), QStringList{u"Unable to set-up scoring points table ! "_s});
    EXPECT_EQ(lookup(u"I"_s, u"M"_s, 1), 0.0f);
    EXPECT_EQ(m_table.individualWomen.rowCount(), 30);
}

INSTANTIATE_TEST_SUITE_P(Separators, PointsByPlaceTest, ::testing::Bool(), test::separatorName);

} // namespace
