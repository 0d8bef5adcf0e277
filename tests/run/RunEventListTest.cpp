/*
 * Checks how LoadSessionEventList turns events, sub-events and session items into grid rows, and
 * how the run screen's helpers find a row again, choose a layout and build the caption. Tests
 * write rows to the meet, call load() and compare columns of the returned list, whose data rows
 * count from 1. Session pointer 0 asks for all events, while another value follows that session's
 * schedule. The list is a snapshot, so a test that changes the meet has to load again.
 */
#include "RunTest.h"

#include "run/RunEventList.h"

using namespace velmora::run;
using namespace velmora::run::RunListColumn;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

class RunEventListTest : public RunTest {
protected:
    GridArray load(qint32 sessionPtr = 0, bool shortTitles = false)
    {
        GridArray list;
        LoadSessionEventList(meet(), sessionPtr, list, session.services(), shortTitles);
        return list;
    }
    // "P:Done F:Un-Seeded" for the rows of the list.
    static QString rounds(const GridArray& list)
    {
        QStringList parts;
        for (int r = list.firstRow(); r <= list.lastRow(); ++r)
            parts << list.text(r, Round) + QLatin1Char(':') + list.text(r, StatusWord) + QLatin1Char('/')
                         + list.text(r, RowStatus);
        return parts.join(QLatin1Char(' '));
    }
};

// One event to store, by number of rounds and status, and the text that rounds() should give for
// it.
struct StatusCase {
    int rounds;
    const char* status;
    const char* rows;
};

TEST_F(RunEventListTest, TheRoundsAnEventReachedAreListedWithTheirStatus)
{
    // The digits 1 and 2 mark that round as seeded, and A, B and C mean one, two or three rounds
    // are done. With three rounds, B gives P and S done, and the final follows as un-seeded
    // because it is next. A status of A on a single round lists nothing further, since no round is
    // left.
    const StatusCase cases[] = {
        {1, "U", "F:Un-Seeded/N"},
        {1, "1", "F:Seeded/S"},
        {1, "A", "F:Done/D"},
        {1, "S", "F:Scored/D"},
        {2, "U", "P:Un-Seeded/N"},
        {2, "1", "P:Seeded/S"},
        {2, "A", "P:Done/D F:Un-Seeded/N"},
        {2, "2", "P:Done/D F:Seeded/S"},
        {2, "S", "P:Done/D F:Scored/D"},
        {3, "2", "P:Done/D S:Seeded/S"},
        {3, "B", "P:Done/D S:Done/D F:Un-Seeded/N"},
        {4, "C", "P:Done/D Q:Done/D S:Done/D F:Un-Seeded/N"},
        {2, "", "P:Done/D F:Done/D"},
        {3, "X", "P:Done/D"},
    };
    for (const StatusCase& c : cases) {
        // Clears the event of the previous case, so the list holds rows of the current one alone.
        meet().execute(QStringLiteral("DELETE FROM Event"));
        const QString status = QString::fromLatin1(c.status);
        // An empty status is stored as null; with two rounds, both are then expected as done.
        addEvent({{"Event_rounds", c.rounds}, {"Event_stat", status.isEmpty() ? QVariant() : QVariant(status)}});
        EXPECT_EQ(rounds(load()), QString::fromLatin1(c.rows)) << c.rounds << " rounds, status " << c.status;
    }
}

TEST_F(RunEventListTest, RowsCarryTheirNumberKeyTitleLanesAndCounts)
{
    // Status 2 of two rounds lists both the prelim and the final, so this event fills rows 1 and 2
    // and event 12 starts at row 3. The lane counts and heat orders differ between the rounds,
    // which shows that each row reads its own round's fields.
    const qint32 five = addEvent({{"Event_no", 5}, {"Event_ltr", "A"}, {"Event_rounds", 2}, {"Event_stat", "2"},
                                  {"Num_prelanes", 8}, {"Num_finlanes", 6}, {"Preheat_order", "A"},
                                  {"Finheat_order", "B"}, {"Std_lanes", "7"}, {"Score_event", true}});
    addEvent({{"Event_no", 12}, {"Event_rounds", 2}, {"Event_stat", "1"}, {"Std_lanes", "8"}, {"Event_dist", 42195.0},
              {"Event_stroke", "J"}});
    const qint64 ann = addAthlete("Ames");
    addRow("Entry", {{"Event_ptr", five}, {"Ath_no", ann}, {"Fin_heat", 2}, {"Fin_lane", 4}, {"Pre_heat", 1}});

    const GridArray list = load();
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.text(1, SortKey), "00005A00P");
    // The key is the number in five digits, the event letter or a space, two sub-event digits and
    // a round letter. The final is written as T here although its Round column says F: T sorts
    // after P, while F would put the final ahead of its prelim.
    EXPECT_EQ(list.text(2, SortKey), "00005A00T");
    EXPECT_EQ(list.text(2, ShownNumber), "5A");
    EXPECT_EQ(list.text(2, Lanes), "6");
    EXPECT_EQ(list.text(2, HeatOrder), "B");
    EXPECT_EQ(list.text(1, Lanes), "8");
    EXPECT_EQ(list.text(1, HeatOrder), "A");
    EXPECT_EQ(list.text(2, LaneOrder), "G");
    EXPECT_EQ(list.text(2, EntryCount), "1");
    // A single entry placed in heat 2 gives 2 heats, so this is not a count of the distinct heats
    // in use.
    EXPECT_EQ(list.text(2, HeatCount), "2");
    EXPECT_TRUE(list.boolean(2, Scored));
    EXPECT_EQ(list.text(2, HeatsWord), "Heats");
    EXPECT_EQ(list.text(2, Title), "Men 100 Meter Dash");
    EXPECT_EQ(list.text(3, SortKey), "00012 00P");
    EXPECT_EQ(list.text(3, LaneOrder), "");
    // The distance column can differ from the stored one: 42195 is expected back as 50000.
    EXPECT_EQ(list.value(3, Distance).toInt(), 50000) << "a marathon";
    EXPECT_EQ(list.text(3, EntryCount), "0");
}

