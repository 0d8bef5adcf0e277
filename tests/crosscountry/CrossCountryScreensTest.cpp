/*
 * Drives the cross-country windows (ranks, times, bar-code readers, timer download and the module
 * that opens them) through their real widgets, then checks the prompts, the grid cells and the
 * rows left in the meet database. A helper builds a window, sets its public fields and queues a
 * short timer before the blocking show call; the timer runs the test's lambda inside the window's
 * own event loop and then closes what is still open. Windows opened from within that lambda are
 * handled by a whenModal callback or a before-shown hook, which has to be in place before the
 * click that opens them. The answers to questions are likewise queued on prompt() beforehand. The
 * fixtures build on one another: ranks first, then the module and the time window, then the score
 * items with a report database.
 */
#include "../run/RunTest.h"
#include "RaceReports.h"

#include "../devices/Pty.h"
#include "crosscountry/screens/BarCodeReaders.h"
#include "crosscountry/screens/frmCCDownLoad.h"
#include "crosscountry/screens/frmCCRanks.h"
#include "crosscountry/screens/frmCCTime.h"
#include "crosscountry/screens/frmCCmodule.h"
#include "crosscountry/screens/ListPrinter.h"
#include "database/session/ProgramSettings.h"
#include "devices/ports/DevicePorts.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/TextFile.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "support/PdfText.h"
#include "platform/ui/screens/FormRegistry.h"
#include "run/screens/frmRunRaceNum.h"
#include "support/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace velmora::crosscountry;
using namespace velmora::crosscountry::RankColumn;

namespace velmora::test {
namespace {

// Runs several rounds because handling one event can post another, such as an edit that ends,
// moves the cursor and opens the next cell. processEvents alone may leave deleteLater objects
// alive, so deferred deletes are sent explicitly; without that a finished grid editor could still
// be found as a child of the grid.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The grid's open editor; none when no cell is being typed in.
QLineEdit* openEditor(QTableView* grid)
{
    // An editor that is closed but not yet deleted is still a child with the same object name, so
    // visibility decides which one is open.
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>("gridEditor"))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// A boys' race, event 7A, with boys 101 to 130 of North High and girl 150.
class CrossCountryScreensTest : public RunTest {
protected:
    // Leaves one race, thirty boys and one girl. The boys' row keys go into `boys` in number
    // order, so number n sits at index n - 101, which saveRanks relies on.
    void SetUp() override
    {
        RunTest::SetUp();
        race = addEvent({{"Event_no", 7}, {"Event_ltr", "A"}, {"Event_stroke", "C"}, {"Event_dist", 5000.0},
                         {"Event_Type", "C"}, {"Event_stat", "1"}});
        // The boys belong to this team, so a number accepted in a grid can also be checked by the
        // team name it brings up.
        const qint64 north = addRow("Team", {{"Team_name", "North High"}});
        for (int number = 101; number <= 130; ++number)
            boys << addRow("Athlete", {{"Last_name", QString("Runner%1").arg(number)}, {"First_name", "Pat"},
                                       {"Ath_Sex", "M"}, {"Comp_no", number}, {"Team_no", north}});
        // The girl exists so that a number can be found in the meet and still be refused in a
        // boys' race; she has no team and is not in `boys`.
        addRow("Athlete", {{"Last_name", "Girl"}, {"First_name", "Ann"}, {"Ath_Sex", "F"}, {"Comp_no", 150}});
        // Row 1 is the single event line, with columns 0 to 3. Column 3 carries the race's key as
        // text, which is how the module knows the race of the current row.
        races = common::GridArray(1, 1, 0, 3);
        races.set(1, 0, "7A");
        races.set(1, 1, "F");
        races.set(1, 2, "Boys 5000 Meter Run");
        races.set(1, 3, QString::number(race));
        // With this kind the module's download command refuses to open; the download tests replace
        // it in place, and the module sees the change through its links.
        settings.ButtonTimerKind = "NONE";
    }
    void TearDown() override
    {
        // The registered windows were built from links() to this fixture's session, settings and
        // ports, so they go before the base class takes its part down.
        forms.unloadAll();
        RunTest::TearDown();
    }
    // Made anew for each window, so a test that sets listPrinting or listPdf has to do so before
    // its window is created. The chute number is shared, not taken over: a window that changes it
    // changes currentChute here.
    CrossCountryLinks links()
    {
        CrossCountryLinks made{session, settings, forms, currentChute, programDir(), &ports, {}, {}};
        made.printing = listPrinting;
        made.listPdfFile = listPdf;
        return made;
    }

    // The rank window for the race, shown; `act` runs once it is up, then it is closed (No to
    // any save question).
    void withRanks(bool multipleChutes, const std::function<void(frmCCRanks&, QTableView*)>& act)
    {
        // The window lives on the stack and showRanks returns once it is closed, so references
        // handed to `act` are good only during that call. The race, its name and the chute option
        // are set first because the window is filled from them as it is shown.
        frmCCRanks window(links());
        window.EventPtr = race;
        window.EventName = "#7A Boys 5000 Meter Run";
        window.MultipleChutes = multipleChutes;
        // Having the window as context cancels the call if the window goes first. A failed ASSERT
        // inside `act` leaves just `act`, so the closing steps after it still run and showRanks
        // can return instead of hanging the test.
        QTimer::singleShot(50, &window, [&] {
            act(window, window.findChild<QTableView*>("TDBGridRanks"));
            if (window.isVisible()) {
                // The answer is queued before the click because the question is asked while
                // click() is running.
                prompt().queueAnswer(ui::Answer::No);
                window.findChild<QPushButton*>("cmdClose")->click();
            }
        });
        window.showRanks();
    }
    // Types into a cell as an official does: the cell becomes current (and opens), the text
    // replaces what it showed, and a key ends the edit.
    static QLineEdit* typeCell(QTableView* grid, int row, int column, const QString& text, Qt::Key key = Qt::Key_Return,
                               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Rows are given as the official sees them, from 1, while the model counts from 0: row 4
        // here is model row 3.
        const QModelIndex target = grid->model()->index(row - 1, column);
        // An editor already open on the target is used as it is. Otherwise the grid gets the focus
        // and the cell is made current, and the events are run because the editor opens in answer
        // to the move.
        if (!openEditor(grid) || grid->currentIndex() != target) {
            grid->setFocus();
            grid->setCurrentIndex(target);
            settle();
        }
        QLineEdit* editor = openEditor(grid);
        // No editor means the cell did not open for typing; the caller gets null and no key is
        // sent.
        if (!editor)
            return nullptr;
        // Keys go in one at a time, so the editor's own filtering of characters applies, which
        // setting the text directly could bypass.
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key, modifiers);
        settle();
        // The events just run may have deleted this editor, so the result tells whether the cell
        // opened and must not be used to reach the widget.
        return editor;
    }
    // Takes the same 1-based rows as typeCell and reads what the grid displays, so times come back
    // formatted and a blank cell may hold spaces.
    static QString cell(QTableView* grid, int row, int column)
    {
        return grid->model()->index(row - 1, column).data().toString();
    }
    QString stored()
    {
        // Gives the saved finishers as runner numbers by chute and then by rank. The left join
        // keeps a rank whose runner is not in Athlete, and such a rank prints as -9: two known
        // runners followed by two refused ones read "101 102 -9 -9".
        QStringList out;
        for (const db::Row& r : meet().select("SELECT c.Chute_rank, a.Comp_no FROM CCrank c LEFT JOIN Athlete a "
                                              "ON a.Ath_no = c.Ath_no ORDER BY c.Chute_no, c.Chute_rank"))
            out << (r.text("Comp_no").isEmpty() ? QString("-9") : r.text("Comp_no"));
        return out.join(' ');
    }
    // Ranks start at 1 on each call and follow the order given. A negative number saves a rank
    // without a runner; the others must be from 101 to 130, since 105 is looked up as boys.at(4)
    // and at() does not allow an index outside the list.
    void saveRanks(std::initializer_list<int> numbers, int chute = 1)
    {
        int rank = 0;
        for (int n : numbers)
            addRow("CCrank", {{"Event_ptr", race}, {"Ath_no", n < 0 ? qint64(-9) : boys.at(n - 101)},
                              {"Ath_sex", "M"}, {"Chute_no", chute}, {"Chute_rank", ++rank}});
    }

