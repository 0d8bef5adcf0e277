/*
 * Drives the records screen, its tag dialog, its import questions and its review dialog through
 * real widgets, keys and clicks, and checks both what they show and what reaches the database. The
 * fixture fills a meet, closes it and opens it again through a MeetSession, so screen and test
 * look at the same database. Prompts are answered from a queue and modal dialogs by a script. Both
 * have to be prepared before the click that needs them, because that click returns only when the
 * dialog is closed. File choosers and PDF targets are replaced through members of the screen.
 */
#include "../setup/ModalScript.h"
#include "../setup/SetupTest.h"

#include "database/MeetSession.h"
#include "interchange/InterchangeLine.h"
#include "platform/ui/screens/FormRegistry.h"
#include "records/RecordsGrid.h"
#include "records/RecordsUpdate.h"
#include "records/screens/frmRecords.h"
#include "records/screens/frmRecordsUpdate.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

using namespace velmora;
using namespace velmora::records;
using namespace velmora::test;
using ui::Answer;

namespace {

namespace Col = RecordColumn;
namespace TagCol = TagListColumn;

// Holds the session, the forms and the print context a screen needs, along with one tag and 31
// events. A test changes the meet through db(), since the meet opened by the base class is closed
// while the test runs.
class RecordsScreenTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        national = addRow(QStringLiteral("RecordTags"), {{"tag_name", "National"}, {"tag_order", 1}, {"tag_flag", "*"}});
        // Thirty events that differ only in their number. events[n - 1] is the pointer of event n,
        // so events[2] is event 3.
        for (int n = 1; n <= 30; ++n)
            events << addEvent({{"Event_no", n}});
        // The relay brings the screen to 31 rows per tag. Its pointer is not kept in the list.
        addEvent({{"Event_no", 31}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_dist", 400.0f}});
        // Both openings are exclusive, so the base class has to let go of the file before the
        // session can take it.
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        session.setMeetDatabasePath(meetFile());
        session.DivisionCache().redim(1, 1, 0, 9);
    }
    // Undoes the set-up in reverse: forms that may use the session go first, then the session's
    // database is closed, and the meet is opened again so that the base class finds it in the
    // state it left it.
    void TearDown() override
    {
        forms.unloadAll();
        session.MeetDatabase().close();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    db::Database& db() { return session.MeetDatabase(); }
    // A COUNT query returns a row even for an empty table, so the result can be used without
    // testing it first.
    int records() { return db().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM RecordsbyEvent"))->toInt("n"); }
    // Returns the open cell editor, or null when no cell is being edited. The visibility test
    // matters because a closed editor can remain a child of the viewport until the event loop
    // deletes it.
    static QLineEdit* editor(QTableView* grid)
    {
        for (QLineEdit* box : grid->viewport()->findChildren<QLineEdit*>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }
    // Makes a cell current as the keyboard does and waits for it to open.
    static QLineEdit* open(QTableView* grid, int row, int column)
    {
        grid->setFocus();
        // Goes through the read-only number column first. If the wanted cell were already current,
        // setting it again would change nothing and no editor would open.
        grid->setCurrentIndex(grid->model()->index(row - 1, Col::Number));
        grid->setCurrentIndex(grid->model()->index(row - 1, column));
        QLineEdit* box = nullptr;
        // The editor may appear only after pending events have run, so this waits up to half a
        // second. Callers must check for null before typing.
        if (!QTest::qWaitFor([&] { return (box = editor(grid)) != nullptr; }, 500))
            return nullptr;
        return box;
    }
    // Lets the event loop run for a moment, so that cell moves queued by a key or click are done
    // before the result is checked.
    static void settle() { QTest::qWait(10); }
    // Shows the screen and makes it the active window, which focus and key handling rely on. The
    // caller owns the screen, and the script takes it as the base from which it watches for
    // dialogs.
    std::unique_ptr<frmRecords> showScreen()
    {
        auto screen = std::make_unique<frmRecords>(session, forms, printing);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        script.setBase(screen.get());
        return screen;
    }

    // Creates the report database on disk, opens it and hands it to the print context. Only tests
    // that print call it, and they do so before the click that prints.
    void openReportDatabase()
    {
        QDir(programDir()).mkpath(QStringLiteral("reports"));
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // The context keeps a pointer to the fixture's own member, so the database stays available
        // for as long as the test runs.
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabasePath = meetFile();
    }

    qint64 national = 0;
    QList<qint64> events;
    // Declared before the print context that points to it, so it is destroyed after that context.
    db::Database reportDb;
    database::MeetSession session{prompt()};
    ui::Forms forms;
    reports::ReportPrintContext printing;
    // Supplies the answers to modal dialogs. Dialogs nobody announced end up in its list of
    // unexpected ones, which the tests check at the end.
    ModalScript script;
};

TEST_F(RecordsScreenTest, OpensWithItsChoicesLayoutAndHelp)
{
    auto screen = showScreen();
    EXPECT_EQ(screen->windowTitle(), "Records");
    EXPECT_FALSE(screen->IsUpdating);
    EXPECT_TRUE(screen->findChild<QRadioButton*>(QStringLiteral("optSex_3"))->isChecked());
    EXPECT_TRUE(screen->findChild<QRadioButton*>(QStringLiteral("optSort_1"))->isChecked());
    EXPECT_TRUE(screen->findChild<QCheckBox*>(QStringLiteral("chkSelectedTag"))->isChecked());
    EXPECT_TRUE(screen->findChild<QLineEdit*>(QStringLiteral("txtLowage"))->text().isEmpty());
    // The text separates its lines with carriage returns alone. The update test shows the
    // counterpart: the label displays it with line feeds.
    EXPECT_EQ(RecordsHelpText().count(u'\r'), 4);
    EXPECT_FALSE(RecordsHelpText().contains(u'\n'));
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("TDBGridRecords"));
    ASSERT_NE(grid, nullptr);
    // One tag times 31 events: the grid has a row per event even when there is no record yet.
    EXPECT_EQ(grid->model()->rowCount(), 31);
    QStringList shown;
    // Reads the headers by column order and leaves out the hidden ones, so the comparison covers
    // both the choice and the order of the visible columns.
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            shown << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, (QStringList{"Evt#", "Event Name", "Hide", "Tag Name", "Mark", "Year", "Mon", "Day", "Record Holder",
                                  "Relay Names", "Affiliation"}));
    for (int c : {int(Col::Number), int(Col::Title), int(Col::Hide), int(Col::TagName)})
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable) << c;
    auto* tags = screen->findChild<QTableView*>(QStringLiteral("TDBGridTags"));
    // The order is stored as 1 and shown with two digits.
    EXPECT_EQ(tags->model()->index(0, TagCol::Order).data().toString(), "01");
    EXPECT_TRUE(tags->isColumnHidden(TagCol::Ptr));
    // The age boxes take digits only.
    auto* low = screen->findChild<QLineEdit*>(QStringLiteral("txtLowage"));
    low->setFocus();
    // The letter is dropped while typing and the digits around it join up to 12.
    QTest::keyClicks(low, QStringLiteral("1a2"));
    EXPECT_EQ(low->text(), "12");
    prompt().clear();
    // An empty name is what a cancelled file dialog returns.
    screen->ChooseImportFile = [] { return QString(); };
    click(screen.get(), "cmdImport");
    click(screen.get(), "cmdExport");
    click(screen.get(), "cmdUpdate");
    // Three buttons are pressed and two texts result: with no records, Export and Update each say
    // so, while the cancelled Import stays silent.
    EXPECT_EQ(prompt().texts().size(), 2) << "a cancelled file dialog ends Import without a word";
}

TEST_F(RecordsScreenTest, ARecordIsTypedCellByCellWithItsChecks)
{
    auto screen = showScreen();
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("TDBGridRecords"));
    // A holder before the mark: told, and sent to the mark.
    QLineEdit* box = open(grid, 2, Col::Holder);
    ASSERT_NE(box, nullptr);
    // An empty cell holds one blank, not an empty text. Typing replaces it, because the stored
    // holder later has no leading blank.
    EXPECT_EQ(box->text(), " ");
    QTest::keyClicks(box, QStringLiteral("Ann Lee"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    // The holder is not stored yet, since a record cannot exist without a mark. The typed name
    // does stay in the row and is written once the mark has been entered.
    EXPECT_EQ(prompt().lastText(), "Please enter a mark first !");
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), int(Col::Mark));
    // No call to open() here: the screen itself moved to the mark and opened it, and the test
    // relies on that editor.
    box = editor(grid);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("10.5"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    // The mark creates the record, and the name typed earlier goes in with it.
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(db().selectFirst(QStringLiteral("SELECT Record_Holder FROM RecordsbyEvent"))->text("Record_Holder"), "Ann Lee");
    // After an accepted entry, Return goes one column on, from the mark to the year.
    EXPECT_EQ(grid->currentIndex().column(), int(Col::Year));
    // A refused month keeps its cell open with the old value.
    box = open(grid, 2, Col::Month);
    ASSERT_NE(box, nullptr);
    // One above the highest month. Zero is allowed and leaves the month unknown.
    QTest::keyClicks(box, QStringLiteral("13"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    EXPECT_EQ(prompt().lastText(), "Please enter a number from 0 to 12 for month !");
    EXPECT_EQ(grid->currentIndex().column(), int(Col::Month));
    box = editor(grid);
    ASSERT_NE(box, nullptr);
    // The refused 13 is gone and the old blank is back and selected, so the next key replaces it.
    EXPECT_EQ(box->text(), " ");
    EXPECT_EQ(box->selectedText(), " ");
    // Storing a record marks the data held by the summary and run screens as out of date, so they
    // know to read it again.
    EXPECT_TRUE(session.Reload().SummaryRecordsStale && session.Reload().RunRecordsStale);
}

TEST_F(RecordsScreenTest, KeysMoveTheCellPointerAfterTheCheck)
{
    auto screen = showScreen();
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("TDBGridRecords"));
    const int last = grid->model()->rowCount();
    // Rows count from 1, as the grid arrays do; the model's indexes count from 0 and are converted
    // in the loop.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
        int column;
        int toRow;
        int toColumn;
    };
    // The editable columns run from the mark to the team. Return in the team cell of row 1 goes to
    // the mark of row 2, and Backtab from there returns. At the outer corners the pointer stays
    // put. Ctrl+Tab and Shift+Return do not move it at all.
    const Case cases[] = {
        {Qt::Key_Return, {}, 1, Col::Team, 2, Col::Mark},            // wraps to the next row's mark
        {Qt::Key_Return, {}, last, Col::Team, last, Col::Team},      // last row: stays
        {Qt::Key_Tab, {}, 1, Col::Year, 1, Col::Month},
        {Qt::Key_Right, Qt::ShiftModifier, 1, Col::Year, 1, Col::Month}, // Right with any modifier
        {Qt::Key_Backtab, Qt::ShiftModifier, 2, Col::Mark, 1, Col::Team}, // back to the row above's last
        {Qt::Key_Left, {}, 1, Col::Mark, 1, Col::Mark},             // first row: stays
        {Qt::Key_Left, {}, 3, Col::Day, 3, Col::Month},
        {Qt::Key_Down, {}, 1, Col::Day, 2, Col::Day},
        {Qt::Key_Down, {}, last, Col::Day, last, Col::Day},
        {Qt::Key_Up, {}, 1, Col::Day, 1, Col::Day},
        {Qt::Key_Up, {}, 5, Col::Holder, 4, Col::Holder},
        {Qt::Key_Tab, Qt::ControlModifier, 1, Col::Year, 1, Col::Year}, // no move
        {Qt::Key_Return, Qt::ShiftModifier, 1, Col::Year, 1, Col::Year},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("key %1 row %2 column %3").arg(c.key).arg(c.row).arg(c.column).toStdString());
        // Each case opens its own starting cell, so it does not depend on where the previous key
        // left the pointer.
        QLineEdit* box = open(grid, c.row, c.column);
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, c.key, c.modifiers);
        settle();
        EXPECT_EQ(grid->currentIndex().row() + 1, c.toRow);
        EXPECT_EQ(grid->currentIndex().column(), c.toColumn);
    }
    // Each move runs through the same check as a typed entry, so leaving a cell unchanged must not
    // create a record.
    EXPECT_EQ(records(), 0); // nothing typed, nothing stored
    // Down from the last row in view scrolls by one row.
    grid->scrollToTop();
    // The zero-based row at the lower edge of the view, taken just inside it.
    const int bottom = grid->rowAt(grid->viewport()->height() - 2);
    ASSERT_GT(bottom, 0);
    // The helper counts rows from 1, hence the added one for the same row.
    QLineEdit* box = open(grid, bottom + 1, Col::Year);
    ASSERT_NE(box, nullptr);
    // Read after the cell is open, since making a partly visible row current can itself scroll the
    // grid.
    const int top = grid->rowAt(0);
    QTest::keyClick(box, Qt::Key_Down);
    settle();
    EXPECT_EQ(grid->currentIndex().row(), bottom + 1);
    // The view moves by exactly one row and does not jump to put the new row elsewhere.
    EXPECT_EQ(grid->rowAt(0), top + 1);
}

