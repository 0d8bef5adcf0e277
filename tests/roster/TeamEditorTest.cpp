/*
 * Exercises the team editor against a new meet: how a form is filled, what OK checks and writes,
 * and how coach names move between the editor, the coaches view and the Team row. A test sets the
 * flags with startAdd or the list position with standOn, gets a form from activate, changes it,
 * passes it to ok and reads the stored row back. The flags carry state from one save to the next,
 * such as the last saved team, so the table tests reset them for each case.
 */
#include "TeamTest.h"

#include "roster/TeamCoaches.h"
#include "roster/TeamEditor.h"
#include "roster/TeamFlags.h"
#include "roster/TeamList.h"

using namespace velmora;
using namespace velmora::roster;

namespace {

class TeamEditorTest : public test::TeamTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first: it prepares the meet that the refresh below reads.
        TeamTest::SetUp();
        // The new meet's regions: NE 1, SE 2, NW 3, SW 4; divisions V 1, JV 2.
        list.refresh();
    }
    // The editor as its activation leaves it for the flags.
    TeamForm activate()
    {
        // The tables are built before the presets and the form, whose choices are texts such as
        // "NE  Northeast" for region number 1.
        editor.BuildDivisionTable(meet());
        editor.BuildRegionTable(session);
        editor.ComputePresets(list, flags, session.MeetSettings(), session.AssociationList());
        TeamForm form;
        // An empty list has no current row, so the form is then set up as a new team's even when
        // AddingTeam is false.
        if (!flags.AddingTeam && list.current())
            editor.ShowTeam(*list.current(), form, false);
        else
            editor.InitNewTeam(form, false);
        return form;
    }
    // Presses OK with the team the list stands on: its number and its abbreviation as stored, or 0
    // and an empty string when the list is empty. The form goes in by reference because a save
    // also changes it, for example by putting blanks in empty fields.
    TeamEditor::OkResult ok(TeamForm& form, const QString& baseCountry = "USA")
    {
        const db::Row* current = list.current();
        return editor.Ok(form,
                         {meet(), session.MeetSettings(), baseCountry, flags, current ? list.currentTeamNo() : 0,
                          current ? current->text("Team_abbr") : QString()},
                         prompt());
    }
    // Puts the flags in the state of a first new team. FirstNewTeam makes the presets come from
    // the list's current team; a successful save clears it, a refused one leaves it set.
    void startAdd()
    {
        flags.AddingTeam = true;
        flags.FirstNewTeam = true;
    }
    // Fills in the two fields OK insists on, on top of the presets from activate. The abbreviation
    // must be free in the meet for the save to succeed.
    TeamForm newTeam(const QString& abbr, const QString& name)
    {
        TeamForm form = activate();
        form.text[TeamField::Abbr] = abbr;
        form.text[TeamField::Name] = name;
        return form;
    }
    void standOn(qint64 teamNo)
    {
        // Teams added straight to the database are not yet in the list, so it is read again before
        // the number is looked up.
        list.refresh();
        list.setCurrentIndex(list.indexOf(teamNo));
    }

    // The fixture's members are built before SetUp runs, so the list has no rows until the refresh
    // at the end of SetUp.
    TeamList list{meet()};
    TeamEditFlags flags;
    TeamEditor editor;
};

TEST_F(TeamEditorTest, ANewTeamIsWrittenWithTheDefaultsForEmptyFields)
{
    startAdd();
    TeamForm form = newTeam("EAG", "Eastside Athletic Club Eagles"); // 29 characters
    form.choice[TeamChoice::Region] = "NE  Northeast";
    ASSERT_EQ(ok(form), TeamEditor::OkResult::Saved) << prompt().lastText().toStdString();
    const db::Row row = team(flags.LastSavedTeamNo);
    EXPECT_EQ(row.text("Team_altabbr"), "EAG");
    EXPECT_EQ(row.text("Team_short"), "Eastside Athleti"); // the first 16 characters
    EXPECT_EQ(row.text("Team_short").size(), 16);
    // Empty fields are stored as blanks, not as nulls or empty strings, and the number of blanks
    // differs: one for an address, a coach or the status, two for the state, three for the
    // country.
    EXPECT_EQ(row.text("Team_addr1"), " ");
    EXPECT_EQ(row.text("Team_head"), " ");
    EXPECT_EQ(row.text("Team_c7"), " ");
    EXPECT_EQ(row.text("Team_state"), "  ");
    EXPECT_EQ(row.text("Team_cntry"), "   ");
    EXPECT_EQ(row.text("Team_stat"), " ");
    EXPECT_EQ(row.toInt("Team_region"), 1);
    EXPECT_TRUE(row.isNull("Team_div")); // a meet without team divisions
    EXPECT_TRUE(row.isNull("Team_lsc"));
    // The form shows the blanks it wrote.
    EXPECT_EQ(form.text[TeamField::Addr1], " ");
    EXPECT_EQ(form.choice[TeamChoice::Country], "   ");
    EXPECT_FALSE(flags.FirstNewTeam);
    EXPECT_TRUE(flags.TeamListChanged);
}

