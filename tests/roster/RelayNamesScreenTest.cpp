// The run screen's Relay Names dialog, offscreen, on the program's wiring.
#include "RosterTest.h"

#include "app/AppContext.h"
#include "app/ProgramWiring.h"
#include "common/HeatArray.h"
#include "database/MeetSession.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "roster/RelayLegs.h"
#include "platform/errors/Error.h"
#include "roster/screens/RelayGrids.h"
#include "roster/screens/RelayLegPanel.h"
#include "roster/screens/frmRelayNames.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace velmora::test {
namespace {

// The legs grid's open number editor: a closed one lingers, hidden, until it is deleted.
QLineEdit* shownLegEditor(QTableView* legsGrid)
{
    // Null means that no editor is on show, so callers test the result before typing into it. Were
    // several visible, the last one in findChildren's order would win.
    QLineEdit* shown = nullptr;
    for (QLineEdit* e : legsGrid->findChildren<QLineEdit*>("legEditor"))
        shown = e->isVisible() ? e : shown;
    return shown;
}

using namespace roster;
namespace H = common::HeatColumn;

// The fixture gives a test a shared-mode meet with one team, one relay event, two relays and three
// athletes. A test passes the array from heat() to withDialog, whose callback drives the real
// dialog, and then reads the outcome from the grid models or, through legs(), from the database.
// session() and db() both reach through context, so they work only between SetUp and TearDown.
class RelayNamesScreenTest : public RosterTest {
protected:
    // The order matters: the session's database has to be open before the rows are added, and the
    // team and event rows have to exist before the relays and athletes, which carry their
    // counters.
    void SetUp() override
    {
        RosterTest::SetUp();
        // The same file is opened again below in Shared mode, so the handle held by the base
        // fixture is let go first.
        meet().close();
        context = std::make_unique<app::AppContext>(promptShared());
        session().setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Shared));
        session().setMeetDatabasePath(meetFile());
        settings.AgeList = common::MeetSettingsRecord::loadedAgeList();
        // With competitor numbers on, the legs grid has number cells to type into. A test that
        // wants them off changes the flag in session().MeetSettings() before it opens the dialog.
        settings.use_compnumbers = true;
        session().MeetSettings() = settings;
        app::wireProgram(*context);
        north = add("Team", {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}, {"Team_short", "Northfield"}});
        // Low_age 13 and High_Age 14 decide who is listed: Ann at 13 and Bea at 14 fit, while Cora
        // at 12 shows up only once the age-ups are switched on.
        event = add("Event", {{"Event_no", 5}, {"Event_ltr", " "}, {"Ind_rel", "R"}, {"Event_sex", "W"},
                              {"Event_gender", "F"}, {"Event_dist", 400}, {"Event_stroke", "A"}, {"Low_age", 13},
                              {"High_Age", 14}, {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Event_rounds", 3},
                              {"Relay_size", 4}});
        // The two relays share team and event and differ in their letter alone, so what tells
        // their legs apart in the tests is the counter kept here.
        relayA = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}});
        relayB = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "B"}});
        // The tests type these numbers: 417 finds Ann and 418 finds Bea, while 99 belongs to
        // nobody and is refused.
        ann = athlete("Ames", "Ann", 13, 417);
        bea = athlete("Birch", "Bea", 14, 418);
        athlete("Cole", "Cora", 12, 419); // an age-up
    }
    // This undoes SetUp backwards. The forms were built on the session's database, so they are
    // unloaded before it closes, and the file is free again before the base fixture gets its
    // exclusive handle back.
    void TearDown() override
    {
        context->forms().unloadAll();
        session().MeetDatabase().close();
        context.reset();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        RosterTest::TearDown();
    }
    database::MeetSession& session() { return context->session(); }
    db::Database& db() { return session().MeetDatabase(); }
    // Inserts one row and returns its counter, which later rows use as their key to it. A
    // QVariantMap is walked in key order, so the fields are set alphabetically and not in the
    // order the caller wrote them.
    qint64 add(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = db().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        // The counter is taken while the new row is still being edited, before update() stores it.
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // The sex and team are the same for each athlete added here, which leaves age as the thing
    // that decides who is eligible. A test that needs a man adds his row itself.
    qint64 athlete(const QString& last, const QString& first, int age, int comp)
    {
        return add("Athlete", {{"Last_name", last}, {"First_name", first}, {"Ath_Sex", "F"}, {"Team_no", north},
                               {"Ath_age", age}, {"Comp_no", comp}});
    }
    // Writes a leg straight to the table, so that a test can open the dialog on a relay that
    // already has names. The counter and the letter are separate arguments and have to belong to
    // the same relay, as relayA and "A" do.
    void leg(qint64 relay, const QString& letter, qint64 ath, int pos, const QString& round)
    {
        add("RelayNames", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", letter}, {"Ath_no", ath},
                           {"Pos_no", pos}, {"Event_round", round}, {"Relay_no", relay}});
    }
    // The heat on display: lane 3 empty, lane 4 relay A, lane 5 relay B.
    RelayNamesInput heat(const QString& round)
    {
        RelayNamesInput in;
        // Rows count from 1 and columns from 0, with H::RelayNo as the last column. The lane is
        // the row plus 2, so rows 1, 2 and 3 are lanes 3, 4 and 5.
        in.heatRows.redim(1, 3, 0, H::RelayNo);
        for (int r = 1; r <= 3; ++r) {
            // Each cell starts as a blank. Row 1 gets nothing more than its lane, which makes it
            // the empty lane that the dialog has to pass over when it opens.
            for (int c = 0; c <= H::RelayNo; ++c)
                in.heatRows.set(r, c, QStringLiteral(" "));
            in.heatRows.set(r, H::Lane, QString::number(r + 2));
        }
        const qint64 relays[] = {relayA, relayB};
        // Subtracting 2 turns the heat row into an index of relays: row 2 takes relayA with letter
        // A, row 3 takes relayB with letter B.
        for (int r = 2; r <= 3; ++r) {
            in.heatRows.set(r, H::Name, QStringLiteral("Northfield"));
            in.heatRows.set(r, H::TeamAbbr, r == 2 ? QStringLiteral("A") : QStringLiteral("B"));
            in.heatRows.set(r, H::Competitor, QString::number(north));
            in.heatRows.set(r, H::RelayNo, QString::number(relays[r - 2]));
        }
        in.heatName = QStringLiteral("Heat 1 of 2  Girls 4x100");
        in.numRnds = 3;
        // The round letter picks the legs that are shown and stored. "F" uses the Finals columns
        // of the legs grid; the other letters used in these tests, "P", "Q" and "S", use the
        // Prelims columns.
        in.rndLtr = round;
        in.curEvtPtr = event;
        return in;
    }
    frmRelayNames& dialog()
    {
        // The dialog comes from the context's form registry and is not built here, so the
        // unloadAll in TearDown takes care of it.
        return context->forms().get<frmRelayNames>(db(), session().services(), session().prompt(), nullptr);
    }
    // Shows the dialog modally and acts on it once it is active.
    bool withDialog(const RelayNamesInput& in, const std::function<void(frmRelayNames&)>& act)
    {
        // Stays false when the dialog never came up, which is why callers wrap the call in
        // EXPECT_TRUE. An ASSERT that fails inside act leaves only that lambda, so the dialog is
        // still closed below and ran still becomes true.
        bool ran = false;
        whenModal<frmRelayNames>([&](frmRelayNames& shown) {
            settle();
            act(shown);
            ran = true;
            // A test may have closed the dialog itself, for example with Esc. Otherwise it has to
            // be closed here, or the modal call below would not return.
            if (shown.isVisible())
                shown.cmdClose_Click();
        });
        // This call blocks while the dialog is up, so the callback has to be registered before it
        // and runs from inside it.
        dialog().showRelayNames(in);
        return ran;
    }
    static void settle()
    {
        // Handling one posted event can post another, so a single pass could leave an editor not
        // yet opened or a grid not yet refreshed.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // F6 typed where the dialog has the keyboard: leg 1's number cell open for typing, its
    // editor (none when the legs have no number cells).
    static QLineEdit* firstLegOpenedWithF6(QTableView* legsGrid)
    {
        // The key goes to whichever widget has the focus and not to the grid, so the tests also
        // show that F6 works from where the dialog itself put the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        settle();
        return shownLegEditor(legsGrid);
    }
    static QString cell(QTableView* view, int row, int col) { return view->model()->index(row, col).data().toString(); }
    std::vector<std::tuple<qint64, int, QString>> legs(qint64 relay)
    {
        // Reads the table and not the grid, so a comparison shows what was really stored. Each
        // tuple is athlete, position and round, sorted by round and then position; Bea on position
        // 3 of the finals is {bea, 3, "F"}.
        std::vector<std::tuple<qint64, int, QString>> out;
        for (const db::Row& row : db().select("SELECT Ath_no, Pos_no, Event_round FROM RelayNames WHERE Relay_no = ? "
                                              "ORDER BY Event_round, Pos_no",
                                              {relay}))
            out.emplace_back(row.toLong("Ath_no"), row.toInt("Pos_no"), row.text("Event_round"));
        return out;
    }

    static void doubleClick(QTableView* view, const QModelIndex& index)
    {
        // visualRect answers in viewport coordinates, so the events below are sent to the viewport
        // and not to the view itself.
        const QPointF at = view->visualRect(index).center();
        const QPointF global = view->viewport()->mapToGlobal(at);
        const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                      QEvent::MouseButtonRelease};
        for (const QEvent::Type type : types) {
            // The buttons argument tells which buttons are down after the event: none after a
            // release, the left one after a press or a double click.
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
        settle();
    }
    // A drag that has begun, let go over a cell of the legs grid, as the platform delivers it.
    static void dropOn(QTableView* legs, int row, int col)
    {
        // The payload is empty. The mime type marks the drag as the panel's own, and who is being
        // dragged was noted by beginAthleteDrag, which a test has to call first.
        QMimeData data;
        data.setData(RelayLegPanel::mimeType(), QByteArray());
        const QPointF at = legs->visualRect(legs->model()->index(row, col)).center();
        // The enter event goes first, because that is where a drop target says whether it takes
        // the drag at all.
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(legs->viewport(), &enter);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(legs->viewport(), &drop);
        settle();
    }

    std::unique_ptr<app::AppContext> context;
    qint64 north = 0, event = 0, relayA = 0, relayB = 0, ann = 0, bea = 0;
};