TEST_F(RecordsScreenTest, TheHideBoxTogglesOnlyOnARowWithAMark)
{
    auto screen = showScreen();
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("TDBGridRecords"));
    // A mark in row 1 gives that row a record to hide, while row 2 stays empty for comparison.
    QLineEdit* box = open(grid, 1, Col::Mark);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("11.2"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    // A real click on the middle of the cell, because the toggle is tied to the mouse on this
    // column and not to an editor.
    auto clickHide = [grid](int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row - 1, Col::Hide)).center());
        settle();
    };
    // Without a mark there is no record that could be hidden, so the value stays false. The
    // pointer still leaves the box for the tag name beside it.
    clickHide(2);
    EXPECT_FALSE(screen->EventRecordArray.boolean(2, Col::Hide));
    EXPECT_EQ(grid->currentIndex().column(), int(Col::TagName));
    // Leaving the box after each click is also what allows a second click on the same row to
    // toggle again.
    clickHide(1);
    EXPECT_TRUE(screen->EventRecordArray.boolean(1, Col::Hide));
    EXPECT_EQ(grid->currentIndex().column(), int(Col::TagName));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // The new state is already in the table, with no further step needed to save it.
    EXPECT_TRUE(db().selectFirst(QStringLiteral("SELECT hide_me FROM RecordsbyEvent"))->toBool("hide_me"));
    clickHide(1);
    EXPECT_FALSE(db().selectFirst(QStringLiteral("SELECT hide_me FROM RecordsbyEvent"))->toBool("hide_me"));
}

