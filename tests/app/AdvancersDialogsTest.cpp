// The advancers exports' dialogs as the program makes them: Export Advancers (layouts of the two
// kinds, the event and tag lists, Create Export's checks, the boxes kept between showings, Close)
// and Custom Select Advancers (columns by kind, ticks on the caller's array, OK and Cancel).
#include "../shell/ShellTestSupport.h"

#include "app/ProgramWiring.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "interchange/screens/AdvancersDialogs.h"
#include "interchange/screens/frmExportAdvancerSelect.h"
#include "interchange/screens/frmExportAdvancers.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "shell/screens/frmVelmora.h"
#include "support/NewMeet.h"
#include "support/WhenModal.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using interchange::frmExportAdvancers;
using interchange::frmExportAdvancerSelect;

// Looks through all descendants of the dialog for one that matches both the type T and the object
// name. A failed lookup records a test failure and yields null without ending the test, so callers
// that use the result directly rely on the name being right.
template <class T>
T* child(QWidget& dialog, const QString& name)
{
    T* found = dialog.findChild<T*>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
}

// Looks the widget up as QAbstractButton, so one helper serves push buttons and check boxes alike.
// QAbstractButton::click() does nothing on a disabled button.
void click(QWidget& dialog, const QString& name)
{
    if (auto* button = child<QAbstractButton>(dialog, name))
        button->click();
}

bool shown(QWidget& dialog, const QString& name)
{
    QWidget* w = child<QWidget>(dialog, name);
    // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also depend
    // on its parents being on screen.
    return w && !w->isHidden();
}

void clickCell(QTableView* grid, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the view itself. Row and column are zero-based model indexes, while the arrays behind the
    // grids count their rows from 1.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->visualRect(grid->model()->index(row, column)).center());
}

// The ticks of a grid's rows, "x" ticked, "-" not; the tick column is the view's `column`.
QString ticks(QTableView* grid, int column = 0)
{
    QString t;
    // A cell with no check state returns an invalid variant, which toInt() turns into 0, the value
    // of Qt::Unchecked. Such a row therefore reads as "-".
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        t += grid->model()->index(r, column).data(Qt::CheckStateRole).toInt() == Qt::Checked ? u'x' : u'-';
    return t;
}

QStringList column(QTableView* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}

// Counts the model's columns, not the view's, so a column that is merely hidden in the view would
// still be listed.
QStringList headings(QTableView* grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

// A cell that supplies no colour gives an invalid QColor, which differs from White. A comparison
// with White therefore also checks that the model names the colour itself.
QColor background(QTableView* grid, int row, int column)
{
    return grid->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
}

// Keyboard focus takes effect only in the active window, hence the activation first. The button's
// click may still be pending when this returns, so callers run settle() before they look at the
// dialog.
void pressAltC(QWidget& dialog, QWidget* focus)
{
    QApplication::setActiveWindow(&dialog);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_C, Qt::AltModifier);
}

// An access key presses its button a moment later, as a click seen on the screen.
void settle(QWidget& dialog)
{
    // Waits at most 300 times 10 ms, about three seconds, and stops as soon as the dialog is gone.
    // Running out of time is no failure here; the caller's own visibility check reports it.
    for (int i = 0; i < 300 && dialog.isVisible(); ++i)
        QTest::qWait(10);
}

// The grids' colours as the tests expect them: Yellow for a ticked row, Silver for the status cell
// of a done or scored event, Cyan for that of a seeded one, White for the rest. The tick wins over
// the status colour.
const QColor Yellow(255, 255, 0), White(255, 255, 255), Silver(192, 192, 192), Cyan(0, 255, 255);

