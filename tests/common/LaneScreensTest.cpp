/*
 * Drives the lane order, waterfall and seeding preference dialogs through their own widgets, then
 * reads the meet database to see what was stored. The steps for a dialog are queued with whenShown
 * before the blocking show call, since they can only run inside the dialog's event loop; the
 * result code and the database are checked once that call returns. Grid edits go through typeInto,
 * which opens an editor, fills it and presses Enter, with settle letting follow-up events finish.
 * Answers are queued on the scripted prompt before the click or key that raises the question.
 */
#include "CommonMeetTest.h"

#include "common/screens/frmSeedPref.h"
#include "common/screens/frmStdLanes.h"
#include "common/screens/frmWaterfall.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::test {
namespace {

using namespace common;

// The type must match as well as the object name, so a widget of another class also counts as
// missing. ASSERT can't be used in a function that returns a value, so a miss is reported by name
// and null goes back to the caller.
template <class T>
T* child(QWidget& screen, const QString& name)
{
    T* widget = screen.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// Runs `act` once the dialog shows modally; a dialog still open afterwards is closed.
void whenShown(QDialog& dialog, const std::function<void()>& act)
{
    // The zero timer fires on the first pass of the modal loop, so this must be called before the
    // blocking show. `act` is copied because the caller's temporary is gone by then, while the
    // locals it refers to must outlive the show call. With the dialog as context, the timer dies
    // with it.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        if (!dialog.isVisible())
            return;
        act();
        // Ends the modal loop so that a failed step can't hang the run. The -1 is neither Accepted
        // (1) nor Rejected (0), so a later check of the result fails too.
        if (dialog.isVisible())
            dialog.done(-1);
    });
}

