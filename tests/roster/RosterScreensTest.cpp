// The roster and the athlete editor as a user drives them, offscreen, over a meet of the test's
// own, with the program's context (its prompt scripted).
#include "RosterTest.h"

#include "app/AppContext.h"
#include "app/ProgramWiring.h"
#include "common/SystemFormats.h"
#include "database/MeetSession.h"
#include "platform/ui/screens/FormRegistry.h"
#include "roster/screens/frmAthAddEdit.h"
#include "roster/screens/frmAthCompNumbering.h"
#include "roster/screens/frmAthContacts.h"
#include "roster/screens/frmAthleteSelect.h"
#include "roster/screens/frmMeetAthPref.h"
#include "roster/screens/frmAthFilter.h"
#include "roster/screens/frmAthlete.h"
#include "shell/CommandRegistry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QPointer>

namespace velmora::test {
namespace {

using namespace roster;
using ui::Answer;

// Acts on the next modal window of type T once it shows and has settled.
template <class T>
void whenShown(std::function<void(T&)> act)
{
    // The timer has no parent, so each of the two ways out below must stop it and delete it
    // itself.
    auto* timer = new QTimer;
    // The count lives on the heap and is shared with the lambda, because whenShown returns long
    // before the first tick. For the same reason act is captured by copy. Locals that a caller's
    // act holds by reference must still exist when the window shows.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // qobject_cast gives null when the active modal window is of another type or there is
        // none. Such a tick counts as a miss, so a whenShown for an editor can be armed while the
        // roster is still the active modal window.
        if (dialog && dialog->isVisible()) {
            // Stopped before act runs: processEvents below and modal windows opened from act turn
            // the event loop again, and a live timer would then call act a second time on the same
            // window.
            timer->stop();
            timer->deleteLater();
            // Lets the events posted while the window was showing run first, so act finds its
            // focus and contents settled.
            QCoreApplication::processEvents();
            act(*dialog);
        } else if (++*tries > 500) {
            // Gives up at the 501st miss, about five seconds at 10 ms a tick. act then never runs,
            // so expectations inside it are not checked. withRoster keeps a flag of its own to
            // notice this for the roster.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Replaces the whole text of the box through setText, without key events and without moving the
// focus. Tests that need the check made on leaving a box set the focus themselves. A failed ASSERT
// leaves this helper but not the test that called it.
void typeInto(QWidget& window, const QString& name, const QString& text)
{
    auto* box = window.findChild<QLineEdit*>(name);
    ASSERT_NE(box, nullptr) << name.toStdString();
    box->setText(text);
}

// Finds push buttons and radio buttons alike by their common base class. click() does nothing on a
// disabled button, so a press without effect can mean that the button was disabled.
void press(QWidget& window, const QString& name)
{
    auto* button = window.findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
}

// Fixture that hands the base class's meet file over to a full program context for the length of
// one test and takes it back at the end. Tests reach the database through session(), since the
// handle behind meet() is closed meanwhile.
class RosterScreensTest : public RosterTest {
protected:
    void SetUp() override
    {
        RosterTest::SetUp();
        // The base class's handle has to go first, because the context opens the same file in
        // exclusive mode two lines below.
        meet().close();
        context = std::make_unique<app::AppContext>(promptShared());
        session().setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        session().setMeetDatabasePath(meetFile());
        // Later changes to a setting are made on the session's record, which tests reach through
        // session().MeetSettings(), and they must come before the window that reads them is
        // opened.
        session().MeetSettings() = settings;
        // Fixed United States formats make typed dates such as 6/15/2024 mean month, day, year on
        // every machine, whatever its own locale.
        session().services().setFormats(common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        app::wireProgram(*context);
        // The one team that each test starts with. Its number becomes the default Team_no in
        // athlete().
        north = addRowThrough("Team", {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}, {"Team_short", "Northfield"}});
    }
    // Undoes SetUp in reverse: the windows go while session and database still exist, then the
    // database is closed, then the context is dropped. The file is opened again through meet() so
    // that the base class's TearDown finds the open handle it had left.
    void TearDown() override
    {
        context->forms().unloadAll();
        session().MeetDatabase().close();
        context.reset();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        RosterTest::TearDown();
    }
    database::MeetSession& session() { return context->session(); }
    // Adds a row through the session's own connection and returns its counter, which tests use as
    // the key (Team_no, Ath_no, Event_ptr). The counter is read before update() ends the new row.
    qint64 addRowThrough(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = session().MeetDatabase().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // Builds an athlete from defaults, then lays `more` over them. insert replaces the value of a
    // key already present, so athlete("Baker", "Bo", {{"Ath_Sex", "M"}}) gives a male aged 14 on
    // team NOR with competitor number 0.
    qint64 athlete(const QString& last, const QString& first, const QVariantMap& more = {})
    {
        QVariantMap values{{"Last_name", last}, {"First_name", first}, {"Initial", " "}, {"Ath_Sex", "F"},
                           {"Team_no", north},  {"Ath_age", 14},       {"Comp_no", 0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return addRowThrough("Athlete", values);
    }
    // Opens the roster from the main window's command and runs `act` on it, then closes it.
    void withRoster(const std::function<void(frmAthlete&)>& act)
    {
        bool ran = false;
        // Armed before the command runs, since a modal window keeps control inside runCommand
        // until it is closed. That is also why ran and act can be captured by reference.
        whenShown<frmAthlete>([&](frmAthlete& roster) {
            act(roster);
            ran = true;
            // An ASSERT that fails in act returns from act alone, so the roster is still closed
            // here and runCommand can come back.
            roster.cmdClose_Click();
        });
        context->commands().runCommand("mnuAthlete");
        EXPECT_TRUE(ran) << "the roster did not show";
    }
    // Gives the displayed text by the model's column number. Hidden columns count too, so column
    // 12 is the same field whichever columns are shown.
    QString cell(frmAthlete& roster, int row, int column)
    {
        auto* grid = roster.findChild<QTableView*>("TDBGrid1");
        return grid->model()->index(row, column).data().toString();
    }
    std::unique_ptr<app::AppContext> context;
    qint64 north = 0;
};

TEST_F(RosterScreensTest, TheAthletesCommandListsTheAthletesAndTheKeysResizeThePanel)
{
    // Stored in capitals on purpose: the cells below must show Smith, while the row itself still
    // gives SMITH.
    athlete("SMITH", "ANN", {{"Ath_stat", "x"}});
    // Entered second but first by name, which lets the checks tell name order from order of entry.
    athlete("Jones", "Bo", {{"Ath_stat", "*"}, {"Ath_Sex", "M"}});
    withRoster([&](frmAthlete& roster) {
        EXPECT_EQ(roster.windowTitle(), QStringLiteral("Athletes"));
        ASSERT_EQ(roster.rows().size(), 2u);
        EXPECT_EQ(cell(roster, 0, 0), QStringLiteral("Jones"));
        EXPECT_EQ(cell(roster, 1, 0), QStringLiteral("Smith"));
        EXPECT_EQ(cell(roster, 1, 1), QStringLiteral("Ann"));
        // The status mark is shown as a word: * becomes Foreigner with a trailing blank, x becomes
        // Exhibition.
        EXPECT_EQ(cell(roster, 0, 12), QStringLiteral("Foreigner "));
        EXPECT_EQ(cell(roster, 1, 12), QStringLiteral("Exhibition"));
        // With nothing clicked yet, the first row is the current one.
        EXPECT_EQ(roster.currentRow()->text("Last_name"), QStringLiteral("Jones"));
        auto* grid = roster.findChild<QTableView*>("TDBGrid1");
        EXPECT_TRUE(grid->isColumnHidden(4)) << "competitor numbers not in use";
        EXPECT_EQ(grid->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Team Name"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(grid, Qt::Key_F7);
        // Five presses of F7 must leave the lower part at 0.8, and eight of F8 from there at 0.1.
        // The comparison allows for rounding, because a fraction changed step by step need not
        // land exactly on the literal.
        EXPECT_FLOAT_EQ(roster.BottomFraction, 0.8f);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(grid, Qt::Key_F8);
        EXPECT_FLOAT_EQ(roster.BottomFraction, 0.1f);
        QTest::keyClick(grid, Qt::Key_End);
        // End puts the highlight on SMITH, which the sort below then has to carry along.
        EXPECT_EQ(roster.currentIndex(), 1);
        // A heading with an order sorts; Last Entered lands on the newest.
        grid->horizontalHeader()->sectionClicked(3);
        // The line above emits the header's own signal, so the sort is reached without aiming a
        // mouse at the heading. The heading's number becomes the sort index.
        EXPECT_EQ(roster.SortIndex, 3);
        EXPECT_EQ(roster.currentRow()->text("Last_name"), QStringLiteral("SMITH")) << "the highlighted athlete stays";
        roster.cmdSort_Click(6);
        // Jones was added after SMITH, so order of entry with the newest first puts Jones at 0,
        // and here the highlight does move to the top.
        EXPECT_EQ(roster.currentIndex(), 0);
        EXPECT_EQ(roster.currentRow()->text("Last_name"), QStringLiteral("Jones"));
        roster.cmdAlphaAth_Click(0);
        // The list is still in Last Entered order, neither by name nor by team, so the letter
        // search is refused. The compare covers the start of the message and leaves the rest open.
        EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Alpha search only available by Name or by Team\r")));
    });
}

TEST_F(RosterScreensTest, AddThreeThenCancelLandsOnTheThird)
{
    // Already in the meet and last by name, so Carter ends up third of four rows. Landing on
    // Carter therefore can't be confused with landing on the last row.
    athlete("Zed", "First");
    const QStringList names{"Adams", "Brown", "Carter"};
    withRoster([&](frmAthlete& roster) {
        // Armed first, because cmdAddAth_Click below does not return until the editor is closed.
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("Add New Athlete"));
            EXPECT_TRUE(editor.findChild<QRadioButton*>("optFemale")->isChecked()) << "the first new athlete is female";
            EXPECT_EQ(editor.findChild<QLineEdit*>("txtTeamAbbr")->text(), QStringLiteral("NOR"));
            for (const QString& name : names) {
                typeInto(editor, "txtAthData_0", name);
                typeInto(editor, "txtAthData_1", "Kim");
                // Male is chosen once, for Brown. Carter is then added without touching the sex,
                // so finding Male still set after the loop shows that the editor carries it from
                // one athlete to the next.
                if (name == "Brown")
                    press(editor, "optMale");
                press(editor, "cmdOk");
                EXPECT_TRUE(editor.isVisible()) << "OK while adding offers the next athlete";
                // An empty name box shows that the athlete was taken and the form made ready for
                // the next. A refused OK would have left the name standing.
                EXPECT_TRUE(editor.findChild<QLineEdit*>("txtAthData_0")->text().isEmpty());
            }
            EXPECT_TRUE(editor.findChild<QRadioButton*>("optMale")->isChecked()) << "the sex of the athlete saved last";
            // Cancel ends the run of additions but does not take back what OK has already stored:
            // one athlete before plus three added makes the four rows counted below.
            press(editor, "cmdCancel");
        });
        roster.cmdAddAth_Click();
        EXPECT_EQ(roster.rows().size(), 4u);
        ASSERT_NE(roster.currentRow(), nullptr);
        EXPECT_EQ(roster.currentRow()->text("Last_name"), QStringLiteral("Carter"));
        EXPECT_EQ(roster.currentRow()->text("Team_abbr").trimmed(), QStringLiteral("NOR"));
        // The initial was never typed, and it is stored as one blank instead of an empty text.
        EXPECT_EQ(roster.currentRow()->text("Initial"), QStringLiteral(" "));
    });
    // No question and no message may appear in the whole run, since the three names are new and
    // the team is known.
    EXPECT_EQ(prompt().unexpected(), 0);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join("|").toStdString();
}

TEST_F(RosterScreensTest, EditKeepsTheAthleteAndCancelChangesNothing)
{
    athlete("Adams", "Ann");
    const qint64 baker = athlete("Baker", "Bo", {{"Ath_Sex", "M"}});
    athlete("Clark", "Cy");
    withRoster([&](frmAthlete& roster) {
        // By name the rows are Adams, Baker, Clark, so index 1 is Baker.
        roster.setCurrentIndex(1);
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("Athlete Edit"));
            EXPECT_EQ(editor.findChild<QLineEdit*>("txtAthData_0")->text(), QStringLiteral("Baker"));
            EXPECT_TRUE(editor.findChild<QRadioButton*>("optMale")->isChecked());
            // This meet has no events. The test that adds an athlete with entries creates four and
            // presses this same button.
            EXPECT_FALSE(editor.findChild<QAbstractButton*>("cmdOkEntries")->isVisible());
            typeInto(editor, "txtAthData_0", "Young");
            press(editor, "cmdOk");
        });
        roster.cmdEditAth_Click();
        // Compared by number, because the name has just changed and the row has moved.
        EXPECT_EQ(roster.currentRow()->toLong("Ath_no"), baker) << "the roster follows the edited athlete";
        // The list is sorted again after the edit: Adams, Clark, Young. The athlete moves from
        // index 1 to 2 and the highlight goes along.
        EXPECT_EQ(roster.currentIndex(), 2);
        // A second visit to the same athlete, this time left by Cancel. The name must remain Young
        // from the first visit.
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            typeInto(editor, "txtAthData_0", "Changed");
            press(editor, "cmdCancel");
        });
        roster.cmdEditAth_Click();
        EXPECT_EQ(roster.currentRow()->text("Last_name"), QStringLiteral("Young"));
    });
    // Asks the database itself, so the new name is proved to be stored and not just shown in the
    // list.
    EXPECT_EQ(session().MeetDatabase().selectFirst("SELECT Last_name FROM Athlete WHERE Ath_no = ?", {baker})->text("Last_name"),
              QStringLiteral("Young"));
}

