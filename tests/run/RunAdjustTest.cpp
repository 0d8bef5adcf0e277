/*
 * Drives the run screen's adjust command and checks what ends up in the Entry table and in the
 * screen's open round. Each test works on a small meet, builds the screen with make(), registers a
 * whenModal handler that operates the preview, and then calls cmdAdjust_Click. The handler has to
 * be registered before the click, because the checks that follow expect the preview to have been
 * answered already.
 */
#include "RunTest.h"

#include "database/session/ProgramSettings.h"
#include "platform/ui/screens/FormRegistry.h"
#include "run/RoundPlacing.h"
#include "run/screens/frmRun.h"
#include "seeding/screens/frmSeedPreview.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace velmora::run;
using velmora::seeding::frmSeedPreview;

namespace velmora::test {
namespace {

// Adjust on the run screen: the open round in the preview, stored only when kept.
class RunAdjustTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        settings.FinishTimerKind = QStringLiteral("WTCH");
        settings.ScoreboardKind = QStringLiteral("NONE");
        settings.ButtonTimerKind = QStringLiteral("NONE");
        settings.FieldTimerKind = QStringLiteral("NONE");
        // A 100 m final of four lanes: Ames lane 1 and Best lane 2 of heat 1, Cole heat 2.
        const qint32 dash = addEvent({{"Event_no", 1}, {"Num_prelanes", 4}, {"Event_stat", "1"}});
        int i = 0;
        for (const char* name : {"Ames", "Best", "Cole"}) {
            const qint64 athlete = addAthlete(QString::fromLatin1(name));
            // Gives 1/1, 1/2 and 2/3 in the heat/lane form of lanes(): the heat changes at the
            // third runner while the lane keeps counting.
            addRow("Entry", {{"Event_ptr", dash}, {"Ath_no", athlete}, {"Fin_heat", i < 2 ? 1 : 2}, {"Fin_lane", i + 1}});
            ++i;
        }
    }
    void TearDown() override
    {
        // The screen was built on the session, settings and forms, so it is destroyed before the
        // forms are unloaded and the base fixture is taken down.
        screen.reset();
        forms.unloadAll();
        RunTest::TearDown();
    }
    frmRun& make()
    {
        RunScreenLinks links{session, settings, forms, {}, {}};
        links.open = [](const QString&) { return false; };
        screen = std::make_unique<frmRun>(links);
        screen->layOut(10000);
        screen->Form_Activate();
        return *screen;
    }
    // Ordered by athlete number, not by lane, so a position in the string stays with one athlete
    // when lanes change.
    QString lanes()
    {
        QStringList out;
        for (const auto& row : meet().select("SELECT Fin_heat, Fin_lane FROM Entry ORDER BY Ath_no"))
            out << row.text("Fin_heat") + u'/' + row.text("Fin_lane");
        return out.join(u' ');
    }
    // Types a row number into the preview's Row cell of `row` (counted from 1).
    static void typeRow(frmSeedPreview& dialog, int row, const QString& number)
    {
        auto* grid = dialog.findChild<QTableView*>(QStringLiteral("TDBGridSeeding"));
        grid->model()->setData(grid->model()->index(row - 1, 0), number);
        // Runs the event loop briefly so that work queued by the edit can finish before a button
        // is clicked.
        QTest::qWait(20);
    }

    database::ProgramSettingsRecord settings;
    ui::Forms forms;
    // Declared after settings and forms, so it is destroyed before them even without TearDown.
    std::unique_ptr<frmRun> screen;
};

