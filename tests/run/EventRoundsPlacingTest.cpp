#include "RunTest.h"

#include "platform/ui/Messages.h"
#include "run/EventRoundsPlacing.h"

using namespace velmora::run;

namespace velmora::test {

namespace {

// The men's 11-14 100 m in prelims and a final, its places stored while it was run for the age
// groups 11-12 and 13-14, and now run as one group: Ames (11) and Cole (13) of one team, Best (12)
// and Dunn (14) of another. The prelims went by time alone; Ames and Cole are in the final.
class EventRoundsPlacingTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        setMeet({{"indmaxscorers_perteam", 1}});
        event = addEvent({{"Low_age", 11}, {"High_Age", 14}, {"Event_rounds", 2}, {"Adv_How", "1"}, {"Event_stat", "2"}});
        for (const auto& [low, high] : {std::pair{11, 12}, std::pair{13, 14}})
            addRow("Multiage", {{"event_ptr", event}, {"low_age", low}, {"high_age", high}, {"Heats_infinal", "A"}});
        const struct {
            const char* name;
            int age, team, lane;
            double prelim;
            int storedPlace;
            double final;
        } entrants[] = {{"Ames", 11, 1, 1, 11.2, 1, 10.9}, {"Best", 12, 2, 2, 11.4, 2, 0},
                        {"Cole", 13, 1, 3, 11.1, 1, 11.0}, {"Dunn", 14, 2, 4, 11.3, 2, 0}};
        for (const auto& e : entrants) {
            QVariantMap entry{{"Event_ptr", event}, {"Ath_no", addAthlete(e.name, e.team, e.age)}, {"Pre_heat", 1},
                              {"Pre_lane", e.lane}, {"Pre_Time", e.prelim}, {"Pre_place", e.storedPlace}};
            if (e.final > 0)
                entry.insert({{"Fin_heat", 1}, {"Fin_lane", e.lane}, {"Fin_Time", e.final}, {"Fin_place", 1}});
            addRow("Entry", entry);
        }
    }
    // Each athlete's stored places: name, prelim place, final place and final points place.
    QString places()
    {
        QStringList out;
        for (const db::Row& row : meet().select("SELECT a.Last_name, e.Pre_place, e.Fin_place, e.Fin_ptsplace FROM Entry e "
                                                "JOIN Athlete a ON a.Ath_no = e.Ath_no ORDER BY a.Last_name"))
            out << QString("%1 %2 %3 %4")
                       .arg(row.text("Last_name").trimmed())
                       .arg(row.toInt("Pre_place"))
                       .arg(row.toInt("Fin_place"))
                       .arg(row.toInt("Fin_ptsplace"));
        return out.join(", ");
    }

    qint32 event = 0;
};

} // namespace

