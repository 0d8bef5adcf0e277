/*
 * Drives the award and entry-card label screen offscreen through its own buttons, boxes and keys,
 * and checks what a user would see. The fixture seeds a meet and three events before it builds the
 * screen, then opens it for kind "A", so a test starts with that kind on show. One screen object
 * serves a whole test: the test closes it and opens it again for another kind to see which choices
 * last.
 */
#include "run/RunTest.h"

#include "labels/screens/frmLabelAward.h"
#include "reports/ReportPrinting.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace velmora::labels;

namespace velmora::test {
namespace {

// The label screen offscreen: what each kind shows, what it keeps, its keys.
class LabelScreenTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        // The 3 is what AwardTypesEnableThePlaces expects to find refilled in txtTopHowMany.
        setMeet({{"indtopmany_awards", 3}, {"reltopmany_awards", 2}});
        for (int n = 1; n <= 3; ++n)
            addEvent({{"Event_no", n}});
        screen = std::make_unique<frmLabelAward>(session, printing);
        open("A");
    }
    void TearDown() override
    {
        // The screen was built on session and printing, so it goes before the base class takes
        // down its part.
        screen.reset();
        RunTest::TearDown();
    }
    // The kind has to be in LabelType before Form_Activate runs, since the activation sets the
    // screen up for it. Calling it on a screen that is still visible is fine; the first case of
    // EachKindShowsItsOwnChoices does so.
    void open(const QString& kind)
    {
        screen->LabelType = kind;
        screen->show();
        screen->Form_Activate();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }
    // Goes through the button, so that the screen's own closing code runs and not just a hide().
    void close() { screen->findChild<QPushButton*>("cmdClose")->click(); }
    QRadioButton* option(const QString& name) { return screen->findChild<QRadioButton*>(name); }
    QLineEdit* box(const QString& name) { return screen->findChild<QLineEdit*>(name); }

    reports::ReportPrintContext printing;
    std::unique_ptr<frmLabelAward> screen;
};

TEST_F(LabelScreenTest, EachKindShowsItsOwnChoices)
{
    const struct {
        QString kind, title, type2, sort1;
        bool exhibition, places, blanks, stock3;
    } cases[] = {
        {"A", "Award Labels", "Personal Best", "Team/Event", true, true, false, false},
        {"E", "Entry Cards/Tag Labels", "Rank Order Worst-Best", "Lane", false, false, true, true},
    };
    for (const auto& c : cases) {
        open(c.kind);
        EXPECT_EQ(screen->windowTitle(), c.title);
        EXPECT_EQ(option("optAwardType2")->text(), c.type2);
        EXPECT_EQ(option("optSortBy1")->text(), c.sort1);
        // isVisible() is true only while the window itself is shown, so these checks must stand
        // between open() and close().
        EXPECT_EQ(option("optAwardType4")->isVisible(), c.exhibition) << c.kind.toStdString();
        EXPECT_EQ(box("txtTopHowMany")->isVisible(), c.places) << c.kind.toStdString();
        EXPECT_EQ(box("txtBlanks")->isVisible(), c.blanks) << c.kind.toStdString();
        EXPECT_EQ(option("optLabelType3")->isVisible(), c.stock3) << c.kind.toStdString();
        // The fifth sort option goes with the blanks box: both show for "E" and neither for "A".
        EXPECT_EQ(option("optSortBy5")->isVisible(), c.blanks) << c.kind.toStdString();
        close();
    }
}

TEST_F(LabelScreenTest, StockAndRoundsAreKeptPerKind)
{
    option("optLabelType1")->click();
    option("optRnds2")->click();
    close();
    open("E");
    // "E" starts from its own first choices, although stock 1 and round option 2 were just picked
    // for "A".
    EXPECT_TRUE(option("optLabelType0")->isChecked());
    EXPECT_TRUE(option("optRnds0")->isChecked());
    option("optLabelType8")->click();
    option("optSortBy5")->click(); // "Team", hidden for award labels
    close();
    open("A");
    EXPECT_TRUE(option("optLabelType1")->isChecked());
    EXPECT_TRUE(option("optRnds2")->isChecked());
    // Sort option 5 was picked under "E" and has no visible button here, so the screen must come
    // back on one that "A" does show.
    EXPECT_TRUE(option("optSortBy0")->isChecked());
    close();
    open("E");
    EXPECT_TRUE(option("optLabelType8")->isChecked());
}

