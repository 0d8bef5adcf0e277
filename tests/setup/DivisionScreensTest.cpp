/*
 * Drives the division and region setup screens through real Qt widgets, with clicks and key
 * presses, and checks the outcome in three places: the prompts shown, the rows in the meet
 * database and the session's caches. The fixture hands the meet file over from the base fixture to
 * a session, which the screens work on. Dialogs opened by a click run inside that click, so a test
 * first queues a script step for the dialog and an answer for a question, then clicks, then checks
 * that the script is done. Later steps in a test build on rows stored by earlier ones, so their
 * order matters.
 */
#include "ModalScript.h"
#include "SetupTest.h"

#include "database/MeetSession.h"
#include "platform/ui/screens/FormRegistry.h"
#include "setup/Divisions.h"
#include "setup/Regions.h"
#include "setup/screens/frmDivAddEdit.h"
#include "setup/screens/frmDivDateEdit.h"
#include "setup/screens/frmDivisionsSetup.h"
#include "setup/screens/frmRegAddEdit.h"
#include "setup/screens/frmRegionsSetUp.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

using namespace velmora;
using namespace velmora::setup;
using ui::Answer;

using namespace velmora::test;

namespace {

// Holds one session, form registry and dialog script per test. The screens write through the
// session's database, so checks read back through db() and not through meet(), which stays closed
// while a test runs.
class DivisionScreensTest : public test::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // The file is opened in exclusive mode on the next line, so the base fixture's own handle
        // has to be closed first.
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        // The two meet days are the base for the birth dates expected below: codes D and L count
        // from the first and the last day, and Y from the year.
        session.MeetSettings().Meet_start = QDate(2002, 6, 15);
        session.MeetSettings().Meet_end = QDate(2002, 6, 16);
        common::SystemFormats formats;
        // With these formats dates read day first with dots, so 17 June 1989 is 17.6.1989.
        formats.dateOrder = 2;
        formats.dateSeparator = QStringLiteral(".");
        session.services().setFormats(formats);
    }
    void TearDown() override
    {
        // The order undoes SetUp: forms go first while the session's database is still open, then
        // the session lets go of the file, and then meet() can open it exclusively again for the
        // base TearDown.
        forms.unloadAll();
        session.MeetDatabase().close();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    db::Database& db() { return session.MeetDatabase(); }
    // Clicks the cell of the array row showing number `number`, column `column`.
    static void clickCell(QTableView* grid, const QString& number, int column)
    {
        // Rows are found by the number shown in the first column, not by position, so a test can
        // name a division whatever the sort order is.
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            if (grid->model()->index(r, 0).data().toString() != number)
                continue;
            const QRect cell = grid->visualRect(grid->model()->index(r, column));
            // visualRect gives viewport coordinates, so the click goes to the viewport and not to
            // the view itself.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
        // Records a failure without stopping the test, so the checks after it still run.
        ADD_FAILURE() << "no row " << number.toStdString();
    }
    QString stored(const char* sql)
    {
        // A query that finds no row gives "(none)", which keeps a removed row apart from a blank
        // slot, whose code reads as a single space.
        const auto row = db().selectFirst(QString::fromLatin1(sql));
        return row ? row->value(0).toString() : QStringLiteral("(none)");
    }

    database::MeetSession session{prompt()};
    ui::Forms forms;
    // Passed to each screen and dialog built here. It stays false, so Enter runs OK, except in the
    // last test, which sets it before building the dialog.
    bool enterMovesField = false;
    ModalScript script;
};