// A meet with five track events (1 done, 2 seeded, 3 a two-round event at its unseeded final,
// 4 a relay done, 5 unseeded), a cross-country race done and two standard tags.
class AdvancersDialogsTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the lines below already use its context and
        // window.
        ShellTest::SetUp();
        app::wireProgram(*context);
        window->Form_Activate();
        // Both commands get handlers that do nothing, and they are registered before the meet is
        // created, so that running either by name from then on has no effect.
        context->commands().registerCommand(u"frmMeetDesc"_s, [] {});
        context->commands().registerCommand(u"frmMeetDesc2"_s, [] {});
        createMeet(u"Spring.mdb"_s);
        db::Database& meet = session().MeetDatabase();
        // The tests compare whole lists by row and number, so the table must hold just the events
        // inserted below.
        meet.execute(u"DELETE FROM Event"_s);
        // Inserts an individual, single-round event over 100, with `more` replacing or adding
        // fields. Fields named in neither place are left out of the insert, Event_Type among them.
        const auto event = [&meet](int no, const char* status, QVariantMap more = {}) {
            QVariantMap values{{"Event_no", no},      {"Ind_rel", "I"},       {"Event_gender", "M"},
                               {"Event_sex", "M"},    {"Event_stroke", "A"},  {"Event_dist", 100.0},
                               {"Low_age", 0},        {"High_Age", 109},      {"Trk_Field", "T"},
                               {"Seed_Meas", "M"},    {"Res_Meas", "M"},      {"Event_rounds", 1},
                               {"Event_stat", status}, {"Num_prelanes", 8},   {"Std_lanes", "1"}};
            // QVariantMap::insert() with a map overwrites the keys both maps have. For event 3
            // this turns Event_dist from 100 into 400 and Event_rounds from 1 into 2.
            values.insert(more);
            return addMeetRow(meet, u"Event"_s, values);
        };
        event(1, "A");
        event(2, "1", {{"Event_dist", 200.0}});
        // Same status "A" as event 1, but with two rounds. The layout test expects "Done" for
        // event 1 and "Un-Seeded" for this one, so the status shown depends on the rounds as well
        // as on Event_stat.
        event(3, "A", {{"Event_dist", 400.0}, {"Event_rounds", 2}});
        event(4, "S", {{"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
        event(5, "U", {{"Event_dist", 800.0}});
        // Event_Type "C" moves this event to the cross-country list, where it is the single row.
        // It also survives the empty-list test, which deletes the events whose Event_Type is NULL.
        event(6, "A", {{"Event_dist", 5000.0}, {"Event_Type", "C"}});
        // The keys of the new rows are kept because TagPtr holds the key of the ticked tag, not
        // its row in the grid.
        state = addMeetRow(meet, u"TagNames"_s, {{"tag_name", "10St"}});
        sectional = addMeetRow(meet, u"TagNames"_s, {{"tag_name", "9Sec"}});
        // One object serves all showings within a test. The boxes that carry over from one showing
        // to the next depend on that, so making a new one per showing would break those checks.
        dialogs = interchange::ProgramAdvancersDialogs(context->program());
        // Drops any messages from the setup, so that shown().front() and lastText() speak of the
        // dialogs alone.
        prompt().clear();
    }

    // Shows Export Advancers of the kind; `act` works it while it is up.
    std::optional<interchange::AdvancersOptions> ask(const QString& kind, std::function<void(frmExportAdvancers&)> act)
    {
        bool acted = false;
        // The handler must be in place before askOptions(), which does not return until the modal
        // dialog has closed. It may capture `acted` by reference because the local outlives that
        // call.
        whenModal<frmExportAdvancers>([&acted, act](frmExportAdvancers& dialog) {
            acted = true;
            act(dialog);
            // A test that leaves the dialog open would otherwise block in askOptions() for good.
            // Closing this way yields no answers, so a test that wants some must get Create Export
            // accepted inside `act`.
            if (dialog.isVisible())
                click(dialog, u"cmdClose"_s);
        });
        auto answers = dialogs.askOptions(kind);
        // Without this, a dialog that did not come up would skip the expectations inside `act` and
        // the test would pass unnoticed.
        EXPECT_TRUE(acted);
        return answers;
    }

    // Row keys of the two tags, filled in SetUp. A TagPtr of 0 stands for no tag ticked.
    qint64 state = 0, sectional = 0;
    interchange::AdvancersDialogs dialogs;
};

TEST_F(AdvancersDialogsTest, TrackAndCrossCountryLayouts)
{
    const struct {
        const char* kind;
        QStringList events;
        const char* topLabel;
        const char* customSelect;
        QStringList visible, hidden;
        const char* notesStart;
    } cases[] = {
        {"T",
         {u"1|Done"_s, u"2|Seeded"_s, u"3|Un-Seeded"_s, u"4|Scored"_s, u"5|Un-Seeded"_s},
         "Top How Many from each event advance :",
         "Custom Select Advancers :",
         {u"vsTimeStdTags"_s, u"lblTopMany_1"_s, u"txtTopMany_1"_s, u"chkInclRelayNames"_s, u"chkUseBestMark"_s,
          u"chkAdvanceAll"_s, u"chkIncludeAddresses"_s, u"chkCustomSelect"_s},
         {u"chkCustomSelectCCAth"_s, u"chkSelectEntireRoster"_s},
         "  - Select the events to be advanced.  Enter Top How Many to advance from each event and/or, if there"},
        {"C",
         {u"6|Done"_s},
         "Top How Many runners from each event advance :",
         "Custom Select Advancing Teams :",
         {u"chkCustomSelectCCAth"_s, u"chkSelectEntireRoster"_s, u"chkIncludeAddresses"_s, u"chkCustomSelect"_s},
         {u"vsTimeStdTags"_s, u"lblTopMany_1"_s, u"txtTopMany_1"_s, u"chkInclRelayNames"_s, u"chkUseBestMark"_s,
          u"chkAdvanceAll"_s},
         "  - Select the events to be advanced.  Enter Top How Runners from each event advance."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ask(QString::fromLatin1(c.kind), [&c](frmExportAdvancers& dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"Export Advancers"_s);
            auto* grid = child<QTableView>(dialog, u"TDBGridEvt"_s);
            EXPECT_EQ(headings(grid), (QStringList{u" "_s, u"Evt #"_s, u"Status"_s, u"Event Name"_s}));
            QStringList rows;
            // Joins number and status into one text per row, such as "4|Scored", so that one
            // comparison covers the order of the events, their choice by kind and their status.
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                rows << column(grid, 1).at(r) + u'|' + column(grid, 2).at(r);
            EXPECT_EQ(rows, c.events);
            EXPECT_EQ(ticks(grid), QString(c.events.size(), u'-'));
            EXPECT_EQ(child<QLabel>(dialog, u"lblTopMany_0"_s)->text(), QString::fromLatin1(c.topLabel));
            EXPECT_EQ(child<QCheckBox>(dialog, u"chkCustomSelect"_s)->text(), QString::fromLatin1(c.customSelect));
            EXPECT_EQ(child<QLineEdit>(dialog, u"txtTopMany_0"_s)->text(), u"1"_s);
            for (const QString& name : c.visible)
                EXPECT_TRUE(shown(dialog, name)) << name.toStdString();
            // The lookup inside shown() expects the widget to exist, so these boxes must be
            // present but hidden. A layout that did not create them at all would fail here.
            for (const QString& name : c.hidden)
                EXPECT_FALSE(shown(dialog, name)) << name.toStdString();
            EXPECT_TRUE(child<QLabel>(dialog, u"pnlBottom"_s)->text().startsWith(QString::fromLatin1(c.notesStart)));
        });
    }
}

TEST_F(AdvancersDialogsTest, TicksColoursAndKeysOfTheEventList)
{
    ask(u"T"_s, [](frmExportAdvancers& dialog) {
        auto* grid = child<QTableView>(dialog, u"TDBGridEvt"_s);
        // The two cells lie in different columns, because a click anywhere in the row is meant to
        // tick it. Row 0 is clicked twice and ends unticked, leaving row 2 as the one tick.
        clickCell(grid, 2, 3);
        clickCell(grid, 0, 1);
        clickCell(grid, 0, 1);
        EXPECT_EQ(ticks(grid), u"--x--"_s) << "a click ticks, a second one unticks";
        // Row 2 is the topmost tick, so Shift on row 4 fills rows 2 to 4. The next Shift click, on
        // row 0 above them, fills upwards until all five are ticked.
        clickCell(grid, 4, 1, Qt::ShiftModifier);
        EXPECT_EQ(ticks(grid), u"--xxx"_s) << "Shift ticks from the topmost ticked row";
        clickCell(grid, 0, 1, Qt::ShiftModifier);
        EXPECT_EQ(ticks(grid), u"xxxxx"_s) << "and up to the lowest one";
        click(dialog, u"cmdDeSelectAll"_s);
        EXPECT_EQ(ticks(grid), u"-----"_s);
        // Row 1 is the seeded event: its status cell turns from Cyan to Yellow when ticked, and
        // the second click further down must bring Cyan back.
        clickCell(grid, 1, 1);
        EXPECT_EQ(background(grid, 1, 0), Yellow);
        EXPECT_EQ(background(grid, 1, 2), Yellow) << "the status of a ticked row too";
        EXPECT_EQ(background(grid, 0, 2), Silver) << "done";
        EXPECT_EQ(background(grid, 3, 2), Silver) << "scored";
        EXPECT_EQ(background(grid, 2, 2), White) << "not seeded";
        EXPECT_EQ(background(grid, 0, 3), White);
        clickCell(grid, 1, 1);
        EXPECT_EQ(background(grid, 1, 2), Cyan) << "seeded";

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End);
        EXPECT_EQ(grid->currentIndex().row(), 4);
        QTest::keyClick(grid, Qt::Key_Home);
        EXPECT_EQ(grid->currentIndex().row(), 0);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(ticks(grid), u"-----"_s) << "keys tick nothing";
        auto* topMany = child<QLineEdit>(dialog, u"txtTopMany_0"_s);
        topMany->setFocus();
        // The key goes to the dialog while the focus is in a number box, so the dialog itself has
        // to pass it on to the list. With five rows, one page reaches the last row, index 4.
        QTest::keyClick(&dialog, Qt::Key_PageDown);
        EXPECT_EQ(grid->currentIndex().row(), 4) << "Page Down moves the list from anywhere";
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "Escape leaves it open";
        click(dialog, u"cmdSelectAll"_s);
        EXPECT_EQ(ticks(grid), u"xxxxx"_s);
    });
}