TEST_F(RecordsScreenTest, TagCommandsWithTheirDialogChecksAndReloads)
{
    // With no tags at all, the screen opens with a placeholder named Edit Me, which the first part
    // of the test works on.
    db().execute(QStringLiteral("DELETE FROM RecordTags"));
    auto screen = showScreen();
    auto* tags = screen->findChild<QTableView*>(QStringLiteral("TDBGridTags"));
    auto* selected = screen->findChild<QCheckBox*>(QStringLiteral("chkSelectedTag"));
    ASSERT_EQ(screen->TagListArray.rowCount(), 1);
    EXPECT_EQ(screen->TagListArray.text(1, TagCol::Name), "Edit Me");
    click(screen.get(), "cmdAddTag");
    // While the placeholder is there, adding is refused: it has to be renamed first.
    EXPECT_EQ(prompt().lastText(), "Click Edit Tag for the first tag to add.");

    // A record under the placeholder keeps the screen open.
    QLineEdit* box = open(screen->findChild<QTableView*>(QStringLiteral("TDBGridRecords")), 1, Col::Mark);
    ASSERT_NE(box, nullptr);
    // The record is entered under the placeholder. It stays with that tag when the tag is renamed
    // and is deleted with it further down.
    QTest::keyClicks(box, QStringLiteral("11.2"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    click(screen.get(), "cmdClose");
    EXPECT_EQ(prompt().lastText(), PlaceholderWarning());
    EXPECT_TRUE(screen->isVisible());

    // Edit Tag: the name is checked, then stored trimmed; the order and name reload the grid.
    script.expect(QStringLiteral("frmRecordsTag"), [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Edit Record Tag Name");
        EXPECT_EQ(text(dialog, "txtTagOrder"), "01");
        EXPECT_EQ(text(dialog, "txtTagName"), "Edit Me");
        // A name of blanks alone counts as empty. The dialog stays open, so the same script can go
        // on to correct it.
        type(dialog, "txtTagName", QStringLiteral("   "));
        click(dialog, "cmdOk");
        EXPECT_TRUE(dialog->isVisible());
        // The blanks around the name are removed before it is stored.
        type(dialog, "txtTagName", QStringLiteral(" State "));
        type(dialog, "txtFlag", QStringLiteral("#"));
        click(dialog, "cmdOk");
    });
    // The click returns only after the dialog has closed, which is why its script is registered
    // beforehand.
    click(screen.get(), "cmdEditTag");
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(prompt().texts().contains(QStringLiteral("Tag name cannot be blank !")));
    EXPECT_EQ(screen->TagListArray.text(1, TagCol::Name), "State");
    EXPECT_EQ(screen->TagListArray.text(1, TagCol::Flag), "#");
    // The grid shows the new name as well, so the edit reloaded the records and not just the tag
    // list.
    EXPECT_EQ(screen->EventRecordArray.text(1, Col::TagName), "State");

    // Add Tag proposes the next order; a used order is refused before the name is looked at.
    script.expect(QStringLiteral("frmRecordsTag"), [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add Record Tag Name");
        // One more than the highest order in use. A proposed order appears as plain 2, an existing
        // one as 01.
        EXPECT_EQ(text(dialog, "txtTagOrder"), "2");
        // The order is taken and the name is still empty. That exactly one message results shows
        // the order is checked first and ends the check.
        type(dialog, "txtTagOrder", QStringLiteral("1"));
        click(dialog, "cmdOk");
        EXPECT_TRUE(dialog->isVisible());
        type(dialog, "txtTagOrder", QStringLiteral("2"));
        type(dialog, "txtTagName", QStringLiteral("Meet"));
        click(dialog, "cmdOk");
    });
    prompt().clear();
    click(screen.get(), "cmdAddTag");
    EXPECT_TRUE(script.done());
    EXPECT_EQ(prompt().texts(), (QStringList{"Tag order already used by another tag !"}));
    ASSERT_EQ(screen->TagListArray.rowCount(), 2);
    // A tag added without a flag stores one blank, not an empty text.
    EXPECT_EQ(screen->TagListArray.text(2, TagCol::Flag), " ");

    // Another tag row shows its records while the box is ticked; unticked every tag shows.
    tags->setCurrentIndex(tags->model()->index(1, TagCol::Name));
    EXPECT_EQ(screen->LastTagRow, 2);
    EXPECT_EQ(screen->EventRecordArray.text(1, Col::TagName), "Meet");
    selected->click();
    // Two tags times 31 events.
    EXPECT_EQ(screen->EventRecordArray.rowCount(), 62);

    // Delete: refused while the box is ticked; Yes deletes the tag and its records.
    selected->click();
    // The box was ticked again just before, so this click tests the refusal.
    click(screen.get(), "cmdDeleteTag");
    EXPECT_EQ(prompt().lastText(), "To delete a tag, you must un-check the Show Selected check box.");
    selected->click();
    tags->setCurrentIndex(tags->model()->index(0, TagCol::Name));
    // Queued before the click, because the question is asked and answered within it.
    prompt().queueAnswer(Answer::Yes);
    click(screen.get(), "cmdDeleteTag");
    EXPECT_EQ(prompt().lastText(), "Delete tag State and ALL records for this tag ?");
    // The mark entered under the placeholder belonged to this tag and went with it.
    EXPECT_EQ(records(), 0);
    ASSERT_EQ(screen->TagListArray.rowCount(), 1);
    EXPECT_EQ(screen->TagListArray.text(1, TagCol::Name), "Meet");

    // The order offered given to another tag while the dialog shows (as another computer's add
    // would): said once by OK, the dialog open with the keyboard in the order box; the next order
    // typed there is stored.
    script.expect(QStringLiteral("frmRecordsTag"), [this](QWidget* dialog) {
        // One tag is left, yet 3 is offered: the next order follows the highest in use, the 2 of
        // Meet, and not the number of tags.
        EXPECT_EQ(text(dialog, "txtTagOrder"), "3");
        type(dialog, "txtTagName", QStringLiteral("Region"));
        // Inserted while the dialog is open, so the offered 3 was free when it was shown and is
        // taken when OK checks it.
        test::addMeetRow(db(), QStringLiteral("RecordTags"), {{"tag_name", "Other"}, {"tag_order", 3}, {"tag_flag", " "}});
        click(dialog, "cmdOk");
        EXPECT_TRUE(dialog->isVisible());
        // The keyboard goes back to the box that has to be corrected, which the next typed order
        // relies on.
        EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QLineEdit*>(QStringLiteral("txtTagOrder")));
        type(dialog, "txtTagOrder", QStringLiteral("4"));
        click(dialog, "cmdOk");
    });
    prompt().clear();
    click(screen.get(), "cmdAddTag");
    EXPECT_TRUE(script.done());
    EXPECT_EQ(prompt().texts(), (QStringList{"Tag order already used by another tag !"}));
    // Meet, Other and Region, with orders 2, 3 and 4. The row added behind the dialog's back shows
    // up too, since the list is read again.
    ASSERT_EQ(screen->TagListArray.rowCount(), 3);
    EXPECT_EQ(screen->TagListArray.text(3, TagCol::Name), "Region");

    // Close: the flag warning once, and the screen closes.
    prompt().clear();
    click(screen.get(), "cmdClose");
    // Closing warns about the flags but does not hold the screen open. The placeholder warning no
    // longer appears, because that tag is gone.
    EXPECT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("WARNING\r\rOne or more record tags")));
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(' ').toStdString();
}

