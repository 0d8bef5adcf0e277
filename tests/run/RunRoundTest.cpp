#include "RunTest.h"

#include "common/HeatArray.h"
#include "common/XArraySort.h"
#include "database/session/MeetSettings.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

using namespace velmora::run;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;
using velmora::common::HeatArray;

namespace velmora::test {
namespace {

class RunRoundTest : public RunTest {
protected:
    void open(int row)
    {
        list = GridArray();
        LoadSessionEventList(meet(), 0, list, session.services(), false);
        OpenEventRound(session, list, row, round);
    }
    QString lanesOfHeat(int heat) const
    {
        const HeatArray rows = BuildHeatArray(round.rows, heat);
        QStringList lanes;
        for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r)
            lanes << rows.text(r, Lane).trimmed() + (rows.text(r, Name).trimmed().isEmpty() ? "" : "*");
        return lanes.join(' ');
    }
    GridArray list;
    OpenRound round;
};

TEST_F(RunRoundTest, ARoundOpensWithItsEmptyLanesAndTakesTheLock)
{
    const qint32 event = addEvent({{"Num_prelanes", 4}, {"Event_stat", "1"}});
    const qint64 ann = addAthlete("Ames");
    const qint64 bob = addAthlete("Best");
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 3}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", bob}, {"Fin_heat", 2}, {"Fin_lane", 1}});
    open(1);
    ASSERT_TRUE(round.open);
    EXPECT_TRUE(round.lockHeld);
    EXPECT_EQ(round.heatCount, 2);
    EXPECT_EQ(lanesOfHeat(1), "1 2 3* 4");
    EXPECT_EQ(lanesOfHeat(2), "1* 2 3 4");
    EXPECT_TRUE(meet().selectFirst("SELECT Is_locked FROM Event WHERE Event_ptr = ?", {event})->toBool("Is_locked"));

    // Ctrl-H: heat 3 with its four empty lanes.
    EXPECT_EQ(AddEmptyHeat(round), 3);
    EXPECT_EQ(round.heatCount, 3);
    EXPECT_EQ(lanesOfHeat(3), "1 2 3 4");
    EXPECT_EQ(LastRowHeat(round.rows), 3);

    ReleaseRoundLock(session, round);
    EXPECT_FALSE(meet().selectFirst("SELECT Is_locked FROM Event WHERE Event_ptr = ?", {event})->toBool("Is_locked"));
}

TEST_F(RunRoundTest, TheOpenRoundCarriesTheEventsGenderCodeNotItsGenderWord)
{
    // What the points, standings, records and athlete look-ups compare with an athlete's sex.
    const char* cases[][3] = {{"W", "F", "F"}, {"G", "F", "F"}, {"B", "M", "M"}, {"M", "M", "M"},
                              {"X", "X", "X"}, {"G", "", "F"}};
    for (const auto& c : cases) {
        meet().execute(QStringLiteral("DELETE FROM Event"));
        addEvent({{"Event_sex", c[0]}, {"Event_gender", QString::fromLatin1(c[1]).isEmpty() ? QVariant() : QVariant(c[1])},
                  {"Event_stat", "1"}});
        open(1);
        ASSERT_TRUE(round.open);
        EXPECT_EQ(round.eventSex, QString::fromLatin1(c[2])) << c[0] << "/" << c[1];
        ReleaseRoundLock(session, round);
    }
}

TEST_F(RunRoundTest, ARoundNobodyHoldsAHeatInShowsAnEmptyHeatOne)
{
    addEvent({{"Num_prelanes", 3}});
    open(1);
    ASSERT_TRUE(round.open);
    EXPECT_EQ(round.heatCount, 1);
    EXPECT_EQ(lanesOfHeat(1), "1 2 3");
    EXPECT_EQ(BuildHeatArray(round.rows, 2).rowCount(), 0);

    // The placeholder row and a row outside the list open nothing.
    meet().execute("DELETE FROM Event");
    open(1);
    EXPECT_FALSE(round.open);
    OpenEventRound(session, list, 7, round);
    EXPECT_FALSE(round.open);
    EXPECT_EQ(AddEmptyHeat(round), 0);
}

TEST_F(RunRoundTest, ARoundLockedByTwoOthersIsShownButNotHeld)
{
    const qint32 event = addEvent({});
    meet().execute("UPDATE Event SET Is_locked = ?, Locked_by = ?, Locked_list = ? WHERE Event_ptr = ?",
                   {true, "9Run1  Run2", "223", event});
    open(1);
    ASSERT_TRUE(round.open);
    EXPECT_FALSE(round.lockHeld);
    ReleaseRoundLock(session, round);
    EXPECT_EQ(meet().selectFirst("SELECT Locked_list FROM Event WHERE Event_ptr = ?", {event})->text("Locked_list"), "223")
        << "another user's lock stays";
}

