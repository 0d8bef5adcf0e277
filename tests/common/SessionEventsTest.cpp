// Start times in 12- and 24-hour form, and the event rounds of sessions read from a real
// meet database.
#include "CommonMeetTest.h"

#include "common/SessionEvents.h"

using namespace velmora::common;
using namespace velmora::common::SessionEventColumn;

namespace velmora::test {
namespace {

TEST_F(CommonTest, FormatStartTime)
{
    struct Case {
        bool military;
        const char* time;
        const char* amPm;
        bool keepZero;
        const char* expected;
    };
    const Case cases[] = {
        {false, "09:30", "AM", false, "9:30 AM"},
        {false, "01:05", "PM", false, "1:05 PM"},
        {false, "01:05", "PM", true, "01:05 PM"},
        {false, "12:15", "PM", false, "12:15 PM"},
        {false, "12:15", "AM", false, "12:15 AM"},
        {false, "10:00", "", false, "10:00   "},
        {false, "", "AM", false, " "},
        {false, "     ", "PM", true, " "},
        {true, "09:30", "PM", false, "21:30"},
        {true, "01:05", "PM", false, "13:05"},
        {true, "09:30", "AM", false, "09:30"},
        {true, "09:30", "AM", true, "09:30"},
        {true, "12:15", "PM", false, "12:15"},
        {true, "12:15", "AM", false, "00:15"}, // a quarter past midnight
        {true, "12:00", "AM", false, "00:00"},
        {true, "13:45", "PM", false, "13:45"},
        {true, "", "PM", false, " "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatStartTime(c.time, c.amPm, c.keepZero, c.military), QString::fromLatin1(c.expected))
            << c.military << " " << c.time << " " << c.amPm;
    }
}

class SessionEventsTest : public CommonMeetTest {
protected:
    void SetUp() override
    {
        CommonMeetTest::SetUp();
        settings().Meet_start = QDate(2024, 5, 10);
        morning = addSession(1, 1);
        afternoon = addSession(2, 1);
        secondDay = addSession(3, 2);
        empty = addSession(4, 2);
        thirdDay = addSession(5, 3);
        addItem(morning, 11, "P", "09:30", "AM", {{"Timed_finalheats", 2}, {"AltEvent_no", 101}, {"AltEvent_ltr", "B"}});
        addItem(morning, 12, "F", "10:05", "AM");
        addItem(afternoon, 13, QVariant(), "01:00", "PM");
        addItem(secondDay, 14, "S", "12:15", "PM");
        addItem(thirdDay, 15, "F", "", "");
    }

    qint64 addSession(int number, int day)
    {
        return addRow("Session", {{"Sess_no", number}, {"Sess_day", day}, {"Sess_name", QString("Session %1").arg(number)}});
    }
    void addItem(qint64 session, qint64 eventPtr, const QVariant& round, const QString& start, const QString& amPm,
                 QVariantMap more = {})
    {
        more.insert("Sess_ptr", session);
        more.insert("Event_ptr", eventPtr);
        more.insert("Sess_rnd", round);
        more.insert("Start_time", start.isEmpty() ? QVariant() : QVariant(start));
        more.insert("am_pm", amPm.isEmpty() ? QVariant() : QVariant(amPm));
        addRow("Sessitem", more);
    }
    QStringList events(const SessionEventList& list)
    {
        QStringList out;
        for (int r = list.firstRow(); r <= list.lastRow(); ++r)
            out << list.text(r, EventPtr);
        return out;
    }

    qint64 morning = 0, afternoon = 0, secondDay = 0, empty = 0, thirdDay = 0;
};

TEST_F(SessionEventsTest, SessionsAndDaysChooseTheItems)
{
    struct Case {
        qint64* session; // nullptr: every session
        int day;
        QStringList expected;
    };
    const Case cases[] = {
        {nullptr, 0, {"11", "12", "13", "14", "15"}},
        {nullptr, 1, {"11", "12", "13"}},
        {nullptr, 2, {"14"}},
        {&morning, 0, {"11", "12"}},
        {&morning, 2, {"0"}},    // the session is not on that day
        {&empty, 0, {"0"}},      // a session without items
        {nullptr, 4, {"0"}},
    };
    for (const Case& c : cases) {
        SessionEventList list(1, 3, 0, 2); // whatever it held before is replaced
        EXPECT_TRUE(GetSessionEvents(meet(), list, c.session ? qint32(*c.session) : 0, c.day, settings()));
        EXPECT_EQ(events(list), c.expected) << (c.session ? *c.session : 0) << " day " << c.day;
        EXPECT_EQ(list.firstColumn(), 0);
        EXPECT_EQ(list.lastColumn(), 8);
    }
    SessionEventList list;
    GetSessionEvents(meet(), list, -1, -1, settings());
    EXPECT_EQ(list.rowCount(), 5);
}

TEST_F(SessionEventsTest, EachItemFillsItsRow)
{
    SessionEventList list;
    ASSERT_TRUE(GetSessionEvents(meet(), list, 0, 0, settings()));
    EXPECT_EQ(list.text(1, Round), "P");
    EXPECT_EQ(list.text(1, TimedFinalHeats), "2");
    EXPECT_EQ(list.text(1, Mark), "0");
    EXPECT_EQ(list.value(1, Date).toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(list.text(1, StartTime), "9:30 AM");
    EXPECT_EQ(list.text(1, AltEventNo), "101");
    EXPECT_EQ(list.text(1, AltEventLetter), "B");
    EXPECT_EQ(list.value(1, Day).toInt(), 1);

    EXPECT_EQ(list.text(2, StartTime), "10:05 AM");
    EXPECT_EQ(list.text(2, AltEventNo), "");
    EXPECT_EQ(list.text(2, AltEventLetter), " ");
    EXPECT_EQ(list.text(2, TimedFinalHeats), "");

    EXPECT_EQ(list.text(3, Round), ""); // a Null round
    EXPECT_EQ(list.text(3, StartTime), "1:00 PM");

    EXPECT_EQ(list.value(4, Date).toDate(), QDate(2024, 5, 11));
    EXPECT_EQ(list.value(5, Date).toDate(), QDate(2024, 5, 12));
    EXPECT_EQ(list.value(5, Day).toInt(), 3);
    EXPECT_EQ(list.text(5, StartTime), " "); // no start time

    settings().military_time = true;
    GetSessionEvents(meet(), list, 0, 0, settings());
    EXPECT_EQ(list.text(3, StartTime), "13:00");
    EXPECT_EQ(list.text(4, StartTime), "12:15");
}

TEST_F(SessionEventsTest, NoItemsGiveTheOneRowList)
{
    meet().execute("DELETE FROM Sessitem");
    SessionEventList list;
    EXPECT_TRUE(GetSessionEvents(meet(), list, 0, 0, settings()));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.firstRow(), 1);
    EXPECT_EQ(list.text(1, EventPtr), "0");
    for (int c = Round; c <= Day; ++c)
        EXPECT_FALSE(list.value(1, c).isValid()) << c;
}

TEST_F(SessionEventsTest, ADatabaseErrorGivesFalse)
{
    meet().dropTable("Sessitem");
    SessionEventList list;
    EXPECT_FALSE(GetSessionEvents(meet(), list, 0, 0, settings()));
    EXPECT_EQ(events(list), QStringList{"0"});
}

} // namespace
} // namespace velmora::test
