/*
 * Drives the scoring points screen and the scoring preferences screen as a user would, then checks
 * both the widgets and the stored rows. The fixture hands the meet file to a MeetSession that the
 * screens work on. A test loads, activates and shows a screen, sends keys or clicks, and reads the
 * database directly to see what was saved. Modal dialogs and questions block the call that opens
 * them, so their scripted steps and answers have to be queued before that call.
 */
#include "ModalScript.h"
#include "SetupTest.h"

#include "database/MeetSession.h"
#include "platform/ui/screens/FormRegistry.h"
#include "setup/ScoringSetup.h"
#include "setup/screens/frmScorePlaces.h"
#include "setup/screens/frmScoreSetup.h"
#include "setup/screens/frmScoringPrefTab.h"
#include "setup/ConversionFormulas.h"
#include "database/session/MeetSettings.h"

#include <QCheckBox>
#include <QPushButton>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace velmora;
using namespace velmora::setup;
using namespace velmora::test;
using ui::Answer;
namespace Col = setup::ScoringColumn;
namespace Conv = setup::ConversionColumn;

namespace {

class ScoringScreensTest : public test::SetupTest {
protected:
    // The base fixture creates and opens the meet first. Its connection is then closed, because
    // the session opens the same file exclusively.
    void SetUp() override
    {
        SetupTest::SetUp();
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        // Type 1 gives one point system for all events; the division test sets 2 instead.
        session.MeetSettings().Meet_meettype = 1;
    }
    // Undoes SetUp in reverse: forms go before the database they may use, and the base fixture
    // gets its connection back before its own TearDown runs.
    void TearDown() override
    {
        forms.unloadAll();
        session.MeetDatabase().close();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    // Reads the table and not the screen's grid, so it shows what was really saved. A missing row
    // gives \"(none)\", which keeps it apart from a stored 0. Going through double drops trailing
    // zeros.
    QString stored(int division, const char* sex, int place)
    {
        const auto row = session.MeetDatabase().selectFirst(
            QStringLiteral("SELECT ind_score FROM Scoring WHERE score_divno = ? AND score_sex = ? AND score_place = ?"),
            {division, QString::fromLatin1(sex), place});
        return row ? QString::number(row->value(0).toDouble()) : QStringLiteral("(none)");
    }
    // Types into the cell's editor and ends the entry with the key.
    void typeCell(frmScoreSetup& screen, int row, int column, const QString& text, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridScoring"));
        grid->setFocus();
        // row counts from 1 as in the points array, while the model counts from 0. Columns are the
        // same in both.
        grid->setCurrentIndex(grid->model()->index(row - 1, column));
        QCoreApplication::processEvents();
        // Making the cell current may already have opened its editor, so one is requested only if
        // there is none.
        if (!grid->indexWidget(grid->currentIndex()))
            grid->edit(grid->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        // This ASSERT leaves typeCell only. The calling test goes on, and its later checks then
        // fail as well.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, key, modifiers);
        // Handling one queued event can queue another, so a single pass might return before the
        // entry is stored and the next cell is current.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The returned index counts rows from 0, so place 1 is row 0 and place 30 is row 29.
    QModelIndex current(frmScoreSetup& screen)
    {
        return screen.findChild<QTableView*>(QStringLiteral("TDBGridScoring"))->currentIndex();
    }

    // Members are destroyed in reverse order, so script and forms go before the session.
    database::MeetSession session{prompt()};
    ui::Forms forms;
    ModalScript script;
};

TEST_F(ScoringScreensTest, TypedPointsMoveOnAndAreSavedOnOk)
{
    frmScoreSetup screen(session, forms);
    screen.Form_Load();
    ASSERT_TRUE(screen.Form_Activate());
    screen.show();
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridScoring"));
    // Without separate points for women the female columns are hidden and the header leaves out
    // the sex.
    EXPECT_TRUE(grid->isColumnHidden(Col::FemaleIndiv));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Individual Pts");
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("lblGridCaption"))->text(), "Standard Point System All Events");
    EXPECT_FALSE(screen.findChild<QComboBox*>(QStringLiteral("cboDivision"))->isVisible());

    // Place 30 is the last row, so Tab continues at the top of the next column. The text is stored
    // as a number, hence 2.5 for 2.50.
    typeCell(screen, 30, Col::MaleIndiv, QStringLiteral("2.50"), Qt::Key_Tab);
    EXPECT_EQ(screen.points().text(30, Col::MaleIndiv), "2.5");
    EXPECT_TRUE(screen.DataChanged);
    EXPECT_EQ(current(screen).row(), 0); // place 1 of the relay column
    EXPECT_EQ(current(screen).column(), Col::MaleRelay);

    // Above 999 the entry is refused with a message, the old 10 returns and the cell stays
    // current.
    typeCell(screen, 1, Col::MaleIndiv, QStringLiteral("1000"), Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{"Please enter a number from 0 to 999."});
    EXPECT_EQ(screen.points().text(1, Col::MaleIndiv), "10");
    EXPECT_EQ(current(screen).row(), 0); // stays in the refused cell

    // Text that is no number becomes 0 without a message. Up from the first place wraps to place
    // 30 of the relay column.
    typeCell(screen, 1, Col::MaleIndiv, QStringLiteral("x"), Qt::Key_Up);
    EXPECT_EQ(screen.points().text(1, Col::MaleIndiv), "0");
    EXPECT_EQ(current(screen).row(), 29);
    EXPECT_EQ(current(screen).column(), Col::MaleRelay);

    screen.cmdOk_Click();
    EXPECT_FALSE(screen.isVisible());
    // The typed male points are saved, while the hidden female points keep their own values and
    // still show 10 for place 1.
    EXPECT_EQ(stored(0, "M", 30), "2.5");
    EXPECT_EQ(stored(0, "M", 1), "0");
    EXPECT_EQ(stored(0, "F", 1), "10");
    EXPECT_TRUE(session.Reload().ScoringPointsChanged);
}

TEST_F(ScoringScreensTest, CancelAsksBeforeDroppingChangesAndDefaultFillsTheGrid)
{
    // Set before the screen loads, so that the female columns are shown from the start.
    session.MeetSettings().diffpts_malefemale = true;
    frmScoreSetup screen(session, forms);
    screen.Form_Load();
    ASSERT_TRUE(screen.Form_Activate());
    screen.show();
    // Tells the script which window is the starting point, so it can recognise the dialog opened
    // on top of it.
    script.setBase(&screen);
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridScoring"));
    EXPECT_FALSE(grid->isColumnHidden(Col::FemaleRelay));
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "Female Indiv");