TEST_F(AdvancersDialogsTest, OneStandardTagTickedByClickOrArrowKey)
{
    ask(u"T"_s, [this](frmExportAdvancers& dialog) {
        auto* tags = child<QTableView>(dialog, u"TDBGridTags"_s);
        EXPECT_EQ(headings(tags), (QStringList{u"Tag"_s, u"Time Stds"_s}));
        EXPECT_EQ(column(tags, 0), (QStringList{u"10St"_s, u"9Sec"_s}));
        clickCell(tags, 1, 1);
        EXPECT_EQ(ticks(tags, 1), u"-x"_s);
        EXPECT_EQ(dialog.TagPtr, sectional);
        // The current cell must leave the tick column after a click. Otherwise the Right key could
        // not move into that column again, which is what ticks by keyboard at the end of this
        // test.
        EXPECT_EQ(tags->currentIndex().column(), 0) << "back in the name column";
        clickCell(tags, 0, 1);
        EXPECT_EQ(ticks(tags, 1), u"x-"_s) << "a second tag unticks the first";
        EXPECT_EQ(dialog.TagPtr, state);
        clickCell(tags, 0, 1);
        EXPECT_EQ(ticks(tags, 1), u"--"_s);
        EXPECT_EQ(dialog.TagPtr, 0);
        clickCell(tags, 1, 0);
        EXPECT_EQ(ticks(tags, 1), u"--"_s) << "a click on the name ticks nothing";
        tags->setFocus();
        // The click on the name left row 1, column 0 current, so Right enters the tick column of
        // row 1 and ticks "9Sec".
        QTest::keyClick(tags, Qt::Key_Right);
        EXPECT_EQ(ticks(tags, 1), u"-x"_s) << "moving into the tick column by key ticks";
        EXPECT_EQ(dialog.TagPtr, sectional);
    });
}

