// The roster's entries grid as a user drives it, offscreen, through the program's wiring.
#include "RosterTest.h"

#include "app/AppContext.h"
#include "app/ProgramWiring.h"
#include "database/MeetSession.h"
#include "platform/ui/screens/FormRegistry.h"
#include "roster/screens/EntriesGrid.h"
#include "roster/screens/frmAthlete.h"
#include "roster/screens/frmRelLtr.h"
#include "shell/CommandRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace velmora::test {
namespace {

using namespace roster;
namespace C = EntriesCol;

// Drives the real roster form inside a wired program context. The base fixture's meet is closed
// for the duration, since the context opens the same file exclusively, and is opened again before
// the base class cleans up.
class EntriesGridScreenTest : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        // Must come before the exclusive open below, which cannot succeed while this connection
        // still holds the file.
        meet().close();
        context = std::make_unique<app::AppContext>(promptShared());
        session().setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        session().setMeetDatabasePath(meetFile());
        // Copies the fixture's settings into the session; a test that changes them later has to do
        // it through session().
        session().MeetSettings() = settings;
        app::wireProgram(*context);
        north = add("Team", {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}, {"Team_short", "Northfield"}});
        ath = add("Athlete", {{"Last_name", "Baker"}, {"First_name", "Ann"}, {"Initial", " "}, {"Ath_Sex", "F"},
                              {"Team_no", north}, {"Ath_age", 14}, {"Comp_no", 0}});
    }
    void TearDown() override
    {
        // Forms go first, while the database and the context they use still exist; the connection
        // is closed next, and only then is the context destroyed.
        context->forms().unloadAll();
        session().MeetDatabase().close();
        context.reset();
        // The base TearDown expects an open meet, as it left one in SetUp.
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        RosterTest::TearDown();
    }
    database::MeetSession& session() { return context->session(); }
    db::Database& db() { return session().MeetDatabase(); }
    qint64 add(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = db().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        // The counter is taken from the new row before update() ends the insert, so no search for
        // the stored row is needed.
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // Sex F and ages 13 to 14 match the athlete made in SetUp, a girl of 14, so the event appears
    // in her grid.
    qint64 addEvent(int number)
    {
        return add("Event", {{"Event_no", number}, {"Event_ltr", " "}, {"Ind_rel", "I"}, {"Event_sex", "G"},
                             {"Event_gender", "F"}, {"Event_dist", 100}, {"Event_stroke", "A"}, {"Low_age", 13},
                             {"High_Age", 14}, {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Seed_Meas", "M"},
                             {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Num_prelanes", 8}});
    }
    // The roster as its command shows it, activated; closed afterwards.
    void withRoster(const std::function<void(frmAthlete&, EntriesGrid&)>& act)
    {
        // runCommand shows the roster modally and returns when it closes, so the test's steps have
        // to run from a timer inside that modal loop. Capturing the locals by reference works
        // because this function is still blocked there when the timer fires.
        bool ran = false;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* roster = qobject_cast<frmAthlete*>(QApplication::activeModalWidget());
            // Until the form is visible and its first activation is over, the grid is not ready;
            // returning leaves the timer running for another try 10 ms later.
            if (!roster || !roster->isVisible() || roster->FirstActivate)
                return;
            // Stopped before act runs, because act processes events itself and a live timer would
            // start it a second time.
            timer->stop();
            timer->deleteLater();
            QCoreApplication::processEvents();
            act(*roster, *roster->entriesGrid());
            ran = true;
            // Ends the modal loop; without it runCommand would not return and the test would hang.
            roster->cmdClose_Click();
        });
        timer->start(10);
        context->commands().runCommand("mnuAthlete");
        // If the form never became ready, the checks inside act were skipped, which would
        // otherwise look like success.
        EXPECT_TRUE(ran) << "the roster did not show";
    }
    static void settle()
    {
        // Several rounds, since a handler may post further events, such as opening an editor after
        // the current cell has moved.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The open cell's editor: one just closed may wait, hidden, to be deleted.
    static QLineEdit* editor(EntriesGrid& grid)
    {
        for (QLineEdit* line : grid.rightPane()->findChildren<QLineEdit*>("entriesEditor"))
            if (line->isVisible())
                return line;
        return nullptr;
    }
    static void clickCell(EntriesPane* pane, int row, int col)
    {
        // The rectangle of a cell is given in viewport coordinates, so the click goes to the
        // viewport and not to the pane around it.
        const QModelIndex index = pane->model()->index(row, col);
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualRect(index).center());
        settle();
    }
    int rows(const QString& sql, const QVariantList& params = {})
    {
        // The argument is a table name with an optional WHERE clause, placed after FROM.
        return db().selectFirst("SELECT COUNT(*) AS n FROM " + sql, params)->toInt("n");
    }
    bool scratched(qint64 event)
    {
        // Reads the first row without testing for one, so the athlete's entry in this event must
        // exist.
        return db().selectFirst("SELECT Scr_stat FROM Entry WHERE Event_ptr = ? AND Ath_no = ?", {event, ath})
            ->toBool("Scr_stat");
    }

    std::unique_ptr<app::AppContext> context;
    qint64 north = 0;
    qint64 ath = 0;
};

TEST_F(EntriesGridScreenTest, ANarrowMeetOfDivisionsByEntryHeadsItsColumnsShortAndAnEmptyListShowsThePlaceholder)
{
    // Type 4 is what makes the division column appear. No event is added, so the grid has nothing
    // to list but its placeholder row.
    session().MeetSettings().Meet_meettype = 4;
    add("Divisions", {{"Div_no", 2}, {"Div_abbr", "JV"}, {"Div_name", "Junior Varsity"}});
    db().execute("UPDATE Athlete SET Ath_age = 30");
    withRoster([&](frmAthlete& roster, EntriesGrid& grid) {
        auto* model = grid.model();
        EXPECT_EQ(model->index(0, C::EvtNo).data().toString(), QStringLiteral("0"));
        EXPECT_EQ(model->index(0, C::Title).data().toString(), QStringLiteral("None"));
        EXPECT_EQ(model->headerData(C::HeatLane, Qt::Horizontal).toString(), QStringLiteral("Heat/Lane"));
        // Measured before the switch to the small layout, to compare with the narrower column
        // afterwards.
        const int wide = grid.rightPane()->columnWidth(C::HeatLane);
        // The flag alone changes nothing on display; ConfigEntriesGrid has to run again to set
        // headings and widths from it.
        roster.SmallScreen = true;
        roster.ConfigEntriesGrid();
        EXPECT_EQ(model->headerData(C::HeatLane, Qt::Horizontal).toString(), QStringLiteral("H/L"));
        EXPECT_EQ(model->headerData(C::Division, Qt::Horizontal).toString(), QStringLiteral("Div"));
        EXPECT_LT(grid.rightPane()->columnWidth(C::HeatLane), wide);
        EXPECT_FALSE(grid.rightPane()->isColumnHidden(C::Division));
        EXPECT_TRUE(grid.rightPane()->isColumnHidden(C::Notes));
        // Clicks and keys on the placeholder change nothing.
        clickCell(grid.leftPane(), 0, C::Entered);
        EXPECT_EQ(rows("Entry"), 0);
    });
}

TEST_F(EntriesGridScreenTest, AClickEntersAndMovesToTheEntryMarkWhereARefusedMarkReopensSelected)
{
    const qint64 run = addEvent(1);
    addEvent(2);
    withRoster([&](frmAthlete&, EntriesGrid& grid) {
        // Arrows move the current cell without entering anything.
        grid.leftPane()->setFocus();
        // Starts on the second event so that the Up key has a row to move to.
        grid.leftPane()->setCurrentIndex(grid.model()->index(1, C::Title));
        QTest::keyClick(grid.leftPane(), Qt::Key_Up);
        settle();
        EXPECT_EQ(rows("Entry"), 0);

        // A click, unlike the arrow keys, creates the entry and carries the current cell over to
        // the mark column in the right pane.
        clickCell(grid.leftPane(), 0, C::Entered);
        EXPECT_EQ(rows("Entry WHERE Event_ptr = ?", {run}), 1);
        EXPECT_EQ(grid.rightPane()->currentIndex().column(), C::Mark);
        EXPECT_EQ(grid.model()->index(0, C::Mark).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
        QLineEdit* line = editor(grid);
        ASSERT_NE(line, nullptr) << "the entry mark opens for typing";
        line->setText("A1");
        // setText clears the modified flag of a line edit, so it is set by hand to make the text
        // count as typed.
        line->setModified(true);
        QTest::keyClick(line, Qt::Key_Return);
        settle();
        EXPECT_EQ(prompt().lastText(), QStringLiteral("A1 meaning unclear, re-enter, please !"));
        line = editor(grid);
        ASSERT_NE(line, nullptr) << "the refused cell opens again";
        // The refused text comes back with a blank added and fully selected, so the next keystroke
        // replaces it.
        EXPECT_EQ(line->text(), QStringLiteral("A1 "));
        EXPECT_EQ(line->selectedText(), QStringLiteral("A1 "));
        line->setText("12.34");
        line->setModified(true);
        QTest::keyClick(line, Qt::Key_Return);
        settle();
        // Compared in single precision, since 12.34 has no exact binary form and the stored value
        // need not equal the double.
        EXPECT_FLOAT_EQ(float(db().selectFirst("SELECT ActualSeed_time FROM Entry")->toDouble("ActualSeed_time")), 12.34f);
        EXPECT_EQ(grid.model()->index(0, C::Mark).data().toString(), QStringLiteral("12.34"));
    });
}

TEST_F(EntriesGridScreenTest, StandardsMarkedStaleAreReadAgainAtTheNextActivation)
{
    const qint64 run = addEvent(1);
    add("Entry", {{"Event_ptr", run}, {"Ath_no", ath}});
    // A qualifying tag without any time standard does not count yet, hence the flag is false at
    // first.
    const qint64 tag = add("TagNames", {{"tag_name", "Q"}, {"for_entryqual", true}});
    withRoster([&](frmAthlete& roster, EntriesGrid&) {
        EXPECT_FALSE(roster.HasQualStandards);
        // Written straight to the table while the roster is open, so the form cannot know of it
        // until it reads again.
        add("TimeStd", {{"tag_ptr", tag}, {"tag_gender", "F"}, {"event_ptr", run}, {"low_age", 13}, {"high_Age", 14},
                        {"tag_time", 12.5}, {"tag_course", "M"}});
        // The session's flag asks for the reload; the next activation does it and clears the flag,
        // so later activations need not repeat it.
        session().Reload().QualMarksStale = true;
        roster.Form_Activate();
        EXPECT_TRUE(roster.HasQualStandards);
        EXPECT_FALSE(session().Reload().QualMarksStale);
    });
}

TEST_F(EntriesGridScreenTest, MovingOntoScratchTogglesItAndAKeyThereTogglesItBack)
{
    const qint64 run = addEvent(1);
    add("Entry", {{"Event_ptr", run}, {"Ath_no", ath}});
    withRoster([&](frmAthlete&, EntriesGrid& grid) {
        grid.rightPane()->setFocus();
        // Making the scratch cell current is enough to toggle it, even without a mouse click.
        grid.rightPane()->setCurrentIndex(grid.model()->index(0, C::Scr));
        settle();
        EXPECT_TRUE(scratched(run));
        // The cell is current already and no movement takes place, so the key itself has to do the
        // toggling; the letter must not open an editor.
        QTest::keyClick(grid.rightPane(), Qt::Key_X);
        settle();
        EXPECT_FALSE(scratched(run));
        EXPECT_EQ(editor(grid), nullptr) << "the key itself is dropped";
    });
}

TEST_F(EntriesGridScreenTest, ADivisionTypedIntoItsDropDownIsStoredAndOneNoListHasOpensAgainForCorrecting)
{
    session().MeetSettings().Meet_meettype = 4;
    add("Divisions", {{"Div_no", 2}, {"Div_abbr", "JV"}, {"Div_name", "Junior Varsity"}});
    const qint64 run = addEvent(1);
    add("Entry", {{"Event_ptr", run}, {"Ath_no", ath}});
    withRoster([&](frmAthlete&, EntriesGrid& grid) {
        EntriesPane* pane = grid.rightPane();
        pane->setFocus();
        pane->setCurrentIndex(grid.model()->index(0, C::Division));
        settle();
        // Typed as a keyboard types: into whatever has the keyboard.
        QTest::keyClicks(QApplication::focusWidget(), "xx");
        // Return commits the text. "xx" is no division of the meet, so the prompt appears and the
        // drop-down stays in the cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_EQ(prompt().texts(), QStringList{"Invalid Division !"});
        auto* list = qobject_cast<QComboBox*>(pane->indexWidget(grid.model()->index(0, C::Division)));
        ASSERT_NE(list, nullptr) << "the refused division opens again";
        EXPECT_EQ(list->currentText(), QStringLiteral("XX ")) << "as typed, in capitals, and one blank";
        // With everything selected, the "jv" typed next replaces the old text and is not added to
        // it.
        EXPECT_EQ(list->lineEdit()->selectedText(), QStringLiteral("XX "));
        QTest::keyClicks(QApplication::focusWidget(), "jv");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        // Still the one message from the first attempt: the second text was accepted without a
        // prompt.
        EXPECT_EQ(prompt().texts().size(), 1);
        EXPECT_EQ(pane->indexWidget(grid.model()->index(0, C::Division)), nullptr);
        EXPECT_EQ(grid.model()->index(0, C::Division).data().toString(), QStringLiteral("JV"));
        // The cell shows the abbreviation while the entry stores the division's number, here 2 for
        // JV.
        EXPECT_EQ(db().selectFirst("SELECT Div_no FROM Entry WHERE Event_ptr = ?", {run})->toInt("Div_no"), 2);
    });
}

TEST_F(EntriesGridScreenTest, TheRelayDesignatorOffersTheLetterAndCancels)
{
    frmRelLtr dialog(prompt());
    bool shown = false;
    // askLetter blocks until the dialog closes, so the answer is scheduled beforehand and given
    // from inside its event loop.
    QTimer::singleShot(50, [&] {
        auto* box = dialog.findChild<QLineEdit*>("txtRelLtr");
        // The state is recorded here and checked after the dialog has closed; the sex box must
        // stay hidden when just a letter is asked for.
        shown = dialog.isVisible() && box->text() == QStringLiteral("B") && !dialog.findChild<QLineEdit*>("txtRelSex")->isVisible();
        // The single key replaces the offered B, so the answer is "C" and not "BC".
        QTest::keyClick(box, Qt::Key_C);
        dialog.cmdOk_Click();
    });
    EXPECT_EQ(dialog.askLetter("B"), std::optional<QString>(QStringLiteral("C")));
    EXPECT_TRUE(shown);
    QTimer::singleShot(50, [&] { dialog.cmdCancel_Click(); });
    // A cancelled dialog gives no value, which the caller can tell from an empty letter.
    EXPECT_FALSE(dialog.askLetter("A").has_value());
    EXPECT_TRUE(dialog.RelayLetterCancelled);
}

TEST_F(EntriesGridScreenTest, TheRelayDesignatorChecksTheAgeAndSexItIsAskedFor)
{
    frmRelLtr dialog(prompt());
    dialog.setRage({30, 40, 50});
    dialog.setRelSex(QStringLiteral("M"));
    struct Case {
        QString age;
        QString message; // empty: accepted
    };
    // "45.5" is refused, whereas "40 years" is accepted and read as the 40 it begins with.
    const Case cases[] = {{"45.5", "Invalid relay age...please re-select."}, {"40 years", ""}};
    for (const Case& c : cases) {
        prompt().clear();
        dialog.setRelAge(QStringLiteral("30"));
        // The refused case ends in a cancel, so the flag is reset before the next pass.
        dialog.RelayLetterCancelled = false;
        QTimer::singleShot(50, [&] {
            dialog.findChild<QComboBox*>("cboRelAge")->setCurrentText(c.age);
            dialog.cmdOk_Click();
            // A refusal leaves the dialog open, and exec() would not return; a correct answer has
            // already closed it.
            if (dialog.isVisible())
                dialog.cmdCancel_Click();
        });
        dialog.exec();
        EXPECT_EQ(prompt().lastText(), c.message) << c.age.toStdString();
    }
    // Holds the result of the last case, which is why the accepted text stands at the end of the
    // list.
    EXPECT_EQ(dialog.RelAgeNew(), QStringLiteral("40"));
    EXPECT_EQ(dialog.RelSexNew(), QStringLiteral("M"));
    EXPECT_EQ(dialog.height(), 2300 / 15);
}

} // namespace
} // namespace velmora::test
