/*
 * Tests the team list and the deletion of teams. The list tests use three teams whose fields sort
 * differently, and check the orders, the letter search, repositioning and the grid's texts. The
 * delete tests give two teams rows in the tables that depend on them, count each team's rows
 * before and after, and drive DeleteTeamCommand through the prompt. Answers are queued before the
 * call that asks for them, in the order of the questions.
 */
#include "TeamTest.h"

#include "roster/TeamDelete.h"
#include "roster/TeamFlags.h"
#include "roster/TeamList.h"

using namespace velmora;
using namespace velmora::roster;
using ui::Answer;

namespace {

class TeamListTest : public test::TeamTest {
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        // The new meet's own team stays out of the way of the orders.
        meet().execute(QStringLiteral("DELETE FROM Team"));
        // Added in this order, so "Last Entered" lists them backwards.
        addTeam("NOR", "northside", {{"Team_city", "Oslo"}, {"Team_cntry", "NOR"}, {"Team_stat", "x"}, {"Team_div", 2},
                                      {"Team_region", 1}, {"Team_short", "North"}, {"Team_lsc", "07"}, {"Team_altabbr", "N1"}});
        addTeam("BAY", "Bayview", {{"Team_city", "Zurich"}, {"Team_cntry", "CAN"}, {"Team_stat", " "}, {"Team_div", 1},
                                    {"Team_region", 3}, {"Team_short", "Bay"}, {"Team_lsc", "02"}, {"Team_altabbr", "B9"}});
        // Shares the country CAN with Bayview, so the order by country has to fall back on the
        // name. Its status "X" and northside's "x" do the same for the order by status.
        addTeam("ELM", "Elmwood", {{"Team_city", "Austin"}, {"Team_cntry", "CAN"}, {"Team_stat", "X"}, {"Team_div", 3},
                                    {"Team_region", 2}, {"Team_short", "Zed"}, {"Team_lsc", "01"}, {"Team_altabbr", "A0"}});
    }
    // Reads the abbreviations in list order, so that a whole order can be compared in one step.
    QStringList abbrs(TeamList& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.row(i).text(QStringLiteral("Team_abbr"));
        return out;
    }
};

TEST_F(TeamListTest, EachOfTheElevenOrdersListsTheTeamsByItsFields)
{
    const struct {
        int index;
        QStringList expected;
    } cases[] = {
        {0, {"BAY", "ELM", "NOR"}},  // name, whatever the letter case
        {1, {"BAY", "ELM", "NOR"}},  // abbreviation
        {2, {"BAY", "NOR", "ELM"}},  // short name
        {3, {"ELM", "BAY", "NOR"}},  // alternate abbreviation
        {4, {"ELM", "BAY", "NOR"}},  // association, then name
        {5, {"BAY", "NOR", "ELM"}},  // division number, then name
        {6, {"NOR", "ELM", "BAY"}},  // region number, then name
        {7, {"BAY", "ELM", "NOR"}},  // status code (blank first; X and x alike, then by name)
        {8, {"ELM", "BAY", "NOR"}},  // newest first
        {13, {"ELM", "NOR", "BAY"}}, // city
        {16, {"BAY", "ELM", "NOR"}}, // country, then name
    };
    for (const auto& c : cases) {
        // Checked first, because setOrder ignores an index that does not sort and the case would
        // then compare some other order.
        ASSERT_TRUE(TeamOrderBy(c.index).has_value()) << c.index;
        TeamList list(meet());
        // setOrder comes before refresh, which reads the rows in that order and stands on the
        // first one.
        list.setOrder(c.index);
        list.refresh();
        EXPECT_EQ(abbrs(list), c.expected) << c.index;
        EXPECT_EQ(list.currentIndex(), 0);
    }
    // Indexes that give no order: columns the list does not sort by, and -1.
    for (int heading : {9, 10, 11, 12, 14, 15, 17, 20, 28, -1})
        EXPECT_FALSE(TeamOrderBy(heading).has_value()) << heading;
}

