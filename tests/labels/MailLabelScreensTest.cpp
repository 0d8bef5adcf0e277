/*
 * Drives two label screens offscreen, one for mailing and registration labels and one for bar-code
 * labels, and checks their defaults, input checks, keys and what a second showing keeps. The first
 * fixture builds its screen at the first open(), so that a test can write the meet beforehand; the
 * second adds four events and shows its screen during set-up. Results are read from the screen's
 * choices, from child widgets found by name and from the texts the prompt has collected.
 */
#include "run/RunTest.h"

#include "common/EventList.h"
#include "common/screens/TickGrid.h"
#include "labels/screens/frmLabelBarCodes.h"
#include "labels/screens/frmMailRegLabels.h"
#include "reports/ReportPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velmora::labels;
namespace col = velmora::common::EventListColumn;

namespace velmora::test {
namespace {

// The mailing and registration label screen offscreen.
class MailRegScreenTest : public RunTest {
protected:
    void TearDown() override
    {
        screen.reset();
        RunTest::TearDown();
    }
    void open()
    {
        // A later call shows the same object again, which is how a test sees what closing keeps. A
        // test that needs a new screen resets the pointer first.
        if (!screen)
            screen = std::make_unique<frmMailRegLabels>(session, printing);
        screen->show();
        screen->Form_Activate();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }
    template <class T>
    T* child(const QString& name) { return screen->findChild<T*>(name); }