TEST_F(RunRoundTest, TheLockIsRefusedAcrossTwoConnections)
{
    const qint32 event = addEvent({});
    session.MeetDatabase().close();
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    session.setMultiUserMode(true);
    database::MeetSession second{prompt()};
    second.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    second.setMultiUserMode(true);
    second.setLoggedInUserRow(1);
    database::MeetSession third{prompt()};
    third.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    third.setMultiUserMode(true);
    third.setLoggedInUserRow(2);
    database::LoadMeetSettings(false, second);
    database::LoadMeetSettings(false, third);

    open(1);
    EXPECT_TRUE(round.lockHeld);
    OpenRound other;
    OpenEventRound(second, list, 1, other);
    EXPECT_TRUE(other.lockHeld) << "two users may share a round";
    OpenRound refused;
    OpenEventRound(third, list, 1, refused);
    EXPECT_TRUE(refused.open);
    EXPECT_FALSE(refused.lockHeld);
    ReleaseRoundLock(session, round);
    OpenEventRound(third, list, 1, refused);
    EXPECT_TRUE(refused.lockHeld) << "free again once the first user moved on";
    second.MeetDatabase().close();
    third.MeetDatabase().close();
    Q_UNUSED(event);
}

// A round read to be listed (for the live site) has the same rows, and leaves the lock alone:
// the user's own lock of it stays, and a free round is not locked by the reading.
TEST_F(RunRoundTest, ARoundReadToBeListedLeavesItsLockAlone)
{
    const qint32 event = addEvent({{"Num_prelanes", 4}, {"Event_stat", "1"}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", addAthlete("Ames")}, {"Fin_heat", 1}, {"Fin_lane", 3}});
    const auto locked = [&] {
        return meet().selectFirst("SELECT Is_locked FROM Event WHERE Event_ptr = ?", {event})->toBool("Is_locked");
    };
    list = GridArray();
    LoadSessionEventList(meet(), 0, list, session.services(), false);
    OpenRound read;
    ReadEventRound(session, list, 1, read, session.prompt());
    ASSERT_TRUE(read.open);
    EXPECT_FALSE(read.lockHeld);
    EXPECT_FALSE(locked()) << "reading takes no lock";

    open(1);
    ASSERT_TRUE(round.lockHeld);
    OpenRound again;
    ReadEventRound(session, list, 1, again, session.prompt());
    ReleaseRoundLock(session, again);
    EXPECT_TRUE(locked()) << "the user's own lock stays";
    EXPECT_EQ(again.heatCount, round.heatCount);
    EXPECT_EQ(again.rows.rowCount(), round.rows.rowCount());
    ReleaseRoundLock(session, round);
}

TEST_F(RunRoundTest, LanesAreCheckedAndStoredForTheRound)
{
    const qint32 event = addEvent({{"Num_prelanes", 8}, {"Event_rounds", 2}, {"Event_stat", "2"}, {"Num_finlanes", 8}});
    const qint64 ann = addAthlete("Ames");
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 6}, {"Pre_heat", 1}, {"Pre_lane", 2}});
    open(2);
    ASSERT_EQ(round.roundLetter, "F");
    EXPECT_EQ(CheckRoundLanes(round, 11), "Lanes cannot be increased to a number greater than 10 !");
    EXPECT_EQ(CheckRoundLanes(round, 5), "Lanes in use cannot be removed !");
    EXPECT_EQ(CheckRoundLanes(round, 6), "");
    StoreRoundLanes(session, round, 6);
    const auto row = meet().selectFirst("SELECT Num_prelanes, Num_finlanes FROM Event WHERE Event_ptr = ?", {event});
    EXPECT_EQ(row->toInt("Num_finlanes"), 6);
    EXPECT_EQ(row->toInt("Num_prelanes"), 8);
    round.trkField = "F";
    EXPECT_EQ(CheckRoundLanes(round, 161), "Positions cannot exceed 160 !");
    EXPECT_EQ(CheckRoundLanes(round, 160), "");
}

