/*
 * Checks how the comment lines and the sponsor flag of an event are stored and read back. Type "E"
 * addresses a row of Event with four lines, type "M" a row of Eventmulti with two, each by the
 * row's own key. The cases save through SaveEventComments, then compare ReadEventComments, and for
 * type "E" also the raw columns, with the expected text.
 */
#include "SetupTest.h"

#include "setup/EventComments.h"

using namespace velmora;
using namespace velmora::setup;

namespace {

class EventCommentRowsTest : public test::SetupTest {
protected:
    // Dereferences the result of selectFirst at once, so ptr must name an event that exists.
    db::Row eventRow(qint64 ptr) { return *meet().selectFirst("SELECT * FROM Event WHERE Event_ptr = ?", {ptr}); }
    qint64 addSubEvent(qint64 eventPtr)
    {
        return addRow("Eventmulti", {{"MultiEvent_no", 1}, {"Event_ptr", eventPtr}, {"Event_stroke", "A"},
                                     {"Comm_1", "old one"}, {"Comm_2", "old two"}, {"add_sponsor", true}});
    }
};

TEST_F(EventCommentRowsTest, EventLinesAreTrimmedAndBlankLinesStoredAsOneBlank)
{
    // Locked_by and Event_stat play no part in comments; they are filled so the end of the test
    // can show that a save leaves them alone.
    const qint64 ptr = addEvent({{"Comm_1", "before"}, {"Locked_by", "FINISH-PC"}, {"Event_stat", "S"}});
    const struct {
        QStringList typed;
        QStringList stored;
    } cases[] = {
        {{"", "", "", ""}, {" ", " ", " ", " "}},
        {{"  Wind gauge on  ", "   ", "Qualifying: top 3", " x"}, {"Wind gauge on", " ", "Qualifying: top 3", "x"}},
        {{QString(63, 'w'), "two", "", "four"}, {QString(63, 'w'), "two", " ", "four"}},
    };
    // The cases share one row, so each save must also replace what the case before it stored.
    for (const auto& c : cases) {
        SaveEventComments(meet(), "E", ptr, {c.typed, true});
        const db::Row row = eventRow(ptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(row.text(QStringLiteral("Comm_%1").arg(i + 1)), c.stored.at(i)) << i;
        EXPECT_TRUE(row.toBool("add_sponsor"));
        EXPECT_EQ(ReadEventComments(meet(), "E", ptr).lines, c.stored);
    }
    SaveEventComments(meet(), "E", ptr, {{"a", "b", "c", "d"}, false});
    EXPECT_FALSE(eventRow(ptr).toBool("add_sponsor"));
    // Nothing else of the row is touched.
    EXPECT_EQ(eventRow(ptr).text("Locked_by"), "FINISH-PC");
    EXPECT_EQ(eventRow(ptr).text("Event_stat"), "S");
}

TEST_F(EventCommentRowsTest, SubEventKeepsTwoLinesOnItsOwnRow)
{
    const qint64 eventPtr = addEvent({{"Event_stroke", "1"}, {"Trk_Field", "M"}, {"Comm_1", "decathlon"}});
    const qint64 mult = addSubEvent(eventPtr);
    EXPECT_EQ(CommentLineCount("M"), 2);
    EventCommentLines read = ReadEventComments(meet(), "M", mult);
    EXPECT_EQ(read.lines, (QStringList{"old one", "old two"}));
    EXPECT_TRUE(read.addSponsor);

    // Lines past the second are never written, even when the caller hands them.
    SaveEventComments(meet(), "M", mult, {{" Day 1 ", "", "three", "four"}, false});
    // " Day 1 " is trimmed and "" becomes one blank, as for an event.
    read = ReadEventComments(meet(), "M", mult);
    EXPECT_EQ(read.lines, (QStringList{"Day 1", " "}));
    EXPECT_FALSE(read.addSponsor);
    EXPECT_EQ(eventRow(eventPtr).text("Comm_1"), "decathlon");
}

TEST_F(EventCommentRowsTest, NullFieldsReadEmptyAndAMissingRowIsAnError)
{
    const qint64 ptr = addEvent({});
    const EventCommentLines read = ReadEventComments(meet(), "E", ptr);
    // A null column reads as "", while a line saved blank reads as " ", so the reader neither
    // trims nor pads.
    EXPECT_EQ(read.lines, (QStringList{"", "", "", ""}));
    EXPECT_FALSE(read.addSponsor);
    for (const QString& type : {QStringLiteral("E"), QStringLiteral("M")}) {
        try {
            // A save must fail on a missing row rather than pass silently with nothing updated.
            SaveEventComments(meet(), type, 9999, {{"x", "y", "z", "w"}, false});
            ADD_FAILURE() << "saved into a missing row";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::err::NoCurrentRecord);
        }
        EXPECT_THROW(ReadEventComments(meet(), type, 9999), db::Error);
    }
}

} // namespace
