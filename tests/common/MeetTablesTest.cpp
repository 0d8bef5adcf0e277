// Names, relay legs and the session list read from a real meet database file.
#include "CommonTest.h"

#include "common/GridArray.h"
#include "common/Names.h"
#include "common/SessionList.h"
#include "platform/db/Database.h"

using namespace velmora::common;
using velmora::db::FieldDef;
using velmora::db::FieldType;

namespace velmora::test {
namespace {

// Builds a text column; size is its length in characters. Fields of FieldDef not set here keep
// their defaults, so a caller that needs more, like the session letter, changes the returned
// value.
FieldDef text(const char* name, int size)
{
    FieldDef f;
    f.name = name;
    f.type = FieldType::Text;
    f.size = size;
    return f;
}

// Serves for any column type that needs no size. Despite the name, Birth_date is built with it
// too.
FieldDef number(const char* name, FieldType type)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    return f;
}

// Gives each test a newly created meet database. The tables are made by separate helpers, so a
// test has just those it asks for, and one that forgets its helper finds no table.
class MeetTablesTest : public CommonTest {
protected:
    void SetUp() override
    {
        // The base class is set up first, because the next line already uses its meetPath.
        CommonTest::SetUp();
        meet = db::Database::create(meetPath("meet.mdb"));
    }
    // Team 1 has no short name and no alternate abbreviation but has a country, which exercises
    // the fallbacks. Team 2 has both names but no country, city or state. An empty QVariant is
    // stored as null.
    void createTeams()
    {
        meet.createTable({"Team",
                          {number("Team_no", FieldType::Long), text("Team_name", 30), text("Team_short", 16),
                           text("Team_abbr", 5), text("Team_altabbr", 6), text("Team_cntry", 3),
                           text("Team_city", 30), text("Team_state", 3)},
                          {}});
        // Values are bound to placeholders, so the apostrophe in O'NEIL needs no escaping.
        const QString insert = "INSERT INTO Team (Team_no, Team_name, Team_short, Team_abbr, Team_altabbr, "
                               "Team_cntry, Team_city, Team_state) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        meet.execute(insert, {1, "NORTH HIGH", QVariant(), "NHS", QVariant(), "CAN", "BOSTON", "MA"});
        meet.execute(insert, {2, "O'NEIL ACADEMY", "O'NEIL", "ONA", "ONEIL", QVariant(), QVariant(), QVariant()});
    }
    // Relay 17 has two complete legs in round F, nothing for leg 3, and a different athlete in
    // round P. Athlete 11 has a preferred name and a competitor number of 0, two cases the
    // expected texts depend on.
    void createRelayLegs()
    {
        meet.createTable({"Athlete",
                          {number("Ath_no", FieldType::Long), text("Last_name", 20), text("First_name", 20),
                           text("Initial", 1), text("Pref_name", 20), text("Ath_stat", 1), text("Schl_yr", 2),
                           number("Ath_age", FieldType::Integer), number("Birth_date", FieldType::Date),
                           number("Comp_no", FieldType::Long)},
                          {}});
        meet.createTable({"RelayNames",
                          {number("Relay_no", FieldType::Long), text("Event_round", 1),
                           number("Pos_no", FieldType::Integer), number("Ath_no", FieldType::Long)},
                          {}});
        const QString athlete = "INSERT INTO Athlete (Ath_no, Last_name, First_name, Initial, Pref_name, Ath_stat, "
                                "Schl_yr, Ath_age, Birth_date, Comp_no) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        meet.execute(athlete, {10, "SMITH", "JOHN", "Q", QVariant(), QVariant(), "11", 16, QDate(1988, 3, 1), 101});
        meet.execute(athlete, {11, "O'BRIEN", "PAT", QVariant(), "PADDY", QVariant(), "9", 15, QVariant(), 0});
        meet.execute(athlete, {12, "JONES", "AMY", QVariant(), QVariant(), QVariant(), "12", 17, QVariant(), 55});
        const QString leg = "INSERT INTO RelayNames (Relay_no, Event_round, Pos_no, Ath_no) VALUES (?, ?, ?, ?)";
        meet.execute(leg, {17, "F", 1, 10});
        meet.execute(leg, {17, "F", 2, 11});
        meet.execute(leg, {17, "F", 4, 99}); // an athlete who is gone
        meet.execute(leg, {17, "P", 1, 12});
        meet.execute(leg, {18, "F", 9, 12}); // a leg past the eighth
    }