    reports::ReportPrintContext printing;
    std::unique_ptr<frmMailRegLabels> screen;
};

TEST_F(MailRegScreenTest, DefaultsAndTheMeetsDivisions)
{
    // Clears the table so that the combo box count below depends on these three rows alone.
    meet().execute("DELETE FROM Divisions");
    addRow("Divisions", {{"Div_no", 4}, {"Div_abbr", "JV"}, {"Div_name", "Junior"}});
    addRow("Divisions", {{"Div_no", 5}, {"Div_abbr", " "}, {"Div_name", "Blank"}});
    addRow("Divisions", {{"Div_no", 6}, {"Div_abbr", "A"}, {"Div_name", "adults"}});
    // The division box opens for type 2 with linked teams and for type 3, but not for type 4 even
    // with both flags set. The association sort opens for type 2 with birthdate ranges. Type 2
    // with neither flag opens nothing, so type and flag count together.
    const struct {
        int type;
        bool link, ranges, division, assoc;
    } cases[] = {{1, false, false, false, false}, {4, true, true, false, false}, {2, false, false, false, false},
                 {2, true, false, true, false},   {2, false, true, false, true}, {3, false, false, true, false}};
    for (const auto& c : cases) {
        setMeet({{"Meet_meettype", c.type}, {"linkteams_todivisions", c.link}, {"usedivision_birthdateranges", c.ranges}});
        // Without the reset open() would reuse the screen of the case before, and the new meet
        // settings would not be tested on a fresh one.
        screen.reset();
        open();
        EXPECT_EQ(child<QComboBox>("cboDivision")->isEnabled(), c.division) << c.type << c.link << c.ranges;
        EXPECT_EQ(child<QRadioButton>("optSort6")->isEnabled(), c.assoc) << c.type << c.link << c.ranges;
        if (c.division) {
            // Three entries are a leading one plus the two divisions with an abbreviation.
            EXPECT_EQ(child<QComboBox>("cboDivision")->count(), 3) << "the blank division is left out";
            EXPECT_EQ(child<QComboBox>("cboDivision")->currentIndex(), -1);
            // List row 2 is combo index 1. A comparison by character code would put "Junior"
            // before "adults", since capitals come first, and "JV" would stand here.
            EXPECT_EQ(screen->divisionList().text(2, 0), "A") << "by name without regard to case";
            // Index 2 is then "Junior", whose Div_no is 4; the choices must give the division's
            // number, not its place in the box.
            child<QComboBox>("cboDivision")->setCurrentIndex(2);
            EXPECT_EQ(screen->choices().divisionNo, 4);
        }
    }
    // Taken from the screen of the last case, where just the division has been touched, so the
    // fields checked below still hold their defaults.
    const MailLabelChoices o = screen->choices();
    EXPECT_EQ(o.kind, CompetitorLabels);
    EXPECT_EQ(o.stock, 0);
    EXPECT_EQ(o.firstSort, SortByTeam);
    EXPECT_EQ(o.secondSort, SortAlphabetical);
    EXPECT_EQ(o.sex, 3);
    EXPECT_EQ(o.checks, (std::array<bool, 8>{true, false, false, false, false, false, true, false}));
    EXPECT_EQ(o.compLow, "0");
    EXPECT_EQ(o.compHigh, "1") << "a meet without athletes";
    EXPECT_EQ(o.copies, "1");
}

TEST_F(MailRegScreenTest, AgeCheckTeamWordCloseAndKeys)
{
    // Meet_class 1 turns the word for a team into "School", and the declaration method changes the
    // caption of chkLabel2. Both must be set before open().
    setMeet({{"Meet_class", 1}, {"use_declarationmethod", true}});
    addRow("Athlete", {{"Last_name", "Ames"}, {"Comp_no", 412}});
    addRow("Team", {{"Team_name", "Hawks"}, {"Team_abbr", "HAW"}});
    open();
    EXPECT_EQ(child<QLineEdit>("TxtCompNoRange1")->text(), "412");
    EXPECT_EQ(child<QWidget>("fraTeam")->property("title").toString(), "School");
    EXPECT_EQ(child<QComboBox>("cboTeam")->currentText().trimmed(), "All Schools");
    EXPECT_EQ(child<QCheckBox>("chkLabel2")->text(), "Include Undeclared");

    // Typing: digits only; Enter moves on.
    QLineEdit* low = child<QLineEdit>("txtLowage");
    low->setFocus();
    QTest::keyClicks(low, "1a4.");
    // The letter and the point are dropped while typing: "1a4." leaves 14.
    EXPECT_EQ(low->text(), "14");
    QTest::keyClick(low, Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>("txtHighage")->hasFocus());
    QTest::keyClicks(child<QLineEdit>("txtHighage"), "12");
    // Leaving the high age box sets off the comparison: 12 is below the 14 in the low box, so the
    // message comes and the focus goes to the low box.
    child<QPushButton>("cmdOk")->setFocus(Qt::TabFocusReason);
    // Gives the event loop a moment to move the focus before it is read.
    QTest::qWait(10);
    EXPECT_EQ(prompt().texts(), QStringList{"Age group High age cannot be lower than Low age !"});
    EXPECT_TRUE(low->hasFocus());
    prompt().clear();
    child<QLineEdit>("txtHighage")->setText("0");
    child<QPushButton>("cmdOk")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(prompt().texts().isEmpty()) << "a zero high age has no limit";

    // The kind's caption turns red; Close hides and keeps the choices.
    child<QRadioButton>("optAthReport4")->click();
    EXPECT_TRUE(child<QRadioButton>("optAthReport4")->styleSheet().contains("255, 0, 0"));
    // The text "0, 0, 0" does not occur in "255, 0, 0", so this check cannot pass on the red
    // style.
    EXPECT_TRUE(child<QRadioButton>("optAthReport0")->styleSheet().contains("0, 0, 0"));
    child<QComboBox>("cboTeam")->setCurrentIndex(1);
    screen->close();
    EXPECT_FALSE(screen->isVisible());
    open();
    EXPECT_TRUE(child<QRadioButton>("optAthReport4")->isChecked());
    // Team index 1 was chosen before the close, so 0 shows that the second showing does not keep
    // it, unlike the label kind.
    EXPECT_EQ(child<QComboBox>("cboTeam")->currentIndex(), 0) << "the team list is refilled";

    // Ctrl+Enter runs OK: a relay run with no relays says so.
    QTest::keyClick(screen.get(), Qt::Key_Return, Qt::ControlModifier);
    // The kind is still the one of optAthReport4, kept over the close, and this test adds no
    // relays.
    EXPECT_EQ(screen->lastOutcome(), MailLabelOutcome::ParametersFailed) << prompt().texts().join('|').toStdString();
}

// The bar-code label screen offscreen.
class BarCodeScreenTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        // Event 2 has another status than the rest; the list must still show four rows.
        for (int n = 1; n <= 4; ++n)
            addEvent({{"Event_no", n}, {"Event_dist", 1500.0}, {"Event_stat", n == 2 ? "1" : "U"}});
        screen = std::make_unique<frmLabelBarCodes>(session, printing);
        screen->show();
        screen->Form_Activate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }
    void TearDown() override
    {
        screen.reset();
        RunTest::TearDown();
    }
    template <class T>
    T* child(const QString& name) { return screen->findChild<T*>(name); }
    // Gives the list's own row numbers, counted from 1, so they compare directly with the rows
    // passed to clickRow.
    QList<int> ticked() const
    {
        QList<int> rows;
        for (int r = 1; r <= screen->eventList().lastRow(); ++r)
            if (screen->eventList().boolean(r, col::Tick))
                rows << r;
        return rows;
    }
    reports::ReportPrintContext printing;
    std::unique_ptr<frmLabelBarCodes> screen;
};

