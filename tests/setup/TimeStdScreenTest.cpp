/*
 * Drives the time standards form with keys and clicks and checks the result in the grid, the
 * session and the database. SetUp writes two events and two tags, then hands the meet file over to
 * a MeetSession, and TearDown hands it back. The first test types marks cell by cell and follows
 * the cursor; the second works through the tag flags, options, buttons, tag dialog and report.
 * Messages are checked through prompt(), and the modal dialog is worked by the script.
 */
#include "ModalScript.h"
#include "SetupTest.h"

#include "database/MeetSession.h"
#include "platform/ui/screens/FormRegistry.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "setup/TimeStandards.h"
#include "setup/screens/frmTimeStd.h"
#include "support/PdfText.h"

#include <QDir>
#include <QRadioButton>
#include <QTableView>

using namespace velmora;
using namespace velmora::setup;
using namespace velmora::test;
using ui::Answer;

namespace {

namespace Col = StandardColumn;
namespace Tag = TagColumn;

class TimeStdScreenTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        addEvent({{"Event_no", 1}});
        addEvent({{"Event_no", 2}, {"Event_dist", 200.0f}});
        addRow(QStringLiteral("TagNames"), {{"tag_name", "Q"}, {"for_timestd", true}, {"for_entryqual", true}});
        addRow(QStringLiteral("TagNames"), {{"tag_name", "A"}, {"for_timestd", true}, {"for_entryqual", false}});
        // The file is opened in exclusive mode next, so the fixture's own connection has to be
        // closed first. From here on the tests reach the data through db().
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        session.setMeetDatabasePath(meetFile());
        // With true, the first option button is expected to be checked when the form opens.
        session.MeetSettings().entryqual_faster = true;
        // One row with nothing in it: these events need no division abbreviation.
        session.DivisionCache().redim(1, 1, 0, 9);
    }
    void TearDown() override
    {
        // The forms go before the database they work on is closed. The meet is then opened again,
        // because the base TearDown expects meet() as SetUp found it.
        forms.unloadAll();
        session.MeetDatabase().close();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    db::Database& db() { return session.MeetDatabase(); }
    // The query has to name its column x and must find a row, as the result is dereferenced
    // without a check.
    bool flag(const QString& sql) { return db().selectFirst(sql)->toBool(QStringLiteral("x")); }
    QString stored(const QString& sql)
    {
        const auto row = db().selectFirst(sql);
        // A missing row gives "(none)", which differs from a stored empty text.
        return row ? row->value(0).toString() : QStringLiteral("(none)");
    }
    // The open editor (a closed one may wait for its deletion).
    static QLineEdit* editor(QTableView* grid)
    {
        // Visible boxes only, so that an editor that was just closed is not taken for the open
        // one.
        for (QLineEdit* box : grid->viewport()->findChildren<QLineEdit*>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }

    // Declared before forms, so it is destroyed after them.
    database::MeetSession session{prompt()};
    ui::Forms forms;
    bool enterMovesField = false;
    // Still empty when the form is constructed; the second test fills it just before the report.
    reports::ReportPrintContext printing;
    ModalScript script;
};

TEST_F(TimeStdScreenTest, StandardsAreTypedCellByCellAndEnterMovesOn)
{
    frmTimeStd screen(session, forms, enterMovesField, printing);
    screen.show();
    // Keyboard focus needs an active window; without it the cell editors might not get the keys.
    QApplication::setActiveWindow(&screen);
    script.setBase(&screen);
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridStds"));
    ASSERT_NE(grid, nullptr);
    // Tags in tag order, one column each; the event columns but number and name hidden.
    EXPECT_EQ(grid->model()->headerData(Col::FirstTag, Qt::Horizontal).toString(), "A");
    EXPECT_EQ(grid->model()->headerData(Col::FirstTag + 1, Qt::Horizontal).toString(), "Q");
    EXPECT_TRUE(grid->isColumnHidden(Col::EventPtr));
    EXPECT_FALSE(grid->isColumnHidden(Col::Title));
    EXPECT_TRUE(session.Reload().ScoringTagsChanged && session.Reload().QualMarksStale && session.Reload().SummaryStdsStale);

    // The first tag cell opens with one blank after its text, all selected.
    grid->setFocus();
    // Model rows count from 0, so this is row 1 of the standards grid, while the column numbers
    // are the same in both. Making the cell current is enough to open its editor.
    grid->setCurrentIndex(grid->model()->index(0, Col::FirstTag));
    QLineEdit* box = editor(grid);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), " ");
    // The blank is selected, so typing replaces it and the mark is stored without it.
    QTest::keyClicks(box, QStringLiteral("12.5"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(stored(QStringLiteral("SELECT tag_time FROM TimeStd")).toDouble(), 12.5);
    EXPECT_EQ(grid->currentIndex().column(), Col::FirstTag + 1); // forward
    // A mark the parse refuses: its message, nothing stored, the cell opens again with the text.
    box = editor(grid);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("xyz"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(prompt().shown().size(), 1);
    // Gives the event loop time to close the old editor and open the cell again.
    QTest::qWait(20);
    EXPECT_EQ(grid->currentIndex().column(), Col::FirstTag + 1);
    box = editor(grid);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "xyz ");
    // Enter in the last column of the first row goes to the first tag column of the next row.
    QTest::keyClicks(box, QStringLiteral("13"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), Col::FirstTag);
    // Up goes back to the row above.
    box = editor(grid);
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // 12.5 and 13 are the only marks stored. Leaving the untouched cell in the second row wrote
    // nothing.
    EXPECT_EQ(db().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM TimeStd"))->toInt("n"), 2);
    // Nothing typed in the event name.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, Col::Title)) & Qt::ItemIsEditable);
}

TEST_F(TimeStdScreenTest, TagFlagsOptionsButtonsAndTheReport)
{
    frmTimeStd screen(session, forms, enterMovesField, printing);
    screen.show();
    QApplication::setActiveWindow(&screen);
    script.setBase(&screen);
    auto* tags = screen.findChild<QTableView*>(QStringLiteral("TDBGridTags"));
    ASSERT_NE(tags, nullptr);
    auto* better = screen.findChild<QRadioButton*>(QStringLiteral("OptEntry_0"));
    auto* worse = screen.findChild<QRadioButton*>(QStringLiteral("OptEntry_1"));
    EXPECT_TRUE(better->isChecked());
    EXPECT_TRUE(better->isEnabled()); // one tag flagged

    // Ticking A for entry qualification while Q has it: the message, nothing changes.
    tags->setCurrentIndex(tags->model()->index(0, Tag::ForEntryQual));
    EXPECT_EQ(prompt().lastText(), OneEntryQualTagMessage());
    // The cursor goes back to the name, so the flag cell can be made current, and so toggled, once
    // more.
    EXPECT_EQ(tags->currentIndex().column(), Tag::Name);
    EXPECT_EQ(flag(QStringLiteral("SELECT for_entryqual AS x FROM TagNames WHERE tag_name = 'A'")), false);
    // Unticking Q disables the options; A's time standard flag is cleared by the keyboard too.
    tags->setCurrentIndex(tags->model()->index(1, Tag::ForEntryQual));
    EXPECT_EQ(flag(QStringLiteral("SELECT for_entryqual AS x FROM TagNames WHERE tag_name = 'Q'")), false);
    EXPECT_FALSE(better->isEnabled());
    tags->setCurrentIndex(tags->model()->index(0, Tag::ForTimeStd));
    EXPECT_EQ(flag(QStringLiteral("SELECT for_timestd AS x FROM TagNames WHERE tag_name = 'A'")), false);
    // Ticking Q again works because no tag has the flag now, and with one flagged tag the options
    // are enabled again.
    tags->setCurrentIndex(tags->model()->index(1, Tag::ForEntryQual));
    EXPECT_TRUE(worse->isEnabled());
    worse->click();
    // The choice goes to the session at once and also to the Meet table, without a save step.
    EXPECT_FALSE(session.MeetSettings().entryqual_faster);
    EXPECT_EQ(flag(QStringLiteral("SELECT entryqual_faster AS x FROM Meet")), false);

    // Drops the earlier message, so that the list below holds just the two from the buttons.
    prompt().clear();
    click(&screen, "cmdExport");
    click(&screen, "cmdImport");
    EXPECT_EQ(prompt().texts(), (QStringList{"Export of time standards not available.",
                                             "Import of time/mark standards not available."}));

    // Add a tag through the dialog: capitals, blanks refused first.
    script.expect(QStringLiteral("frmTimeStdTag"), [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add Time Std Tag Name");
        type(dialog, "txtTagName", QStringLiteral("  "));
        click(dialog, "cmdOk");
        EXPECT_TRUE(dialog->isVisible());
        type(dialog, "txtTagName", QStringLiteral("ab"));
        click(dialog, "cmdOk");
    });
    click(&screen, "cmdAddTag");
    EXPECT_TRUE(script.done());
    // This is still the message for the blanks, so the second, valid name raised none.
    EXPECT_EQ(prompt().lastText(), "Tag name cannot be blank !");
    EXPECT_EQ(flag(QStringLiteral("SELECT for_timestd AS x FROM TagNames WHERE tag_name = 'AB'")), true);

    // AB sorts ahead of A and Q, so the form's array was read again after the dialog.
    EXPECT_EQ(screen.TagsArray.text(1, Tag::Name), "AB");

    // Delete the current tag (AB, row 1) after Yes.
    tags->setCurrentIndex(tags->model()->index(0, Tag::Name));
    // The answer must be waiting before the click, as the question is asked during it.
    prompt().queueAnswer(Answer::Yes);
    click(&screen, "cmdDeleteTag");
    EXPECT_EQ(prompt().lastText(), "Delete tag AB and all of its time standards ?");
    // Q, A and AB make three; without AB two are left.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM TagNames")).toInt(), 2);

    // The report, into a file, read back.
    QDir(programDir()).mkpath(QStringLiteral("reports"));
    QList<reports::KeywordLabelRow> keywordLabels;
    ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
    db::Database reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    printing.ReportDatabase = &reportDb;
    printing.MeetDatabasePath = meetFile();
    // With a file name set, the report goes into that PDF, which can then be read back.
    screen.ReportPdfFile = meetPath(QStringLiteral("standards.pdf"));
    click(&screen, "cmdCreateReport");
    const QString text = pdfText(screen.ReportPdfFile);
    EXPECT_TRUE(text.contains(QStringLiteral("Time Standards Report"))) << prompt().texts().join('|').toStdString();
    // No standard was stored in this test, so an event is printed even when it has no mark.
    EXPECT_TRUE(text.contains(QStringLiteral("Boys 200 Meter"))) << text.toStdString();
    EXPECT_EQ(screen.findChild<QPushButton*>(QStringLiteral("cmdCreateReport"))->text(), "Create &Report");

    // Alt+C closes.
    QApplication::setActiveWindow(&screen);
    // Sent to the window and not to a widget, so that Alt+C passes through the shortcut handling
    // as a real key press would.
    QTest::keyPress(screen.windowHandle(), Qt::Key_C, Qt::AltModifier);
    QTest::keyRelease(screen.windowHandle(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&screen] { return !screen.isVisible(); }));
    // Lists dialogs that opened without being announced to the script; there must be none in the
    // whole run.
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(' ').toStdString();
}

} // namespace
