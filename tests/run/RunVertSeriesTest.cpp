/*
 * Runs the vertical and horizontal field series screens modally and checks what they show, refuse
 * and write to the meet. Each test puts a flight into the screen's HeatLanes, queues its actions
 * on a zero timer and then calls showSeries, which blocks until the queued code closes the screen.
 * Most input goes through the grid models, whose rows and columns count from 0, while the series'
 * own arrays count rows from 1. What was refused is read from the recording prompt, and what was
 * changed from Accept or from the database.
 */
#include "RunTest.h"

#include "platform/errors/WriteRefusal.h"
#include "run/screens/frmRunFieldHorizSeries.h"
#include "run/screens/frmRunFieldVertSeries.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace velmora::run;

namespace velmora::test {
namespace {

// The screen shown modally on a flight of two athletes, driven through its grids' models.
class RunVertSeriesTest : public RunTest {
protected:
    // The screen's inputs must be in place before showSeries runs, so each athlete is both an
    // Entry row in the meet and a row of HeatLanes carrying the same number. Cells that have no
    // value get a single space, the blank these arrays use.
    void SetUp() override
    {
        RunTest::SetUp();
        setMeet({{"check_times", false}});
        event = addEvent({{"Trk_Field", "F"}, {"Event_stroke", "K"}});
        dialog = std::make_unique<frmRunFieldVertSeries>(meet(), session.services(), prompt());
        dialog->EvtPtr = event;
        dialog->HeatLanes = common::GridArray(1, 2, 0, HeatLanesLastColumn);
        for (int r = 1; r <= 2; ++r) {
            const qint64 ath = addAthlete(r == 1 ? "Ames" : "Best");
            addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}, {"Fin_heat", 1}});
            for (int c = 0; c <= HeatLanesLastColumn; ++c)
                dialog->HeatLanes.set(r, c, " ");
            dialog->HeatLanes.set(r, HeatLaneColumn::Name, r == 1 ? "Ames" : "Best");
            dialog->HeatLanes.set(r, HeatLaneColumn::AthNo, QString::number(ath));
        }
    }
    // The timer is queued before the blocking call, so act runs inside the screen's own event
    // loop. A failed ASSERT in act returns from act alone, so the close below still happens and
    // the test cannot hang in showSeries.
    void show(const std::function<void()>& act)
    {
        QTimer::singleShot(0, [this, act] {
            act();
            if (dialog->isVisible())
                dialog->cmdClose_Click();
        });
        dialog->showSeries();
    }
    // Returns what the model answers, so false means the text was refused. The cell is made
    // current first, as it would be for an operator. Events are pumped twice so that work posted
    // while handling the first batch, such as reopening a refused cell, has also run before the
    // caller looks.
    bool type(QTableView* grid, int row, int column, const QString& text)
    {
        QAbstractItemModel* model = grid->model();
        grid->setCurrentIndex(model->index(row, column));
        const bool ok = model->setData(model->index(row, column), text, Qt::EditRole);
        QApplication::processEvents();
        QApplication::processEvents();
        return ok;
    }

    qint32 event = 0;
    // Destroyed before the base fixture's members, so the screen goes before the meet and services
    // it was built with.
    std::unique_ptr<frmRunFieldVertSeries> dialog;
};

