/*
 * Checks the table of scoring groups built for an event: one open group, age groups, division
 * groups, or age groups within divisions, depending on the meet type and the multi-age flag. The
 * tests store Multiage rows in the meet database and divisions in the services, ask for the groups
 * and compare rows as joined text. Column 0 is the row number, columns 1 to 3 describe the age
 * range or division, column 4 is the sort key and column 5 the gender. Age groups within divisions
 * add columns 6 to 8 for the division.
 */
#include "CommonMeetTest.h"

#include "common/ScoringGroups.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class ScoringGroupsTest : public test::CommonMeetTest {
protected:
    void addAges(qint64 eventPtr, const QVariant& low, const QVariant& high, const QString& finals = u"A"_s)
    {
        addRow(u"Multiage"_s, {{u"event_ptr"_s, eventPtr}, {u"low_age"_s, low}, {u"high_age"_s, high},
                               {u"Heats_infinal"_s, finals}});
    }
    // Entry 0, without abbreviation or name, goes first because the tests expect it as the
    // Non-Award group; two divisions therefore give three groups for one gender.
    void divisions(const QList<common::DivisionEntry>& list)
    {
        services().divisions = {common::DivisionEntry{0, QString(), QString()}};
        services().divisions.append(list);
    }
    bool groupsOf(common::GridArray& groups, const QString& gender, bool multiAge, qint64 eventPtr = 7, int low = 0,
                  int high = 109)
    {
        return common::GetEventScoringGroups(groups, gender, multiAge, eventPtr, low, high, meet(), services(),
                                             prompt());
    }
    // A row's cells joined with "|", from column 0 to the last.
    static QString rowText(const common::GridArray& groups, int row)
    {
        QStringList cells;
        for (int c = groups.firstColumn(); c <= groups.lastColumn(); ++c)
            cells << groups.text(row, c);
        return cells.join(u'|');
    }
};

// Without the multi-age flag, meet types 1 and 2 ignore the gender: even X gives a single row with
// a blank gender, and its key is 999999 although the range is 12 to 14.
TEST_F(ScoringGroupsTest, AnOrdinaryEventIsOneGroupWhateverItsGender)
{
    for (int meetType : {1, 2}) {
        settings().Meet_meettype = meetType;
        for (const QString& gender : {u"M"_s, u"F"_s, u"X"_s, QString()}) {
            common::GridArray groups;
            ASSERT_TRUE(groupsOf(groups, gender, false, 7, 12, 14));
            ASSERT_EQ(groups.rowCount(), 1);
            EXPECT_EQ(rowText(groups, 1), u"1|12|14||999999| "_s);
        }
    }
}