TEST_F(RecordsScreenTest, CreateReportPrintsTheShownRecordsAndAltCCloses)
{
    auto screen = showScreen();
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("TDBGridRecords"));
    QLineEdit* box = open(grid, 1, Col::Mark);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("10.9"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    // The mark is in place by now, so the holder is accepted without being sent back.
    box = open(grid, 1, Col::Holder);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("Cal Ruiz"));
    QTest::keyClick(box, Qt::Key_Return);
    settle();

    openReportDatabase();
    // With a file name set, the report goes to this PDF, whose text can then be read.
    screen->ReportPdfFile = meetPath(QStringLiteral("records.pdf"));
    click(screen.get(), "cmdCreateReport");
    const QString text = pdfText(screen->ReportPdfFile);
    EXPECT_TRUE(text.contains(QStringLiteral("Cal Ruiz"))) << prompt().texts().join('|').toStdString() << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Boys 100 Meter"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("National")));
    // The caption is back to its normal text once the report is done.
    EXPECT_EQ(screen->findChild<QPushButton*>(QStringLiteral("cmdCreateReport"))->text(), "Create &Report");
    // Female only: nothing to print.
    screen->findChild<QRadioButton*>(QStringLiteral("optSex_1"))->click();
    // The one record belongs to a boys' event, so limiting the report to females leaves nothing to
    // print and a message appears instead.
    click(screen.get(), "cmdCreateReport");
    EXPECT_EQ(prompt().lastText(), "No data for the report with selected criteria");

    QApplication::setActiveWindow(screen.get());
    // Sent to the window and not to a widget, so that the key takes the path on which shortcuts
    // are recognised.
    QTest::keyPress(screen->windowHandle(), Qt::Key_C, Qt::AltModifier);
    QTest::keyRelease(screen->windowHandle(), Qt::Key_C, Qt::AltModifier);
    // Waits, since the close may come only after further events have been handled.
    EXPECT_TRUE(QTest::qWaitFor([&screen] { return !screen->isVisible(); }));
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(' ').toStdString();
}

