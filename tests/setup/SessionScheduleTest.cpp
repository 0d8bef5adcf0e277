/*
 * Checks the scheduling of event rounds into sessions. BuildSessionRoundList makes the list of
 * rounds with a scheduled flag for each, and the functions that add, move, edit or remove work on
 * the Sessitem table, where a row ties a round to a session and an order. The list is a snapshot
 * that does not follow later changes to the table by itself, while the check before an add reads
 * the table. Within a session the orders run from 1 without gaps, and adding, moving and removing
 * lines must keep them so.
 */
#include "SetupTest.h"

#include "setup/SessionSchedule.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::setup;
namespace RC = SessionRoundColumn;
namespace SC = SessionScheduleColumn;

namespace {

class SessionScheduleTest : public test::SetupTest {
protected:
    qint64 addSession(int number, int start = 46800)
    {
        return addRow(QStringLiteral("Session"), {{"Sess_no", number},
                                                  {"Sess_ltr", " "},
                                                  {"Sess_name", QStringLiteral("Session %1").arg(number)},
                                                  {"Sess_day", 1},
                                                  {"Sess_starttime", start},
                                                  {"Sess_entrymax", 3}});
    }
    // Writes the row directly, past the checks of AddRoundToSession, so tests can set up gaps in
    // the order or items whose event does not exist. A multPtr of 0 means the item is not a
    // sub-event; a finalHeats of 0 means it has no heat count.
    void addItem(qint64 session, int order, qint64 eventPtr, const QString& round, qint64 multPtr = 0, int finalHeats = 0)
    {
        addRow(QStringLiteral("Sessitem"), {{"Sess_order", order},
                                            {"Sess_ptr", session},
                                            {"Event_ptr", eventPtr},
                                            {"Multi_ptr", multPtr},
                                            {"Sess_rnd", round},
                                            {"Rept_type", "H"},
                                            {"Start_time", "01:00"},
                                            {"am_pm", "PM"},
                                            {"Timed_finalheats", finalHeats}});
    }
    // Returns the key of the event, not those of its sub-events; a test that needs one reads it
    // from the MultPtr column after build(). With subEvents 0 the event exists but has nothing to
    // schedule.
    qint64 addCombined(int number, const QString& code, int subEvents)
    {
        const qint64 ptr = addEvent({{"Event_no", number}, {"Trk_Field", "M"}, {"Event_stroke", code}});
        for (int n = 1; n <= subEvents; ++n) {
            addRow(QStringLiteral("Eventmulti"), {{"MultiEvent_no", n},
                                                  {"Event_ptr", ptr},
                                                  {"Event_dist", 100.0f},
                                                  {"Event_stroke", "A"},
                                                  {"Res_Meas", "M"},
                                                  {"Trk_Field", "T"},
                                                  {"Event_stat", "U"}});
        }
        return ptr;
    }
    QStringList column(const common::GridArray& array, int c)
    {
        QStringList cells;
        for (int r = array.firstRow(); r <= array.lastRow(); ++r)
            cells << array.text(r, c);
        return cells;
    }
    // Reads event and order from the table, not from the schedule grid, so a change that only
    // reached the grid shows up as a failure.
    QStringList orders(qint64 session)
    {
        QStringList out;
        for (const db::Row& r : meet().select(
                 QStringLiteral("SELECT Event_ptr, Sess_order FROM Sessitem WHERE Sess_ptr = ? ORDER BY Sess_order"), {session}))
            out << QStringLiteral("%1:%2").arg(r.toLong("Event_ptr")).arg(r.toLong("Sess_order"));
        return out;
    }
    // Gives the first matching row, which for a combined event is its first sub-event, since they
    // share number and round. 0 means not found, as list rows start at 1.
    int roundRow(const QString& number, const QString& round)
    {
        for (int r = rounds.firstRow(); r <= rounds.lastRow(); ++r)
            if (rounds.text(r, RC::EventNo) == number && rounds.text(r, RC::Round) == round)
                return r;
        return 0;
    }
    void build() { BuildSessionRoundList(meet(), rounds, services()); }
    common::GridArray rounds;
    common::GridArray schedule;
};

TEST_F(SessionScheduleTest, AMeetWithoutRoundsListsThePlaceholder)
{
    build();
    // An empty meet still gives one row, so callers have to ask IsPlaceholderRound and not the row
    // count.
    EXPECT_EQ(column(rounds, RC::Title), QStringList{"No events set-up"});
    EXPECT_TRUE(IsPlaceholderRound(rounds, 1));
    // Combined events without sub-events give no round either.
    addCombined(30, "2", 0);
    build();
    EXPECT_EQ(rounds.rowCount(), 1);
    EXPECT_TRUE(IsPlaceholderRound(rounds, 1));
}

TEST_F(SessionScheduleTest, RoundsStandInEventAndRoundOrder)
{
    // The events are added unsorted: the list must order them by number, then by letter with none
    // first, then by round.
    addEvent({{"Event_no", 5}, {"Event_ltr", "B"}});
    addEvent({{"Event_no", 5}, {"Event_rounds", 3}});
    addEvent({{"Event_no", 5}, {"Event_ltr", "A"}});
    addEvent({{"Event_no", 1000}});
    addEvent({{"Event_no", 999}, {"Event_rounds", 4}});
    addEvent({{"Event_no", 101}});
    addEvent({{"Event_no", 100}, {"Event_rounds", 9}}); // no such number of rounds: its final alone
    addCombined(30, "2", 10);
    build();
    QStringList shown;
    for (int r = 1; r <= rounds.lastRow(); ++r)
        shown << rounds.text(r, RC::EventNo) + rounds.text(r, RC::Round);
    // Event_rounds sets which rounds are listed: 3 gives P, S, F, 4 gives P, Q, S, F, and 9 falls
    // back to F. The ten 30F rows are the sub-events of one combined event, at rows 6 to 15.
    EXPECT_EQ(shown, (QStringList{"5P", "5S", "5F", "5AF", "5BF", "30F", "30F", "30F", "30F", "30F", "30F", "30F",
                                  "30F", "30F", "30F", "100F", "101F", "999P", "999Q", "999S", "999F", "1000F"}));
    // Padding the number to five digits makes text order agree with number order: 00999 sorts
    // before 01000, while a plain 1000 would sort before 999.
    EXPECT_EQ(rounds.text(1, RC::SortKey), "00005 001");
    EXPECT_EQ(rounds.text(1, RC::Rounds), "3");
    EXPECT_EQ(rounds.text(roundRow("100", "F"), RC::Rounds), "1");
    // Sub-events in number order, 10 after 9, titled by the combined event's kind.
    EXPECT_TRUE(rounds.text(6, RC::Title).startsWith("Hept: #1 ")) << rounds.text(6, RC::Title).toStdString();
    EXPECT_TRUE(rounds.text(14, RC::Title).startsWith("Hept: #9 "));
    EXPECT_TRUE(rounds.text(15, RC::Title).startsWith("Hept: #10 "));
    EXPECT_NE(rounds.text(15, RC::MultPtr), "0");
    EXPECT_EQ(rounds.text(15, RC::Rounds), "1");
    EXPECT_EQ(rounds.text(1, RC::Title), rounds.text(3, RC::Title));
}

TEST_F(SessionScheduleTest, ScheduledFlagsFollowTheItems)
{
    const qint64 twoRounds = addEvent({{"Event_no", 1}, {"Event_rounds", 2}});
    const qint64 oneRound = addEvent({{"Event_no", 2}});
    const qint64 combined = addCombined(3, "5", 2);
    const qint64 session = addSession(1);
    // A prelim counts whatever its item's sub-event pointer; a final only with pointer 0.
    addItem(session, 1, twoRounds, "P", 77);
    addItem(session, 2, oneRound, "F", 5);
    build();
    // The sub-event's key is taken from the list, so the list is built once before the item can be
    // added and again afterwards to set its flag.
    const qint64 firstSub = rounds.text(roundRow("3", "F"), RC::MultPtr).toLongLong();
    addItem(session, 3, combined, "F", firstSub);
    build();
    QStringList flags;
    for (int r = 1; r <= rounds.lastRow(); ++r)
        flags << rounds.text(r, RC::EventNo) + rounds.text(r, RC::Round) + rounds.text(r, RC::Scheduled);
    // 3FY and 3FN are the two sub-events: an item marks the one it points to, not the whole
    // combined event.
    EXPECT_EQ(flags, (QStringList{"1PY", "1FN", "2FN", "3FY", "3FN"}));
}

TEST_F(SessionScheduleTest, LoadingRenumbersAndNamesTheLines)
{
    const qint64 a = addEvent({{"Event_no", 1}});
    const qint64 b = addEvent({{"Event_no", 2}});
    const qint64 session = addSession(1);
    addItem(session, 9, a, "F");
    addItem(session, 2, b, "F", 0, 3);
    addItem(session, 5, 4242, "F"); // its event is gone
    build();
    // Loading writes as well: orders 2, 5 and 9 become 1, 2 and 3 in the table, in the same
    // sequence. An item whose event no longer exists keeps its line, with event number 0 and a
    // notice as its title.
    LoadSessionSchedule(meet(), session, rounds, schedule, false);
    EXPECT_EQ(orders(session), (QStringList{QString("%1:1").arg(b), "4242:2", QString("%1:3").arg(a)}));
    EXPECT_EQ(column(schedule, SC::Order), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(schedule, SC::EventNo), (QStringList{"2", "0", "1"}));
    EXPECT_EQ(schedule.text(2, SC::Title), "Event and Round has been deleted");
    // The heat count is appended to the round, so F with 3 heats reads F3; a count of 0 adds
    // nothing.
    EXPECT_EQ(column(schedule, SC::RoundShown), (QStringList{"F3", "F", "F"}));
    EXPECT_EQ(schedule.text(1, SC::AltEventNo), " ");

    // With no items to show, the grid still gets one filler line with order 0, so ScheduleIsEmpty
    // is the test to use and not the row count.
    LoadSessionSchedule(meet(), 0, rounds, schedule, false);
    EXPECT_TRUE(ScheduleIsEmpty(schedule));
    EXPECT_EQ(schedule.text(1, SC::Title), "Nothing set-up for session");
    EXPECT_EQ(schedule.text(1, SC::Start), "01:00");
    EXPECT_EQ(schedule.text(1, SC::AmPm), "PM");
    EXPECT_EQ(schedule.text(1, SC::Order), "0");
}

TEST_F(SessionScheduleTest, MovingALineShiftsTheOthers)
{
    const qint64 session = addSession(1);
    for (int n = 1; n <= 5; ++n)
        addItem(session, n, 100 + n, "F");
    struct Case {
        int from, to;
        QStringList events; // event pointers in order afterwards
    };
    const Case cases[] = {
        {5, 2, {"101", "105", "102", "103", "104"}},
        {2, 5, {"101", "102", "103", "104", "105"}},
        {2, 9, {"101", "103", "104", "105", "102"}}, // past the end: to the end
        {3, 3, {"101", "103", "104", "105", "102"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(MoveScheduleLine(meet(), session, c.from, c.to));
        QStringList events;
        for (const QString& o : orders(session))
            events << o.section(':', 0, 0);
        EXPECT_EQ(events, c.events) << c.from << " to " << c.to;
        EXPECT_EQ(orders(session).last().section(':', 1), "5");
    }
    EXPECT_FALSE(MoveScheduleLine(meet(), session, 7, 1));
}

TEST(ScheduleStartTimeTest, ReadsTheClockOfTheMeet)
{
    struct Case {
        const char* text;
        bool military;
        bool valid;
        int hours, minutes;
    };
    // Three digits are one hour digit and two minute digits, so 920 is 9:20. Two or five digits
    // are refused, while six are read by their first four: 123456 is 12:34. Without the 24-hour
    // clock 1845 is invalid, and 2400 is invalid even with it.
    const Case cases[] = {
        {"920", false, true, 9, 20},   {"345", false, true, 3, 45},  {"09:20", false, true, 9, 20},
        {"12", false, false, 0, 0},    {"1:2:3", false, false, 0, 0}, {"12345", false, false, 0, 0},
        {"123456", false, true, 12, 34}, {"1845", false, false, 18, 45}, {"1260", false, false, 12, 60},
        {"1845", true, true, 18, 45},  {"2400", true, false, 24, 0}, {"0030", true, true, 0, 30},
    };
    for (const Case& c : cases) {
        const ScheduleStartTime t = ReadScheduleStartTime(QString::fromLatin1(c.text), c.military);
        EXPECT_EQ(t.valid, c.valid) << c.text;
        if (t.valid) {
            EXPECT_EQ(t.hours * 100 + t.minutes, c.hours * 100 + c.minutes) << c.text;
        }
    }
}

TEST(ScheduleKeysTest, ColumnsTakeOnlyTheirCharacters)
{
    // A key comes back in upper case, or as a null QChar when the column does not take it.
    // Backspace has to pass in the time column too, or a typed time could not be corrected.
    EXPECT_EQ(FilterScheduleKey(SC::Report, 'h'), QChar('H'));
    EXPECT_EQ(FilterScheduleKey(SC::Report, 'x'), QChar());
    EXPECT_EQ(FilterScheduleKey(SC::AmPm, 'm'), QChar('M'));
    EXPECT_EQ(FilterScheduleKey(SC::AmPm, 'Q'), QChar());
    EXPECT_EQ(FilterScheduleKey(SC::Order, '7'), QChar('7'));
    EXPECT_EQ(FilterScheduleKey(SC::Order, 'a'), QChar());
    EXPECT_EQ(FilterScheduleKey(SC::Start, ':'), QChar(':'));
    EXPECT_EQ(FilterScheduleKey(SC::Start, '.'), QChar());
    EXPECT_EQ(FilterScheduleKey(SC::Start, '\b'), QChar('\b'));
    EXPECT_EQ(FilterScheduleKey(SC::AltEventNo, 'a'), QChar('A'));
    EXPECT_EQ(FilterScheduleKey(SC::RoundShown, 'f'), QChar('F'));
}

TEST_F(SessionScheduleTest, CellEditsAreCheckedAndStored)
{
    const qint64 event = addEvent({{"Event_no", 1}});
    const qint64 session = addSession(1);
    addItem(session, 1, event, "F", 0, 2);
    build();
    struct Case {
        int column;
        const char* typed;
        bool military;
        bool accepted;
        const char* shown;   // accepted: the cell; refused: the message's start
        const char* stored;  // the item's fields afterwards
    };
    // The cases share one item, so each stored text builds on the one before, and a refused entry
    // must leave it as it was. The 24-hour clock changes what is shown, not how it is kept: 1845
    // shows as 18:45 but is stored as 06:45 and PM, 0030 as 00:30 and AM.
    const Case cases[] = {
        {SC::AltEventNo, "12A", false, true, "12A", "12|A|H|01:00|PM|2"},
        {SC::AltEventNo, "0012", false, true, "12", "12| |H|01:00|PM|2"},
        {SC::AltEventNo, "0", false, false, "Alternate Event number range", "12| |H|01:00|PM|2"},
        {SC::AltEventNo, "10000", false, false, "Alternate Event number range", "12| |H|01:00|PM|2"},
        {SC::AltEventNo, "1A2", false, false, "Invalid Alternate Event Number !", "12| |H|01:00|PM|2"},
        {SC::AltEventNo, "   ", false, false, "Invalid Alternate Event Number !", "12| |H|01:00|PM|2"},
        {SC::Report, "P", false, true, "P", "12| |P|01:00|PM|2"},
        {SC::Report, "  ", false, true, "H", "12| |H|01:00|PM|2"},
        {SC::Start, "920", false, true, "09:20", "12| |H|09:20|PM|2"},
        {SC::Start, "1845", false, false, "Invlaid time.", "12| |H|09:20|PM|2"},
        {SC::Start, "1845", true, true, "18:45", "12| |H|06:45|PM|2"},
        {SC::Start, "0030", true, true, "00:30", "12| |H|00:30|AM|2"},
        {SC::Start, "1200", true, true, "12:00", "12| |H|12:00|PM|2"},
        {SC::Start, "2400", true, false, "Invlaid military time.", "12| |H|12:00|PM|2"},
        {SC::AmPm, "a", false, true, "AM", "12| |H|12:00|AM|2"},
        {SC::AmPm, "M", false, false, "Please enter PM, AM, P, or A.", "12| |H|12:00|AM|2"},
        // A split final's heat count is kept as the split's count.
        {SC::RoundShown, "F3", false, true, "F3", "12| |H|12:00|AM|3"},
        {SC::RoundShown, "3", false, false, "First character must remain F", "12| |H|12:00|AM|3"},
        {SC::RoundShown, "F", false, false, "Please enter F followed", "12| |H|12:00|AM|3"},
        {SC::RoundShown, "F21", false, false, "Please enter F followed", "12| |H|12:00|AM|3"},
        {SC::Order, "", false, false, "", "12| |H|12:00|AM|3"},
    };
    for (const Case& c : cases) {
        // Loaded again for each case because the clock flag decides how the cell, and with it the
        // old text passed below, is shown.
        LoadSessionSchedule(meet(), session, rounds, schedule, c.military);
        const ScheduleCellResult r = AcceptScheduleCell(meet(), schedule, 1, c.column, QString::fromLatin1(c.typed),
                                                        schedule.text(1, c.column), c.military);
        EXPECT_EQ(r.accepted, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(r.shown, QString::fromLatin1(c.shown)) << c.typed;
        } else {
            EXPECT_EQ(r.message.left(int(qstrlen(c.shown))), QString::fromLatin1(c.shown)) << c.typed;
        }
        const db::Row item = *meet().selectFirst(QStringLiteral("SELECT * FROM Sessitem"));
        const QString stored = QStringList{item.text("AltEvent_no"), item.text("AltEvent_ltr"), item.text("Rept_type"),
                                           item.text("Start_time"), item.text("am_pm"), item.text("Timed_finalheats")}
                                   .join('|');
        EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.typed;
    }
}

TEST_F(SessionScheduleTest, AnOrderCellMovesTheLine)
{
    const qint64 session = addSession(1);
    for (int n = 1; n <= 4; ++n)
        addItem(session, n, 100 + n, "F");
    build();
    LoadSessionSchedule(meet(), session, rounds, schedule, false);
    ScheduleCellResult r = AcceptScheduleCell(meet(), schedule, 1, SC::Order, "3", "1", false);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.followUp, ScheduleFollowUp::Reload);
    EXPECT_EQ(orders(session), (QStringList{"102:1", "103:2", "101:3", "104:4"}));
    r = AcceptScheduleCell(meet(), schedule, 1, SC::Order, "1000", "1", false);
    EXPECT_EQ(r.message, "Order must be a number from 1 to 999 !");
    EXPECT_EQ(r.followUp, ScheduleFollowUp::Reopen);
    // Zero is refused without a message, unlike 1000 above; neither touches the stored orders.
    r = AcceptScheduleCell(meet(), schedule, 1, SC::Order, "0", "1", false);
    EXPECT_FALSE(r.accepted);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(orders(session), (QStringList{"102:1", "103:2", "101:3", "104:4"}));
}

TEST_F(SessionScheduleTest, RoundsGoIntoOneSessionSaveASplitFinal)
{
    const qint64 twoRounds = addEvent({{"Event_no", 1}, {"Event_rounds", 2}});
    const qint64 oneRound = addEvent({{"Event_no", 2}});
    addCombined(3, "5", 1);
    const qint64 s1 = addSession(1), s2 = addSession(2), s3 = addSession(3);
    addItem(s1, 1, twoRounds, "P");
    addItem(s1, 2, oneRound, "F");
    build();
    // The rows are looked up before the next two items are added. The list is not built again, so
    // the results below show that the checks read the table and not the flags.
    const int prelim = roundRow("1", "P"), single = roundRow("2", "F"), sub = roundRow("3", "F");
    addItem(s1, 3, twoRounds, "F", 0);
    addItem(s1, 4, rounds.text(sub, RC::EventPtr).toLongLong(), "F", rounds.text(sub, RC::MultPtr).toLongLong());
    EXPECT_EQ(CheckAddRoundToSession(meet(), s1, rounds, single), RoundCheck::AlreadyHere);
    EXPECT_EQ(CheckAddRoundToSession(meet(), s2, rounds, prelim), RoundCheck::InOther);
    EXPECT_EQ(CheckAddRoundToSession(meet(), s2, rounds, sub), RoundCheck::InOther);
    // Event 2 has a single round, so its final may be split over a second session; the prelim and
    // the sub-event above may not.
    EXPECT_EQ(CheckAddRoundToSession(meet(), s2, rounds, single), RoundCheck::AskSplit);

    // Split with 3 heats: a second item; the first keeps its count.
    EXPECT_EQ(AddRoundToSession(meet(), rounds, single, {s2, 46800, 0, 3}), QString());
    const auto split = meet().select("SELECT Sess_ptr, Timed_finalheats FROM Sessitem WHERE Event_ptr = ? ORDER BY Sess_ptr",
                                     {oneRound});
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0].toInt("Timed_finalheats"), 0);
    EXPECT_EQ(split[1].toInt("Timed_finalheats"), 3);
    EXPECT_EQ(CheckAddRoundToSession(meet(), s3, rounds, single), RoundCheck::AlreadySplit);
    EXPECT_EQ(AddRoundToSession(meet(), rounds, single, {s3, 46800, 0, 2}),
              "This one round event is already split in two other sessions !");
}

