/*
 * Drives the purge, reset and global changes screens through their widgets against the filled
 * meet, then checks the screen state and the rows left behind. Answers are queued in the prompt
 * before the click that raises the questions. For showReset and showGlobal the steps are posted on
 * a zero timer beforehand, run once the screen's events are processed, and end by rejecting the
 * screen.
 */
#include "PurgeFixture.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/screens/FormRegistry.h"
#include "purge/screens/EventTickList.h"
#include "purge/screens/frmGlobal.h"
#include "purge/screens/frmPurge1.h"
#include "purge/screens/frmPurgeReset.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace velmora;
using namespace velmora::purge;
using ui::Answer;

namespace {

class PurgeScreensTest : public test::PurgeFixture {
protected:
    void SetUp() override
    {
        PurgeFixture::SetUp();
        buildMeet();
    }
    template <class T = QPushButton>
    T* child(QWidget& screen, const char* name)
    {
        T* found = screen.findChild<T*>(QString::fromLatin1(name));
        // A fatal assertion needs a function returning void, so a missing widget is reported by
        // name here and null is returned.
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Matches the event number shown in column 0 and gives -1 when no row has it. Tests look a row
    // up again after a reset instead of relying on its old position.
    int rowOf(EventTickList& list, const QString& number)
    {
        for (int row = 0; row < list.rowCount(); ++row)
            if (list.item(row, 0)->text() == number)
                return row;
        return -1;
    }
};

TEST_F(PurgeScreensTest, PurgeTakesItsTicksAndOffersTheBackup)
{
    int backups = 0;
    PurgeHooks hooks;
    hooks.backup = [&] {
        ++backups;
        return true;
    };
    frmPurge1 screen(session(), hooks);
    screen.show();
    EXPECT_FALSE(screen.choice().any());
    child<QCheckBox>(screen, "chkEntries")->setChecked(true);
    child<QCheckBox>(screen, "chkTeams")->setChecked(true);
    const PurgeChoice choice = screen.choice();
    EXPECT_TRUE(choice.entriesAndRelays && choice.teams && !choice.athletes && !choice.events);

    // Both answers must be waiting before the click, because the questions come up while click()
    // is still running.
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::Yes);
    child(screen, "cmdPurge")->click();
    EXPECT_EQ(screen.lastOutcome(), PurgeOutcome::Purged);
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(count("Team"), 1) << "the unattached team stays";
    EXPECT_EQ(count("Entry"), 0);
    // Events were not ticked, so the three from buildMeet stay although their entries are gone.
    EXPECT_EQ(count("Event"), 3);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(PurgeScreensTest, ThePurgeScreenOutlivesAClosingOfTheOthers)
{
    ui::Forms forms;
    auto& other = forms.get<QDialog>();
    other.setObjectName("frmEvents");
    other.show();
    // QPointer turns null when its object is deleted, which tells a destroyed form from a hidden
    // one. The loose dialog is not held by the forms registry; it is only hidden, so the test
    // deletes it itself.
    QPointer<QDialog> watched(&other);
    auto* loose = new QDialog;
    loose->setObjectName("frmRptResults");
    loose->show();
    frmPurge1 screen(session(), {});
    screen.show();

    common::CloseOtherForms(forms, false);
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(loose->isVisible());
    EXPECT_TRUE(screen.isVisible());
    delete loose;
}

TEST_F(PurgeScreensTest, ResetListsTheEventsAndResetsTheTickedOnes)
{
    frmPurgeReset screen(session());
    screen.ResetType = "S";
    // The screen is the timer's context object, so the steps cannot run after it has been
    // destroyed.
    QTimer::singleShot(0, &screen, [&] {
        EXPECT_EQ(screen.windowTitle(), "Reset Scores");
        EventTickList& list = *screen.eventList();
        ASSERT_EQ(list.rowCount(), 3);
        const int relayRow = rowOf(list, "2");
        ASSERT_GE(relayRow, 0);
        EXPECT_EQ(list.item(relayRow, 3)->text(), "Scored");
        // A click on the row, not only on its box, ticks it.
        list.cellClicked(relayRow, 1);
        EXPECT_EQ(list.tickedEvents(), std::vector<qint64>{relay});
        prompt().queueAnswer(Answer::Yes);
        child(screen, "cmdOk")->click();
        EXPECT_EQ(screen.lastReset(), 1);
        EXPECT_NE(list.item(rowOf(list, "2"), 3)->text(), "Scored");
        child(screen, "cmdSelectAll")->click();
        EXPECT_EQ(list.tickedEvents().size(), 3u);
        child(screen, "cmdDeSelectAll")->click();
        EXPECT_TRUE(list.tickedEvents().empty());
        screen.reject();
    });
    screen.showReset();
    // Only the relay was ticked when OK was clicked. Selecting all rows afterwards changes ticks,
    // not events, so the dash keeps "B".
    EXPECT_EQ(status(relay), "A");
    EXPECT_EQ(status(dash), "B");
}

TEST_F(PurgeScreensTest, GlobalChangesSetsTheChosenValueAndListsWhatItKept)
{
    frmGlobal screen(session());
    QTimer::singleShot(0, &screen, [&] {
        auto* rule = child<QComboBox>(screen, "cboLaneAssign");
        auto* value = child<QLineEdit>(screen, "txtValue");
        EXPECT_FALSE(rule->isEnabled());
        child<QRadioButton>(screen, "optChange3")->click();
        EXPECT_TRUE(rule->isEnabled());
        EXPECT_FALSE(value->isEnabled());
        EXPECT_EQ(rule->itemText(0), "Standard Lanes");
        rule->setCurrentIndex(2);
        EXPECT_EQ(rule->currentText(), "All Random");
        EXPECT_EQ(screen.change().field, GlobalField::LaneRule);
        // The list counts from 0 and the rule from 1, so index 2 gives rule 3.
        EXPECT_EQ(screen.change().laneRule, 3);
        child<QRadioButton>(screen, "optChange2")->click();
        EXPECT_EQ(screen.change().field, GlobalField::FinalLanes);
        value->setText("6");
        child(screen, "cmdSelectAll")->click();
        child(screen, "cmdOk")->click();
        // All events are ticked, yet none changes: the dash and the relay are listed as already
        // seeded, and the zero covers the combined event as well.
        EXPECT_EQ(screen.lastChanged(), 0);
        EXPECT_TRUE(prompt().lastText().contains("\r#1 Boys 100 Meter - already seeded\r#2 Boys 400 Meter - already seeded"))
            << prompt().lastText().toStdString();
        screen.reject();
    });
    screen.showGlobal();
}

} // namespace