TEST_F(RosterScreensTest, TheEditorRefusesDuplicatesAndKeepsTheForm)
{
    athlete("Doe", "Jane", {{"Initial", "Q"}});
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            // Differs from the stored Doe, Jane, Q in letter case and outer blanks, and must still
            // count as the same athlete. Sex and team are left at what the editor offers, female
            // and NOR, which match too.
            typeInto(editor, "txtAthData_0", " doe");
            typeInto(editor, "txtAthData_1", "JANE ");
            typeInto(editor, "txtAthData_2", "q");
            press(editor, "cmdOk");
            EXPECT_EQ(prompt().lastText(), QStringLiteral("This exact athlete name, sex, and team is already in the database !"));
            EXPECT_TRUE(editor.isVisible());
            // The three refusals are tried on one open window, which works because each refusal
            // leaves the editor as it was.
            typeInto(editor, "txtAthData_0", "");
            press(editor, "cmdOk");
            EXPECT_EQ(prompt().lastText(), QStringLiteral("Last Name cannot be blank !"));
            // A new last name clears both earlier objections, so the unknown team is what remains
            // to be refused.
            typeInto(editor, "txtAthData_0", "Roe");
            typeInto(editor, "txtTeamAbbr", "XYZ");
            press(editor, "cmdOk");
            EXPECT_EQ(prompt().lastText(), QStringLiteral("Invalid Team Abbreviation !"));
            press(editor, "cmdCancel");
        });
        roster.cmdAddAth_Click();
        // Jane Doe alone: none of the three refused attempts stored a row.
        EXPECT_EQ(roster.rows().size(), 1u);
    });
}