void settle()
{
    // One pass isn't enough when handling an event posts another, as when a refused commit opens
    // the editor again.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The grid's open editor (closed ones may linger until they are deleted).
QLineEdit* openEditor(QTableView* grid)
{
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>(QStringLiteral("gridEditor"))) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Types a value into a cell of an order grid (row and column as the array counts them) and
// commits it as Enter does.
void typeInto(QTableView* grid, int row, int column, const QString& text)
{
    // Rows are counted from 1 here and from 0 in the model, while columns agree because column 0
    // is the label: row 8, column 3 is index(7, 3).
    const QModelIndex index = grid->model()->index(row - 1, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    settle();
    QLineEdit* editor = openEditor(grid);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit, a possible refusal and the move to the next cell must be over before the caller
    // looks at the grid.
    settle();
}

QString cell(QTableView* grid, int row, int column)
{
    return grid->model()->index(row - 1, column).data().toString();
}

// Adds readers for the meet database, so tests compare what was really stored and not what the
// grid shows.
class LaneScreensTest : public CommonMeetTest {
protected:
    QStringList stored(const QString& sql, const QVariantList& keys)
    {
        // Stays empty when no row matches, so a comparison with ten orders fails. Otherwise it
        // holds order_01 to order_10, the number padded to two digits, and order_03 is at index 2.
        QStringList order;
        if (const auto row = meet().selectFirst(sql, keys)) {
            for (int k = 1; k <= 10; ++k)
                order << row->text(QStringLiteral("order_%1").arg(k, 2, 10, QLatin1Char('0')));
        }
        return order;
    }
    int count(const QString& sql, const QVariantList& keys = {})
    {
        // Gives the first column of the first row, so it reads a single value such as Rank_no as
        // well as a COUNT. The query must yield a row because the result is used unchecked;
        // COUNT(*) does so even when nothing matches.
        return meet().selectFirst(sql, keys)->value(0).toInt();
    }
};

TEST_F(LaneScreensTest, StandardLanesEditCheckAndStore)
{
    // The event has 8 preliminary lanes, 9 final lanes and a single round; the colour checks below
    // expect row 8 to be marked as in use and row 9 not.
    addRow("Event", {{"Event_no", 1}, {"Trk_Field", "T"}, {"Std_lanes", "1"}, {"Event_stroke", "A"},
                     {"Event_rounds", 1}, {"Num_prelanes", 8}, {"Num_finlanes", 9}});
    frmStdLanes screen(meet(), prompt());
    whenShown(screen, [&] {
        EXPECT_EQ(screen.windowTitle(), "Standard Lane Preferences");
        auto* grid = child<QTableView>(screen, "TDBGridStdLanes");
        // Labels are padded to nine characters, and the trailing blanks are part of the value.
        EXPECT_EQ(cell(grid, 8, 0), "8 Lanes  ");
        EXPECT_EQ(cell(grid, 8, 1), "4");
        EXPECT_EQ(cell(grid, 8, 8), "8");
        // Row 8 has eight orders, so column 9 lies past its end and shows blanks, although the
        // table holds 0 there.
        EXPECT_EQ(cell(grid, 8, 9), "  ");
        EXPECT_TRUE(grid->isColumnHidden(LaneUsedColumn));
        // Row 8 is in use: its orders are yellow, its label and blank cells are not.
        const auto background = [&](int row, int column) {
            return grid->model()->index(row - 1, column).data(Qt::BackgroundRole).value<QColor>();
        };
        EXPECT_EQ(background(8, 1), QColor(255, 255, 0));
        EXPECT_NE(background(8, 0), QColor(255, 255, 0));
        EXPECT_FALSE(background(8, 9).isValid());
        EXPECT_FALSE(background(9, 1).isValid());

        // 0 and 11 lie just outside the range; the others are letters, blanks and a fraction. The
        // upper limit is 10 in every row, not the row's own number of lanes.
        for (const char* wrong : {"0", "11", "ab", "   ", "5.5"}) {
            prompt().clear();
            typeInto(grid, 8, 3, QString::fromLatin1(wrong));
            EXPECT_EQ(prompt().texts(), QStringList{"Please enter a number from 1 to 10 in row 8, column 3."}) << wrong;
            QLineEdit* editor = openEditor(grid);
            // ASSERT returns from this lambda only. whenShown then closes the dialog with -1, so
            // the test still ends.
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), QString::fromLatin1(wrong));
            EXPECT_EQ(grid->currentIndex(), grid->model()->index(7, 3));
            // The refused text lives only in the editor; the model keeps its former 3.
            EXPECT_EQ(cell(grid, 8, 3), "3");
        }
        // Refused as it is left for another cell, the cell opens again with what was typed.
        prompt().clear();
        grid->setCurrentIndex(grid->model()->index(7, 3));
        settle();
        // The editor is still open from the last refused value, so the text goes straight in.
        // Moving to column 5 is what tries to commit it.
        openEditor(grid)->setText("12");
        grid->setCurrentIndex(grid->model()->index(7, 5));
        settle();
        EXPECT_EQ(prompt().texts(), QStringList{"Please enter a number from 1 to 10 in row 8, column 3."});
        ASSERT_NE(openEditor(grid), nullptr);
        EXPECT_EQ(openEditor(grid)->text(), "12");
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(7, 3));
        EXPECT_EQ(cell(grid, 8, 3), "3");
        prompt().clear();
        // A leading zero is accepted and dropped: "07" is kept as 7.
        typeInto(grid, 8, 3, "07");
        EXPECT_TRUE(prompt().texts().isEmpty());
        EXPECT_EQ(cell(grid, 8, 3), "7");
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(7, 4)); // moved on
        // Column 3 now holds 7, so giving column 6 the 3 leaves row 8 as 4 5 7 6 2 3 1 8, with no
        // lane twice when OK checks it.
        typeInto(grid, 8, 6, "3");
        // Types the value already there, just to see where the cursor goes after the last order of
        // the row.
        typeInto(grid, 8, 8, "8");
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(7, 8)); // the row's last stays
        EXPECT_TRUE(screen.changed());

        // Row 6 with a lane twice keeps the screen open and stores nothing.
        typeInto(grid, 6, 6, "3");
        prompt().clear();
        child<QPushButton>(screen, "cmdOk")->click();
        EXPECT_EQ(prompt().texts(), QStringList{"Row 6 has duplicate numbers !"});
        EXPECT_TRUE(screen.isVisible());
        // Index 2 is order_03. The grid already shows 7 there, so a stored 3 proves that the valid
        // row 8 wasn't written while row 6 was refused.
        EXPECT_EQ(stored("SELECT * FROM StdLanes WHERE tot_lanes = ?", {8}).at(2), "3");
        // Removes the repeat, so the same button now stores and closes.
        typeInto(grid, 6, 6, "6");
        child<QPushButton>(screen, "cmdOk")->click();
        EXPECT_FALSE(screen.isVisible());
    });
    EXPECT_EQ(screen.showLanes(), QDialog::Accepted);
    // The two places past the eighth lane are stored as 0.
    EXPECT_EQ(stored("SELECT * FROM StdLanes WHERE tot_lanes = ?", {8}),
              (QStringList{"4", "5", "7", "6", "2", "3", "1", "8", "0", "0"}));
}

