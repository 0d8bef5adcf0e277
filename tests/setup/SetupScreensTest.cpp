/*
 * Drives the events screen and the meet set-up screen as a user would, by clicks and keys, and
 * checks what they show, ask and store. The fixture gives the meet file to a session of its own,
 * and the tests build a screen on that session, find its controls by object name and read results
 * from the grid, the recorded prompts, the settings or the Meet and Event rows. Rows and session
 * flags have to be in place before a screen is constructed. Callbacks and flags live in the
 * fixture, so a test can change or read them while a screen is open.
 */
#include "SetupTest.h"

#include "common/DatesAndTimes.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "database/session/SecretStore.h"
#include "setup/EventGrid.h"
#include "setup/MeetSetup.h"
#include "setup/SetupState.h"
#include "setup/screens/EventsScreenLink.h"
#include "setup/screens/frmEvents.h"
#include "setup/screens/frmMeetDesc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace velmora;
using namespace velmora::setup;
using ui::Answer;

namespace {

// The screens work on a meet session of their own: the test's meet is handed to it.
class SetupScreensTest : public test::SetupTest {
protected:
    // The file is opened exclusively, so the base fixture's own connection has to be closed before
    // the session can open it.
    void SetUp() override
    {
        SetupTest::SetUp();
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        session.setMultiUserMode(false);
        session.setNewMeetCreated(false);
    }
    // Reverses SetUp: the session lets go of the file first, then meet() is open again by the time
    // the base class tears down.
    void TearDown() override
    {
        session.MeetDatabase().close();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    database::MeetSession session{prompt()};
    EventEditorFlags editorFlags;
    ScreenOpener opener;
    database::ProgramSettingsRecord settings;
    database::MemorySecretStore secrets;
    // Built from settings, secrets and the prompt, so it must stay declared below the members it
    // uses; members are initialised in declaration order. Tests read settings after OK to see what
    // the screen stored.
    MeetSetupServices meetSetup = defaultMeetSetupServices(settings, secrets, prompt());
    db::Database& sessionDb() { return session.MeetDatabase(); }
    // Inserts one event and returns its counter, the value that finds the row again as eventptr.
    // The caller names just the fields that matter to its test; the defaults make up a complete
    // event with number 1, 100.0 distance and ages 0 to 109.
    qint64 add(const QVariantMap& values)
    {
        meet() = db::Database(); // not open: rows go through the session's connection
        db::NewRow row = sessionDb().addNew("Event");
        QVariantMap event{{"Event_no", 1},        {"Ind_rel", "I"},      {"Event_sex", "B"},    {"Event_gender", "M"},
                          {"Event_dist", 100.0f}, {"Event_stroke", "A"}, {"Low_age", 0},        {"High_Age", 109},
                          {"Event_stat", "U"},    {"Trk_Field", "T"},    {"Res_Meas", "M"},     {"Event_rounds", 1},
                          {"Std_lanes", "1"},     {"Entry_fee", "5"}};
        // Inserting an existing key replaces its value, so {"Event_dist", 400.0f} overrides the
        // default 100.0f, while a new key such as Num_prelanes is added.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.insert(it.key(), it.value());
        for (auto it = event.cbegin(); it != event.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 ptr = row.counter();
        row.update();
        return ptr;
    }
    // findChild matches both the object name and the type T, so a control of another class under
    // the same name counts as missing. Asking for QWidget finds a control of whatever kind.
    template <class T>
    static T* child(QWidget& screen, const char* name)
    {
        T* widget = screen.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Reads the number column from top to bottom through the model, so the result shows the row
    // order as well as the text, with the letter included, as in "12A".
    static QStringList shownNumbers(QTableView* grid)
    {
        QStringList numbers;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            numbers << grid->model()->index(r, EventGridColumn::Number).data().toString();
        return numbers;
    }
};

TEST_F(SetupScreensTest, EachSortButtonGivesItsOwnOrder)
{
    // Four events whose numbers, genders, age groups, distances, kinds and entry order each
    // order them differently.
    add({{"Event_no", 3}, {"Event_gender", "M"}, {"Low_age", 0}, {"High_Age", 109}, {"Event_dist", 400.0f},
         {"Event_stroke", "A"}});
    // Ages 0 to 109 belong to event 3, which must still come last by age group: the low age alone
    // would put it first, while the upper ages 12, 14, 18 and 109 give 2, 1, 4, 3.
    add({{"Event_no", 1}, {"Event_sex", "G"}, {"Event_gender", "F"}, {"Low_age", 13}, {"High_Age", 14},
         {"Event_dist", 1609.3f}, {"Event_stroke", "A"}});
    add({{"Event_no", 2}, {"Event_gender", "M"}, {"Low_age", 11}, {"High_Age", 12}, {"Event_dist", 100.0f},
         {"Event_stroke", "B"}});
    add({{"Event_no", 4}, {"Event_sex", "G"}, {"Event_gender", "F"}, {"Low_age", 15}, {"High_Age", 18},
         {"Event_dist", 10000.0f}, {"Event_stroke", "B"}});

    frmEvents screen(session, editorFlags, opener);
    screen.show();
    auto* grid = child<QTableView>(screen, "TDBGridEvt");
    // The six orders all differ, so a button that did nothing or shared another's sort would fail.
    // For cmdSort_4, kind A gives event 3 (400) and event 1 (1609.3), then kind B gives event 2
    // (100) and event 4 (10000). Compared as text, 10000 would come before 1609.3.
    const std::pair<const char*, QStringList> cases[] = {
        {"cmdSort_1", {"1", "4", "2", "3"}}, // gender, then number
        {"cmdSort_2", {"2", "1", "4", "3"}}, // age group, youngest first
        {"cmdSort_3", {"2", "3", "1", "4"}}, // distance: 1609.3 before 10000
        {"cmdSort_4", {"3", "1", "2", "4"}}, // kind, then distance
        {"cmdSort_5", {"4", "2", "1", "3"}}, // last entered first
        {"cmdSort_0", {"1", "2", "3", "4"}}, // event number
    };
    for (const auto& [button, order] : cases) {
        QTest::mouseClick(child<QPushButton>(screen, button), Qt::LeftButton);
        EXPECT_EQ(shownNumbers(grid), order) << button;
    }
}

TEST_F(SetupScreensTest, EventsScreenListsSortsAndDeletes)
{
    // Entered as 12A, 12, 7 with distances 10000, 1609.3 and 100, so number order, distance order
    // and last entered first all give 7, 12, 12A. Grid row 1 is therefore event 12 after whichever
    // of these sorts.
    add({{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_dist", 10000.0f}, {"Event_stroke", "B"}});
    const qint64 twelve = add({{"Event_no", 12}, {"Event_dist", 1609.3f}, {"Event_stroke", "B"}, {"Std_lanes", "3"}});
    add({{"Event_no", 7}, {"Event_rounds", 2}, {"Num_prelanes", 8}, {"Num_finlanes", 9}});

    frmEvents screen(session, editorFlags, opener);
    screen.show();
    auto* grid = child<QTableView>(screen, "TDBGridEvt");
    EXPECT_EQ(shownNumbers(grid), (QStringList{"7", "12", "12A"}));
    EXPECT_FALSE(grid->isColumnHidden(EventGridColumn::Status));
    EXPECT_TRUE(grid->isColumnHidden(EventGridColumn::EventPtr));
    // The first row, event 7, is current when the screen opens. Its 8 preliminary and 9 final
    // lanes show as "8/9", its fee "5" as "5.00", and its default Std_lanes "1" leaves the lane
    // button enabled.
    EXPECT_EQ(child<QLineEdit>(screen, "txtEData_1")->text(), "8/9");
    EXPECT_EQ(child<QLineEdit>(screen, "txtEData_9")->text(), "5.00");
    EXPECT_TRUE(child<QPushButton>(screen, "cmdCustomLanes")->isEnabled());

    QTest::mouseClick(child<QPushButton>(screen, "cmdSort_3"), Qt::LeftButton);
    EXPECT_EQ(shownNumbers(grid), (QStringList{"7", "12", "12A"})); // 1609.3 before 10000
    QTest::mouseClick(child<QPushButton>(screen, "cmdSort_5"), Qt::LeftButton);
    EXPECT_EQ(shownNumbers(grid), (QStringList{"7", "12", "12A"}));
    QTest::mouseClick(child<QPushButton>(screen, "cmdSort_0"), Qt::LeftButton);

    grid->setCurrentIndex(grid->model()->index(1, 0)); // event 12, all random: no lane button
    EXPECT_FALSE(child<QPushButton>(screen, "cmdCustomLanes")->isEnabled());
    // CurrentEventRow counts from 1 while model rows count from 0, so model row 1 is row 2 here.
    EXPECT_EQ(screen.CurrentEventRow, 2);

    // Deleting asks two questions while the click is being handled, so both answers have to be
    // queued beforehand.
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::Yes);
    QTest::mouseClick(child<QPushButton>(screen, "cmdDelEvt"), Qt::LeftButton);
    EXPECT_EQ(prompt().texts(), (QStringList{"Delete Highlighted event and all entries and results for this event ?",
                                             "Event deletion is not reversible ! Are you sure ?"}));
    // Looked up by pointer because 12A carries the same Event_no; the number alone could not tell
    // which of the two was deleted.
    EXPECT_FALSE(sessionDb().seek("Event", "eventptr", {twelve}));
    EXPECT_EQ(shownNumbers(grid), (QStringList{"7", "12A"}));
    EXPECT_EQ(screen.CurrentEventRow, 2); // the last row stays current

    // Add without the editor in the program yet: the user is told.
    prompt().clear();
    QTest::mouseClick(child<QPushButton>(screen, "cmdAddEvt"), Qt::LeftButton);
    EXPECT_EQ(prompt().texts(), QStringList{NotCompletedMessage()});
    // The flag is still set after the click even though no editor came up.
    EXPECT_TRUE(editorFlags.AddingEvent);

    // With an editor that saves event 7 again, the rebuilt list selects it.
    opener = [&](const QString& name, const QVariantMap& properties) -> std::optional<QVariantMap> {
        EXPECT_EQ(name, "frmEvtAddEdit");
        EXPECT_EQ(properties.value("Caption").toString(), "Event Edit");
        // Row 12A is current at this point, and the editor hands back the pointer of row 1, event
        // 7. The selection can move to row 1 only by following LastEvtPtr. The screen was built
        // before this opener was assigned, so it has to refer to the fixture's object and not to
        // an earlier copy.
        return QVariantMap{{"LastEvtPtr", screen.EventGridArray.text(1, EventGridColumn::EventPtr).toLongLong()}};
    };
    QTest::mouseClick(child<QPushButton>(screen, "cmdEditEvt"), Qt::LeftButton);
    EXPECT_EQ(screen.CurrentEventRow, 1);

    QTest::mouseClick(child<QPushButton>(screen, "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    // Closing merely hides the dialog object, which can be shown again; the flag marks its list
    // for reloading when that happens.
    EXPECT_TRUE(screen.ReloadOnActivate);
}

TEST_F(SetupScreensTest, EventsScreenOfAnEmptyMeet)
{
    frmEvents screen(session, editorFlags, opener);
    screen.show();
    struct Case {
        const char* button;
        QString message;
    };
    for (const Case& c : QList<Case>{{"cmdEditEvt", "Nothing to Edit !"},
                                     {"cmdDelEvt", "Nothing to Delete"},
                                     {"cmdReNumber", "There are no events to re-number !"},
                                     {"cmdComments", "No events set-up !"},
                                     {"cmdSessions", "No events set-up !"},
                                     {"cmdRecords", "Must set-up events first before setting up records !"},
                                     {"cmdTimeStds", "Must set-up events first before setting up time standards !"},
                                     {"cmdMultiEvents", "No multi-events have been set-up.\r\rClick Add Event and "
                                                        "set-up a multi-event."},
                                     {"cmdSort_2", "Nothing to sort !"}}) {
        // Texts accumulate in the prompt, so they are cleared to compare one button's message at a
        // time.
        prompt().clear();
        QTest::mouseClick(child<QPushButton>(screen, c.button), Qt::LeftButton);
        EXPECT_EQ(prompt().texts(), QStringList{c.message}) << c.button;
    }
    EXPECT_FALSE(child<QPushButton>(screen, "cmdCustomLanes")->isEnabled());
    // The model has a first row even without events, and its second column carries the notice.
    EXPECT_EQ(child<QTableView>(screen, "TDBGridEvt")->model()->index(0, 1).data().toString(),
              "No events in database");
}

TEST_F(SetupScreensTest, MeetSetUpSavesTheMeetRow)
{
    // Fixes month-first dates whatever the machine's locale, so "2/14/2004" is read as 14
    // February.
    session.services().setFormats(
        common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    int reloads = 0;
    // The lambda refers to a local counter, but meetSetup belongs to the fixture and outlives it;
    // the callback is therefore emptied at the end of the test.
    meetSetup.reloadMeetSettings = [&] { ++reloads; };

    frmMeetDesc screen(session, meetSetup);
    screen.show();
    child<QLineEdit>(screen, "txtMeetData_0")->setText("State Indoor Meet");
    child<QLineEdit>(screen, "txtMeetData_1")->setText("");
    // Start 14 February lies after end 13 February, so the first OK must be refused: the screen
    // stays open and the reload flag stays unset.
    child<QLineEdit>(screen, "txtMeetDate_0")->setText("2/14/2004");
    child<QLineEdit>(screen, "txtMeetDate_1")->setText("2/13/2004");
    child<QRadioButton>(screen, "optClass_2")->setChecked(true);
    child<QRadioButton>(screen, "optIndOutdoor_1")->setChecked(true);

    QTest::mouseClick(child<QPushButton>(screen, "cmdOk"), Qt::LeftButton);
    EXPECT_EQ(prompt().lastText(), "Meet start date is later than end date !");
    EXPECT_TRUE(screen.isVisible());
    EXPECT_FALSE(session.Reload().ScoringTagsChanged);

    child<QLineEdit>(screen, "txtMeetDate_1")->setText("2/15/2004");
    QTest::mouseClick(child<QPushButton>(screen, "cmdOk"), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(session.Reload().ScoringTagsChanged); // the run screen reloads its scoring tags
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    // Two clicks on OK but one reload: the refused attempt must not reach the callback.
    EXPECT_EQ(reloads, 1);
    // The prompt was not cleared in between, so a single text also proves that the second OK
    // raised no message.
    EXPECT_EQ(prompt().texts(), QStringList{"Meet start date is later than end date !"});
    EXPECT_EQ(settings.BaseCountry, "USA");

    const db::Row row = *sessionDb().selectFirst("SELECT * FROM Meet");
    EXPECT_EQ(row.text("Meet_name1"), "State Indoor Meet");
    // A name left empty is stored as one space, not as an empty string.
    EXPECT_EQ(row.text("Meet_name2"), " ");
    EXPECT_EQ(row.date("Meet_start"), QDate(2004, 2, 14));
    EXPECT_EQ(row.date("Meet_end"), QDate(2004, 2, 15));
    // The radio buttons are stored by their suffix or a letter: optClass_2 gives 2,
    // optIndOutdoor_1 gives "I".
    EXPECT_EQ(row.toInt("Meet_class"), 2);
    EXPECT_EQ(row.text("meet_arena"), "I");
    meetSetup.reloadMeetSettings = {};
}

TEST_F(SetupScreensTest, MeetSetUpTakesAnEndDateTypedIntoTheBoxAfterAClick)
{
    session.services().setFormats(
        common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    frmMeetDesc screen(session, meetSetup);
    screen.show();
    QApplication::setActiveWindow(&screen);
    auto* end = child<QLineEdit>(screen, "txtMeetDate_1");
    end->setText("2/13/2004");
    // Clicked into, not tabbed to: the date typed replaces the old one.
    QTest::mouseClick(end, Qt::LeftButton, Qt::NoModifier, end->rect().center());
    // Lets work posted by the click finish before typing. If the old text were not selected by
    // then, the keys would be added to "2/13/2004" instead of replacing it.
    QApplication::processEvents();
    QTest::keyClicks(end, "2/20/2004");
    EXPECT_EQ(end->text(), "2/20/2004");
}

TEST_F(SetupScreensTest, MeetSetUpOfANewMeetHasNoCancelAndEmptyDates)
{
    // Set before the screen is built. The dates then start out empty, while the name still comes
    // from the meet row.
    session.setNewMeetCreated(true);
    frmMeetDesc screen(session, meetSetup);
    screen.show();
    EXPECT_FALSE(child<QPushButton>(screen, "cmdCancel")->isVisible());
    EXPECT_EQ(child<QLineEdit>(screen, "txtMeetDate_0")->text(), "");
    EXPECT_EQ(child<QLineEdit>(screen, "txtMeetData_0")->text(), "Demo Meet");
    session.setNewMeetCreated(false);
}

// Keys as the window system delivers them, to the control that has the focus.
void pressAndRelease(QWidget& screen, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // windowHandle() is null until the window has been created, so the screen must be shown before
    // this is called. The key goes to the window, and Qt passes it on to the focused control.
    QTest::keyPress(screen.windowHandle(), key, mods);
    QTest::keyRelease(screen.windowHandle(), key, mods);
}

TEST_F(SetupScreensTest, MeetSetUpEscInTheDropDownClosesOnlyTheList)
{
    frmMeetDesc screen(session, meetSetup);
    screen.show();
    QApplication::setActiveWindow(&screen);
    auto* name = child<QLineEdit>(screen, "txtMeetData_0");
    name->setText("Typed Name");
    auto* country = child<QComboBox>(screen, "cboBaseCountry");
    country->setFocus();
    country->showPopup();
    // Without an open list the Esc below would test something else, so the test stops here.
    ASSERT_TRUE(country->view()->isVisible());

    // The open list has the keyboard: Esc goes down in the list, which closes, and comes up on
    // the form.
    QTest::keyPress(country->view(), Qt::Key_Escape);
    // The form sees a release without its press. A screen that cancelled on the release alone
    // would close here and lose the typed name; the full press and release further down does
    // cancel.
    QTest::keyRelease(screen.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(country->view()->isVisible());
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(name->text(), "Typed Name");

    pressAndRelease(screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Rejected);
}

TEST_F(SetupScreensTest, MeetSetUpEscOrAltCCancelsFromAnyControlAlsoWithoutItsCancelButton)
{
    struct Case {
        bool newMeet;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* focus;
    };
    // With newMeet true the Cancel button is hidden, and Qt does not trigger the shortcut of a
    // hidden button. Esc and Alt+C must then be handled by the screen itself, also while a text
    // box or the country list has the focus.
    const Case cases[] = {
        {false, Qt::Key_Escape, Qt::NoModifier, "txtMeetData_1"},
        {false, Qt::Key_Escape, Qt::NoModifier, "optMeetStyle_2"},
        {true, Qt::Key_Escape, Qt::NoModifier, "txtMeetDate_0"},
        {true, Qt::Key_C, Qt::AltModifier, "txtMeetData_2"},
        {true, Qt::Key_C, Qt::AltModifier, "cboBaseCountry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        session.setNewMeetCreated(c.newMeet);
        frmMeetDesc screen(session, meetSetup);
        screen.show();
        QApplication::setActiveWindow(&screen);
        child<QWidget>(screen, c.focus)->setFocus();
        pressAndRelease(screen, c.key, c.mods);
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(screen.result(), QDialog::Rejected);
    }
    session.setNewMeetCreated(false);
    EXPECT_EQ(sessionDb().selectFirst("SELECT * FROM Meet")->text("Meet_name1"), "Demo Meet");
}

TEST_F(SetupScreensTest, MeetSetUpCtrlEnterPressesOkFromEveryKindOfControl)
{
    session.services().setFormats(
        common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    meetSetup.reloadMeetSettings = [] {};
    // A fresh screen is opened for each control, and the control's name is saved as the meet name.
    // The row can then match only if this pass saved it, not an earlier one.
    for (const char* focus : {"txtMeetData_0", "txtMeetDate_1", "cboBaseCountry", "optClass_2", "chkLinkTeamsToDivisions"}) {
        SCOPED_TRACE(focus);
        frmMeetDesc screen(session, meetSetup);
        screen.show();
        QApplication::setActiveWindow(&screen);
        child<QLineEdit>(screen, "txtMeetData_0")->setText(QString::fromLatin1(focus));
        child<QLineEdit>(screen, "txtMeetDate_0")->setText("5/1/2025");
        child<QLineEdit>(screen, "txtMeetDate_1")->setText("5/2/2025");
        // Focus is set last, once the fields are filled, so Ctrl+Enter arrives at the control
        // under test.
        child<QWidget>(screen, focus)->setFocus();

        pressAndRelease(screen, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(screen.result(), QDialog::Accepted);
        EXPECT_EQ(sessionDb().selectFirst("SELECT * FROM Meet")->text("Meet_name1"), focus);
    }
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    meetSetup.reloadMeetSettings = {};
}

TEST_F(SetupScreensTest, MeetSetUpReopensAtItsFirstField)
{
    frmMeetDesc screen(session, meetSetup);
    screen.show();
    child<QComboBox>(screen, "cboBaseCountry")->setFocus();
    QTest::mouseClick(child<QPushButton>(screen, "cmdCancel"), Qt::LeftButton);
    ASSERT_FALSE(screen.isVisible());

    screen.show();
    // The same object is shown twice. focusWidget() remembers the last focused child, so without a
    // reset on showing it would still be cboBaseCountry.
    EXPECT_EQ(screen.focusWidget(), child<QLineEdit>(screen, "txtMeetData_0"));
}

TEST_F(SetupScreensTest, MeetSetUpButtonsLieWithinTheScreen)
{
    for (const bool newMeet : {false, true}) {
        SCOPED_TRACE(newMeet);
        session.setNewMeetCreated(newMeet);
        frmMeetDesc screen(session, meetSetup);
        screen.show();
        QCoreApplication::processEvents();
        auto* ok = child<QPushButton>(screen, "cmdOk");
        auto* cancel = child<QPushButton>(screen, "cmdCancel");
        for (QPushButton* button : {ok, cancel}) {
            if (!button->isVisible())
                continue;
            // Button coordinates are relative to its parent, so they are mapped to the screen
            // before comparing, which also holds for a button inside a nested container.
            const QRect inScreen(button->mapTo(&screen, QPoint(0, 0)), button->size());
            EXPECT_TRUE(screen.rect().contains(inScreen)) << button->objectName().toStdString();
            // The ampersand marks the shortcut letter and is not drawn, so it is left out of the
            // measured width. The button must be over 8 pixels wider than its text.
            const int textWidth = button->fontMetrics().horizontalAdvance(button->text().remove('&'));
            EXPECT_GT(button->width(), textWidth + 8) << button->objectName().toStdString();
        }
        const int middle = screen.width() / 2;
        // OK stands alone for a new meet and is centred; otherwise Cancel's left edge starts at
        // the middle. On a screen 600 wide, an 80 wide OK would begin at about 260, and Cancel at
        // about 300, within 2 pixels.
        if (newMeet)
            EXPECT_NEAR(ok->mapTo(&screen, QPoint(ok->width() / 2, 0)).x(), middle, 2);
        else
            EXPECT_NEAR(cancel->mapTo(&screen, QPoint(0, 0)).x(), middle, 2);
    }
    session.setNewMeetCreated(false);
}

TEST_F(SetupScreensTest, MeetSetUpBaseCountryListHasCodeAndNameColumns)
{
    frmMeetDesc screen(session, meetSetup);
    screen.show();
    auto* country = child<QComboBox>(screen, "cboBaseCountry");
    const QAbstractItemModel* list = country->model();
    ASSERT_EQ(list->columnCount(), 2);
    ASSERT_EQ(list->rowCount(), 4);
    const QStringList expected{"AUS", "Australia", "CAN", "Canada", "USA", "United States", "OTH", "Other"};
    QStringList shown;
    // Flattens the rows into code, name, code, name, so one comparison checks both columns and the
    // order, with "OTH" last.
    for (int r = 0; r < list->rowCount(); ++r)
        shown << list->index(r, 0).data().toString() << list->index(r, 1).data().toString();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(country->currentText(), "USA");

    // Index 1 is the second row, so the code CAN from the first column is what must reach the
    // settings.
    country->setCurrentIndex(1);
    meetSetup.reloadMeetSettings = [] {};
    // Equal dates make a one-day meet, which is accepted. Both boxes hold the same text, so the
    // check passes whether it is read month first or day first.
    child<QLineEdit>(screen, "txtMeetDate_0")->setText("5/1/2025");
    child<QLineEdit>(screen, "txtMeetDate_1")->setText("5/1/2025");
    QTest::mouseClick(child<QPushButton>(screen, "cmdOk"), Qt::LeftButton);
    EXPECT_EQ(settings.BaseCountry, "CAN");
    meetSetup.reloadMeetSettings = {};
}

} // namespace
