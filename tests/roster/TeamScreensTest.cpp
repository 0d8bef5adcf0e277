/*
 * Drives the team list, the team editor and the coaches form with simulated clicks and keys, then
 * checks the widgets, the shared flags and the rows of the Team table. The editor and the coaches
 * form open as modal windows, so a whenModal callback is set up before the click that opens one,
 * and that click returns only when the window is done. What a callback sees is often kept in a
 * local variable and checked after the click. The screens share one settings record and one flags
 * object with the tests.
 */
#include "TeamTest.h"

#include "common/ProgramTexts.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/screens/FormRegistry.h"
#include "roster/TeamFlags.h"
#include "roster/screens/TeamScreens.h"
#include "roster/screens/frmTeamAddEdit.h"
#include "roster/screens/frmTeamCoaches.h"
#include "roster/screens/frmTeams.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace velmora;
using namespace velmora::roster;
using ui::Answer;
using velmora::test::whenModal;

namespace {

// Searches the whole tree below the parent, so nested controls are found too. A missing name is
// recorded as a failure without ending the test, and null comes back, so callers that use the
// result at once need the name to exist.
template <class T = QWidget>
T* child(QWidget& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Sends key events character by character, so the form reacts as it does to a user. The old text
// is cleared first because the keys would otherwise be added to it.
void type(QWidget& form, const QString& name, const QString& text)
{
    auto* box = child<QLineEdit>(form, name);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
}

// Runs the button's handler before it returns; a disabled button does nothing. If the handler
// opens a modal window, the call lasts until that window is finished.
void click(QWidget& form, const QString& name)
{
    child<QPushButton>(form, name)->click();
}

class TeamScreensTest : public test::TeamTest {
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        // Empties the table first, so the two teams below are the only ones and the order is
        // predictable: Eagles first by name, Hawks first by city.
        meet().execute("DELETE FROM Team");
        addTeam("EAG", "Eagles", {{"Team_city", "Boston"}});
        addTeam("HAW", "Hawks", {{"Team_city", "Albany"}});
    }
    void TearDown() override
    {
        // The forms go before the base class closes the meet database they work on.
        forms.unloadAll();
        TeamTest::TearDown();
    }
    QString currentAbbr(frmTeams& teams) { return teams.list().current()->text("Team_abbr").trimmed(); }

    // Declared before screens, because members are built in this order and its constructor takes
    // them. Tests change settings and flags later and expect the screens to see it.
    database::ProgramSettingsRecord settings;
    TeamEditFlags flags;
    ui::Forms forms;
    QStringList opened;
    // Takes the place of the opener of other screens: it notes the name and answers false, after
    // which the list is expected to show the not completed message.
    TeamScreens screens{session, settings, flags, forms, [this](const QString& screen) {
                            opened << screen;
                            return false;
                        }};
};

TEST_F(TeamScreensTest, TheListShowsTheMeetsWordSortsAndSearchesByLetter)
{
    // Set before the list is built, since this class turns Team into School in the title, the
    // buttons and the first heading.
    setMeet({{"Meet_class", 2}});
    frmTeams teams(screens);
    teams.show();
    EXPECT_EQ(teams.windowTitle(), "School");
    EXPECT_EQ(child<QPushButton>(teams, "cmdAddTeam")->text(), "&Add Schools");
    EXPECT_EQ(child<QPushButton>(teams, "cmdDelTeam")->text(), "&Delete School");
    auto* grid = child<QTableView>(teams, "TDBGridTM");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "School Name");
    EXPECT_TRUE(grid->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid()); // name heading marked
    EXPECT_EQ(currentAbbr(teams), "EAG");
    EXPECT_EQ(flags.LastSavedTeamNo, teams.list().currentTeamNo());