TEST_F(TeamListTest, AColumnThatDoesNotSortKeepsTheOrder)
{
    TeamList list(meet());
    list.setOrder(13);
    // The call is ignored rather than falling back to a default: the query still sorts by city.
    list.setOrder(8 + 1); // Head Coach
    EXPECT_EQ(list.recordSource(), QStringLiteral("SELECT * FROM Team ORDER BY Team_city"));
}

// The search takes the first team whose name or abbreviation starts with the letter or a later
// one. By name the teams run Bayview, Carver, Elmwood, northside, zephyr, so D gives Elmwood and O
// gives zephyr.
TEST_F(TeamListTest, LetterSearchFallsThroughToLaterLettersOrStaysOnTheLastRow)
{
    addTeam("CAR", "Carver");
    addTeam("ZZ1", "zephyr");
    const struct {
        int order;
        QChar letter;
        QString expectedAbbr;
    } cases[] = {
        {0, u'B', "BAY"}, {0, u'C', "CAR"}, {0, u'D', "ELM"}, // no D: the first E
        {0, u'O', "ZZ1"},                                     // lower-case names match too
        {1, u'A', "BAY"}, {1, u'O', "ZZ1"},
    };
    for (const auto& c : cases) {
        TeamList list(meet());
        list.setOrder(c.order);
        list.refresh();
        // Starting on the second row shows that rows above the current one are searched too: B is
        // found in row 0.
        list.setCurrentIndex(1);
        // The letter goes in as its distance from A, so D is 3 and Z is 25.
        EXPECT_TRUE(list.alphaSearch(c.letter.unicode() - u'A', c.order));
        EXPECT_EQ(list.current()->text("Team_abbr"), c.expectedAbbr) << c.letter.toLatin1();
    }
    // Without zephyr the last name is northside, and no name starts with Z.
    meet().execute(QStringLiteral("DELETE FROM Team WHERE Team_abbr = 'ZZ1'"));
    TeamList list(meet());
    list.refresh();
    EXPECT_TRUE(list.alphaSearch(25, 0)); // no Z team: the last row
    EXPECT_EQ(list.currentIndex(), list.count() - 1);

    list.setCurrentIndex(1);
    // Letters work with orders 0 and 1 above; with the order by city the call returns false and
    // does not move the list.
    EXPECT_FALSE(list.alphaSearch(0, 13)); // by city: refused, the list stays
    EXPECT_EQ(list.currentIndex(), 1);
}

TEST_F(TeamListTest, RepositioningFindsTheTeamOrTakesTheFirstRow)
{
    TeamList list(meet());
    list.refresh();
    // Row 1 by name is Elmwood, between Bayview and northside.
    const qint64 elm = list.row(1).toLong("Team_no");
    list.goToTeam(elm, 0);
    EXPECT_EQ(list.currentIndex(), 1);
    list.setCurrentIndex(2);
    // Elmwood is still in row 1 of this list, so ending on row 0 shows that order 8 skips the
    // lookup.
    list.goToTeam(elm, 8); // newest first always starts at the top
    EXPECT_EQ(list.currentIndex(), 0);
    list.setCurrentIndex(2);
    // No team has this number, so the list goes to its first row instead of staying on row 2.
    list.goToTeam(99999, 0);
    EXPECT_EQ(list.currentIndex(), 0);
}

TEST(TeamGridTexts, StatusHeadingsAndColumnsFollowTheMeet)
{
    EXPECT_EQ(TeamStatusWord("x"), "Exh");
    EXPECT_EQ(TeamStatusWord("X"), "Exh");
    EXPECT_EQ(TeamStatusWord(" "), " ");
    EXPECT_EQ(TeamStatusWord(""), " ");
    EXPECT_EQ(TeamColumnHeading(0, "School"), "School Name");
    // The coach's number is the column index less 18: 21 gives the 3rd and 28 the 10th.
    EXPECT_EQ(TeamColumnHeading(21, "Team"), "3rd Coach");
    EXPECT_EQ(TeamColumnHeading(28, "Team"), "10th Coach");
    EXPECT_EQ(TeamColumnField(28), "Team_c10");
    EXPECT_EQ(TeamColumnField(17), "Team_daytele");
    common::MeetSettingsRecord settings;
    settings.Meet_class = 3;
    settings.Meet_meettype = 2;
    settings.usedivision_birthdateranges = true;
    EXPECT_TRUE(TeamAssocColumnShown(settings));
    EXPECT_FALSE(TeamDivisionColumnShown(settings));
    // With meet type 2 the link setting alone brings up the division column; further down, meet
    // type 3 shows it with the link off.
    settings.linkteams_todivisions = true;
    EXPECT_TRUE(TeamDivisionColumnShown(settings));
    // Changing only the class is enough to hide the association column.
    settings.Meet_class = 1;
    EXPECT_FALSE(TeamAssocColumnShown(settings));
    settings.Meet_meettype = 3;
    settings.linkteams_todivisions = false;
    EXPECT_TRUE(TeamDivisionColumnShown(settings));
}