// Export from the screen: the selected tag's record written and copied where the user chose.
TEST_F(RecordsScreenTest, ExportWritesTheSelectedTagsRecordsAndCopiesThem)
{
    // Written to the table before the screen is created, so the screen loads it when it opens.
    // events[2] is event 3.
    db().execute(QStringLiteral("INSERT INTO RecordsbyEvent (tag_ptr, tag_gender, event_ptr, low_age, high_Age, Div_abbr, "
                                "Record_Time, Record_Holder, Record_Holderteam, Relay_Names, hide_me) "
                                "VALUES (?, 'M', ?, 0, 109, '  ', 10.5, 'Ann Lee', 'Northside', ' ', 0)"),
                 {national, events[2]});
    auto screen = showScreen();
    const QString target = QDir(meetDir()).filePath(QStringLiteral("usb"));
    QDir().mkpath(target);
    QStringList chooser;
    // Replaces the surroundings of the copy step: the folder chooser returns the target at once
    // and notes the title and caption it was asked to show.
    screen->CopyHost = [&] {
        return interchange::ExportCopyHost{prompt(), QString(), programDir(),
                                           [&](const QString& title, const QString& caption) {
                                               chooser << title + QStringLiteral(" | ") + caption;
                                               return target;
                                           },
                                           [](const QString&) { return qint64(1) << 30; },
                                           {}};
    };
    prompt().clear();
    // Answers the question that comes before the copy. Without a queued Yes the copy would not be
    // reached.
    prompt().queueAnswer(Answer::Yes);
    click(screen.get(), "cmdExport");
    EXPECT_EQ(chooser, QStringList{QStringLiteral("Copy .TCL File To: | Records Export")});
    // Checked before the second text is read by index.
    ASSERT_EQ(prompt().texts().size(), 2) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(prompt().texts()[1], QStringLiteral("Export successful !\r\rtcl01-01.tcl copied to ") + target + QStringLiteral("/"));
    QFile copied(QDir(target).filePath(QStringLiteral("tcl01-01.tcl")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on each line, so the checks compare
    // beginnings and fixed columns and not whole lines.
    const QList<QByteArray> lines = copied.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("G1TB   100AO 099")) << lines[1].toStdString();
    // Index 99 is column 100. The number is right-aligned in three characters and the fourth holds
    // the event's letter, blank here.
    EXPECT_EQ(lines[1].mid(99, 4).toStdString(), "  3 ") << "the third event";
    EXPECT_TRUE(lines[2].startsWith("G2Northside")) << lines[2].toStdString();
    // The working file stays in the program folder beside the copy handed to the user.
    EXPECT_TRUE(QFile::exists(QDir(programDir()).filePath(QStringLiteral("temp.tcl"))));
}

// Update from the screen: nothing found says so; a breaker is reviewed, one New row unticked,
// OK writes the other and the screen shows it; Cancel writes nothing.
TEST_F(RecordsScreenTest, UpdateReviewsTheBreakersAndWritesWhatIsKept)
{
    auto screen = showScreen();
    prompt().clear();
    click(screen.get(), "cmdUpdate");
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("No records found that were better than the listed records.")});
    auto* help = screen->findChild<QLabel*>(QStringLiteral("pnlBottom"));
    // The help text is back after the scan, with its carriage returns turned into line feeds for
    // the label.
    EXPECT_EQ(help->text(), RecordsHelpText().replace(u'\r', u'\n')) << help->text().toStdString();
    EXPECT_FALSE(help->font().bold());

    // Adds an athlete with just a last name and returns the number given to the new row, which the
    // entries below refer to.
    const auto athlete = [this](const char* last) {
        db::NewRow row = db().addNew(QStringLiteral("Athlete"));
        row.set(QStringLiteral("Last_name"), QString::fromLatin1(last));
        row.update();
        return row.counter();
    };
    const qint64 ames = athlete("Ames");
    const qint64 best = athlete("Best");
    // Events 1 and 2 have no listed record, so a single finals time in each counts as better than
    // what is listed.
    for (const auto& [event, athlete, time] : {std::tuple{events[0], ames, 10.5}, std::tuple{events[1], best, 11.0}})
        db().execute(QStringLiteral("INSERT INTO Entry (Event_ptr, Ath_no, Fin_Time) VALUES (?, ?, ?)"), {event, athlete, time});
    // Cancel: nothing written. While the scan's review shows, the panel stands out raised in the
    // highlight colour with the scan's count.
    const QPalette restingPalette = help->palette();
    script.expect(QStringLiteral("frmRecordsUpdate"), [help](QWidget* dialog) {
        EXPECT_TRUE(help->text().startsWith("Checking: ") && help->text().endsWith(" - Found: 2")) << help->text().toStdString();
        EXPECT_EQ(help->frameShadow(), QFrame::Raised);
        EXPECT_TRUE(help->autoFillBackground());
        EXPECT_EQ(help->palette().color(QPalette::Window), help->palette().color(QPalette::Highlight));
        EXPECT_EQ(dialog->windowTitle(), "Update Records");
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblGridTitle"))->text(), "National Records");
        // Two rows for each of the two events: the listed record and the new one.
        EXPECT_EQ(dialog->findChild<QTableView*>(QStringLiteral("TDBGridRecords"))->model()->rowCount(), 4);
        click(dialog, "cmdCancel");
    });
    click(screen.get(), "cmdUpdate");
    EXPECT_TRUE(script.done());
    // Cancel leaves the table empty, so the next update finds the same two breakers again.
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(help->frameShadow(), QFrame::Sunken);
    EXPECT_FALSE(help->autoFillBackground());
    EXPECT_EQ(help->palette().color(QPalette::Window), restingPalette.color(QPalette::Window));

    // The second event's New row unticked, then OK.
    script.expect(QStringLiteral("frmRecordsUpdate"), [](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableView*>(QStringLiteral("TDBGridRecords"));
        // Making the tick cell current is what toggles it. Rows run Old, New, Old, New, so index 3
        // is the new record of the second event.
        grid->setCurrentIndex(grid->model()->index(3, ReviewColumn::Incl));
        EXPECT_EQ(grid->model()->index(3, ReviewColumn::Incl).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The unticked row turns white while the still ticked row at index 1 remains yellow, so
        // the colour follows the tick.
        EXPECT_EQ(grid->model()->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        EXPECT_EQ(grid->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
        click(dialog, "cmdOk");
    });
    click(screen.get(), "cmdUpdate");
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(',').toStdString();
    EXPECT_EQ(records(), 1);
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("TDBGridRecords"));
    // The first event was kept and the second was unticked, so only Ames appears, and the screen
    // shows it without being opened again.
    EXPECT_EQ(grid->model()->index(0, Col::Holder).data().toString(), "Ames");
    EXPECT_TRUE(grid->model()->index(1, Col::Holder).data().toString().trimmed().isEmpty());
}

// Import from the screen: its guards, a file that is not a records file bringing the dialog
// back, a failed check stopping, and a file read, confirmed, checked and imported into the
// selected tag, the screen showing the record and the exceptions printed.
TEST_F(RecordsScreenTest, ImportReadsARecordsFileIntoTheSelectedTag)
{
    const QString folder = meetPath(QStringLiteral("import"));
    QDir().mkpath(folder);
    // Pads to the body width before finishing, so that the line gets its check characters over the
    // full body and passes the integrity check.
    const auto line = [](const QString& text) {
        return interchange::FinishInterchangeLine(text.leftJustified(interchange::BodyWidth));
    };
    // Returns the full path for the file chooser. It uses EXPECT because ASSERT works only in
    // functions that return nothing.
    const auto write = [&](const char* name, const QStringList& lines) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        return f.fileName();
    };
    QString header = interchange::InterchangeHeaderStart(interchange::filetype::Records);
    interchange::FinishInterchangeHeader(header, QStringLiteral("Velmora TC"), QStringLiteral("1.0"),
                                         QDateTime(QDate(2026, 5, 9), QTime(14, 30)));
    // Event 3, a boys' open 100 m, and a 1500 m the meet does not hold.
    const auto g1 = [&line](const char* distance, const char* mark, const char* holder) {
        // The pieces follow the G1 columns: distance at 5, tag name at 26, mark at 41, holder at
        // 51, then the date, a blank division, century 20 and event number 3.
        return line(QStringLiteral("G1TB") + QString::fromLatin1(distance) + QStringLiteral("AO 099      M 1")
                    + QStringLiteral("State Records").leftJustified(15) + QString::fromLatin1(mark) + QStringLiteral("AM")
                    + QString::fromLatin1(holder).leftJustified(39) + QStringLiteral(" 51704  20  3 "));
    };
    const QString dash = g1("   100", "   10,50", "Cal Ruiz");
    // 241 seconds is 4 minutes and 1 second, which the exceptions report has to show as 4:01.00.
    const QString unmatched = g1("  1500", "  241.00", "Nobody");
    const QString records = write("records.tcl", {header, dash, line(QStringLiteral("G2Northside")), unmatched});
    QString broken = dash;
    // Changed after the line was finished, so its check characters no longer fit. The column is a
    // blank behind the holder's name.
    broken[60] = u'Z';
    const QString damaged = write("damaged.tcl", {header, dash, broken});
    QString entries = interchange::InterchangeHeaderStart(interchange::filetype::ClubEntries);
    interchange::FinishInterchangeHeader(entries, QStringLiteral("Velmora TC"), QStringLiteral("1.0"), QDateTime::currentDateTime());
    const QString notRecords = write("entries.tcl", {entries, dash});
    const QString empty = write("empty.tcl", {header});

    auto screen = showScreen();
    QStringList chosen;
    // Hands out the queued paths one by one, then an empty name, which counts as cancelled. That
    // ends the loop when a wrong file brings the chooser back.
    screen->ChooseImportFile = [&chosen] { return chosen.isEmpty() ? QString() : chosen.takeFirst(); };
    auto* help = screen->findChild<QLabel*>(QStringLiteral("pnlBottom"));
    const QString helpText = help->text();

    // Guards: multi-user, not the administrator.
    const QString refused = QStringLiteral("Importing can only be performed when database is in Single-User mode and \r"
                                           "when Database User is logged-on as Admin.");
    // The two guards are tried one at a time: first multi-user mode as administrator, then
    // single-user mode as another user class.
    session.setMultiUserMode(true);
    prompt().clear();
    click(screen.get(), "cmdImport");
    session.setMultiUserMode(false);
    session.setUserClass(database::UserClass::Run);
    click(screen.get(), "cmdImport");
    session.setUserClass(database::UserClass::Admin);
    EXPECT_EQ(prompt().texts(), (QStringList{refused, refused}));

    // Not a records file: told, and the dialog again (cancelled); a damaged line stops.
    chosen = QStringList{notRecords};
    prompt().clear();
    click(screen.get(), "cmdImport");
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Not a Records file !"))) << prompt().lastText().toStdString();
    // The file's content is shown and confirmed before the integrity check, so this dialog has to
    // be answered even for a damaged file.
    script.expect(QStringLiteral("frmCLDisplay"), [](QWidget* dialog) { click(dialog, "cmdOk"); });
    chosen = QStringList{damaged};
    click(screen.get(), "cmdImport");
    EXPECT_EQ(prompt().lastText(), QStringLiteral("File fails integrity check in line 3"));
    // The panel carries the progress during the import. After a failed check it must show the help
    // text again, not the last progress.
    EXPECT_EQ(help->text(), helpText);
    EXPECT_FALSE(help->font().bold());

    // Nothing after the header.
    script.expect(QStringLiteral("frmCLDisplay"), [](QWidget* dialog) { click(dialog, "cmdOk"); });
    // A header alone passes the check, so both dialogs appear before the lack of records is
    // noticed.
    script.expect(QStringLiteral("frmImportQuestions"), [](QWidget* dialog) { click(dialog, "cmdOk"); });
    chosen = QStringList{empty};
    click(screen.get(), "cmdImport");
    EXPECT_EQ(prompt().lastText(), QStringLiteral("No records found in file selected !"));
    EXPECT_TRUE(script.done());

    // The import: No leaves the tag alone, Yes imports.
    openReportDatabase();
    // Set before the import, since the exceptions are printed within the same click.
    screen->ImportExceptionsPdfFile = meetPath(QStringLiteral("exceptions.pdf"));
    // No comes first, while the tag is still empty, so a count of 0 proves that declining stores
    // nothing. Yes then imports the same file.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        script.expect(QStringLiteral("frmCLDisplay"), [](QWidget* dialog) { click(dialog, "cmdOk"); });
        script.expect(QStringLiteral("frmImportQuestions"), [](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Import Records");
            click(dialog, "cmdOk");
        });
        chosen = QStringList{records};
        prompt().clear();
        prompt().queueAnswer(answer);
        click(screen.get(), "cmdImport");
        EXPECT_TRUE(script.done());
        ASSERT_FALSE(prompt().texts().isEmpty());
        // The first title is the one inside the file, the second the tag selected on the screen.
        // They may differ: the records go into the selected tag.
        EXPECT_EQ(prompt().texts().first(), QStringLiteral("Title for records in the TCL import file:  State Records\r"
                                                           "Import this record set into the record tag named National"));
        // The local text named records hides the fixture's counting function, hence the explicit
        // this.
        EXPECT_EQ(this->records(), answer == Answer::Yes ? 1 : 0);
    }
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(',').toStdString();
    EXPECT_EQ(prompt().texts().last(), QStringLiteral("There were exceptions during the import.\r"
                                                      "The Exceptions Report will be created now."));
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("TDBGridRecords"));
    // Matched by sex, distance, kind and ages: one of the meet's boys' 100 m.
    QStringList shown;
    // Collects the rows that have a holder, because the match does not say in advance which of the
    // thirty equal events receives the record.
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QString holder = grid->model()->index(r, Col::Holder).data().toString().trimmed();
        if (!holder.isEmpty())
            shown << grid->model()->index(r, Col::Mark).data().toString() + QLatin1Char(' ') + holder + QLatin1Char(' ')
                    + grid->model()->index(r, Col::Team).data().toString().trimmed();
    }
    // The comma in the file's mark became the display's point, the team came from the G2 line, and
    // the record was stored once although thirty events fit.
    EXPECT_EQ(shown, QStringList{QStringLiteral("10.50 Cal Ruiz Northside")});
    EXPECT_TRUE(session.Reload().RunRecordsStale);
    const QString text = pdfText(screen->ImportExceptionsPdfFile);
    EXPECT_TRUE(text.contains(QStringLiteral("Exception Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Record Mark"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("4:01.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Boys 1500 Meter"))) << text.toStdString();
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("Event sex/dist/evt-type/age match not found")))
        << text.toStdString();
    // The panel is restored after a successful import too.
    EXPECT_EQ(help->text(), helpText);
}