    click(teams, "cmdSort_13"); // by city: Albany first, the list stays on Eagles
    EXPECT_EQ(teams.list().row(0).text("Team_abbr"), "HAW");
    EXPECT_EQ(currentAbbr(teams), "EAG");
    EXPECT_TRUE(child<QPushButton>(teams, "cmdSort_13")->styleSheet().contains("128, 0, 0"));
    EXPECT_TRUE(grid->model()->headerData(13, Qt::Horizontal, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(grid->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());

    emit grid->horizontalHeader()->sectionClicked(8); // Head Coach does not sort
    EXPECT_EQ(teams.SortIndex, 13);
    // The letter buttons count from 0 for A, so 7 is H. The search is refused while the list is
    // sorted by city.
    click(teams, "cmdAlphaTeam_7");
    EXPECT_EQ(prompt().lastText(), "Alpha search only available by Name or by ABBR\rFirst press Sort by Name or Sort by ABBR.");

    // Button 8 is not column 8: the button sorts by newest, while heading 8 is Head Coach. Hawks
    // was added last and becomes current here, whereas the city sort kept the current team.
    click(teams, "cmdSort_8"); // newest first, no heading marked
    EXPECT_EQ(currentAbbr(teams), "HAW");
    for (int c = 0; c < TeamColumn::Count; ++c)
        EXPECT_FALSE(grid->model()->headerData(c, Qt::Horizontal, Qt::BackgroundRole).isValid()) << c;
    click(teams, "cmdSort_0");
    click(teams, "cmdAlphaTeam_7"); // H
    EXPECT_EQ(currentAbbr(teams), "HAW");

    click(teams, "cmdPrintTeam");
    QTest::keyClick(grid, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(opened, QStringList({"frmRptTeams", "frmScbdCtrlF1"}));
    EXPECT_EQ(prompt().lastText(), common::NotCompletedMessage());
}

TEST_F(TeamScreensTest, AnAddSavesTeamAfterTeamUntilCancelAndTheListStandsOnTheLast)
{
    frmTeams teams(screens);
    teams.show();
    // Both start as false, so the checks after the click also fail if the editor never appeared.
    bool clearedForNext = false;
    bool listOnFirst = false;
    whenModal<frmTeamAddEdit>([&](frmTeamAddEdit& editor) {
        EXPECT_EQ(editor.windowTitle(), "Add New Team");
        type(editor, "txtTeamData_0", "fal");
        EXPECT_EQ(child<QLineEdit>(editor, "txtTeamData_0")->text(), "FAL"); // capitals while typing
        type(editor, "txtTeamData_1", "falcons");
        // The postal code reaches the row in capitals, while the name keeps its small letters;
        // both are checked below.
        type(editor, "txtTeamData_9", "n1a 2b3");
        click(editor, "cmdOk");
        listOnFirst = teams.list().current()->text("Team_abbr") == "FAL"
                      && child<QTableView>(teams, "TDBGridTM")->currentIndex().row() == teams.list().currentIndex();
        clearedForNext = editor.isVisible() && child<QLineEdit>(editor, "txtTeamData_0")->text().isEmpty()
                         && editor.focusWidget() == child<QLineEdit>(editor, "txtTeamData_0");
        type(editor, "txtTeamData_0", "OWL");
        type(editor, "txtTeamData_1", "Owls");
        QTest::keyClick(child<QLineEdit>(editor, "txtTeamData_1"), Qt::Key_Return); // Enter-as-Tab off: OK
        click(editor, "cmdCancel");
    });
    click(teams, "cmdAddTeam");
    EXPECT_TRUE(clearedForNext);
    EXPECT_TRUE(listOnFirst); // the list behind the editor stands on the team just added
    const db::Row falcons = *meet().selectFirst("SELECT * FROM Team WHERE Team_abbr = 'FAL'");
    EXPECT_EQ(falcons.text("Team_name"), "falcons");
    EXPECT_EQ(falcons.text("Team_zip"), "N1A 2B3");
    EXPECT_EQ(count("Team", "Team_abbr = 'OWL'"), 1);
    EXPECT_EQ(currentAbbr(teams), "OWL");
    EXPECT_FALSE(flags.AddingTeam);
    // Two teams were saved, yet the flag is set, because an add run ends with Cancel.
    EXPECT_TRUE(flags.TeamEditCancelled);
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(TeamScreensTest, AnEditSavesWithCtrlEnterAndEscLeavesTheTeamAsItWas)
{
    frmTeams teams(screens);
    teams.show();
    click(teams, "cmdSort_0");
    whenModal<frmTeamAddEdit>([&](frmTeamAddEdit& editor) {
        EXPECT_EQ(editor.windowTitle(), "Team Edit");
        EXPECT_EQ(child<QLineEdit>(editor, "txtTeamData_1")->text(), "Eagles");
        type(editor, "txtTeamData_1", "Zebras");
        QTest::keyClick(child<QLineEdit>(editor, "txtTeamData_1"), Qt::Key_Return, Qt::ControlModifier);
    });
    click(teams, "cmdEditTeam");
    EXPECT_EQ(count("Team", "Team_name = 'Zebras'"), 1);
    EXPECT_EQ(currentAbbr(teams), "EAG"); // back on the edited team, now last by name
    EXPECT_EQ(teams.list().currentIndex(), teams.list().count() - 1);

    whenModal<frmTeamAddEdit>([&](frmTeamAddEdit& editor) {
        type(editor, "txtTeamData_1", "Changed");
        QTest::keyClick(child<QLineEdit>(editor, "txtTeamData_1"), Qt::Key_Escape, Qt::ShiftModifier);
    });
    click(teams, "cmdEditTeam");
    EXPECT_EQ(count("Team", "Team_name = 'Zebras'"), 1);
    EXPECT_TRUE(flags.TeamEditCancelled);

    // The close box cancels too; the editor is only hidden, and keeps what it remembers.
    bool hidden = false;
    whenModal<frmTeamAddEdit>([&](frmTeamAddEdit& editor) {
        type(editor, "txtTeamData_1", "Closed");
        editor.close();
        hidden = !editor.isVisible();
    });
    // Reset because the cancel before this one left it true, and the check after the click would
    // then prove nothing.
    flags.TeamEditCancelled = false;
    click(teams, "cmdEditTeam");
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(flags.TeamEditCancelled);
    EXPECT_EQ(count("Team", "Team_name = 'Closed'"), 0);

    // Home and End in the grid go to the first and the last team.
    auto* grid = child<QTableView>(teams, "TDBGridTM");
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(teams.list().currentIndex(), 0);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(teams.list().currentIndex(), teams.list().count() - 1);
}

TEST_F(TeamScreensTest, EnterMovesOnWithEnterAsTabAndCoachesOfANewTeamReachItsRow)
{
    // Turned on before the list and the editor exist. With it Enter steps to the next field;
    // without it, as in the add test, Enter counts as OK.
    settings.EnterKeyMovesField = true;
    frmTeams teams(screens);
    teams.show();
    bool movedOn = false;
    bool backInCoach = false;
    whenModal<frmTeamAddEdit>([&](frmTeamAddEdit& editor) {
        type(editor, "txtTeamData_0", "ZZ");
        QTest::keyClick(child<QLineEdit>(editor, "txtTeamData_0"), Qt::Key_Return);
        movedOn = editor.focusWidget() == child<QLineEdit>(editor, "txtTeamData_1");
        type(editor, "txtTeamData_1", "Zulu");
        type(editor, "txtTeamData_3", "Head Z");
        // Set up inside the editor's callback and before the click on cmdCoaches, since that click
        // blocks until the coaches form is closed.
        whenModal<frmTeamCoaches>([](frmTeamCoaches& coaches) {
            EXPECT_EQ(coaches.windowTitle(), "Coaches");
            EXPECT_EQ(child<QLineEdit>(coaches, "txtCoach_1")->text(), "Head Z");
            // An unused coach is shown as a single blank; type clears it, so the saved name has no
            // blank in front.
            EXPECT_EQ(child<QLineEdit>(coaches, "txtCoach_3")->text(), " ");
            type(coaches, "txtCoach_3", "Third Z");
            click(coaches, "cmdOk");
        });
        click(editor, "cmdCoaches");
        backInCoach = editor.focusWidget() == child<QLineEdit>(editor, "txtTeamData_3")
                      && child<QLineEdit>(editor, "txtTeamData_1")->text() == "Zulu";
        click(editor, "cmdOk");
        click(editor, "cmdCancel");
    });
    click(teams, "cmdAddTeam");
    EXPECT_TRUE(movedOn);
    EXPECT_TRUE(backInCoach);
    const db::Row zulu = *meet().selectFirst("SELECT * FROM Team WHERE Team_abbr = 'ZZ'");
    EXPECT_EQ(zulu.text("Team_head"), "Head Z");
    EXPECT_EQ(zulu.text("Team_c3"), "Third Z");
}

TEST_F(TeamScreensTest, CoachesFromTheListAndDeleteFromTheList)
{
    frmTeams teams(screens);
    teams.show();
    whenModal<frmTeamCoaches>([](frmTeamCoaches& coaches) {
        EXPECT_EQ(coaches.windowTitle(), "Coaches - Eagles");
        type(coaches, "txtCoach_5", "Fifth");
        click(coaches, "cmdOk");
    });
    click(teams, "cmdCoaches");
    EXPECT_EQ(count("Team", "Team_c5 = 'Fifth' AND Team_asst = ' '"), 1);
    auto* grid = child<QTableView>(teams, "TDBGridTM");
    EXPECT_EQ(grid->model()->index(0, 23).data().toString(), "Fifth"); // the grid shows it at once

    // Kept before the delete, because currentTeamNo gives another team afterwards.
    const qint64 eagles = teams.list().currentTeamNo();
    addAthlete(eagles, "Swift");
    // Both answers must be queued before the click, which runs the whole delete, questions
    // included, before it returns.
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::Yes);
    click(teams, "cmdDelTeam");
    EXPECT_EQ(count("Team", "Team_no = ?", {eagles}), 0);
    EXPECT_EQ(count("Athlete", "Team_no = ?", {eagles}), 0);
    EXPECT_TRUE(flags.TeamDeleted);
    EXPECT_EQ(currentAbbr(teams), "HAW");
    EXPECT_EQ(grid->model()->rowCount(), teams.list().count());
}

TEST_F(TeamScreensTest, TheEditorUnloadedForANewBaseCountryLoadsItsStateControl)
{
    TeamList list(meet());
    list.refresh();
    {
        // isVisibleTo tells whether a control would show along with its form, so the form itself
        // need not be on screen. The inner block keeps this reference from being used after the
        // unload below.
        frmTeamAddEdit& editor = forms.get<frmTeamAddEdit>(screens);
        EXPECT_TRUE(child<QComboBox>(editor, "cboTeamData_4")->isVisibleTo(&editor));
        EXPECT_FALSE(child<QLineEdit>(editor, "txtTeamData_22")->isVisibleTo(&editor));
    }
    settings.BaseCountry = "OTH";
    // The next get has to build the form anew, and that is when the country decides between the
    // combo box and the text box.
    forms.unload<frmTeamAddEdit>();
    frmTeamAddEdit& editor = forms.get<frmTeamAddEdit>(screens);
    EXPECT_FALSE(child<QComboBox>(editor, "cboTeamData_4")->isVisibleTo(&editor));
    EXPECT_TRUE(child<QLineEdit>(editor, "txtTeamData_22")->isVisibleTo(&editor));
    EXPECT_EQ(child<QLineEdit>(editor, "txtTeamData_22")->maxLength(), 3);
}

} // namespace