TEST_F(LaneScreensTest, CustomLanesStoreOnlyTheEventsTwoCounts)
{
    const qint64 ptr = addRow("Event", {{"Event_no", 3}, {"Trk_Field", "T"}, {"Std_lanes", "2"}});
    frmStdLanes screen(meet(), prompt());
    // These fields must be filled before showLanes, as the title and the rows to store depend on
    // them. The sizes 6 and 8 are the two counts that get stored.
    screen.CustomLanes = true;
    screen.LaneOrAlley = "N";
    screen.EvtPtr = ptr;
    screen.EvtNumLtr = "3";
    screen.PreLaneSize = 6;
    screen.FinLaneSize = 8;
    whenShown(screen, [&] {
        EXPECT_EQ(screen.windowTitle(), "Custom Lane Preferences - Event #3");
        auto* grid = child<QTableView>(screen, "TDBGridStdLanes");
        // Exchanges the first and last orders of row 6, so that the row passes the duplicate
        // check.
        typeInto(grid, 6, 1, "6");
        typeInto(grid, 6, 6, "3");
        typeInto(grid, 4, 1, "4"); // 4 lanes is no count of the event
        // Row 4 is changed at both ends and has no repeat, so it is left out of the table only
        // because the event uses 6 and 8 lanes.
        typeInto(grid, 4, 4, "2");
        child<QPushButton>(screen, "cmdOk")->click();
    });
    EXPECT_EQ(screen.showLanes(), QDialog::Accepted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomLanes WHERE event_ptr = ?", {ptr}), 2);
    EXPECT_EQ(stored("SELECT * FROM CustomLanes WHERE event_ptr = ? AND tot_lanes = 6", {ptr}),
              (QStringList{"6", "4", "2", "5", "1", "3", "0", "0", "0", "0"}));
    // Row 8 was never edited, yet it is stored as well, with the order it was shown with. mid(0,
    // 8) leaves out the two unused places.
    EXPECT_EQ(stored("SELECT * FROM CustomLanes WHERE event_ptr = ? AND tot_lanes = 8", {ptr}).mid(0, 8),
              (QStringList{"4", "5", "3", "6", "2", "7", "1", "8"}));

    // The seeding preferences open the same screen afterwards for the meet's alleys.
    screen.CustomLanes = false;
    // EvtPtr and the two sizes still hold the values of the first showing; the title and labels
    // below must not be affected by them.
    screen.LaneOrAlley = "A";
    screen.EvtNumLtr.clear();
    whenShown(screen, [&] {
        EXPECT_EQ(screen.windowTitle(), "Standard Alley Preferences");
        EXPECT_EQ(cell(child<QTableView>(screen, "TDBGridStdLanes"), 4, 0), "4 Alleys ");
        // The question is answered while click() runs, so its answer has to be queued first.
        prompt().queueAnswer(ui::Answer::Yes);
        child<QPushButton>(screen, "cmdDefault")->click();
        EXPECT_EQ(prompt().lastText(), "Reset all alley preferences to their default settings ?");
        EXPECT_TRUE(screen.changed());
        // Cancel asks; Cancel in the question keeps the screen, No leaves without storing.
        prompt().queueAnswer(ui::Answer::Cancel);
        // Escape pressed in the grid takes the same path as the Cancel button, which is used for
        // the second try.
        QTest::keyClick(child<QTableView>(screen, "TDBGridStdLanes"), Qt::Key_Escape);
        EXPECT_EQ(prompt().lastText(), "Data has changed and has not been saved.\r\rSave Now ?");
        EXPECT_TRUE(screen.isVisible());
        prompt().queueAnswer(ui::Answer::No);
        child<QPushButton>(screen, "cmdCancel")->click();
        EXPECT_FALSE(screen.isVisible());
    });
    EXPECT_EQ(screen.showLanes(), QDialog::Rejected);
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(LaneScreensTest, ClosingAChangedScreenAsksToReturn)
{
    frmStdLanes screen(meet(), prompt());
    whenShown(screen, [&] {
        // Row 2 is stored as 1 2, so this makes it 2 2. Closing is expected to ask about the
        // change, not about the repeated lane.
        typeInto(child<QTableView>(screen, "TDBGridStdLanes"), 2, 1, "2");
        prompt().queueAnswer(ui::Answer::Yes);
        screen.close();
        // Yes means stay here, unlike the Cancel question, where Yes would save.
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(prompt().lastText(),
                  "Changes have been made !\rReturn to the Lanes Menu ?\rAnswer No to exit without saving changes.");
        prompt().queueAnswer(ui::Answer::No);
        screen.close();
        EXPECT_FALSE(screen.isVisible());
    });
    screen.showLanes();
    // The stored row still reads 1 2, so leaving with No wrote nothing.
    EXPECT_EQ(stored("SELECT * FROM StdLanes WHERE tot_lanes = ?", {2}).mid(0, 2), (QStringList{"1", "2"}));
}

TEST_F(LaneScreensTest, WaterfallEditsAndDuplicates)
{
    frmWaterfall screen(meet(), prompt());
    whenShown(screen, [&] {
        EXPECT_EQ(screen.windowTitle(), "Waterfall Start");
        auto* grid = child<QTableView>(screen, "TDBGridWaterFall");
        EXPECT_EQ(grid->model()->rowCount(), 160);
        // Each row starts with its own number, so row 160 holds 160.
        EXPECT_EQ(cell(grid, 160, 1), "160");
        typeInto(grid, 7, 1, "0");
        EXPECT_EQ(prompt().texts(), QStringList{"Please enter a number from 1 to 160 in row 7."});
        // Leading zeros are dropped, and the cursor goes down a row, since this grid has only one
        // column to fill.
        typeInto(grid, 7, 1, "009");
        EXPECT_EQ(cell(grid, 7, 1), "9");
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(7, 1)); // row 8
        // Rows 3, 7 and 9 now all hold 9; the message names the first two of them.
        typeInto(grid, 3, 1, "9");
        prompt().clear();
        child<QPushButton>(screen, "cmdOk")->click();
        EXPECT_EQ(prompt().texts(), QStringList{"Row 3 and 7 has duplicate numbers !"});
        EXPECT_TRUE(screen.isVisible());
        // Row 9 takes the 3 that row 3 gave up and row 7 gets its 7 back, so rows 3 and 9 end up
        // exchanged. Rows 1 and 160 are exchanged below, which leaves every number used once.
        typeInto(grid, 9, 1, "3");
        typeInto(grid, 7, 1, "7");
        typeInto(grid, 160, 1, "1");
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(159, 1)); // the last row stays
        typeInto(grid, 1, 1, "160");
        child<QPushButton>(screen, "cmdOk")->click();
    });
    EXPECT_EQ(screen.showPositions(), QDialog::Accepted);
    // count() returns the rank itself here, not a number of rows.
    EXPECT_EQ(count("SELECT Rank_no FROM Waterfall WHERE Pos_no = 3"), 9);
    EXPECT_EQ(count("SELECT Rank_no FROM Waterfall WHERE Pos_no = 9"), 3);
    EXPECT_EQ(count("SELECT Rank_no FROM Waterfall WHERE Pos_no = 160"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Waterfall"), 160);
}

TEST_F(LaneScreensTest, CustomAlleysInCapitals)
{
    const qint64 ptr = addRow("Event", {{"Event_no", 5}, {"Trk_Field", "T"}, {"Std_lanes", "5"}});
    frmWaterfall screen(meet(), prompt());
    screen.CustomType = "A";
    screen.EventPtr = ptr;
    whenShown(screen, [&] {
        EXPECT_EQ(screen.windowTitle(), "Custom Alleys");
        auto* grid = child<QTableView>(screen, "TDBGridWaterFall");
        // A custom alley without a name shows a single blank.
        EXPECT_EQ(cell(grid, 1, 1), " ");
        // The editor is opened by hand because typeInto sets the whole text at once, while the
        // limits on typing need real key strokes.
        const QModelIndex first = grid->model()->index(0, 1);
        grid->setCurrentIndex(first);
        grid->edit(first);
        settle();
        QLineEdit* editor = openEditor(grid);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "a1xy");
        EXPECT_EQ(editor->text(), "A1X"); // capitals, three at most
        // setText goes around the key strokes, so the "A1" found below shows that capitals are
        // also made on commit.
        editor->setText("a1");
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        EXPECT_EQ(cell(grid, 1, 1), "A1");
        // Names may repeat, unlike the numbers of the waterfall: OK must raise no message.
        typeInto(grid, 2, 1, "A1");
        child<QPushButton>(screen, "cmdOk")->click();
    });
    screen.showPositions();
    // All 160 rows are stored, including the 158 left blank.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomAlleys WHERE event_ptr = ?", {ptr}), 160);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustomAlleys WHERE event_ptr = ? AND alley_name = 'A1'", {ptr}), 2);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('\n').toStdString();
}

// Builds the seeding dialog with links that only record, so no lane screen is opened and no
// settings are reloaded. Tests set the meet style first, then call screen(), and only then use the
// widget helpers, which need m_screen.
class SeedPrefScreenTest : public LaneScreensTest {
protected:
    frmSeedPref& screen(bool enterAsTab = false)
    {
        SeedPrefLinks links;
        // The flag is captured by value because the link is called long after this function has
        // returned.
        links.enterAsTab = [enterAsTab] { return enterAsTab; };
        links.reloadMeetSettings = [this] { ++reloads; };
        // Notes the screen's name and whichever of the two properties was passed; an absent one
        // adds nothing, giving entries such as "frmStdLanes A".
        links.openScreen = [this](const QString& name, const QVariantMap& properties) {
            opened << name + QLatin1Char(' ') + properties.value("LaneOrAlley").toString()
                          + properties.value("CustomType").toString();
        };
        m_screen = std::make_unique<frmSeedPref>(meet(), prompt(), settings(), links);
        return *m_screen;
    }
    QLineEdit* rule(int i) { return child<QLineEdit>(*m_screen, QStringLiteral("txtRule_%1").arg(i)); }
    QCheckBox* seed(int i) { return child<QCheckBox>(*m_screen, QStringLiteral("chkSeed_%1").arg(i)); }
    QComboBox* team(int i) { return child<QComboBox>(*m_screen, QStringLiteral("cboTeam%1").arg(i)); }
    void choose(QComboBox* list, const QString& abbr)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->itemText(i).startsWith(abbr + QLatin1Char(' ')))
                list->setCurrentIndex(i);
        }
    }
    db::Row meetRow() { return *meet().selectFirst("SELECT * FROM Meet"); }

    int reloads = 0;
    QStringList opened;
    // Declared last and so destroyed first, while the counter and the list its links write to
    // still exist.
    std::unique_ptr<frmSeedPref> m_screen;
};

