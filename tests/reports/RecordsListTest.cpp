/*
 * Fills a test meet with events, age groups and records, calls reports::BuildRecordsList with a
 * list of tag pointers and compares the resulting grid as lines of text. The helpers event() and
 * record() write the rows, tags() packs the pointers into the grid that the call expects, and
 * describe() flattens the result. Each test runs once for each of the two parameter values at the
 * end.
 */
#include "reports/RecordsList.h"

#include "AnnotationTestSupport.h"

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class RecordsListTest : public test::AnnotationTest {
protected:
    qint64 event(int no, const QString& gender, bool multiAge, int low = 0, int high = 109, int div = 0)
    {
        return add(u"Event"_s, {{u"Event_no"_s, no}, {u"Event_ltr"_s, u" "_s}, {u"Ind_rel"_s, u"I"_s},
                                {u"Event_gender"_s, gender}, {u"Multi_age"_s, multiAge}, {u"Low_age"_s, low},
                                {u"High_Age"_s, high}, {u"Div_no"_s, div}});
    }
    void record(qint64 tagPtr, qint64 eventPtr, const QString& sex, int low, int high, float mark, bool hidden = false,
                const QString& div = u"   "_s)
    {
        add(u"RecordsbyEvent"_s, {{u"tag_ptr"_s, tagPtr}, {u"event_ptr"_s, eventPtr}, {u"tag_gender"_s, sex},
                                  {u"low_age"_s, low}, {u"high_Age"_s, high}, {u"Record_Time"_s, mark},
                                  {u"hide_me"_s, hidden}, {u"Div_abbr"_s, div}});
    }
    // Rows count from 1 and the pointer goes into column 0, so tags({7, 0, 8}) fills rows 1 to 3;
    // the other columns stay unset.
    static common::GridArray tags(const QList<qint64>& pointers)
    {
        common::GridArray array(1, int(pointers.size()), 0, 3);
        for (int i = 0; i < pointers.size(); ++i)
            array.set(i + 1, 0, pointers.at(i));
        return array;
    }
    // Each row as "low-high sex ptr mark mark ...".
    static QStringList describe(const common::GridArray& records)
    {
        // Columns 0 to 3 are the low age, high age, sex and event pointer; from column 4 on there
        // is one mark for each tag asked for. The row count is tested first, so that an empty grid
        // gives an empty list.
        QStringList out;
        for (int r = 1; records.rowCount() > 0 && r <= records.lastRow(); ++r) {
            QString text = u"%1-%2 %3 %4"_s.arg(records.text(r, 0), records.text(r, 1), records.text(r, 2), records.text(r, 3));
            for (int c = 4; c <= records.lastColumn(); ++c)
                text += u" "_s + QString::number(records.value(r, c).toDouble());
            out << text;
        }
        return out;
    }
};

TEST_P(RecordsListTest, GroupsSexesTagsAndHiddenRecords)
{
    const qint64 mixed = event(2, u"X"_s, true);
    // The older group is added first on purpose: the expected list has 0-14 before 15-109, so the
    // order must come from the ages and not from the order of adding.
    add(u"Multiage"_s, {{u"event_ptr"_s, mixed}, {u"low_age"_s, 15}, {u"high_age"_s, 109}});
    add(u"Multiage"_s, {{u"event_ptr"_s, mixed}, {u"low_age"_s, 0}, {u"high_age"_s, 14}});
    // Added after event 2 but expected first, by its event number. Without age groups its X stays
    // one row, while the multi-age event gets an F and an M row for each group.
    const qint64 plainMixed = event(1, u"X"_s, false, 0, 109);
    const qint64 girls = event(3, u"F"_s, false, 13, 14);
    record(7, mixed, u"F"_s, 0, 14, 50.5f);
    record(7, mixed, u"M"_s, 15, 109, 44.25f);
    // Hidden, so the last column of the 15-109 M row stays 0 and not 43.
    record(8, mixed, u"M"_s, 15, 109, 43.0f, true);
    record(7, plainMixed, u"X"_s, 0, 109, 12.0f);
    record(8, girls, u"F"_s, 13, 14, 0.0f);
    record(9, girls, u"F"_s, 13, 14, 11.5f); // a tag not asked for

    common::GridArray records;
    // Pointer 0 names no tag but still takes up a column: each row carries three marks, the middle
    // one 0.
    ASSERT_TRUE(reports::BuildRecordsList(meet, tags({7, 0, 8}), records, services()));
    EXPECT_EQ(describe(records), (QStringList{
                                     u"0-109 X %1 12 0 0"_s.arg(plainMixed),
                                     u"0-14 F %1 50.5 0 0"_s.arg(mixed),
                                     u"0-14 M %1 0 0 0"_s.arg(mixed),
                                     u"15-109 F %1 0 0 0"_s.arg(mixed),
                                     u"15-109 M %1 44.25 0 0"_s.arg(mixed),
                                     u"13-14 F %1 0 0 0"_s.arg(girls),
                                 }));
}

TEST_P(RecordsListTest, DivisionsByEventSearchTheDivision)
{
    settings().Meet_meettype = 2;
    services().divisions.append({4, u"JV"_s, u"Junior Varsity"_s});
    const qint64 jv = event(1, u"M"_s, false, 14, 15, 4);
    const qint64 none = event(2, u"M"_s, false, 14, 15, 0);
    record(7, jv, u"M"_s, 14, 15, 10.5f, false, u"JV "_s);
    // The same event and tag without a division. The event has division 4, JV, so 10.5 must be
    // found and not this 9.5; the event with division 0 takes the record with the blank division.
    record(7, jv, u"M"_s, 14, 15, 9.5f, false, u"   "_s);
    record(7, none, u"M"_s, 14, 15, 11.0f, false, u"   "_s);
    common::GridArray records;
    ASSERT_TRUE(reports::BuildRecordsList(meet, tags({7}), records, services()));
    EXPECT_EQ(describe(records), (QStringList{u"14-15 M %1 10.5"_s.arg(jv), u"14-15 M %1 11"_s.arg(none)}));
}

TEST_P(RecordsListTest, NoEventsLeaveTheArrayAlone)
{
    // The array already holds a value, which shows that a call returning false has neither cleared
    // nor resized it.
    common::GridArray records(1, 1, 0, 0);
    records.set(1, 0, u"kept"_s);
    EXPECT_FALSE(reports::BuildRecordsList(meet, tags({7}), records, services()));
    EXPECT_EQ(records.text(1, 0), u"kept"_s);
}

INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, RecordsListTest, ::testing::Values(true, false));

} // namespace
