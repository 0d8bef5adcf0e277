/*
 * Drives the preview dialog through its own widgets and checks both what the screen shows and what
 * ends up in the heat array behind it. The fixture stores one event and two athletes in a meet and
 * builds a four-row array that the dialog edits in place. Each test passes its actions to a helper
 * that starts them from a timer while the dialog is open, then accepts the dialog if it still
 * shows. Checks on the widgets therefore sit inside those actions, and checks on the outcome, such
 * as whether changes were accepted, follow once the dialog has returned.
 */
#include "seeding/screens/frmSeedPreview.h"

#include "common/HeatArray.h"
#include "roster/screens/frmAthleteSelect.h"
#include "seeding/PreviewPlacement.h"

#include "SeedMenuFixture.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::common::HeatColumn;
using velmora::common::HeatArray;

namespace {

class SeedPreviewScreenTest : public test::SeedMenuFixture {
protected:
    void SetUp() override
    {
        SeedMenuFixture::SetUp();
        team = addRow("Team", {{"Team_name", "Central"}, {"Team_short", "Central"}, {"Team_abbr", "CEN"}});
        event = addEvent(5, 1, "U");
        ames = addRow("Athlete", {{"Last_name", "Ames"}, {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Ath_age", 20},
                                  {"Team_no", team}});
        best = addRow("Athlete", {{"Last_name", "Best"}, {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Ath_age", 20},
                                  {"Team_no", team}});
        // Only Best has an Entry row, with a seed of 10.5. That is where the "10.50" comes from
        // when a test places him in a lane; Ames is placed straight into the array below and has
        // no seed.
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", best}, {"ConvSeed_time", 10.5}});
        // Two heats of two lanes; Ames in heat 1 lane 1, the rest open.
        heats = HeatArray(1, 4, 0, common::HeatArrayShortLastColumn);
        for (int r = 1; r <= 4; ++r) {
            for (int c = 0; c <= common::HeatArrayShortLastColumn; ++c)
                heats.set(r, c, " ");
            // Rows map to lanes by arithmetic: row 3 gives heat (3+1)/2 = 2 and lane 2 - 1 = 1,
            // row 4 gives heat 2 and lane 2 - 0 = 2.
            const QString heat = QString::number((r + 1) / 2);
            const QString lane = QString::number(2 - r % 2);
            heats.set(r, EventPtr, QString::number(event));
            heats.set(r, IndRel, "I");
            heats.set(r, Round, "F");
            heats.set(r, Heat, heat);
            heats.set(r, Lane, lane);
            // The key must be built from the same heat and lane as the two cells above; a swap
            // leaves it with the lane, not with the athlete.
            heats.set(r, SortKey, common::HeatSortKey(heat, lane));
        }
        heats.set(1, Competitor, QString::number(ames));
        heats.set(1, Name, "Ames, Pat");
    }

    QPushButton* button(frmSeedPreview& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QTableView* grid(frmSeedPreview& dialog, const char* name = "TDBGridSeeding")
    {
        return dialog.findChild<QTableView*>(QString::fromLatin1(name));
    }
    // The view column showing array column `arrayColumn` of the seeding grid.
    int viewColumn(QTableView* view, const QString& heading)
    {
        // The search goes by header text, first match wins. A heading that is not there gives -1,
        // and index() with that column returns an invalid index.
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->model()->headerData(c, Qt::Horizontal).toString() == heading)
                return c;
        return -1;
    }
    // A name dragged in the preview and dropped on the name cell of grid row `target`.
    void drop(frmSeedPreview& dialog, const QModelIndex& from, int target)
    {
        // `target` counts from 1 like the rows of the heat array, while model rows count from 0,
        // hence the target - 1 below.
        QTableView* view = grid(dialog);
        // mimeData() hands ownership to the caller. The events only hold the raw pointer, so the
        // data has to live until both have been sent.
        std::unique_ptr<QMimeData> data(from.model()->mimeData({from}));
        const QModelIndex cell = view->model()->index(target - 1, viewColumn(view, "Name"));
        const QPointF at = view->visualRect(cell).center();
        // The drag enters the viewport before the drop, in the order Qt delivers a real drag. Both
        // events are sent synchronously to the viewport, where visualRect() coordinates apply.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDropEvent dropped(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &dropped);
        // Runs the event loop briefly so that work the drop put off is done before the caller
        // looks at the array.
        QTest::qWait(20);
    }

    void show(frmSeedPreview& dialog, std::function<void()> act)
    {
        // The dialog works on this very array, so tests can read the effect of an edit from
        // `heats` while the dialog is still open.
        dialog.setHeatArray(heats);
        dialog.Lanes = {"1", "2"};
        // A zero timer fires only once an event loop runs, so it must be set before showPreview(),
        // which then runs the actions with the dialog open. A failed ASSERT inside `act` leaves
        // only that lambda, so the click below still ends the dialog.
        QTimer::singleShot(0, &dialog, [&dialog, act] {
            act();
            // An action may already have closed the dialog, as the Alt+C test does; then there is
            // nothing left to accept.
            if (dialog.isVisible())
                dialog.findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
        });
        dialog.showPreview();
    }

    qint64 team = 0;
    qint64 event = 0;
    qint64 ames = 0;
    qint64 best = 0;
    HeatArray heats;
};

TEST_F(SeedPreviewScreenTest, TheEligibleListShowsHidesAndFollowsAgeUps)
{
    frmSeedPreview dialog(session, {});
    // Gathers the button texts in the order of the clicks, so that one comparison at the end
    // covers the whole sequence.
    QStringList captions;
    show(dialog, [&] {
        QPushButton* showButton = button(dialog, "cmdShowAthletes");
        QPushButton* ageUps = button(dialog, "cmdSwimUps");
        showButton->click();
        captions << showButton->text();
        EXPECT_TRUE(dialog.findChild<QWidget*>("vsBottom")->isVisible());
        QTableView* list = grid(dialog, "TDBGridAth");
        // Row 0 is Ames and row 1 is Best; the checks below rely on that order.
        ASSERT_EQ(list->model()->rowCount(), 2);
        // Ames stands in the round: yellow, heat and lane shown, not draggable.
        EXPECT_EQ(list->model()->index(0, 1).data().toString(), "1/1");
        EXPECT_EQ(list->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        const int name = viewColumn(list, "Name");
        EXPECT_FALSE(list->model()->flags(list->model()->index(0, name)) & Qt::ItemIsDragEnabled);
        EXPECT_TRUE(list->model()->flags(list->model()->index(1, name)) & Qt::ItemIsDragEnabled);
        EXPECT_EQ(list->model()->index(1, name).data(Qt::ToolTipRole).toString(), " Drag Athlete name to any open lane ");
        // While the list is shown empty heats stay.
        button(dialog, "cmdDeleteEmptyHeats")->click();
        // The age-ups button changes only its own caption. The athletes button is read along with
        // it to show that it still says "&Hide Athletes".
        ageUps->click();
        captions << ageUps->text() << showButton->text();
        showButton->click();
        captions << showButton->text();
        EXPECT_FALSE(dialog.findChild<QWidget*>("vsBottom")->isVisible());
        ageUps->click();
        captions << ageUps->text();
    });
    EXPECT_EQ(captions, (QStringList{"&Hide Athletes", "Hide A&ge-ups", "&Hide Athletes", "S&how Eligible Athletes",
                                     "Show A&ge-ups"}));
    EXPECT_EQ(prompt().texts(), QStringList{"Must hide athletes/relays first before deleting empty heats."});
    // The helper did click cmdAccept, but nothing was moved or placed, so there are no changes to
    // accept.
    EXPECT_FALSE(dialog.AcceptChanges);
}

TEST_F(SeedPreviewScreenTest, NamesDroppedFromTheListAndInsideTheGridTakeTheirLanes)
{
    frmSeedPreview dialog(session, {});
    show(dialog, [&] {
        // The list has to be shown first, as the drags below start from its Name cells.
        button(dialog, "cmdShowAthletes")->click();
        QTableView* list = grid(dialog, "TDBGridAth");
        const int name = viewColumn(list, "Name");
        // Best from the list onto Ames's lane: refused; onto heat 2 lane 2: placed with his seed.
        drop(dialog, list->model()->index(1, name), 1);
        EXPECT_EQ(heats.text(1, Competitor), QString::number(ames));
        drop(dialog, list->model()->index(1, name), 4);
        EXPECT_EQ(heats.text(4, Competitor), QString::number(best));
        EXPECT_EQ(heats.text(4, SeedShown), "10.50");
        EXPECT_EQ(list->model()->index(1, 1).data().toString(), "2/2");
        // Ames moved inside the grid onto the open lane 2 of heat 1.
        QTableView* view = grid(dialog);
        drop(dialog, view->model()->index(0, viewColumn(view, "Name")), 2);
        EXPECT_EQ(heats.text(2, Competitor), QString::number(ames));
        // Mark holds the row's position, so it stays 2 for the second row whoever stands there.
        EXPECT_EQ(heats.text(2, Mark), "2");
        EXPECT_EQ(list->model()->index(0, 1).data().toString(), "1/2");
        // Odd heats light yellow, open lanes white.
        EXPECT_EQ(view->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
        // Row 1 belongs to odd heat 1 too, but Ames has just left it, so the colour for open lanes
        // wins over the one for the heat.
        EXPECT_EQ(view->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    });
    EXPECT_TRUE(dialog.AcceptChanges);
}

TEST_F(SeedPreviewScreenTest, DoubleClickOnAnOpenLaneFillsItFromTheAthleteList)
{
    frmSeedPreview dialog(session, {});
    QStringList offered;
    show(dialog, [&] {
        // The handler is set up before the double click because the athlete dialog is modal: once
        // it opens, the code after the emit waits until it closes.
        test::whenModal<roster::frmAthleteSelect>([&](roster::frmAthleteSelect& select) {
            for (const db::Row& row : select.rstAthlete)
                offered << row.text("Last_name");
            auto* athlete = select.findChild<QComboBox*>("cboAthlete");
            athlete->setCurrentIndex(athlete->findText("Best", Qt::MatchContains));
            select.findChild<QPushButton*>("cmdOk")->click();
        });
        QTableView* view = grid(dialog);
        // Model row 2 is array row 3, the open lane 1 of heat 2.
        const QModelIndex cell = view->model()->index(2, viewColumn(view, "Name"));
        emit view->doubleClicked(cell);
    });
    // Ames is offered as well, although he already stands in heat 1 lane 1.
    EXPECT_EQ(offered, (QStringList{"Ames", "Best"}));
    EXPECT_EQ(heats.text(3, Competitor), QString::number(best));
    EXPECT_EQ(heats.text(3, TeamNo), QString::number(team));
    EXPECT_EQ(heats.text(3, SeedShown), "10.50");
    EXPECT_TRUE(dialog.AcceptChanges);
}

TEST_F(SeedPreviewScreenTest, TheRowCellOpensWhenEnteredAndTakesDigitsOnly)
{
    frmSeedPreview dialog(session, {});
    QList<bool> openAtStart;
    show(dialog, [&] {
        QTableView* view = grid(dialog);
        // The editor that is open now, if any.
        auto editor = [view]() -> QLineEdit* {
            for (QLineEdit* line : view->findChildren<QLineEdit*>(QStringLiteral("txtRowNumber")))
                if (line->isVisible())
                    return line;
            return nullptr;
        };
        openAtStart << (editor() != nullptr);
        // Into the Row cell of row 2 by the keyboard: its number is open and selected.
        view->setFocus();
        // Starts in the Name column, so the Row cell is entered by the keys below and not by this
        // call.
        view->setCurrentIndex(view->model()->index(0, viewColumn(view, "Name")));
        QApplication::processEvents();
        EXPECT_EQ(editor(), nullptr);
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Home);
        QApplication::processEvents();
        QLineEdit* line = editor();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), "2");
        EXPECT_EQ(line->selectedText(), "2");
        // Letters and signs are dropped; a number out of range is refused and stays, selected.
        QTest::keyClicks(line, "x-9");
        EXPECT_EQ(line->text(), "9");
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !prompt().texts().isEmpty(); }, 5000));
        QApplication::processEvents();
        line = editor();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->selectedText(), "9");
        EXPECT_EQ(view->currentIndex().row(), 1);
        // Row 2 (the open heat 1 lane 2) typed over with 1 changes places with Ames.
        QTest::keyClicks(line, "1");
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return heats.text(2, Competitor) == QString::number(ames); }, 5000));
        // The cursor goes along with the occupant: Return on row 2 with the number 1 leads to
        // model row 0.
        EXPECT_EQ(view->currentIndex().row(), 0);
        // The move itself opens no editor; leaving the Row column closes one.
        EXPECT_EQ(editor(), nullptr);
        QTest::keyClick(view, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_NE(editor(), nullptr);
        view->setCurrentIndex(view->model()->index(3, viewColumn(view, "Name")));
        QApplication::processEvents();
        EXPECT_EQ(editor(), nullptr);
        // Alt+C closes as Close does: it asks, and Yes keeps the change.
        prompt().queueAnswer(ui::Answer::Yes);
        QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    });
    EXPECT_EQ(openAtStart, QList<bool>{false});
    EXPECT_EQ(prompt().texts(), (QStringList{"Please enter a number from 1 to 4 !",
                                             "Data has changed and has not been saved.\n\nSave Now ?"}));
    EXPECT_EQ(heats.text(2, Mark), "2");
    // Heat and lane fill five digits each, so heat 1 lane 2 gives 00001 and 00002. The key is that
    // of the lane Ames moved into.
    EXPECT_EQ(heats.text(2, SortKey), "0000100002");
    EXPECT_TRUE(dialog.AcceptChanges);
}

} // namespace