// A single gender gets 24 rows and X gets 48, with unused rows keyed 999999. A real group's key is
// its low and high age in three digits each, so 13 to 14 gives 013014, and X puts the gender
// letter in front. Sorting by the key brings real groups ahead of placeholders within a gender,
// and F ahead of M.
TEST_F(ScoringGroupsTest, AgeGroupsOfAStandardMeet)
{
    settings().Meet_meettype = 1;
    common::GridArray groups;
    // No age rows: one open group and placeholders, unsorted.
    ASSERT_TRUE(groupsOf(groups, u"M"_s, true));
    ASSERT_EQ(groups.rowCount(), 24);
    EXPECT_EQ(rowText(groups, 1), u"1|0|109||999999| "_s);
    EXPECT_EQ(rowText(groups, 24), u"24|0|0||999999| "_s);

    // With nothing sorted the men's half still stands first: M ends at row 24 and F starts at row
    // 25.
    ASSERT_TRUE(groupsOf(groups, u"X"_s, true));
    ASSERT_EQ(groups.rowCount(), 48);
    EXPECT_EQ(rowText(groups, 24), u"24|0|109||M999999|M"_s);
    EXPECT_EQ(rowText(groups, 25), u"25|0|109||F999999|F"_s);

    // Stored with the older group first, so 0 to 12 in row 1 shows that the key decides the order,
    // not the insertion.
    addAges(7, 13, 14, u"B"_s);
    addAges(7, 0, 12, u"A"_s);
    ASSERT_TRUE(groupsOf(groups, u"X"_s, true));
    ASSERT_EQ(groups.rowCount(), 48);
    EXPECT_EQ(rowText(groups, 1), u"1|0|12|A|F000012|F"_s);
    EXPECT_EQ(rowText(groups, 2), u"2|13|14|B|F013014|F"_s);
    EXPECT_EQ(groups.text(3, 4), u"F999999"_s);
    EXPECT_EQ(groups.text(24, 4), u"F999999"_s);
    EXPECT_EQ(rowText(groups, 25), u"25|0|12|A|M000012|M"_s);
    EXPECT_EQ(rowText(groups, 26), u"26|13|14|B|M013014|M"_s);
    EXPECT_EQ(rowText(groups, 48), u"48|0|109||M999999|M"_s);

    ASSERT_TRUE(groupsOf(groups, u"F"_s, true));
    EXPECT_EQ(rowText(groups, 1), u"1|0|12|A|000012| "_s);
    EXPECT_EQ(rowText(groups, 2), u"2|13|14|B|013014| "_s);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(ScoringGroupsTest, AnEmptyLowAgeAndAnOddMixedSize)
{
    // GetMultiAgeGroups fills the grid it is handed, which lets the test choose an odd row count.
    // The null low age stays empty in column 1 but counts as 000 in the key.
    common::GridArray groups(1, 5, 0, 5);
    db::Row record({u"low_age"_s, u"high_age"_s, u"Heats_infinal"_s}, {QVariant(), 9, QVariant()});
    ASSERT_TRUE(common::GetMultiAgeGroups(groups, {record}, true, prompt()));
    // Men's half is rows 1 and 2, women's rows 3 to 5; after the sort F before M.
    EXPECT_EQ(rowText(groups, 1), u"1||9||F000009|F"_s);
    EXPECT_EQ(groups.text(4, 4), u"M000009"_s);
    EXPECT_EQ(groups.text(5, 4), u"M999999"_s);
}

TEST_F(ScoringGroupsTest, MoreAgeGroupsThanRowsIsAFailureTheCallerHears)
{
    settings().Meet_meettype = 2;
    // One age group more than the 24 rows of a single gender. The groups placed before the
    // overflow stay in the grid although the call returns false.
    for (int i = 1; i <= 25; ++i)
        addAges(7, i, i);
    common::GridArray groups;
    EXPECT_FALSE(groupsOf(groups, u"M"_s, true));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(u"Error getting multi-age groups: "_s));
    EXPECT_EQ(groups.text(24, 1), u"24"_s); // the first 24, unsorted
}

TEST_F(ScoringGroupsTest, DivisionGroups)
{
    divisions({{1, u"V"_s, u"Varsity"_s}, {2, u"JV"_s, u"Junior Varsity"_s}});
    for (int meetType : {3, 4}) {
        settings().Meet_meettype = meetType;
        common::GridArray groups;
        ASSERT_TRUE(groupsOf(groups, u"X"_s, false));
        ASSERT_EQ(groups.rowCount(), 6);
        // The key is the division number in three digits, behind the gender letter for X, so the
        // women's three groups come before the men's.
        const QStringList expected{u"1|0|  |Non-Award|F000|F"_s,      u"2|1|V|Varsity|F001|F"_s,
                                   u"3|2|JV|Junior Varsity|F002|F"_s, u"4|0|  |Non-Award|M000|M"_s,
                                   u"5|1|V|Varsity|M001|M"_s,         u"6|2|JV|Junior Varsity|M002|M"_s};
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(rowText(groups, r), expected.at(r - 1));
        ASSERT_TRUE(groupsOf(groups, u"M"_s, false));
        ASSERT_EQ(groups.rowCount(), 3);
        EXPECT_EQ(rowText(groups, 1), u"1|0|  |Non-Award|000| "_s);
        EXPECT_EQ(rowText(groups, 3), u"3|2|JV|Junior Varsity|002| "_s);
    }
    // Keys compare as texts: 100, 1000, 101.
    divisions({{101, u"C"_s, u"C"_s}, {1000, u"B"_s, u"B"_s}, {100, u"A"_s, u"A"_s}});
    common::GridArray groups;
    // The meet type is still 4 from the last pass of the loop. Row 1 is the Non-Award entry, so
    // the divisions start at row 2; 1000 sorts before 101 because the third character decides, 0
    // against 1.
    ASSERT_TRUE(groupsOf(groups, u"F"_s, false));
    EXPECT_EQ(groups.text(2, 1), u"100"_s);
    EXPECT_EQ(groups.text(3, 1), u"1000"_s);
    EXPECT_EQ(groups.text(4, 1), u"101"_s);
}