TEST_F(RunEventListTest, CombinedEventsAreListedThroughTheirSubEvents)
{
    const qint32 hept = addEvent({{"Event_no", 20}, {"Trk_Field", "M"}, {"Event_stroke", "2"}, {"Event_rounds", 1}});
    for (int i : {1, 2})
        addRow("Eventmulti", {{"Event_ptr", hept}, {"MultiEvent_no", i}, {"Event_stroke", i == 1 ? "A" : "M"},
                              {"Event_dist", i == 1 ? 100.0 : 0.0}, {"Trk_Field", i == 1 ? "T" : "F"},
                              {"Event_stat", "U"}, {"Num_finlanes", 8}, {"Std_lanes", "0"}});
    const GridArray list = load();
    // The parent event gets no row of its own; its two sub-events make the two rows.
    ASSERT_EQ(list.rowCount(), 2);
    const QString pointer = list.text(1, SubEventPtr);
    // The sub-event digits are the last two of its pointer, zero-filled: 7 becomes 07 and 123
    // becomes 23. The pointer is read from the list because the test does not set it.
    EXPECT_EQ(list.text(1, SortKey), QStringLiteral("00020 ") + pointer.rightJustified(2, '0').right(2) + QStringLiteral("T"));
    EXPECT_TRUE(list.text(1, Title).startsWith(QStringLiteral("Heptathlon: #1 "))) << list.text(1, Title).toStdString();
    EXPECT_EQ(list.text(1, IndRel), "I");
    EXPECT_EQ(list.text(1, LaneOrder), "A");
    EXPECT_EQ(list.text(2, TrkField), "F");
}

TEST_F(RunEventListTest, ASessionListsItsRoundsInScheduleOrderWithAlternateNumbers)
{
    const qint32 first = addEvent({{"Event_no", 1}, {"Event_rounds", 2}, {"Event_stat", "A"}});
    const qint32 second = addEvent({{"Event_no", 2}, {"Event_stat", "U"}});
    const qint32 gone = 999;
    const qint64 session1 = addRow("Session", {{"Sess_no", 1}, {"Sess_name", "Morning"}, {"Sess_day", 1}});
    // Event 2 is scheduled ahead of event 1, so sorting by number would give a different order
    // from the schedule.
    addRow("Sessitem", {{"Sess_ptr", session1}, {"Sess_order", 1}, {"Event_ptr", second}, {"Multi_ptr", 0}, {"Sess_rnd", "F"},
                        {"AltEvent_no", 104}});
    addRow("Sessitem", {{"Sess_ptr", session1}, {"Sess_order", 2}, {"Event_ptr", first}, {"Multi_ptr", 0}, {"Sess_rnd", "F"}});
    // Points to an event that does not exist; the item is expected to be left out, so three items
    // give two rows.
    addRow("Sessitem", {{"Sess_ptr", session1}, {"Sess_order", 3}, {"Event_ptr", gone}, {"Multi_ptr", 0}, {"Sess_rnd", "F"}});

    GridArray list = load(qint32(session1));
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.text(1, ShownNumber), "2") << "the setting is off";
    EXPECT_EQ(list.text(2, ShownNumber), "1");
    EXPECT_EQ(list.text(2, Round), "F") << "only the session's round";

    setMeet({{"showAlternate_EventNumbers", true}});
    list = load(qint32(session1));
    EXPECT_EQ(list.text(1, ShownNumber), "104");
    // In a session list the key ends without a round letter, unlike the keys in the list of all
    // events.
    EXPECT_EQ(list.text(1, SortKey), "00104 00");

    // All events: sorted by key, every reached round.
    list = load(0);
    // Event 1 now shows its prelim as well as its final. The alternate number still applies
    // without a session, and event 1, which has none, keeps its own.
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.text(1, SortKey), "00001 00P");
    EXPECT_EQ(list.text(3, ShownNumber), "104");
}