TEST_F(RosterScreensTest, DeleteAsksRefusesResultsAndLandsOnTheNextAthlete)
{
    const qint64 adams = athlete("Adams", "Ann");
    const qint64 baker = athlete("Baker", "Bo", {{"Ath_Sex", "M"}});
    const qint64 clark = athlete("Clark", "Cy");
    // An entry without a time does not protect the athlete. It makes the question speak of
    // entries, and it has to go with him.
    addRowThrough("Entry", {{"Ath_no", baker}, {"Event_ptr", 1}});
    // The Pre_Time is what makes this entry count as a result and blocks the deletion.
    addRowThrough("Entry", {{"Ath_no", clark}, {"Event_ptr", 1}, {"Pre_Time", 12.1}});
    withRoster([&](frmAthlete& roster) {
        roster.setCurrentIndex(2);
        roster.cmdDelAth_Click();
        // Refused outright: no answer was queued, and the last text is the refusal and not a
        // question.
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Athlete has results entered in 1 event, so deletion is not permitted !"));
        roster.setCurrentIndex(1);
        // Answers are queued before the click, because the question is asked and answered inside
        // cmdDelAth_Click.
        prompt().queueAnswer(Answer::No);
        roster.cmdDelAth_Click();
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Delete Bo Baker and all his entries ?"));
        EXPECT_EQ(roster.rows().size(), 3u);
        prompt().queueAnswer(Answer::Yes);
        roster.cmdDelAth_Click();
        EXPECT_EQ(roster.rows().size(), 2u);
        // Index 1 was Baker; with him gone, Clark moves up into that place and becomes current.
        EXPECT_EQ(roster.currentRow()->toLong("Ath_no"), clark) << "the athlete who followed";
        // Goes to Clark and back, so that the deletion below acts on Adams through a selection
        // that really changed.
        roster.setCurrentIndex(1);
        roster.setCurrentIndex(0);
        prompt().queueAnswer(Answer::Yes);
        roster.cmdDelAth_Click();
        // Adams has no entry, so the question leaves out the part about entries.
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Delete Ann Adams ?"));
        EXPECT_EQ(roster.currentRow()->toLong("Ath_no"), clark);
    });
    // selectFirst gives an empty optional when no row matches, which EXPECT_FALSE reads as the row
    // being gone.
    EXPECT_FALSE(session().MeetDatabase().selectFirst("SELECT * FROM Athlete WHERE Ath_no = ?", {adams}));
    EXPECT_FALSE(session().MeetDatabase().selectFirst("SELECT * FROM Entry WHERE Ath_no = ?", {baker}));
}

TEST_F(RosterScreensTest, TheFilterNarrowsTheListAndTheAthletesCommandEmptiesIt)
{
    // Ages 12 and 15 lie on either side of the low age 13 that is finally accepted, so exactly one
    // athlete passes.
    athlete("Young", "A", {{"Ath_age", 12}});
    athlete("Old", "B", {{"Ath_age", 15}, {"Ath_Sex", "M"}});
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthFilter>([&](frmAthFilter& filter) {
            EXPECT_EQ(filter.findChild<QLineEdit*>("txtData_0")->text(), QStringLiteral("B"));
            // The boxes are filled by setText without the focus being moved, so these refusals are
            // provoked by OK. The next test covers the check made on leaving a box.
            typeInto(filter, "txtData_1", "15");
            typeInto(filter, "txtData_2", "12");
            press(filter, "cmdOk");
            EXPECT_EQ(prompt().lastText(), QStringLiteral("High age must be greater than or equal to low age"));
            typeInto(filter, "txtData_2", "110");
            press(filter, "cmdOk");
            EXPECT_EQ(prompt().lastText(), QStringLiteral("High age limited to 0 - 109"));
            // The low age is 13 and the high age is empty. The empty box is taken as 0, and 0 is
            // below 13, so the message about the order of the ages comes back.
            typeInto(filter, "txtData_1", "13");
            typeInto(filter, "txtData_2", "");
            press(filter, "cmdOk");
            EXPECT_EQ(prompt().lastText(), QStringLiteral("High age must be greater than or equal to low age"))
                << "an empty high age is 0";
            // 109 is the highest age allowed, so 13 to 109 passes both checks and OK closes the
            // filter.
            typeInto(filter, "txtData_2", "109");
            press(filter, "cmdOk");
        });
        roster.cmdFilterAth_Click();
        ASSERT_EQ(roster.rows().size(), 1u);
        EXPECT_EQ(roster.currentRow()->text("Last_name"), QStringLiteral("Old"));
    });
    // Opened again from the main window: every athlete.
    withRoster([&](frmAthlete& roster) { EXPECT_EQ(roster.rows().size(), 2u); });
}

