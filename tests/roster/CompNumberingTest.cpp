/*
 * Assigns competitor numbers to small rosters under different options and reads the stored numbers
 * back. NumberCompetitors takes the meet, the settings and a NumberingOptions value, writes
 * Comp_no for the athletes selected and returns the first and last number given, which
 * NumberingReport turns into text. Several tests call it repeatedly on the same rows, so numbers
 * left by one run are input to the next. The uniqueness setting decides which numbers already held
 * must be stepped over.
 */
#include "RosterTest.h"

#include "roster/CompNumbering.h"

namespace velmora::test {
namespace {

using namespace roster;

class CompNumberingTest : public RosterTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because addTeam writes into the meet it prepares.
        RosterTest::SetUp();
        north = addTeam("NOR", "Northfield");
        acorn = addTeam("ACN", "Acorn");
    }
    // Reads the row again on each call, so it shows what was stored and not what the result object
    // claims.
    int number(qint64 athNo) { return field(athNo, "Comp_no").toInt(); }
    qint64 north = 0;
    qint64 acorn = 0;
};

TEST_F(CompNumberingTest, ByTeamThenByAthleteFromTheStartNumber)
{
    const qint64 nm = addAthlete(north, "Adams", "A", {{"Ath_Sex", "M"}});
    // Zulu sorts after Adams but comes out ahead of him within the team, which shows that sex is
    // compared before the name.
    const qint64 nf = addAthlete(north, "Zulu", "B", {{"Ath_Sex", "F"}});
    const qint64 af = addAthlete(acorn, "Young", "C", {{"Ath_Sex", "F"}});
    NumberingOptions options;
    NumberingResult result = NumberCompetitors(meet(), settings, options);
    // Teams by name (Acorn first), within a team women before men.
    EXPECT_EQ(number(af), 1);
    EXPECT_EQ(number(nf), 2);
    EXPECT_EQ(number(nm), 3);
    EXPECT_EQ(NumberingReport(result), QStringLiteral("First competitor number assigned just now was 1.\r"
                                                      "Last competitor number assigned just now was 3."));
    // Value 1 ignores the team and goes by athlete name across the meet: Adams 10, Young 11, Zulu
    // 12.
    options.byTeamByAth = 1;
    options.startNumber = 10;
    result = NumberCompetitors(meet(), settings, options);
    EXPECT_EQ(number(nm), 10);
    EXPECT_EQ(number(af), 11);
    EXPECT_EQ(number(nf), 12);
    options.startNumber = 0;
    NumberCompetitors(meet(), settings, options);
    EXPECT_EQ(number(nm), 1) << "a start number of 0 starts at 1";
}

TEST_F(CompNumberingTest, StartNumbersAndQuestions)
{
    // Blanks inside the typed text are dropped, so "1 0" reads as 10.
    EXPECT_EQ(StartNumberOfText("1 0"), 10);
    EXPECT_EQ(StartNumberOfText(""), 0);
    EXPECT_EQ(StartNumberOfText("2147483647"), 2147483647);
    // One above the largest 32-bit integer gives no value at all, which differs from the 0 an
    // empty box gives.
    EXPECT_FALSE(StartNumberOfText("2147483648"));
    EXPECT_FALSE(StartNumberOfText("99999999999999999999"));
    NumberingOptions options;
    EXPECT_EQ(NumberingQuestion(options),
              QStringLiteral("Are you sure you want to re-number competitor numbers ?\r\rRe-numbering is not reversible !"));
    options.teamNo = 5;
    options.teamAbbr = "NOR";
    EXPECT_EQ(NumberingQuestion(options), QStringLiteral("Are you sure you want to re-number competitor numbers for NOR ?\r\r"
                                                         "Re-numbering is not reversible !"));
    // A default result stands for a run that numbered nobody.
    EXPECT_EQ(NumberingReport({}), QStringLiteral("No competitor numbers were assigned."));
}

TEST_F(CompNumberingTest, NumbersHeldElsewhereAreSteppedOverAsTheUniquenessSettingAsks)
{
    const qint64 man = addAthlete(acorn, "Holder", "M", {{"Ath_Sex", "M"}, {"Comp_no", 1}});
    const qint64 woman = addAthlete(north, "Adams", "W", {{"Ath_Sex", "F"}});
    NumberingOptions options;
    options.teamNo = north;
    settings.compno_uniqueness = 0;
    NumberCompetitors(meet(), settings, options);
    // Number 1 is held by the man of the other team, who is outside this run, so counting starts
    // there and moves on to 2.
    EXPECT_EQ(number(woman), 2);
    EXPECT_EQ(number(man), 1) << "another team keeps its number";
    settings.compno_uniqueness = 1;
    NumberCompetitors(meet(), settings, options);
    EXPECT_EQ(number(woman), 1) << "a man's number may go to a woman";
    // Team 0 removes the team restriction, and gender 1 limits the run to the women, as the man's
    // unchanged number shows.
    options.teamNo = 0;
    options.gender = 1;
    settings.compno_uniqueness = 2;
    meet().execute("UPDATE Athlete SET Comp_no = 1");
    NumberCompetitors(meet(), settings, options);
    EXPECT_EQ(number(woman), 1);
    EXPECT_EQ(number(man), 1) << "the men keep theirs, equal or not";
}

