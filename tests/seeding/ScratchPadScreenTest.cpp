/*
 * Opens the scratch pad window over a grid held in memory, works it from inside its modal loop
 * with clicks, keys and cell moves, and then checks the widgets, the recorded prompts and the grid
 * itself. A test fills a grid, queues the answers it expects to need, and hands a callback to
 * showAnd, which returns when the pad has been left. One form serves a whole test, so properties
 * set on it stay set for later showings. Prompt texts pile up in the same way until a test clears
 * them.
 */
#include "seeding/screens/frmScratchPad.h"

#include "seeding/ScratchPad.h"

#include "SeedMenuFixture.h"

#include "common/Names.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::seeding::padcol;

namespace {

class ScratchPadScreenTest : public test::SeedMenuFixture {
protected:
    // Rows of athletes (or relays) named in their mark order.
    static common::GridArray padOf(int n, bool relay = false, int lastColumn = Last)
    {
        common::GridArray pad(1, n, 0, lastColumn);
        for (int r = 1; r <= n; ++r) {
            for (int c = 0; c <= lastColumn; ++c)
                pad.set(r, c, QStringLiteral(" "));
            pad.set(r, EventPtr, QStringLiteral("12"));
            pad.set(r, EventNumber, QStringLiteral("7"));
            pad.set(r, IndRel, relay ? QStringLiteral("R") : QStringLiteral("I"));
            pad.set(r, Title, QStringLiteral("Boys 100 Meter Dash"));
            pad.set(r, Round, QStringLiteral("F"));
            // A declaration pad keeps a letter or a blank in the mark column, the other pads a
            // boolean. The last column tells which kind is wanted.
            pad.set(r, Mark, lastColumn == LastDeclaration ? QVariant(QStringLiteral(" ")) : QVariant(false));
            pad.set(r, Alternate, false);
            pad.set(r, Exhibition, false);
            pad.set(r, Number, QString::number(100 + r));
            pad.set(r, Name, QStringLiteral("Runner %1").arg(r));
            // The row number is pasted in as a digit: row 3 shows 13.00 and gets the mark key "
            // 0013.000". Up to nine rows the keys, compared as text, therefore run in row order.
            pad.set(r, SeedShown, QStringLiteral("1%1.00").arg(r));
            pad.set(r, NameKey, QStringLiteral("RUNNER%1").arg(r));
            pad.set(r, MarkKey, QStringLiteral(" 001%1.000").arg(r));
            pad.set(r, TeamKey, QStringLiteral("CENT 001%1.000").arg(r));
        }
        return pad;
    }
    frmScratchPad& pad(ScratchPadLinks links = {})
    {
        // The links count on the first call alone, because a later call returns the form already
        // built. A test with links of its own must call this before showAnd.
        if (!m_pad)
            m_pad = std::make_unique<frmScratchPad>(session, sortOrder, std::move(links));
        return *m_pad;
    }
    // Shows the pad of `kind` over `array`, runs `act` inside its modal loop, then leaves it by
    // Accept when it is still open.
    void showAnd(common::GridArray& array, const QString& kind, std::function<void(frmScratchPad&)> act,
                 const QString& trkField = QStringLiteral("T"))
    {
        frmScratchPad& form = pad();
        form.setHeatArray(array);
        form.PadType = kind;
        form.TrkField = trkField;
        form.HeatNoteTitle = QStringLiteral("Finals");
        // Armed before showPad, which does not return until the pad is left; the timer fires once
        // the modal loop runs. The lambda takes its own copy of act.
        QTimer::singleShot(0, &form, [&form, act] {
            // An ASSERT that fails inside act returns from act alone, so the click below still
            // ends the modal loop and the test cannot hang there.
            act(form);
            if (form.isVisible())
                form.findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
        });
        form.showPad();
    }
    static QTableView* grid(frmScratchPad& form) { return form.findChild<QTableView*>(QStringLiteral("TDBGridScrPad")); }
    static QStringList headers(frmScratchPad& form)
    {
        QStringList list;
        QAbstractItemModel* model = grid(form)->model();
        for (int c = 0; c < model->columnCount(); ++c)
            list << model->headerData(c, Qt::Horizontal).toString();
        return list;
    }
    // The row counts from 1 as in the array, the column from 0 as in the view. So (2, 3) on a
    // scratch pad is the EXH box of the second athlete. Making a box or declaration cell current
    // is what flips the box or opens the editor.
    static void moveTo(frmScratchPad& form, int row, int viewColumn)
    {
        grid(form)->setCurrentIndex(grid(form)->model()->index(row - 1, viewColumn));
        settle();
    }
    // Lets the grid's posted moves and editors run.
    static void settle()
    {
        // Handling one event can post another, so a single pass might stop before an editor is
        // open or a move is finished.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // The declaration cell's open editor.
    static QLineEdit* editorOf(frmScratchPad& form)
    {
        // A closed editor can remain a child of the grid until Qt deletes it, so a visible one is
        // looked for. Null means that no declaration is being edited.
        for (QLineEdit* line : grid(form)->findChildren<QLineEdit*>(QStringLiteral("txtDeclaration")))
            if (line->isVisible())
                return line;
        return nullptr;
    }
    static QPushButton* button(frmScratchPad& form, const char* name)
    {
        return form.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    QString sortOrder = QStringLiteral("A");
    // Declared after sortOrder, so the form is destroyed before the string it was given.
    std::unique_ptr<frmScratchPad> m_pad;
};

TEST_F(ScratchPadScreenTest, LayoutsAndButtonsOfEachKind)
{
    session.MeetSettings().TeamWord = QStringLiteral("Team");
    const QString ageHeading =
        common::GetAgeColumnCode(session.MeetSettings()) == QLatin1String("Y") ? QStringLiteral("Yr") : QStringLiteral("Age");
    // The four flags at the end are the expected enabled states of the clear, scratch back, sort
    // by name and add entries buttons. The flag places switches the finish place setting, which
    // turns the blank last heading of a scratch pad into Pl.
    const struct {
        const char* kind;
        bool relay;
        bool places;
        const char* trkField;
        QStringList headers;
        const char* title;
        bool clear;
        bool back;
        bool sorts;
        bool add;
    } cases[] = {
        {"S", false, false, "T", {"Row", "SCR", "ALT", "EXH", "Comp#", "Name", "Age", "Team", "Time", " "}, "Scratch Pad",
         true, true, true, true},
        {"S", false, true, "F", {"Row", "SCR", "ALT", "EXH", "Comp#", "Name", "Age", "Team", "Mark", "Pl"}, "Scratch Pad",
         true, true, true, true},
        {"D", false, true, "T", {"Row", "DEC", "Comp#", "Name", "Age", "Team", "Time", "Pl", "Note"}, "Declaration Pad",
         false, false, true, true},
        {"T", true, false, "M", {"Row", "COPY", "Relay", " ", "Points", " "}, "Copy Entries to 9", true, true, true, false},
        {"P", false, true, "T", {"Row", "Break", "Name", "Age", "Team", "Time", " "}, "Pick Break Points", true, false,
         false, false},
    };
    for (const auto& c : cases) {
        session.MeetSettings().showfinishplace_withentry = c.places;
        const QString kind = QString::fromLatin1(c.kind);
        common::GridArray array = padOf(3, c.relay, kind == "D" ? LastDeclaration : Last);
        // The title belongs to the caller: it is set before the pad opens and must still be there
        // while it is shown.
        pad().setWindowTitle(QString::fromLatin1(c.title));
        QStringList expected = c.headers;
        // The table writes Age throughout, but the meet settings may call for Yr. The anchors
        // limit the replacement to a heading that is exactly Age.
        expected.replaceInStrings(QRegularExpression("^Age$"), ageHeading);
        showAnd(array, kind, [&](frmScratchPad& form) {
            EXPECT_EQ(headers(form), expected) << c.kind;
            EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.title));
            EXPECT_EQ(button(form, "cmdClearScratches")->isEnabled(), c.clear) << c.kind;
            EXPECT_EQ(button(form, "cmdScratchBack")->isEnabled(), c.back) << c.kind;
            EXPECT_EQ(button(form, "cmdSortByName")->isEnabled(), c.sorts) << c.kind;
            EXPECT_EQ(button(form, "cmdAddEntries")->isEnabled(), c.add) << c.kind;
            // The caption joins the event number 7 and the title from the grid with the
            // HeatNoteTitle that showAnd sets.
            EXPECT_EQ(form.findChild<QWidget*>("lblPadCaption")->property("text").toString(),
                      QStringLiteral("Event 7 Boys 100 Meter Dash Finals"));
            if (kind == "T") {
                EXPECT_EQ(button(form, "cmdScratchBack")->text(), QStringLiteral("Select &Entries"));
            }
            if (kind == "S") {
                EXPECT_EQ(button(form, "cmdSortByTime")->text(),
                          QString::fromLatin1(c.trkField) == "F" ? QStringLiteral("Sort by &Mark") : QStringLiteral("Sort by T&ime"));
            }
        }, QString::fromLatin1(c.trkField));
        // Accepting a pad in which nothing was touched reports no changes.
        EXPECT_FALSE(pad().AcceptChanges) << c.kind;
        // padOf left this column blank, so the 3 shows that the form numbered the rows.
        EXPECT_EQ(array.text(3, Row), QStringLiteral("3"));
    }
}

TEST_F(ScratchPadScreenTest, ABoxFlipsOnceAndTheExhibitionMarkOfAnExhibitionAthleteStays)
{
    common::GridArray array = padOf(3);
    // Athlete 2 has exhibition status as a person, not just a mark on this entry, and that is what
    // locks the box.
    array.set(2, AthStat, QStringLiteral("X"));
    array.set(2, Exhibition, true);
    showAnd(array, "S", [&](frmScratchPad& form) {
        moveTo(form, 1, 1);
        // After the flip the current cell goes back to column 0. Qt reports a change of current
        // cell only when the cell differs, so the same box can be entered again.
        EXPECT_EQ(grid(form)->currentIndex().column(), 0);
        moveTo(form, 1, 2);
        moveTo(form, 2, 3);
        EXPECT_EQ(prompt().texts(), QStringList{"Cannot change this status here because athlete has exhibition status !"});
        // Yellow marks the scratched row.
        EXPECT_EQ(grid(form)->model()->index(0, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0x00));
        EXPECT_EQ(grid(form)->model()->index(2, 5).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xFF));
    });
    EXPECT_TRUE(pad().AcceptChanges);
    EXPECT_TRUE(pad().NewHeat().boolean(1, Mark));
    // Row 1 carries both marks: flipping ALT does not take SCR away.
    EXPECT_TRUE(pad().NewHeat().boolean(1, Alternate));
    EXPECT_TRUE(pad().NewHeat().boolean(2, Exhibition));
    // The pad edits the caller's array in place; NewHeat is that same object and not a copy.
    EXPECT_EQ(&pad().NewHeat(), &array);
}