TEST_F(RelayNamesScreenTest, OpensOnTheFirstNamedRelayWithTheLegsOfItsRoundOnly)
{
    // Ann's leg belongs to the round on show and Bea's does not, so a grid that ignored the round
    // would show Bea on position 2.
    leg(relayA, "A", ann, 1, "S");
    leg(relayA, "A", bea, 2, "P");
    EXPECT_TRUE(withDialog(heat("S"), [&](frmRelayNames& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Relay Names"));
        // 8300 twips wide, or wider where this computer's font needs it for the grids' columns,
        // so that neither half hides one behind a scroll bar; as high as the screen less 25
        // twips, at most 9000.
        const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
        EXPECT_GE(d.width(), ui::twipsToPixels(8300));
        for (QTableView* grid : {d.athletesGrid(), d.legsGrid()})
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << grid->objectName().toStdString();
        // The smaller value wins. At 15 twips to the pixel, 9000 twips are 600 pixels, so a screen
        // with 1040 pixels available gives a height of 600.
        EXPECT_EQ(d.height(), qMin(screenHeight - ui::twipsToPixels(25), ui::twipsToPixels(9000)));
        EXPECT_EQ(d.heading()->text(), QStringLiteral("Heat 1 of 2  Girls 4x100"));
        // Heat row 2 is lane 4 with relay A; row 1 has a lane but no relay.
        EXPECT_EQ(d.CurRelayRow, 2);
        QTableView* legsGrid = d.legsGrid();
        EXPECT_EQ(cell(legsGrid, 0, LegCol::PreName), QStringLiteral("Ann Ames"));
        EXPECT_EQ(cell(legsGrid, 0, LegCol::PreComp), QStringLiteral("417"));
        EXPECT_EQ(cell(legsGrid, 0, LegCol::Age), QStringLiteral("13"));
        EXPECT_TRUE(cell(legsGrid, 1, LegCol::PreName).trimmed().isEmpty()) << "a Prelims leg is not this round's";
        EXPECT_FALSE(legsGrid->isColumnHidden(LegCol::PreName));
        EXPECT_TRUE(legsGrid->isColumnHidden(LegCol::FinName));
        EXPECT_TRUE(legsGrid->isColumnHidden(LegCol::FinComp));
        EXPECT_EQ(d.relaysGrid()->model()->headerData(H::Name, Qt::Horizontal).toString(), QStringLiteral("Relay Name"));
        EXPECT_TRUE(d.relaysGrid()->isColumnHidden(H::AgeText));
        EXPECT_EQ(d.athletesGrid()->model()->rowCount(), 2) << "ages 13 and 14 only";
        // Choosing relay B shows its (empty) legs.
        d.relaysGrid()->setCurrentIndex(d.relaysGrid()->model()->index(2, H::Lane));
        // CurRelayRow counts from 1 like the heat array, while the model counts from 0, so model
        // row 2 is heat row 3.
        EXPECT_EQ(d.CurRelayRow, 3);
        EXPECT_TRUE(cell(legsGrid, 0, LegCol::PreName).trimmed().isEmpty());
    }));
}