// Each case saves a new team XY with one value typed into one field or list, then reads one
// column. The base country decides where the state comes from: the list for "USA", the free text
// for "OTH", which is made exactly two characters long, so "q" becomes "q " and "Quebec" becomes
// "Qu".
TEST_F(TeamEditorTest, SaveRulesTable)
{
    const struct {
        const char* what;
        QString baseCountry;
        int field;      // a text field, or -1
        int choice;     // a list, or -1
        QString typed;
        const char* column;
        // An invalid QVariant means the column must be null. That keeps a blank region, stored as
        // null, apart from "--  All Regions", stored as 0.
        QVariant stored;
    } cases[] = {
        {"exhibition", "USA", -1, TeamChoice::Status, "Exhibition", "Team_stat", "x"},
        {"normal", "USA", -1, TeamChoice::Status, "Normal", "Team_stat", " "},
        {"state list", "USA", -1, TeamChoice::State, "NY", "Team_state", "NY"},
        {"free state of one letter", "OTH", TeamField::StateText, -1, "q", "Team_state", "q "},
        {"free state cut", "OTH", TeamField::StateText, -1, "Quebec", "Team_state", "Qu"},
        {"alt abbr of blanks", "USA", TeamField::AltAbbr, -1, "   ", "Team_altabbr", "XY"},
        {"alt abbr kept", "USA", TeamField::AltAbbr, -1, "xyz", "Team_altabbr", "xyz"},
        {"short name kept", "USA", TeamField::Short, -1, "Short", "Team_short", "Short"},
        {"blanks kept as typed", "USA", TeamField::City, -1, "  ", "Team_city", "  "},
        {"first region", "USA", -1, TeamChoice::Region, "--  All Regions", "Team_region", 0},
        {"no region", "USA", -1, TeamChoice::Region, "  ", "Team_region", QVariant()},
        // Codes typed after the blanks a list held unseen, and in small letters.
        {"region after blanks", "USA", -1, TeamChoice::Region, "  se", "Team_region", 2},
        {"state after blanks", "USA", -1, TeamChoice::State, "  NY", "Team_state", "NY"},
        {"country after blanks", "USA", -1, TeamChoice::Country, "   CAN", "Team_cntry", "CAN"},
    };
    for (const auto& c : cases) {
        // The save before has cleared FirstNewTeam and set LastSavedTeamNo, so each case starts
        // from new flags.
        flags = TeamEditFlags();
        startAdd();
        TeamForm form = newTeam("XY", "Xavier");
        if (c.field >= 0)
            form.text[size_t(c.field)] = c.typed;
        else
            form.choice[size_t(c.choice)] = c.typed;
        ASSERT_EQ(ok(form, c.baseCountry), TeamEditor::OkResult::Saved) << c.what << ": " << prompt().lastText().toStdString();
        const db::Row row = team(flags.LastSavedTeamNo);
        // Comparing as strings lets one check serve text and number columns: region 2 and the
        // expected 2 both become "2".
        if (c.stored.isValid())
            EXPECT_EQ(row.value(c.column).toString(), c.stored.toString()) << c.what;
        else
            EXPECT_TRUE(row.isNull(c.column)) << c.what;
        // Without this the next XY would be refused as already assigned.
        meet().execute("DELETE FROM Team WHERE Team_no = ?", {flags.LastSavedTeamNo});
    }
}

