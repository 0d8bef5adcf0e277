/*
 * Checks the first settings of a new meet: the default date for computing ages, and what saving
 * that date changes in the Meet row. The database tests write a known Meet row, call
 * ReadNewMeetStartup or SaveNewMeetStartup, and read the row back to compare columns.
 */
#include "SetupTest.h"

#include "setup/NewMeetStartup.h"

using namespace velmora;
using namespace velmora::setup;

namespace {

class NewMeetStartupTest : public test::SetupTest {
protected:
    // Dereferences the result unchecked, so the Meet table must hold a row when this is called.
    db::Row meetRow() { return *meet().selectFirst("SELECT * FROM Meet"); }
};

TEST(NewMeetStartupDefaults, MastersComputeAgesOnTheLastDayOfTheYear)
{
    const QDate start(2004, 5, 10);
    for (int meetClass : {1, 2, 3, 4, 5, 7})
        EXPECT_EQ(DefaultAgeUpDate(meetClass, start), start) << meetClass;
    EXPECT_EQ(DefaultAgeUpDate(6, start), QDate(2004, 12, 31));
    // A start on December 31 stays in its own year, and an invalid start gives an invalid date.
    EXPECT_EQ(DefaultAgeUpDate(6, QDate(2004, 12, 31)), QDate(2004, 12, 31));
    EXPECT_FALSE(DefaultAgeUpDate(6, QDate()).isValid());
}

TEST_F(NewMeetStartupTest, SavesTheDateTheSwitchesOfItsClassAndAwardsForEveryLane)
{
    const struct {
        int meetClass;
        bool schoolYear, ages, birthDate;
    } cases[] = {
        {1, false, true, true}, {2, false, true, true}, {3, true, false, false},
        {4, true, false, false}, {6, false, true, true},
    };
    for (const auto& c : cases) {
        // The switches start as 0, 1, 1, so classes 3 and 4 must flip all three while the others
        // must leave them. The award counts start at 3 so that the 8 taken from meet_numlanes is
        // visible.
        meet().execute("UPDATE Meet SET Meet_class = ?, Meet_start = ?, meet_numlanes = 8, Enter_schoolyr = 0, "
                       "Enter_ages = 1, Enter_birthdate = 1, indtopmany_awards = 3, reltopmany_awards = 3, "
                       "Meet_name1 = 'County'",
                       {c.meetClass, QDate(2004, 5, 10)});
        EXPECT_EQ(ReadNewMeetStartup(meet()).meetClass, c.meetClass);
        EXPECT_EQ(ReadNewMeetStartup(meet()).meetStart, QDate(2004, 5, 10));
        SaveNewMeetStartup(meet(), QDate(2004, 12, 31));
        const db::Row row = meetRow();
        EXPECT_EQ(row.date("Calc_date"), QDate(2004, 12, 31)) << c.meetClass;
        EXPECT_EQ(row.toBool("Enter_schoolyr"), c.schoolYear) << c.meetClass;
        EXPECT_EQ(row.toBool("Enter_ages"), c.ages) << c.meetClass;
        EXPECT_EQ(row.toBool("Enter_birthdate"), c.birthDate) << c.meetClass;
        EXPECT_EQ(row.toInt("indtopmany_awards"), 8);
        EXPECT_EQ(row.toInt("reltopmany_awards"), 8);
        // Columns outside the startup settings must survive the save.
        EXPECT_EQ(row.text("Meet_name1"), "County");
        EXPECT_EQ(row.date("Meet_start"), QDate(2004, 5, 10));
    }
}

TEST_F(NewMeetStartupTest, AMeetWithoutItsRowIsAnError)
{
    meet().execute("DELETE FROM Meet");
    EXPECT_THROW(ReadNewMeetStartup(meet()), db::Error);
    EXPECT_THROW(SaveNewMeetStartup(meet(), QDate(2004, 5, 10)), db::Error);
}

} // namespace
