/*
 * Drives the run screen's heat grid and wind box against a real meet record and checks what is
 * shown, what is stored and what the user is told. A test fills the meet with heatOfTwo(), builds
 * the screen with make(), then acts through the grid's model, through simulated keys or by calling
 * the screen's handlers. Grid cells are addressed by lane number through cell(), and results are
 * read back from the Entry table through entryOf(), so a value that is shown but not stored fails.
 * Messages and questions go to prompt(), which records the texts and hands out answers queued
 * beforehand. The fixture runs each test once per decimal separator, with local() turning typed
 * and expected texts into the matching form.
 */
#include "RunTest.h"

#include "database/session/ProgramSettings.h"
#include "platform/ui/screens/FormRegistry.h"
#include "run/screens/frmRun.h"
#include "run/screens/frmRunLaneSelect.h"
#include "support/WhenModal.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace velmora::run;
using namespace velmora::common::HeatColumn;

namespace velmora::test {
namespace {

// The text is taken by value, so the caller's string stays as it was. With a comma wanted, each
// point is replaced and the rest is kept: "1:5.23" becomes "1:5,23".
QString local(QString text, bool point)
{
    if (!point)
        text.replace('.', ',');
    return text;
}

// The run screen's heat grid as an official types into it, with a decimal point and a comma.
class RunHeatGridTest : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the session it prepares is used on the next lines.
        // The formats are copied, changed and handed back, since changing the local copy alone
        // would not reach the session.
        RunTest::SetUp();
        common::SystemFormats formats = session.services().formats();
        formats.decimalPoint = GetParam();
        session.services().setFormats(formats);
        settings.FinishTimerKind = QStringLiteral("WTCH");
        settings.ScoreboardKind = QStringLiteral("NONE");
        settings.ButtonTimerKind = QStringLiteral("NONE");
        settings.FieldTimerKind = QStringLiteral("NONE");
    }
    void TearDown() override
    {
        // The screen was built on links to the session, settings and forms, so it goes first,
        // while those still exist.
        screen.reset();
        forms.unloadAll();
        RunTest::TearDown();
    }
    frmRun& make()
    {
        // The links stand in for the program around the screen. Two of the callbacks capture the
        // fixture, so they read its fields when they are called: a test may change portOpen or
        // combineAnswer after make() and the screen sees the new value.
        RunScreenLinks links{session, settings, forms, {}, {}};
        links.open = [](const QString&) { return true; };
        links.showHelpPage = [](const QString&) {};
        links.photoFinishPortOpen = [this] { return portOpen; };
        links.combineEvents = [this](CombineChoice& choice) {
            // Keeps the event number the screen offered, then overwrites the whole choice with the
            // prepared answer. An untouched combineAnswer acts as a cancelled dialog.
            shownCombine = choice.initialEventNo;
            choice = combineAnswer;
        };
        screen = std::make_unique<frmRun>(links);
        screen->layOut(10000);
        // Activation is called by hand because make() does not show the window. Tests that need a
        // visible editor or keyboard focus call show() themselves afterwards.
        screen->Form_Activate();
        return *screen;
    }
    // Ames in lane 1 and Best in lane 3 of heat 1 of a four-lane event; lanes 2 and 4 empty.
    void heatOfTwo(const QVariantMap& values = {})
    {
        QVariantMap event{{"Event_stat", "1"}, {"Num_prelanes", 4}};
        // The caller's values are written after the defaults and so win: passing Event_stat "A"
        // replaces "1", while Num_prelanes stays 4.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event[it.key()] = it.value();
        const qint32 ptr = addEvent(event);
        ames = addAthlete("Ames");
        best = addAthlete("Best");
        addRow("Entry", {{"Event_ptr", ptr}, {"Ath_no", ames}, {"Fin_heat", 1}, {"Fin_lane", 1}});
        addRow("Entry", {{"Event_ptr", ptr}, {"Ath_no", best}, {"Fin_heat", 1}, {"Fin_lane", 3}});
    }
    QTableView* grid() const { return screen->findChild<QTableView*>("TDBGridHeat"); }
    // Finds the row whose lane column starts with the wanted number, then shifts from the array's
    // first row to the model's zero-based rows: if the array starts at 1 and lane 3 is in row 3,
    // the model row is 2. The search is made afresh on each call, so it still fits after a reload
    // or a swap. A lane that is not there gives an invalid index, which shown() reads as empty
    // text.
    QModelIndex cell(int lane, int column) const
    {
        const auto& rows = screen->HeatRowsArray();
        for (int r = rows.firstRow(); r <= rows.lastRow(); ++r)
            if (common::leadingNumber(rows.value(r, Lane)) == lane)
                return grid()->model()->index(r - rows.firstRow(), column);
        return {};
    }
    // Writes straight to the model, with no editor and no key presses, and returns whether the
    // model took the value. Points in the text become commas in the comma run.
    bool type(int lane, const QString& text, int column = ResultShown)
    {
        return grid()->model()->setData(cell(lane, column), local(text, GetParam()));
    }
    // An editor counts only if it is visible, which a child widget cannot be before its window is
    // shown; without run.show() this is false even with a cell open.
    bool editing() const
    {
        auto* editor = grid()->viewport()->findChild<QLineEdit*>();
        return editor && editor->isVisible();
    }
    QString shown(int lane, int column = ResultShown) const { return cell(lane, column).data().toString(); }
    // Reads the row from the meet again on each call, so it reflects what has been stored by then.
    // The result is dereferenced at once: the athlete must have an Entry row, and with several the
    // first one is returned.
    db::Row entryOf(qint64 athlete)
    {
        return *meet().selectFirst("SELECT * FROM Entry WHERE Ath_no = ?", {athlete});
    }

