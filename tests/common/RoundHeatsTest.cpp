/*
 * Stores entries or relays for one event, loads a round of it into the heat array and checks the
 * texts, keys and groups in its columns. Each test adds its rows first and then calls load, which
 * reads the entries and people afresh from the database. Rows arrive unsorted, so a test that
 * relies on heat and lane order sorts by SortKey before it looks at row numbers. The array, count
 * and label belong to the fixture and carry over from one load to the next within a test.
 * Everything runs with a decimal point and with a comma.
 */
#include "CommonMeetTest.h"

#include "common/EventTitles.h"
#include "common/RoundHeats.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

using namespace velmora::common;
using namespace velmora::common::HeatColumn;

namespace velmora::test {
namespace {

// A meet with teams, athletes and one event per test, loaded with a decimal point and a comma.
class RoundHeatsTest : public CommonMeetTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CommonMeetTest::SetUp();
        formats().decimalPoint = GetParam();
        // The status x makes this an exhibition team, which shows in Bob's seed and in his
        // Exhibition column. It also has a short name and an alternate abbreviation, which the
        // Owls lack.
        hawks = addRow("Team", {{"Team_name", "Hawks Track Club"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"},
                                {"Team_altabbr", "HWK"}, {"Team_stat", "x"}});
        owls = addRow("Team", {{"Team_name", "Owls"}, {"Team_abbr", "OWL"}});
        // Ann has a home town and Bob has none, so each home town setting can be checked with and
        // without one.
        ann = addRow("Athlete", {{"Last_name", "Ames"}, {"First_name", "Ann"}, {"Ath_Sex", "F"}, {"Ath_age", 15},
                                 {"Team_no", owls}, {"Comp_no", 12}, {"Home_city", "Springfield"}});
        bob = addRow("Athlete", {{"Last_name", "Best"}, {"First_name", "Bob"}, {"Ath_Sex", "M"}, {"Ath_age", 12},
                                 {"Team_no", hawks}});
    }
    // Replaces every point in the text, so it is meant for numbers only.
    QString local(QString text)
    {
        if (!formats().decimalPoint)
            text.replace('.', ',');
        return text;
    }
    // Fields given by a test replace the defaults: an individual metric track event of one round
    // for men of any age up to 109.
    qint32 addEvent(const QVariantMap& fields)
    {
        QVariantMap event{{"Event_no", 3},  {"Ind_rel", "I"},   {"Event_gender", "M"}, {"Event_sex", "M"},
                          {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0}, {"High_Age", 109},
                          {"Trk_Field", "T"}, {"Seed_Meas", "M"}, {"Res_Meas", "M"},  {"Event_rounds", 1}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            event[it.key()] = it.value();
        return qint32(addRow("Event", event));
    }
    // Calls LoadRoundHeats with the fixture's array, count and label. A test that loads twice has
    // to reset the count, and the array too if it wants to start from nothing. A multPtr other
    // than 0 loads a sub-event of a multi-event.
    bool load(qint32 eventPtr, const QString& round, int rounds, bool fullForm = true, const QString& kind = "I",
              qint32 multPtr = 0, bool removeDuplicates = false)
    {
        RoundHeatsRequest request;
        request.roundLetter = round;
        request.rounds = rounds;
        request.eventNumber = "3";
        request.title = "Title";
        request.eventPtr = eventPtr;
        request.kind = kind;
        request.multPtr = multPtr;
        request.fullForm = fullForm;
        request.removeDuplicates = removeDuplicates;
        request.teamNumberInColumn9 = true;
        entries = LoadRoundEntryRows(meet(), eventPtr, multPtr, kind);
        const RoundPeople people = RoundPeople::load(meet());
        return LoadRoundHeats(entries, people, heats, count, request, label, groups, meet(), services(), prompt());
    }
    // Counts the rows left in the database, not those in the array, so it shows what the removal
    // of duplicates deleted.
    int entryRows(qint32 eventPtr)
    {
        return meet().selectFirst("SELECT COUNT(*) AS n FROM Entry WHERE Event_ptr = ?", {eventPtr})->toInt("n");
    }
    qint64 hawks = 0, owls = 0, ann = 0, bob = 0;
    std::vector<db::Row> entries;
    HeatArray heats;
    qint32 count = 0;
    QString label = "Finals";
    GridArray groups;
};

VELMORA_WITH_BOTH_SEPARATORS(RoundHeatsTest);

TEST_P(RoundHeatsTest, ARoundOfMoreThan999HeatsSortsInHeatOrder)
{
    const qint32 event = addEvent({});
    // Heat 1000 is stored first, so the order below can only come from the sort. The key is text
    // with five digits each for heat and lane: 0099900008 comes before 0100000001, whereas a bare
    // 1000 would come before 999.
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1000}, {"Fin_lane", 1}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", bob}, {"Fin_heat", 999}, {"Fin_lane", 8}});
    ASSERT_TRUE(load(event, "F", 1, false));
    ASSERT_EQ(count, 2);
    XArraySort().Sort(heats, SortKey);
    EXPECT_EQ(heats.text(1, Heat), "999");
    EXPECT_EQ(heats.text(2, Heat), "1000");
}

TEST_P(RoundHeatsTest, AthleteRowsCarryTheirTextsSeedAndKey)
{
    const qint32 event = addEvent({});
    // Lane 10 is stored before lane 3 and must still sort after it, which unpadded text would get
    // wrong.
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"ConvSeed_time", 12.34}, {"Fin_heat", 2},
                     {"Fin_lane", 10}, {"Hand_time", false}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", bob}, {"ConvSeed_time", 11.5}, {"Fin_heat", 2}, {"Fin_lane", 3}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", 999}, {"Fin_heat", 0}}); // not seeded: skipped
    ASSERT_TRUE(load(event, "F", 1, false));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(heats.lastRow(), 2);
    EXPECT_EQ(heats.lastColumn(), 22);
    XArraySort().Sort(heats, SortKey);
    EXPECT_EQ(heats.text(1, SortKey), "0000200003");
    EXPECT_EQ(heats.text(2, SortKey), "0000200010");
    // After the sort Bob in lane 3 is row 1 and Ann in lane 10 is row 2.
    const int a = 2, b = 1;
    EXPECT_EQ(heats.text(a, Competitor), QString::number(ann));
    EXPECT_EQ(heats.text(a, CompNo), "12");
    // The name is filled up with blanks to a fixed width of 44.
    EXPECT_EQ(heats.text(a, Name).size(), 44);
    // Either order of first and last name will do here.
    EXPECT_TRUE(heats.text(a, Name).startsWith("Ann Ames") || heats.text(a, Name).startsWith("Ames"));
    EXPECT_EQ(heats.text(a, TeamAbbr), "OWL");
    EXPECT_EQ(heats.text(a, TeamName), "Owls");
    EXPECT_EQ(heats.value(a, TeamNo), QVariant(owls));
    EXPECT_EQ(heats.text(a, SeedText), local("12.34"));
    EXPECT_EQ(heats.text(a, SeedShown), local("12.34"));
    EXPECT_EQ(heats.text(a, RoundLabel), "Finals");
    EXPECT_EQ(heats.text(a, Mark), " ");
    EXPECT_EQ(heats.text(a, RelayNo), " ");
    // An exhibition team puts "X" before the seed.
    EXPECT_EQ(heats.text(b, SeedShown), local("X11.50"));
    EXPECT_EQ(heats.text(b, TeamShort), "Hawks");
    EXPECT_EQ(label, "Finals");
}

