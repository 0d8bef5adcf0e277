/*
 * Checks UpdateTrackTables, which rebuilds a race's Entry rows from its ranks in CCrank. The
 * fixture adds the race, the tests add ranks and alter them by SQL, and one scripted answer stands
 * in for the user at the confirmation. Results are read back as two short strings, one for the
 * entries and one for the event row, so that a whole outcome is compared at once. The last test
 * opens the same meet file in further sessions, to show how race locks held by others stop the
 * copy.
 */
#include "../run/RunTest.h"

#include "crosscountry/TrackTablesCopy.h"
#include "database/session/MeetSettings.h"
#include "database/session/NetworkUsers.h"

using namespace velmora::crosscountry;

namespace velmora::test {
namespace {

// Compared character by character with the prompt, \r line breaks included. "Boys 5000" at its end
// is the event name that update() passes in.
const QString Confirmation =
    "The update routine copies the selected event's results from the CC/RR database over to the track database.\r"
    "Any prior data in the track database for this event will be erased and replaced by the data in the CC/RR "
    "database !\r\rContinue and copy the results for Boys 5000 ?";

// A boys' 5000 m cross-country race whose runners are ranked in CCrank.
class TrackTablesCopyTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        // Event_stat starts at "1", and a refused update must leave it so: the refusal tests
        // expect "1:8" from eventState(), a finished copy "A:10".
        race = addEvent({{"Event_stroke", "C"}, {"Event_dist", 5000.0}, {"Event_Type", "C"}, {"Event_stat", "1"},
                         {"Res_Meas", "M"}});
        // Team_stat "x" has no effect until a test moves a runner into this team.
        exhibitionTeam = addRow("Team", {{"Team_name", "Guests"}, {"Team_stat", "x"}});
    }
    // Runners ranked 1 to n in chute 1, placed in that order, with times 900 + place seconds.
    QList<qint64> rank(int n, const QVariantMap& extra = {})
    {
        QList<qint64> athletes;
        for (int place = 1; place <= n; ++place) {
            athletes << addAthlete(QString("Runner%1").arg(place));
            QVariantMap row{{"Event_ptr", race}, {"Ath_no", athletes.last()}, {"Chute_no", 1}, {"Chute_rank", place},
                            {"Fin_place", place}, {"Fin_Time", 900.0 + place}, {"Ev_score", place}};
            // Merged last, so a key in extra replaces the value set above.
            row.insert(extra);
            addRow("CCrank", row);
        }
        return athletes;
    }
    bool update()
    {
        // The answer has to be queued before the call, because the question is asked and answered
        // inside UpdateTrackTables.
        prompt().queueAnswer(ui::Answer::Yes);
        return UpdateTrackTables(session, race, "Boys 5000");
    }
    // Each entry in heat and lane order as heat:lane:heat place:place:exhibition letter.
    QString entries()
    {
        // Sorting by heat and lane makes the text independent of the order in which rows were
        // written. Null fields come out empty, so an entry with only heat 1 and lane 1 reads
        // "1:1:::". A blank exhibition letter adds its own space before the separator, hence the
        // double spaces in the expected texts.
        QStringList out;
        for (const db::Row& e : meet().select("SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY Fin_heat, Fin_lane",
                                               {race}))
            out << QString("%1:%2:%3:%4:%5").arg(e.text("Fin_heat"), e.text("Fin_lane"), e.text("Fin_heatplace"),
                                                 e.text("Fin_place"), e.text("Fin_exh"));
        return out.join(' ');
    }
    QString eventState()
    {
        const auto e = meet().selectFirst("SELECT Event_stat, Num_prelanes FROM Event WHERE Event_ptr = ?", {race});
        return e->text("Event_stat") + ':' + e->text("Num_prelanes");
    }

    qint32 race = 0;
    qint64 exhibitionTeam = 0;
};