    database::ProgramSettingsRecord settings;
    ui::Forms forms;
    // Declared after settings and forms, so it would also be destroyed before them if TearDown()
    // had not already reset it.
    std::unique_ptr<frmRun> screen;
    bool portOpen = false;
    QString shownCombine;
    CombineChoice combineAnswer;
    // Athlete numbers (Ath_no), 0 until heatOfTwo() has run.
    qint64 ames = 0;
    qint64 best = 0;
};

// The name generator ends each test's name in Point or Comma, so a failure tells at once which
// separator it belongs to.
INSTANTIATE_TEST_SUITE_P(Separators, RunHeatGridTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

TEST_P(RunHeatGridTest, ATypedResultIsStoredShownAndPlaced)
{
    heatOfTwo();
    frmRun& run = make();
    // Without the lock the result cells are not editable, so the rest of the test would fail for a
    // reason that has nothing to do with typing.
    ASSERT_TRUE(run.round().lockHeld);
    QAbstractItemModel* model = grid()->model();
    EXPECT_TRUE(model->flags(cell(1, ResultShown)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(cell(2, ResultShown)) & Qt::ItemIsEditable) << "an empty lane";
    EXPECT_FALSE(model->flags(cell(1, Name)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid()->isColumnHidden(ResultShown));
    EXPECT_EQ(model->headerData(ResultShown, Qt::Horizontal).toString(), "Time");

    // Alone with a result, Ames is first in the heat. Best's 10.4 then takes place 1 and pushes
    // Ames to 2, so storing one result must also refresh the other row. A plain 10.5 is shown with
    // two decimals, while 10.4H keeps one and shows its letter in lower case.
    EXPECT_TRUE(type(1, "10.5"));
    EXPECT_EQ(shown(1), local("10.50", GetParam()));
    EXPECT_NEAR(entryOf(ames).toDouble("Fin_Time"), 10.5, 0.001);
    EXPECT_EQ(entryOf(ames).toInt("Fin_heatplace"), 1);
    EXPECT_TRUE(type(3, "10.4H"));
    EXPECT_EQ(shown(3), local("10.4h", GetParam()));
    EXPECT_EQ(entryOf(best).toInt("Fin_place"), 1);
    EXPECT_EQ(entryOf(ames).toInt("Fin_place"), 2);
    EXPECT_EQ(shown(1, PlaceShown).trimmed(), "2");
    // The grid shows DQ, but the status is stored as the single letter Q.
    EXPECT_TRUE(type(1, "DQ"));
    EXPECT_EQ(shown(1), "DQ");
    EXPECT_EQ(entryOf(ames).text("Fin_stat"), "Q");

    // Other cells take nothing.
    EXPECT_FALSE(type(1, "Zed", Name));
    EXPECT_FALSE(type(2, "10.1"));
    // Refusals made directly through the model are silent here; the message about an empty lane
    // belongs to typing at the keyboard, tested further down.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

TEST_P(RunHeatGridTest, ANoteIsTypedInItsColumnOnAnOccupiedLaneOnly)
{
    heatOfTwo();
    frmRun& run = make();
    run.show();
    EXPECT_FALSE(grid()->isColumnHidden(Note));
    EXPECT_EQ(grid()->model()->headerData(Note, Qt::Horizontal).toString(), "Note");
    EXPECT_TRUE(type(1, "Lane violation", Note));
    EXPECT_EQ(shown(1, Note), "Lane violation");
    EXPECT_EQ(entryOf(ames).text("Fin_note"), "Lane violation");
    EXPECT_FALSE(cell(2, Note).flags() & Qt::ItemIsEditable); // an empty lane
    EXPECT_FALSE(type(2, "x", Note));
    // Too long: refused, and the cell opens again with the text.
    prompt().clear();
    // The text has 25 characters against a limit of 20, where "Lane violation" with its 14 was
    // taken.
    EXPECT_FALSE(type(3, "This note is far too long", Note));
    EXPECT_EQ(prompt().lastText(), "A note can hold at most 20 characters.");
    // Lets the screen's pending work run before the reopened editor is looked for.
    QApplication::processEvents();
    EXPECT_TRUE(editing());
    EXPECT_EQ(grid()->currentIndex(), cell(3, Note));
    // Trimmed, so a field holding only blanks counts as no note too.
    EXPECT_EQ(entryOf(best).text("Fin_note").trimmed(), "");
}

TEST_P(RunHeatGridTest, ARefusedResultOpensTheCellAgainWithTheTextSelected)
{
    heatOfTwo();
    frmRun& run = make();
    run.show();
    EXPECT_FALSE(type(1, "1:5.23"));
    EXPECT_TRUE(prompt().lastText().endsWith(" meaning unclear, re-enter, please !")) << prompt().lastText().toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(editing());
    EXPECT_EQ(grid()->currentIndex(), cell(1, ResultShown));
    auto* editor = grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), local("1:5.23", GetParam()));
    EXPECT_EQ(editor->selectedText(), editor->text());
    // Either a null or a zero time counts as no result.
    EXPECT_TRUE(entryOf(ames).isNull("Fin_Time") || entryOf(ames).toDouble("Fin_Time") == 0);

    // Enter on the refused text again: refused once, the cell opens again and the cursor does
    // not go on.
    prompt().clear();
    QTest::keyClick(editor, Qt::Key_Return);
    // Work handled in one pass can queue more for the next, so several passes are run before the
    // cell is judged to have settled.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // Asked for by cell instead of searched for among the viewport's children, where an editor
    // that has closed may remain until its deletion is handled.
    QWidget* reopened = grid()->indexWidget(cell(1, ResultShown));
    EXPECT_TRUE(reopened && reopened->isVisible());
    EXPECT_EQ(grid()->currentIndex(), cell(1, ResultShown));
    // The prompt was cleared before Enter, so exactly one text means that one key press did not
    // run the check twice.
    EXPECT_EQ(prompt().texts().size(), 1) << prompt().texts().join('|').toStdString();
}

TEST_P(RunHeatGridTest, TabOnARefusedResultKeepsItsCellOpenAtOnceAndOnAStoredOneGoesOn)
{
    heatOfTwo();
    frmRun& run = make();
    run.show();
    grid()->setFocus();
    grid()->setCurrentIndex(cell(1, ResultShown));
    // That first key is not lost: the editor opens holding 1, and the keys that follow complete it
    // to 1:5.23, or 1:5,23 in the comma run.
    QTest::keyClick(grid(), '1'); // the cell opens on the first key
    auto* editor = qobject_cast<QLineEdit*>(grid()->indexWidget(cell(1, ResultShown)));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, local(":5.23", GetParam()));
    QTest::keyClick(editor, Qt::Key_Tab);
    // Before the program runs again: the refused text is open in its own cell.
    auto* reopened = qobject_cast<QLineEdit*>(grid()->indexWidget(cell(1, ResultShown)));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->text(), local("1:5.23", GetParam()));
    EXPECT_EQ(grid()->currentIndex(), cell(1, ResultShown));
    EXPECT_EQ(prompt().texts().size(), 1) << prompt().texts().join('|').toStdString();

    // No clearing is needed first: the refused text is replaced by what is typed, and the stored
    // 10.5 proves that nothing of it was left in front.
    QTest::keyClicks(reopened, local("10.5", GetParam()));
    QTest::keyClick(reopened, Qt::Key_Tab);
    EXPECT_NEAR(entryOf(ames).toDouble("Fin_Time"), 10.5, 0.001);
    EXPECT_EQ(grid()->currentIndex().row(), cell(1, ResultShown).row());
    // Only the direction is fixed: the cursor stays in the row and moves to some later column,
    // whichever one takes it.
    EXPECT_GT(grid()->currentIndex().column(), int(ResultShown));
    EXPECT_EQ(grid()->indexWidget(cell(1, ResultShown)), nullptr);
}

