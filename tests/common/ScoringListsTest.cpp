/*
 * Checks two lists that scoring relies on: the scoring tags in their sort order, and the time
 * standards with one row per event, gender and age group. The helpers write TagNames, Event,
 * Multiage and TimeStd rows into the meet database; the tests then build a list and compare its
 * cells. A standards row starts with low age, high age, gender and event pointer, followed by a
 * mark and a course for each row of the tag grid. Tag t therefore sits in columns 2t+2 and 2t+3,
 * and where it has no standard the pair holds the placeholder 1 and M.
 */
#include "CommonMeetTest.h"

#include "common/ScoringTags.h"
#include "common/TimeStandards.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class ScoringListsTest : public test::CommonMeetTest {
protected:
    qint64 tag(const QVariant& name, bool scoring = true)
    {
        return addRow(u"TagNames"_s, {{u"tag_name"_s, name}, {u"for_scoring"_s, scoring}});
    }
    qint64 event(int no, const QString& gender, bool multiAge, int low = 0, int high = 109, int division = 0)
    {
        return addRow(u"Event"_s, {{u"Event_no"_s, no}, {u"Event_gender"_s, gender}, {u"Multi_age"_s, multiAge},
                                   {u"Low_age"_s, low}, {u"High_Age"_s, high}, {u"Div_no"_s, division}});
    }
    void ages(qint64 eventPtr, int low, int high)
    {
        addRow(u"Multiage"_s, {{u"event_ptr"_s, eventPtr}, {u"low_age"_s, low}, {u"high_age"_s, high}});
    }
    // The default abbreviation is two blanks, which stands for a standard without a division.
    void standard(qint64 tagPtr, const QString& gender, qint64 eventPtr, int low, int high, const QVariant& time,
                  const QVariant& course = u"M"_s, const QString& divAbbr = u"  "_s)
    {
        addRow(u"TimeStd"_s, {{u"tag_ptr"_s, tagPtr}, {u"tag_gender"_s, gender}, {u"event_ptr"_s, eventPtr},
                              {u"low_age"_s, low}, {u"high_Age"_s, high}, {u"Div_abbr"_s, divAbbr},
                              {u"tag_time"_s, time}, {u"tag_course"_s, course}});
    }
    static QString row(const common::GridArray& a, int r)
    {
        QStringList cells;
        for (int c = a.firstColumn(); c <= a.lastColumn(); ++c)
            cells << a.value(r, c).toString();
        return cells.join(u'|');
    }
};

// Tags that start with a number come first, the higher number ahead, and the others follow by
// first letter with the longer run of a letter ahead: AAAA, AAA, AA, A. A null name is listed too,
// while ZZ is left out because it is not for scoring.
TEST_F(ScoringListsTest, ScoringTagsInKeyOrder)
{
    const QList<QVariant> names{u"B"_s, u"AA"_s, u"10"_s, u"1"_s,  u"a"_s,  u"AAAA"_s, u"5"_s, u"Z"_s,
                                u"1A"_s, u"BB"_s, u"A"_s, u"AAA"_s, u" 95"_s, QVariant(), u"0x"_s, u"91"_s};
    QHash<QString, qint64> pointers;
    for (const QVariant& name : names)
        pointers.insert(name.toString(), tag(name));
    tag(u"ZZ"_s, false);
    common::GridArray list;
    int count = -1;
    common::LoadScoringTags(list, count, meet());
    ASSERT_EQ(count, 16);
    const QStringList order{u" 95"_s, u"91"_s, u""_s, u"0x"_s, u"10"_s, u"5"_s, u"1A"_s, u"1"_s,
                            u"AAAA"_s, u"AAA"_s, u"AA"_s, u"A"_s, u"BB"_s, u"B"_s, u"Z"_s, u"a"_s};
    for (int r = 1; r <= count; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(list.text(r, 0), QString::number(r));
        EXPECT_EQ(list.text(r, 2), u" "_s);
        if (r == 3 || r == 4) // the two keys 100zz... tie: either order will do
            continue;
        EXPECT_EQ(list.text(r, 1), order.at(r - 1));
        EXPECT_EQ(list.text(r, 3), QString::number(pointers.value(order.at(r - 1))));
    }
    // A numeric tag's key starts with 100 minus its leading number, then the trimmed name padded
    // on the left with z to four characters: 10 gives 90 and zz10. A tag starting with a letter
    // gets z and that letter instead, so it sorts behind the numbers. Blank names count as number
    // 0 and give 100.
    const QList<std::pair<QString, QString>> keys{{u"10"_s, u"90zz10"_s}, {u"5"_s, u"95zzz5"_s},
                                                  {u"1"_s, u"99zzz1"_s},  {u"1A"_s, u"99zz1A"_s},
                                                  {u"AAAA"_s, u"zAAAAA"_s}, {u"AAA"_s, u"zAzAAA"_s},
                                                  {u"B"_s, u"zBzzzB"_s},  {u"   "_s, u"100zzzz"_s},
                                                  {u"0x"_s, u"100zz0x"_s}, {u" 95"_s, u"05zz95"_s}};
    for (const auto& [name, key] : keys)
        EXPECT_EQ(common::ScoringTagKey(name), key) << name.toStdString();
}