TEST_F(RosterScreensTest, AnAgeOutOfRangeIsRefusedOnceAsItsBoxIsLeftAndTheKeyboardComesBackToIt)
{
    athlete("Adams", "Ann");
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthFilter>([&](frmAthFilter& filter) {
            auto* low = filter.findChild<QLineEdit*>("txtData_1");
            ASSERT_NE(low, nullptr);
            // Real focus and real keys are needed here, since the check hangs on the box being
            // left.
            low->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), "120");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            // The whole list of messages is compared, not just the last, so a second report of the
            // same error would fail the test.
            EXPECT_EQ(prompt().texts(), QStringList{"Low age limited to 0 - 109"});
            EXPECT_EQ(QApplication::focusWidget(), low);
            EXPECT_EQ(low->selectedText(), QStringLiteral("120")) << "back for correcting, its text selected";
            // With 120 selected, typing replaces it and leaves 14. Without the selection the
            // digits would be added to the old ones and be out of range again.
            QTest::keyClicks(QApplication::focusWidget(), "14");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            // Still the one message from before, so the second Tab caused none.
            EXPECT_EQ(prompt().texts().size(), 1) << "an age in range is taken as it is left";
            EXPECT_EQ(QApplication::focusWidget(), filter.findChild<QLineEdit*>("txtData_2"));
            press(filter, "cmdCancel");
        });
        roster.cmdFilterAth_Click();
    });
}

TEST_F(RosterScreensTest, ATeamDeletedFromTheRostersTeamsMenuTakesItsAthletesOffTheList)
{
    const qint64 south = addRowThrough("Team", {{"Team_abbr", "SOU"}, {"Team_name", "Southfield"}, {"Team_short", "Southfield"}});
    athlete("Adams", "Ann");
    athlete("Baker", "Bo", {{"Team_no", south}});
    // The teams screen as a stand-in that deletes the team and says so.
    context->commands().registerCommand("frmTeams", [&] {
        // Athletes go before the team they refer to.
        session().MeetDatabase().execute("DELETE FROM Athlete WHERE Team_no = ?", {south});
        session().MeetDatabase().execute("DELETE FROM Team WHERE Team_no = ?", {south});
        context->teamFlags().TeamDeleted = true;
    });
    withRoster([&](frmAthlete& roster) {
        // Counted before the menu is used, so that the one row afterwards is known to come from
        // the deletion.
        ASSERT_EQ(roster.rows().size(), 2u);
        roster.mnuTeams_Click();
        ASSERT_EQ(roster.rows().size(), 1u);
        EXPECT_EQ(roster.currentRow()->text("Last_name"), QStringLiteral("Adams"));
    });
}

TEST_F(RosterScreensTest, CompetitorNumbersFromTheRoster)
{
    const qint64 adams = athlete("Adams", "Ann");
    const qint64 baker = athlete("Baker", "Bo", {{"Ath_Sex", "M"}});
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthCompNumbering>([&](frmAthCompNumbering& dialog) {
            EXPECT_EQ(dialog.findChild<QLineEdit*>("txtCompNumber")->text(), QStringLiteral("1"));
            EXPECT_FALSE(dialog.findChild<QRadioButton*>("optNumbering_1")->isEnabled()) << "Masters only in a Masters meet";
            // The blank inside the number is dropped: "1 0" is read as 10. With two athletes the
            // numbers given out are 10 and 11, as the message says.
            typeInto(dialog, "txtCompNumber", "1 0");
            press(dialog, "optByTeamByAth_1");
            press(dialog, "cmdOk");
        });
        // Meant for the question that follows OK. The Cancel round below shows that no question
        // comes when the dialog is not accepted.
        prompt().queueAnswer(Answer::Yes);
        roster.cmdCompNo_Click();
        EXPECT_EQ(prompt().lastText(), QStringLiteral("First competitor number assigned just now was 10.\r"
                                                      "Last competitor number assigned just now was 11."));
        whenShown<frmAthCompNumbering>([&](frmAthCompNumbering& dialog) { press(dialog, "cmdCancel"); });
        // Clears the messages of the first round, otherwise the emptiness checked below would
        // prove nothing.
        prompt().clear();
        roster.cmdCompNo_Click();
        EXPECT_TRUE(prompt().texts().isEmpty()) << "Cancel asks nothing";
    });
    // Reads from the Athlete table instead of the list, to show that the numbers were stored. The
    // refused second round must not have changed them either.
    auto number = [&](qint64 ath) {
        return session().MeetDatabase().selectFirst("SELECT Comp_no FROM Athlete WHERE Ath_no = ?", {ath})->toInt("Comp_no");
    };
    EXPECT_EQ(number(adams), 10);
    EXPECT_EQ(number(baker), 11);
}

TEST_F(RosterScreensTest, ContactInformationOfTheHighlightedAthleteIsStoredAtOnce)
{
    const qint64 ath = athlete("Adams", "Ann");
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthContacts>([&](frmAthContacts& contacts) {
            EXPECT_TRUE(contacts.findChild<QLineEdit*>("txtAthData_8")->text().isEmpty());
            // One box is filled and the others stay as they are, so that the checks below can see
            // how untouched fields are stored.
            typeInto(contacts, "txtAthData_11", "Springfield");
            press(contacts, "cmdOk");
        });
        roster.cmdContact_Click();
    });
    const auto row = session().MeetDatabase().selectFirst("SELECT * FROM Athlete WHERE Ath_no = ?", {ath});
    EXPECT_EQ(row->text("Home_city"), QStringLiteral("Springfield"));
    // Fields left empty are stored as blanks, one for the address line and two for the state,
    // neither as null nor as empty text.
    EXPECT_EQ(row->text("Home_addr1"), QStringLiteral(" "));
    EXPECT_EQ(row->text("Home_state"), QStringLiteral("  "));
}