TEST_F(DivisionScreensTest, ClicksAddEditAndDeleteDivisionsAndTheKeyboardDoesNot)
{
    // Must be set before Form_Load, since the birth date column checked below depends on it.
    session.MeetSettings().usedivision_birthdateranges = true;
    frmDivisionsSetup screen(session, forms, enterMovesField);
    screen.Form_Load();
    screen.show();
    script.setBase(&screen);
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridDivisions"));
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isColumnHidden(DivisionColumn::BirthDates));
    EXPECT_TRUE(grid->isColumnHidden(DivisionColumn::NumberKey));

    // Add: a taken code is refused and the focus goes back to the code; a new one is stored as 11.
    script.expect(QStringLiteral("frmDivAddEdit"), [](QWidget* dialog) {
        // A new meet has ten division slots, two filled and eight blank, so an added division gets
        // number 11 and no blank slot is reused.
        EXPECT_EQ(dialog->windowTitle(), "Edit Division #11");
        EXPECT_EQ(text(dialog, "txtAge_1"), "109");
        EXPECT_EQ(text(dialog, "txtAge_2"), "Y");
        // Division 2 already holds JV. The other fields are filled with valid values before OK, so
        // the code in use is the one thing left to refuse.
        type(dialog, "txtDivCode", QStringLiteral("jv"));
        EXPECT_EQ(text(dialog, "txtDivCode"), "JV"); // capitals as typed
        type(dialog, "txtDivName", QStringLiteral("open"));
        type(dialog, "txtAge_0", QStringLiteral("11"));
        type(dialog, "txtAge_1", QStringLiteral("12"));
        type(dialog, "txtAge_2", QStringLiteral("d"));
        type(dialog, "txtAge_3", QStringLiteral("d"));
        click(dialog, "cmdOk");
        EXPECT_TRUE(dialog->isVisible());
        // After a refusal the dialog stays open with the focus on the field at fault, so the user
        // can correct it at once.
        EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QLineEdit*>(QStringLiteral("txtDivCode")));
        type(dialog, "txtDivCode", QStringLiteral("op"));
        // Enter in a field runs OK.
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("txtAge_4")), Qt::Key_Return);
    });
    // Returns after the dialog has closed, because the scripted step runs inside this call. That
    // is why the step is queued first.
    click(&screen, "cmdOk");
    EXPECT_TRUE(script.done());
    EXPECT_EQ(prompt().texts(), QStringList{"This code is already being used !"});
    EXPECT_EQ(stored("SELECT Div_abbr FROM Divisions WHERE Div_no = 11"), "OP");
    // Low age 11 with code D: the first meet day, 15 June 2002, less 11 years is 15 June 1991.
    EXPECT_EQ(stored("SELECT end_date FROM Divisions WHERE Div_no = 11"), "1991-06-15");
    EXPECT_EQ(grid->model()->rowCount(), 11);

    // The keyboard moves the current cell without acting.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_TRUE(script.unexpected.isEmpty());
    // The one prompt is still the refusal from the Add step, so moving through the cells asked
    // nothing.
    EXPECT_EQ(prompt().shown().size(), 1);

    // A click on a name edits: the high-age question comes with code L, and the Edit Date
    // dialog shows the date day first and takes a later one.
    script.expect(QStringLiteral("frmDivAddEdit"), [](QWidget* dialog) {
        EXPECT_EQ(text(dialog, "txtDivCode"), "JV");
        type(dialog, "txtDivCode", QStringLiteral("J2"));
        type(dialog, "txtAge_0", QStringLiteral("11"));
        type(dialog, "txtAge_1", QStringLiteral("12"));
        type(dialog, "txtAge_3", QStringLiteral("L"));
        // OK stores the edit while the dialog is open: the question and the Edit Date dialog come
        // over it, once this step is over.
        QTimer::singleShot(0, dialog, [dialog] { click(dialog, "cmdOk"); });
    });
    script.expect(QStringLiteral("frmDivDateEdit"), [](QWidget* dialog) {
        // High age 12 with code L: the day after the last meet day is 17 June 2002, and 13 years
        // earlier is 17 June 1989, the earliest birth date for someone still 12 on the last day.
        EXPECT_EQ(text(dialog, "txtDate"), "17.6.1989");
        // The limit comes from the low end of the range: age 11 with code Y gives 2002 - 11 =
        // 1991, so 31.12.1991 is the last date accepted.
        type(dialog, "txtDate", QStringLiteral("1.1.1992"));
        click(dialog, "cmdOk"); // after the latest date
        EXPECT_TRUE(dialog->isVisible());
        // Day and month differ here, so the stored 1989-07-01 also shows that the text was read
        // day first and not as 7 January.
        type(dialog, "txtDate", QStringLiteral("1.7.1989"));
        click(dialog, "cmdOk");
    });
    prompt().clear();
    // The answer has to be waiting before the click, since the question about the high age date
    // comes up while clickCell is still running.
    prompt().queueAnswer(Answer::Yes);
    clickCell(grid, QStringLiteral("2"), DivisionColumn::Name);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(prompt().texts(), (QStringList{"Change the high age date 17.6.1989 to a later date ?",
                                             "Latest date permitted is 31.12.1991 !"}));
    EXPECT_EQ(stored("SELECT beg_date FROM Divisions WHERE Div_no = 2"), "1989-07-01");
    EXPECT_EQ(stored("SELECT high_yeardate FROM Divisions WHERE Div_no = 2"), "L");
    // The current cell goes back to the first column after the edit, away from the columns that
    // act on a click.
    EXPECT_EQ(grid->currentIndex().column(), 0);

    // A click on a code deletes after Yes; a blank slot's code does nothing; No keeps it.
    prompt().clear();
    clickCell(grid, QStringLiteral("5"), DivisionColumn::Code);
    EXPECT_TRUE(prompt().texts().isEmpty());
    prompt().queueAnswer(Answer::No);
    clickCell(grid, QStringLiteral("1"), DivisionColumn::Code);
    EXPECT_EQ(stored("SELECT Div_abbr FROM Divisions WHERE Div_no = 1"), "V");
    prompt().queueAnswer(Answer::Yes);
    clickCell(grid, QStringLiteral("1"), DivisionColumn::Code);
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete Code V ?", "Delete Code V ?"}));
    // Deleting empties the row and does not remove it: the code becomes one space, where a missing
    // row would read "(none)".
    EXPECT_EQ(stored("SELECT Div_abbr FROM Divisions WHERE Div_no = 1"), " ");
    // Clicking the Range cell does nothing.
    clickCell(grid, QStringLiteral("2"), DivisionColumn::Range);
    // Still the two delete questions from above, so the click on Range added no prompt.
    EXPECT_EQ(prompt().shown().size(), 2);

    // A heading click sorts by code, blank slots last.
    grid->horizontalHeader()->sectionClicked(DivisionColumn::Code);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "2"); // J2
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), "11"); // OP
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(' ').toStdString();

    // Esc closes and reloads the division cache.
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    // The table has eleven rows by now, but blank slots are left out of the cache: division 1 was
    // deleted and 3 to 10 were never filled.
    ASSERT_EQ(session.DivisionCache().rowCount(), 3); // all, J2, OP
    EXPECT_EQ(session.DivisionCache().text(2, 1), "J2");
}