    // Declared ahead of `ports`, whose initializer uses it; members are built in the order they
    // are declared.
    database::ProgramSettingsRecord settings;
    ui::Forms forms;
    // Outlives the single windows, which is how a chute chosen in one window is the chute the next
    // one opens on.
    qint16 currentChute = 1;
    devices::DevicePorts ports{prompt(), settings};
    qint32 race = 0;
    // Athlete keys, not runner numbers; index 0 belongs to number 101.
    QList<qint64> boys;
    common::GridArray races;
    // Where the lists print: none, a blank set without a report database.
    reports::ReportPrintContext* listPrinting = nullptr;
    // The file the lists print into; it stays unset except in the score tests.
    QString listPdf;
};

// A list's preview belongs to the window that printed it, whichever window is active then.
TEST_F(CrossCountryScreensTest, AListPreviewBelongsToTheWindowThatPrintsIt)
{
    // This widget is not shown, so it cannot be the active window, and the match below can come
    // only from the pointer given to the printer.
    QWidget window;
    ListPrinter printer(links(), &window);
    EXPECT_EQ(printer.print().control.parentWindow(), &window);
}

// Follows numbers typed down the first four rows, two good and two refused, with a different key
// ending each edit. A refused number keeps its row and explains itself in the Name column instead
// of raising a prompt.
TEST_F(CrossCountryScreensTest, TypedNumbersMoveTheCursorOnAndAreSaved)
{
    withRanks(false, [&](frmCCRanks& window, QTableView* grid) {
        EXPECT_EQ(window.windowTitle(), "Enter Ranks - #7A Boys 5000 Meter Run");
        // Without multiple chutes there is nothing to switch to, so the button shows the chute but
        // cannot be pressed.
        EXPECT_FALSE(window.findChild<QPushButton*>("cmdChuteNumber")->isEnabled());
        EXPECT_EQ(window.findChild<QPushButton*>("cmdChuteNumber")->text(), "Chute Number 1");
        EXPECT_EQ(grid->currentIndex().column(), int(Team));
        ASSERT_NE(typeCell(grid, 1, CompNo, "101"), nullptr);
        EXPECT_EQ(cell(grid, 1, Name), "Runner101, Pat ");
        EXPECT_EQ(cell(grid, 1, Team), "North High");
        // The model row is counted from 0, so 1 is the second line of the grid.
        EXPECT_EQ(grid->currentIndex().row(), 1); // Enter moved on to row 2
        // The next cell opened as the cursor came: typing goes straight into it.
        QLineEdit* editor = openEditor(grid);
        ASSERT_TRUE(editor);
        // The letters are dropped as they are typed: of 1x0a2 the editor keeps 102, and Tab then
        // ends the edit as Enter does.
        QTest::keyClicks(editor, "1x0a2");
        EXPECT_EQ(editor->text(), "102");
        QTest::keyClick(editor, Qt::Key_Tab);
        settle();
        EXPECT_EQ(cell(grid, 2, CompNo), "102");
        EXPECT_EQ(grid->currentIndex().row(), 2);
        // Number 150 is the girl, found in the meet but not eligible for a boys' race. The key
        // both commits the number and picks the direction of the move.
        typeCell(grid, 3, CompNo, "150", Qt::Key_Up);
        EXPECT_EQ(cell(grid, 3, Name), "Unknown - #150 not found or Gender mismatch");
        EXPECT_EQ(grid->currentIndex().row(), 1); // Up went back to row 2
        // The cursor stands on row 2, so typeCell first moves it to row 4. The number 101 is
        // already on row 1, which makes this one the duplicate.
        typeCell(grid, 4, CompNo, "101", Qt::Key_Down);
        EXPECT_EQ(cell(grid, 4, Name), "Unknown - duplicate #101");
        EXPECT_TRUE(window.ranks().DataChanged);
        window.findChild<QPushButton*>("cmdSave")->click();
        settle();
        EXPECT_FALSE(window.ranks().DataChanged);
    });
    // The two refused numbers are stored as ranks without a runner, so the places behind them do
    // not move up.
    EXPECT_EQ(stored(), "101 102 -9 -9");
    // No message for the refusals, and none from Close either, because the save had cleared the
    // changed mark.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

// Retyping a rank is a move: the runner is taken out and put in at the new place, and those
// between shift by one. A rank that cannot be is refused with the cell still open.
TEST_F(CrossCountryScreensTest, ARankTypedMovesItsRunnerAndAnImpossibleOneIsRefused)
{
    saveRanks({101, 102, 103, 104});
    withRanks(false, [&](frmCCRanks&, QTableView* grid) {
        // From 101 102 103 104 the runner of row 4 goes to rank 2, giving 101 104 102 103; row 4
        // therefore ends up with 103.
        typeCell(grid, 4, Rank, "2");
        EXPECT_EQ(cell(grid, 2, CompNo), "104");
        EXPECT_EQ(cell(grid, 4, CompNo), "103");
        EXPECT_EQ(grid->currentIndex().row(), 3); // a reordered list keeps the cursor
        // Rank 0 lies before the first place. The refusal reopens the same cell with the text
        // selected, so the next key typed would replace it.
        typeCell(grid, 2, Rank, "0");
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid rank number."});
        QLineEdit* editor = openEditor(grid);
        ASSERT_TRUE(editor);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, Rank));
        EXPECT_EQ(editor->text(), "0");
        EXPECT_EQ(editor->selectedText(), "0");
        // Escape drops the edit, and the row keeps the runner it had before the refused rank.
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
        EXPECT_EQ(cell(grid, 2, CompNo), "104");
    });
}

// The list starts to scroll before the cursor reaches the last visible line, so that the official
// still sees empty rows below the one being filled.
TEST_F(CrossCountryScreensTest, EnterNearTheBottomScrollsOneRowFirst)
{
    withRanks(false, [&](frmCCRanks&, QTableView* grid) {
        const int rowHeight = grid->rowHeight(0);
        // Whole rows that fit in the grid. The heights depend on the platform's style and font, so
        // the rows to test are worked out from them instead of being fixed.
        const int visible = grid->viewport()->height() / rowHeight;
        // The sums below subtract up to 3 from this, so a very short grid would put the tested
        // rows at its top.
        ASSERT_GT(visible, 6);
        // With 10 visible rows this is row 7: Enter goes to row 8, model row 7, and the scroll bar
        // stays at 0. Number 0 belongs to no runner here and serves just to end an edit.
        typeCell(grid, visible - 3, CompNo, "0");
        EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
        EXPECT_EQ(grid->currentIndex().row(), visible - 3);
        // One line further, row 8 of 10, Enter scrolls by a single row and puts the cursor on row
        // 9, model row 8. The scroll bar's value counts rows, so 1 means one line.
        typeCell(grid, visible - 2, CompNo, "0");
        EXPECT_EQ(grid->verticalScrollBar()->value(), 1);
        EXPECT_EQ(grid->currentIndex().row(), visible - 2 + 0);
    });
}

// Changing chute replaces the list on the screen, so unsaved ranks have to be settled first. The
// chute prompt comes after that question, and a Cancel there means that no chute is asked for.
TEST_F(CrossCountryScreensTest, TheChuteButtonAsksToSaveAndTakesOnlyChutesOneToTen)
{
    // Gives chute 3 a runner of its own, so that arriving there can be told from an emptied list.
    saveRanks({105}, 3);
    withRanks(true, [&](frmCCRanks& window, QTableView* grid) {
        auto* chute = window.findChild<QPushButton*>("cmdChuteNumber");
        EXPECT_TRUE(chute->isEnabled());
        // Values below the range, above it and not a number get the same refusal, and the button
        // keeps its chute.
        for (const char* answer : {"0", "11", "abc", "100"}) {
            prompt().queueInput(answer);
            chute->click();
        }
        EXPECT_EQ(prompt().texts().count("Invalid Chute Number !\r\rValid chutes are from 1 to 10."), 4);
        prompt().clear();
        prompt().queueInput("");
        chute->click();
        EXPECT_EQ(chute->text(), "Chute Number 1");
        // Makes the list differ from what is stored, which is what brings up the save question at
        // the next press.
        typeCell(grid, 1, CompNo, "101");
        // Cancel keeps the list; Yes saves it and goes on to chute 3.
        prompt().queueAnswer(ui::Answer::Cancel);
        chute->click();
        EXPECT_EQ(cell(grid, 1, CompNo), "101");
        prompt().queueAnswer(ui::Answer::Yes);
        prompt().queueInput("3");
        chute->click();
        // One question was answered Cancel and the other Yes.
        EXPECT_EQ(prompt().texts().count("Data has changed and has not been saved.\r\rSave Now ?"), 2);
        EXPECT_EQ(chute->text(), "Chute Number 3");
        EXPECT_EQ(cell(grid, 1, CompNo), "105");
        // The window writes the new chute back through its links, and not just to its own button.
        EXPECT_EQ(currentChute, 3);
        // Another chute's runner is refused here.
        typeCell(grid, 2, CompNo, "101");
        // Runner 101 was saved in chute 1 a moment ago, so the check for duplicates covers the
        // whole race and names the chute where the runner stands.
        EXPECT_EQ(cell(grid, 2, Name), "Unknown - duplicate #101 in chute 1");
        prompt().queueAnswer(ui::Answer::Cancel);
        window.findChild<QPushButton*>("cmdClose")->click();
        // Cancel at Close keeps the window open with its list; withRanks then closes it with No,
        // so the refused entry on row 2 is not stored.
        EXPECT_TRUE(window.isVisible());
    });
    EXPECT_EQ(stored(), "101 105");
}

