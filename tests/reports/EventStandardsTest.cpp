/*
 * Checks the writers for time standards and qualifying marks, and then how these two and the
 * record writer behave when their report tables are gone. The first fixture adds tags and
 * standards to the meet; its write helpers load the matching kind of tag and call the writer, and
 * the tests compare the returned array with the stored report row. The array-only mode is checked
 * to fill the array without adding a row. The last suite drops the tables after the meet data is
 * in place, and follows the messages from the writers to the prompt.
 */
#include "AnnotationTestSupport.h"

#include "common/StandardTags.h"
#include "reports/EventRecords.h"
#include "reports/EventStandards.h"
#include "reports/EventTags.h"

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class EventStandardsTest : public test::AnnotationTest {
protected:
    void SetUp() override
    {
        AnnotationTest::SetUp();
        if (HasFatalFailure())
            return;
        event = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 15}, {u"High_Age"_s, 18}});
    }

    // The two switches decide which loader picks the tag up: timeStd for writeStandards(),
    // entryQual for writeQualifying().
    qint64 tag(const QString& name, bool timeStd, bool entryQual)
    {
        return add(u"TagNames"_s, {{u"tag_name"_s, name}, {u"for_timestd"_s, timeStd}, {u"for_entryqual"_s, entryQual}});
    }

    // As with the records, the defaults fit ageGroup(15, 18) and gender M. The tag must exist
    // first, since its id is stored in the row.
    void standard(qint64 tagPtr, float mark, int low = 15, int high = 18, const QString& gender = u"M"_s,
                  const QString& course = u"M"_s)
    {
        add(u"TimeStd"_s, {{u"tag_ptr"_s, tagPtr}, {u"event_ptr"_s, event}, {u"tag_gender"_s, gender},
                           {u"low_age"_s, low},    {u"high_Age"_s, high},  {u"tag_time"_s, mark},
                           {u"tag_course"_s, course}});
    }

    // The 9 passed on is the event_ptr expected in the report row, while event is the id the
    // standards were stored under. lines and found belong to the caller and are not reset here.
    bool writeStandards(const common::GridArray& groups, const QString& stroke, common::GridArray& marks, int& lines,
                        bool& found, bool arrayOnly = false, const QString& gender = u"M"_s, bool multiAge = false)
    {
        common::GridArray tags;
        EXPECT_TRUE(common::LoadTimeStandardTags(meet, tags, prompt()));
        return reports::WriteEventTimeStandards(reports, meet, groups, tags, marks, lines, 9, found, multiAge, gender,
                                                stroke, u" "_s, event, arrayOnly, messages, services());
    }

    bool writeQualifying(const common::GridArray& groups, common::GridArray& windows, int& lines,
                         bool arrayOnly = false, bool multiAge = false)
    {
        common::GridArray tags;
        EXPECT_TRUE(common::LoadQualifyingTags(meet, tags, prompt()));
        return reports::WriteEventQualifyingMarks(reports, meet, groups, tags, lines, event, multiAge, u"M"_s, u"A"_s,
                                                  u" "_s, 9, windows, arrayOnly, messages, services(), labels);
    }

    // Reads from firstRow() to lastRow() and so does not depend on where the rows start; the cells
    // come back in row order, which lets a test check sorting with one list comparison.
    QStringList column(const common::GridArray& array, int c)
    {
        QStringList cells;
        for (int r = array.firstRow(); r <= array.lastRow(); ++r)
            cells << array.text(r, c);
        return cells;
    }

    qint64 event = 0;
    ui::Messages messages; // what a failed write leaves for its command to show
};