    // The places dialog offers 16; 11 is refused, 3 fills three places.
    script.expect(QStringLiteral("frmScorePlaces"), [](QWidget* dialog) {
        EXPECT_EQ(text(dialog, "txtPlaces"), "16");
        type(dialog, "txtPlaces", QStringLiteral("11"));
        click(dialog, "cmdOk");
        EXPECT_TRUE(dialog->isVisible());
        type(dialog, "txtPlaces", QStringLiteral("3"));
        click(dialog, "cmdOk");
    });
    // Queued before the click because cmdDefault_Click does not return until the dialog and the
    // question are answered.
    prompt().queueAnswer(Answer::Yes); // "Reset points ...?"
    screen.cmdDefault_Click();
    EXPECT_TRUE(script.done());
    // Filling covers the female columns too, and places beyond the chosen three are set to 0.
    EXPECT_EQ(screen.points().text(1, Col::FemaleRelay), "5");
    EXPECT_EQ(screen.points().text(4, Col::MaleIndiv), "0");
    EXPECT_TRUE(screen.DataChanged);

    // 2 places pass the dialog and are refused by the command, the grid unchanged.
    script.expect(QStringLiteral("frmScorePlaces"), [](QWidget* dialog) {
        // The dialog now offers 3, the number of places used last, instead of the 16 from the
        // first time.
        EXPECT_EQ(text(dialog, "txtPlaces"), "3");
        type(dialog, "txtPlaces", QStringLiteral("2"));
        click(dialog, "cmdOk");
    });
    prompt().queueAnswer(Answer::Yes);
    screen.cmdDefault_Click();
    EXPECT_EQ(prompt().lastText(), "Please select at least 3 places for scoring.");
    // The 3 points for second place come from the earlier fill, so the refused command changed
    // nothing.
    EXPECT_EQ(screen.points().text(2, Col::MaleIndiv), "3");