TEST_P(RoundHeatsTest, AnEarlierRoundInTheArrayMakesWayForTheNewRows)
{
    const qint32 event = addEvent({});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", bob}, {"Fin_heat", 1}, {"Fin_lane", 2}});
    // Five rows are left from before while the count is 0. The load cuts the array down to the two
    // new rows and overwrites the 777 in row 1.
    heats.redim(1, 5, 0, HeatArrayLastColumn);
    heats.set(1, Competitor, QString("777"));
    ASSERT_TRUE(load(event, "F", 1, false));
    EXPECT_EQ(heats.lastRow(), 2);
    EXPECT_EQ(heats.lastColumn(), 22);
    EXPECT_EQ(heats.text(1, Competitor), QString::number(ann));
}

TEST_P(RoundHeatsTest, HomeTownsAndAlternateAbbreviationsTakeTheTeamsPlace)
{
    // The expected texts are Ann's. Bob's team name never changes, as he has no home town to put
    // in its place, but his abbreviation follows the alternate setting.
    const struct {
        bool homeTown, homeTownAndTeam, altAbbr;
        const char* name;
        const char* abbr;
    } cases[] = {
        {false, false, false, "Owls", "OWL"},
        {true, false, false, "Springfield", "OWL"},
        {false, true, true, "Owls, Springfield", "OWL"}, // Owls has no alternate: its abbreviation stands
    };
    const qint32 event = addEvent({});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", bob}, {"Fin_heat", 1}, {"Fin_lane", 2}});
    for (const auto& c : cases) {
        settings().Use_hometown = c.homeTown;
        settings().show_hometownandteam = c.homeTownAndTeam;
        settings().Use_AltTeamAbbr = c.altAbbr;
        // Both are reset so that each case begins without the rows of the case before.
        heats = HeatArray();
        count = 0;
        ASSERT_TRUE(load(event, "F", 1, false));
        XArraySort().Sort(heats, SortKey);
        EXPECT_EQ(heats.text(1, TeamName), c.name);
        EXPECT_EQ(heats.text(1, TeamAbbr), c.abbr);
        EXPECT_EQ(heats.text(2, TeamAbbr), c.altAbbr ? "HWK" : "HAWK"); // Bob has no home town
        EXPECT_EQ(heats.text(2, TeamName), "Hawks Track Club");
    }
}