// The review dialog: only New rows toggle, ticked New rows are yellow, typing changes nothing,
// the cursor leaves the Incl column after a toggle.
TEST_F(RecordsScreenTest, TheReviewTogglesOnlyNewRows)
{
    // Rows run from 1 to 4, so row r of the array is row r - 1 of the model.
    common::GridArray review(1, 4, 0, ReviewColumn::Last);
    // Odd rows are Old and unticked, even rows New and ticked. (r + 1) / 2 gives 1, 1, 2, 2, so
    // each pair shares an event number.
    for (int r = 1; r <= 4; ++r) {
        review.set(r, ReviewColumn::Kind, r % 2 ? QStringLiteral("Old") : QStringLiteral("New"));
        review.set(r, ReviewColumn::Incl, r % 2 == 0);
        review.set(r, ReviewColumn::Number, QString::number((r + 1) / 2));
    }
    frmRecordsUpdate dialog(prompt());
    // The dialog works on the caller's array through a pointer. It is set before the dialog is
    // shown, and the array has to outlive it.
    dialog.RecArray = &review;
    dialog.GridTitle = QStringLiteral("National Records");
    // Shown without blocking, so the test can act on the dialog directly and needs no script.
    dialog.show();
    auto* grid = dialog.findChild<QTableView*>(QStringLiteral("TDBGridRecords"));
    QAbstractItemModel* model = grid->model();
    QStringList shown;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            shown << model->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, (QStringList{" ", "Incl", "Evt#", "Event Name", "Time", "Year", "Mon", "Day", "Record Holder",
                                  "Relay Names", "Affiliation"}));
    const auto colour = [model](int row) { return model->index(row, 0).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(colour(0), QColor(Qt::white));
    EXPECT_EQ(colour(1), QColor(Qt::yellow));
    grid->setCurrentIndex(model->index(0, ReviewColumn::Incl)); // an Old row
    // The Old row keeps its false value: landing on its tick cell does nothing.
    EXPECT_FALSE(review.boolean(1, ReviewColumn::Incl));
    grid->setCurrentIndex(model->index(1, ReviewColumn::Incl));
    // The first visit to a ticked New row unticks it, in the array itself and not just on the
    // screen.
    EXPECT_FALSE(review.boolean(2, ReviewColumn::Incl));
    EXPECT_EQ(colour(1), QColor(Qt::white));
    // The cursor leaves the tick cell a moment later. Without this wait the next call would set
    // the cell that is already current and toggle nothing.
    QTest::qWait(20);
    EXPECT_EQ(grid->currentIndex().column(), int(ReviewColumn::Number));
    grid->setCurrentIndex(model->index(1, ReviewColumn::Incl));
    EXPECT_TRUE(review.boolean(2, ReviewColumn::Incl));
    EXPECT_EQ(colour(1), QColor(Qt::yellow));
    QTest::qWait(20);
    // The keyboard has to be on the grid for the typed keys to reach it. They must neither change
    // the text nor toggle the tick.
    grid->setFocus();
    QTest::keyClicks(grid, QStringLiteral("x1"));
    EXPECT_EQ(review.text(1, ReviewColumn::Number), "1");
    EXPECT_EQ(model->index(1, ReviewColumn::Incl).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    dialog.cmdOk_Click();
    EXPECT_TRUE(dialog.Accept);
    // The result is the same array that was handed in, not a copy, so the caller finds the user's
    // ticks in its own data.
    EXPECT_EQ(dialog.NewRecArray(), &review);
}

} // namespace