TEST_F(BarCodeScreenTest, DefaultsTicksAndKeys)
{
    const BarCodeChoices o = screen->choices();
    EXPECT_EQ(o.method, UseEventsAbove);
    EXPECT_EQ(o.stock, 0);
    EXPECT_EQ(o.sortBy, BarCodeByCompetitor);
    EXPECT_EQ(o.sex, 3);
    EXPECT_EQ(o.digits, "0");
    EXPECT_TRUE(o.leadingZeroes);
    EXPECT_EQ(o.topOffset, "0");
    EXPECT_EQ(o.compHigh, "1");
    EXPECT_EQ(screen->eventList().rowCount(), 4);

    auto* grid = child<common::TickGrid>("TDBGridEvt");
    // A plain click flips one row. Row 1 is ticked, Shift on row 3 adds 2 and 3, and a second
    // plain click on row 2 takes just that one out again.
    grid->clickRow(1, false);
    grid->clickRow(3, true); // Shift: the range from the ticked row above
    EXPECT_EQ(ticked(), (QList<int>{1, 2, 3}));
    grid->clickRow(2, false);
    EXPECT_EQ(ticked(), (QList<int>{1, 3}));
    child<QPushButton>("cmdDeSelectAll")->click();
    EXPECT_TRUE(ticked().isEmpty());
    child<QPushButton>("cmdSelectAll")->click();
    EXPECT_EQ(ticked().size(), 4);
    // A gender option reloads the list and clears the ticks.
    child<QRadioButton>("optSex2")->click();
    EXPECT_TRUE(ticked().isEmpty());

    // The top margin: 0 to 720; an emptied box reads 0.
    QLineEdit* offset = child<QLineEdit>("txtTwipsOffset");
    // 720 is the last value let through. 721 brings the message but stays in the box for the user
    // to correct. An empty box and "000" both become "0", while "007" is left as typed.
    const struct {
        const char* typed;
        const char* kept;
        bool message;
    } offsets[] = {{"720", "720", false}, {"721", "721", true}, {"", "0", false}, {"000", "0", false}, {"007", "007", false}};
    for (const auto& c : offsets) {
        // The box must hold the focus before the text is set, because the check runs when the
        // focus leaves for TxtDigits.
        offset->setFocus();
        offset->setText(c.typed);
        child<QLineEdit>("TxtDigits")->setFocus();
        QTest::qWait(10);
        EXPECT_EQ(offset->text(), c.kept) << c.typed;
        EXPECT_EQ(prompt().texts().size(), c.message ? 1 : 0) << c.typed;
        // Emptied in each pass, so that the message for 721 is not counted again for the cases
        // after it.
        prompt().clear();
    }
    // An age past 109 keeps the focus; a valid one reloads the list.
    QLineEdit* high = child<QLineEdit>("txtHighage");
    high->setFocus();
    high->setText("110");
    child<QLineEdit>("TxtDigits")->setFocus();
    QTest::qWait(10);
    EXPECT_EQ(prompt().texts(), QStringList{"high age limited to 0 - 109"});
    EXPECT_TRUE(high->hasFocus());
    prompt().clear();

    // Alt+C closes (hides); the next showing reloads the list.
    grid->clickRow(1, false);
    QTest::keyClick(screen.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !screen->isVisible(); }, 1000));
    screen->show();
    screen->Form_Activate();
    // Row 1 was ticked just before the close, so an empty result shows that the list was really
    // loaded again.
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_FALSE(child<QLabel>("lblNote")->text().contains("Windows"));
    EXPECT_TRUE(child<QLabel>("lblNote")->text().contains("preview"));
}

} // namespace
} // namespace velmora::test