// What the division list holds as OK is pressed, typed or chosen: the division it names, however
// it was typed; none for a blank list; one of no division refused with the message, nothing
// written. The region likewise.
TEST_F(TeamEditorTest, ADivisionTypedIsTakenAsOneChosenAndOneOfNoDivisionIsRefused)
{
    // With this meet type OK stores the division; in the new meet's own settings, as in the first
    // test, Team_div stays null.
    setMeet({{"Meet_meettype", 3}});
    const struct {
        int choice;
        const char* typed;
        TeamEditor::OkResult result;
        const char* said;
        // The expected Team_div, read only in the cases that save: 1 for V, 2 for JV, null for a
        // blank list.
        QVariant division;
    } cases[] = {
        {TeamChoice::Division, "JV  Junior Varsity", TeamEditor::OkResult::Saved, "", 2},
        {TeamChoice::Division, "JV", TeamEditor::OkResult::Saved, "", 2},
        {TeamChoice::Division, "  JV", TeamEditor::OkResult::Saved, "", 2},
        {TeamChoice::Division, "jv", TeamEditor::OkResult::Saved, "", 2},
        {TeamChoice::Division, "  V", TeamEditor::OkResult::Saved, "", 1},
        {TeamChoice::Division, "  ", TeamEditor::OkResult::Saved, "", QVariant()},
        {TeamChoice::Division, "  XX", TeamEditor::OkResult::DivisionInvalid, "Invalid Division !", QVariant()},
        {TeamChoice::Region, "ZZ  Nowhere", TeamEditor::OkResult::RegionInvalid, "Invalid Region !", QVariant()},
    };
    for (const auto& c : cases) {
        flags = TeamEditFlags();
        startAdd();
        // Cleared so that the texts compared below belong to this case alone; a saved case must
        // leave no message.
        prompt().clear();
        const int before = count("Team");
        TeamForm form = newTeam("XY", "Xavier");
        form.choice[size_t(c.choice)] = QString::fromLatin1(c.typed);
        ASSERT_EQ(ok(form), c.result) << c.typed << ": " << prompt().texts().join('|').toStdString();
        EXPECT_EQ(prompt().texts().join('|'), QString::fromLatin1(c.said)) << c.typed;
        if (c.result != TeamEditor::OkResult::Saved) {
            EXPECT_EQ(count("Team"), before) << c.typed;
            // A refused team has no row to read or to delete.
            continue;
        }
        const db::Row row = team(flags.LastSavedTeamNo);
        if (c.division.isValid())
            EXPECT_EQ(row.toInt("Team_div"), c.division.toInt()) << c.typed;
        else
            EXPECT_TRUE(row.isNull("Team_div")) << c.typed;
        meet().execute("DELETE FROM Team WHERE Team_no = ?", {flags.LastSavedTeamNo});
    }
}

TEST_F(TeamEditorTest, AnEditWritesOnlyItsFieldsAndKeepsCoachesDivisionAndAnUnmatchedRegion)
{
    // Most of these values are ones an edit must leave alone: the coaches from 3 on, and the
    // division, since this meet takes none. The lower-case abbreviations test the capitals shown
    // in the form.
    const qint64 no = addTeam("ab", "Abbey", {{"Team_c3", "Third"}, {"Team_c10", "Tenth"}, {"Team_div", 7},
                                              {"Team_region", 4}, {"Team_altabbr", "abx"}});
    standOn(no);
    TeamForm form = activate();
    EXPECT_EQ(form.text[TeamField::Abbr], "AB"); // stored in lower case, shown in capitals
    EXPECT_EQ(form.text[TeamField::AltAbbr], "ABX");
    EXPECT_EQ(form.choice[TeamChoice::Region], "SW  Southwest");
    form.text[TeamField::Name] = "Abbey Road";
    // A list that names no region writes none (one that names an unknown region is refused).
    form.choice[TeamChoice::Region] = "  ";
    // Its own abbreviation, shown in capitals, is no clash with itself.
    ASSERT_EQ(ok(form), TeamEditor::OkResult::Saved) << prompt().lastText().toStdString();
    const db::Row row = team(no);
    EXPECT_EQ(row.text("Team_name"), "Abbey Road");
    EXPECT_EQ(row.text("Team_abbr"), "AB");
    EXPECT_EQ(row.text("Team_c3"), "Third");
    EXPECT_EQ(row.text("Team_c10"), "Tenth");
    EXPECT_EQ(row.toInt("Team_div"), 7);
    // A blank region keeps the stored 4 in an edit, whereas the same blank in a new team is stored
    // as null.
    EXPECT_EQ(row.toInt("Team_region"), 4);
    // An edit sets the last saved team as well, not only an added one.
    EXPECT_EQ(flags.LastSavedTeamNo, no);
}