TEST_F(DivisionScreensTest, PresetButtonsShowOnlyWithBirthDateRangesAndAskFirst)
{
    frmDivisionsSetup screen(session, forms, enterMovesField);
    screen.Form_Load();
    screen.show();
    // Range columns and preset buttons depend on the same setting, which is still off for this
    // first load.
    EXPECT_FALSE(screen.findChild<QPushButton*>(QStringLiteral("cmdYouth"))->isVisible());
    EXPECT_TRUE(screen.findChild<QTableView*>()->isColumnHidden(DivisionColumn::Range));
    screen.hide();

    session.MeetSettings().usedivision_birthdateranges = true;
    // The same screen object is loaded again after the setting changed, so Form_Load must be able
    // to show what an earlier load had hidden.
    screen.Form_Load();
    screen.show();
    ASSERT_TRUE(screen.findChild<QPushButton*>(QStringLiteral("cmdYouthAAU"))->isVisible());
    prompt().queueAnswer(Answer::No);
    click(&screen, "cmdYouthAAU");
    // After No the first division keeps its code, so the question comes before the first write.
    EXPECT_EQ(stored("SELECT Div_abbr FROM Divisions WHERE Div_no = 1"), "V");
    prompt().queueAnswer(Answer::Yes);
    click(&screen, "cmdYouthAAU");
    EXPECT_EQ(prompt().texts().last(), YouthPresetQuestion(YouthPreset::Aau));
    EXPECT_EQ(stored("SELECT Div_abbr FROM Divisions WHERE Div_no = 10"), "MS");
    // The grid is read without another Form_Load, so the screen has to refill it itself after a
    // preset.
    EXPECT_EQ(screen.findChild<QTableView*>()->model()->index(0, DivisionColumn::Code).data().toString(), "PR");
    // Alt+C closes.
    QApplication::setActiveWindow(&screen);
    // Sent to the window handle and not to a widget, so that the key takes Qt's window-level
    // route, where access keys are matched.
    QTest::keyPress(screen.windowHandle(), Qt::Key_C, Qt::AltModifier);
    QTest::keyRelease(screen.windowHandle(), Qt::Key_C, Qt::AltModifier);
    // The button's access key clicks it the way a mouse does, after a short press.
    EXPECT_TRUE(QTest::qWaitFor([&screen] { return !screen.isVisible(); }));
    // The ten divisions of the preset plus the entry for all divisions.
    EXPECT_EQ(session.DivisionCache().rowCount(), 11);
}