    // Not usable before SetUp has assigned the created database to it.
    db::Database meet;
};

// Team 1 shows the fallbacks: a missing short name and a missing alternate abbreviation are both
// replaced by the abbreviation, NHS. The bool adds the country, so the name becomes North High-CAN
// with it and North High without it.
TEST_F(MeetTablesTest, TeamDisplayTexts)
{
    createTeams();
    settings().Punct_teams = true;
    TeamNameTexts texts;
    ASSERT_TRUE(FormatTeamName(meet, 1, texts, true, "X", settings()));
    EXPECT_EQ(texts.name, "North High-CAN");
    EXPECT_EQ(texts.shortName, "NHS-CAN");
    EXPECT_EQ(texts.abbr, "NHS-CAN");
    EXPECT_EQ(texts.altAbbr, "NHS-CAN");
    EXPECT_EQ(texts.cityState, "Boston, MA");

    ASSERT_TRUE(FormatTeamName(meet, 1, texts, false, "X", settings()));
    EXPECT_EQ(texts.name, "North High");
    EXPECT_EQ(texts.shortName, "NHS");

    // The text argument stands in for a missing country. X and a blank add nothing, while USA
    // gives ONA-USA. Team 1 was also called with X and still showed its own CAN.
    ASSERT_TRUE(FormatTeamName(meet, 2, texts, true, "X", settings())); // no country of its own
    EXPECT_EQ(texts.name, "O'Neil Academy");
    EXPECT_EQ(texts.shortName, "O'Neil");
    EXPECT_EQ(texts.altAbbr, "ONEIL");
    // The same texts object held Boston, MA from team 1, so this also shows that a team without a
    // city clears the old value.
    EXPECT_EQ(texts.cityState, "");
    ASSERT_TRUE(FormatTeamName(meet, 2, texts, true, "USA", settings()));
    EXPECT_EQ(texts.abbr, "ONA-USA");
    ASSERT_TRUE(FormatTeamName(meet, 2, texts, true, " ", settings()));
    EXPECT_EQ(texts.abbr, "ONA");

    // Marks the two fields that an unknown team must leave untouched. The other three are
    // overwritten although the call returns false, so a caller cannot count on the object being
    // unchanged after a failure.
    texts.altAbbr = "kept";
    texts.cityState = "kept too";
    EXPECT_FALSE(FormatTeamName(meet, 3, texts, true, "X", settings()));
    EXPECT_EQ(texts.name, "Unknown");
    EXPECT_EQ(texts.shortName, "Unknown");
    EXPECT_EQ(texts.abbr, " ");
    EXPECT_EQ(texts.altAbbr, "kept");
    EXPECT_EQ(texts.cityState, "kept too");
}

// With Punct_teams off, the stored capitals are returned as they are. With it on, the letter after
// the apostrophe stays a capital too: O'Neil, not O'neil.
TEST_F(MeetTablesTest, TeamNameIsCasedByThePreference)
{
    createTeams();
    const auto row = meet.selectFirst("SELECT * FROM Team WHERE Team_name = ?", {"O'NEIL ACADEMY"});
    // The row is dereferenced below, so the test has to stop here if the query found nothing.
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(GetTeamNameCased(*row, settings()), "O'NEIL ACADEMY");
    settings().Punct_teams = true;
    EXPECT_EQ(GetTeamNameCased(*row, settings()), "O'Neil Academy");
}

// Legs are placed by their position number, not by the order of rows: position 3 has no row and
// position 4 points to an athlete who does not exist, and both come out as a blank. The preferred
// name replaces the first name, so Pat appears as Paddy, and the initial Q is not shown.
TEST_F(MeetTablesTest, RelayLegs)
{
    createRelayLegs();
    settings().Punct_names = true;
    settings().Lastname_first = true;
    settings().Enter_schoolyr = true;
    settings().Meet_class = 1;
    std::array<QString, 8> legs;
    ASSERT_TRUE(GetRelayLegName(legs, meet, 4, "F", 17, false, false, settings()));
    EXPECT_EQ(legs[0], "Smith, John 11");
    EXPECT_EQ(legs[1], "O'Brien, Paddy 9");
    EXPECT_EQ(legs[2], " ");
    EXPECT_EQ(legs[3], " ");
    EXPECT_EQ(legs[4], " ");

    // The first bool puts the competitor number in front, except for O'Brien, whose number is 0.
    // The second reduces the name to the last name and also drops the school year.
    ASSERT_TRUE(GetRelayLegName(legs, meet, 4, "F", 17, true, true, settings()));
    EXPECT_EQ(legs[0], "101 Smith");
    EXPECT_EQ(legs[1], "O'Brien");

    ASSERT_TRUE(GetRelayLegName(legs, meet, 4, "P", 17, true, false, settings()));
    EXPECT_EQ(legs[0], "55 Jones, Amy 12");

    // No rows exist for relay 99, yet the call succeeds and blanks all eight entries. The array
    // still held names from the calls before, so it must be reset each time.
    ASSERT_TRUE(GetRelayLegName(legs, meet, 4, "F", 99, false, false, settings()));
    for (const QString& leg : legs)
        EXPECT_EQ(leg, " ");
    // A leg count of 0 leaves even the first entry blank, although relay 17 has a runner there.
    ASSERT_TRUE(GetRelayLegName(legs, meet, 0, "F", 17, false, false, settings()));
    EXPECT_EQ(legs[0], " ");
    // Asking for nine legs lets position 9 through, which has no place in an array of eight, and
    // the call reports failure.
    EXPECT_FALSE(GetRelayLegName(legs, meet, 9, "F", 18, false, false, settings()));
}

// Adds an empty Session table to the meet database, so each test inserts just the sessions it
// needs.
class SessionListTest : public MeetTablesTest {
protected:
    void SetUp() override
    {
        // Creates the database that the table below is added to, so it has to come first.
        MeetTablesTest::SetUp();
        FieldDef letter = text("Sess_ltr", 1);
        // Lets the letter column hold an empty text as well as null.
        letter.allowZeroLength = true;
        meet.createTable({"Session",
                          {number("Sess_no", FieldType::Integer), letter, number("Sess_ptr", FieldType::Long),
                           number("Sess_day", FieldType::Integer), number("Sess_starttime", FieldType::Long),
                           text("Sess_name", 60)},
                          {}});
    }
    // Letter and start time are QVariant so that a test can pass an empty one and store null.
    void addSession(int no, QVariant letter, int ptr, int day, QVariant start, const char* name)
    {
        meet.execute("INSERT INTO Session (Sess_no, Sess_ltr, Sess_ptr, Sess_day, Sess_starttime, Sess_name) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {no, letter, ptr, day, start, name});
    }
    // Flattens the filled grid into one text per row, so a whole list can be compared at once,
    // including the number of rows. The columns are day, shown time, number with letter, name,
    // pointer and start time in seconds.
    QStringList rowsOf(const GridArray& list)
    {
        QStringList rows;
        for (int r = list.firstRow(); r <= list.lastRow(); ++r) {
            QStringList cells;
            for (int c = 0; c <= 5; ++c)
                cells << list.text(r, c);
            rows << cells.join('|');
        }
        return rows;
    }
};

TEST_F(SessionListTest, AMeetWithoutSessionsListsAllSessionsOnly)
{
    // Built with bounds of its own, unlike the default-built lists below. Just one row is expected
    // afterwards, so the filling has to set the size itself.
    GridArray list(1, 5, 0, 5);
    FillSessionList(meet, list, false);
    EXPECT_EQ(rowsOf(list), QStringList({"All| |All|All Events|0|0"}));
}

// Sessions are added out of order to prove the sorting. Day comes before time, so day two at 08:00
// AM follows day one at 04:00 PM. Equal times are ordered by number and then letter: 1 before 2,
// and 3A before 3B. Start times are seconds since midnight: 34200 is 09:30. 50000 is 13:53:20 and
// is shown as 01:54 PM, so leftover seconds count up to the next minute.
TEST_F(SessionListTest, SessionsInScheduleOrder)
{
    addSession(2, QVariant(), 20, 1, 34200, "Morning B");
    addSession(1, QVariant(), 10, 1, 34200, "Morning A");
    addSession(3, "B", 32, 1, 50000, "Field B");
    addSession(3, "A", 31, 1, 50000, "Field A");
    addSession(5, QVariant(), 50, 2, 8 * 3600, "Day two");
    addSession(4, QVariant(), 40, 1, 16 * 3600, "Evening");
    GridArray list;
    FillSessionList(meet, list, false);
    EXPECT_EQ(rowsOf(list), QStringList({
                                "All| |All|All Events|0|0",
                                "1|09:30 AM|1|Morning A|10|34200",
                                "1|09:30 AM|2|Morning B|20|34200",
                                "1|01:54 PM|3A|Field A|31|50000",
                                "1|01:54 PM|3B|Field B|32|50000",
                                "1|04:00 PM|4|Evening|40|57600",
                                "2|08:00 AM|5|Day two|50|28800",
                            }));
}

// A null start time leaves both time columns empty, which must not be confused with 0, the value
// in the first row. The untimed session comes first here, so a loop that stopped at it would lose
// the timed one.
TEST_F(SessionListTest, ASessionWithoutStartTimeDoesNotEndTheList)
{
    addSession(1, QVariant(), 10, 1, QVariant(), "Not yet timed");
    addSession(2, QVariant(), 20, 1, 36000, "Timed");
    GridArray list;
    FillSessionList(meet, list, false);
    EXPECT_EQ(rowsOf(list), QStringList({
                                "All| |All|All Events|0|0",
                                "1||1|Not yet timed|10|",
                                "1|10:00 AM|2|Timed|20|36000",
                            }));
}

} // namespace
} // namespace velmora::test