TEST_F(RosterScreensTest, PreferencesAreStoredAgesCountedAndTheRosterBuiltAgain)
{
    // The stored age of 1 does not fit the birth date, so that a recount can be told from a value
    // left alone.
    athlete("Adams", "Ann", {{"Birth_date", QDate(2000, 6, 15)}, {"Ath_age", 1}});
    // Builds the roster before the preferences are opened, so that there is an existing window for
    // the change to discard.
    frmAthlete* before = &context->forms().get<frmAthlete>(context->program(), context->rosterFlags());
    // A QPointer turns null when its object is destroyed. The raw pointer beside it would give no
    // sign of that.
    QPointer<frmAthlete> watched(before);
    session().MeetSettings().Meet_class = 1;
    whenShown<frmMeetAthPref>([&](frmMeetAthPref& preferences) {
        preferences.findChild<QCheckBox*>("chkData_1")->setChecked(true);
        preferences.findChild<QCheckBox*>("chkData_8")->setChecked(true);
        preferences.findChild<QRadioButton*>("optCompNumber_2")->setChecked(true);
        // Refused with the dialog still open, so the accepted date can be typed into the same
        // window.
        typeInto(preferences, "txtCalcDate", "12/31/1959");
        press(preferences, "cmdOk");
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Meet age-up date is too old !"));
        EXPECT_TRUE(preferences.isVisible());
        typeInto(preferences, "txtCalcDate", "6/15/2024");
        // Answers the question whether all ages are to be computed again, which is asked while OK
        // is being handled.
        prompt().queueAnswer(Answer::Yes);
        press(preferences, "cmdOk");
        // If OK did not close the dialog, it is closed here so that runCommand returns and the
        // checks below fail with a message instead of the test hanging.
        if (preferences.isVisible())
            preferences.reject();
    });
    context->commands().runCommand("mnuAthParam");
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Re-compute all athlete ages ?"));
    const auto meetRow = session().MeetDatabase().selectFirst("SELECT * FROM Meet");
    EXPECT_TRUE(meetRow->toBool("Enter_birthdate"));
    EXPECT_EQ(meetRow->toInt("compno_uniqueness"), 2);
    EXPECT_EQ(meetRow->date("Calc_date"), QDate(2024, 6, 15));
    // Born 6/15/2000 and counted on 6/15/2024, the athlete is 24: a birthday falling on the age-up
    // date itself already counts.
    EXPECT_EQ(session().MeetDatabase().selectFirst("SELECT Ath_age FROM Athlete")->toInt("Ath_age"), 24);
    // Looks at the session's record in memory, which has to follow what the dialog wrote to the
    // Meet row.
    EXPECT_TRUE(session().MeetSettings().use_compnumbers) << "the settings are read again";
    EXPECT_TRUE(watched.isNull()) << "the roster is built again at its next showing";
}

TEST_F(RosterScreensTest, ThePickListReturnsTheChosenAthlete)
{
    const qint64 adams = athlete("Adams", "Ann", {{"Ath_age", 15}});
    athlete("Baker", "Bo", {{"Ath_Sex", "M"}});
    // Made directly on the stack and not through the context's forms: the caller supplies the rows
    // and reads the answer from its fields.
    frmAthleteSelect select(session().MeetSettings());
    select.rstAthlete = session().MeetDatabase().select("SELECT * FROM Athlete ORDER BY Last_name");
    // With this value the list offers both the female and the male athlete.
    select.AthleteSex = "X";
    whenShown<frmAthleteSelect>([&](frmAthleteSelect& dialog) {
        auto* list = dialog.findChild<QComboBox*>("cboAthlete");
        EXPECT_EQ(list->count(), 2);
        // Nothing is chosen beforehand, so the athlete returned below is the one the test picked.
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_TRUE(list->itemText(1).startsWith(QStringLiteral("Baker, Bo  M")));
        list->setCurrentIndex(0);
        press(dialog, "cmdOk");
    });
    select.showList();
    EXPECT_TRUE(select.Accepted);
    EXPECT_EQ(select.AthNo, adams);
    // The same object is shown a second time. Accepted is still true from the first round, so
    // showList or Cancel has to set it back to false.
    whenShown<frmAthleteSelect>([&](frmAthleteSelect& dialog) { press(dialog, "cmdCancel"); });
    select.showList();
    EXPECT_FALSE(select.Accepted);
}

TEST_F(RosterScreensTest, TheSessionSwitchNamesTheChosenSession)
{
    athlete("Adams", "Ann");
    QList<qint32> starts;
    context->rosterFlags().ChooseSession = [&](qint32 start, qint32& session, QString& number) {
        starts << start;
        session = 7;
        number = QStringLiteral("3");
        return true;
    };
    withRoster([&](frmAthlete& roster) {
        roster.cmdSession_Click();
        // The filter takes the key, while the button and the heading below take the visible
        // number.
        EXPECT_EQ(roster.SessionFilter, 7);
        EXPECT_EQ(roster.findChild<QAbstractButton*>("cmdSession")->text(), QStringLiteral("Session 3"));
        EXPECT_EQ(roster.findChild<QTableView*>("TDBGridEntries")->model()->headerData(1, Qt::Horizontal).toString(),
                  QStringLiteral("Eligible Events Session 3"));
        roster.cmdSession_Click();
        // The chooser is started from the filter in force: 0 while no session is set, then the 7
        // chosen in the first round.
        EXPECT_EQ(starts, (QList<qint32>{0, 7}));
    });
}

TEST_F(RosterScreensTest, LeavingTheCompetitorNumberChecksItButCancelSilencesTheCheck)
{
    // Set before the editor is opened, so that competitor numbers are in use when it is built.
    session().MeetSettings().use_compnumbers = true;
    session().MeetSettings().compno_uniqueness = 0;
    athlete("Adams", "Ann", {{"Comp_no", 12}});
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            auto* number = editor.findChild<QLineEdit*>("txtAthData_17");
            auto* city = editor.findChild<QLineEdit*>("txtAthData_1");
            // The number box needs the focus before it can lose it; setText alone would not set
            // off the check.
            number->setFocus();
            number->setText("12");
            city->setFocus();
            // Lets the message and the return of the focus finish before either is looked at.
            QCoreApplication::processEvents();
            EXPECT_EQ(prompt().lastText(), QStringLiteral("Competitor number is already assigned to another athlete !"));
            EXPECT_TRUE(number->hasFocus()) << "the focus goes back to the number";
            prompt().clear();
            // The mouse going down on Cancel comes before the box is left: no check.
            QTest::mousePress(editor.findChild<QWidget*>("cmdCancel"), Qt::LeftButton);
            // Moves the focus while the mouse button is still down on Cancel. The box still holds
            // the taken number 12, so an active check would report it again.
            city->setFocus();
            QTest::mouseRelease(editor.findChild<QWidget*>("cmdCancel"), Qt::LeftButton);
            EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join("|").toStdString();
            // The release normally ends the editor. Should it still be open, it is closed here,
            // since cmdAddAth_Click can't return before that.
            if (editor.isVisible())
                press(editor, "cmdCancel");
        });
        roster.cmdAddAth_Click();
        // How the editor was left is passed on through the shared roster flags.
        EXPECT_TRUE(context->rosterFlags().AthEditCancelled);
    });
}