TEST_F(SeedPrefScreenTest, NewMeetValuesRuleLettersAndEvenOddBoxes)
{
    settings().meet_meetstyle = 1;
    frmSeedPref& prefs = screen();
    whenShown(prefs, [&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rule(i)->text(), "A");
        const bool expected[] = {true, true, false, false, false, false, false};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(seed(i)->isChecked(), expected[i]) << i;
        EXPECT_EQ(team(1)->currentIndex(), -1);
        // The list type is spelled out because combo boxes and check boxes have no common type to
        // deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{team(1), team(2), seed(3), seed(4)})
            EXPECT_FALSE(w->isEnabled());

        // Only A to D get in, as capitals.
        rule(1)->setFocus();
        rule(1)->selectAll();
        QTest::keyClick(rule(1), Qt::Key_B);
        EXPECT_EQ(rule(1)->text(), "B");
        // With the B selected, any letter let through would replace it, so an unchanged B shows
        // that the key was refused.
        rule(1)->selectAll();
        for (Qt::Key key : {Qt::Key_E, Qt::Key_5, Qt::Key_Minus})
            QTest::keyClick(rule(1), key);
        EXPECT_EQ(rule(1)->text(), "B");
        rule(2)->setText("c");
        rule(2)->clear();
        QTest::keyClick(rule(2), Qt::Key_C);
        EXPECT_EQ(rule(2)->text(), "C");

        // These two boxes are disabled for this meet style; they are enabled by hand to try how
        // they exclude each other.
        seed(3)->setEnabled(true);
        seed(4)->setEnabled(true);
        seed(4)->setChecked(true);
        seed(3)->click();
        EXPECT_FALSE(seed(4)->isChecked());
        seed(4)->click();
        EXPECT_FALSE(seed(3)->isChecked());
        // Box 4 goes off again and box 3 must not come on in its place: both may be off.
        seed(4)->click();
        EXPECT_FALSE(seed(3)->isChecked());

        // Opening the lane orders shows the stored values again afterwards.
        seed(2)->setChecked(true);
        child<QPushButton>(*m_screen, "cmdStdLanes")->click();
        // The unsaved tick and the B typed in rule 1 are both gone, replaced by the stored values.
        EXPECT_FALSE(seed(2)->isChecked());
        EXPECT_EQ(rule(1)->text(), "A");
        child<QPushButton>(*m_screen, "cmdStdAlley")->click();
        child<QPushButton>(*m_screen, "cmdWaterfall")->click();
        EXPECT_EQ(opened, (QStringList{"frmStdLanes L", "frmStdLanes A", "frmWaterfall L"}));

        rule(0)->setText("D");
        rule(2)->clear();
        prompt().clear();
        child<QPushButton>(*m_screen, "cmdOk")->click();
        EXPECT_EQ(prompt().texts(), QStringList{"Please enter one of the letters A thru D for the Randomization Rules !"});
        EXPECT_TRUE(m_screen->isVisible());
        rule(2)->setText("B");
        seed(2)->setChecked(true);
        // Ctrl+Enter saves.
        QTest::keyClick(rule(0), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(m_screen->isVisible());
    });
    EXPECT_EQ(prefs.showPreferences(), QDialog::Accepted);
    const db::Row row = meetRow();
    EXPECT_EQ(row.text("timedfinal_randrule"), "D");
    EXPECT_EQ(row.text("round234_randrule"), "B");
    EXPECT_TRUE(row.toBool("seed_exhlast"));
    EXPECT_EQ(row.toLong("team_evenlanes"), 0);
    // Only the save that went through reloads the settings; the one refused for an empty rule
    // doesn't count.
    EXPECT_EQ(reloads, 1);
}