TEST_F(SessionScheduleTest, AddsAppendOrInsertWithTheSessionsStartTime)
{
    for (int n = 1; n <= 7; ++n)
        addEvent({{"Event_no", n}});
    settings().military_time = true;
    const qint64 session = addSession(1, 13 * 3600 + 45 * 60);
    build();
    for (int n = 1; n <= 5; ++n)
        ASSERT_EQ(AddRoundToSession(meet(), rounds, n, {session, 13 * 3600 + 45 * 60, 0, 0}), QString());
    EXPECT_EQ(orders(session).last().section(':', 1), "5");
    // Dropped on line 2: the former lines 2 to 5 become 3 to 6.
    ASSERT_EQ(AddRoundToSession(meet(), rounds, 6, {session, 13 * 3600 + 45 * 60, 2, 0}), QString());
    QStringList events;
    for (const QString& o : orders(session))
        events << meet().selectFirst("SELECT Event_no FROM Event WHERE Event_ptr = ?", {o.section(':', 0, 0).toLongLong()})
                      ->text("Event_no");
    EXPECT_EQ(events, (QStringList{"1", "6", "2", "3", "4", "5"}));
    // A session starting at 13:45 puts its items at 01:45 PM, as every item is kept.
    const db::Row item = *meet().selectFirst("SELECT Start_time, am_pm, Rept_type FROM Sessitem");
    EXPECT_EQ(item.text("Start_time"), "01:45");
    EXPECT_EQ(item.text("am_pm"), "PM");
    EXPECT_EQ(item.text("Rept_type"), "H");
    // The placeholder row of the list is never added.
    common::GridArray none(1, 1, 0, RC::Last);
    none.set(1, RC::EventPtr, QStringLiteral("0"));
    // The empty text is also what a successful add returns, so the row count is what proves that
    // nothing was added.
    EXPECT_EQ(AddRoundToSession(meet(), none, 1, {session, 46800, 0, 0}), QString());
    EXPECT_EQ(count("Sessitem"), 6);
}