// Calls the uniqueness check directly, with the row's stored abbreviation beside the typed one.
// When editing, a typed value that equals the stored one passes without regard to other rows; a
// changed one must be free. The apostrophe cases make sure a quote in the abbreviation neither
// breaks the lookup nor hides a clash.
TEST_F(TeamEditorTest, AbbreviationUniquenessIgnoresCaseAndTrailingBlanks)
{
    const qint64 quote = addTeam("O'K", "Okay");
    // Stored with trailing blanks, so typing "AB" counts as unchanged, and the older row with the
    // same abbreviation does not block the edit.
    const qint64 ab = addTeam("AB  ", "Abbey");
    addTeam("AB", "Older Abbey"); // an older row sharing the abbreviation
    const struct {
        const char* what;
        QString typed;
        bool adding;
        qint64 edited;
        bool unique;
    } cases[] = {
        {"same letters, other case", "ab", true, 0, false},
        {"trailing blanks", "AB   ", true, 0, false},
        {"apostrophe", "o'k", true, 0, false},
        {"apostrophe, new", "O'L", true, 0, true},
        {"new abbreviation", "ZZ", true, 0, true},
        {"own, unchanged", "AB", false, ab, true},
        {"changed to another team's", "O'K", false, ab, false},
        {"changed to a free one", "AC", false, ab, true},
        {"own apostrophe", "O'K", false, quote, true},
    };
    for (const auto& c : cases) {
        // Read from the row itself, so the blanks after "AB" reach the check; an added team has no
        // stored abbreviation.
        const QString stored = c.edited ? team(c.edited).text("Team_abbr") : QString();
        EXPECT_EQ(CheckTeamAbbrUnique(meet(), c.typed, c.adding, c.edited, stored), c.unique) << c.what;
    }
}

// One form is put right a field at a time, so each call gets one check further: abbreviation,
// name, uniqueness, then the write.
TEST_F(TeamEditorTest, ChecksRunInOrderAndARefusedSaveWritesNothing)
{
    startAdd();
    const int before = count("Team");
    // Both fields hold only blanks, which count as missing. The single message for the
    // abbreviation shows that the checks stop at the first failure.
    TeamForm form = newTeam("  ", " ");
    EXPECT_EQ(ok(form), TeamEditor::OkResult::AbbrRequired);
    EXPECT_EQ(prompt().texts(), QStringList({"Team abbreviation required !"}));
    form.text[TeamField::Abbr] = "UNA";
    EXPECT_EQ(ok(form), TeamEditor::OkResult::NameRequired);
    EXPECT_EQ(prompt().lastText(), "Team name required !");
    form.text[TeamField::Name] = "Another Unattached";
    EXPECT_EQ(ok(form), TeamEditor::OkResult::AbbrTaken); // the new meet's UNA
    EXPECT_EQ(prompt().lastText(), "Team Abbreviation already assigned !");
    // A value too long for its field fails the write: reported, nothing stored.
    form.text[TeamField::Abbr] = "NEW";
    // The abbreviation is free by now, so the form passes the checks and the failure comes from
    // the write.
    form.text[TeamField::Email] = QString(60, u'e');
    EXPECT_EQ(ok(form), TeamEditor::OkResult::Failed);
    EXPECT_TRUE(prompt().lastText().startsWith("Error saving the team: ")) << prompt().lastText().toStdString();
    EXPECT_EQ(count("Team"), before);
    // A failed save must not use up the first-team state, or the next try would take its presets
    // by the rule for later teams.
    EXPECT_TRUE(flags.FirstNewTeam);
    EXPECT_EQ(prompt().unexpected(), 0);
}

