/*
 * Checks the loaders that fill grids with record tags, standard tags and event age groups, and the
 * text form of a record date. A test stores rows with add, calls a loader on the fixture's meet,
 * and compares whole grid columns through the column helper. Grid rows count from 1 and columns
 * from 0. An empty tag table still gives one placeholder row, while an event without age groups
 * gives false and no rows.
 */
#include "AnnotationTestSupport.h"

#include "common/DatesAndTimes.h"
#include "common/StandardTags.h"
#include "reports/EventAgeGroups.h"
#include "reports/EventTags.h"
#include "reports/ReportParameters.h"

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class EventTagsTest : public test::AnnotationTest {};

// Walks from firstRow to lastRow, so a comparison with the result also fails when the grid has
// rows too many or too few.
QStringList column(const common::GridArray& array, int c)
{
    QStringList cells;
    for (int r = array.firstRow(); r <= array.lastRow(); ++r)
        cells << array.text(r, c);
    return cells;
}

TEST_P(EventTagsTest, RecordTagsHiddenByNameOrFlagAndListedInTheirOrder)
{
    common::GridArray tags;
    ASSERT_TRUE(reports::LoadRecordTags(meet, tags, prompt()));
    ASSERT_EQ(tags.rowCount(), 1);
    // No tags are stored yet, so this is the placeholder row: 0 in columns 0 and 2, one space for
    // name and flag.
    EXPECT_EQ(column(tags, 0), QStringList{u"0"_s});
    EXPECT_EQ(tags.text(1, 1), u" "_s);
    EXPECT_EQ(tags.text(1, 2), u"0"_s);
    EXPECT_EQ(tags.text(1, 3), u" "_s);

    // The stored order is 2, 1, 10, 3, 9. Edit Me must drop out by its name, since its flag is as
    // blank as State's, and Hidden by its flag x.
    add(u"RecordTags"_s, {{u"tag_order"_s, 2}, {u"tag_name"_s, u"Meet"_s}, {u"tag_flag"_s, u"*"_s}});
    add(u"RecordTags"_s, {{u"tag_order"_s, 1}, {u"tag_name"_s, u"Edit Me"_s}, {u"tag_flag"_s, u" "_s}});
    add(u"RecordTags"_s, {{u"tag_order"_s, 10}, {u"tag_name"_s, u"State"_s}, {u"tag_flag"_s, u" "_s}});
    add(u"RecordTags"_s, {{u"tag_order"_s, 3}, {u"tag_name"_s, u"Hidden"_s}, {u"tag_flag"_s, u"x"_s}});
    add(u"RecordTags"_s, {{u"tag_order"_s, 9}, {u"tag_name"_s, u"Facility"_s}, {u"tag_flag"_s, u"#"_s}});

    // The grid still holds the placeholder row of the first load, so the three names below also
    // show that a load replaces earlier rows.
    ASSERT_TRUE(reports::LoadRecordTags(meet, tags, prompt()));
    // The records screen promises the order of the order numbers: 9 before 10.
    EXPECT_EQ(column(tags, 1), (QStringList{u"Meet"_s, u"Facility"_s, u"State"_s}));
    // The numbers sort as numbers: as text, 10 would come before 2 and 9.
    EXPECT_EQ(column(tags, 2), (QStringList{u"2"_s, u"9"_s, u"10"_s}));
    EXPECT_EQ(column(tags, 3), (QStringList{u"*"_s, u"#"_s, u" "_s}));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_P(EventTagsTest, StandardAndQualifyingTagsByTheirFlags)
{
    common::GridArray standards;
    common::GridArray qualifying;
    ASSERT_TRUE(common::LoadTimeStandardTags(meet, standards, prompt()));
    ASSERT_TRUE(common::LoadQualifyingTags(meet, qualifying, prompt()));
    ASSERT_EQ(standards.rowCount(), 1);
    EXPECT_EQ(standards.text(1, 0), u"0"_s);
    EXPECT_EQ(standards.text(1, 1), u"0"_s);
    ASSERT_EQ(qualifying.rowCount(), 1);
    EXPECT_EQ(qualifying.text(1, 0), u"0"_s);
    EXPECT_EQ(qualifying.text(1, 1), u" "_s);
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(standards.value(1, c), QVariant(false));
        EXPECT_EQ(qualifying.value(1, c), QVariant(false));
    }

    const auto tag = [&](const QString& name, bool timeStd, bool entryQual, bool scoring) {
        return add(u"TagNames"_s, {{u"tag_name"_s, name},
                                   {u"for_timestd"_s, timeStd},
                                   {u"for_entryqual"_s, entryQual},
                                   {u"for_scoring"_s, scoring}});
    };
    const qint64 std1 = tag(u"AAA"_s, true, false, false);
    // SC has the scoring flag alone and is still expected in the time standard list; NONE, with no
    // flag set, is not.
    const qint64 score = tag(u"SC"_s, false, false, true);
    tag(u"NONE"_s, false, false, false);
    const qint64 qual = tag(u"QUAL"_s, false, true, false);

    ASSERT_TRUE(common::LoadTimeStandardTags(meet, standards, prompt()));
    EXPECT_EQ(column(standards, 0), (QStringList{QString::number(std1), QString::number(score), QString::number(qual)}));
    EXPECT_EQ(column(standards, 1), (QStringList{u"AAA"_s, u"SC"_s, u"QUAL"_s}));
    // Columns 2 to 4 carry for_timestd, for_entryqual and for_scoring. Row 2 is SC, hence false in
    // column 2 and true in column 4.
    EXPECT_EQ(standards.value(2, 2), QVariant(false));
    EXPECT_EQ(standards.value(2, 4), QVariant(true));
    EXPECT_EQ(standards.value(1, 2), QVariant(true));

    ASSERT_TRUE(common::LoadQualifyingTags(meet, qualifying, prompt()));
    EXPECT_EQ(column(qualifying, 1), QStringList{u"QUAL"_s});
    EXPECT_EQ(qualifying.value(1, 3), QVariant(true));
}