TEST_F(AdvancersDialogsTest, CreateExportChecksThenAnswers)
{
    auto& shownTexts = prompt();
    const auto answers = ask(u"T"_s, [&shownTexts](frmExportAdvancers& dialog) {
        auto* grid = child<QTableView>(dialog, u"TDBGridEvt"_s);
        auto* tags = child<QTableView>(dialog, u"TDBGridTags"_s);
        // Nothing is ticked and the number boxes are untouched, so the check on the events is the
        // one that answers.
        click(dialog, u"cmdCreateExport"_s);
        EXPECT_EQ(shownTexts.lastText(), u"None of the events selected have the finals completed or scored !"_s);
        EXPECT_TRUE(dialog.isVisible());
        // Still no event is ticked, yet the complaint is now about the numbers, 5 being more than
        // 3. This pins the order of the checks: the limits first, then the tag, then the events.
        child<QLineEdit>(dialog, u"txtTopMany_0"_s)->setText(u"5"_s);
        child<QLineEdit>(dialog, u"txtTopMany_1"_s)->setText(u"3"_s);
        click(dialog, u"cmdCreateExport"_s);
        EXPECT_EQ(shownTexts.lastText(), u"Top How Many cannot exceed Max Qualifiers !"_s);
        // 8 is not below 5, so the limit passes and the next check asks for the tag.
        child<QLineEdit>(dialog, u"txtTopMany_1"_s)->setText(u"8"_s);
        click(dialog, u"cmdCreateExport"_s);
        EXPECT_EQ(shownTexts.lastText(), u"To use the Max Qualifiers, you must select one Time Standard !"_s);
        clickCell(tags, 0, 1);
        // Rows 0, 1 and 3 are events 1 (done), 2 (seeded) and 4 (scored). Event 2 is the one that
        // raises the question about events not completed.
        clickCell(grid, 0, 1);
        clickCell(grid, 1, 1);
        clickCell(grid, 3, 1);
        child<QCheckBox>(dialog, u"chkIncludeAddresses"_s)->setChecked(true);
        // The answer is queued before the click, because the prompt takes it while the click is
        // still being handled.
        shownTexts.queueAnswer(ui::Answer::No);
        click(dialog, u"cmdCreateExport"_s);
        EXPECT_TRUE(shownTexts.lastText().startsWith(u"One or more of the events selected have not been completed !\r"_s));
        EXPECT_TRUE(dialog.isVisible()) << "No stays";
        EXPECT_FALSE(dialog.IncludeAddresses) << "set only when accepted";
        shownTexts.queueAnswer(ui::Answer::Yes);
        click(dialog, u"cmdCreateExport"_s);
        EXPECT_FALSE(dialog.isVisible());
    });
    // An ASSERT and not an EXPECT, since the lines below dereference the optional.
    ASSERT_TRUE(answers);
    EXPECT_EQ(answers->TopMany, 5);
    EXPECT_EQ(answers->MaxQual, 8);
    EXPECT_EQ(answers->TagPtr, state);
    EXPECT_TRUE(answers->IncludeAddresses);
    QStringList ticked;
    // The returned array counts its rows from 1. Column 0 is the tick, column 1 the event number
    // and column 13 a status letter, so event 2 gives "2S", while the scored event 4 gives "4D"
    // just like a done one.
    for (int r = 1; r <= answers->Evt_.lastRow(); ++r)
        if (answers->Evt_.boolean(r, 0))
            ticked << answers->Evt_.text(r, 1) + answers->Evt_.text(r, 13);
    EXPECT_EQ(ticked, (QStringList{u"1D"_s, u"2S"_s, u"4D"_s})) << "the seeded event stays ticked";
    EXPECT_EQ(prompt().shown().front().title, shell::ProgramMessageTitle());
}