TEST_F(LabelScreenTest, AwardTypesEnableThePlaces)
{
    // The expected state flips from case to case, so a click that changes nothing fails instead of
    // passing on the state left by the case before.
    const struct {
        QString option;
        bool places;
    } cases[] = {{"optAwardType1", false}, {"optAwardType0", true}, {"optAwardType2", false},
                 {"optAwardType3", true},  {"optAwardType4", false}};
    for (const auto& c : cases) {
        option(c.option)->click();
        EXPECT_EQ(box("txtBotHowMany")->isEnabled(), c.places) << c.option.toStdString();
        EXPECT_EQ(box("txtTopHowManyRel")->isEnabled(), c.places) << c.option.toStdString();
        EXPECT_TRUE(box("txtNumRelNames")->isEnabled());
    }
    // An empty top place is refilled at every showing; the relay one is not.
    box("txtTopHowMany")->clear();
    box("txtTopHowManyRel")->clear();
    close();
    open("A");
    EXPECT_EQ(box("txtTopHowMany")->text(), "3");
    EXPECT_EQ(box("txtTopHowManyRel")->text(), "");
}

TEST_F(LabelScreenTest, KeysAndAgeBoxes)
{
    // Focus and key presses reach a widget reliably only in the active window.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // Enter moves on from a place box and from an age box, whose value is checked there.
    box("txtBotHowMany")->setFocus();
    QTest::keyClick(box("txtBotHowMany"), Qt::Key_Return);
    EXPECT_FALSE(box("txtBotHowMany")->hasFocus());
    // 110 and 120 lie past the range, 109 and 0 are its two ends and raise no message.
    const struct {
        QString box, text, message;
    } ages[] = {{"txtHighage", "110", "high age limited to 0 - 109"}, {"txtLowage", "120", "Low age limited to 0 - 109"},
                {"txtHighage", "109", ""}, {"txtLowage", "0", ""}};
    for (const auto& a : ages) {
        prompt().clear();
        box(a.box)->setFocus();
        box(a.box)->setText(a.text);
        QTest::keyClick(box(a.box), Qt::Key_Return);
        EXPECT_EQ(prompt().texts(), a.message.isEmpty() ? QStringList() : QStringList{a.message}) << a.text.toStdString();
        // The focus may be handed back by a queued event, so the queue is run before hasFocus() is
        // read.
        QCoreApplication::processEvents();
        if (!a.message.isEmpty()) {
            EXPECT_TRUE(box(a.box)->hasFocus()) << "the focus goes back to a refused age";
            EXPECT_EQ(box(a.box)->text(), a.text);
            box(a.box)->clear();
        }
    }
    EXPECT_EQ(box("txtLowage")->text(), "") << "0 means no lower limit";
    EXPECT_EQ(box("txtTopHowMany")->maxLength(), 3);

    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(screen->isVisible()) << "Esc does not close";
    QTest::keyClick(screen.get(), Qt::Key_C, Qt::AltModifier);
    // Polled for up to a second, because the window need not be hidden yet when keyClick returns.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !screen->isVisible(); }, 1000)) << "Alt+C closes";
}

TEST_F(LabelScreenTest, OneSessionListsEachRoundInItsItemsFormat)
{
    close();
    const qint64 sessionPtr = addRow("Session", {{"Sess_no", 1}, {"Sess_name", "Morning"}, {"Sess_day", 1}});
    const auto events = meet().select("SELECT Event_ptr FROM Event ORDER BY Event_no");
    int order = 0;
    // A braced list is evaluated from left to right, so ++order takes effect before order - 1 is
    // read: the first item gets Sess_order 1 and events.at(0). The types cover a set value, a null
    // and a blank; the last two must both read "Perf".
    for (const QVariant& type : {QVariant("H"), QVariant(), QVariant(" ")})
        addRow("Sessitem", {{"Sess_ptr", sessionPtr}, {"Sess_order", ++order},
                            {"Event_ptr", events.at(std::size_t(order - 1)).toLong("Event_ptr")}, {"Sess_rnd", "F"},
                            {"Rept_type", type}});
    open("E");
    auto* sessions = screen->findChild<QTableView*>("TDBGridSess");
    ASSERT_NE(sessions, nullptr);
    sessions->selectRow(1); // the session
    // The event list counts its rows from 1, unlike the grid rows selected below, which count from
    // 0.
    const auto formats = [this] {
        QStringList words;
        for (int r = 1; r <= screen->eventList().lastRow(); ++r)
            words << screen->eventList().text(r, 4);
        return words;
    };
    EXPECT_EQ(formats(), (QStringList{"Heats", "Perf", "Perf"}));
    sessions->selectRow(0); // all sessions
    // Without a chosen session no item's format applies, so the "Heats" of the first round must be
    // gone again.
    EXPECT_EQ(formats(), (QStringList{"Perf", "Perf", "Perf"}));
}

} // namespace
} // namespace velmora::test