TEST_F(RunVertSeriesTest, HeightsAndCodesAreStoredAsTypedAndANavigationKeyAddsTheColumns)
{
    show([&] {
        const VerticalSeries& s = dialog->series();
        EXPECT_EQ(dialog->attemptsGrid()->model()->columnCount(), 5); // Pos, Comp#, Athlete, Team, Best
        // Height digits typed without a separator carry two implied decimals: 150 becomes 1.50.
        // Grid row 0 is row 1 of HeightsArray.
        EXPECT_TRUE(type(dialog->heightsGrid(), 0, 0, "150"));
        EXPECT_EQ(s.HeightsArray.text(1, 0), "1.50");
        EXPECT_EQ(s.BestColumn, 4); // left without a navigation key: no new column yet
        EXPECT_FALSE(type(dialog->heightsGrid(), 0, 1, "10.00"));
        EXPECT_EQ(prompt().texts().join('|'), "Height is too large !");
        // The refused height opened again; typed over and ended with Tab, as on the keyboard.
        QWidget* reopened = QApplication::focusWidget();
        ASSERT_TRUE(reopened && reopened->objectName() == "txtHeightEdit");
        QTest::keyClicks(reopened, "1.55");
        // Tab is what turns the typed heights into attempt columns. Two heights go in ahead of
        // Best, so BestColumn moves from 4 to 6, with 1.50 in column 4 and 1.55 in column 5.
        QTest::keyClick(reopened, Qt::Key_Tab);
        EXPECT_EQ(s.HeightsArray.text(1, 1), "1.55");
        EXPECT_EQ(s.BestColumn, 6);
        EXPECT_EQ(dialog->heightsGrid()->currentIndex().column(), 2);
        EXPECT_EQ(dialog->attemptsGrid()->model()->headerData(5, Qt::Horizontal).toString(), "1.55");

        prompt().clear();
        // Column 4 held Best before the heights were added; it is now the 1.50 column and takes
        // attempts.
        EXPECT_FALSE(type(dialog->attemptsGrid(), 0, 4, "oo"));
        EXPECT_EQ(prompt().texts().join('|'), "Please enter only one O per column.");
        EXPECT_FALSE(type(dialog->attemptsGrid(), 0, 2, "XO")); // the name is never edited
        EXPECT_TRUE(type(dialog->attemptsGrid(), 0, 5, "x o"));
        // Attempts are stored in capitals, without inner spaces, and padded to three characters.
        EXPECT_EQ(s.AttemptsArray.text(1, 5), "XO ");
        dialog->findChild<QPushButton*>("cmdCalcBest")->click();
        EXPECT_EQ(s.AttemptsArray.text(1, s.BestColumn), "1.55m");
    });
    EXPECT_TRUE(dialog->Accept);
    // For a vertical event Fin_Time holds the best height, not a time. The lowest athlete number
    // is read, which is Ames, the first one added.
    const auto entry = meet().selectFirst("SELECT Fin_Time FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event});
    EXPECT_FLOAT_EQ(entry->value("Fin_Time").toFloat(), 1.55f);
}

// A height the disk refuses is said with the window's own name after the series' words.
TEST_F(RunVertSeriesTest, AHeightTheDiskRefusesNamesTheHeightsWindow)
{
    const QString refused = errors::refusedWriteText("/media/meets/Spring.mdb", errors::Refusal::NoRoom);
    // Both kinds of write are blocked, so the test does not depend on whether the height is stored
    // as a new row or as a change to one. RAISE(ABORT) fails the statement with the given text,
    // which the prompt must then repeat.
    for (const char* change : {"INSERT", "UPDATE"})
        meet().execute(QString("CREATE TEMP TRIGGER full%1 BEFORE %1 ON SeriesVertColumns BEGIN SELECT RAISE(ABORT, '%2'); END")
                           .arg(change, refused));
    show([&] {
        EXPECT_FALSE(type(dialog->heightsGrid(), 0, 0, "150"));
        // Filtering on the refusal text sets other prompts aside; the refusal itself must be said
        // exactly once.
        const QStringList said = prompt().texts().filter(refused);
        ASSERT_EQ(said.size(), 1) << prompt().texts().join('|').toStdString();
        EXPECT_TRUE(said.first().startsWith("Error in Field Series: High Jump Heights: ")) << said.first().toStdString();
    });
}

TEST_F(RunVertSeriesTest, OnlyHeightsTypedLeaveTheRoundUnchanged)
{
    show([&] { EXPECT_TRUE(type(dialog->heightsGrid(), 0, 0, "1.50")); });
    // Accept reports a change to the round's results. Heights without any attempt are not one.
    EXPECT_FALSE(dialog->Accept);
}

TEST_F(RunVertSeriesTest, AJumpOffHasNoBestHeight)
{
    // Set before the screen is shown, so that it opens as a jump-off.
    dialog->IsJumpOff = true;
    show([&] { EXPECT_FALSE(dialog->findChild<QPushButton*>("cmdCalcBest")->isEnabled()); });
}

TEST_F(RunTest, TheHorizontalSeriesTakesMarksRefusesRoundStatusesAndReportsAChange)
{
    const qint32 event = addEvent({{"Trk_Field", "F"}, {"Event_stroke", "O"}});
    const qint64 ath = addAthlete("Ames");
    frmRunFieldHorizSeries dialog(meet(), session.services(), prompt());
    dialog.EvtPtr = event;
    dialog.Abbr = "O";
    dialog.HeatLanes = common::GridArray(1, 1, 0, HeatLanesLastColumn);
    for (int c = 0; c <= HeatLanesLastColumn; ++c)
        dialog.HeatLanes.set(1, c, " ");
    dialog.HeatLanes.set(1, HeatLaneColumn::Name, "Ames");
    dialog.HeatLanes.set(1, HeatLaneColumn::AthNo, QString::number(ath));
    // Capturing locals by reference is sound here because showSeries does not return until this
    // code has closed the screen.
    QTimer::singleShot(0, [&] {
        QAbstractItemModel* model = dialog.grid()->model();
        EXPECT_EQ(model->columnCount(), 11); // no winds in a throw
        // A round status is no mark for a single attempt: the model refuses it and one message is
        // said.
        EXPECT_FALSE(model->setData(model->index(0, 4), "DNS", Qt::EditRole));
        QApplication::processEvents();
        EXPECT_EQ(prompt().texts().join('|'), "Not a valid Mark");
        EXPECT_TRUE(model->setData(model->index(0, 5), "12.5", Qt::EditRole));
        EXPECT_EQ(model->index(0, 5).data().toString(), "12.50m");
        EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
        dialog.cmdClose_Click();
    });
    dialog.showSeries();
    EXPECT_TRUE(dialog.Accept);
}

TEST_F(RunTest, ALongJumpsWindsShowSignedWithOneDecimalAsTheyDoElsewhere)
{
    setMeet({{"check_times", false}});
    common::SystemFormats formats = session.services().formats();
    formats.decimalPoint = false;
    // The formats are changed before the screen is built, so that readings use a decimal comma
    // throughout.
    session.services().setFormats(formats);
    const qint32 event = addEvent({{"Trk_Field", "F"}, {"Event_stroke", "M"}});
    const qint64 ath = addAthlete("Ames");
    // As kept: a following wind, a head wind, a calm one, none, and a second decimal's rounding.
    const char* const kept[] = {"1.3", "-0.4", "+0.0", "-0.0", " "};
    // The attempts are stored first, so the screen finds them when it loads. Distances run from
    // 7.1 to 7.5, one for each kept wind.
    for (int k = 1; k <= 5; ++k)
        addRow("SeriesHoriz", {{"Event_ptr", event}, {"Mult_ptr", 0}, {"Ath_no", ath}, {"Rnd_ltr", "F"},
                               {"Attempt_no", k}, {"Res_dist", 7.0 + k / 10.0}, {"Res_stat", " "}, {"Res_wind", kept[k - 1]}});
    frmRunFieldHorizSeries dialog(meet(), session.services(), prompt());
    dialog.EvtPtr = event;
    dialog.Abbr = "M";
    dialog.WindPerAttempt = true;
    dialog.HeatLanes = common::GridArray(1, 1, 0, HeatLanesLastColumn);
    for (int c = 0; c <= HeatLanesLastColumn; ++c)
        dialog.HeatLanes.set(1, c, " ");
    dialog.HeatLanes.set(1, HeatLaneColumn::Name, "Ames");
    dialog.HeatLanes.set(1, HeatLaneColumn::AthNo, QString::number(ath));
    QTimer::singleShot(0, [&] {
        QAbstractItemModel* model = dialog.grid()->model();
        // With a wind per attempt, marks and winds alternate from column 4 on: attempt 1 has its
        // wind in column 5, attempt 6 in 5 + 2 * 5 = 15.
        auto wind = [&](int attempt, int role) { return model->index(0, 5 + 2 * (attempt - 1)).data(role).toString(); };
        EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), "Wind");
        // "+0.0" is a measured calm and stays visible, while "-0.0" stands for no reading and
        // shows empty, just as a blank does.
        const char* const shown[] = {"+1,3", "-0,4", "+0,0", "", ""};
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(wind(k, Qt::DisplayRole), shown[k - 1]) << "attempt " << k;
        // Opened, a reading shows as it reads; "none" as it is kept, to stay so when passed over.
        EXPECT_EQ(wind(1, Qt::EditRole), "+1,3");
        EXPECT_EQ(wind(4, Qt::EditRole), "-0.0");
        // Wind digits without a separator carry one implied decimal, so 12 reads as +1,2; the plus
        // sign is added.
        EXPECT_TRUE(model->setData(model->index(0, 15), "12", Qt::EditRole));
        EXPECT_EQ(wind(6, Qt::DisplayRole), "+1,2");
        // The extra decimal does not push the reading to -0,4.
        EXPECT_TRUE(model->setData(model->index(0, 5), "-0,35", Qt::EditRole));
        EXPECT_EQ(wind(1, Qt::DisplayRole), "-0,3");
        EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
        dialog.cmdClose_Click();
    });
    dialog.showSeries();
}