TEST_F(AdvancersDialogsTest, BoxesKeptListsAfreshAndCloseAnswersNothing)
{
    // Cross-country, both runner boxes ticked, closed.
    EXPECT_FALSE(ask(u"C"_s, [](frmExportAdvancers& dialog) {
        // Both boxes belong to the cross-country layout. They are ticked here so that the track
        // showing that follows can prove they are kept.
        child<QCheckBox>(dialog, u"chkCustomSelectCCAth"_s)->setChecked(true);
        child<QCheckBox>(dialog, u"chkSelectEntireRoster"_s)->setChecked(true);
        child<QLineEdit>(dialog, u"txtTopMany_0"_s)->setText(u"7"_s);
        clickCell(child<QTableView>(dialog, u"TDBGridEvt"_s), 0, 1);
        click(dialog, u"cmdClose"_s);
    }));
    // The track layout keeps them, hidden, and refuses; the lists come afresh.
    EXPECT_FALSE(ask(u"T"_s, [this](frmExportAdvancers& dialog) {
        auto* grid = child<QTableView>(dialog, u"TDBGridEvt"_s);
        EXPECT_EQ(ticks(grid), u"-----"_s);
        EXPECT_EQ(child<QLineEdit>(dialog, u"txtTopMany_0"_s)->text(), u"7"_s);
        // A done event and a tag are ticked, yet the refusal concerns the two boxes ticked in the
        // cross-country showing. They count although this layout hides them.
        clickCell(grid, 0, 1);
        clickCell(child<QTableView>(dialog, u"TDBGridTags"_s), 1, 1);
        click(dialog, u"cmdCreateExport"_s);
        EXPECT_EQ(prompt().lastText(), u"Cannot select entire roster and custom select athletes !"_s);
        // Advance All and hand selection exclude each other.
        auto* all = child<QCheckBox>(dialog, u"chkAdvanceAll"_s);
        auto* custom = child<QCheckBox>(dialog, u"chkCustomSelect"_s);
        // Whichever box is ticked last wins and clears the other. The sequence ends with hand
        // selection ticked, and the third showing expects to find it so.
        custom->setChecked(true);
        all->setChecked(true);
        EXPECT_FALSE(custom->isChecked());
        custom->setChecked(true);
        EXPECT_FALSE(all->isChecked());
        dialog.close(); // the close box is Close
    }));
    EXPECT_FALSE(ask(u"T"_s, [](frmExportAdvancers& dialog) {
        // The tag ticked in the showing before does not come back and TagPtr starts at 0, while
        // the check box does: ticks in the lists last for one showing, the boxes for longer.
        EXPECT_EQ(ticks(child<QTableView>(dialog, u"TDBGridTags"_s), 1), u"--"_s);
        EXPECT_EQ(dialog.TagPtr, 0);
        EXPECT_TRUE(child<QCheckBox>(dialog, u"chkCustomSelect"_s)->isChecked());
        auto* grid = child<QTableView>(dialog, u"TDBGridEvt"_s);
        pressAltC(dialog, grid);
        settle(dialog);
        EXPECT_FALSE(dialog.isVisible()) << "Alt+C is Close";
    }));
}

