/*
 * Runs CombineResults on a small meet and reads the tables back to see what became of both events.
 * The fourth argument chooses the mode: 0 moves the source's results into the target, 1 copies
 * them. SetUp gives each event finished heats, so that incoming heats have to be numbered after
 * the target's own. Whatever the outcome, neither event may stay locked by the call, and a call
 * that fails must leave the entries of both events as they were.
 */
#include "RunTest.h"

#include "run/CombineResults.h"

using namespace velmora::run;

namespace velmora::test {
namespace {

// Two 100 m events with their only round done: the source with Sims (heat 1, 10.9) and Snow
// (heat 2, 10.2), the target with Tate (heat 1, 10.5).
class CombineResultsTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        source = addEvent({{"Event_no", 1}, {"Event_stat", "A"}});
        target = addEvent({{"Event_no", 2}, {"Event_stat", "A"}});
        sims = enter(source, "Sims", 1, 10.9);
        snow = enter(source, "Snow", 2, 10.2);
        tate = enter(target, "Tate", 1, 10.5);
        // Belongs to heat 1 of the source, so a move has to change its event and its heat number
        // together. The series row below carries no heat number.
        addRow("Windreading", {{"Event_ptr", source}, {"Mult_ptr", 0}, {"Rnd_ltr", "F"}, {"Heat_no", 1}, {"wind_reading", "1.2"}});
        addRow("SeriesHoriz", {{"Event_ptr", source}, {"Mult_ptr", 0}, {"Ath_no", sims}, {"Rnd_ltr", "F"},
                               {"Res_dist", 7.0}, {"Attempt_no", 1}});
    }
    // Fin_place is left out, so an entry reads place 0 until a combine places its event.
    qint64 enter(qint32 event, const char* name, int heat, double time)
    {
        const qint64 athlete = addAthlete(name);
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", athlete}, {"Fin_heat", heat}, {"Fin_lane", 1},
                         {"Fin_Time", time}, {"Fin_stat", " "}, {"Fin_course", "M"}});
        return athlete;
    }
    // Each entry of an event as athlete:heat:place, by athlete.
    QString rows(qint32 event)
    {
        QStringList out;
        for (const db::Row& row : meet().select("SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event}))
            out << QString("%1:%2:%3").arg(row.toLong("Ath_no")).arg(row.toInt("Fin_heat")).arg(row.toInt("Fin_place"));
        return out.join(' ');
    }
    bool locked(qint32 event)
    {
        // The row is dereferenced unchecked: the event has to exist.
        return meet().selectFirst("SELECT Is_locked FROM Event WHERE Event_ptr = ?", {event})->toBool("Is_locked");
    }

    qint32 source = 0;
    qint32 target = 0;
    qint64 sims = 0;
    qint64 snow = 0;
    qint64 tate = 0;
};

TEST_F(CombineResultsTest, MovedResultsFollowTheTargetsHeatsAndArePlacedWithIt)
{
    ASSERT_TRUE(CombineResults(session, source, target, 0, nullptr));
    EXPECT_EQ(rows(source), "");
    // The target already has heat 1, so source heats 1 and 2 become 2 and 3. Places run over all
    // three times: 10.2 Snow, 10.5 Tate, 10.9 Sims.
    EXPECT_EQ(rows(target), QString("%1:2:3 %2:3:1 %3:1:2").arg(sims).arg(snow).arg(tate));
    EXPECT_NEAR(meet().selectFirst("SELECT Fin_Time FROM Entry WHERE Ath_no = ?", {snow})->toDouble("Fin_Time"), 10.2, 0.001);
    const auto wind = meet().selectFirst("SELECT * FROM Windreading");
    EXPECT_EQ(wind->toLong("Event_ptr"), target);
    EXPECT_EQ(wind->toInt("Heat_no"), 2);
    EXPECT_EQ(meet().selectFirst("SELECT Event_ptr FROM SeriesHoriz")->toLong("Event_ptr"), target);
    EXPECT_FALSE(locked(source));
    EXPECT_FALSE(locked(target));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

TEST_F(CombineResultsTest, CopiedResultsLeaveTheSourceAsItWas)
{
    ASSERT_TRUE(CombineResults(session, source, target, 1, nullptr));
    // Heats keep their own numbers and places stay 0: only the target is placed.
    EXPECT_EQ(rows(source), QString("%1:1:0 %2:2:0").arg(sims).arg(snow));
    EXPECT_EQ(rows(target), QString("%1:2:3 %2:3:1 %3:1:2").arg(sims).arg(snow).arg(tate));
    EXPECT_EQ(meet().select("SELECT * FROM Windreading").size(), 2u);
    EXPECT_EQ(meet().select("SELECT * FROM SeriesHoriz").size(), 2u);
}

TEST_F(CombineResultsTest, RelaysComeWithTheirLegs)
{
    // Starts again from events without entries. Sims stays in the athlete table and serves as the
    // leg's runner.
    meet().execute("DELETE FROM Event");
    meet().execute("DELETE FROM Entry");
    source = addEvent({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 400.0}, {"Event_stat", "A"}});
    target = addEvent({{"Event_no", 4}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 400.0}, {"Event_stat", "A"}});
    const qint64 relay = addRow("Relay", {{"Event_ptr", source}, {"Team_no", 1}, {"Team_ltr", "A"}, {"Fin_heat", 1},
                                          {"Fin_lane", 4}, {"Fin_Time", 44.5}});
    addRow("RelayNames", {{"Event_ptr", source}, {"Team_no", 1}, {"Team_ltr", "A"}, {"Ath_no", sims}, {"Pos_no", 1},
                          {"Event_round", "F"}, {"Relay_no", relay}});
    ASSERT_TRUE(CombineResults(session, source, target, 0, nullptr));
    const auto moved = meet().selectFirst("SELECT * FROM Relay");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->toLong("Event_ptr"), target);
    // The target has no heat to come after, so heat 1 stays heat 1.
    EXPECT_EQ(moved->toInt("Fin_heat"), 1);
    EXPECT_EQ(moved->toInt("Fin_place"), 1);
    const auto leg = meet().selectFirst("SELECT * FROM RelayNames");
    // Compared with the relay as it now stands, so the link must hold even if the move gave the
    // relay a new number.
    EXPECT_EQ(leg->toLong("Relay_no"), moved->toLong("Relay_no"));
    EXPECT_EQ(leg->toLong("Event_ptr"), target);
    EXPECT_EQ(meet().select("SELECT * FROM Relay").size(), 1u);
}

