/*
 * Drives the dialog that picks dual meet pairings, and the pair list functions under it, and
 * checks the outcome in the Dualteams table. open() shows the dialog and runs a test's clicks
 * inside its event loop, so what was stored can be read once it returns. The list has every pair
 * of the listed teams once per gender, women first: four teams give 6 x 2 = 12 rows. Two or three
 * teams are checked and stored without being asked; with four the list starts unchecked unless
 * pairings are stored.
 */
#include "RunTest.h"

#include "run/screens/frmDblDual.h"
#include "run/scoring/DualPairs.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace velmora::run;
using namespace velmora::run::scoring;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

class DblDualTest : public RunTest {
protected:
    qint64 team(const QString& name, const QString& abbr)
    {
        return addRow("Team", {{"Team_name", name}, {"Team_abbr", abbr}});
    }
    QString stored()
    {
        // One word per row, such as F2-1, in the order the table gives them. An empty table gives
        // an empty text, so n blanks mean n + 1 rows only when the text is not empty.
        QStringList rows;
        for (const db::Row& r : meet().select("SELECT * FROM Dualteams"))
            rows << r.text("team_gender") + r.text("ateam_no") + "-" + r.text("bteam_no");
        return rows.join(' ');
    }
    QString checks(const GridArray& pairs) const
    {
        QString flags;
        for (int r = 1; r <= pairs.lastRow() && pairs.rowCount() > 0; ++r)
            flags += pairs.boolean(r, PairColumn::Checked) ? 'x' : '.';
        return flags;
    }
    // Opens the dialog, runs `act` on it, then closes it if still open.
    void open(const std::function<void(frmDblDual&)>& act)
    {
        dialog = std::make_unique<frmDblDual>(session);
        // Queued before showPairs, whose event loop then runs it; after that call the dialog would
        // already be closed. The dialog is the timer's context, so the step is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, dialog.get(), [this, act] {
            act(*dialog);
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
        dialog->showPairs();
    }
    std::unique_ptr<frmDblDual> dialog;
};

