/*
 * Drives the seeding menu and the dialogs it opens as a user would, with clicks and keys, then
 * checks the round array, the messages and the database. showMenu and the dialogs block in modal
 * loops, so the steps for a window are queued before the call or click that opens it, and nested
 * windows are prepared from inside the one before. Answers for the prompt are likewise queued
 * ahead of the question. Changes are checked in the form's SeedRoundArray while it is open and in
 * the meet tables, often after it has closed.
 */
#include "seeding/screens/frmSeedMenu.h"
#include "common/EventList.h"
#include "seeding/screens/frmSeedDeclareByTeam.h"
#include "seeding/DeclarationsByTeam.h"
#include "seeding/screens/frmScrPadAddEntries.h"
#include "seeding/screens/frmSeedSwitchHeats.h"
#include "seeding/screens/frmScratchPad.h"
#include "seeding/screens/frmSeedPreview.h"
#include "seeding/screens/frmSeedTransfer.h"

#include "platform/ui/screens/FormRegistry.h"

#include "SeedMenuFixture.h"
#include "support/WhenModal.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::seeding::seedcol;

namespace {

// Holds one menu per test together with what the menu is linked to. The form stays the same object
// through repeated showAnd calls, which lets a test look at what it keeps between openings.
class SeedMenuScreenTest : public test::SeedMenuFixture {
protected:
    // Builds the menu on first use, so a test can prepare events or the options file before the
    // form exists.
    frmSeedMenu& menu()
    {
        if (!m_menu) {
            SeedMenuLinks links{session, forms, enterMoves, programDir(), {}, {}};
            // Records each request to write the timer files instead of writing them; the value
            // kept is the showMessages flag.
            links.writeAllTimerFiles = [this](bool showMessages) { timerWrites << showMessages; };
            m_menu = &forms.get<frmSeedMenu>(std::move(links));
        }
        return *m_menu;
    }
    // Shows the menu, runs `act` inside its modal loop, then closes it as the user would.
    void showAnd(std::function<void(frmSeedMenu&)> act)
    {
        frmSeedMenu& form = menu();
        // Queued before showMenu is entered, since that call does not return until the form
        // closes. `act` is copied into the lambda, and the form is kept by `forms`.
        QTimer::singleShot(0, &form, [&form, act] {
            act(form);
            // A failed ASSERT inside `act` returns from `act` alone, so control still arrives here
            // and the form is closed rather than left waiting. If `act` closed it already, there
            // is nothing to click.
            if (form.isVisible())
                form.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        form.showMenu();
    }
    // Clicks the middle of a cell. The row counts from 1, as in the round array, and the column is
    // an array column, not a position in the view.
    void click(frmSeedMenu& form, int row, int arrayColumn)
    {
        auto* grid = form.findChild<QTableView*>(QStringLiteral("TDBGridEvt"));
        int viewColumn = -1;
        // The view orders its columns differently from the array, so the column is found by its
        // heading.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == captionOf(arrayColumn))
                viewColumn = c;
        ASSERT_GE(viewColumn, 0);
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, viewColumn));
        // The click goes to the viewport, since the cell rectangle is in viewport coordinates and
        // that is where an item view receives the mouse.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Knows three headings only: any column other than Seed and Manual is taken to be the event
    // name.
    static QString captionOf(int column)
    {
        return column == Seed ? QStringLiteral("Seed") : column == Manual ? QStringLiteral("Manual") : QStringLiteral("Event Name");
    }

    ui::Forms forms;
    bool enterMoves = false;
    QList<bool> timerWrites;
    // Points at the form got from `forms`; it is not deleted here.
    frmSeedMenu* m_menu = nullptr;
};

TEST_F(SeedMenuScreenTest, StartSeedingSeedsTheMarkedRoundsAndListsThemSeeded)
{
    const qint64 first = addEvent(1, 1, "U", 5);
    addEvent(2, 1, "U", 4);
    showAnd([&](frmSeedMenu& form) {
        ASSERT_EQ(form.SeedRoundArray.rowCount(), 2);
        // The options are switched off before the run, as this test queues no answers.
        form.findChild<QCheckBox*>(QStringLiteral("chkPrompt"))->setChecked(false);
        form.findChild<QCheckBox*>(QStringLiteral("chkAskQuestions"))->setChecked(false);
        form.findChild<QCheckBox*>(QStringLiteral("chkPreview"))->setChecked(false);
        // A click on the name of an automatic, unseeded round is enough to mark it for seeding,
        // without touching the Seed column.
        click(form, 1, Title);
        EXPECT_TRUE(form.SeedRoundArray.boolean(1, Seed));
        form.findChild<QPushButton*>(QStringLiteral("cmdStartSeed"))->click();
        EXPECT_EQ(form.SeedRoundArray.text(1, Status), "Seeded") << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(form.SeedRoundArray.text(2, Status), "Un-Seeded");
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblProgress2"))->text(), "Number of Events Seeded : 1");
        EXPECT_TRUE(form.TimerFilesStale);
    });
    // The status went from U to 1 in the table as well, so the list did not merely change its own
    // text.
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event WHERE Event_ptr = ?", {first})->text("Event_stat"), "1");
    EXPECT_EQ(timerWrites, QList<bool>{false}); // Close rewrote the stale files, quietly
    EXPECT_FALSE(menu().TimerFilesStale);
    // The count in the closing message covers the one marked event, not the two listed.
    EXPECT_TRUE(prompt().texts().contains("Seeding completed !\nNumber of events seeded = 1"));
}

// Preview on a scored round the official clicked says why it cannot be taken; with nothing of
// the kind pointed at, the menu asks for a seeded or manual round as before.
TEST_F(SeedMenuScreenTest, PreviewOnAScoredRoundSaysWhyItCannotBeTaken)
{
    addEvent(1, 1, "S", 2);
    addEvent(2, 1, "U", 2);
    showAnd([&](frmSeedMenu& form) {
        ASSERT_EQ(form.SeedRoundArray.text(1, Status), "Scored");
        click(form, 1, Title);
        // The click points at the scored round but does not select it. The later Preview has to go
        // by the round last clicked to explain itself.
        EXPECT_FALSE(form.SeedRoundArray.boolean(1, Selected));
        prompt().clear();
        form.findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
        EXPECT_EQ(prompt().texts(),
                  QStringList{"Event 1 Final (" + form.SeedRoundArray.text(1, Title).trimmed()
                              + ") is scored: its results are in, so it cannot be seeded, previewed or adjusted here.\r"
                                "Change its heats with Adjust on the Run screen."});
        // Two clicks leave event 2 unselected and move the pointing away from the scored event 1,
        // so Preview falls back to the general message.
        click(form, 2, Title);
        click(form, 2, Title); // chosen, then not
        prompt().clear();
        form.findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
        EXPECT_EQ(prompt().texts(), QStringList{"Please select a seeded event or\rselect a manual seed event"});
    });
}

TEST_F(SeedMenuScreenTest, ClicksActOnceAndManualIsStored)
{
    const qint64 event = addEvent(1, 1, "U", 2);
    addEvent(2, 1, "1", 2);
    showAnd([&](frmSeedMenu& form) {
        // Each click on a cell must count exactly once, also when the cell is current already. A
        // grid that reacted only to a change of the current cell would miss the second click, and
        // one that reacted to both the click and the change would undo the first.
        click(form, 1, Seed);
        EXPECT_TRUE(form.SeedRoundArray.boolean(1, Seed));
        click(form, 1, Seed); // the current cell again
        EXPECT_FALSE(form.SeedRoundArray.boolean(1, Seed));
        click(form, 1, Manual);
        EXPECT_TRUE(form.SeedRoundArray.boolean(1, Manual));
        // Manual is stored at the click, without a save, and as its opposite: Manual on means
        // Auto_seed false.
        EXPECT_FALSE(meet().selectFirst("SELECT Auto_seed FROM Event WHERE Event_ptr = ?", {event})->toBool("Auto_seed"));
        click(form, 1, Title); // a manual unseeded round: yellow, not marked for seeding
        EXPECT_TRUE(form.SeedRoundArray.boolean(1, Selected));
        EXPECT_FALSE(form.SeedRoundArray.boolean(1, Seed));
        click(form, 1, Manual);
        EXPECT_TRUE(meet().selectFirst("SELECT Auto_seed FROM Event WHERE Event_ptr = ?", {event})->toBool("Auto_seed"));
        click(form, 2, Manual); // seeded already: stays automatic
        EXPECT_FALSE(form.SeedRoundArray.boolean(2, Manual));
        // Keys move the current cell and change nothing.
        auto* grid = form.findChild<QTableView*>(QStringLiteral("TDBGridEvt"));
        // Row 2 was clicked last, so Up and Down go to row 1 and back. A selection tied to the
        // current cell would show up on either row.
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_FALSE(form.SeedRoundArray.boolean(1, Selected));
        EXPECT_FALSE(form.SeedRoundArray.boolean(2, Selected));
    });
}

TEST_F(SeedMenuScreenTest, ReopenRestoresBothRowsAndAgesAreChecked)
{
    const qint64 e1 = addEvent(1, 1, "U");
    addEvent(2, 1, "U");
    addEvent(3, 1, "U");
    // The same event is put into two sessions, starting at 3600 and 7200, so the session list has
    // entries besides its first row.
    for (int s = 1; s <= 2; ++s) {
        const qint64 sess = addRow("Session", {{"Sess_no", s}, {"Sess_ltr", " "}, {"Sess_day", 1}, {"Sess_starttime", 3600 * s}});
        addRow("Sessitem", {{"Sess_ptr", sess}, {"Sess_order", 1}, {"Event_ptr", e1}, {"Multi_ptr", 0}, {"Sess_rnd", "F"}});
    }
    showAnd([&](frmSeedMenu& form) {
        EXPECT_EQ(form.sessionRow(), 2); // the first session
        // Row 1 lists all three events, though the sessions hold only the first. Choosing it also
        // differs from the row the menu opened on, which makes the check after reopening
        // meaningful.
        form.setSessionRow(1);
        EXPECT_EQ(form.SeedRoundArray.rowCount(), 3);
        form.setEventRow(3);
        auto* high = form.findChild<QLineEdit*>(QStringLiteral("txtHighage"));
        // The focus event is sent straight to the box, so the age check runs without the window
        // really having to gain or lose focus.
        QFocusEvent leave(QEvent::FocusOut);
        // One above the limit of 109, which brings the message checked after the form closes. The
        // empty text that follows becomes 0 instead of being refused.
        high->setText(QStringLiteral("110"));
        QCoreApplication::sendEvent(high, &leave);
        high->setText(QStringLiteral(""));
        QCoreApplication::sendEvent(high, &leave);
        EXPECT_EQ(high->text(), "0");
        // Sets the row again after the age edits, so the reopened menu is compared with a choice
        // made last.
        form.setEventRow(3);
    });
    EXPECT_TRUE(prompt().texts().contains("high age limited to 0 - 109"));
    // The same form is shown a second time: session row 1 and event row 3 must come back instead
    // of the opening choice, session row 2.
    showAnd([&](frmSeedMenu& form) {
        EXPECT_EQ(form.sessionRow(), 1);
        EXPECT_EQ(form.eventRow(), 3);
    });
}

TEST_F(SeedMenuScreenTest, OptionsReachTheFileAtCloseAndPlaceholderIsNeverSeeded)
{
    // The file is written before the first call of menu(), so the options are there when the form
    // is built and shown.
    QFile file(seedMenuOptionsPath(programDir()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One option per line, -1 for on and 0 for off: the first line belongs to chkPrompt and the
    // second to chkPreview.
    file.write("0\r\n-1\r\n0\r\n");
    file.close();
    showAnd([&](frmSeedMenu& form) {
        EXPECT_FALSE(form.findChild<QCheckBox*>(QStringLiteral("chkPrompt"))->isChecked());
        EXPECT_TRUE(form.findChild<QCheckBox*>(QStringLiteral("chkPreview"))->isChecked());
        // With no events in the meet the list still has one row, the placeholder.
        EXPECT_TRUE(common::IsEventListPlaceholder(form.SeedRoundArray));
        // Select All must pass over the placeholder, otherwise Start would go on with a row that
        // has no event behind it.
        form.findChild<QPushButton*>(QStringLiteral("cmdSelectAll"))->click();
        form.findChild<QPushButton*>(QStringLiteral("cmdStartSeed"))->click();
        // Changes one option, so the file read back can be told from the one written: its first
        // line goes from 0 to -1 and the other two stay.
        form.findChild<QCheckBox*>(QStringLiteral("chkPrompt"))->click();
    });
    EXPECT_EQ(prompt().texts(), QStringList{"No eligible events have been selected !"});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("-1\r\n-1\r\n0\r\n"));
    // Nothing was seeded, so the files were not stale and Close had no reason to write them.
    EXPECT_TRUE(timerWrites.isEmpty());
}

TEST_F(SeedMenuScreenTest, ThePlaceholderTakesNoClickAndNeverReachesTheSeeding)
{
    showAnd([&](frmSeedMenu& form) {
        ASSERT_TRUE(common::IsEventListPlaceholder(form.SeedRoundArray));
        // Covers all the columns that react to clicks on a real round.
        for (const int column : {int(Seed), int(Manual), int(Title)})
            click(form, 1, column);
        EXPECT_FALSE(form.SeedRoundArray.boolean(1, Seed));
        EXPECT_FALSE(form.SeedRoundArray.boolean(1, Selected));
        EXPECT_FALSE(form.SeedRoundArray.boolean(1, Manual));
        form.SeedRoundArray.set(1, Seed, true); // however it came to be marked, it is no round
        form.findChild<QPushButton*>(QStringLiteral("cmdStartSeed"))->click();
    });
    // The list holds exactly one message, so the three clicks were refused without a word and the
    // set mark did not get past Start.
    EXPECT_EQ(prompt().texts(), QStringList{"No eligible events have been selected !"});
}

TEST_F(SeedMenuScreenTest, ConsolidateAsksThenTakesOnlyChosenFinalsAndRebuildsTheList)
{
    addEvent(1, 2, "A", 2);
    showAnd([&](frmSeedMenu& form) {
        ASSERT_EQ(form.SeedRoundArray.rowCount(), 2); // P done, F not seeded
        // The answer must be waiting before the click, because the question is asked and answered
        // inside it.
        prompt().queueAnswer(ui::Answer::No);
        form.findChild<QPushButton*>(QStringLiteral("cmdConsolidate"))->click();
        // The question comes before the check of the selection: even after Yes, the run is refused
        // when no final is chosen.
        prompt().queueAnswer(ui::Answer::Yes);
        form.findChild<QPushButton*>(QStringLiteral("cmdConsolidate"))->click();
        EXPECT_EQ(prompt().lastText(), "No Finals events with more than one round have been selected ! ");
        // Row 2 is the final; row 1 is the prelim, which would not qualify.
        click(form, 2, Title);
        prompt().queueAnswer(ui::Answer::Yes);
        form.findChild<QPushButton*>(QStringLiteral("cmdConsolidate"))->click();
        // The list was read again from the database: the prelim row is gone and the final now
        // belongs to a one-round event.
        ASSERT_EQ(form.SeedRoundArray.rowCount(), 1);
        EXPECT_EQ(form.SeedRoundArray.text(1, Round), "F");
        EXPECT_EQ(form.SeedRoundArray.text(1, Rounds), "1");
    });
    // The first text is the question answered with No, so the warning was shown before anything
    // else.
    EXPECT_TRUE(prompt().texts().first().startsWith(QStringLiteral("Warning !\rConsolidate events")));
}

TEST_F(SeedMenuScreenTest, CopyEntriesOpensTheEventPairDialogThenThePad)
{
    const qint64 source = addEvent(1, 1, "U", 2);
    const qint64 target = addEvent(2, 1, "U");
    showAnd([&](frmSeedMenu& form) {
        // Marks event 1 so that the dialog opens with it as the source, which shownSource confirms
        // at the end.
        click(form, 1, Seed);
        QString shownSource;
        QString padTitle;
        // Cancel first, then a pair that passes: the pad lists the source's entries, one is ticked.
        for (const bool pass : {false, true}) {
            if (pass) {
                // The pad opens inside the same click as the pair dialog, after OK, so its steps
                // have to be arranged before either window appears. Nothing is arranged for the
                // cancelled pass, where no pad should open.
                test::whenModal<frmScratchPad>([&padTitle](frmScratchPad& pad) {
                    padTitle = pad.windowTitle();
                    auto* grid = pad.findChild<QTableView*>(QStringLiteral("TDBGridScrPad"));
                    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "COPY");
                    EXPECT_EQ(grid->model()->rowCount(), 2);
                    // Making the COPY cell current is what ticks the first entry; the events are
                    // processed so the tick is in place before Accept.
                    grid->setCurrentIndex(grid->model()->index(0, 1));
                    QApplication::processEvents();
                    pad.findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
                });
            }
            prompt().clear();
            // Runs in the modal loop that the click on cmdTransfer starts. It has to be queued
            // first, as that click does not return until the dialog and the pad are done.
            QTimer::singleShot(0, &form, [&shownSource, pass] {
                auto* dialog = qobject_cast<frmSeedTransfer*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->windowTitle(), "Copy Entries");
                auto* source = dialog->findChild<QLineEdit*>(QStringLiteral("txtEvent_0"));
                auto* target = dialog->findChild<QLineEdit*>(QStringLiteral("txtEvent_1"));
                shownSource = source->text();
                if (!pass) {
                    dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
                    return;
                }
                // The target box is emptied before typing, so a number already in it cannot run
                // together with the 2.
                target->setFocus();
                target->clear();
                QTest::keyClicks(target, "2");
                dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                // Still visible means the pair was refused. Rejecting ends the modal loop, so the
                // test fails at the checks below instead of hanging.
                if (dialog->isVisible())
                    dialog->reject();
            });
            form.findChild<QPushButton*>(QStringLiteral("cmdTransfer"))->click();
            // The registry hands back the dialog just used, so its answers can be read after it
            // has closed.
            auto& dialog = forms.get<frmSeedTransfer>(session, enterMoves);
            EXPECT_EQ(dialog.answers.accept, pass);
            EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().lastText().toStdString();
        }
        EXPECT_TRUE(padTitle.startsWith("Copy Entries to ")) << padTitle.toStdString();
        EXPECT_TRUE(padTitle.contains(" and Delete Entries from Event 1")) << padTitle.toStdString();
        // The copy-and-delete method moved the first athlete by name.
        const auto moved = meet().select("SELECT Ath_no FROM Entry WHERE Event_ptr = ?", {target});
        // Of the source's two entries one moved and one stayed: a plain copy would have left two
        // in the source.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(meet().select("SELECT Ath_no FROM Entry WHERE Event_ptr = ?", {source}).size(), 1u);
        EXPECT_EQ(meet().selectFirst("SELECT Last_name FROM Athlete WHERE Ath_no = ?", {moved.front().toLong("Ath_no")})
                      ->text("Last_name"),
                  "Runner1");
        EXPECT_EQ(shownSource, "1");
        EXPECT_EQ(forms.get<frmSeedTransfer>(session, enterMoves).answers.inclSeeds, true);
    });
}

TEST_F(SeedMenuScreenTest, TypedLettersBecomeCapitals)
{
    // The dialog is made directly and not shown; prepare() fills it, and keys can be sent to the
    // box all the same.
    frmSeedTransfer dialog(session, enterMoves);
    dialog.prepare();
    auto* target = dialog.findChild<QLineEdit*>(QStringLiteral("txtEvent_1"));
    target->clear();
    QTest::keyClicks(target, "12a");
    EXPECT_EQ(target->text(), "12A");
}

TEST_F(SeedMenuScreenTest, PreviewTypedRowsAndAScratchAreStoredWhenSaved)
{
    const qint64 event = addEvent(3, 1, "1", 3);
    int lane = 0;
    // The seeded status alone gives no heats, so the test places the runners itself: in the order
    // of Ath_no they get lanes 1, 2 and 3 of heat 1. The later results are read in the same order.
    for (const auto& row : meet().select("SELECT Ath_no FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event}))
        meet().execute("UPDATE Entry SET Fin_heat = 1, Fin_lane = ? WHERE Ath_no = ?", {++lane, row.toLong("Ath_no")});
    QStringList headings;
    QString caption;
    showAnd([&](frmSeedMenu& form) {
        click(form, 1, Title);
        // Arranged before the click on cmdPreview, which blocks until the preview closes. The
        // headings and caption are copied out, to be compared once the dialogs are gone.
        test::whenModal<frmSeedPreview>([&](frmSeedPreview& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Preview / Adjust");
            auto* grid = dialog.findChild<QTableView*>(QStringLiteral("TDBGridSeeding"));
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                headings << grid->model()->headerData(c, Qt::Horizontal).toString();
            caption = dialog.findChild<QLabel*>(QStringLiteral("lblSeedingCaption"))->text();
            // Row 1 typed over with 5: the first runner goes to lane 5.
            const QModelIndex rowCell = grid->model()->index(0, 0);
            grid->setCurrentIndex(rowCell);
            // Opens the cell's editor, the box that turns away anything but digits. Writing to the
            // model directly would bypass it.
            grid->edit(rowCell);
            auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("txtRowNumber"));
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, "5x");
            EXPECT_EQ(editor->text(), "5"); // digits only
            QTest::keyClick(editor, Qt::Key_Return);
            // The move is applied from the event loop: wait for it rather than for a fixed time,
            // which a busy machine can overrun.
            EXPECT_TRUE(QTest::qWaitFor([&] { return grid->model()->index(4, 3).data().toString().trimmed() == "Runner1, Pat"; }, 5000));
            EXPECT_EQ(grid->model()->index(4, 3).data().toString().trimmed(), "Runner1, Pat");
            // The row number still matches the position: the runner moved to row 5, and the rows
            // did not change places.
            EXPECT_EQ(grid->model()->index(4, 0).data().toString(), "5");
            // A double click on the second runner's name scratches him after the question.
            prompt().queueAnswer(ui::Answer::Yes);
            const QRect name = grid->visualRect(grid->model()->index(1, 3));
            // A press and release come before the double click, as they do when a user
            // double-clicks.
            QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
            // The scratch may be applied after the click has returned, so the cell is watched
            // until it is empty, for at most 5 seconds.
            EXPECT_TRUE(QTest::qWaitFor([&] { return grid->model()->index(1, 3).data().toString().trimmed().isEmpty(); }, 5000));
            EXPECT_TRUE(grid->model()->index(1, 3).data().toString().trimmed().isEmpty());
            // Close asks to save; Yes keeps the changes.
            prompt().queueAnswer(ui::Answer::Yes);
            dialog.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        form.findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
        // The scratched runner no longer counts, so the menu's figure falls from 3 to 2 when the
        // preview returns.
        EXPECT_EQ(form.SeedRoundArray.text(1, Entries), "2");
        EXPECT_TRUE(form.TimerFilesStale);
    });
    // One heading follows the meet's own word for a team, so it is taken from the settings rather
    // than written out.
    EXPECT_EQ(headings, (QStringList{"Row", "Heat", "Lane", "Name", "Age", session.MeetSettings().TeamWord, "Time", " "}));
    EXPECT_TRUE(caption.startsWith("Event 3 Men 100 Meter Dash")) << caption.toStdString();
    QStringList placed;
    for (const auto& row : meet().select("SELECT Fin_heat, Fin_lane FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event}))
        placed << row.text("Fin_heat") + u'/' + row.text("Fin_lane");
    // Runner1 moved from lane 1 to lane 5, the scratched Runner2 has heat and lane set to 0, and
    // Runner3 stayed in lane 3.
    EXPECT_EQ(placed, (QStringList{"1/5", "0/0", "1/3"}));
    EXPECT_TRUE(prompt().texts().contains("Scratch Runner2, Pat from heat 1, Lane 2 ?")) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().contains("Data has changed and has not been saved.\n\nSave Now ?"));
}

TEST_F(SeedMenuScreenTest, PreviewCloseBoxAsksAndNoThrowsTheChangesAway)
{
    const qint64 event = addEvent(4, 1, "1", 2);
    // Using Ath_no as the lane gives a mark that is easy to check later: an entry whose lane still
    // equals its Ath_no has not been changed.
    meet().execute("UPDATE Entry SET Fin_heat = 1, Fin_lane = Ath_no WHERE Event_ptr = ?", {event});
    bool stillOpen = false;
    showAnd([&](frmSeedMenu& form) {
        click(form, 1, Title);
        test::whenModal<frmSeedPreview>([&](frmSeedPreview& dialog) {
            auto* grid = dialog.findChild<QTableView*>(QStringLiteral("TDBGridSeeding"));
            // Row numbers typed out of range are refused and the cell opens again.
            grid->model()->setData(grid->model()->index(0, 0), "9");
            QApplication::processEvents();
            // 4 is within the range, so it makes a real change, without which closing would have
            // nothing to ask about.
            grid->model()->setData(grid->model()->index(0, 0), "4");
            QApplication::processEvents();
            // Yes means staying here, so close() has to be refused and the dialog remains visible.
            // The No queued further down lets the second close() through.
            prompt().queueAnswer(ui::Answer::Yes); // return to the preview
            dialog.close();
            stillOpen = dialog.isVisible();
            prompt().queueAnswer(ui::Answer::No); // leave without saving
            dialog.close();
        });
        form.findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(prompt().texts().mid(0, 3),
              (QStringList{"Please enter a number from 1 to 6 !",
                           "Changes have been made !\nReturn to Preview Menu ?\nAnswer No to exit without saving changes.",
                           "Changes have been made !\nReturn to Preview Menu ?\nAnswer No to exit without saving changes."}));
    // Both entries still have their old lanes, so the accepted move was thrown away with the
    // dialog.
    EXPECT_EQ(meet().selectFirst("SELECT COUNT(*) AS n FROM Entry WHERE Event_ptr = ? AND Fin_lane = Ath_no", {event})->toInt("n"), 2);
}

} // namespace

namespace {

// Lets queued work finish, including work that is queued by other queued work, hence several
// passes. Deferred deletes are sent by name because processEvents does not deliver them, and a
// closed cell editor would otherwise linger among the grid's children.
void settleEvents()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

TEST_F(SeedMenuScreenTest, DeclarationsAreTakenTeamByTeamFromTheMenu)
{
    const qint64 team = addRow("Team", {{"Team_name", "Riverside"}, {"Team_abbr", "RIV"}, {"Team_short", "Riverside"}});
    // No entries are asked of addEvent, since its athletes have no team; the entries are added by
    // hand for an athlete of Riverside.
    const qint64 first = addEvent(1, 1, "U");
    const qint64 second = addEvent(2, 1, "S");
    const qint64 athlete = addRow("Athlete", {{"Last_name", "Brown"}, {"First_name", "Alex"}, {"Ath_Sex", "M"}, {"Team_no", team}});
    addRow("Entry", {{"Event_ptr", first}, {"Ath_no", athlete}, {"ConvSeed_time", 11.5f}, {"ConvSeed_course", "M"}});
    addRow("Entry", {{"Event_ptr", second}, {"Ath_no", athlete}, {"ConvSeed_time", 23.0f}, {"ConvSeed_course", "M"}});
    bool opened = false;
    showAnd([&](frmSeedMenu& form) {
        // Queued from inside the menu's own modal loop, so it runs in the loop of the screen that
        // cmdDecByTeam opens.
        QTimer::singleShot(0, &form, [&] {
            auto* screen = qobject_cast<frmSeedDeclareByTeam*>(QApplication::activeModalWidget());
            ASSERT_NE(screen, nullptr);
            opened = true;
            EXPECT_EQ(screen->findChild<QLabel*>("lblTeamName")->text(), "No Team Selected");
            auto* teams = screen->findChild<QComboBox*>("cboTeam");
            const int riverside = teams->findText("Riverside");
            ASSERT_GE(riverside, 0);
            teams->setCurrentIndex(riverside);
            // setCurrentIndex does not emit activated, the signal a user's choice gives, so the
            // test emits it itself.
            emit teams->activated(riverside);
            EXPECT_EQ(screen->findChild<QLabel*>("lblTeamName")->text(), "Riverside");
            ASSERT_EQ(screen->DeclarationArray.rowCount(), 2);
            // A click in the DEC column opens the cell; a typed s arrives as S, Enter goes on.
            QTableView* grid = screen->grid();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(0, DeclarationColumn::Dec)).center());
            settleEvents();
            // Several editors of this name may exist at once, so the visible one is taken. With
            // none visible the pointer stays null and the ASSERT below ends the steps.
            QLineEdit* editor = nullptr;
            for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>("decEditor"))
                editor = e->isVisible() ? e : editor;
            ASSERT_NE(editor, nullptr);
            // The X must leave no trace: after X, S and Return the cell holds just S.
            QTest::keyClick(editor, Qt::Key_X);
            QTest::keyClick(editor, Qt::Key_S);
            QTest::keyClick(editor, Qt::Key_Return);
            settleEvents();
            EXPECT_EQ(screen->DeclarationArray.text(1, DeclarationColumn::Dec), "S");
            // Return moved on to the second row, counted from 0 here, while the array row above
            // counts from 1.
            EXPECT_EQ(grid->currentIndex().row(), 1);
            // Close asks; Yes saves, then the screen closes.
            prompt().queueAnswer(ui::Answer::Yes);
            screen->findChild<QPushButton*>("cmdCancel")->click();
            EXPECT_FALSE(screen->isVisible());
        });
        form.findChild<QPushButton*>(QStringLiteral("cmdDecByTeam"))->click();
    });
    // The steps above run in a queued lambda; had the screen not opened, this is the check that
    // would show it after the menu closes.
    EXPECT_TRUE(opened);
    EXPECT_EQ(prompt().lastText(), "Declarations have changed and have not been saved.\r\rSave Now ?");
    const auto entry = meet().selectFirst("SELECT Dec_stat, Scr_stat FROM Entry WHERE Event_ptr = ?", {first});
    EXPECT_EQ(entry->text("Dec_stat"), "S");
    // Declaring S does more than store the letter: it also sets the entry's scratch flag.
    EXPECT_TRUE(entry->toBool("Scr_stat"));
}

TEST_F(SeedMenuScreenTest, DeclarationPadTakesALateEntryAndStoresItWithItsSeed)
{
    const qint64 event = addEvent(1, 1, "U", 2);
    // This athlete exists in the meet with number 55 but has no entry in the event, which makes
    // the number addable.
    const qint64 late = addRow("Athlete", {{"Last_name", "Late"}, {"First_name", "Lee"}, {"Ath_Sex", "M"}, {"Comp_no", 55}});
    showAnd([&](frmSeedMenu& form) {
        click(form, 1, Title);
        // Answers the question for a seed time that comes up while the athlete is being added.
        prompt().queueInput("12.5");
        test::whenModal<frmScratchPad>([](frmScratchPad& pad) {
            // Arranged from inside the pad and before the click that opens it, as the dialog
            // blocks in a loop of its own.
            test::whenModal<frmScrPadAddEntries>([](frmScrPadAddEntries& dialog) {
                auto* box = dialog.findChild<QLineEdit*>("txtCompNo");
                QTest::keyClicks(box, "55");
                // Return takes the number and adds the athlete. Cancel then merely closes the
                // dialog: the entry stays, as the three rows of the pad show.
                QTest::keyClick(box, Qt::Key_Return);
                dialog.findChild<QPushButton*>("cmdCancel")->click();
            });
            pad.findChild<QPushButton*>(QStringLiteral("cmdAddEntries"))->click();
            EXPECT_TRUE(pad.EntriesWereAdded);
            EXPECT_EQ(pad.findChild<QTableView*>(QStringLiteral("TDBGridScrPad"))->model()->rowCount(), 3);
            pad.findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
        });
        form.findChild<QPushButton*>(QStringLiteral("cmdDecPad"))->click();
    });
    const auto entry = meet().selectFirst("SELECT * FROM Entry WHERE Event_ptr = ? AND Ath_no = ?", {event, late});
    ASSERT_TRUE(entry.has_value());
    // Both the time as given and the converted time hold the 12.5 that was typed.
    EXPECT_FLOAT_EQ(float(entry->toDouble("ActualSeed_time")), 12.5f);
    EXPECT_FLOAT_EQ(float(entry->toDouble("ConvSeed_time")), 12.5f);
    EXPECT_EQ(entry->text("Dec_stat"), " ");
}

TEST_F(SeedMenuScreenTest, PreviewAddsDeletesAndSwitchesHeats)
{
    namespace hc = common::HeatColumn;
    // Two heats of two lanes: heat 1 holds lane 1, heat 2 lane 2.
    common::HeatArray heats(1, 4, 0, common::HeatArrayShortLastColumn);
    for (int r = 1; r <= 4; ++r) {
        // Every cell starts as a space, so fields the test does not set hold a blank text.
        for (int c = 0; c <= common::HeatArrayShortLastColumn; ++c)
            heats.set(r, c, QStringLiteral(" "));
        // Rows 1 to 4 give heats 1, 1, 2, 2 here and lanes 1, 2, 1, 2 below.
        const QString heat = QString::number((r + 1) / 2);
        const QString lane = QString::number(2 - r % 2);
        heats.set(r, hc::EventPtr, "1");
        heats.set(r, hc::IndRel, "I");
        heats.set(r, hc::Heat, heat);
        heats.set(r, hc::Lane, lane);
        heats.set(r, hc::SortKey, common::HeatSortKey(heat, lane));
    }
    heats.set(1, hc::Competitor, "11");
    heats.set(1, hc::Name, "Ames, Pat");
    heats.set(4, hc::Competitor, "22");
    heats.set(4, hc::Name, "Best, Pat");
    frmSeedPreview dialog(session, {});
    // The dialog works on this array and the results are read from it after the dialog closes, so
    // it has to outlive the dialog.
    dialog.setHeatArray(heats);
    // Two lanes per heat, so a heat added in the dialog brings two rows.
    dialog.Lanes = {"2", "1"};
    QStringList refusals;
    QTimer::singleShot(0, &dialog, [&] {
        auto* grid = dialog.findChild<QTableView*>(QStringLiteral("TDBGridSeeding"));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdAddHeat"))->click();
        // The four rows plus two for the new, empty heat.
        EXPECT_EQ(grid->model()->rowCount(), 6);
        prompt().queueAnswer(ui::Answer::Yes);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdDeleteEmptyHeats"))->click();
        // Only the added heat is removed. Heats 1 and 2 each hold one competitor, and a heat with
        // an empty lane is not an empty heat.
        EXPECT_EQ(grid->model()->rowCount(), 4);
        // With no empty heat left this gives a message and asks nothing, so no answer is queued
        // for it.
        dialog.findChild<QPushButton*>(QStringLiteral("cmdDeleteEmptyHeats"))->click();
        test::whenModal<frmSeedSwitchHeats>([&](frmSeedSwitchHeats& heatsDialog) {
            EXPECT_EQ(heatsDialog.windowTitle(), "Switch Heats");
            auto* second = heatsDialog.findChild<QLineEdit*>(QStringLiteral("txtHeat_1"));
            // There are two heats, so 3 is refused and the dialog stays open for another try. Only
            // the second box is typed; the first keeps the number it opened with.
            second->setText("3");
            heatsDialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            EXPECT_TRUE(heatsDialog.isVisible());
            second->setText("2");
            heatsDialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        dialog.findChild<QPushButton*>(QStringLiteral("cmdSwitchHeats"))->click();
        // Copied before Accept, so that only the messages of the steps above are compared.
        refusals = prompt().texts();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
    });
    dialog.showPreview();
    EXPECT_EQ(refusals, (QStringList{"Delete all empty heats and condense the heat numbers ?",
                                     "There are no empty heats to delete.",
                                     "Heat number exceeds largest heat number of 2 !"}));
    EXPECT_TRUE(dialog.AcceptChanges);
    // Ames went to heat 2 in lane 1, Best to heat 1 in lane 2.
    EXPECT_EQ(heats.text(2, hc::Competitor), "22");
    // The rows stay sorted by heat and lane, so row 3 is heat 2 lane 1. Its sort key is heat and
    // lane, each padded to five digits: 00002 and 00001.
    EXPECT_EQ(heats.text(3, hc::Competitor), "11");
    EXPECT_EQ(heats.text(3, hc::SortKey), "0000200001");
    EXPECT_EQ(heats.text(3, hc::Mark), "3");
}

} // namespace