TEST_F(RunTest, TheHeightsWindowShowsEveryAthleteOfAFlightOfTwelve)
{
    setMeet({{"check_times", false}});
    const qint32 event = addEvent({{"Trk_Field", "F"}, {"Event_stroke", "K"}});
    frmRunFieldVertSeries dialog(meet(), session.services(), prompt());
    dialog.EvtPtr = event;
    dialog.HeatLanes = common::GridArray(1, 12, 0, HeatLanesLastColumn);
    for (int r = 1; r <= 12; ++r) {
        const qint64 ath = addAthlete(("Ath" + QString::number(r)).toLatin1().constData());
        for (int c = 0; c <= HeatLanesLastColumn; ++c)
            dialog.HeatLanes.set(r, c, " ");
        dialog.HeatLanes.set(r, HeatLaneColumn::Name, "Athlete " + QString::number(r));
        dialog.HeatLanes.set(r, HeatLaneColumn::AthNo, QString::number(ath));
    }
    QTimer::singleShot(0, [&] {
        // Lets pending layout work finish, since the heights compared below are final only after
        // it.
        QApplication::processEvents();
        QTableView* grid = dialog.attemptsGrid();
        // Index 11 is the twelfth row, and its position plus its height is its lower edge. With
        // rows 20 pixels high starting at 0, the viewport would need at least 240.
        EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(11) + grid->rowHeight(11));
        dialog.cmdClose_Click();
    });
    dialog.showSeries();
}

} // namespace
} // namespace velmora::test