TEST_F(RunEventListTest, TheRoundBeingRunIsFoundAgainWhenRoundsAreAddedAboveIt)
{
    const qint32 dash = addEvent({{"Event_no", 1}, {"Event_rounds", 2}, {"Event_stat", "1"}});
    const qint32 jump = addEvent({{"Event_no", 2}, {"Event_stat", "1"}, {"Trk_Field", "F"}, {"Event_stroke", "M"}});
    const qint32 hept = addEvent({{"Event_no", 3}, {"Trk_Field", "M"}, {"Event_stroke", "2"}});
    // Both sub-events have the same stroke, distance and status, so the pointer is what tells them
    // apart in a key.
    for (int i : {1, 2})
        addRow("Eventmulti", {{"Event_ptr", hept}, {"MultiEvent_no", i}, {"Event_stroke", "A"}, {"Event_dist", 100.0},
                              {"Trk_Field", "T"}, {"Event_stat", "1"}});
    GridArray list = load();
    ASSERT_EQ(rounds(list), "P:Seeded/S F:Seeded/S F:Seeded/S F:Seeded/S");
    // The keys are taken before the list changes, as row numbers do not survive a reload: the jump
    // moves from row 2 to 3 and the second sub-event from 4 to 5.
    const EventRoundKey longJump = EventRoundKeyOf(list, 2);
    const EventRoundKey secondSub = EventRoundKeyOf(list, 4);
    EXPECT_EQ(longJump.eventPtr, jump);
    EXPECT_EQ(longJump.roundLetter, "F");
    EXPECT_EQ(EventRoundKeyOf(list, 5).eventPtr, 0) << "no row 5";

    // The prelims are done: the final is listed under them and every later row moves down.
    meet().execute(QStringLiteral("UPDATE Event SET Event_stat = 'A' WHERE Event_ptr = ?"), {dash});
    list = load();
    ASSERT_EQ(list.rowCount(), 5);
    EXPECT_EQ(FindEventRoundRow(list, longJump), 3);
    EXPECT_EQ(FindEventRoundRow(list, secondSub), 5) << "a sub-event by its own pointer";
    EXPECT_EQ(FindEventRoundRow(list, {dash, 0, "F"}), 2);
    // Rows count from 1, so 0 is free to mean not found, both for a round that is not listed and
    // for an empty key.
    EXPECT_EQ(FindEventRoundRow(list, {dash, 0, "S"}), 0);
    EXPECT_EQ(FindEventRoundRow(list, {}), 0);
}

TEST_F(RunEventListTest, NothingToListGivesThePlaceholderRow)
{
    GridArray list = load(0);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(1, Title), "No events this session");
    // An empty list still has one row, so the event pointer of 0 is what marks it, not the row
    // count.
    EXPECT_EQ(list.text(1, EventPtr), "0");
    EXPECT_EQ(list.text(1, Lanes), "8");
    const qint64 empty = addRow("Session", {{"Sess_no", 2}, {"Sess_name", "Empty"}});
    // Now an event exists but the session does not schedule it, so the placeholder must still
    // appear.
    addEvent({});
    list = load(qint32(empty));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(1, Title), "No events this session");
}

TEST(RunLayoutTest, HeightsAndCaptions)
{
    // Each limit belongs to the larger layout: 8000 is already Medium and 10000 already Large.
    EXPECT_EQ(RunLayoutForHeight(7999), RunLayout::Small);
    EXPECT_EQ(RunLayoutForHeight(8000), RunLayout::Medium);
    EXPECT_EQ(RunLayoutForHeight(9999), RunLayout::Medium);
    EXPECT_EQ(RunLayoutForHeight(10000), RunLayout::Large);

    // Fifty characters exceed the room in all three layouts, so each caption shows its cut: 34, 37
    // or 42 characters of the name, with the session part kept whole.
    const QString fifty = QString(50, QLatin1Char('N'));
    EXPECT_EQ(EventListCaption(fifty, "3", true, RunLayout::Small), QString(34, 'N') + " - (Session 3)");
    EXPECT_EQ(EventListCaption(fifty, "3", true, RunLayout::Medium), "EVENTS - " + QString(37, 'N') + " - (Session 3)");
    EXPECT_EQ(EventListCaption(fifty, "3", true, RunLayout::Large), "EVENT LIST - " + QString(42, 'N') + " - (Session 3)");
    EXPECT_EQ(EventListCaption("All Events", "", false, RunLayout::Large), "EVENT LIST - All Events - (Session not selected)");
    EXPECT_EQ(EventListCaption("All Events", "", false, RunLayout::Small), "All Events - (No Session)");
}

} // namespace
} // namespace velmora::test