TEST_P(EventTagsTest, RecordDates)
{
    const auto record = [](const QVariant& year, const QVariant& month, const QVariant& day) {
        return db::Row({u"Record_year"_s, u"Record_month"_s, u"Record_day"_s}, {year, month, day});
    };
    const common::SystemFormats& formats = services().formats();
    const QString sep = formats.dateSeparator;
    struct Case {
        db::Row row;
        bool yearOnly;
        bool ok;
        QString text;
    };
    // A zero or null year blanks the whole date yet counts as success. A zero day leaves month and
    // year, a zero month leaves the year even with day 12 set, and yearOnly cuts a full date to
    // 1998. 31 February, a date that does not exist, returns false but still sets the text to one
    // space.
    const Case cases[] = {
        {record(0, 6, 12), false, true, u" "_s},
        {record(QVariant(), 6, 12), false, true, u" "_s},
        {record(1998, 6, 0), false, true, u"6"_s + sep + u"1998"_s},
        {record(1998, 6, 0), true, true, u"1998"_s},
        {record(1998, 0, 12), false, true, u"1998"_s},
        {record(1998, 6, 12), true, true, u"1998"_s},
        {record(1998, 6, 12), false, true, reports::ShortDateText(QDate(1998, 6, 12), formats)},
        {record(1998, 2, 31), false, false, u" "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A start value that no case expects, so a call that leaves text untouched fails the
        // comparison.
        QString text = u"unset"_s;
        EXPECT_EQ(reports::FormatRecordDate(c.row, text, c.yearOnly, formats), c.ok);
        EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(reports::ShortDateText(QDate(1998, 6, 12), formats).size() <= 10, true);
}

TEST_P(EventTagsTest, AgeGroupsOfAnEvent)
{
    const qint64 event = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 8}, {u"High_Age"_s, 14}});
    common::GridArray groups;
    // The event's own range of 8 to 14 does not replace missing Multiage rows: the result is false
    // and the grid empty.
    EXPECT_FALSE(reports::LoadEventAgeGroups(meet, groups, event, settings(), prompt()));
    EXPECT_EQ(groups.rowCount(), 0);

    add(u"Multiage"_s, {{u"event_ptr"_s, event}, {u"low_age"_s, 10}, {u"high_age"_s, 12}});
    add(u"Multiage"_s, {{u"event_ptr"_s, event}, {u"low_age"_s, 8}, {u"high_age"_s, 9}});
    add(u"Multiage"_s, {{u"event_ptr"_s, event}, {u"low_age"_s, 13}, {u"high_age"_s, 14}});
    ASSERT_TRUE(reports::LoadEventAgeGroups(meet, groups, event, settings(), prompt()));
    EXPECT_EQ(column(groups, 0), (QStringList{u"8"_s, u"10"_s, u"13"_s}));
    EXPECT_EQ(column(groups, 1), (QStringList{u"9"_s, u"12"_s, u"14"_s}));
    // Column 2 joins both ages, each padded to three digits: 8 and 9 give 008009.
    EXPECT_EQ(column(groups, 2), (QStringList{u"008009"_s, u"010012"_s, u"013014"_s}));

    // As plain text 100 would sort before 95, whereas the padded 095099 comes before 100109.
    const qint64 masters = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 95}, {u"High_Age"_s, 109}});
    add(u"Multiage"_s, {{u"event_ptr"_s, masters}, {u"low_age"_s, 100}, {u"high_age"_s, 109}});
    add(u"Multiage"_s, {{u"event_ptr"_s, masters}, {u"low_age"_s, 95}, {u"high_age"_s, 99}});
    ASSERT_TRUE(reports::LoadEventAgeGroups(meet, groups, masters, settings(), prompt()));
    EXPECT_EQ(column(groups, 2), (QStringList{u"095099"_s, u"100109"_s}));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// The groups read for the whole meet at once are those each event's own look-up gives.