TEST_F(DblDualTest, TwoOrThreeTeamsArePairedAndStoredAtOnceFourWaitForAccept)
{
    // Zulu is added first yet ends up as team B, since teams are listed by name. Unattached and
    // Loose take no part: two teams make one pair, so two rows.
    const qint64 zulu = team("ZULU CLUB", "zul");
    const qint64 alpha = team("ALPHA CLUB", "ALP");
    team("Unattached", "UNA");
    team("Loose", "12UN");
    open([&](frmDblDual& d) {
        EXPECT_EQ(d.pairs().rowCount(), 2);
        EXPECT_EQ(d.pairs().text(1, PairColumn::Gender), "Female");
        EXPECT_EQ(d.pairs().text(1, PairColumn::TeamA), "Alpha Club (ALP)");
        EXPECT_EQ(d.pairs().text(1, PairColumn::TeamB), "Zulu Club (ZUL)");
        EXPECT_EQ(checks(d.pairs()), "xx");
        d.cmdClose_Click(); // nothing changed: no question
    });
    EXPECT_EQ(stored(), QString("F%1-%2 M%1-%2").arg(alpha).arg(zulu));
    EXPECT_TRUE(prompt().texts().isEmpty());

    meet().execute("DELETE FROM Dualteams");
    team("Mike", "MIK");
    // Three teams make 3 pairs x 2 genders = 6 rows; the five blanks in stored() below stand for
    // the six rows written.
    open([&](frmDblDual& d) { EXPECT_EQ(checks(d.pairs()), "xxxxxx"); });
    EXPECT_EQ(stored().count(' '), 5);

    meet().execute("DELETE FROM Dualteams");
    team("Bravo", "BRA");
    open([&](frmDblDual& d) {
        EXPECT_EQ(d.pairs().rowCount(), 12);
        EXPECT_EQ(checks(d.pairs()), "............");
        d.cmdAccept_Click();
        EXPECT_EQ(prompt().lastText(), "Please select at least one dual meet pair.");
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(stored(), "");
}

TEST_F(DblDualTest, TheEvenAndOddLanesTeamsOfATwoTeamDualAreTheOnlyPair)
{
    team("Alpha", "ALP");
    const qint64 bravo = team("Bravo", "BRA");
    const qint64 loose = team("Loose", "UNA");
    // Loose is paired because the meet names it, though its abbreviation UNA would keep it off the
    // ordinary list. With an odd-lanes team that does not exist, that ordinary list comes back.
    setMeet({{"meet_meetstyle", 2}, {"team_evenlanes", bravo}, {"team_oddlanes", loose}});
    const GridArray teams = BuildDualTeamList(meet(), session.MeetSettings());
    ASSERT_EQ(teams.rowCount(), 2);
    EXPECT_EQ(teams.text(1, 1), "Bravo");
    EXPECT_EQ(teams.text(2, 1), "Loose");
    setMeet({{"team_oddlanes", 999}});
    EXPECT_EQ(BuildDualTeamList(meet(), session.MeetSettings()).rowCount(), 2); // Alpha and Bravo
}

TEST_F(DblDualTest, ClicksShiftClicksAndTheSelectButtons)
{
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"})
        team(name, QString(name).left(3).toUpper());
    // Rows 1 to 6 are the women's pairs, 7 to 12 the men's. Rows count from 1 here but from 0 in
    // the view's model, so model row 6 below is pair 7.
    open([&](frmDblDual& d) {
        d.rowClicked(3, false);
        EXPECT_EQ(checks(d.pairs()), "..x.........");
        d.rowClicked(6, true); // from the checked row above down to it
        EXPECT_EQ(checks(d.pairs()), "..xxxx......");
        d.rowClicked(1, true); // nothing above: from it down to the last checked below
        EXPECT_EQ(checks(d.pairs()), "xxxxxx......");
        d.rowClicked(2, false);
        EXPECT_EQ(checks(d.pairs()), "x.xxxx......");
        d.cmdSelectAllMale_Click();
        EXPECT_EQ(checks(d.pairs()), "x.xxxxxxxxxx");
        d.cmdDeSelectAll_Click();
        d.cmdSelectAllFemale_Click();
        EXPECT_EQ(checks(d.pairs()), "xxxxxx......");
        // A mouse click on a row's cell toggles it.
        QTableView* grid = d.findChild<QTableView*>("TDBGridDual");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(6, 1)).center());
        EXPECT_EQ(checks(d.pairs()), "xxxxxxx.....");
        EXPECT_EQ(grid->model()->index(6, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        EXPECT_EQ(grid->model()->index(7, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
        EXPECT_TRUE(grid->isColumnHidden(4));
        d.cmdAccept_Click();
    });
    // Written in list order: the women's pairings before the men's.
    const QStringList rows = stored().split(' ');
    // Six women's pairs plus the one clicked with the mouse.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_TRUE(rows.first().startsWith('F'));
    EXPECT_TRUE(rows.last().startsWith('M'));
}

TEST_F(DblDualTest, ClosingWithChangesAsksFirst)
{
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"})
        team(name, QString(name).left(3).toUpper());
    const QString save = "Data has changed and has not been saved.\r\rSave Now ?";
    // Cancel stays, No leaves without saving.
    prompt().queueAnswer(ui::Answer::Cancel);
    // Answers are used in the order queued: Cancel for the first close, No for the second.
    prompt().queueAnswer(ui::Answer::No);
    open([&](frmDblDual& d) {
        d.rowClicked(1, false);
        d.cmdClose_Click();
        EXPECT_TRUE(d.isVisible());
        d.cmdClose_Click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(prompt().texts(), QStringList({save, save}));
    EXPECT_EQ(stored(), "");
    // Yes saves.
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    open([&](frmDblDual& d) {
        d.rowClicked(2, false);
        d.cmdClose_Click();
    });
    // No blank and not empty: exactly one pairing was written.
    EXPECT_EQ(stored().count(' '), 0);
    EXPECT_FALSE(stored().isEmpty());
    // The close box: Yes keeps the dialog open, No closes it; the stored pairing stays.
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    prompt().queueAnswer(ui::Answer::No);
    const QString kept = stored();
    open([&](frmDblDual& d) {
        d.cmdSelectAllMale_Click();
        // close() goes the way of the window's close box, which asks another question than the
        // Close button: here Yes means stay.
        d.close();
        EXPECT_TRUE(d.isVisible());
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(prompt().texts().size(), 2);
    EXPECT_TRUE(prompt().texts().first().startsWith("Changes have been made !"));
    EXPECT_EQ(stored(), kept);
}

TEST_F(DblDualTest, AStoredPairingOfTeamsThatNowSortTheOtherWayIsShownUnchecked)
{
    const qint64 alpha = team("Alpha", "ALP");
    const qint64 bravo = team("Bravo", "BRA");
    team("Charlie", "CHA");
    team("Delta", "DEL");
    // The list has Alpha before Bravo, so the men's row stored as Bravo-Alpha finds no match while
    // the women's does. Storing leaves just the checked pairs in the table, so the men's row is
    // gone afterwards.
    addRow("Dualteams", {{"team_gender", "M"}, {"ateam_no", bravo}, {"bteam_no", alpha}});
    addRow("Dualteams", {{"team_gender", "F"}, {"ateam_no", alpha}, {"bteam_no", bravo}});
    const GridArray teams = BuildDualTeamList(meet(), session.MeetSettings());
    GridArray pairs = BuildDualPairList(teams);
    EXPECT_FALSE(MarkStoredPairings(meet(), pairs, teams.rowCount()));
    EXPECT_EQ(checks(pairs), "x...........");
    ASSERT_TRUE(StoreDualPairings(meet(), pairs));
    EXPECT_EQ(stored(), QString("F%1-%2").arg(alpha).arg(bravo));
}

} // namespace
} // namespace velmora::test