// Works on six saved ranks in one window, so the later steps depend on the earlier ones putting
// the list back: the inserted row is deleted again before the reversal.
TEST_F(CrossCountryScreensTest, InsertDeleteIncreaseAndReverse)
{
    saveRanks({101, 102, 103, 104, 105, 106});
    withRanks(false, [&](frmCCRanks& window, QTableView* grid) {
        auto click = [&](const char* name) {
            window.findChild<QPushButton*>(name)->click();
            settle();
        };
        // Model row 2 is the third line. Insert and Delete act on the current row, so it has to be
        // chosen first.
        grid->setCurrentIndex(grid->model()->index(2, Team));
        click("cmdInsert");
        EXPECT_EQ(cell(grid, 3, CompNo).trimmed(), "");
        EXPECT_EQ(cell(grid, 4, CompNo), "103");
        // An empty row put in does not count as a change, while taking one out does, as the check
        // after cmdDelete shows.
        EXPECT_FALSE(window.ranks().DataChanged);
        click("cmdDelete");
        EXPECT_EQ(cell(grid, 3, CompNo), "103");
        EXPECT_TRUE(window.ranks().DataChanged);
        prompt().queueInput("250");
        click("cmdIncrease");
        EXPECT_EQ(grid->model()->rowCount(), 260);
        // Letters add no rows and bring no message; the count of three prompts further down would
        // show one.
        prompt().queueInput("abc");
        click("cmdIncrease");
        EXPECT_EQ(grid->model()->rowCount(), 260);

        // Reverse asks for the range in the one-number prompt, proposing 1 to the last runner.
        whenModal<run::frmRunRaceNum>([](run::frmRunRaceNum& range) {
            EXPECT_EQ(range.windowTitle(), "Ranks to Reverse");
            EXPECT_EQ(range.findChild<QLabel*>("lblRaceNo")->text(), "Starting Rank :");
            EXPECT_EQ(range.findChild<QLabel*>("lblAlternates")->text(), "Ending Rank :");
            EXPECT_EQ(range.findChild<QLineEdit*>("txtRaceNo")->text(), "1");
            EXPECT_EQ(range.findChild<QLineEdit*>("txtAlternates")->text(), "6");
            // Narrows the proposed range of 1 to 6, so the first and the last runner have to keep
            // their places.
            range.findChild<QLineEdit*>("txtRaceNo")->setText("2");
            range.findChild<QLineEdit*>("txtAlternates")->setText("5");
            range.findChild<QPushButton*>("cmdOk")->click();
        });
        // This click does not come back until the range window is closed, which is why the handler
        // above is set up first.
        click("cmdRevers");
        QStringList order;
        for (int r = 1; r <= 6; ++r)
            order << cell(grid, r, CompNo) + ':' + cell(grid, r, Rank);
        // The runners of ranks 2 to 5 change places, 102 103 104 105 becoming 105 104 103 102,
        // while the rank column still counts upward from 1.
        EXPECT_EQ(order.join(' '), "101:1 105:2 104:3 103:4 102:5 106:6");
        // Both starts are turned away without a word, and the stored order at the end shows that
        // neither of them reversed anything.
        for (const char* start : {"", "0"}) {
            whenModal<run::frmRunRaceNum>([start](run::frmRunRaceNum& range) {
                range.findChild<QLineEdit*>("txtRaceNo")->setText(start);
                range.findChild<QPushButton*>("cmdOk")->click();
            });
            click("cmdRevers");
        }
        whenModal<run::frmRunRaceNum>([](run::frmRunRaceNum& range) {
            // The start is a real rank, but 9 lies beyond the last runner, rank 6. The whole
            // request is refused; it is not cut down to 4 to 6.
            range.findChild<QLineEdit*>("txtRaceNo")->setText("4");
            range.findChild<QLineEdit*>("txtAlternates")->setText("9");
            range.findChild<QPushButton*>("cmdOk")->click();
        });
        click("cmdRevers");
        EXPECT_EQ(prompt().texts().count("Invalid row choices."), 1);
        EXPECT_EQ(prompt().texts().size(), 3); // the two questions of Increase Rows and this
        prompt().queueAnswer(ui::Answer::Yes);
        click("cmdClose");
        EXPECT_FALSE(window.isVisible());
    });
    // This is the order of the one reversal that was accepted, written by the Yes at Close.
    EXPECT_EQ(stored(), "101 105 104 103 102 106");
}

// A failed save must leave the official able to try again: the typed row and the changed mark
// stay, and Close does not lose them.
TEST_F(CrossCountryScreensTest, ASaveThatFailsIsToldOnceAndKeepsTheListAndTheStoredRanks)
{
    saveRanks({101, 102});
    // The trigger makes the database refuse each insert into CCrank with an error, as a full disk
    // would. Being temporary, it belongs to this connection and is not written into the meet file.
    meet().execute("CREATE TEMP TRIGGER full BEFORE INSERT ON CCrank BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    withRanks(false, [&](frmCCRanks& window, QTableView* grid) {
        typeCell(grid, 3, CompNo, "103");
        window.findChild<QPushButton*>("cmdSave")->click();
        settle();
        // An ASSERT, because the next line takes the first message and that needs a list that is
        // not empty.
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().texts().first().startsWith("Error: ")) << prompt().texts().first().toStdString();
        EXPECT_EQ(cell(grid, 3, CompNo), "103");
        EXPECT_TRUE(window.ranks().DataChanged);
        // Close asks; a save that fails again keeps the window open.
        prompt().queueAnswer(ui::Answer::Yes);
        window.findChild<QPushButton*>("cmdClose")->click();
        EXPECT_TRUE(window.isVisible());
        // With the trigger gone the same answer at Close succeeds, which shows that the failed
        // tries did not leave the window or the database unable to save.
        meet().execute("DROP TRIGGER full");
        prompt().queueAnswer(ui::Answer::Yes);
        window.findChild<QPushButton*>("cmdClose")->click();
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(stored(), "101 102 103");
}

TEST_F(CrossCountryScreensTest, NothingToReverseAndAListWithoutItsReportDatabase)
{
    // One rank is filled, yet it has no runner, so there is nothing that Reverse could turn round.
    saveRanks({-9});
    withRanks(false, [&](frmCCRanks& window, QTableView*) {
        window.findChild<QPushButton*>("cmdRevers")->click();
        window.findChild<QPushButton*>("cmdList")->click();
        // Neither the refused reversal nor the failed list marks the ranks as changed, so Close
        // goes through without a question.
        window.findChild<QPushButton*>("cmdClose")->click();
        EXPECT_FALSE(window.isVisible());
    });
    // Without a report database the list fails once, saying why; the window stays.
    EXPECT_EQ(prompt().texts(), QStringList({"Nothing to reverse.", "Error: The database is closed."}));
}