TEST_F(RosterScreensTest, TheRightPartShowsTheColumnsTheSwitchesChoose)
{
    athlete("Adams", "Ann");
    // Walks the columns by their place on the screen, turns each place into the model's column and
    // leaves out the hidden ones. The result is the captions from left to right as the user reads
    // them, even if columns were moved.
    auto shownCaptions = [](frmAthlete& roster) {
        auto* grid = roster.findChild<QTableView*>("TDBGrid1");
        QStringList captions;
        for (int visual = 0; visual < grid->model()->columnCount(); ++visual) {
            const int column = grid->horizontalHeader()->logicalIndex(visual);
            if (!grid->isColumnHidden(column))
                captions << grid->model()->headerData(column, Qt::Horizontal).toString();
        }
        return captions;
    };
    // A reference into the session, so the assignments further down change what the next opening
    // of the roster sees.
    common::MeetSettingsRecord& s = session().MeetSettings();
    s.use_compnumbers = s.Enter_schoolyr = s.Enter_ages = s.Enter_birthdate = s.enter_citizenof = s.Use_hometown = false;
    withRoster([&](frmAthlete& roster) {
        // What remains with all six switches off: these four columns depend on none of them.
        EXPECT_EQ(shownCaptions(roster), (QStringList{"ABBR", "Team Name", "Registration #", "Status"}));
        // The name columns are in a grid of their own to the left, and the switches leave them
        // alone.
        auto* left = roster.findChild<QTableView*>("TDBGrid1_0");
        QStringList names;
        for (int c = 0; c < left->model()->columnCount(); ++c) {
            if (!left->isColumnHidden(c))
                names << left->model()->headerData(c, Qt::Horizontal).toString();
        }
        EXPECT_EQ(names, (QStringList{"Last Name", "First Name", "MI", "Gen"}));
        EXPECT_EQ(left->horizontalHeader()->sectionResizeMode(3), QHeaderView::Fixed) << "Gen keeps its width";
    });
    // Changed between two openings, so the second one has to work out its columns anew instead of
    // keeping those of the first.
    s.use_compnumbers = s.Enter_schoolyr = s.Enter_ages = s.Enter_birthdate = s.enter_citizenof = s.Use_hometown = true;
    s.Meet_class = 1;
    // The meet's word for a team goes into the heading, School Name, and onto the sort button,
    // while the ABBR heading stays as it is.
    s.TeamWord = QStringLiteral("School");
    withRoster([&](frmAthlete& roster) {
        EXPECT_EQ(shownCaptions(roster), (QStringList{"Comp#", "YR", "Age", "ABBR", "BirthDate", "School Name", "Registration #",
                                                      "Citizen Of", "Status", "City", "ST"}));
        EXPECT_EQ(roster.findChild<QAbstractButton*>("cmdSort_1")->text(), QStringLiteral("School"));
    });
}

TEST_F(RosterScreensTest, TheFilterRefusesATeamItDoesNotKnow)
{
    athlete("Adams", "Ann");
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthFilter>([&](frmAthFilter& filter) {
            // Typed as free text and not chosen from the list, which is how an unknown team can
            // get into the box at all.
            filter.findChild<QComboBox*>("cboTeam")->setEditText("ZZZ - Nowhere");
            press(filter, "cmdOk");
            EXPECT_EQ(prompt().lastText(), QStringLiteral("Invalid Team"));
            EXPECT_TRUE(filter.isVisible());
            // Also typed, but this text names an existing team, so it is accepted without a choice
            // from the list.
            filter.findChild<QComboBox*>("cboTeam")->setEditText("NOR - Northfield");
            press(filter, "cmdOk");
        });
        roster.cmdFilterAth_Click();
        EXPECT_EQ(roster.rows().size(), 1u);
        EXPECT_TRUE(roster.SqlWhere.has_value());
        // The typed text has been turned into the team's number, which is what the condition
        // holds.
        EXPECT_EQ(roster.SqlWhere->teamNo, north);
    });
}

// ---------------------------------------------------------------- the editor's entries panel

void settle()
{
    // Several rounds, since handling one event can post another, for instance when leaving a cell
    // opens the next one.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void clickCell(QTableView* grid, int row, int column)
{
    // A table view takes its mouse events on the viewport, and visualRect is given in the
    // viewport's coordinates, so the two belong together. The row must be scrolled into view for
    // the click to hit it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
    settle();
}

// The open cell of ENTRIES (closed ones may wait for their deletion).
QLineEdit* openCell(QTableView* grid)
{
    // Several editors of this name can exist at the same time, so the visible one is looked for,
    // not the first found.
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>("selEntriesEditor"))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Types into the open cell of ENTRIES and leaves it with a key.
void typeCell(QTableView* grid, const QString& text, Qt::Key leave = Qt::Key_Tab)
{
    // The cell must already be open, through clickCell or because the last key moved on to it.
    // That is why calls can follow one another without a click between them.
    QLineEdit* editor = openCell(grid);
    ASSERT_NE(editor, nullptr) << "no cell is open";
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, leave);
    settle();
}