// Team A with two athletes who have rows everywhere, one of them running on team B's relay;
// team B with its own athlete, relay and legs.
class TeamDeleteTest : public test::TeamTest {
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        a = addTeam("AAA", "Alpha");
        b = addTeam("BBB", "Beta");
        a1 = addAthlete(a, "Ames");
        a2 = addAthlete(a, "Avery");
        b1 = addAthlete(b, "Baker");
        // Every athlete gets one row in each of the six tables and a second one in Entry, seven in
        // all.
        for (qint64 ath : {a1, a2, b1}) {
            for (const char* table : {"Entry", "Entrymulti", "SeriesHoriz", "SeriesVertical", "CCtime", "CCrank"})
                addRow(QString::fromLatin1(table), {{"Event_ptr", 1}, {"Ath_no", ath}});
            addRow("Entry", {{"Event_ptr", 2}, {"Ath_no", ath}});
        }
        addRow("Relay", {{"Event_ptr", 3}, {"Team_no", a}, {"Team_ltr", "A"}});
        // The number is kept because the legs on B's relay refer to it through Relay_no.
        const qint64 relayB = addRow("Relay", {{"Event_ptr", 3}, {"Team_no", b}, {"Team_ltr", "A"}});
        addRow("RelayNames", {{"Event_ptr", 3}, {"Team_no", a}, {"Ath_no", a2}, {"Pos_no", 1}, {"Event_round", "F"}});
        // a1 runs on B's relay.
        addRow("RelayNames", {{"Event_ptr", 3}, {"Team_no", b}, {"Ath_no", a1}, {"Pos_no", 1}, {"Event_round", "F"},
                              {"Relay_no", relayB}});
        addRow("RelayNames", {{"Event_ptr", 3}, {"Team_no", b}, {"Ath_no", b1}, {"Pos_no", 2}, {"Event_round", "F"},
                              {"Relay_no", relayB}});
    }
    // Rows left of team A's athletes or team A, table by table.
    int leftOfA()
    {
        // With the rows from SetUp this comes to 21: five found by team number, fourteen in the
        // six athlete tables and two relay legs by athlete. The leg of a2 on A's own relay is
        // counted both ways.
        int n = count("Team", "Team_no = ?", {a}) + count("Athlete", "Team_no = ?", {a}) + count("Relay", "Team_no = ?", {a})
                + count("RelayNames", "Team_no = ?", {a});
        for (const char* table : {"Entry", "Entrymulti", "SeriesHoriz", "SeriesVertical", "CCtime", "CCrank", "RelayNames"})
            n += count(QString::fromLatin1(table), "Ath_no IN (?, ?)", {a1, a2});
        return n;
    }
    int ofB()
    {
        // Comes to 11. Legs are counted by athlete b1 and not by team, so the loss of a1's leg on
        // B's relay does not change the number.
        int n = count("Team", "Team_no = ?", {b}) + count("Athlete", "Team_no = ?", {b}) + count("Relay", "Team_no = ?", {b});
        for (const char* table : {"Entry", "Entrymulti", "SeriesHoriz", "SeriesVertical", "CCtime", "CCrank", "RelayNames"})
            n += count(QString::fromLatin1(table), "Ath_no = ?", {b1});
        return n;
    }
    qint64 a = 0, b = 0, a1 = 0, a2 = 0, b1 = 0;
};