TEST_F(ScratchPadScreenTest, DeclarationLettersAreCapitalsAndEnterMovesDown)
{
    common::GridArray array = padOf(2, false, LastDeclaration);
    array.set(2, Note, QStringLiteral("late"));
    showAnd(array, "D", [&](frmScratchPad& form) {
        moveTo(form, 1, 1);
        QLineEdit* editor = editorOf(form);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral(" "));
        // The letter x is no declaration, so the editor refuses it and keeps the blank. The s
        // typed next is accepted and becomes S.
        QTest::keyClicks(editor, "x");
        EXPECT_EQ(editor->text(), QStringLiteral(" "));
        QTest::keyClicks(editor, "s");
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        EXPECT_EQ(array.text(1, Mark), QStringLiteral("S"));
        EXPECT_EQ(grid(form)->currentIndex().row(), 1);
        // Return stored the letter and opened an editor on the next row, so the editor has to be
        // looked up again.
        editor = editorOf(form);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "d");
        QTest::keyClick(editor, Qt::Key_Down);
        settle();
        // Down on the last row stays there.
        EXPECT_EQ(array.text(2, Mark), QStringLiteral("D"));
        EXPECT_EQ(grid(form)->currentIndex().row(), 1);
        EXPECT_EQ(grid(form)->model()->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0x00));
        EXPECT_EQ(grid(form)->model()->index(0, 1).data(Qt::ToolTipRole).toString(),
                  QStringLiteral(" Enter D, S, A or leave blank for Declaration "));
    });
    EXPECT_TRUE(pad().AcceptChanges);
}