TEST_F(AdvancersDialogsTest, AnEmptyListOffersNothingToTick)
{
    // SetUp gives the five track events no Event_Type, so this removes them and leaves the
    // cross-country one, which must not turn up in the track list.
    session().MeetDatabase().execute(u"DELETE FROM Event WHERE Event_Type IS NULL"_s);
    session().MeetDatabase().execute(u"DELETE FROM TagNames"_s);
    ask(u"T"_s, [this](frmExportAdvancers& dialog) {
        auto* grid = child<QTableView>(dialog, u"TDBGridEvt"_s);
        EXPECT_EQ(column(grid, 3), QStringList{u"No events available"_s});
        clickCell(grid, 0, 1);
        click(dialog, u"cmdSelectAll"_s);
        EXPECT_EQ(ticks(grid), u"-"_s) << "the placeholder takes no tick";
        auto* tags = child<QTableView>(dialog, u"TDBGridTags"_s);
        EXPECT_EQ(column(tags, 0), QStringList{u" "_s});
        clickCell(tags, 0, 1);
        EXPECT_EQ(ticks(tags, 1), u"-"_s) << "nor the blank tag";
        // Top How Many is 1 and the maximum 3, so the limit holds and the tag is asked for. The
        // blank row clicked above does not count as one.
        child<QLineEdit>(dialog, u"txtTopMany_1"_s)->setText(u"3"_s);
        click(dialog, u"cmdCreateExport"_s);
        EXPECT_EQ(prompt().lastText(), u"To use the Max Qualifiers, you must select one Time Standard !"_s);
        // An empty Max Qualifiers box drops the demand for a tag, so the check on the events is
        // reached.
        child<QLineEdit>(dialog, u"txtTopMany_1"_s)->clear();
        click(dialog, u"cmdCreateExport"_s);
        EXPECT_EQ(prompt().lastText(), u"None of the events selected have the finals completed or scored !"_s);
        EXPECT_TRUE(dialog.isVisible());
    });
}