// Codes typed by a keyboard reader gather in the reader's own list and reach the rank grid on OK.
// Unknown runners are taken over too, since somebody did cross the line at that place.
TEST_F(CrossCountryScreensTest, AKeyboardReaderAppendsAfterTheLastFilledRow)
{
    // The second rank has no runner but is filled all the same, so the reading starts at rank 3
    // and does not overwrite it.
    saveRanks({101, -9});
    withRanks(false, [&](frmCCRanks& window, QTableView* grid) {
        prompt().queueAnswer(ui::Answer::Yes);
        whenModal<frmCCReadBarCodes>([](frmCCReadBarCodes& reader) {
            // Where the keyboard goes after a click is only told in the active window.
            ASSERT_TRUE(keyboardReaches(reader.findChild<QLineEdit*>("txtBarCode")));
            // Four of the six count. The leading zero of 0103 and the letter in 10a4 fall away, a
            // lone 0 is passed over, and 101 and 150 are read but marked as unknown.
            for (const char* typed : {"0103", "", "0", "10a4", "101", "150"}) {
                // The keys go to whatever has the focus at that moment, not to the box by name, so
                // the loop fails if an Enter moves the focus away.
                QTest::keyClicks(QApplication::focusWidget(), typed);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            EXPECT_EQ(reader.findChild<QLabel*>("lblInstructions")->text(), "Reading : 4");
            EXPECT_TRUE(reader.isVisible()); // each code's Enter leaves the window open for the next
            const QAbstractItemModel* read = reader.findChild<QTableView*>("lstRead")->model();
            ASSERT_EQ(read->rowCount(), 4);
            QStringList first;
            for (int c = 0; c < read->columnCount(); ++c)
                first << read->index(0, c).data().toString();
            // The reader shows the rank the runner will get, then the number without its zero,
            // then the name.
            EXPECT_EQ(first.join('|'), "3|103|Runner103, Pat ");
            EXPECT_EQ(read->index(3, 2).data().toString(), "Unknown - #150 not found or Gender mismatch");
            // A click on the list leaves the keyboard with the box: the next code is read.
            auto* list = reader.findChild<QTableView*>("lstRead");
            // The click lands on a real row, in the middle of the name cell, where a list would
            // usually take the focus.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(read->index(0, 2)).center());
            QTest::keyClicks(QApplication::focusWidget(), "105");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(read->rowCount(), 5);
            reader.findChild<QPushButton*>("cmdOk")->click();
        });
        window.findChild<QPushButton*>("cmdReadBarCodes")->click();
        settle();
        QStringList read;
        for (int r = 1; r <= 8; ++r)
            read << cell(grid, r, CompNo).trimmed();
        // Rows 1 and 2 are the saved ones and rows 3 to 7 the five codes, with the duplicate and
        // the girl as -9. The space at the end comes from row 8, which is still empty.
        EXPECT_EQ(read.join(' '), "101 -9 103 104 -9 -9 105 ");
        EXPECT_EQ(cell(grid, 5, Name), "Unknown - duplicate #101");
        EXPECT_EQ(cell(grid, 6, Name), "Unknown - #150 not found or Gender mismatch");
        EXPECT_TRUE(window.ranks().DataChanged);
        // A reading given up adds nothing.
        window.ranks().DataChanged = false;
        prompt().queueAnswer(ui::Answer::Yes);
        whenModal<frmCCReadBarCodes>([](frmCCReadBarCodes& reader) {
            ASSERT_TRUE(keyboardReaches(reader.findChild<QLineEdit*>("txtBarCode")));
            QTest::keyClicks(QApplication::focusWidget(), "110");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            reader.findChild<QPushButton*>("cmdCancel")->click();
        });
        window.findChild<QPushButton*>("cmdReadBarCodes")->click();
        EXPECT_EQ(cell(grid, 8, CompNo).trimmed(), "");
        // The mark was put back to false by hand before this reading, so it staying false shows
        // that Cancel left the list alone.
        EXPECT_FALSE(window.ranks().DataChanged);
    });
    EXPECT_EQ(prompt().texts().first(),
              "Bar Code Connection:\r\rYes = Plugged into keyboard slot.\r\r No = Plugged into serial port.");
}

// A race as full as a race can be takes no runner more from a reader: the reader says so once,
// however many codes follow, and the list stays as it was.
TEST_F(CrossCountryScreensTest, AReaderOnAFullRaceSaysSoOnceAndAddsNobody)
{
    // Fills ranks 1 to 32767 of chute 2 with runnerless finishers in one statement, far quicker
    // than a call for each row. The window opens on chute 1, which stays empty, so the refusal can
    // come only from the count for the whole race.
    meet().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
                   "INSERT INTO CCrank (Event_ptr, Ath_no, Ath_sex, Team_no, Chute_no, Chute_rank) "
                   "SELECT ?, -9, 'M', 0, 2, i FROM n",
                   {race});
    withRanks(true, [&](frmCCRanks& window, QTableView* grid) {
        prompt().queueAnswer(ui::Answer::Yes);
        whenModal<frmCCReadBarCodes>([](frmCCReadBarCodes& reader) {
            ASSERT_TRUE(keyboardReaches(reader.findChild<QLineEdit*>("txtBarCode")));
            // Three codes are refused but one message is expected, so a reader sending quickly
            // does not bury the official in prompts.
            for (const char* typed : {"101", "102", "103"}) {
                QTest::keyClicks(QApplication::focusWidget(), typed);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            EXPECT_EQ(reader.findChild<QLabel*>("lblInstructions")->text(), "Reading : 0");
            reader.findChild<QPushButton*>("cmdOk")->click();
        });
        window.findChild<QPushButton*>("cmdReadBarCodes")->click();
        settle();
        EXPECT_EQ(cell(grid, 1, CompNo).trimmed(), "");
        EXPECT_FALSE(window.ranks().DataChanged);
    });
    // The first text is the question about the connection and is skipped. One more runner on top
    // of 32767 gives the 32768 of the message.
    EXPECT_EQ(prompt().texts().mid(1), QStringList({"A race can hold at most 32767 finishers: this would give it 32768, "
                                                    "so nothing has been changed."}));
}

// A pseudo terminal stands in for the reader, so the port is really opened, read and closed. The
// accepted numbers then take the same way into the rank grid as those of the keyboard reader.
TEST_F(CrossCountryScreensTest, ASerialReaderOnItsPortAppendsWhatItSends)
{
    // The ports are looked up as files in this folder, and it has to exist before the pseudo
    // terminal is placed there.
    const QString folder = QDir(programDir()).filePath("dev");
    QDir().mkpath(folder);
    serial::PortDevices where;
    where.folder = folder;
    ports.setPortDevices(where);
    ports.AttachLinks(session, programDir(), "1.0", "VELMORA", {});
    // Port numbers start at 1 and device names at 0, so ttyS2 is what the window knows as port 3.
    Pty reader(folder, "ttyS2");
    ASSERT_TRUE(reader.ok());
    saveRanks({101});
    withRanks(false, [&](frmCCRanks& window, QTableView* grid) {
        // No at the connection question chooses the serial port, Yes the keyboard.
        prompt().queueAnswer(ui::Answer::No);
        whenModal<frmCCReadBarCodesSerial>([&](frmCCReadBarCodesSerial& serial) {
            auto* port = serial.findChild<QLineEdit*>("txtPort");
            // The numbers 9 and 0 are outside what the window takes as a port and get the same
            // words, so it does not try to open them.
            for (const char* number : {"", "9", "0"}) {
                port->setText(number);
                serial.cmdStart_Click();
            }
            EXPECT_EQ(prompt().texts().count("Please enter a port number for the serial port."), 3);
            // Enter in the port box starts as the button does, once, and closes nothing.
            ASSERT_TRUE(keyboardReaches(port));
            // The box still holds the last refused number, so Enter gives exactly one more
            // message. A second one would mean that the key also pressed the default button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(prompt().texts().count("Please enter a port number for the serial port."), 4);
            EXPECT_TRUE(serial.isVisible());
            EXPECT_FALSE(ports.MSCommBarCode.PortOpen());
            port->setText("3");
            serial.cmdStart_Click();
            EXPECT_TRUE(ports.MSCommBarCode.PortOpen());
            // The accepted port is kept in the program settings, not just in the window.
            EXPECT_EQ(settings.BarCodePort, 3);
            EXPECT_EQ(serial.findChild<QLabel*>("lblInstructions")->text(), "Waiting for Transmit");
            // Codes end with a carriage return. 0000102 is read as 102 and 1A03 as 103; the code
            // with nothing in it, the 0 and the eleven nines, too large for a 32-bit number, add
            // no runner.
            reader.send("0000102\r\r0\r1A03\r99999999999\r");
            // The bytes arrive through the event loop, so the test has to keep it running until
            // both rows are there.
            Pty::runUntil([&] { return serial.findChild<QTableView*>("lstRead")->model()->rowCount() >= 2; });
            EXPECT_EQ(serial.findChild<QLabel*>("lblInstructions")->text(), "Reading : 2");
            serial.findChild<QPushButton*>("cmdOk")->click();
        });
        window.findChild<QPushButton*>("cmdReadBarCodes")->click();
        settle();
        // OK closes the port as well, so that the next reading can open it again.
        EXPECT_FALSE(ports.MSCommBarCode.PortOpen());
        EXPECT_FALSE(ports.crossCountry.instructionsChanged);
        EXPECT_EQ(cell(grid, 2, CompNo), "102");
        EXPECT_EQ(cell(grid, 3, CompNo), "103");
        EXPECT_EQ(cell(grid, 4, CompNo).trimmed(), "");
        prompt().queueAnswer(ui::Answer::Yes);
        window.findChild<QPushButton*>("cmdClose")->click();
    });
    EXPECT_EQ(stored(), "101 102 103");
}

// ---------------------------------------------------------------- the module

class ModuleScreenTest : public CrossCountryScreensTest {
protected:
    // The module for the race, shown; `act` runs once it is up, then Close.
    void withModule(const std::function<void(frmCCmodule&)>& act)
    {
        // The module comes from the form registry and stays there after it closes, unlike the rank
        // window on the stack, so one test can show it more than once. The event list is set again
        // before each showing.
        auto& module = forms.get<frmCCmodule>(links(), nullptr);
        module.EventArray = races;
        QTimer::singleShot(50, &module, [&] {
            act(module);
            // `act` may have closed the module itself, as reject() does; choosing Close then would
            // write the options file after all.
            if (module.isVisible())
                menu(module, "mnuClose");
        });
        module.showModule();
    }
    // Triggers the action directly and then runs the events. A command that opens a modal window
    // returns after that window has closed, so its handler must be set up before this call.
    static void menu(frmCCmodule& module, const char* name)
    {
        module.findChild<QAction*>(name)->trigger();
        settle();
    }
    static QCheckBox* box(frmCCmodule& module, const char* name) { return module.findChild<QCheckBox*>(name); }
    // Joins the lines of the file with single spaces. The lines " -1 " and an empty one therefore
    // read as " -1  ", with two spaces at the end.
    QString optionsFile()
    {
        QStringList lines;
        files::readLines(QDir(programDir()).filePath("ccrrmod.mem"), &lines);
        return lines.join(' ');
    }
};

TEST_F(ModuleScreenTest, TheOptionsFileGivesTheBoxesAndCloseWritesThem)
{
    withModule([&](frmCCmodule& module) {
        EXPECT_EQ(module.windowTitle(), "Cross Country / Road Race Module");
        EXPECT_EQ(optionsFile(), "0 0 0 0"); // made on opening
        for (const char* name : {"chkAverageMile", "chkRoundUpToSeconds", "chkIncludeCompno", "chkMultipleChutes"})
            EXPECT_FALSE(box(module, name)->isChecked()) << name;
        auto* grid = module.findChild<QTableView*>("TDBGridEvt");
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "7A");
        EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "Boys 5000 Meter Run");
        // The fourth column holds the race's key, needed by the commands but of no use to the
        // official.
        EXPECT_TRUE(grid->isColumnHidden(3));
        box(module, "chkIncludeCompno")->click();
        box(module, "chkMultipleChutes")->click();
    });
    // One line for each box, in the order average mile, round up, runner numbers, multiple chutes.
    // A checked box is written as -1, so the two clicks show in the last two places.
    EXPECT_EQ(optionsFile(), "0 0 -1 -1");
    // A file written by hand: the spaces around -1 do not matter, and it has too few lines for the
    // multiple-chutes box, which stays unchecked.
    ASSERT_TRUE(files::writeLines(QDir(programDir()).filePath("ccrrmod.mem"), {" -1 ", ""}));
    currentChute = 4;
    withModule([&](frmCCmodule& module) {
        EXPECT_TRUE(box(module, "chkAverageMile")->isChecked());
        EXPECT_TRUE(box(module, "chkRoundUpToSeconds")->isChecked());
        EXPECT_FALSE(box(module, "chkMultipleChutes")->isChecked());
        // Opening without multiple chutes puts the shared chute number back to 1, or the windows
        // would open on a chute that cannot be changed there.
        EXPECT_EQ(currentChute, 1);
        // The close box writes nothing.
        box(module, "chkIncludeCompno")->click();
        module.reject();
    });
    EXPECT_EQ(optionsFile(), " -1  ");
}