TEST_F(RelayNamesScreenTest, F6OpensTheFirstNumberCellATypedNumberStoresTheRoundsLegAndEscCloses)
{
    EXPECT_TRUE(withDialog(heat("Q"), [&](frmRelayNames& d) {
        QTest::keyClick(d.legsGrid(), Qt::Key_F6, Qt::ShiftModifier);
        settle();
        // A plain findChild is enough here: no editor has been opened yet, so not even a hidden
        // one can be found.
        EXPECT_EQ(d.legsGrid()->findChild<QLineEdit*>("legEditor"), nullptr) << "Shift+F6 does nothing";
        QLineEdit* line = firstLegOpenedWithF6(d.legsGrid());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(d.legsGrid()->currentIndex().row(), 0);
        QTest::keyClicks(line, "418");
        QTest::keyClick(line, Qt::Key_Return);
        settle();
        // The stored round is the heat's own letter, "Q", although the name is shown in the
        // Prelims column.
        EXPECT_EQ(legs(relayA), (std::vector<std::tuple<qint64, int, QString>>{{bea, 1, "Q"}}));
        EXPECT_EQ(cell(d.legsGrid(), 0, LegCol::PreName), QStringLiteral("Bea Birch"));
        // The next position opens; Esc closes the dialog even while it is being typed.
        QLineEdit* next = shownLegEditor(d.legsGrid());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(d.legsGrid()->currentIndex().row(), 1);
        QTest::keyClick(next, Qt::Key_Escape);
        settle();
        EXPECT_FALSE(d.isVisible());
    }));
    // Read again after the dialog has closed: the Esc on position 2 stored no second leg.
    EXPECT_EQ(legs(relayA).size(), 1u);
}