TEST_P(RunHeatGridTest, CloseEndsAnOpenEditWithoutItsCheck)
{
    heatOfTwo();
    frmRun& run = make();
    run.show();
    // While this flag is set the model refuses even a good result. It is taken back before the
    // second half, so there the Close action has to end the edit without help from the test.
    run.ClosingEdit = true;
    EXPECT_FALSE(type(1, "10.5"));
    run.ClosingEdit = false;

    grid()->setCurrentIndex(cell(1, ResultShown));
    grid()->edit(cell(1, ResultShown));
    auto* editor = grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("X");
    screen->findChild<QAction*>("mnuRunClose")->trigger();
    QApplication::processEvents();
    // Covers both halves: neither the write refused under the flag nor the text left in the open
    // editor may bring up a message.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(entryOf(ames).toDouble("Fin_Time"), 0);
    EXPECT_FALSE(editing());
}

TEST_P(RunHeatGridTest, TheHeatWindIsTypedIntoTheWindBox)
{
    // Set before make(), so the meet already records wind when the screen opens.
    setMeet({{"record_windreadings", true}});
    heatOfTwo();
    frmRun& run = make();
    run.show();
    auto* wind = run.findChild<QLineEdit*>("txtWind");
    run.Form_KeyDown(87, 2); // Ctrl-W
    EXPECT_EQ(run.focusWidget(), wind);
    // Typed and ended with Enter, as on the keyboard.
    QTest::keyClicks(wind, local("1.25", GetParam()));
    QTest::keyClick(wind, Qt::Key_Return);
    EXPECT_EQ(wind->text(), "1.3");
    EXPECT_EQ(meet().selectFirst("SELECT wind_reading FROM Windreading WHERE Heat_no = 1")->text("wind_reading").trimmed(), "1.3");
    wind->selectAll();
    // 12.5 lies beyond the 9.9 limit. The refusal must leave the 1.3 stored earlier in place,
    // which the last check confirms.
    QTest::keyClicks(wind, "12.5");
    QTest::keyClick(wind, Qt::Key_Return);
    EXPECT_EQ(prompt().lastText(), "Invalid entry for wind reading. Examples: 0.3, -1.1. Maximum is 9.9 or -9.9");
    EXPECT_EQ(meet().selectFirst("SELECT wind_reading FROM Windreading WHERE Heat_no = 1")->text("wind_reading").trimmed(), "1.3");
}