TEST_P(RoundHeatsTest, ARoundNobodyHoldsAHeatInAddsNothing)
{
    const qint32 event = addEvent({});
    // The entry has no heat, so there is nothing to load. That is a success with a count of 0, not
    // a failure.
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}});
    heats.redim(1, 3, 0, 22);
    ASSERT_TRUE(load(event, "F", 1));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(heats.lastRow(), 3); // the bounds stay as they were
}

TEST_P(RoundHeatsTest, DuplicateEntriesGoOnlyWhenTheyHoldNothing)
{
    // Both rows are Ann's entries in the same event. When both stay, heatLeft is not looked at and
    // is given as 0.
    struct Case {
        QVariantMap first, second;
        int rowsLeft;
        int heatLeft; // Fin_heat of the row that stays, when one goes
    };
    // A row goes only if it holds nothing and the other one holds something: with heat 2 in the
    // first and nothing in the second, the second goes. Two empty rows both stay, and a lane alone
    // is enough to keep a row.
    const Case cases[] = {
        {{{"Fin_heat", 2}}, {}, 1, 2},
        {{}, {{"Fin_heat", 3}}, 1, 3},
        {{{"Fin_heat", 2}}, {{"Fin_heat", 2}}, 2, 0},
        {{}, {}, 2, 0},
        // Another round's heat is no reason to delete: both stay.
        {{{"Fin_heat", 2}}, {{"Pre_heat", 1}}, 2, 0},
        {{{"Pre_lane", 4}}, {{"Fin_lane", 1}}, 2, 0},
    };
    for (const Case& c : cases) {
        // A new event for each case keeps the rows of earlier cases out of the count.
        const qint32 event = addEvent({{"Event_rounds", 2}});
        QVariantMap first = c.first, second = c.second;
        first["Event_ptr"] = second["Event_ptr"] = event;
        first["Ath_no"] = second["Ath_no"] = ann;
        addRow("Entry", first);
        addRow("Entry", second);
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", bob}, {"Fin_heat", 1}});
        count = 0;
        ASSERT_TRUE(load(event, "F", 2, true, "I", 0, true));
        // The one added is Bob's entry, which has no duplicate and must survive in every case.
        EXPECT_EQ(entryRows(event), c.rowsLeft + 1);
        if (c.rowsLeft == 1) {
            const auto kept = meet().selectFirst("SELECT * FROM Entry WHERE Event_ptr = ? AND Ath_no = ?", {event, ann});
            EXPECT_EQ(kept->toInt("Fin_heat"), c.heatLeft);
        }
    }
    // Without removal nothing is deleted.
    const qint32 event = addEvent({});
    // The same pair as in the first case, where one row went; here removeDuplicates is left off.
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}});
    ASSERT_TRUE(load(event, "F", 1));
    EXPECT_EQ(entryRows(event), 2);
}