TEST_P(EventTagsTest, AgeGroupsReadForTheMeetAreThoseOfEachEvent)
{
    // All three events have the same range, so differing groups can come only from the Multiage
    // rows. Those of event and other are interleaved, so the meet-wide read has to separate them
    // by event_ptr; none covers the false result.
    const qint64 none = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 8}, {u"High_Age"_s, 14}});
    const qint64 event = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 8}, {u"High_Age"_s, 14}});
    const qint64 other = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 8}, {u"High_Age"_s, 14}});
    add(u"Multiage"_s, {{u"event_ptr"_s, event}, {u"low_age"_s, 10}, {u"high_age"_s, 12}});
    add(u"Multiage"_s, {{u"event_ptr"_s, other}, {u"low_age"_s, 11}, {u"high_age"_s, 11}});
    add(u"Multiage"_s, {{u"event_ptr"_s, event}, {u"low_age"_s, 8}, {u"high_age"_s, 9}});
    const reports::StoredAgeGroups stored = reports::StoredAgeGroups::read(meet);
    for (const qint64 e : {none, event, other}) {
        common::GridArray own;
        common::GridArray fromStored;
        const bool found = reports::LoadEventAgeGroups(meet, own, e, settings(), prompt());
        EXPECT_EQ(reports::LoadEventAgeGroups(meet, fromStored, e, settings(), prompt(), &stored), found);
        for (int c = 0; c <= 2; ++c)
            EXPECT_EQ(column(fromStored, c), column(own, c));
    }
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_P(EventTagsTest, OpenMastersEventsGetFixedBands)
{
    // Meet class 6 together with an age range of 0 to 109 brings the fixed bands below, even where
    // the event has a stored group such as 40 to 49.
    settings().Meet_class = 6;
    // The age list as a settings load leaves it: position 0 unused, one band per age after it.
    settings().AgeList = common::MeetSettingsRecord::loadedAgeList();
    const qint64 individual = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 0}, {u"High_Age"_s, 109}});
    add(u"Multiage"_s, {{u"event_ptr"_s, individual}, {u"low_age"_s, 40}, {u"high_age"_s, 49}});
    const qint64 relay = add(u"Event"_s, {{u"Ind_rel"_s, u"R"_s}, {u"Low_age"_s, 0}, {u"High_Age"_s, 109}});
    const qint64 notOpen = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 30}, {u"High_Age"_s, 109}});
    add(u"Multiage"_s, {{u"event_ptr"_s, notOpen}, {u"low_age"_s, 30}, {u"high_age"_s, 34}});

    common::GridArray groups;
    ASSERT_TRUE(reports::LoadEventAgeGroups(meet, groups, individual, settings(), prompt()));
    // Bands 0-18 and 19-24, then five-year bands from 25-29 to 105-109: 2 + 17 = 19.
    ASSERT_EQ(groups.rowCount(), 19);
    EXPECT_EQ(groups.text(1, 2), u"000018"_s);
    EXPECT_EQ(groups.text(2, 2), u"019024"_s);
    EXPECT_EQ(groups.text(3, 2), u"025029"_s);
    EXPECT_EQ(groups.text(19, 0), u"105"_s);
    EXPECT_EQ(groups.text(19, 1), u"109"_s);

    ASSERT_TRUE(reports::LoadEventAgeGroups(meet, groups, relay, settings(), prompt()));
    // A relay gets one row per age from 0 to 109, so row r holds age r - 1: row 46 is 45.
    ASSERT_EQ(groups.rowCount(), 110);
    EXPECT_EQ(groups.text(1, 2), u"000000"_s);
    EXPECT_EQ(groups.text(46, 0), u"45"_s);
    EXPECT_EQ(groups.text(46, 1), u"45"_s);
    EXPECT_EQ(groups.text(110, 2), u"109109"_s);

    // A low age of 30 makes the event not open, so its stored group counts again.
    ASSERT_TRUE(reports::LoadEventAgeGroups(meet, groups, notOpen, settings(), prompt()));
    EXPECT_EQ(column(groups, 2), QStringList{u"030034"_s});

    EXPECT_FALSE(reports::LoadEventAgeGroups(meet, groups, 99999, settings(), prompt()));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// Runs each test of the suite twice, with true and with false as its parameter; TEST_P bodies do
// not run without an instantiation.
INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, EventTagsTest, ::testing::Values(true, false));

} // namespace
