/*
 * Runs ConsolidateRainedOutFinals on a real meet database and reads the tables back to see what it
 * moved, cleared and left alone. Each test adds events through the fixture, writes round results
 * with SQL, builds the round list with chosenFinals and passes it in with the session. The return
 * value is the number of events consolidated, and refusals are read from the prompt. The list is a
 * snapshot of the Event rows, so it has to be built after the events are added.
 */
#include "seeding/SeedConsolidate.h"
#include "seeding/SeedRoundList.h"

#include "database/session/NetworkUsers.h"

#include "SeedMenuFixture.h"

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::seeding::seedcol;

namespace {

// Adds two helpers to the fixture: one builds the argument of the consolidation, the other reads
// back one of its results. The meet, the session and the prompt come from the base class.
class SeedConsolidateTest : public test::SeedMenuFixture {
protected:
    // The chosen final of each event, as the round list holds it.
    common::GridArray chosenFinals(const QList<qint64>& events)
    {
        // Rows of the array count from 1 while the id list counts from 0, hence the at(r - 1)
        // below. Columns run from 0 to Last.
        common::GridArray list(1, int(events.size()), 0, Last);
        for (int r = 1; r <= events.size(); ++r) {
            // The result is dereferenced without a check, so every id passed in must belong to an
            // existing Event row.
            const auto event = meet().selectFirst("SELECT * FROM Event WHERE Event_ptr = ?", {events.at(r - 1)});
            list.set(r, Seed, true);
            list.set(r, Round, QStringLiteral("F"));
            list.set(r, EventNumber, event->text("Event_no"));
            list.set(r, EventPtr, QString::number(events.at(r - 1)));
            list.set(r, Rounds, event->text("Event_rounds"));
            list.set(r, IndRel, event->text("Ind_rel"));
        }
        return list;
    }
    // Returns the first Entry row of the event, so it stands for the whole event only when there
    // is a single entry. It dereferences the result, so an event without entries must not be
    // passed.
    db::Row entry(qint64 event)
    {
        return *meet().selectFirst("SELECT * FROM Entry WHERE Event_ptr = ?", {event});
    }
};

TEST_F(SeedConsolidateTest, TwoRoundsMoveThePrelimsIntoTheFinal)
{
    const qint64 event = addEvent(4, 2, "A", 2);
    // The prelim values differ between most fields, so a value copied into the wrong column shows
    // up. The Fin_ values set here are leftovers: the group 4 and points place 7 must be reset,
    // while the time 99 shows what happens when there is no prelim time to move. Sem_heat 9 must
    // survive, as a two-round event has no semis to move.
    meet().execute("UPDATE Entry SET Pre_heat = 2, Pre_lane = 5, Pre_stat = 'Q', Pre_Time = 10.5, Pre_course = 'M', "
                   "Pre_heatplace = 1, Pre_jdheatplace = 1, Pre_place = 3, Pre_jdplace = 3, Pre_exh = 'X', "
                   "Pre_points = 6, Fin_group = 4, Fin_ptsplace = 7, Fin_Time = 99, Pre_wind = '+1.2', "
                   "Sem_heat = 9 WHERE Event_ptr = ?", {event});
    const qint64 athlete = entry(event).toLong("Ath_no");
    // One of the two athletes gets a NULL time and status, so both the filled and the empty case
    // go through the same run.
    meet().execute("UPDATE Entry SET Pre_Time = NULL, Pre_stat = NULL WHERE Ath_no = ?", {athlete});
    addRow("Sessitem", {{"Sess_ptr", 1}, {"Event_ptr", event}, {"Multi_ptr", 0}, {"Sess_rnd", "P"}});
    addRow("Sessitem", {{"Sess_ptr", 1}, {"Event_ptr", event}, {"Multi_ptr", 0}, {"Sess_rnd", "F"}});

    EXPECT_EQ(ConsolidateRainedOutFinals(session, chosenFinals({event})), 1);
    const auto rows = meet().select("SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event});
    ASSERT_EQ(rows.size(), 2u);
    for (const db::Row& row : rows) {
        const bool noTime = row.toLong("Ath_no") == athlete;
        EXPECT_EQ(row.toInt("Fin_heat"), 2);
        EXPECT_EQ(row.toInt("Fin_lane"), 5);
        EXPECT_EQ(row.toInt("Fin_group"), 0);
        // A NULL prelim status arrives as a single space, not as NULL or an empty text.
        EXPECT_EQ(row.text("Fin_stat"), noTime ? " " : "Q");
        // A NULL prelim time does not overwrite the final: this athlete keeps the 99 set above,
        // while the other goes from 99 to 10.5.
        EXPECT_FLOAT_EQ(float(row.toDouble("Fin_Time")), noTime ? 99.0f : 10.5f);
        EXPECT_EQ(row.text("Fin_course"), "M");
        EXPECT_EQ(row.toInt("Fin_heatplace"), 1);
        EXPECT_EQ(row.toInt("Fin_jdheatplace"), 1);
        EXPECT_EQ(row.toInt("Fin_place"), 3);
        EXPECT_EQ(row.toInt("Fin_jdplace"), 3);
        EXPECT_EQ(row.toInt("Fin_ptsplace"), 0);
        EXPECT_EQ(row.text("Fin_exh"), "X");
        EXPECT_EQ(row.toInt("Fin_points"), 6);
        // The moved prelim fields are emptied after the copy, numbers to 0 and texts to a single
        // space.
        EXPECT_EQ(row.toInt("Pre_heat"), 0);
        EXPECT_EQ(row.toInt("Pre_lane"), 0);
        EXPECT_EQ(row.text("Pre_stat"), " ");
        EXPECT_EQ(row.toDouble("Pre_Time"), 0.0);
        EXPECT_EQ(row.text("Pre_course"), " ");
        EXPECT_EQ(row.toInt("Pre_place"), 0);
        EXPECT_EQ(row.text("Pre_exh"), " ");
        EXPECT_EQ(row.toInt("Pre_points"), 0);
        EXPECT_EQ(row.text("Pre_wind"), "+1.2"); // not a field of the move
        EXPECT_EQ(row.toInt("Sem_heat"), 9);
    }
    // Two rounds less the one that was moved leaves one.
    EXPECT_EQ(meet().selectFirst("SELECT Event_rounds, Event_stat FROM Event WHERE Event_ptr = ?", {event})->text("Event_rounds"), "1");
    // The prelim's place in the session is deleted with the round, and the final's place stays.
    const auto items = meet().select("SELECT Sess_rnd FROM Sessitem WHERE Event_ptr = ?", {event});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().text("Sess_rnd"), "F");
}

TEST_F(SeedConsolidateTest, ThreeRoundsMoveTheSemisAndRelaysAreTheirRows)
{
    const qint64 event = addEvent(5, 3, "B", 1);
    meet().execute("UPDATE Entry SET Sem_heat = 1, Sem_lane = 4, Sem_Time = 21.3, Pre_heat = 3, Pre_lane = 6 "
                   "WHERE Event_ptr = ?", {event});
    addRow("Sessitem", {{"Sess_ptr", 1}, {"Event_ptr", event}, {"Multi_ptr", 0}, {"Sess_rnd", "S"}});
    addRow("Sessitem", {{"Sess_ptr", 1}, {"Event_ptr", event}, {"Multi_ptr", 0}, {"Sess_rnd", "P"}});
    // The relay has no Entry rows at all; its heats live in the Relay table, so the move must
    // choose the table by Ind_rel.
    const qint64 relay = addEvent(6, 2, "A", 0, {{"Ind_rel", "R"}});
    addRow("Relay", {{"Event_ptr", relay}, {"Team_no", 1}, {"Team_ltr", "A"}, {"Pre_heat", 1}, {"Pre_lane", 3}});

    EXPECT_EQ(ConsolidateRainedOutFinals(session, chosenFinals({event, relay})), 2);
    const db::Row row = entry(event);
    // The final takes heat 1 lane 4 from the semis, not heat 3 lane 6 from the prelims: it is the
    // round just before the final that moves.
    EXPECT_EQ(row.toInt("Fin_heat"), 1);
    EXPECT_EQ(row.toInt("Fin_lane"), 4);
    EXPECT_FLOAT_EQ(float(row.toDouble("Fin_Time")), 21.3f);
    EXPECT_EQ(row.toInt("Sem_heat"), 0);
    EXPECT_EQ(row.toInt("Pre_heat"), 3); // the prelims stay as they were
    EXPECT_EQ(row.toInt("Pre_lane"), 6);
    EXPECT_EQ(meet().selectFirst("SELECT Event_rounds FROM Event WHERE Event_ptr = ?", {event})->toInt("Event_rounds"), 2);
    // Only the semis' session item goes. No item existed for the final, and none is made for it.
    const auto items = meet().select("SELECT Sess_rnd FROM Sessitem WHERE Event_ptr = ?", {event});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().text("Sess_rnd"), "P");
    const auto team = meet().selectFirst("SELECT Fin_heat, Fin_lane, Pre_heat FROM Relay WHERE Event_ptr = ?", {relay});
    EXPECT_EQ(team->toInt("Fin_heat"), 1);
    EXPECT_EQ(team->toInt("Fin_lane"), 3);
    EXPECT_EQ(team->toInt("Pre_heat"), 0);
}