TEST_F(TrackTablesCopyTest, RunnersAreDealtIntoHeatsOfTenInFinishOrder)
{
    // 23 runners fill two heats of ten and leave three for the third, so both a full and a partly
    // filled heat are covered.
    const QList<qint64> athletes = rank(23);
    // This entry has no rank behind it. The update has to erase it, or the list below would hold
    // 24 entries.
    addRow("Entry", {{"Event_ptr", race}, {"Ath_no", addAthlete("Gone")}});
    ASSERT_TRUE(update());
    EXPECT_EQ(prompt().texts(), QStringList{Confirmation});
    QStringList expected;
    // Lane and heat place are both %2, since without exhibition runners they agree. The last
    // runner, i = 22, gives heat 3, lane 3, heat place 3 and place 23.
    for (int i = 0; i < 23; ++i)
        expected << QString("%1:%2:%2:%3: ").arg(i / 10 + 1).arg(i % 10 + 1).arg(i + 1);
    EXPECT_EQ(entries(), expected.join(' '));
    EXPECT_EQ(eventState(), "A:10");
    const auto first = meet().selectFirst("SELECT * FROM Entry WHERE Ath_no = ?", {athletes.first()});
    // Compared in single precision, so a difference smaller than a float can show does not fail
    // the test.
    EXPECT_FLOAT_EQ(float(first->toDouble("Fin_Time")), 901.0f);
    EXPECT_EQ(first->text("Fin_course"), "M");
    EXPECT_EQ(first->text("Fin_stat"), " ");
    EXPECT_EQ(first->toInt("Ev_score"), 1);
    EXPECT_EQ(meet().select("SELECT * FROM CCrank").size(), 23u); // the ranks stay: Update can be repeated
    ASSERT_TRUE(update());
    // Still 23 and not 46: the second run replaces the entries of the first.
    EXPECT_EQ(meet().select("SELECT * FROM Entry").size(), 23u);
}

TEST_F(TrackTablesCopyTest, ExhibitionRunnersTakeALaneButNoPlace)
{
    const QList<qint64> athletes = rank(12);
    // The runner placed 4th becomes exhibition through the team and gives "1:4:0:0:X". The next
    // one moves up to heat place 4 but keeps overall place 5: heat places close the gap, overall
    // places do not.
    meet().execute("UPDATE Athlete SET Team_no = ? WHERE Ath_no = ?", {exhibitionTeam, athletes[3]});
    // Here the athlete's own status makes the exhibition runner, with the same result as the
    // team's: "2:1:0:0:X".
    meet().execute("UPDATE Athlete SET Ath_stat = 'x' WHERE Ath_no = ?", {athletes[10]});
    // Status 'u' yields the letter U but still earns places: in heat 2 this runner has lane 2,
    // heat place 1 and overall place 12.
    meet().execute("UPDATE Athlete SET Ath_stat = 'u' WHERE Ath_no = ?", {athletes[11]});
    // A zero time passes here because Fin_stat is 'D'. Without a status it would be refused for
    // lacking a valid time, as the refusal test shows.
    meet().execute("UPDATE CCrank SET Fin_Time = 0, Fin_stat = 'D' WHERE Ath_no = ?", {athletes[0]});
    // The rank outlives its athlete row, and the copy still makes an entry from it: "1:2:2:2".
    meet().execute("DELETE FROM Athlete WHERE Ath_no = ?", {athletes[1]});
    ASSERT_TRUE(update());
    EXPECT_EQ(entries(), "1:1:1:1:  1:2:2:2:  1:3:3:3:  1:4:0:0:X 1:5:4:5:  1:6:5:6:  1:7:6:7:  1:8:7:8:  "
                         "1:9:8:9:  1:10:9:10:  2:1:0:0:X 2:2:1:12:U");
    const auto dq = meet().selectFirst("SELECT * FROM Entry WHERE Ath_no = ?", {athletes[0]});
    EXPECT_EQ(dq->text("Fin_stat"), "D");
    EXPECT_EQ(dq->toDouble("Fin_Time"), 0.0);
}

TEST_F(TrackTablesCopyTest, TheOrderFollowsTheMeetType)
{
    rank(3);
    // Age groups in reverse of the places; divisions the other way round.
    meet().execute("UPDATE CCrank SET multi_age = 10 - Fin_place, Div_no = Fin_place");
    ASSERT_TRUE(update());
    // multi_age is 9, 8 and 7 for places 1 to 3, so the third finisher gets lane 1 and heat place
    // 1 while Fin_place stays 3.
    EXPECT_EQ(entries(), "1:1:1:3:  1:2:2:2:  1:3:3:1: ");
    // Under this meet type the same ranks are dealt by Div_no 1, 2, 3, which here is also the
    // finish order.
    setMeet({{"Meet_meettype", 3}});
    ASSERT_TRUE(update());
    EXPECT_EQ(entries(), "1:1:1:1:  1:2:2:2:  1:3:3:3: ");
}