TEST_F(RelayNamesScreenTest, AgeUpsToggleAndStartHiddenAtTheNextOpening)
{
    EXPECT_TRUE(withDialog(heat("F"), [&](frmRelayNames& d) {
        EXPECT_FALSE(d.legsGrid()->isColumnHidden(LegCol::FinName));
        EXPECT_TRUE(d.legsGrid()->isColumnHidden(LegCol::PreName));
        d.ageUpsButton()->click();
        EXPECT_EQ(d.ageUpsButton()->text(), QStringLiteral("Hide &Age-ups"));
        EXPECT_EQ(d.athletesGrid()->model()->rowCount(), 3);
        d.ageUpsButton()->click();
        EXPECT_EQ(d.ageUpsButton()->text(), QStringLiteral("Show &Age-ups"));
        // The third click leaves the age-ups on show as the dialog closes. Without it the second
        // opening would prove nothing about starting hidden.
        d.ageUpsButton()->click();
    }));
    EXPECT_TRUE(withDialog(heat("F"), [&](frmRelayNames& d) {
        EXPECT_EQ(d.ageUpsButton()->text(), QStringLiteral("Show &Age-ups"));
        EXPECT_EQ(d.athletesGrid()->model()->rowCount(), 2);
    }));
}

TEST_F(RelayNamesScreenTest, AnEventWithoutItsRowListsBothSexesOfAllAges)
{
    RelayNamesInput in = heat("F");
    // No event row has this counter, so the dialog has to fall back on its widest limits: gender X
    // and a top age of 109.
    in.curEvtPtr = 999;
    add("Athlete", {{"Last_name", "Dunn"}, {"First_name", "Dan"}, {"Ath_Sex", "M"}, {"Team_no", north}, {"Ath_age", 40}});
    EXPECT_TRUE(withDialog(in, [&](frmRelayNames& d) {
        EXPECT_EQ(d.EventGender, QStringLiteral("X"));
        EXPECT_EQ(d.EventHighAge, 109);
        // Ann, Bea, Cora at 12 and Dan at 40 are all listed.
        EXPECT_EQ(d.athletesGrid()->model()->rowCount(), 4);
    }));
}