TEST_F(ScoringListsTest, WithoutScoringTagsTheListStaysAsItWas)
{
    tag(u"Q"_s, false);
    // The grid and the count start with recognisable values: the count must be reset to 0, while
    // the rows must survive, so a caller has to go by the count and not by the rows.
    common::GridArray list(1, 2, 0, 1);
    list.set(2, 1, u"kept"_s);
    int count = 7;
    common::LoadScoringTags(list, count, meet());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.text(2, 1), u"kept"_s);
}

// Rows follow the event number and then the low age, not the order of insertion. A mixed multi-age
// event gives an F and an M row per age group, while a mixed event without age groups keeps one X
// row. A multi-age event without Multiage rows falls back on its own range, here 14 to 15.
TEST_F(ScoringListsTest, TimeStandardsOfEveryAgeGroup)
{
    common::GridArray tags(1, 3, 0, 0);
    // Tag pointers may be text or numbers; 0 marks a tag row without a tag, which still takes up
    // its two columns in the result.
    tags.set(1, 0, u"3"_s);
    tags.set(2, 0, 0);
    tags.set(3, 0, 4);
    common::GridArray result(1, 1, 0, 0);
    result.set(1, 0, u"untouched"_s);
    // No events are stored yet, so the build returns false and must leave the caller's grid alone.
    EXPECT_FALSE(common::BuildTimeStandardsList(tags, result, meet(), services()));
    EXPECT_EQ(result.text(1, 0), u"untouched"_s);

    const qint64 mixed = event(2, u"X"_s, true);
    ages(mixed, 10, 11);
    ages(mixed, 8, 9);
    const qint64 open = event(1, u"X"_s, false, 12, 13);
    const qint64 noAges = event(3, u"F"_s, true, 14, 15);
    standard(3, u"F"_s, mixed, 10, 11, 12.5);
    standard(3, u"F"_s, mixed, 10, 11, 99.0); // a second match: the first wins
    standard(4, u"M"_s, mixed, 8, 9, 20.25, u"E"_s);
    standard(4, u"F"_s, mixed, 8, 9, QVariant()); // no mark: no standard
    standard(3, u"X"_s, open, 12, 13, 30.0);
    standard(0, u"X"_s, open, 12, 13, 1.5); // tag rows standing for no tag are never looked up
    standard(3, u"F"_s, noAges, 14, 15, 40.0, u"Y"_s);

    ASSERT_TRUE(common::BuildTimeStandardsList(tags, result, meet(), services()));
    // Four leading columns plus two for each of three tags make ten, numbered 0 to 9.
    ASSERT_EQ(result.lastColumn(), 9);
    const QStringList expected{
        u"12|13|X|%1|30|M|1|M|1|M"_s.arg(open),     u"8|9|F|%1|1|M|1|M|1|M"_s.arg(mixed),
        u"8|9|M|%1|1|M|1|M|20.25|E"_s.arg(mixed),   u"10|11|F|%1|12.5|M|1|M|1|M"_s.arg(mixed),
        u"10|11|M|%1|1|M|1|M|1|M"_s.arg(mixed),     u"14|15|F|%1|40|Y|1|M|1|M"_s.arg(noAges)};
    ASSERT_EQ(result.rowCount(), expected.size());
    for (int r = 1; r <= result.lastRow(); ++r)
        EXPECT_EQ(row(result, r), expected.at(r - 1));
}

