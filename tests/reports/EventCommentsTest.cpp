/*
 * Checks how the comment fields of an event or sub-event become rows of evtcomm. Each test stores
 * records in the meet database, calls AddEventCommentRow or WriteEventComments, and reads the
 * result back from the report database. The caller supplies a key, which lands in event_ptr, and a
 * running count to which a successful call adds its non-blank lines, so a test zeroes the count to
 * start afresh.
 */
#include "AnnotationTestSupport.h"

#include "reports/EventComments.h"

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class EventCommentsTest : public test::AnnotationTest {
protected:
    QStringList comments(const db::Row& row)
    {
        return {row.text(u"comment_1"_s), row.text(u"comment_2"_s), row.text(u"comment_3"_s),
                row.text(u"comment_4"_s)};
    }
};

TEST_P(EventCommentsTest, EventCommentLines)
{
    // The distinct ending shows that the tail survives: 9 characters of "Sponsor: " and 63 of
    // comment make 72, below the cut at 75.
    const QString long63 = QString(60, u'c') + u"end"_s;
    struct Case {
        const char* what;
        QVariantMap event;
        QStringList expected;
        int count;
    };
    const Case cases[] = {
        {"no comments", {}, {u" "_s, u" "_s, u" "_s, u" "_s}, 0},
        {"blank comments count as none",
         {{u"Comm_1"_s, u"   "_s}, {u"Comm_3"_s, u"  "_s}},
         {u" "_s, u" "_s, u" "_s, u" "_s},
         0},
        {"trimmed lines",
         {{u"Comm_1"_s, u"  Wind gauge on  "_s}, {u"Comm_2"_s, u" Line 2"_s}, {u"Comm_4"_s, u"Line 4 "_s}},
         {u"Wind gauge on"_s, u"Line 2"_s, u" "_s, u"Line 4"_s},
         3},
        {"sponsor before the first line",
         {{u"Comm_1"_s, u"Acme Shoes"_s}, {u"add_sponsor"_s, true}},
         {u"Sponsor: Acme Shoes"_s, u" "_s, u" "_s, u" "_s},
         1},
        {"sponsor never alone", {{u"add_sponsor"_s, true}, {u"Comm_2"_s, u"Two"_s}}, {u" "_s, u"Two"_s, u" "_s, u" "_s}, 1},
        {"sponsor and a full line", {{u"Comm_1"_s, long63}, {u"add_sponsor"_s, true}},
         {u"Sponsor: "_s + long63, u" "_s, u" "_s, u" "_s}, 1},
    };
    qint64 key = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 event = add(u"Event"_s, c.event);
        int count = 0;
        // Before :: the name reports is the namespace; as an argument it is the fixture's
        // database. The cases share one table, so each takes a new key, 101 to 106, and selects
        // its own row by it.
        ASSERT_TRUE(reports::AddEventCommentRow(meet, reports, event, count, ++key, labels, prompt()));
        EXPECT_EQ(count, c.count);
        const auto rows = reports.select(u"SELECT * FROM evtcomm WHERE event_ptr = ?"_s, {key});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(comments(rows.front()), c.expected);
    }
    EXPECT_EQ((u"Sponsor: "_s + long63).size(), 72);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_P(EventCommentsTest, SponsorLabelOfTheMainLanguageAndTheSeventyFiveCharacterCut)
{
    // The label is trimmed before the colon is added: 12 + 2 + 63 = 77 characters, so the cut
    // drops the last two.
    labels.set({{u"l_Sponsor"_s, u" Patrocinador "_s}}, {});
    const QString comment = QString(63, u'x');
    const qint64 event = add(u"Event"_s, {{u"Comm_1"_s, comment}, {u"add_sponsor"_s, true}});
    int count = 0;
    ASSERT_TRUE(reports::AddEventCommentRow(meet, reports, event, count, 1, labels, prompt()));
    const QString expected = (u"Patrocinador: "_s + comment).left(75);
    EXPECT_EQ(reports.selectFirst(u"SELECT comment_1 FROM evtcomm"_s)->text(u"comment_1"_s), expected);
    EXPECT_EQ(expected.size(), 75);
}

TEST_P(EventCommentsTest, SubEventsAndEventsNotFound)
{
    const qint64 event = add(u"Event"_s, {{u"Comm_1"_s, u"Decathlon"_s}, {u"Comm_3"_s, u"Three"_s}});
    // The sponsor flag is on the sub-event alone, so "Day one" gets the prefix and "Decathlon"
    // does not.
    const qint64 sub = add(u"Eventmulti"_s, {{u"Event_ptr"_s, event},
                                            {u"Comm_1"_s, u"Day one"_s},
                                            {u"Comm_2"_s, u"Hand timing"_s},
                                            {u"add_sponsor"_s, true}});
    int count = 0;
    ASSERT_TRUE(reports::WriteEventComments(meet, reports, event, count, 7, sub, labels, prompt()));
    // The count is not reset between the calls: two lines from the sub-event, then two from the
    // event.
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(reports::WriteEventComments(meet, reports, event, count, 7, 0, labels, prompt())); // the event itself
    EXPECT_EQ(count, 4);

    const auto rows = reportRows(u"evtcomm"_s);
    ASSERT_EQ(rows.size(), 2u); // one key may carry several rows
    EXPECT_EQ(comments(rows.at(0)), (QStringList{u"Sponsor: Day one"_s, u"Hand timing"_s, u" "_s, u" "_s}));
    EXPECT_EQ(comments(rows.at(1)), (QStringList{u"Decathlon"_s, u" "_s, u"Three"_s, u" "_s}));

    count = 0;
    // A missing event or sub-event returns false and leaves the count, the table and the prompt
    // untouched.
    EXPECT_FALSE(reports::AddEventCommentRow(meet, reports, 99999, count, 8, labels, prompt()));
    EXPECT_FALSE(reports::WriteEventComments(meet, reports, event, count, 8, 99999, labels, prompt()));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(reportRows(u"evtcomm"_s).size(), 2u);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// No expected text holds a decimal number, so both settings must give identical rows.
INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, EventCommentsTest, ::testing::Values(true, false));

} // namespace