TEST_F(ModuleScreenTest, RanksOpensTheRankWindowForTheRaceOfTheCurrentRow)
{
    withModule([&](frmCCmodule& module) {
        box(module, "chkMultipleChutes")->click();
        // Set once the module is open and the box is checked, since opening the module without
        // multiple chutes would put it back to 1.
        currentChute = 4;
        // The hook runs after the module has filled the window's fields and before it is shown.
        // Its timer fires once the window is up, which is where the window can be looked at and
        // closed.
        module.beforeRanksShown = [](frmCCRanks& ranks) {
            EXPECT_EQ(ranks.EventName, "#7A Boys 5000 Meter Run");
            EXPECT_TRUE(ranks.MultipleChutes);
            QTimer::singleShot(50, &ranks, [&ranks] {
                EXPECT_EQ(ranks.findChild<QPushButton*>("cmdChuteNumber")->text(), "Chute Number 4");
                ranks.findChild<QPushButton*>("cmdClose")->click();
            });
        };
        menu(module, "mnuRanks");
        // The key was taken from the fourth column of the current row.
        EXPECT_EQ(module.SelectedEventPtr, race);
        box(module, "chkMultipleChutes")->click(); // unchecked: the next rank window opens on chute 1
        EXPECT_EQ(currentChute, 1);
    });
}

// Goes through the refusals in turn, changing one condition at a time; the list of texts at the
// end proves both the wording and the order.
TEST_F(ModuleScreenTest, RefusalsOfMergeChutesAndDownload)
{
    withModule([&](frmCCmodule& module) {
        menu(module, "mnuMergeChutes");
        box(module, "chkMultipleChutes")->click();
        // Multiple chutes is on now, so the command gets as far as looking for times, and no chute
        // of this race has any.
        menu(module, "mnuMergeChutes");
        menu(module, "mnuDownload");
        settings.ButtonTimerKind = "SPRINT8";
        // A timer kind is chosen but settings.ButtonTimerPort has not been set, which for this
        // timer is reason enough not to open the window.
        menu(module, "mnuDownload");
        settings.ButtonTimerKind = "TMACH";
        bool shown = false;
        whenModal<frmCCDownLoad>([&shown](frmCCDownLoad& download) {
            // The result is carried out in a flag, so a download window that does not open at all
            // fails the test too.
            shown = download.findChild<QLabel*>("lblTimer")->text() == "Time Machine on COM0";
            download.findChild<QPushButton*>("cmdClose")->click();
        });
        menu(module, "mnuDownload");
        EXPECT_TRUE(shown); // the Time Machine needs no port number to be set
    });
    EXPECT_EQ(prompt().texts(), QStringList({"Merging chutes not necessary when not using Multiple Chutes.",
                                             "No times for any chutes have been entered for this event.\r"
                                             "Use the Times selection to enter a list of times for a particular chute.",
                                             "Go to Run / Interfaces / Set-up to select a timer.",
                                             "Go back to Run / Interfaces / Button Timer and select a COM port for the timer."}));
}

// Covers the life of the button timer's port: one timer opens it at Start, the other when the
// window opens, and both the close box and the Close button must let it go.
TEST_F(ModuleScreenTest, ADownloadOpensTheTimersPortAndTheFileIsWrittenInTheMeetsFolder)
{
    const QString folder = QDir(programDir()).filePath("dev");
    QDir().mkpath(folder);
    serial::PortDevices where;
    where.folder = folder;
    ports.setPortDevices(where);
    ports.AttachLinks(session, programDir(), "1.0", "VELMORA", {});
    // Port 4 in the settings is the device ttyS3, the name being one lower than the number.
    Pty timer(folder, "ttyS3");
    ASSERT_TRUE(timer.ok());
    settings.ButtonTimerKind = "SPRINT8";
    settings.ButtonTimerPort = 4;
    withModule([&](frmCCmodule& module) {
        whenModal<frmCCDownLoad>([&](frmCCDownLoad& download) {
            EXPECT_EQ(download.windowTitle(), "Download from Timer");
            EXPECT_EQ(download.findChild<QLabel*>("lblTimer")->text(), "Sprint 8 Timer on COM4");
            EXPECT_FALSE(ports.MSCommButtonTimer.PortOpen());
            download.cmdStart_Click();
            EXPECT_TRUE(ports.MSCommButtonTimer.PortOpen());
            EXPECT_EQ(download.findChild<QLabel*>("lblInstructions")->text(), "Waiting for Transmit");
            // Start makes the program speak first: it sends one byte, and the timer answers with
            // its times.
            EXPECT_EQ(timer.receive([](const QByteArray& got) { return !got.isEmpty(); }), QByteArray(1, '\x01'));
            timer.send(QByteArray::fromHex("A300010530") + "\r");
            auto* label = download.findChild<QLabel*>("lblInstructions");
            // The download is over when the label says so; the wait has a limit, so an answer that
            // is not understood cannot hang the test.
            Pty::runUntil([&] { return label->text().contains("Download complete."); }, 5000);
            EXPECT_TRUE(label->text().startsWith("Sprint 8 Download complete.")) << label->text().toStdString();
            // The close box closes the port too.
            download.close();
        });
        menu(module, "mnuDownload");
        EXPECT_FALSE(ports.MSCommButtonTimer.PortOpen());
        EXPECT_FALSE(ports.crossCountry.instructionsChanged);
        // A watch's port opens with the window; Start asks it to send again; Close closes it.
        settings.ButtonTimerKind = "NIELK";
        // The settings were changed while the module was open, so the timer kind is looked up each
        // time the command is chosen.
        whenModal<frmCCDownLoad>([&](frmCCDownLoad& download) {
            EXPECT_TRUE(ports.MSCommButtonTimer.PortOpen());
            EXPECT_EQ(ports.MSCommButtonTimer.Settings, "4800,N,8,1");
            download.cmdStart_Click();
            EXPECT_TRUE(ports.crossCountry.RestartWatchDownload);
            // Waits for at least ten bytes before comparing, because they may arrive in several
            // pieces.
            EXPECT_EQ(timer.receive([](const QByteArray& got) { return got.size() >= 10; }), QByteArray(10, 'U'));
            download.findChild<QPushButton*>("cmdClose")->click();
        });
        menu(module, "mnuDownload");
        EXPECT_FALSE(ports.MSCommButtonTimer.PortOpen());
        // A port that cannot be opened is told by its opener and left closed.
        settings.ButtonTimerKind = "SPRINT8";
        // No pseudo terminal was made for this port number, so opening it has to fail.
        settings.ButtonTimerPort = 6;
        whenModal<frmCCDownLoad>([&](frmCCDownLoad& download) {
            download.cmdStart_Click();
            EXPECT_FALSE(ports.MSCommButtonTimer.PortOpen());
            download.findChild<QPushButton*>("cmdClose")->click();
        });
        menu(module, "mnuDownload");
    });
    // The first download of the meet gets number 0001, with the ending of the timer's own file
    // type.
    EXPECT_TRUE(QFile::exists(QDir(meetDir()).filePath("0001.sp8")));
    ASSERT_FALSE(prompt().texts().isEmpty());
    EXPECT_TRUE(prompt().texts().last().startsWith("Error opening Button Timer port: ")) << prompt().lastText().toStdString();
}