    // Cancel: Cancel in the question keeps the screen; No closes without saving.
    prompt().queueAnswer(Answer::Cancel);
    screen.cmdCancel_Click();
    EXPECT_TRUE(screen.isVisible());
    prompt().queueAnswer(Answer::No);
    screen.cmdCancel_Click();
    EXPECT_FALSE(screen.isVisible());
    // Neither the fill nor the closing wrote to the table: place 1 still has the points it had at
    // the start.
    EXPECT_EQ(stored(0, "M", 1), "10");
    EXPECT_TRUE(prompt().texts().contains("Data has changed and has not been saved.\r\rSave Now ?"));
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(ScoringScreensTest, EachDivisionKeepsItsOwnPoints)
{
    // The division box needs both settings: a meet of type 2 and separate points for divisions.
    session.MeetSettings().Meet_meettype = 2;
    session.MeetSettings().diffpts_eachdivision = true;
    common::GridArray& cache = session.DivisionCache();
    // The cache has one row per division: number, abbreviation, name. Row 1 has a blank
    // abbreviation and is left out of the box, which therefore lists two entries from three rows.
    cache.redim(1, 3, 0, 2);
    cache.set(1, 0, 0), cache.set(1, 1, QStringLiteral(" ")), cache.set(1, 2, QStringLiteral(" "));
    cache.set(2, 0, 1), cache.set(2, 1, QStringLiteral("JV")), cache.set(2, 2, QStringLiteral("Junior"));
    cache.set(3, 0, 2), cache.set(3, 1, QStringLiteral("V")), cache.set(3, 2, QStringLiteral("Varsity"));
    frmScoreSetup screen(session, forms);
    screen.Form_Load();
    ASSERT_TRUE(screen.Form_Activate());
    screen.show();
    auto* box = screen.findChild<QComboBox*>(QStringLiteral("cboDivision"));
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "JV  Junior");
    EXPECT_EQ(screen.CurrentDivision, 1);
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("lblGridCaption"))->text(), "JV  Junior - Scoring System");

    typeCell(screen, 1, Col::MaleIndiv, QStringLiteral("7"), Qt::Key_Down);
    // Changing the index from code is not a user's choice for QComboBox, so the test calls the
    // handler itself.
    box->setCurrentIndex(1);
    screen.cboDivision_Click(); // saves JV's points without asking
    EXPECT_EQ(stored(1, "M", 1), "7");
    EXPECT_EQ(screen.CurrentDivision, 2);
    // Division 2 starts at 0 and not at the 7 just typed for division 1, so the grid was reloaded
    // and not carried over.
    EXPECT_EQ(screen.points().text(1, Col::MaleIndiv), "0");
    EXPECT_FALSE(screen.DataChanged);
    screen.cmdCancel_Click(); // nothing unsaved: no question
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(prompt().unexpected(), 0);

    // No division with an abbreviation: the screen says so and closes.
    cache.redim(1, 1, 0, 2);
    frmScoreSetup empty(session, forms);
    empty.Form_Load();
    EXPECT_FALSE(empty.Form_Activate());
    EXPECT_TRUE(prompt().lastText().startsWith("Meet is set-up for Divisions, but no Divisions are set-up."));
}

} // namespace