TEST_P(RoundHeatsTest, AMixedRoadRaceIsGroupedBySex)
{
    settings().Enter_ages = true;
    // The event itself is not marked as multi-age and has no Multiage rows; the groups come from
    // its being a mixed race of type R.
    const qint32 event = addEvent({{"Event_gender", "X"}, {"Event_Type", "R"}, {"Low_age", 10}, {"High_Age", 20}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", bob}, {"Fin_heat", 1}, {"Fin_lane", 2}});
    ASSERT_TRUE(load(event, "F", 1));
    ASSERT_EQ(groups.lastRow(), 2);
    // One group for each sex, women first, and each with the event's whole age range of 10 to 20
    // in columns 1 and 2.
    EXPECT_EQ(groups.text(1, 4), "F999999");
    EXPECT_EQ(groups.text(1, 5), "F");
    EXPECT_EQ(groups.text(2, 4), "M999999");
    EXPECT_EQ(groups.text(2, 1), "10");
    EXPECT_EQ(groups.text(2, 2), "20");
    // The event counts as multi-age: Ann's sex and age find her group.
    XArraySort().Sort(heats, SortKey);
    // AgeGroup is the row number in the groups array. The age text writes W for a woman, although
    // her group's key begins with F.
    EXPECT_EQ(heats.text(1, AgeGroup), "1");
    EXPECT_EQ(heats.text(1, AgeText), "W15");
    EXPECT_EQ(heats.text(2, AgeGroup), "2");
    EXPECT_EQ(heats.text(2, AgeText), "M12");
}

TEST_P(RoundHeatsTest, ARelayOfAMixedMultiAgeEventShowsItsSexAndAge)
{
    const qint32 event = addEvent({{"Ind_rel", "R"}, {"Event_gender", "X"}, {"Multi_age", true}, {"Event_stroke", "W"}});
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 11}, {"high_age", 12}});
    // The relay row gives an age but no sex, and its age text still comes out as M12.
    const qint64 relay = addRow("Relay", {{"Event_ptr", event}, {"Team_no", owls}, {"Team_ltr", "B"}, {"Rel_age", 12},
                                          {"Fin_heat", 1}, {"Fin_lane", 4}, {"ConvSeed_time", 48.2}});
    ASSERT_TRUE(load(event, "F", 1, true, "R"));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(heats.text(1, AgeText), "M12");
    // A relay has no athlete, so the team's number stands as the competitor, the team letter B
    // takes the place of the abbreviation and the team name that of the athlete's name. The
    // relay's own key is in RelayNo.
    EXPECT_EQ(heats.text(1, Competitor), QString::number(owls));
    EXPECT_EQ(heats.text(1, TeamNo), QString::number(owls));
    EXPECT_EQ(heats.text(1, CompNo), "0");
    EXPECT_EQ(heats.text(1, RegNo), " ");
    EXPECT_EQ(heats.text(1, TeamAbbr), "B");
    EXPECT_EQ(heats.text(1, Name), "Owls");
    EXPECT_EQ(heats.text(1, RelayNo), QString::number(relay));
    EXPECT_EQ(heats.text(1, SeedText), local("48.20"));
}

TEST_P(RoundHeatsTest, TheFinalOfSeveralRoundsBlanksTheLabel)
{
    const qint32 event = addEvent({{"Event_rounds", 3}});
    // The seed of this final is the semi-final time of 12.5; the entry has no seed time of its
    // own.
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 2}, {"Sem_Time", 12.5}});
    ASSERT_TRUE(load(event, "F", 3, false));
    EXPECT_EQ(heats.text(1, RoundLabel), " ");
    // The blank also replaces the label that was passed in, so the caller's Finals is gone after
    // the load.
    EXPECT_EQ(label, " ");
    EXPECT_EQ(heats.text(1, SeedText), local("12.50"));
}