TEST_F(RosterScreensTest, AnAthleteIsAddedWithEntriesAndEditedAgain)
{
    // Four events alike but for the number, all for ages 13 to 14. The blank letter explains the
    // trailing blank in cell texts such as "2 ".
    for (int number = 1; number <= 4; ++number) {
        addRowThrough("Event", {{"Event_no", number}, {"Event_ltr", " "}, {"Ind_rel", "I"}, {"Event_sex", "G"},
                                {"Event_gender", "F"}, {"Event_dist", 100}, {"Event_stroke", "A"}, {"Low_age", 13},
                                {"High_Age", 14}, {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Seed_Meas", "M"},
                                {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Relay_size", 4}});
    }
    // Needed for the age box, which decides here which events are eligible.
    session().MeetSettings().Enter_ages = true;
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            auto* eligible = editor.findChild<QTableView*>("TDBGridEntries");
            auto* entries = editor.findChild<QTableView*>("TDBGridSelEntries");
            EXPECT_EQ(eligible->model()->index(0, 1).data().toString(), QStringLiteral("None")) << "no age, no event";
            typeInto(editor, "txtAthData_0", "Young");
            typeInto(editor, "txtAthData_1", "Ida");
            typeInto(editor, "txtAthData_5", "14");
            // Age 14 lies within 13 to 14, so all four events appear as soon as the age is set,
            // without leaving the box.
            ASSERT_EQ(eligible->model()->rowCount(), 4);
            clickCell(eligible, 0, 1);
            clickCell(eligible, 1, 1);
            // Yellow marks an eligible event that has been picked.
            EXPECT_EQ(eligible->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
            // Each click on an eligible event fills the next open slot: event 1 goes to row 0,
            // event 2 to row 1.
            EXPECT_EQ(entries->model()->index(1, 0).data().toString(), QStringLiteral("2 "));
            // The third typed into the first open slot, with its mark.
            clickCell(entries, 2, 0);
            typeCell(entries, "3");
            EXPECT_EQ(entries->currentIndex(), entries->model()->index(2, 1)) << "Tab goes on to the entry mark";
            typeCell(entries, "12.34");
            EXPECT_EQ(entries->model()->index(2, 1).data().toString(), QStringLiteral("12.34"));
            EXPECT_EQ(entries->currentIndex(), entries->model()->index(3, 0)) << "then to the next slot";
            // A number that is no eligible event is refused and the cell opens again.
            typeCell(entries, "9");
            EXPECT_EQ(prompt().lastText(), QStringLiteral("Event Number not found in Eligible Events List !"));
            QLineEdit* reopened = openCell(entries);
            ASSERT_NE(reopened, nullptr);
            // The 9 comes back with the blank letter after it, and fully selected, so typing again
            // would replace it.
            EXPECT_EQ(reopened->text(), QStringLiteral("9 "));
            EXPECT_EQ(reopened->selectedText(), QStringLiteral("9 "));
            // Drops the refused number, leaving three entries to be saved.
            QTest::keyClick(reopened, Qt::Key_Escape);
            settle();
            // Ends the editor after saving, even while adding. cmdOk would offer the next new
            // athlete instead.
            press(editor, "cmdOkEntries");
        });
        roster.cmdAddAth_Click();
    });
    const auto young = session().MeetDatabase().selectFirst("SELECT Ath_no FROM Athlete WHERE Last_name = 'Young'");
    ASSERT_TRUE(young.has_value());
    const qint64 athNo = young->toLong("Ath_no");
    const auto stored = session().MeetDatabase().select(
        "SELECT Event_no, ActualSeed_time FROM Entry JOIN Event ON Event.Event_ptr = Entry.Event_ptr WHERE Ath_no = ? "
        "ORDER BY Event_no",
        {athNo});
    // Events 1, 2 and 3. The refused 9 left no entry behind.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].toInt("Event_no"), 3);
    // Compared as float, since the mark may have been through single precision on its way to the
    // table.
    EXPECT_FLOAT_EQ(float(stored[2].toDouble("ActualSeed_time")), 12.34f);

    withRoster([&](frmAthlete& roster) {
        // The row is found by number, so the test does not rest on the order of the list.
        for (int r = 0; r < int(roster.rows().size()); ++r)
            if (roster.rows()[r].toLong("Ath_no") == athNo)
                roster.setCurrentIndex(r);
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            auto* eligible = editor.findChild<QTableView*>("TDBGridEntries");
            auto* entries = editor.findChild<QTableView*>("TDBGridSelEntries");
            EXPECT_EQ(entries->model()->index(2, 0).data().toString(), QStringLiteral("3 "));
            EXPECT_EQ(entries->model()->index(2, 1).data().toString(), QStringLiteral("12.34"));
            // White means not picked: event 4 was left out at the first save.
            EXPECT_EQ(eligible->model()->index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
            // A pick not yet saved goes when the age changes.
            clickCell(eligible, 3, 1);
            EXPECT_EQ(entries->model()->index(3, 0).data().toString(), QStringLiteral("4 "));
            // 13 also lies within 13 to 14, so event 4 is still eligible. The pick is dropped
            // because the age changed, not because the event no longer fits.
            typeInto(editor, "txtAthData_5", "13");
            EXPECT_EQ(entries->model()->index(3, 0).data().toString(), QStringLiteral(" "));
            EXPECT_EQ(entries->model()->index(2, 0).data().toString(), QStringLiteral("3 ")) << "what is stored stays";
            press(editor, "cmdCancel");
        });
        roster.cmdEditAth_Click();
    });
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(RosterScreensTest, AFailedEntrySaveKeepsTheEditorOpenAndStoresNothing)
{
    // Open to ages 0 to 109, so both events are on offer without an age being typed.
    for (int number = 1; number <= 2; ++number) {
        addRowThrough("Event", {{"Event_no", number}, {"Event_ltr", " "}, {"Ind_rel", "I"}, {"Event_sex", "G"},
                                {"Event_gender", "F"}, {"Event_dist", 100}, {"Event_stroke", "A"}, {"Low_age", 0},
                                {"High_Age", 109}, {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Seed_Meas", "M"},
                                {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Relay_size", 4}});
    }
    const qint64 second =
        session().MeetDatabase().selectFirst("SELECT Event_ptr FROM Event WHERE Event_no = 2")->toLong("Event_ptr");
    // Makes the database refuse the entry for event 2 while the one for event 1 goes through, so
    // the save breaks halfway. ABORT undoes just the failing statement, so whatever was stored
    // before it has to be rolled back by the save itself. A TEMP trigger belongs to this
    // connection and goes with it.
    session().MeetDatabase().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_second BEFORE INSERT ON Entry WHEN "
                                                    "NEW.Event_ptr = %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                         .arg(second));
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            auto* eligible = editor.findChild<QTableView*>("TDBGridEntries");
            auto* entries = editor.findChild<QTableView*>("TDBGridSelEntries");
            typeInto(editor, "txtAthData_0", "Young");
            typeInto(editor, "txtAthData_1", "Ida");
            clickCell(eligible, 0, 1);
            clickCell(eligible, 1, 1);
            // Enter after a typed mark presses OK (Enter does not move like Tab here).
            clickCell(entries, 0, 1);
            typeCell(entries, "12.34", Qt::Key_Return);
            // The start of the message is compared and the rest left open, since it carries the
            // database's own words.
            EXPECT_TRUE(prompt().lastText().startsWith("Error: ")) << prompt().lastText().toStdString();
            EXPECT_TRUE(editor.isVisible()) << "the editor stays open";
            EXPECT_EQ(editor.findChild<QLineEdit*>("txtAthData_0")->text(), QStringLiteral("Young"));
            EXPECT_EQ(entries->model()->index(1, 0).data().toString(), QStringLiteral("2 ")) << "the picks stay";
            press(editor, "cmdCancel");
        });
        roster.cmdAddAth_Click();
    });
    // The athlete has to be written in the same transaction as the entries, otherwise Young would
    // be found here.
    EXPECT_FALSE(session().MeetDatabase().selectFirst("SELECT * FROM Athlete WHERE Last_name = 'Young'").has_value())
        << "the athlete is not stored without his entries";
    // The entry for event 1, which the trigger let through, must be gone as well.
    EXPECT_FALSE(session().MeetDatabase().selectFirst("SELECT * FROM Entry").has_value());
}

TEST_F(RosterScreensTest, OkAsksAboutIneligibleEntriesAndLimitsBeforeStoringAnything)
{
    // Returns the Event_ptr, which can differ from the event number and is what entries refer to.
    auto event = [&](int number, int low, int high) {
        return addRowThrough("Event", {{"Event_no", number}, {"Event_ltr", " "}, {"Ind_rel", "I"}, {"Event_sex", "G"},
                                       {"Event_gender", "F"}, {"Event_dist", 100}, {"Event_stroke", "A"}, {"Low_age", low},
                                       {"High_Age", high}, {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Seed_Meas", "M"},
                                       {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Relay_size", 4}});
    };
    const qint64 young = event(1, 13, 14);
    const qint64 old = event(2, 15, 16);
    event(3, 13, 14);
    // At 14 Ann fits events 1 and 3 but not event 2, which is for 15 to 16. She is entered in 1
    // and 2, so one of her entries is ineligible from the start.
    const qint64 ann = athlete("Adams", "Ann", {{"Ath_age", 14}});
    addRowThrough("Entry", {{"Ath_no", ann}, {"Event_ptr", young}});
    addRowThrough("Entry", {{"Ath_no", ann}, {"Event_ptr", old}});
    // A series that hangs on the ineligible entry and has to disappear together with it.
    addRowThrough("SeriesHoriz", {{"Ath_no", ann}, {"Event_ptr", old}, {"Rnd_ltr", "F"}});
    common::MeetSettingsRecord& s = session().MeetSettings();
    s.entrylimits_warn = true;
    // No total limit at first. It is set to 1 later, while the editor is open, to bring up the
    // second question.
    s.entrymax_total = 0;
    s.trkmax_perath = 0;
    // Asks the database each time, so it shows what is stored and not what the editor has picked.
    auto entries = [&] {
        return session().MeetDatabase().select("SELECT Event_ptr FROM Entry WHERE Ath_no = ? ORDER BY Event_ptr", {ann}).size();
    };
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            // A changed name goes along with the entries, so the test can see that the athlete too
            // is held back until every question is answered.
            typeInto(editor, "txtAthData_0", "Baker");
            // Cancel at the question: nothing stored, the editor open.
            prompt().queueAnswer(Answer::Cancel);
            press(editor, "cmdOk");
            EXPECT_TRUE(prompt().lastText().startsWith("Warning !\r\rThis athlete is entered in 1 event that is not"));
            EXPECT_TRUE(editor.isVisible());
            // Yes, then No at the entry limit: still nothing stored, the entry not removed.
            s.entrymax_total = 1;
            // Row 1 of the eligible list is event 3, as event 2 is not in it. Without event 2 the
            // count is then 1 and 3, two entries against a maximum of 1.
            clickCell(editor.findChild<QTableView*>("TDBGridEntries"), 1, 1);
            // The answers are used in the order they are queued: Yes to the ineligible entry, No
            // to the limit.
            prompt().queueAnswer(Answer::Yes);
            prompt().queueAnswer(Answer::No);
            press(editor, "cmdOk");
            EXPECT_TRUE(prompt().lastText().startsWith("Athlete entry count exceeds the 1 maximum"))
                << prompt().lastText().toStdString();
            // Still events 1 and 2: the Yes to the first question was not carried out when the
            // second was refused.
            EXPECT_EQ(entries(), 2u);
            EXPECT_TRUE(editor.isVisible());
            // Yes and Yes: the athlete, the removal and the series go in together.
            prompt().queueAnswer(Answer::Yes);
            prompt().queueAnswer(Answer::Yes);
            press(editor, "cmdOk");
            EXPECT_FALSE(editor.isVisible());
        });
        roster.cmdEditAth_Click();
    });
    // The count is 2 as before but made up differently, so the check below looks for event 2 by
    // its key.
    EXPECT_EQ(entries(), 2u) << "event 1 kept, event 3 added, event 2 removed";
    EXPECT_FALSE(session().MeetDatabase().selectFirst("SELECT * FROM Entry WHERE Event_ptr = ?", {old}).has_value());
    EXPECT_FALSE(session().MeetDatabase().selectFirst("SELECT * FROM SeriesHoriz").has_value());
    EXPECT_EQ(session().MeetDatabase().selectFirst("SELECT Last_name FROM Athlete WHERE Ath_no = ?", {ann})->text("Last_name"),
              QStringLiteral("Baker"));
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(RosterScreensTest, ATypedTeamChoosesTheEventsByItsDivision)
{
    session().MeetSettings().linkteams_todivisions = true;
    // Sets the division of the team that SetUp made. The second team gets another one, 5.
    session().MeetDatabase().execute("UPDATE Team SET Team_div = 3 WHERE Team_no = ?", {north});
    addRowThrough("Team", {{"Team_abbr", "SOU"}, {"Team_name", "Southgate"}, {"Team_short", "Southgate"}, {"Team_div", 5}});
    // Each event bears the number of its division, so the number shown in the list tells which
    // division was used.
    for (int division : {3, 5}) {
        addRowThrough("Event", {{"Event_no", division}, {"Event_ltr", " "}, {"Ind_rel", "I"}, {"Event_sex", "G"},
                                {"Event_gender", "F"}, {"Event_dist", 100}, {"Event_stroke", "A"}, {"Low_age", 0},
                                {"High_Age", 109}, {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Seed_Meas", "M"},
                                {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Relay_size", 4}, {"Div_no", division}});
    }
    athlete("Adams", "Ann");
    withRoster([&](frmAthlete& roster) {
        whenShown<frmAthAddEdit>([&](frmAthAddEdit& editor) {
            auto* eligible = editor.findChild<QTableView*>("TDBGridEntries");
            // One of the two events is offered, so the division really filters.
            ASSERT_EQ(eligible->model()->rowCount(), 1);
            EXPECT_EQ(eligible->model()->index(0, 0).data().toString(), QStringLiteral("3 ")) << "the stored team's division";
            auto* abbr = editor.findChild<QLineEdit*>("txtTeamAbbr");
            // The focus goes to the abbreviation first, because moving it away afterwards is what
            // makes the editor take up the typed team.
            abbr->setFocus();
            abbr->setText("SOU");
            editor.findChild<QLineEdit*>("txtAthData_1")->setFocus();
            settle();
            EXPECT_EQ(eligible->model()->index(0, 0).data().toString(), QStringLiteral("5 ")) << "the typed team's division";
            press(editor, "cmdCancel");
        });
        roster.cmdEditAth_Click();
    });
    // SOU is a known team, so changing to it must pass without a message, and Cancel asks nothing.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join("|").toStdString();
}

} // namespace
} // namespace velmora::test