TEST_F(SessionScheduleTest, RemovalsAndMoveAllKeepOrdersGapless)
{
    for (int n = 1; n <= 5; ++n)
        addEvent({{"Event_no", n}});
    const qint64 session = addSession(1), other = addSession(2);
    build();
    for (int n = 1; n <= 3; ++n)
        AddRoundToSession(meet(), rounds, n, {session, 46800, 0, 0});
    build();
    const qint64 second = rounds.text(2, RC::EventPtr).toLongLong();
    EXPECT_TRUE(RemoveScheduleLine(meet(), session, second, 0, "F"));
    // The line is already gone, so the second call returns false. The remaining orders have closed
    // up from 1 and 3 to 1 and 2.
    EXPECT_FALSE(RemoveScheduleLine(meet(), session, second, 0, "F"));
    EXPECT_EQ(orders(session).size(), 2);
    EXPECT_EQ(orders(session).last().section(':', 1), "2");

    build();
    // Events 2, 4 and 5 are unscheduled in the list just built, 2 because of the removal above.
    // The call also sets their flags in the list, so repeating it finds nothing left to move.
    EXPECT_EQ(MoveAllRounds(meet(), other, 46800, rounds), 3);
    EXPECT_EQ(column(rounds, RC::Scheduled), (QStringList{"Y", "Y", "Y", "Y", "Y"}));
    EXPECT_EQ(orders(other).size(), 3);
    EXPECT_EQ(MoveAllRounds(meet(), other, 46800, rounds), 0);

    // RemoveAllRounds empties a session but keeps it, while DeleteSession takes the session
    // together with its items, so one session remains.
    RemoveAllRounds(meet(), other);
    EXPECT_TRUE(orders(other).isEmpty());
    DeleteSession(meet(), session);
    EXPECT_EQ(count("Sessitem"), 0);
    EXPECT_EQ(count("Session"), 1);
}

