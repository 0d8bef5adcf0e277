/*
 * Drives the list screen and the edit dialog for the sub-events of a combined event through their
 * real widgets, then checks the prompt's texts and the stored Eventmulti rows. The fixture adds
 * one girls' heptathlon and hands the meet file from the base class's connection to the session,
 * and back again at the end. One test clicks and types its way through the list; the other scripts
 * the modal dialog from inside its blocking call.
 */
#include "ModalScript.h"
#include "SetupTest.h"

#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "setup/SubEvents.h"
#include "setup/screens/frmEventMulti.h"
#include "setup/screens/frmEventMultiEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace velmora;
using namespace velmora::setup;
using ui::Answer;

namespace {

namespace Col = SubEventColumn;

class SubEventScreenTest : public test::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        heptathlon = addEvent({{"Event_no", 3}, {"Trk_Field", "M"}, {"Event_stroke", "2"}, {"Event_sex", "G"},
                               {"Event_gender", "F"}, {"Event_dist", 0.0f}});
        // Both connections open the file exclusively, so the base one must be closed before the
        // session opens it. The heptathlon is added before this because addEvent writes through
        // the base connection.
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        session.MeetSettings().meet_numlanes = 8;
        // Stands in for opening a screen: it records the name and properties and returns no
        // result, so no second window appears during the test.
        opener = [this](const QString& screen, const QVariantMap& properties) -> std::optional<QVariantMap> {
            opened << screen;
            openedWith = properties;
            return std::nullopt;
        };
    }
    void TearDown() override
    {
        // The hand-over in reverse: the session lets go of the file first, then the base
        // connection is reopened so that the base TearDown finds an open database to close.
        session.MeetDatabase().close();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    static void press(QWidget& screen, const char* name)
    {
        // The name must be the object name of an existing button; findChild gives null otherwise,
        // and the result is used unchecked.
        screen.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    int subCount()
    {
        // Counts through the session's connection, as the inherited count() uses the base one,
        // which is closed while a test runs.
        return session.MeetDatabase()
            .selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM Eventmulti WHERE Event_ptr = ?"), {heptathlon})
            ->toInt(QStringLiteral("n"));
    }
    database::MeetSession session{prompt()};
    ScreenOpener opener;
    QStringList opened;
    QVariantMap openedWith;
    qint64 heptathlon = 0;
};

TEST_F(SubEventScreenTest, AutoSetUpDeleteCommentsAndKeys)
{
    frmEventMulti screen(session, opener);
    screen.show();
    QApplication::setActiveWindow(&screen);
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridEvt"));
    // The heptathlon has no Eventmulti rows yet; the seven rows are its empty slots.
    ASSERT_EQ(grid->model()->rowCount(), 7);
    EXPECT_EQ(grid->model()->index(0, Col::Name).data().toString(), "Hept Girls: Un-defined");
    EXPECT_TRUE(grid->isColumnHidden(Col::MultPtr));

    // Comments on an undefined slot: said, nothing opened.
    press(screen, "cmdComments");
    EXPECT_EQ(prompt().lastText(), "Event 3 - #1 Hept Girls: Un-defined has not been set-up as a valid event");
    EXPECT_TRUE(opened.isEmpty());

    // Outdoor heptathlon: the programme shows at once; a second set-up is refused.
    prompt().queueAnswer(Answer::Yes);
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    press(screen, "cmdAutoSetup");
    EXPECT_EQ(prompt().texts().last(), "Outdoor Heptathlon ?");
    EXPECT_EQ(screen.SubEventArray.text(1, Col::Status), "Unseeded");
    EXPECT_TRUE(screen.SubEventArray.text(7, Col::Name).contains(QStringLiteral("800")));
    press(screen, "cmdAutoSetup");
    EXPECT_EQ(prompt().lastText(), HasSubEventsMessage());
    // Still seven, not fourteen: the refused second set-up wrote nothing.
    EXPECT_EQ(subCount(), 7);

    // The keyboard's End goes to the last row; Delete there after Yes empties its slot.
    QTest::keyClick(&screen, Qt::Key_End);
    // Rows count from 1 here, as in SubEventArray, whereas the grid's model above counts from 0.
    EXPECT_EQ(screen.currentRow(), 7);
    prompt().queueAnswer(Answer::Yes);
    press(screen, "cmdDelEvt");
    EXPECT_EQ(subCount(), 6);
    EXPECT_TRUE(screen.SubEventArray.text(7, Col::Name).endsWith(QStringLiteral(": Un-defined")));

    // Edit opens the sub-event dialog with the row's slot; Sessions and Reports their screens.
    QTest::keyClick(&screen, Qt::Key_Home);
    // Home has moved back to row 1, which is still set up; row 7 was emptied by the deletion.
    press(screen, "cmdEditEvt");
    press(screen, "cmdSessions");
    press(screen, "cmdPrintEvt");
    EXPECT_EQ(opened, (QStringList{"frmEventMultiEdit", "frmSessions", "frmRptEvt"}));
    EXPECT_EQ(prompt().lastText(), common::NotCompletedMessage());

    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    screen.show();
    QApplication::setActiveWindow(&screen);
    // The keys go to the window handle, not the widget, so that they take Qt's shortcut route. The
    // window may close a little after the key events, hence the wait below instead of an immediate
    // check.
    QTest::keyPress(screen.windowHandle(), Qt::Key_C, Qt::AltModifier);
    QTest::keyRelease(screen.windowHandle(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&screen] { return !screen.isVisible(); }));
}