TEST_F(RunAdjustTest, KeptChangesAreStoredAndShown)
{
    frmRun& run = make();
    ASSERT_TRUE(run.round().open);
    // Stays 0 if the preview never opens, so the check for 8 rows also proves that the handler
    // ran.
    int shownRows = 0;
    whenModal<frmSeedPreview>([&](frmSeedPreview& dialog) {
        shownRows = dialog.findChild<QTableView*>(QStringLiteral("TDBGridSeeding"))->model()->rowCount();
        typeRow(dialog, 1, "4"); // Ames to lane 4
        dialog.findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
    });
    run.cmdAdjust_Click();
    EXPECT_EQ(shownRows, 8) << "two heats of four lanes";
    EXPECT_EQ(lanes(), "1/4 1/2 2/3");
    // The row is searched for by key instead of by a fixed position. The key is heat and lane,
    // five digits each: heat 1, lane 4 gives 00001 followed by 00004.
    bool found = false;
    for (int r = 1; r <= run.round().rows.lastRow(); ++r)
        found |= run.round().rows.text(r, common::HeatColumn::SortKey) == "0000100004"
                 && run.round().rows.text(r, common::HeatColumn::Name).contains("Ames");
    EXPECT_TRUE(found) << "the open round shows Ames in lane 4";
}

TEST_F(RunAdjustTest, AnAdjustedRoundOfManyHeatsGetsItsOpenHeatsHeatPlacesAlone)
{
    // Ames and Best timed in heat 1; one runner in each further heat.
    for (const int heats : {2, HeatCountThreshold}) {
        // The previous pass's screen goes before its rows are deleted; make() alone would
        // construct the new screen before releasing the old one.
        screen.reset();
        meet().execute("DELETE FROM Entry");
        meet().execute("DELETE FROM Event");
        const qint32 event = addEvent({{"Event_no", 1}, {"Num_prelanes", 4}, {"Event_stat", "1"}});
        for (int heat = 1; heat <= heats; ++heat) {
            for (int lane = 1; lane <= (heat == 1 ? 2 : 1); ++lane)
                addRow("Entry", {{"Event_ptr", event}, {"Ath_no", addAthlete(QStringLiteral("R%1-%2").arg(heat).arg(lane))},
                                 {"Fin_heat", heat}, {"Fin_lane", lane}, {"Fin_Time", 10.0 + heat + 0.1 * (2 - lane)}});
        }
        frmRun& run = make();
        ASSERT_EQ(run.round().heatCount, heats);
        whenModal<frmSeedPreview>([&](frmSeedPreview& dialog) {
            typeRow(dialog, 1, "4"); // the slower of heat 1 to lane 4
            dialog.findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
        });
        run.cmdAdjust_Click();
        QStringList heatPlaces, places;
        for (const auto& row : meet().select("SELECT Fin_heatplace, Fin_place FROM Entry WHERE Fin_heat = 1 ORDER BY Fin_lane")) {
            heatPlaces << row.text("Fin_heatplace");
            places << row.text("Fin_place");
        }
        EXPECT_EQ(heatPlaces.join(' '), "1 2") << heats;
        // From the threshold on, both overall places are expected blank, and two empty texts
        // joined by a space leave a single space.
        EXPECT_EQ(places.join(' '), heats < HeatCountThreshold ? "1 2" : " ") << heats;
    }
}

TEST_F(RunAdjustTest, ClosedWithoutKeepingNothingChanges)
{
    frmRun& run = make();
    const common::HeatArray before = run.round().rows;
    whenModal<frmSeedPreview>([&](frmSeedPreview& dialog) {
        typeRow(dialog, 1, "4");
        // Queued before the click, because closing with an unsaved change raises the question at
        // once.
        prompt().queueAnswer(ui::Answer::No); // do not save
        dialog.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    run.cmdAdjust_Click();
    EXPECT_EQ(lanes(), "1/1 1/2 2/3");
    // Asserted first, since the loop reads both arrays using the row range of the earlier one.
    ASSERT_EQ(run.round().rows.rowCount(), before.rowCount());
    for (int r = 1; r <= before.lastRow(); ++r)
        EXPECT_EQ(run.round().rows.text(r, common::HeatColumn::SortKey), before.text(r, common::HeatColumn::SortKey));
    EXPECT_EQ(prompt().texts(), QStringList{"Data has changed and has not been saved.\n\nSave Now ?"});
}

} // namespace
} // namespace velmora::test