TEST_F(CombineResultsTest, ALockHeldElsewhereOrAFailureChangesNothing)
{
    const QString before = rows(source) + "|" + rows(target);
    // A lock in another holder's name on the source alone is enough to refuse.
    meet().execute("UPDATE Event SET Is_locked = 1, Locked_list = '234', Locked_by = '9Run2  Run3' WHERE Event_ptr = ?", {source});
    EXPECT_FALSE(CombineResults(session, source, target, 0, nullptr));
    EXPECT_EQ(prompt().lastText(), "This event cannot be combined at this time.");
    EXPECT_FALSE(locked(target)) << "the target's lock taken for it is given back";
    meet().execute("UPDATE Event SET Is_locked = 0, Locked_list = NULL, Locked_by = NULL");

    // The second athlete's copy is refused after the first was written.
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Entry WHEN NEW.Fin_heat = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Sims goes in as heat 2, then the trigger aborts Snow's heat 3, so the first insert has to be
    // undone too.
    EXPECT_FALSE(CombineResults(session, source, target, 0, nullptr));
    EXPECT_TRUE(prompt().lastText().startsWith("Error combining results: ")) << prompt().lastText().toStdString();
    EXPECT_EQ(rows(source) + "|" + rows(target), before);
    EXPECT_EQ(meet().selectFirst("SELECT Event_ptr FROM Windreading")->toLong("Event_ptr"), source);
    EXPECT_FALSE(locked(source));
    EXPECT_FALSE(locked(target));
}

} // namespace
} // namespace velmora::test