TEST_P(RoundHeatsTest, MultiAgeGroupsReplaceTheLabelInEveryRoundOfTheFullForm)
{
    const qint32 event = addEvent({{"Event_rounds", 2}, {"Multi_age", true}, {"Low_age", 11}, {"High_Age", 16}});
    // Ann is 15, so she belongs to the second group, 15 to 16, and her row takes its text as the
    // label.
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 11}, {"high_age", 12}});
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 15}, {"high_age", 16}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Pre_heat", 1}, {"Pre_lane", 2}});
    label = "Preliminaries";
    ASSERT_TRUE(load(event, "P", 2));
    EXPECT_EQ(heats.text(1, RoundLabel), FormatAgeGroup(15, 16, false, services()));
    EXPECT_EQ(heats.text(1, AgeGroup), "2");
    EXPECT_EQ(heats.text(1, DivisionGroup), "1");
    // Only the label in the row changes; the one passed in stays, unlike in the final of several
    // rounds.
    EXPECT_EQ(label, "Preliminaries");
    // The short form of a preliminary round has no group step.
    heats = HeatArray();
    count = 0;
    ASSERT_TRUE(load(event, "P", 2, false));
    EXPECT_EQ(heats.text(1, RoundLabel), "Preliminaries");
}

TEST_P(RoundHeatsTest, DivisionsByEntryLeadTheTeamTexts)
{
    settings().Meet_meettype = 4;
    // The entry's Div_no has to match a number in this list for the abbreviation JV to be found.
    services().divisions.append(DivisionEntry{5, "JV", "Junior Varsity"});
    const qint32 event = addEvent({{"Event_rounds", 2}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 2}, {"Div_no", 5}});
    ASSERT_TRUE(load(event, "F", 2));
    EXPECT_EQ(heats.text(1, TeamName), "JV-Owls");
    EXPECT_EQ(heats.text(1, TeamAbbr), "JV-OWL");
    // The division stands in for the label, after two blanks, where a final of several rounds
    // would otherwise have a blank one.
    EXPECT_EQ(heats.text(1, RoundLabel), "  JV");
}

TEST_P(RoundHeatsTest, ResultsOfTheFullForm)
{
    const qint32 event = addEvent({{"Event_rounds", 2}});
    // Ann's row sets the judges' values against the ordinary ones. A judges' place of 0 counts as
    // none, so place 3 is shown, while the judges' heat place 1 wins over 2. Judges' points of -1
    // are kept as such but shown as a blank, not as the 5 points scored.
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 2}, {"Fin_Time", 12.07},
                     {"Fin_stat", "Q"}, {"Fin_place", 3}, {"Fin_jdplace", 0}, {"Fin_heatplace", 2},
                     {"Fin_jdheatplace", 1}, {"Ev_score", 5.0}, {"JDEv_score", -1.0}, {"Fin_wind", "+1.2"},
                     {"Fin_points", 4}, {"Fin_award", 2}, {"Fin_percent", 81.256}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", bob}, {"Fin_heat", 1}, {"Fin_lane", 3}, {"Fin_stat", "S"},
                     {"Ev_score", 3.12345}, {"JDEv_score", 4.5}, {"Fin_hand", true}});
    ASSERT_TRUE(load(event, "F", 2));
    XArraySort().Sort(heats, SortKey);
    EXPECT_EQ(heats.text(1, Result), local("12.07"));
    EXPECT_EQ(heats.text(1, Status), "Q");
    // Status Q marks the row as disqualified, but the time of 12.07 stays in Result.
    EXPECT_EQ(heats.value(1, Disqualified), QVariant(true));
    EXPECT_EQ(heats.text(1, Place), "3");
    EXPECT_EQ(heats.text(1, JudgesPlace), " ");
    EXPECT_EQ(heats.text(1, PlaceShown), "3");
    EXPECT_EQ(heats.text(1, HeatPlace), "2");
    EXPECT_EQ(heats.text(1, HeatPlaceShown), "1");
    EXPECT_EQ(heats.text(1, EventPoints), "5");
    EXPECT_EQ(heats.text(1, JudgesEventPoints), "-1");
    EXPECT_EQ(heats.text(1, EventPointsShown), " ");
    EXPECT_EQ(heats.text(1, Wind), "+1.2");
    EXPECT_EQ(heats.text(1, Award), "2");
    // 81.256 gives 81.25, so the third decimal is dropped and not rounded up.
    EXPECT_EQ(heats.text(1, Percent), local("81.25%"));
    // An empty time with status S.
    EXPECT_EQ(heats.text(2, Result), "0");
    EXPECT_EQ(heats.text(2, Status), "S");
    // Status S without a time, on an entry with Fin_hand set, is shown as DNSh.
    EXPECT_EQ(heats.text(2, ResultShown), "DNSh");
    EXPECT_EQ(heats.value(2, Hand), QVariant(true));
    // The judges' 4.5 is shown in place of the scored 3.12345, which is itself cut to two decimals
    // in its own column.
    EXPECT_EQ(heats.text(2, EventPointsShown), local("4.5"));
    EXPECT_EQ(heats.text(2, EventPoints), local("3.12"));
    EXPECT_EQ(heats.value(2, Exhibition), QVariant(true)); // an exhibition team
}