TEST_F(SeedPrefScreenTest, DualMeetTeamsByTheirOwnNumber)
{
    settings().meet_meetstyle = 2;
    // Two teams that share an abbreviation: the one chosen is the one stored.
    const qint64 north = addRow("Team", {{"Team_name", "NORTH HIGH"}, {"Team_abbr", "HIGH5"}});
    const qint64 south = addRow("Team", {{"Team_name", "South High"}, {"Team_abbr", "HIGH5"}});
    const qint64 west = addRow("Team", {{"Team_name", "West"}, {"Team_abbr", "WST"}});
    frmSeedPref& prefs = screen();
    whenShown(prefs, [&] {
        EXPECT_TRUE(team(1)->isEnabled());
        // Each entry carries the team's number as its data, which tells the two HIGH5 teams apart.
        EXPECT_EQ(team(1)->findData(north), 0); // in order of name
        EXPECT_EQ(team(1)->itemText(0), "HIGH5 North High");
        prompt().clear();
        child<QPushButton>(*m_screen, "cmdOk")->click();
        EXPECT_EQ(prompt().texts(), QStringList{"Please select a valid team."});
        // The focus goes to the first list without a team, and to the second once the first is
        // filled.
        EXPECT_EQ(m_screen->focusWidget(), team(1));
        team(1)->setCurrentIndex(team(1)->findData(south));
        child<QPushButton>(*m_screen, "cmdOk")->click();
        EXPECT_EQ(m_screen->focusWidget(), team(2));
        team(2)->setCurrentIndex(team(2)->findData(south));
        prompt().clear();
        child<QPushButton>(*m_screen, "cmdOk")->click();
        EXPECT_EQ(prompt().texts(), QStringList{"Dual meets cannot have the same team assigned to both odd and even"});
        EXPECT_EQ(m_screen->focusWidget(), team(1));
        team(2)->setCurrentIndex(team(2)->findData(west));
        // This box is what brings up the random selection warning on saving.
        seed(5)->setChecked(true);
        prompt().clear();
        // Enter saves when Enter-as-Tab is off; the warning comes at every save.
        QTest::keyClick(seed(5), Qt::Key_Return);
        EXPECT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().texts().value(0).startsWith("Warning !\r\rYou have selected Random Select"));
    });
    EXPECT_EQ(prefs.showPreferences(), QDialog::Accepted);
    // The first list fills the even lanes and the second the odd ones.
    EXPECT_EQ(meetRow().toLong("team_evenlanes"), south);
    EXPECT_EQ(meetRow().toLong("team_oddlanes"), west);
    EXPECT_TRUE(meetRow().toBool("random_select"));

    whenShown(prefs, [&] {
        // Shown again, the same dialog picks its team by the stored number, although another has
        // the same abbreviation.
        EXPECT_EQ(team(1)->currentData().toLongLong(), south);
        prompt().clear();
        child<QPushButton>(*m_screen, "cmdOk")->click();
        EXPECT_TRUE(prompt().texts().value(0).startsWith("Warning !"));
    });
    EXPECT_EQ(prefs.showPreferences(), QDialog::Accepted);
}