TEST_F(TrackTablesCopyTest, RefusalsAndNoLeaveTheEntriesAsTheyWere)
{
    const qint64 kept = addAthlete("Kept");
    addRow("Entry", {{"Event_ptr", race}, {"Ath_no", kept}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    const struct {
        const char* setup;
        QString message;
    } cases[] = {
        {"", "No ranks have been entered. Click on Ranks."},
        {"UPDATE CCrank SET Chute_no = 11", "No ranks have been entered. Click on Ranks."},
        {"UPDATE CCrank SET Ath_no = -9 WHERE Chute_rank = 3",
         "The update cannot be performed if there are Unknown runners with a -9 competitor number."},
        {"UPDATE CCrank SET Fin_Time = 0 WHERE Chute_rank = 2",
         "All ranks must be matched with a valid time. Click on Times."},
    };
    for (const auto& c : cases) {
        // Each case starts without ranks, so that no rows of the case before can decide its
        // outcome.
        meet().execute("DELETE FROM CCrank");
        // An empty setup means no ranks at all: neither the runners nor the SQL statement are
        // added.
        if (*c.setup) {
            rank(3);
            meet().execute(c.setup);
        }
        prompt().clear();
        EXPECT_FALSE(UpdateTrackTables(session, race, "Boys 5000"));
        // Exactly one message: the refusal comes before the confirmation is asked.
        EXPECT_EQ(prompt().texts(), QStringList{c.message});
    }
    meet().execute("DELETE FROM CCrank");
    rank(3);
    prompt().clear();
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_FALSE(UpdateTrackTables(session, race, "Boys 5000"));
    // The entry made at the start is still there with its unset fields, so nothing was erased
    // before the answer was known.
    EXPECT_EQ(entries(), "1:1:::");
    EXPECT_EQ(eventState(), "1:8");
}

// The update replaces every entry of the race: it waits until no other computer holds the race,
// whether one runs it or two do, and names who does.
TEST_F(TrackTablesCopyTest, ARaceAnotherComputerHoldsIsNotChanged)
{
    rank(3);
    // The fixture's own connection is closed and the file reopened as shared, so that other
    // sessions can open it alongside this one.
    meet().close();
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    session.setMultiUserMode(true);
    session.setLoggedInUserRow(0);
    // Takes or frees the race for a user through a session of its own. A lock lasts after that
    // session's database is closed, because it is kept in the event row's Locked_list.
    const auto otherUser = [&](int user, bool take) {
        database::MeetSession other(prompt());
        other.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        other.setMultiUserMode(true);
        other.setLoggedInUserRow(user);
        if (take)
            ASSERT_EQ(database::TakeEventLock(database::LockTable::Event, race, other), database::LockOutcome::Taken);
        else
            ASSERT_TRUE(database::FreeEventLock(database::LockTable::Event, race, other));
        other.MeetDatabase().close();
    };
    const auto lockList = [&] {
        return meet().selectFirst("SELECT Locked_list FROM Event WHERE Event_ptr = ?", {race})->text("Locked_list").trimmed();
    };
    // A run user on another computer has the race open, then a second one as well.
    for (int holders = 1; holders <= 2; ++holders) {
        SCOPED_TRACE(holders);
        // The loop number doubles as the user row. User 1 keeps the race while user 2 joins, so
        // the second pass has two holders.
        otherUser(holders, true);
        EXPECT_FALSE(update());
        EXPECT_TRUE(prompt().lastText().startsWith("This event is temporarily locked by Run"))
            << prompt().lastText().toStdString();
        EXPECT_TRUE(prompt().lastText().endsWith("\rThis event cannot be updated at this time."));
        EXPECT_EQ(entries(), "");
        EXPECT_EQ(eventState(), "1:8");
        // The list begins with the number of holders. An unchanged digit shows that the refused
        // update neither joined them nor removed one.
        EXPECT_EQ(lockList().left(1), QString::number(holders)) << "the holders keep the race";
    }
    // Once both let go, the copy is made and the lock this user took is given back.
    {
        database::MeetSession other(prompt());
        other.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        other.setMultiUserMode(true);
        other.setLoggedInUserRow(2);
        database::ReleaseEventLock(database::LockTable::Event, race, other);
        other.MeetDatabase().close();
    }
    otherUser(1, false);
    EXPECT_EQ(lockList(), "0");
    EXPECT_TRUE(update());
    EXPECT_EQ(eventState(), "A:10");
    EXPECT_EQ(lockList(), "0");

    // A race this user holds alone (its run screen has it) is updated and stays held.
    ASSERT_EQ(database::TakeEventLock(database::LockTable::Event, race, session), database::LockOutcome::Taken);
    EXPECT_TRUE(update());
    // One holder remains. The update gives back a lock it took itself, as the "0" above shows, but
    // not one its user already had.
    EXPECT_EQ(lockList(), "11");
}

} // namespace
} // namespace velmora::test