// Two divisions, counting Non-Award, times two age groups give 4 rows, and X doubles them to 8.
// The key joins gender, division, low age and high age: F001015019 is F, division 1, ages 15 to
// 19.
TEST_F(ScoringGroupsTest, AgeGroupsWithinDivisions)
{
    settings().Meet_meettype = 4;
    divisions({{1, u"V"_s, u"Varsity"_s}});
    addAges(7, 15, 19);
    addAges(7, 10, 14);
    common::GridArray groups;
    ASSERT_TRUE(groupsOf(groups, u"F"_s, true));
    ASSERT_EQ(groups.rowCount(), 4);
    ASSERT_EQ(groups.lastColumn(), 8);
    EXPECT_EQ(rowText(groups, 1), u"1|10|14|A|000010014| |  |Non-Award|0"_s);
    EXPECT_EQ(rowText(groups, 2), u"2|15|19|A|000015019| |  |Non-Award|0"_s);
    EXPECT_EQ(rowText(groups, 3), u"3|10|14|A|001010014| |V|Varsity|1"_s);
    EXPECT_EQ(rowText(groups, 4), u"4|15|19|A|001015019| |V|Varsity|1"_s);

    services().labels.insert(u"l_non_award"_s, u"Hors concours"_s);
    ASSERT_TRUE(groupsOf(groups, u"X"_s, true));
    ASSERT_EQ(groups.rowCount(), 8);
    EXPECT_EQ(rowText(groups, 1), u"1|10|14|A|F000010014|F|  |Hors concours|0"_s);
    EXPECT_EQ(rowText(groups, 4), u"4|15|19|A|F001015019|F|V|Varsity|1"_s);
    EXPECT_EQ(rowText(groups, 5), u"5|10|14|A|M000010014|M|  |Hors concours|0"_s);
    EXPECT_EQ(rowText(groups, 8), u"8|15|19|A|M001015019|M|V|Varsity|1"_s);
}

TEST_F(ScoringGroupsTest, AMultiAgeEventWithoutAgeRowsTakesItsOwnRange)
{
    settings().Meet_meettype = 3;
    divisions({{1, u"V"_s, u"Varsity"_s}, {2, u"JV"_s, u"Junior Varsity"_s}});
    common::GridArray groups;
    // Event 99 has no Multiage rows, so the range 9 to 10 passed in serves as the one age group of
    // each of the three divisions, with finals letter A.
    ASSERT_TRUE(groupsOf(groups, u"M"_s, true, 99, 9, 10));
    ASSERT_EQ(groups.rowCount(), 3);
    EXPECT_EQ(rowText(groups, 1), u"1|9|10|A|000009010| |  |Non-Award|0"_s);
    EXPECT_EQ(rowText(groups, 3), u"3|9|10|A|002009010| |JV|Junior Varsity|2"_s);
}

TEST_F(ScoringGroupsTest, AMissingLabelIsReportedAndTheCallerHearsOfIt)
{
    settings().Meet_meettype = 3;
    // Division 0 takes its name from this label, so without it the whole build fails instead of
    // leaving a blank name.
    services().labels.remove(u"l_non_award"_s);
    common::GridArray groups;
    EXPECT_FALSE(groupsOf(groups, u"M"_s, true));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(u"Error getting multi-age / multi-division groups: "_s));
}

} // namespace
