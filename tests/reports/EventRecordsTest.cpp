/*
 * Runs reports::WriteEventRecords on meet data that the test itself adds, then checks the row
 * stored in the report's records table, the line count and the array of flagged marks. A test adds
 * its tags first, because a record row points to its tag by id, then the records, and then calls
 * write(), which loads the tags and passes them on with the age groups. Line count, flag array and
 * messages go in by reference, so what one write() leaves in them is still there at the next one
 * in the same test.
 */
#include "AnnotationTestSupport.h"

#include "reports/EventRecords.h"
#include "reports/EventTags.h"
#include "reports/ReportParameters.h"

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class EventRecordsTest : public test::AnnotationTest {
protected:
    void SetUp() override
    {
        AnnotationTest::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so without this check the
        // insert would run on a fixture that is not fully set up.
        if (HasFatalFailure())
            return;
        event = add(u"Event"_s, {{u"Ind_rel"_s, u"I"_s}, {u"Low_age"_s, 15}, {u"High_Age"_s, 18}});
    }

    qint64 tag(int order, const QString& name, const QString& flag)
    {
        return add(u"RecordTags"_s, {{u"tag_order"_s, order}, {u"tag_name"_s, name}, {u"tag_flag"_s, flag}});
    }

    // The defaults match ageGroup(15, 18) and gender M, so a test names just the fields in which
    // its record differs.
    void record(qint64 tagPtr, float mark, QVariantMap more = {})
    {
        QVariantMap fields{{u"tag_ptr"_s, tagPtr}, {u"event_ptr"_s, event}, {u"tag_gender"_s, u"M"_s},
                           {u"low_age"_s, 15},     {u"high_Age"_s, 18},    {u"Record_Time"_s, mark},
                           {u"Record_course"_s, u"M"_s}};
        // Inserting under an existing key replaces its value, which is how a default is
        // overridden. Keys compare with case, so an override must be spelled as above: "High_Age"
        // would be added beside "high_Age" instead of replacing it.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            fields.insert(it.key(), it.value());
        add(u"RecordsbyEvent"_s, fields);
    }

    common::GridArray tags()
    {
        common::GridArray array;
        // EXPECT_ and not ASSERT_, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(reports::LoadRecordTags(meet, array, prompt()));
        return array;
    }

    bool write(const common::GridArray& groups, int& lines, common::GridArray& flags, const QString& gender = u"M"_s,
               bool multiAge = false, const QString& stroke = u"A"_s, const QString& indRel = u"I"_s, int columns = 2,
               const QString& division = u" "_s)
    {
        // The 42 is what the stored row must show as event_ptr; event is the id under which the
        // records were added. Passing both shows that the two are not mixed up.
        return reports::WriteEventRecords(reports, meet, groups, tags(), lines, event, gender, multiAge, stroke,
                                          division, false, indRel, flags, 42, columns, messages, services());
    }

    QString slot(const db::Row& row, const char* stem, int n) { return row.text(QString::fromLatin1(stem) + QString::number(n)); }

    qint64 event = 0;
    ui::Messages messages; // what a failed write leaves for its command to show
};