// The copy into the meet's entries happens after a Yes, and WasChanged is how the caller learns of
// it. A No must leave the mark alone.
TEST_F(ModuleScreenTest, UpdateCopiesTheRaceAndTellsTheRunScreen)
{
    saveRanks({101, 102});
    // Gives both runners a place and a time, 901 and 902 seconds, so that there are results to
    // copy.
    meet().execute("UPDATE CCrank SET Fin_place = Chute_rank, Fin_Time = 900 + Chute_rank");
    bool changed = true;
    const QObject* moduleWindow = nullptr;
    withModule([&](frmCCmodule& module) {
        EXPECT_FALSE(module.WasChanged);
        prompt().queueAnswer(ui::Answer::No);
        menu(module, "mnuUpdate");
        EXPECT_FALSE(module.WasChanged);
        prompt().queueAnswer(ui::Answer::Yes);
        menu(module, "mnuUpdate");
        changed = module.WasChanged;
        moduleWindow = &module;
    });
    EXPECT_TRUE(changed);
    EXPECT_TRUE(prompt().lastText().endsWith("Continue and copy the results for Boys 5000 Meter Run ?"));
    // The question belongs to the cross-country window, whichever window is active.
    ASSERT_FALSE(prompt().shown().isEmpty());
    // Confirms that the lambda ran and noted the module; otherwise the comparison of the owners
    // would say nothing.
    EXPECT_NE(moduleWindow, nullptr);
    EXPECT_EQ(prompt().shown().last().owner.data(), moduleWindow);
    // One entry for each of the two ranked runners.
    EXPECT_EQ(meet().select("SELECT * FROM Entry WHERE Event_ptr = ?", {race}).size(), 2u);
    // The next showing starts afresh.
    withModule([&](frmCCmodule& module) { changed = module.WasChanged; });
    EXPECT_FALSE(changed);
}


// ---------------------------------------------------------------- the time window

class TimeScreenTest : public CrossCountryScreensTest {
protected:
    struct Mode {
        // The tests fill this by position, so the order matters: {true, true} is select times with
        // multiple chutes, {false, true, true} a match with multiple chutes.
        bool select = false, multiple = false, match = false, merge = false, dual = false;
    };
    // The time window for the race in `mode`, shown; `act` runs once it is up, then it is
    // closed (No to any save question). False when the window closed by itself.
    bool withTimes(Mode mode, const std::function<void(frmCCTime&, QTableView*)>& act)
    {
        frmCCTime window(links());
        window.EventPtr = race;
        window.EventName = "#7A Boys 5000 Meter Run";
        window.SelectTimes = mode.select;
        window.MultipleChutes = mode.multiple;
        window.MatchRanksTimes = mode.match;
        window.MergeChutes = mode.merge;
        window.FromDual = mode.dual;
        bool acted = false;
        // The window can close by itself before the timer fires, as a match without times does. In
        // that case `act` is not run and the caller gets false.
        QTimer::singleShot(50, &window, [&] {
            if (!window.isVisible())
                return;
            acted = true;
            act(window, window.findChild<QTableView*>("TDBGridRanks"));
            // The dual listing refuses Close and asks no save question, so there `act` has to
            // leave the window by Save.
            if (window.isVisible() && !mode.dual) {
                prompt().queueAnswer(ui::Answer::No);
                window.findChild<QPushButton*>("cmdClose")->click();
            }
        });
        window.showTimes();
        return acted;
    }
    QPushButton* button(QWidget& window, const char* name) { return window.findChild<QPushButton*>(name); }
    // Stores a time by chute and rank with no runner attached; bringing the two together is the
    // work of the match.
    void time(int chute, int rank, double seconds)
    {
        addRow("CCtime", {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", chute}, {"Chute_rank", rank},
                          {"Fin_Time", seconds}});
    }
    // Writes each saved time as chute, colon and seconds, so "1:1019.5 1:1025" means two times in
    // chute 1.
    QString storedTimes()
    {
        QStringList out;
        for (const db::Row& r : meet().select("SELECT * FROM CCtime ORDER BY Chute_no, Chute_rank"))
            out << r.text("Chute_no") + ':' + QString::number(r.toDouble("Fin_Time"));
        return out.join(' ');
    }
};