TEST_F(DivisionScreensTest, RegionsScreenAddsEditsAndDeletes)
{
    session.MeetSettings().Meet_class = 6; // masters: the team sizes show
    frmRegionsSetUp screen(session, forms, enterMovesField);
    screen.Form_Load();
    screen.show();
    script.setBase(&screen);
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridRegions"));
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->isColumnHidden(RegionColumn::FemSize));
    EXPECT_TRUE(grid->isColumnHidden(RegionColumn::NameKey));

    script.expect(QStringLiteral("frmRegAddEdit"), [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Edit Region #5");
        type(dialog, "txtRegCode", QStringLiteral("ce"));
        // Matches region 1, Northeast, once spaces and case are ignored, so the name is refused
        // while the code CE is free.
        type(dialog, "txtRegName", QStringLiteral(" northeast "));
        click(dialog, "cmdOk");
        EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QLineEdit*>(QStringLiteral("txtRegName")));
        type(dialog, "txtRegName", QStringLiteral("Central"));
        type(dialog, "txtTeamSize_0", QStringLiteral("3"));
        type(dialog, "txtTeamSize_1", QString()); // empty: 0
        type(dialog, "txtTeamSize_2", QStringLiteral("6"));
        click(dialog, "cmdOk");
    });
    click(&screen, "cmdOk");
    EXPECT_TRUE(script.done());
    EXPECT_EQ(prompt().texts(), QStringList{"This Regision name is already being used !"});
    EXPECT_EQ(stored("SELECT Reg_abbr FROM Regions WHERE Reg_no = 5"), "CE");
    EXPECT_EQ(stored("SELECT male_size FROM Regions WHERE Reg_no = 5"), "0");
    EXPECT_EQ(stored("SELECT combined_size FROM Regions WHERE Reg_no = 5"), "6");

    // Edit NE to NO; Cancel in a second edit stores nothing.
    script.expect(QStringLiteral("frmRegAddEdit"), [](QWidget* dialog) {
        type(dialog, "txtRegCode", QStringLiteral("NO"));
        click(dialog, "cmdOk");
    });
    clickCell(grid, QStringLiteral("1"), RegionColumn::Name);
    script.expect(QStringLiteral("frmRegAddEdit"), [](QWidget* dialog) {
        type(dialog, "txtRegCode", QStringLiteral("ZZ"));
        click(dialog, "cmdCancel");
    });
    clickCell(grid, QStringLiteral("1"), RegionColumn::Name);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(stored("SELECT Reg_abbr FROM Regions WHERE Reg_no = 1"), "NO");

    // A blank row's code is asked about too.
    prompt().clear();
    prompt().queueAnswer(Answer::Yes);
    clickCell(grid, QStringLiteral("2"), RegionColumn::Code);
    prompt().queueAnswer(Answer::Yes);
    clickCell(grid, QStringLiteral("2"), RegionColumn::Code);
    // A blank slot holds one space as its code, which gives three spaces in a row in the second
    // question. Unlike here, a click on a blank division code asks nothing.
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete Code SE ?", "Delete Code   ?"}));
    EXPECT_EQ(stored("SELECT Reg_name FROM Regions WHERE Reg_no = 2"), " ");
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(' ').toStdString();

    click(&screen, "cmdCancel");
    EXPECT_FALSE(screen.isVisible());
    // Region 2 is now blank and is left out of the cache, so the four named regions follow the
    // placeholder.
    ASSERT_EQ(session.RegionCache().rowCount(), 5); // placeholder, NO, NW, SW, CE
    EXPECT_EQ(session.RegionCache().text(2, 1), "NO");
}

TEST_F(DivisionScreensTest, EnterMovesOnWhenEnterAsTabIsOn)
{
    enterMovesField = true;
    frmRegAddEdit dialog(session.MeetSettings(), enterMovesField, prompt());
    // showDialog blocks until the dialog closes, so the step that cancels it has to be queued
    // before the call.
    script.expect(QStringLiteral("frmRegAddEdit"), [](QWidget* shown) {
        type(shown, "txtRegCode", QStringLiteral("CE"));
        QTest::keyClick(shown->findChild<QLineEdit*>(QStringLiteral("txtRegCode")), Qt::Key_Return);
        // With the option on, Enter moves from the code to the name and leaves the dialog open,
        // where it would otherwise run OK.
        EXPECT_EQ(shown->focusWidget(), shown->findChild<QLineEdit*>(QStringLiteral("txtRegName")));
        EXPECT_TRUE(shown->isVisible());
        click(shown, "cmdCancel");
    });
    dialog.showDialog();
    EXPECT_FALSE(dialog.Accept);
    EXPECT_TRUE(script.done());
}

} // namespace