TEST_F(SeedPrefScreenTest, EscapeAndAltCCancelEnterMovesOnWithEnterAsTab)
{
    settings().meet_meetstyle = 1;
    frmSeedPref& prefs = screen(true);
    whenShown(prefs, [&] {
        rule(0)->setFocus();
        QTest::keyClick(rule(0), Qt::Key_Return);
        EXPECT_TRUE(m_screen->isVisible());
        EXPECT_EQ(m_screen->focusWidget(), rule(1));
        // Left unsaved on purpose: the database must still hold true after Escape.
        seed(0)->setChecked(false);
        QTest::keyClick(rule(1), Qt::Key_Escape);
        EXPECT_FALSE(m_screen->isVisible());
    });
    EXPECT_EQ(prefs.showPreferences(), QDialog::Rejected);
    whenShown(prefs, [&] {
        QTest::keyClick(rule(0), Qt::Key_C, Qt::AltModifier);
        // The click comes from a timer, so without this wait whenShown would find the dialog still
        // open and close it with -1.
        QTest::qWait(300); // a mnemonic clicks its button after a short flash
    });
    EXPECT_EQ(prefs.showPreferences(), QDialog::Rejected);
    EXPECT_TRUE(meetRow().toBool("foreign_infinal"));
    EXPECT_EQ(reloads, 0);
}

} // namespace
} // namespace velmora::test