namespace {

// Adds the preferences screen to the session set up by the base, with counters that show which
// callbacks ran.
class PreferenceScreensTest : public ScoringScreensTest {
protected:
    // Call it after the settings and rows a test needs are in place, because the screen reads them
    // while loading. The reference stays valid as long as the fixture's screen member is not
    // replaced.
    frmScoringPrefTab& open()
    {
        ScoringPrefLinks links;
        // The lambdas capture the fixture, which outlives the screen it owns.
        links.openDoubleDual = [this] { ++dualOpened; };
        links.settingsSaved = [this] { ++saved; };
        links.conversionsChanged = [this] { ++conversionsChanged; };
        screen = std::make_unique<frmScoringPrefTab>(session, forms, enterMovesField, links);
        screen->Form_Load();
        screen->Form_Activate();
        screen->show();
        script.setBase(screen.get());
        return *screen;
    }
    // Reads the Meet row afresh on each call, so it shows saved values and not those cached in the
    // session. A Boolean column comes back as \"true\" or \"false\".
    QString field(const char* name)
    {
        const auto row = session.MeetDatabase().selectFirst(QStringLiteral("SELECT * FROM Meet"));
        return row->value(QString::fromLatin1(name)).toString();
    }

    // Declared in the derived class, so it is destroyed before the base's session, forms and
    // script, which it uses.
    std::unique_ptr<frmScoringPrefTab> screen;
    bool enterMovesField = false;
    int dualOpened = 0;
    int saved = 0;
    int conversionsChanged = 0;
};

TEST_F(PreferenceScreensTest, OkChecksSavesAndReloadsTheSettings)
{
    // Loading repairs the stored settings first. The boxes then start with valid numbers, so the
    // one refusal below comes from the typed 7.
    database::LoadMeetSettings(false, session);
    frmScoringPrefTab& prefs = open();
    EXPECT_TRUE(session.Reload().ScoringTagsChanged);
    EXPECT_TRUE(session.Reload().ScoringPointsChanged);
    EXPECT_EQ(text(&prefs, "txtCCRR_0"), "5");
    EXPECT_EQ(text(&prefs, "txtCCRR_3"), "100");
    // Disabled here, while the next test enables it with meet style 3.
    EXPECT_FALSE(prefs.findChild<QPushButton*>(QStringLiteral("cmdDblDual"))->isEnabled());

    // One wrong entry among two good changes: the refusal must hold back all three.
    type(&prefs, "txtCCRR_4", QStringLiteral("7"));
    type(&prefs, "txtIndRel_0", QStringLiteral("4"));
    prefs.findChild<QCheckBox*>(QStringLiteral("chkScoring_0"))->setChecked(true);
    click(&prefs, "cmdOk");
    EXPECT_EQ(prompt().lastText(), "Number of runners per RR team must be from 2 to 6 !");
    EXPECT_EQ(text(&prefs, "txtCCRR_4"), "3");
    // The refused box has been reset to 3 and has the focus, so the second click on OK passes
    // without further typing.
    EXPECT_EQ(prefs.focusWidget(), prefs.findChild<QLineEdit*>(QStringLiteral("txtCCRR_4")));
    EXPECT_EQ(field("indmaxscorers_perteam").toInt(), 0); // nothing written yet

    click(&prefs, "cmdOk");
    EXPECT_FALSE(prefs.isVisible());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(field("indmaxscorers_perteam"), "4");
    EXPECT_EQ(field("xrrnumber_teamscorers"), "3");
    // No test code reloads the settings after OK, so the screen itself brought the session up to
    // date.
    EXPECT_TRUE(session.MeetSettings().diffpts_malefemale);
    EXPECT_EQ(session.MeetSettings().indmaxscorers_perteam, 4);
}

TEST_F(PreferenceScreensTest, CancelKeepsTheSettingsAndTheDoubleDualButtonCountsTeams)
{
    // The screen enables the double dual button from this style, so it must be set before open.
    session.MeetSettings().meet_meetstyle = 3;
    session.MeetSettings().TeamWord = QStringLiteral("Team");
    session.MeetDatabase().execute(QStringLiteral("DELETE FROM Team"));
    frmScoringPrefTab& prefs = open();
    auto* dual = prefs.findChild<QPushButton*>(QStringLiteral("cmdDblDual"));
    EXPECT_TRUE(dual->isEnabled());
    dual->click();
    EXPECT_TRUE(prompt().lastText().startsWith("Double duals require two or more teams that are not Unattached !"));
    // Added while the screen is open: the teams are counted at the click, so the same button now
    // succeeds.
    for (const char* abbr : {"NOR", "SOU"})
        session.MeetDatabase().execute(QStringLiteral("INSERT INTO Team (Team_abbr, Team_name) VALUES (?, ?)"),
                                       {QString::fromLatin1(abbr), QString::fromLatin1(abbr)});
    dual->click();
    // Exactly one call in total, so the first, refused click did not open anything.
    EXPECT_EQ(dualOpened, 1);

    // A box is ticked so that leaving with Escape has a change to drop. The stored column stays
    // false and settingsSaved is not called.
    prefs.findChild<QCheckBox*>(QStringLiteral("chkScoring_14"))->setChecked(true);
    QTest::keyClick(&prefs, Qt::Key_Escape);
    EXPECT_FALSE(prefs.isVisible());
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(field("record_windreadings"), "false");
}

TEST_F(PreferenceScreensTest, ConversionsAreStoredAtOnceAndDeletingOneTellsTheEntryScreens)
{
    // addEvent writes through the fixture's connection, so the file goes from the session to the
    // fixture and back. Each side closes before the other opens it.
    session.MeetDatabase().close();
    meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
    addEvent({{"Event_no", 3}, {"Event_stroke", "Q"}, {"Trk_Field", "F"}});
    meet().close();
    session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
    frmScoringPrefTab& prefs = open();
    auto* grid = prefs.findChild<QTableView*>(QStringLiteral("TDBGridConv"));
    // The single row is the placeholder of the new event, which is why Delete finds nothing to
    // delete.
    ASSERT_EQ(grid->model()->rowCount(), 1);

    click(&prefs, "cmdConvDelete");
    EXPECT_EQ(prompt().lastText(), "Nothing to delete.");
    click(&prefs, "cmdConvReport");
    EXPECT_EQ(prompt().lastText(), "Conversion report not ready at this time.");

    // Add on the event without formulas edits letter A: a blank name is refused first.
    script.expect(QStringLiteral("frmScoringConvAddEdit"), [](QWidget* dialog) {
        // The script runs inside the click on Add below. Its first OK has a blank name and must
        // leave the dialog open, so that the same dialog can be completed and accepted.
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblConvLtr"))->text(), "A");
        EXPECT_EQ(text(dialog, "txtFactor_0"), "1.0");
        click(dialog, "cmdOk");
        EXPECT_TRUE(dialog->isVisible());
        type(dialog, "txtConvName", QStringLiteral("Feet"));
        type(dialog, "txtFactor_0", QStringLiteral("0.3048"));
        click(dialog, "cmdOk");
    });
    click(&prefs, "cmdConvAdd");
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(prompt().texts().contains("Conversion Name is required."));
    EXPECT_EQ(conversionsChanged, 1);
    // Still one row: the stored formula takes the place of the placeholder.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, Conv::Name).data().toString(), "Feet");

    // Cancel in the dialog stores nothing and tells nobody.
    script.expect(QStringLiteral("frmScoringConvAddEdit"), [](QWidget* dialog) {
        // A is in use now, so the next free letter is offered.
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblConvLtr"))->text(), "B");
        click(dialog, "cmdCancel");
    });
    click(&prefs, "cmdConvAdd");
    // Unchanged from the first Add, and the table still has one formula.
    EXPECT_EQ(conversionsChanged, 1);
    EXPECT_EQ(session.MeetDatabase().selectFirst(QStringLiteral("SELECT COUNT(*) FROM Conversions"))->value(0).toInt(), 1);

    click(&prefs, "cmdConvDelete");
    // The counter rises from 1 to 2, so a deletion is reported just like an addition.
    EXPECT_EQ(conversionsChanged, 2);
    EXPECT_EQ(session.MeetDatabase().selectFirst(QStringLiteral("SELECT COUNT(*) FROM Conversions"))->value(0).toInt(), 0);
    // With its last formula gone the event shows its placeholder again, with letter A.
    EXPECT_EQ(grid->model()->index(0, Conv::Letter).data().toString(), "A");
    EXPECT_EQ(prompt().unexpected(), 0);
}

} // namespace