TEST_F(TeamDeleteTest, DeletingATeamLeavesNoRowOfItOrItsAthletesAndTouchesNoOtherTeam)
{
    const int bBefore = ofB();
    // Makes sure there is something to delete, so that the zero below means something.
    ASSERT_GT(leftOfA(), 20);
    DeleteTeamAndAthletes(meet(), a);
    EXPECT_EQ(leftOfA(), 0);
    EXPECT_EQ(ofB(), bBefore);
    // B's relay had two legs; the one run by a1 is removed because of its athlete, although its
    // Team_no is B's.
    EXPECT_EQ(count("RelayNames", "Team_no = ?", {b}), 1); // only B's own leg is left on B's relay
}

TEST_F(TeamDeleteTest, AFailureHalfWayLeavesEverythingAsItWas)
{
    // The trigger makes any delete from Athlete fail. ABORT takes back only the failing statement,
    // so an unchanged count also requires that deletes made before it are undone. A temporary
    // trigger exists only on this connection, which is the one the list uses.
    meet().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON Athlete BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const int before = leftOfA();
    TeamEditFlags flags;
    TeamList list(meet());
    list.refresh();
    list.setCurrentIndex(list.indexOf(a));
    // Both questions are answered with Yes, so the command gets as far as deleting.
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::Yes);
    EXPECT_EQ(DeleteTeamCommand(list, false, "Team", flags, prompt()), TeamDeleteOutcome::Failed);
    EXPECT_EQ(leftOfA(), before);
    EXPECT_TRUE(prompt().lastText().startsWith("Error deleting the Team: ")) << prompt().lastText().toStdString();
}

TEST_F(TeamDeleteTest, TheCommandRefusesAsksTwiceAndStandsOnTheNextTeam)
{
    TeamEditFlags flags;
    TeamList list(meet());
    list.refresh(); // Alpha, Beta, Unattached
    list.setCurrentIndex(list.indexOf(a));

    // With true as the second argument the command refuses before it asks anything, so no answer
    // is queued.
    EXPECT_EQ(DeleteTeamCommand(list, true, "School", flags, prompt()), TeamDeleteOutcome::Refused);
    EXPECT_EQ(prompt().lastText(), "Deletions may only be performed by Admin when in Single-User mode.");

    // Yes to the first question and No to the second: either question can stop the deletion.
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::No);
    EXPECT_EQ(DeleteTeamCommand(list, false, "School", flags, prompt()), TeamDeleteOutcome::Declined);
    // The prompt still holds the refusal from above as its first text, which mid(1) skips.
    EXPECT_EQ(prompt().texts().mid(1), QStringList({"Delete Highlighted School and all athletes, entries and results for this School ?",
                                                    "School deletion is not reversible ! Are you sure ?"}));
    EXPECT_FALSE(flags.TeamDeleted);
    EXPECT_GT(leftOfA(), 0);

    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::Yes);
    EXPECT_EQ(DeleteTeamCommand(list, false, "School", flags, prompt()), TeamDeleteOutcome::Deleted);
    EXPECT_TRUE(flags.TeamDeleted);
    // Alpha was in row 0; once it is gone, Beta has moved up into its place.
    EXPECT_EQ(list.current()->text("Team_abbr"), "BBB");

    // The last team of the list: the list goes to its first team.
    list.setCurrentIndex(list.count() - 1);
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::Yes);
    EXPECT_EQ(DeleteTeamCommand(list, false, "School", flags, prompt()), TeamDeleteOutcome::Deleted);
    // Beta and Unattached were left. Deleting Unattached, the last row, leaves no next team, so
    // the list stands on Beta in row 0.
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.count(), 1);

    TeamList empty(meet());
    // Emptied before the refresh, so the list has no current team; the command then reports this
    // without asking either question.
    meet().execute(QStringLiteral("DELETE FROM Team"));
    empty.refresh();
    EXPECT_EQ(DeleteTeamCommand(empty, false, "School", flags, prompt()), TeamDeleteOutcome::NothingToDelete);
    EXPECT_EQ(prompt().lastText(), "Nothing to Delete");
    EXPECT_EQ(prompt().unexpected(), 0);
}

} // namespace