TEST_P(EventStandardsTest, BestStandardsFirstInTheSlots)
{
    const qint64 a = tag(u"AA"_s, true, false);
    const qint64 b = tag(u"B"_s, true, false);
    const qint64 c = tag(u"C"_s, true, false);
    tag(u"Q"_s, false, true); // not a standard tag
    // Added in an order that is neither ascending nor descending (11.5, 11.2, 11.8), so the
    // expected B, AA, C can only come from sorting.
    standard(a, 11.5f);
    standard(b, 11.2f);
    standard(c, 11.8f);

    common::GridArray marks;
    int lines = 0;
    bool found = false;
    ASSERT_TRUE(writeStandards(ageGroup(15, 18), u"A"_s, marks, lines, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(column(marks, 0), (QStringList{u"B"_s, u"AA"_s, u"C"_s}));
    EXPECT_EQ(column(marks, 1), (QStringList{dec(u"11.20"_s), dec(u"11.50"_s), dec(u"11.80"_s)}));
    // The key joins the low age and high age in three digits each and the mark in eight
    // characters: 015, 018 and 00011.20. Compared as text, it orders by age group first and by
    // mark within the group.
    EXPECT_EQ(marks.text(1, 4), dec(u"01501800011.20"_s));

    const auto rows = reportRows(u"timestds"_s);
    ASSERT_EQ(rows.size(), 1u);
    const db::Row& r = rows.front();
    EXPECT_EQ(r.toLong(u"event_ptr"_s), 9);
    EXPECT_EQ(r.text(u"tstdlabel_1"_s), u"B"_s);
    EXPECT_EQ(r.text(u"tstdtime_1"_s), dec(u"11.20"_s));
    EXPECT_EQ(r.text(u"tstdtime_2"_s), dec(u"11.50"_s));
    EXPECT_EQ(r.text(u"tstdtime_3"_s), dec(u"11.80"_s));
    // Three labels and times are filled; the fourth label column is not written and stays null.
    EXPECT_TRUE(r.isNull(u"tstdlabel_4"_s));
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(EventStandardsTest, FieldStandardsLongestFirstAndWithoutMetresInTheArray)
{
    const qint64 a = tag(u"AA"_s, true, false);
    const qint64 b = tag(u"B"_s, true, false);
    standard(a, 11.5f);
    standard(b, 11.8f);
    // Printed as 10.45, so the third decimal is cut off: rounding would give 10.46.
    standard(tag(u"C"_s, true, false), 10.456f);

    common::GridArray marks;
    int lines = 0;
    bool found = false;
    // Stroke R is measured by distance, so the largest mark is the best and comes first, the
    // reverse of the timed event above.
    ASSERT_TRUE(writeStandards(ageGroup(15, 18), u"R"_s, marks, lines, found));
    EXPECT_EQ(column(marks, 1), (QStringList{dec(u"11.80"_s), dec(u"11.50"_s), dec(u"10.45"_s)}));
    EXPECT_EQ(column(marks, 6).mid(0, 2), (QStringList{dec(u"11.80"_s), dec(u"11.50"_s)}));
    for (const QString& printed : column(marks, 6))
        EXPECT_FALSE(printed.endsWith(u'm')) << printed.toStdString();
    // The m for metres belongs to the stored report text alone: the row has "11.80m" where the
    // array has "11.80".
    const db::Row r = reportRows(u"timestds"_s).front();
    EXPECT_EQ(r.text(u"tstdtime_1"_s), dec(u"11.80m"_s));
}

TEST_P(EventStandardsTest, FewerThanThreeAndNoneAndArrayOnly)
{
    const qint64 a = tag(u"AA"_s, true, false);
    standard(a, 11.5f);
    standard(a, 12.5f, 0, 0); // an age group of ages 0 and 0 is passed over

    common::GridArray marks;
    int lines = 0;
    bool found = false;
    // The 0-0 group does have a standard, 12.5, so the single mark expected below shows that the
    // group is skipped and not merely without a match.
    ASSERT_TRUE(writeStandards(ageGroups({{0, 0, QString()}, {15, 18, QString()}}), u"A"_s, marks, lines, found));
    EXPECT_EQ(marks.rowCount(), 1);
    const db::Row r = reportRows(u"timestds"_s).front();
    EXPECT_EQ(r.text(u"tstdlabel_1"_s), u"AA"_s);
    // Unused slots among the first three hold a space, not null.
    EXPECT_EQ(r.text(u"tstdlabel_2"_s), u" "_s);
    EXPECT_EQ(r.text(u"tstdtime_3"_s), u" "_s);

    // Filled beforehand to show that a call that finds nothing leaves the caller's array as it
    // was, with both rows and the text in the first.
    common::GridArray untouched(1, 2, 0, 7);
    untouched.set(1, 0, u"kept"_s);
    // The first call left found true and counted a line. Both are set back so that the checks
    // below speak for the later calls.
    found = false;
    lines = 0;
    EXPECT_FALSE(writeStandards(ageGroup(19, 24), u"A"_s, untouched, lines, found));
    EXPECT_FALSE(found);
    EXPECT_EQ(untouched.rowCount(), 2);
    EXPECT_EQ(untouched.text(1, 0), u"kept"_s);

    common::GridArray arrayOnly;
    ASSERT_TRUE(writeStandards(ageGroup(15, 18), u"A"_s, arrayOnly, lines, found, true));
    EXPECT_EQ(arrayOnly.rowCount(), 1);
    // Array-only mode still counts the standards it found; it is the report row that is left out,
    // so the table keeps the one row from the first call.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(reportRows(u"timestds"_s).size(), 1u);
}

TEST_P(EventStandardsTest, MixedEventLabelsCarryTheGroupGender)
{
    const qint64 a = tag(u"AA"_s, true, false);
    standard(a, 12.5f, 15, 18, u"F"_s);
    standard(a, 11.5f, 15, 18, u"M"_s);
    common::GridArray marks;
    int lines = 0;
    bool found = false;
    // The groups are given as F, M and a 19-24 group that has no standard. The array ends up
    // sorted by mark, 11.5 before 12.5, and each row keeps its group's gender both in the label (W
    // for F) and in column 7.
    ASSERT_TRUE(writeStandards(ageGroups({{15, 18, u"F"_s}, {15, 18, u"M"_s}, {19, 24, u" "_s}}), u"A"_s, marks, lines,
                               found, false, u"X"_s, true));
    EXPECT_EQ(column(marks, 5), (QStringList{u"15-18M AA"_s, u"15-18W AA"_s}));
    EXPECT_EQ(column(marks, 7), (QStringList{u"M"_s, u"F"_s}));
}

TEST_P(EventStandardsTest, QualifyingLines)
{
    const qint64 first = tag(u"QA"_s, false, true);
    const qint64 second = tag(u"QB"_s, false, true);
    // The first tag gives the lower limit of a window and the second the upper one. Ages 15-16
    // have both, 17-18 and 19-24 have just the first, and 25-29 just the second.
    standard(first, 11.5f, 15, 16);
    standard(second, 12.5f, 15, 16);
    standard(first, 11.8f, 17, 18);
    standard(first, 12.0f, 19, 24);
    standard(second, 10.0f, 25, 29); // a second-tag mark alone makes no line

    const common::GridArray groups =
        ageGroups({{15, 16, QString()}, {17, 18, QString()}, {19, 24, QString()}, {25, 29, QString()}});
    common::GridArray windows;
    int lines = 0;
    ASSERT_TRUE(writeQualifying(groups, windows, lines, false, true));
    // Three windows make two lines, as two texts share a row: 15-16 and 17-18 fill the first.
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(column(windows, 0), (QStringList{u"15"_s, u"17"_s, u"19"_s}));
    EXPECT_EQ(column(windows, 2), (QStringList{dec(u"11.5"_s), dec(u"11.8"_s), u"12"_s}));
    // A window without a second mark gets 9999.99 as its upper limit. The array holds marks in
    // short form ("11.5", "12"), while the report text has two decimals.
    EXPECT_EQ(column(windows, 3), (QStringList{dec(u"12.5"_s), dec(u"9999.99"_s), dec(u"9999.99"_s)}));

    const db::Row r = reportRows(u"qualtime"_s).front();
    EXPECT_EQ(r.toLong(u"event_ptr"_s), 9);
    EXPECT_EQ(r.text(u"qualtime_1"_s), dec(u"Meet Qualifying 15-16:  11.50 - 12.50"_s));
    // With no upper limit the text says "Worse than" and the one mark, instead of a range.
    EXPECT_EQ(r.text(u"qualtime_2"_s), dec(u"Meet Qualifying 17-18:  Worse than 11.80"_s));
    EXPECT_TRUE(r.isNull(u"qualtime_3"_s));
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(EventStandardsTest, QualifyingWithOneTagOneLineAndArrayOnly)
{
    // With this setting a single mark is printed without "Worse than". The age range is missing
    // too, because multiAge is false here.
    settings().entryqual_faster = true;
    const qint64 first = tag(u"QA"_s, false, true);
    standard(first, 11.5f);

    common::GridArray windows;
    int lines = 0;
    ASSERT_TRUE(writeQualifying(ageGroup(15, 18), windows, lines));
    const db::Row r = reportRows(u"qualtime"_s).front();
    EXPECT_EQ(r.text(u"qualtime_1"_s), dec(u"Meet Qualifying:  11.50"_s));
    EXPECT_EQ(r.text(u"qualtime_2"_s), u" "_s);

    common::GridArray arrayOnly;
    lines = 0;
    ASSERT_TRUE(writeQualifying(ageGroup(15, 18), arrayOnly, lines, true));
    // Unlike the time standards, qualifying marks in array-only mode do not add to the line count,
    // though the window itself is returned.
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(arrayOnly.rowCount(), 1);
    EXPECT_EQ(reportRows(u"qualtime"_s).size(), 1u);

    common::GridArray none;
    EXPECT_FALSE(writeQualifying(ageGroup(19, 24), none, lines));
    EXPECT_EQ(none.rowCount(), 0);
}

TEST_P(EventStandardsTest, AQualifyingLineIsCutAtFortySixCharacters)
{
    // The replaced labels make the line longer than its column allows.
    labels.set({}, {{u"l_MeetQualifying"_s, u"Marca minima de participacion"_s},
                                        {u"l_worsethan"_s, u"peor que"_s}});
    standard(tag(u"QA"_s, false, true), 11.5f);
    common::GridArray windows;
    int lines = 0;
    ASSERT_TRUE(writeQualifying(ageGroup(15, 18), windows, lines, false, true));
    const QString line = dec(u"Marca minima de participacion 15-18:  peor que 11.50"_s);
    // The full text has 52 characters: 29 for the first label, then a space, "15-18:", two spaces,
    // "peor que" and " 11.50". Position 46 falls right after "peor que", so the mark itself is
    // lost from the printed line.
    EXPECT_EQ(reportRows(u"qualtime"_s).front().text(u"qualtime_1"_s), line.left(46).trimmed());
}

// TEST_P bodies run only through an instantiation, so each suite in this program needs its own.
INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, EventStandardsTest, ::testing::Values(true, false));

} // namespace

namespace {

class WriterFailureTest : public test::AnnotationTest {};

// A writer that cannot store its row says so and reports nothing found, so its caller neither
// counts nor prints lines for it.
TEST_P(WriterFailureTest, AFailedWriterReportsNothingFound)
{
    // The data gives each writer a match for 15-18 M. Without it a writer would return false for
    // lack of anything to write, and the failed store would go untested.
    const qint64 event = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 15}, {u"High_Age"_s, 18}});
    const qint64 recordTag =
        add(u"RecordTags"_s, {{u"tag_order"_s, 1}, {u"tag_name"_s, u"Meet"_s}, {u"tag_flag"_s, u"*"_s}});
    add(u"RecordsbyEvent"_s, {{u"tag_ptr"_s, recordTag}, {u"event_ptr"_s, event}, {u"tag_gender"_s, u"M"_s},
                              {u"low_age"_s, 15}, {u"high_Age"_s, 18}, {u"Record_Time"_s, 10.5f}});
    // Set for both uses, so the same tag and its one standard serve the time standards writer and
    // the qualifying writer.
    const qint64 stdTag = add(u"TagNames"_s, {{u"tag_name"_s, u"AA"_s}, {u"for_timestd"_s, true},
                                              {u"for_entryqual"_s, true}});
    add(u"TimeStd"_s, {{u"tag_ptr"_s, stdTag}, {u"event_ptr"_s, event}, {u"tag_gender"_s, u"M"_s},
                       {u"low_age"_s, 15}, {u"high_Age"_s, 18}, {u"tag_time"_s, 11.5f}});
    // Dropped from the report database alone. The meet tables stay, so tags and marks can still be
    // looked up and the failure comes when the row is stored.
    for (const char* table : {"records", "timestds", "qualtime"})
        reports.dropTable(QString::fromLatin1(table));

    // The writers run per event inside a report's loop: they leave their messages for the report
    // command, which shows them together once the loop is over.
    ui::Messages messages;
    // One array serves all three writers and is loaded again before each, since each writer needs
    // its own kind of tag.
    common::GridArray tags;
    ASSERT_TRUE(reports::LoadRecordTags(meet, tags, prompt()));
    common::GridArray flags;
    // Starts at 1 and not 0, so that a writer that resets the count would be noticed as well as
    // one that adds to it.
    int lines = 1;
    EXPECT_FALSE(reports::WriteEventRecords(reports, meet, ageGroup(15, 18), tags, lines, event, u"M"_s, false, u"A"_s,
                                            u" "_s, false, u"I"_s, flags, 1, 2, messages, services()));
    EXPECT_EQ(lines, 1);

    ASSERT_TRUE(common::LoadTimeStandardTags(meet, tags, prompt()));
    common::GridArray marks;
    bool found = false;
    EXPECT_FALSE(reports::WriteEventTimeStandards(reports, meet, ageGroup(15, 18), tags, marks, lines, 1, found, false,
                                                  u"M"_s, u"A"_s, u" "_s, event, false, messages, services()));
    EXPECT_FALSE(found);
    EXPECT_EQ(lines, 1);

    ASSERT_TRUE(common::LoadQualifyingTags(meet, tags, prompt()));
    common::GridArray windows;
    EXPECT_FALSE(reports::WriteEventQualifyingMarks(reports, meet, ageGroup(15, 18), tags, lines, event, false, u"M"_s,
                                                    u"A"_s, u" "_s, 1, windows, false, messages, services(), labels));
    EXPECT_EQ(lines, 1);
    // Checked before show(): up to here the errors must be in messages alone, with nothing shown
    // by the writers themselves.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();

    messages.show(prompt());
    const QStringList shown = prompt().texts();
    // Fatal, because the checks below index three entries. The texts come in the order of the
    // writer calls: records, time standards, qualifying times.
    ASSERT_EQ(shown.size(), 3) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(u"Error getting records: "_s)) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith(u"Error getting time standards: "_s)) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].startsWith(u"Error getting qual times: "_s)) << shown[2].toStdString();
    for (const ui::ScriptedPrompt::Shown& box : prompt().shown())
        EXPECT_EQ(box.icon, ui::Icon::None);
    // Showing the messages also empties the collection, so a second show() would not repeat them.
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, WriterFailureTest, ::testing::Values(true, false));

} // namespace