TEST_F(SubEventScreenTest, TheSubEventDialogFillsAnUndefinedSlot)
{
    bool enterMovesField = false;
    frmEventMultiEdit dialog(session, enterMovesField);
    test::ModalScript script;
    // Registered before showDialog, which blocks until the dialog closes; the checks run while it
    // is shown.
    script.expect(QStringLiteral("frmEventMultiEdit"), [](QWidget* shown) {
        EXPECT_EQ(shown->windowTitle(), "Event 3 - #2 Hept Girls: Un-defined");
        EXPECT_TRUE(shown->findChild<QRadioButton*>(QStringLiteral("optDist_4"))->isChecked()); // 100
        EXPECT_EQ(shown->findChild<QLineEdit*>(QStringLiteral("txtNumFinLanes"))->text(), "8");
        // A field kind: no distance, flights and positions, the seeding combos back on their first entry.
        shown->findChild<QComboBox*>(QStringLiteral("cboHeatAssign"))->setCurrentIndex(2);
        // The heat assignment was moved off its first entry just before, so the later check for
        // index 0 proves a real reset.
        shown->findChild<QRadioButton*>(QStringLiteral("optStroke_13"))->click();
        EXPECT_TRUE(shown->findChild<QRadioButton*>(QStringLiteral("optDist_0"))->isChecked());
        EXPECT_EQ(shown->findChild<QGroupBox*>(QStringLiteral("fraFinHeatOrd"))->title(), "Flight Order");
        EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("lblNumLanes"))->text(), "Number of Positions :");
        EXPECT_EQ(shown->findChild<QComboBox*>(QStringLiteral("cboHeatAssign"))->currentIndex(), 0);
        // English with IAAF tables is refused; Manual is taken, by Enter in the note.
        shown->findChild<QRadioButton*>(QStringLiteral("optResultsME_1"))->click();
        // The refusal leaves the dialog open; its message is checked after the dialog has closed.
        test::click(shown, "cmdOk");
        EXPECT_TRUE(shown->isVisible());
        shown->findChild<QComboBox*>(QStringLiteral("cboScoreTable"))->setCurrentIndex(2);
        test::type(shown, "txtNumFinLanes", QStringLiteral("16"));
        QTest::keyClick(shown->findChild<QLineEdit*>(QStringLiteral("txtEventNote")), Qt::Key_Return);
    });
    dialog.EvtName = QStringLiteral("Event 3 - #2 Hept Girls: Un-defined");
    dialog.EvtPtr = heptathlon;
    dialog.MultEvtNo = 2;
    // A pointer of -1 marks a slot without a stored row, so accepting adds one for slot 2.
    dialog.MultPtr = -1;
    dialog.showDialog();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(dialog.Accepted);
    // Comparing the whole list also proves that nothing else was said.
    EXPECT_EQ(prompt().texts(), QStringList{"Field events must be in metric when using point tables !"});
    const auto row = session.MeetDatabase().selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ?"), {heptathlon});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->toInt("MultiEvent_no"), 2);
    // Kind options follow the alphabet from A = 1, so optStroke_13 is stored as M.
    EXPECT_EQ(row->text("Event_stroke"), "M");
    EXPECT_EQ(row->text("Trk_Field"), "F");
    EXPECT_EQ(row->text("Res_Meas"), "E");
    // The combo's index counts from 0 and the stored table from 1: index 2 becomes "3".
    EXPECT_EQ(row->text("Multi_table"), "3");
    EXPECT_EQ(row->toInt("Num_finlanes"), 16);

    // Shown again on the slot as a list read before that store shows it (as on another computer):
    // said once, and closed accepted, so that the list is built again with the sub-event stored.
    prompt().clear();
    script.expect(QStringLiteral("frmEventMultiEdit"), [](QWidget* shown) { test::click(shown, "cmdOk"); });
    dialog.showDialog();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(prompt().texts(), QStringList{SubEventTakenText(QStringLiteral("Event 3 - #2"))});
    EXPECT_EQ(subCount(), 1);
    EXPECT_TRUE(script.unexpected.isEmpty());
}

} // namespace