// What a list's row gives of each tag: the stored standard, even one of exactly 1 metre, and none
// where the list holds its placeholder of a tag without a standard for the row.
TEST_F(ScoringListsTest, AListedStandardIsNeverThePlaceholder)
{
    const qint64 dash = event(1, u"M"_s, false);
    const qint64 highJump = event(2, u"M"_s, false);
    standard(3, u"M"_s, dash, 0, 109, 11.0);
    standard(4, u"M"_s, highJump, 0, 109, 1.0);
    standard(5, u"M"_s, highJump, 0, 109, 0.0);
    common::GridArray tags(1, 3, 0, 0);
    for (int t = 1; t <= 3; ++t)
        tags.set(t, 0, t + 2);
    common::GridArray list;
    ASSERT_TRUE(common::BuildTimeStandardsList(tags, list, meet(), services()));
    ASSERT_EQ(list.rowCount(), 2);
    // Joins mark and course into one text, so that a stored standard of 1 metre reads 1M and a
    // missing one reads none.
    const auto shown = [&](int row, int tag) {
        const std::optional<common::ListedStandard> standard = common::ListedStandardOf(list, row, tag);
        return standard ? QString::number(standard->mark) + standard->course : u"none"_s;
    };
    struct Case {
        int row, tag;
        const char* expected;
    };
    const Case cases[] = {{1, 1, "11M"},  {1, 2, "none"}, {1, 3, "none"}, {2, 1, "none"},
                          {2, 2, "1M"},   {2, 3, "none"}, // a standard of 0 is none
                          {2, 4, "none"}, {3, 1, "none"}, {1, 0, "none"}}; // outside the list
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.row, c.tag).toStdString(), c.expected) << c.row << " " << c.tag;
}

// The expected marks belong to ages 14 to 15, ages 16 to 17 and the second event, in that order.
// The 14 to 15 row has no standard of its own and shows the placeholder 1, except by birth dates,
// where the division alone decides and it takes JV's 11.
TEST_F(ScoringListsTest, TimeStandardsByDivisionAndBirthDates)
{
    services().divisions = {{0, QString(), QString()}, {1, u"V"_s, u"Varsity"_s}, {2, u"JV"_s, u"Junior Varsity"_s}};
    const qint64 jv = event(1, u"M"_s, true, 0, 109, 2);
    ages(jv, 14, 15);
    ages(jv, 16, 17);
    // Division 7 is not among the divisions of the services, so this event is matched by the
    // standard with a blank abbreviation, 13.
    const qint64 none = event(2, u"M"_s, false, 0, 109, 7);
    // The abbreviation is stored with a trailing blank and still has to match the JV of the
    // services. With meet type 3 both 16 to 17 standards fit by age, and the one stored first, 11,
    // is taken.
    standard(5, u"M"_s, jv, 16, 17, 11.0, u"M"_s, u"JV "_s);
    standard(5, u"M"_s, jv, 16, 17, 12.0, u"M"_s, u"V  "_s);
    standard(5, u"M"_s, none, 0, 109, 13.0, u"M"_s, u"  "_s);
    common::GridArray tags(1, 1, 0, 0);
    tags.set(1, 0, 5);
    common::GridArray result;

    struct Case {
        const char* name;
        int meetType;
        bool birthDates;
        QList<float> marks;
    };
    // The one result grid is reused across the cases, so each build must replace the marks of the
    // case before.
    const Case cases[] = {{"divisions by event", 2, false, {1, 11, 13}},
                          {"by birth dates the ages do not count", 2, true, {11, 11, 13}},
                          {"divisions by team look at the ages only", 3, false, {1, 11, 13}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().Meet_meettype = c.meetType;
        settings().usedivision_birthdateranges = c.birthDates;
        ASSERT_TRUE(common::BuildTimeStandardsList(tags, result, meet(), services()));
        ASSERT_EQ(result.rowCount(), 3);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(result.value(r, 4).toFloat(), c.marks.at(r - 1)) << r;
    }
}

} // namespace
