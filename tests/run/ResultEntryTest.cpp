/*
 * Types results, winds, points and notes into the rows of an opened round, then compares the
 * outcome with the stored row, the round's row in memory and the prompts. Each case adds an event
 * with entries to the meet, opens it through the session event list and calls the entry functions
 * with a row found by heat and lane. The list, the round, the placing state and the athletes'
 * numbers are shared through the fixture, so rows changed straight in the database show in the
 * round after another open(). Every case runs twice, with a decimal point and with a decimal
 * comma.
 */
#include "RunTest.h"

#include "common/HeatArray.h"
#include "database/session/MeetSettings.h"
#include "run/ResultEntry.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

using namespace velmora::run;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// Serves both directions: typed input and the text expected on screen. With a comma "10.5" becomes
// "10,5", while "1050" and "DQ" hold no point and pass unchanged.
QString local(QString text, bool point)
{
    if (!point)
        text.replace('.', ',');
    return text;
}

// Results typed into a round's rows, with a decimal point and a decimal comma.
class ResultEntryTest : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        // The formats are copied, changed in one field and set again, so everything but the
        // decimal point stays as the base set-up left it.
        common::SystemFormats formats = session.services().formats();
        formats.decimalPoint = GetParam();
        session.services().setFormats(formats);
    }
    void open(int row = 1)
    {
        // The list and the placing state start empty, so a second open() in one case carries
        // nothing over from the first.
        list = GridArray();
        LoadSessionEventList(meet(), 0, list, session.services(), false);
        OpenEventRound(session, list, row, round);
        state = PlacingState();
        LoadResultFacts(session, round, 1, state);
    }
    // An event with one athlete per lane of heat 1 (lanes 1 up).
    qint32 eventWith(const QVariantMap& values, const QStringList& names)
    {
        // The event comes first because each entry row stores its number.
        const qint32 event = addEvent(values);
        int lane = 0;
        for (const QString& name : names) {
            // Numbers are appended in the order of the names, which is why entry(0) is the first
            // name given and sits in lane 1.
            athletes << addAthlete(name);
            addRow("Entry", {{"Event_ptr", event}, {"Ath_no", athletes.last()}, {"Fin_heat", 1}, {"Fin_lane", ++lane}});
        }
        return event;
    }
    // Searches the round in memory, not the database; 0 means that the heat has no such lane.
    int rowOfLane(int lane, int heat = 1) const { return RoundRowOfLane(round.rows, heat, lane); }
    // Looks up by athlete alone, which is enough while an athlete has one entry in the meet. The
    // entry must exist, since the result is dereferenced unchecked.
    db::Row entry(int index)
    {
        return *meet().selectFirst("SELECT * FROM Entry WHERE Ath_no = ?", {athletes.at(index)});
    }
    // Gives the outcome as a word, so a failed comparison prints "refused" rather than a bare enum
    // value. Whatever is neither Stored nor Refused reads as "failed".
    QString type(const QString& text, int lane = 1)
    {
        const CellOutcome outcome = EnterResult(session, round, state, rowOfLane(lane), local(text, GetParam()));
        return outcome == CellOutcome::Stored ? "stored" : outcome == CellOutcome::Refused ? "refused" : "failed";
    }

    GridArray list;
    OpenRound round;
    PlacingState state;
    QList<qint64> athletes;
};