TEST_F(CompNumberingTest, MastersNumbersCountInFiveYearGroups)
{
    settings.compno_uniqueness = 0;
    const qint64 a31 = addAthlete(north, "A", "A", {{"Ath_age", 31}});
    const qint64 a33 = addAthlete(north, "B", "B", {{"Ath_age", 33}});
    const qint64 a36 = addAthlete(north, "C", "C", {{"Ath_age", 36}});
    const qint64 a25 = addAthlete(north, "D", "D", {{"Ath_age", 25}});
    NumberingOptions options;
    options.byTeamByAth = 1;
    options.masters = true;
    const NumberingResult result = NumberCompetitors(meet(), settings, options);
    // The number is the lower bound of the five-year group times 1000 plus a counter that restarts
    // per group: 31 and 33 give 30001 and 30002, 36 gives 35001. The athlete of 25 gets a plain 1,
    // not 25001.
    EXPECT_EQ(number(a31), 30001);
    EXPECT_EQ(number(a33), 30002);
    EXPECT_EQ(number(a36), 35001);
    EXPECT_EQ(number(a25), 1);
    // First and last follow the order of assignment, not size, so last can be the smaller one.
    EXPECT_EQ(result.first, 30001);
    EXPECT_EQ(result.last, 1);

    // Here age groups only set the order and one counter runs through: 25 takes 1, and 36, the
    // oldest of four, takes 4.
    options.masters = false;
    options.mastersByAgeGroup = true;
    NumberCompetitors(meet(), settings, options);
    EXPECT_EQ(number(a25), 1) << "youngest first";
    EXPECT_EQ(number(a36), 4);
}

TEST_F(CompNumberingTest, ZeroOutSkipAndDay)
{
    const qint64 entered = addAthlete(north, "Entered", "A", {{"Comp_no", 7}});
    const qint64 idle = addAthlete(north, "Idle", "B", {{"Comp_no", 8}});
    const qint64 event = addRow("Event", {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_rounds", 1}, {"Event_stroke", "A"}});
    addEntry(entered, event);
    NumberingOptions options;
    // Zeroing clears the numbers of athletes with and without entries alike.
    options.zeroOut = true;
    NumberCompetitors(meet(), settings, options);
    EXPECT_EQ(number(entered), 0);
    EXPECT_EQ(number(idle), 0);

    options.zeroOut = false;
    options.skipNoEntry = true;
    options.startNumber = 5;
    const NumberingResult skipped = NumberCompetitors(meet(), settings, options);
    EXPECT_EQ(number(entered), 5);
    EXPECT_EQ(number(idle), 0) << "no entry: no number";
    EXPECT_EQ(skipped.last, 5);

    // Day 1 holds the event's only round: only its athlete is numbered, nobody is cleared, and
    // his own present number counts as held.
    const qint64 session = addRow("Session", {{"Sess_no", 1}, {"Sess_day", 1}});
    addRow("Sessitem", {{"Sess_ptr", session}, {"Event_ptr", event}, {"Sess_rnd", "F"}});
    meet().execute("UPDATE Athlete SET Comp_no = 9 WHERE Ath_no = ?", {idle});
    options.skipNoEntry = false;
    options.day = 1;
    options.startNumber = 5;
    NumberCompetitors(meet(), settings, options);
    // The athlete still carries 5 from the run before, so the start number 5 is taken and 6
    // follows.
    EXPECT_EQ(number(entered), 6);
    EXPECT_EQ(number(idle), 9);
}

TEST_F(CompNumberingTest, NumbersPastTheLimitChangeNothing)
{
    const qint64 a = addAthlete(north, "A", "A", {{"Comp_no", 3}});
    addAthlete(north, "B", "B", {{"Comp_no", 4}});
    NumberingOptions options;
    // The largest value a start number can have, leaving no room to count up for two athletes.
    options.startNumber = 2147483647;
    EXPECT_ANY_THROW(NumberCompetitors(meet(), settings, options));
    // This athlete sorts first and would be numbered first, so the old 3 shows that no partial run
    // was kept.
    EXPECT_EQ(number(a), 3);
}

} // namespace
} // namespace velmora::test
