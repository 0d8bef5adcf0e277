/*
 * Checks that the fill functions for the division, region and team pickers find their combo box by
 * object name and load it with rows. The fixture opens a meet database and puts three empty combos
 * on a plain widget. Each test then fills them through the session and looks at texts, values and
 * selection.
 */
#include "SessionFixtures.h"

#include "database/screens/Pickers.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"

#include <QComboBox>
#include <QWidget>

using namespace velmora;
using namespace velmora::database;

namespace {

class PickersTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session().setMeetDatabase(db::Database::open(createMeet(), db::OpenMode::Exclusive));
        // The widget is the parent and deletes the combos; the object name is what combo()
        // searches by.
        for (const char* name : {"cboDivision", "cboRegion", "cboTeam"})
            (new QComboBox(&screen))->setObjectName(QString::fromLatin1(name));
    }
    QComboBox* combo(const char* name) { return screen.findChild<QComboBox*>(QString::fromLatin1(name)); }

    QWidget screen;
};

TEST_F(PickersTest, CombosAreFilledFromTheirListsByName)
{
    common::GridArray divisions;
    FillDivisionList(divisions, session());
    ASSERT_TRUE(FillDivisionCombo(&screen, divisions));
    EXPECT_EQ(combo("cboDivision")->itemText(0), QStringLiteral("--  All Divisions"));
    EXPECT_EQ(combo("cboDivision")->count(), divisions.rowCount());
    // Filling selects nothing: -1 is Qt's index for no current item.
    EXPECT_EQ(combo("cboDivision")->currentIndex(), -1);

    common::GridArray regions;
    FillRegionList(regions, session());
    ASSERT_TRUE(FillRegionCombo(&screen, regions));
    EXPECT_EQ(combo("cboRegion")->itemText(0), QStringLiteral("--  All Regions"));

    // With no combo of the expected name on the widget, the fill returns false.
    QWidget bare;
    EXPECT_FALSE(FillDivisionCombo(&bare, divisions));
}

TEST_F(PickersTest, TeamComboKeepsTheTeamNumberAsItsValue)
{
    session().MeetDatabase().execute(QStringLiteral("UPDATE Meet SET Meet_class = ?"), {3});
    // Has to follow the UPDATE, or the settings would be read from the old row.
    LoadMeetSettings(false, session());
    ASSERT_TRUE(FillTeamCombo(&screen, session()));
    QComboBox* teams = combo("cboTeam");
    ASSERT_GE(teams->count(), 1);
    EXPECT_EQ(teams->itemText(0), QStringLiteral("All Teams"));
    EXPECT_EQ(teams->itemData(0).toString(), QStringLiteral("0"));
    EXPECT_EQ(teams->currentIndex(), -1);
}

} // namespace