TEST_F(SeedConsolidateTest, OnlyChosenFinalsOfSeveralRoundsAndNeverFourRounds)
{
    const qint64 one = addEvent(1, 1, "A", 1);
    const qint64 four = addEvent(2, 4, "C", 1);
    common::GridArray list = chosenFinals({one, four});
    // A single-round event has no earlier round to move, so its final does not qualify.
    EXPECT_FALSE(consolidateQualifies(list, 1));
    // Four rounds do pass this test. The refusal comes later, inside ConsolidateRainedOutFinals,
    // which can then tell the user why.
    EXPECT_TRUE(consolidateQualifies(list, 2));
    list.set(2, Round, QStringLiteral("P"));
    EXPECT_FALSE(consolidateQualifies(list, 2));
    list.set(2, Round, QStringLiteral("F"));
    EXPECT_EQ(ConsolidateRainedOutFinals(session, list), 0);
    // The one-round event is passed over in silence; just the four-round event gets a message.
    EXPECT_EQ(prompt().texts(), QStringList{"Event 2 has four rounds and cannot be consolidated."});
    EXPECT_EQ(meet().selectFirst("SELECT Event_rounds FROM Event WHERE Event_ptr = ?", {four})->toInt("Event_rounds"), 4);
}

TEST_F(SeedConsolidateTest, AnEventHeldByAnotherComputerIsLeftAndTheOthersAreDone)
{
    const qint64 held = addEvent(7, 2, "A", 1);
    const qint64 free = addEvent(8, 2, "A", 1);
    // A second session on the same file plays the other computer. It has its own shared
    // connection, so the two meet through the lock columns in the database.
    database::MeetSession other{prompt()};
    other.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    // Both sessions are put in multi-user mode and given different user rows and names, so that
    // the holder of a lock can be told from the one asking. The name Run2 comes back in the
    // message below.
    for (database::MeetSession* s : {&session, &other})
        s->setMultiUserMode(true);
    session.setLoggedInUserRow(1);
    session.setLoggedInUserName(QStringLiteral("Run1"));
    other.setLoggedInUserRow(2);
    other.setLoggedInUserName(QStringLiteral("Run2"));
    QString holder;
    ASSERT_EQ(database::TakeSoleEventLock(database::LockTable::Event, held, other, &holder), database::LockOutcome::Taken);

    // The locked event comes first in the list, so the count of 1 also shows that a refusal does
    // not stop the loop.
    EXPECT_EQ(ConsolidateRainedOutFinals(session, chosenFinals({held, free})), 1);
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Event 7 is temporarily locked by Run2.\rThis event cannot be seeded at this time.")});
    EXPECT_EQ(meet().selectFirst("SELECT Event_rounds FROM Event WHERE Event_ptr = ?", {held})->toInt("Event_rounds"), 2);
    // The consolidated event is free again once done.
    const auto lock = meet().selectFirst("SELECT Is_locked, Event_rounds FROM Event WHERE Event_ptr = ?", {free});
    EXPECT_FALSE(lock->toBool("Is_locked"));
    EXPECT_EQ(lock->toInt("Event_rounds"), 1);

    // The lock is freed through the session that took it. The event kept its two rounds, so it
    // still qualifies on the second run.
    ASSERT_TRUE(database::FreeSoleEventLock(database::LockTable::Event, held, other));
    // Drops the message of the first run, so the emptiness check below speaks for the second run
    // alone.
    prompt().clear();
    EXPECT_EQ(ConsolidateRainedOutFinals(session, chosenFinals({held})), 1);
    EXPECT_TRUE(prompt().texts().isEmpty());
    // TearDown closes the fixture's own connection, so this extra one has to be closed here.
    other.MeetDatabase().close();
}

} // namespace