// Adds two teams in a row while the list stays on VAR, to tell the two sources of presets apart.
TEST_F(TeamEditorTest, TheFirstNewTeamTakesTheListsTeamAndTheNextOneTheTeamSavedBefore)
{
    setMeet({{"Meet_meettype", 3}});
    // Division 1 and region 1 are what the first form should show as "V  Varsity" and "NE
    // Northeast".
    const qint64 no = addTeam("VAR", "Varsity Club", {{"Team_div", 1}, {"Team_region", 1}});
    standOn(no);
    startAdd();
    TeamForm first = activate();
    EXPECT_EQ(first.choice[TeamChoice::Division], "V  Varsity");
    EXPECT_EQ(first.choice[TeamChoice::Region], "NE  Northeast");
    EXPECT_EQ(first.choice[TeamChoice::Status], "Normal");
    // JV before V, by name; divisions without an abbreviation (the new meet's) left out.
    EXPECT_EQ(TeamEditor::ListItems(editor.DivisionTable, 2), QStringList({"JV  Junior Varsity", "V  Varsity"}));
    first.text[TeamField::Abbr] = "ONE";
    first.text[TeamField::Name] = "First";
    // Division and region are both changed from their presets, so the second form shows which of
    // the two follows the saved team.
    first.choice[TeamChoice::Division] = "JV  Junior Varsity";
    first.choice[TeamChoice::Region] = "SW  Southwest";
    ASSERT_EQ(ok(first), TeamEditor::OkResult::Saved);
    EXPECT_EQ(team(flags.LastSavedTeamNo).toInt("Team_div"), 2);

    // FirstNewTeam is now false. The division comes from the team just saved, JV, but the region
    // is still NE although that team was saved with SW.
    TeamForm second = activate();
    EXPECT_EQ(second.choice[TeamChoice::Division], "JV  Junior Varsity"); // the team saved before
    EXPECT_EQ(second.choice[TeamChoice::Region], "NE  Northeast");        // still the first preset
    EXPECT_TRUE(second.text[TeamField::Abbr].isEmpty());
}

TEST_F(TeamEditorTest, PresetsOfAnEmptyListAndOfNullsAndAssociations)
{
    // With no team in the list there is nothing to take presets from, and each list shows a single
    // blank.
    meet().execute("DELETE FROM Team");
    list.refresh();
    startAdd();
    TeamForm form = activate();
    EXPECT_EQ(form.choice[TeamChoice::Division], " ");
    EXPECT_EQ(form.choice[TeamChoice::Region], " ");
    EXPECT_EQ(form.choice[TeamChoice::Association], " ");

    // These settings turn associations on; TeamAssocColumnShown gives true for the same three
    // values.
    setMeet({{"Meet_class", 3}, {"Meet_meettype", 2}, {"usedivision_birthdateranges", true}});
    const struct {
        QVariant lsc;
        QString shown;
    } cases[] = {{"07", "07  New Jersey"}, {QVariant(), " "}, {"AB", "00  No Assoc"}, {"75", " "}};
    // A known code shows with its name. Letters, as in "AB", show as "00  No Assoc", while a null
    // and the code "75" both show a blank.
    for (const auto& c : cases) {
        meet().execute("DELETE FROM Team");
        const qint64 no = addTeam("T", "Team", {{"Team_lsc", c.lsc}});
        standOn(no);
        // startAdd above left this true, and activate would then set up a new team instead of
        // showing the stored one.
        flags.AddingTeam = false;
        EXPECT_EQ(activate().choice[TeamChoice::Association], c.shown) << c.lsc.toString().toStdString();
        EXPECT_EQ(editor.LastRegionText, "  "); // no region stored
    }
    // A team with no association is stored with "00".
    startAdd();
    TeamForm fresh = newTeam("NA", "No Assoc Club");
    // An empty association is written as "00", unlike an empty region, which is written as null.
    fresh.choice[TeamChoice::Association] = QString();
    ASSERT_EQ(ok(fresh), TeamEditor::OkResult::Saved);
    EXPECT_EQ(team(flags.LastSavedTeamNo).text("Team_lsc"), "00");

    // No division with an abbreviation: one entry of four blanks, standing for division 0.
    meet().execute("UPDATE Divisions SET Div_abbr = ' '");
    // The editor still holds the divisions read by the last activation, so the table is built
    // again after the update.
    editor.BuildDivisionTable(meet());
    EXPECT_EQ(TeamEditor::ListItems(editor.DivisionTable, 2), QStringList({"    "}));
}

TEST_F(TeamEditorTest, EditedStatusAndStateAreShownAsStored)
{
    // Only a lower-case "x" shows as Exhibition here; "X" shows as Normal. The team grid differs:
    // TeamStatusWord gives "Exh" for both.
    const struct {
        QVariant stored;
        QString shown;
    } cases[] = {{"x", "Exhibition"}, {"X", "Normal"}, {" ", "Normal"}, {QVariant(), "Normal"}};
    for (const auto& c : cases) {
        const qint64 no = addTeam("S", "Status", {{"Team_stat", c.stored}, {"Team_state", "ON"}});
        standOn(no);
        TeamForm form = activate();
        EXPECT_EQ(form.choice[TeamChoice::Status], c.shown);
        EXPECT_EQ(form.choice[TeamChoice::State], "ON");
        TeamForm other;
        // With true as the last argument the state goes to the free text; activate passes false,
        // which puts it in the list.
        editor.ShowTeam(*list.current(), other, true);
        EXPECT_EQ(other.text[TeamField::StateText], "ON");
        meet().execute("DELETE FROM Team WHERE Team_no = ?", {no});
    }
}