TEST_P(EventRecordsTest, RecordsFillTheSlotsAndTheFlaggedMarks)
{
    const qint64 meetTag = tag(1, u"Meet"_s, u"*"_s);
    const qint64 stateTag = tag(2, u"State"_s, u" "_s);
    const qint64 natTag = tag(3, u"National"_s, u"#"_s);
    record(meetTag, 10.5f,
           {{u"Record_Holder"_s, u"John Smith"_s}, {u"Record_Holderteam"_s, u"Springfield"_s},
            {u"Record_year"_s, 1998}, {u"Record_month"_s, 6}, {u"Record_day"_s, 12}});
    // A hand time prints one decimal and an h, so 10.2 becomes "10.2h" and not "10.20". This
    // record has no holder either, which must give a single space in the holder slot.
    record(stateTag, 10.2f, {{u"Record_handtime"_s, true}, {u"Record_year"_s, 2001}, {u"Record_month"_s, 5}});
    record(natTag, 10.48f, {{u"Record_Holder"_s, u"Ann Lee"_s}});

    int lines = 0;
    common::GridArray flags;
    ASSERT_TRUE(write(ageGroup(15, 18), lines, flags));
    EXPECT_EQ(lines, 3);

    const auto rows = reportRows(u"records"_s);
    // Fatal, since front() on an empty result would be undefined behaviour.
    ASSERT_EQ(rows.size(), 1u);
    const db::Row& r = rows.front();
    EXPECT_EQ(r.toLong(u"event_ptr"_s), 42);
    EXPECT_EQ(slot(r, "reclabel_", 1), u"Meet:"_s);
    EXPECT_EQ(slot(r, "recflag_", 1), u"*"_s);
    EXPECT_EQ(slot(r, "rectime_", 1), dec(u"10.50"_s));
    EXPECT_EQ(slot(r, "recholder_", 1), u"John Smith"_s.leftJustified(39));
    EXPECT_EQ(slot(r, "recteam_", 1), u"Springfield"_s.leftJustified(24));
    EXPECT_EQ(slot(r, "recdate_", 1), reports::ShortDateText(QDate(1998, 6, 12), services().formats()));
    EXPECT_EQ(slot(r, "recrelnames_", 1), u" "_s);
    EXPECT_EQ(slot(r, "reclabel_", 2), u"State:"_s);
    EXPECT_EQ(slot(r, "rectime_", 2), dec(u"10.2h"_s));
    EXPECT_EQ(slot(r, "recholder_", 2), u" "_s);
    EXPECT_EQ(slot(r, "reclabel_", 3), u"National:"_s);
    // With three records, slots 4 to 7 are filled with a single space, while columns 8 to 10 are
    // not written and stay null.
    for (int n = 4; n <= 7; ++n) {
        SCOPED_TRACE(n);
        for (const char* stem : {"reclabel_", "recflag_", "rectime_", "recholder_", "recteam_", "recrelnames_", "recdate_"})
            EXPECT_EQ(slot(r, stem, n), u" "_s) << stem;
    }
    for (int n = 8; n <= 10; ++n)
        EXPECT_TRUE(r.isNull(u"reclabel_"_s + QString::number(n)));

    // Only the flagged records, their marks with two decimals, lowest first.
    ASSERT_EQ(flags.rowCount(), 2);
    // State has a blank flag and is left out. National (10.48) comes before Meet (10.50) although
    // its tag order is higher. Column 4 pads the mark to eight characters, so that comparing the
    // texts gives the numeric order.
    EXPECT_EQ(flags.text(1, 2), u"#"_s);
    EXPECT_EQ(flags.text(1, 3), dec(u"10.48"_s));
    EXPECT_EQ(flags.text(1, 4), dec(u"00010.48"_s));
    EXPECT_EQ(flags.text(2, 2), u"*"_s);
    EXPECT_EQ(flags.text(2, 3), dec(u"10.50"_s));
    EXPECT_EQ(flags.text(2, 0), u"15"_s);
    EXPECT_EQ(flags.text(2, 1), u"18"_s);
    EXPECT_EQ(flags.text(2, 5), u"M"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_P(EventRecordsTest, HiddenZeroAndMissingRecordsAreNotPrinted)
{
    const qint64 a = tag(1, u"Meet"_s, u"*"_s);
    const qint64 b = tag(2, u"State"_s, u"*"_s);
    tag(3, u"National"_s, u"*"_s);
    record(a, 10.5f, {{u"hide_me"_s, true}});
    record(a, 10.4f); // a later row of a hidden tag does not count
    // A mark of zero counts as no record. Together with the hidden tag and the National tag, which
    // has no row, this leaves nothing to print.
    record(b, 0.0f);

    int lines = 0;
    common::GridArray flags;
    EXPECT_FALSE(write(ageGroup(15, 18), lines, flags));
    EXPECT_EQ(lines, 0);
    EXPECT_TRUE(reportRows(u"records"_s).empty());
    // With nothing to flag, the array still gets one row, covering ages 0 to 109.
    ASSERT_EQ(flags.rowCount(), 1);
    EXPECT_EQ(flags.text(1, 0), u"0"_s);
    EXPECT_EQ(flags.text(1, 1), u"109"_s);

    // The bounds run from row 1 to row 0, so this is a group array without groups.
    common::GridArray none(1, 0, 0, 5);
    EXPECT_FALSE(write(none, lines, flags));
    EXPECT_EQ(flags.rowCount(), 1);
}

TEST_P(EventRecordsTest, SevenSlotsButEveryRecordCounts)
{
    // Marks run from 10.1 to 10.9, one for each tag. The row has room for the first seven in tag
    // order, yet the line count and the flag array must take in all nine.
    for (int i = 1; i <= 9; ++i)
        record(tag(i, u"Tag"_s + QString::number(i), u"+"_s), 10.0f + i / 10.0f);
    int lines = 0;
    common::GridArray flags;
    ASSERT_TRUE(write(ageGroup(15, 18), lines, flags));
    EXPECT_EQ(lines, 9);
    EXPECT_EQ(flags.rowCount(), 9);
    const auto rows = reportRows(u"records"_s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(slot(rows.front(), "reclabel_", 7), u"Tag7:"_s);
    EXPECT_TRUE(rows.front().isNull(u"reclabel_8"_s));
}

TEST_P(EventRecordsTest, RelayRunnersOneColumnAndEnglishFieldMarks)
{
    const qint64 a = tag(1, u"Meet"_s, u" "_s);
    // English field marks are held in inches: 240 / 12 = 20 feet and 0 inches, printed as "20-00".
    // With one column the team joins the holder text and its own slot goes blank; the single
    // record with its runners counts as two lines.
    record(a, 240.0f,
           {{u"Record_course"_s, u"E"_s}, {u"Record_Holder"_s, u"Springfield"_s}, {u"Record_Holderteam"_s, u"SHS"_s},
            {u"Relay_Names"_s, u"A. One, B. Two, C. Three, D. Four"_s}});
    int lines = 0;
    common::GridArray flags;
    ASSERT_TRUE(write(ageGroup(15, 18), lines, flags, u"M"_s, false, u"M"_s, u"R"_s, 1));
    EXPECT_EQ(lines, 2);
    // Copied, not bound by reference, because the vector returned by reportRows() is gone at the
    // end of this statement.
    const db::Row r = reportRows(u"records"_s).front();
    EXPECT_EQ(slot(r, "rectime_", 1), u"20-00"_s); // an English field mark drops ".00"
    EXPECT_EQ(slot(r, "recholder_", 1), u"Springfield, SHS"_s);
    EXPECT_EQ(slot(r, "recteam_", 1), u" "_s);
    EXPECT_EQ(slot(r, "recrelnames_", 1), u"A. One, B. Two, C. Three, D. Four"_s.leftJustified(50));
}

TEST_P(EventRecordsTest, HolderCasingAndAHolderMissing)
{
    settings().Punct_recholders = true;
    const qint64 a = tag(1, u"Meet"_s, u" "_s);
    const qint64 b = tag(2, u"State"_s, u" "_s);
    record(a, 10.5f, {{u"Record_Holder"_s, u"JOHN SMITH"_s}});
    record(b, 10.6f);
    int lines = 0;
    common::GridArray flags;
    ASSERT_TRUE(write(ageGroup(15, 18), lines, flags));
    const db::Row r = reportRows(u"records"_s).front();
    // The recased name is expected without padding, unlike the upper-case one below, which is
    // filled up to 39 characters.
    EXPECT_EQ(slot(r, "recholder_", 1), u"John Smith"_s);
    EXPECT_EQ(slot(r, "recholder_", 2), u" "_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(u'|').toStdString();

    settings().Punct_recholders = false;
    settings().ucase_recholders = true;
    // Same tag as before but another age group, so the second write finds this row and not the one
    // for 15-18. Its report row is added after the first, hence back().
    record(a, 10.5f, {{u"Record_Holder"_s, u"Ann Lee"_s}, {u"low_age"_s, 19}, {u"high_Age"_s, 109}});
    ASSERT_TRUE(write(ageGroup(19, 109), lines, flags));
    EXPECT_EQ(slot(reportRows(u"records"_s).back(), "recholder_", 1), u"ANN LEE"_s.leftJustified(39));
}

TEST_P(EventRecordsTest, MixedEventLooksUpEachGroupUnderItsGender)
{
    const qint64 a = tag(1, u"Meet"_s, u"*"_s);
    record(a, 12.5f, {{u"tag_gender"_s, u"F"_s}});
    record(a, 10.5f);
    int lines = 0;
    common::GridArray flags;
    // The event's gender is X, so each group has to bring its own for the lookup. Slots keep the
    // group order, F then M, whereas the flag array is sorted by mark and puts M (10.5) before F
    // (12.5).
    const common::GridArray groups = ageGroups({{15, 18, u"F"_s}, {15, 18, u"M"_s}});
    ASSERT_TRUE(write(groups, lines, flags, u"X"_s, true));
    const db::Row r = reportRows(u"records"_s).front();
    EXPECT_EQ(slot(r, "reclabel_", 1), u"15-18W Meet:"_s);
    EXPECT_EQ(slot(r, "rectime_", 1), dec(u"12.50"_s));
    EXPECT_EQ(slot(r, "reclabel_", 2), u"15-18M Meet:"_s);
    ASSERT_EQ(flags.rowCount(), 2);
    EXPECT_EQ(flags.text(1, 5), u"M"_s);
    EXPECT_EQ(flags.text(2, 5), u"F"_s);
}

TEST_P(EventRecordsTest, DivisionsByEventMatchTheDivision)
{
    settings().Meet_meettype = 2;
    settings().usedivision_birthdateranges = true;
    const qint64 a = tag(1, u"Meet"_s, u" "_s);
    // Ages 0 and 0 do not match the group 15-18, so finding this row shows that the division alone
    // decides. The V row below has the right ages but must not be taken.
    record(a, 10.5f, {{u"Div_abbr"_s, u"JV"_s}, {u"low_age"_s, 0}, {u"high_Age"_s, 0}});
    record(a, 10.9f, {{u"Div_abbr"_s, u"V"_s}});
    int lines = 0;
    common::GridArray flags;
    ASSERT_TRUE(write(ageGroup(15, 18), lines, flags, u"M"_s, false, u"A"_s, u"I"_s, 2, u"JV"_s));
    EXPECT_EQ(slot(reportRows(u"records"_s).front(), "rectime_", 1), dec(u"10.50"_s));

    // Divisions without birth dates match the ages as well.
    settings().usedivision_birthdateranges = false;
    // The JV row still has ages 0 and 0, so once ages count it no longer fits 15-18 and nothing is
    // found.
    EXPECT_FALSE(write(ageGroup(15, 18), lines, flags, u"M"_s, false, u"A"_s, u"I"_s, 2, u"JV"_s));
    // A division text never becomes part of the statement.
    EXPECT_FALSE(write(ageGroup(15, 18), lines, flags, u"M"_s, false, u"A"_s, u"I"_s, 2, u"JV' OR '1'='1"_s));
    // Finding no record is a normal outcome: write() returns false but leaves no message.
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join(u'|').toStdString();
}

// Each test runs once per value. Expected marks go through dec(), so one literal serves both runs.
INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, EventRecordsTest, ::testing::Values(true, false));

} // namespace