TEST_F(RunRoundTest, AnAdjustedRoundIsStoredAndItsNewRowsCompleted)
{
    const qint64 hawks = addRow("Team", {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint32 event = addEvent({{"Num_prelanes", 4}, {"Event_stat", "1"}, {"Multi_age", true}, {"Low_age", 9},
                                   {"High_Age", 14}});
    const qint64 ann = addAthlete("Ames", hawks, 12);
    const qint64 cal = addAthlete("Cole", hawks, 16);
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", cal}, {"Fin_heat", 1}, {"Fin_lane", 2}});
    open(1);
    ASSERT_TRUE(round.open);
    round.groups.redim(1, 3, 0, 8);
    const int ages[3][2] = {{9, 10}, {11, 12}, {13, 14}};
    for (int g = 1; g <= 3; ++g) {
        round.groups.set(g, 0, QString::number(g));
        round.groups.set(g, 1, QString::number(ages[g - 1][0]));
        round.groups.set(g, 2, QString::number(ages[g - 1][1]));
        round.groups.set(g, 5, " ");
    }

    // The preview moved Cole to heat 2 lane 1 as a new row, and cleared the groups of both.
    HeatArray adjusted = round.rows;
    for (int r = adjusted.firstRow(); r <= adjusted.lastRow(); ++r) {
        adjusted.set(r, AgeGroup, "0");
        adjusted.set(r, AgeText, "12");
        if (adjusted.value(r, Competitor).toString().trimmed() == QString::number(cal)) {
            adjusted.set(r, Heat, "2");
            adjusted.set(r, Lane, "1");
            adjusted.set(r, SortKey, "002001");
            adjusted.set(r, TeamNo, "0");
            adjusted.set(r, AgeText, "16");
        }
    }
    GridArray noAthletes, noRelays;
    ASSERT_TRUE(StoreAdjustedRound(session, round, adjusted, noAthletes, noRelays, nullptr));
    const auto stored = meet().selectFirst("SELECT Fin_heat, Fin_lane FROM Entry WHERE Ath_no = ?", {cal});
    EXPECT_EQ(stored->toInt("Fin_heat"), 2);
    EXPECT_EQ(stored->toInt("Fin_lane"), 1);

    velmora::common::XArraySort().Sort(round.rows, SortKey);
    CompleteAdjustedRows(session, round);
    EXPECT_EQ(round.heatCount, 2);
    for (int r = round.rows.firstRow(); r <= round.rows.lastRow(); ++r) {
        const QString who = round.rows.value(r, Competitor).toString().trimmed();
        if (who == QString::number(ann)) {
            EXPECT_EQ(round.rows.text(r, AgeGroup), "2");
        } else if (who == QString::number(cal)) {
            EXPECT_EQ(round.rows.text(r, AgeGroup), "3") << "16 is taken as the event's highest age";
            EXPECT_EQ(round.rows.text(r, TeamNo), QString::number(hawks));
            EXPECT_EQ(round.rows.text(r, DivisionGroup), "1");
        }
    }
}

TEST_F(RunRoundTest, AFailedStoreLeavesTheDatabaseAndTheRoundAsTheyWere)
{
    const qint32 event = addEvent({{"Num_prelanes", 2}, {"Event_stat", "1"}});
    const qint64 ann = addAthlete("Ames");
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    open(1);
    ASSERT_TRUE(round.open);
    const HeatArray before = round.rows;
    HeatArray adjusted = round.rows;
    adjusted.set(adjusted.firstRow(), Lane, "2");
    adjusted.set(adjusted.lastRow(), Heat, "x"); // no number: the write is refused
    adjusted.set(adjusted.lastRow(), Competitor, "99999");
    adjusted.set(adjusted.lastRow(), Name, "Ghost");
    GridArray noAthletes, noRelays;
    meet().execute("DROP TRIGGER IF EXISTS none");
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Entry BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(StoreAdjustedRound(session, round, adjusted, noAthletes, noRelays, nullptr));
    EXPECT_EQ(meet().selectFirst("SELECT Fin_lane FROM Entry WHERE Ath_no = ?", {ann})->toInt("Fin_lane"), 1);
    EXPECT_EQ(round.rows.text(round.rows.firstRow(), Lane), before.text(before.firstRow(), Lane));
}

TEST(WindBoxNoteTest, TheBoxSaysWhyItTakesNothing)
{
    OpenRound dash;
    dash.windPerHeat = true;
    EXPECT_EQ(WindBoxNote(dash, true), "");
    OpenRound jump;
    jump.windPerAttempt = true;
    EXPECT_EQ(WindBoxNote(jump, true), "This event takes a wind with each attempt, in the grid");
    EXPECT_EQ(WindBoxNote(OpenRound{}, false), "Wind readings are off in the meet's preferences");
    EXPECT_EQ(WindBoxNote(OpenRound{}, true), "This event takes no wind reading");
}

} // namespace
} // namespace velmora::test
