/*
 * Saves contact data and formats athletes for the pick list, checking stored blanks, the failure
 * for a deleted athlete and the number carried in each item's text.
 */
#include "RosterTest.h"

#include "platform/errors/Error.h"
#include "roster/AthletePickList.h"
#include "roster/ContactData.h"

namespace velmora::test {
namespace {

using namespace roster;

class ContactAndPickListTest : public RosterTest {};

TEST_F(ContactAndPickListTest, EmptyContactBoxesAreStoredAsBlanks)
{
    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 ath = addAthlete(team, "Doe", "Jane");
    EXPECT_TRUE(ReadContactData(meet(), ath).addr1.isEmpty()) << "no contact data: every box empty";
    ContactFields f;
    f.city = "Springfield";
    SaveContactData(meet(), ath, f);
    // Empty boxes are stored as blanks, two for the state and three for the country, while the
    // others checked here get one.
    EXPECT_EQ(field(ath, "Home_state").toString(), QStringLiteral("  "));
    EXPECT_EQ(field(ath, "Home_cntry").toString(), QStringLiteral("   "));
    EXPECT_EQ(field(ath, "Home_addr1").toString(), QStringLiteral(" "));
    EXPECT_EQ(field(ath, "Home_email").toString(), QStringLiteral(" "));
    EXPECT_EQ(field(ath, "Home_city").toString(), QStringLiteral("Springfield"));
    meet().execute("DELETE FROM Athlete");
    EXPECT_THROW(SaveContactData(meet(), ath, f), errors::Error);
    EXPECT_EQ(count("Athlete"), 0);
}

TEST_F(ContactAndPickListTest, PickListItems)
{
    const qint64 team = addTeam("NOR", "Northfield");
    addAthlete(team, "Doe", "Jane", {{"Ath_age", 15}, {"Ath_Sex", "F"}});
    addAthlete(team, "Roe", "Robert", {{"Ath_age", 0}, {"Ath_Sex", "M"}, {"Pref_name", "Bob"}});
    const std::vector<db::Row> rows = meet().select("SELECT * FROM Athlete ORDER BY Last_name");
    settings.Enter_ages = true;
    // An item is name, sex and age, then a semicolon and the athlete number, which PickListNumber
    // reads back. F shows as W, and the age fills a fixed width, so an age of 0 leaves blanks.
    EXPECT_EQ(PickListItem(rows[0], settings), QStringLiteral("Doe, Jane  W 15;") + rows[0].text("Ath_no"));
    // The preferred name Bob replaces Robert.
    EXPECT_EQ(PickListItem(rows[1], settings), QStringLiteral("Roe, Bob  M   ;") + rows[1].text("Ath_no"));
    EXPECT_EQ(PickListNumber(rows[1].text("Ath_no")), rows[1].toLong("Ath_no"));
    EXPECT_EQ(PickListNumber(""), 0);
}

} // namespace
} // namespace velmora::test