// Follows ten coach names through the three ways the coaches view is opened. Box 0 is the head
// coach, box 1 the assistant, and boxes 2 to 9 stand for Team_c3 to Team_c10.
TEST_F(TeamEditorTest, CoachesInTheirThreeModes)
{
    const qint64 no = addTeam("C", "  Coached  ", {{"Team_head", "Hed"}, {"Team_asst", QVariant()}, {"Team_c3", "Three"},
                                                  {"Team_c4", "Four"}});
    standOn(no);
    // Hides the fixture's TeamEditor of the same name: in this test editor means the ten names
    // held by the open editor, each unlike those in the row so that its source can be told.
    CoachNames editor{"EdHead", "EdAsst", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10"};

    // From the list: all ten from and into the row; empty ones become one blank.
    bool newTeam = false;
    CoachesView view = FillCoaches(CoachesModeOf(false, false), list.current(), editor, newTeam);
    // The stored name has blanks on both sides; the title shows it trimmed.
    EXPECT_EQ(view.title, "Coaches - Coached");
    EXPECT_EQ(view.boxes[0], "Hed");
    EXPECT_EQ(view.boxes[1], "");
    EXPECT_EQ(view.boxes[2], "Three");
    // The boxes go in by reference: an empty one becomes a blank both in the row and in the box,
    // as the assistant shows.
    SaveCoaches(CoachesMode::FromList, view.boxes, editor, meet(), no);
    db::Row row = team(no);
    EXPECT_EQ(row.text("Team_asst"), " ");
    EXPECT_EQ(row.text("Team_c10"), " ");
    EXPECT_EQ(view.boxes[1], " ");
    EXPECT_EQ(editor[0], "EdHead");

    // From the editor, editing: head and assistant go back to the editor, 3 to 10 to the row.
    list.reloadCurrent();
    view = FillCoaches(CoachesModeOf(false, true), list.current(), editor, newTeam);
    EXPECT_EQ(view.boxes[0], "EdHead");
    EXPECT_EQ(view.boxes[2], "Three");
    view.boxes[0] = "New Head";
    view.boxes[3] = "New Four";
    SaveCoaches(CoachesMode::FromEditorEditing, view.boxes, editor, meet(), no);
    row = team(no);
    // The new head coach has reached only the editor's names; the row keeps "Hed", while Team_c4
    // was written at once.
    EXPECT_EQ(row.text("Team_head"), "Hed");
    EXPECT_EQ(row.text("Team_c4"), "New Four");
    EXPECT_EQ(editor[0], "New Head");

    // From the editor, adding: a new team's 3 to 10 start blank once; nothing is written.
    newTeam = true;
    // There is no row yet, so null is passed. The call blanks boxes 2 to 9 because newTeam is
    // true, then sets it to false.
    view = FillCoaches(CoachesModeOf(true, true), nullptr, editor, newTeam);
    EXPECT_EQ(view.title, "Coaches");
    EXPECT_EQ(view.boxes[0], "New Head");
    EXPECT_EQ(view.boxes[2], " ");
    EXPECT_FALSE(newTeam);
    view.boxes[2] = "Added Three";
    SaveCoaches(CoachesMode::FromEditorAdding, view.boxes, editor, meet(), 0);
    EXPECT_EQ(editor[2], "Added Three");
    // Opened a second time with newTeam false, the view shows the name typed before instead of
    // blanking it again.
    view = FillCoaches(CoachesMode::FromEditorAdding, nullptr, editor, newTeam);
    EXPECT_EQ(view.boxes[2], "Added Three");
    EXPECT_EQ(team(no).text("Team_c3"), "Three");
}

TEST_F(TeamEditorTest, CoachesOfANewTeamAreSavedWithIt)
{
    startAdd();
    TeamForm form = newTeam("NC", "New Coaches");
    // For a new team, coaches 3 to 10 travel in the form and OK writes them; in an edit OK leaves
    // those columns as they are.
    form.text[TeamField::Coach3] = "Trainer Three";
    ASSERT_EQ(ok(form), TeamEditor::OkResult::Saved);
    EXPECT_EQ(team(flags.LastSavedTeamNo).text("Team_c3"), "Trainer Three");
    EXPECT_EQ(team(flags.LastSavedTeamNo).text("Team_c4"), " ");
}

} // namespace