TEST_P(RoundHeatsTest, ASubEventLooksUpNoSeedAndCarriesNoEventPoints)
{
    settings().Meet_meettype = 4;
    const qint32 event = addEvent({{"Event_stroke", "1"}, {"Trk_Field", "M"}});
    const qint64 sub = addRow("Eventmulti", {{"Event_ptr", event}, {"MultiEvent_no", 1}, {"Event_stroke", "M"},
                                             {"Trk_Field", "F"}});
    addRow("Entrymulti", {{"Event_ptr", event}, {"Mult_ptr", sub}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 1},
                          {"ConvSeed_time", 6.2}, {"Fin_Time", 6.05}});
    ASSERT_TRUE(load(event, "F", 1, true, "I", qint32(sub)));
    ASSERT_EQ(count, 1);
    // The ConvSeed_time of 6.2 is not used. The 0.00 has a point even when the comma is in use.
    EXPECT_EQ(heats.text(1, SeedText), "0.00");
    EXPECT_EQ(heats.text(1, EventPoints), " ");
    EXPECT_EQ(heats.text(1, JudgesEventPoints), " ");
    // The meet takes divisions by entry, as in the JV test, but this entry has no division and the
    // team name stays bare.
    EXPECT_EQ(heats.text(1, TeamName), "Owls");
    // Only the first four characters are compared, as more may follow the mark.
    EXPECT_EQ(heats.text(1, ResultShown).left(4), local("6.05"));
}

TEST_P(RoundHeatsTest, AFailureIsShownAndKeepsTheRowsAlreadyAppended)
{
    const qint32 event = addEvent({});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", bob}, {"Fin_heat", 1}, {"Fin_lane", 2}});
    // A round of a sub-event's table that has no preliminary fields.
    const qint64 sub = addRow("Eventmulti", {{"Event_ptr", event}, {"MultiEvent_no", 1}});
    addRow("Entrymulti", {{"Event_ptr", event}, {"Mult_ptr", sub}, {"Ath_no", ann}, {"Fin_heat", 1}});
    // The failed read comes back as false with a message on the prompt; no exception leaves the
    // load.
    EXPECT_FALSE(load(event, "P", 2, true, "I", qint32(sub)));
    EXPECT_TRUE(prompt().lastText().startsWith("Error setting up heats "));
    EXPECT_EQ(count, 0);
}

TEST_P(RoundHeatsTest, ScoringGroupsThatCannotBeBuiltStopTheLoad)
{
    // Twenty-five age groups do not fit the twenty-four the builder holds.
    const qint32 event = addEvent({{"Multi_age", true}});
    // Each age from 1 to 25 is a group of its own. Ann's 15 would have one, so the failure comes
    // from the number of groups and not from her entry.
    for (int age = 1; age <= 25; ++age)
        addRow("Multiage", {{"event_ptr", event}, {"low_age", age}, {"high_age", age}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ann}, {"Fin_heat", 1}, {"Fin_lane", 1}, {"Fin_Time", 12.5}});
    EXPECT_FALSE(load(event, "F", 1));
    EXPECT_EQ(count, 0);
    // The user gets one message, not a second one from the load that was stopped.
    EXPECT_EQ(prompt().texts().size(), 1);
}

} // namespace
} // namespace velmora::test
