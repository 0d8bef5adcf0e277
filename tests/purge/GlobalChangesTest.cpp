/*
 * Checks changing one field, such as the fee, a lane count or the lane rule, on many ticked events
 * at once. The tests go through GlobalChangeCommand, which returns the number of events changed or
 * -1. A bad value stops the whole command, while an event that cannot take a good value is skipped
 * and listed with its reason. The shared session decides whose locks stand in the way.
 */
#include "PurgeFixture.h"

#include "purge/GlobalChanges.h"

using namespace velmora;
using namespace velmora::purge;

namespace {

// Handed to the command to label the events in its message, so event 4 is listed as #4.
QString numberOf(const db::Row& event)
{
    return "#" + QString::number(event.toInt("Event_no"));
}

class GlobalChangesTest : public test::PurgeFixture {
protected:
    // Decimal point is the default; pass false to have the value read with a decimal comma.
    int run(const GlobalChange& change, const std::vector<qint64>& events, bool decimalPoint = true)
    {
        common::SystemFormats formats;
        formats.decimalPoint = decimalPoint;
        return GlobalChangeCommand(session(), change, events, formats, prompt(), numberOf);
    }
    // The column name goes into the SQL text because it cannot be bound. The event must exist, as
    // the row is dereferenced unchecked.
    QVariant field(qint64 event, const QString& name)
    {
        return meet().selectFirst(QStringLiteral("SELECT %1 AS v FROM Event WHERE Event_ptr = ?").arg(name), {event})->value("v");
    }
};

TEST_F(GlobalChangesTest, TheFeeGoesOnEveryTickedEventWithEitherDecimalMark)
{
    // Fees are stored as whole ten-thousandths: 12.50 becomes 125000 and 7,25 becomes 72500.
    // Unlike the lanes, the fee may still be changed on a seeded event.
    const qint64 open = addEvent(1, {});
    const qint64 seeded = addEvent(2, {{"Event_stat", "1"}});
    const qint64 untouched = addEvent(3, {{"Entry_fee", 30000}});
    EXPECT_EQ(run({GlobalField::EntryFee, "12.50"}, {open, seeded}), 2);
    EXPECT_EQ(prompt().lastText(), "Events changed: 2");
    EXPECT_EQ(field(open, "Entry_fee").toLongLong(), 125000);
    EXPECT_EQ(field(seeded, "Entry_fee").toLongLong(), 125000);
    EXPECT_EQ(field(untouched, "Entry_fee").toLongLong(), 30000);
    EXPECT_EQ(run({GlobalField::EntryFee, "7,25"}, {open}, false), 1);
    EXPECT_EQ(field(open, "Entry_fee").toLongLong(), 72500);
}

TEST_F(GlobalChangesTest, BadValuesAreRefusedAndChangeNothing)
{
    const qint64 event = addEvent(1, {});
    struct Case {
        GlobalChange change;
        const char* message;
    };
    // A value that is not a number gets the same message as one out of range. Preliminary lanes
    // are refused here only above 400, because up to there the limit depends on the event; final
    // lanes stop at 160 for all. The lane rule uses the third member and leaves the text empty.
    const QList<Case> cases{
        {{GlobalField::EntryFee, "1.234"}, "Entry Fee value is unlcear !"},
        {{GlobalField::EntryFee, "abc"}, "Entry Fee must be between 0 and 500.00 !"},
        {{GlobalField::EntryFee, "600"}, "Entry Fee must be between 0 and 500.00 !"},
        {{GlobalField::PrelimLanes, "0"}, "Lanes/Positions limited to 1 to 160 for regular events and 400 for CC/RR events !"},
        {{GlobalField::PrelimLanes, "eight"}, "Lanes/Positions limited to 1 to 160 for regular events and 400 for CC/RR events !"},
        {{GlobalField::PrelimLanes, "401"}, "Lanes/Positions limited to 1 to 160 for regular events and 400 for CC/RR events !"},
        {{GlobalField::FinalLanes, "161"}, "Lanes/Positions limited to 1 to 160 !"},
        {{GlobalField::LaneRule, "", 0}, "Please choose a Lanes/Positions Assignment !"},
        {{GlobalField::LaneRule, "", 7}, "Please choose a Lanes/Positions Assignment !"},
    };
    for (const Case& c : cases) {
        prompt().clear();
        EXPECT_EQ(run(c.change, {event}), -1) << c.message;
        // Exactly one text: a bad value is reported once and no summary follows.
        EXPECT_EQ(prompt().texts(), QStringList{c.message});
    }
    // The fee, lane counts and rule that addEvent gives by default, so none of the refused values
    // was written.
    EXPECT_EQ(field(event, "Entry_fee").toLongLong(), 0);
    EXPECT_EQ(field(event, "Num_prelanes").toInt(), 8);
    EXPECT_EQ(field(event, "Num_finlanes").toInt(), 8);
    EXPECT_EQ(field(event, "Std_lanes").toString(), "1");
    prompt().clear();
    // The value is valid here, so the refusal comes from the empty list alone.
    EXPECT_EQ(run({GlobalField::EntryFee, "5"}, {}), -1);
    EXPECT_EQ(prompt().texts(), QStringList{"No events are ticked !"});
}

TEST_F(GlobalChangesTest, SeededLockedAndRefusedEventsKeepTheirLanesAndAreListed)
{
    // Shared, logged on as the administrator: event 6 is Run 1's, event 10 the administrator's own
    // (its run screen here), event 11 both's.
    session().setMultiUserMode(true);
    session().setLoggedInUserRow(0);
    const qint64 random = addEvent(1, {{"Std_lanes", "3"}});
    const qint64 seeded = addEvent(2, {{"Std_lanes", "3"}, {"Event_stat", "1"}});
    const qint64 done = addEvent(3, {{"Std_lanes", "3"}, {"Event_stat", "A"}});
    const qint64 standard = addEvent(4, {{"Std_lanes", "1"}});
    const qint64 combined = addEvent(5, {{"Trk_Field", "M"}, {"Event_stroke", "1"}});
    const qint64 locked = addEvent(6, {{"Std_lanes", "3"}, {"Is_locked", true}, {"Locked_by", "2Run1"}, {"Locked_list", "12"}});
    const qint64 crossCountry = addEvent(7, {{"Std_lanes", "3"}, {"Event_Type", "C"}});
    const qint64 field = addEvent(8, {{"Trk_Field", "F"}, {"Event_stroke", "K"}, {"Std_lanes", "1"}});
    const qint64 mine = addEvent(10, {{"Std_lanes", "3"}, {"Is_locked", true}, {"Locked_by", "1Admin"}, {"Locked_list", "11"}});
    const qint64 pair =
        addEvent(11, {{"Std_lanes", "3"}, {"Is_locked", true}, {"Locked_by", "9Admin  Run1"}, {"Locked_list", "212"}});

    // Twelve lanes fit events 1, 7, 8 and 10. Event 4 is stopped by the limit of ten under
    // standard lanes. Event 8 has the same rule code but is a field event, so that limit does not
    // apply to it.
    EXPECT_EQ(run({GlobalField::PrelimLanes, "12"},
                  {random, seeded, done, standard, combined, locked, crossCountry, field, mine, pair}),
              4);
    EXPECT_EQ(prompt().lastText(),
              "Events changed: 4\r\rNot changed:\r#2 - already seeded\r#3 - already seeded\r"
              "#4 - Lanes/Positions limited to 1 to 10 when using Standard Lanes or Custom Lanes !\r"
              "#5 - a combined event keeps its lanes on its sub-events\r#6 - locked by Run1\r#11 - locked by Run1");
    // The method needs this-> because the local variable field hides it.
    for (qint64 e : {random, crossCountry, field, mine})
        EXPECT_EQ(this->field(e, "Num_prelanes").toInt(), 12);
    for (qint64 e : {seeded, done, standard, combined, locked, pair})
        EXPECT_EQ(this->field(e, "Num_prelanes").toInt(), 8);
    session().setMultiUserMode(false);

    // 300 is above the 160 allowed for a regular event but within the 400 for cross country, so
    // only event 7 changes and event 1 keeps its 12.
    EXPECT_EQ(run({GlobalField::PrelimLanes, "300"}, {random, crossCountry}), 1);
    EXPECT_EQ(this->field(crossCountry, "Num_prelanes").toInt(), 300);
    EXPECT_EQ(this->field(random, "Num_prelanes").toInt(), 12);

    EXPECT_EQ(run({GlobalField::FinalLanes, "9"}, {random, seeded}), 1);
    EXPECT_EQ(this->field(random, "Num_finlanes").toInt(), 9);
    EXPECT_EQ(this->field(seeded, "Num_finlanes").toInt(), 8);

    // Standard lanes take at most ten: the event now of twelve keeps its rule.
    const qint64 eight = addEvent(9, {{"Std_lanes", "3"}});
    // Event 1 still has the twelve lanes from the first run, and this step depends on that. The
    // new event has the default eight and passes. The reasons follow the order of the ticked
    // events, hence #1, #8, #2.
    EXPECT_EQ(run({GlobalField::LaneRule, "", 1}, {random, eight, field, seeded}), 1);
    EXPECT_EQ(prompt().lastText(),
              "Events changed: 1\r\rNot changed:\r#1 - Lanes/Positions limited to 1 to 10 when using Standard Lanes or "
              "Custom Lanes !\r#8 - not a running event\r#2 - already seeded");
    EXPECT_EQ(this->field(eight, "Std_lanes").toString(), "1");
    EXPECT_EQ(this->field(random, "Std_lanes").toString(), "3");
    EXPECT_EQ(this->field(seeded, "Std_lanes").toString(), "3");
}

// Alone on the meet, every lock is this program's own (its run screen's): the lanes go through.
TEST_F(GlobalChangesTest, AloneALockIsThisProgramsOwnAndNoObstacle)
{
    // The same lock values as event 10 above, but with multi-user mode left off.
    const qint64 held = addEvent(1, {{"Std_lanes", "3"}, {"Is_locked", true}, {"Locked_by", "1Admin"}, {"Locked_list", "11"}});
    EXPECT_EQ(run({GlobalField::FinalLanes, "6"}, {held}), 1);
    EXPECT_EQ(prompt().lastText(), "Events changed: 1");
    EXPECT_EQ(field(held, "Num_finlanes").toInt(), 6);
}

TEST_F(GlobalChangesTest, AFailureChangesNothing)
{
    const qint64 first = addEvent(1, {});
    const qint64 second = addEvent(2, {});
    // Aborts at the second event, after the first has taken its new fee.
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Event WHEN NEW.Event_ptr = " + QString::number(second)
                   + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_EQ(run({GlobalField::EntryFee, "3"}, {first, second}), -1);
    EXPECT_TRUE(prompt().lastText().startsWith("Error changing the events: "));
    // The first event is back at its old fee, so the change covers all ticked events in one
    // transaction.
    EXPECT_EQ(field(first, "Entry_fee").toLongLong(), 0);
}

} // namespace