TEST_F(AdvancersDialogsTest, NumberBoxesTakeFourDigitsAndEnterMovesOn)
{
    ask(u"T"_s, [](frmExportAdvancers& dialog) {
        auto* top = child<QLineEdit>(dialog, u"txtTopMany_0"_s);
        top->setFocus();
        // With the initial "1" selected, the first digit typed replaces it. Of "1a2.3-45" the
        // letter, the dot and the dash are refused, 1234 fills the box and the 5 no longer fits.
        top->selectAll();
        QTest::keyClicks(top, u"1a2.3-45"_s);
        EXPECT_EQ(top->text(), u"1234"_s);
        QTest::keyClick(top, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Enter is no button press";
        EXPECT_FALSE(top->hasFocus());
    });
}

// Candidates of an event: place, name, team, mark, key and sort key.
common::GridArray candidates(int rows)
{
    // Rows run from 1 and columns from 0 to 7, with the tick in column 0 and column 5 left unset.
    // Row r of the array is therefore row r - 1 of the grid.
    common::GridArray a(1, rows, 0, 7);
    for (int r = 1; r <= rows; ++r) {
        a.set(r, 0, false);
        a.set(r, 1, QString::number(r));
        a.set(r, 2, u"Runner %1, Pat"_s.arg(r));
        a.set(r, 3, u"Hawks"_s);
        a.set(r, 4, u"1:5%1.00"_s.arg(r));
        a.set(r, 6, QString::number(100 + r));
        a.set(r, 7, QString::number(r));
    }
    return a;
}

// Works like ask(), but the ticks come back through `array`, which the caller keeps, and the
// result tells OK (true) from Cancel (false). A dialog that `act` leaves open is cancelled.
bool select(interchange::AdvancersDialogs& dialogs, const interchange::AdvancerSelectRequest& request,
            common::GridArray& array, std::function<void(frmExportAdvancerSelect&, QTableView*)> act)
{
    bool acted = false;
    whenModal<frmExportAdvancerSelect>([&acted, act](frmExportAdvancerSelect& dialog) {
        acted = true;
        act(dialog, child<QTableView>(dialog, u"TDBGridAthTM"_s));
        if (dialog.isVisible())
            click(dialog, u"cmdCancel"_s);
    });
    const bool ok = dialogs.select(request, array);
    EXPECT_TRUE(acted);
    return ok;
}

TEST_F(AdvancersDialogsTest, CustomSelectColumnsByKind)
{
    const struct {
        const char* kind;
        const char* indRel;
        // The relay case also asks for best marks, so it covers two headings at once: "Relay" in
        // place of "Athlete Name" and "Best Mark" in place of "Finals Mark".
        bool bestMark;
        QStringList headings;
        const char* caption;
    } cases[] = {
        {"T", "I", false, {u" "_s, u"Pl"_s, u"Athlete Name"_s, u"Team"_s, u"Finals Mark"_s, u" "_s}, "Custom Select Advancers"},
        {"T", "R", true, {u" "_s, u"Pl"_s, u"Relay"_s, u"Team"_s, u"Best Mark"_s, u" "_s}, "Custom Select Advancers"},
        {"C", "I", false, {u" "_s, u"Abbr"_s, u"Team"_s}, "Custom Select Advancing CC Teams"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + std::string(c.indRel));
        // A new array per case, because the dialog writes its ticks into the one it is given.
        common::GridArray array = candidates(3);
        const bool ok = select(dialogs, {u"12 Boys 1600 Meter Run"_s, QString::fromLatin1(c.kind), QString::fromLatin1(c.indRel), c.bestMark},
                               array, [&c](frmExportAdvancerSelect& dialog, QTableView* grid) {
                                   EXPECT_EQ(dialog.windowTitle(), u"12 Boys 1600 Meter Run"_s);
                                   EXPECT_EQ(headings(grid), c.headings);
                                   EXPECT_EQ(child<QLabel>(dialog, u"lblCaption"_s)->text(), QString::fromLatin1(c.caption));
                                   click(dialog, u"cmdOk"_s);
                               });
        EXPECT_TRUE(ok) << "OK with nothing ticked";
        EXPECT_FALSE(array.boolean(1, 0) || array.boolean(2, 0) || array.boolean(3, 0));
    }
}

TEST_F(AdvancersDialogsTest, CustomSelectTicksTheCallersArray)
{
    common::GridArray array = candidates(6);
    const bool ok = select(dialogs, {u"3 Boys 400"_s, u"T"_s, u"I"_s, false}, array,
                           [](frmExportAdvancerSelect& dialog, QTableView* grid) {
                               clickCell(grid, 1, 2);
                               EXPECT_EQ(ticks(grid), u"-x----"_s);
                               EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 2)) << "the clicked cell stays current";
                               // The current cell does not change between these two clicks, so the
                               // tick has to follow the click itself and not a change of the
                               // current cell.
                               clickCell(grid, 1, 2);
                               EXPECT_EQ(ticks(grid), u"------"_s) << "a second click on it unticks";
                               clickCell(grid, 2, 1);
                               // With row 2 ticked, Shift on row 4 fills rows 2 to 4, as in the
                               // event list.
                               clickCell(grid, 4, 3, Qt::ShiftModifier);
                               EXPECT_EQ(ticks(grid), u"--xxx-"_s);
                               EXPECT_EQ(background(grid, 2, 3), Yellow);
                               EXPECT_EQ(background(grid, 0, 3), White) << "no round colours";
                               grid->setFocus();
                               QTest::keyClick(grid, Qt::Key_End);
                               EXPECT_EQ(grid->currentIndex().row(), 5);
                               QTest::keyClick(grid, Qt::Key_Up);
                               QTest::keyClick(grid, Qt::Key_Space);
                               EXPECT_EQ(ticks(grid), u"--xxx-"_s) << "keys tick nothing";
                               QTest::keyClick(&dialog, Qt::Key_Escape);
                               EXPECT_TRUE(dialog.isVisible()) << "Escape leaves it open";
                               click(dialog, u"cmdSelectAll"_s);
                               EXPECT_EQ(ticks(grid), u"xxxxxx"_s);
                               // Unticks one row after Select All, so that the state at Cancel,
                               // "-xxxxx", differs from both the untouched array and a full one.
                               clickCell(grid, 0, 1);
                               click(dialog, u"cmdCancel"_s);
                           });
    EXPECT_FALSE(ok);
    QString left;
    for (int r = 1; r <= 6; ++r)
        left += array.boolean(r, 0) ? u'x' : u'-';
    EXPECT_EQ(left, u"-xxxxx"_s) << "Cancel leaves the ticks as the user left them";

    // The same array goes in again, so its ticks must appear at once. Closing by the close box has
    // to answer false, as the Cancel button does.
    EXPECT_FALSE(select(dialogs, {u"3 Boys 400"_s, u"T"_s, u"I"_s, false}, array,
                        [](frmExportAdvancerSelect& dialog, QTableView* grid) {
                            EXPECT_EQ(ticks(grid), u"-xxxxx"_s) << "shown as the caller holds them";
                            dialog.close(); // the close box is Cancel
                        }));
    EXPECT_FALSE(select(dialogs, {u"3 Boys 400"_s, u"T"_s, u"I"_s, false}, array,
                        [](frmExportAdvancerSelect& dialog, QTableView* grid) {
                            pressAltC(dialog, grid);
                            settle(dialog);
                            EXPECT_FALSE(dialog.isVisible()) << "Alt+C is Cancel";
                        }));
    EXPECT_TRUE(select(dialogs, {u"3 Boys 400"_s, u"T"_s, u"I"_s, false}, array,
                       [](frmExportAdvancerSelect& dialog, QTableView* grid) {
                           click(dialog, u"cmdDeSelectAll"_s);
                           // Grid row 5 is array row 6. Row 2, ticked until Deselect All, must
                           // have lost its tick in the caller's array too.
                           clickCell(grid, 5, 1);
                           click(dialog, u"cmdOk"_s);
                       }));
    EXPECT_TRUE(array.boolean(6, 0));
    EXPECT_FALSE(array.boolean(2, 0));
}

} // namespace
} // namespace velmora::test