INSTANTIATE_TEST_SUITE_P(Separators, ResultEntryTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

// The cases overwrite the same entry one after another, so each also proves that the marks of the
// one before are gone: after "10.5H" the next case expects the hand flag to be false again.
TEST_P(ResultEntryTest, TypedTimesAreStoredWithStatusHandAndExhibition)
{
    // Athletes are addressed by their Ath_no through the entry; the round has no Pre rounds.
    eventWith({{"Event_stat", "1"}, {"Num_prelanes", 2}}, {"Ames"});
    open();
    ASSERT_TRUE(round.lockHeld);
    // Digits without a separator end in hundredths, so "1050" is 10.50. A hand time is shown with
    // one decimal and an "h", and a missing status or exhibition mark is one space, not an empty
    // text.
    const struct {
        const char* typed;
        double time;
        const char* stat;
        bool hand;
        const char* exh;
        const char* shown;
    } cases[] = {
        {"10.5", 10.5, " ", false, " ", "10.50"},  {"1050", 10.5, " ", false, " ", "10.50"},
        {"10.5H", 10.5, " ", true, " ", "10.5h"},  {"X10.5", 10.5, " ", false, "X", "10.50"},
        {"1:05", 65, " ", false, " ", "1:05.00"},  {"DQ", 0, "Q", false, " ", "DQ"},
        {"DNS", 0, "S", false, " ", "DNS"},        {"SCR", 0, "R", false, " ", "SCR"},
        {"NT", 0, "N", false, " ", "NT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(type(c.typed), "stored");
        const db::Row stored = entry(0);
        EXPECT_NEAR(stored.toDouble("Fin_Time"), c.time, 0.001);
        EXPECT_EQ(stored.text("Fin_stat"), c.stat);
        EXPECT_EQ(stored.toBool("Fin_hand"), c.hand);
        EXPECT_EQ(stored.text("Fin_exh"), c.exh);
        // The course is expected with every case, including those that store a status and no time.
        EXPECT_EQ(stored.text("Fin_course"), "M");
        const int row = rowOfLane(1);
        EXPECT_EQ(round.rows.text(row, ResultShown), local(c.shown, GetParam()));
        // A status alone does not disqualify: "Q" sets the flag, while "S", "R" and "N" leave it
        // off.
        EXPECT_EQ(round.rows.boolean(row, Disqualified), QString(c.stat) == "Q");
        EXPECT_EQ(round.rows.text(row, Status), c.stat);
    }
    // None of these texts may raise a question or a message, so the prompts are checked once after
    // the loop.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

TEST_P(ResultEntryTest, TypedFieldMarksAreReadInTheirMeasure)
{
    eventWith({{"Event_stat", "1"}, {"Event_stroke", "M"}, {"Trk_Field", "F"}, {"Event_dist", 0.0}}, {"Ames"});
    open();
    // A dash separates feet and inches: "20-5" is 245 inches, or 6.223 metres, and is stored as
    // 6.22. The tolerance of 0.001 would not accept the uncut 6.223.
    const struct {
        const char* typed;
        double mark;
        const char* stat;
    } cases[] = {{"7.5", 7.5, " "}, {"20-5", 6.22, " "}, {"ND", 0, "N"}, {"FOUL", 0, "F"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(type(c.typed), "stored");
        EXPECT_NEAR(entry(0).toDouble("Fin_Time"), c.mark, 0.001);
        EXPECT_EQ(entry(0).text("Fin_stat"), c.stat);
    }
    EXPECT_EQ(type("PASS"), "refused") << "a pass is no result of the heat grid";
}

TEST_P(ResultEntryTest, NoHeightIsAStatusOfTheVerticalJumps)
{
    eventWith({{"Event_stat", "1"}, {"Event_stroke", "K"}, {"Trk_Field", "F"}, {"Event_dist", 0.0}}, {"Ames"});
    open();
    // "NH" ends up as the same status letter "N" that "ND" gives in the event with stroke "M".
    ASSERT_EQ(type("NH"), "stored");
    EXPECT_EQ(entry(0).text("Fin_stat"), "N");
}

TEST_P(ResultEntryTest, RefusedTextsStoreNothing)
{
    setMeet({{"check_times", true}});
    eventWith({{"Event_stat", "1"}}, {"Ames"});
    open();
    // A good result goes in first, so the checks at the end can tell a kept 10.5 from an entry
    // that was never filled.
    ASSERT_EQ(type("10.5"), "stored");
    for (const char* typed : {"X", "1:5.23", "10.234", "ABC"}) {
        // Cleared for each text, so a message left by an earlier one cannot pass for this one's.
        prompt().clear();
        EXPECT_EQ(type(typed), "refused") << typed;
        EXPECT_FALSE(prompt().texts().isEmpty()) << typed;
    }
    // 12 reads as 0.12 seconds: the range question decides.
    prompt().clear();
    // The answer has to wait in the queue before the call, because the question is asked inside
    // it.
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_EQ(type("12"), "refused");
    EXPECT_EQ(prompt().texts().size(), 1);
    EXPECT_NEAR(entry(0).toDouble("Fin_Time"), 10.5, 0.001);
    EXPECT_EQ(round.rows.text(rowOfLane(1), ResultShown), local("10.50", GetParam()));
}

TEST_P(ResultEntryTest, TwentyHeatsPlaceTheRoundAndMorePlaceTheHeat)
{
    // Both sides of the limit are run, each with one runner per heat at 11.0.
    for (int heats : {20, 21}) {
        SCOPED_TRACE(heats);
        // The old event and its entries go, so that row 1 of the list is the new event when open()
        // takes it.
        meet().execute("DELETE FROM Event");
        meet().execute("DELETE FROM Entry");
        // The indexes used by entry() must start again with this pass's runners.
        athletes.clear();
        const qint32 event = addEvent({{"Event_stat", "1"}, {"Num_prelanes", 1}});
        for (int h = 1; h <= heats; ++h) {
            const qint64 athlete = addAthlete(QString("Runner%1").arg(h));
            athletes << athlete;
            addRow("Entry", {{"Event_ptr", event}, {"Ath_no", athlete}, {"Fin_heat", h}, {"Fin_lane", 1},
                             {"Fin_Time", 11.0}});
        }
        open();
        ASSERT_EQ(round.heatCount, heats);
        ASSERT_EQ(type("10.5"), "stored");
        // The place within the heat is given on both sides of the limit; only the place over the
        // round depends on the number of heats.
        EXPECT_EQ(entry(0).toInt("Fin_heatplace"), 1);
        // The whole round is placed only below 21 heats: the new best result ranks first.
        EXPECT_EQ(entry(0).toInt("Fin_place"), heats == 20 ? 1 : 0);
        // With 20 heats the other nineteen runners are level at 11.0 behind the new 10.5, so the
        // second runner is placed 2. With 21 the place stays 0.
        EXPECT_EQ(entry(1).toInt("Fin_place"), heats == 20 ? 2 : 0);
        // Released here because the next pass deletes this event and opens another.
        ReleaseRoundLock(session, round);
    }
}

TEST_P(ResultEntryTest, ALockHeldElsewhereRefusesTheWriteAndKeepsTheRow)
{
    eventWith({{"Event_stat", "1"}}, {"Ames"});
    open();
    ASSERT_EQ(type("10.5"), "stored");
    // Another user took the event over meanwhile.
    meet().execute("UPDATE Event SET Is_locked = 1, Locked_list = '13', Locked_by = '9Run2'");
    prompt().clear();
    // The round was opened while the event was free, so this failure shows that the lock is looked
    // up again in the meet at the time of writing.
    EXPECT_EQ(type("9.9"), "failed");
    EXPECT_TRUE(prompt().lastText().startsWith("Error storing the result: This event is being run by another user."))
        << prompt().lastText().toStdString();
    // The refused 9.9 may reach neither the stored entry nor the row on screen.
    EXPECT_NEAR(entry(0).toDouble("Fin_Time"), 10.5, 0.001);
    EXPECT_EQ(round.rows.text(rowOfLane(1), ResultShown), local("10.50", GetParam()));
}

TEST_P(ResultEntryTest, APlacingThatFailsStoresNothingAndSaysSo)
{
    // A time is never left in the meet without the places it gives.
    eventWith({{"Event_stat", "1"}}, {"Ames"});
    // Opened before the table is renamed, so that the opening still finds it and the entry is what
    // fails.
    open();
    // Placing writes the event status; a table it needs has gone.
    meet().execute("ALTER TABLE Athlete RENAME TO AthleteGone");
    setMeet({{"indmaxscorers_perteam", 2}});
    EXPECT_EQ(type("10.5"), "failed");
    meet().execute("ALTER TABLE AthleteGone RENAME TO Athlete");
    // Zero shows that the time was given up together with the placing, not just left without a
    // place.
    EXPECT_EQ(entry(0).toDouble("Fin_Time"), 0.0);
    EXPECT_EQ(round.rows.text(rowOfLane(1), ResultShown).trimmed(), "");
    EXPECT_TRUE(prompt().texts().contains("The result was not stored.")) << prompt().texts().join('|').toStdString();
    // Two messages are expected in this order: the cause from the placing first, then that the
    // result was not stored.
    EXPECT_TRUE(prompt().texts().first().startsWith("Error updating finish places ! "));
}

TEST_P(ResultEntryTest, HeatWindsAndAttemptWindsAreStored)
{
    setMeet({{"record_windreadings", true}});
    eventWith({{"Event_stat", "1"}}, {"Ames"});
    open();
    ASSERT_TRUE(round.windPerHeat);
    QString shown;
    // One decimal is implied when none is typed, so "12" is 1.2. The text handed back has a point
    // in both runs, which is why it is compared without local().
    EXPECT_EQ(EnterHeatWind(session, round, 1, local("12", GetParam()), shown), CellOutcome::Stored);
    EXPECT_EQ(shown, "1.2");
    EXPECT_EQ(meet().selectFirst("SELECT wind_reading FROM Windreading")->text("wind_reading").trimmed(), "1.2");
    // A second decimal is dropped, not rounded away from zero: -1.25 gives "-1.2".
    EXPECT_EQ(EnterHeatWind(session, round, 1, local("-1.25", GetParam()), shown), CellOutcome::Stored);
    EXPECT_EQ(shown, "-1.2");
    EXPECT_EQ(EnterHeatWind(session, round, 1, "5", shown), CellOutcome::Refused);
    // The refused "5" leaves the reading of the entry before it in the round.
    EXPECT_EQ(round.winds.at(1), "-1.2");
    // A typed "-0" clears the reading: the text comes back empty and the row in Windreading is
    // gone.
    EXPECT_EQ(EnterHeatWind(session, round, 1, "-0", shown), CellOutcome::Stored);
    EXPECT_EQ(shown, "");
    EXPECT_FALSE(meet().selectFirst("SELECT wind_reading FROM Windreading"));

    // An attempt's wind belongs to the athlete's own entry, so it is looked for in Fin_wind and in
    // the row's cell.
    EXPECT_EQ(EnterAttemptWind(session, round, rowOfLane(1), local("2.3", GetParam())), CellOutcome::Stored);
    EXPECT_EQ(entry(0).text("Fin_wind"), "2.3");
    EXPECT_EQ(round.rows.text(rowOfLane(1), Wind), "2.3");
    EXPECT_EQ(EnterAttemptWind(session, round, rowOfLane(1), "10.5"), CellOutcome::Refused);
    EXPECT_EQ(entry(0).text("Fin_wind"), "2.3");
}

TEST_P(ResultEntryTest, SubEventPointsRunFromNoneTo2000)
{
    eventWith({{"Event_stat", "1"}}, {"Ames"});
    open();
    // Tries the upper limit and the first number beyond it; the refused 2001 must leave 2000 in
    // both the entry and the row.
    EXPECT_EQ(EnterSubEventPoints(session, round, rowOfLane(1), "2000"), CellOutcome::Stored);
    EXPECT_EQ(entry(0).toInt("Fin_points"), 2000);
    EXPECT_EQ(EnterSubEventPoints(session, round, rowOfLane(1), "2001"), CellOutcome::Refused);
    EXPECT_EQ(prompt().lastText(), "Points must be from 0 to 2000 !");
    EXPECT_EQ(entry(0).toInt("Fin_points"), 2000);
    EXPECT_EQ(round.rows.text(rowOfLane(1), Points), "2000");
}

TEST_P(ResultEntryTest, ANoteIsTypedOnTheRoundsResult)
{
    eventWith({{"Event_stat", "1"}, {"Event_rounds", 2}}, {"Ames"});
    // Copies the heat and lane into the preliminary round. The event has two rounds, and row 1 of
    // the list is then the preliminaries, as the round letter below confirms.
    meet().execute("UPDATE Entry SET Pre_heat = Fin_heat, Pre_lane = Fin_lane");
    open();
    ASSERT_EQ(round.roundLetter, "P");
    const int row = rowOfLane(1);
    // The outer spaces are dropped before storing, while those between the words stay.
    EXPECT_EQ(EnterNote(session, round, row, " Fell at the 3rd "), CellOutcome::Stored);
    EXPECT_EQ(entry(0).text("Pre_note"), "Fell at the 3rd");
    EXPECT_EQ(round.rows.text(row, Note), "Fell at the 3rd");
    // The note is read back with the round.
    open();
    EXPECT_EQ(round.rows.text(rowOfLane(1), Note), "Fell at the 3rd");
    // This text has 21 characters and the next one 20, so the limit is tried from both sides.
    EXPECT_EQ(EnterNote(session, round, row, "123456789012345678901"), CellOutcome::Refused);
    EXPECT_EQ(prompt().lastText(), "A note can hold at most 20 characters.");
    EXPECT_EQ(EnterNote(session, round, row, "12345678901234567890"), CellOutcome::Stored);
    EXPECT_EQ(entry(0).text("Pre_note"), "12345678901234567890");
    // Blanks alone erase the note, and the cell then holds one space, the form of an empty cell in
    // these rows.
    EXPECT_EQ(EnterNote(session, round, row, "  "), CellOutcome::Stored);
    EXPECT_EQ(entry(0).text("Pre_note").trimmed(), "");
    EXPECT_EQ(round.rows.text(row, Note), " ");
    // Another user took the event over: nothing changes.
    meet().execute("UPDATE Event SET Is_locked = 1, Locked_list = '13', Locked_by = '9Run2'");
    // Failed, unlike Refused, means that the text was acceptable but could not be stored.
    EXPECT_EQ(EnterNote(session, round, row, "Lane 9"), CellOutcome::Failed);
    EXPECT_TRUE(prompt().lastText().startsWith("Error storing the note: ")) << prompt().lastText().toStdString();
    EXPECT_EQ(entry(0).text("Pre_note").trimmed(), "");
    EXPECT_EQ(round.rows.text(row, Note), " ");
}

TEST_P(ResultEntryTest, ASubEventsResultEarnsItsCombinedPoints)
{
    // A combined event needs two levels: the event itself and a row in Eventmulti for each of its
    // parts. The athlete likewise has an Entry for the whole and an Entrymulti row with the heat,
    // lane and result of the part.
    const qint32 decathlon = addEvent({{"Event_no", 20}, {"Trk_Field", "M"}, {"Event_stroke", "1"}, {"Event_stat", "1"}});
    const qint64 dash = addRow("Eventmulti", {{"Event_ptr", decathlon}, {"MultiEvent_no", 1}, {"Event_stroke", "A"},
                                              {"Event_dist", 100.0}, {"Trk_Field", "T"}, {"Res_Meas", "M"},
                                              {"Multi_table", "1"}, {"Event_stat", "1"}, {"Num_finlanes", 4},
                                              {"Std_lanes", "1"}});
    athletes << addAthlete("Ames");
    addRow("Entry", {{"Event_ptr", decathlon}, {"Ath_no", athletes[0]}});
    addRow("Entrymulti", {{"Event_ptr", decathlon}, {"Mult_ptr", dash}, {"Ath_no", athletes[0]}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    open();
    // Confirms that row 1 of the list opened the part and not the combined event.
    ASSERT_EQ(round.multPtr, dash);
    ASSERT_EQ(type("10.5"), "stored");
    const auto stored = meet().selectFirst("SELECT * FROM Entrymulti");
    EXPECT_NEAR(stored->toDouble("Fin_Time"), 10.5, 0.001);
    // The usual decathlon formula for 100 metres, 25.4347 × (18 − 10.5)^1.81, gives about 975.6,
    // and the fraction is dropped.
    EXPECT_EQ(stored->toInt("Fin_points"), 975);
    EXPECT_EQ(round.rows.text(rowOfLane(1), Points), "975");
}

TEST_P(ResultEntryTest, RowsAreFoundByTheirLane)
{
    const qint32 event = addEvent({{"Event_stat", "1"}, {"Num_prelanes", 3}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", addAthlete("Ames")}, {"Fin_heat", 1}, {"Fin_lane", 2}});
    open();
    const int row = rowOfLane(2);
    ASSERT_GT(row, 0);
    EXPECT_EQ(round.rows.text(row, Name).trimmed().left(4), "Ames");
    // A lane nobody stands in gives 0, which is no valid row, so callers have to test the result
    // before using it.
    EXPECT_EQ(rowOfLane(9), 0);

    // A heat numbered from lane 0: lane 0 is its first row, lane 2 its third.
    common::HeatArray rows(1, 3, 0, common::HeatArrayLastColumn);
    for (int r = 1; r <= 3; ++r) {
        rows.set(r, Heat, "1");
        // The lanes are 0, 1 and 2 in rows 1, 2 and 3, so a lane number taken for a row number
        // would be caught.
        rows.set(r, Lane, QString::number(r - 1));
    }
    EXPECT_EQ(RoundRowOfLane(rows, 1, 0), 1);
    EXPECT_EQ(RoundRowOfLane(rows, 1, 2), 3);
    // Lane 0 exists, but in heat 1; asking for it in heat 2 must give "not found" and not the
    // first row.
    EXPECT_EQ(RoundRowOfLane(rows, 2, 0), 0);
}

} // namespace
} // namespace velmora::test