// The screen's Ctrl keys leave a text box the keys that edit it, and never lose what was typed.
TEST_P(RunHeatGridTest, TheWindBoxKeepsItsEditingKeysAndItsTypedReading)
{
    setMeet({{"record_windreadings", true}});
    heatOfTwo();
    frmRun& run = make();
    run.show();
    auto* wind = run.findChild<QLineEdit*>("txtWind");
    run.Form_KeyDown(87, 2); // Ctrl-W
    ASSERT_EQ(run.focusWidget(), wind);
    QTest::keyClicks(wind, local("1.1", GetParam()));
    // Ctrl+A is also one of the screen's own keys, for award labels. With the cursor in the box,
    // the box must get it: the text is selected, no prompt appears and no Windreading row has been
    // written yet.
    QTest::keyClick(wind, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(wind->selectedText(), local("1.1", GetParam())) << "Ctrl+A selects the box's text";
    EXPECT_TRUE(prompt().texts().isEmpty()) << "no award labels: " << prompt().texts().join('|').toStdString();
    EXPECT_FALSE(meet().selectFirst("SELECT wind_reading FROM Windreading"));

    // Another of the screen's keys stores the typed reading before it acts.
    QTest::keyClick(wind, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(meet().selectFirst("SELECT wind_reading FROM Windreading WHERE Heat_no = 1")->text("wind_reading").trimmed(), "1.1");

    // A refused reading stays in the box, selected for correcting, and the key waits.
    wind->setFocus();
    wind->selectAll();
    QTest::keyClicks(wind, "12.5");
    QTest::keyClick(wind, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(prompt().lastText(), "Invalid entry for wind reading. Examples: 0.3, -1.1. Maximum is 9.9 or -9.9");
    EXPECT_EQ(wind->text(), "12.5");
    EXPECT_EQ(wind->selectedText(), "12.5");
    EXPECT_EQ(run.focusWidget(), wind);
    EXPECT_EQ(meet().selectFirst("SELECT wind_reading FROM Windreading WHERE Heat_no = 1")->text("wind_reading").trimmed(), "1.1");
}

TEST_P(RunHeatGridTest, AttemptWindsAndTheNextEmptyResultOfALongJump)
{
    setMeet({{"record_windreadings", true}});
    // These values turn the default event into a long jump, whose result column is headed Mark and
    // whose wind belongs to each athlete's row instead of the heat.
    heatOfTwo({{"Event_stroke", "M"}, {"Trk_Field", "F"}, {"Event_dist", 0.0}});
    frmRun& run = make();
    EXPECT_FALSE(grid()->isColumnHidden(Wind));
    EXPECT_EQ(grid()->model()->headerData(ResultShown, Qt::Horizontal).toString(), "Mark");
    EXPECT_TRUE(type(1, "7.5"));
    EXPECT_TRUE(type(1, "1.1", Wind));
    EXPECT_EQ(entryOf(ames).text("Fin_wind"), "1.1");
    // Feet and inches are converted to metres: 20 feet 5 inches is 245 inches, times 0.0254 gives
    // 6.223, kept as 6.22. The tolerance of 0.001 is tight enough to reject the unrounded 6.223.
    EXPECT_TRUE(type(3, "20-5"));
    EXPECT_NEAR(entryOf(best).toDouble("Fin_Time"), 6.22, 0.001);

    // Ctrl-W moves on to the next row without a result.
    EXPECT_TRUE(type(3, ""));
    EXPECT_EQ(entryOf(best).toDouble("Fin_Time"), 0);
    grid()->setCurrentIndex(cell(1, Name));
    run.Form_KeyDown(87, 2);
    EXPECT_EQ(grid()->currentIndex(), cell(3, ResultShown));
}

TEST_P(RunHeatGridTest, PositioningFollowsItsFlagsAndTheMeetsMode)
{
    heatOfTwo();
    addEvent({{"Event_no", 2}, {"Event_stat", "1"}});
    frmRun& run = make();
    // Each call starts with no current cell and the flag set again, so a valid index can only come
    // from this one positioning. Both are needed because an earlier call would otherwise leave its
    // cell or its used-up flag behind.
    auto settled = [&] {
        grid()->setCurrentIndex({});
        run.PositionOnRowChange = true;
        run.MoveToNextEmptyRow(false);
        return grid()->currentIndex();
    };
    // The first named row, and then its result cell.
    EXPECT_EQ(settled(), cell(1, ResultShown));
    // Positioning uses up its request; another row change has to set the flag again.
    EXPECT_FALSE(run.PositionOnRowChange);
    run.SkipHeatGridPosition = true;
    EXPECT_FALSE(settled().isValid()) << "the one-shot skip";
    EXPECT_FALSE(run.SkipHeatGridPosition);
    // The screen asks through the callback given in make(), so changing the field is enough, with
    // no new screen.
    portOpen = true;
    EXPECT_FALSE(settled().isValid()) << "the photo-finish port is open";
    portOpen = false;
    session.setMultiUserMode(true);
    EXPECT_FALSE(settled().isValid()) << "multi-user";
    // Cleared so that the cell found after F6 was chosen by F6 and not left from before.
    grid()->setCurrentIndex({});
    run.Form_KeyDown(117, 0); // F6 positions all the same
    EXPECT_EQ(grid()->currentIndex(), cell(1, ResultShown));
    session.setMultiUserMode(false);
    // F6 with the cursor on the first competitor's own row still goes on to the result.
    grid()->setCurrentIndex(cell(1, Name));
    run.Form_KeyDown(117, 0);
    EXPECT_EQ(grid()->currentIndex(), cell(1, ResultShown));
}

TEST_P(RunHeatGridTest, ATimeTypedIntoAnEmptyLaneIsRefusedWithWhyOnceItEnds)
{
    heatOfTwo();
    frmRun& run = make();
    run.show();
    grid()->setFocus();
    grid()->setCurrentIndex(cell(2, ResultShown));
    // The keys go to the grid itself because an empty lane opens no editor. The grid still gathers
    // them: 10.9, less its last character, plus 8 makes the 10.8 quoted in the message.
    QTest::keyClicks(grid(), local("10.9", GetParam()));
    QTest::keyClick(grid(), Qt::Key_Backspace);
    QTest::keyClicks(grid(), "8");
    EXPECT_TRUE(prompt().texts().isEmpty()) << "nothing said before the value ends";
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{"Lane 2 is empty: \"" + local("10.8", GetParam()) + "\" was not stored."});
    EXPECT_EQ(grid()->currentIndex(), cell(2, ResultShown));
    EXPECT_FALSE(editing());

    // Esc takes back what was typed, without a word; a key on a name is no value at all.
    prompt().clear();
    QTest::keyClicks(grid(), "11");
    QTest::keyClick(grid(), Qt::Key_Escape);
    // After Esc nothing is pending, so Enter has nothing to report.
    QTest::keyClick(grid(), Qt::Key_Return);
    grid()->setCurrentIndex(cell(1, Name));
    QTest::keyClicks(grid(), "x");
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    // A value ended by moving away says so too, and the lane keeps nothing.
    grid()->setCurrentIndex(cell(4, ResultShown));
    QTest::keyClicks(grid(), "12");
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_EQ(prompt().texts(), QStringList{"Lane 4 is empty: \"12\" was not stored."});
    EXPECT_EQ(shown(4).trimmed(), "");
    // Still just the two entries from heatOfTwo(): refused values must not create a row for an
    // empty lane.
    EXPECT_EQ(meet().selectFirst("SELECT COUNT(*) AS n FROM Entry")->toInt("n"), 2);
}

TEST_P(RunHeatGridTest, AWriteAfterTheLockWentElsewhereStoresNothingAndReloads)
{
    heatOfTwo();
    frmRun& run = make();
    // Changes the lock directly in the meet, as another station would, while the screen still
    // believes it holds it. The good result that follows must therefore be refused on the stored
    // lock, not on what the screen remembers.
    meet().execute("UPDATE Event SET Is_locked = 1, Locked_list = '234', Locked_by = '9Run2  Run3'");
    EXPECT_FALSE(type(1, "10.5"));
    EXPECT_TRUE(prompt().texts().join('|').contains("This event is being run by another user.")) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(entryOf(ames).toDouble("Fin_Time"), 0);
    // The reload is looked for only after pending events have run; then the lock is known to be
    // gone and the cells are closed to typing.
    QApplication::processEvents();
    EXPECT_FALSE(run.round().lockHeld) << "reloaded: the round is shown, not changed";
    EXPECT_FALSE(grid()->model()->flags(cell(1, ResultShown)) & Qt::ItemIsEditable);
}

// Answers the lane dialog with a lane, first trying one outside its range.
void chooseLane(const QString& lane, QStringList* titles = nullptr)
{
    whenModal<frmRunLaneSelect>([lane, titles](frmRunLaneSelect& dialog) {
        if (titles)
            *titles << dialog.windowTitle() << dialog.findChild<QLabel*>("lblLane")->text();
        auto* text = dialog.findChild<QLineEdit*>("txtLane");
        text->setText("99");
        dialog.findChild<QPushButton*>("cmdOk")->click();
        text->setText(lane);
        dialog.findChild<QPushButton*>("cmdOk")->click();
    });
}

TEST_P(RunHeatGridTest, CtrlF7ScratchesFromTheChosenLaneAfterAsking)
{
    heatOfTwo();
    frmRun& run = make();
    QStringList titles;
    chooseLane("3", &titles);
    // The queued No is for the scratch question. The range refusal comes first and is text 0, so
    // the question is text 1.
    prompt().queueAnswer(ui::Answer::No);
    run.Form_KeyDown(118, 2);
    EXPECT_EQ(titles, QStringList({"Scratch From Lane", "&Lane (1 - 4) :"}));
    EXPECT_EQ(prompt().texts().value(0), "Lane number out of range !");
    EXPECT_TRUE(prompt().texts().value(1).startsWith("Scratch Best")) << prompt().texts().value(1).toStdString();
    EXPECT_EQ(entryOf(best).toInt("Fin_lane"), 3) << "No keeps the athlete";

    chooseLane("3");
    prompt().queueAnswer(ui::Answer::Yes);
    run.Form_KeyDown(118, 2);
    // Scratching keeps the Entry row: the lane becomes 0 and the scratch mark is set, while the
    // grid row stays as an empty lane.
    EXPECT_EQ(entryOf(best).toInt("Fin_lane"), 0);
    EXPECT_TRUE(entryOf(best).toBool("Scr_stat"));
    EXPECT_TRUE(shown(3, Name).trimmed().isEmpty()) << "the row is an empty lane";

    // A double-click scratches only from a name cell.
    prompt().clear();
    // The same current cell is double-clicked twice and only this flag differs, so it is the flag,
    // not the cursor, that decides.
    run.NameCellClicked = false;
    grid()->setCurrentIndex(cell(1, Name));
    run.HeatGridDoubleClick();
    EXPECT_TRUE(prompt().texts().isEmpty());
    run.NameCellClicked = true;
    prompt().queueAnswer(ui::Answer::Yes);
    run.HeatGridDoubleClick();
    EXPECT_EQ(entryOf(ames).toInt("Fin_lane"), 0);
}

TEST_P(RunHeatGridTest, CtrlF6OpensTheEmptyLanesNumberForTheAthleteWhoTakesIt)
{
    setMeet({{"use_compnumbers", true}});
    heatOfTwo();
    const qint64 cole = addAthlete("Cole");
    meet().execute("UPDATE Athlete SET Comp_no = 13 WHERE Ath_no = ?", {cole});
    // Cole is entered in the event without heat or lane, which leaves the insertion to fill in
    // both.
    addRow("Entry", {{"Event_ptr", meet().selectFirst("SELECT Event_ptr FROM Event")->toLong("Event_ptr")}, {"Ath_no", cole}});
    frmRun& run = make();
    run.show();
    chooseLane("3");
    run.Form_KeyDown(117, 2);
    EXPECT_FALSE(editing()) << "lane 3 is taken";
    QStringList titles;
    chooseLane("2", &titles);
    run.Form_KeyDown(117, 2);
    EXPECT_EQ(titles.value(0), "Insert Athlete Into Empty Lane");
    ASSERT_TRUE(editing());
    EXPECT_EQ(grid()->currentIndex(), cell(2, CompNo));
    auto* editor = grid()->viewport()->findChild<QLineEdit*>();
    // The text offered is selected as a whole, so typing a number replaces it, trailing blank
    // included.
    EXPECT_EQ(editor->selectedText(), editor->text());
    EXPECT_TRUE(editor->text().endsWith(' '));
    editor->setText("13");
    grid()->setCurrentIndex(cell(1, Name)); // leaving the cell stores it
    QApplication::processEvents();
    EXPECT_EQ(entryOf(cole).toInt("Fin_lane"), 2);
    EXPECT_EQ(entryOf(cole).toInt("Fin_heat"), 1);
    EXPECT_TRUE(shown(2, Name).startsWith("Cole")) << shown(2, Name).toStdString();
}

TEST_P(RunHeatGridTest, ARowDraggedOntoAnotherLaneSwapsOrTakesIt)
{
    heatOfTwo();
    make();
    QAbstractItemModel* model = grid()->model();
    EXPECT_TRUE(model->flags(cell(1, Name)) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(model->flags(cell(2, Name)) & Qt::ItemIsDragEnabled);
    // Row and column of -1 with a valid parent is Qt's way of saying that the drop landed on that
    // cell itself. The caller owns the object mimeData() returns, hence the unique_ptr. Events are
    // run before the lanes are read.
    auto drop = [&](int from, int to) {
        std::unique_ptr<QMimeData> data(model->mimeData({cell(from, Name)}));
        model->dropMimeData(data.get(), Qt::CopyAction, -1, -1, cell(to, Name));
        QApplication::processEvents();
    };
    // Lane 3 is taken, so Ames and Best change places. The next drop moves Ames from 3 to the
    // empty lane 4, and nobody takes over lane 3.
    drop(1, 3);
    EXPECT_EQ(entryOf(ames).toInt("Fin_lane"), 3);
    EXPECT_EQ(entryOf(best).toInt("Fin_lane"), 1);
    drop(3, 4);
    EXPECT_EQ(entryOf(ames).toInt("Fin_lane"), 4);
    EXPECT_TRUE(shown(4, Name).startsWith("Ames"));
    EXPECT_TRUE(shown(3, Name).trimmed().isEmpty());
}

TEST_P(RunHeatGridTest, LanesAreFoundByTheirNumberInAHeatFromLaneTwo)
{
    // A custom order over lanes 2 to 5.
    heatOfTwo({{"Std_lanes", "2"}});
    const qint64 event = meet().selectFirst("SELECT Event_ptr FROM Event")->toLong("Event_ptr");
    // Shifts the entries to fit the custom lanes: Ames from 1 to 2, Best from 3 to 4.
    meet().execute("UPDATE Entry SET Fin_lane = Fin_lane + 1");
    addRow("CustomLanes", {{"event_ptr", event}, {"tot_lanes", 4}, {"order_01", 3}, {"order_02", 4}, {"order_03", 2}, {"order_04", 5}});
    frmRun& run = make();
    // The first row is lane 2 although the custom order starts with 3, so rows follow lane
    // numbers. With rows for lanes 2, 3, 4 and 5, lane 4 is the third row, and using 4 as a row
    // number would hit lane 5.
    ASSERT_EQ(common::leadingNumber(run.HeatRowsArray().value(1, Lane)), 2) << prompt().texts().join('|').toStdString();
    QStringList titles;
    chooseLane("4", &titles);
    prompt().queueAnswer(ui::Answer::Yes);
    run.Form_KeyDown(118, 2);
    EXPECT_EQ(titles.value(1), "&Lane (2 - 5) :");
    EXPECT_TRUE(prompt().texts().join('|').contains("Scratch Best, Pat from lane 4 ?")) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(entryOf(best).toInt("Fin_lane"), 0);
    EXPECT_EQ(entryOf(ames).toInt("Fin_lane"), 2);
}

TEST_P(RunHeatGridTest, CombineJoinsTheSourcesResultsToTheTargetAndScoresIt)
{
    heatOfTwo({{"Event_stat", "A"}});
    meet().execute("UPDATE Entry SET Fin_Time = 10.5");
    const qint64 first = meet().selectFirst("SELECT Event_ptr FROM Event")->toLong("Event_ptr");
    const qint64 second = addEvent({{"Event_no", 2}, {"Event_stat", "A"}});
    const qint64 cole = addAthlete("Cole");
    addRow("Entry", {{"Event_ptr", second}, {"Ath_no", cole}, {"Fin_heat", 1}, {"Fin_lane", 2}, {"Fin_Time", 10.1}});
    frmRun& run = make();
    // Cancelled: nothing changes.
    screen->findChild<QAction*>("mnuCombineResults")->trigger();
    EXPECT_EQ(shownCombine, "1");
    EXPECT_EQ(entryOf(cole).toLong("Event_ptr"), second);
    // Moves the results of the second event into the first. Until now the answer was empty, which
    // left Cole where he was.
    combineAnswer = {QString(), true, 0, second, first};
    screen->findChild<QAction*>("mnuCombineResults")->trigger();
    EXPECT_EQ(entryOf(cole).toLong("Event_ptr"), first);
    // The target already has a heat 1, so Cole's heat joins it as heat 2. His 10.1 beats the 10.5
    // given to both others, so place 1 shows that the joined round was scored again.
    EXPECT_EQ(entryOf(cole).toInt("Fin_heat"), 2);
    EXPECT_EQ(entryOf(cole).toInt("Fin_place"), 1);
    EXPECT_EQ(run.round().eventPtr, first) << "the target's round is open and was scored";
}

} // namespace
} // namespace velmora::test