TEST_F(SessionScheduleTest, AutoNumberTakesAStartThatFits)
{
    struct Case {
        const char* answer;
        int start;
    };
    // The last of 5 lines must not pass 9999: 9995 ends at 9999, while 9996 would end at 10000.
    // The answer is read by its leading number and rounded, so " 12x" gives 12 and 7.6 gives 8; a
    // result of 0 means refused.
    const Case cases[] = {{"1", 1}, {"9995", 9995}, {"9996", 0}, {"0", 0}, {"-4", 0}, {"abc", 0}, {"", 0}, {" 12x", 12}, {"7.6", 8}};
    for (const Case& c : cases)
        EXPECT_EQ(AutoNumberStart(QString::fromLatin1(c.answer), 5), c.start) << c.answer;
    const qint64 session = addSession(1);
    for (int n = 1; n <= 3; ++n)
        addItem(session, n, 100 + n, "F");
    AutoNumberAltEvents(meet(), session, 40);
    QStringList numbers;
    for (const db::Row& r : meet().select("SELECT AltEvent_no FROM Sessitem ORDER BY Sess_order"))
        numbers << r.text("AltEvent_no");
    EXPECT_EQ(numbers, (QStringList{"40", "41", "42"}));
}

// Two computers on one meet: the check and the add read what the other one stored.
TEST_F(SessionScheduleTest, AnotherComputersItemsAreSeen)
{
    const qint64 event = addEvent({{"Event_no", 1}});
    const qint64 s1 = addSession(1), s2 = addSession(2);
    // The fixture's own connection is closed first, so that two shared ones can open the same
    // file.
    meet().close();
    db::Database here = db::Database::open(meetFile(), db::OpenMode::Shared);
    db::Database there = db::Database::open(meetFile(), db::OpenMode::Shared);
    BuildSessionRoundList(here, rounds, services());
    EXPECT_EQ(CheckAddRoundToSession(here, s1, rounds, 1), RoundCheck::Ok);
    // Meanwhile the other computer schedules the final in session 2.
    BuildSessionRoundList(there, schedule, services());
    // Each connection has its own list: after this add, the one in rounds still flags the final as
    // unscheduled.
    ASSERT_EQ(AddRoundToSession(there, schedule, 1, {s2, 46800, 0, 0}), QString());
    // The plain add this computer still means is refused: it would now be a split.
    EXPECT_EQ(AddRoundToSession(here, rounds, 1, {s1, 46800, 0, 0}), "This event and round is in another session !");
    EXPECT_EQ(CheckAddRoundToSession(here, s1, rounds, 1), RoundCheck::AskSplit);
    // The same add with a heat count is accepted as a split and gives the event its second item.
    EXPECT_EQ(AddRoundToSession(here, rounds, 1, {s1, 46800, 0, 2}), QString());
    EXPECT_EQ(here.select("SELECT * FROM Sessitem WHERE Event_ptr = ?", {event}).size(), 2u);
    here.close();
    there.close();
    // Puts an open database back into the fixture; both shared connections are closed before the
    // exclusive one opens.
    meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
}

} // namespace