TEST_F(EventRoundsPlacingTest, EveryRoundIsPlacedOverTheGroupsAsTheyNowAreTheFinalLast)
{
    QStringList held;
    QStringList scored;
    ui::Messages messages;
    ASSERT_TRUE(PlaceEventRoundsAgain(session, event, held, scored, messages));
    EXPECT_TRUE(held.isEmpty());
    EXPECT_TRUE(scored.isEmpty()) << scored.join('|').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join('|').toStdString();
    // Cole is second in the final, and takes no points beside his teammate Ames: the final was
    // placed after the prelims, whose placing clears the final's points places.
    EXPECT_EQ(places(), "Ames 2 1 0, Best 4 0 0, Cole 1 2 999, Dunn 3 0 0");
    EXPECT_FALSE(meet().selectFirst("SELECT Is_locked FROM Event")->toBool("Is_locked")) << "the lock taken is given back";
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

TEST_F(EventRoundsPlacingTest, AScoredFinalPlacedAgainIsNamedAndKeepsItsPointsTillItIsScoredAgain)
{
    meet().execute("UPDATE Event SET Event_stat = 'S', Score_event = 1");
    meet().execute("UPDATE Entry SET Ev_score = 10 WHERE Fin_heat = 1");
    QStringList held;
    QStringList scored;
    ui::Messages messages;
    ASSERT_TRUE(PlaceEventRoundsAgain(session, event, held, scored, messages));
    // The prelims are never scored: the final alone is named.
    EXPECT_EQ(scored, QStringList{"Event 1 Men 11-14 100 Meter Dash Finals"});
    EXPECT_EQ(places(), "Ames 2 1 0, Best 4 0 0, Cole 1 2 999, Dunn 3 0 0");
    EXPECT_EQ(meet().selectFirst("SELECT SUM(Ev_score) FROM Entry")->value(0).toInt(), 20);

    // Held by other users, the final is not placed again and named as held alone.
    meet().execute("UPDATE Event SET Is_locked = 1, Locked_list = '234', Locked_by = '9Run2  Run3'");
    held.clear();
    scored.clear();
    ASSERT_TRUE(PlaceEventRoundsAgain(session, event, held, scored, messages));
    EXPECT_EQ(held.size(), 2);
    EXPECT_TRUE(scored.isEmpty()) << scored.join('|').toStdString();
}

TEST_F(EventRoundsPlacingTest, ARoundOtherUsersHoldIsLeftAndNamed)
{
    meet().execute("UPDATE Event SET Is_locked = 1, Locked_list = '234', Locked_by = '9Run2  Run3'");
    const QString before = places();
    QStringList held;
    QStringList scored;
    ui::Messages messages;
    ASSERT_TRUE(PlaceEventRoundsAgain(session, event, held, scored, messages));
    // Alone on the meet, every lock is this program's own: the holders are not named.
    EXPECT_EQ(held, (QStringList{"Event 1 Men 11-14 100 Meter Dash Preliminaries", "Event 1 Men 11-14 100 Meter Dash Finals"}));
    EXPECT_EQ(places(), before);
}

TEST_F(EventRoundsPlacingTest, InADivisionMeetEachTeamsDivisionIsPlacedApart)
{
    // Divisions by team: Ames and Cole's team in Varsity, Best and Dunn's in Junior Varsity.
    meet().execute("DELETE FROM Divisions");
    meet().execute("DELETE FROM Team");
    addRow("Divisions", {{"Div_no", 1}, {"Div_abbr", "V"}, {"Div_name", "Varsity"}});
    addRow("Divisions", {{"Div_no", 2}, {"Div_abbr", "JV"}, {"Div_name", "Junior Varsity"}});
    for (const auto& [team, division] : {std::pair{1, 1}, std::pair{2, 2}})
        addRow("Team", {{"Team_no", team}, {"Team_abbr", QString("T%1").arg(team)}, {"Team_name", QString("Team %1").arg(team)},
                        {"Team_div", division}});
    setMeet({{"Meet_meettype", 3}});
    QStringList held;
    QStringList scored;
    ui::Messages messages;
    ASSERT_TRUE(PlaceEventRoundsAgain(session, event, held, scored, messages));
    EXPECT_TRUE(messages.isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(places(), "Ames 2 1 0, Best 2 0 0, Cole 1 2 999, Dunn 1 0 0");
}

TEST_F(EventRoundsPlacingTest, WhatTheRoundsSayIsKeptForTheCallerToShowOnceItsWriteIsOver)
{
    // More age groups than a multi-age event can hold: loading each round says so.
    meet().execute("UPDATE Event SET Multi_age = 1");
    for (int age = 15; age < 38; ++age)
        addRow("Multiage", {{"event_ptr", event}, {"low_age", age}, {"high_age", age}, {"Heats_infinal", "A"}});
    QStringList held;
    QStringList scored;
    ui::Messages messages;
    {
        db::Transaction write(meet());
        ASSERT_TRUE(PlaceEventRoundsAgain(session, event, held, scored, messages));
        write.commit();
    }
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_FALSE(messages.isEmpty());
    for (const QString& text : messages.texts())
        EXPECT_TRUE(text.startsWith("Error getting multi-age groups: ")) << text.toStdString();
}

} // namespace velmora::test