// One window class serves five uses, told apart by its mode fields. Each row of the table holds
// what the official must see in that mode.
TEST_F(TimeScreenTest, EachModeHasItsCaptionButtonsAndColumns)
{
    // Switches off the question about unlikely times, which would otherwise interrupt the typing
    // and add prompts.
    setMeet({{"check_times", false}});
    saveRanks({101});
    // Match and merge need a rank and a time to work on; without them the window would close
    // before it could be checked.
    time(1, 1, 1000);
    const struct {
        Mode mode;
        const char* caption;
        const char* read;
        bool readOn, insertShown, chuteOn, deleteOn;
        // Column numbers in the order of the grid, separated by spaces. Comparing the whole string
        // finds a column too many as well as one that is missing.
        const char* columns; // the shown columns
        const char* chute;
    } cases[] = {
        {{}, "Enter Times - #7A Boys 5000 Meter Run", "Read Times", true, false, false, true, "0 3 12", "Chute Number 1"},
        {{true, true}, "Enter Select Times - #7A Boys 5000 Meter Run", "Read Select Times", true, false, true, true,
         "0 2 3 4 6", "Chute Number 1"},
        {{false, true, true}, "Match Ranks and Times - #7A Boys 5000 Meter Run", "Read Times", false, true, true, true,
         "0 2 3 4 6", "Chute Number 1"},
        {{false, true, true, true}, "Merge All Chutes - #7A Boys 5000 Meter Run", "Read Times", false, true, false,
         true, "0 1 2 3 4 6", "All Chutes"},
        {{false, false, true, false, true}, "Match Ranks and Times - #7A Boys 5000 Meter Run", "Read Times", false,
         true, false, false, "0 2 3 4 6", "Chute Number 1"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(withTimes(c.mode, [&](frmCCTime& window, QTableView* grid) {
            EXPECT_EQ(window.windowTitle(), c.caption);
            EXPECT_EQ(button(window, "cmdReadTimes")->text(), c.read);
            EXPECT_EQ(button(window, "cmdReadTimes")->isEnabled(), c.readOn) << c.caption;
            EXPECT_EQ(button(window, "cmdInsert")->isVisible(), c.insertShown) << c.caption;
            EXPECT_EQ(button(window, "cmdChuteNumber")->isEnabled(), c.chuteOn) << c.caption;
            EXPECT_EQ(button(window, "cmdDelete")->isEnabled(), c.deleteOn) << c.caption;
            EXPECT_EQ(button(window, "cmdChuteNumber")->text(), c.chute);
            QStringList shown;
            for (int column = 0; column <= TimeLastColumn; ++column)
                if (!grid->isColumnHidden(column))
                    shown << QString::number(column);
            EXPECT_EQ(shown.join(' '), c.columns) << c.caption;
            if (c.mode.dual) {
                button(window, "cmdClose")->click();
                EXPECT_TRUE(window.isVisible());
                button(window, "cmdSave")->click();
                EXPECT_FALSE(window.isVisible());
            }
        })) << c.caption;
    }
    // One text for all five windows: the dual refusal. The other four were closed unchanged and
    // asked nothing.
    EXPECT_EQ(prompt().texts(), QStringList{"When Listing Dual CC Scores, you must click Save."});
}

// A write the disk refuses is said naming the window's own command: Enter Times, Enter Select
// Times, Match Ranks and Times and Merge All Chutes each by its name, never the ranks' window's.
TEST_F(TimeScreenTest, ARefusedWriteNamesTheWindowsOwnCommand)
{
    setMeet({{"check_times", false}});
    saveRanks({101});
    time(1, 1, 1000);
    const QString refused = errors::refusedWriteText("/media/meets/Spring.mdb", errors::Refusal::NoRoom);
    // Six triggers, one for each table and kind of write, so the save fails whichever statement
    // comes first. The names are put together from both parts, as in fullCCtimeINSERT, to keep
    // them apart.
    for (const char* table : {"CCtime", "CCrank"})
        for (const char* change : {"INSERT", "UPDATE", "DELETE"})
            meet().execute(QString("CREATE TEMP TRIGGER full%1%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, '%3'); END")
                               .arg(table, change, refused));
    const struct {
        Mode mode;
        const char* command;
    } cases[] = {
        {{}, "Enter Times"},
        {{true, true}, "Enter Select Times"},
        {{false, true, true}, "Match Ranks and Times"},
        {{false, true, true, true}, "Merge All Chutes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The message of one mode must not be counted for the next.
        prompt().clear();
        withTimes(c.mode, [&](frmCCTime& window, QTableView* grid) {
            // A select time is stored with its runner.
            if (c.mode.select)
                typeCell(grid, 1, TimeColumn::CompNo, "101");
            // An unchanged list might have nothing to write, so a time is typed before Save.
            typeCell(grid, 1, TimeColumn::Time, "17:05");
            button(window, "cmdSave")->click();
            settle();
        });
        // Keeps the texts that carry the refusal and leaves out the save question asked when the
        // helper closes the window.
        const QStringList said = prompt().texts().filter(refused);
        EXPECT_FALSE(said.isEmpty()) << prompt().texts().join('|').toStdString();
        for (const QString& text : said)
            EXPECT_TRUE(text.startsWith(QString("Error: ") + c.command + ": ")) << text.toStdString();
    }
}

// The order of typing is not the order of the finish: the second time typed is the faster one.
TEST_F(TimeScreenTest, TypedTimesAreSavedInTimeOrderAndCloseAsksFirst)
{
    setMeet({{"check_times", false}});
    withTimes({}, [&](frmCCTime& window, QTableView* grid) {
        typeCell(grid, 1, TimeColumn::Time, "17:05");
        typeCell(grid, 2, TimeColumn::Time, "16:59.5");
        // The times are shown with hundredths, and row 1 still holds the first one typed, so the
        // sorting waits for the save.
        EXPECT_EQ(cell(grid, 1, TimeColumn::Time), "17:05.00");
        EXPECT_TRUE(window.times().DataChanged);
        prompt().queueAnswer(ui::Answer::Cancel);
        button(window, "cmdClose")->click();
        EXPECT_TRUE(window.isVisible());
        prompt().queueAnswer(ui::Answer::Yes);
        button(window, "cmdClose")->click();
        EXPECT_FALSE(window.isVisible());
    });
    // 17:05 is 1025 seconds and 16:59.5 is 1019.5, so the second time typed is stored first.
    EXPECT_EQ(storedTimes(), "1:1019.5 1:1025");
    EXPECT_EQ(prompt().texts().size(), 2);
}

// A time answered No at "Accept the time anyway ?" leaves the row as it was, opened again with what
// it holds, on a timed row and on an empty one; a row left, or a time typed over itself, changes
// nothing: Close asks nothing.
TEST_F(TimeScreenTest, ATimeAnsweredNoLeavesTheListAsItWasAndCloseAsksNothing)
{
    // The race's range is 1 hr 20 minutes to 26 hours.
    setMeet({{"check_times", true}});
    // These are 1:23:20 and 1:23:30, both within the range. The 9:12.0 typed below is 552 seconds
    // and far under it, which brings up the question.
    time(1, 1, 5000);
    time(1, 2, 5010);
    const struct {
        int row;
        const char* typed;
        QList<ui::Answer> answers;
    } cases[] = {
        {1, "9:12.0", {ui::Answer::No}}, {3, "9:12.0", {ui::Answer::No}}, {2, "1:23:30", {}}, {2, "", {}}};
    for (const auto& c : cases) {
        prompt().clear();
        withTimes({}, [&](frmCCTime& window, QTableView* grid) {
            const QString before = cell(grid, c.row, TimeColumn::Time);
            for (const ui::Answer answer : c.answers)
                prompt().queueAnswer(answer);
            typeCell(grid, c.row, TimeColumn::Time, QString::fromLatin1(c.typed));
            EXPECT_EQ(cell(grid, c.row, TimeColumn::Time), before) << c.row;
            // After a No the cursor stays on the same row; an edit that was accepted or left moves
            // it to the next one.
            EXPECT_EQ(grid->currentIndex().row() + 1, c.answers.isEmpty() ? c.row + 1 : c.row) << c.row;
            EXPECT_FALSE(window.times().DataChanged) << c.row;
            button(window, "cmdClose")->click();
            EXPECT_FALSE(window.isVisible()) << c.row;
        });
        // As many prompts as answers prepared means that Close added no save question of its own.
        EXPECT_EQ(prompt().texts().size(), c.answers.size()) << prompt().texts().join('|').toStdString();
        if (!c.answers.isEmpty()) {
            EXPECT_TRUE(prompt().texts().first().endsWith("Accept the time anyway ?")) << c.row;
        }
    }
    EXPECT_EQ(storedTimes(), "1:5000 1:5010");
}

// Looks at how the answer is read: it counts as a number, so zeros in front neither spoil it nor
// get past the limit.
TEST_F(TimeScreenTest, TheChuteButtonTakesOnlyChutesOneToTen)
{
    time(5, 1, 1000);
    withTimes({false, true}, [&](frmCCTime& window, QTableView* grid) {
        // 011 is 11 and refused, 0 is refused, and 05 is chute 5. A refusal ends that press; the
        // prompt comes again only with the next click.
        for (const char* answer : {"011", "0", "05"}) {
            prompt().queueInput(answer);
            button(window, "cmdChuteNumber")->click();
        }
        EXPECT_EQ(button(window, "cmdChuteNumber")->text(), "Chute Number 5");
        // The 1000 seconds stored for chute 5 are 16 minutes 40, so the list was filled again for
        // the new chute.
        EXPECT_EQ(cell(grid, 1, TimeColumn::Time), "16:40.00");
        prompt().queueInput("");
        button(window, "cmdChuteNumber")->click();
        EXPECT_EQ(window.times().ChuteNo, 5);
    });
    EXPECT_EQ(currentChute, 5);
    const QString refused = "Invalid Chute Number !\r\rValid chutes are from 1 to 10.";
    EXPECT_EQ(prompt().texts(), QStringList({"Select Chute Number (1-10) :", refused, "Select Chute Number (1-10) :",
                                             refused, "Select Chute Number (1-10) :", "Select Chute Number (1-10) :"}));
}

TEST_F(TimeScreenTest, AMatchWithoutTimesClosesARaceOfOneChute)
{
    saveRanks({101});
    // The window gives up before `act` can run, hence false. With one chute there is no other
    // chute to change to, so it has no reason to stay open.
    EXPECT_FALSE(withTimes({false, false, true}, [](frmCCTime&, QTableView*) {}));
    EXPECT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith("No times have been entered for chute 1."));
}

TEST_F(TimeScreenTest, ReadTimesTakesTheChosenDownloadOfTheMeetsFolder)
{
    settings.ButtonTimerKind = "SPRINT8";
    session.setMeetDatabaseFolder(meetDir());
    // A line holds a chute and a time in seconds. For chute 1 this file gives 1000.5 and 1010,
    // shown as 16:40.50 and 16:50.00, and the 1100 of chute 2 is passed over.
    ASSERT_TRUE(files::writeLines(meetPath("0001.SP8"), {"1,1000.5", "2,1100", "1,1010"}));
    // Holds chute 2 alone, so choosing it while the window is on chute 1 finds nothing.
    ASSERT_TRUE(files::writeLines(meetPath("0002.sp8"), {"2,900"}));
    withTimes({}, [&](frmCCTime& window, QTableView* grid) {
        QStringList offered;
        whenModal<frmCCReadFile>([&offered](frmCCReadFile& chooser) {
            for (int r = 1; r <= chooser.FileArray.lastRow(); ++r)
                offered << chooser.FileArray.text(r, 0);
            // The higher number is offered first, so model row 1 is the file 0001.SP8. Its ending
            // in capitals is found as well.
            chooser.findChild<QTableView*>("TDBGridFiles")->setCurrentIndex(
                chooser.findChild<QTableView*>("TDBGridFiles")->model()->index(1, 0));
            chooser.findChild<QPushButton*>("cmdOK")->click();
        });
        button(window, "cmdReadTimes")->click();
        EXPECT_EQ(offered, QStringList({"0002.sp8", "0001.SP8"}));
        EXPECT_EQ(cell(grid, 1, TimeColumn::Time), "16:40.50");
        EXPECT_EQ(cell(grid, 2, TimeColumn::Time), "16:50.00");
        EXPECT_EQ(grid->model()->rowCount(), 12);
        EXPECT_TRUE(window.times().DataChanged);
        // Another file without this chute, and a cancelled choice: the list stays.
        whenModal<frmCCReadFile>([](frmCCReadFile& chooser) { chooser.findChild<QPushButton*>("cmdOK")->click(); });
        // No row is chosen here, so OK takes the first file, 0002.sp8. It has no times for chute
        // 1, and the list read before must stay.
        button(window, "cmdReadTimes")->click();
        whenModal<frmCCReadFile>([](frmCCReadFile& chooser) { chooser.findChild<QPushButton*>("cmdCancel")->click(); });
        button(window, "cmdReadTimes")->click();
        EXPECT_EQ(cell(grid, 2, TimeColumn::Time), "16:50.00");
    });
    // A list read counts as changed: Close asks.
    EXPECT_EQ(prompt().texts(), QStringList({"No times found for chute 1", "Data has changed and has not been saved.\r\rSave Now ?"}));
}

// Checks which mode fields each menu command sets. They are noted in the hook, before the window
// can act on them.
TEST_F(ModuleScreenTest, TheTimeCommandsOpenTheTimeWindowInTheirModes)
{
    QStringList opened;
    withModule([&](frmCCmodule& module) {
        module.beforeTimesShown = [&opened](frmCCTime& times) {
            // The five digits are select, multiple, match, merge and dual in that order, so 01110
            // is a merge of all chutes.
            opened << QString("%1 %2%3%4%5%6").arg(times.EventName).arg(times.SelectTimes).arg(times.MultipleChutes)
                          .arg(times.MatchRanksTimes).arg(times.MergeChutes).arg(times.FromDual);
            QTimer::singleShot(50, &times, [&times] {
                // The match is chosen while the race has no times, so its window may have closed
                // itself by now.
                if (times.isVisible())
                    times.findChild<QPushButton*>("cmdClose")->click();
            });
        };
        menu(module, "mnuTimes");
        menu(module, "mnuSelectTimes");
        box(module, "chkMultipleChutes")->click();
        menu(module, "mnuMatch");
        // The module refuses to merge when no times are entered, so a rank and a time are added
        // before that command.
        saveRanks({101});
        addRow("CCtime", {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", 1}, {"Fin_Time", 1000.0}});
        menu(module, "mnuMergeChutes");
    });
    const QString race = "#7A Boys 5000 Meter Run ";
    EXPECT_EQ(opened, QStringList({race + "00000", race + "10000", race + "01100", race + "01110"}));
}

// The module's score items over a race whose ranks and times are saved, printing into a PDF.
class ScoreItemsTest : public ModuleScreenTest {
protected:
    // Sets up a finished race of two teams with two runners each, and a report context.
    // listPrinting has to be set before the module is made, because links() takes it over then.
    void SetUp() override
    {
        ModuleScreenTest::SetUp();
        // A fatal failure in the helper would otherwise end just the helper; here it ends the
        // set-up too.
        ASSERT_NO_FATAL_FAILURE(openRaceReports(session, path, printing));
        printing.Labels.set({{"l_results", "Results"}, {"l_name", "Name"}, {"l_team", "Team"}, {"l_time", "Time"},
                             {"l_points", "Points"}},
                            {{"l_rankings", "Rankings"}});
        listPrinting = &printing;
        listPdf = QDir(meetDir()).filePath("scores.pdf");
        // Lets a team score with a single runner and counts at most two, so teams of two are
        // complete.
        setMeet({{"xccminimum_onteam", 1}, {"xccmaxscorers_perteam", 2}});
        south = addRow("Team", {{"Team_name", "South High"}, {"Team_abbr", "SOU"}});
        // Splits the four finishers by turns: North High has 101 and 103, South High 102 and 104.
        meet().execute("UPDATE Athlete SET Team_no = ? WHERE Comp_no IN (102, 104)", {south});
        saveRanks({101, 102, 103, 104});
        int rank = 0;
        // Gives places 1 to 4 and the times 962, 964, 966 and 968 seconds. The values stand in
        // braces, which are worked out from left to right, so the rank is raised before it is used
        // as the place.
        for (const db::Row& row : meet().select("SELECT Chute_rank FROM CCrank ORDER BY Chute_rank"))
            meet().execute("UPDATE CCrank SET Fin_Time = ?, Fin_place = ? WHERE Chute_rank = ?",
                           {960.0 + 2 * ++rank, rank, row.toLong("Chute_rank")});
        prompt().clear();
    }
    void TearDown() override
    {
        // Closed while the session still exists and before the base class clears up the meet.
        session.ReportDatabase().close();
        ModuleScreenTest::TearDown();
    }
    reports::ReportPrintContext printing;
    qint64 south = 0;
};

// ScoresOnly and FlatHtml belong to one command. If a refusal or an error left them set, the next
// listing would come out in the wrong form, so they are looked at after each kind of ending.
TEST_F(ScoreItemsTest, EachItemClearsItsFlagsAfterARefusalAFailureAndASuccess)
{
    withModule([&](frmCCmodule& module) {
        meet().execute("UPDATE Event SET Event_Type = 'T'");
        for (const char* name : {"mnuScoresOnly", "mnuFlatScoresOnly"}) {
            menu(module, name);
            EXPECT_FALSE(module.ScoresOnly || module.FlatHtml) << name;
        }
        meet().execute("UPDATE Event SET Event_Type = 'C'");
        // Lets the first score through and fails on the value 2, so the command breaks off in the
        // middle of its work and not at the start.
        meet().execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF Ev_score ON CCrank WHEN NEW.Ev_score = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        menu(module, "mnuFlatListandScores");
        EXPECT_FALSE(module.ScoresOnly || module.FlatHtml);
        meet().execute("DROP TRIGGER refuse");
        menu(module, "mnuScoresOnly");
        EXPECT_FALSE(module.ScoresOnly || module.FlatHtml);
    });
    const QString refusal = "Can only score events set-up as Cross Country or Road Race.";
    // Stops here if a message is missing, because the third text is taken by index below.
    ASSERT_EQ(prompt().texts().size(), 3) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(prompt().texts().mid(0, 2), QStringList({refusal, refusal}));
    EXPECT_TRUE(prompt().texts()[2].startsWith("Error: ")) << prompt().texts()[2].toStdString();
    // The team scores alone: North High 1 + 3, South High 2 + 4; no runner lines.
    const QString text = pdfText(listPdf);
    EXPECT_TRUE(text.contains("Team Scores")) << text.toStdString();
    EXPECT_TRUE(text.contains("North High")) << text.toStdString();
    EXPECT_FALSE(text.contains("Runner101")) << text.toStdString();
}

// The dual listing of a race of more finishers than a race can hold is refused before its match
// opens, which it could not leave without a save that the race refuses.
TEST_F(ScoreItemsTest, ADualMeetOfARaceOfTooManyFinishersIsRefusedBeforeItsMatch)
{
    // Makes this a dual meet, where the listing first opens the match of ranks and times.
    setMeet({{"meet_meetstyle", 2}});
    // Adds 32767 finishers in chute 2 to the four already saved in chute 1, which makes the 32771
    // of the message.
    meet().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
                   "INSERT INTO CCrank (Event_ptr, Ath_no, Ath_sex, Team_no, Chute_no, Chute_rank) "
                   "SELECT ?, -9, 'M', 0, 2, i FROM n",
                   {race});
    bool matched = false;
    withModule([&](frmCCmodule& module) {
        module.beforeTimesShown = [&matched](frmCCTime& times) {
            matched = true;
            // Reached only if the match opens after all. It forces the window shut, so that the
            // test fails at the check below instead of hanging in a window that Close cannot
            // leave.
            QTimer::singleShot(50, &times, [&times] { times.done(QDialog::Rejected); });
        };
        menu(module, "mnuListandScore");
    });
    EXPECT_FALSE(matched);
    EXPECT_EQ(prompt().texts(), QStringList({"A race can hold at most 32767 finishers: this would give it 32771, "
                                             "so nothing has been changed."}));
    EXPECT_FALSE(QFile::exists(listPdf));
}

// Follows a dual listing from the menu to the printed page: the match opens, is saved, and the
// scores of the pair are printed after it.
TEST_F(ScoreItemsTest, ADualMeetMatchesTheChuteFirstThenScoresEachPair)
{
    setMeet({{"meet_meetstyle", 2}});
    const qint64 north = meet().selectFirst("SELECT Team_no FROM Team WHERE Team_name = 'North High'")->toLong("Team_no");
    // The pair to be scored, for the boys; its two teams make the heading North High vs South
    // High.
    addRow("Dualteams", {{"team_gender", "M"}, {"ateam_no", north}, {"bteam_no", south}});
    // Gives each of the four ranks a time in the same chute, so the match comes out even and can
    // be saved as it is.
    for (int rank = 1; rank <= 4; ++rank)
        addRow("CCtime", {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                          {"Fin_Time", 960.0 + 2 * rank}});
    QStringList inputs;
    withModule([&](frmCCmodule& module) {
        box(module, "chkIncludeCompno")->click();
        // Notes each field in the order the module sets it on the time window, so the check below
        // covers the order as well as the values.
        module.recordTimeInput = [&inputs](const QString& property, const QVariant& value) {
            inputs << property + "=" + value.toString();
        };
        module.beforeTimesShown = [](frmCCTime& times) {
            QTimer::singleShot(50, &times, [&times] {
                // The dual listing cannot be left without saving.
                times.findChild<QPushButton*>("cmdClose")->click();
                // Close is refused while the dual listing waits, so the window is still there, and
                // Save lets the module go on to the scores.
                if (times.isVisible())
                    times.findChild<QPushButton*>("cmdSave")->click();
            });
        };
        menu(module, "mnuListandScore");
    });
    EXPECT_EQ(inputs, QStringList({"EventPtr=" + QString::number(race), "EventName=#7A Boys 5000 Meter Run",
                                   "SelectTimes=false", "MultipleChutes=false", "MatchRanksTimes=true", "FromDual=true"}));
    EXPECT_EQ(prompt().texts(), QStringList{"When Listing Dual CC Scores, you must click Save."});
    const QString text = pdfText(listPdf);
    for (const char* seen : {"Runner101, Pat", "101", "Team Scores", "North High vs South High"})
        EXPECT_TRUE(text.contains(seen)) << seen << "\n" << text.toStdString();
}

} // namespace
} // namespace velmora::test