TEST_F(ScratchPadScreenTest, F6OpensTheDeclarationOfTheTopVisibleRow)
{
    // Eighty rows are enough to scroll, so the top visible row can differ from both the first row
    // and the current one.
    common::GridArray array = padOf(80, false, LastDeclaration);
    array.set(12, Mark, QStringLiteral("D"));
    int top = -1;
    QModelIndex beforeShift;
    showAnd(array, "D", [&](frmScratchPad& form) {
        QTableView* view = grid(form);
        // As the pad opens its rows have the keyboard: F6 and a letter typed at once land in the
        // top row's declaration.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Keys go to whichever widget has the focus at that moment, not to a fixed one, because F6
        // passes the focus from the grid to the editor and Return passes it on.
        EXPECT_EQ(QApplication::focusWidget(), view);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(array.text(1, Mark), QStringLiteral("A"));
        EXPECT_EQ(view->currentIndex().row(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        // Column 0 has no editor, so the current cell rests on row 30 with nothing open. Any
        // editor seen after the next key would come from that key.
        moveTo(form, 30, 0);
        beforeShift = view->currentIndex();
        // Shift+F6 does nothing.
        QTest::keyClick(view, Qt::Key_F6, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(view->currentIndex(), beforeShift);
        EXPECT_EQ(editorOf(form), nullptr);
        view->scrollTo(view->model()->index(11, 0), QAbstractItemView::PositionAtTop);
        settle();
        top = view->rowAt(0);
        QTest::keyClick(view, Qt::Key_F6);
        settle();
        // F6 goes to the row at the top of the view, index 11 or array row 12, and not to row 30
        // where the current cell was.
        EXPECT_EQ(view->currentIndex().row(), top);
        EXPECT_EQ(view->currentIndex().column(), 1);
        QLineEdit* editor = editorOf(form);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("D "));
        // The whole text is selected, so a typed letter replaces the old declaration instead of
        // being added to it.
        EXPECT_EQ(editor->selectedText(), QStringLiteral("D "));
        QTest::keyClicks(editor, "a");
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
    });
    EXPECT_EQ(top, 11);
    EXPECT_EQ(beforeShift.row(), 29);

    // On a scratch pad F6 moves nothing.
    common::GridArray scratch = padOf(3);
    showAnd(scratch, "S", [&](frmScratchPad& form) {
        moveTo(form, 2, 0);
        QTest::keyClick(grid(form), Qt::Key_F6);
        settle();
        EXPECT_EQ(grid(form)->currentIndex().row(), 1);
        EXPECT_EQ(grid(form)->currentIndex().column(), 0);
    });
    // Neither the move to column 0 nor F6 counts as a change.
    EXPECT_FALSE(pad().AcceptChanges);
}

TEST_F(ScratchPadScreenTest, CloseAsksWhenSomethingChanged)
{
    // Entering a declaration cell alone is a change: Close asks, No throws it away.
    common::GridArray array = padOf(2, false, LastDeclaration);
    // Answers are queued before the pad is shown, since the question comes up inside the modal
    // loop.
    prompt().queueAnswer(ui::Answer::No);
    showAnd(array, "D", [&](frmScratchPad& form) {
        moveTo(form, 1, 1);
        button(form, "cmdClose")->click();
    });
    EXPECT_EQ(prompt().texts(), QStringList{"Data has changed and has not been saved.\n\nSave Now ?"});
    EXPECT_FALSE(pad().AcceptChanges);

    // The close box asks its own question: Yes stays, No leaves without the changes.
    prompt().clear();
    common::GridArray scratch = padOf(2);
    // The queue is used up in order: Yes keeps the pad open at the first close, No lets the second
    // one through.
    prompt().queueAnswer(ui::Answer::Yes);
    prompt().queueAnswer(ui::Answer::No);
    showAnd(scratch, "S", [&](frmScratchPad& form) {
        moveTo(form, 2, 1);
        form.close();
        EXPECT_TRUE(form.isVisible());
        form.close();
        // With the pad already hidden, showAnd skips its click on Accept, which would otherwise
        // spoil the check of AcceptChanges.
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(prompt().texts().size(), 2);
    EXPECT_EQ(prompt().texts().first(),
              QStringLiteral("Changes have been made !\nReturn to Scratch Pad ?\nAnswer No to exit without saving changes."));
    EXPECT_FALSE(pad().AcceptChanges);

    // Save Now ? Yes keeps them.
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    showAnd(scratch, "S", [&](frmScratchPad& form) {
        moveTo(form, 1, 1);
        button(form, "cmdClose")->click();
    });
    EXPECT_TRUE(pad().AcceptChanges);
}

TEST_F(ScratchPadScreenTest, ScratchBackAsksForTheRankThenMarks)
{
    session.MeetSettings().meet_numlanes = 8;
    QList<std::pair<QString, int>> asked;
    ScratchPadLinks links;
    // Stands in for the rank dialog: it notes what was proposed, answers 1 to keep and 2
    // alternates, and returns true to go on. It refers to the local list, so it must not run after
    // the test body has ended.
    links.askRank = [&asked](const QString& kind, int proposed, int& keep, int& alternates) {
        asked.append({kind, proposed});
        keep = 1;
        alternates = 2;
        return true;
    };
    pad(std::move(links));
    common::GridArray array = padOf(5);
    prompt().queueAnswer(ui::Answer::Yes);
    showAnd(array, "S", [&](frmScratchPad& form) { button(form, "cmdScratchBack")->click(); });
    // With 8 lanes the proposal would be 24 for a long list, but five rows hold it down to 5.
    EXPECT_EQ(asked, (QList<std::pair<QString, int>>{{"S", 5}}));
    // One kept plus two alternates makes three, so ranks 2 and 3 become alternates and scratching
    // starts at rank 4.
    EXPECT_EQ(prompt().texts(),
              QStringList{"Scratch all entries from rank 4 to the last rank and make 2 to 3 alternates ?"});
    // Ranks need mark order, so the pad itself is now sorted by T, while the order the user chose
    // stays A.
    EXPECT_EQ(pad().sortKind(), QStringLiteral("T"));
    EXPECT_EQ(sortOrder, QStringLiteral("A"));
    EXPECT_TRUE(pad().AcceptChanges);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(array.boolean(r, Mark), r >= 4) << r;
        EXPECT_EQ(array.boolean(r, Alternate), r == 2 || r == 3) << r;
    }

    // The copy pad proposes 0, asks no alternates and clears without a question.
    prompt().clear();
    asked.clear();
    common::GridArray copy = padOf(3);
    // One answer is enough for both buttons, as clearing asks nothing. The stub still answers 2
    // alternates, yet the question for a copy pad names none.
    prompt().queueAnswer(ui::Answer::Yes);
    showAnd(copy, "T", [&](frmScratchPad& form) {
        button(form, "cmdScratchBack")->click();
        button(form, "cmdClearScratches")->click();
        button(form, "cmdSortByName")->click();
    });
    EXPECT_EQ(asked, (QList<std::pair<QString, int>>{{"T", 0}}));
    EXPECT_EQ(prompt().texts(), QStringList{"Select all entries from rank 2 to the last rank ?"});
    EXPECT_FALSE(copy.boolean(2, Mark));
    EXPECT_FALSE(copy.boolean(2, Alternate));
    EXPECT_EQ(sortOrder, QStringLiteral("A"));
}

TEST_F(ScratchPadScreenTest, AddEntriesRefusalsThenTheNotice)
{
    common::GridArray relays = padOf(2, true);
    showAnd(relays, "S", [&](frmScratchPad& form) { button(form, "cmdAddEntries")->click(); });
    EXPECT_EQ(prompt().texts(), QStringList{"Entries can only be added for individual events.\rUse Preview to add relays."});
    prompt().clear();
    common::GridArray later = padOf(2);
    // With two rounds, F is not the first one. showAnd does not touch NumRnds or RndLtr, so both
    // stay on the form until they are changed here.
    pad().NumRnds = 2;
    pad().RndLtr = QStringLiteral("F");
    showAnd(later, "S", [&](frmScratchPad& form) { button(form, "cmdAddEntries")->click(); });
    EXPECT_EQ(prompt().texts(), QStringList{"Entries can only be added to the first round of an event."});
    prompt().clear();
    // P is the first of two rounds, so the refusal gives way to a single notice, and still no
    // entry is added.
    pad().RndLtr = QStringLiteral("P");
    showAnd(later, "S", [&](frmScratchPad& form) { button(form, "cmdAddEntries")->click(); });
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_FALSE(pad().EntriesWereAdded);
}

} // namespace