TEST_F(RelayNamesScreenTest, ADroppedAthleteADoubleClickedOneAndADoubleClickedLeg)
{
    EXPECT_TRUE(withDialog(heat("F"), [&](frmRelayNames& d) {
        QTableView* legsGrid = d.legsGrid();
        QTableView* athletes = d.athletesGrid();
        // Bea dragged by her name onto position 3: the legs grid shows it and the drag look ends.
        ASSERT_TRUE(d.panel().beginAthleteDrag(2, EligibleCol::Name));
        EXPECT_TRUE(d.panel().dragLook());
        // The two calls count differently: beginAthleteDrag takes a row from 1, so its 2 is Bea,
        // while dropOn takes a model row from 0, so its 2 is position 3.
        dropOn(legsGrid, 2, LegCol::FinName);
        EXPECT_EQ(legs(relayA), (std::vector<std::tuple<qint64, int, QString>>{{bea, 3, "F"}}));
        EXPECT_EQ(cell(legsGrid, 2, LegCol::FinName), QStringLiteral("Bea Birch"));
        EXPECT_FALSE(d.panel().dragLook());
        // The mark is the letter of the relay she now runs on.
        EXPECT_EQ(cell(athletes, 1, EligibleCol::Mark), QStringLiteral("A"));
        // A drop without a drag of ours is not taken.
        QMimeData text;
        text.setText(QStringLiteral("Ann"));
        const QPointF at = legsGrid->visualRect(legsGrid->model()->index(0, LegCol::FinName)).center();
        QDropEvent foreign(at, Qt::CopyAction, &text, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(legsGrid->viewport(), &foreign);
        EXPECT_EQ(legs(relayA).size(), 1u);
        // Ann double-clicked goes to the first free position; Bea, on the relay already, does not.
        doubleClick(athletes, athletes->model()->index(0, EligibleCol::Name));
        doubleClick(athletes, athletes->model()->index(1, EligibleCol::Name));
        // Position 1 is free although position 3 is taken, so Ann goes to 1 and not behind Bea.
        EXPECT_EQ(legs(relayA), (std::vector<std::tuple<qint64, int, QString>>{{ann, 1, "F"}, {bea, 3, "F"}}));
        EXPECT_EQ(cell(legsGrid, 0, LegCol::FinName), QStringLiteral("Ann Ames"));
        // A double click on the Pos cell does nothing; on Bea's name her leg goes.
        doubleClick(legsGrid, legsGrid->model()->index(2, LegCol::Pos));
        EXPECT_EQ(legs(relayA).size(), 2u);
        doubleClick(legsGrid, legsGrid->model()->index(2, LegCol::FinName));
        EXPECT_EQ(legs(relayA), (std::vector<std::tuple<qint64, int, QString>>{{ann, 1, "F"}}));
        EXPECT_TRUE(cell(legsGrid, 2, LegCol::FinName).trimmed().isEmpty());
    }));
}

TEST_F(RelayNamesScreenTest, TheKeyThatEndsANumberLeadsToTheNextOrThePreviousLeg)
{
    EXPECT_TRUE(withDialog(heat("F"), [&](frmRelayNames& d) {
        QTableView* legsGrid = d.legsGrid();
        QLineEdit* line = firstLegOpenedWithF6(legsGrid);
        ASSERT_NE(line, nullptr);
        QTest::keyClicks(line, "4x.1-8");
        EXPECT_EQ(line->text(), QStringLiteral("418")) << "digits only";
        QTest::keyClick(line, Qt::Key_Tab);
        settle();
        EXPECT_EQ(legsGrid->currentIndex().row(), 1);
        line = shownLegEditor(legsGrid);
        ASSERT_NE(line, nullptr) << "Tab opens position 2";
        QTest::keyClicks(line, "417");
        QTest::keyClick(line, Qt::Key_Up);
        settle();
        // Tab and Up both store the number before they move: 418 put Bea on position 1 and 417 put
        // Ann on position 2.
        EXPECT_EQ(legs(relayA), (std::vector<std::tuple<qint64, int, QString>>{{bea, 1, "F"}, {ann, 2, "F"}}));
        EXPECT_EQ(legsGrid->currentIndex().row(), 0) << "Up goes back to position 1";
        // A number refused opens again, the text selected with a blank added.
        line = shownLegEditor(legsGrid);
        ASSERT_NE(line, nullptr);
        QTest::keyClicks(line, "99");
        QTest::keyClick(line, Qt::Key_Return);
        settle();
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Invalid Competitor Number or Athlete not eligible."));
        line = shownLegEditor(legsGrid);
        ASSERT_NE(line, nullptr);
        // The whole refused text is selected, so the next digit typed replaces it.
        EXPECT_EQ(line->selectedText(), QStringLiteral("99 "));
        EXPECT_EQ(legsGrid->currentIndex().row(), 0);
    }));
}

TEST_F(RelayNamesScreenTest, ARefusedNumberLeftByAClickOnAnotherLegOpensAgainWhereItWasTyped)
{
    EXPECT_TRUE(withDialog(heat("F"), [&](frmRelayNames& d) {
        QTableView* legsGrid = d.legsGrid();
        QLineEdit* line = firstLegOpenedWithF6(legsGrid);
        ASSERT_NE(line, nullptr);
        QTest::keyClicks(line, "99");
        // The click lands on position 3 while position 1 is still being edited, so it is the loss
        // of the editor, not a key, that hands over the number.
        QTest::mouseClick(legsGrid->viewport(), Qt::LeftButton, {},
                          legsGrid->visualRect(legsGrid->model()->index(2, LegCol::FinComp)).center());
        settle();
        // Comparing the whole list shows that the refusal was told once and that the click brought
        // no second message.
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Competitor Number or Athlete not eligible."});
        line = shownLegEditor(legsGrid);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(legsGrid->currentIndex().row(), 0) << "position 1, where the number was typed";
        EXPECT_EQ(line->selectedText(), QStringLiteral("99 "));
        EXPECT_TRUE(cell(legsGrid, 2, LegCol::FinComp).trimmed().isEmpty());
    }));
    EXPECT_TRUE(legs(relayA).empty());
}

TEST_F(RelayNamesScreenTest, AGridLayoutThatFailsSaysWhichOneOnce)
{
    bool after = false;
    LayOutGrid(prompt(), QStringLiteral("ConfigPFGrid"), [&] {
        // The error leaves the layout step at this point, so after stays false. LayOutGrid catches
        // it and builds one message from the grid's name, the number and the text.
        throw errors::Error(3021, QStringLiteral("No current record."));
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(prompt().texts(), QStringList{"ConfigPFGrid Error: 3021 No current record."});
    prompt().clear();
    LayOutGrid(prompt(), QStringLiteral("ConfigRelaysGrid"), [&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(RelayNamesScreenTest, TheGridsShowTheRoundsNameColumnAndTheNumbersOnlyWhenTheMeetUsesThem)
{
    struct Case {
        bool numbers;
        QString round;
        bool multiAge;
    };
    // The cases cover the Finals and the Prelims columns, each with and without numbers, and show
    // the age column of the relays grid following multiAge independently of both.
    const Case cases[] = {{true, "F", false}, {false, "F", true}, {true, "Q", true}, {false, "P", false}};
    for (const Case& c : cases) {
        // Set before the dialog opens, because the columns are laid out for that opening.
        session().MeetSettings().use_compnumbers = c.numbers;
        RelayNamesInput in = heat(c.round);
        in.evtMultiage = c.multiAge;
        EXPECT_TRUE(withDialog(in, [&](frmRelayNames& d) {
            QTableView* legsGrid = d.legsGrid();
            QStringList shown;
            for (int v = 0; v < legsGrid->horizontalHeader()->count(); ++v) {
                // The header is walked by visual place and mapped back to the model column, so the
                // list compares the order the user sees, which can differ from the model's.
                const int col = legsGrid->horizontalHeader()->logicalIndex(v);
                if (!legsGrid->isColumnHidden(col))
                    shown << legsGrid->model()->headerData(col, Qt::Horizontal).toString();
            }
            const QString name = c.round == QLatin1String("F") ? "Finals" : "Prelims";
            EXPECT_EQ(shown, c.numbers ? QStringList({"Pos", "Comp#", "Age", name}) : QStringList({"Pos", "Age", name}))
                << c.round.toStdString();
            EXPECT_EQ(d.athletesGrid()->isColumnHidden(EligibleCol::Comp), !c.numbers);
            EXPECT_EQ(d.relaysGrid()->isColumnHidden(H::AgeText), !c.multiAge);
            // F6 goes to the first number cell; without number cells it does nothing.
            const QModelIndex before = legsGrid->currentIndex();
            auto* line = firstLegOpenedWithF6(legsGrid);
            EXPECT_EQ(line != nullptr, c.numbers) << c.round.toStdString();
            // Esc in this editor closes the whole dialog, and withDialog then skips its own close.
            if (line)
                QTest::keyClick(line, Qt::Key_Escape);
            else
                EXPECT_EQ(legsGrid->currentIndex(), before);
        }));
    }
}

} // namespace
} // namespace velmora::test
